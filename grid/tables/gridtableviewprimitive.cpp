// SPDX-License-Identifier: MIT
#include "gridtableviewprimitive.h"
#include "gridbandedtableview.h"
#include "gridtablecolumn.h"
#include "gridtableview.h"
#include "gridtreeview.h"
#include "gridtableviewoptions.h"
#include "gridtableviewfixedseparator_p.h"
#include "gridcelldragobject.h"
#include "gridtablecolumndragobject.h"
#include <gridzoomindicatorprimitive.h>
#include "gridtableselectionobject.h"
#include "gridfilterpanelprimitive.h"

#include <graphiccontrol.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumnprimitive.h>
#include <grideditorrepository.h>
#include <gridmodeldatabinding.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridfindpanelprimitive.h>
#include <gridgrouppanelprimitive.h>
#include <grideditor.h>
#include <gridtablecellprimitive.h>
#include <gridviewoptions.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridrowsprimitiveabstract.h>
#include <gridtableheaderpanelprimitive.h>
#include <gridsummarylayout.h>
#include <gridtablerows.h>
#include <gridviewbase.h>
#include <gridviewhostimpl_p.h>
#include <gridviewprimitivebase_p.h>
#include <scrollablegraphicprimitive.h>
#include <zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtCore/qhash.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>

class GridTableViewPrimitivePrivate
{
public:
    // The scrolled columns' strip; the header panel clips its scrolled
    // headers to it too.
    QRect columnMask;
    // A child of the columns area: the primitive tree deletes it.
    GridTableHeaderPanelPrimitive *headerPanel = nullptr;
    // A child of this primitive, over all the others.
    GridTableViewFixedSeparatorPrimitive *fixedSeparator = nullptr;
    // Made on the first zoom while the indicator is on; a child primitive.
    GridZoomIndicatorPrimitive *zoomIndicator = nullptr;
    // The widths the columns got from their headers when they were made;
    // a column still that wide when the first rows show widens to its
    // values on screen as far as the view has room. A width anybody set
    // stays.
    QHash<const GridColumnBase *, int> headerWidths;
    bool fitting = false;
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
    return view();
}

QSize GridTableViewPrimitive::calculateColumnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode mode)
{
    const QSize header = GridViewPrimitiveBase::calculateColumnSizeHint(column, mode);
    int width = mode.testFlag(Zarvel::FitToHeader) ? header.width() : 0;
    GridViewBase *view = tableView();
    const auto *dataColumn = qobject_cast<const GridColumn *>(column);
    GridModelController *controller = view ? view->modelController() : nullptr;
    const bool byContent = mode.testAnyFlags(Zarvel::FitToContent | Zarvel::FitToViewContent);
    if (!byContent || !dataColumn || !controller || view->getRowCount() <= 0 || viewOrientation() != Qt::Horizontal)
        return QSize(width, header.height());
    GridEditorRepository *repository = dataColumn->editorRepository();
    const GridModelDataBinding *binding = dataColumn->dataBinding();
    QWidget *grid = view->gridWidget();
    if (!repository || !binding || !grid)
        return QSize(width, header.height());
    const int extra = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) + dataColumn->extraCellWidth()
        + zvl_DPIScaled(ZvlGridTextEditorPadding, grid);
    const GridTreeViewOptions *tree = zvl_tree_view(view) ? GridTreeViewOptions::get(view) : nullptr;
    const QFont font = view->getColumnFont(dataColumn);
    int content = -1;
    const auto measure = [&](const GridRow &row, int height) {
        QVariant value;
        if (!binding->getValue(row, binding->displayRole(), value))
            return;
        const int w = repository->widthForHeight(height, font, value);
        if (w < 0)
            return;
        const int indent = tree ? controller->treeDepth(row, binding->column()) * tree->indentation() : 0;
        content = std::max(content, w + extra + indent);
    };
    if (mode.testFlag(Zarvel::FitToContent)) {
        const int cell = column->width();
        for (int r = 0, count = controller->getGridRowCount(); r < count; ++r) {
            const GridRow row = controller->getGridRow(r);
            if (row.type() == GridRow::DataRow)
                measure(row, cell);
        }
    } else if (auto *rows = dynamic_cast<GridTableRowsPrimitive *>(rowsPanel())) {
        for (GridRowLayoutItem *item = rows->engine() ? rows->engine()->firstRowLayoutItem() : nullptr; item;
             item = item->nextRowLayoutItem()) {
            if (item->type() == GridRowLayoutItem::DataRow && item->dataRowGP())
                measure(item->gridRowValue(), item->dataRowGP()->height());
        }
    }
    return QSize(std::max(width, content), header.height());
}

