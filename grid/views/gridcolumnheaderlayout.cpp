// SPDX-License-Identifier: MIT
#include "gridcolumnheaderlayout.h"
#include "gridcolumnheaderlayout_p.h"
#include "gridcolumn.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace
{
// Zoomed pixels of an unzoomed length, halves away from zero.
int zoomed(double value, double zoom)
{
    // Rounding to the nearest pixel lets a width stored as pixels / zoom come back unchanged: at
    // zoom 1.5 a width of 100 is stored as about 66.67 and gives 100 again, where cutting off the
    // fraction could lose a pixel.
    const double v = std::round(value * zoom);
    // The range is checked while the value is still a double, because converting one outside the
    // range of int is undefined. A limit of INT_MAX at zoom 2 therefore stays INT_MAX.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

// Gives 1.0 for a zoom that is zero, negative, infinite or NaN; a NaN fails the first comparison.
// Stored widths are divided by the result, so it must not be zero.
double validZoom(double zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

// The view's side: its options, root primitive and columns. The view may
// go before a clone of its header does.
class ViewContext : public GridHeaderLayoutContext
{
public:
    explicit ViewContext(GridViewBase *view)
        : m_view(view)
    { }
    double zoomFactor() const override
    {
        return m_view && m_view->options() ? m_view->options()->zoomFactor() : 1.0;
    }
    bool columnAutoWidth() const override { return m_view && m_view->headerColumnAutoWidth(); }
    // With the view gone both parts of the header count as shown, while auto width, ignored row
    // spans and updating count as off.
    bool isColumnsVisible() const override { return !m_view || m_view->headerColumnsVisible(); }
    bool isGroupsVisible() const override { return !m_view || m_view->headerGroupsVisible(); }
    bool ignoreRowSpanForCells() const override { return m_view && m_view->headerIgnoresRowSpanForCells(); }
    // Once the view is gone the column's own flag decides, and a null column then counts as
    // hidden.
    bool isColumnVisible(const GridColumnBase *column) const override
    {
        return m_view ? m_view->isColumnVisible(column) : column && column->isVisible();
    }
    bool isUpdating() const override { return m_view && m_view->isUpdating(); }
    // Without a view or a root primitive the size stays invalid (-1, -1). The callers take a
    // maximum with 0 or with -1, so such a hint adds nothing to their result.
    QSize columnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode mode) override
    {
        GridViewPrimitiveBase *root = m_view ? m_view->layout() : nullptr;
        QSize size = root ? root->calculateColumnSizeHint(column, mode) : QSize();
        // A header height the view asks for replaces the measured one; it
        // grows with the zoom as the caption's font does.
        const int height = root ? m_view->getColumnHeight(column) : -1;
        // A requested height of 20 at zoom 1.5 gives 30 pixels. Zero or a negative value leaves
        // the measured height in place.
        if (height > 0)
            size.setHeight(qRound(height * zoomFactor()));
        return size;
    }
    // The metrics are collected afresh on each call. Without a root primitive the caller gets the
    // defaults of CellMetrics.
    CellMetrics cellMetrics() const override
    {
        CellMetrics result;
        const GridViewPrimitiveBase *root = m_view ? m_view->layout() : nullptr;
        if (!root)
            return result;
        const GridViewPrimitiveBase::Metrics &m = root->metrics();
        result.zoomFactor = m.zoomFactor;
        result.cellSize = m.cellSize;
        result.summaryCellSize = m.summaryCellSize;
        result.groupSummaryCellSize = m.groupSummaryCellSize;
        result.linesWidth = m.verticalGridLineWidth;
        result.linesHeight = m.horizontalGridLineWidth;
        result.linesHas2D = m.twoDimensionalRowLines;
        return result;
    }
    void columnsChanged() override
    {
        if (m_view)
            m_view->markColumnsChanged();
    }
    GridViewBase *view() const { return m_view; }

private:
    // Not owned. A QPointer turns null when the view is destroyed, and the null checks in this
    // class rely on that.
    QPointer<GridViewBase> m_view;
};
} // namespace

// --- private classes ----------------------------------------------------------

class GridColumnHeaderItemPrivate
{
    Q_DECLARE_PUBLIC(GridColumnHeaderItem)
public:
    GridColumnHeaderItem *q_ptr = nullptr;
    GridColumnHeaderLayout *layout = nullptr;
    GridColumnBase *column = nullptr;
    // Null for a top-level item. It has to agree with the list the item stands in, because
    // parentChildList() picks that list by this pointer.
    GridGroupColumnHeaderItem *parent = nullptr;
    // Set by markStale() and cleared by recalcValues(). While it is set, the limits and the
    // visibility below may be out of date, so read them through the methods that call
    // recalcValues() first.
    mutable bool needsRecalc = true;
    mutable bool firstAtView = false;
    QRect rect;
    // A null rectangle means not worked out yet: setRect() clears it and cellRect() fills it on
    // the next request.
    mutable QRect cellRect;
    // What the header shows, unzoomed. The basis is the width the program
    // or the user last gave: fitting the visible area shares it out anew
    // each time, so a width reached by growing equals the one reached by
    // shrinking.
    mutable double width = ZvlGridDefColumnWidth;
    mutable double basis = ZvlGridDefColumnWidth;
    // Empty until saveState() has met the item while it was visible; restoreState() leaves an item
    // without a value alone.
    std::optional<double> savedWidth;
    // The limits are unzoomed, as the width is; minWidth() and maxWidth() return them in zoomed
    // pixels.
    mutable int maxWidth = ZvlGridMaxTableColumnWidth;
    mutable int minWidth = ZvlGridMinTableColumnWidth;
    // Working value of a distribution, in zoomed pixels; -1 marks an item whose width has not been
    // decided yet. It means nothing between distributions.
    int newWidth = -1;
    int rowSpan = 1;
    // Row among the siblings, counted from 0; several siblings may share one. Empty rows in
    // between are closed when the band's limits are worked out.
    int row = 0;
    mutable bool visible = true;
    // Both indexes are filled in while realigning and stay -1 for bands and hidden columns.
    // layoutRowIndex counts the rows that show something, itemRowIndex is the cell row a column
    // starts in, so the spans of earlier rows move it on.
    int layoutRowIndex = -1;
    int itemRowIndex = -1;

    // The width a distribution starts from: what is shown while a user's
    // resize is applied, the basis otherwise.
    int distributionWidth(bool fromBasis) const;
    // A distribution's result; kept as the basis only when a user's resize
    // made it.
    void applyWidth(int width, bool commit);
};

// The band's share of the state. Width, row and parent of the same band live in the base class's
// private object, which is why band methods fetch both, as d and as base.
class GridGroupColumnHeaderItemPrivate
{
    Q_DECLARE_PUBLIC(GridGroupColumnHeaderItem)
public:
    GridGroupColumnHeaderItem *q_ptr = nullptr;
    // Not owned: the layout deletes the items. The list is mutable because const methods hand it
    // out for changing.
    mutable QList<GridColumnHeaderItem *> children;
    // One past the last row that holds a visible child, or 0 if none is visible. Loops over the
    // band's rows stop here.
    mutable int childRowCount = 0;
};

// The tree of header items and the results of the last realign. Changes to the tree mark values
// stale, and they are worked out again when somebody reads them.
class GridColumnHeaderLayoutPrivate
{
    Q_DECLARE_PUBLIC(GridColumnHeaderLayout)
public:
    GridColumnHeaderLayout *q_ptr = nullptr;
    // Owns the items, bands included, and finds them by column. The top-level list, the children
    // lists and the navigation order hold the same pointers without owning them.
    QHash<GridColumnBase *, GridColumnHeaderItem *> allItems;
    QList<GridColumnHeaderItem *> items;
    mutable QList<GridColumnHeaderItem *> columnsOrdered;
    // The sizes are (-1, -1) until the first realign() has filled them.
    QSize viewSize = QSize(-1, -1);
    QSize groupsViewSize = QSize(-1, -1);
    QSize columnsViewSize = QSize(-1, -1);
    bool vertical = false;
    int groupLevelCount = 0;
    int layoutRowCount = 0;
    int itemRowCount = 0;
    QSize areaSize = QSize(-1, -1);
    int indentAtBeginning = 0;
    int indentAtEnd = 0;
    // Below 0 means that no band height was measured; rowGroupItemHeight() then uses the height of
    // the column captions.
    int groupItemHeight = -1;
    int columnItemHeight = -1;
    // Set while a user's resize is shared out. ignore() and the distribution behave differently
    // while it is set, so it has to be null again afterwards.
    GridColumnHeaderItem *changedItem = nullptr;
    mutable bool columnsOrderChanged = true;

    // The context in use. It points to ownContext when the layout was made for a view; otherwise
    // it belongs to the caller and has to outlive this layout.
    GridHeaderLayoutContext *context = nullptr;
    std::unique_ptr<GridHeaderLayoutContext> ownContext;

    double zoom() const { return validZoom(context->zoomFactor()); }
    // The navigation order: visible columns left to right, the columns of a
    // band row by row. Rebuilt whenever the tree, the rows or the visibility
    // changed since, so a search inside a batch sees the batch's own order.
    void ensureColumnsOrdered() const;
    void appendOrdered(const QList<GridColumnHeaderItem *> &list) const;
    void markStale();
    static GridColumnHeaderItem *findAlignment(const QList<GridColumnHeaderItem *> &list, bool group, int n,
                                               bool visibleOnly);
    int bestFitChildren(const QList<GridColumnHeaderItem *> &list, Zarvel::BestFitMode mode);

    // A band is as wide as the widest row of what it holds, at the widths
    // those were given: a column that joins, leaves or is resized by the
    // program keeps its width and the bands around it follow.
    QHash<GridGroupColumnHeaderItem *, QList<GridColumnHeaderItem *>> bandContents() const;
    void fitChangedBands(const QHash<GridGroupColumnHeaderItem *, QList<GridColumnHeaderItem *>> &before);
    void fitBandAndAbove(GridGroupColumnHeaderItem *band);
};

// --- GridColumnHeaderItem -----------------------------------------------------------------

int GridColumnHeaderItemPrivate::distributionWidth(bool fromBasis) const
{
    Q_Q(const GridColumnHeaderItem);
    if (!fromBasis)
        return q->width();
    q->width(); // an aligned item takes its alignment item's values first
    return zoomed(basis, layout->d_func()->zoom());
}

void GridColumnHeaderItemPrivate::applyWidth(int w, bool commit)
{
    Q_Q(GridColumnHeaderItem);
    // The maximum is applied last, so it wins where the limits contradict each other.
    w = std::min(std::max(w, q->minWidth()), q->maxWidth());
    // Always the same stored value for the same result, whatever was
    // stored before.
    width = w / layout->d_func()->zoom();
    // A column with basis 100 that is squeezed to 75 without a commit keeps 100 as its basis, and
    // the next distribution starts from 100 again.
    if (commit)
        basis = width;
}

GridColumnHeaderItem::GridColumnHeaderItem(GridColumnHeaderLayout *layout, const GridColumnBase *column)
    : zvl_d_GridColumnHeaderItem(std::make_unique<GridColumnHeaderItemPrivate>())
{
    Q_D(GridColumnHeaderItem);
    d->q_ptr = this;
    d->layout = layout;
    d->column = const_cast<GridColumnBase *>(column);
}

GridColumnHeaderItem::~GridColumnHeaderItem() = default;

bool GridColumnHeaderItem::isGroupItem() const
{
    return false;
}

// The cell rectangle is derived from this one, so the cached one is dropped along with the old
// position.
void GridColumnHeaderItem::setRect(const QRect &rect)
{
    Q_D(GridColumnHeaderItem);
    d->rect = rect;
    d->cellRect = QRect();
}

int GridColumnHeaderItem::rowSpan() const
{
    Q_D(const GridColumnHeaderItem);
    return d->rowSpan;
}

// Copies plain values straight into the private object, past the setters and their limits. Layout
// and column come from the constructor, parent and children are linked by the layout's clone(),
// and a saved width is not carried over.
void GridColumnHeaderItem::copyTo(GridColumnHeaderItem *copy) const
{
    Q_D(const GridColumnHeaderItem);
    GridColumnHeaderItemPrivate *c = copy->d_func();
    c->needsRecalc = d->needsRecalc;
    c->firstAtView = d->firstAtView;
    c->rect = d->rect;
    c->cellRect = d->cellRect;
    c->width = d->width;
    c->basis = d->basis;
    c->maxWidth = d->maxWidth;
    c->minWidth = d->minWidth;
    c->newWidth = d->newWidth;
    c->rowSpan = d->rowSpan;
    c->row = d->row;
    c->visible = d->visible;
    c->layoutRowIndex = d->layoutRowIndex;
    c->itemRowIndex = d->itemRowIndex;
}

GridColumnHeaderItem *GridColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    auto *copy = new GridColumnHeaderItem(layout, column());
    copyTo(copy);
    return copy;
}

