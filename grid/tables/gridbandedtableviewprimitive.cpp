// SPDX-License-Identifier: MIT
#include "gridbandedtableviewprimitive.h"

#include <gridbandedtableheaderpanelprimitive.h>

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *control)
    : GridTableViewPrimitive(control)
{ }

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridDragDropObject *GridBandedTableViewPrimitive::createDragDropColumnObject(GridColumnBase *column,
                                                                             const QPoint &pos,
                                                                             GraphicPrimitive *source)
{
    // The table's column drag until the banded one, which also moves bands
    // and rows, takes its place.
    return GridTableViewPrimitive::createDragDropColumnObject(column, pos, source);
}

void GridBandedTableViewPrimitive::columnVisibleChanged(GridColumnBase *column, bool visible)
{
    GridTableViewPrimitive::columnVisibleChanged(column, visible);
}

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}
