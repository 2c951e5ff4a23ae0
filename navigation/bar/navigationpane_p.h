// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONPANE_P_H
#define NAVIGATIONPANE_P_H

#include "navigationpane.h"

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>

#include <memory>

class NavigationPanePrivate
{
public:
    // The window may outlive the bar, and the host may delete either.
    QPointer<NavigationBar> bar;
    QPropertyAnimation *moveAnimation = nullptr;
    // No parent: its target, the snapshot layer, lives in the window.
    std::unique_ptr<QPropertyAnimation> opacityAnimation;
    int shadowThickness = 0;
    QPointer<NavigationOpacityWidget> opacityWidget;
};

#endif // NAVIGATIONPANE_P_H
