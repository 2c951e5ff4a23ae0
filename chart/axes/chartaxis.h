// SPDX-License-Identifier: MIT
#ifndef CHARTAXIS_H
#define CHARTAXIS_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>
#include <ZarvelChart/chartseries.h>

#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

class ChartAxis;
class ChartAxisGridLinesPrivate;
class ChartAxisItem;
class ChartAxisLabelPrivate;
class ChartAxisPrivate;
class ChartAxisRangePrivate;
class ChartAxisTickMarksPrivate;
class ChartAxisTitlePrivate;
class ChartAxisConstantLinePrivate;
class ChartAxisCustomLabelPrivate;
class ChartAxisIntervalStreakPrivate;
class ChartFillDrawHelper;
class ChartLineDrawHelper;
class ChartView;

// The texts beside the ticks.
class ZARVEL_CHART_EXPORT ChartAxisLabel : public ChartObject
{
public:
    explicit ChartAxisLabel(QObject *parent = nullptr);
    ~ChartAxisLabel() override;

    QFont font() const;
    void setFont(const QFont &font);
    // Degrees.
    int angle() const;
    void setAngle(int angle);
    bool antialiasing() const;
    void setAntialiasing(bool on);
    bool isVisible() const;
    void setVisible(bool visible);
    // Handed to the scale type map; its lowest place marker is the value.
    QString format() const;
    void setFormat(const QString &format);
    // The own colour, else the chart theme's.
    QColor textColor() const;
    void setTextColor(const QColor &color);

private:
    ZVL_DECLARE_PRIVATE(ChartAxisLabel)
};

class ZARVEL_CHART_EXPORT ChartAxisTitle : public ChartObject
{
public:
    explicit ChartAxisTitle(QObject *parent = nullptr);
    ~ChartAxisTitle() override;

    QString text() const;
    void setText(const QString &text);
    QFont font() const;
    void setFont(const QFont &font);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool isVisible() const;
    void setVisible(bool visible);
    bool antialiasing() const;
    void setAntialiasing(bool on);
    QColor textColor() const;
    void setTextColor(const QColor &color);

private:
    ZVL_DECLARE_PRIVATE(ChartAxisTitle)
};

class ZARVEL_CHART_EXPORT ChartAxisTickMarks : public ChartObject
{
public:
    explicit ChartAxisTickMarks(QObject *parent = nullptr);
    ~ChartAxisTickMarks() override;

    bool isVisible() const;
    void setVisible(bool visible);
    bool isMinorVisible() const;
    void setMinorVisible(bool visible);
    int thickness() const;
    void setThickness(int thickness);
    int minorThickness() const;
    void setMinorThickness(int thickness);
    int length() const;
    void setLength(int length);
    int minorLength() const;
    void setMinorLength(int length);
    // The marks cross the axis line into the plot area.
    bool isCrossAxis() const;
    void setCrossAxis(bool cross);

private:
    ZVL_DECLARE_PRIVATE(ChartAxisTickMarks)
};

class ZARVEL_CHART_EXPORT ChartAxisGridLines : public ChartObject
{
public:
    explicit ChartAxisGridLines(QObject *parent);
    ~ChartAxisGridLines() override;

    bool isVisible() const;
    void setVisible(bool visible);
    bool isMinorVisible() const;
    void setMinorVisible(bool visible);
    ChartLineDrawHelper *lineHelper() const;
    ChartLineDrawHelper *minorLineHelper() const;
    // The chart theme's colours; there are no own ones.
    QColor color() const;
    QColor minorColor() const;

private:
    ZVL_DECLARE_PRIVATE(ChartAxisGridLines)
};

// A band between two axis values across the plot area. Abstract: a derived
// class names its legend entry.
class ZARVEL_CHART_EXPORT ChartAxisIntervalStreak : public ChartObject, public ChartLegendInterface
{
public:
    ChartAxisIntervalStreak();
    ~ChartAxisIntervalStreak() override;

    QString name() const;
    void setName(const QString &name);
    void setLegendName(const QString &name);
    // The legend name when set, else the name.
    QString getLegendName() const;
    bool isVisible() const;
    void setVisible(bool visible);
    bool isLegendVisible() const;
    void setLegendVisible(bool visible);
    ChartFillDrawHelper *fillHelper() const;
    // A bound given as text goes through the axis' scale type map; setting
    // it as a number empties the text.
    QString getAxisMinValue() const;
    void setAxisMinValue(const QString &value);
    void setAxisMinValue(double value);
    double getAxisMinValueInternal() const;
    QString getAxisMaxValue() const;
    void setAxisMaxValue(const QString &value);
    void setAxisMaxValue(double value);
    double getAxisMaxValueInternal() const;
    QColor color() const;
    void setColor(const QColor &color);
    QColor getColor2() const;
    void setColor2(const QColor &color);
    // The own colours, else the chart theme's strip colours.
    QColor getActualColor() const;
    QColor getActualColor2() const;
    void drawLegendComponent(QPainter *p, const QRect &r) override;

private:
    ZVL_DECLARE_PRIVATE(ChartAxisIntervalStreak)
};