GridColumnHeaderLayout *GridTableViewPrimitive::headerLayout() const
{
    const GridViewBase *v = tableView();
    return v ? v->headerLayout() : nullptr;
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::headerPanel() const
{
    Q_D(const GridTableViewPrimitive);
    return d->headerPanel;
}

GridTableHeaderPanelPrimitive *GridTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridTableHeaderPanelPrimitive(tableView(), parent);
}

void GridTableViewPrimitive::init(GridViewBase *view)
{
    Q_D(GridTableViewPrimitive);
    GridViewPrimitiveBase::init(view);
    d->headerPanel = createHeaderPanel(columnsArea());
    ScrollableGraphicPrimitive::setFixedGPX(d->headerPanel, true);
    ScrollableGraphicPrimitive::setFixedGPY(d->headerPanel, true);
    d->fixedSeparator = new GridTableViewFixedSeparatorPrimitive(this);
}

void GridTableViewPrimitive::updateLayout()
{
    Q_D(GridTableViewPrimitive);
    if (GridColumnHeaderLayout *header = headerLayout()) {
        header->setVertical(viewOrientation() == Qt::Vertical);
        // The areas take the header panel's extent before the bars give the
        // header its new area: the items must already have the extent the
        // options ask for now (no column headers: none), or the rows keep
        // the old room until the next layout.
        header->realign();
    }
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
    // The areas' layout gives the header its visible area (the columns
    // bar's check), which places the columns; a listener of the bars may
    // end the view meanwhile.
    QPointer<GridTableViewPrimitive> self(this);
    GridViewLayoutPrimitive::updateLayout();
    if (!self)
        return;
    setScrollAreaClipping();
    centralRowsArea()->updateLayout();
    if (auto *group = dynamic_cast<GridGroupPanelPrimitive *>(groupingPanel()))
        group->updateFieldChooserLayout();
    if (GridTableViewFixedSeparatorPrimitive *separator = d->fixedSeparator) {
        separator->setRect(QRect(QPoint(0, 0), rect().size()));
        separator->raise();
    }
    update();
    fitColumnsToFirstScreen();
}

void GridTableViewPrimitive::columnCreated(GridColumnBase *column)
{
    Q_D(GridTableViewPrimitive);
    GridViewPrimitiveBase::columnCreated(column);
    if (d->headerPanel)
        d->headerPanel->columnCreated(column);
    if (auto *rows = static_cast<GridTableRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnCreated(dataColumn);
    }
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(summaryPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            footer->layoutEngine()->columnCreated(dataColumn);
    }
    // A new column or band starts as wide as its header.
    if (auto *tableColumn = qobject_cast<GridTableColumn *>(column)) {
        QPointer<GridTableColumn> made(tableColumn);
        tableColumn->bestFit(Zarvel::FitToHeader);
        if (made && !qobject_cast<GridBandedTableView *>(tableView()))
            d->headerWidths.insert(tableColumn, tableColumn->width());
    } else if (auto *band = qobject_cast<GridTableBand *>(column)) {
        band->bestFit(Zarvel::FitToHeader);
    }
}

