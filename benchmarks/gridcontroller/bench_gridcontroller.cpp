// SPDX-License-Identifier: MIT
// Times the controller's first full pass, its sorts, its grouping, its grid
// row look-ups and its handling of live model changes over a model of a
// million rows, beside QSortFilterProxyModel doing the same on the same model
// in the same run, and compares the peak memory of both in fresh processes.
//
//   bench_gridcontroller [runs]             timings, min and median of [runs] (default 5)
//   bench_gridcontroller [runs] --live      only the live updates (values, inserts, removals, layout)
//   bench_gridcontroller [runs] --grouped   only the live updates with a group rule
//   bench_gridcontroller [runs] --tree      only the sort of an expanded tree beside a table
//   bench_gridcontroller [runs] --selection only the selection, beside QItemSelectionModel
//   bench_gridcontroller [runs] --lookups    only the look-ups both ways, grouped
//   bench_gridcontroller [runs] --texts     only the text sorts of real columns, at 100K and 1M rows
//                                           (with --locale-aware: only the locale-aware ones; with
//                                           --rows N: N rows alone; with --ours: no peer, for a profiler)
//   bench_gridcontroller [rounds] --memory-only   only the peak memory per rule kind
//   bench_gridcontroller --memory <side> <kind>   one memory probe (used by the runs above)

#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelrecords.h>
#include <gridselection.h>
#include <gridviewinterface.h>

#include <benchgridview.h>
#include <benchtiming.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qitemselectionmodel.h>
#include <QtCore/qlocale.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsortfilterproxymodel.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
// One size serves several purposes: it is the row count of the big models, the upper bound of
// their random numbers, and, through NumberTree::Leaves, the shape of the tree. The numbers run
// from 0 to RowCount inclusive, so a column of a million of them is bound to repeat some in
// practice. Checks that compare exact rows therefore rely on a rule for ties, while the others
// compare values.
constexpr int RowCount = 1000000;

// The values serve directly as column numbers. LiveModel reuses the first two and reports just two
// columns, so FewValuesColumn has to stay 0 and NumberColumn 1; moved further down, they would
// fall outside that table.
enum Column
{
    FewValuesColumn, // 100 distinct integers
    NumberColumn, // integers spread over the row count
    TextColumn, // random words of 4 to 12 letters, mixed case
    DateColumn, // dates over some 55 years, worked out from the number column
    ColumnCount
};

// A read-only table filled from a fixed seed. Two processes that build it with the same flag get
// the same rows, which is what lets the memory probes compare the first and last rows of a
// controller in one process with those of a proxy in another.
class BenchModel : public QAbstractTableModel
{
public:
    // Without texts the text column stays empty and costs no memory. The flag also changes the
    // numbers: the letters come from the same generator, so with texts each row takes extra draws
    // before the next row's values. Compare results just between models built with the same flag.
    explicit BenchModel(bool withText = true)
    {
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> wide(0, RowCount);
        std::uniform_int_distribution<int> narrow(0, 99);
        std::uniform_int_distribution<int> length(4, 12);
        std::uniform_int_distribution<int> letter(0, 51);
        m_few.resize(RowCount);
        m_numbers.resize(RowCount);
        m_texts.resize(withText ? RowCount : 0);
        for (int i = 0; i < RowCount; ++i) {
            m_few[i] = narrow(rng);
            m_numbers[i] = wide(rng);
            if (!withText)
                continue;
            // The length is 4 to 12, and the loop below writes each character, so none of the
            // uninitialized ones is ever read.
            QString text(length(rng), Qt::Uninitialized);
            for (QChar &c : text) {
                const int l = letter(rng);
                // Letters 0 to 25 become a to z, and 26 to 51 become A to Z: 26 gives 'A' + 26 -
                // 26 = 'A', and 51 gives 'Z'.
                c = QLatin1Char(char(l < 26 ? 'a' + l : 'A' + l - 26));
            }
            m_texts[i] = text;
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : RowCount; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    // The row goes into the vectors without a range check, so callers must pass a valid index of
    // this model. Edit and display roles answer alike; other roles get an invalid QVariant.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        switch (index.column()) {
        case FewValuesColumn: return m_few[index.row()];
        case NumberColumn: return m_numbers[index.row()];
        // The remainder wraps the numbers into 20,000 days: 40,001 gives 1, hence 2 January 2000.
        // Date order is thus not number order, and with a million rows each date is shared by some
        // 50 of them, so a sort by date has many ties.
        case DateColumn: return QDate(2000, 1, 1).addDays(m_numbers[index.row()] % 20000);
        default: return m_texts.empty() ? QVariant() : QVariant(m_texts[index.row()]);
        }
    }

private:
    // Parallel columns: entry i of each vector belongs to row i. They are filled in the
    // constructor and not changed afterwards, so this model never has to signal a change.
    std::vector<int> m_few;
    std::vector<int> m_numbers;
    std::vector<QString> m_texts;
};

// A table of two integer columns that changes as a live table does: values
// written and rows inserted and removed one at a time, and its own sort told
// as a layout change.
class LiveModel : public QAbstractTableModel
{
public:
    // The seed is fixed, so models made with the same row count start out equal. The live
    // benchmarks depend on this: they give separate copies the same changes and expect the same
    // contents afterwards.
    explicit LiveModel(int rows)
    {
        std::mt19937 rng(2027);
        std::uniform_int_distribution<int> wide(0, rows);
        std::uniform_int_distribution<int> narrow(0, 99);
        m_few.resize(size_t(rows));
        m_numbers.resize(size_t(rows));
        for (int i = 0; i < rows; ++i) {
            m_few[size_t(i)] = narrow(rng);
            m_numbers[size_t(i)] = wide(rng);
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The length of m_few stands for the whole table, so each insert, removal and reorder must
        // treat both vectors alike.
        return parent.isValid() ? 0 : int(m_few.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return column(index.column())[size_t(index.row())];
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // A value that does not convert to an integer is stored as 0. The signal goes out even
        // when the new value equals the old one, so a batch of 1,000 writes always means 1,000
        // notifications.
        column(index.column())[size_t(index.row())] = value.toInt();
        Q_EMIT dataChanged(index, index, { role });
        return true;
    }
    // Any row from 0 to rowCount() will do, the last meaning an append; the row is not checked
    // here. The vectors change between the begin and end calls, because listeners may look at the
    // old rows in the first signal and at the new ones in the second.
    void insertOne(int row, int few, int number)
    {
        beginInsertRows(QModelIndex(), row, row);
        m_few.insert(m_few.begin() + row, few);
        m_numbers.insert(m_numbers.begin() + row, number);
        endInsertRows();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
            return false;
        // Qt's last row is inclusive while erase takes a half-open range: row 5 with count 3
        // announces rows 5 to 7 and erases [5, 8).
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_few.erase(m_few.begin() + row, m_few.begin() + row + count);
        m_numbers.erase(m_numbers.begin() + row, m_numbers.begin() + row + count);
        endRemoveRows();
        return true;
    }
    // The row order of a stable sort by one column; the model's own work,
    // done before the timed part.
    std::vector<int> sortedOrder(int columnIndex, bool descending) const
    {
        // The result maps new positions to old rows, the form reorder() takes. For the values {30,
        // 10, 20}, ascending gives {1, 2, 0} and descending gives {0, 2, 1}.
        const std::vector<int> &v = column(columnIndex);
        std::vector<int> order(v.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Descending swaps the comparison instead of reversing an ascending result, so rows with
        // equal values keep their old relative order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return descending ? v[size_t(a)] > v[size_t(b)] : v[size_t(a)] < v[size_t(b)];
        });
        return order;
    }
    // Row i becomes old row order[i], announced as a sorting layout change.
    void reorder(const std::vector<int> &order)
    {
        // This must come before the persistent indexes are read below. Listeners such as a proxy
        // model may create persistent indexes of their own in answer to this signal, and those
        // have to be in the list to be moved along.
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The inverse of order, needed to answer where an old row went: order {2, 0, 1} means that
        // old row 2 is now first, so newRow becomes {1, 2, 0}.
        std::vector<int> newRow(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            newRow[size_t(order[i])] = int(i);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &i : from)
            to.append(index(newRow[size_t(i.row())], i.column()));
        // Both columns move by the same order, or the rows would be torn apart. Each is built in a
        // second vector because the old values are still being read while the new ones are placed.
        // The order must be a permutation of all rows.
        for (std::vector<int> *v : { &m_few, &m_numbers }) {
            std::vector<int> moved(v->size());
            for (size_t i = 0; i < order.size(); ++i)
                moved[i] = (*v)[size_t(order[i])];
            v->swap(moved);
        }
        // The persistent indexes have to point at their new rows before layoutChanged goes out,
        // since listeners use them in that signal to find where their rows went.
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    // Each column number other than 0 means the number column, which is enough for a table that
    // reports two columns.
    std::vector<int> &column(int c) { return c == FewValuesColumn ? m_few : m_numbers; }
    const std::vector<int> &column(int c) const { return c == FewValuesColumn ? m_few : m_numbers; }
    std::vector<int> m_few;
    std::vector<int> m_numbers;
};

// The peer of a two-rule sort: the hundred-value column ascending, then the
// number column descending.
class TwoKeyProxy : public QSortFilterProxyModel
{
protected:
    // The order ignores which column the proxy is asked to sort, so callers just pass 0. A row
    // with values (5, 10) comes before (5, 3), and both come before (6, 900). Ties end at the
    // source row, which makes the order total and lets the checks compare rows one by one. Sort
    // with Qt::AscendingOrder: a descending sort would turn all three keys round.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const int a = left.siblingAtColumn(FewValuesColumn).data().toInt();
        const int b = right.siblingAtColumn(FewValuesColumn).data().toInt();
        if (a != b)
            return a < b;
        const int c = left.siblingAtColumn(NumberColumn).data().toInt();
        const int d = right.siblingAtColumn(NumberColumn).data().toInt();
        if (c != d)
            return c > d;
        return left.row() < right.row();
    }
};

// A tree of Parents rows with Leaves leaves each, one number column, the
// numbers of the leaves those of a table of as many rows.
class NumberTree : public QAbstractItemModel
{
public:
    static constexpr int Parents = 1000;
    // The division has to come out even: 1,000 parents of 1,000 leaves give the million numbers
    // that the leaves read from. Otherwise the tree and the table would no longer hold the same
    // numbers.
    static constexpr int Leaves = RowCount / Parents;

