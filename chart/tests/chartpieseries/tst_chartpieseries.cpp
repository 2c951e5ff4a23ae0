// SPDX-License-Identifier: MIT
// Pies and doughnuts, flat and 3D: slice angles against the shares worked
// out here (also over seeded random edits), hits by angle, setter clamps,
// label places, crowded labels kept apart, odd values, the 3D screen points
// and a pie bound to a model.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartdata.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartmodelcontroller.h>
#include <ZarvelChart/chartpieseries.h>

#include "chart_p.h"
#include "chartpieseries_p.h"
#include "chartdrawhelpers.h"

#include <zarveltestseed.h>

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {
// Builds pies and doughnuts in a chart, renders them with grab(), then reads the laid-out slice
// and label items through the library's private headers. Expected angles and fractions come from
// shares(), which works them out from the raw values, so the library's own arithmetic is not used
// to check itself. A grab has to come between a change and a look at the items, because painting
// is what carries pending changes into the layout. Points on the pie are given as angles from 3
// o'clock in radians; y grows downwards, so a growing angle runs clockwise.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const double Pi = 3.14159265358979323846;

// Takes the first view in the chart's item tree. The result is null when the tree does not exist,
// when it holds no view, or when that first view is not a pie view, since value(0) gives null on
// an empty list and the cast passes null on.
ChartPieViewItem *viewItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? qobject_cast<ChartPieViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

// An index past the last series gives null rather than an assertion, as value() falls back to a
// null pointer.
ChartPieSeriesItem *itemOf(Chart &chart, int index = 0)
{
    ChartPieViewItem *view = viewItemOf(chart);
    return view ? dynamic_cast<ChartPieSeriesItem *>(view->seriesItem()->children().value(index)) : nullptr;
}

// The list follows the child order, which the tests match one to one with the order the values
// were added in. A child of another type would stay in the list as null, so the indices do not
// shift. Without a laid-out pie the list is empty.
QList<ChartPieSeriesSliceItem *> slicesOf(Chart &chart)
{
    QList<ChartPieSeriesSliceItem *> slices;
    if (ChartPieSeriesItem *item = itemOf(chart)) {
        for (GraphicsItem *child : item->pointsItem()->children())
            slices.append(dynamic_cast<ChartPieSeriesSliceItem *>(child));
    }
    return slices;
}

// Labels hang under the view and not under the series item, so they are reached by a different
// path from the slices. The tests rely on label i belonging to slice i.
QList<ChartSliceLabelItem *> labelsOf(Chart &chart)
{
    QList<ChartSliceLabelItem *> labels;
    if (ChartPieViewItem *view = viewItemOf(chart)) {
        for (GraphicsItem *child : view->labelsItem()->children())
            labels.append(qobject_cast<ChartSliceLabelItem *>(child));
    }
    return labels;
}

// The shares a pie shows: one slice is whole when its value is a number;
// otherwise each finite value of zero or more over their sum.
QList<double> shares(const QList<double> &values)
{
    QList<double> out;
    // A lone value takes the whole turn even when it is 0 or -5; with further slices beside it,
    // the same -5 would get a share of 0. A lone NaN or infinity gets 0.
    if (values.size() == 1)
        return {std::isfinite(values[0]) ? 1.0 : 0.0};
    // Three values of 1e308 add up to 3e308, above the double maximum of about 1.8e308. Summed in
    // a long double with a wider range, the total stays finite and each share comes out as a
    // third.
    long double total = 0;
    for (double v : values)
        total += std::isfinite(v) && v >= 0 ? (long double)v : 0;
    // The total > 0 test keeps {0, 0, 0} from dividing 0 by 0, which would give NaN instead of
    // three zero shares. {4, -2, 4} gives 0.5, 0 and 0.5.
    for (double v : values)
        out.append(std::isfinite(v) && v >= 0 && total > 0 ? double(v / total) : 0.0);
    return out;
}

// The series must be fully set up before this call, since it ends with the grab that lays
// everything out. Slices added beforehand are kept, so values may be empty.
void makeChart(Chart &chart, ChartPieSeries *series, const QList<double> &values, const QSize &size = QSize(400, 400))
{
    chart.resize(size);
    chart.legend()->setVisible(false);
    for (double v : values)
        series->add(v);
    chart.appendSeries(series);
    chart.grab();
}

// The point at a clockwise angle from 3 o'clock (radians), at a fraction of
// the pie's radius from its centre.
QPoint at(const ChartPieSeriesItem *item, double angle, double fraction)
{
    // With the angle at -Pi / 4 the cosine is positive and the sine negative, so the point lands
    // up and to the right, halfway between 12 and 3 o'clock. Rounding to whole pixels moves it by
    // up to half a pixel each way, so callers choose fractions well away from an edge.
    const QRectF r = item->internalBoundingRect();
    const double radius = r.width() / 2 * fraction;
    return QPointF(r.center().x() + radius * std::cos(angle), r.center().y() + radius * std::sin(angle)).toPoint();
}

// Gives the index of the slice under the point, or -1 for a miss. The chart must have been painted
// with a pie in it, as the item is used without a null check.
int hitSlice(Chart &chart, const QPoint &point)
{
    ChartHitInfo info;
    if (!itemOf(chart)->hitTest(point, &info, ChartHitInfo::HitDataPoint))
        return -1;
    return int(info.m_pointIndex);
}
} // namespace

