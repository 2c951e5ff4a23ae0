// SPDX-License-Identifier: MIT
// QChartView with a QCandlestickSeries, or with a QScatterSeries whose
// points each carry their own marker size, over fixed value axes, without
// legend.

#include "pricepeer.h"

#include <QtCharts/qbarcategoryaxis.h>
#include <QtCharts/qcandlestickseries.h>
#include <QtCharts/qcandlestickset.h>
#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qscatterseries.h>
#include <QtCharts/qvalueaxis.h>
#include <QtGui/qpen.h>
#include <benchpeer.h>

namespace
{
// Holds the view and chart that both factories below fill. A factory makes the bare peer, builds a
// series, adds it to the chart, then adds two axes and attaches the series to them. Ownership runs
// from peer to view to chart to series and axes, so the caller deletes only the returned peer.
class ChartsPeer : public PricePeer
{
public:
    ChartsPeer()
        : m_chart(new QChart)
    {
        m_view.setChart(m_chart);
        m_chart->legend()->hide();
    }
    QImage render(const QSize &size) override { return BenchPeer::render(m_view, size); }

    QChartView m_view;
    QChart *m_chart;
};
} // namespace

// The axis runs over y0..y1 whatever the prices are, so both sides draw at the same scale.
extern "C" Q_DECL_EXPORT PricePeer *createCandlePeer(const QList<PeerPrice> &prices, QRgb up, QRgb down, double y0,
                                                     double y1)
{
    auto *peer = new ChartsPeer;
    auto *series = new QCandlestickSeries;
    series->setIncreasingColor(QColor(up));
    series->setDecreasingColor(QColor(down));
    series->setBodyOutlineVisible(true);
    // Wicks and outlines in the rising colour rather than the theme's grey.
    series->setPen(QPen(QColor(up)));
    QList<QCandlestickSet *> sets;
    sets.reserve(prices.size());
    for (qsizetype i = 0; i < prices.size(); ++i) {
        const PeerPrice &p = prices[i];
        // The set takes open, high, low, close, unlike the field order of PeerPrice. The index
        // serves as timestamp, giving each candle its own.
        sets.append(new QCandlestickSet(p.open, p.high, p.low, p.close, double(i)));
    }
    // Hands over all sets in one call; the series owns them from here on.
    series->append(sets);
    peer->m_chart->addSeries(series);
    // A category per candle, named as ours are, and a value axis.
    QStringList names;
    names.reserve(prices.size());
    for (qsizetype i = 0; i < prices.size(); ++i)
        names.append(QString::number(i));
    // A category axis holds no duplicates, so the names must differ for the categories to stay in
    // step with the candles; the running index ensures that.
    auto *categories = new QBarCategoryAxis;
    categories->append(names);
    auto *values = new QValueAxis;
    values->setRange(y0, y1);
    peer->m_chart->addAxis(categories, Qt::AlignBottom);
    peer->m_chart->addAxis(values, Qt::AlignLeft);
    // Only a series and an axis already in the chart can be attached, hence after addSeries() and
    // addAxis().
    series->attachAxis(categories);
    series->attachAxis(values);
    return peer;
}

extern "C" Q_DECL_EXPORT PricePeer *createBubblePeer(const QList<PeerBubble> &bubbles, QRgb color, double x0,
                                                     double x1, double y0, double y1)
{
    auto *peer = new ChartsPeer;
    auto *series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setColor(QColor(color));
    // A factor of 200 halves the brightness: (40, 160, 60) becomes (20, 80, 30). That is 130 away
    // in the benchmark's colour check, so the fill has to provide the matching pixels.
    series->setBorderColor(QColor(color).darker(200));
    QList<QPointF> points;
    points.reserve(bubbles.size());
    for (const PeerBubble &b : bubbles)
        points.append(QPointF(b.x, b.y));
    series->append(points);
    // Sizes are keyed by point index, so the points must already be in the series, in the order of
    // bubbles. The series joins the chart only afterwards, so no chart follows these single
    // changes.
    for (qsizetype i = 0; i < bubbles.size(); ++i)
        series->setPointConfiguration(int(i), QXYSeries::PointConfiguration::Size, bubbles[i].diameter);
    peer->m_chart->addSeries(series);
    auto *xs = new QValueAxis;
    xs->setRange(x0, x1);
    auto *ys = new QValueAxis;
    ys->setRange(y0, y1);
    peer->m_chart->addAxis(xs, Qt::AlignBottom);
    peer->m_chart->addAxis(ys, Qt::AlignLeft);
    series->attachAxis(xs);
    series->attachAxis(ys);
    return peer;
}
