// SPDX-License-Identifier: MIT
#include "editortestsite.h"

#include <customcombobox.h>
#include <grideditorbutton.h>
#include <gridblobeditor.h>
#include <gridglobal.h>
#include <gridpicturecomboeditor.h>
#include <gridpictureeditor.h>
#include <picturecombobox.h>
#include <pictureeditorwidget.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qtextedit.h>

namespace
{
// paintCell fills its canvas with this colour and paintedArea counts what differs from it, so the
// two must share one value. White or almost white paint from an editor goes unseen by these
// checks.
const QColor background(Qt::white);

// The fill is what gives the pixmap defined pixels, since a freshly sized QPixmap starts with
// uninitialised content.
QPixmap solid(int w, int h, const QColor &color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// Encodes in memory: the buffer writes straight into the byte array and has to be open for writing
// before the save. The same solid picture encodes to the same bytes within a run, which
// pictureComboCancelRestores relies on when it compares the model with a second encoding.
QByteArray png(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// Compares channel by channel and ignores alpha. With the default tolerance a red of 128 matches
// 120 to 136, which leaves room for the rounding of scaling and colour conversion.
bool near(QRgb a, const QColor &b, int tolerance = 8)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The bounding box of the pixels that are not the background.
QRect paintedArea(const QImage &image)
{
    // Starts as a null rectangle, and uniting with a null rectangle yields the other one. A blank
    // image therefore returns null, which the callers test with isNull().
    QRect area;
    // The tolerance of 16 is wider than the default, so faint antialiased fringes stay out of the
    // box: a grey of 239 still counts as background, 238 counts as paint.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!near(image.pixel(x, y), background, 16))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Paints one cell off screen by calling the editor's paintEvent directly, with no grid involved.
// The state has to carry State_Enabled for an enabled look; left at its default the cell is
// painted as disabled. A canvas larger than the cell makes paint that leaves the cell visible to
// paintedArea.
QImage paintCell(GridEditorBase *editor, const QRect &cell, const QSize &canvas, QStyle::State state = {})
{
    // A new QImage holds undefined pixels, so the fill must come before any painting or
    // paintedArea would find noise.
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    GridEditorStyleOption option;
    option.rect = cell;
    option.state = state | QStyle::State_Active;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    editor->paintEvent(painter, option);
    // Ends the painting before the image is handed out, as an image should not be returned while a
    // painter is still active on it.
    painter.end();
    return image;
}

// Equal within one pixel at each edge: scaling may round either way.
bool sameRect(const QRect &actual, const QRect &expected)
{
    // Compares edges and not sizes, so two edges may be off in opposite directions. An expected
    // span of 0 to 99 accepts 1 to 98 as well as -1 to 100. Note that QRect::right() is left +
    // width - 1.
    return qAbs(actual.left() - expected.left()) <= 1 && qAbs(actual.top() - expected.top()) <= 1
        && qAbs(actual.right() - expected.right()) <= 1 && qAbs(actual.bottom() - expected.bottom()) <= 1;
}
} // namespace

// Qt Test calls each private slot as a test, and a slot with the suffix _data first supplies the
// rows that the slot of the same name fetches. Tests with an editor follow one pattern: put a
// value into the fixture's model, make a repository and an editor, open or paint the editor, then
// check pixels, widgets or the stored value. Fixture, repository owner and editor are declared in
// that order, so that they are destroyed in reverse, the editor before its repository and the
// repository before the fixture. Keep that order in new tests.
class tst_GridPictureEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureFitting_data();
    void pictureFitting();
    void emptyPictureText();
    void pictureTextAndSizes_data();
    void pictureTextAndSizes();
    void editedPictureStorageType_data();
    void editedPictureStorageType();
    void hostileBytesShowNothing();
    void pictureWidgetHostDeleted();

    void blobPaintsOnlyItsIcon();
    void blobTextRoundTrip_data();
    void blobTextRoundTrip();
    void blobCancelSendsNothing();
    void blobEditorDeletedWhilePopupOpen();

    void pictureComboCommit_data();
    void pictureComboCommit();
    void pictureComboCancelRestores();
    void pictureComboCellShowsOnlyIcon();
    void pictureComboPopupButtons();
    void pictureComboDeletedWhilePopupOpen();
};

namespace
{
// The file name is fixed, so a second call with the same directory overwrites the first picture.
// The returned path is good only while the directory object lives, because QTemporaryDir removes
// its files when destroyed.
QString savePicture(const QTemporaryDir &dir, const QPixmap &pixmap)
{
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    pixmap.save(file);
    return file;
}
} // namespace

// The rows vary what the cell holds, how the popup is closed and which type the model must get
// back. The first row starts from empty bytes, as a new row does, and must still store PNG bytes.
void tst_GridPictureEditors::pictureComboCommit_data()
{
    QTest::addColumn<QVariant>("cellValue");
    QTest::addColumn<bool>("pixmapColumn");
    QTest::addColumn<bool>("outsideClick");
    QTest::addColumn<int>("expectedType");

    QTest::newRow("new row, OK: PNG bytes") << QVariant(QByteArray()) << false << false << int(QMetaType::QByteArray);
    QTest::newRow("picture, outside click") << QVariant(png(solid(5, 5, Qt::red))) << false << true
                                            << int(QMetaType::QByteArray);
    QTest::newRow("pixmap column") << QVariant::fromValue(solid(5, 5, Qt::red)) << true << false
                                   << int(QMetaType::QPixmap);
}

// Follows a picture from the popup to the model: loading changes only the box, closing the popup
// commits to the editor, and the post writes to the model. The checks between the steps make sure
// that no stage runs ahead of the next.
void tst_GridPictureEditors::pictureComboCommit()
{
    QFETCH(QVariant, cellValue);
    QFETCH(bool, pixmapColumn);
    QFETCH(bool, outsideClick);
    QFETCH(int, expectedType);

    EditorFixture f;
    f.model.item(0)->setData(cellValue, Qt::EditRole);
    auto *repository = new GridPictureComboBoxEditorRepository();
    // Frees the repository through its base class, while the raw pointer stays for the calls that
    // need the derived type. It is declared before the editor, so the editor goes first.
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // The type of the edit default marks the column as one that stores pixmaps; a null pixmap is
    // enough for that. It is set before the editor opens and long before the post that depends on
    // it.
    if (pixmapColumn)
        repository->setDefaultValue(QVariant::fromValue(QPixmap()), Qt::EditRole);
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<PictureComboBox *>(editor->getCellWidget());
    QVERIFY(box != nullptr);
    // The type is checked first because a QPixmap variant also gives an empty byte array from
    // toByteArray(). Without that check the pixmap row would wrongly expect an empty box.
    QCOMPARE(box->pixmap().isNull(), cellValue.typeId() == QMetaType::QByteArray && cellValue.toByteArray().isEmpty());
    // Attached after the editor has opened, so signals sent while the cell value was loaded are
    // not counted as commits.
    QSignalSpy commits(box, &CustomComboBox::dataChanged);

    box->show();
    box->showPopup();
    // OK stays disabled until there is a change to accept, and loading a picture below enables it.
    QVERIFY(!box->popup()->okButton()->isEnabled());
    QTemporaryDir dir;
    box->pictureEditor()->loadImage(savePicture(dir, solid(9, 4, Qt::darkGreen)));
    QVERIFY(box->popup()->okButton()->isEnabled());
    // The change is still private to the open popup; the editor must not hear of it before the
    // commit.
    QVERIFY(!editor->isContextModified());
    saveGrab(box->popup(), QStringLiteral("picture-popup"));
    saveGrab(box, QStringLiteral("picture-box"));
    // Closing the popup directly stands in for a click outside it. Both ways must commit, and
    // exactly once: a commit by OK must not be repeated by the closing of the popup.
    if (outsideClick)
        box->popup()->close();
    else
        box->popup()->okClick();
    QCOMPARE(commits.count(), 1);
    QVERIFY(editor->isContextModified());
    QVERIFY(f.post(editor.get()));
    const QVariant stored = f.model.data(f.site.index, Qt::EditRole);
    QCOMPARE(stored.typeId(), expectedType);
    QPixmap back;
    // Reads the value back through the conversion function, so one check serves both the byte and
    // the pixmap rows.
    QVERIFY(zvl_qvariant_to_pixmap(stored, back));
    QCOMPARE(back.size(), QSize(9, 4));
    QVERIFY(near(back.toImage().pixel(4, 2), QColor(Qt::darkGreen)));
}

// Cancelling has to undo two things, the loaded picture and the zoom, and must send no signal. The
// picture sizes 12x6 and 30x30 differ so that a restored picture cannot be mistaken for the loaded
// one.
void tst_GridPictureEditors::pictureComboCancelRestores()
{
    EditorFixture f;
    f.model.item(0)->setData(png(solid(12, 6, Qt::red)), Qt::EditRole);
    auto *repository = new GridPictureComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<PictureComboBox *>(editor->getCellWidget());
    QSignalSpy commits(box, &CustomComboBox::dataChanged);
    box->show();
    box->showPopup();
    box->pictureEditor()->zoomIn();
    // Zooming alone is no change.
    QVERIFY(!box->isModified());
    QTemporaryDir dir;
    box->pictureEditor()->loadImage(savePicture(dir, solid(30, 30, Qt::blue)));
    // Zooming again after the load leaves a zoom for the cancel to undo, even if the load itself
    // had reset the first one.
    box->pictureEditor()->zoomIn();
    QVERIFY(box->isModified());
    // The static_cast makes no check at run time: it holds only as long as the box opens a
    // CustomComboBoxPopup.
    static_cast<CustomComboBoxPopup *>(box->popup())->cancelClick();
    QCOMPARE(commits.count(), 0);
    QVERIFY(!box->isModified());
    QCOMPARE(box->pixmap().size(), QSize(12, 6));
    QVERIFY(near(box->pixmap().toImage().pixel(2, 2), Qt::red));
    QCOMPARE(box->pictureEditor()->scaleFactor(), 1.0);
    QVERIFY(!editor->isContextModified());
    QCOMPARE(f.model.data(f.site.index, Qt::EditRole), QVariant(png(solid(12, 6, Qt::red))));
}

// Paints a cell whose value is a bright green picture and shows that only the repository's icon
// appears, centred and with a distinct disabled look.
void tst_GridPictureEditors::pictureComboCellShowsOnlyIcon()
{
    EditorFixture f;
    auto *repository = new GridPictureComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    QVERIFY(!repository->icon().isNull());
    QCOMPARE(repository->alignment(), Qt::Alignment(Qt::AlignCenter));
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // A bright picture that must never reach the cell.
    editor->updateContext(QVariant(png(solid(200, 200, QColor(0, 255, 0)))));
    // The centre of this cell is (79, 14), as QRect halves the sum of its first and last pixel, so
    // the icon's centre may lie between 77 and 81 across.
    const QRect cell(0, 0, 160, 30);
    const QImage enabled = paintCell(editor.get(), cell, cell.size(), QStyle::State_Enabled);
    const QImage disabled = paintCell(editor.get(), cell, cell.size());
    const QRect area = paintedArea(enabled);
    QVERIFY(!area.isNull());
    // The limit is the cell's height, the most a square icon can take.
    QVERIFY(area.width() <= 30);
    QVERIFY(qAbs(area.center().x() - cell.center().x()) <= 2);
    QVERIFY(qAbs(area.center().y() - cell.center().y()) <= 2);
    // Size and position alone would not expose the picture: 200x200 scaled into a cell 30 high
    // gives a centred 30x30 square, which passes the checks above. Hence the search of each pixel
    // for its green.
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x)
            QVERIFY(!near(enabled.pixel(x, y), QColor(0, 255, 0), 4));
    QVERIFY(enabled != disabled);
}

// Compares the buttons of two popups: one opened by a grid editor has no cross button, one of a
// standalone box shows it beside OK and Cancel.
void tst_GridPictureEditors::pictureComboPopupButtons()
{
    EditorFixture f;
    auto *repository = new GridPictureComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<PictureComboBox *>(editor->getCellWidget());
    box->show();
    box->showPopup();
    EditorPopup *popup = box->popup();
    // isVisibleTo asks whether the button is shown within its popup, so the answer does not depend
    // on the popup itself being on screen.
    QVERIFY(popup->okButton()->isVisibleTo(popup));
    QVERIFY(popup->cancelButton()->isVisibleTo(popup));
    QVERIFY(!popup->crossButton()->isVisibleTo(popup));
    // Once the popup has been shown, the picture editor must be its child and not a loose widget.
    QCOMPARE(box->pictureEditor()->parentWidget(), popup);

    QWidget host;
    // Owned by the host on the stack, which deletes it at the end of the test.
    auto *own = new PictureComboBox(&host);
    host.show();
    own->showPopup();
    QVERIFY(own->popup()->crossButton()->isVisibleTo(own->popup()));
    QVERIFY(own->popup()->okButton()->isVisibleTo(own->popup()));
    QVERIFY(own->popup()->cancelButton()->isVisibleTo(own->popup()));
}

// Checks who owns the inner picture editor in two cases, with the popup open and with a popup that
// was never shown. A QPointer turns null when its object is destroyed, so a leaked editor would
// leave it set.
void tst_GridPictureEditors::pictureComboDeletedWhilePopupOpen()
{
    QPointer<PictureEditorWidget> inner;
    {
        // The host deletes the box at the end of this block, while the popup is still open and
        // holds an uncommitted picture.
        QWidget host;
        auto *box = new PictureComboBox(&host);
        host.show();
        box->show();
        box->showPopup();
        inner = box->pictureEditor();
        QTemporaryDir dir;
        box->pictureEditor()->loadImage(savePicture(dir, solid(3, 3, Qt::red)));
        QVERIFY(box->isModified());
    }
    QVERIFY(inner == nullptr);
    // Never opened: the inner editor still goes with the box.
    {
        // The box has no parent here, so the unique_ptr is its sole owner and deletes it at the
        // end of the block.
        auto box = std::make_unique<PictureComboBox>();
        inner = box->pictureEditor();
    }
    QVERIFY(inner == nullptr);
}

// The expected rectangles are worked out by hand. Flags and enums travel as int and are cast back
// in the test.
void tst_GridPictureEditors::pictureFitting_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<int>("aspect");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<int>("storage");

