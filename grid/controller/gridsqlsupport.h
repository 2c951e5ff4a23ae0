// SPDX-License-Identifier: MIT
#ifndef GRIDSQLSUPPORT_H
#define GRIDSQLSUPPORT_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qstring.h>

class QAbstractItemModel;
class GridModelDataBinding;
class QObject;
class QSqlDatabase;
class QSqlTableModel;

class ZARVEL_GRID_EXPORT GridSQLSupport
{
public:
    // A table model over one table or view of the database, or null. The name
    // is matched against the names the database lists (in any case where the
    // database ignores case) and the listed name is used, so the given text
    // cannot change which statement runs.
    static QSqlTableModel *createSQLModel(QSqlDatabase &db, const QString &tableName, QObject *parent);
    // Over a table model, a binding whose column is a field of the table's
    // primary key that the database fills itself becomes auto-value; any
    // other model or binding is left alone. A view calls it with the binding
    // of each column it sets up.
    static void setPrimaryKey(QAbstractItemModel *model, GridModelDataBinding *dataBinding);
};

#endif // GRIDSQLSUPPORT_H