void GridTableViewPrimitive::fitColumnsToFirstScreen()
{
    Q_D(GridTableViewPrimitive);
    GridViewBase *view = tableView();
    if (d->headerWidths.isEmpty() || d->fitting || !view || view->isDestroying() || view->getRowCount() <= 0)
        return;
    auto *rows = dynamic_cast<GridTableRowsPrimitive *>(rowsPanel());
    if (!rows || !rows->engine() || !rows->engine()->firstRowLayoutItem())
        return;
    // Only a view being shown knows its room: its window shows or is on its
    // way (the resize before the show), and nothing hides the view in it.
    const QWidget *window = control() ? control()->window() : nullptr;
    if (!window || window->isHidden() || !control()->isVisibleTo(window) || columnsArea()->width() <= 0)
        return;
    const QHash<const GridColumnBase *, int> headerWidths = std::exchange(d->headerWidths, {});
    const GridTableViewOptions *table = GridTableViewOptions::get(view);
    if (viewOrientation() != Qt::Horizontal || (table && table->columnAutoWidth()))
        return;
    int room = columnsArea()->width() - getRowHeaderIndent();
    QList<std::pair<QPointer<GridColumnBase>, int>> wider;
    for (GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c)) {
        room -= c->width();
        const auto it = headerWidths.constFind(c);
        if (it == headerWidths.cend() || it.value() != c->width())
            continue;
        const int fit = calculateColumnSizeHint(c, Zarvel::FitToHeaderAndViewContent).width();
        if (fit > c->width())
            wider.append({ c, fit });
    }
    if (wider.isEmpty() || room <= 0)
        return;
    // One relayout for all of them; the columns from the start side first.
    const QPointer<GridViewBase> guard(view);
    const QPointer<GridTableViewPrimitive> self(this);
    d->fitting = true;
    view->beginUpdate();
    for (const auto &[column, fit] : std::as_const(wider)) {
        if (!column || room <= 0)
            continue;
        const int before = column->width();
        column->setWidth(before + std::min(fit - before, room));
        if (!guard)
            return;
        if (column)
            room -= column->width() - before;
    }
    view->endUpdate();
    if (self)
        d->fitting = false;
}

void GridTableViewPrimitive::columnDestroying(GridColumnBase *column)
{
    Q_D(GridTableViewPrimitive);
    d->headerWidths.remove(column);
    GridViewPrimitiveBase::columnDestroying(column);
    if (d->headerPanel)
        d->headerPanel->columnDestroying(column);
    if (auto *group = dynamic_cast<GridGroupPanelPrimitive *>(groupingPanel()))
        group->columnDestroying(column);
    if (auto *rows = static_cast<GridTableRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnDestroying(dataColumn);
    }
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(summaryPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            footer->layoutEngine()->columnDestroying(dataColumn);
    }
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
    Q_D(const GridTableViewPrimitive);
    // The whole header: the columns, and the group indent before them.
    if (const GridTableHeaderPanelPrimitive *panel = d->headerPanel)
        return std::max(0, panel->viewSize().width());
    const GridColumnHeaderLayout *header = headerLayout();
    return header ? std::max(0, header->viewSize().width()) : 0;
}

int GridTableViewPrimitive::getViewHeight() const
{
    Q_D(const GridTableViewPrimitive);
    if (const GridTableHeaderPanelPrimitive *panel = d->headerPanel)
        return std::max(0, panel->viewSize().height());
    const GridColumnHeaderLayout *header = headerLayout();
    return header ? std::max(0, header->viewSize().height()) : 0;
}

void GridTableViewPrimitive::updateZoomFactor()
{
    Q_D(GridTableViewPrimitive);
    GridViewBase *v = tableView();
    if (!d->zoomIndicator) {
        if (!v || !v->options() || !v->options()->isZoomIndicatorActive())
            return;
        d->zoomIndicator = new GridZoomIndicatorPrimitive(this, v);
    }
    d->zoomIndicator->start();
}

GridZoomIndicatorPrimitive *GridTableViewPrimitive::zoomIndicator() const
{
    Q_D(const GridTableViewPrimitive);
    return d->zoomIndicator;
}

int GridTableViewPrimitive::getRowHeaderIndent() const
{
    Q_D(const GridTableViewPrimitive);
    // The row headers are as wide as the corner of the column header above
    // them; with nothing to show there the columns start at the edge.
    const GridTableHeaderPanelPrimitive *panel = d->headerPanel;
    return panel ? panel->rowHeaderLength() : 0;
}

int GridTableViewPrimitive::leftFixedIndent() const
{
    const GridColumnHeaderLayout *header = headerLayout();
    return header ? header->indentAtBeginning() : 0;
}

