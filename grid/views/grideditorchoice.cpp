// SPDX-License-Identifier: MIT
#include "grideditorchoice.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qcolor.h>
#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>

namespace
{
// Chooses a column's editor and the summaries offered with it. An explicit editor type decides
// alone; only the automatic type looks at the type of the displayed value. Both ways fill the same
// structure through one helper and end in a default of text with Count, so each input yields a
// usable choice.
constexpr GridSummary::SummaryTypes countOnly = GridSummary::Count;
// Sum, Min, Max, Count, Avg.
constexpr GridSummary::SummaryTypes allSummaries(31);
// Min, Max, Count.
constexpr GridSummary::SummaryTypes ordered(14);
// Sum, Min, Max, Count.
constexpr GridSummary::SummaryTypes booleans(15);

// Leaves keepSummaryTypes and zeroDecimals false; a case that needs one sets it on the result.
GridEditorChoice make(GridEditor::Type type, GridSummary::SummaryTypes summaries)
{
    GridEditorChoice choice;
    choice.repositoryType = type;
    choice.summaryTypes = summaries;
    return choice;
}

// Never receives Auto from zvl_choose_editor, which sends that type to byValue.
GridEditorChoice byType(GridEditor::Type editorType)
{
    switch (editorType) {
    case GridEditor::Memo:
    case GridEditor::ComboBoxBlob:
    case GridEditor::Color:
    case GridEditor::ComboBox:
    case GridEditor::Table:
    case GridEditor::Picture:
    case GridEditor::ComboBoxPicture:
    case GridEditor::DelegateAdapter:
        return make(editorType, countOnly);
    case GridEditor::Numeric:
    case GridEditor::Time:
    case GridEditor::ProgressBar:
        return make(editorType, allSummaries);
    case GridEditor::DateTime:
    case GridEditor::Date:
        return make(editorType, ordered);
    case GridEditor::CheckBox: {
        GridEditorChoice choice = make(GridEditor::CheckBox, countOnly);
        // With this flag the binding's own summary types stay, so the Count passed above does not
        // replace them.
        choice.keepSummaryTypes = true;
        return choice;
    }
    default:
        // String, custom and anything unknown edit as text.
        return make(GridEditor::String, countOnly);
    }
}

GridEditorChoice byValue(QMetaType type)
{
    // An invalid meta type, as from an empty QVariant, has the id UnknownType and takes the
    // default branch.
    switch (type.id()) {
    case QMetaType::QChar:
        return make(GridEditor::String, ordered);
    case QMetaType::Double:
        return make(GridEditor::Numeric, allSummaries);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        GridEditorChoice choice = make(GridEditor::Numeric, allSummaries);
        // Set only on this path: an int column with the editor type Auto shows no decimals, while
        // one set to Numeric goes through byType and leaves the flag false.
        choice.zeroDecimals = true;
        return choice;
    }
    case QMetaType::Bool:
        // Replaces the binding's summaries, unlike a check box set by editor type. The mask 15 is
        // the 14 of ordered plus 1 for Sum; the average, 16, stays out.
        return make(GridEditor::CheckBox, booleans);
    case QMetaType::QColor:
        return make(GridEditor::Color, countOnly);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return make(GridEditor::ComboBox, countOnly);
    case QMetaType::QDateTime:
        return make(GridEditor::DateTime, ordered);
    case QMetaType::QTime:
        return make(GridEditor::Time, allSummaries);
    case QMetaType::QDate:
        return make(GridEditor::Date, ordered);
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        return make(GridEditor::ComboBoxPicture, countOnly);
    default:
        // No value, text, bytes and every other type.
        return make(GridEditor::String, countOnly);
    }
}
} // namespace

GridEditorChoice zvl_choose_editor(GridEditor::Type editorType, QMetaType displayType)
{
    return editorType == GridEditor::Auto ? byValue(displayType) : byType(editorType);
}
