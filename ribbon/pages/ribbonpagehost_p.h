// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGEHOST_P_H
#define RIBBONPAGEHOST_P_H

#include <QtCore/qnamespace.h>

class QAction;
class QWidget;
class AbstractTab;
class RibbonPage;
struct RibbonPageMetrics;

// What pages, groups and their controls ask of the bar that shows them. The
// bar sits above them and hands this to each page it takes in, so they never
// reach into the bar itself; a page outside a bar has none.
class RibbonPageHost
{
public:
    virtual ~RibbonPageHost() = default;

    virtual const RibbonPageMetrics &pageMetrics() const = 0;
    virtual int rowItemHeight() const = 0;
    virtual int rowItemCount() const = 0;
    virtual bool simplifiedMode() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isTitleGroupsVisible() const = 0;
    virtual Qt::LayoutDirection expandDirection() const = 0;

    // A bracket of changes: the bar lays out once, at the outermost end.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    // Lays out once the present batch of changes is done.
    virtual void scheduleLayout() = 0;

    // The widget the bar's pages live in.
    virtual QWidget *pageParent() = 0;
    // A page going away leaves its bar first.
    virtual void detachPage(RibbonPage *page) = 0;
    // The title or context of a page changed: its tab and the title strip
    // show it.
    virtual void pageContextChanged() = 0;
    virtual void updateTitleStrip() = 0;
    // The minimised ribbon shows a page in a popup; a command carried out
    // there closes it.
    virtual void closePagePopup(RibbonPage *page) = 0;
    // The action that stands for a page's tab.
    virtual QAction *tabAction(AbstractTab *tab) const = 0;

protected:
    RibbonPageHost() = default;
    Q_DISABLE_COPY_MOVE(RibbonPageHost)
};

#endif // RIBBONPAGEHOST_P_H
