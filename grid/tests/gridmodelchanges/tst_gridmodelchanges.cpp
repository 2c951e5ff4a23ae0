// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridmodelrecords.h>
#include <gridpersistentrow.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qtest.h>

namespace
{
using C = GridModelController;

// Rejects rows whose value in one column is the given one.
class ColumnFilter : public GridRowFilterHook
{
public:
    ColumnFilter(int column, QVariant rejected)
        : m_column(column)
        , m_rejected(std::move(rejected))
    { }
    // Public so that a test can switch the filter off while the hook stays installed.
    bool active = true;
    bool isActive() const override { return active; }
    bool acceptsRow(const QModelIndex &index) const override
    {
        // Any index of a row gives the same answer, since the sibling in the filtered column is
        // read. An invalid QVariant as the rejected value rejects rows that have no value there.
        return index.siblingAtColumn(m_column).data() != m_rejected;
    }

private:
    int m_column;
    QVariant m_rejected;
};

// A table that inserts empty rows when asked (or refuses to) and counts its
// submits.
class EditableTable : public VariantTableModel
{
public:
    using VariantTableModel::VariantTableModel;
    bool refuseInsert = false;
    bool refuseSubmit = false;
    int submits = 0;

    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // A row equal to rowCount() is allowed and appends. A valid parent is refused because the
        // table has no children.
        if (refuseInsert || parent.isValid() || row < 0 || row > rowCount() || count <= 0)
            return false;
        // The new cells hold invalid variants, which is how the tests tell an untouched cell from
        // one that got a default value.
        insertRowsAt(row, std::vector<QVariantList>(size_t(count), QVariantList(columnCount())));
        return true;
    }
    bool submit() override
    {
        // Counts the attempt before deciding, so refused submits are included.
        ++submits;
        return !refuseSubmit;
    }
};

// Column c holds (i * (3 + c)) % 7 + 10 * c. For six rows column 0 is 0, 3, 6, 2, 5, 1 and column
// 1 is 10, 14, 11, 15, 12, 16: distinct but unsorted values, so that sorting really changes the
// order.
std::vector<QVariantList> numberedRows(int n, int columns)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row.append((i * (3 + c)) % 7 + 10 * c);
        rows.push_back(row);
    }
    return rows;
}
} // namespace

// Drives a controller through changes of its model and checks what it makes of them. In many tests
// a model signal or a controller call starts a pass, the fake view notes one change mask per pass,
// and the resulting records are compared with a list worked out separately by expectedRecords().
// Other tests follow column bindings through resets and column changes, count the submits that
// reach the model, and take a new row from addNewRow() to endAddRow(). The fakes are built anew in
// each test; view->changes is cleared after the setup so that later passes can be counted.
class tst_GridModelChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resetReattachesByName_data();
    void resetReattachesByName();
    void dataChangeRule_data();
    void dataChangeRule();
    void columnsUnderTheRootOnly();
    void aboutToOpensTheBatch_data();
    void aboutToOpensTheBatch();
    void writesAndSubmit();
    void insertModelRowWritesDefaults();
    void newRow_data();
    void newRow();
    void newRowRefused();
    void secondNewRowRefused();
    void nothingWithoutModel();
};

