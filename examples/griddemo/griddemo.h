// SPDX-License-Identifier: MIT
#ifndef GRIDDEMO_H
#define GRIDDEMO_H

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

QT_BEGIN_NAMESPACE
class QSqlTableModel;
class QStandardItemModel;
class QWidget;
QT_END_NAMESPACE
class Grid;
class GridBandedTableView;
class GridTableView;
class TreeGrid;

// The demo's SQLite table of orders: an integer key, texts, a real, an
// integer, a date and a flag, the same rows for the same count every time.
namespace GridDemo
{
// The table's name and its columns, in order.
QString tableName();
QStringList columnNames();

// Opens (creating it) the SQLite file under a connection of its own name and
// fills the table with `rows` rows. An empty database on failure, with the
// driver's message in `error`.
QSqlDatabase createDatabase(const QString &connection, const QString &file, int rows, QString *error = nullptr);

// The table's model, every row fetched (the grid shows, sorts and scrolls
// over all of them); edits are written to the file at once.
QSqlTableModel *createModel(const QSqlDatabase &database, QObject *parent);

// A table grid over the model with widths for its columns; banded, the
// columns stand under nested bands, some in a second row; vertical, the
// table is turned: each record a column, each field a row.
Grid *createGrid(QSqlTableModel *model, QWidget *parent = nullptr, bool banded = false, bool vertical = false);
// The order's band beside a sale's band that holds the customer's and the
// value's; each bottom band stands in two rows.
void arrangeBands(GridBandedTableView *view);
GridTableView *tableView(Grid *grid);

// The orders as a tree: each city, its customers under it, their orders
// under them. A city's and a customer's row carry the count and the sum
// of their orders; an order's row its number, amount and date. Null, with
// the driver's message in `error`, when the table cannot be read.
QStandardItemModel *createTreeModel(const QSqlDatabase &database, QObject *parent, QString *error = nullptr);
// A tree grid over such a model, the cities open.
TreeGrid *createTreeGrid(QStandardItemModel *model, QWidget *parent = nullptr);
} // namespace GridDemo

#endif
