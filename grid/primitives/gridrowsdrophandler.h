// SPDX-License-Identifier: MIT
#ifndef GRIDROWSDROPHANDLER_H
#define GRIDROWSDROPHANDLER_H

#include <ZarvelGrid/gridviewsizing.h>

class GraphicPrimitive;

// What the rows panel and its rows ask of a drag object that drops model
// data: the rows know the place under the cursor, the drag object (made by
// a concrete view) knows what a drop there means for the model.
class GridRowsDropHandler
{
public:
    virtual ~GridRowsDropHandler() = default;
    // True makes primitive the drag's target. A null primitive with
    // UndefinedPosition stands for the rows panel outside any row.
    virtual bool checkDragDropEvent(ColumnMovePosition position, bool cellTarget, GraphicPrimitive *primitive) = 0;
};

#endif // GRIDROWSDROPHANDLER_H
