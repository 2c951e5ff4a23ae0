// SPDX-License-Identifier: MIT
// The kinds that join their points: lines, steps, splines and areas, plain
// and piled, judged by the pixels they paint over the same chart without
// them, by the piles they compute and by the points they take from a model.
#include <ZarvelChart/chartareaseries.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartlineseries.h>
#include <ZarvelChart/chartmodelcontroller.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartview2d_p.h"
#include "imagecompare.h"
#include "recordingpaintengine.h"

#include <zarveltestseed.h>

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {
// The order matters: the data functions loop from Line to StackedSpline, and gapsBreakRuns() takes
// every kind from Area on as filled. A new kind has to go on the right side of Area and needs its
// name at the same place in KindNames.
enum Kind { Line, Step, InvertedStep, Spline, Area, SplineArea, Stacked, StackedSpline };
// Indexed by Kind, so the two lists must keep the same length and order; otherwise rows carry the
// wrong name or the index runs past the end.
const char *const KindNames[] = {"line", "step", "inverted step", "spline", "area", "spline area", "stacked area",
                                 "stacked spline area"};

// Returns a new series that belongs to no chart yet; the callers append it to one. The settings
// after the switch leave just the joining line or fill to be seen, in one known colour.
ChartPointSeries *make(Kind kind)
{
    ChartPointSeries *series = nullptr;
    switch (kind) {
    case Line: series = new ChartLineSeries2D; break;
    case Step: series = new ChartStepLineSeries2D; break;
    case InvertedStep: {
        // Inverted steps are not a class of their own but a flag on the step series, so two kinds
        // share one class here.
        auto *step = new ChartStepLineSeries2D;
        step->setInvertedStep(true);
        series = step;
        break;
    }
    case Spline: series = new ChartSplineSeries2D; break;
    case Area: series = new ChartAreaSeries2D; break;
    case SplineArea: series = new ChartSplineAreaSeries2D; break;
    case Stacked: series = new ChartStackedAreaSeries2D; break;
    case StackedSpline: series = new ChartStackedSplineAreaSeries2D; break;
    }
    // On a numerical scale the X values are positions along the axis, which the tests rely on when
    // they sample between points, such as at X 0.5.
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Labels and markers would put ink near the points, and a sample there could pass without any
    // line or fill.
    series->label()->setVisible(false);
    series->setMarkerVisible(false);
    series->setColor(QColor(200, 30, 30));
    // The cast gives null for series that are no areas, so these settings reach only the kinds
    // with a fill. A solid pattern leaves no holes for a sampled pixel to fall into.
    if (auto *area = qobject_cast<ChartAreaSeries2D *>(series)) {
        area->fillHelper()->setFillStyle(Qt::SolidPattern);
        area->setTransparency(255);
    }
    return series;
}

// The pointer is null after a change that calls for a rebuild and stays so until the chart is
// drawn again, as rebuildRequests() checks. Callers draw first, and do not keep the pointer across
// changes to the series.
Chart2DItem *tree(Chart &chart)
{
    return ChartPrivate::get(&chart)->item;
}

// A chart of fixed ranges; its picture, and the same chart's picture
// without the series, tell what the series painted.
struct Shown
{
    // Everything that could shift or add ink is settled before the first picture: the size, the
    // legend, the ranges and the grid. The two pictures then differ only by the series, and
    // painted() can compare them pixel by pixel.
    Shown(ChartPointSeries *series, double x0, double x1, double y0, double y1, QSize size = QSize(200, 200))
        : series(series)
    {
        chart.resize(size);
        chart.legend()->setVisible(false);
        chart.appendSeries(series);
        view = static_cast<ChartView2D *>(chart.views().first());
        view->axisX()->setFixedRange(x0, x1);
        // With automatic ranges, hiding the series could change the axes and so the picture behind
        // it.
        view->axisX()->setAutoRange(false);
        view->axisY()->setFixedRange(y0, y1);
        view->axisY()->setAutoRange(false);
        view->axisX()->setGridLinesVisible(false);
        view->axisY()->setGridLinesVisible(false);
        series->setVisible(false);
        empty = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        series->setVisible(true);
        // Besides giving the picture, this second grab leaves a tree built with the series
        // visible, which item() and at() read afterwards.
        image = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    Chart2DViewSeriesItem *item()
    {
        // The chart has one view and one series, so the first child is the view's item and the
        // first series item is the wanted one. Since value(0) gives null on an empty list, a
        // missing item ends as a null result here.
        auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->children().at(0));
        return dynamic_cast<Chart2DViewSeriesItem *>(viewItem->seriesItems().value(0));
    }
    QPoint at(double x, double y)
    {
        const QPointF p = item()->screenPoint(x, y);
        // Rounding down gives the pixel that holds the point. A plain conversion to int would cut
        // towards zero and move -0.4 to pixel 0, inside the picture, instead of to -1.
        return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    }
    // Whether the series changed the pixels about a value (3 by 3).
    bool painted(double x, double y)
    {
        // Looking at the neighbours as well allows for a line that lies a pixel beside the
        // computed place. Samples that must stay unpainted therefore have to keep a few pixels
        // away from any ink.
        const QPoint c = at(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p = c + QPoint(dx, dy);
                // Places outside the picture are skipped, so a value wholly outside counts as not
                // painted.
                if (!image.rect().contains(p))
                    continue;
                const QRgb a = image.pixel(p);
                const QRgb b = empty.pixel(p);
                // The three channel differences are added up, out of 765 at most. Faint edge
                // pixels of 60 or less do not count as ink.
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60)
                    return true;
            }
        return false;
    }

    Chart chart;
    ChartPointSeries *series;
    ChartView2D *view = nullptr;
    QImage empty;
    QImage image;
};

