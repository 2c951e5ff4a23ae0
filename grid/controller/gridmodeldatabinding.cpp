// SPDX-License-Identifier: MIT
#include "gridmodeldatabinding.h"
#include "gridmodelcontroller.h"
#include "gridrow.h"
#include "gridviewinterface.h"
#include "relationeventargs.h"

// Resolves reads and writes of one column, either straight through the controller's model or
// through a relation that turns a stored key into a cell of a second model. Each access first
// moves the given index or row to this column, then checks the mode and the role mappings. In
// Relation mode a mapped role reads the key from the master cell, finds the relation row for it
// and uses the mapped column and role there; other accesses go to the controller. Column names are
// resolved at the moment they are passed in, so the relation model has to be set before them.
GridModelDataBinding::GridModelDataBinding(GridModelController *controller, int column)
    : QObject(nullptr)
    , m_controller(controller)
    , m_column(column)
{ }

QString GridModelDataBinding::columnName() const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column < 0 || !model)
        return QString();
    return model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Without a column or a model the result is a null string inside a valid QVariant, so isValid()
// does not reveal that case.
QVariant GridModelDataBinding::id() const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column < 0 || !model)
        return QVariant(QString());
    return model->headerData(m_column, Qt::Horizontal, Zarvel::QueryIndexRole);
}

// An index already in this column comes back as it is, any other moves along its row. A column of
// -1 yields an invalid index either way.
QModelIndex GridModelDataBinding::atColumn(const QModelIndex &index) const
{
    if (index.column() == m_column)
        return index;
    return m_column < 0 ? QModelIndex() : index.siblingAtColumn(m_column);
}

bool GridModelDataBinding::getValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &retval) const
{
    if (!index.model())
        return false;
    const QModelIndex cell = atColumn(index);
    // Only mapped roles take the relation. With the default mapping Qt::EditRole is unmapped, so
    // it still reads the stored key from the master cell. A failed relation lookup leaves retval
    // untouched.
    if (m_relationMode == Relation && m_roleMappings.contains(role)) {
        if (!m_relationModel)
            return false;
        Qt::ItemDataRole foreignRole = role;
        const QModelIndex relationIndex = getRelationModelIndex(cell, role, foreignRole);
        if (!relationIndex.isValid())
            return false;
        retval = m_relationModel->data(relationIndex, foreignRole);
        return true;
    }
    if (!m_controller)
        return false;
    return m_controller->getModelValue(cell, role, retval);
}

QModelIndex GridModelDataBinding::cellOf(const GridRow &row) const
{
    return m_column < 0 ? QModelIndex() : row.modelIndex(m_column);
}

// The flags are those of the master cell, in Relation mode too; the relation model is not asked.
Qt::ItemFlags GridModelDataBinding::getFlags(const GridRow &row) const
{
    const QModelIndex cell = cellOf(row);
    return cell.isValid() ? cell.flags() : Qt::ItemFlags();
}

bool GridModelDataBinding::getValue(const GridRow &row, Qt::ItemDataRole role, QVariant &retval) const
{
    return getValue(cellOf(row), role, retval);
}

bool GridModelDataBinding::getMultiValue(const GridRow &row, QModelRoleDataSpan &roleValues) const
{
    const QModelIndex cell = cellOf(row);
    if (!cell.isValid())
        return false;
    if (m_relationMode != Relation)
        return m_controller && m_controller->getModelMultiValue(cell, roleValues);
    for (QModelRoleData &entry : roleValues) {
        QVariant value;
        // The first role that fails ends the loop, but entries filled before it keep their new
        // data, so the span is complete only when the result is true.
        if (!getValue(cell, Qt::ItemDataRole(entry.role()), value))
            return false;
        entry.setData(value);
    }
    return true;
}

bool GridModelDataBinding::setValue(const GridRow &row, Qt::ItemDataRole role, const QVariant &value)
{
    return setValue(cellOf(row), role, value);
}

bool GridModelDataBinding::setValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value)
{
    if (!index.isValid())
        return false;
    const QModelIndex cell = atColumn(index);
    // A mapped role is written into the relation model, not into the master key: a new display
    // text for key 7 then shows in each row that stores 7. To point a row at another key, write a
    // role that is not mapped, which goes to the controller.
    if (m_relationMode != Relation || !m_roleMappings.contains(role))
        return m_controller ? m_controller->setModelValue(cell, role, value) : false;
    if (!m_relationModel)
        return false;
    Qt::ItemDataRole foreignRole = role;
    const QModelIndex relationIndex = getRelationModelIndex(cell, role, foreignRole);
    if (!relationIndex.isValid())
        return false;
    return m_relationModel->setData(relationIndex, value, foreignRole);
}

void GridModelDataBinding::setRelationModel(QAbstractItemModel *model, QModelIndex parentIndex)
{
    m_relationModel = model;
    m_relationParentIndex = parentIndex;
    // A display mapping made earlier is kept; otherwise the text comes from column 0 of the
    // relation model.
    if (!m_roleMappings.contains(Qt::DisplayRole))
        m_roleMappings.insert(Qt::DisplayRole, qMakePair(0, Qt::DisplayRole));
    // Only NoRelation is switched, so a mode of MasterDetailsRelation survives setting the model.
    if (m_relationMode == NoRelation)
        m_relationMode = Relation;
}

