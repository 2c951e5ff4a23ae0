// SPDX-License-Identifier: MIT
// Polar views: spoke angles and radii against the arithmetic done here,
// the two-pass layout and label overflow, lines, splines and areas by
// pixels at scale 1 and 2, right to left, labels outside the view, hits,
// a seeded run of random edits, and deletions while shown and inside the
// chart's signals.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartpolarseries.h>
#include <ZarvelChart/chartpolarview.h>

#include "chart_p.h"
#include "chartpolarview_p.h"
#include "mousesignals.h"

#include <zarveltestseed.h>

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {
// Builds small polar charts, forces a layout with grab() and compares the item tree and the
// rendered pixels with numbers worked out from centre, radius and range. A test appends a series
// to a Chart, takes the view from the chart, pins ranges and spacing, grabs, and only then looks
// up the view's item and the series' item by position. Where a test edits the chart after a grab,
// it grabs again and looks the items up afresh. The lookup helpers give null when the position is
// empty or holds another type. Pixel tests strip the chart down to one red series, so the colour
// at a computed point tells whether the series covers it.
ChartPolarViewItem *polarItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? qobject_cast<ChartPolarViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

// Gives null while the chart has no view. Appending the first polar series is what makes one, so
// callers append before they ask for the view and then use the result without a further check.
ChartPolarView2D *polarViewOf(Chart &chart)
{
    return qobject_cast<ChartPolarView2D *>(chart.views().value(0));
}

// The index counts the children of the view's series item, in the order the tests append: in
// nanSplitsRuns 0 is the line and 1 the area added after it. An index past the end gives null, as
// does a chart without a polar view.
ChartPolarViewSeriesItem *seriesItemOf(Chart &chart, int index = 0)
{
    ChartPolarViewItem *view = polarItemOf(chart);
    return view ? dynamic_cast<ChartPolarViewSeriesItem *>(view->seriesItem()->children().value(index)) : nullptr;
}

// Sets both ends and turns the automatic range off, so that the scale under test is the given
// numbers and not one computed from the data.
void fixRange(ChartAxis *axis, double min, double max)
{
    axis->setFixedRange(min, max);
    axis->setAutoRange(false);
}

// Degrees in [0, 360).
double wrap(double degrees)
{
    // fmod keeps the sign of its first argument: -450 gives -90, which the next line lifts to 270.
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Takes the shorter way round the circle, so 359.9 and 0.1 are 0.2 apart. A difference that
// rounding pushes just below zero wraps to nearly 360 and still counts as nearly none.
double angleDistance(double a, double b)
{
    const double d = wrap(a - b);
    return std::min(d, 360.0 - d);
}

// A chart of one polar series over bare axes: no grid, bands, axis lines
// or legend, so that only the series paints.
template<typename Series>
Series *bareChart(Chart &chart, const QList<QPointF> &points)
{
    chart.resize(300, 300);
    chart.legend()->setVisible(false);
    auto *series = new Series;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setMarkerVisible(false);
    series->setColor(QColor(220, 0, 0));
    series->label()->setVisible(false);
    for (const QPointF &p : points)
        series->addXY(p.x(), p.y());
    chart.appendSeries(series);
    // The view and its axes can be reached only after appendSeries, which creates them; the axis
    // settings have to come after it.
    ChartPolarView2D *view = polarViewOf(chart);
    // A fixed step of 1 puts whole arguments on spokes of their own: with a range of 0 to 3 there
    // are four spokes 90 degrees apart, the turn closing at 4.
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    for (ChartAxis *axis : {view->axisX(), view->axisY()}) {
        axis->setVisible(false);
        axis->setInterlaced(false);
        axis->setGridLinesVisible(false);
    }
    return series;
}

// Paints the chart at the given scale into an image with one known pixel format. The image is
// scale times the logical size, so readers multiply their logical points by the same scale.
QImage render(Chart &chart, qreal scale)
{
    QImage image = ChartPrivate::get(&chart)->renderPixmap(scale).toImage().convertToFormat(QImage::Format_ARGB32);
    // For looking at the pictures by eye: the variable names the folder to write to. The file name
    // holds only the scale, so a later render at the same scale replaces the earlier file.
    if (qEnvironmentVariableIsSet("ZARVEL_POLAR_PNG"))
        image.save(QStringLiteral("%1/polar-%2.png").arg(qEnvironmentVariable("ZARVEL_POLAR_PNG")).arg(scale));
    return image;
}

// Red where the series paints, taken at a logical point of an image drawn
// at scale.
bool reddish(const QImage &image, QPointF at, qreal scale)
{
    // A logical point such as (150.5, 30) at scale 2 is read from pixel (301, 60). A point off the
    // image yields an invalid colour whose red is 0, which counts as not painted.
    const QColor c = image.pixelColor(int(at.x() * scale), int(at.y() * scale));
    // The series' red (220, 0, 0) passes, and so does its even blend with white, about (237, 127,
    // 127). White fails on the differences. An area's outline, the same red at half brightness,
    // has a red of about 110 and fails on the first test.
    return c.red() > 150 && c.red() - c.green() > 40 && c.red() - c.blue() > 40;
}
} // namespace

// Qt Test runs the private slots as tests in the order they are declared, and calls a slot ending
// in _data to fill the rows of the test it is named after. The class has no fields: the tests
// build their own charts and do not depend on one another.
class tst_ChartPolarSeries : public QObject
{
    Q_OBJECT
private slots:
    void spokes_data();
    void spokes();
    void radii_data();
    void radii();
    void degenerateRanges();
    void layout();
    void labelOverflow();
    void linesAndAreas_data();
    void linesAndAreas();
    void nanSplitsRuns();
    void polygonView();
    void rightToLeft();
    void areaColours();
    void labelsOutsideView();
    void hits();
    void defaults();
    void randomEdits();
    void deletedWhileShown();
};

void tst_ChartPolarSeries::spokes_data()
{
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("spokes");
    // A range of 0 to 11 in steps of 1 has twelve ticks, and the turn closes one step after the
    // last, at 12. The spokes are therefore 30 degrees apart and 11 does not fall on top of 0.
    QTest::newRow("0..11 from the top") << 0 << false << 11.0 << 12;
    QTest::newRow("start at 3 o'clock") << 90 << false << 11.0 << 12;
    QTest::newRow("start at 9 o'clock") << -90 << false << 11.0 << 12;
    QTest::newRow("turned 45") << 45 << false << 11.0 << 12;
    // The maximum is not on a step, so the ticks go on to 11 and the turn closes at 12, which
    // gives the same twelve spokes as a range that ends at 11.
    QTest::newRow("0..10.5 ends two steps on") << 0 << false << 10.5 << 12;
    QTest::newRow("right to left") << 0 << true << 11.0 << 12;
    QTest::newRow("right to left, start 90") << 90 << true << 11.0 << 12;
    // Six spokes of 60 degrees. With a start angle of 30, argument 0 stands at 90 - 30 = 60
    // degrees, counted anticlockwise from 3 o'clock.
    QTest::newRow("0..5") << 30 << false << 5.0 << 6;
}

void tst_ChartPolarSeries::spokes()
{
    QFETCH(int, startAngle);
    QFETCH(bool, rightToLeft);
    QFETCH(double, max);
    QFETCH(int, spokes);
    Chart chart;
    chart.resize(400, 400);
    if (rightToLeft)
        chart.setLayoutDirection(Qt::RightToLeft);
    auto *series = new ChartPolarLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->addXY(0, 1);
    series->addXY(max, 2);
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    QVERIFY(view);
    view->setStartAngle(startAngle);
    fixRange(view->axisX(), 0, max);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    // The chart is not shown, so grab() is what brings on the layout; ticks, angles and radius are
    // read from the items only after it.
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QVERIFY(item && item->axisXItem());
    ChartPolarAxisXItem *x = item->axisXItem();
    QCOMPARE(x->ticks().size(), spokes);
    QCOMPARE(x->circleStartValue(), 0.0);
    // The end value is the argument at which the turn closes. With a step of 1 and a start at 0 it
    // equals the number of spokes, one step past the last tick.
    QCOMPARE(x->circleEndValue(), double(spokes));
    const double step = 360.0 / spokes;
    for (int i = 0; i < spokes; ++i) {
        // Clockwise from 12 o'clock, the start turned clockwise; mirrored
        // about the vertical right to left.
        double expected = 90.0 - startAngle - step * i;
        // The mirror acts on the finished angle, start angle included. With no start angle, spoke
        // 3 of 12 is at 90 - 90 = 0 degrees, 3 o'clock, and mirrored at 180, 9 o'clock. With a
        // start of 90 it is spoke 0 that moves from 3 to 9 o'clock.
        if (rightToLeft)
            expected = 180.0 - expected;
        // valueToAngle answers in radians. Its result and the expected angle may differ by whole
        // turns, so they are compared round the circle and not as plain numbers.
        const double got = x->valueToAngle(x->ticks().at(i).value) * 180.0 / M_PI;
        QVERIFY2(angleDistance(got, expected) < 1e-9, qPrintable(QStringLiteral("spoke %1: %2, not %3")
                                                                     .arg(i).arg(got).arg(wrap(expected))));
    }
    // The screen point of the argument value 1 at full value lies on the
    // rim at the second spoke.
    fixRange(view->axisY(), 0, 10);
    // The value range has changed since the last layout, so a second grab comes before the point
    // is asked for, and the item is looked up again.
    chart.grab();
    item = polarItemOf(chart);
    const QPointF p = item->screenPoint(nullptr, 1, 10);
    // The loop's formula for spoke 1, this time in radians, where the mirror is a reflection in pi
    // instead of 180 degrees.
    double a = (90.0 - startAngle - step) * M_PI / 180.0;
    if (rightToLeft)
        a = M_PI - a;
    // Angles run anticlockwise while screen y grows downwards, hence the minus before the sine.
    // Value 10 is the top of the range, so the distance from the centre is the full radius.
    const QPointF expected(item->center().x() + item->radius() * std::cos(a),
                           item->center().y() - item->radius() * std::sin(a));
    QVERIFY(QLineF(p, expected).length() < 1e-6);
}

void tst_ChartPolarSeries::radii_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("value");
    QTest::newRow("minimum at the centre") << 0.0 << 10.0 << false << 0.0;
    QTest::newRow("maximum on the rim") << 0.0 << 10.0 << false << 10.0;
    QTest::newRow("a quarter") << 0.0 << 10.0 << false << 2.5;
    QTest::newRow("reversed maximum at the centre") << 0.0 << 10.0 << true << 10.0;
    QTest::newRow("reversed minimum on the rim") << 0.0 << 10.0 << true << 0.0;
    // Works out as (3 + 5) / 20 = 0.4 of the way up the range, so the reversed axis puts it at 0.6
    // of the radius.
    QTest::newRow("reversed inside") << -5.0 << 15.0 << true << 3.0;
    QTest::newRow("negative range") << -40.0 << -10.0 << false << -25.0;
    // Values are not clamped to the range: 15 in 0 to 10 stands at 1.5 times the radius, outside
    // the rim.
    QTest::newRow("beyond the range") << 0.0 << 10.0 << false << 15.0;
    QTest::newRow("no span") << 5.0 << 5.0 << false << 5.0;
    // With both ends at 5 the expected radius is 0 for a value off the range too, and reversing
    // does not turn that into the full radius.
    QTest::newRow("no span reversed") << 5.0 << 5.0 << true << 7.0;
}

