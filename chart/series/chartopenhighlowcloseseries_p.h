// SPDX-License-Identifier: MIT
#ifndef CHARTOPENHIGHLOWCLOSESERIES_P_H
#define CHARTOPENHIGHLOWCLOSESERIES_P_H

#include "chartopenhighlowcloseseries.h"
#include "chartseries2d_p.h"

// Holds what an open-high-low-close series draws with, a line thickness and two custom colours
// that stay invalid until set, and lets it and the candlestick series derived from it each create
// their own kind of series item.
class ZARVEL_CHART_EXPORT ChartOpenHighLowCloseSeriesPrivate : public ChartSeries2DPrivate
{
public:
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartOpenHighLowCloseSeriesPrivate *get(const ChartOpenHighLowCloseSeries *series);

    int lineThickness = 2;
    QColor customDownColor;
    QColor customUpColor;
};

class ZARVEL_CHART_EXPORT ChartCandleStickSeriesPrivate : public ChartOpenHighLowCloseSeriesPrivate
{
public:
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
};

#endif
