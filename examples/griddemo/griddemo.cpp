// SPDX-License-Identifier: MIT
#include "griddemo.h"

#include <grid.h>
#include <gridbandedtableview.h>
#include <gridcolumn.h>
#include <gridtableview.h>
#include <gridtreeview.h>
#include <gridviewoptions.h>
#include <treegrid.h>

#include <QtCore/QDate>
#include <QtCore/QVariantList>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>

namespace GridDemo
{
// Used by createModel(). The SQL in createDatabase() and createTreeModel() spells the name out, so
// a new name has to be changed there as well.
QString tableName()
{
    return QStringLiteral("orders");
}

// The order has to match the CREATE TABLE statement: a name's position in this list serves as its
// column number, so "amount" gives 3.
QStringList columnNames()
{
    return { QStringLiteral("id"),     QStringLiteral("customer"), QStringLiteral("city"),  QStringLiteral("amount"),
             QStringLiteral("quantity"), QStringLiteral("ordered"),  QStringLiteral("paid") };
}

// Makes the table afresh, generates the rows in memory and inserts them as one batch. The demo
// depends on the column order used here: the grid's widths, footers and bands go by these numbers.
QSqlDatabase createDatabase(const QString &connection, const QString &file, int rows, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        QSqlDatabase::removeDatabase(connection);
        return QSqlDatabase();
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Has to come before open(). SQLite creates the file if it does not exist yet.
        db.setDatabaseName(file);
        if (!db.open())
            return fail(db.lastError().text());
        QSqlQuery query(db);
        // The file is the demo's own: a table left by an earlier run goes.
        if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS orders"))
            || !query.exec(QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer TEXT, city TEXT, "
                                          "amount REAL, quantity INTEGER, ordered DATE, paid BOOLEAN)")))
            return fail(query.lastError().text());

        static const char *const firstNames[] = { "Ada", "Bruno", "Chiara", "Dmitri", "Elif", "Farah", "Gustav",
                                                  "Hana", "Ines", "Jonas", "Kwame", "Lena", "Mateo", "Noor" };
        static const char *const lastNames[] = { "Alder", "Brook", "Castell", "Dunmore", "Ellery", "Fairweather",
                                                 "Greaves", "Holm", "Iversen", "Jessop", "Kettle", "Lindqvist" };
        static const char *const cities[] = { "Aberdeen", "Bologna", "Coimbra", "Dresden", "Eindhoven", "Faro",
                                              "Ghent", "Hamburg", "Innsbruck", "Jyväskylä", "Kraków", "Lyon" };
        // One list per column, not per row, because execBatch() takes the values that way. Each
        // pass of the loop adds one value to every list, which keeps them equally long.
        QVariantList ids, customers, places, amounts, quantities, dates, paid;
        // A fixed linear congruential sequence: the same rows on every run.
        quint32 seed = 12345u;
        const auto next = [&seed] {
            // The multiplication wraps at 32 bits, which serves as the modulus of the sequence.
            // The low bits of such a sequence repeat after short periods, so the lowest eight are
            // dropped; a `%` on the raw seed would show patterns.
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        const QDate start(2020, 1, 1);
        for (int row = 0; row < rows; ++row) {
            ids << row + 1;
            customers << QStringLiteral("%1 %2").arg(QLatin1String(firstNames[next() % std::size(firstNames)]),
                                                     QLatin1String(lastNames[next() % std::size(lastNames)]));
            // Decoded as UTF-8, unlike the names above: "Jyväskylä" and "Kraków" have letters
            // outside ASCII, which QLatin1String would turn into two wrong characters each.
            places << QString::fromUtf8(cities[next() % std::size(cities)]);
            // Two decimals from a whole number: 123456 becomes 1234.56. The range is 0.00 to
            // 9999.99.
            amounts << double(next() % 1000000) / 100.0;
            quantities << int(next() % 250);
            dates << start.addDays(next() % 2000);
            // Remainder 0 is unpaid, 1 and 2 are paid, so about two orders in three are paid.
            paid << bool(next() % 3);
        }
        // One transaction around the whole batch. Without it SQLite commits every insert
        // separately, which takes far longer with 100,000 rows.
        if (!db.transaction())
            return fail(db.lastError().text());
        query.prepare(QStringLiteral("INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // Values are bound by position and the INSERT names no columns, so the order of this list
        // has to be the order of the table's columns.
        for (const QVariantList *values : { &ids, &customers, &places, &amounts, &quantities, &dates, &paid })
            query.addBindValue(*values);
        if (!query.execBatch() || !db.commit())
            return fail(query.lastError().text());
    }
    // Looks the connection up again by name, as the handle above ended with its block. The
    // connection is still registered.
    return QSqlDatabase::database(connection);
}

QSqlTableModel *createModel(const QSqlDatabase &database, QObject *parent)
{
    auto *model = new QSqlTableModel(parent, database);
    model->setTable(tableName());
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    const QStringList titles = { QStringLiteral("Order"),    QStringLiteral("Customer"), QStringLiteral("City"),
                                 QStringLiteral("Amount"),   QStringLiteral("Quantity"), QStringLiteral("Ordered"),
                                 QStringLiteral("Paid") };
    // Needs setTable() first, which tells the model its columns. The titles change the display
    // only; the fields in the database keep their names.
    for (int c = 0; c < titles.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, titles.at(c));
    model->select();
    // SQLite does not report the size of a result beforehand, so the model reads rows in portions.
    // Without this loop rowCount() would cover only the first portion after select().
    while (model->canFetchMore())
        model->fetchMore();
    return model;
}

// The order of the steps matters: the view type is chosen before the view is fetched, and the
// model is set before anything that asks for a column. The column numbers below are those of the
// orders table.
Grid *createGrid(QSqlTableModel *model, QWidget *parent, bool banded, bool vertical)
{
    auto *grid = new Grid(parent);
    if (vertical)
        grid->setViewType(banded ? Grid::BandedTableViewVertical : Grid::TableViewVertical);
    else
        grid->setViewType(banded ? Grid::BandedTableView : Grid::TableView);
    GridTableView *view = tableView(grid);
    view->setModel(model);
    // Bands first: a column's width is kept inside the band it stands in.
    if (auto *bandedView = qobject_cast<GridBandedTableView *>(view))
        arrangeBands(bandedView);
    // In pixels, one for each table column from id to paid. The loop below stops at the shorter of
    // this list and the view's columns, so a model with fewer columns is no problem.
    const int widths[] = { 70, 170, 110, 130, 95, 100, 60 };
    view->beginUpdate();
    for (int c = 0; c < view->getColumnCount() && c < int(std::size(widths)); ++c)
        view->getColumn(c)->setWidth(widths[c]);
    // A table's columns line up on the right, as numbers read best; names
    // read best from the left.
    for (int c : { 1, 2 })
        view->getColumn(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // SQLite keeps the order dates as ISO text: shown and edited as dates.
    if (auto *ordered = qobject_cast<GridColumn *>(view->getColumn(5)))
        ordered->setEditorType(GridEditor::Date);
    // The footer counts the orders and totals what they are worth.
    view->options()->setFooterSummaryVisible(true);
    // Pairs of column and summary: a count on the order number, a sum on the amount and an average
    // on the quantity.
    const std::pair<int, GridSummary::SummaryType> footers[] = { { 0, GridSummary::Count },
                                                                 { 3, GridSummary::Sum },
                                                                 { 4, GridSummary::Avg } };
    for (const auto &[c, type] : footers) {
        if (auto *column = qobject_cast<GridColumn *>(view->getColumn(c)))
            column->setFooterSummary(type);
    }
    view->endUpdate();
    return grid;
}

// Expects a view that already has its model. Columns 0, 5 and 6 are given no band here; the others
// move into the two bands nested under "Sale".
void arrangeBands(GridBandedTableView *view)
{
    // Looks a column up by its number in the model, so the calls below do not depend on where the
    // column currently stands in the view.
    auto column = [view](int modelColumn) {
        return qobject_cast<GridBandedTableColumn *>(view->getColumnByModelColumn(modelColumn));
    };
    // Column 6 is the last one used by the table, so its absence means the model is not set or is
    // too small. The view then stays as it is.
    if (!column(6) || view->bandCount() == 0)
        return;
    view->beginUpdate();
    GridTableBand *order = view->getBand(0);
    order->setCaption(QStringLiteral("Order"));
    GridTableBand *sale = view->addBand(QStringLiteral("Sale"));
    GridTableBand *customer = view->addBand(QStringLiteral("Customer"));
    GridTableBand *value = view->addBand(QStringLiteral("Value"));
    // Giving a band the index of another band nests it. The index is asked for at each use, so
    // none is kept from before a change.
    customer->setBandIndex(view->getBandIndex(sale));
    value->setBandIndex(view->getBandIndex(sale));
    column(1)->setBandIndex(view->getBandIndex(customer));
    column(2)->setBandIndex(view->getBandIndex(customer));
    column(3)->setBandIndex(view->getBandIndex(value));
    column(4)->setBandIndex(view->getBandIndex(value));
    // Two cell rows a record: the second row of each band below its first.
    column(5)->setRowIndex(1);
    column(2)->setRowIndex(1);
    column(4)->setRowIndex(1);
    view->endUpdate();
}

// Null when the root view is of another kind, for instance when the grid was set to a view type
// outside the table family.
GridTableView *tableView(Grid *grid)
{
    return qobject_cast<GridTableView *>(grid->rootView());
}

namespace
{
// One row of four cells in the order of the header labels. The items have no owner until the
// caller appends the row to a model or an item.
QList<QStandardItem *> treeRow(const QString &name, const QVariant &count, const QVariant &amount,
                               const QVariant &ordered)
{
    QList<QStandardItem *> row;
    for (const QVariant &value : { QVariant(name), count, amount, ordered }) {
        auto *item = new QStandardItem;
        // Stored as a QVariant and not as text, so counts, amounts and dates keep their types and
        // can compare as such. An invalid QVariant leaves the cell empty.
        item->setData(value, Qt::DisplayRole);
        item->setEditable(false);
        row.append(item);
    }
    return row;
}

// Adds an order's count and amount to the running totals of a parent row.
void addToTotals(const QList<QStandardItem *> &row, double amount)
{
    row.at(1)->setData(row.at(1)->data(Qt::DisplayRole).toInt() + 1, Qt::DisplayRole);
    // Kept in cents: a long sum of doubles shows no stray last digits.
    const double sum = row.at(2)->data(Qt::DisplayRole).toDouble() + amount;
    // With 0.1 and 0.2 the sum is 0.30000000000000004; times 100 and rounded that is 30, which is
    // stored as 0.3.
    row.at(2)->setData(double(qRound64(sum * 100)) / 100, Qt::DisplayRole);
}
} // namespace

// Builds the tree in a single pass, opening a new parent row whenever the name changes. This
// relies on the ORDER BY: in unsorted rows the same city would appear several times. An empty
// table gives an empty model, not null.
QStandardItemModel *createTreeModel(const QSqlDatabase &database, QObject *parent, QString *error)
{
    QSqlQuery query(database);
    // Set before exec(), where it takes effect. The rows are read once from first to last, so the
    // query need not keep those already passed.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT city, customer, id, amount, ordered FROM orders "
                                   "ORDER BY city, customer, id"))) {
        if (error)
            *error = query.lastError().text();
        return nullptr;
    }
    auto *model = new QStandardItemModel(0, 4, parent);
    model->setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("Orders"), QStringLiteral("Amount"), QStringLiteral("Ordered") });
    QList<QStandardItem *> city;
    QList<QStandardItem *> customer;
    while (query.next()) {
        const QString cityName = query.value(0).toString();
        const QString customerName = query.value(1).toString();
        const double amount = query.value(3).toDouble();
        if (city.isEmpty() || city.first()->text() != cityName) {
            city = treeRow(cityName, 0, 0.0, QVariant());
            model->appendRow(city);
            // The same customer name can come last in one city and first in the next. Without the
            // reset those orders would land under the previous city.
            customer.clear();
        }
        if (customer.isEmpty() || customer.first()->text() != customerName) {
            customer = treeRow(customerName, 0, 0.0, QVariant());
            city.first()->appendRow(customer);
        }
        // The count cell stays empty, as an order is a single one. The date is stored as ISO text,
        // which toDate() parses.
        customer.first()->appendRow(treeRow(QStringLiteral("Order %1").arg(query.value(2).toInt()), QVariant(),
                                            amount, query.value(4).toDate()));
        addToTotals(city, amount);
        addToTotals(customer, amount);
    }
    return model;
}

// Expects the four columns of createTreeModel(); the widths follow their order. The grid belongs
// to `parent`, the model stays with its own.
TreeGrid *createTreeGrid(QStandardItemModel *model, QWidget *parent)
{
    auto *grid = new TreeGrid(parent);
    grid->setViewType(TreeGrid::TreeView);
    auto *view = qobject_cast<GridTreeView *>(grid->rootView());
    view->setModel(model);
    const int widths[] = { 260, 80, 120, 110 };
    view->beginUpdate();
    for (int c = 0; c < view->getColumnCount() && c < int(std::size(widths)); ++c)
        view->getColumn(c)->setWidth(widths[c]);
    view->endUpdate();
    view->expandToLevel(2);
    return grid;
}
} // namespace GridDemo