void tst_ChartPolarSeries::radii()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, reversed);
    QFETCH(double, value);
    Chart chart;
    chart.resize(360, 300);
    auto *series = new ChartPolarPointSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Both points have the value under test; the first is the one measured below.
    series->addXY(0, value);
    series->addXY(1, value);
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    fixRange(view->axisY(), lo, hi);
    view->axisY()->setReversed(reversed);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QVERIFY(item && item->axisYItem());
    const double R = item->radius();
    // Guards the checks that follow: with a circle of no size, expected and actual distances would
    // be 0 for the rows inside the range and would agree without proving anything.
    QVERIFY(R > 10);
    // The range is read back from the axis, so the expected radius follows what the axis really
    // holds after the calls above.
    const double span = view->axisY()->maxValue() - view->axisY()->minValue();
    double expected = 0;
    if (span != 0) {
        const double t = (value - view->axisY()->minValue()) / span;
        expected = reversed ? R - t * R : t * R;
    }
    // QCOMPARE compares doubles relative to their size, so a tiny rounding error next to 0 would
    // fail. Adding 1 to both sides moves the centre rows to values near 1, where the tolerance has
    // room.
    QCOMPARE(item->axisYItem()->valueToRadius(value) + 1, expected + 1);
    // The point item stands that far from the centre.
    auto *point = dynamic_cast<ChartPolarPointSeriesPointItem *>(seriesItemOf(chart)->pointsItem()->children().value(0));
    QVERIFY(point);
    const QPointF at = point->screenPoint();
    QVERIFY(std::isfinite(at.x()) && std::isfinite(at.y()));
    // A radius may come out negative for a value past the end that lies at the centre, while a
    // length cannot, so the expected radius loses its sign here.
    QVERIFY(std::fabs(QLineF(QPointF(item->center()), at).length() - std::fabs(expected)) < 1e-6);
    // The value axis' ticks step outwards (inwards reversed) by the step.
    const QList<ChartPolarAxisYItemTick> &ticks = item->axisYItem()->ticks();
    // The ticks stay in ascending order of value even when the axis is reversed; only their radii
    // then run inwards. With fewer than two ticks there is nothing to compare.
    for (qsizetype i = 1; i < ticks.size(); ++i)
        QVERIFY(ticks.at(i).value > ticks.at(i - 1).value);
}