int GridTableViewPrimitive::rightFixedIndent() const
{
    const GridColumnHeaderLayout *header = headerLayout();
    return header ? header->indentAtEnd() : 0;
}

void GridTableViewPrimitive::setColumnMask(const QRect &rect)
{
    Q_D(GridTableViewPrimitive);
    d->columnMask = rect;
    // The panel clips in its own coordinates.
    if (GridTableHeaderPanelPrimitive *panel = d->headerPanel)
        panel->mask().setRect(rect.translated(-columnsArea()->rect().topLeft() - panel->rect().topLeft()));
}

QRect GridTableViewPrimitive::columnMask() const
{
    Q_D(const GridTableViewPrimitive);
    return d->columnMask;
}

void GridTableViewPrimitive::updateScrollBars()
{
    Q_D(GridTableViewPrimitive);
    QPointer<GridTableViewPrimitive> self(this);
    if (d->headerPanel)
        d->headerPanel->updateQuickButtonLayout();
    GridViewPrimitiveBase::updateScrollBars();
    // The columns bar's check gave the header its area, which may have
    // moved the columns (auto width, columns fixed at the end): the headers
    // follow at once. A listener of the bars may have ended the view.
    if (self && d->headerPanel)
        d->headerPanel->updateLayout();
}

bool GridTableViewPrimitive::checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep)
{
    min = 0;
    max = 0;
    pageStep = 0;
    singleStep = ZvlGridNormalScrollStep;
    GridColumnHeaderLayout *header = headerLayout();
    if (!header)
        return false;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    // The header fills what the row header and the group indent leave.
    const int indent = getRowHeaderIndent() + getRowGroupIndent(GridRow());
    QSize area = centralAreaSize();
    if (horizontal)
        area.setWidth(std::max(0, area.width() - indent));
    else
        area.setHeight(std::max(0, area.height() - indent));
    header->setAreaSize(area);

    const int fixed = header->indentAtBeginning() + header->indentAtEnd();
    const int length = horizontal ? area.width() : area.height();
    const int viewLength = horizontal ? header->viewSize().width() : header->viewSize().height();
    const int page = std::max(0, length - fixed);
    const int total = std::max(0, viewLength - fixed);
    max = std::max(0, total - page);
    pageStep = page;
    return total > page;
}

void GridTableViewPrimitive::calcColumnsScreenScrollRect(QRect &rect) const
{
    Q_D(const GridTableViewPrimitive);
    // Near the left or right edge of the rows the columns scroll too.
    QRect strip = d->columnMask;
    if (const GridRowsPrimitiveAbstract *rows = rowsPanel()) {
        if (viewOrientation() == Qt::Horizontal)
            strip.setHeight(strip.height() + rows->height());
        else
            strip.setWidth(strip.width() + rows->width());
    }
    // Right to left the strip shows mirrored: both corners mapped.
    rect = QRect(mapToGlobal(strip.topLeft()), mapToGlobal(strip.bottomRight())).normalized();
}

void GridTableViewPrimitive::calcRowsScreenScrollRect(QRect &rect) const
{
    // The scrolled rows, without the pinned ones.
    const GridRowsPrimitiveAbstract *rows = rowsPanel();
    if (!rows) {
        rect = QRect();
        return;
    }
    const QRect mask = rows->mask().rect();
    rect = QRect(rows->mapToGlobal(mask.topLeft()), rows->mapToGlobal(mask.bottomRight())).normalized();
}

