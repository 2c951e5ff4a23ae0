// SPDX-License-Identifier: MIT
#include "chartdataformula.h"
#include "chartdataformula_p.h"
#include "chartseries.h"

// ---------------------------------------------------------------- private

ChartDataFormulaPrivate::~ChartDataFormulaPrivate() = default;

void ChartDataFormulaPrivate::init()
{
    parentSeries = nullptr;
}

double ChartDataFormulaPrivate::calcEMA(double value, double previous, double alpha)
{
    // A previous average of 0 counts as none yet, so the value itself starts the average, and an
    // alpha of 0 does the same. Otherwise 10 after 20 with alpha 0.25 gives 0.75 * 20 + 0.25 * 10
    // = 17.5.
    if (previous == 0 || alpha == 0)
        return value;
    return (1 - alpha) * previous + alpha * value;
}

// One smoothing step, not a running average: the mean of all values but the last serves as the
// previous average. An alpha of -1 selects 2 / (count + 1), so 1, 2, 3, 6 give alpha 0.4, mean 2
// and 0.6 * 2 + 0.4 * 6 = 3.6.
double ChartDataFormulaPrivate::calcEMAOnArray(const double *values, int count, double alpha)
{
    if (!values || count <= 0)
        return 0;
    if (count == 1)
        return values[0];
    if (alpha == -1)
        alpha = 2.0 / (count + 1);
    return calcEMA(values[count - 1], calcSMAOnArray(values, count - 1), alpha);
}

double ChartDataFormulaPrivate::calcSMAOnArray(const double *values, int count)
{
    if (!values || count <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += values[i];
    return sum / count;
}

// ---------------------------------------------------------------- base

ChartDataFormula::ChartDataFormula(QObject *parent)
    : ChartDataFormula(*new ChartDataFormulaPrivate, parent)
{
}

// d must come from new, since d_ptr deletes it.
ChartDataFormula::ChartDataFormula(ChartDataFormulaPrivate &d, QObject *parent)
    : QObject(parent)
    , d_ptr(&d)
{
    d.q_ptr = this;
    d.init();
}

ChartDataFormula::~ChartDataFormula() = default;

bool ChartDataFormula::isNonDiscreteCurve() const
{
    return false;
}

int ChartDataFormula::inputSeriesCount() const
{
    Q_D(const ChartDataFormula);
    return int(d->inputSeries.size());
}

ChartSeries *ChartDataFormula::inputSeriesAt(int index) const
{
    Q_D(const ChartDataFormula);
    // inputSeriesCount() is virtual and may report more than the list holds, so the list's own
    // size is checked too.
    if (index < 0 || index >= inputSeriesCount() || index >= d->inputSeries.size())
        return nullptr;
    return d->inputSeries.at(index);
}

// A null series matches the first entry whose series has been deleted; a duplicate gives its
// lowest index.
int ChartDataFormula::findInputSeriesIndex(ChartSeries *series) const
{
    const int n = inputSeriesCount();
    for (int i = 0; i < n; ++i) {
        if (inputSeriesAt(i) == series)
            return i;
    }
    return -1;
}

ChartSeries *ChartDataFormula::parentSeries() const
{
    Q_D(const ChartDataFormula);
    return d->parentSeries;
}

void ChartDataFormula::setParentSeries(ChartSeries *series)
{
    Q_D(ChartDataFormula);
    d->parentSeries = series;
}

QVariant ChartDataFormula::data() const
{
    Q_D(const ChartDataFormula);
    return d->data;
}

void ChartDataFormula::setData(const QVariant &data)
{
    Q_D(ChartDataFormula);
    d->data = data;
}
