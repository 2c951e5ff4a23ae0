// SPDX-License-Identifier: MIT
#include "chartdataformula.h"
#include "chartseries.h"

ChartDataFormula::ChartDataFormula(QObject *parent)
    : QObject(parent)
{
}

ChartDataFormula::~ChartDataFormula() = default;

ChartSeries *ChartDataFormula::parentSeries() const
{
    return m_series;
}

void ChartDataFormula::setParentSeries(ChartSeries *series)
{
    m_series = series;
}
