// SPDX-License-Identifier: MIT
#include "gridglobal.h"
#include "gridshadesource_p.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

// Holds the constants and user-visible texts the grid shares, and a few helpers for drawing
// shapes, turning pictures into variants and back, and reading XML text. The texts are
// untranslated source strings, to be looked up where they are shown. The helpers keep no state but
// the shade source, which has to be set before zvl_draw_path() can paint a shade. The two picture
// directions pair up through PNG bytes: what one writes into a byte array the other can load.
const char *getGridVersion()
{
    return "10.0.1";
}

// A single QString::arg() place marker, so the formatted result is the argument's text alone.
const QString formatXML = QStringLiteral("%1");
// The packed number reads as red 0xC2 (194), green 0x1C (28) and blue 0x14 (20). fromRgb() ignores
// an alpha part, so the colour is opaque.
const QColor ZvlGridREDColor = QColor::fromRgb(0xC21C14);
// A QLatin1String only points at the literal and allocates nothing; the literal lives as long as
// the program.
const QLatin1String zarvelIndexListMimeType("application/zarvel-internalIndexList");

// A const at namespace scope is private to its source file unless an extern declaration is seen
// first. A constant added here for use elsewhere therefore needs that declaration in the header
// too.
const int ZvlGridDefColumnWidth = 65;
const int ZvlGridDefColumnHeight = 20;
const int ZvlGridMinTableColumnWidth = 20;
const int ZvlGridMaxTableColumnWidth = 10000;
const int ZvlGridDefHeaderWidthIndent = 5;
const int ZvlGridDefHeaderHeightIndent = 7;
const int ZvlGridColumnResizerIndent = 4;
const int ZvlGridSummaryCellBorder = 4;
const int ZvlGridSummaryCellWidth = 80;
const int ZvlGridFieldChooserWidth = 180;
const int ZvlGridFieldChooserHeight = 300;
const int ZvlGridAutoScrollIndent = 50;
const int ZvlGridAutoScrollWaitInterval = 500;
const int ZvlQuickCustomizeButtonSize = 15;
// Lies below the range of indexes counted from 0, so it cannot be mistaken for a column.
const int ZvlGridColumnIndexInvalid = -1;
const int ZvlGridBandSectionBase = 100000;
const int ZvlGridGroupRowIndent = 15;
const int ZvlGridNormalScrollStep = 24;
const int ZvlGridWebScrollStep = 24;
const int ZvlGridNewRowIndent = 5;
const int ZvlGridOffice11GroupRowHeightIncrement = 13;
const int ZvlGridOffice11GroupRowLine = 2;
// Collecting a column's distinct values stops when its set reaches this size. The 100,000th value
// is still stored, then collectValues() returns false, even if no further value would have
// followed; FilterValueModel lists those gathered so far. Raising it costs memory and sorting time
// for columns with many values.
const int ZvlGridColumnFilterItemsMaximumCount = 100000;
const int ZvlGridFastScrollEffectDuration = 300;
const int ZvlGridFilterPanelPeer = 5;
const int ZvlGridTextEditorPadding = 4;
const int ZvlGridPreviewExpandButtonHeight = 16;
const int ZvlGridDoubleLinesIndent = 1;
const int ZvlGridPreviewWidgetIndent = 5;
const int ZvlGridFindEditBoxMinWidth = 200;
const int ZvlGridFieldChooserPanelIndent = 5;
const QSize ZvlGridNewRowIconSize(11, 11);
const QSize ZvlGridCloseButtonSize(13, 13);
const QSize ZvlQuickColumnButtonSize(20, 20);
// Factors, not percentages: 3.0 is three times the normal size and 0.25 a quarter of it.
const double ZvlGridMaxZoomFactor = 3.0;
const double ZvlGridMinZoomFactor = 0.25;