// The points go in exactly as listed, unsorted and with any NaN or infinity, since several tests
// are about what the series makes of them.
void fill(ChartPointSeries *series, const QList<QPointF> &points)
{
    for (const QPointF &p : points)
        series->addXY(p.x(), p.y());
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// A QPainterPath element converts to QPointF, so the tests pass path elements here as well as
// plain points.
bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
} // namespace

// This lets a Kind travel through QVariant, as the test table needs. The macro has to stand
// outside any namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Kind)

class tst_ChartLineAreaSeries : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this once, before the first test function and its data.
    void initTestCase() { qRegisterMetaType<Kind>(); }
    void stepCorners_data();
    void stepCorners();
    void gapsBreakRuns_data();
    void gapsBreakRuns();
    void areaReachesItsBase_data();
    void areaReachesItsBase();
    void piles_data();
    void piles();
    void pointsSortedByX();
    void splineOfTwoPointsDrawsNothing();
    void rebuildRequests();
    void summaryDrawsTheSamePicture();
    void oddInputs_data();
    void oddInputs();
    void followsModel_data();
    void followsModel();
    void plainPointsDrawLikeItems_data();
    void plainPointsDrawLikeItems();
};

void tst_ChartLineAreaSeries::stepCorners_data()
{
    QTest::addColumn<Kind>("kind");
    // Sampled pixels: on the line (true) or not.
    QTest::addColumn<QList<QPointF>>("on");
    QTest::addColumn<QList<QPointF>>("off");
    // The straight line from (0, 1) to (1, 3) passes (0.5, 2). The points in the second list are
    // corners and edges that only a step would touch.
    QTest::newRow("line") << Line << QList<QPointF>{{0.5, 2}} << QList<QPointF>{{0.5, 1}, {0, 2}, {1, 2}};
    // A step goes level at 1 and rises at X 1, so it passes (0.5, 1) and (1, 2). The inverted one
    // rises at X 0 first and goes level at 3, through (0, 2) and (0.5, 3). The midpoint (0.5, 2)
    // belongs to neither.
    QTest::newRow("step") << Step << QList<QPointF>{{0.5, 1}, {1, 2}} << QList<QPointF>{{0, 2}, {0.5, 3}, {0.5, 2}};
    QTest::newRow("inverted step") << InvertedStep << QList<QPointF>{{0, 2}, {0.5, 3}}
                                   << QList<QPointF>{{0.5, 1}, {1, 2}, {0.5, 2}};
}

