// SPDX-License-Identifier: MIT
#include "graphicsitem.h"
#include "chart.h"
#include "chart_p.h"
#include "chartdrawhelpers.h"
#include "chartlegend.h"
#include "chartlegend_p.h"
#include "chartpainter.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "chartserieslabel.h"
#include "charttitle.h"
#include "charttitle_p.h"
#include "chartdata.h"
#include "charttheme.h"
#include "chartview.h"
#include "chartview_p.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

// Builds, lays out, paints and hit-tests the tree of items that shows a chart.
// Chart2DItem::createItem() makes the title, legend and view items from the chart's objects,
// calculateItem() then shares out the rectangle, and only after both can paint() and hitTest()
// walk a finished tree. An item stands both in its QObject parent and in that parent's m_children,
// and the two must be kept in step. Data labels are placed by arrangeDataLabels(), which leaves
// its result in the smart labels and draws nothing.
GraphicsItem::GraphicsItem(QObject *parent)
    : QObject(parent)
{
    // A null parent, or one that is not an item, leaves this item out of any child list: it is
    // then a root.
    if (auto *item = qobject_cast<GraphicsItem *>(parent))
        item->m_children.append(this);
}

GraphicsItem::~GraphicsItem()
{
    // The children go here, while this object is still a GraphicsItem with a live m_children;
    // QObject's own destructor runs only after both are gone.
    clear();
    // An item deleted on its own leaves its parent's list.
    if (GraphicsItem *parent = parentItem())
        parent->m_children.removeOne(this);
}

void GraphicsItem::paint(QPainter *p)
{
    // Looping over a copy keeps the iterators valid if a child's paint() adds or removes items.
    // QList shares its data, so the copy is cheap.
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children)
        child->paint(p);
}

bool GraphicsItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    // Children are asked in list order, so where two overlap, the one painted first wins the hit.
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children) {
        if (child->hitTest(point, hitInfo, flags))
            return true;
    }
    return false;
}

// Unlike release, move and wheel events, a press is not passed on to the children here.
void GraphicsItem::mousePressEvent(QMouseEvent *)
{
}

void GraphicsItem::mouseReleaseEvent(QMouseEvent *event)
{
    // No child can claim the event: it goes to them in turn until the list ends or the tree is
    // dropped.
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children) {
        // A handler may have made the chart drop this tree: the objects
        // its items show may be gone, so the event goes no further.
        if (inDroppedTree())
            return;
        child->mouseReleaseEvent(event);
    }
}

void GraphicsItem::mouseMoveEvent(QMouseEvent *event)
{
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children) {
        // A handler may have made the chart drop this tree: the objects
        // its items show may be gone, so the event goes no further.
        if (inDroppedTree())
            return;
        child->mouseMoveEvent(event);
    }
}

void GraphicsItem::wheelEvent(QWheelEvent *event)
{
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children) {
        // A handler may have made the chart drop this tree: the objects
        // its items show may be gone, so the event goes no further.
        if (inDroppedTree())
            return;
        child->wheelEvent(event);
    }
}

int GraphicsItem::count() const
{
    return int(m_children.size());
}

