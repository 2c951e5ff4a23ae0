// SPDX-License-Identifier: MIT
// A polar line of 100,000 points in an 800 x 800 chart (ChartPolarLineSeries2D
// without markers or labels), beside QChartView with a QPolarChart and a
// QLineSeries of the same points, both without legend, antialiased, the
// line two pixels wide in the same colour, the angle axis running once
// around from 0 to 360 degrees in steps of 30 and the radial axis from 0
// to 100.
// Timed: build + first render (the series made and filled, the chart made
// and rendered into an image).
// Checks: both pictures draw the line (a share of the pixels in the line's
// colour, and the two shares within a factor of three of each other).
// BENCH_CHARTPOLAR_PICTURES set: both pictures are saved in the working
// folder, to look at.
//   bench_chartpolar [rounds] [points]

#include <chart.h>
#include <chartlegend.h>
#include <chartpolarseries.h>
#include <chartpolarview.h>

#include <benchpeer.h>
#include <benchtiming.h>

#include "polarpeer.h"

#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int Side = 800;
const QRgb Colour = qRgb(200, 30, 30);

QList<QPointF> makeData(int count)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-4, 4);
    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double angle = 360.0 * i / count;
        points.append(QPointF(angle, 55 + 30 * std::sin(angle * M_PI / 45) + noise(random)));
    }
    return points;
}

QImage ours(const QList<QPointF> &points)
{
    Chart chart;
    chart.resize(Side, Side);
    chart.legend()->setVisible(false);
    auto *series = new ChartPolarLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setMarkerVisible(false);
    series->label()->setVisible(false);
    series->setColor(QColor::fromRgb(Colour));
    series->addXY(points);
    chart.appendSeries(series);
    auto *view = qobject_cast<ChartPolarView2D *>(chart.views().value(0));
    // The turn ends one step past the range: 0 to 330 in steps of 30 runs
    // once around from 0 to 360.
    view->axisX()->setFixedRange(0, 330);
    view->axisX()->setAutoRange(false);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(30);
    view->axisY()->setFixedRange(0, 100);
    view->axisY()->setAutoRange(false);
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

PolarPeerFactory loadPeer()
{
    return reinterpret_cast<PolarPeerFactory>(BenchPeer::load("bench_chartpolar_peer.so", "createPolarPeer"));
}

QImage peer(PolarPeerFactory factory, const QList<QPointF> &points)
{
    std::unique_ptr<PolarPeer> side(factory(points, Colour, 100));
    return side->render(QSize(Side, Side));
}

// The share of the picture in (nearly) the line's colour.
double lineShare(const QImage &image)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            hits += std::abs(qRed(c) - qRed(Colour)) < 40 && std::abs(qGreen(c) - qGreen(Colour)) < 40
                    && std::abs(qBlue(c) - qBlue(Colour)) < 40;
        }
    }
    return double(hits) / (image.width() * image.height());
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PolarPeerFactory factory = loadPeer();
    if (!factory) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int count = argc > 2 ? std::max(2, std::atoi(argv[2])) : 100000;
    std::printf("a polar line in a %d x %d chart; rounds: %d; times in ms\n", Side, Side, rounds);
    std::printf("%-40s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    const QList<QPointF> points = makeData(count);
    const QImage mine = ours(points);
    const QImage theirs = peer(factory, points);
    if (qEnvironmentVariableIsSet("BENCH_CHARTPOLAR_PICTURES")) {
        mine.save(QStringLiteral("chartpolar-ours.png"));
        theirs.save(QStringLiteral("chartpolar-peer.png"));
    }
    const double a = lineShare(mine);
    const double b = lineShare(theirs);
    std::printf("   (in the line's colour: ours %.3f, peer %.3f)\n", a, b);
    bool good = true;
    if (!(a > 0.01 && b > 0.01 && a < 3 * b && b < 3 * a)) {
        std::printf("   CHECK FAILED: a side does not draw the line\n");
        good = false;
    }
    const std::vector<BenchTiming::Figures> f =
        BenchTiming::interleave(rounds, {[&] { ours(points); }, [&] { peer(factory, points); }});
    const QByteArray name = QByteArray::number(count) + " points: build + first render";
    std::printf("%-40s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n", name.constData(), f[0].min(), f[0].median(),
                f[1].min(), f[1].median(), f[0].min() / f[1].min(), f[0].median() / f[1].median());
    return good ? 0 : 1;
}
