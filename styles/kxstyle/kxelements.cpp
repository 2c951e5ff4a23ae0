// SPDX-License-Identifier: MIT
#include "kxelements.h"
#include "kxmetacontrol.h"

#include <QtWidgets/qabstractscrollarea.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qstackedwidget.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtextedit.h>
#include <QtWidgets/qtreeview.h>

namespace KXElements
{

static const struct
{
    int feature;
    const char *suffix;
} featureSuffixes[] = {
    {1, "[:link]"},   {2, "[:accent]"}, {4, "[:flat]"},   {8, "[:text-under-icon]"}, {16, "[:text-align-left]"},
    {32, "[:first]"}, {64, "[:middle]"}, {128, "[:last]"}, {256, "[:single]"},
};

QStringList featureNames(const QString &base, int feature)
{
    for (const auto &entry : featureSuffixes) {
        if (entry.feature == feature)
            return {base + QLatin1String(entry.suffix), base};
    }
    return {base};
}

// Elements whose names are one fixed list, or the feature names of one base.
struct NameRow
{
    ElementKind kind;
    int element;
    const char *base;
    bool withFeature;
};

static const NameRow nameRows[] = {
    {Primitive, QStyle::PE_FrameDockWidget, "Qt / DockWidgetFrame", false},
    {Primitive, QStyle::PE_FrameStatusBarItem, "Qt / StatusBarItem", false},
    {Primitive, QStyle::PE_FrameTabWidget, "Qt / TabPanel", false},
    {Primitive, QStyle::PE_FrameTabBarBase, "Qt / TabBar", false},
    {Primitive, QStyle::PE_PanelMenuBar, "Qt / MenuBar", false},
    {Primitive, QStyle::PE_PanelLineEdit, "Qt / LineEdit", true},
    {Primitive, QStyle::PE_IndicatorBranch, "Qt / TreeBranch", false},
    {Primitive, QStyle::PE_IndicatorToolBarSeparator, "Qt / ToolButton-Separator", false},
    {Primitive, QStyle::PE_PanelTipLabel, "Qt / ToolTip", false},
    {Primitive, QStyle::PE_PanelItemViewRow, "Qt / ListViewRow", true},
    {Primitive, QStyle::PE_PanelStatusBar, "Qt / StatusBar", false},
    {Primitive, QStyle::PE_PanelMenu, "Qt / Menu", false},
    {Control, QStyle::CE_CheckBox, "Qt / CheckBox", false},
    {Control, QStyle::CE_RadioButton, "Qt / RadioButton", false},
    {Control, QStyle::CE_TabBarTab, "Qt / Tab", true},
    {Control, QStyle::CE_Header, "Qt / HeaderSection", true},
    {Control, QStyle::CE_HeaderSection, "Qt / HeaderSection", true},
    {ComplexControl, QStyle::CC_ToolButton, "Qt / ToolButton", true},
};

static QStringList fromRow(const NameRow &row, int feature)
{
    const QString base = QLatin1String(row.base);
    return row.withFeature ? featureNames(base, feature) : QStringList{base};
}

QStringList candidateNames(ElementKind kind, const KXMetaControl &control)
{
    if (kind == Control && control.element == QStyle::CE_PushButton) {
        return featureNames(control.variant == 15 ? QStringLiteral("Qt / CommandButton")
                                                  : QStringLiteral("Qt / PushButton"),
                            control.feature);
    }
    if (kind == Control && control.element == QStyle::CE_ShapedFrame) {
        switch (control.variant) {
        case 5: return {QStringLiteral("Qt / Menu")};
        case 6: return {QStringLiteral("Qt / Label")};
        case 7: return {QStringLiteral("Qt / ToolTip")};
        case 9: return {QStringLiteral("Qt / Dialog")};
        case 14: return {QStringLiteral("Qt / HeaderView")};
        default: break;
        }
        if (control.feature == 4)
            return {QStringLiteral("Qt / Panel")};
        QStringList names;
        switch (control.variant) {
        case 10: names.append(QStringLiteral("Qt / StackedPanel")); break;
        case 11: names.append(QStringLiteral("Qt / ScrollArea")); break;
        case 12: names.append(QStringLiteral("Qt / TableView")); break;
        case 13: names.append(QStringLiteral("Qt / ListView")); break;
        default: break;
        }
        names << QStringLiteral("Qt / StyledPanel") << QStringLiteral("Qt / Panel");
        return names;
    }
    for (const NameRow &row : nameRows) {
        if (row.kind == kind && row.element == control.element)
            return fromRow(row, control.feature);
    }
    return {};
}

int shapedFrameVariant(const QObject *object)
{
    if (object == nullptr)
        return 8;
    if (object->inherits("QComboBoxPrivateContainer"))
        return 5;
    if (object->inherits("GridBase") || qobject_cast<const QTableView *>(object)
        || qobject_cast<const QTreeView *>(object))
        return 12;
    if (qobject_cast<const QListView *>(object))
        return 13;
    if (qobject_cast<const QHeaderView *>(object))
        return 14;
    if (qobject_cast<const QTextEdit *>(object))
        return 13;
    if (qobject_cast<const QAbstractScrollArea *>(object))
        return 11;
    if (qobject_cast<const QStackedWidget *>(object))
        return 10;
    if (object->inherits("QTipLabel") || object->inherits("ToolTip"))
        return 7;
    if (qobject_cast<const QLabel *>(object))
        return 6;
    if (qobject_cast<const QDialog *>(object) && !qobject_cast<const QFrame *>(object))
        return 9;
    return 8;
}

} // namespace KXElements