class tst_ChartPieSeries : public QObject
{
    Q_OBJECT
private slots:
    void angles_data();
    void angles();
    void hits();
    void setters_data();
    void setters();
    void randomEdits();
    void labelPlaces();
    void radialTurn_data();
    void radialTurn();
    void crowdedLabels_data();
    void crowdedLabels();
    void oddValues_data();
    void oddValues();
    void screenPoints();
    void wholeSlice3DFilled();
    void boundToModel();
};

void tst_ChartPieSeries::angles_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("rotation");
    // The first slice's start, clockwise from 3 o'clock, in quarter turns.
    QTest::addColumn<double>("startQuarters");

    // startQuarters is -1 - rotation / 90: no rotation starts at 12 o'clock (-1), 90 gives -2 and
    // -90 gives 0. A positive rotation therefore turns the start anticlockwise.
    QTest::newRow("1 and 3 from 12 o'clock") << QList<double>{1, 3} << 0 << -1.0;
    QTest::newRow("rotation 90 starts at 9 o'clock") << QList<double>{1, 3} << 90 << -2.0;
    QTest::newRow("rotation -90 starts at 3 o'clock") << QList<double>{2, 2, 4} << -90 << 0.0;
    QTest::newRow("single zero is whole") << QList<double>{0} << 0 << -1.0;
    QTest::newRow("single negative is whole") << QList<double>{-5} << 0 << -1.0;
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << 0 << -1.0;
    QTest::newRow("negative among positives") << QList<double>{4, -2, 4} << 0 << -1.0;
    // The finite values add up to 4, so the expected shares are 0.25, 0, 0, 0 and 0.75.
    QTest::newRow("NaN and infinities") << QList<double>{1, NaN, Inf, -Inf, 3} << 0 << -1.0;
    QTest::newRow("huge values whose sum overflows") << QList<double>{1e308, 1e308, 1e308} << 0 << -1.0;
}