    const int centre = int(Qt::AlignCenter);
    const int bytes = int(QMetaType::QByteArray);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("wide into wide, kept aspect") << QSize(40, 20) << QRect(10, 10, 100, 50) << true
                                                 << int(Qt::KeepAspectRatio) << centre << false
                                                 << QRect(10, 10, 100, 50) << bytes;
    // The scale is the smaller of 100/40 and 100/20, that is 2.5, giving 100x50. The 50 pixels
    // left over in height are split evenly, so the top is at 25.
    QTest::newRow("wide into square: letterbox") << QSize(40, 20) << QRect(0, 0, 100, 100) << true
                                                 << int(Qt::KeepAspectRatio) << centre << false
                                                 << QRect(0, 25, 100, 50) << bytes;
    QTest::newRow("aspect ignored fills") << QSize(40, 20) << QRect(0, 0, 100, 100) << true
                                          << int(Qt::IgnoreAspectRatio) << centre << false << QRect(0, 0, 100, 100)
                                          << bytes;
    // Kept at its own size: (100 - 40) / 2 = 30 from the left and (60 - 20) / 2 = 20 from the top.
    QTest::newRow("unscaled small, centred") << QSize(40, 20) << QRect(0, 0, 100, 60) << false
                                             << int(Qt::KeepAspectRatio) << centre << false << QRect(30, 20, 40, 20)
                                             << bytes;
    // The picture is larger than the cell in both directions, so the painted area must be exactly
    // the cell and nothing around it.
    QTest::newRow("unscaled large, clipped to cell") << QSize(300, 300) << QRect(20, 20, 100, 50) << false
                                                     << int(Qt::KeepAspectRatio) << centre << false
                                                     << QRect(20, 20, 100, 50) << bytes;
    QTest::newRow("left aligned") << QSize(20, 20) << QRect(0, 0, 100, 40) << true << int(Qt::KeepAspectRatio)
                                  << left << false << QRect(0, 0, 40, 40) << bytes;
    // Same picture as the row before, scaled to 40x40, but left alignment is mirrored: 100 - 40 =
    // 60 is the new left edge.
    QTest::newRow("left aligned, right to left") << QSize(20, 20) << QRect(0, 0, 100, 40) << true
                                                 << int(Qt::KeepAspectRatio) << left << true << QRect(60, 0, 40, 40)
                                                 << bytes;
    // This row and the next repeat the letterbox geometry with another storage type, so a failure
    // here points to reading the value and not to fitting it.
    QTest::newRow("pixmap value") << QSize(40, 20) << QRect(0, 0, 100, 100) << true << int(Qt::KeepAspectRatio)
                                  << centre << false << QRect(0, 25, 100, 50) << int(QMetaType::QPixmap);
    QTest::newRow("image value") << QSize(40, 20) << QRect(0, 0, 100, 100) << true << int(Qt::KeepAspectRatio)
                                 << centre << false << QRect(0, 25, 100, 50) << int(QMetaType::QImage);
}

