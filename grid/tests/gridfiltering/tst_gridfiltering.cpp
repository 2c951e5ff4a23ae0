// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelrecords.h>

#include <QtTest/qtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// Grid view that writes down the filter notifications it receives, so a test can check how many
// were raised and in what order.
class FilterView : public FakeGridView
{
public:
    using FakeGridView::FakeGridView;
    // Grows in the order of the calls and is not reset by itself. Tests compare the whole list, or
    // clear it first when only later events matter.
    QStringList filterEvents;
    void raiseFilterActivated() override { filterEvents.append(QStringLiteral("activated")); }
    void raiseFilterDeactivated() override { filterEvents.append(QStringLiteral("deactivated")); }
};

// Rows of (id, category text, amount): amounts are numbers, some as text.
std::vector<QVariantList> sampleRows(int count)
{
    // The fixed seed makes the rows the same on every run, so tests can rely on a given row.
    // Unsigned arithmetic wraps by definition, which keeps the generator well defined.
    std::vector<QVariantList> rows;
    quint32 seed = 12345;
    const QStringList categories = { "ab", "Ab", "ac", "b", "", "bd" };
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shift leaves 16 bits, so the cast to int stays non-negative and the amount lies in
        // 0..99. For row 0 the shifted value is 54236, which gives 36.
        const int amount = int(seed >> 16) % 100;
        // Rows 0, 7, 14 and so on hold the amount as text, so a numeric filter or sort has to cope
        // with both kinds in one column.
        const QVariant amountValue = i % 7 == 0 ? QVariant(QString::number(amount)) : QVariant(amount);
        // Rows 0, 11, 22 and so on have a null category, while other rows may get an empty string:
        // two forms of blank. The random pick does not touch the seed, so the amounts do not
        // depend on which rows are blank.
        const QVariant category = i % 11 == 0 ? QVariant() : QVariant(categories.at(int(seed >> 8) % categories.size()));
        rows.push_back({ i, category, amountValue });
    }
    return rows;
}

// Turns the controller's records into model row numbers, kept in record order. Comparing the
// result with a list therefore checks sorting as well as filtering.
QList<int> recordRows(const GridModelController &c)
{
    QList<int> rows;
    for (const QModelIndex &i : actualRecords(&c))
        rows.append(i.row());
    return rows;
}

// The reference side of the tests: asks a plain predicate about each model row, without the
// controller. The rows come back ascending, so a test with sorting must reorder them before
// comparing.
QList<int> rowsWhere(const QAbstractItemModel &model, const std::function<bool(int)> &accept)
{
    QList<int> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (accept(r))
            rows.append(r);
    }
    return rows;
}
// The same test as its base, but of a kind the refill does not read by
// columns: a tree holding it is asked row by row, the general way.
class RowByRowCondition : public GridFilterValueCondition
{
public:
    // Carries over column, role, operator and values through the setters, and nothing else: any
    // further setting on the source condition would be lost here. The source is not kept, so the
    // caller may delete it right after.
    explicit RowByRowCondition(const GridFilterValueCondition &of)
    {
        setModelColumn(of.modelColumn());
        setModelRole(of.modelRole());
        setValueOperator(of.valueOperator());
        for (const QVariant &v : of.values())
            addValue(v);
    }
};

// Cells of every kind a column may mix: ints, long longs, doubles, NaN,
// numbers as text, blanks and plain text.
std::vector<QVariantList> mixedRows(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < count; ++i) {
        // Runs from -10 to 39. As 37 and 50 share no factor, any 50 consecutive rows take each of
        // these values once.
        const int n = (i * 37) % 50 - 10;
        QVariant mixed;
        // The kind of cell repeats every 7 rows. Row 1 has n = 27 and holds the long long 81, row
        // 2 has n = 14 and holds 14.5, row 4 has n = 38 and holds the text "38".
        switch (i % 7) {
        case 0: mixed = n; break;
        case 1: mixed = qlonglong(n) * 3; break;
        case 2: mixed = n + 0.5; break;
        // Rows of this case are 7 apart, so odd and even alternate: row 3 is NaN, row 10 is the
        // double 10.0, row 17 is NaN again.
        case 3: mixed = i % 2 ? std::nan("") : double(n); break;
        case 4: mixed = QString::number(n); break;
        case 5: mixed = QVariant(); break;
        default: mixed = QStringLiteral("t%1").arg(n); break;
        }
        // The last column keeps n as a plain int, giving a second condition a column without mixed
        // kinds.
        rows.push_back({ i, mixed, n });
    }
    return rows;
}
} // namespace