bool GridTableViewPrimitive::printHeader(QPainter &painter, int &available, int &column)
{
    GridViewBase *v = tableView();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    bool done = true;
    painter.save();
    GridColumnBase *current = nullptr;
    if (column < 0) {
        // The first column at the page's edge: paper has no header corner.
        current = v ? v->getFirstColumn() : nullptr;
    } else {
        current = v ? v->getColumn(column) : nullptr;
    }
    bool printedAny = false;
    for (; current; current = v->getNextColumn(current)) {
        GraphicPrimitive *primitive = GridColumnBasePrivate::columnPrimitive(current);
        if (!primitive || !primitive->visibility())
            continue;
        const int length = horizontal ? primitive->width() : primitive->height();
        painter.save();
        painter.translate(horizontal ? QPoint(0, primitive->rect().top()) : QPoint(primitive->rect().left(), 0));
        primitive->print(painter);
        painter.restore();
        if (length > available) {
            // Cut at the page's edge: the next column page starts with this
            // column whole. One that already had the whole page to itself
            // would never fit; the next page goes on after it.
            done = false;
            if (!printedAny) {
                available -= length;
                GridColumnBase *after = v->getNextColumn(current);
                done = after == nullptr;
                if (after)
                    column = v->getColumnIndex(after);
            } else {
                column = v->getColumnIndex(current);
            }
            break;
        }
        available -= length;
        printedAny = true;
        painter.translate(horizontal ? QPoint(length, 0) : QPoint(0, length));
    }
    painter.restore();
    painter.translate(horizontal ? QPoint(0, getViewHeight()) : QPoint(getViewWidth(), 0));
    return done;
}

GridTableViewPrimitive::ColumnPlace GridTableViewPrimitive::columnPlace(const GridColumnBase *column) const
{
    ColumnPlace place;
    const GridViewBase *v = tableView();
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    if (!v || !item || !v->isColumnVisible(column) || item->layoutRowIndex() < 0)
        return place;
    // Header coordinates start where the strip leaves the group indent.
    const QRect strip = columnsRect();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const int stripStart = (horizontal ? strip.left() : strip.top()) + getRowGroupIndent(GridRow());
    const QRect rect = item->rect();
    place.start = stripStart + (horizontal ? rect.left() : rect.top());
    place.length = horizontal ? rect.width() : rect.height();
    place.fixed = v->getColumnFixedPosition(column) != Zarvel::AtNone;
    place.valid = true;
    return place;
}

GridDragDropObject *GridTableViewPrimitive::createNativeDragDropObject(const QPoint &pos)
{
    GridViewBase *v = tableView();
    if (!v || !v->options() || !v->options()->dropEnabled())
        return nullptr;
    return new GridCellDragObject(v, nullptr, pos);
}

GridDragDropObject *GridTableViewPrimitive::createCellDragDropObject(GraphicPrimitive *cell, const QPoint &pos)
{
    GridViewBase *v = tableView();
    auto *tableCell = dynamic_cast<GridTableCellPrimitive *>(cell);
    if (!v || !tableCell || !v->options() || !v->options()->dragEnabled() || !tableCell->isSelected())
        return nullptr;
    // A cell being edited keeps the pointer for its editor.
    if (GridEditor *editor = tableCell->editor(); editor && editor->isEditMode())
        return nullptr;
    return new GridCellDragObject(v, tableCell, pos);
}

GridDragDropObject *GridTableViewPrimitive::createRowsDragDropObject(const QPoint &pos)
{
    auto *v = qobject_cast<GridTableView *>(tableView());
    if (!v || !v->options() || !v->options()->isMultiSelect())
        return nullptr;
    return new GridTableViewSelectionObject(v, pos);
}

bool GridTableViewPrimitive::compareColumnOrder(GridColumn *first, GridColumn *second)
{
    // Reading order of the header cells: by rows first, then along them.
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *a = header ? header->getItem(first) : nullptr;
    const GridColumnHeaderItem *b = header ? header->getItem(second) : nullptr;
    if (!a || !b || a->layoutRowIndex() < 0 || b->layoutRowIndex() < 0)
        return false;
    const QRect ra = a->rect();
    const QRect rb = b->rect();
    if (ra.top() != rb.top())
        return ra.top() > rb.top();
    return ra.left() > rb.left();
}

