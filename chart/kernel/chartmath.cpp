// SPDX-License-Identifier: MIT
#include "chartmath.h"

#include <QtCore/qnumeric.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Holds the numeric side of the chart: angle normalisation, tolerant comparison, rounding, pie hit
// tests and a polynomial fit. A hit test chains the helpers: the direction from the centre is
// normalised, checked against the slice's ends unless the slice is a whole turn, and then the
// distance is compared with the rim. The fit builds its normal equations in a ChartMatrix and a
// ChartVector, solves them by elimination and returns the solution reversed. Both containers own
// raw arrays and have to be sized before data is written.
double ChartMath::ZVL_PI = 3.141592653589793;
// A whole turn, 2π; the similar name ZVL_PI_2 below is the quarter turn π/2.
double ChartMath::ZVL_PI2 = 2.0 * ChartMath::ZVL_PI;
double ChartMath::ZVL_PI_2 = 1.5707963267948966;
double ChartMath::ZVL_RADDEG = 57.29577951308232;
double ChartMath::ZVL_DEGRAD = 0.017453292519943295;
double ChartMath::ZVL_EPSILON = 1.1920928955078125e-07;
double ChartMath::ZVL_EPSILON_1 = 1e-06;
// Default tolerance of fuzzyCmp and the dead zone of sign(). Raising it also widens the range in
// which normalizeRadian answers 0.
double ChartMath::ZVL_METRIC_ACCURACY = 1e-05;

namespace {
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// x reduced by whole periods towards zero, then moved into [0, period).
double normalizeFull(double x, double period)
{
    if (!qIsFinite(x))
        return Nan;
    // For x = -725 and period 360 the quotient truncates to -2, leaving -5, and the step below
    // makes that 355.
    if (std::fabs(x) >= period)
        x -= std::trunc(x / period) * period;
    if (x < 0)
        x += period;
    // A tiny negative x plus one period rounds to the period itself.
    if (x >= period)
        x = 0;
    return x;
}
} // namespace

ChartMatrix::ChartMatrix() = default;

ChartMatrix::ChartMatrix(int rowCount, int columnCount)
{
    resize(rowCount, columnCount);
}

ChartMatrix::~ChartMatrix()
{
    clear();
}

void ChartMatrix::resize(int newRows, int newCols)
{
    // Must come first: clear() frees as many rows as the old count says, and that count is
    // overwritten below.
    clear();
    newRows = std::max(newRows, 0);
    newCols = std::max(newCols, 0);
    if (newRows == 0)
        return;
    data = new double *[newRows];
    for (int r = 0; r < newRows; ++r)
        data[r] = new double[newCols]();
    rows = newRows;
    cols = newCols;
}

void ChartMatrix::clear()
{
    // solveGauss may have exchanged row pointers, but each row is still present once, so each is
    // freed once.
    for (int r = 0; r < rows; ++r)
        delete[] data[r];
    delete[] data;
    data = nullptr;
    rows = 0;
    cols = 0;
}

ChartVector::ChartVector() = default;

ChartVector::ChartVector(int n)
{
    resize(n);
}

ChartVector::~ChartVector()
{
    clear();
}

void ChartVector::resize(int n)
{
    clear();
    n = std::max(n, 0);
    if (n == 0)
        return;
    // The trailing () zeroes the elements; initPolynomial adds into B and relies on that.
    data = new double[n]();
    size = n;
}

void ChartVector::clear()
{
    delete[] data;
    data = nullptr;
    size = 0;
}

double ChartMath::normalizeDegree(double x)
{
    if (!qIsFinite(x))
        return Nan;
    // The quotient of the integer part by whole turns, towards zero; in
    // doubles, so that angles beyond the int range stay defined.
    const double turns = std::trunc(std::trunc(x) / 360.0);
    // 725.5 loses two turns and gives 5.5; -0.5 loses none and is moved up to 359.5.
    double r = x - turns * 360.0;
    if (r < 0)
        r += 360.0;
    return r;
}

double ChartMath::normalizeDegreeFull(double x)
{
    return normalizeFull(x, 360.0);
}

double ChartMath::normalizeRadianFull(double x)
{
    return normalizeFull(x, ZVL_PI2);
}

