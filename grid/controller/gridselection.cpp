// SPDX-License-Identifier: MIT
#include "gridselection_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridviewinterface.h"

#include <QtCore/qset.h>
#include <QtCore/qvarlengtharray.h>

#include <algorithm>
#include <memory>

namespace
{
// Keeps the selected cells as ranges whose corners are persistent rows, and does the set
// arithmetic on plain rectangles of grid rows and columns made from them. The controller holds
// committed ranges and the current ranges with their operation; the published selection is the
// first with the second applied, rebuilt at each selectRanges() and handed to the view with the
// old one. GridSelection walks the published cells row by row, from rectangles sorted by top row.
// Whoever changes its ranges must mark it dirty, so that the walk starts over from fresh
// rectangles.
GridRow rowAt(GridModelController *controller, const GridCell &cell)
{
    return controller ? controller->getGridRow(cell.rowIndex()) : GridRow();
}

GridPersistentRow cornerRow(GridModelController *controller, const GridRow &row, int column)
{
    // Registered with the controller even when the row is invalid, so that
    // every corner of a range knows the controller it belongs to.
    GridPersistentRow corner(controller, QModelIndex());
    corner.set(row);
    corner.setColumnIndex(column);
    return corner;
}

bool rectLessThan(const GridSelectionRect &a, const GridSelectionRect &b)
{
    // Left column, then top row; the rest only makes the order, and so the
    // merges, the same whatever order the ranges came in.
    if (a.left != b.left)
        return a.left < b.left;
    if (a.top != b.top)
        return a.top < b.top;
    if (a.right != b.right)
        return a.right < b.right;
    return a.bottom < b.bottom;
}

std::vector<GridSelectionRect> toRects(const QList<GridCellSelectionRange> &ranges)
{
    std::vector<GridSelectionRect> rects;
    rects.reserve(size_t(ranges.size()));
    for (const GridCellSelectionRange &r : ranges)
        rects.push_back(zvl_selection_rect(r));
    return rects;
}

QList<GridCellSelectionRange> toRanges(GridModelController *controller, const std::vector<GridSelectionRect> &rects)
{
    QList<GridCellSelectionRange> ranges;
    ranges.reserve(qsizetype(rects.size()));
    for (const GridSelectionRect &r : rects)
        ranges.append(zvl_selection_range(controller, r));
    return ranges;
}
} // namespace

// --- GridCellSelectionRange ------------------------------------------------

GridCellSelectionRange::GridCellSelectionRange(GridModelController *controller, const GridCell &a, const GridCell &b)
    : m_topLeft(cornerRow(controller, rowAt(controller, a.rowIndex() < b.rowIndex() ? a : b),
                          qMin(a.columnIndex(), b.columnIndex())))
    , m_bottomRight(cornerRow(controller, rowAt(controller, a.rowIndex() < b.rowIndex() ? b : a),
                              qMax(a.columnIndex(), b.columnIndex())))
{ }

GridModelController *GridCellSelectionRange::controller() const
{
    // Either corner can name the controller, so the second is asked only when the first has none.
    return m_topLeft.controller() ? m_topLeft.controller() : m_bottomRight.controller();
}

GridCell GridCellSelectionRange::topLeft() const
{
    // The row number is read from the persistent corner at each call, so two calls can differ when
    // rows have moved in between.
    return GridCell(controller(), m_topLeft.rowIndex(), m_topLeft.columnIndex());
}

GridCell GridCellSelectionRange::bottomRight() const
{
    return GridCell(controller(), m_bottomRight.rowIndex(), m_bottomRight.columnIndex());
}

bool GridCellSelectionRange::isValid() const
{
    return zvl_selection_rect(*this).isValid();
}

