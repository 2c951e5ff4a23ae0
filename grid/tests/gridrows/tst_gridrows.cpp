// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridmodelgroup.h>
#include <gridpersistentrow.h>
#include <gridrow.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

namespace
{
// Rows with a top-level group value in column 0 (three values), a subgroup
// value in column 1 (two values) and the model row in column 2.
std::vector<QVariantList> groupedRows(int n)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({ (i * 7) % 3, (i * 5) % 2, i });
    return rows;
}

// A group as the test works it out from the records, apart from the controller.
struct Expected
{
    // depth counts from 0 at the outermost level. first and last are record positions, both
    // inclusive. children stays empty at the innermost level, which flatten() takes as the sign to
    // list data rows.
    int depth;
    int first;
    int last;
    QVariant value;
    bool expanded = true;
    QList<Expected> children;
};

// Cuts the records from first to last into runs of equal values in the column numbered like the
// level, then cuts each run again for the next level. The records must already be in grouped
// order, since equal values that are apart would form two groups. An empty range, with first above
// last, gives no groups.
QList<Expected> expectedGroups(const QList<QModelIndex> &records, int levels, int level, int first, int last)
{
    QList<Expected> groups;
    for (int r = first; r <= last;) {
        const QVariant v = records.at(r).siblingAtColumn(level).data();
        // e moves on while the next record has the same value, so it ends on the last record of
        // the run. The next run starts at e + 1.
        int e = r;
        while (e < last && records.at(e + 1).siblingAtColumn(level).data() == v)
            ++e;
        Expected g{ level, r, e, v, true, {} };
        if (level + 1 < levels)
            g.children = expectedGroups(records, levels, level + 1, r, e);
        groups.append(g);
        r = e + 1;
    }
    return groups;
}

// One expected grid row. A group row carries the position of its first record; depth is -1 for
// rows outside the groups, pinned or not grouped at all.
struct Row
{
    GridRow::Type type;
    int record;
    int depth;
    bool last;
};

// Lists the rows a group shows, itself first. A collapsed group adds its own row alone, whatever
// the state of its children. Data rows take the depth of their innermost group, and only the final
// one of that group is marked last.
void flatten(const Expected &g, QList<Row> &rows)
{
    rows.append({ GridRow::GroupRow, g.first, g.depth, false });
    if (!g.expanded)
        return;
    if (g.children.isEmpty()) {
        for (int r = g.first; r <= g.last; ++r)
            rows.append({ GridRow::DataRow, r, g.depth, r == g.last });
        return;
    }
    for (const Expected &c : g.children)
        flatten(c, rows);
}

// Groups named "depth:value" are collapsed, all others expanded.
void applyCollapsed(QList<Expected> &groups, const QStringList &collapsed)
{
    for (Expected &g : groups) {
        g.expanded = !collapsed.contains(QStringLiteral("%1:%2").arg(g.depth).arg(g.value.toString()));
        applyCollapsed(g.children, collapsed);
    }
}

// Brings the controller to the state that applyCollapsed() gives the expected groups, using the
// same names. Expanding everything first makes the outcome independent of how the groups start.
// Groups inside a collapsed one stay in the list, so the loop still reaches them.
void collapseInController(GridModelController &c, const QStringList &collapsed)
{
    c.expandAllGroup();
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        GridModelGroup *g = c.modelGroup(i);
        if (collapsed.contains(QStringLiteral("%1:%2").arg(g->depth).arg(g->value.toString())))
            c.collapseGroup(g);
    }
}
} // namespace

class tst_GridRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void findGroupOutsideGroups();
    void ensureVisible_data();
    void ensureVisible();
    void vetoesChangeNothing();
    void regroupingKeepsExpandedGroups();
    void keepLevelStartsExpanded();
    void treeExpandOpensAncestors();
    void persistentRows();
    void persistentEqual_data();
    void persistentEqual();
    void focus();
    void focusedRecordOpensItsGroup_data();
    void focusedRecordOpensItsGroup();
    void treeRowsGroupUnderTheirTopRow();
    void cellsAndRecordOrder();
    void pinningThroughRows();
};

