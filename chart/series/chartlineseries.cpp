// SPDX-License-Identifier: MIT
#include "chartlineseries.h"
#include "chartlineseries_p.h"
#include "chartareaseries.h"
#include "chartbarseries.h"
#include "chartdataformula.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "charttrenddataformula.h"
#include "chartview2d.h"

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>

#include <cmath>

// ---------------------------------------------------------------- runs

namespace ChartSeriesRuns {

// Splits the points into stretches that can be joined by a line, mapped to the screen. A point
// that cannot be drawn ends a run and belongs to none: values 3, 5, NaN, 4 give one run with
// indexes 0 and 1 and another with index 3. In each run indexes and points have the same length,
// and no run is empty, but one may hold a single point.
QList<Run> collect(const Chart2DViewSeriesItem *item)
{
    QList<Run> runs;
    if (!item || !item->pointsItem())
        return runs;
    Run run;
    const auto close = [&runs, &run] {
        if (!run.points.isEmpty())
            runs.append(std::move(run));
        // The list was moved from, which leaves its content unspecified, so the next run starts
        // from a fresh object.
        run = Run();
    };
    const int count = item->pointCount();
    for (int i = 0; i < count; ++i) {
        const ChartDataPoint *data = item->pointAt(i);
        const double value = item->pointValueAt(i);
        if (!data || !std::isfinite(value) || !std::isfinite(data->valueX())) {
            close();
            continue;
        }
        const QPointF at = item->screenPoint(data->valueX(), value);
        // Huge values map to coordinates the rasteriser cannot take either.
        if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || std::fabs(at.x()) > 1e9 || std::fabs(at.y()) > 1e9) {
            close();
            continue;
        }
        run.indexes.append(int(i));
        run.points.append(at);
    }
    // Inside the loop only a gap closes a run; the one still open at the end is stored here.
    close();
    return runs;
}

// Thins a run to at most four points per pixel column, so 10000 points across 500 columns leave no
// more than 2000. A column is a stretch of consecutive points, so the gain depends on points that
// advance along one axis; alongY selects the vertical one for a rotated view. Fewer than 64 points
// come back unchanged.
QList<QPointF> summarise(const QList<QPointF> &points, bool alongY)
{
    const qsizetype n = points.size();
    if (n < 64)
        return points;
    const auto along = [alongY](const QPointF &p) { return alongY ? p.y() : p.x(); };
    const auto across = [alongY](const QPointF &p) { return alongY ? p.x() : p.y(); };
    QList<QPointF> out;
    qsizetype start = 0;
    while (start < n) {
        // Rounding down puts 12.2 and 12.9 into the same column 12, and 13.0 into the next.
        const double column = std::floor(along(points.at(start)));
        qsizetype end = start + 1;
        qsizetype low = start;
        qsizetype high = start;
        while (end < n && std::floor(along(points.at(end))) == column) {
            if (across(points.at(end)) < across(points.at(low)))
                low = end;
            if (across(points.at(end)) > across(points.at(high)))
                high = end;
            ++end;
        }
        const qsizetype last = end - 1;
        // First, the extremes in the order they were reached, last: the
        // path covers the column's whole span and leaves from the same place.
        out.append(points.at(start));
        // Sorting the two indexes restores the order of the path: values 5, 7, 9, 2, 3, 6 in one
        // column come out as 5, 9, 2, 6.
        const qsizetype a = std::min(low, high);
        const qsizetype b = std::max(low, high);
        // An extreme that is also the first or last point must not be added twice. In a flat
        // column both extremes stay at the start, so at most two points remain.
        if (a != start && a != last)
            out.append(points.at(a));
        if (b != start && b != last && b != a)
            out.append(points.at(b));
        if (last != start)
            out.append(points.at(last));
        start = end;
    }
    // Points back and forth over the same columns gain nothing.
    return out.size() < n ? out : points;
}