bool GridCellSelectionRange::contains(const GridCell &cell) const
{
    // A range that lost a corner row selects nothing: its top would read as
    // -1 and reach up to the first row.
    const GridSelectionRect r = zvl_selection_rect(*this);
    return r.isValid() && r.top <= cell.rowIndex() && cell.rowIndex() <= r.bottom && r.left <= cell.columnIndex()
        && cell.columnIndex() <= r.right;
}

bool GridCellSelectionRange::contains(const GridRow &row) const
{
    const GridSelectionRect r = zvl_selection_rect(*this);
    // Columns play no part: a row counts as contained as soon as the range crosses it, even in one
    // cell.
    return row.isValid() && r.isValid() && r.top <= row.rowIndex() && row.rowIndex() <= r.bottom;
}

bool GridCellSelectionRange::contains(const GridCellSelectionRange &other) const
{
    const GridSelectionRect a = zvl_selection_rect(*this);
    const GridSelectionRect b = zvl_selection_rect(other);
    return a.isValid() && b.isValid() && a.top <= b.top && b.bottom <= a.bottom && a.left <= b.left
        && b.right <= a.right;
}

bool GridCellSelectionRange::intersects(const GridCellSelectionRange &other) const
{
    return zvl_selection_rect(*this).intersects(zvl_selection_rect(other));
}

GridCellSelectionRange GridCellSelectionRange::unite(const GridCellSelectionRange &other) const
{
    return zvl_selection_range(controller(), zvl_selection_rect(*this).united(zvl_selection_rect(other)));
}

GridCellSelectionRange GridCellSelectionRange::intersected(const GridCellSelectionRange &other) const
{
    return zvl_selection_range(controller(), zvl_selection_rect(*this).intersected(zvl_selection_rect(other)));
}

bool GridCellSelectionRangeLessThan(const GridCellSelectionRange &a, const GridCellSelectionRange &b)
{
    const GridSelectionRect x = zvl_selection_rect(a);
    const GridSelectionRect y = zvl_selection_rect(b);
    // Ranges with the same left column and top row compare as equal here, whatever their other
    // sides; rectLessThan() goes on to tell those apart.
    return x.left != y.left ? x.left < y.left : x.top < y.top;
}

GridSelectionRect zvl_selection_rect(const GridCellSelectionRange &range)
{
    const GridCell tl = range.topLeft();
    const GridCell br = range.bottomRight();
    // A snapshot in the order top, bottom, left, right. It does not follow the rows as the range's
    // corners do, so it should not be kept across a change of the rows.
    return { tl.rowIndex(), br.rowIndex(), tl.columnIndex(), br.columnIndex() };
}

GridCellSelectionRange zvl_selection_range(GridModelController *controller, const GridSelectionRect &rect)
{
    // The constructor puts the corners in order, so a rectangle with top 5 and bottom 3 would come
    // back as rows 3 to 5. unselectRemovedRows() therefore tests its rectangle before converting
    // it.
    return GridCellSelectionRange(controller, GridCell(controller, rect.top, rect.left),
                                  GridCell(controller, rect.bottom, rect.right));
}

// --- The range algebra -----------------------------------------------------

void subtractSelectionRect(const GridSelectionRect &a, const GridSelectionRect &b, std::vector<GridSelectionRect> &out)
{
    // Needs a and b to intersect: for a b lying wholly below a, the part above b would reach past
    // a's bottom. Neither may be an element of out, which can reallocate while they are still
    // read. With a as rows 0-9, columns 0-4 and b as rows 3-5, columns 2-3, the parts are rows 0-2
    // and 6-9 at full width, then rows 3-5 in columns 0-1 and in column 4.
    int top = a.top;
    int bottom = a.bottom;
    if (a.top < b.top) {
        out.push_back({ a.top, b.top - 1, a.left, a.right });
        top = b.top;
    }
    if (b.bottom < a.bottom) {
        out.push_back({ b.bottom + 1, a.bottom, a.left, a.right });
        bottom = b.bottom;
    }
    // By now top and bottom are narrowed to the rows shared with b, so the side parts do not
    // overlap the full-width parts above and below.
    if (a.left < b.left)
        out.push_back({ top, bottom, a.left, b.left - 1 });
    if (b.right < a.right)
        out.push_back({ top, bottom, b.right + 1, a.right });
}

