// SPDX-License-Identifier: MIT
#ifndef STYLEGLOBAL_H
#define STYLEGLOBAL_H

#include <ZarvelStyle/zarvelstyle_global.h>

// The library's version text.
ZARVEL_STYLE_EXPORT const char *getStyleVersion();

#endif // STYLEGLOBAL_H
