// SPDX-License-Identifier: MIT
// QChartView with a QScatterSeries over fixed value axes.

#include "scatterpeer.h"

#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qscatterseries.h>
#include <QtCharts/qvalueaxis.h>
#include <QtCore/qset.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qapplication.h>

namespace
{
// Draws scatter points with Qt Charts and tells a caller that knows only ScatterPeer where they
// land. The constructor builds the chart with fixed axes, shows the view and uses one trial point
// to learn the item types of its markers. After that, setData and editPoint change the series,
// paint renders the view into a new image, and clickAt finds a marker in the scene and turns its
// centre back into a value.
class ChartsPeer : public ScatterPeer
{
public:
    ChartsPeer(int width, int height, int markerSize, QRgb color)
        : m_width(width)
        , m_height(height)
        , m_chart(new QChart)
        , m_series(new QScatterSeries)
    {
        m_view.setChart(m_chart);
        m_view.resize(width, height);
        m_chart->legend()->hide();
        m_series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        m_series->setMarkerSize(markerSize);
        m_series->setColor(QColor(color));
        m_series->setBorderColor(QColor(color).darker(200));
        m_chart->addSeries(m_series);
        // Default axes are made from the series already in the chart, so addSeries has to come
        // first; the first() calls below rely on both axes existing.
        m_chart->createDefaultAxes();
        m_chart->axes(Qt::Horizontal).first()->setRange(0, 100);
        m_chart->axes(Qt::Vertical).first()->setRange(-10, 110);
        QObject::connect(m_series, &QScatterSeries::clicked, m_series, [this](const QPointF &p) {
            m_hit = true;
            m_hitValue = p;
        });
        m_view.show();
        // The item kinds of the series' markers: those at the place of a
        // point, found once on a series of a single point.
        m_series->replace(QList<QPointF>{QPointF(50, 50)});
        QApplication::processEvents();
        const QPoint centre = toWidget(QPointF(50, 50));
        for (QGraphicsItem *item : m_view.items(centre)) {
            // With a marker size of 10, items up to 24 wide pass, which keeps wide items such as
            // the plot background out of the set.
            if (item->parentItem() && item->boundingRect().width() <= markerSize * 2 + 4)
                m_markerKinds.insert(item->type());
        }
        m_series->clear();
    }
    void setData(const QList<QPointF> &points) override { m_series->replace(points); }
    QImage paint() override
    {
        QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // QGraphicsView has a render of its own that hides QWidget's; the cast reaches the one
        // that paints the whole widget into an image.
        static_cast<QWidget &>(m_view).render(&image);
        return image;
    }
    QPoint toWidget(const QPointF &value) const override
    {
        return m_view.mapFromScene(m_chart->mapToScene(m_chart->mapToPosition(value, m_series)));
    }
    QRect plot() const override { return m_view.mapFromScene(m_chart->mapToScene(m_chart->plotArea())).boundingRect(); }
    // The view's own look-up of the topmost item at a pixel (the scene's
    // index); the series' click signal is left out, as it searches the
    // point list for every click.
    bool clickAt(const QPoint &at, QPointF *value) override
    {
        QGraphicsItem *item = m_view.itemAt(at);
        if (!item || !m_markerKinds.contains(item->type()))
            return false;
        // A null value asks only whether a marker was hit. Otherwise the answer is the marker's
        // centre, not the pixel clicked.
        if (value) {
            const QPointF centre = item->sceneBoundingRect().center();
            *value = m_chart->mapToValue(m_chart->mapFromScene(centre), m_series);
        }
        return true;
    }
    // Counts everything in the scene, axes and labels included, not just markers.
    int itemCount() const override { return int(m_view.scene()->items().size()); }
    void editPoint(int index, const QPointF &value) override { m_series->replace(index, value); }

private:
    int m_width;
    int m_height;
    QChartView m_view;
    QChart *m_chart;
    QScatterSeries *m_series;
    bool m_hit = false;
    QPointF m_hitValue;
    QSet<int> m_markerKinds;
};
} // namespace

extern "C" Q_DECL_EXPORT ScatterPeer *createScatterPeer(int width, int height, int markerSize, QRgb color)
{
    return new ChartsPeer(width, height, markerSize, color);
}
