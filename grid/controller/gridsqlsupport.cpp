#include "gridsqlsupport.h"

#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlerror.h>
#include <QtSql/qsqltablemodel.h>

QSqlTableModel* GridSQLSupport::createSQLModel(QSqlDatabase& db, const QString& tableName, QObject* parent)
{
    if (tableName.isEmpty() || !db.isValid())
        return nullptr;
    if (!db.isOpen() && !db.open())
        return nullptr;
    if (!db.tables().contains(tableName))
        return nullptr;
    auto* model = new QSqlTableModel(parent, db);
    model->setTable(tableName);
    model->select();
    if (model->lastError().type() != QSqlError::NoError)
    {
        delete model;
        return nullptr;
    }
    return model;
}
