// SPDX-License-Identifier: MIT
#include "gridtableheaderpanelprimitive.h"
#include "gridcolumnprimitive.h"
#include "gridcolumnquickbuttonprimitive.h"
#include "gridcolumndrophandler.h"
#include "gridheaderrowlengths_p.h"

#include <griddragdropobject.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <gridvieworientation_p.h>

#include <QtCore/qpointer.h>

#include <algorithm>

// Places a table view's column headers and corner buttons and answers how long each row is.
// updateLayout() drives the placing: the header layout's item rectangles are shifted past the
// corner and the group indent, then the total becomes the scrollable view size. The row measuring
// methods keep no state: each call gathers metrics and row facts afresh and hands them to the
// shared zvl_header_ functions. Everything is read through the guarded view pointer, so a lost
// view leads to defaults or zeros in the row and header counts, scrolling and column placing. One
// axis test decides whether widths or heights run along the header.
class GridTableHeaderPanelPrimitivePrivate
{
public:
    // The view deletes its layout, and this panel with it, before itself;
    // guarded all the same, since a host may pull the view away first.
    QPointer<GridViewBase> view;
    // Stays at -1 by -1 until the first updateLayout(); from then on only the extent across the
    // header is meaningful, since the one along it is set to 0.
    QSize sizeHint = QSize(-1, -1);
    // Made in the panel's constructor with the panel as its parent. bandButton stays null until
    // createQuickBandButton() is called, and quickLength() counts it only from then on.
    GridColumnQuickButtonPrimitive *quickButton = nullptr;
    // A banded header's corner above the column corner, beside the bands.
    GridColumnQuickButtonPrimitive *bandButton = nullptr;

    // Null once the view is gone, which is why the placing, scrolling and measuring methods test
    // it before they read from it.
    GridViewPrimitiveBase *root() const { return view ? view->layout() : nullptr; }
    GridColumnHeaderLayout *header() const { return view ? view->headerLayout() : nullptr; }
    bool horizontal() const { return zvl_rows_run_down(root()); }
    GridHeaderRowMetrics rowMetrics() const;
    GridHeaderRowFacts rowFacts(const GridRow &row, bool autoHeight) const;
    // The corner's length along the header: the row headers' width. A
    // banded header's two corners take the longer of their lengths, so the
    // columns start after both.
    int quickLength() const
    {
        if (!quickButton)
            return 0;
        // An invalid row is passed because the corner belongs to no row. With hints of 30 by 20
        // for this button and 42 by 20 for a band button, a horizontal header gets a length of 42
        // and a turned one gets 20.
        const QSize size = quickButton->quickRowButtonSizeHint(GridRow());
        int length = horizontal() ? size.width() : size.height();
        if (bandButton) {
            const QSize band = bandButton->sizeHint();
            length = std::max(length, horizontal() ? band.width() : band.height());
        }
        return length;
    }
};

// Collects what the length functions need from the view's root, its header layout and its options,
// so that those functions depend on plain values only. Without a view or a root the result keeps
// its default values.
GridHeaderRowMetrics GridTableHeaderPanelPrimitivePrivate::rowMetrics() const
{
    GridHeaderRowMetrics m;
    const GridViewPrimitiveBase *r = root();
    if (!r || !view)
        return m;
    const GridViewPrimitiveBase::Metrics &metrics = r->metrics();
    m.zoomFactor = metrics.zoomFactor;
    m.cellWidth = metrics.cellSize.width();
    m.cellHeight = metrics.cellSize.height();
    m.summaryCellWidth = metrics.summaryCellSize.width();
    m.summaryCellHeight = metrics.summaryCellSize.height();
    m.groupSummaryCellWidth = metrics.groupSummaryCellSize.width();
    m.groupSummaryCellHeight = metrics.groupSummaryCellSize.height();
    m.horizontalLines = metrics.horizontalGridLineWidth;
    m.verticalLines = metrics.verticalGridLineWidth;
    m.doubleLines = metrics.twoDimensionalRowLines;
    m.rowSplitter = r->rowSplitterSize();
    // The root can exist without a header layout; the row counts and the columns' width then keep
    // their defaults while the other metrics are still filled in.
    if (const GridColumnHeaderLayout *h = header()) {
        m.itemRows = h->itemRowCount();
        m.layoutRows = h->layoutRowCount();
        m.columnsViewWidth = h->columnsViewSize().width();
    }
    const GridViewLayoutOptions &options = view->layoutOptions();
    m.groupSummaryPlace = options.groupSummaryPlace();
    m.officeRows = options.rowStyle() == GridViewLayoutOptions::RowStyleOffice;
    m.previewRows = options.isPreviewRowEnabled();
    return m;
}

