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

// Zero-initialised as a static; the constructor pre-increments it, so the first axis gets ID 1. It
// is atomic so that axes built on different threads do not draw the same number.
QAtomicInteger<unsigned> lastAxisID;

// Looks the theme up from the object on each call, so nothing is cached here. The result is null
// when there is no theme, or when the theme has no 2D area part; callers therefore need a fallback
// colour of their own.
ChartAxisTheme *axisTheme(const QObject *object)
{
    ChartTheme *theme = ChartTheme::themeTopParent(object);
    ChartAreas2DTheme *area = theme ? theme->area2DTheme() : nullptr;
    return area ? area->axisTheme() : nullptr;
}

// A default-constructed QColor has the spec Invalid, which here stands for "no colour chosen".
// Passing QColor() to a colour setter thus brings the theme's colour back.
bool isSet(const QColor &color)
{
    return color.spec() != QColor::Invalid;
}

// Turns an overflow back into a finite bound: 1.7e308 + 1e308 is infinity and becomes DBL_MAX. It
// is no filter for NaN, which correct() deals with before it calls this.
double clampBound(double value)
{
    return std::clamp(value, -largestBound, largestBound);
}

// The base of a logarithmic axis, or 0 when the axis maps linearly (also
// for a base without a logarithm: not above 0, or 1).
double logBaseOf(const ChartAxis *axis)
{
    // A null axis counts as linear, because ChartAxisRange passes its back pointer here without
    // testing it first.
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
    // A start at or below zero is replaced by 1, or by hi / base where that is smaller: with base
    // 10, an end of 1000 gives a start of 1 and an end of 0.5 a start of 0.05. This must happen
    // before the logarithms are taken.
    if (base != 0) {
        // Nothing at or below zero has a place on a logarithmic scale.
        if (!(value > 0))
            return qQNaN();
        // A fixed range reaching zero or below starts a decade below its end.
        if (!(lo > 0))
            lo = hi > 0 ? std::min(1.0, hi / base) : 1.0;
        // With the end at or below zero there is no interval to take logarithms of, so the value
        // is placed at the start.
        if (!(hi > 0))
            return 0.0;
        // Natural logarithms do for any base, since the base cancels out in the quotient below: 10
        // between 1 and 100 gives ln 10 / ln 100 = 0.5.
        value = std::log(value);
        lo = std::log(lo);
        hi = std::log(hi);
    }
    const double half = hi / 2 - lo / 2;
    // The finiteness test also catches NaN, which would slip through a comparison with zero alone.
    if (!std::isfinite(half) || half == 0)
        return 0.0;
    // Both parts are halved, so the factor cancels: 5 in 0 to 20 gives 2.5 / 10 = 0.25. The result
    // is not clamped; values outside the range give fractions below 0 or above 1, and so positions
    // outside the plot.
    return (value / 2 - lo / 2) / half;
}

