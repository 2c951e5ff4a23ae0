// SPDX-License-Identifier: MIT
#include "chartpointseries.h"
#include "chartpointseries_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisitem.h"
#include "chartpainter.h"
#include "chartview2d.h"
#include "chartmodelcontroller.h"

#include <QtCore/qhash.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

// ---------------------------------------------------------------- series

ChartPointSeriesPrivate::ChartPointSeriesPrivate() = default;

ChartPointSeriesPrivate::~ChartPointSeriesPrivate() = default;

// Q_Q needs the public object, so this runs from the body of the ChartPointSeries constructor,
// once the base is built. The label set here is the kind that label() casts to.
void ChartPointSeriesPrivate::init()
{
    Q_Q(ChartPointSeries);
    marker = std::make_unique<ChartMarker>(q);
    setLabel(new ChartPointSeriesLabel);
}

ChartSeriesItem *ChartPointSeriesPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartPointSeriesItem(data, viewItem);
}

ChartPointSeriesPrivate *ChartPointSeriesPrivate::get(const ChartPointSeries *series)
{
    return series ? static_cast<ChartPointSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartPointSeries::ChartPointSeries()
    : ChartPointSeries(*new ChartPointSeriesPrivate, nullptr)
{
}

ChartPointSeries::ChartPointSeries(ChartPointSeriesPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    // Every way of constructing the series ends here, so marker() never meets a series without its
    // marker, and the forwarding getters and setters below do without null checks.
    d.init();
}

ChartPointSeries::~ChartPointSeries() = default;

ChartPointSeriesLabel *ChartPointSeries::label() const
{
    // Null when the label set on the series is of another kind.
    return qobject_cast<ChartPointSeriesLabel *>(ChartSeries::label());
}

ChartMarker *ChartPointSeries::marker() const { return ChartPointSeriesPrivate::get(this)->marker.get(); }
int ChartPointSeries::markerSize() const { return marker()->size(); }
void ChartPointSeries::setMarkerSize(int size) { marker()->setSize(size); }
bool ChartPointSeries::markerBorderVisible() const { return marker()->borderVisible(); }
void ChartPointSeries::setMarkerBorderVisible(bool visible) { marker()->setBorderVisible(visible); }
ChartMarker::Type ChartPointSeries::markerType() const { return marker()->type(); }
void ChartPointSeries::setMarkerType(ChartMarker::Type type) { marker()->setType(type); }
bool ChartPointSeries::isMarkerVisible() const { return marker()->isVisible(); }
void ChartPointSeries::setMarkerVisible(bool visible) { marker()->setVisible(visible); }

// Makes the controller on the first call and keeps it. model() and setModel() come through here
// too, so even asking for the model creates the controller. The const_cast is needed because the
// controller takes a series it can write to.
ChartModelController *ChartPointSeries::modelController() const
{
    ChartPointSeriesPrivate *d = ChartPointSeriesPrivate::get(this);
    if (!d->modelController)
        d->modelController =
            new ChartModelController(*new Chart2DModelControllerPrivate, const_cast<ChartPointSeries *>(this));
    return d->modelController;
}

QAbstractItemModel *ChartPointSeries::model() const { return modelController()->model(); }
void ChartPointSeries::setModel(QAbstractItemModel *model) { modelController()->setModel(model); }

// ---------------------------------------------------------------- items

namespace {
// Null for a missing item or for a series that is not a point series, so callers check the result
// before they paint or measure.
ChartMarker *markerOf(const ChartSeriesItem *item)
{
    auto *series = item ? dynamic_cast<ChartPointSeries *>(item->series()) : nullptr;
    return series ? series->marker() : nullptr;
}

void paintGlyph(QPainter *p, ChartMarker *marker, const QRect &rect, const QColor &start, const QColor &final)
{
    if (!marker)
        return;
    // Integer arithmetic keeps the centre on a whole pixel. A 20 by 20 rectangle at the origin has
    // right() and bottom() of 19, which gives the centre (9, 9) and a glyph of size 17.
    const QPointF centre((rect.left() + rect.right() - 1) / 2, (rect.top() + rect.bottom() - 1) / 2);
    const int size = std::min(rect.height(), rect.width()) - 3;
    marker->paint(p, centre, size, start, final, start.darker(200));
}
} // namespace

ChartPointSeriesItem::ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartPointSeriesItem::~ChartPointSeriesItem() = default;

void ChartPointSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    paintGlyph(p, markerOf(this), rect, beginColor(), endColor());
}

