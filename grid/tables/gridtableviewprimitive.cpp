// SPDX-License-Identifier: MIT
#include "gridtableviewprimitive.h"
#include "gridtablecolumn.h"
#include "gridtableview.h"
#include "gridtableviewoptions.h"

#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridtablerows.h>
#include <gridviewbase.h>

#include <algorithm>

GridTableViewPrimitive::GridTableViewPrimitive(GraphicControl *control)
    : GridViewPrimitiveBase(control)
{ }

GridTableViewPrimitive::~GridTableViewPrimitive() = default;

GridViewBase *GridTableViewPrimitive::tableView() const
{
    return dynamic_cast<GridViewBase *>(view());
}

void GridTableViewPrimitive::init(GridViewHost *view)
{
    GridViewPrimitiveBase::init(view);
}

void GridTableViewPrimitive::updateLayout()
{
    GridViewBase *v = tableView();
    if (GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr)
        header->setVertical(viewOrientation() == Qt::Vertical);
    GridViewPrimitiveBase::updateLayout();
    // Column widths follow the view's width: cached row heights measured
    // against the old widths are void.
    if (const GridTableViewOptions *table = GridTableViewOptions::get(tableView())) {
        if (table->columnAutoWidth())
            resetAutoHeightMode();
    }
    // The pinned rows' extents decide the scroll area the bars measure.
    if (GridRowsPrimitiveAbstract *rows = rowsPanel())
        rows->calculateFixedRows();
    GridViewLayoutPrimitive::updateLayout();
    // The cells take their places from the header's cell rectangles.
    if (v && v->headerLayout()) {
        const QRect columns = columnsRect();
        const bool horizontal = viewOrientation() == Qt::Horizontal;
        const QSize area = horizontal ? QSize(columns.width(), centralRowsArea()->height())
                                      : QSize(centralRowsArea()->width(), columns.height());
        v->headerLayout()->setAreaSize(area);
    }
    setScrollAreaClipping();
    centralRowsArea()->updateLayout();
    update();
}

void GridTableViewPrimitive::columnCreated(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnCreated(column);
    if (auto *rows = static_cast<GridTableRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnCreated(dataColumn);
    }
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column))
        tableColumn->bestFit(Zarvel::FitToHeader);
}

void GridTableViewPrimitive::columnDestroying(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnDestroying(column);
    if (auto *rows = static_cast<GridTableRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnDestroying(dataColumn);
    }
}

void GridTableViewPrimitive::columnChanged(GridColumnBase *)
{
    columnsArea()->update();
}

void GridTableViewPrimitive::columnEditorChanged(GridColumnBase *, GridColumnEditor *)
{
    // The header's editor graphic is the column header primitive's; the
    // header repaints with the editor it now has.
    columnsArea()->update();
}

void GridTableViewPrimitive::columnVisibleChanged(GridColumnBase *, bool)
{ }

void GridTableViewPrimitive::columnSizeChanged(GridColumnBase *)
{ }

int GridTableViewPrimitive::columnsLength(Zarvel::ItemPosition position) const
{
    const GridViewBase *v = tableView();
    if (!v)
        return 0;
    int length = 0;
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        if (v->getColumnFixedPosition(c) == position)
            length += c->width();
    }
    return length;
}

int GridTableViewPrimitive::getViewWidth() const
{
    if (viewOrientation() == Qt::Horizontal)
        return columnsLength(Zarvel::AtBeginning) + columnsLength(Zarvel::AtNone) + columnsLength(Zarvel::AtEnd);
    return columnsArea()->width();
}

int GridTableViewPrimitive::getViewHeight() const
{
    if (viewOrientation() == Qt::Vertical)
        return columnsLength(Zarvel::AtBeginning) + columnsLength(Zarvel::AtNone) + columnsLength(Zarvel::AtEnd);
    return columnsArea()->height();
}

int GridTableViewPrimitive::getRowHeaderIndent() const
{
    // The quick customization button of the column header panel; without
    // one the columns start at the edge.
    return 0;
}

int GridTableViewPrimitive::leftFixedIndent() const
{
    return columnsLength(Zarvel::AtBeginning);
}

int GridTableViewPrimitive::rightFixedIndent() const
{
    return columnsLength(Zarvel::AtEnd);
}

