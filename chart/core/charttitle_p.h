// SPDX-License-Identifier: MIT
#ifndef CHARTTITLE_P_H
#define CHARTTITLE_P_H

#include "charttitle.h"


class ZARVEL_CHART_EXPORT ChartTitlePrivate
{
public:
    virtual ~ChartTitlePrivate();
    // Null for an invisible title.
    virtual ChartTitleItem *createItem(GraphicsItem *parent);
    // The text painter's side of the anchor for the dock position.
    int nearTextPosition() const;
    QPoint calculateGeometryPoint(const QRect &remaining, const QRect &bounds, const QRect &textRect) const;
    // The side and alignment the title is shown at: right to left, left and
    // right trade places.
    ChartTitle::DockPosition shownDock() const;
    Qt::Alignment shownAlignment() const;
    int shownAngle() const;

    static ChartTitlePrivate *get(const ChartTitle *title);

    ChartTitle *owner = nullptr;
    QString text;
    QColor textColor;
    bool visible = true;
    QFont font = QFont(QStringLiteral("Tahoma"), 14);
    bool antialiasing = true;
    ChartTitle::DockPosition dockPosition = ChartTitle::TopDock;
    int indent = 0;
    int margin = 5;
    Qt::Alignment alignment = Qt::AlignCenter;
};

#endif