// Items of exactly this class are what plainPoints() looks for; a series item that makes another
// class here loses the sprite painting, the grid and the in-place point edit.
ChartSeriesPointItem *ChartPointSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPointSeriesPointItem(point, parent);
}

// Dropping the grid is enough: the next hit test or small repaint finds it unbuilt and builds it
// from the new positions.
void ChartPointSeriesItem::calculateLayout()
{
    // The screen positions change with the layout.
    m_grid = HitGrid();
    Chart2DViewSeriesItem::calculateLayout();
}

namespace {
// Markers drawn once into a small picture and then copied to each point:
// a point sits on a whole device pixel (the axes round), so the copy holds
// the very pixels the marker would have painted there.
class MarkerSprites
{
public:
    // The extent is the reach of a sprite from its centre in device pixels: half the marker, 2
    // more for border and soft edge, then scaled. Size 8 at scale 1 gives 6, at scale 2 it gives
    // 12.
    MarkerSprites(ChartMarker *marker, QPainter::RenderHints hints, double scale)
        : m_marker(marker)
        , m_hints(hints)
        , m_scale(scale)
        , m_extent(int(std::ceil((marker->size() / 2.0 + 2) * scale)))
    {
    }
    int extent() const { return m_extent; }
    // One sprite is kept per pair of colours, and the last one is remembered so that a run of
    // equally coloured points skips the hash. The reference holds only until the next call, since
    // an insertion may move the stored images.
    const QImage &sprite(const QColor &start, const QColor &final)
    {
        const QPair<QRgb, QRgb> key(start.rgba(), final.rgba());
        if (m_last && m_lastKey == key)
            return *m_last;
        auto it = m_sprites.find(key);
        if (it == m_sprites.end()) {
            // The odd side leaves a true middle pixel: an extent of 6 makes a 13 by 13 picture
            // with the marker's centre at pixel (6, 6).
            QImage image(2 * m_extent + 1, 2 * m_extent + 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHints(m_hints);
            painter.translate(m_extent, m_extent);
            painter.scale(m_scale, m_scale);
            m_marker->paint(&painter, QPointF(0, 0), start, final, start.darker(200));
            // Painting has to end before the image is copied into the hash, as an image with an
            // active painter cannot be shared cheaply.
            painter.end();
            it = m_sprites.insert(key, image);
        }
        m_lastKey = key;
        // Taken again after each lookup, because an insertion can rehash and leave the former
        // pointer dangling.
        m_last = &it.value();
        return *m_last;
    }

private:
    ChartMarker *m_marker;
    QPainter::RenderHints m_hints;
    double m_scale;
    int m_extent;
    QHash<QPair<QRgb, QRgb>, QImage> m_sprites;
    QPair<QRgb, QRgb> m_lastKey;
    const QImage *m_last = nullptr;
};

// Allows for the rounding noise of the transform: 12.0000001 counts as whole, 12.5 does not, and
// neither do NaN and infinity.
bool whole(double v)
{
    return std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-6;
}
} // namespace

// Paints all points in one loop by copying sprites in device pixels. The sprites are drawn with a
// single scale, so the transform must scale both directions alike and must not mirror; otherwise
// the base class paints the points one at a time.
void ChartPointSeriesItem::paint(QPainter *p)
{
    ChartMarker *marker = markerOf(this);
    ChartSeries *s = series();
    const QTransform world = p->worldTransform();
    const ChartAxis *ax = m_axisItemX ? m_axisItemX->axis() : nullptr;
    const ChartAxis *ay = m_axisItemY ? m_axisItemY->axis() : nullptr;
    // The shortcut covers plain points of an unshadowed series under a
    // transform without turns; anything else paints point by point.
    if (!marker || !s || !ax || !ay || s->isShadow() || !plainPoints() || world.type() > QTransform::TxScale
        || world.m11() != world.m22() || world.m11() <= 0 || marker->size() <= 0) {
        Chart2DViewSeriesItem::paint(p);
        return;
    }
    const auto *view = dynamic_cast<const ChartView2D *>(this->view());
    const bool rotated = view && view->isRotated();
    // With alternating colours each point may have its own pair, so the series' pair cannot stand
    // for all of them.
    const bool alternate = s->isAlternateColor();
    const QColor seriesStart = beginColor();
    const QColor seriesFinal = endColor();
    MarkerSprites sprites(marker, p->renderHints(), world.m11());
    const int e = sprites.extent();
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    // A repaint of a small area (a point edit) paints the points the grid
    // finds there, in their order, rather than walking every point.
    std::vector<int> candidates;
    bool culled = false;
    const ChartView *shownIn = ChartSeriesItem::view();
    const Chart *chart = shownIn ? shownIn->chart() : nullptr;
    // Culling needs an identity transform because this rectangle is compared with grid coordinates
    // unmapped. It pays only below a sixteenth of the view: 50 by 50 exposed in 400 by 300 gives
    // 40000 against 120000 and is culled, 100 by 100 gives 160000 and is not.
    const QRect exposed = chart ? ChartPrivate::get(chart)->exposed : QRect();
    if (world.isIdentity() && exposed.isValid() && m_viewItem
        && qint64(exposed.width()) * exposed.height() * 16
               < qint64(m_viewItem->boundingRect().width()) * m_viewItem->boundingRect().height()) {
        if (!m_grid.built)
            buildHitGrid();
        // No cells means that the grid could not be laid out, and then every point is walked.
        if (!m_grid.cells.empty()) {
            culled = true;
            // A point outside the exposed area still paints into it when its sprite reaches that
            // far, so the search is widened by the extent and one pixel.
            const int reach = e + 1;
            // Clipping to the grid's area also keeps the cell indices below in range, as no offset
            // can be negative or pass the last column or row.
            const QRect wanted = exposed.adjusted(-reach, -reach, reach, reach) & m_grid.area;
            if (!wanted.isEmpty()) {
                const int c0 = (wanted.left() - m_grid.area.left()) / m_grid.cell;
                const int c1 = (wanted.right() - m_grid.area.left()) / m_grid.cell;
                const int r0 = (wanted.top() - m_grid.area.top()) / m_grid.cell;
                const int r1 = (wanted.bottom() - m_grid.area.top()) / m_grid.cell;
                for (int r = r0; r <= r1; ++r) {
                    for (int c = c0; c <= c1; ++c) {
                        const std::vector<int> &cell = m_grid.cells[size_t(r) * m_grid.columns + c];
                        candidates.insert(candidates.end(), cell.begin(), cell.end());
                    }
                }
            }
            // Outliers belong to points whose boxes leave the area at some side. They may still
            // show, so they are always candidates.
            candidates.insert(candidates.end(), m_grid.outliers.begin(), m_grid.outliers.end());
            // A marker on a cell border is listed in several cells and must be painted once, or
            // its soft edge would darken. Sorting also restores the painting order, so overlaps
            // look as in a full paint: 7, 3, 7 becomes 3, 7.
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
    }
    p->save();
    // Sprites are already scaled and are placed by device position, so the transform must not
    // apply a second time.
    p->resetTransform();
    const qsizetype count = culled ? qsizetype(candidates.size()) : points.size();
    for (qsizetype k = 0; k < count; ++k) {
        auto *item = static_cast<ChartPointSeriesPointItem *>(points.at(culled ? candidates[size_t(k)] : k));
        const ChartDataPoint *point = item->point();
        if (!point || std::isnan(item->internalValue()))
            continue;
        const double px = ax->valueToPoint(point->valueX());
        const double py = ay->valueToPoint(item->internalValue());
        // In a rotated view the X axis runs vertically, so the two coordinates change places
        // before they are mapped.
        const QPointF device = world.map(rotated ? QPointF(py, px) : QPointF(px, py));
        // Nowhere on the plot (a logarithmic axis and a value at or below zero).
        if (!std::isfinite(device.x()) || !std::isfinite(device.y()))
            continue;
        // A sprite would shift such a marker by part of a pixel. It is painted directly under the
        // real transform instead, within the same loop so that the stacking order holds, and the
        // transform is cleared again for the next sprite.
        if (!whole(device.x()) || !whole(device.y())) {
            p->setWorldTransform(world);
            item->paint(p);
            p->resetTransform();
            continue;
        }
        const bool own = point->color().isValid();
        const QImage &sprite = own || alternate ? sprites.sprite(item->startColor(), item->finalColor())
                                                : sprites.sprite(seriesStart, seriesFinal);
        // Moves from the marker's centre to the sprite's corner: a point at (100, 50) with an
        // extent of 6 is copied to (94, 44).
        p->drawImage(QPoint(int(std::round(device.x())) - e, int(std::round(device.y())) - e), sprite);
    }
    p->restore();
}

// Tells whether every point item is exactly a ChartPointSeriesPointItem. The type is compared with
// typeid, not a cast, because a derived item may paint or react differently. The static casts in
// paint, hitTest and pointChanged rest on this. The answer is kept in m_plain, where -1 means not
// yet looked at.
bool ChartPointSeriesItem::plainPoints() const
{
    if (!m_pointsItem)
        return false;
    // The points container is filled once per item tree.
    if (m_plain == -1) {
        m_plain = 1;
        for (GraphicsItem *child : m_pointsItem->children()) {
            if (typeid(*child) != typeid(ChartPointSeriesPointItem)) {
                m_plain = 0;
                break;
            }
        }
    }
    return m_plain == 1;
}

namespace {
// The children of item but its points container, when that only holds
// plain point items, which do nothing with the mouse.
template<typename Event>
void passOn(GraphicsItem *item, GraphicsItem *points, bool skipPoints, Event *event,
            void (GraphicsItem::*handler)(Event *))
{
    // The loop walks its own copy of the list, so a handler that adds or removes children does not
    // upset the iteration.
    const QList<GraphicsItem *> children = item->children();
    for (GraphicsItem *child : children) {
        // A handler may lead to this item tree being dropped; the remaining children are then left
        // alone.
        if (item->inDroppedTree())
            return;
        if (skipPoints && child == points)
            continue;
        (child->*handler)(event);
    }
}
} // namespace

// The three mouse handlers skip the points container when it is plain, which spares a walk over
// every point at each mouse move.
void ChartPointSeriesItem::mouseMoveEvent(QMouseEvent *event)
{
    passOn(this, m_pointsItem, plainPoints(), event, &GraphicsItem::mouseMoveEvent);
}

void ChartPointSeriesItem::mouseReleaseEvent(QMouseEvent *event)
{
    passOn(this, m_pointsItem, plainPoints(), event, &GraphicsItem::mouseReleaseEvent);
}

void ChartPointSeriesItem::wheelEvent(QWheelEvent *event)
{
    passOn(this, m_pointsItem, plainPoints(), event, &GraphicsItem::wheelEvent);
}

// Sorts the points' hit boxes into square cells, so that a hit test or a small repaint looks at a
// few points only. Each cell holds indices into the points container's child list.
void ChartPointSeriesItem::buildHitGrid()
{
    m_grid = HitGrid();
    // Set before the early returns, so a grid that cannot be built is not tried again until the
    // next layout. Callers recognise that case by the empty cells.
    m_grid.built = true;
    if (!m_viewItem || !plainPoints())
        return;
    const QRect area = m_viewItem->boundingRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty())
        return;
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    const int n = int(points.size());
    // About a few dozen points a cell, at least 8 pixels.
    const double perCell = std::max(1.0, double(area.width()) * area.height() / std::max(1, n) * 32);
    // An area of 640 by 480 with 10000 points gives about 983 square pixels a cell and so a side
    // of 31. With 100 points the side would be 313 and is held at 256.
    m_grid.cell = std::clamp(int(std::sqrt(perCell)), 8, 256);
    m_grid.area = area;
    // Rounded up so that a partial cell at the edge counts: 640 pixels in cells of 31 need 21
    // columns.
    m_grid.columns = (area.width() + m_grid.cell - 1) / m_grid.cell;
    m_grid.rows = (area.height() + m_grid.cell - 1) / m_grid.cell;
    m_grid.cells.assign(size_t(m_grid.columns) * m_grid.rows, {});
    for (int i = 0; i < n; ++i)
        placeInGrid(i, static_cast<ChartPointSeriesPointItem *>(points.at(i))->hitBox(), true);
}

// Adds or removes a point in every cell its box touches. Removal finds the cells from the box
// alone, so it must be given the same box the point was added with.
void ChartPointSeriesItem::placeInGrid(int index, const QRectF &box, bool add)
{
    // The lists stay ascending: a point added last in order is appended,
    // one moved later finds its place.
    const auto change = [index, add](std::vector<int> &list) {
        const auto at = std::lower_bound(list.begin(), list.end(), index);
        if (add && (at == list.end() || *at != index))
            list.insert(at, index);
        else if (!add && at != list.end() && *at == index)
            list.erase(at);
    };
    const QRect &area = m_grid.area;
    const double left = area.left();
    const double top = area.top();
    // Both tests are written as the negation of being inside, so that a NaN coordinate counts as
    // outside. A box across the edge passes this test and the next one, and is listed with the
    // outliers and in its cells.
    if (!(box.left() >= left && box.top() >= top && box.right() <= area.right() && box.bottom() <= area.bottom()))
        change(m_grid.outliers);
    if (!(box.right() >= left && box.bottom() >= top && box.left() <= area.right() && box.top() <= area.bottom()))
        return; // NaN boxes fail this as well
    // The clamp catches the part of a box that hangs over the edge. With cells of 32 and the area
    // starting at 10, a box from 70 to 80 covers columns 1 and 2.
    const int c0 = std::clamp(int(std::floor((box.left() - left) / m_grid.cell)), 0, m_grid.columns - 1);
    const int c1 = std::clamp(int(std::floor((box.right() - left) / m_grid.cell)), 0, m_grid.columns - 1);
    const int r0 = std::clamp(int(std::floor((box.top() - top) / m_grid.cell)), 0, m_grid.rows - 1);
    const int r1 = std::clamp(int(std::floor((box.bottom() - top) / m_grid.cell)), 0, m_grid.rows - 1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c)
            change(m_grid.cells[size_t(r) * m_grid.columns + c]);
    }
}

