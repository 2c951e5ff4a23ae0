// SPDX-License-Identifier: MIT
#ifndef PICTURECOMBOBOX_H
#define PICTURECOMBOBOX_H

#include <ZarvelGrid/customcombobox.h>

#include <QtGui/qpixmap.h>

class PictureComboBoxPrivate;
class PictureEditorWidget;

// A picture seen and changed only in the popup's picture editor, where it
// is loaded, pasted, zoomed, saved or printed.
class ZARVEL_GRID_EXPORT PictureComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit PictureComboBox(QWidget *parent = nullptr);
    ~PictureComboBox() override;

    PictureEditorWidget *pictureEditor() const;
    QWidget *editorWidget() const override;
    // Loads the picture as the new saved state; not a modification.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;

protected Q_SLOTS:
    void pictureChanged();

private:
    ZVL_DECLARE_PRIVATE(PictureComboBox)
};

class ZARVEL_GRID_EXPORT PictureEditorPopup : public CustomComboBoxPopup
{
public:
    explicit PictureEditorPopup(PictureComboBox *comboBox);
};

#endif // PICTURECOMBOBOX_H
