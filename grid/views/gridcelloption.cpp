// SPDX-License-Identifier: MIT
#include "gridcelloption.h"
#include "gridbase.h"
#include "gridfindpanelinterface.h"
#include "gridstylesheetinfo.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <gridcellpaint.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridrow.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/styleoption.h>

#include <QtWidgets/qstyle.h>

#include <array>

void zvl_init_editor_option(GridViewBase *view, GridEditorStyleOption *option, GridModelDataBinding *binding,
                            const GridRow &row, int column, bool newRowItem, bool selected, bool enabled,
                            bool rowFocused, bool mouseOver, const QRect &rect, Qt::Alignment alignment)
{
    Q_UNUSED(rowFocused);
    GridBase *grid = view->grid();
    option->initFrom(grid);

    const GridViewOptions *options = view->options();
    const GridModelController *controller = view->modelController();
    GridCellOptionContext context;
    context.enabled = enabled;
    context.selected = selected;
    context.mouseOver = mouseOver;
    context.rect = rect;
    context.alignment = alignment;
    if (controller) {
        context.hasFocus = newRowItem ? column == controller->focusedColumnIndex()
                                      : controller->isCellFocused(row, column);
    }
    if (!newRowItem && view->layout())
        context.alternate = view->layout()->alternatingRowColors(row);
    context.showDecorationSelected =
        grid->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, grid) != 0;
    context.cellFont = options->cellFont();
    context.zoomFactor = options->zoomFactor();
    context.selectedDecorationOpacity = options->selectedDecorationOpacity();
    context.smallIconSize = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    context.modelDecoration = binding && row.isValid() && options->modelDecoration();
    if (context.modelDecoration) {
        std::array<QModelRoleData, 5> roles = { QModelRoleData(Qt::ForegroundRole),
                                                QModelRoleData(Qt::DecorationRole),
                                                QModelRoleData(Qt::BackgroundRole),
                                                QModelRoleData(Qt::TextAlignmentRole),
                                                QModelRoleData(Qt::FontRole) };
        QModelRoleDataSpan span(roles);
        context.hasRoles = binding->getMultiValue(row, span);
        if (context.hasRoles) {
            context.foreground = roles[0].data();
            context.decoration = roles[1].data();
            context.background = roles[2].data();
            context.textAlignment = roles[3].data();
            context.font = roles[4].data();
        }
    }
    if (const GridFindPanelInterface *panel = view->findPanel()) {
        if (panel->hasSelectedText(binding))
            context.findText = panel->selectedText();
        context.findCase = panel->selectedCaseSensitivity();
    }
    zvl_fill_editor_option(option, context);
}

QIcon zvl_theme_icon(GridThemeManager::IconKind kind, const QSize &size, GridBase *grid)
{
    GridStyleSheetInfo::PropID id;
    switch (kind) {
    case GridThemeManager::FocusRowIndicatorIcon:
        id = GridStyleSheetInfo::FocusRowIndicatorIcon;
        break;
    case GridThemeManager::ColumnFilterToolIcon:
        id = GridStyleSheetInfo::ColumnFilterToolIcon;
        break;
    case GridThemeManager::ColumnFilterToolBoldIcon:
        id = GridStyleSheetInfo::ColumnFilterToolBoldIcon;
        break;
    case GridThemeManager::ColumnMenuToolIcon:
        id = GridStyleSheetInfo::ColumnMenuToolIcon;
        break;
    case GridThemeManager::SortAscendingIcon:
        id = GridStyleSheetInfo::SortAscendingIcon;
        break;
    case GridThemeManager::SortDescendingIcon:
        id = GridStyleSheetInfo::SortDescendingIcon;
        break;
    case GridThemeManager::EditorPopupOk:
        id = GridStyleSheetInfo::EditorPopupOkIcon;
        break;
    case GridThemeManager::EditorPopupCancel:
        id = GridStyleSheetInfo::EditorPopupCancelIcon;
        break;
    case GridThemeManager::EditorPopupCross:
        id = GridStyleSheetInfo::EditorPopupCrossIcon;
        break;
    default:
        return GridBase::themeManager()->getIcon(kind);
    }
    const QVariant &image = GridStyleSheetInfo::getProperty(grid, id);
    if (!image.isValid())
        return GridBase::themeManager()->getIcon(kind);
    const QPixmap pixmap = qvariant_cast<QPixmap>(image);
    return QIcon(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
