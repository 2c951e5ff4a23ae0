// SPDX-License-Identifier: MIT
// Draws the chart's point markers (every shape at several sizes, with the
// default gradient, a solid fill and without border) and its text painters
// (level, beside a line on each side at several angles, along radii) into
// markers.png and texts.png, and panels of axes (ticks, labels, titles,
// grid lines, bands; reversed, far-side, turned and degenerate ranges) into
// axes.png, and one chart of each series kind that joins its points (lines,
// steps, splines, areas, piled areas; with a gap where a value is missing)
// and of bars (side by side, one not side by side, piled in two stack
// groups, piled to 100 %, labels at the ends and centres, a negative bar and a
// missing value), and of trend lines (each fit kind over one data series, the equations in
// the legend), of bubbles (weights sizing them, one cut at the plot's edge),
// of open-high-low-close bars and candles, and of a chart laid out right to
// left at scales 1 and 2 into series-<kind>@<scale>x.png:
//   chartgallery <output folder>

#include "circular.h"

#include <chart.h>
#include <chartareaseries.h>
#include <chartaxis.h>
#include <chartaxisitem.h>
#include <chartbarseries.h>
#include <chartbubbleseries.h>
#include <chartdrawhelpers.h>
#include <chartlegend.h>
#include <chartlineseries.h>
#include <chartmarker.h>
#include <chartpainter.h>
#include <charttextpainter.h>
#include <charttrenddataformula.h>
#include <chartopenhighlowcloseseries.h>
#include <charttitle.h>
#include <chartview2d.h>

#include <QtCore/qdir.h>
#include <QtGui/qfont.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Ink is the colour of chart text here and also goes to the markers, Edge draws axis lines, titles
// and captions, and Grey draws the helper lines that show where something was placed.
const QColor Ink(32, 74, 135);
const QColor Sky(120, 180, 240);
const QColor Edge(20, 30, 50);
const QColor Grey(190, 190, 190);

