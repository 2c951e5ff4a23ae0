// SPDX-License-Identifier: MIT
#ifndef RIBBONTABHOST_P_H
#define RIBBONTABHOST_P_H

#include "ribbonsystemhost_p.h"

#include <zarvelribbon_global.h>

class RibbonPage;
class WindowTitleBar;

// What the tab row, the title strip and the minimised ribbon's page popup ask
// of the bar above them, beyond what the system parts ask. The bar keeps one
// for its whole life; the tab row finds it from the bar it was made for and
// finds none once the bar's private part is gone, while the widget bases still
// run down the bar's children.
class RibbonTabHost : public RibbonSystemHost
{
public:
    // The host of a bar, or null: no bar, or one already being destroyed.
    ZARVEL_RIBBON_AUTOTEST_EXPORT static RibbonTabHost *of(const RibbonBar *bar);
    // The widget the tab row and title strip are made on, null without a host.
    static QWidget *materialOf(const RibbonBar *bar);

    virtual bool isMinimized() const = 0;
    virtual void setMinimized(bool minimized) = 0;
    virtual bool isBackstageVisible() const = 0;
    virtual bool isContextualTabsVisible() const = 0;
    // The window title bar of the suite on the bar's window, if there is one;
    // it may host the title strip.
    virtual WindowTitleBar *windowTitleBar() const = 0;

    virtual RibbonPage *currentPage() const = 0;
    virtual void setCurrentPageIndex(int index) = 0;

    // The minimised ribbon shows its current page in a popup under the tabs.
    virtual bool isPagePopupVisible() const = 0;
    virtual void showPagePopup(RibbonPage *page) = 0;
    virtual void hidePagePopup() = 0;

    // The tab row's palette changed: the title strip follows it.
    virtual void updateTitleBarPalette() = 0;

protected:
    RibbonTabHost() = default;
};

#endif // RIBBONTABHOST_P_H
