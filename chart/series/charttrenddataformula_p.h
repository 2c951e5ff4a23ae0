// SPDX-License-Identifier: MIT
#ifndef CHARTTRENDDATAFORMULA_P_H
#define CHARTTRENDDATAFORMULA_P_H

#include "charttrenddataformula.h"
#include "chartdataformula_p.h"

class ZARVEL_CHART_EXPORT ChartTrendDataFormulaPrivate : public ChartDataFormulaPrivate
{
    Q_DECLARE_PUBLIC(ChartTrendDataFormula)
public:
    void calcTrendCoefficients();
    // Null when no value exists at x (outside the curve's domain).
    QVariant calcYValue(double x);

    int trendType = -1;
    QList<QPointF> screenPoints;
    QList<double> coefficients;
    double trendMin = 0;
    double trendMax = 0;
    int polynomialOrder = 2;
    bool fitFailed = false;
    int fitCount = 0;
    // What the last fit was made from: the entry's table and its revision,
    // the kind and the order.
    const void *fittedTable = nullptr;
    quint64 fittedRevision = 0;
    int fittedType = -1;
    int fittedOrder = -1;
    int fittedScale = -1;
    bool fitted = false;

private:
    void fitLine(int kind);
    void fitPolynomial();
};

#endif
