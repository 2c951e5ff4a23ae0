// SPDX-License-Identifier: MIT
// Open-high-low-close bars and candles: directions and colours, the width
// unit, bodies and ticks against the arithmetic done here over seeded
// random charts, the value axis spanning every price, and no hits.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartopenhighlowcloseseries.h>
#include <ZarvelChart/chartpalette.h>
#include <ZarvelChart/charttheme.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartview2d_p.h"

#include <zarveltestseed.h>

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <cmath>

namespace {
// The order low, high, open, close is the order of the braced lists in the tests and of the
// arguments to addXYY1Y2Y3: {8, 12, 9, 10} opens at 9 and closes at 10.
struct Price
{
    double low, high, open, close;
};

// Gives null when the chart has no item tree or the tree has no view. The tests grab or render the
// chart first, then look items up.
Chart2DViewItem *viewItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? static_cast<Chart2DViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

// Walks from the first view to its first series item and on to the point item. A missing step,
// another item type or an index past the end gives null, so callers that use the result directly
// rely on a chart already laid out.
ChartHighLowSeriesPointItem *barOf(Chart &chart, int index)
{
    Chart2DViewItem *view = viewItemOf(chart);
    auto *item = view ? dynamic_cast<Chart2DViewSeriesItem *>(view->seriesItems().value(0)) : nullptr;
    return item ? dynamic_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->children().value(index)) : nullptr;
}

// Appends one series with a text argument for each price. The points therefore sit at 0, 1, 2 and
// so on along the X axis, which is what pixel(ax, i) relies on.
ChartOpenHighLowCloseSeries *addPrices(Chart &chart, bool candles, const QList<Price> &prices)
{
    ChartOpenHighLowCloseSeries *series = candles ? new ChartCandleStickSeries : new ChartOpenHighLowCloseSeries;
    for (int i = 0; i < prices.size(); ++i)
        series->addXYY1Y2Y3(QStringLiteral("d%1").arg(i), prices[i].low, prices[i].high, prices[i].open,
                            prices[i].close);
    chart.appendSeries(series);
    return series;
}

// Needs a chart that already has a view, so it is called after addPrices(); first() on an empty
// list is not allowed.
ChartView2D *viewOf(Chart &chart)
{
    return static_cast<ChartView2D *>(chart.views().first());
}

// The pixel of a value: the axis' pixels shared out over its range.
double pixel(const ChartAxis *axis, double v)
{
    // QRect::bottom() and right() are one less than top plus height and left plus width, hence the
    // added 1. For a vertical axis with top 0, height 100 and range 0 to 40, the value 30 gives t
    // = 0.75 and pixel 99 - 75 = 24.
    const QRect r = axis->boundingRect();
    const double t = (v - axis->minValue()) / (axis->maxValue() - axis->minValue());
    const double p = axis->isVertical() ? r.bottom() - (r.bottom() + 1.0 - r.top()) * t
                                        : r.left() + (r.right() + 1.0 - r.left()) * t;
    // Rounds halves upwards for negative positions too, where std::round would go away from zero:
    // -2.5 becomes -2.
    return std::floor(p + 0.5);
}

// Half the pixels of one X unit, cut to a whole number and then down to an even one, but never
// less than 4. 100 pixels per unit give 50, 13 give 6, and 6 give 3, which is raised to 4.
int evenWidth(const ChartAxis *axis)
{
    const int m = int(axis->boundingRect().width() / (axis->maxValue() - axis->minValue()) / 2);
    return m < 5 ? 4 : m - m % 2;
}

// Adds up the differences of the three channels and ignores alpha. A pixel that is 13 off in each
// channel, 39 in all, still passes.
bool near(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 40;
}
} // namespace

// The tests share one order of steps: fill the chart, grab or render it so that axes and items are
// laid out, then compare the items with figures worked out from the axes' real pixels.
class tst_ChartFinancialSeries : public QObject
{
    Q_OBJECT
private slots:
    void directions();
    void randomCandles();
    void widthUnit_data();
    void widthUnit();
    void flatCandle();
    void ticksAndHollowBodies();
    void valueAxisSpansPrices();
    void noHits();
    void thicknessSetter();
    void deletedWhileShown();
};

