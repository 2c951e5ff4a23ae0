// SPDX-License-Identifier: MIT
#ifndef GRIDTREEVIEW_H
#define GRIDTREEVIEW_H

#include <ZarvelGrid/gridbandedtableview.h>
#include <ZarvelGrid/gridtableview.h>
#include <ZarvelGrid/gridviewoptions.h>

#include <QtCore/qabstractitemmodel.h>

#include <memory>

class GridRow;
class GridTreeViewOptionsPrivate;
class GridTreeViewPrivate;
class GridBandedTreeViewPrivate;

// The one metric of a tree, the indentation of a level; it follows the
// grid's style rather than being stored.
class ZARVEL_GRID_EXPORT GridTreeViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridTreeViewOptions(GridViewBase *view);
    ~GridTreeViewOptions() override;

    // The tree options of a tree view (plain or banded), null for any
    // other view.
    static GridTreeViewOptions *get(GridViewBase *view);

    int indentation() const;
    void updateOptions(Changes changes) override;

private:
    ZVL_DECLARE_PRIVATE(GridTreeViewOptions)
};

// A table view over a tree model: the rows are the expanded part of the
// tree, and the model's first column shows each row's level.
class ZARVEL_GRID_EXPORT GridTreeView : public GridTableView
{
    Q_OBJECT
public:
    ~GridTreeView() override;

    // A new, initialised tree view on the grid.
    static GridTreeView *create(GridBase *grid);

    void initialize() override;
    GridViewPrimitiveBase *createLayout() override;

    GridTreeViewOptions *treeOptions() const;

    // The controller's: false when nothing changed (no children, already
    // in that state).
    bool expandRow(const GridRow &row);
    bool collapseRow(const GridRow &row);
    bool expand(const QModelIndex &index);
    bool collapse(const QModelIndex &index);
    // Opens every node above the level: 1 shows the top-level rows, 2
    // their children too, and so on.
    void expandToLevel(int level);

protected:
    explicit GridTreeView(GridBase *grid);

private:
    ZVL_DECLARE_PRIVATE(GridTreeView)
};

// A banded table view over a tree model.
class ZARVEL_GRID_EXPORT GridBandedTreeView : public GridBandedTableView
{
    Q_OBJECT
public:
    ~GridBandedTreeView() override;

    // A new, initialised banded tree view on the grid.
    static GridBandedTreeView *create(GridBase *grid);

    void initialize() override;
    GridViewPrimitiveBase *createLayout() override;

    GridTreeViewOptions *treeOptions() const;

    bool expandRow(const GridRow &row);
    bool collapseRow(const GridRow &row);
    bool expand(const QModelIndex &index);
    bool collapse(const QModelIndex &index);
    void expandToLevel(int level);

protected:
    explicit GridBandedTreeView(GridBase *grid);

private:
    ZVL_DECLARE_PRIVATE(GridBandedTreeView)
};

#endif // GRIDTREEVIEW_H
