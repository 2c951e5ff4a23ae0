// SPDX-License-Identifier: MIT
// Times the controller's filtering through a one-condition filter over a
// million rows (switching it on, then changing its value) beside
// QSortFilterProxyModel with the same predicate in filterAcceptsRow, and the
// summaries of those rows grouped by a column of 100 values beside a plain
// loop over QAbstractItemModel::data computing the same aggregates. Rounds
// alternate between both sides; every round checks that both agree.
//
//   bench_gridfiltersummary [runs]            min and median of [runs] (default 5)
//   bench_gridfiltersummary [runs] --ours     only our side of the filter, for a profiler

#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridmodelrecords.h>
#include <gridsummary.h>
#include <gridviewinterface.h>

#include <benchgridview.h>
#include <benchtiming.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qsortfilterproxymodel.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
// One model filled from a fixed seed feeds every measurement, so the grid controller and its Qt
// counterpart work on identical cells. The filter half builds a controller and two proxies in each
// round, times them, then brings the controller back to the bound a proxy holds before comparing
// rows. The summary half keeps one controller for all rounds and compares its figures with the
// last result of a hand-written loop. A failed comparison goes through checkOrFail, and timings
// are collected in Figures and printed as ratios.
constexpr int RowCount = 1000000;

enum Column
{
    GroupColumn, // 100 distinct integers
    NumberColumn, // integers spread over the row count
    AmountColumn, // doubles
    ColumnCount
};

class BenchModel : public QAbstractTableModel
{
public:
    BenchModel()
    {
        // The constant seed repeats the same cells on every start, so figures from separate runs
        // are comparable.
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> wide(0, RowCount);
        // Both ends are included, giving 0 to 99. plainLoop uses these values directly as vector
        // indexes, so widening the range means resizing its result and moving the footer slot.
        std::uniform_int_distribution<int> narrow(0, 99);
        std::uniform_real_distribution<double> amount(-1000.0, 1000.0);
        m_group.resize(RowCount);
        m_number.resize(RowCount);
        m_amount.resize(RowCount);
        for (int i = 0; i < RowCount; ++i) {
            m_group[i] = narrow(rng);
            m_number[i] = wide(rng);
            m_amount[i] = amount(rng);
        }
    }
    // A valid parent has no rows, which keeps the model a flat table.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : RowCount; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        switch (index.column()) {
        case GroupColumn: return m_group[size_t(index.row())];
        case NumberColumn: return m_number[size_t(index.row())];
        case AmountColumn: return m_amount[size_t(index.row())];
        default: return QVariant();
        }
    }

private:
    std::vector<int> m_group;
    std::vector<int> m_number;
    std::vector<double> m_amount;
};

// The predicate both sides apply: the number column below a bound.
class BoundProxy : public QSortFilterProxyModel
{
public:
    int bound = 0;
    void setBound(int b)
    {
        bound = b;
        // The new bound has to be stored first, because this call makes the proxy ask
        // filterAcceptsRow again.
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Strictly less, matching FilterLess in boundTree: with a bound of 333333, a cell holding
        // 333332 stays and one holding 333333 goes. Both predicates must change together or
        // checkSameRows fails.
        return QVariant::compare(sourceModel()->index(row, NumberColumn, parent).data(), QVariant(bound))
               == QPartialOrdering::Less;
    }
};

using BenchTiming::checkOrFail;
using BenchTiming::Figures;
using BenchTiming::timeMs;

