// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridmodelrecords.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <random>
#include <utility>

namespace
{
// Gives each row a random value from 0 to 30 and its starting position. With more than 31 rows
// some values must repeat, and the position tells such rows apart. The same seed repeats the same
// rows on a given standard library.
std::vector<QVariantList> valueRows(int n, int seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> dist(0, 30);
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({ dist(rng), i });
    return rows;
}

// Appends a one-column row and returns its item, so calls can be nested to build deeper levels.
// The parent takes ownership of the item.
QStandardItem *addRow(QStandardItem *parent, int value)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::DisplayRole);
    parent->appendRow(item);
    return item;
}

// Root rows 0..5, each with four children, child 1 of every root row with
// two grandchildren.
void buildTree(QStandardItemModel &model)
{
    for (int r = 0; r < 6; ++r) {
        // Values fall as row numbers rise: roots run from 60 down to 10, children from 9 to 6,
        // grandchildren from 2 to 1. An ascending sort therefore reverses every group of siblings,
        // so a sorted list can't pass for an unsorted one.
        QStandardItem *top = addRow(model.invisibleRootItem(), 60 - r * 10);
        for (int c = 0; c < 4; ++c) {
            QStandardItem *child = addRow(top, 9 - c);
            if (c == 1) {
                addRow(child, 2);
                addRow(child, 1);
            }
        }
    }
}
} // namespace

// The slots change a model under a live controller and compare the controller's records with a
// list from expectedRecords, or check counts and expanded states directly. Tree tests build the
// view with a second argument of true; table tests use the default.
class tst_GridModelRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableFollowsModelChanges_data();
    void tableFollowsModelChanges();
    void standardTableFollowsChanges();
    void outOfRangeAndUnlisted();
    void largeTableFollowsChanges();
    void treeCollapseKeepsExpandedSubtrees();
    void treeFollowsInsertAndRemove();
    void removeRenumbersNodes();
    void moveRenumbersNodes();
    void moveAcrossParents();
    void expandFetchesOnceBeforeListing();
    void neverHasChildrenDoesNotExpand();
    void expandOpensCollapsedAncestors();
    void findLastChildStaysInZone();
};

void tst_GridModelRecords::tableFollowsModelChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("filtered");
    const QStringList changes
        = { "insertFirst", "insertMiddle", "append", "removeFirst", "removeBlock",   "removeLast",
            "moveDown",    "moveUp",       "reset",  "layout",      "editSortValue", "editIntoFilter" };
    for (const QString &change : changes) {
        for (int variant = 0; variant < 4; ++variant) {
            // The two lowest bits of variant choose the setup: 0 is plain, 1 sorted, 2 filtered, 3
            // both. Twelve changes with four variants each make 48 data rows, such as
            // "moveUp-sorted-filtered".
            const bool sorted = variant & 1;
            const bool filtered = variant & 2;
            QTest::addRow("%s%s%s", qPrintable(change), sorted ? "-sorted" : "", filtered ? "-filtered" : "")
                << change << sorted << filtered;
        }
    }
}

