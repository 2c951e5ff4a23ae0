// SPDX-License-Identifier: MIT
#include "gridbandeddroptarget_p.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"

namespace ZvlPrivate
{
namespace
{
// The two position tests split the zones by effect: beside a cell the drop changes an index, above
// or below it the drop changes rows or band nesting. A position in neither group is refused.
bool isColumnPosition(ColumnMovePosition position)
{
    return position == PreviousColumnPosition || position == NextColumnPosition;
}

bool isRowPosition(ColumnMovePosition position)
{
    return position == PreviousRowPosition || position == NextRowPosition;
}

// Accepted results are finished here or in arrowsAcross(); a path that returns without either
// leaves the drop refused. The target is a copy, so the caller's fields are carried over.
BandedDropTarget arrowsBetween(BandedDropTarget target, ColumnMovePosition position)
{
    target.accepted = true;
    target.arrowPosition = position;
    target.rowArrows = false;
    return target;
}

BandedDropTarget arrowsAcross(BandedDropTarget target, ColumnMovePosition position)
{
    target.accepted = true;
    target.arrowPosition = position;
    target.rowArrows = true;
    return target;
}

// The index the dragged cell takes beside target in a list both stand in:
// the dragged cell leaves its place first, so the places after it move up.
int indexInSameList(const BandedDropCell &dragged, const BandedDropCell &target, ColumnMovePosition position)
{
    // With the dragged cell at 1 and the target at 3, dropping after it gives 4, less 1 for the
    // vacated place: 3. With the dragged cell at 3 and the target at 1, it gives 2 with no
    // correction.
    int index = target.visualIndex + (position == NextColumnPosition ? 1 : 0);
    if (dragged.visualIndex < target.visualIndex)
        --index;
    return index;
}

BandedDropTarget bandDrop(const BandedDropCell &dragged, const BandedDropCell &target, ColumnMovePosition position)
{
    BandedDropTarget result;
    // A band can't move into its own subtree, which would make it its own ancestor, nor be dropped
    // on itself.
    if (target.insideDragged || target.item == dragged.item)
        return result;
    if (!target.band) {
        // Above the columns of a bottom band: the dragged band becomes that
        // band's parent.
        if (position != PreviousRowPosition || !target.parentBand)
            return result;
        result.bandChosen = true;
        result.band = target.parentBand;
        result.bandMovePosition = PreviousRowPosition;
        return arrowsAcross(result, position);
    }
    if (isColumnPosition(position)) {
        // Recorded apart from the band because the band may be null: between top-level bands a
        // null parent is a real choice, not an unset field.
        result.bandChosen = true;
        if (target.parentBand == dragged.parentBand) {
            result.visualIndex = indexInSameList(dragged, target, position);
            // Dropping band 1 before band 2 gives index 1 again, which moves nothing and is
            // refused. If the two differ in visibility, the drop is still accepted at the same
            // index.
            if (result.visualIndex == dragged.visualIndex && dragged.visible == target.visible)
                return BandedDropTarget();
            result.band = dragged.parentBand;
        } else {
            // The dragged band isn't in this list, so no place is vacated and no correction
            // applies.
            result.visualIndex = target.visualIndex + (position == NextColumnPosition ? 1 : 0);
            result.band = target.parentBand;
        }
        return arrowsBetween(result, position);
    }
    if (isRowPosition(position)) {
        result.bandChosen = true;
        result.band = target.item;
        result.bandMovePosition = position;
        return arrowsAcross(result, position);
    }
    return result;
}

BandedDropTarget columnDrop(const BandedDropCell &dragged, const BandedDropCell &target, ColumnMovePosition position)
{
    BandedDropTarget result;
    if (target.band) {
        // Below a bottom band's caption: a new first row of that band.
        if (!target.bottomBand || position != NextRowPosition)
            return result;
        result.insertedRowIndex = 0;
        result.bandChosen = true;
        result.band = target.item;
        return arrowsAcross(result, position);
    }
    const bool self = target.item == dragged.item;
    const bool sameBand = target.parentBand == dragged.parentBand;
    // Set before the position is looked at, so moves beside a column and moves into a new row both
    // carry the change of band.
    if (!sameBand && target.parentBand) {
        result.bandChosen = true;
        result.band = target.parentBand;
    }
    if (isColumnPosition(position)) {
        if (self)
            return BandedDropTarget();
        result.visualIndex = target.visualIndex + (position == NextColumnPosition ? 1 : 0);
        const bool sameRow = target.row == dragged.row;
        // Left unset when the row stays the same, so only a real change of row is reported.
        if (!sameRow)
            result.rowIndex = target.row;
        if (sameBand) {
            // The correction applies across rows of one band too. Column 2 in row 0 dropped before
            // column 5 in row 1 gets index 4 and row 1.
            if (dragged.visualIndex < target.visualIndex)
                --result.visualIndex;
            if (sameRow && result.visualIndex == dragged.visualIndex && dragged.visible == target.visible)
                return BandedDropTarget();
        }
        return arrowsBetween(result, position);
    }
    if (isRowPosition(position)) {
        // A column alone in its row would only leave an empty row behind.
        if (self && dragged.aloneInRow)
            return BandedDropTarget();
        // Above a column in row 1 the new row is 1, below it 2. A column sharing its row may be
        // dropped on itself here, which splits it off into a row of its own.
        result.insertedRowIndex = target.row + (position == NextRowPosition ? 1 : 0);
        return arrowsAcross(result, position);
    }
    return result;
}

// Needs a non-null item; an item without a parent is its own result.
const GridColumnHeaderItem *outermost(const GridColumnHeaderItem *item)
{
    while (item->parent())
        item = item->parent();
    return item;
}

// Depth first, in list order. A hidden group hides its whole subtree from the search. A group's
// children are tried even when the point misses the group's own rectangle, and the point is passed
// down unshifted, so all rectangles must share one coordinate system.
GridColumnHeaderItem *itemAt(const QList<GridColumnHeaderItem *> &items, const QPoint &pos)
{
    for (GridColumnHeaderItem *item : items) {
        if (!item->isVisible())
            continue;
        if (item->rect().contains(pos))
            return item;
        if (item->isGroupItem()) {
            if (GridColumnHeaderItem *inner
                = itemAt(static_cast<const GridGroupColumnHeaderItem *>(item)->items(), pos))
                return inner;
        }
    }
    return nullptr;
}
} // namespace

BandedDropTarget zvl_banded_drop_target(const BandedDropCell &dragged, const BandedDropCell &target,
                                        ColumnMovePosition position)
{
    // Cells whose outermost bands are fixed differently never accept each other, so a drop can't
    // move a cell between fixed and scrolling areas.
    if (!dragged.item || !target.item || dragged.fixedPosition != target.fixedPosition)
        return BandedDropTarget();
    return dragged.band ? bandDrop(dragged, target, position) : columnDrop(dragged, target, position);
}

// A null item gives an empty cell, which zvl_banded_drop_target() refuses. The dragged item is
// needed only when describing a target, to find out whether it lies inside the dragged band.
BandedDropCell zvl_banded_drop_cell(const GridColumnHeaderItem *item, const GridColumnHeaderItem *dragged)
{
    BandedDropCell cell;
    if (!item)
        return cell;
    cell.item = item->column();
    cell.band = item->isGroupItem();
    cell.parentBand = item->parent() ? item->parent()->column() : nullptr;
    // The outermost ancestor decides for everything nested in it, so an inner column's own setting
    // isn't consulted.
    const GridColumnBase *root = outermost(item)->column();
    cell.fixedPosition = root ? root->fixedPosition() : Zarvel::AtNone;
    cell.visualIndex = item->visualIndex();
    cell.row = item->row();
    cell.visible = cell.item ? cell.item->isVisible() : item->isVisible();
    cell.bottomBand = cell.band && item->isBottom();
    if (!cell.band) {
        cell.aloneInRow = true;
        // Sibling bands don't count, but hidden columns do: a column next to a hidden one in its
        // row isn't alone.
        for (const GridColumnHeaderItem *sibling : item->parentChildList()) {
            if (sibling != item && !sibling->isGroupItem() && sibling->row() == item->row()) {
                cell.aloneInRow = false;
                break;
            }
        }
    }
    if (dragged && dragged->isGroupItem())
        cell.insideDragged = item->isDescendant(static_cast<const GridGroupColumnHeaderItem *>(dragged));
    return cell;
}

GridColumnHeaderItem *zvl_header_item_at(const GridColumnHeaderLayout &layout, const QPoint &pos)
{
    return itemAt(layout.items(), pos);
}

BandedDropTarget zvl_banded_drop_target_at(const GridColumnHeaderLayout &layout, const GridColumnBase *dragged,
                                           const QPoint &pos, bool nestedBandMoves, bool columnRowMoves)
{
    const GridColumnHeaderItem *draggedItem = layout.getItem(dragged);
    const GridColumnHeaderItem *targetItem = zvl_header_item_at(layout, pos);
    if (!draggedItem || !targetItem)
        return BandedDropTarget();
    // Bands and columns have separate permissions for drops above and below; the one that fits the
    // dragged item is passed to the zone lookup.
    const bool rows = draggedItem->isGroupItem() ? nestedBandMoves : columnRowMoves;
    const QRect rect = targetItem->rect();
    // The zone is found relative to the target's corner: a point at x 130 over a cell starting at
    // 100 is looked up at 30.
    const ColumnMovePosition position = zvl_get_column_layout_zone(
        rect.size(), pos - rect.topLeft(), layout.vertical() ? Qt::Vertical : Qt::Horizontal, rows);
    return zvl_banded_drop_target(zvl_banded_drop_cell(draggedItem), zvl_banded_drop_cell(targetItem, draggedItem),
                                  position);
}
} // namespace ZvlPrivate
