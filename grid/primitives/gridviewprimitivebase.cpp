// SPDX-License-Identifier: MIT
#include "gridviewprimitivebase.h"
#include "gridviewprimitivebase_p.h"

#include "gridrowslayoutengineinterface_p.h"
#include "gridrowsprimitiveabstract.h"
#include "gridviewhost_p.h"
#include "gridviewlayoutoptions.h"
#include "gridviewsizing.h"

#include <graphiccontrol.h>
#include <gridglobal.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridpersistentrow.h>

#include <griddragdropobject.h>

#include <ZarvelBase/abstractscrollarea.h>
#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qevent.h>
#include <QtGui/qicon.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtGui/qtransform.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <limits>
#include <cmath>

namespace
{
// The previews of such a view expand and collapse row by row.
bool previewsExpandable(const GridViewLayoutOptions &options)
{
    // Only such a view needs an expanded flag for each row; for others updateCustomValuesCache
    // clears the flags.
    return options.isPreviewRowEnabled() && options.previewRowExpandStyle() != GridViewLayoutOptions::PreviewKeepExpanded;
}

void fixPanel(GraphicPrimitive *panel)
{
    // A view may do without one of the panels, so init can pass a null pointer here.
    if (!panel)
        return;
    ScrollableGraphicPrimitive::setFixedGPX(panel, true);
    ScrollableGraphicPrimitive::setFixedGPY(panel, true);
}
} // namespace

// Fills the metrics from the host's options and the style of the grid widget, or the application's
// style while there is no widget. The result is a snapshot: a change of zoom, font, grid lines or
// orientation shows only after another call. The line widths are worked out first, since the
// measured cell depends on them.
void GridViewPrimitiveBasePrivate::createMetrics(GridViewPrimitiveBase::Metrics &metrics, const GridViewHost &host,
                                                 Qt::Orientation orientation)
{
    const GridViewLayoutOptions &options = host.layoutOptions();
    QWidget *grid = host.gridWidget();
    QStyle *style = grid ? grid->style() : QApplication::style();

    metrics.zoomFactor = options.zoomFactor();
    const Zarvel::LinesStyle lines = options.gridLines();
    const bool horizontal = orientation == Qt::Horizontal;
    // The lines in question are those between rows: horizontal ones in a horizontal view, vertical
    // ones in a vertical view. LinesHorizontal2D therefore sets the flag only in a horizontal
    // view, LinesBoth2D in both.
    metrics.twoDimensionalRowLines = lines == Zarvel::LinesBoth2D
        || (horizontal ? lines == Zarvel::LinesHorizontal2D : lines == Zarvel::LinesVertical2D);
    const bool verticalLines = lines == Zarvel::LinesBoth || lines == Zarvel::LinesBoth2D
        || lines == Zarvel::LinesVertical || lines == Zarvel::LinesVertical2D;
    const bool horizontalLines = lines == Zarvel::LinesBoth || lines == Zarvel::LinesBoth2D
        || lines == Zarvel::LinesHorizontal || lines == Zarvel::LinesHorizontal2D;
    // A width of 0 means that there are no lines in that direction. LinesVertical with a line
    // width of 2 gives 2 here and 0 for the horizontal lines.
    metrics.verticalGridLineWidth = verticalLines ? options.gridLineWidth() : 0;
    metrics.horizontalGridLineWidth = horizontalLines ? options.gridLineWidth() : 0;

    QStyleOptionViewItem item;
    if (grid)
        item.initFrom(grid);
    // initFrom has just filled in the widget's font metrics. The cell font and its metrics have to
    // come after it, or the style would measure the cell with the widget's font.
    item.font = options.cellFont();
    item.fontMetrics = QFontMetrics(item.font);
    // The sample text has a tall letter and one that reaches below the baseline, so the height
    // fits ordinary text. The check mark and the decoration are announced as well, to let the
    // style count them in.
    item.text = QStringLiteral("Hg");
    item.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    item.viewItemPosition = metrics.verticalGridLineWidth == 0 && metrics.horizontalGridLineWidth == 0
        ? QStyleOptionViewItem::OnlyOne
        : QStyleOptionViewItem::Invalid;
    metrics.cellSize = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(-1, -1), grid);
    // The two overrides are independent: a fixed height may go with the width the style measured.
    if (options.cellWidth() != -1)
        metrics.cellSize.setWidth(options.cellWidth());
    if (options.cellHeight() != -1)
        metrics.cellSize.setHeight(options.cellHeight());

    metrics.groupCaptionHeight = zvl_get_header_sizeHint(grid, QIcon(), false, zvl_get_group_font(-1, options),
                                                         options.zoomFactor(), QStringLiteral("Ag"), nullptr)
                                     .height();
    metrics.summaryCellSize = QSize(ZvlGridSummaryCellWidth, zvl_get_summary_cell_height(host, false));
    metrics.groupSummaryCellSize = QSize(ZvlGridSummaryCellWidth, zvl_get_summary_cell_height(host, true));

    QStyleOptionButton button;
    button.state = QStyle::State_Enabled | QStyle::State_Active;
    metrics.checkBoxSize = style->sizeFromContents(QStyle::CT_CheckBox, &button, QSize(0, 0), host.rowCheckBox())
        + QSize(1, 1);
    metrics.radioButtonSize
        = style->sizeFromContents(QStyle::CT_RadioButton, &button, QSize(0, 0), host.rowRadioButton()) + QSize(1, 1);
}

GridViewPrimitiveBase::GridViewPrimitiveBase(GraphicControl *control)
    : GridViewLayoutPrimitive(control)
    , zvl_d_GridViewPrimitiveBase(std::make_unique<GridViewPrimitiveBasePrivate>(this))
{
    Q_D(GridViewPrimitiveBase);
    d->rowsScrollTimer = new QTimer(this);
    d->rowsScrollTimer->setObjectName(QStringLiteral("zvl_rowsScrollTimer"));
    // Fires once for each batch of scroll events; doScrollRows starts it again only when it is
    // idle.
    d->rowsScrollTimer->setSingleShot(true);
    connect(d->rowsScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::updateRowsScrollTimeout);
    d->autoScrollTimer = new QTimer(this);
    d->autoScrollTimer->setObjectName(QStringLiteral("zvl_autoScrollTimer"));
    // Each auto-scroll step that moved a bar starts the timer for the next one, so the scrolling
    // stops by itself as soon as nothing moves.
    d->autoScrollTimer->setSingleShot(true);
    connect(d->autoScrollTimer, &QTimer::timeout, this, &GridViewPrimitiveBase::autoScrollToCursorTimeout);
}

// The custom values are held as plain pointers that this object owns, and clearing the cache is
// what deletes them.
GridViewPrimitiveBase::~GridViewPrimitiveBase()
{
    // Touches no view: the view may be half destroyed when it deletes us.
    updateCustomValuesCache(true);
}

