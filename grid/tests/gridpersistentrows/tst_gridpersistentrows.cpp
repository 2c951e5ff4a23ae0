// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridmodelrecords.h>
#include <gridpersistentrow.h>
#include <gridrow.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>
#include <numeric>

namespace
{
using C = GridModelController;

// The item model moves rows only by taking and inserting them, which reports
// a removal and an insertion. This one reports a real move within one parent
// by moving the rows' values, so it serves tables and the leaves of a tree.
class MovingItemModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // The move is a permutation of values: the items stay where they are and take over other rows'
    // data, while the base class re-points persistent indexes between beginMoveRows and
    // endMoveRows. Both have to describe the same permutation, or a persistent index would end up
    // on a row holding another row's values.
    bool moveRows(const QModelIndex &sourceParent, int first, int count, const QModelIndex &destinationParent,
                  int destination) override
    {
        if (sourceParent != destinationParent || count <= 0)
            return false;
        // Both counts are taken before beginMoveRows; a move inside one parent leaves them
        // unchanged, so they hold for the whole function.
        const int rows = rowCount(sourceParent);
        const int columns = columnCount(sourceParent);
        for (int r = 0; r < rows; ++r) {
            // Children belong to the item, and the items are not moved here. A row with children
            // would leave its subtree behind at the old position, so one such row under the parent
            // refuses the whole move, before a signal has gone out.
            if (hasChildren(index(r, 0, sourceParent)))
                return false;
        }
        // beginMoveRows takes an inclusive last row, hence the minus one. It returns false for a
        // destination inside or directly next to the moved block, where nothing would move, and
        // then no value has been touched.
        if (!beginMoveRows(sourceParent, first, first + count - 1, destinationParent, destination))
            return false;
        // order[r] is the old row whose values new row r receives. It starts as the identity and
        // is rearranged by cutting the block out and putting it back.
        std::vector<int> order(static_cast<size_t>(rows));
        std::iota(order.begin(), order.end(), 0);
        std::vector<int> block(order.begin() + first, order.begin() + first + count);
        order.erase(order.begin() + first, order.begin() + first + count);
        // The destination counts rows as they stand before the move. Once the block is cut out,
        // positions below it have shifted up by count. Moving rows 0..1 of six to 5 leaves
        // 2,3,4,5, the block goes in at 5 - 2 = 3, and the order becomes 2,3,4,0,1,5.
        const int at = destination > first ? destination - count : destination;
        order.insert(order.begin() + at, block.begin(), block.end());
        // All values are read before the first write, because the writes below overwrite rows that
        // later rows still need as their source.
        QList<QList<QMap<int, QVariant>>> values(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                values[r].append(itemData(index(r, c, sourceParent)));
        }
        {
            // Rewriting the cells would send data changes in the middle of the announced move. The
            // blocker ends with its scope, before endMoveRows, whose signal must get through to
            // the listeners.
            const QSignalBlocker quiet(this);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    // Clearing first makes sure that no role of the row's former occupant stays
                    // beside the new values.
                    clearItemData(index(r, c, sourceParent));
                    setItemData(index(r, c, sourceParent), values[order[size_t(r)]][c]);
                }
            }
        }
        // Persistent indexes switch to their new rows here, so the values must already be in
        // place.
        endMoveRows();
        return true;
    }
};

// The kind decides which model followModel fills and which operations followModel_data pairs with
// it.
enum ModelKind
{
    StandardTable,
    StandardTree,
    MovingTree // the test tree model: moves carry subtrees, also across parents
};

// The changes followModel applies. Destinations are given in numbering from before the move:
// MoveDown brings the two rows to rest at 3 and 4, MoveUp at 1 and 2.
enum Operation
{
    InsertAbove,
    InsertBelow,
    InsertUnderOtherParent,
    RemoveAbove,
    RemoveBelow,
    RemoveRowsThemselves,
    RemoveUnderOtherParent,
    RemoveAncestor,
    MoveDown, // rows 0..1 to destination 5
    MoveUp, // rows 4..5 to destination 1
    MoveAcrossParents,
    ModelSort,
    Reset
};

// The items have no owner until the returned list is passed to appendRow or insertRow, which takes
// them over. The value is stored as text; the values used here are single digits, so text order
// and number order agree.
QList<QStandardItem *> standardRow(const QString &label, int value)
{
    return { new QStandardItem(label), new QStandardItem(QString::number(value)) };
}

