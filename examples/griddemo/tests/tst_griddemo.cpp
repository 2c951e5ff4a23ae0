// SPDX-License-Identifier: MIT
#include <griddemo.h>

#include <grid.h>
#include <gridbandedtableview.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <grideditor.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridtreecellprimitive.h>
#include <gridtreeview.h>
#include <gridviewport.h>
#include <treegrid.h>

#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtSql/qsqlquery.h>
#include <QtSql/qsqltablemodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// The demo's database, model and grid, shown.
struct Demo
{
    // Each step rests on the one before: the folder holds the file, the database opens it, the
    // model reads the database and the grid shows the model. The name given to createDatabase()
    // must match the one the destructor removes.
    explicit Demo(int rows, bool banded = false, bool vertical = false)
    {
        QVERIFY(folder.isValid());
        QString error;
        db = GridDemo::createDatabase(QStringLiteral("tst_griddemo"), folder.filePath(QStringLiteral("t.sqlite")), rows,
                                      &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        model.reset(GridDemo::createModel(db, nullptr));
        grid.reset(GridDemo::createGrid(model.get(), nullptr, banded, vertical));
        grid->resize(760, 420);
        grid->show();
        // The helpers below read laid out cells and grab pixels, so the tests start only once the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    // The order matters: the grid uses the model and the model uses the connection, so they go in
    // that order. The folder is a member and is destroyed after this body, when the connection to
    // the file in it has been removed.
    ~Demo()
    {
        grid.reset();
        model.reset();
        // removeDatabase() requires that no QSqlDatabase object still refers to the connection, so
        // the member is overwritten with an empty one first. For the same reason a test declares
        // its QSqlQuery after its Demo, which destroys the query before this runs.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_griddemo"));
    }
    GridTableView *view() const { return GridDemo::tableView(grid.get()); }
    GridTableRowsLayoutEngine *engine() const
    {
        // The cast is unchecked and relies on the view's rows panel being a
        // GridTableRowsPrimitive.
        return static_cast<GridTableRowsPrimitive *>(view()->layout()->rowsPanel())->engine();
    }
    // Returns null when the row has no layout item or that item has no data row, so callers check
    // before they use the result. The column is an index into the view's columns.
    GridTableCellPrimitive *cell(int gridRow, int column) const
    {
        GridRowLayoutItem *item = engine()->findVirtualRow(gridRow, false);
        return item && item->dataRowGP()
                   ? item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view()->getColumn(column)))
                   : nullptr;
    }
    // Reads the value from the cell's editor and not from the model, so comparing it with the
    // model or the database tests the whole way to the screen. A missing cell gives an empty
    // string, which lets the QTRY_ macros poll until the cell appears.
    QString shown(int gridRow, int column) const
    {
        GridTableCellPrimitive *c = cell(gridRow, column);
        return c && c->editor() ? c->editor()->getContextValue().toString() : QString();
    }
    QImage cellPixels(int gridRow, int column) const
    {
        // The whole viewport is grabbed and cut to the cell, less two pixels on each side to keep
        // cell borders out of the ink count: a cell of 100 by 20 gives 96 by 16. Without a cell
        // the image is null, and ink() counts 0 for it.
        GridTableCellPrimitive *c = cell(gridRow, column);
        const QImage image = GridViewport::get(grid.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return c ? image.copy(QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()).adjusted(2, 2, -2, -2)) : QImage();
    }

    QTemporaryDir folder;
    QSqlDatabase db;
    std::unique_ptr<QSqlTableModel> model;
    std::unique_ptr<Grid> grid;
};

// Pixels dark enough to be text on the light cells.
int ink(const QImage &image)
{
    // The comparison adds 1 for each pixel whose grey value is 109 or less. A null image has no
    // width or height, so the loops do not run.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 110;
    return count;
}
} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the slot of the same name. Most tests build a Demo in this process; the two screenshot tests
// start the demo program itself.
class tst_GridDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsRowsFromSqlite();
    void editThroughTheModelReachesTheScreen();
    void sortsThroughTheView();
    void programWritesItsScreenshot();
    void cardsProgramWritesItsScreenshot_data();
    void cardsProgramWritesItsScreenshot();
    void bandedRecordsTakeTwoCellRows();
    void verticalRecordsStandSideBySide_data();
    void verticalRecordsStandSideBySide();
    void treeOfCitiesCustomersAndOrders();
};

