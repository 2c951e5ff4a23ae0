// SPDX-License-Identifier: MIT
// The view's entry points to its find panel. The panel is the view
// primitive's; every call finds it anew, so a view whose primitive went (or
// never had a panel) simply does nothing.
#include "gridfindpanelinterface_p.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridviewbase.h"

#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>

void GridViewBase::showFindPanel(bool filterActive)
{
    GridFindPanelInterface *panel = findPanel();
    if (!panel)
        return;
    // Closing an open editor may call out to receivers that take the
    // view down.
    const QPointer<GridViewBase> self(this);
    panel->setPanelVisible(true, false);
    if (filterActive && self && (panel = findPanel()) != nullptr)
        panel->setFilterActive(true);
}

void GridViewBase::hideFindPanel(bool cancel)
{
    if (GridFindPanelInterface *panel = findPanel())
        panel->setPanelVisible(false, cancel);
}

bool GridViewBase::isFindPanelVisible() const
{
    const GridFindPanelInterface *panel = findPanel();
    return panel && panel->isPanelVisible();
}

void GridViewBase::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    if (GridFindPanelInterface *panel = findPanel())
        panel->find(text, caseSensitivity, filter);
}

void GridViewBase::findClear()
{
    if (GridFindPanelInterface *panel = findPanel())
        panel->findClear();
}

void GridViewBase::findNext()
{
    if (GridFindPanelInterface *panel = findPanel())
        panel->forwardClicked();
}

void GridViewBase::findPrevious()
{
    if (GridFindPanelInterface *panel = findPanel())
        panel->backClicked();
}

bool GridViewBase::navigateCancel()
{
    // An editor with a widget of its own takes its Escape before this; the
    // find panel closes only when nothing nearer took it.
    if (isNewRowEditing()) {
        hideNewRowEditor();
        return true;
    }
    if (isEditing()) {
        hideEditor();
        return true;
    }
    if (isFieldChooserVisible()) {
        hideFieldChooser();
        return true;
    }
    if (!isFindPanelVisible())
        return false;
    hideFindPanel(true);
    return true;
}

bool GridViewBase::navigateReturn(Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (isFindPanelVisible() && modifiers == Qt::ShiftModifier) {
        const QPointer<GridViewBase> self(this);
        hideFindPanel(false);
        if (!self)
            return true;
        const GridRow row = focusedRow();
        if (row.isValid() && !isRowShowing(row))
            scrollToRow(row, true);
        return true;
    }
    if (isFindPanelVisible() && modifiers == Qt::NoModifier) {
        findNext();
        return true;
    }
    if (isEditing()) {
        // A value the editor refuses stays for the user to mend: the key
        // goes on as typing.
        GridEditor *editor = activeEditor();
        const GridEditorRepository *repository = editor ? editor->editorRepository() : nullptr;
        if (repository && repository->validateOnEnter() && !editor->validate())
            return false;
        closeEditor();
        return true;
    }
    if (checkActivationEditorPolicy(GridEditor::ActivateByEnter))
        showEditor(GridEditor::ActivateByEnter);
    return true;
}
