// SPDX-License-Identifier: MIT
#include "chartdata.h"
#include "chartmodelcontroller_p.h"
#include "chartobject.h"
#include "chartseries.h"
#include "chartseries_p.h"

#include <QtCore/qalgorithms.h>
#include <QtCore/qlocale.h>
#include <QtCore/qnumeric.h>

#include <charconv>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZVL_CHART_ASAN
#include <sanitizer/asan_interface.h>
#endif

ChartDataPoint::ChartDataPoint()
{
    init();
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, const QString &label, const QColor &color)
    : m_valueX(xvalue)
    , m_valueY(yvalue)
    , m_numValue(1)
{
    init();
    if (!label.isEmpty())
        extra().label = label;
    if (color.isValid())
        extra().color = color;
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, double yvalue1, const QString &label,
                               const QColor &color)
    : m_valueX(xvalue)
    , m_valueY(yvalue)
    , m_valueY1(yvalue1)
    , m_numValue(2)
{
    init();
    if (!label.isEmpty())
        extra().label = label;
    if (color.isValid())
        extra().color = color;
}

ChartDataPoint::ChartDataPoint(const QString &argX, double yvalue, double yvalue1, double yvalue2, double yvalue3,
                               const QString &label, const QColor &color)
    : m_valueY(yvalue)
    , m_valueY1(yvalue1)
    , m_numValue(4)
    , m_valueY2(yvalue2)
    , m_valueY3(yvalue3)
    , m_axisLabelX(argX)
{
    init();
    if (!label.isEmpty())
        extra().label = label;
    if (color.isValid())
        extra().color = color;
}

// The source's waiting edits are written before its values are copied.
ChartDataPoint::ChartDataPoint(const ChartDataPoint &other)
    : m_valueX((other.settle(), other.m_valueX))
    , m_valueY(other.m_valueY)
    , m_valueY1(other.m_valueY1)
    , m_numValue(other.m_numValue)
    , m_paletteIndex(other.m_paletteIndex)
    , m_index(other.m_index)
    , m_special(other.m_special)
    , m_argumentFromX(other.m_argumentFromX)
    , m_xFromModel(false)
    , m_valueY2(other.m_valueY2)
    , m_valueY3(other.m_valueY3)
    , m_axisLabelX(other.m_axisLabelX)
    , m_extra(other.m_extra ? std::make_unique<Extra>(*other.m_extra) : nullptr)
{
    nameSourceTable(other);
}

ChartDataPoint &ChartDataPoint::operator=(const ChartDataPoint &other)
{
    if (this == &other)
        return *this;
    // An edit still waiting for this point must not land over the values
    // assigned now.
    settle();
    other.settle();
    // A point given another's values no longer holds what a model gave it.
    // A point living in a table stays its table's; a copy elsewhere names
    // the other's.
    leaveModel();
    m_valueX = other.m_valueX;
    m_valueY = other.m_valueY;
    m_valueY1 = other.m_valueY1;
    m_numValue = other.m_numValue;
    m_paletteIndex = other.m_paletteIndex;
    m_index = other.m_index;
    m_special = other.m_special;
    m_argumentFromX = other.m_argumentFromX;
    m_valueY2 = other.m_valueY2;
    m_valueY3 = other.m_valueY3;
    m_axisLabelX = other.m_axisLabelX;
    if (!other.m_extra)
        m_extra.reset();
    else if (m_extra)
        *m_extra = *other.m_extra;
    else
        m_extra = std::make_unique<Extra>(*other.m_extra);
    nameSourceTable(other);
    return *this;
}

void ChartDataPoint::nameSourceTable(const ChartDataPoint &other)
{
    ChartDataTablePrivate *source = m_stored ? nullptr : other.table();
    if (source) {
        extra().sourceTable = source;
    } else if (m_extra) {
        m_extra->sourceTable = nullptr;
        // Made for the name alone, the extra part goes with it.
        if (m_extra->legendText.isNull() && m_extra->tooltip.isNull() && m_extra->label.isNull()
            && !m_extra->color.isValid())
            m_extra.reset();
    }
}

ChartDataTablePrivate *ChartDataPoint::table() const
{
    if (m_stored || !m_extra)
        return m_table;
    return m_extra->sourceTable.data();
}

ChartDataPoint::~ChartDataPoint() = default;

