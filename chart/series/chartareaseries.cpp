// SPDX-License-Identifier: MIT
#include "chartareaseries.h"
#include "chartareaseries_p.h"
#include "chartlineseries_p.h"
#include "chartaxisitem.h"
#include "chartborder.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartview2d.h"

#include <QtCore/qmap.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- series

ChartAreaSeries2DPrivate::ChartAreaSeries2DPrivate() = default;

// Defaulted here rather than in the class because the border sits in a unique_ptr, and destroying
// it needs the full ChartBorder from chartborder.h; the public header merely forward-declares that
// type.
ChartAreaSeries2DPrivate::~ChartAreaSeries2DPrivate() = default;

// Hands q to the new border and fill helper, so it runs from the ChartAreaSeries2D constructor
// body, once the point series base is built. Until then both pointers are null, and accessors that
// go through them, such as thickness(), must not be called.
void ChartAreaSeries2DPrivate::init()
{
    Q_Q(ChartPointSeries);
    border = std::make_unique<ChartBorder>(q);
    fillHelper = new ChartFillDrawHelper(q);
    fillHelper->setFillStyle(Qt::LinearGradientPattern);
}

// The kind is told by the public class, since the spline kinds share their parent's private.
// qobject_cast also accepts subclasses, so derived kinds are tried before their bases: with
// ChartStackedAreaSeries2D tested ahead of ChartStackedSplineAreaSeries2D, a stacked spline would
// get the straight-edged item. A series of no area kind gets null.
ChartSeriesItem *ChartAreaSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    Q_Q(ChartPointSeries);
    if (qobject_cast<ChartSplineAreaSeries2D *>(q))
        return new ChartSplineAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartStackedSplineAreaSeries2D *>(q))
        return new ChartStackedSplineAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartStackedAreaSeries2D *>(q))
        return new ChartStackedAreaSeriesItem(data, viewItem);
    if (qobject_cast<ChartAreaSeries2D *>(q))
        return new ChartAreaSeriesItem(data, viewItem);
    return nullptr;
}

// Null passes through as null. The unchecked cast relies on the constructors, whose parameter type
// admits just this private or one derived from it.
ChartAreaSeries2DPrivate *ChartAreaSeries2DPrivate::get(const ChartAreaSeries2D *series)
{
    return series ? static_cast<ChartAreaSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartAreaSeries2D::ChartAreaSeries2D()
    : ChartAreaSeries2D(*new ChartAreaSeries2DPrivate, nullptr)
{
}

ChartAreaSeries2D::ChartAreaSeries2D(ChartAreaSeries2DPrivate &d, QObject *parent)
    : ChartPointSeries(d, parent)
{
    d.init();
}

ChartAreaSeries2D::~ChartAreaSeries2D() = default;

int ChartAreaSeries2D::thickness() const { return border()->thickness(); }
// Changes the border object and requests no update here, unlike setTransparency().
void ChartAreaSeries2D::setThickness(int thickness) { border()->setThickness(thickness); }
int ChartAreaSeries2D::transparency() const { return ChartAreaSeries2DPrivate::get(this)->transparency; }

// The range is applied at paint time: withAlpha() answers a value outside 0 to 255 with an invalid
// colour.
void ChartAreaSeries2D::setTransparency(int transparency)
{
    ChartAreaSeries2DPrivate::get(this)->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

ChartFillDrawHelper *ChartAreaSeries2D::fillHelper() const { return ChartAreaSeries2DPrivate::get(this)->fillHelper; }
ChartBorder *ChartAreaSeries2D::border() const { return ChartAreaSeries2DPrivate::get(this)->border.get(); }

// Inherits the plain private and its init(); the class itself is what makes createItem() choose
// the spline item.
ChartSplineAreaSeries2D::ChartSplineAreaSeries2D() = default;
ChartSplineAreaSeries2D::~ChartSplineAreaSeries2D() = default;

// The private with stackHeight must be passed from here, as stackHeight() and setStackHeight()
// cast to it without a check. The stacked spline series is built through this same constructor.
ChartStackedAreaSeries2D::ChartStackedAreaSeries2D()
    : ChartStackedAreaSeries2D(*new ChartStackedAreaSeries2DPrivate, nullptr)
{
}

ChartStackedAreaSeries2D::ChartStackedAreaSeries2D(ChartStackedAreaSeries2DPrivate &d, QObject *parent)
    : ChartAreaSeries2D(d, parent)
{
}

ChartStackedAreaSeries2D::~ChartStackedAreaSeries2D() = default;

qreal ChartStackedAreaSeries2D::stackHeight() const
{
    return static_cast<ChartStackedAreaSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackHeight;
}

// The value counts on the series that leads the pile: ChartStackedAreaSeriesItem::updateRange()
// takes the height from the first stacked item of the view and applies it to the whole pile.
void ChartStackedAreaSeries2D::setStackHeight(qreal level)
{
    static_cast<ChartStackedAreaSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackHeight = level;
    internalUpdate(ChartObject::UpdateView);
}

ChartStackedSplineAreaSeries2D::ChartStackedSplineAreaSeries2D() = default;
ChartStackedSplineAreaSeries2D::~ChartStackedSplineAreaSeries2D() = default;

// ---------------------------------------------------------------- items

namespace {
ChartAreaSeries2D *areaOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartAreaSeries2D *>(item->series()) : nullptr;
}

// An alpha out of range is not clamped: 135 gives the colour with alpha 135, while 300 gives an
// invalid QColor.
QColor withAlpha(QColor colour, int alpha)
{
    if (alpha < 0 || alpha > 255)
        return QColor();
    colour.setAlpha(alpha);
    return colour;
}

// Tells summarise() which way the outline runs. A null item, or a view that is not a ChartView2D,
// counts as not rotated.
bool alongY(const ChartSeriesItem *item)
{
    const auto *view = item ? dynamic_cast<const ChartView2D *>(item->view()) : nullptr;
    return view && view->isRotated();
}
} // namespace

ChartAreaSeriesItem::ChartAreaSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, true)
{
}