namespace
{
// Replaces every rectangle that intersects x by its parts outside x. Parts
// are appended and visited by the same walk; lying outside x, they stay.
void cutOut(std::vector<GridSelectionRect> &list, const GridSelectionRect &x)
{
    std::vector<GridSelectionRect> kept;
    kept.reserve(list.size());
    // The size is read again at each turn because subtractSelectionRect() appends to this same
    // list.
    for (size_t i = 0; i < list.size(); ++i) {
        // A copy, since a reference into the list would dangle once an append reallocates it.
        const GridSelectionRect r = list[i];
        if (r.intersects(x))
            subtractSelectionRect(r, x, list);
        else
            kept.push_back(r);
    }
    list.swap(kept);
}
} // namespace

// Applies the new rectangles n to t in place. With t as rows 0-5 and n as rows 4-8 in the same
// columns, selecting gives 0-8, inverting gives 0-3 and 6-8, and unselecting gives 0-3.
void applySelectionRects(const std::vector<GridSelectionRect> &n, std::vector<GridSelectionRect> &t, bool invert,
                         bool unselect)
{
    std::vector<GridSelectionRect> copy;
    std::vector<GridSelectionRect> overlaps;
    copy.reserve(n.size());
    for (const GridSelectionRect &r : n) {
        if (!r.isValid())
            continue;
        copy.push_back(r);
        for (const GridSelectionRect &x : t) {
            // The overlaps are all collected before the first cut, while t still has its old
            // shape.
            if (x.intersects(r))
                overlaps.push_back(x.intersected(r));
        }
    }
    for (const GridSelectionRect &x : overlaps) {
        // The shared cells leave t in every mode. A plain select brings them back with the new
        // rectangles, so they are not held twice; an invert cuts them from the new ones as well,
        // so they end up unselected.
        cutOut(t, x);
        if (invert && !copy.empty())
            cutOut(copy, x);
    }
    if (!unselect)
        t.insert(t.end(), copy.begin(), copy.end());
    compactSelectionRects(t);
}

void compactSelectionRects(std::vector<GridSelectionRect> &rects)
{
    if (rects.size() < 2)
        return;
    // The sort puts rectangles with the same left column in order of their top row, which lets a
    // single pass merge them.
    std::sort(rects.begin(), rects.end(), rectLessThan);
    std::vector<GridSelectionRect> out;
    GridSelectionRect current = rects.front();
    for (size_t i = 1; i < rects.size(); ++i) {
        const GridSelectionRect &r = rects[i];
        // Touching is enough: rows 0-3 and 4-8 of the same columns become 0-8. Only neighbours in
        // the sorted order merge, so a rectangle of another width between two that match keeps
        // them apart, and rectangles side by side stay separate.
        if (current.bottom + 1 >= r.top && current.left == r.left && current.right == r.right) {
            current = current.united(r);
        } else {
            out.push_back(current);
            current = r;
        }
    }
    out.push_back(current);
    rects.swap(out);
}

void subtractSelectionRange(GridModelController *controller, const GridCellSelectionRange &a,
                            const GridCellSelectionRange &b, QList<GridCellSelectionRange> &out)
{
    std::vector<GridSelectionRect> parts;
    // The two ranges must intersect, as subtractSelectionRect() expects; the parts are added to
    // whatever out already holds.
    subtractSelectionRect(zvl_selection_rect(a), zvl_selection_rect(b), parts);
    for (const GridSelectionRect &r : parts)
        out.append(zvl_selection_range(controller, r));
}

