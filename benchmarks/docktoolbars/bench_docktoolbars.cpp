// SPDX-License-Identifier: MIT
// Ten tool bars of 30 actions each share the top of a window: DockToolBars in
// one row of a DockMainWindow's top site beside QToolBars in one line of a
// QMainWindow's top area. A round sweeps each window's width from 300 to
// 2000 pixels and back in 50-pixel steps; a step is the resize plus the
// layout requests it posts. The two sides take turns round by round.
//
// Checked at every width of a sweep before the timing, and at the end: on
// both sides every action is reachable exactly once, either as a shown
// button inside its bar or behind a shown, enabled extension button (as an
// entry of its menu, or, for a bar that expands instead, as a hidden item).
// The site wraps bars that do not fit into more rows; the main window keeps
// one line and squeezes: the arrangements differ, the reachable actions
// must not.

#include <dockbarsite_p.h>
#include <dockmainwindow.h>
#include <docktoolbar_p.h>
#include <docktoolbarlayout_p.h>

#include <benchsweep.h>
#include <benchtiming.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int Bars = 10;
constexpr int Actions = 30;
constexpr int Height = 700;

using BenchSweep::icon;

void step(QWidget &window, int width)
{
    BenchSweep::resize(window, width, Height);
}

struct Ours
{
    DockMainWindow window;
    QList<DockToolBar *> bars;
    Ours()
    {
        window.setCentralWidget(new QWidget);
        DockToolBar *previous = nullptr;
        for (int b = 0; b < Bars; ++b) {
            auto *bar = new DockToolBar(QStringLiteral("Bar %1").arg(b));
            for (int a = 0; a < Actions; ++a)
                bar->addAction(icon(a), QStringLiteral("%1.%2").arg(b).arg(a));
            if (previous == nullptr)
                window.insertDockBar(bar, Zarvel::DockBarTop);
            else
                window.insertDockBar(previous, bar); // the same row, after the previous one
            previous = bar;
            bars.append(bar);
        }
        window.resize(2000, Height);
        window.show();
        QCoreApplication::processEvents();
    }

    // The number of actions not reachable exactly once.
    int faults() const
    {
        int faults = 0;
        for (DockToolBar *bar : bars) {
            DockToolBarLayout *layout = DockToolBarPrivate::get(bar)->m_layout;
            const QMenu *menu = layout->popupMenu();
            const bool extension = layout->extensionButton()->isVisible() && layout->extensionButton()->isEnabled();
            for (QAction *action : bar->actions()) {
                const QWidget *widget = bar->widgetForAction(action);
                const bool shown = widget != nullptr && widget->isVisible() && bar->rect().contains(widget->geometry());
                const bool behind = menu != nullptr ? menu->actions().count(action) == 1 && extension
                                                    : !shown && extension;
                const int inMenu = menu != nullptr ? int(menu->actions().count(action)) : 0;
                if (int(shown) + (menu != nullptr ? inMenu : int(behind)) != 1 || (!shown && !behind))
                    ++faults;
            }
        }
        return faults;
    }
};

struct Peer
{
    QMainWindow window;
    QList<QToolBar *> bars;
    Peer()
    {
        window.setCentralWidget(new QWidget);
        for (int b = 0; b < Bars; ++b) {
            auto *bar = new QToolBar(QStringLiteral("Bar %1").arg(b));
            for (int a = 0; a < Actions; ++a)
                bar->addAction(icon(a), QStringLiteral("%1.%2").arg(b).arg(a));
            window.addToolBar(Qt::TopToolBarArea, bar);
            bars.append(bar);
        }
        window.resize(2000, Height);
        window.show();
        QCoreApplication::processEvents();
    }

    int faults() const
    {
        int faults = 0;
        for (QToolBar *bar : bars)
            faults += BenchSweep::toolBarFaults(bar);
        return faults;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, std::atoi(argv[1])) : 15;
    Ours ours;
    Peer peer;
    const std::vector<int> widths = BenchSweep::widths();
    const std::vector<BenchTiming::Figures> figures = BenchSweep::run(ours, peer, widths, rounds, step);

    const double steps = double(widths.size());
    const BenchTiming::Figures &o = figures[0];
    const BenchTiming::Figures &p = figures[1];
    std::printf("%d bars x %d actions, widths 300-2000-300 px in 50 px steps (%d steps), %d rounds\n", Bars, Actions,
                int(widths.size()), rounds);
    std::printf("every action reachable exactly once on both sides at every width\n");
    std::printf("%-34s %10s %10s\n", "us per step", "min", "median");
    std::printf("%-34s %10.1f %10.1f\n", "DockToolBar in a bar site", o.min() * 1000 / steps,
                o.median() * 1000 / steps);
    std::printf("%-34s %10.1f %10.1f\n", "QToolBar in a QMainWindow", p.min() * 1000 / steps,
                p.median() * 1000 / steps);
    std::printf("%-34s %10.2f %10.2f\n", "ratio ours / QToolBar", o.min() / p.min(), o.median() / p.median());
    return 0;
}
