// SPDX-License-Identifier: MIT
#ifndef CHARTSERIESLABEL_P_H
#define CHARTSERIESLABEL_P_H

#include "chartserieslabel.h"
#include <QtCore/qobject.h>


class ZARVEL_CHART_EXPORT ChartSeriesLabelPrivate : public QObject
{
    Q_DECLARE_PUBLIC(ChartSeriesLabel)
public:
    ChartSeriesLabelPrivate();
    ~ChartSeriesLabelPrivate() override;

    void init();
    // The point's data label item; the base makes none.
    virtual ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent);

    static ChartSeriesLabelPrivate *get(const ChartSeriesLabel *label);

    ChartSeriesLabel *q_ptr = nullptr;
    QColor textColor;
    QColor backgroundColor;
    QColor lineColor;
    bool visible = true;
    QFont font;
    bool antialiasing = false;
    bool showLines = true;
    int lineLength = 15;
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fillHelper = nullptr;
    QString format;
};

#endif
