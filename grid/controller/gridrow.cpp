// SPDX-License-Identifier: MIT
#include "gridrow.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridmodelrecords.h"
#include "gridviewinterface.h"

// Turns a grid row number into a record, a model index and the facts of its group, asking the
// controller, its records and the GridModelGroup it points to. initialize() ties a row to its
// controller, and most answers start from record(), which modelIndex() turns into an index and
// caches. A row without a group is numbered like the records, apart from rows pinned at the end. A
// GridCell keeps only the controller and two numbers, so it fetches its row anew each time.
void GridRow::initialize(GridModelController *controller, Type type, GridModelGroup *group, int rowIndex)
{
    m_controller = controller;
    m_type = type;
    m_group = group;
    m_rowIndex = rowIndex;
}

void GridRow::reset()
{
    m_controller = nullptr;
    m_type = DataRow;
    m_rowIndex = -1;
    m_group = nullptr;
    // initialize() leaves the cached index alone, so a row object used again for another row needs
    // this, or modelIndex() would answer with the former row's index.
    m_modelIndex = QModelIndex();
}

int GridRow::depth() const
{
    return m_group ? m_group->depth : -1;
}

bool GridRow::isGroupExpanded() const
{
    return m_group ? m_group->expanded : true;
}

int GridRow::groupColumn() const
{
    if (!isValid() || !m_group || !m_group->dataBinding)
        return -1;
    return m_group->dataBinding->column();
}

bool GridRow::last() const
{
    if (!m_group)
        return false;
    if (m_type == GroupRow)
        return m_group->last;
    // The records of a group follow its own row: with the group at row 10 and records 20 to 24,
    // the last one sits at 10 + 24 - 20 + 1 = 15.
    return m_rowIndex == m_group->rowIndex + m_group->lastRecord - m_group->firstRecord + 1;
}

int GridRow::record() const
{
    if (!isValid())
        return -1;
    if (m_group) {
        if (m_type == GroupRow)
            return m_group->firstRecord;
        // The inverse of that layout: with the group at row 10 and first record 20, grid row 11
        // gives 11 + 20 - 10 - 1 = 20.
        return m_rowIndex + m_group->firstRecord - m_group->rowIndex - 1;
    }
    const int end = m_controller->getPinnedGridRowAtEndCount();
    const int count = m_controller->getGridRowCount();
    if (end == 0 || m_rowIndex < count - end)
        return m_rowIndex;
    // Rows pinned at the end are counted from the end of the records: with 12 grid rows, 2 of them
    // pinned there, and 15 records, row 10 is record 13 and row 11 is record 14.
    return m_controller->getRecordCount() + m_rowIndex - count;
}

QModelIndex GridRow::modelIndex(int column) const
{
    if (!isValid())
        return QModelIndex();
    // A row kept across the loss of its model (a host asked for a text
    // deletes it while the row paints) answers no index rather than one
    // into the model's freed memory.
    if (m_modelIndex.isValid() && m_modelIndex.model() != m_controller->model())
        return QModelIndex();
    if (!m_modelIndex.isValid()) {
        const int r = record();
        if (r < 0)
            return QModelIndex();
        m_modelIndex = m_controller->records()->getModelIndex(r, 0);
        if (!m_modelIndex.isValid())
            return QModelIndex();
    }
    return column == m_modelIndex.column() ? m_modelIndex : m_modelIndex.siblingAtColumn(column);
}

GridCell GridRow::cell(int index) const
{
    return GridCell(*this, index);
}

QVariant GridRow::groupValue() const
{
    if (!isValid() || !m_group || !m_group->dataBinding)
        return QVariant();
    QVariant value;
    m_group->dataBinding->getValue(m_controller->records()->getModelIndex(m_group->firstRecord, 0),
                                   m_group->dataBinding->displayRole(), value);
    return value;
}

GridRow GridRow::groupRow() const
{
    if (!isValid() || !m_group)
        return GridRow();
    return m_controller->getGridRow(m_group->rowIndex);
}

GridRow GridRow::parentGroupRow() const
{
    // For a record's row this skips its own group and gives the group one level above; groupRow()
    // gives the nearest one.
    if (!isValid() || !m_group || m_group->parentIndex < 0)
        return GridRow();
    const GridModelGroup *parent = m_controller->modelGroup(m_group->parentIndex);
    return parent ? m_controller->getGridRow(parent->rowIndex) : GridRow();
}

Zarvel::ItemPosition GridRow::pinnedPosition() const
{
    if (!isValid())
        return Zarvel::AtNone;
    // A group row answers for its first record, whose index modelIndex(0) returns.
    return m_controller->indexPinnedPosition(modelIndex(0));
}

bool GridRow::isPinned() const
{
    return isValid() && pinnedPosition() != Zarvel::AtNone;
}

void GridRow::setPinnedPosition(Zarvel::ItemPosition position)
{
    if (isValid() && m_type == DataRow)
        m_controller->setIndexPinnedPosition(modelIndex(0), position);
}

void GridRow::setPinned(bool pinned)
{
    if (isValid())
        setPinnedPosition(pinned ? m_controller->defaultPinnedPosition() : Zarvel::AtNone);
}

bool GridRow::setGroupExpanded(bool expanded)
{
    // A record's row acts on the group that holds it, not just a group row on its own.
    if (!isValid() || !m_group || m_group->expanded == expanded)
        return false;
    // True also when the view refuses: false means "already in that state".
    if (expanded)
        m_controller->expandGroup(m_group, false);
    else
        m_controller->collapseGroup(m_group, false);
    return true;
}

bool GridRow::compareByRecord(int lhs, int rhs, void *controller)
{
    auto *c = static_cast<GridModelController *>(controller);
    // Greater-than makes this a descending order when used for sorting; a row that is not valid
    // counts as record -1.
    return c->getGridRow(lhs).record() > c->getGridRow(rhs).record();
}

const GridRow &GridRow::empty()
{
    static const GridRow invalid;
    return invalid;
}

GridCell::GridCell(const GridRow &row, int columnIndex)
    : m_controller(row.isValid() ? row.controller() : nullptr)
    , m_rowIndex(row.isValid() ? row.rowIndex() : -1)
    , m_columnIndex(columnIndex)
{ }

GridCell::GridCell(GridModelController *controller, int rowIndex, int columnIndex)
    : m_controller(controller)
    , m_rowIndex(rowIndex)
    , m_columnIndex(columnIndex)
{ }

GridRow GridCell::row() const
{
    return m_controller ? m_controller->getGridRow(m_rowIndex) : GridRow();
}

QModelIndex GridCell::modelIndex() const
{
    const GridRow r = row();
    if (!r.isValid() || !m_controller->m_view)
        return QModelIndex();
    // The cell's column is a view column; the binding translates it to the model's column, which
    // may differ.
    GridModelDataBinding *binding = m_controller->m_view->dataBindingByColumnIndex(m_columnIndex);
    return binding ? r.modelIndex(binding->column()) : QModelIndex();
}
