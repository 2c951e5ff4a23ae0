// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMBUTTON_H
#define RIBBONSYSTEMBUTTON_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

class RibbonBar;
class RibbonSystemMenu;
class RibbonSystemButtonPrivate;

// The application button at the left of the tab row; it opens the system
// menu or the backstage view.
class ZARVEL_RIBBON_EXPORT RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(QWidget *parent);
    explicit RibbonSystemButton(RibbonBar *ribbonBar);
    ~RibbonSystemButton() override;

    RibbonBar *ribbonBar() const;
    void setSystemMenu(RibbonSystemMenu *menu);
    RibbonSystemMenu *systemMenu() const;
    // The attached backstage widget, null when none.
    QWidget *backstageWidget() const;

private:
    friend class RibbonSystemButtonPrivate;
    ZVL_DECLARE_PRIVATE(RibbonSystemButton)
    Q_DISABLE_COPY_MOVE(RibbonSystemButton)
};

#endif // RIBBONSYSTEMBUTTON_H
