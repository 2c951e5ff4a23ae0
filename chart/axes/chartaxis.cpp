// SPDX-License-Identifier: MIT
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisinterfaces_p.h"

#include "chart.h"
#include "chartaxisitem.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartscaletypemap.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme.h"
#include "chartview.h"
#include "chartview_p.h"

#include <QtCore/qatomic.h>
#include <QtCore/qnumeric.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Bounds stay finite; where both reach this far the span of the range
// would not, and both are halved.
constexpr double largestBound = DBL_MAX;

QAtomicInteger<unsigned> lastAxisID;

ChartAxisTheme *axisTheme(const QObject *object)
{
    ChartTheme *theme = ChartTheme::themeTopParent(object);
    ChartAreas2DTheme *area = theme ? theme->area2DTheme() : nullptr;
    return area ? area->axisTheme() : nullptr;
}

bool isSet(const QColor &color)
{
    return color.spec() != QColor::Invalid;
}

double clampBound(double value)
{
    return std::clamp(value, -largestBound, largestBound);
}

// The base of a logarithmic axis, or 0 when the axis maps linearly (also
// for a base without a logarithm: not above 0, or 1).
double logBaseOf(const ChartAxis *axis)
{
    if (!axis || !axis->isLogarithmic())
        return 0;
    const double base = axis->logarithmicBase();
    return std::isfinite(base) && base > 0 && base != 1 ? base : 0;
}

// Where value lies between lo and hi, 0 to 1; halves keep the span finite
// for bounds near the largest doubles. A range without a finite, non-zero
// width has no scale: every value then sits at its start.
double fractionOf(double value, double lo, double hi, double base)
{
    if (base != 0) {
        // Nothing at or below zero has a place on a logarithmic scale.
        if (!(value > 0))
            return qQNaN();
        // A fixed range reaching zero or below starts a decade below its end.
        if (!(lo > 0))
            lo = hi > 0 ? std::min(1.0, hi / base) : 1.0;
        if (!(hi > 0))
            return 0.0;
        value = std::log(value);
        lo = std::log(lo);
        hi = std::log(hi);
    }
    const double half = hi / 2 - lo / 2;
    if (!std::isfinite(half) || half == 0)
        return 0.0;
    return (value / 2 - lo / 2) / half;
}

// Far from zero with a small span the data would vanish on one pixel row
// beside zero: zero is then no part of the range (a sixth, as spreadsheets
// judge it). A range of one value keeps zero.
bool spanSmallBesideZero(double min, double max)
{
    const double span = max - min;
    if (!(span > 0))
        return false;
    if (min > 0)
        return span < max / 6;
    if (max < 0)
        return span < -min / 6;
    return false;
}

} // namespace

ChartAxisViewInterface::~ChartAxisViewInterface() = default;
ChartAxisScaleTypes::~ChartAxisScaleTypes() = default;

const ChartAxisViewInterface *ChartAxisViewInterface::of(const ChartView *view)
{
    return view ? ChartViewPrivate::get(view)->axisView() : nullptr;
}

const ChartAxisScaleTypes *ChartAxisScaleTypes::of(const ChartSeries *series)
{
    return series ? ChartSeriesPrivate::get(series)->scaleTypes() : nullptr;
}

// ---------------------------------------------------------------- label

class ChartAxisLabelPrivate
{
public:
    virtual ~ChartAxisLabelPrivate() = default;
    QColor textColor;
    QFont font = QFont(QStringLiteral("Tahoma"), 8, 400);
    bool visible = true;
    bool antialiasing = false;
    int angle = 0;
    QString format;
};