ChartAreaSeriesItem::~ChartAreaSeriesItem() = default;

ChartSeriesPointItem *ChartAreaSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPointSeriesPointItem(point, parent);
}

QColor ChartAreaSeriesItem::startColor() const
{
    ChartAreaSeries2D *s = areaOf(this);
    return withAlpha(beginColor(), s ? s->transparency() : 255);
}

QColor ChartAreaSeriesItem::finalColor() const
{
    ChartAreaSeries2D *s = areaOf(this);
    return withAlpha(endColor(), s ? s->transparency() : 255);
}

// An invalid border colour means that none was chosen; darker(200) then gives the begin colour at
// half its brightness. The series' transparency is not applied here, so the outline does not fade
// with the fill.
QColor ChartAreaSeriesItem::borderColor() const
{
    ChartAreaSeries2D *s = areaOf(this);
    const QColor own = s ? s->border()->color() : QColor();
    return own.isValid() ? own : beginColor().darker(200);
}

// Zero is the base unless the whole value axis lies above it. An axis minimum of 20 gives 20,
// which keeps the base on the plot; a minimum of -5 gives 0, so areas of negative points reach up
// to zero. A missing axis or a non-finite minimum also gives 0.
double ChartAreaSeriesItem::baseValue() const
{
    const double min = m_axisItemY && m_axisItemY->axis() ? m_axisItemY->axis()->minValue() : 0;
    return std::isfinite(min) && min > 0 ? min : 0;
}

// Common frame of the four paint() overrides, which differ in the body they pass. The body runs
// only for an area series, so the bodies use areaOf(this) without a null check. An early return
// added here would break the pairing of setAntialiasing() and unsetAntialiasing().
void ChartAreaSeriesItem::paintWith(QPainter *p, void (ChartAreaSeriesItem::*body)(QPainter *))
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    if (areaOf(this))
        (this->*body)(p);
    // The base paint comes after the body, so the markers land on top of the fill. It is skipped
    // just for a point series whose markers are hidden.
    auto *series = dynamic_cast<ChartPointSeries *>(this->series());
    if (!series || series->isMarkerVisible())
        GraphicsItem::paint(p);
    cp->unsetAntialiasing(p);
}

