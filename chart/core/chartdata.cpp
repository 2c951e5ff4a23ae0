// SPDX-License-Identifier: MIT
#include "chartdata.h"
#include "chartobject.h"
#include "chartseries.h"

#include <QtCore/qlocale.h>
#include <QtCore/qnumeric.h>

#include <charconv>

ChartDataPoint::ChartDataPoint()
{
    init();
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, const QString &label, const QColor &color)
    : m_valueX(xvalue)
    , m_valueY(yvalue)
    , m_numValue(1)
    , m_label(label)
{
    init();
    m_color = color;
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, double yvalue1, const QString &label,
                               const QColor &color)
    : m_valueX(xvalue)
    , m_valueY(yvalue)
    , m_valueY1(yvalue1)
    , m_numValue(2)
    , m_label(label)
{
    init();
    m_color = color;
}

ChartDataPoint::ChartDataPoint(const QString &argX, double yvalue, double yvalue1, double yvalue2, double yvalue3,
                               const QString &label, const QColor &color)
    : m_axisLabelX(argX)
    , m_valueY(yvalue)
    , m_valueY1(yvalue1)
    , m_valueY2(yvalue2)
    , m_valueY3(yvalue3)
    , m_numValue(4)
    , m_label(label)
{
    init();
    m_color = color;
}

ChartDataPoint::~ChartDataPoint() = default;

void ChartDataPoint::init()
{
    m_table = nullptr;
    m_color = QColor();
    m_paletteIndex = 0;
    m_index = -1;
    m_special = false;
    m_argumentFromX = false;
    if (!m_axisLabelX.isEmpty())
        m_valueX = parseNumber(m_axisLabelX);
    else
        setArgumentX(m_valueX);
}

void ChartDataPoint::setArgumentX(double x)
{
    // Equal numbers give equal texts (0 and -0 both read "0"); NaN never
    // compares equal and is written each time.
    if (m_argumentFromX && x == m_valueX)
        return;
    m_valueX = x;
    m_axisLabelX = QString::number(x, 'g', 6);
    m_argumentFromX = true;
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

double ChartDataPoint::valueY() const
{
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
    if (m_numValue <= 1)
        m_valueY = value;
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
    m_label = text;
    requestUpdate();
}

void ChartDataPoint::setLegendText(const QString &text)
{
    m_legendText = text;
    requestUpdate();
}

void ChartDataPoint::setColor(const QColor &color)
{
    m_color = color;
    requestUpdate();
}

ChartSeries *ChartDataPoint::series() const
{
    return m_table ? m_table->series() : nullptr;
}

void ChartDataPoint::requestUpdate()
{
    if (ChartSeries *s = series())
        s->internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------------------

ChartDataTablePrivate::ChartDataTablePrivate(QObject *parent)
    : QObject(parent)
{
}

ChartDataTablePrivate::~ChartDataTablePrivate()
{
    qDeleteAll(m_points);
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

void ChartDataTablePrivate::reserve(int size)
{
    if (size > 0)
        m_points.reserve(size);
}

void ChartDataTablePrivate::changed()
{
    if (m_series)
        m_series->internalUpdate(ChartObject::UpdateView);
}

ChartDataPoint *ChartDataTablePrivate::store(ChartDataPoint *point, bool numbered)
{
    point->m_table = this;
    if (numbered)
        point->m_index = int(m_points.size());
    m_points.append(point);
    changed();
    return point;
}

ChartDataPoint *ChartDataTablePrivate::addXY(double x, double y, const QString &label, const QColor &color)
{
    return store(new ChartDataPoint(x, y, label, color), true);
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
    for (qsizetype i = 0; i < n; ++i)
        addXY(values.at(i), labels.isEmpty() ? QString() : labels.at(i), colors.isEmpty() ? QColor() : colors.at(i));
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
    for (qsizetype i = 0; i < n; ++i)
        addXY(x.at(i), y.at(i), labels.isEmpty() ? QString() : labels.at(i), colors.isEmpty() ? QColor() : colors.at(i));
    return m_points;
}

ChartDataPoint *ChartDataTablePrivate::addXYY1(double x, double y, double y1, const QString &label,
                                               const QColor &color)
{
    return store(new ChartDataPoint(x, y, y1, label, color), true);
}

ChartDataPoint *ChartDataTablePrivate::addXYY1(double x, double y, double y1, bool special, const QString &label,
                                               const QColor &color)
{
    auto *point = new ChartDataPoint(x, y, y1, label, color);
    point->m_special = special;
    return store(point, true);
}

ChartDataPoint *ChartDataTablePrivate::addXYY1Y2Y3(const QString &argX, double y, double y1, double y2, double y3,
                                                   const QString &label, const QColor &color)
{
    return store(new ChartDataPoint(argX, y, y1, y2, y3, label, color), true);
}

ChartDataPoint *ChartDataTablePrivate::addY(double y, bool special, const QString &label, const QColor &color)
{
    auto *point = new ChartDataPoint(0, y, label, color);
    point->m_special = special;
    return store(point, true);
}

ChartDataPoint *ChartDataTablePrivate::addY(const QVariant &y, const QString &label, const QColor &color)
{
    return addY(y.toDouble(), false, label, color);
}

ChartDataPoint *ChartDataTablePrivate::addAxisPointY(double y, const QString &axisLabel)
{
    auto *point = new ChartDataPoint(0, y);
    point->setAxisLabelX(axisLabel);
    return store(point, true);
}

void ChartDataTablePrivate::insert(int pos, const ChartDataPoint &point)
{
    if (pos < 0 || pos > m_points.size())
        return;
    auto *copy = new ChartDataPoint(point.valueX(), point.valueY());
    copy->m_table = this;
    m_points.insert(pos, copy);
    changed();
}

void ChartDataTablePrivate::append(const ChartDataPoint *point)
{
    if (!point)
        return;
    auto *copy = new ChartDataPoint(*point);
    copy->m_table = this;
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
    // Items of the chart may point at these points: the chart drops them
    // before the points go.
    changed();
    for (qsizetype i = index; i < last; ++i)
        delete m_points.at(i);
    m_points.remove(index, last - index);
}

void ChartDataTablePrivate::clear()
{
    if (m_points.isEmpty())
        return;
    changed();
    qDeleteAll(m_points);
    m_points.clear();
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