// Describes one row for the length functions. The steps build on each other: validity first, then
// the group test, then the values that only a valid row has. An invalid row returns early with
// just its flags set.
GridHeaderRowFacts GridTableHeaderPanelPrimitivePrivate::rowFacts(const GridRow &row, bool autoHeight) const
{
    GridHeaderRowFacts facts;
    facts.valid = row.isValid();
    // Each valid row that is not a data row counts as a group here, so a new kind of row would be
    // measured as a group unless this test is changed.
    facts.group = facts.valid && row.type() != GridRow::DataRow;
    const GridViewPrimitiveBase *r = root();
    if (!r || !view || !facts.valid)
        return facts;
    if (facts.group)
        facts.groupHeight = zvl_get_group_height(row.depth(), view->gridWidget(), view->layoutOptions());
    facts.autoHeight = autoHeight;
    // The root is asked for the automatic height only on request. Width and summary measuring pass
    // false and so leave these two values at their defaults.
    if (autoHeight) {
        facts.autoHeightValue = r->getGridRowAutoHeight(row);
        facts.lineCount = r->lineCountInRow();
    }
    const GridViewOptions *options = view->options();
    // Only data rows get a preview length. The grid line that goes into it is the one across the
    // rows' direction: the horizontal line when rows are stacked, the vertical one when they stand
    // side by side.
    if (!facts.group && options && options->isPreviewRowEnabled()) {
        const GridViewPrimitiveBase::Metrics &metrics = r->metrics();
        const int lineWidth = horizontal() ? metrics.horizontalGridLineWidth : metrics.verticalGridLineWidth;
        facts.previewLength = zvl_preview_row_length(options->previewRowExpandStyle(), r->isPreviewRowExpanded(row),
                                                     options->previewRowHeight(), options->zoomFactor(), lineWidth);
    }
    return facts;
}

GridTableHeaderPanelPrimitive::GridTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent)
    , zvl_d_GridTableHeaderPanelPrimitive(std::make_unique<GridTableHeaderPanelPrimitivePrivate>())
{
    Q_D(GridTableHeaderPanelPrimitive);
    d->view = view;
    // Headers are placed at their full offsets and scrolled, so the parts beyond the panel's edges
    // have to be clipped.
    setOverflow(OverflowHidden);
    d->quickButton = new GridColumnQuickButtonPrimitive(this);
}

GridColumnQuickButtonPrimitive *GridTableHeaderPanelPrimitive::quickButton() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->quickButton;
}

// Repeated calls return the same button. The first call can lengthen the corner, and the headers
// move to the new start only when the columns are laid out again.
GridColumnQuickButtonPrimitive *GridTableHeaderPanelPrimitive::createQuickBandButton()
{
    Q_D(GridTableHeaderPanelPrimitive);
    if (!d->bandButton)
        d->bandButton = new GridColumnQuickButtonPrimitive(this, true);
    return d->bandButton;
}

GridColumnQuickButtonPrimitive *GridTableHeaderPanelPrimitive::bandButton() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->bandButton;
}

bool GridTableHeaderPanelPrimitive::isHorizontalHeader() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->horizontal();
}

int GridTableHeaderPanelPrimitive::rowHeaderLength() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->quickLength();
}

GridTableHeaderPanelPrimitive::~GridTableHeaderPanelPrimitive() = default;

GridViewBase *GridTableHeaderPanelPrimitive::view() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->view;
}

// Makes the primitive as a child of this panel but does not attach it to the column.
// columnCreated() does that, and without it the placing code could not find the primitive from the
// column.
GridColumnPrimitive *GridTableHeaderPanelPrimitive::createColumnGP(GridColumnBase *column)
{
    auto *primitive = new GridTableColumnPrimitive(this, column);
    primitive->createEditorGraphic();
    return primitive;
}

void GridTableHeaderPanelPrimitive::columnCreated(GridColumnBase *column)
{
    if (column)
        GridColumnBasePrivate::setColumnPrimitive(column, createColumnGP(column));
}

// Clears the column's link to its primitive. updateColumnsLayout2() skips columns without one, so
// a layout pass after this leaves the column alone.
void GridTableHeaderPanelPrimitive::columnDestroying(GridColumnBase *column)
{
    GridColumnBasePrivate::setColumnPrimitive(column, nullptr);
}

