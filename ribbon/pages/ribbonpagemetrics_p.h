// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGEMETRICS_P_H
#define RIBBONPAGEMETRICS_P_H

#include <QtCore/qmargins.h>

// What a page's layout needs of its bar: the bar publishes these each time
// it measures them, and its pages read them without reaching into the bar.
struct RibbonPageMetrics
{
    QMargins pageContentMargins;
    QMargins groupContentMargins;
    int groupTitleHeight = 0;
};

#endif // RIBBONPAGEMETRICS_P_H
