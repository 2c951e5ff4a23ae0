// SPDX-License-Identifier: MIT
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartaxisitem.h"

#include <zarveltestseed.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtGui/QFontMetricsF>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cfloat>
#include <cmath>
#include <ctime>

namespace {

// What the axes promise a reader, worked out here without the chart code:
// steps of 1, 2 or 5 times a power of ten, at least 30 (vertical) or 50
// (horizontal) pixels apart, at most ten intervals, widened only as far as
// the labels need to stand apart.
constexpr int maxIntervals = 10;

// The smallest 1-2-5 step that keeps ticks minDistance pixels apart and the
// intervals at most ten, by walking every candidate from far below.
double referenceStep(double span, double length, double minDistance)
{
    // Candidates rise, so the first that fits is the smallest. For a span of 100 over 500 pixels
    // and a distance of 50, step 5 gives 25 pixels and fails, while 10 gives 50 pixels and ten
    // intervals and is returned.
    for (int k = -330; k <= 310; ++k) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double s = m * std::pow(10.0, k);
            // The exponents run past both ends of double: the lowest powers come out as 0 and the
            // highest as infinity, and neither can be a step.
            if (s == 0 || !std::isfinite(s))
                continue;
            // The small allowances keep a step that meets a limit exactly from being lost to
            // rounding.
            if (s / span * length >= minDistance - 1e-9 && span / s <= maxIntervals + 1e-9)
                return s;
        }
    }
    // Reached when no candidate fits, for example when the span is NaN or infinite. The callers'
    // "not below the reference" check then fails for a finite step.
    return qInf();
}

// The step after s in the 1-2-5 series: 0.2 gives 0.5, and 50 gives 100. s must be positive and
// already in the series; the limits 1.5 and 3.5 lie between the mantissas, so rounding in m does
// no harm.
double nextNice(double s)
{
    // The added 1e-12 keeps an exact power of ten, whose logarithm may come out a hair too low,
    // from dropping to the exponent below and getting a mantissa near 10.
    const double e = std::floor(std::log10(s) + 1e-12);
    const double m = s / std::pow(10.0, e);
    if (m < 1.5)
        return 2 * std::pow(10.0, e);
    if (m < 3.5)
        return 5 * std::pow(10.0, e);
    return 10 * std::pow(10.0, e);
}

// True when the mantissa is 1, 2 or 5 within 1e-9. Needs a positive s, since the logarithm of
// anything else gives no usable exponent.
bool isNice(double s)
{
    const double e = std::floor(std::log10(s) + 1e-12);
    const double m = s / std::pow(10.0, e);
    return std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9;
}

// The multiples of s from lo to hi.
QList<double> referenceTicks(double lo, double hi, double s)
{
    QList<double> ticks;
    // Each tick is k times s rather than the last tick plus s, so errors do not add up. From -7.3
    // to 12.9 with step 5, k starts at -1 and the ticks are -5, 0, 5 and 10. The allowance of 1e-9
    // steps keeps a tick that falls on either end.
    for (double k = std::ceil(lo / s - 1e-9); k * s <= hi + s * 1e-9; ++k)
        ticks.append(k * s);
    return ticks;
}

// Decimals that write s exactly.
int decimalsOf(double s)
{
    // Shifts s until it is whole within a relative error: 0.05 becomes 0.5, then 5, so it needs 2
    // decimals. A whole step needs none.
    for (int d = 0; d < 17; ++d) {
        const double scaled = s * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-9)
            return d;
    }
    // No shorter form was found, which happens for steps too small for 16 decimals.
    return 17;
}

QString referenceLabel(double v, double s)
{
    // Rounding can leave a tiny remainder or a negative zero at the origin, which would print as
    // "0.00" or "-0" and look wider than the label a reader expects.
    if (std::fabs(v) < s * 1e-9)
        return QStringLiteral("0");
    // The step sets the decimals, not the value, so labels of one axis match: 0.1 with step 0.05
    // reads "0.10".
    return QString::number(v, 'f', decimalsOf(s));
}

// A chart holding one series, with shortcuts to its view and axis items. The tests call paint()
// before they ask for an item or a tick, because item() gives null as long as the chart has no
// item tree.
struct Chart1
{
    Chart chart;
    ChartPointSeries *series = new ChartPointSeries;
    ChartView2D *view = nullptr;

