// SPDX-License-Identifier: MIT
#include "ribbonsystembutton.h"
#include "ribbonsystembutton_p.h"
#include "ribbonbar_p.h"
#include "ribbonsystemmenu.h"

#include <QtWidgets/qapplication.h>

// Makes the ribbon's system button, which keeps its menu on its default action and not in a field:
// setSystemMenu creates that action if there is none, and systemMenu reads the menu back from it.
RibbonSystemButtonPrivate::RibbonSystemButtonPrivate(RibbonSystemButton *button)
    : m_button(button)
{ }

RibbonSystemButtonPrivate::~RibbonSystemButtonPrivate() = default;

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : QToolButton(parent)
    , d_ptr(new RibbonSystemButtonPrivate(this))
{ }

RibbonSystemButton::RibbonSystemButton(RibbonBar *ribbonBar)
    : RibbonSystemButton(RibbonBarPrivate::get(ribbonBar)->material())
{
    d_ptr->m_ribbonBar = ribbonBar;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
    delete d_ptr;
}

RibbonBar *RibbonSystemButton::ribbonBar() const
{
    return d_ptr->m_ribbonBar;
}

void RibbonSystemButton::setSystemMenu(RibbonSystemMenu *menu)
{
    QAction *action = defaultAction();
    if (!action) {
        action = new QAction(this);
        setDefaultAction(action);
    }
    QMenu *old = action->menu();
    // Setting the present menu again must stop here, or the delete below would destroy the menu in
    // use.
    if (old == menu)
        return;
    action->setMenu(menu);
    // The replaced menu is deleted only after the action has let go of it; a null menu just clears
    // the old one.
    delete old;
}

RibbonSystemMenu *RibbonSystemButton::systemMenu() const
{
    QAction *action = defaultAction();
    return action ? qobject_cast<RibbonSystemMenu *>(action->menu()) : nullptr;
}

QWidget *RibbonSystemButton::backstageWidget() const
{
    return d_ptr->m_backstage;
}