// Second step of the construction: creates the panels inside the areas that the base constructor
// made. Until it has run there are no rows, find, filter or summary panels, which is why the other
// methods test for them. It stores the view in gridView only; the host interface that most methods
// read their settings through is the separate d->view, which this method doesn't set.
void GridViewPrimitiveBase::init(GridViewBase *view)
{
    Q_D(GridViewPrimitiveBase);
    d->gridView = view;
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

GridViewBase *GridViewPrimitiveBase::view() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->gridView;
}

const GridViewPrimitiveBase::Metrics &GridViewPrimitiveBase::metrics() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->metrics;
}

// To be called again whenever something the metrics are made from has changed, as metrics() only
// returns the stored copy.
void GridViewPrimitiveBase::createMetrics()
{
    Q_D(GridViewPrimitiveBase);
    if (d->view)
        GridViewPrimitiveBasePrivate::createMetrics(d->metrics, *d->view, viewOrientation());
}

GraphicPrimitive *GridViewPrimitiveBase::findPanel() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->findPanel;
}

GraphicPrimitive *GridViewPrimitiveBase::groupingPanel() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->groupingPanel;
}

// Joins the value conditions chosen in the columns into one group that a row must satisfy as a
// whole. Returns false and leaves the present filter condition as it was if there is no host,
// controller or filter, or if no column has a condition.
bool GridViewPrimitiveBase::buildColumnFilters()
{
    GridViewHost *host = GridViewPrimitiveBasePrivate::host(this);
    GridModelController *controller = host ? host->modelController() : nullptr;
    GridFilter *filter = controller ? controller->filter() : nullptr;
    if (filter == nullptr)
        return false;
    const QList<GridFilterValueCondition *> conditions = host->columnValueConditions();
    if (conditions.isEmpty())
        return false;
    auto *group = new GridFilterGroupCondition(filter);
    group->setGroupOperator(GridFilterCondition::FilterAnd);
    for (const GridFilterValueCondition *condition : conditions) {
        // The group gets copies, so the host's own conditions stay as they are and can be used for
        // the next build.
        GridFilterCondition *copy = condition->clone();
        copy->setFilter(filter);
        group->addCondition(copy);
    }
    filter->setCondition(group, true);
    return true;
}

void GridViewPrimitiveBase::destroyColumnFilters()
{
    if (GridViewHost *host = GridViewPrimitiveBasePrivate::host(this))
        host->deleteColumnFilterPopups();
}

GraphicPrimitive *GridViewPrimitiveBase::filterPanel() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->filterPanel;
}

GridRowsPrimitiveAbstract *GridViewPrimitiveBase::rowsPanel() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->rowsPanel;
}

GraphicPrimitive *GridViewPrimitiveBase::summaryPanel() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->footerSummaryPanel;
}

// Null until init has created the rows panel, so callers must test the result.
GridRowsLayoutEngineInterface *GridViewPrimitiveBasePrivate::rowsLayoutEngine(const GridViewPrimitiveBase *primitive)
{
    const GridRowsPrimitiveAbstract *rows = get(primitive)->rowsPanel;
    return rows ? rows->layoutEngine() : nullptr;
}

// --- layout ---------------------------------------------------------------

void GridViewPrimitiveBase::updateLayout()
{
    Q_D(GridViewPrimitiveBase);
    if (!d->view)
        return;
    const GridViewLayoutOptions &options = d->view->layoutOptions();
    // The border widths enter the areas' size hints, so they have to be settled before the areas
    // are measured.
    const QPen border = options.groupsHeaderBorderPen();
    for (GraphicPrimitive *area : { static_cast<GraphicPrimitive *>(headerArea()),
                                    static_cast<GraphicPrimitive *>(footerArea()) }) {
        area->setBorder(border.width());
        area->setBorderPen(border);
    }
    // Without a frame around header and footer, the footer still gets a line on one side, drawn
    // with the grid line pen.
    if (border.width() == 0) {
        const QPen line = options.gridLinePen();
        footerArea()->setBorder(0, 0, line.width(), 0);
        footerArea()->setBorderPen(line);
    }
    // A hidden group-by box is passed over by the header area's hint and stacking, so the find
    // panel moves up into its place.
    if (d->groupingPanel)
        d->groupingPanel->setVisibility(options.groupsHeader());
}

// Wishes for the header, the columns, the reserved footer strip and up to fifteen rows. The
// invalid row stands for a row in general. With a header of 40, columns of 25, no footer, 100 rows
// and a row length of 20, the height is 40 + 25 + 15 * 20 = 365. In a vertical view the rows add
// to the width instead.
QSize GridViewPrimitiveBase::sizeHint()
{
    Q_D(GridViewPrimitiveBase);
    if (reservedFooterExtent() == -1)
        updateLayout();
    const int length = calculateGridRowLength(GridRow(), false);
    // Counting every row would cost a walk over a large model.
    const int rows = d->view ? std::min(d->view->getRowCount(), 15) : 0;
    // Without a host updateLayout returns at once and the extent may still be -1, which must not
    // be taken off the height.
    const int reserved = std::max(0, reservedFooterExtent());
    if (viewOrientation() == Qt::Horizontal)
        return QSize(headerArea()->width(),
                     headerArea()->height() + reserved + columnsArea()->height() + length * rows);
    return QSize(headerArea()->width() + columnsArea()->width() + length * rows, headerArea()->height() + reserved);
}

// Computes the size from the extents of the other areas and not from the central area's rectangle,
// because the layout asks for it through updateScrollBars before that rectangle is set. The extra
// pixel in a vertical view matches the one the layout adds.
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

// The part of the central area between the pinned rows, in the coordinates of that area. A central
// area of 500x300 with 40 pinned at the top and 20 at the bottom gives (0, 40, 500, 240); in a
// vertical view the same cuts are made along x. If the pinned rows fill everything, the length is
// 0.
QRect GridViewPrimitiveBase::rowsScrollAreaRect() const
{
    Q_D(const GridViewPrimitiveBase);
    const GridRowsPrimitiveAbstract *rows = d->rowsPanel;
    const QSize size = centralAreaSize();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const int length = horizontal ? size.height() : size.width();
    const int top = rows ? std::min(rows->topFixedIndent(), length) : 0;
    const int bottom = rows ? rows->bottomFixedIndent() : 0;
    const int scrolled = std::max(0, length - top - bottom);
    return horizontal ? QRect(0, top, size.width(), scrolled) : QRect(top, 0, scrolled, size.height());
}

// Only the direction along the columns carries a meaning; the extent across is left at 0. A
// columns area 500 wide with a row header of 20 gives (20, 0, 480, 0).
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

// Receives the mask that setScrollAreaClipping works out for the column header. Here it is
// ignored; a view with a header to clip overrides this.
void GridViewPrimitiveBase::setColumnMask(const QRect &)
{ }

// Lets the style measure the header section with the option the host has filled in. Without a
// column or a grid widget the result is an invalid size, which callers must not take for zero.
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

