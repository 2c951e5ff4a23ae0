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
    // The rows 0..count-1 of parent at once: keep[r] is cleared for each row
    // still kept that this filter refuses; rows already refused are not asked.
    // A filter that can read a column in one pass overrides this.
    virtual void acceptRows(const QAbstractItemModel *model, const QModelIndex &parent, int count,
                            quint8 *keep) const
    {
        for (int r = 0; r < count; ++r) {
            if (keep[r])
                keep[r] = acceptsRow(model->index(r, 0, parent));
        }
    }
};

#endif // GRIDROWFILTERHOOK_P_H
