// SPDX-License-Identifier: MIT
#include "gridrowsizingobject.h"

#include "gridrowlayoutitem.h"

#include <gridmodelcontroller.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>

// Sizes one row while its edge is dragged. The constructor keeps the press position, the row's
// model index and its size at that moment; each move sets the starting size plus the whole
// distance from the press, so successive moves don't add up. The row is looked up again through
// its index on every move, and accepting the drag lays the whole view out anew.
class GridTableRowSizingObjectPrivate
{
public:
    QPointer<GridViewBase> view;
    Qt::Orientation orientation = Qt::Horizontal;
    QPoint startPos;
    // The row by its model index: rows above it may come and go meanwhile.
    QPersistentModelIndex rowIndex;
    int startSize = 0;
};

GridTableRowSizingObject::GridTableRowSizingObject(GridRowLayoutItem *item, Qt::Orientation orientation,
                                                   const QPoint &sitePos)
    : GridDragDropObject(nullptr)
    , zvl_d_GridTableRowSizingObject(std::make_unique<GridTableRowSizingObjectPrivate>())
{
    Q_D(GridTableRowSizingObject);
    d->orientation = orientation;
    d->startPos = sitePos;
    // Without an item the view stays null, so row() is empty and moveEvent stops before it touches
    // a layout.
    if (item) {
        d->view = item->viewBase();
        d->rowIndex = item->gridRowValue().modelIndex(0);
        d->startSize = orientation == Qt::Horizontal ? item->rect().height() : item->rect().width();
    }
    setImmediateStart(true);
}

GridTableRowSizingObject::~GridTableRowSizingObject() = default;

GridViewBase *GridTableRowSizingObject::view() const
{
    Q_D(const GridTableRowSizingObject);
    return d->view;
}

int GridTableRowSizingObject::startSize() const
{
    Q_D(const GridTableRowSizingObject);
    return d->startSize;
}

GridRow GridTableRowSizingObject::row() const
{
    Q_D(const GridTableRowSizingObject);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    // A persistent index turns invalid when its row leaves the model.
    if (!controller || !d->rowIndex.isValid())
        return GridRow();
    return controller->getGridRowByModelIndex(d->rowIndex);
}

void GridTableRowSizingObject::beginEvent()
{
    Q_D(GridTableRowSizingObject);
    setAcceptedCursor(d->orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    GridDragDropObject::beginEvent();
}

void GridTableRowSizingObject::moveEvent(const QPoint &pos)
{
    Q_D(GridTableRowSizingObject);
    GridDragDropObject::moveEvent(pos);
    const QPoint moved = pos - d->startPos;
    // Only the movement along the row's size counts: height for horizontal rows, width otherwise.
    const int delta = d->orientation == Qt::Horizontal ? moved.y() : moved.x();
    GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    if (delta == 0 || !layout)
        return;
    const GridRow current = row();
    if (!current.isValid())
        return;
    // Counted from the press: a 20 pixel row pressed at y 100 becomes 32 at y 112, then 25 at y
    // 105.
    layout->setGridRowCustomSize(current, d->startSize + delta);
    layout->updateRows(true);
    if (GraphicPrimitive *rows = layout->rowsPanel())
        rows->update();
}

void GridTableRowSizingObject::acceptEvent()
{
    Q_D(GridTableRowSizingObject);
    if (d->view && d->view->layout())
        d->view->layout()->updateLayout();
}

bool GridTableRowSizingObject::isAccepted() const
{
    return true;
}