    Chart1(const QList<QPointF> &points, QSize size, ChartSeries2D::ScaleType x = ChartSeries2D::ScaleNumerical)
    {
        chart.resize(size);
        series->setXScaleType(x);
        series->label()->setVisible(false);
        series->addXY(points);
        chart.appendSeries(series);
        // Read after the series is appended, as first() needs a view to be there.
        view = static_cast<ChartView2D *>(chart.views().first());
    }
    QImage paint()
    {
        // grab() renders the widget without showing it on screen.
        QImage image = chart.grab().toImage();
        // With the variable set, pictures are kept for a look by eye, named after test and row,
        // such as numericSteps_0_to_1.png. Several charts painted under one row share a name, so
        // the last one stays.
        if (qEnvironmentVariableIsSet("ZVL_CHART_PICTURES")) {
            const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_')
                + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
            image.save(QDir(qEnvironmentVariable("ZVL_CHART_PICTURES")).filePath(name + ".png"));
        }
        return image;
    }
    Chart2DViewAxisItem *item(ChartAxis *axis)
    {
        Chart2DItem *tree = ChartPrivate::get(&chart)->item;
        if (!tree)
            return nullptr;
        // Both axes have items of the same type in one tree, so the axis pointer tells them apart.
        for (Chart2DViewAxisItem *i : tree->findChildren<Chart2DViewAxisItem *>()) {
            if (i->axis() == axis)
                return i;
        }
        return nullptr;
    }
};

// An axis as laid out: its item, visible range, length and step.
struct Laid
{
    Chart2DViewAxisItem *item = nullptr;
    double a = 0;
    double b = 0;
    double length = 0;
    double s = 0;
};

// Call after paint(). If the axis has no item the result keeps its zeros and a null item, so
// callers check the item before they use the numbers.
Laid laid(Chart1 &c, ChartAxis *axis)
{
    Laid l;
    l.item = c.item(axis);
    if (!l.item)
        return l;
    // The visible range, not the whole one, because ticks and pixel distances belong to what is
    // shown.
    l.a = axis->viewMinValue();
    l.b = axis->viewMaxValue();
    l.length = l.item->isVertical() ? l.item->bounds().height() : l.item->bounds().width();
    l.s = l.item->gridSpacing();
    return l;
}

// Cut to a whole pixel, so positions taken from here can be up to one pixel off the exact ones.
int along(const Chart2DViewAxisItem *item, double value)
{
    return int(item->axis()->valueToPoint(value));
}

// Labels shown, in order, as intervals along the axis measured here.
QList<std::pair<double, double>> labelExtents(const Chart2DViewAxisItem *item)
{
    // Measured with the axis' own label font, so the result does not rest on sizes the layout
    // worked out for itself.
    const QFontMetricsF metrics(item->axis()->label()->font());
    QList<std::pair<double, double>> extents;
    for (const auto &tick : item->ticks()) {
        // An empty text marks a tick whose label is left out; it takes no room.
        if (tick.text.isEmpty())
            continue;
        const double p = along(item, tick.value);
        // Labels stack by line height on a vertical axis and run side by side by text width on a
        // horizontal one.
        const double half = (item->isVertical() ? metrics.height() : metrics.horizontalAdvance(tick.text)) / 2;
        extents.append({p - half, p + half});
    }
    // On a vertical axis pixels fall as values rise, so tick order is not pixel order.
    // overlapping() compares neighbours and relies on this sort.
    std::sort(extents.begin(), extents.end());
    return extents;
}

// Takes extents sorted by their start. Then checking neighbours is enough: if two labels further
// apart overlapped, the first would also overlap the one right after it. Labels that just touch
// pass.
bool overlapping(const QList<std::pair<double, double>> &extents)
{
    for (qsizetype i = 1; i < extents.size(); ++i) {
        if (extents.at(i).first < extents.at(i - 1).second)
            return true;
    }
    return false;
}

} // namespace

