// SPDX-License-Identifier: MIT
#include "chartpolarseries.h"
#include "chartpolarseries_p.h"
#include "chart.h"
#include "chartborder.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartpolarview.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- series

ChartView *ChartPolarSeriesPrivate::createView(QObject *parent)
{
    return new ChartPolarView2D(parent);
}

// Views of a class derived from ChartPolarView2D pass too, and a null candidate gives false.
bool ChartPolarSeriesPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPolarView2D *>(candidate) != nullptr;
}

void ChartPolarPointSeries2DPrivate::init()
{
    Q_Q(ChartSeries);
    marker = new ChartMarker(q);
    setLabel(new ChartPolarPointSeriesLabel);
}

ChartSeriesItem *ChartPolarPointSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartPolarPointSeriesItem(data, viewItem);
}

ChartPolarPointSeries2DPrivate *ChartPolarPointSeries2DPrivate::get(const ChartPolarPointSeries2D *series)
{
    // A null series gives null. polarAreaOf() counts on this, as it passes the result of its cast
    // on without a test.
    return series ? static_cast<ChartPolarPointSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

void ChartPolarLineSeries2DPrivate::init()
{
    Q_Q(ChartSeries);
    lineHelper = new ChartLineDrawHelper(q);
    lineHelper->setThickness(2);
}

ChartSeriesItem *ChartPolarLineSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartPolarLineSeriesItem(data, viewItem);
}

ChartSeriesItem *ChartPolarSplineSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartPolarSplineSeriesItem(data, viewItem);
}

void ChartPolarAreaSeries2DPrivate::init()
{
    Q_Q(ChartSeries);
    border = new ChartBorder(q);
    fillHelper = new ChartFillDrawHelper(q);
    fillHelper->setFillStyle(Qt::LinearGradientPattern);
}

ChartSeriesItem *ChartPolarAreaSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    // Despite its name, this item fills a closed area. It shares only the run collecting and the
    // marker painting with the line series item.
    return new ChartPolarViewLineSeriesItem(data, viewItem);
}

ChartPolarAreaSeries2DPrivate *ChartPolarAreaSeries2DPrivate::get(const ChartPolarAreaSeries2D *series)
{
    return series ? static_cast<ChartPolarAreaSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartSeriesItem *ChartPolarSplineAreaSeries2DPrivate::createItem(ChartDataTablePrivate *data,
                                                                 ChartViewItem *viewItem)
{
    return new ChartPolarSplineAreaSeriesItem(data, viewItem);
}

ChartSeriesLabelItem *ChartPolarPointSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem,
                                                                   GraphicsItem *parent)
{
    // The label is passed on as the base type, so the item has to cast it back in baseAngle() to
    // reach the angle.
    Q_Q(ChartSeriesLabel);
    return new ChartPolarPointSeriesLabelItem(q, pointItem, parent);
}

ChartPolarPointSeries2D::ChartPolarPointSeries2D()
    : ChartPolarPointSeries2D(*new ChartPolarPointSeries2DPrivate, nullptr)
{
}

ChartPolarPointSeries2D::ChartPolarPointSeries2D(ChartPolarPointSeries2DPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    // Runs after the base constructor has taken the private object, because init() uses the series
    // itself as the parent of the marker.
    d.init();
}

ChartPolarPointSeries2D::~ChartPolarPointSeries2D() = default;

// Null when the series holds a label of another kind. The base method is called by its qualified
// name because this one hides it; a plain label() would call itself without end.
ChartPolarPointSeriesLabel *ChartPolarPointSeries2D::label() const
{
    return qobject_cast<ChartPolarPointSeriesLabel *>(ChartSeries::label());
}

namespace {
// The marker shared by the whole polar family: line and area series derive from the point series,
// so the cast accepts them as well. A null series or one of another family gives null, which the
// item code has to test for.
ChartMarker *polarMarkerOf(const ChartSeries *series)
{
    auto *polar = qobject_cast<const ChartPolarPointSeries2D *>(series);
    return polar ? ChartPolarPointSeries2DPrivate::get(polar)->marker : nullptr;
}
} // namespace

