// SPDX-License-Identifier: MIT
#ifndef GRIDROWSIZINGOBJECT_H
#define GRIDROWSIZINGOBJECT_H

#include <ZarvelGrid/griddragdropobject.h>

#include <QtCore/qabstractitemmodel.h>

class GridRow;
class GridRowLayoutItem;
class GridViewBase;
class GridTableRowSizingObjectPrivate;

// Sizes one row by dragging its far edge; the row follows the pointer.
class ZARVEL_GRID_EXPORT GridTableRowSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // sitePos is the press on the control; the row is the item's.
    GridTableRowSizingObject(GridRowLayoutItem *item, Qt::Orientation orientation, const QPoint &sitePos);
    ~GridTableRowSizingObject() override;

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    bool isAccepted() const override;

    GridViewBase *view() const;
    int startSize() const;
    // The sized row now; an empty row once it has gone from the model.
    GridRow row() const;

private:
    ZVL_DECLARE_PRIVATE(GridTableRowSizingObject)
};

#endif // GRIDROWSIZINGOBJECT_H
