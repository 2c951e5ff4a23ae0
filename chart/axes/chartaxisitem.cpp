// SPDX-License-Identifier: MIT
#include "chartaxisitem.h"

#include "chart.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisinterfaces_p.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartscaletypemap.h"
#include "chartseries.h"
#include "charttextpainter.h"
#include "chartview.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Shared tolerance: an axis shorter than this gets a spacing of one unit, and two range bounds
// closer than this count as equal when deciding on the scroll bar.
constexpr double eps = ChartAxisPrivate::epsilon;
// Width of the scroll bar strip beside the plot area.
constexpr int scrollBarWidth = 10;
// A thumb is never drawn shorter than this.
constexpr double minThumbLength = 15;

// Truncation of a pixel position to int that stays defined for positions
// far outside any screen.
int toPixel(double p)
{
    // NaN is the one value unequal to itself. It has to leave here, since clamp would hand it on
    // and converting it to int is undefined.
    if (!(p == p))
        return 0;
    // Half the int limits leave room for later arithmetic on the result: the largest difference of
    // two such positions, 1073741823 - (-1073741824) = 2147483647, still fits an int.
    return int(std::clamp(p, double(INT_MIN / 2), double(INT_MAX / 2)));
}

} // namespace

// ---------------------------------------------------------------- base item

