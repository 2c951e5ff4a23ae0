// SPDX-License-Identifier: MIT
#ifndef FILTERVALUEMODEL_P_H
#define FILTERVALUEMODEL_P_H

#include <filtervaluemodel.h>

#include <unordered_set>

// Values told apart as QVariant equality does, hashed by their text.
struct ZARVEL_GRID_AUTOTEST_EXPORT GridFilterValueHash
{
    size_t operator()(const QVariant &value) const;
};
using GridFilterValueSet = std::unordered_set<QVariant, GridFilterValueHash>;

// The distinct values a column shows under parent (and, in a tree grid, at
// every depth below it). A row that fails one of the conditions gives an
// invalid value instead of its own. False when the view has no model or the
// set reached ZvlGridColumnFilterItemsMaximumCount values (it holds those
// gathered so far).
ZARVEL_GRID_AUTOTEST_EXPORT bool zvl_collect_column_values(GridColumn *column, const QModelIndex &parent,
                                                           const QList<GridFilterCondition *> &conditions,
                                                           GridFilterValueSet &values);

// A strict order over values of any types: the grid's value order (blanks
// first, numbers of every width together), then the text.
ZARVEL_GRID_AUTOTEST_EXPORT bool zvl_filter_value_less(const QVariant &a, const QVariant &b);

#endif // FILTERVALUEMODEL_P_H
