// SPDX-License-Identifier: MIT
// Bubbles: diameters against the arithmetic done here (a table and seeded
// random charts), the defaults, labels showing the weight, the argument
// axis margin, clipping to the plot and hits inside the drawn bubble only.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartbubbleseries.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartview2d_p.h"
#include "mousesignals.h"

#include <zarveltestseed.h>

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>

namespace {
// Null when the chart has no item tree, or when the tree holds no view yet, because value(0) on an
// empty list gives a null pointer. The cast is unchecked, so the first child must really be a
// Chart2DViewItem.
Chart2DViewItem *viewItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? static_cast<Chart2DViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

// Goes from the first view to its first series item and then to the point item at index, so it
// relies on the point items standing in the order the points were added. A missing item or one of
// another type comes back as null. Ask after a grab() or render(), as the tests do.
ChartBubbleSeriesPointItem *bubbleOf(Chart &chart, int index)
{
    Chart2DViewItem *view = viewItemOf(chart);
    auto *item = view ? dynamic_cast<ChartBubbleSeriesItem *>(view->seriesItems().value(0)) : nullptr;
    return item ? dynamic_cast<ChartBubbleSeriesPointItem *>(item->pointsItem()->children().value(index)) : nullptr;
}

// The diameter in X units, worked out from the rules for bubble sizes.
QList<double> diameters(const QList<double> &weights, double m, double M)
{
    // An empty list gives 0 here and an empty result below, not a failure.
    double lo = weights.value(0);
    double hi = weights.value(0);
    for (double w : weights) {
        lo = std::min(lo, w);
        hi = std::max(hi, w);
    }
    QList<double> result;
    for (double w : weights) {
        // With no minimum, sizes are proportional to the largest weight: weights 1, 2, 4 and M 3.5
        // give 3.5 * 1 / 4 = 0.875 for the first. Equal weights all get m, which also avoids
        // dividing by zero. Otherwise m to M is spread over lo to hi: weight 2 among 1 to 3, with
        // sizes 1.5 to 3.5, gives 1 * 2 / 2 + 1.5 = 2.5.
        double d = m < 1e-6 && hi > 1e-6 ? M * w / hi : std::fabs(hi - lo) < 1e-6 ? m : (w - lo) * (M - m) / (hi - lo) + m;
        // A bubble of no size becomes 0.5 units wide. This happens to zero weights when m is 0.
        result.append(std::fabs(d) < 1e-6 ? 0.5 : d);
    }
    return result;
}

// Pixels of a span of X units: the axis' pixels shared out over its range.
int pixels(const ChartAxis *axis, double units)
{
    // The cast cuts the fraction off: 2.5 units on an axis 333 pixels wide with range 0 to 10 make
    // 83.25, so 83. The tests compare this exactly, so rounding here instead would break them.
    return int(axis->boundingRect().width() * units / (axis->maxValue() - axis->minValue()));
}

ChartBubbleSeries2D *addBubbles(Chart &chart, const QList<double> &weights)
{
    auto *bubbles = new ChartBubbleSeries2D;
    bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Arguments run from 1, Y stays at 5 and the weight goes in as Y1.
    for (int i = 0; i < weights.size(); ++i)
        bubbles->addXYY1(i + 1, 5, weights[i]);
    chart.appendSeries(bubbles);
    return bubbles;
}

// Needs a chart that has a view. The tests append a series first and add no view by hand; first()
// must not be called on an empty list.
ChartView2D *viewOf(Chart &chart)
{
    return static_cast<ChartView2D *>(chart.views().first());
}

void fixRange(ChartAxis *axis, double min, double max)
{
    // A fixed range keeps the units per pixel known, whatever margins the bubbles would otherwise
    // ask for.
    axis->setFixedRange(min, max);
    axis->setAutoRange(false);
}
} // namespace

class tst_ChartBubbleSeries : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
    void randomCharts();
    void defaults();
    void sideMargins();
    void clippedToPlot();
    void hits();
    void deletedWhileShown();
};

