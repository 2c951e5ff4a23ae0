// SPDX-License-Identifier: MIT
// A scatter series of 1,000, 100,000 and 1,000,000 points in a 1200 x 800
// chart, beside QChartView with a QScatterSeries showing the same points
// over the same axis ranges:
//   - paint: the whole widget rendered into an image, warm (a repaint);
//   - first picture: new data handed in, then the render;
//   - hit tests: 10,000 mouse clicks (press and release) sent to the widget,
//     half of them on points, half anywhere; each side reports the point it
//     found through its signal;
//   - one point edited: a point given another value, then the events that
//     bring the shown widget up to date, beside the same for all the points
//     handed in again (a full build): the edit should cost a small share of
//     it. At a million points our side alone (the peer takes minutes there).
// Checks: every point sampled is painted in the series colour on both
// sides; the painted areas agree within a factor; both sides hit every
// click placed on a point, each hit names a point under the cursor, and the
// hits anywhere agree in number.
//   bench_chartscatter [rounds] [largest count]
// ZVL_BENCH_EDITS=1 runs the edit rows alone.

#include <chart.h>
#include <chartaxis.h>
#include <chartpointseries.h>
#include <chartview2d.h>

#include <benchtiming.h>

#include "scatterpeer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int Width = 1200;
constexpr int Height = 800;
constexpr int MarkerSize = 8;
constexpr int HitTests = 10000;
// How far from the cursor a marker under it may have its centre.
constexpr double Reach = MarkerSize * 1.5;
const QColor SeriesColor(30, 60, 220);

struct Data
{
    QList<QPointF> points;
};

Data makeData(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-15, 15);
    Data d;
    d.points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = 100.0 * i / n;
        d.points.append(QPointF(x, 50 + 30 * std::sin(x / 8) + noise(random)));
    }
    return d;
}

bool seriesColoured(QRgb c)
{
    return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 40;
}

int colouredPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += seriesColoured(line[x]);
    }
    return count;
}

