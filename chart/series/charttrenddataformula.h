// SPDX-License-Identifier: MIT
#ifndef CHARTTRENDDATAFORMULA_H
#define CHARTTRENDDATAFORMULA_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartdataformula.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

class ChartTrendDataFormulaPrivate;

// A regression trend line fitted to the points of an entry series, sampled
// about once a pixel across the X axis, with its equation as text.
class ZARVEL_CHART_EXPORT ChartTrendDataFormula : public ChartDataFormula
{
    Q_OBJECT
public:
    enum TrendType
    {
        TrendLinear = 0,
        TrendExponential = 1,
        TrendLogarithmic = 2,
        TrendPolynomial = 3,
        TrendPower = 4,
    };

    ChartTrendDataFormula(TrendType type, ChartSeries *entrySeries, const QVariant &data = QVariant());
    ~ChartTrendDataFormula() override;

    void buildPoints() override;
    bool isNonDiscreteCurve() const override;
    virtual QString formulaToString() const;
    // Lets a derived formula give the value at x itself (true when it did).
    virtual bool calcYValue(double x, QVariant &value);

    void setTrendType(TrendType type, const QVariant &data = QVariant());
    TrendType trendType() const;
    // Kept within 2 to 6.
    void setPolynomialTrendOrder(int order);
    int polynomialTrendOrder() const;
    // The X span to sample and to show; equal ends mean the X axis' range.
    void setTrendRange(double minValue, double maxValue);
    void trendRange(double &minValue, double &maxValue) const;
    void setEntrySeries(ChartSeries *series);

    // The line in pixels, from the last build.
    const QList<QPointF> &screenPoints() const;
    // Empty when no fit could be made (too few usable points, all at one
    // X, or a result that is no finite number).
    const QList<double> &coefficients() const;
    void setCoefficients(const QList<double> &coefficients);
    void appendCoefficient(double value);
    void clearCoefficients();
    // True after a build whose fit could not be made: then the formula
    // draws no line and gives no text. Coefficients set by hand clear it.
    bool fitFailed() const;
    // How many fits were made: a fit is made again only when the entry
    // series' points, the kind or the order changed.
    int fitCount() const;

private:
    Q_DECLARE_PRIVATE(ChartTrendDataFormula)
    Q_DISABLE_COPY(ChartTrendDataFormula)
};

#endif
