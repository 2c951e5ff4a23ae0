// SPDX-License-Identifier: MIT
// A ribbon main window of 5 pages x 6 groups x 8 controls beside a
// QMainWindow with one QToolBar per page holding the same 240 actions and
// widgets (the peer a tool bar application would have).
//
// First show: each side built and shown in a fresh window, a warm-up of both
// first, then rounds that alternate which side goes first.
// Resize sweep: each window from 300 to 2,000 pixels wide and back in 20-pixel
// steps (172 steps), a step being the resize and the posted events it leaves,
// which is what a user dragging the window edge waits for; sweeps alternate
// between the sides. Checked after each sweep: both windows are back at
// 300 pixels and every shown group or tool bar lies inside its window.
//
// Run with --profile-sweep or --profile-show to time only the ribbon's side
// (for a profiler).

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>

#include <benchimage.h>
#include <benchribbon.h>
#include <benchtiming.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qtoolbar.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using BenchTiming::checkOrFail;
using BenchTiming::median;
using BenchTiming::minimum;

constexpr int Pages = 5;
constexpr int GroupsPerPage = 6;
using BenchRibbon::ControlsPerGroup;
constexpr int Narrowest = 300;
constexpr int Widest = 2000;
constexpr int Step = 20;
constexpr int Height = 400;
constexpr int ShowRounds = 9;
constexpr int SweepRounds = 7;

std::unique_ptr<RibbonMainWindow> makeRibbon()
{
    auto window = std::make_unique<RibbonMainWindow>();
    RibbonBar *bar = window->ribbonBar();
    int index = 0;
    for (int p = 0; p < Pages; ++p) {
        RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p + 1));
        for (int g = 0; g < GroupsPerPage; ++g) {
            BenchRibbon::fillGroup(page->addGroup(QStringLiteral("Group %1.%2").arg(p + 1).arg(g + 1)), index);
        }
    }
    return window;
}

std::unique_ptr<QMainWindow> makeToolBars()
{
    auto window = std::make_unique<QMainWindow>();
    int index = 0;
    for (int p = 0; p < Pages; ++p) {
        auto *bar = new QToolBar(QStringLiteral("Page %1").arg(p + 1), window.get());
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (int g = 0; g < GroupsPerPage; ++g) {
            BenchRibbon::fillToolBarGroup(bar, index);
        }
        // One tool bar a line, so the window narrows as far as the ribbon's.
        if (p > 0)
            window->addToolBarBreak();
        window->addToolBar(bar);
    }
    return window;
}

int ribbonCommands(QMainWindow *window)
{
    int count = 0;
    for (RibbonPage *page : static_cast<RibbonMainWindow *>(window)->ribbonBar()->pages()) {
        for (RibbonGroup *group : page->groups())
            count += int(group->actions().size());
    }
    return count;
}

int toolBarCommands(QMainWindow *window)
{
    int count = 0;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions())
            count += action->isSeparator() ? 0 : 1;
    }
    return count;
}

void show(QMainWindow *window, int width)
{
    window->resize(width, Height);
    window->show();
    QCoreApplication::processEvents();
}

// Every shown child lies inside the window's width.
bool inside(const QMainWindow *window, const QList<QWidget *> &children)
{
    for (const QWidget *child : children) {
        if (!child->isVisibleTo(window))
            continue;
        const QRect r(child->mapTo(window, QPoint()), child->size());
        if (r.right() >= window->width() || r.left() < 0)
            return false;
    }
    return true;
}

QList<QWidget *> shownParts(QMainWindow *window)
{
    QList<QWidget *> parts;
    if (auto *ribbon = qobject_cast<RibbonMainWindow *>(window)) {
        RibbonPage *page = ribbon->ribbonBar()->currentPage();
        for (int g = 0; g < page->groupCount(); ++g)
            parts.append(page->group(g));
    } else {
        for (QToolBar *bar : window->findChildren<QToolBar *>())
            parts.append(bar);
    }
    return parts;
}

// Microseconds per step of one sweep there and back.
std::vector<double> sweep(QMainWindow *window)
{
    std::vector<double> steps;
    auto stepTo = [&](int width) {
        steps.push_back(BenchTiming::timeMs([&] {
                            window->resize(width, Height);
                            QCoreApplication::sendPostedEvents();
                        })
                        * 1000.0);
    };
    for (int width = Narrowest; width <= Widest; width += Step)
        stepTo(width);
    for (int width = Widest; width >= Narrowest; width -= Step)
        stepTo(width);
    return steps;
}