// Takes a changed value into the existing items without a new layout. On false nothing has been
// changed and neither output is written; on true, dirty covers the marker's old and new place.
bool ChartPointSeriesItem::pointChanged(ChartDataPoint *point, QRect *dirty, bool *rangeStale)
{
    ChartSeries *s = series();
    // Kinds built on this item draw more than markers (lines between the
    // points): they are built again.
    if (typeid(*this) != typeid(ChartPointSeriesItem) || !plainPoints() || !m_pointsItem || !s || s->isShadow())
        return false;
    // Labels move with their points and are arranged together.
    if (ChartSeriesLabel *label = s->label(); label && label->isVisible())
        return false;
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    const int index = point ? point->index() : -1;
    if (index < 0 || index >= points.size())
        return false;
    auto *item = static_cast<ChartPointSeriesPointItem *>(points.at(index));
    // The child list is matched to the points by index, so an item that holds another point means
    // the two are out of step.
    if (item->point() != point)
        return false;
    // The old area and the old box have to be read before takeValue(), since both are computed
    // from the item's current value.
    const QRect before = item->paintedArea();
    const QRectF oldBox = item->hitBox();
    item->takeValue();
    *dirty = before | item->paintedArea();
    // Moves the one index between cells, which keeps a built grid valid without building it anew.
    // An unbuilt grid will read the new value anyway.
    if (m_grid.built && !m_grid.cells.empty()) {
        placeInGrid(index, oldBox, false);
        placeInGrid(index, item->hitBox(), true);
    }
    // The new value may widen or narrow an automatic range, and that would move the other points
    // too, so the caller is told.
    const ChartAxis *ax = m_axisItemX ? m_axisItemX->axis() : nullptr;
    const ChartAxis *ay = m_axisItemY ? m_axisItemY->axis() : nullptr;
    *rangeStale = (ax && ax->range()->isAutoRange()) || (ay && ay->range()->isAutoRange());
    return true;
}