// The maximum stays at the default of 3.5, since sizes() sets the minimum alone. The expected
// sizes are written out by hand, so they don't depend on diameters().
void tst_ChartBubbleSeries::sizes_data()
{
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<double>("minSize");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("linear") << QList<double>{1, 2, 3} << 1.5 << QList<double>{1.5, 2.5, 3.5};
    QTest::newRow("all equal") << QList<double>{5, 5, 5} << 1.5 << QList<double>{1.5, 1.5, 1.5};
    QTest::newRow("proportional") << QList<double>{1, 2, 4} << 0.0 << QList<double>{0.875, 1.75, 3.5};
    QTest::newRow("all nothing") << QList<double>{0, 0} << 0.0 << QList<double>{0.5, 0.5};
    // Sizes follow the order of the points, not the order of the weights.
    QTest::newRow("unordered") << QList<double>{3, 1, 2} << 1.5 << QList<double>{3.5, 1.5, 2.5};
}

void tst_ChartBubbleSeries::sizes()
{
    QFETCH(QList<double>, weights);
    QFETCH(double, minSize);
    QFETCH(QList<double>, expected);
    Chart chart;
    chart.resize(400, 300);
    ChartBubbleSeries2D *bubbles = addBubbles(chart, weights);
    bubbles->setMinSize(minSize);
    fixRange(viewOf(chart)->axisX(), 0, 10);
    // The grab makes the chart lay itself out; the bubble items and the axis width are read after
    // it.
    chart.grab();
    for (int i = 0; i < weights.size(); ++i) {
        ChartBubbleSeriesPointItem *bubble = bubbleOf(chart, i);
        QVERIFY(bubble);
        // QCOMPARE allows doubles a tiny relative difference, while the pixel diameters below are
        // integers and must match exactly.
        QCOMPARE(bubble->diameter(), expected[i]);
        QCOMPARE(bubble->pixelDiameter(), pixels(viewOf(chart)->axisX(), expected[i]));
    }
}

void tst_ChartBubbleSeries::randomCharts()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 30; ++round) {
        QList<double> weights;
        const int n = 1 + random.bounded(8);
        // One weight in five is forced to zero; the rest run from 0 to 24.75 in quarters. Together
        // with n = 1 this reaches the equal, all-zero and proportional cases often.
        for (int i = 0; i < n; ++i)
            weights.append(random.bounded(5) == 0 ? 0.0 : random.bounded(100) * 0.25);
        const double m = random.bounded(3) == 0 ? 0.0 : random.bounded(1, 20) * 0.1;
        // M lies 0.1 to 3.9 above m, so the maximum is greater than the minimum in every round.
        const double M = m + random.bounded(1, 40) * 0.1;
        Chart chart;
        chart.resize(300 + random.bounded(300), 200 + random.bounded(200));
        ChartBubbleSeries2D *bubbles = addBubbles(chart, weights);
        bubbles->setMinSize(m);
        bubbles->setMaxSize(M);
        // The range ends between 3 and 22 while arguments go up to 8, so some bubbles lie outside
        // it. They must still have items of the right size.
        fixRange(viewOf(chart)->axisX(), -1, 3 + random.bounded(20));
        chart.grab();
        const QList<double> expected = diameters(weights, m, M);
        for (int i = 0; i < n; ++i) {
            ChartBubbleSeriesPointItem *bubble = bubbleOf(chart, i);
            QVERIFY(bubble);
            QVERIFY2(std::fabs(bubble->diameter() - expected[i]) < 1e-9,
                     qPrintable(QStringLiteral("round %1, bubble %2: %3, not %4")
                                    .arg(round).arg(i).arg(bubble->diameter()).arg(expected[i])));
            QCOMPARE(bubble->pixelDiameter(), pixels(viewOf(chart)->axisX(), expected[i]));
        }
    }
}