// The height covers the rows the item spans: with captions 24 high and a span of 2 it is 48.
QSize GridColumnHeaderItem::sizeHint() const
{
    return QSize(width(), layout()->rowItemHeight() * rowSpan());
}

// The indexes and counts come from the last realign(), so the answer holds for that arrangement.
// Below a horizontal header the span counts too: an item in row 1 with span 2 is at the bottom of
// 3 rows.
bool GridColumnHeaderItem::isBottom() const
{
    const GridColumnHeaderLayout *l = layout();
    if (!l->vertical())
        return itemRowIndex() + rowSpan() == l->itemRowCount();
    return layoutRowIndex() + 1 == l->layoutRowCount();
}

// Works out the unzoomed limits. The column's extra width is added to both: extra 10 with limits
// 20 and 200 gives 30 and 210. An item without a column keeps the limits it has.
void GridColumnHeaderItem::calcMinMaxWidth()
{
    Q_D(GridColumnHeaderItem);
    const GridColumnBase *c = d->column;
    if (!c)
        return;
    if (!d->layout->vertical()) {
        const int e = c->extraWidth();
        d->minWidth = e + c->minWidth();
        d->maxWidth = e + c->maxWidth();
        return;
    }
    // Across a vertical header the items of one band row share one width,
    // and with it the limits.
    int minimum = ZvlGridMinTableColumnWidth;
    int maximum = ZvlGridMaxTableColumnWidth;
    // The strictest limits of the row win: siblings allowing 20 to 200 and 50 to 120 leave 50 to
    // 120. Hidden siblings count as well.
    for (const GridColumnHeaderItem *sibling : std::as_const(parentChildList())) {
        const GridColumnBase *s = sibling->column();
        if (sibling->row() != d->row || !s)
            continue;
        const int e = s->extraWidth();
        minimum = std::max(minimum, e + s->minWidth());
        maximum = std::min(maximum, e + s->maxWidth());
    }
    d->minWidth = minimum;
    d->maxWidth = maximum;
}

GridColumnHeaderLayout *GridColumnHeaderItem::layout() const
{
    Q_D(const GridColumnHeaderItem);
    return d->layout;
}

GridColumnBase *GridColumnHeaderItem::column() const
{
    Q_D(const GridColumnHeaderItem);
    return d->column;
}

GridGroupColumnHeaderItem *GridColumnHeaderItem::parent() const
{
    Q_D(const GridColumnHeaderItem);
    return d->parent;
}

// Returns the list itself, not a copy: what callers add, remove or move changes the tree. The
// choice depends on the parent pointer, so an item must leave its list before that pointer
// changes.
QList<GridColumnHeaderItem *> &GridColumnHeaderItem::parentChildList() const
{
    Q_D(const GridColumnHeaderItem);
    if (d->parent)
        return d->parent->d_func()->children;
    return d->layout->d_func()->items;
}

QRect GridColumnHeaderItem::rect() const
{
    Q_D(const GridColumnHeaderItem);
    return d->rect;
}

// width() is called for its side effect: in a vertical header it first brings in the values of the
// alignment item.
double GridColumnHeaderItem::widthF() const
{
    Q_D(const GridColumnHeaderItem);
    width();
    return d->width;
}

// Takes an unzoomed width as both the shown one and the basis, without checking the limits. A
// later distribution clamps what is shown.
void GridColumnHeaderItem::setWidthF(double width)
{
    Q_D(GridColumnHeaderItem);
    d->width = width;
    d->basis = width;
}

// In a vertical header the items of one row or band level share a width. The alignment item holds
// it and the others copy it here on each read, so a width set directly on another item lasts until
// the next call.
int GridColumnHeaderItem::width() const
{
    Q_D(const GridColumnHeaderItem);
    if (d->layout->vertical()) {
        const GridColumnHeaderItem *a = d->layout->alignementItem(this);
        if (a != this) {
            d->width = a->d_func()->width;
            d->basis = a->d_func()->basis;
        }
    }
    return zoomed(d->width, d->layout->d_func()->zoom());
}

// Takes zoomed pixels and clamps them, the maximum last. It changes this item alone; the layout's
// setWidth() is the one that makes neighbours and bands follow. False means that the clamped width
// is already shown, and then the stored value keeps its fraction.
bool GridColumnHeaderItem::setWidth(int width)
{
    Q_D(GridColumnHeaderItem);
    width = std::max(width, minWidth());
    width = std::min(width, maxWidth());
    if (width == this->width())
        return false;
    d->width = width / d->layout->d_func()->zoom();
    d->basis = d->width;
    return true;
}

// The limits are brought up to date first and then zoomed. For a band this also closes gaps
// between the rows of its children, which ensureColumnsOrdered() makes use of.
int GridColumnHeaderItem::minWidth() const
{
    recalcValues();
    Q_D(const GridColumnHeaderItem);
    return zoomed(d->minWidth, d->layout->d_func()->zoom());
}

int GridColumnHeaderItem::maxWidth() const
{
    recalcValues();
    Q_D(const GridColumnHeaderItem);
    return zoomed(d->maxWidth, d->layout->d_func()->zoom());
}

int GridColumnHeaderItem::row() const
{
    Q_D(const GridColumnHeaderItem);
    return d->row;
}

void GridColumnHeaderItem::setRow(int row)
{
    Q_D(GridColumnHeaderItem);
    // The row loops count upwards from 0 and would never reach a negative
    // row.
    d->row = std::max(row, 0);
}

void GridColumnHeaderItem::setRowSpan(int span)
{
    Q_D(GridColumnHeaderItem);
    d->rowSpan = span <= 0 ? 1 : span;
}

int GridColumnHeaderItem::layoutRowIndex() const
{
    Q_D(const GridColumnHeaderItem);
    return d->layoutRowIndex;
}

int GridColumnHeaderItem::itemRowIndex() const
{
    Q_D(const GridColumnHeaderItem);
    return d->itemRowIndex;
}

// Position among the siblings, hidden ones and those of other rows included; -1 if the item is not
// in its list.
int GridColumnHeaderItem::visualIndex() const
{
    return int(parentChildList().indexOf(const_cast<GridColumnHeaderItem *>(this)));
}

void GridColumnHeaderItem::setVisualIndex(int index)
{
    QList<GridColumnHeaderItem *> &list = parentChildList();
    const qsizetype from = list.indexOf(this);
    if (from < 0)
        return;
    // The target is clamped to the list: index 10 among 4 siblings becomes 3, and a negative one
    // becomes 0.
    const qsizetype to = std::max<qsizetype>(0, std::min<qsizetype>(index, list.size() - 1));
    list.move(from, to);
}

namespace
{
// A column come into another place (another band, or out of the bands)
// takes a row that stands there: the row it had belongs to the place it
// left. It keeps its number where a column of the new place stands in that
// row, else joins the last row there, as a column dropped at the end would,
// rather than stand in a row of its own past the others; out of the bands
// it is in the first row.
void fitRowToPlace(GridColumnHeaderItem *column)
{
    // Bands keep their row when they move; the rows of the new place are matched for columns
    // alone.
    if (column->isGroupItem())
        return;
    int lastRow = -1;
    bool rowTaken = false;
    if (column->parent()) {
        for (const GridColumnHeaderItem *sibling : std::as_const(column->parentChildList())) {
            if (sibling == column || sibling->isGroupItem())
                continue;
            lastRow = std::max(lastRow, sibling->row());
            rowTaken = rowTaken || sibling->row() == column->row();
        }
    }
    // A column from row 3 that joins a band with columns in rows 0 and 1 gets row 1. With no
    // sibling columns lastRow is -1, which gives row 0.
    if (!rowTaken)
        column->setRow(std::max(lastRow, 0));
}
} // namespace

// The item leaves its old list while the parent pointer still leads there, then the pointer
// changes and the item goes to the end of the new list. The rows and widths of the bands are left
// to the caller.
void GridColumnHeaderItem::setParent(GridGroupColumnHeaderItem *band)
{
    Q_D(GridColumnHeaderItem);
    parentChildList().removeOne(this);
    d->parent = band;
    // A column never stands beside bands: it goes down to the first band
    // that holds columns.
    QList<GridColumnHeaderItem *> &list = parentChildList();
    if (!list.isEmpty() && list.first()->isGroupItem()) {
        if (GridGroupColumnHeaderItem *bottom = GridGroupColumnHeaderItem::findBottomItem(list))
            d->parent = bottom;
    }
    parentChildList().append(this);
}