void tst_ChartLineAreaSeries::stepCorners()
{
    QFETCH(Kind, kind);
    QFETCH(QList<QPointF>, on);
    QFETCH(QList<QPointF>, off);
    ChartPointSeries *series = make(kind);
    fill(series, {{0, 1}, {1, 3}});
    // The half unit to spare on both sides keeps the upright parts at X 0 and X 1 away from the
    // edges of the plot.
    Shown shown(series, -0.5, 1.5, 0, 4);
    for (const QPointF &p : on)
        QVERIFY2(shown.painted(p.x(), p.y()), qPrintable(QStringLiteral("nothing at %1, %2").arg(p.x()).arg(p.y())));
    for (const QPointF &p : off)
        QVERIFY2(!shown.painted(p.x(), p.y()), qPrintable(QStringLiteral("painted at %1, %2").arg(p.x()).arg(p.y())));
}

void tst_ChartLineAreaSeries::gapsBreakRuns_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("bad");
    // Eight kinds with three bad values each make 24 rows.
    for (int k = Line; k <= StackedSpline; ++k) {
        QTest::addRow("%s NaN", KindNames[k]) << Kind(k) << NaN;
        QTest::addRow("%s +inf", KindNames[k]) << Kind(k) << Inf;
        QTest::addRow("%s -inf", KindNames[k]) << Kind(k) << -Inf;
    }
}

void tst_ChartLineAreaSeries::gapsBreakRuns()
{
    QFETCH(Kind, kind);
    QFETCH(double, bad);
    ChartPointSeries *series = make(kind);
    // There are three good points on each side of the gap because a spline of two draws nothing,
    // as splineOfTwoPointsDrawsNothing() shows.
    fill(series, {{0, 2}, {1, 2}, {2, 2}, {3, bad}, {4, 2}, {5, 2}, {6, 2}});
    Shown shown(series, -0.5, 6.5, 0, 4);
    // This relies on the order of Kind, in which the filled kinds come last.
    const bool area = kind >= Area;
    // An area is sampled halfway between its base 0 and its top 2, a line on the line itself.
    const double y = area ? 1 : 2;
    // Both runs are drawn; nothing joins them across the gap.
    QVERIFY(shown.painted(1, y));
    QVERIFY(shown.painted(5, y));
    // The gap is probed at the sampled height, at the height of the points and just above the
    // base, so neither a joining line nor a fill dropped to the base goes unnoticed.
    QVERIFY(!shown.painted(3, y));
    QVERIFY(!shown.painted(3, 2));
    QVERIFY(!shown.painted(3, 0.3));
    // Nothing that is not a finite number reaches the painter.
    RecordingPaintDevice device(QSize(200, 200));
    QPainter painter(&device);
    tree(shown.chart)->paint(&painter);
    painter.end();
    // Without this check the loops below would pass on an empty list and prove nothing.
    QVERIFY(!device.shapes().isEmpty());
    for (const RecordedShape &shape : device.shapes()) {
        for (const QPointF &p : shape.points)
            QVERIFY(finite(p));
        // The elements include the control points of curves, so a spline with good ends but a bad
        // control point fails too.
        for (int i = 0; i < shape.path.elementCount(); ++i)
            QVERIFY(finite(shape.path.elementAt(i)));
        QVERIFY(finite(shape.rect.topLeft()) && finite(shape.rect.bottomRight()));
    }
}

void tst_ChartLineAreaSeries::areaReachesItsBase_data()
{
    QTest::addColumn<Kind>("kind");
    // The value at which the axis starts; with 10, zero lies outside the visible range and the
    // fill has to stop at the axis instead.
    QTest::addColumn<double>("from");
    QTest::newRow("area from 0") << Area << 0.0;
    QTest::newRow("area from 10") << Area << 10.0;
    QTest::newRow("spline area from 0") << SplineArea << 0.0;
    QTest::newRow("spline area from 10") << SplineArea << 10.0;
}