// Paints a red picture with the row's settings and compares the bounding box of the paint with the
// expected rectangle.
void tst_GridPictureEditors::pictureFitting()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, cell);
    QFETCH(bool, scaled);
    QFETCH(int, aspect);
    QFETCH(int, alignment);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, expected);
    QFETCH(int, storage);

    EditorFixture f;
    // The direction is set on the grid and not on the paint option, so the editor has to take it
    // from the grid.
    f.grid.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    f.site.rect = cell;
    auto *repository = new GridPictureEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    repository->setScaled(scaled);
    repository->setAspectRatioMode(Qt::AspectRatioMode(aspect));
    repository->setTransformMode(Qt::SmoothTransformation);
    repository->setAlignment(Qt::Alignment(alignment));
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    const QPixmap red = solid(picture.width(), picture.height(), Qt::red);
    editor->updateContext(zvl_pixmap_to_qvariant(storage, red));

    // The option's rectangle is smaller than the cell: the picture follows
    // the cell.
    const QImage image = paintCell(editor.get(), cell.adjusted(4, 0, -4, 0), QSize(160, 120));
    const QRect area = paintedArea(image);
    QVERIFY2(sameRect(area, expected), qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                                      .arg(area.x()).arg(area.y()).arg(area.width())
                                                      .arg(area.height())));
    // The bounding box proves only that something was painted at its edges; the middle pixel
    // proves it is the picture.
    const QPoint middle = expected.center();
    QVERIFY(near(image.pixel(middle), Qt::red));
}

