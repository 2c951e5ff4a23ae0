// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/charttitle.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "chartaxisitem.h"
#include "chartview2d_p.h"

#include <zarveltestseed.h>

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

// Checks the 2D view of a chart from outside and inside: axis layout, hit testing, label
// placement, marker painting, deletion by the host and repainting after an edit. A test builds its
// own chart or view, lays it out by painting or through ViewTree, then reads the resulting items
// through the private headers. The item tree exists only once a paint has made it and may be
// dropped by a change, so the tests paint again after a change and fetch their items anew. No
// state passes from one test to the next. The enum is declared a metatype here so that a data
// table can carry it as a column.
Q_DECLARE_METATYPE(ChartHitInfo::HitInfoTest)

namespace {
// Both corners belong to the rectangle, as QRect counts them: edges(0, 0, 399, 299) is 400 wide
// and 300 high, and edges(0, 0, -1, -1) is the null rectangle a default QRect holds.
QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

// An axis whose room is exactly its line: no ticks, labels or title.
void bareAxis(ChartAxis *axis, int size)
{
    axis->label()->setVisible(false);
    axis->tickMarks()->setVisible(false);
    axis->title()->setVisible(false);
    // Thickness runs across the axis line, so it is a width for a Y axis and a height for an X
    // axis. With the parts above hidden, nothing else adds to it, which lets the layout tests
    // expect exact numbers.
    axis->setThickness(size);
}

// The item tree of one view outside any chart, laid out in rect.
struct ViewTree
{
    // Takes only a borrowed pointer: the view has to outlive this object, which the tests ensure
    // by declaring the view first.
    explicit ViewTree(ChartView2D *view)
        : view(view)
    {
        // The item is created without a parent, so the unique_ptr is its one owner and frees it
        // together with this object.
        item.reset(static_cast<Chart2DViewItem *>(ChartView2DPrivate::get(view)->createItem(nullptr)));
        // The child items must exist and the ranges be known before a test calls calculateItem, so
        // both steps are done here in this order.
        item->createItem();
        item->updateRange();
    }
    Chart2DViewAxisItem *axisItem(ChartAxis *axis) const
    {
        // The form item finds the axis item by its axis. The cast is unchecked and relies on a 2D
        // view's axis items being of this type.
        return static_cast<Chart2DViewAxisItem *>(item->viewFormItem()->axisItem(axis));
    }
    ChartView2D *view;
    std::unique_ptr<Chart2DViewItem> item;
};

// Null until the chart has painted, and possibly null again after a change. The pointer should be
// fetched afresh after a change instead of being kept, except where a test wants to know whether
// the tree was replaced.
Chart2DItem *tree(Chart &chart)
{
    return ChartPrivate::get(&chart)->item;
}

ChartHitInfo hitAt(Chart &chart, const QPoint &at, unsigned long mask = ChartHitInfo::HitAllElements)
{
    // A change that dropped the tree leaves nothing to hit until the next paint.
    ChartHitInfo info;
    if (tree(chart))
        tree(chart)->hitTest(at, &info, mask);
    return info;
}

void showAndPaint(Chart &chart)
{
    // Grabbing renders the widget into a pixmap and so runs a paint without showing a window. That
    // paint builds and lays out the item tree the tests then read.
    chart.grab();
    QVERIFY(tree(chart));
}

ChartPointSeries *pointSeries(const QList<QPointF> &points)
{
    auto *series = new ChartPointSeries;
    // On a numerical scale the x numbers are used as positions. The default scale would place
    // points by their order, so {5, 3} would not sit at x 5.
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Labels are off because they can take room from the plot and shift it; tests about labels
    // turn them on again.
    series->label()->setVisible(false);
    series->addXY(points);
    return series;
}
} // namespace

// QtTest runs each private slot as a test and calls a slot ending in _data first, to fill the
// table for the test of the same name. A new test has to be declared here to be run.
class tst_ChartView2D : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void axesOfANewView();
    void layoutExample();
    void axesSharingASideAreTenApart();
    void viewRectEndsAboveTheXAxis();
    void labelAboveTheViewRunsASecondPass();
    void seriesBindToTheirAxes();
    void qualitativeAndNumericalArguments();
    void hitTestTable_data();
    void hitTestTable();
    void hitGridAgreesWithTheWalk();
    void labelAngle_data();
    void labelAngle();
    void nanPointPaintsNothing();
    void copiedMarkersMatchPaintedOnes_data();
    void copiedMarkersMatchPaintedOnes();
    void deletedWhileShown();
    void axisDeletedByTheHost_data();
    void axisDeletedByTheHost();
    void pointEditShowsWithoutRebuild_data();
    void pointEditShowsWithoutRebuild();
    void dataLabelsStayOffTheAxes();
};