void tst_ChartLineAreaSeries::areaReachesItsBase()
{
    QFETCH(Kind, kind);
    QFETCH(double, from);
    ChartPointSeries *series = make(kind);
    // Relative to the base the tops are 1, 3 and 2. Straight joins pass 2 at X 0.5 and 2.2 at X
    // 1.8, so samples at height 1 lie inside the fill, while 3.2 at X 1.5 lies well above it.
    fill(series, {{0, from + 1}, {1, from + 3}, {2, from + 2}});
    Shown shown(series, -0.5, 2.5, from, from + 4);
    // Filled under the points down to the base...
    QVERIFY(shown.painted(0.5, from + 1));
    QVERIFY(shown.painted(1, from + 0.2));
    QVERIFY(shown.painted(1.8, from + 1));
    // ...not above them, not below the base, not beside the first and last.
    QVERIFY(!shown.painted(1.5, from + 3.2));
    // A base of 0 under an axis from 10 would paint far below the plot.
    QVERIFY(!shown.painted(1, from - 0.3));
    // The fill must end upright at the first and last point, X 0 and X 2, although the axis goes
    // half a unit further on both sides.
    QVERIFY(!shown.painted(-0.3, from + 0.5));
    QVERIFY(!shown.painted(2.3, from + 0.5));
}

void tst_ChartLineAreaSeries::piles_data()
{
    QTest::addColumn<QList<Kind>>("kinds");
    QTest::addColumn<QList<double>>("values"); // one per series, all at X 0
    QTest::addColumn<double>("height");
    QTest::addColumn<QList<double>>("bounds"); // bottom, top per series
    // Each series stands on the top of the one before: 1 reaches from 0 to 1, then 2 from 1 to 3.
    QTest::newRow("two") << QList<Kind>{Stacked, Stacked} << QList<double>{1, 2} << 0.0
                         << QList<double>{0, 1, 1, 3};
    // The sum 3 is stretched to 100, so each value is multiplied by 100 / 3 and the pile ends at
    // exactly the height.
    QTest::newRow("two to 100") << QList<Kind>{Stacked, Stacked} << QList<double>{1, 2} << 100.0
                                << QList<double>{0, 100.0 / 3, 100.0 / 3, 100};
    // Plain and spline areas share one pile: 1, then 1 + 2 = 3, then 3 + 4 = 7.
    QTest::newRow("plain and spline") << QList<Kind>{Stacked, StackedSpline, Stacked} << QList<double>{1, 2, 4}
                                      << 0.0 << QList<double>{0, 1, 1, 3, 3, 7};
    // A negative value takes the pile down from where it stands, 3 - 1 = 2, so the top of the
    // second series lies below its bottom. There is no separate pile for negative values.
    QTest::newRow("signs mixed") << QList<Kind>{Stacked, Stacked} << QList<double>{3, -1} << 0.0
                                 << QList<double>{0, 3, 3, 2};
    // A pile summing to nothing has no height to scale: left as it is.
    QTest::newRow("zero sum to 100") << QList<Kind>{Stacked, Stacked} << QList<double>{1, -1} << 100.0
                                     << QList<double>{0, 1, 1, 0};
    // A value that is no number adds nothing and stands nowhere.
    QTest::newRow("NaN in the pile") << QList<Kind>{Stacked, Stacked, Stacked} << QList<double>{1, NaN, 2} << 0.0
                                     << QList<double>{0, 1, NaN, NaN, 1, 3};
    // The infinity is left out of the sum too. The 2 is then the whole pile and is stretched from
    // 0 to 100.
    QTest::newRow("infinity in the pile") << QList<Kind>{Stacked, Stacked} << QList<double>{Inf, 2} << 100.0
                                          << QList<double>{NaN, NaN, 0, 100};
}

