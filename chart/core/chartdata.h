// SPDX-License-Identifier: MIT
#ifndef CHARTDATA_H
#define CHARTDATA_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcolor.h>

#include <memory>


class ChartDataTablePrivate;
class ChartModelControllerPrivate;
class ChartSeries;

// One data point: an argument (number and text), one, two or four values,
// texts for its label, legend entry and tool tip, an own colour (invalid:
// the palette decides) and the palette index the chart assigns.
class ZARVEL_CHART_EXPORT ChartDataPoint
{
public:
    ChartDataPoint();
    ChartDataPoint(double xvalue, double yvalue, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint(double xvalue, double yvalue, double yvalue1, const QString &label = QString(),
                   const QColor &color = QColor());
    // The argument's number is read from its text in the C locale, whatever
    // the user's locale: the leading number of the text, 0 without one.
    ChartDataPoint(const QString &argX, double yvalue, double yvalue1, double yvalue2, double yvalue3,
                   const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint(const ChartDataPoint &other);
    ChartDataPoint &operator=(const ChartDataPoint &other);
    virtual ~ChartDataPoint();

    double valueX() const { return m_valueX; }
    void setValueX(double value);
    double valueY() const;
    double valueY1() const;
    double valueY2() const;
    double valueY3() const;
    // Stored only while the point has at most 1, 2, 3 or 4 values.
    void setValueY(double value);
    void setValueY1(double value);
    void setValueY2(double value);
    void setValueY3(double value);

    QString axisLabelX() const { return m_axisLabelX; }
    void setAxisLabelX(const QString &text);
    QString axisLabelY() const { return QString(); }
    void setAxisLabelY(const QString &) {}
    QString tooltip() const { return m_extra ? m_extra->tooltip : QString(); }
    void setTooltip(const QString &text);
    // These three ask the point's series to rebuild.
    QString label() const { return m_extra ? m_extra->label : QString(); }
    void setLabel(const QString &text);
    QString legendText() const { return m_extra ? m_extra->legendText : QString(); }
    void setLegendText(const QString &text);
    QColor color() const { return m_extra ? m_extra->color : QColor(); }
    void setColor(const QColor &color);

    ChartSeries *series() const;
    // A point's table; for a copy made outside any table, the table its
    // source lived in while that table lives.
    ChartDataTablePrivate *table() const;
    int index() const { return m_index; }
    int numValue() const { return m_numValue; }
    bool special() const { return m_special; }
    int paletteIndex() const { return m_paletteIndex; }

    // The C library's reading of a leading number, always in the C locale.
    static double parseNumber(const QString &text);

protected:
    void init();

private:
    friend class ChartDataTablePrivate;
    friend class ChartModelControllerPrivate;
    friend class Chart2DModelControllerPrivate;
    void requestUpdate();
    // A value the picture shows changed.
    void valuesChanged();
    // Writes the bound model's edits still waiting in the point's table.
    void settle() const;
    // X and, as its text, the argument text. A bound model edits points one
    // cell at a time; the text is written again only when it no longer is
    // the one made from X, which spares most edits a new string.
    void setArgumentX(double x);
    // The same, from the X cell of a bound model.
    void setModelArgumentX(double x);
    // X or its text is no longer what a bound model gave.
    void leaveModel();

    // The fields a model edit touches come first: a point in the table's
    // storage starts a cache line, and an edit then reaches one line.
    ChartDataTablePrivate *m_table = nullptr;
    double m_valueX = 0;
    double m_valueY = 0;
    double m_valueY1 = 0;
    int m_numValue = 1;
    int m_paletteIndex = 0;
    int m_index = -1;
    bool m_special = false;
    // The argument text is X written as text, by this point.
    bool m_argumentFromX = false;
    // X and its text are what a bound model's cell gave, untouched since.
    bool m_xFromModel = false;
    // The point lives in its table's storage, and so never outlives it; a
    // copy made elsewhere names the table but may outlive it, and holds
    // values written before it was made.
    bool m_stored = false;
    double m_valueY2 = 0;
    double m_valueY3 = 0;
    QString m_axisLabelX;
    // What most points never have, made on first use: a large series keeps
    // its points small.
    struct Extra
    {
        QString legendText;
        QString tooltip;
        QString label;
        QColor color;
        // A copy outside any table names its source's table through a
        // guard: the copy may outlive it.
        QPointer<ChartDataTablePrivate> sourceTable;
    };
    // Names the table of `other` as a copy's source, or nothing when this
    // point lives in a table.
    void nameSourceTable(const ChartDataPoint &other);
    Extra &extra();
    std::unique_ptr<Extra> m_extra;
};

// The points of one series. Each point lives at a fixed address from its
// addition until its removal, so a pointer the table hands out stays valid
// while the table grows; every change that adds, moves or removes points
// asks the series' chart to rebuild its items, which drops the items that
// point at them at once.
class ZARVEL_CHART_EXPORT ChartDataTablePrivate : public QObject
{
    Q_OBJECT
public:
    explicit ChartDataTablePrivate(QObject *parent = nullptr);
    ~ChartDataTablePrivate() override;

    // Null is ignored. The series attached before is let go, not deleted:
    // it may be the owner of this table.
    ChartSeries *setSeries(ChartSeries *series);
    ChartSeries *series() const;

    // The points in order.
    const QList<ChartDataPoint *> &data() const;
    int count() const;
    // Null outside 0 to count() - 1.
    ChartDataPoint *at(int index) const;
    void reserve(int size);

    ChartDataPoint *addXY(double x, double y, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addXY(const QPointF &point, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addXY(const QVariant &x, const QVariant &y, const QString &label = QString(),
                          const QColor &color = QColor());
    // Nothing when values is empty or a non-empty labels or colors list has
    // another size.
    const QList<ChartDataPoint *> &addXY(const QList<QPointF> &values, const QList<QString> &labels = {},
                                         const QList<QColor> &colors = {});
    const QList<ChartDataPoint *> &addXY(const QList<double> &x, const QList<double> &y,
                                         const QList<QString> &labels = {}, const QList<QColor> &colors = {});
    ChartDataPoint *addXYY1(double x, double y, double y1, const QString &label = QString(),
                            const QColor &color = QColor());
    ChartDataPoint *addXYY1(double x, double y, double y1, bool special, const QString &label = QString(),
                            const QColor &color = QColor());
    ChartDataPoint *addXYY1Y2Y3(const QString &argX, double y, double y1, double y2, double y3,
                                const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addY(double y, bool special, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addY(const QVariant &y, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addAxisPointY(double y, const QString &axisLabel);

    // pos -1 is ignored, as is any position outside 0 to count(); only X and
    // Y of point are copied.
    void insert(int pos, const ChartDataPoint &point);
    // A copy of point (its index kept as it was).
    void append(const ChartDataPoint *point);
    // Out-of-range indices and counts remove nothing (or what is in range).
    void remove(int index);
    void removeRange(int index, int n);
    void clear();
    // Empties the table without asking for a rebuild: for an item tree
    // being built, which holds none of the points yet.
    void clearQuietly();

    void setName(const QString &name);
    QString name() const;
    void setLegendText(const QString &text);
    QString legendText() const;
    void setPointLegendFormat(const QString &format);
    QString pointLegendFormat() const;
    void setPaletteIndex(int index);
    int paletteIndex() const;
    void setPointPaletteIndex(int index, int value);
    // Grows with every change of the points (added, removed, moved or a
    // value set), so a result computed from them knows when it is stale.
    quint64 revision() const { return m_revision; }

private:
    friend class ChartDataPoint;
    friend class ChartModelControllerPrivate;
    friend class Chart2DModelControllerPrivate;
    // A bound model's edits of Y alone wait in the binding until something
    // reads or changes the points: every such door settles them first.
    void settle() const
    {
        if (m_deferred)
            settleDeferred();
    }
    void settleDeferred() const;
    // The waiting edits are forgotten: their points are gone.
    void dropDeferred();
    ChartDataPoint *store(ChartDataPoint *point, bool numbered, bool notify = true);
    void changed();
    // A point of X and Y added at the end without asking the chart to
    // rebuild: a bulk load asks once.
    ChartDataPoint *appendXY(double x, double y);
    // Point index, found without the list while the points sit in order
    // (see below); null outside 0 to count() - 1.
    ChartDataPoint *pointAt(int index) const;

    // Storage: blocks owned by the table, block b holding 64 << b points,
    // each point at a fixed address from its addition to its removal.
    // Points are made in place and destroyed in place.
    void *allocate();
    void destroy(ChartDataPoint *point);
    void *slot(qsizetype n) const;
    void releaseStorage();

    // Guarded: the table may outlive the series it was handed to.
    QPointer<ChartSeries> m_series;
    // The points in order, each in a slot of the blocks.
    QList<ChartDataPoint *> m_points;
    QList<char *> m_blocks;
    // Slots given back while the points were out of order.
    QList<void *> m_free;
    // Slots handed out from the blocks so far (the rest never were).
    qsizetype m_fresh = 0;
    // Point i sits in slot i: true until a point is inserted or removed
    // before the end, and again once the table is empty.
    bool m_inOrder = true;
    // Every point holds the X its bound model's cell gave and one value, as
    // the binding made it: an edit of Y alone then writes Y without reading
    // the point's flags first, so that the point's cache line (a miss in a
    // large series) is not waited for before the write can go out. Set by
    // the binding's load and kept by its insertions; a point added or made
    // to leave the model any other way clears it until the next load.
    bool m_modelHeld = false;
    // The binding that holds edits not yet written into the points; it
    // clears this when it writes or forgets them, or goes.
    ChartModelControllerPrivate *m_deferred = nullptr;
    QString m_name;
    QString m_legendText;
    QString m_pointLegendFormat;
    int m_paletteIndex = 0;
    quint64 m_revision = 0;
};

#endif