void tst_ChartView2D::axesOfANewView()
{
    ChartView2D view;
    // The first number is read from the view and not assumed; only the order after it is fixed: X,
    // Y, secondary X, secondary Y.
    const unsigned first = view.axisX()->axisID();
    QCOMPARE(view.axisY()->axisID(), first + 1);
    QCOMPARE(view.secondaryAxisX()->axisID(), first + 2);
    QCOMPARE(view.secondaryAxisY()->axisID(), first + 3);
    QCOMPARE(view.axis(first + 2), view.secondaryAxisX());
    // One past the last of the four axes, and zero below, are numbers no axis of this view has;
    // the lookup answers null for them.
    QCOMPARE(view.axis(first + 4), nullptr);
    QCOMPARE(view.axis(0), nullptr);
    QVERIFY(!view.secondaryAxisX()->isVisible());
    QVERIFY(!view.secondaryAxisY()->isVisible());
    QCOMPARE(view.secondaryAxisY()->alignment(), ChartAxis::AxisFar);
    QVERIFY(view.secondaryAxisX()->isSecondary());
    QVERIFY(!view.isZoomEnabled());
    QVERIFY(view.isScrollBarEnabled());
}

void tst_ChartView2D::layoutExample()
{
    // A 400 x 300 view without titles, a Y axis 30 and an X axis 18 wide.
    ChartView2D view;
    // The rest follows by subtraction: 300 - 18 = 282 is where the Y axis ends and the X axis
    // begins, and the X axis starts at 30, right of the Y axis. The plot spans the same height one
    // pixel higher, from -1 to 281.
    bareAxis(view.axisY(), 30);
    bareAxis(view.axisX(), 18);
    ViewTree t(&view);
    QRect rect = edges(0, 0, 399, 299);
    t.item->calculateItem(rect, -1);
    QCOMPARE(t.axisItem(view.axisY())->bounds(), edges(0, 0, 30, 282));
    QCOMPARE(t.axisItem(view.axisX())->bounds(), edges(30, 282, 400, 300));
    QCOMPARE(t.item->viewFormItem()->bounds(), edges(30, -1, 400, 281));
    QCOMPARE(view.boundingRect(), edges(0, 0, 400, 300));

    // Reached again after a layout in another size.
    QRect small = edges(0, 0, 99, 99);
    // A 100 x 100 layout in between must leave nothing behind: the plot has to come out as after
    // the first pass.
    t.item->calculateItem(small, -1);
    t.item->calculateItem(rect, -1);
    QCOMPARE(t.item->viewFormItem()->bounds(), edges(30, -1, 400, 281));
}

// The chart's view rectangle is the 2D views' rectangles less a shown X
// axis; without a 2D view it is the null rectangle.
void tst_ChartView2D::viewRectEndsAboveTheXAxis()
{
    Chart chart;
    chart.resize(400, 300);
    chart.setBorderVisible(false);
    QCOMPARE(chart.viewRect(), edges(0, 0, -1, -1));
    // Appending a series is what gives the chart its view. Before this line viewRect is null,
    // after it views().first() can be used even though nothing has been painted.
    chart.appendSeries(pointSeries({ { 0, 0 }, { 1, 10 } }));
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    showAndPaint(chart);
    // Bounds are meaningful only after the paint above has laid the chart out, so they are read
    // here and not earlier.
    const QRect bounds = view->boundingRect();
    const int axisHeight = view->axisX()->boundingRect().height();
    QVERIFY(!bounds.isEmpty());
    QVERIFY(axisHeight > 0);
    // Only the bottom edge moves. With a bottom of 289 and an axis 20 high, the expected bottom is
    // 269.
    QCOMPARE(chart.viewRect(), edges(bounds.left(), bounds.top(), bounds.right(), bounds.bottom() - axisHeight));

    // A hidden axis takes no height off, so after the next paint the two rectangles are equal.
    view->axisX()->setVisible(false);
    showAndPaint(chart);
    QCOMPARE(chart.viewRect(), view->boundingRect());
}

void tst_ChartView2D::axesSharingASideAreTenApart()
{
    ChartView2D view;
    bareAxis(view.axisY(), 30);
    bareAxis(view.axisX(), 18);
    bareAxis(view.secondaryAxisY(), 20);
    // A secondary axis starts hidden and on the far side. Both have to be changed before it shares
    // the left side with the primary Y axis.
    view.secondaryAxisY()->setVisible(true);
    view.secondaryAxisY()->setAlignment(ChartAxis::AxisNear);
    ViewTree t(&view);
    QRect rect = edges(0, 0, 399, 299);
    t.item->calculateItem(rect, -1);
    // The secondary axis is placed first, at the edge; the primary one 10
    // pixels further in.
    QCOMPARE(t.axisItem(view.secondaryAxisY())->bounds(), edges(0, 0, 20, 282));
    // The secondary axis ends at 20, the gap of 10 puts the primary one at 30, and its own 30 take
    // it to 60, where the plot begins.
    QCOMPARE(t.axisItem(view.axisY())->bounds(), edges(30, 0, 60, 282));
    QCOMPARE(t.item->viewFormItem()->bounds().left(), 60);
}

