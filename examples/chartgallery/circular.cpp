// SPDX-License-Identifier: MIT
// The pages of the circular and piled kinds: pies and doughnuts, flat and
// with depth, with labels outside, inside and along the radii, a slice moved
// out, a turned start and a crowded pie of 24 slices; pyramids and funnels,
// flat and with depth, with labels on either side and in the middle; the
// polar kinds on a round and a polygonal view, turned, with a reversed value
// axis, and right to left.
#include "circular.h"

#include <chart.h>
#include <chartdata.h>
#include <chartlegend.h>
#include <chartpieseries.h>
#include <chartpolarseries.h>
#include <chartpolarview.h>
#include <chartpyramidseries.h>

#include <QtGui/qpainter.h>

#include <cmath>

namespace {
// Draws sample pictures of pies, doughnuts, pyramids, funnels and polar charts. The two public
// drawing functions take a kind name and a scale, render variants 0, 1 and 2 of that kind as
// separate charts, and join the three images in one row. Each panel function builds its series
// from the name, sets the options of its variant, appends the series to a local chart and renders
// it before that chart goes away. Kind names are matched as plain strings, and one that matches
// nothing falls through to a default kind instead of failing.
const char *const Names[] = {"Rent", "Food", "Travel", "Books", "Music", "Games", "Garden", "Tools"};

QImage renderChart(Chart &chart, double scale)
{
    // The image is sized in device pixels: a 420 by 340 chart at scale 2 gets 840 by 680, and the
    // ratio set next lets painting go on in chart units.
    QImage image((QSizeF(chart.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it must be filled before painting.
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// Panels side by side in one picture.
QImage row(const QList<QImage> &panels, double scale)
{
    // Widths add up and the tallest panel sets the height, both in device pixels: three panels of
    // 840 by 680 make 2520 by 680.
    int w = 0;
    int h = 0;
    for (const QImage &panel : panels) {
        w += panel.width();
        h = std::max(h, panel.height());
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = 0;
    for (const QImage &panel : panels) {
        QImage plain = panel;
        // With its ratio left at 2, a panel would be drawn at half size and leave gaps, since x
        // advances by device pixels. The change is made on a copy, so the caller's image keeps its
        // ratio.
        plain.setDevicePixelRatio(1);
        p.drawImage(x, 0, plain);
        x += panel.width();
    }
    p.end();
    // The ratio goes back on only after painting has ended; set earlier, it would scale the
    // drawing positions too.
    image.setDevicePixelRatio(scale);
    return image;
}

ChartPieSeries *makePie(const QString &kind)
{
    if (kind == QLatin1String("doughnut"))
        return new ChartDoughnutSeries2D;
    if (kind == QLatin1String("pie3d"))
        return new ChartPieSeries3D;
    if (kind == QLatin1String("doughnut3d"))
        return new ChartDoughnutSeries3D;
    return new ChartPieSeries2D;
}

QImage piePanel(const QString &kind, int variant, double scale)
{
    Chart chart;
    chart.resize(420, 340);
    chart.legend()->setVisible(variant == 0);
    ChartPieSeries *series = makePie(kind);
    if (auto *doughnut = qobject_cast<ChartDoughnutSeries2D *>(series))
        doughnut->setHolePercent(45);
    // Names has eight entries, so the six-slice variants can index it directly, while the 24
    // slices need numbered labels.
    const int slices = variant == 2 ? 24 : 6;
    for (int i = 0; i < slices; ++i) {
        // The crowded pie repeats the values 1, 3, 5, 2, 4. The others follow a sine with a slow
        // rise, rounded when added: 10, 17, 15 for the first three slices.
        const double value = variant == 2 ? 1 + (i * 7) % 5 : 10 + 6 * std::sin(i * 1.3) + i;
        const QString label = variant == 2 ? QStringLiteral("Slice %1").arg(i + 1) : QLatin1String(Names[i]);
        // Only the second slice of variant 0 is moved out.
        series->add(std::round(value), variant == 0 && i == 1, label)->setLegendText(label);
    }
    if (variant == 1) {
        series->setRotation(90);
        series->label()->setPosition(kind.endsWith(QLatin1String("3d")) ? ChartPieSeriesLabel::PieLabelInside
                                                                         : ChartPieSeriesLabel::PieLabelRadial);
    }
    // Kinds with depth get a changed height in variant 1, and the tilt only where the series is a
    // ChartPieSeries3D.
    if (variant == 1 && kind.endsWith(QLatin1String("3d"))) {
        if (auto *pie = qobject_cast<ChartPieSeries3D *>(series))
            pie->setAspectAngle(60);
        series->setHeightPercent(160);
    }
    chart.appendSeries(series);
    return renderChart(chart, scale);
}
QImage pyramidPanel(const QString &kind, int variant, double scale)
{
    Chart chart;
    chart.resize(420, 340);
    chart.legend()->setVisible(variant == 0);
    ChartPyramidSeries *series = nullptr;
    if (kind == QLatin1String("pyramid"))
        series = new ChartPyramidSeries2D;
    else if (kind == QLatin1String("pyramid3d"))
        series = new ChartPyramidSeries3D;
    else if (kind == QLatin1String("funnel"))
        series = new ChartFunnelSeries2D;
    else
        series = new ChartFunnelSeries3D;
    const double values[] = {120, 80, 65, 40, 22, 9};
    // The loop bound must match the six entries of values and stay within Names.
    for (int i = 0; i < 6; ++i)
        series->add(values[i], QLatin1String(Names[i]))->setLegendText(QLatin1String(Names[i]));
    if (variant == 1)
        series->label()->setPosition(ChartPyramidSeriesLabel::Left);
    if (variant == 2) {
        series->label()->setPosition(ChartPyramidSeriesLabel::Center);
        series->setTransparency(170);
        series->setGapSize(1);
    }
    // The cast picks out the series that have these options; for others it gives null and the
    // block is skipped.
    if (auto *solid = qobject_cast<ChartPyramidSeries3D *>(series)) {
        if (variant == 1)
            solid->setCircular(true);
        if (variant == 2) {
            solid->setRotation(30);
            solid->setDepthPercent(25);
        }
    }
    if (auto *funnel = qobject_cast<ChartFunnelSeries *>(series)) {
        if (variant == 1)
            funnel->setNeckHeightInValues(22);
        if (variant == 2)
            funnel->setNeckWidth(30);
    }
    chart.appendSeries(series);
    return renderChart(chart, scale);
}
ChartPolarPointSeries2D *makePolar(const QString &kind)
{
    if (kind == QLatin1String("polarline"))
        return new ChartPolarLineSeries2D;
    if (kind == QLatin1String("polarspline"))
        return new ChartPolarSplineSeries2D;
    if (kind == QLatin1String("polararea"))
        return new ChartPolarAreaSeries2D;
    if (kind == QLatin1String("polarsplinearea"))
        return new ChartPolarSplineAreaSeries2D;
    // "polarpoint" has no test of its own and arrives here, as does any misspelt name.
    return new ChartPolarPointSeries2D;
}

// Variant 0: a round view of two series with labels; 1: a polygonal view
// turned by 30 degrees; 2: a reversed value axis, right to left, with a
// gap where a value is missing.
QImage polarPanel(const QString &kind, int variant, double scale)
{
    Chart chart;
    chart.resize(360, 320);
    if (variant == 2)
        chart.setLayoutDirection(Qt::RightToLeft);
    for (int s = 0; s < (variant == 0 ? 2 : 1); ++s) {
        ChartPolarPointSeries2D *series = makePolar(kind);
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->setName(QStringLiteral("Series %1").arg(s + 1));
        for (int i = 0; i < 12; ++i) {
            // The NaN stands in for the missing value at i 7, which is angle 210. The first series
            // swings between 1 and 9, the second between 3 and 11, as s shifts both phase and
            // height.
            const double value = variant == 2 && i == 7 ? qQNaN() : 5 + 4 * std::sin(i * 0.9 + s * 2.0) + s * 2;
            series->addXY(i * 30, value);
        }
        series->label()->setVisible(variant == 0 && s == 0);
        chart.appendSeries(series);
    }
    // If the first view is missing or not polar, the panel is rendered without the axis settings
    // below.
    auto *view = qobject_cast<ChartPolarView2D *>(chart.views().value(0));
    if (!view)
        return renderChart(chart, scale);
    // The twelve points lie at 0, 30 and so on up to 330, so the range ends on the last one and
    // the grid spacing equals their step. Changing the point count or step means changing these
    // too.
    view->axisX()->setFixedRange(0, 330);
    view->axisX()->setAutoRange(false);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(30);
    if (variant == 1) {
        view->setType(ChartPolarView2D::Polygon);
        view->setStartAngle(30);
    }
    if (variant == 2)
        view->axisY()->setReversed(true);
    return renderChart(chart, scale);
}
} // namespace

const QStringList &polarKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name added here also needs a branch in makePolar, or it is drawn as points.
    static const QStringList kinds = {QStringLiteral("polarpoint"), QStringLiteral("polarline"),
                                      QStringLiteral("polarspline"), QStringLiteral("polararea"),
                                      QStringLiteral("polarsplinearea")};
    return kinds;
}

QImage polarKind(const QString &kind, double scale)
{
    return row({polarPanel(kind, 0, scale), polarPanel(kind, 1, scale), polarPanel(kind, 2, scale)}, scale);
}

const QStringList &circularKinds()
{
    static const QStringList kinds = {QStringLiteral("pie"), QStringLiteral("doughnut"), QStringLiteral("pie3d"),
                                      QStringLiteral("doughnut3d"), QStringLiteral("pyramid"), QStringLiteral("pyramid3d"),
                                      QStringLiteral("funnel"), QStringLiteral("funnel3d")};
    return kinds;
}

QImage circularKind(const QString &kind, double scale)
{
    // The prefix sends both the flat and the depth kinds to pyramidPanel; every other name, known
    // or not, is drawn as a pie or doughnut.
    if (kind.startsWith(QLatin1String("pyramid")) || kind.startsWith(QLatin1String("funnel")))
        return row({pyramidPanel(kind, 0, scale), pyramidPanel(kind, 1, scale), pyramidPanel(kind, 2, scale)}, scale);
    return row({piePanel(kind, 0, scale), piePanel(kind, 1, scale), piePanel(kind, 2, scale)}, scale);
}
