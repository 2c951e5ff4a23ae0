// SPDX-License-Identifier: MIT
#ifndef RIBBONQUICKACCESSBAR_H
#define RIBBONQUICKACCESSBAR_H

#include <zarvelribbon_global.h>

#include <QtWidgets/qtoolbar.h>

class RibbonQuickAccessBarPrivate;

// The small tool bar of frequent commands above or below the ribbon.
class ZARVEL_RIBBON_EXPORT RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);
    ~RibbonQuickAccessBar() override;

private:
    friend class RibbonQuickAccessBarPrivate;
    ZVL_DECLARE_PRIVATE(RibbonQuickAccessBar)
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessBar)
};

#endif // RIBBONQUICKACCESSBAR_H
