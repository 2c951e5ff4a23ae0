// SPDX-License-Identifier: MIT
#include <gridglobal.h>
#include <zvlbaseresources_p.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QTranslator>
#include <QtGui/QBitmap>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/qtest.h>

namespace
{
// The name identifies a text in failure messages and the text is what gets translated. Both are
// plain pointers that the struct doesn't own, so they must refer to storage that lasts for the
// whole run.
struct NamedText
{
    const char *name;
    const char *text;
};

// Every text constant of the library.
const NamedText allTexts[] = { { "ZvlGridColumnsString", ZvlGridColumnsString },
                               { "ZvlGridBandsString", ZvlGridBandsString },
                               { "ZvlGridEmptyFieldChooserColumnString", ZvlGridEmptyFieldChooserColumnString },
                               { "ZvlGridEmptyFieldChooserBandString", ZvlGridEmptyFieldChooserBandString },
                               { "ZvlGridColumnsQuickCustomizationToolTip", ZvlGridColumnsQuickCustomizationToolTip },
                               { "ZvlGridBandsQuickCustomizationToolTip", ZvlGridBandsQuickCustomizationToolTip },
                               { "ZvlGridActionCopyString", ZvlGridActionCopyString },
                               { "ZvlGridActionPasteString", ZvlGridActionPasteString },
                               { "ZvlGridActionZoomInString", ZvlGridActionZoomInString },
                               { "ZvlGridActionZoomOutString", ZvlGridActionZoomOutString },
                               { "ZvlGridActionFilterString", ZvlGridActionFilterString },
                               { "ZvlGridActionFilterEditorString", ZvlGridActionFilterEditorString },
                               { "ZvlGridActionFindString", ZvlGridActionFindString },
                               { "ZvlGridActionBestFitString", ZvlGridActionBestFitString },
                               { "ZvlGridActionFooterString", ZvlGridActionFooterString },
                               { "ZvlGridActionSortAscendingString", ZvlGridActionSortAscendingString },
                               { "ZvlGridActionSortDescendingString", ZvlGridActionSortDescendingString },
                               { "ZvlGridActionClearSortingString", ZvlGridActionClearSortingString },
                               { "ZvlGridActionExpandAllString", ZvlGridActionExpandAllString },
                               { "ZvlGridActionCollapseAllString", ZvlGridActionCollapseAllString },
                               { "ZvlGridActionGroupByThisColumnString", ZvlGridActionGroupByThisColumnString },
                               { "ZvlGridActionGroupByBoxString", ZvlGridActionGroupByBoxString },
                               { "ZvlGridActionAlignmentString", ZvlGridActionAlignmentString },
                               { "ZvlGridActionLeftString", ZvlGridActionLeftString },
                               { "ZvlGridActionRightString", ZvlGridActionRightString },
                               { "ZvlGridActionCenterString", ZvlGridActionCenterString },
                               { "ZvlGridFieldChooserString", ZvlGridFieldChooserString },
                               { "ZvlGridRemoveColumnString", ZvlGridRemoveColumnString },
                               { "ZvlGridGroupFootersString", ZvlGridGroupFootersString },
                               { "ZvlGridRemoveRowString", ZvlGridRemoveRowString },
                               { "ZvlGridActionSumString", ZvlGridActionSumString },
                               { "ZvlGridActionMinString", ZvlGridActionMinString },
                               { "ZvlGridActionMaxString", ZvlGridActionMaxString },
                               { "ZvlGridActionCountString", ZvlGridActionCountString },
                               { "ZvlGridActionAverageString", ZvlGridActionAverageString },
                               { "ZvlGridActionNoneString", ZvlGridActionNoneString },
                               { "ZvlGridFieldsString", ZvlGridFieldsString },
                               { "ZvlGridActionLoadString", ZvlGridActionLoadString },
                               { "ZvlGridActionSaveString", ZvlGridActionSaveString },
                               { "ZvlGridActionAdjustSizeString", ZvlGridActionAdjustSizeString },
                               { "ZvlGridActionActualSizeString", ZvlGridActionActualSizeString },
                               { "ZvlGridActionPrintString", ZvlGridActionPrintString },
                               { "ZvlGridOpenFileString", ZvlGridOpenFileString },
                               { "ZvlGridSaveAsString", ZvlGridSaveAsString },
                               { "ZvlGridSumTextString", ZvlGridSumTextString },
                               { "ZvlGridMinTextString", ZvlGridMinTextString },
                               { "ZvlGridMaxTextString", ZvlGridMaxTextString },
                               { "ZvlGridAverageTextString", ZvlGridAverageTextString },
                               { "ZvlAddNewRowString", ZvlAddNewRowString },
                               { "ZvlGridHeaderString", ZvlGridHeaderString },
                               { "ZvlGridPreviewRowString", ZvlGridPreviewRowString },
                               { "ZvlGridFindPlaceholderTextString", ZvlGridFindPlaceholderTextString },
                               { "ZvlGridFilterString", ZvlGridFilterString },
                               { "ZvlGridFilterToolTip", ZvlGridFilterToolTip },
                               { "ZvlGridCaseSensitiveString", ZvlGridCaseSensitiveString },
                               { "ZvlGridCaseSensitiveToolTip", ZvlGridCaseSensitiveToolTip },
                               { "ZvlGridForwardString", ZvlGridForwardString },
                               { "ZvlGridBackString", ZvlGridBackString },
                               { "ZvlGridFilterEditorButtonString", ZvlGridFilterEditorButtonString },
                               { "ZvlGridFilterEditorButtonToolTip", ZvlGridFilterEditorButtonToolTip },
                               { "ZvlGridFilterHistoryButtonToolTip", ZvlGridFilterHistoryButtonToolTip },
                               { "ZvlGridFilterActiveToolTip", ZvlGridFilterActiveToolTip },
                               { "ZvlGridFilterAutoHidePanelToolTip", ZvlGridFilterAutoHidePanelToolTip },
                               { "ZvlGridFilterStatusText", ZvlGridFilterStatusText },
                               { "ZvlGridFilterEqualString", ZvlGridFilterEqualString },
                               { "ZvlGridFilterNotEqualString", ZvlGridFilterNotEqualString },
                               { "ZvlGridFilterLessString", ZvlGridFilterLessString },
                               { "ZvlGridFilterLessOrEqualString", ZvlGridFilterLessOrEqualString },
                               { "ZvlGridFilterGreaterString", ZvlGridFilterGreaterString },
                               { "ZvlGridFilterGreaterOrEqualString", ZvlGridFilterGreaterOrEqualString },
                               { "ZvlGridFilterLikekString", ZvlGridFilterLikekString },
                               { "ZvlGridFilterNotLikekString", ZvlGridFilterNotLikekString },
                               { "ZvlGridFilteIsBlankString", ZvlGridFilteIsBlankString },
                               { "ZvlGridFilterIsNotBlankString", ZvlGridFilterIsNotBlankString },
                               { "ZvlGridFilterANDString", ZvlGridFilterANDString },
                               { "ZvlGridFilterORString", ZvlGridFilterORString },
                               { "ZvlGridFilterNOTString", ZvlGridFilterNOTString },
                               { "ZvlGridFilterANDNOTString", ZvlGridFilterANDNOTString },
                               { "ZvlGridEmptyFilterString", ZvlGridEmptyFilterString },
                               { "ZvlGridFilterDialogString", ZvlGridFilterDialogString },
                               { "ZvlGridFilterEditorDialogString", ZvlGridFilterEditorDialogString },
                               { "ZvlGridFilterColumnString", ZvlGridFilterColumnString },
                               { "ZvlGridFilterFindWhatString", ZvlGridFilterFindWhatString },
                               { "ZvlGridFilterSearchInResultsString", ZvlGridFilterSearchInResultsString },
                               { "ZvlGridSettingsString", ZvlGridSettingsString },
                               { "ZvlGridResetString", ZvlGridResetString },
                               { "ZvlGridFilterEditorAddGroupString", ZvlGridFilterEditorAddGroupString },
                               { "ZvlGridFilterEditorAddConditionString", ZvlGridFilterEditorAddConditionString },
                               { "ZvlGridFilterEditorRemoveConditionString", ZvlGridFilterEditorRemoveConditionString },
                               { "ZvlGridFilterEditorClearAllString", ZvlGridFilterEditorClearAllString },
                               { "ZvlGridFilterCustomString", ZvlGridFilterCustomString },
                               { "ZvlGridSetFilterTitleString", ZvlGridSetFilterTitleString },
                               { "ZvlGridFilterBlanksString", ZvlGridFilterBlanksString },
                               { "ZvlGridFilterNoBlanksString", ZvlGridFilterNoBlanksString },
                               { "ZvlGridFilterSelectAllString", ZvlGridFilterSelectAllString },
                               { "ZvlGridFilterUnselectAllString", ZvlGridFilterUnselectAllString },
                               { "ZvlGridFilterHistoryText", ZvlGridFilterHistoryText },
                               { "ZvlGridFilterHistoyString", ZvlGridFilterHistoyString },
                               { "ZvlGridDataErrorString", ZvlGridDataErrorString },
                               { "ZvlGridDataErrorDescription_001_String", ZvlGridDataErrorDescription_001_String },
                               { "ZvlGridDataErrorDescription_002_String", ZvlGridDataErrorDescription_002_String },
                               { "ZvlGridDataErrorDescription_003_String", ZvlGridDataErrorDescription_003_String },
                               { "ZvlGridDataErrorDescription_004_String", ZvlGridDataErrorDescription_004_String },
                               { "ZvlGridDataErrorDescription_005_String", ZvlGridDataErrorDescription_005_String },
                               { "ZvlGridValidationErrorString", ZvlGridValidationErrorString },
                               { "QtGridDelegateErrorString", QtGridDelegateErrorString },
                               { "ZvlGridIsNotConfiguredString", ZvlGridIsNotConfiguredString },
                               { "ZvlGridFixedLeftString", ZvlGridFixedLeftString },
                               { "ZvlGridFixedRightString", ZvlGridFixedRightString },
                               { "ZvlGridFixedTopString", ZvlGridFixedTopString },
                               { "ZvlGridFixedBottomString", ZvlGridFixedBottomString },
                               { "ZvlGridColumnMenuString", ZvlGridColumnMenuString },
                               { "ZvlGridFilterButtonToolTip", ZvlGridFilterButtonToolTip },
                               { "ZvlGridTrueString", ZvlGridTrueString },
                               { "ZvlGridFalseString", ZvlGridFalseString },
                               { "ZvlGridOkString", ZvlGridOkString },
                               { "ZvlGridCancelString", ZvlGridCancelString },
                               { "ZvlGridCloseString", ZvlGridCloseString },
                               { "ZvlGridCellString", ZvlGridCellString },
                               { "ZvlGridCellsString", ZvlGridCellsString },
                               { "ZvlGridCardItemTitleRecordString", ZvlGridCardItemTitleRecordString } };

// The context has to match the one in the catalogues. Without a matching entry, translate() hands
// back the source text, and the tests below use this to tell translated from untranslated.
QString translated(const char *text)
{
    return QCoreApplication::translate("Zarvel::GridBase", text);
}

// Encodes a plain blue image in memory, so the conversion tests need no file. The buffer writes
// straight into bytes and must be open before save() can use it.
QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Width and height differ on purpose for the checks: a conversion that swapped them would give 5
// by 7 and fail the size comparisons.
QPixmap filledPixmap()
{
    QPixmap pixmap(7, 5);
    pixmap.fill(Qt::red);
    return pixmap;
}
} // namespace

