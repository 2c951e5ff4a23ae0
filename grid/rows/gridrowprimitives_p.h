// SPDX-License-Identifier: MIT
#ifndef GRIDROWPRIMITIVES_P_H
#define GRIDROWPRIMITIVES_P_H

#include "gridrowprimitives.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

#include <utility>

class GridRowPrimitiveAbstractPrivate
{
    Q_DECLARE_PUBLIC(GridRowPrimitiveAbstract)
public:
    GridRowPrimitiveAbstractPrivate(GridRowPrimitiveAbstract *q, GridRowLayoutItem *rowItem)
        : q_ptr(q)
        , item(rowItem)
    { }

    GridRowPrimitiveAbstract *q_ptr;
    GridRowLayoutItem *item;
};

class GridTablePreviewRowPrimitive;

class GridDataRowPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridDataRowPrimitive)
public:
    explicit GridDataRowPrimitivePrivate(GridDataRowPrimitive *q)
        : q_ptr(q)
    { }

    GridDataRowPrimitive *q_ptr;
    // Keyed by the column as registered: a column deleted behind its view's
    // back still finds its cell.
    QList<std::pair<const GridColumn *, GridTableCellPrimitive *>> cells;
    GridTablePreviewRowPrimitive *preview = nullptr;
};

class GridGroupRowPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridGroupRowPrimitive)
public:
    explicit GridGroupRowPrimitivePrivate(GridGroupRowPrimitive *q)
        : q_ptr(q)
    { }

    GridGroupRowPrimitive *q_ptr;
    // A child of the row: deleted with it.
    GridTableGroupBranchButton *branchButton = nullptr;
};

class GridTableGroupBranchButtonPrivate
{
    Q_DECLARE_PUBLIC(GridTableGroupBranchButton)
public:
    GridTableGroupBranchButtonPrivate(GridTableGroupBranchButton *q, GridRowLayoutItem *rowItem)
        : q_ptr(q)
        , item(rowItem)
    { }

    GridTableGroupBranchButton *q_ptr;
    GridRowLayoutItem *item;
};

class GridNewRowPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridNewRowPrimitive)
public:
    GridNewRowPrimitivePrivate(GridNewRowPrimitive *q, GridViewBase *owner)
        : q_ptr(q)
        , view(owner)
    { }

    GridNewRowPrimitive *q_ptr;
    QPointer<GridViewBase> view;
};

class GridSummaryCellPrimitive;
class GridSummaryLayoutEngine;

// Summaries inside a group row: whether the cell has a value of its row's
// group to show (its text may fill the cell), and where the group caption
// goes when the row's first cell has none. The caption then runs from that
// cell along the row over the cells after it that have none either, up to the first that
// has one or the last cell's end, in the row's coordinates; an empty
// rectangle when the first cell has a value and carries the caption itself.
bool zvl_summary_cell_has_group_value(const GridSummaryCellPrimitive *cell);
QRect zvl_group_caption_area(const GridSummaryLayoutEngine *engine, Qt::Orientation orientation);

#endif // GRIDROWPRIMITIVES_P_H