void tst_ChartFinancialSeries::directions()
{
    Chart chart;
    chart.resize(400, 300);
    ChartOpenHighLowCloseSeries *series =
        addPrices(chart, false, {{8, 12, 9, 10}, {8, 12, 11, 10}, {8, 12, 10, 9}, {8, 12, 8, 9}});
    chart.grab();
    // No custom colours are set, so the series must fall back to the theme's palette: entry 0 for
    // rising bars and entry 1 for falling ones.
    const ChartPalette *palette = ChartTheme::themeTopParent(series)->chartPalette();
    QCOMPARE(series->upColor(), palette->lightColor(0));
    QCOMPARE(series->downColor(), palette->lightColor(1));
    QVERIFY(!series->customUpColor().isValid());
    QVERIFY(!series->customDownColor().isValid());
    // The direction compares a close with the previous close, not with its own open. The closes
    // are 10, 10, 9, 9: the first bar counts as rising, an equal close does too, and only the step
    // from 10 to 9 falls. The second bar rises although it opens at 11 and closes at 10.
    const bool rising[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(barOf(chart, i)->isRising(), rising[i]);
        QCOMPARE(barOf(chart, i)->barColor(), rising[i] ? series->upColor() : series->downColor());
    }
}

void tst_ChartFinancialSeries::randomCandles()
{
    // Bodies: the test's own pixels of open and close, the width unit from
    // the pixels of one X unit, filled when the open is drawn above the
    // close; and the colour at the body's centre.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 20; ++round) {
        QList<Price> prices;
        const int n = 2 + random.bounded(12);
        double last = 50;
        for (int i = 0; i < n; ++i) {
            // The upper bound is exclusive, so the open lies at most 10 away from the previous
            // close in either direction.
            const double open = last + random.bounded(-10, 11);
            // About one candle in four is made flat on purpose, so that the minimum body height is
            // exercised as well.
            const double close = random.bounded(4) == 0 ? open : open + random.bounded(-15, 16);
            // Low and high are built outwards from open and close, which keeps both of them inside
            // the range as in real prices.
            const double low = std::min(open, close) - random.bounded(10);
            const double high = std::max(open, close) + random.bounded(10);
            prices.append({low, high, open, close});
            last = close;
        }
        Chart chart;
        chart.resize(300 + random.bounded(500), 200 + random.bounded(300));
        chart.legend()->setVisible(false);
        ChartOpenHighLowCloseSeries *series = addPrices(chart, true, prices);
        const int t = 1 + random.bounded(4);
        series->setLineThickness(t);
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Rendering also lays the chart out, so the axes and candles may be read only after this
        // line.
        chart.render(&image);
        const ChartAxis *ax = viewOf(chart)->axisX();
        const ChartAxis *ay = viewOf(chart)->axisY();
        const int e = evenWidth(ax);
        for (int i = 0; i < n; ++i) {
            auto *candle = dynamic_cast<ChartCandleStickSeriesPointItem *>(barOf(chart, i));
            QVERIFY(candle);
            const Price &p = prices[i];
            const bool rising = i == 0 || prices[i - 1].close <= p.close;
            QCOMPARE(candle->isRising(), rising);
            const double x = pixel(ax, i);
            const double top = std::min(pixel(ay, p.open), pixel(ay, p.close));
            const double bottom = std::max(pixel(ay, p.open), pixel(ay, p.close));
            // Halving is integer division, so an odd width leans to the right: thickness 1 and
            // even width 4 give a body 5 wide that starts 2 left of the candle's position.
            const int b = t + e;
            QRectF expected(x - b / 2, top, b, bottom - top);
            // A body flatter than the line is thickened. With thickness 3 and open and close both
            // at pixel 100, it starts at 99 and is 4.5 high.
            if (t > bottom - top)
                expected = QRectF(x - b / 2, top - t / 2, b, 1.5 * t);
            bool filled = false;
            const QRectF got = candle->bodyRect(&filled);
            QVERIFY2(got == expected, qPrintable(QStringLiteral("round %1, candle %2: (%3, %4, %5 x %6), not (%7, %8, %9 x %10)")
                                                     .arg(round).arg(i).arg(got.x()).arg(got.y()).arg(got.width())
                                                     .arg(got.height()).arg(expected.x()).arg(expected.y())
                                                     .arg(expected.width()).arg(expected.height())));
            // Filling compares open and close in rounded pixels, so two prices that fall on the
            // same pixel count as filled. It is independent of the direction, which compares
            // closes and picks the colour.
            QCOMPARE(filled, pixel(ay, p.open) <= pixel(ay, p.close));
            const QColor colour = rising ? series->upColor() : series->downColor();
            // A filled body, or a hollow one wide and high enough to show
            // its inside, at its centre.
            if (filled && got.height() >= 3 && got.width() >= 3) {
                QVERIFY2(near(image.pixel(got.center().toPoint()), colour), qPrintable(QString::number(i)));
            } else if (!filled && got.height() > 2 * t + 4 && got.width() > 2 * t + 4) {
                // Anything but the candle's colour is accepted at the centre; the check for white
                // comes first so that a candle colour close to white does not fail.
                QVERIFY2(near(image.pixel(got.center().toPoint()), Qt::white)
                             || !near(image.pixel(got.center().toPoint()), colour),
                         qPrintable(QString::number(i)));
            }
        }
    }
}