int GridTableHeaderPanelPrimitive::getLayoutRowCount() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    const GridColumnHeaderLayout *h = d->header();
    return h ? h->layoutRowCount() : 0;
}

int GridTableHeaderPanelPrimitive::getItemRowCount() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    const GridColumnHeaderLayout *h = d->header();
    return h ? h->itemRowCount() : 0;
}

// Item rectangles start at zero and know nothing of the corner or the group indent, so both are
// added here. The method can run repeatedly, because it starts from the item's rectangle each time
// and not from the primitive's current one.
void GridTableHeaderPanelPrimitive::updateColumnsLayout2()
{
    Q_D(GridTableHeaderPanelPrimitive);
    const GridColumnHeaderLayout *h = d->header();
    const GridViewPrimitiveBase *r = d->root();
    if (!h || !r)
        return;
    const bool horizontal = d->horizontal();
    const int Q = d->quickLength();
    const int G = r->getRowGroupIndent(GridRow());
    for (auto it = h->allItems().cbegin(); it != h->allItems().cend(); ++it) {
        // The cast also passes over null and over primitives of another kind, which this panel
        // does not place.
        auto *primitive = dynamic_cast<GridTableColumnPrimitive *>(GridColumnBasePrivate::columnPrimitive(it.key()));
        if (!primitive)
            continue;
        const GridColumnHeaderItem *item = it.value();
        const bool visible = item->isVisible();
        // Visibility is set before the early exit, so a hidden column loses its header but keeps
        // its last rectangle until it is shown again.
        primitive->setVisibility(visible);
        if (!visible)
            continue;
        QRect rect = item->rect();
        // The first column shown also covers the group indent in front of
        // the cells.
        if (horizontal) {
            // With a corner of 30 and an indent of 20, an item from 0 to 99 moves to 50 to 149. If
            // it is the first in view, setLeft(30) keeps the right edge and widens it from 100 to
            // 120, which closes the gap after the corner.
            rect.translate(G + Q, 0);
            if (item->isColumnFirstAtView())
                rect.setLeft(Q);
        } else {
            // The same shift for a turned header, where the corner and the indent lie above the
            // first column and setTop() keeps the bottom edge.
            rect.translate(0, G + Q);
            if (item->isColumnFirstAtView())
                rect.setTop(Q);
        }
        primitive->setRect(rect);
        primitive->updateFixed();
    }
    // The view needs no test of its own here: a header layout was found above, and that takes a
    // living view. In the office row style the corner is fixed only if the root has a left fixed
    // indent; in other styles it is fixed regardless.
    const bool office = d->view->layoutOptions().rowStyle() == GridViewLayoutOptions::RowStyleOffice;
    setQuickButtonFixed(horizontal, !office || r->leftFixedIndent() > 0);
}

// Places the headers first and then reports the room they take. A corner of 30, an indent of 20
// and columns of 400 by 24 give 450 by 24 in a horizontal header. Without a layout or a root the
// size is 0 by 0.
QSize GridTableHeaderPanelPrimitive::updateColumnsLayout()
{
    Q_D(GridTableHeaderPanelPrimitive);
    updateColumnsLayout2();
    const GridColumnHeaderLayout *h = d->header();
    const GridViewPrimitiveBase *r = d->root();
    if (!h || !r)
        return QSize(0, 0);
    const bool horizontal = d->horizontal();
    const QSize S = h->viewSize();
    const int G = r->getRowGroupIndent(GridRow());
    const int W = d->quickLength();
    const int across = horizontal ? S.height() : S.width();
    const int H = across != 0 ? across : 0;
    const int along = W + G + (horizontal ? S.width() : S.height());
    return horizontal ? QSize(along, H) : QSize(H, along);
}

// Covers the corner at the header's start. It needs the view size that updateLayout() sets, and a
// length of 0 or less hides the button instead of giving it an empty rectangle.
void GridTableHeaderPanelPrimitive::updateQuickButtonLayout()
{
    Q_D(GridTableHeaderPanelPrimitive);
    GridColumnQuickButtonPrimitive *button = d->quickButton;
    if (!button)
        return;
    const int length = d->quickLength();
    if (length <= 0) {
        button->setVisibility(false);
        return;
    }
    const QSize view = viewSize();
    // The larger of content and panel is taken, so the corner fills the panel even where the
    // columns' rows take less room across.
    const int across = d->horizontal() ? std::max(view.height(), height()) : std::max(view.width(), width());
    button->setRect(d->horizontal() ? QRect(0, 0, length, across) : QRect(0, 0, across, length));
    button->setVisibility(true);
    button->updateLayout();
}

void GridTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    Q_D(GridTableHeaderPanelPrimitive);
    GridColumnQuickButtonPrimitive *button = d->quickButton;
    if (!button)
        return;
    // The corner stays above the row headers while the columns scroll.
    if (horizontal)
        ScrollableGraphicPrimitive::setFixedGPX(button, fixed);
    else
        ScrollableGraphicPrimitive::setFixedGPY(button, fixed);
    // The headers are siblings of the corner and scroll towards it, so it has to be on top for
    // them to pass beneath.
    button->raise();
}

// The order matters: the full size must reach setViewSize() before the extent along the header is
// cleared. For 450 by 24 the view size stays 450 by 24 while the hint ends as 0 by 24.
void GridTableHeaderPanelPrimitive::updateLayout()
{
    Q_D(GridTableHeaderPanelPrimitive);
    QSize size = updateColumnsLayout();
    d->sizeHint = size;
    setViewSize(size);
    ScrollableGraphicPrimitive::updateLayout();
    // The area gives the panel its whole length along the header.
    if (d->horizontal())
        d->sizeHint.setWidth(0);
    else
        d->sizeHint.setHeight(0);
}

QSize GridTableHeaderPanelPrimitive::sizeHint()
{
    Q_D(GridTableHeaderPanelPrimitive);
    return d->sizeHint;
}

void GridTableHeaderPanelPrimitive::paintEvent(QPainter &)
{
    // The view's root paints the header's background.
}

// Returns 0 for an object that is not a column drop, 1 for a column drop that is refused and 2 for
// one that is accepted. The pointer's position is not used, because the target is the last header
// wherever in the empty area the drop happens.
int GridTableHeaderPanelPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *object)
{
    Q_D(GridTableHeaderPanelPrimitive);
    // A column dropped on the empty area goes after the last header.
    auto *handler = dynamic_cast<GridColumnDropHandler *>(object);
    if (!handler)
        return 0;
    auto *last = dynamic_cast<GridColumnPrimitive *>(
        GridColumnBasePrivate::columnPrimitive(handler->getLastColumnForSource()));
    // After it means past its far edge along the header: right, or down in
    // a turned header.
    QPoint end;
    // The point lies inside the last header, on its final pixel: for a header of 100 by 24 it is
    // (99, 12), or (50, 23) when turned. Without a last header it stays at (0, 0).
    if (last)
        end = d->horizontal() ? QPoint(last->width() - 1, last->height() / 2)
                                     : QPoint(last->width() / 2, last->height() - 1);
    return handler->checkDropColumnTarget(end, last) ? 2 : 1;
}

// The headers follow the root's scrolling along their own axis only. Scrolling through the rows
// must not move them, so the other axis reports 0 here and in scrollY().
int GridTableHeaderPanelPrimitive::scrollX() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    const GridViewPrimitiveBase *r = d->root();
    return r && d->horizontal() ? r->scrollX() : 0;
}

int GridTableHeaderPanelPrimitive::scrollY() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    const GridViewPrimitiveBase *r = d->root();
    return r && !d->horizontal() ? r->scrollY() : 0;
}

int GridTableHeaderPanelPrimitive::calculateGridRowHeightEx(const GridRow &row, bool autoHeight) const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return zvl_header_row_height(d->rowMetrics(), d->rowFacts(row, autoHeight));
}

// Takes no automatic size, unlike the height: the facts are always gathered without it.
int GridTableHeaderPanelPrimitive::calculateGridRowWidthEx(const GridRow &row) const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return zvl_header_row_width(d->rowMetrics(), d->rowFacts(row, false));
}

int GridTableHeaderPanelPrimitive::calculateGridSummaryRowLength(const GridRow &row) const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return zvl_header_summary_row_length(d->rowMetrics(), d->rowFacts(row, false), d->horizontal());
}

int GridTableHeaderPanelPrimitive::calculateNewRowHeightEx() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return zvl_header_new_row_height(d->rowMetrics());
}

int GridTableHeaderPanelPrimitive::calculateNewRowWidthEx() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return zvl_header_new_row_width(d->rowMetrics());
}

// Picks the extent across the rows: the height when rows are stacked, the width when records stand
// side by side.
int GridTableHeaderPanelPrimitive::calculateNewRowLength() const
{
    Q_D(const GridTableHeaderPanelPrimitive);
    return d->horizontal() ? calculateNewRowHeightEx() : calculateNewRowWidthEx();
}