// Qt Test runs these slots in the order of declaration, after initTestCase(). The order matters
// for registrationKeepsOne(), which takes the grid's images and catalogues away for a moment and
// must put them back for the translation and drawing tests that follow.
class tst_GridGlobal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void constants();
    void texts();
    void xmlToBool_data();
    void xmlToBool();
    void xmlEqual_data();
    void xmlEqual();
    void gradient();
    void variantToPixmap_data();
    void variantToPixmap();
    void pixmapToVariant();
    void resources_data();
    void resources();
    void registrationKeepsOne();
    void translationCatalogues();
    void germanTranslations();
    void chineseTranslatesNothing();
    void drawPathSheet();
    void drawPathShadow();
};

// When this check fails, Qt Test skips the test functions altogether, so a missing base tree shows
// up as one failure here and not as many later ones.
void tst_GridGlobal::initTestCase()
{
    // The grid paints with the base library's images too; its tree comes
    // with the base library.
    QVERIFY(qInitResources_ZvlBaseResources());
}

// Pins values that other code may depend on, so a change to one of them has to be made here as
// well.
void tst_GridGlobal::constants()
{
    QCOMPARE(QByteArray(getGridVersion()), QByteArray("10.0.1"));
    // The size counts characters without a terminating zero: "application/" has 12, "zarvel-" 7
    // and "internalIndexList" 17, which makes 36.
    QCOMPARE(zarvelIndexListMimeType.size(), 36);
    QCOMPARE(QString(zarvelIndexListMimeType), QStringLiteral("application/zarvel-internalIndexList"));
    QCOMPARE(ZvlGridREDColor, QColor(194, 28, 20));
    // A fully opaque colour: QColor takes 255 for alpha when only red, green and blue are given.
    QCOMPARE(ZvlGridREDColor.alpha(), 255);
    QCOMPARE(formatXML, QStringLiteral("%1"));
    // The constant is a bare placeholder, so a number put through it comes out as its plain digits
    // with the sign kept and nothing around it.
    QCOMPARE(formatXML.arg(-12), QStringLiteral("-12"));
    QCOMPARE(ZvlGridMaxZoomFactor, 3.0);
    QCOMPARE(ZvlGridMinZoomFactor, 0.25);
    QCOMPARE(ZvlGridDefColumnWidth, 65);
    QCOMPARE(ZvlGridMinTableColumnWidth, 20);
    QCOMPARE(ZvlGridMaxTableColumnWidth, 10000);
    // Valid indexes start at 0, so -1 can't be mistaken for a column.
    QCOMPARE(ZvlGridColumnIndexInvalid, -1);
    QCOMPARE(ZvlGridAutoScrollWaitInterval, 500);
    QCOMPARE(ZvlGridColumnFilterItemsMaximumCount, 100000);
    QCOMPARE(ZvlGridFastScrollEffectDuration, 300);
    QCOMPARE(ZvlGridNewRowIconSize, QSize(11, 11));
    QCOMPARE(ZvlGridCloseButtonSize, QSize(13, 13));
    QCOMPARE(ZvlQuickColumnButtonSize, QSize(20, 20));
}