// A table of eight rows, or a tree of six top rows: top row 0 with six
// leaves (the rows moved inside the tree), top row 1 with two children of
// which the first has two children of its own, top row 3 with one leaf.
void fillStandard(QStandardItemModel &model, bool tree)
{
    // Set explicitly because model.clear() also drops the columns, and the reset case in pinning()
    // fills the same model a second time.
    model.setColumnCount(2);
    // The second column of the table reads 0,5,3,1,6,4,2,0 from top to bottom. Rows 0 and 7 tie,
    // so a sort on that column also has to settle equal values.
    const int top = tree ? 6 : 8;
    for (int r = 0; r < top; ++r)
        model.appendRow(standardRow(QStringLiteral("r%1").arg(r), (r * 5) % 7));
    if (!tree)
        return;
    // These six leaves carry 0,3,1,4,2,0, again with a tie, between the first and the last. None
    // of them has children, which is what MovingItemModel::moveRows demands of the rows it moves.
    QStandardItem *leaves = model.item(0);
    for (int r = 0; r < 6; ++r)
        leaves->appendRow(standardRow(QStringLiteral("r0.%1").arg(r), (r * 3) % 5));
    QStandardItem *inner = model.item(1);
    inner->appendRow(standardRow(QStringLiteral("r1.0"), 1));
    inner->appendRow(standardRow(QStringLiteral("r1.1"), 0));
    inner->child(0)->appendRow(standardRow(QStringLiteral("r1.0.0"), 4));
    inner->child(0)->appendRow(standardRow(QStringLiteral("r1.0.1"), 2));
    model.item(3)->appendRow(standardRow(QStringLiteral("r3.0"), 9));
}

// The same shape in the test tree model, whose moves carry subtrees.
void fillMoving(IntTreeModel &model)
{
    // Nodes are added straight to the tree, so this belongs before the model is handed to a
    // controller, as followModel does it.
    IntTreeModel::Node *root = model.root();
    for (int r = 0; r < 6; ++r)
        IntTreeModel::add(root, r);
    for (int r = 0; r < 6; ++r)
        IntTreeModel::add(root->children[0].get(), 100 + r);
    IntTreeModel::Node *inner = root->children[1].get();
    IntTreeModel::Node *first = IntTreeModel::add(inner, 110);
    IntTreeModel::add(inner, 111);
    IntTreeModel::add(first, 1100);
    IntTreeModel::add(first, 1101);
    IntTreeModel::add(root->children[3].get(), 130);
}

// Walks depth first and lists a parent ahead of its children. Recursion goes through the column 0
// index, under which the rows of both models have their children.
void collectIndexes(const QAbstractItemModel *model, const QModelIndex &parent, QList<QModelIndex> &out)
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        out.append(i);
        // Rows of a table are also held in their second column: a row is
        // re-pointed in its own column.
        if (model->columnCount(parent) > 1 && r % 2)
            out.append(model->index(r, 1, parent));
        collectIndexes(model, i, out);
    }
}

// Rows go in one at a time, so an insertion of two reaches the controller as separate changes.
// Inserting at row + i keeps them together, starting at the requested row.
void insertRows(QAbstractItemModel *model, const QModelIndex &parent, int row, int count)
{
    if (auto *standard = qobject_cast<QStandardItemModel *>(model)) {
        // An invalid parent stands for the top level, which QStandardItemModel represents by its
        // invisible root item.
        QStandardItem *p = parent.isValid() ? standard->itemFromIndex(parent) : standard->invisibleRootItem();
        for (int i = 0; i < count; ++i)
            p->insertRow(row + i, standardRow(QStringLiteral("new"), 3));
        return;
    }
    // The cast is unchecked: a model that is not a QStandardItemModel must be an IntTreeModel
    // here.
    auto *tree = static_cast<IntTreeModel *>(model);
    for (int i = 0; i < count; ++i)
        tree->insertValue(parent, row + i, 77);
}

