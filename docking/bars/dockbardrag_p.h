// SPDX-License-Identifier: MIT
#ifndef DOCKBARDRAG_P_H
#define DOCKBARDRAG_P_H

#include <zarveldocking_global.h>

#include <functional>

class DockToolBar;

// A tool bar drag is driven by the pointer events the bar receives while it
// holds the mouse grab. Where no window system delivers them (tests, scripted
// hosts), a loop installed here runs the whole drag instead: it is called once
// a drag starts and feeds the steps itself through
// DockToolBarPrivate::dragMoveTo and endDragMode. The bar may be gone when
// the loop returns; the caller checks.
class ZARVEL_DOCKING_EXPORT DockBarDragLoop
{
public:
    using Loop = std::function<void(DockToolBar *bar)>;
    // An empty loop gives the drag back to the window system's events.
    static void setLoop(Loop loop);
    static bool hasLoop();
    static void run(DockToolBar *bar);
};

#endif // DOCKBARDRAG_P_H