void tst_GridGlobal::texts()
{
    // The spellings of the names are part of the interface.
    QCOMPARE(QByteArray(ZvlGridFilterLikekString), QByteArray("Like"));
    QCOMPARE(QByteArray(ZvlGridFilterNotLikekString), QByteArray("Not Like"));
    QCOMPARE(QByteArray(ZvlGridFilteIsBlankString), QByteArray("is Blank"));
    QCOMPARE(QByteArray(ZvlGridFilterHistoyString), QByteArray("Filter History"));
    QCOMPARE(QByteArray(ZvlGridFilterHistoryText), QByteArray("Filter History"));
    QCOMPARE(QByteArray(ZvlGridActionAdjustSizeString), QByteArray("A&djust Size"));
    // Two blanks after %1, three after </b> and three at the end.
    QCOMPARE(QByteArray(ZvlGridFilterStatusText), QByteArray("Quantity %1  <b>Filtered %2</b>   Conditions %3   "));

    // Sets drop duplicates, so their sizes check uniqueness. The 121 names must all differ, while
    // 119 distinct texts mean that some wording is shared, as with the two "Filter History"
    // constants above. A new entry raises the first number, and the second only if its wording is
    // new.
    QSet<QByteArray> names;
    QSet<QByteArray> distinct;
    for (const NamedText &entry : allTexts) {
        names.insert(entry.name);
        distinct.insert(entry.text);
        // qstrlen() gives 0 for a null pointer as well as for an empty string, so both fail here,
        // and the message names the constant.
        QVERIFY2(qstrlen(entry.text) > 0, entry.name);
    }
    QCOMPARE(names.size(), 121);
    QCOMPARE(distinct.size(), 119);
}

