// SPDX-License-Identifier: MIT
#include "styleglobal.h"

// The name of the version macro, unexpanded: the text the style library has
// always answered.
const char *getStyleVersion()
{
    return "ZVL_VERSION_STYLE";
}