ChartAxisItem::ChartAxisItem(ChartAxis *axis, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_axis(axis)
{
}

ChartAxisItem::~ChartAxisItem() = default;

// Out of line: QPointer needs the complete class, which the header only
// declares.
ChartAxis *ChartAxisItem::axis() const
{
    // Null once the axis has been destroyed, so callers test the result each time rather than keep
    // it.
    return m_axis;
}

// Returns a snapshot of the items still alive. Entries whose item was destroyed stay in
// m_seriesItems as null pointers and are passed over here, so the result may be shorter than the
// stored list.
QList<ChartSeriesItem *> ChartAxisItem::seriesItems() const
{
    QList<ChartSeriesItem *> live;
    live.reserve(m_seriesItems.size());
    for (const QPointer<ChartSeriesItem> &item : m_seriesItems) {
        if (item)
            live.append(item.data());
    }
    return live;
}

// Null is ignored, but a duplicate is not looked for: an item added twice is listed twice by
// seriesItems(). The item is only watched through a QPointer, not owned.
void ChartAxisItem::addSeriesItem(ChartSeriesItem *item)
{
    if (item)
        m_seriesItems.append(item);
}

// The lower bound of the whole range, as opposed to the visible part from rangeMinValueItem().
// Without an axis the range is 0 to 1, which keeps its width above zero.
double ChartAxisItem::rangeMinValue() const
{
    return m_axis ? m_axis->minValue() : 0.0;
}

double ChartAxisItem::rangeMaxValue() const
{
    return m_axis ? m_axis->maxValue() : 1.0;
}

// The visible part is the overlap of the whole range and the view range: with a range of 0 to 100
// and a view of 20 to 150 the two ...Item() methods give 20 and 100.
double ChartAxisItem::rangeMinValueItem() const
{
    return m_axis ? std::max(rangeMinValue(), m_axis->viewMinValue()) : 0.0;
}

double ChartAxisItem::rangeMaxValueItem() const
{
    return m_axis ? std::min(rangeMaxValue(), m_axis->viewMaxValue()) : 1.0;
}

bool ChartAxisItem::isLogarithmicScale() const
{
    if (!m_axis || !m_axis->isLogarithmic())
        return false;
    // A base without a logarithm (not above 0, or 1) leaves the axis linear
    // rather than dividing by zero.
    const double base = m_axis->logarithmicBase();
    return std::isfinite(base) && base > 0 && base != 1;
}

// Converts a value to axis units, in which equal steps take equal lengths: the value itself on a
// linear axis, the exponent on a logarithmic one, so 1000 becomes 3 with base 10. A value that is
// zero, negative or NaN has no logarithm and lands on 0, the same place as the value 1.
double ChartAxisItem::valueToAxis(double v) const
{
    if (!isLogarithmicScale())
        return v;
    // Every positive value has a logarithm, also one below a millionth.
    if (!(v > 0))
        return 0;
    return std::log(v) / std::log(m_axis->logarithmicBase());
}

// Inverse of valueToAxis() for values that have a logarithm. Values it mapped to 0 for want of one
// do not come back: on a logarithmic axis 0 turns into 1.
double ChartAxisItem::axisToValue(double a) const
{
    if (!isLogarithmicScale())
        return a;
    return std::pow(m_axis->logarithmicBase(), a);
}

// Visible lower bound in axis units. Tick, scroll and zoom arithmetic is done in these units and
// converted back at the end: 1 to 10000 with base 10 is walked as 0 to 4.
double ChartAxisItem::axisRangeMinValue() const
{
    return valueToAxis(rangeMinValueItem());
}

double ChartAxisItem::axisRangeMaxValue() const
{
    return valueToAxis(rangeMaxValueItem());
}

// Finds the smallest of 1, 2 or 5 times a power of ten that is not below r. For r = 30 the search
// starts at f = 1 and tries 1, 2, 5, 10, 20 and then 50, which is returned. A value already of
// that form comes back unchanged, so callers wanting the next wider step pass slightly more than
// the current one.
double ChartAxisItem::niceStepAbove(double r)
{
    if (!(r > 0))
        return 1;
    if (!std::isfinite(r))
        return r;
    static const double factors[] = {1, 2, 5};
    // From the decade below r (a denormal r has none that a double holds:
    // r itself is as nice as it gets there).
    double f = std::pow(10.0, std::floor(std::log10(r)) - 1);
    if (!(f > 0))
        return r;
    // Starting one decade low absorbs a rounding error in log10, and four decades reach past r
    // with room to spare, so the loop is bounded.
    for (int decade = 0; decade < 4 && std::isfinite(f); ++decade, f *= 10) {
        for (double s : factors) {
            // Near the largest doubles the product may overflow to infinity; r itself is then the
            // best finite answer.
            if (s * f >= r)
                return std::isfinite(s * f) ? s * f : r;
        }
    }
    return r;
}

// Allows at most one tick for every two pixels, so 300 pixels give 150, within the bounds of one
// tick and maxTicks.
int ChartAxisItem::tickLimit(int length)
{
    return std::clamp(length / 2, 1, int(maxTicks));
}

// Turns a wanted distance in pixels into a step in axis units. A range of 100 on 400 pixels with
// 50 pixels between ticks needs r = 100 / 400 * 50 = 12.5 units, which niceStepAbove() rounds up
// to 20.
double ChartAxisItem::calculateGridSpacing(double range, double length, double minDistance) const
{
    const int scaleType = m_axis ? m_axis->scaleType() : 1;
    // Categories are one unit apart, whatever the length; thinLabels() deals with labels that then
    // collide.
    if (scaleType == 0)
        return 1;
    if (length < eps)
        return 1;
    // Divided first: the product of a huge range and the distance would
    // overflow where the quotient does not.
    const double r = range / length * minDistance;
    // A visible range of no width (or none at all) has no span to fit: one
    // unit is as good a step as any and ends the search.
    if (!(r > 0) || !std::isfinite(r))
        return 1;
    // Steps above one unit are rounded upwards; smaller ones are searched downwards from 1 below.
    // r = 1 takes the second way and ends at 1 as well.
    if (r > 1)
        return niceStepAbove(r);
    // The date-time scale is not divided below one unit here.
    if (scaleType == 2)
        return 1;
    // Walks 0.5, 0.2, 0.1, 0.05 and so on, and returns the last candidate that was not below r.
    // For r = 0.3, 0.5 is kept and 0.2 is too small, so the result is 0.5; for r = 0.7 the first
    // candidate already fails and the initial 1 is returned.
    static const double factors[] = {5, 2, 1};
    double previous = 1;
    // Ends when r is passed or the factor underflows to zero.
    for (double f = 0.1; f > 0; f /= 10) {
        for (double s : factors) {
            const double candidate = s * f;
            if (candidate < r)
                return previous;
            previous = candidate;
        }
    }
    return previous;
}

// ---------------------------------------------------------------- enumerator

ChartAxisViewTickEnumerator::ChartAxisViewTickEnumerator(Chart2DViewAxisItem *item, bool minor)
    : m_item(item)
    , m_minor(minor)
{
    // An enumerator without item or axis starts out finished, so getNext() returns false at once
    // and never touches the item.
    ChartAxis *axis = item ? item->axis() : nullptr;
    if (!axis) {
        m_done = true;
        return;
    }
    m_minorCount = axis->minorCount();
    // Positions are walked in axis units (decades on a logarithmic axis).
    m_minValue = item->axisRangeMinValue();
    m_maxValue = item->axisRangeMaxValue();
    m_spacing = item->gridSpacing();
    // Only a calendar step chosen by chooseTicks() sets dateTimeStep() to 0 or more. The positions
    // are then computed up front from the item's ticks, so createTickMarks() must have run before.
    if (minor && item->dateTimeStep() >= 0) {
        // Calendar ticks lie unevenly apart (months, years): the minor
        // positions divide each interval between them.
        const QList<Chart2DViewAxisItem::ChartAxisViewTick> &ticks = item->ticks();
        if (ticks.isEmpty() || m_minorCount < 1 || !(m_spacing > 0)) {
            m_done = true;
            return;
        }
        QList<double> majors;
        // One interval is added before the first tick and one after the last, so that minor
        // positions also fill the ends of the axis. Their width is the nominal step length, as no
        // real neighbour is known there.
        majors.append(ticks.first().value - m_spacing);
        for (const auto &tick : ticks)
            majors.append(tick.value);
        majors.append(ticks.last().value + m_spacing);
        // Caps the total at about ten times maxTicks by lowering the count per interval when there
        // are many intervals.
        const int count = std::min(m_minorCount, 10 * ChartAxisItem::maxTicks / int(majors.size()));
        for (qsizetype i = 0; i + 1 < majors.size(); ++i) {
            for (int k = 1; k <= count; ++k) {
                // Divides the interval into count + 1 equal parts and leaves out both ends, which
                // are major ticks: three positions between 0 and 4 fall on 1, 2 and 3.
                const double v = majors.at(i) + (majors.at(i + 1) - majors.at(i)) * k / (count + 1);
                // Bounds in axis units can be compared with tick values here because chooseTicks()
                // picks a calendar step only on an axis that is not logarithmic.
                if (v >= m_minValue && v <= m_maxValue)
                    m_list.append(v);
            }
        }
        m_fromList = true;
        return;
    }
    // NaN or infinite bounds, or a step that is not positive, would keep the walk from ever
    // reaching the maximum.
    if (!std::isfinite(m_minValue) || !std::isfinite(m_maxValue) || !std::isfinite(m_spacing)
        || !(m_spacing > 0) || (minor && m_minorCount < 1)) {
        m_done = true;
        return;
    }
    // A count of 4 on a spacing of 10 gives minor steps of 2. The count is widened to double
    // first, so that adding 1 cannot overflow an int.
    m_minorStep = m_spacing / (double(m_minorCount) + 1);
    // Finds the first multiple of the spacing at or above the minimum. trunc rounds towards zero,
    // so with a spacing of 5 a minimum of 12 gives 10 and is raised to 15, while -12 gives -10,
    // which is already above the minimum and stays.
    double start = std::trunc(m_minValue / m_spacing) * m_spacing;
    if (m_minValue > start)
        start += m_spacing;
    if (!minor) {
        m_current = start;
        return;
    }
    // When the minor step is lost in the rounding of a large start position the walk would stand
    // still, so no minor positions are given.
    if (!(m_minorStep > 0) || start - m_spacing + m_minorStep == start - m_spacing) {
        m_done = true;
        return;
    }
    // The first minor position at or above the minimum lies in the interval
    // before start or in the one after it; the walk skips start itself.
    m_current = start - m_spacing;
    m_index = 0;
    const int limit = 10 * ChartAxisItem::maxTicks;
    for (int steps = 0;; ++steps) {
        if (steps > limit) {
            m_done = true;
            return;
        }
        // m_index numbers the minor position within its interval; going past m_minorCount means a
        // major position was hit, and one more step leaves it. With a minimum of 19, a spacing of
        // 10 and 4 minor positions the walk visits 12, 14, 16 and 18, passes over 20 and stops at
        // 22 with m_index 1.
        m_current += m_minorStep;
        ++m_index;
        if (m_index > m_minorCount) {
            m_index = 1;
            m_current += m_minorStep;
        }
        if (m_current >= m_minValue)
            break;
    }
}

// Hands out the positions in ascending order, as axis values rather than axis units. value is
// written only when true is returned, and once false has been returned later calls return false
// too.
bool ChartAxisViewTickEnumerator::getNext(double &value)
{
    if (m_fromList) {
        if (m_yielded >= m_list.size())
            return false;
        value = m_list.at(m_yielded++);
        return true;
    }
    // The count is bounded as well as the position, so a tiny step cannot produce an endless
    // series: maxTicks major or ten times as many minor positions.
    if (m_done || m_current > m_maxValue || m_yielded >= (m_minor ? 10 : 1) * ChartAxisItem::maxTicks) {
        m_done = true;
        return false;
    }
    value = m_item->axisToValue(m_current);
    ++m_yielded;
    double next;
    if (!m_minor) {
        next = m_current + m_spacing;
    } else if (m_index >= m_minorCount) {
        // The position after the last minor one is a major tick, so the walk takes two steps: with
        // a spacing of 10 and a minor step of 2, 18 is followed by 22.
        m_index = 1;
        next = m_current + 2 * m_minorStep;
    } else {
        ++m_index;
        next = m_current + m_minorStep;
    }
    // Far from zero a step may vanish in rounding: stop rather than spin.
    if (!(next > m_current))
        m_done = true;
    m_current = next;
    return true;
}

// ---------------------------------------------------------------- 2D axis item

Chart2DViewAxisItem::Chart2DViewAxisItem(ChartAxis *axis, GraphicsItem *parent)
    : ChartAxisItem(axis, parent)
{
}

Chart2DViewAxisItem::~Chart2DViewAxisItem() = default;

// Nothing can be built yet: the ticks depend on the length of the axis, which arrives with
// calcSize() and setBoundingRect().
void Chart2DViewAxisItem::createItem()
{
}

// An item whose axis is gone counts as horizontal.
bool Chart2DViewAxisItem::isVertical() const
{
    return m_axis && m_axis->isVertical();
}

// Tells on which side of its base point a label lies: always away from the plot, so left of the
// base for a near vertical axis. Measuring in appendTick() and drawing in drawLabels() both use
// it, which keeps the reserved size and the drawn text in agreement.
int Chart2DViewAxisItem::nearTextSide() const
{
    const bool far = m_axis && ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    if (isVertical())
        return far ? ChartRotatedTextPainterNearLine::Right : ChartRotatedTextPainterNearLine::Left;
    return far ? ChartRotatedTextPainterNearLine::Top : ChartRotatedTextPainterNearLine::Bottom;
}

// The caller owns the returned enumerator. It reads this item while it walks, so it must not be
// used after the item is gone.
ChartAxisViewTickEnumerator *Chart2DViewAxisItem::createTickMarksEnumerator(bool minor)
{
    return new ChartAxisViewTickEnumerator(this, minor);
}

// Adds one tick with its label already measured; the caller has checked m_axis. Without a scale
// type map the text stays empty, and the tick still gets its mark and grid line but no label.
void Chart2DViewAxisItem::appendTick(double value, double labelStep)
{
    ChartAxisLabel *label = m_axis->label();
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    ChartAxisViewTick tick;
    tick.value = value;
    tick.text = map ? map->tickLabel(label->format(), value, labelStep) : QString();
    // Measured at the origin because only the size matters here. labelSize is the extent after
    // rotation by the label angle, which is what crowding and axis thickness depend on.
    ChartRotatedTextPainterNearLine painter(tick.text, label->font(), label->antialiasing(), QPoint(0, 0),
                                            ChartRotatedTextPainterNearLine::NearTextPosition(nearTextSide()),
                                            float(label->angle()));
    tick.labelSize = painter.roundedBounds().size();
    tick.textSize = painter.size();
    m_ticks.append(tick);
}

// Rebuilds m_ticks from m_gridSpacing and m_dateStep, which chooseTicks() or thinLabels() must
// have set first. The rectangle is not used. Earlier ticks are dropped even when no new ones can
// be made.
void Chart2DViewAxisItem::createTickMarks(QRect)
{
    m_ticks.clear();
    if (!m_axis)
        return;
    const double s = m_gridSpacing;
    if (m_dateStep >= 0) {
        const QList<double> values =
            ChartDateTimeScaleTypeMap::ticks(rangeMinValueItem(), rangeMaxValueItem(), m_dateStep, maxTicks);
        for (double v : values)
            appendTick(v, s);
        return;
    }
    // In axis units: decades on a logarithmic axis.
    const double lo = axisRangeMinValue();
    const double hi = axisRangeMaxValue();
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(s) || !(s > 0))
        return;
    // Ends within a hair of a multiple count as on it, at any magnitude.
    const double tolerance = s * 1e-9;
    const double e = std::isfinite(lo - tolerance) ? lo - tolerance : lo;
    // First multiple of the step at or above the slightly lowered minimum. With a step of 5, a
    // minimum of 12 gives g = 10 and v = 15. A minimum of exactly 10 is lowered a little, gives g
    // = 5 and again v = 10, so a tick on the very end of the axis is not lost.
    const double g = std::trunc(e / s) * s;
    double v = e <= g ? g : g + s;
    const bool logarithmic = isLogarithmicScale();
    const double first = v;
    for (int i = 0; v - tolerance <= hi && i < maxTicks; ++i) {
        // A multiple of the step rather than a sum of steps, and a zero
        // that rounding left a hair away from zero shown as zero.
        const double at = std::fabs(v) < tolerance ? 0.0 : v;
        // On a logarithmic axis the step counts exponents and says nothing about the distance
        // between values, so the label is asked for with a step of 0.
        appendTick(axisToValue(at), logarithmic ? 0.0 : s);
        const double next = first + double(i + 1) * s;
        // Far from zero a step may vanish in rounding, and near the largest
        // doubles overflow: stop rather than spin.
        if (!(next > v) || !std::isfinite(next))
            break;
        v = next;
    }
}

