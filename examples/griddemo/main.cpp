// SPDX-License-Identifier: MIT
// A grid over an SQLite table of 100,000 orders made at start in a temporary
// file: scroll it, zoom it with Ctrl+wheel, sort it from the tool bar;
// --edit writes a value through the model (and so to the file); --banded
// shows the columns under bands; --vertical turns the table; --tree shows the orders by city and
// customer in a tree grid; --find opens the find panel on a text;
// --cards and --vertical-cards show each order as a card.
#include "griddemo.h"

#include <cardgrid.h>
#include <grid.h>
#include <gridcardview.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridtableview.h>
#include <gridviewoptions.h>
#include <treegrid.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlTableModel>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

// Generates the orders in a temporary database, shows them in one of three kinds of view and then
// applies the command line options to it. The cards branch is complete in itself and returns
// early. The tree and table branches both leave a model and a view behind, and the tool bar,
// status bar and later options work on those two. Options that change the view by sorting or
// grouping run before the window is shown; editing and finding come after. Exit code 2 means an
// option that cannot be used, 1 that the data could not be made or read.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A grid over an SQLite table of generated orders."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Show the window, save an image of it to <file> and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("Make <count> rows (default 100000)."),
                                  QStringLiteral("count"), QStringLiteral("100000"));
    const QCommandLineOption sort(QStringLiteral("sort"),
                                  QStringLiteral("Sort by the column <name>, descending with a trailing '-'."),
                                  QStringLiteral("name"));
    const QCommandLineOption edit(QStringLiteral("edit"),
                                  QStringLiteral("Write <row>,<column>,<text> through the model once shown."),
                                  QStringLiteral("row,column,text"));
    const QCommandLineOption find(QStringLiteral("find"),
                                  QStringLiteral("Open the find panel and search for <text> once shown."),
                                  QStringLiteral("text"));
    const QCommandLineOption filter(QStringLiteral("filter"),
                                    QStringLiteral("With --find, show only the rows with a match."));
    const QCommandLineOption group(QStringLiteral("group"),
                                   QStringLiteral("Group by the column <name>, with the amounts summed per group in "
                                                  "the group rows (or in group footers with a trailing '+')."),
                                   QStringLiteral("name"));
    parser.addOption(group);
    const QCommandLineOption banded(QStringLiteral("banded"),
                                    QStringLiteral("Show the columns under nested bands, some in a second row."));
    parser.addOption(banded);
    const QCommandLineOption vertical(QStringLiteral("vertical"),
                                      QStringLiteral("Turn the table (or with --banded the banded table): each order "
                                                     "a column, each field a row."));
    parser.addOption(vertical);
    const QCommandLineOption cards(QStringLiteral("cards"),
                                   QStringLiteral("Show each order as a card, the cards flowing in lines."));
    parser.addOption(cards);
    const QCommandLineOption verticalCards(QStringLiteral("vertical-cards"),
                                           QStringLiteral("As --cards, the cards stacking downwards in each line."));
    parser.addOption(verticalCards);
    const QCommandLineOption tree(QStringLiteral("tree"),
                                  QStringLiteral("Show the orders under their customers under their cities."));
    parser.addOption(tree);
    parser.addOption(screenshot);
    parser.addOption(find);
    parser.addOption(filter);
    parser.addOption(rows);
    parser.addOption(sort);
    parser.addOption(edit);
    // All options have to be added before this call. It ends the program itself for --help and for
    // options it does not know.
    parser.process(app);

    bool ok = false;
    const int rowCount = parser.value(rows).toInt(&ok);
    // `ok` is false for text that is no whole number and for one too large for an int. Zero is
    // accepted and leads to an empty table. Without the option the default "100000" is parsed here
    // in the same way.
    if (!ok || rowCount < 0) {
        qWarning("griddemo: --rows wants a count of rows");
        return 2;
    }
    // Deletes the folder and the database in it when main() ends. It is declared before the
    // database handle and the window, and so outlives both.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qWarning("griddemo: no temporary folder: %s", qPrintable(folder.errorString()));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    const QSqlDatabase db = GridDemo::createDatabase(QStringLiteral("griddemo"), folder.filePath(QStringLiteral("orders.sqlite")),
                                                     rowCount, &error);
    // On failure createDatabase() returns a default QSqlDatabase, which is not open, so this one
    // test covers each of its steps.
    if (!db.isOpen()) {
        qWarning("griddemo: the database could not be made: %s", qPrintable(error));
        return 1;
    }
    // Takes the time spent on making the table and starts the clock again. The later elapsed()
    // therefore covers loading the model and building the view.
    const qint64 made = timer.restart();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Grid over SQLite"));
    // The options for sorting, grouping, editing, finding, bands and the tree are not looked at in
    // this branch. If both card options are given, --vertical-cards decides the layout.
    if (parser.isSet(cards) || parser.isSet(verticalCards)) {
        QSqlTableModel *cardModel = GridDemo::createModel(db, &window);
        // Made without a parent because setCentralWidget() below hands it to the window, which
        // then deletes it. The model is a child of the window from the start.
        auto *cardGrid = new CardGrid;
        cardGrid->setViewType(parser.isSet(verticalCards) ? CardGrid::CardViewVertical : CardGrid::CardView);
        auto *cardView = qobject_cast<GridCardView *>(cardGrid->rootView());
        cardView->setModel(cardModel);
        cardView->options()->setRowRemoveEnabled(true);
        window.setCentralWidget(cardGrid);
        window.statusBar()->showMessage(QStringLiteral("%1 orders as cards").arg(cardModel->rowCount()));
        window.resize(820, 560);
        window.show();
        if (parser.isSet(screenshot)) {
            const QString file = parser.value(screenshot);
            QTimer::singleShot(300, &app, [&] { QCoreApplication::exit(window.grab().save(file, "PNG") ? 0 : 1); });
        }
        return app.exec();
    }
    // Filled by one of the two branches below. The base types let the rest of the function serve
    // the tree and the table alike.
    QAbstractItemModel *model = nullptr;
    GridTableView *view = nullptr;
    if (parser.isSet(tree)) {
        // Refused before the tree is built. The names that --sort and --group take are those of
        // the orders table, while the tree has four columns of its own.
        if (parser.isSet(sort) || parser.isSet(banded) || parser.isSet(group) || parser.isSet(vertical)) {
            qWarning("griddemo: --tree takes none of --sort, --banded, --group and --vertical");
            return 2;
        }
        QStandardItemModel *treeModel = GridDemo::createTreeModel(db, &window, &error);
        if (!treeModel) {
            qWarning("griddemo: the orders could not be read: %s", qPrintable(error));
            return 1;
        }
        TreeGrid *grid = GridDemo::createTreeGrid(treeModel);
        model = treeModel;
        view = qobject_cast<GridTableView *>(grid->rootView());
        window.setCentralWidget(grid);
    } else {
        QSqlTableModel *tableModel = GridDemo::createModel(db, &window);
        Grid *grid = GridDemo::createGrid(tableModel, nullptr, parser.isSet(banded), parser.isSet(vertical));
        model = tableModel;
        view = GridDemo::tableView(grid);
        window.setCentralWidget(grid);
    }

    // Sorting through the view until the column headers sort by a click.
    QToolBar *bar = window.addToolBar(QStringLiteral("Sorting"));
    bar->setMovable(false);
    auto *sortColumn = new QComboBox;
    sortColumn->setObjectName(QStringLiteral("sortColumn"));
    // This entry carries no data, which is how applySort recognises the wish for no sorting. It
    // also shifts each column by one: column 3 stands at index 4.
    sortColumn->addItem(QStringLiteral("(model order)"));
    // The entries come from the model's headers, so the list fits the table's seven columns as
    // well as the tree's four. The column number is kept as the entry's data.
    for (int c = 0; c < model->columnCount(); ++c)
        sortColumn->addItem(model->headerData(c, Qt::Horizontal).toString(), c);
    auto *descending = new QCheckBox(QStringLiteral("Descending"));
    bar->addWidget(new QLabel(QStringLiteral("Sort by ")));
    bar->addWidget(sortColumn);
    bar->addWidget(descending);
    // Run on a change of either widget, and reads both each time instead of taking the signal's
    // argument. The pointers are captured by value, so the copies held by the connections stay
    // usable.
    const auto applySort = [=] {
        const QVariant column = sortColumn->currentData();
        if (!column.isValid()) {
            view->clearSorting();
            return;
        }
        // Removes the previous column first, so that the chosen one is the only sort key.
        view->clearSorting();
        view->setColumnSortOrder(view->getColumnByModelColumn(column.toInt()),
                                 descending->isChecked() ? Zarvel::SortDescending : Zarvel::SortAscending, false, true);
    };
    // The find panel slides open above the rows (Ctrl+F does the same);
    // F3 and Shift+F3 step through the matches.
    bar->addSeparator();
    QAction *findAction = bar->addAction(QStringLiteral("Find"));
    findAction->setObjectName(QStringLiteral("findAction"));
    QObject::connect(findAction, &QAction::triggered, view, [view] { view->showFindPanel(); });
    // Connected before --sort is handled below, which only has to set the two widgets for the
    // sorting to happen.
    QObject::connect(sortColumn, &QComboBox::currentIndexChanged, &window, applySort);
    QObject::connect(descending, &QCheckBox::toggled, &window, applySort);
    // rowCount() without a parent counts the top level: orders in the table, cities in the tree.
    window.statusBar()->showMessage(QStringLiteral("%1 rows from %2 (made in %3 ms, read in %4 ms)")
                                        .arg(model->rowCount())
                                        .arg(db.databaseName())
                                        .arg(made)
                                        .arg(timer.elapsed()));

    if (parser.isSet(sort)) {
        QString name = parser.value(sort);
        // The direction is part of the value: "amount-" gives the name "amount" and a descending
        // sort. The name is a field name from columnNames(), not the title shown in the header.
        const bool down = name.endsWith(u'-');
        if (down)
            name.chop(1);
        const int column = GridDemo::columnNames().indexOf(name);
        if (column < 0) {
            qWarning("griddemo: no column %s (columns: %s)", qPrintable(name),
                     qPrintable(GridDemo::columnNames().join(QStringLiteral(", "))));
            return 2;
        }
        // Set before the column. At this point no column is chosen, so the toggle only clears the
        // sorting, and the index change then sorts once in the right direction. The other way
        // round a descending sort would be done twice.
        descending->setChecked(down);
        // One more than the column number because of the "(model order)" entry: "amount" is column
        // 3 and index 4.
        sortColumn->setCurrentIndex(column + 1);
    }

    if (parser.isSet(group)) {
        QString name = parser.value(group);
        // A trailing '+' moves the sums from the group rows to group footers: "city+" groups by
        // city with footers.
        const bool footers = name.endsWith(u'+');
        if (footers)
            name.chop(1);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(GridDemo::columnNames().indexOf(name)));
        if (!column) {
            qWarning("griddemo: no column %s (columns: %s)", qPrintable(name),
                     qPrintable(GridDemo::columnNames().join(QStringLiteral(", "))));
            return 2;
        }
        view->options()->setGroupSummaryPlace(footers ? GridViewLayoutOptions::SummaryRowFooter
                                                      : GridViewLayoutOptions::SummaryRow);
        // Column 3 is the amount. Its sum is shown for each group, whichever column the rows are
        // grouped by.
        if (auto *amount = qobject_cast<GridColumn *>(view->getColumn(3)))
            amount->setDefaultGroupSummary(GridSummary::Sum);
        column->setGroupIndex(0);
        // Comes after setGroupIndex(), as there are no groups to open before that.
        view->modelController()->expandAllGroup();
    }

    window.resize(820, 560);
    window.show();
    // Bands take the widths their columns' contents ask for once shown.
    if (parser.isSet(banded))
        view->bestFit(Zarvel::FitToHeaderAndViewContent);

    if (parser.isSet(edit)) {
        const QStringList parts = parser.value(edit).split(u',');
        bool rowOk = false, columnOk = false;
        // Fewer than three parts leave both flags false, so the test below refuses the value
        // before any index is used.
        const int row = parts.size() >= 3 ? parts.at(0).toInt(&rowOk) : -1;
        const int column = parts.size() >= 3 ? parts.at(1).toInt(&columnOk) : -1;
        // The text may hold commas itself: "3,1,Smith, Ann" writes "Smith, Ann" to row 3, column
        // 1. Both numbers count from 0 and refer to the model, so a sorted view may show that row
        // elsewhere. A position outside the model gives an invalid index, and setData() then
        // returns false. In the tree the rows are the cities.
        if (!rowOk || !columnOk || !model->setData(model->index(row, column), parts.mid(2).join(u','))) {
            qWarning("griddemo: could not write %s", qPrintable(parser.value(edit)));
            return 2;
        }
    }

    if (parser.isSet(find)) {
        // --filter has no effect by itself, as it is read only here. It is passed to both the
        // panel and the search so that the two agree.
        view->showFindPanel(parser.isSet(filter));
        view->find(parser.value(find), Qt::CaseInsensitive, parser.isSet(filter));
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Let the window map and paint once before it is grabbed.
        QTimer::singleShot(300, &app, [&] { QCoreApplication::exit(window.grab().save(file, "PNG") ? 0 : 1); });
    }
    return app.exec();
}
