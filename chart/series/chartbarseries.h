// SPDX-License-Identifier: MIT
#ifndef CHARTBARSERIES_H
#define CHARTBARSERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartseries2d.h>
#include <ZarvelChart/chartserieslabel.h>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

class ChartBarSeries2DPrivate;
class ChartBarSeriesLabel;
class ChartBarSeriesLabelPrivate;
class ChartBorder;
class ChartFillDrawHelper;
class ChartModelController;
class ChartStackedBarSeries2DPrivate;

// One filled bar per point, from the base level to the value; the bar
// series of a view share each category side by side.
class ZARVEL_CHART_EXPORT ChartBarSeries2D : public ChartSeries2D
{
    Q_OBJECT
public:
    ChartBarSeries2D();
    ~ChartBarSeries2D() override;

    // Null when a label of another kind was set.
    ChartBarSeriesLabel *label() const;
    // The width of a category's group of bars, in X units.
    qreal width() const;
    void setWidth(qreal width);
    // Whether the series takes a slot of its own in each category.
    bool isSideBySide() const;
    void setSideBySide(bool sideBySide);
    // The gap between neighbouring bars is this plus one, in pixels.
    int distanceFixed() const;
    void setDistanceFixed(int distance);
    // The alpha of the fill colours, 0 to 255.
    int transparency() const;
    void setTransparency(int transparency);
    ChartFillDrawHelper *fillHelper() const;
    ChartBorder *border() const;

    // Made on first use: the value of a bar is read from the X column (row),
    // its category label from the Y column (row).
    ChartModelController *modelController();
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

protected:
    ChartBarSeries2D(ChartBarSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartBarSeries2D)
};

// Bars of the series of one stack group piled on each other.
class ZARVEL_CHART_EXPORT ChartStackedBarSeries2D : public ChartBarSeries2D
{
    Q_OBJECT
public:
    ChartStackedBarSeries2D();
    ~ChartStackedBarSeries2D() override;

    // The height each pile is scaled to; 0 leaves the sums as they are.
    qreal stackHeight() const;
    void setStackHeight(qreal level = 100.0);
    int stackGroup() const;
    void setStackGroup(int group);

private:
    Q_DISABLE_COPY(ChartStackedBarSeries2D)
};

// The labels of a bar series: beyond the bar's end or in its centre.
class ZARVEL_CHART_EXPORT ChartBarSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(ChartBarSeriesLabel::BarLabelPosition position READ position WRITE setPosition)
public:
    enum BarLabelPosition
    {
        ChartBarLabelTop = 0,
        ChartBarLabelCenter = 1,
    };
    Q_ENUM(BarLabelPosition)

    explicit ChartBarSeriesLabel(QObject *parent = nullptr);
    ~ChartBarSeriesLabel() override;

    BarLabelPosition position() const;
    void setPosition(BarLabelPosition position);
};

// The item of a bar series: where its bars stand among the bar series of
// the view. Its point items paint the bars.
class ZARVEL_CHART_EXPORT ChartBarSeriesItem : public Chart2DViewSeriesItem
{
public:
    ChartBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartBarSeriesItem() override;

    void beforeUpdateRange() override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;

    int barsPerCategory() const { return m_barsPerCategory; }
    // -1 until the view's bars were distributed.
    int slot() const { return m_slot; }
    bool isFirstOfGroup() const { return m_firstOfGroup; }

protected:
    int m_barsPerCategory = 0;
    int m_slot = -1;
    bool m_firstOfGroup = true;
};

class ZARVEL_CHART_EXPORT ChartStackedBarSeriesItem : public ChartBarSeriesItem
{
public:
    ChartStackedBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartStackedBarSeriesItem() override;

    void updateRange() override;
    ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartBarSeriesPointItem : public ChartSeriesPointItem
{
public:
    using ChartSeriesPointItem::ChartSeriesPointItem;

    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    // The bar in pixels; empty before the distribution.
    virtual QRectF getScreenRect() const;

protected:
    // The bar's left and right X values, or false before the distribution.
    bool barSpan(double gapPixels, double *left, double *right) const;
};

class ZARVEL_CHART_EXPORT ChartStackedBarSeriesPointItem : public ChartBarSeriesPointItem
{
public:
    using ChartBarSeriesPointItem::ChartBarSeriesPointItem;

    QRectF getScreenRect() const override;
    // The pile's sums below this bar and with it, set by the stacking.
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    void setPile(double bottom, double top);

private:
    double m_bottom = 0;
    double m_top = 0;
};

class ZARVEL_CHART_EXPORT ChartBarSeriesLabelItem : public Chart2DViewSeriesLabelItem
{
    Q_OBJECT
public:
    using Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem;

    QPointF locationPoint() const override;
    double locationAngle() const override;
    void calculateLayout() override;
    void paint(QPainter *p) override;
};

#endif
