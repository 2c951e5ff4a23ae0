// SPDX-License-Identifier: MIT
#ifndef GRIDMODELDATABINDING_H
#define GRIDMODELDATABINDING_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>
#include <ZarvelGrid/gridsummary.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpair.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>

// Keeps what the grid stores for one model column: plain settings such as roles and default
// values, and the state of an optional relation. The stored roles are not applied by the value
// methods, which use the role their caller passes. Mode, relation model, foreign key and role
// mappings work together to decide whether an access reaches the controller's model or the
// relation model. Neither the controller nor the relation model is owned here.
class GridModelController;
class GridRow;

// A model column's identity inside the grid: the roles its values are shown,
// edited, sorted and summed through, the defaults of a new row, and an
// optional relation that maps the stored key to the value shown.
class ZARVEL_GRID_EXPORT GridModelDataBinding : public QObject
{
public:
    enum RelationMode
    {
        NoRelation = 0,
        Relation = 1,
        // The value methods test for Relation alone, so in this mode they read and write the
        // controller's model as they do without a relation.
        MasterDetailsRelation = 2
    };

    GridModelDataBinding(GridModelController *controller, int column);

    GridModelController *controller() const { return m_controller; }
    int column() const { return m_column; }
    // The number is used afresh on each access, so a change takes effect at once. A negative
    // column leaves the binding without a cell: names are empty and row access finds nothing.
    void setColumn(int column) { m_column = column; }

    Qt::ItemDataRole displayRole() const { return m_displayRole; }
    void setDisplayRole(Qt::ItemDataRole role = Qt::DisplayRole) { m_displayRole = role; }
    Qt::ItemDataRole editRole() const { return m_editRole; }
    void setEditRole(Qt::ItemDataRole role = Qt::EditRole) { m_editRole = role; }
    Qt::ItemDataRole sortRole() const { return m_sortRole; }
    void setSortRole(Qt::ItemDataRole role = Qt::DisplayRole) { m_sortRole = role; }
    Qt::ItemDataRole summaryRole() const { return m_summaryRole; }
    void setSummaryRole(Qt::ItemDataRole role = Qt::DisplayRole) { m_summaryRole = role; }
    GridSummary::SummaryTypes supportedSummaryTypes() const { return m_supportedSummaryTypes; }
    void setSupportedSummaryTypes(GridSummary::SummaryTypes types) { m_supportedSummaryTypes = types; }

    bool isAutoValue() const { return m_autoValue; }
    void setAutoValue(bool autoValue) { m_autoValue = autoValue; }

    QString columnName() const;
    QVariant id() const;

