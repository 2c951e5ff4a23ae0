// SPDX-License-Identifier: MIT
#include "gridhitinfo.h"
#include "gridbase.h"
#include "gridviewbase.h"
#include "gridviewport.h"

#include <graphiccontrol.h>
#include <graphicprimitive.h>
#include <gridhittarget.h>

// Turns scene primitives into hit values: the viewport finds the primitive at a point, and
// fromPrimitive() maps its kind, rectangle and cell indexes into a GridHitInfo. The kind decides
// which indexes are read, and -1 stands for one that was not. Cells, rows and model indexes are
// not stored but looked up from the view when asked, so they follow the grid's state at that
// moment, not at the hit.
GridHitInfo::GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column)
    : m_info(info)
    , m_view(view)
    , m_rect(rect)
    , m_row(row)
    , m_column(column)
{ }

GridViewBase *GridHitInfo::view() const
{
    return m_view.data();
}

GridCell GridHitInfo::cell() const
{
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller ? GridCell(controller, m_row, m_column) : GridCell();
}

QModelIndex GridHitInfo::modelIndex() const
{
    // A cell of a controller gone would read freed records.
    return m_view && m_view->modelController() ? cell().modelIndex() : QModelIndex();
}

GridRow GridHitInfo::row() const
{
    return m_view ? m_view->getRow(m_row) : GridRow();
}

GridHitInfo::Info GridHitInfo::kindOf(int kindNumber)
{
    // Acts as the whitelist for the cast: a kind added to Info but not here comes back as
    // NoHitInfo, and collectHitInfo() then leaves it out.
    switch (kindNumber) {
    case GroupPanelHitInfo:
    case FieldChooserHitInfo:
    case ColumnHeaderHitInfo:
    case ColumnTabHitInfo:
    case ColumnFilterButtonHitInfo:
    case BandHeaderHitInfo:
    case CellHitInfo:
    case PreviewRowHitInfo:
    case DataRowHitInfo:
    case RowsPanelHitInfo:
    case CellButtonHitInfo:
    case GroupSummaryCellHitInfo:
    case FooterSummaryCellHitInfo:
    case GroupBranchButtonHitInfo:
        return Info(kindNumber);
    default:
        return NoHitInfo;
    }
}

// Row and column are independent: a data row has only a row, a footer summary cell only a column,
// a data cell both.
bool GridHitInfo::kindHasRow(Info info)
{
    switch (info) {
    case CellHitInfo:
    case DataRowHitInfo:
    case CellButtonHitInfo:
    case GroupSummaryCellHitInfo:
        return true;
    default:
        return false;
    }
}

bool GridHitInfo::kindHasColumn(Info info)
{
    switch (info) {
    case ColumnHeaderHitInfo:
    case ColumnFilterButtonHitInfo:
    case BandHeaderHitInfo:
    case CellHitInfo:
    case CellButtonHitInfo:
    case GroupSummaryCellHitInfo:
    case FooterSummaryCellHitInfo:
        return true;
    default:
        return false;
    }
}

GridHitInfo GridHitInfo::fromPrimitive(GridViewBase *view, const GraphicPrimitive *primitive)
{
    if (!primitive)
        return GridHitInfo(NoHitInfo, view, QRect(), -1, -1);
    // The whole element, borders included, where the viewport shows it.
    const QPoint corner = primitive->mapToSite(QPoint(-primitive->borderLeft(), -primitive->borderTop()));
    // Local coordinates start inside the borders, so with left and top borders of 1 the outer
    // corner is local (-1, -1); rect() already gives the full size.
    QRect rect(corner, primitive->rect().size());
    // Site coordinates run left to right; the viewport shows them mirrored
    // right to left, and callers hold its coordinates.
    if (const GraphicControl *control = primitive->control(); control && control->isMirrored())
        rect = control->visualRect(rect);
    const Info info = kindOf(primitive->id());
    int row = -1;
    int column = -1;
    // A primitive that is no GridHitTarget keeps its kind and rectangle, with both indexes at -1.
    if (const auto *target = dynamic_cast<const GridHitTarget *>(primitive)) {
        if (kindHasRow(info))
            row = target->hitRowIndex();
        if (kindHasColumn(info))
            column = target->hitColumnIndex();
    }
    return GridHitInfo(info, view, rect, row, column);
}

GridRow GridHitInfo::rowOfPrimitive(GridViewBase *view, const GraphicPrimitive *primitive)
{
    if (!view)
        return GridRow();
    for (const GraphicPrimitive *p = primitive; p; p = p->parentGP()) {
        // Climbs from nested parts, such as a button inside a cell, to the enclosing cell or row.
        // The first match ends the search, even when it is no hit target and the result is an
        // invalid row.
        if (p->id() != GridDataCellKind && p->id() != GridDataRowKind)
            continue;
        const auto *target = dynamic_cast<const GridHitTarget *>(p);
        return target ? view->getRow(target->hitRowIndex()) : GridRow();
    }
    return GridRow();
}

// --- the grid's questions --------------------------------------------------------

GridHitInfo GridBase::hitInfo(const QPoint &pos) const
{
    GridViewBase *view = rootView();
    const GridViewport *viewport = GridViewport::get(this);
    if (!view || !viewport)
        return GridHitInfo();
    return GridHitInfo::fromPrimitive(view, viewport->hitTest(pos));
}

namespace
{
// Walks depth first, so an element precedes those inside it. The primitive must not be null.
void collectHitInfo(GridViewBase *view, const GraphicPrimitive *primitive, QList<GridHitInfo> &result)
{
    const GridHitInfo info = GridHitInfo::fromPrimitive(view, primitive);
    // An unlisted kind is left out, but its children are still visited.
    if (info.info() != GridHitInfo::NoHitInfo)
        result.append(info);
    for (const GraphicPrimitive *child : primitive->childrenGP()) {
        // A hidden child drops its whole subtree; the root's own visibility is not checked.
        if (child->visibility())
            collectHitInfo(view, child, result);
    }
}
} // namespace

QList<GridHitInfo> GridBase::hitInfoAll() const
{
    QList<GridHitInfo> result;
    GridViewBase *view = rootView();
    const GridViewport *viewport = GridViewport::get(this);
    if (view && viewport && viewport->rootPrimitive())
        collectHitInfo(view, viewport->rootPrimitive(), result);
    return result;
}
