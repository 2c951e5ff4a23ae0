// SPDX-License-Identifier: MIT
#ifndef CHARTDATAFORMULA_P_H
#define CHARTDATAFORMULA_P_H

#include "chartdataformula.h"

#include <QtCore/qpointer.h>

class ChartSeries;

class ZARVEL_CHART_EXPORT ChartDataFormulaPrivate
{
    Q_DECLARE_PUBLIC(ChartDataFormula)
public:
    virtual ~ChartDataFormulaPrivate();

    void init();

    // Moving averages over the first count values.
    static double calcEMA(double value, double previous, double alpha);
    static double calcEMAOnArray(const double *values, int count, double alpha);
    static double calcSMAOnArray(const double *values, int count);

    ChartDataFormula *q_ptr = nullptr;
    QPointer<ChartSeries> parentSeries;
    // Not owned; one deleted meanwhile reads as null.
    QList<QPointer<ChartSeries>> inputSeries;
    QVariant data;
};

#endif
