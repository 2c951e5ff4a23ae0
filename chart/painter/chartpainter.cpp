// SPDX-License-Identifier: MIT
#include "chartpainter.h"
#include "chartpainter_p.h"
#include "chartpainterpath_p.h"
#include "chartdrawhelpers.h"
#include "chartgeometry.h"
#include "chartmath.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qfont.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpixmap.h>

#include <algorithm>
#include <cmath>

namespace {
// Draws a chart's rectangles, lines, curves, ellipses, contours, text and pies on a QPainter that
// the caller passes in. Drawing goes through one process-wide object, created on first use and
// held in this pointer. A typical operation returns early on an inactive painter or geometry that
// is not finite, then keeps the pen and brush, sets its own and draws. Shadow mode is state on
// that shared object: while it is on, the operations that read it shift their geometry and swap
// their colours for the shadow's. Render hints and transforms are changed by paired calls that
// push the old state on stacks and pop it later. Pies and spline areas are handed to short-lived
// helper objects.
ChartPainter *g_painter = nullptr;

// Puts the painter's pen and brush back as they were when the operation
// started; operations never save() and restore() the whole state.
class PenBrushKeeper
{
public:
    // The painter is dereferenced at once, so a keeper is built only after usable() has accepted
    // it.
    explicit PenBrushKeeper(QPainter *painter)
        : m_painter(painter)
        , m_pen(painter->pen())
        , m_brush(painter->brush())
    {
    }
    ~PenBrushKeeper()
    {
        // Runs when the operation's scope ends, after the drawing call, so an early return past
        // this point restores as well.
        m_painter->setPen(m_pen);
        m_painter->setBrush(m_brush);
    }

private:
    // A copy would restore the same pen and brush a second time, possibly over a later change.
    Q_DISABLE_COPY(PenBrushKeeper)
    QPainter *m_painter;
    // Held by value: QPainter::pen() returns a reference to the painter's current pen, which the
    // operation is about to replace.
    QPen m_pen;
    QBrush m_brush;
};

// A painter that is null or has not begun on a device turns the operation into a no-op, so callers
// need no check of their own.
bool usable(const QPainter *p)
{
    return p && p->isActive();
}

// Remembers the painter's hints on the stack, then sets only `hint`, on or
// off; popRenderHints() gives the remembered hints back.
void pushRenderHint(QPainter *p, QList<QPainter::RenderHints> &stack, QPainter::RenderHint hint, bool on)
{
    stack.append(p->renderHints());
    // Clears whatever is set, so other hints are off too until the matching pop. With Antialiasing
    // and SmoothPixmapTransform set, pushing TextAntialiasing leaves TextAntialiasing alone.
    p->setRenderHints(p->renderHints(), false);
    p->setRenderHint(hint, on);
}

void popRenderHints(QPainter *p, QList<QPainter::RenderHints> &stack)
{
    // A pop without a matching push leaves the hints as they are.
    if (stack.isEmpty())
        return;
    // Setting hints with true only adds flags, so those set since the push must be cleared first
    // or they would survive the restore.
    p->setRenderHints(p->renderHints(), false);
    p->setRenderHints(stack.takeLast(), true);
}

// Geometry with a number that is not finite draws nothing: Qt would warn, or
// rasterise garbage.
bool allFinite(double v)
{
    return qIsFinite(v);
}

bool allFinite(const QPointF &p)
{
    return qIsFinite(p.x()) && qIsFinite(p.y());
}

bool allFinite(const QRectF &r)
{
    return qIsFinite(r.x()) && qIsFinite(r.y()) && qIsFinite(r.width()) && qIsFinite(r.height());
}

// An empty list passes; an operation that needs a minimum number of points tests the size itself.
bool allFinite(const QList<QPointF> &points)
{
    return std::all_of(points.cbegin(), points.cend(), [](const QPointF &p) { return allFinite(p); });
}

bool allFinite(const QPolygonF &points)
{
    return std::all_of(points.cbegin(), points.cend(), [](const QPointF &p) { return allFinite(p); });
}

QRectF ellipseRect(const QPointF &center, double radiusX, double radiusY)
{
    // Centre (10, 20) with radii 5 and 3 gives the box at (5, 17), 10 wide and 6 high. A negative
    // radius gives a negative size, which is not corrected here.
    return QRectF(center.x() - radiusX, center.y() - radiusY, 2 * radiusX, 2 * radiusY);
}

QPen makePen(const QBrush &brush, double width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap,
             Qt::PenJoinStyle join = Qt::BevelJoin)
{
    // A width that is not finite becomes 0, which Qt draws as a cosmetic line one pixel wide
    // whatever the transform.
    return QPen(brush, qIsFinite(width) ? width : 0.0, style, cap, join);
}

QPen makePen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap,
             Qt::PenJoinStyle join = Qt::BevelJoin)
{
    return makePen(QBrush(color, Qt::SolidPattern), width, style, cap, join);
}

