// SPDX-License-Identifier: MIT
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltercondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridplainnumber_p.h"
#include "gridviewinterface.h"

#include <QtCore/qcoreapplication.h>

#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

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

namespace
{
// What GridFilterValueCondition::matches answers for an ordering when the
// cell and every value are plain numbers of one kind.
bool ordered(GridFilterCondition::ValueOperator op, const GridPlainNumber &cell,
             const std::vector<GridPlainNumber> &values)
{
    for (const GridPlainNumber &w : values) {
        const int k = GridPlainNumber::order(cell, w);
        bool accept = false;
        switch (op) {
        case GridFilterCondition::FilterLess: accept = k < 0; break;
        case GridFilterCondition::FilterLessEqual: accept = k <= 0; break;
        case GridFilterCondition::FilterGreater: accept = k > 0; break;
        case GridFilterCondition::FilterGreaterEqual: accept = k >= 0; break;
        default: break;
        }
        if (!accept)
            return false;
    }
    return true;
}

// Asks accept of the cell in column of each row still kept.
template <typename Accept>
void scanColumn(const QAbstractItemModel *model, const QModelIndex &parent, int count, int column,
                Qt::ItemDataRole role, quint8 *keep, const Accept &accept)
{
    for (int r = 0; r < count; ++r) {
        if (!keep[r])
            continue;
        const QModelIndex cell = column < 0 ? QModelIndex() : model->index(r, column, parent);
        keep[r] = accept(cell.isValid() ? model->data(cell, role) : QVariant());
    }
}

// An ordering against one plain number: cells of its kind are compared
// in place, every other cell is left to matches().
template <typename Compare>
void scanOrdered(const QAbstractItemModel *model, const QModelIndex &parent, int count, int column,
                 Qt::ItemDataRole role, quint8 *keep, const GridFilterValueCondition *condition,
                 const GridPlainNumber &bound, const Compare &compare)
{
    const QMetaType intType = QMetaType::fromType<int>();
    const QMetaType longType = QMetaType::fromType<qlonglong>();
    const QMetaType doubleType = QMetaType::fromType<double>();
    if (bound.kind == GridPlainNumber::Integer) {
        const qint64 b = bound.i;
        scanColumn(model, parent, count, column, role, keep, [&](const QVariant &v) {
            const QMetaType type = v.metaType();
            if (type == intType)
                return compare(qint64(*static_cast<const int *>(v.constData())), b);
            if (type == longType)
                return compare(qint64(*static_cast<const qlonglong *>(v.constData())), b);
            return condition->matches(v);
        });
    } else {
        const double b = bound.d;
        scanColumn(model, parent, count, column, role, keep, [&](const QVariant &v) {
            if (v.metaType() == doubleType) {
                const double d = *static_cast<const double *>(v.constData());
                if (!std::isnan(d))
                    return compare(d, b);
            }
            return condition->matches(v);
        });
    }
}
} // namespace

