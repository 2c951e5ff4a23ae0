// SPDX-License-Identifier: MIT
#include <editorpopup.h>
#include <grideditorbutton.h>
#include <pictureeditorwidget.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qpainter.h>
#include <QtPrintSupport/qprinter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>

#include <cmath>

namespace
{
// An opaque gradient, red growing with x and green with y, so that shifted, mirrored or
// channel-swapped pictures differ from it. At the default size nothing wraps: the largest values
// are 39 * 6 = 234 and 29 * 8 = 232. From x = 43 on red starts again, at 258 % 256 = 2.
QImage testImage(int w = 40, int h = 30)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, 90));
    return image;
}

// PNG is lossless, so a decoded copy can be compared with the source pixel by pixel.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 that PNG chunks carry, computed bit by bit from the low end. The register starts with
// all bits set and is inverted at the end, as the format demands.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        // Without the cast a char above 0x7f could be sign-extended and disturb the upper 24 bits.
        crc ^= quint8(c);
        // 0u - 1 is all ones and 0u - 0 is zero, so the polynomial is mixed in only when the bit
        // shifted out was set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes length, type, payload and checksum in that order. An empty payload, as for IEND, gives
// length 0 and a checksum over the type alone.
void appendChunk(QByteArray &png, const char *type, const QByteArray &payload)
{
    // PNG stores its integers with the highest byte first: 13 becomes 00 00 00 0d.
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        b[0] = char(v >> 24);
        b[1] = char(v >> 16);
        b[2] = char(v >> 8);
        b[3] = char(v);
        return b;
    };
    // The checksum covers type and payload, while the length counts the payload only.
    const QByteArray typed = QByteArray(type) + payload;
    png += be32(quint32(payload.size())) + typed + be32(crc32(typed));
}

// A well-formed PNG header that claims width x height pixels, followed by
// a few bytes of image data: only a decoder that trusts the header would
// allocate the whole picture.
QByteArray hugePngHeader(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    // Width and height come first in the header, highest byte first: 10000 is written as 00 00 27
    // 10.
    for (quint32 v : {width, height}) {
        ihdr += char(v >> 24);
        ihdr += char(v >> 16);
        ihdr += char(v >> 8);
        ihdr += char(v);
    }
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. With the 8 bytes above, the header payload has the 13 bytes PNG requires.
    ihdr += QByteArray("\x08\x06\x00\x00\x00", 5);
    appendChunk(png, "IHDR", ihdr);
    appendChunk(png, "IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// The largest difference in red, green or blue over all pixels; alpha is not compared. Pictures of
// different size give 256, which no channel can reach, so they never look equal.
int maxDiff(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    // Both are brought to one format, so only the colours count and not how each picture stores
    // them.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int diff = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            diff = qMax(diff, qAbs(qRed(p) - qRed(q)));
            diff = qMax(diff, qAbs(qGreen(p) - qGreen(q)));
            diff = qMax(diff, qAbs(qBlue(p) - qBlue(q)));
        }
    return diff;
}

// Counts how often the popup asks for a button icon, and still hands out the real one.
class CountingPopup : public EditorPopup
{
public:
    using EditorPopup::EditorPopup;
    int iconRequests = 0;
    QIcon getButtonIcon(EditorPopup::Buttons button) override
    {
        ++iconRequests;
        return EditorPopup::getButtonIcon(button);
    }
};
} // namespace

class tst_GridEditorPopup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void popupConstruction();
    void popupOpenClose_data();
    void popupOpenClose();
    void popupButtonIcons();
    void popupLayout();
    void sizeGripKeepsCorner();
    void guardKeepsPopupOpen();
    void centralWidgetDeletedWhileShown();
    void zoomSteps();
    void zoomWithoutPicture();
    void actualAndAdjustSize();
    void pasteAndCopy();
    void loadAndSave();
    void saveFileNames_data();
    void saveFileNames();
    void printToPdf();
    void variantToImage_data();
    void variantToImage();
    void hugePictureRefusedFast();
};

