// SPDX-License-Identifier: MIT
#include "axisfixture.h"

#include <chartaxis_p.h>
#include <chartscaletypemap.h>
#include <charttheme.h>

#include <QtTest/qtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Checks how an axis derives its whole and visible range from series values and how it converts
// between values and pixels, without painting anything. Range tests go through updateOver, which
// binds a temporary series to an axis item and has the axis read it. Pixel tests skip the data:
// they fix a range, give the axis a rectangle and compare positions. The remaining tests cover
// identifiers, defaults, the orientation taken from the view and the colours taken from the theme.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs the range update of axis over one series with the given values
// (arguments 0, 1, 2 … on a values axis, the values themselves as
// arguments on an argument axis).
void updateOver(ChartAxis *axis, const QList<double> &values)
{
    // Locals are destroyed in reverse order, so the item and the binding go before the view and
    // series they point to.
    ScaledSeries series;
    for (int i = 0; i < values.size(); ++i) {
        if (axis->isValuesAxis())
            series.data()->addXY(i, values.at(i));
        else
            series.data()->addXY(values.at(i), 1);
    }
    TestView view;
    BoundSeries bound(&series, &view);
    Chart2DViewAxisItem item(axis, nullptr);
    // Must come before updateRange, which finds its values through the series bound to the item;
    // without it the axis would see no points.
    bound.bind(&item);
    axis->updateRange(&item);
}

} // namespace

// Qt Test calls a slot ending in _data to fill a table and then runs the slot of the same name
// once per row.
class tst_ChartAxis : public QObject
{
    Q_OBJECT
private slots:
    void identifiersCount();
    void defaults();
    void automaticRange_data();
    void automaticRange();
    void fixedRange();
    void viewRangeFollowsUntilFixed();
    void valueToPoint_data();
    void valueToPoint();
    void valueFromPoint();
    void orientationFromView();
    void colorsFallBackToTheme();
};

// Compares identifiers relative to the first axis, because the counter is shared by X and Y axes,
// with or without a view, and other axes in the process may have moved it on.
void tst_ChartAxis::identifiersCount()
{
    ChartAxisX a(nullptr);
    ChartAxisY b(nullptr);
    AxisTestView view;
    ChartAxisX c(&view);
    QCOMPARE(b.axisID(), a.axisID() + 1);
    QCOMPARE(c.axisID(), a.axisID() + 2);
    QVERIFY(a.axisID() >= 1);
}