class tst_ChartAxisTicks : public QObject
{
    Q_OBJECT
private slots:
    void numericSteps_data();
    void numericSteps();
    void randomRanges();
    void labelsDistinctAndExact_data();
    void labelsDistinctAndExact();
    void smallSpansFillThePlot_data();
    void smallSpansFillThePlot();
    void logarithmicAxis();
    void dateTimeAxis_data();
    void dateTimeAxis();
    void manyCategories();
};

void tst_ChartAxisTicks::numericSteps_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0 to 1") << 0.0 << 1.0 << QSize(600, 400);
    QTest::newRow("0 to 100, wide") << 0.0 << 100.0 << QSize(1600, 900);
    QTest::newRow("-7.3 to 12.9") << -7.3 << 12.9 << QSize(500, 300);
    QTest::newRow("1e6 + 0.001 to 0.005") << 1e6 + 0.001 << 1e6 + 0.005 << QSize(800, 500);
    QTest::newRow("123456 to 987654") << 123456.0 << 987654.0 << QSize(700, 400);
    QTest::newRow("1e-9 to 5e-9") << 1e-9 << 5e-9 << QSize(800, 500);
    QTest::newRow("-0.004 to 0.0131") << -0.004 << 0.0131 << QSize(400, 300);
    QTest::newRow("small chart") << 0.0 << 37.0 << QSize(200, 150);
    QTest::newRow("3 to 3.7") << 3.0 << 3.7 << QSize(900, 600);
}

// Both axes of a chart over awkward ranges: each step is the reference's,
// or wider only because the reference step's labels would touch.
void tst_ChartAxisTicks::numericSteps()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QSize, size);
    QList<QPointF> points;
    // X runs evenly from lo to hi. For Y, i * 5 % 9 takes each of 0 to 8 once in mixed order (0,
    // 5, 1, 6, ...), so both axes get the same data range although Y is not sorted.
    for (int i = 0; i <= 8; ++i)
        points.append(QPointF(lo + (hi - lo) * i / 8, lo + (hi - lo) * ((i * 5) % 9) / 8));
    Chart1 c(points, size);
    c.paint();
    for (ChartAxis *axis : {c.view->axisX(), c.view->axisY()}) {
        const auto [item, a, b, length, s] = laid(c, axis);
        QVERIFY(item);
        QVERIFY2(isNice(s), qPrintable(QString::number(s, 'g', 17)));
        const double ref = referenceStep(b - a, length, item->isVertical() ? 30 : 50);
        // Only a lower bound: a wider step is allowed here and has to justify itself further down.
        QVERIFY2(s >= ref * (1 - 1e-9), qPrintable(QStringLiteral("%1 below %2").arg(s).arg(ref)));
        // The ticks are the multiples of the step in the visible range.
        const QList<double> expected = referenceTicks(a, b, s);
        // Comparing the counts first keeps the index in the loop below valid for both lists.
        QCOMPARE(item->ticks().size(), expected.size());
        // Ten intervals have eleven ticks, hence the plus one.
        QVERIFY(expected.size() >= 2 && expected.size() <= maxIntervals + 1);
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY(std::fabs(item->ticks().at(i).value - expected.at(i)) <= s * 1e-6);
        // A wider step than the reference's was needed: at the next smaller
        // nice step, labels written as the reference writes them crowd.
        if (s > ref * (1 + 1e-9)) {
            // Climbs to the last nice step below s. With a reference of 1 and a step of 5 it goes
            // from 1 to 2 and stops, since the next would be 5 itself.
            double smaller = ref;
            while (nextNice(smaller) < s * (1 - 1e-9))
                smaller = nextNice(smaller);
            const QFontMetricsF metrics(axis->label()->font());
            const QList<double> dense = referenceTicks(a, b, smaller);
            // Distance between ticks at that smaller step: 2 over a span of 10 on 200 pixels gives
            // 40 pixels.
            const double pixels = smaller / (b - a) * length;
            double widest = 0;
            for (double v : dense)
                widest = std::max(widest, item->isVertical() ? metrics.height()
                                                             : metrics.horizontalAdvance(referenceLabel(v, smaller)));
            // Six pixels are counted as the gap between labels. If the widest label and its gap
            // had fitted, the wider step was not needed and the test fails.
            QVERIFY2(pixels < widest + 6, qPrintable(QStringLiteral("%1 px for %2 px labels").arg(pixels).arg(widest)));
        }
        QVERIFY(!overlapping(labelExtents(item)));
    }
}