void tst_ChartLineAreaSeries::piles()
{
    QFETCH(QList<Kind>, kinds);
    QFETCH(QList<double>, values);
    QFETCH(double, height);
    QFETCH(QList<double>, bounds);
    Chart chart;
    chart.resize(300, 300);
    QList<ChartPointSeries *> series;
    for (int i = 0; i < kinds.size(); ++i) {
        series.append(make(kinds[i]));
        // A second point so that every area has something to fill.
        fill(series.last(), {{0, values[i]}, {1, 1}});
        chart.appendSeries(series.last());
    }
    // The height is set on the first series alone, and yet the bounds of every series in the pile
    // are expected to follow it.
    qobject_cast<ChartStackedAreaSeries2D *>(series.first())->setStackHeight(height);
    // The piles are read from the items, which exist only after the chart has been drawn.
    chart.grab();
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->children().at(0));
    const QList<ChartSeriesItem *> items = viewItem->seriesItems();
    // The counts have to agree before the loop uses one index for both items and bounds.
    QCOMPARE(items.size(), kinds.size());
    // NaN counts as equal to NaN here, because some bounds are expected to be no number. A NaN
    // against a real number still fails, as its difference passes no tolerance.
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < 1e-9; };
    for (int i = 0; i < items.size(); ++i) {
        // The first child is the point at X 0, whose bounds the table holds; the point at X 1 is
        // not checked.
        auto *point = dynamic_cast<ChartStackedAreaSeriesPointItem *>(items[i]->pointsItem()->children().at(0));
        QVERIFY(point);
        // The list holds two numbers per series, so series 1 finds its bottom at index 2 and its
        // top at index 3.
        QVERIFY2(same(point->bottom(), bounds[2 * i]) && same(point->top(), bounds[2 * i + 1]),
                 qPrintable(QStringLiteral("series %1: %2 to %3").arg(i).arg(point->bottom()).arg(point->top())));
        // The marker and the value axis go by the top.
        QVERIFY(same(point->internalValue(), point->top()));
    }
}

void tst_ChartLineAreaSeries::pointsSortedByX()
{
    // Added out of order, joined in X order: no segment from 2 back to 1.
    ChartPointSeries *series = make(Line);
    // Joined as added, the first segment would run level at 1 from X 0 to X 2 and pass (1.5, 1),
    // which must stay empty. In X order the line climbs to (1, 3) and falls again, through (0.5,
    // 2) and (1.5, 2).
    fill(series, {{0, 1}, {2, 1}, {1, 3}});
    Shown shown(series, -0.5, 2.5, 0, 4);
    QVERIFY(shown.painted(0.5, 2));
    QVERIFY(shown.painted(1.5, 2));
    QVERIFY(!shown.painted(1.5, 1));
}

void tst_ChartLineAreaSeries::splineOfTwoPointsDrawsNothing()
{
    ChartPointSeries *series = make(Spline);
    fill(series, {{0, 1}, {1, 3}});
    Shown two(series, -0.5, 1.5, 0, 4);
    QVERIFY(!two.painted(0.5, 2));
    ChartPointSeries *three = make(Spline);
    // These three points lie on one straight line with equal steps, so the spline follows that
    // line and the samples halfway between them are known.
    fill(three, {{0, 1}, {1, 2}, {2, 3}});
    Shown shown(three, -0.5, 2.5, 0, 4);
    QVERIFY(shown.painted(0.5, 1.5));
    QVERIFY(shown.painted(1.5, 2.5));
}

void tst_ChartLineAreaSeries::rebuildRequests()
{
    auto *series = static_cast<ChartStepLineSeries2D *>(make(Step));
    fill(series, {{0, 1}, {1, 3}});
    Shown shown(series, -0.5, 1.5, 0, 4);
    QVERIFY(tree(shown.chart));
    // Setting a value the series already has must not cost a rebuild, so the tree is expected to
    // survive both calls.
    series->setThickness(series->thickness());
    series->setDashStyle(series->dashStyle());
    QVERIFY(tree(shown.chart));
    // This setter is expected to drop the tree even though the series made here was not inverted
    // before.
    series->setInvertedStep(false);
    QVERIFY(!tree(shown.chart));
    // The tree is built again first. It was already gone, and the check after setThickness() would
    // otherwise hold without the setter doing anything.
    shown.chart.grab();
    series->setThickness(5);
    QVERIFY(!tree(shown.chart));
    QCOMPARE(series->thickness(), 5);
}

