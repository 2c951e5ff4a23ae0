// SPDX-License-Identifier: MIT
#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <gridcolumn.h>
#include <griddatetimeeditor.h>
#include <grideditorchoice.h>
#include <gridmemoeditor.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridprogresseditor.h>
#include <gridstringeditor.h>
#include <gridtablerows.h>

#include <QtCore/qabstractitemmodel.h>

namespace
{
// The repository of a chosen kind; kinds not built yet edit as text.
GridEditorRepository *makeRepository(const GridEditorChoice &choice)
{
    switch (choice.repositoryType) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository();
    case GridEditor::Numeric: {
        auto *numeric = new GridNumericEditorRepository();
        if (choice.zeroDecimals)
            numeric->setDecimals(0);
        return numeric;
    }
    case GridEditor::ProgressBar:
        return new GridProgressEditorRepository();
    case GridEditor::DateTime:
        return new GridDateTimeEditorRepository();
    case GridEditor::Date:
        return new GridDateEditorRepository();
    case GridEditor::Time:
        return new GridTimeEditorRepository();
    default:
        return new GridStringEditorRepository();
    }
}
} // namespace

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
    if (probe.isValid()) {
        binding->getValue(probe, binding->displayRole(), display);
        binding->getValue(probe, binding->editRole(), edit);
        if (!edit.isValid())
            edit = display;
    }
    const GridEditorChoice choice = zvl_choose_editor(column->editorType(), display.metaType());
    GridEditorRepository *repository = makeRepository(choice);
    if (!choice.keepSummaryTypes)
        binding->setSupportedSummaryTypes(choice.summaryTypes);
    repository->initialize(this, binding);
    if (display.isValid())
        repository->setDefaultValue(QVariant(display.metaType()), Qt::DisplayRole);
    if (edit.isValid())
        repository->setDefaultValue(QVariant(edit.metaType()), Qt::EditRole);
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