// These accessors use the marker without a null test: the series is itself a polar point series,
// so the cast in polarMarkerOf() succeeds, and init() has made the marker during construction.
int ChartPolarPointSeries2D::markerSize() const { return polarMarkerOf(this)->size(); }
void ChartPolarPointSeries2D::setMarkerSize(int size) { polarMarkerOf(this)->setSize(size); }
ChartMarker::Type ChartPolarPointSeries2D::markerType() const { return polarMarkerOf(this)->type(); }
void ChartPolarPointSeries2D::setMarkerType(ChartMarker::Type type) { polarMarkerOf(this)->setType(type); }
bool ChartPolarPointSeries2D::markerBorderVisible() const { return polarMarkerOf(this)->borderVisible(); }
void ChartPolarPointSeries2D::setMarkerBorderVisible(bool visible) { polarMarkerOf(this)->setBorderVisible(visible); }
bool ChartPolarPointSeries2D::isMarkerVisible() const { return polarMarkerOf(this)->isVisible(); }
void ChartPolarPointSeries2D::setMarkerVisible(bool visible) { polarMarkerOf(this)->setVisible(visible); }

// The private object decides which series item is made, through its createItem(). Each public
// constructor therefore passes the private class of its own kind, and the protected constructor
// does the set-up shared with the spline variant.
ChartPolarLineSeries2D::ChartPolarLineSeries2D()
    : ChartPolarLineSeries2D(*new ChartPolarLineSeries2DPrivate, nullptr)
{
}

ChartPolarLineSeries2D::ChartPolarLineSeries2D(ChartPolarLineSeries2DPrivate &d, QObject *parent)
    : ChartPolarPointSeries2D(d, parent)
{
    d.init();
}

ChartPolarLineSeries2D::~ChartPolarLineSeries2D() = default;

ChartPolarSplineSeries2D::ChartPolarSplineSeries2D()
    : ChartPolarLineSeries2D(*new ChartPolarSplineSeries2DPrivate, nullptr)
{
}

ChartPolarSplineSeries2D::~ChartPolarSplineSeries2D() = default;

ChartPolarAreaSeries2D::ChartPolarAreaSeries2D()
    : ChartPolarAreaSeries2D(*new ChartPolarAreaSeries2DPrivate, nullptr)
{
}

ChartPolarAreaSeries2D::ChartPolarAreaSeries2D(ChartPolarAreaSeries2DPrivate &d, QObject *parent)
    : ChartPolarPointSeries2D(d, parent)
{
    d.init();
}

ChartPolarAreaSeries2D::~ChartPolarAreaSeries2D() = default;

int ChartPolarAreaSeries2D::transparency() const { return ChartPolarAreaSeries2DPrivate::get(this)->transparency; }

