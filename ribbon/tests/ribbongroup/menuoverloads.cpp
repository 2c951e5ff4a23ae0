// SPDX-License-Identifier: MIT
// Built with -pedantic-errors: a host passes the suite's own menu class to the
// group's convenience functions without a cast.
#include <popupmenu.h>
#include <ribbongroup.h>

QAction *addWithPopupMenu(RibbonGroup *group, PopupMenu *menu)
{
    return group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, menu);
}

QAction *addActionWithPopupMenu(RibbonGroup *group, QAction *action, PopupMenu *menu)
{
    return group->addAction(action, Qt::ToolButtonTextBesideIcon, menu);
}