void tst_GridDemo::showsRowsFromSqlite()
{
    Demo demo(3000);
    // QSqlTableModel reads from SQLite in batches, so the full count is reached only when all
    // batches have been fetched.
    QCOMPARE(demo.model->rowCount(), 3000);
    QCOMPARE(demo.view()->getColumnCount(), GridDemo::columnNames().size());
    QCOMPARE(demo.engine()->firstGridRowIndex(), 0);
    // At least seven rows, 0 to 6, must fit into the window size that Demo sets.
    QVERIFY(demo.engine()->lastGridRowIndex() > 5);
    // What the file holds is what the first rows show, as text in their cells.
    QSqlQuery query(demo.db);
    // Ordering by id gives the order in which the unsorted grid shows the records, so the query
    // and the row index advance together.
    QVERIFY(query.exec(QStringLiteral("SELECT customer, city FROM orders ORDER BY id LIMIT 3")));
    for (int row = 0; row < 3; ++row) {
        QVERIFY(query.next());
        QCOMPARE(demo.shown(row, 1), query.value(0).toString());
        QCOMPARE(demo.shown(row, 2), query.value(1).toString());
        // The editor could hold the right value without anything being painted, so the pixels are
        // checked as well.
        QVERIFY2(ink(demo.cellPixels(row, 1)) > 20, "no text in the customer cell");
    }
}

void tst_GridDemo::editThroughTheModelReachesTheScreen()
{
    Demo demo(3000);
    // Taken before the edit, since the later check compares the ink of both pictures.
    const QImage before = demo.cellPixels(2, 1);
    const QString old = demo.shown(2, 1);
    QVERIFY(!old.isEmpty());
    // Row 2 is the record with id 3, because ids start at 1 and rows at 0. The query below relies
    // on this.
    QVERIFY(demo.model->setData(demo.model->index(2, 1), QStringLiteral("WWWWWWWWWWWW")));
    // The QTRY_ macros run the event loop between attempts, so the view may take up the change
    // after setData() has returned.
    QTRY_COMPARE(demo.shown(2, 1), QStringLiteral("WWWWWWWWWWWW"));
    // Repainted: the wide letters leave more ink than any generated name.
    QTRY_VERIFY(ink(demo.cellPixels(2, 1)) > ink(before) + 20);
    // And written to the file.
    QSqlQuery query(demo.db);
    // Reads the table and not the model's cache, so it passes only if setData() alone, with no
    // submit call here, has stored the value.
    QVERIFY(query.exec(QStringLiteral("SELECT customer FROM orders WHERE id = 3")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("WWWWWWWWWWWW"));
    // The neighbours keep their values.
    QCOMPARE(demo.shown(1, 1), demo.model->index(1, 1).data().toString());
    QCOMPARE(demo.shown(3, 1), demo.model->index(3, 1).data().toString());
}

void tst_GridDemo::sortsThroughTheView()
{
    Demo demo(3000);
    GridTableView *view = demo.view();
    QSqlQuery query(demo.db);
    // Two amounts are fetched so that the order is tested and not just which record comes first.
    QVERIFY(query.exec(QStringLiteral("SELECT amount FROM orders ORDER BY amount DESC LIMIT 2")));
    QVERIFY(query.next());
    const double largest = query.value(0).toDouble();
    QVERIFY(query.next());
    const double second = query.value(0).toDouble();

    view->setColumnSortOrder(view->getColumnByModelColumn(3), Zarvel::SortDescending, false, true);
    // QCOMPARE and QTRY_COMPARE allow doubles a small relative difference, so the detour through
    // the text of shown() does no harm.
    QTRY_COMPARE(demo.shown(0, 3).toDouble(), largest);
    // No retry is needed here: the first row has already shown that the sort reached the screen.
    QCOMPARE(demo.shown(1, 3).toDouble(), second);
    // Back to the file's order.
    view->clearSorting();
    QTRY_COMPARE(demo.shown(0, 0), QStringLiteral("1"));
}

void tst_GridDemo::programWritesItsScreenshot()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("griddemo.png"));
    QProcess program;
    // The program's error output goes to the test's own, so its messages appear in the test log.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(GRIDDEMO_PROGRAM),
                  { QStringLiteral("--edit"), QStringLiteral("0,1,WWWWWWWWWWWW"), QStringLiteral("--screenshot"), file });
    // Also false when the program could not be started, not only after 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QImage shot(file);
    QVERIFY(!shot.isNull());
    // The temporary folder is deleted at the end of the test, so this variable can name a file in
    // which to keep the picture.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        shot.save(qEnvironmentVariable("ZVL_SAVE_PNG"));
    QCOMPARE(shot.size() / shot.devicePixelRatio(), QSize(820, 560));
    // The grid filled the window with text: many dark pixels, spread over
    // its height, not one blank colour.
    shot = shot.convertToFormat(QImage::Format_RGB32);
    // Every fourth line is sampled. A picture 560 pixels high gives 140 samples, and 560 / 4 / 3
    // is 46 in whole numbers, so at least 47 of them need ink.
    int rowsWithInk = 0;
    for (int y = 0; y < shot.height(); y += 4)
        rowsWithInk += ink(shot.copy(0, y, shot.width(), 1)) > 0;
    QVERIFY2(rowsWithInk > shot.height() / 4 / 3, qPrintable(QString::number(rowsWithInk)));
}