void tst_ChartBubbleSeries::defaults()
{
    ChartBubbleSeries2D plain;
    QCOMPARE(plain.objectName(), QStringLiteral("ChartBubbleSeries2D"));
    QVERIFY(plain.isAlternateColor());
    QCOMPARE(plain.transparency(), 175);
    QCOMPARE(plain.minSize(), 1.5);
    QCOMPARE(plain.maxSize(), 3.5);
    // The cast checks the label's class: the series must bring its own kind of label, not the
    // general one.
    QVERIFY(qobject_cast<ChartBubbleSeriesLabel *>(plain.ChartSeries::label()));

    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(true);
    ChartBubbleSeries2D *bubbles = addBubbles(chart, {7, 8, 9});
    bubbles->ChartSeries::label()->setVisible(true);
    chart.grab();
    // One legend entry per bubble, each in its own colour.
    QCOMPARE(ChartPrivate::get(&chart)->item->legendItem()->entries().size(), 3);
    QVERIFY(bubbleOf(chart, 0)->startColor() != bubbleOf(chart, 1)->startColor());
    // The transparency is used as the alpha of the colour, so a higher value is more opaque.
    QCOMPARE(bubbleOf(chart, 0)->startColorPoint().alpha(), 175);
    // Labels show the weight, not Y.
    QCOMPARE(bubbles->ChartSeries::label()->pointLabel(bubbles->at(1), -1), QStringLiteral("8"));
    // Counts children of the bubble label class alone, as the cast gives null for any other item.
    int labels = 0;
    for (GraphicsItem *child : viewItemOf(chart)->labelsItem()->children())
        labels += dynamic_cast<ChartBubbleSeriesLabelItem *>(child) ? 1 : 0;
    QCOMPARE(labels, 3);
}

void tst_ChartBubbleSeries::sideMargins()
{
    Chart chart;
    chart.resize(400, 300);
    auto *bubbles = new ChartBubbleSeries2D;
    bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int x = 0; x <= 10; ++x)
        bubbles->addXYY1(x, x, 1 + x % 3);
    chart.appendSeries(bubbles);
    chart.grab();
    // The margin is half the largest possible size, 3.5 / 2 = 1.75, beyond the arguments 0 and 10.
    // The end bubbles themselves are smaller (weights 1 and 2), so the margin does not come from
    // their own sizes.
    QVERIFY(viewOf(chart)->axisX()->minValue() <= -1.75);
    QVERIFY(viewOf(chart)->axisX()->maxValue() >= 11.75);
    QVERIFY(viewOf(chart)->axisY()->minValue() >= -1.75 || viewOf(chart)->axisY()->minValue() < 0);
}

void tst_ChartBubbleSeries::clippedToPlot()
{
    // A big bubble at the plot's left edge: its left half, over the value
    // axis' labels, is cut off.
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(false);
    auto *bubbles = new ChartBubbleSeries2D;
    bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
    bubbles->setTransparency(255);
    // One bubble has equal lowest and highest weights and so takes the minimum size: 4 units, two
    // on each side of argument 0.
    bubbles->setMinSize(4);
    bubbles->setMaxSize(4);
    bubbles->addXYY1(0, 5, 1, QString(), QColor(200, 0, 0));
    chart.appendSeries(bubbles);
    fixRange(viewOf(chart)->axisX(), 0, 10);
    fixRange(viewOf(chart)->axisY(), 0, 10);
    bubbles->ChartSeries::label()->setVisible(false);
    QImage image(chart.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill, stray ones could pass for red.
    image.fill(Qt::white);
    chart.render(&image);
    const QRect plot = viewItemOf(chart)->viewFormItem()->bounds();
    const QPointF centre = bubbleOf(chart, 0)->screenPoint();
    const int radius = bubbleOf(chart, 0)->pixelDiameter() / 2;
    QVERIFY(radius > 20);
    // Unclipped, it would reach over the value axis' labels.
    QVERIFY(centre.x() - radius < plot.left() - 4);
    const auto reddish = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; };
    const int y = int(centre.y());
    // Shows that the bubble was drawn at all; otherwise the loop below would also pass on an empty
    // plot.
    QVERIFY(reddish(image.pixel(int(centre.x()) + radius / 2, y)));
    // Runs left from just outside the plot to the end of the bubble's hidden half, or to the
    // image's edge if that comes first.
    for (int x = plot.left() - 2; x > std::max(0.0, centre.x() - radius + 1); --x)
        QVERIFY2(!reddish(image.pixel(x, y)), qPrintable(QString::number(x)));
}

