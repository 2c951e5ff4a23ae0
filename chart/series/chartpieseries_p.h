// SPDX-License-Identifier: MIT
#ifndef CHARTPIESERIES_P_H
#define CHARTPIESERIES_P_H

#include "chartpieseries.h"
#include "chartmodelcontroller_p.h"
#include "chartseries_p.h"
#include "chartserieslabel_p.h"
#include "chartview_p.h"

#include <memory>

// Lays out every label item of a view's labels container, those of every
// series of the view (the circular and piled kinds lay their series into
// one place).
void zvl_calculateViewLabels(ChartViewItem *viewItem);

class ZARVEL_CHART_EXPORT ChartPieSeriesPrivate : public ChartSeriesPrivate
{
public:
    ChartPieSeriesPrivate();
    ~ChartPieSeriesPrivate() override;

    void init();

    static ChartPieSeriesPrivate *get(const ChartPieSeries *series);

    std::unique_ptr<ChartDataTablePrivate> data;
    ChartModelController *modelController = nullptr;
    ChartBorder *border = nullptr;
    int holePercent = 0;
    int heightPercent = 100;
    int explodeRelativeSizePercent = 10;
    int rotation = 0;
};

class ZARVEL_CHART_EXPORT ChartPieSeries2DPrivate : public ChartPieSeriesPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;
    void init();
};

class ZARVEL_CHART_EXPORT ChartDoughnutSeries2DPrivate : public ChartPieSeries2DPrivate
{
};

class ZARVEL_CHART_EXPORT ChartPieSeries3DPrivate : public ChartPieSeries2DPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;

    int aspectAngle = 45;
};

class ZARVEL_CHART_EXPORT ChartDoughnutSeries3DPrivate : public ChartDoughnutSeries2DPrivate
{
public:
    ChartView *createView(QObject *parent) override;
    bool isViewSeries(ChartView *view) const override;

    int aspectAngle = 45;
};

class ZARVEL_CHART_EXPORT ChartPieView2DPrivate : public ChartViewPrivate
{
    Q_OBJECT
public:
    ChartViewItem *createItem(GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartPieView3DPrivate : public ChartViewPrivate
{
    Q_OBJECT
public:
    ChartViewItem *createItem(GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartPieSeriesLabelPrivate : public ChartSeriesLabelPrivate
{
public:
    ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent) override;

    ChartPieSeriesLabel::PieLabelPosition position = ChartPieSeriesLabel::PieLabelOutside;
};

// A slice's value comes from the X cell, its label from the Y cell, at
// loading, at an edit and for an inserted row alike.
class ZARVEL_CHART_EXPORT ChartPieModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    void insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void modelChanged(QModelIndex topLeft, QModelIndex bottomRight) override;
    void reloadData() override;

    ChartPieSeries *downCastSeries() const;
};

// Where the labels were painted, for the tests of their placement.
class ChartPieLabelBoxesPrivate
{
public:
    // The labels painted so far in the current paint.
    static const QList<QRectF> &labelRectangles(const ChartPieLabelsItem *item) { return item->m_rects; }
    // The rectangle of the label as last painted, empty when not painted.
    static QRectF paintedRect(const ChartSliceLabelItem *item) { return item->m_painted; }
};

#endif
