// SPDX-License-Identifier: MIT
#ifndef CHARTSERIES2D_P_H
#define CHARTSERIES2D_P_H

#include "chartseries2d.h"
#include "chartseries_p.h"
#include "chartmodelcontroller_p.h"
#include "chartaxisinterfaces_p.h"

#include <memory>

class ZARVEL_CHART_EXPORT ChartSeries2DPrivate : public ChartSeriesPrivate, public ChartAxisScaleTypes
{
public:
    ChartSeries2DPrivate();
    ~ChartSeries2DPrivate() override;

    const ChartAxisScaleTypes *scaleTypes() const override { return this; }
    int argumentScaleType() const override { return xScaleType; }
    int valueScaleType() const override { return yScaleType; }

    void init();
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;

    static ChartSeries2DPrivate *get(const ChartSeries2D *series);

    bool secondaryAxisX = false;
    bool secondaryAxisY = false;
    std::unique_ptr<ChartDataTablePrivate> table;
    ChartSeries2D::ScaleType xScaleType = ChartSeries2D::ScaleQualitative;
    ChartSeries2D::ScaleType yScaleType = ChartSeries2D::ScaleNumerical;
};

// Fills a 2D series from an item model: X and Y of each point read as
// numbers, dates or date-times.
class ZARVEL_CHART_EXPORT Chart2DModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    Chart2DModelControllerPrivate();
    ~Chart2DModelControllerPrivate() override;

    void insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void modelChanged(QModelIndex topLeft, QModelIndex bottomRight) override;
    void reloadData() override;

    ChartSeries2D *downCastSeries() const;
    // Dates count from the local start of their day; what is no number is 0.
    double valueModelByIndex(const QModelIndex &index) const;
};

#endif
