// SPDX-License-Identifier: MIT
#include "picturecombobox.h"
#include "pictureeditorwidget.h"

// Connects a combo box to the picture editor in its popup. The editor holds the current picture:
// setPixmap fills it without marking a change, while its pictureChanged signal marks the box
// modified, and hidePopup then emits dataChanged. saveDefaultState and undoModified keep and
// restore a copy. The editor exists from construction, so the picture can be set and read before a
// popup is created.
class PictureComboBoxPrivate
{
public:
    PictureEditorWidget *editor = nullptr;
    QPixmap savedPicture;
};

PictureComboBox::PictureComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , zvl_d_PictureComboBox(new PictureComboBoxPrivate)
{
    Q_D(PictureComboBox);
    // A hidden child until the popup takes it, so that a box whose popup
    // was never opened does not leak it.
    d->editor = new PictureEditorWidget(this);
    d->editor->hide();
    connect(d->editor, &PictureEditorWidget::pictureChanged, this, &PictureComboBox::pictureChanged);
}

PictureComboBox::~PictureComboBox()
{
    Q_D(PictureComboBox);
    // The editor may outlive this body, since child widgets are deleted by a base destructor; its
    // signal must not reach a half-destroyed box.
    disconnect(d->editor, nullptr, this, nullptr);
}

PictureEditorWidget *PictureComboBox::pictureEditor() const
{
    Q_D(const PictureComboBox);
    return d->editor;
}

QWidget *PictureComboBox::editorWidget() const
{
    return pictureEditor();
}

void PictureComboBox::setPixmap(const QPixmap &pixmap)
{
    Q_D(PictureComboBox);
    d->editor->setPixmap(pixmap);
    setModified(false);
}

QPixmap PictureComboBox::pixmap() const
{
    Q_D(const PictureComboBox);
    return d->editor->pixmap();
}

void PictureComboBox::saveDefaultState()
{
    Q_D(PictureComboBox);
    d->savedPicture = d->editor->pixmap();
}

void PictureComboBox::undoModified()
{
    Q_D(PictureComboBox);
    d->editor->setPixmap(d->savedPicture);
    // Brings a zoomed view back to factor 1.0 for the restored picture.
    d->editor->actualSize();
}

void PictureComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void PictureComboBox::pictureChanged()
{
    setModified(true);
}

void PictureComboBox::createPopup()
{
    Q_D(PictureComboBox);
    if (popup() != nullptr)
        return;
    auto *popup = new PictureEditorPopup(this);
    setPopup(popup);
    popup->setCentralWidget(d->editor);
    // The constructor hid the editor explicitly, so showing the popup alone would not reveal it.
    d->editor->show();
    popup->setMinimumWidth(150);
    popup->setMinimumHeight(100);
    popup->setGeometry(0, 0, 290, 170);
}

void PictureComboBox::showPopup()
{
    Q_D(PictureComboBox);
    CustomComboBox::showPopup();
    // Tested after the base call because there may still be no popup. With the focus, the editor
    // receives its shortcuts.
    if (popup() != nullptr)
        d->editor->setFocus(Qt::OtherFocusReason);
}

PictureEditorPopup::PictureEditorPopup(PictureComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{ }
