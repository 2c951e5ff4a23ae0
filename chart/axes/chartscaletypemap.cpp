// SPDX-License-Identifier: MIT
#include "chartscaletypemap.h"

#include "chartaxis.h"
#include "chartaxisitem.h"
#include "chartdata.h"
#include "chartseries.h"

#include <QtCore/qdatetime.h>

#include <cfloat>
#include <cmath>

// Converts between what an axis displays and the doubles it is laid out on, for three scales:
// categories numbered by position, plain numbers, and date-times as milliseconds since the epoch.
// updateSeries takes a chart item's bound series through a map: data tables first, then point
// arguments unless the axis shows values. After that, valueToInternal reads text, internalToValue
// writes a value, and tickLabel writes one with the tick step in mind. Only the category map
// gathers state here, so its lookups depend on updateSeries having run. Date-time ticks go through
// a step index: stepAbove chooses it and ticks walks the calendar with it.
ChartScaleTypeMap::ChartScaleTypeMap(ChartAxis *axis)
    : QObject(axis)
{
}

ChartScaleTypeMap::~ChartScaleTypeMap() = default;

// The axis is held only as the QObject parent, so this is null whenever the parent is not a
// ChartAxis.
ChartAxis *ChartScaleTypeMap::axis() const
{
    return qobject_cast<ChartAxis *>(parent());
}

// The new map is a child of the axis, which deletes it with itself. A null axis or a scale type
// other than 0, 1 or 2 gives null, so callers have to check the result.
ChartScaleTypeMap *ChartScaleTypeMap::create(ChartAxis *axis)
{
    if (!axis)
        return nullptr;
    switch (axis->scaleType()) {
    case 0:
        return new ChartQualitativeScaleTypeMap(axis);
    case 1:
        return new ChartNumericalScaleTypeMap(axis);
    case 2:
        return new ChartDateTimeScaleTypeMap(axis);
    default:
        return nullptr;
    }
}

void ChartScaleTypeMap::updateSeries(ChartAxisItem *item)
{
    if (!item)
        return;
    const QList<ChartSeriesItem *> series = item->seriesItems();
    // Every table is taken in before any point gets its argument. A later series can insert
    // categories between earlier ones, so positions handed out during this pass could already be
    // out of date by its end.
    for (ChartSeriesItem *seriesItem : series) {
        if (seriesItem->data())
            updateSeries(seriesItem->data());
    }
    ChartAxis *owner = axis();
    // On a values axis the points' arguments do not belong to this scale, so they are left alone.
    if (owner && owner->isValuesAxis())
        return;
    for (ChartSeriesItem *seriesItem : series) {
        if (!seriesItem->data())
            continue;
        for (ChartDataPoint *point : seriesItem->data()->data())
            updateSeriesPointArgument(point);
    }
}

void ChartScaleTypeMap::updateSeries(ChartDataTablePrivate *)
{
}

QString ChartScaleTypeMap::tickLabel(const QString &format, double value, double) const
{
    return internalToValue(format, value);
}

void ChartScaleTypeMap::updateSeriesPointArgument(ChartDataPoint *)
{
}

ChartNumericalScaleTypeMap::ChartNumericalScaleTypeMap(ChartAxis *axis)
    : ChartScaleTypeMap(axis)
{
}

ChartNumericalScaleTypeMap::~ChartNumericalScaleTypeMap() = default;

QString ChartNumericalScaleTypeMap::internalToValue(const QString &format, double value) const
{
    // Labels show what single precision holds, so 0.1 does not come out as
    // 0.1000000000000000055. A magnitude single precision cannot hold keeps
    // its double instead of turning into "inf".
    const double shown = std::fabs(value) <= double(FLT_MAX) ? double(float(value)) : value;
    // This cutoff is absolute, whereas tickText compares with the step: 3e-10 reads "0" here, but
    // as a tick with step 1e-10 it reads "3e-10".
    if (std::fabs(shown) < 1e-8)
        return QStringLiteral("0");
    const QString pattern = format.isEmpty() ? QStringLiteral("%1") : format;
    return pattern.arg(shown, 0, 'g');
}

