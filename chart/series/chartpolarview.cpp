// SPDX-License-Identifier: MIT
#include "chartpolarview.h"
#include "chartpolarview_p.h"
#include "chartpolarseries.h"
#include "chart.h"
#include "chart_p.h"
#include "chartaxis_p.h"
#include "chartdrawhelpers.h"
#include "chartmath.h"
#include "chartpainter.h"
#include "chartscaletypemap.h"
#include "chartseries.h"
#include "chartserieslabel.h"
#include "charttextpainter.h"
#include "chartview2d.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Lays out and paints a round chart in which arguments become angles around a centre and values
// become distances from it. The view object keeps the axes, the form, the start angle and the
// type, while the view item keeps the centre and radius of the current layout and the axis items
// that do the mapping. updateRange ties the series to the axes and settles the ranges;
// calculateItem then fits a square and sizes the axis items, whose labels can push the square
// inwards in a second pass. Painting reads the ticks and the circle which that layout left behind.
constexpr double polarViewEpsilon = 1e-6;

// An int of a double, truncated toward zero and held inside the int range.
int polarViewToInt(double v)
{
    // std::clamp would let a NaN through, and converting that to int is undefined, so NaN and
    // infinity become 0. Other values lose their fraction: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

double polarViewDegrees(double radians) { return radians * 180.0 / M_PI; }

// The circle an axis item draws in the square it was given.
void polarViewCircleOf(const QRect &rect, int &cx, int &cy, int &radius)
{
    // The sum is taken in 64 bits, since two large int edges could overflow. For a square from 9
    // to 189, as made by square(), this gives back centre 99 and radius int(181 * 0.5) = 90.
    cx = int((qint64(rect.left()) + rect.right()) / 2);
    cy = int((qint64(rect.top()) + rect.bottom()) / 2);
    radius = polarViewToInt((double(rect.right()) - rect.left() + 1) * 0.5);
}

// Null when either parent is missing or of another kind, so callers test the result.
ChartPolarViewItem *polarViewItemAbove(const GraphicsItem *item)
{
    // The axis items sit in the view's axes container.
    GraphicsItem *container = item ? qobject_cast<GraphicsItem *>(item->parent()) : nullptr;
    return container ? qobject_cast<ChartPolarViewItem *>(container->parent()) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- geometry

namespace ChartPolarGeometry {

// Turns an axis position into degrees counter-clockwise from three o'clock, with growing values
// running clockwise from the top. On a circle from 0 to 12 with startAngle 0, value 0 gives 90
// (top) and value 3 gives 90 - 90 = 0 (right).
double angleDegrees(double value, double start, double end, int startAngle, bool mirrored)
{
    const double span = end - start;
    // A circle without span would divide by zero. NaN tells the caller that the value has no
    // place: screenPoint passes it on and paintConstantLines skips the line. The test is written
    // as !(x > 0) so that a NaN span fails it too.
    if (!(std::fabs(span) > 0) || !std::isfinite(span) || !std::isfinite(value))
        return qQNaN();
    const double d = ChartMath::normalizeDegree((90.0 - startAngle) - (value - start) * 360.0 / span);
    // Mirroring reflects about the vertical through the centre: 0 (right) becomes 180 (left),
    // while 90 (top) stays 90.
    return mirrored ? ChartMath::normalizeDegree(180.0 - d) : d;
}

// Maps lo to the centre and hi to the rim, or the other way round when reversed: 2 in a range of 0
// to 10 with radius 100 gives 20, or 80 reversed. Values outside the range are not clamped, so 12
// gives 120.
double radiusOf(double value, double lo, double hi, double radius, bool reversed)
{
    const double span = hi - lo;
    // A range of one value has no direction: everything sits at the centre.
    if (!(std::fabs(span) > 0) || !std::isfinite(span) || !std::isfinite(value))
        return 0;
    const double t = (value - lo) / span;
    return reversed ? radius - t * radius : t * radius;
}

// Widens the range to whole steps and adds one after the last, so that the last argument does not
// fall on the spoke of the first. A range of 0 to 11 with step 1 becomes a circle from 0 to 12,
// with twelve spokes 30 degrees apart.
void circleRange(double rangeMin, double rangeMax, double step, double &start, double &end)
{
    const auto snap = [step](double v) {
        // A quotient that is not finite, as with a step of 0, leaves the value unsnapped.
        const double q = std::trunc(v / step);
        return std::isfinite(q) ? q * step : v;
    };
    start = snap(rangeMin);
    // Truncation moves a negative minimum up: -2.5 with step 1 snaps to -2, which would leave the
    // minimum off the circle, so a step is taken off to give -3. The epsilon keeps rounding noise
    // from adding a whole sector.
    if (start > rangeMin + polarViewEpsilon)
        start -= step;
    const double e0 = snap(rangeMax);
    // A maximum between two steps needs one step more: 10.5 with step 1 snaps to 10 and ends the
    // circle at 12, while exactly 10 ends it at 11.
    end = rangeMax - polarViewEpsilon > e0 ? e0 + 2 * step : e0 + step;
}

// Fits a square into rect after 10 pixels and the label overflow are taken off each side. A rect
// from 0 to 199 both ways without overflow leaves 10 to 189, which gives radius 90, centre 99 and
// a square from 9 to 189.
QRect square(const QRect &rect, const QMargins &overflow, int &cx, int &cy, int &radius)
{
    const int left = rect.left() + 10 + overflow.left();
    const int right = rect.right() - 10 - overflow.right();
    const int top = rect.top() + 10 + overflow.top();
    const int bottom = rect.bottom() - 10 - overflow.bottom();
    cx = int((qint64(left) + right) / 2);
    cy = int((qint64(top) + bottom) / 2);
    // Too little room gives radius 0, not a negative one, and the square then shrinks to the one
    // pixel of the centre.
    radius = std::max(0, std::min(bottom - top + 1, right - left + 1) / 2);
    return QRect(QPoint(cx - radius, cy - radius), QPoint(cx + radius, cy + radius));
}

} // namespace ChartPolarGeometry

// ---------------------------------------------------------------- view

ChartPolarView2DPrivate::ChartPolarView2DPrivate() = default;
ChartPolarView2DPrivate::~ChartPolarView2DPrivate() = default;

void ChartPolarView2DPrivate::init()
{
    Q_Q(ChartView);
    axisX = new ChartPolarAxisX(q);
    axisY = new ChartPolarAxisY(q);
    form = new ChartViewForm(q);
    // The theme fills the circle unless the host gives the form a fill.
    form->fillHelper()->setFillStyle(Qt::NoBrush);
    watchParts({axisX, axisY, form});
}

ChartViewItem *ChartPolarView2DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    return new ChartPolarViewItem(q, parent);
}

ChartPolarView2DPrivate *ChartPolarView2DPrivate::get(const ChartPolarView2D *view)
{
    // The cast holds because the ChartPolarView2D constructor hands its base class a
    // ChartPolarView2DPrivate.
    return view ? static_cast<ChartPolarView2DPrivate *>(ChartViewPrivate::get(view)) : nullptr;
}

ChartPolarView2D::ChartPolarView2D(QObject *parent)
    : ChartView(*new ChartPolarView2DPrivate, parent)
{
}

ChartPolarView2D::~ChartPolarView2D()
{
    ChartPolarView2DPrivate *d = dp();
    // The parts are released while all three still exist, so this has to come before the deletes.
    d->releaseParts({d->axisX, d->axisY, d->form});
    // The member is cleared before its object is destroyed, so code that runs during the
    // destruction finds null there and not a dying part.
    delete std::exchange(d->axisX, nullptr).data();
    delete std::exchange(d->axisY, nullptr).data();
    delete std::exchange(d->form, nullptr).data();
}

ChartPolarView2DPrivate *ChartPolarView2D::dp() const { return ChartPolarView2DPrivate::get(this); }
ChartAxis *ChartPolarView2D::axisX() const { return dp()->axisX; }
ChartAxis *ChartPolarView2D::axisY() const { return dp()->axisY; }
int ChartPolarView2D::startAngle() const { return dp()->startAngle; }
ChartPolarView2D::Type ChartPolarView2D::type() const { return dp()->type; }
ChartViewForm *ChartPolarView2D::form() const { return dp()->form; }
// Without a form the colour is invalid, and the view item's paint fills the circle only with a
// valid one.
QColor ChartPolarView2D::backgroundColor() const { return form() ? form()->backgroundColor() : QColor(); }

void ChartPolarView2D::setBackgroundColor(const QColor &color)
{
    if (ChartViewForm *f = form())
        f->setBackgroundColor(color);
}

// A shown chart is laid out again at once: a change waiting for the next
// rebuild would leave the picture stale.
void ChartPolarView2D::setStartAngle(int angle)
{
    if (dp()->startAngle == angle)
        return;
    // Stored as given, without a range check: angleDegrees normalizes its result, so 450 draws the
    // same as 90.
    dp()->startAngle = angle;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateLayout);
}