void tst_GridModelRecords::tableFollowsModelChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, sorted);
    QFETCH(bool, filtered);

    VariantTableModel model(2);
    model.setRows(valueRows(40, 7));
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser controllerBindings(controller);
    // Hides multiples of 5, so for example 10 goes and 11 stays.
    PredicateFilter filter([](const QVariant &v) { return v.toInt() % 5 != 0; });
    if (filtered)
        controller.setRowFilterHook(GridModelController::UserFilterStage, &filter);
    controller.setModel(&model);
    if (sorted)
        controller.setSortOrder(controller.getDataBinding(0), -1, Zarvel::SortDescending);
    // The lists are compared before the change too, so a wrong starting list isn't blamed on the
    // change.
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // The model starts with 40 rows, so 40 is the place to append and 39 the last row.
    // "insertMiddle" adds one value the filter hides and two equal ones that tie in the sort. In
    // "moveDown" the target 30 is counted before the move, so rows 2 to 5 end up as rows 26 to 29.
    if (change == "insertFirst")
        model.insertRowsAt(0, { { 3, 100 } });
    else if (change == "insertMiddle")
        model.insertRowsAt(17, { { 5, 101 }, { 12, 102 }, { 12, 103 } });
    else if (change == "append")
        model.insertRowsAt(40, { { 30, 104 }, { 0, 105 } });
    else if (change == "removeFirst")
        model.removeRows(0, 1);
    else if (change == "removeBlock")
        model.removeRows(10, 7);
    else if (change == "removeLast")
        model.removeRows(39, 1);
    else if (change == "moveDown")
        model.moveRows(QModelIndex(), 2, 4, QModelIndex(), 30);
    else if (change == "moveUp")
        model.moveRows(QModelIndex(), 30, 5, QModelIndex(), 1);
    else if (change == "reset")
        model.setRows(valueRows(25, 11));
    else if (change == "layout")
        model.reverseLayout();
    else if (change == "editSortValue")
        model.setData(model.index(8, 0), 29);
    else if (change == "editIntoFilter") {
        // With the filter on, 10 is a multiple of 5 and must leave the list, while 11 must be in
        // it, whatever the two rows held before.
        model.setData(model.index(3, 0), 10);
        model.setData(model.index(4, 0), 11);
    }
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // Nothing but records is listed in this table, so the number of grid rows equals the number of
    // records.
    QCOMPARE(controller.getGridRowCount(), controller.getRecordCount());
    // The filter is declared after the controller and so is destroyed first. Clearing the hook
    // keeps the controller from holding a pointer to a filter that no longer exists.
    controller.setRowFilterHook(GridModelController::UserFilterStage, nullptr);
}

