// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMMENU_H
#define RIBBONSYSTEMMENU_H

#include <popupmenu.h>
#include <zarvelribbon_global.h>

// Declares a popup menu tied to one ribbon bar, which is given at construction and can be read
// back through ribbonBar().
class RibbonBar;
class RibbonSystemMenuPrivate;

// The menu of the system button.
class ZARVEL_RIBBON_EXPORT RibbonSystemMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(RibbonBar *ribbonBar);
    ~RibbonSystemMenu() override;

    RibbonBar *ribbonBar() const;

private:
    Q_DISABLE_COPY_MOVE(RibbonSystemMenu)
};

#endif // RIBBONSYSTEMMENU_H
