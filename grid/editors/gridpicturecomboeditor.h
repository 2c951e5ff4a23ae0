// SPDX-License-Identifier: MIT
#ifndef GRIDPICTURECOMBOEDITOR_H
#define GRIDPICTURECOMBOEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

class GridPictureComboBoxEditorRepositoryPrivate;
class GridPictureComboBoxEditorPrivate;

// A picture cell that shows only the repository's icon and edits the
// picture in a picture combo box; edited pictures go back in the type of
// the column's edit-role default.
class ZARVEL_GRID_EXPORT GridPictureComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureComboBoxEditorRepository();
    ~GridPictureComboBoxEditorRepository() override;

    GridEditor *createEditor() override;

    // Stored and announced for hosts; the editor itself shows the picture
    // only in its popup, at the popup's zoom.
    Qt::TransformationMode transformMode() const;
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const;
    void setAspectRatioMode(Qt::AspectRatioMode mode);

private Q_SLOTS:
    // For hosts: closes (and so posts) the view's editor.
    void hidePictureEditor();

private:
    ZVL_DECLARE_PRIVATE(GridPictureComboBoxEditorRepository)
};

class ZARVEL_GRID_EXPORT GridPictureComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureComboBoxEditor();
    ~GridPictureComboBoxEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void pictureChanged();

private:
    ZVL_DECLARE_PRIVATE(GridPictureComboBoxEditor)
};

#endif // GRIDPICTURECOMBOEDITOR_H
