// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartgeometry.h>

#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {
constexpr double Pi = 3.141592653589793;
// The quiet kind never equals anything, itself included, so each check that expects it goes
// through std::isnan or takes another path than a comparison.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The tolerance is absolute and applies to each coordinate by itself, so with eps 1 the points (0,
// 0) and (1, 1) still count as near. A NaN coordinate makes its comparison false, and the points
// are then never near.
bool near(const QPointF &a, const QPointF &b, double eps = 1e-9)
{
    return std::fabs(a.x() - b.x()) <= eps && std::fabs(a.y() - b.y()) <= eps;
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
} // namespace

// QTest runs the private slots as test functions and calls a slot ending in _data before its
// namesake to fill the table of rows. A new test has to be declared under private slots, or it
// will not be run.
class tst_ChartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void contour();
    void arcCenter_data();
    void arcCenter();
    void arcCenterRadiiTooSmall();
    void ellipse();
    void ellipseAngles_data();
    void ellipseAngles();
    void degenerateEllipse();
    void zvlEllipse();
    void spline();
    void splineEdges();
};

void tst_ChartGeometry::contour()
{
    ChartContour contour;
    // The point (-1, -1) stands for a start that has not been set. While it stands, the append
    // calls below are expected to leave the contour empty.
    QCOMPARE(contour.startPoint, QPointF(-1, -1));
    QVERIFY(contour.closed);
    QVERIFY(contour.isEmpty());
    QVERIFY(contour.isQ_NULL());

    // Nothing is appended before the start point is set.
    contour.appendLine(QPointF(5, 5));
    contour.appendArc(QPointF(5, 5), QSizeF(2, 2), true, false, 0);
    contour.appendBezier(QPointF(1, 1), QPointF(2, 2), QPointF(3, 3));
    QVERIFY(contour.isEmpty());

    // The origin is an ordinary start point, so the same three calls now take effect. Setting
    // closed to false here gives clear() something to put back further down.
    contour.startPoint = QPointF(0, 0);
    contour.closed = false;
    contour.appendLine(QPointF(10, 0));
    contour.appendArc(QPointF(20, 10), QSizeF(-3, 4), true, true, 30);
    contour.appendBezier(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6));
    QCOMPARE(contour.segments.size(), 3);
    QVERIFY(!contour.isEmpty());
    QCOMPARE(static_cast<ChartLineSegment *>(contour.segments.at(0))->point, QPointF(10, 0));
    // Segments stay in the order they were appended, so index 1 is the arc and index 2 the Bézier
    // curve. The cast gives null for another type, and QVERIFY ends the test before the pointer is
    // used.
    const auto *arc = dynamic_cast<ChartArcSegment *>(contour.segments.at(1));
    QVERIFY(arc);
    QCOMPARE(arc->size, QSizeF(0, 4)); // a negative radius becomes 0
    QVERIFY(arc->sweep);
    QVERIFY(arc->largeArc);
    QCOMPARE(arc->rotation, 30.0);
    const auto *bezier = dynamic_cast<ChartBezierSegment *>(contour.segments.at(2));
    QVERIFY(bezier);
    QCOMPARE(bezier->control2, QPointF(3, 4));

    // Clearing restores the whole initial state and not just an empty list: closed is true again
    // and the start is unset, so the line appended next is ignored.
    contour.clear();
    QVERIFY(contour.isEmpty());
    QVERIFY(contour.closed);
    QCOMPARE(contour.startPoint, QPointF(-1, -1));
    contour.appendLine(QPointF(1, 1));
    QVERIFY(contour.isEmpty());
}

