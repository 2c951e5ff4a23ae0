// SPDX-License-Identifier: MIT
// A bar of 40 buttons across the top of a window as the window's width
// sweeps from 300 to 2000 pixels and back in 50-pixel steps: a navigation bar
// (overflow mode Menu) in a NavigationMainWindow beside a QToolBar with the
// same 40 actions (text beside icon) in a QMainWindow. A step is the resize
// plus the layout requests it posts. The two sides take turns round by
// round.
//
// Checked at every width of a sweep before the timing, and at the end: on
// both sides every action is reachable exactly once, either as a shown
// button inside the bar or behind a shown overflow (extension) button.

#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationtoolbutton.h>

#include <benchsweep.h>
#include <benchtiming.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int Actions = 40;
constexpr int Height = 500;

using BenchSweep::icon;

QString text(int i)
{
    return QStringLiteral("Action %1").arg(i);
}

void step(QWidget &window, int width)
{
    BenchSweep::resize(window, width, Height);
}

struct Ours
{
    NavigationMainWindow window;
    NavigationBar *bar;
    Ours()
    {
        bar = window.navigationBar();
        bar->setOverflowMode(NavigationBar::Menu);
        for (int a = 0; a < Actions; ++a)
            bar->addAction(new QAction(icon(a), text(a), bar));
        window.setCentralWidget(new QWidget);
        window.resize(2000, Height);
        window.show();
        QCoreApplication::processEvents();
    }
    // The number of actions not reachable exactly once.
    int faults() const
    {
        // The overflow button by its class name: a benchmark sees only what
        // an installed library shows.
        bool overflowShown = false;
        for (const QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qstrcmp(child->metaObject()->className(), "NavigationBarOverflowMenuButton") == 0)
                overflowShown = overflowShown || child->isVisible();
        }
        const QRect view = bar->viewRect();
        int faults = bar->buttonCount() == Actions ? 0 : Actions;
        for (int i = 0; i < bar->buttonCount(); ++i) {
            const NavigationToolButton *button = bar->buttonByIndex(i);
            const bool shown = button->parentWidget() == bar && button->isVisible()
                               && view.contains(button->geometry());
            const bool behind = button->getExpandingMode() == Zarvel::Popup && !button->isVisible() && overflowShown;
            if (int(shown) + int(behind) != 1)
                ++faults;
        }
        return faults;
    }
};

struct Peer
{
    QMainWindow window;
    QToolBar *bar;
    Peer()
    {
        bar = new QToolBar(QStringLiteral("Bar"));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setMovable(false);
        for (int a = 0; a < Actions; ++a)
            bar->addAction(icon(a), text(a));
        window.addToolBar(Qt::TopToolBarArea, bar);
        window.setCentralWidget(new QWidget);
        window.resize(2000, Height);
        window.show();
        QCoreApplication::processEvents();
    }
    int faults() const { return BenchSweep::toolBarFaults(bar); }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(3, std::atoi(argv[1])) : 15;
    BenchTiming::pinToCurrentProcessor();
    Ours ours;
    Peer peer;
    const std::vector<int> widths = BenchSweep::widths();
    const std::vector<BenchTiming::Figures> figures = BenchSweep::run(ours, peer, widths, rounds, step);
    const double steps = double(widths.size());
    const BenchTiming::Figures &o = figures[0];
    const BenchTiming::Figures &p = figures[1];
    std::printf("a bar of %d actions, widths 300-2000-300 px in 50 px steps (%d steps), %d rounds\n", Actions,
                int(widths.size()), rounds);
    std::printf("every action reachable exactly once on both sides at every width\n");
    std::printf("%-34s %10s %10s\n", "us per step", "min", "median");
    std::printf("%-34s %10.1f %10.1f\n", "NavigationBar", o.min() * 1000 / steps, o.median() * 1000 / steps);
    std::printf("%-34s %10.1f %10.1f\n", "QToolBar in a QMainWindow", p.min() * 1000 / steps,
                p.median() * 1000 / steps);
    std::printf("%-34s %10.2f %10.2f\n", "ratio ours / QToolBar", o.min() / p.min(), o.median() / p.median());
    return 0;
}
