// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWCOMMANDS_P_H
#define GRIDVIEWCOMMANDS_P_H

#include "gridviewbase.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>

class GridContextMenu;
QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
QT_END_NAMESPACE

// What the view's commands keep between calls: the actions, the menu
// running now and the new-item row's modified mark.
struct GridViewCommandState
{
    ~GridViewCommandState();

    QHash<GridViewBase::ActionType, QAction *> actions;
    // The sub-menu that owns the alignment group's action.
    QPointer<QMenu> alignmentMenu;
    // Set while a context menu runs; its hit() is the context primitive.
    QPointer<GridContextMenu> runningMenu;
    bool newRowModified = false;
};

#endif // GRIDVIEWCOMMANDS_P_H
