// SPDX-License-Identifier: MIT
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridviewbase.h"
#include "gridviewcommands_p.h"

#include <gridglobal.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qmessagebox.h>

// Opens, commits and drops the view's new row, and reports failures to the user. showNewRowEditor
// adds a row through the model controller, brings it into view and focuses its first column.
// closeNewRowEditor submits that row, or hands over to hideNewRowEditor when newRowModified in the
// command state says there is nothing to post. Listeners and controller calls may destroy the
// view, so a QPointer tells afterwards whether it still exists; endUpdate is left out only when it
// does not.
void GridViewBase::raiseError(const QString &title, const QString &description)
{
    QPointer<GridViewBase> self(this);
    ErrorEventArgs args(this, title, description);
    Q_EMIT error(&args);
    // Title and text are read back from args after the signal, and a listener that marks args
    // handled suppresses the box.
    if (!self || args.isHandled())
        return;
    QMessageBox::critical(gridWidget(), args.error(), args.description(), QMessageBox::Ok);
}

bool GridViewBase::isNewRowEditing() const
{
    const GridModelController *controller = modelController();
    return controller && controller->isNewRowMode();
}

bool GridViewBase::showNewRowEditor()
{
    GridModelController *controller = modelController();
    if (!controller || !controller->model())
        return false;
    // A row that is already open counts as success, even if the options no longer offer a place
    // for it.
    if (controller->isNewRowMode())
        return true;
    if (!options() || options()->newRowPlace() == Zarvel::AtNone)
        return false;

    QPointer<GridViewBase> self(this);
    NewRowEventArgs args;
    Q_EMIT newRowEditorClicked(&args);
    if (!self)
        return false;
    // A handled click returns true although no row was added here: the listener has taken over.
    if (args.isHandled())
        return true;
    // Fetched again because a listener may have changed the controller or its model.
    controller = modelController();
    if (!controller || !controller->model())
        return false;

    // The new row becomes a sibling of the focused row; with no valid focus it goes under the
    // controller's own parent index.
    const QModelIndex focusedIndex = controller->focusedRow().modelIndex(0);
    const QModelIndex parent = focusedIndex.isValid() ? focusedIndex.parent() : controller->parentIndex();
    beginUpdate();
    const bool added = controller->addNewRow(parent);
    if (!self)
        return false;
    endUpdate();
    if (!self)
        return false;
    const QString title = GridBase::tr_compatible(ZvlGridDataErrorString);
    if (!added) {
        raiseError(title, GridBase::tr_compatible(ZvlGridDataErrorDescription_002_String));
        return false;
    }
    controller = modelController();
    const int rowIndex = controller ? controller->ensureVisible(controller->newRowModelIndex()) : -1;
    if (rowIndex == -1) {
        if (controller) {
            beginUpdate();
            controller->endAddRow(true);
            if (!self)
                return false;
            endUpdate();
        }
        if (self)
            raiseError(title, GridBase::tr_compatible(ZvlGridDataErrorDescription_003_String));
        return false;
    }
    // A listener can mark the untouched row as modified, and closing will then submit it instead
    // of dropping it.
    commandState()->newRowModified = args.isModified();
    const GridColumnBase *first = getFirstColumn();
    bool focused = false;
    if (first) {
        beginUpdate();
        focused = controller->setFocusCell(controller->getGridRow(rowIndex), first->index());
        markFocusChanged();
        if (!self)
            return false;
        endUpdate();
    }
    if (!self)
        return false;
    // No column, or a cell that refused focus: the row is closed again and the caller gets false,
    // whatever the close returned.
    if (!focused) {
        closeNewRowEditor();
        return false;
    }
    requestUpdateLayout(false);
    return true;
}

bool GridViewBase::closeNewRowEditor()
{
    GridModelController *controller = modelController();
    if (!controller || !controller->model())
        return false;
    if (!controller->isNewRowMode())
        return true;
    // No cell editor is open while the view has none: nothing to post.
    if (!commandState()->newRowModified) {
        hideNewRowEditor();
        return true;
    }
    QPointer<GridViewBase> self(this);
    beginUpdate();
    const bool submitted = controller->submitData();
    if (!self)
        return false;
    if (submitted)
        controller->endAddRow(false);
    endUpdate();
    if (!self)
        return false;
    // A refused submit skips endAddRow and leaves newRowModified set, so the next close tries to
    // submit again.
    if (!submitted) {
        raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                   GridBase::tr_compatible(ZvlGridDataErrorDescription_004_String));
        return false;
    }
    commandState()->newRowModified = false;
    requestUpdateLayout(false);
    return true;
}

void GridViewBase::hideNewRowEditor()
{
    GridModelController *controller = modelController();
    if (!controller || !controller->isNewRowMode())
        return;
    QPointer<GridViewBase> self(this);
    beginUpdate();
    // True ends the row without submitData; the commit path passes false after a successful
    // submit.
    controller->endAddRow(true);
    if (!self)
        return;
    commandState()->newRowModified = false;
    endUpdate();
}
