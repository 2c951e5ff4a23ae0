// SPDX-License-Identifier: MIT
#include "axisfixture.h"

#include <chartaxis_p.h>
#include <chartdrawhelpers.h>
#include <chartscaletypemap.h>
#include <charttextpainter.h>

#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <limits>

namespace {

// A horizontal axis (or a vertical one in a rotated view) with a fixed
// whole range and a fixed visible part, laid out in bounds.
struct AxisSetup
{
    // Stores the rectangle without laying anything out, so a test can still change the axis before
    // it calls layout or paint.
    AxisSetup(double min, double max, const QRect &rect, bool vertical = false)
        : axis(&view)
        , item(&axis, nullptr)
    {
        view.rotated = vertical;
        axis.setAutoRange(false);
        axis.setFixedRange(min, max);
        bounds = rect;
    }
    void setView(double lo, double hi)
    {
        // With the automatic visible range left on, the scroll bar would stay hidden and a range
        // update would replace lo and hi.
        axis.setViewAutoRange(false);
        axis.setFixedViewRange(lo, hi);
    }
    void layout()
    {
        // The -1 has the item measure its labels itself. calcSize also computes the ticks, which
        // the drawing and tick tests read afterwards.
        item.calcSize(bounds, -1);
        item.setBoundingRect(bounds);
    }
    // Paints the axis so that its scroll bar and thumb are where a press
    // finds them.
    void paint()
    {
        layout();
        QImage image(bounds.right() + 20, bounds.bottom() + 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        item.paint(&p);
    }

    // The order of these members matters: the axis is built with the address of the view and the
    // item with that of the axis, and destruction runs the other way round.
    AxisTestView view;
    ChartAxisX axis;
    Chart2DViewAxisItem item;
    QRect bounds;
};

QList<double> values(const QList<Chart2DViewAxisItem::ChartAxisViewTick> &ticks)
{
    QList<double> result;
    for (const auto &tick : ticks)
        result.append(tick.value);
    return result;
}

bool fuzzyEqual(const QList<double> &a, const QList<double> &b)
{
    // Lengths are compared first, so the loop can index both lists and a missing or extra tick
    // counts as a difference.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // Ticks come from floating point steps and may be off in the last digits, hence a
        // tolerance instead of equality.
        if (std::fabs(a.at(i) - b.at(i)) > 1e-9)
            return false;
    }
    return true;
}

QString show(const QList<double> &list)
{
    QStringList texts;
    for (double v : list)
        texts.append(QString::number(v));
    return texts.join(' ');
}

// Sends one wheel event straight to the item. A vertical angle of -120 is one notch towards the
// user; the pixel delta is left empty, so the item has the angle alone to go by.
void wheel(Chart2DViewAxisItem &item, QPoint angle)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    item.wheelEvent(&event);
}

void mouse(Chart2DViewAxisItem &item, QEvent::Type type, QPointF at)
{
    // Qt reports the buttons still held after the event, so a release carries none while a press
    // or move carries the left one.
    QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
        item.mousePressEvent(&event);
    else if (type == QEvent::MouseButtonRelease)
        item.mouseReleaseEvent(&event);
    else
        item.mouseMoveEvent(&event);
}

} // namespace

// The tests call the item's methods directly, without a window or event loop. Data slots fill the
// tables for the tests of the same name.
class tst_ChartAxisItem : public QObject
{
    Q_OBJECT
private slots:
    void stepSearch_data();
    void stepSearch();
    void logarithmicStepAtLeastOne();
    void majorTicks_data();
    void majorTicks();
    void minorPositions_data();
    void minorPositions();
    void room();
    void scrollBarVisibility();
    void wheelZoom_data();
    void wheelZoom();
    void zoomSequences();
    void scrollBarPressAndDrag();
    void plotDrag_data();
    void plotDrag();
    void interlacedBands_data();
    void interlacedBands();
    void gridLinesAtTicks();
    void stripsAndConstantLines();
    void hitTest();
    void axisDeletedUnderItem();
    void seriesItemDeletedWhileBound();
};