// Tests of filtering through the grid controller. Records are compared with hand-written row
// lists, with a reference computed straight from the model, or with the result of a second, slower
// condition. Every test declares the model before the controller and the releaser after it, so on
// leaving the scope the releaser goes first, then the controller, then that model.
class tst_GridFiltering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void activationRefiltersRecords();
    void dataChangesRefilter();
    void threeFiltersTogether();
    void filterSortAndGroupAgainstReference();
    void clearedWithTheModel();
    void wholeBlockAgreesWithRowByRow_data();
    void wholeBlockAgreesWithRowByRow();
};

// Switches one filter on, swaps its condition while active, and switches it off again, checking
// records, grid rows and view events at each stage.
void tst_GridFiltering::activationRefiltersRecords()
{
    VariantTableModel model(3);
    model.setRows(sampleRows(40));
    auto *view = new FilterView;
    GridModelController controller(view);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    GridFilter *filter = controller.filter();
    QVERIFY(filter);
    QCOMPARE(filter->controller(), &controller);
    QVERIFY(!filter->isActive());

    auto *tree = new GridFilterGroupCondition;
    // "= 3"-style filter on a column that holds numbers and texts of numbers.
    GridFilterValueCondition *amount = tree->addValue(2, Qt::DisplayRole, 50, GridFilterCondition::FilterGreaterEqual);
    filter->setCondition(tree);
    QCOMPARE(amount->filter(), filter);
    // Not active: every row is a record.
    QCOMPARE(controller.getRecordCount(), 40);

    // Connected only after the condition is set, so the count covers just the activation, which
    // must lead to a single change signal.
    int passes = 0;
    connect(&controller, &GridModelController::changed, this, [&passes] { ++passes; });
    filter->setActive(true);
    QCOMPARE(passes, 1);
    QCOMPARE(view->filterEvents, QStringList({ "activated" }));
    // toInt() also reads the amounts held as text, so the reference expects "70" to pass a limit
    // of 50 just as 70 does.
    const QList<int> expected = rowsWhere(model, [&](int r) { return model.index(r, 2).data().toInt() >= 50; });
    // Guards the test itself: the filter must keep some rows and drop some. It also ensures that
    // the search for a rejected row below finds one, as first() on an empty list is not allowed.
    QVERIFY(expected.size() > 5 && expected.size() < 35);
    QCOMPARE(recordRows(controller), expected);
    QCOMPARE(controller.getGridRowCount(), expected.size());
    // A row the filter rejects is no grid row.
    const int rejected = rowsWhere(model, [&](int r) { return !expected.contains(r); }).first();
    QVERIFY(!controller.getGridRowByModelIndex(model.index(rejected, 0)).isValid());
    QVERIFY(controller.getGridRowByModelIndex(model.index(expected.first(), 0)).isValid());
    QVERIFY(!controller.validateIndex(model.index(rejected, 0)));

    // A new tree on an active filter applies at once.
    auto *exact = new GridFilterGroupCondition;
    const QString anyText = model.index(0, 2).data().toString(); // row 0 holds its amount as text
    QCOMPARE(model.index(0, 2).data().typeId(), int(QMetaType::QString));
    // The value is given as an int although row 0 holds text: with 36, both the cell 36 and the
    // cell "36" must match. Comparing as strings in the reference covers the two kinds.
    exact->addValue(2, Qt::DisplayRole, anyText.toInt());
    filter->setCondition(exact);
    QCOMPARE(recordRows(controller), rowsWhere(model, [&](int r) {
                 return model.index(r, 2).data().toString() == anyText;
             }));
    QVERIFY(recordRows(controller).contains(0)); // the number matches the text "n"

    filter->setActive(false);
    QCOMPARE(view->filterEvents, QStringList({ "activated", "deactivated" }));
    QCOMPARE(controller.getRecordCount(), 40);
    // Switching off a filter that is already off must raise no second event.
    filter->setActive(false);
    QCOMPARE(view->filterEvents.size(), 2);
}

