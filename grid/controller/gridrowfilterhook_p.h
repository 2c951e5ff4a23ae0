// SPDX-License-Identifier: MIT
#ifndef GRIDROWFILTERHOOK_P_H
#define GRIDROWFILTERHOOK_P_H

#include <QtCore/qabstractitemmodel.h>

// The seam through which the controller asks its relation, user and find
// filters whether a model row is a record. The filter classes plug in here;
// until then a controller has no filter and every row passes.
class GridRowFilterHook
{
public:
    virtual ~GridRowFilterHook() = default;
    virtual bool isActive() const = 0;
    virtual bool acceptsRow(const QModelIndex &index) const = 0;
};

#endif // GRIDROWFILTERHOOK_P_H