void applySelectionRanges(GridModelController *controller, const QList<GridCellSelectionRange> &n,
                          QList<GridCellSelectionRange> &t, bool invert, bool unselect)
{
    // Ranges whose corner rows are gone select nothing and go here.
    t.removeIf([](const GridCellSelectionRange &r) { return !r.isValid(); });
    // Nothing to combine: the list was compacted when it was made.
    if (n.isEmpty())
        return;
    // One range into nothing, as a fresh selection is: that range itself.
    if (t.isEmpty() && !unselect && n.size() == 1) {
        // Inverting into an empty list is the same as selecting, so it takes this way too. An
        // invalid range leaves the list empty.
        if (n.front().isValid())
            t = n;
        return;
    }
    // The corners are read once into rectangles, and persistent corners are made again only for
    // the final result rather than for each piece in between.
    std::vector<GridSelectionRect> target = toRects(t);
    applySelectionRects(toRects(n), target, invert, unselect);
    t = toRanges(controller, target);
}

void zvl_selection_range_compact(QList<GridCellSelectionRange> &ranges)
{
    if (ranges.size() < 2)
        return;
    std::vector<GridSelectionRect> rects = toRects(ranges);
    compactSelectionRects(rects);
    // The controller comes from the first range, so the ranges are expected to share one.
    ranges = toRanges(ranges.front().controller(), rects);
}

namespace
{
// Makes an index of a model without asking the model for it.
struct IndexMaker : QAbstractItemModel
{
    static QModelIndex make(const QAbstractItemModel *model, int row, int column, quintptr id)
    {
        // createIndex() is protected, but a derived class may name it, and the pointer obtained
        // has the base class's type, so it works on any model. The declared type also picks the
        // overload that takes an integer identifier.
        QModelIndex (QAbstractItemModel::*create)(int, int, quintptr) const = &IndexMaker::createIndex;
        return (model->*create)(row, column, id);
    }
};
} // namespace

QList<QModelIndex> zvl_getRowsFromIndexList(const QList<QModelIndex> &indexes)
{
    // Cells of one row with the same identifier yield equal indexes and collapse into one. The set
    // has no defined order, so neither has the returned list.
    QSet<QModelIndex> rows;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        // The row's identifier is the index's own: a model may hand out
        // another index for the row's first column, and is not asked.
        rows.insert(IndexMaker::make(index.model(), index.row(), 0, index.internalId()));
    }
    return rows.values();
}

// --- GridSelection -----------------------------------------------------------

void GridSelectionPrivate::rebuild()
{
    rects.clear();
    for (const GridCellSelectionRange &range : std::as_const(ranges)) {
        const GridSelectionRect r = zvl_selection_rect(range);
        // A range that lost a corner stays in the list of ranges but is left out of the walk.
        if (r.isValid())
            rects.push_back(r);
    }
    // enterRow() moves through these once from front to back, which only works when they are
    // sorted by top row.
    std::stable_sort(rects.begin(), rects.end(),
                     [](const GridSelectionRect &a, const GridSelectionRect &b) { return a.top < b.top; });
    dirty = false;
}

