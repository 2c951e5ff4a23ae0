// SPDX-License-Identifier: MIT
#include "gridviewprimitivebase.h"
#include "gridviewprimitivebase_p.h"

#include "gridrowslayoutengineinterface.h"
#include "gridrowsprimitiveabstract.h"
#include "gridviewhost.h"
#include "gridviewlayoutoptions.h"
#include "gridviewsizing.h"

#include <graphiccontrol.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridpersistentrow.h>

#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

namespace
{
// The previews of such a view expand and collapse row by row.
bool previewsExpandable(const GridViewLayoutOptions &options)
{
    return options.isPreviewRowEnabled() && options.previewRowExpandStyle() != GridViewLayoutOptions::PreviewKeepExpanded;
}

void fixPanel(GraphicPrimitive *panel)
{
    if (!panel)
        return;
    ScrollableGraphicPrimitive::setFixedGPX(panel, true);
    ScrollableGraphicPrimitive::setFixedGPY(panel, true);
}
} // namespace

void GridViewPrimitiveBase::Metrics::create(const GridViewHost &host, Qt::Orientation orientation)
{
    const GridViewLayoutOptions &options = host.layoutOptions();
    QWidget *grid = host.gridWidget();
    QStyle *style = grid ? grid->style() : QApplication::style();

    zoomFactor = options.zoomFactor();
    const Zarvel::LinesStyle lines = options.gridLines();
    const bool horizontal = orientation == Qt::Horizontal;
    twoDimensionalRowLines = lines == Zarvel::LinesBoth2D
        || (horizontal ? lines == Zarvel::LinesHorizontal2D : lines == Zarvel::LinesVertical2D);
    const bool verticalLines = lines == Zarvel::LinesBoth || lines == Zarvel::LinesBoth2D
        || lines == Zarvel::LinesVertical || lines == Zarvel::LinesVertical2D;
    const bool horizontalLines = lines == Zarvel::LinesBoth || lines == Zarvel::LinesBoth2D
        || lines == Zarvel::LinesHorizontal || lines == Zarvel::LinesHorizontal2D;
    verticalGridLineWidth = verticalLines ? options.gridLineWidth() : 0;
    horizontalGridLineWidth = horizontalLines ? options.gridLineWidth() : 0;

    QStyleOptionViewItem item;
    if (grid)
        item.initFrom(grid);
    item.font = options.cellFont();
    item.fontMetrics = QFontMetrics(item.font);
    item.text = QStringLiteral("Hg");
    item.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    item.viewItemPosition = verticalGridLineWidth == 0 && horizontalGridLineWidth == 0
        ? QStyleOptionViewItem::OnlyOne
        : QStyleOptionViewItem::Invalid;
    cellSize = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(-1, -1), grid);
    if (options.cellWidth() != -1)
        cellSize.setWidth(options.cellWidth());
    if (options.cellHeight() != -1)
        cellSize.setHeight(options.cellHeight());

    summaryCellSize = QSize(ZvlGridSummaryCellWidth, zvl_get_summary_cell_height(host, false));
    groupSummaryCellSize = QSize(ZvlGridSummaryCellWidth, zvl_get_summary_cell_height(host, true));

    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | QStyle::State_Active;
    checkBoxSize = style->sizeFromContents(QStyle::CT_CheckBox, &button, QSize(0, 0), host.rowCheckBox())
        + QSize(1, 1);
    radioButtonSize = style->sizeFromContents(QStyle::CT_RadioButton, &button, QSize(0, 0), host.rowRadioButton())
        + QSize(1, 1);
}

GridViewPrimitiveBase::GridViewPrimitiveBase(GraphicControl *control)
    : GridViewLayoutPrimitive(control)
    , zvl_d_GridViewPrimitiveBase(std::make_unique<GridViewPrimitiveBasePrivate>(this))
{ }

GridViewPrimitiveBase::~GridViewPrimitiveBase()
{
    // Touches no view: the view may be half destroyed when it deletes us.
    updateCustomValuesCache(true);
}