// The smallest allowed step is r = range * minDistance / length, rounded up to 1, 2 or 5 times a
// power of ten. For 100 over 300 pixels at distance 50, r is 16.7 and the step 20. Rows with
// length and distance both 50 make r equal to the range.
void tst_ChartAxisItem::stepSearch_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("minDistance");
    QTest::addColumn<int>("scaleType");
    QTest::addColumn<double>("step");
    QTest::newRow("100 over 300 horizontal") << 100.0 << 300.0 << 50.0 << 1 << 20.0;
    // A distance of 30 gives r = 100 * 30 / 300 = 10, already a permitted step, so it is not
    // raised further.
    QTest::newRow("100 over 300 vertical") << 100.0 << 300.0 << 30.0 << 1 << 10.0;
    QTest::newRow("1 over 400") << 1.0 << 400.0 << 50.0 << 1 << 0.2;
    QTest::newRow("r 1") << 1.0 << 50.0 << 50.0 << 1 << 1.0;
    QTest::newRow("r 3.5") << 3.5 << 50.0 << 50.0 << 1 << 5.0;
    QTest::newRow("r 2.5 gives 5, steps are 1, 2 and 5") << 2.5 << 50.0 << 50.0 << 1 << 5.0;
    QTest::newRow("r 0.25 gives 0.5") << 0.25 << 50.0 << 50.0 << 1 << 0.5;
    QTest::newRow("r 0.031 gives 0.05") << 0.031 << 50.0 << 50.0 << 1 << 0.05;
    QTest::newRow("r 0.001") << 0.001 << 50.0 << 50.0 << 1 << 0.001;
    QTest::newRow("r 4500") << 4500.0 << 50.0 << 50.0 << 1 << 5000.0;
    // This scale type has a step of 1 whatever the room; the 20 of the first row does not apply.
    QTest::newRow("qualitative") << 100.0 << 300.0 << 50.0 << 0 << 1.0;
    // Here r is 0.125, which scale type 1 turns into 0.2. Scale type 2 goes no lower than 1, while
    // larger steps are found as usual.
    QTest::newRow("date-time small") << 1.0 << 400.0 << 50.0 << 2 << 1.0;
    QTest::newRow("date-time large") << 100.0 << 300.0 << 50.0 << 2 << 20.0;
    // Without a usable length or range there is nothing to divide, and 1 is returned so that tick
    // loops get a positive finite step.
    QTest::newRow("no length") << 100.0 << 0.0 << 50.0 << 1 << 1.0;
    QTest::newRow("zero range") << 0.0 << 300.0 << 50.0 << 1 << 1.0;
    QTest::newRow("NaN range") << std::numeric_limits<double>::quiet_NaN() << 300.0 << 50.0 << 1 << 1.0;
    QTest::newRow("infinite range") << std::numeric_limits<double>::infinity() << 300.0 << 50.0 << 1 << 1.0;
    QTest::newRow("1e300 range") << 3e300 << 50.0 << 50.0 << 1 << 5e300;
    // The next candidate, 2e308, is beyond the largest double, so the range itself serves as the
    // step.
    QTest::newRow("largest range") << 1.7e308 << 50.0 << 50.0 << 1 << 1.7e308;
}

void tst_ChartAxisItem::stepSearch()
{
    QFETCH(double, range);
    QFETCH(double, length);
    QFETCH(double, minDistance);
    QFETCH(int, scaleType);
    QFETCH(double, step);
    ChartAxisX axis(nullptr);
    axis.setScaleType(scaleType);
    Chart2DViewAxisItem item(&axis, nullptr);
    const double found = item.calculateGridSpacing(range, length, minDistance);
    // The tolerance grows with the step: 1e-12 up to a step of 1, but about 5e288 for 5e300, where
    // an absolute limit would be meaningless.
    QVERIFY2(std::fabs(found - step) <= 1e-12 * std::max(1.0, std::fabs(step)),
             qPrintable(QString::number(found, 'g', 17)));
}

void tst_ChartAxisItem::logarithmicStepAtLeastOne()
{
    AxisSetup s(1, 10, QRect(0, 0, 400, 30));
    s.axis.setLogarithmic(true);
    s.layout();
    // From 1 to 10 is one unit of exponent. Over 400 pixels at a distance of 50 a linear axis
    // would get 0.2, but a logarithmic one does not go below whole powers.
    QCOMPARE(s.item.gridSpacing(), 1.0);
    // The layout writes the step it found back to the axis, so both report the same one.
    QCOMPARE(s.axis.gridSpacing(), 1.0);
    // A base without a logarithm leaves the axis linear.
    s.axis.setLogarithmicBase(1);
    // The logarithm to base 1 does not exist, so values pass through unchanged.
    QCOMPARE(s.item.valueToAxis(100), 100.0);
    s.axis.setLogarithmicBase(10);
    QCOMPARE(s.item.valueToAxis(100), 2.0);
    // A negative value has no logarithm and is put at 0 instead of becoming NaN.
    QCOMPARE(s.item.valueToAxis(-3), 0.0);
    QCOMPARE(s.item.axisToValue(3), 1000.0);
}

// Ticks are multiples of the step and are not counted from the minimum: -0.5 to 2.5 by 1 starts at
// 0.
void tst_ChartAxisItem::majorTicks_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("-0.5 to 2.5 by 1") << -0.5 << 2.5 << 1.0 << QList<double>{0, 1, 2} << QStringList{"0", "1", "2"};
    QTest::newRow("0 to 10 by 2, end included") << 0.0 << 10.0 << 2.0 << QList<double>{0, 2, 4, 6, 8, 10}
                                                << QStringList{"0", "2", "4", "6", "8", "10"};
    // The first multiple of 2 not below -3.7 is -2, and 4 is already past the end.
    QTest::newRow("-3.7 to 3.7 by 2") << -3.7 << 3.7 << 2.0 << QList<double>{-2, 0, 2} << QStringList{"-2", "0", "2"};
    QTest::newRow("-4 to -1 by 1, start included") << -4.0 << -1.0 << 1.0 << QList<double>{-4, -3, -2, -1}
                                                    << QStringList{"-4", "-3", "-2", "-1"};
    // Adding 0.1 three times gives slightly more than 0.3. The tick list allows for that and keeps
    // the last tick, with a text that shows no rounding error.
    QTest::newRow("0.1 steps") << 0.0 << 0.3 << 0.1 << QList<double>{0, 0.1, 0.2, 0.3}
                               << QStringList{"0", "0.1", "0.2", "0.3"};
}

