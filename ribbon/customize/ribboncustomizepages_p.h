// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEPAGES_P_H
#define RIBBONCUSTOMIZEPAGES_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtWidgets/qstyleditemdelegate.h>

class QAction;
class QComboBox;
class QTreeWidget;
class RibbonCustomizeManager;

// What the quick access bar page and the ribbon page of the customize dialog
// share: how a command's text is shown, the order commands are listed in, and
// the category box they choose from.

inline QString zvl_withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Commands sorted by their shown text, case-sensitive; equal texts come in
// the reverse of their order in the category.
QList<QAction *> zvl_sortedCommands(const QList<QAction *> &actions);

// Fills the box with the categories, the first current, without announcing it;
// the first category, or an empty text when there is none. A page the host
// gave no categories offers the manager's: its all-commands category first,
// then those commands were sorted into.
QString zvl_fillCategoryBox(QComboBox *box, const QStringList &categories, const RibbonCustomizeManager *manager);

// The row delegate of the ribbon page's two trees. A row whose text is one of
// the captions is drawn from the view's left edge, as a heading over the
// indented rows below it; other rows are drawn as by Qt's delegate.
class ZARVEL_RIBBON_EXPORT RibbonCustomizeRibbonStyledItemDelegate : public QStyledItemDelegate
{
public:
    explicit RibbonCustomizeRibbonStyledItemDelegate(QObject *parent = nullptr)
        : QStyledItemDelegate(parent)
    { }

    QStringList m_captions;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Empties the caption list of the tree's delegate, when it has one.
ZARVEL_RIBBON_EXPORT void clearCategoryCaptionTree(QTreeWidget *tree);

#endif // RIBBONCUSTOMIZEPAGES_P_H
