// SPDX-License-Identifier: MIT
#include "gridcontexthit_p.h"

#include <graphicprimitive.h>
#include <gridcolumn.h>
#include <gridhittarget.h>
#include <gridprimitivekinds.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridviewbase.h>

// Climbs from the primitive through its parents, taking the column from the innermost header or
// cell that yields one and ending at the first data row; a null view or primitive gives an empty
// hit.
ZvlContextHit zvl_context_hit(const GridViewBase *view, GraphicPrimitive *primitive)
{
    ZvlContextHit hit;
    if (!view)
        return hit;
    for (GraphicPrimitive *p = primitive; p; p = p->parentGP()) {
        const bool header = p->id() == GridColumnHeaderKind;
        // Tests the column itself, so a target whose index gives no GridColumn leaves the search
        // open.
        if ((header || p->id() == GridDataCellKind) && !hit.column) {
            if (const auto *target = dynamic_cast<const GridHitTarget *>(p)) {
                hit.column = qobject_cast<GridColumn *>(view->getColumn(target->hitColumnIndex()));
                if (header)
                    hit.header = hit.column;
            }
        }
        if (const GridDataRowPrimitive *row = castPrimitiveTo<GridDataRowPrimitive>(p)) {
            if (const GridRowLayoutItem *item = row->item())
                hit.row = item->gridRowValue();
            // Stops even if the row has no item, so an outer row is not used instead.
            break;
        }
    }
    return hit;
}