// The walk starts at the item itself, so a band counts as its own descendant. A null band gives
// false.
bool GridColumnHeaderItem::isDescendant(const GridGroupColumnHeaderItem *band) const
{
    for (const GridColumnHeaderItem *it = this; it; it = it->parent()) {
        if (it == band)
            return true;
    }
    return false;
}

bool GridColumnHeaderItem::isVisible() const
{
    Q_D(const GridColumnHeaderItem);
    recalcValues();
    return d->visible;
}

bool GridColumnHeaderItem::isColumnFirstAtView() const
{
    recalcValues();
    // Asked of siblings while they bring their own values up to date: the
    // answer is worked out, not read from a cache a recursion may not have
    // reached yet.
    return calcColumnFirstAtView();
}

// A column is first if no visible sibling stands before it in its row and the same holds for each
// band above it. The second column of the first band is not, and neither is the first column of
// the second band.
bool GridColumnHeaderItem::calcColumnFirstAtView() const
{
    Q_D(const GridColumnHeaderItem);
    if (!d->layout->isShowingFirst(d->column))
        return false;
    return !d->parent || d->parent->isColumnFirstAtView();
}

void GridColumnHeaderItem::recalcValues() const
{
    Q_D(const GridColumnHeaderItem);
    if (!d->needsRecalc)
        return;
    // The flag is cleared before the work starts because the work leads back here: a band asks its
    // children for their visibility, and a child's first-at-view test asks the band again. With
    // the flag still set that would not end.
    d->needsRecalc = false;
    auto *self = const_cast<GridColumnHeaderItem *>(this);
    GridColumnHeaderItem *a = d->layout->vertical() ? d->layout->alignementItem(this) : self;
    if (a != this) {
        // The limits of a shared width belong to the alignment item, so that one is brought up to
        // date first and this item takes them over.
        a->recalcValues();
        d->minWidth = a->d_func()->minWidth;
        d->maxWidth = a->d_func()->maxWidth;
    } else {
        self->calcMinMaxWidth();
    }
    d->visible = d->layout->d_func()->context->isColumnVisible(d->column);
    d->firstAtView = calcColumnFirstAtView();
}

// Looks through the list without regard to rows, so the result may stand in another row than this
// item.
GridColumnHeaderItem *GridColumnHeaderItem::firstSibling(bool visibleOnly) const
{
    for (GridColumnHeaderItem *it : std::as_const(parentChildList())) {
        if (!visibleOnly || it->isVisible())
            return it;
    }
    return nullptr;
}