// Only "false" in any case, "0" and the empty string are false; other text is true. The last rows
// guard the limits of that rule: no trimming (" false"), no number parsing ("00"), no match on a
// mere beginning ("falsely") and no other words for false ("no").
void tst_GridGlobal::xmlToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("fAlSe") << "fAlSe" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("no") << "no" << true;
    QTest::newRow("00") << "00" << true;
    QTest::newRow("blank false") << " false" << true;
    QTest::newRow("falsely") << "falsely" << true;
}

void tst_GridGlobal::xmlToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(zvl_xmlstring_toBool(QStringSubset(text)), expected);
}

// Equality ignores case but needs the same length. The length is tested both ways round, because a
// comparison that stops at the end of either string would accept "Column" against "Columns".
void tst_GridGlobal::xmlEqual_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("string");
    QTest::addColumn<bool>("expected");
    QTest::newRow("small letters") << "Zarvel:Filter"
                                   << "zarvel:filter" << true;
    QTest::newRow("capitals") << "column"
                              << "COLUMN" << true;
    QTest::newRow("longer") << "Column"
                            << "Columns" << false;
    QTest::newRow("shorter") << "Columns"
                             << "Column" << false;
    // Both words have six letters and differ only in the order of the last two, so a length check
    // alone can't tell them apart.
    QTest::newRow("other letter") << "Column"
                                  << "Colunm" << false;
    QTest::newRow("both empty") << ""
                                << "" << true;
    // An empty text is the beginning of any string, yet it must equal only another empty one.
    QTest::newRow("prefix") << ""
                            << "a" << false;
}

void tst_GridGlobal::xmlEqual()
{
    QFETCH(QString, text);
    QFETCH(QString, string);
    QFETCH(bool, expected);
    QCOMPARE(zvl_xmlstring_equal(QStringSubset(text), string), expected);
}

// The gradient must depend on the size of the rectangle and not on its place, so the same size is
// tried at (100, 100) and at the origin.
void tst_GridGlobal::gradient()
{
    const QColor color(40, 120, 200);
    const QLinearGradient moved = zvl_create_gradient(color, QRect(100, 100, 10, 20));
    const QLinearGradient placed = zvl_create_gradient(color, QRect(0, 0, 10, 20));
    QCOMPARE(moved.start(), QPointF(0, 0));
    // The end point is (width, height), which is (10, 20). QRect::bottomRight() would give (9, 19)
    // for the rectangle at the origin.
    QCOMPARE(moved.finalStop(), QPointF(10, 20));
    QCOMPARE(moved, placed);
    const QGradientStops stops = moved.stops();
    QCOMPARE(stops.size(), 2);
    // darker(200) halves the brightness: the largest component of (40, 120, 200) falls from 200 to
    // about 100, and the hue stays.
    QCOMPARE(stops.first().second, color.darker(200));
    // The gradient ends in the same colour with alpha 90 out of 255, so whatever lies beneath
    // shows through at that end.
    QColor end = color;
    end.setAlpha(90);
    QCOMPARE(stops.last().second, end);
}

// Covers the kinds of value a cell might hold. An icon is refused although it contains a pixmap,
// and a string is refused even when it looks like a file name: nothing is loaded from disk.
void tst_GridGlobal::variantToPixmap_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QSize>("size"); // of the pixmap afterwards; empty for null

    QImage image(9, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QTest::newRow("icon") << QVariant::fromValue(QIcon(filledPixmap())) << false << QSize();
    QTest::newRow("image") << QVariant::fromValue(image) << true << QSize(9, 4);
    QTest::newRow("pixmap") << QVariant::fromValue(filledPixmap()) << true << QSize(7, 5);
    // A bitmap made from a size alone has undefined contents, which does no harm here because only
    // the size is compared.
    QTest::newRow("bitmap") << QVariant::fromValue(QBitmap(QSize(6, 3))) << true << QSize(6, 3);
    // The image format isn't passed along with the bytes; it has to be recognised from the data.
    // The two rows below have no image data to recognise, so they must fail.
    QTest::newRow("png bytes") << QVariant(pngBytes(QSize(12, 8))) << true << QSize(12, 8);
    QTest::newRow("garbage bytes") << QVariant(QByteArray("not an image at all")) << false << QSize();
    QTest::newRow("empty bytes") << QVariant(QByteArray()) << false << QSize();
    QTest::newRow("text") << QVariant(QStringLiteral("picture.png")) << false << QSize();
    QTest::newRow("invalid") << QVariant() << false << QSize();
}

