// SPDX-License-Identifier: MIT
#ifndef GRIDSELECTION_H
#define GRIDSELECTION_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>
#include <ZarvelGrid/gridpersistentrow.h>
#include <ZarvelGrid/gridrow.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>

#include <memory>

class GridModelController;
class GridSelectionPrivate;

// A rectangle of cells between two corner cells. Each corner row is a
// persistent row, so the rectangle stays on its model rows while rows are
// inserted, removed, moved or sorted; it spans the grid rows that lie
// between its corner rows at the time it is asked.
class ZARVEL_GRID_EXPORT GridCellSelectionRange
{
public:
    GridCellSelectionRange(GridModelController *controller, const GridCell &a, const GridCell &b);

    GridModelController *controller() const;
    GridCell topLeft() const;
    GridCell bottomRight() const;
    bool isValid() const;
    bool contains(const GridCell &cell) const;
    bool contains(const GridRow &row) const;
    bool contains(const GridCellSelectionRange &other) const;
    bool intersects(const GridCellSelectionRange &other) const;
    GridCellSelectionRange unite(const GridCellSelectionRange &other) const;
    GridCellSelectionRange intersected(const GridCellSelectionRange &other) const;

private:
    friend class GridModelController;
    // True when the model row of a corner answers true.
    template <typename Removed>
    bool isAnchoredOn(const Removed &removed) const
    {
        return (m_topLeft.isValid() && removed(m_topLeft.modelIndex()))
            || (m_bottomRight.isValid() && removed(m_bottomRight.modelIndex()));
    }

    GridPersistentRow m_topLeft;
    GridPersistentRow m_bottomRight;
};

// Orders by left column, then by top row.
ZARVEL_GRID_EXPORT bool GridCellSelectionRangeLessThan(const GridCellSelectionRange &a,
                                                       const GridCellSelectionRange &b);

// Merges ranges of the same column span that touch or overlap vertically.
ZARVEL_GRID_EXPORT void zvl_selection_range_compact(QList<GridCellSelectionRange> &ranges);

// The distinct rows among the indexes, each as a column-0 index; the order
// carries no meaning.
ZARVEL_GRID_EXPORT QList<QModelIndex> zvl_getRowsFromIndexList(const QList<QModelIndex> &indexes);

// The selection as the view and the host see it: a few ranges, walked cell
// by cell in row order, then column order, each selected cell once. The walk
// runs over the ranges themselves and never lists the cells, so its memory
// does not grow with the number of selected cells.
class ZARVEL_GRID_EXPORT GridSelection
{
public:
    explicit GridSelection(GridModelController *controller);
    ~GridSelection();

    GridModelController *controller() const;
    const QList<GridCellSelectionRange> &ranges() const;
    bool isEmpty() const;
    void clear();
    void reset();

    void toFirst();
    bool next();
    bool end();
    GridCell cell() const;
    GridRow row() const;

    QList<QModelIndex> selectedIndexes();
    QList<QModelIndex> selectedRowIndexes();

private:
    Q_DISABLE_COPY(GridSelection)
    friend class GridModelController;
    ZVL_DECLARE_PRIVATE(GridSelection)
};

#endif // GRIDSELECTION_H