// The number is used as the alpha of the fill colours, so 0 is fully see-through and 255 is solid.
// It is stored as given; outside 0 to 255 polarWithAlpha() returns an invalid colour, and the area
// is then drawn without a fill.
void ChartPolarAreaSeries2D::setTransparency(int transparency)
{
    ChartPolarAreaSeries2DPrivate::get(this)->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

ChartPolarSplineAreaSeries2D::ChartPolarSplineAreaSeries2D()
    : ChartPolarAreaSeries2D(*new ChartPolarSplineAreaSeries2DPrivate, nullptr)
{
}

ChartPolarSplineAreaSeries2D::~ChartPolarSplineAreaSeries2D() = default;

ChartPolarPointSeriesLabel::ChartPolarPointSeriesLabel(QObject *parent)
    : ChartPointSeriesLabel(*new ChartPolarPointSeriesLabelPrivate, parent)
{
}

ChartPolarPointSeriesLabel::~ChartPolarPointSeriesLabel() = default;

// ---------------------------------------------------------------- items

namespace {
void polarPaintMarker(ChartMarker *marker, QPainter *p, const QPointF &at, int size, const QColor &start,
                 const QColor &final)
{
    // The last colour is the start colour at half its brightness: darker(200) divides the HSV
    // value by two.
    if (marker)
        marker->paint(p, at, size, start, final, start.darker(200));
}

ChartLineDrawHelper *polarLineHelperOf(const ChartSeriesItem *item)
{
    auto *series = item ? qobject_cast<ChartPolarLineSeries2D *>(item->series()) : nullptr;
    // The static cast holds because the constructor of ChartPolarLineSeries2D only accepts a
    // private object of the line kind or one derived from it.
    return series ? static_cast<ChartPolarLineSeries2DPrivate *>(ChartSeriesPrivate::get(series))->lineHelper
                  : nullptr;
}

ChartPolarAreaSeries2DPrivate *polarAreaOf(const ChartSeriesItem *item)
{
    auto *series = item ? qobject_cast<ChartPolarAreaSeries2D *>(item->series()) : nullptr;
    return ChartPolarAreaSeries2DPrivate::get(series);
}

// Coordinates the rasteriser can take.
bool polarPlaceable(const QPointF &at)
{
    // NaN and infinity fail here, and so does a place 1e9 or more from zero on either axis. Line
    // runs, point markers and hit tests share this check, so a point left out of the line has no
    // marker and cannot be hit either.
    return std::isfinite(at.x()) && std::isfinite(at.y()) && std::fabs(at.x()) < 1e9 && std::fabs(at.y()) < 1e9;
}

// The glyph's centre: halves of the inner edges, in integers.
QPointF polarGlyphCentre(const QRect &r)
{
    // For a rectangle 20 wide at 0, right() is 19, so x is (0 + 1 + 19 - 2) / 2 = 9. At a width of
    // 21 the sum is 19 and the integer division still gives 9, which keeps the glyph on whole
    // pixels.
    return QPointF((r.left() + 1 + r.right() - 2) / 2, (r.top() + 1 + r.bottom() - 2) / 2);
}
} // namespace

ChartPolarViewSeriesItem::ChartPolarViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartSeriesItem(data, viewItem)
{
}

ChartPolarViewSeriesItem::~ChartPolarViewSeriesItem() = default;

void ChartPolarViewSeriesItem::afterUpdateRange()
{
}

void ChartPolarViewSeriesItem::beforeUpdateRange()
{
}

ChartPolarViewItem *ChartPolarViewSeriesItem::polarViewItem() const
{
    return qobject_cast<ChartPolarViewItem *>(m_viewItem);
}

QPointF ChartPolarViewSeriesItem::screenPoint(double x, double value) const
{
    ChartPolarViewItem *view = polarViewItem();
    // Without a polar view the place is NaN, which polarPlaceable() turns down, so callers need no
    // separate test for the view.
    return view ? view->screenPoint(this, x, value) : QPointF(qQNaN(), qQNaN());
}

ChartSeriesPointItem *ChartPolarViewSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPolarPointSeriesPointItem(point, parent);
}

// True only when no point has a look of its own to show: the marker is hidden, colours do not
// alternate and no label is visible. A series outside the polar family has no polar marker and
// gives false.
bool ChartPolarViewSeriesItem::canKeepPlainPoints() const
{
    const ChartSeries *s = series();
    const ChartMarker *marker = polarMarkerOf(s);
    return s && marker && !marker->isVisible() && !s->isAlternateColor()
        && !(s->label() && s->label()->isVisible());
}

// Splits the points into stretches that can be joined without a break. A point with no data, a NaN
// value or an unusable place ends the current stretch and belongs to none. With five points of
// which the third is NaN, the result is two runs: the first two points and the last two. No run is
// ever empty, but one may hold a single point.
QList<QList<QPointF>> ChartPolarViewSeriesItem::runs() const
{
    QList<QList<QPointF>> out;
    QList<QPointF> run;
    const int count = pointCount();
    for (int i = 0; i < count; ++i) {
        const ChartDataPoint *data = pointAt(i);
        const QPointF at = data ? screenPoint(data->valueX(), pointValueAt(i)) : QPointF(qQNaN(), qQNaN());
        // The value is tested apart from the place, so a missing value breaks the run whatever
        // place the view works out for it.
        if (!std::isnan(pointValueAt(i)) && polarPlaceable(at)) {
            run.append(at);
            continue;
        }
        // With several gaps in a row, or a gap at the start, there is nothing collected and no
        // empty run is added. The exchange hands the run over and leaves an empty one to go on
        // with.
        if (!run.isEmpty())
            out.append(std::exchange(run, {}));
    }
    // The last run has no gap after it to close it.
    if (!run.isEmpty())
        out.append(run);
    return out;
}

