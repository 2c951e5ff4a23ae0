// SPDX-License-Identifier: MIT
#include "grideditorfactory.h"

#include <gridblobeditor.h>
#include <gridcheckboxeditor.h>
#include <gridcoloreditor.h>
#include <gridcomboboxeditor.h>
#include <griddatetimeeditor.h>
#include <griddelegateadaptereditor.h>
#include <gridmemoeditor.h>
#include <gridnumericeditor.h>
#include <gridpicturecomboeditor.h>
#include <gridpictureeditor.h>
#include <gridprogresseditor.h>
#include <gridstringeditor.h>
#include <gridtableeditor.h>

// Picks the repository class for an editor kind and allocates it anew on each call; nothing is
// cached, so two calls with GridEditor::Memo give two separate objects.
GridEditorRepository *zvl_create_editor_repository(GridEditor::Type type)
{
    switch (type) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository();
    case GridEditor::Numeric:
        return new GridNumericEditorRepository();
    case GridEditor::ProgressBar:
        return new GridProgressEditorRepository();
    case GridEditor::DateTime:
        return new GridDateTimeEditorRepository();
    case GridEditor::Date:
        return new GridDateEditorRepository();
    case GridEditor::Time:
        return new GridTimeEditorRepository();
    case GridEditor::CheckBox:
        return new GridCheckBoxEditorRepository();
    case GridEditor::Color:
        return new GridColorEditorRepository();
    case GridEditor::DelegateAdapter:
        return new GridDelegateAdapterEditorRepository();
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository();
    // Case and class names part here: ComboBoxBlob gets the blob repository, not the combo box one
    // above.
    case GridEditor::ComboBoxBlob:
        return new GridBlobEditorRepository();
    case GridEditor::Picture:
        return new GridPictureEditorRepository();
    case GridEditor::ComboBoxPicture:
        return new GridPictureComboBoxEditorRepository();
    case GridEditor::Table:
        return new GridTableEditorRepository();
    // Also catches values outside the enumeration, so every call returns an object. A kind added
    // to the enum without its own case lands here too, and because of this label compilers usually
    // give no warning about the unhandled value.
    default:
        return new GridStringEditorRepository();
    }
}