bool ChartAreaSeriesItem::canKeepPlainPoints() const
{
    return ChartSeriesRuns::pointsDrawNothing(this);
}

// paintStacked() looks up a point item for each index of a run, so the items must exist even where
// they would draw nothing.
bool ChartStackedAreaSeriesItem::canKeepPlainPoints() const
{
    return false;
}

void ChartAreaSeriesItem::paint(QPainter *p)
{
    paintWith(p, &ChartAreaSeriesItem::paintArea);
}

// Projects the base level at the X of the run's first and last points. Both results are written
// even when false is returned, so callers must check before using them.
bool ChartAreaSeriesItem::runEnds(int firstIndex, int lastIndex, double base, QPointF *from, QPointF *to) const
{
    *from = screenPoint(pointAt(firstIndex)->valueX(), base);
    *to = screenPoint(pointAt(lastIndex)->valueX(), base);
    return std::isfinite(from->x()) && std::isfinite(from->y()) && std::isfinite(to->x()) && std::isfinite(to->y());
}

void ChartAreaSeriesItem::paintArea(QPainter *p)
{
    ChartAreaSeries2D *s = areaOf(this);
    const double base = baseValue();
    // Each unbroken run is an area of its own: no edge crosses a gap.
    for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
        // A single point encloses no area.
        if (run.points.size() < 2)
            continue;
        QPointF from;
        QPointF to;
        if (!runEnds(run.indexes.first(), run.indexes.last(), base, &from, &to))
            continue;
        QList<QPointF> outline = ChartSeriesRuns::summarise(run.points, alongY(this));
        // The base corners go on both ends of the outline: three outline points make five
        // vertices, and the polygon closes along the base.
        QList<QPointF> polygon;
        polygon.reserve(outline.size() + 2);
        polygon.append(from);
        polygon.append(outline);
        polygon.append(to);
        s->fillHelper()->drawGradientPolygon(p, polygon, startColor(), finalColor());
        // The line follows the outline, not the polygon, so the sides and the base stay without a
        // border.
        if (s->border()->isVisible())
            ChartPainter::painter()->drawFillPolyline(p, outline, borderColor(), s->border()->thickness());
    }
}

void ChartSplineAreaSeriesItem::paint(QPainter *p)
{
    // The body belongs to the derived class, so its pointer is cast to the base's member type.
    // This is valid because paintWith() calls it on this same object; the stacked overrides rely
    // on the same rule.
    paintWith(p, static_cast<void (ChartAreaSeriesItem::*)(QPainter *)>(&ChartSplineAreaSeriesItem::paintSplineArea));
}

// Works like paintArea(), except that the run's points are not passed through summarise(): fill
// and border both get the full set, so their curves are built from the same points.
void ChartSplineAreaSeriesItem::paintSplineArea(QPainter *p)
{
    ChartAreaSeries2D *s = areaOf(this);
    const double base = baseValue();
    for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
        if (run.points.size() < 2)
            continue;
        QPointF from;
        QPointF to;
        if (!runEnds(run.indexes.first(), run.indexes.last(), base, &from, &to))
            continue;
        QList<QPointF> polygon;
        polygon.reserve(run.points.size() + 2);
        polygon.append(from);
        polygon.append(run.points);
        polygon.append(to);
        s->fillHelper()->drawFillSplinePolygon(p, polygon, startColor(), finalColor(), 0);
        if (s->border()->isVisible())
            ChartPainter::painter()->drawFillSpline(p, run.points, borderColor(), s->border()->thickness());
    }
}

// Plain and spline stacked items land in one pile, since the cast accepts both, and are handed
// over in the order of seriesItems().
void ChartStackedAreaSeriesItem::updateRange()
{
    auto *view = dynamic_cast<Chart2DViewItem *>(m_viewItem);
    if (!view)
        return;
    QList<ChartStackedAreaSeriesItem *> pile;
    for (ChartSeriesItem *item : view->seriesItems()) {
        if (auto *stacked = dynamic_cast<ChartStackedAreaSeriesItem *>(item))
            pile.append(stacked);
    }
    // The first of the pile computes it for all.
    if (pile.isEmpty() || pile.first() != this)
        return;
    auto *first = qobject_cast<ChartStackedAreaSeries2D *>(series());
    ChartSeriesRuns::pile(QList<ChartSeriesItem *>(pile.cbegin(), pile.cend()), first ? first->stackHeight() : 0);
}

