// SPDX-License-Identifier: MIT
#include "ribbonsystemhost_p.h"

#include <algorithm>
#include <vector>

// Few bars live at once, all in the GUI thread: a plain list does.
static std::vector<RibbonSystemHost *> &hosts()
{
    static std::vector<RibbonSystemHost *> list;
    return list;
}

RibbonSystemHost::RibbonSystemHost()
{
    // The derived part does not exist yet, and of() calls virtual methods on the listed hosts, so
    // no lookup may run before the derived constructor does.
    hosts().push_back(this);
}

RibbonSystemHost::~RibbonSystemHost()
{
    auto &list = hosts();
    // From here on of() no longer finds this host, and callers get null.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RibbonSystemHost *RibbonSystemHost::of(const RibbonBar *bar)
{
    if (bar == nullptr)
        return nullptr;
    for (RibbonSystemHost *host : hosts()) {
        if (host->bar() == bar)
            return host;
    }
    return nullptr;
}

// For callers that know only a widget, such as a menu asking about its parent.
RibbonSystemHost *RibbonSystemHost::of(const QWidget *barWidget)
{
    if (barWidget == nullptr)
        return nullptr;
    for (RibbonSystemHost *host : hosts()) {
        if (host->barWidget() == barWidget)
            return host;
    }
    return nullptr;
}