void tst_ChartView2D::labelAboveTheViewRunsASecondPass()
{
    // A label that sticks out above: the view's top edge comes down by the
    // overhang, once.
    Chart chart;
    chart.resize(400, 300);
    chart.setBorderVisible(false);
    auto *series = pointSeries({{0, 0}, {1, 10}});
    series->label()->setVisible(true);
    // At 90 degrees the label stands straight above its point.
    series->label()->setAngle(90);
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // Fixing the range at 0 to 10 puts the point with value 10 on the plot's top edge, so its
    // label has to stick out. An automatic range could leave room above it and hide the effect.
    view->axisY()->setFixedRange(0, 10);
    view->axisY()->setAutoRange(false);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    // Copied by value, because the item it comes from may not survive the next change and paint.
    const QRect plot = viewItem->viewFormItem()->bounds();
    // Without labels the plot would start right at the view's top.
    series->label()->setVisible(false);
    showAndPaint(chart);
    // Fetched again after the paint: the item used above may belong to a tree that is gone.
    auto *plain = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    const QRect plainPlot = plain->viewFormItem()->bounds();
    const int plainTop = plain->boundingRect().top();
    QVERIFY2(plot.top() > plainPlot.top(), qPrintable(QStringLiteral("%1 vs %2").arg(plot.top()).arg(plainPlot.top())));
    // The label of the top point now fits: its box starts at or below the view's top.
    series->label()->setVisible(true);
    showAndPaint(chart);
    auto *again = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    // Hiding and showing the label gives the very same plot, so the overhang does not add up over
    // repeated layouts.
    QCOMPARE(again->viewFormItem()->bounds(), plot);
    // The view's top edge came down exactly as far as the plot's.
    QCOMPARE(plainTop, 10);
    // The view's top without labels is 10. An overhang of 12, say, would put the view's top at 22
    // and the plot's top 12 lower than before.
    QCOMPARE(plot.top() - plainPlot.top(), again->boundingRect().top() - 10);
}

void tst_ChartView2D::seriesBindToTheirAxes()
{
    Chart chart;
    chart.resize(400, 300);
    auto *a = pointSeries({{0, 1}});
    auto *b = pointSeries({{0, 2}});
    // Only the Y axis differs between the two series, so both still share one view and one X axis.
    b->setSecondaryAxisY(true);
    chart.appendSeries(a);
    chart.appendSeries(b);
    QCOMPARE(chart.views().size(), 1);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    const QList<ChartSeriesItem *> items = viewItem->seriesItems();
    QCOMPARE(items.size(), 2);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // Series items stand in the order the series were appended: 0 is a, 1 is b.
    auto *ia = static_cast<Chart2DViewSeriesItem *>(items.at(0));
    auto *ib = static_cast<Chart2DViewSeriesItem *>(items.at(1));
    QCOMPARE(ia->axisItemX()->axis(), view->axisX());
    QCOMPARE(ia->axisItemY()->axis(), view->axisY());
    QCOMPARE(ib->axisItemX()->axis(), view->axisX());
    QCOMPARE(ib->axisItemY()->axis(), view->secondaryAxisY());
    // Being bound to the secondary axis does not show it; the host has to do that itself.
    QVERIFY(!view->secondaryAxisY()->isVisible());
}

void tst_ChartView2D::qualitativeAndNumericalArguments()
{
    Chart chart;
    chart.resize(400, 300);
    // Built by hand instead of by pointSeries, because this half needs the default scale. There a
    // point's position is its order, 0 and 1, and the number given, 20, survives as its axis
    // label.
    auto *series = new ChartPointSeries;
    series->addXY(10, 5);
    series->addXY(20, 7);
    chart.appendSeries(series);
    showAndPaint(chart);
    QCOMPARE(series->at(0)->valueX(), 0.0);
    QCOMPARE(series->at(1)->valueX(), 1.0);
    QCOMPARE(series->at(1)->axisLabelX(), QStringLiteral("20"));

    // The same two points on a numerical scale keep their x numbers, 10 and 20, as positions.
    auto *numeric = new ChartPointSeries;
    numeric->setXScaleType(ChartSeries2D::ScaleNumerical);
    numeric->addXY(10, 5);
    numeric->addXY(20, 7);
    Chart other;
    other.resize(400, 300);
    other.appendSeries(numeric);
    showAndPaint(other);
    QCOMPARE(numeric->at(0)->valueX(), 10.0);
    QCOMPARE(numeric->at(1)->valueX(), 20.0);
}

