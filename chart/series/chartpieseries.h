// SPDX-License-Identifier: MIT
#ifndef CHARTPIESERIES_H
#define CHARTPIESERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartseries.h>
#include <ZarvelChart/chartserieslabel.h>
#include <ZarvelChart/chartview.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

class ChartBorder;
class ChartDataPoint;
class ChartDataTablePrivate;
class ChartDoughnutSeries2DPrivate;
class ChartDoughnutSeries3DPrivate;
class ChartModelController;
class ChartPieDrawHelper;
class ChartPieSeries2DPrivate;
class ChartPieSeries3DPrivate;
class ChartPieSeriesLabel;
class ChartPieSeriesPrivate;

// The circular series: every point is a slice whose share of the circle is
// its value's share of the series' total (negative and missing values count
// nothing).
class ZARVEL_CHART_EXPORT ChartPieSeries : public ChartSeries
{
    Q_OBJECT
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)
    Q_PROPERTY(bool isExploded READ isExploded)
    Q_PROPERTY(int explodeRelativeSizePercent READ explodeRelativeSizePercent WRITE setExplodeRelativeSizePercent)
public:
    ~ChartPieSeries() override;

    ChartDataTablePrivate *data() const override;
    // Null when a label of another kind was set.
    ChartPieSeriesLabel *label() const;
    // The border's own colour, else the theme's pie border colour.
    QColor borderColor() const;
    ChartBorder *border() const;

    // Degrees; a positive turn moves the first slice's start counter-clockwise.
    int rotation() const;
    void setRotation(int rotation);
    // The depth of the 3D kinds, 0 to 200.
    int heightPercent() const;
    void setHeightPercent(int percent);
    bool isExploded() const;
    int explodeRelativeSizePercent() const;
    void setExplodeRelativeSizePercent(int percent);

    // A special slice is moved out of the pie.
    ChartDataPoint *add(double value, bool special = false, const QString &label = QString(),
                        const QColor &color = QColor());
    int count() const;
    ChartDataPoint *at(int index) const;
    void remove(int index);
    void clear();

    // Made on first use: a slice's value is read from the X column (row),
    // its label from the Y column (row).
    ChartModelController *modelController();
    QAbstractItemModel *model();
    void setModel(QAbstractItemModel *model);

protected:
    ChartPieSeries(ChartPieSeriesPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPieSeries)
};

class ZARVEL_CHART_EXPORT ChartPieSeries2D : public ChartPieSeries
{
    Q_OBJECT
public:
    ChartPieSeries2D();
    ~ChartPieSeries2D() override;

protected:
    ChartPieSeries2D(ChartPieSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPieSeries2D)
};

class ZARVEL_CHART_EXPORT ChartDoughnutSeries2D : public ChartPieSeries2D
{
    Q_OBJECT
    Q_PROPERTY(int holePercent READ holePercent WRITE setHolePercent)
public:
    ChartDoughnutSeries2D();
    ~ChartDoughnutSeries2D() override;

    // The hole's radius in percent of the outer radius.
    int holePercent() const;
    void setHolePercent(int percent);

protected:
    ChartDoughnutSeries2D(ChartPieSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartDoughnutSeries2D)
};

class ZARVEL_CHART_EXPORT ChartPieSeries3D : public ChartPieSeries2D
{
    Q_OBJECT
    Q_PROPERTY(int aspectAngle READ aspectAngle WRITE setAspectAngle)
public:
    ChartPieSeries3D();
    ~ChartPieSeries3D() override;

    // The tilt in degrees: 90 looks straight down on the pie.
    int aspectAngle() const;
    void setAspectAngle(int angle);

protected:
    ChartPieSeries3D(ChartPieSeries3DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPieSeries3D)
};

class ZARVEL_CHART_EXPORT ChartDoughnutSeries3D : public ChartDoughnutSeries2D
{
    Q_OBJECT
public:
    ChartDoughnutSeries3D();
    ~ChartDoughnutSeries3D() override;

    int aspectAngle() const;
    void setAspectAngle(int angle);

protected:
    ChartDoughnutSeries3D(ChartDoughnutSeries3DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartDoughnutSeries3D)
};

// The views of the pie kinds: every pie series of a view is laid into the
// same square.
class ZARVEL_CHART_EXPORT ChartPieView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPieView2D(QObject *parent = nullptr);
    ~ChartPieView2D() override;
};

class ZARVEL_CHART_EXPORT ChartPieView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPieView3D(QObject *parent = nullptr);
    ~ChartPieView3D() override;
};

class ZARVEL_CHART_EXPORT ChartPieSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(ChartPieSeriesLabel::PieLabelPosition position READ position WRITE setPosition)
    Q_PROPERTY(bool isInside READ isInside)