    // The flags of the row's cell in this column; none without one.
    Qt::ItemFlags getFlags(const GridRow &row) const;
    bool getValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &retval) const;
    bool getValue(const GridRow &row, Qt::ItemDataRole role, QVariant &retval) const;
    // Every role of the span at once; through the relation, role by role.
    bool getMultiValue(const GridRow &row, QModelRoleDataSpan &roleValues) const;
    bool setValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool setValue(const GridRow &row, Qt::ItemDataRole role, const QVariant &value);

    const QHash<Qt::ItemDataRole, QVariant> &defaultValues() const { return m_defaultValues; }
    // A role without a default gives an invalid QVariant.
    QVariant defaultValue(Qt::ItemDataRole role) const { return m_defaultValues.value(role); }
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role) { m_defaultValues.insert(role, value); }
    void removeDefaultValue(Qt::ItemDataRole role) { m_defaultValues.remove(role); }
    void removeDefaultValues() { m_defaultValues.clear(); }

    RelationMode relationMode() const { return m_relationMode; }
    // Changes the mode alone: the relation model, foreign key and mappings stay, so switching back
    // to Relation restores the earlier lookup.
    void setRelationMode(RelationMode mode) { m_relationMode = mode; }
    void setRelationModel(QAbstractItemModel *model, QModelIndex parentIndex = QModelIndex());
    // Not const, because a first call may ask the view for the model and store the answer, which
    // can also change the mode and add the display mapping.
    QAbstractItemModel *relationModel();
    QModelIndex relationParentIndex() const { return m_relationParentIndex; }

    // By default the key is the master cell's edit value, compared with the display value of the
    // foreign column.
    void setForeignKey(int foreignColumn, Qt::ItemDataRole foreignRole = Qt::DisplayRole,
                       Qt::ItemDataRole masterRole = Qt::EditRole);
    void setForeignKey(const QString &foreignColumnName, Qt::ItemDataRole foreignRole = Qt::DisplayRole,
                       Qt::ItemDataRole masterRole = Qt::EditRole);
    int foreignKeyColumn() const { return m_foreignKeyColumn; }
    Qt::ItemDataRole foreignKeyRole() const { return m_foreignKeyRole; }
    Qt::ItemDataRole foreignKeyMasterRole() const { return m_foreignKeyMasterRole; }
    QString foreignKeyColumnName() const;

    void setRoleMapping(Qt::ItemDataRole masterRole, int foreignColumn, Qt::ItemDataRole foreignRole = Qt::DisplayRole);
    void setRoleMapping(Qt::ItemDataRole masterRole, const QString &foreignColumnName,
                        Qt::ItemDataRole foreignRole = Qt::DisplayRole);
    // Looks at the mappings only; whether the relation is used also depends on the mode.
    bool isRelationModelColumnRoleSupported(Qt::ItemDataRole role) const { return m_roleMappings.contains(role); }
    int getColumnMapping(Qt::ItemDataRole masterRole) const;
    Qt::ItemDataRole getRoleMapping(Qt::ItemDataRole masterRole) const;
    QString getColumnNameMapping(Qt::ItemDataRole masterRole) const;
    int columnByColumnName(const QString &name) const;

    // foreignRole is an output, but it stays as passed when there is no relation model, so callers
    // set it to role beforehand.
    QModelIndex findRelationModelIndex(const QVariant &key, Qt::ItemDataRole role, Qt::ItemDataRole &foreignRole) const;
    QModelIndex getRelationModelIndex(const QModelIndex &index, Qt::ItemDataRole role,
                                      Qt::ItemDataRole &foreignRole) const;

private:
    QModelIndex atColumn(const QModelIndex &index) const;
    QModelIndex cellOf(const GridRow &row) const;
    QString relationHeader(int column) const;

    // May be null: the value methods then return false, or an empty result for names.
    GridModelController *m_controller;
    int m_column;
    Qt::ItemDataRole m_displayRole = Qt::DisplayRole;
    Qt::ItemDataRole m_editRole = Qt::EditRole;
    Qt::ItemDataRole m_sortRole = Qt::DisplayRole;
    Qt::ItemDataRole m_summaryRole = Qt::DisplayRole;
    GridSummary::SummaryTypes m_supportedSummaryTypes;
    RelationMode m_relationMode = NoRelation;
    // Becomes null by itself when the relation model is destroyed, so mapped roles then fail to
    // read instead of reaching a deleted object.
    QPointer<QAbstractItemModel> m_relationModel;
    QModelIndex m_relationParentIndex;
    // At -1 no column is searched and the key is taken as a row number.
    int m_foreignKeyColumn = -1;
    Qt::ItemDataRole m_foreignKeyMasterRole = Qt::EditRole;
    Qt::ItemDataRole m_foreignKeyRole = Qt::DisplayRole;
    // Master role to the relation's column and role. The default entry sends Qt::DisplayRole to
    // column 0, Qt::DisplayRole; a second mapping for the same role replaces the first.
    QHash<Qt::ItemDataRole, QPair<int, Qt::ItemDataRole>> m_roleMappings;
    bool m_autoValue = false;
    QHash<Qt::ItemDataRole, QVariant> m_defaultValues;
};

#endif // GRIDMODELDATABINDING_H