void tst_ChartView2D::hitTestTable_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("mask");
    QTest::addColumn<ChartHitInfo::HitInfoTest>("hit");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pointIndex");

    const int all = ChartHitInfo::HitAllElements;
    // index/pointIndex: -1 = not checked, -2 = the X axis id, -3 = the Y axis id
    QTest::newRow("third point of the second series") << "b2" << all << ChartHitInfo::HitDataPoint << 1 << 2;
    QTest::newRow("first point of the first series") << "a0" << all << ChartHitInfo::HitDataPoint << 0 << 0;
    // The second series has markers of size 9, so its box reaches about 4.5 pixels from the
    // centre: 3 is inside, 5 is outside and falls through to the view.
    QTest::newRow("3 px off a point, inside its box") << "b2+3" << all << ChartHitInfo::HitDataPoint << 1 << 2;
    QTest::newRow("5 px off a point, outside its box") << "b2+5" << all << ChartHitInfo::HitView << -2 << -3;
    // An element left out of the mask is passed over and what lies beneath answers: the view for a
    // point, the chart area for a title.
    QTest::newRow("point without HitDataPoint") << "b2" << int(ChartHitInfo::HitView) << ChartHitInfo::HitView
                                                << -2 << -3;
    QTest::newRow("empty plot area") << "plot" << all << ChartHitInfo::HitView << -2 << -3;
    // A hit on an axis carries that axis's number in index, while a hit on the view carries the X
    // axis in index and the Y axis in pointIndex.
    QTest::newRow("on the Y axis") << "yaxis" << all << ChartHitInfo::HitAxis << -3 << -1;
    QTest::newRow("on the X axis") << "xaxis" << all << ChartHitInfo::HitAxis << -2 << -1;
    QTest::newRow("title") << "title" << all << ChartHitInfo::HitTitle << -1 << -1;
    QTest::newRow("title without HitTitle") << "title" << int(ChartHitInfo::HitView) << ChartHitInfo::HitChartArea
                                            << -1 << -1;
    QTest::newRow("legend") << "legend" << all << ChartHitInfo::HitLegend << -1 << -1;
    QTest::newRow("chart margin") << "margin" << all << ChartHitInfo::HitChartArea << -1 << -1;
    QTest::newRow("outside the chart") << "outside" << all << ChartHitInfo::HitNone << -1 << -1;
}

void tst_ChartView2D::hitTestTable()
{
    QFETCH(QString, where);
    QFETCH(int, mask);
    QFETCH(ChartHitInfo::HitInfoTest, hit);
    QFETCH(int, index);
    QFETCH(int, pointIndex);

    Chart chart;
    chart.resize(500, 400);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Title"));
    chart.appendTitle(title);
    chart.legend()->setVisible(true);
    auto *a = pointSeries({{1, 1}, {2, 4}, {3, 9}});
    a->setName(QStringLiteral("a"));
    auto *b = pointSeries({{1, 2}, {2, 3}, {3, 5}});
    b->setName(QStringLiteral("b"));
    // The rows 3 and 5 pixels off a point depend on this size and must change with it.
    b->setMarkerSize(9);
    chart.appendSeries(a);
    chart.appendSeries(b);
    showAndPaint(chart);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    // Gives the pixel of a point as laid out by the last paint. Screen points are fractional, so
    // they are rounded to the nearest pixel, not cut off.
    const auto pointAt = [&](ChartPointSeries *s, int i) {
        auto *series = static_cast<ChartPointSeriesItem *>(viewItem->seriesItems().at(s == a ? 0 : 1));
        auto *item = static_cast<ChartPointSeriesPointItem *>(series->pointsItem()->at(i));
        const QPointF p = item->screenPoint();
        return QPoint(int(std::round(p.x())), int(std::round(p.y())));
    };
    const QRect plot = viewItem->viewFormItem()->bounds();
    QPoint at;
    // Turns the name from the table into a pixel. A name that matches no branch ends at (600, 10),
    // beyond the 500 x 400 chart, so a new row needs a branch of its own or it tests the outside.
    if (where == QLatin1String("b2"))
        at = pointAt(b, 2);
    else if (where == QLatin1String("a0"))
        at = pointAt(a, 0);
    else if (where == QLatin1String("b2+3"))
        at = pointAt(b, 2) + QPoint(3, -3);
    else if (where == QLatin1String("b2+5"))
        at = pointAt(b, 2) + QPoint(5, 0);
    else if (where == QLatin1String("plot"))
        at = QPoint(plot.left() + 3, plot.top() + 3);
    else if (where == QLatin1String("yaxis"))
        at = static_cast<Chart2DViewAxisItem *>(viewItem->viewFormItem()->axisItem(view->axisY()))->bounds().center();
    else if (where == QLatin1String("xaxis"))
        at = static_cast<Chart2DViewAxisItem *>(viewItem->viewFormItem()->axisItem(view->axisX()))->bounds().center();
    else if (where == QLatin1String("title"))
        at = static_cast<ChartTitleItem *>(tree(chart)->titlesItem()->at(0))->anchor() + QPoint(0, 8);
    else if (where == QLatin1String("legend"))
        at = tree(chart)->legendItem()->rect().center();
    else if (where == QLatin1String("margin"))
        at = QPoint(4, 200);
    else
        at = QPoint(600, 10);

    const ChartHitInfo info = hitAt(chart, at, ulong(mask));
    QCOMPARE(info.hitInfo(), hit);
    // Axis numbers are known only once the chart exists, so the table holds codes that are
    // resolved here. The -1 for "not checked" must be sorted out before the call, since as a
    // quint32 it would become 4294967295.
    const auto expected = [&](int code) -> quint32 {
        return code == -2 ? view->axisX()->axisID() : code == -3 ? view->axisY()->axisID() : quint32(code);
    };
    if (index != -1)
        QCOMPARE(info.index(), expected(index));
    if (pointIndex != -1)
        QCOMPARE(info.pointIndex(), expected(pointIndex));
}