// Distance in pixels of a value from the low end of an axis of the given length: 25 on a visible
// range of 0 to 100 and 400 pixels gives 100. Reversal is ignored, as labelsCrowded() needs only
// differences. A range without width puts every value at 0.
double Chart2DViewAxisItem::along(double value, int length) const
{
    // Halves keep the span finite for bounds near the largest doubles.
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    const double half = a1 / 2 - a0 / 2;
    if (!std::isfinite(half) || half == 0)
        return 0;
    return (valueToAxis(value) / 2 - a0 / 2) / half * length;
}

// Decides whether tick i keeps its label when one in every so many is shown. Calendar ticks are
// counted by their place in the list.
bool Chart2DViewAxisItem::labelShown(qsizetype i, qsizetype every) const
{
    if (every <= 1)
        return true;
    const double s = m_gridSpacing;
    if (m_dateStep >= 0 || !std::isfinite(s) || !(s > 0))
        return i % every == 0;
    // Counted from zero, so that the labels shown stay round numbers.
    const double index = std::round(valueToAxis(m_ticks.at(i).value) / s);
    return std::isfinite(index) && std::fmod(std::fabs(index), double(every)) == 0;
}

// Returns the index of the first label too close to the shown label before it, or -1 when all fit.
// Only the result's sign matters to thinLabels().
qsizetype Chart2DViewAxisItem::labelsCrowded(int length, qsizetype every) const
{
    // Neighbouring labels must leave a gap of a few pixels between their
    // extents along the axis.
    constexpr double gap = 4;
    const bool vertical = isVertical();
    qsizetype previous = -1;
    for (qsizetype i = 0; i < m_ticks.size(); ++i) {
        // Ticks without a visible label take no room, so the next shown label is compared with the
        // last shown one instead.
        if (m_ticks.at(i).text.isEmpty() || !labelShown(i, every))
            continue;
        if (previous >= 0) {
            const ChartAxisViewTick &a = m_ticks.at(previous);
            const ChartAxisViewTick &b = m_ticks.at(i);
            const double extentA = vertical ? a.labelSize.height() : a.labelSize.width();
            const double extentB = vertical ? b.labelSize.height() : b.labelSize.width();
            const double distance = std::fabs(along(b.value, length) - along(a.value, length));
            // Half of each label reaches towards the other: labels 40 and 44 pixels wide need
            // their ticks at least 20 + 22 + 4 = 46 pixels apart.
            if (distance < (extentA + extentB) / 2 + gap)
                return i;
        }
        previous = i;
    }
    return -1;
}

// Returns the room the axis needs across its direction and keeps it in m_size. A labelSize of -1
// has labels and title measured; another value is taken as it is. For example, a line of 1, marks
// of 5, a scroll bar of 10 and labels of 20 add up to 36.
int Chart2DViewAxisItem::calcSize(const QRect &rect, int labelSize)
{
    if (!m_axis) {
        m_size = 0;
        return 0;
    }
    const bool vertical = isVertical();
    const int length = vertical ? rect.height() : rect.width();
    if (length < 1) {
        m_size = 0;
        return 0;
    }
    // Done before the visibility test on purpose: grid lines and interlaced bands are drawn from
    // m_ticks and do not ask whether the axis itself is shown. It must also precede
    // calcLabelSize(), which measures these ticks.
    chooseTicks(length);
    if (!m_axis->isVisible()) {
        m_size = 0;
        return 0;
    }
    int size = m_axis->thickness();
    if (m_axis->tickMarks()->isVisible())
        size += m_axis->tickMarks()->length();
    if (isScollBarVisible())
        size += scrollBarWidth;
    size += labelSize == -1 ? calcLabelSize() : labelSize;
    m_size = size;
    return size;
}