void tst_GridModelChanges::resetReattachesByName_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // For each new column the old column whose binding it takes, or -1.
    QTest::addColumn<QList<int>>("takes");
    QTest::addColumn<QList<int>>("removed");
    // New column 0 is "C", which was old column 2, so the list of taken bindings begins with 2.
    QTest::newRow("permuted headers") << QStringList{ "A", "B", "C" } << QStringList{ "C", "A", "B" }
                                      << QList<int>{ 2, 0, 1 } << QList<int>{};
    QTest::newRow("a name gone, a new one")
        << QStringList{ "A", "B", "C" } << QStringList{ "C", "A", "D" } << QList<int>{ 2, 0, -1 } << QList<int>{ 1 };
    // Of two old columns with one name the last gives its binding to the single new one, and the
    // first is removed.
    QTest::newRow("two old Name, one new")
        << QStringList{ "Name", "Name" } << QStringList{ "Name" } << QList<int>{ 1 } << QList<int>{ 0 };
    // "Name" stood at 0, 2 and 3. New column 0 takes old 3, new column 2 takes old 2, and old 0 is
    // left over together with "X" at 1.
    QTest::newRow("duplicates pair from opposite ends")
        << QStringList{ "Name", "X", "Name", "Name" } << QStringList{ "Name", "Y", "Name" } << QList<int>{ 3, -1, 2 }
        << QList<int>{ 0, 1 };
    QTest::newRow("more columns") << QStringList{ "A" } << QStringList{ "B", "A", "C" } << QList<int>{ -1, 0, -1 }
                                  << QList<int>{};
}

void tst_GridModelChanges::resetReattachesByName()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, takes);
    QFETCH(QList<int>, removed);
    VariantTableModel model(int(before.size()));
    model.setHeaders(before);
    model.setRows(numberedRows(6, int(before.size())));
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    // Keeps the pointers from before the reset, so that afterwards a reused binding can be told
    // from a new one by identity.
    QList<GridModelDataBinding *> old;
    for (int i = 0; i < before.size(); ++i)
        old.append(c.getDataBinding(i));
    // The rule of a surviving binding follows its column to the new place.
    GridModelDataBinding *sorted = nullptr;
    // Picks the first old binding that survives, because a sort rule on a removed column could not
    // be followed to a new place.
    for (int t : std::as_const(takes)) {
        if (t >= 0 && !sorted)
            sorted = old.at(t);
    }
    if (sorted)
        c.setSortOrder(sorted, -1, Zarvel::SortDescending);

    // Five rows replace six, so the record count below shows that the rows were read again too.
    model.resetWith(numberedRows(5, int(after.size())), after, int(after.size()));
    for (int col = 0; col < after.size(); ++col) {
        GridModelDataBinding *b = c.getDataBinding(col);
        QCOMPARE(b->column(), col);
        // A surviving binding must be the very same object; for a new name the binding must not be
        // any of the old ones.
        if (takes.at(col) >= 0)
            QCOMPARE(b, old.at(takes.at(col)));
        else
            QVERIFY(!old.contains(b));
    }
    QList<GridModelDataBinding *> wantRemoved;
    for (int r : std::as_const(removed))
        wantRemoved.append(old.at(r));
    QList<GridModelDataBinding *> gotRemoved = view->removedBindings;
    // Both lists are sorted by pointer, as the order in which the view hears of removed bindings
    // does not matter here.
    std::sort(wantRemoved.begin(), wantRemoved.end());
    std::sort(gotRemoved.begin(), gotRemoved.end());
    QCOMPARE(gotRemoved, wantRemoved);
    // A removed binding is still alive at this point but no longer belongs to a column, which -1
    // marks.
    for (GridModelDataBinding *b : std::as_const(gotRemoved))
        QCOMPARE(b->column(), -1);
    QCOMPARE(c.getRecordCount(), 5);
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
    // The view deletes the bindings of removed columns.
    for (GridModelDataBinding *b : std::as_const(gotRemoved))
        c.destroyDataBinding(b);
}

enum RuleKind
{
    NoRule,
    SortRule,
    GroupRule
};

enum FilterKind
{
    NoFilter,
    // The hook is installed but reports itself inactive, which must have the same effect as having
    // no hook.
    InactiveFilter,
    ActiveFilter
};