// A cell without a picture paints nothing until a replacement text is set, and then paints that
// text by the repository's alignment.
void tst_GridPictureEditors::emptyPictureText()
{
    EditorFixture f;
    f.site.rect = QRect(0, 0, 120, 30);
    auto *repository = new GridPictureEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    editor->updateContext(QVariant(QByteArray()));
    QVERIFY(paintedArea(paintCell(editor.get(), f.site.rect, QSize(120, 30))).isNull());

    // Set on the repository after the editor was made: the next paint must pick it up without a
    // new editor.
    repository->setImageEmptyText(QStringLiteral("no picture"));
    repository->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect leftText = paintedArea(paintCell(editor.get(), f.site.rect, QSize(120, 30)));
    QVERIFY(!leftText.isNull());
    QVERIFY(leftText.left() < 10);
    repository->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QRect rightText = paintedArea(paintCell(editor.get(), f.site.rect, QSize(120, 30)));
    QVERIFY(rightText.right() > 110);
    // Same text in both paints, so only its position may change and not its width; a large
    // difference would mean clipping.
    QVERIFY(qAbs(rightText.width() - leftText.width()) <= 1);
    // Bytes that are no picture read as no picture.
    editor->updateContext(QVariant(QByteArray("GIF89a broken")));
    QVERIFY(!paintedArea(paintCell(editor.get(), f.site.rect, QSize(120, 30))).isNull());
}

