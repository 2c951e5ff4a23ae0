// SPDX-License-Identifier: MIT
#include "ribbontabbar_p.h"
#include "ribbonbutton.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbontab_p.h"
#include "ribbontabhost_p.h"

#include <commonstyle.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

// Runs the ribbon's tab row on top of AbstractTabBar: it makes the tabs, puts buttons and menus at
// the right side and leaves the drawing of its background to the style. createTab ties a page and
// its tab to each other, while addMenu and addAction both end in addWidgetToRightSide. The host is
// looked up afresh at each use and may be null, so nothing here keeps a pointer to it.
RibbonTabBar::RibbonTabBar(RibbonBar *ribbonBar)
    : AbstractTabBar(RibbonTabHost::materialOf(ribbonBar))
    , m_ribbonBar(ribbonBar)
{
    setScrollable(true);
    setElideMode(Qt::ElideRight);
}

RibbonTabBar::~RibbonTabBar() = default;

RibbonBar *RibbonTabBar::ribbonBar() const
{
    return m_ribbonBar;
}

RibbonTab *RibbonTabBar::getTab(int index)
{
    return qobject_cast<RibbonTab *>(tabAt(index));
}

const RibbonTab *RibbonTabBar::getTab(int index) const
{
    return qobject_cast<const RibbonTab *>(tabAt(index));
}

// The menu comes back empty for the caller to fill. Menu and button are children of the row, and
// the button takes its text from the menu's own action.
QMenu *RibbonTabBar::addMenu(const QString &text)
{
    auto *menu = new QMenu(text, this);
    auto *button = new RibbonButton(this);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setDefaultAction(menu->menuAction());
    button->show();
    addWidgetToRightSide(button);
    return menu;
}

QAction *RibbonTabBar::addAction(QAction *action, Qt::ToolButtonStyle style)
{
    if (action == nullptr)
        return nullptr;
    // Qualified, since the overloads of this class hide QWidget's. It registers the action with
    // the row but takes no ownership of it.
    QWidget::addAction(action);
    auto *button = new RibbonButton(this);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The row has no room for text under an icon.
    button->setToolButtonStyle(style == Qt::ToolButtonTextUnderIcon ? Qt::ToolButtonTextBesideIcon : style);
    // Without an icon text of its own, an action gives the button its text stripped of "&" and
    // "...". This overwrites an icon text the caller has set.
    action->setIconText(action->text());
    button->setDefaultAction(action);
    button->show();
    addWidgetToRightSide(button);
    return action;
}

// The new action belongs to the row, but QAction::setMenu takes no ownership of the menu, so the
// caller must keep it alive.
QAction *RibbonTabBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    auto *action = new QAction(icon, text, this);
    if (menu != nullptr)
        action->setMenu(menu);
    return addAction(action, style);
}

QSize RibbonTabBar::sizeHint() const
{
    return AbstractTabBar::sizeHint();
}

void RibbonTabBar::wheelEvent(QWheelEvent *event)
{
    AbstractTabBar::wheelEvent(event);
}

bool RibbonTabBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar); host != nullptr && host->isMinimized()) {
            // Left to the bar's parents: a minimised ribbon keeps its page.
            event->ignore();
            return true;
        }
        break;
    case QEvent::PaletteChange:
        if (RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar))
            host->updateTitleBarPalette();
        break;
    default: break;
    }
    return AbstractTabBar::event(event);
}

void RibbonTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a tab is the tab's; one on the free area goes up.
    event->ignore();
    QWidget::mouseDoubleClickEvent(event);
}

void RibbonTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabBar), &option, &painter, this);
}

AbstractTab *RibbonTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    // Ribbon tabs carry no icon.
    Q_UNUSED(icon);
    auto *tab = new RibbonTab(this, text);
    tab->setObject(object);
    // Other objects, or none, still get a tab, only without the link back from a page.
    if (auto *page = qobject_cast<RibbonPage *>(object))
        RibbonPagePrivate::get(page)->setAssociativeTab(tab);
    return tab;
}

int RibbonTabBar::overlapping() const
{
    return style()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap), nullptr, this);
}

void RibbonTabBar::paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option)
{
    // Never reached: paintEvent replaces the painting that calls it.
    Q_UNUSED(painter);
    Q_UNUSED(option);
}
