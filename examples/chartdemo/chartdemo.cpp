// SPDX-License-Identifier: MIT
#include "chartdemo.h"

#include <chart.h>
#include <chartlegend.h>
#include <chartpointseries.h>
#include <charttitle.h>
#include <chartview2d.h>

#include <QtCore/qrandom.h>

#include <cmath>

// Builds the scatter chart in a fixed order: theme, two titles, legend, two series, then axis
// titles on the first view. Both series draw their noise from one generator in turn, so Sensor B's
// cloud continues the sequence where Sensor A's ended and depends on the point count as well as on
// the seed.
void fillDemoChart(Chart *chart, int theme, int points, bool labels)
{
    chart->setTheme(Chart::Theme(theme));
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Measurements"));
    chart->appendTitle(title);
    auto *subtitle = new ChartTitle;
    subtitle->setText(QStringLiteral("two sensors, one reading a minute"));
    subtitle->setFont(QFont(QStringLiteral("Tahoma"), 9));
    chart->appendTitle(subtitle);
    chart->legend()->setVisible(true);

    QRandomGenerator random(20261214);
    const char *names[] = {"Sensor A", "Sensor B"};
    const ChartMarker::Type types[] = {ChartMarker::Circle, ChartMarker::Diamond};
    for (int s = 0; s < 2; ++s) {
        auto *series = new ChartPointSeries;
        series->setName(QString::fromLatin1(names[s]));
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->setMarkerType(types[s]);
        // Past 2000 points per series the markers shrink from 10 to 5, so that a dense cloud
        // covers less of itself.
        series->setMarkerSize(points > 2000 ? 5 : 10);
        QList<QPointF> values;
        values.reserve(points);
        for (int i = 0; i < points; ++i) {
            // Multiplying as double keeps the fractions: 30 points lie 3.33 apart, from 0 to about
            // 96.67, and never reach 100.
            const double x = double(i) * 100 / std::max(1, points);
            const double y = 50 + 30 * std::sin(x / 12 + s) + (random.generateDouble() - 0.5) * 20 + s * 15;
            values.append(QPointF(x, y));
        }
        series->addXY(values);
        series->label()->setVisible(labels);
        series->label()->setFormat(QStringLiteral("%.1f"));
        chart->appendSeries(series);
    }
    // With no view, value(0) gives null and the axis titles are skipped.
    if (auto *view = qobject_cast<ChartView2D *>(chart->views().value(0))) {
        view->axisX()->title()->setText(QStringLiteral("minutes"));
        view->axisX()->title()->setVisible(true);
        view->axisY()->title()->setText(QStringLiteral("reading"));
        view->axisY()->title()->setVisible(true);
    }
}
