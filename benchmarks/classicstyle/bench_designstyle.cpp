// SPDX-License-Identifier: MIT
// Times the design-driven style over the gallery fixture document beside
// Fusion: metric and hint calls, the first paint of a fresh standard-widget
// sheet (the style makes its component clones then) and painting the sheet
// again. The sides take turns round by round; answers and pictures are
// checked before the figures count.
//   bench_designstyle [ROUNDS]
#include "kxstylefixture.h"
#include "standardsheet.h"

#include <benchstylecalls.h>
#include <benchtiming.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstylefactory.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Measures a style loaded from a design file against Fusion and prints both sides' times with
// their ratio. It loads the design, records its answers and a first picture, and checks them
// against the fixture's known numbers. Then it times calls, first paints and repaints in
// alternating rounds, and compares answers and picture with the recorded ones. A failed check is
// reported and remembered in one flag that decides the exit code, so the table is still printed;
// only a design that fails to load ends the run early.
constexpr int DefaultRounds = 30;
constexpr int Calls = 100000;
constexpr int Renders = 3;

using namespace BenchStyleCalls;

// The fixture's numbers the checks expect at scale 1.
constexpr int FixtureScrollBarWidth = 14;
constexpr int FixtureSplitterWidth = 4;
const QColor FixtureAccent(0x2a, 0x6f, 0xdb);

// Compares each channel with a tolerance of 6 and ignores alpha. For the accent's red, 0x2a or 42,
// pixels from 36 to 48 pass.
bool nearColor(QRgb pixel, const QColor &color)
{
    return qAbs(qRed(pixel) - color.red()) <= 6 && qAbs(qGreen(pixel) - color.green()) <= 6
           && qAbs(qBlue(pixel) - color.blue()) <= 6;
}
} // namespace

int main(int argc, char *argv[])
{
    // Has to precede QApplication, which picks its platform plugin when constructed. A platform
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and qMax raises that to one measured round.
    const int Rounds = argc > 1 ? qMax(1, atoi(argv[1])) : DefaultRounds;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    auto *design = new kxfixture::FixtureStyle;
    if (!design->loadDesign(QStringLiteral(KXSTYLE_FIXTURES "/gallery.design"))) {
        std::fprintf(stderr, "check failed: the fixture loads: %s\n", qPrintable(design->errorString()));
        return 1;
    }
    // The expected widths hold at scale 1, so the scale is fixed before any answer is taken.
    design->setScaleFactor(1.0);
    CallWidgets widgets;
    const std::vector<const QWidget *> widgetList = widgets.list();
    auto fusionSheet = styled(StandardSheet::make(), fusion);
    auto designSheet = styled(StandardSheet::make(), design);
    QImage fusionImage(fusionSheet->size(), QImage::Format_ARGB32_Premultiplied);
    QImage designImage(designSheet->size(), QImage::Format_ARGB32_Premultiplied);

    bool failed = false;
    const auto check = [&failed](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "check failed: %s\n", what);
            failed = true;
        }
    };
    // Taken before the timing so that the answers after the rounds have something to be compared
    // with.
    const std::vector<int> designAnswers = answers(design, widgets);
    check(design->pixelMetric(QStyle::PM_ScrollBarExtent) == FixtureScrollBarWidth, "scroll bar extent");
    check(design->pixelMetric(QStyle::PM_SplitterWidth) == FixtureSplitterWidth, "splitter width");
    check(design->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &widgets.tabBar) == 0,
          "the tab component spaces its tabs");
    const QImage designFirst = renderOnce(designSheet.get());
    const QImage fusionFirst = renderOnce(fusionSheet.get());
    check(designFirst != fusionFirst, "the design paints otherwise than Fusion");
    QStatusBar *status = designSheet->statusBar();
    // The picture is of the whole sheet, so a point in the status bar is mapped to sheet
    // coordinates before its pixel is read.
    const QPoint statusPoint = status->mapTo(designSheet.get(), QPoint(status->width() / 3, status->height() / 2));
    check(nearColor(designFirst.pixel(statusPoint), FixtureAccent), "status bar in the fixture's accent");

    BenchTiming::Figures metricFigures[2], hintFigures[2], firstFigures[2], renderFigures[2];
    QStyle *styles[2] = { fusion, design };
    QMainWindow *sheets[2] = { fusionSheet.get(), designSheet.get() };
    QImage *images[2] = { &fusionImage, &designImage };
    // Round -1 runs everything once as a warm-up, and its times are dropped below.
    for (int round = -1; round < Rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            // Odd rounds swap the order: round 0 times Fusion first, round 1 the design, so
            // neither side always runs second.
            const int s = (round & 1) ? 1 - k : k;
            const double metric = timeMetrics(styles[s], widgetList, Calls);
            const double hint = timeHints(styles[s], widgetList, Calls);
            // A fresh sheet, polished; its first paint timed alone.
            const auto fresh = styled(StandardSheet::make(), styles[s]);
            QImage freshImage(fresh->size(), QImage::Format_ARGB32_Premultiplied);
            const double first = timeRender(fresh.get(), freshImage, 1);
            // The long-lived sheet was already painted by renderOnce, so this is a repaint, unlike
            // the fresh sheet above.
            const double render = timeRender(sheets[s], *images[s], Renders);
            if (round < 0)
                continue;
            metricFigures[s].ms.push_back(metric);
            hintFigures[s].ms.push_back(hint);
            firstFigures[s].ms.push_back(first);
            renderFigures[s].ms.push_back(render);
        }
    }
    check(answers(design, widgets) == designAnswers, "the style answers alike after the rounds");
    check(renderOnce(designSheet.get()) == designFirst, "the style paints alike after the rounds");

    const QString folder = QCoreApplication::applicationDirPath();
    designFirst.save(folder + QStringLiteral("/bench_designstyle_gallery.png"));

    std::printf("%d rounds; a call's time in ns, a render of the standard-widget sheet in ms\n", Rounds);
    std::printf("%-20s %19s %19s   %13s\n", "", "Fusion", "design", "design/Fusion");
    std::printf("%-20s %9s %9s %9s %9s   %6s %6s\n", "", "min", "median", "min", "median", "min", "median");
    printRow("pixelMetric", "ns", metricFigures[0], metricFigures[1], 1.5);
    printRow("styleHint", "ns", hintFigures[0], hintFigures[1], 1.5);
    printRow("first paint", "ms", firstFigures[0], firstFigures[1], 0);
    printRow("sheet repaint", "ms", renderFigures[0], renderFigures[1], 2.0);

    // Widgets don't own the style given to setStyle, so the sheets go first, while their styles
    // still exist.
    fusionSheet.reset();
    designSheet.reset();
    delete design;
    delete fusion;
    return failed ? 1 : 0;
}
