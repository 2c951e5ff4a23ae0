// SPDX-License-Identifier: MIT
#ifndef GRIDCARDSUMMARY_H
#define GRIDCARDSUMMARY_H

#include <ZarvelGrid/gridsummarylayout.h>

class GridCardView;

// Cards have no columns to stand under: their summaries stack one under
// another at the right edge of the footer or the group row, each summary
// setting on a line of its own.
class ZARVEL_GRID_EXPORT GridCardSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    // The width of one summary box and the room around it.
    static constexpr int CellWidth = 170;
    static constexpr int CellBorder = 4;

    GridCardSummaryLayoutEngine(GridCardView *view, GridRowLayoutItem *item);
    void updateCellsLayout() override;
};

// The footer strip of a card view.
class ZARVEL_GRID_EXPORT GridCardFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridCardFooterSummaryPrimitive(GridCardView *view, GraphicPrimitive *parent);
};

#endif // GRIDCARDSUMMARY_H
