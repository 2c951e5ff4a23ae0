// SPDX-License-Identifier: MIT
#ifndef CHARTSERIES2D_H
#define CHARTSERIES2D_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartaxis.h>
#include <ZarvelChart/chartdata.h>
#include <ZarvelChart/chartserieslabel.h>
#include <ZarvelChart/chartseries.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcolor.h>

class ChartAxisItem;
class ChartSeries2DPrivate;

// The base of every series drawn over a Cartesian 2D view: its points, the
// scale types of its arguments and values, and which axes it is bound to.
class ZARVEL_CHART_EXPORT ChartSeries2D : public ChartSeries
{
    Q_OBJECT
public:
    enum ScaleType
    {
        ScaleQualitative = 0,
        ScaleNumerical = 1,
        ScaleDateTime = 2,
    };
    Q_ENUM(ScaleType)

    ~ChartSeries2D() override;

    ChartDataTablePrivate *data() const override;

    ChartDataPoint *addAxisPointY(double value, const QString &axisLabel = QString());
    ChartDataPoint *addY(double value, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addY(const QVariant &value, const QString &label, const QColor &color);
    ChartDataPoint *addXY(double xvalue, double yvalue, const QString &label = QString(),
                          const QColor &color = QColor());
    ChartDataPoint *addXY(const QPointF &value, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addXY(const QVariant &xvalue, const QVariant &yvalue, const QString &label,
                          const QColor &color);
    QList<ChartDataPoint *> addXY(const QList<QPointF> &values, const QList<QString> &labels = {},
                                  const QList<QColor> &colors = {});
    QList<ChartDataPoint *> addXY(const QList<double> &xvalues, const QList<double> &yvalues,
                                  const QList<QString> &labels = {}, const QList<QColor> &colors = {});
    ChartDataPoint *addXYY1(double xvalue, double yvalue, double yvalue1, const QString &label = QString(),
                            const QColor &color = QColor());
    ChartDataPoint *addXYY1Y2Y3(const QString &argX, double yvalue, double yvalue1, double yvalue2,
                                double yvalue3, const QString &label = QString(), const QColor &color = QColor());
    void remove(int index);
    void removeRange(int index, int n);
    void clear();
    int count() const;
    void reserve(int size);
    ChartDataPoint *at(int index) const;

    void setName(const QString &name);
    QString name() const;
    void setLegendText(const QString &text);
    QString legendText() const;
    void setPointLegendFormat(const QString &format);
    QString pointLegendFormat() const;

    ScaleType xScaleType() const;
    void setXScaleType(ScaleType type);
    ScaleType yScaleType() const;
    void setYScaleType(ScaleType type);
    // The codes the axes read.
    int argumentScaleType() const;
    int valueScaleType() const;
    bool isSecondaryAxisX() const;
    void setSecondaryAxisX(bool secondary);
    bool isSecondaryAxisY() const;
    void setSecondaryAxisY(bool secondary);

protected:
    ChartSeries2D(ChartSeries2DPrivate &d, QObject *parent);

private:
    Q_DISABLE_COPY(ChartSeries2D)
};


// A series item bound to an X and a Y axis item, mapping values to pixels.
class ZARVEL_CHART_EXPORT Chart2DViewSeriesItem : public ChartSeriesItem
{
public:
    Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sortPoints);
    ~Chart2DViewSeriesItem() override;

    // After the axis ranges were computed: sorts the points by X when asked.
    virtual void afterUpdateRange();
    virtual void beforeUpdateRange();

    ChartAxisItem *axisItemX() const { return m_axisItemX; }
    ChartAxisItem *axisItemY() const { return m_axisItemY; }
    void setAxisItemX(ChartAxisItem *item) { m_axisItemX = item; }
    void setAxisItemY(ChartAxisItem *item) { m_axisItemY = item; }
    // (NaN, NaN) while the item is not bound to both axes.
    QPointF screenPoint(double x, double y) const;

protected:
    ChartAxisItem *m_axisItemX = nullptr;
    ChartAxisItem *m_axisItemY = nullptr;
    bool m_sortPoints;
};

// The data label of one point of a 2D series: measured, placed at an angle
// at the end of a connector line (or centred on its point) and arranged
// against the other labels of the view.
class ZARVEL_CHART_EXPORT Chart2DViewSeriesLabelItem : public ChartSeriesLabelItem
{
    Q_OBJECT
public:
    Chart2DViewSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem, GraphicsItem *parent);
    ~Chart2DViewSeriesLabelItem() override;

    virtual QPointF locationPoint() const;
    virtual double locationAngle() const;
    virtual QSizeF locationSize() const;

    // The plot area of the label's view; null when a link is missing.
    virtual QRect formRect() const;
    void calculateLayout() override;
    void calculateLayout(QPointF anchor);
    void calculateLayout(QPointF anchor, const QString &text);
    void calculateLayout(const QPointF &anchor, double angle, const QString &text);
    ChartSmartLabel *smartLabel() override { return &m_smartLabel; }

    // Where paint(QPainter *) draws the label; null when it draws none.
    virtual QRectF paintedBox() const;

    void paint(QPainter *p) override;
    void paint(QPainter *p, const QPointF &anchor);
    void paint(QPainter *p, const QPointF &anchor, const QString &text);
    void paint(QPainter *p, const QPointF &anchor, double angle, const QString &text);

protected:
    // Tells the view how far the box reaches out of the plot area.
    virtual void reportBounds(const QRectF &box);

private:
    // The label box and its inner text room at an angle; false when the
    // anchor lies outside the plot area (one pixel of grace).
    bool angledBox(const QPointF &anchor, double angle, const QString &text, QRectF &box, QRectF &inner,
                   QPointF &end, double &radians) const;
    bool centredBox(const QPointF &anchor, const QString &text, QRectF &box) const;

    ChartSmartLabel m_smartLabel;
};

#endif