// Settles the step for the given length, then builds the ticks and thins their labels. Callers
// guarantee an axis and a length of at least 1, by which the span is divided.
void Chart2DViewAxisItem::chooseTicks(int length)
{
    // Remembered so that setBoundingRect() can tell whether the ticks still suit the final length.
    m_tickLength = length;
    const bool vertical = isVertical();
    const bool automatic = m_axis->gridSpacingAuto();
    const bool logarithmic = isLogarithmicScale();
    const int scaleType = m_axis->scaleType();
    const double minDistance = vertical ? 30 : 50;
    // The visible span in axis units, halved so that it stays finite near
    // the largest doubles.
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    const double halfSpan = std::fabs(a1 / 2 - a0 / 2);
    const bool finiteSpan = std::isfinite(halfSpan) && halfSpan > 0;
    m_dateStep = -1;
    double spacing;
    if (automatic && scaleType == 2 && !logarithmic && finiteSpan && std::fabs(a0) < 9e18 && std::fabs(a1) < 9e18) {
        // Calendar steps, at least minDistance pixels and at most a tenth of
        // the span apart.
        const double span = 2 * halfSpan;
        m_dateStep = ChartDateTimeScaleTypeMap::stepAbove(std::max(span / length * minDistance, span / maxIntervals));
        spacing = ChartDateTimeScaleTypeMap::step(m_dateStep).length();
    } else if (automatic) {
        // Half the span with twice the distance gives the same quotient as the full span without
        // the risk of overflow: 50 / 400 * 100 is 12.5, just as 100 / 400 * 50 is.
        spacing = calculateGridSpacing(halfSpan, length, 2 * minDistance);
        // A logarithmic axis steps by whole powers of its base, never by fractions of one.
        if (logarithmic)
            spacing = std::max(spacing, 1.0);
        // A long axis shows as many intervals as a reader takes in, not one
        // per minDistance pixels (categories show every one).
        if (scaleType != 0 && finiteSpan)
            spacing = std::max(spacing, niceStepAbove(halfSpan / maxIntervals * 2));
    } else {
        spacing = m_axis->gridSpacing();
    }
    if (m_dateStep < 0) {
        // A fixed step far too fine for the range, a qualitative axis with
        // millions of categories or a broken step would make millions of
        // ticks, each with a label drawn on top of the others: such a step
        // gives way to the one that keeps labels apart.
        const double half = tickLimit(length) / 2.0;
        if (finiteSpan) {
            // Both sides are halved, so this asks whether the span holds at most tickLimit()
            // steps. A fixed step of 1 on a span of 1000 fails at 400 horizontal pixels, where at
            // most 200 are allowed; 500 / 400 * 100 = 125 then leads to a step of 200. The negated
            // form also catches NaN.
            if (!(std::isfinite(spacing) && spacing > 0 && halfSpan / spacing <= half))
                spacing = niceStepAbove(std::max(halfSpan / length * 2 * minDistance, halfSpan / half));
            // Last resort should the replacement not be usable either: half the span, giving two
            // intervals.
            if (!std::isfinite(spacing) || !(spacing > 0))
                spacing = halfSpan;
        } else if (!(std::isfinite(spacing) && spacing > 0)) {
            spacing = 1;
        }
    }
    m_gridSpacing = spacing;
    // A step the host fixed stays as it was set, also when it gave way.
    if (automatic || spacing == m_axis->gridSpacing())
        ChartAxisPrivate::get(m_axis)->gridSpacing = spacing;
    createTickMarks(QRect());
    if (m_axis->label()->isVisible())
        thinLabels(length);
}

// Works on the ticks just created, first by widening the step and then, if labels still collide,
// by blanking some of them.
void Chart2DViewAxisItem::thinLabels(int length)
{
    // A computed step widens until the labels fit side by side; the
    // categories of a qualitative axis and a step the host fixed keep their
    // ticks and show every 2nd, 5th, 10th ... label.
    const bool widen = m_axis->gridSpacingAuto() && m_axis->scaleType() != 0;
    // The number of rounds is bounded because a wider step need not always clear the labels. Each
    // round builds the ticks anew, since their texts and sizes change with the step.
    for (int round = 0; widen && round < 64 && labelsCrowded(length, 1) >= 0; ++round) {
        if (m_dateStep >= 0) {
            // The coarsest calendar step is reached; what still collides is left to the blanking
            // below.
            if (m_dateStep + 1 >= ChartDateTimeScaleTypeMap::stepCount())
                break;
            ++m_dateStep;
            m_gridSpacing = ChartDateTimeScaleTypeMap::step(m_dateStep).length();
        } else {
            // The small factor lifts the step just above its present value, so that
            // niceStepAbove() moves on to the next one: 20 becomes 50 instead of staying 20.
            const double wider = niceStepAbove(m_gridSpacing * (1 + 1e-9));
            if (!(wider > m_gridSpacing) || !std::isfinite(wider))
                break;
            m_gridSpacing = wider;
        }
        ChartAxisPrivate::get(m_axis)->gridSpacing = m_gridSpacing;
        createTickMarks(QRect());
    }
    // Reached after successful widening, and also for a fixed step or categories whose labels fit
    // as they are.
    if (labelsCrowded(length, 1) < 0)
        return;
    qsizetype every = 1;
    // Tries 2, 5, 10, 20 and so on until the shown labels fit. The comparison with the tick count
    // ends the search when no choice helps.
    while (every < m_ticks.size() && labelsCrowded(length, every) >= 0)
        every = qsizetype(niceStepAbove(double(every) * (1 + 1e-9)));
    for (qsizetype i = 0; i < m_ticks.size(); ++i) {
        if (labelShown(i, every))
            continue;
        // Only the label goes; the tick stays for marks, grid lines and bands. The sizes are
        // zeroed so that calcLabelSize() reserves no room for a text that is not drawn.
        ChartAxisViewTick &tick = m_ticks[i];
        tick.text.clear();
        tick.labelSize = QSize(0, 0);
        tick.textSize = QSizeF(0, 0);
    }
}

// Second step of the layout, after calcSize(). The axis gets its position first, then the ticks
// are chosen again if the length differs from the planned one. m_size keeps the value calcSize()
// gave it.
void Chart2DViewAxisItem::setBoundingRect(const QRect &rect)
{
    m_bounds = rect;
    if (!m_axis)
        return;
    m_axis->updateAxisPos(m_bounds);
    // The axes placed after this one took some of the length it was sized
    // for: its ticks are chosen again for the length it got, so that they
    // stay as far apart, and the labels as clear of each other, as planned.
    const int length = isVertical() ? rect.height() : rect.width();
    if (length >= 1 && length != m_tickLength)
        chooseTicks(length);
}

// The bar is shown only when the host fixed a view range, that range hides part of the whole, and
// the view has scroll bars enabled. Layout and painting both ask here, so the strip is reserved
// exactly when it is drawn.
bool Chart2DViewAxisItem::isScollBarVisible() const
{
    if (!m_axis || m_axis->isViewAutoRange())
        return false;
    if (std::fabs(rangeMinValueItem() - rangeMinValue()) < eps
        && std::fabs(rangeMaxValueItem() - rangeMaxValue()) < eps)
        return false;
    // Null for a view kind without axes, which then has no scroll bar.
    const ChartAxisViewInterface *view = ChartAxisViewInterface::of(m_axis->view());
    return view && view->isScrollBarEnabled();
}

// QRect's bottom and right are the last pixels inside, hence the added 1: a top of 10 and a height
// of 100 give a bottom of 109 and a length of 109 + 1 - 10 = 100. Computed in double so that
// extreme rectangles do not overflow.
double Chart2DViewAxisItem::axisLength() const
{
    return isVertical() ? double(m_bounds.bottom()) + 1 - m_bounds.top()
                        : double(m_bounds.right()) + 1 - m_bounds.left();
}

// Pixels per unit of the visible range: 600 pixels showing 0 to 200 give 3.
double Chart2DViewAxisItem::scale() const
{
    return axisLength() / (rangeMaxValueItem() - rangeMinValueItem());
}

// Measures against the whole range, not the visible part that scale() uses: on 600 pixels with a
// range of 0 to 200, a distance of 10 gives 30.
double Chart2DViewAxisItem::distanceToPoint(double d) const
{
    return axisLength() * d / (rangeMaxValue() - rangeMinValue());
}

