// SPDX-License-Identifier: MIT
// Ranges a host or bad data may produce: each one is laid out, painted,
// zoomed and scrolled, and must give a bounded set of finite ticks.
#include "axisfixture.h"

#include <chartscaletypemap.h>

#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// NaN plays two parts: as a Case default it means that no view is set, and in some rows it is the
// bad value under test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An aggregate, so a row gives the leading members and leaves the rest to their defaults. Member
// order is therefore part of the table below; a member added in the middle would shift the values
// of the longer rows.
struct Case
{
    double min;
    double max;
    double viewMin = kNaN; // NaN: the view follows the range
    double viewMax = kNaN;
    double step = 0; // 0: computed
    int scaleType = 1;
    double logBase = 0; // 0: linear
    int minorCount = 4;
};

} // namespace

// addColumn<Case>() and QFETCH need the type known to the meta-type system.
Q_DECLARE_METATYPE(Case)

class tst_ChartAxisRanges : public QObject
{
    Q_OBJECT
private slots:
    void endsBounded_data();
    void endsBounded();
};

void tst_ChartAxisRanges::endsBounded_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<bool>("vertical");
    const QList<std::pair<const char *, Case>> cases = {
        {"empty", {0, 0}},
        {"reversed", {10, 0}},
        {"single value", {5, 5}},
        {"NaN minimum", {kNaN, 10}},
        {"NaN both", {kNaN, kNaN}},
        {"infinite maximum", {0, kInf}},
        {"both infinite", {-kInf, kInf}},
        {"1e-300 to 1e300", {1e-300, 1e300}},
        {"-1e300 to 1e300", {-1e300, 1e300}},
        {"largest doubles", {-DBL_MAX, DBL_MAX}},
        {"one ulp at 1e300", {1e300, std::nextafter(1e300, kInf)}},
        {"steps below the ulp", {1e16, 1e16 + 64, kNaN, kNaN, 1}},
        {"1e-300 wide", {1e-300, 2e-300}},
        {"denormal", {0, 5e-324}},
        {"10^7 categories", {-0.5, 1e7 - 0.5, kNaN, kNaN, 0, 0}},
        {"10^7 categories zoomed", {-0.5, 1e7 - 0.5, 100, 5e6, 0, 0}},
        {"date-time milliseconds", {0, 1.7e12, kNaN, kNaN, 0, 2}},
        {"fixed step far too fine", {0, 1e9, kNaN, kNaN, 1e-9}},
        {"fixed step zero", {0, 10, kNaN, kNaN, -0.0}},
        {"fixed step NaN", {0, 10, kNaN, kNaN, kNaN}},
        {"fixed step negative", {0, 10, kNaN, kNaN, -1}},
        {"fixed step infinite", {0, 10, kNaN, kNaN, kInf}},
        {"a billion minor ticks", {0, 10, kNaN, kNaN, 0, 1, 0, 1000000000}},
        {"INT_MAX minor ticks", {0, 10, kNaN, kNaN, 0, 1, 0, INT_MAX}},
        {"negative minor count", {0, 10, kNaN, kNaN, 0, 1, 0, -5}},
        {"logarithmic 1e-300 to 1e300", {1e-300, 1e300, kNaN, kNaN, 0, 1, 10}},
        {"logarithmic base 1", {1, 1000, kNaN, kNaN, 0, 1, 1}},
        {"logarithmic base -2", {1, 1000, kNaN, kNaN, 0, 1, -2}},
        {"logarithmic base NaN", {1, 1000, kNaN, kNaN, 0, 1, kNaN}},
        {"logarithmic base 1e-300", {1, 1000, kNaN, kNaN, 0, 1, 1e-300}},
        {"view of no width", {0, 10, 4, 4}},
        {"view reversed", {0, 10, 8, 2}},
        {"view NaN", {0, 10, kNaN, 5}},
        {"view outside the range", {0, 10, 50, 60}},
    };
    // Each case runs once per orientation, since width and height swap roles in the layout, the
    // painting and the mouse handling.
    for (const auto &[name, c] : cases) {
        QTest::addRow("%s, horizontal", name) << c << false;
        QTest::addRow("%s, vertical", name) << c << true;
    }
}