void GridViewPrimitiveBase::init(GridViewHost *view)
{
    Q_D(GridViewPrimitiveBase);
    d->view = view;
    // The header area stacks its panels in child order: group-by box first.
    d->groupingPanel = createGroupingPanel(headerArea());
    d->findPanel = createFindPanel(headerArea());
    d->rowsPanel = createRowsGraphic(centralRowsArea());
    d->footerSummaryPanel = createFooterSummaryPanel(bottomRowsArea());
    d->filterPanel = createFilterPanel(footerArea());
    for (GraphicPrimitive *panel : { d->groupingPanel, d->findPanel, static_cast<GraphicPrimitive *>(d->rowsPanel),
                                     d->footerSummaryPanel, d->filterPanel })
        fixPanel(panel);
}

GridViewHost *GridViewPrimitiveBase::view() const
{
    return d_func()->view;
}

const GridViewPrimitiveBase::Metrics &GridViewPrimitiveBase::metrics() const
{
    return d_func()->metrics;
}

void GridViewPrimitiveBase::createMetrics()
{
    Q_D(GridViewPrimitiveBase);
    if (d->view)
        d->metrics.create(*d->view, viewOrientation());
}

GraphicPrimitive *GridViewPrimitiveBase::findPanel() const
{
    return d_func()->findPanel;
}

GraphicPrimitive *GridViewPrimitiveBase::groupingPanel() const
{
    return d_func()->groupingPanel;
}

GraphicPrimitive *GridViewPrimitiveBase::filterPanel() const
{
    return d_func()->filterPanel;
}

GridRowsPrimitiveAbstract *GridViewPrimitiveBase::rowsPanel() const
{
    return d_func()->rowsPanel;
}

GraphicPrimitive *GridViewPrimitiveBase::summaryPanel() const
{
    return d_func()->footerSummaryPanel;
}

GridRowsLayoutEngineInterface *GridViewPrimitiveBase::rowsLayoutEngine() const
{
    const GridRowsPrimitiveAbstract *rows = d_func()->rowsPanel;
    return rows ? rows->layoutEngine() : nullptr;
}

// --- layout ---------------------------------------------------------------

void GridViewPrimitiveBase::updateLayout()
{
    Q_D(GridViewPrimitiveBase);
    if (!d->view)
        return;
    const GridViewLayoutOptions &options = d->view->layoutOptions();
    const QPen border = options.groupsHeaderBorderPen();
    for (GraphicPrimitive *area : { static_cast<GraphicPrimitive *>(headerArea()),
                                    static_cast<GraphicPrimitive *>(footerArea()) }) {
        area->setBorder(border.width());
        area->setBorderPen(border);
    }
    if (border.width() == 0) {
        const QPen line = options.gridLinePen();
        footerArea()->setBorder(0, 0, line.width(), 0);
        footerArea()->setBorderPen(line);
    }
    if (d->groupingPanel)
        d->groupingPanel->setVisibility(options.groupsHeader());
}

QSize GridViewPrimitiveBase::sizeHint()
{
    Q_D(GridViewPrimitiveBase);
    if (reservedFooterExtent() == -1)
        updateLayout();
    const int length = calculateGridRowLength(GridRow(), false);
    // Counting every row would cost a walk over a large model.
    const int rows = d->view ? std::min(d->view->getRowCount(), 15) : 0;
    const int reserved = std::max(0, reservedFooterExtent());
    if (viewOrientation() == Qt::Horizontal)
        return QSize(headerArea()->width(),
                     headerArea()->height() + reserved + columnsArea()->height() + length * rows);
    return QSize(headerArea()->width() + columnsArea()->width() + length * rows, headerArea()->height() + reserved);
}

QSize GridViewPrimitiveBase::centralAreaSize() const
{
    const int reserved = std::max(0, reservedFooterExtent());
    QSize size;
    if (viewOrientation() == Qt::Horizontal)
        size = QSize(width(),
                     height() - headerArea()->height() - columnsArea()->height() - topRowsArea()->height()
                         - bottomRowsArea()->height() - reserved);
    else
        size = QSize(width() - columnsArea()->width() - topRowsArea()->width() - bottomRowsArea()->width() + 1,
                     height() - headerArea()->height() - reserved);
    return size.expandedTo(QSize(0, 0));
}