    // Just a reference is kept, so the vector must outlive the model. In exchange the tree and the
    // table share one set of numbers.
    explicit NumberTree(const std::vector<int> &numbers)
        : m_numbers(numbers)
    { }
    // The internal id tells the two levels apart: 0 marks a parent, and a leaf carries its
    // parent's row plus one. Leaf 5 under parent 7 has id 8. Without the added one, the leaves of
    // parent 0 would be taken for parents. Rows out of range, other columns and children of leaves
    // give an invalid index.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (column != 0 || row < 0)
            return QModelIndex();
        if (!parent.isValid())
            return row < Parents ? createIndex(row, 0, quintptr(0)) : QModelIndex();
        if (parent.internalId() != 0 || row >= Leaves)
            return QModelIndex();
        return createIndex(row, 0, quintptr(parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return QModelIndex();
        // Undoes the shift made in index(): id 8 leads back to parent row 7, which is itself a
        // top-level index with id 0.
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (!parent.isValid())
            return Parents;
        return parent.internalId() == 0 ? Leaves : 0;
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override { return rowCount(parent) > 0; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Parents count down from 1,000 at row 0 to 1 at row 999, so an ascending sort has to
        // reverse them all, and no two are equal.
        if (index.internalId() == 0)
            return Parents - index.row();
        // Leaves read the shared numbers block by block: leaf 5 of parent 7 has id 8 and reads
        // entry 7 * 1,000 + 5 = 7,005, the number in row 7,005 of NumberTable.
        return m_numbers[size_t((index.internalId() - 1) * Leaves + index.row())];
    }

private:
    const std::vector<int> &m_numbers;
};

// The same numbers as a table.
class NumberTable : public QAbstractTableModel
{
public:
    explicit NumberTable(const std::vector<int> &numbers)
        : m_numbers(numbers)
    { }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_numbers.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return m_numbers[size_t(index.row())];
    }

private:
    // A reference like the tree's: the vector has to live longer than the model.
    const std::vector<int> &m_numbers;
};

using BenchTiming::checkOrFail;
using BenchTiming::Figures;

// Runs the untimed setup, then times the step, for both sides alternately.
double timed(const std::function<void()> &setup, const std::function<void()> &step)
{
    // Callers with nothing to prepare pass nullptr, which makes an empty function. Calling that
    // would throw, hence the test.
    if (setup)
        setup();
    return BenchTiming::timeMs(step);
}

// Prints one result line with the minimum and median of each side, then the ratio of the minimums
// and of the medians. A ratio below 1 means that the controller was faster: 50 ms against 200 ms
// shows as 0.25.
void row(const char *what, const Figures &ours, const Figures &peer)
{
    std::printf("%-46s %9.3f %9.3f   %9.3f %9.3f   %6.2f %6.2f\n", what, ours.min(), ours.median(), peer.min(),
                peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    // Output into a pipe or a file is buffered in blocks; flushing shows each result as soon as it
    // is known during a long run.
    std::fflush(stdout);
}

// Text columns as applications have them: ids that share a long head
// ("Customer account 0123456"), file paths under a few folders, and words in
// Cyrillic, Greek and Chinese (with Latin ones) in mixed case.
enum TextsColumn
{
    // The order matters beyond this enum: textSorts() loops over these values and takes each
    // column's printed name from an array by the same position.
    IdColumn,
    PathColumn,
    ScriptColumn,
    TextsColumnCount
};

// Read-only text columns from a fixed seed, so each run sorts the same texts. The words column
// repeats itself heavily: about a third of its rows hold a single word, one of at most 20 texts
// (ten words, as they are or in capitals). Comparing orders row by row is therefore also a strict
// test of how ties are broken.
class TextsModel : public QAbstractTableModel
{
public:
    explicit TextsModel(int rows)
    {
        std::mt19937 rng(2028);
        // The bound is inclusive: pick(5) gives 0 to 5 and matches the six folders below. Adding a
        // folder means raising that argument as well.
        const auto pick = [&rng](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
        static const char *folders[] = { "src/grid/controller", "src/grid/views", "src/ribbon", "docs/spec",
                                         "tests/data", "build/release/obj" };
        const QStringList words{ QString::fromUtf8("\xd0\xa1\xd1\x87\xd1\x91\xd1\x82"),
                                 QString::fromUtf8("\xd0\xba\xd0\xbb\xd0\xb8\xd0\xb5\xd0\xbd\xd1\x82"),
                                 QString::fromUtf8("\xd0\x97\xd0\xb0\xd0\xba\xd0\xb0\xd0\xb7"),
                                 QString::fromUtf8("\xce\x9b\xce\xbf\xce\xb3\xce\xb1\xcf\x81\xce\xb9\xce\xb1\xcf\x83\xce\xbc\xcf\x8c\xcf\x82"),
                                 QString::fromUtf8("\xcf\x80\xce\xb5\xce\xbb\xce\xac\xcf\x84\xce\xb7\xcf\x82"),
                                 QString::fromUtf8("\xe5\xae\xa2\xe6\x88\xb7"), QString::fromUtf8("\xe8\xb4\xa6\xe6\x88\xb7"),
                                 QString::fromUtf8("\xe8\xae\xa2\xe5\x8d\x95"), QStringLiteral("Order"),
                                 QStringLiteral("invoice") };
        for (QStringList *c : { &m_ids, &m_paths, &m_words })
            c->reserve(rows);
        for (int i = 0; i < rows; ++i) {
            // Padded with zeros to seven digits: 1234 becomes "Customer account 0001234". The
            // texts differ no earlier than the eighteenth character, so each comparison has to get
            // past the shared head first.
            m_ids << QStringLiteral("Customer account %1").arg(pick(9999999), 7, 10, QLatin1Char('0'));
            m_paths << QStringLiteral("/home/user/projects/%1/file%2.cpp")
                           .arg(QLatin1String(folders[pick(5)]))
                           .arg(pick(99999));
            QString w;
            // One to three words. The count is drawn once, in the loop's initializer; drawn in the
            // condition, it would change from one pass to the next.
            for (int k = 0, n = 1 + pick(2); k < n; ++k) {
                QString word = words.at(pick(int(words.size()) - 1));
                // About half of the words are put in capitals, so the case-sensitive and
                // case-insensitive sorts have different work to do. The Chinese words have no case
                // and stay as they are.
                if (pick(1))
                    word = word.toUpper();
                w += (k ? QStringLiteral(" ") : QString()) + word;
            }
            m_words << w;
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_ids.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : TextsColumnCount;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        // The conditional picks the list by reference, so reading a cell does not copy a whole
        // column's list.
        const QStringList &c = index.column() == IdColumn ? m_ids : index.column() == PathColumn ? m_paths : m_words;
        return c.at(index.row());
    }

private:
    QStringList m_ids;
    QStringList m_paths;
    QStringList m_words;
};

// Each text column sorted case-sensitively, case-insensitively and
// locale-aware, by the controller and by the proxy in turn; both must give
// the same rows in the same order (the proxy's sort is stable, ours breaks
// ties by model row).
void textSorts(int runs, bool localeAwareOnly, int onlyRows, bool oursOnly)
{
    std::printf("%-46s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");
    // onlyRows picks one of these two sizes; 0 runs both.
    for (const int rows : { 100000, 1000000 }) {
        if (onlyRows > 0 && rows != onlyRows)
            continue;
        // The model is declared before the controller and the proxy, so it is destroyed after them
        // and they never hold a model that is gone.
        TextsModel model(rows);
        std::printf("%d rows (locale %s)\n", rows, qPrintable(QLocale().name()));
        GridModelController controller(new SilentView);
        controller.setModel(&model);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        static const char *columns[] = { "ids with a shared head", "paths", "other scripts" };
        static const char *modes[] = { "case-sensitive", "case-insensitive", "locale-aware" };
        for (int column = 0; column < TextsColumnCount; ++column) {
            for (int mode = localeAwareOnly ? 2 : 0; mode < 3; ++mode) {
                const bool caseSensitive = mode == 0;
                const bool localeAware = mode == 2;
                // The settings change outside the timed steps, so if the proxy sorts again in
                // answer, by the column of the previous case, that work is not counted.
                proxy.setSortCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
                proxy.setSortLocaleAware(localeAware);
                Figures ours, peer;
                for (int r = 0; r < runs; ++r) {
                    // Clearing the sorting first, off the clock, makes each run start from the
                    // model's order. Otherwise later runs would begin with rows that are already
                    // sorted. The proxy's sort(-1) does the same for the other side.
                    ours.ms.push_back(timed([&] { controller.clearSorting(); },
                                            [&] {
                                                controller.setSortOrder(controller.getDataBinding(column), -1,
                                                                        Zarvel::SortAscending, caseSensitive,
                                                                        localeAware);
                                            }));
                    if (!oursOnly)
                        peer.ms.push_back(
                            timed([&] { proxy.sort(-1); }, [&] { proxy.sort(column, Qt::AscendingOrder); }));
                }
                // With the peer switched off its figures are empty and the proxy has not been
                // sorted, so both the order check and the usual result line are skipped.
                if (oursOnly) {
                    std::printf("%s: %.3f ms min\n", columns[column], ours.min());
                    continue;
                }
                // All rows are compared, not a sample, and by source row rather than by text, so
                // two equal texts in swapped places count as a difference too.
                for (int i = 0; i < rows; ++i) {
                    if (controller.records()->getModelIndex(i, 0).row() != proxy.mapToSource(proxy.index(i, 0)).row()) {
                        std::printf("row %d: ours %d, the proxy's %d\n", i, controller.records()->getModelIndex(i, 0).row(),
                                    proxy.mapToSource(proxy.index(i, 0)).row());
                        checkOrFail(false, "text sort order");
                    }
                }
                const QByteArray what = QByteArray(columns[column]) + ", " + modes[mode];
                row(what.constData(), ours, peer);
            }
        }
    }
}

// Kilobytes from /proc/self/status.
long statusKb(const char *key)
{
    // Returns -1 where the file cannot be opened or no line starts with the key. probe() turns
    // such a reading into a failed probe, as it wants both figures above zero.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray k(key);
    // A line such as "VmRSS:    123456 kB" loses its key, is trimmed to "123456 kB" and yields
    // 123456. The key must include the colon, or the colon would be left in front of the number.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The rule kinds the memory probes sort by.
struct MemoryCase
{
    // Goes to the child process as its last argument, and memoryProbe() compares it with fixed
    // strings. A name it does not know there sorts by the number column, which is how "numbers"
    // itself works.
    const char *name;
    const char *what;
};
const MemoryCase memoryCases[] = {
    { "numbers", "one rule, numbers" },
    { "text", "one rule, text" },
    { "few", "one rule, 100 distinct values" },
    { "date", "one rule, dates" },
    { "two", "two rules (100 values, numbers)" },
};

// One memory probe in a fresh process: the model is built, the peak is
// reset, then the side under test maps the model and sorts it by the rule
// kind named.
int memoryProbe(const QString &side, const QString &kind)
{
    // Texts are built just for the probe that sorts them, which keeps the other children small and
    // quick to start.
    BenchModel model(kind == QLatin1String("text"));
    {
        // The high-water mark covers the whole life of the process, so without this reset it could
        // still show the peak reached while the model was built. If the file cannot be opened the
        // probe goes on, and that earlier peak remains part of the reading.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    const int column = kind == QLatin1String("text") ? TextColumn
        : kind == QLatin1String("few")               ? FewValuesColumn
        : kind == QLatin1String("date")              ? DateColumn
                                                     : NumberColumn;
    const bool two = kind == QLatin1String("two");
    // Read once the model stands and before either side exists, so that the peak minus this value
    // is what the side under test added.
    const long base = statusKb("VmRSS:");
    int first = -1;
    int last = -1;
    if (side == QLatin1String("controller")) {
        GridModelController controller(new SilentView);
        controller.setModel(&model);
        if (two) {
            // The rules go in from the major key to the minor one: the hundred values ascending,
            // then the numbers descending. TwoKeyProxy compares in the same order, and the parent
            // process checks that both sides end with the same first and last rows.
            controller.beginUpdate();
            controller.setSortOrder(controller.getDataBinding(FewValuesColumn), -1, Zarvel::SortAscending);
            controller.setSortOrder(controller.getDataBinding(NumberColumn), -1, Zarvel::SortDescending);
            controller.endUpdate();
        } else {
            // The last argument asks for a case-sensitive sort, the default of
            // QSortFilterProxyModel, which the other branch leaves as it is. Were they to differ,
            // the text kind would compare two different orders.
            controller.setSortOrder(controller.getDataBinding(column), -1, Zarvel::SortAscending, true);
        }
        checkOrFail(controller.getRecordCount() == RowCount, "controller records");
        // The reverse table the first look-up builds belongs to the peak, as
        // the proxy's mapping holds both ways.
        checkOrFail(controller.getGridRowByModelIndex(model.index(RowCount - 1, 0)).isValid(), "reverse look-up");
        first = controller.records()->getModelIndex(0, 0).row();
        last = controller.records()->getModelIndex(RowCount - 1, 0).row();
    } else {
        // TwoKeyProxy looks at both columns by itself, so the column given to sort() matters just
        // for the plain proxy.
        std::unique_ptr<QSortFilterProxyModel> proxy(two ? new TwoKeyProxy : new QSortFilterProxyModel);
        proxy->setSourceModel(&model);
        proxy->sort(two ? 0 : column, Qt::AscendingOrder);
        checkOrFail(proxy->rowCount() == RowCount, "proxy rows");
        checkOrFail(proxy->mapFromSource(model.index(RowCount - 1, 0)).isValid(), "proxy reverse look-up");
        first = proxy->mapToSource(proxy->index(0, 0)).row();
        last = proxy->mapToSource(proxy->index(RowCount - 1, 0)).row();
    }
    // The peak is read before the rows used to check the answer go.
    std::printf("%ld %ld %d %d\n", base, statusKb("VmHWM:"), first, last);
    return 0;
}

// Memory figures in kilobytes as the child printed them. The zero defaults count as no reading,
// since probe() accepts positive values alone.
struct MemoryFigures
{
    long base = 0;
    long peak = 0;
    int first = -1;
    int last = -1;
};

// Starts this same program again with three arguments, which main() recognizes by their exact
// number. A new process per probe keeps memory that an earlier side freed, but the allocator kept,
// out of the next reading.
bool probe(const QString &side, const QString &kind, MemoryFigures &f)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--memory"), side, kind });
    // Waits up to ten minutes. The call also returns false when the child could not be started,
    // and a nonzero exit code counts as a failure as well.
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return false;
    // The child's whole output has to be four numbers with single spaces between them: base, peak,
    // first row and last row. Anything else printed to standard output in memoryProbe() would
    // change the count and fail the probe.
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 4)
        return false;
    f.base = parts.at(0).toLong();
    f.peak = parts.at(1).toLong();
    f.first = parts.at(2).toInt();
    f.last = parts.at(3).toInt();
    return f.base > 0 && f.peak > 0;
}

// Both sides in fresh processes per rule kind, taking turns; the first and
// last rows of both orders must agree.
void memoryTable(int rounds)
{
    std::printf("\npeak memory above the model, first pass, sort and first reverse look-up (fresh processes, %d "
                "rounds; MB)\n",
                rounds);
    std::printf("%-46s %9s %9s   %6s %6s\n", "", "ours", "peer", "ratio", "max");
    for (const MemoryCase &c : memoryCases) {
        std::vector<double> ratios;
        double ours = 0;
        double peer = 0;
        for (int r = 0; r < rounds; ++r) {
            // The two children run one after the other, so they do not compete for memory. One
            // failed probe ends the table, including the rule kinds still to come.
            MemoryFigures a, b;
            if (!probe(QStringLiteral("controller"), QLatin1String(c.name), a)
                || !probe(QStringLiteral("proxy"), QLatin1String(c.name), b)) {
                std::printf("%-46s probe failed\n", c.what);
                return;
            }
            // The two sides ran in separate processes, so their orders cannot be compared row by
            // row. The rows at both ends stand in for the whole order.
            checkOrFail(a.first == b.first && a.last == b.last, c.what);
            // Kilobytes to megabytes: a base of 60,000 and a peak of 80,480 give 20,480 / 1,024 =
            // 20.0. These two keep the last round's values, while the ratios of all rounds are
            // collected.
            ours = (a.peak - a.base) / 1024.0;
            peer = (b.peak - b.base) / 1024.0;
            // The lower bound avoids a division by zero, should the peer's peak not rise above its
            // base.
            ratios.push_back(ours / qMax(0.001, peer));
        }
        std::sort(ratios.begin(), ratios.end());
        // After sorting, the middle entry is the median: with three rounds that is entry 1. For an
        // even number of rounds it is the upper of the two middle ones.
        std::printf("%-46s %9.1f %9.1f   %6.2f %6.2f\n", c.what, ours, peer, ratios[ratios.size() / 2],
                    ratios.back());
        std::fflush(stdout);
    }
}

// One batch of live changes, the same for every model it is applied to.
struct LiveOps
{
    // The positions are drawn before any clock starts, so the timed steps contain no random number
    // work. The lists must be applied whole and in the order values, inserts, removals, because
    // each row number is valid for the table size at that point alone.
    std::vector<std::pair<int, int>> values; // row, new number
    std::vector<std::pair<int, int>> inserts; // row, number
    std::vector<int> removals;
};

// Makes the batch for one run over a table of the given size. The seed depends on the run, so the
// runs differ from each other but repeat from one start of the program to the next. As many rows
// are removed as inserted, so the table ends at the size it had.
LiveOps liveOps(int run, int rows)
{
    constexpr int Count = 1000;
    std::mt19937 rng(unsigned(4000 + run));
    std::uniform_int_distribution<int> number(0, RowCount);
    LiveOps ops;
    for (int i = 0; i < Count; ++i)
        ops.values.emplace_back(std::uniform_int_distribution<int>(0, rows - 1)(rng), number(rng));
    // Before insert i the table has rows + i rows, and the upper bound equals that count, so
    // appending at the end is among the possible draws.
    for (int i = 0; i < Count; ++i)
        ops.inserts.emplace_back(std::uniform_int_distribution<int>(0, rows + i)(rng), number(rng));
    // All inserts are in by now and each removal shrinks the table by one. With a million rows the
    // first removal may take row 1,000,999 and the last one row 1,000,000, in each case the last
    // row at that moment.
    for (int i = 0; i < Count; ++i)
        ops.removals.push_back(std::uniform_int_distribution<int>(0, rows + Count - 1 - i)(rng));
    return ops;
}

// A table of ten integer columns whose rows can be removed.
class SelectionModel : public QAbstractTableModel
{
public:
    static constexpr int Columns = 10;
    explicit SelectionModel(int rows)
        : m_ids(size_t(rows))
    {
        // Each row keeps its original number through later removals, so a cell's value shows which
        // original row it came from.
        for (int i = 0; i < rows; ++i)
            m_ids[size_t(i)] = i;
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_ids.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Columns;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        // Row 5, column 3 reads 53. Once the first hundred rows are gone, row 0 holds id 100 and
        // its column 3 reads 1,003. No two cells share a value.
        return m_ids[size_t(index.row())] * Columns + index.column();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_ids.erase(m_ids.begin() + row, m_ids.begin() + row + count);
        endRemoveRows();
        return true;
    }

private:
    std::vector<int> m_ids;
};

// A range from the first to the last grid cell, both included. The corner comes from the row count
// at the time of the call, so build the range anew after rows have changed, and call this with at
// least one row in the grid.
GridCellSelectionRange wholeGrid(GridModelController &c)
{
    return GridCellSelectionRange(&c, GridCell(&c, 0, 0),
                                  GridCell(&c, c.getGridRowCount() - 1, SelectionModel::Columns - 1));
}

// The same rectangle for Qt's selection model. An empty model has no cell for either corner, so
// the model needs at least one row and one column.
QItemSelection wholeModel(const QAbstractItemModel &m)
{
    return QItemSelection(m.index(0, 0), m.index(m.rowCount() - 1, m.columnCount() - 1));
}

// Adds up range areas instead of visiting cells, so it stays quick when removals have split the
// selection into many ranges. The cast makes the multiplication itself run in 64 bits.
long long peerCells(const QItemSelectionModel &s)
{
    long long n = 0;
    for (const QItemSelectionRange &r : s.selection())
        n += (long long)r.width() * r.height();
    return n;
}

// Counts by stepping through the cells one at a time, ten million steps for the full table, which
// makes it a check on the walk as well as on the total. It moves the selection's own position; an
// empty selection gives 0.
long long walkedCells(GridSelection *s)
{
    long long n = 0;
    for (s->toFirst(); !s->end(); s->next())
        ++n;
    return n;
}

// The same cells answer the same on both sides, the grid being in model order
// and each side on its own copy of the model.
bool sameAnswers(GridModelController &c, const QItemSelectionModel &s)
{
    const QAbstractItemModel &m = *s.model();
    // Samples each 997th row in all columns: for a million rows that is 1,004 rows, or 10,040
    // cells. Grid row r is compared with model row r, so this works only while the controller
    // neither sorts nor groups.
    for (int r = 0; r < m.rowCount(); r += 997) {
        for (int col = 0; col < m.columnCount(); ++col) {
            if (c.isCellSelected(GridCell(&c, r, col)) != s.isSelected(s.model()->index(r, col)))
                return false;
        }
    }
    // The loop is bounded by the peer's model alone, so surplus or missing grid rows would not
    // show in it; the row counts are therefore compared as well.
    return c.getGridRowCount() == m.rowCount();
}

// The grid's selection against QItemSelectionModel on the same model: select
// all on a million rows of ten columns; remove 10,000 selected rows of
// 100,000 in a hundred blocks (both sides keep a controller on their model,
// so both pay its own row handling); the published selection reset; and the
// memory the reset takes.
void selectionSection(int runs)
{
    {
        // Both sides can share one model in this part because nothing here changes it. The removal
        // part below needs a copy for each side.
        SelectionModel model(RowCount);
        GridModelController controller(new SilentView);
        controller.setModel(&model);
        QItemSelectionModel peerSelection(&model);
        Figures ours, peer;
        // Each alone takes microseconds: a thousand at a time, from nothing
        // selected.
        constexpr int Repeats = 1000;
        for (int r = 0; r < runs; ++r) {
            ours.ms.push_back(timed(nullptr, [&] {
                for (int i = 0; i < Repeats; ++i) {
                    // Clearing comes first in each pass, so each selection starts from an empty
                    // one and not from a grid that is already fully selected.
                    controller.clearSelect();
                    controller.selectRanges({ wholeGrid(controller) }, Zarvel::Clear | Zarvel::Select);
                }
            }));
            peer.ms.push_back(timed(nullptr, [&] {
                for (int i = 0; i < Repeats; ++i) {
                    peerSelection.clear();
                    peerSelection.select(wholeModel(model), QItemSelectionModel::ClearAndSelect);
                }
            }));
        }
        checkOrFail(controller.isAllSelected() && sameAnswers(controller, peerSelection), "select all");
        row("1000 x (clear, select all), 1M x 10", ours, peer);

        Figures oursReset, peerReset;
        for (int r = 0; r < runs; ++r) {
            // Nothing changes the selection between these calls and the result is dropped, so the
            // figure is the cost of asking for an unchanged selection of ten million cells.
            oursReset.ms.push_back(timed(nullptr, [&] {
                for (int i = 0; i < Repeats; ++i)
                    controller.selection();
            }));
            peerReset.ms.push_back(timed(nullptr, [&] {
                for (int i = 0; i < Repeats; ++i)
                    peerSelection.selection();
            }));
        }
        row("1000 x reset, 1M x 10 selected", oursReset, peerReset);

        {
            // Resets the high-water mark once more, so that the peak read after the walk is not
            // one reached during the timing above.
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (clear.open(QIODevice::WriteOnly))
                clear.write("5");
        }
        const long base = statusKb("VmRSS:");
        GridSelection *published = controller.selection();
        const long long cells = walkedCells(published);
        const long peak = statusKb("VmHWM:");
        // Three counts must agree: the cells walked in the grid's selection, the areas of the
        // peer's ranges, and 1,000,000 rows times 10 columns, worked out in 64 bits.
        checkOrFail(cells == peerCells(peerSelection) && cells == (long long)RowCount * SelectionModel::Columns,
                    "selected cells");
        std::printf("%-46s %9.1f MB for %lld cells\n", "reset and walk, peak above before", (peak - base) / 1024.0,
                    cells);
    }

    {
        constexpr int Rows = 100000;
        constexpr int Blocks = 100;
        constexpr int BlockRows = 100;
        // Each removal shifts the later rows up by 100, so block b starts at 900 * b now, which
        // was row 1,000 * b at first. The first hundred rows of each original thousand go. The
        // last block starts at row 89,100 of the 90,100 rows then left, so it still fits.
        const auto removeBlocks = [](SelectionModel &m) {
            for (int b = 0; b < Blocks; ++b)
                m.removeRows(b * 900, BlockRows);
        };
        Figures ours, peer;
        for (int r = 0; r < runs; ++r) {
            // The removal uses up both the rows and the selection, so each run builds its model,
            // controller and selection anew in the untimed setup.
            std::unique_ptr<SelectionModel> ourModel;
            std::unique_ptr<GridModelController> c;
            ours.ms.push_back(timed(
                [&] {
                    ourModel = std::make_unique<SelectionModel>(Rows);
                    c = std::make_unique<GridModelController>(new SilentView);
                    c->setModel(ourModel.get());
                    c->selectRanges({ wholeGrid(*c) }, Zarvel::Select);
                },
                [&] {
                    removeBlocks(*ourModel);
                    // Asking for the selection is part of the timed step, so work that a side puts
                    // off until it is asked still counts. The peer's step ends the same way.
                    c->selection();
                }));

            std::unique_ptr<SelectionModel> peerModel;
            std::unique_ptr<GridModelController> peerController;
            std::unique_ptr<QItemSelectionModel> s;
            peer.ms.push_back(timed(
                [&] {
                    peerModel = std::make_unique<SelectionModel>(Rows);
                    peerController = std::make_unique<GridModelController>(new SilentView);
                    peerController->setModel(peerModel.get());
                    s = std::make_unique<QItemSelectionModel>(peerModel.get());
                    s->select(wholeModel(*peerModel), QItemSelectionModel::Select);
                },
                [&] {
                    removeBlocks(*peerModel);
                    s->selection();
                }));

            // 100,000 rows less 100 blocks of 100 leave 90,000 rows, or 900,000 cells, all of them
            // still selected.
            const long long left = (long long)(Rows - Blocks * BlockRows) * SelectionModel::Columns;
            checkOrFail(walkedCells(c->selection()) == left && peerCells(*s) == left, "cells left after removal");
            checkOrFail(sameAnswers(*c, *s) && c->model()->rowCount() == s->model()->rowCount(), "removal answers");
            checkOrFail(c->isAllSelected(), "all selected after removal");
            // The selection model and the controllers go before the models they refer to, and
            // outside the timed steps.
            s.reset();
            peerController.reset();
            c.reset();
        }
        row("remove 10K selected of 100K (100 blocks), reset", ours, peer);
    }
}

// The controller sorted by the number column against QSortFilterProxyModel
// with dynamic sorting, each over its own copy of the model, and the model
// alone with no one listening; all three get the same changes.
void liveUpdates(int runs)
{
    // Three equal copies, since they share size and seed. A single model could not serve, as each
    // change would reach both listeners at once and the times could not be told apart.
    LiveModel ourModel(RowCount);
    LiveModel peerModel(RowCount);
    LiveModel aloneModel(RowCount);
    GridModelController controller(new SilentView);
    controller.setModel(&ourModel);
    controller.setSortOrder(controller.getDataBinding(NumberColumn), -1, Zarvel::SortAscending);
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&peerModel);
    proxy.sort(NumberColumn, Qt::AscendingOrder);
    // The proxy builds its mapping on first use; every timed step ends with
    // a look-up so that it never defers work past the clock.
    const auto touch = [&] { proxy.mapFromSource(peerModel.index(peerModel.rowCount() - 1, 0)); };
    touch();

    // Compares values, not source rows, so the two sides may place equal numbers differently after
    // live changes. For a million rows it samples 101 positions, and adds the last row because the
    // stride seldom lands on it. The model must not be empty.
    const auto agree = [&](const char *what) {
        checkOrFail(controller.getRecordCount() == proxy.rowCount(), what);
        const int n = proxy.rowCount();
        for (int i = 0; i < n; i += 9973) {
            checkOrFail(controller.records()->getModelIndex(i, NumberColumn).data()
                            == proxy.index(i, NumberColumn).data(),
                        what);
        }
        checkOrFail(controller.records()->getModelIndex(n - 1, NumberColumn).data()
                        == proxy.index(n - 1, NumberColumn).data(),
                    what);
    };

    Figures ours[4], peer[4], alone[4];
    for (int r = 0; r < runs; ++r) {
        // One batch serves all three models. Taking the row count from ours is enough, as the
        // copies have had the same changes and are of equal length.
        const LiveOps ops = liveOps(r, ourModel.rowCount());
        const auto values = [&ops](LiveModel &m) {
            for (const auto &[row, value] : ops.values)
                m.setData(m.index(row, NumberColumn), value);
        };
        const auto inserts = [&ops](LiveModel &m) {
            // The remainder keeps the first column within 0 to 99, like the values it was filled
            // with.
            for (const auto &[row, value] : ops.inserts)
                m.insertOne(row, value % 100, value);
        };
        const auto removals = [&ops](LiveModel &m) {
            for (int row : ops.removals)
                m.removeRows(row, 1);
        };
        // The order is fixed twice over: liveOps() draws its rows for values, then inserts, then
        // removals, and the printed names below are matched by position.
        const std::function<void(LiveModel &)> steps[] = { values, inserts, removals };
        for (int k = 0; k < 3; ++k) {
            ours[k].ms.push_back(timed(nullptr, [&] { steps[k](ourModel); }));
            peer[k].ms.push_back(timed(nullptr, [&] {
                steps[k](peerModel);
                touch();
            }));
            alone[k].ms.push_back(timed(nullptr, [&] { steps[k](aloneModel); }));
            // All three models have had the step by now. Checking after each one, off the clock,
            // shows which kind of change led the two sides apart.
            agree("live updates");
        }
        // The model sorts itself, by the hundred values or by the numbers
        // descending in turn, and tells its listeners of the new layout.
        const std::vector<int> order = ourModel.sortedOrder(r % 2 ? NumberColumn : FewValuesColumn, r % 2);
        ours[3].ms.push_back(timed(nullptr, [&] { ourModel.reorder(order); }));
        peer[3].ms.push_back(timed(nullptr, [&] {
            peerModel.reorder(order);
            touch();
        }));
        alone[3].ms.push_back(timed(nullptr, [&] { aloneModel.reorder(order); }));
        agree("layout change");
    }
    const char *names[] = { "live: 1,000 dataChanged on the sorted column", "live: 1,000 single-row inserts",
                            "live: 1,000 scattered removals", "live: layoutChanged after the model's sort" };
    std::printf("\nlive updates (peer: dynamic sorting on)\n");
    for (int k = 0; k < 4; ++k)
        row(names[k], ours[k], peer[k]);
    std::printf("model alone, min / median ms:");
    for (int k = 0; k < 4; ++k)
        std::printf(" %.1f / %.1f%s", alone[k].min(), alone[k].median(), k < 3 ? ";" : "\n");
}
// Sorting a tree whose every parent is expanded against sorting a table of
// as many rows, both through the controller.
void treeSort(int runs)
{
    std::vector<int> numbers(RowCount);
    std::mt19937 rng(2028);
    std::uniform_int_distribution<int> wide(0, RowCount);
    for (int &n : numbers)
        n = wide(rng);
    // Both models refer to the vector above, which is declared first and so outlives them. Leaf k
    // of the tree, counted through all parents, and row k of the table hold the same number.
    NumberTree treeModel(numbers);
    NumberTable tableModel(numbers);
    GridModelController tree(new SilentView(true));
    tree.setModel(&treeModel);
    tree.expandToLevel(2);
    // Confirms that the whole tree is open before any timing: 1,000 parents and a million leaves
    // make 1,001,000 records. With closed parents the sort would have far fewer records to place.
    checkOrFail(tree.getRecordCount() == RowCount + NumberTree::Parents, "tree records");
    GridModelController table(new SilentView);
    table.setModel(&tableModel);
    GridModelDataBinding *treeNumbers = tree.getDataBinding(0);
    GridModelDataBinding *tableNumbers = table.getDataBinding(0);

    Figures ours, peer;
    for (int r = 0; r < runs; ++r) {
        // Successive runs change direction, and the checks after the loop look at the state the
        // last run left.
        const Zarvel::SortOrder order = r % 2 ? Zarvel::SortDescending : Zarvel::SortAscending;
        ours.ms.push_back(timed([&] { tree.clearSorting(); },
                                [&] { tree.setSortOrder(treeNumbers, -1, order); }));
        peer.ms.push_back(timed([&] { table.clearSorting(); },
                                [&] { table.setSortOrder(tableNumbers, -1, order); }));
    }
    // Every parent before its leaves, the parents and each parent's leaves in
    // the order of the numbers.
    const int sign = (runs - 1) % 2 ? -1 : 1;
    const GridModelRecordsAbstract *records = tree.records();
    int previousParent = -1;
    int previousLeaf = -1;
    int leaves = 0;
    // Walks all records once. A record without a parent opens a new block and resets the leaf
    // state. The value -1 means none yet, which works because the numbers are never negative.
    for (int i = 0; i < records->itemCount(); ++i) {
        const QModelIndex index = records->getModelIndex(i, 0);
        const int value = index.data().toInt();
        if (!index.parent().isValid()) {
            // Strictly greater for parents, whose values all differ. The leaves below may repeat a
            // number, so equal neighbours are allowed there.
            checkOrFail(previousParent < 0 || sign * (value - previousParent) > 0, "tree parents sorted");
            checkOrFail(previousParent < 0 || leaves == NumberTree::Leaves, "tree blocks whole");
            previousParent = value;
            previousLeaf = -1;
            leaves = 0;
        } else {
            checkOrFail(previousLeaf < 0 || sign * (value - previousLeaf) >= 0, "tree leaves sorted");
            previousLeaf = value;
            ++leaves;
        }
    }
    for (int i = 1; i < table.getRecordCount(); i += 9973)
        checkOrFail(sign * (table.records()->getModelIndex(i, 0).data().toInt()
                            - table.records()->getModelIndex(i - 1, 0).data().toInt())
                        >= 0,
                    "table sorted");
    std::printf("\ntree sort (peer: the same numbers as a table, both through the controller)\n");
    row("sort 1,000 expanded parents of 1,000 leaves", ours, peer);
}

// Edits of the group column and single-row inserts with a group rule and a
// sort rule, against the proxy sorting by both keys dynamically.
void groupedLive(int runs)
{
    LiveModel ourModel(RowCount);
    LiveModel peerModel(RowCount);
    GridModelController controller(new SilentView);
    controller.setModel(&ourModel);
    // The group rule is the major key and the descending sort rule orders the records inside each
    // group, the same order that TwoKeyProxy gives. That makes the two sides comparable position
    // by position.
    controller.beginUpdate();
    controller.setGroupOrder(controller.getDataBinding(FewValuesColumn), -1, Zarvel::SortAscending);
    controller.setSortOrder(controller.getDataBinding(NumberColumn), -1, Zarvel::SortDescending);
    controller.endUpdate();
    TwoKeyProxy proxy;
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&peerModel);
    proxy.sort(0, Qt::AscendingOrder);
    const auto touch = [&] { proxy.mapFromSource(peerModel.index(peerModel.rowCount() - 1, 0)); };
    touch();
    const auto agree = [&](const char *what) {
        checkOrFail(controller.getRecordCount() == proxy.rowCount(), what);
        // The count stays at 100: edits write 0 to 99, inserts take a remainder by 100, and a few
        // hundred edits cannot empty a group of some ten thousand rows.
        checkOrFail(controller.modelGroupCount() == 100, what);
        const int n = proxy.rowCount();
        for (int i = 0; i < n; i += 997) {
            for (int column : { FewValuesColumn, NumberColumn })
                checkOrFail(controller.records()->getModelIndex(i, column).data() == proxy.index(i, column).data(),
                            what);
        }
        // The groups must cover the records without a gap or an overlap: the first starts at 0,
        // each next one starts right after the previous one's last record, and the last ends at
        // the final record.
        int records = 0;
        for (const GridModelGroup &g : controller.groups()) {
            checkOrFail(g.firstRecord == records, what);
            records = g.lastRecord + 1;
        }
        checkOrFail(records == n, what);
    };

    constexpr int Count = 100;
    Figures ours[2], peer[2];
    for (int r = 0; r < runs; ++r) {
        // Nothing is removed here, so the table grows by 100 rows in each run. Edits draw from the
        // original million rows, which stay in range, while inserts start from the current count
        // and allow for the inserts before them.
        std::mt19937 rng(unsigned(5000 + r));
        std::vector<std::pair<int, int>> edits;
        std::vector<std::pair<int, int>> inserts;
        for (int i = 0; i < Count; ++i)
            edits.emplace_back(std::uniform_int_distribution<int>(0, RowCount - 1)(rng),
                               std::uniform_int_distribution<int>(0, 99)(rng));
        for (int i = 0; i < Count; ++i)
            inserts.emplace_back(std::uniform_int_distribution<int>(0, ourModel.rowCount() + i)(rng),
                                 std::uniform_int_distribution<int>(0, RowCount)(rng));
        const auto edit = [&edits](LiveModel &m) {
            for (const auto &[row, value] : edits)
                m.setData(m.index(row, FewValuesColumn), value);
        };
        const auto insert = [&inserts](LiveModel &m) {
            for (const auto &[row, value] : inserts)
                m.insertOne(row, value % 100, value);
        };
        const std::function<void(LiveModel &)> steps[] = { edit, insert };
        for (int k = 0; k < 2; ++k) {
            // Divided by the batch size, so the printed figure is milliseconds per change. On the
            // peer's side the one look-up that ends the batch is spread over the 100 changes as
            // well.
            ours[k].ms.push_back(timed(nullptr, [&] { steps[k](ourModel); }) / Count);
            peer[k].ms.push_back(timed(nullptr, [&] {
                                     steps[k](peerModel);
                                     touch();
                                 })
                                 / Count);
            agree("grouped live updates");
        }
    }
    std::printf("\ngrouped live updates, per change (peer: two-key dynamic sorting on)\n");
    row("edit of the group column", ours[0], peer[0]);
    row("single-row insert", ours[1], peer[1]);
}
// Random look-ups in both directions with every group open.
void lookups(int runs, GridModelController &controller, BenchModel &model, QSortFilterProxyModel &proxy)
{
    // Expects a controller grouped by the hundred-value column and a proxy sorted by it; both
    // callers arrange that. With all groups open the grid has a row per record and one per group,
    // 1,000,100 in all.
    controller.expandAllGroup();
    checkOrFail(controller.getGridRowCount() == RowCount + controller.modelGroupCount(), "grid rows");
    constexpr int Lookups = 100000;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> modelRow(0, RowCount - 1);
    std::uniform_int_distribution<int> gridRow(0, controller.getGridRowCount() - 1);
    std::vector<int> modelRows(Lookups);
    std::vector<int> gridRows(Lookups);
    for (int i = 0; i < Lookups; ++i) {
        modelRows[size_t(i)] = modelRow(rng);
        gridRows[size_t(i)] = gridRow(rng);
    }
    Figures ours, peer;
    // Collects something from each look-up and is printed at the end, so the compiler cannot drop
    // the loops as having no effect.
    long long sink = 0;
    // Short steps: the side going first alternates round by round.
    for (int r = 0; r < runs * 4; ++r) {
        const auto oursStep = [&] {
            ours.ms.push_back(timed(nullptr, [&] {
                for (int m : modelRows)
                    sink += controller.getGridRowByModelIndex(model.index(m, 0)).rowIndex();
            }));
        };
        const auto peerStep = [&] {
            peer.ms.push_back(timed(nullptr, [&] {
                for (int m : modelRows)
                    sink += proxy.mapFromSource(model.index(m, 0)).row();
            }));
        };
        if (r % 2) {
            peerStep();
            oursStep();
        } else {
            oursStep();
            peerStep();
        }
    }
    row("100K getGridRowByModelIndex / mapFromSource", ours, peer);
    Figures ours2, peer2;
    for (int r = 0; r < runs * 4; ++r) {
        const auto oursStep = [&] {
            ours2.ms.push_back(timed(nullptr, [&] {
                for (int g : gridRows)
                    sink += controller.getGridRow(g).modelIndex().row();
            }));
        };
        const auto peerStep = [&] {
            peer2.ms.push_back(timed(nullptr, [&] {
                // The drawn rows include the grid's 100 extra group rows, which the proxy does not
                // have. The remainder folds them back: grid row 1,000,050 becomes proxy row 50.
                for (int g : gridRows)
                    sink += proxy.mapToSource(proxy.index(g % RowCount, 0)).row();
            }));
        };
        if (r % 2) {
            peerStep();
            oursStep();
        } else {
            oursStep();
            peerStep();
        }
    }
    row("100K getGridRow().modelIndex / mapToSource", ours2, peer2);
    // Both sides' answers: each model row found comes back from its grid
    // row, and lies at the record the proxy's row names (both order by the
    // hundred-value column, then by model row).
    for (int i = 0; i < Lookups; i += 97) {
        const QModelIndex index = model.index(modelRows[size_t(i)], 0);
        const GridRow found = controller.getGridRowByModelIndex(index);
        checkOrFail(controller.getGridRow(found.rowIndex()).modelIndex() == index, "grid row round trip");
        // This comparison is by exact position, so it holds only if both sides order the many rows
        // that share a value in the same way.
        checkOrFail(controller.records()->getItemIndex(index) == proxy.mapFromSource(index).row(),
                    "record against proxy row");
        checkOrFail(controller.getGridRow(gridRows[size_t(i)]).isValid(), "grid row");
    }
    std::printf("(check sum %lld)\n", sink % 10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Tested before the other modes, and by the exact number of arguments: this is the form
    // probe() uses to start a child, whose output has to be the probe's line and nothing else.
    if (args.size() == 4 && args.at(1) == QLatin1String("--memory"))
        return memoryProbe(args.at(2), args.at(3));
    if (args.contains(QLatin1String("--memory-only"))) {
        // With the option alone there are two arguments and the default of three rounds applies.
        // With "5 --memory-only" the first argument gives five.
        memoryTable(args.size() > 2 ? qMax(1, args.at(1).toInt()) : 3);
        return 0;
    }
    // Text that is not a number converts to 0, which the lower bound raises to one run, as it does
    // for zero and negative counts.
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 5;
    if (args.contains(QLatin1String("--texts"))) {
        std::printf("runs: %d; times in ms\n", runs);
        const qsizetype rowsAt = args.indexOf(QLatin1String("--rows"));
        // indexOf gives -1 when the option is absent, and the second test covers an option with
        // nothing after it. In both cases 0 is passed on, which keeps both table sizes.
        textSorts(runs, args.contains(QLatin1String("--locale-aware")),
                  rowsAt > 0 && rowsAt + 1 < args.size() ? args.at(rowsAt + 1).toInt() : 0,
                  args.contains(QLatin1String("--ours")));
        return 0;
    }
    if (args.contains(QLatin1String("--selection"))) {
        std::printf("runs: %d; times in ms\n", runs);
        std::printf("%-46s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                    "median");
        selectionSection(runs);
        return 0;
    }
    // --tree and --grouped: only the tree sort or the grouped live updates.
    const bool treeOnly = args.contains(QLatin1String("--tree"));
    if (treeOnly || args.contains(QLatin1String("--grouped"))) {
        std::printf("rows: %d, runs: %d; times in ms\n", RowCount, runs);
        std::printf("%-46s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                    "median");
        if (treeOnly)
            treeSort(runs);
        else
            groupedLive(runs);
        return 0;
    }
    // --live: only the live updates.
    if (args.contains(QLatin1String("--live"))) {
        std::printf("rows: %d, runs: %d; times in ms\n", RowCount, runs);
        std::printf("%-46s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                    "median");
        liveUpdates(runs);
        return 0;
    }

    // Built this late because the modes above bring their own models and should not wait for a
    // million rows they would not use.
    BenchModel model;
    std::printf("rows: %d, runs: %d; times in ms\n", model.rowCount(), runs);
    // --lookups: only the look-ups, with the groups of the grouping row.
    if (args.contains(QLatin1String("--lookups"))) {
        GridModelController controller(new SilentView);
        controller.setModel(&model);
        controller.setGroupOrder(controller.getDataBinding(FewValuesColumn), -1, Zarvel::SortAscending);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(FewValuesColumn, Qt::AscendingOrder);
        lookups(runs, controller, model, proxy);
        return 0;
    }
    std::printf("%-46s %9s %9s   %9s %9s   %6s %6s\n", "", "ours min", "median", "peer min", "median", "ratio",
                "median");

    GridModelController controller(new SilentView);
    controller.setModel(&model);
    GridModelDataBinding *few = controller.getDataBinding(FewValuesColumn);
    GridModelDataBinding *numbers = controller.getDataBinding(NumberColumn);
    GridModelDataBinding *texts = controller.getDataBinding(TextColumn);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    TwoKeyProxy twoKeys;
    twoKeys.setSourceModel(&model);

    // The first pass: a fresh controller against a fresh proxy's mapping.
    {
        Figures ours, peer;
        for (int r = 0; r < runs; ++r) {
            std::unique_ptr<GridModelController> c;
            // Constructing the controller is setup; the clock covers taking on the model and the
            // look-up after it. The controller is dropped before the proxy's turn, so each side is
            // measured without the other.
            ours.ms.push_back(timed([&] { c = std::make_unique<GridModelController>(new SilentView); },
                                    [&] {
                                        // The first reverse look-up's table is built here, as the
                                        // proxy's mapping is.
                                        c->setModel(&model);
                                        c->getGridRowByModelIndex(model.index(RowCount - 1, 0));
                                    }));
            checkOrFail(c->getRecordCount() == RowCount, "first pass");
            c.reset();
            std::unique_ptr<QSortFilterProxyModel> p;
            peer.ms.push_back(timed([&] { p = std::make_unique<QSortFilterProxyModel>(); },
                                    [&] {
                                        p->setSourceModel(&model);
                                        p->mapFromSource(model.index(RowCount - 1, 0));
                                    }));
            checkOrFail(p->rowCount() == RowCount, "proxy mapping");
        }
        row("first pass and first reverse look-up", ours, peer);
    }

    // A proxy of its own for the caseless text rule, so the plain one keeps its case-sensitive
    // default for the other rules.
    QSortFilterProxyModel caseless;
    caseless.setSourceModel(&model);
    caseless.setSortCaseSensitivity(Qt::CaseInsensitive);
    struct OneRule
    {
        const char *what;
        // The binding names the column for the controller and the number below names it for the
        // proxy; both must mean the same column, or the two sides would sort by different data.
        GridModelDataBinding *binding;
        int column;
        Zarvel::SortOrder order;
        bool caseSensitive;
    };
    const OneRule oneRules[] = {
        { "one rule, numbers", numbers, NumberColumn, Zarvel::SortAscending, false },
        { "one rule, numbers descending", numbers, NumberColumn, Zarvel::SortDescending, false },
        { "one rule, text", texts, TextColumn, Zarvel::SortAscending, true },
        { "one rule, text, case-insensitive", texts, TextColumn, Zarvel::SortAscending, false },
        { "one rule, 100 distinct values", few, FewValuesColumn, Zarvel::SortAscending, false },
    };
    for (const OneRule &o : oneRules) {
        QSortFilterProxyModel &peerProxy = o.column == TextColumn && !o.caseSensitive ? caseless : proxy;
        Figures ours, peer;
        for (int r = 0; r < runs; ++r) {
            ours.ms.push_back(timed([&] { controller.clearSorting(); },
                                    [&] { controller.setSortOrder(o.binding, -1, o.order, o.caseSensitive); }));
            peer.ms.push_back(timed([&] { peerProxy.sort(-1); },
                                    [&] {
                                        peerProxy.sort(o.column,
                                                       o.order == Zarvel::SortAscending ? Qt::AscendingOrder
                                                                                        : Qt::DescendingOrder);
                                    }));
        }
        // Same answer on both sides: rows spread over the list agree by value.
        for (int i = 0; i < RowCount; i += 9973) {
            const QVariant a = controller.records()->getModelIndex(i, o.column).data();
            const QVariant b = peerProxy.index(i, o.column).data();
            checkOrFail(
                QString::compare(a.toString(), b.toString(), o.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
                    == 0,
                o.what);
        }
        row(o.what, ours, peer);
    }

    {
        Figures ours, peer;
        for (int r = 0; r < runs; ++r) {
            ours.ms.push_back(timed([&] { controller.clearSorting(); },
                                    [&] {
                                        controller.beginUpdate();
                                        controller.setSortOrder(few, -1, Zarvel::SortAscending);
                                        controller.setSortOrder(numbers, -1, Zarvel::SortDescending);
                                        controller.endUpdate();
                                    }));
            peer.ms.push_back(timed([&] { twoKeys.sort(-1); }, [&] { twoKeys.sort(0, Qt::AscendingOrder); }));
        }
        // Exact rows can be compared here, as TwoKeyProxy ends its ties at the source row and the
        // controller orders equal records by model row.
        for (int i = 0; i < RowCount; i += 9973) {
            checkOrFail(controller.records()->getModelIndex(i, 0).row()
                            == twoKeys.mapToSource(twoKeys.index(i, 0)).row(),
                        "two rules");
        }
        row("two rules (100 values, numbers)", ours, peer);

        Figures refill, invalidate;
        for (int r = 0; r < runs; ++r) {
            // Depends on the block above having left both rules in place on both sides.
            // invalidate() throws the proxy's mapping away, and the look-up after it makes the
            // proxy build the mapping again within the timed step.
            refill.ms.push_back(timed(nullptr, [&] { controller.refresh(); }));
            invalidate.ms.push_back(timed(nullptr, [&] {
                twoKeys.invalidate();
                twoKeys.mapFromSource(model.index(RowCount - 1, 0));
            }));
        }
        row("refill with two rules", refill, invalidate);
    }

    {
        Figures ours, peer;
        for (int r = 0; r < runs; ++r) {
            // The roles are swapped here: sorting is the untimed setup, and the way back to the
            // model's order is what gets timed.
            ours.ms.push_back(timed([&] { controller.setSortOrder(numbers, -1, Zarvel::SortAscending); },
                                    [&] { controller.clearSorting(); }));
            peer.ms.push_back(timed([&] { proxy.sort(NumberColumn); }, [&] { proxy.sort(-1); }));
        }
        checkOrFail(controller.records()->getModelIndex(RowCount - 1, 0).row() == RowCount - 1, "model order");
        row("clear sorting (model order)", ours, peer);
    }

    // Grouping by the hundred-value column against the proxy sorting that
    // column and one linear pass finding where the values change.
    {
        Figures ours, peer;
        int groups = 0;
        for (int r = 0; r < runs; ++r) {
            ours.ms.push_back(timed(
                [&] {
                    // Each run must begin without a group rule, so the one set by the run before
                    // is taken away here, together with any sort rule, before the clock starts.
                    controller.beginUpdate();
                    controller.clearSorting();
                    controller.clearGrouping();
                    controller.endUpdate();
                },
                [&] { controller.setGroupOrder(few, -1, Zarvel::SortAscending); }));
            peer.ms.push_back(timed([&] { proxy.sort(-1); },
                                    [&] {
                                        proxy.sort(FewValuesColumn, Qt::AscendingOrder);
                                        // The counter starts again in each run, or it would add up
                                        // over the runs. The first row always opens a group, and
                                        // each change of value opens another: 0, 0, 1, 1, 3 makes
                                        // three.
                                        groups = 0;
                                        QVariant previous;
                                        for (int i = 0; i < RowCount; ++i) {
                                            const QVariant v = proxy.index(i, FewValuesColumn).data();
                                            if (i == 0 || v != previous)
                                                ++groups;
                                            previous = v;
                                        }
                                    }));
        }
        checkOrFail(controller.modelGroupCount() == groups, "group count");
        row("grouping (100 values)", ours, peer);
    }

    // Has to follow the grouping block: it uses the group rule that the block left on the
    // controller and the sort by the same column that it left on the proxy.
    lookups(runs, controller, model, proxy);

    liveUpdates(runs);
    treeSort(runs);
    groupedLive(runs);
    selectionSection(runs);

    // The number of rounds is fixed and does not follow the runs argument. What this process still
    // holds does not affect the figures, since each probe measures a process of its own.
    memoryTable(3);
    return 0;
}
