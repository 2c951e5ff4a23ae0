// SPDX-License-Identifier: MIT
#ifndef STYLECONFIGINDEX_P_H
#define STYLECONFIGINDEX_P_H

#include <zarvelbase_global.h>

#include "styleconfig.h"

#include <QtCore/qhash.h>
#include <QtCore/qlatin1stringview.h>

#include <vector>

QT_BEGIN_NAMESPACE
class QMetaObject;
QT_END_NAMESPACE

namespace ZvlStyleConfigKeys
{
inline QLatin1StringView suitePrefix()
{
    return QLatin1StringView("Zarvel::");
}

// The entry of a class in a per-class table. The suite keeps its classes in
// the global namespace while the files name them "Zarvel::" + class name, so
// a name is first looked up with that prefix; any other class (an
// application's "MyPanel" or "app::Panel", Qt's "QMenu") is filed under its
// meta-object name as it is. Names from meta-objects and from the style's own
// code both pass through here.
template <typename Table>
typename Table::const_iterator findClass(const Table &table, const QString &name)
{
    if (!name.startsWith(suitePrefix())) {
        const auto it = table.constFind(suitePrefix() + name);
        if (it != table.constEnd())
            return it;
    }
    return table.constFind(name);
}
} // namespace ZvlStyleConfigKeys

// The metric and hint tables of a configuration resolved for the names that
// one caller asks about: metric and hint names become indexes into arrays,
// and class names rows, so that a lookup does no string work. The answers
// are those of StyleConfig::pixelMetric and StyleConfig::styleHint for the
// same names.
//
// The index follows the configuration it was made for: when any of its
// metric or hint tables was changed or reloaded since the index was built,
// the next class lookup builds it again.
class ZARVEL_BASE_EXPORT StyleConfigIndex
{
public:
    // The rows of one class in the metric and the hint table; 0 when the
    // configuration has no entry for the class.
    struct Class
    {
        int metricRow = 0;
        int hintRow = 0;
    };

    // `metricNames`, `hintNames` and `classNames` (class names as code gives
    // them) are indexed from 0 in the order given; the arrays must outlive
    // the index.
    StyleConfigIndex(const StyleConfig *config, const char *const *metricNames, int metricCount,
                     const char *const *hintNames, int hintCount, const char *const *classNames, int classCount);

    // Builds the index again at once.
    void rebuild() const;
    // Builds the index again when the configuration changed since.
    void ensureCurrent() const
    {
        if (!isCurrent())
            rebuild();
    }
    // Counts the builds: a caller keeping what it learned from the index
    // compares it, with the tables' currency, before relying on it.
    quint32 generation() const { return m_generation; }
    bool areMetricsCurrent() const
    {
        return m_built && m_config->globalPixelMetrics.isSharedWith(m_builtGlobalMetrics)
            && m_config->widgetPixelMetrics.isSharedWith(m_builtWidgetMetrics);
    }
    bool areHintsCurrent() const
    {
        return m_built && m_config->globalStyleHints.isSharedWith(m_builtGlobalHints)
            && m_config->widgetStyleHints.isSharedWith(m_builtWidgetHints);
    }
    // Whether the configuration sets the metric for any class or globally.
    bool isMetricSet(int metricId) const
    {
        if (!areMetricsCurrent())
            rebuild();
        return metricId >= 0 && metricId < m_metricCount && m_metricSet[size_t(metricId)];
    }

    // Class `classId` of the class names given at construction.
    Class namedClass(int classId) const;
    // The class of the meta-object's own class name (its base classes are not
    // looked up); kept per meta-object until the configuration changes.
    Class metaClass(const QMetaObject *metaObject) const;

    // The value configured for the class, else globally, scaled for the
    // widget when it is marked so; `defaultValue` when neither is set.
    // `scaled`, when given, is set when the answer followed the widget's DPI.
    int pixelMetric(const QWidget *widget, Class cls, int metricId, int defaultValue, bool *scaled = nullptr) const;
    int styleHint(Class cls, int hintId, int defaultValue) const;

    // The same for class `classId` of the names given at construction, and
    // for the meta-object's own class; a metric or hint that the
    // configuration sets for no class and not globally costs no class lookup.
    int pixelMetric(const QWidget *widget, int classId, int metricId, int defaultValue,
                    bool *scaled = nullptr) const
    {
        if (!isMetricSet(metricId))
            return defaultValue;
        return pixelMetric(widget, namedClass(classId), metricId, defaultValue, scaled);
    }
    int pixelMetric(const QWidget *widget, const QMetaObject *metaObject, int metricId, int defaultValue,
                    bool *scaled = nullptr) const
    {
        if (!isMetricSet(metricId))
            return defaultValue;
        return pixelMetric(widget, metaClass(metaObject), metricId, defaultValue, scaled);
    }
    int styleHint(int classId, int hintId, int defaultValue) const
    {
        // The hint values come from the hint tables alone; a change of the
        // metric tables is seen by the next metric or class lookup.
        if (!areHintsCurrent())
            rebuild();
        if (hintId < 0 || hintId >= m_hintCount || !m_hintSet[size_t(hintId)])
            return defaultValue;
        return styleHint(namedClass(classId), hintId, defaultValue);
    }

    // The brush that the configuration's own entries give a named sub-control
    // of a class, as StyleConfig::brushSubControl finds it before it falls
    // back to the application's class palette; null when they give none.
    const QBrush *subControlBrush(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                  QPalette::ColorRole role) const;

private:
    struct Metric
    {
        int value;
        bool scalableDpi;
    };

    bool isCurrent() const { return areMetricsCurrent() && areHintsCurrent(); }
    Class resolve(const QString &className) const;
    int metricRow(const QString &key) const;
    int hintRow(const QString &key) const;

    const StyleConfig *m_config;
    const char *const *m_metricNames;
    int m_metricCount;
    const char *const *m_hintNames;
    int m_hintCount;
    const char *const *m_classNames;
    int m_classCount;

    // What the index was built from: shared copies, so that any change of
    // the configuration's tables detaches them from these.
    mutable QHash<QString, StyleConfig::PixelMetricData> m_builtGlobalMetrics;
    mutable QHash<QString, QHash<QString, StyleConfig::PixelMetricData>> m_builtWidgetMetrics;
    mutable QHash<QString, int> m_builtGlobalHints;
    mutable QHash<QString, QHash<QString, int>> m_builtWidgetHints;
    mutable bool m_built = false;
    mutable quint32 m_generation = 0;

    // Row r of metric m at r * m_metricCount + m; row 0 is the empty row and
    // the global values are held apart.
    mutable std::vector<Metric> m_metrics;
    mutable std::vector<Metric> m_globalMetrics;
    mutable std::vector<int> m_hints;
    mutable std::vector<int> m_globalHints;
    mutable QHash<QString, int> m_metricRowOfKey;
    mutable QHash<QString, int> m_hintRowOfKey;
    // Whether any row or the global values set a metric or hint.
    mutable std::vector<char> m_metricSet;
    mutable std::vector<char> m_hintSet;
    mutable std::vector<Class> m_namedClasses;
    mutable QHash<const QMetaObject *, Class> m_metaClasses;
    mutable const QMetaObject *m_lastMetaObject = nullptr;

    // The class records by every name that reaches them, built from a shared
    // copy of the configuration's records when they change.
    mutable QHash<QString, StyleConfig::WidgetData> m_builtWidgets;
    mutable bool m_widgetsBuilt = false;
    mutable QHash<QString, const StyleConfig::WidgetData *> m_widgetOfName;
    mutable Class m_lastMetaClass;
};

#endif // STYLECONFIGINDEX_P_H
