// SPDX-License-Identifier: MIT
#ifndef CHARTSERIES_H
#define CHARTSERIES_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

#include <vector>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class ChartDataFormula;
class ChartDataPoint;
class ChartDataTablePrivate;
class ChartLegendItem;
class ChartSeriesLabel;
class ChartSeriesPrivate;
class ChartSeriesPointItem;
class ChartView;
class ChartViewItem;

// The shadow settings of a series.
class ZARVEL_CHART_EXPORT ChartShadowStyle
{
public:
    ChartShadowStyle();
    void resetDefault();

    bool shadow;
    QColor lightShadowColor;
    QColor darkShadowColor;
    int transparency;
    // -1: the series' default angle.
    int angle;
    int size;
};

// A legend entry.
class ZARVEL_CHART_EXPORT ChartLegendInterface
{
public:
    virtual ~ChartLegendInterface();
    virtual const QString &legendName() const = 0;
    virtual void drawLegendComponent(QPainter *p, const QRect &rect) = 0;
};

// One data set with its appearance; each series kind derives from it.
class ZARVEL_CHART_EXPORT ChartSeries : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool isAlternateColor READ isAlternateColor WRITE setAlternateColor)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool isShadow READ isShadow WRITE setShadow)
public:
    ~ChartSeries() override;

    virtual bool isShadow() const;
    virtual ChartDataTablePrivate *data() const = 0;

    ChartView *view() const;
    void internalUpdate(ChartObject::UpdateOptions opt);

    // The own colour, else the final colour of the series' palette entry in
    // its chart's theme (black outside a chart).
    QColor color() const;
    // An invalid colour returns the series to the palette.
    void setColor(const QColor &color);
    bool isAlternateColor() const;
    void setAlternateColor(bool alternate);
    bool isVisible() const;
    void setVisible(bool visible);
    void setShadow(bool shadow);
    int shadowAngle() const;
    int shadowTransparency() const;
    const ChartShadowStyle &shadowStyle() const;

    // Empties the series' points and replaces its formula (the old one is
    // deleted); a new formula fills the points at once. update asks the
    // chart to rebuild.
    void setDataFormula(ChartDataFormula *formula, bool update = true);
    ChartDataFormula *dataFormula() const;
    // The data label settings; null for a kind without labels.
    ChartSeriesLabel *label() const;

protected:
    ChartSeries(ChartSeriesPrivate &d, QObject *parent);

private:
    ZVL_DECLARE_PRIVATE(ChartSeries)
    Q_DISABLE_COPY(ChartSeries)
};

// The item of one series inside a view item; also its legend entry.
class ZARVEL_CHART_EXPORT ChartSeriesItem : public GraphicsItem, public ChartLegendInterface
{
public:
    // Its parent is the view item's series container, which must exist.
    ChartSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem);
    ~ChartSeriesItem() override;

    virtual void createPointsItem();
    virtual void calculateLayout();
    virtual void updateRange();
    // One entry for the series, or one per point with alternate colours.
    virtual void addToLegend(ChartLegendItem *legendItem);
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    virtual ChartSeriesPointItem *createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    const QString &legendName() const override;
    // A point of the series took another value. A kind that can show it
    // without building its items again takes it in, sets dirty to the
    // widget area to paint again and rangeStale when an automatic axis
    // range may have moved, and returns true; false asks for a rebuild.
    virtual bool pointChanged(ChartDataPoint *point, QRect *dirty, bool *rangeStale);
    // Whether the points may be kept as plain (point, value) pairs rather
    // than one item each: for a kind that draws no marker, label or legend
    // entry of a point, a million points then cost megabytes, not hundreds.
    // Such points have no items: nothing of them is hit or painted alone.
    virtual bool canKeepPlainPoints() const;

    // The points in container order, held as items or plain pairs alike.
    int pointCount() const;
    ChartDataPoint *pointAt(int index) const;
    // The value the value axis maps (the first value, or what a kind made
    // of it); NaN for a slot without a point.
    double pointValueAt(int index) const;
    bool keepsPlainPoints() const { return m_plain; }
    // Orders plain pairs by compare on their points (items are ordered in
    // the points container).
    void sortPlainPoints(int (*compare)(const void *, const void *));

    ChartSeries *series() const;
    ChartView *view() const;
    ChartViewItem *viewItem() const { return m_viewItem; }
    ChartDataTablePrivate *data() const { return m_data; }
    GraphicsItem *pointsItem() const { return m_pointsItem; }
    // The own colour, else the palette's start colour.
    QColor beginColor() const;
    // A lighter own colour, else the palette's final colour.
    QColor endColor() const;

protected:
    ChartDataTablePrivate *m_data;
    ChartViewItem *m_viewItem;
    GraphicsItem *m_pointsItem = nullptr;
    GraphicsItem *m_labelsItem = nullptr;

private:
    struct PlainPoint
    {
        ChartDataPoint *point;
        double value;
    };
    mutable QString m_legendName;
    std::vector<PlainPoint> m_plainPoints;
    bool m_plain = false;
};

// The item of one data point; with alternate colours also a legend entry.
class ZARVEL_CHART_EXPORT ChartSeriesPointItem : public GraphicsItem, public ChartLegendInterface
{
public:
    ChartSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent);
    ~ChartSeriesPointItem() override;

    const QString &legendName() const override;
    void drawLegendComponent(QPainter *p, const QRect &rect) override;
    virtual void updateMinMaxRange(double &min, double &max) const;

    ChartDataPoint *point() const { return m_point; }
    double internalValue() const { return m_internalValue; }
    // The series item above the points container.
    ChartSeriesItem *seriesItem() const;
    QColor startColor() const;
    QColor finalColor() const;

protected:
    double m_internalValue;
    ChartDataPoint *m_point;

private:
    mutable QString m_legendName;
};

#endif