void tst_GridEditorPopup::popupConstruction()
{
    // The first flag is false here, and the checks below expect OK hidden while Cancel is not.
    EditorPopup popup(nullptr, false, true, true);
    QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
    QVERIFY(popup.windowFlags().testFlag(Qt::BypassWindowManagerHint));
    QCOMPARE(popup.okButton()->text(), QStringLiteral("Ok"));
    QCOMPARE(popup.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(popup.crossButton()->text(), QStringLiteral("Close"));
    QVERIFY(!popup.okButton()->isEnabled());
    // The popup is not shown yet, so isVisible() would be false for every button. isHidden() tells
    // which one stays away even when its parent appears.
    QVERIFY(popup.okButton()->isHidden());
    QVERIFY(!popup.cancelButton()->isHidden());
    // A default QSizePolicy is fixed in both directions, unlike the usual policy of a push button.
    QCOMPARE(popup.okButton()->sizePolicy(), QSizePolicy());
    popup.setCentralWidget(new QLabel(QStringLiteral("content")));
    popup.show();
    // OK stays hidden until an owner shows it, and disabled.
    QVERIFY(!popup.okButton()->isVisible());
    popup.okButton()->show();
    QVERIFY(!popup.okButton()->isEnabled());
}

// In each row the popup stays visible exactly when auto hiding is set, whichever way it is asked
// to go. The action names are matched by the chain of comparisons in popupOpenClose().
void tst_GridEditorPopup::popupOpenClose_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("autoHiding");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("ok") << "ok" << false << false;
    QTest::newRow("cancel") << "cancel" << false << false;
    QTest::newRow("close") << "close" << false << false;
    QTest::newRow("owner hides") << "hide" << false << false;
    QTest::newRow("escape") << "escape" << false << false;
    QTest::newRow("ok, auto hiding") << "ok" << true << true;
    QTest::newRow("cancel, auto hiding") << "cancel" << true << true;
    QTest::newRow("owner hides, auto hiding") << "hide" << true << true;
    QTest::newRow("escape, auto hiding") << "escape" << true << true;
}

void tst_GridEditorPopup::popupOpenClose()
{
    QFETCH(QString, action);
    QFETCH(bool, autoHiding);
    // Declared before the popup so that it is destroyed after it. The other way round the owner
    // would delete its child, which lives on the stack.
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    EditorPopup popup(&owner, true, true, true);
    popup.setCentralWidget(new QLabel(QStringLiteral("content")));
    // OK starts out disabled, and a click on a disabled button does nothing.
    popup.okButton()->setEnabled(true);
    popup.show();
    QVERIFY(popup.isVisible());
    // Set only once the popup is open, the way PictureEditorWidgetAutoDisableHide does it around a
    // dialog.
    popup.setAutoHiding(autoHiding);
    if (action == QLatin1String("ok"))
        QTest::mouseClick(popup.okButton(), Qt::LeftButton);
    else if (action == QLatin1String("cancel"))
        QTest::mouseClick(popup.cancelButton(), Qt::LeftButton);
    else if (action == QLatin1String("close"))
        QTest::mouseClick(popup.crossButton(), Qt::LeftButton);
    else if (action == QLatin1String("hide"))
        popup.hide();
    else if (action == QLatin1String("escape"))
        QTest::keyClick(&popup, Qt::Key_Escape);
    QTEST(popup.isVisible(), "visibleAfter");
    // Once the dialog that needed it is gone the popup hides normally.
    popup.setAutoHiding(false);
    // With auto hiding still set this call would leave the popup open, as the row "owner hides,
    // auto hiding" expects.
    popup.hide();
    QVERIFY(!popup.isVisible());
    // And it is reused: showing it again works.
    popup.show();
    QVERIFY(popup.isVisible());
}

