// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartmath.h>

#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {
// Written out here rather than taken from ChartMath, so that constants() compares against an
// independent value.
constexpr double Pi = 3.141592653589793;
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// NaN equals NaN here: a defined answer for undefined input.
bool same(double a, double b, double eps = 1e-12)
{
    // NaN compares unequal even to itself, so the tolerance test below could never accept an
    // expected NaN. If only one side is NaN, the answer is false.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Equal infinities do not match here, because their difference is NaN; an infinite result has
    // to be checked with std::isinf().
    return std::fabs(a - b) <= eps;
}
} // namespace

class tst_ChartMath : public QObject
{
    Q_OBJECT
private slots:
    void constants();
    void normalize_data();
    void normalize();
    void round_data();
    void round();
    void comparisons();
    void angle_data();
    void angle();
    void isFullEllipse_data();
    void isFullEllipse();
    void pointInPie_data();
    void pointInPie();
    void regression_data();
    void regression();
    void solveGauss();
};

void tst_ChartMath::constants()
{
    QCOMPARE(ChartMath::ZVL_PI, Pi);
    QCOMPARE(ChartMath::ZVL_PI2, 2 * Pi);
    QCOMPARE(ChartMath::ZVL_PI_2, Pi / 2);
    QCOMPARE(ChartMath::ZVL_RADDEG, 180 / Pi);
    QCOMPARE(ChartMath::ZVL_DEGRAD, Pi / 180);
    // 2 to the power -23, about 1.19e-7, which is the machine epsilon of float, not of double.
    QCOMPARE(ChartMath::ZVL_EPSILON, std::ldexp(1.0, -23));
    QCOMPARE(ChartMath::ZVL_EPSILON_1, 1e-6);
    QCOMPARE(ChartMath::ZVL_METRIC_ACCURACY, 1e-5);
    QCOMPARE(ChartMath::radian2Degree(Pi / 2), 90.0);
    QVERIFY(same(ChartMath::degree2Radian(270), 3 * Pi / 2));
}

// One row per input: what each of the four normalisations makes of it.
void tst_ChartMath::normalize_data()
{
    // The same number is read as degrees by the first two functions and as radians by the last
    // two; it is not converted between them.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("degree");
    QTest::addColumn<double>("degreeFull");
    QTest::addColumn<double>("radianFull");
    QTest::addColumn<double>("radian");

    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // In radians, -30 + 10π is about 1.416, moved into 0..2π, while -(30 - 8π) is about -4.867:
    // normalizeRadian() drops whole turns but keeps the sign of its input.
    QTest::newRow("-30") << -30.0 << 330.0 << 330.0 << (-30 + 10 * Pi) << -(30 - 8 * Pi);
    // 116π is about 364.42, which leaves 5.575. For positive input both radian functions agree.
    QTest::newRow("370") << 370.0 << 10.0 << 10.0 << (370 - 116 * Pi) << (370 - 116 * Pi);
    QTest::newRow("360") << 360.0 << 0.0 << 0.0 << (360 - 114 * Pi) << (360 - 114 * Pi);
    QTest::newRow("-360") << -360.0 << 0.0 << 0.0 << (-360 + 116 * Pi) << -(360 - 114 * Pi);
    // Whole turns of the integer part only: the fraction stays.
    QTest::newRow("-725.5") << -725.5 << 354.5 << 354.5 << (-725.5 + 232 * Pi) << -(725.5 - 230 * Pi);
    // 4π - 7 is about 5.566, and -(7 - 2π) about -0.717.
    QTest::newRow("-7") << -7.0 << 353.0 << 353.0 << (-7 + 4 * Pi) << -(7 - 2 * Pi);
    // normalizeRadian() turns this tiny angle into exactly 0, where the other three keep it. The
    // tolerance of 1e-12 is fine enough to tell the two apart.
    QTest::newRow("1e-6") << 1e-6 << 1e-6 << 1e-6 << 1e-6 << 0.0;
    // A tiny negative angle plus a turn would round to the turn itself.
    QTest::newRow("-1e-20") << -1e-20 << 360.0 << 0.0 << 0.0 << 0.0;
    // Beyond the int range the quotient must not overflow.
    QTest::newRow("1e12") << 1e12 << 280.0 << 280.0 << std::fmod(1e12, 2 * Pi) << std::fmod(1e12, 2 * Pi);
    // Undefined input stays NaN and is not turned into an angle that looks valid; infinities have
    // no remainder and give NaN as well.
    QTest::newRow("nan") << Nan << Nan << Nan << Nan << Nan;
    QTest::newRow("inf") << Inf << Nan << Nan << Nan << Nan;
    QTest::newRow("-inf") << -Inf << Nan << Nan << Nan << Nan;
}

