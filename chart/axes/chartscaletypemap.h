// SPDX-License-Identifier: MIT
#ifndef CHARTSCALETYPEMAP_H
#define CHARTSCALETYPEMAP_H

#include <zarvelchart_global.h>

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

class ChartAxis;
class ChartAxisItem;
class ChartDataPoint;
class ChartDataTablePrivate;

// Translates between the texts a series carries and the plain numbers an
// axis computes with, and turns a tick value back into its label. An axis
// makes a new one at every range update, so no state outlives one update.
class ZARVEL_CHART_EXPORT ChartScaleTypeMap : public QObject
{
public:
    ~ChartScaleTypeMap() override;

    // Collects from every series bound to item; on an argument axis then
    // rewrites each point's argument as this map's number.
    virtual void updateSeries(ChartAxisItem *item);
    virtual void updateSeries(ChartDataTablePrivate *data);
    virtual void updateSeriesPointArgument(ChartDataPoint *point);
    virtual QString internalToValue(const QString &format, double value) const = 0;
    virtual double valueToInternal(const QString &text) const = 0;

    ChartAxis *axis() const;
    // By the axis' stored scale type code: 0 qualitative, 1 numerical,
    // 2 date-time; null for any other code or a null axis.
    static ChartScaleTypeMap *create(ChartAxis *axis);

protected:
    explicit ChartScaleTypeMap(ChartAxis *axis);

private:
    Q_DISABLE_COPY(ChartScaleTypeMap)
};

class ZARVEL_CHART_EXPORT ChartNumericalScaleTypeMap : public ChartScaleTypeMap
{
public:
    explicit ChartNumericalScaleTypeMap(ChartAxis *axis);
    ~ChartNumericalScaleTypeMap() override;
    // "0" for magnitudes below 1e-8; else the format ("%1" when empty) with
    // the value in six significant digits of single precision.
    QString internalToValue(const QString &format, double value) const override;
    // 0 for a text that is no number.
    double valueToInternal(const QString &text) const override;
};

// Present as a kind, but it converts nothing: every text is 0 and every
// label empty.
class ZARVEL_CHART_EXPORT ChartDateTimeScaleTypeMap : public ChartScaleTypeMap
{
public:
    explicit ChartDateTimeScaleTypeMap(ChartAxis *axis);
    ~ChartDateTimeScaleTypeMap() override;
    void updateSeriesPointArgument(ChartDataPoint *point) override;
    QString internalToValue(const QString &format, double value) const override;
    double valueToInternal(const QString &text) const override;
};

// Every distinct argument text is a category; its place in the list is its
// number.
class ZARVEL_CHART_EXPORT ChartQualitativeScaleTypeMap : public ChartScaleTypeMap
{
public:
    explicit ChartQualitativeScaleTypeMap(ChartAxis *axis);
    ~ChartQualitativeScaleTypeMap() override;

    using ChartScaleTypeMap::updateSeries;
    // New texts go just before the first known text that follows them in
    // the table, so each series' order survives as far as earlier series
    // allow.
    void updateSeries(ChartDataTablePrivate *data) override;
    void updateSeriesPointArgument(ChartDataPoint *point) override;
    // The category at the value truncated toward zero; empty outside.
    QString internalToValue(const QString &format, double value) const override;
    // The text's index, -1 when it is no category (case-sensitive).
    double valueToInternal(const QString &text) const override;

    const QStringList &categories() const { return m_categories; }

    // Fills nexts with the unknown texts after start up to the first known
    // one and returns that one's index; -1 when none follows.
    int fillNextsList(ChartDataTablePrivate *data, int start, QStringList &nexts, const QString &text);

private:
    int indexOf(const QString &text) const;

    QStringList m_categories;
    QSet<QString> m_known;
    // Built on demand so that lookups over millions of categories stay
    // linear overall; dropped whenever the list changes.
    mutable QHash<QString, int> m_index;
    mutable bool m_indexValid = false;
};

#endif
