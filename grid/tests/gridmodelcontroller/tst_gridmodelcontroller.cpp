// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridpersistentrow.h>
#include <gridsortcolumnrules.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <limits>

namespace
{
using C = GridModelController;

// Column 0 counts down from n to 1 and is unique, while column 1 repeats 0, 1, 2. For n = 5 the
// rows are (5,0), (4,1), (3,2), (2,0), (1,1). An ascending sort on column 0 therefore moves rows,
// and one on column 1 has many ties.
std::vector<QVariantList> descendingRows(int n)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({ n - i, i % 3 });
    return rows;
}

// Logs the controller's own signals into the same log as the view.
void logSignals(GridModelController &c, QStringList &log)
{
    // The lambdas hold a reference to the log and have no context object, so they stay connected
    // as long as the controller lives. The log must be declared before the controller.
    QObject::connect(&c, &C::aboutToBeChanged, [&log] { log << "aboutToBeChanged"; });
    QObject::connect(&c, &C::changed, [&log] { log << "changed"; });
}

// Records its name each time a row is put to it and then gives a fixed verdict. The shared list
// thus shows which stages were consulted and in which order. Being asked isActive() leaves no
// trace in the log.
class LoggingFilter : public GridRowFilterHook
{
public:
    LoggingFilter(QString name, QStringList *log, bool accept)
        : m_name(std::move(name))
        , m_log(log)
        , m_accept(accept)
    { }
    bool active = true;
    bool isActive() const override { return active; }
    bool acceptsRow(const QModelIndex &) const override
    {
        m_log->append(m_name);
        return m_accept;
    }

private:
    QString m_name;
    // Not owned. Several filters write to the same list, which must outlive their use as hooks.
    QStringList *m_log;
    bool m_accept;
};

// Counts how often the controller asks whether it applies at all.
class CountingFilter : public GridRowFilterHook
{
public:
    bool active = false;
    // Mutable because both hook methods are const, yet have to count their calls.
    mutable int activeAsked = 0;
    mutable int rowsAsked = 0;
    bool isActive() const override
    {
        ++activeAsked;
        return active;
    }
    bool acceptsRow(const QModelIndex &index) const override
    {
        ++rowsAsked;
        // Accepts rows 0, 2, 4 and so on. With an even row count exactly half pass, which the
        // expected record count of rows / 2 relies on; of 5 rows, 3 would pass.
        return index.row() % 2 == 0;
    }
};
} // namespace

// QtTest runs each private slot as one test and calls the slot with the same name plus _data first
// to get its rows. Tests share no members: each builds its own model, view and controller. The
// model is declared before the controller so that it outlives it, unless its destruction is what
// is tested, and the releaser comes after the controller so that the bindings go while the
// controller still exists.
class tst_GridModelController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setModelTwiceDoesNothing();
    void setNullModelOnlyTellsTheView();
    void passNotifiesInOrder();
    void emptyPassSkipsControllerChanged();
    void nestedBatchesRunOnePass();
    void destroyingViewKeepsChanges();
    void cancelledSortKeepsOrder();
    void waitCursor_data();
    void waitCursor();
    void sortProgressEndsAtHundred();
    void progressTotal_data();
    void progressTotal();
    void filtersAskedInOrder();
    void filtersAskedOncePerPass_data();
    void filtersAskedOncePerPass();
    void defaultPinnedPosition();
    void dataChangeMask_data();
    void dataChangeMask();
    void destroyedModelUnbinds();
    void resetKeepsBindingsByName();
    void resetPairsDuplicateNames();
    void insertDataBindingsRenumbers();
    void modelColumnsFollowed();
    void headerChangesReachTheView();
    void persistentRowsFollowRows();
};

void tst_GridModelController::setModelTwiceDoesNothing()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(5));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Drops what the first binding logged, so that the check below sees the second call alone.
    log.clear();
    c.setModel(&model);
    QVERIFY(log.isEmpty());
    // Another root under the same model rebinds.
    c.setModel(&model, model.index(0, 0));
    QVERIFY(log.contains("modelAboutToBeUpdated:1"));
}

