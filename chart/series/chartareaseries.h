// SPDX-License-Identifier: MIT
#ifndef CHARTAREASERIES_H
#define CHARTAREASERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartpointseries.h>

class ChartAreaSeries2DPrivate;
class ChartStackedAreaSeries2DPrivate;
class ChartBorder;
class ChartFillDrawHelper;

// The region between the points and the base level, filled.
class ZARVEL_CHART_EXPORT ChartAreaSeries2D : public ChartPointSeries
{
    Q_OBJECT
    Q_PROPERTY(int thickness READ thickness WRITE setThickness)
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
public:
    ChartAreaSeries2D();
    ~ChartAreaSeries2D() override;

    // The outline's; shown at the next rebuild.
    int thickness() const;
    void setThickness(int thickness);
    // The alpha of the fill colours, 0 to 255.
    int transparency() const;
    void setTransparency(int transparency);
    ChartFillDrawHelper *fillHelper() const;
    ChartBorder *border() const;

protected:
    ChartAreaSeries2D(ChartAreaSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartAreaSeries2D)
};

class ZARVEL_CHART_EXPORT ChartSplineAreaSeries2D : public ChartAreaSeries2D
{
    Q_OBJECT
public:
    ChartSplineAreaSeries2D();
    ~ChartSplineAreaSeries2D() override;
};

// Areas of all such series of a view piled on each other.
class ZARVEL_CHART_EXPORT ChartStackedAreaSeries2D : public ChartAreaSeries2D
{
    Q_OBJECT
public:
    ChartStackedAreaSeries2D();
    ~ChartStackedAreaSeries2D() override;

    // The height each pile is scaled to; 0 leaves the sums as they are.
    qreal stackHeight() const;
    void setStackHeight(qreal level = 100.0);

protected:
    ChartStackedAreaSeries2D(ChartStackedAreaSeries2DPrivate &d, QObject *parent);
};

class ZARVEL_CHART_EXPORT ChartStackedSplineAreaSeries2D : public ChartStackedAreaSeries2D
{
    Q_OBJECT
public:
    ChartStackedSplineAreaSeries2D();
    ~ChartStackedSplineAreaSeries2D() override;
};

class ZARVEL_CHART_EXPORT ChartAreaSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartAreaSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartAreaSeriesItem() override;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    bool canKeepPlainPoints() const override;

    QColor startColor() const;
    QColor finalColor() const;
    QColor borderColor() const;

protected:
    // The level the plain kinds fill down to.
    double baseValue() const;
    // Antialiasing on, the kind's own drawing, the markers, antialiasing
    // restored.
    void paintWith(QPainter *p, void (ChartAreaSeriesItem::*body)(QPainter *));
    void paintArea(QPainter *p);
    // Where the run of the points from firstIndex to lastIndex meets the
    // base; false when either end is off every finite screen position.
    bool runEnds(int firstIndex, int lastIndex, double base, QPointF *from, QPointF *to) const;
    void paintStacked(QPainter *p, bool spline);
};

class ZARVEL_CHART_EXPORT ChartSplineAreaSeriesItem : public ChartAreaSeriesItem
{
public:
    using ChartAreaSeriesItem::ChartAreaSeriesItem;
    void paint(QPainter *p) override;

private:
    void paintSplineArea(QPainter *p);
};

class ZARVEL_CHART_EXPORT ChartStackedAreaSeriesItem : public ChartAreaSeriesItem
{
public:
    using ChartAreaSeriesItem::ChartAreaSeriesItem;
    void paint(QPainter *p) override;
    void updateRange() override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // The stack sums live in the point items.
    bool canKeepPlainPoints() const override;

private:
    void paintPlain(QPainter *p);
};

class ZARVEL_CHART_EXPORT ChartStackedSplineAreaSeriesItem : public ChartStackedAreaSeriesItem
{
public:
    using ChartStackedAreaSeriesItem::ChartStackedAreaSeriesItem;
    void paint(QPainter *p) override;

private:
    void paintSpline(QPainter *p);
};

class ZARVEL_CHART_EXPORT ChartStackedAreaSeriesPointItem : public ChartPointSeriesPointItem
{
public:
    using ChartPointSeriesPointItem::ChartPointSeriesPointItem;

    // The stack's sums below the point and with it, set by the stacking;
    // the marker is painted at the latter.
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    void setPile(double bottom, double top)
    {
        m_bottom = bottom;
        m_top = top;
        m_internalValue = top;
    }

private:
    double m_bottom = 0;
    double m_top = 0;
};

#endif
