/*
 * Defines the one object behind the declared category, named zarvel.style.
 */
#include "zarvelstylelogging_p.h"

Q_LOGGING_CATEGORY(lcZarvelStyle, "zarvel.style")