// The pinned lists hold model rows. A collapsed entry reads "depth:value", where the depth is also
// the number of the grouping column.
void tst_GridRows::layout_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QList<int>>("pinnedFirst");
    QTest::addColumn<QList<int>>("pinnedLast");
    QTest::addColumn<QStringList>("collapsed");
    QTest::newRow("no grouping, pinned rows") << 0 << QList<int>{ 4, 9 } << QList<int>{ 2 } << QStringList();
    QTest::newRow("one level, expanded") << 1 << QList<int>() << QList<int>() << QStringList();
    QTest::newRow("one level, one collapsed") << 1 << QList<int>() << QList<int>() << QStringList{ "0:1" };
    QTest::newRow("two levels, outer collapsed") << 2 << QList<int>() << QList<int>() << QStringList{ "0:0" };
    QTest::newRow("two levels, inner collapsed, pinned rows")
        << 2 << QList<int>{ 4, 9 } << QList<int>{ 2 } << QStringList{ "1:1", "0:2" };
    QTest::newRow("two levels, all collapsed")
        << 2 << QList<int>{ 3 } << QList<int>{ 5, 6 } << QStringList{ "0:0", "0:1", "0:2" };
}

// Works out the whole row list from the records and compares it with the controller row by row.
// Then it checks the groups' own row numbers, and last the way back from a record to its row.
void tst_GridRows::layout()
{
    QFETCH(int, levels);
    QFETCH(QList<int>, pinnedFirst);
    QFETCH(QList<int>, pinnedLast);
    QFETCH(QStringList, collapsed);
    VariantTableModel model(3);
    model.setRows(groupedRows(24));
    GridModelController c(new FakeGridView);
    // Declared after the controller, so it is destroyed first and does its work while the
    // controller still exists.
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    for (int r : pinnedFirst)
        c.setIndexPinnedPosition(model.index(r, 0), Zarvel::AtBeginning);
    for (int r : pinnedLast)
        c.setIndexPinnedPosition(model.index(r, 0), Zarvel::AtEnd);
    // The bracket lets both levels be set as one change. The position -1 appends, so column 0
    // becomes the outer level and column 1 the inner one.
    c.beginUpdate();
    for (int l = 0; l < levels; ++l)
        c.setGroupOrder(c.getDataBinding(l), -1, Zarvel::SortAscending);
    c.endUpdate();
    collapseInController(c, collapsed);

    // The record order is read from the controller. The test checks how rows are built over the
    // records, not how these were sorted.
    const QList<QModelIndex> records = actualRecords(&c);
    const int n = int(records.size());
    const int b = int(pinnedFirst.size());
    const int e = int(pinnedLast.size());
    QCOMPARE(c.getPinnedGridRowAtBeginningCount(), b);
    QCOMPARE(c.getPinnedGridRowAtEndCount(), e);
    QList<Row> expected;
    for (int r = 0; r < b; ++r)
        expected.append({ GridRow::DataRow, r, -1, false });
    if (levels > 0) {
        // Pinned records stay out of the groups. With 24 records, two pinned at the beginning and
        // one at the end, the groups span records 2 to 22 and record 23 follows as a plain row.
        QList<Expected> groups = expectedGroups(records, levels, 0, b, n - e - 1);
        applyCollapsed(groups, collapsed);
        for (const Expected &g : std::as_const(groups))
            flatten(g, expected);
    } else {
        for (int r = b; r < n - e; ++r)
            expected.append({ GridRow::DataRow, r, -1, false });
    }
    for (int r = n - e; r < n; ++r)
        expected.append({ GridRow::DataRow, r, -1, false });

    QCOMPARE(c.getGridRowCount(), int(expected.size()));
    QCOMPARE(c.hasGrouping(), levels > 0);
    for (int i = 0; i < expected.size(); ++i) {
        const GridRow row = c.getGridRow(i);
        const Row &x = expected.at(i);
        const QString where = QStringLiteral("grid row %1").arg(i);
        QVERIFY2(row.isValid(), qPrintable(where));
        QCOMPARE(row.rowIndex(), i);
        QVERIFY2(row.type() == x.type, qPrintable(where));
        QVERIFY2(row.record() == x.record, qPrintable(where + QStringLiteral(": record %1").arg(row.record())));
        QVERIFY2(row.depth() == x.depth, qPrintable(where));
        // last() is compared only for data rows inside a group; the expected value for other rows
        // is just a placeholder.
        if (x.type == GridRow::DataRow && x.depth >= 0)
            QVERIFY2(row.last() == x.last, qPrintable(where));
        // For a group row this is the index of the first record in the group.
        QCOMPARE(row.modelIndex(0), records.at(x.record));
        // The cached index serves other columns: same row, the asked column.
        const QModelIndex third = row.modelIndex(2);
        QCOMPARE(third.row(), records.at(x.record).row());
        QCOMPARE(third.column(), 2);
        QCOMPARE(third.internalPointer(), records.at(x.record).internalPointer());
    }
    // Positions just outside the list, on either side, give an invalid row.
    QVERIFY(!c.getGridRow(-1).isValid());
    QVERIFY(!c.getGridRow(int(expected.size())).isValid());

    // A group hidden in a collapsed group shares the row of the outermost
    // collapsed one; a shown group owns its row.
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        const GridModelGroup *g = c.modelGroup(i);
        const GridModelGroup *hiddenBy = nullptr;
        // The loop goes on up to the root after a hit, so a later and therefore outer collapsed
        // ancestor replaces an inner one. A group that is collapsed itself but has open ancestors
        // still counts as shown.
        for (int p = g->parentIndex; p >= 0; p = c.modelGroup(p)->parentIndex) {
            if (!c.modelGroup(p)->expanded)
                hiddenBy = c.modelGroup(p);
        }
        if (hiddenBy) {
            QCOMPARE(g->rowIndex, hiddenBy->rowIndex);
            QCOMPARE(c.getGridRow(g->rowIndex).modelGroup(), hiddenBy);
            continue;
        }
        const GridRow groupRow = c.getGridRow(g->rowIndex);
        QCOMPARE(groupRow.type(), GridRow::GroupRow);
        QCOMPARE(groupRow.modelGroup(), g);
        QCOMPARE(groupRow.groupValue(), g->value);
        // The grouping columns were set in the order 0, 1, so a group's column equals its depth.
        QCOMPARE(groupRow.groupColumn(), g->depth);
        QCOMPARE(groupRow.groupRow().rowIndex(), g->rowIndex);
        if (g->parentIndex >= 0)
            QCOMPARE(groupRow.parentGroupRow().rowIndex(), c.modelGroup(g->parentIndex)->rowIndex);
        else
            QVERIFY(!groupRow.parentGroupRow().isValid());
    }

    // Every record maps to its own row when shown, else to the innermost
    // shown group row holding it.
    for (int r = 0; r < n; ++r) {
        // The expected rows are in ascending record order, and a group row shares its record with
        // the first row below it. The last row whose record is not above r is therefore the data
        // row if it is shown, else the innermost group row. With records 8 to 15 in one collapsed
        // group, record 10 maps to that group's row.
        int want = -1;
        for (int i = 0; i < expected.size(); ++i) {
            if (expected.at(i).record <= r)
                want = i;
        }
        QCOMPARE(c.findRowIndexByRecord(r), want);
        const GridRow byIndex = c.getGridRowByModelIndex(records.at(r));
        const GridRow byRow = c.getGridRow(want);
        QCOMPARE(byIndex.rowIndex(), want);
        QCOMPARE(byIndex.type(), byRow.type());
        QCOMPARE(byIndex.modelGroup(), byRow.modelGroup());
    }
    // An invalid model index must not fall back to some row, such as the first.
    QVERIFY(!c.getGridRowByModelIndex(QModelIndex()).isValid());
}

