// SPDX-License-Identifier: MIT
// QChartView with a QPieSeries of the given values, without legend or
// labels.

#include "piepeer.h"

#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qpieseries.h>
#include <QtCharts/qpieslice.h>
#include <QtGui/qbrush.h>
#include <benchpeer.h>

namespace
{
class ChartsPeer : public PiePeer
{
public:
    ChartsPeer(const QList<double> &values, const QList<QRgb> &colors, bool gradient)
        : m_chart(new QChart)
    {
        m_view.setChart(m_chart);
        // Antialiased, as the chart library draws its pies.
        m_view.setRenderHint(QPainter::Antialiasing);
        m_chart->legend()->hide();
        auto *series = new QPieSeries;
        for (qsizetype i = 0; i < values.size(); ++i) {
            auto *slice = series->append(QString(), values[i]);
            const QColor colour = QColor::fromRgb(colors.value(i % colors.size()));
            if (gradient) {
                QRadialGradient fill(0.5, 0.5, 0.5);
                fill.setCoordinateMode(QGradient::ObjectBoundingMode);
                fill.setColorAt(0, colour.lighter(150));
                fill.setColorAt(1, colour);
                slice->setBrush(QBrush(fill));
            } else {
                slice->setBrush(colour);
            }
            slice->setBorderColor(Qt::white);
            slice->setBorderWidth(1);
        }
        // As large as the plot allows, as the chart library draws its pie.
        series->setPieSize(1.0);
        m_chart->addSeries(series);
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

extern "C" Q_DECL_EXPORT PiePeer *createPiePeer(const QList<double> &values, const QList<QRgb> &colors, bool gradient)
{
    return new ChartsPeer(values, colors, gradient);
}
