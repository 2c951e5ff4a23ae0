// SPDX-License-Identifier: MIT
#ifndef CHARTLINESERIES_H
#define CHARTLINESERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartpointseries.h>

class ChartLineSeries2DPrivate;
class ChartStepLineSeries2DPrivate;

// Points joined by straight segments, in ascending X.
class ZARVEL_CHART_EXPORT ChartLineSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int thickness READ thickness WRITE setThickness)
public:
    ChartLineSeries2D();
    ~ChartLineSeries2D() override;

    int thickness() const;
    void setThickness(int thickness);
    // Qt::NoPen draws no line; the markers still show.
    Qt::PenStyle dashStyle() const;
    void setDashStyle(Qt::PenStyle style);

protected:
    ChartLineSeries2D(ChartLineSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartLineSeries2D)
};

// Points joined by a horizontal and a vertical segment each.
class ZARVEL_CHART_EXPORT ChartStepLineSeries2D : public ChartLineSeries2D
{
    Q_OBJECT
public:
    ChartStepLineSeries2D();
    ~ChartStepLineSeries2D() override;

    // False: level first, then up or down at the next point; true: up or
    // down first, at the earlier point.
    bool invertedStep() const;
    void setInvertedStep(bool inverted);

private:
    Q_DISABLE_COPY(ChartStepLineSeries2D)
};

// A smooth curve through the points.
class ZARVEL_CHART_EXPORT ChartSplineSeries2D : public ChartLineSeries2D
{
    Q_OBJECT
public:
    ChartSplineSeries2D();
    ~ChartSplineSeries2D() override;

private:
    Q_DISABLE_COPY(ChartSplineSeries2D)
};

class ZARVEL_CHART_EXPORT ChartLineSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sortPoints);
    ~ChartLineSeriesItem() override;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    bool canKeepPlainPoints() const override;
};

class ZARVEL_CHART_EXPORT ChartSplineSeriesItem : public ChartLineSeriesItem
{
public:
    ChartSplineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartSplineSeriesItem() override;

    void paint(QPainter *p) override;
};

class ZARVEL_CHART_EXPORT ChartStepLineSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartStepLineSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartStepLineSeriesItem() override;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    bool canKeepPlainPoints() const override;
};

class ZARVEL_CHART_EXPORT ChartStepLineSeriesPointItem : public ChartPointSeriesPointItem
{
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;

    void drawLegendComponent(QPainter *p, const QRect &rect) override;
};

#endif