void tst_GridRows::findGroupOutsideGroups()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setIndexPinnedPosition(model.index(1, 0), Zarvel::AtBeginning);
    c.setIndexPinnedPosition(model.index(2, 0), Zarvel::AtBeginning);
    c.setIndexPinnedPosition(model.index(3, 0), Zarvel::AtEnd);
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    QVERIFY(c.hasGrouping());
    // The rows pinned at the beginning lie before the first group.
    for (int row : { 0, 1 }) {
        // The 7 is a value findGroup would not give here, so the following check proves that the
        // argument is reset to -1 when no group is found.
        int at = 7;
        QVERIFY(!c.findGroup(row, at));
        QCOMPARE(at, -1);
        const GridRow r = c.getGridRow(row);
        QCOMPARE(r.type(), GridRow::DataRow);
        QVERIFY(!r.modelGroup());
        // With no group row before them, the pinned rows have the same number as their records.
        QCOMPARE(r.record(), row);
    }
    int at = -1;
    // Row 2 is the first row after the two pinned ones and belongs to group 0.
    QVERIFY(c.findGroup(2, at));
    QCOMPARE(at, 0);
    const GridRow lastRow = c.getGridRow(c.getGridRowCount() - 1);
    QVERIFY(!lastRow.modelGroup());
    QCOMPARE(lastRow.modelIndex(0), model.index(3, 0));
}

