// SPDX-License-Identifier: MIT
#include "pictureeditorwidget.h"
#include "editorpopup.h"

#include <gridbase.h>
#include <gridglobal.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmimedata.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qicon.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>
#include <QtPrintSupport/qprintdialog.h>
#include <QtPrintSupport/qprinter.h>
#include <QtWidgets/qfiledialog.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>

#include <algorithm>

// 256 MB at 32 bits a pixel, Qt's own default allocation limit.
const qint64 ZvlGridMaxPicturePixels = qint64(64) * 1024 * 1024;

// The state behind the picture view. The label's pixmap is the picture itself, at its original
// size; zooming only resizes the label, so saving, copying and printing do not depend on the zoom.
// Actions and menu are made once, during construction.
class PictureEditorWidgetPrivate
{
    Q_DECLARE_PUBLIC(PictureEditorWidget)
public:
    PictureEditorWidget *q_ptr = nullptr;
    QLabel *imageLabel = nullptr;
    QAction *loadAct = nullptr;
    QAction *saveAct = nullptr;
    QAction *copyAct = nullptr;
    QAction *pasteAct = nullptr;
    QAction *zoomInAct = nullptr;
    QAction *zoomOutAct = nullptr;
    QAction *adjustSizeAct = nullptr;
    QAction *actualSizeAct = nullptr;
    QAction *printAct = nullptr;
    QMenu *contextMenu = nullptr;
    double scaleFactor = 1.0;
    bool modified = false;
};

PictureEditorWidget::PictureEditorWidget(QWidget *parent)
    : QScrollArea(parent)
    , zvl_d_PictureEditorWidget(new PictureEditorWidgetPrivate)
{
    Q_D(PictureEditorWidget);
    d->q_ptr = this;
    create();
}

PictureEditorWidget::~PictureEditorWidget() = default;

void PictureEditorWidget::create()
{
    Q_D(PictureEditorWidget);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Light);
    d->imageLabel = new QLabel(this);
    // Makes the label stretch its pixmap to its own size, which is what lets zoomImage work by
    // resizing the label.
    d->imageLabel->setScaledContents(true);
    d->imageLabel->adjustSize();
    // The scroll area takes over the label and scrolls it when it is larger than the viewport.
    setWidget(d->imageLabel);
    createActions();
}