// Sized in pixels, not points, so the text keeps its size whatever logical DPI the image reports.
QFont labelFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// One row per shape and three blocks of six sizes, one block per style. A single marker is reused
// for the whole sheet, so whatever one cell sets on it stays in force until another cell changes
// it.
QImage markers()
{
    const char *names[] = {"Circle", "Square", "Diamond", "Triangle", "Pentagon", "Hexagon", "Star"};
    const int sizes[] = {4, 6, 8, 12, 20, 32};
    const int rowHeight = 48;
    // 130 pixels on the left hold the shape names and 40 at the top the headings; each cell is 44
    // wide. That gives 130 + 3 * 6 * 44 = 922 by 40 + 7 * 48 = 376.
    QImage image(130 + 3 * 6 * 44, 40 + 7 * rowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(labelFont(12));
    p.setPen(Qt::black);
    const char *columns[] = {"gradient", "solid", "no border"};
    for (int c = 0; c < 3; ++c)
        p.drawText(QPointF(130 + c * 6 * 44, 20), QString::fromLatin1(columns[c]));
    ChartMarker marker(nullptr);
    for (int type = 0; type < 7; ++type) {
        // The middle of the row: 64 for the first shape, 40 + 6 * 48 + 24 = 352 for the last.
        const double y = 40 + type * rowHeight + rowHeight / 2.0;
        p.setPen(Qt::black);
        p.drawText(QPointF(10, y + 4), QString::fromLatin1(names[type]));
        // The loop index is used both for names and as the enum value, so names must stay in the
        // order of ChartMarker::Type, and its length must match the loop's 7.
        marker.setType(ChartMarker::Type(type));
        for (int c = 0; c < 3; ++c) {
            // Fill and border are both set for every block, because the "no border" block of one
            // row would otherwise carry over into the next row. Blocks 0 and 2 share the gradient
            // and differ just in the border.
            marker.fillHelper()->setFillStyle(c == 1 ? Qt::SolidPattern : Qt::LinearGradientPattern);
            marker.setBorderVisible(c != 2);
            for (int s = 0; s < 6; ++s) {
                // The middle of the cell: block 1, size 2 gives 130 + 264 + 88 + 22 = 504.
                const QPointF centre(130 + c * 6 * 44 + s * 44 + 22, y);
                // The cross goes down before the marker and reaches 20 pixels each way, past the
                // largest size of 32, so its ends stay in sight and an off-centre shape shows.
                p.setPen(Grey);
                p.drawLine(centre + QPointF(-20, 0), centre + QPointF(20, 0));
                p.drawLine(centre + QPointF(0, -20), centre + QPointF(0, 20));
                marker.paint(&p, centre, sizes[s], Ink, Sky, Edge);
            }
        }
    }
    return image;
}

// Marks the point a text is placed by with a small red cross. It leaves the red pen on the
// painter, so callers set their own pen before drawing further lines.
void basePoint(QPainter &p, const QPoint &at)
{
    p.setPen(QColor(220, 40, 40));
    p.drawLine(at + QPoint(-4, 0), at + QPoint(4, 0));
    p.drawLine(at + QPoint(0, -4), at + QPoint(0, 4));
}

QImage texts()
{
    QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    const QFont font = labelFont(13);

    ChartTextPainter level(QStringLiteral("Level text, top left at the cross"), font, true);
    level.setLocation(QPointF(20, 20));
    basePoint(p, QPoint(20, 20));
    level.drawBoundedText(&p, Ink);

    // Beside a line: one row per side, one column per angle; the grey box is
    // what layout reserves.
    const char *sides[] = {"Left", "Right", "Top", "Bottom"};
    const float angles[] = {0, 30, 90, 135, 180, 270, 315};
    // The index doubles as the NearTextPosition value, so sides must follow the order of that
    // enum; otherwise the captions would name the wrong side.
    for (int side = 0; side < 4; ++side) {
        for (int a = 0; a < 7; ++a) {
            // Cells are 130 pixels apart both ways: the last one, bottom side at 315°, has its
            // base at (80 + 6 * 130, 110 + 3 * 130) = (860, 500), which leaves the lower part of
            // the image to the circle.
            const QPoint base(80 + a * 130, 110 + side * 130);
            ChartRotatedTextPainterNearLine text(QStringLiteral("%1 %2°").arg(QLatin1String(sides[side])).arg(angles[a]),
                                                 font, true, base,
                                                 ChartRotatedTextPainterNearLine::NearTextPosition(side), angles[a]);
            // The pen is set again for each text because basePoint() left it red, and the brush is
            // cleared so that the box is an outline. The box comes before the text and the cross
            // after it, so neither the text nor the base point is hidden.
            p.setPen(Grey);
            p.setBrush(Qt::NoBrush);
            p.drawRect(text.roundedBounds());
            text.drawBoundedText(&p, Ink);
            basePoint(p, base);
        }
    }

    // Along the radii of a circle.
    const QPoint centre(500, 680);
    // The circle's radius is 60 while the texts are placed at 90, which keeps their anchor points
    // 30 pixels outside the line.
    p.setPen(Grey);
    p.drawEllipse(centre, 60, 60);
    for (int angle = 0; angle < 360; angle += 45) {
        const double radians = angle * M_PI / 180;
        // Image Y grows downwards, so the sine is negated to make the angles run
        // counter-clockwise. At 45° both offsets are 63.6, rounded to 64, giving (564, 616); a
        // plain cast to int would cut them towards zero to 63.
        const QPoint at = centre + QPoint(int(std::lround(90 * std::cos(radians))), int(std::lround(-90 * std::sin(radians))));
        ChartRotatedTextPainterOnCircleRadial text(QStringLiteral("%1°").arg(angle), font, true, at, float(angle));
        text.drawBoundedText(&p, Ink);
    }
    return image;
}

// One plot area with its X and Y axis, laid out the way a 2D view lays out
// its axes: each takes its room beside the plot area.
struct AxesPanel
{
    // Sets what the panels have in common; ranges, titles, alignment and spacing are left to the
    // caller, who must set them before draw().
    AxesPanel()
        : x(nullptr)
        , y(nullptr)
        , xItem(&x, nullptr)
        , yItem(&y, nullptr)
    {
        // The casts give both pointers the common base type, without which the braced list has no
        // single element type to loop over.
        for (ChartAxis *axis : {static_cast<ChartAxis *>(&x), static_cast<ChartAxis *>(&y)}) {
            // A panel has axes but no series to take a range from, so each caller gives the range
            // itself.
            axis->setAutoRange(false);
            axis->setColor(Edge);
            axis->label()->setTextColor(Ink);
            axis->title()->setTextColor(Edge);
            // Start and final colour are equal, so a band is flat instead of shaded.
            axis->setInterlacedStartColor(QColor(232, 240, 250));
            axis->setInterlacedFinalColor(QColor(232, 240, 250));
        }
    }

    // Measures both axes, shrinks the plot to leave them room, gives each item its rectangle and
    // then paints from back to front. The caption stands 8 pixels above the area, so the area must
    // not start at the image's top edge.
    void draw(QPainter &p, const QRect &area, const QString &caption)
    {
        p.setPen(Edge);
        p.setFont(labelFont(13));
        p.drawText(area.left(), area.top() - 8, caption);
        QRect plot = area;
        const bool yFar = y.alignment() == ChartAxis::AxisFar;
        const bool xFar = x.alignment() == ChartAxis::AxisFar;
        // Two rounds: the X axis' room depends on the plot width the Y axis
        // leaves, and the Y axis' ticks on the height the X axis leaves.
        for (int round = 0; round < 2; ++round) {
            plot = area;
            const int ySize = yItem.calcSize(plot, -1);
            // The axis takes its room from the side it stands on. With the area at x 20, 460 wide,
            // and an axis 40 wide, a near axis moves the plot's left edge to 60, a far one its
            // right edge from 479 to 439; the plot is 420 wide either way.
            if (yFar)
                plot.setRight(area.right() - ySize);
            else
                plot.setLeft(area.left() + ySize);
            const int xSize = xItem.calcSize(plot, -1);
            if (xFar)
                plot.setTop(area.top() + xSize);
            else
                plot.setBottom(area.bottom() - xSize);
        }
        // Measured once more against the final plot: in the loop the Y axis was measured before
        // the X axis had taken its room, so its ticks would belong to a taller plot.
        yItem.calcSize(plot, -1);
        xItem.calcSize(plot, -1);
        const int ySize = yItem.size();
        const int xSize = xItem.size();
        // QRect::right() and bottom() are the last pixel inside the rectangle, hence the + 1 on
        // the far right and below. With a plot ending at 439 the far Y axis starts at 440,
        // touching the plot without overlapping it.
        yItem.setBoundingRect(yFar ? QRect(plot.right() + 1, plot.top(), ySize, plot.height())
                                   : QRect(plot.left() - ySize, plot.top(), ySize, plot.height()));
        xItem.setBoundingRect(xFar ? QRect(plot.left(), plot.top() - xSize, plot.width(), xSize)
                                   : QRect(plot.left(), plot.bottom() + 1, plot.width(), xSize));
        // The order is the stacking: white ground, bands, strips, grid lines, constant lines, then
        // the axes themselves. Filling the plot later would wipe out what had been drawn in it.
        p.fillRect(plot, Qt::white);
        xItem.drawInterlaced(&p, plot);
        yItem.drawInterlaced(&p, plot);
        xItem.drawStrips(&p, plot);
        yItem.drawStrips(&p, plot);
        xItem.drawGridLines(&p, plot);
        yItem.drawGridLines(&p, plot);
        xItem.drawConstantLines(&p, plot, false);
        yItem.drawConstantLines(&p, plot, false);
        xItem.paint(&p);
        yItem.paint(&p);
    }

    // The axes are declared before the items because members are built in this order and the items
    // are given the axes' addresses. They are also destroyed after the items.
    ChartAxisX x;
    ChartAxisY y;
    Chart2DViewAxisItem xItem;
    Chart2DViewAxisItem yItem;
};

QImage axes()
{
    QImage image(1000, 760, QImage::Format_ARGB32);
    // Slightly darker than white, so the white plot of each panel stands out from the room its
    // axes take.
    image.fill(QColor(248, 248, 248));
    QPainter p(&image);

    AxesPanel plain;
    plain.x.setFixedRange(-2, 32);
    plain.y.setFixedRange(0, 8.8);
    plain.x.title()->setText(QStringLiteral("Argument"));
    plain.x.title()->setVisible(true);
    plain.y.title()->setText(QStringLiteral("Value"));
    plain.y.title()->setVisible(true);
    plain.y.setMinorGridLinesVisible(true);
    ChartAxisConstantLine target;
    target.setAxisValue(6.5);
    target.setText(QStringLiteral("target"));
    target.setColor(QColor(200, 60, 40));
    target.setTextColor(QColor(200, 60, 40));
    plain.y.appendConstantLine(&target);
    // legendName() returns a reference, so the string needs a member to live in as long as the
    // strip does.
    struct Streak : ChartAxisIntervalStreak
    {
        const QString &legendName() const override { return m_name; }
        QString m_name;
    } band;
    band.setAxisMinValue(21);
    band.setAxisMaxValue(24);
    // The alpha of 160 lets what lies beneath the strip show through; equal colours keep it flat.
    band.setColor(QColor(250, 220, 120, 160));
    band.setColor2(QColor(250, 220, 120, 160));
    plain.x.appendIntervalStreak(&band);
    plain.draw(p, QRect(20, 40, 460, 320), QStringLiteral("numbers, titles, minor grid, bands, a strip and a constant line"));

    AxesPanel turned;
    // Ranges that run across zero, one in millions and one in hundredths, with both axes reversed.
    turned.x.setFixedRange(-1e6, 3e6);
    turned.x.setReversed(true);
    // With AxisFar on both axes draw() puts the X axis above the plot and the Y axis to its right.
    turned.x.setAlignment(ChartAxis::AxisFar);
    turned.x.label()->setAngle(45);
    turned.x.label()->setFormat(QStringLiteral("%1 m"));
    turned.y.setFixedRange(-0.35, 0.05);
    turned.y.setReversed(true);
    turned.y.setAlignment(ChartAxis::AxisFar);
    turned.y.setInterlaced(true);
    turned.y.tickMarks()->setCrossAxis(true);
    turned.draw(p, QRect(520, 40, 460, 320), QStringLiteral("reversed, far side, turned labels"));

    AxesPanel degenerate;
    // Minimum equals maximum, so a plain linear mapping from value to pixel would divide by zero;
    // the Y axis below gets a bound that compares false with everything.
    degenerate.x.setFixedRange(5, 5);
    degenerate.y.setFixedRange(std::numeric_limits<double>::quiet_NaN(), 10);
    degenerate.draw(p, QRect(20, 420, 460, 320), QStringLiteral("empty X range, NaN Y minimum"));

    AxesPanel huge;
    // The span of 2e300 still fits a double, whose limit is about 1.8e308, but leaves little
    // headroom for multiplying it.
    huge.x.setFixedRange(-1e300, 1e300);
    huge.y.setFixedRange(0, 1e9);
    // Automatic spacing is turned off so that the step below counts. Taken literally, 1e9 / 1e-9
    // would ask for 1e18 steps.
    huge.y.setGridSpacingAuto(false);
    // Far too fine for the range: widened to a bounded number of ticks.
    huge.y.setGridSpacing(1e-9);
    huge.draw(p, QRect(520, 420, 460, 320), QStringLiteral("-1e300 to 1e300, step 1e-9 over 1e9"));
    return image;
}
// The values of the series kinds' pictures: waves of ten points, the
// fourth value of the second one missing.
QList<QPointF> wave(int which)
{
    QList<QPointF> points;
    for (int i = 0; i < 10; ++i) {
        // The phase shifts by 1.3 per series and the level rises by 1, so the curves differ.
        // Before the shift in level a value lies between 1.5 and 6.5, which keeps the piled kinds
        // above zero.
        const double y = 4 + 2.5 * std::sin(i * 0.8 + which * 1.3) + which;
        points.append(QPointF(i, which == 1 && i == 3 ? std::numeric_limits<double>::quiet_NaN() : y));
    }
    return points;
}

QImage render(Chart &chart, double scale)
{
    // The image has scaled pixels but the device pixel ratio tells the painter so, and the chart
    // is still drawn in its own units: a 480 x 320 chart at scale 2 fills 960 x 640 pixels with
    // the same layout. The ratio has to be set before the chart paints.
    QImage image((QSizeF(chart.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

QImage trends(double scale)
{
    Chart chart;
    chart.resize(900, 400);
    chart.legend()->setVisible(true);
    auto *data = new ChartLineSeries2D;
    data->setXScaleType(ChartSeries2D::ScaleNumerical);
    data->setName(QStringLiteral("data"));
    data->label()->setVisible(false);
    // The data gets no joining line, which would otherwise run across the fitted curves.
    data->setDashStyle(Qt::NoPen);
    // X starts at 1 because the logarithmic and power fits need ln x, and Y never falls below 2 +
    // 0.15 - 1.2 = 0.95, because the exponential and power fits need ln y.
    for (int i = 1; i <= 12; ++i)
        data->addXY(i, 2 + 0.15 * i * i + 1.2 * std::sin(i * 1.7));
    chart.appendSeries(data);
    const ChartTrendDataFormula::TrendType types[] = {
        ChartTrendDataFormula::TrendLinear, ChartTrendDataFormula::TrendExponential,
        ChartTrendDataFormula::TrendLogarithmic, ChartTrendDataFormula::TrendPolynomial,
        ChartTrendDataFormula::TrendPower};
    // Series and formula are kept in pairs because the names can be set only after the first
    // render.
    QList<QPair<ChartLineSeries2D *, ChartTrendDataFormula *>> shown;
    for (ChartTrendDataFormula::TrendType type : types) {
        auto *series = new ChartLineSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        chart.appendSeries(series);
        // The trend series gets no points of its own; its formula is built on the data series
        // instead.
        auto *formula = new ChartTrendDataFormula(type, data);
        if (type == ChartTrendDataFormula::TrendPolynomial)
            formula->setPolynomialTrendOrder(3);
        series->setDataFormula(formula);
        shown.append({series, formula});
    }
    // Fetched after the series are appended. first() needs a non-empty list, and the cast is
    // unchecked, so the chart's first view must be a ChartView2D.
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->axisX()->setFixedRange(0, 13);
    view->axisX()->setAutoRange(false);
    // This image is dropped: the pass is run for the fits it makes. The second render then shows
    // the legend with the names taken from them.
    render(chart, scale);
    // The equations are known once the fits are made.
    for (const auto &[series, formula] : shown)
        series->setName(formula->formulaToString());
    return render(chart, scale);
}

QImage bars(const QString &kind, double scale)
{
    Chart chart;
    chart.resize(560, 340);
    chart.legend()->setVisible(true);
    const char *categories[] = {"North", "East", "South", "West", "Centre"};
    for (int which = 0; which < 4; ++which) {
        ChartBarSeries2D *series = nullptr;
        if (kind == QLatin1String("bar")) {
            series = new ChartBarSeries2D;
            // The last one stands behind the others, the group's full width.
            series->setSideBySide(which != 3);
            if (which == 3)
                series->setTransparency(90);
        } else {
            auto *stacked = new ChartStackedBarSeries2D;
            // Integer division puts series 0 and 1 into group 0 and series 2 and 3 into group 1,
            // giving two piles per category; for the 100 % kind all four share one pile.
            stacked->setStackGroup(kind == QLatin1String("stackedbar") ? which / 2 : 0);
            if (kind == QLatin1String("fullstackedbar"))
                stacked->setStackHeight(100);
            series = stacked;
        }
        series->setName(QStringLiteral("%1 %2").arg(kind).arg(which + 1));
        series->label()->setVisible(which < 2);
        for (int i = 0; i < 5; ++i) {
            // The formula alone stays at 0.5 or above, so a negative bar has to be put in by hand
            // below.
            double v = 3 + 2.5 * std::sin(i * 1.1 + which) + which;
            // The second series has no bar at "South". The rounding further down leaves NaN as it
            // is.
            if (which == 1 && i == 2)
                v = std::numeric_limits<double>::quiet_NaN();
            // Restricted to the side-by-side kind, so the piled kinds hold no negative values.
            if (which == 0 && i == 4 && kind == QLatin1String("bar"))
                v = -2;
            // Rounded to one decimal so the labels stay short: 5.228 becomes 52.28, then 52, then
            // 5.2.
            series->addAxisPointY(std::round(v * 10) / 10, QLatin1String(categories[i]));
        }
        chart.appendSeries(series);
    }
    return render(chart, scale);
}

QImage bubbles(double scale)
{
    Chart chart;
    chart.resize(480, 340);
    chart.legend()->setVisible(true);
    auto *series = new ChartBubbleSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setMaxSize(3);
    const double weights[] = {1, 4, 2, 8, 5, 3};
    for (int i = 0; i < 6; ++i)
        series->addXYY1(i * 2, 3 + 2 * std::sin(i * 1.3), weights[i], QString());
    // The qualified call picks the label() of the base class ChartSeries, not the one that lookup
    // would find first from the bubble class.
    series->ChartSeries::label()->setVisible(true);
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // The last bubble reaches past the plot's right edge and is cut there.
    view->axisX()->setFixedRange(-1.5, 10.5);
    view->axisX()->setAutoRange(false);
    return render(chart, scale);
}

QImage financial(bool candles, double scale)
{
    Chart chart;
    chart.resize(520, 320);
    chart.legend()->setVisible(true);
    ChartOpenHighLowCloseSeries *series = candles ? new ChartCandleStickSeries : new ChartOpenHighLowCloseSeries;
    series->setName(candles ? QStringLiteral("candles") : QStringLiteral("open-high-low-close"));
    double close = 100;
    for (int i = 0; i < 14; ++i) {
        // Each day opens near the previous close, which is why close lives outside the loop. Day 1
        // opens at 100 and closes at 105; day 2 opens at 105 + 3 = 108 and closes at 114.
        const double open = close + std::round(3 * std::sin(i * 2.1));
        close = open + std::round(6 * std::sin(i * 0.9 + 1));
        // Has to come before low and high, which are taken from both prices.
        if (i == 6)
            close = open; // a flat candle
        // The low lies 2 to 4 below the body and the high 1 to 4 above it, so low <= open, close
        // <= high holds on every day. Day 2 has 108 - 3 = 105 and 114 + 4 = 118.
        const double low = std::min(open, close) - 2 - i % 3;
        const double high = std::max(open, close) + 1 + (i * 7) % 4;
        // The values go in as low, high, open, close, not in the order of the series' name.
        series->addXYY1Y2Y3(QStringLiteral("D%1").arg(i + 1), low, high, open, close);
    }
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // The prices start at 100; an axis reaching down to zero would squeeze the bars into a thin
    // strip at the top.
    view->axisY()->setShowZeroLevel(false);
    return render(chart, scale);
}

// Bars, a line and a title aligned to the start, laid out right to left.
QImage rightToLeft(double scale)
{
    Chart chart;
    chart.setLayoutDirection(Qt::RightToLeft);
    chart.resize(520, 340);
    chart.legend()->setVisible(true);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Right to left"));
    // By Qt's convention AlignLeft without AlignAbsolute means the leading edge, which is the
    // right one in this layout.
    title->setAlignment(Qt::AlignLeft);
    chart.appendTitle(title);
    for (int which = 0; which < 2; ++which) {
        auto *bars = new ChartBarSeries2D;
        bars->setName(QStringLiteral("bar %1").arg(which + 1));
        bars->label()->setVisible(which == 0);
        for (int i = 0; i < 5; ++i)
            bars->addAxisPointY(3 + which + 2 * std::sin(i * 1.1 + which), QStringLiteral("C%1").arg(i + 1));
        chart.appendSeries(bars);
    }
    return render(chart, scale);
}

// Picks the picture by name: kinds with a function of their own go first, the rest share the loop
// over three point series. An unknown name is not rejected but ends in the loop's last branch.
QImage seriesKind(const QString &kind, double scale)
{
    if (kind == QLatin1String("righttoleft"))
        return rightToLeft(scale);
    if (kind == QLatin1String("bubble"))
        return bubbles(scale);
    if (kind == QLatin1String("ohlc") || kind == QLatin1String("candlestick"))
        return financial(kind == QLatin1String("candlestick"), scale);
    if (kind == QLatin1String("trend"))
        return trends(scale);
    // Catches "bar", "stackedbar" and "fullstackedbar"; bars() tells them apart again by the full
    // name.
    if (kind.endsWith(QLatin1String("bar")))
        return bars(kind, scale);
    Chart chart;
    chart.resize(480, 320);
    for (int which = 0; which < 3; ++which) {
        // In the last branch, used for "stackedsplinearea", the middle series is straight-edged
        // and the outer two are splines, so both sorts lie in one pile.
        ChartPointSeries *series = nullptr;
        if (kind == QLatin1String("line"))
            series = new ChartLineSeries2D;
        else if (kind == QLatin1String("step") || kind == QLatin1String("invertedstep")) {
            auto *step = new ChartStepLineSeries2D;
            step->setInvertedStep(kind == QLatin1String("invertedstep"));
            series = step;
        } else if (kind == QLatin1String("spline"))
            series = new ChartSplineSeries2D;
        else if (kind == QLatin1String("area"))
            series = new ChartAreaSeries2D;
        else if (kind == QLatin1String("splinearea"))
            series = new ChartSplineAreaSeries2D;
        else if (kind == QLatin1String("stackedarea") || kind == QLatin1String("fullstackedarea"))
            series = new ChartStackedAreaSeries2D;
        else
            series = which == 1 ? static_cast<ChartPointSeries *>(new ChartStackedAreaSeries2D)
                                : new ChartStackedSplineAreaSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->setName(QStringLiteral("%1 %2").arg(kind).arg(which + 1));
        series->label()->setVisible(false);
        for (const QPointF &p : wave(which))
            series->addXY(p.x(), p.y());
        chart.appendSeries(series);
        // The cast is unchecked but holds, since this kind makes a ChartStackedAreaSeries2D in the
        // branch above. The height is set on the first series only, once it is in the chart.
        if (which == 0 && kind == QLatin1String("fullstackedarea"))
            static_cast<ChartStackedAreaSeries2D *>(series)->setStackHeight(100);
    }
    return render(chart, scale);
}
} // namespace

// Returns 2 for a missing argument, 1 when the folder or an image cannot be written and 0 when all
// is done. The first failure ends the run and leaves the images saved so far.
int main(int argc, char *argv[])
{
    // Must exist before the first picture, since drawing text needs Qt's font system.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: chartgallery <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath() also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "chartgallery: cannot make %s\n", argv[1]);
        return 1;
    }
    // The braced list is built in full before the loop starts, so all three sheets are drawn
    // before the first is saved.
    for (const auto &[name, image] : {std::pair{"markers.png", markers()}, std::pair{"texts.png", texts()},
                                     std::pair{"axes.png", axes()}}) {
        const QString file = out.filePath(QLatin1String(name));
        if (!image.save(file)) {
            std::fprintf(stderr, "chartgallery: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    // Each name selects the picture in seriesKind() and is part of the file name. The 17 kinds at
    // two scales give 34 files.
    const char *kinds[] = {"line", "step", "invertedstep", "spline", "area", "splinearea", "stackedarea",
                           "fullstackedarea", "stackedsplinearea", "trend", "bar", "stackedbar", "fullstackedbar",
                           "bubble", "ohlc", "candlestick", "righttoleft"};
    for (const char *kind : kinds) {
        for (int scale : {1, 2}) {
            const QString file = out.filePath(QStringLiteral("series-%1@%2x.png").arg(QLatin1String(kind)).arg(scale));
            if (!seriesKind(QLatin1String(kind), scale).save(file)) {
                std::fprintf(stderr, "chartgallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    // A copy, so appending the polar kinds leaves the list that circularKinds() refers to
    // unchanged.
    QStringList roundKinds = circularKinds();
    roundKinds += polarKinds();
    for (const QString &kind : std::as_const(roundKinds)) {
        for (int scale : {1, 2}) {
            const QString file = out.filePath(QStringLiteral("series-%1@%2x.png").arg(kind).arg(scale));
            // The prefix alone decides who draws the page, so the name of a polar kind must start
            // with "polar" and that of a circular one must not.
            const QImage page = kind.startsWith(QLatin1String("polar")) ? polarKind(kind, scale) : circularKind(kind, scale);
            if (!page.save(file)) {
                std::fprintf(stderr, "chartgallery: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    return 0;
}