// Sizes follow the aspect ratio. For 30x10 a width of 60 gives a height of 60 * 10 / 30 = 20, and
// a height of 5 gives a width of 5 * 30 / 10 = 15. A height of -1 is the expected result without a
// picture, while -2 for the width is only a marker that the test resolves.
void tst_GridPictureEditors::pictureTextAndSizes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("heightAt60");
    QTest::addColumn<int>("widthAt5");

    QTest::newRow("png bytes") << QVariant(png(solid(30, 10, Qt::green))) << QStringLiteral("[Picture 30x10]") << 20
                               << 15;
    // 5 * 7 / 21 is 1.67 and the expected width is 1: the fraction is dropped, not rounded.
    QTest::newRow("pixmap") << QVariant::fromValue(solid(7, 21, Qt::green)) << QStringLiteral("[Picture 7x21]") << 180
                            << 1;
    // The pixels of this image are never set, as only its size matters here.
    QTest::newRow("image") << QVariant::fromValue(QImage(50, 25, QImage::Format_RGB32))
                           << QStringLiteral("[Picture 50x25]") << 30 << 10;
    QTest::newRow("icon counts here") << QVariant::fromValue(QIcon(solid(16, 16, Qt::green)))
                                      << QStringLiteral("[Picture 16x16]") << 60 << 5;
    QTest::newRow("text is no picture") << QVariant(QStringLiteral("hello")) << QStringLiteral("[Picture 0x0]") << -1
                                        << -2;
    // Begins like a PNG signature but cannot be decoded. The hex escape ends before the P, which
    // is no hex digit.
    QTest::newRow("broken bytes") << QVariant(QByteArray("\x89PNG broken")) << QStringLiteral("[Picture 0x0]") << -1
                                  << -2;
}