// QT_TRANSLATE_NOOP translates nothing: it marks the text for lupdate under the given context and
// leaves the plain literal. The lookup at run time has to use the same context,
// "Zarvel::GridBase", and the same text. The English text is thus a key: changing even one letter
// detaches the translations made for it. Both arguments must stay literals, since lupdate reads
// the source and does not run it.
const char *const ZvlGridColumnsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Columns");
const char *const ZvlGridBandsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Bands");
const char *const ZvlGridEmptyFieldChooserColumnString
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Drag and drop columns here to customize layout");
const char *const ZvlGridEmptyFieldChooserBandString
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Drag and drop bands here to customize layout");
const char *const ZvlGridColumnsQuickCustomizationToolTip
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Columns quick customization...");
const char *const ZvlGridBandsQuickCustomizationToolTip
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Bands quick customization...");
const char *const ZvlGridActionCopyString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Copy");
const char *const ZvlGridActionPasteString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Paste");
const char *const ZvlGridActionZoomInString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Zoom In");
const char *const ZvlGridActionZoomOutString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Zoom Out");
const char *const ZvlGridActionFilterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter");
const char *const ZvlGridActionFilterEditorString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter Editor...");
const char *const ZvlGridActionFindString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Show Find Panel");
const char *const ZvlGridActionBestFitString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Best Fit");
const char *const ZvlGridActionFooterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Footer");
const char *const ZvlGridActionSortAscendingString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Sort Ascending");
const char *const ZvlGridActionSortDescendingString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Sort Descending");
const char *const ZvlGridActionClearSortingString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Clear Sorting");
const char *const ZvlGridActionExpandAllString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Expand All");
const char *const ZvlGridActionCollapseAllString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Collapse All");
const char *const ZvlGridActionGroupByThisColumnString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Group By This Column");
const char *const ZvlGridActionGroupByBoxString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Group By Box");
const char *const ZvlGridActionAlignmentString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Alignment");
const char *const ZvlGridActionLeftString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Left");
const char *const ZvlGridActionRightString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Right");
const char *const ZvlGridActionCenterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Center");
const char *const ZvlGridFieldChooserString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Field Chooser");
const char *const ZvlGridRemoveColumnString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Hide This Column");
const char *const ZvlGridGroupFootersString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Group Footers");
const char *const ZvlGridRemoveRowString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Remove Row");
const char *const ZvlGridActionSumString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Sum");
const char *const ZvlGridActionMinString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Min");
const char *const ZvlGridActionMaxString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Max");
const char *const ZvlGridActionCountString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Count");
const char *const ZvlGridActionAverageString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Average");
const char *const ZvlGridActionNoneString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "None");
const char *const ZvlGridFieldsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Fields");
const char *const ZvlGridActionLoadString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Load");
const char *const ZvlGridActionSaveString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Save");
// In a menu or button text the ampersand marks the next letter as the mnemonic. Here it is the d,
// which keeps it apart from the A of the next text; a translation picks letters of its own.
const char *const ZvlGridActionAdjustSizeString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "A&djust Size");
const char *const ZvlGridActionActualSizeString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "&Actual Size");
const char *const ZvlGridActionPrintString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "&Print");
const char *const ZvlGridOpenFileString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Open File");
const char *const ZvlGridSaveAsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Save As");
// A different key from "Sum" above, since lookups tell upper and lower case apart. Each of the two
// needs its own translation.
const char *const ZvlGridSumTextString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "SUM");
const char *const ZvlGridMinTextString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "MIN");
const char *const ZvlGridMaxTextString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "MAX");
const char *const ZvlGridAverageTextString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "AVG");
const char *const ZvlAddNewRowString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Click here to add a new row");
const char *const ZvlGridHeaderString
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Drag a column header here to group by that column");
const char *const ZvlGridPreviewRowString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "PREVIEW");
const char *const ZvlGridFindPlaceholderTextString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Type here to find a text");
// Has the same context and source text as ZvlGridActionFilterString, so both get one translation.
// Wording them differently in some language would need a disambiguation or a different source
// text.
const char *const ZvlGridFilterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter");
const char *const ZvlGridFilterToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filtering by Matches");
const char *const ZvlGridCaseSensitiveString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Match Case");
const char *const ZvlGridCaseSensitiveToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Match Case for Text");
const char *const ZvlGridForwardString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Find Forward");
const char *const ZvlGridBackString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Find Back");
const char *const ZvlGridFilterEditorButtonString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Edit Filter");
const char *const ZvlGridFilterEditorButtonToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Start Filter Editing...");
const char *const ZvlGridFilterHistoryButtonToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Show Filter History...");
const char *const ZvlGridFilterActiveToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter is Active");
const char *const ZvlGridFilterAutoHidePanelToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Panel Auto-Hide");
// The markers are in QString::arg() form: 1000, 40 and 2 give "Quantity 1000  <b>Filtered 40</b>
// Conditions 2   ". A translation may reorder the markers but must keep all three, or a later
// argument finds no place. The bold tags take effect only where the text is shown as rich text.
const char *const ZvlGridFilterStatusText
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Quantity %1  <b>Filtered %2</b>   Conditions %3   ");
const char *const ZvlGridFilterEqualString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Equal");
const char *const ZvlGridFilterNotEqualString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Not Equal");
const char *const ZvlGridFilterLessString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Less");
const char *const ZvlGridFilterLessOrEqualString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Less or Equal");
const char *const ZvlGridFilterGreaterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Greater");
const char *const ZvlGridFilterGreaterOrEqualString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Greater or Equal");
const char *const ZvlGridFilterLikekString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Like");
const char *const ZvlGridFilterNotLikekString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Not Like");
const char *const ZvlGridFilteIsBlankString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "is Blank");
const char *const ZvlGridFilterIsNotBlankString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "is not Blank");
const char *const ZvlGridFilterANDString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "AND");
const char *const ZvlGridFilterORString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "OR");
const char *const ZvlGridFilterNOTString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "NOT");
// One message of its own, not joined from "AND" and "NOT", so a translation can choose its own
// wording and order.
const char *const ZvlGridFilterANDNOTString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "AND NOT");
const char *const ZvlGridEmptyFilterString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter is Empty");
const char *const ZvlGridFilterDialogString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Custom Filter");
const char *const ZvlGridFilterEditorDialogString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter Editor");
const char *const ZvlGridFilterColumnString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Column:");
const char *const ZvlGridFilterFindWhatString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Find what:");
const char *const ZvlGridFilterSearchInResultsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Search in results");
const char *const ZvlGridSettingsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Settings");
const char *const ZvlGridResetString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Reset");
const char *const ZvlGridFilterEditorAddGroupString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Add Group");
const char *const ZvlGridFilterEditorAddConditionString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Add Condition");
const char *const ZvlGridFilterEditorRemoveConditionString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Remove Condition");
const char *const ZvlGridFilterEditorClearAllString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Clear All");
const char *const ZvlGridFilterCustomString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Custom...");
const char *const ZvlGridSetFilterTitleString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Set Filter by Value");
const char *const ZvlGridFilterBlanksString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Blanks");
const char *const ZvlGridFilterNoBlanksString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "No blanks");
const char *const ZvlGridFilterSelectAllString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Select All");
const char *const ZvlGridFilterUnselectAllString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Unselect All");
const char *const ZvlGridFilterHistoryText = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter History");
// Shares its translation with the constant above, as context and text are the same.
const char *const ZvlGridFilterHistoyString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter History");
const char *const ZvlGridDataErrorString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Data Error");
const char *const ZvlGridDataErrorDescription_001_String
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Can't set value to model.");
const char *const ZvlGridDataErrorDescription_002_String
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Can't add new row to the model. Data provider is invalid.");
const char *const ZvlGridDataErrorDescription_003_String
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Can't add new row to the model. The row is not visible.");
const char *const ZvlGridDataErrorDescription_004_String
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Can't submit row data to model.");
const char *const ZvlGridDataErrorDescription_005_String = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Can't remove row.");
const char *const ZvlGridValidationErrorString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Validation Error");
const char *const QtGridDelegateErrorString
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Qt-delegate is not configured properly.");
const char *const ZvlGridIsNotConfiguredString
    = QT_TRANSLATE_NOOP("Zarvel::GridBase", "The grid is not configured to show data.");
