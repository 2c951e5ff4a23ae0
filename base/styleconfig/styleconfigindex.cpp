// SPDX-License-Identifier: MIT
#include "styleconfigindex_p.h"

#include <zarveldpi.h>

#include <QtCore/qmetaobject.h>


namespace
{
// Turns the string-keyed metric and hint tables of a StyleConfig into flat arrays of rows, so that
// a lookup costs an index calculation instead of string hashing. rebuild() fills row 0 and the
// global values, then resolves the named classes; other classes get their rows when metaClass()
// first meets them. Class lookups go through ensureCurrent(), which rebuilds when the live tables
// no longer share data with the copies taken at build time, so a row obtained before a rebuild
// must not be used after it. subControlBrush() keeps its own name map with a currency check of its
// own.
constexpr int unsetValue = ZVL_UNSET_VALUE;

// The row of `key` in `values` (`count` entries a row), made on first use
// from the key's table in `tables`, entry i read by `read(table, i)`. The
// tables are read through const access only: a detached copy would no
// longer tell whether the configuration changed.
template <typename Entry, typename Tables, typename Read>
int rowOf(const QString &key, QHash<QString, int> &rowOfKey, std::vector<Entry> &values, int count,
          const Tables &tables, Read read)
{
    const auto known = rowOfKey.constFind(key);
    if (known != rowOfKey.constEnd())
        return *known;
    // `values` already holds row 0, so the first class added gets row 1: with 40 entries a row, 40
    // / 40 = 1, then 80 / 40 = 2. qMax() avoids a division by zero when the name list is empty.
    const int row = int(values.size() / size_t(qMax(1, count)));
    const auto table = tables.value(key);
    for (int i = 0; i < count; ++i)
        values.push_back(read(table, i));
    rowOfKey.insert(key, row);
    return row;
}
} // namespace

// Only pointers are stored and nothing is built yet: the first lookup or rebuild() does that. The
// configuration must outlive the index, like the name arrays.
StyleConfigIndex::StyleConfigIndex(const StyleConfig *config, const char *const *metricNames, int metricCount,
                                   const char *const *hintNames, int hintCount, const char *const *classNames,
                                   int classCount)
    : m_config(config)
    , m_metricNames(metricNames)
    , m_metricCount(metricCount)
    , m_hintNames(hintNames)
    , m_hintCount(hintCount)
    , m_classNames(classNames)
    , m_classCount(classCount)
{ }

