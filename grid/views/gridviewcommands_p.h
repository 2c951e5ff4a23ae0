// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWCOMMANDS_P_H
#define GRIDVIEWCOMMANDS_P_H

#include "gridviewbase.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

class GridContextMenu;
#include <QtGui/qaction.h>
#include <QtWidgets/qmenu.h>

// What the view's commands keep between calls: the actions, the menu
// running now and the new-item row's modified mark.
struct GridViewCommandState
{
    ~GridViewCommandState();
    void deleteActions();

    QHash<GridViewBase::ActionType, QAction *> actions;
    // The actions the view made and deletes; a host may delete one first.
    QList<QPointer<QAction>> owned;
    // The sub-menu that owns the alignment group's action.
    QPointer<QMenu> alignmentMenu;
    // Set while a context menu runs; its hit() is the context primitive.
    QPointer<GridContextMenu> runningMenu;
    bool newRowModified = false;
};

#endif // GRIDVIEWCOMMANDS_P_H
