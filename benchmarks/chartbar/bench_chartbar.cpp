// SPDX-License-Identifier: MIT
// 10,000 bars in 4 series of 2,500 categories, side by side and piled, in a
// 1200 x 800 chart, beside QChartView with a QBarSeries or QStackedBarSeries
// of 4 bar sets of the same values over the same value range, without
// legend or labels:
//   - build + first render: the series made and filled, the chart made and
//     rendered into an image.
// Checks: both pictures draw the data (pixels of each series' colour on
// both sides, and bar-coloured pixels in most of the plot's columns).
//   bench_chartbar [rounds]

#include <chart.h>
#include <chartaxis.h>
#include <chartbarseries.h>
#include <chartborder.h>
#include <chartdrawhelpers.h>
#include <chartlegend.h>
#include <chartview2d.h>

#include <benchpeer.h>
#include <benchtiming.h>

#include "barpeer.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int Width = 1200;
constexpr int Height = 800;
constexpr int Categories = 2500;
const QList<QRgb> Colors = {qRgb(220, 30, 30), qRgb(30, 160, 30), qRgb(30, 60, 220), qRgb(200, 160, 0)};

QList<QList<double>> makeData()
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> value(1, 20);
    QList<QList<double>> sets(4);
    for (QList<double> &set : sets)
        for (int i = 0; i < Categories; ++i)
            set.append(value(random));
    return sets;
}

QImage ours(bool stacked, const QList<QList<double>> &sets)
{
    Chart chart;
    chart.resize(Width, Height);
    chart.legend()->setVisible(false);
    for (qsizetype s = 0; s < sets.size(); ++s) {
        ChartBarSeries2D *series = stacked ? new ChartStackedBarSeries2D : new ChartBarSeries2D;
        series->setColor(QColor::fromRgb(Colors[s]));
        series->fillHelper()->setFillStyle(Qt::SolidPattern);
        series->border()->setVisible(false);
        series->label()->setVisible(false);
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->reserve(Categories);
        for (int i = 0; i < Categories; ++i)
            series->addXY(i, sets[s][i]);
        chart.appendSeries(series);
    }
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->axisX()->setFixedRange(-0.5, Categories - 0.5);
    view->axisX()->setAutoRange(false);
    view->axisY()->setFixedRange(0, stacked ? 80 : 20);
    view->axisY()->setAutoRange(false);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

BarPeerFactory loadPeer()
{
    return reinterpret_cast<BarPeerFactory>(BenchPeer::load("bench_chartbar_peer.so", "createBarPeer"));
}

QImage peer(BarPeerFactory factory, bool stacked, const QList<QList<double>> &sets)
{
    std::unique_ptr<BarPeer> side(factory(stacked, sets, Colors, 0, stacked ? 80 : 20));
    return side->render(QSize(Width, Height));
}

// Near a series colour (the peer may shade its bars a little).
int colourOf(QRgb c)
{
    for (qsizetype s = 0; s < Colors.size(); ++s) {
        const QRgb k = Colors[s];
        if (std::abs(qRed(c) - qRed(k)) + std::abs(qGreen(c) - qGreen(k)) + std::abs(qBlue(c) - qBlue(k)) < 60)
            return int(s);
    }
    return -1;
}

// Whether every series shows and bars fill most columns of the middle third.
bool drawsData(const QImage &image, double *columns)
{
    bool seen[4] = {};
    int drawn = 0;
    const int from = image.width() / 3;
    const int to = 2 * image.width() / 3;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            const int s = colourOf(image.pixel(x, y));
            if (s >= 0) {
                seen[s] = true;
                any = true;
            }
        }
        if (any && x >= from && x < to)
            ++drawn;
    }
    *columns = double(drawn) / (to - from);
    return seen[0] && seen[1] && seen[2] && seen[3] && *columns > 0.9;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BarPeerFactory factory = loadPeer();
    if (!factory) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("%d bars in 4 series in a %d x %d chart; rounds: %d; times in ms\n", 4 * Categories, Width, Height,
                rounds);
    std::printf("%-40s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    const QList<QList<double>> sets = makeData();
    bool good = true;
    for (bool stacked : {false, true}) {
        const char *name = stacked ? "stacked bars" : "bars";
        double a = 0;
        double b = 0;
        const bool oursDraws = drawsData(ours(stacked, sets), &a);
        const bool peerDraws = drawsData(peer(factory, stacked, sets), &b);
        std::printf("   (%s: columns drawn ours %.2f, peer %.2f)\n", name, a, b);
        if (!oursDraws || !peerDraws) {
            std::printf("   CHECK FAILED: a side does not draw the data\n");
            good = false;
        }
        const std::vector<BenchTiming::Figures> f = BenchTiming::interleave(
            rounds, {[&] { ours(stacked, sets); }, [&] { peer(factory, stacked, sets); }});
        std::printf("%-40s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n",
                    (QByteArray(name) + ": build + first render").constData(), f[0].min(), f[0].median(), f[1].min(),
                    f[1].median(), f[0].min() / f[1].min(), f[0].median() / f[1].median());
        std::fflush(stdout);
    }
    return good ? 0 : 1;
}
