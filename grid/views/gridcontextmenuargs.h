// SPDX-License-Identifier: MIT
#ifndef GRIDCONTEXTMENUARGS_H
#define GRIDCONTEXTMENUARGS_H

#include <zarvelgrid_global.h>

#include <baseeventargs.h>

#include <memory>

class GridViewBase;
class ContextMenuEventArgsPrivate;
QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

// The view's menu before it is shown: a receiver may change its entries,
// or set handled to show none (the view then deletes the menu).
class ZARVEL_GRID_EXPORT ContextMenuEventArgs : public BaseEventArgs
{
public:
    ContextMenuEventArgs(GridViewBase *view, QMenu *menu);
    ~ContextMenuEventArgs() override;
    GridViewBase *view() const;
    QMenu *contextMenu() const;

private:
    ZVL_DECLARE_PRIVATE(ContextMenuEventArgs)
};

#endif // GRIDCONTEXTMENUARGS_H
