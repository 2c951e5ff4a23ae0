// SPDX-License-Identifier: MIT
#ifndef PICTUREEDITORWIDGET_H
#define PICTUREEDITORWIDGET_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qscrollarea.h>

class PictureEditorWidgetPrivate;
class QAction;
class QLabel;
class QMenu;
class QPrinter;

// One picture in a scroll area, loaded, saved, copied, pasted, zoomed and
// printed through its context menu and shortcuts.
class ZARVEL_GRID_EXPORT PictureEditorWidget : public QScrollArea
{
    Q_OBJECT
public:
    explicit PictureEditorWidget(QWidget *parent);
    ~PictureEditorWidget() override;

    // Shows the picture as the cell's value: not modified, no signal.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;
    bool isModified() const;
    void setModified(bool modified);
    double scaleFactor() const;

    void loadImage(const QString &fileName);
    void saveImage(const QString &fileName, const QString &format);
    void zoomImage(double factor);
    // The name a save writes for the dialog's answer: the chosen folder and
    // base name with the format as extension.
    static QString saveFileName(const QString &chosenName, const QString &format);
    // What print() does once its dialog is accepted: the picture scaled
    // into the page, aspect kept.
    void printPicture(QPrinter *printer);

    QLabel *imageLabel() const;
    QMenu *contextMenu() const;
    QAction *loadAction() const;
    QAction *saveAction() const;
    QAction *copyAction() const;
    QAction *pasteAction() const;
    QAction *zoomInAction() const;
    QAction *zoomOutAction() const;
    QAction *adjustSizeAction() const;
    QAction *actualSizeAction() const;
    QAction *printAction() const;

public Q_SLOTS:
    void load();
    void save();
    void copy();
    void paste();
    void zoomIn();
    void zoomOut();
    void adjustSize();
    void actualSize();
    void print();

Q_SIGNALS:
    void pictureChanged();

protected:
    virtual void create();
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createActions();
    void setPixmapInternal(const QPixmap &pixmap, bool modified);
    ZVL_DECLARE_PRIVATE(PictureEditorWidget)
};

// Keeps the editor popup around a picture widget open while the widget
// runs a modal file or print dialog.
class ZARVEL_GRID_EXPORT PictureEditorWidgetAutoDisableHide
{
public:
    explicit PictureEditorWidgetAutoDisableHide(PictureEditorWidget *widget);
    ~PictureEditorWidgetAutoDisableHide();
    Q_DISABLE_COPY_MOVE(PictureEditorWidgetAutoDisableHide)

private:
    QPointer<PictureEditorWidget> m_widget;
};

// The most pixels a cell's picture bytes may decode to; larger pictures
// stay unread, so one bad cell cannot exhaust memory.
ZARVEL_GRID_EXPORT extern const qint64 ZvlGridMaxPicturePixels;

// A cell's picture value as an image: bytes are decoded (format guessed),
// images, pixmaps, icons and bitmaps converted; anything else, undecodable
// or oversized bytes give a null image. Returns whether image is not null.
ZARVEL_GRID_EXPORT bool zvl_qvariant_to_image(const QVariant &value, QImage &image);

#endif // PICTUREEDITORWIDGET_H