void tst_ChartAxisRanges::endsBounded()
{
    QFETCH(Case, c);
    QFETCH(bool, vertical);
    AxisTestView view;
    view.rotated = vertical;
    ChartAxisX axis(&view);
    axis.setScaleType(c.scaleType);
    axis.setAutoRange(false);
    axis.setFixedRange(c.min, c.max);
    // One end that is not NaN is enough to fix the view, so the "view NaN" row passes its pair
    // (NaN, 5) on to the axis.
    if (!std::isnan(c.viewMin) || !std::isnan(c.viewMax)) {
        axis.setViewAutoRange(false);
        axis.setFixedViewRange(c.viewMin, c.viewMax);
    }
    // Plain 0 leaves the step computed. Negative zero compares equal to 0, so only signbit() lets
    // the "fixed step zero" row, written as -0.0, reach setGridSpacing().
    if (c.step != 0 || std::signbit(c.step) || std::isnan(c.step)) {
        axis.setGridSpacingAuto(false);
        axis.setGridSpacing(c.step);
    }
    // A NaN base differs from 0 too, so that row does switch the logarithm on.
    if (c.logBase != 0) {
        axis.setLogarithmic(true);
        axis.setLogarithmicBase(c.logBase);
    }
    axis.setMinorCount(c.minorCount);
    axis.setMinorGridLinesVisible(true);
    axis.title()->setVisible(true);
    // A scale type map of the axis' kind, as a range update makes it.
    axis.updateRange(nullptr);
    // Set again after updateRange(), so that the item is built on the row's own ends whatever the
    // update made of them.
    axis.setFixedRange(c.min, c.max);

    Chart2DViewAxisItem item(&axis, nullptr);
    // The axis strip is 60 pixels deep and the plot 400 by 400 beside or below it; together they
    // just fill the 460 by 460 image.
    const QRect bounds = vertical ? QRect(0, 0, 60, 400) : QRect(0, 0, 400, 60);
    const QRect plot = vertical ? QRect(60, 0, 400, 400) : QRect(0, 60, 400, 400);
    QImage image(460, 460, QImage::Format_ARGB32);

    // Lays the axis out at its present state, checks the ticks and paints it. QVERIFY returns from
    // the lambda only, so a failure skips the rest of this check while the steps after it still
    // run.
    auto check = [&] {
        const int size = item.calcSize(bounds, -1);
        item.setBoundingRect(bounds);
        QVERIFY(size >= 0 && size < 1000);
        QVERIFY(std::isfinite(item.gridSpacing()) && item.gridSpacing() > 0);
        QVERIFY(item.ticks().size() <= ChartAxisItem::maxTicks);
        for (const auto &tick : item.ticks())
            QVERIFY(std::isfinite(tick.value));
        int minor = 0;
        // The caller owns the enumerator. It is walked to its end before the count is judged, so a
        // row asking for a billion minor ticks must have been cut down by the axis.
        std::unique_ptr<ChartAxisViewTickEnumerator> walk(item.createTickMarksEnumerator(true));
        double v;
        while (walk->getNext(v)) {
            QVERIFY(std::isfinite(v));
            ++minor;
        }
        QVERIFY(minor <= 10 * ChartAxisItem::maxTicks);
        // The pixels are not compared; painting only has to come to an end with these values.
        image.fill(Qt::white);
        QPainter p(&image);
        item.drawInterlaced(&p, plot);
        item.drawGridLines(&p, plot);
        item.paint(&p);
    };

    check();
    // Zoom in and out, drag the plot and press the scroll bar: every
    // change is laid out and painted again.
    for (int i = 0; i < 4; ++i) {
        QWheelEvent in(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        item.wheelEvent(&in);
        check();
    }
    // Both offsets are non-zero, so the drag has a part along the axis in either orientation.
    item.formDragging(37, -41);
    check();
    // Without a scroll bar the press lands at (5, 5), which is inside the axis strip in both
    // orientations.
    const QPointF bar = item.scrollBarRect().isEmpty() ? QPointF(5, 5) : item.scrollBarRect().center() + QPointF(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, bar, bar, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    item.mousePressEvent(&press);
    // A move made with the button held: no button changes, but the left one is listed as down. No
    // release is sent before the wheel events that follow.
    QMouseEvent move(QEvent::MouseMove, bar + QPointF(30, -30), bar + QPointF(30, -30), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    item.mouseMoveEvent(&move);
    check();
    // The same four notches the other way, starting from the view that the drag and the scroll bar
    // left behind.
    for (int i = 0; i < 4; ++i) {
        QWheelEvent out(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        item.wheelEvent(&out);
        check();
    }
}

QTEST_MAIN(tst_ChartAxisRanges)
#include "tst_chartaxisranges.moc"
