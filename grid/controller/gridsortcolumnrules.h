// SPDX-License-Identifier: MIT
#ifndef GRIDSORTCOLUMNRULES_H
#define GRIDSORTCOLUMNRULES_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qlist.h>

class GridModelController;
class GridModelDataBinding;

struct GridSortColumnRule
{
    Zarvel::SortOrder order = Zarvel::SortAscending;
    bool caseSensitivity = false;
    bool localeAware = false;
    GridModelDataBinding *dataBinding = nullptr;
};

// Group rules come first in the combined index space: they also define the
// grouping levels, and they order only the top level of a tree.
class ZARVEL_GRID_EXPORT GridSortColumnRules
{
public:
    GridSortColumnRules() = default;

    void clearSorting();
    void clearGrouping();
    void clear();

    int count() const;
    const GridSortColumnRule &rule(int i) const;
    int groupRulesCount() const;
    int sortRulesCount() const;
    const GridSortColumnRule *groupRule(int i) const;
    const GridSortColumnRule *sortRule(int i) const;
    const GridSortColumnRule *groupRuleByColumn(GridModelDataBinding *dataBinding) const;
    const GridSortColumnRule *sortRuleByColumn(GridModelDataBinding *dataBinding) const;

    void setGroupRule(GridModelDataBinding *dataBinding, int groupIndex, Zarvel::SortOrder order, bool caseSensitivity,
                      bool localeAware);
    void setSortRule(GridModelDataBinding *dataBinding, int sortIndex, Zarvel::SortOrder order, bool caseSensitivity,
                     bool localeAware);

private:
    QList<GridSortColumnRule> m_sortRules;
    QList<GridSortColumnRule> m_groupRules;
};

// The percentage a running sort reports through its controller. Steps are
// counted cheaply and the percentage is worked out every 64K steps or when a
// sort advances by a whole pass.
class ZARVEL_GRID_EXPORT SortProgress
{
public:
    SortProgress(GridModelController *controller, int total);

    void step()
    {
        if (++m_pending == ReportInterval)
            advance(0);
    }
    void advance(qint64 steps);
    int total() const { return m_total; }
    qint64 steps() const { return m_steps + m_pending; }
    int lastPercent() const { return m_lastPercent; }

    // n/3 plus n*ln(n)/3 rounded half away from zero, at least 1 and at
    // most INT_MAX.
    static int totalFor(int recordCount);

private:
    static constexpr qint64 ReportInterval = 65536;

    GridModelController *m_controller;
    int m_total;
    qint64 m_steps = 0;
    qint64 m_pending = 0;
    int m_lastPercent = 0;
};

#endif // GRIDSORTCOLUMNRULES_H
