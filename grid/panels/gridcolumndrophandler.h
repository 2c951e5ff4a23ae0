// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNDROPHANDLER_H
#define GRIDCOLUMNDROPHANDLER_H

#include <QtCore/qpoint.h>

class GridColumn;
class GridColumnBase;
class GridColumnPrimitive;
class GridFieldChooserPanel;
class GridGroupPanelPrimitive;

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
    // The column being dragged, whether its header or a tab started it.
    virtual GridColumnBase *draggedColumn() const { return nullptr; }
    // True makes the group-by box the drag's target: pos, in the box's
    // coordinates, chooses the grouping position among its tabs.
    virtual bool checkDropHeaderTarget(const QPoint &pos, GridGroupPanelPrimitive *panel, GridColumn *column)
    {
        (void)pos;
        (void)panel;
        (void)column;
        return false;
    }
    // True makes a list of the field chooser that orders its fields the
    // drag's target: pos, in the list's coordinates, chooses the place
    // before or after the tab under it.
    virtual bool checkDropFieldChooserTarget(const QPoint &pos, GridFieldChooserPanel *panel, GridColumn *column)
    {
        (void)pos;
        (void)panel;
        (void)column;
        return false;
    }
};

#endif // GRIDCOLUMNDROPHANDLER_H