// Moves to the first selected row at or after r. The rows asked for must not go back, except after
// toFirst() has reset the state. With rectangles on rows 0-2 and 5-6, asking for row 3 lands on
// row 5.
void GridSelectionPrivate::enterRow(int r)
{
    for (;;) {
        bool changed = false;
        // No active rectangle ends before activeMinBottom, so the list is searched for finished
        // ones only once r has passed it.
        if (!active.empty() && r > activeMinBottom) {
            active.erase(std::remove_if(active.begin(), active.end(), [&](int i) { return rects[size_t(i)].bottom < r; }),
                         active.end());
            changed = true;
        }
        while (nextStart < rects.size() && rects[nextStart].top <= r) {
            // A rectangle that ended before r is passed over without becoming active.
            if (rects[nextStart].bottom >= r)
                active.push_back(int(nextStart));
            ++nextStart;
            changed = true;
        }
        if (active.empty()) {
            if (nextStart >= rects.size()) {
                atEnd = true;
                row = -1;
                column = -1;
                spans.clear();
                return;
            }
            // Nothing covers r, so the walk jumps over the gap to the next rectangle's top; the
            // next turn makes that one active.
            r = rects[nextStart].top;
            continue;
        }
        // While the same rectangles stay active the column spans stay the same too, so they are
        // worked out only when that set changes.
        if (changed) {
            activeMinBottom = INT_MAX;
            std::vector<std::pair<int, int>> columns;
            columns.reserve(active.size());
            for (int i : active) {
                const GridSelectionRect &x = rects[size_t(i)];
                activeMinBottom = qMin(activeMinBottom, x.bottom);
                columns.emplace_back(x.left, x.right);
            }
            std::sort(columns.begin(), columns.end());
            spans.clear();
            for (const auto &c : columns) {
                // Overlapping or adjoining columns join, so 0-2 and 3-5 become 0-5. This is what
                // makes the walk visit a cell once even when several rectangles cover it.
                if (!spans.empty() && c.first <= spans.back().second + 1)
                    spans.back().second = qMax(spans.back().second, c.second);
                else
                    spans.push_back(c);
            }
        }
        row = r;
        span = 0;
        column = spans.front().first;
        atEnd = false;
        return;
    }
}

GridSelection::GridSelection(GridModelController *controller)
    : zvl_d_GridSelection(std::make_unique<GridSelectionPrivate>(this, controller))
{ }

GridSelection::~GridSelection() = default;

GridModelController *GridSelection::controller() const
{
    Q_D(const GridSelection);
    return d->controller;
}

const QList<GridCellSelectionRange> &GridSelection::ranges() const
{
    Q_D(const GridSelection);
    return d->ranges;
}

bool GridSelection::isEmpty() const
{
    Q_D(const GridSelection);
    return d->ranges.isEmpty();
}

void GridSelection::clear()
{
    Q_D(GridSelection);
    d->ranges.clear();
    d->rects.clear();
    d->active.clear();
    d->spans.clear();
    d->nextStart = 0;
    d->row = -1;
    d->column = -1;
    d->atEnd = true;
    // The walk reads as ended until toFirst() runs; being dirty makes it rebuild from whatever
    // ranges have been put in by then.
    d->dirty = true;
}

void GridSelection::reset()
{
    Q_D(GridSelection);
    // Rebuilds even when not dirty: the corners follow their rows, so the rectangles can be out of
    // date although no range was changed.
    d->rebuild();
    toFirst();
}

void GridSelection::toFirst()
{
    Q_D(GridSelection);
    if (d->dirty)
        d->rebuild();
    d->nextStart = 0;
    d->active.clear();
    d->spans.clear();
    d->activeMinBottom = -1;
    // With no rectangle, enterRow() finds nothing at row 0 and marks the end.
    d->enterRow(d->rects.empty() ? 0 : d->rects.front().top);
}

bool GridSelection::next()
{
    Q_D(GridSelection);
    if (d->dirty) {
        // On a dirty selection the first call lands on the first cell instead of stepping past it.
        // After reset() or toFirst() the walk already stands there, so a loop must use that cell
        // before calling next().
        toFirst();
        return !d->atEnd;
    }
    if (d->atEnd)
        return false;
    // Steps through the columns of a span, then the spans of the row, then on to the next selected
    // row. With spans 0-1 and 4-5 the columns come as 0, 1, 4, 5.
    if (++d->column > d->spans[d->span].second) {
        if (++d->span < d->spans.size())
            d->column = d->spans[d->span].first;
        else
            d->enterRow(d->row + 1);
    }
    return !d->atEnd;
}

bool GridSelection::end()
{
    Q_D(GridSelection);
    // Asking for the end can itself start the walk, so that a changed selection is not judged by
    // its old position.
    if (d->dirty)
        toFirst();
    return d->atEnd;
}