// The pile sums of a point of a stacked kind (a stacked bar or area point);
// other points have none.
class PileOf
{
public:
    // At most one of the two pointers is set: the area cast is tried only when the item is no
    // stacked bar.
    explicit PileOf(GraphicsItem *item)
        : m_bar(dynamic_cast<ChartStackedBarSeriesPointItem *>(item))
        , m_area(m_bar ? nullptr : dynamic_cast<ChartStackedAreaSeriesPointItem *>(item))
    { }
    // Must be true before bottom(), top() or set() is called, as these go through m_area whenever
    // m_bar is null.
    explicit operator bool() const { return m_bar || m_area; }
    double bottom() const { return m_bar ? m_bar->bottom() : m_area->bottom(); }
    double top() const { return m_bar ? m_bar->top() : m_area->top(); }
    void set(double bottom, double top)
    {
        if (m_bar)
            m_bar->setPile(bottom, top);
        else
            m_area->setPile(bottom, top);
    }

private:
    // Declared before m_area, because members are initialised in declaration order and the
    // initialiser of m_area reads this one.
    ChartStackedBarSeriesPointItem *m_bar;
    ChartStackedAreaSeriesPointItem *m_area;
};

// Works in two passes, since scaling needs the finished total of each X. The first stacks every
// value on the sum reached so far, in the order of items; the second stretches the piles to
// height. Values 2, 3 and 5 at one X give 0 to 2, 2 to 5 and 5 to 10, and with height 100 they
// become 0 to 20, 20 to 50 and 50 to 100.
void pile(const QList<ChartSeriesItem *> &items, double height)
{
    // Keyed by the X value itself, so points of different series share a pile only when their X
    // values compare equal.
    QMap<double, double> sums;
    const auto points = [](ChartSeriesItem *item) {
        return item->pointsItem() ? item->pointsItem()->children() : QList<GraphicsItem *>();
    };
    for (ChartSeriesItem *item : items) {
        for (GraphicsItem *child : points(item)) {
            auto *point = dynamic_cast<ChartSeriesPointItem *>(child);
            PileOf pile(child);
            const ChartDataPoint *data = point ? point->point() : nullptr;
            if (!data || !pile)
                continue;
            const double x = data->valueX();
            const double y = data->valueY();
            if (!std::isfinite(y) || !std::isfinite(x)) {
                // The NaN marks the point as having no place in the pile, and the second pass
                // skips it by that. The sum is not touched, so the next series stacks as if the
                // point were absent.
                pile.set(qQNaN(), qQNaN());
                continue;
            }
            const double bottom = sums.value(x, 0);
            // A negative value lowers the same sum instead of starting a pile of its own: 4
            // followed by -1 gives 0 to 4 and then 4 to 3.
            const double top = bottom + y;
            pile.set(bottom, top);
            sums[x] = top;
        }
    }
    // Zero asks for the plain sums, which the first pass has already stored.
    if (height == 0 || !std::isfinite(height))
        return;
    for (ChartSeriesItem *item : items) {
        for (GraphicsItem *child : points(item)) {
            auto *point = dynamic_cast<ChartSeriesPointItem *>(child);
            PileOf pile(child);
            if (!point || !pile || !point->point() || !std::isfinite(pile.top()))
                continue;
            const double total = sums.value(point->point()->valueX(), 0);
            // A pile summing to nothing has no height to scale to.
            if (total == 0 || !std::isfinite(total))
                continue;
            pile.set(pile.bottom() * height / total, height * pile.top() / total);
        }
    }
}

// True only for a point series whose markers, alternate colours and labels are all off. A missing
// item or another kind of series gives false, the answer that keeps the points drawn.
bool pointsDrawNothing(const ChartSeriesItem *item)
{
    auto *series = item ? qobject_cast<ChartPointSeries *>(item->series()) : nullptr;
    return series && !series->isMarkerVisible() && !series->isAlternateColor()
        && !(series->label() && series->label()->isVisible());
}

// With a shadow, piece runs twice, first in shadow mode and then normally on top. It must
// therefore be repeatable and draw through this same helper, or the mode has no effect on it.
void withShadow(const ChartSeriesItem *item, ChartLineDrawHelper *helper, const std::function<void()> &piece)
{
    ChartSeries *series = item ? item->series() : nullptr;
    if (series && helper && series->isShadow()) {
        const ChartShadowStyle &style = series->shadowStyle();
        // Lightness runs from 0 to 1, so only rather dark series colours take the dark shadow
        // colour.
        const QColor shadow = item->beginColor().lightnessF() < 0.3 ? style.darkShadowColor : style.lightShadowColor;
        helper->setDrawShadowMode(true, shadow, series->shadowTransparency(), series->shadowAngle(), style.size);
        piece();
        // Has to be switched off before the second run, or the line itself would be drawn as a
        // shadow too.
        helper->setDrawShadowMode(false, QPointF(2, 2));
    }
    piece();
}

} // namespace ChartSeriesRuns

