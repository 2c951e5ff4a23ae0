// SPDX-License-Identifier: MIT
#ifndef CHARTPYRAMIDSERIES_P_H
#define CHARTPYRAMIDSERIES_P_H

#include "chartpyramidseries.h"
#include "chartpieseries_p.h"
#include "chartseries_p.h"
#include "chartserieslabel_p.h"
#include "chartview_p.h"

#include <memory>

// Holds the state behind the pyramid, cone and funnel series and makes the objects that show it. A
// series private builds the view that suits it with createView and tells with isViewSeries whether
// a given view fits. The view private then makes the view item, the series private the series item
// inside it, and the label private one label item for a point item. Funnels inherit the pyramid's
// fields and add those of the neck.
class ZARVEL_CHART_EXPORT ChartPyramidSeriesPrivate : public ChartSeriesPrivate
{
public:
    ChartPyramidSeriesPrivate();
    ~ChartPyramidSeriesPrivate() override;

    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartPyramidSeriesPrivate *get(const ChartPyramidSeries *series);

    int gapSize = 4;
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fillHelper = nullptr;
    int transparency = 255;
    // Kept in the common base, where the privates of both 3D series can reach it.
    int depthPercent = 10;
    // Owned here and deleted with this object, so a pointer got from data() must not outlive the
    // series.
    std::unique_ptr<ChartDataTablePrivate> data;
    // Null until the series is first asked for its controller.
    ChartModelController *modelController = nullptr;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeries2DPrivate : public ChartPyramidSeriesPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeries3DPrivate : public ChartPyramidSeriesPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;

    bool isCircular = false;
    double rotation = 0;
};

class ZARVEL_CHART_EXPORT ChartFunnelSeriesPrivate : public ChartPyramidSeriesPrivate
{
public:
    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartFunnelSeriesPrivate *get(const ChartFunnelSeries *series);

    // Read together with isNeckHeightValue: with false it is a percentage of the funnel's height,
    // with true the largest value still held by the neck. The default is thus 50 percent.
    double neckHeight = 50.0;
    bool isNeckHeightValue = false;
    int neckWidth = 50;
    ChartBorder *funnelBorder = nullptr;
    ChartFillDrawHelper *funnelFillHelper = nullptr;
};

class ZARVEL_CHART_EXPORT ChartFunnelSeries2DPrivate : public ChartFunnelSeriesPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;
};

class ZARVEL_CHART_EXPORT ChartFunnelSeries3DPrivate : public ChartFunnelSeriesPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;
};

class ZARVEL_CHART_EXPORT ChartPyramidView2DPrivate : public ChartViewPrivate
{
    Q_OBJECT
public:
    ChartViewItem *createItem(GraphicsItem *parent) override;
};

// Inherits createItem, so 2D and 3D views get the same kind of item.
class ZARVEL_CHART_EXPORT ChartPyramidView3DPrivate : public ChartPyramidView2DPrivate
{
    Q_OBJECT
};

class ZARVEL_CHART_EXPORT ChartFunnelView2DPrivate : public ChartViewPrivate
{
    Q_OBJECT
public:
    ChartViewItem *createItem(GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartFunnelView3DPrivate : public ChartFunnelView2DPrivate
{
    Q_OBJECT
};

class ZARVEL_CHART_EXPORT ChartPyramidSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;

    ChartPyramidSeriesLabel::Position position = ChartPyramidSeriesLabel::Right;
};

// Where a label was painted, for the tests of its placement: the box as
// last painted, empty when not painted.
class ChartPyramidLabelBoxesPrivate
{
public:
    static QRectF paintedRect(const ChartPyramidSeriesLabelItem *item) { return item->m_painted; }
};

#endif