void tst_ChartView2D::hitGridAgreesWithTheWalk()
{
    // Dense overlapping points: the indexed test must name the same first
    // point in order that asking each point item in turn names.
    Chart chart;
    chart.resize(600, 400);
    // A fixed seed gives the same points and probes on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    QList<QPointF> points;
    for (int i = 0; i < 3000; ++i)
        points.append(QPointF(random.bounded(100.0), random.bounded(100.0)));
    auto *series = pointSeries(points);
    // In a 600 x 400 chart 3000 points have at most 80 square pixels each, while a marker of size
    // 12 spans a box of up to 144. Many probes therefore lie in several boxes at once, which is
    // where the order of points matters.
    series->setMarkerSize(12);
    chart.appendSeries(series);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    auto *seriesItem = static_cast<ChartPointSeriesItem *>(viewItem->seriesItems().at(0));
    int hits = 0;
    for (int k = 0; k < 4000; ++k) {
        // Runs from -10 to 609 across and -10 to 409 down, so some probes fall outside the chart,
        // where both ways must report no hit.
        const QPoint at(random.bounded(620) - 10, random.bounded(420) - 10);
        ChartHitInfo walk;
        bool walked = false;
        // The slow reference: asks the point items in their order and stops at the first that is
        // hit.
        for (GraphicsItem *item : seriesItem->pointsItem()->children()) {
            if (item->hitTest(at, &walk, ChartHitInfo::HitAllElements)) {
                walked = true;
                break;
            }
        }
        ChartHitInfo indexed;
        const bool found = seriesItem->hitTest(at, &indexed, ChartHitInfo::HitAllElements);
        QCOMPARE(found, walked);
        if (found) {
            ++hits;
            QCOMPARE(indexed.pointIndex(), walk.pointIndex());
        }
    }
    // Keeps the comparison from passing on misses alone: more than a quarter of the 4000 probes
    // must hit a point.
    QVERIFY(hits > 1000);
}

void tst_ChartView2D::labelAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("reversedX");
    QTest::addColumn<bool>("reversedY");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << 45 << false << false << false << 45.0;
    // Reversing X mirrors the angle left to right, 180 - 45 = 135; reversing Y mirrors it top to
    // bottom, giving -45.
    QTest::newRow("reversed X") << 45 << true << false << false << 135.0;
    QTest::newRow("reversed Y") << 45 << false << true << false << -45.0;
    // Rotation swaps the axes, 90 - 30 = 60. The row uses 30 because 45 would map to itself and
    // prove nothing.
    QTest::newRow("rotated") << 30 << false << false << true << 60.0;
}

void tst_ChartView2D::labelAngle()
{
    QFETCH(int, angle);
    QFETCH(bool, reversedX);
    QFETCH(bool, reversedY);
    QFETCH(bool, rotated);
    QFETCH(double, expected);
    Chart chart;
    chart.resize(400, 300);
    // One point gives exactly one label item, so index 0 below can only be its label.
    auto *series = pointSeries({{1, 1}});
    series->label()->setVisible(true);
    series->label()->setAngle(angle);
    chart.appendSeries(series);
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    view->axisX()->setReversed(reversedX);
    view->axisY()->setReversed(reversedY);
    view->setRotated(rotated);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    QCOMPARE(viewItem->labelsItem()->count(), 1);
    auto *label = static_cast<ChartPointSeriesLabelItem *>(viewItem->labelsItem()->at(0));
    QCOMPARE(label->locationAngle(), expected);
}

void tst_ChartView2D::nanPointPaintsNothing()
{
    // A point without a value takes no part in the range and paints
    // nothing; its neighbour still paints and is hit.
    Chart chart;
    chart.resize(300, 300);
    auto *series = pointSeries({{1, 1}, {2, qQNaN()}, {3, 2}});
    series->setMarkerSize(20);
    chart.appendSeries(series);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    auto *seriesItem = static_cast<ChartPointSeriesItem *>(viewItem->seriesItems().at(0));
    // Paints one item alone on white and counts the pixels that changed. The image is as large as
    // the chart, so the item's coordinates fit it without shifting.
    const auto painted = [](GraphicsItem *item) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        item->paint(&p);
        // Ends painting before the pixels are read back.
        p.end();
        int marked = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x)
                marked += image.pixel(x, y) != qRgb(255, 255, 255);
        }
        return marked;
    };
    QCOMPARE(painted(seriesItem->pointsItem()->at(1)), 0);
    QVERIFY(painted(seriesItem->pointsItem()->at(2)) > 100);
    auto *neighbour = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->at(2));
    ChartHitInfo info;
    QVERIFY(seriesItem->hitTest(neighbour->screenPoint().toPoint(), &info, ChartHitInfo::HitAllElements));
    // The point without a value keeps its place in the numbering, so its neighbour is still 2 and
    // not 1.
    QCOMPARE(info.pointIndex(), 2u);
    // The whole series paints the two others alone.
    QCOMPARE(painted(seriesItem), painted(seriesItem->pointsItem()->at(0)) + painted(neighbour));
}

void tst_ChartView2D::copiedMarkersMatchPaintedOnes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("circle 8") << int(ChartMarker::Circle) << 8 << 1.0 << false;
    QTest::newRow("circle 9, smooth") << int(ChartMarker::Circle) << 9 << 1.0 << true;
    QTest::newRow("star 14") << int(ChartMarker::Star) << 14 << 1.0 << false;
    QTest::newRow("square 7 at ratio 2") << int(ChartMarker::Square) << 7 << 2.0 << false;
    QTest::newRow("triangle 12 at ratio 2") << int(ChartMarker::Triangle) << 12 << 2.0 << true;
}