GridColumnHeaderItem *GridColumnHeaderItem::lastSibling(bool visibleOnly) const
{
    const QList<GridColumnHeaderItem *> &list = parentChildList();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!visibleOnly || (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

// Tells the distribution that this item keeps its width. Outside a user's resize the columns
// without auto width do.
bool GridColumnHeaderItem::ignore() const
{
    Q_D(const GridColumnHeaderItem);
    const GridColumnHeaderItem *changed = d->layout->d_func()->changedItem;
    const bool autoWidth = d->column && d->column->autoWidth();
    if (!changed)
        return !autoWidth;
    // During a resize the last visible item of a row takes part even without auto width, so there
    // is one to absorb the difference unless it is the resized item itself.
    if (!autoWidth && !d->layout->isShowingLast(d->column))
        return true;
    if (changed == this)
        return true;
    if (changed->parent() != d->parent || changed->row() != d->row)
        return false;
    // Within the resized item's row those to its left stay put. With three columns and the second
    // one resized, the first and second keep their widths and the third gives or takes the
    // difference.
    return visualIndex() < changed->visualIndex();
}

QRect GridColumnHeaderItem::cellRect() const
{
    Q_D(const GridColumnHeaderItem);
    if (isGroupItem())
        return QRect();
    // Worked out once for each position. The row indexes used below are set before setRect()
    // clears the cache, so a request after realigning sees matching values.
    if (d->cellRect.isNull()) {
        const GridColumnHeaderLayout *l = d->layout;
        const QSize cell = l->defCellSize();
        QRect r;
        if (!l->vertical()) {
            const int h = cell.height() + l->linesHeight();
            // With cells 20 high and a line of 1 a row takes 21 pixels. A column in item row 1
            // runs from 21 to 41, or to 62 if it spans two rows.
            const int top = d->itemRowIndex * h;
            r.setLeft(d->rect.left());
            r.setRight(d->rect.right());
            r.setTop(top);
            r.setBottom(top + (l->ignoreRowSpanForCells() ? h : rowSpan() * h) - 1);
        } else {
            r.setTop(d->rect.top());
            r.setBottom(d->rect.bottom());
            if (cell.width() == -1) {
                const int g = l->groupsViewSize().width();
                // A cell width of -1 means that the cells are as wide as the header item. The
                // bands' part is subtracted, as the cells start after it, and each layout row adds
                // one line. With bands 30 wide and lines of 1, an item from 30 to 129 gives 0 to
                // 100, and the next row starts at 101.
                r.setLeft(d->rect.left() - g + d->layoutRowIndex * l->linesWidth());
                r.setRight(d->rect.right() - g + (d->layoutRowIndex + 1) * l->linesWidth());
            } else {
                const int s = cell.width() + l->linesWidth();
                // With a fixed cell width the position follows from the layout row alone: width 80
                // and a line of 1 put row 2 at 162 to 242.
                r.setLeft(d->layoutRowIndex * s);
                r.setRight(d->layoutRowIndex * s + s - 1);
            }
        }
        d->cellRect = r;
    }
    return d->cellRect;
}

namespace
{
// The same geometry as cellRect(), with the summary border in place of the grid line and with the
// cell size handed in, so that total and group summaries share it. The result is not cached.
QRect summaryRect(const GridColumnHeaderItem *item, const QSize &cell)
{
    const GridColumnHeaderLayout *l = item->layout();
    const QRect rect = item->rect();
    QRect r;
    if (!l->vertical()) {
        const int h = cell.height() + ZvlGridSummaryCellBorder;
        const int top = item->itemRowIndex() * h;
        r.setLeft(rect.left());
        r.setRight(rect.right());
        r.setTop(top);
        r.setBottom(top + (l->ignoreRowSpanForCells() ? h : item->rowSpan() * h) - 1);
    } else {
        r.setTop(rect.top());
        r.setBottom(rect.bottom());
        if (cell.width() == -1) {
            const int g = l->groupsViewSize().width();
            r.setLeft(rect.left() - g + item->layoutRowIndex() * ZvlGridSummaryCellBorder);
            r.setRight(rect.right() - g + (item->layoutRowIndex() + 1) * ZvlGridSummaryCellBorder);
        } else {
            const int s = cell.width() + ZvlGridSummaryCellBorder;
            r.setLeft(item->layoutRowIndex() * s);
            r.setRight(item->layoutRowIndex() * s + s - 1);
        }
    }
    return r;
}
} // namespace

QRect GridColumnHeaderItem::summaryCellRect() const
{
    return isGroupItem() ? QRect() : summaryRect(this, layout()->defSummaryCellSize());
}

QRect GridColumnHeaderItem::groupSummaryCellRect() const
{
    return isGroupItem() ? QRect() : summaryRect(this, layout()->defGroupSummaryCellSize());
}

// --- GridGroupColumnHeaderItem ------------------------------------------------------------

GridGroupColumnHeaderItem::GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, const GridColumnBase *band)
    : GridColumnHeaderItem(layout, band)
    , zvl_d_GridGroupColumnHeaderItem(std::make_unique<GridGroupColumnHeaderItemPrivate>())
{
    Q_D(GridGroupColumnHeaderItem);
    d->q_ptr = this;
}

GridGroupColumnHeaderItem::~GridGroupColumnHeaderItem() = default;

bool GridGroupColumnHeaderItem::isGroupItem() const
{
    return true;
}

void GridGroupColumnHeaderItem::setRect(const QRect &rect)
{
    GridColumnHeaderItem::setRect(rect);
    // Placing a band places its children, and child bands do the same in turn, so setting the
    // rectangle of a top-level band lays out the whole branch.
    realignChildren();
}

int GridGroupColumnHeaderItem::rowSpan() const
{
    // Bands holding columns reach down to the same line.
    if (!isBottom())
        return 1;
    // With 3 levels, a band holding columns spans 3 rows at level 1, 2 at level 2 and 1 at level
    // 3. The maximum covers a level count that has not been updated yet.
    return std::max(1, layout()->groupLevelCount() - level() + 1);
}

// The copy starts without children; the layout's clone() adds them once the items they map to
// exist.
GridColumnHeaderItem *GridGroupColumnHeaderItem::clone(GridColumnHeaderLayout *layout) const
{
    Q_D(const GridGroupColumnHeaderItem);
    auto *copy = new GridGroupColumnHeaderItem(layout, column());
    copyTo(copy);
    copy->d_func()->childRowCount = d->childRowCount;
    return copy;
}

QSize GridGroupColumnHeaderItem::sizeHint() const
{
    const GridColumnHeaderLayout *l = layout();
    const int h = l->rowGroupItemHeight();
    if (!l->vertical())
        return QSize(width(), h * rowSpan());
    int w = std::max(h, width());
    const int lvl = level();
    // A band that reaches over deeper levels is as wide as those levels together. Each level is as
    // wide as its first band, but at least h, which is also taken where no band is found.
    for (int next = lvl + 1; next <= lvl + rowSpan() - 1; ++next) {
        const GridColumnHeaderItem *a = l->alignementItem(true, next, false);
        w += std::max(h, a ? a->width() : 0);
    }
    return QSize(w, h);
}

// Judged by the first child alone. A band without children counts as bottom, so it can take
// columns.
bool GridGroupColumnHeaderItem::isBottom() const
{
    Q_D(const GridGroupColumnHeaderItem);
    const QList<GridColumnHeaderItem *> &children = d->children;
    return children.isEmpty() || !children.first()->isGroupItem();
}

// Combines the band's own limits with those of its children and tidies the child rows on the way:
// empty rows are closed and childRowCount is counted anew.
void GridGroupColumnHeaderItem::calcMinMaxWidth()
{
    Q_D(GridGroupColumnHeaderItem);
    GridColumnHeaderItem::calcMinMaxWidth();
    GridColumnHeaderItemPrivate *base = GridColumnHeaderItem::d_func();
    const bool vertical = layout()->vertical();
    d->childRowCount = 0;
    qsizetype remaining = d->children.size();
    int i = 0;
    bool shift = false;
    while (remaining > 0) {
        bool met = false;
        int minSum = 0;
        int maxSum = 0;
        for (GridColumnHeaderItem *child : std::as_const(d->children)) {
            GridColumnHeaderItemPrivate *c = child->d_func();
            // Rows 0 and 2 show how a gap closes: pass 1 finds nothing and sets shift, the
            // repeated pass 1 turns row 2 into 1 and meets it there. Row i is not left until an
            // item has been found in it.
            if (c->row > i && shift)
                --c->row;
            if (c->row != i)
                continue;
            --remaining;
            met = true;
            // isVisible() has to come before the limits are read, because it brings the child's
            // own values up to date.
            if (child->isVisible()) {
                d->childRowCount = std::max(d->childRowCount, c->row + 1);
                minSum += c->minWidth;
                maxSum += c->maxWidth;
            }
        }
        if (!vertical) {
            // Rows with minimums 40 + 30 and 50 ask for at least 70. The maximum is cut to the
            // smallest sum of a row, and a row without visible children, whose sum is 0, must not
            // cut it to nothing.
            base->minWidth = std::max(base->minWidth, minSum);
            if (maxSum > 0)
                base->maxWidth = std::min(base->maxWidth, maxSum);
        }
        if (met) {
            ++i;
            shift = false;
        } else {
            // No child in this row: every later row moves up by one.
            shift = true;
        }
    }
}

// Moves the band with what it holds. It cannot become its own parent, and moving it below one of
// its descendants is resolved first, since the tree would otherwise contain a loop.
void GridGroupColumnHeaderItem::setParent(GridGroupColumnHeaderItem *band)
{
    Q_D(GridGroupColumnHeaderItem);
    if (band == this)
        return;
    GridColumnHeaderItemPrivate *base = GridColumnHeaderItem::d_func();
    QList<GridColumnHeaderItem *> &current = parentChildList();
    const qsizetype p = current.indexOf(this);
    current.removeAt(p);
    // If band A holds B, B holds C and A is to go below C, then B takes A's old position, C stays
    // in B, and A is appended to C.
    if (band && band->isDescendant(this)) {
        // The child band on the way to the new parent takes this band's place.
        GridColumnHeaderItem *child = band;
        while (child->parent() != this)
            child = child->parent();
        d->children.removeOne(child);
        child->d_func()->parent = base->parent;
        current.insert(std::max<qsizetype>(p, 0), child);
    }
    base->parent = band;
    QList<GridColumnHeaderItem *> &list = parentChildList();
    // The new place holds columns directly. They move into this band before it is appended, so
    // that it does not stand beside them. A copy of the list is walked because setParent() edits
    // the original.
    if (!list.isEmpty() && !list.first()->isGroupItem()) {
        const QList<GridColumnHeaderItem *> columns = list;
        for (GridColumnHeaderItem *c : columns)
            c->setParent(this);
    }
    parentChildList().append(this);
}

QList<GridColumnHeaderItem *> &GridGroupColumnHeaderItem::items() const
{
    Q_D(const GridGroupColumnHeaderItem);
    return d->children;
}

// Looks at direct children only; the layout's getItem() finds items at any depth.
GridColumnHeaderItem *GridGroupColumnHeaderItem::getItem(const GridColumnBase *column) const
{
    Q_D(const GridGroupColumnHeaderItem);
    for (GridColumnHeaderItem *child : std::as_const(d->children)) {
        if (child->column() == column)
            return child;
    }
    return nullptr;
}

// Merely unlinks the child: it is not deleted and not added to the top-level list, which is left
// to the caller.
void GridGroupColumnHeaderItem::removeItem(const GridColumnBase *column)
{
    Q_D(GridGroupColumnHeaderItem);
    if (GridColumnHeaderItem *child = getItem(column)) {
        d->children.removeOne(child);
        child->d_func()->parent = nullptr;
    }
}

// Top-level bands are level 1 and each parent adds one. It is counted on each call, so it stays
// right when bands move.
int GridGroupColumnHeaderItem::level() const
{
    int result = 1;
    for (const GridColumnHeaderItem *p = parent(); p; p = p->parent())
        ++result;
    return result;
}

int GridGroupColumnHeaderItem::childRowCount() const
{
    Q_D(const GridGroupColumnHeaderItem);
    return d->childRowCount;
}

void GridGroupColumnHeaderItem::setChildrenParent(GridGroupColumnHeaderItem *band)
{
    Q_D(GridGroupColumnHeaderItem);
    // A copy is walked, since each setParent() takes the child out of the original list.
    const QList<GridColumnHeaderItem *> children = d->children;
    for (GridColumnHeaderItem *child : children) {
        child->setParent(band);
        fitRowToPlace(child);
    }
}

// Shares the width out in each row on its own. The result is what a row needs beyond the given
// width, negative if it stays short of it, and setWidth() passes that on to the band.
int GridGroupColumnHeaderItem::adjustHorizontaly(int width)
{
    Q_D(GridGroupColumnHeaderItem);
    // childRowCount has to be current before the loop below uses it.
    recalcValues();
    int overflow = 0;
    const bool keep = layout()->vertical();
    const GridColumnHeaderItem *changed = layout()->d_func()->changedItem;
    const int changedRow = changed && changed->parent() == this ? changed->row() : -1;
    for (int i = 0; i < d->childRowCount; ++i) {
        const int o = GridColumnHeaderLayout::adjustHorizontaly(
            d->children, width, GridColumnHeaderLayout::calculateRowWidth(d->children, i), i, keep);
        // The resized item's row decides what the band has to give or take;
        // otherwise the row that overflows most.
        if (i == changedRow || (changedRow < 0 && std::abs(o) > std::abs(overflow)))
            overflow = o;
    }
    return overflow;
}

// Places the children next to the band's own cell: below it in a horizontal header, to the right
// in a vertical one, where the band's rows stand side by side. It also enlarges the layout's view
// sizes and row counts, which realign() has reset before.
void GridGroupColumnHeaderItem::realignChildren()
{
    Q_D(GridGroupColumnHeaderItem);
    GridColumnHeaderLayout *l = layout();
    GridColumnHeaderLayoutPrivate *ld = l->d_func();
    GridColumnHeaderItemPrivate *base = GridColumnHeaderItem::d_func();
    const bool vertical = l->vertical();
    // The children get their widths before anything is placed, as their size hints below depend on
    // them.
    adjustHorizontaly(width());

    const bool bottom = isBottom();
    const QRect own = base->rect;
    int x = own.left();
    int y = own.top();
    if (!vertical) {
        // The band's cell ends here and the columns' part begins. The furthest end of a band that
        // holds columns decides how large the bands' part is.
        y = own.bottom() + 1;
        if (bottom)
            ld->groupsViewSize.setHeight(std::max(ld->groupsViewSize.height(), y));
    } else {
        x = own.right() + 1;
        if (bottom)
            ld->groupsViewSize.setWidth(std::max(ld->groupsViewSize.width(), x));
    }

    qsizetype remaining = d->children.size();
    int layoutRow = 0;
    int i = 0;
    // In a vertical header the item rows run on from one band to the next, so this band starts
    // where the count stands. In a horizontal one the bands stand side by side and each starts at
    // 0.
    int itemRowBase = vertical ? ld->itemRowCount : 0;
    const bool ignoreSpans = l->ignoreRowSpanForCells();
    while (remaining > 0) {
        int span = 0;
        int rowHeight = 0;
        int rowWidth = 0;
        for (GridColumnHeaderItem *child : std::as_const(d->children)) {
            GridColumnHeaderItemPrivate *c = child->d_func();
            if (c->row != i)
                continue;
            // Hidden children are reset as well, so that no index of an earlier arrangement
            // survives.
            c->layoutRowIndex = -1;
            c->itemRowIndex = -1;
            --remaining;
            if (!child->isVisible())
                continue;
            if (!child->isGroupItem()) {
                c->layoutRowIndex = layoutRow;
                c->itemRowIndex = itemRowBase;
            }
            // In a horizontal header a row is as high as its tallest span: spans 1 and 2 side by
            // side make the next row start two item rows further on. In a vertical one the items
            // lie below each other and their spans add up.
            if (!vertical)
                span = ignoreSpans ? 1 : std::max(span, child->rowSpan());
            else
                span += child->rowSpan();
            const QSize hint = child->sizeHint();
            child->setRect(QRect(QPoint(x, y), hint));
            if (!vertical) {
                x += hint.width();
                rowWidth += hint.width();
                rowHeight = std::max(rowHeight, hint.height());
            } else {
                // A child band has just stretched its own cell down over its
                // children: the next sibling starts below all of that.
                const int extent = child->rect().height();
                y += extent;
                rowHeight += extent;
                base->rect.setBottom(std::max(base->rect.bottom(), y - 1));
                rowWidth = std::max(rowWidth, hint.width());
            }
        }
        if (!vertical) {
            ld->viewSize.setHeight(std::max(ld->viewSize.height(), y + rowHeight));
        } else {
            // A band with nothing shown in this row still leaves room for it if another band shows
            // a column there, so the rows of the different bands stay in line.
            if (rowWidth == 0 && bottom) {
                if (const GridColumnHeaderItem *a = l->alignementItem(false, i, true))
                    rowWidth = a->sizeHint().width();
            }
            ld->viewSize.setWidth(std::max(ld->viewSize.width(), x + rowWidth));
        }
        // Rows in which nothing is shown get no layout row, so the cells of the next row close up.
        if (rowWidth > 0 || rowHeight != 0)
            ++layoutRow;
        ++i;
        ld->itemRowCount = std::max(ld->itemRowCount, itemRowBase + span);
        if (!vertical) {
            // The next row starts below this one at the band's left edge; in a vertical header it
            // starts to the right of it at the band's top.
            y += rowHeight;
            x = own.left();
            itemRowBase += span;
        } else {
            x += rowWidth;
            y = own.top();
        }
    }
    ld->layoutRowCount = std::max(ld->layoutRowCount, layoutRow);
}

// Follows the first band of each level down to one that holds columns or nothing. It returns null
// if the list is empty or starts with a column.
GridGroupColumnHeaderItem *GridGroupColumnHeaderItem::findBottomItem(const QList<GridColumnHeaderItem *> &items)
{
    if (items.isEmpty() || !items.first()->isGroupItem())
        return nullptr;
    auto *band = static_cast<GridGroupColumnHeaderItem *>(items.first());
    while (!band->isBottom())
        band = static_cast<GridGroupColumnHeaderItem *>(band->items().first());
    return band;
}

// --- GridColumnHeaderLayout ---------------------------------------------------------------

QHash<GridGroupColumnHeaderItem *, QList<GridColumnHeaderItem *>> GridColumnHeaderLayoutPrivate::bandContents() const
{
    // A record of the bands' children, to be taken before the tree changes and handed to
    // fitChangedBands() afterwards. The copies are cheap, as the lists are implicitly shared until
    // one of them is changed.
    QHash<GridGroupColumnHeaderItem *, QList<GridColumnHeaderItem *>> result;
    if (vertical)
        return result;
    for (GridColumnHeaderItem *item : std::as_const(allItems)) {
        if (item->isGroupItem()) {
            auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
            result.insert(band, band->items());
        }
    }
    return result;
}

void GridColumnHeaderLayoutPrivate::fitChangedBands(
    const QHash<GridGroupColumnHeaderItem *, QList<GridColumnHeaderItem *>> &before)
{
    // Across a vertical header a band's width is the width of its level, not
    // of its rows.
    if (vertical)
        return;
    QList<GridGroupColumnHeaderItem *> changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The recorded bands must still exist here, which is why removeItem() takes its band out
        // of allItems before the record is made. A child deleted since does no harm, as the lists
        // compare pointers without following them.
        if (allItems.contains(it.key()->column()) && it.key()->items() != it.value())
            changed.append(it.key());
    }
    // Inner bands first, so that an outer one sums their new widths.
    std::sort(changed.begin(), changed.end(), [](const GridGroupColumnHeaderItem *a, const GridGroupColumnHeaderItem *b) {
        return a->level() > b->level();
    });
    for (GridGroupColumnHeaderItem *band : std::as_const(changed))
        fitBandAndAbove(band);
}