GraphicsItem *GraphicsItem::at(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

// The live list, not a copy. Editing it changes no QObject parent, so use appendItem() to move an
// item.
QList<GraphicsItem *> &GraphicsItem::children()
{
    return m_children;
}

void GraphicsItem::appendItem(GraphicsItem *item)
{
    // A second entry for the same item would make clear() delete it twice.
    if (!item || item == this || m_children.contains(item))
        return;
    // This must come before setParent(), because parentItem() reads the QObject parent. An item
    // left in the old list would be deleted by both parents.
    if (GraphicsItem *old = item->parentItem())
        old->m_children.removeOne(item);
    item->setParent(this);
    m_children.append(item);
}

void GraphicsItem::clear()
{
    // The list is emptied before the children die. Each child's destructor calls removeOne() on
    // its parent, which then finds nothing instead of changing the list qDeleteAll() is walking.
    const QList<GraphicsItem *> children = std::exchange(m_children, {});
    qDeleteAll(children);
}

bool GraphicsItem::inDroppedTree() const
{
    // Climbs to the root. Chart2DItem starts out with the chart as its QObject parent, so one
    // without a parent has been let go; a tree with another kind of root does not count as
    // dropped. Chart2DItem has no Q_OBJECT, hence dynamic_cast.
    const GraphicsItem *top = this;
    while (GraphicsItem *up = top->parentItem())
        top = up;
    return dynamic_cast<const Chart2DItem *>(top) && !top->parent();
}

// The way up is QObject's parent pointer, so there is no second pointer to maintain. The result is
// null for a root.
GraphicsItem *GraphicsItem::parentItem() const
{
    return qobject_cast<GraphicsItem *>(parent());
}

// ---------------------------------------------------------------------------

Chart2DItem::Chart2DItem(Chart *chart)
    : GraphicsItem(chart)
    , m_rect(QPoint(0, 0), QPoint(-1, -1))
    , m_chart(chart)
{
}

Chart2DItem::~Chart2DItem() = default;

// Call this once on a fresh item: nothing is cleared first, so a second call would add new
// children beside the old ones.
void Chart2DItem::createItem()
{
    m_titlesItem = new GraphicsItem(this);
    // The legend item has to exist before the loop over the views, where the series add their
    // entries to it.
    m_legendItem = ChartLegendPrivate::get(m_chart->legend())->createItem(this);
    m_viewsItem = new GraphicsItem(this);
    const QList<ChartSeries *> allSeries = m_chart->series();
    for (ChartView *view : m_chart->views()) {
        if (!view)
            continue;
        ChartViewItem *viewItem = ChartViewPrivate::get(view)->createItem(m_viewsItem);
        if (!viewItem)
            continue;
        viewItem->createItem();
        for (ChartSeries *series : allSeries) {
            // A hidden series gets no item and, since the entry is added further down, no place in
            // the legend either.
            if (!series || !series->isVisible() || series->view() != view)
                continue;
            ChartSeriesItem *seriesItem = ChartSeriesPrivate::get(series)->createItem(series->data(), viewItem);
            if (!seriesItem)
                continue;
            seriesItem->createPointsItem();
            if (m_legendItem)
                seriesItem->addToLegend(m_legendItem);
        }
        // Runs after the loop, when the items of all visible series of this view have been made.
        viewItem->updateRange();
    }
    for (ChartTitle *title : m_chart->titles())
        ChartTitlePrivate::get(title)->createItem(m_titlesItem);
}

void Chart2DItem::calculateItem(const QRect &rect)
{
    // m_rect keeps the full rectangle, border included, because paint() and hitTest() work on it;
    // only r shrinks.
    m_rect = rect;
    QRect r = rect;
    if (m_chart->isBorderVisible()) {
        const int t = m_chart->borderThickness();
        r.adjust(t, t, -t, -t);
    }
    // Titles are laid out before the margin of 10 is taken off.
    if (m_titlesItem) {
        for (GraphicsItem *item : m_titlesItem->children()) {
            if (auto *title = dynamic_cast<ChartTitleItem *>(item))
                title->calculateItem(r, r);
        }
    }
    r.adjust(10, 10, -10, -10);
    if (m_legendItem)
        m_legendItem->calculateItem(r);
    if (!m_viewsItem)
        return;
    const int n = m_viewsItem->count();
    if (n == 0)
        return;
    const int s = m_chart->areasSpacing();
    const bool horizontal = m_chart->areasOrientation() == Qt::Horizontal;
    const int extent = horizontal ? r.right() - r.left() + 1 : r.bottom() - r.top() + 1;
    // The gaps come off first and the rest is divided evenly. An extent of 410 with two views and
    // a spacing of 10 gives d = 200, so the views start at offsets 0 and 210.
    const int d = (extent - (n - 1) * s) / n;
    QList<QRect> areas;
    for (int i = 0; i < n; ++i) {
        QRect area;
        if (horizontal) {
            // Right to left, the first view stands at the right.
            const int k = ChartPrivate::isRightToLeft(m_chart) ? n - 1 - i : i;
            const int left = r.left() + k * (d + s);
            area = QRect(QPoint(left, r.top()), QPoint(left + d, r.bottom()));
        } else {
            const int top = r.top() + i * (d + s);
            area = QRect(QPoint(r.left(), top), QPoint(r.right(), top + d));
        }
        // Appended even when the cast below fails, so that areas[i] always belongs to child i in
        // the second pass.
        areas.append(area);
        // First pass: -1 means that no common axis label size is known yet.
        if (auto *viewItem = qobject_cast<ChartViewItem *>(m_viewsItem->at(i)))
            viewItem->calculateItem(areas[i], -1);
    }
    // Stacked views align their axes on the widest labels.
    if (!horizontal && n > 1) {
        // Sizes of 30, -1 and 45 give m = 45, and all three views are laid out again with 45. If
        // no view needs room for labels, m stays -1 and the first layout stands.
        int m = -1;
        for (int i = 0; i < n; ++i) {
            if (auto *viewItem = qobject_cast<ChartViewItem *>(m_viewsItem->at(i)))
                m = std::max(m, viewItem->calculateAxisLabelSize());
        }
        if (m != -1) {
            for (int i = 0; i < n; ++i) {
                if (auto *viewItem = qobject_cast<ChartViewItem *>(m_viewsItem->at(i)))
                    viewItem->calculateItem(areas[i], m);
            }
        }
    }
}

void Chart2DItem::paint(QPainter *p)
{
    // Paints from back to front: background, border, views, legend, titles. What comes later
    // covers what came before.
    const ChartPrivate *d = ChartPrivate::get(m_chart);
    ChartPainter *cp = ChartPainter::painter();
    const int rounded = m_chart->borderRounded();
    // The border is drawn inside this branch, so a transparent background also means no border.
    if (!d->transparentBackground) {
        // The chart's own brush takes precedence; the fill helper is asked only when that brush
        // has no style.
        const QBrush brush = m_chart->backgroundBrush();
        if (brush.style() != Qt::NoBrush)
            cp->drawGradientBackground(p, QRectF(m_rect), brush, rounded, rounded);
        else if (ChartFillDrawHelper *fill = d->fillHelper())
            fill->drawGradientRect(p, QRectF(m_rect), rounded, rounded);

        const int thickness = m_chart->borderThickness();
        if (m_chart->isBorderVisible() && thickness >= 1) {
            // The border outlines; the background is already there.
            const QBrush keep = p->brush();
            p->setBrush(Qt::NoBrush);
            if (rounded >= 1) {
                cp->setAntialiasing(p, true);
                cp->drawInnerBorder(p, QRectF(m_rect), m_chart->borderColor(), thickness, rounded, rounded);
                cp->unsetAntialiasing(p);
            } else {
                // One less in width and height puts the far edges on the last pixel column and
                // row: a rectangle 100 wide from 0 ends at 99, not at 100.
                cp->drawInnerBorder(p, QRectF(m_rect.left(), m_rect.top(), m_rect.width() - 1, m_rect.height() - 1),
                                    m_chart->borderColor(), thickness, 0, 0);
            }
            // The views, legend and titles are painted next with the same painter, so it gets its
            // brush back.
            p->setBrush(keep);
        }
    }
    if (m_viewsItem)
        m_viewsItem->paint(p);
    if (m_legendItem)
        m_legendItem->paint(p);
    if (m_titlesItem)
        m_titlesItem->paint(p);
}

bool Chart2DItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    // Until calculateItem() has run, m_rect is empty and every point counts as outside.
    if (!m_rect.contains(point)) {
        hitInfo->m_hitInfo = ChartHitInfo::HitNone;
        return true;
    }
    // The parts are asked in the order they are painted, so a view wins over a legend or title
    // lying on top of it.
    if (m_viewsItem && m_viewsItem->hitTest(point, hitInfo, flags))
        return true;
    if (m_legendItem && m_legendItem->hitTest(point, hitInfo, flags))
        return true;
    if (m_titlesItem && m_titlesItem->hitTest(point, hitInfo, flags))
        return true;
    hitInfo->m_hitInfo = ChartHitInfo::HitChartArea;
    return true;
}