void tst_ChartView2D::copiedMarkersMatchPaintedOnes()
{
    // The series item copies one picture of the marker to every point; the
    // result must be what painting each point's marker gives.
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(double, scale);
    QFETCH(bool, antialiased);
    Chart chart;
    chart.resize(300, 200);
    QRandomGenerator random(3);
    QList<QPointF> points;
    for (int i = 0; i < 200; ++i)
        points.append(QPointF(random.bounded(10.0), random.bounded(10.0)));
    auto *series = pointSeries(points);
    series->setMarkerType(ChartMarker::Type(type));
    series->setMarkerSize(size);
    // One point has a colour of its own, so a picture shared by all points would be wrong for it.
    // The comparison covers that case too.
    series->at(5)->setColor(QColor(200, 30, 30));
    chart.appendSeries(series);
    showAndPaint(chart);
    auto *viewItem = static_cast<Chart2DViewItem *>(tree(chart)->viewsItem()->at(0));
    auto *seriesItem = static_cast<ChartPointSeriesItem *>(viewItem->seriesItems().at(0));
    // The image grows by the scale and the painter scales with it, so the item still draws in 300
    // x 200 units: at ratio 2 these fill 600 x 400 pixels.
    const auto render = [&](GraphicsItem *item) {
        QImage image(QSize(300, 200) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(250, 250, 240));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        p.scale(scale, scale);
        item->paint(&p);
        return image;
    };
    // The two renderings take different paths: the series item copies its marker picture, while
    // the points item below it paints marker by marker.
    const QImage copied = render(seriesItem);
    const QImage painted = render(seriesItem->pointsItem());
    int worst = 0;
    int marked = 0;
    for (int y = 0; y < copied.height(); ++y) {
        for (int x = 0; x < copied.width(); ++x) {
            const QRgb a = copied.pixel(x, y);
            const QRgb b = painted.pixel(x, y);
            // Keeps the largest difference found in any colour channel of any pixel, so a single
            // badly placed marker is enough to fail.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            marked += b != qRgb(250, 250, 240);
        }
    }
    // Counted on the reference picture, so two empty images cannot pass as equal.
    QVERIFY(marked > 500);
    // A channel may differ by up to 3 of 255, which leaves room for rounding when a picture is
    // blended but not for a shifted marker.
    QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));
}

void tst_ChartView2D::deletedWhileShown()
{
    // A host deletes a title, a series and the whole view while the chart
    // shows them; painting and hit tests go on.
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(true);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("gone soon"));
    chart.appendTitle(title);
    auto *a = pointSeries({{1, 1}, {2, 2}});
    a->label()->setVisible(true);
    auto *b = pointSeries({{1, 3}});
    chart.appendSeries(a);
    chart.appendSeries(b);
    showAndPaint(chart);
    delete title;
    // Tests the moment between deletion and the next paint, when the tree may be gone or still be
    // the old one; hitAt copes with both.
    hitAt(chart, QPoint(200, 20));
    showAndPaint(chart);
    QCOMPARE(tree(chart)->titlesItem()->count(), 0);
    delete a;
    hitAt(chart, QPoint(200, 150));
    showAndPaint(chart);
    delete chart.views().first();
    QVERIFY(chart.views().isEmpty());
    showAndPaint(chart);
    // The pixel that lay in the view before now belongs to the bare chart area.
    QCOMPARE(hitAt(chart, QPoint(200, 150)).hitInfo(), ChartHitInfo::HitChartArea);

    // The chart goes while a title of its own is still there.
    auto *other = new Chart;
    other->appendTitle(new ChartTitle);
    other->grab();
    delete other;
}

void tst_ChartView2D::axisDeletedByTheHost_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("inSignal");
    QTest::addColumn<bool>("formToo");
    // Four axes, inside and outside a signal, make eight rows; the ninth deletes the form as well.
    // The number indexes the axes in the order X, Y, secondary X, secondary Y.
    for (int which = 0; which < 4; ++which) {
        QTest::addRow("axis %d", which) << which << false << false;
        QTest::addRow("axis %d inside a mouse signal", which) << which << true << false;
    }
    QTest::newRow("axis and form inside a mouse signal") << 0 << true << true;
}