void tst_ChartAxisItem::majorTicks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, step);
    QFETCH(QList<double>, ticks);
    QFETCH(QStringList, texts);
    AxisSetup s(lo, hi, QRect(0, 0, 400, 30));
    // The automatic spacing has to be off, or the layout would replace the step with one that
    // suits the width.
    s.axis.setGridSpacingAuto(false);
    s.axis.setGridSpacing(step);
    s.layout();
    QVERIFY2(fuzzyEqual(values(s.item.ticks()), ticks), qPrintable(show(values(s.item.ticks()))));
    QStringList found;
    for (const auto &tick : s.item.ticks()) {
        found.append(tick.text);
        // The sizes are measured along with the ticks; room and drawing of the labels depend on
        // them.
        QVERIFY(tick.labelSize.width() > 0 && tick.labelSize.height() > 0);
        QVERIFY(tick.textSize.width() > 0);
    }
    QCOMPARE(found, texts);

    // The major walk of the enumerator gives the same positions, but ends
    // at the maximum without the tolerance: a sum of steps that rounds
    // just above it is left out.
    std::unique_ptr<ChartAxisViewTickEnumerator> major(s.item.createTickMarksEnumerator(false));
    QList<double> walked;
    double v;
    while (major->getNext(v))
        walked.append(v);
    // One tick fewer is accepted for the rounding case just described; the ticks that were walked
    // must still match from the start.
    QVERIFY(walked.size() >= ticks.size() - 1);
    QVERIFY2(fuzzyEqual(walked, ticks.mid(0, walked.size())), qPrintable(show(walked)));
}

// Minor positions divide a major step into minorCount + 1 parts and leave out the major ticks.
// With 4 between, the parts are 1 / 5 = 0.2, and 0, 1 and 2 are missing from the list.
void tst_ChartAxisItem::minorPositions_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("minorCount");
    QTest::addColumn<QList<double>>("positions");
    QTest::newRow("4 between, minimum on a tick")
        << 0.0 << 2.0 << 4 << QList<double>{0.2, 0.4, 0.6, 0.8, 1.2, 1.4, 1.6, 1.8};
    // The walk begins in the interval before the first major tick: from -1 to 0 the middle is
    // -0.5, which is the minimum itself and is included.
    QTest::newRow("1 between, minimum off a tick") << -0.5 << 2.5 << 1 << QList<double>{-0.5, 0.5, 1.5, 2.5};
    // The middle of 0 to 1 is 0.5, below the minimum 0.9, so that interval yields nothing and the
    // walk must go on to 1.5 instead of ending.
    QTest::newRow("first interval empty") << 0.9 << 2.0 << 1 << QList<double>{1.5};
    QTest::newRow("none") << 0.0 << 2.0 << 0 << QList<double>{};
    // A negative count is treated like 0, with no minor positions.
    QTest::newRow("negative count") << 0.0 << 2.0 << -3 << QList<double>{};
}

void tst_ChartAxisItem::minorPositions()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, minorCount);
    QFETCH(QList<double>, positions);
    AxisSetup s(lo, hi, QRect(0, 0, 400, 30));
    s.axis.setGridSpacingAuto(false);
    s.axis.setGridSpacing(1);
    s.axis.setMinorCount(minorCount);
    s.layout();
    // The enumerator is created for the caller, who has to delete it.
    std::unique_ptr<ChartAxisViewTickEnumerator> minor(s.item.createTickMarksEnumerator(true));
    QList<double> walked;
    double v;
    while (minor->getNext(v))
        walked.append(v);
    QVERIFY2(fuzzyEqual(walked, positions), qPrintable(show(walked)));
}

