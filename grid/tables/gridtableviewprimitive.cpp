// SPDX-License-Identifier: MIT
#include "gridtableviewprimitive.h"
#include "gridtablecolumn.h"
#include "gridtableview.h"
#include "gridtableviewoptions.h"

#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumnprimitive.h>
#include <gridglobal.h>
#include <gridtableheaderpanelprimitive.h>
#include <gridviewbase.h>
#include <scrollablegraphicprimitive.h>

#include <algorithm>

class GridTableViewPrimitivePrivate
{
public:
    // A child of the columns area: the primitive tree deletes it.
    GridTableHeaderPanelPrimitive *headerPanel = nullptr;
};

namespace
{
GridColumnPrimitive *headerOf(const GridColumnBase *column)
{
    return dynamic_cast<GridColumnPrimitive *>(GridColumnBasePrivate::columnPrimitive(column));
}
} // namespace

GridTableViewPrimitive::GridTableViewPrimitive(GraphicControl *control)
    : GridViewPrimitiveBase(control)
    , zvl_d_GridTableViewPrimitive(std::make_unique<GridTableViewPrimitivePrivate>())
{ }

GridTableViewPrimitive::~GridTableViewPrimitive() = default;

GridViewBase *GridTableViewPrimitive::tableView() const
{
    return dynamic_cast<GridViewBase *>(view());
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::headerPanel() const
{
    return d_func()->headerPanel;
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridTableHeaderPanelPrimitive(tableView(), parent);
}

void GridTableViewPrimitive::init(GridViewHost *view)
{
    Q_D(GridTableViewPrimitive);
    GridViewPrimitiveBase::init(view);
    d->headerPanel = createHeaderPanel(columnsArea());
    ScrollableGraphicPrimitive::setFixedGPX(d->headerPanel, true);
    ScrollableGraphicPrimitive::setFixedGPY(d->headerPanel, true);
}

void GridTableViewPrimitive::updateLayout()
{
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    GridColumnHeaderLayout *header = tableView() ? tableView()->headerLayout() : nullptr;
    if (header)
        header->setVertical(!horizontal);
    GridViewPrimitiveBase::updateLayout();
    // Column widths follow the view's width: cached row heights measured
    // against the old widths are void.
    if (const GridTableViewOptions *table = GridTableViewOptions::get(tableView())) {
        if (table->columnAutoWidth())
            resetAutoHeightMode();
    }
    // The header fits the visible area less the group indent in front of
    // the cells (and, once it exists, the quick customization button).
    if (header) {
        QSize area = centralAreaSize();
        const int indent = getRowGroupIndent(GridRow());
        if (horizontal)
            area.setWidth(std::max(0, area.width() - indent));
        else
            area.setHeight(std::max(0, area.height() - indent));
        header->setAreaSize(area);
    }
    GridViewLayoutPrimitive::updateLayout();
    setScrollAreaClipping();
    centralRowsArea()->updateLayout();
    update();
}

void GridTableViewPrimitive::columnCreated(GridColumnBase *column)
{
    Q_D(GridTableViewPrimitive);
    GridViewPrimitiveBase::columnCreated(column);
    if (d->headerPanel)
        d->headerPanel->columnCreated(column);
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column))
        tableColumn->bestFit(Zarvel::FitToHeader);
}

void GridTableViewPrimitive::columnDestroying(GridColumnBase *column)
{
    Q_D(GridTableViewPrimitive);
    GridViewPrimitiveBase::columnDestroying(column);
    if (d->headerPanel)
        d->headerPanel->columnDestroying(column);
}

void GridTableViewPrimitive::columnChanged(GridColumnBase *column)
{
    if (GridColumnPrimitive *header = headerOf(column)) {
        header->updateHTMLDocument();
        header->updateLayout();
    }
    columnsArea()->update();
}

void GridTableViewPrimitive::columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor)
{
    if (GridColumnPrimitive *header = headerOf(column)) {
        header->deleteEditorGraphic();
        if (editor)
            header->createEditorGraphic();
    }
    columnsArea()->update();
}

void GridTableViewPrimitive::columnVisibleChanged(GridColumnBase *, bool)
{ }

void GridTableViewPrimitive::columnSizeChanged(GridColumnBase *)
{ }

int GridTableViewPrimitive::getViewWidth() const
{
    const GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel;
    return panel ? panel->viewSize().width() : 0;
}

int GridTableViewPrimitive::getViewHeight() const
{
    const GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel;
    return panel ? panel->viewSize().height() : 0;
}

int GridTableViewPrimitive::getRowHeaderIndent() const
{
    // The quick customization button of the column header panel; without
    // one the columns start at the edge.
    return 0;
}

int GridTableViewPrimitive::leftFixedIndent() const
{
    const GridViewBase *v = tableView();
    const GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr;
    return header ? header->indentAtBeginning() : 0;
}

int GridTableViewPrimitive::rightFixedIndent() const
{
    const GridViewBase *v = tableView();
    const GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr;
    return header ? header->indentAtEnd() : 0;
}

void GridTableViewPrimitive::setColumnMask(const QRect &rect)
{
    if (GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel)
        panel->mask().setRect(rect);
}

GridTableViewPrimitive::ColumnPlace GridTableViewPrimitive::columnPlace(const GridColumnBase *column) const
{
    ColumnPlace place;
    const GridViewBase *v = tableView();
    const GridColumnPrimitive *header = headerOf(column);
    if (!v || !header || !v->isColumnVisible(column) || !header->visibility())
        return place;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const QRect r = header->rect();
    place.start = horizontal ? r.left() : r.top();
    place.length = horizontal ? r.width() : r.height();
    place.fixed = v->getColumnFixedPosition(column) != Zarvel::AtNone;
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
    // Reading order of the headers: rows first, then along each row.
    const GridColumnPrimitive *a = headerOf(first);
    const GridColumnPrimitive *b = headerOf(second);
    if (!a || !b)
        return false;
    if (a->rect().top() != b->rect().top())
        return a->rect().top() > b->rect().top();
    return a->rect().left() > b->rect().left();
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
    const GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel;
    if (!panel)
        return footers;
    const int own = viewOrientation() == Qt::Horizontal ? panel->calculateGridRowHeightEx(row, lineCountInRow() > 0)
                                                        : panel->calculateGridRowWidthEx(row);
    return std::max(own, 0) + footers;
}

int GridTableViewPrimitive::calculateGridSummaryRowLength(const GridRow &row) const
{
    const GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel;
    return panel ? panel->calculateGridSummaryRowLength(row) : 0;
}

int GridTableViewPrimitive::calculateNewRowLength()
{
    const GridTableHeaderPanelPrimitive *panel = d_func()->headerPanel;
    return panel ? panel->calculateNewRowLength() : 0;
}

GridRowsPrimitiveAbstract *GridTableViewPrimitive::createRowsGraphic(GraphicPrimitive *)
{
    return nullptr;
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