void StyleConfigIndex::rebuild() const
{
    // The copies are taken first because everything below, resolve() included, reads them and not
    // m_config.
    m_builtGlobalMetrics = m_config->globalPixelMetrics;
    m_builtWidgetMetrics = m_config->widgetPixelMetrics;
    m_builtGlobalHints = m_config->globalStyleHints;
    m_builtWidgetHints = m_config->widgetStyleHints;
    // Two hashes that were never filled already count as shared, so without this flag an empty
    // configuration would look current before the arrays exist.
    m_built = true;
    ++m_generation;

    // Row 0 serves classes without an entry: it is all unset, so lookups fall through to the
    // global values. Assigning also drops the class rows of the previous build.
    m_metrics.assign(size_t(m_metricCount), Metric{ unsetValue, true });
    m_globalMetrics.assign(size_t(m_metricCount), Metric{ unsetValue, true });
    for (int m = 0; m < m_metricCount; ++m) {
        const auto it = m_builtGlobalMetrics.constFind(QLatin1StringView(m_metricNames[m]));
        if (it != m_builtGlobalMetrics.constEnd())
            m_globalMetrics[size_t(m)] = Metric{ it->value, it->scalableDpi };
    }
    m_hints.assign(size_t(m_hintCount), unsetValue);
    m_globalHints.assign(size_t(m_hintCount), unsetValue);
    for (int h = 0; h < m_hintCount; ++h)
        m_globalHints[size_t(h)] = m_builtGlobalHints.value(QLatin1StringView(m_hintNames[h]), unsetValue);

    // Whether any class or the global values set a name.
    m_metricSet.assign(size_t(m_metricCount), 0);
    m_hintSet.assign(size_t(m_hintCount), 0);
    for (int m = 0; m < m_metricCount; ++m) {
        const QString name = QLatin1StringView(m_metricNames[m]);
        bool set = m_globalMetrics[size_t(m)].value != unsetValue;
        // One class that sets the name is enough, so the search stops there. A class without the
        // name yields a default PixelMetricData, whose value is the unset one.
        for (auto it = m_builtWidgetMetrics.constBegin(); !set && it != m_builtWidgetMetrics.constEnd(); ++it)
            set = it->value(name).value != unsetValue;
        m_metricSet[size_t(m)] = set ? 1 : 0;
    }
    for (int h = 0; h < m_hintCount; ++h) {
        const QString name = QLatin1StringView(m_hintNames[h]);
        bool set = m_globalHints[size_t(h)] != unsetValue;
        for (auto it = m_builtWidgetHints.constBegin(); !set && it != m_builtWidgetHints.constEnd(); ++it)
            set = it->value(name, unsetValue) != unsetValue;
        m_hintSet[size_t(h)] = set ? 1 : 0;
    }

    // The row maps must be empty before resolve() runs below: the arrays are back to one row, and
    // a remembered row 3 would point past their end.
    m_metricRowOfKey.clear();
    m_hintRowOfKey.clear();
    m_metaClasses.clear();
    // Otherwise metaClass() could answer from its one-entry shortcut with rows of the previous
    // build.
    m_lastMetaObject = nullptr;
    m_namedClasses.clear();
    m_namedClasses.reserve(size_t(m_classCount));
    for (int c = 0; c < m_classCount; ++c)
        m_namedClasses.push_back(resolve(QString::fromLatin1(m_classNames[c])));
}

// The two tables are searched separately, so a class with metrics but no hints gets a metric row
// and hint row 0. Rows are filed under the key that was found, not under className, so "Foo" and
// "Zarvel::Foo" share one row when the file has the prefixed key.
StyleConfigIndex::Class StyleConfigIndex::resolve(const QString &className) const
{
    Class cls;
    const auto metricIt = ZvlStyleConfigKeys::findClass(m_builtWidgetMetrics, className);
    if (metricIt != m_builtWidgetMetrics.constEnd())
        cls.metricRow = metricRow(metricIt.key());
    const auto hintIt = ZvlStyleConfigKeys::findClass(m_builtWidgetHints, className);
    if (hintIt != m_builtWidgetHints.constEnd())
        cls.hintRow = hintRow(hintIt.key());
    return cls;
}

int StyleConfigIndex::metricRow(const QString &key) const
{
    return rowOf(key, m_metricRowOfKey, m_metrics, m_metricCount, m_builtWidgetMetrics,
                 [this](const QHash<QString, StyleConfig::PixelMetricData> &table, int m) {
                     const auto it = table.constFind(QLatin1StringView(m_metricNames[m]));
                     return it != table.constEnd() ? Metric{ it->value, it->scalableDpi } : Metric{ unsetValue, true };
                 });
}

int StyleConfigIndex::hintRow(const QString &key) const
{
    return rowOf(key, m_hintRowOfKey, m_hints, m_hintCount, m_builtWidgetHints,
                 [this](const QHash<QString, int> &table, int h) {
                     return table.value(QLatin1StringView(m_hintNames[h]), unsetValue);
                 });
}

StyleConfigIndex::Class StyleConfigIndex::namedClass(int classId) const
{
    ensureCurrent();
    return classId >= 0 && classId < m_classCount ? m_namedClasses[size_t(classId)] : Class();
}

