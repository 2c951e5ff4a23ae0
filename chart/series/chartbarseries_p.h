// SPDX-License-Identifier: MIT
#ifndef CHARTBARSERIES_P_H
#define CHARTBARSERIES_P_H

#include "chartbarseries.h"
#include "chartseries2d_p.h"
#include "chartserieslabel_p.h"

#include <memory>

// Keeps the settings of a bar series behind its public class and overrides the hooks that make the
// series' item and correct the axis margins. The stacked variant derives from it, adds the pile
// height and group and overrides item creation again, while the label and model controller parts
// stand beside it.
class ZARVEL_CHART_EXPORT ChartBarSeries2DPrivate : public ChartSeries2DPrivate
{
public:
    ChartBarSeries2DPrivate();
    ~ChartBarSeries2DPrivate() override;

    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void correctAxisSideMargins(ChartAxis *axis, double min, double max, double &margin) override;
    int defaultShadowAngle() const override;

    static ChartBarSeries2DPrivate *get(const ChartBarSeries2D *series);

    // Starts null, since the public modelController() makes it on first use.
    ChartModelController *modelController = nullptr;
    ChartFillDrawHelper *fillHelper = nullptr;
    std::unique_ptr<ChartBorder> border;
    bool sideBySide = true;
    double width = 0.6;
    // The drawn gap is this plus one, so the default leaves two pixels between neighbouring bars.
    int distanceFixed = 1;
    int transparency = 255;
};

class ZARVEL_CHART_EXPORT ChartStackedBarSeries2DPrivate : public ChartBarSeries2DPrivate
{
public:
    void initStacked();
    ChartView *createView(QObject *parent) override;
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    virtual bool isSeriesView(ChartView *view) const;

    // At 0 the piles keep their raw sums; at 100 a pile summing to 40 is stretched to end at 100.
    double stackHeight = 0;
    int stackGroup = 0;
};

class ZARVEL_CHART_EXPORT ChartBarSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;

    ChartBarSeriesLabel::BarLabelPosition position = ChartBarSeriesLabel::ChartBarLabelTop;
};

// A bar's value comes from the X cell, its category label from the Y cell.
class ZARVEL_CHART_EXPORT ChartBarModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    void insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void modelChanged(QModelIndex topLeft, QModelIndex bottomRight) override;
    void reloadData() override;

    ChartBarSeries2D *downCastSeries() const;
};

#endif
