// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"

#include <gridselection.h>

#include <zarveltestseed.h>

#include <QtCore/qitemselectionmodel.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

namespace
{
using Cell = std::pair<int, int>; // grid row, column
using CellSet = std::set<Cell>;
using Op = Zarvel::SelectionOperation;

// Inclusive bounds of a range as plain numbers, so expected results can be written as literals and
// compared without a controller: { 2, 4, 1, 3 } means rows 2 to 4 of columns 1 to 3.
struct Rect
{
    // The declaration order is the order of the braces in the test tables; swapping two fields
    // would silently change what those literals mean.
    int top, bottom, left, right;
    bool operator==(const Rect &o) const
    {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
};

// QtTest finds this by argument-dependent lookup when a comparison of Rects fails. The text must
// come from new[], as qstrdup gives it, because QtTest releases it with delete[].
char *toString(const Rect &r)
{
    return qstrdup(QByteArray("[" + QByteArray::number(r.top) + ".." + QByteArray::number(r.bottom) + " x "
                              + QByteArray::number(r.left) + ".." + QByteArray::number(r.right) + "]")
                       .constData());
}

// Reads where the corners are at the time of the call and does not put them in order, so a range
// turned over by a sort gives a top greater than its bottom.
Rect rectOf(const GridCellSelectionRange &r)
{
    return { r.topLeft().rowIndex(), r.bottomRight().rowIndex(), r.topLeft().columnIndex(),
             r.bottomRight().columnIndex() };
}

QList<Rect> rectsOf(const QList<GridCellSelectionRange> &ranges)
{
    QList<Rect> out;
    for (const GridCellSelectionRange &r : ranges)
        out.append(rectOf(r));
    return out;
}

// Takes both rows and then both columns, in the order of Rect's fields, whereas each GridCell
// takes a row and then a column.
GridCellSelectionRange range(GridModelController *c, int top, int bottom, int left, int right)
{
    return GridCellSelectionRange(c, GridCell(c, top, left), GridCell(c, bottom, right));
}

// A table whose column 0 holds the row's number and column 1 a value.
std::unique_ptr<QStandardItemModel> numberedTable(int rows, int columns, const QList<int> &values = {})
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r) {
        // Column 1 takes the given value as long as the list reaches that row; other cells hold
        // row * 10 + column. Row 2, column 2 therefore holds 22, which lets a test recognise a row
        // after it has moved.
        for (int c = 0; c < columns; ++c)
            model->setData(model->index(r, c), c == 1 && r < values.size() ? values.at(r) : r * 10 + c);
    }
    return model;
}

// Collects the cells by moving the selection's own cursor, which is left at its end. A set hides
// repeats and a wrong order only causes a warning, so a test that must fail on either calls
// walkIsOrdered() as well.
CellSet walk(GridSelection *s)
{
    CellSet cells;
    // Sorts before every cell with a row of 0 or more, so the first cell passes the order check.
    Cell last(-1, -1);
    for (s->toFirst(); !s->end(); s->next()) {
        const Cell cell(s->cell().rowIndex(), s->cell().columnIndex());
        // Row order, then column order, every cell once.
        if (!(last < cell))
            qWarning("walk out of order at %d,%d after %d,%d", cell.first, cell.second, last.first, last.second);
        cells.insert(cell);
        last = cell;
        // Ends a walk that goes on yielding new cells; the largest grid walked here has 20 rows of
        // 4 columns, so 80 cells.
        if (cells.size() > 100000)
            break;
    }
    return cells;
}

// The comparison is strict, so a repeated cell fails just as a step backwards does, and a walk
// stuck on one cell returns at its second visit.
bool walkIsOrdered(GridSelection *s)
{
    Cell last(-1, -1);
    for (s->toFirst(); !s->end(); s->next()) {
        const Cell cell(s->cell().rowIndex(), s->cell().columnIndex());
        if (!(last < cell))
            return false;
        last = cell;
    }
    return true;
}

// The combination rules spelled out over cell sets.
CellSet combine(const CellSet &committed, const CellSet &current, Op op)
{
    // Flags such as Clear and StartCurrent have no effect here; with none of the three kinds set,
    // the committed cells come back unchanged. For committed {a, b} and current {b, c}, Unselect
    // gives {a}, Invert gives {a, c} and Select gives {a, b, c}.
    CellSet out = committed;
    if (op.testFlag(Zarvel::Unselect)) {
        for (const Cell &c : current)
            out.erase(c);
    } else if (op.testFlag(Zarvel::Invert)) {
        for (const Cell &c : current) {
            // erase() returns how many cells it removed, so 0 means the cell was not selected and
            // has to be added.
            if (!out.erase(c))
                out.insert(c);
        }
    } else if (op.testFlag(Zarvel::Select)) {
        out.insert(current.begin(), current.end());
    }
    return out;
}

