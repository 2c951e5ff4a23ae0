// SPDX-License-Identifier: MIT
#ifndef DOCKTITLEBAR_P_H
#define DOCKTITLEBAR_P_H

#include "docktitlebar.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

// Holds the state of a title bar and the row of widgets in it. The item list is the shared centre:
// insertion and removal change it, updateLayout places what it holds, and titleButton finds the
// standard buttons in it. Action events in DockTitleBar fill the same list directly.
QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

class ZARVEL_DOCKING_EXPORT DockTitleBarPrivate : public QObject
{
public:
    Q_DECLARE_PUBLIC(DockTitleBar)

    // The value of an action's "Type_Button" property.
    enum TypeButton
    {
        CloseButton = 0,
        AutoHideButton = 1,
        MenuButton = 2
    };

    struct TitleBarItem
    {
        // Guarded: a widget action may take its widget back and delete it.
        QPointer<QWidget> widget;
        // True if the widget came from a widget action, which must get it back instead of having
        // it deleted.
        bool customWidget = false;
        QAction *action = nullptr;
    };

    DockTitleBarPrivate();
    ~DockTitleBarPrivate() override;

    static DockTitleBarPrivate *get(const DockTitleBar *bar) { return const_cast<DockTitleBarPrivate *>(bar->d_func()); }

    int insertWidget(int index, QWidget *widget);
    int addWidget(QWidget *widget);
    void removeWidget(QWidget *widget);
    DockWidgetTitleButton *titleButton(TypeButton type) const;
    void updateLayout();
    QRect calcGripRect(const DockTitleBarStyleOption &option) const;
    static QSize calcMinSize(const QWidget *widget);

    DockTitleBar *q_ptr = nullptr;
    QIcon m_icon;
    // Owns the items; their order is the order of the buttons on the bar.
    QList<TitleBarItem *> m_items;
    QString m_caption;
    bool m_titleActive = false;
    bool m_closeButtonVisible = false;
    bool m_movable = false;
    bool m_autoHideButtonVisible = false;
    bool m_menuButtonVisible = false;
};

#endif // DOCKTITLEBAR_P_H