// Far from zero with a small span the data would vanish on one pixel row
// beside zero: zero is then no part of the range (a sixth, as spreadsheets
// judge it). A range of one value keeps zero.
bool spanSmallBesideZero(double min, double max)
{
    // For 100 to 110 the span of 10 is below 110 / 6 = 18.3, so the answer is true; for 10 to 110
    // the span of 100 is not. A range that touches or crosses zero falls through to false.
    const double span = max - min;
    // Written as a negated comparison so that a NaN span is also answered with false.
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

// The null view is let through so that an axis without a view can ask too. Callers have to test
// the result before using it.
const ChartAxisViewInterface *ChartAxisViewInterface::of(const ChartView *view)
{
    return view ? ChartViewPrivate::get(view)->axisView() : nullptr;
}

// Lets ChartAxis::updateRange() ask a series which scale types it wants. A null result leaves the
// axis with the scale type it has.
const ChartAxisScaleTypes *ChartAxisScaleTypes::of(const ChartSeries *series)
{
    return series ? ChartSeriesPrivate::get(series)->scaleTypes() : nullptr;
}

// ---------------------------------------------------------------- label

class ChartAxisLabelPrivate
{
public:
    // Virtual, so that a private class derived from this one can be deleted through a pointer to
    // the base.
    virtual ~ChartAxisLabelPrivate() = default;
    // Invalid until a caller sets it; textColor() then goes on to the theme.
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

QFont ChartAxisLabel::font() const { Q_D(const ChartAxisLabel); return d->font; }
int ChartAxisLabel::angle() const { Q_D(const ChartAxisLabel); return d->angle; }
bool ChartAxisLabel::antialiasing() const { Q_D(const ChartAxisLabel); return d->antialiasing; }
bool ChartAxisLabel::isVisible() const { Q_D(const ChartAxisLabel); return d->visible; }
QString ChartAxisLabel::format() const { Q_D(const ChartAxisLabel); return d->format; }

// The setters of this class do not compare with the old value, so setting the same value again
// still requests a view update.
void ChartAxisLabel::setFont(const QFont &font) { Q_D(ChartAxisLabel); d->font = font; chartUpdate(UpdateView); }
void ChartAxisLabel::setAngle(int angle) { Q_D(ChartAxisLabel); d->angle = angle; chartUpdate(UpdateView); }
void ChartAxisLabel::setAntialiasing(bool on) { Q_D(ChartAxisLabel); d->antialiasing = on; chartUpdate(UpdateView); }
void ChartAxisLabel::setVisible(bool visible) { Q_D(ChartAxisLabel); d->visible = visible; chartUpdate(UpdateView); }
void ChartAxisLabel::setFormat(const QString &format) { Q_D(ChartAxisLabel); d->format = format; chartUpdate(UpdateView); }
void ChartAxisLabel::setTextColor(const QColor &color) { Q_D(ChartAxisLabel); d->textColor = color; chartUpdate(UpdateView); }

// Resolves the colour in three steps: the caller's own, the theme's, then black. Since the theme
// is asked on each call, a changed theme takes effect without the label being told.
QColor ChartAxisLabel::textColor() const
{
    Q_D(const ChartAxisLabel);
    if (isSet(d->textColor))
        return d->textColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->axisLabelTextColor : QColor(Qt::black);
}

// ---------------------------------------------------------------- title

class ChartAxisTitlePrivate
{
public:
    QString text;
    QColor textColor;
    // Hidden by default, although ChartAxisPrivate::init() gives the title a text. Setting a text
    // alone does not make it visible.
    bool visible = false;
    QFont font = QFont(QStringLiteral("Tahoma"), 12, 400);
    bool antialiasing = true;
    // Holds a horizontal and a vertical flag together; a caller that replaces it should give both.
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignBottom;
};

ChartAxisTitle::ChartAxisTitle(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisTitle(new ChartAxisTitlePrivate)
{
}

ChartAxisTitle::~ChartAxisTitle() = default;

QString ChartAxisTitle::text() const { Q_D(const ChartAxisTitle); return d->text; }
QFont ChartAxisTitle::font() const { Q_D(const ChartAxisTitle); return d->font; }
Qt::Alignment ChartAxisTitle::alignment() const { Q_D(const ChartAxisTitle); return d->alignment; }
bool ChartAxisTitle::isVisible() const { Q_D(const ChartAxisTitle); return d->visible; }
bool ChartAxisTitle::antialiasing() const { Q_D(const ChartAxisTitle); return d->antialiasing; }

void ChartAxisTitle::setText(const QString &text) { Q_D(ChartAxisTitle); d->text = text; chartUpdate(UpdateView); }
void ChartAxisTitle::setFont(const QFont &font) { Q_D(ChartAxisTitle); d->font = font; chartUpdate(UpdateView); }
void ChartAxisTitle::setAlignment(Qt::Alignment a) { Q_D(ChartAxisTitle); d->alignment = a; chartUpdate(UpdateView); }
void ChartAxisTitle::setVisible(bool visible) { Q_D(ChartAxisTitle); d->visible = visible; chartUpdate(UpdateView); }
void ChartAxisTitle::setAntialiasing(bool on) { Q_D(ChartAxisTitle); d->antialiasing = on; chartUpdate(UpdateView); }
void ChartAxisTitle::setTextColor(const QColor &color) { Q_D(ChartAxisTitle); d->textColor = color; chartUpdate(UpdateView); }

// Same order of fallback as the label's colour, but with the theme's separate entry for titles.
QColor ChartAxisTitle::textColor() const
{
    Q_D(const ChartAxisTitle);
    if (isSet(d->textColor))
        return d->textColor;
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

bool ChartAxisTickMarks::isVisible() const { Q_D(const ChartAxisTickMarks); return d->visible; }
bool ChartAxisTickMarks::isMinorVisible() const { Q_D(const ChartAxisTickMarks); return d->minorVisible; }
int ChartAxisTickMarks::thickness() const { Q_D(const ChartAxisTickMarks); return d->thickness; }
int ChartAxisTickMarks::minorThickness() const { Q_D(const ChartAxisTickMarks); return d->minorThickness; }
int ChartAxisTickMarks::length() const { Q_D(const ChartAxisTickMarks); return d->length; }
int ChartAxisTickMarks::minorLength() const { Q_D(const ChartAxisTickMarks); return d->minorLength; }
bool ChartAxisTickMarks::isCrossAxis() const { Q_D(const ChartAxisTickMarks); return d->crossAxis; }

void ChartAxisTickMarks::setVisible(bool v) { Q_D(ChartAxisTickMarks); d->visible = v; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorVisible(bool v) { Q_D(ChartAxisTickMarks); d->minorVisible = v; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setThickness(int t) { Q_D(ChartAxisTickMarks); d->thickness = t; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorThickness(int t) { Q_D(ChartAxisTickMarks); d->minorThickness = t; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setLength(int l) { Q_D(ChartAxisTickMarks); d->length = l; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorLength(int l) { Q_D(ChartAxisTickMarks); d->minorLength = l; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setCrossAxis(bool c) { Q_D(ChartAxisTickMarks); d->crossAxis = c; chartUpdate(UpdateView); }

// ---------------------------------------------------------------- grid lines

class ChartAxisGridLinesPrivate
{
public:
    bool visible = true;
    bool minorVisible = false;
    // Both colours start invalid, which sends color() and minorColor() to the theme.
    QColor color;
    QColor minorColor;
    // Filled in by the constructor of the public class, as the helpers are built with the public
    // object. This struct does not delete them.
    ChartLineDrawHelper *lineHelper = nullptr;
    ChartLineDrawHelper *minorLineHelper = nullptr;
};

ChartAxisGridLines::ChartAxisGridLines(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartAxisGridLines(new ChartAxisGridLinesPrivate)
{
    // The helpers are created in the body because the private object has to exist before Q_D can
    // reach it.
    Q_D(ChartAxisGridLines);
    d->lineHelper = new ChartLineDrawHelper(this);
    d->minorLineHelper = new ChartLineDrawHelper(this);
}

ChartAxisGridLines::~ChartAxisGridLines() = default;

bool ChartAxisGridLines::isVisible() const { Q_D(const ChartAxisGridLines); return d->visible; }
bool ChartAxisGridLines::isMinorVisible() const { Q_D(const ChartAxisGridLines); return d->minorVisible; }
ChartLineDrawHelper *ChartAxisGridLines::lineHelper() const { Q_D(const ChartAxisGridLines); return d->lineHelper; }
ChartLineDrawHelper *ChartAxisGridLines::minorLineHelper() const { Q_D(const ChartAxisGridLines); return d->minorLineHelper; }
void ChartAxisGridLines::setVisible(bool v) { Q_D(ChartAxisGridLines); d->visible = v; chartUpdate(UpdateView); }
void ChartAxisGridLines::setMinorVisible(bool v) { Q_D(ChartAxisGridLines); d->minorVisible = v; chartUpdate(UpdateView); }

QColor ChartAxisGridLines::color() const
{
    Q_D(const ChartAxisGridLines);
    if (isSet(d->color))
        return d->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->gridLinesColor : QColor(Qt::lightGray);
}

// Minor lines resolve on their own and do not inherit a major colour set by the caller: with only
// the major colour set, minor lines still take the theme's minor colour or light gray.
QColor ChartAxisGridLines::minorColor() const
{
    Q_D(const ChartAxisGridLines);
    if (isSet(d->minorColor))
        return d->minorColor;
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
    // The ends exist twice, as text here and as numbers below. The numeric setters clear the text,
    // so an empty text means that the number is the one last set.
    QString axisMinValue;
    QString axisMaxValue;
    // Setting a text leaves this number unchanged, so it stands for the lower end only while the
    // text is empty.
    double axisMinValueInternal = 0;
    double axisMaxValueInternal = 0;
    QColor color;
    QColor color2;
    ChartFillDrawHelper *fillHelper = nullptr;
};

// Starts without a parent. appendIntervalStreak() stores only a guarded pointer and sets no
// parent, so the creator stays responsible for the object's lifetime.
ChartAxisIntervalStreak::ChartAxisIntervalStreak()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisIntervalStreak(new ChartAxisIntervalStreakPrivate)
{
    Q_D(ChartAxisIntervalStreak);
    d->fillHelper = new ChartFillDrawHelper(this);
    // A solid fill from the start, so that a new streak paints its colours without the caller
    // choosing a style first.
    d->fillHelper->setFillStyle(Qt::SolidPattern);
}

ChartAxisIntervalStreak::~ChartAxisIntervalStreak() = default;

QString ChartAxisIntervalStreak::name() const { Q_D(const ChartAxisIntervalStreak); return d->name; }
void ChartAxisIntervalStreak::setName(const QString &name) { Q_D(ChartAxisIntervalStreak); d->name = name; chartUpdate(UpdateView); }
void ChartAxisIntervalStreak::setLegendName(const QString &name) { Q_D(ChartAxisIntervalStreak); d->legendName = name; chartUpdate(UpdateView); }
// An empty legend name means "use the name", so a later setName() also changes the legend until a
// legend name is set.
QString ChartAxisIntervalStreak::getLegendName() const
{
    Q_D(const ChartAxisIntervalStreak);
    return d->legendName.isEmpty() ? d->name : d->legendName;
}
bool ChartAxisIntervalStreak::isVisible() const { Q_D(const ChartAxisIntervalStreak); return d->visible; }
void ChartAxisIntervalStreak::setVisible(bool v) { Q_D(ChartAxisIntervalStreak); d->visible = v; chartUpdate(UpdateView); }
bool ChartAxisIntervalStreak::isLegendVisible() const { Q_D(const ChartAxisIntervalStreak); return d->legendVisible; }
void ChartAxisIntervalStreak::setLegendVisible(bool v) { Q_D(ChartAxisIntervalStreak); d->legendVisible = v; chartUpdate(UpdateView); }
ChartFillDrawHelper *ChartAxisIntervalStreak::fillHelper() const { Q_D(const ChartAxisIntervalStreak); return d->fillHelper; }
QString ChartAxisIntervalStreak::getAxisMinValue() const { Q_D(const ChartAxisIntervalStreak); return d->axisMinValue; }
void ChartAxisIntervalStreak::setAxisMinValue(const QString &v) { Q_D(ChartAxisIntervalStreak); d->axisMinValue = v; chartUpdate(UpdateView); }
// The numeric overload stores the number and drops the text, in that order before the one update
// request, so a redraw does not see a mix of old text and new number.
void ChartAxisIntervalStreak::setAxisMinValue(double v)
{
    Q_D(ChartAxisIntervalStreak);
    d->axisMinValueInternal = v;
    d->axisMinValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisIntervalStreak::getAxisMinValueInternal() const { Q_D(const ChartAxisIntervalStreak); return d->axisMinValueInternal; }
QString ChartAxisIntervalStreak::getAxisMaxValue() const { Q_D(const ChartAxisIntervalStreak); return d->axisMaxValue; }
void ChartAxisIntervalStreak::setAxisMaxValue(const QString &v) { Q_D(ChartAxisIntervalStreak); d->axisMaxValue = v; chartUpdate(UpdateView); }
// Keeps the same rule for the upper end. The two ends are independent: one may be given as text
// and the other as a number, and nothing here checks their order.
void ChartAxisIntervalStreak::setAxisMaxValue(double v)
{
    Q_D(ChartAxisIntervalStreak);
    d->axisMaxValueInternal = v;
    d->axisMaxValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisIntervalStreak::getAxisMaxValueInternal() const { Q_D(const ChartAxisIntervalStreak); return d->axisMaxValueInternal; }
// Returns the colour as set, possibly invalid. Painting goes through getActualColor(), which fills
// in the fallback.
QColor ChartAxisIntervalStreak::color() const { Q_D(const ChartAxisIntervalStreak); return d->color; }
void ChartAxisIntervalStreak::setColor(const QColor &c) { Q_D(ChartAxisIntervalStreak); d->color = c; chartUpdate(UpdateView); }
QColor ChartAxisIntervalStreak::getColor2() const { Q_D(const ChartAxisIntervalStreak); return d->color2; }
void ChartAxisIntervalStreak::setColor2(const QColor &c) { Q_D(ChartAxisIntervalStreak); d->color2 = c; chartUpdate(UpdateView); }

// The colour to paint with: the caller's, the theme's, or light gray when no theme is found.
QColor ChartAxisIntervalStreak::getActualColor() const
{
    Q_D(const ChartAxisIntervalStreak);
    if (isSet(d->color))
        return d->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->stripColor : QColor(Qt::lightGray);
}

// With a theme, the second colour comes from the theme even if the caller set only the first: red
// alone gives a gradient from red to the theme's second strip colour. Without a theme it repeats
// the first colour, which makes the fill flat.
QColor ChartAxisIntervalStreak::getActualColor2() const
{
    Q_D(const ChartAxisIntervalStreak);
    if (isSet(d->color2))
        return d->color2;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->stripColor2 : getActualColor();
}

void ChartAxisIntervalStreak::drawLegendComponent(QPainter *p, const QRect &r)
{
    Q_D(ChartAxisIntervalStreak);
    // The swatch is inset by one on each side. QRect's right() and bottom() are the last pixels
    // inside, so a 20 by 10 rectangle at the origin is painted from (1, 1) to (18, 8).
    d->fillHelper->drawGradientRect(p, QRectF(QPointF(r.left() + 1, r.top() + 1), QPointF(r.right() - 1, r.bottom() - 1)),
                                           getActualColor(), getActualColor2(), 0, 0);
}

class ChartAxisCustomLabelPrivate
{
public:
    QString text;
    // The same pair of text and number as in a streak: a non-empty text is the later setting, an
    // empty one leaves the number in force.
    QString axisValue;
    double axisValueInternal = 0;
};

// Has no parent and gets none from appendCustomLabel(); the axis forgets a label that is deleted,
// but does not delete it.
ChartAxisCustomLabel::ChartAxisCustomLabel()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisCustomLabel(new ChartAxisCustomLabelPrivate)
{
}

ChartAxisCustomLabel::~ChartAxisCustomLabel() = default;

QString ChartAxisCustomLabel::text() const { Q_D(const ChartAxisCustomLabel); return d->text; }
void ChartAxisCustomLabel::setText(const QString &text) { Q_D(ChartAxisCustomLabel); d->text = text; chartUpdate(UpdateView); }
QString ChartAxisCustomLabel::axisValue() const { Q_D(const ChartAxisCustomLabel); return d->axisValue; }
void ChartAxisCustomLabel::setAxisValue(const QString &v) { Q_D(ChartAxisCustomLabel); d->axisValue = v; chartUpdate(UpdateView); }
// Clearing the text is what makes the number count; without it a position given earlier as text
// would remain beside the new one.
void ChartAxisCustomLabel::setAxisValue(double v)
{
    Q_D(ChartAxisCustomLabel);
    d->axisValueInternal = v;
    d->axisValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisCustomLabel::axisValueInternal() const { Q_D(const ChartAxisCustomLabel); return d->axisValueInternal; }

class ChartAxisConstantLinePrivate
{
public:
    bool visible = true;
    bool legendVisible = true;
    QString text;
    QString legendName;
    // As with streaks, this text is emptied by the numeric setter, while setting a text leaves the
    // number below as it was.
    QString axisValue;
    double axisValueInternal = 0;
    // Both colours start invalid. The plain getters hand them out like that; the getActual methods
    // replace them by the theme's or by black.
    QColor textColor;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool antialiasing = false;
    QFont font;
    bool textBelow = false;
    bool showBehind = false;
    ChartLineDrawHelper *lineHelper = nullptr;
};

// Created without a parent, like streaks and custom labels: appendConstantLine() does not take
// ownership.
ChartAxisConstantLine::ChartAxisConstantLine()
    : ChartObject(nullptr)
    , zvl_d_ChartAxisConstantLine(new ChartAxisConstantLinePrivate)
{
    Q_D(ChartAxisConstantLine);
    // Needs the private object, hence the assignment in the body and not in the initialiser list.
    d->lineHelper = new ChartLineDrawHelper(this);
}

ChartAxisConstantLine::~ChartAxisConstantLine() = default;

QString ChartAxisConstantLine::text() const { Q_D(const ChartAxisConstantLine); return d->text; }
void ChartAxisConstantLine::setText(const QString &t) { Q_D(ChartAxisConstantLine); d->text = t; chartUpdate(UpdateView); }
QFont ChartAxisConstantLine::font() const { Q_D(const ChartAxisConstantLine); return d->font; }
void ChartAxisConstantLine::setFont(const QFont &f) { Q_D(ChartAxisConstantLine); d->font = f; chartUpdate(UpdateView); }
Qt::Alignment ChartAxisConstantLine::alignment() const { Q_D(const ChartAxisConstantLine); return d->alignment; }
void ChartAxisConstantLine::setAlignment(Qt::Alignment a) { Q_D(ChartAxisConstantLine); d->alignment = a; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::antialiasing() const { Q_D(const ChartAxisConstantLine); return d->antialiasing; }
void ChartAxisConstantLine::setAntialiasing(bool on) { Q_D(ChartAxisConstantLine); d->antialiasing = on; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isVisible() const { Q_D(const ChartAxisConstantLine); return d->visible; }
void ChartAxisConstantLine::setVisible(bool v) { Q_D(ChartAxisConstantLine); d->visible = v; chartUpdate(UpdateView); }
ChartLineDrawHelper *ChartAxisConstantLine::lineHelper() const { Q_D(const ChartAxisConstantLine); return d->lineHelper; }
QString ChartAxisConstantLine::axisValue() const { Q_D(const ChartAxisConstantLine); return d->axisValue; }
void ChartAxisConstantLine::setAxisValue(const QString &v) { Q_D(ChartAxisConstantLine); d->axisValue = v; chartUpdate(UpdateView); }
// Switches the position to the number by emptying the text, so that axisValue() no longer reports
// the former one.
void ChartAxisConstantLine::setAxisValue(double v)
{
    Q_D(ChartAxisConstantLine);
    d->axisValueInternal = v;
    d->axisValue.clear();
    chartUpdate(UpdateView);
}
double ChartAxisConstantLine::axisValueInternal() const { Q_D(const ChartAxisConstantLine); return d->axisValueInternal; }
bool ChartAxisConstantLine::isLegendVisible() const { Q_D(const ChartAxisConstantLine); return d->legendVisible; }
void ChartAxisConstantLine::setLegendVisible(bool v) { Q_D(ChartAxisConstantLine); d->legendVisible = v; chartUpdate(UpdateView); }
void ChartAxisConstantLine::showTextBelow(bool below) { Q_D(ChartAxisConstantLine); d->textBelow = below; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isTextBelow() const { Q_D(const ChartAxisConstantLine); return d->textBelow; }
QColor ChartAxisConstantLine::color() const { Q_D(const ChartAxisConstantLine); return d->color; }
void ChartAxisConstantLine::setColor(const QColor &c) { Q_D(ChartAxisConstantLine); d->color = c; chartUpdate(UpdateView); }
void ChartAxisConstantLine::setLegendName(const QString &n) { Q_D(ChartAxisConstantLine); d->legendName = n; chartUpdate(UpdateView); }
bool ChartAxisConstantLine::isShowBehind() const { Q_D(const ChartAxisConstantLine); return d->showBehind; }
void ChartAxisConstantLine::setShowBehind(bool b) { Q_D(ChartAxisConstantLine); d->showBehind = b; chartUpdate(UpdateView); }
QColor ChartAxisConstantLine::textColor() const { Q_D(const ChartAxisConstantLine); return d->textColor; }
void ChartAxisConstantLine::setTextColor(const QColor &c) { Q_D(ChartAxisConstantLine); d->textColor = c; chartUpdate(UpdateView); }

QColor ChartAxisConstantLine::getActualTextColor() const
{
    Q_D(const ChartAxisConstantLine);
    if (isSet(d->textColor))
        return d->textColor;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->constantLineTextColor : QColor(Qt::black);
}

QColor ChartAxisConstantLine::getActualColor() const
{
    Q_D(const ChartAxisConstantLine);
    if (isSet(d->color))
        return d->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->constantLineColor : QColor(Qt::black);
}

// Returns a reference to one of two members, so no temporary is involved. The reference is valid
// only as long as the line lives, and which string is right changes once a legend name is set or
// emptied; copy it to keep it.
const QString &ChartAxisConstantLine::legendName() const
{
    Q_D(const ChartAxisConstantLine);
    return d->legendName.isEmpty() ? d->text : d->legendName;
}

void ChartAxisConstantLine::drawLegendComponent(QPainter *p, const QRect &r)
{
    Q_D(ChartAxisConstantLine);
    // The middle row in whole pixels: top 0 and bottom 9 give 4. The sample line runs along it and
    // stops one pixel short of both sides.
    const int m = (r.top() + r.bottom()) / 2;
    d->lineHelper->draw(p, QPointF(r.left() + 1, m), QPointF(r.right() - 1, m), getActualColor());
}

// ---------------------------------------------------------------- range

class ChartAxisRangePrivate
{
public:
    // A plain back pointer. The range is a QObject child of the axis, so it is deleted with the
    // axis at the latest.
    ChartAxis *axis = nullptr;
    // The whole range of the axis. The view bounds further down describe the part on show, which
    // can be narrower.
    double minValue = 0;
    double maxValue = 1;
    bool sideMargins = true;
    bool showZeroLevel = false;
    // While set, updateRange() recalculates both bounds from the data; while clear, it leaves them
    // alone.
    bool autoRange = true;
    double viewMinValue = 0;
    double viewMaxValue = 1;
    // While set, the view bounds are kept equal to the whole range by the setters and by
    // updateRange().
    bool viewAutoRange = true;
    double zoomLimit = 0.1;
};

ChartAxisRange::ChartAxisRange(ChartAxis *axis)
    : QObject(axis)
    , zvl_d_ChartAxisRange(new ChartAxisRangePrivate)
{
    Q_D(ChartAxisRange);
    d->axis = axis;
}

ChartAxisRange::~ChartAxisRange() = default;

double ChartAxisRange::minValue() const { Q_D(const ChartAxisRange); return d->minValue; }
double ChartAxisRange::maxValue() const { Q_D(const ChartAxisRange); return d->maxValue; }
bool ChartAxisRange::sideMargins() const { Q_D(const ChartAxisRange); return d->sideMargins; }
bool ChartAxisRange::showZeroLevel() const { Q_D(const ChartAxisRange); return d->showZeroLevel; }
bool ChartAxisRange::isAutoRange() const { Q_D(const ChartAxisRange); return d->autoRange; }
double ChartAxisRange::viewMinValue() const { Q_D(const ChartAxisRange); return d->viewMinValue; }
double ChartAxisRange::viewMaxValue() const { Q_D(const ChartAxisRange); return d->viewMaxValue; }
bool ChartAxisRange::isViewAutoRange() const { Q_D(const ChartAxisRange); return d->viewAutoRange; }
double ChartAxisRange::zoomLimit() const { Q_D(const ChartAxisRange); return d->zoomLimit; }

// Bounds change where everything on the axis lies, so they request a layout update, while the
// margin and zero level setters request a view update.
void ChartAxisRange::updateLayout()
{
    Q_D(ChartAxisRange);
    if (ChartAxis *axis = d->axis)
        axis->internalUpdate(ChartObject::UpdateLayout);
}

// With automatic range on, the next updateRange() replaces the value given here. The bound is
// stored as it comes, with no check against the maximum.
void ChartAxisRange::setMinValue(double value)
{
    Q_D(ChartAxisRange);
    d->minValue = value;
    // Copied at once, not at the next updateRange(), because that one returns early for a fixed
    // range and the view would keep its old bound.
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

// Only flips the switch. Turning it on calculates nothing here: the bounds stay as they are until
// updateRange() runs, and turning it off freezes the last calculated ones.
void ChartAxisRange::setAutoRange(bool on)
{
    Q_D(ChartAxisRange);
    d->autoRange = on;
    updateLayout();
}

void ChartAxisRange::setSideMargins(bool on)
{
    Q_D(ChartAxisRange);
    d->sideMargins = on;
    if (ChartAxis *axis = d->axis)
        axis->internalUpdate(ChartObject::UpdateView);
}

void ChartAxisRange::setShowZeroLevel(bool on)
{
    Q_D(ChartAxisRange);
    d->showZeroLevel = on;
    if (ChartAxis *axis = d->axis)
        axis->internalUpdate(ChartObject::UpdateView);
}

// Turning it on snaps the view to the whole range at once. Turning it off keeps the current view
// bounds, so the picture stays the same until others are set.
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

// The view setters request no update, so that setFixedViewRange() can set both and then ask for
// one layout. Code calling them directly has to request the update itself.
void ChartAxisRange::setViewMinValue(double value) { Q_D(ChartAxisRange); d->viewMinValue = value; }
void ChartAxisRange::setViewMaxValue(double value) { Q_D(ChartAxisRange); d->viewMaxValue = value; }
void ChartAxisRange::setZoomLimit(double limit) { Q_D(ChartAxisRange); d->zoomLimit = limit; }

// Scans the points of the axis's series for the smallest and largest value, lets correct() add
// margins and the zero level, and then passes the result on to the view. ChartAxis::updateRange()
// calls it last, once the series items are up to date.
void ChartAxisRange::updateRange(ChartAxisItem *item)
{
    Q_D(ChartAxisRange);
    // A fixed range is left exactly as given: correct() is skipped too, so side margins and the
    // zero level have no effect on it.
    if (!d->autoRange)
        return;
    // The same scan serves both directions: a values axis reads the points' values, any other axis
    // their arguments.
    const bool values = d->axis && d->axis->isValuesAxis();
    const bool logarithmic = logBaseOf(d->axis) != 0;
    // These bounds stand only if no usable point turns up. They begin at 1 on a logarithmic axis
    // because zero has no place there.
    double min = logarithmic ? 1 : 0;
    double max = logarithmic ? 10 : 1;
    // Makes the first usable point replace the defaults instead of widening them: data from 40 to
    // 60 start at 40, not at 0.
    bool first = true;
    const QList<ChartSeriesItem *> series = item ? item->seriesItems() : QList<ChartSeriesItem *>();
    for (ChartSeriesItem *seriesItem : series) {
        if (!seriesItem->data() || !seriesItem->pointsItem())
            continue;
        // Some series keep their points without a graphics item for each. Those are read by index
        // from the series item; the others through the children of their points item.
        const bool plain = seriesItem->keepsPlainPoints();
        const QList<GraphicsItem *> &points = seriesItem->pointsItem()->children();
        const int count = plain ? seriesItem->pointCount() : int(points.size());
        for (int i = 0; i < count; ++i) {
            // Children of another type come out of the cast as null, get no point below, and are
            // skipped.
            auto *pointItem = plain ? nullptr : dynamic_cast<ChartSeriesPointItem *>(points.at(i));
            ChartDataPoint *point = plain ? seriesItem->pointAt(i) : pointItem ? pointItem->point() : nullptr;
            if (!point)
                continue;
            // pointItem is not null in the last branch: without plain points a null item gives a
            // null point, which was skipped above.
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
            // A point with four values reaches to a second one, which passes the same tests before
            // it counts: a value of 3 with a valueY1 of 9 covers 3 to 9. A second value that fails
            // is left out without dropping the first.
            if (values && point->numValue() == 4 && std::isfinite(point->valueY1())
                && !(logarithmic && !(point->valueY1() > 0))) {
                max = std::max(point->valueY1(), max);
                min = std::min(min, point->valueY1());
            }
            // Kinds widen the values' range by the rest of their point.
            if (values && pointItem)
                pointItem->updateMinMaxRange(min, max);
            // Reached only by points that counted. A NaN at the start of a series is skipped
            // earlier and leaves the flag set, so the defaults do not leak into the range.
            first = false;
        }
    }
    d->minValue = min;
    d->maxValue = max;
    // Has to run before the view bounds are copied, or an automatic view would cut off the
    // margins.
    correct(item);
    if (d->viewAutoRange) {
        d->viewMinValue = d->minValue;
        d->viewMaxValue = d->maxValue;
    }
}

// Turns raw data bounds into the range to show. The order matters: finite bounds first, then
// either the logarithmic branch, or margins, zero level, widening of a single value and the check
// of the span. The item may be null; the series then have no say in the margin.
void ChartAxisRange::correct(ChartAxisItem *item)
{
    Q_D(ChartAxisRange);
    // A series kind may widen to infinity or NaN: fall back to a unit range.
    if (!std::isfinite(d->minValue) || !std::isfinite(d->maxValue)) {
        // The minimum is repaired first because the maximum may build on it: NaN to 50 becomes 0
        // to 50, and 5 to infinity becomes 5 to 6.
        d->minValue = std::isfinite(d->minValue) ? d->minValue : 0;
        d->maxValue = std::isfinite(d->maxValue) ? d->maxValue : d->minValue + 1;
    }
    double min = clampBound(d->minValue);
    double max = clampBound(d->maxValue);
    if (const double base = logBaseOf(d->axis)) {
        // A logarithmic range grows in decades, not in values: zero has no
        // place on it and a margin is a share of the decades shown.
        const double lb = std::log(base);
        // Bounds become exponents of the base. A minimum at or below zero counts as exponent 0,
        // which is the value 1; such a maximum is put one decade above the start.
        double a0 = min > 0 ? std::log(min) / lb : 0;
        double a1 = max > 0 ? std::log(max) / lb : a0 + 1;
        if (d->sideMargins) {
            // A twentieth of the decades on each side: 1 to 10000 with base 10 is 0 to 4, the
            // margin 0.2, and the result about 0.63 to 15849.
            const double m = (a1 - a0) / 20;
            a0 -= m;
            a1 += m;
        }
        // A single value has no decades to show and gets half a one on each side: 100 with base 10
        // becomes 1.5 to 2.5 in exponents, about 31.6 to 316.
        if (!(a1 - a0 > 1e-9)) {
            a0 -= 0.5;
            a1 += 0.5;
        }
        d->minValue = clampBound(std::pow(base, a0));
        d->maxValue = clampBound(std::pow(base, a1));
        // pow() can underflow to zero, or both ends can be clamped to the same bound. The start is
        // then lifted to the smallest normal double and the end to at least twice the start.
        if (!(d->minValue > 0) || !(d->maxValue > d->minValue)) {
            d->minValue = std::max(d->minValue, DBL_MIN);
            d->maxValue = std::max(d->maxValue, d->minValue * 2);
        }
        // Everything below works on linear values, so a logarithmic axis ignores the zero level
        // and the margins that series ask for.
        return;
    }
    // Judged on the data's own bounds, before margins widen the span and could change the answer:
    // 100 to 110 drops zero, 10 to 110 keeps it.
    const bool zeroLevel = d->showZeroLevel && !spanSmallBesideZero(min, max);
    if (d->sideMargins && d->axis) {
        // The axis proposes a margin from its scale type, and each series on it is then called
        // with that margin before it is applied.
        double m = d->axis->calcSideMarginsValue(min, max);
        if (item) {
            for (ChartSeriesItem *seriesItem : item->seriesItems()) {
                if (ChartSeries *series = seriesItem->series())
                    ChartSeriesPrivate::get(series)->correctAxisSideMargins(d->axis, min, max, m);
            }
        }
        // For bounds of both signs near the largest doubles, the span from which the axis derives
        // the margin overflows to infinity; going on without a margin keeps the bounds usable.
        if (!std::isfinite(m))
            m = 0;
        // A minimum a rounding error below zero starts at zero, at the
        // data's own scale: tiny negative data keep their margin.
        if (zeroLevel && min > -ChartAxisPrivate::epsilon * std::max(std::fabs(min), std::fabs(max)))
            min = 0;
        else
            min = clampBound(min - m);
        // The end gets its margin whichever way the start went. On a Y axis with zero level, data
        // from 10 to 50 have a margin of 5 and end up as 0 to 55.
        max = clampBound(max + m);
    }
    // Still needed after the margins: it covers axes with margins turned off, and data wholly
    // below zero, where -50 to -10 first becomes -55 to -5 and then -55 to 0.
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
    // The limit is relative to the size of the bounds, as doubles near 1e15 lie further apart than
    // doubles near 1. The negated form also takes in a span of zero or below.
    if (!(max - min > magnitude * 1e-12)) {
        const double v = std::fabs(min);
        // Zero becomes -0.5 to 0.5, 0.2 becomes 0.1 to 0.3, 3 becomes 2.5 to 3.5 and 100 becomes
        // 90 to 110. A lone point on a numerical X axis gets here, since its margin, a share of a
        // zero span, is zero.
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
    Q_Q(ChartAxis);
    return new Chart2DViewAxisItem(q, parent);
}

// Builds the parts that belong to the axis. It needs q_ptr, as they are all created with the
// public object, and it runs before the constructor bodies of ChartAxisX and ChartAxisY, which
// then change some of these defaults.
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
    // NoBrush marks "no style chosen" here, not "paint nothing": interlacedFillHelper() passes
    // over this helper until a caller gives it another style.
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

// Picks the first helper with a real fill style: the axis's own, the theme's, then the solid one.
// The pointer may belong to the theme, so callers only borrow it, and changing it could change
// more than this axis.
ChartFillDrawHelper *ChartAxisPrivate::interlacedFillHelper() const
{
    Q_Q(const ChartAxis);
    if (ownInterlacedFillHelper->fillStyle() != Qt::NoBrush)
        return ownInterlacedFillHelper;
    ChartAxisTheme *theme = axisTheme(q);
    if (theme && theme->interlacedFillHelper && theme->interlacedFillHelper->fillStyle() != Qt::NoBrush)
        return theme->interlacedFillHelper;
    return solidInterlacedFillHelper;
}

// Without a theme the start and the final colour fall back to the same light gray, so the stripes
// come out flat.
QColor ChartAxisPrivate::interlacedStartColor() const
{
    Q_Q(const ChartAxis);
    if (isSet(interlacedStart))
        return interlacedStart;
    const ChartAxisTheme *theme = axisTheme(q);
    return theme ? theme->interlacedColor : QColor(0xF0, 0xF0, 0xF0);
}

QColor ChartAxisPrivate::interlacedFinalColor() const
{
    Q_Q(const ChartAxis);
    if (isSet(interlacedFinal))
        return interlacedFinal;
    const ChartAxisTheme *theme = axisTheme(q);
    return theme ? theme->interlacedColor2 : QColor(0xF0, 0xF0, 0xF0);
}

void ChartAxisPrivate::setInterlacedStartColor(const QColor &value)
{
    Q_Q(ChartAxis);
    interlacedStart = value;
    q->internalUpdate(ChartObject::UpdateView);
}

void ChartAxisPrivate::setInterlacedFinalColor(const QColor &value)
{
    Q_Q(ChartAxis);
    interlacedFinal = value;
    q->internalUpdate(ChartObject::UpdateView);
}

// An exclusive or: right-to-left layout flips a horizontal axis, and an axis that is also set to
// reversed is flipped back. A vertical axis follows its own setting alone.
bool ChartAxisPrivate::runsReversed() const
{
    Q_Q(const ChartAxis);
    return reversed != (rightToLeft && !q->isVertical());
}

// The counterpart for the other direction: right-to-left layout swaps the sides of a vertical axis
// only. Alignments other than AxisFar come out as AxisFar.
ChartAxis::Alignment ChartAxisPrivate::side() const
{
    Q_Q(const ChartAxis);
    if (!rightToLeft || !q->isVertical())
        return alignment;
    return alignment == ChartAxis::AxisFar ? ChartAxis::AxisNear : ChartAxis::AxisFar;
}

ChartAxis::ChartAxis(ChartView *view)
    : ChartAxis(*new ChartAxisPrivate, view)
{
}

// Used by the derived axes to hand in a freshly allocated private object, which this axis then
// holds as its own. One private object must not be given to two axes.
ChartAxis::ChartAxis(ChartAxisPrivate &d, ChartView *view)
    : QObject(view)
    , zvl_d_ChartAxis(&d)
{
    // Must come before init(), which reaches the axis through this pointer.
    d.q_ptr = this;
    d.init();
    d.axisID = ++lastAxisID;
}

ChartAxis::~ChartAxis() = default;

// Does nothing while the axis has no view or the view no chart, so the setters can be used before
// the axis is part of one.
void ChartAxis::internalUpdate(ChartObject::UpdateOptions opt)
{
    ChartView *v = view();
    if (Chart *chart = v ? v->chart() : nullptr)
        chart->internalUpdate(opt);
}

// A plain axis has no partner; ChartAxisX and ChartAxisY return theirs from the view.
ChartAxis *ChartAxis::perpendecularAxis() const
{
    return nullptr;
}

// The conversions between values and positions work on this rectangle, so it has to be current
// before they are called. Setting it requests no update.
void ChartAxis::updateAxisPos(const QRect &boundingRect)
{
    Q_D(ChartAxis);
    d->boundingRect = boundingRect;
}

// The view is simply the parent, so it is null for an axis with no parent or one of another type,
// and it changes with setParent().
ChartView *ChartAxis::view() const { return qobject_cast<ChartView *>(parent()); }
ChartAxisLabel *ChartAxis::label() const { Q_D(const ChartAxis); return d->label; }
ChartAxisTitle *ChartAxis::title() const { Q_D(const ChartAxis); return d->title; }
ChartAxisTickMarks *ChartAxis::tickMarks() const { Q_D(const ChartAxis); return d->tickMarks; }
ChartAxisGridLines *ChartAxis::gridLines() const { Q_D(const ChartAxis); return d->gridLines; }
ChartAxisRange *ChartAxis::range() const { Q_D(const ChartAxis); return d->range; }
ChartScaleTypeMap *ChartAxis::scaleTypeMap() const { Q_D(const ChartAxis); return d->scaleTypeMap; }
QRect ChartAxis::boundingRect() const { Q_D(const ChartAxis); return d->boundingRect; }
unsigned ChartAxis::axisID() const { Q_D(const ChartAxis); return d->axisID; }
bool ChartAxis::isSecondary() const { Q_D(const ChartAxis); return d->secondary; }
void ChartAxis::setSecondary(bool secondary) { Q_D(ChartAxis); d->setSecondary(secondary); }
int ChartAxis::scaleType() const { Q_D(const ChartAxis); return d->scaleType; }
// Holds only until updateRange() finds series on the axis: the first of them then decides the
// scale type.
void ChartAxis::setScaleType(int scaleType) { Q_D(ChartAxis); d->scaleType = scaleType; }

bool ChartAxis::isVisible() const { Q_D(const ChartAxis); return d->visible; }
ChartAxis::Alignment ChartAxis::alignment() const { Q_D(const ChartAxis); return d->alignment; }
int ChartAxis::thickness() const { Q_D(const ChartAxis); return d->thickness; }
int ChartAxis::minorCount() const { Q_D(const ChartAxis); return d->minorCount; }
bool ChartAxis::isReversed() const { Q_D(const ChartAxis); return d->reversed; }
bool ChartAxis::isInterlaced() const { Q_D(const ChartAxis); return d->interlaced; }
bool ChartAxis::gridSpacingAuto() const { Q_D(const ChartAxis); return d->gridSpacingAuto; }
double ChartAxis::gridSpacing() const { Q_D(const ChartAxis); return d->gridSpacing; }
bool ChartAxis::isAllowZoom() const { Q_D(const ChartAxis); return d->allowZoom; }
bool ChartAxis::isLogarithmic() const { Q_D(const ChartAxis); return d->logarithmic; }
double ChartAxis::logarithmicBase() const { Q_D(const ChartAxis); return d->logarithmicBase; }

void ChartAxis::setVisible(bool v) { Q_D(ChartAxis); d->visible = v; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setAlignment(Alignment a) { Q_D(ChartAxis); d->alignment = a; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setThickness(int t) { Q_D(ChartAxis); d->thickness = t; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setMinorCount(int c) { Q_D(ChartAxis); d->minorCount = c; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setReversed(bool r) { Q_D(ChartAxis); d->reversed = r; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setInterlaced(bool i) { Q_D(ChartAxis); d->interlaced = i; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setGridSpacingAuto(bool on) { Q_D(ChartAxis); d->gridSpacingAuto = on; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setGridSpacing(double s) { Q_D(ChartAxis); d->gridSpacing = s; internalUpdate(ChartObject::UpdateView); }
void ChartAxis::setAllowZoom(bool allow) { Q_D(ChartAxis); d->allowZoom = allow; }

// The conversions read this on each call and change at once, while automatic bounds are fitted to
// the new scale only by the next updateRange().
void ChartAxis::setLogarithmic(bool on)
{
    Q_D(ChartAxis);
    if (d->logarithmic == on)
        return;
    d->logarithmic = on;
    internalUpdate(ChartObject::UpdateView);
}

// Stored without a check. For a base that has no usable logarithm, such as 1 or 0, logBaseOf()
// answers 0 and the axis maps linearly.
void ChartAxis::setLogarithmicBase(double base)
{
    Q_D(ChartAxis);
    if (d->logarithmicBase == base)
        return;
    d->logarithmicBase = base;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartAxis::color() const
{
    Q_D(const ChartAxis);
    if (isSet(d->color))
        return d->color;
    const ChartAxisTheme *theme = axisTheme(this);
    return theme ? theme->color : QColor(Qt::gray);
}

void ChartAxis::setColor(const QColor &color)
{
    Q_D(ChartAxis);
    d->color = color;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartAxis::interlacedStartColor() const { Q_D(const ChartAxis); return d->interlacedStartColor(); }
QColor ChartAxis::interlacedFinalColor() const { Q_D(const ChartAxis); return d->interlacedFinalColor(); }
void ChartAxis::setInterlacedStartColor(const QColor &c) { Q_D(ChartAxis); d->setInterlacedStartColor(c); }
void ChartAxis::setInterlacedFinalColor(const QColor &c) { Q_D(ChartAxis); d->setInterlacedFinalColor(c); }

double ChartAxis::minValue() const { return range()->minValue(); }
double ChartAxis::maxValue() const { return range()->maxValue(); }
void ChartAxis::setMinValue(double value) { range()->setMinValue(value); }
void ChartAxis::setMaxValue(double value) { range()->setMaxValue(value); }

// Goes through the two setters, so the view follows along if it is automatic, and a layout update
// is requested twice. The bounds are not swapped if given the wrong way round.
void ChartAxis::setFixedRange(double minValue, double maxValue)
{
    range()->setMinValue(minValue);
    range()->setMaxValue(maxValue);
}

void ChartAxis::setAutoRange(bool on) { range()->setAutoRange(on); }
double ChartAxis::viewMinValue() const { return range()->viewMinValue(); }
double ChartAxis::viewMaxValue() const { return range()->viewMaxValue(); }

// Sets both view bounds before the single update request, so a layout does not run with one new
// and one old bound.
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

// Maps a value to a whole pixel position, returned as a double so that positions far outside the
// int range survive. The interval used is the overlap of the whole range and the view.
double ChartAxis::valueToPoint(double value) const
{
    Q_D(const ChartAxis);
    const QRect r = d->boundingRect;
    const double lo = std::max(minValue(), viewMinValue());
    const double hi = std::min(maxValue(), viewMaxValue());
    const double t = fractionOf(value, lo, hi, logBaseOf(this));
    // NaN means that the value has no place on a logarithmic axis, being zero or below. Callers
    // have to test for it before drawing.
    if (std::isnan(t))
        return t;
    double p;
    if (isVertical()) {
        // QRect's bottom() is top + height - 1, so one is added to get the full height. Pixel rows
        // grow downwards, hence values are counted up from the bottom: with rows 0 to 99 and a
        // range of 0 to 10, the value 5 lands on 99 - 50 = 49.
        const double span = double(r.bottom()) + 1 - r.top();
        p = d->runsReversed() ? r.top() + span * t : r.bottom() - span * t;
    } else {
        const double span = double(r.right()) + 1 - r.left();
        p = d->runsReversed() ? r.right() - span * t : r.left() + span * t;
    }
    // Rounds halves upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where
    // std::round() would give -3. Evenly spaced positions thus stay even across zero.
    const double f = std::floor(p);
    return p - f < 0.5 ? f : f + 1;
}

// Unlike valueToPoint() it uses the view bounds alone, does not round, and measures from edge to
// edge without the extra pixel: rows 0 to 99 and a fraction of 0.5 give 49.5. NaN passes through
// here as well.
double ChartAxis::pointFromValue(double value)
{
    Q_D(ChartAxis);
    const QRect r = d->boundingRect;
    const double t = fractionOf(value, viewMinValue(), viewMaxValue(), logBaseOf(this));
    if (isVertical())
        return r.bottom() - double(r.bottom() - r.top()) * t;
    return r.left() + t * double(r.right() - r.left());
}

// Turns a position back into a value of the view range. Points outside the rectangle are not
// clamped; they continue the scale beyond its bounds.
double ChartAxis::valueFromPoint(const QPoint &pt)
{
    Q_D(ChartAxis);
    const double lo = viewMinValue();
    const double hi = viewMaxValue();
    // An empty view range has no scale to read from and answers 0.
    if (hi - lo == 0)
        return 0;
    const QRect r = d->boundingRect;
    const bool vertical = isVertical();
    const double length = vertical ? std::abs(r.top() - r.bottom()) : std::abs(r.left() - r.right());
    // Before the first layout, or on a plot one pixel wide, the length is zero; returning the
    // start avoids dividing by it.
    if (length == 0)
        return lo;
    // The distance from the edge at which the axis starts, which is the opposite edge when it runs
    // reversed. It is negative for a point before the start.
    double distance;
    if (vertical)
        distance = d->runsReversed() ? pt.y() - r.top() : r.bottom() - pt.y();
    else
        distance = d->runsReversed() ? r.right() - pt.x() : pt.x() - r.left();
    // Equal distances are equal factors on a logarithmic scale: halfway from 1 to 100 gives 1 *
    // 100^0.5 = 10. The quotient needs both bounds above zero; otherwise the linear formula below
    // is used.
    if (logBaseOf(this) != 0 && lo > 0 && hi > 0)
        return lo * std::pow(hi / lo, distance / length);
    // Halved first and doubled last, so that the span does not overflow on the way: 0 to 10 over a
    // length of 100 at distance 25 gives 5 / 100 * 25 * 2 = 2.5.
    return lo + (hi / 2 - lo / 2) / length * distance * 2;
}

// Brings the axis in line with its series, in an order that matters: scale type, scale type map,
// series items, and the range last, as it reads what the steps before have prepared. Without an
// item or series the scale type stays, but map and range are renewed.
void ChartAxis::updateRange(ChartAxisItem *item)
{
    Q_D(ChartAxis);
    const QList<ChartSeriesItem *> series = item ? item->seriesItems() : QList<ChartSeriesItem *>();
    // The first series decides for the whole axis; the others have no vote on the scale type.
    if (!series.isEmpty()) {
        if (const ChartAxisScaleTypes *types = ChartAxisScaleTypes::of(series.first()->series()))
            d->scaleType = isValuesAxis() ? types->valueScaleType() : types->argumentScaleType();
    }
    // The map is replaced on each run, so a pointer obtained earlier from scaleTypeMap() is
    // invalid afterwards and has to be fetched again.
    delete d->scaleTypeMap.data();
    d->scaleTypeMap = ChartScaleTypeMap::create(this);
    // Only an argument axis passes its series to the map; for a values axis the new map is left as
    // created.
    if (!isValuesAxis() && d->scaleTypeMap)
        d->scaleTypeMap->updateSeries(item);
    // Comes before the range is calculated, because that scan reads points and values from these
    // same items.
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
    // Prevents double entries. std::as_const keeps the loop from detaching a shared list just for
    // reading.
    for (const QPointer<T> &known : std::as_const(list)) {
        if (known == object)
            return;
    }
    list.append(object);
}

template<typename T>
void removeGuarded(QList<QPointer<T>> &list, T *object)
{
    // Also sweeps out entries whose object has been deleted meanwhile. With a null object it does
    // just that and removes no live entry.
    list.removeIf([object](const QPointer<T> &known) { return !known || known == object; });
}

// Returns plain pointers to the objects still alive, in the order they were added. The list is a
// snapshot: it does not notice objects deleted later.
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

// Null and lines already on the axis are ignored, though an update is still requested. The axis
// keeps a guarded pointer, so a line deleted elsewhere simply drops out of constantLines().
void ChartAxis::appendConstantLine(ChartAxisConstantLine *line)
{
    Q_D(ChartAxis);
    appendGuarded(d->constantLines, line);
    internalUpdate(ChartObject::UpdateView);
}

// Only takes the line off the axis; the object itself is not deleted.
void ChartAxis::removeConstantLine(ChartAxisConstantLine *line)
{
    Q_D(ChartAxis);
    removeGuarded(d->constantLines, line);
    internalUpdate(ChartObject::UpdateView);
}

QList<ChartAxisConstantLine *> ChartAxis::constantLines() const { Q_D(const ChartAxis); return liveOf(d->constantLines); }

void ChartAxis::appendIntervalStreak(ChartAxisIntervalStreak *streak)
{
    Q_D(ChartAxis);
    appendGuarded(d->intervalStreaks, streak);
    internalUpdate(ChartObject::UpdateView);
}

void ChartAxis::removeIntervalStreak(ChartAxisIntervalStreak *streak)
{
    Q_D(ChartAxis);
    removeGuarded(d->intervalStreaks, streak);
    internalUpdate(ChartObject::UpdateView);
}

QList<ChartAxisIntervalStreak *> ChartAxis::intervalStreaks() const { Q_D(const ChartAxis); return liveOf(d->intervalStreaks); }

// Unlike the methods for lines and streaks, adding or removing a label requests no update by
// itself.
void ChartAxis::appendCustomLabel(ChartAxisCustomLabel *label)
{
    Q_D(ChartAxis);
    appendGuarded(d->customLabels, label);
}

void ChartAxis::removeCustomLabel(ChartAxisCustomLabel *label)
{
    Q_D(ChartAxis);
    removeGuarded(d->customLabels, label);
}

QList<ChartAxisCustomLabel *> ChartAxis::customLabels() const { Q_D(const ChartAxis); return liveOf(d->customLabels); }

ChartAxisItem *ChartAxis::createItem(GraphicsItem *parent)
{
    Q_D(ChartAxis);
    return d->createItem(parent);
}

// ---------------------------------------------------------------- X and Y

namespace {

// Null for an axis without a view, so isVertical() and perpendecularAxis() test it before use.
const ChartAxisViewInterface *axisView(const ChartAxis *axis)
{
    return ChartAxisViewInterface::of(axis->view());
}

} // namespace

ChartAxisX::ChartAxisX(ChartView *view)
    : ChartAxis(*new ChartAxisPrivate, view)
{
    // Written straight to the private object and not through the setters, so no update is
    // requested during construction.
    ChartAxisPrivate *d = ChartAxisPrivate::get(this);
    d->minorCount = 4;
    d->interlaced = true;
}

ChartAxisX::~ChartAxisX() = default;

// Horizontal unless the view is rotated, and also when there is no view. ChartAxisY answers the
// opposite in all of these cases, so the two stay at right angles.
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

// Pairs like with like: a secondary X axis gets the secondary Y axis, a primary one the primary.
// Null without a view.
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
    // Values are shown from zero by default, for instance 10 to 50 as 0 to 55; correct() leaves
    // zero out when the data span is small beside it. The range already exists, since the base
    // constructor has run init().
    range()->setShowZeroLevel(true);
}

ChartAxisY::~ChartAxisY() = default;

// Vertical unless the view is rotated; an axis without a view counts as vertical.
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
    // Comes after the test for a small span because 100 to 110 is positive too: it would get a
    // margin of 11, more than its whole span, where a tenth of the span gives 1. For 20 to 50 the
    // margin is 5.
    if (minValue > 0 && maxValue > 0)
        return maxValue / 10;
    // With both bounds below zero the minimum has the largest magnitude, so -50 to -20 also gets
    // 5.
    if (minValue < 0 && maxValue < 0)
        return -minValue / 10;
    // Data that touch or cross zero use their span: -20 to 30 gives 5. A single value of zero
    // gives no margin and is widened later by correct().
    return (maxValue - minValue) / 10;
}

ChartAxis *ChartAxisY::perpendecularAxis() const
{
    const ChartAxisViewInterface *v = axisView(this);
    if (!v)
        return nullptr;
    return isSecondary() ? v->secondaryAxisX() : v->axisX();
}
