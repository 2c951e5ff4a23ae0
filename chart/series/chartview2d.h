// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW2D_H
#define CHARTVIEW2D_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartaxis.h>
#include <ZarvelChart/chartview.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>

class ChartAxisItem;
class ChartFillDrawHelper;
class ChartSeriesItem;
class ChartView2DPrivate;
class ChartViewFormItem;

// A Cartesian view: four axes around a plot area.
class ZARVEL_CHART_EXPORT ChartView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartView2D(QObject *parent = nullptr);
    ~ChartView2D() override;

    ChartAxis *axisX() const;
    ChartAxis *axisY() const;
    ChartAxis *secondaryAxisX() const;
    ChartAxis *secondaryAxisY() const;
    // Null for an identifier none of the four axes has.
    ChartAxis *axis(unsigned axisID) const;

    bool isRotated() const;
    void setRotated(bool rotated);
    bool isZoomEnabled() const;
    void setZoomEnabled(bool enabled);
    bool isScrollBarEnabled() const;
    void setScrollBarEnabled(bool enabled);
    QRect boundingRect() const;
    void updateLayout(ChartViewItem *item, QRect rect);

    // The plot area's settings.
    class ChartViewForm *form() const;
    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);

protected:
    ChartView2D(ChartView2DPrivate &d, QObject *parent);

private:
    ChartView2DPrivate *d2() const;
    Q_DISABLE_COPY(ChartView2D)
};

// Background and border of a view's plot area.
class ZARVEL_CHART_EXPORT ChartViewForm : public ChartObject
{
public:
    explicit ChartViewForm(ChartView *view);
    ~ChartViewForm() override;

    ChartView *view() const;
    // The 2D area part of the chart's theme; null outside a chart.
    class ChartAreas2DTheme *theme() const;
    // Stored, never painted: a brush with a style only suppresses the
    // plot area's own background.
    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    // The own colour, else the theme's.
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    ChartFillDrawHelper *fillHelper() const;
    // The own fill when it fills, else the theme's.
    ChartFillDrawHelper *currentFillHelper() const;
    virtual ChartViewFormItem *createItem(GraphicsItem *parent);

private:
    QBrush m_backgroundBrush;
    QColor m_backgroundColor;
    QColor m_borderColor;
    ChartFillDrawHelper *m_fillHelper;
};

// The plot area: background, border, bands and grid lines of the axes, and
// the series clipped to it.
class ZARVEL_CHART_EXPORT ChartViewFormItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartViewFormItem(ChartViewForm *form, GraphicsItem *parent);
    ~ChartViewFormItem() override;

    QRect bounds() const { return m_bounds; }
    void calculateItem(const QRect &rect);
    GraphicsItem *createSeriesItem();
    GraphicsItem *seriesItem() const { return m_seriesItem; }
    ChartAxisItem *axisItem(ChartAxis *axis) const;
    QPointF screenPoint(const ChartSeriesItem *item, double x, double y) const;
    bool findScollBarAxis() const;
    void handleCursor(Qt::CursorShape shape);

    void paint(QPainter *p) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class Chart2DViewItem *viewItem() const;

    // Guarded: the host may delete the form while the item is shown.
    QPointer<ChartViewForm> m_form;
    QRect m_bounds;
    GraphicsItem *m_seriesItem = nullptr;
    bool m_dragging = false;
    QPoint m_lastPos;
};

// The item of a 2D view: binds series to axes, computes ranges, places the
// axes around the plot area and routes input to them.
class ZARVEL_CHART_EXPORT Chart2DViewItem : public ChartViewItem
{
    Q_OBJECT
public:
    Chart2DViewItem(ChartView *view, GraphicsItem *parent);
    ~Chart2DViewItem() override;

    ChartViewFormItem *viewFormItem() const { return m_formItem; }
    GraphicsItem *axisItem() const { return m_axesItem; }
    void addAxisItem(ChartAxis *axis);
    // Widens the margins by what a data label sticks out of the view.
    void checkLabelBounds(const QRectF &labelRect);

    void createItem() override;
    void updateRange() override;
    bool refreshRanges() override;
    // Data labels over an axis or past the chart's edge are left out.
    void leaveOutStrayLabels();
    void calculateItem(QRect &rect, int axisLabelSize) override;
    int calculateAxisLabelSize() override;

    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    ChartView2D *view2D() const;
    // The series items in the series container.
    QList<ChartSeriesItem *> seriesItems() const;

private:
    bool hasPlotArea() const;

    GraphicsItem *m_plotItem = nullptr;
    GraphicsItem *m_axesItem = nullptr;
    ChartViewFormItem *m_formItem = nullptr;
    QRect m_labelMargins;
};


#endif