void tst_ChartPieSeries::angles()
{
    QFETCH(QList<double>, values);
    QFETCH(int, rotation);
    QFETCH(double, startQuarters);
    // The same expectations serve the flat and the 3D pie, because both helpers report angles from
    // 3 o'clock. The 3D screen points use another zero, see screenPoints().
    for (bool solid : {false, true}) {
        Chart chart;
        ChartPieSeries *series = solid ? static_cast<ChartPieSeries *>(new ChartPieSeries3D) : new ChartPieSeries2D;
        series->setRotation(rotation);
        makeChart(chart, series, values);
        const QList<double> expected = shares(values);
        const QList<ChartPieSeriesSliceItem *> slices = slicesOf(chart);
        QCOMPARE(slices.size(), values.size());
        double start = startQuarters * Pi / 2;
        for (int i = 0; i < slices.size(); ++i) {
            const ChartPieDrawHelper *helper = slices[i]->pieDrawHelper();
            QVERIFY(helper);
            // An absolute tolerance is used because the expected start can be exactly 0, where a
            // relative comparison has nothing to scale by.
            QVERIFY2(std::fabs(helper->beginAngle() - start) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(std::fabs(helper->sweepAngle() - expected[i] * 2 * Pi) < 1e-9, qPrintable(QString::number(i)));
            // The expected start moves on by the share and not by the angle just read, so an error
            // in one slice is not carried into the expectation for the next. A slice with share 0
            // leaves it unchanged and must begin where its neighbour does.
            start += expected[i] * 2 * Pi;
        }
        // Painting odd values reaches the painter with nothing it chokes on.
        QVERIFY(!chart.grab().isNull());
    }
}

void tst_ChartPieSeries::hits()
{
    // Values 1 and 3: the first slice spans 12 to 3 o'clock.
    Chart chart;
    auto *pie = new ChartPieSeries2D;
    pie->label()->setVisible(false);
    // The zero in the middle takes no angle but still counts as a point, which is why hits on the
    // large slice report index 2 and not 1.
    makeChart(chart, pie, {1, 0, 3});
    ChartPieSeriesItem *item = itemOf(chart);
    // The first slice runs from -Pi / 2 to 0 and the last from 0 to 3 * Pi / 2. The probes sit at
    // the middle of the first slice, then at 6 and 9 o'clock inside the last.
    QCOMPARE(hitSlice(chart, at(item, -Pi / 4, 0.5)), 0);
    QCOMPARE(hitSlice(chart, at(item, Pi / 2, 0.5)), 2);
    QCOMPARE(hitSlice(chart, at(item, Pi, 0.9)), 2);
    // Beyond the rim: nothing; the empty slice is never hit.
    QCOMPARE(hitSlice(chart, at(item, -Pi / 4, 1.1)), -1);
    ChartHitInfo ignored;
    // The point lies on a slice, yet the test must fail, because the caller asked for view hits
    // and the series item answers for data points.
    QVERIFY(!item->hitTest(at(item, -Pi / 4, 0.5), &ignored, ChartHitInfo::HitView));

    // A doughnut's hole is not part of any slice.
    Chart ring;
    auto *doughnut = new ChartDoughnutSeries2D;
    doughnut->setHolePercent(50);
    doughnut->label()->setVisible(false);
    makeChart(ring, doughnut, {1, 3});
    ChartPieSeriesItem *ringItem = itemOf(ring);
    // With a 50 percent hole the ring covers 0.5 to 1 of the radius, so 0.3 falls in the hole and
    // 0.8 on the ring at the same angle.
    QCOMPARE(hitSlice(ring, at(ringItem, -Pi / 4, 0.3)), -1);
    QCOMPARE(hitSlice(ring, at(ringItem, -Pi / 4, 0.8)), 0);
    QCOMPARE(hitSlice(ring, at(ringItem, Pi / 2, 0.8)), 1);

    // A special slice moves out along its middle by 10/145 of the radius.
    Chart exploded;
    auto *moved = new ChartPieSeries2D;
    moved->label()->setVisible(false);
    exploded.resize(400, 400);
    exploded.legend()->setVisible(false);
    // The second argument marks the slice as exploded. makeChart() adds plain values, so this
    // chart is put together by hand.
    moved->add(1, true);
    moved->add(3);
    exploded.appendSeries(moved);
    exploded.grab();
    const ChartPieSeriesSliceItem *first = slicesOf(exploded).first();
    // The helper's centre is an offset from the pie's own centre, not a position in the chart.
    // With a radius of 145 the slice would move 10 pixels along -Pi / 4, an offset of about (7.07,
    // -7.07).
    const QPointF shift = first->pieDrawHelper()->centerPoint();
    const double radius = itemOf(exploded)->internalBoundingRect().width() / 2;
    QVERIFY(std::fabs(shift.x() - radius * 10 / 145 * std::cos(-Pi / 4)) < 1e-6);
    QVERIFY(std::fabs(shift.y() - radius * 10 / 145 * std::sin(-Pi / 4)) < 1e-6);
}

void tst_ChartPieSeries::setters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    // Tells whether setting the value a second time, after a paint, marks the view for an update
    // again. The setters differ here, and the rows pin down which ones skip an unchanged value.
    QTest::addColumn<bool>("rebuildWhenSame");

    // Height is held within 0 to 200, so 250 is stored as 200. The second call with 250 must not
    // ask for an update either, so the comparison has to be made on the clamped value.
    QTest::newRow("height above") << "height" << 250 << 200 << false;
    QTest::newRow("height below") << "height" << -5 << 0 << false;
    QTest::newRow("height inside") << "height" << 120 << 120 << false;
    // Rotation, hole and aspect are stored just as given: 725 is not reduced to 5, and a hole of
    // 130 is not cut to 100.
    QTest::newRow("rotation") << "rotation" << 725 << 725 << true;
    QTest::newRow("explode off") << "explode" << 0 << 0 << true;
    QTest::newRow("explode negative") << "explode" << -4 << -4 << true;
    QTest::newRow("hole") << "hole" << 130 << 130 << false;
    QTest::newRow("aspect") << "aspect" << 90 << 90 << false;
}

void tst_ChartPieSeries::setters()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(bool, rebuildWhenSame);
    Chart chart;
    // The 3D doughnut is used because it offers all five setters under test, so one series type
    // serves every row.
    auto *series = new ChartDoughnutSeries3D;
    makeChart(chart, series, {1, 2});
    // The last branch takes whatever name is left, which for the rows given is the aspect angle. A
    // new row with another name would silently end up there, as it would in the getter below.
    const auto set = [&](int v) {
        if (setter == QLatin1String("height"))
            series->setHeightPercent(v);
        else if (setter == QLatin1String("rotation"))
            series->setRotation(v);
        else if (setter == QLatin1String("explode"))
            series->setExplodeRelativeSizePercent(v);
        else if (setter == QLatin1String("hole"))
            series->setHolePercent(v);
        else
            series->setAspectAngle(v);
    };
    const auto get = [&] {
        if (setter == QLatin1String("height"))
            return series->heightPercent();
        if (setter == QLatin1String("rotation"))
            return series->rotation();
        if (setter == QLatin1String("explode"))
            return series->explodeRelativeSizePercent();
        if (setter == QLatin1String("hole"))
            return series->holePercent();
        return series->aspectAngle();
    };
    // Looks at the update bit that a setter raises and a paint clears. For this to work, a row
    // whose setter skips equal values must use a value that differs from the default once clamped,
    // or the first check finds nothing pending.
    const auto pending = [&] { return (ChartPrivate::get(&chart)->pendingUpdate & ChartObject::UpdateView) != 0; };
    set(value);
    QCOMPARE(get(), stored);
    QVERIFY(pending());
    // A size of 0 or less is stored unchanged but counts as not exploded, as the rows with 0 and
    // -4 show.
    if (setter == QLatin1String("explode"))
        QCOMPARE(series->isExploded(), value > 0);
    // The paint clears the pending bit, so whatever is pending after the second call comes from
    // that call alone.
    chart.grab();
    QVERIFY(!pending());
    set(value);
    QCOMPARE(pending(), rebuildWhenSame);
}

