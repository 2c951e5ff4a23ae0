// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <gridcardviewprimitive.h>
#include <grid.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridmodelrecords.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <treegrid.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

#include <memory>

namespace
{
// The item at row r, column c holds the text of r * 10 + c, so row 2, column 1 reads "21", and the
// header of column c reads "H" followed by c. The model takes ownership of the items set on it,
// and the caller owns the model, so a test can destroy it at a chosen moment with reset().
std::unique_ptr<QStandardItemModel> makeModel(int rows = 3, int columns = 3)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("H%1").arg(c)));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    }
    return model;
}

// A tree grid whose views are plain tables: tree mode must still follow
// the widget class.
class TableTreeGrid : public TreeGrid
{
public:
    // TreeView is the one type that gets a view here; every other type yields a null pointer.
    GridViewBase *createView(GridViewType type) override
    {
        return type == TreeView ? GridTableView::create(this) : nullptr;
    }
};

// The counterpart of TableTreeGrid: it overrides createView() as well but derives from Grid.
// Together the two show that tree mode follows from the TreeGrid base class, not from the override
// or from the view that it makes.
class TreeLikeGrid : public Grid
{
public:
    GridViewBase *createView(GridViewType type) override
    {
        return type == TableView ? GridTableView::create(this) : Grid::createView(type);
    }
};

// Tree mode is read off the record store that the view's controller holds, because both widgets
// under test use the same GridTableView class. The view and its controller must not be null; a
// null record store would simply answer false.
bool isTreeMode(const GridViewBase *view)
{
    return dynamic_cast<GridModelRecordsTree *>(view->modelController()->records()) != nullptr;
}
} // namespace

// The tests set a view type and then look at rootView() and the widget's children. Where the point
// is that an object must be gone, it is held in a QPointer, which turns null on destruction and so
// can be checked without touching the dead object.
class tst_GridViewTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newWidgetsShowNoView();
    void viewTypeTable_data();
    void viewTypeTable();
    void sameTypeKeepsView();
    void switchingGivesAnEmptyView();
    void outOfRangeTypeIsStoredWithoutView();
    void viewTypeProperty();
    void treeModeFollowsWidgetClass();
    void modelDeletedWhileBound();
    void gridDeletedWithView();
    void viewSwitchedInsideItsOwnSignal();
};

// A constructed widget holds UndefinedView and a null root view until setViewType() is called, so
// code that runs before that call has to expect no view.
void tst_GridViewTypes::newWidgetsShowNoView()
{
    Grid grid;
    CardGrid cards;
    TreeGrid tree;
    QCOMPARE(grid.viewType(), Grid::UndefinedView);
    QCOMPARE(cards.viewType(), CardGrid::UndefinedView);
    QCOMPARE(tree.viewType(), TreeGrid::UndefinedView);
    QVERIFY(!grid.rootView());
    QVERIFY(!cards.rootView());
    QVERIFY(!tree.rootView());
}

// Types are plain integers because each widget class has its own enumeration: 1 is a table for the
// grid, a card view for the card grid and a tree view for the tree grid. An empty class name marks
// a row that expects no view, and the orientation of such a row is not looked at.
void tst_GridViewTypes::viewTypeTable_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("viewClass");
    QTest::addColumn<int>("orientation");

    QTest::newRow("grid undefined") << "grid" << 0 << QString() << 0;
    QTest::newRow("grid table") << "grid" << 1 << "GridTableView" << int(Qt::Horizontal);
    QTest::newRow("grid banded") << "grid" << 2 << "GridBandedTableView" << int(Qt::Horizontal);
    QTest::newRow("grid vertical table") << "grid" << 3 << "GridTableViewVertical" << int(Qt::Vertical);
    QTest::newRow("grid vertical banded") << "grid" << 4 << "GridBandedTableViewVertical" << int(Qt::Vertical);
    // 5 and -1 lie just outside the grid's range of 0 to 4, one on each side.
    QTest::newRow("grid past the end") << "grid" << 5 << QString() << 0;
    QTest::newRow("grid negative") << "grid" << -1 << QString() << 0;
    QTest::newRow("card undefined") << "card" << 0 << QString() << 0;
    QTest::newRow("card view") << "card" << 1 << "GridCardView" << int(Qt::Horizontal);
    QTest::newRow("card vertical") << "card" << 2 << "GridCardViewVertical" << int(Qt::Vertical);
    QTest::newRow("card past the end") << "card" << 3 << QString() << 0;
    QTest::newRow("tree undefined") << "tree" << 0 << QString() << 0;
    QTest::newRow("tree view") << "tree" << 1 << "GridTreeView" << int(Qt::Horizontal);
    QTest::newRow("tree banded") << "tree" << 2 << "GridBandedTreeView" << int(Qt::Horizontal);
    QTest::newRow("tree past the end") << "tree" << 3 << QString() << 0;
}