// Writes a tick with just the digits its step calls for, so that neighbouring ticks read
// differently. The step sets the number of decimals; very large or very small magnitudes switch to
// exponent form with the digits counted down to the step's last one.
QString ChartNumericalScaleTypeMap::tickText(double value, double step)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Without a usable step there is nothing to derive the digits from, so six significant ones
    // are used.
    if (!(step > 0) || !std::isfinite(step))
        return QString::number(value, 'g', 6);
    // A tick meant to be zero may come out of the arithmetic as something like 1e-17; measured
    // against the step, that is rounding noise.
    if (std::fabs(value) < step * 1e-9)
        return QStringLiteral("0");
    // Decimals enough to write the step itself: then neighbours differ in
    // what is written.
    int decimals = std::max(0, int(-std::floor(std::log10(step))));
    // The logarithm only finds the step's first digit, so decimals are added until the scaled step
    // is whole. For 0.25 it starts at 1, where 2.5 is not whole, and stops at 2, where 25 is. The
    // tolerance is relative because a step such as 0.1 has no exact binary form.
    while (decimals < 17) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-9)
            break;
        ++decimals;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e7 || magnitude < 1e-4) {
        // Significant digits from the leading one of the value down to the
        // last one the step has (its tens for a step of 250, its
        // thousandths for one of 0.005).
        int last = -decimals;
        if (decimals == 0) {
            last = int(std::floor(std::log10(step)));
            while (last > 0) {
                const double scaled = step / std::pow(10.0, last);
                if (std::fabs(scaled - std::round(scaled)) <= scaled * 1e-9)
                    break;
                --last;
            }
        }
        const int lead = int(std::floor(std::log10(magnitude)));
        // For 12500250 with step 250, lead is 7 and last is 1, so 7 digits give 1.250025e+07. The
        // lower bound covers a value smaller than its step, the upper one is as many digits as a
        // double can need.
        const int digits = std::clamp(lead - last + 1, 1, 17);
        QString text = QString::number(value, 'e', digits - 1);
        // 1.50000e+07 reads as 1.5e+07.
        const qsizetype e = text.indexOf(QLatin1Char('e'));
        // Zeros are stripped only behind a decimal point, which also stops the loop below; without
        // a point they would be part of the number.
        if (text.indexOf(QLatin1Char('.')) >= 0 && e > 0) {
            qsizetype end = e;
            while (text.at(end - 1) == QLatin1Char('0'))
                --end;
            if (text.at(end - 1) == QLatin1Char('.'))
                --end;
            text.remove(end, e - end);
        }
        return text;
    }
    return QString::number(value, 'f', std::min(decimals, 17));
}

QString ChartNumericalScaleTypeMap::tickLabel(const QString &format, double value, double step) const
{
    const QString pattern = format.isEmpty() ? QStringLiteral("%1") : format;
    return pattern.arg(tickText(value, step));
}

// Text that is not a number gives 0, which a caller cannot tell from a real "0".
double ChartNumericalScaleTypeMap::valueToInternal(const QString &text) const
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

ChartDateTimeScaleTypeMap::ChartDateTimeScaleTypeMap(ChartAxis *axis)
    : ChartScaleTypeMap(axis)
{
}

ChartDateTimeScaleTypeMap::~ChartDateTimeScaleTypeMap() = default;

void ChartDateTimeScaleTypeMap::updateSeriesPointArgument(ChartDataPoint *)
{
}

namespace {

constexpr double msPerDay = 86400000.0;
// Beyond this QDateTime has no date.
constexpr double largestDateTime = 9.0e18;

// Has to pass before dateTimeOf is called: converting a NaN or an out-of-range double to qint64 is
// undefined.
bool hasDate(double value)
{
    return std::isfinite(value) && std::fabs(value) < largestDateTime;
}

// Rounds down rather than toward zero, so that instants before the epoch also land at or before
// the value: -0.5 becomes -1, not 0.
QDateTime dateTimeOf(double value)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(value)));
}

