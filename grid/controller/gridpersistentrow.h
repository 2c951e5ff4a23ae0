// SPDX-License-Identifier: MIT
#ifndef GRIDPERSISTENTROW_H
#define GRIDPERSISTENTROW_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qvariant.h>

class GridModelController;
class GridModelRecordsAbstract;
class GridRow;

// A reference to a model row that the controller re-points on every model
// change, so it stays on the same row while rows around it come and go.
class ZARVEL_GRID_EXPORT GridPersistentRow
{
public:
    GridPersistentRow(GridModelController *controller, const QModelIndex &index);
    explicit GridPersistentRow(const GridRow &row);
    GridPersistentRow(const GridPersistentRow &other);
    GridPersistentRow &operator=(const GridPersistentRow &other);
    virtual ~GridPersistentRow();

    GridModelController *controller() const { return m_controller; }
    bool isValid() const;
    void clear();
    void setColumnIndex(int column) { m_columnIndex = column; }
    int columnIndex() const { return m_columnIndex; }
    int groupModelColumn() const { return m_groupColumn; }
    const QModelIndex &modelIndex() const { return m_modelIndex; }
    void setModelIndex(const QModelIndex &index);
    int record() const;

    // The grid row side: a data row, or the group row of one column among
    // the rows of the record.
    void set(const GridRow &row);
    bool equal(const GridRow &row) const;
    int rowIndex() const;
    GridRow row() const;

    bool hasValues() const { return !m_values.isEmpty(); }
    bool hasValue(int key) const { return m_values.contains(key); }
    const QVariant &getValue(int key) const;
    void setValue(int key, const QVariant &value);

private:
    friend class GridModelController;
    void attach(GridModelController *controller);
    void detach();

    GridModelController *m_controller = nullptr;
    int m_columnIndex = -1;
    QModelIndex m_modelIndex;
    // The grid row, cached until the grid rows are numbered anew.
    mutable int m_rowIndex = -1;
    int m_groupColumn = -1;
    QHash<int, QVariant> m_values;
};

class ZARVEL_GRID_EXPORT GridPersistentPinnedRow : public GridPersistentRow
{
public:
    GridPersistentPinnedRow(GridModelController *controller, const QModelIndex &index, Zarvel::ItemPosition position)
        : GridPersistentRow(controller, index)
        , m_position(position)
    { }
    Zarvel::ItemPosition position() const { return m_position; }

private:
    Zarvel::ItemPosition m_position;
};

// The rows a record list shows at its beginning or end whatever the rules say.
class ZARVEL_GRID_EXPORT GridRecordsPinnedRowsRule
{
public:
    explicit GridRecordsPinnedRowsRule(GridModelRecordsAbstract *records);
    virtual ~GridRecordsPinnedRowsRule();

    void setPosition(const QModelIndex &index, Zarvel::ItemPosition position);
    Zarvel::ItemPosition getPosition(const QModelIndex &index) const;
    bool isTrue(const QModelIndex &index) const { return getPosition(index) != Zarvel::AtNone; }
    // Whether the row itself is pinned, not only inside a pinned row.
    bool isPinnedRow(const QModelIndex &index) const;
    int conditionCount() const;
    QList<QModelIndex> indexes() const;
    void rowsChanged() { m_dirty = true; }
    void updatRowsHash() const;
    void updateRange();
    int beginRangeCount() const { return m_beginRangeCount; }
    int endRangeCount() const { return m_endRangeCount; }
    void clearAll();

private:
    Q_DISABLE_COPY(GridRecordsPinnedRowsRule)
    GridModelRecordsAbstract *m_records;
    mutable QList<GridPersistentRow *> m_rows;
    mutable QHash<QModelIndex, bool> m_hash;
    mutable bool m_dirty = false;
    int m_beginRangeCount = 0;
    int m_endRangeCount = 0;
};

#endif // GRIDPERSISTENTROW_H
