// SPDX-License-Identifier: MIT
#include "gridcardcolumndragobject.h"

// Reports a vertical layout and makes the scroll check do nothing; the rest of the drag is
// inherited, with the constructor's arguments passed on unchanged.
GridCardColumnDragObject::GridCardColumnDragObject(const QPoint &point, GridColumnBase *column,
                                                   GraphicPrimitive *primitive)
    : GridTableDragColumnObject(point, column, primitive)
{ }

GridCardColumnDragObject::~GridCardColumnDragObject() = default;

bool GridCardColumnDragObject::hasHorizontalLayout() const
{
    return false;
}

void GridCardColumnDragObject::checkScrollToCursor(const QPoint &)
{ }
