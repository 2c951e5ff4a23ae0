// SPDX-License-Identifier: MIT
#ifndef CHARTPOINTSERIES_P_H
#define CHARTPOINTSERIES_P_H

#include "chartpointseries.h"
#include "chartseries2d_p.h"
#include "chartserieslabel_p.h"

#include <memory>

class ZARVEL_CHART_EXPORT ChartPointSeriesPrivate : public ChartSeries2DPrivate
{
public:
    // Public here: the derived private classes reach their object through it.
    Q_DECLARE_PUBLIC(ChartPointSeries)
    ChartPointSeriesPrivate();
    ~ChartPointSeriesPrivate() override;

    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartPointSeriesPrivate *get(const ChartPointSeries *series);

    std::unique_ptr<ChartMarker> marker;
    // Made on first use; a child of the series.
    ChartModelController *modelController = nullptr;
};

class ZARVEL_CHART_EXPORT ChartPointSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;

    int angle = 45;
};

#endif
