// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONPANE_P_H
#define NAVIGATIONPANE_P_H

#include "navigationpane.h"

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>

class NavigationPanePrivate
{
public:
    // The window may outlive the bar, and the host may delete either.
    QPointer<NavigationBar> bar;
    QPropertyAnimation *moveAnimation = nullptr;
    // A child of the pane, though its target lives in the window: it goes
    // with the pane and can be driven like the move animation.
    QPropertyAnimation *opacityAnimation = nullptr;
    int shadowThickness = 0;
    QPointer<NavigationOpacityWidget> opacityWidget;
    // Side panes open over the central area at one of its edges rather than
    // beside the bar; the bar cannot know their class, so they say so here.
    bool sidePane = false;
    Qt::Alignment sideAlignment = Qt::AlignRight;

    static NavigationPanePrivate *get(NavigationPane *pane) { return pane->d_func(); }

    // Puts a snapshot of `pane` over its window where the pane is and fades
    // it out; the pane hides itself right after.
    void fadeOutSnapshot(NavigationPane *pane);
    // After the pane's size hint changed: a pane shown beside the bar or
    // beside a main menu is placed again at once, a growing one grows there.
    void followSizeHint(NavigationPane *pane);
    // Places a menu beside its bar or main menu; one still growing grows to
    // the new place instead of the one it started for.
    static void place(QWidget *menu, const QRect &rect);
};

#endif // NAVIGATIONPANE_P_H
