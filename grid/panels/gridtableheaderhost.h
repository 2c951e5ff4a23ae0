// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEHEADERHOST_H
#define GRIDTABLEHEADERHOST_H

#include <ZarvelGrid/zarvelgrid_global.h>

class GridColumnBase;

// What a table's column headers ask of their view: which column an edge of
// a header resizes and whether it may, and how a resize shows. The table
// views implement it; the headers live below them and reach them only
// through this.
class ZARVEL_GRID_EXPORT GridTableHeaderHost
{
public:
    virtual ~GridTableHeaderHost() = default;

    // The column the grip at the leading (previous) or trailing (next)
    // edge of column's header resizes; null for none.
    virtual GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const = 0;
    virtual GridColumnBase *getNextResizeColumn(GridColumnBase *column) const = 0;
    virtual bool isVerticalResizable(GridColumnBase *column) const = 0;
    virtual bool isHorizontalResizable(GridColumnBase *column) const = 0;
    // Whether columns resize live during the drag (otherwise only a line
    // follows the pointer and the width changes at the drop).
    virtual bool headerShowsResizeContent() const = 0;
};

#endif // GRIDTABLEHEADERHOST_H