// paintStacked() casts the children to this type unchecked, so an override must return it or a
// type derived from it.
ChartSeriesPointItem *ChartStackedAreaSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartStackedAreaSeriesPointItem(point, parent);
}

void ChartStackedAreaSeriesItem::paint(QPainter *p)
{
    paintWith(p, static_cast<void (ChartAreaSeriesItem::*)(QPainter *)>(&ChartStackedAreaSeriesItem::paintPlain));
}

void ChartStackedAreaSeriesItem::paintPlain(QPainter *p)
{
    paintStacked(p, false);
}

void ChartStackedSplineAreaSeriesItem::paint(QPainter *p)
{
    paintWith(p, static_cast<void (ChartAreaSeriesItem::*)(QPainter *)>(&ChartStackedSplineAreaSeriesItem::paintSpline));
}

void ChartStackedSplineAreaSeriesItem::paintSpline(QPainter *p)
{
    paintStacked(p, true);
}

void ChartAreaSeriesItem::paintStacked(QPainter *p, bool spline)
{
    ChartAreaSeries2D *s = areaOf(this);
    for (const ChartSeriesRuns::Run &run : ChartSeriesRuns::collect(this)) {
        if (run.points.size() < 2)
            continue;
        // The run's points go forwards and the pile bottoms are added backwards, so the band does
        // not cross itself: points p0 p1 p2 and bottoms b0 b1 b2 give p0 p1 p2 b2 b1 b0.
        QList<QPointF> polygon = run.points;
        bool placed = true;
        for (qsizetype i = run.indexes.size() - 1; i >= 0 && placed; --i) {
            // Run indexes serve directly as child positions, so the point items must stay in point
            // order with none left out.
            auto *point = static_cast<ChartStackedAreaSeriesPointItem *>(m_pointsItem->children().at(run.indexes.at(i)));
            const QPointF at = screenPoint(point->point()->valueX(), point->bottom());
            // One bottom without a finite place ends the loop and drops this run; the other runs
            // are still drawn.
            placed = std::isfinite(at.x()) && std::isfinite(at.y());
            polygon.append(at);
        }
        if (!placed)
            continue;
        if (s->border()->isVisible()) {
            if (spline)
                ChartPainter::painter()->drawFillSpline(p, run.points, borderColor(), s->border()->thickness());
            else
                ChartPainter::painter()->drawFillPolyline(p, run.points, borderColor(), s->border()->thickness());
        }
        if (spline)
            s->fillHelper()->drawFillSplinePolygon(p, polygon, startColor(), finalColor(), 1);
        else
            s->fillHelper()->drawGradientPolygon(p, polygon, startColor(), finalColor());
    }
}

void ChartAreaSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartAreaSeries2D *s = areaOf(this);
    if (!s)
        return;
    // QRect::right() is left + width - 1. For left 0 and width 20 it is 19, so c = (1 + 18) / 2 =
    // 9 and the two upper corners stand at x 4 and 13.
    const int c = ((rect.left() + 1) + (rect.right() - 1)) / 2;
    const QPointF a(rect.left() + 1, rect.bottom());
    const QPointF b(c - 5, rect.top() + 8);
    const QPointF cc(c + 4, rect.top() + 3);
    const QPointF d(rect.right() - 1, rect.bottom());
    s->fillHelper()->drawGradientPolygon(p, {a, b, cc, d}, startColor(), finalColor());
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const QColor edge = borderColor();
    cp->drawFillLine(p, a, b, edge, 1);
    cp->drawFillLine(p, b, cc, edge, 1);
    cp->drawFillLine(p, cc, d, edge, 1);
    cp->unsetAntialiasing(p);
    const QColor begin = beginColor();
    // The markers come last to cover the joints of the edge lines.
    s->marker()->paint(p, b, 6, begin, endColor(), begin.darker(200));
    s->marker()->paint(p, cc, 6, begin, endColor(), begin.darker(200));
}
