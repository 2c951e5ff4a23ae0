// SPDX-License-Identifier: MIT
// 10,000 candles and 10,000 bubbles in a 1200 x 800 chart beside Qt Charts:
// a QCandlestickSeries of the same prices over the same value range, and a
// QScatterSeries whose points carry the bubbles' pixel diameters as their
// marker sizes, without legend or labels:
//   - build + first render: the series made and filled, the chart made and
//     rendered into an image.
// Checks: both pictures draw the data (pixels of the rising and falling
// colours, or of the bubble colour, in most columns of the plot's middle
// third).
//   bench_chartprice [rounds]

#include <chart.h>
#include <chartaxis.h>
#include <chartbubbleseries.h>
#include <chartlegend.h>
#include <chartopenhighlowcloseseries.h>
#include <chartview2d.h>

#include <benchpeer.h>
#include <benchtiming.h>

#include "pricepeer.h"

#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
// Times two chart kinds, candles and bubbles, from building the series through the first render,
// against peers loaded from a separate module. Seeded random data is made once per kind and handed
// to both sides. Each side first draws a picture that is checked for the data's colours, then both
// are timed and printed as one row. In the bubble pass our chart must render first, since the
// peer's marker diameters come from its axis width. A failed check lets the timing go on but turns
// the exit code to 1.
constexpr int Width = 1200;
constexpr int Height = 800;
constexpr int Count = 10000;
const QRgb Up = qRgb(30, 90, 200);
const QRgb Down = qRgb(210, 80, 20);
const QRgb Bubble = qRgb(40, 160, 60);

// A random walk: each candle opens within 1 of the previous close and closes within 3 of its open,
// clamped to 20..180. Opens thus stay within 19..181 and wicks, reaching up to 4 further, within
// 15..185, so the fixed 0..200 axis cuts nothing off.
QList<PeerPrice> makePrices()
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> step(-3, 3);
    std::uniform_real_distribution<double> reach(0, 4);
    QList<PeerPrice> prices;
    double close = 100;
    for (int i = 0; i < Count; ++i) {
        const double open = close + step(random) / 3;
        close = std::clamp(open + step(random), 20.0, 180.0);
        prices.append({std::min(open, close) - reach(random), std::max(open, close) + reach(random), open, close});
    }
    return prices;
}

// Weights 1 to 10 over X and Y in 0..100.
QList<QList<double>> makeBubbles()
{
    // The fixed seed repeats the same bubbles on every run. Braces evaluate left to right, so x, y
    // and weight are drawn in a set order, which function arguments would not guarantee.
    std::mt19937 random(2);
    std::uniform_real_distribution<double> place(0, 100);
    std::uniform_real_distribution<double> weight(1, 10);
    QList<QList<double>> bubbles;
    for (int i = 0; i < Count; ++i)
        bubbles.append({place(random), place(random), weight(random)});
    return bubbles;
}

// The chart is local, so a timed call covers making, filling, rendering and tearing down.
QImage candles(const QList<PeerPrice> &prices)
{
    Chart chart;
    chart.resize(Width, Height);
    chart.legend()->setVisible(false);
    auto *series = new ChartCandleStickSeries;
    series->reserve(Count);
    for (int i = 0; i < prices.size(); ++i) {
        const PeerPrice &p = prices[i];
        series->addXYY1Y2Y3(QString::number(i), p.low, p.high, p.open, p.close);
    }
    chart.appendSeries(series);
    // first() needs a non-empty list and the cast is unchecked: this relies on the appended series
    // having given the chart a 2D view.
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->axisY()->setFixedRange(0, 200);
    view->axisY()->setAutoRange(false);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// With peerBubbles given, also appends one entry per bubble in data order; null skips that step,
// as in the timed rounds.
QImage bubbles(const QList<QList<double>> &data, QList<PeerBubble> *peerBubbles = nullptr)
{
    Chart chart;
    chart.resize(Width, Height);
    chart.legend()->setVisible(false);
    auto *series = new ChartBubbleSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setAlternateColor(false);
    series->setColor(QColor(Bubble));
    series->setTransparency(255);
    series->setMinSize(0.2);
    series->setMaxSize(2);
    series->ChartSeries::label()->setVisible(false);
    series->reserve(Count);
    for (const QList<double> &b : data)
        series->addXYY1(b[0], b[1], b[2]);
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->axisX()->setFixedRange(0, 100);
    view->axisX()->setAutoRange(false);
    view->axisY()->setFixedRange(0, 100);
    view->axisY()->setAutoRange(false);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    if (peerBubbles) {
        // The peer draws the very pixel diameters.
        const double perUnit = view->axisX()->boundingRect().width() / 100.0;
        for (const QList<double> &b : data) {
            // Maps weights 1..10 linearly to 0.2..2 units of the X axis. Weight 5.5 gives 4.5 *
            // 1.8 / 9 + 0.2 = 1.1 units; at 11 pixels a unit that is 12.1, floored to 12. The
            // bounds repeat those of makeBubbles() and of setMinSize() and setMaxSize(), so they
            // must change together.
            const double d = (b[2] - 1) * (2 - 0.2) / (10 - 1) + 0.2;
            peerBubbles->append({b[0], b[1], std::floor(d * perUnit)});
        }
    }
    return image;
}

// Adds up the channel differences and ignores alpha: offsets of 20, 20 and 19 sum to 59 and match,
// one more does not. The tolerance lets slightly blended pixels count.
bool nearColour(QRgb c, QRgb k)
{
    return std::abs(qRed(c) - qRed(k)) + std::abs(qGreen(c) - qGreen(k)) + std::abs(qBlue(c) - qBlue(k)) < 60;
}

// Whether each colour shows and one of them fills most columns of the
// middle third.
bool drawsData(const QImage &image, const QList<QRgb> &colours, double *columns)
{
    // A colour may show up anywhere in the image, but only columns of the middle third count
    // towards the share. At 1200 pixels that is columns 400 to 799, of which at least 361 must
    // hold a match, as exactly 0.9 fails.
    QList<bool> seen(colours.size(), false);
    int drawn = 0;
    const int from = image.width() / 3;
    const int to = 2 * image.width() / 3;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            for (qsizetype k = 0; k < colours.size(); ++k) {
                if (nearColour(image.pixel(x, y), colours[k])) {
                    seen[k] = true;
                    any = true;
                }
            }
        }
        if (any && x >= from && x < to)
            ++drawn;
    }
    *columns = double(drawn) / (to - from);
    return !seen.contains(false) && *columns > 0.9;
}

