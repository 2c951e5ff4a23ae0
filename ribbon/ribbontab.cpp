// SPDX-License-Identifier: MIT
#include "ribbontab_p.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbontabbar_p.h"

#include <QtWidgets/qwidgetaction.h>

// Turns a click on a ribbon tab into showing or hiding the page popup while the ribbon is
// minimized, and passes a double click to the bar's toggledMinimized.
RibbonTab::RibbonTab(RibbonTabBar *bar, const QString &text)
    : AbstractTab(bar, QIcon(), text)
    , m_defaultAction(new QWidgetAction(this))
{ }

RibbonTab::~RibbonTab() = default;

QAction *RibbonTab::defaultAction() const
{
    return m_defaultAction;
}

void RibbonTab::clicked()
{
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    RibbonBar *ribbon = bar ? bar->ribbonBar() : nullptr;
    // Read before the base call, which may make this tab current: only a click on the tab that was
    // already current hides an open popup.
    const bool wasCurrent = isCurrent();
    AbstractTab::clicked();
    if (!ribbon || !ribbon->isMinimized() || !isCurrent())
        return;
    RibbonBarPrivate *d = RibbonBarPrivate::get(ribbon);
    if (wasCurrent && d->isPagePopupVisible())
        d->hidePagePopup();
    else
        d->showPagePopup(ribbon->currentPage());
}

void RibbonTab::dblClicked()
{
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    if (bar && bar->ribbonBar())
        RibbonBarPrivate::get(bar->ribbonBar())->toggledMinimized();
}