// Rows pinned to the beginning and the end as the records must list them:
// each zone in rule order, then model order; everything else as the rules say.
QList<QModelIndex> zonedRecords(const GridModelController *c, const QList<QModelIndex> &begin,
                                const QList<QModelIndex> &end)
{
    // Sorting by row first and then stably by the rules leaves rows the rules consider equal in
    // model order. row() counts within one parent, so the first sort means model order just for a
    // zone whose rows are siblings.
    auto byRules = [c](QList<QModelIndex> zone) {
        std::sort(zone.begin(), zone.end(),
                  [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        std::stable_sort(zone.begin(), zone.end(),
                         [c](const QModelIndex &a, const QModelIndex &b) { return lessByRules(c, a, b); });
        return zone;
    };
    // The middle is the full expected list with the pinned rows taken out. A pinned row that list
    // lacks, such as a leaf under a collapsed parent, simply has nothing to remove and still
    // appears in its zone.
    QList<QModelIndex> middle = expectedRecords(c);
    for (const QModelIndex &i : begin + end)
        middle.removeAll(i);
    return byRules(begin) + middle + byRules(end);
}

// Stops at the first match and searches the first column through the levels below. With no match,
// value(0) gives an invalid index instead of an out-of-range access. The result is a plain index,
// so callers look a row up again after changing the model.
QModelIndex byLabel(const QStandardItemModel &model, const QString &label)
{
    const QModelIndexList found
        = model.match(model.index(0, 0), Qt::DisplayRole, label, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}
} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data to supply the rows for
// the slot of the same name. The class has no members, so each test builds its own models and
// controllers and none depends on another having run.
class tst_GridPersistentRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followModel_data();
    void followModel();
    void newModelInvalidates();
    void valuesAndCopies();
    void deadControllerAnswersNothing();
    void assignedRowJoinsItsController();
    void setFromAnotherControllersRow();
    void groupRowReference();
    void pinning_data();
    void pinning();
};

void tst_GridPersistentRows::followModel_data()
{
    // Both enums travel as int; followModel compares the kind as a number and casts the operation
    // back for its switch.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    const struct
    {
        const char *name;
        ModelKind kind;
    } kinds[] = { { "table", StandardTable }, { "tree", StandardTree }, { "moving tree", MovingTree } };
    const struct
    {
        const char *name;
        Operation operation;
        // False where the operation needs a row with children or a second parent, which a table
        // cannot offer.
        bool tableToo;
        // True where followModel calls sort() or clear() on the item model object itself. With the
        // moving tree the controller shows a different model, so such a call would change nothing
        // under test.
        bool standardOnly;
    } operations[] = {
        { "insert above", InsertAbove, true, false },
        { "insert below", InsertBelow, true, false },
        { "insert under another parent", InsertUnderOtherParent, false, false },
        { "remove above", RemoveAbove, true, false },
        { "remove below", RemoveBelow, true, false },
        { "remove the rows themselves", RemoveRowsThemselves, true, false },
        { "remove under another parent", RemoveUnderOtherParent, false, false },
        { "remove an ancestor", RemoveAncestor, false, false },
        { "move 0..1 to 5", MoveDown, true, false },
        { "move 4..5 to 1", MoveUp, true, false },
        { "move across parents", MoveAcrossParents, false, false },
        { "model sort", ModelSort, true, true },
        { "reset", Reset, true, true },
    };
    // The filters leave 9 cases for the table, 12 for the tree and 11 for the moving tree, 32 in
    // total.
    for (const auto &k : kinds) {
        for (const auto &o : operations) {
            if (k.kind == StandardTable && !o.tableToo)
                continue;
            if (k.kind == MovingTree && o.standardOnly)
                continue;
            // MovingItemModel::moveRows returns false when the two parents differ, so the QVERIFY
            // around the move would fail for this pair.
            if (k.kind == StandardTree && o.operation == MoveAcrossParents)
                continue;
            QTest::addRow("%s, %s", k.name, o.name) << int(k.kind) << int(o.operation);
        }
    }
}

// Every row of the model is held twice, by a persistent row and by the
// model's own persistent index; after the change both must agree.
void tst_GridPersistentRows::followModel()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    const bool tree = kind != StandardTable;
    // Both models exist in every run, and model points at the one in use. They are declared before
    // the controller and so are destroyed after it.
    MovingItemModel standard;
    IntTreeModel moving;
    QAbstractItemModel *model = &standard;
    if (kind == MovingTree) {
        fillMoving(moving);
        model = &moving;
    } else {
        fillStandard(standard, tree);
    }
    GridModelController c(new FakeGridView(nullptr, tree));
    c.setModel(model);
    // The deepest rows are on the third level, so five levels open the whole tree and give every
    // row a record. The size comparison below depends on that.
    c.expandToLevel(5);
    // Plain indexes from before the change. Afterwards they are out of date and serve just to name
    // the original position in failure messages.
    QList<QModelIndex> all;
    collectIndexes(model, QModelIndex(), all);
    // Rows are held by pointer so that each keeps its address while the vector grows. Declared
    // after the controller, they are destroyed before it.
    std::vector<std::unique_ptr<GridPersistentRow>> rows;
    QList<QPersistentModelIndex> held;
    for (const QModelIndex &i : std::as_const(all)) {
        rows.push_back(std::make_unique<GridPersistentRow>(&c, i));
        held.append(QPersistentModelIndex(i));
    }
    const auto firstColumn = [](const QModelIndex &i) { return i.column() == 0; };
    // Second-column entries point to rows already counted through their first column, so they are
    // left out of the count.
    QCOMPARE(actualRecords(&c).size(), std::count_if(all.cbegin(), all.cend(), firstColumn));

    // Rows moved inside the tree are the leaves of top row 0 in the item
    // model; the test tree model moves top rows with their subtrees.
    const QModelIndex moveParent = kind == StandardTree ? model->index(0, 0) : QModelIndex();
    // Top row 1, the parent with two children. The operations that use it are not generated for
    // the table, where it stays invalid.
    const QModelIndex other = tree ? model->index(1, 0) : QModelIndex();
    switch (Operation(operation)) {
    case InsertAbove: insertRows(model, QModelIndex(), 1, 2); break;
    case InsertBelow: insertRows(model, QModelIndex(), model->rowCount(), 2); break;
    case InsertUnderOtherParent: insertRows(model, other, 0, 2); break;
    case RemoveAbove: QVERIFY(model->removeRows(0, 1)); break;
    case RemoveBelow: QVERIFY(model->removeRows(model->rowCount() - 1, 1)); break;
    // Takes out rows 2 and 3, both of which are held. In a tree, row 3 takes its leaf along, so a
    // held descendant has to become invalid too.
    case RemoveRowsThemselves: QVERIFY(model->removeRows(2, 2)); break;
    case RemoveUnderOtherParent: QVERIFY(model->removeRows(1, 1, other)); break;
    // The same call as an ordinary removal, but top row 1 carries four descendants on two levels,
    // and the rows holding them must become invalid with it.
    case RemoveAncestor: QVERIFY(model->removeRows(1, 1)); break;
    case MoveDown: QVERIFY(model->moveRows(moveParent, 0, 2, moveParent, 5)); break;
    case MoveUp: QVERIFY(model->moveRows(moveParent, 4, 2, moveParent, 1)); break;
    case MoveAcrossParents:
        // The first child of top row 1 carries two children of its own.
        QVERIFY(model->moveRows(other, 0, 1, model->index(3, 0), 1));
        break;
    // Sorting rearranges the rows as a layout change, without row move signals. In the table the
    // rows with values 6,5,4,3,2,1 come first, which are the old rows 4,1,5,2,6,3.
    case ModelSort: standard.sort(1, Qt::DescendingOrder); break;
    case Reset: standard.clear(); break;
    }

    int valid = 0;
    // rows, held and all were filled in the same order, so one k addresses the same original index
    // in each of them.
    for (size_t k = 0; k < rows.size(); ++k) {
        const GridPersistentRow &row = *rows[k];
        const QPersistentModelIndex &want = held.at(qsizetype(k));
        const QByteArray what = QByteArray("row ") + QByteArray::number(qulonglong(k)) + " held at "
            + QByteArray::number(all.at(qsizetype(k)).row()) + "," + QByteArray::number(all.at(qsizetype(k)).column());
        // The persistent index is the reference: a row must be lost exactly when Qt's own index is
        // lost.
        QVERIFY2(row.isValid() == want.isValid(), what.constData());
        if (!want.isValid()) {
            // An invalid row must answer -1 and an empty grid row rather than its last known
            // position.
            QCOMPARE(row.record(), -1);
            QCOMPARE(row.rowIndex(), -1);
            QVERIFY(!row.row().isValid());
            continue;
        }
        ++valid;
        QVERIFY2(row.modelIndex() == QModelIndex(want), what.constData());
        // Records are listed by their first column, so a row held in the second column is looked
        // up through its sibling. indexOf gives -1 for an unlisted row, the same answer record()
        // has to give.
        const int record = actualRecords(&c).indexOf(want.sibling(want.row(), 0));
        QCOMPARE(row.record(), record);
        // Without groups a data row's grid row is its record.
        QCOMPARE(row.rowIndex(), record);
        if (record >= 0)
            QCOMPARE(row.row().modelIndex(0), want.sibling(want.row(), 0));
    }
    // Without this count, a change that invalidated everything would pass the loop above, since
    // the loop accepts any row whose reference is invalid too.
    if (operation == Reset)
        QCOMPARE(valid, 0);
    else
        QVERIFY(valid > 0);
    // Covers what the loop cannot see: rows inserted by the operation, which nothing was holding,
    // and the order of the whole list.
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
}

