// SPDX-License-Identifier: MIT
#ifndef CHARTMATH_H
#define CHARTMATH_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

// A dense matrix of doubles, rows × cols, owning its rows. Only the
// polynomial fit makes and sizes one.
class ZARVEL_CHART_EXPORT ChartMatrix
{
public:
    ChartMatrix();
    ChartMatrix(int rows, int cols);
    virtual ~ChartMatrix();

    // Drops the old contents; every element of the new matrix is 0. A
    // negative extent counts as 0.
    void resize(int rows, int cols);
    void clear();

    qint32 rows = 0;
    qint32 cols = 0;
    double **data = nullptr;

private:
    Q_DISABLE_COPY(ChartMatrix)
};

struct ZARVEL_CHART_EXPORT ChartVector
{
    ChartVector();
    explicit ChartVector(int size);
    ~ChartVector();

    // Drops the old contents; every element of the new vector is 0.
    void resize(int size);
    void clear();

    qint32 size = 0;
    double *data = nullptr;

private:
    Q_DISABLE_COPY(ChartVector)
};

// The chart's own geometry: angle normalisation, comparisons with a
// tolerance, pie hit tests and least-squares fits. Angles are in degrees
// unless a function says radians; ChartMath::angle measures in the
// mathematical sense, so vectors in screen coordinates (y down) give angles
// that grow clockwise on screen.
//
// Non-finite input never traps: the normalisations answer NaN for NaN and
// for an infinite angle, round() answers 0 for NaN and the nearest int
// limit for values outside the int range, and the fits fail.
class ZARVEL_CHART_EXPORT ChartMath
{
public:
    static double ZVL_PI;
    static double ZVL_PI2;
    static double ZVL_PI_2;
    static double ZVL_RADDEG;
    static double ZVL_DEGRAD;
    static double ZVL_EPSILON;
    static double ZVL_EPSILON_1;
    static double ZVL_METRIC_ACCURACY;

    // x minus whole turns of its integer part; in (-360, 360) before negative
    // values are moved up by one turn.
    static double normalizeDegree(double x);
    // [0, 360)
    static double normalizeDegreeFull(double x);
    // [0, 2π)
    static double normalizeRadianFull(double x);
    // (-2π, 2π), keeping the sign of x; 0 when |x| < 1e-05.
    static double normalizeRadian(double x);

    // 0 when |a - b| <= eps, else 1 when a > b, else -1 (also when either is NaN).
    static int fuzzyCmp(double a, double b, double eps);
    static int fuzzyCmp(double a, double b);
    // 0 for |x| < ZVL_METRIC_ACCURACY and for NaN, else 1 or -1.
    static int sign(double x);

    static double radian2Degree(double x);
    static double degree2Radian(double x);

    static double distance(double dx, double dy);
    static double distanceToPoint2(const QPointF &a, const QPointF &b);

    // lo when v < lo, else min(v, hi).
    static int snapValue(int v, int lo, int hi);
    static int clamp(int v, int lo, int hi);
    // To the nearest integer, halves upwards: 2.5 gives 3, -2.5 gives -2.
    static int round(double x);

    // atan2(y, x), but -π (not π) for a vector along the negative x axis and
    // 0 for the null vector. Radians.
    static double angle(double x, double y);
    static double angle(const QPointF &from, const QPointF &to, bool invertY);

    // Whether the arc from start to end (degrees) is a whole ellipse: a
    // whole turn, or the gap between the ends in the arc's direction is at
    // most tolerance.
    static bool isFullEllipse(double start, double end, bool clockwise, double tolerance);

    // Whether point lies in the pie slice (radians, screen y down) of the
    // ellipse inscribed in rect, outside its hole of holeRatio × the radius.
    static bool pointInPie(const QRectF &rect, double startAngle, double endAngle, const QPointF &point,
                           double holeRatio);

    // Least-squares polynomial through (x, y), coefficients highest power
    // first. The degree is clamped to [1, count - 1] and [1, 6]. Fails for
    // fewer than two points and for a singular or non-finite system.
    static bool polynomialRegression(const double *x, const double *y, int count, int degree,
                                     QList<double> &coefficients);
    static bool initPolynomial(const double *x, const double *y, int count, int degree, ChartMatrix &A,
                               ChartVector &B);
    // Solves A·X = B by elimination; A and B are changed. Fails when the
    // shapes do not match, a pivot is 0 or the solution is not finite.
    static bool solveGauss(ChartMatrix &A, ChartVector &B, ChartVector &X);

private:
    ChartMath() = delete;
};

#endif
