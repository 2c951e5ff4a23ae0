// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDDROPTARGET_P_H
#define GRIDBANDEDDROPTARGET_P_H

#include <zarvelgrid_global.h>
#include <gridviewsizing.h>
#include <zarvel.h>

#include <QtCore/qpoint.h>

class GridColumnBase;
class GridColumnHeaderItem;
class GridColumnHeaderLayout;

namespace ZvlPrivate
{
// What a drop in a banded header needs to know of one header cell: the
// dragged one or the one under the cursor.
struct BandedDropCell
{
    const GridColumnBase *item = nullptr;
    bool band = false;
    // The band holding the cell; null for a root band or a column outside
    // every band.
    const GridColumnBase *parentBand = nullptr;
    // Bands are fixed as a whole: the position of the outermost band.
    Zarvel::ItemPosition fixedPosition = Zarvel::AtNone;
    // The place in the parent's list, across all its rows.
    int visualIndex = -1;
    int row = 0;
    bool visible = true;
    // A band without child bands.
    bool bottomBand = false;
    // A column that shares its row with no other column of its band.
    bool aloneInRow = false;
    // Of a target cell: the dragged band is this cell or holds it. Dropping a
    // band there would make it its own ancestor.
    bool insideDragged = false;
};

// What a drop would do. band is the band that is to hold the dragged item,
// or for a new band level the band the level is made at; for a dragged band
// a null band with bandChosen stands for the top level.
struct BandedDropTarget
{
    bool accepted = false;
    bool bandChosen = false;
    const GridColumnBase *band = nullptr;
    int visualIndex = -1;
    int rowIndex = -1;
    int insertedRowIndex = -1;
    ColumnMovePosition bandMovePosition = UndefinedPosition;
    // Where the arrows go, and whether they mark a row (a line across the
    // header) rather than a place between two cells.
    ColumnMovePosition arrowPosition = UndefinedPosition;
    bool rowArrows = false;
};

// The drop of dragged onto target at position, the zone of the target cell
// under the cursor. The zone must come from the rule that matches the
// dragged kind: with rows only where the view lets bands nest on moving
// (a dragged band) or columns change rows (a dragged column).
ZARVEL_GRID_EXPORT BandedDropTarget zvl_banded_drop_target(const BandedDropCell &dragged, const BandedDropCell &target,
                                                           ColumnMovePosition position);

// A cell of a header layout as a drop sees it; insideDragged is set when
// dragged is a band item that is item or holds it.
ZARVEL_GRID_EXPORT BandedDropCell zvl_banded_drop_cell(const GridColumnHeaderItem *item,
                                                       const GridColumnHeaderItem *dragged = nullptr);

// The visible cell whose own rectangle (a band's without its children)
// holds pos, in the layout's coordinates; null over no cell.
ZARVEL_GRID_EXPORT GridColumnHeaderItem *zvl_header_item_at(const GridColumnHeaderLayout &layout, const QPoint &pos);

// The whole question for a point of the header: the cell under pos, its zone
// and the drop there. nestedBandMoves and columnRowMoves are the view's
// options that let a band make a new level and a column a new row.
ZARVEL_GRID_EXPORT BandedDropTarget zvl_banded_drop_target_at(const GridColumnHeaderLayout &layout,
                                                              const GridColumnBase *dragged, const QPoint &pos,
                                                              bool nestedBandMoves, bool columnRowMoves);
} // namespace ZvlPrivate

#endif // GRIDBANDEDDROPTARGET_P_H