void tst_GridRows::ensureVisible_data()
{
    QTest::addColumn<int>("modelRow");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("grouped");
    // Rows 0, 23 and 13 have the value pairs 0/0, 2/1 and 1/1, so they fall into different outer
    // groups. Rows 4 and 2 are the ones pinned in the test, outside the groups.
    QTest::newRow("first subgroup") << 0 << false << true;
    QTest::newRow("later subgroup") << 23 << false << true;
    QTest::newRow("middle of a subgroup") << 13 << false << true;
    QTest::newRow("pinned at the end") << 2 << false << false;
    QTest::newRow("pinned at the beginning") << 4 << false << false;
    QTest::newRow("refused") << 23 << true << true;
}

// Nested collapsed groups open from the outside in until the record's own
// row shows; rows outside the groups open nothing.
void tst_GridRows::ensureVisible()
{
    QFETCH(int, modelRow);
    QFETCH(bool, refuse);
    QFETCH(bool, grouped);
    VariantTableModel model(3);
    model.setRows(groupedRows(24));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setIndexPinnedPosition(model.index(4, 0), Zarvel::AtBeginning);
    c.setIndexPinnedPosition(model.index(2, 0), Zarvel::AtEnd);
    c.beginUpdate();
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.endUpdate();
    // The groups start collapsed. The count of expanded groups further down only means something
    // because of this.
    for (int i = 0; i < c.modelGroupCount(); ++i)
        QVERIFY(!c.modelGroup(i)->expanded);
    view->refuseExpand = refuse;
    const QModelIndex index = model.index(modelRow, 0);
    const int row = c.ensureVisible(index);
    int expandedCount = 0;
    for (int i = 0; i < c.modelGroupCount(); ++i)
        expandedCount += c.modelGroup(i)->expanded ? 1 : 0;
    // When the view refuses, the outer group stays closed as well: no half-opened path remains and
    // the result is -1.
    if (refuse) {
        QCOMPARE(row, -1);
        QCOMPARE(expandedCount, 0);
        return;
    }
    const GridRow shown = c.getGridRow(row);
    QCOMPARE(shown.type(), GridRow::DataRow);
    QCOMPARE(shown.modelIndex(0), index);
    // Exactly the groups holding the record opened.
    QCOMPARE(expandedCount, grouped ? 2 : 0);
    if (grouped) {
        QVERIFY(shown.modelGroup()->expanded);
        QCOMPARE(shown.modelGroup()->depth, 1);
        QVERIFY(c.modelGroup(shown.modelGroup()->parentIndex)->expanded);
    }
    // An invalid index has no row to show, which is also reported as -1.
    QCOMPARE(c.ensureVisible(QModelIndex()), -1);
}

// A refusal by the view must leave groups, row count and notifications as they were. The return
// values differ by caller: the group functions of the controller report whether the state changed,
// while the row answers false only when the group is already in the wanted state.
void tst_GridRows::vetoesChangeNothing()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    const int rows = c.getGridRowCount();
    // Three collapsed groups show as three rows.
    QCOMPARE(rows, 3);
    view->refuseExpand = true;
    GridRow first = c.getGridRow(0);
    // The row answers true although the view refused: false would read as
    // "already in that state".
    QVERIFY(first.setGroupExpanded(true));
    QVERIFY(!c.modelGroup(0)->expanded);
    QCOMPARE(c.getGridRowCount(), rows);
    QVERIFY(!c.expandGroup(c.modelGroup(0)));
    // The view is told about an expansion only after it really happened, so the refused attempts
    // leave its counter at 0.
    QCOMPARE(view->groupsExpanded, 0);

    view->refuseExpand = false;
    QVERIFY(c.expandGroup(c.modelGroup(0)));
    QCOMPARE(view->groupsExpanded, 1);
    // Each of the three groups holds four of the twelve records.
    QCOMPARE(c.getGridRowCount(), rows + 4);
    QVERIFY(!c.getGridRow(0).setGroupExpanded(true));

    view->refuseCollapse = true;
    // A refused collapse is checked on an open group, so that there would be something to change.
    QVERIFY(!c.collapseGroup(c.modelGroup(0)));
    QVERIFY(c.modelGroup(0)->expanded);
    QCOMPARE(c.getGridRowCount(), rows + 4);
    QCOMPARE(view->groupsCollapsed, 0);
}