// Fills without an outline still stroke, with a pen nobody sees.
QPen transparentPen()
{
    return QPen(QColor(Qt::transparent));
}

QPolygonF shifted(const QList<QPointF> &points, const QPointF &offset)
{
    // Works on a copy, so the caller's points stay where they are.
    QPolygonF polygon(points);
    polygon.translate(offset);
    return polygon;
}

int widthToInt(double width)
{
    // Converting NaN or a value beyond int's range to int is undefined in C++, hence this test and
    // the clamp before the cast.
    if (!qIsFinite(width))
        return 0;
    // The cast drops the fraction: 2.9 becomes 2, and 0.7 becomes 0, which as a pen width is Qt's
    // one-pixel cosmetic line. Negative widths also end at 0.
    return int(std::clamp(width, 0.0, 1.0e6));
}
} // namespace

ChartPainterPrivate::ChartPainterPrivate(ChartPainter *owner)
    : q_ptr(owner)
{
}

ChartPainterPrivate::~ChartPainterPrivate() = default;

ChartPainter::ChartPainter()
    : QObject(nullptr)
    , zvl_d_ChartPainter(new ChartPainterPrivate(this))
{
}

ChartPainter::~ChartPainter()
{
    // Clears the shared pointer so that the next painter() call builds a new object instead of
    // returning a deleted one. Destroying some other instance leaves the shared one in place.
    if (g_painter == this)
        g_painter = nullptr;
}

ChartPainter *ChartPainter::painter()
{
    // Created without a parent, so no QObject tree deletes it; callers share it along with its
    // shadow mode and stacks.
    if (!g_painter)
        g_painter = new ChartPainter;
    return g_painter;
}

// Sets only the offset when a usable shadow brush exists: a colour given earlier through the other
// overload stays in force. Switching off keeps both offset and brush for the next time.
void ChartPainter::setDrawShadowMode(bool on, const QPointF &offset)
{
    Q_D(ChartPainter);
    d->shadowMode = on;
    if (!on)
        return;
    d->shadowOffset = offset;
    // A brush without a style paints nothing, so a fresh brush counts as
    // unset just as one without a valid colour.
    if (!d->shadowBrush.color().isValid() || d->shadowBrush.style() == Qt::NoBrush) {
        QColor grey(169, 169, 169);
        grey.setAlphaF(0.3f);
        d->shadowBrush = QBrush(grey, Qt::SolidPattern);
    }
}

void ChartPainter::setDrawShadowMode(bool on, const QColor &color, int alpha, int angle, int distance)
{
    Q_D(ChartPainter);
    d->shadowMode = on;
    if (!on)
        return;
    QColor shadow = color.isValid() ? color : QColor(169, 169, 169);
    // This alpha replaces the colour's own, which is therefore lost even when the colour was
    // already translucent.
    alpha = std::clamp(alpha, 0, 255);
    if (shadow.alpha() != alpha)
        shadow.setAlpha(alpha);
    d->shadowBrush = QBrush(shadow, Qt::SolidPattern);
    const double radians = ChartMath::degree2Radian(angle);
    // Screen y grows downwards, so the sine is negated to make angles run anticlockwise from the
    // right. Angle 90 with distance 4 gives about (0, -4), a shadow straight above; angle -90 puts
    // it below.
    d->shadowOffset = QPointF(std::cos(radians) * distance, -std::sin(radians) * distance);
}

bool ChartPainter::isDrawShadowMode() const
{
    Q_D(const ChartPainter);
    return d->shadowMode;
}

void ChartPainter::drawBackground(QPainter *p, const QRectF &rect, const QColor &color) const
{
    if (usable(p) && allFinite(rect))
        p->fillRect(rect, color);
}

