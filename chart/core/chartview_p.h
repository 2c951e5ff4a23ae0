// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW_P_H
#define CHARTVIEW_P_H

#include "chartview.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

class ChartTitle;
class ChartViewItem;
class GraphicsItem;

class ZARVEL_CHART_EXPORT ChartViewPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(ChartView)
public:
    ChartViewPrivate();
    ~ChartViewPrivate() override;

    virtual void init();
    // The base makes none; each view kind makes its own item kind.
    virtual ChartViewItem *createItem(GraphicsItem *parent);

    static ChartViewPrivate *get(const ChartView *view);

    ChartView *q_ptr = nullptr;
    QList<ChartSeries *> series;
};

#endif
