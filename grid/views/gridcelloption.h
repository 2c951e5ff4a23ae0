// SPDX-License-Identifier: MIT
#ifndef GRIDCELLOPTION_H
#define GRIDCELLOPTION_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridthememanager.h>

#include <QtCore/qrect.h>
#include <QtGui/qicon.h>

class GridBase;
class GridEditorStyleOption;
class GridModelDataBinding;
class GridRow;
class GridViewBase;
class QWidget;

// The option a cell's background, selection, focus and content are drawn
// with, from the view's options, the model's roles and the cell's state.
// column is the controller's column index; rowFocused is not consulted, as
// the controller knows the focus better than the caller.
ZARVEL_GRID_EXPORT void zvl_init_editor_option(GridViewBase *view, GridEditorStyleOption *option,
                                               GridModelDataBinding *binding, const GridRow &row, int column,
                                               bool newRowItem, bool selected, bool enabled, bool rowFocused,
                                               bool mouseOver, const QRect &rect, Qt::Alignment alignment);

// Cells laid out or painted together share the part of their options that
// only the grid widget, its style and the view's options decide (the
// widget's palette, state and font metrics, the style's hints, the cell
// font): while a pass object lives (a paint of the viewport, a layout pass
// of the rows) that part is worked out once for the view instead of once
// per cell. Passes nest; the outermost one keeps the shared part.
class ZARVEL_GRID_EXPORT GridCellOptionPass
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
ZARVEL_GRID_EXPORT int zvl_cell_text_padding(const GridViewBase *view);

// Whether the cell is the focused one and whether its row takes the
// alternate band, as the cells' options have them.
ZARVEL_GRID_EXPORT void zvl_cell_focus_and_band(const GridViewBase *view, const GridRow &row, int column,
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
ZARVEL_GRID_EXPORT bool zvl_find_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key,
                                                QRect *textRect);
ZARVEL_GRID_EXPORT void zvl_keep_cell_text_rect(const GridViewBase *view, const GridCellTextRectKey &key,
                                                const QRect &textRect);

// The icon of a themed kind at size; grid may be null.
ZARVEL_GRID_EXPORT QIcon zvl_theme_icon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid);

#endif // GRIDCELLOPTION_H
