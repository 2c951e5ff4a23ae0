// SPDX-License-Identifier: MIT
#ifndef GRIDGLOBAL_H
#define GRIDGLOBAL_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelBase/qstringsubset.h>

#include <QtCore/qlatin1stringview.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpen.h>
#include <QtGui/qpixmap.h>

// QPainter and QPainterPath appear below only as references, so these declarations are enough
// here; a source that calls zvl_draw_path needs the full Qt headers. The two macros put the names
// into Qt's own namespace when Qt is built with one, and without them such a build would see two
// unrelated classes.
QT_BEGIN_NAMESPACE
class QPainter;
class QPainterPath;
QT_END_NAMESPACE

// Values the whole grid reads by name: the version, layout constants, the
// English source texts of captions and messages, and a few helpers.

ZARVEL_GRID_EXPORT const char *getGridVersion();

// The format of numbers, enumeration values and flags in the grid's XML.
ZARVEL_GRID_EXPORT extern const QString formatXML;
// The value lives in another source file. Unless its initialiser is a constant expression, an
// object of class type is set up during dynamic initialisation, whose order between source files
// is not fixed, so a static object elsewhere must not read it in its own constructor. The same
// holds for the QString above and the QSize constants below.
ZARVEL_GRID_EXPORT extern const QColor ZvlGridREDColor;
// The MIME type of the internal index list the grid drags.
ZARVEL_GRID_EXPORT extern const QLatin1String zarvelIndexListMimeType;

// Lengths are pixels at 96 DPI; durations milliseconds.
ZARVEL_GRID_EXPORT extern const int ZvlGridDefColumnWidth;
// An includer sees the type of these integers but not their values, so none of them can serve as
// an array bound, a case label or a template argument. In return, a changed value needs only the
// defining source compiled again.
ZARVEL_GRID_EXPORT extern const int ZvlGridDefColumnHeight;
// Forms a range with ZvlGridMaxTableColumnWidth, so the minimum has to stay at or below the
// maximum; qBound and std::clamp both require that order of their limits.
ZARVEL_GRID_EXPORT extern const int ZvlGridMinTableColumnWidth;
ZARVEL_GRID_EXPORT extern const int ZvlGridMaxTableColumnWidth;
ZARVEL_GRID_EXPORT extern const int ZvlGridDefHeaderWidthIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridDefHeaderHeightIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridColumnResizerIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridSummaryCellBorder;
ZARVEL_GRID_EXPORT extern const int ZvlGridSummaryCellWidth;
ZARVEL_GRID_EXPORT extern const int ZvlGridFieldChooserWidth;
ZARVEL_GRID_EXPORT extern const int ZvlGridFieldChooserHeight;
ZARVEL_GRID_EXPORT extern const int ZvlGridAutoScrollIndent;
// A time among lengths: scaling for the screen's DPI, right for the neighbouring values, must not
// be applied to it.
ZARVEL_GRID_EXPORT extern const int ZvlGridAutoScrollWaitInterval;
ZARVEL_GRID_EXPORT extern const int ZvlQuickCustomizeButtonSize;
// An index and not a length, so it is never scaled. Compare against this name instead of a
// literal, because the header does not reveal the number.
ZARVEL_GRID_EXPORT extern const int ZvlGridColumnIndexInvalid;
// Band headers number their sections from here, apart from the columns.
ZARVEL_GRID_EXPORT extern const int ZvlGridBandSectionBase;
ZARVEL_GRID_EXPORT extern const int ZvlGridGroupRowIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridNormalScrollStep;
ZARVEL_GRID_EXPORT extern const int ZvlGridWebScrollStep;
ZARVEL_GRID_EXPORT extern const int ZvlGridNewRowIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridOffice11GroupRowHeightIncrement;
ZARVEL_GRID_EXPORT extern const int ZvlGridOffice11GroupRowLine;
// A number of items, so neither the pixel nor the millisecond unit given above applies.
ZARVEL_GRID_EXPORT extern const int ZvlGridColumnFilterItemsMaximumCount;
// Another time among lengths, to be left alone when the DPI changes.
ZARVEL_GRID_EXPORT extern const int ZvlGridFastScrollEffectDuration;
ZARVEL_GRID_EXPORT extern const int ZvlGridFilterPanelPeer;
ZARVEL_GRID_EXPORT extern const int ZvlGridTextEditorPadding;
ZARVEL_GRID_EXPORT extern const int ZvlGridPreviewExpandButtonHeight;
ZARVEL_GRID_EXPORT extern const int ZvlGridDoubleLinesIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridPreviewWidgetIndent;
ZARVEL_GRID_EXPORT extern const int ZvlGridFindEditBoxMinWidth;
ZARVEL_GRID_EXPORT extern const int ZvlGridFieldChooserPanelIndent;
// Width and height are both pixels at 96 DPI, so both have to be scaled together or the shape is
// distorted.
ZARVEL_GRID_EXPORT extern const QSize ZvlGridNewRowIconSize;
ZARVEL_GRID_EXPORT extern const QSize ZvlGridCloseButtonSize;
// A QSize with its own width and height, whereas ZvlQuickCustomizeButtonSize is a single int; the
// two similar names cannot be swapped for each other.
ZARVEL_GRID_EXPORT extern const QSize ZvlQuickColumnButtonSize;
// Zoom factors are plain ratios without a unit. The maximum is declared before the minimum, so
// mind the order when handing both to a function that takes the lower limit first.
ZARVEL_GRID_EXPORT extern const double ZvlGridMaxZoomFactor;
ZARVEL_GRID_EXPORT extern const double ZvlGridMinZoomFactor;