void ChartPolarView2D::setType(Type type)
{
    if (dp()->type == type)
        return;
    dp()->type = type;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateLayout);
}

// Called by calculateItem in each pass, once the square is known and before the axis items are
// sized.
void ChartPolarView2D::updateLayout(ChartViewItem *, QRect)
{
}

// ---------------------------------------------------------------- axes

ChartPolarAxisXPrivate::ChartPolarAxisXPrivate()
{
    // Four minor positions cut a sector into five: with major ticks at 0 and 5 they fall on 1, 2,
    // 3 and 4.
    minorCount = 4;
    interlaced = true;
}

ChartAxisItem *ChartPolarAxisXPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartAxis);
    return new ChartPolarAxisXItem(q, parent);
}

ChartPolarAxisYPrivate::ChartPolarAxisYPrivate()
{
    minorCount = 2;
}

ChartAxisItem *ChartPolarAxisYPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartAxis);
    return new ChartPolarAxisYItem(q, parent);
}

ChartPolarAxisX::ChartPolarAxisX(ChartView *view)
    : ChartAxis(*new ChartPolarAxisXPrivate, view)
{
    // The gap that closes the circle comes from the step circleRange adds after the last value,
    // not from side margins.
    range()->setSideMargins(false);
    range()->setShowZeroLevel(false);
}

ChartPolarAxisX::~ChartPolarAxisX() = default;
bool ChartPolarAxisX::isVertical() const { return false; }
bool ChartPolarAxisX::isValuesAxis() const { return false; }

// With scale type 1 a range of 0 to 30 gives 2; any other scale type gets half a unit, whatever
// the range.
double ChartPolarAxisX::calcSideMarginsValue(double minValue, double maxValue) const
{
    if (scaleType() != 1)
        return 0.5;
    return (maxValue - minValue) / 15;
}

ChartPolarAxisY::ChartPolarAxisY(ChartView *view)
    : ChartAxis(*new ChartPolarAxisYPrivate, view)
{
    range()->setShowZeroLevel(true);
}

ChartPolarAxisY::~ChartPolarAxisY() = default;
bool ChartPolarAxisY::isVertical() const { return true; }
bool ChartPolarAxisY::isValuesAxis() const { return true; }

// When both ends lie on one side of zero, the margin is a tenth of the distance from zero to the
// far end: 20 to 50 gives 5, not 3, and -50 to -20 gives 5 as well. Otherwise, also with an end at
// zero, it is a tenth of the span, so -20 to 30 gives 5.
double ChartPolarAxisY::calcSideMarginsValue(double minValue, double maxValue) const
{
    if (scaleType() != 1)
        return 0.5;
    if (minValue > 0 && maxValue > 0)
        return maxValue / 10;
    if (minValue < 0 && maxValue < 0)
        return -minValue / 10;
    return (maxValue - minValue) / 10;
}

// ---------------------------------------------------------------- axis items

ChartPolarAxisItem::ChartPolarAxisItem(ChartAxis *axis, GraphicsItem *parent)
    : ChartAxisItem(axis, parent)
{
}

ChartPolarAxisItem::~ChartPolarAxisItem() = default;

ChartPolarViewItem *ChartPolarAxisItem::viewItem() const
{
    return polarViewItemAbove(this);
}

// Chooses between round and straight-edged drawing for both axis items. Without an axis or a polar
// view the answer is false, so the round form is drawn.
bool ChartPolarAxisItem::isPolygonAreaStyle() const
{
    auto *view = m_axis ? qobject_cast<ChartPolarView2D *>(m_axis->view()) : nullptr;
    return view && view->type() == ChartPolarView2D::Polygon;
}

