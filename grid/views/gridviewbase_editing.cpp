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
// reach; until one of them edits a cell there is nothing to write.
bool GridViewBase::postEditor()
{
    return false;
}
