// SPDX-License-Identifier: MIT
#include "cardgrid.h"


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
    // Cards have no view class yet.
    Q_UNUSED(type);
    return nullptr;
}
