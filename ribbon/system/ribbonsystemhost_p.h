// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMHOST_P_H
#define RIBBONSYSTEMHOST_P_H

#include <QtCore/qglobal.h>

class QWidget;
class RibbonBar;
class RibbonPage;
class RibbonQuickAccessBar;
class RibbonSystemButton;

// What the system button, system menu, backstage and search bar ask of the bar
// they serve. The bar sits above them and keeps one of these for its whole
// life; they find it from the bar they were given or from the window's menu
// widget, and find none once the bar is on its way out.
class RibbonSystemHost
{
public:
    virtual ~RibbonSystemHost();

    // The host of a bar, or null: no bar, or one already being destroyed.
    static RibbonSystemHost *of(const RibbonBar *bar);
    static RibbonSystemHost *of(const QWidget *barWidget);

    virtual RibbonBar *bar() const = 0;
    virtual QWidget *barWidget() const = 0;
    // The widget the bar's own parts are drawn on.
    virtual QWidget *material() const = 0;
    virtual QWidget *titleStrip() const = 0;
    virtual QWidget *tabRow() const = 0;
    virtual RibbonSystemButton *systemButton() const = 0;
    virtual int rowItemHeight() const = 0;
    virtual int backstageViewTop() const = 0;
    virtual void setBackstageViewVisible(bool visible) = 0;

    // What the search bar looks through.
    virtual RibbonQuickAccessBar *quickAccessBar() const = 0;
    virtual int pageCount() const = 0;
    virtual RibbonPage *page(int index) const = 0;

protected:
    RibbonSystemHost();
    Q_DISABLE_COPY_MOVE(RibbonSystemHost)
};

#endif // RIBBONSYSTEMHOST_P_H
