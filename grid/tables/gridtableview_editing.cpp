// SPDX-License-Identifier: MIT
#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <gridcheckboxeditor.h>
#include <filterdialog.h>
#include <filtereditor.h>
#include <gridcolumn.h>
#include <grideditorchoice.h>
#include <grideditorfactory.h>
#include <grideditorrepository.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridtablerows.h>

#include <QtCore/qabstractitemmodel.h>

GridEditorRepository *GridTableView::createEditorRepository(const GridColumn *column)
{
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!binding)
        return nullptr;
    // The first row tells what the column holds; an empty model (or none
    // yet) leaves both values unset, which chooses plain text.
    const GridModelController *controller = modelController();
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    const QModelIndex probe = model ? model->index(0, binding->column(), controller->parentIndex()) : QModelIndex();
    QVariant display;
    QVariant edit;
    const Qt::ItemFlags flags = probe.isValid()
        ? model->flags(probe)
        : Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    if (probe.isValid()) {
        binding->getValue(probe, binding->displayRole(), display);
        binding->getValue(probe, binding->editRole(), edit);
        if (!edit.isValid())
            edit = display;
    }
    const GridEditorChoice choice = zvl_choose_editor(column->editorType(), display.metaType());
    GridEditorRepository *repository = zvl_create_editor_repository(choice.repositoryType);
    if (choice.zeroDecimals) {
        if (auto *numeric = dynamic_cast<GridNumericEditorRepository *>(repository))
            numeric->setDecimals(0);
    }
    auto *checkBox = qobject_cast<GridCheckBoxEditorRepository *>(repository);
    if (!choice.keepSummaryTypes)
        binding->setSupportedSummaryTypes(choice.summaryTypes);
    // An automatically three-state item is edited and shown as its check
    // state, not as its Boolean value.
    const bool tristate = flags.testFlag(Qt::ItemIsAutoTristate);
    if (checkBox && tristate) {
        binding->setDisplayRole(Qt::CheckStateRole);
        binding->setEditRole(Qt::CheckStateRole);
    }
    repository->initialize(this, binding);
    if (display.isValid())
        repository->setDefaultValue(QVariant(display.metaType()), Qt::DisplayRole);
    if (edit.isValid())
        repository->setDefaultValue(QVariant(edit.metaType()), Qt::EditRole);
    if (checkBox)
        checkBox->setTristate(tristate);
    repository->setAlignment(column->textAlignment());
    Q_EMIT editorRepositoryCreated(column, repository);
    return repository;
}

void GridTableView::resetEditor(const GridColumn *column)
{
    const GridTableViewPrimitive *layout = this->layout();
    auto *rows = layout ? dynamic_cast<GridTableRowsPrimitive *>(layout->rowsPanel()) : nullptr;
    if (rows && rows->engine())
        rows->engine()->resetEditor(column);
}

GridFilterDialogInterface *GridTableView::createFilterDialog(GridFilterGroupCondition *condition, QWidget *parent)
{
    return new FilterDialog(this, condition, parent);
}

GridFilterEditorDialogInterface *GridTableView::createFilterEditorDialog(QWidget *parent)
{
    return new FilterEditorDialog(this, parent);
}
