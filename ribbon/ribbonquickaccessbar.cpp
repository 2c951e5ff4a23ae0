// SPDX-License-Identifier: MIT
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbar_p.h"

// Sets up a tool bar whose private object points back to it, is made in its constructor and is
// deleted in its destructor.
RibbonQuickAccessBarPrivate::RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar)
    : m_bar(bar)
{ }

RibbonQuickAccessBarPrivate::~RibbonQuickAccessBarPrivate() = default;

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
    , d_ptr(new RibbonQuickAccessBarPrivate(this))
{ }

RibbonQuickAccessBar::~RibbonQuickAccessBar()
{
    delete d_ptr;
}