// With the filter active, edits and inserts in the model must show in the records at once; the
// test makes no refresh call in between.
void tst_GridFiltering::dataChangesRefilter()
{
    VariantTableModel model(3);
    model.setRows({ { 0, QString("x"), 1 }, { 1, QString("y"), 2 }, { 2, QString("x"), 3 } });
    GridModelController controller(new FilterView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(1, Qt::DisplayRole, QString("x"));
    controller.filter()->setCondition(tree);
    controller.filter()->setActive(true);
    QCOMPARE(recordRows(controller), QList<int>({ 0, 2 }));
    model.setData(model.index(1, 1), QString("x"));
    QCOMPARE(recordRows(controller), QList<int>({ 0, 1, 2 }));
    model.setData(model.index(0, 1), QString("X")); // equality keeps case
    QCOMPARE(recordRows(controller), QList<int>({ 1, 2 }));
    // Inserted behind the last row, so the earlier row numbers stay. New row 3 matches "x" and
    // becomes a record, row 4 with "z" does not.
    model.insertRowsAt(3, { { 3, QString("x"), 4 }, { 4, QString("z"), 5 } });
    QCOMPARE(recordRows(controller), QList<int>({ 1, 2, 3 }));
}

// Relation filter, user filter and find filter each get their own tree, and a row is a record only
// if all three accept it.
void tst_GridFiltering::threeFiltersTogether()
{
    VariantTableModel model(3);
    model.setRows(sampleRows(60));
    GridModelController controller(new FilterView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);

    auto tree = [](int column, const QVariant &value, GridFilterCondition::ValueOperator op) {
        auto *t = new GridFilterGroupCondition;
        t->addValue(column, Qt::DisplayRole, value, op);
        return t;
    };
    controller.relationFilter()->setCondition(tree(0, 10, GridFilterCondition::FilterGreaterEqual));
    controller.filter()->setCondition(tree(2, 30, GridFilterCondition::FilterLess));
    controller.findFilter()->setCondition(tree(1, QString("b"), GridFilterCondition::FilterLike));
    // All three are switched on within one update block, and the records are read only after it
    // ends.
    controller.beginUpdate();
    controller.relationFilter()->setActive(true);
    controller.filter()->setActive(true);
    controller.findFilter()->setActive(true);
    controller.endUpdate();
    const QList<int> expected = rowsWhere(model, [&](int r) {
        // Column 0 holds the row number, so r >= 10 stands for the relation filter. FilterLike is
        // expected to find "b" anywhere in the text in either case, so "Ab" and "bd" pass but "ac"
        // does not.
        return r >= 10 && model.index(r, 2).data().toInt() < 30
               && model.index(r, 1).data().toString().contains(QLatin1Char('b'), Qt::CaseInsensitive);
    });
    QVERIFY(!expected.isEmpty());
    QCOMPARE(recordRows(controller), expected);
}

// Combines a nested condition tree with grouping and sorting, and checks the result against the
// same work done by hand on the model rows.
void tst_GridFiltering::filterSortAndGroupAgainstReference()
{
    VariantTableModel model(3);
    model.setRows(sampleRows(300));
    GridModelController controller(new FilterView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);

    // (amount > 60 OR category like "b") AND NOT category blank
    auto *tree = new GridFilterGroupCondition;
    // Under FilterNot the first condition must hold and the one after it must not, so the order of
    // adding matters: the OR group goes in first, the blank test second. A blank category with
    // amount 80 passes the group and is still dropped.
    tree->setGroupOperator(GridFilterCondition::FilterNot);
    GridFilterGroupCondition *either = tree->addGroup(GridFilterCondition::FilterOr);
    either->addValue(2, Qt::DisplayRole, 60, GridFilterCondition::FilterGreater);
    either->addValue(1, Qt::DisplayRole, QString("b"), GridFilterCondition::FilterLike);
    tree->addValue(1, Qt::DisplayRole, QVariant());
    controller.filter()->setCondition(tree);

    controller.beginUpdate();
    controller.filter()->setActive(true);
    controller.setGroupOrder(controller.getDataBinding(1), 0, Zarvel::SortAscending);
    controller.setSortOrder(controller.getDataBinding(2), 0, Zarvel::SortDescending);
    controller.endUpdate();

    auto amountOf = [&](int r) { return model.index(r, 2).data().toInt(); };
    auto categoryOf = [&](int r) { return model.index(r, 1).data().toString(); };
    QList<int> expected = rowsWhere(model, [&](int r) {
        const QString category = categoryOf(r);
        // isEmpty() covers both the null cells and the empty strings, as the blank condition has
        // to.
        return !category.isEmpty() && (amountOf(r) > 60 || category.contains(QLatin1Char('b'), Qt::CaseInsensitive));
    });
    // Groups without regard to case, amounts downwards; numbers held as text
    // sort after numbers of the same column, as the comparison orders kinds.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        // "ab" and "Ab" compare equal here and share a group. Rows equal in category and amount
        // keep their model order, which is why the sort must be stable.
        if (const int k = QString::compare(categoryOf(a), categoryOf(b), Qt::CaseInsensitive))
            return k < 0;
        const QVariant va = model.index(a, 2).data();
        const QVariant vb = model.index(b, 2).data();
        const bool ta = va.typeId() == QMetaType::QString;
        const bool tb = vb.typeId() == QMetaType::QString;
        if (ta != tb)
            return ta; // descending: text after numbers ascending, so first
        // Two texts compare as text, not by number: descending, "9" comes before "36".
        return ta ? QString::compare(va.toString(), vb.toString(), Qt::CaseInsensitive) > 0 : va.toInt() > vb.toInt();
    });
    QCOMPARE(recordRows(controller), expected);

    QStringList groupValues;
    // The rows are already ordered by category, so a new group begins wherever the category
    // differs from the last one noted.
    for (int r : std::as_const(expected)) {
        if (groupValues.isEmpty() || QString::compare(groupValues.last(), categoryOf(r), Qt::CaseInsensitive) != 0)
            groupValues.append(categoryOf(r));
    }
    QCOMPARE(controller.modelGroupCount(), groupValues.size());
    for (int g = 0; g < controller.modelGroupCount(); ++g) {
        const GridModelGroup *group = controller.modelGroup(g);
        // Compared without case, because a group may hold several spellings and the test does not
        // fix which one becomes its value.
        QCOMPARE(QString::compare(group->value.toString(), groupValues.at(g), Qt::CaseInsensitive), 0);
        // firstRecord and lastRecord are both inclusive and count records, not model rows, so they
        // index the expected list directly.
        for (int rec = group->firstRecord; rec <= group->lastRecord; ++rec)
            QCOMPARE(QString::compare(categoryOf(expected.at(rec)), groupValues.at(g), Qt::CaseInsensitive), 0);
    }
}