void tst_ChartPieSeries::randomEdits()
{
    // Random adds, removals, value changes (odd ones among them) and
    // clears; after each, the slices' angles match the shares worked out
    // from a list kept here.
    const quint32 seed = zarvelTestSeed();
    // The edits and the picked values all come from this one generator, so a given seed replays
    // the same run.
    QRandomGenerator random(seed);
    Chart chart;
    chart.resize(360, 360);
    chart.legend()->setVisible(false);
    auto *pie = new ChartPieSeries2D;
    pie->label()->setVisible(false);
    chart.appendSeries(pie);
    QList<double> reference;
    // One pick in ten each is NaN, an infinity, a plain 0, or a whole number from -49 to 0; the
    // other six in ten lie between 0 and 99.9. The return type is spelled out because the branches
    // yield both int and double.
    const auto pick = [&]() -> double {
        switch (random.bounded(10)) {
        case 0:
            return NaN;
        case 1:
            return -random.bounded(50);
        case 2:
            return 0;
        case 3:
            return Inf;
        default:
            return random.bounded(1000) / 10.0;
        }
    };
    for (int step = 0; step < 300; ++step) {
        const int op = random.bounded(10);
        // Of the ten draws, 0 to 4 add, 5 and 6 remove, 7 and 8 change a value, and 9 clears one
        // time in four and otherwise edits nothing. An empty list forces an add, since removing or
        // changing needs an index to pick.
        if (op < 5 || reference.isEmpty()) {
            const double v = pick();
            pie->add(v);
            reference.append(v);
        } else if (op < 7) {
            const int i = random.bounded(int(reference.size()));
            pie->remove(i);
            reference.removeAt(i);
        } else if (op < 9) {
            const int i = random.bounded(int(reference.size()));
            const double v = pick();
            // The value is changed on the existing point, so this path tests that an edit within a
            // slice reaches the layout without a slice being added or removed.
            pie->at(i)->setValueY(v);
            reference[i] = v;
        } else if (random.bounded(4) == 0) {
            pie->clear();
            reference.clear();
        }
        chart.grab();
        const QList<ChartPieSeriesSliceItem *> slices = slicesOf(chart);
        QCOMPARE(slices.size(), reference.size());
        // Worked out afresh from the whole list, as a single edit can move all the shares. When
        // removals leave one value, the rule for a lone slice takes over, so a -5 that had share 0
        // becomes the whole pie.
        const QList<double> expected = shares(reference);
        double start = -Pi / 2;
        for (int i = 0; i < slices.size(); ++i) {
            const ChartPieDrawHelper *helper = slices[i]->pieDrawHelper();
            QVERIFY(helper);
            QVERIFY2(std::fabs(helper->beginAngle() - start) < 1e-9, qPrintable(QStringLiteral("step %1").arg(step)));
            QVERIFY2(std::fabs(helper->sweepAngle() - expected[i] * 2 * Pi) < 1e-9,
                     qPrintable(QStringLiteral("step %1 slice %2").arg(step).arg(i)));
            start += expected[i] * 2 * Pi;
        }
    }
}