// S = (0, 0), E = (20, 10) on an ellipse of radii (20, 10): the two centres
// are (20, 0) and (0, 10); the flags pick one, as the SVG arc command does
// (equal flags: the centre on the left of S→E, y down).
void tst_ChartGeometry::arcCenter_data()
{
    // Each row below streams its values in the order of these columns. The types must match those
    // named in the QFETCH lines of arcCenter().
    QTest::addColumn<QSizeF>("radii");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("sweep");
    QTest::addColumn<bool>("largeArc");
    QTest::addColumn<QPointF>("center");

    // With radius 10 from (0, 0) to (10, 10), both (10, 0) and (0, 10) lie 10 units from each end.
    // The four circle rows run through the flag pairs: equal flags give (10, 0), different ones
    // (0, 10).
    QTest::newRow("circle, small, ccw") << QSizeF(10, 10) << QPointF(10, 10) << false << false << QPointF(10, 0);
    QTest::newRow("circle, small, cw") << QSizeF(10, 10) << QPointF(10, 10) << true << false << QPointF(0, 10);
    QTest::newRow("circle, large, ccw") << QSizeF(10, 10) << QPointF(10, 10) << false << true << QPointF(0, 10);
    QTest::newRow("circle, large, cw") << QSizeF(10, 10) << QPointF(10, 10) << true << true << QPointF(10, 0);
    // Scaled by the radii, the start lies at ((0 - 20) / 20, 0) = (-1, 0) from this centre and the
    // end at (0, 10 / 10) = (0, 1), both on the unit circle.
    QTest::newRow("ellipse, small, ccw") << QSizeF(20, 10) << QPointF(20, 10) << false << false << QPointF(20, 0);
    QTest::newRow("ellipse, small, cw") << QSizeF(20, 10) << QPointF(20, 10) << true << false << QPointF(0, 10);
    // Going up instead of down mirrors the choice.
    QTest::newRow("circle upwards, small, ccw") << QSizeF(10, 10) << QPointF(10, -10) << false << false
                                                << QPointF(0, -10);
    QTest::newRow("circle upwards, small, cw") << QSizeF(10, 10) << QPointF(10, -10) << true << false
                                               << QPointF(10, 0);
}

void tst_ChartGeometry::arcCenter()
{
    QFETCH(QSizeF, radii);
    QFETCH(QPointF, end);
    QFETCH(bool, sweep);
    QFETCH(bool, largeArc);
    QFETCH(QPointF, center);

    const ChartArcSegment arc(end, radii, sweep, largeArc, 0);
    // The flag is written by arcCenter() as well as handed to it. Starting from the opposite of
    // the expected value means the comparison below passes only if the call has set it.
    bool outLarge = !largeArc;
    double rx = 0;
    double ry = 0;
    // A segment holds its end but not its start, so the start is passed in. In a contour it would
    // be the end of the segment before.
    const QPointF c = arc.arcCenter(QPointF(0, 0), outLarge, rx, ry);
    QVERIFY2(near(c, center, 1e-6), qPrintable(QString("(%1, %2)").arg(c.x()).arg(c.y())));
    QCOMPARE(outLarge, largeArc);
    // Radii long enough to reach both ends come back unchanged; arcCenterRadiiTooSmall() covers
    // those that have to grow.
    QCOMPARE(rx, radii.width());
    QCOMPARE(ry, radii.height());
}