namespace {
// The step of an axis of the given pixel length, stored in the axis.
double polarViewChooseSpacing(ChartAxisItem *item, ChartAxis *axis, double range, double length, double minDistance,
                     bool logarithmic)
{
    double g = axis->gridSpacing();
    if (axis->gridSpacingAuto()) {
        // An automatic step depends on the pixel length, so it is worked out anew in each layout
        // pass.
        g = item->calculateGridSpacing(range, length, minDistance);
        if (logarithmic)
            g = std::max(g, 1.0);
    }
    // A step the host set to nothing, or too small to reach the end within
    // the tick limit, is widened: the tick loop must end.
    if (!(g > 0) || !std::isfinite(g))
        g = 1;
    if (std::isfinite(range) && range / g > ChartAxisItem::maxTicks)
        g = ChartAxisItem::niceStepAbove(range / ChartAxisItem::maxTicks);
    // Only an automatic step is written back. A step set by the host stays as it is in the axis
    // even when the one returned here was widened, so callers have to work with the returned
    // value.
    if (axis->gridSpacingAuto())
        ChartAxisPrivate::get(axis)->gridSpacing = g;
    return g;
}

// The room an axis takes beside its line: the line, the tick marks and the
// widest label; none while hidden.
template<typename Ticks>
int polarViewThicknessOf(ChartAxis *axis, const Ticks &ticks)
{
    if (!axis->isVisible())
        return 0;
    // A line of 1, marks of 5 and a widest label of 24 add up to 30.
    int size = axis->thickness();
    if (axis->tickMarks()->isVisible())
        size += axis->tickMarks()->length();
    if (axis->label()->isVisible()) {
        int widest = 0;
        for (const auto &tick : ticks)
            widest = std::max(widest, tick.labelSize.width());
        size += widest;
    }
    return size;
}

// The minor positions between the major ones (and one step beyond either
// end), kept where keep says.
template<typename Ticks, typename Keep>
QList<double> polarViewMinorValues(const Ticks &ticks, int count, double step, bool logarithmic, double base, Keep keep)
{
    QList<double> out;
    const qsizetype n = ticks.size();
    if (n == 0 || count <= 0)
        return out;
    // Runs once more than there are ticks: i = 0 covers the stretch before the first tick and i =
    // n the one after the last, each with a made-up neighbour. Ticks 0 and 5 with step 5 and count
    // 4 give the candidates -4 to -1, 1 to 4 and 6 to 9, which keep then filters.
    for (qsizetype i = 0; i <= n; ++i) {
        double upper;
        double lower;
        if (logarithmic) {
            upper = i == n ? ticks.at(n - 1).value * base : ticks.at(i).value;
            lower = i == 0 ? ticks.at(0).value / base : ticks.at(i - 1).value;
        } else {
            upper = i == n ? ticks.at(n - 1).value + step : ticks.at(i).value;
            lower = i == 0 ? upper - step : ticks.at(i - 1).value;
        }
        for (int j = 1; j <= count; ++j) {
            // Splits the stretch into count + 1 equal parts and leaves out both ends, which are
            // major positions.
            const double v = j * (upper - lower) / (count + 1) + lower;
            if (keep(v))
                out.append(v);
        }
    }
    return out;
}
} // namespace

// ---- argument axis

ChartPolarAxisXItem::ChartPolarAxisXItem(ChartAxis *axis, GraphicsItem *parent)
    : ChartPolarAxisItem(axis, parent)
{
}

ChartPolarAxisXItem::~ChartPolarAxisXItem() = default;

void ChartPolarAxisXItem::createItem()
{
}

// The result is in radians and rests on the circle start and end that calcSize found, so calcSize
// has to run first. Without a polar view the start angle counts as 0.
double ChartPolarAxisXItem::valueToAngle(double value) const
{
    ChartPolarViewItem *view = viewItem();
    auto *polar = m_axis ? qobject_cast<ChartPolarView2D *>(m_axis->view()) : nullptr;
    const double d = ChartPolarGeometry::angleDegrees(value, m_circleStart, m_circleEnd,
                                                      polar ? polar->startAngle() : 0,
                                                      view && view->isMirrored());
    return ChartMath::degree2Radian(d);
}

QPointF ChartPolarAxisXItem::rimPoint(double angle, double radius) const
{
    // Screen y grows downwards, so the sine is subtracted: from centre (200, 200) with radius 100,
    // a quarter turn gives (200, 100).
    return QPointF(m_centerX + radius * std::cos(angle), m_centerY - radius * std::sin(angle));
}

int ChartPolarAxisXItem::calcSize(const QRect &rect, int)
{
    // The steps build on each other: the circle gives the length, the length gives the spacing,
    // the spacing gives the circle's start and end, and the ticks need all of these.
    polarViewCircleOf(rect, m_centerX, m_centerY, m_radius);
    const double circumference = 2 * M_PI * m_radius;
    if (circumference < 1 || !m_axis) {
        m_size = 0;
        return m_size;
    }
    const double lo = valueToAxis(rangeMinValue());
    const double hi = valueToAxis(rangeMaxValue());
    m_gridSpacing = polarViewChooseSpacing(this, m_axis, hi - lo, circumference, 50, isLogarithmicScale());
    ChartPolarGeometry::circleRange(lo, hi, m_gridSpacing, m_circleStart, m_circleEnd);
    createTickMarks();
    m_size = polarViewThicknessOf(m_axis, m_ticks);
    return m_size;
}