void tst_GridModelChanges::dataChangeRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("ruleColumnChanged");
    QTest::addColumn<int>("mask");
    const int data = C::ControllerDataChanged;
    // Changed data that may also alter which records are listed, or their order.
    const int rows = C::ControllerDataChanged | C::ControllerRowsChanged;
    // A record re-tested under groups may change the group ranges, so the
    // groups are rebuilt.
    const int regrouped = rows | C::ControllerGroupingChanged;
    QTest::newRow("plain column") << int(NoRule) << int(NoFilter) << false << data;
    QTest::newRow("plain column, inactive filter") << int(NoRule) << int(InactiveFilter) << false << data;
    // With an active filter a change in any column can decide whether the row is listed, so even a
    // plain column affects the rows.
    QTest::newRow("plain column, active filter") << int(NoRule) << int(ActiveFilter) << false << rows;
    QTest::newRow("plain column beside a sort rule") << int(SortRule) << int(NoFilter) << false << data;
    QTest::newRow("sort column") << int(SortRule) << int(NoFilter) << true << rows;
    QTest::newRow("sort column, active filter") << int(SortRule) << int(ActiveFilter) << true << rows;
    QTest::newRow("plain column beside a group rule") << int(GroupRule) << int(NoFilter) << false << data;
    QTest::newRow("group column") << int(GroupRule) << int(NoFilter) << true << regrouped;
    QTest::newRow("plain column, active filter, groups") << int(GroupRule) << int(ActiveFilter) << false << regrouped;
}

// Column 0 carries the rule, column 1 is plain and the filter rejects the
// value 99 there; the change writes 99 into the changed column.
void tst_GridModelChanges::dataChangeRule()
{
    QFETCH(int, rule);
    QFETCH(int, filter);
    QFETCH(bool, ruleColumnChanged);
    QFETCH(int, mask);
    VariantTableModel model(2);
    // Column 0 has the keys 1, 2 and 3 twice each, and 99 occurs nowhere, so the filter lets all
    // six rows through until the change.
    model.setRows({ { 2, 5 }, { 1, 6 }, { 3, 7 }, { 1, 8 }, { 2, 9 }, { 3, 4 } });
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnFilter rejects99(1, 99);
    rejects99.active = filter == ActiveFilter;
    if (filter != NoFilter)
        c.setRowFilterHook(C::UserFilterStage, &rejects99);

    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    if (rule == SortRule)
        c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    if (rule == GroupRule) {
        c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
        // Groups start collapsed; they are opened before the change so that the later counts cover
        // visible records.
        c.expandAllGroup();
    }
    const QList<QModelIndex> before = actualRecords(&c);
    // Drops the passes of the setup, so that what is counted below comes from the one data change.
    view->changes.clear();
    // Row 1 holds the smallest key: the new one moves it to the last group.
    model.setData(model.index(1, ruleColumnChanged ? 0 : 1), 99);
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
    // Every group holds exactly the records of its value.
    for (const GridModelGroup &g : c.groups()) {
        // lastRecord belongs to the group, so the range is closed at both ends.
        for (int r = g.firstRecord; r <= g.lastRecord; ++r)
            QCOMPARE(c.records()->getModelIndex(r, 0).data(), g.value);
    }
    // One changed cell has to lead to exactly one pass, whatever combination of rule and filter is
    // in force.
    QCOMPARE(view->changes.size(), 1);
    QCOMPARE(int(view->changes.first()), mask);
    // The mask and the list must agree: without the rows flag the records are the same as before,
    // and with it they differ.
    if (!(mask & C::ControllerRowsChanged))
        QCOMPARE(actualRecords(&c), before);
    else
        QVERIFY(actualRecords(&c) != before);
    if (rule == GroupRule) {
        // A new group starts collapsed.
        c.expandAllGroup();
        int grouped = 0;
        for (const GridModelGroup &g : c.groups())
            grouped += g.lastRecord - g.firstRecord + 1;
        // The group ranges must cover every record once. After the key of row 1 becomes 99 the
        // groups hold 1, 2, 2 and 1 records, which makes 6.
        QCOMPARE(grouped, c.getRecordCount());
        // Each group adds a row of its own: 6 records in 4 groups give 10 grid rows. With the
        // changed row filtered out, 5 records in 3 groups give 8.
        QCOMPARE(c.getGridRowCount(), c.getRecordCount() + c.modelGroupCount());
    }
    // The filter was declared after the controller and is destroyed before it, so the controller
    // must let go of it here.
    c.setRowFilterHook(C::UserFilterStage, nullptr);
}

