// SPDX-License-Identifier: MIT
// QChartView with a QLineSeries, QSplineSeries or QAreaSeries over fixed
// value axes, without legend.

#include "linepeer.h"

#include <QtCharts/qareaseries.h>
#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qlineseries.h>
#include <QtCharts/qsplineseries.h>
#include <QtCharts/qvalueaxis.h>
#include <benchpeer.h>

namespace
{
// Builds one chart in its constructor, by kind, and then draws that same chart at whatever size
// render is given; the exported factory hands it out as a LinePeer.
class ChartsPeer : public LinePeer
{
public:
    ChartsPeer(int kind, const QList<QPointF> &points, QRgb color, double x0, double x1, double y0, double y1)
        : m_chart(new QChart)
    {
        m_view.setChart(m_chart);
        m_view.setRenderHint(QPainter::Antialiasing);
        m_chart->legend()->hide();
        // QSplineSeries derives from QLineSeries, so one pointer serves every kind; a kind other
        // than 1 or 2 gives a plain line.
        QLineSeries *line = kind == 1 ? new QSplineSeries : new QLineSeries;
        line->replace(points);
        QPen pen(QColor::fromRgb(color));
        pen.setWidth(2);
        if (kind == 2) {
            auto *area = new QAreaSeries(line);
            area->setPen(pen);
            area->setBrush(QColor::fromRgb(color).lighter(150));
            m_chart->addSeries(area);
        } else {
            line->setPen(pen);
            m_chart->addSeries(line);
        }
        // Needs the series already added: the axes are made to suit the chart's series, and
        // without them first() would have nothing to return. The fixed ranges then replace those
        // taken from the points.
        m_chart->createDefaultAxes();
        m_chart->axes(Qt::Horizontal).first()->setRange(x0, x1);
        m_chart->axes(Qt::Vertical).first()->setRange(y0, y1);
    }
    QImage render(const QSize &size) override
    {
        return BenchPeer::render(m_view, size);
    }

private:
    QChartView m_view;
    // Owned by m_view since setChart, so not deleted here.
    QChart *m_chart;
};
} // namespace

// C linkage keeps the name unmangled for lookup by name; the caller owns the result.
extern "C" Q_DECL_EXPORT LinePeer *createLinePeer(int kind, const QList<QPointF> &points, QRgb color, double x0,
                                                   double x1, double y0, double y1)
{
    return new ChartsPeer(kind, points, color, x0, x1, y0, y1);
}
