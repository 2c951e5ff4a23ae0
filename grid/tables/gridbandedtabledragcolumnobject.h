// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDTABLEDRAGCOLUMNOBJECT_H
#define GRIDBANDEDTABLEDRAGCOLUMNOBJECT_H

#include <ZarvelGrid/gridtablecolumndragobject.h>

class GridBandedTableView;
class GridBandedTableDragColumnObjectPrivate;

// Moving a column or a band of a banded table by dragging its header. Beside
// what a table column drag does, a column may land in another band or row
// or open a new row, and a band may move among the bands or open a new band
// level above or below another band. Bands and columns only land among those
// of their own fixed group, and a band never under itself.
class ZARVEL_GRID_EXPORT GridBandedTableDragColumnObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *primitive);
    ~GridBandedTableDragColumnObject() override;

    void acceptEvent() override;
    bool checkDropColumnTarget(const QPoint &pos, GridColumnPrimitive *header) override;
    void clear() override;
    GridColumnBase *getLastColumnForSource() const override;

    GridBandedTableView *view() const;
    // The index in the view's band list of the band to hold the dragged item
    // (or to make a new band level at); -1 for none, and for a dragged band
    // the top level.
    int sourceBandIndex() const;
    void setSourceBandIndex(int index);
    // The band row a dragged column moves into.
    int sourceRowIndex() const;
    void setSourceRowIndex(int index);
    // Where a new band row is opened for the dragged column.
    int insertedRowIndex() const;
    void setInsertedRowIndex(int index);
    // PreviousRowPosition or NextRowPosition: the dragged band becomes a new
    // level above or below the band sourceBandIndex names.
    ColumnMovePosition bandMovePosition() const;
    void setBandMovePosition(ColumnMovePosition position);

    // Places the arrows across the band that a new row or level opens in, at
    // header's edge for position, in global coordinates.
    void showMoveColumnRowArrows(GridColumnPrimitive *header, ColumnMovePosition position);

private:
    ZVL_DECLARE_PRIVATE(GridBandedTableDragColumnObject)
};

#endif // GRIDBANDEDTABLEDRAGCOLUMNOBJECT_H