ChartAxisLabel::ChartAxisLabel(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisLabel(new ChartAxisLabelPrivate)
{
}

ChartAxisLabel::~ChartAxisLabel() = default;

QFont ChartAxisLabel::font() const { return d_func()->font; }
int ChartAxisLabel::angle() const { return d_func()->angle; }
bool ChartAxisLabel::antialiasing() const { return d_func()->antialiasing; }
bool ChartAxisLabel::isVisible() const { return d_func()->visible; }
QString ChartAxisLabel::format() const { return d_func()->format; }

void ChartAxisLabel::setFont(const QFont &font) { d_func()->font = font; chartUpdate(UpdateView); }
void ChartAxisLabel::setAngle(int angle) { d_func()->angle = angle; chartUpdate(UpdateView); }
void ChartAxisLabel::setAntialiasing(bool on) { d_func()->antialiasing = on; chartUpdate(UpdateView); }
void ChartAxisLabel::setVisible(bool visible) { d_func()->visible = visible; chartUpdate(UpdateView); }
void ChartAxisLabel::setFormat(const QString &format) { d_func()->format = format; chartUpdate(UpdateView); }
void ChartAxisLabel::setTextColor(const QColor &color) { d_func()->textColor = color; chartUpdate(UpdateView); }

QColor ChartAxisLabel::textColor() const
{
    if (isSet(d_func()->textColor))
        return d_func()->textColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->axisLabelTextColor : QColor(Qt::black);
}

// ---------------------------------------------------------------- title

class ChartAxisTitlePrivate
{
public:
    QString text;
    QColor textColor;
    bool visible = false;
    QFont font = QFont(QStringLiteral("Tahoma"), 12, 400);
    bool antialiasing = true;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignBottom;
};

ChartAxisTitle::ChartAxisTitle(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisTitle(new ChartAxisTitlePrivate)
{
}

ChartAxisTitle::~ChartAxisTitle() = default;

QString ChartAxisTitle::text() const { return d_func()->text; }
QFont ChartAxisTitle::font() const { return d_func()->font; }
Qt::Alignment ChartAxisTitle::alignment() const { return d_func()->alignment; }
bool ChartAxisTitle::isVisible() const { return d_func()->visible; }
bool ChartAxisTitle::antialiasing() const { return d_func()->antialiasing; }

void ChartAxisTitle::setText(const QString &text) { d_func()->text = text; chartUpdate(UpdateView); }
void ChartAxisTitle::setFont(const QFont &font) { d_func()->font = font; chartUpdate(UpdateView); }
void ChartAxisTitle::setAlignment(Qt::Alignment a) { d_func()->alignment = a; chartUpdate(UpdateView); }
void ChartAxisTitle::setVisible(bool visible) { d_func()->visible = visible; chartUpdate(UpdateView); }
void ChartAxisTitle::setAntialiasing(bool on) { d_func()->antialiasing = on; chartUpdate(UpdateView); }
void ChartAxisTitle::setTextColor(const QColor &color) { d_func()->textColor = color; chartUpdate(UpdateView); }

QColor ChartAxisTitle::textColor() const
{
    if (isSet(d_func()->textColor))
        return d_func()->textColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->axisTitleTextColor : QColor(Qt::black);
}

// ---------------------------------------------------------------- tick marks

class ChartAxisTickMarksPrivate
{
public:
    virtual ~ChartAxisTickMarksPrivate() = default;
    bool visible = true;
    bool minorVisible = true;
    bool crossAxis = false;
    int thickness = 1;
    int minorThickness = 1;
    int length = 5;
    int minorLength = 2;
};

ChartAxisTickMarks::ChartAxisTickMarks(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisTickMarks(new ChartAxisTickMarksPrivate)
{
}

ChartAxisTickMarks::~ChartAxisTickMarks() = default;

bool ChartAxisTickMarks::isVisible() const { return d_func()->visible; }
bool ChartAxisTickMarks::isMinorVisible() const { return d_func()->minorVisible; }
int ChartAxisTickMarks::thickness() const { return d_func()->thickness; }
int ChartAxisTickMarks::minorThickness() const { return d_func()->minorThickness; }
int ChartAxisTickMarks::length() const { return d_func()->length; }
int ChartAxisTickMarks::minorLength() const { return d_func()->minorLength; }
bool ChartAxisTickMarks::isCrossAxis() const { return d_func()->crossAxis; }

void ChartAxisTickMarks::setVisible(bool v) { d_func()->visible = v; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorVisible(bool v) { d_func()->minorVisible = v; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setThickness(int t) { d_func()->thickness = t; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorThickness(int t) { d_func()->minorThickness = t; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setLength(int l) { d_func()->length = l; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorLength(int l) { d_func()->minorLength = l; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setCrossAxis(bool c) { d_func()->crossAxis = c; chartUpdate(UpdateView); }

// ---------------------------------------------------------------- grid lines

class ChartAxisGridLinesPrivate
{
public:
    bool visible = true;
    bool minorVisible = false;
    QColor color;
    QColor minorColor;
    ChartLineDrawHelper *lineHelper = nullptr;
    ChartLineDrawHelper *minorLineHelper = nullptr;
};

ChartAxisGridLines::ChartAxisGridLines(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisGridLines(new ChartAxisGridLinesPrivate)
{
    Q_D(ChartAxisGridLines);
    d->lineHelper = new ChartLineDrawHelper(this);
    d->minorLineHelper = new ChartLineDrawHelper(this);
}

ChartAxisGridLines::~ChartAxisGridLines() = default;

bool ChartAxisGridLines::isVisible() const { return d_func()->visible; }
bool ChartAxisGridLines::isMinorVisible() const { return d_func()->minorVisible; }
ChartLineDrawHelper *ChartAxisGridLines::lineHelper() const { return d_func()->lineHelper; }
ChartLineDrawHelper *ChartAxisGridLines::minorLineHelper() const { return d_func()->minorLineHelper; }
void ChartAxisGridLines::setVisible(bool v) { d_func()->visible = v; chartUpdate(UpdateView); }
void ChartAxisGridLines::setMinorVisible(bool v) { d_func()->minorVisible = v; chartUpdate(UpdateView); }

QColor ChartAxisGridLines::color() const
{
    if (isSet(d_func()->color))
        return d_func()->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->gridLinesColor : QColor(Qt::lightGray);
}

QColor ChartAxisGridLines::minorColor() const
{
    if (isSet(d_func()->minorColor))
        return d_func()->minorColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->gridLinesMinorColor : QColor(Qt::lightGray);
}

// ---------------------------------------------------------------- streaks, labels, lines

class ChartAxisIntervalStreakPrivate
{
public:
    bool visible = true;
    bool legendVisible = true;
    QString name;
    QString legendName;
    QString axisMinValue;
    QString axisMaxValue;
    double axisMinValueInternal = 0;
    double axisMaxValueInternal = 0;
    QColor color;
    QColor color2;
    ChartFillDrawHelper *fillHelper = nullptr;
};

ChartAxisIntervalStreak::ChartAxisIntervalStreak()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisIntervalStreak(new ChartAxisIntervalStreakPrivate)
{
    Q_D(ChartAxisIntervalStreak);
    d->fillHelper = new ChartFillDrawHelper(this);
    d->fillHelper->setFillStyle(Qt::SolidPattern);
}

ChartAxisIntervalStreak::~ChartAxisIntervalStreak() = default;

QString ChartAxisIntervalStreak::name() const { return d_func()->name; }
void ChartAxisIntervalStreak::setName(const QString &name) { d_func()->name = name; chartUpdate(UpdateView); }
void ChartAxisIntervalStreak::setLegendName(const QString &name) { d_func()->legendName = name; chartUpdate(UpdateView); }
QString ChartAxisIntervalStreak::getLegendName() const
{
    return d_func()->legendName.isEmpty() ? d_func()->name : d_func()->legendName;
}
bool ChartAxisIntervalStreak::isVisible() const { return d_func()->visible; }
void ChartAxisIntervalStreak::setVisible(bool v) { d_func()->visible = v; chartUpdate(UpdateView); }
bool ChartAxisIntervalStreak::isLegendVisible() const { return d_func()->legendVisible; }
void ChartAxisIntervalStreak::setLegendVisible(bool v) { d_func()->legendVisible = v; chartUpdate(UpdateView); }
ChartFillDrawHelper *ChartAxisIntervalStreak::fillHelper() const { return d_func()->fillHelper; }
QString ChartAxisIntervalStreak::getAxisMinValue() const { return d_func()->axisMinValue; }
void ChartAxisIntervalStreak::setAxisMinValue(const QString &v) { d_func()->axisMinValue = v; chartUpdate(UpdateView); }
void ChartAxisIntervalStreak::setAxisMinValue(double v)
{
    d_func()->axisMinValueInternal = v;
    d_func()->axisMinValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisIntervalStreak::getAxisMinValueInternal() const { return d_func()->axisMinValueInternal; }
QString ChartAxisIntervalStreak::getAxisMaxValue() const { return d_func()->axisMaxValue; }
void ChartAxisIntervalStreak::setAxisMaxValue(const QString &v) { d_func()->axisMaxValue = v; chartUpdate(UpdateView); }
void ChartAxisIntervalStreak::setAxisMaxValue(double v)
{
    d_func()->axisMaxValueInternal = v;
    d_func()->axisMaxValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisIntervalStreak::getAxisMaxValueInternal() const { return d_func()->axisMaxValueInternal; }
QColor ChartAxisIntervalStreak::color() const { return d_func()->color; }
void ChartAxisIntervalStreak::setColor(const QColor &c) { d_func()->color = c; chartUpdate(UpdateView); }
QColor ChartAxisIntervalStreak::getColor2() const { return d_func()->color2; }
void ChartAxisIntervalStreak::setColor2(const QColor &c) { d_func()->color2 = c; chartUpdate(UpdateView); }

QColor ChartAxisIntervalStreak::getActualColor() const
{
    if (isSet(d_func()->color))
        return d_func()->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->stripColor : QColor(Qt::lightGray);
}

QColor ChartAxisIntervalStreak::getActualColor2() const
{
    if (isSet(d_func()->color2))
        return d_func()->color2;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->stripColor2 : getActualColor();
}

void ChartAxisIntervalStreak::drawLegendComponent(QPainter *p, const QRect &r)
{
    d_func()->fillHelper->drawGradientRect(p, QRectF(QPointF(r.left() + 1, r.top() + 1), QPointF(r.right() - 1, r.bottom() - 1)),
                                           getActualColor(), getActualColor2(), 0, 0);
}

class ChartAxisCustomLabelPrivate
{
public:
    QString text;
    QString axisValue;
    double axisValueInternal = 0;
};

ChartAxisCustomLabel::ChartAxisCustomLabel()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisCustomLabel(new ChartAxisCustomLabelPrivate)
{
}

ChartAxisCustomLabel::~ChartAxisCustomLabel() = default;

QString ChartAxisCustomLabel::text() const { return d_func()->text; }
void ChartAxisCustomLabel::setText(const QString &text) { d_func()->text = text; chartUpdate(UpdateView); }
QString ChartAxisCustomLabel::axisValue() const { return d_func()->axisValue; }
void ChartAxisCustomLabel::setAxisValue(const QString &v) { d_func()->axisValue = v; chartUpdate(UpdateView); }
void ChartAxisCustomLabel::setAxisValue(double v)
{
    d_func()->axisValueInternal = v;
    d_func()->axisValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisCustomLabel::axisValueInternal() const { return d_func()->axisValueInternal; }

class ChartAxisConstantLinePrivate
{
public:
    bool visible = true;
    bool legendVisible = true;
    QString text;
    QString legendName;
    QString axisValue;
    double axisValueInternal = 0;
    QColor textColor;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool antialiasing = false;
    QFont font;
    bool textBelow = false;
    bool showBehind = false;
    ChartLineDrawHelper *lineHelper = nullptr;
};

ChartAxisConstantLine::ChartAxisConstantLine()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisConstantLine(new ChartAxisConstantLinePrivate)
{
    d_func()->lineHelper = new ChartLineDrawHelper(this);
}

ChartAxisConstantLine::~ChartAxisConstantLine() = default;

QString ChartAxisConstantLine::text() const { return d_func()->text; }
void ChartAxisConstantLine::setText(const QString &t) { d_func()->text = t; chartUpdate(UpdateView); }
QFont ChartAxisConstantLine::font() const { return d_func()->font; }
void ChartAxisConstantLine::setFont(const QFont &f) { d_func()->font = f; chartUpdate(UpdateView); }
Qt::Alignment ChartAxisConstantLine::alignment() const { return d_func()->alignment; }
void ChartAxisConstantLine::setAlignment(Qt::Alignment a) { d_func()->alignment = a; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::antialiasing() const { return d_func()->antialiasing; }
void ChartAxisConstantLine::setAntialiasing(bool on) { d_func()->antialiasing = on; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isVisible() const { return d_func()->visible; }
void ChartAxisConstantLine::setVisible(bool v) { d_func()->visible = v; chartUpdate(UpdateView); }
ChartLineDrawHelper *ChartAxisConstantLine::lineHelper() const { return d_func()->lineHelper; }
QString ChartAxisConstantLine::axisValue() const { return d_func()->axisValue; }
void ChartAxisConstantLine::setAxisValue(const QString &v) { d_func()->axisValue = v; chartUpdate(UpdateView); }
void ChartAxisConstantLine::setAxisValue(double v)
{
    d_func()->axisValueInternal = v;
    d_func()->axisValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisConstantLine::axisValueInternal() const { return d_func()->axisValueInternal; }
bool ChartAxisConstantLine::isLegendVisible() const { return d_func()->legendVisible; }
void ChartAxisConstantLine::setLegendVisible(bool v) { d_func()->legendVisible = v; chartUpdate(UpdateView); }
void ChartAxisConstantLine::showTextBelow(bool below) { d_func()->textBelow = below; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isTextBelow() const { return d_func()->textBelow; }
QColor ChartAxisConstantLine::color() const { return d_func()->color; }
void ChartAxisConstantLine::setColor(const QColor &c) { d_func()->color = c; chartUpdate(UpdateView); }
void ChartAxisConstantLine::setLegendName(const QString &n) { d_func()->legendName = n; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isShowBehind() const { return d_func()->showBehind; }
void ChartAxisConstantLine::setShowBehind(bool b) { d_func()->showBehind = b; chartUpdate(UpdateView); }
QColor ChartAxisConstantLine::textColor() const { return d_func()->textColor; }
void ChartAxisConstantLine::setTextColor(const QColor &c) { d_func()->textColor = c; chartUpdate(UpdateView); }

QColor ChartAxisConstantLine::getActualTextColor() const
{
    if (isSet(d_func()->textColor))
        return d_func()->textColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->constantLineTextColor : QColor(Qt::black);
}

QColor ChartAxisConstantLine::getActualColor() const
{
    if (isSet(d_func()->color))
        return d_func()->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->constantLineColor : QColor(Qt::black);
}

const QString &ChartAxisConstantLine::legendName() const
{
    return d_func()->legendName.isEmpty() ? d_func()->text : d_func()->legendName;
}

void ChartAxisConstantLine::drawLegendComponent(QPainter *p, const QRect &r)
{
    const int m = (r.top() + r.bottom()) / 2;
    d_func()->lineHelper->draw(p, QPointF(r.left() + 1, m), QPointF(r.right() - 1, m), getActualColor());
}

// ---------------------------------------------------------------- range

class ChartAxisRangePrivate
{
public:
    ChartAxis *axis = nullptr;
    double minValue = 0;
    double maxValue = 1;
    bool sideMargins = true;
    bool showZeroLevel = false;
    bool autoRange = true;
    double viewMinValue = 0;
    double viewMaxValue = 1;
    bool viewAutoRange = true;
    double zoomLimit = 0.1;
};

ChartAxisRange::ChartAxisRange(ChartAxis *axis)
    : QObject(axis)
    , zvl_d_ChartAxisRange(new ChartAxisRangePrivate)
{
    d_func()->axis = axis;
}

ChartAxisRange::~ChartAxisRange() = default;

double ChartAxisRange::minValue() const { return d_func()->minValue; }
double ChartAxisRange::maxValue() const { return d_func()->maxValue; }
bool ChartAxisRange::sideMargins() const { return d_func()->sideMargins; }
bool ChartAxisRange::showZeroLevel() const { return d_func()->showZeroLevel; }
bool ChartAxisRange::isAutoRange() const { return d_func()->autoRange; }
double ChartAxisRange::viewMinValue() const { return d_func()->viewMinValue; }
double ChartAxisRange::viewMaxValue() const { return d_func()->viewMaxValue; }
bool ChartAxisRange::isViewAutoRange() const { return d_func()->viewAutoRange; }
double ChartAxisRange::zoomLimit() const { return d_func()->zoomLimit; }

void ChartAxisRange::updateLayout()
{
    if (ChartAxis *axis = d_func()->axis)
        axis->internalUpdate(ChartObject::UpdateLayout);
}

void ChartAxisRange::setMinValue(double value)
{
    Q_D(ChartAxisRange);
    d->minValue = value;
    if (d->viewAutoRange)
        d->viewMinValue = value;
    updateLayout();
}

void ChartAxisRange::setMaxValue(double value)
{
    Q_D(ChartAxisRange);
    d->maxValue = value;
    if (d->viewAutoRange)
        d->viewMaxValue = value;
    updateLayout();
}

void ChartAxisRange::setAutoRange(bool on)
{
    d_func()->autoRange = on;
    updateLayout();
}

void ChartAxisRange::setSideMargins(bool on)
{
    d_func()->sideMargins = on;
    if (ChartAxis *axis = d_func()->axis)
        axis->internalUpdate(ChartObject::UpdateView);
}

void ChartAxisRange::setShowZeroLevel(bool on)
{
    d_func()->showZeroLevel = on;
    if (ChartAxis *axis = d_func()->axis)
        axis->internalUpdate(ChartObject::UpdateView);
}

void ChartAxisRange::setViewAutoRange(bool on)
{
    Q_D(ChartAxisRange);
    if (d->viewAutoRange == on)
        return;
    d->viewAutoRange = on;
    if (on) {
        d->viewMinValue = d->minValue;
        d->viewMaxValue = d->maxValue;
    }
    updateLayout();
}

void ChartAxisRange::setViewMinValue(double value) { d_func()->viewMinValue = value; }
void ChartAxisRange::setViewMaxValue(double value) { d_func()->viewMaxValue = value; }
void ChartAxisRange::setZoomLimit(double limit) { d_func()->zoomLimit = limit; }

void ChartAxisRange::updateRange(ChartAxisItem *item)
{
    Q_D(ChartAxisRange);
    if (!d->autoRange)
        return;
    const bool values = d->axis && d->axis->isValuesAxis();
    const bool logarithmic = logBaseOf(d->axis) != 0;
    double min = logarithmic ? 1 : 0;
    double max = logarithmic ? 10 : 1;
    bool first = true;
    const QList<ChartSeriesItem *> series = item ? item->seriesItems() : QList<ChartSeriesItem *>();
    for (ChartSeriesItem *seriesItem : series) {
        if (!seriesItem->data() || !seriesItem->pointsItem())
            continue;
        const bool plain = seriesItem->keepsPlainPoints();
        const QList<GraphicsItem *> &points = seriesItem->pointsItem()->children();
        const int count = plain ? seriesItem->pointCount() : int(points.size());
        for (int i = 0; i < count; ++i) {
            auto *pointItem = plain ? nullptr : dynamic_cast<ChartSeriesPointItem *>(points.at(i));
            ChartDataPoint *point = plain ? seriesItem->pointAt(i) : pointItem ? pointItem->point() : nullptr;
            if (!point)
                continue;
            const double v = !values ? point->valueX() : plain ? seriesItem->pointValueAt(i) : pointItem->internalValue();
            // An infinite value would leave a range without a finite span:
            // like NaN, it takes no part; nor does a value a logarithmic
            // axis cannot show.
            if (!std::isfinite(v) || (logarithmic && !(v > 0)))
                continue;
            if (first) {
                min = max = v;
            } else {
                max = std::max(v, max);
                min = std::min(min, v);
            }
            if (values && point->numValue() == 4 && std::isfinite(point->valueY1())
                && !(logarithmic && !(point->valueY1() > 0))) {
                max = std::max(point->valueY1(), max);
                min = std::min(min, point->valueY1());
            }
            // Kinds widen the values' range by the rest of their point.
            if (values && pointItem)
                pointItem->updateMinMaxRange(min, max);
            first = false;
        }
    }
    d->minValue = min;
    d->maxValue = max;
    correct(item);
    if (d->viewAutoRange) {
        d->viewMinValue = d->minValue;
        d->viewMaxValue = d->maxValue;
    }
}

void ChartAxisRange::correct(ChartAxisItem *item)
{
    Q_D(ChartAxisRange);
    // A series kind may widen to infinity or NaN: fall back to a unit range.
    if (!std::isfinite(d->minValue) || !std::isfinite(d->maxValue)) {
        d->minValue = std::isfinite(d->minValue) ? d->minValue : 0;
        d->maxValue = std::isfinite(d->maxValue) ? d->maxValue : d->minValue + 1;
    }
    double min = clampBound(d->minValue);
    double max = clampBound(d->maxValue);
    if (const double base = logBaseOf(d->axis)) {
        // A logarithmic range grows in decades, not in values: zero has no
        // place on it and a margin is a share of the decades shown.
        const double lb = std::log(base);
        double a0 = min > 0 ? std::log(min) / lb : 0;
        double a1 = max > 0 ? std::log(max) / lb : a0 + 1;
        if (d->sideMargins) {
            const double m = (a1 - a0) / 20;
            a0 -= m;
            a1 += m;
        }
        if (!(a1 - a0 > 1e-9)) {
            a0 -= 0.5;
            a1 += 0.5;
        }
        d->minValue = clampBound(std::pow(base, a0));
        d->maxValue = clampBound(std::pow(base, a1));
        if (!(d->minValue > 0) || !(d->maxValue > d->minValue)) {
            d->minValue = std::max(d->minValue, DBL_MIN);
            d->maxValue = std::max(d->maxValue, d->minValue * 2);
        }
        return;
    }
    const bool zeroLevel = d->showZeroLevel && !spanSmallBesideZero(min, max);
    if (d->sideMargins && d->axis) {
        double m = d->axis->calcSideMarginsValue(min, max);
        if (item) {
            for (ChartSeriesItem *seriesItem : item->seriesItems()) {
                if (ChartSeries *series = seriesItem->series())
                    ChartSeriesPrivate::get(series)->correctAxisSideMargins(d->axis, min, max, m);
            }
        }
        if (!std::isfinite(m))
            m = 0;
        // A minimum a rounding error below zero starts at zero, at the
        // data's own scale: tiny negative data keep their margin.
        if (zeroLevel && min > -ChartAxisPrivate::epsilon * std::max(std::fabs(min), std::fabs(max)))
            min = 0;
        else
            min = clampBound(min - m);
        max = clampBound(max + m);
    }
    if (zeroLevel) {
        if (min > 0)
            min = 0;
        if (max < 0)
            max = 0;
    }
    // A range of one value (or one too narrow for doubles to tell apart
    // within it) is widened: by a tenth, at least half a unit, and by half
    // of itself for values below one, so that small data are not lost in a
    // unit range.
    const double magnitude = std::max(std::fabs(min), std::fabs(max));
    if (!(max - min > magnitude * 1e-12)) {
        const double v = std::fabs(min);
        const double grow = v == 0 ? 0.5 : v < 1 ? v / 2 : std::max(v / 10, 0.5);
        max = clampBound(max + grow);
        min = clampBound(min - grow);
    }
    // Bounds of both signs near the largest doubles: halved, so that the
    // span stays a number.
    if (!std::isfinite(max - min)) {
        min /= 2;
        max /= 2;
    }
    d->minValue = min;
    d->maxValue = max;
}

// ---------------------------------------------------------------- axis

ChartAxisPrivate::ChartAxisPrivate() = default;
ChartAxisPrivate::~ChartAxisPrivate() = default;

ChartAxisItem *ChartAxisPrivate::createItem(GraphicsItem *parent)
{
    return new Chart2DViewAxisItem(q_ptr, parent);
}

void ChartAxisPrivate::init()
{
    Q_Q(ChartAxis);
    alignment = ChartAxis::AxisNear;
    scaleType = 1;
    gridLines = new ChartAxisGridLines(q);
    label = new ChartAxisLabel(q);
    title = new ChartAxisTitle(q);
    title->setText(ChartAxis::tr("Axis Title"));
    tickMarks = new ChartAxisTickMarks(q);
    range = new ChartAxisRange(q);
    ownInterlacedFillHelper = new ChartFillDrawHelper(q);
    ownInterlacedFillHelper->setFillStyle(Qt::NoBrush);
    solidInterlacedFillHelper = new ChartFillDrawHelper(q);
    solidInterlacedFillHelper->setFillStyle(Qt::SolidPattern);
    scaleTypeMap = ChartScaleTypeMap::create(q);
}

void ChartAxisPrivate::setSecondary(bool on)
{
    secondary = on;
}

ChartFillDrawHelper *ChartAxisPrivate::interlacedFillHelper() const
{
    if (ownInterlacedFillHelper->fillStyle() != Qt::NoBrush)
        return ownInterlacedFillHelper;
    ChartAxisTheme *theme = axisTheme(q_ptr);
    if (theme && theme->interlacedFillHelper && theme->interlacedFillHelper->fillStyle() != Qt::NoBrush)
        return theme->interlacedFillHelper;
    return solidInterlacedFillHelper;
}

QColor ChartAxisPrivate::interlacedStartColor() const
{
    if (isSet(interlacedStart))
        return interlacedStart;
    const ChartAxisTheme *theme = axisTheme(q_ptr);
    return theme ? theme->interlacedColor : QColor(0xF0, 0xF0, 0xF0);
}

QColor ChartAxisPrivate::interlacedFinalColor() const
{
    if (isSet(interlacedFinal))
        return interlacedFinal;
    const ChartAxisTheme *theme = axisTheme(q_ptr);
    return theme ? theme->interlacedColor2 : QColor(0xF0, 0xF0, 0xF0);
}

void ChartAxisPrivate::setInterlacedStartColor(const QColor &value)
{
    interlacedStart = value;
    q_ptr->internalUpdate(ChartObject::UpdateView);
}

void ChartAxisPrivate::setInterlacedFinalColor(const QColor &value)
{
    interlacedFinal = value;
    q_ptr->internalUpdate(ChartObject::UpdateView);
}

bool ChartAxisPrivate::runsReversed() const
{
    return reversed != (rightToLeft && !q_ptr->isVertical());
}

ChartAxis::Alignment ChartAxisPrivate::side() const
{
    if (!rightToLeft || !q_ptr->isVertical())
        return alignment;
    return alignment == ChartAxis::AxisFar ? ChartAxis::AxisNear : ChartAxis::AxisFar;
}

ChartAxis::ChartAxis(ChartView *view)
    : ChartAxis(*new ChartAxisPrivate, view)
{
}

ChartAxis::ChartAxis(ChartAxisPrivate &d, ChartView *view)
    : QObject(view)
    , zvl_d_ChartAxis(&d)
{
    d.q_ptr = this;
    d.init();
    d.axisID = ++lastAxisID;
}

ChartAxis::~ChartAxis() = default;

void ChartAxis::internalUpdate(ChartObject::UpdateOptions opt)
{
    ChartView *v = view();
    if (Chart *chart = v ? v->chart() : nullptr)
        chart->internalUpdate(opt);
}

ChartAxis *ChartAxis::perpendecularAxis() const
{
    return nullptr;
}

void ChartAxis::updateAxisPos(const QRect &boundingRect)
{
    d_func()->boundingRect = boundingRect;
}

ChartView *ChartAxis::view() const { return qobject_cast<ChartView *>(parent()); }
ChartAxisLabel *ChartAxis::label() const { return d_func()->label; }
ChartAxisTitle *ChartAxis::title() const { return d_func()->title; }
ChartAxisTickMarks *ChartAxis::tickMarks() const { return d_func()->tickMarks; }
ChartAxisGridLines *ChartAxis::gridLines() const { return d_func()->gridLines; }
ChartAxisRange *ChartAxis::range() const { return d_func()->range; }
ChartScaleTypeMap *ChartAxis::scaleTypeMap() const { return d_func()->scaleTypeMap; }
QRect ChartAxis::boundingRect() const { return d_func()->boundingRect; }
unsigned ChartAxis::axisID() const { return d_func()->axisID; }
bool ChartAxis::isSecondary() const { return d_func()->secondary; }
void ChartAxis::setSecondary(bool secondary) { d_func()->setSecondary(secondary); }
int ChartAxis::scaleType() const { return d_func()->scaleType; }
void ChartAxis::setScaleType(int scaleType) { d_func()->scaleType = scaleType; }

bool ChartAxis::isVisible() const { return d_func()->visible; }
ChartAxis::Alignment ChartAxis::alignment() const { return d_func()->alignment; }
int ChartAxis::thickness() const { return d_func()->thickness; }
int ChartAxis::minorCount() const { return d_func()->minorCount; }
bool ChartAxis::isReversed() const { return d_func()->reversed; }
bool ChartAxis::isInterlaced() const { return d_func()->interlaced; }
bool ChartAxis::gridSpacingAuto() const { return d_func()->gridSpacingAuto; }
double ChartAxis::gridSpacing() const { return d_func()->gridSpacing; }
bool ChartAxis::isAllowZoom() const { return d_func()->allowZoom; }
bool ChartAxis::isLogarithmic() const { return d_func()->logarithmic; }
double ChartAxis::logarithmicBase() const { return d_func()->logarithmicBase; }

void ChartAxis::setVisible(bool v) { d_func()->visible = v; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setAlignment(Alignment a) { d_func()->alignment = a; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setThickness(int t) { d_func()->thickness = t; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setMinorCount(int c) { d_func()->minorCount = c; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setReversed(bool r) { d_func()->reversed = r; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setInterlaced(bool i) { d_func()->interlaced = i; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setGridSpacingAuto(bool on) { d_func()->gridSpacingAuto = on; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setGridSpacing(double s) { d_func()->gridSpacing = s; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setAllowZoom(bool allow) { d_func()->allowZoom = allow; }

void ChartAxis::setLogarithmic(bool on)
{
    if (d_func()->logarithmic == on)
        return;
    d_func()->logarithmic = on;
    internalUpdate(ChartObject::UpdateView);
}

void ChartAxis::setLogarithmicBase(double base)
{
    if (d_func()->logarithmicBase == base)
        return;
    d_func()->logarithmicBase = base;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartAxis::color() const
{
    if (isSet(d_func()->color))
        return d_func()->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->color : QColor(Qt::gray);
}

void ChartAxis::setColor(const QColor &color)
{
    d_func()->color = color;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartAxis::interlacedStartColor() const { return d_func()->interlacedStartColor(); }
QColor ChartAxis::interlacedFinalColor() const { return d_func()->interlacedFinalColor(); }
void ChartAxis::setInterlacedStartColor(const QColor &c) { d_func()->setInterlacedStartColor(c); }
void ChartAxis::setInterlacedFinalColor(const QColor &c) { d_func()->setInterlacedFinalColor(c); }

double ChartAxis::minValue() const { return range()->minValue(); }
double ChartAxis::maxValue() const { return range()->maxValue(); }
void ChartAxis::setMinValue(double value) { range()->setMinValue(value); }
void ChartAxis::setMaxValue(double value) { range()->setMaxValue(value); }

void ChartAxis::setFixedRange(double minValue, double maxValue)
{
    range()->setMinValue(minValue);
    range()->setMaxValue(maxValue);
}

void ChartAxis::setAutoRange(bool on) { range()->setAutoRange(on); }
double ChartAxis::viewMinValue() const { return range()->viewMinValue(); }
double ChartAxis::viewMaxValue() const { return range()->viewMaxValue(); }

void ChartAxis::setFixedViewRange(double minValue, double maxValue)
{
    range()->setViewMaxValue(maxValue);
    range()->setViewMinValue(minValue);
    internalUpdate(ChartObject::UpdateLayout);
}

bool ChartAxis::isViewAutoRange() const { return range()->isViewAutoRange(); }
void ChartAxis::setViewAutoRange(bool on) { range()->setViewAutoRange(on); }
bool ChartAxis::sideMargins() const { return range()->sideMargins(); }
void ChartAxis::setSideMargins(bool on) { range()->setSideMargins(on); }
bool ChartAxis::showZeroLevel() const { return range()->showZeroLevel(); }
void ChartAxis::setShowZeroLevel(bool on) { range()->setShowZeroLevel(on); }
double ChartAxis::zoomLimit() const { return range()->zoomLimit(); }
void ChartAxis::setZoomLimit(double limit) { range()->setZoomLimit(limit); }
bool ChartAxis::isGridLinesVisible() const { return gridLines()->isVisible(); }
void ChartAxis::setGridLinesVisible(bool v) { gridLines()->setVisible(v); }
bool ChartAxis::isMinorGridLinesVisible() const { return gridLines()->isMinorVisible(); }
void ChartAxis::setMinorGridLinesVisible(bool v) { gridLines()->setMinorVisible(v); }
QColor ChartAxis::gridLinesColor() const { return gridLines()->color(); }
QColor ChartAxis::minorGridLinesColor() const { return gridLines()->minorColor(); }

double ChartAxis::valueToPoint(double value) const
{
    const QRect r = d_func()->boundingRect;
    const double lo = std::max(minValue(), viewMinValue());
    const double hi = std::min(maxValue(), viewMaxValue());
    const double t = fractionOf(value, lo, hi, logBaseOf(this));
    if (std::isnan(t))
        return t;
    double p;
    if (isVertical()) {
        const double span = double(r.bottom()) + 1 - r.top();
        p = d_func()->runsReversed() ? r.top() + span * t : r.bottom() - span * t;
    } else {
        const double span = double(r.right()) + 1 - r.left();
        p = d_func()->runsReversed() ? r.right() - span * t : r.left() + span * t;
    }
    const double f = std::floor(p);
    return p - f < 0.5 ? f : f + 1;
}

double ChartAxis::pointFromValue(double value)
{
    const QRect r = d_func()->boundingRect;
    const double t = fractionOf(value, viewMinValue(), viewMaxValue(), logBaseOf(this));
    if (isVertical())
        return r.bottom() - double(r.bottom() - r.top()) * t;
    return r.left() + t * double(r.right() - r.left());
}

double ChartAxis::valueFromPoint(const QPoint &pt)
{
    const double lo = viewMinValue();
    const double hi = viewMaxValue();
    if (hi - lo == 0)
        return 0;
    const QRect r = d_func()->boundingRect;
    const bool vertical = isVertical();
    const double length = vertical ? std::abs(r.top() - r.bottom()) : std::abs(r.left() - r.right());
    if (length == 0)
        return lo;
    double distance;
    if (vertical)
        distance = d_func()->runsReversed() ? pt.y() - r.top() : r.bottom() - pt.y();
    else
        distance = d_func()->runsReversed() ? r.right() - pt.x() : pt.x() - r.left();
    if (logBaseOf(this) != 0 && lo > 0 && hi > 0)
        return lo * std::pow(hi / lo, distance / length);
    return lo + (hi / 2 - lo / 2) / length * distance * 2;
}

void ChartAxis::updateRange(ChartAxisItem *item)
{
    Q_D(ChartAxis);
    const QList<ChartSeriesItem *> series = item ? item->seriesItems() : QList<ChartSeriesItem *>();
    if (!series.isEmpty()) {
        if (const ChartAxisScaleTypes *types = ChartAxisScaleTypes::of(series.first()->series()))
            d->scaleType = isValuesAxis() ? types->valueScaleType() : types->argumentScaleType();
    }
    delete d->scaleTypeMap.data();
    d->scaleTypeMap = ChartScaleTypeMap::create(this);
    if (!isValuesAxis() && d->scaleTypeMap)
        d->scaleTypeMap->updateSeries(item);
    for (ChartSeriesItem *seriesItem : series)
        seriesItem->updateRange();
    range()->updateRange(item);
}

namespace {

template<typename T>
void appendGuarded(QList<QPointer<T>> &list, T *object)
{
    if (!object)
        return;
    for (const QPointer<T> &known : std::as_const(list)) {
        if (known == object)
            return;
    }
    list.append(object);
}

template<typename T>
void removeGuarded(QList<QPointer<T>> &list, T *object)
{
    list.removeIf([object](const QPointer<T> &known) { return !known || known == object; });
}

template<typename T>
QList<T *> liveOf(const QList<QPointer<T>> &list)
{
    QList<T *> live;
    for (const QPointer<T> &known : list) {
        if (known)
            live.append(known.data());
    }
    return live;
}

} // namespace

void ChartAxis::appendConstantLine(ChartAxisConstantLine *line)
{
    appendGuarded(d_func()->constantLines, line);
    internalUpdate(ChartObject::UpdateView);
}

void ChartAxis::removeConstantLine(ChartAxisConstantLine *line)
{
    removeGuarded(d_func()->constantLines, line);
    internalUpdate(ChartObject::UpdateView);
}

QList<ChartAxisConstantLine *> ChartAxis::constantLines() const { return liveOf(d_func()->constantLines); }

void ChartAxis::appendIntervalStreak(ChartAxisIntervalStreak *streak)
{
    appendGuarded(d_func()->intervalStreaks, streak);
    internalUpdate(ChartObject::UpdateView);
}

void ChartAxis::removeIntervalStreak(ChartAxisIntervalStreak *streak)
{
    removeGuarded(d_func()->intervalStreaks, streak);
    internalUpdate(ChartObject::UpdateView);
}

QList<ChartAxisIntervalStreak *> ChartAxis::intervalStreaks() const { return liveOf(d_func()->intervalStreaks); }

void ChartAxis::appendCustomLabel(ChartAxisCustomLabel *label)
{
    appendGuarded(d_func()->customLabels, label);
}

void ChartAxis::removeCustomLabel(ChartAxisCustomLabel *label)
{
    removeGuarded(d_func()->customLabels, label);
}

QList<ChartAxisCustomLabel *> ChartAxis::customLabels() const { return liveOf(d_func()->customLabels); }

ChartAxisItem *ChartAxis::createItem(GraphicsItem *parent)
{
    return d_func()->createItem(parent);
}

// ---------------------------------------------------------------- X and Y

namespace {

const ChartAxisViewInterface *axisView(const ChartAxis *axis)
{
    return ChartAxisViewInterface::of(axis->view());
}

} // namespace

ChartAxisX::ChartAxisX(ChartView *view)
    : ChartAxis(*new ChartAxisPrivate, view)
{
    ChartAxisPrivate *d = ChartAxisPrivate::get(this);
    d->minorCount = 4;
    d->interlaced = true;
}

ChartAxisX::~ChartAxisX() = default;

bool ChartAxisX::isVertical() const
{
    const ChartAxisViewInterface *v = axisView(this);
    return v && v->isRotated();
}

bool ChartAxisX::isValuesAxis() const
{
    return false;
}

double ChartAxisX::calcSideMarginsValue(double minValue, double maxValue) const
{
    // Dates are numbers too: half a millisecond would leave the first and
    // last points half outside the plot.
    return scaleType() == 1 || scaleType() == 2 ? (maxValue - minValue) / 15 : 0.5;
}

ChartAxis *ChartAxisX::perpendecularAxis() const
{
    const ChartAxisViewInterface *v = axisView(this);
    if (!v)
        return nullptr;
    return isSecondary() ? v->secondaryAxisY() : v->axisY();
}

ChartAxisY::ChartAxisY(ChartView *view)
    : ChartAxis(*new ChartAxisPrivate, view)
{
    ChartAxisPrivate *d = ChartAxisPrivate::get(this);
    d->minorCount = 2;
    range()->setShowZeroLevel(true);
}

ChartAxisY::~ChartAxisY() = default;

bool ChartAxisY::isVertical() const
{
    const ChartAxisViewInterface *v = axisView(this);
    return !v || !v->isRotated();
}

bool ChartAxisY::isValuesAxis() const
{
    return true;
}

double ChartAxisY::calcSideMarginsValue(double minValue, double maxValue) const
{
    // Half a category; dates are numbers, like the numerical scale.
    if (scaleType() != 1 && scaleType() != 2)
        return 0.5;
    // A tenth of the largest magnitude, unless the data lie so far from
    // zero that it would flatten them: then a tenth of their span.
    if (spanSmallBesideZero(minValue, maxValue))
        return (maxValue - minValue) / 10;
    if (minValue > 0 && maxValue > 0)
        return maxValue / 10;
    if (minValue < 0 && maxValue < 0)
        return -minValue / 10;
    return (maxValue - minValue) / 10;
}

ChartAxis *ChartAxisY::perpendecularAxis() const
{
    const ChartAxisViewInterface *v = axisView(this);
    if (!v)
        return nullptr;
    return isSecondary() ? v->secondaryAxisX() : v->axisX();
}