void tst_ChartMath::normalize()
{
    QFETCH(double, x);
    QFETCH(double, degree);
    QFETCH(double, degreeFull);
    QFETCH(double, radianFull);
    QFETCH(double, radian);
    // 1e12 loses digits in the reduction by 2π.
    const double eps = std::fabs(x) > 1e6 ? 1e-3 : 1e-12;
    QVERIFY2(same(ChartMath::normalizeDegree(x), degree, eps), qPrintable(QString::number(ChartMath::normalizeDegree(x))));
    QVERIFY2(same(ChartMath::normalizeDegreeFull(x), degreeFull, eps),
             qPrintable(QString::number(ChartMath::normalizeDegreeFull(x))));
    QVERIFY2(same(ChartMath::normalizeRadianFull(x), radianFull, eps),
             qPrintable(QString::number(ChartMath::normalizeRadianFull(x), 'g', 17)));
    QVERIFY2(same(ChartMath::normalizeRadian(x), radian, eps),
             qPrintable(QString::number(ChartMath::normalizeRadian(x), 'g', 17)));
    // Left out for NaN and infinity, whose NaN results would fail any range check.
    if (std::isfinite(x)) {
        // The upper end is excluded. Only the Full variants promise this: normalizeDegree() may
        // answer 360, as the -1e-20 row shows, and normalizeRadian() may be negative.
        QVERIFY(ChartMath::normalizeDegreeFull(x) >= 0 && ChartMath::normalizeDegreeFull(x) < 360);
        QVERIFY(ChartMath::normalizeRadianFull(x) >= 0 && ChartMath::normalizeRadianFull(x) < 2 * Pi);
    }
}

void tst_ChartMath::round_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5 up") << 2.5 << 3;
    // Halves go towards positive infinity, as with floor(x + 0.5): -2.5 gives -2, where
    // std::round() would give -3.
    QTest::newRow("-2.5 up") << -2.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("nan") << Nan << 0;
    // Values outside the int range stop at its ends. Converting such a double to int directly is
    // undefined behaviour in C++, so the limit has to apply before the cast.
    QTest::newRow("inf") << Inf << std::numeric_limits<int>::max();
    QTest::newRow("-inf") << -Inf << std::numeric_limits<int>::min();
    QTest::newRow("3e9") << 3e9 << std::numeric_limits<int>::max();
    QTest::newRow("-3e9") << -3e9 << std::numeric_limits<int>::min();
}

void tst_ChartMath::round()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(ChartMath::round(x), expected);
}

void tst_ChartMath::comparisons()
{
    // The default tolerance lies between the two differences tried here: 1e-6 counts as equal and
    // 1e-4 does not.
    QCOMPARE(ChartMath::fuzzyCmp(1.0, 1.000001), 0);
    QCOMPARE(ChartMath::fuzzyCmp(1.0, 1.0001), -1);
    QCOMPARE(ChartMath::fuzzyCmp(1.0001, 1.0), 1);
    QCOMPARE(ChartMath::fuzzyCmp(1.0, 1.4, 0.5), 0);
    // NaN is neither equal nor greater, so the answer is -1; callers cannot take -1 as proof that
    // the first value is smaller.
    QCOMPARE(ChartMath::fuzzyCmp(Nan, 1.0), -1);
    QCOMPARE(ChartMath::fuzzyCmp(Inf, Inf), -1); // inf - inf is NaN: unordered

    // sign() has a dead zone around zero: 1e-6 falls inside it, 2e-5 outside.
    QCOMPARE(ChartMath::sign(1e-6), 0);
    QCOMPARE(ChartMath::sign(-3.0), -1);
    QCOMPARE(ChartMath::sign(2e-5), 1);
    QCOMPARE(ChartMath::sign(Nan), 0);
    QCOMPARE(ChartMath::sign(-Inf), -1);

    QCOMPARE(ChartMath::distance(3, 4), 5.0);
    // The offset is (3, 4), so 5 is the plain distance, not its square.
    QCOMPARE(ChartMath::distanceToPoint2(QPointF(1, 1), QPointF(4, 5)), 5.0);
    QVERIFY(std::isinf(ChartMath::distance(Inf, 0)));

    QCOMPARE(ChartMath::clamp(5, 0, 3), 3);
    QCOMPARE(ChartMath::clamp(-1, 0, 3), 0);
    QCOMPARE(ChartMath::snapValue(2, 0, 3), 2);
    // An empty range answers its upper end, lo only below it.
    QCOMPARE(ChartMath::clamp(5, 4, 1), 1);
    QCOMPARE(ChartMath::snapValue(0, 4, 1), 4);
}

