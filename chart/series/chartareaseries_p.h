// SPDX-License-Identifier: MIT
#ifndef CHARTAREASERIES_P_H
#define CHARTAREASERIES_P_H

#include "chartareaseries.h"
#include "chartpointseries_p.h"

#include <memory>

// Keeps the state the area series share, namely fill alpha, owned border and fill helper, and
// creates the item that paints a series; init() must run before border or fillHelper is used.
class ZARVEL_CHART_EXPORT ChartAreaSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartAreaSeries2DPrivate();
    ~ChartAreaSeries2DPrivate() override;

    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartAreaSeries2DPrivate *get(const ChartAreaSeries2D *series);

    int transparency = 135;
    std::unique_ptr<ChartBorder> border;
    ChartFillDrawHelper *fillHelper = nullptr;
};

class ZARVEL_CHART_EXPORT ChartStackedAreaSeries2DPrivate : public ChartAreaSeries2DPrivate
{
public:
    double stackHeight = 0;
};

#endif