void GridTableViewPrimitive::calculateGridRowAutoHeight(const GridRow &row, unsigned short *lines) const
{
    const GridViewBase *v = tableView();
    if (!v || !lines)
        return;
    const double z = metrics().zoomFactor;
    const int minimum = int(metrics().cellSize.height() * z);
    const GridViewOptions *options = v->options();
    const QFont font = zvl_font_apply_scale(options ? options->cellFont() : QFont(), z);
    const int count = lineCountInRow();
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        if (!v->isColumnVisible(c))
            continue;
        const auto *dataColumn = qobject_cast<const GridColumn *>(c);
        const int line = dataColumn ? v->getColumnRowIndex(dataColumn) : 0;
        if (line < 0 || line >= count)
            continue;
        // A value its editor lays out over several lines (a memo, a
        // picture) makes the row as tall as the value needs.
        int candidate = minimum;
        const GridModelDataBinding *binding = dataColumn ? dataColumn->dataBinding() : nullptr;
        GridEditorRepository *repository = dataColumn ? dataColumn->editorRepository() : nullptr;
        QVariant value;
        if (binding && repository && row.isValid() && binding->getValue(row, binding->displayRole(), value)) {
            // The font is already zoomed: the height it gives is too.
            const int height = repository->heightForWidth(c->width(), font, value);
            if (height > 0)
                candidate = std::max(candidate, height);
        }
        lines[line] = quint16(std::clamp(std::max<int>(lines[line], candidate), 0, 0xffff));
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

GridDragDropObject *GridTableViewPrimitive::createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                                       GraphicPrimitive *primitive)
{
    return new GridTableDragColumnObject(pos, column, primitive);
}

int GridTableViewPrimitive::calculateGridRowLength(const GridRow &row, bool withFooters) const
{
    const int footers = GridViewPrimitiveBase::calculateGridRowLength(row, withFooters);
    const int custom = getGridRowCustomSize(row);
    if (custom > 0)
        return custom + footers;
    return calculateGridRowNaturalLength(row) + footers;
}

int GridTableViewPrimitive::calculateGridRowNaturalLength(const GridRow &row) const
{
    Q_D(const GridTableViewPrimitive);
    const GridTableHeaderPanelPrimitive *panel = d->headerPanel;
    if (!panel)
        return 0;
    const int own = viewOrientation() == Qt::Horizontal ? panel->calculateGridRowHeightEx(row, lineCountInRow() > 0)
                                                        : panel->calculateGridRowWidthEx(row);
    return std::max(own, 0);
}

int GridTableViewPrimitive::uniformGridRowLength() const
{
    // Every row is its own line and as long as the metric cell unless a row
    // was sized (or has another value of its own: preview rows), heights
    // follow the content, or rows are grouped (group rows have their own
    // height and footers follow the groups' last rows).
    const GridViewHost *host = GridViewPrimitiveBasePrivate::host(this);
    if (!host || host->layoutOptions().rowAutoHeight() || hasRowCustomValues())
        return -1;
    // A preview row's length is the row's own (expanded or not).
    if (host->layoutOptions().isPreviewRowEnabled())
        return -1;
    if (const GridModelController *controller = host->modelController(); controller && controller->hasGrouping())
        return -1;
    return calculateGridRowLength(GridRow(), false);
}

int GridTableViewPrimitive::calculateGridSummaryRowLength(const GridRow &row) const
{
    Q_D(const GridTableViewPrimitive);
    const GridTableHeaderPanelPrimitive *panel = d->headerPanel;
    return panel ? panel->calculateGridSummaryRowLength(row) : 0;
}

int GridTableViewPrimitive::calculateNewRowLength()
{
    Q_D(GridTableViewPrimitive);
    const GridTableHeaderPanelPrimitive *panel = d->headerPanel;
    return panel ? panel->calculateNewRowLength() : 0;
}

GridRowsPrimitiveAbstract *GridTableViewPrimitive::createRowsGraphic(GraphicPrimitive *parent)
{
    return new GridTableRowsPrimitive(tableView(), parent);
}

GraphicPrimitive *GridTableViewPrimitive::createFooterSummaryPanel(GraphicPrimitive *parent)
{
    return new GridTableFooterSummaryPrimitive(tableView(), parent);
}

GraphicPrimitive *GridTableViewPrimitive::createGroupingPanel(GraphicPrimitive *parent)
{
    return new GridGroupPanelPrimitive(parent, tableView());
}

GraphicPrimitive *GridTableViewPrimitive::createFindPanel(GraphicPrimitive *parent)
{
    return new GridFindPanelPrimitive(parent, tableView());
}

GraphicPrimitive *GridTableViewPrimitive::createFilterPanel(GraphicPrimitive *parent)
{
    return new GridFilterPanelPrimitive(parent, tableView());
}
