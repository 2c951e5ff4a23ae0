// SPDX-License-Identifier: MIT
#include "charttrenddataformula.h"
#include "charttrenddataformula_p.h"
#include "chartdata.h"
#include "chartmath.h"
#include "chartseries2d.h"
#include "chartview2d.h"

#include <QtCore/qpointer.h>

#include <cmath>
#include <vector>

// ---------------------------------------------------------------- trend fits

namespace {
// An empty list passes as finite, so a fit that found nothing has to be caught by the isEmpty()
// test in calcTrendCoefficients.
bool allFinite(const QList<double> &values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}
} // namespace

// Least squares for the four trends with two coefficients. Exponential, logarithmic and power
// trends are made straight by taking the logarithm of y, of x or of both, and then share the sums
// below. The input must be a ChartSeries2D, which calcTrendCoefficients checks first. That caller
// also clears the coefficients beforehand, because the early return here leaves them untouched.
void ChartTrendDataFormulaPrivate::fitLine(int kind)
{
    Q_Q(ChartTrendDataFormula);
    auto *entry = qobject_cast<ChartSeries2D *>(q->inputSeriesAt(0));
    const bool qualitative = entry->xScaleType() == ChartSeries2D::ScaleQualitative;
    const bool logX = kind == ChartTrendDataFormula::TrendLogarithmic || kind == ChartTrendDataFormula::TrendPower;
    const bool logY = kind == ChartTrendDataFormula::TrendExponential || kind == ChartTrendDataFormula::TrendPower;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    double lowest = qInf(), highest = -qInf();
    int n = 0;
    const int count = entry->count();
    for (int i = 0; i < count; ++i) {
        const ChartDataPoint *point = entry->at(i);
        // Text arguments have no number, so a point counts by its position from 1. A skipped point
        // still uses up its position: with a gap at index 1, the next point keeps x = 3.
        double x = qualitative ? i + 1 : point->valueX();
        double y = point->valueY();
        // Points the transform cannot take, and gaps, stay out of the fit.
        if (!std::isfinite(x) || !std::isfinite(y) || (logX && x <= 0) || (logY && y <= 0))
            continue;
        if (logX)
            x = std::log(x);
        if (logY)
            y = std::log(y);
        // Taken after the logarithm, so the limits compare the same x values that go into the
        // sums.
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
        ++n;
    }
    // Points all at one X give no slope; round-off would not leave the
    // denominator at exactly zero then.
    const double denominator = sxx * n - sx * sx;
    if (n < 2 || lowest == highest || denominator == 0)
        return;
    // For (1,3), (2,5), (3,7) the sums are sx = 6, sy = 15, sxy = 34, sxx = 14, so the denominator
    // is 14 * 3 - 36 = 6, the slope (102 - 90) / 6 = 2 and the intercept (15 - 12) / 3 = 1.
    const double slope = (sxy * n - sx * sy) / denominator;
    const double intercept = (sy - sx * slope) * (1.0 / n);
    // The order of the pair depends on the trend, and calcYValue and formulaToString rely on it.
    // With y in logarithms the intercept is ln(a), so the factor e^intercept comes first and the
    // exponent second; otherwise the slope comes first and the constant second.
    if (logY)
        coefficients = {std::exp(intercept), slope};
    else
        coefficients = {slope, intercept};
}

// Collects the usable points into plain arrays for the regression, numbering text arguments from 1
// as fitLine does. With no points or a failed regression the coefficients stay as the caller
// cleared them, which it then records as a failed fit.
void ChartTrendDataFormulaPrivate::fitPolynomial()
{
    Q_Q(ChartTrendDataFormula);
    auto *entry = qobject_cast<ChartSeries2D *>(q->inputSeriesAt(0));
    const bool qualitative = entry->xScaleType() == ChartSeries2D::ScaleQualitative;
    const int count = entry->count();
    std::vector<double> x;
    std::vector<double> y;
    x.reserve(size_t(count));
    y.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const ChartDataPoint *point = entry->at(i);
        const double px = qualitative ? i + 1 : point->valueX();
        if (!std::isfinite(px) || !std::isfinite(point->valueY()))
            continue;
        x.push_back(px);
        y.push_back(point->valueY());
    }
    if (x.empty())
        return;
    // The regression writes to a local list, so a partial result of a failed run never reaches the
    // coefficients.
    QList<double> found;
    if (ChartMath::polynomialRegression(x.data(), y.data(), int(x.size()), polynomialOrder, found))
        coefficients = found;
}