// Answers point hits from the grid and leaves all other requests, or a series without a usable
// grid, to the base class.
bool ChartPointSeriesItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || !m_pointsItem)
        return Chart2DViewSeriesItem::hitTest(point, hitInfo, flags);
    if (!m_grid.built)
        buildHitGrid();
    if (m_grid.cells.empty())
        return Chart2DViewSeriesItem::hitTest(point, hitInfo, flags);
    // One list is enough: a box is listed in every cell it touches, and a box that reaches beyond
    // the area is among the outliers.
    const bool inside = m_grid.area.contains(point);
    const std::vector<int> &candidates = inside ? m_grid.cells[size_t((point.y() - m_grid.area.top()) / m_grid.cell)
                                                               * m_grid.columns
                                                           + (point.x() - m_grid.area.left()) / m_grid.cell]
                                                : m_grid.outliers;
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    // The lists ascend, so where markers overlap the point with the lowest index is reported.
    for (int index : candidates) {
        auto *item = static_cast<ChartPointSeriesPointItem *>(points.at(index));
        if (item->hitBox().contains(QPointF(point)) && item->reportHit(hitInfo))
            return true;
    }
    return false;
}

ChartPointSeriesPointItem::ChartPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPointSeriesPointItem::~ChartPointSeriesPointItem() = default;

