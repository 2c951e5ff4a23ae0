// SPDX-License-Identifier: MIT
#ifndef GRIDFILTERCONDITION_P_H
#define GRIDFILTERCONDITION_P_H

#include <ZarvelGrid/zarvelgrid_global.h>

class GridFilterCondition;

// Conditions are no QObjects: nothing else tells a host that keeps handles on
// them (the Python module's wrappers) that the library has deleted one, from
// its own popup, panel or history as much as on the host's call. The hook is
// called at the start of every condition's destructor; one host at a time.
using GridFilterConditionEndHook = void (*)(const GridFilterCondition *condition);
ZARVEL_GRID_EXPORT void setGridFilterConditionEndHook(GridFilterConditionEndHook hook);

#endif // GRIDFILTERCONDITION_P_H