void tst_ChartPieSeries::labelPlaces()
{
    // One slice with inside labels: the label sits level on the centre.
    {
        Chart chart;
        auto *pie = new ChartPieSeries2D;
        pie->label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
        // The text needs its own add(), so the slice goes in first and makeChart() is given no
        // values.
        pie->add(5, false, QStringLiteral("The whole pie"));
        makeChart(chart, pie, {});
        ChartSliceLabelItem *label = labelsOf(chart).value(0);
        QVERIFY(label);
        QCOMPARE(label->attachPoint(), itemOf(chart)->internalBoundingRect().center());
        // The position asks for a label along the radius, but a slice that fills the turn is
        // expected to keep its text level. The painted box being wider than high confirms it on
        // the drawn result.
        QCOMPARE(label->angle(), 0.0);
        const QRectF painted = ChartPieLabelBoxesPrivate::paintedRect(label);
        QVERIFY(painted.width() > painted.height());
    }
    // Doughnut: inside labels mid-ring, outside ones on the outer rim.
    for (auto position : {ChartPieSeriesLabel::PieLabelInside, ChartPieSeriesLabel::PieLabelOutside}) {
        Chart chart;
        auto *doughnut = new ChartDoughnutSeries2D;
        doughnut->setHolePercent(40);
        doughnut->label()->setPosition(position);
        QCOMPARE(doughnut->label()->isInside(), position == ChartPieSeriesLabel::PieLabelInside);
        makeChart(chart, doughnut, {1, 1, 2});
        const QRectF r = itemOf(chart)->internalBoundingRect();
        const double radius = r.width() / 2;
        // With a 40 percent hole the ring runs from 0.4 to 1 of the radius, and its middle is (0.4
        // + 1) / 2 = 0.7.
        const double expected = position == ChartPieSeriesLabel::PieLabelInside ? radius * 0.7 : radius;
        for (ChartSliceLabelItem *label : labelsOf(chart)) {
            const QPointF d = label->attachPoint() - r.center();
            QVERIFY(std::fabs(std::hypot(d.x(), d.y()) - expected) < 1e-6);
        }
    }
    // An exploded slice's label moves with it.
    {
        Chart plain;
        Chart moved;
        // The two charts differ only in the explode flag of the first slice, so any difference in
        // label places comes from that.
        for (Chart *chart : {&plain, &moved}) {
            chart->resize(400, 400);
            chart->legend()->setVisible(false);
            auto *pie = new ChartPieSeries2D;
            pie->add(1, chart == &moved);
            pie->add(3);
            chart->appendSeries(pie);
            chart->grab();
        }
        const QPointF shift = slicesOf(moved).first()->pieDrawHelper()->centerPoint();
        const QPointF a = labelsOf(moved).first()->attachPoint() - itemOf(moved)->internalBoundingRect().center();
        const QPointF b = labelsOf(plain).first()->attachPoint() - itemOf(plain)->internalBoundingRect().center();
        // Exploding can change the radius the pie is laid out with. The plain label offset is
        // therefore scaled to the moved pie's size before the slice's shift is added; without
        // that, two correct layouts of different size would not match.
        const double scale = itemOf(moved)->internalBoundingRect().width() / itemOf(plain)->internalBoundingRect().width();
        QVERIFY(std::hypot(a.x() - b.x() * scale - shift.x(), a.y() - b.y() * scale - shift.y()) < 1e-6);
    }
    // 3D: radial labels are not drawn; an outside label of a slice in the
    // lower half sits below the body by its depth.
    {
        Chart chart;
        auto *pie = new ChartPieSeries3D;
        pie->label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
        makeChart(chart, pie, {1, 1});
        // A null painted rectangle means the paint drew no text for that label.
        for (ChartSliceLabelItem *label : labelsOf(chart))
            QVERIFY(ChartPieLabelBoxesPrivate::paintedRect(label).isNull());
        // The same chart is reused: the new position and two more slices turn the halves into
        // quarters, and the grab brings the layout up to date before the items are read.
        pie->label()->setPosition(ChartPieSeriesLabel::PieLabelOutside);
        pie->add(1);
        pie->add(1);
        chart.grab();
        // Four quarters: the middles lie at 45, 135, 225 and 315 degrees
        // clockwise from 12 o'clock; the second and third in the lower half.
        for (int i = 0; i < 4; ++i) {
            auto *slice = dynamic_cast<ChartPie3DSeriesSliceItem *>(slicesOf(chart).value(i));
            QVERIFY(slice);
            const double depth = slice->screenPoint(ChartPie3DSeriesSliceItem::Depth).x();
            // The depth has to be noticeable, or the check below could not tell a label under the
            // body from one just under the top face.
            QVERIFY(depth > 1);
            ChartSliceLabelItem *label = labelsOf(chart).value(i);
            QCOMPARE(label->markerPoint(), slice->markerPoint());
            const QRectF painted = ChartPieLabelBoxesPrivate::paintedRect(label);
            QVERIFY(!painted.isNull());
            // Screen y grows downwards. Labels of the lower slices must start at or below the
            // marker plus the depth, while those of the upper slices must end at or above the
            // marker.
            if (i == 1 || i == 2)
                QVERIFY(painted.top() >= slice->markerPoint().y() + depth);
            else
                QVERIFY(painted.bottom() <= slice->markerPoint().y());
            // The middles at 45 and 135 degrees are on the right half, so those two labels sit to
            // the right of their markers and the other two to the left.
            QCOMPARE(painted.center().x() > slice->markerPoint().x(), i < 2);
        }
    }
}

void tst_ChartPieSeries::radialTurn_data()
{
    QTest::addColumn<double>("startQuarter");
    QTest::addColumn<bool>("upright");
    // Two equal slices; the first's middle lies where the rotation puts it.
    QTest::newRow("middle at 3 o'clock") << 0.0 << false;
    QTest::newRow("middle at 6 o'clock") << 1.0 << true;
    QTest::newRow("middle at 9 o'clock") << 2.0 << false;
    QTest::newRow("middle at 12 o'clock") << 3.0 << true;
}

