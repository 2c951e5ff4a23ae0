// SPDX-License-Identifier: MIT
#ifndef ZVLBASERESOURCES_P_H
#define ZVLBASERESOURCES_P_H

#include <zarvelbase_global.h>

#include <QtGui/qrgb.h>
#include <QtCore/qstring.h>

// Registration of the base library's resource tree (":/res/..."). The tree is
// registered when the library is loaded; calling the function again is
// harmless, which the common style relies on.
ZARVEL_BASE_EXPORT int qInitResources_ZvlBaseResources();
ZARVEL_BASE_EXPORT int qCleanupResources_ZvlBaseResources();

// Stems of the indicator images under ":/res/Base/" that the common style
// loads into its standard-pixmap caches, created when the library is loaded.
ZARVEL_BASE_EXPORT extern const QString ZvlGroupOptionStem;
ZARVEL_BASE_EXPORT extern const QString ZvlQAccessButtonStem;
ZARVEL_BASE_EXPORT extern const QString ZvlShadedArrowDownStem;
ZARVEL_BASE_EXPORT extern const QString ZvlShadedArrowUpStem;

// Colours those cached indicator images are tinted with.
constexpr QRgb ZvlIndicatorColorDark = 0xFF5A5A5A;
constexpr QRgb ZvlIndicatorColorGray = 0xFF9A9A9A;
constexpr QRgb ZvlIndicatorColorWhite = 0xFFFFFFFF;

#endif // ZVLBASERESOURCES_P_H