void tst_GridModelChanges::columnsUnderTheRootOnly()
{
    QStringList log;
    QStandardItemModel model(2, 6);
    auto *view = new FakeGridView(&log);
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    // Bindings are asked for in columns 0, 2, 3 and 5. Slots 1 and 4 stay empty on purpose, as the
    // removal below runs over both kinds.
    GridModelDataBinding *zero = c.getDataBinding(0);
    GridModelDataBinding *two = c.getDataBinding(2);
    GridModelDataBinding *three = c.getDataBinding(3);
    GridModelDataBinding *five = c.getDataBinding(5);

    // Columns of a row's children are not the grid's columns.
    auto *item = new QStandardItem(QStringLiteral("top"));
    model.setItem(0, 0, item);
    // A child row with three columns; two more are inserted and three removed. All of it happens
    // under the item, so the view must hear nothing and the bindings must keep their columns.
    item->appendRow({ new QStandardItem, new QStandardItem, new QStandardItem });
    item->insertColumns(0, 2);
    item->removeColumns(0, 3);
    QVERIFY(view->insertedColumns.isEmpty());
    QVERIFY(view->removedBindings.isEmpty());
    QCOMPARE(five->column(), 5);

    // Slot 1 was never asked for: the view hears of it as a null binding,
    // and the empty slot 4 is skipped when the rest are renumbered.
    model.removeColumns(1, 2);
    QCOMPARE(view->removedBindings, (QList<GridModelDataBinding *>{ nullptr, two }));
    QCOMPARE(two->column(), -1);
    QCOMPARE(zero->column(), 0);
    // Two columns to its left are gone, so 3 becomes 1; in the same way the last binding goes from
    // 5 to 3.
    QCOMPARE(three->column(), 1);
    QCOMPARE(five->column(), 3);
    QCOMPARE(c.getDataBinding(1), three);
    QCOMPARE(c.getDataBinding(3), five);
    // This is the former slot 4, so asking for it makes a new binding.
    QVERIFY(c.getDataBinding(2) != two);
    QCOMPARE(c.getDataBinding(2)->column(), 2);
    // Deleted after the comparison above, so that a new binding could not have been given the same
    // address.
    delete two;

    model.insertColumns(0, 1);
    QCOMPARE(view->insertedColumns, QList<int>{ 0 });
    // The new column at the front shifts it from 3 to 4.
    QCOMPARE(five->column(), 4);
    QCOMPARE(c.getDataBinding(4), five);

    // Header changes reach the view in either orientation, per section.
    log.clear();
    // Row section 1 exists as the model has two rows, and column section 4 is the last of 6 - 2 +
    // 1 = 5 columns.
    model.setVerticalHeaderItem(1, new QStandardItem(QStringLiteral("Second")));
    model.setHorizontalHeaderItem(4, new QStandardItem(QStringLiteral("Five")));
    QCOMPARE(log.filter(QStringLiteral("headerChanged")),
             (QStringList{ "headerChanged:Second", "headerChanged:Five" }));
}

enum Announced
{
    Insert,
    Remove,
    Move,
    Reset,
    Layout
};

void tst_GridModelChanges::aboutToOpensTheBatch_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("opens");
    QTest::newRow("insert") << int(Insert) << true;
    QTest::newRow("remove") << int(Remove) << true;
    QTest::newRow("move") << int(Move) << true;
    QTest::newRow("reset") << int(Reset) << true;
    // A layout change is announced as well, but it does not open a batch; a change made in between
    // takes effect at once.
    QTest::newRow("layout") << int(Layout) << false;
}