// A row is listed as soon as one of its cells is in the set.
std::set<int> rowsOf(const CellSet &cells)
{
    std::set<int> rows;
    for (const Cell &c : cells)
        rows.insert(c.first);
    return rows;
}

// Combines the layers by whole rows, where m and n say whether the committed and the current layer
// touch the row at all. This can differ from the cells: with (2, 0) committed and (2, 4) in a
// current Unselect, row 2 answers false although (2, 0) is still selected.
bool rowAnswer(bool m, bool n, Op op)
{
    if (op.testFlag(Zarvel::Unselect) && m)
        return !n;
    if (op.testFlag(Zarvel::Invert))
        return m != n;
    if (op.testFlag(Zarvel::Select))
        return m || n;
    // Also reached by Unselect on a row that the committed layer does not touch, which gives
    // false.
    return m;
}

} // namespace

// Tests the controller's selection against results worked out by hand, by plain cell sets or by
// Qt's own selection model. The class has no fields, so the tests share no state and each one sets
// up the models and controllers it needs.
class tst_GridSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void againstCellSets();
    // QtTest runs the slot with the _data suffix first, then calls its namesake once for each row
    // added there, so the two names must change together.
    void compaction_data();
    void compaction();
    void unselectSplitsRows();
    void rangesFollowCornerRowsThroughSort();
    void rangesFollowRowsThroughGroupingAndInserts();
    void removedRowsLeaveSelection_data();
    void removedRowsLeaveSelection();
    void removedTreeRowsTakeTheirChildren_data();
    void removedTreeRowsTakeTheirChildren();
    void walkSkipsGroupRows();
    void selectedIndexesFollowColumnBindings();
    void allSelected();
    void rowsFromIndexList();
    void outlivesControllerAndModel();
};