void tst_GridGlobal::variantToPixmap()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QFETCH(QSize, size);

    // A pixmap that held an image before is reset in every case.
    QPixmap pixmap = filledPixmap();
    QCOMPARE(zvl_qvariant_to_pixmap(value, pixmap), expected);
    // QSize() is (-1, -1) and counts as empty, so rows without a size expect a null pixmap. The 7
    // by 5 pixmap put in beforehand would be noticed if a failed conversion left it there.
    QCOMPARE(pixmap.isNull(), size.isEmpty());
    // A null pixmap reports (0, 0) and not the (-1, -1) of QSize(), so comparing sizes in the
    // failing rows would be wrong.
    if (!size.isEmpty())
        QCOMPARE(pixmap.size(), size);
    // The variant that returns the pixmap must agree with the one that fills a reference; on
    // failure both sizes are (0, 0).
    QCOMPARE(zvl_variant_to_pixmap(value).size(), pixmap.size());
}

// The type id passed in decides what the variant holds. PNG bytes get the full round trip, while
// the other types are checked by size or by type only.
void tst_GridGlobal::pixmapToVariant()
{
    const QPixmap pixmap = filledPixmap();
    const QVariant bytes = zvl_pixmap_to_qvariant(QMetaType::QByteArray, pixmap);
    QCOMPARE(bytes.metaType(), QMetaType::fromType<QByteArray>());
    // The escape ends after 89 because P is no hexadecimal digit, so the bytes compared are 0x89
    // followed by "PNG".
    QVERIFY(bytes.toByteArray().startsWith("\x89PNG"));
    // PNG bytes come back as a pixmap of the same size.
    QPixmap back;
    QVERIFY(zvl_qvariant_to_pixmap(bytes, back));
    QCOMPARE(back.size(), pixmap.size());
    // PNG is lossless, so the red must come back exactly; (3, 2) is the middle pixel of the 7 by 5
    // image.
    QCOMPARE(back.toImage().pixelColor(3, 2), QColor(Qt::red));

    QCOMPARE(zvl_pixmap_to_qvariant(QMetaType::QPixmap, pixmap).value<QPixmap>().size(), pixmap.size());
    // An icon has no single size, so it is asked for the sizes it holds. With none, value(0) gives
    // an invalid QSize and the comparison fails without reading past the end of the list.
    QCOMPARE(zvl_pixmap_to_qvariant(QMetaType::QIcon, pixmap).value<QIcon>().availableSizes().value(0), QSize(7, 5));
    QCOMPARE(zvl_pixmap_to_qvariant(QMetaType::QImage, pixmap).value<QImage>().size(), pixmap.size());
    QCOMPARE(zvl_pixmap_to_qvariant(QMetaType::QBitmap, pixmap).metaType(), QMetaType::fromType<QBitmap>());
    // Nothing to save: empty bytes; an impossible type: a null value of that type.
    QVERIFY(zvl_pixmap_to_qvariant(QMetaType::QByteArray, QPixmap()).toByteArray().isEmpty());
    // A caller can still see which type was asked for, although the value is null.
    const QVariant text = zvl_pixmap_to_qvariant(QMetaType::QString, pixmap);
    QCOMPARE(text.metaType(), QMetaType::fromType<QString>());
    QVERIFY(text.isNull());
}

// Lists each image with its exact size and the kind of background it must have. The background
// matters because resources() checks magenta and white grounds in different ways.
void tst_GridGlobal::resources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("ground"); // "key": opaque on magenta, "white": heuristic ground, "": other

    const QSize cursor(32, 32);
    const QSize icon(16, 16);
    QTest::newRow("remove cursor") << ":/res/Grid/remove_cursor.png" << cursor << "key";
    QTest::newRow("scroll left") << ":/res/Grid/scroll_left_cursor.png" << cursor << "key";
    QTest::newRow("scroll right") << ":/res/Grid/scroll_right_cursor.png" << cursor << "key";
    // The name goes into both the row's title and the path: "Sum" gives the row "summary Sum" and
    // the file summaryMenuSum.png.
    for (const char *name : { "Sum", "Min", "Max", "Count", "Avg" }) {
        QTest::addRow("summary %s", name)
            << QStringLiteral(":/res/Grid/summaryMenu%1.png").arg(QLatin1String(name)) << icon << "key";
    }
    QTest::newRow("table icon") << ":/res/Grid/combobox_table_icon.png" << icon << "key";
    QTest::newRow("text icon") << ":/res/Grid/combobox_text_icon.png" << QSize(16, 13) << "key";
    QTest::newRow("image icon") << ":/res/Grid/combobox_image_icon.png" << QSize(16, 13) << "key";
    QTest::newRow("preview button") << ":/res/Grid/preview_row_button.png" << QSize(250, 42) << "white";
    QTest::newRow("grid glass") << ":/res/grid_glass_bg.png" << QSize(114, 36) << "white";
    // An empty ground leaves these rows with the loading and size checks, since neither a magenta
    // nor a white corner is expected.
    QTest::newRow("arrow prev") << ":/res/Grid/widget_bar_arrow_prev.png" << icon << "";
    QTest::newRow("arrow next") << ":/res/Grid/widget_bar_arrow_next.png" << icon << "";
    QTest::newRow("pattern") << ":/res/Grid/default_background_pattern.png" << QSize(200, 200) << "";
    // The grid paints with the base library's glass as well.
    QTest::newRow("base glass") << ":/res/glass_background.png" << QSize(40, 22) << "white";
}