void tst_GridFiltering::clearedWithTheModel()
{
    VariantTableModel model(3);
    model.setRows(sampleRows(20));
    auto *view = new FilterView;
    GridModelController controller(view);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(0, Qt::DisplayRole, 3);
    controller.filter()->setCondition(tree);
    controller.filter()->setActive(true);
    QCOMPARE(controller.getRecordCount(), 1);
    // Drops the activation event, so that the check below sees only what clearFilters() raises:
    // unlike setActive(false), it must stay silent.
    view->filterEvents.clear();

    controller.clearFilters();
    QVERIFY(!controller.filter()->isActive());
    QVERIFY(!controller.filter()->condition());
    QVERIFY(view->filterEvents.isEmpty());
    controller.refresh();
    QCOMPARE(controller.getRecordCount(), 20);

    controller.filter()->setCondition(tree = new GridFilterGroupCondition);
    tree->addValue(0, Qt::DisplayRole, 3);
    controller.filter()->setActive(true);
    QCOMPARE(controller.getRecordCount(), 1);
    // Another model starts without the filter.
    VariantTableModel other(3);
    // These five rows include id 3, so a filter that survived the change of model would leave 1
    // record instead of 5.
    other.setRows(sampleRows(5));
    // The column bindings are released before the controller is given another model.
    releaser.release();
    controller.setModel(&other);
    QVERIFY(!controller.filter()->isActive());
    QVERIFY(!controller.filter()->condition());
    QCOMPARE(controller.getRecordCount(), 5);
}