void GridFilterPrivate::acceptRows(const QAbstractItemModel *model, const QModelIndex &parent, int count,
                                   quint8 *keep) const
{
    if (!condition)
        return;
    // A group of plain value conditions (what the filter editor and most
    // callers build) reads each tested cell once, straight from the model;
    // any other tree is asked row by row.
    auto *group = condition;
    const auto op = group->groupOperator();
    const int children = group->count();
    bool plain = typeid(*group) == typeid(GridFilterGroupCondition)
                 && (op == GridFilterGroupCondition::FilterAnd || op == GridFilterGroupCondition::FilterOr
                     || op == GridFilterGroupCondition::FilterNot);
    struct Test
    {
        const GridFilterValueCondition *condition;
        int column; // -1: the cell cannot be read and the value stays blank
        Qt::ItemDataRole role;
        bool always; // no binding: the condition holds for every row
        // An ordering against values that are all plain numbers of one kind:
        // a cell of that kind is ordered here, any other cell by matches().
        GridPlainNumber::Kind numberKind;
        GridFilterCondition::ValueOperator order;
        std::vector<GridPlainNumber> numbers;
    };
    std::vector<Test> tests;
    tests.reserve(size_t(children));
    for (int i = 0; plain && i < children; ++i) {
        GridFilterCondition *child = group->getCondition(i);
        if (!child || typeid(*child) != typeid(GridFilterValueCondition)) {
            plain = false;
            break;
        }
        auto *value = static_cast<GridFilterValueCondition *>(child);
        GridFilter *f = value->filter();
        GridModelController *owner = f ? f->controller() : nullptr;
        GridModelDataBinding *binding = owner ? owner->getDataBinding(value->modelColumn()) : nullptr;
        if (binding && binding->relationMode() == GridModelDataBinding::Relation
            && binding->isRelationModelColumnRoleSupported(value->modelRole())) {
            plain = false;
            break;
        }
        Test t{ value, binding ? binding->column() : -1, value->modelRole(), binding == nullptr,
                GridPlainNumber::None, value->valueOperator(), {} };
        if (t.order == GridFilterCondition::FilterLess || t.order == GridFilterCondition::FilterLessEqual
            || t.order == GridFilterCondition::FilterGreater || t.order == GridFilterCondition::FilterGreaterEqual) {
            for (const QVariant &w : value->values())
                t.numbers.push_back(GridPlainNumber::of(w));
            if (!t.numbers.empty()) {
                t.numberKind = t.numbers.front().kind;
                for (const GridPlainNumber &n : t.numbers) {
                    if (n.kind != t.numberKind)
                        t.numberKind = GridPlainNumber::None;
                }
            }
        }
        tests.push_back(std::move(t));
    }
    if (!plain) {
        GridRowFilterHook::acceptRows(model, parent, count, keep);
        return;
    }
    if (op == GridFilterGroupCondition::FilterAnd || tests.size() == 1) {
        // All children must hold (a lone child decides alone): each column
        // is read in one pass over the rows the earlier ones kept.
        for (const Test &t : tests) {
            if (t.always)
                continue;
            if (t.numberKind != GridPlainNumber::None && t.numbers.size() == 1) {
                const GridPlainNumber &b = t.numbers.front();
                const auto scan = [&](const auto &compare) {
                    scanOrdered(model, parent, count, t.column, t.role, keep, t.condition, b, compare);
                };
                switch (t.order) {
                case GridFilterCondition::FilterLess: scan(std::less<>()); break;
                case GridFilterCondition::FilterLessEqual: scan(std::less_equal<>()); break;
                case GridFilterCondition::FilterGreater: scan(std::greater<>()); break;
                default: scan(std::greater_equal<>()); break;
                }
                continue;
            }
            scanColumn(model, parent, count, t.column, t.role, keep, [&t](const QVariant &v) {
                const GridPlainNumber n = t.numberKind != GridPlainNumber::None ? GridPlainNumber::of(v)
                                                                                  : GridPlainNumber();
                if (n.kind != GridPlainNumber::None && n.kind == t.numberKind)
                    return ordered(t.order, n, t.numbers);
                return t.condition->matches(v);
            });
        }
        return;
    }
    for (int r = 0; r < count; ++r) {
        if (!keep[r])
            continue;
        bool result = true;
        for (size_t i = 0; i < tests.size(); ++i) {
            const Test &t = tests[i];
            bool child = true;
            if (!t.always) {
                const QModelIndex cell = t.column < 0 ? QModelIndex() : model->index(r, t.column, parent);
                const QVariant v = cell.isValid() ? model->data(cell, t.role) : QVariant();
                const GridPlainNumber n = t.numberKind != GridPlainNumber::None ? GridPlainNumber::of(v)
                                                                                  : GridPlainNumber();
                if (n.kind != GridPlainNumber::None && n.kind == t.numberKind)
                    child = ordered(t.order, n, t.numbers);
                else
                    child = t.condition->matches(v);
            }
            switch (op) {
            case GridFilterGroupCondition::FilterAnd: result = i == 0 ? child : (result && child); break;
            case GridFilterGroupCondition::FilterOr: result = i == 0 ? child : (result || child); break;
            case GridFilterGroupCondition::FilterNot: result = i == 0 ? child : (result && !child); break;
            case GridFilterGroupCondition::FilterGroupUndefined: result = false; break;
            }
        }
        keep[r] = result;
    }
}
