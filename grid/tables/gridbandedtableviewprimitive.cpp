// SPDX-License-Identifier: MIT
#include "gridbandedtableviewprimitive.h"
#include "gridbandedtabledragcolumnobject.h"

#include <gridbandedtableheaderpanelprimitive.h>

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *control)
    : GridTableViewPrimitive(control)
{ }

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridDragDropObject *GridBandedTableViewPrimitive::createDragDropColumnObject(GridColumnBase *column,
                                                                             const QPoint &pos,
                                                                             GraphicPrimitive *source)
{
    return new GridBandedTableDragColumnObject(pos, column, source);
}

void GridBandedTableViewPrimitive::columnVisibleChanged(GridColumnBase *column, bool visible)
{
    GridTableViewPrimitive::columnVisibleChanged(column, visible);
}

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}
