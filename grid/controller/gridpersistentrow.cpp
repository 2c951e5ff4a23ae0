// SPDX-License-Identifier: MIT
#include "gridpersistentrow.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridmodelrecords.h"
#include "gridrow.h"

// Implements row references that follow a model row through model changes, and the rule that pins
// chosen rows to the start or end of the record list. A reference registers itself with its
// controller, which is how the controller can reach it and give it a new model index; the grid row
// number is worked out on demand and cached. The pinning rule owns a list of such references and
// derives from it a hash from index to position, rebuilt on the first query after the rule is
// marked dirty. Position queries go through that hash, and updateRange() uses them to count the
// pinned records at both ends.
GridPersistentRow::GridPersistentRow(GridModelController *controller, const QModelIndex &index)
    : m_modelIndex(index)
{
    attach(controller);
}

GridPersistentRow::GridPersistentRow(const GridRow &row)
{
    // As set() does: only a group row makes a group-row reference. Taking the
    // group column of a data row inside a group would turn a reference to
    // the data row into one to its group row.
    attach(row.controller());
    set(row);
}

GridPersistentRow::GridPersistentRow(const GridPersistentRow &other)
    : m_columnIndex(other.m_columnIndex)
    , m_modelIndex(other.m_modelIndex)
    , m_rowIndex(other.m_rowIndex)
    , m_groupColumn(other.m_groupColumn)
{
    attach(other.m_controller);
}

GridPersistentRow &GridPersistentRow::operator=(const GridPersistentRow &other)
{
    if (this == &other)
        return *this;
    // A row is registered only with the controller it refers to.
    if (m_controller != other.m_controller) {
        detach();
        attach(other.m_controller);
    }
    m_columnIndex = other.m_columnIndex;
    m_modelIndex = other.m_modelIndex;
    m_rowIndex = other.m_rowIndex;
    m_groupColumn = other.m_groupColumn;
    return *this;
}

GridPersistentRow::~GridPersistentRow()
{
    detach();
}

// Overwrites m_controller without leaving the previous one, so a registered reference has to call
// detach() first. A null controller is accepted and leaves the reference unregistered.
void GridPersistentRow::attach(GridModelController *controller)
{
    m_controller = controller;
    if (m_controller)
        m_controller->m_persistentRows.insert(this);
}

void GridPersistentRow::detach()
{
    if (m_controller) {
        // The controller keeps raw pointers to this object in three containers. It must leave all
        // of them, or a later model change would reach a destroyed reference.
        m_controller->m_persistentRows.remove(this);
        m_controller->m_movingRows.remove(this);
        m_controller->m_savedPersistentIndexes.remove(this);
    }
    m_controller = nullptr;
}

bool GridPersistentRow::isValid() const
{
    // Tests only the stored index values; the model is not asked whether the row still exists.
    return m_modelIndex.row() >= 0 && m_modelIndex.column() >= 0 && m_modelIndex.model() != nullptr;
}

void GridPersistentRow::clear()
{
    m_modelIndex = QModelIndex();
    m_columnIndex = -1;
    m_rowIndex = -1;
    m_groupColumn = -1;
}

void GridPersistentRow::setModelIndex(const QModelIndex &index)
{
    m_modelIndex = index;
    // The cached grid row belonged to the old index; -1 makes rowIndex() look it up again.
    m_rowIndex = -1;
}

int GridPersistentRow::record() const
{
    if (!isValid() || !m_controller)
        return -1;
    return m_controller->records()->getItemIndex(m_modelIndex);
}

void GridPersistentRow::set(const GridRow &row)
{
    // An invalid row empties the reference but leaves it registered with its current controller.
    if (!row.isValid()) {
        m_modelIndex = QModelIndex();
        m_groupColumn = -1;
        m_rowIndex = -1;
        return;
    }
    // Only the controller of the row's model re-points the reference.
    if (row.controller() != m_controller) {
        detach();
        attach(row.controller());
    }
    const GridModelGroup *group = row.modelGroup();
    // A group row and a data row can share one model index, and the group column tells them apart:
    // a group row grouped by column 3 stores 3, a data row stores -1.
    m_groupColumn = row.type() == GridRow::GroupRow && group && group->dataBinding ? group->dataBinding->column() : -1;
    m_modelIndex = row.modelIndex(0);
    m_rowIndex = row.rowIndex();
}

bool GridPersistentRow::equal(const GridRow &row) const
{
    if (!row.isValid())
        return !isValid();
    if (row.modelIndex(0) != m_modelIndex)
        return false;
    if (row.type() != GridRow::GroupRow)
        return m_groupColumn == -1;
    const GridModelGroup *group = row.modelGroup();
    return group && group->dataBinding && group->dataBinding->column() == m_groupColumn;
}