void tst_ChartPolarSeries::degenerateRanges()
{
    // A range of one value puts every value at the centre; a step of
    // nothing or one far too small for the range still ends the ticks.
    QCOMPARE(ChartPolarGeometry::radiusOf(5, 5, 5, 100, false), 0.0);
    // Against 0.0 the comparison leaves no tolerance, so this asks for exactly the centre: neither
    // the value being off the range nor the reversal may produce 100.
    QCOMPARE(ChartPolarGeometry::radiusOf(7, 5, 5, 100, true), 0.0);
    QCOMPARE(ChartPolarGeometry::radiusOf(qQNaN(), 0, 10, 100, false), 0.0);
    // Unlike the radius, which falls back to 0, the angle comes out as NaN when both ends are 2.
    QVERIFY(std::isnan(ChartPolarGeometry::angleDegrees(1, 2, 2, 0, false)));
    struct Case
    {
        double xMin, xMax, yMin, yMax, xStep, yStep;
    };
    // First, both ranges are a single value. Second, a step of 0 on one axis and on the other
    // 1e300 divided by 1e-300, a count beyond what a double can hold. Third, a range 2e300 wide
    // and a negative step. Fourth, tiny ranges of about a thousand steps each.
    const Case cases[] = {{3, 3, 5, 5, 1, 1}, {0, 10, 0, 1e300, 0, 1e-300}, {-1e300, 1e300, -5, 5, 1, -1},
                          {0, 1e-12, 0, 1e-12, 1e-15, 1e-15}};
    for (const Case &c : cases) {
        Chart chart;
        chart.resize(300, 300);
        auto *series = new ChartPolarAreaSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->addXY(c.xMin, c.yMin);
        series->addXY(c.xMax, c.yMax);
        // The third point sits halfway round, at the maximum value. For the range from -1e300 to
        // 1e300 the sum is 0, so the midpoint stays finite.
        series->addXY((c.xMin + c.xMax) / 2, c.yMax);
        chart.appendSeries(series);
        ChartPolarView2D *view = polarViewOf(chart);
        fixRange(view->axisX(), c.xMin, c.xMax);
        fixRange(view->axisY(), c.yMin, c.yMax);
        view->axisX()->setGridSpacingAuto(false);
        view->axisX()->setGridSpacing(c.xStep);
        view->axisY()->setGridSpacingAuto(false);
        view->axisY()->setGridSpacing(c.yStep);
        // Bands on the value axis make the painting go over the extreme ticks as well, and not
        // just the layout.
        view->axisY()->setInterlaced(true);
        // Coming back from this call is part of the test, as a tick loop without an end would hang
        // here.
        render(chart, 1);
        ChartPolarViewItem *item = polarItemOf(chart);
        QVERIFY(item);
        // The cap keeps time and memory bounded whatever range and step the host sets, so the tick
        // lists must respect it on both axes.
        QVERIFY(item->axisXItem()->ticks().size() <= ChartAxisItem::maxTicks);
        QVERIFY(item->axisYItem()->ticks().size() <= ChartAxisItem::maxTicks);
        for (GraphicsItem *child : seriesItemOf(chart)->pointsItem()->children()) {
            const QPointF at = static_cast<ChartPolarPointSeriesPointItem *>(child)->screenPoint();
            // Of the four cases only the first has a value range without a span; there the points
            // have to land exactly on the centre, whatever their angle.
            if (view->axisY()->maxValue() == view->axisY()->minValue())
                QCOMPARE(at, QPointF(item->center()));
        }
    }
}

void tst_ChartPolarSeries::layout()
{
    // Without labels sticking out the square ends 20 pixels inside the
    // rectangle along its shorter side, after two passes.
    Chart chart;
    chart.resize(400, 300);
    auto *series = new ChartPolarLineSeries2D;
    series->addY(1);
    series->addY(3);
    series->label()->setVisible(false);
    chart.appendSeries(series);
    // With the argument labels hidden nothing sticks out of the circle, so the margin of 20 pixels
    // on either side is all that is taken off.
    polarViewOf(chart)->axisX()->label()->setVisible(false);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QVERIFY(item);
    for (const QRect &given : {QRect(0, 0, 401, 301), QRect(15, 40, 300, 500), QRect(-20, 7, 81, 81)}) {
        QRect rect = given;
        // calculateItem writes the square it has used back into its argument. That is why a copy
        // is passed: the expected numbers still need the given rectangle, and the changed copy is
        // compared with the item's bounds below.
        item->calculateItem(rect, -1);
        const int shorter = std::min(given.width(), given.height());
        // For 401 x 301 and for 300 x 500 this gives 130, and for 81 x 81 it gives 20, the halves
        // dropped. The layout also works in whole pixels, hence the slack of 1 in the checks.
        const int radius = (shorter - 40) / 2;
        QVERIFY2(std::abs(item->radius() - radius) <= 1,
                 qPrintable(QStringLiteral("%1 not %2").arg(item->radius()).arg(radius)));
        // QRect::right() is left + width - 1, the last column inside. For the first rectangle that
        // is 400, so the centre is expected at 200.
        QVERIFY(std::abs(item->center().x() - (given.left() + given.right()) / 2) <= 1);
        QVERIFY(std::abs(item->center().y() - (given.top() + given.bottom()) / 2) <= 1);
        QCOMPARE(rect, item->boundingRect());
        // The centre takes up a pixel of its own with the radius on both sides of it, so a radius
        // of 130 makes the square 261 wide.
        QCOMPARE(rect.width(), 2 * item->radius() + 1);
    }
    // A rectangle too small for a circle lays nothing out and paints nothing.
    QRect tiny(0, 0, 20, 20);
    // The shorter side of 20 is less than the two margins together. The item still holds the
    // circle of the last rectangle, so this also checks that the old radius does not survive.
    item->calculateItem(tiny, -1);
    QVERIFY(item->radius() < 2);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paint(&painter);
    painter.end();
    // Pixel (10, 10) is the middle of the tiny rectangle, where a small circle or its spokes would
    // leave their colour.
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
}