public:
    enum PieLabelPosition
    {
        PieLabelOutside = 0,
        PieLabelInside = 1,
        // Turned along the radius; the 3D kinds do not show it.
        PieLabelRadial = 2,
    };
    Q_ENUM(PieLabelPosition)

    explicit ChartPieSeriesLabel(QObject *parent = nullptr);
    ~ChartPieSeriesLabel() override;

    PieLabelPosition position() const;
    void setPosition(PieLabelPosition position);
    bool isInside() const;
};

class ZARVEL_CHART_EXPORT ChartPieViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    ChartPieViewItem(ChartView *view, GraphicsItem *parent);
    ~ChartPieViewItem() override;

    void calculateSeriesLayout() override;
};

class ZARVEL_CHART_EXPORT ChartPieSeriesItem : public ChartSeriesItem
{
public:
    ChartPieSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartPieSeriesItem() override;

    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    // The square the pie is drawn in, inside R less the room of the labels.
    virtual void calcInternalArea(const QRectF &rect);

    void calculatePointLayout(const QRect &rect);
    void calculateLabelLayout();
    void calculateValues();
    void calcScreenPoints(const QRectF &rect);
    void sortedDataDrawing(QPainter *p);
    QRectF internalBoundingRect() const { return m_internalRect; }

private:
    QRectF m_internalRect;
};

class ZARVEL_CHART_EXPORT ChartPieSeriesSliceItem : public ChartSeriesPointItem
{
public:
    ChartPieSeriesSliceItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartPieSeriesSliceItem() override;

    void paint(QPainter *p) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    // Lays the slice out from angle a and moves a to its end.
    void calculateLayout(double &angle);

    ChartPieDrawHelper *pieDrawHelper() const { return m_helper.get(); }
    QPointF basePoint() const { return m_basePoint; }
    double valueFraction() const { return m_fraction; }
    void setValueFraction(double fraction) { m_fraction = fraction; }

protected:
    std::unique_ptr<ChartPieDrawHelper> m_helper;
    QPointF m_basePoint;
    double m_fraction = 0;
};

class ZARVEL_CHART_EXPORT ChartPie3DSeriesSliceItem : public ChartPieSeriesSliceItem
{
public:
    // The keys of the screen points.
    enum
    {
        StartPoint = 0,
        EndPoint = 1,
        Angles = 2,
        Radii = 3,
        Center = 4,
        Depth = 5,
        PlainCenter = 6,
    };

    using ChartPieSeriesSliceItem::ChartPieSeriesSliceItem;

    void paint(QPainter *p) override;
    // (0, 0) when the key is missing.
    QPointF screenPoint(int key) const;
    void setScreenPoint(int key, const QPointF &point);
    void removeAllScreenPoints();
    bool isEmptyScreenPoints() const;

    void calcScreenPointsSlice(const QPointF &center, double &angle, double radiusX, double radiusY, double inner,
                               double total, double fullArea, double depth);
    // The middle of the slice's rim on the top ellipse.
    QPointF markerPoint() const;
    void prepareDataDrawing(QPainter *p, ChartDataPoint *point, bool exploded, int omittedParts);

private:
    // Implicitly shared by Qt: a copy costs nothing until written.
    QMap<int, QPointF> m_points;
};

// The labels container of a pie view: it keeps the labels painted so far in
// one paint apart from each other.
class ZARVEL_CHART_EXPORT ChartPieLabelsItem : public GraphicsItem
{
    Q_OBJECT
public:
    explicit ChartPieLabelsItem(GraphicsItem *parent);
    ~ChartPieLabelsItem() override;

    void paint(QPainter *p) override;
    // The move that takes rect off every label recorded so far: downwards
    // for a label on the right half (angle counter-clockwise, radians),
    // upwards on the left, the order in which the slices run.
    QPointF calculateOffset(double angle, const QRectF &rect) const;
    void addLabelRectangle(const QRectF &rect);

private:
    friend class ChartPieLabelBoxesPrivate;
    QList<QRectF> m_rects;
};

class ZARVEL_CHART_EXPORT ChartSliceLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    ChartSliceLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem, GraphicsItem *parent);
    ~ChartSliceLabelItem() override;

    void calculateLayout() override;
    void paint(QPainter *p) override;
    ChartPieSeriesLabel::PieLabelPosition position() const;

    bool prepareDataToCalcDataPointLabelRect(const QRectF &viewRect, QSizeF &size, QPointF &markerPoint,
                                             QRectF &rect) const;
    bool calcDataPointLabelDropLine(const QRectF &rect, const QPointF &marker, QPointF &p1, QPointF &p2,
                                    bool underline, bool nearestPoint, bool third) const;

    QPointF attachPoint() const { return m_attach; }
    QPointF markerPoint() const { return m_marker; }
    double angle() const { return m_angle; }

private:
    friend class ChartPieLabelBoxesPrivate;
    ChartPieLabelsItem *container() const;
    bool is3D() const;
    void paint2D(QPainter *p);
    void paint3D(QPainter *p);

    QPointF m_attach;
    QPointF m_marker;
    QPointF m_underlineEnd;
    QRectF m_rect;
    double m_angle = 0;
    QRectF m_painted;
};

#endif