// Brings the coefficients up to date with the input series, fitting again only if the table, its
// revision, the trend type, the polynomial order or the X scale differs from the last fit. Without
// a 2D input series, or with a type outside TrendLinear to TrendPower, it returns and leaves both
// the coefficients and the remembered state as they were.
void ChartTrendDataFormulaPrivate::calcTrendCoefficients()
{
    Q_Q(ChartTrendDataFormula);
    auto *entry = qobject_cast<ChartSeries2D *>(q->inputSeriesAt(0));
    if (!entry || trendType < ChartTrendDataFormula::TrendLinear || trendType > ChartTrendDataFormula::TrendPower)
        return;
    ChartDataTablePrivate *table = entry->data();
    // A fit over a million points is made once per change of what it
    // reads, not once a paint.
    if (fitted && fittedTable == table && table && fittedRevision == table->revision() && fittedType == trendType
        && fittedOrder == polynomialOrder && fittedScale == int(entry->xScaleType()))
        return;
    coefficients.clear();
    if (trendType == ChartTrendDataFormula::TrendPolynomial)
        fitPolynomial();
    else
        fitLine(trendType);
    ++fitCount;
    // Large values can overflow, for example in the std::exp of fitLine. One infinite or NaN
    // coefficient spoils the curve, so the whole set is dropped and the fit counts as failed.
    if (!allFinite(coefficients))
        coefficients.clear();
    fitFailed = coefficients.isEmpty();
    // Set for a failed fit too, so data that cannot be fitted is not tried again until one of the
    // remembered values changes.
    fitted = true;
    fittedTable = table;
    fittedRevision = table ? table->revision() : 0;
    fittedType = trendType;
    fittedOrder = polynomialOrder;
    fittedScale = int(entry->xScaleType());
}

