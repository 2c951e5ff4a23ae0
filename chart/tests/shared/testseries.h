// SPDX-License-Identifier: MIT
#ifndef TESTSERIES_H
#define TESTSERIES_H

// A minimal series kind with its own view kind, built only from the chart
// core's base classes: each point is a 6-pixel square at (10·x, 10·y) from
// the view's top left corner, filled with its start colour. A point item
// reports its point as HitDataPoint, the view's area HitView.

#include <chart.h>
#include <chartdata.h>
#include <chartseries.h>
#include <chartseries_p.h>
#include <chartview.h>
#include <chartview_p.h>
#include <graphicsitem.h>

#include <QtGui/qpainter.h>

#include <functional>

class TestPointItem : public ChartSeriesPointItem
{
public:
    using ChartSeriesPointItem::ChartSeriesPointItem;

    QRect area() const
    {
        const ChartSeriesItem *series = seriesItem();
        const QRect view = series && series->viewItem() ? series->viewItem()->boundingRect() : QRect();
        return QRect(view.left() + int(point()->valueX() * 10), view.top() + int(point()->valueY() * 10), 6, 6);
    }
    void paint(QPainter *p) override { p->fillRect(area(), startColor()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (onMouseMove)
            onMouseMove();
        ChartSeriesPointItem::mouseMoveEvent(event);
    }
    // Run by every point item's mouse move: a host reacting from inside.
    static inline std::function<void()> onMouseMove;
    bool hitTest(const QPoint &at, ChartHitInfo *hit, unsigned long flags) override
    {
        if (!(flags & ChartHitInfo::HitDataPoint) || !area().contains(at))
            return false;
        hit->m_hitInfo = ChartHitInfo::HitDataPoint;
        hit->m_pointIndex = quint32(point()->index());
        return true;
    }
};

class TestSeriesItem : public ChartSeriesItem
{
public:
    using ChartSeriesItem::ChartSeriesItem;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override
    {
        return new TestPointItem(point, parent);
    }
};

class TestViewItem : public ChartViewItem
{
public:
    TestViewItem(ChartView *view, GraphicsItem *parent)
        : ChartViewItem(view, parent)
    {
        m_seriesItem = new GraphicsItem(this);
        m_labelsItem = new GraphicsItem(this);
    }
    bool hitTest(const QPoint &at, ChartHitInfo *hit, unsigned long flags) override
    {
        if (ChartViewItem::hitTest(at, hit, flags))
            return true;
        if (!(flags & ChartHitInfo::HitView) || !boundingRect().contains(at))
            return false;
        hit->m_hitInfo = ChartHitInfo::HitView;
        return true;
    }
};

class TestViewPrivate : public ChartViewPrivate
{
public:
    ChartViewItem *createItem(GraphicsItem *parent) override { return new TestViewItem(q_ptr, parent); }
    const ChartAxisViewInterface *axisView() const override { return axes; }
    // What the view answers its axes; none unless a test view gives one.
    const ChartAxisViewInterface *axes = nullptr;
};

class TestView : public ChartView
{
public:
    explicit TestView(QObject *parent = nullptr)
        : ChartView(*new TestViewPrivate, parent)
    {
    }
};

class TestSeriesPrivate : public ChartSeriesPrivate
{
public:
    ~TestSeriesPrivate() override { delete table; }
    ChartView *createView(QObject *parent) override { return makesView ? new TestView(parent) : nullptr; }
    bool isViewSeries(ChartView *view) const override { return dynamic_cast<TestView *>(view) != nullptr; }
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override
    {
        return new TestSeriesItem(data, viewItem);
    }

    const ChartAxisScaleTypes *scaleTypes() const override { return scales; }

    ChartDataTablePrivate *table = new ChartDataTablePrivate;
    bool makesView = true;
    // The scale types the series names; none unless a test series gives them.
    const ChartAxisScaleTypes *scales = nullptr;
};

class TestSeries : public ChartSeries
{
public:
    explicit TestSeries(QObject *parent = nullptr)
        : ChartSeries(*new TestSeriesPrivate, parent)
    {
        data()->setSeries(this);
    }
    ChartDataTablePrivate *data() const override
    {
        return static_cast<TestSeriesPrivate *>(ChartSeriesPrivate::get(this))->table;
    }
    void setMakesView(bool on) { static_cast<TestSeriesPrivate *>(ChartSeriesPrivate::get(this))->makesView = on; }
};

#endif
