// SPDX-License-Identifier: MIT
#include "clicklight.h"

#include "clicklightanimation_p.h"
#include "paintinghelpers.h"
#include "zarveldpi.h"

#include <QtGui/qpainter.h>
#include <QtGui/qbrush.h>
#include <QtGui/qregion.h>
#include <QtWidgets/qwidget.h>

namespace
{

struct Pointer
{
    QPoint position;
    bool pressed = false;
};

Pointer pointerOver(const QWidget *widget)
{
    Pointer pointer;
    // The position becomes a gradient centre, so the rect being painted must be in widget
    // coordinates as well.
    pointer.position = widget->mapFromGlobal(zvl_cursor(widget));
    pointer.pressed = widget->rect().contains(pointer.position) && (zvl_getMouseButtons() & Qt::LeftButton);
    return pointer;
}

// How far the click ring has spread; 0 when no click is being lit.
double clickProgress(const QWidget *widget)
{
    const auto lights = widget->findChildren<ClickLightAnimation *>();
    return lights.isEmpty() ? 0.0 : lights.first()->currentValue().toDouble();
}

double clamped(double value)
{
    // Qt ignores gradient stops outside 0 to 1, and ring positions such as q - 0.2 can leave that
    // range.
    return qBound(0.0, value, 1.0);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(clamped(alpha)));
    return color;
}

bool canPaint(const QWidget *widget, const QPainter *painter, const QRect &rect)
{
    return widget && painter && painter->isActive() && rect.isValid();
}

} // namespace

void zvl_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    if (!canPaint(widget, painter, rect))
        return;
    QColor color = painter->pen().color();
    color.setAlpha(128);
    const Pointer pointer = pointerOver(widget);
    const bool light = zvl_isColorLight(color);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (pointer.pressed)
        painter->setOpacity(light ? 0.7 : 0.5);
    else
        painter->setOpacity(light ? 0.5 : 0.3);

    // About the longer side: a 200 by 40 rect gives 2 * max(20, 100) = 200.
    const int radius = 2 * qMax(rect.height() / 2, rect.width() / 2);
    QRadialGradient gradient(pointer.position, radius, pointer.position);
    gradient.setColorAt(0.0, color);
    const double q = clickProgress(widget);
    if (q != 0.0) {
        const double a = color.alphaF();
        // At q = 0.5 with a near 0.5, the stops at 0.3, 0.5 and 0.7 get alphas of about 0.35, 0.3
        // and 0.15. Below q = 0.2 this stop clamps to 0 and replaces the centre colour.
        gradient.setColorAt(clamped(q - 0.2), withAlpha(color, (1.0 - (q - 0.2)) * a));
        gradient.setColorAt(clamped(q), withAlpha(color, (a + 0.1) * (1.0 - q)));
        gradient.setColorAt(clamped(q + 0.2), withAlpha(color, (1.0 - (q + 0.2)) * a));
    }
    // This has to come last: from q = 0.8 the outer ring stop clamps to 1 too, and setting a
    // position again replaces its colour, so the light still fades out at the edge.
    gradient.setColorAt(1.0, Qt::transparent);

    const int inset = zvl_DPIScaled(1, widget);
    painter->fillRect(rect.adjusted(inset, inset, -inset, -inset), gradient);
    painter->restore();
}

void zvl_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    if (!canPaint(widget, painter, rect))
        return;
    const QColor color = painter->pen().color();
    const Pointer pointer = pointerOver(widget);

    painter->save();
    painter->setOpacity(pointer.pressed ? 0.8 : 0.5);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient gradient(pointer.position, qMin(rect.height(), rect.width()), pointer.position);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt(1.0, Qt::transparent);

    const int width = zvl_DPIScaled(2, widget);
    // At 96 DPI a 100 by 30 rect loses its inner 96 by 26, leaving a border 2 wide. A rect too
    // small to have an inner part stays whole.
    const QRegion ring = QRegion(rect).subtracted(QRegion(rect.adjusted(width, width, -width, -width)));
    // This clip replaces the caller's until restore() brings that back.
    painter->setClipRegion(ring, Qt::ReplaceClip);
    painter->fillRect(rect, gradient);
    painter->restore();
}
