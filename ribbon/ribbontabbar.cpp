// SPDX-License-Identifier: MIT
#include "ribbontabbar_p.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbontab_p.h"

#include <QtWidgets/qmenu.h>

// Fills the ribbon's tab row. createTab makes a text tab and, if its object is a page, links page
// and tab to each other. addMenu and the icon overload of addAction make an action and pass it to
// the other addAction, which puts a button for it at the right side.
RibbonTabBar::RibbonTabBar(RibbonBar *ribbonBar)
    : AbstractTabBar(ribbonBar)
    , m_ribbonBar(ribbonBar)
{ }

RibbonTabBar::~RibbonTabBar() = default;

RibbonBar *RibbonTabBar::ribbonBar() const
{
    return m_ribbonBar;
}

QMenu *RibbonTabBar::addMenu(const QString &text)
{
    auto *menu = new QMenu(text, this);
    addAction(menu->menuAction(), Qt::ToolButtonTextOnly);
    return menu;
}

QAction *RibbonTabBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    auto *action = new QAction(icon, text, this);
    // The menu must be set before the call below, because that overload checks for a menu just
    // once, when it chooses the instant popup.
    if (menu)
        action->setMenu(menu);
    return addAction(action, style);
}

QAction *RibbonTabBar::addAction(QAction *action, Qt::ToolButtonStyle style)
{
    // A null action adds no button and gives null back.
    if (!action)
        return nullptr;
    auto *button = new RibbonButton(this);
    button->setToolButtonStyle(style);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(action);
    if (action->menu())
        button->setPopupMode(QToolButton::InstantPopup);
    addWidgetToRightSide(button);
    return action;
}

void RibbonTabBar::wheelEvent(QWheelEvent *event)
{
    AbstractTabBar::wheelEvent(event);
}

AbstractTab *RibbonTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    Q_UNUSED(icon);
    auto *tab = new RibbonTab(this, text);
    tab->setObject(object);
    if (auto *page = qobject_cast<RibbonPage *>(object))
        RibbonPagePrivate::get(page)->setAssociativeTab(tab);
    return tab;
}

void RibbonTabBar::paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option)
{
    // The bar's material view paints the area behind the tabs.
    Q_UNUSED(painter);
    Q_UNUSED(option);
}