void ChartPolarViewSeriesItem::paintMarkers(QPainter *p)
{
    const ChartMarker *marker = polarMarkerOf(series());
    // The base version is named outright: the paint() overrides of the series items end up here,
    // so a virtual call would come back without end. With a hidden marker the point items are not
    // visited.
    if (marker && marker->isVisible())
        GraphicsItem::paint(p);
}

void ChartPolarPointSeriesItem::paint(QPainter *p)
{
    paintMarkers(p);
}

void ChartPolarPointSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    const QColor begin = beginColor();
    // The smaller side decides, so the marker fits both ways. A rectangle of 20 by 14 gives min(13
    // - 2, 19 - 2) = 11.
    const int size = std::min(rect.bottom() - rect.top() - 2, rect.right() - rect.left() - 2);
    polarPaintMarker(polarMarkerOf(series()), p, polarGlyphCentre(rect), size, begin, endColor());
}

void ChartPolarLineSeriesItem::paint(QPainter *p)
{
    paintRuns(p, false);
}

// Draws the lines first and the markers after them, so that the markers lie on top. If the series
// is not a polar line series there is no helper and only the markers are painted.
void ChartPolarLineSeriesItem::paintRuns(QPainter *p, bool spline)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    if (ChartLineDrawHelper *helper = polarLineHelperOf(this)) {
        const QColor colour = beginColor();
        // A run of one point joins nothing; its marker still shows.
        for (const QList<QPointF> &run : runs()) {
            if (run.size() < 2)
                continue;
            if (spline) {
                helper->drawSpline(p, run, colour);
                continue;
            }
            // Stroked in short pieces that share their ends: one outline of
            // a long zigzag crosses itself everywhere, and filling it costs
            // far more than filling the pieces.
            constexpr qsizetype piece = 32;
            // Steps by 32 but takes 33 points, so each piece starts on the last point of the one
            // before. A run of 70 points gives 0 to 32, 32 to 64 and 64 to 69. A run of exactly 33
            // is one piece: the condition stops at 32, so no piece of a single point is left over.
            for (qsizetype from = 0; from + 1 < run.size(); from += piece)
                helper->draw(p, run.mid(from, std::min(piece + 1, run.size() - from)), colour);
        }
    }
    cp->unsetAntialiasing(p);
    paintMarkers(p);
}

void ChartPolarLineSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    const QPointF c = polarGlyphCentre(rect);
    const QColor begin = beginColor();
    ChartPainter::painter()->drawFillLine(p, QPointF(rect.left() + 1, c.y()), QPointF(rect.right() - 2, c.y()),
                                          begin, 1);
    // The marker has a fixed size of 10 here, whatever the rectangle, and is painted over the
    // line.
    polarPaintMarker(polarMarkerOf(series()), p, c, 10, begin, endColor());
}

void ChartPolarSplineSeriesItem::paint(QPainter *p)
{
    paintRuns(p, true);
}

namespace {
// An alpha out of range or an invalid colour gives an invalid colour, which the callers take as
// the sign to leave the fill out.
QColor polarWithAlpha(QColor c, int alpha)
{
    if (!c.isValid() || alpha < 0 || alpha > 255)
        return QColor();
    c.setAlpha(alpha);
    return c;
}
} // namespace

QColor ChartPolarViewLineSeriesItem::startColor() const
{
    const ChartPolarAreaSeries2DPrivate *d = polarAreaOf(this);
    // Without an area series behind the item the colour stays solid.
    return polarWithAlpha(beginColor(), d ? d->transparency : 255);
}

QColor ChartPolarViewLineSeriesItem::finalColor() const
{
    const ChartPolarAreaSeries2DPrivate *d = polarAreaOf(this);
    return polarWithAlpha(endColor(), d ? d->transparency : 255);
}

// The border's own colour wins when it is set; otherwise it is the begin colour at half
// brightness. The transparency of the series is not applied, so the border can stay solid around a
// faint fill.
QColor ChartPolarViewLineSeriesItem::borderColor() const
{
    const ChartPolarAreaSeries2DPrivate *d = polarAreaOf(this);
    if (d && d->border && d->border->color().isValid())
        return d->border->color();
    return beginColor().darker(200);
}