void tst_GridEditorPopup::popupButtonIcons()
{
    CountingPopup popup(nullptr, true, true, true);
    // Icons are not there after construction; they are fetched when the popup is shown.
    QVERIFY(popup.okButton()->icon().isNull());
    popup.show();
    // One request for each of the three buttons.
    QCOMPARE(popup.iconRequests, 3);
    QVERIFY(!popup.okButton()->icon().isNull());
    QVERIFY(!popup.cancelButton()->icon().isNull());
    QVERIFY(!popup.crossButton()->icon().isNull());
    // Needed for the count below: show() on a visible widget sends no new show event, so nothing
    // would be fetched again.
    popup.hide();
    popup.show();
    // Every showing fetches the icons afresh, 3 + 3 = 6, so nothing may rely on an icon set once
    // from outside.
    QCOMPARE(popup.iconRequests, 6);
    // The qualified name bypasses the counting override. A value that names no button gives a null
    // icon.
    QVERIFY(popup.EditorPopup::getButtonIcon(EditorPopup::Buttons(8)).isNull());

    // The cancel glyph is red, the check takes the painter's colour.
    const QImage cancel = popup.cancelButton()->icon().pixmap(32, 32).toImage();
    bool red = false;
    for (int y = 0; y < cancel.height() && !red; ++y)
        for (int x = 0; x < cancel.width() && !red; ++x) {
            const QColor c = cancel.pixelColor(x, y);
            // The alpha limit leaves out the half-transparent pixels at the edges of the glyph.
            // One clearly red pixel is enough, and both loops stop there.
            red = c.alpha() > 200 && c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    QVERIFY(red);
}

void tst_GridEditorPopup::popupLayout()
{
    EditorPopup popup(nullptr, true, true, true);
    auto *content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(200, 120);
    popup.setCentralWidget(content);
    // The content was created without a parent; the popup adopts it and so takes over its
    // deletion.
    QCOMPARE(content->parentWidget(), &popup);
    QCOMPARE(popup.centralWidget(), content);
    // The same limit stops the size grip in sizeGripKeepsCorner().
    QCOMPARE(popup.maximumSize(), QSize(1000, 1000));
    // Sized before showing, so the positions checked below come from the preferred layout.
    popup.resize(popup.sizeHint());
    popup.show();
    // Close, OK and Cancel sit left to right below the content, at the right.
    QVERIFY(popup.crossButton()->x() < popup.okButton()->x());
    QVERIFY(popup.okButton()->x() < popup.cancelButton()->x());
    QVERIFY(popup.okButton()->y() >= content->geometry().bottom());
    // The content starts 3 pixels in from the left and top edges, which leaves room for the frame
    // checked below.
    QCOMPARE(content->x(), 3);
    QCOMPARE(content->y(), 3);

    const QImage image = popup.grab().toImage();
    // The frame is sampled halfway along the left and top edges, away from the corners.
    QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(Qt::gray));
    QCOMPARE(image.pixelColor(image.width() / 2, 0), QColor(Qt::gray));
    // Saves a picture for a look by eye when the variable is set; the result of the test does not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("ZVL_SHOT_DIR"))
        image.save(qEnvironmentVariable("ZVL_SHOT_DIR") + QStringLiteral("/editorpopup.png"));
}

