// SPDX-License-Identifier: MIT
#include "dockbardrag_p.h"

namespace
{
DockBarDragLoop::Loop &installedLoop()
{
    static DockBarDragLoop::Loop loop;
    return loop;
}
} // namespace

void DockBarDragLoop::setLoop(Loop loop)
{
    installedLoop() = std::move(loop);
}

bool DockBarDragLoop::hasLoop()
{
    return bool(installedLoop());
}

void DockBarDragLoop::run(DockToolBar *bar)
{
    // A copy: the loop may install another one while it runs.
    Loop loop = installedLoop();
    if (loop)
        loop(bar);
}
