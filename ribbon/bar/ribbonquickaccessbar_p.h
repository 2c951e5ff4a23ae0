// SPDX-License-Identifier: MIT
#ifndef RIBBONQUICKACCESSBAR_P_H
#define RIBBONQUICKACCESSBAR_P_H

#include "ribbonquickaccessbar.h"

// Holds the tool bar's private side: a pointer back to the bar, and get() for other code to reach
// it from the public class.
class ZARVEL_RIBBON_EXPORT RibbonQuickAccessBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar);
    ~RibbonQuickAccessBarPrivate() override;

    static RibbonQuickAccessBarPrivate *get(RibbonQuickAccessBar *bar) { return bar->d_func(); }

public:
    RibbonQuickAccessBar *m_bar = nullptr;
};

#endif // RIBBONQUICKACCESSBAR_P_H