// Seeded random ranges and chart sizes: the same promises, and labels
// never overlap.
void tst_ChartAxisTicks::randomRanges()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 40; ++round) {
        // bounded() leaves out its upper end, so the exponents run from -12 to 12.
        const double magnitude = std::pow(10.0, random.bounded(-12, 13));
        // The start lies up to 999 magnitudes from zero while the span can be as small as 0.01 of
        // one, so ranges may sit far from zero compared with their width, where labels need many
        // digits.
        const double lo = (random.generateDouble() * 2 - 1) * magnitude * random.bounded(1, 1000);
        const double span = magnitude * (0.01 + random.generateDouble() * 10);
        const QSize size(random.bounded(150, 1700), random.bounded(120, 1000));
        Chart1 c({QPointF(lo, lo), QPointF(lo + span, lo + span)}, size);
        // Keeps zero from being drawn into the Y range, so that Y is tested on the narrow random
        // span as X is.
        c.view->axisY()->setShowZeroLevel(false);
        c.paint();
        for (ChartAxis *axis : {c.view->axisX(), c.view->axisY()}) {
            const auto [item, a, b, length, s] = laid(c, axis);
            QVERIFY(item);
            QVERIFY2(isNice(s), qPrintable(QStringLiteral("round %1: step %2").arg(round).arg(s, 0, 'g', 17)));
            const double ref = referenceStep(b - a, length, item->isVertical() ? 30 : 50);
            QVERIFY2(s >= ref * (1 - 1e-9), qPrintable(QStringLiteral("round %1: %2 to %3 over %4: %5 below %6")
                                                            .arg(round)
                                                            .arg(a, 0, 'g', 17)
                                                            .arg(b, 0, 'g', 17)
                                                            .arg(length)
                                                            .arg(s)
                                                            .arg(ref)));
            QCOMPARE(item->ticks().size(), referenceTicks(a, b, s).size());
            QVERIFY2(!overlapping(labelExtents(item)), qPrintable(QStringLiteral("round %1").arg(round)));
            // Every label shown names its own tick.
            QSet<QString> texts;
            for (const auto &tick : item->ticks()) {
                if (tick.text.isEmpty())
                    continue;
                // Repeats are looked for among all labels of the axis, not just neighbours.
                QVERIFY(!texts.contains(tick.text));
                texts.insert(tick.text);
                bool ok = false;
                const double read = tick.text.toDouble(&ok);
                // A thousandth of the step is far less than half of it, so a label that passes
                // cannot stand for the tick next to it.
                QVERIFY2(ok && std::fabs(read - tick.value) <= s * 1e-3,
                         qPrintable(QStringLiteral("round %1: %2 for %3").arg(round).arg(tick.text).arg(tick.value)));
            }
        }
    }
}

void tst_ChartAxisTicks::labelsDistinctAndExact_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    // Telling these ticks apart takes ten digits, as in 1000000.001; six significant digits would
    // write them all alike.
    QTest::newRow("1e6 + i 0.001") << 1e6 << 0.001;
    QTest::newRow("1.7e12 + i 60000") << 1.7e12 << 60000.0;
    QTest::newRow("1e-9 + i 1e-9") << 1e-9 << 1e-9;
    // Whole numbers of this size are still exact in a double, which holds them up to 2^53, about
    // 9.007e15.
    QTest::newRow("-5e15 + i 1") << -5e15 << 1.0;
    QTest::newRow("0.1 + i 0.1") << 0.1 << 0.1;
}

// Data a step apart far from zero: every label differs from its neighbour
// and reads back as its tick's value.
void tst_ChartAxisTicks::labelsDistinctAndExact()
{
    QFETCH(double, start);
    QFETCH(double, step);
    QList<QPointF> points;
    for (int i = 0; i < 5; ++i)
        points.append(QPointF(start + i * step, start + i * step));
    Chart1 c(points, QSize(900, 600));
    c.paint();
    for (ChartAxis *axis : {c.view->axisX(), c.view->axisY()}) {
        Chart2DViewAxisItem *item = c.item(axis);
        QVERIFY(item->ticks().size() >= 3);
        const double s = item->gridSpacing();
        QString previous;
        for (const auto &tick : item->ticks()) {
            if (tick.text.isEmpty())
                continue;
            QVERIFY2(tick.text != previous, qPrintable(tick.text));
            previous = tick.text;
            bool ok = false;
            const double read = tick.text.toDouble(&ok);
            QVERIFY2(ok && std::fabs(read - tick.value) <= s * 1e-3, qPrintable(tick.text));
        }
        QVERIFY(!overlapping(labelExtents(item)));
    }
}