void tst_GridRows::regroupingKeepsExpandedGroups()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortDescending);
    QCOMPARE(c.modelGroupCount(), 3);
    c.expandGroup(c.modelGroup(1));
    // The value is copied, because the refresh and the new order below build the groups again.
    const QVariant value = c.modelGroup(1)->value;
    c.refresh();
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(c.modelGroupCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(c.modelGroup(i)->expanded, c.modelGroup(i)->value == value);
    // By value and column: grouping by another column with the same values
    // opens nothing.
    c.beginUpdate();
    c.clearGrouping();
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.endUpdate();
    for (int i = 0; i < c.modelGroupCount(); ++i)
        QVERIFY(!c.modelGroup(i)->expanded);
    // A collapsed group row answers true to last(), even though another group follows it.
    QVERIFY(c.getGridRow(0).last());
}

void tst_GridRows::keepLevelStartsExpanded()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    auto *view = new FakeGridView;
    // Level 0 is the one the view wants open: the outer groups start expanded and the subgroups
    // inside them collapsed.
    view->keepLevel = 0;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.beginUpdate();
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.endUpdate();
    // More than three groups means that subgroups exist, so the comparison below meets both the
    // expanded and the collapsed case.
    QVERIFY(c.modelGroupCount() > 3);
    for (int i = 0; i < c.modelGroupCount(); ++i)
        QCOMPARE(c.modelGroup(i)->expanded, c.modelGroup(i)->depth == 0);
}

void tst_GridRows::treeExpandOpensAncestors()
{
    QStandardItemModel model;
    // Each top row gets two children, each child one grandchild and each grandchild one leaf. The
    // model takes ownership of the appended items.
    for (int r = 0; r < 3; ++r) {
        auto *top = new QStandardItem(QStringLiteral("t%1").arg(r));
        for (int k = 0; k < 2; ++k) {
            auto *child = new QStandardItem(QStringLiteral("c%1").arg(k));
            auto *grand = new QStandardItem(QStringLiteral("g"));
            grand->appendRow(new QStandardItem(QStringLiteral("leaf")));
            child->appendRow(grand);
            top->appendRow(child);
        }
        model.appendRow(top);
    }
    auto *view = new FakeGridView(nullptr, true);
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Read from the inside out: top row 2, its child 1, and that child's only child.
    const QModelIndex grandchild = model.index(0, 0, model.index(1, 0, model.index(2, 0)));
    const QModelIndex child = grandchild.parent();
    const QModelIndex top = child.parent();
    QCOMPARE(c.getGridRowCount(), 3);
    // Expanding the grandchild opens its collapsed ancestors first.
    QVERIFY(c.expand(grandchild));
    QVERIFY(c.isExpanded(top));
    QVERIFY(c.isExpanded(child));
    // Three top rows, the two children of the opened one, the grandchild, and the leaf it shows
    // once it is expanded itself.
    QCOMPARE(c.getGridRowCount(), 3 + 2 + 1 + 1);
    QCOMPARE(c.getGridRowByModelIndex(grandchild).modelIndex(0), grandchild);
    // Collapsing the top row hides its descendants but does not forget their state, on which the
    // counts after expandToLevel depend.
    QVERIFY(c.collapseRow(c.getGridRowByModelIndex(top)));
    QVERIFY(!c.isExpanded(top));
    QCOMPARE(c.getGridRowCount(), 3);

    // Two levels from the root: every top row opens, their children do not
    // open anew (the child opened above keeps its own state).
    c.expandToLevel(2);
    for (int r = 0; r < 3; ++r) {
        QVERIFY(c.isExpanded(model.index(r, 0)));
        QVERIFY(!c.isExpanded(model.index(0, 0, model.index(r, 0))));
    }
    QVERIFY(c.isRowExpanded(c.getGridRowByModelIndex(child)));
    // Three top rows and six children, plus the grandchild and leaf under the child that had
    // stayed expanded.
    QCOMPARE(c.getGridRowCount(), 3 + 6 + 2);
    c.expandToLevel(0);
    // Level 0 opens nothing and also closes nothing.
    QCOMPARE(c.getGridRowCount(), 3 + 6 + 2);
}