// Needs neither a grid nor an editor, because the repository answers text and size questions from
// the value alone.
void tst_GridPictureEditors::pictureTextAndSizes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(int, heightAt60);
    QFETCH(int, widthAt5);

    GridPictureEditorRepository repository;
    QCOMPARE(repository.convertToText(value), text);
    QCOMPARE(repository.valueToText(value), text);
    QCOMPARE(repository.heightForWidth(60, QApplication::font(), value), heightAt60);
    // No picture: the width of the text "[Picture 0x0]", as for any text.
    const int width = repository.widthForHeight(5, QApplication::font(), value);
    // The text's width depends on the font of the machine, so it cannot stand in the table and is
    // computed here: the width of the single line plus one font height as margin.
    if (widthAt5 == -2) {
        const QFontMetrics metrics(QApplication::font());
        QCOMPARE(width, metrics.size(Qt::TextSingleLine, text).width() + metrics.height());
    } else {
        QCOMPARE(width, widthAt5);
    }
}

void tst_GridPictureEditors::editedPictureStorageType_data()
{
    QTest::addColumn<QVariant>("editDefault");
    QTest::addColumn<int>("expectedType");

    QTest::newRow("own default: PNG bytes") << QVariant() << int(QMetaType::QByteArray);
    QTest::newRow("pixmap column") << QVariant::fromValue(QPixmap()) << int(QMetaType::QPixmap);
    QTest::newRow("image column") << QVariant::fromValue(QImage()) << int(QMetaType::QImage);
    // A variant built from an invalid QMetaType has no type to convert to, so the edited picture
    // must fall back to PNG bytes and still reach the model.
    QTest::newRow("untyped default: bytes, not a lost value") << QVariant(QMetaType()) << int(QMetaType::QByteArray);
}

// The cell starts with PNG bytes in all rows, so a stored pixmap or image can only come from the
// type of the column's edit default.
void tst_GridPictureEditors::editedPictureStorageType()
{
    QFETCH(QVariant, editDefault);
    QFETCH(int, expectedType);

    EditorFixture f;
    f.model.item(0)->setData(png(solid(10, 10, Qt::blue)), Qt::EditRole);
    auto *repository = new GridPictureEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // Leaves the repository's own default in place for the first row, which is recognised by its
    // tag. Renaming that row would set an invalid default instead and repeat the last row's case.
    // Comparing with a QByteArray compares the characters and not the pointers.
    if (QTest::currentDataTag() != QByteArray("own default: PNG bytes"))
        repository->setDefaultValue(editDefault, Qt::EditRole);
    f.open(editor.get());
    auto *widget = qobject_cast<PictureEditorWidget *>(editor->getCellWidget());
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->pixmap().size(), QSize(10, 10));
    QVERIFY(!editor->isContextModified());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.png"));
    QVERIFY(solid(6, 3, Qt::yellow).save(file));
    widget->loadImage(file);
    // Here the picture widget is the cell widget itself, so a load counts as an edit at once, with
    // no popup to accept it first.
    QVERIFY(editor->isContextModified());
    QVERIFY(f.post(editor.get()));
    const QVariant stored = f.model.data(f.site.index, Qt::EditRole);
    QCOMPARE(stored.typeId(), expectedType);
    QPixmap back;
    QVERIFY(zvl_qvariant_to_pixmap(stored, back));
    QCOMPARE(back.size(), QSize(6, 3));
    QVERIFY(near(back.toImage().pixel(3, 1), Qt::yellow));
}

