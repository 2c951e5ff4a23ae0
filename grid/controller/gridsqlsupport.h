// SPDX-License-Identifier: MIT
#ifndef GRIDSQLSUPPORT_H
#define GRIDSQLSUPPORT_H

#include <zarvelgrid_global.h>

#include <QtCore/qstring.h>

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
};

#endif // GRIDSQLSUPPORT_H
