// SPDX-License-Identifier: MIT
// Bars side by side and piled: slotOf, rectangles and piles against the
// arithmetic done here over seeded random charts, labels at the bar ends
// and centres, hits, and bars bound to a model.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartbarseries.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartmodelcontroller.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartview2d_p.h"

#include <zarveltestseed.h>

#include <QtCore/QRandomGenerator>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <map>

namespace {
// Marks a missing value and, in the expected piles, a cell that has none. It compares unequal even
// to itself, so the tests look for it with std::isfinite instead of ==.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The item tree may not exist yet, and value(0) gives null for an empty list, so both cases come
// back as null. The cast is unchecked: the first view has to be a two-dimensional one.
Chart2DViewItem *viewItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? static_cast<Chart2DViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

// Series items are looked up by position, which in these tests is the order of the appendSeries
// calls. A missing view, an index out of range or an item of another type gives null.
ChartBarSeriesItem *itemOf(Chart &chart, int index)
{
    Chart2DViewItem *view = viewItemOf(chart);
    return view ? dynamic_cast<ChartBarSeriesItem *>(view->seriesItems().value(index)) : nullptr;
}

// Takes a null item, so it can be chained straight onto itemOf. The index is the position of the
// point within its series.
ChartBarSeriesPointItem *barOf(ChartBarSeriesItem *item, int index)
{
    return item ? dynamic_cast<ChartBarSeriesPointItem *>(item->pointsItem()->children().value(index)) : nullptr;
}

// The pixel of a value on an axis: the axis' span of pixels shared out
// evenly over its range, halves rounded up.
double pixel(const ChartAxis *axis, double v)
{
    const QRect r = axis->boundingRect();
    // The share of the range lies outside 0 to 1 for a value beyond the axis, and the pixel then
    // simply runs on past the rectangle. The range must not be empty.
    const double t = (v - axis->minValue()) / (axis->maxValue() - axis->minValue());
    // QRect::right() and bottom() name the last pixel inside, so a span needs one more: left 10
    // and right 109 are 100 pixels, and a share of 0.5 lands on 60. Vertical axes count up from
    // the bottom, because screen y grows downwards.
    const double p = axis->isVertical() ? r.bottom() - (r.bottom() + 1.0 - r.top()) * t
                                        : r.left() + (r.right() + 1.0 - r.left()) * t;
    // std::round would take halves away from zero: -2.5 becomes -2 here but would become -3 there.
    return std::floor(p + 0.5);
}

// One random series as plain data. The chart is built from it and the expected geometry is worked
// out from it separately, so nothing expected is read back from the series under test.
struct Setup
{
    bool stacked = false;
    // Read only when stacked is set.
    int group = 0;
    bool sideBySide = true;
    // Extra pixels between neighbouring bars of plain series. Stacked ones are expected to ignore
    // it and keep a fixed gap.
    int distance = 1;
    // The width of the whole group of bars in units of the X axis, where categories are 1 apart.
    double width = 0.6;
    QList<double> values;
};
} // namespace

// Every test builds its own Chart, renders it with grab() where items are needed, and only then
// reads slots, rectangles or labels through viewItemOf, itemOf and barOf. randomCharts checks
// against a second calculation of the layout, and the others use small fixed cases whose results
// can be followed by hand.
class tst_ChartBarSeries : public QObject
{
    Q_OBJECT
private slots:
    void randomCharts();
    void slotTable_data();
    void slotTable();
    void labels_data();
    void labels();
    void hits();
    void sideMargins();
    void boundToModel();
    void oddValues();
};

