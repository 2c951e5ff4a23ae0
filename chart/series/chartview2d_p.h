// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW2D_P_H
#define CHARTVIEW2D_P_H

#include "chartview2d.h"
#include "chartview_p.h"

#include <QtCore/qpointer.h>

class ZARVEL_CHART_EXPORT ChartView2DPrivate : public ChartViewPrivate
{
public:
    ChartView2DPrivate();
    ~ChartView2DPrivate() override;

    void init() override;
    ChartViewItem *createItem(GraphicsItem *parent) override;
    void uniteViewRect(QRect &rect) const override;

    static ChartView2DPrivate *get(const ChartView2D *view);

    // Guarded: a host may delete an axis or the form it was handed; the
    // view then goes without it.
    QPointer<ChartAxis> axisX;
    QPointer<ChartAxis> axisY;
    QPointer<ChartAxis> secondaryAxisX;
    QPointer<ChartAxis> secondaryAxisY;
    QPointer<ChartViewForm> form;
    QRect boundingRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    bool rotated = false;
    bool zoomEnabled = false;
    bool scrollBarEnabled = true;
};

#endif