void tst_ChartPolarSeries::labelOverflow()
{
    // The argument labels stand outside the rim: the circle shrinks until
    // each lies inside the view's area.
    Chart chart;
    chart.resize(420, 360);
    chart.legend()->setVisible(false);
    auto *series = new ChartPolarLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 12; ++i)
        series->addXY(i, 1000000 + i);
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    fixRange(view->axisX(), 0, 11);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    // The longer text makes the labels wide, so those near 3 and 9 o'clock need far more room than
    // those at the top and bottom.
    view->axisX()->label()->setFormat(QStringLiteral("%1 units"));
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QVERIFY(item);
    const QList<ChartPolarAxisXItemTick> &ticks = item->axisXItem()->ticks();
    QCOMPARE(ticks.size(), 12);
    const QRect widget = chart.rect();
    for (const ChartPolarAxisXItemTick &tick : ticks) {
        // A tick's position is the top left corner of its text, in the coordinates of the widget,
        // so the box can be held against the chart's own rectangle.
        const QRectF box(tick.position, tick.textSize);
        QVERIFY2(QRectF(widget).contains(box),
                 qPrintable(QStringLiteral("label %1 at %2,%3").arg(tick.text).arg(box.x()).arg(box.y())));
        // Outside the circle.
        const QPointF c = box.center();
        // The distance is measured to the middle of the text box and must exceed the radius
        // strictly.
        QVERIFY(QLineF(QPointF(item->center()), c).length() > item->radius());
    }
}

void tst_ChartPolarSeries::linesAndAreas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("scale");
    // The test relies on the order of the kinds: 2 and above are areas, 1 and 3 are splines. A new
    // kind has to fit that scheme or the flags in linesAndAreas need changing.
    for (qreal scale : {1.0, 2.0}) {
        QTest::addRow("line x%g", scale) << 0 << scale;
        QTest::addRow("spline x%g", scale) << 1 << scale;
        QTest::addRow("area x%g", scale) << 2 << scale;
        QTest::addRow("spline area x%g", scale) << 3 << scale;
    }
}

void tst_ChartPolarSeries::linesAndAreas()
{
    // Four points on the rim at 12, 3, 6 and 9 o'clock: a line draws three
    // sides of the square and leaves the fourth open; an area fills the
    // closed square.
    QFETCH(int, kind);
    QFETCH(qreal, scale);
    // Arguments 0 to 3 in steps of 1 make four spokes 90 degrees apart, and the value 10 is the
    // maximum set below, so the points are the corners of a square standing on its tip.
    const QList<QPointF> points = {{0, 10}, {1, 10}, {2, 10}, {3, 10}};
    Chart chart;
    ChartPolarPointSeries2D *series = nullptr;
    switch (kind) {
    case 0: series = bareChart<ChartPolarLineSeries2D>(chart, points); break;
    case 1: series = bareChart<ChartPolarSplineSeries2D>(chart, points); break;
    case 2: series = bareChart<ChartPolarAreaSeries2D>(chart, points); break;
    default: series = bareChart<ChartPolarSplineAreaSeries2D>(chart, points); break;
    }
    ChartPolarView2D *view = polarViewOf(chart);
    fixRange(view->axisX(), 0, 3);
    fixRange(view->axisY(), 0, 10);
    // A transparency of 255 is full opacity, so the fill has the series' own red and not a blend
    // with the background. The cast is valid only because kinds 2 and 3 are both area series.
    if (kind >= 2)
        static_cast<ChartPolarAreaSeries2D *>(series)->setTransparency(255);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QVERIFY(item);
    const QImage image = render(chart, scale);
    const QPointF c(item->center());
    const double R = item->radius();
    const QPointF top(c.x(), c.y() - R);
    const QPointF right(c.x() + R, c.y());
    const QPointF bottom(c.x(), c.y() + R);
    const QPointF left(c.x() - R, c.y());
    const bool area = kind >= 2;
    // On a side; for an area a little inside it, past its darker outline.
    const auto mid = [&](QPointF a, QPointF b) { return (a + b) / 2 + (c - (a + b) / 2) * (area ? 0.05 : 0.0); };
    const bool spline = kind == 1 || kind == 3;
    // A spline goes through the corners but curves between them, so the middles of the straight
    // sides say nothing about it. The checks further down hold for all four kinds.
    if (!spline) {
        QVERIFY(reddish(image, mid(top, right), scale));
        QVERIFY(reddish(image, mid(right, bottom), scale));
        QVERIFY(reddish(image, mid(bottom, left), scale));
        // The closing side: drawn by the area's outline, left open by the line.
        QCOMPARE(reddish(image, mid(left, top), scale), area);
    }
    // Inside the square, near the open side.
    const QPointF inside = c + (mid(left, top) - c) * 0.7;
    // The sample lies 0.7 of the way from the centre to the middle of the open side, about half
    // the radius out. The fill reaches it, and an open line does not.
    QCOMPARE(reddish(image, inside, scale), area);
    QCOMPARE(reddish(image, c, scale), area);
    // Nothing beyond the rim.
    QVERIFY(!reddish(image, QPointF(c.x() + R * 0.9, c.y() - R * 0.9), scale));
}