// Keeps scrolled columns from painting over the fixed ones and the row header. One mask along the
// columns is computed for the header and then carried over to the footer summary and the rows,
// each in its own coordinates. With columns 500 wide from x = 0, a row header of 20, nothing fixed
// on the left and 60 fixed on the right, a non-office view gets a mask from 20 with a width of
// 420.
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
    // Columns fixed on the left stand behind the row header and the group indent, so both are
    // added: 100 of fixed columns, a header of 20 and an indent of 15 start the mask at 135. With
    // none fixed only the row header is kept clear, and in the office style not even that.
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
        // The panel clips in its own coordinates: along the columns it
        // follows the header's mask from where the panel stands beside the
        // columns, across them it is practically unclipped. The columns'
        // own offset across (the group-by box, the find panel above them)
        // is no part of the footer's.
        const QPoint panel = bottomRowsArea()->rect().topLeft() + d->footerSummaryPanel->rect().topLeft();
        QRect summary;
        if (horizontal)
            summary = QRect(mask.left() + columns.left() - panel.x(), 0, mask.width(), 10000);
        else
            summary = QRect(0, mask.top() + columns.top() - panel.y(), 10000, mask.height());
        d->footerSummaryPanel->mask().setRect(summary);
    }

    // Outside the office style the rows' mask is counted from the end of the row header, so the
    // header's extent is taken off again. The footer's mask above had to be made from the
    // unshifted one.
    if (!office)
        mask.translate(horizontal ? -rowHeader : 0, horizontal ? 0 : -rowHeader);
    if (GridRowsLayoutEngineInterface *engine = GridViewPrimitiveBasePrivate::rowsLayoutEngine(this))
        engine->setRowMask(mask);

    // Across the scrolling the rows panel stays unclipped; along it only the stretch between the
    // pinned rows is left open.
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

// Builds the visible rows anew from the scroll position: pinned rows at the beginning, pinned rows
// at the end, then the scrolled ones between them. The engine decides how many it takes, and its
// first refusal ends the loop in question, so the cost follows the rows on screen and not the size
// of the model.
void GridViewPrimitiveBase::updateRows(bool flag)
{
    Q_D(GridViewPrimitiveBase);
    GridRowsLayoutEngineInterface *engine = GridViewPrimitiveBasePrivate::rowsLayoutEngine(this);
    // During a batch of changes nothing is built; whoever ends the batch has to bring the rows up
    // to date.
    if (!d->view || !d->view->hasModel() || !engine || d->view->isUpdating())
        return;
    GridModelController *controller = d->view->modelController();
    if (!controller)
        return;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const QRect area = rowsScrollAreaRect();
    const int areaLength = horizontal ? area.height() : area.width();
    // This length runs across the scrolling, while the area's length above runs along it.
    const int viewLength = horizontal ? getViewWidth() : getViewHeight();
    int offset = 0;
    // Also sets the offset, the number of pixels by which the first row is scrolled out of the
    // area. The offset stays 0 when scrolling by item.
    const int first = calculateRowIndexByScrollPos(offset);

    // The update is opened and closed even if there is no row to add, so that an emptied model
    // passes through the engine as well.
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

// Here every row is a line of its own. A view that puts several rows on one line returns the first
// row of that line and the row's place in it; iterateToNextLine recognises the rows of a line by
// their common result.
int GridViewPrimitiveBase::alignGridRowIndex(int rowIndex, int *column) const
{
    if (column)
        *column = 0;
    return rowIndex;
}

// Indents by grouping level. An invalid row stands for the deepest level and gets the full
// grouping depth, a group row gets its own depth, and a data row one level more unless the style
// is office. A data row of depth 1 is therefore indented by two steps, or by one in the office
// style.
int GridViewPrimitiveBase::getRowGroupIndent(const GridRow &row) const
{
    Q_D(const GridViewPrimitiveBase);
    const GridViewHost *view = d->view;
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

// Counts from zero, so the rows with index 1, 3, 5 are tinted. Rows of other types are left out
// even at an odd index.
bool GridViewPrimitiveBase::alternatingRowColors(const GridRow &row) const
{
    Q_D(const GridViewPrimitiveBase);
    const GridViewHost *view = d->view;
    return view && view->layoutOptions().alternatingRowColors() && row.isValid() && row.type() == GridRow::DataRow
        && row.rowIndex() % 2 == 1;
}

int GridViewPrimitiveBase::rowSplitterSize() const
{
    Q_D(const GridViewPrimitiveBase);
    const GridViewHost *view = d->view;
    return view && view->isRowSizingEnabled() ? zvl_DPIScaled(ZvlGridColumnResizerIndent, control()) : 0;
}

// --- painting and menus -------------------------------------------------------

void GridViewPrimitiveBase::paintEvent(QPainter &painter)
{
    Q_D(GridViewPrimitiveBase);
    const GridViewHost *view = d->view;
    if (!view || view->layoutOptions().isTransparentBackground())
        return;
    painter.fillRect(QRect(0, 0, width(), height()), view->layoutOptions().backgroundColor());
}

void GridViewPrimitiveBase::paintHeaderBackground(QPainter &painter, const QRect &rect)
{
    Q_D(GridViewPrimitiveBase);
    // The palette's colour goes underneath, so that a header brush that is translucent or paints
    // nothing still leaves a filled background.
    if (control())
        painter.fillRect(rect, control()->palette().brush(QPalette::AlternateBase));
    if (const GridViewHost *view = d->view)
        painter.fillRect(rect, view->layoutOptions().groupsHeaderBrush());
}

void GridViewPrimitiveBase::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    Q_D(GridViewPrimitiveBase);
    GridViewHost *view = d->view;
    if (!view || view->layoutOptions().isMainMenuDisabled())
        return;
    // The event's position is relative to the widget; the position passed in serves only when
    // there is no event.
    view->showContextMenu(event ? event->pos() : pos);
}

// --- row sizing -------------------------------------------------------------

int GridViewPrimitiveBase::calculateGridRowLength(const GridRow &row, bool withFooters) const
{
    // This class knows only the group footers that follow a row. The length of the row itself has
    // to come from the subclass, which adds this result to it.
    if (!withFooters || !zvl_is_next_summary(row))
        return 0;
    int length = 0;
    // Climbs from the row to its parents as long as each group is the last one in its parent. A
    // row that closes an inner group which in turn closes the outer one carries both footers; if
    // another inner group follows, it carries just the first.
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

// A negative answer says that rows differ in length and must be measured one by one. A subclass
// that returns a length of 0 or more spares getModelHeight that walk, and then has to give the
// length that each line really has.
int GridViewPrimitiveBase::uniformGridRowLength() const
{
    return -1;
}

int GridViewPrimitiveBase::lineCountInRow() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->lineCountInRow;
}

const QList<quint16> &GridViewPrimitiveBase::autoHeightInfo() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->autoHeightCache;
}