void tst_ChartAxisTicks::smallSpansFillThePlot_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("1e6 + 0.001 to 0.005") << QList<double>{1e6 + 0.001, 1e6 + 0.003, 1e6 + 0.005};
    QTest::newRow("1e-9 to 5e-9") << QList<double>{1e-9, 3e-9, 5e-9};
    QTest::newRow("-1e-12 to -5e-12") << QList<double>{-5e-12, -3e-12, -1e-12};
    QTest::newRow("below 1e-6 apart at 1") << QList<double>{1, 1 + 2e-7, 1 + 4e-7};
    // The largest double is about 1.797e308, so room added around these values, or a sum of two of
    // them, can overflow.
    QTest::newRow("near the largest double") << QList<double>{1.6e308, 1.65e308, 1.7e308};
    QTest::newRow("near the lowest double") << QList<double>{-1.79e308, -1.7e308, -1.6e308};
    QTest::newRow("reaching the largest double with zero") << QList<double>{0.6e308, 1.2e308, 1.79e308};
    // Zero may stay in view here: on an axis from 0 to 10 the data from 2 to 8 still cover 60
    // percent of the height, above the half asked for below.
    QTest::newRow("2 5 8 keeps zero") << QList<double>{2, 5, 8};
}

// The values axis of every range shows the data over most of the plot's
// height, each value on its own row, all inside the plot.
void tst_ChartAxisTicks::smallSpansFillThePlot()
{
    QFETCH(QList<double>, values);
    QList<QPointF> points;
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(double(i), values.at(i)));
    Chart1 c(points, QSize(600, 400));
    c.paint();
    ChartAxis *y = c.view->axisY();
    Chart2DViewAxisItem *item = c.item(y);
    const QRect plot = item->bounds();
    QList<int> rows;
    for (double v : values) {
        const double p = y->valueToPoint(v);
        // QRect::bottom() is the last row inside, one less than top plus height, so the lower edge
        // itself is bottom() + 1.
        QVERIFY2(std::isfinite(p) && p >= plot.top() && p <= plot.bottom() + 1, qPrintable(QString::number(v)));
        rows.append(int(p));
    }
    // The rows in the table are in rising order, so the first and last values are the extremes and
    // their distance is the full spread. A new row has to keep that order.
    const int spread = std::abs(rows.first() - rows.last());
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY2(rows.at(i) != rows.at(i - 1), qPrintable(QStringLiteral("%1 to %2: row %3")
                                                             .arg(y->minValue())
                                                             .arg(y->maxValue())
                                                             .arg(rows.at(i))));
    // Zero only stays when the data reach far enough towards it.
    QVERIFY2(spread >= plot.height() / 2, qPrintable(QStringLiteral("%1 of %2").arg(spread).arg(plot.height())));
    QVERIFY(item->ticks().size() >= 2);
}