QRect GridViewPrimitiveBase::rowsScrollAreaRect() const
{
    const GridRowsPrimitiveAbstract *rows = d_func()->rowsPanel;
    const QSize size = centralAreaSize();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const int length = horizontal ? size.height() : size.width();
    const int top = rows ? std::min(rows->topFixedIndent(), length) : 0;
    const int bottom = rows ? rows->bottomFixedIndent() : 0;
    const int scrolled = std::max(0, length - top - bottom);
    return horizontal ? QRect(0, top, size.width(), scrolled) : QRect(top, 0, scrolled, size.height());
}

QRect GridViewPrimitiveBase::columnsRect() const
{
    const int indent = getRowHeaderIndent();
    if (viewOrientation() == Qt::Horizontal)
        return QRect(indent, 0, columnsArea()->width() - indent, 0);
    return QRect(0, indent, 0, columnsArea()->height() - indent);
}

void GridViewPrimitiveBase::columnCreated(GridColumnBase *)
{ }

void GridViewPrimitiveBase::columnDestroying(GridColumnBase *)
{ }

void GridViewPrimitiveBase::setColumnMask(const QRect &)
{ }

QSize GridViewPrimitiveBase::calculateColumnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode)
{
    Q_D(GridViewPrimitiveBase);
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    if (!column || !grid)
        return QSize();
    GridHeaderStyleOption option;
    d->view->initColumnHeaderOption(column, &option);
    return grid->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(-1, -1), grid);
}

void GridViewPrimitiveBase::setScrollAreaClipping()
{
    Q_D(GridViewPrimitiveBase);
    if (!d->view)
        return;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const bool office = d->view->layoutOptions().rowStyle() == GridViewLayoutOptions::RowStyleOffice;
    const QRect columns = columnsArea()->rect();
    const int rowHeader = getRowHeaderIndent();
    int left = leftFixedIndent();
    const int right = rightFixedIndent();
    if (left > 0)
        left += rowHeader + getRowGroupIndent(GridRow());
    else if (!office)
        left = rowHeader;

    QRect mask;
    if (horizontal)
        mask = QRect(left, columns.top(), std::max(0, columns.width() - left - right), columns.height());
    else
        mask = QRect(columns.left(), left, columns.width(), std::max(0, columns.height() - left - right));
    setColumnMask(mask);

    if (d->footerSummaryPanel) {
        // Practically unclipped across the columns.
        QRect summary = mask;
        if (horizontal)
            summary.setBottom(summary.top() + 9999);
        else
            summary.setRight(summary.left() + 9999);
        d->footerSummaryPanel->mask().setRect(summary);
    }

    if (!office)
        mask.translate(horizontal ? -rowHeader : 0, horizontal ? 0 : -rowHeader);
    if (GridRowsLayoutEngineInterface *engine = rowsLayoutEngine())
        engine->setRowMask(mask);

    if (d->rowsPanel) {
        const QRect rows = d->rowsPanel->rect();
        const int top = d->rowsPanel->topFixedIndent();
        const int bottom = d->rowsPanel->bottomFixedIndent();
        QRect clip;
        if (horizontal)
            clip = QRect(rows.left(), rows.top() + top, rows.width(), std::max(0, rows.height() - top - bottom));
        else
            clip = QRect(rows.left() + top, rows.top(), std::max(0, rows.width() - top - bottom), rows.height());
        d->rowsPanel->mask().setRect(clip);
    }
}

void GridViewPrimitiveBase::updateRows(bool flag)
{
    Q_D(GridViewPrimitiveBase);
    GridRowsLayoutEngineInterface *engine = rowsLayoutEngine();
    if (!d->view || !d->view->hasModel() || !engine || d->view->isUpdating())
        return;
    GridModelController *controller = d->view->modelController();
    if (!controller)
        return;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const QRect area = rowsScrollAreaRect();
    const int areaLength = horizontal ? area.height() : area.width();
    const int viewLength = horizontal ? getViewWidth() : getViewHeight();
    int offset = 0;
    const int first = calculateRowIndexByScrollPos(offset);

    engine->beginUpdate(viewLength, areaLength, offset, flag);
    if (first != -1) {
        const int count = controller->getGridRowCount();
        const int atBeginning = controller->getPinnedGridRowAtBeginningCount();
        const int atEnd = controller->getPinnedGridRowAtEndCount();
        for (int i = 0; i < atBeginning; ++i) {
            if (!engine->appendFrozenGridRow(controller->getGridRow(i), true))
                break;
        }
        for (int i = count - atEnd; i < count; ++i) {
            if (!engine->appendFrozenGridRow(controller->getGridRow(i), false))
                break;
        }
        // The pinned rows have their own places: never scrolled as well.
        for (int i = std::max(first, atBeginning); i < count - atEnd; ++i) {
            if (!engine->appendGridRow(controller->getGridRow(i)))
                break;
        }
    }
    engine->endUpdate();
}

