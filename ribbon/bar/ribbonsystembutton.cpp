// SPDX-License-Identifier: MIT
#include "ribbonsystembutton.h"
#include "ribbonsystembutton_p.h"
#include "ribbonbar_p.h"
#include "ribbonsystemmenu.h"

#include <QtWidgets/qapplication.h>

// Gives the ribbon's application button its menu by way of the button's default action, so no
// separate menu pointer is kept: setSystemMenu stores it there and systemMenu reads it back. The
// constructor that takes a ribbon bar places the button in the bar's material() and records the
// bar.
RibbonSystemButtonPrivate::RibbonSystemButtonPrivate(RibbonSystemButton *button)
    : m_button(button)
{ }

RibbonSystemButtonPrivate::~RibbonSystemButtonPrivate() = default;

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : QToolButton(parent)
    , zvl_d_RibbonSystemButton(new RibbonSystemButtonPrivate(this))
{ }

RibbonSystemButton::RibbonSystemButton(RibbonBar *ribbonBar)
    : RibbonSystemButton(RibbonBarPrivate::get(ribbonBar)->material())
{
    zvl_d_RibbonSystemButton->m_ribbonBar = ribbonBar;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
}

RibbonBar *RibbonSystemButton::ribbonBar() const
{
    return zvl_d_RibbonSystemButton->m_ribbonBar;
}

void RibbonSystemButton::setSystemMenu(RibbonSystemMenu *menu)
{
    QAction *action = defaultAction();
    if (!action) {
        action = new QAction(this);
        setDefaultAction(action);
    }
    QMenu *old = action->menu();
    if (old == menu)
        return;
    // The old menu is deleted only after the action holds the new one; null just removes it.
    // Setting the same menu again returned above, so the menu in use is not deleted.
    action->setMenu(menu);
    delete old;
}

RibbonSystemMenu *RibbonSystemButton::systemMenu() const
{
    QAction *action = defaultAction();
    return action ? qobject_cast<RibbonSystemMenu *>(action->menu()) : nullptr;
}

QWidget *RibbonSystemButton::backstageWidget() const
{
    return zvl_d_RibbonSystemButton->m_backstage;
}