// Runs one QStandardItemModel through a chain of changes with a filter and a sort rule on, so each
// step starts from the list the previous one left. The filter hides values that leave 1 when
// divided by 4.
void tst_GridModelRecords::standardTableFollowsChanges()
{
    QStandardItemModel model;
    for (const QVariantList &row : valueRows(60, 5))
        addRow(model.invisibleRootItem(), row.at(0).toInt());
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser controllerBindings(controller);
    PredicateFilter filter([](const QVariant &v) { return v.toInt() % 4 != 1; });
    controller.setRowFilterHook(GridModelController::FindFilterStage, &filter);
    controller.setModel(&model);
    controller.setSortOrder(controller.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // This row holds the text "12" among ints. The filter's toInt() still reads it as 12, which
    // leaves 0 when divided by 4, so the row is listed.
    model.insertRow(7, new QStandardItem(QStringLiteral("12")));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    model.removeRows(20, 5);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // 9 leaves 1 when divided by 4 and is hidden; 30 leaves 2 and is shown. The two edits cover a
    // row that must be out of the list and one that must be in it.
    model.item(3)->setData(9, Qt::DisplayRole);
    model.item(4)->setData(30, Qt::DisplayRole);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // Sorting the model only rearranges its rows; the controller's own ascending rule still
    // decides the order of the records.
    model.sort(0, Qt::DescendingOrder); // a layout change
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // The pointer is fetched while the column exists, since clear() removes all columns and the
    // binding is destroyed through this pointer afterwards.
    GridModelDataBinding *column = controller.getDataBinding(0);
    model.clear(); // a reset, which takes the column away
    QCOMPARE(controller.getRecordCount(), 0);
    controller.destroyDataBinding(column);
    // The first new row brings a column back to the empty model, and the controller must list it
    // even though the old binding for column 0 is gone.
    addRow(model.invisibleRootItem(), 3);
    addRow(model.invisibleRootItem(), 2);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    controller.setRowFilterHook(GridModelController::FindFilterStage, nullptr);
}

void tst_GridModelRecords::outOfRangeAndUnlisted()
{
    VariantTableModel model(2);
    model.setRows(valueRows(10, 3));
    // Forces one row to the value the filter hides, so the test has a known unlisted row whatever
    // the random numbers were.
    model.setData(model.index(4, 0), 5);
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser controllerBindings(controller);
    PredicateFilter filter([](const QVariant &v) { return v.toInt() != 5; });
    controller.setRowFilterHook(GridModelController::UserFilterStage, &filter);
    controller.setModel(&model);
    GridModelRecordsAbstract *records = controller.records();
    QVERIFY(!records->getModelIndex(-1, 0).isValid());
    QVERIFY(!records->getModelIndex(records->itemCount(), 0).isValid());
    // The index is valid in the model but its row is filtered out, so it has no record and gives
    // -1, the same as an invalid index.
    QCOMPARE(records->getItemIndex(model.index(4, 0)), -1);
    QCOMPARE(records->getItemIndex(QModelIndex()), -1);
    // A round trip: record 2 is turned into a model index and back. Its model row may be a later
    // one, because hidden rows take no record number.
    const QModelIndex listed = records->getModelIndex(2, 0);
    QCOMPARE(records->getItemIndex(listed), 2);
    // Any cell of a listed row finds the row's record.
    QCOMPARE(records->getItemIndex(listed.siblingAtColumn(1)), 2);
    controller.setRowFilterHook(GridModelController::UserFilterStage, nullptr);
}

// Covers 100000 rows with just 31 different values, so each value has about 3200 rows on average
// and the order among equal ones carries most of the sorted list.
void tst_GridModelRecords::largeTableFollowsChanges()
{
    VariantTableModel model(2);
    model.setRows(valueRows(100000, 42));
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser controllerBindings(controller);
    PredicateFilter filter([](const QVariant &v) { return v.toInt() != 13; });
    controller.setRowFilterHook(GridModelController::RelationFilterStage, &filter);
    controller.setModel(&model);
    controller.setSortOrder(controller.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // The four changes reach the controller inside one update, and the list is checked only after
    // endUpdate. Row numbers refer to the model as each step leaves it: 99000 rows after the
    // removal, 99300 after the insertion. The last move takes 20 rows from above row 77, so the
    // row just set to 13 ends as row 57.
    controller.beginUpdate();
    model.removeRows(5000, 1000);
    model.insertRowsAt(70000, valueRows(300, 9));
    model.setData(model.index(77, 0), 13);
    model.moveRows(QModelIndex(), 10, 20, QModelIndex(), 90000);
    controller.endUpdate();
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    controller.setRowFilterHook(GridModelController::RelationFilterStage, nullptr);
}

// Collapsing a parent hides its rows but keeps the expanded state of the nodes below it, so
// opening it again restores the same list, both without and with a sort rule.
void tst_GridModelRecords::treeCollapseKeepsExpandedSubtrees()
{
    QStandardItemModel model;
    buildTree(model);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    const QModelIndex top = model.index(2, 0);
    const QModelIndex child = model.index(1, 0, top);
    QVERIFY(controller.expand(child)); // opens its collapsed parent first
    QVERIFY(controller.isExpanded(top));
    QVERIFY(controller.expand(model.index(4, 0)));
    const QList<QModelIndex> open = actualRecords(&controller);
    QCOMPARE(open, expectedRecords(&controller));
    // Six roots, the four children of row 2, the two rows of its child 1, and the four children of
    // row 4: 16 records.
    QCOMPARE(open.size(), 6 + 4 + 2 + 4);

    QVERIFY(controller.collapse(top));
    // collapse returns true only when it changes something, so a second call on the same node
    // gives false.
    QVERIFY(!controller.collapse(top));
    QList<QModelIndex> collapsed = open;
    // Records 0 to 2 are the roots 0, 1 and 2, so the block under row 2 starts at record 3. It is
    // 4 + 2 = 6 records long, as the open child's rows go too.
    collapsed.erase(collapsed.begin() + 3, collapsed.begin() + 3 + 6);
    QCOMPARE(actualRecords(&controller), collapsed);
    QVERIFY(controller.isExpanded(child));

    QVERIFY(controller.expand(top));
    QCOMPARE(actualRecords(&controller), open);

    // The same with a sort rule: the rows of each parent by value, the parent first.
    controller.setSortOrder(controller.getDataBinding(0), -1, Zarvel::SortAscending);
    const QList<QModelIndex> sorted = actualRecords(&controller);
    QCOMPARE(sorted, expectedRecords(&controller));
    QVERIFY(controller.collapse(top));
    QVERIFY(controller.expand(top));
    QCOMPARE(actualRecords(&controller), sorted);
}

void tst_GridModelRecords::treeFollowsInsertAndRemove()
{
    QStandardItemModel model;
    buildTree(model);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    // Expanding child 1 also opens root row 0 above it, so both levels are listed before the
    // changes begin.
    controller.expand(model.index(1, 0, model.index(0, 0)));
    controller.expand(model.index(3, 0));
    controller.setSortOrder(controller.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    addRow(model.item(0), 5);
    // Puts the text "x" among int values under an open parent, so the sort has to place values of
    // different types.
    model.item(3)->insertRow(0, new QStandardItem(QStringLiteral("x")));
    addRow(model.item(5), 1); // under a collapsed parent: not listed
    model.item(0)->child(1)->appendRow(new QStandardItem(QStringLiteral("3")));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    model.item(0)->removeRows(0, 2); // takes the expanded child with its rows
    // Row 4 is a root below the open row 3. The former row 5 moves up into its place, while row 3
    // keeps its number.
    model.removeRows(4, 1);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // The "x" row inserted earlier shifted the children of row 3, so child 2 is the one that held
    // 8. With -4 it is now less than the other numbers there and must move within its parent's
    // block.
    model.item(3)->child(2)->setData(-4, Qt::DisplayRole);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
}

// The expanded state belongs to a node, not to a row number. When rows are removed above an open
// node, the state has to move up with it, and the state of a removed node has to go.
void tst_GridModelRecords::removeRenumbersNodes()
{
    QStandardItemModel model;
    QStandardItem *parent = addRow(model.invisibleRootItem(), 0);
    for (int r = 0; r < 7; ++r)
        addRow(addRow(parent, r), 100 + r);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    const QModelIndex p = model.index(0, 0);
    for (int r : { 1, 3, 5 })
        QVERIFY(controller.expand(model.index(r, 0, p)));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // Takes out rows 2 and 3, the latter open. Row 1 keeps its place, row 4 becomes 2 and row 5
    // becomes 3.
    model.item(0)->removeRows(2, 2);
    QVERIFY(controller.isExpanded(model.index(1, 0, p)));
    QVERIFY(controller.isExpanded(model.index(3, 0, p))); // former row 5
    QVERIFY(!controller.isExpanded(model.index(2, 0, p))); // former row 4
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // The parent, its five remaining children, and one row under each of the two that are still
    // open.
    QCOMPARE(controller.getRecordCount(), 1 + 5 + 2);
}

void tst_GridModelRecords::moveRenumbersNodes()
{
    IntTreeModel model;
    IntTreeModel::Node *parent = IntTreeModel::add(model.root(), 0);
    for (int r = 0; r < 7; ++r)
        IntTreeModel::add(IntTreeModel::add(parent, r), 100 + r);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    const QModelIndex p = model.index(0, 0);
    QVERIFY(controller.expand(p));
    QVERIFY(controller.expand(model.index(1, 0, p)));
    QVERIFY(controller.expand(model.index(3, 0, p)));

    // The target 5 is counted before the move, so rows 0 and 1 go in front of the former row 5.
    // The children are then 2, 3, 4, 0, 1, 5, 6 by their first numbers, which puts the open ones,
    // 1 and 3, at rows 4 and 1.
    QVERIFY(model.moveRows(p, 0, 2, p, 5));
    QVERIFY(controller.isExpanded(model.index(4, 0, p))); // former row 1
    QVERIFY(controller.isExpanded(model.index(1, 0, p))); // former row 3
    QVERIFY(!controller.isExpanded(model.index(3, 0, p)));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // A collapsed parent stays collapsed across a move of its rows.
    QVERIFY(controller.collapse(p));
    // From 2, 3, 4, 0, 1, 5, 6, rows 4 and 5 go in front of row 1 and give 2, 1, 5, 3, 4, 0, 6.
    // The parent is closed, so nothing shows, yet the states must be renumbered for the time it
    // opens again.
    QVERIFY(model.moveRows(p, 4, 2, p, 1));
    QVERIFY(!controller.isExpanded(p));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    QVERIFY(controller.expand(p));
    QVERIFY(controller.isExpanded(model.index(1, 0, p))); // former row 4
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
}

void tst_GridModelRecords::moveAcrossParents()
{
    IntTreeModel model;
    IntTreeModel::Node *a = IntTreeModel::add(model.root(), 1);
    IntTreeModel::Node *b = IntTreeModel::add(model.root(), 2);
    for (int r = 0; r < 4; ++r) {
        IntTreeModel::add(IntTreeModel::add(a, 10 + r), 50);
        IntTreeModel::add(b, 20 + r);
    }
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    const QModelIndex ia = model.index(0, 0);
    const QModelIndex ib = model.index(1, 0);
    // Opens a as well, the parent of this row. Row 2 holds 12 and has one child of its own.
    controller.expand(model.index(2, 0, ia));
    controller.expand(ib);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // Rows 11 and 12 leave a and go in front of row 1 of b, whose children become 20, 11, 12, 21,
    // 22, 23. The open node 12 is row 2 there.
    QVERIFY(model.moveRows(ia, 1, 2, ib, 1));
    // The expanded row went along with its node.
    QVERIFY(controller.isExpanded(model.index(2, 0, ib)));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    // The child 20 becomes root row 0 and pushes a and b down to rows 1 and 2. The indexes ia and
    // ib still name the old rows and are not used after this.
    QVERIFY(model.moveRows(ib, 0, 1, QModelIndex(), 0));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
}

void tst_GridModelRecords::expandFetchesOnceBeforeListing()
{
    IntTreeModel model;
    IntTreeModel::Node *lazy = IntTreeModel::add(model.root(), 1);
    // These three children exist only as a promise until the model is asked to fetch them, so the
    // controller lists two records at first.
    lazy->pendingChildren = 3;
    IntTreeModel::add(model.root(), 2);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    QCOMPARE(controller.getRecordCount(), 2);
    // The fetch has to come before the children are listed. Otherwise the node would open with
    // none, instead of the 2 + 3 = 5 records checked below.
    QVERIFY(controller.expand(model.index(0, 0)));
    QCOMPARE(model.fetchCount, 1);
    QCOMPARE(controller.getRecordCount(), 5);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
}

// A node flagged as a leaf can't be expanded even if it has a child in the model: expand returns
// false, no state is kept and the child stays unlisted.
void tst_GridModelRecords::neverHasChildrenDoesNotExpand()
{
    IntTreeModel model;
    IntTreeModel::Node *leaf = IntTreeModel::add(model.root(), 1);
    leaf->leaf = true;
    IntTreeModel::add(leaf, 5); // a child the flag hides
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    QVERIFY(!controller.expand(model.index(0, 0)));
    QVERIFY(!controller.isExpanded(model.index(0, 0)));
    QCOMPARE(controller.getRecordCount(), 1);
}

// Follows the return values of expand and collapse together with what the view is told. They must
// agree: true when any state changed, including that of a parent, and one row notice for each
// change that alters the visible rows.
void tst_GridModelRecords::expandOpensCollapsedAncestors()
{
    QStandardItemModel model;
    buildTree(model);
    auto *view = new FakeGridView(nullptr, true);
    GridModelController controller(view);
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    // The rows the view was told to lay out anew since the last look.
    qsizetype seen = view->changes.size();
    const auto relayouts = [&] {
        // std::exchange hands back the old position and moves seen to the end in one step, so each
        // call counts only the changes since the call before.
        int n = 0;
        for (qsizetype i = std::exchange(seen, view->changes.size()); i < view->changes.size(); ++i)
            n += view->changes.at(i).testFlag(GridModelController::ControllerRowsChanged) ? 1 : 0;
        return n;
    };
    const QModelIndex top = model.index(4, 0);
    const QModelIndex child = model.index(1, 0, top);
    const QModelIndex grand = model.index(0, 0, child);
    // A leaf has nothing of its own to open, but its parents open: a change.
    QVERIFY(controller.expand(grand));
    QCOMPARE(relayouts(), 1);
    QVERIFY(controller.isExpanded(top));
    QVERIFY(controller.isExpanded(child));
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));
    QCOMPARE(controller.getRecordCount(), 6 + 4 + 2);
    // Asked again, nothing changes and the rows stay as they are.
    QVERIFY(!controller.expand(grand));
    QVERIFY(!controller.expand(child));
    QCOMPARE(relayouts(), 0);

    // An open node under a closed parent: expanding it opens the parent,
    // which shows the node's rows again, and says so.
    QVERIFY(controller.collapse(top));
    QCOMPARE(relayouts(), 1);
    QCOMPARE(controller.getRecordCount(), 6);
    QVERIFY(controller.isExpanded(child));
    QVERIFY(controller.expand(child));
    QCOMPARE(relayouts(), 1);
    QVERIFY(controller.isExpanded(top));
    QCOMPARE(controller.getRecordCount(), 6 + 4 + 2);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // Collapsing a node hidden under a closed parent changes its state, which
    // shows once the parent opens.
    QVERIFY(controller.collapse(top));
    // The node is out of sight, so the count stays at 6, but its state does change and the call
    // returns true. The second call finds it closed and returns false.
    QVERIFY(controller.collapse(child));
    QVERIFY(!controller.collapse(child));
    QVERIFY(!controller.isExpanded(child));
    QCOMPARE(controller.getRecordCount(), 6);
    QVERIFY(controller.expand(top));
    // Four children only: the child closed while hidden no longer shows its two rows.
    QCOMPARE(controller.getRecordCount(), 6 + 4);
    QCOMPARE(actualRecords(&controller), expectedRecords(&controller));

    // The row entry points answer the same.
    QVERIFY(controller.expand(child));
    // The same row object is used through the collapse and expand calls below. They add and remove
    // rows under the child, while the child's own row stays listed.
    const GridRow childRow = controller.getGridRowByModelIndex(child);
    QVERIFY(controller.isRowExpanded(childRow));
    QVERIFY(!controller.expandRow(childRow));
    QVERIFY(controller.collapseRow(childRow));
    QVERIFY(!controller.collapseRow(childRow));
    QVERIFY(controller.expandRow(childRow));
    QCOMPARE(controller.getRecordCount(), 6 + 4 + 2);
}

// findLastChild gives the record number of the last row in a node's block. A row pinned to the end
// stands right behind the last block and must not be counted into it.
void tst_GridModelRecords::findLastChildStaysInZone()
{
    QStandardItemModel model;
    buildTree(model);
    GridModelController controller(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser controllerBindings(controller);
    controller.setModel(&model);
    const QModelIndex last = model.index(5, 0);
    controller.expand(last);
    // A row of another parent pinned to the end follows the last block.
    const QModelIndex pinned = model.index(3, 0, model.index(1, 0));
    // The pinned row's parent has to be open for the row to be listed. The row sits on the same
    // level as the children of row 5, so level alone doesn't separate them.
    controller.expand(model.index(1, 0));
    controller.setIndexPinnedPosition(pinned, Zarvel::AtEnd);
    auto *tree = static_cast<GridModelRecordsTree *>(controller.records());
    const int n = tree->itemCount();
    QCOMPARE(tree->getModelIndex(n - 1, 0), pinned);
    const int at = tree->getItemIndex(last);
    // Record n - 1 is the pinned row, so the block of root row 5 ends one before it.
    QCOMPARE(tree->findLastChild(at), n - 2);
    // The pinned row has no children, so the answer is its own record number.
    QCOMPARE(tree->findLastChild(n - 1), n - 1);
    // Row 5 is the last root. The pinned row that follows belongs to another parent and doesn't
    // count as a sibling.
    QVERIFY(!tree->hasMoreSiblings(at));
}

QTEST_MAIN(tst_GridModelRecords)
#include "tst_gridmodelrecords.moc"
