/*
 * Multiplies lengths by the ratio of a screen's logical DPI to 96, rounding width and height
 * separately.
 */
#include "zarveldpi.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

namespace
{
double scaleFactor(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 1.0;
    // Without a widget the primary screen decides. At 120 DPI the factor is 1.25, so 10 becomes
    // 12.5 and rounds to 13.
    const QScreen *screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}
} // namespace

int zvl_DPIScaled(int value, const QWidget *widget)
{
    return int(std::round(value * scaleFactor(widget)));
}

QSize zvl_DPIScaled(const QSize &size, const QWidget *widget)
{
    return QSize(zvl_DPIScaled(size.width(), widget), zvl_DPIScaled(size.height(), widget));
}