// Forgets all measured heights and scroll positions; needed after any change to the rows, their
// content or their sizes. The cache holds one block of lineCountInRow entries for each row, 0
// meaning not yet measured. With 100 rows of 3 lines it has 300 entries, and row 4 owns entries 12
// to 14.
void GridViewPrimitiveBase::resetAutoHeightMode()
{
    Q_D(GridViewPrimitiveBase);
    d->modelLength = -1;
    // Without automatic heights the line count stays 0. The cache is then empty, and
    // getGridRowAutoHeight answers 0 at once.
    d->lineCountInRow = 0;
    if (d->view && d->view->layoutOptions().rowAutoHeight())
        d->lineCountInRow = calculateLineCountInRow();
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const int rows = controller ? controller->getGridRowCount() : 0;
    // The product is formed in the wider type, as rows times lines may not fit an int.
    d->autoHeightCache.fill(0, qsizetype(rows) * d->lineCountInRow);
    // The positions are made on first use (getModelHeight), only when the
    // rows differ in length: a reset costs nothing per row.
    d->rowScrollPositions.clear();
    d->uniformRowLength = -1;
}

// Measures a row on its first request and later only adds up the stored line heights. For lines of
// 20, 35 and 20 the result is 75. An invalid row, or a view without automatic heights, gives 0.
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
    // The first entry alone tells whether the block has been measured. calculateGridRowAutoHeight
    // has to leave something other than 0 there, or the row is measured again on each request.
    if (entries[0] == 0)
        calculateGridRowAutoHeight(row, entries);
    int sum = 0;
    for (int i = 0; i < lines; ++i)
        sum += entries[i];
    return sum;
}

bool GridViewPrimitiveBase::hasRowCustomValues() const
{
    Q_D(const GridViewPrimitiveBase);
    return !d->customValues.isEmpty();
}

// Values are found by the row's index in column 0. The result may refer into the stored values, so
// it shouldn't be held across a call that changes or clears them.
const QVariant &GridViewPrimitiveBase::getRowCustomValue(const GridRow &row, int key) const
{
    static const QVariant none;
    Q_D(const GridViewPrimitiveBase);
    if (!row.isValid())
        return none;
    const GridPersistentRow *values = d->customValues.value(row.modelIndex(0));
    return values ? values->getValue(key) : none;
}

// An invalid value clears the key. The holder is made only when there is something to store, and
// the hash owns it from then on. The plain index used as key doesn't follow the model, the
// persistent row does; updateCustomValuesCache has to bring the two together after rows have
// moved.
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
    // A custom value may change the length of its row, so the measured heights and the positions
    // of all following rows are dropped.
    resetAutoHeightMode();
}

// Returns -1 if the row has no size of its own. Sizes are stored without zoom and scaled on
// reading: a stored 40 gives 60 at a zoom of 1.5.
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

void GridViewPrimitiveBase::setGridRowCustomSize(const GridRow &row, int size)
{
    Q_D(GridViewPrimitiveBase);
    if (!row.isValid() || row.type() != GridRow::DataRow)
        return;
    // A collapsed preview keeps the row at its own length.
    if (d->view && d->view->layoutOptions().isPreviewRowEnabled() && !isPreviewRowExpanded(row))
        return;
    const int longest = std::numeric_limits<quint16>::max();
    // A row can't be made shorter than its content: a request for 10 with a natural length of 22
    // gives 22. The upper limit is that of the 16-bit entries in which line heights are kept.
    const int length = std::clamp(std::max(size, calculateGridRowNaturalLength(row)), 1, longest);
    // The length is divided by the zoom so that the row scales with the view afterwards: 60 set at
    // a zoom of 1.5 is stored as 40. A zoom of 0 would make the division useless, so the length is
    // then stored as it is.
    const double zoom = d->view ? d->view->layoutOptions().zoomFactor() : d->metrics.zoomFactor;
    setRowCustomValue(row, CustomRowSizeKey, zoom > 0 ? length / zoom : double(length));
}

GridDragDropObject *GridViewPrimitiveBase::createRowsDragDropObject(const QPoint &)
{
    return nullptr;
}

// Sets no lower limit of its own; setGridRowCustomSize still keeps the row at 1 or more.
int GridViewPrimitiveBase::calculateGridRowNaturalLength(const GridRow &) const
{
    return 0;
}

// Where previews can collapse, a row without a stored flag counts as collapsed, because an invalid
// QVariant converts to false.
bool GridViewPrimitiveBase::isPreviewRowExpanded(const GridRow &row) const
{
    Q_D(const GridViewPrimitiveBase);
    const GridViewHost *view = d->view;
    if (view && view->layoutOptions().previewRowExpandStyle() == GridViewLayoutOptions::PreviewKeepExpanded)
        return true;
    return getRowCustomValue(row, PreviewExpandedKey).toBool();
}

// Each stored value already resets the measured heights, so the layout requested at the end finds
// the new length.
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

// Puts the values back under the present indexes of their rows and deletes those no longer needed.
// If a row has moved from 5 to 7, its persistent row knows, but the hash still has it under 5
// until this runs. With clearAll every holder is deleted.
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
            // Values of a feature that has been switched off are cleared, so they don't reappear
            // when it is switched on again. A holder left with no value is then deleted below.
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
    // The hash is replaced only at the end, as the loop is still reading the old one.
    d->customValues.swap(rebuilt);
}

// --- scrolling ----------------------------------------------------------------

namespace
{
// The grid widget's scroll area, whose bars scroll the view.
QAbstractScrollArea *gridScrollArea(const GridViewHost *view)
{
    return view ? qobject_cast<QAbstractScrollArea *>(view->gridWidget()) : nullptr;
}

bool setOwnBarVisible(ScrollableGraphicPrimitive &primitive, Qt::Orientation bar, bool visible)
{
    const bool horizontal = bar == Qt::Horizontal;
    const ScrollableGraphicPrimitive::ScrollOverflow policy = horizontal ? primitive.overflowX() : primitive.overflowY();
    // The overflow policy outranks the caller's wish: OverflowScroll forces the bar on,
    // OverflowHidden forces it off. The result tells whether the bar's visibility differs from
    // before.
    if (policy == ScrollableGraphicPrimitive::OverflowScroll)
        visible = true;
    else if (policy == ScrollableGraphicPrimitive::OverflowHidden)
        visible = false;
    const bool before = horizontal ? primitive.isHorScrollBarVisible() : primitive.isVerScrollBarVisible();
    if (horizontal)
        primitive.setHorScrollBarVisible(visible);
    else
        primitive.setVerScrollBarVisible(visible);
    return before != visible;
}

void setBarRange(QScrollBar *bar, int min, int max, int pageStep, int singleStep)
{
    if (!bar)
        return;
    // Setting the range pulls a value outside it back in, which can scroll the view from within
    // this call.
    bar->setRange(min, max);
    bar->setPageStep(pageStep);
    bar->setSingleStep(singleStep);
}

// Moves the bar by delta unless it already stands at the limit it moves
// towards; true when it moved.
bool stepBar(QScrollBar *bar, int delta)
{
    if (!bar || delta == 0)
        return false;
    const int value = bar->value();
    if (delta < 0 ? value <= bar->minimum() : value >= bar->maximum())
        return false;
    // The bar cuts off an overshoot itself: a value of 98 with a maximum of 100 and a delta of 5
    // ends at 100 and still counts as moved.
    bar->setValue(value + delta);
    return true;
}

// A step of the auto-scroll: the nearer the pointer to the edge, the faster.
int autoScrollStep(int distance, bool byPixel)
{
    // Inside the zone the distance is smaller than the indent, so the step is at least 1. For a
    // closeness of 14 it is 15 by pixel and 14 / 7 + 1 = 3 otherwise.
    const int closeness = ZvlGridAutoScrollIndent - distance;
    return byPixel ? closeness + 1 : closeness / 7 + 1;
}

// One picture serves all four directions: it is turned by 180 degrees for the trailing edge, and
// by 90 or -90 for a vertical view. Its magenta pixels become transparent. If the picture can't be
// loaded, the default cursor is returned.
QCursor autoScrollCursor(Qt::Orientation orientation, bool trailing)
{
    QPixmap pixmap(QStringLiteral(":/res/Grid/scroll_left_cursor.png"));
    if (pixmap.isNull())
        return QCursor();
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    const double angle = orientation == Qt::Horizontal ? (trailing ? 180 : 0) : (trailing ? -90 : 90);
    QTransform rotation;
    rotation.rotate(angle, Qt::ZAxis);
    return QCursor(pixmap.transformed(rotation));
}
} // namespace