// A group-row reference and a data-row reference to the same record each
// find their own row, also after collapsing and regrouping.
void tst_GridRows::persistentRows()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.beginUpdate();
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.endUpdate();
    c.expandAllGroup();
    // Group 0, its first subgroup and that subgroup's first record share a record.
    QCOMPARE(c.getGridRow(0).type(), GridRow::GroupRow);
    QCOMPARE(c.getGridRow(1).type(), GridRow::GroupRow);
    QCOMPARE(c.getGridRow(2).type(), GridRow::DataRow);
    QCOMPARE(c.getGridRow(0).record(), c.getGridRow(2).record());
    int outerOfSecond = -1;
    // Groups are listed with an outer group before its subgroups, so the second entry of depth 0
    // is the second outer group and the entry after it is its first subgroup. The loop stops once
    // it is found.
    for (int i = 0, outers = 0; i < c.modelGroupCount() && outerOfSecond < 0; ++i) {
        if (c.modelGroup(i)->depth == 0 && ++outers == 2)
            outerOfSecond = i;
    }
    QVERIFY(outerOfSecond > 0);
    // The first outer group takes seven rows: its own, two subgroup rows and four data rows. The
    // second one therefore starts at row 7, followed by its subgroup at 8 and the first data row
    // at 9.
    const int secondOuterRow = c.modelGroup(outerOfSecond)->rowIndex;
    GridPersistentRow outer(c.getGridRow(secondOuterRow));
    GridPersistentRow inner(c.getGridRow(secondOuterRow + 1));
    GridPersistentRow data(c.getGridRow(secondOuterRow + 2));
    // The three references share one record; the grouping column is what tells them apart, with -1
    // for a data row.
    QCOMPARE(outer.groupModelColumn(), 0);
    QCOMPARE(inner.groupModelColumn(), 1);
    QCOMPARE(data.groupModelColumn(), -1);
    QCOMPARE(outer.rowIndex(), secondOuterRow);
    QCOMPARE(inner.rowIndex(), secondOuterRow + 1);
    QCOMPARE(data.rowIndex(), secondOuterRow + 2);
    QCOMPARE(data.row().modelIndex(0), data.modelIndex());

    // Renumbered rows drop the caches.
    c.collapseGroup(c.modelGroup(0));
    // Six rows vanish with the first group, which moves the references from 7, 8 and 9 to 1, 2 and
    // 3.
    QCOMPARE(c.modelGroup(outerOfSecond)->rowIndex, 1);
    QCOMPARE(outer.rowIndex(), 1);
    QCOMPARE(inner.rowIndex(), 2);
    QCOMPARE(data.rowIndex(), 3);
    // A hidden data row has no grid row; its group rows still resolve.
    c.collapseGroup(c.modelGroup(outerOfSecond + 1));
    QCOMPARE(data.rowIndex(), -1);
    QCOMPARE(inner.rowIndex(), 2);
    QVERIFY(!data.row().isValid());

    // Regrouped without column 1: its group-row reference is cleared.
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortNone);
    QVERIFY(!inner.isValid());
    QCOMPARE(inner.rowIndex(), -1);
    QVERIFY(outer.isValid());
    QVERIFY(data.isValid());
    // The group-row reference finds a group row only where its record still
    // starts a group of its column; never a data row.
    int want = -1;
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        if (c.modelGroup(i)->firstRecord == outer.record())
            want = c.modelGroup(i)->rowIndex;
    }
    QCOMPARE(outer.rowIndex(), want);
    // The data row has to be shown again before its reference can give a row number.
    c.expandAllGroup();
    const GridRow dataRow = c.getGridRow(data.rowIndex());
    QCOMPARE(dataRow.type(), GridRow::DataRow);
    QCOMPARE(dataRow.modelIndex(0), data.modelIndex());
}

void tst_GridRows::persistentEqual_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("compared");
    QTest::addColumn<bool>("expected");
    // Grid rows of the fixture: 0 group row, 1 its first data row, 2 its
    // second data row; -1 an invalid row.
    QTest::newRow("group row, itself") << 0 << 0 << true;
    QTest::newRow("group row, data row of the same record") << 0 << 1 << false;
    QTest::newRow("data row, itself") << 1 << 1 << true;
    QTest::newRow("data row, group row of the same record") << 1 << 0 << false;
    QTest::newRow("data row, other data row") << 1 << 2 << false;
    QTest::newRow("invalid, invalid") << -1 << -1 << true;
    QTest::newRow("data row, invalid") << 1 << -1 << false;
    QTest::newRow("invalid, data row") << -1 << 1 << false;
}