void click(QWidget *target, const QPoint &at)
{
    const QPointF local(at);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// One side: set up for a point list, paint, map a point to the widget,
// click and report the point found.
struct Ours
{
    Chart chart;
    ChartPointSeries *series = nullptr;
    ChartView2D *view = nullptr;
    bool hit = false;
    QPointF hitValue;

    Ours()
    {
        chart.resize(Width, Height);
        chart.enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
        QObject::connect(&chart, &Chart::chartMouseUp, &chart, [this](ChartHitInfo *info) {
            hit = info->hitInfo() == ChartHitInfo::HitDataPoint;
            if (hit) {
                const ChartDataPoint *p = series->at(int(info->pointIndex()));
                hitValue = QPointF(p->valueX(), p->valueY());
            }
        });
        chart.show();
    }
    void setData(const Data &d)
    {
        if (!series) {
            series = new ChartPointSeries;
            series->setXScaleType(ChartSeries2D::ScaleNumerical);
            series->setMarkerSize(MarkerSize);
            series->setMarkerType(ChartMarker::Circle);
            series->setColor(SeriesColor);
            series->label()->setVisible(false);
            chart.appendSeries(series);
            view = static_cast<ChartView2D *>(chart.views().first());
            view->axisX()->setFixedRange(0, 100);
            view->axisX()->setAutoRange(false);
            view->axisY()->setFixedRange(-10, 110);
            view->axisY()->setAutoRange(false);
        }
        series->clear();
        series->addXY(d.points);
    }
    QImage paint()
    {
        QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        chart.render(&image);
        return image;
    }
    QPoint toWidget(const QPointF &value) const
    {
        const double x = view->axisX()->valueToPoint(value.x());
        const double y = view->axisY()->valueToPoint(value.y());
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
    QRect plot() const { return view->boundingRect(); }
    void editPoint(int index, const QPointF &value) { series->at(index)->setValueY(value.y()); }
    bool clickAt(const QPoint &at)
    {
        hit = false;
        click(&chart, at);
        return hit;
    }
};


double distance(const QPoint &a, const QPoint &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void row(const char *what, const BenchTiming::Figures &ours, const BenchTiming::Figures &peer)
{
    std::printf("%-34s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n", what, ours.min(), ours.median(), peer.min(),
                peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    std::fflush(stdout);
}

// The peer lives in a module of its own, loaded with its own symbol scope:
// Qt Charts exports internal classes whose names this library's public
// classes share, and each side must find its own.
ScatterPeerFactory loadPeer()
{
    const QByteArray path = (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_chartscatter_peer.so")).toLocal8Bit();
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!module) {
        std::fprintf(stderr, "cannot load the peer: %s\n", dlerror());
        std::exit(2);
    }
    return reinterpret_cast<ScatterPeerFactory>(dlsym(module, "createScatterPeer"));
}

struct Peer
{
    std::unique_ptr<ScatterPeer> side;
    QPointF hitValue;
    explicit Peer(ScatterPeerFactory factory)
        : side(factory(Width, Height, MarkerSize, SeriesColor.rgb()))
    {
    }
    void setData(const Data &d) { side->setData(d.points); }
    void editPoint(int index, const QPointF &value) { side->editPoint(index, value); }
    QImage paint() { return side->paint(); }
    QPoint toWidget(const QPointF &value) const { return side->toWidget(value); }
    QRect plot() const { return side->plot(); }
    bool clickAt(const QPoint &at) { return side->clickAt(at, &hitValue); }
};

ScatterPeerFactory peerFactory;

// Both sides are shown: the events bring their screens up to date.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

void runEdits(int n, int rounds, bool withPeer)
{
    const Data data = makeData(n, 4321 + n);
    Ours ours;
    std::unique_ptr<Peer> peer(withPeer ? new Peer(peerFactory) : nullptr);
    ours.setData(data);
    if (peer)
        peer->setData(data);
    settle();
    std::mt19937 random(7);
    int edited = 0;
    QPointF last;
    const auto edit = [&](auto &side) {
        edited = int(random() % unsigned(n));
        last = QPointF(data.points.at(edited).x(), double(random() % 100));
        side.editPoint(edited, last);
        settle();
    };
    // The picture shows an edit: the point's new place has its colour.
    edit(ours);
    const QImage after = ours.chart.grab().toImage();
    const QPoint at = ours.toWidget(last);
    if (last.x() >= 1 && last.x() <= 99)
        BenchTiming::checkOrFail(seriesColoured(after.pixel(at)), "ours shows an edited point at its new place");
    BenchTiming::checkOrFail(ours.series->at(edited)->valueY() == last.y(), "ours holds the edit");

    char label[80];
    std::vector<std::function<void()>> sides = {[&] { edit(ours); },
                                                [&] {
                                                    ours.chart.updateView();
                                                    settle();
                                                }};
    if (peer) {
        sides.push_back([&] { edit(*peer); });
        sides.push_back([&] {
            peer->setData(data);
            settle();
        });
    }
    const int editRounds = n >= 1000000 ? std::max(3, rounds / 2) : rounds;
    std::vector<BenchTiming::Figures> f = BenchTiming::interleave(editRounds, sides);
    std::snprintf(label, sizeof label, "%d points: one point edited", n);
    if (peer)
        row(label, f[0], f[2]);
    else
        std::printf("%-34s %9.1f %9.1f\n", label, f[0].min(), f[0].median());
    std::snprintf(label, sizeof label, "%d points: full build", n);
    if (peer)
        row(label, f[1], f[3]);
    else
        std::printf("%-34s %9.1f %9.1f\n", label, f[1].min(), f[1].median());
    std::printf("   (ours: an edit costs %.4fx a full build (min), %.4fx (median))\n", f[0].min() / f[1].min(),
                f[0].median() / f[1].median());
    std::fflush(stdout);
}

void runSize(int n, int rounds)
{
    const Data data = makeData(n, 1234 + n);
    Ours ours;
    Peer peer(peerFactory);
    ours.setData(data);
    peer.setData(data);
    QApplication::processEvents();
    const QImage a = ours.paint();
    const QImage b = peer.paint();
    if (qEnvironmentVariableIsSet("ZVL_BENCH_PICTURES")) {
        a.save(QStringLiteral("%1/ours_%2.png").arg(qEnvironmentVariable("ZVL_BENCH_PICTURES")).arg(n));
        b.save(QStringLiteral("%1/peer_%2.png").arg(qEnvironmentVariable("ZVL_BENCH_PICTURES")).arg(n));
    }

    // Every sampled point shows the series colour at its centre.
    const int step = std::max(1, n / 500);
    for (int i = 0; i < n; i += step) {
        const QPointF v = data.points.at(i);
        // The axis lines are drawn over the plot's edges.
        if (v.x() < 1 || v.x() > 99)
            continue;
        if (!seriesColoured(a.pixel(ours.toWidget(v))))
            std::fprintf(stderr, "point %d (%g, %g) at %d,%d is %08x\n", i, v.x(), v.y(), ours.toWidget(v).x(),
                         ours.toWidget(v).y(), a.pixel(ours.toWidget(v)));
        BenchTiming::checkOrFail(seriesColoured(a.pixel(ours.toWidget(v))), "ours paints a sampled point");
        BenchTiming::checkOrFail(seriesColoured(b.pixel(peer.toWidget(v))), "the peer paints a sampled point");
    }
    // The marker areas agree within a factor (the plot areas differ a little).
    const int ca = colouredPixels(a, ours.plot());
    const int cb = colouredPixels(b, peer.plot());
    BenchTiming::checkOrFail(ca > 0 && cb > 0 && ca < 2 * cb && cb < 2 * ca, "painted areas of the same order");

    char label[80];
    const int paintRounds = n >= 1000000 ? std::max(3, rounds / 3) : rounds;
    std::vector<BenchTiming::Figures> f =
        BenchTiming::interleave(paintRounds, {[&] { ours.paint(); }, [&] { peer.paint(); }});
    std::snprintf(label, sizeof label, "%d points: paint", n);
    row(label, f[0], f[1]);

    f = BenchTiming::interleave(paintRounds, {[&] {
                                                  ours.setData(data);
                                                  ours.paint();
                                              },
                                              [&] {
                                                  peer.setData(data);
                                                  peer.paint();
                                              }});
    std::snprintf(label, sizeof label, "%d points: new data, first picture", n);
    row(label, f[0], f[1]);

    // Clicks: half on points (the same points for both sides), half anywhere
    // in the widget.
    // At a million points the peer's item look-up takes tens of
    // milliseconds: a tenth of the clicks keeps the run within minutes.
    const int clicks = n >= 1000000 ? HitTests / 10 : HitTests;
    std::mt19937 random(99);
    std::vector<QPointF> onPoints;
    // Away from the plot's edges, where the peer clips its markers.
    while (int(onPoints.size()) < clicks / 2) {
        const QPointF v = data.points.at(int(random() % unsigned(n)));
        if (v.x() >= 1 && v.x() <= 99)
            onPoints.push_back(v);
    }
    std::vector<QPoint> anywhere;
    for (int i = 0; i < clicks / 2; ++i)
        anywhere.push_back(QPoint(int(random() % Width), int(random() % Height)));
    // Warm both sides' look-up structures first, and check.
    int oursAnywhere = 0;
    int peerAnywhere = 0;
    int same = 0;
    QElapsedTimer checkTimer;
    checkTimer.start();
    for (const QPointF &v : onPoints) {
        const QPoint pa = ours.toWidget(v);
        const QPoint pb = peer.toWidget(v);
        const bool ha = ours.clickAt(pa);
        const bool hb = peer.clickAt(pb);
        if (!(ha && hb))
            std::fprintf(stderr, "point (%g, %g): ours %d at %d,%d, peer %d at %d,%d\n", v.x(), v.y(), ha, pa.x(), pa.y(), hb,
                         pb.x(), pb.y());
        BenchTiming::checkOrFail(ha && hb, "a click on a point hits on both sides");
        // A neighbour drawn over the point may take the click on the peer's
        // side (its markers answer over their whole outlined bounds), the
        // first one in order on ours: either lies under the cursor.
        BenchTiming::checkOrFail(distance(ours.toWidget(ours.hitValue), pa) <= Reach, "ours hits a point there");
        BenchTiming::checkOrFail(distance(peer.toWidget(peer.hitValue), pb) <= Reach, "the peer hits a point there");
        same += ours.hitValue == peer.hitValue;
    }
    if (qEnvironmentVariableIsSet("ZVL_BENCH_TRACE"))
        std::fprintf(stderr, "on-point checks: %lld ms\n", checkTimer.elapsed());
    for (const QPoint &p : anywhere) {
        oursAnywhere += ours.clickAt(p);
        peerAnywhere += peer.clickAt(p);
    }
    if (qEnvironmentVariableIsSet("ZVL_BENCH_TRACE")) {
        std::fprintf(stderr, "peer scene items: %d\n", peer.side->itemCount());
        std::fprintf(stderr, "clicks: ours %.1f ms, peer %.1f ms\n", BenchTiming::timeMs([&] {
            for (const QPoint &p : anywhere)
                ours.clickAt(p);
        }), BenchTiming::timeMs([&] {
            for (const QPoint &p : anywhere)
                peer.clickAt(p);
        }));
    }
    // Square boxes against round markers: the counts agree within a third
    // (plus a little slack for sparse series).
    BenchTiming::checkOrFail(std::abs(oursAnywhere - peerAnywhere) <= std::max(oursAnywhere, peerAnywhere) / 3 + 20,
                             "hits anywhere agree in number");

    const int hitRounds = n >= 1000000 ? std::max(3, rounds / 3) : rounds;
    f = BenchTiming::interleave(hitRounds, {[&] {
                                                for (const QPointF &v : onPoints)
                                                    ours.clickAt(ours.toWidget(v));
                                                for (const QPoint &p : anywhere)
                                                    ours.clickAt(p);
                                            },
                                            [&] {
                                                for (const QPointF &v : onPoints)
                                                    peer.clickAt(peer.toWidget(v));
                                                for (const QPoint &p : anywhere)
                                                    peer.clickAt(p);
                                            }});
    std::snprintf(label, sizeof label, "%d points: %d hit tests", n, clicks);
    row(label, f[0], f[1]);
    std::printf("   (clicks on points: same point on both sides %d of %d; hits anywhere ours %d, peer %d)\n", same,
                clicks / 2, oursAnywhere, peerAnywhere);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    peerFactory = loadPeer();
    if (!peerFactory) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int largest = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 1000000;
    std::printf("scatter series in a %d x %d chart, marker %d px; rounds: %d; times in ms\n", Width, Height,
                MarkerSize, rounds);
    std::printf("%-34s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    // For a profiler: our side alone, painting a count of points again and again.
    if (qEnvironmentVariableIsSet("ZVL_BENCH_PROFILE_OURS")) {
        Ours ours;
        ours.setData(makeData(qEnvironmentVariableIntValue("ZVL_BENCH_PROFILE_OURS"), 1));
        for (int i = 0; i < rounds; ++i)
            ours.paint();
        return 0;
    }
    const bool editsOnly = qEnvironmentVariableIsSet("ZVL_BENCH_EDITS");
    for (int n : {1000, 100000, 1000000}) {
        if (n <= largest && !editsOnly)
            runSize(n, rounds);
    }
    for (int n : {1000, 100000, 1000000}) {
        if (n <= largest)
            runEdits(n, rounds, n < 1000000);
    }
    return 0;
}