void tst_GridPersistentRows::newModelInvalidates()
{
    MovingItemModel first;
    fillStandard(first, false);
    // Same shape and labels as the first model. QModelIndex comparison includes the model, so a
    // row still pointing into the first one cannot pass for a row of the second.
    MovingItemModel second;
    fillStandard(second, false);
    GridModelController c(new FakeGridView);
    c.setModel(&first);
    GridPersistentRow row(&c, first.index(3, 0));
    row.setValue(1, 42);
    c.setModel(&second);
    QVERIFY(!row.isValid());
    // Losing the model costs the row its index, but not its controller or its stored values.
    QCOMPARE(row.controller(), &c);
    QCOMPARE(row.getValue(1), QVariant(42));
    // The old model no longer reaches the row.
    first.insertRows(0, 2);
    QVERIFY(!row.isValid());
    // Pointing the row into the new model is enough for it to be followed again: one row inserted
    // above takes it from 2 to 3.
    row.setModelIndex(second.index(2, 0));
    second.insertRows(0, 1);
    QCOMPARE(row.modelIndex(), second.index(3, 0));
}

void tst_GridPersistentRows::valuesAndCopies()
{
    MovingItemModel model;
    fillStandard(model, false);
    GridModelController c(new FakeGridView);
    c.setModel(&model);
    GridPersistentRow row(&c, model.index(2, 0));
    QVERIFY(!row.hasValues());
    // The table has two columns; the keys 7 and 8 show that stored values are not tied to columns
    // the model has. An unset key gives an invalid QVariant.
    QVERIFY(!row.getValue(7).isValid());
    row.setValue(7, QStringLiteral("seven"));
    row.setValue(8, 8);
    QVERIFY(row.hasValue(7));
    QCOMPARE(row.getValue(8), QVariant(8));
    // Storing an invalid QVariant removes the entry, so hasValue() turns false instead of
    // reporting an empty value.
    row.setValue(8, QVariant());
    QVERIFY(!row.hasValue(8));
    QVERIFY(!row.getValue(8).isValid());
    // The column index is likewise accepted beyond the model's two columns. It belongs to the
    // reference, so the copy below takes it over.
    row.setColumnIndex(4);

    // A copy takes the reference, not the values, and follows rows itself.
    GridPersistentRow copy(row);
    QCOMPARE(copy.controller(), &c);
    QCOMPARE(copy.modelIndex(), row.modelIndex());
    QCOMPARE(copy.columnIndex(), 4);
    QVERIFY(!copy.hasValues());
    // Assignment keeps the target's values.
    GridPersistentRow target(&c, model.index(6, 0));
    target.setValue(1, 1);
    target = row;
    QCOMPARE(target.modelIndex(), model.index(2, 0));
    QCOMPARE(target.getValue(1), QVariant(1));
    // The values of the source do not come along either: key 7 is set in row and stays unset in
    // target.
    QVERIFY(!target.hasValue(7));
    // Assigning a row to itself must leave its reference standing. An assignment that let go of
    // the old reference before reading the source would lose it here.
    target = target;
    QCOMPARE(target.modelIndex(), model.index(2, 0));

    // All three rows refer to row 2 and must arrive at 5, which takes the copy and the assigned
    // row being followed in their own right.
    model.insertRows(0, 3);
    QCOMPARE(row.modelIndex(), model.index(5, 0));
    QCOMPARE(copy.modelIndex(), model.index(5, 0));
    QCOMPARE(target.modelIndex(), model.index(5, 0));
    QCOMPARE(row.getValue(7), QVariant(QStringLiteral("seven")));

    // clear() keeps the controller and the values.
    row.clear();
    QVERIFY(!row.isValid());
    QCOMPARE(row.columnIndex(), -1);
    QCOMPARE(row.controller(), &c);
    QVERIFY(row.hasValue(7));
    QCOMPARE(row.record(), -1);
}

