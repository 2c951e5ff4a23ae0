// SPDX-License-Identifier: MIT
#include "grid.h"
#include "gridbandedtableview.h"
#include "gridtableview.h"

// Swaps the root view of a table grid when its view type changes; the base class keeps the type as
// a number, and createView turns it into a view.
Grid::Grid(QWidget *parent)
    : GridBase(parent)
{ }

Grid::~Grid() = default;

Grid::GridViewType Grid::viewType() const
{
    return static_cast<GridViewType>(storedViewType());
}

void Grid::setViewType(GridViewType type)
{
    if (int(type) == storedViewType())
        return;
    // One view at a time: the old one goes before the new one is made.
    setRootView(nullptr);
    // Stored before createView runs, so code that asks viewType() while the view is being built
    // gets the new type.
    setStoredViewType(int(type));
    setRootView(createView(type));
}

GridViewBase *Grid::createView(GridViewType type)
{
    switch (type) {
    case TableView:
        return GridTableView::create(this);
    case BandedTableView:
        return GridBandedTableView::create(this);
    case TableViewVertical:
        return GridTableViewVertical::create(this);
    case BandedTableViewVertical:
        return GridBandedTableViewVertical::create(this);
    default:
        return nullptr;
    }
}