const char *const ZvlGridFixedLeftString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Fixed At Left");
const char *const ZvlGridFixedRightString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Fixed At Right");
const char *const ZvlGridFixedTopString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Fixed At Top");
const char *const ZvlGridFixedBottomString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Fixed At Bottom");
const char *const ZvlGridColumnMenuString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Column Menu");
const char *const ZvlGridFilterButtonToolTip = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Filter Menu");
// Open to translation, unlike the word zvl_xmlstring_toBool() tests, which is a fixed literal.
// Translating this pair does not change how XML text is read.
const char *const ZvlGridTrueString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "true");
const char *const ZvlGridFalseString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "false");
const char *const ZvlGridOkString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Ok");
const char *const ZvlGridCancelString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Cancel");
const char *const ZvlGridCloseString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Close");
const char *const ZvlGridCellString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Cell");
const char *const ZvlGridCellsString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Cells");
const char *const ZvlGridCardItemTitleRecordString = QT_TRANSLATE_NOOP("Zarvel::GridBase", "Record");

// Runs from the top left corner to the bottom right one, from a dark shade of the colour to a
// translucent one. Only the size of rect counts: the points start at (0, 0) wherever rect lies, so
// a shape elsewhere needs the painter or the brush moved to it.
QLinearGradient zvl_create_gradient(const QColor &color, const QRect &rect)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(rect.width(), rect.height()));
    // A factor of 200 halves the brightness and keeps the hue: (200, 100, 50) becomes about (100,
    // 50, 25). The colour's own alpha is kept at this end.
    gradient.setColorAt(0, color.darker(200));
    QColor end = color;
    // Replaces the colour's alpha whatever it was; 90 of 255 is about 35 percent opaque.
    end.setAlpha(90);
    gradient.setColorAt(1, end);
    return gradient;
}

