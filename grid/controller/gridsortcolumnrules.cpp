// SPDX-License-Identifier: MIT
#include "gridsortcolumnrules.h"
#include "gridmodelcontroller.h"

#include <cmath>
#include <limits>

namespace
{
// Keeps the ordered group and sort rules of a grid, at most one per data binding in each list, and
// turns the step count of a running sort into a rising percentage. Both setters go through one
// helper that removes, replaces or moves a rule; the lookups share two others. The pointers they
// hand out point into the lists, so a later change to the rules can leave them dangling.
const GridSortColumnRule *at(const QList<GridSortColumnRule> &list, int i)
{
    return i < 0 || i >= list.size() ? nullptr : &list.at(i);
}

const GridSortColumnRule *byColumn(const QList<GridSortColumnRule> &list, GridModelDataBinding *dataBinding)
{
    for (const GridSortColumnRule &r : list) {
        if (r.dataBinding == dataBinding)
            return &r;
    }
    return nullptr;
}

void setRule(QList<GridSortColumnRule> &list, GridModelDataBinding *dataBinding, int index, Zarvel::SortOrder order,
             bool caseSensitivity, bool localeAware)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).dataBinding == dataBinding) {
            // With -1 an existing rule keeps its place; a new one falls through to the append
            // below.
            if (index == -1)
                index = i;
            // Removal comes first, so the index counts positions without the old rule: in A, B, C,
            // moving A to 2 gives B, C, A.
            list.removeAt(i);
            break;
        }
    }
    if (order == Zarvel::SortNone)
        return;
    const GridSortColumnRule r{ order, caseSensitivity, localeAware, dataBinding };
    if (index < 0 || index > list.size())
        list.append(r);
    else
        list.insert(index, r);
}
} // namespace

void GridSortColumnRules::clearSorting()
{
    m_sortRules.clear();
}
void GridSortColumnRules::clearGrouping()
{
    m_groupRules.clear();
}

void GridSortColumnRules::clear()
{
    clearGrouping();
    clearSorting();
}

int GridSortColumnRules::count() const
{
    return int(m_groupRules.size() + m_sortRules.size());
}

const GridSortColumnRule &GridSortColumnRules::rule(int i) const
{
    // No range check: i must lie in 0 to count() - 1. With two group rules, rule(3) is sort rule
    // 1.
    return i < m_groupRules.size() ? m_groupRules.at(i) : m_sortRules.at(i - m_groupRules.size());
}

int GridSortColumnRules::groupRulesCount() const
{
    return int(m_groupRules.size());
}
int GridSortColumnRules::sortRulesCount() const
{
    return int(m_sortRules.size());
}
const GridSortColumnRule *GridSortColumnRules::groupRule(int i) const
{
    return at(m_groupRules, i);
}
const GridSortColumnRule *GridSortColumnRules::sortRule(int i) const
{
    return at(m_sortRules, i);
}

const GridSortColumnRule *GridSortColumnRules::groupRuleByColumn(GridModelDataBinding *dataBinding) const
{
    return byColumn(m_groupRules, dataBinding);
}

const GridSortColumnRule *GridSortColumnRules::sortRuleByColumn(GridModelDataBinding *dataBinding) const
{
    return byColumn(m_sortRules, dataBinding);
}

void GridSortColumnRules::setGroupRule(GridModelDataBinding *dataBinding, int groupIndex, Zarvel::SortOrder order,
                                       bool caseSensitivity, bool localeAware)
{
    setRule(m_groupRules, dataBinding, groupIndex, order, caseSensitivity, localeAware);
}

void GridSortColumnRules::setSortRule(GridModelDataBinding *dataBinding, int sortIndex, Zarvel::SortOrder order,
                                      bool caseSensitivity, bool localeAware)
{
    setRule(m_sortRules, dataBinding, sortIndex, order, caseSensitivity, localeAware);
    // A grouped column keeps its group; sorting it only turns the group order.
    for (GridSortColumnRule &r : m_groupRules) {
        if (r.dataBinding == dataBinding) {
            // Removing the sort rule must not ungroup the column, so its group falls back to
            // ascending.
            r.order = order == Zarvel::SortNone ? Zarvel::SortAscending : order;
            break;
        }
    }
}

// The total is at least 1 because advance() divides by it.
SortProgress::SortProgress(GridModelController *controller, int total)
    : m_controller(controller)
    , m_total(qMax(1, total))
{ }

void SortProgress::advance(qint64 steps)
{
    m_steps += m_pending + steps;
    m_pending = 0;
    // Steps beyond the total hold at 100, and the product is formed in 64 bits. With a total of
    // 1000, 255 steps give 25.
    const int percent = int(qBound(qint64(0), m_steps, qint64(m_total)) * 100 / m_total);
    // Each percentage is emitted at most once, and 0 is not emitted.
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        if (m_controller)
            Q_EMIT m_controller->sortProgress(percent);
    }
}

int SortProgress::totalFor(int n)
{
    if (n <= 0)
        return 1;
    // Above some 3.3e8 records the total passes the int range: the sum is
    // formed in 64 bits (exact: it stays far below 2^53) and clamped.
    const qint64 r = qint64(std::round(double(n) * std::log(double(n)) / 3.0));
    // For n = 1000 this is 333 + 2303 = 2636; for n = 1 the sum is 0 and the clamp lifts it to 1.
    const qint64 total = qint64(n / 3) + r;
    return int(qBound(qint64(1), total, qint64(std::numeric_limits<int>::max())));
}