// Room for the largest label across the axis plus that of the title. For a vertical axis the
// widths count, for a horizontal one the heights. Blanked labels have size 0 and add nothing.
int Chart2DViewAxisItem::calcLabelSize() const
{
    if (!m_axis)
        return 0;
    const bool vertical = isVertical();
    int w = 0;
    if (m_axis->label()->isVisible()) {
        for (const ChartAxisViewTick &tick : m_ticks)
            w = std::max(w, vertical ? tick.labelSize.width() : tick.labelSize.height());
    }
    ChartAxisTitle *title = m_axis->title();
    if (title->isVisible()) {
        const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
        float angle = 0;
        ChartRotatedTextPainterNearLine::NearTextPosition side;
        // Angle and side must match those in drawTitle(): a title beside a vertical axis is
        // turned, so its bounding width is the height of the text line.
        if (vertical) {
            angle = far ? 90 : 270;
            side = far ? ChartRotatedTextPainterNearLine::Left : ChartRotatedTextPainterNearLine::Right;
        } else {
            side = far ? ChartRotatedTextPainterNearLine::Bottom : ChartRotatedTextPainterNearLine::Top;
        }
        ChartRotatedTextPainterNearLine painter(title->text(), title->font(), title->antialiasing(), QPoint(0, 0),
                                                side, angle);
        const QRect bounds = painter.roundedBounds();
        w += vertical ? bounds.width() : bounds.height();
    }
    return w;
}

// The way from value to screen shared by marks, labels, grid lines, bands and strips, so that they
// fall on the same pixel for the same value.
int Chart2DViewAxisItem::pixel(double value) const
{
    return m_axis ? toPixel(m_axis->valueToPoint(value)) : 0;
}

// Draws what lies within the axis rectangle. Grid lines, bands, strips and constant lines have
// methods of their own that take the plot rectangle and are not called from here.
void Chart2DViewAxisItem::paint(QPainter *p)
{
    if (!m_axis || !m_axis->isVisible())
        return;
    const QColor col = m_axis->color();
    const int t = m_axis->thickness();
    // The scroll bar strip lies next to the plot, so the axis line moves outwards by its width. A
    // near vertical axis has the plot on its right and measures from its right edge, a far one
    // from its left.
    const double sb = isScollBarVisible() ? scrollBarWidth : 0;
    const QRect &r = m_bounds;
    const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    QPointF from;
    QPointF to;
    if (isVertical()) {
        const double x = far ? r.left() + sb + t / 2 - 0.5 : r.right() - sb - t / 2 + 0.5;
        from = QPointF(x, r.top());
        to = QPointF(x, r.bottom() + 0.5);
    } else {
        const double y = far ? r.bottom() - sb - t / 2 + 0.5 : r.top() + sb + t / 2 - 0.5;
        from = QPointF(r.left(), y);
        to = QPointF(r.right() + 0.5, y);
    }
    ChartPainter::painter()->drawFillLine(p, from, to, col, t);
    drawTickMarks(p);
    drawLabels(p);
    drawTitle(p);
    drawScrollBar(p);
}

void Chart2DViewAxisItem::drawTickMarks(QPainter *p)
{
    ChartAxisTickMarks *marks = m_axis ? m_axis->tickMarks() : nullptr;
    if (!marks || !marks->isVisible())
        return;
    const QColor col = m_axis->color();
    // Offset from the plot-side edge to the outermost pixel of the axis line: a thickness of 2
    // with a scroll bar gives 2 + 10 - 1 = 11.
    const int o = m_axis->thickness() + (isScollBarVisible() ? scrollBarWidth : 0) - 1;
    const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    const bool vertical = isVertical();
    const QRect &r = m_bounds;
    // Draws one mark at pos: len pixels outwards from the axis line, away from the plot, and cross
    // pixels back towards it.
    auto mark = [&](int pos, int len, int cross, int width) {
        QPointF a;
        QPointF b;
        if (vertical && !far) {
            a = QPointF(r.right() - o - len, pos);
            b = QPointF(r.right() - o + cross, pos);
        } else if (vertical) {
            a = QPointF(r.left() + o - cross, pos);
            b = QPointF(r.left() + o + len, pos);
        } else if (!far) {
            a = QPointF(pos, r.top() + o - cross);
            b = QPointF(pos, r.top() + o + len);
        } else {
            a = QPointF(pos, r.bottom() - o - len);
            b = QPointF(pos, r.bottom() - o + cross);
        }
        ChartPainter::painter()->drawFillLine(p, a, b, col, width);
    };
    const int len = marks->length();
    // A crossing mark must first get back over line and scroll bar, which is o, before it reaches
    // len pixels into the plot. Ticks with a blanked label still get their mark.
    for (const ChartAxisViewTick &tick : std::as_const(m_ticks))
        mark(pixel(tick.value), len, marks->isCrossAxis() ? len + o : 0, marks->thickness());
    if (marks->isMinorVisible()) {
        const int minorLen = marks->minorLength();
        ChartAxisViewTickEnumerator minor(this, true);
        double value;
        while (minor.getNext(value))
            mark(pixel(value), minorLen, marks->isCrossAxis() ? o + minorLen : 0, marks->minorThickness());
    }
}

void Chart2DViewAxisItem::drawLabels(QPainter *p)
{
    ChartAxisLabel *label = m_axis ? m_axis->label() : nullptr;
    if (!label || !label->isVisible())
        return;
    // The labels begin after line, scroll bar and marks. This sum has to match the one in
    // calcSize(), or the labels leave the room reserved for them.
    int off = m_axis->thickness();
    if (m_axis->tickMarks()->isVisible())
        off += m_axis->tickMarks()->length();
    if (isScollBarVisible())
        off += scrollBarWidth;
    const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    const bool vertical = isVertical();
    const QRect &r = m_bounds;
    const auto side = ChartRotatedTextPainterNearLine::NearTextPosition(nearTextSide());
    const QColor color = label->textColor();
    const QFont font = label->font();
    // The view's rectangle: the axes container's parent is the view item.
    const GraphicsItem *container = parentItem();
    const auto *viewItem = container ? qobject_cast<const ChartViewItem *>(container->parentItem()) : nullptr;
    const QRect view = viewItem ? viewItem->boundingRect() : QRect();
    for (const ChartAxisViewTick &tick : std::as_const(m_ticks)) {
        if (tick.text.isEmpty())
            continue;
        const int pos = pixel(tick.value);
        QPoint base;
        if (vertical)
            base = far ? QPoint(r.left() + off, pos) : QPoint(r.right() - off, pos);
        else
            base = far ? QPoint(pos, r.bottom() - off) : QPoint(pos, r.top() + off);
        ChartRotatedTextPainterNearLine painter(tick.text, font, label->antialiasing(), base, side,
                                                float(label->angle()));
        // A label at an end of the axis is moved back inside the view
        // rather than cut off at the widget's edge.
        const QRect bounds = painter.roundedBounds();
        // Positive moves the label down or right. With the view starting at 0, a label whose top
        // is at -6 gets a shift of 6. A label too large for both edges is aligned to the top or
        // left one, which is tested first.
        int shift = 0;
        if (!view.isEmpty()) {
            if (vertical)
                shift = bounds.top() < view.top() ? view.top() - bounds.top()
                        : bounds.bottom() > view.bottom() ? view.bottom() - bounds.bottom() : 0;
            else
                shift = bounds.left() < view.left() ? view.left() - bounds.left()
                        : bounds.right() > view.right() ? view.right() - bounds.right() : 0;
        }
        if (shift == 0) {
            painter.drawBoundedText(p, color);
            continue;
        }
        ChartRotatedTextPainterNearLine moved(tick.text, font, label->antialiasing(),
                                              vertical ? base + QPoint(0, shift) : base + QPoint(shift, 0), side,
                                              float(label->angle()));
        moved.drawBoundedText(p, color);
    }
}