int GridViewPrimitiveBase::alignGridRowIndex(int rowIndex, int *column) const
{
    if (column)
        *column = 0;
    return rowIndex;
}

int GridViewPrimitiveBase::getRowGroupIndent(const GridRow &row) const
{
    const GridViewHost *view = d_func()->view;
    if (!view)
        return 0;
    int depth;
    if (!row.isValid()) {
        const GridModelController *controller = view->modelController();
        depth = controller ? controller->groupingDepth() : 0;
    } else if (row.type() != GridRow::DataRow) {
        depth = row.depth();
    } else {
        depth = row.depth();
        if (view->layoutOptions().rowStyle() != GridViewLayoutOptions::RowStyleOffice)
            ++depth;
    }
    // An ungrouped data row has no group (depth -1): no indent, never a
    // negative one.
    return ZvlGridGroupRowIndent * std::max(0, depth);
}

bool GridViewPrimitiveBase::alternatingRowColors(const GridRow &row) const
{
    const GridViewHost *view = d_func()->view;
    return view && view->layoutOptions().alternatingRowColors() && row.isValid() && row.type() == GridRow::DataRow
        && row.rowIndex() % 2 == 1;
}

int GridViewPrimitiveBase::rowSplitterSize() const
{
    const GridViewHost *view = d_func()->view;
    return view && view->isRowSizingEnabled() ? zvl_DPIScaled(ZvlGridColumnResizerIndent, control()) : 0;
}

// --- painting and menus -------------------------------------------------------

void GridViewPrimitiveBase::paintEvent(QPainter &painter)
{
    const GridViewHost *view = d_func()->view;
    if (!view || view->layoutOptions().isTransparentBackground())
        return;
    painter.fillRect(QRect(0, 0, width(), height()), view->layoutOptions().backgroundColor());
}

void GridViewPrimitiveBase::paintHeaderBackground(QPainter &painter, const QRect &rect)
{
    if (control())
        painter.fillRect(rect, control()->palette().brush(QPalette::AlternateBase));
    if (const GridViewHost *view = d_func()->view)
        painter.fillRect(rect, view->layoutOptions().groupsHeaderBrush());
}

void GridViewPrimitiveBase::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    GridViewHost *view = d_func()->view;
    if (!view || view->layoutOptions().isMainMenuDisabled())
        return;
    view->showContextMenu(event ? event->pos() : pos);
}

// --- row sizing -------------------------------------------------------------

int GridViewPrimitiveBase::calculateGridRowLength(const GridRow &row, bool withFooters) const
{
    if (!withFooters || !zvl_is_next_summary(row))
        return 0;
    int length = 0;
    GridRow current = row;
    while (current.isValid()) {
        length += calculateGridSummaryRowLength(current);
        // The parent's footer follows at once when both groups end here.
        const GridModelGroup *group = current.modelGroup();
        if (!group || !group->last)
            break;
        current = current.parentGroupRow();
    }
    return length;
}

int GridViewPrimitiveBase::lineCountInRow() const
{
    return d_func()->lineCountInRow;
}

const QList<quint16> &GridViewPrimitiveBase::autoHeightInfo() const
{
    return d_func()->autoHeightCache;
}

void GridViewPrimitiveBase::resetAutoHeightMode()
{
    Q_D(GridViewPrimitiveBase);
    d->modelLength = -1;
    d->lineCountInRow = 0;
    if (d->view && d->view->layoutOptions().rowAutoHeight())
        d->lineCountInRow = calculateLineCountInRow();
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const int rows = controller ? controller->getGridRowCount() : 0;
    d->autoHeightCache.fill(0, qsizetype(rows) * d->lineCountInRow);
    d->rowScrollPositions.clear();
}

