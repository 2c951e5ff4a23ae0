// SPDX-License-Identifier: MIT
// Times the Office 2013 and Photoshop looks' metric and hint calls and their
// painting of the standard-widget sheet beside Fusion's, one look at a time. The two take turns round by round;
// the table gives the fastest and the median round and the look's time as a
// multiple of Fusion's. Answers and pictures are checked before the figures
// count: the look answers its configured values, and paints the sheet in its
// own colours, the same way every time.
#include "standardsheet.h"

#include <adobephotoshopstyle.h>
#include <commonstyle.h>
#include <office2013style.h>
#include <visualstudio2019style.h>

#include <benchstylecalls.h>
#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstylefactory.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int DefaultRounds = 40;
int Rounds = DefaultRounds;
constexpr int Calls = 100000;
constexpr int Renders = 3;

using namespace BenchStyleCalls;

std::unique_ptr<QMainWindow> makeSheet(QStyle *style)
{
    return styled(StandardSheet::make(), style);
}

double timeRender(QWidget *sheet, QImage &image)
{
    return BenchStyleCalls::timeRender(sheet, image, Renders);
}

// Times `look` beside Fusion, round by round, after checking its answers
// (`checks`) and its pictures; prints the table. False when a check failed.
bool benchLook(const char *name, const char *fileStem, QStyle *look, QStyle *fusion, const CallWidgets &widgets,
               const std::function<void(QStyle *, const QImage &, const std::function<void(bool, const char *)> &)>
                   &lookChecks)
{
    const std::vector<const QWidget *> widgetList = widgets.list();
    const auto fusionSheet = makeSheet(fusion);
    const auto lookSheet = makeSheet(look);
    QImage fusionImage(fusionSheet->size(), QImage::Format_ARGB32_Premultiplied);
    QImage lookImage(lookSheet->size(), QImage::Format_ARGB32_Premultiplied);

    // The checks: configured answers, and pictures of the look's own that
    // come out the same every time.
    bool failed = false;
    const std::function<void(bool, const char *)> check = [&failed, name](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "check failed (%s): %s\n", name, what);
            failed = true;
        }
    };
    const std::vector<int> lookAnswers = answers(look, widgets);
    check(look->pixelMetric(QStyle::PM_SplitterWidth) == 4, "splitter width 4");
    check(look->pixelMetric(QStyle::PM_ScrollBarExtent) == 14, "scroll bar extent 14");
    check(look->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &widgets.tabBar) == 24, "tab space 24");
    check(look->styleHint(QStyle::SH_UnderlineShortcut) == 0, "no shortcut underline");
    check(look->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &widgets.menu) == 1, "menu sections");
    const QImage lookFirst = renderOnce(lookSheet.get());
    const QImage fusionFirst = renderOnce(fusionSheet.get());
    check(lookFirst != fusionFirst, "the look paints otherwise than Fusion");
    lookChecks(look, lookFirst, check);

    BenchTiming::Figures metricFigures[2], hintFigures[2], renderFigures[2];
    QStyle *styles[2] = { fusion, look };
    QMainWindow *sheets[2] = { fusionSheet.get(), lookSheet.get() };
    QImage *images[2] = { &fusionImage, &lookImage };
    for (int round = -1; round < Rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int s = (round & 1) ? 1 - k : k;
            const double metric = timeMetrics(styles[s], widgetList, Calls);
            const double hint = timeHints(styles[s], widgetList, Calls);
            const double render = timeRender(sheets[s], *images[s]);
            if (round < 0)
                continue;
            metricFigures[s].ms.push_back(metric);
            hintFigures[s].ms.push_back(hint);
            renderFigures[s].ms.push_back(render);
        }
    }
    check(answers(look, widgets) == lookAnswers, "the look answers alike after the rounds");
    check(renderOnce(lookSheet.get()) == lookFirst, "the look paints alike after the rounds");

    const QString folder = QCoreApplication::applicationDirPath();
    lookFirst.save(folder + QStringLiteral("/bench_classicstyle_%1.png").arg(QLatin1String(fileStem)));
    fusionFirst.save(folder + QStringLiteral("/bench_classicstyle_fusion.png"));

    std::printf("%d rounds; a call's time in ns, a render of the standard-widget sheet in ms\n", Rounds);
    std::printf("%-20s %19s %19s   %13s\n", "", "Fusion", name, "look/Fusion");
    std::printf("%-20s %9s %9s %9s %9s   %6s %6s\n", "", "min", "median", "min", "median", "min", "median");
    printRow("pixelMetric", "ns", metricFigures[0], metricFigures[1], 1.5);
    printRow("styleHint", "ns", hintFigures[0], hintFigures[1], 1.5);
    printRow("sheet render", "ms", renderFigures[0], renderFigures[1], 2.0);
    std::printf("\n");
    return !failed;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Arguments: the rounds, and one look's name to time that look alone (for
    // counting instructions one look at a time).
    Rounds = argc > 1 ? qMax(1, atoi(argv[1])) : DefaultRounds;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only == name; };
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    auto *office = new Office2013Style;
    auto *photoshop = new AdobePhotoshopStyle;
    auto *visualStudio = new VisualStudio2019Style;
    CallWidgets widgets;
    bool ok = !wanted("Office2013") || benchLook("Office2013", "office2013", office, fusion, widgets,
                        [office, &widgets](QStyle *look, const QImage &first, const auto &check) {
                            check(look->pixelMetric(QStyle::PM_SliderLength, nullptr, &widgets.slider) == 10,
                                  "slider length 10");
                            const QPoint statusPoint(first.width() / 2, first.height() - 4);
                            check(QColor(first.pixel(statusPoint)) == office->accentColor(),
                                  "status bar in the accent colour");
                        });
    // The sheet keeps the application's palette: the look's own checks are
    // the configured answers and a picture of its own.
    ok = (!wanted("Photoshop") || benchLook("Photoshop", "photoshop", photoshop, fusion, widgets,
                   [&widgets](QStyle *look, const QImage &, const auto &check) {
                       check(look->pixelMetric(QStyle::PM_SliderLength, nullptr, &widgets.slider) == 10,
                             "slider length 10");
                   }))
        && ok;
    // The Visual Studio look configures no slider; its menu bar items are in upper case.
    ok = (!wanted("VisualStudio2019") || benchLook("VisualStudio2019", "visualstudio2019", visualStudio, fusion, widgets,
                   [](QStyle *look, const QImage &, const auto &check) {
                       check(look->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)) == 1,
                             "upper case items");
                   }))
        && ok;

    delete visualStudio;
    delete photoshop;
    delete office;
    delete fusion;
    return ok ? 0 : 1;
}