void tst_ChartAxis::defaults()
{
    ChartAxisX x(nullptr);
    ChartAxisY y(nullptr);
    QCOMPARE(x.minorCount(), 4);
    QVERIFY(x.isInterlaced());
    QVERIFY(!x.showZeroLevel());
    QCOMPARE(y.minorCount(), 2);
    QVERIFY(!y.isInterlaced());
    QVERIFY(y.showZeroLevel());
    QCOMPARE(x.alignment(), ChartAxis::AxisNear);
    QCOMPARE(x.scaleType(), 1);
    QVERIFY(dynamic_cast<ChartNumericalScaleTypeMap *>(x.scaleTypeMap()));
    QCOMPARE(x.title()->text(), QString("Axis Title"));
    QVERIFY(!x.title()->isVisible());
    QCOMPARE(x.title()->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
    QCOMPARE(x.label()->font().pointSize(), 8);
    QCOMPARE(x.tickMarks()->length(), 5);
    QCOMPARE(x.tickMarks()->minorLength(), 2);
    QVERIFY(x.isGridLinesVisible());
    QVERIFY(!x.isMinorGridLinesVisible());
    QCOMPARE(x.minValue(), 0.0);
    QCOMPARE(x.maxValue(), 1.0);
    QCOMPARE(x.zoomLimit(), 0.1);
    // No updateAxisPos has run, so there is no rectangle yet.
    QCOMPARE(x.boundingRect(), QRect());
    QVERIFY(x.isVisible());
    QVERIFY(!x.isVertical());
    QVERIFY(y.isVertical());
    QVERIFY(!x.perpendecularAxis());
}

// On Y a margin is a tenth of the span, and an end resting on zero gets none: 2 to 8 becomes 0 to
// 8 with the zero level, then 8 + 0.8 = 8.8.
void tst_ChartAxis::automaticRange_data()
{
    QTest::addColumn<bool>("valuesAxis");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("sideMargins");
    QTest::addColumn<bool>("zeroLevel");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("Y 2 5 8") << true << QList<double>{2, 5, 8} << true << true << 0.0 << 8.8;
    // The margin stays 0.8, a tenth of the 8 from zero and not of the spread 6, giving 2 - 0.8 =
    // 1.2.
    QTest::newRow("Y 2 5 8 without zero level") << true << QList<double>{2, 5, 8} << true << false << 1.2 << 8.8;
    QTest::newRow("Y -3 -1") << true << QList<double>{-3, -1} << true << true << -3.3 << 0.0;
    QTest::newRow("Y -2 6 spans zero") << true << QList<double>{-2, 6} << true << true << -2.8 << 6.8;
    // The X margin is smaller, a fifteenth of the span: 30 / 15 = 2 on both sides.
    QTest::newRow("X 0 to 30") << false << QList<double>{0, 10, 20, 30} << true << false << -2.0 << 32.0;
    // A single value would leave an empty range, so it is widened by a tenth of itself: 5 by 0.5,
    // 40 by 4. For 0 a tenth would still be nothing, and 0.5 is used.
    QTest::newRow("single 5") << false << QList<double>{5} << false << false << 4.5 << 5.5;
    QTest::newRow("single 40") << false << QList<double>{40} << false << false << 36.0 << 44.0;
    QTest::newRow("single 0") << true << QList<double>{0} << false << false << -0.5 << 0.5;
    // Without points the axis takes 0 to 1; the margin of 0.1 goes on top, as the lower end rests
    // on zero.
    QTest::newRow("no points") << true << QList<double>{} << true << true << 0.0 << 1.1;
    QTest::newRow("NaN and infinities take no part") << true << QList<double>{2, kNaN, kInf, 8, -kInf} << true << true
                                                     << 0.0 << 8.8;
    QTest::newRow("only NaN") << false << QList<double>{kNaN, kNaN} << false << false << 0.0 << 1.0;
    // The spread of 1e9 is tiny beside the distance to zero. Reaching for zero would squash the
    // data into a line, so the zero level is ignored and the margin is 1e9 / 10 = 1e8.
    QTest::newRow("Y far from zero keeps off zero") << true << QList<double>{1.7e12, 1.7e12 + 1e9} << true << true
                                                    << 1.7e12 - 1e8 << 1.7e12 + 1.1e9;
    QTest::newRow("Y -5 to -1 reaches zero") << true << QList<double>{-5, -1} << true << true << -5.5 << 0.0;
    QTest::newRow("1e-300 apart fill the axis") << false << QList<double>{1e-300, 2e-300} << false << false << 1e-300
                                                << 2e-300;
}

void tst_ChartAxis::automaticRange()
{
    QFETCH(bool, valuesAxis);
    QFETCH(QList<double>, values);
    QFETCH(bool, sideMargins);
    QFETCH(bool, zeroLevel);
    QFETCH(double, min);
    QFETCH(double, max);
    std::unique_ptr<ChartAxis> axis;
    if (valuesAxis)
        axis.reset(new ChartAxisY(nullptr));
    else
        axis.reset(new ChartAxisX(nullptr));
    // Both switches are set for each row because X and Y axes start with different zero level
    // defaults.
    axis->setSideMargins(sideMargins);
    axis->setShowZeroLevel(zeroLevel);
    updateOver(axis.get(), values);
    // A NaN bound fails here too, since a comparison with NaN is false. Near 1.7e12 neighbouring
    // doubles lie further apart than 1e-9, so that row asks for the exact number.
    QVERIFY2(std::fabs(axis->minValue() - min) < 1e-9, qPrintable(QString::number(axis->minValue())));
    QVERIFY2(std::fabs(axis->maxValue() - max) < 1e-9, qPrintable(QString::number(axis->maxValue())));
    // The visible range is still automatic and must equal the whole range after the update.
    QCOMPARE(axis->viewMinValue(), axis->minValue());
    QCOMPARE(axis->viewMaxValue(), axis->maxValue());
}

void tst_ChartAxis::fixedRange()
{
    // Extreme data: every bound stays finite and ordered.
    for (const QList<double> &values : {QList<double>{-1e300, 1e300}, QList<double>{-DBL_MAX, DBL_MAX},
                                        QList<double>{DBL_MAX}, QList<double>{1e300, 1e300 * (1 + 1e-15)}}) {
        // A new axis for each list, so no range carries over from the previous one.
        ChartAxisX axis(nullptr);
        updateOver(&axis, values);
        QVERIFY(std::isfinite(axis.minValue()));
        QVERIFY(std::isfinite(axis.maxValue()));
        QVERIFY(axis.minValue() < axis.maxValue());
        // Finite bounds are not enough: from -DBL_MAX to DBL_MAX the difference overflows to
        // infinity, and scaling by it would break every position. The bounds have to be drawn in
        // until their difference fits.
        QVERIFY(std::isfinite(axis.maxValue() - axis.minValue()));
    }

    ChartAxisY axis(nullptr);
    axis.setAutoRange(false);
    axis.setFixedRange(-5, 50);
    // The visible range follows the fixed range at once, without an update from data.
    QCOMPARE(axis.viewMinValue(), -5.0);
    QCOMPARE(axis.viewMaxValue(), 50.0);
    // Automatic, these values would give 0 to 3.3; with the automatic range off they must change
    // nothing.
    updateOver(&axis, {1, 2, 3});
    QCOMPARE(axis.minValue(), -5.0);
    QCOMPARE(axis.maxValue(), 50.0);
}

void tst_ChartAxis::viewRangeFollowsUntilFixed()
{
    ChartAxisX axis(nullptr);
    axis.setSideMargins(false);
    updateOver(&axis, {0, 10});
    // While the visible range is automatic, a fixed one takes effect at once but lasts just until
    // the next update, which sets it back to 0 to 10.
    axis.setFixedViewRange(2, 4);
    QCOMPARE(axis.viewMinValue(), 2.0);
    QCOMPARE(axis.viewMaxValue(), 4.0);
    updateOver(&axis, {0, 10});
    QCOMPARE(axis.viewMinValue(), 0.0);
    QCOMPARE(axis.viewMaxValue(), 10.0);

    axis.setViewAutoRange(false);
    axis.setFixedViewRange(2, 4);
    // The whole range grows to 20 with the data, while the visible part stays at 2 to 4.
    updateOver(&axis, {0, 20});
    QCOMPARE(axis.maxValue(), 20.0);
    QCOMPARE(axis.viewMinValue(), 2.0);
    QCOMPARE(axis.viewMaxValue(), 4.0);
    // Switching back takes over the whole range immediately, with no update in between.
    axis.setViewAutoRange(true);
    QCOMPARE(axis.viewMinValue(), 0.0);
    QCOMPARE(axis.viewMaxValue(), 20.0);
}

void tst_ChartAxis::valueToPoint_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("pixel");
    // Horizontal over pixels 10 to 109, vertical over 20 to 119.
    QTest::newRow("h 0") << false << false << 0.0 << 10.0 << 0.0 << 10.0;
    QTest::newRow("h 5") << false << false << 0.0 << 10.0 << 5.0 << 60.0;
    // Positions scale over the full count of 100 pixels, so the maximum lands at 10 + 100 = 110,
    // one past the last pixel 109.
    QTest::newRow("h 10") << false << false << 0.0 << 10.0 << 10.0 << 110.0;
    // 0.05 of 10 is half a pixel, and 10.5 is rounded up to 11.
    QTest::newRow("h half rounds up") << false << false << 0.0 << 10.0 << 0.05 << 11.0;
    // Reversed, counting starts at the last pixel 109 and runs down, so the maximum ends at 109 -
    // 100 = 9.
    QTest::newRow("h reversed 0") << false << true << 0.0 << 10.0 << 0.0 << 109.0;
    QTest::newRow("h reversed 10") << false << true << 0.0 << 10.0 << 10.0 << 9.0;
    QTest::newRow("v 0") << true << false << 0.0 << 10.0 << 0.0 << 119.0;
    QTest::newRow("v 10") << true << false << 0.0 << 10.0 << 10.0 << 19.0;
    // A vertical axis normally counts up from the bottom pixel 119; reversed it counts down from
    // the top, 20 + 100 = 120.
    QTest::newRow("v reversed 10") << true << true << 0.0 << 10.0 << 10.0 << 120.0;
    // A range of no width cannot be divided by, so any value maps to the start of the axis.
    QTest::newRow("empty range at start") << false << false << 3.0 << 3.0 << 7.0 << 10.0;
    // Minimum above maximum still interpolates: (5 - 10) / (0 - 10) = 0.5, which is pixel 60.
    QTest::newRow("reversed range") << false << false << 10.0 << 0.0 << 5.0 << 60.0;
    QTest::newRow("reversed range end") << false << false << 10.0 << 0.0 << 0.0 << 110.0;
    QTest::newRow("huge range") << false << false << -1e300 << 1e300 << 0.0 << 60.0;
}