// Applies each random operation both to the controller and to a small model of two cell sets:
// committed, and current with the operation op still pending on it. The selection must equal
// combine(committed, current, op) after each step, whether it is walked or asked cell by cell.
void tst_GridSelection::againstCellSets()
{
    // Random runs of operations against the same rules over plain cell sets;
    // the same runs each time unless ZARVEL_SEED asks for others.
    const quint32 seed = zarvelTestSeed(20261214u);
    std::mt19937 rng(seed);
    // A small grid of 45 cells makes the random ranges overlap and touch often.
    constexpr int Rows = 9;
    constexpr int Columns = 5;
    auto model = numberedTable(Rows, Columns);
    auto *view = new FakeGridView;
    GridModelController c(view);
    c.setModel(model.get());

    CellSet oldSeen;
    // The old selection is turned into cells during the callback, so the comparison after the call
    // does not depend on how long that object lives.
    view->onSelectionChanged = [&oldSeen](GridSelection *, GridSelection *old) { oldSeen = walk(old); };

    // Gives 0 to n - 1, so n must be at least 1. All choices draw from the one generator, so
    // adding, removing or reordering a pick changes everything that follows for the same seed.
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const Op kinds[] = { Zarvel::Select, Zarvel::Unselect, Zarvel::Invert };
    int cases = 0;
    for (int run = 0; run < 1500; ++run) {
        // Brings the controller back to the state the model starts each run with: both layers
        // empty, and an op that combine() ignores.
        c.clearSelect();
        CellSet committed;
        CellSet current;
        Op op = Zarvel::Clear;
        const int steps = 1 + pick(6);
        for (int step = 0; step < steps; ++step, ++cases) {
            const QString where = QStringLiteral("seed %1 run %2 step %3").arg(seed).arg(run).arg(step);
            Op next = kinds[pick(3)];
            // One step in four gets StartCurrent and one in eight gets Clear, on top of its kind;
            // one in twelve is then replaced altogether by a bare Clear or by Empty.
            if (pick(4) == 0)
                next |= Zarvel::StartCurrent;
            if (pick(8) == 0)
                next |= Zarvel::Clear;
            if (pick(12) == 0)
                next = pick(2) ? Op(Zarvel::Clear) : Op(Zarvel::Empty);
            QList<GridCellSelectionRange> ranges;
            CellSet given;
            // Zero to three ranges; with none, an operation still replaces the current layer, by
            // an empty one.
            const int count = pick(4);
            for (int i = 0; i < count; ++i) {
                // Corners in any order; now and then one outside the grid.
                const int r1 = pick(Rows + 1) - (pick(10) == 0 ? Rows + 1 : 0);
                const int r2 = pick(Rows);
                const int c1 = pick(Columns);
                const int c2 = pick(Columns);
                ranges.append(GridCellSelectionRange(&c, GridCell(&c, r1, c1), GridCell(&c, r2, c2)));
                // A first corner outside the grid makes the whole range select nothing, even
                // though the other corner is inside: r1 = 9 with r2 = 3 adds no cells. The
                // controller has still been handed the range.
                if (r1 < 0 || r1 >= Rows)
                    continue;
                for (int r = qMin(r1, r2); r <= qMax(r1, r2); ++r) {
                    for (int col = qMin(c1, c2); col <= qMax(c1, c2); ++col)
                        given.insert({ r, col });
                }
            }
            // Has to be taken before the layers change below, as it is what the view should be
            // shown as the old selection.
            const CellSet before = combine(committed, current, op);
            const int changesBefore = view->selectionChanges;
            c.selectRanges(ranges, next);
            // Empty must leave the selection as it was and must not notify the view; any other
            // operation notifies it exactly once, even if the cells stay the same.
            if (next != Zarvel::Empty) {
                if (next.testFlag(Zarvel::Clear)) {
                    committed.clear();
                    current.clear();
                }
                // The pending layer is folded in with the old op, so this must come before op is
                // replaced. StartCurrent drops that layer instead: with a committed and b current
                // under Select, selecting c gives a, b and c without the flag, but only a and c
                // with it.
                if (!next.testFlag(Zarvel::StartCurrent)) {
                    committed = combine(committed, current, op);
                    current.clear();
                }
                // A bare Clear names no kind, so op keeps its old value, which does not matter
                // while current is empty.
                if (next & (Zarvel::Select | Zarvel::Unselect | Zarvel::Invert)) {
                    op = next;
                    current = given;
                }
                QVERIFY2(view->selectionChanges == changesBefore + 1, qPrintable(where));
                QVERIFY2(oldSeen == before, qPrintable(where + QStringLiteral(": old selection")));
            } else {
                QVERIFY2(view->selectionChanges == changesBefore, qPrintable(where));
            }

            const CellSet expected = combine(committed, current, op);
            GridSelection *published = c.selection();
            // Order is checked first because walk() would only warn about it.
            QVERIFY2(walkIsOrdered(published), qPrintable(where));
            QVERIFY2(walk(published) == expected, qPrintable(where + QStringLiteral(": walk")));
            QCOMPARE(published->isEmpty(), expected.empty());
            // The row answer needs the rows of each layer separately; it cannot be derived from
            // the combined cells.
            const std::set<int> committedRows = rowsOf(committed);
            const std::set<int> currentRows = rowsOf(current);
            for (int r = 0; r < Rows; ++r) {
                for (int col = 0; col < Columns; ++col) {
                    const bool want = expected.count({ r, col }) > 0;
                    if (c.isCellSelected(GridCell(&c, r, col)) != want)
                        QFAIL(qPrintable(where + QStringLiteral(": cell %1,%2").arg(r).arg(col)));
                }
                const bool wantRow = rowAnswer(committedRows.count(r) > 0, currentRows.count(r) > 0, op);
                QVERIFY2(c.isRowSelected(c.getGridRow(r)) == wantRow, qPrintable(where + QStringLiteral(": row %1").arg(r)));
            }
            QVERIFY(!c.isRowSelected(GridRow()));
            // All selected: every row in the leftmost selected column.
            bool all = !expected.empty();
            if (all) {
                // Only the leftmost selected column counts. If column 1 is full and (0, 0) is
                // selected too, k is 0, the other rows lack that column, and the answer is no.
                const int k = std::min_element(expected.begin(), expected.end(), [](const Cell &a, const Cell &b) {
                                  return a.second < b.second;
                              })->second;
                for (int r = 0; r < Rows; ++r)
                    all = all && expected.count({ r, k });
            }
            QVERIFY2(c.isAllSelected() == all, qPrintable(where + QStringLiteral(": all selected")));

            // Committing changes no answer.
            if (pick(5) == 0) {
                c.commitCurrentSelect();
                // With current empty, combine() returns the committed cells for any op, so op can
                // stay as it is.
                committed = expected;
                current.clear();
                // Only cells are compared here. By rowAnswer(), a row with one cell committed and
                // another one inverted goes from not selected to selected once both are committed.
                for (int r = 0; r < Rows; ++r) {
                    for (int col = 0; col < Columns; ++col)
                        QVERIFY2(c.isCellSelected(GridCell(&c, r, col)) == (expected.count({ r, col }) > 0),
                                 qPrintable(where + QStringLiteral(": after commit")));
                }
            }
        }
    }
    // Shows that the loops really ran: 1500 runs of 1 to 6 steps, 3.5 on average, come to about
    // 5250.
    QVERIFY(cases > 5000);
}