QAbstractItemModel *GridModelDataBinding::relationModel()
{
    // The view is asked only while no model is set, and again on each call until it supplies one.
    // The value methods read m_relationModel directly and never trigger this query.
    if (m_relationModel || !m_controller || !m_controller->m_view)
        return m_relationModel;
    RelationEventArgs args(m_controller, this);
    m_controller->m_view->raiseQueryRelation(&args);
    if (args.model())
        setRelationModel(args.model(), QModelIndex());
    return m_relationModel;
}

void GridModelDataBinding::setForeignKey(int foreignColumn, Qt::ItemDataRole foreignRole, Qt::ItemDataRole masterRole)
{
    m_foreignKeyColumn = foreignColumn;
    m_foreignKeyRole = foreignRole;
    m_foreignKeyMasterRole = masterRole;
}

void GridModelDataBinding::setForeignKey(const QString &foreignColumnName, Qt::ItemDataRole foreignRole,
                                         Qt::ItemDataRole masterRole)
{
    // A name that is not found gives -1, the same value that makes findRelationModelIndex take
    // keys as row numbers.
    setForeignKey(columnByColumnName(foreignColumnName), foreignRole, masterRole);
}

QString GridModelDataBinding::relationHeader(int column) const
{
    if (!m_relationModel)
        return QString();
    return m_relationModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString GridModelDataBinding::foreignKeyColumnName() const
{
    return relationHeader(m_foreignKeyColumn);
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole masterRole, int foreignColumn, Qt::ItemDataRole foreignRole)
{
    m_roleMappings.insert(masterRole, qMakePair(foreignColumn, foreignRole));
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole masterRole, const QString &foreignColumnName,
                                          Qt::ItemDataRole foreignRole)
{
    // The column number is stored, not the name, so a later change of the relation's headers does
    // not move the mapping.
    setRoleMapping(masterRole, columnByColumnName(foreignColumnName), foreignRole);
}

int GridModelDataBinding::getColumnMapping(Qt::ItemDataRole masterRole) const
{
    auto it = m_roleMappings.constFind(masterRole);
    return it == m_roleMappings.constEnd() ? -1 : it.value().first;
}

// An unmapped role is reported as Qt::UserRole + 1000, that is 256 + 1000 = 1256; getColumnMapping
// reports the same case as -1.
Qt::ItemDataRole GridModelDataBinding::getRoleMapping(Qt::ItemDataRole masterRole) const
{
    auto it = m_roleMappings.constFind(masterRole);
    return it == m_roleMappings.constEnd() ? Qt::ItemDataRole(Qt::UserRole + 1000) : it.value().second;
}

QString GridModelDataBinding::getColumnNameMapping(Qt::ItemDataRole masterRole) const
{
    auto it = m_roleMappings.constFind(masterRole);
    if (it == m_roleMappings.constEnd())
        return QString();
    return relationHeader(it.value().first);
}

// The comparison is exact and case-sensitive, and the leftmost of several equal headers wins.
int GridModelDataBinding::columnByColumnName(const QString &name) const
{
    if (!m_relationModel)
        return -1;
    const int count = m_relationModel->columnCount(QModelIndex());
    for (int c = 0; c < count; ++c) {
        if (relationHeader(c) == name)
            return c;
    }
    return -1;
}

// Finds the relation row for the key, then the mapped column in that row. With foreign key column
// 0 and the role mapped to column 1, a key found in row 4 gives the cell at row 4, column 1.
QModelIndex GridModelDataBinding::findRelationModelIndex(const QVariant &key, Qt::ItemDataRole role,
                                                         Qt::ItemDataRole &foreignRole) const
{
    if (!m_relationModel)
        return QModelIndex();
    // An unmapped role falls back to column 0 with the role unchanged. From here on foreignRole is
    // written even if no row is found.
    foreignRole = role;
    int column = 0;
    auto it = m_roleMappings.constFind(role);
    if (it != m_roleMappings.constEnd()) {
        column = it.value().first;
        foreignRole = it.value().second;
    }
    // Without a foreign key column the key itself is the row number under the relation's parent:
    // key 3 means row 3.
    if (m_foreignKeyColumn == -1) {
        // A key that is no row number finds no row, rather than row 0.
        bool ok = false;
        const int row = key.toInt(&ok);
        if (!ok)
            return QModelIndex();
        return m_relationModel->index(row, column, m_relationParentIndex);
    }
    // The search needs a valid cell to start from; a relation without rows has none and ends here.
    const QModelIndex start = m_relationModel->index(0, m_foreignKeyColumn, m_relationParentIndex);
    if (!start.isValid())
        return QModelIndex();
    // Starting at row 0 covers all rows under the parent without wrapping, and the limit of 1
    // stops at the first hit, so a duplicate key resolves to its topmost row.
    const QModelIndexList hits = m_relationModel->match(start, m_foreignKeyRole, key, 1, Qt::MatchExactly);
    if (hits.isEmpty())
        return QModelIndex();
    return m_relationModel->index(hits.first().row(), column, hits.first().parent());
}

QModelIndex GridModelDataBinding::getRelationModelIndex(const QModelIndex &index, Qt::ItemDataRole role,
                                                        Qt::ItemDataRole &foreignRole) const
{
    QVariant key;
    // The key is read from the controller, not through getValue: if the key's own role were
    // mapped, getValue would come back here without end.
    if (!m_controller || !m_controller->getModelValue(atColumn(index), m_foreignKeyMasterRole, key))
        return QModelIndex();
    return findRelationModelIndex(key, role, foreignRole);
}
