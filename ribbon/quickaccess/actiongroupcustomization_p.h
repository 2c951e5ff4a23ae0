// SPDX-License-Identifier: MIT
#ifndef ACTIONGROUPCUSTOMIZATION_P_H
#define ACTIONGROUPCUSTOMIZATION_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qmenu.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The ordered list of the commands that may stand on one widget (the quick
// access bar) and the check-marked menu through which the user shows or
// hides each of them. A hidden command keeps its place in the list: shown
// again, it goes back before the next visible command. Separators of the
// list are shown only between two visible commands.
class ZARVEL_RIBBON_EXPORT ActionGroupCustomization : public QObject
{
    Q_OBJECT
public:
    // The menu entry of one command; it keeps the text the command had when
    // it was listed.
    class ZARVEL_RIBBON_EXPORT MenuAction : public QAction
    {
    public:
        explicit MenuAction(QAction *action);
        QAction *action() const { return m_action; }

    private:
        QAction *m_action;
    };

    struct Item
    {
        QAction *action = nullptr;
        MenuAction *menuAction = nullptr;
    };

    // The widget is both the customized widget and the Qt parent.
    explicit ActionGroupCustomization(QWidget *widget);
    ~ActionGroupCustomization() override;

    QWidget *widget() const { return m_widget; }
    QMenu *customizeMenu() const { return m_menu; }

    void add(QAction *action);
    void remove(QAction *action);
    bool exists(QAction *action) const;
    // The commands in order, null in place of every separator.
    QList<QAction *> actions() const;

    bool isActionVisible(QAction *action) const;
    void setActionVisible(QAction *action, bool visible);
    QAction *findBeforeAction(QAction *action) const;

    void beginUpdate() { m_updating = true; }
    void endUpdate() { m_updating = false; }
    bool isUpdating() const { return m_updating; }

    void clear();
    // Replaces the list. With an empty hidden list, commands already listed
    // keep their visibility and new ones are shown.
    void setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden);
    void updateSeparators();
    void fillMenu(QMenu *menu);

Q_SIGNALS:
    // The menu is filled and about to show; receivers may add to it.
    void showCustomizeMenu(QMenu *menu);

public Q_SLOTS:
    void actionTriggered(bool checked = false);
    void aboutToShowCustomizeMenu();
    void aboutToHideCustomizeMenu();
    void actionDestroyed();

private:
    Item createItem(QAction *action);
    void freeItem(Item &item);
    int indexOf(const QAction *action) const;

    QWidget *m_widget;
    QList<Item> m_items;
    bool m_updating = false;
    QPointer<QMenu> m_menu;

    Q_DISABLE_COPY_MOVE(ActionGroupCustomization)
};

#endif // ACTIONGROUPCUSTOMIZATION_P_H