GridCell GridSelection::cell() const
{
    Q_D(const GridSelection);
    if (d->atEnd)
        return GridCell();
    return GridCell(d->controller, d->row, d->column);
}

GridRow GridSelection::row() const
{
    Q_D(const GridSelection);
    return d->controller && !d->atEnd ? d->controller->getGridRow(d->row) : GridRow();
}

QList<QModelIndex> GridSelection::selectedIndexes()
{
    Q_D(GridSelection);
    QList<QModelIndex> result;
    // The model column of each view column, looked up once for the whole
    // selection instead of once a cell (GridCell::modelIndex()).
    GridViewInterface *view = d->controller->viewInterface();
    QVarLengthArray<int, 32> modelColumns;
    const auto modelColumnOf = [&](int c) {
        if (c >= modelColumns.size())
            modelColumns.resize(c + 1, -2);
        // -2 marks a view column not looked up yet, and -1 one without a binding, so a missing
        // binding is also asked for only once.
        if (modelColumns[c] == -2) {
            const GridModelDataBinding *binding = view ? view->dataBindingByColumnIndex(c) : nullptr;
            modelColumns[c] = binding ? binding->column() : -1;
        }
        return modelColumns[c];
    };
    // Row by row: the cells of one row lie in the current column spans.
    for (toFirst(); !d->atEnd; d->enterRow(d->row + 1)) {
        const GridRow r = d->controller->getGridRow(d->row);
        // Group rows inside a range have no cells of the model to return and are skipped.
        if (!r.isValid() || r.type() == GridRow::GroupRow)
            continue;
        for (const auto &s : d->spans) {
            for (int c = s.first; c <= s.second; ++c) {
                const int column = c < 0 ? -1 : modelColumnOf(c);
                // A column without a model column still adds an invalid index, so the list has one
                // entry for each selected cell of the record rows.
                result.append(column < 0 ? QModelIndex() : r.modelIndex(column));
            }
        }
    }
    // The loop used the selection's own walk, so a walk the caller had under way starts over.
    toFirst();
    return result;
}

QList<QModelIndex> GridSelection::selectedRowIndexes()
{
    Q_D(GridSelection);
    QList<QModelIndex> result;
    for (toFirst(); !d->atEnd; d->enterRow(d->row + 1)) {
        const GridRow r = d->controller->getGridRow(d->row);
        // One index in column 0 for each selected record row, whichever of its columns are
        // selected.
        if (r.isValid() && r.type() != GridRow::GroupRow)
            result.append(r.modelIndex(0));
    }
    toFirst();
    return result;
}

// --- The controller's selection ---------------------------------------------

namespace
{
bool holds(Zarvel::SelectionOperation op, Zarvel::SelectionOperator flag)
{
    return op.testFlag(flag);
}

// Whether something is selected, given whether the committed ranges and the
// ranges of the operation under way contain it.
bool selectedUnder(Zarvel::SelectionOperation op, bool committed, bool current)
{
    // These branches give for one cell what applySelectionRects() does to the rectangles, so a
    // question about a cell needs no combined list.
    if (holds(op, Zarvel::Unselect) && committed)
        return !current;
    // Exactly one of the two: an invert over a committed cell takes it out, and over any other
    // cell puts it in.
    if (holds(op, Zarvel::Invert))
        return committed != current;
    if (holds(op, Zarvel::Select))
        return committed || current;
    return committed;
}
} // namespace

void GridModelController::publishedRanges(QList<GridCellSelectionRange> &ranges) const
{
    // Works on a copy, so the committed ranges stay as they were and the current operation can
    // still be replaced.
    ranges = m_committedRanges;
    applySelectionRanges(const_cast<GridModelController *>(this), m_currentRanges, ranges,
                         holds(m_currentOperation, Zarvel::Invert), holds(m_currentOperation, Zarvel::Unselect));
}

