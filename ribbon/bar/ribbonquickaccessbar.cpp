// SPDX-License-Identifier: MIT
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbar_p.h"

// Builds a QToolBar with a private object that only stores the pointer back, since the bar is
// still under construction when it is handed over.
RibbonQuickAccessBarPrivate::RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar)
    : m_bar(bar)
{ }

RibbonQuickAccessBarPrivate::~RibbonQuickAccessBarPrivate() = default;

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
    , zvl_d_RibbonQuickAccessBar(new RibbonQuickAccessBarPrivate(this))
{ }

RibbonQuickAccessBar::~RibbonQuickAccessBar()
{
}
