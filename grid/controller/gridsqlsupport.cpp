// SPDX-License-Identifier: MIT
#include "gridsqlsupport.h"
#include "gridmodeldatabinding.h"

#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqldriver.h>
#include <QtSql/qsqlerror.h>
#include <QtSql/qsqlfield.h>
#include <QtSql/qsqlindex.h>
#include <QtSql/qsqlrecord.h>
#include <QtSql/qsqltablemodel.h>

namespace
{
// How a database matches a table name given without quotes: some compare
// names without regard to case, some fold them to one case first.
enum class NameCase
{
    Exact,
    Insensitive,
    FoldLower,
    FoldUpper
};

NameCase nameCaseOf(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!driver)
        return NameCase::Exact;
    switch (driver->dbmsType()) {
    case QSqlDriver::SQLite:
    case QSqlDriver::MSSqlServer:
    case QSqlDriver::Sybase: return NameCase::Insensitive;
    case QSqlDriver::PostgreSQL: return NameCase::FoldLower;
    case QSqlDriver::Oracle:
    case QSqlDriver::Interbase:
    case QSqlDriver::DB2: return NameCase::FoldUpper;
    default:
        // MySQL's answer depends on the server's settings: exact is the one
        // answer that never opens a table the server would not.
        return NameCase::Exact;
    }
}

// The name as the database lists it (tables and views), or an empty string.
// Only a listed name ever reaches the model, so the given text cannot change
// which statement runs.
QString listedTableName(const QSqlDatabase &db, const QString &tableName)
{
    const QStringList names = db.tables(QSql::AllTables);
    if (names.contains(tableName))
        return tableName;
    switch (nameCaseOf(db)) {
    case NameCase::Exact: break;
    case NameCase::FoldLower: {
        const QString folded = tableName.toLower();
        return names.contains(folded) ? folded : QString();
    }
    case NameCase::FoldUpper: {
        const QString folded = tableName.toUpper();
        return names.contains(folded) ? folded : QString();
    }
    case NameCase::Insensitive: {
        QString match;
        for (const QString &name : names) {
            if (name.compare(tableName, Qt::CaseInsensitive) != 0)
                continue;
            // Two listed names in different case are two tables to the
            // database; which one was meant cannot be told.
            if (!match.isEmpty())
                return QString();
            match = name;
        }
        return match;
    }
    }
    return QString();
}
} // namespace

QSqlTableModel *GridSQLSupport::createSQLModel(QSqlDatabase &db, const QString &tableName, QObject *parent)
{
    if (tableName.isEmpty() || !db.isValid())
        return nullptr;
    if (!db.isOpen() && !db.open())
        return nullptr;
    const QString listed = listedTableName(db, tableName);
    if (listed.isEmpty())
        return nullptr;
    auto *model = new QSqlTableModel(parent, db);
    model->setTable(listed);
    model->select();
    if (model->lastError().type() != QSqlError::NoError) {
        delete model;
        return nullptr;
    }
    return model;
}

void GridSQLSupport::setPrimaryKey(QAbstractItemModel *model, GridModelDataBinding *dataBinding)
{
    auto *table = qobject_cast<QSqlTableModel *>(model);
    if (!table || !dataBinding)
        return;
    const QString name = dataBinding->columnName();
    if (name.isEmpty())
        return;
    const QSqlIndex key = table->primaryKey();
    const int field = key.indexOf(name);
    if (field < 0)
        return;
    // Drivers tell the auto value on the table's record; the key's copy of
    // the field may not carry it.
    if (key.field(field).isAutoValue() || table->record().field(name).isAutoValue())
        dataBinding->setAutoValue(true);
}
