// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMMENU_P_H
#define RIBBONSYSTEMMENU_P_H

#include "ribbonsystemmenu.h"

#include <popupmenu_p.h>

// Extends the popup menu's private data with the ribbon bar. get() downcasts without a check,
// which holds because RibbonSystemMenu's constructor creates this very type.
class ZARVEL_RIBBON_EXPORT RibbonSystemMenuPrivate : public PopupMenuPrivate
{
public:
    RibbonSystemMenuPrivate();
    ~RibbonSystemMenuPrivate() override;

    static RibbonSystemMenuPrivate *get(RibbonSystemMenu *menu)
    {
        return static_cast<RibbonSystemMenuPrivate *>(PopupMenuPrivate::get(menu));
    }

public:
    RibbonBar *m_ribbonBar = nullptr;
};

#endif // RIBBONSYSTEMMENU_P_H