void tst_ChartMath::angle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    // The result lies in -π up to but not including π. std::atan2(0, -1) would give +π, so the
    // negative x axis needs its own treatment; the next row shows that the sign of a zero y makes
    // no difference.
    QTest::newRow("negative x axis") << -1.0 << 0.0 << -Pi;
    QTest::newRow("negative x axis, -0") << -1.0 << -0.0 << -Pi;
    // A vector without direction has the defined answer 0.
    QTest::newRow("null vector") << 0.0 << 0.0 << 0.0;
    QTest::newRow("positive x axis") << 5.0 << 0.0 << 0.0;
    QTest::newRow("diagonal") << 1.0 << 1.0 << Pi / 4;
    QTest::newRow("down") << 0.0 << -2.0 << -Pi / 2;
    QTest::newRow("third quadrant") << -1.0 << -1.0 << -3 * Pi / 4;
    QTest::newRow("nan") << 1.0 << Nan << Nan;
    QTest::newRow("infinite x") << -Inf << 0.0 << -Pi;
}

void tst_ChartMath::angle()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    QVERIFY(same(ChartMath::angle(x, y), expected));

    // Between points: screen coordinates (y down) turn clockwise unless inverted.
    if (std::isfinite(x) && std::isfinite(y)) {
        const QPointF from(10, 20);
        const QPointF to(10 + x, 20 + y);
        // With the flag false, y is used as it stands: from (10, 20) to (11, 21) is π/4.
        QVERIFY(same(ChartMath::angle(from, to, false), expected));
        // With the flag true, y is mirrored, so the point (11, 19) gives the same π/4.
        QVERIFY(same(ChartMath::angle(from, QPointF(10 + x, 20 - y), true), expected));
    }
}

void tst_ChartMath::isFullEllipse_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<bool>("expected");
    QTest::newRow("whole turn") << 0.0 << 360.0 << true << true;
    QTest::newRow("two turns") << -360.0 << 360.0 << true << true;
    // Equal ends count as a full ellipse, not as an empty arc.
    QTest::newRow("no arc") << 90.0 << 90.0 << true << true;
    QTest::newRow("10 to 350") << 10.0 << 350.0 << true << false;
    // Counter-clockwise from 10 to 350 sweeps just 20 degrees.
    QTest::newRow("10 to 350 ccw") << 10.0 << 350.0 << false << false;
    // Clockwise from 10.05 to 10 sweeps 359.95 degrees. The missing 0.05 is under the tolerance of
    // about 0.1, so the ellipse counts as closed.
    QTest::newRow("gap 0.05 clockwise") << 10.05 << 10.0 << true << true;
    // The same gap with the ends exchanged: now the sweep itself is only 0.05 degrees. The row
    // below turns the direction as well, which makes it a full ellipse again.
    QTest::newRow("gap 0.05 the other way") << 10.0 << 10.05 << true << false;
    QTest::newRow("gap 0.05 ccw") << 10.0 << 10.05 << false << true;
    QTest::newRow("gap 0.2") << 10.2 << 10.0 << true << false;
    QTest::newRow("nan") << Nan << 10.0 << true << false;
    QTest::newRow("inf") << 0.0 << Inf << true << false;
}

void tst_ChartMath::isFullEllipse()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, clockwise);
    QFETCH(bool, expected);
    // The last argument is the float 0.1f written out as a double.
    QCOMPARE(ChartMath::isFullEllipse(start, end, clockwise, 0.10000000149011612), expected);
}