void tst_ChartLineAreaSeries::summaryDrawsTheSamePicture()
{
    // A long line over few pixel columns: the picture is the one that
    // every segment drawn one by one gives.
    QRandomGenerator random(7);
    QList<QPointF> points;
    double y = 50;
    for (int i = 0; i < 20000; ++i) {
        // Each step moves by at least -1 and less than 1. The limits 1 and 99 keep the line inside
        // the axis range 0 to 100, so nothing is cut off at the plot's edge.
        y = std::clamp(y + random.bounded(2.0) - 1, 1.0, 99.0);
        points.append(QPointF(i, y));
    }
    ChartPointSeries *series = make(Line);
    fill(series, points);
    // With 20000 points over at most 400 pixel columns, 50 or more points fall into each column on
    // average.
    Shown shown(series, 0, 19999, 0, 100, QSize(400, 300));
    // The reference starts from the chart without the series, so axes and background are the same
    // in both pictures and only the line is compared.
    QImage expected = shown.empty;
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // The positions come from the series item itself, so both pictures use the same mapping
        // from values to pixels.
        QPointF last = shown.item()->screenPoint(points[0].x(), points[0].y());
        for (int i = 1; i < points.size(); ++i) {
            const QPointF next = shown.item()->screenPoint(points[i].x(), points[i].y());
            // The colour has to match the one set in make(), or the whole line would count as
            // different.
            ChartPainter::painter()->drawFillLine(&painter, last, next, QColor(200, 30, 30), 2);
            last = next;
        }
    }
    const ImageDifference difference = compareImages(shown.image, expected, 80);
    int inked = 0;
    for (int r = 0; r < expected.height(); ++r)
        for (int c = 0; c < expected.width(); ++c)
            inked += expected.pixel(c, r) != shown.empty.pixel(c, r);
    QVERIFY(inked > 1000);
    // Less than one percent of the inked pixels may differ: with 20000 inked, at most 199. The
    // check that inked is above 1000 keeps this limit from being met, or missed, by a nearly empty
    // picture.
    QVERIFY2(difference.pixels >= 0 && difference.pixels * 100 < inked, qPrintable(difference.describe()));
}

void tst_ChartLineAreaSeries::oddInputs_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<QPointF>>("points");
    // Each set tests one way in which ranges, sorting or joining can fail: nothing to draw, no
    // usable value, equal or unordered X. The huge range spans 2e300, which still fits a double,
    // though products of such numbers do not.
    const QList<QPair<const char *, QList<QPointF>>> sets = {
        {"empty", {}},
        {"one point", {{1, 1}}},
        {"all NaN", {{0, NaN}, {1, NaN}, {2, NaN}}},
        {"NaN X", {{NaN, 1}, {1, 2}, {2, 3}, {3, 1}}},
        {"huge range", {{0, -1e300}, {1, 1e300}, {2, 0}, {3, 1e-300}}},
        {"reversed", {{3, 1}, {2, 4}, {1, 2}, {0, 3}}},
        {"same X", {{1, 1}, {1, 4}, {1, 2}, {2, 2}}},
        {"infinite X", {{-Inf, 1}, {1, 2}, {2, 3}, {Inf, 1}}},
    };
    // Eight kinds with eight sets give 64 rows.
    for (int k = Line; k <= StackedSpline; ++k)
        for (const auto &set : sets)
            QTest::addRow("%s, %s", KindNames[k], set.first) << Kind(k) << set.second;
}

void tst_ChartLineAreaSeries::oddInputs()
{
    QFETCH(Kind, kind);
    QFETCH(QList<QPointF>, points);
    Chart chart;
    chart.resize(300, 200);
    ChartPointSeries *series = make(kind);
    fill(series, points);
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // Point items (markers shown) and plain point pairs (markers hidden).
    for (int round = 0; round < 4; ++round) {
        // The lowest bit of round turns the axes around and the first two rounds show markers, so
        // the four rounds cover every pairing of the two settings.
        const bool reversed = round & 1;
        series->setMarkerVisible(round < 2);
        view->axisX()->setReversed(reversed);
        view->axisY()->setReversed(reversed);
        RecordingPaintDevice device(QSize(300, 200));
        // The settings just changed may have dropped the tree, so it is built again before being
        // painted into the device.
        chart.grab();
        QVERIFY(tree(chart));
        QPainter painter(&device);
        tree(chart)->paint(&painter);
        painter.end();
        // Unlike in gapsBreakRuns(), no shape has to be there at all, since some sets leave
        // nothing to draw. Whatever is drawn must be finite.
        for (const RecordedShape &shape : device.shapes()) {
            for (const QPointF &p : shape.points)
                QVERIFY(finite(p));
            for (int i = 0; i < shape.path.elementCount(); ++i)
                QVERIFY(finite(shape.path.elementAt(i)));
        }
    }
}

