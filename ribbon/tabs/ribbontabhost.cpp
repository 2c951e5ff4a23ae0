// SPDX-License-Identifier: MIT
#include "ribbontabhost_p.h"

RibbonTabHost *RibbonTabHost::of(const RibbonBar *bar)
{
    // The bar's one host serves the system parts and the tab row alike.
    return dynamic_cast<RibbonTabHost *>(RibbonSystemHost::of(bar));
}

QWidget *RibbonTabHost::materialOf(const RibbonBar *bar)
{
    const RibbonTabHost *host = of(bar);
    return host != nullptr ? host->material() : nullptr;
}
