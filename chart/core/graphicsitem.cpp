// SPDX-License-Identifier: MIT
#include "graphicsitem.h"
#include "chart.h"
#include "chart_p.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme.h"
#include "chartview.h"
#include "chartview_p.h"

#include <QtGui/qpainter.h>

#include <utility>

GraphicsItem::GraphicsItem(QObject *parent)
    : QObject(parent)
{
    if (auto *item = qobject_cast<GraphicsItem *>(parent))
        item->m_children.append(this);
}

GraphicsItem::~GraphicsItem()
{
    clear();
    // An item deleted on its own leaves its parent's list.
    if (GraphicsItem *parent = parentItem())
        parent->m_children.removeOne(this);
}

void GraphicsItem::paint(QPainter *p)
{
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children)
        child->paint(p);
}

bool GraphicsItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    const QList<GraphicsItem *> children = m_children;
    for (GraphicsItem *child : children) {
        if (child->hitTest(point, hitInfo, flags))
            return true;
    }
    return false;
}

void GraphicsItem::mousePressEvent(QMouseEvent *)
{
}

void GraphicsItem::mouseReleaseEvent(QMouseEvent *event)
{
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

QList<GraphicsItem *> &GraphicsItem::children()
{
    return m_children;
}

void GraphicsItem::appendItem(GraphicsItem *item)
{
    if (!item || item == this || m_children.contains(item))
        return;
    if (GraphicsItem *old = item->parentItem())
        old->m_children.removeOne(item);
    item->setParent(this);
    m_children.append(item);
}

void GraphicsItem::clear()
{
    const QList<GraphicsItem *> children = std::exchange(m_children, {});
    qDeleteAll(children);
}

bool GraphicsItem::inDroppedTree() const
{
    const GraphicsItem *top = this;
    while (GraphicsItem *up = top->parentItem())
        top = up;
    return dynamic_cast<const Chart2DItem *>(top) && !top->parent();
}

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

void Chart2DItem::createItem()
{
    m_titlesItem = new GraphicsItem(this);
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
            if (!series || !series->isVisible() || series->view() != view)
                continue;
            ChartSeriesItem *seriesItem = ChartSeriesPrivate::get(series)->createItem(series->data(), viewItem);
            if (seriesItem)
                seriesItem->createPointsItem();
        }
        viewItem->updateRange();
    }
}

void Chart2DItem::calculateItem(const QRect &rect)
{
    m_rect = rect;
    QRect r = rect;
    if (m_chart->isBorderVisible()) {
        const int t = m_chart->borderThickness();
        r.adjust(t, t, -t, -t);
    }
    r.adjust(10, 10, -10, -10);
    if (!m_viewsItem)
        return;
    const int n = m_viewsItem->count();
    if (n == 0)
        return;
    const int s = m_chart->areasSpacing();
    const bool horizontal = m_chart->areasOrientation() == Qt::Horizontal;
    const int extent = horizontal ? r.right() - r.left() + 1 : r.bottom() - r.top() + 1;
    const int d = (extent - (n - 1) * s) / n;
    QList<QRect> areas;
    for (int i = 0; i < n; ++i) {
        QRect area;
        if (horizontal) {
            const int left = r.left() + i * (d + s);
            area = QRect(QPoint(left, r.top()), QPoint(left + d, r.bottom()));
        } else {
            const int top = r.top() + i * (d + s);
            area = QRect(QPoint(r.left(), top), QPoint(r.right(), top + d));
        }
        areas.append(area);
        if (auto *viewItem = qobject_cast<ChartViewItem *>(m_viewsItem->at(i)))
            viewItem->calculateItem(areas[i], -1);
    }
    // Stacked views align their axes on the widest labels.
    if (!horizontal && n > 1) {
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
    const ChartPrivate *d = ChartPrivate::_get(m_chart);
    ChartPainter *cp = ChartPainter::painter();
    const int rounded = m_chart->borderRounded();
    if (!d->transparentBackground) {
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
                cp->drawInnerBorder(p, QRectF(m_rect.left(), m_rect.top(), m_rect.width() - 1, m_rect.height() - 1),
                                    m_chart->borderColor(), thickness, 0, 0);
            }
            p->setBrush(keep);
        }
    }
    if (m_viewsItem)
        m_viewsItem->paint(p);
    if (m_titlesItem)
        m_titlesItem->paint(p);
}

bool Chart2DItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!m_rect.contains(point)) {
        hitInfo->m_hitInfo = ChartHitInfo::HitNone;
        return true;
    }
    if (m_viewsItem && m_viewsItem->hitTest(point, hitInfo, flags))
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
    m_boundingRect = rect;
    if (m_seriesItem)
        calculateSeriesLayout();
}

void ChartViewItem::updateRange()
{
}

void ChartViewItem::createItem()
{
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