// Places the title at the outer edge of the axis rectangle, on the side away from the plot. A
// vertical title is centred along the axis and turned, by 270 degrees on the near side and 90 on
// the far side. hitTest() rebuilds the same painters, so both must be changed together.
void Chart2DViewAxisItem::drawTitle(QPainter *p)
{
    ChartAxisTitle *title = m_axis ? m_axis->title() : nullptr;
    if (!title || !title->isVisible())
        return;
    const QRect &r = m_bounds;
    const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    const QColor color = title->textColor();
    using Painter = ChartRotatedTextPainterNearLine;
    if (isVertical()) {
        const QPoint base(far ? r.right() : r.left(), (r.top() + r.bottom()) / 2);
        Painter painter(title->text(), title->font(), title->antialiasing(), base, far ? Painter::Left : Painter::Right,
                        far ? 90 : 270);
        painter.drawBoundedText(p, color);
    } else if (far) {
        Painter painter(title->text(), title->font(), title->antialiasing(), QPoint((r.left() + r.right()) / 2, r.top()),
                        Painter::Bottom, 0);
        painter.drawBoundedText(p, color);
    } else if (title->alignment() == (Qt::AlignHCenter | Qt::AlignBottom)) {
        Painter painter(title->text(), title->font(), title->antialiasing(),
                        QPoint((r.left() + r.right()) / 2, r.bottom() + 3), Painter::Top, 0);
        painter.drawBoundedText(p, color);
    } else {
        // Any alignment other than centred at the bottom is reduced to left or right here. The
        // unrotated painter takes the top left corner, so the text's own size is subtracted.
        ChartTextPainter painter(title->text(), title->font(), title->antialiasing());
        const QSizeF size = painter.size();
        const double x = (title->alignment() & Qt::AlignLeft) ? r.left() : r.right() - size.width();
        painter.setLocation(QPointF(x, r.bottom() + 3 - size.height()));
        painter.drawBoundedText(p, color);
    }
}

// Besides drawing, this records the trough and the thumb for mousePressEvent(), which therefore
// works with the geometry of the latest paint.
void Chart2DViewAxisItem::drawScrollBar(QPainter *p)
{
    // Cleared before the early return, so that a bar no longer shown does not keep reacting to the
    // mouse.
    m_scrollBarRect = QRectF();
    m_thumbRect = QRectF();
    if (!m_axis || !isScollBarVisible())
        return;
    const QColor col = m_axis->color();
    const QRect &r = m_bounds;
    const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
    const bool vertical = isVertical();
    QRect strip;
    if (vertical)
        strip = far ? QRect(QPoint(r.left(), r.top()), QPoint(r.left() + scrollBarWidth, r.bottom()))
                    : QRect(QPoint(r.right() - scrollBarWidth, r.top()), QPoint(r.right(), r.bottom()));
    else
        strip = far ? QRect(QPoint(r.left(), r.bottom() - scrollBarWidth), QPoint(r.right(), r.bottom()))
                    : QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + scrollBarWidth));
    ChartPainter *painter = ChartPainter::painter();
    painter->drawFillRect(p, strip, Qt::white);
    painter->drawBoundedRect(p, strip, col, 1);
    m_scrollBarRect = QRectF(strip).adjusted(1.5, 1.5, -1.5, -1.5);

    const double fa = valueToAxis(rangeMinValue());
    const double fb = valueToAxis(rangeMaxValue());
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    const double whole = fb - fa;
    // Without a usable whole range there is no proportion to show: the trough is drawn and the
    // thumb stays empty.
    if (!std::isfinite(whole) || whole == 0)
        return;
    // Position of the visible part as fractions of the whole, in axis units: 50 to 100 within 0 to
    // 200 gives 0.25 and 0.5.
    const double u0 = (a0 - fa) / whole;
    const double u1 = (a1 - fa) / whole;
    const double x = m_scrollBarRect.x();
    const double y = m_scrollBarRect.y();
    const double w = m_scrollBarRect.width();
    const double h = m_scrollBarRect.height();
    const bool reversed = ChartAxisPrivate::get(m_axis.data())->runsReversed();
    double start;
    double end;
    // Values grow upwards on a vertical axis while pixels grow downwards, so the upper fraction
    // decides the start. With y = 0 and h = 100, the fractions 0.25 and 0.5 give a thumb from 50
    // to 75.
    if (vertical) {
        start = reversed ? y + u0 * h : y + h - u1 * h;
        end = reversed ? y + u1 * h : y + h - u0 * h;
    } else {
        start = reversed ? x + w - u1 * w : x + u0 * w;
        end = reversed ? x + w - u0 * w : x + u1 * w;
    }
    // A short thumb is lengthened to stay easy to grab, and pushed back if it would leave the
    // trough: with the trough ending at 100 and a start of 95 it runs from 85 to 100.
    if (end - start < minThumbLength) {
        const double b = vertical ? y : x;
        const double e = vertical ? y + h : x + w;
        const double newStart = std::max(b, std::min(start, e - minThumbLength));
        end = std::min(start + minThumbLength, e);
        start = newStart;
    }
    m_thumbRect = vertical ? QRectF(x, start, w, end - start) : QRectF(start, y, end - start, h);
    painter->drawGradientRectangle(p, m_thumbRect, col.lighter(240), col,
                                   vertical ? ChartPainter::LinearGradientModeHorizontal
                                            : ChartPainter::LinearGradientModeVertical);
    painter->drawBoundedRect(p, m_thumbRect.adjusted(0, 0, -2, -2).translated(1, 1), col, 1);
    const double length = vertical ? m_thumbRect.height() : m_thumbRect.width();
    // Three short white lines across the middle serve as a grip, if the thumb is long enough to
    // hold them.
    if (length > 10) {
        const QPointF c = m_thumbRect.center();
        for (int i = -2; i <= 2; i += 2) {
            if (vertical)
                painter->drawFillLine(p, QPointF(c.x() - 1, c.y() + i), QPointF(c.x() + 1, c.y() + i), Qt::white, 1);
            else
                painter->drawFillLine(p, QPointF(c.x() + i, c.y() - 1), QPointF(c.x() + i, c.y() + 1), Qt::white, 1);
        }
    }
}

// Major lines are placed at the ticks, including those whose label was blanked. The lines run
// across the plot, perpendicular to the axis.
void Chart2DViewAxisItem::drawGridLines(QPainter *p, const QRect &plotRect)
{
    ChartAxisGridLines *grid = m_axis ? m_axis->gridLines() : nullptr;
    if (!grid || !grid->isVisible())
        return;
    const bool vertical = isVertical();
    auto line = [&](ChartLineDrawHelper *helper, int pos, const QColor &color) {
        if (vertical)
            helper->draw(p, QPointF(plotRect.left(), pos), QPointF(plotRect.right(), pos), color);
        else
            helper->draw(p, QPointF(pos, plotRect.top()), QPointF(pos, plotRect.bottom()), color);
    };
    const QColor color = grid->color();
    for (const ChartAxisViewTick &tick : std::as_const(m_ticks))
        line(grid->lineHelper(), pixel(tick.value), color);
    if (grid->isMinorVisible()) {
        const QColor minorColor = grid->minorColor();
        // The enumerator leaves out the major positions, so the minor lines do not paint over the
        // major ones.
        ChartAxisViewTickEnumerator minor(this, true);
        double value;
        while (minor.getNext(value))
            line(grid->minorLineHelper(), pixel(value), minorColor);
    }
}