// Runs one row of the table: sets the type, reads it back through the concrete class, then checks
// the view through the common GridBase pointer.
void tst_GridViewTypes::viewTypeTable()
{
    QFETCH(QString, widget);
    QFETCH(int, type);
    QFETCH(QString, viewClass);
    QFETCH(int, orientation);

    std::unique_ptr<GridBase> grid;
    // No row uses this value, so it cannot be mistaken for a type that was read back.
    int stored = -100;
    if (widget == QLatin1String("grid")) {
        auto *g = new Grid;
        // The base pointer takes ownership at once, so a failing check that returns early still
        // frees the widget. The typed pointer stays in use because each class takes its own
        // enumeration.
        grid.reset(g);
        // Start from a table, so that every type also shows that the old
        // view goes.
        g->setViewType(Grid::TableView);
        g->setViewType(Grid::GridViewType(type));
        stored = g->viewType();
    } else if (widget == QLatin1String("card")) {
        auto *g = new CardGrid;
        grid.reset(g);
        g->setViewType(CardGrid::GridViewType(type));
        stored = g->viewType();
    } else {
        auto *g = new TreeGrid;
        grid.reset(g);
        g->setViewType(TreeGrid::GridViewType(type));
        stored = g->viewType();
    }
    // The number is kept even when no view belongs to it: type 5 on the grid reads back as 5 while
    // the root view is null.
    QCOMPARE(stored, type);
    GridViewBase *view = grid->rootView();
    // No view may remain among the children either. For the grid rows this proves that the table
    // made first was destroyed and not just detached from rootView().
    if (viewClass.isEmpty()) {
        QVERIFY(!view);
        QCOMPARE(grid->findChildren<GridViewBase *>().size(), 0);
        return;
    }
    QVERIFY(view);
    // The class name is compared instead of casting, since a cast would also accept a subclass of
    // the expected view.
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
    QCOMPARE(grid->findChildren<GridViewBase *>().size(), 1);
    QVERIFY(view->layout());
    QCOMPARE(int(view->layout()->viewOrientation()), orientation);
    // Each view lays itself out with the root primitive of its kind.
    if (widget == QLatin1String("card"))
        QVERIFY(qobject_cast<GridCardViewPrimitive *>(view->layout()));
    else
        QVERIFY(qobject_cast<GridTableViewPrimitive *>(view->layout()));
    // A new view has its controller from the start, but no model and therefore no columns.
    QVERIFY(view->modelController());
    QVERIFY(!view->model());
    QCOMPARE(view->getColumnCount(), 0);
}

// Setting the type that is already set must not rebuild anything. The pointer shows that the view
// is the same object, and the changed caption shows that its columns were not made again.
void tst_GridViewTypes::sameTypeKeepsView()
{
    auto model = makeModel();
    Grid grid;
    grid.setViewType(Grid::TableView);
    QPointer<GridViewBase> view = grid.rootView();
    view->setModel(model.get());
    QCOMPARE(view->getColumnCount(), 3);
    // The column would otherwise be captioned from the header, "H1", so a rebuilt column could not
    // pass for this one.
    view->getColumn(1)->setCaption(QStringLiteral("kept"));

    grid.setViewType(Grid::TableView);
    QCOMPARE(grid.rootView(), view.data());
    QCOMPARE(view->model(), model.get());
    QCOMPARE(view->getColumnCount(), 3);
    QCOMPARE(view->getColumn(1)->caption(), QStringLiteral("kept"));
}

// A switch destroys the old view within the setViewType() call: the pointers are checked straight
// afterwards, with no event processing in between. The model is not handed over, so the host must
// bind it to the new view itself.
void tst_GridViewTypes::switchingGivesAnEmptyView()
{
    auto model = makeModel();
    Grid grid;
    grid.setViewType(Grid::TableView);
    QPointer<GridViewBase> old = grid.rootView();
    old->setModel(model.get());
    // The column is tracked separately, because a column that outlived its view would not show in
    // the view's pointer.
    QPointer<GridColumnBase> oldColumn = old->getColumn(0);
    QVERIFY(oldColumn);

    grid.setViewType(Grid::TableViewVertical);
    QVERIFY(!old);
    QVERIFY(!oldColumn);
    GridViewBase *view = grid.rootView();
    QVERIFY(view);
    QVERIFY(!view->model());
    QCOMPARE(view->getColumnCount(), 0);
    // The model is free of the old view: changing it reaches nobody gone.
    model->insertColumn(0);
    model->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("x")));
    QCOMPARE(view->getColumnCount(), 0);

    // Going back to UndefinedView removes the view and puts nothing in its place.
    grid.setViewType(Grid::UndefinedView);
    QVERIFY(!grid.rootView());
    QCOMPARE(grid.findChildren<GridViewBase *>().size(), 0);
}