void tst_ChartPieSeries::radialTurn()
{
    QFETCH(double, startQuarter);
    QFETCH(bool, upright);
    // A slice of a quarter turn whose middle is at the given hour: its
    // start is an eighth turn before. Rotation turns the start anticlockwise
    // from 12 o'clock.
    const double middle = startQuarter * 90;
    // The slice starts at -90 - rotation degrees from 3 o'clock. For a middle at 90 the rotation
    // is -(90 - 45) - 90 = -135, which puts the start at 45, and the quarter turn then runs from
    // 45 to 135 with its middle at 6 o'clock.
    const int rotation = int(std::lround(-(middle - 45) - 90));
    Chart chart;
    auto *pie = new ChartPieSeries2D;
    pie->setRotation(rotation);
    pie->label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
    pie->add(1, false, QStringLiteral("A long label"));
    pie->add(3, false, QStringLiteral("x"));
    chart.resize(500, 500);
    chart.legend()->setVisible(false);
    chart.appendSeries(pie);
    chart.grab();
    const QRectF r = ChartPieLabelBoxesPrivate::paintedRect(labelsOf(chart).first());
    QVERIFY(!r.isNull());
    // Text along the radius runs up or down at 12 and 6 o'clock, so its painted box is taller than
    // wide, and level at 3 and 9. The long text on the first slice keeps the two sides clearly
    // apart.
    QCOMPARE(r.height() > r.width(), upright);

}

void tst_ChartPieSeries::crowdedLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    for (int kind = 0; kind < 4; ++kind) {
        for (int position = 0; position < 3; ++position) {
            // Kinds 2 and 3 are the 3D series, for which radial labels are not painted, and
            // crowdedLabels() requires a painted box for each label.
            if (kind >= 2 && position == ChartPieSeriesLabel::PieLabelRadial)
                continue;
            QTest::addRow("kind %d position %d", kind, position) << kind << position;
        }
    }
}

void tst_ChartPieSeries::crowdedLabels()
{
    // 24 slices of uneven size, each labelled: every label is painted, and
    // no two overlap, in every paint.
    QFETCH(int, kind);
    QFETCH(int, position);
    Chart chart;
    chart.resize(520, 460);
    chart.legend()->setVisible(false);
    ChartPieSeries *series = nullptr;
    switch (kind) {
    case 0:
        series = new ChartPieSeries2D;
        break;
    case 1:
        series = new ChartDoughnutSeries2D;
        static_cast<ChartDoughnutSeries2D *>(series)->setHolePercent(40);
        break;
    case 2:
        series = new ChartPieSeries3D;
        break;
    default:
        series = new ChartDoughnutSeries3D;
        static_cast<ChartDoughnutSeries3D *>(series)->setHolePercent(40);
        break;
    }
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelPosition(position));
    // The values repeat as 1, 3, 5, 2, 4, so narrow and wide slices alternate around the pie. The
    // fourth slice is exploded, which brings a shifted label into the crowd.
    for (int i = 0; i < 24; ++i)
        series->add(1 + (i * 7) % 5, i == 3, QStringLiteral("Slice number %1").arg(i + 1));
    chart.appendSeries(series);
    // Painting again without a change must give a valid placement too, so boxes left over from an
    // earlier paint must not push labels around or drop them.
    for (int paint = 0; paint < 3; ++paint) {
        chart.grab();
        const QList<ChartSliceLabelItem *> labels = labelsOf(chart);
        QCOMPARE(labels.size(), 24);
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF a = ChartPieLabelBoxesPrivate::paintedRect(labels[i]);
            QVERIFY2(!a.isEmpty(), qPrintable(QStringLiteral("label %1 not painted").arg(i)));
            // Starting at i + 1 compares each pair once, 276 pairs per paint. Boxes that merely
            // share an edge do not count as intersecting.
            for (int j = i + 1; j < labels.size(); ++j) {
                const QRectF b = ChartPieLabelBoxesPrivate::paintedRect(labels[j]);
                QVERIFY2(!a.intersects(b),
                         qPrintable(QStringLiteral("labels %1 and %2 overlap: %3 %4 %5 %6 / %7 %8 %9 %10")
                                        .arg(i).arg(j).arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                        .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
            }
        }
        // Each paint records its own labels only.
        const auto *container = static_cast<ChartPieLabelsItem *>(viewItemOf(chart)->labelsItem());
        // If the boxes piled up from paint to paint, the second pass would find 48 here instead of
        // 24.
        QCOMPARE(ChartPieLabelBoxesPrivate::labelRectangles(container).size(), 24);
    }
}

void tst_ChartPieSeries::oddValues_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("thousand") << 1000;
}