// Fills every other interval between the ticks. Which ones is decided by grid index from the start
// of the whole range, so that a band stays with its values while the view scrolls.
void Chart2DViewAxisItem::drawInterlaced(QPainter *p, const QRect &plotRect)
{
    if (!m_axis || !m_axis->isInterlaced() || m_ticks.isEmpty())
        return;
    const bool vertical = isVertical();
    const bool reversed = ChartAxisPrivate::get(m_axis.data())->runsReversed();
    const QRect &r = m_bounds;
    int startEdge;
    int farEdge;
    if (vertical) {
        // startEdge is the end where the low values lie: the bottom of a vertical axis and the
        // left of a horizontal one, swapped when the axis runs reversed.
        startEdge = reversed ? r.top() : r.bottom();
        farEdge = reversed ? r.bottom() : r.top();
    } else {
        startEdge = reversed ? r.right() : r.left();
        farEdge = reversed ? r.left() : r.right();
    }
    // Only the parity matters: taken without converting what may be a huge
    // grid index to int.
    const double k = std::trunc((valueToAxis(m_ticks.first().value) - valueToAxis(rangeMinValue())) / m_gridSpacing);
    const bool odd = std::isfinite(k) && std::fmod(std::fabs(k), 2.0) == 1.0;
    ChartAxisPrivate *d = ChartAxisPrivate::get(m_axis);
    ChartFillDrawHelper *fill = d->interlacedFillHelper();
    const QColor c1 = d->interlacedStartColor();
    const QColor c2 = d->interlacedFinalColor();
    auto band = [&](int a, int b) {
        // The extent b - a is negative when pixels run against the values, as on an upright
        // vertical axis; normalizing the rectangle below sets that right.
        QRectF rect = vertical ? QRectF(plotRect.left(), a, plotRect.right() - plotRect.left() + 1, b - a)
                               : QRectF(a, plotRect.top() + 1, b - a, plotRect.bottom() - plotRect.top() + 1);
        fill->drawGradientRect(p, rect.normalized(), c1, c2, 0, 0);
    };
    const int n = int(m_ticks.size());
    int j = 0;
    if (!odd) {
        band(startEdge, pixel(m_ticks.at(0).value));
        j = 1;
    }
    // A last band without a closing tick runs on to the end of the axis.
    for (; j < n; j += 2)
        band(pixel(m_ticks.at(j).value), j + 1 < n ? pixel(m_ticks.at(j + 1).value) : farEdge);
}

void Chart2DViewAxisItem::drawStrips(QPainter *p, const QRect &plotRect)
{
    if (!m_axis)
        return;
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    const bool vertical = isVertical();
    for (ChartAxisIntervalStreak *streak : m_axis->intervalStreaks()) {
        if (!streak->isVisible())
            continue;
        const QString minText = streak->getAxisMinValue();
        const QString maxText = streak->getAxisMaxValue();
        // A bound given as text takes precedence and is translated by the scale type map; the
        // internal number is used when the text is empty or there is no map.
        const double lo = !minText.isEmpty() && map ? map->valueToInternal(minText) : streak->getAxisMinValueInternal();
        const double hi = !maxText.isEmpty() && map ? map->valueToInternal(maxText) : streak->getAxisMaxValueInternal();
        const int p1 = pixel(lo);
        const int p2 = pixel(hi);
        // p2 is normally above p1 on a vertical axis, hence the swapped order. On a reversed axis,
        // or with exchanged bounds, the extent turns negative and is normalized before drawing.
        const QRectF rect = vertical ? QRectF(plotRect.left(), p2, plotRect.width(), p1 - p2)
                                     : QRectF(p1, plotRect.top(), p2 - p1, plotRect.height());
        streak->fillHelper()->drawGradientRect(p, rect.normalized(), streak->getActualColor(),
                                               streak->getActualColor2(), 0, 0);
    }
}

// Draws only the lines whose show-behind setting equals the argument, so both values have to be
// passed, in separate calls, for all visible lines to appear.
void Chart2DViewAxisItem::drawConstantLines(QPainter *p, const QRect &plotRect, bool behind)
{
    if (!m_axis)
        return;
    ChartScaleTypeMap *map = m_axis->scaleTypeMap();
    const bool vertical = isVertical();
    for (ChartAxisConstantLine *line : m_axis->constantLines()) {
        if (!line->isVisible() || line->isShowBehind() != behind)
            continue;
        const QString text = line->axisValue();
        const double value = !text.isEmpty() && map ? map->valueToInternal(text) : line->axisValueInternal();
        // Read directly rather than through pixel(), which would turn NaN into 0 and draw a line
        // there. This also keeps the fraction of the position.
        const double raw = m_axis->valueToPoint(value);
        if (!std::isfinite(raw))
            continue;
        // Keeps the conversion to int for the text position further down defined.
        const double pos = std::clamp(raw, double(INT_MIN / 2), double(INT_MAX / 2));
        const QColor color = line->getActualColor();
        if (vertical) {
            line->lineHelper()->draw(p, QPointF(plotRect.left(), pos), QPointF(plotRect.right(), pos), color);
            ChartTextPainter painter(line->text(), line->font(), line->antialiasing());
            const QSizeF size = painter.size();
            double x;
            if (line->alignment() & Qt::AlignLeft)
                x = plotRect.left() + 2;
            else if (line->alignment() & Qt::AlignRight)
                x = plotRect.right() - size.width() - 2;
            else
                x = (plotRect.left() + plotRect.right() - size.width()) / 2;
            const double y = line->isTextBelow() ? pos + 2 : pos - size.height();
            painter.setLocation(QPointF(x, y));
            painter.drawBoundedText(p, line->getActualTextColor());
        } else {
            line->lineHelper()->draw(p, QPointF(pos, plotRect.top()), QPointF(pos, plotRect.bottom()), color);
            // The text is turned by 90 degrees, so its unrotated width is what it takes up along
            // the line and its height what it takes beside it.
            ChartTextPainter measure(line->text(), line->font(), line->antialiasing());
            const int width = int(measure.size().width());
            const int height = int(measure.size().height());
            int x = int(pos) + 2;
            if (line->isTextBelow())
                x -= height;
            int y;
            // Left means the bottom end of the line and right the top end. The base names the
            // middle of the text, so half its width keeps it within the plot.
            if (line->alignment() & Qt::AlignLeft)
                y = plotRect.bottom() - width / 2;
            else if (line->alignment() & Qt::AlignRight)
                y = plotRect.top() + width / 2;
            else
                y = (plotRect.top() + plotRect.bottom()) / 2;
            ChartRotatedTextPainterNearLine painter(line->text(), line->font(), line->antialiasing(), QPoint(x, y),
                                                    ChartRotatedTextPainterNearLine::Right, 90);
            painter.drawBoundedText(p, line->getActualTextColor());
        }
    }
}