void tst_ChartBarSeries::randomCharts()
{
    // Random mixes of plain and stacked series over five categories; every
    // slot, pile and rectangle is worked out here and compared.
    const quint32 seed = zarvelTestSeed();
    // A seed repeats the same 40 charts only while the draws below keep their order and number.
    // Adding or moving one changes all that follow it.
    QRandomGenerator random(seed);
    for (int round = 0; round < 40; ++round) {
        const int count = 1 + random.bounded(4);
        QList<Setup> setups;
        for (int s = 0; s < count; ++s) {
            Setup setup;
            setup.stacked = random.bounded(2);
            setup.group = random.bounded(2);
            setup.sideBySide = random.bounded(4) != 0;
            setup.distance = random.bounded(4);
            setup.width = 0.4 + random.bounded(5) * 0.1;
            // About one value in seven is missing. The others run from -30 to 69.5 in steps of a
            // half, so piles can grow, shrink and cross zero.
            for (int i = 0; i < 5; ++i)
                setup.values.append(random.bounded(7) == 0 ? NaN : random.bounded(200) * 0.5 - 30);
            setups.append(setup);
        }
        const bool turned = random.bounded(4) == 0;
        // Zero stands for piles that are not scaled, both for the chart and for the calculation
        // below.
        const double stackHeight = random.bounded(3) == 0 ? 100 : 0;

        Chart chart;
        chart.resize(500, 360);
        chart.legend()->setVisible(false);
        QList<ChartBarSeries2D *> series;
        for (const Setup &setup : setups) {
            ChartBarSeries2D *bars = setup.stacked ? new ChartStackedBarSeries2D : new ChartBarSeries2D;
            if (setup.stacked) {
                static_cast<ChartStackedBarSeries2D *>(bars)->setStackGroup(setup.group);
                static_cast<ChartStackedBarSeries2D *>(bars)->setStackHeight(stackHeight);
            }
            bars->setSideBySide(setup.sideBySide);
            bars->setDistanceFixed(setup.distance);
            bars->setWidth(setup.width);
            bars->setXScaleType(ChartSeries2D::ScaleNumerical);
            bars->label()->setVisible(false);
            // The points sit at X 1 to 5, so index i always belongs to category i + 1, which the
            // expected left edge relies on.
            for (int i = 0; i < setup.values.size(); ++i)
                bars->addXY(i + 1, setup.values[i]);
            chart.appendSeries(bars);
            series.append(bars);
        }
        auto *view = static_cast<ChartView2D *>(chart.views().first());
        view->setRotated(turned);
        view->axisX()->setFixedRange(0, 6);
        view->axisX()->setAutoRange(false);
        // Fixed ranges keep the axis from following the data. A pile may still leave this one, as
        // four values of 69.5 reach 278, and pixel() carries on in a straight line there.
        view->axisY()->setFixedRange(-60, 130);
        view->axisY()->setAutoRange(false);
        // Rendering lays out the chart, so axis rectangles and bar items are read only after this.
        chart.grab();

        // Slots: stack groups share one, plain series take the next when
        // side by side; those not side by side span the whole group.
        int counter = 0;
        std::map<int, int> groups;
        QList<int> slotOf;
        QList<bool> firsts;
        for (const Setup &setup : setups) {
            if (setup.stacked) {
                const auto known = groups.find(setup.group);
                if (known != groups.end()) {
                    slotOf.append(known->second);
                    firsts.append(false);
                } else {
                    groups[setup.group] = counter;
                    slotOf.append(counter++);
                    firsts.append(true);
                }
            } else {
                // A plain series that is not side by side notes the current slot without using it
                // up, so the next series gets the same number. Its own expected slot is set to 0
                // further down.
                slotOf.append(counter);
                firsts.append(true);
                if (setup.sideBySide)
                    ++counter;
            }
        }
        // Piles per slot and X, in series order.
        QList<QList<QPair<double, double>>> piles(count);
        // The running height of each pile, keyed by slot and category. Plain series never add to
        // it, so one that shares a slot number with a stack leaves the pile alone.
        std::map<std::pair<int, int>, double> sums;
        for (int s = 0; s < count; ++s) {
            for (int i = 0; i < 5; ++i) {
                const double v = setups[s].values[i];
                // A missing value adds nothing, so the next series in the stack starts where the
                // last finite one ended.
                if (!setups[s].stacked || !std::isfinite(v)) {
                    piles[s].append({NaN, NaN});
                    continue;
                }
                // A new key starts at 0, and the pair has to be stored before the sum moves on.
                // Values 10, missing, 5 give 0 to 10, no bar, then 10 to 15; a following -4 would
                // give 15 to 11.
                double &sum = sums[{slotOf[s], i}];
                piles[s].append({sum, sum + v});
                sum += v;
            }
        }
        // Scaling needs a second pass, as a pile's total is known only after its last series. With
        // a height of 100, the piles 0 to 10 and 10 to 25 become 0 to 40 and 40 to 100. A total of
        // 0 is left alone to avoid dividing by it.
        if (stackHeight != 0) {
            for (int s = 0; s < count; ++s)
                for (int i = 0; i < 5; ++i) {
                    const double total = sums[{slotOf[s], i}];
                    if (setups[s].stacked && std::isfinite(piles[s][i].second) && total != 0)
                        piles[s][i] = {piles[s][i].first * stackHeight / total, stackHeight * piles[s][i].second / total};
                }
        }

        const ChartAxis *ax = view->axisX();
        const ChartAxis *ay = view->axisY();
        const QRect axisRect = ax->boundingRect();
        // Pixels per unit of the X axis. When the view is rotated that axis is vertical, so its
        // height counts instead of its width.
        const double scale = (ax->isVertical() ? axisRect.height() : axisRect.width()) / (ax->maxValue() - ax->minValue());
        for (int s = 0; s < count; ++s) {
            ChartBarSeriesItem *item = itemOf(chart, s);
            QVERIFY(item);
            // Without side by side a series behaves as the only bar of its category: one bar, slot
            // 0. For a stacked series this changes only the place across the axis, as its pile
            // still uses the slot of its group.
            const int n = setups[s].sideBySide ? counter : 1;
            const int k = setups[s].sideBySide ? slotOf[s] : 0;
            QCOMPARE(item->barsPerCategory(), n);
            QCOMPARE(item->slot(), k);
            QCOMPARE(item->isFirstOfGroup(), firsts[s]);
            for (int i = 0; i < 5; ++i) {
                ChartBarSeriesPointItem *bar = barOf(item, i);
                QVERIFY(bar);
                const double v = setups[s].values[i];
                // Gaps are set in pixels but the layout works in axis units, hence the division by
                // the scale.
                const double gap = (setups[s].stacked ? 3 : setups[s].distance + 1) / scale;
                // The bars share what the gaps leave over. With width 0.6, two bars and a gap of
                // 0.025, each is 0.2875 wide; the second starts at x + 0.0125 and ends at x + 0.3,
                // exactly half the width from the centre.
                const double w = (setups[s].width - (n - 1) * gap) / n;
                const double left = (i + 1) - setups[s].width / 2 + k * w + k * gap;
                // A plain bar runs from its value to zero, a stacked one from the upper end of its
                // part of the pile to the lower.
                double from = v;
                double to = 0;
                if (setups[s].stacked) {
                    from = piles[s][i].second;
                    to = piles[s][i].first;
                    if (std::isfinite(from))
                        QCOMPARE(bar->internalValue(), from);
                }
                const QRectF rect = bar->getScreenRect();
                if (!std::isfinite(from)) {
                    QVERIFY2(rect.isNull(), qPrintable(QStringLiteral("series %1 bar %2").arg(s).arg(i)));
                    continue;
                }
                QPointF a(pixel(ax, left), pixel(ay, from));
                QPointF b(pixel(ax, left + w), pixel(ay, to));
                // pixel() already follows the direction of each axis, so a rotated view only needs
                // the two coordinates swapped.
                if (turned) {
                    a = QPointF(a.y(), a.x());
                    b = QPointF(b.y(), b.x());
                }
                // Negative values and falling piles put the value end below the base. Normalizing
                // both rectangles makes their edges comparable.
                const QRectF expected = QRectF(a, b).normalized();
                const QRectF got = rect.normalized();
                const auto near = [](double p, double q) { return std::fabs(p - q) <= 1.0; };
                QVERIFY2(near(got.left(), expected.left()) && near(got.right(), expected.right())
                             && near(got.top(), expected.top()) && near(got.bottom(), expected.bottom()),
                         qPrintable(QStringLiteral("round %1, series %2, bar %3: (%4, %5, %6, %7), not (%8, %9, %10, %11)")
                                        .arg(round).arg(s).arg(i)
                                        .arg(got.left()).arg(got.top()).arg(got.right()).arg(got.bottom())
                                        .arg(expected.left()).arg(expected.top()).arg(expected.right())
                                        .arg(expected.bottom())));
            }
        }
    }
}