void tst_ChartPieSeries::oddValues()
{
    // No slices, one, and a thousand with NaN, infinities and negatives
    // among them, in every kind and label position: the shares of the odd
    // ones are 0, the rest fill the turn, and the paint completes.
    QFETCH(int, count);
    for (int kind = 0; kind < 4; ++kind) {
        for (int position = 0; position < 3; ++position) {
            Chart chart;
            chart.resize(300, 300);
            // The casts give each conditional a common pointer type, as pointers to two sibling
            // classes do not convert to one another.
            ChartPieSeries *series = kind == 0 ? static_cast<ChartPieSeries *>(new ChartPieSeries2D)
                : kind == 1                    ? new ChartDoughnutSeries2D
                : kind == 2                    ? static_cast<ChartPieSeries *>(new ChartPieSeries3D)
                                               : new ChartDoughnutSeries3D;
            // The cast yields null for the other kinds, so the 3D doughnut keeps its default hole.
            if (auto *doughnut = qobject_cast<ChartDoughnutSeries2D *>(series))
                doughnut->setHolePercent(30);
            series->label()->setPosition(ChartPieSeriesLabel::PieLabelPosition(position));
            QList<double> values;
            for (int i = 0; i < count; ++i) {
                const double odd[] = {NaN, Inf, -Inf, -3, 0};
                // Every seventh value from index 3 on is odd, going through the list in turn:
                // index 3 is NaN, 10 is infinity, 17 minus infinity, 24 is -3, 31 is 0 and 38 is
                // NaN again. The rest run from 1 to 13.
                values.append(count > 1 && i % 7 == 3 ? odd[(i / 7) % 5] : 1 + i % 13);
                series->add(values.last(), i % 11 == 0, QString());
            }
            chart.appendSeries(series);
            QVERIFY(!chart.grab().isNull());
            const QList<ChartPieSeriesSliceItem *> slices = slicesOf(chart);
            QCOMPARE(slices.size(), count);
            const QList<double> expected = shares(values);
            double turn = 0;
            for (int i = 0; i < count; ++i) {
                QVERIFY(std::isfinite(slices[i]->pieDrawHelper()->sweepAngle()));
                QVERIFY(std::fabs(slices[i]->valueFraction() - expected[i]) < 1e-12);
                turn += slices[i]->pieDrawHelper()->sweepAngle();
            }
            // Without slices there is no turn to fill. The tolerance is wider than for a single
            // slice, because up to a thousand rounded sweeps are added up.
            if (count > 0)
                QVERIFY(std::fabs(turn - 2 * Pi) < 1e-6);
        }
    }
}

void tst_ChartPieSeries::screenPoints()
{
    // After a 3D layout every point holds its percentage; aspect 90 looks
    // straight down (a circle without depth), aspect 0 flattens to 0.1.
    Chart chart;
    auto *pie = new ChartPieSeries3D;
    pie->setAspectAngle(90);
    makeChart(chart, pie, {1, 3, -2, NaN});
    // Only 1 and 3 count towards the total of 4, giving 25 and 75 percent. The layout writes these
    // into the points, so they can be read only after the grab in makeChart().
    QCOMPARE(pie->at(0)->valueY1(), 25.0);
    QCOMPARE(pie->at(1)->valueY1(), 75.0);
    auto *first = dynamic_cast<ChartPie3DSeriesSliceItem *>(slicesOf(chart).value(0));
    QVERIFY(first);
    // The two radii are the half width and half height of the top face on screen; they are equal
    // when it is seen from straight above.
    const QPointF radii = first->screenPoint(ChartPie3DSeriesSliceItem::Radii);
    QVERIFY(std::fabs(radii.x() - radii.y()) < 1e-9);
    QVERIFY(std::fabs(first->screenPoint(ChartPie3DSeriesSliceItem::Depth).x()) < 1e-9);
    // Angles in the 3D convention: clockwise from 12 o'clock.
    QCOMPARE(first->screenPoint(ChartPie3DSeriesSliceItem::Angles), QPointF(0, Pi / 2));
    // Indices 2 and 3 hold -2 and NaN, whose share is 0. Such slices must still exist, but with
    // cleared screen points.
    for (int odd : {2, 3}) {
        auto *slice = dynamic_cast<ChartPie3DSeriesSliceItem *>(slicesOf(chart).value(odd));
        QVERIFY(slice->isEmptyScreenPoints());
        QCOMPARE(slice->screenPoint(ChartPie3DSeriesSliceItem::Center), QPointF(0, 0));
    }
    pie->setAspectAngle(0);
    chart.grab();
    // The slice is looked up again after the new layout, so the test does not depend on the
    // earlier pointer outliving it.
    first = dynamic_cast<ChartPie3DSeriesSliceItem *>(slicesOf(chart).value(0));
    QCOMPARE(first->screenPoint(ChartPie3DSeriesSliceItem::Radii).y(), 0.1);
}