QTEST_MAIN(tst_GridFiltering)
void tst_GridFiltering::wholeBlockAgreesWithRowByRow_data()
{
    // Both operators travel as plain int and are cast back to their enums in the test.
    QTest::addColumn<int>("groupOperator");
    QTest::addColumn<int>("valueOperator");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("secondCondition");
    using C = GridFilterCondition;
    using G = GridFilterGroupCondition;
    // Mixes values that compare as numbers with ones that do not, such as text, NaN and blank, and
    // includes lists of two values.
    const struct
    {
        const char *name;
        int op;
        QVariantList values;
    } cases[] = {
        { "less int", C::FilterLess, { 7 } },
        { "less-equal int", C::FilterLessEqual, { 7 } },
        { "greater long long", C::FilterGreater, { qlonglong(12) } },
        { "greater-equal double", C::FilterGreaterEqual, { 7.5 } },
        { "less double", C::FilterLess, { -2.25 } },
        { "less two ints", C::FilterLess, { 20, 5 } },
        { "greater int and double", C::FilterGreater, { 3, 4.5 } },
        { "less text", C::FilterLess, { QStringLiteral("5") } },
        { "greater NaN", C::FilterGreater, { std::nan("") } },
        { "less blank", C::FilterLess, { QVariant() } },
        { "equal", C::FilterEqual, { 7, QVariant() } },
        { "not equal", C::FilterNotEqual, { 7.5 } },
        { "like", C::FilterLike, { QStringLiteral("1") } },
    };
    // 13 cases, 3 group operators and one or two conditions make 78 data rows. The tag contains
    // all three parts, so each row has a name of its own.
    for (const auto &c : cases) {
        for (int g : { int(G::FilterAnd), int(G::FilterOr), int(G::FilterNot) }) {
            for (bool second : { false, true }) {
                QTest::addRow("%s, group %d%s", c.name, g, second ? ", two conditions" : "")
                    << g << c.op << c.values << second;
            }
        }
    }
}

// Filters the same mixed column twice, first with conditions asked row by row and then with the
// plain ones, and requires the same records.
void tst_GridFiltering::wholeBlockAgreesWithRowByRow()
{
    QFETCH(int, groupOperator);
    QFETCH(int, valueOperator);
    QFETCH(QVariantList, values);
    QFETCH(bool, secondCondition);

    VariantTableModel model(3);
    model.setRows(mixedRows(140));
    GridModelController controller(new FilterView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    GridFilter *filter = controller.filter();

    // Builds the same tree for either way of reading; only the class of the value conditions
    // differs.
    const auto build = [&](bool rowByRow) {
        auto *tree = new GridFilterGroupCondition;
        tree->setGroupOperator(GridFilterGroupCondition::GroupOperator(groupOperator));
        const auto add = [&](int column, GridFilterCondition::ValueOperator op, const QVariantList &vs) {
            auto *value = new GridFilterValueCondition;
            value->setModelColumn(column);
            value->setModelRole(Qt::DisplayRole);
            value->setValueOperator(op);
            for (const QVariant &v : vs)
                value->addValue(v);
            if (rowByRow) {
                tree->addCondition(new RowByRowCondition(*value));
                // The tree received only the copy, so the original is still owned here. In the
                // other branch it goes into the tree and must not be deleted.
                delete value;
            } else {
                tree->addCondition(value);
            }
        };
        add(1, GridFilterCondition::ValueOperator(valueOperator), values);
        if (secondCondition)
            add(2, GridFilterCondition::FilterGreaterEqual, { 0 });
        return tree;
    };

    // The row-by-row tree runs first, and its records serve as the reference for the tree set
    // afterwards on the still active filter.
    filter->setCondition(build(true));
    filter->setActive(true);
    const QList<int> expected = recordRows(controller);
    filter->setCondition(build(false));
    QCOMPARE(recordRows(controller), expected);
    // Each row is what the tree answers for it on its own.
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(expected.contains(r), filter->condition()->isTrue(model.index(r, 0)));
}

#include "tst_gridfiltering.moc"
