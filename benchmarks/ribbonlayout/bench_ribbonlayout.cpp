// SPDX-License-Identifier: MIT
// Builds and shows a ribbon bar of 6 pages x 8 groups x 8 controls and a tool
// bar holding the same 384 actions and widgets, each in a fresh widget, in
// rounds that alternate which goes first, after a warm-up of both. Then
// sweeps both from 1600 to 400 pixels wide in 10-pixel steps, each page of
// the ribbon in turn the current one. A step is the
// resize plus the posted events it leaves behind, so it is what a user
// dragging the window edge waits for. Several runs alternate between the
// two; the table gives the fastest and the median step, the worst step and
// the ribbon's time as a multiple of the tool bar's.

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>

#include <benchimage.h>
#include <benchribbon.h>
#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qtoolbar.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using BenchTiming::maximum;
using BenchTiming::median;
using BenchTiming::minimum;

constexpr int Runs = 5;
constexpr int BuildRounds = 9;
constexpr int Pages = 6;
constexpr int GroupsPerPage = 8;
using BenchRibbon::ControlsPerGroup;
constexpr int WidestWidth = 1600;
constexpr int NarrowestWidth = 400;
constexpr int WidthStep = 10;

void fillRibbon(RibbonBar *bar)
{
    int index = 0;
    for (int p = 0; p < Pages; ++p) {
        RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p + 1));
        for (int g = 0; g < GroupsPerPage; ++g) {
            BenchRibbon::fillGroup(page->addGroup(QStringLiteral("Group %1.%2").arg(p + 1).arg(g + 1)), index);
        }
    }
}

void fillToolBar(QToolBar *bar)
{
    int index = 0;
    for (int p = 0; p < Pages; ++p) {
        for (int g = 0; g < GroupsPerPage; ++g) {
            BenchRibbon::fillToolBarGroup(bar, index);
        }
    }
}

struct Sweep
{
    std::vector<double> steps; // microseconds per resize step
};

// One sweep from the widest to the narrowest width for each of `passes`
// passes; `beforePass` picks what the pass shows (the ribbon's page).
Sweep sweep(QWidget *widget, int height, int passes, const std::function<void(int)> &beforePass)
{
    Sweep result;
    QElapsedTimer timer;
    for (int pass = 0; pass < passes; ++pass) {
        widget->resize(WidestWidth, height);
        beforePass(pass);
        QCoreApplication::sendPostedEvents();
        for (int width = WidestWidth - WidthStep; width >= NarrowestWidth; width -= WidthStep) {
            timer.start();
            widget->resize(width, height);
            QCoreApplication::sendPostedEvents();
            result.steps.push_back(timer.nsecsElapsed() / 1000.0);
        }
    }
    return result;
}

