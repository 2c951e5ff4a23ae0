// SPDX-License-Identifier: MIT
#ifndef CHARTBUBBLESERIES_P_H
#define CHARTBUBBLESERIES_P_H

#include "chartbubbleseries.h"
#include "chartpointseries_p.h"
#include "chartserieslabel_p.h"

// Holds the alpha and the size limits of a bubble series and overrides the hooks that make its
// item and widen the axis margin for its radius. init_1() has to follow construction, as it needs
// the public object.
class ZARVEL_CHART_EXPORT ChartBubbleSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartBubbleSeries2DPrivate();

    void init_1();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void correctAxisSideMargins(ChartAxis *axis, double min, double max, double &margin) override;
    int seriesPointValueIndex() const override;

    static ChartBubbleSeries2DPrivate *get(const ChartBubbleSeries2D *series);

    // Below 255, so overlapping bubbles show through each other by default.
    int transparency = 175;
    double minSize = 1.5;
    double maxSize = 3.5;
};

class ZARVEL_CHART_EXPORT ChartBubbleSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;
};

#endif
