// SPDX-License-Identifier: MIT
// QChartView with a QScatterSeries over fixed value axes.

#include "scatterpeer.h"

#include <QtCharts/qchart.h>
#include <QtCharts/qchartview.h>
#include <QtCharts/qscatterseries.h>
#include <QtCharts/qvalueaxis.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>

namespace
{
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
        m_chart->createDefaultAxes();
        m_chart->axes(Qt::Horizontal).first()->setRange(0, 100);
        m_chart->axes(Qt::Vertical).first()->setRange(-10, 110);
        QObject::connect(m_series, &QScatterSeries::clicked, m_series, [this](const QPointF &p) {
            m_hit = true;
            m_hitValue = p;
        });
        m_view.show();
    }
    void setData(const QList<QPointF> &points) override { m_series->replace(points); }
    QImage paint() override
    {
        QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        static_cast<QWidget &>(m_view).render(&image);
        return image;
    }
    QPoint toWidget(const QPointF &value) const override
    {
        return m_view.mapFromScene(m_chart->mapToScene(m_chart->mapToPosition(value, m_series)));
    }
    QRect plot() const override { return m_view.mapFromScene(m_chart->mapToScene(m_chart->plotArea())).boundingRect(); }
    bool clickAt(const QPoint &at, QPointF *value) override
    {
        m_hit = false;
        QWidget *target = m_view.viewport();
        const QPointF local(at);
        const QPointF global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        if (m_hit && value)
            *value = m_hitValue;
        return m_hit;
    }

private:
    int m_width;
    int m_height;
    QChartView m_view;
    QChart *m_chart;
    QScatterSeries *m_series;
    bool m_hit = false;
    QPointF m_hitValue;
};
} // namespace

extern "C" Q_DECL_EXPORT ScatterPeer *createScatterPeer(int width, int height, int markerSize, QRgb color)
{
    return new ChartsPeer(width, height, markerSize, color);
}