// Between an about-to signal and its completion the controller is inside a
// batch: a host's change runs no pass until the completion closes it.
void tst_GridModelChanges::aboutToOpensTheBatch()
{
    QFETCH(int, announced);
    QFETCH(bool, opens);
    EditableTable model(2);
    model.setRows(numberedRows(6, 2));
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    GridModelDataBinding *second = c.getDataBinding(1);
    view->changes.clear();
    bool inside = false;
    // Starts at -1 so that a probe that was not called fails the comparison with 0 or 1.
    int passesInside = -1;
    auto probe = [&] {
        inside = c.isDataUpdating();
        // Connected after the controller: it runs once the controller opened
        // its batch; a change made here waits for the completion.
        c.setSortOrder(second, -1, Zarvel::SortDescending);
        passesInside = int(view->changes.size());
    };
    switch (Announced(announced)) {
    // Qt calls the slots of a signal in the order they were connected, and the controller
    // connected in setModel(), so the probe runs second.
    case Insert: connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, probe); break;
    case Remove: connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, probe); break;
    case Move: connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this, probe); break;
    case Reset: connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, probe); break;
    case Layout: connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, this, probe); break;
    }
    switch (Announced(announced)) {
    case Insert: model.insertRows(2, 1); break;
    case Remove: model.removeRows(2, 1); break;
    // Moves rows 0 and 1 to the place before row 5, which lies outside the moved range as
    // beginMoveRows demands.
    case Move: model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 5); break;
    case Reset: model.setRows(numberedRows(4, 2)); break;
    case Layout: model.reverseLayout(); break;
    }
    QCOMPARE(inside, opens);
    // Inside an open batch the new sort order has not caused a pass yet; for a layout change its
    // pass has already run.
    QCOMPARE(passesInside, opens ? 0 : 1);
    QVERIFY(!c.isDataUpdating());
    // In a batch the sort order and the model change share one pass. For a layout change the sort
    // order makes the first pass and the completed layout the second.
    QCOMPARE(view->changes.size(), opens ? 1 : 2);
    QVERIFY(view->changes.first().testFlag(C::ControllerSortingChanged));
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
    // The insertion announced below would otherwise call the probe again and set the sort order
    // that clearSorting() is to remove.
    disconnect(&model, nullptr, this, nullptr);

    // An announcement without its completion keeps the batch open.
    if (announced == Insert) {
        view->changes.clear();
        model.announceInsert(0);
        c.clearSorting();
        QVERIFY(c.isDataUpdating());
        // The cleared sorting is held back until completeInsert(), which then releases it in a
        // single pass.
        QVERIFY(view->changes.isEmpty());
        model.completeInsert();
        QVERIFY(!c.isDataUpdating());
        QCOMPARE(view->changes.size(), 1);
    }
}

void tst_GridModelChanges::writesAndSubmit()
{
    EditableTable model(2);
    model.setRows(numberedRows(4, 2));
    GridModelController c(new FakeGridView);
    c.setModel(&model);

    // Clean: no submit reaches the model.
    QVERIFY(c.submitData());
    // submitData() succeeds without calling the model when nothing was written, so the counter
    // shows whether the controller thought itself dirty.
    QCOMPARE(model.submits, 0);
    // An invalid index is refused and leaves the controller clean.
    QVERIFY(!c.setModelValue(QModelIndex(), Qt::EditRole, 1));
    // The model refuses the display role: still clean.
    QVERIFY(!c.setModelValue(model.index(0, 0), Qt::DisplayRole, 1));
    QVERIFY(c.submitData());
    QCOMPARE(model.submits, 0);

    QVERIFY(c.setModelValue(model.index(0, 0), Qt::EditRole, 42));
    QCOMPARE(model.index(0, 0).data(), QVariant(42));
    model.refuseSubmit = true;
    QVERIFY(!c.submitData());
    // The attempt reached the model although it failed, so the counter goes up while the result is
    // false.
    QCOMPARE(model.submits, 1);
    // A refused submit stays dirty and is tried again.
    model.refuseSubmit = false;
    QVERIFY(c.submitData());
    QCOMPARE(model.submits, 2);
    QVERIFY(c.submitData());
    // The successful submit made the controller clean, so one more call adds nothing.
    QCOMPARE(model.submits, 2);

    // Removing rows makes the controller dirty; a refused removal does not.
    QVERIFY(!c.removeModelRows(QModelIndex(), 7, 1));
    // Row 7 is beyond the four rows, so nothing was removed and there is nothing to submit.
    QVERIFY(c.submitData());
    QCOMPARE(model.submits, 2);
    QVERIFY(c.removeModelRows(QModelIndex(), 1, 2));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(c.getRecordCount(), 2);
    QVERIFY(c.submitData());
    QCOMPARE(model.submits, 3);

    // Binding another model submits to the old one first.
    QVERIFY(c.setModelValue(model.index(0, 1), Qt::EditRole, 7));
    EditableTable other(1);
    c.setModel(&other);
    // setModel() made the fourth submit for the pending write of 7, before letting go of the old
    // model.
    QCOMPARE(model.submits, 4);
    QVERIFY(c.submitData());
    // The pending state does not carry over: the new model starts clean.
    QCOMPARE(other.submits, 0);
}