// Kept in ascending order of length, because stepAbove takes the first entry that is long enough.
// A row's position is also its step index, and the year steps are numbered after the last row, so
// adding a row shifts them.
const ChartDateTimeScaleTypeMap::Step fixedSteps[] = {
    {ChartDateTimeScaleTypeMap::Millisecond, 1},   {ChartDateTimeScaleTypeMap::Millisecond, 2},
    {ChartDateTimeScaleTypeMap::Millisecond, 5},   {ChartDateTimeScaleTypeMap::Millisecond, 10},
    {ChartDateTimeScaleTypeMap::Millisecond, 20},  {ChartDateTimeScaleTypeMap::Millisecond, 50},
    {ChartDateTimeScaleTypeMap::Millisecond, 100}, {ChartDateTimeScaleTypeMap::Millisecond, 200},
    {ChartDateTimeScaleTypeMap::Millisecond, 500}, {ChartDateTimeScaleTypeMap::Second, 1},
    {ChartDateTimeScaleTypeMap::Second, 2},        {ChartDateTimeScaleTypeMap::Second, 5},
    {ChartDateTimeScaleTypeMap::Second, 10},       {ChartDateTimeScaleTypeMap::Second, 15},
    {ChartDateTimeScaleTypeMap::Second, 30},       {ChartDateTimeScaleTypeMap::Minute, 1},
    {ChartDateTimeScaleTypeMap::Minute, 2},        {ChartDateTimeScaleTypeMap::Minute, 5},
    {ChartDateTimeScaleTypeMap::Minute, 10},       {ChartDateTimeScaleTypeMap::Minute, 15},
    {ChartDateTimeScaleTypeMap::Minute, 30},       {ChartDateTimeScaleTypeMap::Hour, 1},
    {ChartDateTimeScaleTypeMap::Hour, 2},          {ChartDateTimeScaleTypeMap::Hour, 3},
    {ChartDateTimeScaleTypeMap::Hour, 6},          {ChartDateTimeScaleTypeMap::Hour, 12},
    {ChartDateTimeScaleTypeMap::Day, 1},           {ChartDateTimeScaleTypeMap::Day, 2},
    {ChartDateTimeScaleTypeMap::Day, 7},           {ChartDateTimeScaleTypeMap::Day, 14},
    {ChartDateTimeScaleTypeMap::Month, 1},         {ChartDateTimeScaleTypeMap::Month, 2},
    {ChartDateTimeScaleTypeMap::Month, 3},         {ChartDateTimeScaleTypeMap::Month, 6},
};
constexpr int fixedStepCount = int(sizeof(fixedSteps) / sizeof(fixedSteps[0]));
// Years 1, 2, 5, 10 ... up to 500 million: past any date QDateTime holds.
constexpr int yearStepCount = 27;

} // namespace

// Months and years count with their mean Gregorian length, which serves for comparing steps; ticks
// moves by real calendar months and years instead. The table is indexed by the unit, so its order
// must match the enum's.
double ChartDateTimeScaleTypeMap::Step::length() const
{
    static const double unitLength[] = {1, 1000, 60000, 3600000, msPerDay, msPerDay * 30.436875, msPerDay * 365.2425};
    return unitLength[unit] * double(count);
}

int ChartDateTimeScaleTypeMap::stepCount()
{
    return fixedStepCount + yearStepCount;
}

// Indices outside the range are clamped to the first or last step. Past the fixed table, years run
// through 1, 2, 5 and gain a factor of ten every three entries: k = 4 picks factor 2 and one
// multiplication, giving 20 years.
ChartDateTimeScaleTypeMap::Step ChartDateTimeScaleTypeMap::step(int index)
{
    index = std::clamp(index, 0, stepCount() - 1);
    if (index < fixedStepCount)
        return fixedSteps[index];
    const int k = index - fixedStepCount;
    static const qint64 factors[] = {1, 2, 5};
    qint64 count = factors[k % 3];
    for (int i = 0; i < k / 3; ++i)
        count *= 10;
    return {Year, count};
}

// Gives the index of the shortest step at least this long, or the last index when none is. A
// length of 40000 ms passes over 30 seconds and yields 1 minute.
int ChartDateTimeScaleTypeMap::stepAbove(double length)
{
    for (int i = 0; i < stepCount(); ++i) {
        if (step(i).length() >= length)
            return i;
    }
    return stepCount() - 1;
}

