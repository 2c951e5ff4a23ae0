// SPDX-License-Identifier: MIT
#include "gridtreeview.h"
#include "gridbandedtableviewprimitive.h"
#include "gridtableviewprimitive.h"

#include <gridbase.h>
#include <gridmodelcontroller.h>
#include <gridrow.h>
#include <gridtreecellprimitive.h>
#include <gridviewport.h>

// --- options ---------------------------------------------------------------

class GridTreeViewOptionsPrivate
{
};

GridTreeViewOptions::GridTreeViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridTreeViewOptions(std::make_unique<GridTreeViewOptionsPrivate>())
{ }

GridTreeViewOptions::~GridTreeViewOptions() = default;

// Works for both tree views, which share no tree base class, so each needs its own cast: a
// GridBandedTreeView fails the first and matches the second. The result is null for a null view,
// for a view of another kind, and for a tree view whose initialize has not yet made its options.
GridTreeViewOptions *GridTreeViewOptions::get(GridViewBase *view)
{
    if (auto *tree = qobject_cast<GridTreeView *>(view))
        return tree->treeOptions();
    if (auto *banded = qobject_cast<GridBandedTreeView *>(view))
        return banded->treeOptions();
    return nullptr;
}

int GridTreeViewOptions::indentation() const
{
    // Computed from the view on each call and not cached here, which is why updateOptions has
    // nothing to refresh.
    return zvl_tree_indentation(view());
}

void GridTreeViewOptions::updateOptions(Changes)
{
    // The indentation is read from the style on each use: nothing to renew.
}

// --- the controller's tree operations, shared by both views ----------------

namespace
{
// Null when there is no view or the view has no controller, so each helper below tests the result
// before using it.
GridModelController *controllerOf(const GridViewBase *view)
{
    return view ? view->modelController() : nullptr;
}

bool expandRowOf(const GridViewBase *view, const GridRow &row)
{
    GridModelController *controller = controllerOf(view);
    // False means either that there is no controller or that the controller returned false;
    // callers can't tell the two apart.
    return controller && controller->expandRow(row);
}

bool collapseRowOf(const GridViewBase *view, const GridRow &row)
{
    GridModelController *controller = controllerOf(view);
    return controller && controller->collapseRow(row);
}

bool expandOf(const GridViewBase *view, const QModelIndex &index)
{
    GridModelController *controller = controllerOf(view);
    return controller && controller->expand(index);
}

bool collapseOf(const GridViewBase *view, const QModelIndex &index)
{
    GridModelController *controller = controllerOf(view);
    return controller && controller->collapse(index);
}

void expandToLevelOf(const GridViewBase *view, int level)
{
    // An invalid QModelIndex is Qt's way of naming the model's root, so no particular branch is
    // singled out. Without a controller the call does nothing, and the caller gets no sign of it.
    if (GridModelController *controller = controllerOf(view))
        controller->expandToLevel(level, QModelIndex());
}
} // namespace

// --- tree view ---------------------------------------------------------------

class GridTreeViewPrivate
{
public:
    // Owned here and empty until initialize runs.
    std::unique_ptr<GridTreeViewOptions> treeOptions;
};

GridTreeView::GridTreeView(GridBase *grid)
    : GridTableView(grid)
    , zvl_d_GridTreeView(std::make_unique<GridTreeViewPrivate>())
{ }

GridTreeView::~GridTreeView()
{
    // The options were built with a pointer to this view, so they are destroyed in the body,
    // before the base class destructors start to take the view apart.
    Q_D(GridTreeView);
    d->treeOptions.reset();
}

GridTreeView *GridTreeView::create(GridBase *grid)
{
    auto *view = new GridTreeView(grid);
    // Construction alone leaves the options null, so a view made without create needs its own
    // initialize call. The qualified name runs this class's version without virtual dispatch.
    view->GridTreeView::initialize();
    return view;
}

void GridTreeView::initialize()
{
    Q_D(GridTreeView);
    // Made before the base initializes, so that anything reached from there already finds
    // treeOptions() set. Running this again would delete the earlier options and leave pointers
    // handed out by treeOptions() dangling.
    d->treeOptions = std::make_unique<GridTreeViewOptions>(this);
    GridTableView::initialize();
}

GridViewPrimitiveBase *GridTreeView::createLayout()
{
    // The tree adds no layout of its own; it uses the table's view primitive.
    return GridTableView::createLayout();
}

GridTreeViewOptions *GridTreeView::treeOptions() const
{
    // The view keeps ownership: callers must not delete the pointer or hold it beyond the view's
    // life.
    Q_D(const GridTreeView);
    return d->treeOptions.get();
}

bool GridTreeView::expandRow(const GridRow &row)
{
    return expandRowOf(this, row);
}

bool GridTreeView::collapseRow(const GridRow &row)
{
    return collapseRowOf(this, row);
}

bool GridTreeView::expand(const QModelIndex &index)
{
    return expandOf(this, index);
}

bool GridTreeView::collapse(const QModelIndex &index)
{
    return collapseOf(this, index);
}

void GridTreeView::expandToLevel(int level)
{
    expandToLevelOf(this, level);
}

// --- banded tree view ---------------------------------------------------------------

class GridBandedTreeViewPrivate
{
public:
    std::unique_ptr<GridTreeViewOptions> treeOptions;
};

// Derives from the banded table, not from GridTreeView, so it holds its own options and repeats
// the tree methods, with the shared helpers keeping both views' behaviour the same.
GridBandedTreeView::GridBandedTreeView(GridBase *grid)
    : GridBandedTableView(grid)
    , zvl_d_GridBandedTreeView(std::make_unique<GridBandedTreeViewPrivate>())
{ }

GridBandedTreeView::~GridBandedTreeView()
{
    Q_D(GridBandedTreeView);
    d->treeOptions.reset();
}

GridBandedTreeView *GridBandedTreeView::create(GridBase *grid)
{
    auto *view = new GridBandedTreeView(grid);
    view->GridBandedTreeView::initialize();
    return view;
}

void GridBandedTreeView::initialize()
{
    Q_D(GridBandedTreeView);
    // As in GridTreeView, the options must exist before the base's initialize runs.
    d->treeOptions = std::make_unique<GridTreeViewOptions>(this);
    GridBandedTableView::initialize();
}

GridViewPrimitiveBase *GridBandedTreeView::createLayout()
{
    return GridBandedTableView::createLayout();
}

GridTreeViewOptions *GridBandedTreeView::treeOptions() const
{
    Q_D(const GridBandedTreeView);
    return d->treeOptions.get();
}

bool GridBandedTreeView::expandRow(const GridRow &row)
{
    return expandRowOf(this, row);
}

bool GridBandedTreeView::collapseRow(const GridRow &row)
{
    return collapseRowOf(this, row);
}

bool GridBandedTreeView::expand(const QModelIndex &index)
{
    return expandOf(this, index);
}

bool GridBandedTreeView::collapse(const QModelIndex &index)
{
    return collapseOf(this, index);
}

void GridBandedTreeView::expandToLevel(int level)
{
    expandToLevelOf(this, level);
}
