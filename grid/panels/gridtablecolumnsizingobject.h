// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECOLUMNSIZINGOBJECT_H
#define GRIDTABLECOLUMNSIZINGOBJECT_H

#include <ZarvelGrid/griddragdropobject.h>

#include <QtCore/qrect.h>

#include <memory>

class GridColumnBase;
class GridTableColumnSizingObjectPrivate;

// Resizing a column by dragging the edge of a header: the column's width
// (horizontal) or its header's row span (vertical). Starts on the press.
// The column is not owned: one deleted during the drag ends the resize.
class ZARVEL_GRID_EXPORT GridTableColumnSizingObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // pressPos is the press in global coordinates, where the drag starts.
    GridTableColumnSizingObject(GraphicPrimitive *source, GridColumnBase *column, Qt::Orientation orientation,
                                const QPoint &pressPos);
    ~GridTableColumnSizingObject() override;

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void endEvent() override;
    void paintEvent(QPainter &painter) override;
    bool isAccepted() const override;

    GridColumnBase *column() const;
    Qt::Orientation orientation() const;
    // How far the width (or the span, in pixels) moved from the start.
    int widthDelta() const;
    int spanDelta() const;
    // The line that shows the edge during the drag, in the control's
    // coordinates; empty without a header to show it at.
    QRect calculatePaintRect() const;

private:
    ZVL_DECLARE_PRIVATE(GridTableColumnSizingObject)
};

#endif // GRIDTABLECOLUMNSIZINGOBJECT_H
