// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNDROPHANDLER_H
#define GRIDCOLUMNDROPHANDLER_H

#include <QtCore/qpoint.h>

class GridColumnBase;
class GridColumnPrimitive;

// What the column headers and the header panel ask of a drag object that
// moves a column: the headers know the place under the cursor, the drag
// object (made by a concrete view) knows what a drop there means.
class GridColumnDropHandler
{
public:
    virtual ~GridColumnDropHandler() = default;
    // True makes the asking primitive the drag's target. pos is in the
    // header's coordinates; a null header stands for an empty header panel.
    virtual bool checkDropColumnTarget(const QPoint &pos, GridColumnPrimitive *header) = 0;
    // The column whose header ends the header panel: a drop on the empty
    // part of the panel goes after it.
    virtual GridColumnBase *getLastColumnForSource() const = 0;
};

#endif // GRIDCOLUMNDROPHANDLER_H