void tst_ChartGeometry::arcCenterRadiiTooSmall()
{
    // Radii of 1 cannot span 10 units: the midpoint, with the smallest radii.
    {
        // The chord is 10 long and a circle of radius 1 spans 2, so the radii grow to 10 / 2 = 5
        // about (5, 0). The arc is then a half circle with no larger side, which is why the flag
        // comes back false.
        const ChartArcSegment arc(QPointF(10, 0), QSizeF(1, 1), true, true, 0);
        bool large = true;
        double rx = 0;
        double ry = 0;
        QVERIFY(near(arc.arcCenter(QPointF(0, 0), large, rx, ry), QPointF(5, 0)));
        QVERIFY(!large);
        QCOMPARE(rx, 5.0);
        QCOMPARE(ry, 5.0);
    }
    // The same shape kept for an ellipse: y measured in the ratio a/b.
    {
        // With a/b = 2 the vertical chord of 10 counts as 20, so rx becomes 20 / 2 = 10 and ry =
        // 10 / 2 = 5. The ratio 2:1 of the given radii is kept.
        const ChartArcSegment arc(QPointF(0, 10), QSizeF(2, 1), false, false, 0);
        bool large = true;
        double rx = 0;
        double ry = 0;
        QVERIFY(near(arc.arcCenter(QPointF(0, 0), large, rx, ry), QPointF(0, 5)));
        QVERIFY(!large);
        QCOMPARE(rx, 10.0);
        QCOMPARE(ry, 5.0);
    }
    // No radius: no ellipse, and no division by zero.
    for (const QSizeF &radii : {QSizeF(0, 5), QSizeF(5, 0), QSizeF(Nan, 5),
                                QSizeF(5, std::numeric_limits<double>::infinity())}) {
        const ChartArcSegment arc(QPointF(10, 0), radii, true, true, 0);
        bool large = false;
        // Starting from -1 shows that the zeros checked below were written by the call.
        double rx = -1;
        double ry = -1;
        QCOMPARE(arc.arcCenter(QPointF(0, 0), large, rx, ry), QPointF(0, 0));
        QCOMPARE(rx, 0.0);
        QCOMPARE(ry, 0.0);
    }
    // Start and end the same point: a centre one radius away, finite.
    {
        // With no chord there is no direction in which to look for the centre, so the test accepts
        // any centre at a distance of 4 and fixes neither coordinate.
        const ChartArcSegment arc(QPointF(3, 3), QSizeF(4, 4), false, false, 0);
        bool large = false;
        double rx = 0;
        double ry = 0;
        const QPointF c = arc.arcCenter(QPointF(3, 3), large, rx, ry);
        QVERIFY(finite(c));
        QVERIFY(std::fabs(std::hypot(c.x() - 3, c.y() - 3) - 4) < 1e-6);
    }
}

void tst_ChartGeometry::ellipse()
{
    const ChartEllipse e(QRectF(0, 0, 40, 20));
    QCOMPARE(e.center(), QPointF(20, 10));
    QCOMPARE(e.rx(), 20.0);
    QCOMPARE(e.ry(), 10.0);
    QCOMPARE(e.area(), Pi * 200);
    QCOMPARE(ChartEllipse().area(), 0.0);

    // A full turn must give the whole area and half a turn half of it. The axes cut an ellipse
    // into four equal parts, so a quarter of the area from angle 0 ends at π/2 whatever the radii
    // are.
    QVERIFY(std::fabs(e.calcEllipseSectorArea(0, 2 * Pi) - e.area()) < 1e-9);
    QVERIFY(std::fabs(e.calcEllipseSectorArea(0, Pi) - e.area() / 2) < 1e-9);
    QVERIFY(std::fabs(e.calcEllipseSectorFinishAngle(e.area() / 4, 0) - Pi / 2) < 1e-9);
    QVERIFY(std::fabs(e.calcEllipseSectorFinishAngle(e.area() / 2, 0) - Pi) < 1e-9);
    // A sector and the angle that ends it undo each other.
    for (double start : {0.3, 2.0, 4.0, -1.0}) {
        // The whole area is about 628, so a sector of 100 ends less than one turn after its start.
        // The starts lie in different quadrants, one of them negative, and the finish has to be
        // measured onwards from each.
        const double finish = e.calcEllipseSectorFinishAngle(100, start);
        QVERIFY2(std::fabs(e.calcEllipseSectorArea(start, finish) - 100) < 1e-6, qPrintable(QString::number(start)));
    }

    QCOMPARE(e.calcEllipseRadius(0), 20.0);
    // The cosine of π/2 is not exactly 0 in a double, so this radius is checked with a tolerance,
    // while the one at angle 0 is compared directly.
    QVERIFY(std::fabs(e.calcEllipseRadius(Pi / 2) - 10) < 1e-12);
    // Counter-clockwise on screen: π/2 is straight up.
    QVERIFY(near(e.calcEllipsePoint(Pi / 2), QPointF(20, 0), 1e-9));
    QVERIFY(near(e.calcEllipsePoint(Pi), QPointF(0, 10), 1e-9));
    // This conversion is about the origin, without a centre; applyCenterPoint() adds the centre,
    // as in (20 + 1, 10 - 1) = (21, 9).
    QVERIFY(near(ChartEllipse::polar2Cartesian(Pi / 2, 2), QPointF(0, -2), 1e-12));
    QCOMPARE(e.applyCenterPoint(QPointF(1, -1)), QPointF(21, 9));
    // A point at 45° lies on the ellipse: (x/20)² + (y/10)² = 1.
    const QPointF p = e.calcEllipsePoint(Pi / 4) - e.center();
    QVERIFY(std::fabs(p.x() * p.x() / 400 + p.y() * p.y() / 100 - 1) < 1e-12);
    // The angle is the direction seen from the centre, not the parameter of the ellipse. The point
    // is about (8.94, -8.94), whose sum is 0; a parameter of π/4 would give (14.14, -7.07), which
    // is on the ellipse but off this line.
    QVERIFY(std::fabs(p.x() + p.y()) < 1e-12); // and on the 45° line (y up)
}