void ChartPolarAxisXItem::createTickMarks()
{
    m_ticks.clear();
    m_minorTicks.clear();
    if (!m_axis)
        return;
    ChartAxisLabel *label = m_axis->label();
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    int off = m_axis->thickness();
    if (m_axis->tickMarks()->isVisible())
        off += m_axis->tickMarks()->length();
    const double g = m_gridSpacing;
    for (int i = 0; i < maxTicks; ++i) {
        // Computed from the start each time, not by adding to the position before, so that
        // rounding errors do not pile up.
        const double v = m_circleStart + i * g;
        // The end of the circle has the same angle as its start, so it gets no tick: 0 to 12 with
        // step 1 gives the ticks 0 to 11.
        if (!(v < m_circleEnd - polarViewEpsilon))
            break;
        ChartPolarAxisXItemTick tick;
        tick.value = axisToValue(v);
        tick.text = map ? map->tickLabel(label->format(), tick.value, g) : QString();
        ChartTextPainter painter(tick.text, label->font(), label->antialiasing());
        tick.textSize = painter.size();
        tick.labelSize = painter.roundedBounds().size();
        const double a = valueToAngle(tick.value);
        // The anchor lies on the tick's spoke, outside the rim by the line thickness plus the mark
        // length, so that the label starts clear of both. Thickness 1 and marks of 5 put it 6
        // pixels out.
        const QPointF anchor(m_centerX + m_radius * std::cos(a) + float(off * std::cos(a)),
                             m_centerY - m_radius * std::sin(a) - float(off * std::sin(a)));
        QRectF inner;
        const QRectF box =
            ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(anchor, a, tick.textSize, 0, inner);
        tick.position = box.topLeft();
        m_ticks.append(tick);
    }
    const bool logarithmic = isLogarithmicScale();
    // On a linear axis the filter drops the candidates before the circle's start but keeps those
    // after the last tick, since they belong to the sector that closes the circle.
    m_minorTicks = polarViewMinorValues(m_ticks, m_axis->minorCount(), g, logarithmic, m_axis->logarithmicBase(),
                               [this](double v) { return m_circleStart <= v && v <= m_circleEnd; });
    ChartPolarViewItem *view = viewItem();
    // What sticks out of the square here becomes a margin in the second layout pass. Hidden labels
    // are not reported, as they would shrink the circle for nothing.
    if (view && m_axis->isVisible() && label->isVisible()) {
        for (const ChartPolarAxisXItemTick &tick : std::as_const(m_ticks))
            view->checkLabelBounds(QRectF(tick.position, tick.textSize));
    }
}

void ChartPolarAxisXItem::setBoundingRect(const QRect &rect)
{
    m_bounds = rect;
    polarViewCircleOf(rect, m_centerX, m_centerY, m_radius);
}

void ChartPolarAxisXItem::paint(QPainter *p)
{
    if (!m_axis || !m_axis->isVisible())
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const QColor color = m_axis->color();
    const int t = m_axis->thickness();
    const QPointF centre(m_centerX, m_centerY);
    if (t > 0) {
        if (isPolygonAreaStyle() && viewItem()) {
            ChartLineDrawHelper helper(nullptr);
            helper.setThickness(t);
            viewItem()->paintPolygonLine(p, m_radius, color, &helper);
        } else {
            cp->drawBoundedCircle(p, centre, m_radius, color, t);
        }
    }
    ChartAxisTickMarks *marks = m_axis->tickMarks();
    if (marks->isVisible()) {
        const int t1 = t - 1;
        const auto mark = [&](double value, int length, int thickness) {
            // A crossing mark reaches as far inside the rim as outside it: with radius 100,
            // thickness 1 and length 5 it runs from 95 to 105, a plain one from 100 to 105.
            const int inner = marks->isCrossAxis() ? length + t1 : 0;
            const double a = valueToAngle(value);
            cp->drawFillLine(p, rimPoint(a, m_radius - inner), rimPoint(a, m_radius + t1 + length), color, thickness);
        };
        for (const ChartPolarAxisXItemTick &tick : std::as_const(m_ticks))
            mark(tick.value, marks->length(), marks->thickness());
        // In polygon style the rim is straight between two major spokes, so a minor mark at the
        // full radius would float outside it.
        if (marks->isMinorVisible() && !isPolygonAreaStyle()) {
            for (double v : std::as_const(m_minorTicks))
                mark(axisToValue(v), marks->minorLength(), marks->minorThickness());
        }
    }
    ChartAxisLabel *label = m_axis->label();
    if (label->isVisible()) {
        const QColor text = label->textColor();
        for (const ChartPolarAxisXItemTick &tick : std::as_const(m_ticks)) {
            ChartTextPainter painter(tick.text, label->font(), label->antialiasing());
            painter.setLocation(tick.position);
            painter.drawBoundedText(p, text);
        }
    }
    cp->unsetAntialiasing(p);
}

void ChartPolarAxisXItem::paintGridLines(QPainter *p)
{
    ChartAxisGridLines *grid = m_axis ? m_axis->gridLines() : nullptr;
    if (!grid || !grid->isVisible())
        return;
    const QPointF centre(m_centerX, m_centerY);
    const QColor color = grid->color();
    for (const ChartPolarAxisXItemTick &tick : std::as_const(m_ticks))
        grid->lineHelper()->draw(p, centre, rimPoint(valueToAngle(tick.value), m_radius), color);
    if (grid->isMinorVisible() && !isPolygonAreaStyle()) {
        const QColor minor = grid->minorColor();
        for (double v : std::as_const(m_minorTicks))
            grid->minorLineHelper()->draw(p, centre, rimPoint(valueToAngle(axisToValue(v)), m_radius), minor);
    }
}

void ChartPolarAxisXItem::paintInterlaced(QPainter *p)
{
    if (!m_axis || !m_axis->isInterlaced() || m_ticks.size() < 2)
        return;
    ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis.data());
    const QColor c1 = d->interlacedStartColor();
    const QColor c2 = d->interlacedFinalColor();
    const QPointF centre(m_centerX, m_centerY);
    const bool mirrored = viewItem() && viewItem()->isMirrored();
    // Fills every other sector: tick 0 to 1, 2 to 3 and so on. The closing sector, from the last
    // tick back to the first, stays unfilled, so twelve ticks give six filled sectors.
    for (qsizetype k = 1; k < m_ticks.size(); k += 2) {
        const double a1 = valueToAngle(m_ticks.at(k - 1).value);
        const double a2 = valueToAngle(m_ticks.at(k).value);
        if (isPolygonAreaStyle()) {
            if (ChartFillDrawHelper *fill = d->interlacedFillHelper())
                fill->drawGradientPolygon(p, {centre, rimPoint(a1, m_radius), rimPoint(a2, m_radius)}, c1, c2);
            continue;
        }
        // The sector runs the way the axis does: clockwise, or counter-
        // clockwise when mirrored; the painter takes it counter-clockwise.
        const double from = mirrored ? a1 : a2;
        double sweep = mirrored ? a2 - a1 : a1 - a2;
        // Angles are normalized, so a sector that crosses the zero direction comes out negative:
        // from 0 to 330 degrees the difference is -330, and a full turn more gives the true 30.
        if (sweep <= 0)
            sweep += 2 * M_PI;
        ChartPainter::painter()->drawGradientPie(p, centre, m_radius, m_radius, polarViewDegrees(from), polarViewDegrees(sweep), 0, 0,
                                                 QRectF(m_bounds), c1, c2);
    }
}

