// SPDX-License-Identifier: MIT
#ifndef CHARTSERIES2D_P_H
#define CHARTSERIES2D_P_H

#include "chartseries2d.h"
#include "chartseries_p.h"


class ZARVEL_CHART_EXPORT ChartSeries2DPrivate : public ChartSeriesPrivate
{
public:
    ChartSeries2DPrivate();
    ~ChartSeries2DPrivate() override;

    void init();
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;

    static ChartSeries2DPrivate *get(const ChartSeries2D *series);

    bool secondaryAxisX = false;
    bool secondaryAxisY = false;
    ChartDataTablePrivate *table;
    ChartSeries2D::ScaleType xScaleType = ChartSeries2D::ScaleQualitative;
    ChartSeries2D::ScaleType yScaleType = ChartSeries2D::ScaleNumerical;
};

#endif