void tst_GridEditorPopup::sizeGripKeepsCorner()
{
    EditorPopup popup(nullptr, true, true, true);
    popup.setCentralWidget(new QLabel(QStringLiteral("content")));
    // The lower bound that the inward drag below runs into.
    popup.setMinimumSize(150, 100);
    popup.setGeometry(50, 60, 300, 200);
    popup.show();
    auto *grip = popup.findChild<QSizeGrip *>();
    QVERIFY(grip != nullptr);
    const QPoint start = grip->rect().center();
    // Taken once, before any resizing: the grip travels with the corner, so mapping the point
    // again later would give another place.
    const QPoint global = grip->mapToGlobal(start);
    // Events go straight to the grip and are handled before sendEvent() returns, so the size can
    // be checked at once. Each delta counts from the press point, not from the previous move.
    auto send = [&](QEvent::Type type, const QPoint &delta, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint g = global + delta;
        QMouseEvent event(type, QPointF(start + delta), QPointF(g), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    // A right press drags nothing.
    send(QEvent::MouseButtonPress, QPoint(), Qt::RightButton, Qt::RightButton);
    // A move event names no button of its own; the held one appears only in the set of buttons.
    send(QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::RightButton);
    QCOMPARE(popup.size(), QSize(300, 200));
    send(QEvent::MouseButtonRelease, QPoint(), Qt::RightButton, Qt::NoButton);

    send(QEvent::MouseButtonPress, QPoint(), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    // 300 + 40 and 200 + 30.
    QCOMPARE(popup.size(), QSize(340, 230));
    // 300 - 400 and 200 - 400 are negative, so both sides stop at the minimum size.
    send(QEvent::MouseMove, QPoint(-400, -400), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(popup.size(), QSize(150, 100));
    // 2300 x 2200 would be asked for, and the maximum of 1000 x 1000 holds. The top left corner
    // has not moved through any of the drags.
    send(QEvent::MouseMove, QPoint(2000, 2000), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(popup.size(), QSize(1000, 1000));
    QCOMPARE(popup.pos(), QPoint(50, 60));
    send(QEvent::MouseButtonRelease, QPoint(2000, 2000), Qt::LeftButton, Qt::NoButton);
    // After the release moves resize nothing.
    send(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(popup.size(), QSize(1000, 1000));
}

void tst_GridEditorPopup::guardKeepsPopupOpen()
{
    EditorPopup popup(nullptr, true, true, true);
    auto *picture = new PictureEditorWidget(nullptr);
    popup.setCentralWidget(picture);
    popup.show();
    {
        // The guard finds the popup around the widget and turns auto hiding on for as long as it
        // lives. The braces end its life before the next checks.
        PictureEditorWidgetAutoDisableHide guard(picture);
        QVERIFY(popup.isAutoHiding());
        // Stands for the popup being asked to go while a dialog is open: it has to stay.
        popup.close();
        QVERIFY(popup.isVisible());
    }
    QVERIFY(!popup.isAutoHiding());
    popup.close();
    QVERIFY(!popup.isVisible());

    // Outside a popup the guard does nothing; a widget deleted while the
    // guard runs (its host went during the dialog) is not touched after.
    QWidget cell;
    // The parent is a plain widget, so there is no popup for the guard to set.
    auto *loose = new PictureEditorWidget(&cell);
    {
        PictureEditorWidgetAutoDisableHide guard(loose);
        // The guard is still alive here and its destructor runs at the closing brace, after the
        // widget is gone.
        delete loose;
    }
    // The popup was closed above and is reused with new content.
    popup.show();
    auto *inner = new PictureEditorWidget(nullptr);
    popup.setCentralWidget(inner);
    {
        PictureEditorWidgetAutoDisableHide guard(inner);
        QVERIFY(popup.isAutoHiding());
        delete inner;
    }
    // The widget went first, so its guard cannot reach the popup: the
    // owner clears the setting itself.
    popup.setAutoHiding(false);
    popup.close();
    QVERIFY(!popup.isVisible());
}

void tst_GridEditorPopup::centralWidgetDeletedWhileShown()
{
    EditorPopup popup(nullptr, true, true, true);
    auto *content = new QLabel(QStringLiteral("content"));
    popup.setCentralWidget(content);
    popup.show();
    // The popup is not told: it has to notice by itself that its content has gone, and return null
    // instead of a dangling pointer.
    delete content;
    QVERIFY(popup.centralWidget() == nullptr);
    // Forces a paint while there is no content.
    popup.grab();
    popup.setCentralWidget(new QLabel(QStringLiteral("again")));
    // Hiding and showing again runs the whole opening path with the replaced content.
    popup.hide();
    popup.show();
    QVERIFY(popup.isVisible());
}

void tst_GridEditorPopup::zoomSteps()
{
    PictureEditorWidget widget(nullptr);
    widget.setPixmap(QPixmap::fromImage(testImage(100, 80)));
    // Each step multiplies by 1.25, so four steps give about 2.441 and a label of 244 x 195.
    for (int i = 0; i < 4; ++i)
        widget.zoomIn();
    QVERIFY(widget.zoomInAction()->isEnabled());
    QCOMPARE(widget.imageLabel()->size(), QSize(qRound(100 * std::pow(1.25, 4)), qRound(80 * std::pow(1.25, 4))));
    widget.zoomIn();
    // The fifth step, to about 3.052, is still carried out; only then is the action disabled. The
    // factor is a product of doubles, hence the tolerance.
    QVERIFY(std::abs(widget.scaleFactor() - std::pow(1.25, 5)) < 1e-9);
    QVERIFY(!widget.zoomInAction()->isEnabled());
    QVERIFY(widget.zoomOutAction()->isEnabled());

    // Back to the picture's own size, so the steps outwards start from there and not from the
    // upper limit.
    widget.actualSize();
    QCOMPARE(widget.imageLabel()->size(), QSize(100, 80));
    for (int i = 0; i < 4; ++i)
        widget.zoomOut();
    QVERIFY(widget.zoomOutAction()->isEnabled());
    widget.zoomOut();
    // The lower limit also comes with the fifth step. Zooming in, disabled before, is available
    // again by now.
    QVERIFY(!widget.zoomOutAction()->isEnabled());
    QVERIFY(widget.zoomInAction()->isEnabled());
    // Zooming never marks the picture modified.
    QVERIFY(!widget.isModified());
}

void tst_GridEditorPopup::zoomWithoutPicture()
{
    PictureEditorWidget widget(nullptr);
    QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);
    // Without a picture each of these calls has to be a no-op. A factor changed here would carry
    // over to the next picture, since setPixmap() keeps it.
    widget.zoomIn();
    widget.zoomOut();
    widget.adjustSize();
    widget.copy();
    QCOMPARE(widget.scaleFactor(), 1.0);
    QVERIFY(widget.zoomInAction()->isEnabled());
    QCOMPARE(changed.size(), 0);
}

void tst_GridEditorPopup::actualAndAdjustSize()
{
    PictureEditorWidget widget(nullptr);
    // Sized and shown before adjustSize(), which works from the widget's current contents area.
    widget.resize(220, 170);
    widget.show();
    widget.setPixmap(QPixmap::fromImage(testImage(400, 100)));
    widget.adjustSize();
    // The smaller ratio wins, so the whole picture fits without distortion. In an area of 220 x
    // 170 that is min(220 / 400, 170 / 100) = 0.55, and the width decides.
    const double expected = qMin(double(widget.contentsRect().width()) / 400,
                                 double(widget.contentsRect().height()) / 100);
    QVERIFY(std::abs(widget.scaleFactor() - expected) < 1e-9);
    if (!qEnvironmentVariableIsEmpty("ZVL_SHOT_DIR"))
        widget.grab().save(qEnvironmentVariable("ZVL_SHOT_DIR") + QStringLiteral("/picture-adjusted.png"));
    // Moves away from the fitted size first, so actualSize() has a scale to undo.
    widget.zoomIn();
    widget.actualSize();
    QCOMPARE(widget.imageLabel()->size(), QSize(400, 100));
    // A new picture keeps the scale factor but shows at its own size.
    widget.zoomIn();
    widget.setPixmap(QPixmap::fromImage(testImage(50, 50)));
    // actualSize() had put the factor back to 1, and the one zoomIn() after it made it 1.25. The
    // label nevertheless shows the new picture unscaled.
    QCOMPARE(widget.scaleFactor(), 1.25);
    QCOMPARE(widget.imageLabel()->size(), QSize(50, 50));
}

void tst_GridEditorPopup::pasteAndCopy()
{
    // The clipboard is shared by the whole application, so each step puts its own content there
    // first.
    QClipboard *clipboard = QGuiApplication::clipboard();
    PictureEditorWidget widget(nullptr);
    QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);

    // Text on the clipboard pastes nothing.
    clipboard->setText(QStringLiteral("not a picture"));
    widget.paste();
    QCOMPARE(changed.size(), 0);
    QVERIFY(widget.pixmap().isNull());

    const QImage image = testImage(30, 20);
    clipboard->setImage(image);
    widget.paste();
    // A paste counts as a user's edit: it emits the signal once and marks the picture modified.
    QCOMPARE(changed.size(), 1);
    QVERIFY(widget.isModified());
    QCOMPARE(maxDiff(widget.pixmap().toImage(), image), 0);

    // setPixmap is the cell's value: not modified, no signal.
    widget.setPixmap(QPixmap::fromImage(testImage(10, 10)));
    QVERIFY(!widget.isModified());
    QCOMPARE(changed.size(), 1);
    widget.copy();
    QCOMPARE(maxDiff(clipboard->image(), testImage(10, 10)), 0);

    // The shortcut reaches the slot too.
    clipboard->setImage(image);
    // An action's shortcut works only if the action is added to a widget. Paste is among the
    // widget's actions, print is not.
    QVERIFY(widget.actions().contains(widget.pasteAction()));
    QVERIFY(!widget.actions().contains(widget.printAction()));
    // The picture goes from 10 x 10 to 30 x 20, so the size proves that the slot has run.
    widget.pasteAction()->trigger();
    QCOMPARE(changed.size(), 2);
    QCOMPARE(widget.pixmap().size(), QSize(30, 20));
}

void tst_GridEditorPopup::loadAndSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PictureEditorWidget widget(nullptr);
    QSignalSpy changed(&widget, &PictureEditorWidget::pictureChanged);

    // Names with spaces, accents and shell characters are written as given.
    const QString odd = dir.filePath(QStringLiteral("bild äöü #1 & 'x' ;$.PNG"));
    widget.saveImage(odd, QStringLiteral("PNG"));
    QVERIFY(!QFileInfo::exists(odd)); // nothing to save yet
    widget.setPixmap(QPixmap::fromImage(testImage()));
    widget.saveImage(odd, QStringLiteral("PNG"));
    QVERIFY(QFileInfo::exists(odd));

    // A second widget does the loading, so its picture can only have come from the file.
    PictureEditorWidget other(nullptr);
    QSignalSpy otherChanged(&other, &PictureEditorWidget::pictureChanged);
    other.loadImage(odd);
    QCOMPARE(otherChanged.size(), 1);
    QVERIFY(other.isModified());
    QCOMPARE(maxDiff(other.pixmap().toImage(), testImage()), 0);

    // A file that is no picture, or is missing, changes nothing.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a png at all");
    // Closing flushes the text, so that loadImage() meets real content and not an empty file.
    junk.close();
    // Cleared so that a failed load setting the flag again would show. The earlier picture and the
    // signal count have to stay as they were too.
    other.setModified(false);
    other.loadImage(junk.fileName());
    other.loadImage(dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(otherChanged.size(), 1);
    QVERIFY(!other.isModified());
    QCOMPARE(other.pixmap().size(), testImage().size());
    // The first widget only had its picture set and saved, and neither counts as a change.
    QCOMPARE(changed.size(), 0);
}

void tst_GridEditorPopup::saveFileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("written");
    // The name is cut at its first dot, so ".old" goes as well, and the format is appended in its
    // own upper case.
    QTest::newRow("format wins") << "/tmp/pics/photo.old.png" << "JPEG" << "/tmp/pics/photo.JPEG";
    QTest::newRow("no extension") << "/tmp/pics/photo" << "PNG" << "/tmp/pics/photo.PNG";
    // Spaces and other odd characters stay as they are, in the folder as well as in the name.
    QTest::newRow("odd characters") << "/tmp/pi cs/ä ö #&.png" << "BMP" << "/tmp/pi cs/ä ö #&.BMP";
}

void tst_GridEditorPopup::saveFileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, format);
    QTEST(PictureEditorWidget::saveFileName(chosen, format), "written");
}

void tst_GridEditorPopup::printToPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.pdf"));
    PictureEditorWidget widget(nullptr);
    QPrinter printer(QPrinter::ScreenResolution);
    // Writing to a PDF file makes the test independent of an installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    widget.printPicture(&printer);
    QVERIFY(!QFileInfo::exists(file)); // no picture, no page
    widget.setPixmap(QPixmap::fromImage(testImage()));
    widget.printPicture(&printer);
    // QFileInfo caches what it has read, so a new object looks at the file after printing.
    QVERIFY(QFileInfo(file).size() > 0);
}

