// SPDX-License-Identifier: MIT
#ifndef CHARTSCALETYPEMAP_H
#define CHARTSCALETYPEMAP_H

#include <ZarvelChart/zarvelchart_global.h>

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
    // The label of a major tick when ticks lie step apart (0 when they are
    // no even distance apart, as on a logarithmic axis): as many digits as
    // tell neighbouring ticks apart. internalToValue by default.
    virtual QString tickLabel(const QString &format, double value, double step) const;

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
    // In double precision with the decimals the step needs; in exponent
    // notation from 1e7 up and below 1e-4, with the significant digits the
    // step needs; "0" for a tick that is zero but for rounding.
    QString tickLabel(const QString &format, double value, double step) const override;
    // The text alone, without a format.
    static QString tickText(double value, double step);
};

// Values are milliseconds since the epoch, shown in local time. Ticks step
// in calendar units: 1, 2, 5 ... milliseconds, then seconds, minutes,
// hours, days, months and years.
class ZARVEL_CHART_EXPORT ChartDateTimeScaleTypeMap : public ChartScaleTypeMap
{
public:
    enum Unit
    {
        Millisecond,
        Second,
        Minute,
        Hour,
        Day,
        Month,
        Year,
    };
    struct Step
    {
        Unit unit = Millisecond;
        qint64 count = 1;
        // Its length in milliseconds (a month 30.44 days, a year 365.25).
        double length() const;
    };

    explicit ChartDateTimeScaleTypeMap(ChartAxis *axis);
    ~ChartDateTimeScaleTypeMap() override;
    void updateSeriesPointArgument(ChartDataPoint *point) override;
    // The date and time in ISO form, or in format (a QDateTime format) when
    // given; empty for a value no date has.
    QString internalToValue(const QString &format, double value) const override;
    // An ISO date or date and time; 0 for a text that is none.
    double valueToInternal(const QString &text) const override;
    // In format when given, else in a form fitting a step of that many
    // milliseconds: years, year and month, the date, the time to the
    // minute, second or millisecond.
    QString tickLabel(const QString &format, double value, double step) const override;

    // The steps from the shortest up; index -1 for none.
    static int stepCount();
    static Step step(int index);
    // The index of the shortest step at least length long (the longest
    // when none is).
    static int stepAbove(double length);
    // The tick values of step index from lo to hi, each a whole multiple
    // of the step in its unit (the 1st of a month for months, 1 January
    // for years), at most limit of them.
    static QList<double> ticks(double lo, double hi, int index, int limit);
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
