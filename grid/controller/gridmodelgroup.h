// SPDX-License-Identifier: MIT
#ifndef GRIDMODELGROUP_H
#define GRIDMODELGROUP_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qvariant.h>

class GridModelDataBinding;

// One group of the controller's group list, held by value in depth-first
// order: each group is followed by its subgroups.
struct GridModelGroup
{
    GridModelDataBinding *dataBinding = nullptr;
    int depth = 0;
    // The grid row of the group row; a group hidden in a collapsed group
    // shares that group's row.
    int rowIndex = -1;
    int index = -1;
    int parentIndex = -1;
    // Closed together with its parent group, or at depth 0.
    bool last = false;
    int firstRecord = -1;
    int lastRecord = -1;
    bool expanded = false;
    QVariant value;
};

#endif // GRIDMODELGROUP_H
