// SPDX-License-Identifier: MIT
#ifndef ZARVELSTYLESHEET_P_H
#define ZARVELSTYLESHEET_P_H

#include <zarvelbase_global.h>

#include <QtCore/qnamespace.h>

// The number Qt's style-sheet parser gives a border-style keyword, which is
// what a qproperty- rule stores in an int property: "dotted", "dashed",
// "dot-dash" and "dot-dot-dash" for the matching pen styles, "solid" for
// every other. The numbers move when Qt adds keywords, hence asked of Qt.
ZARVEL_BASE_EXPORT int zvl_styleSheetBorderStyleValue(Qt::PenStyle style);

#endif // ZARVELSTYLESHEET_P_H