void ChartPolarAxisXItem::paintConstantLines(QPainter *p, bool behind)
{
    if (!m_axis)
        return;
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    const QPointF centre(m_centerX, m_centerY);
    for (ChartAxisConstantLine *line : m_axis->constantLines()) {
        // The view item calls this twice per paint, before and after the series, and this test
        // lets each visible line through in just one of the two calls.
        if (!line->isVisible() || line->isShowBehind() != behind)
            continue;
        const QString text = line->axisValue();
        // A position given as text is converted by the scale map; without a text or a map the
        // internal number counts.
        const double value = !text.isEmpty() && map ? map->valueToInternal(text) : line->axisValueInternal();
        const double a = valueToAngle(value);
        if (!std::isfinite(a))
            continue;
        line->lineHelper()->draw(p, centre, rimPoint(a, m_radius), line->getActualColor());
        // The text is anchored 5 pixels inside the rim. Its angle changes sign below because a
        // grows counter-clockwise.
        const QPoint base(polarViewToInt(m_centerX + (m_radius - 5) * std::cos(a)),
                          polarViewToInt(m_centerY - (m_radius - 5) * std::sin(a)));
        ChartRotatedTextPainterNearLine painter(line->text(), line->font(), line->antialiasing(), base,
                                                ChartRotatedTextPainterNearLine::Top, float(-polarViewDegrees(a)));
        painter.drawBoundedText(p, line->getActualTextColor());
    }
}

void ChartPolarAxisXItem::paintStrips(QPainter *)
{
}

// ---- value axis

ChartPolarAxisYItem::ChartPolarAxisYItem(ChartAxis *axis, GraphicsItem *parent)
    : ChartPolarAxisItem(axis, parent)
{
}

ChartPolarAxisYItem::~ChartPolarAxisYItem() = default;

void ChartPolarAxisYItem::createItem()
{
}

bool ChartPolarAxisYItem::mirrored() const
{
    ChartPolarViewItem *view = viewItem();
    return view && view->isMirrored();
}

// All three numbers go through valueToAxis first, so the proportion is taken in axis units. The
// radius is the one setBoundingRect last stored.
double ChartPolarAxisYItem::valueToRadius(double value) const
{
    return ChartPolarGeometry::radiusOf(valueToAxis(value), valueToAxis(rangeMinValue()),
                                        valueToAxis(rangeMaxValue()), m_radius, m_axis && m_axis->isReversed());
}

int ChartPolarAxisYItem::calcSize(const QRect &rect, int)
{
    const double h = double(rect.bottom()) - rect.top() + 1;
    if (h * 0.5 < 1 || !m_axis) {
        m_size = 0;
        return m_size;
    }
    const double lo = valueToAxis(rangeMinValue());
    const double hi = valueToAxis(rangeMaxValue());
    // The axis runs from the centre to the top of the square, so its length is half the height.
    m_gridSpacing = polarViewChooseSpacing(this, m_axis, hi - lo, h * 0.5, 30, isLogarithmicScale());
    // These ticks hold values and label sizes but no positions, because m_radius is not brought up
    // to date until setBoundingRect runs after this. paint works out the positions.
    createTickMarks(rect);
    m_size = polarViewThicknessOf(m_axis, m_ticks);
    return m_size;
}

void ChartPolarAxisYItem::createTickMarks(const QRect &)
{
    m_ticks.clear();
    m_minorTicks.clear();
    if (!m_axis)
        return;
    ChartAxisLabel *label = m_axis->label();
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    const double g = m_gridSpacing;
    const double lo = valueToAxis(rangeMinValue());
    const double hi = valueToAxis(rangeMaxValue());
    // Looks for the first whole step inside the range. Truncation goes toward zero: with step 5 a
    // start of 3 gives 0, which lies outside and moves on to 5, while -7 gives -5, which is
    // already inside.
    double first = std::trunc(lo / g) * g;
    if (!std::isfinite(first))
        return;
    if (first < lo)
        first += g;
    const bool far = m_axis->alignment() == ChartAxis::AxisFar;
    for (int i = 0; i < maxTicks; ++i) {
        const double v = first + i * g;
        // Unlike on the argument axis, the end of the range gets a tick, and the epsilon keeps it
        // when rounding lands slightly above: 0 to 100 with step 20 gives six ticks.
        if (!(v < hi + polarViewEpsilon))
            break;
        ChartPolarAxisYItemTick tick;
        tick.value = axisToValue(v);
        tick.text = map ? map->tickLabel(label->format(), tick.value, g) : QString();
        ChartRotatedTextPainterNearLine painter(
            tick.text, label->font(), label->antialiasing(), QPoint(0, 0),
            far ? ChartRotatedTextPainterNearLine::Right : ChartRotatedTextPainterNearLine::Left, float(label->angle()));
        tick.labelSize = painter.roundedBounds().size();
        tick.textSize = painter.size();
        m_ticks.append(tick);
    }
    const double from = rangeMinValueItem();
    const double to = rangeMaxValueItem();
    m_minorTicks = polarViewMinorValues(m_ticks, m_axis->minorCount(), g, isLogarithmicScale(), m_axis->logarithmicBase(),
                               [from, to](double v) { return from <= v && v <= to; });
}

// Has to follow calcSize, because the width of the band is the m_size found there. The band covers
// only the upper half of the square, from its top to the centre.
void ChartPolarAxisYItem::setBoundingRect(const QRect &rect)
{
    m_bounds = rect;
    polarViewCircleOf(rect, m_centerX, m_centerY, m_radius);
    // Right to left the band stands right of the centre.
    m_axisBand = mirrored() ? QRect(QPoint(m_centerX, rect.top()), QPoint(m_centerX + m_size, m_centerY))
                            : QRect(QPoint(m_centerX - m_size, rect.top()), QPoint(m_centerX, m_centerY));
}