void tst_GridModelController::setNullModelOnlyTellsTheView()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(5));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    log.clear();
    c.setModel(nullptr);
    // Comparing the whole log proves that no modelUpdated follows and that no controller pass runs
    // when the model is taken away.
    QCOMPARE(log, QStringList{ "modelAboutToBeUpdated:1" });
    QCOMPARE(c.getRecordCount(), 0);
    QCOMPARE(c.getPureRowCount(), 0);
    QCOMPARE(c.getModelColumnCount(), 0);
    QVERIFY(!c.getDataBinding(0));
}

void tst_GridModelController::passNotifiesInOrder()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(5));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    // Has to come before setModel, because the pass under test runs inside that call.
    logSignals(c, log);
    c.setModel(&model);
    // The first pass after binding must report exactly these flags. The mask goes into the log as
    // a decimal number, so an extra or a lacking flag makes the comparison fail.
    const int mask = C::ControllerLayoutChanged | C::ControllerModelRowsChanged | C::ControllerGroupingChanged
        | C::ControllerRowsChanged | C::ControllerDataChanged;
    QCOMPARE(log,
             (QStringList{ "modelAboutToBeUpdated:1", "modelUpdated", "controllerChanging", "aboutToBeChanged",
                           QStringLiteral("controllerChanged:%1").arg(mask), "changed" }));
    QCOMPARE(c.getRecordCount(), 5);
    // The pass has consumed its flags; nothing is left pending for a later one.
    QVERIFY(!c.hasChanges());
}

void tst_GridModelController::emptyPassSkipsControllerChanged()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(5));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    logSignals(c, log);
    c.setModel(&model);
    log.clear();
    // Nothing is pending here. The pass still sends its opening and closing notifications, and
    // only the view's controllerChanged call is left out.
    c.applyChanges();
    QCOMPARE(log, (QStringList{ "controllerChanging", "aboutToBeChanged", "changed" }));
}

void tst_GridModelController::nestedBatchesRunOnePass()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(30));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    int sorted = 0;
    // Counts sort runs. Two new rules and an inserted row must together cost one.
    connect(&c, &C::aboutToBeSorted, this, [&sorted](bool &) { ++sorted; });
    log.clear();

    c.beginUpdate();
    c.beginUpdate();
    // The index -1 appends the rule, so column 1 becomes the primary key and column 0 breaks its
    // ties. The check of sortRule(0) at the end depends on this order.
    c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    // A model change inside the batch is held back like the rule changes. With value 100 and key 2
    // the new row belongs after all others: key 2 is the last group, and its other values run only
    // from 1 to 28.
    model.insertRowsAt(3, { { 100, 2 } });
    // Closes the inner level only. The view has heard nothing yet and the controller still counts
    // as updating.
    c.endUpdate();
    QVERIFY(log.isEmpty());
    QVERIFY(c.isDataUpdating());
    // The outermost endUpdate runs the single pass that covers everything collected since the
    // first beginUpdate.
    c.endUpdate();
    QCOMPARE(log.count("controllerChanging"), 1);
    QCOMPARE(sorted, 1);
    QVERIFY(!c.isDataUpdating());
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
    QCOMPARE(c.getSortOrder(c.getDataBinding(0)), Zarvel::SortAscending);
    QCOMPARE(c.sortRules()->sortRule(0)->dataBinding, c.getDataBinding(1));
}

void tst_GridModelController::destroyingViewKeepsChanges()
{
    QStringList log;
    VariantTableModel model(2);
    model.setRows(descendingRows(5));
    auto *view = new FakeGridView(&log);
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    log.clear();
    // While the view reports that it is being destroyed, refresh() must not notify it, but the
    // change flags have to survive.
    view->destroying = true;
    c.refresh();
    QVERIFY(log.isEmpty());
    QVERIFY(c.changes() & C::ControllerLayoutChanged);
    view->destroying = false;
    view->changes.clear();
    // With the view usable again, the kept flags arrive in one pass, without a second refresh().
    c.applyChanges();
    QCOMPARE(view->changes.size(), 1);
    QVERIFY(view->changes.first() & C::ControllerLayoutChanged);
}