void ChartPainter::drawFillRect(QPainter *p, const QRectF &rect, const QColor &color, int radiusX, int radiusY) const
{
    if (!usable(p) || !allFinite(rect))
        return;
    // Both radii must be positive for round corners. The plain branch needs no keeper because
    // fillRect() does not touch the pen or brush.
    if (radiusX > 0 && radiusY > 0) {
        PenBrushKeeper keeper(p);
        p->setPen(transparentPen());
        p->setBrush(color);
        p->drawRoundedRect(rect, radiusX, radiusY, Qt::AbsoluteSize);
    } else {
        p->fillRect(rect, color);
    }
}

void ChartPainter::drawBoundedRect(QPainter *p, const QRectF &rect, const QColor &color, int width, int radiusX,
                                   int radiusY) const
{
    if (!usable(p) || !allFinite(rect))
        return;
    PenBrushKeeper keeper(p);
    // The round join replaces makePen's default bevel, which would cut the corners of a thick
    // frame. The brush is not set, so the inside is painted with whatever brush the painter holds.
    p->setPen(makePen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    if (radiusX > 0 && radiusY > 0)
        p->drawRoundedRect(rect, radiusX, radiusY, Qt::AbsoluteSize);
    else
        p->drawRect(rect);
}

void ChartPainter::drawInnerBorder(QPainter *p, const QRectF &rect, const QColor &color, int width, int radiusX,
                                   int radiusY) const
{
    // The rectangle is not inset here: the stroke is centred on its edge, so a width of 4 puts two
    // units on each side.
    drawBoundedRect(p, rect, color, width, radiusX, radiusY);
}

void ChartPainter::drawGradientRectangle(QPainter *p, const QRectF &rect, const QColor &color1, const QColor &color2,
                                         ChartLinearGradientMode mode, int radiusX, int radiusY) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    QRectF r = rect;
    QColor c1 = color1;
    QColor c2 = color2;
    if (d->shadowMode) {
        r.translate(d->shadowOffset);
        // With both ends the same colour the gradient below becomes a flat shadow fill, so one
        // drawing path serves both modes.
        c1 = c2 = d->shadowBrush.color();
    }
    // Tested after the shift, because the shadow offset can itself make the rectangle not finite.
    if (!allFinite(r))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(transparentPen());
    p->setBrush(zvl_chartRectGradient(r, c1, c2, mode));
    // One positive radius is enough to take the rounded call here, whereas drawFillRect() asks for
    // both.
    if (radiusX > 0 || radiusY > 0)
        p->drawRoundedRect(r, radiusX, radiusY, Qt::AbsoluteSize);
    else
        p->drawRect(r);
}

void ChartPainter::drawGradientBackground(QPainter *p, const QRectF &rect, const QBrush &brush, int radiusX,
                                          int radiusY) const
{
    // Without area there is nothing to fill, and a texture would be scaled
    // by zero.
    if (!usable(p) || !allFinite(rect) || rect.width() == 0 || rect.height() == 0)
        return;
    // Stays a default brush, which fills nothing, when the given gradient is neither absent nor
    // linear.
    QBrush working;
    if (!brush.gradient()) {
        working = brush;
        const QPixmap texture = brush.texture();
        if (!texture.isNull()) {
            QTransform transform = brush.transform();
            // Stretches one tile to the rectangle's size: a 50 by 50 texture on a 200 by 100
            // rectangle is scaled by 4 and 2, on top of the brush's own transform.
            transform.scale(rect.width() / texture.width(), rect.height() / texture.height());
            working.setTransform(transform);
        }
    } else if (brush.gradient()->type() == QGradient::LinearGradient) {
        // Only the stops are taken over. The direction is always bottom to top, so the stop at 0
        // lies on the lower edge and the one at 1 on the upper.
        QLinearGradient gradient(rect.bottomLeft(), rect.topLeft());
        gradient.setStops(brush.gradient()->stops());
        working = QBrush(gradient);
    }
    PenBrushKeeper keeper(p);
    p->setPen(transparentPen());
    p->setBrush(working);
    // Negative radii are raised to 0, which gives square corners.
    p->drawRoundedRect(rect, std::max(radiusX, 0), std::max(radiusY, 0), Qt::AbsoluteSize);
}