void tst_ChartPolarSeries::nanSplitsRuns()
{
    Chart chart;
    auto *line = bareChart<ChartPolarLineSeries2D>(chart, {{0, 5}, {1, 6}, {2, qQNaN()}, {3, 7}, {4, 8}, {5, 9}});
    fixRange(polarViewOf(chart)->axisY(), 0, 10);
    chart.grab();
    // Arguments 0 and 1 form the first run and 3, 4 and 5 the second. The point at 2 belongs to
    // neither and no line crosses the gap.
    const QList<QList<QPointF>> runs = seriesItemOf(chart)->runs();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).size(), 2);
    QCOMPARE(runs.at(1).size(), 3);
    // The area leaves the point out and closes over its neighbours.
    auto *area = new ChartPolarAreaSeries2D;
    area->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 6; ++i)
        area->addXY(i, i == 2 ? qQNaN() : 4);
    chart.appendSeries(area);
    chart.grab();
    auto *areaItem = dynamic_cast<ChartPolarViewLineSeriesItem *>(seriesItemOf(chart, 1));
    QVERIFY(areaItem);
    const QList<QPointF> outline = areaItem->outline();
    // Five of the six points have a value, and the first one is repeated at the end to close the
    // outline, which makes six entries.
    QCOMPARE(outline.size(), 6);
    QCOMPARE(outline.first(), outline.last());
    for (const QPointF &p : outline)
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    // A spline run of one point draws nothing; its marker still shows.
    Chart single;
    auto *spline = bareChart<ChartPolarSplineSeries2D>(single, {{0, 5}, {1, qQNaN()}, {2, 5}});
    // bareChart hides the markers, and here the marker is the only thing a lone point can show.
    spline->setMarkerVisible(true);
    fixRange(polarViewOf(single)->axisY(), 0, 10);
    single.grab();
    // The missing value in the middle leaves the two outer points in runs of one each, too short
    // for a curve.
    QCOMPARE(seriesItemOf(single)->runs().size(), 2);
    const QImage image = render(single, 1);
    auto *point = dynamic_cast<ChartPolarPointSeriesPointItem *>(seriesItemOf(single)->pointsItem()->children().value(0));
    QVERIFY(point);
    QVERIFY(reddish(image, point->screenPoint(), 1));
    // The pointer is kept only for the call that builds the chart; this silences the warning about
    // an unused variable.
    Q_UNUSED(line);
}

void tst_ChartPolarSeries::polygonView()
{
    // A polygon view draws its rim and value grid through the spokes.
    Chart chart;
    chart.resize(300, 300);
    chart.legend()->setVisible(false);
    auto *series = new ChartPolarPointSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setMarkerVisible(false);
    series->label()->setVisible(false);
    // Six arguments in steps of 1 give six spokes 60 degrees apart, so the polygon is a hexagon.
    for (int i = 0; i < 6; ++i)
        series->addXY(i, 1);
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    view->setType(ChartPolarView2D::Polygon);
    fixRange(view->axisX(), 0, 5);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    // Blue is reserved for the rim: bands, grid lines, labels, tick marks and the value axis are
    // all switched off, so a blue pixel at a side can come only from the outline.
    view->axisX()->setColor(QColor(0, 0, 230));
    view->axisX()->setThickness(2);
    view->axisX()->setInterlaced(false);
    view->axisX()->setGridLinesVisible(false);
    view->axisX()->label()->setVisible(false);
    view->axisX()->tickMarks()->setVisible(false);
    view->axisY()->setVisible(false);
    view->axisY()->setGridLinesVisible(false);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    // The corners are taken at the full radius, which is the rim itself; a smaller radius would
    // give a ring of the value grid.
    const QList<QPointF> corners = item->polygonPoints(item->radius());
    QCOMPARE(corners.size(), 6);
    const QImage image = render(chart, 1);
    const auto blue = [&image](QPointF at) {
        const QColor c = image.pixelColor(at.toPoint());
        return c.blue() > 150 && c.red() < 120;
    };
    // The remainder brings corner 5 back to corner 0, so the sixth side is checked like the
    // others.
    for (int i = 0; i < 6; ++i) {
        // The middle of each side, the last one closing the polygon.
        QVERIFY2(blue((corners.at(i) + corners.at((i + 1) % 6)) / 2), qPrintable(QString::number(i)));
    }
    // The circle's rim between two corners stays empty.
    const double a = item->axisXItem()->valueToAngle(0.5);
    const QPointF rim(item->center().x() + item->radius() * std::cos(a), item->center().y() - item->radius() * std::sin(a));
    QVERIFY(!blue(rim));
}