// Ranges merge when they cover the same columns and their rows overlap or follow on directly, as
// 0..2 and 3..5 do. Inputs are partly out of order, while the expected lists go by top row and
// then by left column.
void tst_GridSelection::compaction_data()
{
    QTest::addColumn<QList<Rect>>("input");
    QTest::addColumn<QList<Rect>>("expected");
    QTest::newRow("empty") << QList<Rect>() << QList<Rect>();
    QTest::newRow("one") << QList<Rect>{ { 2, 4, 1, 3 } } << QList<Rect>{ { 2, 4, 1, 3 } };
    QTest::newRow("touching rows merge") << QList<Rect>{ { 3, 5, 0, 4 }, { 0, 2, 0, 4 } }
                                         << QList<Rect>{ { 0, 5, 0, 4 } };
    QTest::newRow("gap stays") << QList<Rect>{ { 0, 2, 0, 4 }, { 4, 5, 0, 4 } }
                               << QList<Rect>{ { 0, 2, 0, 4 }, { 4, 5, 0, 4 } };
    QTest::newRow("overlap merges") << QList<Rect>{ { 2, 7, 1, 2 }, { 0, 3, 1, 2 } } << QList<Rect>{ { 0, 7, 1, 2 } };
    QTest::newRow("contained merges") << QList<Rect>{ { 0, 7, 1, 2 }, { 3, 4, 1, 2 } } << QList<Rect>{ { 0, 7, 1, 2 } };
    QTest::newRow("other widths stay") << QList<Rect>{ { 0, 2, 0, 4 }, { 3, 5, 0, 3 } }
                                       << QList<Rect>{ { 0, 2, 0, 4 }, { 3, 5, 0, 3 } };
    QTest::newRow("side by side stay") << QList<Rect>{ { 0, 2, 3, 4 }, { 0, 2, 0, 2 } }
                                       << QList<Rect>{ { 0, 2, 0, 2 }, { 0, 2, 3, 4 } };
    // The two wide ranges touch at rows 2 and 3, but the narrow one starting at row 1 sorts
    // between them, so they stay apart. The result need not be the smallest possible list.
    QTest::newRow("a narrower range between blocks the merge")
        << QList<Rect>{ { 3, 4, 0, 2 }, { 1, 1, 0, 1 }, { 0, 2, 0, 2 } }
        << QList<Rect>{ { 0, 2, 0, 2 }, { 1, 1, 0, 1 }, { 3, 4, 0, 2 } };
    QTest::newRow("runs of rows") << QList<Rect>{ { 6, 6, 0, 4 }, { 0, 0, 0, 4 }, { 1, 1, 0, 4 }, { 5, 5, 0, 4 },
                                                  { 3, 3, 0, 4 } }
                                  << QList<Rect>{ { 0, 1, 0, 4 }, { 3, 3, 0, 4 }, { 5, 6, 0, 4 } };
}

// The list is compacted in place. The table of 10 rows and 5 columns has to cover all the ranges
// in the data rows, since their corners are cells of this grid.
void tst_GridSelection::compaction()
{
    QFETCH(QList<Rect>, input);
    QFETCH(QList<Rect>, expected);
    auto model = numberedTable(10, 5);
    GridModelController c(new FakeGridView);
    c.setModel(model.get());
    QList<GridCellSelectionRange> ranges;
    for (const Rect &r : input)
        ranges.append(range(&c, r.top, r.bottom, r.left, r.right));
    zvl_selection_range_compact(ranges);
    QCOMPARE(rectsOf(ranges), expected);
}