void PictureEditorWidget::createActions()
{
    Q_D(PictureEditorWidget);
    d->contextMenu = new QMenu(this);
    auto add = [this, d](const char *text, const QKeySequence &shortcut, void (PictureEditorWidget::*slot)()) {
        QAction *action = d->contextMenu->addAction(GridBase::tr_compatible(text));
        // A standard key may have no binding on a platform; the action then stays without a
        // shortcut, as with an empty QKeySequence.
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    d->loadAct = add(ZvlGridActionLoadString, QKeySequence::Open, &PictureEditorWidget::load);
    d->saveAct = add(ZvlGridActionSaveString, QKeySequence::Save, &PictureEditorWidget::save);
    d->contextMenu->addSeparator();
    d->copyAct = add(ZvlGridActionCopyString, QKeySequence::Copy, &PictureEditorWidget::copy);
    d->pasteAct = add(ZvlGridActionPasteString, QKeySequence::Paste, &PictureEditorWidget::paste);
    d->zoomInAct = add(ZvlGridActionZoomInString, QKeySequence::ZoomIn, &PictureEditorWidget::zoomIn);
    d->zoomOutAct = add(ZvlGridActionZoomOutString, QKeySequence::ZoomOut, &PictureEditorWidget::zoomOut);
    d->contextMenu->addSeparator();
    d->adjustSizeAct = add(ZvlGridActionAdjustSizeString, QKeySequence(), &PictureEditorWidget::adjustSize);
    d->actualSizeAct = add(ZvlGridActionActualSizeString, QKeySequence(), &PictureEditorWidget::actualSize);
    d->contextMenu->addSeparator();
    d->printAct = add(ZvlGridActionPrintString, QKeySequence(), &PictureEditorWidget::print);

    // Also added to the widget itself, because the shortcuts would not work from a menu that is
    // closed. The print action has no shortcut and is reached through the menu.
    addActions({d->loadAct, d->saveAct, d->copyAct, d->pasteAct, d->zoomInAct, d->zoomOutAct, d->adjustSizeAct,
                d->actualSizeAct});
}

void PictureEditorWidget::setPixmap(const QPixmap &pixmap)
{
    setPixmapInternal(pixmap, false);
}

QPixmap PictureEditorWidget::pixmap() const
{
    Q_D(const PictureEditorWidget);
    return d->imageLabel->pixmap();
}

bool PictureEditorWidget::isModified() const
{
    Q_D(const PictureEditorWidget);
    return d->modified;
}

void PictureEditorWidget::setModified(bool modified)
{
    Q_D(PictureEditorWidget);
    d->modified = modified;
}

double PictureEditorWidget::scaleFactor() const
{
    Q_D(const PictureEditorWidget);
    return d->scaleFactor;
}

// Both ways of changing the picture end here: setPixmap passes false and stays silent, while
// loading and pasting pass true and emit pictureChanged.
void PictureEditorWidget::setPixmapInternal(const QPixmap &pixmap, bool modified)
{
    Q_D(PictureEditorWidget);
    d->imageLabel->setPixmap(pixmap);
    d->imageLabel->adjustSize();
    // Set before the signal, so that a slot asking isModified() gets the new state.
    d->modified = modified;
    if (modified)
        Q_EMIT pictureChanged();
}

void PictureEditorWidget::loadImage(const QString &fileName)
{
    // Through the same guarded reader as a cell's bytes: a huge or broken
    // file is refused instead of decoded.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QImage image;
    // On failure the old picture stays, with no signal and no change of the modified flag.
    if (!zvl_qvariant_to_image(QVariant(file.readAll()), image))
        return;
    setPixmapInternal(QPixmap::fromImage(image), true);
}

void PictureEditorWidget::saveImage(const QString &fileName, const QString &format)
{
    const QPixmap picture = pixmap();
    // The quality -1 selects the format's default. The temporary Latin-1 bytes live until the end
    // of this statement, so the pointer is valid during the call.
    if (!picture.isNull())
        picture.save(fileName, format.toLatin1().constData(), -1);
}

QString PictureEditorWidget::saveFileName(const QString &chosenName, const QString &format)
{
    const QFileInfo info(chosenName);
    // Puts the format in place of the typed extension: "/tmp/photo.png" with "JPG" becomes
    // "/tmp/photo.JPG".
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QLatin1Char('.') + format;
}

// The factor is relative to the original picture, not to the current view: 400x300 at 1.25 gives a
// 500x375 label. Without a picture, neither the factor nor the actions change.
void PictureEditorWidget::zoomImage(double factor)
{
    Q_D(PictureEditorWidget);
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    d->scaleFactor = factor;
    d->imageLabel->resize(qRound(picture.width() * factor), qRound(picture.height() * factor));
    // The limits act only by disabling the actions; the factor itself is not clamped. From 1.0,
    // the fifth zoom in reaches about 3.05 and disables zooming in, and the fifth zoom out reaches
    // about 0.328 and disables zooming out. adjustSize may go beyond either limit.
    d->zoomInAct->setEnabled(d->scaleFactor < 3.0);
    d->zoomOutAct->setEnabled(d->scaleFactor > 0.333);
}

void PictureEditorWidget::zoomIn()
{
    Q_D(PictureEditorWidget);
    zoomImage(1.25 * d->scaleFactor);
}

void PictureEditorWidget::zoomOut()
{
    Q_D(PictureEditorWidget);
    // 0.8 is the inverse of the 1.25 in zoomIn, so one step out undoes one step in, apart from
    // rounding.
    zoomImage(0.8 * d->scaleFactor);
}

void PictureEditorWidget::actualSize()
{
    zoomImage(1.0);
}

void PictureEditorWidget::adjustSize()
{
    const QPixmap picture = pixmap();
    // Also keeps the divisions below from dividing by zero.
    if (picture.isNull())
        return;
    const double fx = double(contentsRect().width()) / picture.width();
    const double fy = double(contentsRect().height()) / picture.height();
    // The smaller factor makes the whole picture fit: 800x600 in a 400x200 area gives 0.5 and
    // 0.333, so the label becomes 267x200. A picture smaller than the area is enlarged.
    zoomImage(qMin(fx, fy));
}

void PictureEditorWidget::load()
{
    // Lives until the method returns, so it covers the whole time the file dialog is open.
    PictureEditorWidgetAutoDisableHide guard(this);
    const QString name = QFileDialog::getOpenFileName(parentWidget(), GridBase::tr_compatible(ZvlGridOpenFileString),
                                                      QDir::currentPath(), QString());
    // An empty name means the dialog was cancelled.
    if (!name.isEmpty())
        loadImage(name);
}

void PictureEditorWidget::save()
{
    PictureEditorWidgetAutoDisableHide guard(this);
    const QString initialPath = QDir::currentPath() + QStringLiteral("/image");
    QStringList formats;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        formats.append(QString::fromLatin1(format).toUpper());
    QString selectedFilter;
    const QString name = QFileDialog::getSaveFileName(this, GridBase::tr_compatible(ZvlGridSaveAsString),
                                                      initialPath, formats.join(QStringLiteral(";;")),
                                                      &selectedFilter);
    if (name.isEmpty())
        return;
    saveImage(saveFileName(name, selectedFilter), selectedFilter);
}

void PictureEditorWidget::printPicture(QPrinter *printer)
{
    const QPixmap picture = pixmap();
    if (printer == nullptr || picture.isNull())
        return;
    QPainter painter(printer);
    // The painter stays inactive when the printer cannot be started, and its viewport would then
    // be meaningless.
    if (!painter.isActive())
        return;
    const QRect r = painter.viewport();
    // The largest size with the picture's proportions: 400x300 on an 800x1000 viewport gives
    // 800x600, placed at the top left.
    const QSize size = picture.size().scaled(r.size(), Qt::KeepAspectRatio);
    painter.setViewport(r.x(), r.y(), size.width(), size.height());
    // The window is in picture pixels and the viewport in device pixels, so drawing at 0,0 in
    // original size fills the scaled area. Equal proportions keep it undistorted.
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
}

void PictureEditorWidget::print()
{
    PictureEditorWidgetAutoDisableHide guard(this);
    if (pixmap().isNull())
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog's event loop may delete this widget with its host.
    QPointer<PictureEditorWidget> alive(this);
    if (dialog.exec() == QDialog::Accepted && alive != nullptr)
        printPicture(&printer);
}

void PictureEditorWidget::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QPixmap picture = pixmap();
    // Copies the picture in its original size, whatever the zoom.
    if (clipboard != nullptr && !picture.isNull())
        clipboard->setPixmap(picture, QClipboard::Clipboard);
}