// atan(k·tan φ) keeps the quadrant and the whole turns of the angle.
void tst_ChartGeometry::ellipseAngles_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected"); // for k = 0.5
    // The tangent of π/4 is 1, so k = 0.5 turns that angle into atan(0.5), about 0.464. The other
    // diagonal rows mirror this value into their quadrant: at 3π/4 the tangent is -1, and the
    // result must be π - a, not -a.
    const double a = std::atan(0.5);
    QTest::newRow("first quadrant") << Pi / 4 << a;
    QTest::newRow("second quadrant") << 3 * Pi / 4 << Pi - a;
    QTest::newRow("third quadrant") << 5 * Pi / 4 << Pi + a;
    QTest::newRow("fourth quadrant") << 7 * Pi / 4 << 2 * Pi - a;
    QTest::newRow("negative") << -3 * Pi / 4 << -(Pi - a);
    QTest::newRow("next turn") << 2 * Pi + Pi / 4 << 2 * Pi + a;
    // On the vertical axis the tangent is huge, and half of it is still huge, so the angle has to
    // stay where it is.
    QTest::newRow("axis") << Pi / 2 << Pi / 2;
    QTest::newRow("lower axis") << 3 * Pi / 2 << 3 * Pi / 2;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("nan") << Nan << Nan;
}

void tst_ChartGeometry::ellipseAngles()
{
    QFETCH(double, angle);
    QFETCH(double, expected);
    const double result = ChartEllipse::atanMulTan(0.5, angle);
    // No difference from NaN passes a tolerance check, so this row is judged apart and leaves
    // before the checks on ellipses.
    if (std::isnan(expected)) {
        QVERIFY(std::isnan(result));
        return;
    }
    QVERIFY2(std::fabs(result - expected) < 1e-9, qPrintable(QString::number(result, 'g', 17)));
    // Radii 10 and 5 give the ratio 5 / 10 = 0.5, the k of the table, so the same expected angles
    // hold for the method.
    QVERIFY(std::fabs(ChartEllipse(QPointF(), 10, 5).calcEllipseAngleFromCircleAngle(angle) - expected) < 1e-9);
    // A circle maps every angle to itself.
    QVERIFY(std::fabs(ChartEllipse(QPointF(), 7, 7).calcEllipseAngleFromCircleAngle(angle) - angle) < 1e-9);
}