bool GridViewPrimitiveBase::setColumnsScrollBarVisible(bool visible)
{
    return setOwnBarVisible(*this, viewOrientation() == Qt::Horizontal ? Qt::Horizontal : Qt::Vertical, visible);
}

// Rows scroll across the direction of the columns, hence the vertical bar in a horizontal view and
// the horizontal bar in a vertical one.
bool GridViewPrimitiveBase::setRowsScrollBarVisible(bool visible)
{
    return setOwnBarVisible(*this, viewOrientation() == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal, visible);
}

// Acts on the bars of the grid widget, unlike setColumnsScrollBarVisible, which deals with the
// bars of the primitive itself. Without a scroll area as grid widget it does nothing.
void GridViewPrimitiveBase::setColumnsScrollBarRange(int min, int max, int pageStep, int singleStep)
{
    Q_D(GridViewPrimitiveBase);
    QAbstractScrollArea *area = gridScrollArea(d->view);
    if (!area)
        return;
    setBarRange(viewOrientation() == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar(), min, max,
                pageStep, singleStep);
}

void GridViewPrimitiveBase::setRowsScrollBarRange(int min, int max, int pageStep, int singleStep)
{
    Q_D(GridViewPrimitiveBase);
    QAbstractScrollArea *area = gridScrollArea(d->view);
    if (!area)
        return;
    setBarRange(viewOrientation() == Qt::Horizontal ? area->verticalScrollBar() : area->horizontalScrollBar(), min, max,
                pageStep, singleStep);
}

void GridViewPrimitiveBase::updateScrollBars()
{
    // The primitive's own bars are asked to stay out of sight, because the bars of the grid widget
    // do the scrolling.
    setColumnsScrollBarVisible(false);
    setRowsScrollBarVisible(false);
    setScrollBarsPosition();
    // A new range may move a bar, and whoever listens to the bar may take
    // the view down.
    QPointer<GridViewPrimitiveBase> self(this);
    // The same four variables serve both checks. An override therefore has to write all of them,
    // or the rows would get values meant for the columns.
    int min = 0;
    int max = 0;
    int pageStep = 0;
    int singleStep = 0;
    checkColumnsScrollBar(min, max, pageStep, singleStep);
    setColumnsScrollBarRange(min, max, pageStep, singleStep);
    if (!self)
        return;
    checkRowsScrollBar(min, max, pageStep, singleStep);
    setRowsScrollBarRange(min, max, pageStep, singleStep);
}

// Columns don't scroll at this level: the range is empty and the bar stays at 0. A view whose
// columns can exceed its width overrides this.
bool GridViewPrimitiveBase::checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep)
{
    min = 0;
    max = 0;
    pageStep = 0;
    singleStep = ZvlGridNormalScrollStep;
    return false;
}

// Returns true if the scrolled rows don't fit and fills in the range for either scroll style. With
// 100 rows of 20 and an area of 110, the walk from the end takes five rows and stops at the sixth.
// By item the maximum is 95 steps, at which rows 95 to 99 are shown; by pixel it is 2000 - 110 =
// 1890.
bool GridViewPrimitiveBase::checkRowsScrollBar(int &min, int &max, int &pageStep, int &singleStep)
{
    Q_D(GridViewPrimitiveBase);
    min = 0;
    max = 0;
    pageStep = 0;
    singleStep = ZvlGridNormalScrollStep;
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!controller)
        return false;
    // Has to come before the scroll area is measured, since that takes the extents of the pinned
    // rows off the room.
    if (d->rowsPanel)
        d->rowsPanel->calculateFixedRows();
    const QRect area = rowsScrollAreaRect();
    const int available = viewOrientation() == Qt::Horizontal ? area.height() : area.width();
    const int count = controller->getGridRowCount();
    const int first = controller->getPinnedGridRowAtBeginningCount();
    const int last = count - controller->getPinnedGridRowAtEndCount() - 1;
    // If there are no rows between the pinned ones nothing can scroll, and the empty range set
    // above stands.
    if (last < first)
        return false;

    // Only as many lines from the end as fit are walked.
    int sum = 0;
    int fitting = 0;
    int index = last;
    while (index >= first) {
        int next = -1;
        int length = 0;
        int lineCount = 0;
        iterateToNextLine(index, true, next, length, lineCount);
        sum += length;
        if (sum > available) {
            if (d->view->layoutOptions().scrollRowStyle() == Zarvel::ScrollByPixel) {
                // Scrolling by pixel needs the length of the whole model, not just the lines
                // walked so far. getModelHeight keeps it for the next call.
                max = std::max(0, getModelHeight() - available);
                singleStep = ZvlGridWebScrollStep;
            } else {
                max = ZvlGridNormalScrollStep * (last - first + 1 - fitting);
            }
            pageStep = available;
            return true;
        }
        // The line may start before the first scrolled row only where
        // pinned rows share it; those are not scrolled.
        fitting += std::min(lineCount, index - first + 1);
        index = next;
    }
    return false;
}

