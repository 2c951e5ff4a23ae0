// SPDX-License-Identifier: MIT
#ifndef POPUPMENU_P_H
#define POPUPMENU_P_H

#include "popupmenu.h"
#include "scrollwidgetbar.h"

#include <QtCore/qlist.h>
#include <QtCore/qmargins.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class PopupMenuBar;
class PopupMenuView;

// The state of a popup menu; derived menus (the ribbon's) derive from it.
class ZARVEL_BASE_EXPORT PopupMenuPrivate : public QObject
{
public:
    PopupMenuPrivate();
    ~PopupMenuPrivate() override;

    static PopupMenuPrivate *get(PopupMenu *menu) { return menu->d_func(); }
    static const PopupMenuPrivate *get(const PopupMenu *menu) { return menu->d_func(); }

    const QMargins &frameMargins() const;
    void setFrameMargins(const QMargins &margins);
    QMargins styleFrameMargins() const;
    void styleChanged();

    // Where items show whole, in menu coordinates: between the arrows.
    QRect itemsBand() const;
    bool canBeActive(const QAction *action) const;
    // Home, End, PageUp and PageDown; false for any other key.
    bool moveActiveByKey(int key);

    virtual void updateMargins();
    virtual void updateActionRects();

public:
    PopupMenu *menu = nullptr;
    QMargins margins;
    // The host may delete its preview at any time.
    QPointer<QWidget> previewWidget;
    PopupMenuBar *bar = nullptr;
    QList<QSize> columnSizes;
    bool inLayout = false;
};

// The scroll widget bar holding the menu's item view.
class ZARVEL_BASE_EXPORT PopupMenuBar : public AbstractScrollWidgetBar
{
    Q_OBJECT
public:
    explicit PopupMenuBar(PopupMenu *menu);

    PopupMenuView *menuViewWidget() const;
    int scrollOffset() const { return m_scrollOffset; }

    int getColumnCount() const override;
    QSize getColumnSize(int index) const override;
    void updateLayout() override;
    QWidget *createViewWidget() override;
    void updateItemsLayout() override;

    // Scrolls the menu's active action into view.
    void keyPressEvent(QKeyEvent *event) override;

private:
    PopupMenu *m_menu;
    int m_scrollOffset = 0;
};

// Paints the menu's items and hands the mouse on to the menu.
class ZARVEL_BASE_EXPORT PopupMenuView : public QWidget
{
    Q_OBJECT
public:
    PopupMenuView(QWidget *parent, PopupMenu *menu);
    PopupMenuBar *scrollMenuBar() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void forwardMouseEvent(QMouseEvent *event);

    PopupMenu *m_menu;
};

// Widens a multi-column menu's own rectangle by the scroll distance for the
// length of one forwarded mouse event, so that QMenu finds scrolled items.
class MenuRectHack
{
public:
    explicit MenuRectHack(PopupMenu *menu);
    ~MenuRectHack();

private:
    Q_DISABLE_COPY_MOVE(MenuRectHack)
    // The forwarded event may trigger an action whose slot deletes the menu.
    QPointer<PopupMenu> m_menu;
    QRect m_saved;
};

#endif // POPUPMENU_P_H