// 1, 10, 100 and 1000 on a logarithmic axis over 1 to 1e6 stand evenly
// apart, the ticks are the powers of ten, and values a logarithm cannot
// take are left out.
void tst_ChartAxisTicks::logarithmicAxis()
{
    // The values 0 and -4 have no logarithm; the axis must take its range from the positive ones.
    Chart1 c({{0, 1}, {1, 10}, {2, 100}, {3, 1000}, {4, 1e6}, {5, 0}, {6, -4}}, QSize(500, 600));
    c.series->setMarkerSize(10);
    ChartAxis *y = c.view->axisY();
    y->setLogarithmic(true);
    const QImage image = c.paint();
    QVERIFY(y->minValue() > 0);
    QVERIFY(y->minValue() <= 1 && y->maxValue() >= 1e6);
    const int p1 = int(y->valueToPoint(1));
    // Pixels for one decade, negative because larger values stand higher up. The checks below
    // expect 100, 1000 and 1e6 at 2, 3 and 6 times this distance from 1, with a pixel or two
    // allowed for the cut to whole pixels.
    const int d = int(y->valueToPoint(10)) - p1;
    QVERIFY(d < -20);
    QVERIFY(std::abs(int(y->valueToPoint(100)) - p1 - 2 * d) <= 1);
    QVERIFY(std::abs(int(y->valueToPoint(1000)) - p1 - 3 * d) <= 1);
    QVERIFY(std::abs(int(y->valueToPoint(1e6)) - p1 - 6 * d) <= 2);
    // NaN, rather than a position at the edge, is what tells a caller that the value has no place
    // on the axis.
    QVERIFY(std::isnan(y->valueToPoint(0)));
    QVERIFY(std::isnan(y->valueToPoint(-4)));
    Chart2DViewAxisItem *item = c.item(y);
    QVERIFY(item->ticks().size() >= 3);
    double previous = 0;
    for (const auto &tick : item->ticks()) {
        const double k = std::log10(tick.value);
        QVERIFY2(std::fabs(k - std::round(k)) < 1e-9, qPrintable(QString::number(tick.value)));
        // Starting from 0, this asks for rising ticks and for a positive first one.
        QVERIFY(tick.value > previous);
        previous = tick.value;
    }
    QVERIFY(!overlapping(labelExtents(item)));
    // The points at 0 and -4 are nowhere: the bottom row of the plot
    // carries no marker.
    const QRect plot(c.item(c.view->axisX())->bounds().left(), item->bounds().top(),
                     c.item(c.view->axisX())->bounds().width(), item->bounds().height());
    const QColor colour = c.series->color();
    // A marker is 10 pixels across, so a point wrongly set on the lower edge would colour the row
    // scanned here, two pixels above it.
    int marked = 0;
    for (int x = plot.left() + 2; x < plot.right() - 2; ++x) {
        const QColor at = image.pixelColor(x, plot.bottom() - 2);
        // Close hue and clear saturation pick out the series colour and pass over grey lines and
        // background. Each match adds 1.
        marked += std::abs(at.hue() - colour.hue()) < 10 && at.saturation() > 80;
    }
    QCOMPARE(marked, 0);
}

void tst_ChartAxisTicks::dateTimeAxis_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<int>("unit");
    // The time is local, which main() makes UTC, so this is 1700000000 seconds after the epoch. It
    // is on no full minute, hour or day, so ticks that merely started at the first point would
    // miss the boundaries.
    const qint64 t0 = QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20)).toMSecsSinceEpoch();
    // The last column is both the index into the label forms and the measure of how strict the
    // boundary checks are, from 1 for seconds to 6 for years.
    QTest::newRow("seconds") << t0 << qint64(20000) << 1;
    QTest::newRow("minutes") << t0 << qint64(40 * 60000) << 2;
    // Less than a day, so an hour and minute label cannot come up twice.
    QTest::newRow("hours") << t0 << qint64(20 * 3600000) << 3;
    QTest::newRow("days") << t0 << qint64(9 * 86400000LL) << 4;
    // 300 days are 25920000000 ms, more than 32 bits hold; the LL suffix makes the product 64 bits
    // wide.
    QTest::newRow("months") << t0 << qint64(300 * 86400000LL) << 5;
    QTest::newRow("years") << t0 << qint64(30 * 365 * 86400000LL) << 6;
}

