// SPDX-License-Identifier: MIT
#ifndef GRIDFIXEDPLACEMENT_P_H
#define GRIDFIXEDPLACEMENT_P_H

#include <gridviewbase.h>

// Moves an item (a column, or a root band) to the inner edge of the fixed
// group it joins: after the last item fixed at the start, before the first
// one fixed at the end. Leaving a group, it stays next to the group it left.
// lastStart and firstEnd are the inner edges without the item itself;
// lastIndex is the highest visual index among the item's siblings.
inline void placeAtFixedEdge(GridViewBase *view, const GridColumnBase *item,
                             Zarvel::ItemPosition current, Zarvel::ItemPosition position,
                             const GridColumnBase *lastStart, const GridColumnBase *firstEnd,
                             int lastIndex)
{
    // A move to a visual index takes the place of the item there: one
    // moving towards the end lands after it, one moving back before it.
    auto placeAfter = [&](const GridColumnBase *anchor) {
        const int from = view->getVisualIndex(item);
        const int at = view->getVisualIndex(anchor);
        view->setVisualIndex(item, from > at ? at + 1 : at);
    };
    auto placeBefore = [&](const GridColumnBase *anchor) {
        const int from = view->getVisualIndex(item);
        const int at = view->getVisualIndex(anchor);
        view->setVisualIndex(item, from < at ? at - 1 : at);
    };
    switch (position) {
    case Zarvel::AtBeginning:
        if (lastStart)
            placeAfter(lastStart);
        else
            view->setVisualIndex(item, 0);
        break;
    case Zarvel::AtEnd:
        if (firstEnd)
            placeBefore(firstEnd);
        else
            view->setVisualIndex(item, lastIndex);
        break;
    default:
        if (current == Zarvel::AtEnd && firstEnd)
            placeBefore(firstEnd);
        if (current == Zarvel::AtBeginning && lastStart)
            placeAfter(lastStart);
        break;
    }
}

#endif // GRIDFIXEDPLACEMENT_P_H