ChartViewItem *Chart2DItem::hitTestItem(const QPoint &point) const
{
    if (!m_viewsItem)
        return nullptr;
    // Uses the rectangles stored by calculateItem(). A point in the gap between views gives null,
    // and the first match wins.
    for (int i = 0; i < m_viewsItem->count(); ++i) {
        auto *viewItem = qobject_cast<ChartViewItem *>(m_viewsItem->at(i));
        if (viewItem && viewItem->boundingRect().contains(point))
            return viewItem;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

ChartViewItem::ChartViewItem(ChartView *view, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_view(view)
    , m_boundingRect(QPoint(0, 0), QPoint(-1, -1))
    , m_titlesItem(new GraphicsItem(this))
{
}

ChartViewItem::~ChartViewItem() = default;

int ChartViewItem::calculateAxisLabelSize()
{
    return -1;
}

void ChartViewItem::calculateItem(QRect &rect, int)
{
    // The title comes first, and m_boundingRect takes the rectangle as it stands after that.
    if (m_view)
        ChartViewPrivate::get(m_view)->calculateTitleItem(rect, m_titlesItem);
    m_boundingRect = rect;
    // Nothing in this class creates m_seriesItem or m_labelsItem; while they are null, the series
    // layout and the label arrangement do nothing.
    if (m_seriesItem)
        calculateSeriesLayout();
}

void ChartViewItem::updateRange()
{
}

void ChartViewItem::createItem()
{
    if (m_view)
        ChartViewPrivate::get(m_view)->createTitleItem(m_titlesItem);
}

bool ChartViewItem::refreshRanges()
{
    // The base class keeps no axes, so no range can have moved.
    return false;
}

void ChartViewItem::calculateSeriesLayout()
{
    if (!m_seriesItem)
        return;
    const QList<GraphicsItem *> items = m_seriesItem->children();
    for (GraphicsItem *item : items) {
        if (auto *seriesItem = dynamic_cast<ChartSeriesItem *>(item))
            seriesItem->calculateLayout();
    }
}

namespace {
// The occupied rectangles of one arrangement, bucketed by area so that a
// label looks only at its neighbours; which rectangles meet a search area
// does not depend on the bucketing, so neither does any placement.
class OccupiedIndex
{
public:
    void append(const QRect &r)
    {
        // The index links the three containers: m_cells stores it, and m_seen is addressed by it.
        const int index = int(m_rects.size());
        m_rects.append(r);
        forCells(r, false, [&](qint64 key) { m_cells[key].push_back(index); });
    }
    // The rectangles that intersect area, each once.
    QList<QRect> candidates(const QRect &area)
    {
        QList<QRect> found;
        // A new stamp for each query makes all older marks in m_seen stale without clearing them.
        // The stamp is at least 1 here, so the zeros from resize() mean "not seen".
        ++m_stamp;
        if (qsizetype(m_seen.size()) < m_rects.size())
            m_seen.resize(m_rects.size(), 0);
        forCells(area, true, [&](qint64 key) {
            const auto it = m_cells.find(key);
            if (it == m_cells.end())
                return;
            for (int index : it->second) {
                if (m_seen[index] == m_stamp)
                    continue;
                m_seen[index] = m_stamp;
                // Sharing a bucket only means being near, so the real test follows. The mark above
                // keeps a rectangle that spans several buckets from being returned twice.
                if (m_rects.at(index).intersects(area))
                    found.append(m_rects.at(index));
            }
        });
        return found;
    }

private:
    static constexpr int cell = 64;
    // Rounds down, also below zero: 63 gives 0, -1 and -64 give -1, -65 gives -2. Plain division
    // would make cell 0 twice as wide as the others.
    static int cellOf(int v) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); }
    // The buckets r covers; a query also looks at the bucket of the huge.
    template<typename F>
    void forCells(const QRect &r, bool query, F &&f) const
    {
        const int x0 = cellOf(r.left());
        const int x1 = cellOf(r.right());
        const int y0 = cellOf(r.top());
        const int y1 = cellOf(r.bottom());
        // A huge rectangle would mean a huge loop: it counts as everywhere.
        if (qint64(x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {
            // The key of the bucket for rectangles of more than 4096 cells. No real cell can have
            // it: that would need an x of -2^31, while an int divided by 64 stays within about
            // 2^25.
            f(std::numeric_limits<qint64>::min());
            return;
        }
        for (int x = x0; x <= x1; ++x) {
            // The key holds x in the high and y in the low 32 bits. Going through quint32 stops a
            // negative y from spilling into the x half: cell (1, -1) gives 0x00000001FFFFFFFF.
            for (int y = y0; y <= y1; ++y)
                f(qint64((quint64(quint32(x)) << 32) | quint32(y)));
        }
        if (query)
            f(std::numeric_limits<qint64>::min());
    }

    QList<QRect> m_rects;
    std::unordered_map<qint64, std::vector<int>> m_cells;
    // For each rectangle, the stamp of the last query that met it.
    std::vector<int> m_seen;
    int m_stamp = 0;
};

// Fills labelItem and smart even when it returns false, and either may then be null, so use them
// only after true. Labels of a hidden series neither take up room nor get placed.
bool takesPart(GraphicsItem *item, ChartSeriesLabelItem *&labelItem, ChartSmartLabel *&smart)
{
    labelItem = dynamic_cast<ChartSeriesLabelItem *>(item);
    smart = labelItem ? labelItem->smartLabel() : nullptr;
    if (!smart || !labelItem->pointItem() || !labelItem->pointItem()->point())
        return false;
    const ChartSeries *series = labelItem->pointItem()->point()->series();
    return !series || series->isVisible();
}
} // namespace

void ChartViewItem::arrangeDataLabels()
{
    if (!m_view || !m_labelsItem)
        return;
    // The series kinds that arrange their labels themselves are not part of
    // this library; every other visible series starts the arrangement.
    bool any = false;
    for (ChartSeries *series : m_view->series()) {
        if (series && series->isVisible()) {
            any = true;
            break;
        }
    }
    if (!any)
        return;
    // Greedy, in two passes: first all markers are entered as obstacles, then the labels are
    // placed in list order. A placed label is never moved again, so earlier labels have the better
    // choice.
    const QList<GraphicsItem *> items = m_labelsItem->children();
    OccupiedIndex occupied;
    for (GraphicsItem *item : items) {
        ChartSeriesLabelItem *labelItem;
        ChartSmartLabel *smart;
        if (!takesPart(item, labelItem, smart))
            continue;
        // Half the marker plus 4 as clearance: a width of 10 gives 9 to each side. A label's own
        // marker is an obstacle for it too.
        const int hw = int(smart->markerSize.width() * 0.5 + 4);
        const int hh = int(smart->markerSize.height() * 0.5 + 4);
        const QPoint a = smart->anchor;
        occupied.append(QRect(QPoint(a.x() - hw, a.y() - hh), QPoint(a.x() + hw, a.y() + hh)));
    }
    for (GraphicsItem *item : items) {
        ChartSeriesLabelItem *labelItem;
        ChartSmartLabel *smart;
        if (!takesPart(item, labelItem, smart))
            continue;
        int dist = smart->distance;
        int maxDist = dist;
        int step = 0;
        // A distance of 20 at 200 percent may grow to 40 in steps of 2. When the difference is
        // below 10 the division gives 0, so the whole difference becomes a single step.
        if (smart->mayGrow) {
            const int percent = std::clamp(smart->maxDistancePercent, 100, 1000);
            maxDist = dist * percent / 100;
            const int diff = maxDist - dist;
            step = diff / 10;
            if (step == 0 && diff != 0)
                step = diff;
        }
        const int a0 = int(smart->startAngle);
        const int range = std::clamp(smart->angleRange, 0, 360);
        const int a1 = a0 + range;
        // A range of 360 is tried every 18 degrees, 21 angles with both ends. A range of 15 is too
        // small to divide by 20, so only its two ends are tried; a range of 0 leaves one angle.
        const int angleStep = (range / 20 != 0 || range == 0) ? range / 20 : range;
        const int w2 = smart->labelSize.width() / 2;
        const int h2 = smart->labelSize.height() / 2;
        const int x = smart->anchor.x();
        const int y = smart->anchor.y();
        // Built from maxDist, so that one query per label is reused for all its angles and
        // distances. It cannot be shared between labels, as each placed label adds an obstacle.
        const QRect area(QPoint(x - 3 * maxDist - w2, y - 3 * maxDist - h2),
                         QPoint(x + 3 * maxDist + w2, y + 3 * maxDist + h2));
        const QList<QRect> candidates = occupied.candidates(area);
        bool placed = false;
        for (;;) {
            for (int a = a0; a <= a1; a += angleStep) {
                const double rad = a * M_PI / 180.0;
                const double c = std::cos(rad);
                const double s = std::sin(rad);
                // The centre moves out by dist and then by half the label's size in the same
                // direction. With x = 100, dist = 20 and w2 = 15, angle 0 gives cx = 135, so the
                // label begins at 120. The sine is subtracted because y points down.
                const int cx = int(x + dist * c) + int(w2 * c);
                const int cy = int(y - dist * s) + int(-h2 * s);
                const QRect label(QPoint(cx - w2, cy - h2), QPoint(cx + w2, cy + h2));
                const bool collides = std::any_of(candidates.begin(), candidates.end(),
                                                  [&](const QRect &r) { return r.intersects(label); });
                if (!collides) {
                    // The margin of 4 is only in the stored rectangle, so later labels keep their
                    // distance from this one.
                    occupied.append(label.adjusted(-4, -4, 4, 4));
                    smart->resultAngle = a;
                    smart->placed = true;
                    if (smart->mayGrow)
                        smart->resultDistance = dist;
                    placed = true;
                    break;
                }
                // With a step of 0 the angle would never pass a1 and the loop would not end.
                if (angleStep == 0)
                    break;
            }
            if (placed)
                break;
            // All angles failed at this distance, so the whole range is tried again further out,
            // until dist passes maxDist.
            if (smart->mayGrow && step != 0) {
                dist += step;
                if (dist <= maxDist)
                    continue;
            }
            break;
        }
        if (!placed) {
            // Overwrites what an earlier arrangement left. The label is not entered as an
            // obstacle, so it takes no room from those after it.
            smart->resultAngle = -1;
            smart->placed = false;
            smart->resultDistance = std::numeric_limits<double>::max();
        }
    }
}
