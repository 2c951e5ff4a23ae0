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
enum EditorType
{
    Auto = 0,
    String = 1,
    Memo = 2,
    ComboBoxBlob = 3,
    Numeric = 4,
    CheckBox = 5,
    Color = 6,
    ComboBox = 7,
    Table = 8,
    DateTime = 9,
    Time = 10,
    Date = 11,
    Picture = 12,
    ComboBoxPicture = 13,
    DelegateAdapter = 14,
    ProgressBar = 15
};

constexpr GridSummary::SummaryTypes countOnly = GridSummary::Count;
// Sum, Min, Max, Count, Avg.
constexpr GridSummary::SummaryTypes allSummaries(31);
// Min, Max, Count.
constexpr GridSummary::SummaryTypes ordered(14);
// Sum, Min, Max, Count.
constexpr GridSummary::SummaryTypes booleans(15);

GridEditorChoice make(int type, GridSummary::SummaryTypes summaries)
{
    GridEditorChoice choice;
    choice.repositoryType = type;
    choice.summaryTypes = summaries;
    return choice;
}

GridEditorChoice byType(int editorType)
{
    switch (editorType) {
    case Memo:
    case ComboBoxBlob:
    case Color:
    case ComboBox:
    case Table:
    case Picture:
    case ComboBoxPicture:
    case DelegateAdapter:
        return make(editorType, countOnly);
    case Numeric:
    case Time:
    case ProgressBar:
        return make(editorType, allSummaries);
    case DateTime:
    case Date:
        return make(editorType, ordered);
    case CheckBox: {
        GridEditorChoice choice = make(CheckBox, countOnly);
        choice.keepSummaryTypes = true;
        return choice;
    }
    default:
        // String, custom and anything unknown edit as text.
        return make(String, countOnly);
    }
}

GridEditorChoice byValue(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QChar:
        return make(String, ordered);
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return make(Numeric, allSummaries);
    case QMetaType::Int:
    case QMetaType::UInt: {
        GridEditorChoice choice = make(Numeric, allSummaries);
        choice.zeroDecimals = true;
        return choice;
    }
    case QMetaType::Bool:
        return make(CheckBox, booleans);
    case QMetaType::QColor:
        return make(Color, countOnly);
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return make(ComboBox, countOnly);
    case QMetaType::QDateTime:
        return make(DateTime, ordered);
    case QMetaType::QTime:
        return make(Time, allSummaries);
    case QMetaType::QDate:
        return make(Date, ordered);
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QBitmap:
        return make(ComboBoxPicture, countOnly);
    default:
        // No value, text, bytes and every other type.
        return make(String, countOnly);
    }
}
} // namespace

GridEditorChoice zvl_choose_editor(int editorType, QMetaType displayType)
{
    return editorType == Auto ? byValue(displayType) : byType(editorType);
}