void tst_ChartAxisItem::room()
{
    AxisSetup s(0, 10, QRect(0, 0, 400, 40));
    // Adds up across the axis: line thickness 1, tick length 5 and the given label size 12 make
    // 18.
    QCOMPARE(s.item.calcSize(s.bounds, 12), 18);
    s.axis.setThickness(3);
    s.axis.tickMarks()->setVisible(false);
    // Hidden tick marks give up their 5 pixels: 3 + 12 = 15.
    QCOMPARE(s.item.calcSize(s.bounds, 12), 15);
    s.axis.setThickness(1);
    s.axis.tickMarks()->setVisible(true);

    const int labels = s.item.calcLabelSize();
    int highest = 0;
    for (const auto &tick : s.item.ticks())
        highest = std::max(highest, tick.labelSize.height());
    QVERIFY(highest > 0);
    // The labels of a horizontal axis stand side by side, so the highest one decides the room.
    QCOMPARE(labels, highest);
    QCOMPARE(s.item.calcSize(s.bounds, -1), 6 + labels);
    s.axis.title()->setVisible(true);
    // Measures the title with the painter class and font of the axis, so the expected height
    // follows the fonts of the machine running the test.
    ChartRotatedTextPainterNearLine title(s.axis.title()->text(), s.axis.title()->font(), true, QPoint(),
                                          ChartRotatedTextPainterNearLine::Top, 0);
    QCOMPARE(s.item.calcSize(s.bounds, -1), 6 + labels + title.roundedBounds().height());
    QVERIFY(title.roundedBounds().height() > 10);

    // Hidden: no room, but the ticks for grid lines and bands are there.
    s.axis.setVisible(false);
    QCOMPARE(s.item.calcSize(s.bounds, -1), 0);
    QVERIFY(!s.item.ticks().isEmpty());
    // No length: no room, the ticks stay as they were.
    s.axis.setVisible(true);
    const int before = int(s.item.ticks().size());
    QCOMPARE(s.item.calcSize(QRect(0, 0, 0, 40), -1), 0);
    // The early return for an empty rectangle must not clear the ticks of the last layout.
    QCOMPARE(int(s.item.ticks().size()), before);

    // A shown scroll bar takes 10 more.
    s.setView(2, 4);
    // 6 + 12 + 10 = 28, although the title is still shown: a passed size stands for labels and
    // title together, and the title is added just when the item measures for itself.
    QCOMPARE(s.item.calcSize(s.bounds, 12), 28);
}

// A scroll bar needs three things at once: a visible range that is not automatic, one that is
// really smaller than the whole, and a view that allows scroll bars. The steps add or remove one
// condition at a time.
void tst_ChartAxisItem::scrollBarVisibility()
{
    AxisSetup s(0, 10, QRect(0, 0, 400, 40));
    QVERIFY(!s.item.isScollBarVisible());
    s.axis.setViewAutoRange(false);
    QVERIFY(!s.item.isScollBarVisible());
    // A difference of 1e-7 on a range of 10 counts as rounding, so the whole range is still taken
    // as shown.
    s.axis.setFixedViewRange(0.0000001, 10);
    QVERIFY(!s.item.isScollBarVisible());
    s.axis.setFixedViewRange(2, 10);
    QVERIFY(s.item.isScollBarVisible());
    s.view.scrollBars = false;
    QVERIFY(!s.item.isScollBarVisible());

    // Without a view that offers scroll bars there are none.
    TestView plain;
    ChartAxisX axis(&plain);
    axis.setViewAutoRange(false);
    axis.setFixedViewRange(2, 4);
    Chart2DViewAxisItem item(&axis, nullptr);
    QVERIFY(!item.isScollBarVisible());
}

// One notch moves both ends by a tenth of the visible width: 0 to 10 becomes 1 to 9 when narrowing
// and -1 to 11 when widening.
void tst_ChartAxisItem::wheelZoom_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<double>("zoomLimit");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("towards the user narrows") << 0.0 << 10.0 << QPoint(0, -120) << 0.1 << 1.0 << 9.0;
    QTest::newRow("away widens") << -5.0 << 15.0 << QPoint(0, 120) << 0.1 << -1.0 << 11.0;
    // Widening would give -1 to 11, but the visible part may not leave the whole range.
    QTest::newRow("away, limited to the range") << 0.0 << 10.0 << QPoint(0, 120) << 0.1 << 0.0 << 10.0;
    // Narrowing would leave a width of 8, under the limit of 9, so the width becomes 9 around the
    // same centre 5.
    QTest::newRow("zoom limit") << 0.0 << 10.0 << QPoint(0, -120) << 9.0 << 0.5 << 9.5;
    // The delta with the larger magnitude counts: -120 across beats 30 down the wheel, so the view
    // narrows.
    QTest::newRow("larger horizontal delta") << 0.0 << 10.0 << QPoint(-120, 30) << 0.1 << 1.0 << 9.0;
    QTest::newRow("equal magnitudes take the vertical") << -5.0 << 15.0 << QPoint(-120, 120) << 0.1 << -1.0 << 11.0;
}

void tst_ChartAxisItem::wheelZoom()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QPoint, angle);
    QFETCH(double, zoomLimit);
    QFETCH(double, lo);
    QFETCH(double, hi);
    AxisSetup s(min, max, QRect(0, 0, 400, 40));
    // Sets the starting part but leaves the automatic visible range on, so that the wheel can be
    // seen to switch it off. Otherwise the next range update would undo the zoom.
    s.axis.setFixedViewRange(0, 10);
    s.axis.setZoomLimit(zoomLimit);
    QVERIFY(s.axis.isViewAutoRange());
    wheel(s.item, angle);
    QVERIFY(!s.axis.isViewAutoRange());
    QCOMPARE(s.axis.viewMinValue(), lo);
    QCOMPARE(s.axis.viewMaxValue(), hi);

    // Restores the starting part, so that a wheel turn with zooming forbidden has to leave exactly
    // these numbers.
    s.axis.setFixedViewRange(0, 10);
    s.axis.setAllowZoom(false);
    wheel(s.item, angle);
    QCOMPARE(s.axis.viewMinValue(), 0.0);
    QCOMPARE(s.axis.viewMaxValue(), 10.0);
}