void row(const char *what, const Figures &ours, const Figures &peer)
{
    // The last two columns divide our time by the peer's, so 50 ms against 100 ms prints 0.50 and
    // values below 1 mean our side was faster.
    std::printf("%-40s %9.1f %9.1f   %9.1f %9.1f   %6.2f %6.2f\n", what, ours.min(), ours.median(), peer.min(),
                peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    std::fflush(stdout);
}

GridFilterGroupCondition *boundTree(int bound)
{
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(NumberColumn, Qt::DisplayRole, bound, GridFilterCondition::FilterLess);
    return tree;
}

// Both sides list the same rows in the same order.
void checkSameRows(GridModelController &controller, QSortFilterProxyModel &proxy, const char *what)
{
    // Equal counts are established first, so each position probed below exists on both sides.
    checkOrFail(controller.getRecordCount() == proxy.rowCount(), what);
    GridModelRecordsAbstract *records = controller.records();
    // Only every 997th position is compared, which keeps the check short: a result of 333,333 rows
    // is probed at 335 places.
    for (int i = 0; i < proxy.rowCount(); i += 997)
        checkOrFail(records->getModelIndex(i, 0).row() == proxy.mapToSource(proxy.index(i, 0)).row(), what);
}

void benchFilter(BenchModel &model, int runs)
{
    Figures onOurs, onPeer, changeOurs, changePeer, rebuiltPeer;
    // The bounds are 333333 and 500000. As the numbers are spread evenly from 0 to a million,
    // about a third of the rows pass first and about half after the change.
    const int first = RowCount / 3;
    const int second = RowCount / 2;
    for (int run = 0; run < runs; ++run) {
        {
            GridModelController controller(new SilentView);
            controller.setModel(&model);
            GridFilter *filter = controller.filter();
            // Set before the timer starts, so the first figure covers only the activation.
            filter->setCondition(boundTree(first));
            onOurs.ms.push_back(timeMs([&] { filter->setActive(true); }));
            // The filter is already active here, and building the small condition tree is part of
            // the measured time.
            changeOurs.ms.push_back(timeMs([&] { filter->setCondition(boundTree(second)); }));

            BoundProxy proxy;
            proxy.bound = first;
            onPeer.ms.push_back(timeMs([&] {
                proxy.setSourceModel(&model);
                // The proxy builds its row mapping lazily, so without asking for the row count the
                // filtering would fall outside the timing.
                proxy.rowCount();
            }));
            // The controller already moved on to the second bound, while the proxy still holds the
            // first. Going back, untimed, lets the two be compared.
            filter->setCondition(boundTree(first));
            checkSameRows(controller, proxy, "filter on");
            changePeer.ms.push_back(timeMs([&] {
                proxy.setBound(second);
                proxy.rowCount();
            }));
            filter->setCondition(boundTree(second));
            checkSameRows(controller, proxy, "filter value changed");
            // invalidateRowsFilter() on a million rows is the proxy's slow
            // case (it works row by row through its mapping); a host that
            // changes the bound can as well make the proxy anew, which the
            // second peer row times.
            BoundProxy rebuilt;
            rebuilt.bound = second;
            rebuiltPeer.ms.push_back(timeMs([&] {
                rebuilt.setSourceModel(&model);
                rebuilt.rowCount();
            }));
            checkSameRows(controller, rebuilt, "filter value changed, proxy rebuilt");
            for (int c = 0; c < ColumnCount; ++c)
                controller.destroyDataBinding(controller.getDataBinding(c));
        }
    }
    row("filter switched on", onOurs, onPeer);
    row("filter value changed", changeOurs, changePeer);
    // Uses the same controller timings as the row above; only the peer's differ.
    row("filter value changed, peer rebuilt", changeOurs, rebuiltPeer);
}

// Sum and max are taken over the amount column, min and avgSum over the number column; avgSum
// divided by count gives the average. The two variants stay invalid until a first row arrives.
struct Aggregate
{
    double count = 0, sum = 0, avgSum = 0;
    QVariant min, max;
};

// The plain loop: every row read once per aggregated column through data().
std::vector<Aggregate> plainLoop(const QAbstractItemModel &model)
{
    std::vector<Aggregate> out(101); // 100 groups, then the footer
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        const int g = model.index(r, GroupColumn).data().toInt();
        const QVariant number = model.index(r, NumberColumn).data();
        const QVariant amount = model.index(r, AmountColumn).data();
        // Each row counts twice, once in its own group and once in the footer at index 100.
        for (Aggregate *a : { &out[size_t(g)], &out[100] }) {
            a->count += 1;
            a->sum += amount.toDouble();
            a->avgSum += number.toDouble();
            // The validity test is needed because an invalid variant converts to 0, and no number
            // here is below 0, so the minimum would never be set.
            if (!a->min.isValid() || number.toInt() < a->min.toInt())
                a->min = number;
            // Likewise, a group with only negative amounts would otherwise never get a maximum.
            if (!a->max.isValid() || amount.toDouble() >= a->max.toDouble())
                a->max = amount;
        }
    }
    return out;
}

