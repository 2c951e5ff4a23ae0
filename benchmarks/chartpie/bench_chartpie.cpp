// SPDX-License-Identifier: MIT
// A pie of 100 and of 1,000 slices in an 800 x 800 chart, beside QChartView
// with a QPieSeries of the same values, without legend or labels, each
// slice outlined in white:
//   - flat: every slice filled with one colour (ours through a theme whose
//     palette gives each entry one colour for both ends of its fill);
//   - gradient: every slice filled with a radial gradient (ours the
//     default theme's, the peer's a radial gradient brush of two colours).
// Timed: build + first render (the series made and filled, the chart made
// and rendered into an image).
// Both sides fill the slices in the same colours, those our palette gives
// them. Checks: both pictures draw the pie (a share of the middle square
// painted; flat: most painted pixels in one of the slice colours).
// BENCH_CHARTPIE_PICTURES set: both pictures of each row are saved in the
// working folder, to look at.
//   bench_chartpie [rounds] [slices: only this pie]

#include <chart.h>
#include <chartlegend.h>
#include <chartpieseries.h>
#include <chartpalette.h>
#include <charttheme.h>

#include <benchpeer.h>
#include <benchtiming.h>

#include "piepeer.h"

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int Side = 800;
const QList<QRgb> Colors = {qRgb(220, 30, 30), qRgb(30, 160, 30), qRgb(30, 60, 220), qRgb(200, 160, 0),
                            qRgb(150, 40, 170), qRgb(20, 160, 170)};

QList<double> makeData(int count)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> value(1, 20);
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values.append(value(random));
    return values;
}

// The chart's own theme with its palette replaced: flat gives both ends of
// an entry the one colour.
QByteArray themeData(bool flat)
{
    QFile file(ChartTheme::themeFileName(0));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromUtf8(file.readAll());
    QString palette = QStringLiteral("<SeriePalette>");
    for (QRgb c : Colors) {
        const QColor colour = QColor::fromRgb(c);
        const QColor light = flat ? colour : colour.lighter(150);
        palette += QStringLiteral("<Color>%1;%2</Color>").arg(light.name(), colour.name());
    }
    palette += QStringLiteral("</SeriePalette>");
    text.replace(QRegularExpression(QStringLiteral("<SeriePalette>.*</SeriePalette>"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 palette);
    text.replace(QRegularExpression(QStringLiteral("<PieSeries>.*</PieSeries>"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("<PieSeries><BorderColor>#FFFFFF</BorderColor></PieSeries>"));
    return text.toUtf8();
}

QImage ours(const QList<double> &values, const QByteArray &theme)
{
    Chart chart;
    chart.resize(Side, Side);
    chart.legend()->setVisible(false);
    ChartTheme *own = ChartTheme::themeTopParent(&chart);
    if (!own || !own->loadThemeData(theme))
        std::fprintf(stderr, "theme: %s\n", own ? qPrintable(own->errorString()) : "none");
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    for (double v : values)
        series->add(v);
    chart.appendSeries(series);
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

PiePeerFactory loadPeer()
{
    return reinterpret_cast<PiePeerFactory>(BenchPeer::load("bench_chartpie_peer.so", "createPiePeer"));
}

QImage peer(PiePeerFactory factory, const QList<double> &values, const QList<QRgb> &colours, bool gradient)
{
    std::unique_ptr<PiePeer> side(factory(values, colours, gradient));
    return side->render(QSize(Side, Side));
}

// The colours our pie gives its slices under the flat theme (the palette
// varies its entries after the first round); the peer gets the same.
QList<QRgb> sliceColours(int count, const QByteArray &flatTheme)
{
    Chart chart;
    ChartTheme *theme = ChartTheme::themeTopParent(&chart);
    theme->loadThemeData(flatTheme);
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.append(theme->chartPalette()->lightColor(i).rgb());
    return colours;
}

// Painted share of the picture's middle square, and the share of the
// painted pixels that show one of the slice colours (a flat fill shows
// them; a gradient nearly never).
bool drawsPie(const QImage &image, const QList<QRgb> &colours, bool flat, double *painted, double *exact)
{
    const QSet<QRgb> known(colours.begin(), colours.end());
    int inked = 0;
    int matching = 0;
    int total = 0;
    const int from = image.width() / 4;
    const int to = 3 * image.width() / 4;
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            ++total;
            if (qRed(c) + qGreen(c) + qBlue(c) < 3 * 240)
                ++inked;
            if (known.contains(c))
                ++matching;
        }
    }
    *painted = double(inked) / total;
    *exact = inked ? double(matching) / inked : 0;
    return *painted > 0.2 && (!flat || *exact > 0.05);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PiePeerFactory factory = loadPeer();
    if (!factory) {
        std::fprintf(stderr, "the peer module has no factory\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("pies in a %d x %d chart; rounds: %d; times in ms\n", Side, Side, rounds);
    std::printf("%-40s %9s %9s  %9s %9s   %5s  %5s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    bool good = true;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    for (int count : {100, 1000}) {
        if (only > 0 && count != only)
            continue;
        const QList<double> values = makeData(count);
        const QList<QRgb> colours = sliceColours(count, themeData(true));
        for (bool gradient : {false, true}) {
            const QByteArray theme = themeData(!gradient);
            const QByteArray name = QByteArray::number(count) + (gradient ? " slices, gradient" : " slices, flat");
            double a = 0;
            double ea = 0;
            double b = 0;
            double eb = 0;
            const QImage mine = ours(values, theme);
            const QImage theirs = peer(factory, values, colours, gradient);
            if (qEnvironmentVariableIsSet("BENCH_CHARTPIE_PICTURES")) {
                mine.save(QStringLiteral("chartpie-ours-%1-%2.png").arg(count).arg(gradient));
                theirs.save(QStringLiteral("chartpie-peer-%1-%2.png").arg(count).arg(gradient));
            }
            const bool oursDraws = drawsPie(mine, colours, !gradient, &a, &ea);
            const bool peerDraws = drawsPie(theirs, colours, !gradient, &b, &eb);
            std::printf("   (%s: painted ours %.2f, peer %.2f; in slice colours ours %.2f, peer %.2f)\n",
                        name.constData(), a, b, ea, eb);
            if (!oursDraws || !peerDraws) {
                std::printf("   CHECK FAILED: a side does not draw the pie\n");
                good = false;
            }
            const std::vector<BenchTiming::Figures> f = BenchTiming::interleave(
                rounds, {[&] { ours(values, theme); }, [&] { peer(factory, values, colours, gradient); }});
            std::printf("%-40s %9.1f %9.1f  %9.1f %9.1f   %6.3f %6.3f\n",
                        (name + ": build + first render").constData(), f[0].min(), f[0].median(), f[1].min(),
                        f[1].median(), f[0].min() / f[1].min(), f[0].median() / f[1].median());
            std::fflush(stdout);
        }
    }
    return good ? 0 : 1;
}