void tst_ChartMath::pointInPie_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("hole");
    QTest::addColumn<bool>("expected");

    const QRectF rect(0, 0, 100, 100);
    // A point at distance r from the centre (50, 50) of rect. As y grows downwards, larger angles
    // turn clockwise on screen.
    const auto at = [](double angle, double r) { return QPointF(50 + r * std::cos(angle), 50 + r * std::sin(angle)); };
    QTest::newRow("hole refuses the centre") << rect << 0.0 << Pi / 2 << QPointF(50, 50) << 0.5 << false;
    // The hole is a fraction of the radius: 0.5 of 50 leaves a ring from 25 to 50, and 37.5 is its
    // middle.
    QTest::newRow("three quarters out, in the sector") << rect << 0.0 << Pi / 2 << at(Pi / 4, 37.5) << 0.5 << true;
    QTest::newRow("inside the hole") << rect << 0.0 << Pi / 2 << at(Pi / 4, 20) << 0.5 << false;
    // Distance 25 is exactly the edge of the hole, and the edge still belongs to the hole.
    QTest::newRow("on the hole's rim") << rect << 0.0 << Pi / 2 << at(Pi / 4, 25) << 0.5 << false;
    // Screen y points down: up and right is -π/4, outside 0..π/2.
    QTest::newRow("other side of the axis") << rect << 0.0 << Pi / 2 << at(-Pi / 4, 30) << 0.0 << false;
    // A start above the end means that the sector passes through 2π: it covers 5.5 to about 6.283
    // and then 0 to 0.5. So 0.2 is inside, and 5.0 in the next row is not.
    QTest::newRow("sector across zero") << rect << 5.5 << 0.5 << at(0.2, 40) << 0.0 << true;
    QTest::newRow("sector across zero, below start") << rect << 5.5 << 0.5 << at(5.0, 40) << 0.0 << false;
    // An end of 2π must stay a whole turn. Reduced to 0, it would leave an empty sector.
    QTest::newRow("whole pie") << rect << 0.0 << 2 * Pi << at(4.0, 40) << 0.0 << true;
    // 45 off in both directions is about 63.6 from the centre, beyond the radius of 50 although
    // inside the rectangle.
    QTest::newRow("corner outside the ellipse") << rect << 0.0 << 2 * Pi << QPointF(95, 95) << 0.0 << false;
    QTest::newRow("outside the rectangle") << rect << 0.0 << 2 * Pi << QPointF(150, 50) << 0.0 << false;
    // Half axes 50 and 10: (40/50)² + (1/10)² is 0.65, below 1 and so inside.
    QTest::newRow("flat ellipse") << QRectF(0, 40, 100, 20) << 0.0 << 2 * Pi << QPointF(90, 51) << 0.0 << true;
    // Inside the rectangle, outside the ellipse near its end: the rim in the
    // point's direction is what counts, not the point of parameter θ.
    QTest::newRow("flat ellipse, beyond its rim") << QRectF(0, 40, 100, 20) << 0.0 << 2 * Pi << QPointF(10, 42)
                                                  << 0.0 << false;
    // (40/50)² + (3/10)² is 0.73, inside; for the point (10, 42) above, the same sum is 1.28.
    QTest::newRow("flat ellipse, inside near the rim") << QRectF(0, 40, 100, 20) << 0.0 << 2 * Pi << QPointF(10, 47)
                                                       << 0.0 << true;
    // There is no radius to measure against, so even the centre point is refused.
    QTest::newRow("empty rectangle") << QRectF(50, 50, 0, 0) << 0.0 << 2 * Pi << QPointF(50, 50) << 0.0 << false;
    QTest::newRow("nan point") << rect << 0.0 << 2 * Pi << QPointF(Nan, 50) << 0.0 << false;
    QTest::newRow("nan angle") << rect << Nan << 1.0 << at(0.5, 30) << 0.0 << false;
}

void tst_ChartMath::pointInPie()
{
    QFETCH(QRectF, rect);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QPointF, point);
    QFETCH(double, hole);
    QFETCH(bool, expected);
    QCOMPARE(ChartMath::pointInPie(rect, start, end, point, hole), expected);
}

void tst_ChartMath::regression_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<int>("degree");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<double>>("coefficients");

    // Coefficients come with the highest power first: {2, 1} means 2x + 1.
    QTest::newRow("line") << QList<double>{0, 1, 2} << QList<double>{1, 3, 5} << 1 << true << QList<double>{2, 1};
    // Degree 9 of four points is fitted with degree 3: y = x³ - 2x + 1.
    QTest::newRow("degree above the points") << QList<double>{0, 1, 2, 3} << QList<double>{1, 0, 5, 22} << 9 << true
                                             << QList<double>{1, 0, -2, 1};
    // A degree below 1 is raised to 1.
    QTest::newRow("degree 0 is a line") << QList<double>{0, 1, 2} << QList<double>{1, 3, 5} << 0 << true
                                        << QList<double>{2, 1};
    // No line meets all four points. Both means are 1.5, the slope is 4 / 5 = 0.8, and the
    // constant term is 1.5 - 0.8 * 1.5 = 0.3.
    QTest::newRow("least squares") << QList<double>{0, 1, 2, 3} << QList<double>{0, 2, 1, 3} << 1 << true
                                   << QList<double>{0.8, 0.3};
    // One point does not determine a line, so the fit fails instead of falling back to a constant.
    QTest::newRow("one point") << QList<double>{1} << QList<double>{2} << 1 << false << QList<double>{};
    QTest::newRow("no points") << QList<double>{} << QList<double>{} << 1 << false << QList<double>{};
    // All x equal: the system is singular; no infinite coefficients.
    QTest::newRow("vertical") << QList<double>{1, 1, 1} << QList<double>{1, 2, 3} << 1 << false << QList<double>{};
    QTest::newRow("nan") << QList<double>{0, 1, 2} << QList<double>{1, Nan, 5} << 1 << false << QList<double>{};
    QTest::newRow("inf") << QList<double>{0, Inf, 2} << QList<double>{1, 3, 5} << 1 << false << QList<double>{};
}