void tst_ChartPolarSeries::rightToLeft()
{
    // Right to left mirrors the picture about the vertical through the
    // centre: series, spokes and the value axis.
    const QList<QPointF> points = {{0, 10}, {1, 4}, {2, 10}, {5, 7}};
    // Images and centres are stored outside the loop because the chart they come from ends with
    // its round.
    QImage images[2];
    QPoint centres[2];
    for (int rtl = 0; rtl < 2; ++rtl) {
        Chart chart;
        if (rtl)
            chart.setLayoutDirection(Qt::RightToLeft);
        bareChart<ChartPolarLineSeries2D>(chart, points);
        ChartPolarView2D *view = polarViewOf(chart);
        // Range and step give eight spokes of 45 degrees. The points use only some of them at
        // unequal values, so the shape is lopsided and a picture that was not mirrored would not
        // match.
        fixRange(view->axisX(), 0, 7);
        fixRange(view->axisY(), 0, 10);
        // bareChart has hidden this axis. It comes back in blue, so that the search for red pixels
        // below skips it.
        view->axisY()->setVisible(true);
        view->axisY()->label()->setVisible(false);
        view->axisY()->setColor(QColor(0, 0, 230));
        view->axisY()->setThickness(3);
        // The turn moves the first spoke off the vertical, which shows whether the start angle is
        // mirrored along with the rest.
        view->setStartAngle(20);
        chart.grab();
        centres[rtl] = polarItemOf(chart)->center();
        images[rtl] = render(chart, 1);
        // The value axis is drawn beside the centre: its band ends at or left of it left to right,
        // and begins at or right of it right to left.
        ChartPolarAxisYItem *y = polarItemOf(chart)->axisYItem();
        if (rtl)
            QVERIFY(y->axisBand().left() >= centres[rtl].x());
        else
            QVERIFY(y->axisBand().right() <= centres[rtl].x());
    }
    QCOMPARE(centres[0].y(), centres[1].y());
    const int cx = centres[0].x();
    QVERIFY(std::abs(centres[1].x() - cx) <= 1);
    int compared = 0;
    int differing = 0;
    const QImage &a = images[0];
    const QImage &b = images[1];
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = cx - 120; x <= cx + 120; x += 2) {
            const QColor p = a.pixelColor(x, y);
            // Keeps only the strongly red pixels of the first image; white fails on its green and
            // the blue axis on its red.
            if (p.red() < 150 || p.green() > 120)
                continue;
            ++compared;
            // The mirror pixel (with a pixel of slack for rounding).
            bool found = false;
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                // The mirror of column x is 2 * cx - x: with the centre at 150, column 120 is
                // looked for at 180, or one column to either side.
                const QColor q = b.pixelColor(2 * cx - x + dx, y);
                found = q.red() > 150 && q.green() < 120;
            }
            differing += found ? 0 : 1;
        }
    }
    // Without enough red pixels the share below would mean nothing, as an empty picture has no
    // differences.
    QVERIFY(compared > 50);
    // Fewer than one pixel in twenty may lack its mirror: of 60 compared, 2 may differ and 3 fail,
    // since 3 * 20 is not less than 60. The allowance covers smoothed edges.
    QVERIFY2(differing * 20 < compared, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(compared)));
}

void tst_ChartPolarSeries::areaColours()
{
    Chart chart;
    auto *area = bareChart<ChartPolarAreaSeries2D>(chart, {{0, 1}, {1, 2}, {2, 3}});
    QCOMPARE(area->transparency(), 135);
    chart.grab();
    auto *item = dynamic_cast<ChartPolarViewLineSeriesItem *>(seriesItemOf(chart));
    QVERIFY(item);
    // The transparency number is used directly as the alpha of both fill colours, so 255 is opaque
    // and 0 clear.
    QCOMPARE(item->startColor().alpha(), 135);
    QCOMPARE(item->finalColor().alpha(), 135);
    // rgb() leaves the alpha out, so this compares the colour alone; the alpha was checked just
    // above.
    QCOMPARE(item->startColor().rgb(), QColor(220, 0, 0).rgb());
    // A factor of 200 halves the brightness, so a red of 220 becomes 110. The comparison includes
    // the alpha, so the border has to stay opaque while the fill is translucent.
    QCOMPARE(item->borderColor(), QColor(220, 0, 0).darker(200));
    // An alpha must lie within 0 to 255. A setting above or below that leaves the fill colours
    // invalid; it is not pulled back to the nearest limit.
    area->setTransparency(300);
    chart.grab();
    item = dynamic_cast<ChartPolarViewLineSeriesItem *>(seriesItemOf(chart));
    QVERIFY(!item->startColor().isValid());
    QVERIFY(!item->finalColor().isValid());
    render(chart, 1); // paints nothing, crashes nothing
    area->setTransparency(-1);
    chart.grab();
    QVERIFY(!dynamic_cast<ChartPolarViewLineSeriesItem *>(seriesItemOf(chart))->startColor().isValid());
}

