// SPDX-License-Identifier: MIT
#ifndef CHARTPOLARVIEW_H
#define CHARTPOLARVIEW_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartaxis.h>
#include <ZarvelChart/chartaxisitem.h>
#include <ZarvelChart/chartview.h>
#include <ZarvelChart/chartview2d.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

class ChartLineDrawHelper;
class ChartPolarAxisXPrivate;
class ChartPolarAxisYPrivate;
class ChartPolarView2DPrivate;
class ChartPolarViewItem;
class ChartSeriesItem;

// A view that lays its series on a circle: the argument runs once around
// it, clockwise from the start angle, the value from the centre out.
class ZARVEL_CHART_EXPORT ChartPolarView2D : public ChartView
{
    Q_OBJECT
public:
    enum Type
    {
        Circle = 0,
        Polygon = 1,
    };
    Q_ENUM(Type)

    explicit ChartPolarView2D(QObject *parent = nullptr);
    ~ChartPolarView2D() override;

    // Null once the host deleted it.
    ChartAxis *axisX() const;
    ChartAxis *axisY() const;
    // Degrees clockwise from 12 o'clock.
    int startAngle() const;
    void setStartAngle(int angle);
    Type type() const;
    void setType(Type type);
    void updateLayout(ChartViewItem *item, QRect rect);

    // The plot area's settings, shared with the 2D view.
    ChartViewForm *form() const;
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

private:
    ChartPolarView2DPrivate *dp() const;
    Q_DISABLE_COPY(ChartPolarView2D)
};

// The argument axis: once around the circle.
class ZARVEL_CHART_EXPORT ChartPolarAxisX : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartPolarAxisX(ChartView *view);
    ~ChartPolarAxisX() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double minValue, double maxValue) const override;
};

// The value axis: from the centre (the range minimum) to the rim.
class ZARVEL_CHART_EXPORT ChartPolarAxisY : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartPolarAxisY(ChartView *view);
    ~ChartPolarAxisY() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double minValue, double maxValue) const override;
};

// What both polar axis items draw inside the circle, behind the series.
class ZARVEL_CHART_EXPORT ChartPolarAxisItem : public ChartAxisItem
{
    Q_OBJECT
public:
    ChartPolarAxisItem(ChartAxis *axis, GraphicsItem *parent);
    ~ChartPolarAxisItem() override;

    virtual void paintGridLines(QPainter *p) = 0;
    virtual void paintInterlaced(QPainter *p) = 0;
    virtual void paintConstantLines(QPainter *p, bool behind) = 0;
    virtual void paintStrips(QPainter *p) = 0;

    ChartPolarViewItem *viewItem() const;
    bool isPolygonAreaStyle() const;
};

struct ZARVEL_CHART_EXPORT ChartPolarAxisXItemTick
{
    double value = 0;
    QString text;
    QSize labelSize = QSize(-1, -1);
    QSizeF textSize = QSizeF(-1, -1);
    // Top-left corner of the label.
    QPointF position;
};

struct ZARVEL_CHART_EXPORT ChartPolarAxisYItemTick
{
    double value = 0;
    QString text;
    QSize labelSize = QSize(-1, -1);
    QSizeF textSize = QSizeF(-1, -1);
};

class ZARVEL_CHART_EXPORT ChartPolarAxisXItem : public ChartPolarAxisItem
{
    Q_OBJECT
public:
    ChartPolarAxisXItem(ChartAxis *axis, GraphicsItem *parent);
    ~ChartPolarAxisXItem() override;

    // Radians counter-clockwise from 3 o'clock, y up.
    double valueToAngle(double value) const;
    int size() const { return m_size; }
    const QList<ChartPolarAxisXItemTick> &ticks() const { return m_ticks; }
    const QList<double> &minorTicks() const { return m_minorTicks; }
    double circleStartValue() const { return m_circleStart; }
    double circleEndValue() const { return m_circleEnd; }
    QRect bounds() const { return m_bounds; }

    void createItem() override;
    int calcSize(const QRect &rect, int labelSize) override;
    void setBoundingRect(const QRect &rect) override;
    void createTickMarks();