double ChartMath::normalizeRadian(double x)
{
    if (!qIsFinite(x))
        return Nan;
    // Works on |x| and puts the sign back: -5π/2 is 1.25 turns, the fraction 0.25 remains, and the
    // result is -π/2, where normalizeRadianFull gives 3π/2.
    const double a = std::fabs(x) / ZVL_PI2;
    return ZVL_PI2 * (a - std::floor(a)) * sign(x);
}

int ChartMath::fuzzyCmp(double a, double b, double eps)
{
    if (std::fabs(a - b) <= eps)
        return 0;
    return a > b ? 1 : -1;
}

int ChartMath::fuzzyCmp(double a, double b)
{
    return fuzzyCmp(a, b, ZVL_METRIC_ACCURACY);
}

int ChartMath::sign(double x)
{
    if (qIsNaN(x) || std::fabs(x) < ZVL_METRIC_ACCURACY)
        return 0;
    return x > 0 ? 1 : -1;
}

double ChartMath::radian2Degree(double x)
{
    return x * ZVL_RADDEG;
}

double ChartMath::degree2Radian(double x)
{
    return x * ZVL_DEGRAD;
}

double ChartMath::distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

double ChartMath::distanceToPoint2(const QPointF &a, const QPointF &b)
{
    return distance(b.x() - a.x(), b.y() - a.y());
}

int ChartMath::snapValue(int v, int lo, int hi)
{
    // Testing lo first keeps crossed limits defined, which std::clamp does not: with lo 10 and hi
    // 5, 7 gives 10 and 12 gives 5.
    return v < lo ? lo : std::min(v, hi);
}

int ChartMath::clamp(int v, int lo, int hi)
{
    return v < lo ? lo : std::min(v, hi);
}

