// SPDX-License-Identifier: MIT
#ifndef GRIDCARDCOLUMNDRAGOBJECT_H
#define GRIDCARDCOLUMNDRAGOBJECT_H

#include <ZarvelGrid/gridtablecolumndragobject.h>

// Moving a card's field by dragging its caption (or its tab in the field
// chooser): the fields stack downwards, so a field lands above or below
// another one and the arrows stand left and right of the landing line.
// Every field of a card is on the card: the view is never scrolled to it.
class ZARVEL_GRID_EXPORT GridCardColumnDragObject : public GridTableDragColumnObject
{
    Q_OBJECT
public:
    GridCardColumnDragObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *primitive);
    ~GridCardColumnDragObject() override;

    bool hasHorizontalLayout() const override;
    void checkScrollToCursor(const QPoint &globalPos) override;
};

#endif // GRIDCARDCOLUMNDRAGOBJECT_H