void PictureEditorWidget::paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    const QMimeData *mime = clipboard->mimeData(QClipboard::Clipboard);
    if (mime == nullptr || !mime->hasImage())
        return;
    const QPixmap picture = clipboard->pixmap(QClipboard::Clipboard);
    // The clipboard can announce an image that yields no pixmap; the current picture is then kept.
    if (picture.isNull())
        return;
    setPixmapInternal(picture, true);
}

void PictureEditorWidget::contextMenuEvent(QContextMenuEvent *event)
{
    Q_D(PictureEditorWidget);
    d->contextMenu->move(event->globalPos());
    // show() returns at once, unlike exec(), so no nested event loop runs inside this handler.
    d->contextMenu->show();
}

QLabel *PictureEditorWidget::imageLabel() const
{
    Q_D(const PictureEditorWidget);
    return d->imageLabel;
}

QMenu *PictureEditorWidget::contextMenu() const
{
    Q_D(const PictureEditorWidget);
    return d->contextMenu;
}

// Defines one getter per action. createActions fills the fields during construction, so the
// getters do not return null afterwards.
#define ZVL_PICTURE_ACTION(getter, field) \
    QAction *PictureEditorWidget::getter() const \
    { \
        Q_D(const PictureEditorWidget); \
        return d->field; \
    }