// A text at an axis value; held by the axis but neither drawn nor measured.
class ZARVEL_CHART_EXPORT ChartAxisCustomLabel : public ChartObject
{
public:
    ChartAxisCustomLabel();
    ~ChartAxisCustomLabel() override;

    QString text() const;
    void setText(const QString &text);
    QString axisValue() const;
    void setAxisValue(const QString &value);
    void setAxisValue(double value);
    double axisValueInternal() const;

private:
    ZVL_DECLARE_PRIVATE(ChartAxisCustomLabel)
};

// A line across the plot area at an axis value, with a text beside it.
class ZARVEL_CHART_EXPORT ChartAxisConstantLine : public ChartObject, public ChartLegendInterface
{
public:
    ChartAxisConstantLine();
    ~ChartAxisConstantLine() override;

    QString text() const;
    void setText(const QString &text);
    QFont font() const;
    void setFont(const QFont &font);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool antialiasing() const;
    void setAntialiasing(bool on);
    bool isVisible() const;
    void setVisible(bool visible);
    ChartLineDrawHelper *lineHelper() const;
    QString axisValue() const;
    void setAxisValue(const QString &value);
    void setAxisValue(double value);
    double axisValueInternal() const;
    bool isLegendVisible() const;
    void setLegendVisible(bool visible);
    void showTextBelow(bool below);
    bool isTextBelow() const;
    QColor color() const;
    void setColor(const QColor &color);
    void setLegendName(const QString &name);
    bool isShowBehind() const;
    void setShowBehind(bool behind);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    // The own colours, else the chart theme's.
    QColor getActualTextColor() const;
    QColor getActualColor() const;
    // The legend name when set, else the text.
    const QString &legendName() const override;
    void drawLegendComponent(QPainter *p, const QRect &r) override;

private:
    ZVL_DECLARE_PRIVATE(ChartAxisConstantLine)
};

// The whole range of an axis and the part of it that is shown.
class ZARVEL_CHART_EXPORT ChartAxisRange : public QObject
{
public:
    explicit ChartAxisRange(ChartAxis *axis);
    ~ChartAxisRange() override;

    double minValue() const;
    double maxValue() const;
    bool sideMargins() const;
    bool showZeroLevel() const;
    bool isAutoRange() const;
    double viewMinValue() const;
    double viewMaxValue() const;
    bool isViewAutoRange() const;
    double zoomLimit() const;

    // While the view range follows the whole range it takes the same bound.
    void setMinValue(double value);
    void setMaxValue(double value);
    void setAutoRange(bool on);
    void setSideMargins(bool on);
    void setShowZeroLevel(bool on);
    // Switched on, the view range becomes the whole range.
    void setViewAutoRange(bool on);
    void setViewMinValue(double value);
    void setViewMaxValue(double value);
    void setZoomLimit(double limit);

    // From the points of the series bound to item, unless autoRange is off.
    void updateRange(ChartAxisItem *item);
    // Side margins, zero level and the widening of a range of one value.
    void correct(ChartAxisItem *item);

private:
    void updateLayout();
    ZVL_DECLARE_PRIVATE(ChartAxisRange)
};

// The settings of one direction of a 2D view. It draws nothing itself: the
// item tree makes an axis item from it at every rebuild.
class ZARVEL_CHART_EXPORT ChartAxis : public QObject
{
    Q_OBJECT
public:
    enum Alignment
    {
        // Left of a vertical axis, below a horizontal one.
        AxisNear = 0,
        AxisFar = 1,
    };

    // An axis of a kind the library does not know, made by a derived class.
    explicit ChartAxis(ChartView *view);
    ~ChartAxis() override;

    virtual bool isVertical() const = 0;
    virtual bool isValuesAxis() const = 0;
    // Added on both sides of an automatic range.
    virtual double calcSideMarginsValue(double minValue, double maxValue) const = 0;
    virtual ChartAxis *perpendecularAxis() const;
    virtual void updateAxisPos(const QRect &boundingRect);

    ChartView *view() const;
    ChartAxisLabel *label() const;
    ChartAxisTitle *title() const;
    ChartAxisTickMarks *tickMarks() const;
    ChartAxisGridLines *gridLines() const;
    ChartAxisRange *range() const;
    class ChartScaleTypeMap *scaleTypeMap() const;
    QRect boundingRect() const;
    // One above the previous axis made in the process; never reused.
    unsigned axisID() const;
    bool isSecondary() const;
    // The scale type code the last range update took from the first bound
    // series: 0 qualitative, 1 numerical, 2 date-time.
    int scaleType() const;
    void setScaleType(int scaleType);

