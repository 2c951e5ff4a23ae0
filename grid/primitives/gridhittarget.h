// SPDX-License-Identifier: MIT
#ifndef GRIDHITTARGET_H
#define GRIDHITTARGET_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelGrid/gridsummary.h>

// The grid cell a primitive stands for, as hit information reads it. The
// primitive classes whose kind has a row or a column (rows, cells, headers,
// summary cells, buttons) derive from it beside GraphicPrimitive; they live
// above the views, which know them only through this.
class ZARVEL_GRID_EXPORT GridHitTarget
{
public:
    virtual ~GridHitTarget();

    // The controller's grid row index the primitive belongs to, -1 for none.
    virtual int hitRowIndex() const;
    // The view's column index, -1 for none.
    virtual int hitColumnIndex() const;
};

// A footer or group summary cell as its summary menu reads and changes it.
class ZARVEL_GRID_EXPORT GridSummaryHitTarget : public GridHitTarget
{
public:
    // The aggregate the cell shows now, None_ for none.
    virtual GridSummary::SummaryType currentSummaryType() const = 0;
    // Makes the controller keep that aggregate for the cell's column (and
    // group); None_ removes it.
    virtual void setSummaryType(GridSummary::SummaryType type) = 0;
};

#endif // GRIDHITTARGET_H