namespace
{
// Null until a source is set, and zvl_draw_path() then paints no shade even when asked for one.
ZvlShadeGradientSource shadeGradientSource = nullptr;
} // namespace

// Takes effect for later drawing only; null turns the shade off again. The value is shared by the
// whole program without a lock, so set it from the thread that paints.
void zvl_setShadeGradientSource(ZvlShadeGradientSource source)
{
    shadeGradientSource = source;
}

// Paints in layers: white, the brush, the shade if wanted, then the border. The border lies wholly
// inside the path, so the shape never grows beyond it and needs no margin for the pen. The
// painter's opacity is put back, but antialiasing stays switched on for whatever the caller draws
// next.
void zvl_draw_path(QPainter &painter, QPainterPath &path, const QBrush &brush, const QPen &pen, bool shadow)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPathStroker stroker(pen);
    // A stroke is centred on the path, so half of it falls outside and is cut away below. Doubling
    // makes up for that: a pen of width 3 gives a stroke of 6, of which the inner 3 remain.
    stroker.setWidth(2 * pen.width());
    // Taking the path from the stroke leaves its outer half; taking that from the stroke leaves
    // the part inside the path.
    const QPainterPath stroke = stroker.createStroke(path);
    // The half of the doubled stroke that lies inside the path.
    const QPainterPath outline = stroke.subtracted(stroke.subtracted(path));

    // Gives a translucent brush a white ground, so what was painted before does not show through
    // at full painter opacity. Black at alpha 90, for example, comes out as grey 165 and not as a
    // tint of the background.
    painter.fillPath(path, Qt::white);
    painter.fillPath(path, brush);
    if (shadow && shadeGradientSource) {
        const qreal opacity = painter.opacity();
        // Multiplied with the opacity in force, not set outright, so a faded painter stays faded:
        // 0.5 becomes 0.425.
        painter.setOpacity(opacity * 0.85);
        // The source gets the path's bounds rounded to whole pixels, in the path's own
        // coordinates.
        painter.fillPath(path, QBrush(shadeGradientSource(path.boundingRect().toRect())));
        // Restored before the border is filled, or the border would be paler than the pen asks.
        painter.setOpacity(opacity);
    }
    // The border is already an area, so it is filled with the pen's brush and not stroked. It
    // comes last to lie over the fill and the shade.
    painter.fillPath(outline, pen.brush());
}

