// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLBARCONTENTS_P_H
#define RIBBONTOOLBARCONTENTS_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>

QT_BEGIN_NAMESPACE
class QAction;
class QToolBar;
QT_END_NAMESPACE

// The customizable commands of a tool bar, read from and written to its
// actions. A command the user hid has no button, so the tool bar itself does
// not hold it; a small record kept as the tool bar's child remembers it and
// its place, for as long as the tool bar still shows what was last set.
//
// Lists use a null entry for a separator. Actions marked
// "__zvl_Action_Invisible" (the quick access bar's own customize button) are
// neither listed nor moved.
namespace RibbonToolBarContents
{
ZARVEL_RIBBON_EXPORT bool isListed(const QAction *action);
// The commands in order; `hidden` receives those without a button.
ZARVEL_RIBBON_EXPORT QList<QAction *> actions(QToolBar *toolBar, QList<QAction *> *hidden = nullptr);
ZARVEL_RIBBON_EXPORT bool isActionVisible(QToolBar *toolBar, QAction *action);
// Makes the tool bar hold `actions` in order, those in `hidden` without a
// button. A command listed twice keeps its first place.
ZARVEL_RIBBON_EXPORT void setActions(QToolBar *toolBar, const QList<QAction *> &actions,
                                     const QList<QAction *> &hidden);
} // namespace RibbonToolBarContents

#endif // RIBBONTOOLBARCONTENTS_P_H