void tst_ChartBarSeries::slotTable_data()
{
    // Each series: 'p' plain side by side, 'o' plain overlapping (not side
    // by side), 's0'/'s1' stacked in group 0/1. Expected: slot and bars per
    // category of each.
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QList<int>>("slotOf");
    QTest::addColumn<QList<int>>("perCategory");
    QTest::newRow("two plain") << QStringList{"p", "p"} << QList<int>{0, 1} << QList<int>{2, 2};
    // The overlapping series counts one bar for itself, yet the two plain ones still see two
    // slots, since it takes none.
    QTest::newRow("overlapping among two") << QStringList{"p", "o", "p"} << QList<int>{0, 0, 1} << QList<int>{2, 1, 2};
    QTest::newRow("two groups") << QStringList{"s0", "s0", "s1"} << QList<int>{0, 0, 1} << QList<int>{2, 2, 2};
    QTest::newRow("plain after a group") << QStringList{"s0", "s0", "p"} << QList<int>{0, 0, 1} << QList<int>{2, 2, 2};
    // The third series goes back to slot 0, because a group keeps the slot of its first series
    // whatever comes between.
    QTest::newRow("group split by plain") << QStringList{"s1", "p", "s1"} << QList<int>{0, 1, 0} << QList<int>{2, 2, 2};
}

