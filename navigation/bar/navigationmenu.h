// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONMENU_H
#define NAVIGATIONMENU_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/scrollwidgetbar.h>
#include <ZarvelBase/windowscolor.h>
#include <ZarvelNavigationDesignUI/navigationbutton.h>
#include <ZarvelNavigationDesignUI/navigationpane.h>

// Declares the menus that open out of a navigation bar and the items they show. A menu is a pane
// bound to a bar; concrete menus supply the item class through the abstract createItem, and the
// row that holds the items through setItemBar. NavigationMainMenu is the concrete menu declared
// here: its tiles can carry a further NavigationMenu, and it keeps one current menu, which can be
// placed again through updateMenuGeometry. Showing and hiding run through showPanel and hidePanel
// of NavigationPane, which call the animation hooks overridden here.
class NavigationMenuItem;
class NavigationMenuPrivate;
class NavigationMenuItemPrivate;
class NavigationMainMenuPrivate;
class NavigationMainMenuItemPrivate;

// A pane that shows its actions as items in a scrolling row and unrolls out of
// the navigation bar.
class ZARVEL_NAVIGATION_EXPORT NavigationMenu : public NavigationPane
{
    Q_OBJECT
public:
    // The bar goes on to NavigationPane, which takes the bar's parent widget as its own parent.
    // The menu is thus a sibling of the bar, and a null bar gives a pane without parent.
    explicit NavigationMenu(NavigationBar *bar);
    ~NavigationMenu() override;

    // Pure virtual, so it must not be called from this class's constructor or destructor, where
    // the subclass part does not exist.
    virtual NavigationMenuItem *createItem(const QIcon &icon, const QString &text) = 0;
    void addItem(NavigationMenuItem *item);
    void removeItem(NavigationMenuItem *item);
    NavigationMenuItem *itemByAction(QAction *action) const;

    void beginUpdate();
    void endUpdate();

    bool autoClose() const;
    void setAutoClose(bool autoClose);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    virtual void updateLayout();

protected:
    ScrollWidgetBar *itemBar() const;
    // Subclasses make their own item bar in their constructors.
    void setItemBar(ScrollWidgetBar *bar);

    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void startShowAnimation() override;
    // hidePanel calls this while the pane is still visible and hides it right after, so a picture
    // that should stay on screen during a fade has to be taken here.
    void startHideAnimation() override;

private:
    friend class NavigationMenuItem;
    ZVL_DECLARE_PRIVATE(NavigationMenu)
    Q_DISABLE_COPY_MOVE(NavigationMenu)
};

// An item of a navigation menu, bound to one of the menu's actions.
class ZARVEL_NAVIGATION_EXPORT NavigationMenuItem : public NavigationItem
{
    Q_OBJECT
public:
    NavigationMenuItem(NavigationMenu *parentMenu, const QIcon &icon, const QString &text, const QColor &color);
    ~NavigationMenuItem() override;

    QColor color() const;
    void setColor(const QColor &color);

    virtual void updateLayout() = 0;
    void actionChanged() override;
    void acceptClick() override;

protected:
    NavigationMenu *ownerMenu() const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationMenuItem)
    Q_DISABLE_COPY_MOVE(NavigationMenuItem)
};

// The item row of the main menu.
class ZARVEL_NAVIGATION_EXPORT NavigationMenuBar : public ScrollWidgetBar
{
    Q_OBJECT
public:
    NavigationMenuBar(QWidget *parent, Qt::Orientation orientation);
    ~NavigationMenuBar() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationMenuBar)
};

class NavigationMainMenuItem;

// The application's main menu: a row of coloured tiles, each of which may
// open a further navigation menu beside the row.
class ZARVEL_NAVIGATION_EXPORT NavigationMainMenu : public NavigationMenu
{
    Q_OBJECT
public:
    explicit NavigationMainMenu(NavigationBar *bar);
    ~NavigationMainMenu() override;

    NavigationMenuItem *createItem(const QIcon &icon, const QString &text) override;
    using NavigationMenu::addItem;
    // The using-declaration above keeps the inherited addItem(NavigationMenuItem *) callable;
    // without it this overload would hide it by name.
    NavigationMainMenuItem *addItem(const QIcon &icon, const QString &text,
                                    const QColor &color = WindowsColor(WindowsColor::DefaultColor),
                                    NavigationMenu *menu = nullptr);
    QAction *addAction(const QIcon &icon, const QString &text, const QColor &color,
                       NavigationMenu *menu = nullptr);

    QSize sizeHint() const override;

    // When the size hint of a visible pane changes, NavigationPanePrivate compares the pane with
    // this pointer and calls updateMenuGeometry if they match.
    QWidget *currentMenu() const;
    void setCurrentMenu(QWidget *menu);
    QRect calcMenuRect() const;
    void updateMenuGeometry();
    void updateLayout() override;

protected:
    // NavigationPane emits visibleChanged from its own hideEvent, so the override has to pass the
    // event on for listeners to hear of the hiding.
    void hideEvent(QHideEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationMainMenu)
    Q_DISABLE_COPY_MOVE(NavigationMainMenu)
};

// A tile of the main menu.
class ZARVEL_NAVIGATION_EXPORT NavigationMainMenuItem : public NavigationMenuItem
{
    Q_OBJECT
public:
    NavigationMainMenuItem(NavigationMainMenu *parentMenu, const QIcon &icon, const QString &text,
                           const QColor &color);
    ~NavigationMainMenuItem() override;

    NavigationMainMenu *parentMenu() const;
    NavigationMenu *menu() const;
    void setMenu(NavigationMenu *menu);
    bool isMenuVisible() const;
    void setMenuVisible(bool visible);

    QSize sizeHint() const override;
    void acceptClick() override;
    void updateLayout() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void menuVisibleChanged(bool visible);

private:
    ZVL_DECLARE_PRIVATE(NavigationMainMenuItem)
    Q_DISABLE_COPY_MOVE(NavigationMainMenuItem)
};

#endif // NAVIGATIONMENU_H
