// SPDX-License-Identifier: MIT
#ifndef GRAPHICSITEM_H
#define GRAPHICSITEM_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QMouseEvent;
class QPainter;
class QWheelEvent;
QT_END_NAMESPACE

class Chart;
class ChartHitInfo;
class ChartView;

// A node of the chart's item tree: what is painted, hit-tested and fed
// with mouse events, built from the chart's objects. An item owns its child
// items.
class ZARVEL_CHART_EXPORT GraphicsItem : public QObject
{
    Q_OBJECT
public:
    // Registered as a child item when parent is an item.
    explicit GraphicsItem(QObject *parent);
    ~GraphicsItem() override;

    virtual void paint(QPainter *p);
    // True at the first child that reports a hit.
    virtual bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags);
    virtual void mousePressEvent(QMouseEvent *event);
    virtual void mouseReleaseEvent(QMouseEvent *event);
    virtual void mouseMoveEvent(QMouseEvent *event);
    virtual void wheelEvent(QWheelEvent *event);

    int count() const;
    // Null outside 0 to count() - 1.
    GraphicsItem *at(int index) const;
    QList<GraphicsItem *> &children();
    // Null is ignored; the item becomes this item's child.
    void appendItem(GraphicsItem *item);
    // Deletes every child.
    void clear();
    GraphicsItem *parentItem() const;
    // Whether the chart has let go of the tree this item is in (it is
    // deleted once control returns to the event loop).
    bool inDroppedTree() const;

private:
    QList<GraphicsItem *> m_children;
};

class ChartLegendItem;
class ChartViewItem;

// The root of the tree: the chart's background and frame, its views side
// by side or stacked.
class ZARVEL_CHART_EXPORT Chart2DItem : public GraphicsItem
{
public:
    explicit Chart2DItem(Chart *chart);
    ~Chart2DItem() override;

    void createItem();
    void calculateItem(const QRect &rect);
    void paint(QPainter *p) override;
    // Always true: a point outside the chart is HitNone, one inside that
    // nothing else claims HitChartArea.
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    // The view item whose rectangle holds point.
    ChartViewItem *hitTestItem(const QPoint &point) const;

    QRect rect() const { return m_rect; }
    Chart *chart() const { return m_chart; }
    GraphicsItem *titlesItem() const { return m_titlesItem; }
    GraphicsItem *viewsItem() const { return m_viewsItem; }
    ChartLegendItem *legendItem() const { return m_legendItem; }

private:
    QRect m_rect;
    Chart *m_chart;
    ChartLegendItem *m_legendItem = nullptr;
    GraphicsItem *m_titlesItem = nullptr;
    GraphicsItem *m_viewsItem = nullptr;
};

// The item of one view.
class ZARVEL_CHART_EXPORT ChartViewItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartViewItem(ChartView *view, GraphicsItem *parent);
    ~ChartViewItem() override;

    // The room the view's axis labels need; -1 for none.
    virtual int calculateAxisLabelSize();
    virtual void calculateItem(QRect &rect, int axisLabelSize);
    virtual void updateRange();
    virtual void createItem();
    virtual void calculateSeriesLayout();
    // Recomputes the automatic ranges of the view's axes after point edits;
    // true when one moved (the tree is then laid out again).
    virtual bool refreshRanges();

    // Moves each data label to a free place around its point.
    void arrangeDataLabels();

    QRect boundingRect() const { return m_boundingRect; }
    ChartView *view() const { return m_view; }
    GraphicsItem *labelsItem() const { return m_labelsItem; }
    GraphicsItem *seriesItem() const { return m_seriesItem; }
    GraphicsItem *titlesItem() const { return m_titlesItem; }

protected:
    ChartView *m_view;
    QRect m_boundingRect;
    GraphicsItem *m_labelsItem = nullptr;
    GraphicsItem *m_seriesItem = nullptr;
    GraphicsItem *m_titlesItem;
};

#endif