StyleConfigIndex::Class StyleConfigIndex::metaClass(const QMetaObject *metaObject) const
{
    ensureCurrent();
    if (metaObject == nullptr)
        return Class();
    if (metaObject == m_lastMetaObject)
        return m_lastMetaClass;
    auto it = m_metaClasses.constFind(metaObject);
    // This may append rows to the arrays; rows handed out earlier stay valid because they are
    // indexes, not pointers.
    if (it == m_metaClasses.constEnd())
        it = m_metaClasses.insert(metaObject, resolve(QString::fromLatin1(metaObject->className())));
    m_lastMetaObject = metaObject;
    m_lastMetaClass = *it;
    return m_lastMetaClass;
}

int StyleConfigIndex::pixelMetric(const QWidget *widget, Class cls, int metricId, int defaultValue,
                                  bool *scaled) const
{
    // With 40 metrics, row 2 and metric 5 give 2 * 40 + 5 = 85. A negative id wraps to a huge
    // number here, but the check below rejects it before anything is read.
    const size_t at = size_t(cls.metricRow) * size_t(m_metricCount) + size_t(metricId);
    if (metricId < 0 || metricId >= m_metricCount || at >= m_metrics.size())
        return defaultValue;
    const Metric *metric = &m_metrics[at];
    if (metric->value == unsetValue)
        metric = &m_globalMetrics[size_t(metricId)];
    if (metric->value == unsetValue)
        return defaultValue;
    // Nothing scales a zero, and asking the screen costs more than the rest.
    if (!metric->scalableDpi || metric->value == 0)
        return metric->value;
    // The flag is only ever raised, never cleared, so the caller has to initialise it.
    if (scaled != nullptr)
        *scaled = true;
    return zvl_DPIScaled(metric->value, widget);
}

int StyleConfigIndex::styleHint(Class cls, int hintId, int defaultValue) const
{
    const size_t at = size_t(cls.hintRow) * size_t(m_hintCount) + size_t(hintId);
    if (hintId < 0 || hintId >= m_hintCount || at >= m_hints.size())
        return defaultValue;
    int value = m_hints[at];
    if (value == unsetValue)
        value = m_globalHints[size_t(hintId)];
    return value != unsetValue ? value : defaultValue;
}

const QBrush *StyleConfigIndex::subControlBrush(const QString &className, const QString &subControlId,
                                                QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (!m_widgetsBuilt || !m_config->widgets.isSharedWith(m_builtWidgets)) {
        // Every name that the key rule (ZvlStyleConfigKeys::findClass) takes
        // to a record: the keys themselves, then the names that the suite's
        // prefixed keys stand for, which come before a key of the bare name.
        m_builtWidgets = m_config->widgets;
        m_widgetsBuilt = true;
        m_widgetOfName.clear();
        // The pointers lead into m_builtWidgets, which keeps the records alive even after the
        // configuration detaches; they last until the next refresh of this map.
        for (auto it = m_builtWidgets.constBegin(); it != m_builtWidgets.constEnd(); ++it)
            m_widgetOfName.insert(it.key(), &it.value());
        const QLatin1StringView prefix = ZvlStyleConfigKeys::suitePrefix();
        for (auto it = m_builtWidgets.constBegin(); it != m_builtWidgets.constEnd(); ++it) {
            if (!it.key().startsWith(prefix))
                continue;
            const QString name = it.key().mid(prefix.size());
            // "Zarvel::Foo" is also entered as "Foo", replacing a bare "Foo" from the first pass.
            // A remainder that still has the prefix is left out, because findClass() never adds a
            // second prefix to such a name.
            if (!name.startsWith(prefix))
                m_widgetOfName.insert(name, &it.value());
        }
    }
    const auto widgetIt = m_widgetOfName.constFind(className);
    if (widgetIt == m_widgetOfName.constEnd())
        return nullptr;
    const auto subIt = (*widgetIt)->subControls.constFind(subControlId);
    if (subIt == (*widgetIt)->subControls.constEnd())
        return nullptr;
    // The group has to match exactly: a brush given for Active is not used for Inactive.
    const auto groupIt = subIt->constFind(group);
    if (groupIt == subIt->constEnd())
        return nullptr;
    const auto roleIt = groupIt->constFind(role);
    return roleIt != groupIt->constEnd() ? &*roleIt : nullptr;
}