// An unknown type behaves like UndefinedView as far as the view goes, yet the number itself is
// kept: 7 goes in and 7 comes out.
void tst_GridViewTypes::outOfRangeTypeIsStoredWithoutView()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    QPointer<GridViewBase> old = grid.rootView();
    grid.setViewType(Grid::GridViewType(7));
    QCOMPARE(int(grid.viewType()), 7);
    QVERIFY(!old);
    QVERIFY(!grid.rootView());
    // The same unknown value again changes nothing; a known one shows again.
    grid.setViewType(Grid::GridViewType(7));
    QVERIFY(!grid.rootView());
    grid.setViewType(Grid::TableView);
    QVERIFY(qobject_cast<GridTableView *>(grid.rootView()));
}

// The property accepts the enumeration value as well as its key as text, and both routes must
// really switch the view, not only store the type.
void tst_GridViewTypes::viewTypeProperty()
{
    Grid grid;
    QVERIFY(grid.setProperty("viewType", QVariant::fromValue(Grid::TableViewVertical)));
    QCOMPARE(grid.viewType(), Grid::TableViewVertical);
    QVERIFY(qobject_cast<GridTableViewVertical *>(grid.rootView()));
    // A property list names the type.
    QVERIFY(grid.setProperty("viewType", QStringLiteral("TableView")));
    QCOMPARE(grid.viewType(), Grid::TableView);
    QCOMPARE(grid.property("viewType").value<Grid::GridViewType>(), Grid::TableView);
    const QMetaEnum types = QMetaEnum::fromType<TreeGrid::GridViewType>();
    // The three keys are those for the values 0 to 2, which is why 3 is the first value past the
    // end in the tree rows of viewTypeTable_data().
    QCOMPARE(types.keyCount(), 3);
    QCOMPARE(QByteArray(types.valueToKey(2)), QByteArray("BandedTreeView"));
}

void tst_GridViewTypes::treeModeFollowsWidgetClass()
{
    TableTreeGrid tree;
    tree.setViewType(TreeGrid::TreeView);
    QVERIFY(qobject_cast<GridTableView *>(tree.rootView()));
    QVERIFY(isTreeMode(tree.rootView()));

    TreeLikeGrid grid;
    grid.setViewType(Grid::TableView);
    QVERIFY(!isTreeMode(grid.rootView()));
}

// The grid is shown, so rows of the model have been laid out when the model goes. The view has to
// drop them, or the repaint that follows would read from a deleted model.
void tst_GridViewTypes::modelDeletedWhileBound()
{
    Grid grid;
    grid.resize(400, 200);
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    auto model = makeModel(20, 4);
    view->setModel(model.get());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(view->getColumnCount(), 4);

    model.reset();
    // Gives anything queued by the model's destruction the chance to run before the view is
    // checked and painted.
    QApplication::processEvents();
    QVERIFY(!view->model());
    grid.repaint();
    // The view takes a new model as if nothing had been.
    auto second = makeModel(2, 2);
    // This model is declared after the grid and so is destroyed first, which repeats the deletion
    // of a bound model when the test ends.
    view->setModel(second.get());
    QCOMPARE(view->getColumnCount(), 2);
    QCOMPARE(view->getColumn(1)->caption(), QStringLiteral("H1"));
}

// The opposite order to modelDeletedWhileBound(): the grid goes first, taking its view and columns
// along, while the model lives on.
void tst_GridViewTypes::gridDeletedWithView()
{
    auto model = makeModel(20, 4);
    auto *grid = new Grid;
    grid->resize(400, 200);
    grid->setViewType(Grid::TableView);
    QPointer<GridViewBase> view = grid->rootView();
    view->setModel(model.get());
    QPointer<GridColumnBase> column = view->getColumn(2);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid));

    delete grid;
    QVERIFY(!view);
    QVERIFY(!column);
    // The model outlives the grid and hears from nobody gone.
    model->insertColumn(1);
    // Inserting, removing, renaming and clearing each send a different model signal, so every one
    // of them is tried after the deletion.
    model->removeColumn(3);
    model->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("after")));
    model->clear();
}

// The handler runs synchronously inside insertColumn(), so the view is replaced while its own
// signal is still being delivered. The connection belongs to the old view, so the new one does not
// call the handler.
void tst_GridViewTypes::viewSwitchedInsideItsOwnSignal()
{
    auto model = makeModel(5, 3);
    Grid grid;
    grid.setViewType(Grid::TableView);
    QPointer<GridViewBase> view = grid.rootView();
    view->setModel(model.get());
    int heard = 0;
    // The host drops the view from inside the view's own notification.
    QObject::connect(view.data(), &GridViewBase::columnsUpdated, &grid, [&] {
        ++heard;
        grid.setViewType(Grid::TableViewVertical);
    });
    model->insertColumn(3);
    // The signal may come more than once for one insertion, so the exact count is left open.
    QVERIFY(heard >= 1);
    QVERIFY(!view);
    QVERIFY(qobject_cast<GridTableViewVertical *>(grid.rootView()));
    model->removeColumn(0);
    QCOMPARE(grid.rootView()->getColumnCount(), 0);
}

QTEST_MAIN(tst_GridViewTypes)
#include "tst_gridviewtypes.moc"
