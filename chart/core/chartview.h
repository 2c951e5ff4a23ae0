// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW_H
#define CHARTVIEW_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

class Chart;
class ChartSeries;
class ChartTitle;
class ChartViewPrivate;

// An area of the chart that shows series; the base of every view kind.
class ZARVEL_CHART_EXPORT ChartView : public QObject
{
    Q_OBJECT
public:
    ~ChartView() override;

    Chart *chart() const;
    const QList<ChartSeries *> &series() const;
    const QList<ChartTitle *> &titles() const;

    // False for null and for a series this view cannot show.
    bool appendSeries(ChartSeries *series);
    // The series is neither deleted nor reparented; it has no view after.
    void removeSeries(ChartSeries *series);
    // Deletes every series.
    void clearSeries();

protected:
    ChartView(ChartViewPrivate &d, QObject *parent);

private:
    ZVL_DECLARE_PRIVATE(ChartView)
    Q_DISABLE_COPY(ChartView)
};

#endif