void tst_ChartBubbleSeries::hits()
{
    // Hits fall inside the drawn bubble: a large bubble is hit away from its
    // centre, and neither it nor a small one is hit outside its outline.
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(false);
    auto *bubbles = new ChartBubbleSeries2D;
    bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Weights 10 and 0 give diameters of 3 and 0.1 units.
    bubbles->setMinSize(0.1);
    bubbles->setMaxSize(3);
    bubbles->addXYY1(3, 5, 10);
    bubbles->addXYY1(7, 5, 0);
    bubbles->ChartSeries::label()->setVisible(false);
    chart.appendSeries(bubbles);
    fixRange(viewOf(chart)->axisX(), 0, 10);
    fixRange(viewOf(chart)->axisY(), 0, 10);
    chart.grab();
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    // Gives the index of the point hit, or -1 when the hit test reports something other than a
    // data point.
    const auto hitAt = [&](const QPointF &at) {
        ChartHitInfo hit;
        tree->hitTest(at.toPoint(), &hit, ChartHitInfo::HitDataPoint);
        return hit.m_hitInfo == ChartHitInfo::HitDataPoint ? int(hit.m_pointIndex) : -1;
    };
    const QPointF big = bubbleOf(chart, 0)->screenPoint();
    const int bigRadius = bubbleOf(chart, 0)->pixelDiameter() / 2;
    // The corner test below needs a large radius: at 21 the point 18 right and 18 down is about
    // 25.5 pixels from the centre, outside the circle. With a very small radius it would fall
    // inside.
    QVERIFY(bigRadius > 20);
    QCOMPARE(hitAt(big), 0);
    QCOMPARE(hitAt(big + QPointF(bigRadius - 4, 0)), 0);
    QCOMPARE(hitAt(big + QPointF(0, 4 - bigRadius)), 0);
    // The corner of the bubble's square lies outside the circle.
    QCOMPARE(hitAt(big + QPointF(bigRadius - 3, bigRadius - 3)), -1);
    const QPointF small = bubbleOf(chart, 1)->screenPoint();
    const int smallRadius = bubbleOf(chart, 1)->pixelDiameter() / 2;
    QVERIFY(smallRadius < 4);
    QCOMPARE(hitAt(small), 1);
    QCOMPARE(hitAt(small + QPointF(smallRadius + 2, 0)), -1);
}

void tst_ChartBubbleSeries::deletedWhileShown()
{
    // The host deletes the series from inside the chart's signals, while
    // the mouse is over a bubble; and the axis under a shown series.
    for (int round = 0; round < 2; ++round) {
        Chart chart;
        chart.resize(400, 300);
        chart.enableMouseTrackingMode();
        // QPointer turns null when the series is destroyed, so a second call of drop deletes a
        // null pointer, which does nothing.
        QPointer<ChartBubbleSeries2D> bubbles = addBubbles(chart, {1, 5, 3});
        chart.grab();
        // Taken beforehand, because the bubble's item may not outlive the series.
        const QPoint at = bubbleOf(chart, 1)->screenPoint().toPoint();
        int calls = 0;
        const auto drop = [&](ChartHitInfo *) {
            ++calls;
            delete bubbles.data();
        };
        sendTwiceFromMouseSignal(chart, at, round != 0, drop);
        QVERIFY(calls >= 1);
        QVERIFY(!bubbles);
        // Draws once more with the series gone, to show that nothing left in the chart still uses
        // it.
        chart.grab();
    }
    Chart chart;
    chart.resize(400, 300);
    addBubbles(chart, {1, 2});
    chart.grab();
    // First the axis goes, then the whole view, with a grab after each so that the chart has to
    // draw without them.
    delete viewOf(chart)->axisX();
    chart.grab();
    delete chart.views().first();
    chart.grab();
}

QTEST_MAIN(tst_ChartBubbleSeries)
#include "tst_chartbubbleseries.moc"