void GridColumnHeaderLayoutPrivate::fitBandAndAbove(GridGroupColumnHeaderItem *band)
{
    // Works upwards, because the new width of this band changes the row it stands in one level
    // higher.
    for (; band; band = band->parent()) {
        QMap<int, double> rows;
        for (const GridColumnHeaderItem *child : std::as_const(band->items())) {
            // Asked of the view rather than the item: the item's cached
            // answer would close up the band's rows before the caller has
            // placed them all.
            if (context->isColumnVisible(child->column()))
                rows[child->row()] += child->d_func()->basis;
        }
        // A band with nothing shown keeps the width it has.
        if (rows.isEmpty())
            return;
        // With children of basis 100 and 80 in row 0 and 120 in row 1 the band becomes 180 wide.
        // The bases are used, not the shown widths, so a squeezed column does not narrow its band
        // for good.
        band->setWidthF(*std::max_element(rows.cbegin(), rows.cend()));
    }
}

namespace
{
// How far a visible item reaches down a vertical header: a band's rows stand
// side by side, each as tall as its children stacked, and the band's own
// cell stretches over the tallest.
int verticalExtent(const GridColumnHeaderItem *item)
{
    // Measured from size hints, so it can be asked before the items are placed; realign() uses it
    // to find the room the end columns need.
    int extent = item->sizeHint().height();
    if (!item->isGroupItem())
        return extent;
    const auto *band = static_cast<const GridGroupColumnHeaderItem *>(item);
    for (int row = 0; row < band->childRowCount(); ++row) {
        int sum = 0;
        for (const GridColumnHeaderItem *child : std::as_const(band->items())) {
            if (child->row() == row && child->isVisible())
                sum += verticalExtent(child);
        }
        extent = std::max(extent, sum);
    }
    return extent;
}
} // namespace

void GridColumnHeaderLayoutPrivate::appendOrdered(const QList<GridColumnHeaderItem *> &list) const
{
    if (list.isEmpty())
        return;
    // The first item tells what the list holds. Bands are followed in list order and a hidden one
    // leaves out all it contains.
    if (list.first()->isGroupItem()) {
        for (GridColumnHeaderItem *band : list) {
            if (band->isVisible())
                appendOrdered(static_cast<GridGroupColumnHeaderItem *>(band)->items());
        }
        return;
    }
    // Columns of a band, row by row, each row in list order.
    QList<GridColumnHeaderItem *> columns;
    for (GridColumnHeaderItem *c : list) {
        if (c->isVisible())
            columns.append(c);
    }
    // The stable sort keeps the list order within a row: columns a, b, c, d in rows 1, 0, 1, 0
    // come out as b, d, a, c.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const GridColumnHeaderItem *a, const GridColumnHeaderItem *b) { return a->row() < b->row(); });
    columnsOrdered.append(columns);
}

void GridColumnHeaderLayoutPrivate::ensureColumnsOrdered() const
{
    if (!columnsOrderChanged)
        return;
    columnsOrdered.clear();
    // Visible top-level columns in order, then each visible band's columns.
    for (GridColumnHeaderItem *item : items) {
        if (!item->isVisible())
            continue;
        if (item->isGroupItem()) {
            // Rows are compacted by the band's limits.
            item->minWidth();
            appendOrdered(static_cast<GridGroupColumnHeaderItem *>(item)->items());
        } else {
            columnsOrdered.append(item);
        }
    }
    // Cleared at the end; the next markStale() sets it again, and until then the list is reused.
    columnsOrderChanged = false;
}

// Sets flags and calculates nothing, so several changes in a row cost one recalculation. The item
// flag covers limits and visibility, the layout flag the navigation order.
void GridColumnHeaderLayoutPrivate::markStale()
{
    for (GridColumnHeaderItem *item : std::as_const(allItems))
        item->d_func()->needsRecalc = true;
    columnsOrderChanged = true;
}

GridColumnHeaderItem *GridColumnHeaderLayoutPrivate::findAlignment(const QList<GridColumnHeaderItem *> &list,
                                                                   bool group, int n, bool visibleOnly)
{
    // Searches depth first and returns the first match, which makes one item stand for its row or
    // level in the whole header. With visibleOnly a hidden band is skipped together with its
    // contents.
    for (GridColumnHeaderItem *item : list) {
        if (visibleOnly && !item->isVisible())
            continue;
        if (item->isGroupItem()) {
            auto *band = static_cast<GridGroupColumnHeaderItem *>(item);
            if (group && band->level() == n)
                return band;
            if (GridColumnHeaderItem *found = findAlignment(band->items(), group, n, visibleOnly))
                return found;
        } else {
            // Meeting a column ends the search for a band in this list; the caller goes on with
            // the next branch.
            if (group)
                return nullptr;
            if (item->row() == n)
                return item;
        }
    }
    return nullptr;
}

// Fits the items row by row and returns the width of the widest row, which is what a band around
// them needs.
int GridColumnHeaderLayoutPrivate::bestFitChildren(const QList<GridColumnHeaderItem *> &list,
                                                   Zarvel::BestFitMode mode)
{
    Q_Q(GridColumnHeaderLayout);
    int widest = 0;
    qsizetype visited = 0;
    // Hidden items count as visited too, so the loop ends once the row of the last item has been
    // passed, even with empty rows in between.
    for (int i = 0; visited < list.size(); ++i) {
        int total = 0;
        for (GridColumnHeaderItem *item : list) {
            if (item->row() != i)
                continue;
            ++visited;
            if (!item->isVisible())
                continue;
            q->bestFit(item, mode);
            total += item->width();
        }
        widest = std::max(widest, total);
    }
    return widest;
}

GridColumnHeaderLayout::GridColumnHeaderLayout(GridViewBase *view)
    : zvl_d_GridColumnHeaderLayout(std::make_unique<GridColumnHeaderLayoutPrivate>())
{
    Q_D(GridColumnHeaderLayout);
    d->q_ptr = this;
    d->ownContext = std::make_unique<ViewContext>(view);
    // The context has to be in place before changed(), which reports to it.
    d->context = d->ownContext.get();
    changed();
}

GridColumnHeaderLayout::GridColumnHeaderLayout(GridHeaderLayoutContext *context)
    : zvl_d_GridColumnHeaderLayout(std::make_unique<GridColumnHeaderLayoutPrivate>())
{
    Q_D(GridColumnHeaderLayout);
    d->q_ptr = this;
    d->context = context;
    changed();
}

GridColumnHeaderLayout::~GridColumnHeaderLayout()
{
    Q_D(GridColumnHeaderLayout);
    // Deletes bands and columns alike from the one owning container; the other lists merely refer
    // to them.
    qDeleteAll(d->allItems);
}

GridViewBase *GridColumnHeaderLayout::view() const
{
    // A copy may outlive the view it was made for.
    Q_D(const GridColumnHeaderLayout);
    // The cast holds because ownContext is set in one place, to a ViewContext. A layout made with
    // a foreign context has no view to return.
    return d->ownContext ? static_cast<const ViewContext *>(d->ownContext.get())->view() : nullptr;
}

GridColumnHeaderItem *GridColumnHeaderLayout::addItem(const GridColumnBase *column)
{
    Q_D(GridColumnHeaderLayout);
    if (!column)
        return nullptr;
    // Adding a column twice returns the item that exists, with its place and width unchanged,
    // whichever kind it is. A new item goes to the end of the top level.
    if (GridColumnHeaderItem *existing = getItem(column))
        return existing;
    auto *item = new GridColumnHeaderItem(this, column);
    d->allItems.insert(const_cast<GridColumnBase *>(column), item);
    d->items.append(item);
    changed();
    return item;
}

GridColumnHeaderItem *GridColumnHeaderLayout::addGroupItem(const GridColumnBase *band)
{
    Q_D(GridColumnHeaderLayout);
    if (!band)
        return nullptr;
    if (GridColumnHeaderItem *existing = getItem(band))
        return existing;
    auto *item = new GridGroupColumnHeaderItem(this, band);
    d->allItems.insert(const_cast<GridColumnBase *>(band), item);
    d->items.append(item);
    changed();
    return item;
}

void GridColumnHeaderLayout::removeItem(const GridColumnBase *column)
{
    Q_D(GridColumnHeaderLayout);
    // Taken out of the map first, so that the band record made next does not contain a band about
    // to be deleted.
    GridColumnHeaderItem *item = d->allItems.take(const_cast<GridColumnBase *>(column));
    if (!item)
        return;
    const auto before = d->bandContents();
    // The item leaves its list before its children are moved: otherwise columns sent to the top
    // level could be led straight back into it, if it is the first band there.
    item->parentChildList().removeOne(item);
    // The children survive their band and go to the top level, not to the band above. Where bands
    // stand there, columns go down into the first one that holds columns.
    if (item->isGroupItem())
        static_cast<GridGroupColumnHeaderItem *>(item)->setChildrenParent(nullptr);
    // Pointers kept elsewhere are cleared before the item is deleted.
    d->columnsOrdered.removeOne(item);
    if (d->changedItem == item)
        d->changedItem = nullptr;
    delete item;
    d->fitChangedBands(before);
    changed();
}

