// SPDX-License-Identifier: MIT
#include "gridcelleditsession_p.h"
#include "grideditorfactory.h"

#include <gridbase.h>
#include <gridcheckboxeditor.h>
#include <gridcolumn.h>
#include <grideditorchoice.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridpersistentrow.h>
#include <gridtablecellprimitive.h>
#include <gridviewbase.h>

#include <QtCore/qabstractitemmodel.h>

// Picks the editor kind for a column from its first row's data, and runs the editing of one cell
// from opening through posting to closing. The session holds the edited cell as a persistent row,
// a column index and a guarded editor pointer; isEditing() needs both row and editor.
// closeEditor() writes through postEditor() and then tears down through cancelEditing(), which by
// itself writes nothing to the model. Host code can run inside the view's signals, so guarded
// pointers are checked again before the work goes on.
GridEditorRepository *zvl_create_view_editor_repository(GridViewBase *view, const GridColumn *column)
{
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!binding)
        return nullptr;
    // The first row tells what the column holds; an empty model (or none
    // yet) leaves both values unset, which chooses plain text.
    const GridModelController *controller = view ? view->modelController() : nullptr;
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    const QModelIndex probe = model ? model->index(0, binding->column(), controller->parentIndex()) : QModelIndex();
    QVariant display;
    QVariant edit;
    // Without a first row the column counts as editable but not as three-state, so a check box
    // made then has two states.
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
    // The roles have to change before initialize() below is handed the binding.
    if (checkBox && tristate) {
        binding->setDisplayRole(Qt::CheckStateRole);
        binding->setEditRole(Qt::CheckStateRole);
    }
    repository->initialize(view, binding);
    // Only the type is taken from the first row: a column of int whose first row holds 42 gets the
    // default value 0.
    if (display.isValid())
        repository->setDefaultValue(QVariant(display.metaType()), Qt::DisplayRole);
    if (edit.isValid())
        repository->setDefaultValue(QVariant(edit.metaType()), Qt::EditRole);
    if (checkBox)
        checkBox->setTristate(tristate);
    // A kind that places its content itself (a check box, a picture) keeps
    // its own alignment; text follows the column's.
    if (!repository->hasOwnAlignment())
        repository->setAlignment(column->textAlignment());
    Q_EMIT view->editorRepositoryCreated(column, repository);
    return repository;
}

GridCellEditSession::GridCellEditSession(GridViewBase *view, CellFinder findCell, NewRowModified newRowModified)
    : m_view(view)
    , m_findCell(std::move(findCell))
    , m_newRowModified(std::move(newRowModified))
{ }

GridCellEditSession::~GridCellEditSession() = default;

// Sends no signals and touches no cell. The editor pointer and column stay set, but without the
// row isEditing() is false.
void GridCellEditSession::reset()
{
    m_editRow.reset();
}

// The editor can be deleted along with its cell. This then turns false while m_editRow still
// stands, and cancelEditing(), which tests only the row, can still clean up.
bool GridCellEditSession::isEditing() const
{
    return m_editRow && m_editor && m_editor->isEditMode();
}

GridEditor *GridCellEditSession::activeEditor() const
{
    return isEditing() ? m_editor.data() : nullptr;
}

// True means that an editor is open or that the host handled the start itself, so activeEditor()
// may be null after true. An edit already running is kept, even when the focus is on another cell.
bool GridCellEditSession::showEditor(GridEditor::ActivationPolicy policy)
{
    if (isEditing())
        return true;
    const GridRow row = m_view->focusedRow();
    // A receiver of the starting signal may remove the column.
    QPointer<GridColumn> column = qobject_cast<GridColumn *>(m_view->getColumn(m_view->focusedColumnIndex()));
    if (!row.isValid() || row.type() != GridRow::DataRow || !column)
        return false;
    QPointer<GridViewBase> guard(m_view);
    EditorEventArgs starting(column, row, GridEditor::ActivationPolicyFlag(policy.toInt()));
    Q_EMIT m_view->editorStarting(&starting);
    if (!guard || !column || !m_view->focusedRow().isValid())
        return false;
    if (starting.isHandled())
        return true;

    GridEditorRepository *repository = column->editorRepository();
    const GridModelDataBinding *binding = column->dataBinding();
    // An unbound column or a row without a model index ends with empty flags, which fail the
    // enabled test below.
    const QModelIndex index = binding ? row.modelIndex(binding->column()) : QModelIndex();
    const Qt::ItemFlags flags = index.isValid() ? index.model()->flags(index) : Qt::ItemFlags();
    if (!repository || !repository->isEnabled() || !repository->isEditable() || !flags.testFlag(Qt::ItemIsEnabled)
        || !flags.testFlag(Qt::ItemIsEditable))
        return false;
    GridTableCellPrimitive *cell = m_findCell(row.rowIndex(), column->index());
    GridEditor *editor = cell ? cell->createEditor() : nullptr;
    if (!editor)
        return false;
    // The row is pinned before edit mode goes on, because isEditing() and the later posting find
    // the cell through it.
    m_editRow = std::make_unique<GridPersistentRow>(m_view->modelController(), QModelIndex());
    m_editRow->set(row);
    m_editColumn = column->index();
    m_editor = editor;
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    cell->updateFont();
    cell->invalidate(false);
    // Typing goes to the editor that the move opened.
    if (QWidget *widget = editor->getCellWidget()) {
        m_view->watchEditorKeys(widget);
        // Focus handlers of the host may delete the view.
        widget->setFocus(Qt::OtherFocusReason);
        if (!guard)
            return false;
    }
    Q_EMIT m_view->editorEditModeChanged(editor);
    if (!guard)
        return false;
    EditorEventArgs started(column, row, GridEditor::ActivationPolicyFlag(policy.toInt()));
    Q_EMIT m_view->editorStarted(&started);
    return guard != nullptr;
}