// Reports the title or the axis area under the point, as far as flags asks for them. hitInfo is
// filled only when true is returned.
bool Chart2DViewAxisItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!m_axis || !hitInfo || !(flags & (ChartHitInfo::HitAxis | ChartHitInfo::HitAxisName))
        || !m_axis->isVisible())
        return false;
    ChartAxisTitle *title = m_axis->title();
    // The title is tested first because it may lie inside the axis rectangle, where the test below
    // would claim the point for the axis.
    if (title->isVisible() && (flags & ChartHitInfo::HitAxisName)) {
        const QRect &r = m_bounds;
        const bool far = ChartAxisPrivate::get(m_axis.data())->side() == ChartAxis::AxisFar;
        QRect bounds;
        using Painter = ChartRotatedTextPainterNearLine;
        // The same cases, base points and angles as in drawTitle(), so that the area tested is the
        // one the text was drawn in.
        if (isVertical()) {
            Painter painter(title->text(), title->font(), title->antialiasing(),
                            QPoint(far ? r.right() : r.left(), (r.top() + r.bottom()) / 2),
                            far ? Painter::Left : Painter::Right, far ? 90 : 270);
            bounds = painter.roundedBounds();
        } else if (far) {
            Painter painter(title->text(), title->font(), title->antialiasing(),
                            QPoint((r.left() + r.right()) / 2, r.top()), Painter::Bottom, 0);
            bounds = painter.roundedBounds();
        } else if (title->alignment() == (Qt::AlignHCenter | Qt::AlignBottom)) {
            Painter painter(title->text(), title->font(), title->antialiasing(),
                            QPoint((r.left() + r.right()) / 2, r.bottom() + 3), Painter::Top, 0);
            bounds = painter.roundedBounds();
        } else {
            ChartTextPainter painter(title->text(), title->font(), title->antialiasing());
            const QSizeF size = painter.size();
            const double x = (title->alignment() & Qt::AlignLeft) ? r.left() : r.right() - size.width();
            painter.setLocation(QPointF(x, r.bottom() + 3 - size.height()));
            bounds = painter.roundedBounds();
        }
        if (bounds.normalized().contains(point)) {
            hitInfo->m_hitInfo = ChartHitInfo::HitAxisName;
            hitInfo->m_index = m_axis->axisID();
            return true;
        }
    }
    if (m_bounds.normalized().contains(point) && (flags & ChartHitInfo::HitAxis)) {
        hitInfo->m_hitInfo = ChartHitInfo::HitAxis;
        hitInfo->m_index = m_axis->axisID();
        return true;
    }
    return false;
}

// Shifts the visible part by delta axis units, keeping its width, and stops at the ends of the
// whole range. With a range of 0 to 100 and a view of 20 to 50, a delta of 80 is cut to 50 and the
// view becomes 70 to 100. The caller has checked m_axis.
void Chart2DViewAxisItem::moveViewBy(double delta)
{
    const double fa = valueToAxis(rangeMinValue());
    const double fb = valueToAxis(rangeMaxValue());
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    // Callers divide by lengths and scales, so an infinite or NaN shift can arrive here and is
    // dropped.
    if (!std::isfinite(delta))
        return;
    if (a1 + delta > fb)
        delta = fb - a1;
    if (a0 + delta < fa)
        delta = fa - a0;
    m_axis->setFixedViewRange(axisToValue(a0 + delta), axisToValue(a1 + delta));
}

void Chart2DViewAxisItem::mousePressEvent(QMouseEvent *event)
{
    if (!m_axis || !event)
        return;
    const QPoint pt = event->position().toPoint();
    if (!m_scrollBarRect.contains(pt))
        return;
    // Only the left button starts a drag, but the jump below follows a press with whichever
    // button.
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    m_lastPos = pt;
    const bool vertical = isVertical();
    const double along = vertical ? pt.y() : pt.x();
    const double thumbStart = vertical ? m_thumbRect.top() : m_thumbRect.left();
    const double thumbEnd = vertical ? m_thumbRect.bottom() : m_thumbRect.right();
    // A press on the thumb only prepares dragging; a press beside it moves the view there.
    if (along >= thumbStart && along <= thumbEnd)
        return;
    const QRectF &sr = m_scrollBarRect;
    const bool reversed = ChartAxisPrivate::get(m_axis.data())->runsReversed();
    double dist;
    double length;
    if (vertical) {
        // Distance from the low-value end of the trough, whichever way the axis runs.
        dist = reversed ? pt.y() - sr.y() : sr.y() + sr.height() - pt.y();
        length = sr.height();
    } else {
        dist = reversed ? sr.x() + sr.width() - pt.x() : pt.x() - sr.x();
        length = sr.width();
    }
    if (!(length > 0))
        return;
    const double fa = valueToAxis(rangeMinValue());
    const double fb = valueToAxis(rangeMaxValue());
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    // Centres the visible part on the pressed value. With a range of 0 to 200, a press at 75 of
    // 100 pixels aims at 150; a view of 0 to 50 is moved by 150 - 25 - 0 = 125, to 125 to 175.
    const double target = fa + (fb - fa) * dist / length;
    moveViewBy(target - (a1 - a0) / 2 - a0);
}

void Chart2DViewAxisItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event && event->button() == Qt::LeftButton)
        m_dragging = false;
}

void Chart2DViewAxisItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_axis || !event || !m_dragging)
        return;
    const QPoint pt = event->position().toPoint();
    const int dx = pt.x() - m_lastPos.x();
    const int dy = pt.y() - m_lastPos.y();
    // Each move is measured from the previous one, not from the press, so the shifts add up to the
    // whole drag.
    m_lastPos = pt;
    // A view range that follows the data would override the scrolling. The axis is tested again
    // afterwards because the QPointer is null if the call led to its destruction.
    m_axis->range()->setViewAutoRange(false);
    if (!m_axis)
        return;
    const double length = axisLength();
    if (!(length > 0))
        return;
    const double whole = valueToAxis(rangeMaxValue()) - valueToAxis(rangeMinValue());
    // Pixels are scaled by the whole range, so that the view keeps pace with the thumb: 10 pixels
    // on an axis 400 long with a range of 0 to 200 scroll by 5. Vertical movement is negated
    // because y grows downwards.
    double t = (isVertical() ? -dy : dx) * whole / length;
    if (ChartAxisPrivate::get(m_axis.data())->runsReversed())
        t = -t;
    moveViewBy(t);
}

// Changes the visible width by a tenth at each end: 100 to 200 becomes 90 to 210 for a positive
// angle and 110 to 190 for a negative one.
void Chart2DViewAxisItem::wheelEvent(QWheelEvent *event)
{
    if (!m_axis || !event || !m_axis->isAllowZoom())
        return;
    m_axis->range()->setViewAutoRange(false);
    if (!m_axis)
        return;
    const double a0 = axisRangeMinValue();
    const double a1 = axisRangeMaxValue();
    const double w = a1 - a0;
    double d = w / 10;
    const QPoint angle = event->angleDelta();
    // Takes the stronger of the two directions, so a sideways wheel or touch pad movement works
    // too.
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    if (delta >= 0)
        d = -d;
    // The new width would be w - 2 * d. If that falls below the limit, d is chosen to meet it
    // exactly: a width of 100 and a limit of 90 give d = 5.
    const double limit = m_axis->zoomLimit();
    if (limit > w - 2 * d)
        d = (w - limit) / 2;
    // Each end is held within the whole range separately, so widening at one end of the range
    // grows only the other side.
    const double lo = std::max(axisToValue(a0 + d), rangeMinValue());
    const double hi = std::min(axisToValue(a1 - d), rangeMaxValue());
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    m_axis->setFixedViewRange(lo, hi);
}

void Chart2DViewAxisItem::formDragging(int dx, int dy)
{
    if (!m_axis)
        return;
    m_axis->range()->setViewAutoRange(false);
    if (!m_axis)
        return;
    // The sign is opposite to that of the scroll bar, because here the content follows the mouse:
    // dragging 30 pixels to the right on a linear axis with 3 pixels per unit moves the view 10
    // units towards lower values.
    double f = (isVertical() ? dy : -dx) / scale();
    if (ChartAxisPrivate::get(m_axis.data())->runsReversed())
        f = -f;
    moveViewBy(f);
}