GridTableViewPrimitive::ColumnPlace GridTableViewPrimitive::columnPlace(const GridColumnBase *column) const
{
    ColumnPlace place;
    const GridViewBase *v = tableView();
    if (!v || !column || !v->isColumnVisible(column))
        return place;
    const Zarvel::ItemPosition position = v->getColumnFixedPosition(column);
    const QRect strip = columnsRect();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const int stripStart = horizontal ? strip.left() : strip.top();
    const int stripEnd = horizontal ? strip.left() + strip.width() : strip.top() + strip.height();
    int start = stripStart;
    if (position == Zarvel::AtNone)
        start += leftFixedIndent();
    else if (position == Zarvel::AtEnd)
        start = stripEnd - rightFixedIndent();
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        if (v->getColumnFixedPosition(c) != position)
            continue;
        if (c == column)
            break;
        start += c->width();
    }
    place.start = start;
    place.length = column->width();
    place.fixed = position != Zarvel::AtNone;
    place.valid = true;
    return place;
}

GridDragDropObject *GridTableViewPrimitive::createNativeDragDropObject(const QPoint &)
{
    // Cell drag and drop is not available in table views yet.
    return nullptr;
}

bool GridTableViewPrimitive::compareColumnOrder(GridColumn *first, GridColumn *second)
{
    const GridViewBase *v = tableView();
    if (!v)
        return false;
    // One header row: reading order is the order along the strip, fixed
    // columns at their own ends.
    const ColumnPlace a = columnPlace(first);
    const ColumnPlace b = columnPlace(second);
    if (!a.valid || !b.valid)
        return false;
    const int rowA = v->getColumnRowIndex(first);
    const int rowB = v->getColumnRowIndex(second);
    if (rowA != rowB)
        return rowA > rowB;
    return a.start > b.start;
}

void GridTableViewPrimitive::calculateGridRowAutoHeight(const GridRow &, unsigned short *lines) const
{
    const GridViewBase *v = tableView();
    if (!v || !lines)
        return;
    const int minimum = int(metrics().cellSize.height() * metrics().zoomFactor);
    const int count = lineCountInRow();
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        const auto *dataColumn = qobject_cast<const GridColumn *>(c);
        const int line = dataColumn ? v->getColumnRowIndex(dataColumn) : 0;
        if (line < 0 || line >= count)
            continue;
        lines[line] = quint16(std::max<int>(lines[line], minimum));
    }
}

int GridTableViewPrimitive::calculateLineCountInRow() const
{
    const GridViewBase *v = tableView();
    if (!v)
        return 0;
    int lines = 0;
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        const auto *dataColumn = qobject_cast<const GridColumn *>(c);
        lines = std::max(lines, (dataColumn ? v->getColumnRowIndex(dataColumn) : 0) + 1);
    }
    return lines;
}

GridDragDropObject *GridTableViewPrimitive::createDragDropColumnObject(GridColumnBase *, const QPoint &,
                                                                       GraphicPrimitive *)
{
    // Column headers are not dragged in table views yet.
    return nullptr;
}

int GridTableViewPrimitive::calculateGridRowLength(const GridRow &row, bool withFooters) const
{
    const int footers = GridViewPrimitiveBase::calculateGridRowLength(row, withFooters);
    const int custom = getGridRowCustomSize(row);
    if (custom > 0)
        return custom + footers;
    const Metrics &m = metrics();
    const int own = viewOrientation() == Qt::Horizontal ? m.cellSize.height() + m.horizontalGridLineWidth
                                                        : m.cellSize.width() + m.verticalGridLineWidth;
    return std::max(own, 0) + footers;
}

int GridTableViewPrimitive::calculateGridSummaryRowLength(const GridRow &) const
{
    // Group footers are drawn by the column header panel's rows.
    return 0;
}

int GridTableViewPrimitive::calculateNewRowLength()
{
    return 0;
}

GridRowsPrimitiveAbstract *GridTableViewPrimitive::createRowsGraphic(GraphicPrimitive *parent)
{
    return new GridTableRowsPrimitive(tableView(), parent);
}

GraphicPrimitive *GridTableViewPrimitive::createFooterSummaryPanel(GraphicPrimitive *)
{
    return nullptr;
}

GraphicPrimitive *GridTableViewPrimitive::createGroupingPanel(GraphicPrimitive *)
{
    return nullptr;
}

GraphicPrimitive *GridTableViewPrimitive::createFindPanel(GraphicPrimitive *)
{
    return nullptr;
}

GraphicPrimitive *GridTableViewPrimitive::createFilterPanel(GraphicPrimitive *)
{
    return nullptr;
}

int GridTableViewPrimitive::calculateRowIndexByScrollPos(int &offset)
{
    // Scrolling by item: every step of the rows bar is one row.
    offset = 0;
    const GridViewHost *host = view();
    const int rows = host ? host->getRowCount() : 0;
    if (rows <= 0)
        return -1;
    const int position = viewOrientation() == Qt::Horizontal ? scrollY() : scrollX();
    return std::clamp(position / ZvlGridNormalScrollStep, 0, rows - 1);
}