// Ticks on calendar boundaries of a unit that fits the span, labelled in a
// form that unit needs; the first and last points lie wholly in the plot.
void tst_ChartAxisTicks::dateTimeAxis()
{
    QFETCH(qint64, start);
    QFETCH(qint64, span);
    QFETCH(int, unit);
    QList<QPointF> points;
    for (int i = 0; i <= 10; ++i)
        points.append(QPointF(double(start + span * i / 10), i % 3));
    Chart1 c(points, QSize(800, 400), ChartSeries2D::ScaleDateTime);
    c.paint();
    ChartAxis *x = c.view->axisX();
    Chart2DViewAxisItem *item = c.item(x);
    QVERIFY(item->ticks().size() >= 2 && item->ticks().size() <= maxIntervals + 1);
    // The reference's label form per unit, and the boundary each unit's
    // ticks fall on.
    static const char *const forms[] = {"", "hh:mm:ss", "hh:mm", "hh:mm", "yyyy-MM-dd", "yyyy-MM", "yyyy"};
    QSet<QString> texts;
    for (const auto &tick : item->ticks()) {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(tick.value));
        QCOMPARE(t.time().msec(), 0);
        // The checks add up: a tick in the months row must have second, minute and hour 0 as well
        // as day 1. Coarser units pass through all the tests of the finer ones.
        if (unit >= 2)
            QCOMPARE(t.time().second(), 0);
        if (unit >= 3)
            QCOMPARE(t.time().minute(), 0);
        if (unit >= 4)
            QCOMPARE(t.time().hour(), 0);
        if (unit >= 5)
            QCOMPARE(t.date().day(), 1);
        if (unit >= 6)
            QCOMPARE(t.date().month(), 1);
        if (tick.text.isEmpty())
            continue;
        QCOMPARE(tick.text, t.toString(QString::fromLatin1(forms[unit])));
        QVERIFY(!texts.contains(tick.text));
        texts.insert(tick.text);
    }
    QVERIFY(texts.size() >= 2);
    QVERIFY(!overlapping(labelExtents(item)));
    // Half a marker on each side must fit too, so the range has to reach a little beyond the first
    // and last points.
    const int half = c.series->markerSize() / 2;
    QVERIFY(int(x->valueToPoint(points.first().x())) - half >= item->bounds().left());
    QVERIFY(int(x->valueToPoint(points.last().x())) + half <= item->bounds().right());
}

// 120 categories on an axis 600 pixels long: every category keeps its
// tick; labels are shown every k-th, k a nice number, never overlapping.
void tst_ChartAxisTicks::manyCategories()
{
    Chart1 c({}, QSize(600, 400), ChartSeries2D::ScaleQualitative);
    // Each category carries its own index in its label, which lets the loop below tell that a
    // label stands at the right tick.
    for (int i = 0; i < 120; ++i)
        c.series->addY(i % 17, QString(), QColor())->setAxisLabelX(QStringLiteral("Category %1").arg(i));
    c.paint();
    Chart2DViewAxisItem *item = c.item(c.view->axisX());
    QCOMPARE(item->ticks().size(), 120);
    QList<int> shown;
    for (qsizetype i = 0; i < item->ticks().size(); ++i) {
        if (!item->ticks().at(i).text.isEmpty()) {
            QCOMPARE(item->ticks().at(i).text, QStringLiteral("Category %1").arg(i));
            shown.append(int(i));
        }
    }
    QVERIFY(shown.size() >= 3);
    // Needs two labels, which the check above ensures. The loop then holds all other labels to
    // this same interval.
    const int every = shown.at(1) - shown.at(0);
    QVERIFY(isNice(every));
    for (qsizetype i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), shown.first() + every * int(i));
    // Counting starts from category 0: with every tenth label shown, those are 0, 10, 20 and so
    // on, not 3, 13, 23.
    QCOMPARE(shown.first() % every, 0);
    QVERIFY(!overlapping(labelExtents(item)));
    // The next smaller nice count would overlap.
    if (every > 1) {
        const QFontMetricsF metrics(item->axis()->label()->font());
        int smaller = 1;
        // Ends at the nice count just below the one used: for 10 it goes 1, 2, 5 and stops.
        while (nextNice(smaller) < every)
            smaller = int(nextNice(smaller));
        // The width that many categories take up: on 600 pixels one category has 5 pixels, so 5 of
        // them have 25.
        const double pixels = double(item->bounds().width()) / 120 * smaller;
        QVERIFY(pixels < metrics.horizontalAdvance(QStringLiteral("Category 100")) + 6);
    }
}

int main(int argc, char **argv)
{
    // Dates are shown in local time: one zone for every run.
    qputenv("TZ", "UTC");
    // Makes the C library read the new zone. Both calls come before any date is converted, which
    // is why this test has its own main().
    tzset();
    QApplication app(argc, argv);
    tst_ChartAxisTicks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartaxisticks.moc"