// Repeats zooming and dragging far past their limits, so that small errors would add up and show.
// The three stages build on each other: the dragging needs the narrow view that the zooming
// leaves.
void tst_ChartAxisItem::zoomSequences()
{
    AxisSetup s(0, 100, QRect(0, 0, 400, 40));
    s.axis.setZoomLimit(5);
    for (int i = 0; i < 40; ++i) {
        wheel(s.item, QPoint(0, -120));
        const double width = s.axis.viewMaxValue() - s.axis.viewMinValue();
        // A notch keeps 0.8 of the width. After 13 notches 5.5 is left, the 14th would give 4.4
        // and is held at 5, and the rest change nothing.
        QVERIFY(width >= 5 - 1e-9);
        // Narrowing keeps the centre.
        QVERIFY(std::fabs((s.axis.viewMinValue() + s.axis.viewMaxValue()) / 2 - 50) < 1e-9);
    }
    QCOMPARE(s.axis.viewMaxValue() - s.axis.viewMinValue(), 5.0);

    // Dragging the plot to both ends keeps the width and stays inside.
    s.layout();
    // With 5 units on 400 pixels, 300 pixels move the view by 3.75. From 47.5 the end at 95 is
    // reached with the 13th drag, and the others push against the limit.
    for (int i = 0; i < 30; ++i) {
        s.item.formDragging(-300, 0);
        QVERIFY(s.axis.viewMaxValue() <= 100);
        QVERIFY(std::fabs(s.axis.viewMaxValue() - s.axis.viewMinValue() - 5) < 1e-9);
    }
    QCOMPARE(s.axis.viewMaxValue(), 100.0);
    // The way back is 95 units, 26 drags of 3.75, so 30 are enough.
    for (int i = 0; i < 30; ++i)
        s.item.formDragging(300, 0);
    QCOMPARE(s.axis.viewMinValue(), 0.0);
    QVERIFY(std::fabs(s.axis.viewMaxValue() - 5) < 1e-9);

    // Widening ends at the whole range.
    for (int i = 0; i < 40; ++i)
        wheel(s.item, QPoint(0, 120));
    // Widening adds at least a tenth of the width per notch, so growing from 5 to 100 takes no
    // more than 32 of the 40 notches, even with one end held at 0.
    QCOMPARE(s.axis.viewMinValue(), 0.0);
    QCOMPARE(s.axis.viewMaxValue(), 100.0);
    // The visible range is no longer automatic, but it covers the whole range again, and that
    // alone hides the scroll bar.
    s.layout();
    QVERIFY(!s.item.isScollBarVisible());
}

void tst_ChartAxisItem::scrollBarPressAndDrag()
{
    // Strip from x 0 to 200 and y 0 to 10; inset by 1.5 the bar is 198
    // wide from x 1.5.
    AxisSetup s(0, 100, QRect(0, 0, 201, 40));
    s.setView(0, 10);
    // Painting sets the rectangles of bar and thumb that the press handler tests, so it has to
    // come before any press.
    s.paint();
    QCOMPARE(s.item.scrollBarRect(), QRectF(1.5, 1.5, 198, 8));
    QCOMPARE(s.item.thumbRect().left(), 1.5);
    // The thumb takes the visible share of the bar: 10 of 100 units on 198 pixels is 19.8.
    QVERIFY(std::fabs(s.item.thumbRect().width() - 19.8) < 1e-9);

    // A press outside the bar does nothing.
    mouse(s.item, QEvent::MouseButtonPress, QPointF(100, 30));
    QVERIFY(!s.item.isDragging());
    QCOMPARE(s.axis.viewMinValue(), 0.0);

    // Outside the thumb: the view centres on the place.
    mouse(s.item, QEvent::MouseButtonPress, QPointF(101, 5));
    // The place on the bar as a share of the whole range: 99.5 / 198 of 100 is about 50.25, so the
    // view becomes about 45.25 to 55.25.
    const double target = 100 * (101 - 1.5) / 198;
    QVERIFY(std::fabs(s.axis.viewMinValue() - (target - 5)) < 1e-9);
    QVERIFY(std::fabs(s.axis.viewMaxValue() - (target + 5)) < 1e-9);
    mouse(s.item, QEvent::MouseButtonRelease, QPointF(101, 5));

    // Near the end it is pushed back inside, keeping its width.
    s.paint();
    // This place stands for about 99.7, which would show 94.7 to 104.7. The view is moved back as
    // a whole to 90 to 100 instead of being cut off at 100.
    mouse(s.item, QEvent::MouseButtonPress, QPointF(199, 5));
    QCOMPARE(s.axis.viewMinValue(), 90.0);
    QCOMPARE(s.axis.viewMaxValue(), 100.0);
    mouse(s.item, QEvent::MouseButtonRelease, QPointF(199, 5));
    QVERIFY(!s.item.isDragging());

    // On the thumb a press starts a drag and moves nothing.
    s.paint();
    // Taken after painting again, since the thumb has moved with the view.
    const QPointF onThumb = s.item.thumbRect().center();
    mouse(s.item, QEvent::MouseButtonPress, onThumb);
    QVERIFY(s.item.isDragging());
    QCOMPARE(s.axis.viewMinValue(), 90.0);
    mouse(s.item, QEvent::MouseMove, onThumb - QPointF(20, 0));
    // A drag scales by the 201 pixels of the whole axis, not by the 198 of the bar, so 20 pixels
    // are about 9.95 units.
    const double moved = 20.0 * 100 / 201;
    QVERIFY(std::fabs(s.axis.viewMinValue() - (90 - moved)) < 1e-9);
    QVERIFY(std::fabs(s.axis.viewMaxValue() - (100 - moved)) < 1e-9);
    mouse(s.item, QEvent::MouseButtonRelease, onThumb - QPointF(20, 0));
    const double after = s.axis.viewMinValue();
    // After the release a move must not scroll, even though this event still reports the left
    // button.
    mouse(s.item, QEvent::MouseMove, onThumb - QPointF(80, 0));
    QCOMPARE(s.axis.viewMinValue(), after);

    // Hidden scroll bar: nothing to press.
    s.axis.setViewAutoRange(true);
    s.paint();
    // Painting without a scroll bar clears its rectangle. A stale one would let the next press
    // scroll an axis that shows no bar.
    QCOMPARE(s.item.scrollBarRect(), QRectF());
    mouse(s.item, QEvent::MouseButtonPress, QPointF(101, 5));
    QVERIFY(!s.item.isDragging());
}