void tst_ChartBarSeries::slotTable()
{
    QFETCH(QStringList, kinds);
    QFETCH(QList<int>, slotOf);
    QFETCH(QList<int>, perCategory);
    Chart chart;
    chart.resize(300, 200);
    for (const QString &kind : kinds) {
        ChartBarSeries2D *bars = kind.startsWith(QLatin1Char('s')) ? new ChartStackedBarSeries2D : new ChartBarSeries2D;
        // The cast gives null for plain series, so only stacked kinds have their digit read: "s1"
        // becomes group 1.
        if (auto *stacked = qobject_cast<ChartStackedBarSeries2D *>(bars))
            stacked->setStackGroup(kind.mid(1).toInt());
        bars->setSideBySide(kind != QLatin1String("o"));
        bars->addY(3);
        chart.appendSeries(bars);
    }
    chart.grab();
    for (int s = 0; s < kinds.size(); ++s) {
        QCOMPARE(itemOf(chart, s)->slot(), slotOf[s]);
        QCOMPARE(itemOf(chart, s)->barsPerCategory(), perCategory[s]);
    }
}

// Angles count anticlockwise from the right: 0 right, 90 up, 180 left, 270 down. The label sits at
// the value end of the bar, so a reversed Y axis sends a positive bar's label to the bottom edge.
// Centred labels have angle 0 in both rows.
void tst_ChartBarSeries::labels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("anchor"); // 0 top edge, 1 bottom edge, 2 left, 3 right, 4 centre (screen)
    QTest::newRow("positive") << 30.0 << false << false << false << 90.0 << 0;
    QTest::newRow("negative") << -30.0 << false << false << false << 270.0 << 1;
    QTest::newRow("positive, reversed") << 30.0 << false << false << true << 270.0 << 1;
    QTest::newRow("positive, turned") << 30.0 << false << true << false << 0.0 << 3;
    QTest::newRow("negative, turned") << -30.0 << false << true << false << 180.0 << 2;
    QTest::newRow("centre") << 30.0 << true << false << false << 0.0 << 4;
    QTest::newRow("centre, negative turned") << -30.0 << true << true << false << 0.0 << 4;
}

