// What the generator reads to bind the base library.
#include <zarvel.h>
