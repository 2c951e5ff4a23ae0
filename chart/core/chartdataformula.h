// SPDX-License-Identifier: MIT
#ifndef CHARTDATAFORMULA_H
#define CHARTDATAFORMULA_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class ChartSeries;

// A rule that fills a series with computed points (a trend line, say). A
// series holds at most one and deletes it when it is replaced or the series
// goes.
class ZARVEL_CHART_EXPORT ChartDataFormula : public QObject
{
    Q_OBJECT
public:
    explicit ChartDataFormula(QObject *parent = nullptr);
    ~ChartDataFormula() override;

    // The series the formula fills; null once that series is gone.
    ChartSeries *parentSeries() const;
    void setParentSeries(ChartSeries *series);
    virtual void buildPoints() = 0;

private:
    QPointer<ChartSeries> m_series;
};

#endif
