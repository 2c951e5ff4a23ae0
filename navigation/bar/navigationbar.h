// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONBAR_H
#define NAVIGATIONBAR_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qwidget.h>

#include <cstddef>
#include <type_traits>

class NavigationToolButton;
class NavigationBarPrivate;

// The flat bar along one edge of a navigation main window. Every action added
// to it (QWidget::addAction and the overloads below) becomes a button; the
// buttons line up in a leading group (alignment Qt::AlignLeft), a trailing
// group, and the system and help positions, and step down through their
// expanding modes when the bar runs short of room. In overflow mode Menu the
// buttons that reach the Popup mode move into an overflow menu at the bar's
// end. The bar opens one menu at a time, beside itself.
class ZARVEL_NAVIGATION_EXPORT NavigationBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(OverflowMode overflowMode READ overflowMode WRITE setOverflowMode)
public:
    enum NavigationIcon
    {
        System,
        Shelf,
        Home,
        MRU,
        New,
        Delete,
        Settings,
        Question,
        Help
    };
    Q_ENUM(NavigationIcon)

    enum OverflowMode
    {
        Popup,
        Menu
    };
    Q_ENUM(OverflowMode)

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    // QWidget's own overloads (an action, a text, an icon and a text, ...)
    // stay callable; the bar's add a menu or a button style. QWidget's
    // variadic (icon, text, slot...) form would take any third argument, so
    // the menu form is a template that beats it for every widget pointer.
    using QWidget::addAction;
    template <typename Menu, std::enable_if_t<std::is_convertible_v<Menu *, QWidget *>, bool> = true>
    QAction *addAction(const QIcon &icon, const QString &text, Menu *menu)
    {
        return addMenuAction(icon, text, menu);
    }
    QAction *addAction(const QIcon &icon, const QString &text, std::nullptr_t)
    {
        return addMenuAction(icon, text, nullptr);
    }
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QWidget *menu = nullptr);
    QAction *addAction(NavigationIcon icon, const QString &text = QString(), QWidget *menu = nullptr);
    QAction *addSeparator();
    QAction *addLogoButton(const QIcon &icon);
    QAction *addSystemButton(const QString &text = QString());
    QAction *addHelpButton(QWidget *pane = nullptr);
    QAction *addMainMenuButton(QWidget *mainMenu = nullptr);
    QAction *addWidget(QWidget *widget, const QIcon &icon = QIcon());

    void addButton(NavigationToolButton *button);
    void removeButton(NavigationToolButton *button);
    void removeButtonByIndex(int index);
    void clear();

    int buttonCount() const;
    NavigationToolButton *buttonByIndex(int index) const;
    NavigationToolButton *buttonByAction(QAction *action) const;

    static QIcon createIcon(NavigationIcon icon);

    OverflowMode overflowMode() const;
    void setOverflowMode(OverflowMode mode);

    Qt::Orientation orientation() const;
    QSize sizeHint() const override;
    QRect overflowButtonRect() const;
    QRect viewRect() const;
    QSize calcSizeHint(NavigationToolButton *button) const;

    Zarvel::ExpandingMode getMinButtonSize() const;
    Zarvel::ExpandingMode getMaxButtonSize() const;
    int calculateButtonsLength() const;
    bool canReduce() const;

    void updateLayout();

    QWidget *currentMenu() const;
    void setCurrentMenu(QWidget *menu);
    QRect calcMenuRect() const;
    void updateMenuGeometry();

    bool eventFilter(QObject *object, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *addMenuAction(const QIcon &icon, const QString &text, QWidget *menu);

    friend class NavigationBarOverflowMenu;
    friend class NavigationToolButton;
    ZVL_DECLARE_PRIVATE(NavigationBar)
    Q_DISABLE_COPY_MOVE(NavigationBar)
};

#endif // NAVIGATIONBAR_H
