// SPDX-License-Identifier: MIT
#ifndef CHARTBUBBLESERIES_H
#define CHARTBUBBLESERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/chartserieslabel.h>

class ChartBubbleSeries2DPrivate;

// A bubble at each (X, Y) whose diameter grows with the point's weight Y1.
class ZARVEL_CHART_EXPORT ChartBubbleSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(double minSize READ minSize WRITE setMinSize)
    Q_PROPERTY(double maxSize READ maxSize WRITE setMaxSize)
public:
    ChartBubbleSeries2D();
    ~ChartBubbleSeries2D() override;

    // The alpha of the bubble colours, 0 to 255.
    int transparency() const;
    void setTransparency(int transparency);
    // Diameters of the lightest and the heaviest bubble, in X axis units.
    qreal minSize() const;
    void setMinSize(qreal size);
    qreal maxSize() const;
    void setMaxSize(qreal size);

private:
    Q_DISABLE_COPY(ChartBubbleSeries2D)
};

// The labels of a bubble series, centred on their bubbles.
class ZARVEL_CHART_EXPORT ChartBubbleSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
public:
    explicit ChartBubbleSeriesLabel(QObject *parent = nullptr);
    ~ChartBubbleSeriesLabel() override;
};

// Paints its bubbles clipped to the plot area.
class ZARVEL_CHART_EXPORT ChartBubbleSeriesItem : public ChartPointSeriesItem
{
public:
    ChartBubbleSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartBubbleSeriesItem() override;

    void createPointsItem() override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void paint(QPainter *p) override;
    bool pointChanged(ChartDataPoint *point, QRect *dirty, bool *rangeStale) override;

    // The smallest and largest weight over the points, 0 without points.
    double lightestWeight() const { return m_lightest; }
    double heaviestWeight() const { return m_heaviest; }

private:
    double m_lightest = 0;
    double m_heaviest = 0;
};

class ZARVEL_CHART_EXPORT ChartBubbleSeriesPointItem : public ChartPointSeriesPointItem
{
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;

    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;

    // The bubble's diameter in X units, and in whole pixels (-1 when the
    // item is not bound to an X axis).
    double diameter() const;
    int pixelDiameter() const;
    // The point's colours with the series' transparency as alpha.
    QColor startColorPoint() const;
    QColor finalColorPoint() const;
};

class ZARVEL_CHART_EXPORT ChartBubbleSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;

    void calculateLayout() override;
    void paint(QPainter *p) override;
};

#endif
