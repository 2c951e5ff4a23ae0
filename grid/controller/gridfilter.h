// SPDX-License-Identifier: MIT
#ifndef GRIDFILTER_H
#define GRIDFILTER_H

#include <zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>

#include <memory>

class GridFilterCondition;
class GridFilterGroupCondition;
class GridModelController;
class GridFilterPrivate;

// One condition tree and an active flag: while active, the controller lists
// only the model rows the tree accepts.
class ZARVEL_GRID_EXPORT GridFilter : public QObject
{
public:
    explicit GridFilter(GridModelController *controller);
    ~GridFilter() override;

    GridModelController *controller() const;
    GridFilterGroupCondition *condition() const;

    // The tree's answer, whether active or not; true without a tree.
    bool validateIndex(const QModelIndex &index) const;

    bool isActive() const;
    void setActive(bool flag);
    // Takes ownership of the tree; the old one is deleted.
    void setCondition(GridFilterGroupCondition *groupCondition);
    void clear();
    int conditionCount() const;

    // The text of a condition tree; the condition is presented as the top
    // level, its children as nested.
    QString getPresentation(GridFilterCondition *condition);
    bool isPresentedAtTopLevel(const GridFilterCondition *condition) const;

    static void addFactory(const QString &name, GridFilterCondition *condition);

private:
    Q_DISABLE_COPY(GridFilter)
    ZVL_DECLARE_PRIVATE(GridFilter)
};

#endif // GRIDFILTER_H
