// SPDX-License-Identifier: MIT
#ifndef GRIDCELLOPTION_P_H
#define GRIDCELLOPTION_P_H

#include <gridcelloption.h>

#include <QtCore/qrect.h>

class GridRow;
class GridViewBase;
class QWidget;

// Cells laid out or painted together share the part of their options that
// only the grid widget, its style and the view's options decide (the
// widget's palette, state and font metrics, the style's hints, the cell
// font): while a pass object lives (a paint of the viewport, a layout pass
// of the rows) that part is worked out once for the view instead of once
// per cell. Passes nest; the outermost one keeps the shared part.
class GridCellOptionPass
{
public:
    explicit GridCellOptionPass(const GridViewBase *view);
    ~GridCellOptionPass();
    GridCellOptionPass(const GridCellOptionPass &) = delete;
    GridCellOptionPass &operator=(const GridCellOptionPass &) = delete;

private:
    const GridViewBase *m_view = nullptr;
};

// The padding at each side of a cell's text, scaled to the grid's screen.
int zvl_cell_text_padding(const GridViewBase *view);

// Whether the cell is the focused one and whether its row takes the
// alternate band, as the cells' options have them.
void zvl_cell_focus_and_band(const GridViewBase *view, const GridRow &row, int column,
                             bool newRowItem, bool *hasFocus, bool *alternate);

// A cell's text rectangle as the style of host answers for a layout option:
// what a layout option varies by from cell to cell within a pass is its
// rectangle and its state (the flags below), so a pass keeps each answer
// and cells alike ask the style once. Outside a pass nothing is kept.
struct GridCellTextRectKey
{
    enum Flag : unsigned {
        Selected = 1,
        Focused = 2,
        Alternate = 4,
        MouseOver = 8,
        Printed = 16,
        WithoutGridLines = 32,
        NewRowItem = 64,
    };
    QRect rect;
    unsigned flags = 0;
    const QWidget *host = nullptr;
};
bool zvl_find_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key,
                             QRect *textRect);
void zvl_keep_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key,
                             const QRect &textRect);

#endif // GRIDCELLOPTION_P_H
