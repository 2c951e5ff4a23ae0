// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONMATERIALWIDGET_H
#define NAVIGATIONMATERIALWIDGET_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/materialwidget.h>

// The material background of the library's panes, with the material defaults.
class ZARVEL_NAVIGATION_EXPORT NavigationMaterialWidget : public MaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationMaterialWidget(QWidget *parent);
    ~NavigationMaterialWidget() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationMaterialWidget)
};

#endif // NAVIGATIONMATERIALWIDGET_H