void tst_ChartGeometry::degenerateEllipse()
{
    for (const ChartEllipse &e : {ChartEllipse(QPointF(5, 5), 0, 10), ChartEllipse(QPointF(5, 5), 10, 0),
                                  ChartEllipse(QPointF(5, 5), 0, 0), ChartEllipse(QPointF(5, 5), Nan, 3)}) {
        // A zero radius makes the product 0, while a NaN radius may carry through to the area;
        // both are accepted.
        QVERIFY(e.area() == 0 || std::isnan(e.area()));
        QCOMPARE(e.calcEllipseSectorArea(0, Pi), 0.0);
        // With no area to cover, the finish angle is the start angle itself, and the angle below
        // is likewise handed back unchanged.
        QCOMPARE(e.calcEllipseSectorFinishAngle(10, 0.5), 0.5);
        QCOMPARE(e.calcEllipseAngleFromCircleAngle(1.0), 1.0);
    }
    const ChartEllipse point(QPointF(5, 5), 0, 0);
    QCOMPARE(point.calcEllipseRadius(0.7), 0.0);
    QCOMPARE(point.calcEllipsePoint(0.7), QPointF(5, 5));
    const ChartEllipse line(QPointF(5, 5), 0, 10);
    QCOMPARE(line.calcEllipseRadius(0), 0.0);
    // Along the one axis with a length only a finite result is demanded, not the value 10.
    QVERIFY(std::isfinite(line.calcEllipseRadius(Pi / 2)));
}

void tst_ChartGeometry::zvlEllipse()
{
    const ZvlEllipse none;
    QCOMPARE(none.center, QPointF());
    QCOMPARE(none.rx, 0.0);
    // A size or a rectangle gives full widths, which are halved: 10 / 2 = 5 and 4 / 2 = 2. The
    // rectangle's centre is (10 + 30 / 2, 20 + 40 / 2) = (25, 40). Radii passed as numbers are
    // taken as they are.
    const ZvlEllipse bySize(QPointF(1, 2), QSizeF(10, 4));
    QCOMPARE(bySize.center, QPointF(1, 2));
    QCOMPARE(bySize.rx, 5.0);
    QCOMPARE(bySize.ry, 2.0);
    const ZvlEllipse byRect(QRectF(10, 20, 30, 40));
    QCOMPARE(byRect.center, QPointF(25, 40));
    QCOMPARE(byRect.rx, 15.0);
    QCOMPARE(byRect.ry, 20.0);
    const ZvlEllipse byRadii(QPointF(3, 4), 6, 7);
    QCOMPARE(byRadii.ry, 7.0);
}