void tst_GridModelController::cancelledSortKeepsOrder()
{
    VariantTableModel model(2);
    model.setRows(descendingRows(20));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Taken before any rule exists, so this is plain model order. The model itself does not change
    // below, which keeps these indexes comparable.
    const QList<QModelIndex> before = actualRecords(&c);
    // The signal passes its flag by reference, so a directly connected slot can veto the sort
    // before it starts.
    connect(&c, &C::aboutToBeSorted, this, [](bool &cancel) { cancel = true; });
    QSignalSpy completed(&c, &C::sortCompleted);
    QSignalSpy progress(&c, &C::sortProgress);
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(actualRecords(&c), before);
    // A cancelled sort still reports completion, so listeners that wait for the end are released,
    // but it reports no progress.
    QCOMPARE(completed.count(), 1);
    QCOMPARE(progress.count(), 0);
}

void tst_GridModelController::waitCursor_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("expected");
    // The limit lies between these two rows: 1000 records sort without a wait cursor, 1001 ask for
    // one. The third row shows that the view can refuse it even above the limit.
    QTest::newRow("1000 records") << 1000 << true << false;
    QTest::newRow("1001 records") << 1001 << true << true;
    QTest::newRow("1001 records, view declines") << 1001 << false << false;
}

void tst_GridModelController::waitCursor()
{
    QFETCH(int, records);
    QFETCH(bool, permitted);
    QFETCH(bool, expected);
    VariantTableModel model(2);
    model.setRows(descendingRows(records));
    auto *view = new FakeGridView;
    view->waitCursor = permitted;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    bool shown = false;
    // The cursor is inspected from within the sort, since it is gone again once setSortOrder
    // returns. It must therefore be set before aboutToBeSorted is emitted.
    connect(&c, &C::aboutToBeSorted, this, [&shown](bool &) {
        shown = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(shown, expected);
    // An override cursor left on the stack would stay visible in the whole application, so it must
    // be restored in every case.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridModelController::sortProgressEndsAtHundred()
{
    VariantTableModel model(2);
    model.setRows(descendingRows(5000));
    // Before the controller: releasing the bindings at the end sorts again.
    QList<int> values;
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    connect(&c, &C::sortProgress, this, [&values](int v) { values << v; });
    // Column 1 holds only 0, 1 and 2, so the 5000 records contain long runs of equal keys.
    c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    QVERIFY(!values.isEmpty());
    QCOMPARE(values.last(), 100);
    // Progress may repeat a value but must not go back, and 100 may appear only once, as the last
    // value.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QCOMPARE(values.count(100), 1);
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
}

void tst_GridModelController::progressTotal_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("total");
    // The expected total for no records is 1, not 0, and it stays at 1 up to two records.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("10") << 10 << 11;
    QTest::newRow("1000") << 1000 << 2636;
    // The expected value is 95554344 below the int maximum of 2147483647, so this row checks the
    // largest tested total that is still exact.
    QTest::newRow("300 million, just fits") << 300000000 << 2051929303;
    // Past the int range the total has to stop at the maximum. A wrapped value could come out
    // negative or far too small.
    QTest::newRow("400 million, clamped") << 400000000 << std::numeric_limits<int>::max();
    QTest::newRow("INT_MAX, clamped") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
}

void tst_GridModelController::progressTotal()
{
    QFETCH(int, records);
    QFETCH(int, total);
    // Calls the calculation directly, so the huge record counts need no model.
    QCOMPARE(SortProgress::totalFor(records), total);
}

void tst_GridModelController::filtersAskedOncePerPass_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("pinned");
    QTest::newRow("no filter, no pinned row") << false << false;
    QTest::newRow("active filter") << true << false;
    // The filter is inactive here, so this row shows that a pinned row alone does not bring back a
    // question per row.
    QTest::newRow("pinned row") << false << true;
}

// A pass over many rows asks once whether the filter applies; only an active
// filter is asked row by row.
void tst_GridModelController::filtersAskedOncePerPass()
{
    QFETCH(bool, active);
    QFETCH(bool, pinned);
    const int rows = 5000;
    VariantTableModel model(2);
    model.setRows(descendingRows(rows));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    CountingFilter filter;
    filter.active = active;
    // Installed before the model is set, so the first pass already sees the hook.
    c.setRowFilterHook(C::UserFilterStage, &filter);
    c.setModel(&model);
    if (pinned)
        c.setIndexPinnedPosition(model.index(7, 0), Zarvel::AtEnd);
    // Binding the model and pinning a row have already asked the filter. Only the refresh below is
    // to be counted.
    filter.activeAsked = 0;
    filter.rowsAsked = 0;
    c.refresh();
    // Leaves room for a few questions from different steps of one pass, but fails at once if the
    // 5000 rows each cause one.
    QVERIFY2(filter.activeAsked < 10, qPrintable(QString::number(filter.activeAsked)));
    // An active filter sees each row exactly once; an inactive one sees none.
    QCOMPARE(filter.rowsAsked, active ? rows : 0);
    QCOMPARE(c.getRecordCount(), active ? rows / 2 : rows);
    // Pinning at the end moves model row 7 to the last record, 4999, and the total stays at 5000.
    // Without a pinned row the whole order is compared instead.
    if (pinned)
        QCOMPARE(c.records()->getModelIndex(rows - 1, 0), model.index(7, 0));
    else
        QCOMPARE(actualRecords(&c), expectedRecords(&c));
}

void tst_GridModelController::filtersAskedInOrder()
{
    VariantTableModel model(2);
    model.setRows(descendingRows(3));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    QStringList asked;
    LoggingFilter user("user", &asked, true);
    LoggingFilter find("find", &asked, true);
    LoggingFilter relation("relation", &asked, true);
    // The hooks are installed as user, find, relation but asked as relation, user, find. The stage
    // decides the order, not the time of installation.
    c.setRowFilterHook(C::UserFilterStage, &user);
    c.setRowFilterHook(C::FindFilterStage, &find);
    c.setRowFilterHook(C::RelationFilterStage, &relation);
    c.setModel(&model);
    asked.clear();
    QVERIFY(c.validateIndex(model.index(0, 0)));
    QCOMPARE(asked, (QStringList{ "relation", "user", "find" }));

    // Replaces the hook of the user stage and logs under the same name. The inactive relation
    // filter is skipped and the refusal ends the chain, so "find" does not appear.
    LoggingFilter rejecting("user", &asked, false);
    c.setRowFilterHook(C::UserFilterStage, &rejecting);
    relation.active = false;
    asked.clear();
    QVERIFY(!c.validateIndex(model.index(0, 0)));
    QCOMPARE(asked, QStringList{ "user" });

    // validateIndex only answers for one index. The records follow the new filters after a
    // refresh, and as the user stage refuses everything, none remain.
    c.refresh();
    QCOMPARE(c.getRecordCount(), 0);
    // The filters are local objects declared after the controller and are destroyed before it, so
    // their hooks are cleared first. The refresh then brings back all three rows.
    c.setRowFilterHook(C::UserFilterStage, nullptr);
    c.setRowFilterHook(C::FindFilterStage, nullptr);
    c.setRowFilterHook(C::RelationFilterStage, nullptr);
    c.refresh();
    QCOMPARE(c.getRecordCount(), 3);
}

void tst_GridModelController::defaultPinnedPosition()
{
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    QCOMPARE(c.defaultPinnedPosition(), Zarvel::AtBeginning);
    c.setDefaultPinnedPosition(Zarvel::AtEnd);
    QCOMPARE(c.defaultPinnedPosition(), Zarvel::AtEnd);
    // AtNone is no usable default position: setting it yields AtBeginning, even though AtEnd was
    // set before.
    c.setDefaultPinnedPosition(Zarvel::AtNone);
    QCOMPARE(c.defaultPinnedPosition(), Zarvel::AtBeginning);
    QCOMPARE(c.editStrategy(), Zarvel::OnRowChange);
}

void tst_GridModelController::dataChangeMask_data()
{
    QTest::addColumn<bool>("ruleOnColumn");
    QTest::addColumn<bool>("filterActive");
    QTest::addColumn<int>("mask");
    QTest::newRow("plain column") << false << false << int(C::ControllerDataChanged);
    // A new value in a sorted column can move its row, and under an active filter it can show or
    // hide it. Both cases add the rows flag to the plain data flag.
    QTest::newRow("sorted column") << true << false << int(C::ControllerDataChanged | C::ControllerRowsChanged);
    QTest::newRow("active filter") << false << true << int(C::ControllerDataChanged | C::ControllerRowsChanged);
}

void tst_GridModelController::dataChangeMask()
{
    QFETCH(bool, ruleOnColumn);
    QFETCH(bool, filterActive);
    QFETCH(int, mask);
    VariantTableModel model(2);
    model.setRows(descendingRows(10));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    PredicateFilter filter([](const QVariant &v) { return v.toInt() != 4; });
    filter.active = filterActive;
    c.setRowFilterHook(C::FindFilterStage, &filter);
    c.setModel(&model);
    // A rule exists in every case. Unless ruleOnColumn is set it sits on column 1, so the edit of
    // column 0 below does not touch a sort key.
    c.setSortOrder(c.getDataBinding(ruleOnColumn ? 0 : 1), -1, Zarvel::SortAscending);
    view->changes.clear();
    // Row 2 holds 8 before this, as the rows start 10, 9, 8. The new value 4 changes its sort
    // position and is the one the predicate refuses.
    model.setData(model.index(2, 0), 4);
    QCOMPARE(view->changes.size(), 1);
    QCOMPARE(int(view->changes.first()), mask);
    if (ruleOnColumn || filterActive)
        QCOMPARE(actualRecords(&c), expectedRecords(&c));
    // The filter is destroyed before the releaser and the controller, and releasing the bindings
    // can run further passes that would still ask it.
    c.setRowFilterHook(C::FindFilterStage, nullptr);
}

void tst_GridModelController::destroyedModelUnbinds()
{
    QStringList log;
    // On the heap so that it can die before the controller does.
    auto *model = new VariantTableModel(2);
    model->setRows(descendingRows(4));
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(model);
    log.clear();
    delete model;
    QVERIFY(!c.model());
    QCOMPARE(c.getRecordCount(), 0);
    QVERIFY(log.contains("modelAboutToBeUpdated:1"));
    // Losing the model looks to the view like setModel(nullptr): the announcement comes without a
    // closing modelUpdated.
    QVERIFY(!log.contains("modelUpdated"));
}

void tst_GridModelController::resetKeepsBindingsByName()
{
    VariantTableModel model(3);
    model.setHeaders({ "A", "B", "C" });
    model.setRows(descendingRows(4));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridModelDataBinding *a = c.getDataBinding(0);
    GridModelDataBinding *b = c.getDataBinding(1);
    GridModelDataBinding *cc = c.getDataBinding(2);
    QCOMPARE(c.getDataBindingByName("B"), b);
    // The headers go from A, B, C to C, A, D. Bindings follow their names: C moves from column 2
    // to 0 and A from 0 to 1. B has no match and is handed to the view as removed, and D gets a
    // new binding.
    model.resetWith({ { 1, 2, 3 } }, { "C", "A", "D" }, 3);
    QCOMPARE(c.getDataBinding(0), cc);
    QCOMPARE(c.getDataBinding(1), a);
    QCOMPARE(cc->column(), 0);
    QCOMPARE(a->column(), 1);
    QCOMPARE(view->removedBindings, QList<GridModelDataBinding *>{ b });
    // A removed binding stays alive but is detached, which column -1 marks.
    QCOMPARE(b->column(), -1);
    GridModelDataBinding *d = c.getDataBinding(2);
    QVERIFY(d != a && d != b && d != cc);
    QCOMPARE(c.getRecordCount(), 1);
    // No column leads to this binding any more, so the test frees it itself.
    delete b;
}

void tst_GridModelController::resetPairsDuplicateNames()
{
    VariantTableModel model(2);
    model.setHeaders({ "Name", "Name" });
    model.setRows(descendingRows(2));
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridModelDataBinding *left = c.getDataBinding(0);
    GridModelDataBinding *right = c.getDataBinding(1);
    // With equal names the lookup returns the leftmost binding.
    QCOMPARE(c.getDataBindingByName("Name"), left);
    // One column is left for two bindings of the same name. The right one takes it and the left
    // one is reported as removed, the opposite of the preference in the lookup by name.
    model.resetWith({ { 1 } }, { "Name" }, 1);
    QCOMPARE(c.getDataBinding(0), right);
    QCOMPARE(view->removedBindings, QList<GridModelDataBinding *>{ left });
    delete left;
}

void tst_GridModelController::insertDataBindingsRenumbers()
{
    VariantTableModel model(6);
    model.setRows({ { 0, 1, 2, 3, 4, 5 } });
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridModelDataBinding *four = c.getDataBinding(4);
    GridModelDataBinding *one = c.getDataBinding(1);
    // Opens three slots at 2. Bindings from there on shift by three, so column 4 becomes 7, while
    // column 1 lies before the gap and stays.
    c.insertDataBindings(2, 3);
    QCOMPARE(four->column(), 7);
    QCOMPARE(one->column(), 1);
    QCOMPARE(c.getDataBinding(7), four);
    // The insertion only marks a change and leaves the pass pending.
    QVERIFY(c.hasChanges());
    for (int slot = 2; slot <= 4; ++slot) {
        GridModelDataBinding *made = c.getDataBinding(slot);
        QCOMPARE(made->column(), slot);
    }
    // Slots past the model's columns are released here, the others by cBindings.
    for (int slot = c.getModelColumnCount(); slot < 9; ++slot)
        c.destroyDataBinding(c.getDataBinding(slot));
}

void tst_GridModelController::modelColumnsFollowed()
{
    QStandardItemModel model(3, 3);
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridModelDataBinding *two = c.getDataBinding(2);
    // The new columns take positions 1 and 2, which pushes the binding at 2 on to 4.
    model.insertColumns(1, 2);
    QCOMPARE(view->insertedColumns, (QList<int>{ 1, 2 }));
    QCOMPARE(two->column(), 4);
    // Gives the binding a sort rule, so that the end of the test can show that the rule goes away
    // with it.
    c.setSortOrder(two, -1, Zarvel::SortAscending);
    // The view deletes the binding of a removed column.
    GridModelDataBinding *zero = c.getDataBinding(0);
    model.removeColumns(0, 1);
    QCOMPARE(view->removedBindings, QList<GridModelDataBinding *>{ zero });
    // Here the test takes the view's part and destroys the binding it was told about.
    c.destroyDataBinding(zero);
    // Removing column 0 moves the binding from 4 to 3, and the lookup by column has to agree with
    // the binding's own number.
    QCOMPARE(two->column(), 3);
    QCOMPARE(c.getDataBinding(3), two);
    c.destroyDataBinding(two);
    // Destroying a binding must also drop its sort rule, which would otherwise point to a deleted
    // object.
    QCOMPARE(c.sortRules()->count(), 0);
}

void tst_GridModelController::headerChangesReachTheView()
{
    QStringList log;
    QStandardItemModel model(2, 2);
    GridModelController c(new FakeGridView(&log));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    log.clear();
    // The model takes ownership of the item. The log entry carries the new text, so the binding
    // must already be up to date when the view is told.
    model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Price")));
    QVERIFY(log.contains("headerChanged:Price"));
}

void tst_GridModelController::persistentRowsFollowRows()
{
    VariantTableModel model(2);
    model.setRows(descendingRows(8));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridPersistentRow one(&c, model.index(1, 0));
    GridPersistentRow three(&c, model.index(3, 0));
    GridPersistentRow five(&c, model.index(5, 0));
    // Moves rows 0 and 1 in front of old row 5, giving the order 2 3 4 0 1 5 6 7. Old row 1 is now
    // at 4, old row 3 at 1, and row 5 stays where it was.
    model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 5);
    QCOMPARE(one.modelIndex().row(), 4);
    QCOMPARE(three.modelIndex().row(), 1);
    QCOMPARE(five.modelIndex().row(), 5);
    // Two rows at the top shift everything by two, so 4 becomes 6. Without sorting or filtering
    // the record number equals the model row.
    model.insertRowsAt(0, { { 1, 1 }, { 2, 2 } });
    QCOMPARE(one.modelIndex().row(), 6);
    QCOMPARE(one.record(), 6);
    // Removes the very row that is tracked: its handle turns invalid and reports record -1. Row 3
    // lies above it and does not move.
    model.removeRows(6, 1);
    QVERIFY(!one.isValid());
    QCOMPARE(one.record(), -1);
    QCOMPARE(three.modelIndex().row(), 3);
    model.reverseLayout();
    // Nine rows are left (8 + 2 - 1), so reversing them takes row 3 to 9 - 1 - 3 = 5.
    QCOMPARE(three.modelIndex().row(), model.rowCount() - 1 - 3);
    // Replacing all rows ends the tracking. A handle is not matched to a new row by its position.
    model.setRows(descendingRows(3));
    QVERIFY(!three.isValid());
}

// Creates the application object before running the slots; waitCursor reads the override cursor
// through it. The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(tst_GridModelController)
#include "tst_gridmodelcontroller.moc"
