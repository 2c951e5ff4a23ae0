// SPDX-License-Identifier: MIT
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltercondition.h"
#include "gridmodelcontroller.h"
#include "gridviewinterface.h"

#include <QtCore/qcoreapplication.h>

bool GridFilterPrivate::acceptsRow(const QModelIndex &index) const
{
    return !condition || condition->isTrue(index);
}

GridFilter::GridFilter(GridModelController *controller)
    : QObject(nullptr)
    , zvl_d_GridFilter(new GridFilterPrivate(this, controller))
{
}

GridFilter::~GridFilter()
{
    Q_D(GridFilter);
    delete d->condition;
}

GridModelController *GridFilter::controller() const
{
    Q_D(const GridFilter);
    return d->controller;
}

GridFilterGroupCondition *GridFilter::condition() const
{
    Q_D(const GridFilter);
    return d->condition;
}

bool GridFilter::validateIndex(const QModelIndex &index) const
{
    Q_D(const GridFilter);
    return d->acceptsRow(index);
}

bool GridFilter::isActive() const
{
    Q_D(const GridFilter);
    return d->active;
}

void GridFilter::setActive(bool flag)
{
    Q_D(GridFilter);
    if (d->active == flag)
        return;
    d->active = flag;
    if (!d->controller)
        return;
    d->controller->refresh();
    if (GridViewInterface *view = d->controller->viewInterface()) {
        if (flag)
            view->raiseFilterActivated();
        else
            view->raiseFilterDeactivated();
    }
}

void GridFilter::setCondition(GridFilterGroupCondition *groupCondition)
{
    Q_D(GridFilter);
    if (d->condition != groupCondition)
        delete std::exchange(d->condition, groupCondition);
    if (groupCondition)
        groupCondition->setFilter(this);
    if (d->active && d->controller)
        d->controller->refresh();
}

void GridFilter::clear()
{
    Q_D(GridFilter);
    delete std::exchange(d->condition, nullptr);
}

int GridFilter::conditionCount() const
{
    Q_D(const GridFilter);
    return d->condition ? d->condition->conditionCount() : 0;
}

QString GridFilter::getPresentation(GridFilterCondition *condition)
{
    Q_D(GridFilter);
    if (!condition) {
        return QLatin1Char('<') + QCoreApplication::translate("Zarvel::GridBase", "Filter is Empty")
               + QLatin1Char('>');
    }
    const bool added = !d->presenting.contains(condition);
    d->presenting.insert(condition);
    const QString text = condition->createPresentation();
    if (added)
        d->presenting.remove(condition);
    return text;
}

bool GridFilter::isPresentedAtTopLevel(const GridFilterCondition *condition) const
{
    Q_D(const GridFilter);
    return d->presenting.contains(condition);
}

void GridFilter::addFactory(const QString &name, GridFilterCondition *condition)
{
    GridFilterConditionFactory::factory()->addFactory(name, condition);
}