void tst_GridRows::persistentEqual()
{
    QFETCH(int, reference);
    QFETCH(int, compared);
    QFETCH(bool, expected);
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    // The same expectation is checked for a reference that starts out empty and is set later, and
    // for one built directly from the row.
    GridPersistentRow p(&c, QModelIndex());
    p.set(c.getGridRow(reference));
    QCOMPARE(p.equal(c.getGridRow(compared)), expected);
    GridPersistentRow built(c.getGridRow(reference));
    QCOMPARE(built.equal(c.getGridRow(compared)), expected);
    // A reference made from an invalid row gives -1, the same number it was fetched with.
    QCOMPARE(built.rowIndex(), reference);
}

void tst_GridRows::focus()
{
    VariantTableModel model(3);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // On an empty model the call answers true although there is no row to focus; the index of -1
    // carries that information.
    QVERIFY(c.ensureFocus(true));
    QCOMPARE(c.focusedRowIndex(), -1);
    QVERIFY(!c.focusedRow().isValid());

    model.setRows(groupedRows(6));
    QVERIFY(c.ensureFocus(true));
    // The model was filled after the controller got it, so the first row takes the focus now.
    QCOMPARE(c.focusedRowIndex(), 0);
    QVERIFY(c.isRowFocused(c.getGridRow(0)));
    const GridRow third = c.getGridRow(2);
    QVERIFY(c.setFocusCell(third, 1));
    // Setting the same cell again changes nothing and answers false.
    QVERIFY(!c.setFocusCell(third, 1));
    QVERIFY(c.isCellFocused(third, 1));
    QVERIFY(!c.isCellFocused(third, 0));
    QVERIFY(!c.isRowFocused(c.getGridRow(0)));
    // A focus that is already set is left where it is.
    QVERIFY(!c.ensureFocus(true));
    // The focus follows its model row when the order changes.
    const QModelIndex focused = c.focusedRow().modelIndex(0);
    c.setSortOrder(c.getDataBinding(2), -1, Zarvel::SortDescending);
    // Model row 2 of six comes to position 5 - 2 = 3 in descending order.
    QCOMPARE(c.focusedRowIndex(), 3);
    QCOMPARE(c.focusedRow().modelIndex(0), focused);
}

void tst_GridRows::focusedRecordOpensItsGroup_data()
{
    QTest::addColumn<bool>("groupRow");
    QTest::newRow("focused data row") << false;
    QTest::newRow("focused group row of the grouped column") << true;
}

void tst_GridRows::focusedRecordOpensItsGroup()
{
    QFETCH(bool, groupRow);
    VariantTableModel model(3);
    model.setRows(groupedRows(12));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    if (groupRow) {
        c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
        // Grid row 1 is the row of the group with value 1, since the three groups are collapsed
        // and in ascending order.
        QVERIFY(c.setFocusCell(c.getGridRow(1), 0));
        QCOMPARE(c.focusedRow().type(), GridRow::GroupRow);
        c.refresh();
    } else {
        // Here the focus is set before there are any groups. Model row 7 has group value 7 % 3 =
        // 1, so grouping by column 0 would hide it unless that group opens.
        QVERIFY(c.setFocusCell(c.getGridRowByModelIndex(model.index(7, 0)), 0));
        c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    }
    const QVariant focusedValue = groupRow ? QVariant(1) : model.index(7, 0).data();
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        const GridModelGroup *g = c.modelGroup(i);
        // A group row of the grouped column stays where it is: its own group
        // does not open for it.
        QCOMPARE(g->expanded, !groupRow && g->value == focusedValue);
    }
    if (!groupRow)
        QCOMPARE(c.focusedRow().modelIndex(0), model.index(7, 0));
}