void tst_ChartFinancialSeries::widthUnit_data()
{
    // The chart width and the X range are chosen for the pixels per unit;
    // the expected figures come from the pixels the axis really has.
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("units");
    QTest::addColumn<int>("perUnitAbout");
    QTest::newRow("about 100 px") << 460 << 4.0 << 100;
    QTest::newRow("about 6 px") << 460 << 60.0 << 6;
    QTest::newRow("about 13 px") << 460 << 28.0 << 13;
}

void tst_ChartFinancialSeries::widthUnit()
{
    QFETCH(int, width);
    QFETCH(double, units);
    QFETCH(int, perUnitAbout);
    Chart chart;
    chart.resize(width, 300);
    chart.legend()->setVisible(false);
    ChartOpenHighLowCloseSeries *series = addPrices(chart, true, {{8, 12, 9, 11}, {8, 12, 11, 9}});
    // Starting at -0.5 keeps the candle at 0 half a unit inside the axis and makes the range
    // exactly the given number of units long.
    viewOf(chart)->axisX()->setFixedRange(-0.5, units - 0.5);
    viewOf(chart)->axisX()->setAutoRange(false);
    chart.grab();
    const ChartAxis *ax = viewOf(chart)->axisX();
    const double perUnit = ax->boundingRect().width() / units;
    // Confirms that the layout really gives about the density the row is named after; 100 may vary
    // from 80 to 120. Otherwise the special cases below would test the wrong branch.
    QVERIFY(std::fabs(perUnit - perUnitAbout) < perUnitAbout * 0.2);
    const int e = evenWidth(ax);
    QCOMPARE(barOf(chart, 0)->evenWidth(), e);
    QCOMPARE(dynamic_cast<ChartCandleStickSeriesPointItem *>(barOf(chart, 0))->bodyRect().width(),
             double(series->lineThickness() + e));
    // About 6 pixels per unit halve to less than 5, which triggers the minimum of 4.
    if (perUnitAbout == 6)
        QCOMPARE(e, 4);
    // Between 80 and 120 pixels per unit give an even width of 40 to 60.
    if (perUnitAbout == 100)
        QVERIFY(e >= 40 && e % 2 == 0);
}

void tst_ChartFinancialSeries::flatCandle()
{
    // Open equal to close: a body 1.5 times the thickness high, from half
    // the thickness above the open's level.
    Chart chart;
    chart.resize(400, 300);
    addPrices(chart, true, {{8, 12, 10, 10}, {7, 13, 10, 10}});
    chart.grab();
    auto *candle = dynamic_cast<ChartCandleStickSeriesPointItem *>(barOf(chart, 0));
    const QRectF body = candle->bodyRect();
    // The default thickness is 2, so the body is 3 high and starts 1 pixel above the open's level.
    QCOMPARE(body.height(), 3.0);
    QCOMPARE(body.y(), pixel(viewOf(chart)->axisY(), 10) - 1);
}

void tst_ChartFinancialSeries::ticksAndHollowBodies()
{
    // An open-high-low-close bar: the open tick reaches left and the close
    // tick right by (3 t + e) / 2 pixels; nothing beyond.
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(false);
    ChartOpenHighLowCloseSeries *series = addPrices(chart, false, {{0, 40, 30, 10}, {0, 40, 10, 30}});
    // The fixed range keeps the levels 10 and 30 half the axis apart, so the open tick and the
    // close tick cannot run into each other.
    viewOf(chart)->axisY()->setFixedRange(0, 40);
    viewOf(chart)->axisY()->setAutoRange(false);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    const ChartAxis *ax = viewOf(chart)->axisX();
    const ChartAxis *ay = viewOf(chart)->axisY();
    // The reach of a tick from the bar's position. With thickness 2 and an even width of 40 it is
    // (6 + 40) / 2 = 23 pixels.
    const int half = (3 * series->lineThickness() + evenWidth(ax)) / 2;
    const QColor up = series->upColor();
    const int x = int(pixel(ax, 0));
    const int open = int(pixel(ay, 30));
    const int close = int(pixel(ay, 10));
    // The probes lie 2 pixels inside and 3 pixels outside the tick's end, which leaves room for
    // rounding and soft edges. Each level is also checked on the opposite side, where no tick may
    // appear.
    QVERIFY(near(image.pixel(x - half + 2, open), up));
    QVERIFY(!near(image.pixel(x - half - 3, open), up));
    QVERIFY(!near(image.pixel(x + half - 2, open), up));
    QVERIFY(near(image.pixel(x + half - 2, close), up));
    QVERIFY(!near(image.pixel(x + half + 3, close), up));
    QVERIFY(!near(image.pixel(x - half + 2, close), up));
}