GridColumnHeaderItem *GridColumnHeaderLayout::getItem(const GridColumnBase *column) const
{
    Q_D(const GridColumnHeaderLayout);
    return d->allItems.value(const_cast<GridColumnBase *>(column));
}

const QList<GridColumnHeaderItem *> &GridColumnHeaderLayout::items() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->items;
}

const QHash<GridColumnBase *, GridColumnHeaderItem *> &GridColumnHeaderLayout::allItems() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->allItems;
}

const QList<GridColumnHeaderItem *> &GridColumnHeaderLayout::columnsOrdered() const
{
    Q_D(const GridColumnHeaderLayout);
    d->ensureColumnsOrdered();
    return d->columnsOrdered;
}

void GridColumnHeaderLayout::setParent(const GridColumnBase *column, const GridColumnBase *parent)
{
    GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return;
    GridColumnHeaderItem *p = parent ? getItem(parent) : nullptr;
    // An unknown parent or one that is not a band leaves the tree as it is, while a null parent
    // asks for the top level.
    if (parent && (!p || !p->isGroupItem()))
        return;
    auto *band = static_cast<GridGroupColumnHeaderItem *>(p);
    if (band == item->parent())
        return;
    Q_D(GridColumnHeaderLayout);
    // Recorded before the move, so that both the band left and the band joined are found to have
    // changed and get a new width.
    const auto before = d->bandContents();
    item->setParent(band);
    fitRowToPlace(item);
    d->fitChangedBands(before);
    changed();
}

GridColumnBase *GridColumnHeaderLayout::getParent(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    return item && item->parent() ? item->parent()->column() : nullptr;
}

void GridColumnHeaderLayout::setVisualIndex(const GridColumnBase *column, int index)
{
    if (GridColumnHeaderItem *item = getItem(column)) {
        item->setVisualIndex(index);
        changed();
    }
}

int GridColumnHeaderLayout::getVisualIndex(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    return item ? item->visualIndex() : -1;
}

void GridColumnHeaderLayout::setRowIndex(const GridColumnBase *column, int row)
{
    GridColumnHeaderItem *item = getItem(column);
    // Compared after clamping, so row -5 for a column in row 0 is no change and causes no update.
    if (!item || std::max(row, 0) == item->row())
        return;
    item->setRow(row);
    Q_D(GridColumnHeaderLayout);
    // Moving a column to another row changes the sums of two rows, and with them the width its
    // band needs.
    if (!d->vertical && item->parent())
        d->fitBandAndAbove(item->parent());
    changed();
}

int GridColumnHeaderLayout::getRowIndex(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    return item ? item->row() : -1;
}

// Resizes one item and makes its surroundings follow: first the neighbours, then the band, and
// what neither can take is taken back from the item. Returns whether a change remains.
bool GridColumnHeaderLayout::setWidth(GridColumnBase *column, int width)
{
    Q_D(GridColumnHeaderLayout);
    GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return false;
    // The width is shared across the header, so it is set on the item that holds it and there are
    // no neighbours to adjust.
    if (d->vertical)
        return alignementItem(item)->setWidth(width);
    const int before = item->width();
    item->setWidth(width);
    // What counts is the change after clamping: asking for 500 with a maximum of 130 turns a width
    // of 100 into a change of 30.
    const int change = item->width() - before;
    if (change == 0)
        return false;
    GridGroupColumnHeaderItem *band = item->parent();
    const bool updating = d->context->isUpdating();
    if (updating && band) {
        // The program sets widths in a batch: each holds, and the bands
        // around it follow rather than squeeze it back into their old width.
        d->fitBandAndAbove(band);
        return true;
    }
    // Marks the resize as the user's, which makes the distribution start from the shown widths and
    // keep its result as the new basis.
    if (!updating)
        d->changedItem = item;
    int overflow = band ? band->adjustHorizontaly(band->width()) : adjustHorizontaly(d->areaSize.width());
    // Cleared before the band is resized below, since that call sets it anew for the band itself.
    d->changedItem = nullptr;
    if (overflow == 0)
        return true;
    if (band) {
        // What the neighbours cannot take widens or narrows the band.
        const int b = band->width();
        // The band's resize goes through the same steps one level higher, up to the area. Example:
        // a column grows from 100 to 130 and its neighbours give nothing, so 30 are left over. If
        // the band can grow by 10, the overflow drops to 20 and the column ends at 110.
        setWidth(band->column(), b + overflow);
        overflow -= band->width() - b;
        if (overflow == 0)
            return true;
    }
    item->setWidth(item->width() - overflow);
    // False if the whole change had to be taken back.
    return change != overflow;
}

int GridColumnHeaderLayout::getWidth(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    return item ? item->width() : -1;
}

void GridColumnHeaderLayout::bestFit(Zarvel::BestFitMode mode)
{
    Q_D(GridColumnHeaderLayout);
    d->bestFitChildren(d->items, mode);
}

void GridColumnHeaderLayout::bestFit(const GridColumnBase *column, Zarvel::BestFitMode mode)
{
    if (GridColumnHeaderItem *item = getItem(column))
        bestFit(alignementItem(item), mode);
}

bool GridColumnHeaderLayout::bestFit(GridColumnHeaderItem *item, Zarvel::BestFitMode mode)
{
    Q_D(GridColumnHeaderLayout);
    if (!item)
        return false;
    GridColumnHeaderItem *a = alignementItem(item);
    // The shared width is set once, through the alignment item; the others of the row or level
    // report no change.
    if (d->vertical && item != a)
        return false;
    int w = calculateBestFitSize(a, mode);
    if (a->isGroupItem()) {
        // The children are fitted before the band, which takes the wider of its own caption and
        // its widest row: caption 90 and rows of 120 and 60 give 120. In a vertical header
        // children and band stand in different levels, so their widths do not add up.
        const int rows = d->bestFitChildren(static_cast<GridGroupColumnHeaderItem *>(a)->items(), mode);
        if (!d->vertical)
            w = std::max(w, rows);
    }
    return a->setWidth(w);
}

int GridColumnHeaderLayout::calculateBestFitSize(GridColumnHeaderItem *item, Zarvel::BestFitMode mode)
{
    Q_D(GridColumnHeaderLayout);
    if (!item)
        return 0;
    if (!d->vertical)
        return std::max(0, d->context->columnSizeHint(item->column(), mode).width());
    // Across a vertical header the whole band row shares one width.
    const bool group = item->isGroupItem();
    const int n = group ? static_cast<GridGroupColumnHeaderItem *>(item)->level() : item->row();
    int widest = 0;
    // Searches the whole header, as the items that share a width are spread over different bands.
    // Bands are matched by level and columns by row.
    for (GridColumnHeaderItem *other : std::as_const(d->allItems)) {
        if (other->isGroupItem() != group || !other->isVisible())
            continue;
        const int m = group ? static_cast<GridGroupColumnHeaderItem *>(other)->level() : other->row();
        if (m == n)
            widest = std::max(widest, d->context->columnSizeHint(other->column(), mode).width());
    }
    return widest;
}

// Measures the caption heights anew, and with full also the depth of the bands. It places nothing:
// realign() has to follow for the new heights to show.
void GridColumnHeaderLayout::updateMetrics(bool full)
{
    Q_D(GridColumnHeaderLayout);
    if (full) {
        d->columnsOrderChanged = true;
        d->columnsOrdered.clear();
        d->groupLevelCount = 0;
        d->markStale();
        for (GridColumnHeaderItem *item : std::as_const(d->allItems)) {
            if (item->isGroupItem())
                d->groupLevelCount = std::max(d->groupLevelCount, static_cast<GridGroupColumnHeaderItem *>(item)->level());
        }
    }
    d->groupItemHeight = -1;
    d->columnItemHeight = -1;
    for (GridColumnHeaderItem *item : std::as_const(d->allItems)) {
        const int h = d->context->columnSizeHint(item->column(), Zarvel::FitToHeader).height();
        if (!item->isGroupItem())
            d->columnItemHeight = std::max(d->columnItemHeight, h);
        else if (!d->vertical)
            d->groupItemHeight = std::max(d->groupItemHeight, h);
    }
}

void GridColumnHeaderLayout::setAreaSize(const QSize &size)
{
    Q_D(GridColumnHeaderLayout);
    d->areaSize = size;
    realign();
}

// Places the whole header anew: widths first, then the top-level items one after the other, with
// each band placing its children as it gets its rectangle. Needs the area size and the heights
// from updateMetrics().
void GridColumnHeaderLayout::realign()
{
    Q_D(GridColumnHeaderLayout);
    const bool vertical = d->vertical;
    const int area = vertical ? d->areaSize.height() : d->areaSize.width();
    // Comes first, as the rectangles below are built from the widths it sets.
    adjustHorizontaly(d->areaSize.width());

    // Reset before the loop because the items and their bands merely add to these values or take a
    // maximum; old values would keep the header from shrinking.
    d->indentAtBeginning = 0;
    d->indentAtEnd = 0;
    d->viewSize = QSize(0, 0);
    d->groupsViewSize = QSize(0, 0);
    d->columnsViewSize = QSize(0, 0);
    d->layoutRowCount = 0;
    d->itemRowCount = 0;
    d->ensureColumnsOrdered();

    int x = 0;
    int y = 0;
    int itemRow = 0;
    bool endReached = false;
    const QList<GridColumnHeaderItem *> items = d->items;
    for (qsizetype index = 0; index < items.size(); ++index) {
        GridColumnHeaderItem *item = items.at(index);
        GridColumnHeaderItemPrivate *id = item->d_func();
        id->layoutRowIndex = -1;
        id->itemRowIndex = -1;
        if (!item->isVisible())
            continue;
        if (!item->isGroupItem()) {
            id->layoutRowIndex = 0;
            id->itemRowIndex = itemRow;
            d->layoutRowCount = std::max(d->layoutRowCount, 1);
            if (!vertical) {
                d->itemRowCount = itemRow + 1;
            } else {
                itemRow += item->rowSpan();
                d->itemRowCount = itemRow;
            }
        }
        const GridColumnBase *column = item->column();
        const Zarvel::ItemPosition fixed = column ? column->fixedPosition() : Zarvel::AtNone;
        // The first visible item fixed at the end opens the end block. The room for it and all
        // visible items after it is measured together, and the block is moved once.
        if (fixed == Zarvel::AtEnd && !endReached) {
            int rest = 0;
            for (qsizetype j = index; j < items.size(); ++j) {
                if (items.at(j)->isVisible()) {
                    rest += vertical ? verticalExtent(items.at(j)) : items.at(j)->sizeHint().width();
                }
            }
            d->indentAtEnd = rest;
            int &pos = vertical ? y : x;
            // Without an area yet there is no far edge to stand against.
            if (area >= 0)
                pos = std::max(std::min(pos, area - rest), d->indentAtBeginning);
            endReached = true;
        }
        // For a band this also places its children and enlarges the view sizes, so those are read
        // after this call.
        item->setRect(QRect(QPoint(x, y), item->sizeHint()));
        // A vertical band reaches down over its children.
        const QRect rect = item->rect();
        if (fixed == Zarvel::AtBeginning)
            d->indentAtBeginning += vertical ? rect.height() : rect.width();
        if (!vertical) {
            x += rect.width();
            // The item sizes are added up rather than the positions, so the view size holds the
            // full length even where the end block was moved in over other columns.
            d->viewSize.rwidth() += rect.width();
            d->viewSize.setHeight(std::max(d->viewSize.height(), rect.height()));
            d->groupsViewSize.setWidth(d->viewSize.width());
            // What the bands do not take of the header belongs to the columns.
            d->columnsViewSize = QSize(d->viewSize.width(), d->viewSize.height() - d->groupsViewSize.height());
        } else {
            y += rect.height();
            d->viewSize.rheight() += rect.height();
            d->viewSize.setWidth(std::max(d->viewSize.width(), rect.width()));
            d->groupsViewSize.setHeight(d->viewSize.height());
            d->columnsViewSize = QSize(d->viewSize.width() - d->groupsViewSize.width(), d->viewSize.height());
        }
    }
    d->columnsOrderChanged = false;
}