void tst_GridDemo::cardsProgramWritesItsScreenshot_data()
{
    QTest::addColumn<QString>("flow");
    // The value is the command line switch itself and is passed on to the program unchanged.
    QTest::newRow("cards") << QStringLiteral("--cards");
    QTest::newRow("vertical cards") << QStringLiteral("--vertical-cards");
}

void tst_GridDemo::cardsProgramWritesItsScreenshot()
{
    QFETCH(QString, flow);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("cards.png"));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(GRIDDEMO_PROGRAM), { QStringLiteral("--rows"), QStringLiteral("40"), flow,
                                                      QStringLiteral("--screenshot"), file });
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QImage shot(file);
    QVERIFY(!shot.isNull());
    shot = shot.convertToFormat(QImage::Format_RGB32);
    // Cards side by side and in several lines: text in the left and the
    // right half, and over much of the height.
    const int half = shot.width() / 2;
    QVERIFY(ink(shot.copy(0, 0, half, shot.height())) > 0);
    QVERIFY(ink(shot.copy(half, 0, half, shot.height())) > 0);
    int rowsWithInk = 0;
    for (int y = 0; y < shot.height(); y += 4)
        rowsWithInk += ink(shot.copy(0, y, shot.width(), 1)) > 0;
    QVERIFY2(rowsWithInk > shot.height() / 4 / 3, qPrintable(QString::number(rowsWithInk)));
}

// The view type travels as an int, as it is also compared, so the enum itself needs no metatype.
void tst_GridDemo::verticalRecordsStandSideBySide_data()
{
    QTest::addColumn<bool>("banded");
    QTest::addColumn<int>("type");
    QTest::newRow("table") << false << int(Grid::TableViewVertical);
    QTest::newRow("banded") << true << int(Grid::BandedTableViewVertical);
}

// Turned, each order is a column: the next order stands to the right of the
// first, the next field of an order below it.
void tst_GridDemo::verticalRecordsStandSideBySide()
{
    QFETCH(bool, banded);
    QFETCH(int, type);
    Demo demo(20, banded, true);
    QCOMPARE(int(demo.grid->viewType()), type);
    // cell() still takes the record first and the field second, whichever way the view is turned:
    // (1, 0) is the second order, (0, 1) the second field of the first.
    GridTableCellPrimitive *first = demo.cell(0, 0);
    GridTableCellPrimitive *second = demo.cell(1, 0);
    GridTableCellPrimitive *customer = demo.cell(0, 1);
    QVERIFY(first && second && customer);
    // Mapping each cell's own corner to the site puts all three points into one coordinate system,
    // where they can be compared.
    const QPoint a = first->mapToSite(QPoint(0, 0));
    const QPoint b = second->mapToSite(QPoint(0, 0));
    const QPoint c = customer->mapToSite(QPoint(0, 0));
    QCOMPARE(b.y(), a.y());
    QVERIFY(b.x() > a.x());
    QVERIFY(c.y() > a.y());
    QCOMPARE(demo.shown(1, 0), QStringLiteral("2"));
}