// The plot follows the pointer: dragging right brings lower values into sight, so the visible
// range falls by 20 / 10.1, about 1.98. Pixel y grows downwards while values grow upwards, which
// turns the sign for a vertical axis, and reversing turns it once more.
void tst_ChartAxisItem::plotDrag_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<double>("shift");
    // 101 pixels over a visible width of 10: 10.1 pixels per unit.
    QTest::newRow("horizontal right moves the view down") << false << false << QPoint(20, 0) << -20 / 10.1;
    QTest::newRow("horizontal reversed") << false << true << QPoint(20, 0) << 20 / 10.1;
    QTest::newRow("vertical down moves the view up") << true << false << QPoint(0, 20) << 20 / 10.1;
    QTest::newRow("vertical reversed") << true << true << QPoint(0, 20) << -20 / 10.1;
    // 2000 pixels would be 198 units. The view stops at 90 to 100, the end of the whole range, so
    // the shift is 90.
    QTest::newRow("clamped at the end") << false << false << QPoint(-2000, 0) << 90.0;
}

void tst_ChartAxisItem::plotDrag()
{
    QFETCH(bool, vertical);
    QFETCH(bool, reversed);
    QFETCH(QPoint, drag);
    QFETCH(double, shift);
    // The whole range reaches well beyond the visible 0 to 10 on both sides, so the short drags
    // are not limited.
    AxisSetup s(-100, 100, vertical ? QRect(0, 0, 40, 101) : QRect(0, 0, 101, 40), vertical);
    s.axis.setReversed(reversed);
    s.axis.setFixedViewRange(0, 10);
    s.layout();
    s.item.formDragging(drag.x(), drag.y());
    // Dragging fixes the visible range, as zooming does; left automatic, it would jump back at the
    // next update.
    QVERIFY(!s.axis.isViewAutoRange());
    QVERIFY2(std::fabs(s.axis.viewMinValue() - shift) < 1e-9, qPrintable(QString::number(s.axis.viewMinValue())));
    QVERIFY(std::fabs(s.axis.viewMaxValue() - (10 + shift)) < 1e-9);
}

void tst_ChartAxisItem::interlacedBands_data()
{
    QTest::addColumn<double>("rangeMin");
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<QList<int>>("empty");
    // Visible -0.5 to 3.5 over 400 pixels: ticks 0 to 3 at 50, 150, 250, 350.
    QTest::newRow("even: from the start edge") << -0.5 << QList<int>{25, 200, 375} << QList<int>{100, 300};
    // Bands are counted from the start of the whole range, not of the visible part. From -1.5
    // there is one more tick, -1, out of sight, so the filled bands are 0 to 1 and 2 to 3. That
    // way a band keeps its colour while the view scrolls.
    QTest::newRow("odd: from the first tick") << -1.5 << QList<int>{100, 300} << QList<int>{25, 200, 375};
}