// Untranslated English texts. Readers show them through the grid's
// translation context "Zarvel::GridBase", never directly.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridColumnsString;
// Qt finds a translation by the context and the English source text, not by the constant's name.
// Editing a text where it is defined therefore cuts it off from its existing translations, and the
// English shows until the translation files are updated.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridBandsString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridEmptyFieldChooserColumnString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridEmptyFieldChooserBandString;
// The lupdate tool collects literals from tr() and translate() calls and from markers such as
// QT_TRANSLATE_NOOP. It cannot follow a variable passed to translate(), so a new text needs a
// marker at its literal or an entry made by hand.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridColumnsQuickCustomizationToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridBandsQuickCustomizationToolTip;
// Both the characters and the pointer are const. The second const stops any code from pointing the
// name at another text, so a different wording has to come from a translation and not from an
// assignment.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionCopyString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionPasteString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionZoomInString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionZoomOutString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionFilterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionFilterEditorString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionFindString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionBestFitString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionFooterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionSortAscendingString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionSortDescendingString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionClearSortingString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionExpandAllString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionCollapseAllString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionGroupByThisColumnString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionGroupByBoxString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionAlignmentString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionLeftString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionRightString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionCenterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFieldChooserString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridRemoveColumnString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridGroupFootersString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridRemoveRowString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionSumString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionMinString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionMaxString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionCountString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionAverageString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionNoneString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFieldsString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionLoadString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionSaveString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionAdjustSizeString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionActualSizeString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridActionPrintString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridOpenFileString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridSaveAsString;
// Separate from ZvlGridActionSumString, so the two can be worded differently. If their English
// texts were equal, one translation would serve both, since within a context Qt tells equal texts
// apart only by an extra disambiguation string.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridSumTextString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridMinTextString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridMaxTextString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridAverageTextString;
ZARVEL_GRID_EXPORT extern const char *const ZvlAddNewRowString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridHeaderString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridPreviewRowString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFindPlaceholderTextString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCaseSensitiveString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCaseSensitiveToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridForwardString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridBackString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorButtonString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorButtonToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterHistoryButtonToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterActiveToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterAutoHidePanelToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterStatusText;
// Texts for people, which change with the language. Code that stores or compares a condition
// should keep its own value for the operator, because a translated text no longer matches the
// English one.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEqualString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterNotEqualString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterLessString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterLessOrEqualString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterGreaterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterGreaterOrEqualString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterLikekString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterNotLikekString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilteIsBlankString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterIsNotBlankString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterANDString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterORString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterNOTString;
// A text of its own, not joined from the AND and NOT texts, so a translator can word it as one
// phrase; a change to either of those has to be repeated here.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterANDNOTString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridEmptyFilterString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterDialogString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorDialogString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterColumnString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterFindWhatString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterSearchInResultsString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridSettingsString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridResetString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorAddGroupString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorAddConditionString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorRemoveConditionString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterEditorClearAllString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterCustomString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridSetFilterTitleString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterBlanksString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterNoBlanksString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterSelectAllString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterUnselectAllString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterHistoryText;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterHistoyString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorString;
// Five separate constants and not an array, so the number in the name cannot be used as an index.
// Code that picks a description has to name the constant, and a further description needs its own
// declaration, definition and place in that choice.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorDescription_001_String;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorDescription_002_String;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorDescription_003_String;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorDescription_004_String;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridDataErrorDescription_005_String;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridValidationErrorString;
// The only text constant here whose name begins with QtGrid, so a search for the Zvl prefix misses
// it.
ZARVEL_GRID_EXPORT extern const char *const QtGridDelegateErrorString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridIsNotConfiguredString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFixedLeftString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFixedRightString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFixedTopString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFixedBottomString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridColumnMenuString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFilterButtonToolTip;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridTrueString;
// For display only. The translated word must not be written to the grid's XML:
// zvl_xmlstring_toBool knows just the English "false", so a German "falsch" would be read back as
// true.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridFalseString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridOkString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCancelString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCloseString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCellString;
// Singular and plural are two fixed texts, and the caller chooses between them. This is not Qt's
// %n plural handling, so a language with three forms, such as Polish, still gets only two.
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCellsString;
ZARVEL_GRID_EXPORT extern const char *const ZvlGridCardItemTitleRecordString;