// Here the rows outlive their controller, while the model outlives both. What is checked is that a
// row left without a controller gives empty answers instead of reaching for the destroyed object.
void tst_GridPersistentRows::deadControllerAnswersNothing()
{
    MovingItemModel model;
    fillStandard(model, false);
    auto c = std::make_unique<GridModelController>(new FakeGridView);
    c->setModel(&model);
    GridPersistentRow row(c.get(), model.index(3, 0));
    // Built from a grid row rather than from a controller and an index, so the second constructor
    // is put through the same loss of the controller.
    GridPersistentRow fromGridRow(c->getGridRow(2));
    QCOMPARE(row.record(), 3);
    QCOMPARE(row.rowIndex(), 3);
    c.reset();
    // The controller let go of its model first, which cleared the row.
    QVERIFY(!row.controller());
    QVERIFY(!row.isValid());
    // Pointed at a row again it is valid, but asks no one about it.
    row.setModelIndex(model.index(3, 0));
    fromGridRow.setModelIndex(model.index(2, 0));
    // Validity depends on the index alone; record(), rowIndex() and row() need a controller and
    // come back empty without one.
    QVERIFY(row.isValid());
    QCOMPARE(row.record(), -1);
    QCOMPARE(row.rowIndex(), -1);
    QVERIFY(!row.row().isValid());
    QCOMPARE(fromGridRow.rowIndex(), -1);
    // Copies of a detached row are detached too; the model no longer moves them.
    GridPersistentRow copy(row);
    QVERIFY(!copy.controller());
    // A followed row would go from 3 to 4. The detached copy keeps the plain position 3, although
    // another row stands there now.
    model.insertRows(0, 1);
    QCOMPARE(copy.modelIndex().row(), 3);
}

// Run under the address sanitizer this catches a row left in the set of a
// controller it no longer refers to: that controller's destructor would write
// through the dangling pointer.
void tst_GridPersistentRows::assignedRowJoinsItsController()
{
    MovingItemModel firstModel;
    fillStandard(firstModel, false);
    MovingItemModel secondModel;
    fillStandard(secondModel, false);
    auto first = std::make_unique<GridModelController>(new FakeGridView);
    auto second = std::make_unique<GridModelController>(new FakeGridView);
    first->setModel(&firstModel);
    second->setModel(&secondModel);
    // Stays alive until the end of the function and so is still attached when the second
    // controller is destroyed.
    const GridPersistentRow source(second.get(), secondModel.index(4, 0));
    {
        // The inner scope destroys this row before first.reset() runs, which is the order in which
        // a leftover registration with the first controller would do damage.
        GridPersistentRow row(first.get(), firstModel.index(1, 0));
        row = source;
        QCOMPARE(row.controller(), second.get());
        // Only the second controller moves it now.
        firstModel.insertRows(0, 2);
        // Had the first controller still been moving the row, the two rows inserted above would
        // have taken it from 4 to 6.
        QCOMPARE(row.modelIndex(), secondModel.index(4, 0));
        secondModel.insertRows(0, 1);
        QCOMPARE(row.modelIndex(), secondModel.index(5, 0));
        QCOMPARE(row.record(), 5);
    }
    first.reset();
    // A row assigned from a detached row is detached as well.
    GridPersistentRow row(second.get(), secondModel.index(0, 0));
    // A valid index without a controller is allowed and gives a detached row from the start.
    GridPersistentRow detached(nullptr, secondModel.index(1, 0));
    row = detached;
    QVERIFY(!row.controller());
    // An attached row would move to 2. Staying at 1 shows that the assignment also ended the row's
    // tie to the second controller.
    secondModel.insertRows(0, 1);
    QCOMPARE(row.modelIndex().row(), 1);
    // Destroyed while both source, which is still attached, and row, which has left, are alive.
    second.reset();
}