void tst_GridModelChanges::insertModelRowWritesDefaults()
{
    EditableTable model(3);
    model.setRows(numberedRows(3, 3));
    auto *view = new FakeGridView;
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    c.getDataBinding(0)->setDefaultValue(QStringLiteral("zero"), Qt::EditRole);
    // The model fills an auto-value column itself.
    GridModelDataBinding *automatic = c.getDataBinding(1);
    automatic->setAutoValue(true);
    // A default that must not reach the model, because the column is marked as auto-value; the
    // empty cell checked below proves it.
    automatic->setDefaultValue(11, Qt::EditRole);
    // Column 2 has no binding yet: nothing to write.
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    view->changes.clear();
    QVERIFY(c.insertModelRow(QModelIndex(), 1));
    QCOMPARE(model.rowCount(), 4);
    // The default is written into the inserted model row 1, even though the records are sorted by
    // that same column.
    QCOMPARE(model.index(1, 0).data(), QVariant(QStringLiteral("zero")));
    QVERIFY(!model.index(1, 1).data().isValid());
    QVERIFY(!model.index(1, 2).data().isValid());
    // The insertion and its values make one pass.
    QCOMPARE(view->changes.size(), 1);
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
    QVERIFY(c.submitData());
    // The insertion and the written default leave one pending state, so a single submit covers
    // both.
    QCOMPARE(model.submits, 1);

    model.refuseInsert = true;
    // When the model refuses to insert, the call fails and no row or default is written.
    QVERIFY(!c.insertModelRow(QModelIndex(), 0));
    QCOMPARE(model.rowCount(), 4);
}

void tst_GridModelChanges::newRow_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("kept") << false;
    QTest::newRow("cancelled") << true;
}

