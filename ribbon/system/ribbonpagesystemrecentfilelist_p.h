// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGESYSTEMRECENTFILELIST_P_H
#define RIBBONPAGESYSTEMRECENTFILELIST_P_H

#include "ribbonpagesystemrecentfilelist.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtGui/qaction.h>

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QStyleOptionMenuItem;
QT_END_NAMESPACE

class ZARVEL_RIBBON_EXPORT RibbonPageSystemRecentFileListPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonPageSystemRecentFileListPrivate(RibbonPageSystemRecentFileList *list);
    ~RibbonPageSystemRecentFileListPrivate() override;

    static RibbonPageSystemRecentFileListPrivate *get(RibbonPageSystemRecentFileList *list)
    {
        return list->d_func();
    }

    QAction *actionAt(const QPoint &pos) const;
    QRect actionRect(QAction *action);
    void setCurrentAction(QAction *action);
    void activateAction(QAction *action, QAction::ActionEvent event, bool self);
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const;
    void updateActionRects();
    // The list's own key handling, without passing an ignored key on to
    // the parent menu (which hands the key here).
    bool takeKey(QKeyEvent *event);
    // Below the last item: the height the items need.
    int itemsBottom();
    // Items that arrow keys may stop on.
    bool canBeCurrent(int index) const;
    // The item text: the number as mnemonic, then the file's name.
    static QString itemText(int index, const QString &path);

public:
    RibbonPageSystemRecentFileList *q_ptr = nullptr;
    bool m_itemsDirty = true;
    // Held guarded: a host may delete an item action it found among the
    // list's children.
    QPointer<QAction> m_currentAction;
    QList<QAction *> m_actions;
    QList<QRect> m_actionRects;
    bool m_hasCheckableItems = false;

    Q_DECLARE_PUBLIC(RibbonPageSystemRecentFileList)
};

#endif // RIBBONPAGESYSTEMRECENTFILELIST_P_H