// ---------------------------------------------------------------- series

ChartLineSeries2DPrivate::ChartLineSeries2DPrivate() = default;

ChartLineSeries2DPrivate::~ChartLineSeries2DPrivate() = default;

// The helper is built here and not in the constructor because it takes the public object. Until
// this has run lineHelper is null, and the thickness and dash accessors use it without a check.
void ChartLineSeries2DPrivate::init()
{
    Q_Q(ChartPointSeries);
    lineHelper = std::make_unique<ChartLineDrawHelper>(q);
    lineHelper->setThickness(2);
}

ChartSeriesItem *ChartLineSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    Q_Q(ChartPointSeries);
    // The step and spline classes derive from ChartLineSeries2D, so the plain line has to be
    // tested last; its cast would succeed for them as well.
    if (qobject_cast<ChartStepLineSeries2D *>(q))
        return new ChartStepLineSeriesItem(data, viewItem);
    if (qobject_cast<ChartSplineSeries2D *>(q))
        return new ChartSplineSeriesItem(data, viewItem);
    if (qobject_cast<ChartLineSeries2D *>(q))
        return new ChartLineSeriesItem(data, viewItem, true);
    return nullptr;
}

ChartLineSeries2DPrivate *ChartLineSeries2DPrivate::get(const ChartLineSeries2D *series)
{
    return series ? static_cast<ChartLineSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartLineSeries2D::ChartLineSeries2D()
    : ChartLineSeries2D(*new ChartLineSeries2DPrivate, nullptr)
{
}

ChartLineSeries2D::ChartLineSeries2D(ChartLineSeries2DPrivate &d, QObject *parent)
    : ChartPointSeries(d, parent)
{
    // Step line and spline series are constructed through here too, so each gets its line helper
    // from this one call.
    d.init();
}

ChartLineSeries2D::~ChartLineSeries2D() = default;

int ChartLineSeries2D::thickness() const
{
    return ChartLineSeries2DPrivate::get(this)->lineHelper->thickness();
}

void ChartLineSeries2D::setThickness(int thickness)
{
    ChartLineDrawHelper *helper = ChartLineSeries2DPrivate::get(this)->lineHelper.get();
    // An unchanged value returns early and asks for no update of the view.
    if (helper->thickness() == thickness)
        return;
    helper->setThickness(thickness);
    internalUpdate(ChartObject::UpdateView);
}

Qt::PenStyle ChartLineSeries2D::dashStyle() const
{
    return ChartLineSeries2DPrivate::get(this)->lineHelper->dashStyle();
}

void ChartLineSeries2D::setDashStyle(Qt::PenStyle style)
{
    ChartLineDrawHelper *helper = ChartLineSeries2DPrivate::get(this)->lineHelper.get();
    if (helper->dashStyle() == style)
        return;
    helper->setDashStyle(style);
    internalUpdate(ChartObject::UpdateView);
}

ChartStepLineSeries2D::ChartStepLineSeries2D()
    : ChartLineSeries2D(*new ChartStepLineSeries2DPrivate, nullptr)
{
}

ChartStepLineSeries2D::~ChartStepLineSeries2D() = default;

bool ChartStepLineSeries2D::invertedStep() const
{
    // The cast is unchecked and relies on the constructor above, which passes a
    // ChartStepLineSeries2DPrivate to the base.
    return static_cast<ChartStepLineSeries2DPrivate *>(ChartSeriesPrivate::get(this))->invertedStep;
}

void ChartStepLineSeries2D::setInvertedStep(bool inverted)
{
    static_cast<ChartStepLineSeries2DPrivate *>(ChartSeriesPrivate::get(this))->invertedStep = inverted;
    internalUpdate(ChartObject::UpdateView);
}

ChartSplineSeries2D::ChartSplineSeries2D() = default;
ChartSplineSeries2D::~ChartSplineSeries2D() = default;

// ---------------------------------------------------------------- items

namespace {
// The pointer is borrowed: the series keeps the helper in a unique_ptr. It is null for a series
// that is no line series, so callers test it before drawing.
ChartLineDrawHelper *lineHelperOf(const ChartSeriesItem *item)
{
    auto *series = item ? qobject_cast<ChartLineSeries2D *>(item->series()) : nullptr;
    return series ? ChartLineSeries2DPrivate::get(series)->lineHelper.get() : nullptr;
}

// In a rotated view the X axis runs vertically, and summarise() then has to group points by their
// y coordinate.
bool turned(const ChartSeriesItem *item)
{
    const auto *view = item ? dynamic_cast<const ChartView2D *>(item->view()) : nullptr;
    return view && view->isRotated();
}

// The markers, unless the host hid them (a line of a million points
// shows its line alone).
void paintMarkers(ChartSeriesItem *item, QPainter *p)
{
    auto *series = item ? dynamic_cast<ChartPointSeries *>(item->series()) : nullptr;
    if (series && !series->isMarkerVisible())
        return;
    // The qualified name calls the base version directly. A virtual call would land in the item's
    // own paint(), which calls this function, and never end.
    item->GraphicsItem::paint(p);
}

void paintMarker(const ChartSeriesItem *item, QPainter *p, const QPointF &at, int size, const QColor &start,
                 const QColor &final)
{
    auto *series = item ? dynamic_cast<ChartPointSeries *>(item->series()) : nullptr;
    if (series && series->marker())
        series->marker()->paint(p, at, size, start, final, start.darker(200));
}
} // namespace

// sortPoints matters for the line because collect() joins points in item order, not by their X
// value.
ChartLineSeriesItem::ChartLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sortPoints)
    : Chart2DViewSeriesItem(data, viewItem, sortPoints)
{
}