void ChartPainter::drawFillLine(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color,
                                double width) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    // The offset joins the finite test only in shadow mode, so a bad offset left from earlier
    // cannot suppress ordinary lines.
    const QPointF shift = d->shadowMode ? d->shadowOffset : QPointF();
    if (!allFinite(from + shift) || !allFinite(to + shift))
        return;
    PenBrushKeeper keeper(p);
    if (d->shadowMode) {
        p->setPen(makePen(d->shadowBrush, width));
        p->drawLine(from + d->shadowOffset, to + d->shadowOffset);
    } else {
        p->setPen(makePen(color, width));
        p->drawLine(from, to);
    }
}

void ChartPainter::drawDashedLine(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color, int width,
                                  Qt::PenStyle style) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    const QPointF shift = d->shadowMode ? d->shadowOffset : QPointF();
    if (!allFinite(from + shift) || !allFinite(to + shift))
        return;
    PenBrushKeeper keeper(p);
    if (d->shadowMode) {
        // Round caps extend each dash by half the pen width at both ends, so gaps look shorter
        // than with flat caps.
        p->setPen(makePen(d->shadowBrush, width, style, Qt::RoundCap, Qt::RoundJoin));
        p->drawLine(from + d->shadowOffset, to + d->shadowOffset);
    } else {
        p->setPen(makePen(color, width, style, Qt::RoundCap, Qt::RoundJoin));
        p->drawLine(from, to);
    }
}

void ChartPainter::drawDashedSpline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width,
                                    Qt::PenStyle style) const
{
    if (!usable(p) || points.size() < 2 || !allFinite(points))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(makePen(color, width, style));
    // Takes the points in pairs and does not join one pair to the next: five points give the
    // segments 0-1 and 2-3, and the last point is unused. Shadow mode is not consulted.
    p->drawLines(points.constData(), int(points.size() / 2));
}

void ChartPainter::drawFillSpline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    PenBrushKeeper keeper(p);
    if (d->shadowMode) {
        p->setPen(makePen(d->shadowBrush, width));
        // drawPath() fills as well as strokes; with the caller's brush left in, the area between
        // the curve and its chord would be painted.
        p->setBrush(Qt::NoBrush);
        p->drawPath(zvl_chartSplinePath(shifted(points, d->shadowOffset)));
    } else {
        p->setPen(makePen(color, width));
        p->setBrush(Qt::NoBrush);
        p->drawPath(zvl_chartSplinePath(points));
    }
}

void ChartPainter::drawFillPolyline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const
{
    if (!usable(p) || !allFinite(points))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(makePen(color, width));
    p->drawPolyline(points.constData(), int(points.size()));
}

void ChartPainter::drawArc(QPainter *p, const QPointF &from, const QPointF &to, const QSizeF &radii, bool sweep,
                           bool largeArc, const QBrush &brush, double width)
{
    if (!usable(p))
        return;
    QPainterPath path;
    // Checked before moveTo() because QPainterPath refuses such a point, and the arc would then
    // start from the path's default origin.
    if (!qIsFinite(from.x()) || !qIsFinite(from.y()))
        return;
    path.moveTo(from);
    // The two flags are passed in the opposite order from this method's parameters: largeArc
    // first, then sweep. Both are bool, so the compiler would not notice a swap.
    zvl_chartArcTo(path, radii.width(), radii.height(), 0, largeArc, sweep, to);
    PenBrushKeeper keeper(p);
    p->setPen(makePen(brush, width));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

void ChartPainter::drawBoundedPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const
{
    if (!usable(p) || !allFinite(points))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(makePen(color, width));
    // Joins the last point back to the first, unlike drawFillPolyline(), and leaves the brush as
    // the painter has it.
    p->drawPolygon(points.constData(), int(points.size()), Qt::OddEvenFill);
}

void ChartPainter::drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color) const
{
    drawFillPolygon(p, points, QBrush(color, Qt::SolidPattern));
}

void ChartPainter::drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QBrush &brush) const
{
    if (!usable(p) || !allFinite(points))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    // With the odd-even rule, an area that the outline encloses twice stays unfilled.
    p->drawPolygon(points.constData(), int(points.size()), Qt::OddEvenFill);
}

