// SPDX-License-Identifier: MIT
#ifndef AXISFIXTURE_H
#define AXISFIXTURE_H

// Axes over the test series without a 2D view: a series that names its
// scale types, a view that offers scroll bars, and the items of one series
// bound to an axis item the way a view binds them.

#include "testseries.h"

#include <chartaxis.h>
#include <chartaxisinterfaces_p.h>
#include <chartaxisitem.h>

#include <memory>

class ScaledSeries : public TestSeries, public ChartAxisScaleTypes
{
public:
    ScaledSeries() { static_cast<TestSeriesPrivate *>(ChartSeriesPrivate::get(this))->scales = this; }
    int argumentScaleType() const override { return xType; }
    int valueScaleType() const override { return yType; }
    int xType = 1;
    int yType = 1;
};

// A view that owns axes: not rotated unless asked, scroll bars on.
class AxisTestView : public TestView, public ChartAxisViewInterface
{
public:
    AxisTestView() { static_cast<TestViewPrivate *>(ChartViewPrivate::get(this))->axes = this; }
    bool isRotated() const override { return rotated; }
    bool isScrollBarEnabled() const override { return scrollBars; }
    ChartAxis *axisX() const override { return x; }
    ChartAxis *axisY() const override { return y; }
    ChartAxis *secondaryAxisX() const override { return nullptr; }
    ChartAxis *secondaryAxisY() const override { return nullptr; }
    bool rotated = false;
    bool scrollBars = true;
    ChartAxis *x = nullptr;
    ChartAxis *y = nullptr;
};

// The item tree of one series: view item, series item and one point item
// per point, bound to the given axis items.
struct BoundSeries
{
    BoundSeries(ChartSeries *series, ChartView *view)
        : viewItem(new TestViewItem(view, nullptr))
    {
        seriesItem = new TestSeriesItem(series->data(), viewItem.get());
        seriesItem->createPointsItem();
        for (ChartDataPoint *point : series->data()->data())
            seriesItem->createSeriesPointItem(point, seriesItem->pointsItem());
    }
    void bind(ChartAxisItem *item) { item->addSeriesItem(seriesItem); }

    std::unique_ptr<TestViewItem> viewItem;
    TestSeriesItem *seriesItem;
};

#endif
