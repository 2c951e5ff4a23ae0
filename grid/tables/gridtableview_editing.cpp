// SPDX-License-Identifier: MIT
#include "gridtableview.h"
#include "gridtableviewprimitive.h"
#include "gridcelleditsession_p.h"
#include "gridcolumnfilterpopup.h"
#include "gridcolumnfilterpopup_p.h"

#include <gridcheckboxeditor.h>
#include <filterdialog.h>
#include <filtereditor.h>
#include <filterdialoghandles_p.h>
#include <gridcolumn.h>
#include <grideditorchoice.h>
#include <grideditorfactory.h>
#include <grideditorrepository.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridtablerows.h>

#include <QtCore/qabstractitemmodel.h>

// Supplies a table view with its cell editors and filter windows. The editor repository comes from
// a shared helper, while the three filter factories each build a concrete dialog or popup and hand
// it back through a helper as the interface the caller works with. Resetting a column's editor
// takes another path, down through the layout and its rows panel to the rows engine.
GridEditorRepository *GridTableView::createEditorRepository(const GridColumn *column)
{
    return zvl_create_view_editor_repository(this, column);
}

void GridTableView::resetEditor(const GridColumn *column)
{
    const GridTableViewPrimitive *layout = this->layout();
    // With no layout, or with a rows panel of another type, the result is null and the reset does
    // nothing.
    auto *rows = layout ? dynamic_cast<GridTableRowsPrimitive *>(layout->rowsPanel()) : nullptr;
    if (rows && rows->engine())
        rows->engine()->resetEditor(column);
}

GridFilterDialogInterface *GridTableView::createFilterDialog(GridFilterGroupCondition *condition, QWidget *parent)
{
    return zvl_filterDialogHandle(new FilterDialog(this, condition, parent));
}

GridFilterEditorDialogInterface *GridTableView::createFilterEditorDialog(QWidget *parent)
{
    return zvl_filterEditorDialogHandle(new FilterEditorDialog(this, parent));
}

GridColumnFilterPopupInterface *GridTableView::createColumnFilterPopup(GridColumn *column, QWidget *parent)
{
    return zvl_columnFilterPopupHandle(new GridColumnFilterPopup(parent, column));
}