ChartLineSeriesItem::~ChartLineSeriesItem() = default;

ChartSeriesPointItem *ChartLineSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPointSeriesPointItem(point, parent);
}

bool ChartLineSeriesItem::canKeepPlainPoints() const
{
    return ChartSeriesRuns::pointsDrawNothing(this);
}

void ChartLineSeriesItem::paint(QPainter *p)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    ChartLineDrawHelper *helper = lineHelperOf(this);
    // A curve computed by a formula stands in for the series' own line and
    // markers.
    ChartSeries *shown = series();
    ChartDataFormula *formula = shown ? shown->dataFormula() : nullptr;
    if (formula && formula->isNonDiscreteCurve()) {
        // Turns null if the item is destroyed while buildPoints() runs. It is tested before
        // inDroppedTree(), so a deleted object is not asked anything.
        const QPointer<GraphicsItem> guard(this);
        formula->buildPoints();
        if (!guard || inDroppedTree()) {
            if (guard)
                cp->unsetAntialiasing(p);
            return;
        }
        // Only a trend formula supplies the screen points used here. For another formula the cast
        // is null and nothing is drawn, since this branch returns before the line and the markers.
        auto *trend = qobject_cast<ChartTrendDataFormula *>(formula);
        if (helper && trend && trend->screenPoints().size() >= 2)
            helper->draw(p, trend->screenPoints(), beginColor());
        cp->unsetAntialiasing(p);
        return;
    }
    // Without a pen the line is left out, but the markers below are still painted.
    if (helper && helper->dashStyle() != Qt::NoPen) {
        const QColor colour = beginColor();
        const bool alongY = turned(this);
        // Dashes restart at every segment, so only solid lines may lose
        // the points that change no pixel.
        const bool solid = helper->dashStyle() == Qt::SolidLine;
        for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
            const QList<QPointF> points = solid ? ChartSeriesRuns::summarise(run.points, alongY) : run.points;
            // Starting at 1 pairs each point with its predecessor, so a run of a single point
            // draws no segment and shows at most its marker.
            for (qsizetype i = 1; i < points.size(); ++i) {
                const QPointF from = points.at(i - 1);
                const QPointF to = points.at(i);
                ChartSeriesRuns::withShadow(this, helper, [&] { helper->draw(p, from, to, colour); });
            }
        }
    }
    cp->unsetAntialiasing(p);
    paintMarkers(this, p);
}

void ChartLineSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    // These are integer halves, so the centre falls on a whole pixel: edges 0 and 15 give 7.
    const QPointF c((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    const QColor colour = beginColor();
    ChartPainter::painter()->drawFillLine(p, QPointF(rect.left(), c.y()), QPointF(rect.right(), c.y()), colour, 1);
    paintMarker(this, p, c, 10, colour, endColor());
}

ChartSplineSeriesItem::ChartSplineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartLineSeriesItem(data, viewItem, true)
{
}

ChartSplineSeriesItem::~ChartSplineSeriesItem() = default;

void ChartSplineSeriesItem::paint(QPainter *p)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    ChartLineDrawHelper *helper = lineHelperOf(this);
    if (helper) {
        const QColor colour = beginColor();
        for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
            // A lone point between gaps has no curve.
            if (run.points.size() < 2)
                continue;
            // The run is handed over whole, because the bend at a point depends on its neighbours.
            // The shadow is thus drawn for the entire curve before the curve itself.
            ChartSeriesRuns::withShadow(this, helper, [&] { helper->drawSpline(p, run.points, colour); });
        }
    }
    cp->unsetAntialiasing(p);
    paintMarkers(this, p);
}

