// SPDX-License-Identifier: MIT
#include "grideditorfactory.h"

#include <gridcomboboxeditor.h>
#include <gridmemoeditor.h>
#include <gridstringeditor.h>

GridEditorRepository *zvl_create_editor_repository(GridEditor::Type type)
{
    switch (type) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository();
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository();
    default:
        return new GridStringEditorRepository();
    }
}