// Returns ascending positions within lo and hi, both included, and at most limit of them. The list
// is empty when either end has no date, the range is reversed or limit is below 1.
QList<double> ChartDateTimeScaleTypeMap::ticks(double lo, double hi, int index, int limit)
{
    QList<double> values;
    if (!hasDate(lo) || !hasDate(hi) || hi < lo || limit < 1)
        return values;
    const Step s = step(index);
    const qint64 n = s.count;
    if (s.unit <= Minute) {
        // Whole multiples of a fixed length: seconds and minutes fall on
        // the same instants in every time zone with whole-minute offsets.
        const double length = s.length();
        // With lo = 1234 and a step of 500 ms the first tick is 1500. Each later one is computed
        // from the first, so rounding does not build up from tick to tick.
        const double first = std::ceil(lo / length) * length;
        for (int i = 0; i < limit; ++i) {
            const double v = first + i * length;
            if (v > hi)
                break;
            values.append(v);
        }
        return values;
    }
    QDateTime t = dateTimeOf(lo);
    const QDate d = t.date();
    // Longer units start from a calendar boundary at or before lo in local time. Hour 17 with a
    // 6-hour step starts at 12:00, and August with a 3-month step starts on 1 July.
    switch (s.unit) {
    case Hour:
        t = QDateTime(d, QTime(int(t.time().hour() / n * n), 0));
        break;
    case Day:
        t = QDateTime(d, QTime(0, 0));
        break;
    case Month:
        t = QDateTime(QDate(d.year(), int((d.month() - 1) / n * n) + 1, 1), QTime(0, 0));
        break;
    default: {
        // Floor division, so that years before 1 align too; there is no
        // year 0.
        const qint64 y = d.year();
        // Integer division truncates toward zero, so negative years need their own form: year -3
        // with a step of 5 gives -((3 + 4) / 5) * 5 = -5, at or before the start.
        qint64 aligned = (y >= 0 ? y / n : -((-y + n - 1) / n)) * n;
        if (aligned == 0)
            aligned = 1;
        t = QDateTime(QDate(int(aligned), 1, 1), QTime(0, 0));
        break;
    }
    }
    // The aligned start may lie before lo, so some rounds add no tick; the guard bounds the rounds
    // separately from the number of ticks.
    for (int guard = 0; t.isValid() && values.size() < limit && guard < 4 * limit + 8; ++guard) {
        const double v = double(t.toMSecsSinceEpoch());
        if (v > hi)
            break;
        if (v >= lo)
            values.append(v);
        const QDateTime next = s.unit == Hour    ? t.addSecs(3600 * n)
                               : s.unit == Day   ? t.addDays(n)
                               : s.unit == Month ? t.addMonths(int(n))
                                                 : t.addYears(int(n));
        // Ends the walk when the date leaves QDateTime's range or fails to move forward.
        if (!next.isValid() || !(next > t))
            break;
        t = next;
    }
    return values;
}

QString ChartDateTimeScaleTypeMap::internalToValue(const QString &format, double value) const
{
    if (!hasDate(value))
        return QString();
    const QDateTime t = dateTimeOf(value);
    return format.isEmpty() ? t.toString(Qt::ISODate) : t.toString(format);
}

// Tries a full ISO date-time first, then a bare date taken as local midnight. Text that is neither
// gives 0, the same value as the epoch itself.
double ChartDateTimeScaleTypeMap::valueToInternal(const QString &text) const
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    return t.isValid() ? double(t.toMSecsSinceEpoch()) : 0.0;
}

// An explicit format wins; otherwise the step decides how fine the label is. The bounds at 28 and
// 365 days sit just under the mean month and year, so a 14-day step shows full dates, a 1-month
// step "yyyy-MM" and a 1-year step "yyyy".
QString ChartDateTimeScaleTypeMap::tickLabel(const QString &format, double value, double step) const
{
    if (!hasDate(value))
        return QString();
    const QDateTime t = dateTimeOf(value);
    if (!format.isEmpty())
        return t.toString(format);
    QString form;
    if (step < 1000)
        form = QStringLiteral("hh:mm:ss.zzz");
    else if (step < 60000)
        form = QStringLiteral("hh:mm:ss");
    else if (step < msPerDay)
        form = QStringLiteral("hh:mm");
    else if (step < msPerDay * 28)
        form = QStringLiteral("yyyy-MM-dd");
    else if (step < msPerDay * 365)
        form = QStringLiteral("yyyy-MM");
    else
        form = QStringLiteral("yyyy");
    return t.toString(form);
}