void tst_ChartLineAreaSeries::plainPointsDrawLikeItems_data()
{
    QTest::addColumn<Kind>("kind");
    for (int k = Line; k <= StackedSpline; ++k)
        QTest::addRow("%s", KindNames[k]) << Kind(k);
}

void tst_ChartLineAreaSeries::plainPointsDrawLikeItems()
{
    // A series that draws nothing of a point on its own keeps its points as
    // plain pairs; the same series with items for its points (alternate
    // colours, which only the hidden markers and the hidden legend would
    // show) draws the same picture over the same automatic ranges.
    QFETCH(Kind, kind);
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    QList<QPointF> points;
    for (int i = 0; i < 300; ++i) {
        // X takes one of 200 values, 0 to 99.5 in halves. With 300 points some X must occur more
        // than once, so both forms have to put equal X in the same order to give the same picture.
        const double x = random.bounded(200) * 0.5;
        // About one value in ten is NaN and breaks the line. The others run from -20 to 79.9, so
        // areas lie on both sides of zero.
        const double y = random.bounded(10) == 0 ? NaN : random.bounded(1000) * 0.1 - 20;
        points.append({x, y});
    }
    // Index 0 stands for the series without alternate colours, index 1 for the one with them. The
    // points are drawn at random once, before the loop, so both sides get the same ones.
    QImage pictures[2];
    double ranges[2][4];
    bool plain[2];
    for (int side = 0; side < 2; ++side) {
        Chart chart;
        chart.resize(320, 240);
        chart.legend()->setVisible(false);
        ChartPointSeries *series = make(kind);
        series->setAlternateColor(side == 1);
        fill(series, points);
        chart.appendSeries(series);
        pictures[side] = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        auto *view = static_cast<ChartView2D *>(chart.views().first());
        ranges[side][0] = view->axisX()->minValue();
        ranges[side][1] = view->axisX()->maxValue();
        ranges[side][2] = view->axisY()->minValue();
        ranges[side][3] = view->axisY()->maxValue();
        auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->children().at(0));
        auto *item = viewItem->seriesItems().value(0);
        QVERIFY(item);
        // Recorded now and checked after the loop, because the chart and its items are gone at the
        // end of each turn.
        plain[side] = item->keepsPlainPoints();
        // Both forms hand out the same points in X order.
        QCOMPARE(item->pointCount(), int(points.size()));
        for (int i = 1; i < item->pointCount(); ++i)
            QVERIFY(!(item->pointAt(i)->valueX() < item->pointAt(i - 1)->valueX()));
    }
    const bool stacked = kind == Stacked || kind == StackedSpline;
    // Stacked kinds keep items even with plain settings, since each of their points carries a
    // computed bottom and top. For those two kinds the pictures compare items with items.
    QCOMPARE(plain[0], !stacked);
    QVERIFY(!plain[1]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ranges[0][i], ranges[1][i]);
    // No tolerance is allowed here, unlike in summaryDrawsTheSamePicture(), and a single differing
    // pixel fails.
    const ImageDifference difference = compareImages(pictures[0], pictures[1], 0);
    QVERIFY2(difference.pixels == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(difference.pixels)));
}

void tst_ChartLineAreaSeries::followsModel_data()
{
    QTest::addColumn<Kind>("kind");
    for (int k = Line; k <= StackedSpline; ++k)
        QTest::addRow("%s", KindNames[k]) << Kind(k);
}