// Returns the first row to show and sets how many pixels of it are scrolled away. By pixel, with
// rows of 20 and a position of 50, that is the third scrolled row with an offset of 10. The result
// is -1 only if there are no rows at all.
int GridViewPrimitiveBase::calculateRowIndexByScrollPos(int &offset)
{
    Q_D(GridViewPrimitiveBase);
    offset = 0;
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const int count = controller ? controller->getGridRowCount() : 0;
    if (count <= 0)
        return -1;
    // A position left over from more rows (rows removed before the bar got
    // its new range) must still name one of the rows there are.
    const int position = std::max(0, viewOrientation() == Qt::Horizontal ? scrollY() : scrollX());
    const int first = controller->getPinnedGridRowAtBeginningCount();
    const int last = count - controller->getPinnedGridRowAtEndCount() - 1;
    // Only pinned rows are left. The result is still not -1, so that updateRows goes on to add
    // them; its loop over scrolled rows then finds nothing to do.
    if (last < first)
        return std::min(first, count);
    // By item each scroll step stands for one row, and the result is moved to the start of its
    // line. The offset stays 0.
    if (d->view->layoutOptions().scrollRowStyle() != Zarvel::ScrollByPixel)
        return alignGridRowIndex(std::min(first + position / ZvlGridNormalScrollStep, last), nullptr);

    // Called for its effect: it makes the row positions that the search below reads, if they are
    // missing or outdated.
    getModelHeight();
    // Only the scrolled rows have positions; the pinned ones at the end
    // would break the order the search needs.
    int low = first - 1;
    int high = last + 1;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (getRowScrollPos(middle) > position)
            high = middle;
        else
            low = middle;
    }
    const int index = alignGridRowIndex(std::max(low, first), nullptr);
    const GridRow row = controller->getGridRow(index);
    if (!row.isValid())
        return index;
    int next = -1;
    int length = 0;
    int lineCount = 0;
    iterateToNextLine(index, false, next, length, lineCount);
    // Past the end of the line found, the offset stays 0, so no row is shifted by more than its
    // own length.
    const int into = position - getRowScrollPos(index);
    if (into >= 0 && into <= length)
        offset = into;
    return index;
}

// Positions count from the first scrolled row. With a uniform length they are computed: for
// uniformFirst = 2 and a length of 20, row 5 stands at 60. Otherwise they come from the list. A
// call to getModelHeight must have come first, and an index outside the rows gives -1.
int GridViewPrimitiveBase::getRowScrollPos(int rowIndex) const
{
    Q_D(const GridViewPrimitiveBase);
    if (d->uniformRowLength >= 0 && d->modelLength >= 0) {
        if (rowIndex < 0 || rowIndex >= d->uniformCount)
            return -1;
        // Pinned rows have no place among the scrolled ones: 0, as stored.
        return rowIndex >= d->uniformFirst && rowIndex < d->uniformEnd
            ? (rowIndex - d->uniformFirst) * d->uniformRowLength
            : 0;
    }
    const QList<int> &positions = d->rowScrollPositions;
    return rowIndex >= 0 && rowIndex < positions.size() ? positions.at(rowIndex) : -1;
}

// An index outside the list is ignored. That lets calculateViewLengthInPixels run without a list
// when only the total is wanted.
void GridViewPrimitiveBase::setRowScrollPos(int rowIndex, int pos)
{
    Q_D(GridViewPrimitiveBase);
    QList<int> &positions = d->rowScrollPositions;
    if (rowIndex >= 0 && rowIndex < positions.size())
        positions[rowIndex] = pos;
}

// Walks the scrolled rows line by line, adds up their lengths and notes where each line starts.
// Lines of 20, 35 and 20 give the positions 0, 20 and 55 and a total of 75. Rows that share a line
// get the same position. It visits every line, so it should be reached through getModelHeight,
// which keeps the result.
int GridViewPrimitiveBase::calculateViewLengthInPixels()
{
    Q_D(GridViewPrimitiveBase);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!controller)
        return 0;
    const int end = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount();
    int total = 0;
    int index = controller->getPinnedGridRowAtBeginningCount();
    while (index >= 0 && index < end) {
        int next = -1;
        int length = 0;
        int lineCount = 0;
        const bool more = iterateToNextLine(index, false, next, length, lineCount);
        const int aligned = alignGridRowIndex(index, nullptr);
        for (int i = aligned; i < aligned + lineCount; ++i)
            setRowScrollPos(i, total);
        total += length;
        // A line without a successor in the same pinned group ends the walk, even if the next
        // index would still be a row.
        if (!more || next < 0)
            break;
        index = next;
    }
    return total;
}

// Returns the length of all scrolled rows and makes their positions if needed. The stored result
// is used as long as the rows it was made for are the same in number, and with a uniform length
// also in the way they are pinned. A change of row lengths alone isn't noticed here: that takes
// resetAutoHeightMode.
int GridViewPrimitiveBase::getModelHeight()
{
    Q_D(GridViewPrimitiveBase);
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const int count = controller ? controller->getGridRowCount() : 0;
    const int first = controller ? std::min(controller->getPinnedGridRowAtBeginningCount(), count) : 0;
    const int end = std::max(first, count - (controller ? controller->getPinnedGridRowAtEndCount() : 0));
    const bool byPixel = d->view && d->view->layoutOptions().scrollRowStyle() == Zarvel::ScrollByPixel;
    // Positions made for another number of rows belong to rows that have
    // gone or moved: they are made anew.
    if (d->uniformRowLength >= 0) {
        if (d->uniformFirst != first || d->uniformEnd != end || d->uniformCount != count)
            d->modelLength = -1;
    } else if (byPixel && d->rowScrollPositions.size() != count) {
        d->modelLength = -1;
    }
    if (d->modelLength != -1)
        return d->modelLength;
    d->uniformRowLength = uniformGridRowLength();
    // Kept beside the length, both for the comparison at the next call and for getRowScrollPos,
    // which computes from them.
    d->uniformFirst = first;
    d->uniformEnd = end;
    d->uniformCount = count;
    if (d->uniformRowLength >= 0) {
        d->rowScrollPositions.clear();
        // No row has to be visited: 100 rows with 2 of them pinned and a length of 20 make 98 * 20
        // = 1960.
        d->modelLength = (end - first) * d->uniformRowLength;
    } else {
        // The list must have its full size before the walk, because positions outside it are
        // dropped. Scrolling by item doesn't use positions, so the list isn't made for it.
        if (byPixel)
            d->rowScrollPositions.fill(0, count);
        d->modelLength = calculateViewLengthInPixels();
    }
    return d->modelLength;
}

// Describes the line that holds index and finds its neighbour. With three rows to a line, index 4
// belongs to the line that starts at 3: count is 3, next is 6 going forward and 2 going backward.
// The result is false if there is no neighbour or if it is pinned differently, yet next is set
// even then, so callers have to look at both.
bool GridViewPrimitiveBase::iterateToNextLine(int index, bool backward, int &next, int &length, int &count) const
{
    Q_D(const GridViewPrimitiveBase);
    next = -1;
    length = 0;
    count = 0;
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const int rows = controller ? controller->getGridRowCount() : 0;
    if (index < 0 || index >= rows)
        return false;
    const int aligned = alignGridRowIndex(index, nullptr);
    count = 1;
    while (aligned + count < rows && alignGridRowIndex(aligned + count, nullptr) == aligned)
        ++count;
    const GridViewLayoutOptions &options = d->view->layoutOptions();
    const bool footers = options.groupSummaryPlace() == GridViewLayoutOptions::SummaryRowFooter;
    // With automatic heights the rows of a line may differ, and the longest one decides. Otherwise
    // the first row speaks for the whole line and the others aren't measured.
    const int measured = options.rowAutoHeight() ? count : 1;
    for (int i = aligned; i < aligned + measured; ++i)
        length = std::max(length, calculateGridRowLength(controller->getGridRow(i), footers));
    // May be -1 or the number of rows at either end of the model; the test below catches both
    // before a row is asked for.
    next = backward ? aligned - 1 : aligned + count;
    if (next < 0 || next >= rows)
        return false;
    return controller->getGridRow(index).pinnedPosition() == controller->getGridRow(next).pinnedPosition();
}