ZVL_PICTURE_ACTION(loadAction, loadAct)
ZVL_PICTURE_ACTION(saveAction, saveAct)
ZVL_PICTURE_ACTION(copyAction, copyAct)
ZVL_PICTURE_ACTION(pasteAction, pasteAct)
ZVL_PICTURE_ACTION(zoomInAction, zoomInAct)
ZVL_PICTURE_ACTION(zoomOutAction, zoomOutAct)
ZVL_PICTURE_ACTION(adjustSizeAction, adjustSizeAct)
ZVL_PICTURE_ACTION(actualSizeAction, actualSizeAct)
ZVL_PICTURE_ACTION(printAction, printAct)

static EditorPopup *hostPopup(const PictureEditorWidget *widget)
{
    // Looks only at the direct parent. With any other parent the result is null and the guard
    // below does nothing.
    return widget != nullptr ? qobject_cast<EditorPopup *>(widget->parentWidget()) : nullptr;
}

PictureEditorWidgetAutoDisableHide::PictureEditorWidgetAutoDisableHide(PictureEditorWidget *widget)
    : m_widget(widget)
{
    if (EditorPopup *popup = hostPopup(widget))
        popup->setAutoHiding(true);
}

PictureEditorWidgetAutoDisableHide::~PictureEditorWidgetAutoDisableHide()
{
    // Writes false instead of restoring an earlier state, so an inner guard on the same widget
    // would end the outer one's effect early.
    if (EditorPopup *popup = hostPopup(m_widget))
        popup->setAutoHiding(false);
}

// Converts a cell value to an image and returns true exactly when the image is not null. The image
// is reset first, so a failure does not leave the caller's earlier picture in it.
bool zvl_qvariant_to_image(const QVariant &value, QImage &image)
{
    image = QImage();
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        QByteArray bytes = value.toByteArray();
        // QBuffer works on this byte array and the reader on the buffer, so both must outlive the
        // reading.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Refuse by the header's size before any pixel is decoded; the
        // allocation limit also covers formats that state no size.
        const QSize size = reader.size();
        // Widened to 64 bits before multiplying: 50000x50000 would overflow an int. 8192x8192 is
        // exactly the limit and still passes.
        if (size.isValid() && qint64(size.width()) * size.height() > ZvlGridMaxPicturePixels)
            return false;
        // The limit is given in megabytes: 67108864 pixels of 4 bytes are 256.
        reader.setAllocationLimit(int(ZvlGridMaxPicturePixels * 4 / (1024 * 1024)));
        QImage decoded;
        if (!reader.read(&decoded))
            return false;
        image = decoded;
        break;
    }
    case QMetaType::QImage:
        image = value.value<QImage>();
        break;
    case QMetaType::QIcon: {
        // Qt registers no icon-to-image conversion: take the icon's largest
        // own size, or a large one for icons drawn at any size.
        const QIcon icon = value.value<QIcon>();
        QList<QSize> sizes = icon.availableSizes();
        // Sorted by area in ascending order, so the last entry is the largest: of 16x16 and 32x32,
        // the second is taken.
        std::sort(sizes.begin(), sizes.end(),
                  [](const QSize &a, const QSize &b) { return a.width() * a.height() < b.width() * b.height(); });
        const QSize size = sizes.isEmpty() ? icon.actualSize(QSize(256, 256)) : sizes.last();
        // The ratio 1.0 keeps the pixel size independent of the screen's scaling.
        if (!icon.isNull() && !size.isEmpty())
            image = icon.pixmap(size, 1.0).toImage();
        break;
    }
    case QMetaType::QPixmap:
    case QMetaType::QBitmap: {
        QImage converted;
        // Uses Qt's registered conversion for both types; if it fails, the image stays null and
        // the result is false.
        if (QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QImage>(), &converted))
            image = converted;
        break;
    }
    // Other types, including an invalid variant, leave the image null.
    default:
        break;
    }
    return !image.isNull();
}