void tst_GridPictureEditors::hostileBytesShowNothing()
{
    // A header that claims a picture far beyond what a cell may decode.
    QByteArray bytes = png(solid(4, 4, Qt::red));
    // IHDR width and height live at offsets 16 and 20.
    const char huge[8] = {0x00, 0x01, char(0x86), char(0xA0), 0x00, 0x01, char(0x86), char(0xA0)};
    // The explicit length matters: the array begins with a zero byte, at which a plain C string
    // would end. Eight bytes replace eight, so the rest of the data keeps its place.
    bytes.replace(16, 8, QByteArray(huge, 8));
    EditorFixture f;
    auto *repository = new GridPictureEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    editor->updateContext(QVariant(bytes));
    QVERIFY(paintedArea(paintCell(editor.get(), f.site.rect, QSize(120, 24))).isNull());
    QCOMPARE(repository->convertToText(QVariant(bytes)), QStringLiteral("[Picture 0x0]"));
}

// The cell widget belongs to its host, so it can vanish while the editor lives on. The editor must
// then report no widget, and later calls must cope without one.
void tst_GridPictureEditors::pictureWidgetHostDeleted()
{
    EditorFixture f;
    auto *repository = new GridPictureEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    auto host = std::make_unique<QWidget>();
    // Has to be set before the editor opens, as that is when the cell widget is created in its
    // host.
    f.site.host = host.get();
    f.open(editor.get());
    QVERIFY(editor->getCellWidget() != nullptr);
    host.reset();
    QVERIFY(editor->getCellWidget() == nullptr);
    // These calls run with the widget already gone. There is no result to check: they pass by
    // returning normally.
    editor->updateContext(QVariant(png(solid(3, 3, Qt::red))));
    repository->setTransparentBackground(false);
    editor->setEditMode(false);
    // Without a view the slot has nothing to close.
    GridPictureEditorRepository lone;
    lone.hidePictureEditor();
}

// The value is a long text, so a cell that painted it would break the width limit below.
void tst_GridPictureEditors::blobPaintsOnlyItsIcon()
{
    EditorFixture f;
    auto *repository = new GridBlobEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    QVERIFY(!repository->icon().isNull());
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    editor->updateContext(QVariant(QByteArray("a long text that would show if the cell painted values")));
    const QRect cell(0, 0, 200, 24);
    const QImage enabled = paintCell(editor.get(), cell, cell.size(), QStyle::State_Enabled);
    const QImage disabled = paintCell(editor.get(), cell, cell.size());
    const QRect area = paintedArea(enabled);
    QVERIFY(!area.isNull());
    // Centred, icon sized: no text beside it.
    QVERIFY(area.width() <= 24);
    QVERIFY(qAbs(area.center().x() - cell.center().x()) <= 2);
    // The disabled icon must look different yet still be there, hence the check of its painted
    // area as well.
    QVERIFY(enabled != disabled);
    QVERIFY(!paintedArea(disabled).isNull());
}

// The shown column is the plain text of the drop-down editor. In the html row the tags must be
// read as markup and not appear as characters.
void tst_GridPictureEditors::blobTextRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("shown");

    QTest::newRow("bytes") << QVariant(QByteArray("first\nsecond")) << false << QStringLiteral("first\nsecond");
    QTest::newRow("string") << QVariant(QStringLiteral("tab\there")) << false << QStringLiteral("tab\there");
    QTest::newRow("html") << QVariant(QStringLiteral("<p>one <i>two</i></p>")) << true << QStringLiteral("one two");
}

