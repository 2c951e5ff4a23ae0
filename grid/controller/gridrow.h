// SPDX-License-Identifier: MIT
#ifndef GRIDROW_H
#define GRIDROW_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qvariant.h>

class GridCell;
class GridModelController;
struct GridModelGroup;

// A grid row as the view numbers it: a record's row or a group row. A value
// meaningful until the controller's next pass.
class ZARVEL_GRID_EXPORT GridRow
{
public:
    enum Type
    {
        DataRow = 0,
        GroupRow = 1
    };

    GridRow() = default;

    void initialize(GridModelController *controller, Type type, GridModelGroup *group, int rowIndex);
    void reset();

    bool isValid() const { return m_controller != nullptr; }
    GridModelController *controller() const { return m_controller; }
    Type type() const { return m_type; }
    int rowIndex() const { return m_rowIndex; }
    GridModelGroup *modelGroup() const { return m_group; }

    int depth() const;
    bool isGroupExpanded() const;
    int groupColumn() const;
    bool last() const;
    int record() const;
    // Asks the records once; later calls, for any column, start from the
    // index found then.
    QModelIndex modelIndex(int column = 0) const;
    GridCell cell(int index) const;
    QVariant groupValue() const;
    GridRow groupRow() const;
    GridRow parentGroupRow() const;
    Zarvel::ItemPosition pinnedPosition() const;
    bool isPinned() const;
    void setPinnedPosition(Zarvel::ItemPosition position);
    void setPinned(bool pinned);
    bool setGroupExpanded(bool expanded);

    // True when the record of grid row lhs is greater than that of rhs.
    static bool compareByRecord(int lhs, int rhs, void *controller);
    static const GridRow &empty();

private:
    GridModelController *m_controller = nullptr;
    Type m_type = DataRow;
    int m_rowIndex = -1;
    mutable QModelIndex m_modelIndex;
    GridModelGroup *m_group = nullptr;
};

// A cell of a grid row in one of the view's columns.
class ZARVEL_GRID_EXPORT GridCell
{
public:
    GridCell() = default;
    GridCell(const GridRow &row, int columnIndex);
    GridCell(GridModelController *controller, int rowIndex, int columnIndex);

    GridModelController *controller() const { return m_controller; }
    int rowIndex() const { return m_rowIndex; }
    int columnIndex() const { return m_columnIndex; }
    GridRow row() const;
    QModelIndex modelIndex() const;

    bool operator<(const GridCell &other) const
    {
        return m_rowIndex != other.m_rowIndex ? m_rowIndex < other.m_rowIndex : m_columnIndex < other.m_columnIndex;
    }
    bool operator==(const GridCell &other) const
    {
        return m_controller == other.m_controller && m_rowIndex == other.m_rowIndex
            && m_columnIndex == other.m_columnIndex;
    }

private:
    GridModelController *m_controller = nullptr;
    int m_rowIndex = -1;
    int m_columnIndex = -1;
};

#endif // GRIDROW_H
