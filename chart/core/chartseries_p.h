// SPDX-License-Identifier: MIT
#ifndef CHARTSERIES_P_H
#define CHARTSERIES_P_H

#include "chartseries.h"
#include "chartdataformula.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class ChartAxis;
class ChartAxisScaleTypes;
class ChartDataFormula;
class ChartSeriesLabel;

class ZARVEL_CHART_EXPORT ChartSeriesPrivate : public QObject
{
public:
    // Public here: the derived private classes reach their object through it.
    Q_DECLARE_PUBLIC(ChartSeries)
    ChartSeriesPrivate();
    ~ChartSeriesPrivate() override;

    // A new view of the kind that shows this series.
    virtual ChartView *createView(QObject *parent) = 0;
    virtual bool isViewSeries(ChartView *view) const = 0;
    virtual ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) = 0;
    virtual void correctAxisSideMargins(ChartAxis *axis, double min, double max, double &margin);
    virtual int seriesPointValueIndex() const;
    virtual void setView(ChartView *view);
    virtual int defaultShadowAngle() const;
    // The scale types the series asks of its axes; null where it asks none.
    virtual const ChartAxisScaleTypes *scaleTypes() const { return nullptr; }

    static ChartSeriesPrivate *get(const ChartSeries *series);
    // Deletes the previous label; the series becomes the new one's parent.
    void setLabel(ChartSeriesLabel *label);
    // A point of the series took another value: the chart shows it.
    void pointChanged(ChartDataPoint *point);

    ChartSeries *q_ptr = nullptr;
    // Guarded: a view deleted on its own leaves no dangling pointer here.
    QPointer<ChartView> view;
    ChartShadowStyle shadowStyle;
    // Owned through the series as parent; guarded against a host deleting it.
    QPointer<ChartSeriesLabel> label;
    // Owned; guarded against a host deleting it on its own.
    QPointer<ChartDataFormula> dataFormula;
    QColor color;
    bool alternateColor = false;
    bool visible = true;
};

#endif
