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
    // A table model over one table of the database, or null. Only a name the
    // database itself lists as a table is used, so the name cannot change
    // which statement runs.
    static QSqlTableModel* createSQLModel(QSqlDatabase& db, const QString& tableName, QObject* parent);
};

#endif // GRIDSQLSUPPORT_H