// Computed from the axes at each call, so it follows a changed value or layout at once. Without a
// series item or a point both coordinates are NaN, which the painting code tests for.
QPointF ChartPointSeriesPointItem::screenPoint() const
{
    auto *series = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    if (!series || !m_point)
        return QPointF(qQNaN(), qQNaN());
    return series->screenPoint(m_point->valueX(), m_internalValue);
}

void ChartPointSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    paintGlyph(p, markerOf(seriesItem()), rect, startColor(), finalColor());
}

void ChartPointSeriesPointItem::paint(QPainter *p)
{
    if (std::isnan(m_internalValue))
        return;
    ChartSeriesItem *item = seriesItem();
    ChartMarker *marker = markerOf(item);
    ChartSeries *series = item ? item->series() : nullptr;
    if (!marker || !series)
        return;
    const QPointF at = screenPoint();
    // A value the axes cannot place (at or below zero on a logarithmic
    // axis) is nowhere on the plot.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
        return;
    // The start colour also decides the shadow: below a lightness of 0.3 the dark shadow colour is
    // taken, so black gets the dark one and white the light one.
    const QColor start = startColor();
    const QColor final = finalColor();
    if (series->isShadow()) {
        const ChartShadowStyle &style = series->shadowStyle();
        const QColor shadow = start.lightnessF() < 0.3 ? style.darkShadowColor : style.lightShadowColor;
        ChartPainter *cp = ChartPainter::painter();
        // The marker is painted twice, first in shadow mode and then normally on top. The mode
        // stays on the painter until switched off, so it must be reset before the second pass.
        cp->setDrawShadowMode(true, shadow, series->shadowTransparency(), series->shadowAngle(), style.size);
        marker->paint(p, at, start, final, start.darker(200));
        cp->setDrawShadowMode(false, QPointF(2, 2));
    }
    marker->paint(p, at, start, final, start.darker(200));
}

