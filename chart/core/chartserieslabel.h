// SPDX-License-Identifier: MIT
#ifndef CHARTSERIESLABEL_H
#define CHARTSERIESLABEL_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

#include <limits>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class ChartBorder;
class ChartDataPoint;
class ChartFillDrawHelper;
class ChartSeriesLabelItem;
class ChartSeriesLabelPrivate;
class ChartSeriesPointItem;

// How a label item takes part in the arrangement of overlapping labels.
struct ZARVEL_CHART_EXPORT ChartSmartLabel
{
    bool mayGrow = true;
    bool placed = true;
    int angleRange = 360;
    int resultAngle = -1;
    int maxDistancePercent = 300;
    double resultDistance = std::numeric_limits<double>::max();
    QPoint anchor;
    QSize labelSize = QSize(-1, -1);
    QSize markerSize = QSize(-1, -1);
    double startAngle = 0;
    int distance = 0;
};

// The data label settings of a series.
class ZARVEL_CHART_EXPORT ChartSeriesLabel : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(bool showLines READ showLines WRITE setShowLines)
    Q_PROPERTY(int lineLength READ lineLength WRITE setLineLength)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    explicit ChartSeriesLabel(QObject *parent = nullptr);
    ~ChartSeriesLabel() override;

    // The point's own label text; else its value: "0" when below 1e-6 in
    // magnitude, through format() when one is set and accepted
    // (zvl_formatChartValue), else with six significant digits.
    virtual QString pointLabel(ChartDataPoint *point, int valueIndex = -1) const;

    QFont font() const;
    void setFont(const QFont &font);
    bool isVisible() const;
    void setVisible(bool visible);
    // Invalid: the theme, then the point's colour decides.
    QColor textColor() const;
    void setTextColor(const QColor &color);
    QColor lineColor() const;
    void setLineColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    // The own colour, else the theme's.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    bool showLines() const;
    void setShowLines(bool show);
    int lineLength() const;
    void setLineLength(int length);
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    QString format() const;
    void setFormat(const QString &format);
    ChartBorder *border() const;
    ChartFillDrawHelper *fillHelper() const;

Q_SIGNALS:
    void fontChanged(QFont font);
    void visibleChanged(bool visible);

protected:
    ChartSeriesLabel(ChartSeriesLabelPrivate &d, QObject *parent);

private:
    ZVL_DECLARE_PRIVATE(ChartSeriesLabel)
    Q_DISABLE_COPY(ChartSeriesLabel)
};


// The data label of one point.
class ZARVEL_CHART_EXPORT ChartSeriesLabelItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem, GraphicsItem *parent);
    ~ChartSeriesLabelItem() override;

    virtual void calculateLayout();
    // Null unless the item takes part in the arrangement.
    virtual ChartSmartLabel *smartLabel();

    ChartSeriesLabel *label() const { return m_label; }
    ChartSeriesPointItem *pointItem() const { return m_pointItem; }
    // The label's colour, else the theme's, else the point's start colour
    // darkened.
    QColor textColor() const;
    QColor borderColor() const;
    QColor linkColor() const;

protected:
    // Guarded: a host may delete the label while its items are shown.
    QPointer<ChartSeriesLabel> m_label;
    ChartSeriesPointItem *m_pointItem;
};

class ZARVEL_CHART_EXPORT ChartSeriesLabelConnectorPainterBase
{
public:
    ChartSeriesLabelConnectorPainterBase(QPointF start, QPointF end, QRectF labelRect);

    // The box of a label of size (plus border on each side) placed at point
    // in the direction angle (radians); inner gets the room for the text.
    static QRectF calcBorderBoundsForTangentDrawing(const QPointF &point, double angle, const QSizeF &size,
                                                    int border, QRectF &inner);

    QPointF start;
    QPointF end;
    QRectF labelRect;
};

class ZARVEL_CHART_EXPORT ChartSeriesLabelLineConnectorPainter : public ChartSeriesLabelConnectorPainterBase
{
public:
    ChartSeriesLabelLineConnectorPainter(QPointF start, QPointF end, double angle, QRectF labelRect);
    void drawFillLine(QPainter *painter, ChartSeriesLabel *label, const QColor &color);

    double angle;
};

#endif