void ChartPainter::drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QBrush &fill,
                                   const QColor &border) const
{
    // Needs at least three points, since the border would otherwise be stroked as a bare line.
    if (!usable(p) || points.size() <= 2 || !allFinite(points))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(makePen(border, 1));
    p->setBrush(fill);
    p->drawPolygon(points.constData(), int(points.size()), Qt::OddEvenFill);
}

void ChartPainter::drawGradientPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1,
                                       const QColor &color2, ChartLinearGradientMode mode) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    QPolygonF polygon(points);
    QColor c1 = color1;
    QColor c2 = color2;
    if (d->shadowMode) {
        polygon.translate(d->shadowOffset);
        c1 = c2 = d->shadowBrush.color();
    }
    if (!allFinite(polygon))
        return;
    // Measured after the shadow shift, so the gradient travels with the polygon.
    const QRectF bounds = polygon.boundingRect();
    QLinearGradient gradient;
    if (zvl_chartIsCenterMode(mode)) {
        gradient = zvl_chartRectGradient(bounds, c1, c2, mode);
    } else {
        // Whatever the mode: along the top edge.
        gradient = QLinearGradient(bounds.topLeft(), bounds.topRight());
        gradient.setColorAt(0, c1);
        gradient.setColorAt(1, c2);
    }
    PenBrushKeeper keeper(p);
    p->setPen(transparentPen());
    p->setBrush(gradient);
    p->drawPolygon(polygon, Qt::OddEvenFill);
}

void ChartPainter::drawBoundedEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                      const QColor &color, int width) const
{
    const QRectF rect = ellipseRect(center, radiusX, radiusY);
    if (!usable(p) || !allFinite(rect))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(makePen(color, width));
    p->drawEllipse(rect);
}

void ChartPainter::drawBoundedCircle(QPainter *p, const QPointF &center, double radius, const QColor &color,
                                     int width) const
{
    drawBoundedEllipse(p, center, radius, radius, color, width);
}

void ChartPainter::drawEllipse(QPainter *p, const ChartEllipse &ellipse, const QBrush &brush, double width)
{
    // Radii of zero, below zero or NaN fail these comparisons and draw nothing. Only the brush's
    // colour is used, not its pattern or gradient, and the width loses its fraction in
    // widthToInt().
    if (ellipse.rx() > 0 && ellipse.ry() > 0)
        drawBoundedEllipse(p, ellipse.center(), ellipse.rx(), ellipse.ry(), brush.color(), widthToInt(width));
}

void ChartPainter::drawGradientEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                       const QColor &color1, const QColor &color2, ChartLinearGradientMode mode) const
{
    Q_D(const ChartPainter);
    if (!usable(p))
        return;
    QRectF rect = ellipseRect(center, radiusX, radiusY);
    QColor c1 = color1;
    QColor c2 = color2;
    if (d->shadowMode) {
        rect.translate(d->shadowOffset);
        c1 = c2 = d->shadowBrush.color();
    }
    if (!allFinite(rect))
        return;
    QBrush brush;
    if (zvl_chartIsCenterMode(mode)) {
        // Negative radii give a box with negative size; normalizing it keeps the gradient from
        // being laid over a reversed rectangle.
        brush = QBrush(zvl_chartRectGradient(rect.normalized(), c1, c2, mode));
    } else {
        // On the given centre even in shadow mode.
        QRadialGradient gradient(center, std::fabs(radiusX));
        // The first colour sits at the centre and the second at the horizontal radius; on an
        // ellipse taller than wide, the part beyond that radius stays in the second colour. In
        // shadow mode both are equal, so the unmoved centre does not show.
        gradient.setColorAt(0, c1);
        gradient.setColorAt(1, c2);
        brush = QBrush(gradient);
    }
    PenBrushKeeper keeper(p);
    p->setPen(transparentPen());
    p->setBrush(brush);
    p->drawEllipse(rect);
}

void ChartPainter::drawGradientCircle(QPainter *p, const QPointF &center, double radius, const QColor &color1,
                                      const QColor &color2, ChartLinearGradientMode mode) const
{
    drawGradientEllipse(p, center, radius, radius, color1, color2, mode);
}

void ChartPainter::drawGradientEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                       const QBrush &brush) const
{
    const QRectF rect = ellipseRect(center, radiusX, radiusY);
    if (!usable(p) || !allFinite(rect))
        return;
    PenBrushKeeper keeper(p);
    p->setPen(transparentPen());
    p->setBrush(brush);
    p->drawEllipse(rect);
}