void tst_GridEditorPopup::variantToImage_data()
{
    QTest::addColumn<QVariant>("value");
    // An invalid size marks a value that has to be refused; otherwise it is the size of the
    // resulting picture.
    QTest::addColumn<QSize>("size");
    const QImage image = testImage();
    const QByteArray png = pngBytes(image);
    QTest::newRow("png bytes") << QVariant(png) << image.size();
    QTest::newRow("image") << QVariant(image) << image.size();
    QTest::newRow("pixmap") << QVariant(QPixmap::fromImage(image)) << image.size();
    QTest::newRow("bitmap") << QVariant(QBitmap::fromImage(image.createHeuristicMask())) << image.size();
    QTest::newRow("icon") << QVariant(QIcon(QPixmap::fromImage(image))) << image.size();
    // A string is not taken for a file name to load.
    QTest::newRow("string") << QVariant(QStringLiteral("picture.png")) << QSize();
    QTest::newRow("null") << QVariant() << QSize();
    QTest::newRow("int") << QVariant(42) << QSize();
    QTest::newRow("not an image") << QVariant(QByteArray("GIF89a but no more, and junk \x01\x02\x03")) << QSize();
    QTest::newRow("empty bytes") << QVariant(QByteArray()) << QSize();
    QTest::newRow("truncated png") << QVariant(png.left(png.size() / 2)) << QSize();
    // 33 bytes are the signature of 8 and the header chunk of 4 + 4 + 13 + 4, so the size is known
    // but no pixel data follows.
    QTest::newRow("png header only") << QVariant(png.left(33)) << QSize();
    // 10000 * 10000 pixels would take 400 MB at four bytes each.
    QTest::newRow("100 megapixels") << QVariant(hugePngHeader(10000, 10000)) << QSize();
    // 0x7fffffff * 2 is 4294967294 pixels, more than a signed 32-bit integer holds, so a size
    // check done in int would overflow.
    QTest::newRow("4 gigapixels wide") << QVariant(hugePngHeader(0x7fffffff, 2)) << QSize();
}