// The closed polygon of the area, built from the same runs as the lines but joined into one.
// Points A and B, a gap, then C give A, B, C, A. Two points still give A, B, A; with fewer the
// list is empty, and paintArea() then draws neither fill nor border.
QList<QPointF> ChartPolarViewLineSeriesItem::outline() const
{
    // A point without a place would drag the outline to the origin of the
    // widget: it is left out, and the area closes over its neighbours.
    QList<QPointF> points;
    for (const QList<QPointF> &run : runs())
        points += run;
    if (points.size() >= 2)
        points.append(points.first());
    else
        points.clear();
    return points;
}

// Order matters here: the border goes over the fill, and the markers go over both. The spline flag
// has to select the curved form for fill and border alike, or the two would not follow the same
// edge.
void ChartPolarViewLineSeriesItem::paintArea(QPainter *p, bool spline)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const ChartPolarAreaSeries2DPrivate *d = polarAreaOf(this);
    const QList<QPointF> points = outline();
    if (d && !points.isEmpty()) {
        const QColor start = startColor();
        const QColor final = finalColor();
        // An unusable transparency drops only the fill; the border below is still drawn.
        if (start.isValid() && final.isValid()) {
            if (spline)
                d->fillHelper->drawFillSplinePolygon(p, points, start, final, 2);
            else
                d->fillHelper->drawGradientPolygon(p, points, start, final);
        }
        if (d->border->isVisible()) {
            if (spline)
                cp->drawFillSpline(p, points, borderColor(), d->border->thickness());
            else
                cp->drawFillPolyline(p, points, borderColor(), d->border->thickness());
        }
    }
    cp->unsetAntialiasing(p);
    paintMarkers(p);
}

void ChartPolarViewLineSeriesItem::paint(QPainter *p)
{
    paintArea(p, false);
}

void ChartPolarViewLineSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    const ChartPolarAreaSeries2DPrivate *d = polarAreaOf(this);
    // A rectangle of 20 by 20 at the origin gives corners at (1, 3), (18, 3), (18, 18) and (1,
    // 18).
    const QList<QPointF> corners = {QPointF(rect.left() + 1, rect.top() + 3), QPointF(rect.right() - 1, rect.top() + 3),
                                    QPointF(rect.right() - 1, rect.bottom() - 1),
                                    QPointF(rect.left() + 1, rect.bottom() - 1)};
    // The polygon needs its first corner again at the end. The open list is kept for the markers,
    // which would otherwise paint that corner twice.
    QList<QPointF> closed = corners;
    closed.append(corners.first());
    if (d) {
        const QColor start = startColor();
        const QColor final = finalColor();
        if (start.isValid() && final.isValid())
            d->fillHelper->drawGradientPolygon(p, closed, start, final);
        ChartPainter::painter()->drawFillPolyline(p, closed, borderColor(), d->border->thickness());
    }
    ChartMarker *marker = polarMarkerOf(series());
    for (const QPointF &corner : corners)
        polarPaintMarker(marker, p, corner, 5, beginColor(), endColor());
}

void ChartPolarSplineAreaSeriesItem::paint(QPainter *p)
{
    paintArea(p, true);
}

ChartPolarPointSeriesPointItem::ChartPolarPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPolarPointSeriesPointItem::~ChartPolarPointSeriesPointItem() = default;

QPointF ChartPolarPointSeriesPointItem::screenPoint() const
{
    // The place comes from the series item, so a marker sits exactly on the line or outline drawn
    // through the same point. With another kind of series item, or without a point, it is NaN.
    auto *item = dynamic_cast<ChartPolarViewSeriesItem *>(seriesItem());
    if (!item || !m_point)
        return QPointF(qQNaN(), qQNaN());
    return item->screenPoint(m_point->valueX(), m_internalValue);
}

void ChartPolarPointSeriesPointItem::paint(QPainter *p)
{
    ChartSeriesItem *item = seriesItem();
    if (std::isnan(m_internalValue) || !item)
        return;
    const QPointF at = screenPoint();
    ChartMarker *marker = polarMarkerOf(item->series());
    if (!marker || !polarPlaceable(at))
        return;
    polarPaintMarker(marker, p, at, marker->size(), startColor(), finalColor());
}

