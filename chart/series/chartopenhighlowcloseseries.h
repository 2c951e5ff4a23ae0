// SPDX-License-Identifier: MIT
#ifndef CHARTOPENHIGHLOWCLOSESERIES_H
#define CHARTOPENHIGHLOWCLOSESERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartseries2d.h>

#include <QtGui/qcolor.h>

class ChartCandleStickSeriesPrivate;
class ChartOpenHighLowCloseSeriesPrivate;

// One price bar per point: Y is the low, Y1 the high, Y2 the open and Y3
// the close. A bar whose close is not below the previous one rises.
class ZARVEL_CHART_EXPORT ChartOpenHighLowCloseSeries : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartOpenHighLowCloseSeries();
    ~ChartOpenHighLowCloseSeries() override;

    // The thickness of every line of a bar, in pixels.
    int lineThickness() const;
    void setLineThickness(int thickness);
    QColor customUpColor() const;
    QColor customDownColor() const;
    // The custom colours when set, else the light colours of the chart
    // palette's first and second entries.
    QColor upColor() const;
    QColor downColor() const;

protected:
    ChartOpenHighLowCloseSeries(ChartOpenHighLowCloseSeriesPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartOpenHighLowCloseSeries)
};

// A body between open and close, filled when the price fell, with wicks to
// the high and the low.
class ZARVEL_CHART_EXPORT ChartCandleStickSeries : public ChartOpenHighLowCloseSeries
{
    Q_OBJECT
public:
    ChartCandleStickSeries();
    ~ChartCandleStickSeries() override;

private:
    Q_DISABLE_COPY(ChartCandleStickSeries)
};

class ZARVEL_CHART_EXPORT ChartHighLowSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartHighLowSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartHighLowSeriesItem() override;

    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartCandleStickSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartCandleStickSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartCandleStickSeriesItem() override;

    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
};

// The bar of one point. It stands at the point's index in its table; its
// internal value is the low, so that the value axis spans every low (the
// high, open and close widen it as well).
class ZARVEL_CHART_EXPORT ChartHighLowSeriesPointItem : public ChartSeriesPointItem
{
public:
    ChartHighLowSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartHighLowSeriesPointItem() override;

    void paint(QPainter *p) override;
    void updateMinMaxRange(double &min, double &max) const override;

    double position() const { return m_position; }
    // Value 0 the low, 1 the high, 2 the open, 3 the close; others the low.
    QPointF screenPoint(int valueIndex) const;
    bool isRising() const;
    QColor barColor() const;
    // The even width unit of the bars, from the pixels of one X unit.
    int evenWidth() const;
    // Whether earlier points lie to the right (a right-to-left chart).
    bool isMirrored() const;

protected:
    double m_position;
};

class ZARVEL_CHART_EXPORT ChartCandleStickSeriesPointItem : public ChartHighLowSeriesPointItem
{
public:
    using ChartHighLowSeriesPointItem::ChartHighLowSeriesPointItem;

    void paint(QPainter *p) override;
    // The body in pixels; filled says whether it is drawn solid.
    QRectF bodyRect(bool *filled = nullptr) const;
};

#endif