    void paint(QPainter *p) override;
    void paintGridLines(QPainter *p) override;
    void paintInterlaced(QPainter *p) override;
    void paintConstantLines(QPainter *p, bool behind) override;
    void paintStrips(QPainter *p) override;

private:
    QPointF rimPoint(double angle, double radius) const;

    QList<ChartPolarAxisXItemTick> m_ticks;
    QList<double> m_minorTicks;
    QRect m_bounds;
    int m_size = 0;
    double m_circleStart = 0;
    double m_circleEnd = 0;
    int m_centerX = 0;
    int m_centerY = 0;
    int m_radius = 0;
};

class ZARVEL_CHART_EXPORT ChartPolarAxisYItem : public ChartPolarAxisItem
{
    Q_OBJECT
public:
    ChartPolarAxisYItem(ChartAxis *axis, GraphicsItem *parent);
    ~ChartPolarAxisYItem() override;

    // Pixels from the centre; 0 for a range of no width.
    double valueToRadius(double value) const;
    int size() const { return m_size; }
    const QList<ChartPolarAxisYItemTick> &ticks() const { return m_ticks; }
    const QList<double> &minorTicks() const { return m_minorTicks; }
    // Where the axis line, its tick marks and labels lie.
    QRect axisBand() const { return m_axisBand; }
    QRect bounds() const { return m_bounds; }

    void createItem() override;
    int calcSize(const QRect &rect, int labelSize) override;
    void setBoundingRect(const QRect &rect) override;
    void createTickMarks(const QRect &rect);

    void paint(QPainter *p) override;
    void paintGridLines(QPainter *p) override;
    void paintInterlaced(QPainter *p) override;
    void paintConstantLines(QPainter *p, bool behind) override;
    void paintStrips(QPainter *p) override;

private:
    // A circle of the given radius, or the polygon that stands for it.
    void paintRing(QPainter *p, double radius, const QColor &color, ChartLineDrawHelper *helper);
    bool mirrored() const;

    QList<ChartPolarAxisYItemTick> m_ticks;
    QList<double> m_minorTicks;
    QRect m_axisBand;
    QRect m_bounds;
    int m_size = 0;
    int m_centerX = 0;
    int m_centerY = 0;
    int m_radius = 0;
};

// The item of a polar view: lays out the circle, binds the series to the
// two axes and paints the plot area behind them.
class ZARVEL_CHART_EXPORT ChartPolarViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPolarViewItem(ChartView *view, GraphicsItem *parent);
    ~ChartPolarViewItem() override;

    ChartPolarAxisXItem *axisXItem() const { return m_axisXItem; }
    ChartPolarAxisYItem *axisYItem() const { return m_axisYItem; }
    GraphicsItem *axesItem() const { return m_axesItem; }
    QPoint center() const { return QPoint(m_centerX, m_centerY); }
    int radius() const { return m_radius; }
    // How far labels reach beyond the bounding rectangle, per side.
    QMargins labelOverflow() const { return m_overflow; }
    // Laid out right to left: the argument runs counter-clockwise and the
    // value axis stands right of the centre.
    bool isMirrored() const;

    QPointF screenPoint(const ChartSeriesItem *item, double x, double value) const;
    void checkLabelBounds(const QRectF &rect);
    // The polygon through the major argument ticks at radius.
    void paintPolygonLine(QPainter *p, double radius, const QColor &color, ChartLineDrawHelper *helper);
    // Its corners, clockwise on screen from the first tick.
    QList<QPointF> polygonPoints(double radius) const;
    ChartAxisItem *appendAxisItem(GraphicsItem *parent, ChartAxis *axis);

    void paint(QPainter *p) override;
    void calculateItem(QRect &rect, int axisLabelSize) override;
    void updateRange() override;
    bool refreshRanges() override;
    void createItem() override;
    void calculateSeriesLayout() override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;

private:
    GraphicsItem *m_axesItem = nullptr;
    ChartPolarAxisXItem *m_axisXItem = nullptr;
    ChartPolarAxisYItem *m_axisYItem = nullptr;
    QMargins m_overflow;
    int m_centerX = 0;
    int m_centerY = 0;
    int m_radius = 0;
};

#endif