// In a tree every record groups with its top-level row, whatever its own
// value; the tree questions of a row go to the records.
void tst_GridRows::treeRowsGroupUnderTheirTopRow()
{
    QStandardItemModel model;
    // Two separate top rows share the value "a". The children "z" and "0" would form groups of
    // their own if their own values counted.
    const QStringList tops{ "a", "b", "a", "c" };
    for (const QString &t : tops) {
        auto *top = new QStandardItem(t);
        top->appendRow(new QStandardItem(QStringLiteral("z")));
        top->appendRow(new QStandardItem(QStringLiteral("0")));
        model.appendRow(top);
    }
    GridModelController c(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Children become records only once their top row is expanded. The two "a" rows bring three
    // records each, while b and c stay at one, which gives the group sizes 6, 1 and 1.
    c.expand(model.index(0, 0));
    c.expand(model.index(2, 0));
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(c.modelGroupCount(), 3);
    const QList<int> sizes{ 6, 1, 1 };
    for (int i = 0; i < 3; ++i) {
        const GridModelGroup *g = c.modelGroup(i);
        QCOMPARE(g->value.toString(), QStringList({ "a", "b", "c" }).at(i));
        QCOMPARE(g->lastRecord - g->firstRecord + 1, sizes.at(i));
    }
    c.expandAllGroup();
    // Three group rows and the eight records.
    QCOMPARE(c.getGridRowCount(), 3 + 8);
    const GridRow top = c.getGridRowByModelIndex(model.index(0, 0));
    const GridRow first = c.getGridRowByModelIndex(model.index(0, 0, model.index(0, 0)));
    const GridRow second = c.getGridRowByModelIndex(model.index(1, 0, model.index(0, 0)));
    QCOMPARE(top.modelGroup(), first.modelGroup());
    QVERIFY(c.hasChildren(top));
    QVERIFY(!c.hasChildren(first));
    QVERIFY(c.hasMoreSiblings(first));
    QVERIFY(!c.hasMoreSiblings(second));
    // Depth starts at 1 for a top-level row, so its child is at 2.
    QCOMPARE(c.treeDepth(top), 1);
    QCOMPARE(c.treeDepth(first), 2);
    QCOMPARE(c.treeDepth(first, 1), 0);
    QVERIFY(c.isRowExpanded(top));
    // A row without children cannot be expanded, which is reported as false.
    QVERIFY(!c.expandRow(first));
}

void tst_GridRows::cellsAndRecordOrder()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(6));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setSortOrder(c.getDataBinding(2), -1, Zarvel::SortDescending);
    // The view's columns are in a different order from the model's: view column 0 shows model
    // column 1, and view column 1 shows model column 2.
    view->columnBindings = { c.getDataBinding(1), c.getDataBinding(2) };
    const GridRow row = c.getGridRow(1);
    // In descending order of column 2, grid row 1 is model row 4. View column 1 then leads to
    // model column 2.
    QCOMPARE(GridCell(row, 1).modelIndex(), model.index(4, 2));
    QCOMPARE(row.cell(0).modelIndex(), model.index(4, 1));
    // A column beyond the view's bindings and a cell without a row both give an invalid index.
    QVERIFY(!GridCell(row, 5).modelIndex().isValid());
    QVERIFY(!GridCell(GridRow(), 0).modelIndex().isValid());
    QCOMPARE(GridCell(&c, 1, 0).row().rowIndex(), 1);
    // Cells are ordered by row first; the column decides only within the same row.
    QVERIFY(GridCell(&c, 0, 1) < GridCell(&c, 1, 0));
    QVERIFY(GridCell(&c, 1, 0) < GridCell(&c, 1, 1));
    // The arguments are model rows and the order is that of the records: model row 3 is at record
    // 2 and model row 1 at record 4, so 3 comes first.
    QVERIFY(GridRow::compareByRecord(3, 1, &c));
    QVERIFY(!GridRow::compareByRecord(1, 3, &c));
}

void tst_GridRows::pinningThroughRows()
{
    VariantTableModel model(3);
    model.setRows(groupedRows(6));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // setPinned(true) names no side, so this default decides where the row goes.
    c.setDefaultPinnedPosition(Zarvel::AtEnd);
    GridRow row = c.getGridRow(1);
    QVERIFY(!row.isPinned());
    row.setPinned(true);
    // The pinned row has moved to the end. Rows are fetched anew by number after each change,
    // because the pinning renumbers them.
    QCOMPARE(c.getGridRow(5).modelIndex(0), model.index(1, 0));
    QCOMPARE(c.getGridRow(5).pinnedPosition(), Zarvel::AtEnd);
    QCOMPARE(c.getPinnedGridRowAtEndCount(), 1);
    c.getGridRow(5).setPinnedPosition(Zarvel::AtBeginning);
    QCOMPARE(c.getGridRow(0).modelIndex(0), model.index(1, 0));
    QVERIFY(c.getGridRow(0).isPinned());
    // Unpinned, the row returns to its natural place between model rows 0 and 2.
    c.getGridRow(0).setPinned(false);
    QVERIFY(!c.getGridRow(1).isPinned());
    QCOMPARE(c.getGridRow(1).modelIndex(0), model.index(1, 0));
    // An invalid row can be asked too and counts as not pinned.
    QCOMPARE(GridRow().pinnedPosition(), Zarvel::AtNone);
}

QTEST_MAIN(tst_GridRows)
#include "tst_gridrows.moc"