void printRow(const char *what, double ribbon, double tools)
{
    std::printf("%-30s %12.1f %12.1f %11.2fx\n", what, ribbon, tools, ribbon / tools);
}
} // namespace

// The offscreen platform says once a window that it cannot pass size hints
// on; thousands of windows would bury the figures.
QtMessageHandler previousHandler = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        previousHandler(type, context, message);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    QApplication::setStyle(new CommonStyle(QStringLiteral("Fusion")));
    const bool profileSweep = argc > 1 && std::strcmp(argv[1], "--profile-sweep") == 0;
    const bool profileShow = argc > 1 && std::strcmp(argv[1], "--profile-show") == 0;
    BenchTiming::pinToCurrentProcessor();

    {
        auto ribbon = makeRibbon();
        auto tools = makeToolBars();
        show(ribbon.get(), 1000);
        show(tools.get(), 1000);
        checkOrFail(ribbonCommands(ribbon.get()) == Pages * GroupsPerPage * ControlsPerGroup
                            && toolBarCommands(tools.get()) == ribbonCommands(ribbon.get()),
                    "the ribbon and the tool bars hold the same commands");
    }
    if (profileShow) {
        for (int i = 0; i < 3; ++i) {
            auto ribbon = makeRibbon();
            show(ribbon.get(), 1000);
        }
        return 0;
    }

    auto showRibbon = [] {
        auto window = makeRibbon();
        show(window.get(), 1000);
    };
    auto showTools = [] {
        auto window = makeToolBars();
        show(window.get(), 1000);
    };
    std::vector<BenchTiming::Figures> shows;
    if (!profileSweep)
        shows = BenchTiming::interleave(ShowRounds, { showRibbon, showTools });

    auto ribbon = makeRibbon();
    auto tools = makeToolBars();
    show(ribbon.get(), Narrowest);
    show(tools.get(), Narrowest);
    if (profileSweep) {
        sweep(ribbon.get());
        return 0;
    }
    std::vector<double> ribbonMedians, toolMedians, ribbonTotals, toolTotals;
    for (int round = 0; round < SweepRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const bool ribbonTurn = (k == 0) == (round % 2 == 0);
            QMainWindow *window = ribbonTurn ? static_cast<QMainWindow *>(ribbon.get()) : tools.get();
            const std::vector<double> steps = sweep(window);
            double total = 0;
            for (double s : steps)
                total += s;
            (ribbonTurn ? ribbonMedians : toolMedians).push_back(median(steps));
            (ribbonTurn ? ribbonTotals : toolTotals).push_back(total / 1000.0);
            checkOrFail(steps.size() == 172, "a sweep is 172 steps");
            checkOrFail(window->width() == Narrowest,
                        ribbonTurn ? "the ribbon ends at its narrowest width" : "the tool bars end at their narrowest width");
            checkOrFail(inside(window, shownParts(window)),
                        ribbonTurn ? "the ribbon's groups end inside" : "the tool bars end inside");
        }
    }

    std::printf("%d pages x %d groups x %d controls; %d tool bars with the same %d commands\n", Pages,
                GroupsPerPage, ControlsPerGroup, Pages, Pages * GroupsPerPage * ControlsPerGroup);
    std::printf("\n%-30s %12s %12s %12s\n", "first show (ms)", "Ribbon", "QToolBars", "ratio");
    printRow("min", shows[0].min(), shows[1].min());
    printRow("median", shows[0].median(), shows[1].median());
    std::printf("\n%-30s %12s %12s %12s\n", "sweep, 172 steps (ms)", "Ribbon", "QToolBars", "ratio");
    printRow("min", minimum(ribbonTotals), minimum(toolTotals));
    printRow("median", median(ribbonTotals), median(toolTotals));
    std::printf("%-30s %12s %12s %12s\n", "median step (us)", "", "", "");
    printRow("min", minimum(ribbonMedians), minimum(toolMedians));
    printRow("median", median(ribbonMedians), median(toolMedians));
    return 0;
}
