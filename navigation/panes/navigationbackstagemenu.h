// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONBACKSTAGEMENU_H
#define NAVIGATIONBACKSTAGEMENU_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelNavigationDesignUI/navigationmenu.h>

// Declares a menu with grouped, coloured items and the item type it creates. The menu's addItem()
// and addAction() with a group name create an item and put it into its column; the item's
// setGroupName() can move it to another one later. Columns and titles are handled by the menu's
// item bar, which these classes reach but do not expose.
class NavigationBackstageMenuItem;
class NavigationBackstageMenuItemPrivate;

// The large navigation menu: items under bold group titles, each group a
// column of wide items with a coloured icon square.
class ZARVEL_NAVIGATION_EXPORT NavigationBackstageMenu : public NavigationMenu
{
    Q_OBJECT
public:
    explicit NavigationBackstageMenu(NavigationBar *bar);
    ~NavigationBackstageMenu() override;

    NavigationMenuItem *createItem(const QIcon &icon, const QString &text) override;
    using NavigationMenu::addItem;
    // Returns null when the new action did not lead to a backstage item.
    NavigationBackstageMenuItem *addItem(const QString &groupName, const QIcon &icon, const QString &text,
                                         const QColor &color = WindowsColor(WindowsColor::DefaultColor));
    QAction *addAction(const QString &groupName, const QIcon &icon, const QString &text,
                       const QColor &color = WindowsColor(WindowsColor::DefaultColor));

    QSize sizeHint() const override;

private:
    friend class NavigationBackstageMenuItem;
    Q_DISABLE_COPY_MOVE(NavigationBackstageMenu)
};

// An entry drawn as a colour-filled icon square with its text beside it.
class ZARVEL_NAVIGATION_EXPORT NavigationBackstageMenuItem : public NavigationMenuItem
{
    Q_OBJECT
public:
    NavigationBackstageMenuItem(NavigationBackstageMenu *parentMenu, const QIcon &icon, const QString &text,
                                const QColor &color);
    ~NavigationBackstageMenuItem() override;

    NavigationBackstageMenu *parentMenu() const;
    QString groupName() const;
    // A new name makes the menu's bar rebuild all its groups, so pointers to title widgets do not
    // survive the call.
    void setGroupName(const QString &groupName);

    QSize sizeHint() const override;
    void acceptClick() override;
    void updateLayout() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationBackstageMenuItem)
    Q_DISABLE_COPY_MOVE(NavigationBackstageMenuItem)
};

#endif // NAVIGATIONBACKSTAGEMENU_H
