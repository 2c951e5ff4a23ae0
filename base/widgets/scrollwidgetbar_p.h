// SPDX-License-Identifier: MIT
#ifndef SCROLLWIDGETBAR_P_H
#define SCROLLWIDGETBAR_P_H

#include "scrollwidgetbar.h"

#include <QtCore/qlist.h>

QT_BEGIN_NAMESPACE
class QPropertyAnimation;
QT_END_NAMESPACE

class ZARVEL_BASE_EXPORT AbstractScrollWidgetBarPrivate
{
public:
    static AbstractScrollWidgetBarPrivate *get(AbstractScrollWidgetBar *bar) { return bar->d_func(); }
    static const AbstractScrollWidgetBarPrivate *get(const AbstractScrollWidgetBar *bar) { return bar->d_func(); }

    ScrollWidgetBarButton *prevButton = nullptr;
    ScrollWidgetBarButton *nextButton = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    // 0 = one page per step, otherwise one column.
    int columnStepping = 0;
    int firstColumn = 0;
    int laidOutFirstColumn = 0;
    int laidOutEndColumn = 0;
    mutable QWidget *viewWidget = nullptr;
    int pageIndent = -1;
    QMargins margins;
    int itemIndent = 20;
    QPropertyAnimation *scrollAnimation = nullptr;
    int maxViewItemCount = 0;
    bool scrollButtonsBeside = false;
    // The page indents grow to the arrows' length while the items overflow,
    // so that the arrows stand beside the items, not over them.
    bool arrowRoom = false;
    // A row runs from the right in a right-to-left bar, unless its owner
    // places the items itself.
    bool mirrorable = true;
};

class ScrollWidgetBarPrivate
{
public:
    QList<QWidget *> widgets;
    int updateCount = 0;
};

#endif // SCROLLWIDGETBAR_P_H
