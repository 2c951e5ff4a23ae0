// SPDX-License-Identifier: MIT
#include "chartborder.h"
#include "chartpainter.h"

// Holds a border's settings and paints it through ChartPainter. Both draw methods read visibility
// and thickness from here but take the colour, and the inner border its radii, from the caller, so
// the stored colour and rounding show only when the caller passes them in.
class ChartBorderPrivate
{
public:
    QColor color;
    int thickness = 1;
    int borderRounded = -1;
    bool visible = true;
};

ChartBorder::ChartBorder(QObject *parent)
    : QObject(parent)
    , zvl_d_ChartBorder(new ChartBorderPrivate)
{
}

ChartBorder::~ChartBorder() = default;

void ChartBorder::drawBorder(QPainter *p, const QRectF &rect, const QColor &color)
{
    Q_D(ChartBorder);
    // The painter is never handed a width below 1: thickness 0 or -2 draws nothing, even while
    // visible is true.
    if (d->visible && d->thickness > 0)
        ChartPainter::painter()->drawBoundedRect(p, rect, color, d->thickness, 0, 0);
}

void ChartBorder::drawInnerBorder(QPainter *p, const QRectF &rect, const QColor &color, int rx, int ry)
{
    Q_D(ChartBorder);
    if (d->visible && d->thickness > 0)
        ChartPainter::painter()->drawInnerBorder(p, rect, color, d->thickness, rx, ry);
}

bool ChartBorder::isVisible() const
{
    Q_D(const ChartBorder);
    return d->visible;
}

void ChartBorder::setVisible(bool visible)
{
    Q_D(ChartBorder);
    d->visible = visible;
}

QColor ChartBorder::color() const
{
    Q_D(const ChartBorder);
    return d->color;
}

void ChartBorder::setColor(const QColor &color)
{
    Q_D(ChartBorder);
    d->color = color;
}

int ChartBorder::thickness() const
{
    Q_D(const ChartBorder);
    return d->thickness;
}

void ChartBorder::setThickness(int thickness)
{
    Q_D(ChartBorder);
    // Stored unchecked: 0 or less reads back as given and stops the drawing without changing
    // isVisible().
    d->thickness = thickness;
}

int ChartBorder::borderRounded() const
{
    Q_D(const ChartBorder);
    return d->borderRounded;
}

void ChartBorder::setBorderRounded(int rounded)
{
    Q_D(ChartBorder);
    d->borderRounded = rounded;
}