// Axes and the form are handed out to the host, which may delete them at
// any time, also inside the chart's own mouse signal; the view then does
// without them and deleting the chart afterwards deletes nothing twice.
void tst_ChartView2D::axisDeletedByTheHost()
{
    QFETCH(int, which);
    QFETCH(bool, inSignal);
    QFETCH(bool, formToo);
    auto *chart = new Chart;
    chart->resize(400, 300);
    // The chart has to track the mouse for the move events below to emit chartMouseTrack.
    chart->enableMouseTrackingMode();
    chart->appendSeries(pointSeries({{1, 1}, {2, 5}, {3, 2}}));
    auto *view = static_cast<ChartView2D *>(chart->views().first());
    const QList<ChartAxis *> axes{view->axisX(), view->axisY(), view->secondaryAxisX(), view->secondaryAxisY()};
    // The QPointer turns null when the axis is destroyed. That proves the deletion below and makes
    // the handler's delete harmless if the signal comes a second time.
    QPointer<ChartAxis> axis = axes.at(which);
    // Saved now, as the axis can no longer be asked for its number once it is deleted.
    const unsigned id = axis->axisID();
    showAndPaint(*chart);
    if (inSignal) {
        int emitted = 0;
        // Runs inside the chart's own mouse handling, so the axis disappears while the chart is
        // still at work on the event.
        connect(chart, &Chart::chartMouseTrack, chart, [&](ChartHitInfo *) {
            ++emitted;
            delete axis.data();
            if (formToo)
                delete view->form();
        });
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), QPointF(200, 150), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once and returns after the handler has run, so the count can be
        // checked on the next line.
        QApplication::sendEvent(chart, &move);
        QCOMPARE(emitted, 1);
        // More events reach the tree that still shows what was deleted.
        QApplication::sendEvent(chart, &move);
        QWheelEvent wheel(QPointF(200, 150), QPointF(200, 150), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
    } else {
        delete axis.data();
    }
    QVERIFY(!axis);
    QVERIFY(!view->axis(id));
    const ChartAxis *left[] = {view->axisX(), view->axisY(), view->secondaryAxisX(), view->secondaryAxisY()};
    // Only the getter of the deleted axis turns null; the other three keep their axes and do not
    // move up.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(left[i] == nullptr, i == which);
    QCOMPARE(view->form() == nullptr, formToo);
    view->setBackgroundColor(Qt::red);
    // Without a form the colour is not kept, so the getter returns an invalid one; with a form the
    // red set above is there.
    QCOMPARE(view->backgroundColor().isValid(), !formToo);
    // The next paint shows the chart without the axis; hit tests go on.
    showAndPaint(*chart);
    // The result is of no interest; the call only has to come back.
    hitAt(*chart, QPoint(200, 150));
    (void)chart->viewRect();
    // Deleted by hand because the destructor, run after the host's own deletions, is part of the
    // test.
    delete chart;
}

void tst_ChartView2D::pointEditShowsWithoutRebuild_data()
{
    QTest::addColumn<bool>("autoRange");
    QTest::newRow("fixed ranges") << false;
    QTest::newRow("automatic ranges") << true;
}

// A host changes one point's value and calls nothing more: the next paint
// shows it, painting only the point's old and new places while the ranges
// stay, with the same pixels there that a chart built from the edited data
// shows; hit tests find the point at its new place.
void tst_ChartView2D::pointEditShowsWithoutRebuild()
{
    QFETCH(bool, autoRange);
    QList<QPointF> data;
    // Gives x from 0 to 19 and y from 0 to 12. As 20 and 13 share no factor, no two of the 200
    // points coincide, so a hit at a point's place can be told by its index.
    for (int i = 0; i < 200; ++i)
        data.append(QPointF(i % 20, (i * 7) % 13));
    // The chart of the data, with fixed ranges or automatic ones.
    const auto build = [autoRange](Chart &chart, const QList<QPointF> &points) {
        chart.resize(500, 400);
        auto *series = pointSeries(points);
        series->setMarkerSize(8);
        chart.appendSeries(series);
        auto *view = static_cast<ChartView2D *>(chart.views().first());
        // The fixed ranges leave room for the later value 25, while an automatic range fitted to
        // values up to 12 has to grow.
        if (!autoRange) {
            view->axisX()->setFixedRange(-1, 20);
            view->axisX()->setAutoRange(false);
            view->axisY()->setFixedRange(-1, 30);
            view->axisY()->setAutoRange(false);
        }
        return std::make_pair(series, view);
    };
    Chart chart;
    chart.enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
    const auto [series, view] = build(chart, data);
    // Records the rectangle of every paint event the chart receives. It returns false so that the
    // event still reaches the chart and is painted.
    struct Paints : QObject
    {
        QList<QRect> rects;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                rects.append(static_cast<QPaintEvent *>(e)->rect());
            return false;
        }
    } paints;
    chart.installEventFilter(&paints);
    chart.show();
    // The first paint comes through the event loop once the window is up. It has to be over before
    // the tree is remembered and the list cleared, or it would be taken for the repaint of the
    // edit.
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QApplication::processEvents();
    Chart2DItem *treeBefore = tree(chart);
    QVERIFY(treeBefore);
    paints.rects.clear();

    // Point 45 sits at (5, 3): moved up to 25, inside the fixed range, or
    // beyond the automatic one.
    ChartDataPoint *point = series->at(45);
    // Point 45 works out as 45 % 20 = 5 and 315 % 13 = 3.
    QCOMPARE(point->valueY(), 3.0);
    point->setValueY(25);
    // The same edit in the plain data, from which the reference chart is built later.
    data[45].setY(25);
    // Nothing here asks for an update, so the chart has to schedule one itself; the macro runs the
    // event loop until a paint arrives or the wait times out.
    QTRY_VERIFY(!paints.rects.isEmpty());
    QApplication::processEvents();
    // The same pointer as before: the edit was shown by the existing tree, not by a new one.
    QVERIFY(tree(chart) == treeBefore);
    if (autoRange) {
        QVERIFY(view->axisY()->maxValue() >= 25);
    } else {
        // Old and new place lie above each other at x 5, so a painted area may be tall but must
        // stay narrow, under 60 of the chart's 500 pixels.
        for (const QRect &r : std::as_const(paints.rects))
            QVERIFY2(r.width() < 60 && r.height() < 400, qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
    }
    // Axis positions are read after the repaint, since a grown range moves the place of every
    // value.
    const QPoint at(int(view->axisX()->valueToPoint(5)), int(view->axisY()->valueToPoint(25)));
    QCOMPARE(hitAt(chart, at, ChartHitInfo::HitDataPoint).hitInfo(), ChartHitInfo::HitDataPoint);
    QCOMPARE(hitAt(chart, at, ChartHitInfo::HitDataPoint).pointIndex(), 45u);

    // The reference: the edited data in a chart of its own.
    Chart reference;
    build(reference, data);
    // Both images are brought to the same format so that their pixels can be compared directly.
    const QImage expected = reference.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A paint of the edited area alone gives what the whole paint gives.
    const QRect area(at - QPoint(30, 30), QSize(60, 60));
    QImage part(chart.size(), QImage::Format_ARGB32);
    // Magenta marks what was not painted: a pixel the partial paint missed would differ from the
    // whole picture.
    part.fill(Qt::magenta);
    // Drawn at the area's own corner, so a pixel has the same coordinates in part and in whole.
    chart.render(&part, area.topLeft(), QRegion(area));
    const QImage whole = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x)
            differing += whole.pixel(x, y) != expected.pixel(x, y);
    }
    // The edited chart must equal the freshly built one in all pixels, not only around the point.
    QCOMPARE(differing, 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            QCOMPARE(part.pixel(x, y), whole.pixel(x, y));
    }
}