// The pixels a repaint must cover, empty when the point has no place on the plot. Uniting an empty
// rectangle with another gives the other, so pointChanged() needs no special case for a point that
// appears or vanishes.
QRect ChartPointSeriesPointItem::paintedArea() const
{
    ChartMarker *marker = markerOf(seriesItem());
    const QPointF at = screenPoint();
    if (!marker || !std::isfinite(at.x()) || !std::isfinite(at.y()))
        return QRect();
    // The marker, its border and antialiased edge, and a pixel of rounding.
    const int e = int(std::ceil(marker->size() / 2.0 + 2)) + 1;
    // The clamp keeps far-off positions within int, with room left for adding the reach. A marker
    // of size 8 has a reach of 7 and covers 15 by 15 pixels.
    const QPoint c(int(std::clamp(std::round(at.x()), -1e9, 1e9)), int(std::clamp(std::round(at.y()), -1e9, 1e9)));
    return QRect(c - QPoint(e, e), c + QPoint(e, e));
}

// Reads the value afresh from the data point. Position, painted area and hit box all change with
// it, so callers save the old ones first.
void ChartPointSeriesPointItem::takeValue()
{
    m_internalValue = m_point ? m_point->valueY() : 0;
}

// The half is an integer, so a marker of size 9 gets a box of 8 by 8 around its centre.
QRectF ChartPointSeriesPointItem::hitBox() const
{
    ChartMarker *marker = markerOf(seriesItem());
    const int half = marker ? marker->size() / 2 : 0;
    const QPointF at = screenPoint();
    return QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half);
}

