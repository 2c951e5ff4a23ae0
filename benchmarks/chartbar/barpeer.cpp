// SPDX-License-Identifier: MIT
// QChartView with a QBarSeries or QStackedBarSeries of the given sets over a
// fixed value axis, without legend.

#include "barpeer.h"

#include <QtCharts/qbarseries.h>
#include <QtCharts/qbarset.h>
#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qstackedbarseries.h>
#include <QtCharts/qvalueaxis.h>
#include <benchpeer.h>

namespace
{
class ChartsPeer : public BarPeer
{
public:
    ChartsPeer(bool stacked, const QList<QList<double>> &sets, const QList<QRgb> &colors, double y0, double y1)
        : m_chart(new QChart)
    {
        // The view takes ownership of the chart, so m_chart is only a shortcut to it and no
        // destructor is needed.
        m_view.setChart(m_chart);
        m_chart->legend()->hide();
        // The cast gives both branches a common type, which the conditional operator needs.
        QAbstractBarSeries *series = stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                             : new QBarSeries;
        for (qsizetype s = 0; s < sets.size(); ++s) {
            auto *set = new QBarSet(QString::number(s));
            set->append(sets[s]);
            // value() yields 0 when there are fewer colours than sets, which draws that set black
            // instead of reading past the list.
            set->setColor(QColor::fromRgb(colors.value(s)));
            set->setBorderColor(QColor::fromRgb(colors.value(s)));
            series->append(set);
        }
        m_chart->addSeries(series);
        auto *values = new QValueAxis;
        values->setRange(y0, y1);
        m_chart->addAxis(values, Qt::AlignLeft);
        // Attaching works only once both the series and the axis are in the chart; without it the
        // bars would not follow y0..y1.
        series->attachAxis(values);
    }
    QImage render(const QSize &size) override
    {
        return BenchPeer::render(m_view, size);
    }

private:
    QChartView m_view;
    QChart *m_chart;
};
} // namespace

// C linkage keeps the exported name plain, so it can be looked up as createBarPeer. The caller
// owns the returned object.
extern "C" Q_DECL_EXPORT BarPeer *createBarPeer(bool stacked, const QList<QList<double>> &sets,
                                                const QList<QRgb> &colors, double y0, double y1)
{
    return new ChartsPeer(stacked, sets, colors, y0, y1);
}
