// SPDX-License-Identifier: MIT
#ifndef GRIDCONTEXTHIT_P_H
#define GRIDCONTEXTHIT_P_H

#include <gridmodelcontroller.h>

class GraphicPrimitive;
class GridColumn;
class GridViewBase;

// What a context menu opened on a primitive acts on, read from the
// primitive and its parents: the column of a header (a table's header or a
// card's caption), the column of a header or data cell, and the row of the
// nearest data row. The table and card views answer their contextTarget
// with it.
struct ZvlContextHit
{
    GridColumn *header = nullptr;
    GridColumn *column = nullptr;
    GridRow row;
};

ZvlContextHit zvl_context_hit(const GridViewBase *view, GraphicPrimitive *primitive);

#endif // GRIDCONTEXTHIT_P_H
