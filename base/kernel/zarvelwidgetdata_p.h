// SPDX-License-Identifier: MIT
#ifndef ZARVELWIDGETDATA_P_H
#define ZARVELWIDGETDATA_P_H

#include <zarvelbase_global.h>

#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// A widget's stored geometry in its parent, written without the move and
// resize events that QWidget::setGeometry sends: for correcting a geometry
// while its own event is being handled. Libraries outside the base reach
// Qt's widget data only through this.
ZARVEL_BASE_EXPORT void zvl_setWidgetDataRect(QWidget *widget, const QRect &rect);

#endif // ZARVELWIDGETDATA_P_H
