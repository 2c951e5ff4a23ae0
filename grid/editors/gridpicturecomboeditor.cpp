// SPDX-License-Identifier: MIT
#include "gridpicturecomboeditor.h"
#include "gridcellwidgetrelease_p.h"
#include "gridpicturevalue_p.h"
#include "picturecombobox.h"

#include <gridglobal.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>

// Edits a picture held in a cell through a combo box whose popup has OK and Cancel buttons. A cell
// value is turned into a pixmap on its way into the widget; when the widget reports a change,
// pictureChanged reads the pixmap back and converts it to the storage type derived from the
// repository's edit default. In view mode the editor paints the repository's icon, not the picture
// itself. The combo box exists during edit mode and may be deleted early by its parent.
class GridPictureComboBoxEditorRepositoryPrivate
{
public:
    Qt::TransformationMode transformMode = Qt::FastTransformation;
    Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio;
};

GridPictureComboBoxEditorRepository::GridPictureComboBoxEditorRepository()
    : zvl_d_GridPictureComboBoxEditorRepository(new GridPictureComboBoxEditorRepositoryPrivate)
{
    setAlignment(Qt::AlignCenter);
    setIcon(zvl_magenta_masked_icon(QStringLiteral(":res/Grid/combobox_image_icon.png")));
    // An empty picture in byte array form. As the edit default it also steers the type in which
    // pictureChanged stores an edited picture, so replacing it can change what edits write to the
    // cell.
    const QVariant empty = zvl_pixmap_to_qvariant(QMetaType::QByteArray, QPixmap());
    setDisplayRoleDefault(empty);
    setEditRoleDefault(empty);
}

GridPictureComboBoxEditorRepository::~GridPictureComboBoxEditorRepository() = default;

GridEditor *GridPictureComboBoxEditorRepository::createEditor()
{
    return new GridPictureComboBoxEditor();
}

Qt::TransformationMode GridPictureComboBoxEditorRepository::transformMode() const
{
    Q_D(const GridPictureComboBoxEditorRepository);
    return d->transformMode;
}

void GridPictureComboBoxEditorRepository::setTransformMode(Qt::TransformationMode mode)
{
    Q_D(GridPictureComboBoxEditorRepository);
    d->transformMode = mode;
    changed();
}

Qt::AspectRatioMode GridPictureComboBoxEditorRepository::aspectRatioMode() const
{
    Q_D(const GridPictureComboBoxEditorRepository);
    return d->aspectRatioMode;
}

void GridPictureComboBoxEditorRepository::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    Q_D(GridPictureComboBoxEditorRepository);
    d->aspectRatioMode = mode;
    changed();
}

// Closes the open editor through the view, and does nothing while the repository is not attached
// to one.
void GridPictureComboBoxEditorRepository::hidePictureEditor()
{
    if (GridViewBase *v = view())
        v->closeEditor();
}

class GridPictureComboBoxEditorPrivate
{
public:
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<PictureComboBox> comboBox;
    // Reports of the widget in progress (see zvl_release_reporting_cell_widget).
    int reportDepth = 0;
};

GridPictureComboBoxEditor::GridPictureComboBoxEditor()
    : zvl_d_GridPictureComboBoxEditor(new GridPictureComboBoxEditorPrivate)
{ }

// Covers an editor destroyed while still in edit mode; the private data is still alive at this
// point.
GridPictureComboBoxEditor::~GridPictureComboBoxEditor()
{
    destroyEditModeContext();
}

QWidget *GridPictureComboBoxEditor::getCellWidget()
{
    Q_D(GridPictureComboBoxEditor);
    return d->comboBox;
}

void GridPictureComboBoxEditor::createEditModeContext()
{
    Q_D(GridPictureComboBoxEditor);
    d->comboBox = new PictureComboBox(site() != nullptr ? site()->parent() : nullptr);
    d->comboBox->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(d->comboBox, &CustomComboBox::dataChanged, this, &GridPictureComboBoxEditor::pictureChanged);
    // Must follow the creation of the combo box, since repositoryUpdated returns early without one
    // and the icon and background would stay unset.
    repositoryUpdated();
}

void GridPictureComboBoxEditor::destroyEditModeContext()
{
    Q_D(GridPictureComboBoxEditor);
    zvl_release_reporting_cell_widget(d->comboBox, this, d->reportDepth);
    // Cleared at once, so that getCellWidget returns null and later updates return early, whatever
    // becomes of the released widget.
    d->comboBox = nullptr;
}

void GridPictureComboBoxEditor::repositoryUpdated()
{
    Q_D(GridPictureComboBoxEditor);
    if (d->comboBox == nullptr || editorRepository() == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    d->comboBox->setIcon(editorRepository()->icon());
    d->comboBox->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

// Unlike the numeric editor, this does not compare with what the widget shows: the pixmap is set
// again on each call.
void GridPictureComboBoxEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridPictureComboBoxEditor);
    if (d->comboBox == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    const QPixmap pixmap = zvl_cell_picture(value);
    d->comboBox->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->comboBox->setPixmap(pixmap);
    d->comboBox->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridPictureComboBoxEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridPictureComboBoxEditor::pictureChanged()
{
    Q_D(GridPictureComboBoxEditor);
    // Opened before the value is reported, because handling the report may end edit mode while the
    // combo box is still emitting its signal; destroyEditModeContext then passes on a depth above
    // zero.
    const GridWidgetReportScope report(this, d->reportDepth);
    if (d->comboBox == nullptr)
        return;
    // The type follows the repository's edit default, not the value now in the cell, so a cell
    // that held another picture type is converted on its first edit. Without a repository an
    // invalid value is passed instead.
    const QVariant editDefault =
        editorRepository() != nullptr ? editorRepository()->defaultValue(Qt::EditRole) : QVariant();
    editingValueUpdated(zvl_pixmap_to_qvariant(zvl_picture_storage_type(editDefault), d->comboBox->pixmap()), true);
}

void GridPictureComboBoxEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (editorRepository() == nullptr)
        return;
    // A disabled cell gets the icon's disabled look; the cell's value plays no part in the
    // painting.
    const QIcon::Mode mode = option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    editorRepository()->icon().paint(&painter, option.rect, Qt::AlignCenter, mode, QIcon::Off);
}
