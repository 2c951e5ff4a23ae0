// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWLAYOUTPRIMITIVE_P_H
#define GRIDVIEWLAYOUTPRIMITIVE_P_H

#include "gridviewlayoutprimitive.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtimer.h>

class GridViewLayoutPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridViewLayoutPrimitive)
public:
    explicit GridViewLayoutPrimitivePrivate(GridViewLayoutPrimitive *q)
        : q_ptr(q)
    { }

    GridViewLayoutPrimitive *q_ptr;
    int rowsBottomEdge = -1;
    int reservedFooterExtent = -1;
    GridViewHeaderPrimitive *header = nullptr;
    GridViewColumnsPrimitive *columns = nullptr;
    GridViewFooterPrimitive *footer = nullptr;
    GridViewTopRowsPrimitive *topRows = nullptr;
    GridViewBottomRowsPrimitive *bottomRows = nullptr;
    GridViewCentralRowsPrimitive *centralRows = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    bool footerAutoHide = false;
    QTimer *footerTimer = nullptr;
    bool footerShown = false;
    int animationDuration = 150;
    // Invalid while no slide runs. A monotonic clock: a wall-clock jump
    // must not stall or skip the slide.
    QElapsedTimer animationStart;
};

#endif // GRIDVIEWLAYOUTPRIMITIVE_P_H
