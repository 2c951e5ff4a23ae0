// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWCOMMANDS_P_H
#define GRIDVIEWCOMMANDS_P_H

#include "gridviewbase.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

#include <QtGui/qaction.h>
#include <QtWidgets/qmenu.h>

class GridContextMenu;
struct GridViewActionSpec;

// What the view's commands keep between calls: the actions, the menu
// running now.
struct GridViewCommandState
{
    ~GridViewCommandState();
    void deleteActions();
    // What each action is made with and what it triggers.
    static QList<GridViewActionSpec> actionSpecs();

    QHash<GridViewBase::ActionType, QAction *> actions;
    // The actions the view made and deletes; a host may delete one first.
    QList<QPointer<QAction>> owned;
    // The sub-menu that owns the alignment group's action.
    QPointer<QMenu> alignmentMenu;
    // Set while a context menu runs; its hit() is the context primitive.
    QPointer<GridContextMenu> runningMenu;
};

#endif // GRIDVIEWCOMMANDS_P_H
