// SPDX-License-Identifier: MIT
#include "chartscaletypemap.h"

#include "chartaxis.h"
#include "chartaxisitem.h"
#include "chartdata.h"
#include "chartseries.h"

#include <cfloat>
#include <cmath>

ChartScaleTypeMap::ChartScaleTypeMap(ChartAxis *axis)
    : QObject(axis)
{
}

ChartScaleTypeMap::~ChartScaleTypeMap() = default;

ChartAxis *ChartScaleTypeMap::axis() const
{
    return qobject_cast<ChartAxis *>(parent());
}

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
    for (ChartSeriesItem *seriesItem : series) {
        if (seriesItem->data())
            updateSeries(seriesItem->data());
    }
    ChartAxis *owner = axis();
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
    if (std::fabs(shown) < 1e-8)
        return QStringLiteral("0");
    const QString pattern = format.isEmpty() ? QStringLiteral("%1") : format;
    return pattern.arg(shown, 0, 'g');
}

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

QString ChartDateTimeScaleTypeMap::internalToValue(const QString &, double) const
{
    return QString();
}

double ChartDateTimeScaleTypeMap::valueToInternal(const QString &) const
{
    return 0.0;
}

ChartQualitativeScaleTypeMap::ChartQualitativeScaleTypeMap(ChartAxis *axis)
    : ChartScaleTypeMap(axis)
{
}

ChartQualitativeScaleTypeMap::~ChartQualitativeScaleTypeMap() = default;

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
            for (qsizetype j = 0; j < nexts.size(); ++j)
                m_categories.insert(k + j, nexts.at(j));
            m_categories.insert(k, text);
        }
        m_known.insert(text);
        for (const QString &next : std::as_const(nexts))
            m_known.insert(next);
        m_indexValid = false;
        i += nexts.size() + 1;
    }
}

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
    const int i = int(value);
    return i >= 0 && i < m_categories.size() ? m_categories.at(i) : QString();
}

double ChartQualitativeScaleTypeMap::valueToInternal(const QString &text) const
{
    return indexOf(text);
}
