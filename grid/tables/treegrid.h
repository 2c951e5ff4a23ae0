// SPDX-License-Identifier: MIT
#ifndef TREEGRID_H
#define TREEGRID_H

#include <ZarvelGrid/gridbase.h>
#include <ZarvelGrid/gridviewbase.h>

// The grid of a tree model: its views lay out the model's hierarchy.
class ZARVEL_GRID_EXPORT TreeGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        TreeView = 1,
        BandedTreeView = 2
    };
    Q_ENUM(GridViewType)

    explicit TreeGrid(QWidget *parent = nullptr);
    ~TreeGrid() override;

    GridViewType viewType() const;
    // Destroys the current view and shows a new, empty one of the type; the
    // type already shown keeps its view.
    void setViewType(GridViewType type);

    // The new, initialised view of a type; none for a type without a view.
    // Derived grids make views of their own here.
    virtual GridViewBase *createView(GridViewType type);
};

#endif // TREEGRID_H