// Finds the row one page away by using up the length of the scroll area line by line. With an area
// of 100 and lines of 30, starting at row 0, the space goes 70, 40, 10, -20 and the result is row
// 3 with a rest of -20. A line longer than the area returns itself. Pinned rows and invalid
// indexes give -1.
int GridViewPrimitiveBase::calculateNextPageRowIndex(int index, bool backward, int *rest) const
{
    Q_D(const GridViewPrimitiveBase);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!controller)
        return -1;
    const int first = controller->getPinnedGridRowAtBeginningCount();
    const int end = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount();
    if (index < first || index >= end)
        return -1;
    const QRect area = rowsScrollAreaRect();
    int space = viewOrientation() == Qt::Horizontal ? area.height() : area.width();
    int current = alignGridRowIndex(index, nullptr);
    for (;;) {
        int next = -1;
        int length = 0;
        int lineCount = 0;
        const bool more = iterateToNextLine(current, backward, next, length, lineCount);
        space -= length;
        if (space < 0 || !more || next < first || next >= end)
            break;
        current = next;
    }
    if (rest)
        *rest = space;
    return alignGridRowIndex(current, nullptr);
}

void GridViewPrimitiveBase::scrollXEvent(int)
{
    scrolled(Qt::Horizontal);
}

void GridViewPrimitiveBase::scrollYEvent(int)
{
    scrolled(Qt::Vertical);
}

// A scroll along the rows moves the rows (gathered by item); one across them
// moves the columns, so the header, the rows and the summaries repaint.
void GridViewPrimitiveBase::scrolled(Qt::Orientation direction)
{
    // Rows scroll vertically in a horizontal view, so differing directions mean a scroll along the
    // rows.
    if (viewOrientation() != direction) {
        doScrollRows();
        return;
    }
    columnsArea()->update();
    if (GraphicPrimitive *rows = rowsPanel())
        rows->update();
    if (GraphicPrimitive *summary = summaryPanel())
        summary->update();
}

void GridViewPrimitiveBase::doScrollRows()
{
    Q_D(GridViewPrimitiveBase);
    if (!d->view)
        return;
    const GridViewLayoutOptions &options = d->view->layoutOptions();
    // Pixel scrolling and a drag that follows the content need every
    // position laid out.
    if (options.scrollRowStyle() == Zarvel::ScrollByPixel || options.fastScrollEffect()
        || (control() && control()->dragDropState() == 2)) {
        updateRowsScrollTimeout();
        return;
    }
    // A running timer isn't started again. During a steady scroll the rows thus follow every 25
    // ms, where a restart on each event would hold them back until the scrolling pauses.
    if (!d->rowsScrollTimer->isActive())
        d->rowsScrollTimer->start(25);
}

// Carries out a gathered scroll at once, for callers that need the rows to match the scroll
// position. If nothing is pending it does nothing.
void GridViewPrimitiveBase::finishRowsScroll()
{
    Q_D(GridViewPrimitiveBase);
    if (!d->rowsScrollTimer->isActive())
        return;
    d->rowsScrollTimer->stop();
    updateRowsScrollTimeout();
}

void GridViewPrimitiveBase::updateRowsScrollTimeout()
{
    Q_D(GridViewPrimitiveBase);
    updateRows(false);
    // While the host is updating, updateRows has built nothing either, so there is nothing new to
    // paint.
    if (d->view && !d->view->isUpdating() && d->rowsPanel)
        d->rowsPanel->update();
}

void GridViewPrimitiveBase::wheelEvent(const QPoint &pos, QWheelEvent *event)
{
    Q_D(GridViewPrimitiveBase);
    if (!event)
        return;
    // Kinetic scrolling moves the view by itself.
    if (auto *area = qobject_cast<AbstractScrollArea *>(d->view ? d->view->gridWidget() : nullptr)) {
        if (area->isKineticAnimationEnabled())
            return;
    }
    // Without the Control key the wheel scrolls as in any scrollable primitive; with it, the view
    // zooms.
    if (!event->modifiers().testFlag(Qt::ControlModifier) || !d->view) {
        ScrollableGraphicPrimitive::wheelEvent(pos, event);
        return;
    }
    const QPoint delta = event->angleDelta();
    // The axis that turned further decides, and a tie goes to the vertical one. Only the sign is
    // used: each event zooms by one step, however far the wheel has turned.
    const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    event->accept();
    // A listener of the zoom may take the view down: nothing follows.
    if (steps > 0)
        d->view->zoomIn();
    else if (steps < 0)
        d->view->zoomOut();
}

// --- auto-scroll ----------------------------------------------------------------

bool GridViewPrimitiveBase::autoScrollZone(const QRect &rect, const QPoint &pos, Qt::Orientation direction,
                                           bool *trailing, int *distance)
{
    // Tells whether the point is within the auto-scroll indent of one of the two edges in the
    // given direction. The distance is 0 on the outermost pixel, which autoScrollStep turns into
    // the fastest step. In a rectangle too narrow for two zones the leading one wins, as it is
    // tested first. The two results are written only on a hit.
    if (!rect.contains(pos))
        return false;
    const bool horizontal = direction == Qt::Horizontal;
    const int along = horizontal ? pos.x() - rect.left() : pos.y() - rect.top();
    const int extent = horizontal ? rect.width() : rect.height();
    bool atEnd;
    int away;
    if (along < ZvlGridAutoScrollIndent) {
        atEnd = false;
        away = along;
    } else if (along >= extent - ZvlGridAutoScrollIndent) {
        atEnd = true;
        away = horizontal ? rect.right() - pos.x() : rect.bottom() - pos.y();
    } else {
        return false;
    }
    if (trailing)
        *trailing = atEnd;
    if (distance)
        *distance = away;
    return true;
}

GridDragDropObject *GridViewPrimitiveBase::createCellDragDropObject(GraphicPrimitive *, const QPoint &)
{
    return nullptr;
}

// The class is recognised by its name as a string, so renaming it would break the column drag
// without an error from the compiler.
bool GridViewPrimitiveBase::isColumnDragObject(const QObject *dragObject) const
{
    // The column drag objects live with the concrete views.
    return dragObject && dragObject->inherits("GridTableDragColumnObject");
}