int ChartMath::round(double x)
{
    if (qIsNaN(x))
        return 0;
    const double f = std::floor(x);
    const double r = std::fabs(f + 1 - x) <= std::fabs(f - x) ? f + 1 : f;
    // The limits are tested while r is still a double, because converting a double outside the int
    // range is undefined.
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

double ChartMath::angle(double x, double y)
{
    // atan2 would answer π or -π for a negative x depending on the sign of a zero y, so y = 0 is
    // decided below.
    if (y != 0)
        return std::atan2(y, x);
    return x < 0 ? -ZVL_PI : 0.0;
}

double ChartMath::angle(const QPointF &from, const QPointF &to, bool invertY)
{
    // For a target straight above on screen, from (0, 0) to (0, -5), invertY gives π/2 and without
    // it the result is -π/2.
    const double dy = invertY ? from.y() - to.y() : to.y() - from.y();
    return angle(to.x() - from.x(), dy);
}

bool ChartMath::isFullEllipse(double start, double end, bool clockwise, double tolerance)
{
    const double s = normalizeDegreeFull(start);
    const double e = normalizeDegreeFull(end);
    // 0 and 360 normalise to the same angle although the inputs differ, which marks a whole turn.
    if (std::fabs(s - e) < ZVL_EPSILON && std::fabs(start - end) > ZVL_EPSILON)
        return true;
    const double d = normalizeDegreeFull(clockwise ? s - e : e - s);
    return d <= tolerance;
}

bool ChartMath::pointInPie(const QRectF &rect, double startAngle, double endAngle, const QPointF &point,
                           double holeRatio)
{
    if (!rect.contains(point))
        return false;
    const QPointF c = rect.center();
    const double theta = normalizeRadianFull(angle(c, point, false));
    const double start = normalizeRadianFull(startAngle);
    const double end = normalizeRadianFull(endAngle);
    // With clockwise true the measured gap is what the slice leaves open. From 10° to 9.95° that
    // is 0.05°, so the slice counts as full; from 10° to 10.05° it is 359.95° and the angle is
    // tested.
    if (!isFullEllipse(radian2Degree(start), radian2Degree(end), true, 0.10000000149011612)) {
        // A slice with start > end runs through angle 0: 300° to 30° takes in both 350° and 10°.
        const bool inside = start > end ? (theta <= end || theta >= start) : (start <= theta && theta <= end);
        if (!inside)
            return false;
    }
    // The rim of the inscribed ellipse in the point's direction. Taking θ as
    // the ellipse's parameter angle (c + (a·cos θ, b·sin θ)) instead would
    // accept points beyond the rim of a flattened pie.
    const double a = 0.5 * rect.width();
    const double b = 0.5 * rect.height();
    const double s = a * std::sin(theta);
    const double k = b * std::cos(theta);
    const double R = a * b / std::sqrt(s * s + k * k);
    const double d = distanceToPoint2(c, point);
    if (d > R)
        return false;
    return d > R * holeRatio;
}

bool ChartMath::initPolynomial(const double *x, const double *y, int count, int degree, ChartMatrix &A,
                               ChartVector &B)
{
    if (count < 2 || !x || !y)
        return false;
    // The inner clamp needs count - 1 >= 1, which the check above ensures. Three points with
    // degree 9 give m = 2, twenty points give 6.
    const int m = std::clamp(std::clamp(degree, 1, count - 1), 1, 6);
    A.resize(m + 1, m + 1);
    B.resize(m + 1);

    // The power sums Σ x^p for p = 0 .. 2m, and Σ x^j·y for j = 0 .. m.
    QList<double> powerSums(2 * m + 1, 0.0);
    for (int k = 0; k < count; ++k) {
        double power = 1;
        for (int p = 0; p <= 2 * m; ++p) {
            powerSums[p] += power;
            if (p <= m)
                B.data[p] += power * y[k];
            power *= x[k];
        }
    }
    // Row i, column j holds Σ x^(i+j). The points (0,1), (1,3), (2,5) with degree 1 give rows 3 3
    // and 3 5 with B = 9, 13, solved by 1 and 2.
    for (int i = 0; i <= m; ++i) {
        for (int j = 0; j <= m; ++j)
            A.data[i][j] = powerSums[i + j];
    }
    return true;
}

bool ChartMath::solveGauss(ChartMatrix &A, ChartVector &B, ChartVector &X)
{
    // Emptied first, so X holds nothing after a failure; X must be a different object from B.
    X.clear();
    const int n = A.rows;
    if (A.rows != A.cols || B.size != n)
        return false;

    // A zero on the diagonal: take the first row that brings a non-zero there
    // and can take this row's place.
    for (int i = 0; i < n; ++i) {
        if (A.data[i][i] != 0)
            continue;
        for (int j = 0; j < n; ++j) {
            if (j != i && A.data[j][i] != 0 && A.data[i][j] != 0) {
                std::swap(A.data[i], A.data[j]);
                std::swap(B.data[i], B.data[j]);
                break;
            }
        }
    }

    for (int i = 0; i < n - 1; ++i) {
        // A pivot can still become 0 while earlier columns are eliminated, and no rows are
        // exchanged from here on.
        if (A.data[i][i] == 0)
            return false;
        for (int k = i + 1; k < n; ++k) {
            const double g = A.data[k][i] / A.data[i][i];
            for (int j = i; j < n; ++j)
                A.data[k][j] -= A.data[i][j] * g;
            B.data[k] -= g * B.data[i];
        }
    }
    // The last pivot divides too: a singular system (all x equal) has none.
    if (n > 0 && A.data[n - 1][n - 1] == 0)
        return false;

    X.resize(n);
    // Back substitution runs upwards from the last row, since row i needs the unknowns after it.
    for (int i = n - 1; i >= 0; --i) {
        double sum = B.data[i];
        for (int j = i + 1; j < n; ++j)
            sum -= A.data[i][j] * X.data[j];
        X.data[i] = sum / A.data[i][i];
        if (!qIsFinite(X.data[i])) {
            X.clear();
            return false;
        }
    }
    return true;
}

bool ChartMath::polynomialRegression(const double *x, const double *y, int count, int degree,
                                     QList<double> &coefficients)
{
    coefficients.clear();
    ChartMatrix A;
    ChartVector B;
    if (!initPolynomial(x, y, count, degree, A, B))
        return false;
    ChartVector X;
    if (!solveGauss(A, B, X) || X.size == 0)
        return false;
    coefficients.reserve(X.size);
    // X starts with the constant term, so it is read backwards to put the highest power first.
    for (int i = X.size - 1; i >= 0; --i)
        coefficients.append(X.data[i]);
    return true;
}
