// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLBARCONTENTS_P_H
#define RIBBONTOOLBARCONTENTS_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>

QT_BEGIN_NAMESPACE
class QAction;
class QToolBar;
QT_END_NAMESPACE

// The customizable commands of a tool bar, as its customization (the quick
// access bar's check-marked command list) holds them. That list is the one
// record of which commands are hidden: a hidden command has no button but
// keeps its place there. A tool bar without such a list has nothing to
// customize: it lists nothing and setting its contents does nothing.
//
// Lists use a null entry for a separator. Actions marked
// "__zvl_Action_Invisible" (the quick access bar's own customize button) are
// neither listed nor moved.
namespace RibbonToolBarContents
{
ZARVEL_RIBBON_EXPORT bool isListed(const QAction *action);
// Whether the tool bar (or a tool bar inside it) keeps a customizable list.
ZARVEL_RIBBON_EXPORT bool isCustomizable(QToolBar *toolBar);
// The commands in order; `hidden` receives those without a button.
ZARVEL_RIBBON_EXPORT QList<QAction *> actions(QToolBar *toolBar, QList<QAction *> *hidden = nullptr);
ZARVEL_RIBBON_EXPORT bool isActionVisible(QToolBar *toolBar, QAction *action);
// Makes the tool bar hold `actions` in order, those in `hidden` without a
// button and all others with one. A command listed twice keeps its first
// place.
ZARVEL_RIBBON_EXPORT void setActions(QToolBar *toolBar, const QList<QAction *> &actions,
                                     const QList<QAction *> &hidden);
} // namespace RibbonToolBarContents

#endif // RIBBONTOOLBARCONTENTS_P_H