void ChartPainter::buildContourPath(QPainterPath &path, const ChartGeometry *geometry) const
{
    // A null pointer or another kind of geometry fails the cast and leaves the path as it was, so
    // the callers go on to draw an empty path.
    const auto *contour = dynamic_cast<const ChartContour *>(geometry);
    if (!contour)
        return;
    const QPointF start = contour->startPoint;
    // QPainterPath refuses (and warns about) points that are not finite.
    if (!qIsFinite(start.x()) || !qIsFinite(start.y()))
        return;
    path.moveTo(start);
    // A segment that is null or of another type matches neither cast and is skipped.
    for (const ChartGeometry *segment : contour->segments) {
        if (const auto *line = dynamic_cast<const ChartLineSegment *>(segment)) {
            // A skipped point does not break the outline: from (0, 0) through (10, 0), (NaN, 5)
            // and (10, 10), the second edge runs from (10, 0) straight to (10, 10).
            if (qIsFinite(line->point.x()) && qIsFinite(line->point.y()))
                path.lineTo(line->point);
        } else if (const auto *arc = dynamic_cast<const ChartArcSegment *>(segment)) {
            zvl_chartArcTo(path, arc->size.width(), arc->size.height(), arc->rotation, arc->largeArc, arc->sweep,
                           arc->point);
        }
    }
    if (contour->closed)
        path.closeSubpath();
}

