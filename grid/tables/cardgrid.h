// SPDX-License-Identifier: MIT
#ifndef CARDGRID_H
#define CARDGRID_H

#include <ZarvelGrid/gridbase.h>
#include <ZarvelGrid/gridviewbase.h>

// The grid that shows each record as a card.
class ZARVEL_GRID_EXPORT CardGrid : public GridBase
{
    Q_OBJECT
    Q_PROPERTY(GridViewType viewType READ viewType WRITE setViewType)
public:
    enum GridViewType
    {
        UndefinedView = 0,
        CardView = 1,
        CardViewVertical = 2
    };
    Q_ENUM(GridViewType)

    explicit CardGrid(QWidget *parent = nullptr);
    ~CardGrid() override;

    GridViewType viewType() const;
    // Destroys the current view and shows a new, empty one of the type; the
    // type already shown keeps its view.
    void setViewType(GridViewType type);

    // The new, initialised view of a type; none for a type without a view.
    // Derived grids make views of their own here.
    virtual GridViewBase *createView(GridViewType type);
};

#endif // CARDGRID_H