int GridViewPrimitiveBase::getGridRowAutoHeight(const GridRow &row) const
{
    Q_D(const GridViewPrimitiveBase);
    const int lines = d->lineCountInRow;
    if (lines <= 0 || !row.isValid() || row.rowIndex() < 0)
        return 0;
    const qsizetype start = qsizetype(row.rowIndex()) * lines;
    QList<quint16> scratch;
    quint16 *entries;
    if (start + lines <= d->autoHeightCache.size()) {
        entries = d->autoHeightCache.data() + start;
    } else {
        // Rows arrived since the cache was sized: measure without caching
        // rather than write past its end.
        scratch.fill(0, lines);
        entries = scratch.data();
    }
    if (entries[0] == 0)
        calculateGridRowAutoHeight(row, entries);
    int sum = 0;
    for (int i = 0; i < lines; ++i)
        sum += entries[i];
    return sum;
}

const QVariant &GridViewPrimitiveBase::getRowCustomValue(const GridRow &row, int key) const
{
    static const QVariant none;
    Q_D(const GridViewPrimitiveBase);
    if (!row.isValid())
        return none;
    const GridPersistentRow *values = d->customValues.value(row.modelIndex(0));
    return values ? values->getValue(key) : none;
}

void GridViewPrimitiveBase::setRowCustomValue(const GridRow &row, int key, const QVariant &value)
{
    Q_D(GridViewPrimitiveBase);
    if (!row.isValid())
        return;
    const QModelIndex index = row.modelIndex(0);
    GridPersistentRow *values = d->customValues.value(index);
    if (!values) {
        if (!value.isValid() || !index.isValid())
            return;
        values = new GridPersistentRow(row);
        d->customValues.insert(index, values);
    }
    values->setValue(key, value);
    resetAutoHeightMode();
}

int GridViewPrimitiveBase::getGridRowCustomSize(const GridRow &row) const
{
    Q_D(const GridViewPrimitiveBase);
    if (!row.isValid() || row.type() != GridRow::DataRow)
        return -1;
    const QVariant &size = getRowCustomValue(row, CustomRowSizeKey);
    if (!size.isValid())
        return -1;
    const double zoom = d->view ? d->view->layoutOptions().zoomFactor() : d->metrics.zoomFactor;
    return int(std::lround(size.toDouble() * zoom));
}

bool GridViewPrimitiveBase::isPreviewRowExpanded(const GridRow &row) const
{
    const GridViewHost *view = d_func()->view;
    if (view && view->layoutOptions().previewRowExpandStyle() == GridViewLayoutOptions::PreviewKeepExpanded)
        return true;
    return getRowCustomValue(row, PreviewExpandedKey).toBool();
}

void GridViewPrimitiveBase::setPreviewRowExpanded(const GridRow &row, bool expanded)
{
    Q_D(GridViewPrimitiveBase);
    if (expanded) {
        setRowCustomValue(row, PreviewExpandedKey, true);
    } else {
        // The custom size belongs to the expanded preview.
        setRowCustomValue(row, PreviewExpandedKey, QVariant());
        setRowCustomValue(row, CustomRowSizeKey, QVariant());
    }
    if (d->view)
        d->view->requestUpdateLayout(false);
}

void GridViewPrimitiveBase::updateCustomValuesCache(bool clearAll)
{
    Q_D(GridViewPrimitiveBase);
    bool previews = false;
    bool sizing = false;
    bool keep = false;
    // clearAll first: the destructor must not ask a view that may be going.
    if (!clearAll && d->view && !d->view->isDestroying()) {
        previews = previewsExpandable(d->view->layoutOptions());
        sizing = d->view->isRowSizingEnabled();
        keep = previews || sizing;
    }
    QHash<QModelIndex, GridPersistentRow *> rebuilt;
    for (auto it = d->customValues.cbegin(); it != d->customValues.cend(); ++it) {
        GridPersistentRow *values = it.value();
        if (keep && values->isValid()) {
            if (!previews)
                values->setValue(PreviewExpandedKey, QVariant());
            if (!sizing)
                values->setValue(CustomRowSizeKey, QVariant());
            if (values->hasValues()) {
                // Two rows may have come to one index (a row removed and
                // another moved in): the later one wins, none leaks.
                delete rebuilt.value(values->modelIndex());
                rebuilt.insert(values->modelIndex(), values);
                continue;
            }
        }
        delete values;
    }
    d->customValues.swap(rebuilt);
}