void tst_ChartBarSeries::labels()
{
    QFETCH(double, value);
    QFETCH(bool, centre);
    QFETCH(bool, turned);
    QFETCH(bool, reversed);
    QFETCH(double, angle);
    QFETCH(int, anchor);
    Chart chart;
    chart.resize(400, 300);
    auto *bars = new ChartBarSeries2D;
    bars->addXY(1, value);
    bars->setXScaleType(ChartSeries2D::ScaleNumerical);
    bars->label()->setVisible(true);
    if (centre)
        bars->label()->setPosition(ChartBarSeriesLabel::ChartBarLabelCenter);
    chart.appendSeries(bars);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->setRotated(turned);
    view->axisY()->setReversed(reversed);
    chart.grab();
    Chart2DViewItem *viewItem = viewItemOf(chart);
    ChartBarSeriesLabelItem *label = nullptr;
    // Keeps the first label item found; the series has one point.
    for (GraphicsItem *child : viewItem->labelsItem()->children())
        label = label ? label : dynamic_cast<ChartBarSeriesLabelItem *>(child);
    QVERIFY(label);
    QCOMPARE(label->locationAngle(), angle);
    const QRectF r = barOf(itemOf(chart, 0), 0)->getScreenRect();
    QVERIFY(!r.isNull());
    // The order must match the anchor numbers of the data table.
    const QPointF expected[] = {QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()),
                                QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), r.center()};
    QCOMPARE(label->locationPoint(), expected[anchor]);
    // A stacked series starts with centred labels.
    ChartStackedBarSeries2D stacked;
    QCOMPARE(stacked.label()->position(), ChartBarSeriesLabel::ChartBarLabelCenter);
    ChartBarSeries2D plain;
    QCOMPARE(plain.label()->position(), ChartBarSeriesLabel::ChartBarLabelTop);
}

void tst_ChartBarSeries::hits()
{
    Chart chart;
    chart.resize(400, 300);
    auto *first = new ChartBarSeries2D;
    auto *second = new ChartBarSeries2D;
    for (ChartBarSeries2D *bars : {first, second}) {
        bars->setXScaleType(ChartSeries2D::ScaleNumerical);
        bars->label()->setVisible(false);
        bars->addXY(1, 10);
        bars->addXY(2, 20);
        chart.appendSeries(bars);
    }
    chart.grab();
    // The second bar of the second series is used so that both indices are 1, and a result left at
    // 0 would fail.
    const QRectF r = barOf(itemOf(chart, 1), 1)->getScreenRect();
    ChartHitInfo inside;
    QVERIFY(ChartPrivate::get(&chart)->item->hitTest(r.center().toPoint(), &inside, ChartHitInfo::HitDataPoint));
    QCOMPARE(inside.m_hitInfo, ChartHitInfo::HitDataPoint);
    QCOMPARE(inside.m_index, quint32(1));
    QCOMPARE(inside.m_pointIndex, quint32(1));
    // Just above the bar's end: no bar.
    ChartHitInfo above;
    // The return value is left unread, as another part of the chart may be reported here; only a
    // data point is ruled out.
    ChartPrivate::get(&chart)->item->hitTest(QPoint(int(r.center().x()), int(r.top()) - 3), &above,
                                              ChartHitInfo::HitDataPoint);
    QVERIFY(above.m_hitInfo != ChartHitInfo::HitDataPoint);
}

// The X range is left automatic. Points at 1 and 5 have to get at least half a category of room on
// either side, so that the outer bars fit.
void tst_ChartBarSeries::sideMargins()
{
    Chart chart;
    chart.resize(400, 300);
    auto *bars = new ChartBarSeries2D;
    bars->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int x = 1; x <= 5; ++x)
        bars->addXY(x, x * 2);
    chart.appendSeries(bars);
    chart.grab();
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    QVERIFY(view->axisX()->minValue() <= 0.5);
    QVERIFY(view->axisX()->maxValue() >= 5.5);
}

