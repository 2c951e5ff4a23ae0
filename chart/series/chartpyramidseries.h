// SPDX-License-Identifier: MIT
#ifndef CHARTPYRAMIDSERIES_H
#define CHARTPYRAMIDSERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartseries.h>
#include <ZarvelChart/chartserieslabel.h>
#include <ZarvelChart/chartview.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

class ChartBorder;
class ChartDataPoint;
class ChartDataTablePrivate;
class ChartFillDrawHelper;
class ChartFunnelSeriesPrivate;
class ChartModelController;
class ChartPyramidSeriesLabel;
class ChartPyramidSeriesLabelPrivate;
class ChartPyramidSeriesPrivate;

// Bands piled into a triangle: each point with a value of zero or more is
// one band, as high as its share of the total; the smallest at the apex.
class ZARVEL_CHART_EXPORT ChartPyramidSeries : public ChartSeries
{
    Q_OBJECT
    Q_PROPERTY(int transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(int gapSize READ gapSize WRITE setGapSize)
public:
    ~ChartPyramidSeries() override;

    ChartDataPoint *add(double value, const QString &label);
    int count() const;
    ChartDataTablePrivate *data() const override;
    // Null when a label of another kind was set.
    ChartPyramidSeriesLabel *label() const;
    // Pixels between neighbouring bands.
    int gapSize() const;
    void setGapSize(int gap);
    // The alpha of the band colours, 0 to 255.
    int transparency() const;
    void setTransparency(int transparency);
    ChartBorder *border() const;
    ChartFillDrawHelper *fillHelper() const;

    // Made on first use: a band's value is read from the X column (row),
    // its label from the Y column (row).
    ChartModelController *modelController();
    QAbstractItemModel *model();
    void setModel(QAbstractItemModel *model);

protected:
    ChartPyramidSeries(ChartPyramidSeriesPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPyramidSeries)
};

class ZARVEL_CHART_EXPORT ChartPyramidSeries2D : public ChartPyramidSeries
{
    Q_OBJECT
public:
    ChartPyramidSeries2D();
    ~ChartPyramidSeries2D() override;

private:
    Q_DISABLE_COPY(ChartPyramidSeries2D)
};

class ZARVEL_CHART_EXPORT ChartPyramidSeries3D : public ChartPyramidSeries
{
    Q_OBJECT
    Q_PROPERTY(bool isCircular READ isCircular WRITE setCircular)
    Q_PROPERTY(int depthPercent READ depthPercent WRITE setDepthPercent)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
public:
    ChartPyramidSeries3D();
    ~ChartPyramidSeries3D() override;

    // A cone instead of a four-sided pyramid; its depth is 10.
    bool isCircular() const;
    void setCircular(bool circular = false);
    // Degrees, folded into -90 to 90.
    double rotation() const;
    void setRotation(double angle);
    // The depth in percent of the height, 1 to 45.
    int depthPercent() const;
    void setDepthPercent(int depthPercent = 20);

private:
    Q_DISABLE_COPY(ChartPyramidSeries3D)
};

// Bands from the largest at the top down to a neck.
class ZARVEL_CHART_EXPORT ChartFunnelSeries : public ChartPyramidSeries
{
    Q_OBJECT
    Q_PROPERTY(int neckWidth READ neckWidth WRITE setNeckWidth)
public:
    ~ChartFunnelSeries() override;

    // A percentage of the funnel's height, 0 to 100.
    void setNeckHeightInPercents(double percent);
    // The neck holds the bands whose value is at most this.
    void setNeckHeightInValues(double value);
    bool isNeckHeightValue() const;
    double neckHeight() const;
    // Percent of half the funnel's width, 10 to 100.
    int neckWidth() const;
    void setNeckWidth(int width);

protected:
    ChartFunnelSeries(ChartFunnelSeriesPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartFunnelSeries)
};

class ZARVEL_CHART_EXPORT ChartFunnelSeries2D : public ChartFunnelSeries
{
    Q_OBJECT
public:
    ChartFunnelSeries2D();
    ~ChartFunnelSeries2D() override;

private:
    Q_DISABLE_COPY(ChartFunnelSeries2D)
};

class ZARVEL_CHART_EXPORT ChartFunnelSeries3D : public ChartFunnelSeries
{
    Q_OBJECT
public:
    ChartFunnelSeries3D();
    ~ChartFunnelSeries3D() override;

    int depthPercent() const;
    void setDepthPercent(int depthPercent = 20);

private:
    Q_DISABLE_COPY(ChartFunnelSeries3D)
};

class ZARVEL_CHART_EXPORT ChartPyramidView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPyramidView2D(QObject *parent = nullptr);
    ~ChartPyramidView2D() override;
};

class ZARVEL_CHART_EXPORT ChartPyramidView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPyramidView3D(QObject *parent = nullptr);
    ~ChartPyramidView3D() override;
};

