#ifndef ZARVELDPI_H
#define ZARVELDPI_H

#include <zarvelbase_global.h>

#include <QtCore/qsize.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Stand-in while the library's DPI helpers are not built: lengths at 96 DPI
// scaled by the logical DPI of the widget's screen.
ZARVEL_BASE_EXPORT int zvl_DPIScaled(int value, const QWidget *widget);
ZARVEL_BASE_EXPORT QSize zvl_DPIScaled(const QSize &size, const QWidget *widget);

#endif // ZARVELDPI_H