void tst_ChartPieSeries::wholeSlice3DFilled()
{
    // A single 3D slice is the whole top face, filled in the slice's colour.
    for (bool ring : {false, true}) {
        Chart chart;
        chart.resize(300, 300);
        chart.legend()->setVisible(false);
        ChartPieSeries *series = ring ? static_cast<ChartPieSeries *>(new ChartDoughnutSeries3D) : new ChartPieSeries3D;
        if (ring)
            static_cast<ChartDoughnutSeries3D *>(series)->setHolePercent(40);
        series->label()->setVisible(false);
        const QColor colour(200, 30, 30);
        series->add(7, false, QString(), colour);
        chart.appendSeries(series);
        const QImage image = chart.grab().toImage();
        auto *slice = dynamic_cast<ChartPie3DSeriesSliceItem *>(slicesOf(chart).value(0));
        QVERIFY(slice);
        // The screen points are used directly as positions in the grabbed image.
        const QPointF c = slice->screenPoint(ChartPie3DSeriesSliceItem::Center);
        const QPointF radii = slice->screenPoint(ChartPie3DSeriesSliceItem::Radii);
        // Mid-ring to the left and right of the centre, and the centre.
        const auto close = [&](const QPointF &pt) {
            const QColor seen = image.pixelColor(pt.toPoint());
            // A margin below 12 per channel allows small shifts in the drawn colour while still
            // telling the slice from the background.
            return std::abs(seen.red() - colour.red()) < 12 && std::abs(seen.green() - colour.green()) < 12
                && std::abs(seen.blue() - colour.blue()) < 12;
        };
        QVERIFY(close(c + QPointF(radii.x() * 0.75, 0)));
        QVERIFY(close(c - QPointF(radii.x() * 0.75, 0)));
        // The centre belongs to the slice in a pie but lies in the hole of a doughnut, so there it
        // must show some other colour. The probes at 0.75 of the radius fall on the ring in both
        // cases, as the hole ends at 0.4.
        QCOMPARE(close(c), !ring);
    }
}

void tst_ChartPieSeries::boundToModel()
{
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 0), 5);
    model.setData(model.index(0, 1), QStringLiteral("A"));
    model.setData(model.index(1, 0), 7);
    model.setData(model.index(1, 1), QStringLiteral("B"));
    Chart chart;
    chart.resize(300, 300);
    auto *pie = new ChartPieSeries2D;
    chart.appendSeries(pie);
    ChartModelController *controller = pie->modelController();
    // On a pie the X column supplies the values and the Y column the label texts: the row 5, A
    // comes out as valueY 5 with label A.
    controller->setAxisXColumn(0);
    controller->setAxisYColumn(1);
    pie->setModel(&model);
    QCOMPARE(pie->model(), &model);
    // Reads the series and not its items, so no grab is needed first: a model change must have
    // reached the points by the time the model call returns.
    const auto check = [&](const QList<QPair<double, QString>> &expected) {
        QCOMPARE(pie->count(), int(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(pie->at(i)->valueY(), expected[i].first);
            QCOMPARE(pie->at(i)->label(), expected[i].second);
        }
    };
    check({{5, "A"}, {7, "B"}});
    chart.grab();
    // An edit changes that slice in place, and the pie shows it.
    ChartDataPoint *first = pie->at(0);
    model.setData(model.index(0, 0), 21);
    model.setData(model.index(1, 1), QStringLiteral("Bee"));
    // The same pointer shows that the edit updated the point and did not replace it, so a pointer
    // held by a caller stays valid over a data change.
    QCOMPARE(pie->at(0), first);
    check({{21, "A"}, {7, "Bee"}});
    chart.grab();
    // The new values are 21 and 7, so the first share is 21 / 28 = 0.75.
    QVERIFY(std::fabs(slicesOf(chart).value(0)->valueFraction() - 0.75) < 1e-12);
    // A row inserted through the model lands the right way round.
    model.insertRow(1);
    model.setData(model.index(1, 0), 4);
    model.setData(model.index(1, 1), QStringLiteral("C"));
    check({{21, "A"}, {4, "C"}, {7, "Bee"}});
    chart.grab();
    QCOMPARE(slicesOf(chart).size(), 3);
    model.removeRow(0);
    check({{4, "C"}, {7, "Bee"}});
    // A model that goes away leaves the slices as they were.
    {
        QStandardItemModel shortLived(1, 2);
        shortLived.setData(shortLived.index(0, 0), 3);
        // Binding another model replaces the slices of the first. The label column was left unset,
        // so the label is empty.
        pie->setModel(&shortLived);
        check({{3, ""}});
    }
    // The second model was destroyed at the end of the block while still bound, so this paint has
    // to work from the points alone.
    chart.grab();
    QCOMPARE(pie->count(), 1);
}

// The test class is declared in this source file, so its moc output has to be included after it
// for the meta-object code to be compiled.
QTEST_MAIN(tst_ChartPieSeries)
#include "tst_chartpieseries.moc"