// Whether every shown child of `widget` (groups of the ribbon's current page,
// buttons and boxes of the tool bar) lies inside its width: what both
// sides must have reached after a sweep, or the times are of different work.
bool fitsWidth(const QWidget *widget, const QList<QWidget *> &children)
{
    for (const QWidget *child : children) {
        if (!child->isVisibleTo(widget))
            continue;
        const QRect r(child->mapTo(widget, QPoint(0, 0)), child->size());
        if (r.right() >= widget->width())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new CommonStyle(QStringLiteral("Fusion")));

    // Build and first show, each side in a fresh widget: a warm-up of both
    // first (styles, fonts and icon engines load once per process), then
    // rounds that alternate which side goes first.
    auto buildRibbon = [] {
        auto bar = std::make_unique<RibbonBar>();
        fillRibbon(bar.get());
        bar->resize(WidestWidth, bar->sizeHint().height());
        bar->show();
        QCoreApplication::processEvents();
        return bar;
    };
    auto buildToolBar = [] {
        auto bar = std::make_unique<QToolBar>();
        fillToolBar(bar.get());
        bar->resize(WidestWidth, bar->sizeHint().height());
        bar->show();
        QCoreApplication::processEvents();
        return bar;
    };
    // Both hold the same commands and widgets.
    auto countRibbon = [](RibbonBar *bar) {
        int count = 0;
        for (RibbonPage *page : bar->pages()) {
            for (RibbonGroup *group : page->groups())
                count += int(group->actions().size());
        }
        return count;
    };
    auto countToolBar = [](QToolBar *bar) {
        int count = 0;
        for (QAction *action : bar->actions())
            count += action->isSeparator() ? 0 : 1;
        return count;
    };
    {
        auto r = buildRibbon();
        auto t = buildToolBar();
        if (countRibbon(r.get()) != countToolBar(t.get())
            || countRibbon(r.get()) != Pages * GroupsPerPage * ControlsPerGroup) {
            std::fprintf(stderr, "ribbon and tool bar hold different commands\n");
            return 1;
        }
    }
    std::vector<double> ribbonBuilds, toolBarBuilds;
    QElapsedTimer buildTimer;
    for (int round = 0; round < BuildRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool ribbonTurn = (side == 0) == (round % 2 == 0);
            buildTimer.start();
            if (ribbonTurn) {
                auto bar = buildRibbon();
                ribbonBuilds.push_back(buildTimer.nsecsElapsed() / 1e6);
            } else {
                auto bar = buildToolBar();
                toolBarBuilds.push_back(buildTimer.nsecsElapsed() / 1e6);
            }
            QCoreApplication::processEvents();
        }
    }

    RibbonBar ribbon;
    fillRibbon(&ribbon);
    ribbon.resize(WidestWidth, ribbon.sizeHint().height());
    ribbon.show();
    QToolBar toolBar;
    fillToolBar(&toolBar);
    toolBar.resize(WidestWidth, toolBar.sizeHint().height());
    toolBar.show();
    QCoreApplication::processEvents();

    // Whether the resize lays the page out by itself or leaves it to posted
    // events: compare a group's geometry right after a resize and after the
    // posted events ran.
    RibbonGroup *probe = ribbon.currentPage()->group(GroupsPerPage - 1);
    const QRect wide = probe->geometry();
    ribbon.resize(NarrowestWidth, ribbon.height());
    const QRect direct = probe->geometry();
    QCoreApplication::sendPostedEvents();
    const bool synchronous = direct != wide && probe->geometry() == direct;

    std::vector<double> ribbonRuns, ribbonMedians, ribbonWorst;
    std::vector<double> toolRuns, toolMedians, toolWorst;
    std::vector<double> ribbonAll, toolAll;
    for (int run = 0; run < Runs; ++run) {
        const Sweep r
            = sweep(&ribbon, ribbon.height(), Pages, [&ribbon](int pass) { ribbon.setCurrentPageIndex(pass); });
        const Sweep t = sweep(&toolBar, toolBar.height(), Pages, [](int) {});
        ribbonRuns.push_back(minimum(r.steps));
        ribbonMedians.push_back(median(r.steps));
        ribbonWorst.push_back(maximum(r.steps));
        toolRuns.push_back(minimum(t.steps));
        toolMedians.push_back(median(t.steps));
        toolWorst.push_back(maximum(t.steps));
        ribbonAll.insert(ribbonAll.end(), r.steps.begin(), r.steps.end());
        toolAll.insert(toolAll.end(), t.steps.begin(), t.steps.end());
        QList<QWidget *> groups;
        for (int g = 0; g < ribbon.currentPage()->groupCount(); ++g)
            groups.append(ribbon.currentPage()->group(g));
        if (ribbon.width() != NarrowestWidth || toolBar.width() != NarrowestWidth || !fitsWidth(&ribbon, groups)
            || !fitsWidth(&toolBar, toolBar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))) {
            std::fprintf(stderr, "check failed: a sweep did not end laid out at %d px\n", NarrowestWidth);
            return 1;
        }
    }

    const int stepsPerRun = Pages * ((WidestWidth - NarrowestWidth) / WidthStep);
    std::printf("Resize sweep %d -> %d px in %d px steps, %d pages as current in turn, %d runs, %d steps a run\n",
                WidestWidth, NarrowestWidth, WidthStep, Pages, Runs, stepsPerRun);
    std::printf("Ribbon: %d pages x %d groups x %d controls; tool bar: the same %d actions (combo boxes as widgets)\n",
                Pages, GroupsPerPage, ControlsPerGroup, Pages * GroupsPerPage * ControlsPerGroup);
    std::printf("Page laid out within the resize itself: %s\n", synchronous ? "yes" : "no (posted events)");
    std::printf("\nBuild and first show, %d rounds after a warm-up, order alternating (ms)\n", BuildRounds);
    std::printf("%-34s %12s %12s %12s\n", "", "RibbonBar", "QToolBar", "ratio");
    const double bMin = minimum(ribbonBuilds), tbMin = minimum(toolBarBuilds);
    const double bMed = median(ribbonBuilds), tbMed = median(toolBarBuilds);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "fastest", bMin, tbMin, bMin / tbMin);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n\n", "median", bMed, tbMed, bMed / tbMed);

    // Per run: the run's median step; across runs: the fastest and the
    // median of those medians. The single fastest step and the worst step
    // come from all runs' steps.
    const double rMin = minimum(ribbonMedians), rMed = median(ribbonMedians);
    const double tMin = minimum(toolMedians), tMed = median(toolMedians);
    std::printf("%-34s %12s %12s %12s\n", "us per step", "RibbonBar", "QToolBar", "ratio");
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "median step, fastest run", rMin, tMin, rMin / tMin);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "median step, median run", rMed, tMed, rMed / tMed);
    const double rFast = minimum(ribbonAll), tFast = minimum(toolAll);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "fastest step", rFast, tFast, rFast / tFast);
    const double rWorstMed = median(ribbonWorst), tWorstMed = median(toolWorst);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "worst step, median run", rWorstMed, tWorstMed, rWorstMed / tWorstMed);
    const double rWorst = maximum(ribbonAll), tWorst = maximum(toolAll);
    std::printf("%-34s %12.1f %12.1f %11.2fx\n", "worst step, all runs", rWorst, tWorst, rWorst / tWorst);
    return 0;
}