void tst_GridEditorPopup::variantToImage()
{
    QFETCH(QVariant, value);
    QFETCH(QSize, size);
    // Starts as a real picture, so a refusal must actively clear it and cannot pass by leaving it
    // alone.
    QImage image = testImage(3, 3);
    const bool ok = zvl_qvariant_to_image(value, image);
    QCOMPARE(ok, size.isValid());
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(image.size(), size);
    // Only the encoded bytes are compared by pixel; a bitmap, for one, keeps no colours to
    // compare.
    if (value.typeId() == QMetaType::QByteArray && ok)
        QCOMPARE(maxDiff(image, testImage()), 0);
}

void tst_GridEditorPopup::hugePictureRefusedFast()
{
    // The refusal comes from the header alone: the pixels are never
    // allocated, so the reader stays far below the picture's own size.
    const QByteArray bytes = hugePngHeader(20000, 20000);
    QImage image;
    QVERIFY(!zvl_qvariant_to_image(bytes, image));
    QVERIFY(image.isNull());
    // A picture just inside the limit still decodes.
    const QImage wide = testImage(2048, 4);
    QVERIFY(zvl_qvariant_to_image(pngBytes(wide), image));
    QCOMPARE(image.size(), wide.size());
}

// Widgets, pixmaps and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(tst_GridEditorPopup)
#include "tst_grideditorpopup.moc"