void tst_GridGlobal::resources()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, ground);

    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // The same size is expected again below for the short name. There the slash at position 1 is
    // cut from a copy, turning ":/res/x.png" into ":res/x.png", and path itself must stay whole
    // for the last check.
    QCOMPARE(image.size(), size);
    // The grid names its images without the slash after the colon, too.
    QCOMPARE(QImage(QString(path).remove(1, 1)).size(), size);
    // The corner pixel stands for the ground. The image must have no alpha channel, because its
    // transparency is expressed by the magenta key alone.
    if (ground == QLatin1String("key")) {
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::magenta));
        QVERIFY(!image.hasAlphaChannel());
        // Masking the key leaves a picture.
        const QBitmap mask = QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskOutColor));
        QVERIFY(!mask.isNull());
        // Counts the pixels that aren't the key colour, which are the ones left visible once the
        // key is masked out.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y) != QColor(Qt::magenta) ? 1 : 0;
        }
        // The picture must be neither blank nor a filled block. For a 16 by 16 icon the limit is
        // 256 / 2 + 60 = 188, so 11 to 187 pixels pass; for a 32 by 32 cursor it is 572.
        QVERIFY(drawn > 10 && drawn < size.width() * size.height() / 2 + 60);
    } else if (ground == QLatin1String("white")) {
        // The corner must be pure white and the centre must not be, which shows that there is a
        // picture on the ground. For the 250 by 42 preview button the centre is (125, 21).
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        QVERIFY(image.pixelColor(size.width() / 2, size.height() / 2) != QColor(Qt::white));
    }
    // QImage unpacks compressed data without telling, so only QResource can show how the file is
    // stored.
    if (path.endsWith(QLatin1String("default_background_pattern.png")))
        QVERIFY(QResource(path).compressionAlgorithm() != QResource::NoCompression);
}

// Registers a second time, releases once and expects the files to be gone. If registrations piled
// up, one release would leave the first in place and the files would still be found.
void tst_GridGlobal::registrationKeepsOne()
{
    const QString image = QStringLiteral(":/res/Grid/remove_cursor.png");
    const QString catalogue = QStringLiteral(":/translations/grid/de_DE.qm");
    // Both trees have to be present at the start, or their absence after the release would prove
    // nothing.
    QVERIFY(QFile::exists(image));
    QVERIFY(QFile::exists(catalogue));
    // Registering again adds nothing: one release takes the trees away.
    QVERIFY(qInitResources_ZvlGridResources());
    QVERIFY(qInitResources_ZvlGridTranslations());
    qCleanupResources_ZvlGridResources();
    qCleanupResources_ZvlGridTranslations();
    QVERIFY(!QFile::exists(image));
    QVERIFY(!QFile::exists(catalogue));
    // Puts both trees back. Later tests load catalogues and images from them and would fail if
    // this were left out.
    QVERIFY(qInitResources_ZvlGridResources());
    QVERIFY(qInitResources_ZvlGridTranslations());
    QVERIFY(QFile::exists(image));
    QVERIFY(QFile::exists(catalogue));
}

// Tries each catalogue that has translations by itself: one known word in its own language, then a
// count over the whole list of texts, then a foreign context that must stay English.
void tst_GridGlobal::translationCatalogues()
{
    // Sorting by name makes the order predictable. The comparison is exact, so a catalogue that is
    // added or removed has to be entered here too.
    const QStringList locales = QDir(QStringLiteral(":/translations/grid")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(locales, QStringList({ "de_DE.qm", "fr_FR.qm", "it_IT.qm", "pl_PL.qm", "ru_RU.qm", "zh_CN.qm" }));

    // zh_CN is in the file list but not in this table, because it translates nothing;
    // chineseTranslatesNothing() covers it.
    const struct
    {
        const char *locale;
        const char *dataError;
    } expected[] = {
        { "de_DE", "Datenfehler" }, { "fr_FR", "Erreur de données" }, { "it_IT", "Errore di dati" },
        { "pl_PL", "Błąd danych" }, { "ru_RU", "Ошибка данных" },
    };
    // A fresh translator for each pass keeps the words of one catalogue from reaching the next.
    for (const auto &entry : expected) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/grid/%1.qm").arg(QLatin1String(entry.locale))));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The expected words contain letters outside ASCII, such as those in the Polish and
        // Russian entries, so they are read as UTF-8.
        QCOMPARE(translated(ZvlGridDataErrorString), QString::fromUtf8(entry.dataError));
        // Every text has a translation in every catalogue; "Min" and the like
        // may read the same as the English.
        int different = 0;
        // An untranslated text comes back unchanged, so only those that differ from the English
        // are counted.
        for (const NamedText &text : allTexts)
            different += translated(text.text) != QLatin1String(text.text) ? 1 : 0;
        // More than 100 of 121 must differ, which leaves room for at most 20 that read the same as
        // the English. The locale is the message, since the loop would otherwise not show which
        // catalogue failed.
        QVERIFY2(different > 100, entry.locale);
        // Other contexts are not the grid's.
        QCOMPARE(QCoreApplication::translate("QObject", ZvlGridDataErrorString), QStringLiteral("Data Error"));
        // Qt searches the installed translators one after another, so one left in place could
        // answer for a text that the next catalogue lacks.
        QCoreApplication::removeTranslator(&translator);
    }
}

