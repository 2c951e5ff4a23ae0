// SPDX-License-Identifier: MIT
#ifndef CHARTPOLARSERIES_P_H
#define CHARTPOLARSERIES_P_H

#include "chartpolarseries.h"
#include "chartpointseries_p.h"
#include "chartseries2d_p.h"

// Holds the state behind the polar series classes and makes what a chart needs from them: a view,
// series items and label items. One shared base answers the questions about the view for all
// kinds, and each kind below it overrides createItem to supply its own item. The line and area
// kinds both build on the point kind, so they have a marker besides their own drawing helpers.
class ChartBorder;
class ChartFillDrawHelper;
class ChartLineDrawHelper;

class ZARVEL_CHART_EXPORT ChartPolarSeriesPrivate : public ChartSeries2DPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;
};

class ZARVEL_CHART_EXPORT ChartPolarPointSeries2DPrivate : public ChartPolarSeriesPrivate
{
public:
    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartPolarPointSeries2DPrivate *get(const ChartPolarPointSeries2D *series);

    // A child of the series.
    ChartMarker *marker = nullptr;
};

class ZARVEL_CHART_EXPORT ChartPolarLineSeries2DPrivate : public ChartPolarPointSeries2DPrivate
{
public:
    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    // A child of the series: thickness 2, solid.
    ChartLineDrawHelper *lineHelper = nullptr;
};

// Adds no state: a spline uses the marker and line helper of the line kind and differs only in the
// item it creates.
class ZARVEL_CHART_EXPORT ChartPolarSplineSeries2DPrivate : public ChartPolarLineSeries2DPrivate
{
public:
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
};

// Builds on the point kind, not the line kind, so it has no lineHelper; a border and a fill helper
// take its place.
class ZARVEL_CHART_EXPORT ChartPolarAreaSeries2DPrivate : public ChartPolarPointSeries2DPrivate
{
public:
    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartPolarAreaSeries2DPrivate *get(const ChartPolarAreaSeries2D *series);

    int transparency = 135;
    // Children of the series.
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fillHelper = nullptr;
};

class ZARVEL_CHART_EXPORT ChartPolarSplineAreaSeries2DPrivate : public ChartPolarAreaSeries2DPrivate
{
public:
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
};

class ZARVEL_CHART_EXPORT ChartPolarPointSeriesLabelPrivate : public ChartPointSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;
};

#endif