void tst_ChartAxisItem::interlacedBands()
{
    QFETCH(double, rangeMin);
    QFETCH(QList<int>, filled);
    QFETCH(QList<int>, empty);
    AxisSetup s(rangeMin, 3.5, QRect(0, 0, 400, 30));
    // The visible part is the same in both rows, so a different picture can come from the hidden
    // part alone.
    s.setView(-0.5, 3.5);
    s.axis.setGridSpacingAuto(false);
    s.axis.setGridSpacing(1);
    // No band fill is set anywhere: the bands are solid.
    QCOMPARE(ChartAxisPrivate::get(&s.axis)->interlacedFillHelper()->fillStyle(), Qt::SolidPattern);
    // Start and final colour are equal, so a gradient would look the same and the pixels can be
    // compared exactly.
    s.axis.setInterlacedStartColor(Qt::red);
    s.axis.setInterlacedFinalColor(Qt::red);
    s.layout();
    QCOMPARE(s.item.ticks().size(), 4);
    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The braces end the painter before the pixels are read.
        QPainter p(&image);
        s.item.drawInterlaced(&p, QRect(0, 0, 400, 100));
    }
    for (int x : filled)
        QVERIFY2(image.pixelColor(x, 50) == QColor(Qt::red), qPrintable(QString::number(x)));
    for (int x : empty)
        QVERIFY2(image.pixelColor(x, 50) == QColor(Qt::white), qPrintable(QString::number(x)));

    // Not interlaced: nothing.
    s.axis.setInterlaced(false);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        s.item.drawInterlaced(&p, QRect(0, 0, 400, 100));
    }
    // The first filled place was red above, so white here shows that the switch works.
    QCOMPARE(image.pixelColor(filled.first(), 50), QColor(Qt::white));
}

void tst_ChartAxisItem::gridLinesAtTicks()
{
    AxisSetup s(-0.5, 3.5, QRect(0, 0, 400, 30));
    s.axis.setGridSpacingAuto(false);
    s.axis.setGridSpacing(1);
    s.layout();
    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        s.item.drawGridLines(&p, QRect(0, 0, 399, 99));
    }
    // Step 1 is 100 pixels and the axis starts at -0.5, so tick 0 is at pixel 50 and tick 3 at
    // 350. The line colour is not set here, hence the test for anything but white.
    for (int x : {50, 150, 250, 350})
        QVERIFY2(image.pixelColor(x, 50) != QColor(Qt::white), qPrintable(QString::number(x)));
    for (int x : {100, 200, 300})
        QCOMPARE(image.pixelColor(x, 50), QColor(Qt::white));

    // Minor grid lines between, when asked for.
    s.axis.setMinorGridLinesVisible(true);
    // One position between ticks puts a line at 0.5, pixel 100. No new layout is needed, as minor
    // positions are worked out while drawing.
    s.axis.setMinorCount(1);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        s.item.drawGridLines(&p, QRect(0, 0, 399, 99));
    }
    QVERIFY(image.pixelColor(100, 50) != QColor(Qt::white));
}

namespace {
// Returns the name by reference, while getLegendName is called for its current text. The member
// keeps that text alive after the call, and it is mutable because legendName is const. The next
// call overwrites what an earlier reference shows.
class NamedStreak : public ChartAxisIntervalStreak
{
public:
    const QString &legendName() const override
    {
        m_name = getLegendName();
        return m_name;
    }

private:
    mutable QString m_name;
};
} // namespace

void tst_ChartAxisItem::stripsAndConstantLines()
{
    // Visible 0 to 4 over 400 pixels: 100 pixels per unit.
    AxisSetup s(0, 4, QRect(0, 0, 400, 30));
    s.layout();
    NamedStreak streak;
    streak.setAxisMinValue(1);
    streak.setAxisMaxValue(2);
    streak.setColor(Qt::green);
    streak.setColor2(Qt::green);
    ChartAxisConstantLine behind;
    behind.setAxisValue(QStringLiteral("3"));
    behind.setShowBehind(true);
    behind.setColor(Qt::blue);
    // On the heap, so that it can be deleted later while the axis still lists it.
    auto *front = new ChartAxisConstantLine;
    front->setAxisValue(0.5);
    front->setColor(Qt::red);
    s.axis.appendIntervalStreak(&streak);
    s.axis.appendConstantLine(&behind);
    s.axis.appendConstantLine(front);
    // Appending the same line again has no effect: the axis lists 2 lines, not 3.
    s.axis.appendConstantLine(front);
    QCOMPARE(s.axis.constantLines().size(), 2);

    // Draws the strip in both passes but just one group of constant lines, those behind or those
    // in front, so one picture cannot hide a line that landed in the wrong pass.
    auto render = [&](bool behindPass) {
        QImage image(400, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        s.item.drawStrips(&p, QRect(0, 0, 400, 100));
        s.item.drawConstantLines(&p, QRect(0, 0, 399, 99), behindPass);
        return image;
    };
    QImage back = render(true);
    // The strip from 1 to 2 covers pixels 100 to 200, and the line at 3, given as text, is read as
    // a number and lands at 300.
    QCOMPARE(back.pixelColor(150, 50), QColor(Qt::green));
    QCOMPARE(back.pixelColor(50, 50), QColor(Qt::white));
    QCOMPARE(back.pixelColor(300, 50), QColor(Qt::blue));
    QCOMPARE(back.pixelColor(50, 50), QColor(Qt::white));
    QImage ahead = render(false);
    QCOMPARE(ahead.pixelColor(50, 50), QColor(Qt::red));
    // The line behind must be missing from the front pass, or it would be drawn twice.
    QCOMPARE(ahead.pixelColor(300, 50), QColor(Qt::white));

    // A line its host deletes drops out of the axis.
    delete front;
    QCOMPARE(s.axis.constantLines().size(), 1);
    ahead = render(false);
    QCOMPARE(ahead.pixelColor(50, 50), QColor(Qt::white));
    s.axis.removeConstantLine(&behind);
    s.axis.removeIntervalStreak(&streak);
    QVERIFY(s.axis.constantLines().isEmpty());
    QVERIFY(s.axis.intervalStreaks().isEmpty());
    QCOMPARE(streak.legendName(), QString());
    // The name is asked for again at each call, so a change after the first call shows up.
    streak.setName(QStringLiteral("band"));
    QCOMPARE(streak.legendName(), QString("band"));
}

void tst_ChartAxisItem::hitTest()
{
    AxisSetup s(0, 10, QRect(0, 200, 400, 40));
    s.layout();
    ChartHitInfo hit;
    const QPoint onLine(100, 201);
    // The title is hidden, so asking for it alone finds nothing even inside the axis.
    QVERIFY(!s.item.hitTest(onLine, &hit, ChartHitInfo::HitAxisName));
    QVERIFY(!s.item.hitTest(onLine, &hit, ChartHitInfo::HitView));
    QVERIFY(s.item.hitTest(onLine, &hit, ChartHitInfo::HitAxis));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitAxis);
    QCOMPARE(hit.axisID1(), s.axis.axisID());
    QVERIFY(!s.item.hitTest(QPoint(100, 100), &hit, ChartHitInfo::HitAllElements));

    // The title hangs above the bottom edge, centred.
    s.axis.title()->setVisible(true);
    ChartHitInfo named;
    // With both kinds asked for, the title wins over the axis area that contains it.
    QVERIFY(s.item.hitTest(QPoint(200, 236), &named, ChartHitInfo::HitAxisName | ChartHitInfo::HitAxis));
    QCOMPARE(named.hitInfo(), ChartHitInfo::HitAxisName);
    ChartHitInfo axisOnly;
    // The title still belongs to the area of the axis, so asking for the axis alone reports the
    // axis here.
    QVERIFY(s.item.hitTest(QPoint(200, 236), &axisOnly, ChartHitInfo::HitAxis));
    QCOMPARE(axisOnly.hitInfo(), ChartHitInfo::HitAxis);

    s.axis.setVisible(false);
    // A hidden axis cannot be hit, although its rectangle from the last layout still covers the
    // point.
    QVERIFY(!s.item.hitTest(onLine, &hit, ChartHitInfo::HitAxis));
}