void tst_ChartAxis::valueToPoint()
{
    QFETCH(bool, vertical);
    QFETCH(bool, reversed);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, pixel);
    AxisTestView view;
    ChartAxisX axis(&view);
    // Set after the axis exists: the orientation is read from the view when needed, not stored at
    // construction.
    view.rotated = vertical;
    axis.setReversed(reversed);
    axis.setAutoRange(false);
    axis.setFixedRange(min, max);
    axis.updateAxisPos(vertical ? QRect(0, 20, 30, 100) : QRect(10, 0, 100, 30));
    QCOMPARE(axis.valueToPoint(value), pixel);
}

void tst_ChartAxis::valueFromPoint()
{
    ChartAxisY y(nullptr);
    y.setFixedRange(0, 100);
    // 101 pixels make 100 steps from first to last, so one pixel is one unit. At y 25 that is 100
    // - 25 = 75.
    y.updateAxisPos(QRect(0, 0, 20, 101));
    QCOMPARE(y.valueFromPoint(QPoint(5, 100)), 0.0);
    QCOMPARE(y.valueFromPoint(QPoint(5, 0)), 100.0);
    QCOMPARE(y.valueFromPoint(QPoint(5, 25)), 75.0);
    // The inverse of valueFromPoint, over the same 100 steps. valueToPoint differs in scaling over
    // the full pixel count.
    QCOMPARE(y.pointFromValue(75), 25.0);
    y.setReversed(true);
    QCOMPARE(y.valueFromPoint(QPoint(5, 25)), 25.0);
    y.setFixedViewRange(4, 4);
    // An empty visible range gives 0, not its bound 4.
    QCOMPARE(y.valueFromPoint(QPoint(5, 25)), 0.0);

    ChartAxisX x(nullptr);
    x.setFixedRange(0, 10);
    x.updateAxisPos(QRect(0, 0, 1, 10));
    // A rectangle of no length along the axis gives the view minimum.
    QCOMPARE(x.valueFromPoint(QPoint(0, 0)), 0.0);
}

