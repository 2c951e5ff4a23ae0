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

// The option a cell's background, selection, focus and content are drawn
// with, from the view's options, the model's roles and the cell's state.
// column is the controller's column index; rowFocused is not consulted, as
// the controller knows the focus better than the caller.
ZARVEL_GRID_EXPORT void zvl_init_editor_option(GridViewBase *view, GridEditorStyleOption *option,
                                               GridModelDataBinding *binding, const GridRow &row, int column,
                                               bool newRowItem, bool selected, bool enabled, bool rowFocused,
                                               bool mouseOver, const QRect &rect, Qt::Alignment alignment);

// The icon of a themed kind at size; grid may be null.
ZARVEL_GRID_EXPORT QIcon zvl_theme_icon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid);

#endif // GRIDCELLOPTION_H
