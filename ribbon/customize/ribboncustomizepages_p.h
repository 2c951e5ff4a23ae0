// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEPAGES_P_H
#define RIBBONCUSTOMIZEPAGES_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class QAction;
class QComboBox;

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
// the first category, or an empty text when there is none.
QString zvl_fillCategoryBox(QComboBox *box, const QStringList &categories);

#endif // RIBBONCUSTOMIZEPAGES_P_H
