// SPDX-License-Identifier: MIT
// QChartView with a QPolarChart and one QLineSeries, without legend.

#include "polarpeer.h"

#include <QtCharts/qchartview.h>
#include <QtCharts/qlineseries.h>
#include <QtCharts/qpolarchart.h>
#include <QtCharts/qvalueaxis.h>
#include <QtGui/qpen.h>
#include <benchpeer.h>

namespace
{
// Builds a polar chart once, in the constructor, with a line over an angular and a radial axis;
// render() then only hands the kept view to BenchPeer. The view owns the chart and the chart owns
// its series and axes, so destroying the peer frees them too.
class ChartsPeer : public PolarPeer
{
public:
    ChartsPeer(const QList<QPointF> &points, QRgb colour, double radiusMax)
        : m_chart(new QPolarChart)
    {
        m_view.setChart(m_chart);
        // Antialiased, as the chart library draws its lines.
        m_view.setRenderHint(QPainter::Antialiasing);
        m_chart->legend()->hide();
        auto *series = new QLineSeries;
        series->replace(points);
        series->setPen(QPen(QColor::fromRgb(colour), 2));
        m_chart->addSeries(series);
        auto *angle = new QValueAxis;
        angle->setRange(0, 360);
        // Thirteen ticks bound twelve steps, so a grid line falls every 360 / 12 = 30 degrees.
        angle->setTickCount(13);
        m_chart->addAxis(angle, QPolarChart::PolarOrientationAngular);
        auto *radius = new QValueAxis;
        radius->setRange(0, radiusMax);
        m_chart->addAxis(radius, QPolarChart::PolarOrientationRadial);
        // attachAxis() works only once series and axis are both in the chart, so it comes last.
        series->attachAxis(angle);
        series->attachAxis(radius);
    }
    QImage render(const QSize &size) override
    {
        return BenchPeer::render(m_view, size);
    }

private:
    QChartView m_view;
    QPolarChart *m_chart;
};
} // namespace

extern "C" Q_DECL_EXPORT PolarPeer *createPolarPeer(const QList<QPointF> &points, QRgb colour, double radiusMax)
{
    return new ChartsPeer(points, colour, radiusMax);
}