void tst_GridPersistentRows::setFromAnotherControllersRow()
{
    MovingItemModel firstModel;
    fillStandard(firstModel, false);
    MovingItemModel secondModel;
    fillStandard(secondModel, false);
    auto first = std::make_unique<GridModelController>(new FakeGridView);
    GridModelController second(new FakeGridView);
    first->setModel(&firstModel);
    second.setModel(&secondModel);
    {
        GridPersistentRow row(first.get(), firstModel.index(1, 0));
        // set() takes over the controller of the grid row along with its index, so the row must
        // leave the first controller and join the second.
        row.set(second.getGridRow(2));
        QCOMPARE(row.controller(), &second);
        QCOMPARE(row.modelIndex(), secondModel.index(2, 0));
        // Removing a row above takes it from 2 to 1, which proves that the second controller is
        // the one following it.
        secondModel.removeRows(0, 1);
        QCOMPARE(row.modelIndex(), secondModel.index(1, 0));
        // An empty grid row leaves the controller as it is.
        row.set(GridRow());
        QCOMPARE(row.controller(), &second);
        QVERIFY(!row.isValid());
    }
    // The row is already gone, so nothing of it may remain with the first controller when that is
    // destroyed.
    first.reset();
}

// A group row has no model row of its own and is held through the index of a data row in the
// group. These checks cover how such a reference is told apart from one to that data row.
void tst_GridPersistentRows::groupRowReference()
{
    VariantTableModel model(2);
    model.setRows({ { 1, 10 }, { 2, 20 }, { 1, 30 }, { 2, 40 } });
    GridModelController c(new FakeGridView);
    // Declared after the controller, so its destructor runs while the controller still exists.
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    // Rows: group 1, data 0, data 2, group 2, data 1, data 3.
    GridPersistentRow group(c.getGridRow(3));
    GridPersistentRow data(c.getGridRow(4));
    // Grid rows 3 and 4 share the model index of data row 1, the first in group 2. The group
    // column, 0 here, is what separates the group row from the data row.
    QCOMPARE(group.groupModelColumn(), 0);
    QCOMPARE(group.modelIndex(), data.modelIndex());
    QCOMPARE(group.rowIndex(), 3);
    QCOMPARE(data.rowIndex(), 4);
    QVERIFY(group.equal(c.getGridRow(3)));
    // equal() has to look beyond the model index, which is the same for both grid rows.
    QVERIFY(!group.equal(c.getGridRow(4)));
    QVERIFY(data.equal(c.getGridRow(4)));
    // Rows inserted above move both; the group row is still found by column.
    model.insertRowsAt(0, { { 0, 5 } });
    // The new value 0 sorts ahead of 1 and 2 and forms a group of its own above. The checks go
    // through rowIndex(), so they need no fixed numbers for where the rows end up.
    QCOMPARE(c.getGridRow(group.rowIndex()).type(), GridRow::GroupRow);
    QCOMPARE(c.getGridRow(group.rowIndex()).modelIndex(0), group.modelIndex());
    QCOMPARE(c.getGridRow(data.rowIndex()).type(), GridRow::DataRow);
    QCOMPARE(c.getGridRow(data.rowIndex()).modelIndex(0), data.modelIndex());
}

// Each case pins and changes rows in its own branch of pinning() and then goes through the same
// closing checks there.
enum PinCase
{
    RefuseParent,
    PinTwice,
    UnpinReturns,
    DescendantsReport,
    ZonesKeepSortOrder,
    LeafUnderCollapsedParent,
    ResetPurges,
    RemovedPinnedRowPurged,
    FollowsInsertAbove,
    SortThenPinInOneBatch,
    PinThenSortInOneBatch,
    GroupThenPinInOneBatch
};

void tst_GridPersistentRows::pinning_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("a row with children is refused") << int(RefuseParent);
    QTest::newRow("the same position twice") << int(PinTwice);
    QTest::newRow("unpinned row returns to its place") << int(UnpinReturns);
    QTest::newRow("descendants report the ancestor") << int(DescendantsReport);
    QTest::newRow("a zone keeps the sort order") << int(ZonesKeepSortOrder);
    QTest::newRow("leaf under a collapsed parent") << int(LeafUnderCollapsedParent);
    QTest::newRow("reset purges") << int(ResetPurges);
    QTest::newRow("removed pinned row purged") << int(RemovedPinnedRowPurged);
    QTest::newRow("follows rows inserted above") << int(FollowsInsertAbove);
    QTest::newRow("sort, then pin, one batch") << int(SortThenPinInOneBatch);
    QTest::newRow("pin, then sort, one batch") << int(PinThenSortInOneBatch);
    QTest::newRow("group, then pin, one batch") << int(GroupThenPinInOneBatch);
}