// True also covers having nothing to write: an unmodified editor, or a row that has left the
// model. False leaves the editor open, and closeEditor() then stops as well.
bool GridCellEditSession::postEditor()
{
    if (!isEditing())
        return false;
    // The posting signal's receivers may remove the column and its binding.
    QPointer<GridColumn> column = qobject_cast<GridColumn *>(m_view->getColumn(m_editColumn));
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    QPointer<GridEditor> editor = m_editor;
    if (!column || !binding || !column->editorRepository())
        return false;
    if (!editor->isContextModified() || !m_editRow->isValid())
        return true;
    QPointer<GridViewBase> guard(m_view);
    if (!editor->validate() || !guard || !editor)
        return false;
    // The value is read before editorPosting goes out, so what a receiver does to the editor
    // afterwards does not change what is written.
    const QVariant value = editor->getContextValue();
    const GridRow row = m_editRow->row();
    EditorEventArgs args(column, row, GridEditor::NotActivate);
    Q_EMIT m_view->editorPosting(&args);
    // A receiver may have ended the edit or rebound the column; the binding fetched above is used
    // only if it is still the column's own.
    if (!guard || !isEditing() || !column || column->dataBinding() != binding)
        return false;
    // The model's receivers may drop the view.
    const bool written = binding->setValue(row, binding->editRole(), value);
    if (!guard)
        return false;
    if (!written) {
        if (GridTableCellPrimitive *cell = m_findCell(m_editRow->row().rowIndex(), m_editColumn))
            cell->showHint(GridBase::tr_compatible(ZvlGridDataErrorDescription_001_String));
        return false;
    }
    Q_EMIT m_view->editorPosted(&args);
    if (!guard)
        return false;
    // The model may store something other than what was typed, such as 7.5 for 7.50, so the editor
    // is brought in line with the value read back.
    QVariant stored;
    if (m_editRow && m_editRow->isValid() && binding->getValue(m_editRow->row(), binding->editRole(), stored) && editor)
        editor->updateContext(stored);
    if (m_view->isNewRowEditing() && m_newRowModified)
        m_newRowModified();
    return true;
}

// With no edit running there is nothing to close and the answer is true, unlike postEditor(),
// which answers false.
bool GridCellEditSession::closeEditor()
{
    if (!isEditing())
        return true;
    QPointer<GridViewBase> guard(m_view);
    EditorEventArgs stopping(m_view->getColumn(m_editColumn), m_editRow->row(), GridEditor::NotActivate);
    Q_EMIT m_view->editorStoping(&stopping);
    if (!guard)
        return false;
    // A handled stop is the host's veto: nothing is posted and the editor stays open.
    if (stopping.isHandled())
        return false;
    if (!postEditor() || !guard)
        return false;
    cancelEditing();
    return guard != nullptr;
}

void GridCellEditSession::cancelEditing()
{
    if (!m_editRow)
        return;
    QPointer<GridEditor> editor = m_editor;
    // Row and column are copied because the fields are cleared before the signals below still need
    // them.
    const GridRow row = m_editRow->row();
    const int columnIndex = m_editColumn;
    if (editor)
        editor->setEditMode(false);
    if (GridTableCellPrimitive *cell = m_findCell(row.rowIndex(), columnIndex)) {
        // Reloading drops the unposted value, so that the editor opens
        // again on what the model holds; a model being destroyed is not read.
        cell->setDataDirty();
        const GridModelController *controller = m_view->modelController();
        if (controller && controller->model() && !controller->isModelDestroyed())
            cell->loadData();
        cell->invalidate(false);
    }
    // The state is cleared before any signal, so receivers see isEditing() as false and an edit
    // they start is not wiped out here.
    m_editRow.reset();
    m_editColumn = -1;
    m_editor = nullptr;
    QPointer<GridViewBase> guard(m_view);
    if (editor) {
        Q_EMIT m_view->editorEditModeChanged(editor);
        if (!guard)
            return;
    }
    EditorEventArgs stopped(m_view->getColumn(columnIndex), row, GridEditor::NotActivate);
    Q_EMIT m_view->editorStoped(&stopped);
}
