// SPDX-License-Identifier: MIT
#ifndef GRIDPICTUREEDITOR_H
#define GRIDPICTUREEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

#include <QtGui/qpixmap.h>

class GridPictureEditorRepositoryPrivate;
class GridPictureEditorPrivate;
class PictureEditorWidget;

// A picture painted scaled into the cell and edited in a picture editor
// widget on it. Edited pictures go back in the type of the column's
// edit-role default (PNG bytes unless the host says otherwise).
class ZARVEL_GRID_EXPORT GridPictureEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridPictureEditorRepository();
    ~GridPictureEditorRepository() override;

    GridEditor *createEditor() override;
    // "[Picture WxH]".
    QString convertToText(const QVariant &value) override;
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;

    static QVariant convertToVariant(int typeId, const QPixmap &pixmap);

    Qt::TransformationMode transformMode() const;
    void setTransformMode(Qt::TransformationMode mode);
    Qt::AspectRatioMode aspectRatioMode() const;
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    bool isScaled() const;
    void setScaled(bool scaled);
    // Painted in place of a missing picture.
    QString imageEmptyText() const;
    void setImageEmptyText(const QString &text);

public Q_SLOTS:
    // Closes (and so posts) the view's editor.
    void hidePictureEditor();

private:
    ZVL_DECLARE_PRIVATE(GridPictureEditorRepository)
};

class ZARVEL_GRID_EXPORT GridPictureEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridPictureEditor();
    ~GridPictureEditor() override;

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
    ZVL_DECLARE_PRIVATE(GridPictureEditor)
};

#endif // GRIDPICTUREEDITOR_H