void tst_GridSelection::unselectSplitsRows()
{
    auto model = numberedTable(8, 3);
    GridModelController c(new FakeGridView);
    c.setModel(model.get());
    c.selectRanges({ range(&c, 0, 4, 0, 2) }, Zarvel::Select);
    c.selectRanges({ range(&c, 2, 3, 0, 2) }, Zarvel::Unselect);
    // The Unselect is still pending in the current layer; committing works it into the ranges, and
    // 0..4 without 2..3 leaves 0..1 and 4.
    c.commitCurrentSelect();
    QCOMPARE(rectsOf(c.selection()->ranges()), (QList<Rect>{ { 0, 1, 0, 2 }, { 4, 4, 0, 2 } }));
    // The next rows of the same columns join the block.
    c.selectRanges({ range(&c, 5, 6, 0, 2) }, Zarvel::Select);
    c.commitCurrentSelect();
    QCOMPARE(rectsOf(c.selection()->ranges()), (QList<Rect>{ { 0, 1, 0, 2 }, { 4, 6, 0, 2 } }));
}

// A range holds on to its two corner rows, not to grid positions. After a sort it covers whatever
// lies between the new places of those rows, which may include other rows or nothing.
void tst_GridSelection::rangesFollowCornerRowsThroughSort()
{
    // Column 1 sorts the rows into the order 3 0 4 1 5 2 6 (values below).
    auto model = numberedTable(7, 3, { 1, 3, 5, 0, 2, 4, 6 });
    GridModelController c(new FakeGridView);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(model.get());
    // The ranges use different columns so they can be told apart afterwards: row 4 in columns 1
    // and 2, the other two in column 0.
    c.selectRanges({ range(&c, 4, 4, 1, 2), range(&c, 1, 3, 0, 0), range(&c, 5, 6, 0, 0) }, Zarvel::Select);
    c.commitCurrentSelect();
    c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    const auto modelRowAt = [&c](int gridRow) { return c.getGridRow(gridRow).modelIndex(0).row(); };
    // Makes sure the sort took effect, as the checks below would otherwise judge the unsorted
    // grid.
    QCOMPARE(modelRowAt(0), 3);

    QList<int> column0;
    QList<int> column1;
    for (int r = 0; r < 7; ++r) {
        if (c.isCellSelected(GridCell(&c, r, 0)))
            column0.append(modelRowAt(r));
        if (c.isCellSelected(GridCell(&c, r, 1)))
            column1.append(modelRowAt(r));
    }
    // Model row 4 alone, still in columns 1..2.
    QCOMPARE(column1, QList<int>{ 4 });
    // Model rows 1..3 now span the grid rows from row 1's place (3) to row
    // 3's place (0): bottom above top, so nothing. Rows 5..6 sit at grid rows
    // 4..6, which also take in model row 2.
    QCOMPARE(column0, (QList<int>{ 5, 2, 6 }));
    // The sort itself drops nothing: the inverted range stays in the list but is no longer valid.
    QCOMPARE(rectsOf(c.selection()->ranges()).size(), 3);
    int valid = 0;
    for (const GridCellSelectionRange &r : c.selection()->ranges())
        valid += r.isValid();
    QCOMPARE(valid, 2);
    // The next selection drops the inverted range.
    c.selectRanges({}, Zarvel::Select);
    QCOMPARE(c.selection()->ranges().size(), 2);
    // One row in two columns plus three rows in column 0.
    QCOMPARE(walk(c.selection()).size(), size_t(1 * 2 + 3));
}