void tst_GridDemo::bandedRecordsTakeTwoCellRows()
{
    Demo demo(200, true);
    auto *view = qobject_cast<GridBandedTableView *>(demo.view());
    QVERIFY(view);
    QStringList roots;
    for (const GridTableBand *band : view->rootBands())
        roots << band->caption();
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    QCOMPARE(roots, (QStringList{ QStringLiteral("Order"), QStringLiteral("Sale") }));
    QStringList nested;
    // The check above has made sure that the last root band exists and is "Sale".
    for (const GridTableBand *band : view->rootBands().last()->bands())
        nested << band->caption();
    QCOMPARE(nested, (QStringList{ QStringLiteral("Customer"), QStringLiteral("Value") }));
    QCOMPARE(view->headerLayout()->itemRowCount(), 2);
    // The city stands under the customer, in the same record.
    QSqlQuery query(demo.db);
    QVERIFY(query.exec(QStringLiteral("SELECT customer, city FROM orders ORDER BY id LIMIT 1")));
    QVERIFY(query.next());
    QCOMPARE(demo.shown(0, 1), query.value(0).toString());
    QCOMPARE(demo.shown(0, 2), query.value(1).toString());
    const GridTableCellPrimitive *customer = demo.cell(0, 1);
    const GridTableCellPrimitive *city = demo.cell(0, 2);
    QVERIFY(customer && city);
    QCOMPARE(city->mapToSite(QPoint(0, 0)).x(), customer->mapToSite(QPoint(0, 0)).x());
    // The top of the city must not lie above the bottom of the customer: with a customer cell at y
    // 40 and 20 high, the city starts at 60 or lower.
    QVERIFY(city->mapToSite(QPoint(0, 0)).y() >= customer->mapToSite(QPoint(0, customer->height())).y());
    QVERIFY2(ink(demo.cellPixels(0, 2)) > 20, "no text in the city cell");
}

void tst_GridDemo::treeOfCitiesCustomersAndOrders()
{
    Demo demo(500);
    QString error;
    // Only the database of the Demo is used here, not its grid. The tree model, the query and the
    // tree grid are declared after it and so are destroyed before the connection is removed, the
    // grid ahead of its model.
    std::unique_ptr<QStandardItemModel> model(GridDemo::createTreeModel(demo.db, nullptr, &error));
    QVERIFY2(model, qPrintable(error));

    // The database's own counts and sums are the judge.
    QSqlQuery query(demo.db);
    // The loop pairs the n-th result with the n-th top row, so the model must list its cities in
    // this order too. A customer with orders in two cities counts once in each, as in the tree.
    QVERIFY(query.exec(QStringLiteral("SELECT city, COUNT(*), SUM(amount), COUNT(DISTINCT customer) FROM orders "
                                      "GROUP BY city ORDER BY city")));
    int cities = 0;
    int customers = 0;
    while (query.next()) {
        // Fails here if the model has fewer cities than the database, before an index past its end
        // is used.
        QVERIFY(cities < model->rowCount());
        const QModelIndex city = model->index(cities, 0);
        QCOMPARE(city.data().toString(), query.value(0).toString());
        QCOMPARE(model->index(cities, 1).data().toInt(), query.value(1).toInt());
        // Adding the same amounts in another order can change the last digits, hence the
        // tolerance.
        QVERIFY(qAbs(model->index(cities, 2).data().toDouble() - query.value(2).toDouble()) < 0.01);
        QCOMPARE(model->rowCount(city), query.value(3).toInt());
        int orders = 0;
        // Orders are the children of customers, so the row counts of a city's customers must add
        // up to its COUNT(*).
        for (int c = 0; c < model->rowCount(city); ++c)
            orders += model->rowCount(model->index(c, 0, city));
        QCOMPARE(orders, query.value(1).toInt());
        customers += model->rowCount(city);
        ++cities;
    }
    // The loop would not notice surplus cities at the end of the model; this does.
    QCOMPARE(model->rowCount(), cities);

    // Shown: the cities open, so every city and customer is a row; the
    // customers one level deeper than their city.
    std::unique_ptr<TreeGrid> grid(GridDemo::createTreeGrid(model.get()));
    grid->resize(700, 400);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    auto *view = qobject_cast<GridTreeView *>(grid->rootView());
    QVERIFY(view);
    // Orders are left out of the sum, so the customers must be closed: 5 cities with 4 customers
    // each would give 25 rows.
    QCOMPARE(view->getRowCount(), cities + customers);
    auto *engine = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel())->engine();
    // The same lookup as Demo::cell(), on the tree's engine. The result is null as well when the
    // cell is not a tree cell.
    auto cellAt = [&](int row) -> GridTreeCellPrimitive * {
        GridRowLayoutItem *item = engine->findVirtualRow(row, false);
        return item && item->dataRowGP()
            ? dynamic_cast<GridTreeCellPrimitive *>(
                  item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view->getColumn(0))))
            : nullptr;
    };
    QVERIFY(cellAt(0) && cellAt(1));
    // Depth counts from 1. With the cities open, row 0 is the first city and row 1 its first
    // customer.
    QCOMPARE(cellAt(0)->treeDepth(), 1);
    QCOMPARE(cellAt(1)->treeDepth(), 2);
    QVERIFY(cellAt(1)->getTreeDisclosureButtonRect().isValid());
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        grid->grab().save(qEnvironmentVariable("ZVL_SAVE_PNG"));
}

// Supplies main() with the application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridDemo)
#include "tst_griddemo.moc"
