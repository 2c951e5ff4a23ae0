// SPDX-License-Identifier: MIT
// A width sweep of two windows whose bars hold actions: both sides stepped
// through every width and checked there (every action reachable exactly
// once), then timed in interleaved rounds and checked once more.
#pragma once

#include "benchtiming.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qicon.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>

#include <cstdio>
#include <vector>

namespace BenchSweep
{
// 300 to 2000 pixels and back in 50-pixel steps.
inline std::vector<int> widths()
{
    std::vector<int> result;
    for (int w = 300; w <= 2000; w += 50)
        result.push_back(w);
    for (int w = 1950; w >= 300; w -= 50)
        result.push_back(w);
    return result;
}

// One of five of the style's standard icons, by index.
inline QIcon icon(int i)
{
    static const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_DialogSaveButton,
                                                     QStyle::SP_ArrowBack, QStyle::SP_MediaPlay};
    return QApplication::style()->standardIcon(pixmaps[i % 5]);
}

// A step: the resize and the layout requests it posts.
inline void resize(QWidget &window, int width, int height)
{
    window.resize(width, height);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The actions of a QToolBar not reachable exactly once: as a shown button
// inside the bar, or behind its shown, enabled extension button (as an entry
// of its menu, where it has one).
inline int toolBarFaults(const QToolBar *bar)
{
    const auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    const bool extensionShown = extension != nullptr && extension->isVisible() && extension->isEnabled();
    const QMenu *menu = extension != nullptr ? extension->menu() : nullptr;
    int faults = 0;
    for (QAction *action : bar->actions()) {
        const QWidget *widget = bar->widgetForAction(action);
        const bool shown = widget != nullptr && widget->isVisible() && bar->rect().contains(widget->geometry());
        const int inMenu = menu != nullptr ? int(menu->actions().count(action)) : 0;
        const bool behind = menu != nullptr ? inMenu == 1 && extensionShown : !shown && extensionShown;
        if (int(shown) + (menu != nullptr ? inMenu : int(behind)) != 1 || (!shown && !behind))
            ++faults;
    }
    return faults;
}

// `Side` has a `window` member and `int faults() const` (the actions not
// reachable exactly once); `step(window, width)` resizes a window and lets
// it lay out. Exits through checkOrFail when a check fails.
template <typename Ours, typename Peer, typename Step>
std::vector<BenchTiming::Figures> run(Ours &ours, Peer &peer, const std::vector<int> &widths, int rounds, Step step)
{
    for (int width : widths) {
        step(ours.window, width);
        step(peer.window, width);
        const int a = ours.faults();
        const int b = peer.faults();
        if (a != 0 || b != 0) {
            std::fprintf(stderr, "at %d px: %d of our actions, %d of the peer's not reachable exactly once\n", width,
                         a, b);
            BenchTiming::checkOrFail(false, "every action reachable exactly once on both sides");
        }
    }
    const std::vector<BenchTiming::Figures> figures = BenchTiming::interleave(
        rounds, {[&] {
                     for (int width : widths)
                         step(ours.window, width);
                 },
                 [&] {
                     for (int width : widths)
                         step(peer.window, width);
                 }});
    QCoreApplication::processEvents();
    BenchTiming::checkOrFail(ours.faults() == 0 && peer.faults() == 0, "every action reachable after the rounds");
    return figures;
}
} // namespace BenchSweep