void tst_GridSelection::rangesFollowRowsThroughGroupingAndInserts()
{
    auto model = numberedTable(6, 3, { 2, 1, 2, 1, 2, 1 });
    GridModelController c(new FakeGridView);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(model.get());
    c.selectRanges({ range(&c, 2, 2, 0, 2), range(&c, 4, 5, 1, 1) }, Zarvel::Select);
    // Lists model rows in grid order, with -1 for a group row, so a group header selected by
    // mistake would show up in the comparison.
    const auto selectedModelRows = [&c](int column) {
        QList<int> rows;
        for (int r = 0; r < c.getGridRowCount(); ++r) {
            const GridRow row = c.getGridRow(r);
            if (c.isCellSelected(GridCell(&c, r, column)))
                rows.append(row.type() == GridRow::GroupRow ? -1 : row.modelIndex(0).row());
        }
        return rows;
    };
    // Grouped by column 1: group 1 (rows 1 3 5), group 2 (rows 0 2 4).
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    // Six data rows and two group rows: the groups are at grid rows 0 and 4, model rows 1 3 5 at 1
    // to 3, and 0 2 4 at 5 to 7.
    QCOMPARE(c.getGridRowCount(), 8);
    QCOMPARE(selectedModelRows(0), QList<int>{ 2 });
    // Rows 4..5 now sit at grid rows 7 and 3: bottom above top, nothing.
    QCOMPARE(selectedModelRows(1), QList<int>{ 2 });

    // A row inserted above moves the selected row down with it.
    c.clearGrouping();
    QCOMPARE(selectedModelRows(0), QList<int>{ 2 });
    model->insertRow(0);
    QCOMPARE(selectedModelRows(0), QList<int>{ 3 });
    // 22 was written to model row 2, column 2, so this is the same record and not just the same
    // position.
    QCOMPARE(c.getGridRow(3).modelIndex(2).data().toInt(), 22);
    // The range over old rows 4..5 selects again, now at 5..6: it was only turned over while
    // grouped, and no new selection came in between to drop it.
    QCOMPARE(walk(c.selection()), (CellSet{ { 3, 0 }, { 3, 1 }, { 3, 2 }, { 5, 1 }, { 6, 1 } }));
}

// first and count are model rows. Unsorted they are grid rows too; sorted, a block of model rows
// is spread over the grid.
void tst_GridSelection::removedRowsLeaveSelection_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("top corner rows") << false << 0 << 3;
    QTest::newRow("middle") << false << 5 << 4;
    QTest::newRow("bottom corner rows") << false << 15 << 5;
    QTest::newRow("sorted, scattered in the grid") << true << 4 << 6;
    QTest::newRow("sorted, everything") << true << 0 << 20;
}

void tst_GridSelection::removedRowsLeaveSelection()
{
    // Qt's own selection model is the judge: it holds the same cells by
    // model index and drops removed rows on its own.
    QFETCH(bool, sorted);
    QFETCH(int, first);
    QFETCH(int, count);
    constexpr int Rows = 20;
    constexpr int Columns = 4;
    QList<int> values;
    // 7 and 20 share no factor, so each value from 0 to 19 occurs once and the sort has no ties.
    // Model rows 4..9 hold 8 15 2 9 16 3, which in descending order puts them at grid rows 11 4 17
    // 10 3 16.
    for (int r = 0; r < Rows; ++r)
        values.append((r * 7) % Rows);
    auto model = numberedTable(Rows, Columns, values);
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(model.get());
    if (sorted)
        c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
    c.selectRanges({ range(&c, 0, 19, 0, 3) }, Zarvel::Select);
    c.selectRanges({ range(&c, 2, 6, 1, 2), range(&c, 10, 12, 0, 3) }, Zarvel::Unselect);
    // Left uncommitted on purpose of the check below: these three cells are already selected, so
    // the pending Invert takes them out, and the removal has to deal with both layers.
    c.selectRanges({ range(&c, 16, 18, 1, 1) }, Zarvel::Invert);

    // Filled from the controller's own answers before the removal, so this test judges what the
    // removal does, not whether the selection was right to begin with.
    QItemSelectionModel judge(model.get());
    for (int r = 0; r < Rows; ++r) {
        for (int col = 0; col < Columns; ++col) {
            if (c.isCellSelected(GridCell(&c, r, col)))
                judge.select(c.getGridRow(r).modelIndex(col), QItemSelectionModel::Select);
        }
    }
    const int changes = view->selectionChanges;
    model->removeRows(first, count);
    // The whole block counts as one change, however many ranges it cuts.
    QCOMPARE(view->selectionChanges, changes + 1);
    QCOMPARE(c.getGridRowCount(), Rows - count);

    int selected = 0;
    for (int r = 0; r < c.getGridRowCount(); ++r) {
        for (int col = 0; col < Columns; ++col) {
            const QModelIndex index = c.getGridRow(r).modelIndex(col);
            const bool mine = c.isCellSelected(GridCell(&c, r, col));
            QVERIFY2(mine == judge.isSelected(index), qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(col)));
            selected += mine;
        }
    }
    // The walk and the cell by cell answers have to agree on the number of cells.
    QCOMPARE(walk(c.selection()).size(), size_t(selected));
    // No range lost a corner row.
    for (const GridCellSelectionRange &r : c.selection()->ranges())
        QVERIFY(r.isValid());
    // The committed layer drops what the current one left behind.
    c.commitCurrentSelect();
    for (int r = 0; r < c.getGridRowCount(); ++r) {
        for (int col = 0; col < Columns; ++col)
            QCOMPARE(c.isCellSelected(GridCell(&c, r, col)), judge.isSelected(c.getGridRow(r).modelIndex(col)));
    }
}

