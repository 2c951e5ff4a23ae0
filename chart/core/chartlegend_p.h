// SPDX-License-Identifier: MIT
#ifndef CHARTLEGEND_P_H
#define CHARTLEGEND_P_H

#include "chartlegend.h"


class ZARVEL_CHART_EXPORT ChartLegendPrivate
{
public:
    ChartLegendPrivate();
    virtual ~ChartLegendPrivate();
    // fillParent: the object the fill helper belongs to (the chart).
    void init(QObject *fillParent);
    // The own fill when it fills, else the theme's.
    ChartFillDrawHelper *fillHelper() const;
    // Null while the legend is invisible.
    virtual ChartLegendItem *createItem(GraphicsItem *parent);

    static ChartLegendPrivate *get(const ChartLegend *legend);

    enum Flag
    {
        Visible = 0x1,
        Antialiasing = 0x2,
        MarkerVisible = 0x4,
    };

    ChartLegend *owner = nullptr;
    int flags = MarkerVisible;
    ChartBorder *border = nullptr;
    QPointer<ChartFillDrawHelper> ownFillHelper;
    QFont font = QFont(QStringLiteral("Tahoma"), 8, 400);
    QSize markerSize = QSize(20, 16);
    QColor textColor;
    int columnCount = 0;
    ChartLegend::LegendAlignment horizontalAlignment = ChartLegend::LegendFarOutside;
    ChartLegend::LegendAlignment verticalAlignment = ChartLegend::LegendNear;
    ChartLegend::LegendDirection direction = ChartLegend::LegendTopToBottom;
};

#endif