// Derives from the general 2D item and not from the line item, so it has to ask for sorted points
// itself.
ChartStepLineSeriesItem::ChartStepLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, true)
{
}

ChartStepLineSeriesItem::~ChartStepLineSeriesItem() = default;

ChartSeriesPointItem *ChartStepLineSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartStepLineSeriesPointItem(point, parent);
}

bool ChartStepLineSeriesItem::canKeepPlainPoints() const
{
    return ChartSeriesRuns::pointsDrawNothing(this);
}

void ChartStepLineSeriesItem::paint(QPainter *p)
{
    ChartLineDrawHelper *helper = lineHelperOf(this);
    auto *series = qobject_cast<ChartStepLineSeries2D *>(this->series());
    if (helper && series && m_pointsItem) {
        const bool inverted = series->invertedStep();
        const QColor colour = beginColor();
        for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
            for (qsizetype i = 1; i < run.points.size(); ++i) {
                // These are indexes into the item's points, not positions in the run. collect()
                // stores only indexes of existing points, so pointAt() needs no null check below.
                const int before = run.indexes.at(i - 1);
                const int after = run.indexes.at(i);
                // The corner takes one coordinate from each neighbour. From (1, 10) to (2, 30) it
                // is (2, 10), which holds the old value until the next X; inverted it is (1, 30),
                // which changes the value first. It is computed from data values and then mapped,
                // so it also fits a rotated view.
                const QPointF corner = inverted ? screenPoint(pointAt(before)->valueX(), pointValueAt(after))
                                                : screenPoint(pointAt(after)->valueX(), pointValueAt(before));
                const QPointF from = run.points.at(i - 1);
                const QPointF to = run.points.at(i);
                // Both legs form one piece, so both shadows are down before either leg is drawn
                // and neither shadow covers the other leg.
                ChartSeriesRuns::withShadow(this, helper, [&] {
                    helper->draw(p, from, corner, colour);
                    helper->draw(p, corner, to, colour);
                });
            }
        }
    }
    paintMarkers(this, p);
}

void ChartStepLineSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    const int l = rect.left() + 1;
    const int t = rect.top() + 1;
    const int r = rect.right() - 1;
    const int b = rect.bottom() - 1;
    const QPointF c((l + r) / 2 + 1, (t + b) / 2);
    const QColor colour = beginColor();
    ChartPainter *cp = ChartPainter::painter();
    // The symbol goes down from the top left to the middle, across, and up again on the right, one
    // pixel inside the rectangle.
    cp->drawFillLine(p, QPointF(l, t), QPointF(l, c.y()), colour, 1);
    cp->drawFillLine(p, QPointF(l, c.y()), QPointF(r, c.y()), colour, 1);
    cp->drawFillLine(p, QPointF(r, c.y()), QPointF(r, t), colour, 1);
    paintMarker(this, p, c, 8, colour, endColor());
}

void ChartStepLineSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartSeriesItem *item = seriesItem();
    if (!item)
        return;
    const int l = rect.left() + 1;
    const int t = rect.top() + 1;
    const int r = rect.right() - 1;
    const int b = rect.bottom() - 1;
    const QPointF c((l + r) / 2, (t + b) / 2);
    // The lines take the colour of the series, while the marker below takes the point's own
    // colours, so entries of differently coloured points can be told apart.
    const QColor colour = item->beginColor();
    ChartPainter *cp = ChartPainter::painter();
    cp->drawFillLine(p, QPointF(l, rect.bottom()), QPointF(rect.left(), c.y()), colour, 1);
    cp->drawFillLine(p, QPointF(l, c.y()), QPointF(rect.right(), c.y()), colour, 1);
    cp->drawFillLine(p, QPointF(r, c.y()), QPointF(rect.right(), rect.top()), colour, 1);
    paintMarker(item, p, c, 8, startColor(), finalColor());
}