// Data labels at every angle around points at the plot's edges and inside
// it: a label that is drawn lies off every axis and inside the chart; the
// labels of points well inside the plot at an angle pointing inwards are
// drawn.
void tst_ChartView2D::dataLabelsStayOffTheAxes()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 12; ++round) {
        Chart chart;
        chart.resize(random.bounded(250, 700), random.bounded(200, 500));
        QList<QPointF> points;
        for (int i = 0; i < 12; ++i)
            points.append(QPointF(random.bounded(0, 10), random.bounded(0, 10)));
        // The random values are whole numbers from 0 to 9, so these add three corners of the data,
        // where labels meet the axes, and one point in the middle.
        points.append({QPointF(0, 0), QPointF(9, 0), QPointF(0, 9), QPointF(4.5, 4.5)});
        auto *series = pointSeries(points);
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(true);
        series->label()->setAngle(random.bounded(0, 360));
        chart.appendSeries(series);
        auto *view = static_cast<ChartView2D *>(chart.views().first());
        view->axisY()->setShowZeroLevel(false);
        showAndPaint(chart);
        QList<QRectF> axes;
        for (ChartAxis *axis : {view->axisX(), view->axisY()})
            axes.append(QRectF(axis->boundingRect()));
        int drawn = 0;
        const QList<Chart2DViewSeriesLabelItem *> labels = tree(chart)->findChildren<Chart2DViewSeriesLabelItem *>();
        // A point has its label item even if the label is not drawn; whether it is drawn shows in
        // the placed flag.
        QCOMPARE(labels.size(), points.size());
        for (Chart2DViewSeriesLabelItem *label : labels) {
            if (!label->smartLabel()->placed)
                continue;
            const QRectF box = label->paintedBox();
            QVERIFY(!box.isNull());
            ++drawn;
            QVERIFY2(QRectF(chart.rect()).contains(box), qPrintable(QStringLiteral("round %1").arg(round)));
            for (const QRectF &axis : std::as_const(axes))
                QVERIFY2(!axis.intersects(box), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        // At least one label per round must be drawn, or the checks in the loop would have looked
        // at nothing.
        QVERIFY(drawn > 0);
    }
    // Straight down from a point on the X axis: over the axis, left out.
    Chart chart;
    chart.resize(400, 300);
    auto *series = pointSeries({{1, 0}, {2, 5}, {3, 10}});
    series->label()->setVisible(true);
    series->label()->setAngle(270);
    chart.appendSeries(series);
    showAndPaint(chart);
    const QList<Chart2DViewSeriesLabelItem *> labels = tree(chart)->findChildren<Chart2DViewSeriesLabelItem *>();
    QCOMPARE(labels.size(), 3);
    for (Chart2DViewSeriesLabelItem *label : labels) {
        // Y grows downwards, so this is true for a point from two pixels above the axis's top edge
        // on down. A label hanging from there would cover the axis.
        const bool onAxis = label->locationPoint().y() >= static_cast<ChartView2D *>(chart.views().first())
                                                                 ->axisX()->boundingRect().top() - 2;
        QCOMPARE(label->smartLabel()->placed, !onAxis);
    }
}

// Supplies main with the application object that widgets need. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_ChartView2D)
#include "tst_chartview2d.moc"