void tst_ChartMath::regression()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(int, degree);
    QFETCH(bool, ok);
    QFETCH(QList<double>, coefficients);

    // Starts with a leftover value: a successful fit has to replace it and not append to it, and a
    // failed one has to leave the list empty.
    QList<double> result{42};
    QCOMPARE(ChartMath::polynomialRegression(x.constData(), y.constData(), int(x.size()), degree, result), ok);
    // Keeps at(i) in the loop within range, because QCOMPARE leaves the function when the sizes
    // differ.
    QCOMPARE(result.size(), coefficients.size());
    for (qsizetype i = 0; i < result.size(); ++i)
        QVERIFY2(same(result.at(i), coefficients.at(i), 1e-9), qPrintable(QString::number(result.at(i))));
}

void tst_ChartMath::solveGauss()
{
    // The degree is capped at 6: seven coefficients of ten points.
    {
        QList<double> x, y;
        for (int i = 0; i < 10; ++i) {
            x << i * 0.5;
            y << 1 + x.last() * x.last();
        }
        ChartMatrix A;
        ChartVector B;
        // Ten points would allow degree 9 and 8 is asked for, so it is the fixed cap of 6 that
        // decides here.
        QVERIFY(ChartMath::initPolynomial(x.constData(), y.constData(), 10, 8, A, B));
        QCOMPARE(A.rows, 7);
        QCOMPARE(A.cols, 7);
        QCOMPARE(B.size, 7);
        // Entry [i][j] is the sum of x to the power i + j over the points; for [0][0] each point
        // adds 1, which makes 10.
        QCOMPARE(A.data[0][0], 10.0);
        QCOMPARE(A.data[2][3], A.data[1][4]); // Σ x^5 both
    }
    // A zero pivot is repaired by swapping rows.
    {
        // Only the off-diagonal entries are set, so the test depends on a new matrix being all
        // zeros. The equations read x1 = 2 and x0 = 3, and elimination cannot start until the rows
        // are exchanged.
        ChartMatrix A(2, 2);
        A.data[0][1] = 1;
        A.data[1][0] = 1;
        ChartVector B(2);
        B.data[0] = 2;
        B.data[1] = 3;
        ChartVector X;
        QVERIFY(ChartMath::solveGauss(A, B, X));
        QCOMPARE(X.size, 2);
        QCOMPARE(X.data[0], 3.0);
        QCOMPARE(X.data[1], 2.0);
    }
    // A zero pivot that no row can repair.
    {
        // The whole first column is zero, so exchanging rows brings up no usable pivot and x0 is
        // undetermined.
        ChartMatrix A(2, 2);
        A.data[0][1] = 1;
        A.data[1][1] = 1;
        ChartVector B(2);
        // Starts with five entries, to show that a failed solve empties the result instead of
        // leaving old values.
        ChartVector X(5);
        QVERIFY(!ChartMath::solveGauss(A, B, X));
        QCOMPARE(X.size, 0);
    }
    // Shapes that do not fit.
    {
        // Two equations in three unknowns: a matrix that is not square is refused.
        ChartMatrix A(2, 3);
        ChartVector B(2);
        ChartVector X;
        QVERIFY(!ChartMath::solveGauss(A, B, X));
        ChartMatrix square(2, 2);
        // The identity matrix is solvable in itself, so only the right-hand side, one entry too
        // short, can cause the refusal.
        square.data[0][0] = square.data[1][1] = 1;
        ChartVector shortB(1);
        QVERIFY(!ChartMath::solveGauss(square, shortB, X));
    }
}

// Runs without an application object; these are plain calculations that need neither an event loop
// nor a display.
QTEST_APPLESS_MAIN(tst_ChartMath)
#include "tst_chartmath.moc"