void tst_ChartLineAreaSeries::followsModel()
{
    QFETCH(Kind, kind);
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    Chart chart;
    chart.resize(300, 200);
    ChartPointSeries *series = make(kind);
    chart.appendSeries(series);
    // The model has no parent and is deleted by hand near the end, while the series still uses it.
    auto *model = new QStandardItemModel(0, 2);
    QList<QPointF> reference; // what the model holds, kept by hand
    const auto row = [&random](int) {
        // Now and then a value that is no number.
        const double y = random.bounded(10) == 0 ? NaN : random.bounded(100.0);
        return QPointF(random.bounded(50.0), y);
    };
    // A row is written in two steps, X in column 0 and then Y in column 1. The model reports each,
    // so the series passes through a half-written row.
    const auto setRow = [&](int r, const QPointF &p) {
        model->setData(model->index(r, 0), p.x());
        model->setData(model->index(r, 1), p.y());
    };
    // The model is still empty here, so every point the series ever holds must come from following
    // later changes.
    series->setModel(model);
    for (int step = 0; step < 200; ++step) {
        const int n = int(reference.size());
        switch (random.bounded(5)) {
        case 0: { // insert
            // The bound n + 1 allows the place after the last row, so rows are also appended, and
            // an empty model can be filled.
            const int at = random.bounded(n + 1);
            const int count = 1 + random.bounded(3);
            QList<QPointF> rows;
            for (int i = 0; i < count; ++i)
                rows.append(row(i));
            // The rows arrive blank and are filled afterwards, so the series has to follow an
            // insertion and then the changes to the new rows.
            model->insertRows(at, count);
            for (int i = 0; i < count; ++i) {
                setRow(at + i, rows[i]);
                reference.insert(at + i, rows[i]);
            }
            break;
        }
        case 1: // remove
            if (n) {
                const int at = random.bounded(n);
                // The count is cut at the last row: with 5 rows and at = 4, only 1 can go.
                const int count = std::min(n - at, 1 + random.bounded(3));
                model->removeRows(at, count);
                reference.remove(at, count);
            }
            break;
        case 2: // change
            if (n) {
                const int at = random.bounded(n);
                const QPointF p = row(0);
                setRow(at, p);
                reference[at] = p;
            }
            break;
        case 3: // move one row through take and insert
            if (n > 1) {
                const int from = random.bounded(n);
                const int to = random.bounded(n);
                // The row is taken out first, so the target counts in the shortened list, just as
                // in QList::move(). Moving row 0 of a, b, c to 2 leaves b, c and then gives b, c,
                // a on both sides.
                model->insertRow(to, model->takeRow(from));
                reference.move(from, to);
            }
            break;
        case 4: // reset
            // Only one in eight of these turns clears the model, so that it has time to grow in
            // between.
            if (random.bounded(8) == 0) {
                model->clear();
                // Clearing a QStandardItemModel removes its columns as well. Without two columns
                // again, the indexes used by setRow() would not be valid.
                model->setColumnCount(2);
                reference.clear();
            }
            break;
        }
        // The lengths are compared after every step, before the loop reads the series at indexes
        // taken from the reference.
        QCOMPARE(series->count(), reference.size());
        for (int i = 0; i < reference.size(); ++i) {
            const ChartDataPoint *p = series->at(i);
            // Values pass through the model unchanged, so they are compared exactly. NaN never
            // equals itself and needs the extra test.
            QVERIFY2(p->valueX() == reference[i].x()
                         && (p->valueY() == reference[i].y()
                             || (std::isnan(p->valueY()) && std::isnan(reference[i].y()))),
                     qPrintable(QStringLiteral("step %1 row %2").arg(step).arg(i)));
        }
        // Drawing at every tenth step lets several changes gather between two drawings, so the
        // items also have to cope with more than one change at a time.
        if (step % 10 == 0)
            chart.grab();
    }
    // The series outlives its model here, and the chart must still draw and have a tree
    // afterwards.
    delete model;
    chart.grab();
    QVERIFY(tree(chart));
}

// These tests grab pictures of widgets, so they need the application object this macro creates.
QTEST_MAIN(tst_ChartLineAreaSeries)
#include "tst_chartlineareaseries.moc"
