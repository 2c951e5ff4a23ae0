// SPDX-License-Identifier: MIT
#ifndef CHARTPOINTSERIES_H
#define CHARTPOINTSERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartmarker.h>
#include <ZarvelChart/chartseries2d.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

class ChartPointSeriesLabel;
class ChartPointSeriesLabelPrivate;
class ChartPointSeriesPrivate;
class ChartModelController;
QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

// A scatter series: a marker at each point.
class ZARVEL_CHART_EXPORT ChartPointSeries : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartPointSeries();
    ~ChartPointSeries() override;

    // The label when it is a point series label, else null.
    ChartPointSeriesLabel *label() const;

    int markerSize() const;
    void setMarkerSize(int size);
    bool markerBorderVisible() const;
    void setMarkerBorderVisible(bool visible);
    ChartMarker::Type markerType() const;
    void setMarkerType(ChartMarker::Type type);
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);
    ChartMarker *marker() const;

    // The binding to an item model, made on first use (also by model() and
    // setModel()).
    ChartModelController *modelController() const;
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

protected:
    ChartPointSeries(ChartPointSeriesPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartPointSeries)
};


// The series item of a point series. Hit tests of its points go through a
// grid of their hit boxes built at the first test after a layout; the
// answer is the same first point in order that a walk over the points gives.
class ZARVEL_CHART_EXPORT ChartPointSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartPointSeriesItem() override;

    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
    void calculateLayout() override;
    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    // A plain point takes its new value in; the areas of its marker before
    // and after are painted again, and its hit box moves in the grid.
    bool pointChanged(ChartDataPoint *point, QRect *dirty, bool *rangeStale) override;
    // Plain point items ignore the mouse: the events skip them.
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct HitGrid
    {
        bool built = false;
        QRect area;
        int cell = 32;
        int columns = 0;
        int rows = 0;
        // Per cell, the indexes into the point list, ascending.
        std::vector<std::vector<int>> cells;
        // The points whose boxes reach outside the area, ascending: the
        // only ones a position outside it can hit.
        std::vector<int> outliers;
    };
    void buildHitGrid();
    void placeInGrid(int index, const QRectF &box, bool add);
    bool plainPoints() const;

    HitGrid m_grid;
    // Whether every point item is of the plain kind, once known.
    mutable int m_plain = -1;
};

class ZARVEL_CHART_EXPORT ChartPointSeriesPointItem : public ChartSeriesPointItem
{
public:
    ChartPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartPointSeriesPointItem() override;

    QPointF screenPoint() const;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    // The hit box: a square of twice the marker size halved (truncated).
    QRectF hitBox() const;
    // The widget area its marker paints.
    QRect paintedArea() const;
    // Takes the point's value in again.
    void takeValue();
    // The hit without the box test (the series item's grid made it).
    bool reportHit(ChartHitInfo *hitInfo) const;
};

// The labels of a point series, at an angle from their points.
class ZARVEL_CHART_EXPORT ChartPointSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(int angle READ angle WRITE setAngle)
public:
    explicit ChartPointSeriesLabel(QObject *parent = nullptr);
    ~ChartPointSeriesLabel() override;

    // Degrees counter-clockwise from the positive X axis; 45 at first.
    int angle() const;
    void setAngle(int angle);

protected:
    ChartPointSeriesLabel(ChartPointSeriesLabelPrivate &d, QObject *parent);
};


class ZARVEL_CHART_EXPORT ChartPointSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;

    QPointF locationPoint() const override;
    double locationAngle() const override;
};

#endif
