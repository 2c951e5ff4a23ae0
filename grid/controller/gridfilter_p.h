// SPDX-License-Identifier: MIT
#ifndef GRIDFILTER_P_H
#define GRIDFILTER_P_H

#include "gridfilter.h"
#include "gridrowfilterhook_p.h"

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

class GridFilterGroupCondition;

// The filter as the controller's records see it while they refill.
class GridFilterPrivate : public GridRowFilterHook
{
    Q_DECLARE_PUBLIC(GridFilter)
public:
    explicit GridFilterPrivate(GridFilter *q, GridModelController *owner)
        : q_ptr(q)
        , controller(owner)
    { }

    static GridFilterPrivate *get(GridFilter *filter) { return filter->d_func(); }

    bool isActive() const override { return active; }
    bool acceptsRow(const QModelIndex &index) const override;
    void acceptRows(const QAbstractItemModel *model, const QModelIndex &parent, int count,
                    quint8 *keep) const override;

    GridFilter *q_ptr;
    GridModelController *controller;
    GridFilterGroupCondition *condition = nullptr;
    bool active = false;
    QSet<const GridFilterCondition *> presenting;
};

#endif // GRIDFILTER_P_H
