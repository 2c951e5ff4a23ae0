// SPDX-License-Identifier: MIT
#include "grideditorfactory.h"

#include <gridblobeditor.h>
#include <gridcomboboxeditor.h>
#include <gridmemoeditor.h>
#include <gridpicturecomboeditor.h>
#include <gridpictureeditor.h>
#include <gridstringeditor.h>
#include <gridtableeditor.h>

GridEditorRepository *zvl_create_editor_repository(GridEditor::Type type)
{
    switch (type) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository();
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository();
    case GridEditor::ComboBoxBlob:
        return new GridBlobEditorRepository();
    case GridEditor::Picture:
        return new GridPictureEditorRepository();
    case GridEditor::ComboBoxPicture:
        return new GridPictureComboBoxEditorRepository();
    case GridEditor::Table:
        return new GridTableEditorRepository();
    default:
        return new GridStringEditorRepository();
    }
}