// The value of the trend at x, or an invalid QVariant where the curve has none. The overload of
// the public class is asked first; when it returns false, the coefficients are used.
QVariant ChartTrendDataFormulaPrivate::calcYValue(double x)
{
    Q_Q(ChartTrendDataFormula);
    QVariant value;
    if (q->calcYValue(x, value))
        return value;
    if (coefficients.isEmpty())
        return QVariant();
    const double a = coefficients.at(0);
    // A list set by hand may hold a single number; the second coefficient then counts as 0.
    const double b = coefficients.size() > 1 ? coefficients.at(1) : 0;
    switch (trendType) {
    case ChartTrendDataFormula::TrendLinear:
        return a * x + b;
    case ChartTrendDataFormula::TrendExponential: {
        const double e = std::exp(b * x);
        return std::isnan(e) ? QVariant() : QVariant(a * e);
    }
    case ChartTrendDataFormula::TrendLogarithmic: {
        // std::log(0) is minus infinity, which the NaN test below would let through. Negative x
        // gives NaN and is caught there.
        if (x == 0)
            return QVariant();
        const double l = std::log(x);
        return std::isnan(l) ? QVariant() : QVariant(a * l + b);
    }
    case ChartTrendDataFormula::TrendPolynomial: {
        // The highest power comes first. {1, -2, 3} means x^2 - 2x + 3, so x = 2 gives 4 - 4 + 3 =
        // 3.
        const qsizetype n = coefficients.size();
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double power = std::pow(x, int(n - 1 - i));
            if (std::isnan(power))
                return QVariant();
            sum += coefficients.at(i) * power;
        }
        return sum;
    }
    case ChartTrendDataFormula::TrendPower: {
        // A negative x with a fractional exponent gives NaN, and so no value.
        const double p = std::pow(x, b);
        return std::isnan(p) ? QVariant() : QVariant(a * p);
    }
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------- trend formula

ChartTrendDataFormula::ChartTrendDataFormula(TrendType type, ChartSeries *entrySeries, const QVariant &data)
    : ChartDataFormula(*new ChartTrendDataFormulaPrivate, nullptr)
{
    Q_D(ChartTrendDataFormula);
    d->trendType = type;
    // A null series is not added, so the input list never starts with a null pointer.
    if (entrySeries)
        d->inputSeries.append(entrySeries);
    d->data = data;
}

ChartTrendDataFormula::~ChartTrendDataFormula() = default;

bool ChartTrendDataFormula::isNonDiscreteCurve() const
{
    return true;
}

// Returning false leaves the value to the coefficients. An implementation that returns true must
// have filled the second argument, since ChartTrendDataFormulaPrivate::calcYValue returns it as it
// is.
bool ChartTrendDataFormula::calcYValue(double, QVariant &)
{
    return false;
}

// Turns the trend into pixel positions in screenPoints: refreshes the fit, chooses the X range,
// then samples the curve through both axes. The points are cleared first, so each early return
// leaves no curve rather than an outdated one.
void ChartTrendDataFormula::buildPoints()
{
    Q_D(ChartTrendDataFormula);
    d->screenPoints.clear();
    ChartSeries *parent = parentSeries();
    if (!parent)
        return;
    // The series shows the curve alone. An empty table asks for nothing,
    // so a build inside a paint never asks for another paint.
    if (ChartDataTablePrivate *own = parent->data())
        own->clear();
    auto *view = qobject_cast<ChartView2D *>(parent->view());
    ChartAxis *axisX = view ? view->axisX() : nullptr;
    ChartAxis *axisY = view ? view->axisY() : nullptr;
    if (!axisX || !axisY || !qobject_cast<ChartSeries2D *>(inputSeriesAt(0)))
        return;
    d->calcTrendCoefficients();
    if (d->coefficients.isEmpty())
        return;

    double lo = axisX->viewMinValue();
    double hi = axisX->viewMaxValue();
    double span = hi - lo;
    const QRect axisRect = axisX->boundingRect();
    // QRect::right() is left + width - 1, so this is one less than the width, and pixels + 1 below
    // is the full width. -1 marks an axis without a rectangle.
    const int pixels = axisRect.isNull() ? -1
                                         : (axisX->isVertical() ? axisRect.bottom() - axisRect.top()
                                                                : axisRect.right() - axisRect.left());
    auto *entry = qobject_cast<ChartSeries2D *>(inputSeriesAt(0));
    const bool qualitative = entry && entry->xScaleType() == ChartSeries2D::ScaleQualitative;
    double base = span;
    // Equal limits mean that no range was set.
    const bool ranged = d->trendMin != d->trendMax;
    if (ranged) {
        lo = d->trendMin;
        hi = d->trendMax;
        span = hi - lo;
        base = span;
    } else if (qualitative) {
        // Text arguments run from 1 to the number of points, matching the numbering used by the
        // fit. The base keeps the visible span of the axis, so the step still follows the pixels.
        lo = 1;
        hi = entry->count();
        span = hi - 1;
    }
    // About one sample for each pixel: a span of 20 over 400 pixels gives a step of 0.05. Without
    // a rectangle the span is cut into ten parts.
    const double step = pixels == -1 ? span / 10 : base / (pixels + 1);
    // Only a real change of the range may touch the axis: each change asks
    // for a rebuild, and this runs inside a paint.
    if (ranged) {
        if (axisX->minValue() != lo)
            axisX->setMinValue(lo);
        if (axisX->maxValue() != hi)
            axisX->setMaxValue(hi);
    }
    // The fit numbers text arguments from 1 while the axis is asked for positions from 0, so x = 1
    // becomes axis value 0.
    const double shift = qualitative ? 1 : 0;
    const bool turned = axisX->isVertical();
    // Adds one point, leaving out positions that do not map to finite pixels. When the X axis is
    // vertical the two coordinates trade places.
    const auto place = [&](double x, double y) {
        const double px = axisX->pointFromValue(x - shift);
        const double py = axisY->pointFromValue(y);
        if (std::isfinite(px) && std::isfinite(py))
            d->screenPoints.append(turned ? QPointF(py, px) : QPointF(px, py));
    };
    // A straight line needs only its two ends.
    if (d->trendType == TrendLinear) {
        place(lo, d->calcYValue(lo).toReal());
        place(hi, d->calcYValue(hi).toReal());
        return;
    }
    // A zero step would keep the loop below from advancing, and a NaN or infinite one gives no
    // usable positions.
    if (step == 0 || !std::isfinite(step))
        return;
    const double stride = std::fabs(step);
    // The loop may run one stride past the end and the position is then cut back to hi, so the
    // curve ends exactly there. From 0 to 1 with a stride of 0.3 the samples are 0, 0.3, 0.6, 0.9
    // and 1.
    const double end = hi + stride;
    for (double x = lo; x < end; x += stride) {
        const double at = std::min(x, hi);
        const QVariant value = d->calcYValue(at);
        if (value.isValid())
            place(at, value.toReal());
        if (at >= hi)
            break;
    }
}

// Writes the coefficients out as text, dropping factors of 1 and terms of 0 in many cases.
// Negative constants are written as a minus sign and their absolute value: a linear {2, -3} gives
// "y = 2 x - 3". After a failed fit the text is empty.
QString ChartTrendDataFormula::formulaToString() const
{
    Q_D(const ChartTrendDataFormula);
    if (d->fitFailed)
        return QString();
    const QList<double> &c = d->coefficients;
    const double a = c.isEmpty() ? 0 : c.at(0);
    const double b = c.size() > 1 ? c.at(1) : 0;
    switch (d->trendType) {
    case TrendLinear:
        if (c.isEmpty())
            return QStringLiteral("y = 0");
        if (b > 0) {
            if (a == 1)
                return QStringLiteral("y = x + %1").arg(b);
            if (a == 0)
                return QStringLiteral("y = %1").arg(b);
            return QStringLiteral("y = %1 x + %2").arg(a).arg(b);
        }
        if (b == 0)
            return a != 0 ? QStringLiteral("y = %1 x").arg(a) : QStringLiteral("y = 0");
        if (a == 1)
            return QStringLiteral("y = x - %1").arg(std::fabs(b));
        if (a == 0)
            return QStringLiteral("y = %1").arg(b);
        return QStringLiteral("y = %1 x - %2").arg(a).arg(std::fabs(b));
    case TrendExponential:
        if (b == 0)
            return QStringLiteral("y = %1").arg(a);
        if (a == 1)
            return QStringLiteral("y = e^%1x").arg(b);
        return QStringLiteral("y = %1 e^%2x").arg(a).arg(b);
    case TrendLogarithmic:
        if (b > 0) {
            if (a == 1)
                return QStringLiteral("y = ln(x) + %1").arg(b);
            if (a == 0)
                return QStringLiteral("y = %1").arg(b);
            return QStringLiteral("y = %1 ln(x) + %2").arg(a).arg(b);
        }
        if (b == 0)
            return a == 1 ? QStringLiteral("y = ln(x)") : QStringLiteral("y = %1 ln(x)").arg(a);
        if (a == 1)
            return QStringLiteral("y = ln(x) - %1").arg(std::fabs(b));
        if (a == 0)
            return QStringLiteral("y = -%1").arg(std::fabs(b));
        return QStringLiteral("y = %1 ln(x) - %2").arg(a).arg(std::fabs(b));
    case TrendPower:
        if (a == 1) {
            if (b == 1)
                return QStringLiteral("y = x");
            if (b == 0)
                return QStringLiteral("y = 1");
            return QStringLiteral("y = x^%1").arg(b);
        }
        if (b == 1)
            return QStringLiteral("y = %1 x").arg(a);
        if (b == 0)
            return QStringLiteral("y = %1").arg(a);
        return QStringLiteral("y = %1 x^%2").arg(a).arg(b);
    // Terms run from the highest power down and zero terms are left out: {2, 0, -1} gives "y = 2
    // x^2 - 1".
    case TrendPolynomial: {
        QString text = QStringLiteral("y = ");
        const qsizetype n = c.size();
        for (qsizetype i = 0; i < n; ++i) {
            const double k = c.at(i);
            const int power = int(n - 1 - i);
            if (k == 0)
                continue;
            QString piece;
            if (k > 0 && i == 0)
                piece = power >= 2 ? QStringLiteral("%1 x^%2") : power == 1 ? QStringLiteral("%1 x") : QStringLiteral("%1");
            else if (k > 0)
                piece = power >= 2 ? QStringLiteral(" + %1 x^%2")
                                   : power == 1 ? QStringLiteral(" + %1 x") : QStringLiteral(" + %1");
            else
                piece = power >= 2 ? QStringLiteral(" - %1 x^%2")
                                   : power == 1 ? QStringLiteral(" - %1 x") : QStringLiteral(" - %1");
            // QString::arg fills the lowest numbered marker, so the coefficient must go in before
            // the power. Only terms of power 2 and up have a second marker.
            piece = piece.arg(std::fabs(k));
            if (power >= 2)
                piece = piece.arg(power);
            text += piece;
        }
        return text;
    }
    default:
        return QString();
    }
}

void ChartTrendDataFormula::setTrendType(TrendType type, const QVariant &data)
{
    Q_D(ChartTrendDataFormula);
    d->trendType = type;
    d->data = data;
    // Building can change the axis limits, and code reacting to that may delete this formula. The
    // QPointer turns null then, and nothing of the object is touched afterwards.
    const QPointer<ChartTrendDataFormula> guard(this);
    buildPoints();
    if (!guard)
        return;
    if (ChartSeries *parent = parentSeries())
        parent->internalUpdate(ChartObject::UpdateView);
}

ChartTrendDataFormula::TrendType ChartTrendDataFormula::trendType() const
{
    Q_D(const ChartTrendDataFormula);
    return TrendType(d->trendType);
}

// Keeps the order between 2 and 6, so 1 becomes 2 and 9 becomes 6. The remembered fit need not be
// reset, as calcTrendCoefficients compares the order itself.
void ChartTrendDataFormula::setPolynomialTrendOrder(int order)
{
    Q_D(ChartTrendDataFormula);
    d->polynomialOrder = ChartMath::clamp(order, 2, 6);
    if (ChartSeries *parent = parentSeries())
        parent->internalUpdate(ChartObject::UpdateView);
}

int ChartTrendDataFormula::polynomialTrendOrder() const
{
    Q_D(const ChartTrendDataFormula);
    return d->polynomialOrder;
}

// Accepts the limits in either order; equal ones switch the range off. Nothing is redrawn here, so
// the range takes effect with the next buildPoints.
void ChartTrendDataFormula::setTrendRange(double minValue, double maxValue)
{
    Q_D(ChartTrendDataFormula);
    d->trendMin = std::min(minValue, maxValue);
    d->trendMax = std::max(minValue, maxValue);
}

void ChartTrendDataFormula::trendRange(double &minValue, double &maxValue) const
{
    Q_D(const ChartTrendDataFormula);
    minValue = d->trendMin;
    maxValue = d->trendMax;
}

void ChartTrendDataFormula::setEntrySeries(ChartSeries *series)
{
    Q_D(ChartTrendDataFormula);
    d->inputSeries.clear();
    if (series)
        d->inputSeries.append(series);
    // The remembered fit is known by the table's address and revision, which a different table
    // could happen to share. Resetting the flag forces a new fit for the new series.
    d->fitted = false;
}

// A reference to the live list, which each buildPoints clears and fills again; copy it to keep the
// points.
const QList<QPointF> &ChartTrendDataFormula::screenPoints() const
{
    Q_D(const ChartTrendDataFormula);
    return d->screenPoints;
}

const QList<double> &ChartTrendDataFormula::coefficients() const
{
    Q_D(const ChartTrendDataFormula);
    return d->coefficients;
}

void ChartTrendDataFormula::setCoefficients(const QList<double> &coefficients)
{
    Q_D(ChartTrendDataFormula);
    d->coefficients = coefficients;
    // Lifts an earlier failure, because formulaToString would otherwise return an empty string
    // despite the new coefficients.
    d->fitFailed = false;
    d->fitted = false;
}

void ChartTrendDataFormula::appendCoefficient(double value)
{
    Q_D(ChartTrendDataFormula);
    d->coefficients.append(value);
    d->fitFailed = false;
    d->fitted = false;
}

void ChartTrendDataFormula::clearCoefficients()
{
    Q_D(ChartTrendDataFormula);
    d->coefficients.clear();
    d->fitFailed = false;
    d->fitted = false;
}

bool ChartTrendDataFormula::fitFailed() const
{
    Q_D(const ChartTrendDataFormula);
    return d->fitFailed;
}

// Counts the fits actually carried out, failed ones included; calls answered from the remembered
// fit do not raise it.
int ChartTrendDataFormula::fitCount() const
{
    Q_D(const ChartTrendDataFormula);
    return d->fitCount;
}