void GridModelController::publishSelection(GridSelection *oldSelection)
{
    // Takes ownership: the old selection is deleted on return, so the view can use it only during
    // the call below.
    std::unique_ptr<GridSelection> old(oldSelection);
    // Clearing also marks the selection dirty, which is needed because the next line fills the
    // ranges directly.
    m_selection->clear();
    publishedRanges(m_selection->d_func()->ranges);
    if (m_view)
        m_view->raiseSelectionChanged(m_selection, old.get());
}

void GridModelController::selectRanges(const QList<GridCellSelectionRange> &ranges,
                                       const Zarvel::SelectionOperation &operation)
{
    if (operation == Zarvel::Empty)
        return;
    m_committedRanges.removeIf([](const GridCellSelectionRange &r) { return !r.isValid(); });
    // The published ranges are the committed ones with the current ones
    // applied, made at the last change; they become the old selection.
    auto *old = new GridSelection(this);
    // Swapping avoids a copy and leaves the published list empty; publishSelection() fills it
    // again.
    old->d_func()->ranges.swap(m_selection->d_func()->ranges);
    if (operation.testFlag(Zarvel::Clear)) {
        m_committedRanges.clear();
        m_currentRanges.clear();
    }
    // Without StartCurrent the pending ranges are committed first and the new ones add to them.
    // With it the new ranges replace the pending ones: rows 2-5 followed by rows 2-4 leave 2-4
    // selected, not 2-5.
    if (!operation.testFlag(Zarvel::StartCurrent))
        commitCurrentSelect();
    if (operation & (Zarvel::Select | Zarvel::Unselect | Zarvel::Invert)) {
        // Must come after the commit above, which still needs the operation that belongs to the
        // former current ranges.
        m_currentOperation = operation;
        m_currentRanges = ranges;
    }
    publishSelection(old);
}

void GridModelController::commitCurrentSelect()
{
    applySelectionRanges(this, m_currentRanges, m_committedRanges, holds(m_currentOperation, Zarvel::Invert),
                         holds(m_currentOperation, Zarvel::Unselect));
    // Leaving them would apply the operation a second time, and a second invert undoes the first.
    // The operation itself may stay: with no current ranges each branch of selectedUnder() comes
    // down to the committed state.
    m_currentRanges.clear();
}

void GridModelController::clearSelect()
{
    // The view is told even when nothing was selected before.
    selectRanges({}, Zarvel::Clear);
}

bool GridModelController::isCellSelected(const GridCell &cell) const
{
    const auto has = [&cell](const QList<GridCellSelectionRange> &list) {
        return std::any_of(list.cbegin(), list.cend(), [&cell](const GridCellSelectionRange &r) { return r.contains(cell); });
    };
    // Answered from the two lists directly, so the position of the selection's walk is not
    // disturbed.
    return selectedUnder(m_currentOperation, has(m_committedRanges), has(m_currentRanges));
}

bool GridModelController::isRowSelected(const GridRow &row) const
{
    if (!row.isValid())
        return false;
    const auto has = [&row](const QList<GridCellSelectionRange> &list) {
        return std::any_of(list.cbegin(), list.cend(), [&row](const GridCellSelectionRange &r) { return r.contains(row); });
    };
    return selectedUnder(m_currentOperation, has(m_committedRanges), has(m_currentRanges));
}