int GridPersistentRow::rowIndex() const
{
    if (!isValid() || !m_controller)
        return -1;
    // A lookup that yields -1 is not cached as a result, so the next call asks the controller
    // again.
    if (m_rowIndex < 0)
        m_rowIndex = m_controller->getRowIndexByPersistentRow(this);
    return m_rowIndex;
}

GridRow GridPersistentRow::row() const
{
    return m_controller ? m_controller->getGridRow(rowIndex()) : GridRow();
}

const QVariant &GridPersistentRow::getValue(int key) const
{
    // The shared empty value lets a missing key be returned by reference. A reference to a stored
    // value should not be kept across setValue(), which may change the hash.
    static const QVariant none;
    auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? none : it.value();
}

void GridPersistentRow::setValue(int key, const QVariant &value)
{
    // Storing an invalid variant erases the key, so hasValue() then reports false.
    if (!value.isValid())
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

GridRecordsPinnedRowsRule::GridRecordsPinnedRowsRule(GridModelRecordsAbstract *records)
    : m_records(records)
{ }

GridRecordsPinnedRowsRule::~GridRecordsPinnedRowsRule()
{
    clearAll();
}

void GridRecordsPinnedRowsRule::setPosition(const QModelIndex &index, Zarvel::ItemPosition position)
{
    // Rows with children are never pinned. The getPosition() call also brings the hash up to date
    // before the list is changed.
    if (!index.isValid() || m_records->hasChildren(index) || getPosition(index) == position)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->modelIndex() == index) {
            delete m_rows.takeAt(i);
            break;
        }
    }
    if (position != Zarvel::AtNone)
        m_rows.append(new GridPersistentPinnedRow(m_records->controller(), index, position));
    // The hash still holds the old position while the record is taken out. It is marked dirty only
    // afterwards, so queries made during the insertion see the new one.
    m_records->removeItems(index.parent(), index.row(), index.row());
    rowsChanged();
    m_records->insertItems(index.parent(), index.row(), index.row());
}

Zarvel::ItemPosition GridRecordsPinnedRowsRule::getPosition(const QModelIndex &index) const
{
    if (conditionCount() == 0)
        return Zarvel::AtNone;
    const QModelIndex &root = m_records->rootIndex();
    QModelIndex current = index;
    // Climbs from the row towards the root, so a row inside a pinned row takes its position and
    // the nearest pinned row wins. The root itself is not looked up.
    while (current.row() >= 0 && current.column() >= 0 && current.model() && current != root) {
        auto it = m_hash.constFind(current);
        if (it != m_hash.constEnd())
            return it.value() ? Zarvel::AtBeginning : Zarvel::AtEnd;
        current = current.parent();
    }
    return Zarvel::AtNone;
}

bool GridRecordsPinnedRowsRule::isPinnedRow(const QModelIndex &index) const
{
    return conditionCount() > 0 && m_hash.contains(index);
}

int GridRecordsPinnedRowsRule::conditionCount() const
{
    updatRowsHash();
    return int(m_hash.size());
}

QList<QModelIndex> GridRecordsPinnedRowsRule::indexes() const
{
    updatRowsHash();
    return m_hash.keys();
}

void GridRecordsPinnedRowsRule::updatRowsHash() const
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_hash.clear();
    for (int i = 0; i < m_rows.size();) {
        auto *row = static_cast<GridPersistentPinnedRow *>(m_rows.at(i));
        if (!row->isValid() || row->position() == Zarvel::AtNone) {
            // Deleting the reference also unregisters it from its controller. The index i stays
            // put because the next row has moved into this place.
            delete m_rows.takeAt(i);
            continue;
        }
        m_hash.insert(row->modelIndex(), row->position() == Zarvel::AtBeginning);
        ++i;
    }
}

void GridRecordsPinnedRowsRule::updateRange()
{
    m_beginRangeCount = 0;
    m_endRangeCount = 0;
    if (conditionCount() == 0)
        return;
    const int n = m_records->itemCount();
    while (m_beginRangeCount < n && getPosition(m_records->getModelIndex(m_beginRangeCount, 0)) == Zarvel::AtBeginning)
        ++m_beginRangeCount;
    // The limit keeps a record from being counted at both ends. With 5 records all pinned at the
    // beginning, the first loop counts 5 and this one stops at 0; with 10 records, 2 pinned first
    // and 3 last, the counts are 2 and 3.
    while (m_endRangeCount < n - m_beginRangeCount
           && getPosition(m_records->getModelIndex(n - 1 - m_endRangeCount, 0)) == Zarvel::AtEnd)
        ++m_endRangeCount;
}

void GridRecordsPinnedRowsRule::clearAll()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    m_hash.clear();
    // List and hash are both empty and so agree; no rebuild is needed.
    m_dirty = false;
    m_beginRangeCount = 0;
    m_endRangeCount = 0;
}
