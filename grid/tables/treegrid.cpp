// SPDX-License-Identifier: MIT
#include "treegrid.h"
#include "gridtreeview.h"


TreeGrid::TreeGrid(QWidget *parent)
    : GridBase(parent)
{ }

TreeGrid::~TreeGrid() = default;

TreeGrid::GridViewType TreeGrid::viewType() const
{
    return static_cast<GridViewType>(storedViewType());
}

void TreeGrid::setViewType(GridViewType type)
{
    if (int(type) == storedViewType())
        return;
    // One view at a time: the old one goes before the new one is made.
    setRootView(nullptr);
    setStoredViewType(int(type));
    setRootView(createView(type));
}

GridViewBase *TreeGrid::createView(GridViewType type)
{
    switch (type) {
    case TreeView:
        return GridTreeView::create(this);
    case BandedTreeView:
        return GridBandedTreeView::create(this);
    default:
        return nullptr;
    }
}
