// SPDX-License-Identifier: MIT
// Line, spline and area series of 1,000,000 points in a 1200 x 800 chart,
// beside QChartView with a QLineSeries, QSplineSeries or QAreaSeries of the
// same points over the same axis ranges, without markers or legend:
//   - build + first render: the series made and filled, the chart made and
//     rendered into an image;
//   - render after resize: the shown chart given another size (1000 x 700
//     and back in turn), then rendered;
//   - peak memory: each side built and rendered once in a process of its
//     own; the growth of its peak resident size.
// Checks: both pictures draw the data (series-coloured pixels in most of the
// plot's columns on both sides).
//   bench_chartline [rounds] [points]

#include <chart.h>
#include <chartareaseries.h>
#include <chartaxis.h>
#include <chartborder.h>
#include <chartdrawhelpers.h>
#include <chartlegend.h>
#include <chartlineseries.h>
#include <chartview2d.h>

#include <benchpeer.h>
#include <benchtiming.h>

#include "linepeer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int Width = 1200;
constexpr int Height = 800;
const QColor SeriesColor(30, 60, 220);
const char *const KindNames[] = {"line", "spline", "area"};

QList<QPointF> makeData(int n)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-15, 15);
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = 100.0 * i / n;
        points.append(QPointF(x, 50 + 30 * std::sin(x / 8) + noise(random)));
    }
    return points;
}

class Ours
{
public:
    Ours(int kind, const QList<QPointF> &points)
    {
        m_chart.reset(new Chart);
        m_chart->resize(Width, Height);
        m_chart->legend()->setVisible(false);
        ChartPointSeries *series = nullptr;
        if (kind == 2) {
            auto *area = new ChartAreaSeries2D;
            area->fillHelper()->setFillStyle(Qt::SolidPattern);
            area->setTransparency(255);
            area->border()->setColor(SeriesColor);
            area->border()->setThickness(2);
            series = area;
        } else {
            series = kind == 1 ? new ChartSplineSeries2D : new ChartLineSeries2D;
        }
        series->setColor(kind == 2 ? SeriesColor.lighter(150) : SeriesColor);
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        series->setMarkerVisible(false);
        series->addXY(points);
        m_chart->appendSeries(series);
        auto *view = static_cast<ChartView2D *>(m_chart->views().first());
        view->axisX()->setFixedRange(0, 100);
        view->axisX()->setAutoRange(false);
        view->axisY()->setFixedRange(-10, 110);
        view->axisY()->setAutoRange(false);
    }
    QImage render(const QSize &size)
    {
        m_chart->resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        m_chart->render(&image);
        return image;
    }

private:
    std::unique_ptr<Chart> m_chart;
};

LinePeerFactory loadPeer()
{
    return reinterpret_cast<LinePeerFactory>(BenchPeer::load("bench_chartline_peer.so", "createLinePeer"));
}

LinePeer *makePeer(LinePeerFactory factory, int kind, const QList<QPointF> &points)
{
    return factory(kind, points, SeriesColor.rgb(), 0, 100, -10, 110);
}

bool seriesColoured(QRgb c)
{
    return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 20;
}

// The share of the image's columns in its middle third that hold a
// series-coloured pixel.
double columnsDrawn(const QImage &image)
{
    int drawn = 0;
    const int from = image.width() / 3;
    const int to = 2 * image.width() / 3;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (seriesColoured(image.pixel(x, y))) {
                ++drawn;
                break;
            }
        }
    }
    return double(drawn) / (to - from);
}

long kilobytes(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void row(const char *what, const BenchTiming::Figures &ours, const BenchTiming::Figures &peer)
{
    std::printf("%-40s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n", what, ours.min(), ours.median(), peer.min(),
                peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    std::fflush(stdout);
}

// In a process of its own: one side built and rendered; prints the growth
// of the peak resident size in kilobytes.
int memoryRun(bool ours, int kind, int n)
{
    const QList<QPointF> points = makeData(n);
    LinePeerFactory factory = ours ? nullptr : loadPeer();
    if (!ours && !factory)
        return 2;
    // The data, the libraries and the application are there before.
    const long before = kilobytes("VmRSS:");
    QImage image;
    if (ours) {
        Ours side(kind, points);
        image = side.render(QSize(Width, Height));
    } else {
        std::unique_ptr<LinePeer> side(makePeer(factory, kind, points));
        image = side->render(QSize(Width, Height));
    }
    std::printf("%ld\n", kilobytes("VmHWM:") - before);
    return 0;
}

long memoryOf(bool ours, int kind, int n)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--memory"), ours ? QStringLiteral("ours") : QStringLiteral("peer"),
                   QString::number(kind), QString::number(n)});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toLong();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--memory") == 0)
        return memoryRun(qstrcmp(argv[2], "ours") == 0, std::atoi(argv[3]), std::atoi(argv[4]));
    LinePeerFactory factory = loadPeer();
    if (!factory) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int n = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 1000000;
    std::printf("%d points in a %d x %d chart; rounds: %d; times in ms, memory in MB\n", n, Width, Height, rounds);
    std::printf("%-40s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    const QList<QPointF> points = makeData(n);
    bool good = true;
    // Splines too with ZVL_BENCH_SPLINE=1 (minutes on both sides).
    const bool splines = qEnvironmentVariableIsSet("ZVL_BENCH_SPLINE");
    for (int kind : {0, 2, 1}) {
        if (kind == 1 && !splines)
            continue;
        // The pictures first: both sides draw the data.
        {
            Ours ours(kind, points);
            std::unique_ptr<LinePeer> peer(makePeer(factory, kind, points));
            const double a = columnsDrawn(ours.render(QSize(Width, Height)));
            const double b = columnsDrawn(peer->render(QSize(Width, Height)));
            std::printf("   (%s: columns drawn ours %.2f, peer %.2f)\n", KindNames[kind], a, b);
            if (a < 0.9 || b < 0.9) {
                std::printf("   CHECK FAILED: a side does not draw the data\n");
                good = false;
            }
        }
        char label[96];
        std::vector<BenchTiming::Figures> f = BenchTiming::interleave(
            rounds, {[&] { Ours(kind, points).render(QSize(Width, Height)); },
                     [&] { std::unique_ptr<LinePeer>(makePeer(factory, kind, points))->render(QSize(Width, Height)); }});
        std::snprintf(label, sizeof label, "%s: build + first render", KindNames[kind]);
        row(label, f[0], f[1]);
        Ours ours(kind, points);
        std::unique_ptr<LinePeer> peer(makePeer(factory, kind, points));
        ours.render(QSize(Width, Height));
        peer->render(QSize(Width, Height));
        int turn = 0;
        int peerTurn = 0;
        f = BenchTiming::interleave(rounds, {[&] { ours.render(++turn % 2 ? QSize(1000, 700) : QSize(Width, Height)); },
                                             [&] {
                                                 peer->render(++peerTurn % 2 ? QSize(1000, 700) : QSize(Width, Height));
                                             }});
        std::snprintf(label, sizeof label, "%s: render after resize", KindNames[kind]);
        row(label, f[0], f[1]);
        const long mine = memoryOf(true, kind, n);
        const long theirs = memoryOf(false, kind, n);
        std::printf("%-40s %9.1f %9s  %9.1f %9s   %6.3f\n", (QByteArray(KindNames[kind]) + ": peak memory growth").constData(),
                    mine / 1024.0, "", theirs / 1024.0, "", theirs > 0 ? double(mine) / theirs : 0.0);
        std::fflush(stdout);
    }
    return good ? 0 : 1;
}