void ChartPolarAxisYItem::paint(QPainter *p)
{
    if (!m_axis || !m_axis->isVisible())
        return;
    ChartPainter *cp = ChartPainter::painter();
    const bool mirror = mirrored();
    // Laid out left to right, then reflected about the centre.
    const auto mx = [this, mirror](double x) { return mirror ? 2.0 * m_centerX - x : x; };
    const bool far = m_axis->alignment() == ChartAxis::AxisFar;
    const int bandLeft = m_centerX - m_size;
    const QColor color = m_axis->color();
    const int t = m_axis->thickness();
    // A near axis has its line at the centre, a far one at the outer edge of the band: with centre
    // 100, size 30 and thickness 1 that is x = 100 or x = 70, before mirroring.
    const double lineX = far ? int(bandLeft + t * 0.5 - 0.5) : int(m_centerX - t * 0.5 + 0.5);
    cp->drawFillLine(p, QPointF(mx(lineX), m_bounds.top()), QPointF(mx(lineX), int(m_centerY + 0.5)), color, t);
    // The axis always points straight up, whatever the start angle, and the radius is cut to a
    // whole pixel.
    const auto yOf = [this](double value) { return double(m_centerY - polarViewToInt(valueToRadius(value))); };
    ChartAxisTickMarks *marks = m_axis->tickMarks();
    if (marks->isVisible()) {
        const int t1 = t - 1;
        const auto mark = [&](double value, int length, int thickness) {
            const int inner = marks->isCrossAxis() ? length + t1 : 0;
            const double y = yOf(value);
            // Marks point into the band from either side: with the band from 70 to 100, thickness
            // 1 and length 5, a far mark runs from 70 to 75 and a near one from 95 to 100.
            const double x1 = far ? bandLeft + t1 - inner : m_centerX - t1 - length;
            const double x2 = far ? bandLeft + t1 + length : m_centerX - t1 + inner;
            cp->drawFillLine(p, QPointF(mx(x1), y), QPointF(mx(x2), y), color, thickness);
        };
        for (const ChartPolarAxisYItemTick &tick : std::as_const(m_ticks))
            mark(tick.value, marks->length(), marks->thickness());
        if (marks->isMinorVisible()) {
            for (double v : std::as_const(m_minorTicks))
                mark(v, marks->minorLength(), marks->minorThickness());
        }
    }
    ChartAxisLabel *label = m_axis->label();
    if (label->isVisible()) {
        const int offset = t + (marks->isVisible() ? marks->length() : 0);
        const int x = far ? bandLeft + offset : m_centerX - offset;
        // Mirrored, a label left of its point stands right of it.
        const bool right = far != mirror;
        const QColor text = label->textColor();
        for (const ChartPolarAxisYItemTick &tick : std::as_const(m_ticks)) {
            ChartRotatedTextPainterNearLine painter(
                tick.text, label->font(), label->antialiasing(), QPoint(polarViewToInt(mx(x)), polarViewToInt(yOf(tick.value))),
                right ? ChartRotatedTextPainterNearLine::Right : ChartRotatedTextPainterNearLine::Left,
                float(label->angle()));
            painter.drawBoundedText(p, text);
        }
    }
}

// Draws one line of equal value, as a circle or, in polygon style, as straight pieces between the
// spokes. Grid lines and constant lines both go through here, so they change shape together. The
// round case reads the helper's thickness, so helper must not be null.
void ChartPolarAxisYItem::paintRing(QPainter *p, double radius, const QColor &color, ChartLineDrawHelper *helper)
{
    if (isPolygonAreaStyle() && viewItem()) {
        viewItem()->paintPolygonLine(p, radius, color, helper);
        return;
    }
    ChartPainter::painter()->drawBoundedCircle(p, QPointF(m_centerX, m_centerY), radius, color, helper->thickness());
}

void ChartPolarAxisYItem::paintGridLines(QPainter *p)
{
    ChartAxisGridLines *grid = m_axis ? m_axis->gridLines() : nullptr;
    if (!grid || !grid->isVisible())
        return;
    const QColor color = grid->color();
    for (const ChartPolarAxisYItemTick &tick : std::as_const(m_ticks))
        paintRing(p, valueToRadius(tick.value), color, grid->lineHelper());
    if (grid->isMinorVisible()) {
        const QColor minor = grid->minorColor();
        for (double v : std::as_const(m_minorTicks))
            paintRing(p, valueToRadius(v), minor, grid->minorLineHelper());
    }
}

void ChartPolarAxisYItem::paintInterlaced(QPainter *p)
{
    // The bands are painted as round rings, which would not match the straight grid lines of the
    // polygon style, so that style gets none.
    if (!m_axis || !m_axis->isInterlaced() || m_ticks.isEmpty() || isPolygonAreaStyle())
        return;
    ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis.data());
    const QRectF band(m_axisBand.left(), m_axisBand.top(), m_axisBand.width(), m_axisBand.height());
    const qsizetype n = m_ticks.size();
    // Takes the ticks in pairs to fill every other ring: ticks at radii 0, 25, 50 and 75 fill the
    // rings 0 to 25 and 50 to 75.
    for (qsizetype k = 1; k <= n; k += 2) {
        const double r1 = valueToRadius(m_ticks.at(k - 1).value);
        const double r2 = k == n ? m_radius : valueToRadius(m_ticks.at(k).value);
        // A reversed axis runs its rings inwards.
        const double outer = std::max(r1, r2);
        const double inner = std::min(r1, r2);
        // A ring without an outer radius has nothing to show, and the division below needs a value
        // above zero.
        if (!(outer > 0))
            continue;
        // The hole is passed as a whole percentage of the outer radius: a ring from 50 to 75
        // passes 66.
        ChartPainter::painter()->drawGradientPie(p, QPointF(m_centerX, m_centerY), outer, outer, 0, 360, 0,
                                                 int(inner / outer * 100), band, d->interlacedStartColor(),
                                                 d->interlacedFinalColor());
    }
}

