// SPDX-License-Identifier: MIT
#ifndef RECORDCHECK_H
#define RECORDCHECK_H

#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelrecords.h>
#include <gridrowfilterhook_p.h>
#include <gridsortcolumnrules.h>
#include <gridvariantcompare.h>

#include <QtCore/qlist.h>

#include <algorithm>
#include <functional>

// Rejects the rows whose first-column value the predicate refuses.
class PredicateFilter : public GridRowFilterHook
{
public:
    explicit PredicateFilter(std::function<bool(const QVariant &)> accept)
        : m_accept(std::move(accept))
    { }
    bool active = true;
    mutable int asked = 0;
    bool isActive() const override { return active; }
    bool acceptsRow(const QModelIndex &index) const override
    {
        ++asked;
        return m_accept(index.siblingAtColumn(0).data());
    }

private:
    std::function<bool(const QVariant &)> m_accept;
};

// Whether the rules from the given one on put a before b; rows they tie stay
// as they are.
inline bool lessByRules(const GridModelController *c, const QModelIndex &a, const QModelIndex &b, int firstRule = 0)
{
    const GridSortColumnRules *rules = c->sortRules();
    for (int k = firstRule; k < rules->count(); ++k) {
        const GridSortColumnRule &rule = rules->rule(k);
        const int col = rule.dataBinding->column();
        const int role = rule.dataBinding->sortRole();
        qint64 v = zvl_variant_compare(a.siblingAtColumn(col).data(role), b.siblingAtColumn(col).data(role),
                                       rule.caseSensitivity, rule.localeAware);
        if (rule.order == Zarvel::SortDescending)
            v = -v;
        if (v != 0)
            return v < 0;
    }
    return false;
}

// The record list as the rules say it should be, computed apart from the
// controller: the accepted children of each listed parent in model order,
// stably sorted by the rules, each followed by its own listing when the
// controller has it expanded.
inline void expectedRecords(const GridModelController *c, const QModelIndex &parent, QList<QModelIndex> &out)
{
    const QAbstractItemModel *model = c->model();
    QList<QModelIndex> children;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (c->validateIndex(i))
            children.append(i);
    }
    const int first = parent == c->parentIndex() ? 0 : c->sortRules()->groupRulesCount();
    std::stable_sort(children.begin(), children.end(),
                     [&](const QModelIndex &a, const QModelIndex &b) { return lessByRules(c, a, b, first); });
    for (const QModelIndex &i : std::as_const(children)) {
        out.append(i);
        if (c->isExpanded(i))
            expectedRecords(c, i, out);
    }
}

inline QList<QModelIndex> expectedRecords(const GridModelController *c)
{
    QList<QModelIndex> out;
    expectedRecords(c, c->parentIndex(), out);
    return out;
}

inline QList<QModelIndex> actualRecords(const GridModelController *c)
{
    QList<QModelIndex> out;
    for (int i = 0; i < c->getRecordCount(); ++i)
        out.append(c->records()->getModelIndex(i, 0));
    return out;
}

#endif // RECORDCHECK_H
