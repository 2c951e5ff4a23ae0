// SPDX-License-Identifier: MIT
#ifndef GRIDCELLDRAGOBJECT_H
#define GRIDCELLDRAGOBJECT_H

#include <ZarvelGrid/griddragdropobject.h>
#include <ZarvelGrid/gridrowsdrophandler.h>

#include <QtCore/qlist.h>
#include <QtCore/qabstractitemmodel.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QDrag;
QT_END_NAMESPACE

class ColumnArrowWidget;
class GridDataRowPrimitive;
class GridTableCellPrimitive;
class GridViewBase;
class GridCellDragObjectPrivate;

// The grid's share of a platform drag: as a source it drags the selected
// cells (or rows) as the model's MIME data; as a drop handler it finds the
// model place under the cursor and moves or inserts the dropped data there.
// The same object handles the drop while its own drag is over its grid.
class ZARVEL_GRID_EXPORT GridCellDragObject : public GridNativeDragObject, public GridRowsDropHandler
{
    Q_OBJECT
public:
    // With a cell, the object is a drag source; without one only a drop
    // handler for a drag from elsewhere.
    GridCellDragObject(GridViewBase *view, GridTableCellPrimitive *cell, const QPoint &point);
    ~GridCellDragObject() override;

    bool initialize() override;
    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void endEvent() override;

    bool checkDragDropEvent(ColumnMovePosition position, bool cellTarget, GraphicPrimitive *primitive) override;

    // The drop place in the terms of QAbstractItemModel::dropMimeData.
    QModelIndex parentModelIndex() const;
    void setParentModelIndex(const QModelIndex &index);
    int modelRow() const;
    void setModelRow(int row);
    int modelColumn() const;
    void setModelColumn(int column);

    GridViewBase *view() const;
    bool isStarted() const;
    // The data this object's own drag will carry, until the drag takes it.
    QMimeData *dragMimeData() const;
    // The model indexes dragged; an index whose row went is left out.
    QList<QModelIndex> indexes() const;
    ColumnArrowWidget *arrow(ColumnMovePosition position) const;

    // Collects the dragged indexes and their data; false starts no drag.
    bool startDrag();
    // The platform drag with its image; the drag takes the MIME data.
    QDrag *createDrag();
    QPixmap selectedRowsToPixmap();
    QPixmap selectedCellsToPixmap();
    bool checkRow(ColumnMovePosition position, GridDataRowPrimitive *row);
    bool checkCell(ColumnMovePosition position, GridTableCellPrimitive *cell);
    // Whether the drag's data may be dropped at the current place.
    bool modelMimeDataAccepted();
    // The dragged rows leave the model (after a move elsewhere).
    void removeDraggedContent();

private:
    ZVL_DECLARE_PRIVATE(GridCellDragObject)
};

#endif // GRIDCELLDRAGOBJECT_H