    bool isVisible() const;
    void setVisible(bool visible);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    int thickness() const;
    void setThickness(int thickness);
    int minorCount() const;
    void setMinorCount(int count);
    bool isReversed() const;
    void setReversed(bool reversed);
    bool isInterlaced() const;
    void setInterlaced(bool interlaced);
    bool gridSpacingAuto() const;
    void setGridSpacingAuto(bool on);
    // With gridSpacingAuto, the step of the last layout.
    double gridSpacing() const;
    void setGridSpacing(double spacing);
    bool isAllowZoom() const;
    void setAllowZoom(bool allow);
    bool isLogarithmic() const;
    void setLogarithmic(bool on);
    double logarithmicBase() const;
    void setLogarithmicBase(double base);
    // The own colour, else the chart theme's.
    QColor color() const;
    void setColor(const QColor &color);
    QColor interlacedStartColor() const;
    QColor interlacedFinalColor() const;
    void setInterlacedStartColor(const QColor &color);
    void setInterlacedFinalColor(const QColor &color);

    double minValue() const;
    double maxValue() const;
    void setMinValue(double value);
    void setMaxValue(double value);
    // Leaves autoRange as it is.
    void setFixedRange(double minValue, double maxValue);
    void setAutoRange(bool on);
    double viewMinValue() const;
    double viewMaxValue() const;
    // Leaves viewAutoRange as it is: while it is on, the next range update
    // replaces this view range.
    void setFixedViewRange(double minValue, double maxValue);
    bool isViewAutoRange() const;
    void setViewAutoRange(bool on);
    bool sideMargins() const;
    void setSideMargins(bool on);
    bool showZeroLevel() const;
    void setShowZeroLevel(bool on);
    double zoomLimit() const;
    void setZoomLimit(double limit);
    bool isGridLinesVisible() const;
    void setGridLinesVisible(bool visible);
    bool isMinorGridLinesVisible() const;
    void setMinorGridLinesVisible(bool visible);
    QColor gridLinesColor() const;
    QColor minorGridLinesColor() const;

    // The pixel of a value in the bounding rectangle, rounded half up; a
    // range of no width puts every value at its start edge.
    double valueToPoint(double value) const;
    // Unrounded, from the view range alone.
    double pointFromValue(double value);
    // 0 when the view range has no width.
    double valueFromPoint(const QPoint &pt);
    // Takes the scale type from the first bound series, remakes the scale
    // type map and recomputes the range.
    void updateRange(ChartAxisItem *item);

    // Not owned: whoever adds one keeps it alive; one deleted on its own
    // drops out of the list. Null and repeats are ignored.
    void appendConstantLine(ChartAxisConstantLine *line);
    void removeConstantLine(ChartAxisConstantLine *line);
    QList<ChartAxisConstantLine *> constantLines() const;
    void appendIntervalStreak(ChartAxisIntervalStreak *streak);
    void removeIntervalStreak(ChartAxisIntervalStreak *streak);
    QList<ChartAxisIntervalStreak *> intervalStreaks() const;
    void appendCustomLabel(ChartAxisCustomLabel *label);
    void removeCustomLabel(ChartAxisCustomLabel *label);
    QList<ChartAxisCustomLabel *> customLabels() const;

    // A new item of this axis' kind under parent.
    ChartAxisItem *createItem(class GraphicsItem *parent);
    // Used by the view that owns the axis.
    void setSecondary(bool secondary);

protected:
    ChartAxis(ChartAxisPrivate &d, ChartView *view);
    void internalUpdate(ChartObject::UpdateOptions opt);

private:
    friend class ChartAxisRange;
    ZVL_DECLARE_PRIVATE(ChartAxis)
    Q_DISABLE_COPY(ChartAxis)
};

// The argument axis.
class ZARVEL_CHART_EXPORT ChartAxisX : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartAxisX(ChartView *view);
    ~ChartAxisX() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double minValue, double maxValue) const override;
    ChartAxis *perpendecularAxis() const override;
};

// The values axis.
class ZARVEL_CHART_EXPORT ChartAxisY : public ChartAxis
{
    Q_OBJECT
public:
    explicit ChartAxisY(ChartView *view);
    ~ChartAxisY() override;
    bool isVertical() const override;
    bool isValuesAxis() const override;
    double calcSideMarginsValue(double minValue, double maxValue) const override;
    ChartAxis *perpendecularAxis() const override;
};

#endif