void tst_ChartFinancialSeries::valueAxisSpansPrices()
{
    // Prices far from the bars' positions: the value axis spans every low,
    // high, open and close, and is not pulled down to the positions; the
    // argument axis spans the positions alone.
    Chart chart;
    chart.resize(400, 300);
    // The last price opens at 121, above its own high of 120, so the upper bound holds only if the
    // axis takes the open into account as well.
    addPrices(chart, true, {{95, 110, 100, 105}, {101, 112, 105, 111}, {103, 120, 121, 99}});
    // With the zero level shown the axis could reach down to 0 for that reason alone, and the
    // lower bound of 50 would say nothing about the positions.
    viewOf(chart)->axisY()->setShowZeroLevel(false);
    chart.grab();
    const ChartAxis *ay = viewOf(chart)->axisY();
    QVERIFY2(ay->minValue() <= 95 && ay->minValue() > 50, qPrintable(QString::number(ay->minValue())));
    QVERIFY(ay->maxValue() >= 121);
    const ChartAxis *ax = viewOf(chart)->axisX();
    QVERIFY(ax->minValue() <= 0 && ax->minValue() > -1 && ax->maxValue() >= 2 && ax->maxValue() < 3);
}

void tst_ChartFinancialSeries::noHits()
{
    Chart chart;
    chart.resize(400, 300);
    addPrices(chart, true, {{8, 12, 9, 11}, {8, 12, 11, 9}});
    chart.grab();
    auto *candle = dynamic_cast<ChartCandleStickSeriesPointItem *>(barOf(chart, 1));
    ChartHitInfo hit;
    // Asks for data points only, at the middle of a candle's body, where a series that supports
    // hits would surely report one.
    ChartPrivate::get(&chart)->item->hitTest(candle->bodyRect().center().toPoint(), &hit, ChartHitInfo::HitDataPoint);
    QVERIFY(hit.m_hitInfo != ChartHitInfo::HitDataPoint);
}

void tst_ChartFinancialSeries::thicknessSetter()
{
    Chart chart;
    chart.resize(300, 200);
    ChartOpenHighLowCloseSeries *series = addPrices(chart, false, {{8, 12, 9, 11}});
    chart.grab();
    // A reference, so the later comparisons see the current value without fetching it again.
    int &pending = ChartPrivate::get(&chart)->pendingUpdate;
    QCOMPARE(pending, int(ChartObject::NonUpdate));
    // 2 is already the thickness, so setting it must not request a redraw; the 3 below must.
    series->setLineThickness(2);
    QCOMPARE(pending, int(ChartObject::NonUpdate));
    series->setLineThickness(3);
    QVERIFY(pending != int(ChartObject::NonUpdate));
    QCOMPARE(series->lineThickness(), 3);
}

void tst_ChartFinancialSeries::deletedWhileShown()
{
    // The host deletes the series inside the release signal over a candle,
    // then the value axis and the view of a shown chart.
    Chart chart;
    chart.resize(400, 300);
    chart.enableMouseTrackingMode();
    // The QPointer becomes null when the series is deleted, so the second delete in the handler
    // acts on null and does nothing.
    QPointer<ChartOpenHighLowCloseSeries> series = addPrices(chart, true, {{8, 12, 9, 11}, {8, 12, 11, 9}});
    chart.grab();
    // Taken before any event is sent, since the candle item may not be used once its series is
    // gone.
    const QPoint at = dynamic_cast<ChartCandleStickSeriesPointItem *>(barOf(chart, 0))->bodyRect().center().toPoint();
    int calls = 0;
    connect(&chart, &Chart::chartMouseUp, &chart, [&](ChartHitInfo *) {
        ++calls;
        delete series.data();
    });
    for (int i = 0; i < 2; ++i) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), chart.mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the series dies while the chart is still handling the
        // release. The second round sends the same event to the chart without its series, and the
        // signal must still arrive.
        QApplication::sendEvent(&chart, &event);
    }
    QCOMPARE(calls, 2);
    QVERIFY(!series);
    chart.grab();
    Chart other;
    other.resize(400, 300);
    addPrices(other, false, {{8, 12, 9, 11}, {8, 12, 11, 9}});
    other.grab();
    // Removes one part at a time, first the value axis and then the view, and grabs after each
    // step so that the chart has to lay itself out and paint without it.
    delete viewOf(other)->axisY();
    other.grab();
    delete other.views().first();
    other.grab();
}

QTEST_MAIN(tst_ChartFinancialSeries)
#include "tst_chartfinancialseries.moc"