// Fills hitInfo only when the point can be traced through its series and view to a chart;
// otherwise it is left untouched and the hit is refused.
bool ChartPointSeriesPointItem::reportHit(ChartHitInfo *hitInfo) const
{
    ChartSeries *series = m_point ? m_point->series() : nullptr;
    ChartView *view = series ? series->view() : nullptr;
    Chart *chart = view ? view->chart() : nullptr;
    if (!chart)
        return false;
    hitInfo->m_index = quint32(chart->series().indexOf(series));
    hitInfo->m_pointIndex = quint32(m_point->index());
    hitInfo->m_hitInfo = ChartHitInfo::HitDataPoint;
    return true;
}

bool ChartPointSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    if (!hitBox().contains(QPointF(point)))
        return false;
    return reportHit(hitInfo);
}

// ---------------------------------------------------------------- label

ChartPointSeriesLabel::ChartPointSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartPointSeriesLabelPrivate, parent)
{
}

ChartPointSeriesLabel::ChartPointSeriesLabel(ChartPointSeriesLabelPrivate &d, QObject *parent)
    : ChartSeriesLabel(d, parent)
{
}

ChartPointSeriesLabel::~ChartPointSeriesLabel() = default;

int ChartPointSeriesLabel::angle() const
{
    // The cast holds because both constructors hand a ChartPointSeriesLabelPrivate, or a class
    // derived from it, to the base.
    return static_cast<ChartPointSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->angle;
}

void ChartPointSeriesLabel::setAngle(int angle)
{
    static_cast<ChartPointSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->angle = angle;
    chartUpdate(UpdateView);
}

ChartSeriesLabelItem *ChartPointSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    Q_Q(ChartSeriesLabel);
    return new ChartPointSeriesLabelItem(q, pointItem, parent);
}

QPointF ChartPointSeriesLabelItem::locationPoint() const
{
    auto *item = dynamic_cast<ChartPointSeriesPointItem *>(m_pointItem);
    return item ? item->screenPoint() : QPointF(qQNaN(), qQNaN());
}

// Turns the label's angle to suit the axes. A reversed X axis mirrors it left to right, a reversed
// Y axis top to bottom, and a rotated view swaps the axes last. An angle of 30 becomes 150 with X
// reversed, -150 with Y reversed as well, and 240 when the view is also rotated.
double ChartPointSeriesLabelItem::locationAngle() const
{
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label);
    // Labels of another kind have no angle of their own and use 45 degrees.
    double a = label ? label->angle() : 45;
    auto *series = m_pointItem ? dynamic_cast<Chart2DViewSeriesItem *>(m_pointItem->seriesItem()) : nullptr;
    ChartAxis *ax = series && series->axisItemX() ? series->axisItemX()->axis() : nullptr;
    ChartAxis *ay = series && series->axisItemY() ? series->axisItemY()->axis() : nullptr;
    if (ax && ChartAxisPrivate::get(ax)->runsReversed())
        a = 180 - a;
    if (ay && ChartAxisPrivate::get(ay)->runsReversed())
        a = -a;
    auto *view = series ? dynamic_cast<ChartView2D *>(series->view()) : nullptr;
    return view && view->isRotated() ? 90 - a : a;
}