void ChartPolarAxisYItem::paintConstantLines(QPainter *p, bool behind)
{
    if (!m_axis)
        return;
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    for (ChartAxisConstantLine *line : m_axis->constantLines()) {
        if (!line->isVisible() || line->isShowBehind() != behind)
            continue;
        const QString text = line->axisValue();
        const double value = !text.isEmpty() && map ? map->valueToInternal(text) : line->axisValueInternal();
        paintRing(p, valueToRadius(value), line->getActualColor(), line->lineHelper());
    }
}

void ChartPolarAxisYItem::paintStrips(QPainter *)
{
}

// ---------------------------------------------------------------- view item

ChartPolarViewItem::ChartPolarViewItem(ChartView *view, GraphicsItem *parent)
    : ChartViewItem(view, parent)
{
}

ChartPolarViewItem::~ChartPolarViewItem() = default;

bool ChartPolarViewItem::isMirrored() const
{
    return ChartPrivate::isRightToLeft(m_view ? m_view->chart() : nullptr);
}

// A NaN angle makes both coordinates NaN, the same answer as for a missing axis item, so callers
// need one test for a point without a place.
QPointF ChartPolarViewItem::screenPoint(const ChartSeriesItem *, double x, double value) const
{
    if (!m_axisXItem || !m_axisYItem)
        return QPointF(qQNaN(), qQNaN());
    const double a = m_axisXItem->valueToAngle(x);
    const double r = m_axisYItem->valueToRadius(value);
    return QPointF(m_centerX + r * std::cos(a), m_centerY - r * std::sin(a));
}

// Keeps the largest excess on each side of the current square: a label that starts at x = 2 beside
// a square that starts at 9 raises the left overflow to at least 7. The margins only grow here, so
// calculateItem has to clear them in each pass.
void ChartPolarViewItem::checkLabelBounds(const QRectF &r)
{
    const QRect &b = m_boundingRect;
    if (r.top() < b.top())
        m_overflow.setTop(std::max(m_overflow.top(), b.top() - polarViewToInt(r.top())));
    if (r.left() + r.width() > b.right())
        m_overflow.setRight(std::max(m_overflow.right(), polarViewToInt(r.left() + r.width()) - b.right()));
    if (r.left() < b.left())
        m_overflow.setLeft(std::max(m_overflow.left(), b.left() - polarViewToInt(r.left())));
    if (r.top() + r.height() > b.bottom())
        m_overflow.setBottom(std::max(m_overflow.bottom(), polarViewToInt(r.top() + r.height()) - b.bottom()));
}

// Gives one corner per major tick of the argument axis, in tick order and not closed;
// paintPolygonLine repeats the first corner to close the line.
QList<QPointF> ChartPolarViewItem::polygonPoints(double radius) const
{
    QList<QPointF> points;
    if (!m_axisXItem)
        return points;
    for (const ChartPolarAxisXItemTick &tick : m_axisXItem->ticks()) {
        const double a = m_axisXItem->valueToAngle(tick.value);
        if (std::isfinite(a))
            points.append(QPointF(m_centerX + radius * std::cos(a), m_centerY - radius * std::sin(a)));
    }
    return points;
}

void ChartPolarViewItem::paintPolygonLine(QPainter *p, double radius, const QColor &color, ChartLineDrawHelper *helper)
{
    if (!helper)
        return;
    QList<QPointF> points = polygonPoints(radius);
    // Fewer than three spokes make no polygon: the circle stands in.
    if (points.size() < 3) {
        // The circle call receives only a thickness, not the dash style, so a helper set to draw
        // no line has to be caught here.
        if (helper->dashStyle() != Qt::NoPen)
            ChartPainter::painter()->drawBoundedCircle(p, QPointF(m_centerX, m_centerY), radius, color,
                                                       helper->thickness());
        return;
    }
    points.append(points.first());
    helper->draw(p, points, color);
}

ChartAxisItem *ChartPolarViewItem::appendAxisItem(GraphicsItem *parent, ChartAxis *axis)
{
    if (!axis || !parent)
        return nullptr;
    ChartAxisItem *item = axis->createItem(parent);
    if (item)
        item->createItem();
    return item;
}

void ChartPolarViewItem::createItem()
{
    ChartViewItem::createItem();
    auto *view = qobject_cast<ChartPolarView2D *>(m_view);
    if (!view)
        return;
    // Separate containers let layout and painting fetch one kind of item at a time. The axis items
    // must stay direct children of m_axesItem, since polarViewItemAbove climbs exactly two parents
    // to find this item.
    m_seriesItem = new GraphicsItem(this);
    m_axesItem = new GraphicsItem(this);
    // The cast gives null when the axis is missing or makes another kind of item; screenPoint and
    // polygonPoints test for that.
    m_axisXItem = qobject_cast<ChartPolarAxisXItem *>(appendAxisItem(m_axesItem, view->axisX()));
    m_axisYItem = qobject_cast<ChartPolarAxisYItem *>(appendAxisItem(m_axesItem, view->axisY()));
    m_labelsItem = new GraphicsItem(this);
}

namespace {
// The children of a container that are of the given kind.
template<typename Item>
QList<Item *> polarViewItemsOf(GraphicsItem *container)
{
    QList<Item *> items;
    if (!container)
        return items;
    for (GraphicsItem *item : container->children()) {
        // dynamic_cast is needed because ChartPolarViewSeriesItem does not declare Q_OBJECT, which
        // qobject_cast relies on.
        if (auto *kind = dynamic_cast<Item *>(item))
            items.append(kind);
    }
    return items;
}
} // namespace

void ChartPolarViewItem::calculateSeriesLayout()
{
}