// Loads a value, appends text as a user would, accepts it and reads the model. A repository
// setting is changed on the way to show that it reaches the open editor without counting as an
// edit.
void tst_GridPictureEditors::blobTextRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(bool, html);
    QFETCH(QString, shown);

    EditorFixture f;
    f.model.item(0)->setData(value, Qt::EditRole);
    auto *repository = new GridBlobEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    repository->setHTML(html);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TextComboBox *>(editor->getCellWidget());
    QVERIFY(box != nullptr);
    QCOMPARE(box->isHTML(), html);
    QCOMPARE(box->textEdit()->toPlainText(), shown);
    QCOMPARE(box->popupButtons(), int(EditorPopup::OkButton | EditorPopup::CancelButton));
    QVERIFY(!editor->isContextModified());
    // The memo settings reach the drop-down's text edit, at once while open.
    QVERIFY(!box->textEdit()->tabChangesFocus());
    repository->setTabChangesFocus(true);
    QVERIFY(box->textEdit()->tabChangesFocus());
    QVERIFY(!editor->isContextModified());

    box->showPopup();
    QVERIFY(!box->popup()->crossButton()->isVisibleTo(box->popup()));
    // Editing through a cursor keeps the formatting already in the document, where setPlainText
    // would wipe the italics that the html row checks later. A new cursor stands at the start, so
    // it is moved to the end first.
    QTextCursor cursor(box->textEdit()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" added"));
    box->popup()->okClick();
    QVERIFY(editor->isContextModified());
    QVERIFY(f.post(editor.get()));
    const QVariant stored = f.model.data(f.site.index, Qt::EditRole);
    // The edited text is stored as a string in all rows, also where the cell held bytes before.
    QCOMPARE(stored.typeId(), int(QMetaType::QString));
    // The stored HTML is a whole document written by Qt and not the short input, so it is parsed
    // again and compared as plain text. Qt writes the <i> tag as a font style, which is why the
    // word italic is looked for.
    if (html) {
        QTextDocument document;
        document.setHtml(stored.toString());
        QCOMPARE(document.toPlainText(), shown + QStringLiteral(" added"));
        // The markup survives the round trip.
        QVERIFY(stored.toString().contains(QStringLiteral("italic")));
    } else {
        QCOMPARE(stored.toString(), shown + QStringLiteral(" added"));
    }
    // The reload after the post puts the stored text back as the saved state.
    QVERIFY(!box->isModified());
}

// Text typed into the popup and cancelled must leave the editor unmodified, the box with its old
// text and the model with its value.
void tst_GridPictureEditors::blobCancelSendsNothing()
{
    EditorFixture f;
    f.model.item(0)->setData(QByteArray("keep me"), Qt::EditRole);
    auto *repository = new GridBlobEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TextComboBox *>(editor->getCellWidget());
    box->showPopup();
    box->textEdit()->setPlainText(QStringLiteral("discard me"));
    static_cast<CustomComboBoxPopup *>(box->popup())->cancelClick();
    QVERIFY(!editor->isContextModified());
    QCOMPARE(box->text(), QStringLiteral("keep me"));
    // The value must still be a byte array; a post would have turned it into a string, as
    // blobTextRoundTrip shows.
    QCOMPARE(f.model.data(f.site.index, Qt::EditRole), QVariant(QByteArray("keep me")));
}

// Destroys the editor at the worst moment, with its popup open and changed text inside.
void tst_GridPictureEditors::blobEditorDeletedWhilePopupOpen()
{
    EditorFixture f;
    auto *repository = new GridBlobEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TextComboBox *>(editor->getCellWidget());
    box->show();
    box->showPopup();
    box->textEdit()->setPlainText(QStringLiteral("typed"));
    // Guards the later checks: the pointer becomes null once the popup is destroyed, where a raw
    // pointer would dangle.
    QPointer<EditorPopup> popup = box->popup();
    // The editor goes while its popup is open and modified; the box's
    // commit must not reach it.
    editor.reset();
    // The popup may be destroyed at once or be left for deferred deletion; in the second case it
    // must at least be hidden.
    QVERIFY(popup == nullptr || !popup->isVisible());
    // Objects given to deleteLater() die only when that event is delivered, and no event loop runs
    // here, so the pending deletions of all objects are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup == nullptr);
    // The repository lost its editor cleanly.
    QVERIFY(repository->editors().isEmpty());
}

// Creates the QApplication that pixmaps, fonts and widgets need before the first slot runs. The
// moc file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_GridPictureEditors)
#include "tst_gridpictureeditors.moc"