void tst_ChartGeometry::spline()
{
    const QList<QPointF> points{{0, 0}, {12, 12}, {24, 0}};
    ChartSpline spline;
    QVERIFY(spline.isClosed());
    // Catmull-Rom: C1 = P[i] + (P[i+1] - P[i-1])/6, C2 = P[i+1] - (P[i+2] - P[i])/6,
    // the missing neighbours of an open curve being its end points.
    spline.setPoints(points, ChartSpline::KochanekBartels, false, 0, 0, 0);
    QVERIFY(!spline.isClosed());
    // Three points make two segments and 1 + 3 * 2 = 7 entries, with the data points at 0, 3 and
    // 6. The first controls are (0, 0) + (12, 12) / 6 = (2, 2) and (12, 12) - (24, 0) / 6 = (8,
    // 12).
    const QList<QPointF> expected{{0, 0}, {2, 2}, {8, 12}, {12, 12}, {16, 12}, {22, 2}, {24, 0}};
    QCOMPARE(spline.points().size(), 7);
    for (int i = 0; i < 7; ++i)
        QVERIFY2(near(spline.points().at(i), expected.at(i)), qPrintable(QString::number(i)));

    // Full tension: straight segments, the control points on the data points.
    spline.setPoints(points, ChartSpline::KochanekBartels, false, 1, 0, 0);
    QCOMPARE(spline.points().at(1), points.at(0));
    QCOMPARE(spline.points().at(2), points.at(1));
    // Tension beyond 1 is 1, NaN is 0.
    ChartSpline clamped;
    clamped.setPoints(points, ChartSpline::KochanekBartels, false, 7, 0, 0);
    QCOMPARE(clamped.points(), spline.points());
    clamped.setPoints(points, ChartSpline::KochanekBartels, false, Nan, Nan, Nan);
    QCOMPARE(clamped.points().at(1), QPointF(2, 2));

    // Chord lengths equal here: the uniform curve again.
    spline.setPoints(points, ChartSpline::ChordLength, false, 0, 0, 0);
    for (int i = 0; i < 7; ++i)
        QVERIFY(near(spline.points().at(i), expected.at(i)));
    // Any other type behaves as ChordLength.
    const QList<QPointF> uneven{{0, 0}, {1, 0}, {1, 10}, {20, 10}};
    ChartSpline chord;
    chord.setPoints(uneven, ChartSpline::ChordLength, false, 0, 0, 0);
    ChartSpline other;
    other.setPoints(uneven, static_cast<ChartSpline::SplineType>(5), false, 0, 0, 0);
    QCOMPARE(other.points(), chord.points());
    ChartSpline kb;
    kb.setPoints(uneven, ChartSpline::KochanekBartels, false, 0, 0, 0);
    // Chords of 1, 10 and 19 make the two types differ, which shows that the match between other
    // and chord above is not one that every type would give.
    QVERIFY(kb.points() != chord.points());
    // Segment 1, from (1, 0) to (1, 10): d0 = 1, d1 = 10, d2 = 19.
    QVERIFY(near(chord.points().at(4), QPointF(1, 0) + (QPointF(0, 10) + QPointF(1, 0) * 10) / 6));
    QVERIFY(near(chord.points().at(5), QPointF(1, 10) - (QPointF(19, 0) * 10.0 / 19 + QPointF(0, 10)) / 6));

    // Closed: the first segment's previous point is P[n-2], the last one's next P1.
    const QList<QPointF> loop{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    spline.setPoints(loop, ChartSpline::KochanekBartels, true, 0, 0, 0);
    QVERIFY(spline.isClosed());
    QVERIFY(near(spline.points().at(1), QPointF(0, 0) + (QPointF(10, 0) - QPointF(10, 10)) / 6));
    // Index 8 is the last control point of the third segment. It mirrors index 1 about (0, 0), one
    // at y = 1.67 and the other at y = -1.67, so the curve passes the joint without a corner.
    QVERIFY(near(spline.points().at(8), QPointF(0, 0) - (QPointF(10, 0) - QPointF(10, 10)) / 6));
}

void tst_ChartGeometry::splineEdges()
{
    ChartSpline spline;
    // Fewer than three points give no curve at all, yet the closed flag is still taken over, as
    // the check after the empty list shows.
    spline.setPoints({{0, 0}, {1, 1}}, ChartSpline::KochanekBartels, false, 0, 0, 0);
    QVERIFY(spline.points().isEmpty());
    spline.setPoints({}, ChartSpline::ChordLength, false, 0, 0, 0);
    QVERIFY(spline.points().isEmpty());
    QVERIFY(!spline.isClosed());

    // Coinciding points would divide by a zero chord.
    spline.setPoints({{5, 5}, {5, 5}, {5, 5}, {9, 5}}, ChartSpline::ChordLength, false, 0, 0, 0);
    // Coinciding points are kept, not merged: four points give three segments and 1 + 3 * 3 = 10
    // entries.
    QCOMPARE(spline.points().size(), 10);
    for (const QPointF &p : spline.points())
        QVERIFY(finite(p));

    // The curve is filled again with closed false, so that clear() has both points to drop and a
    // flag to set back to true.
    spline.setPoints({{0, 0}, {1, 1}, {2, 0}}, ChartSpline::KochanekBartels, false, 0, 0, 0);
    spline.clear();
    QVERIFY(spline.points().isEmpty());
    QVERIFY(spline.isClosed());
}

// No application object is created, so the tests in this class must do without anything that needs
// one.
QTEST_APPLESS_MAIN(tst_ChartGeometry)
#include "tst_chartgeometry.moc"