ChartDataPoint::Extra &ChartDataPoint::extra()
{
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

void ChartDataPoint::init()
{
    m_table = nullptr;
    m_stored = false;
    if (m_extra)
        m_extra->color = QColor();
    m_paletteIndex = 0;
    m_index = -1;
    m_special = false;
    m_argumentFromX = false;
    m_xFromModel = false;
    if (!m_axisLabelX.isEmpty())
        m_valueX = parseNumber(m_axisLabelX);
    else
        setArgumentX(m_valueX);
}

namespace {
// X as argument text: the general form with six significant digits. Whole
// numbers below a million (row numbers, years, counts: what a bound model
// mostly holds) are just their digits in that form, written here without
// the general conversion.
QString argumentText(double x)
{
    if (x != 0 && x > -1e6 && x < 1e6 && x == double(qint64(x))) {
        const bool negative = x < 0;
        qint64 v = negative ? -qint64(x) : qint64(x);
        char digits[8];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        QString text(n + (negative ? 1 : 0), Qt::Uninitialized);
        QChar *out = text.data();
        if (negative)
            *out++ = u'-';
        while (n)
            *out++ = QLatin1Char(digits[--n]);
        return text;
    }
    return QString::number(x, 'g', 6);
}
} // namespace

void ChartDataPoint::setArgumentX(double x)
{
    // Equal numbers give equal texts (0 and -0 both read "0"); NaN never
    // compares equal and is written each time.
    if (m_argumentFromX && x == m_valueX)
        return;
    m_valueX = x;
    m_axisLabelX = argumentText(x);
    m_argumentFromX = true;
}

void ChartDataPoint::setModelArgumentX(double x)
{
    setArgumentX(x);
    m_xFromModel = true;
}

void ChartDataPoint::leaveModel()
{
    m_xFromModel = false;
    // Only the table's own points count; a copy elsewhere may outlive it.
    if (m_stored)
        m_table->m_modelHeld = false;
}

void ChartDataPoint::setValueX(double value)
{
    m_valueX = value;
    m_argumentFromX = false;
    leaveModel();
    valuesChanged();
}

void ChartDataPoint::setAxisLabelX(const QString &text)
{
    m_axisLabelX = text;
    m_argumentFromX = false;
    leaveModel();
}

double ChartDataPoint::parseNumber(const QString &text)
{
    // The C library's strtod follows the user's locale (a German locale
    // reads "12.75" as 12): the number is read as the C locale reads it.
    const QByteArray bytes = text.toLocal8Bit();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    while (begin != end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    // from_chars takes no sign of its own but the minus, so the sign is
    // applied here and a second sign is no number.
    if (begin == end || *begin == '+' || *begin == '-')
        return 0;
    double value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    // Out of range: what strtod gives, infinity or 0.
    if (result.ec == std::errc::result_out_of_range) {
        bool ok = false;
        value = QLocale::c().toDouble(QLatin1StringView(begin, result.ptr - begin), &ok);
        if (!qIsInf(value))
            value = 0;
    }
    return negative ? -value : value;
}

void ChartDataPoint::settle() const
{
    if (m_stored)
        m_table->settle();
}

double ChartDataPoint::valueY() const
{
    settle();
    return m_numValue < 1 ? 0 : m_valueY;
}

double ChartDataPoint::valueY1() const
{
    return m_numValue < 1 ? 0 : m_valueY1;
}

double ChartDataPoint::valueY2() const
{
    return m_numValue < 3 ? 0 : m_valueY2;
}

double ChartDataPoint::valueY3() const
{
    return m_numValue < 4 ? 0 : m_valueY3;
}

void ChartDataPoint::setValueY(double value)
{
    // The host's value comes after the model's waiting edits.
    settle();
    if (m_numValue <= 1) {
        m_valueY = value;
        valuesChanged();
    }
}

void ChartDataPoint::setValueY1(double value)
{
    if (m_numValue <= 2)
        m_valueY1 = value;
}

void ChartDataPoint::setValueY2(double value)
{
    if (m_numValue <= 3)
        m_valueY2 = value;
}

void ChartDataPoint::setValueY3(double value)
{
    if (m_numValue <= 4)
        m_valueY3 = value;
}

void ChartDataPoint::setLabel(const QString &text)
{
    if (m_extra || !text.isEmpty())
        extra().label = text;
    requestUpdate();
}

void ChartDataPoint::setTooltip(const QString &text)
{
    if (m_extra || !text.isEmpty())
        extra().tooltip = text;
}

void ChartDataPoint::setLegendText(const QString &text)
{
    if (m_extra || !text.isEmpty())
        extra().legendText = text;
    requestUpdate();
}

void ChartDataPoint::setColor(const QColor &color)
{
    if (m_extra || color.isValid())
        extra().color = color;
    requestUpdate();
}

ChartSeries *ChartDataPoint::series() const
{
    const ChartDataTablePrivate *t = table();
    return t ? t->series() : nullptr;
}

void ChartDataPoint::valuesChanged()
{
    // Only a table's own points are shown; the chart redraws the point
    // alone where it can.
    if (!m_stored)
        return;
    ++m_table->m_revision;
    if (ChartSeries *s = m_table->series())
        ChartSeriesPrivate::get(s)->pointChanged(this);
}

void ChartDataPoint::requestUpdate()
{
    if (ChartSeries *s = series())
        s->internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------------------

namespace {
// Slots start cache lines: the fields an edit touches share the first.
constexpr size_t SlotAlign = 64;
constexpr size_t SlotSize = (sizeof(ChartDataPoint) + SlotAlign - 1) / SlotAlign * SlotAlign;
constexpr int FirstBlockShift = 6; // block b holds 64 << b slots

// Large blocks are mapped on their own, on huge pages where the system
// offers them: an edit of a random point of a large series then meets no
// page-table walk.
constexpr size_t LargeBlock = size_t(2) << 20;

char *allocateBlock(size_t bytes)
{
#ifdef Q_OS_LINUX
    if (bytes >= LargeBlock) {
        void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            qBadAlloc();
#ifdef MADV_HUGEPAGE
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<char *>(p);
    }
#endif
    return static_cast<char *>(::operator new(bytes, std::align_val_t(SlotAlign)));
}

void freeBlock(char *block, size_t bytes)
{
#ifdef Q_OS_LINUX
    if (bytes >= LargeBlock) {
        munmap(block, bytes);
        return;
    }
#endif
    ::operator delete(block, std::align_val_t(SlotAlign));
}

inline int blockOf(qsizetype n)
{
    return 63 - int(qCountLeadingZeroBits(quint64(n >> FirstBlockShift) + 1));
}

inline qsizetype blockStart(int b)
{
    return ((qsizetype(1) << b) - 1) << FirstBlockShift;
}

// Under the address sanitizer a slot that holds no point is poisoned: a
// pointer kept past its point's removal is reported as it would be for a
// point allocated on its own.
inline void poison(void *p, size_t size)
{
#ifdef ZVL_CHART_ASAN
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    Q_UNUSED(p);
    Q_UNUSED(size);
#endif
}

inline void unpoison(void *p, size_t size)
{
#ifdef ZVL_CHART_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
    Q_UNUSED(p);
    Q_UNUSED(size);
#endif
}
} // namespace

ChartDataTablePrivate::ChartDataTablePrivate(QObject *parent)
    : QObject(parent)
{
}

ChartDataTablePrivate::~ChartDataTablePrivate()
{
    dropDeferred();
    releaseStorage();
}

void ChartDataTablePrivate::settleDeferred() const
{
    m_deferred->applyDeferred();
}

void ChartDataTablePrivate::dropDeferred()
{
    if (m_deferred)
        m_deferred->dropDeferred();
}

void *ChartDataTablePrivate::slot(qsizetype n) const
{
    const int b = blockOf(n);
    return m_blocks.at(b) + (n - blockStart(b)) * SlotSize;
}

void *ChartDataTablePrivate::allocate()
{
    void *p = nullptr;
    if (!m_free.isEmpty()) {
        p = m_free.takeLast();
    } else {
        const qsizetype n = m_fresh++;
        const int b = blockOf(n);
        if (b == m_blocks.size()) {
            const size_t bytes = (size_t(1) << (b + FirstBlockShift)) * SlotSize;
            char *block = allocateBlock(bytes);
            poison(block, bytes);
            m_blocks.append(block);
        }
        p = slot(n);
    }
    unpoison(p, sizeof(ChartDataPoint));
    return p;
}

void ChartDataTablePrivate::destroy(ChartDataPoint *point)
{
    point->~ChartDataPoint();
    poison(point, sizeof(ChartDataPoint));
}

void ChartDataTablePrivate::releaseStorage()
{
    for (ChartDataPoint *point : std::as_const(m_points))
        destroy(point);
    m_points.clear();
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        const size_t bytes = (size_t(1) << (b + FirstBlockShift)) * SlotSize;
        unpoison(m_blocks.at(b), bytes);
        freeBlock(m_blocks.at(b), bytes);
    }
    m_blocks.clear();
    m_free.clear();
    m_fresh = 0;
    m_inOrder = true;
}

ChartSeries *ChartDataTablePrivate::setSeries(ChartSeries *series)
{
    if (!series)
        return nullptr;
    m_series = series;
    changed();
    return series;
}

ChartSeries *ChartDataTablePrivate::series() const
{
    return m_series;
}

const QList<ChartDataPoint *> &ChartDataTablePrivate::data() const
{
    return m_points;
}

int ChartDataTablePrivate::count() const
{
    return int(m_points.size());
}

ChartDataPoint *ChartDataTablePrivate::at(int index) const
{
    return index >= 0 && index < m_points.size() ? m_points.at(index) : nullptr;
}

ChartDataPoint *ChartDataTablePrivate::pointAt(int index) const
{
    if (index < 0 || index >= m_points.size())
        return nullptr;
    // In order, the slot is found from the index alone: the list (one
    // pointer per point, as large as the data) is not read.
    return m_inOrder ? static_cast<ChartDataPoint *>(slot(index)) : m_points.at(index);
}

void ChartDataTablePrivate::reserve(int size)
{
    if (size > 0)
        m_points.reserve(size);
}

void ChartDataTablePrivate::changed()
{
    ++m_revision;
    if (m_series)
        m_series->internalUpdate(ChartObject::UpdateView);
}

ChartDataPoint *ChartDataTablePrivate::store(ChartDataPoint *point, bool numbered, bool notify)
{
    point->m_table = this;
    point->m_stored = true;
    ++m_revision;
    // A bulk load by the binding sets it again when done.
    m_modelHeld = false;
    if (numbered)
        point->m_index = int(m_points.size());
    m_points.append(point);
    if (notify)
        changed();
    return point;
}

ChartDataPoint *ChartDataTablePrivate::appendXY(double x, double y)
{
    return store(new (allocate()) ChartDataPoint(x, y), true, false);
}

ChartDataPoint *ChartDataTablePrivate::addXY(double x, double y, const QString &label, const QColor &color)
{
    return store(new (allocate()) ChartDataPoint(x, y, label, color), true);
}

ChartDataPoint *ChartDataTablePrivate::addXY(const QPointF &point, const QString &label, const QColor &color)
{
    return addXY(point.x(), point.y(), label, color);
}

ChartDataPoint *ChartDataTablePrivate::addXY(const QVariant &x, const QVariant &y, const QString &label,
                                             const QColor &color)
{
    return addXY(x.toDouble(), y.toDouble(), label, color);
}

const QList<ChartDataPoint *> &ChartDataTablePrivate::addXY(const QList<QPointF> &values,
                                                            const QList<QString> &labels,
                                                            const QList<QColor> &colors)
{
    const qsizetype n = values.size();
    if (n == 0 || (!labels.isEmpty() && labels.size() != n) || (!colors.isEmpty() && colors.size() != n))
        return m_points;
    m_points.reserve(m_points.size() + n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &p = values.at(i);
        store(new (allocate()) ChartDataPoint(p.x(), p.y(), labels.isEmpty() ? QString() : labels.at(i),
                                              colors.isEmpty() ? QColor() : colors.at(i)),
              true, false);
    }
    changed();
    return m_points;
}

const QList<ChartDataPoint *> &ChartDataTablePrivate::addXY(const QList<double> &x, const QList<double> &y,
                                                            const QList<QString> &labels,
                                                            const QList<QColor> &colors)
{
    const qsizetype n = x.size();
    if (n == 0 || y.size() != n || (!labels.isEmpty() && labels.size() != n)
        || (!colors.isEmpty() && colors.size() != n))
        return m_points;
    m_points.reserve(m_points.size() + n);
    for (qsizetype i = 0; i < n; ++i) {
        store(new (allocate()) ChartDataPoint(x.at(i), y.at(i), labels.isEmpty() ? QString() : labels.at(i),
                                              colors.isEmpty() ? QColor() : colors.at(i)),
              true, false);
    }
    changed();
    return m_points;
}

ChartDataPoint *ChartDataTablePrivate::addXYY1(double x, double y, double y1, const QString &label,
                                               const QColor &color)
{
    return store(new (allocate()) ChartDataPoint(x, y, y1, label, color), true);
}

ChartDataPoint *ChartDataTablePrivate::addXYY1(double x, double y, double y1, bool special, const QString &label,
                                               const QColor &color)
{
    auto *point = new (allocate()) ChartDataPoint(x, y, y1, label, color);
    point->m_special = special;
    return store(point, true);
}

ChartDataPoint *ChartDataTablePrivate::addXYY1Y2Y3(const QString &argX, double y, double y1, double y2, double y3,
                                                   const QString &label, const QColor &color)
{
    return store(new (allocate()) ChartDataPoint(argX, y, y1, y2, y3, label, color), true);
}

ChartDataPoint *ChartDataTablePrivate::addY(double y, bool special, const QString &label, const QColor &color)
{
    auto *point = new (allocate()) ChartDataPoint(0, y, label, color);
    point->m_special = special;
    return store(point, true);
}

ChartDataPoint *ChartDataTablePrivate::addY(const QVariant &y, const QString &label, const QColor &color)
{
    return addY(y.toDouble(), false, label, color);
}

ChartDataPoint *ChartDataTablePrivate::addAxisPointY(double y, const QString &axisLabel)
{
    auto *point = new (allocate()) ChartDataPoint(0, y);
    point->setAxisLabelX(axisLabel);
    return store(point, true);
}

void ChartDataTablePrivate::insert(int pos, const ChartDataPoint &point)
{
    if (pos < 0 || pos > m_points.size())
        return;
    // Waiting edits name points by position.
    settle();
    // Made in the next free slot: before the end, the points leave their
    // slots' order.
    if (pos != m_points.size())
        m_inOrder = false;
    auto *copy = new (allocate()) ChartDataPoint(point.valueX(), point.valueY());
    copy->m_table = this;
    copy->m_stored = true;
    // The binding's own insertion sets it again.
    m_modelHeld = false;
    m_points.insert(pos, copy);
    changed();
}

void ChartDataTablePrivate::append(const ChartDataPoint *point)
{
    if (!point)
        return;
    auto *copy = new (allocate()) ChartDataPoint(*point);
    copy->m_table = this;
    copy->m_stored = true;
    copy->nameSourceTable(*copy);
    m_modelHeld = false;
    m_points.append(copy);
    changed();
}

void ChartDataTablePrivate::remove(int index)
{
    removeRange(index, 1);
}

void ChartDataTablePrivate::removeRange(int index, int n)
{
    if (n <= 0 || index < 0 || index >= m_points.size())
        return;
    const qsizetype last = std::min<qsizetype>(m_points.size(), qsizetype(index) + n);
    // Waiting edits name points by position: written before the points
    // after the removed ones move, forgotten when none stays.
    if (index == 0 && last == m_points.size())
        dropDeferred();
    else
        settle();
    // Items of the chart may point at these points: the chart drops them
    // before the points go.
    changed();
    if (last == m_points.size() && qsizetype(index) == 0) {
        releaseStorage();
        return;
    }
    const bool atEnd = last == m_points.size();
    for (qsizetype i = index; i < last; ++i) {
        ChartDataPoint *point = m_points.at(i);
        destroy(point);
        // In order, the slots after the last point are the free ones.
        if (!m_inOrder || !atEnd)
            m_free.append(point);
    }
    if (m_inOrder && atEnd)
        m_fresh = index;
    else if (m_inOrder) {
        // Slots of the points before the removed ones were handed out too.
        m_inOrder = false;
    }
    m_points.remove(index, last - index);
}

void ChartDataTablePrivate::clear()
{
    dropDeferred();
    if (m_points.isEmpty())
        return;
    changed();
    releaseStorage();
}

void ChartDataTablePrivate::clearQuietly()
{
    dropDeferred();
    if (m_points.isEmpty())
        return;
    ++m_revision;
    releaseStorage();
}

void ChartDataTablePrivate::setName(const QString &name)
{
    m_name = name;
    changed();
}

QString ChartDataTablePrivate::name() const
{
    return m_name;
}

void ChartDataTablePrivate::setLegendText(const QString &text)
{
    m_legendText = text;
    changed();
}

QString ChartDataTablePrivate::legendText() const
{
    return m_legendText;
}

void ChartDataTablePrivate::setPointLegendFormat(const QString &format)
{
    m_pointLegendFormat = format;
    changed();
}

QString ChartDataTablePrivate::pointLegendFormat() const
{
    return m_pointLegendFormat;
}

void ChartDataTablePrivate::setPaletteIndex(int index)
{
    m_paletteIndex = index;
}

int ChartDataTablePrivate::paletteIndex() const
{
    return m_paletteIndex;
}

void ChartDataTablePrivate::setPointPaletteIndex(int index, int value)
{
    if (ChartDataPoint *point = at(index))
        point->m_paletteIndex = value;
}
