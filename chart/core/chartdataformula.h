// SPDX-License-Identifier: MIT
#ifndef CHARTDATAFORMULA_H
#define CHARTDATAFORMULA_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

#include <memory>

class ChartSeries;
class ChartDataFormulaPrivate;

// A rule that fills a series with computed points (a trend line, say). A
// series holds at most one and deletes it when it is replaced or the series
// goes.
class ZARVEL_CHART_EXPORT ChartDataFormula : public QObject
{
    Q_OBJECT
public:
    explicit ChartDataFormula(QObject *parent = nullptr);
    ~ChartDataFormula() override;

    virtual void buildPoints() = 0;
    // Whether the formula draws a curve of its own in place of the series'
    // points.
    virtual bool isNonDiscreteCurve() const;
    virtual int inputSeriesCount() const;
    // Null outside 0 to inputSeriesCount() - 1, and for a series gone since.
    virtual ChartSeries *inputSeriesAt(int index) const;
    virtual int findInputSeriesIndex(ChartSeries *series) const;

    // The series the formula fills; null once that series is gone.
    ChartSeries *parentSeries() const;
    void setParentSeries(ChartSeries *series);
    // A value kept for the caller.
    QVariant data() const;
    void setData(const QVariant &data);

protected:
    ChartDataFormula(ChartDataFormulaPrivate &d, QObject *parent);

    std::unique_ptr<ChartDataFormulaPrivate> d_ptr;

private:
    Q_DECLARE_PRIVATE(ChartDataFormula)
    Q_DISABLE_COPY(ChartDataFormula)
};

#endif
