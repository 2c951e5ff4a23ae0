// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNHEADERLAYOUT_P_H
#define GRIDCOLUMNHEADERLAYOUT_P_H

#include <gridcolumnheaderlayout.h>

// What the header layout reads of its view. A view answers it with its
// options, its root primitive and its columns; the geometry itself needs
// nothing else, so it can be driven without any widget.
class GridHeaderLayoutContext
{
public:
    // The root primitive's measures: the cell size is unzoomed, the line
    // widths and the summary cell sizes are used as they are.
    struct CellMetrics
    {
        double zoomFactor = 1.0;
        QSize cellSize = QSize(-1, -1);
        QSize summaryCellSize = QSize(-1, -1);
        QSize groupSummaryCellSize = QSize(-1, -1);
        int linesWidth = 0;
        int linesHeight = 0;
        bool linesHas2D = false;
    };

    virtual ~GridHeaderLayoutContext() = default;
    // A layout of pure geometry over context, which outlives it.
    static GridColumnHeaderLayout layoutOn(GridHeaderLayoutContext *context)
    {
        return GridColumnHeaderLayout(context);
    }
    virtual double zoomFactor() const = 0;
    // Auto-width columns fill the visible area.
    virtual bool columnAutoWidth() const = 0;
    virtual bool isColumnsVisible() const = 0;
    virtual bool isGroupsVisible() const = 0;
    virtual bool ignoreRowSpanForCells() const = 0;
    virtual bool isColumnVisible(const GridColumnBase *column) const = 0;
    // Inside the view's beginUpdate/endUpdate: a width set then is the
    // program's, not a user's drag.
    virtual bool isUpdating() const = 0;
    // The column's preferred header size in zoomed pixels; an invalid size
    // when nothing can measure it.
    virtual QSize columnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode mode) = 0;
    virtual CellMetrics cellMetrics() const = 0;
    // The tree or an item's place in it changed.
    virtual void columnsChanged() = 0;
};

#endif // GRIDCOLUMNHEADERLAYOUT_P_H