ChartQualitativeScaleTypeMap::ChartQualitativeScaleTypeMap(ChartAxis *axis)
    : ChartScaleTypeMap(axis)
{
}

ChartQualitativeScaleTypeMap::~ChartQualitativeScaleTypeMap() = default;

// Gives a category's position, or -1 for unknown text. The lookup table is rebuilt only when a
// known text is asked for after a change, so m_known must hold exactly the texts in m_categories.
int ChartQualitativeScaleTypeMap::indexOf(const QString &text) const
{
    if (!m_known.contains(text))
        return -1;
    if (!m_indexValid) {
        m_index.clear();
        m_index.reserve(m_categories.size());
        for (int i = 0; i < m_categories.size(); ++i)
            m_index.insert(m_categories.at(i), i);
        m_indexValid = true;
    }
    return m_index.value(text, -1);
}

// Collects into nexts the distinct new texts after start, stopping at the first known category,
// and returns that category's position. The result -1 means no known one follows, so the whole run
// belongs at the end.
int ChartQualitativeScaleTypeMap::fillNextsList(ChartDataTablePrivate *data, int start, QStringList &nexts,
                                                const QString &text)
{
    nexts.clear();
    if (!data)
        return -1;
    QSet<QString> inNexts;
    const QList<ChartDataPoint *> &points = data->data();
    for (int i = start + 1; i < points.size(); ++i) {
        const QString next = points.at(i)->axisLabelX();
        if (next == text || inNexts.contains(next))
            continue;
        if (m_known.contains(next))
            return indexOf(next);
        nexts.append(next);
        inNexts.insert(next);
    }
    return -1;
}

// Merges a table's labels into the shared category order, placing each run of new labels before
// the known category that follows it. With A, D known and a table of A, B, C, D, the run B, C goes
// in at position 1 and the order becomes A, B, C, D.
void ChartQualitativeScaleTypeMap::updateSeries(ChartDataTablePrivate *data)
{
    if (!data)
        return;
    const QList<ChartDataPoint *> &points = data->data();
    QStringList nexts;
    qsizetype i = 0;
    while (i < points.size()) {
        const QString text = points.at(i)->axisLabelX();
        if (m_known.contains(text)) {
            ++i;
            continue;
        }
        const int k = fillNextsList(data, int(i), nexts, text);
        if (k == -1) {
            m_categories.append(text);
            m_categories.append(nexts);
        } else {
            // The run goes in first and its leading text afterwards at the same position, which
            // pushes the run one place back and leaves text in front.
            for (qsizetype j = 0; j < nexts.size(); ++j)
                m_categories.insert(k + j, nexts.at(j));
            m_categories.insert(k, text);
        }
        m_known.insert(text);
        for (const QString &next : std::as_const(nexts))
            m_known.insert(next);
        // An insertion moves every later category, so the stored positions no longer hold.
        m_indexValid = false;
        // Repeated labels are not counted in nexts, so this may stop short of the scanned run; the
        // points left over are known by now and are passed one at a time.
        i += nexts.size() + 1;
    }
}

// Stores the category's position as the point's x, or -1 for a label that was never taken in.
void ChartQualitativeScaleTypeMap::updateSeriesPointArgument(ChartDataPoint *point)
{
    if (point)
        point->setValueX(valueToInternal(point->axisLabelX()));
}

QString ChartQualitativeScaleTypeMap::internalToValue(const QString &, double value) const
{
    // Compared before converting: a NaN or a huge value has no int.
    if (!(value > -1.0 && value < double(m_categories.size())))
        return QString();
    // Drops the fraction, so 2.7 reads as category 2.
    const int i = int(value);
    return i >= 0 && i < m_categories.size() ? m_categories.at(i) : QString();
}

double ChartQualitativeScaleTypeMap::valueToInternal(const QString &text) const
{
    return indexOf(text);
}
