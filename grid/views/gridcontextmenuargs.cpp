// SPDX-License-Identifier: MIT
#include "gridcontextmenuargs.h"

// Carries a view and its menu to the event's receiver. Both pointers are set on construction and
// only read afterwards; they are borrowed, and the destructor deletes neither.
class ContextMenuEventArgsPrivate
{
public:
    GridViewBase *view = nullptr;
    QMenu *menu = nullptr;
};

ContextMenuEventArgs::ContextMenuEventArgs(GridViewBase *view, QMenu *menu)
    : zvl_d_ContextMenuEventArgs(std::make_unique<ContextMenuEventArgsPrivate>())
{
    zvl_d_ContextMenuEventArgs->view = view;
    zvl_d_ContextMenuEventArgs->menu = menu;
}

ContextMenuEventArgs::~ContextMenuEventArgs() = default;

GridViewBase *ContextMenuEventArgs::view() const
{
    return d_func()->view;
}

QMenu *ContextMenuEventArgs::contextMenu() const
{
    return d_func()->menu;
}