// For a column drag the whole view counts, in screen coordinates, as the pointer is compared
// globally.
void GridViewPrimitiveBase::calcColumnsScreenScrollRect(QRect &rect) const
{
    rect = QRect(mapToGlobal(QPoint(0, 0)), QSize(width(), height()));
}

void GridViewPrimitiveBase::calcRowsScreenScrollRect(QRect &rect) const
{
    Q_D(const GridViewPrimitiveBase);
    const GridRowsPrimitiveAbstract *rows = d->rowsPanel;
    // Without a rows panel the rectangle is empty and contains no point, so nothing scrolls.
    rect = rows ? QRect(rows->mapToGlobal(QPoint(0, 0)), QSize(rows->width(), rows->height())) : QRect();
}

bool GridViewPrimitiveBase::isAutoScrollActive() const
{
    Q_D(const GridViewPrimitiveBase);
    return d->autoScrollActive;
}

// Called with the pointer's position during a drag. In an edge zone it starts the waiting time
// anew on each call, so scrolling begins once the pointer has rested there. Leaving the zone
// cancels it.
void GridViewPrimitiveBase::checkAutoScrollToCursor(const QPoint &globalPos)
{
    Q_D(GridViewPrimitiveBase);
    // Once the scrolling runs, autoScrollToCursorTimeout keeps the timer going, and a pointer move
    // must not set it back to the long wait.
    if (d->autoScrollActive || !d->view)
        return;
    const GridViewLayoutOptions &options = d->view->layoutOptions();
    const bool columns = options.columnAutoScroll();
    const bool rows = options.rowsAutoScroll();
    if (!columns && !rows)
        return;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const Qt::Orientation columnsDirection = horizontal ? Qt::Horizontal : Qt::Vertical;
    const Qt::Orientation rowsDirection = horizontal ? Qt::Vertical : Qt::Horizontal;
    bool hit = false;
    // A dragged column scrolls the columns alone and may do so from anywhere along the view's
    // edges. Other drags can scroll in both directions, but only over the rows.
    if (control() && isColumnDragObject(control()->getDragDropObject())) {
        QRect rect;
        calcColumnsScreenScrollRect(rect);
        hit = columns && autoScrollZone(rect, globalPos, columnsDirection, nullptr, nullptr);
    } else {
        QRect rect;
        calcRowsScreenScrollRect(rect);
        hit = (columns && autoScrollZone(rect, globalPos, columnsDirection, nullptr, nullptr))
            || (rows && autoScrollZone(rect, globalPos, rowsDirection, nullptr, nullptr));
    }
    if (hit)
        d->autoScrollTimer->start(ZvlGridAutoScrollWaitInterval);
    else
        d->autoScrollTimer->stop();
}

// Makes one step of the auto-scroll and decides whether another follows. The zones are checked
// afresh at the present pointer position, since the pointer may have moved or the drag may have
// ended since the timer was started.
void GridViewPrimitiveBase::autoScrollToCursorTimeout()
{
    Q_D(GridViewPrimitiveBase);
    const QPoint pos = QCursor::pos();
    // Scrolling runs foreign code that may delete this primitive, the control or the drag object,
    // so each of them is held by a pointer that turns null.
    QPointer<GridViewPrimitiveBase> self(this);
    QPointer<GraphicControl> site = control();
    QPointer<GridDragDropObject> drag = site ? qobject_cast<GridDragDropObject *>(site->getDragDropObject()) : nullptr;
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const bool columnDrag = drag && isColumnDragObject(drag);

    bool columnsHit = false;
    bool columnsTrailing = false;
    int columnsDistance = 0;
    bool rowsHit = false;
    bool rowsTrailing = false;
    int rowsDistance = 0;
    if (drag && d->view) {
        const GridViewLayoutOptions &options = d->view->layoutOptions();
        const Qt::Orientation columnsDirection = horizontal ? Qt::Horizontal : Qt::Vertical;
        const Qt::Orientation rowsDirection = horizontal ? Qt::Vertical : Qt::Horizontal;
        QRect rect;
        if (columnDrag)
            calcColumnsScreenScrollRect(rect);
        else
            calcRowsScreenScrollRect(rect);
        columnsHit = options.columnAutoScroll()
            && autoScrollZone(rect, pos, columnsDirection, &columnsTrailing, &columnsDistance);
        rowsHit = !columnDrag && options.rowsAutoScroll()
            && autoScrollZone(rect, pos, rowsDirection, &rowsTrailing, &rowsDistance);
    }

    bool moved = false;
    if (columnsHit || rowsHit) {
        // The cursor is set at the first step only; it stays for the rest of the scrolling and is
        // reset when that ends.
        if (!d->autoScrollActive) {
            d->autoScrollActive = true;
            if (columnDrag) {
                d->autoScrollCursor = autoScrollCursor(viewOrientation(), columnsTrailing);
                drag->setCursor(d->autoScrollCursor);
                drag->setAcceptedCursor(d->autoScrollCursor);
            }
        }
        QAbstractScrollArea *area = gridScrollArea(d->view);
        if (columnsHit && area) {
            // Columns take the coarser step in either scroll style, as only the rows can scroll by
            // pixel.
            const int step = autoScrollStep(columnsDistance, false);
            moved = stepBar(horizontal ? area->horizontalScrollBar() : area->verticalScrollBar(),
                            columnsTrailing ? step : -step);
        }
        // Moving a bar scrolls the view, and its listeners may end it.
        if (!self)
            return;
        if (rowsHit && area && d->view) {
            const bool byPixel = d->view->layoutOptions().scrollRowStyle() == Zarvel::ScrollByPixel;
            const int step = autoScrollStep(rowsDistance, byPixel);
            // The rows' bar is stepped before the earlier result is looked at. Written the other
            // way round, a moved column bar would keep the rows from scrolling in a corner.
            moved = stepBar(horizontal ? area->verticalScrollBar() : area->horizontalScrollBar(),
                            rowsTrailing ? step : -step)
                || moved;
        }
        if (!self)
            return;
    }
    // A step that moved a bar asks for the next one in 30 ms. If both bars stand at their limits,
    // the pointer has left the zone or the drag is over, the scrolling ends and the drag object
    // gets its usual cursors back.
    if (moved) {
        d->autoScrollTimer->start(30);
    } else {
        d->autoScrollActive = false;
        d->autoScrollCursor = QCursor();
        if (drag) {
            drag->setDefaultCursor();
            drag->setDefaultAcceptedCursor();
        }
        d->autoScrollTimer->stop();
    }
    // The content moved under the pointer: the drag object follows it.
    if (site) {
        // A move event at the unchanged pointer position lets the drag find its new target. Only
        // locals are used from here on, so this works even if the control outlives the primitive.
        const QPoint local = site->mapFromGlobal(pos);
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(pos), Qt::NoButton, Qt::MouseButtons(Qt::AllButtons),
                         Qt::KeyboardModifierMask, QPointingDevice::primaryPointingDevice());
        site->doMouseMove(local, &move);
    }
}