// The same glyph as in the series item, but in the colours of this point.
void ChartPolarPointSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartSeriesItem *item = seriesItem();
    const int size = std::min(rect.bottom() - rect.top() - 2, rect.right() - rect.left() - 2);
    polarPaintMarker(item ? polarMarkerOf(item->series()) : nullptr, p, polarGlyphCentre(rect), size, startColor(), finalColor());
}

// Tests a square around the place of the point, whatever the shape of the marker. The hit info is
// written only when the answer is true, so a miss leaves what the caller had in it.
bool ChartPolarPointSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || std::isnan(m_internalValue))
        return false;
    ChartSeriesItem *item = seriesItem();
    ChartMarker *marker = item ? polarMarkerOf(item->series()) : nullptr;
    const QPointF at = screenPoint();
    if (!marker || !polarPlaceable(at))
        return false;
    // The half is truncated: a marker of size 9 gives 4, so at (50, 50) the box runs from 46 to
    // 54, edges included. Sizes 0 and 1 give an empty box, which contains nothing.
    const int half = marker->size() / 2;
    if (!QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half).contains(QPointF(point)))
        return false;
    ChartSeries *series = item->series();
    // The series is reported by its index in the chart, so without a chart there is no hit to
    // report.
    Chart *chart = series && series->view() ? series->view()->chart() : nullptr;
    if (!chart || !m_point)
        return false;
    hitInfo->m_index = quint32(chart->series().indexOf(series));
    hitInfo->m_pointIndex = quint32(m_point->index());
    hitInfo->m_hitInfo = ChartHitInfo::HitDataPoint;
    return true;
}

// ---------------------------------------------------------------- label item

QPointF ChartPolarPointSeriesLabelItem::basePosition() const
{
    // Only polar point items know their place in a polar view; any other kind gives NaN.
    auto *point = dynamic_cast<ChartPolarPointSeriesPointItem *>(m_pointItem);
    return point ? point->screenPoint() : QPointF(qQNaN(), qQNaN());
}

double ChartPolarPointSeriesLabelItem::baseAngle() const
{
    // The cast is to the base point series label, which holds the angle, so a plain point series
    // label works here as well as a polar one. Any other label gives 0.
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label.data());
    return label ? label->angle() : 0;
}

QSizeF ChartPolarPointSeriesLabelItem::baseSize() const
{
    return Chart2DViewSeriesLabelItem::locationSize();
}

QRect ChartPolarPointSeriesLabelItem::formRect() const
{
    ChartSeriesItem *series = m_pointItem ? m_pointItem->seriesItem() : nullptr;
    auto *view = series ? qobject_cast<ChartPolarViewItem *>(series->viewItem()) : nullptr;
    // The fallback is not an empty rectangle: both corners of a QRect are inclusive, so it is one
    // pixel in size at the origin.
    return view ? view->boundingRect() : QRect(QPoint(0, 0), QPoint(0, 0));
}

// Tells the polar view how much room the label takes. Outside a polar view there is nobody to
// tell, and the box is dropped.
void ChartPolarPointSeriesLabelItem::reportBounds(const QRectF &box)
{
    ChartSeriesItem *series = m_pointItem ? m_pointItem->seriesItem() : nullptr;
    if (auto *view = series ? qobject_cast<ChartPolarViewItem *>(series->viewItem()) : nullptr)
        view->checkLabelBounds(box);
}

void ChartPolarPointSeriesLabelItem::calculateLayout()
{
    // The base layout has to come first: the marker size set below then replaces any that it
    // leaves behind. If the series has no polar marker, the result of the base stands.
    Chart2DViewSeriesLabelItem::calculateLayout();
    ChartSeriesItem *series = m_pointItem ? m_pointItem->seriesItem() : nullptr;
    if (ChartMarker *marker = series ? polarMarkerOf(series->series()) : nullptr)
        smartLabel()->markerSize = QSize(marker->size(), marker->size());
}

void ChartPolarPointSeriesLabelItem::paint(QPainter *p)
{
    if (!m_label || !m_pointItem)
        return;
    // The text is fetched here only to decide whether to paint at all, so that no empty label box
    // is drawn for a point without text.
    const QString text = m_label->pointLabel(m_pointItem->point(), -1);
    // A label of one space is the host's way of saying none.
    if (text.isEmpty() || text == QObject::tr(" "))
        return;
    Chart2DViewSeriesLabelItem::paint(p);
}
