// SPDX-License-Identifier: MIT
#ifndef ZARVELDPI_P_H
#define ZARVELDPI_P_H

#include <zarvelbase_global.h>

#include <QtCore/qlatin1stringview.h>
#include <QtCore/qnamespace.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The size step of the base library's small icons for the widget's DPI, as
// the file-name suffix that the resources carry: "9x9.png", "11x11.png",
// "13x13.png" or "18x18.png", chosen by what 10 pixels scale to.
QLatin1StringView zvl_sizeStepSuffix(const QWidget *widget);

// The pointer buttons as the window system reports them. The X11 layer sits
// above the kernel, so it tells the kernel how to ask when the library is
// loaded; until then (and without it) the answer is Qt's own record.
using MouseButtonsQuery = Qt::MouseButtons (*)();
void zvl_setMouseButtonsQuery(MouseButtonsQuery query);

#endif // ZARVELDPI_P_H