void benchSummary(BenchModel &model, int runs)
{
    GridModelController controller(new SilentView);
    controller.setModel(&model);
    GridModelDataBinding *group = controller.getDataBinding(GroupColumn);
    GridModelDataBinding *number = controller.getDataBinding(NumberColumn);
    GridModelDataBinding *amount = controller.getDataBinding(AmountColumn);
    GridSummary *summary = controller.summary();
    controller.beginUpdate();
    controller.setGroupOrder(group, 0, Zarvel::SortAscending);
    // Five aggregates over three columns: one setting per column and place.
    summary->setFooterSetting(group, Qt::DisplayRole, GridSummary::Count);
    summary->setFooterSetting(amount, Qt::DisplayRole, GridSummary::Sum);
    summary->setFooterSetting(number, Qt::DisplayRole, GridSummary::Min);
    summary->setDefaultGroupSetting(group, Qt::DisplayRole, GridSummary::Count);
    summary->setDefaultGroupSetting(number, Qt::DisplayRole, GridSummary::Avg);
    summary->setGroupSetting(group, amount, Qt::DisplayRole, GridSummary::Max);
    controller.endUpdate();
    // Every group value must occur, since the checks below pair each group with one reference
    // entry.
    checkOrFail(controller.modelGroupCount() == 100, "100 groups");

    Figures ours, peer;
    std::vector<Aggregate> reference;
    for (int run = 0; run < runs; ++run) {
        ours.ms.push_back(timeMs([&] {
            // Marking the summaries again in each round gives applyChanges work to repeat; the
            // grouping itself was set up outside the timing.
            summary->markChanged(-1);
            controller.applyChanges();
        }));
        // Each round overwrites the reference, and the checks after the loop use the last one.
        peer.ms.push_back(timeMs([&] { reference = plainLoop(model); }));
    }
    // The tolerance is relative above 1 and absolute below: against 50,000 a difference of 0.05
    // passes, against 0.2 only 0.000001. Floating-point sums depend on the order of addition, so
    // exact equality would be too strict.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
    checkOrFail(summary->getFooterSummaryValue(group).value.toDouble() == reference[100].count, "footer count");
    checkOrFail(near(summary->getFooterSummaryValue(amount).value.toDouble(), reference[100].sum), "footer sum");
    checkOrFail(summary->getFooterSummaryValue(number).value == reference[100].min, "footer min");
    for (int g = 0; g < controller.modelGroupCount(); ++g) {
        GridModelGroup *mg = controller.modelGroup(g);
        // Looked up by the group's value, not its position, so the check doesn't depend on how
        // groups are ordered.
        const Aggregate &a = reference[size_t(mg->value.toInt())];
        checkOrFail(summary->getGroupSummaryValue(mg, group).value.toDouble() == a.count, "group count");
        const GridSummary::SummaryValue &avg = summary->getGroupSummaryValue(mg, number);
        // The summary value for an average holds the sum, so it must be divided by its own count.
        checkOrFail(near(avg.value.toDouble() / avg.count, a.avgSum / a.count), "group average");
        checkOrFail(summary->getGroupSummaryValue(mg, amount).value == a.max, "group max");
    }
    row("summaries, 100 groups (peer: plain loop)", ours, peer);
    controller.beginUpdate();
    for (int c = 0; c < ColumnCount; ++c)
        controller.destroyDataBinding(controller.getDataBinding(c));
    controller.endUpdate();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that isn't a number converts to 0 and is raised to 1, so at least one round runs and
    // min and median have a sample.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    BenchModel model;
    if (argc > 2 && qstrcmp(argv[2], "--ours") == 0) {
        GridModelController controller(new SilentView);
        controller.setModel(&model);
        for (int run = 0; run < runs; ++run) {
            // The bound grows by one per round, so no two rounds apply the same condition. It is
            // set with the filter off, which leaves the filtering to the activation that follows.
            controller.filter()->setCondition(boundTree(RowCount / 3 + run));
            controller.filter()->setActive(true);
            controller.filter()->setActive(false);
        }
        for (int c = 0; c < ColumnCount; ++c)
            controller.destroyDataBinding(controller.getDataBinding(c));
        return 0;
    }
    std::printf("rows: %d, runs: %d; times in ms\n", RowCount, runs);
    std::printf("%-40s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    benchFilter(model, runs);
    benchSummary(model, runs);
    return 0;
}