// In the table, values 0,5,3,1,6,4,2,0 sorted descending give the row order 4,1,5,2,6,3,0,7. That
// is the order the zones and the middle are built from. The batch cases start unsorted and set
// their order inside the batch.
void tst_GridPersistentRows::pinning()
{
    QFETCH(int, which);
    // These three cases need rows with children; the others use the table of eight rows.
    const bool tree = which == RefuseParent || which == DescendantsReport || which == LeafUnderCollapsedParent;
    MovingItemModel model;
    fillStandard(model, tree);
    auto *view = new FakeGridView(nullptr, tree);
    GridModelController c(view);
    const ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    if (tree)
        c.expandToLevel(5);
    // Sorted by the second column descending, ties in model order.
    if (which != SortThenPinInOneBatch && which != PinThenSortInOneBatch && which != GroupThenPinInOneBatch)
        c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
    // What the test expects to be pinned, kept apart from the controller's own bookkeeping.
    // Persistent indexes let both lists follow the same rows through insertions and removals.
    QList<QPersistentModelIndex> begin;
    QList<QPersistentModelIndex> end;
    // Pins through the controller and repeats the effect in the expected lists. Removing the index
    // from both lists first keeps a repeated pin or a change of zone from listing it twice; AtNone
    // just removes it.
    auto pin = [&](const QModelIndex &i, Zarvel::ItemPosition p) {
        c.setIndexPinnedPosition(i, p);
        begin.removeAll(QPersistentModelIndex(i));
        end.removeAll(QPersistentModelIndex(i));
        if (p == Zarvel::AtBeginning)
            begin.append(i);
        else if (p == Zarvel::AtEnd)
            end.append(i);
    };
    // Fetched once and read again after later changes, the model reset included, so the rule
    // object has to stay the same throughout.
    const GridRecordsPinnedRowsRule *rule = c.records()->pinnedRowsRule();

    switch (PinCase(which)) {
    // Calls the controller directly instead of pin(), which would enter the refused row in the
    // expected list and make the closing checks fail. An invalid index must be refused in the same
    // way.
    case RefuseParent: {
        const QModelIndex parent = byLabel(model, QStringLiteral("r1.0"));
        const QList<QModelIndex> before = actualRecords(&c);
        c.setIndexPinnedPosition(parent, Zarvel::AtBeginning);
        c.setIndexPinnedPosition(QModelIndex(), Zarvel::AtBeginning);
        QCOMPARE(c.indexPinnedPosition(parent), Zarvel::AtNone);
        QCOMPARE(rule->conditionCount(), 0);
        QCOMPARE(actualRecords(&c), before);
        break;
    }
    case PinTwice:
        pin(model.index(3, 0), Zarvel::AtBeginning);
        pin(model.index(3, 0), Zarvel::AtBeginning);
        pin(model.index(5, 0), Zarvel::AtEnd);
        pin(model.index(5, 0), Zarvel::AtEnd);
        QCOMPARE(rule->conditionCount(), 2);
        QCOMPARE(actualRecords(&c).count(model.index(3, 0)), 1);
        QCOMPARE(actualRecords(&c).count(model.index(5, 0)), 1);
        // A row moves from one zone to the other, listed once.
        pin(model.index(3, 0), Zarvel::AtEnd);
        // Changing zones replaces the row's condition instead of adding a third.
        QCOMPARE(rule->conditionCount(), 2);
        QCOMPARE(actualRecords(&c).count(model.index(3, 0)), 1);
        break;
    case UnpinReturns:
        pin(model.index(3, 0), Zarvel::AtEnd);
        pin(model.index(6, 0), Zarvel::AtBeginning);
        // With 6 in front and 3 at the end, the rest keeps its sorted order: 6, then 4,1,5,2,0,7,
        // then 3. Once both are unpinned the plain order 4,1,5,2,6,3,0,7 must come back.
        QCOMPARE(actualRecords(&c), zonedRecords(&c, { model.index(6, 0) }, { model.index(3, 0) }));
        pin(model.index(3, 0), Zarvel::AtNone);
        pin(model.index(6, 0), Zarvel::AtNone);
        QCOMPARE(rule->conditionCount(), 0);
        QCOMPARE(actualRecords(&c), expectedRecords(&c));
        break;
    // A row with children cannot be pinned, so the leaf is pinned first and gets its children
    // later. The position then carries down to the descendants, but not up to the parent or across
    // to other branches.
    case DescendantsReport: {
        const QModelIndex leaf = byLabel(model, QStringLiteral("r3.0"));
        pin(leaf, Zarvel::AtEnd);
        // The pinned leaf gains children and grandchildren afterwards.
        QStandardItem *item = model.itemFromIndex(leaf);
        item->appendRow(standardRow(QStringLiteral("r3.0.0"), 1));
        item->child(0)->appendRow(standardRow(QStringLiteral("r3.0.0.0"), 1));
        QCOMPARE(c.indexPinnedPosition(byLabel(model, QStringLiteral("r3.0.0"))), Zarvel::AtEnd);
        QCOMPARE(c.indexPinnedPosition(byLabel(model, QStringLiteral("r3.0.0.0"))), Zarvel::AtEnd);
        QCOMPARE(c.indexPinnedPosition(byLabel(model, QStringLiteral("r3.0")).parent()), Zarvel::AtNone);
        QCOMPARE(c.indexPinnedPosition(byLabel(model, QStringLiteral("r1.0.0"))), Zarvel::AtNone);
        break;
    }
    // The end zone is pinned as 0,6,3 with values 0,2,1 and must read 6,3,0; the beginning is
    // pinned as 7,1 with values 0,5 and must read 1,7. The full list is 1,7,4,5,2,6,3,0.
    case ZonesKeepSortOrder:
        // Pinned against the rule order; each zone still follows it.
        for (int r : { 0, 6, 3 })
            pin(model.index(r, 0), Zarvel::AtEnd);
        for (int r : { 7, 1 })
            pin(model.index(r, 0), Zarvel::AtBeginning);
        break;
    case LeafUnderCollapsedParent: {
        const QModelIndex parent = model.index(0, 0);
        QVERIFY(c.collapse(parent));
        const QModelIndex leaf = model.index(4, 0, parent);
        pin(leaf, Zarvel::AtBeginning);
        // Pinning lists the leaf even though its collapsed parent hides it. It stands at depth 0,
        // outside its branch, while its unpinned sibling in row 3 stays hidden.
        QCOMPARE(actualRecords(&c).first(), leaf);
        QVERIFY(!actualRecords(&c).contains(model.index(3, 0, parent)));
        QCOMPARE(c.treeDepth(leaf), 0);
        QCOMPARE(actualRecords(&c), zonedRecords(&c, { leaf }, {}));
        // Unpinned, it goes back under its collapsed parent: not listed.
        pin(leaf, Zarvel::AtNone);
        QVERIFY(!actualRecords(&c).contains(leaf));
        break;
    }
    case ResetPurges:
        pin(model.index(2, 0), Zarvel::AtBeginning);
        pin(model.index(4, 0), Zarvel::AtEnd);
        model.clear();
        // As a view does: the columns gone with the reset are destroyed.
        for (GridModelDataBinding *b : std::as_const(view->removedBindings))
            c.destroyDataBinding(b);
        fillStandard(model, false);
        // The refilled table has rows at 2 and 4 again. They are new rows and must not inherit the
        // pins of those that stood there before the reset.
        QCOMPARE(rule->conditionCount(), 0);
        QCOMPARE(c.indexPinnedPosition(model.index(2, 0)), Zarvel::AtNone);
        QCOMPARE(c.getPinnedGridRowAtBeginningCount(), 0);
        QCOMPARE(c.getPinnedGridRowAtEndCount(), 0);
        // The persistent indexes became invalid with the reset. Left in the lists, they would make
        // the closing checks ask for rows that no longer exist.
        begin.clear();
        end.clear();
        break;
    case RemovedPinnedRowPurged:
        pin(model.index(2, 0), Zarvel::AtBeginning);
        pin(model.index(4, 0), Zarvel::AtEnd);
        model.removeRows(2, 1);
        // Just the removed row is dropped by hand, as its index is now invalid. The one in end has
        // followed its row from 4 to 3.
        begin.clear();
        QCOMPARE(rule->conditionCount(), 1);
        // Former row 3 now stands at 2 and must not take over the pin of the row removed from
        // there.
        QCOMPARE(c.indexPinnedPosition(model.index(2, 0)), Zarvel::AtNone);
        QCOMPARE(c.indexPinnedPosition(model.index(3, 0)), Zarvel::AtEnd);
        break;
    case FollowsInsertAbove:
        pin(model.index(5, 0), Zarvel::AtBeginning);
        model.insertRows(0, 2);
        QCOMPARE(c.indexPinnedPosition(model.index(7, 0)), Zarvel::AtBeginning);
        // Position 5 now belongs to former row 3. A pin stored by row number would wrongly show up
        // here.
        QCOMPARE(c.indexPinnedPosition(model.index(5, 0)), Zarvel::AtNone);
        break;
    case SortThenPinInOneBatch:
    case PinThenSortInOneBatch:
    case GroupThenPinInOneBatch:
        // Both changes take effect together at endUpdate(), so the result must not depend on
        // whether the order or the pins were set first.
        c.beginUpdate();
        if (which == SortThenPinInOneBatch)
            c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
        else if (which == GroupThenPinInOneBatch)
            c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
        pin(model.index(5, 0), Zarvel::AtBeginning);
        pin(model.index(0, 0), Zarvel::AtEnd);
        pin(model.index(6, 0), Zarvel::AtEnd);
        if (which == PinThenSortInOneBatch)
            c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
        c.endUpdate();
        // Eight records for eight rows: pinned rows are not counted a second time, and in the
        // grouped case the group rows do not count as records.
        QCOMPARE(c.getRecordCount(), model.rowCount());
        break;
    }

    // Turned into plain indexes after the last change to the model, so they give the current
    // positions that zonedRecords() compares.
    QList<QModelIndex> b;
    QList<QModelIndex> e;
    for (const QPersistentModelIndex &i : std::as_const(begin))
        b.append(i);
    for (const QPersistentModelIndex &i : std::as_const(end))
        e.append(i);
    for (const QModelIndex &i : std::as_const(b))
        QCOMPARE(c.indexPinnedPosition(i), Zarvel::AtBeginning);
    for (const QModelIndex &i : std::as_const(e))
        QCOMPARE(c.indexPinnedPosition(i), Zarvel::AtEnd);
    // The check common to all cases. For the three batch cases it expects 5 in front, 4,1,2,3,7 in
    // the middle and 6,0 at the end.
    QCOMPARE(actualRecords(&c), zonedRecords(&c, b, e));
    QCOMPARE(c.getPinnedGridRowAtBeginningCount(), b.size());
    QCOMPARE(c.getPinnedGridRowAtEndCount(), e.size());
}

// Supplies main(). The moc file is included after it because the class with Q_OBJECT is declared
// in a source file, not in a header.
QTEST_MAIN(tst_GridPersistentRows)
#include "tst_gridpersistentrows.moc"