void tst_GridSelection::removedTreeRowsTakeTheirChildren_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("count");
    QTest::newRow("first parent, the top corner") << 0 << 1;
    QTest::newRow("last parent, bottom corner among its children") << 4 << 1;
    QTest::newRow("middle parents") << 1 << 2;
}

void tst_GridSelection::removedTreeRowsTakeTheirChildren()
{
    // Five parents of two children each, all open: the grid lists each
    // parent with its children below it.
    QFETCH(int, top);
    QFETCH(int, count);
    QStandardItemModel model(0, 2);
    for (int r = 0; r < 5; ++r) {
        QList<QStandardItem *> parent{ new QStandardItem(QString::number(r)), new QStandardItem(QStringLiteral("p")) };
        // Children hang on the parent's first item, since the tree is expanded through column 0.
        for (int k = 0; k < 2; ++k)
            parent.front()->appendRow({ new QStandardItem(QStringLiteral("%1.%2").arg(r).arg(k)),
                                        new QStandardItem(QStringLiteral("c")) });
        model.appendRow(parent);
    }
    GridModelController c(new FakeGridView(nullptr, true));
    c.setModel(&model);
    for (int r = 0; r < 5; ++r)
        QVERIFY(c.expand(model.index(r, 0)));
    QCOMPARE(c.getGridRowCount(), 15);
    // Everything but the second column of grid rows 5..7.
    c.selectRanges({ range(&c, 0, 14, 0, 0), range(&c, 0, 4, 1, 1), range(&c, 8, 14, 1, 1) }, Zarvel::Select);

    QItemSelectionModel judge(&model);
    for (int r = 0; r < 15; ++r) {
        for (int col = 0; col < 2; ++col) {
            if (c.isCellSelected(GridCell(&c, r, col)))
                judge.select(c.getGridRow(r).modelIndex(col), QItemSelectionModel::Select);
        }
    }
    model.removeRows(top, count);
    // Each removed parent takes its two children along, so three grid rows go at a time.
    QCOMPARE(c.getGridRowCount(), 15 - 3 * count);
    int selected = 0;
    for (int r = 0; r < c.getGridRowCount(); ++r) {
        for (int col = 0; col < 2; ++col) {
            const bool mine = c.isCellSelected(GridCell(&c, r, col));
            QVERIFY2(mine == judge.isSelected(c.getGridRow(r).modelIndex(col)),
                     qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(col)));
            selected += mine;
        }
    }
    QCOMPARE(walk(c.selection()).size(), size_t(selected));
}

void tst_GridSelection::walkSkipsGroupRows()
{
    // Grouped by column 1: values 1 1 2 2 2 give group 1, two rows, group 2,
    // three rows.
    auto model = numberedTable(5, 3, { 1, 2, 1, 2, 2 });
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(model.get());
    // selectedIndexes() goes from view columns to model columns, so the view needs its bindings
    // before it is called.
    view->columnBindings = { c.getDataBinding(0), c.getDataBinding(1), c.getDataBinding(2) };
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    QCOMPARE(c.getGridRowCount(), 7);
    QCOMPARE(c.getGridRow(3).type(), GridRow::GroupRow);
    // The range reaches across the group row at grid row 3, leaving only data rows 2 and 4 in the
    // results.
    c.selectRanges({ range(&c, 2, 4, 0, 1) }, Zarvel::Select);
    GridSelection *s = c.selection();
    const QList<QModelIndex> rows = s->selectedRowIndexes();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), c.getGridRow(2).modelIndex(0));
    QCOMPARE(rows.at(1), c.getGridRow(4).modelIndex(0));
    // Indexes come row by row, and by view column within a row.
    const QList<QModelIndex> cells = s->selectedIndexes();
    QCOMPARE(cells, (QList<QModelIndex>{ c.getGridRow(2).modelIndex(0), c.getGridRow(2).modelIndex(1),
                                         c.getGridRow(4).modelIndex(0), c.getGridRow(4).modelIndex(1) }));
    // The walk is back at its start.
    QCOMPARE(s->cell().rowIndex(), 2);
    QCOMPARE(s->row().type(), GridRow::DataRow);
}