// Looks at whole German strings where translationCatalogues() mostly counts: placeholders, markup,
// spacing and the keyboard mark are easily damaged in translation.
void tst_GridGlobal::germanTranslations()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/grid/de_DE.qm")));
    QCoreApplication::installTranslator(&translator);
    // A failed comparison returns from the function at once, so the removal is tied to the scope
    // and happens on that path too. The guard is declared after the translator and therefore runs
    // before the translator is destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QCOMPARE(translated(ZvlGridDataErrorString), QStringLiteral("Datenfehler"));
    // The status text still takes its three values, blanks and tags kept.
    QCOMPARE(translated(ZvlGridFilterStatusText).arg(120).arg(7).arg(2),
             QStringLiteral("Anzahl 120  <b>Gefiltert 7</b>   Bedingungen 2   "));
    // The ampersand marks the shortcut letter. It stands before the d in English and before the p
    // in German, so it belongs to the translated text and can't be added afterwards.
    QCOMPARE(translated(ZvlGridActionAdjustSizeString), QString::fromUtf8("Größe an&passen"));
}

// With this catalogue the user sees the English texts. The test makes sure that an empty catalogue
// changes none of them and doesn't blank them out.
void tst_GridGlobal::chineseTranslatesNothing()
{
    QTranslator translator;
    // An empty catalogue: loaded or not, nothing is translated.
    QVERIFY(QFile::exists(QStringLiteral(":/translations/grid/zh_CN.qm")));
    const bool loaded = translator.load(QStringLiteral(":/translations/grid/zh_CN.qm"));
    // Whether load() accepts a catalogue without messages is left open; what counts is that the
    // translator is empty afterwards.
    Q_UNUSED(loaded);
    QVERIFY(translator.isEmpty());
    // The result isn't checked, because the loop below must hold whether or not the empty
    // translator was taken.
    QCoreApplication::installTranslator(&translator);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    for (const NamedText &text : allTexts)
        QCOMPARE(translated(text.text), QString::fromUtf8(text.text));
}

