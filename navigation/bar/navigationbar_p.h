// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONBAR_P_H
#define NAVIGATIONBAR_P_H

#include "navigationbar.h"
#include "navigationtoolbutton.h"

#include <ZarvelBase/popupmenu.h>

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qwidgetaction.h>

class NavigationToolButtonPopup;
class NavigationBarOverflowMenuButton;

class NavigationButtonPrivate
{
public:
    bool keyFocus = false;
};

class NavigationItemPrivate
{
public:
    QString brief;
    QString description;
    // Not owned: a host may delete the action at any time.
    QPointer<QAction> action;
};

class NavigationToolButtonPrivate
{
    Q_DECLARE_PUBLIC(NavigationToolButton)
public:
    explicit NavigationToolButtonPrivate(NavigationToolButton *q) : q_ptr(q) { }

    NavigationToolButton *q_ptr;
    QPointer<NavigationBar> bar;
    Qt::ToolButtonStyle buttonStyle = Qt::ToolButtonTextBesideIcon;
    QImage separatorImage;
    QImage splitterImage;
    QImage arrowOnImage;
    QImage arrowOffImage;
    Zarvel::ExpandingMode mode = Zarvel::Expanded;
    Qt::Alignment alignment = Qt::AlignLeft;
    QPointer<QWidget> menu;
    bool overButton = false;
    bool overSplit = false;
    NavigationToolButtonPopup *popup = nullptr;

    // The bar asks every button's size in each mode on every layout: the
    // text's bounds and the icon's size are measured again only when the
    // text, font, icon or thickness change.
    QRect textBounds(const QString &text) const;
    QSize iconSize(const QIcon &icon, int height) const;
    mutable QString measuredText;
    mutable QFont measuredFont;
    mutable QRect measuredBounds;
    mutable qint64 measuredIconKey = -1;
    mutable int measuredIconHeight = -1;
    mutable QSize measuredIconSize;
    // The size the bar's last layout gave the button.
    QSize layoutSize;
};

class NavigationWidgetButtonPrivate
{
public:
    QPointer<QWidget> widget;
};

// The window in which a button in popup mode shows its full content.
class NavigationToolButtonPopup : public QWidget
{
public:
    explicit NavigationToolButtonPopup(NavigationToolButton *button);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationToolButton *m_button;
};

// The row of the overflow menu that holds a bar button.
class NavigationOverflowAction : public QWidgetAction
{
public:
    NavigationOverflowAction(NavigationItem *item, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    QPointer<NavigationItem> m_item;
};

class ZARVEL_NAVIGATION_AUTOTEST_EXPORT NavigationBarOverflowMenu : public PopupMenu
{
public:
    explicit NavigationBarOverflowMenu(NavigationBar *bar);

    void addButton(NavigationToolButton *button);
    void clearButtons();
    bool isEmpty() const;
    // Runs the menu modally at `pos`; returns false when the bar died while
    // it ran.
    bool showPopup(const QPoint &pos);
    bool isRunning() const { return m_running; }
    // The rows again from the buttons, while the menu runs.
    void rebuild();

    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fill();

    // The bar may go while the menu runs (the menu leaves it when the bar
    // switches to overflow mode Popup and goes later).
    QPointer<NavigationBar> m_bar;
    QList<QPointer<NavigationToolButton>> m_buttons;
    bool m_running = false;
};

class ZARVEL_NAVIGATION_AUTOTEST_EXPORT NavigationBarOverflowMenuButton : public NavigationButton
{
    Q_OBJECT
public:
    explicit NavigationBarOverflowMenuButton(NavigationBar *bar);
    ~NavigationBarOverflowMenuButton() override;

    NavigationBarOverflowMenu *menu() const { return m_menu; }

protected Q_SLOTS:
    void overflowClicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    NavigationBar *m_bar;
    NavigationBarOverflowMenu *m_menu;
};

class NavigationBarPrivate
{
    Q_DECLARE_PUBLIC(NavigationBar)
public:
    explicit NavigationBarPrivate(NavigationBar *q) : q_ptr(q) { }

    void parentChanged();
    void adjust();
    int lengthAt(NavigationToolButton *button, Zarvel::ExpandingMode mode) const;
    // A rectangle along the bar, turned round for right to left.
    QRect visual(const QRect &rect) const;
    void place(NavigationToolButton *button, const QSize &size, int position);
    void feedPaneWidth(NavigationToolButton *button);
    // Called by a button of the bar as it goes.
    void buttonDestroyed(NavigationToolButton *button);
    void detachAll();
    void relayout();

    NavigationBar *q_ptr;
    NavigationBarOverflowMenuButton *overflowButton = nullptr;
    QList<NavigationToolButton *> buttons;
    QPointer<QObject> watchedParent;
    QPointer<QAction> systemAction;
    QPointer<QAction> helpAction;
    int systemSplitter = 0;
    int helpSplitter = 0;
    QPointer<QWidget> currentMenu;
    int leadingPaneWidth = 0;
    int trailingPaneWidth = 0;
    bool layingOut = false;
};

// Images shared by all buttons and bars, loaded once per process.
const QImage &zvl_navigationImage(const char *name);

#endif // NAVIGATIONBAR_P_H
