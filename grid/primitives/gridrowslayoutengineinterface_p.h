// SPDX-License-Identifier: MIT
#ifndef GRIDROWSLAYOUTENGINEINTERFACE_P_H
#define GRIDROWSLAYOUTENGINEINTERFACE_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qrect.h>

class GraphicPrimitive;
class GridRow;

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

// What the view primitive asks of the rows layout engine when it feeds it
// the visible rows. The engine of the rows panels implements it.
class ZARVEL_GRID_EXPORT GridRowsLayoutEngineInterface
{
public:
    virtual ~GridRowsLayoutEngineInterface() = default;

    // Starts a pass over an area of areaLength pixels whose first row is
    // scrolled offset pixels out of view.
    virtual void beginUpdate(int viewLength, int areaLength, int offset, bool flag) = 0;
    // Lays a row out with the group footers that follow it; false once the
    // area is full.
    virtual bool appendGridRow(const GridRow &row) = 0;
    virtual bool appendFrozenGridRow(const GridRow &row, bool atBeginning) = 0;
    virtual void endUpdate() = 0;
    // The mask of the scrolled rows, in the rows' client coordinates.
    virtual void setRowMask(const QRect &rect) = 0;
    // Forgets the pre-laid-out rows, so that the next pass builds them anew
    // (the rows or their data changed).
    virtual void resetVirtualRows() = 0;
    // Whether the row lies wholly inside the rows area as last laid out.
    virtual bool isRowVisible(int) const { return false; }
    // Printing, for an engine that lays rows out for paper: the rows area
    // of one page, and the rows of the last pass drawn, their extents added
    // to length. Engines of the screen print nothing.
    virtual void printer_setRowsPageSize(int, int) { }
    virtual void render(QPainter *, int &) { }
    // The length render adds, known before it paints.
    virtual int printer_rowsLength() const { return 0; }
    // The primitive that takes the keyboard focus for the focused cell,
    // found in the edited row's item (the new-item row's while it is edited,
    // else the focused row's): the cell of the column in a data row, the row
    // itself in a group row, null in an item showing neither. rowItemFound
    // tells whether there is such an item at all.
    virtual GraphicPrimitive *focusCellPrimitive(int columnIndex, bool *rowItemFound) const
    {
        Q_UNUSED(columnIndex);
        if (rowItemFound)
            *rowItemFound = false;
        return nullptr;
    }
};

#endif // GRIDROWSLAYOUTENGINEINTERFACE_P_H
