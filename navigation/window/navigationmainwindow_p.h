// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONMAINWINDOW_P_H
#define NAVIGATIONMAINWINDOW_P_H

#include <ZarvelBase/customlayout.h>

// The navigation window's layout, a type of its own.
class NavigationMainWindowLayout : public CustomLayout
{
    Q_OBJECT
public:
    NavigationMainWindowLayout();
    ~NavigationMainWindowLayout() override;
};

#endif // NAVIGATIONMAINWINDOW_P_H