void tst_ChartAxis::orientationFromView()
{
    AxisTestView view;
    ChartAxisX x(&view);
    ChartAxisY y(&view);
    ChartAxisY secondY(&view);
    view.x = &x;
    view.y = &y;
    QCOMPARE(x.perpendecularAxis(), &y);
    QCOMPARE(y.perpendecularAxis(), &x);
    secondY.setSecondary(true);
    // The secondary axis is not paired with the primary X axis, although the view has one.
    QVERIFY(!secondY.perpendecularAxis());
    QVERIFY(!x.isVertical());
    QVERIFY(y.isVertical());
    // Turning the view swaps the orientation of both axes without either being told.
    view.rotated = true;
    QVERIFY(x.isVertical());
    QVERIFY(!y.isVertical());
}

void tst_ChartAxis::colorsFallBackToTheme()
{
    Chart chart;
    auto *view = new AxisTestView;
    // The axis reaches the theme through its view and the chart, so the view has to be in the
    // chart before the colours are read.
    chart.appendView(view);
    ChartAxisX axis(view);
    ChartTheme *theme = ChartTheme::themeTopParent(&axis);
    QVERIFY(theme);
    const ChartAxisTheme *axisTheme = theme->area2DTheme()->axisTheme();
    QCOMPARE(axis.color(), axisTheme->color);
    QCOMPARE(axis.gridLinesColor(), axisTheme->gridLinesColor);
    QCOMPARE(axis.label()->textColor(), axisTheme->axisLabelTextColor);
    QCOMPARE(axis.title()->textColor(), axisTheme->axisTitleTextColor);
    QCOMPARE(axis.interlacedStartColor(), axisTheme->interlacedColor);
    axis.setColor(Qt::red);
    axis.label()->setTextColor(Qt::blue);
    axis.setInterlacedStartColor(Qt::green);
    QCOMPARE(axis.color(), QColor(Qt::red));
    QCOMPARE(axis.label()->textColor(), QColor(Qt::blue));
    QCOMPARE(axis.interlacedStartColor(), QColor(Qt::green));
    // An invalid colour clears the axis's own one, and the theme's shows again.
    axis.setColor(QColor());
    QCOMPARE(axis.color(), axisTheme->color);
}

QTEST_MAIN(tst_ChartAxis)
#include "tst_chartaxis.moc"