// The item outlives its axis here. Everything called after the deletion has to notice the null
// axis first and then do nothing, report no room or report no hit.
void tst_ChartAxisItem::axisDeletedUnderItem()
{
    AxisTestView view;
    auto *axis = new ChartAxisX(&view);
    Chart2DViewAxisItem item(axis, nullptr);
    item.calcSize(QRect(0, 0, 400, 40), -1);
    item.setBoundingRect(QRect(0, 0, 400, 40));
    // Ticks are present before the deletion, so the drawing calls below meet an item that still
    // had something to draw.
    QVERIFY(!item.ticks().isEmpty());
    delete axis;
    QVERIFY(!item.axis());
    QCOMPARE(item.calcSize(QRect(0, 0, 400, 40), -1), 0);
    QImage image(400, 60, QImage::Format_ARGB32);
    QPainter p(&image);
    item.paint(&p);
    item.drawGridLines(&p, QRect(0, 0, 400, 60));
    item.drawInterlaced(&p, QRect(0, 0, 400, 60));
    wheel(item, QPoint(0, 120));
    item.formDragging(3, 3);
    mouse(item, QEvent::MouseButtonPress, QPointF(5, 5));
    ChartHitInfo hit;
    QVERIFY(!item.hitTest(QPoint(5, 5), &hit, ChartHitInfo::HitAllElements));
    // An enumerator is returned even without an axis, so callers can loop without a null test; it
    // simply has no positions.
    std::unique_ptr<ChartAxisViewTickEnumerator> minor(item.createTickMarksEnumerator(true));
    double v;
    QVERIFY(!minor->getNext(v));
}

void tst_ChartAxisItem::seriesItemDeletedWhileBound()
{
    ScaledSeries series;
    series.data()->addXY(0, 4);
    series.data()->addXY(1, 8);
    TestView view;
    ChartAxisY axis(nullptr);
    Chart2DViewAxisItem item(&axis, nullptr);
    {
        // Lives just in this block, so its series item disappears while the axis item goes on.
        BoundSeries bound(&series, &view);
        bound.bind(&item);
        QCOMPARE(item.seriesItems().size(), 1);
        axis.updateRange(&item);
        // 4 and 8 with zero included span 8, and a tenth on top gives 8.8.
        QVERIFY(std::fabs(axis.maxValue() - 8.8) < 1e-9);
    }
    // The item drops the deleted series item by itself; nothing unbinds it here.
    QVERIFY(item.seriesItems().isEmpty());
    axis.updateRange(&item);
    // With no series left the update falls back to 0 to 1 plus the margin, instead of keeping 8.8.
    QCOMPARE(axis.minValue(), 0.0);
    QVERIFY(std::fabs(axis.maxValue() - 1.1) < 1e-9);
}

QTEST_MAIN(tst_ChartAxisItem)
#include "tst_chartaxisitem.moc"
