// SPDX-License-Identifier: MIT
#include "cardgrid.h"
#include "gridcardview.h"


CardGrid::CardGrid(QWidget *parent)
    : GridBase(parent)
{ }

CardGrid::~CardGrid() = default;

CardGrid::GridViewType CardGrid::viewType() const
{
    return static_cast<GridViewType>(storedViewType());
}

void CardGrid::setViewType(GridViewType type)
{
    if (int(type) == storedViewType())
        return;
    // One view at a time: the old one goes before the new one is made.
    setRootView(nullptr);
    setStoredViewType(int(type));
    setRootView(createView(type));
}

GridViewBase *CardGrid::createView(GridViewType type)
{
    switch (type) {
    case CardView:
        return GridCardView::create(this);
    case CardViewVertical:
        return GridCardViewVertical::create(this);
    default:
        return nullptr;
    }
}
