// SPDX-License-Identifier: MIT
#ifndef CHARTPOLARSERIES_H
#define CHARTPOLARSERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartmarker.h>
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/chartseries2d.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtGui/qcolor.h>

class ChartAxisItem;
class ChartPolarAreaSeries2DPrivate;
class ChartPolarLineSeries2DPrivate;
class ChartPolarPointSeries2DPrivate;
class ChartPolarPointSeriesLabel;
class ChartPolarViewItem;

// Markers on a polar view.
class ZARVEL_CHART_EXPORT ChartPolarPointSeries2D : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartPolarPointSeries2D();
    ~ChartPolarPointSeries2D() override;

    // Null when another kind of label was set.
    ChartPolarPointSeriesLabel *label() const;
    int markerSize() const;
    void setMarkerSize(int size);
    ChartMarker::Type markerType() const;
    void setMarkerType(ChartMarker::Type type);
    bool markerBorderVisible() const;
    void setMarkerBorderVisible(bool visible);
    // Hidden markers are not painted: a line of many points shows its line.
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);

protected:
    ChartPolarPointSeries2D(ChartPolarPointSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPolarPointSeries2D)
};

// Markers joined by straight segments, in data order, not closed.
class ZARVEL_CHART_EXPORT ChartPolarLineSeries2D : public ChartPolarPointSeries2D
{
    Q_OBJECT
public:
    ChartPolarLineSeries2D();
    ~ChartPolarLineSeries2D() override;

protected:
    ChartPolarLineSeries2D(ChartPolarLineSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPolarLineSeries2D)
};

// Markers joined by a smooth open curve.
class ZARVEL_CHART_EXPORT ChartPolarSplineSeries2D : public ChartPolarLineSeries2D
{
    Q_OBJECT
public:
    ChartPolarSplineSeries2D();
    ~ChartPolarSplineSeries2D() override;

private:
    Q_DISABLE_COPY(ChartPolarSplineSeries2D)
};

// A filled polygon through the points.
class ZARVEL_CHART_EXPORT ChartPolarAreaSeries2D : public ChartPolarPointSeries2D
{
    Q_OBJECT
public:
    ChartPolarAreaSeries2D();
    ~ChartPolarAreaSeries2D() override;

    // The alpha of the fill colours, 0 to 255; 135 at first.
    int transparency() const;
    void setTransparency(int transparency);

protected:
    ChartPolarAreaSeries2D(ChartPolarAreaSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPolarAreaSeries2D)
};

// A filled closed spline through the points.
class ZARVEL_CHART_EXPORT ChartPolarSplineAreaSeries2D : public ChartPolarAreaSeries2D
{
    Q_OBJECT
public:
    ChartPolarSplineAreaSeries2D();
    ~ChartPolarSplineAreaSeries2D() override;

private:
    Q_DISABLE_COPY(ChartPolarSplineAreaSeries2D)
};

class ZARVEL_CHART_EXPORT ChartPolarPointSeriesLabel : public ChartPointSeriesLabel
{
    Q_OBJECT
public:
    explicit ChartPolarPointSeriesLabel(QObject *parent = nullptr);
    ~ChartPolarPointSeriesLabel() override;
};

// The series item of every polar kind: bound to the two axis items of its
// view by the view item's range pass.
class ZARVEL_CHART_EXPORT ChartPolarViewSeriesItem : public ChartSeriesItem
{
public:
    ChartPolarViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartPolarViewSeriesItem() override;

    virtual void afterUpdateRange();
    virtual void beforeUpdateRange();

    ChartAxisItem *axisItemX() const { return m_axisItemX; }
    ChartAxisItem *axisItemY() const { return m_axisItemY; }
    void setAxisItemX(ChartAxisItem *item) { m_axisItemX = item; }
    void setAxisItemY(ChartAxisItem *item) { m_axisItemY = item; }
    ChartPolarViewItem *polarViewItem() const;
    // (NaN, NaN) outside a polar view.
    QPointF screenPoint(double x, double value) const;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // Without markers, labels and per-point colours the points need no
    // items.
    bool canKeepPlainPoints() const override;

    // The unbroken stretches of points whose value and screen position are
    // numbers, in data order.
    QList<QList<QPointF>> runs() const;

protected:
    void paintMarkers(QPainter *p);

    ChartAxisItem *m_axisItemX = nullptr;
    ChartAxisItem *m_axisItemY = nullptr;
};

class ZARVEL_CHART_EXPORT ChartPolarPointSeriesItem : public ChartPolarViewSeriesItem
{
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
};

class ZARVEL_CHART_EXPORT ChartPolarLineSeriesItem : public ChartPolarViewSeriesItem
{
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;

protected:
    // Straight segments or a smooth curve through each run, then the markers.
    void paintRuns(QPainter *p, bool spline);
};

class ZARVEL_CHART_EXPORT ChartPolarSplineSeriesItem : public ChartPolarLineSeriesItem
{
public:
    using ChartPolarLineSeriesItem::ChartPolarLineSeriesItem;
    void paint(QPainter *p) override;
};

// The area item.
class ZARVEL_CHART_EXPORT ChartPolarViewLineSeriesItem : public ChartPolarViewSeriesItem
{
public:
    using ChartPolarViewSeriesItem::ChartPolarViewSeriesItem;
    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    // The begin and end colours with the series' transparency as alpha;
    // invalid for a transparency outside 0 to 255.
    QColor startColor() const;
    QColor finalColor() const;
    // The border's own colour, else the begin colour darkened.
    QColor borderColor() const;
    // The closed outline: every point that has a place, then the first again.
    QList<QPointF> outline() const;

protected:
    void paintArea(QPainter *p, bool spline);
};

class ZARVEL_CHART_EXPORT ChartPolarSplineAreaSeriesItem : public ChartPolarViewLineSeriesItem
{
public:
    using ChartPolarViewLineSeriesItem::ChartPolarViewLineSeriesItem;
    void paint(QPainter *p) override;
};

class ZARVEL_CHART_EXPORT ChartPolarPointSeriesPointItem : public ChartSeriesPointItem
{
public:
    ChartPolarPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartPolarPointSeriesPointItem() override;

    QPointF screenPoint() const;
    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    // Inside the square the marker covers.
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
};

// The data label of one point of a polar series, arranged against the
// other labels as in the 2D view.
class ZARVEL_CHART_EXPORT ChartPolarPointSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;

    virtual QPointF basePosition() const;
    virtual double baseAngle() const;
    virtual QSizeF baseSize() const;

    QPointF locationPoint() const override { return basePosition(); }
    double locationAngle() const override { return baseAngle(); }
    QSizeF locationSize() const override { return baseSize(); }
    // The polar view's square; null when a link is missing.
    QRect formRect() const override;
    void calculateLayout() override;
    void paint(QPainter *p) override;

protected:
    void reportBounds(const QRectF &box) override;
};

#endif
