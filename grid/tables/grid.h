// SPDX-License-Identifier: MIT
#ifndef GRID_H
#define GRID_H

#include <ZarvelGrid/gridbase.h>
#include <ZarvelGrid/gridviewbase.h>

// The grid of flat tables: plain or banded table views, across or turned.
class ZARVEL_GRID_EXPORT Grid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        TableView = 1,
        BandedTableView = 2,
        TableViewVertical = 3,
        BandedTableViewVertical = 4
    };
    Q_ENUM(GridViewType)

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    GridViewType viewType() const;
    // Destroys the current view and shows a new, empty one of the type; the
    // type already shown keeps its view.
    void setViewType(GridViewType type);

    // The new, initialised view of a type; none for a type without a view.
    // Derived grids make views of their own here.
    virtual GridViewBase *createView(GridViewType type);
};

#endif // GRID_H