bool GridModelController::isAllSelected() const
{
    // Every grid row in the leftmost selected column. Asked of the union of
    // the ranges rather than of the first range alone: a selection can come
    // in several ranges that cover the column together (after an unselect and a
    // select of the same rows, say) and is all selected all the same.
    const QList<GridCellSelectionRange> &published = m_selection->ranges();
    if (published.isEmpty() || m_gridRowCount <= 0)
        return false;
    std::vector<GridSelectionRect> rects = toRects(published);
    // Stays at INT_MAX when no range is valid; then no row span is collected and the answer is
    // false.
    int k = INT_MAX;
    for (const GridSelectionRect &r : rects) {
        if (r.isValid())
            k = qMin(k, r.left);
    }
    std::vector<std::pair<int, int>> rows;
    for (const GridSelectionRect &r : rects) {
        if (r.isValid() && r.left <= k && k <= r.right)
            rows.emplace_back(r.top, r.bottom);
    }
    std::sort(rows.begin(), rows.end());
    int covered = -1;
    for (const auto &span : rows) {
        // covered is the last row reached without a gap. With 10 grid rows, spans 0-3, 2-6 and 7-9
        // raise it to 3, 6 and 9, so all is selected; spans 0-3 and 5-9 stop here, as 5 is greater
        // than 4.
        if (span.first > covered + 1)
            return false;
        covered = qMax(covered, span.second);
    }
    return covered >= m_gridRowCount - 1;
}

GridSelection *GridModelController::selection() const
{
    // Each call puts the walk back on the first cell, so a loop has to keep the returned pointer
    // rather than call this again at every step.
    m_selection->reset();
    return m_selection;
}

void GridModelController::resetSelection()
{
    // Unlike clearSelect(), this empties everything without telling the view.
    m_committedRanges.clear();
    m_currentRanges.clear();
    m_selection->clear();
}

void GridModelController::unselectRemovedRows(const QModelIndex &parent, int first, int last)
{
    if (!m_model || (m_selection->isEmpty() && m_committedRanges.isEmpty() && m_currentRanges.isEmpty()))
        return;
    // A range spans the grid rows between its corner rows, so the cells of
    // removed rows inside it leave with their rows. Only a range whose corner
    // row goes needs work: that corner moves inward to the nearest row that
    // stays, or the range goes when none does. Nothing here asks for the grid
    // row of a removed row, which would cost a pass over the records per
    // removal.
    const auto removed = [&](const QModelIndex &index) {
        // Climbs through the ancestors, so a row nested at any depth under a removed row counts as
        // removed as well.
        for (QModelIndex a = index; a.isValid(); a = a.parent()) {
            if (a.row() >= first && a.row() <= last && a.parent() == parent)
                return true;
        }
        return false;
    };
    auto *old = new GridSelection(this);
    // Copied before the corners move, so the view can compare the old ranges with the new ones.
    old->d_func()->ranges = m_selection->ranges();
    // The published ranges are corners of their own: they move the same way.
    for (QList<GridCellSelectionRange> *list :
         { &m_committedRanges, &m_currentRanges, &m_selection->d_func()->ranges }) {
        // The index advances only past a range that stays; after removeAt() the next range has
        // taken the same position.
        for (qsizetype i = 0; i < list->size();) {
            const GridCellSelectionRange &range = list->at(i);
            if (!range.isAnchoredOn(removed)) {
                ++i;
                continue;
            }
            GridSelectionRect r = zvl_selection_rect(range);
            if (r.isValid()) {
                // This works while the rows are still in place, since it looks up their present
                // indexes. With grid rows 3-5 going, a range on 4-9 shrinks to 6-9 and one on 1-4
                // to 1-2; a range on 3-5 ends with top 6 above bottom 5 and is dropped below. A
                // group row is judged by its first record.
                while (r.top <= r.bottom && removed(getGridRow(r.top).modelIndex(0)))
                    ++r.top;
                while (r.bottom >= r.top && removed(getGridRow(r.bottom).modelIndex(0)))
                    --r.bottom;
            }
            if (!r.isValid()) {
                list->removeAt(i);
                continue;
            }
            // Makes new persistent corners on rows that stay, with the columns unchanged.
            list->replace(i, zvl_selection_range(this, r));
            ++i;
        }
    }
    // The ranges follow their rows; the walk starts anew.
    std::unique_ptr<GridSelection> keep(old);
    // The ranges were changed in place, so the rectangles have to be built again before the next
    // walk.
    m_selection->d_func()->dirty = true;
    if (m_view)
        m_view->raiseSelectionChanged(m_selection, old);
}