// A gradient over a rectangle's size (its position does not count): the
// colour darkened by 200 at the start, the colour with alpha 90 at the end.
ZARVEL_GRID_EXPORT QLinearGradient zvl_create_gradient(const QColor &color, const QRect &rect);
// Fills the path (white, then the brush) and paints the pen's width as a band
// along the inside of its edge; nothing is painted outside the path.
ZARVEL_GRID_EXPORT void zvl_draw_path(QPainter &painter, QPainterPath &path, const QBrush &brush, const QPen &pen,
                                      bool shadow);
// Pixmaps from variants holding PNG or other image bytes, a pixmap, an image
// or a bitmap; false, with a null pixmap, for anything else.
ZARVEL_GRID_EXPORT bool zvl_qvariant_to_pixmap(const QVariant &value, QPixmap &pixmap);
// There is no success flag here, so test the result with isNull(). As with any QPixmap work, a
// QGuiApplication must exist first, and the call belongs on the GUI thread unless the platform
// supports pixmaps on others.
ZARVEL_GRID_EXPORT QPixmap zvl_variant_to_pixmap(const QVariant &value);
// A pixmap as a variant of the given meta type (PNG bytes for QByteArray).
ZARVEL_GRID_EXPORT QVariant zvl_pixmap_to_qvariant(int type, const QPixmap &pixmap);
// Attribute texts of the grid's XML: false only for "", "0" and "false" in any case.
ZARVEL_GRID_EXPORT bool zvl_xmlstring_toBool(const QStringSubset &text);
// Not the way to test a boolean attribute: false may be written "", "0" or "FALSE", and comparing
// with one spelling misses the others, so use zvl_xmlstring_toBool for that.
ZARVEL_GRID_EXPORT bool zvl_xmlstring_equal(const QStringSubset &text, const QString &string);

// Registration of the grid's image and translation trees. Both are registered
// when the library is loaded; registering again keeps one registration.
ZARVEL_GRID_EXPORT int qInitResources_ZvlGridResources();
// Registrations are not counted: two calls to the init function followed by one cleanup leave the
// images unregistered. After that, ":/" paths into this tree no longer open, so nothing may still
// need to load an image from it.
ZARVEL_GRID_EXPORT int qCleanupResources_ZvlGridResources();
// The name follows the pattern that Q_INIT_RESOURCE(ZvlGridTranslations) expands to, so renaming
// it breaks users of that macro. Registration only makes the files readable; texts change once a
// QTranslator has loaded one and is installed in the application.
ZARVEL_GRID_EXPORT int qInitResources_ZvlGridTranslations();
ZARVEL_GRID_EXPORT int qCleanupResources_ZvlGridTranslations();

#endif // GRIDGLOBAL_H
