// SPDX-License-Identifier: MIT
#ifndef CHARTAXISITEM_H
#define CHARTAXISITEM_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>

class ChartAxis;
class ChartSeriesItem;

// What the axis items of every view kind share: the series bound to the
// axis, the step search and the conversions between values and axis units
// (logarithms on a logarithmic axis).
class ZARVEL_CHART_EXPORT ChartAxisItem : public GraphicsItem
{
    Q_OBJECT
public:
    // No axis has more major ticks than this, nor more minor positions than
    // ten times as many: a step that would give more is widened.
    static constexpr int maxTicks = 1000;
    // A computed step shows at most this many intervals over the visible
    // range: a long axis is read as a short one is.
    static constexpr int maxIntervals = 10;

    ChartAxisItem(ChartAxis *axis, GraphicsItem *parent);
    ~ChartAxisItem() override;

    virtual void createItem() = 0;
    // Computes the step and ticks for rect; returns the room the axis needs
    // across its direction.
    virtual int calcSize(const QRect &rect, int labelSize) = 0;
    virtual void setBoundingRect(const QRect &rect) = 0;

    // Null once the axis is gone.
    ChartAxis *axis() const;
    double gridSpacing() const { return m_gridSpacing; }
    // The live bound series items, in binding order.
    QList<ChartSeriesItem *> seriesItems() const;
    void addSeriesItem(ChartSeriesItem *item);

    double rangeMinValue() const;
    double rangeMaxValue() const;
    // The visible part of the range.
    double rangeMinValueItem() const;
    double rangeMaxValueItem() const;
    double valueToAxis(double v) const;
    double axisToValue(double a) const;
    double axisRangeMinValue() const;
    double axisRangeMaxValue() const;
    // The major step: 1, 2 or 5 times a power of ten, the smallest that
    // keeps ticks minDistance pixels apart.
    double calculateGridSpacing(double range, double length, double minDistance) const;

    // The smallest of 1, 2, 5 times a power of ten at or above r (r
    // itself when that overflows or underflows); 1 for an r that is not
    // positive.
    static double niceStepAbove(double r);
    // The most major ticks an axis of the given pixel length shows: one per
    // two pixels, at most maxTicks.
    static int tickLimit(int length);

protected:
    bool isLogarithmicScale() const;

    QList<QPointer<ChartSeriesItem>> m_seriesItems;
    // Guarded: the host may delete the axis while the item is shown.
    QPointer<ChartAxis> m_axis;
    double m_gridSpacing = 1.0;
};

class Chart2DViewAxisItem;

// Walks the major or the minor tick positions of an item's visible range.
class ZARVEL_CHART_EXPORT ChartAxisViewTickEnumerator
{
public:
    ChartAxisViewTickEnumerator(Chart2DViewAxisItem *item, bool minor);

    // False once the positions are exhausted.
    bool getNext(double &value);

private:
    Chart2DViewAxisItem *m_item;
    bool m_minor;
    int m_minorCount = 0;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_spacing = 0;
    double m_minorStep = 0;
    int m_index = 0;
    double m_current = 0;
    int m_yielded = 0;
    bool m_done = false;
    // Positions worked out in advance (between calendar ticks).
    QList<double> m_list;
    bool m_fromList = false;
};

// The axis of a Cartesian view: its ticks, room, painting, hit test, wheel
// zoom and scroll bar.
class ZARVEL_CHART_EXPORT Chart2DViewAxisItem : public ChartAxisItem
{
    Q_OBJECT
public:
    struct ChartAxisViewTick
    {
        double value = 0;
        QString text;
        // The rotated label's bounds, rounded.
        QSize labelSize = QSize(-1, -1);
        // The unrotated text.
        QSizeF textSize = QSizeF(-1, -1);
    };

    Chart2DViewAxisItem(ChartAxis *axis, GraphicsItem *parent);
    ~Chart2DViewAxisItem() override;

    void createItem() override;
    int calcSize(const QRect &rect, int labelSize) override;
    // Also hands the rectangle to the axis.
    void setBoundingRect(const QRect &rect) override;

    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Moves the view range with a drag of the plot area.
    virtual void formDragging(int dx, int dy);

    // The caller deletes it.
    ChartAxisViewTickEnumerator *createTickMarksEnumerator(bool minor);
    void createTickMarks(QRect rect);
    const QList<ChartAxisViewTick> &ticks() const { return m_ticks; }
    // The calendar step of a date-time axis' ticks
    // (ChartDateTimeScaleTypeMap::step), -1 while the ticks step evenly.
    int dateTimeStep() const { return m_dateStep; }
    int size() const { return m_size; }
    QRect bounds() const { return m_bounds; }
    bool isVertical() const;
    bool isScollBarVisible() const;
    // Pixels per value over the visible range.
    double scale() const;
    // A value distance as pixels over the whole range.
    double distanceToPoint(double d) const;
    int calcLabelSize() const;
    QRectF scrollBarRect() const { return m_scrollBarRect; }
    QRectF thumbRect() const { return m_thumbRect; }
    bool isDragging() const { return m_dragging; }

    // Inside the plot area, for the view's plot item.
    void drawGridLines(QPainter *p, const QRect &plotRect);
    void drawInterlaced(QPainter *p, const QRect &plotRect);
    void drawStrips(QPainter *p, const QRect &plotRect);
    // The constant lines drawn behind the series or in front of them.
    void drawConstantLines(QPainter *p, const QRect &plotRect, bool behind);

    void drawTickMarks(QPainter *p);
    void drawLabels(QPainter *p);
    void drawTitle(QPainter *p);
    void drawScrollBar(QPainter *p);

private:
    // The pixel of a value along the axis, as the painting uses it.
    int pixel(double value) const;
    void appendTick(double value, double labelStep);
    // Where a value lies from the start of an axis length pixels long.
    double along(double value, int length) const;
    // Whether tick i keeps its label when every every-th one is shown.
    bool labelShown(qsizetype i, qsizetype every) const;
    // The first tick whose label (of those shown) comes too close to the
    // one before; -1 when none does.
    qsizetype labelsCrowded(int length, qsizetype every) const;
    void thinLabels(int length);
    // The step and ticks for an axis length pixels long.
    void chooseTicks(int length);
    double axisLength() const;
    int nearTextSide() const;
    void moveViewBy(double delta);

    QList<ChartAxisViewTick> m_ticks;
    int m_dateStep = -1;
    // The length the ticks were chosen for.
    int m_tickLength = -1;
    QRect m_bounds;
    int m_size = 0;
    bool m_dragging = false;
    QPoint m_lastPos;
    QRectF m_scrollBarRect;
    QRectF m_thumbRect;
};

#endif
