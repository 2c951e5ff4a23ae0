// SPDX-License-Identifier: MIT
#include "ribbonsystemmenu.h"
#include "ribbonsystemmenu_p.h"
#include "ribbonbar.h"

// Implements the system menu by passing a RibbonSystemMenuPrivate to PopupMenu's constructor, so
// one private object serves both classes; the ribbon bar is stored in it and read back with a
// downcast.
RibbonSystemMenuPrivate::RibbonSystemMenuPrivate() = default;

RibbonSystemMenuPrivate::~RibbonSystemMenuPrivate() = default;

RibbonSystemMenu::RibbonSystemMenu(RibbonBar *ribbonBar)
    : PopupMenu(*new RibbonSystemMenuPrivate, ribbonBar)
{
    RibbonSystemMenuPrivate::get(this)->m_ribbonBar = ribbonBar;
}

RibbonSystemMenu::~RibbonSystemMenu() = default;

RibbonBar *RibbonSystemMenu::ribbonBar() const
{
    return static_cast<const RibbonSystemMenuPrivate *>(PopupMenuPrivate::get(this))->m_ribbonBar;
}