// Shares the area out among the top-level items, which are treated as one row. The result is the
// overflow, and it is 0 whenever the items do not have to fill the area.
int GridColumnHeaderLayout::adjustHorizontaly(int area)
{
    Q_D(GridColumnHeaderLayout);
    // Before the view gives an area there is nothing to fill: widths are
    // only kept inside their limits.
    if (d->context->columnAutoWidth() && area >= 0)
        return adjustHorizontaly(d->items, area, calculateRowWidth(d->items, 0), 0, d->vertical);
    adjustHorizontaly(d->items, area, calculateRowWidth(d->items, 0), 0, true);
    return 0;
}

QSize GridColumnHeaderLayout::areaSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->areaSize;
}

QSize GridColumnHeaderLayout::viewSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->viewSize;
}

QSize GridColumnHeaderLayout::groupsViewSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->groupsViewSize;
}

QSize GridColumnHeaderLayout::columnsViewSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->columnsViewSize;
}

int GridColumnHeaderLayout::indentAtBeginning() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->indentAtBeginning;
}

int GridColumnHeaderLayout::indentAtEnd() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->indentAtEnd;
}

// At least 1 is reported, so the cell area has a row even if no column is shown or nothing has
// been placed yet.
int GridColumnHeaderLayout::layoutRowCount() const
{
    Q_D(const GridColumnHeaderLayout);
    return std::max(1, d->layoutRowCount);
}

int GridColumnHeaderLayout::itemRowCount() const
{
    Q_D(const GridColumnHeaderLayout);
    return std::max(1, d->itemRowCount);
}

int GridColumnHeaderLayout::groupLevelCount() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->groupLevelCount;
}

int GridColumnHeaderLayout::rowItemHeight() const
{
    Q_D(const GridColumnHeaderLayout);
    return isColumnsVisible() ? d->columnItemHeight : 0;
}

// Hidden bands take no height. Without a measured band height the column height is used, which is
// the usual case in a vertical header.
int GridColumnHeaderLayout::rowGroupItemHeight() const
{
    Q_D(const GridColumnHeaderLayout);
    if (!isGroupsVisible())
        return 0;
    return d->groupItemHeight < 0 ? rowItemHeight() : d->groupItemHeight;
}

bool GridColumnHeaderLayout::isGroupsVisible() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->isGroupsVisible();
}

bool GridColumnHeaderLayout::isColumnsVisible() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->isColumnsVisible();
}

bool GridColumnHeaderLayout::ignoreRowSpanForCells() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->ignoreRowSpanForCells();
}

bool GridColumnHeaderLayout::vertical() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->vertical;
}

// Marks the values stale but neither measures nor places: updateMetrics() and realign() have to
// follow, since the band height and the rectangles depend on the direction too.
void GridColumnHeaderLayout::setVertical(bool vertical)
{
    Q_D(GridColumnHeaderLayout);
    if (d->vertical == vertical)
        return;
    d->vertical = vertical;
    // Limits and shared widths depend on the orientation.
    d->markStale();
}

double GridColumnHeaderLayout::zoomFactor() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->zoom();
}

QSize GridColumnHeaderLayout::defCellSize() const
{
    Q_D(const GridColumnHeaderLayout);
    const GridHeaderLayoutContext::CellMetrics m = d->context->cellMetrics();
    return QSize(int(m.cellSize.width() * m.zoomFactor), int(m.cellSize.height() * m.zoomFactor));
}

QSize GridColumnHeaderLayout::defSummaryCellSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->cellMetrics().summaryCellSize;
}

QSize GridColumnHeaderLayout::defGroupSummaryCellSize() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->cellMetrics().groupSummaryCellSize;
}

int GridColumnHeaderLayout::linesWidth() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->cellMetrics().linesWidth;
}

int GridColumnHeaderLayout::linesHeight() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->cellMetrics().linesHeight;
}

bool GridColumnHeaderLayout::linesHas2D() const
{
    Q_D(const GridColumnHeaderLayout);
    return d->context->cellMetrics().linesHas2D;
}

// First means first visible in the same row of the same list. A hidden column is not showing first
// even if it leads its row, and an unknown one gives false.
bool GridColumnHeaderLayout::isShowingFirst(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return false;
    for (const GridColumnHeaderItem *sibling : std::as_const(item->parentChildList())) {
        if (sibling->row() == item->row() && sibling->isVisible())
            return sibling == item;
    }
    return false;
}

bool GridColumnHeaderLayout::isShowingLast(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return false;
    const QList<GridColumnHeaderItem *> &list = item->parentChildList();
    // The same test from the other end; ignore() uses it to find the column that absorbs a resize.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->row() == item->row() && (*it)->isVisible())
            return *it == item;
    }
    return false;
}

// An unknown or null column stands for the top level, so the call then returns its first visible
// item, which may be a band.
GridColumnBase *GridColumnHeaderLayout::firstSibling(const GridColumnBase *column) const
{
    Q_D(const GridColumnHeaderLayout);
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        item = d->items.isEmpty() ? nullptr : d->items.first();
    const GridColumnHeaderItem *s = item ? item->firstSibling(true) : nullptr;
    return s ? s->column() : nullptr;
}

GridColumnBase *GridColumnHeaderLayout::lastSibling(const GridColumnBase *column) const
{
    Q_D(const GridColumnHeaderLayout);
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        item = d->items.isEmpty() ? nullptr : d->items.last();
    const GridColumnHeaderItem *s = item ? item->lastSibling(true) : nullptr;
    return s ? s->column() : nullptr;
}