void tst_ChartBarSeries::boundToModel()
{
    // Declared before the chart, so it is destroyed after it and outlives the series bound to it.
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 0), 5);
    model.setData(model.index(0, 1), QStringLiteral("A"));
    model.setData(model.index(1, 0), 7);
    model.setData(model.index(1, 1), QStringLiteral("B"));
    Chart chart;
    chart.resize(400, 300);
    auto *bars = new ChartBarSeries2D;
    chart.appendSeries(bars);
    ChartModelController *controller = bars->modelController();
    // In this binding the numbers of column 0 are expected in valueY and the texts of column 1 in
    // axisLabelX.
    controller->setAxisXColumn(0);
    controller->setAxisYColumn(1);
    bars->setModel(&model);
    const auto check = [&](const QList<QPair<double, QString>> &expected) {
        // Compared first, because a failure returns from the lambda before at() could be asked for
        // a missing point.
        QCOMPARE(bars->count(), int(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(bars->at(i)->valueY(), expected[i].first);
            QCOMPARE(bars->at(i)->axisLabelX(), expected[i].second);
        }
    };
    check({{5, "A"}, {7, "B"}});
    // An edit of a value and of a label changes the bar in place.
    ChartDataPoint *first = bars->at(0);
    model.setData(model.index(0, 0), 9);
    model.setData(model.index(1, 1), QStringLiteral("Bee"));
    QCOMPARE(bars->at(0), first);
    check({{9, "A"}, {7, "Bee"}});
    // A row inserted through the model lands with value and label the
    // right way round.
    model.insertRow(1);
    model.setData(model.index(1, 0), 4);
    model.setData(model.index(1, 1), QStringLiteral("C"));
    check({{9, "A"}, {4, "C"}, {7, "Bee"}});
    chart.grab();
    QCOMPARE(itemOf(chart, 0)->pointsItem()->children().size(), 3);
    model.removeRow(0);
    check({{4, "C"}, {7, "Bee"}});
}

void tst_ChartBarSeries::oddValues()
{
    // NaN, infinities and huge values draw no bar and reach the painter with
    // nothing that is not finite; a pile summing to nothing stays unscaled.
    const double Inf = std::numeric_limits<double>::infinity();
    Chart chart;
    chart.resize(300, 200);
    auto *a = new ChartStackedBarSeries2D;
    auto *b = new ChartStackedBarSeries2D;
    a->setStackHeight(100);
    for (ChartBarSeries2D *bars : {static_cast<ChartBarSeries2D *>(a), static_cast<ChartBarSeries2D *>(b)}) {
        bars->setXScaleType(ChartSeries2D::ScaleNumerical);
        chart.appendSeries(bars);
    }
    // The pile at X 1 cancels out: 3 and -3 add up to 0, so a scaled height would mean dividing by
    // zero.
    a->addXY(1, 3);
    b->addXY(1, -3);
    a->addXY(2, NaN);
    b->addXY(2, Inf);
    // The sum 2e300 is still finite as a double but far beyond any pixel coordinate, so it tests
    // the drawing and not the isfinite checks.
    a->addXY(3, 1e300);
    b->addXY(3, 1e300);
    auto *plain = new ChartBarSeries2D;
    plain->addXY(1, NaN);
    plain->addXY(2, -Inf);
    chart.appendSeries(plain);
    chart.grab();
    auto *pile = dynamic_cast<ChartStackedBarSeriesPointItem *>(barOf(itemOf(chart, 1), 0));
    QVERIFY(pile);
    // The second series starts at 3, where the first one ended, and its -3 brings it back to 0.
    // Both ends keep their raw values.
    QCOMPARE(pile->bottom(), 3.0);
    QCOMPARE(pile->top(), 0.0);
    QVERIFY(barOf(itemOf(chart, 2), 0)->getScreenRect().isNull());
    QVERIFY(barOf(itemOf(chart, 2), 1)->getScreenRect().isNull());
    QVERIFY(barOf(itemOf(chart, 0), 1)->getScreenRect().isNull());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_ChartBarSeries)
#include "tst_chartbarseries.moc"