void tst_ChartPolarSeries::labelsOutsideView()
{
    // A point beyond the value range lies outside the view's square: its
    // label is neither laid out nor drawn; one inside is; one whose text is
    // a single space is not drawn.
    Chart chart;
    chart.resize(400, 400);
    chart.legend()->setVisible(false);
    auto *series = new ChartPolarPointSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->addXY(0, 5);
    // With the range 0 to 10 set below, this point stands six radii from the centre.
    series->addXY(1, 60);
    series->addXY(2, 5, QStringLiteral(" "));
    // A background that appears nowhere else in the chart lets the pixels tell whether a label was
    // drawn.
    series->label()->setBackgroundColor(QColor(0, 200, 0));
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    fixRange(view->axisY(), 0, 10);
    fixRange(view->axisX(), 0, 3);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    QList<ChartPolarPointSeriesLabelItem *> labels;
    for (GraphicsItem *child : item->labelsItem()->children())
        labels.append(qobject_cast<ChartPolarPointSeriesLabelItem *>(child));
    // The points have a label item each, drawn or not, and the items follow the order of the
    // points, so the index picks the point.
    QCOMPARE(labels.size(), 3);
    QVERIFY(!labels.at(0)->paintedBox().isNull());
    QVERIFY(!item->boundingRect().contains(labels.at(1)->basePosition().toPoint()));
    // A null painted box is how a label tells that it was left out.
    QVERIFY(labels.at(1)->paintedBox().isNull());
    // The labels the arrangement keeps do not overlap.
    const QImage image = render(chart, 1);
    // The share of the label's background in a box.
    const auto green = [&image](const QRectF &box) {
        int all = 0;
        int hits = 0;
        for (int y = int(box.top()) + 1; y < int(box.bottom()); ++y) {
            for (int x = int(box.left()) + 1; x < int(box.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                ++all;
                hits += c.green() > 150 && c.red() < 100 && c.blue() < 100 ? 1 : 0;
            }
        }
        return all ? double(hits) / all : 0.0;
    };
    const QRectF shown = labels.at(0)->paintedBox();
    // The text and its smoothed edges cover part of the background, so a share of the box is asked
    // for, not the whole.
    QVERIFY(green(shown) > 0.3);
    // The space label would stand at its angle from its point; nothing green there.
    const QPointF p = labels.at(2)->basePosition();
    // The angle is in degrees, anticlockwise from 3 o'clock, so the y part is subtracted as it is
    // for the spokes.
    const double a = labels.at(2)->baseAngle() * M_PI / 180;
    const double len = series->label()->lineLength();
    const QPointF end = p + QPointF(std::cos(a) * len, -std::sin(a) * len);
    // The box borrows the size of the first label, as the space label has none of its own to
    // offer. The share must be exactly 0: a single green pixel fails.
    QCOMPARE(green(QRectF(end, shown.size())), 0.0);
}

void tst_ChartPolarSeries::hits()
{
    Chart chart;
    chart.resize(400, 400);
    auto *series = new ChartPolarPointSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->addXY(0, 5);
    series->addXY(1, 8);
    series->label()->setVisible(false);
    chart.appendSeries(series);
    fixRange(polarViewOf(chart)->axisY(), 0, 10);
    fixRange(polarViewOf(chart)->axisX(), 0, 3);
    chart.grab();
    ChartPolarViewItem *item = polarItemOf(chart);
    auto *point = dynamic_cast<ChartPolarPointSeriesPointItem *>(seriesItemOf(chart)->pointsItem()->children().value(1));
    const QPoint at = point->screenPoint().toPoint();
    ChartHitInfo info;
    // Both kinds are asked for at a spot where both apply. The next line wants exactly the data
    // point, so the point goes before the view and the flags are not combined.
    QVERIFY(item->hitTest(at, &info, ChartHitInfo::HitDataPoint | ChartHitInfo::HitView));
    QCOMPARE(int(info.m_hitInfo), int(ChartHitInfo::HitDataPoint));
    QCOMPARE(int(info.m_pointIndex), 1);
    // Inside the circle away from the points: the view; outside: nothing.
    ChartHitInfo view;
    // This spot is to the lower left, about 0.6 of the radius from the centre, since the root of
    // 1/4 + 1/9 is 0.601.
    const QPoint empty = item->center() + QPoint(-item->radius() / 2, item->radius() / 3);
    QVERIFY(item->hitTest(empty, &view, ChartHitInfo::HitDataPoint | ChartHitInfo::HitView));
    QCOMPARE(int(view.m_hitInfo), int(ChartHitInfo::HitView));
    ChartHitInfo none;
    // A corner of the square is about 1.41 radii from the centre, so even 2 pixels further in it
    // is inside the bounds but outside the circle.
    const QPoint corner = item->boundingRect().topLeft() + QPoint(2, 2);
    QVERIFY(!item->hitTest(corner, &none, ChartHitInfo::HitDataPoint | ChartHitInfo::HitView));
}

void tst_ChartPolarSeries::defaults()
{
    // The view stands alone here, without a chart, and has to come with both of its axes and their
    // settings already made.
    ChartPolarView2D view;
    QCOMPARE(view.type(), ChartPolarView2D::Circle);
    QCOMPARE(view.startAngle(), 0);
    QVERIFY(qobject_cast<ChartPolarAxisX *>(view.axisX()));
    QVERIFY(qobject_cast<ChartPolarAxisY *>(view.axisY()));
    QCOMPARE(view.axisX()->minorCount(), 4);
    QVERIFY(view.axisX()->isInterlaced());
    QVERIFY(!view.axisX()->sideMargins());
    QVERIFY(!view.axisX()->showZeroLevel());
    QCOMPARE(view.axisY()->minorCount(), 2);
    QVERIFY(view.axisY()->showZeroLevel());
    QVERIFY(!view.axisX()->isVertical() && !view.axisX()->isValuesAxis());
    QVERIFY(view.axisY()->isVertical() && view.axisY()->isValuesAxis());
    QCOMPARE(view.axisX()->calcSideMarginsValue(0, 30), 2.0);
    // The expected margins on the value axis are a tenth of the end farther from zero when the
    // range lies on one side of it, so 50 gives 5 in both signs, and a tenth of the span when the
    // range crosses zero, so -10 to 30 gives 4.
    QCOMPARE(view.axisY()->calcSideMarginsValue(10, 50), 5.0);
    QCOMPARE(view.axisY()->calcSideMarginsValue(-50, -10), 5.0);
    QCOMPARE(view.axisY()->calcSideMarginsValue(-10, 30), 4.0);

    ChartPolarLineSeries2D line;
    QVERIFY(line.label());
    QCOMPARE(line.label()->angle(), 45);
    QCOMPARE(line.markerSize(), 8);
    QCOMPARE(line.markerType(), ChartMarker::Circle);
    ChartPolarSplineAreaSeries2D area;
    QCOMPARE(area.transparency(), 135);
    // A polar series joins a polar view only, and makes one in a chart.
    Chart chart;
    auto *series = new ChartPolarSplineSeries2D;
    chart.appendSeries(series);
    QVERIFY(qobject_cast<ChartPolarView2D *>(series->view()));
    auto *other = new ChartPolarAreaSeries2D;
    chart.appendSeries(other);
    // The second series is of another polar kind, yet it joins the view the first one made, so the
    // chart still has a single view.
    QCOMPARE(other->view(), series->view());
    QCOMPARE(chart.views().size(), 1);
}

namespace {
// The reference the random edits are checked against: the points of one
// series as the test keeps them.
struct Reference
{
    // Kept in the same order as the series, so that one index removes the same point from both. A
    // y of NaN stands for a point without a value.
    QList<QPointF> points;
};
} // namespace

void tst_ChartPolarSeries::randomEdits()
{
    // One seed drives all the choices, so a failing run can be tried again with the same seed.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    Chart chart;
    chart.resize(360, 320);
    auto *series = new ChartPolarLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    chart.appendSeries(series);
    ChartPolarView2D *view = polarViewOf(chart);
    // Pinned for the whole run, which keeps twelve spokes whatever points come and go; the
    // expected angles below count on it.
    fixRange(view->axisX(), 0, 11);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(1);
    Reference ref;
    for (int step = 0; step < 60; ++step) {
        // Two of the eight numbers add a point and one removes a point, so the series tends to
        // grow while the other edits change how it is shown.
        const int op = random.bounded(8);
        switch (op) {
        case 0:
        case 1: {
            // Arguments are whole numbers from 0 to 11 and may repeat. One value in five is
            // missing, the rest run from -10 to 19.5 in steps of a half.
            const QPointF p(random.bounded(12), random.bounded(5) == 0 ? qQNaN() : random.bounded(-20, 40) * 0.5);
            series->addXY(p.x(), p.y());
            ref.points.append(p);
            break;
        }
        case 2:
            if (!ref.points.isEmpty()) {
                const int i = random.bounded(int(ref.points.size()));
                series->remove(i);
                ref.points.removeAt(i);
            }
            break;
        case 3: view->setStartAngle(random.bounded(-360, 360)); break;
        case 4: view->setType(random.bounded(2) ? ChartPolarView2D::Polygon : ChartPolarView2D::Circle); break;
        case 5: view->axisY()->setReversed(!view->axisY()->isReversed()); break;
        case 6: {
            // The range starts between -10 and 9 and is 0 to 29 wide. A width of 0 is wanted, as
            // it reaches the case without a span; narrow ranges leave points beyond either end.
            const double lo = random.bounded(-10, 10);
            fixRange(view->axisY(), lo, lo + random.bounded(0, 30));
            break;
        }
        default: chart.setLayoutDirection(random.bounded(2) ? Qt::RightToLeft : Qt::LeftToRight); break;
        }
        // Grabs after each edit, so that every layout starts from the state the one before has
        // left and an error shows at the step that caused it.
        chart.grab();
        ChartPolarViewItem *item = polarItemOf(chart);
        QVERIFY(item);
        ChartPolarViewSeriesItem *seriesItem = seriesItemOf(chart);
        QVERIFY(seriesItem);
        // Points without a value count here too; they are left out only of the runs.
        QCOMPARE(seriesItem->pointCount(), int(ref.points.size()));
        // The range is read from the axis because it stays automatic until the edit that fixes it
        // has come up.
        const double lo = view->axisY()->minValue();
        const double hi = view->axisY()->maxValue();
        const bool reversed = view->axisY()->isReversed();
        const bool mirrored = chart.layoutDirection() == Qt::RightToLeft;
        const double R = item->radius();
        int valid = 0;
        for (int i = 0; i < ref.points.size(); ++i) {
            const QPointF p = ref.points.at(i);
            if (std::isnan(p.y()))
                continue;
            ++valid;
            // Twelve spokes from 0 to 11, a turn of 12.
            double deg = 90.0 - view->startAngle() - p.x() * 30.0;
            if (mirrored)
                deg = 180.0 - deg;
            const double t = hi != lo ? (p.y() - lo) / (hi - lo) : 0;
            // Nothing is clamped: a value half a span below the range gives -0.5 times the radius,
            // and with the sign kept the point lands on the far side of the centre.
            const double r = hi != lo ? (reversed ? R - t * R : t * R) : 0;
            const double a = deg * M_PI / 180;
            const QPointF expected(item->center().x() + r * std::cos(a), item->center().y() - r * std::sin(a));
            const QPointF got = seriesItem->screenPoint(p.x(), p.y());
            QVERIFY2(QLineF(got, expected).length() < 1e-6,
                     qPrintable(QStringLiteral("step %1, point %2: (%3, %4) not (%5, %6)")
                                    .arg(step).arg(i).arg(got.x()).arg(got.y()).arg(expected.x()).arg(expected.y())));
        }
        // The runs hold every point with a value, split at the others.
        int inRuns = 0;
        for (const QList<QPointF> &run : seriesItem->runs())
            inRuns += int(run.size());
        QCOMPARE(inRuns, valid);
        // Holds with an empty series as well, since the ticks come from the fixed range and step
        // and not from the points.
        QCOMPARE(item->axisXItem()->ticks().size(), 12);
    }
}

void tst_ChartPolarSeries::deletedWhileShown()
{
    // The host deletes the series from inside the chart's signals, while
    // the mouse is over a point; then axes, series and the view of a shown
    // chart one by one.
    for (int round = 0; round < 2; ++round) {
        Chart chart;
        chart.resize(400, 300);
        chart.enableMouseTrackingMode();
        auto *series = new ChartPolarPointSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->addXY(0, 1);
        series->addXY(1, 5);
        chart.appendSeries(series);
        // Turns null by itself when the series is deleted, so the handler may run more than once:
        // a later call deletes null, which does nothing.
        QPointer<ChartPolarPointSeries2D> guard(series);
        chart.grab();
        auto *point = dynamic_cast<ChartPolarPointSeriesPointItem *>(seriesItemOf(chart)->pointsItem()->children().value(1));
        const QPoint at = point->screenPoint().toPoint();
        int calls = 0;
        // Runs inside the chart's signal, so when it returns the chart carries on with a series
        // and a view that are gone. The view is asked of the chart anew on each call and is
        // skipped once there is none.
        const auto drop = [&](ChartHitInfo *) {
            ++calls;
            delete guard.data();
            if (ChartView *view = chart.views().value(0))
                delete view;
        };
        sendTwiceFromMouseSignal(chart, at, round != 0, drop);
        QVERIFY(calls >= 1);
        QVERIFY(!guard);
        // The chart must still lay out and paint with nothing left in it.
        chart.grab();
    }
    for (int part = 0; part < 4; ++part) {
        Chart chart;
        chart.resize(400, 300);
        chart.show();
        // A real window on the screen handles paint and update events of its own, unlike the
        // charts that are only grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        auto *line = new ChartPolarSplineAreaSeries2D;
        line->addY(1);
        line->addY(4);
        line->addY(2);
        chart.appendSeries(line);
        // Taken while the series is whole, for the round that deletes the label on its own.
        auto *label = line->label();
        chart.grab();
        ChartPolarView2D *view = polarViewOf(chart);
        switch (part) {
        case 0: delete view->axisX(); break;
        case 1: delete view->axisY(); break;
        case 2: delete label; break;
        default: delete view->form(); QVERIFY(!view->form()); break; // a deleted part is gone from the view
        }
        // Lets the event loop run, so that work queued by the deletion is carried out before the
        // chart is painted again.
        QTest::qWait(1);
        chart.grab();
        ChartPolarViewItem *item = polarItemOf(chart);
        QVERIFY(item);
        if (part == 0)
            QVERIFY(!view->axisX() && !item->axisXItem());
        // The series goes before its view, with a grab after each, so the chart is painted once
        // with an empty view and once with no view.
        delete line;
        chart.grab();
        delete view;
        chart.grab();
        QVERIFY(chart.views().isEmpty());
    }
}

// Supplies main() with an application object, which the widgets need. The include after it brings
// in the generated meta-object code, required because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(tst_ChartPolarSeries)
#include "tst_chartpolarseries.moc"
