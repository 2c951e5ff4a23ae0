// SPDX-License-Identifier: MIT
#include "ribbontitlebarwidget_p.h"
#include "ribbonbar_p.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"

#include <windowtitlebar.h>

#include <QtWidgets/qboxlayout.h>

// Arranges the title strip in one horizontal layout: left widgets, three expanding spacers, then
// right widgets. The tab bar and the window title bar are looked up through the ribbon bar's
// private object at each call. updateLayout makes the contextual headers again before it activates
// the layout, while a new search bar appearance only invalidates the layout and repaints.
RibbonTitleBarWidget::RibbonTitleBarWidget(RibbonBar *ribbonBar)
    : QWidget(RibbonBarPrivate::get(ribbonBar)->material())
    , m_ribbonBar(ribbonBar)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_contextualSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_textSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addSpacerItem(m_contextualSpacer);
    m_layout->addSpacerItem(m_textSpacer);
    m_layout->addSpacerItem(m_searchSpacer);
    // The field starts as SearchBarCentral, so this is a real change and runs adjustSizeTitleBar,
    // which needs m_layout to exist by now.
    setSearchBarAppearance(RibbonBar::SearchBarHidden);
}

RibbonTitleBarWidget::~RibbonTitleBarWidget()
{
    qDeleteAll(m_contextualTabs);
}

RibbonBar *RibbonTitleBarWidget::ribbonBar() const
{
    return m_ribbonBar;
}

RibbonTabBar *RibbonTitleBarWidget::ribbonTabBar() const
{
    return m_ribbonBar ? RibbonBarPrivate::get(m_ribbonBar)->m_tabBar : nullptr;
}

void RibbonTitleBarWidget::addWidget(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    // Inserting just before the first spacer keeps the order of the calls: A and then B gives A,
    // B, spacers.
    m_layout->insertWidget(m_layout->indexOf(m_contextualSpacer), widget, stretch);
}

void RibbonTitleBarWidget::addWidgetToRightSide(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    m_layout->addWidget(widget, stretch);
}

void RibbonTitleBarWidget::removeWidget(QWidget *widget)
{
    if (widget)
        m_layout->removeWidget(widget);
}

void RibbonTitleBarWidget::updateLayout()
{
    updateContextualTabs();
    m_layout->activate();
}

WindowTitleBar *RibbonTitleBarWidget::getWindowTitleBar() const
{
    WindowTitleBar *titleBar = m_ribbonBar ? RibbonBarPrivate::get(m_ribbonBar)->findTitleBar() : nullptr;
    return titleBar != nullptr && titleBar->widget() == this ? titleBar : nullptr;
}

const QList<ContextualTab *> &RibbonTitleBarWidget::contextualTabs() const
{
    return m_contextualTabs;
}

void RibbonTitleBarWidget::updateContextualTabs()
{
    RibbonTabBar *tabBar = ribbonTabBar();
    const auto lastTabs = [](const QList<ContextualTab *> &headers) {
        QList<const RibbonTab *> tabs;
        for (const ContextualTab *header : headers)
            tabs.append(header->lastTab());
        return tabs;
    };
    // Must be taken before the headers are deleted. The tab pointers are only compared below,
    // never followed, and equal lists leave the tab layout alone.
    const QList<const RibbonTab *> before = lastTabs(m_contextualTabs);
    // Header pointers that a caller took from contextualTabs() are invalid from here on.
    qDeleteAll(m_contextualTabs);
    m_contextualTabs = ContextualTab::groupTabs(m_ribbonBar, tabBar);
    // A group's last tab makes room for the group's title.
    if (tabBar != nullptr && lastTabs(m_contextualTabs) != before)
        tabBar->setLayoutDirty();
    update();
}

void RibbonTitleBarWidget::adjustSizeTitleBar()
{
    m_layout->invalidate();
    update();
}

RibbonBar::SearchBarAppearance RibbonTitleBarWidget::searchBarAppearance() const
{
    return m_searchBarAppearance;
}

void RibbonTitleBarWidget::setSearchBarAppearance(RibbonBar::SearchBarAppearance appearance)
{
    if (m_searchBarAppearance == appearance)
        return;
    m_searchBarAppearance = appearance;
    adjustSizeTitleBar();
}