// Chooses by the exact type held and tries no other conversion, so text, an icon or an invalid
// value gives false. The pixmap is cleared first: false always comes with a null pixmap, never
// with the caller's old one.
bool zvl_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap)
{
    pixmap = QPixmap();
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        // No format is named, so Qt finds it from the data itself. Bytes that are empty or no
        // known picture fail.
        if (pixmap.loadFromData(value.toByteArray()))
            return true;
        pixmap = QPixmap();
        return false;
    // True speaks of the type, not the content: a null pixmap held in the value also gives true.
    case QMetaType::QPixmap: pixmap = value.value<QPixmap>(); return true;
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        // Uses Qt's own conversion between its picture types and writes straight into pixmap.
        QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<QPixmap>(), &pixmap);
        return true;
    default: return false;
    }
}

// Drops the success flag, so the caller can tell a failure only by isNull(), which a stored null
// picture gives as well.
QPixmap zvl_variant_to_pixmap(const QVariant &value)
{
    QPixmap pixmap;
    zvl_qvariant_to_pixmap(value, pixmap);
    return pixmap;
}

// The type is a QMetaType id, and the result holds that type, so a picture can go back to a model
// in the form its column stores.
QVariant zvl_pixmap_to_qvariant(int type, const QPixmap &pixmap)
{
    switch (type) {
    case QMetaType::QByteArray: {
        QByteArray bytes;
        // The buffer writes directly into bytes, which is declared first so that it outlives the
        // buffer.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // PNG loses nothing and keeps transparency; -1 leaves the compression at Qt's default. A
        // null pixmap writes nothing, so the array stays empty, and zvl_qvariant_to_pixmap() gives
        // false for it.
        pixmap.save(&buffer, "PNG", -1);
        return bytes;
    }
    case QMetaType::QPixmap: return QVariant::fromValue(pixmap);
    case QMetaType::QIcon: return QVariant::fromValue(QIcon(pixmap));
    case QMetaType::QImage: return QVariant::fromValue(pixmap.toImage());
    // A bitmap has one bit a pixel, so colours are reduced to two and do not come back.
    case QMetaType::QBitmap: return QVariant::fromValue(QBitmap::fromPixmap(pixmap));
    default: {
        QVariant value = QVariant::fromValue(pixmap);
        // Asks Qt for any other type. When there is no conversion, the variant still changes to
        // that type but is null: QMetaType::Int gives a null int, not the pixmap.
        value.convert(QMetaType(type));
        return value;
    }
    }
}

// Only empty text, "0" and "false" in any case are false; everything else is true. So "False"
// gives false, while "no", "00" and a single space give true.
bool zvl_xmlstring_toBool(const QStringSubset &text)
{
    const QStringView view = text.toStringView();
    return !view.isEmpty() && view.compare(u"false", Qt::CaseInsensitive) != 0 && view != u"0";
}

// Ignores case but not spaces: "Width" equals "width", and "width " does not. Different lengths
// are refused before any character is compared. The comparison does not depend on the user's
// locale, so XML names match alike on every system.
bool zvl_xmlstring_equal(const QStringSubset &text, const QString &string)
{
    return text.size() == string.size() && text.toStringView().compare(string, Qt::CaseInsensitive) == 0;
}
