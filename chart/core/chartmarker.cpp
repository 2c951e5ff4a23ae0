// SPDX-License-Identifier: MIT
#include "chartmarker.h"
#include "chartdrawhelpers.h"
#include "chartobject.h"
#include "chartpainter.h"
#include "chartseries.h"

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

// Holds a series marker's settings and draws a single marker with them. The setters store a value
// and ask the series for a view update through requestUpdate(). Painting takes one of two paths: a
// circle goes straight to the fill helper, while any other type first becomes a list of corners
// from polygon(), which is then filled. The border comes after the fill in both cases, so that it
// stays on top.
class ChartMarkerPrivate
{
public:
    // Guarded: paint() and the setters may outlive a series that a host
    // deleted while the marker was handed elsewhere.
    QPointer<ChartSeries> series;
    bool borderVisible = true;
    ChartMarker::Type type = ChartMarker::Circle;
    // The width used by the paint() overload that takes none.
    int size = 8;
    bool visible = true;
    ChartFillDrawHelper *fillHelper = nullptr;
};

// The series becomes the QObject parent, so deleting it deletes a marker still parented to it.
ChartMarker::ChartMarker(ChartSeries *series)
    : QObject(series)
    , zvl_d_ChartMarker(new ChartMarkerPrivate)
{
    Q_D(ChartMarker);
    d->series = series;
    d->fillHelper = new ChartFillDrawHelper(this);
    d->fillHelper->setFillStyle(Qt::LinearGradientPattern);
    d->fillHelper->setGradientDirection(ChartFillDrawHelper::BottomRightToTopLeft);
}

ChartMarker::~ChartMarker() = default;

ChartSeries *ChartMarker::series() const
{
    Q_D(const ChartMarker);
    return d->series;
}

// Does nothing once the series is gone, so the setters remain usable on a marker that outlives it.
void ChartMarker::requestUpdate()
{
    Q_D(ChartMarker);
    if (d->series)
        d->series->internalUpdate(ChartObject::UpdateView);
}

ChartMarker::Type ChartMarker::type() const
{
    Q_D(const ChartMarker);
    return d->type;
}

// The value is stored unchecked; one outside the enum makes polygon() return no corners, and
// paint() then draws nothing.
void ChartMarker::setType(Type type)
{
    Q_D(ChartMarker);
    d->type = type;
    requestUpdate();
}

int ChartMarker::size() const
{
    Q_D(const ChartMarker);
    return d->size;
}

// Zero and negative sizes are stored as given; paint() returns early for them.
void ChartMarker::setSize(int size)
{
    Q_D(ChartMarker);
    d->size = size;
    requestUpdate();
}

bool ChartMarker::borderVisible() const
{
    Q_D(const ChartMarker);
    return d->borderVisible;
}

void ChartMarker::setBorderVisible(bool visible)
{
    Q_D(ChartMarker);
    d->borderVisible = visible;
    requestUpdate();
}

bool ChartMarker::isVisible() const
{
    Q_D(const ChartMarker);
    return d->visible;
}

void ChartMarker::setVisible(bool visible)
{
    Q_D(ChartMarker);
    if (visible == d->visible)
        return;
    d->visible = visible;
    requestUpdate();
}

ChartFillDrawHelper *ChartMarker::fillHelper() const
{
    Q_D(const ChartMarker);
    return d->fillHelper;
}

QList<QPointF> ChartMarker::polygon(Type type, const QPointF &point, int width)
{
    const double x = point.x();
    const double y = point.y();
    // In single precision, as the marker shapes are defined; below 2 pixels
    // the radius would turn negative and the shape upside down.
    const float r = std::max(float(width) / 1.4142135f - 1.0f, 0.0f);
    const double pi = 3.14159265358979323846;
    QList<QPointF> points;
    const auto regular = [&](int n) {
        for (int k = 0; k < n; ++k) {
            // Angles start at pi / 2 and y is subtracted because it grows downwards, so the first
            // corner points straight up. Width 8 gives r of about 4.66, and a triangle around (0,
            // 0) gets (0, -4.66), (-4.03, 2.33) and (4.03, 2.33).
            const double phi = pi / 2 + k * 2 * pi / n;
            points.append(QPointF(x + r * std::cos(phi), y - r * std::sin(phi)));
        }
    };
    switch (type) {
    case Square: {
        // Integer division: widths 8 and 9 both give h = 4 and a square with sides of 8, and width
        // 1 collapses to a single spot.
        const int h = width / 2;
        points = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
        break;
    }
    case Diamond:
        points = {{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}};
        break;
    case Triangle:
        regular(3);
        break;
    case Pentagon:
        regular(5);
        break;
    case Hexagon:
        regular(6);
        break;
    case Star:
        // Outer and inner corners alternate, ten in all; each inner one lies 36 degrees past its
        // outer one at half the radius.
        for (int k = 0; k < 5; ++k) {
            const double outer = pi / 2 + k * 2 * pi / 5;
            const double inner = outer + pi / 5;
            points.append(QPointF(x + r * std::cos(outer), y - r * std::sin(outer)));
            points.append(QPointF(x + r / 2 * std::cos(inner), y - r / 2 * std::sin(inner)));
        }
        break;
    case Circle:
    default:
        break;
    }
    return points;
}

void ChartMarker::paint(QPainter *p, const QPointF &point, int width, const QColor &color, const QColor &color2,
                        const QColor &colorBorder)
{
    Q_D(ChartMarker);
    // A marker of no size has nothing to show.
    if (!p || !p->isActive() || width <= 0)
        return;
    ChartPainter *cp = ChartPainter::painter();
    // Shadow mode drops the border whatever the setting says.
    const bool border = d->borderVisible && !cp->isDrawShadowMode();
    if (d->type == Circle) {
        // Floating-point halving keeps odd widths exact: 9 gives a radius of 4.5.
        d->fillHelper->drawGradientCircle(p, point, width / 2.0, color, color2);
        if (border) {
            // The border outlines the shape; its inside is the fill's.
            const QBrush brush = p->brush();
            p->setBrush(Qt::NoBrush);
            cp->setAntialiasing(p, true);
            cp->drawBoundedCircle(p, point, width / 2.0, colorBorder, 1);
            cp->unsetAntialiasing(p);
            p->setBrush(brush);
        }
        return;
    }
    const QList<QPointF> outline = polygon(d->type, point, width);
    // Circles have returned by now, so only an unknown type ends here.
    if (outline.isEmpty())
        return;
    d->fillHelper->drawGradientPolygon(p, outline, color, color2);
    if (!border)
        return;
    // Squares and diamonds keep the painter's own hints: their edges are
    // axis-aligned or at 45 degrees.
    const bool smooth = d->type != Square && d->type != Diamond;
    if (smooth)
        cp->setAntialiasing(p, true);
    const QBrush brush = p->brush();
    // With a brush set, drawing the outline could paint over the gradient just laid down; the
    // caller's brush is put back afterwards.
    p->setBrush(Qt::NoBrush);
    cp->drawBoundedPolygon(p, outline, colorBorder, 1);
    p->setBrush(brush);
    if (smooth)
        cp->unsetAntialiasing(p);
}

void ChartMarker::paint(QPainter *p, const QPointF &point, const QColor &color, const QColor &color2,
                        const QColor &colorBorder)
{
    Q_D(ChartMarker);
    paint(p, point, d->size, color, color2, colorBorder);
}