// Expects our figures in f[0] and the peer's in f[1]; a ratio below 1 means our side was faster.
void row(const char *name, const std::vector<BenchTiming::Figures> &f)
{
    std::printf("%-40s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n",
                (QByteArray(name) + ": build + first render").constData(), f[0].min(), f[0].median(), f[1].min(),
                f[1].median(), f[0].min() / f[1].min(), f[0].median() / f[1].median());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // An extern "C" symbol carries no parameter types, so nothing checks this cast: the factory's
    // signature in the module must match the alias in pricepeer.h.
    auto candlePeer = reinterpret_cast<CandlePeerFactory>(BenchPeer::load("bench_chartprice_peer.so", "createCandlePeer"));
    auto bubblePeer = reinterpret_cast<BubblePeerFactory>(BenchPeer::load("bench_chartprice_peer.so", "createBubblePeer"));
    if (!candlePeer || !bubblePeer) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    // Text that is not a number reads as 0 and is raised to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("%d candles, %d bubbles in a %d x %d chart; rounds: %d; times in ms\n", Count, Count, Width, Height,
                rounds);
    std::printf("%-40s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    bool good = true;
    // With a folder given as second argument, the pictures are saved there.
    const QString saveTo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto check = [&](const char *name, const QImage &a, const QImage &b, const QList<QRgb> &colours) {
        if (!saveTo.isEmpty()) {
            a.save(saveTo + QStringLiteral("/%1-ours.png").arg(QLatin1String(name)));
            b.save(saveTo + QStringLiteral("/%1-peer.png").arg(QLatin1String(name)));
        }
        double ca = 0;
        double cb = 0;
        // Both sides are measured before either is judged, so the line printed below shows both
        // shares even on a failure.
        const bool da = drawsData(a, colours, &ca);
        const bool db = drawsData(b, colours, &cb);
        std::printf("   (%s: columns drawn ours %.2f, peer %.2f)\n", name, ca, cb);
        if (!da || !db) {
            std::printf("   CHECK FAILED: a side does not draw the data\n");
            good = false;
        }
    };

    const QList<PeerPrice> prices = makePrices();
    // Our colours come from the theme: the peer is given the same.
    Chart themed;
    auto *coloured = new ChartCandleStickSeries;
    themed.appendSeries(coloured);
    const QRgb up = coloured->upColor().rgb();
    const QRgb down = coloured->downColor().rgb();
    const auto peerCandles = [&] {
        // The peer is built anew and destroyed on each call, matching the local chart in
        // candles().
        std::unique_ptr<PricePeer> side(candlePeer(prices, up, down, 0, 200));
        return side->render(QSize(Width, Height));
    };
    check("candles", candles(prices), peerCandles(), {up, down});
    row("candles", BenchTiming::interleave(rounds, {[&] { candles(prices); }, [&] { peerCandles(); }}));

    const QList<QList<double>> data = makeBubbles();
    QList<PeerBubble> sized;
    // Must run before peerBubbles is called, which reads the diameters filled in here.
    const QImage ourBubbles = bubbles(data, &sized);
    const auto peerBubbles = [&] {
        std::unique_ptr<PricePeer> side(bubblePeer(sized, Bubble, 0, 100, 0, 100));
        return side->render(QSize(Width, Height));
    };
    check("bubbles", ourBubbles, peerBubbles(), {Bubble});
    // No list is passed here: with one, each round would append another 10,000 entries to sized
    // and the peer would draw ever more bubbles.
    row("bubbles", BenchTiming::interleave(rounds, {[&] { bubbles(data); }, [&] { peerBubbles(); }}));
    return good ? 0 : 1;
}
