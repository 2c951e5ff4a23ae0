// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "grideditorrepository.h"

GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column)
{
    Q_UNUSED(column);
    return nullptr;
}

void GridViewBase::editorRepositoryChanged(GridEditorRepository *repository)
{
    Q_UNUSED(repository);
}

// The edited cell lives in the rows engine, which only the concrete views
// reach; the base edits nothing and so has nothing to write.
bool GridViewBase::postEditor()
{
    return false;
}

bool GridViewBase::isEditing() const
{
    return false;
}

bool GridViewBase::showEditor(GridEditor::ActivationPolicy policy)
{
    Q_UNUSED(policy);
    return false;
}

bool GridViewBase::closeEditor()
{
    return true;
}

void GridViewBase::hideEditor()
{
}