class ZARVEL_CHART_EXPORT ChartFunnelView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartFunnelView2D(QObject *parent = nullptr);
    ~ChartFunnelView2D() override;
};

class ZARVEL_CHART_EXPORT ChartFunnelView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartFunnelView3D(QObject *parent = nullptr);
    ~ChartFunnelView3D() override;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(Position position READ position WRITE setPosition)
public:
    enum Position
    {
        Left = 0,
        Right = 1,
        Center = 2,
    };

    ChartPyramidSeriesLabel();
    ~ChartPyramidSeriesLabel() override;

    Position position() const;
    void setPosition(Position position);
    bool isInside() const;

protected:
    ChartPyramidSeriesLabel(ChartPyramidSeriesLabelPrivate &d, QObject *parent);
};

class ZARVEL_CHART_EXPORT ChartPyramidViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPyramidViewItem(ChartView *view, GraphicsItem *parent);
    ~ChartPyramidViewItem() override;

    void calculateSeriesLayout() override;
};

class ZARVEL_CHART_EXPORT ChartFunnelViewItem : public ChartPyramidViewItem
{
    Q_OBJECT
public:
    using ChartPyramidViewItem::ChartPyramidViewItem;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeriesItem : public ChartSeriesItem
{
public:
    ChartPyramidSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartPyramidSeriesItem() override;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    virtual void calculatePointLayout(const QRect &rect);

    // The total and number of counted parts, their heights, the gap and
    // the rectangle of the whole body, which leaves room for side labels.
    bool calculateSeriesParams(const QRect &rect, double &total, int &count, QRectF &pyramidRect);
    // The part items by the screen point key, ascending; of equal keys the
    // later item comes first.
    void sortDataPoints(int key, QList<class ChartPyramidSeriesPartItem *> &list) const;
    int findDataPointIndex(ChartDataPoint *point) const;
    void calculateLabelLayout();
    void drawLegendComponent(QPainter *p, const QRect &rect, const QColor &start, const QColor &final,
                             const QColor &border);
    int gap() const { return m_gap; }

protected:
    double m_labelWidth = 0;
    int m_gap = 0;
};

class ZARVEL_CHART_EXPORT ChartFunnelSeriesItem : public ChartPyramidSeriesItem
{
public:
    ChartFunnelSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartFunnelSeriesItem() override;

    void paint(QPainter *p) override;
    void createPointsItem() override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void calculatePointLayout(const QRect &rect) override;

    void drawLegendComponent(QPainter *p, const QRect &rect, const QColor &start, const QColor &final,
                             const QColor &border);
    // In pixels; (-1, -1) before the layout.
    QSizeF neckSize() const { return m_neck; }

private:
    QSizeF m_neck = QSizeF(-1, -1);
};

// The funnel's points container: the first part is painted last, over its
// neighbours.
class ZARVEL_CHART_EXPORT FunnelpointsItem : public GraphicsItem
{
    Q_OBJECT
public:
    using GraphicsItem::GraphicsItem;
    void paint(QPainter *p) override;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeriesPartItem : public ChartSeriesPointItem
{
public:
    using ChartSeriesPointItem::ChartSeriesPointItem;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    // Where a side label meets the outline, else the band's centre.
    virtual QPointF markerPoint() const;

    // 0: (height, height); 1: (top, bottom) below the body's top; 2, 3: the
    // body's top-left and bottom-right corners. Others read (0, 0).
    QPointF dataPointScreenPoint(int key) const;
    void setDataPointScreenPoint(int key, const QPointF &point);
    void calculateBoundingRect();
    QRectF boundingRect() const { return m_bounds; }
    bool isVisible() const { return m_visible; }
    void calculatePyramidPoints(const QRectF &rect, double depth, double offset, double top, double bottom,
                                QPointF &left, QPointF &right) const;
    QColor borderColor() const;

protected:
    // The body rectangle, or an empty one when the part has no band to show.
    QRectF bodyRect() const;

    bool m_visible = true;
    QPointF m_screen[4];
    QRectF m_bounds;
};

class ZARVEL_CHART_EXPORT ChartFunnelSeriesPartItem : public ChartPyramidSeriesPartItem
{
public:
    using ChartPyramidSeriesPartItem::ChartPyramidSeriesPartItem;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    QPointF markerPoint() const override;
    void calculateFunnelPoints(const QRectF &rect, double depth, const QSizeF &neck, double top, double bottom,
                               QPointF &left, QPointF &right) const;
};

class ZARVEL_CHART_EXPORT ChartPyramidSeriesLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    using ChartSeriesLabelItem::ChartSeriesLabelItem;

    void calculateLayout() override;
    void paint(QPainter *p) override;

private:
    friend class ChartPyramidLabelBoxesPrivate;
    QRectF m_painted;
};

#endif