void ChartPainter::drawContour(QPainter *p, const ChartGeometry *geometry, const QColor &color, double width) const
{
    if (!usable(p))
        return;
    QPainterPath path;
    buildContourPath(path, geometry);
    PenBrushKeeper keeper(p);
    p->setPen(makePen(color, width));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

// The brush is an in-out parameter: a linear gradient is refitted to this contour, and the
// caller's brush keeps the new end points after the call.
void ChartPainter::drawFillContour(QPainter *p, const ChartGeometry *geometry, QBrush &brush) const
{
    if (!usable(p))
        return;
    QPainterPath path;
    buildContourPath(path, geometry);
    if (brush.style() == Qt::LinearGradientPattern) {
        // This box includes the control points of curves, so it can be larger than the visible
        // outline, and the gradient then spans the larger width.
        const QRectF bounds = path.controlPointRect();
        // The cast relies on the style test above. The gradient is copied because the pointer
        // belongs to the brush that is replaced below.
        QLinearGradient gradient(*static_cast<const QLinearGradient *>(brush.gradient()));
        gradient.setStart(bounds.bottomLeft());
        gradient.setFinalStop(bounds.bottomRight());
        // Read before the brush is replaced, since a brush built from a gradient starts with an
        // identity transform.
        const QTransform transform = brush.transform();
        brush = QBrush(gradient);
        brush.setTransform(transform);
    }
    PenBrushKeeper keeper(p);
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    p->drawPath(path);
}

void ChartPainter::drawBoundedText(QPainter *p, const QString &text, const QFont &font, const QColor &color,
                                   const QRectF &rect) const
{
    if (!usable(p) || !allFinite(rect))
        return;
    // PenBrushKeeper does not cover the font, so it is kept and put back by hand.
    const QFont oldFont = p->font();
    PenBrushKeeper keeper(p);
    p->setFont(font);
    p->setPen(QPen(color));
    p->drawText(rect, Qt::AlignCenter, text);
    p->setFont(oldFont);
}

// Pair each call with unsetAntialiasing() on the same painter; the stack belongs to the shared
// object, not to the painter. Pairs of this and the text variant must nest, because each pop
// restores the complete set of hints. While the inner pair is open, the outer hint is off.
void ChartPainter::setAntialiasing(QPainter *p, bool on)
{
    Q_D(ChartPainter);
    if (usable(p))
        pushRenderHint(p, d->antialiasingStack, QPainter::Antialiasing, on);
}

void ChartPainter::unsetAntialiasing(QPainter *p)
{
    Q_D(ChartPainter);
    if (usable(p))
        popRenderHints(p, d->antialiasingStack);
}

void ChartPainter::setTextAntialiasing(QPainter *p, bool on)
{
    Q_D(ChartPainter);
    if (usable(p))
        pushRenderHint(p, d->textAntialiasingStack, QPainter::TextAntialiasing, on);
}

void ChartPainter::unsetTextAntialiasing(QPainter *p)
{
    Q_D(ChartPainter);
    if (usable(p))
        popRenderHints(p, d->textAntialiasingStack);
}

// The third distance is ignored. The shift is in the painter's current coordinates: under a scale
// of 2, a dx of 5 moves the drawing 10 device units.
void ChartPainter::pushTransform(QPainter *p, double dx, double dy, double)
{
    Q_D(ChartPainter);
    if (!usable(p))
        return;
    d->translationStack.append(p->worldTransform());
    // Pushed all the same, so that the caller's pop stays paired.
    if (allFinite(dx) && allFinite(dy))
        p->setWorldTransform(QTransform::fromTranslate(dx, dy), true);
}

void ChartPainter::pushRotateTransform(QPainter *p, double angle)
{
    Q_D(ChartPainter);
    if (!usable(p))
        return;
    d->rotationStack.append(p->worldTransform());
    // Turns by degrees about the current origin, clockwise on screen for positive angles when the
    // axes are not flipped. To turn about another point, push a translation to it first.
    if (allFinite(angle))
        p->setWorldTransform(QTransform().rotate(angle, Qt::ZAxis), true);
}

void ChartPainter::popTransform(QPainter *p)
{
    Q_D(ChartPainter);
    if (!usable(p) || d->translationStack.isEmpty())
        return;
    // Replaces the whole transform instead of undoing one shift, so pops must mirror the pushes
    // across both stacks. After a translation and then a rotation, calling this first drops both,
    // and popRotateTransform() then brings the translation back.
    p->setWorldTransform(d->translationStack.takeLast());
}

void ChartPainter::popRotateTransform(QPainter *p)
{
    Q_D(ChartPainter);
    if (!usable(p) || d->rotationStack.isEmpty())
        return;
    p->setWorldTransform(d->rotationStack.takeLast());
}

void ChartPainter::drawFillSplinePolygon(QPainter *p, const QList<QPointF> &points, const QColor &color,
                                         int mode) const
{
    if (!usable(p))
        return;
    // The curve is created open; the chosen fill method decides which points it runs through and
    // which straight edges close the area.
    ChartSplineDrawHelper helper(points, ChartSpline::KochanekBartels, false);
    // Values other than 0 and 2 take the double-sided branch, so an unknown mode is read as two
    // boundary curves.
    if (mode == 0)
        helper.drawFillOneSidedSpline(p, color);
    else if (mode == 2)
        helper.drawFillSidedSpline(p, color);
    else
        helper.drawFillDoubleSidedSpline(p, color);
}

void ChartPainter::drawBoundedPie(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                  double startAngle, double sweepAngle, double depth, int holePercent,
                                  const QColor &color, int width) const
{
    if (!usable(p))
        return;
    // The colour and width go to the outline; no fill colour is passed on.
    ChartBoundedPieDrawHelper helper(center, radiusX, radiusY, startAngle, sweepAngle, depth, holePercent, color,
                                     width);
    helper.drawPie(p);
}

void ChartPainter::drawGradientPie(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                   double startAngle, double sweepAngle, double depth, int holePercent,
                                   const QRectF &boundingRect, const QColor &color1, const QColor &color2) const
{
    // The rectangle sets the radius of the helper's radial gradient, not the slice's shape, which
    // comes from the centre and radii.
    if (!usable(p) || !allFinite(boundingRect))
        return;
    ChartGradientPieDrawHelper helper(center, radiusX, radiusY, startAngle, sweepAngle, depth, holePercent,
                                      boundingRect, color1, color2);
    helper.drawPie(p);
}

void ChartPainter::drawGradientTorus(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                                     double startAngle, double sweepAngle, double depth, int holePercent,
                                     const QRectF &boundingRect, const QColor &color1, const QColor &color2) const
{
    if (!usable(p) || !allFinite(boundingRect))
        return;
    // This helper type adds nothing to the pie one but its constructors, so the drawing matches
    // drawGradientPie() for equal arguments; the ring comes from holePercent.
    ChartGradientTorusDrawHelper helper(center, radiusX, radiusY, startAngle, sweepAngle, depth, holePercent,
                                        boundingRect, color1, color2);
    helper.drawPie(p);
}