// Steps through the siblings in list order, across rows but not out of the band. getPrevColumn()
// is the one that crosses bands.
GridColumnBase *GridColumnHeaderLayout::getPrevious(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->parentChildList();
    for (qsizetype i = list.indexOf(const_cast<GridColumnHeaderItem *>(item)) - 1; i >= 0; --i) {
        if (list.at(i)->isVisible())
            return list.at(i)->column();
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::getNext(const GridColumnBase *column) const
{
    const GridColumnHeaderItem *item = getItem(column);
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->parentChildList();
    for (qsizetype i = list.indexOf(const_cast<GridColumnHeaderItem *>(item)) + 1; i < list.size(); ++i) {
        if (list.at(i)->isVisible())
            return list.at(i)->column();
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::getPrevColumn(const GridColumnBase *column) const
{
    const QList<GridColumnHeaderItem *> &list = columnsOrdered();
    qsizetype i = list.indexOf(getItem(column));
    // A column outside the order, such as a hidden one, a band or null, starts the search at the
    // last column; getNextColumn() starts at the first one.
    i = i < 0 ? list.size() - 1 : i - 1;
    for (; i >= 0; --i) {
        if (list.at(i)->isVisible())
            return list.at(i)->column();
    }
    return nullptr;
}

GridColumnBase *GridColumnHeaderLayout::getNextColumn(const GridColumnBase *column) const
{
    const QList<GridColumnHeaderItem *> &list = columnsOrdered();
    qsizetype i = list.indexOf(getItem(column));
    i = i < 0 ? 0 : i + 1;
    for (; i < list.size(); ++i) {
        if (list.at(i)->isVisible())
            return list.at(i)->column();
    }
    return nullptr;
}

// Returns the borders of the part that scrolls: the last visible column fixed at the beginning and
// the first one fixed at the end. Either stays null if there is none. The search stops at the end
// block, so a column after it does not count as left.
void GridColumnHeaderLayout::getFixedColumns(GridColumnBase *&left, GridColumnBase *&right) const
{
    Q_D(const GridColumnHeaderLayout);
    left = nullptr;
    right = nullptr;
    for (const GridColumnHeaderItem *item : d->items) {
        if (!item->isVisible() || !item->column())
            continue;
        const Zarvel::ItemPosition fixed = item->column()->fixedPosition();
        if (fixed == Zarvel::AtEnd) {
            right = item->column();
            return;
        }
        if (fixed == Zarvel::AtBeginning)
            left = item->column();
    }
}

// Returns the item that holds the width this one shares in a vertical header. In a horizontal
// header each item holds its own. Hidden items may be chosen, so hiding a column does not pass the
// width on to another.
GridColumnHeaderItem *GridColumnHeaderLayout::alignementItem(const GridColumnHeaderItem *item) const
{
    Q_D(const GridColumnHeaderLayout);
    if (!item)
        return nullptr;
    auto *self = const_cast<GridColumnHeaderItem *>(item);
    if (!d->vertical)
        return self;
    const bool group = item->isGroupItem();
    const int n = group ? static_cast<const GridGroupColumnHeaderItem *>(item)->level() : item->row();
    GridColumnHeaderItem *found = alignementItem(group, n, false);
    return found ? found : self;
}

GridColumnHeaderItem *GridColumnHeaderLayout::alignementItem(bool group, int rowOrLevel, bool visibleOnly) const
{
    Q_D(const GridColumnHeaderLayout);
    return GridColumnHeaderLayoutPrivate::findAlignment(d->items, group, rowOrLevel, visibleOnly);
}

// Keeps the mark across several calls, until it is replaced or setWidth() clears it.
void GridColumnHeaderLayout::setChangedItem(GridColumnHeaderItem *item)
{
    Q_D(GridColumnHeaderLayout);
    d->changedItem = item;
}

void GridColumnHeaderLayout::saveState()
{
    Q_D(GridColumnHeaderLayout);
    for (GridColumnHeaderItem *item : std::as_const(d->allItems)) {
        // Hidden items are passed over, so one saved earlier keeps that older value.
        if (item->isVisible())
            item->d_func()->savedWidth = item->widthF();
    }
}

void GridColumnHeaderLayout::restoreState()
{
    Q_D(GridColumnHeaderLayout);
    for (GridColumnHeaderItem *item : std::as_const(d->allItems)) {
        // The saved width is the shown one, and it becomes the basis as well. The value is kept,
        // so the state can be restored more than once.
        if (item->d_func()->savedWidth)
            item->setWidthF(*item->d_func()->savedWidth);
    }
}

// Builds an independent tree over the same columns, and the caller owns the result. A layout made
// for a view gets its own context for that view, while a foreign context is shared and has to
// outlive both layouts.
GridColumnHeaderLayout *GridColumnHeaderLayout::clone() const
{
    Q_D(const GridColumnHeaderLayout);
    const auto *viewContext = d->ownContext ? static_cast<const ViewContext *>(d->ownContext.get()) : nullptr;
    GridColumnHeaderLayout *copy = viewContext ? new GridColumnHeaderLayout(viewContext->view())
                                               : new GridColumnHeaderLayout(d->context);
    GridColumnHeaderLayoutPrivate *c = copy->d_func();
    c->vertical = d->vertical;
    c->viewSize = d->viewSize;
    c->groupsViewSize = d->groupsViewSize;
    c->columnsViewSize = d->columnsViewSize;
    c->groupLevelCount = d->groupLevelCount;
    c->layoutRowCount = d->layoutRowCount;
    c->itemRowCount = d->itemRowCount;
    c->areaSize = d->areaSize;
    c->indentAtBeginning = d->indentAtBeginning;
    c->indentAtEnd = d->indentAtEnd;
    c->groupItemHeight = d->groupItemHeight;
    c->columnItemHeight = d->columnItemHeight;
    // The navigation order is not copied, as it would point to the items of this layout; the copy
    // builds its own when asked.
    c->columnsOrderChanged = true;

    // Leads from each original to its copy. All copies are made first, because parents and
    // children can come in any order in the hash.
    QHash<const GridColumnHeaderItem *, GridColumnHeaderItem *> map;
    for (auto it = d->allItems.cbegin(); it != d->allItems.cend(); ++it) {
        GridColumnHeaderItem *item = it.value()->clone(copy);
        map.insert(it.value(), item);
        c->allItems.insert(it.key(), item);
    }
    for (GridColumnHeaderItem *item : d->items)
        c->items.append(map.value(item));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const GridColumnHeaderItem *from = it.key();
        GridColumnHeaderItem *to = it.value();
        // A top-level item has a null parent, for which the map gives null again.
        to->d_func()->parent = static_cast<GridGroupColumnHeaderItem *>(map.value(from->parent()));
        if (from->isGroupItem()) {
            QList<GridColumnHeaderItem *> &children = static_cast<GridGroupColumnHeaderItem *>(to)->items();
            for (GridColumnHeaderItem *child : static_cast<const GridGroupColumnHeaderItem *>(from)->items())
                children.append(map.value(child));
        }
    }
    return copy;
}

// Values are marked stale before the context hears of the change, so whatever it reads from the
// layout in that call is worked out anew.
void GridColumnHeaderLayout::changed()
{
    Q_D(GridColumnHeaderLayout);
    // Band limits, rows and the navigation order follow the tree: they are
    // worked out again before anyone reads them.
    d->markStale();
    d->context->columnsChanged();
}

// Adds up the shown widths of the visible items of one row, in zoomed pixels.
int GridColumnHeaderLayout::calculateRowWidth(const QList<GridColumnHeaderItem *> &items, int row)
{
    int result = 0;
    for (const GridColumnHeaderItem *item : items) {
        if (item->row() == row && item->isVisible())
            result += item->width();
    }
    return result;
}

// Shares the available width out among the visible items of one row in proportion to their widths.
// With keepWidths each one keeps its width within its limits instead. Returns how far the row ends
// up wider than available, negative if it is narrower.
int GridColumnHeaderLayout::adjustHorizontaly(QList<GridColumnHeaderItem *> &items, int available, int rowWidth,
                                              int row, bool keepWidths)
{
    Q_UNUSED(rowWidth);
    if (items.isEmpty())
        return 0;
    // A user's resize shares out what is shown; anything else shares out
    // the widths last given, so the result follows from them and the
    // available width alone.
    const bool fromBasis = items.first()->layout()->d_func()->changedItem == nullptr;
    QList<GridColumnHeaderItem *> rowItems;
    for (GridColumnHeaderItem *item : items) {
        if (item->row() == row && item->isVisible())
            rowItems.append(item);
    }
    const int given = available;
    int A = available;
    // The row's width is taken from the items themselves, so the shares of
    // a pass always add up to what is available.
    int W = 0;
    QList<GridColumnHeaderItem *> shared;
    for (GridColumnHeaderItem *item : std::as_const(rowItems)) {
        GridColumnHeaderItemPrivate *d = item->d_func();
        d->newWidth = -1;
        const int current = d->distributionWidth(fromBasis);
        if (keepWidths || item->ignore()) {
            // Items that keep their width are settled first and their room is set aside; the rest
            // of the row shares what remains.
            d->newWidth = std::min(std::max(current, item->minWidth()), item->maxWidth());
            A -= d->newWidth;
        } else {
            W += current;
            shared.append(item);
        }
    }
    const int sharedArea = A;

    if (!keepWidths) {
        bool final = false;
        // Each pass either settles at least one item at a limit or finds none to settle and hands
        // out the shares in a final pass, so the loop ends. It is skipped if the items to be
        // shared have no width at all.
        while (W > 0) {
            struct Pin
            {
                GridColumnHeaderItem *item;
                int width;
                int current;
                // The pinned width minus the share: above 0 at a minimum.
                int excess;
            };
            QList<Pin> pins;
            int S = 0;
            for (GridColumnHeaderItem *item : std::as_const(rowItems)) {
                GridColumnHeaderItemPrivate *d = item->d_func();
                if (d->newWidth != -1)
                    continue;
                const int w = d->distributionWidth(fromBasis);
                // The share is the difference of two running totals, so rounding errors cancel out
                // and the shares add up to A. Widths 100, 100 and 200 in an area of 300 have the
                // totals 75, 150 and 300 and get 75, 75 and 150.
                const int share = zvl_mulDiv(S + w, A, W) - zvl_mulDiv(S, A, W);
                S += w;
                // The maximum wins over a minimum above it, as in setWidth.
                const int maximum = item->maxWidth();
                const int minimum = std::min(item->minWidth(), maximum);
                if (final) {
                    // Reached when no share of the previous pass met a limit. A and W have not
                    // changed since, so the same shares come out and are within the limits.
                    d->newWidth = share;
                } else if (share <= minimum) {
                    pins.append({ item, minimum, w, minimum - share });
                } else if (share >= maximum) {
                    pins.append({ item, maximum, w, maximum - share });
                }
            }
            if (final)
                break;
            if (pins.isEmpty()) {
                final = true;
                continue;
            }
            // Pinning an item at its minimum takes room from the others and
            // one at its maximum gives room to them: pin only the side that
            // outweighs, so that what the others get next still fits their
            // limits whenever the row can be filled at all.
            qint64 balance = 0;
            // Example: one item is raised by 30 to its minimum and another cut by 10 to its
            // maximum. The balance is 20, so the first is settled and the second is weighed again
            // with less room, where it may no longer reach its maximum.
            for (const Pin &pin : std::as_const(pins))
                balance += pin.excess;
            for (const Pin &pin : std::as_const(pins)) {
                if ((balance > 0 && pin.excess < 0) || (balance < 0 && pin.excess > 0))
                    continue;
                pin.item->d_func()->newWidth = pin.width;
                // The settled item leaves both sides of the proportion. With a minimum of 90 for
                // the first of 100, 100 and 200 in 300, 210 remain for widths of 300 and the
                // others get 70 and 140.
                A -= pin.width;
                W -= pin.current;
            }
        }
        // Pins taken pass by pass can strand a few pixels, e.g. when the last
        // unpinned item then meets its maximum too: hand what is left to the
        // shared items that still have room, so the row fills whenever its
        // limits allow it.
        int rest = sharedArea;
        for (GridColumnHeaderItem *item : std::as_const(shared)) {
            GridColumnHeaderItemPrivate *d = item->d_func();
            // Still undecided when the widths to share were all 0: such an item starts from its
            // minimum and may grow in the loop below.
            if (d->newWidth == -1)
                d->newWidth = item->minWidth();
            rest -= d->newWidth;
        }
        for (GridColumnHeaderItem *item : std::as_const(shared)) {
            if (rest == 0)
                break;
            GridColumnHeaderItemPrivate *d = item->d_func();
            const int maximum = item->maxWidth();
            const int minimum = std::min(item->minWidth(), maximum);
            // A positive rest lets items grow up to their maximum, a negative one lets them shrink
            // down to their minimum. With 5 left and room for 3 in the first item, the next one
            // gets 2. What no item can take stays in the row as overflow or gap.
            const int room = rest > 0 ? maximum - d->newWidth : minimum - d->newWidth;
            const int take = rest > 0 ? std::min(rest, std::max(room, 0)) : std::max(rest, std::min(room, 0));
            d->newWidth += take;
            rest -= take;
        }
    }

    int total = 0;
    for (GridColumnHeaderItem *item : std::as_const(rowItems)) {
        GridColumnHeaderItemPrivate *d = item->d_func();
        // The result becomes the new basis only when a user's resize is being shared out;
        // otherwise just the shown width changes.
        d->applyWidth(d->newWidth == -1 ? item->minWidth() : d->newWidth, !fromBasis);
        total += item->width();
    }
    // Counted from the widths really applied, limits included, so the caller learns what is left
    // to pass on to the band.
    return total - given;
}
