// SPDX-License-Identifier: MIT
// Times building a column filter's value list (every distinct value of a
// column of 1,000,000 rows holding 10,000 distinct texts, gathered and
// sorted) beside QSortFilterProxyModel applying one filter (the rows whose
// text equals one value) to the same model. Rounds alternate between both
// sides; every round checks both results against a count made here.
//
//   bench_gridfiltervalues [runs]     min and median of [runs] (default 5)

#include <filtervaluemodel.h>
#include <grid.h>
#include <gridcolumn.h>
#include <gridviewbase.h>

#include <benchtiming.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qsortfilterproxymodel.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
constexpr int RowCount = 1000000;
constexpr int Distinct = 10000;

class BenchModel : public QAbstractTableModel
{
public:
    BenchModel()
    {
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> pick(0, Distinct - 1);
        m_texts.reserve(Distinct);
        for (int i = 0; i < Distinct; ++i)
            m_texts.append(QStringLiteral("value %1").arg(i, 5, 10, QLatin1Char('0')));
        m_rows.resize(RowCount);
        // Every value at least once, the rest at random.
        for (int i = 0; i < RowCount; ++i)
            m_rows[size_t(i)] = i < Distinct ? i : pick(rng);
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : RowCount; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return m_texts.at(m_rows[size_t(index.row())]);
    }
    int countOf(int value) const { return int(std::count(m_rows.begin(), m_rows.end(), value)); }
    QString text(int value) const { return m_texts.at(value); }

private:
    QStringList m_texts;
    std::vector<int> m_rows;
};

class EqualProxy : public QSortFilterProxyModel
{
public:
    QString wanted;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return sourceModel()->index(row, 0, parent).data() == QVariant(wanted);
    }
};

using BenchTiming::checkOrFail;
using BenchTiming::Figures;
using BenchTiming::timeMs;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    BenchModel model;
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.rootView()->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
    checkOrFail(column != nullptr, "no column");
    const int wanted = 4242;
    const int wantedRows = model.countOf(wanted);

    Figures ours, peer;
    for (int run = 0; run < runs; ++run) {
        FilterValueModel values;
        ours.ms.push_back(timeMs([&] { values.updateItems(column, QModelIndex(), {}, true); }));
        checkOrFail(values.rowCount() == Distinct, "value count");
        for (int i = 0; i < Distinct; i += 997)
            checkOrFail(values.items().at(i).value == QVariant(model.text(i)), "value order");

        EqualProxy proxy;
        proxy.wanted = model.text(wanted);
        peer.ms.push_back(timeMs([&] {
            proxy.setSourceModel(&model);
            proxy.rowCount();
        }));
        checkOrFail(proxy.rowCount() == wantedRows, "proxy rows");
    }
    std::printf("%-40s %9s %9s   %9s %9s   %6s %6s\n", "ms", "ours min", "median", "peer min", "median", "min",
                "median");
    std::printf("%-40s %9.1f %9.1f   %9.1f %9.1f   %6.2f %6.2f\n", "value list vs one proxy filter", ours.min(),
                ours.median(), peer.min(), peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    return 0;
}