void tst_GridModelChanges::newRow()
{
    QFETCH(bool, cancel);
    EditableTable model(2);
    model.setRows(numberedRows(4, 2));
    GridModelController c(new FakeGridView);
    // The filter rejects every row without a value in column 1, as the new
    // row is; it is listed all the same while it is being added.
    ColumnFilter rejectsEmpty(1, QVariant());
    // The four starting rows have values in column 1 and pass, so just the added row runs into the
    // filter.
    c.setRowFilterHook(C::FindFilterStage, &rejectsEmpty);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    QVERIFY(!c.isNewRowMode());
    QVERIFY(!c.newRowModelIndex().isValid());
    // Outside new-row mode this call does nothing; even with cancel set, no row is removed.
    c.endAddRow(true);
    QCOMPARE(model.rowCount(), 4);

    // The default goes to column 0 alone, so column 1 of the new row stays empty and the filter
    // would reject it.
    c.getDataBinding(0)->setDefaultValue(5, Qt::EditRole);
    QVERIFY(c.addNewRow());
    QVERIFY(c.isNewRowMode());
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(c.newRowModelIndex(), model.index(4, 0));
    QCOMPARE(model.index(4, 0).data(), QVariant(5));
    QVERIFY(c.validateIndex(model.index(4, 0)));
    QVERIFY(actualRecords(&c).contains(model.index(4, 0)));
    // The marker follows its row.
    model.removeRows(0, 1);
    // Removing row 0 moves the new row from 4 to 3, so the position must be tracked and not
    // remembered as a number.
    QCOMPARE(c.newRowModelIndex(), model.index(3, 0));

    c.endAddRow(cancel);
    QVERIFY(!c.isNewRowMode());
    QVERIFY(!c.newRowModelIndex().isValid());
    // Five rows less the removed one are four. Cancelling takes out the new row as well and leaves
    // three.
    QCOMPARE(model.rowCount(), cancel ? 3 : 4);
    // A kept row stays listed; the filters judge it at the next refill.
    QCOMPARE(c.getRecordCount(), cancel ? 3 : 4);
    // After a cancel only rows 0 to 2 remain, so the index asked for is invalid and is not in the
    // list.
    QCOMPARE(actualRecords(&c).contains(model.index(3, 0)), !cancel);
    QVERIFY(c.submitData());
    // One submit is due in both cases, since a row was removed above and another inserted.
    QCOMPARE(model.submits, 1);
    // The filter is destroyed before the controller, so it has to be taken out first.
    c.setRowFilterHook(C::FindFilterStage, nullptr);
}

void tst_GridModelChanges::newRowRefused()
{
    EditableTable model(2);
    model.setRows(numberedRows(4, 2));
    model.refuseInsert = true;
    GridModelController c(new FakeGridView);
    c.setModel(&model);
    QVERIFY(!c.addNewRow());
    QVERIFY(!c.isNewRowMode());
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(c.submitData());
    // The failed insertion wrote nothing, so the controller is still clean and the model is not
    // asked to submit.
    QCOMPARE(model.submits, 0);
    // The next insertion is an ordinary row, not a new-item row.
    model.insertRowsAt(0, { { 1, 1 } });
    // A refused addNewRow() must leave no expectation behind, or this unrelated insertion would be
    // marked as the row being added.
    QVERIFY(!c.isNewRowMode());
    QVERIFY(!c.newRowModelIndex().isValid());
}

// A second addNewRow would replace the marker and lose the row being added.
void tst_GridModelChanges::secondNewRowRefused()
{
    EditableTable model(2);
    model.setRows(numberedRows(4, 2));
    GridModelController c(new FakeGridView);
    c.setModel(&model);
    QVERIFY(c.addNewRow());
    const QModelIndex first = c.newRowModelIndex();
    // Has to come before the call that warns. QtTest also fails the test if the expected message
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already being added")));
    QVERIFY(!c.addNewRow());
    QCOMPARE(model.rowCount(), 5);
    // The refused call changes neither the row count nor the marker; the first new row is still
    // the one that endAddRow() acts on.
    QCOMPARE(c.newRowModelIndex(), first);
    QVERIFY(c.isNewRowMode());
    c.endAddRow(true);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!c.isNewRowMode());
    // Ending the first row clears the way for another; the model is back at four rows, so the new
    // one is row 4 again.
    QVERIFY(c.addNewRow());
    QCOMPARE(c.newRowModelIndex(), model.index(4, 0));
}

void tst_GridModelChanges::nothingWithoutModel()
{
    GridModelController c(new FakeGridView);
    QVERIFY(!c.addNewRow());
    QVERIFY(!c.isNewRowMode());
    QVERIFY(!c.insertModelRow(QModelIndex(), 0));
    QVERIFY(!c.removeModelRows(QModelIndex(), 0));
    // With no model nothing can be pending, so this counts as success, unlike the calls above that
    // need a model to act on.
    QVERIFY(c.submitData());
    c.endAddRow(false);
}

QTEST_MAIN(tst_GridModelChanges)
#include "tst_gridmodelchanges.moc"