// The shadow shades the inside of the path with the theme's gradient and
// nothing else: the outside stays, the band along the edge keeps the pen's
// colour and the painter's opacity comes back.
void tst_GridGlobal::drawPathShadow()
{
    // Three clearly different colours, so that a sampled pixel can be assigned to the outside, the
    // inside or the edge without doubt.
    const QColor background(0xEE, 0xEE, 0xEE);
    const QColor fill(0x9D, 0xB9, 0xDF);
    const QColor edge(0xC2, 0x1C, 0x14);
    // Draws the same path on a new image each time, so that the two results differ only by the
    // shadow flag. It hands back the painter's opacity along with the image.
    auto draw = [&](bool shadow) {
        QImage image(160, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        QPainter painter(&image);
        QPainterPath path;
        path.addRect(QRectF(20, 20, 120, 60));
        zvl_draw_path(painter, path, QBrush(fill), QPen(edge, 4), shadow);
        // Read before end(), because the painter's state is no longer available once painting has
        // finished.
        const qreal opacity = painter.opacity();
        painter.end();
        return std::make_pair(image, opacity);
    };
    const auto [plain, plainOpacity] = draw(false);
    const auto [shaded, shadedOpacity] = draw(true);
    // The painter starts at full opacity, so 1.0 after both calls shows that no change made for
    // the shadow is left behind for the caller's next drawing.
    QCOMPARE(plainOpacity, 1.0);
    QCOMPARE(shadedOpacity, 1.0);
    // Allows a difference of 2 in each channel for rounding when colours are blended in the
    // premultiplied format: red 0x9D (157) matches 155 to 159.
    auto near = [](QRgb a, QColor b) {
        return qAbs(qRed(a) - b.red()) <= 2 && qAbs(qGreen(a) - b.green()) <= 2 && qAbs(qBlue(a) - b.blue()) <= 2;
    };
    // (80, 50) is the centre of the rectangle, which spans 20 to 140 across and 20 to 80 down.
    // Without the shadow it must show the plain brush; with it, a colour more than 2 away in some
    // channel.
    QVERIFY(near(plain.pixel(80, 50), fill));
    QVERIFY2(!near(shaded.pixel(80, 50), fill), "the shadow did not shade the inside");
    for (const QImage &image : { plain, shaded }) {
        // The two outer points lie near opposite corners of the image, well clear of the
        // rectangle, so a shadow spilling out towards either side would be noticed.
        QVERIFY(near(image.pixel(5, 5), background));
        QVERIFY(near(image.pixel(150, 90), background));
        // The edge is sampled on the left and at the bottom. With a 4-pixel band inside the
        // rectangle, x 20 to 23 and y 76 to 79 have the pen's colour, so x = 21 and y = 78 are
        // within it.
        QVERIFY(near(image.pixel(21, 50), edge));
        QVERIFY(near(image.pixel(80, 78), edge));
    }
}

// Draws a rounded path and the grid's images on one sheet, saves it as a picture to look at, and
// then checks four pixels of the path exactly.
void tst_GridGlobal::drawPathSheet()
{
    QImage sheet(420, 230, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&sheet);

    QPainterPath path;
    // The path covers x 130 to 290 and y 110 to 210. The images are laid out above it and to its
    // left, so they don't touch the pixels checked at the end.
    path.addRoundedRect(QRectF(130, 110, 160, 100), 14, 14);
    const QColor edge(0xC2, 0x1C, 0x14);
    zvl_draw_path(painter, path, QBrush(QColor(0x9D, 0xB9, 0xDF)), QPen(edge, 2), false);
    // Antialiasing is still on after the call, so the function doesn't restore this hint; the
    // images below are drawn with it set.
    QVERIFY(painter.testRenderHint(QPainter::Antialiasing));

    // Every grid image beside it, at its own size.
    const QStringList images = {
        ":/res/Grid/remove_cursor.png",         ":/res/Grid/scroll_left_cursor.png",
        ":/res/Grid/scroll_right_cursor.png",   ":/res/Grid/summaryMenuSum.png",
        ":/res/Grid/summaryMenuMin.png",        ":/res/Grid/summaryMenuMax.png",
        ":/res/Grid/summaryMenuCount.png",      ":/res/Grid/summaryMenuAvg.png",
        ":/res/Grid/combobox_table_icon.png",   ":/res/Grid/combobox_text_icon.png",
        ":/res/Grid/combobox_image_icon.png",   ":/res/Grid/widget_bar_arrow_prev.png",
        ":/res/Grid/widget_bar_arrow_next.png", ":/res/grid_glass_bg.png",
        ":/res/Grid/preview_row_button.png",    ":/res/Grid/default_background_pattern.png",
    };
    // Position of the next image. Images run from left to right and wrap to a new row, and
    // rowHeight keeps the tallest one of the current row.
    QPoint at(10, 10);
    int rowHeight = 0;
    for (const QString &name : images) {
        const QImage image(name);
        // Wraps when the image would pass the right margin at 410. The first thirteen images bring
        // x to 370, and the 114-pixel glass would reach 484, so it starts a new row at y = 10 + 32
        // + 8 = 50.
        if (at.x() + image.width() > sheet.width() - 10) {
            at = QPoint(10, at.y() + rowHeight + 8);
            rowHeight = 0;
        }
        // Only the top left 100 by 100 pixels of the 200 by 200 pattern are drawn, without
        // scaling. It lands at (10, 100) and ends at x = 110, short of the path at 130.
        if (name.endsWith(QLatin1String("pattern.png")))
            painter.drawImage(QRect(at, QSize(100, 100)), image, QRect(0, 0, 100, 100));
        else
            painter.drawImage(at, image);
        at.rx() += qMin(image.width(), 100) + 8;
        rowHeight = qMax(rowHeight, qMin(image.height(), 100));
    }
    // Painting must be finished before the sheet is saved and read.
    painter.end();
    // The file goes to the working directory, so the test has to run where it may write; an older
    // sheet of the same name is replaced.
    QVERIFY(sheet.save(QStringLiteral("gridglobal_sheet.png")));

    // The sheet is opaque, so leaving the premultiplied format loses nothing and colours can be
    // compared exactly. The samples are at x = 210, halfway along the top edge and far from the
    // 14-pixel corners, where smoothing would mix colours.
    const QImage drawn = sheet.convertToFormat(QImage::Format_ARGB32);
    // Inside: the brush; the inner band: the pen's colour; outside untouched.
    QCOMPARE(drawn.pixelColor(210, 160), QColor(0x9D, 0xB9, 0xDF));
    // The top edge is at y = 110 and the pen is 2 wide. A pen centred on the edge would cover rows
    // 109 and 110 only, so its colour in row 111 shows that the band lies inside the path.
    QCOMPARE(drawn.pixelColor(210, 111), edge);
    QCOMPARE(drawn.pixelColor(210, 108), QColor(0xEE, 0xEE, 0xEE));
    QCOMPARE(drawn.pixelColor(210, 115), QColor(0x9D, 0xB9, 0xDF));
}

// The generated main() creates the application object first, which the tests need because a
// QPixmap can't be made without one. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(tst_GridGlobal)
#include "tst_gridglobal.moc"