// Works in rounds, each finished for all items before the next: the series prepare, the visible
// ones are bound to both axes, the axes work out their ranges, and the series are told. An axis
// ranged before the binding was complete could miss a series.
void ChartPolarViewItem::updateRange()
{
    const QList<ChartSeriesItem *> series = polarViewItemsOf<ChartSeriesItem>(m_seriesItem);
    for (ChartSeriesItem *item : series) {
        if (auto *polar = dynamic_cast<ChartPolarViewSeriesItem *>(item))
            polar->beforeUpdateRange();
    }
    const QList<ChartPolarAxisItem *> axes = polarViewItemsOf<ChartPolarAxisItem>(m_axesItem);
    for (ChartPolarAxisItem *axisItem : axes) {
        ChartAxis *axis = axisItem->axis();
        if (!axis)
            continue;
        for (ChartSeriesItem *item : series) {
            auto *polar = dynamic_cast<ChartPolarViewSeriesItem *>(item);
            ChartSeries *s = item->series();
            // A hidden series is not bound to the axes here, but it still gets the calls before
            // and after.
            if (!polar || !s || !s->isVisible())
                continue;
            axisItem->addSeriesItem(item);
            if (axis->isValuesAxis())
                polar->setAxisItemY(axisItem);
            else
                polar->setAxisItemX(axisItem);
        }
    }
    for (ChartPolarAxisItem *axisItem : axes) {
        if (ChartAxis *axis = axisItem->axis())
            axis->updateRange(axisItem);
    }
    for (ChartSeriesItem *item : series) {
        if (auto *polar = dynamic_cast<ChartPolarViewSeriesItem *>(item))
            polar->afterUpdateRange();
    }
}

// Recomputes the automatic ranges from the series already bound and returns true when either end
// of an axis changed. Axes with a fixed range are passed over.
bool ChartPolarViewItem::refreshRanges()
{
    bool moved = false;
    for (ChartPolarAxisItem *axisItem : polarViewItemsOf<ChartPolarAxisItem>(m_axesItem)) {
        ChartAxis *axis = axisItem->axis();
        if (!axis || !axis->range()->isAutoRange())
            continue;
        const double before[] = {axis->minValue(), axis->maxValue()};
        axis->range()->updateRange(axisItem);
        const double after[] = {axis->minValue(), axis->maxValue()};
        // The range was already updated above, so a later axis is still refreshed when an earlier
        // one has moved.
        moved = moved || !std::equal(std::begin(before), std::end(before), std::begin(after));
    }
    return moved;
}

void ChartPolarViewItem::calculateItem(QRect &rect, int)
{
    // The title is placed first, because the square is fitted into whatever rect holds afterwards.
    if (m_view)
        ChartViewPrivate::get(m_view)->calculateTitleItem(rect, m_titlesItem);
    const bool rightToLeft = isMirrored();
    const QList<ChartPolarAxisItem *> axes = polarViewItemsOf<ChartPolarAxisItem>(m_axesItem);
    for (ChartPolarAxisItem *a : axes) {
        if (a->axis())
            ChartAxisPrivate::get(a->axis())->rightToLeft = rightToLeft;
    }
    m_overflow = QMargins();
    QRect area = rect;
    for (int pass = 0; pass < 2; ++pass) {
        // Uses the overflow of the pass before, which is none in the first. The second pass starts
        // inside the first square and takes its 10 pixels again: 9 to 189 becomes 19 to 179 with
        // radius 80, and a left overflow of 7 makes the width 26 to 179 and the radius 77.
        rect = ChartPolarGeometry::square(area, m_overflow, m_centerX, m_centerY, m_radius);
        // Has to be set before the axis items are sized, as checkLabelBounds measures their labels
        // against it.
        m_boundingRect = rect;
        // Cleared only after square() has used it, so that the labels of this pass are counted
        // from zero.
        m_overflow = QMargins();
        if (auto *view = qobject_cast<ChartPolarView2D *>(m_view))
            view->updateLayout(this, rect);
        for (ChartPolarAxisItem *a : axes) {
            a->calcSize(QRect(rect), -1);
            a->setBoundingRect(rect);
        }
        if (rect.width() < 1 || rect.height() < 1)
            return;
        calculateSeriesLayout();
        // Data labels come after the axis items, since screenPoint reads the centre and both axis
        // items of the current pass.
        if (m_labelsItem) {
            const QList<GraphicsItem *> labels = m_labelsItem->children();
            for (GraphicsItem *item : labels) {
                if (auto *label = dynamic_cast<ChartSeriesLabelItem *>(item))
                    label->calculateLayout();
            }
        }
        arrangeDataLabels();
        // The second pass always runs: stopping when the labels stick out
        // more on one side than the other would leave them cut there, and
        // a mirrored chart would lay out differently from its original.
        area = rect;
    }
}

void ChartPolarViewItem::paint(QPainter *p)
{
    if (m_radius < 2)
        return;
    auto *view = qobject_cast<ChartPolarView2D *>(m_view);
    const Chart *chart = view ? view->chart() : nullptr;
    ChartViewForm *form = view ? view->form() : nullptr;
    const QPointF centre(m_centerX, m_centerY);
    // Only the round type gets a background, and only with a valid colour on a chart whose own
    // background is not transparent.
    if (view && form && view->type() == ChartPolarView2D::Circle && !(chart && chart->transparentBackground())) {
        const QColor color = view->backgroundColor();
        ChartFillDrawHelper *fill = form->currentFillHelper();
        if (color.isValid() && fill)
            fill->drawGradientCircle(p, centre, m_radius, color, color);
    }
    const QList<ChartPolarAxisItem *> axes = polarViewItemsOf<ChartPolarAxisItem>(m_axesItem);
    // One axis finishes its four layers before the next begins, so the bands of the second lie
    // over the grid lines of the first.
    for (ChartPolarAxisItem *a : axes) {
        a->paintInterlaced(p);
        a->paintStrips(p);
        a->paintGridLines(p);
        a->paintConstantLines(p, true);
    }
    ChartViewItem::paint(p);
    // These lines come after the base class has painted, so they lie over what it draws.
    for (ChartPolarAxisItem *a : axes)
        a->paintConstantLines(p, false);
}

bool ChartPolarViewItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    // The base class gets the first chance, so the view answers only where nothing else was hit.
    if (ChartViewItem::hitTest(point, hitInfo, flags))
        return true;
    if (!(flags & ChartHitInfo::HitView) || m_radius < 2)
        return false;
    const double dx = point.x() - m_centerX;
    const double dy = point.y() - m_centerY;
    // Compares squares in double, where a large radius cannot overflow an int. With radius 50, a
    // point 30 right of the centre and 40 below it still counts (2500 against 2500), while the
    // corners of the square do not.
    if (dx * dx + dy * dy > double(m_radius) * m_radius)
        return false;
    hitInfo->m_hitInfo = ChartHitInfo::HitView;
    return true;
}