void tst_GridSelection::selectedIndexesFollowColumnBindings()
{
    // View columns bound out of model order, one bound to nothing, and the
    // records sorted against model order: grid row r is model row 5 - r.
    auto model = numberedTable(6, 4);
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(model.get());
    const int bound[] = { 2, -1, 0, 3 };
    // The position in this list is the view column: view column 0 shows model column 2, and view
    // column 1 shows nothing.
    for (int modelColumn : bound)
        view->columnBindings.append(modelColumn < 0 ? nullptr : c.getDataBinding(modelColumn));
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortDescending);
    QCOMPARE(c.getGridRow(0).modelIndex(0).row(), 5);
    // The ranges are given out of row order, with row 5 before row 4; the result has to be in grid
    // order all the same.
    c.selectRanges({ range(&c, 1, 3, 0, 3), range(&c, 5, 5, 2, 2), range(&c, 4, 4, 1, 2) }, Zarvel::Select);

    QList<QModelIndex> expected;
    // An unbound column adds an invalid index instead of being skipped, so the list keeps one
    // entry for each selected cell.
    const auto add = [&](int gridRow, int first, int last) {
        for (int col = first; col <= last; ++col)
            expected.append(bound[col] < 0 ? QModelIndex() : model->index(5 - gridRow, bound[col]));
    };
    for (int r = 1; r <= 3; ++r)
        add(r, 0, 3);
    add(4, 1, 2);
    add(5, 2, 2);
    QCOMPARE(c.selection()->selectedIndexes(), expected);
}

void tst_GridSelection::allSelected()
{
    auto model = numberedTable(6, 4);
    GridModelController c(new FakeGridView);
    c.setModel(model.get());
    QVERIFY(!c.isAllSelected());
    // One full column is enough, as long as no selected cell lies to its left.
    c.selectRanges({ range(&c, 0, 5, 1, 1) }, Zarvel::Select);
    QVERIFY(c.isAllSelected());
    c.selectRanges({ range(&c, 5, 5, 1, 1) }, Zarvel::Unselect);
    QVERIFY(!c.isAllSelected());
    c.selectRanges({ range(&c, 0, 5, 0, 3) }, Zarvel::Select | Zarvel::Clear);
    QVERIFY(c.isAllSelected());

    // An empty grid is never all selected.
    QStandardItemModel empty(0, 4);
    GridModelController e(new FakeGridView);
    e.setModel(&empty);
    // The corners name a row that does not exist in an empty grid, so nothing gets selected.
    e.selectRanges({ range(&e, 0, 0, 0, 3) }, Zarvel::Select);
    QVERIFY(!e.isAllSelected());
    QVERIFY(e.selection()->isEmpty());
}

void tst_GridSelection::rowsFromIndexList()
{
    auto model = numberedTable(5, 3);
    const QList<QModelIndex> rows = zvl_getRowsFromIndexList(
        { model->index(1, 2), model->index(1, 0), model->index(3, 1), QModelIndex(), model->index(1, 1) });
    // The set is for comparing without regard to order; the size is checked on the list, because a
    // set would hide a row returned twice.
    const QSet<QModelIndex> got(rows.cbegin(), rows.cend());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(got, (QSet<QModelIndex>{ model->index(1, 0), model->index(3, 0) }));
}

// Held by pointers so that model and controller can be destroyed early and in a chosen order.
void tst_GridSelection::outlivesControllerAndModel()
{
    auto model = numberedTable(6, 3);
    auto controller = std::make_unique<GridModelController>(new FakeGridView);
    controller->setModel(model.get());
    controller->selectRanges({ range(controller.get(), 1, 3, 0, 2) }, Zarvel::Select);
    // Made apart from the selection, so it shows that a range held by a caller also turns invalid.
    GridCellSelectionRange kept = range(controller.get(), 0, 2, 0, 1);
    // The model goes first: the selection lets go of its rows.
    model.reset();
    QVERIFY(!controller->isCellSelected(GridCell(controller.get(), 1, 0)));
    QVERIFY(controller->selection()->isEmpty());
    QVERIFY(!kept.isValid());
    // Then the controller, while a range of it is still held.
    controller.reset();
    QVERIFY(!kept.isValid());
    // Copying must work as well when the controller the range was made with is gone.
    GridCellSelectionRange copy = kept;
    QVERIFY(!copy.isValid());
}

// Runs with a QCoreApplication and no window system, so tests here must not create widgets.
QTEST_GUILESS_MAIN(tst_GridSelection)
#include "tst_gridselection.moc"
