// SPDX-License-Identifier: MIT
// Pyramids and funnels: the order and heights of the bands against the
// arithmetic done here, setter clamps, the neck, label margins and marker
// points, the legend glyph, odd values and a model.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartdata.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartmodelcontroller.h>
#include <ZarvelChart/chartpyramidseries.h>
#include <ZarvelChart/charttextpainter.h>

#include "chart_p.h"
#include "chartpyramidseries_p.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {
// NaN compares unequal even to itself, so the tests sort values with std::isfinite instead of
// comparing against this constant.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Walks the item tree from the chart through its first view to the first series in it. value(0) on
// an empty list gives null, so a chart without a tree, a view or a pyramid series yields null
// instead of an out of range access.
ChartPyramidSeriesItem *itemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    auto *view = tree ? qobject_cast<ChartViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
    return view ? dynamic_cast<ChartPyramidSeriesItem *>(view->seriesItem()->children().value(0)) : nullptr;
}

// Gives the parts in child order, and the tests read parts[i] as the part of values[i]. A child
// that fails the cast is kept as a null entry, so the indexes after it do not shift. Without a
// series item the list is empty.
QList<ChartPyramidSeriesPartItem *> partsOf(Chart &chart)
{
    QList<ChartPyramidSeriesPartItem *> parts;
    if (ChartPyramidSeriesItem *item = itemOf(chart)) {
        for (GraphicsItem *child : item->pointsItem()->children())
            parts.append(dynamic_cast<ChartPyramidSeriesPartItem *>(child));
    }
    return parts;
}

// Labels hang under the view, not under the series item, hence the separate walk. Callers reach
// the part of a label through pointItem() and do not rely on the order of this list.
QList<ChartPyramidSeriesLabelItem *> labelsOf(Chart &chart)
{
    QList<ChartPyramidSeriesLabelItem *> labels;
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    auto *view = tree ? qobject_cast<ChartViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
    if (view) {
        for (GraphicsItem *child : view->labelsItem()->children())
            labels.append(qobject_cast<ChartPyramidSeriesLabelItem *>(child));
    }
    return labels;
}

// Bit 1 of the kind picks funnel over pyramid and bit 0 picks 3D over 2D. order() computes the
// kind from its two flags, so the cases must keep these numbers: funnel and solid give 1 * 2 + 1 =
// 3.
ChartPyramidSeries *make(int kind)
{
    switch (kind) {
    case 0:
        return new ChartPyramidSeries2D;
    case 1:
        return new ChartPyramidSeries3D;
    case 2:
        return new ChartFunnelSeries2D;
    default:
        return new ChartFunnelSeries3D;
    }
}

// Names the points "Part 0", "Part 1" and so on; labelMargins() measures the same strings, so the
// two must change together.
void fill(Chart &chart, ChartPyramidSeries *series, const QList<double> &values)
{
    chart.resize(400, 400);
    chart.legend()->setVisible(false);
    for (int i = 0; i < values.size(); ++i)
        series->add(values[i], QStringLiteral("Part %1").arg(i));
    chart.appendSeries(series);
    // Rendering lays out the bands that the tests read afterwards. A test that changes the series
    // after this call grabs once more before it reads geometry again.
    chart.grab();
}
} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class tst_ChartPyramidSeries : public QObject
{
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void setters_data();
    void setters();
    void neck();
    void labelMargins();
    void markerPoints();
    void legendTrapezoid();
    void oddValues_data();
    void oddValues();
    void boundToModel();
};

void tst_ChartPyramidSeries::order_data()
{
    QTest::addColumn<bool>("funnel");
    QTest::addColumn<QList<double>>("values");
    // The point indexes from the top down.
    QTest::addColumn<QList<int>>("topDown");

    QTest::newRow("pyramid 10 30 20") << false << QList<double>{10, 30, 20} << QList<int>{0, 2, 1};
    // Equal values keep a fixed order: in a pyramid the later point goes above, in a funnel the
    // earlier one. markerPoints() uses the pyramid rule to find the lower of two equal bands.
    QTest::newRow("pyramid ties: later above") << false << QList<double>{5, 5} << QList<int>{1, 0};
    // A negative value takes no height and sorts as the smallest, which puts it at the apex above
    // 10 and 20.
    QTest::newRow("pyramid negative at apex") << false << QList<double>{10, -5, 20} << QList<int>{1, 0, 2};
    QTest::newRow("funnel 10 30 20") << true << QList<double>{10, 30, 20} << QList<int>{1, 2, 0};
    QTest::newRow("funnel ties: earlier above") << true << QList<double>{5, 5} << QList<int>{0, 1};
    // NaN and infinity both go below the counted values, in the order of their indexes, so
    // infinity is not taken for the largest value.
    QTest::newRow("funnel odd values at the bottom") << true << QList<double>{8, NaN, 2, Inf} << QList<int>{0, 2, 1, 3};
}

// Recomputes the layout from the values alone and compares it with what the parts hold.
// dataPointScreenPoint(0).x() is the height of a band, (1) holds its top and bottom measured from
// the top of the body, and (2) and (3) are opposite corners of the body.
void tst_ChartPyramidSeries::order()
{
    QFETCH(bool, funnel);
    QFETCH(QList<double>, values);
    QFETCH(QList<int>, topDown);
    for (bool solid : {false, true}) {
        Chart chart;
        auto *series = make(int(funnel) * 2 + int(solid));
        series->label()->setVisible(false);
        fill(chart, series, values);
        const QList<ChartPyramidSeriesPartItem *> parts = partsOf(chart);
        QCOMPARE(parts.size(), values.size());
        // Heights: the body less the gaps, shared by the counted values.
        const QRectF body = QRectF(parts[0]->dataPointScreenPoint(2), parts[0]->dataPointScreenPoint(3));
        double total = 0;
        int counted = 0;
        for (double v : values) {
            // The same condition decides the total, the number of gaps and the expected height, so
            // a value left out of one is left out of the others.
            if (std::isfinite(v) && v >= 0) {
                total += v;
                ++counted;
            }
        }
        // There is one gap fewer than counted bands. For 10, 30 and 20 the total is 60 and two
        // gaps come off the body, so the part of 10 gets a sixth of the remaining height.
        const double available = body.height() - (counted - 1) * series->gapSize();
        for (int i = 0; i < values.size(); ++i) {
            const double v = values[i];
            const double expected = std::isfinite(v) && v >= 0 ? available * v / total : 0;
            QVERIFY(std::fabs(parts[i]->dataPointScreenPoint(0).x() - expected) < 1e-9);
        }
        // Bands from the top, each a gap below the one before.
        double pos = 0;
        for (int index : topDown) {
            const QPointF band = parts[index]->dataPointScreenPoint(1);
            // The stored edges are cut to whole pixels, while pos adds up the exact heights.
            // Adding up the cut values instead would let the rounding error grow from band to
            // band.
            QCOMPARE(band.x(), std::trunc(pos));
            // The gap is added after a band of zero height too, so the band below a negative value
            // starts one gap down.
            pos += series->gapSize() + parts[index]->dataPointScreenPoint(0).x();
            // pos already stands at the top of the next band; taking the gap off again gives the
            // bottom of this one.
            QCOMPARE(band.y(), std::trunc(pos - series->gapSize()));
        }
    }
}

void tst_ChartPyramidSeries::setters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");

    // An angle beyond 90 degrees either way is moved by half a turn: 100 - 180 = -80 and -120 +
    // 180 = 60. Exactly 90 is still in range and stays.
    QTest::newRow("rotation 100") << "rotation" << 100.0 << -80.0;
    QTest::newRow("rotation -120") << "rotation" << -120.0 << 60.0;
    QTest::newRow("rotation 90") << "rotation" << 90.0 << 90.0;
    // The depth is held between 1 and 45 percent, for the pyramid here and for the funnel below.
    QTest::newRow("depth 0") << "depth" << 0.0 << 1.0;
    QTest::newRow("depth 60") << "depth" << 60.0 << 45.0;
    QTest::newRow("circular depth 30") << "circulardepth" << 30.0 << 10.0;
    // Percentages are cut to whole numbers, not rounded, then held between 0 and 100; NaN becomes
    // 0.
    QTest::newRow("neck 33.9 percent") << "neckpercent" << 33.9 << 33.0;
    QTest::newRow("neck 150 percent") << "neckpercent" << 150.0 << 100.0;
    QTest::newRow("neck -5 percent") << "neckpercent" << -5.0 << 0.0;
    QTest::newRow("neck NaN percent") << "neckpercent" << NaN << 0.0;
    // The neck width has a lower bound of 10, not 0, and an upper bound of 100.
    QTest::newRow("neck width 5") << "neckwidth" << 5.0 << 10.0;
    QTest::newRow("neck width 300") << "neckwidth" << 300.0 << 100.0;
    QTest::newRow("funnel depth 0") << "funneldepth" << 0.0 << 1.0;
    QTest::newRow("funnel depth 60") << "funneldepth" << 60.0 << 45.0;
    QTest::newRow("neck value") << "neckvalue" << 20.0 << 20.0;
}

void tst_ChartPyramidSeries::setters()
{
    QFETCH(QString, setter);
    QFETCH(double, value);
    QFETCH(double, stored);
    Chart chart;
    // The prefix of the setter's name picks the series, kind 3 or kind 1. One of the two casts
    // below is therefore null, and each branch may use only the pointer that fits its name. A new
    // setter for the funnel needs one of these prefixes.
    const bool funnel = setter.startsWith(QLatin1String("neck")) || setter.startsWith(QLatin1String("funnel"));
    ChartPyramidSeries *series = make(funnel ? 3 : 1);
    fill(chart, series, {1, 2});
    auto *pyramid = qobject_cast<ChartPyramidSeries3D *>(series);
    auto *solidFunnel = qobject_cast<ChartFunnelSeries3D *>(series);
    double got = 0;
    if (setter == QLatin1String("rotation")) {
        pyramid->setRotation(value);
        got = pyramid->rotation();
    } else if (setter == QLatin1String("depth")) {
        pyramid->setDepthPercent(int(value));
        got = pyramid->depthPercent();
    } else if (setter == QLatin1String("circulardepth")) {
        // 40 is allowed while the pyramid is not circular. Switching to circular must lower the
        // stored depth to 10 at once, and the later call with 30 must meet the same limit.
        pyramid->setDepthPercent(40);
        pyramid->setCircular(true);
        QCOMPARE(pyramid->depthPercent(), 10);
        pyramid->setDepthPercent(int(value));
        got = pyramid->depthPercent();
    } else if (setter == QLatin1String("neckpercent")) {
        // Puts the neck into value mode first, so that the check below proves that the percent
        // setter switches the mode back.
        solidFunnel->setNeckHeightInValues(3);
        solidFunnel->setNeckHeightInPercents(value);
        QVERIFY(!solidFunnel->isNeckHeightValue());
        got = solidFunnel->neckHeight();
    } else if (setter == QLatin1String("neckwidth")) {
        solidFunnel->setNeckWidth(int(value));
        got = solidFunnel->neckWidth();
    } else if (setter == QLatin1String("funneldepth")) {
        solidFunnel->setDepthPercent(int(value));
        got = solidFunnel->depthPercent();
    } else {
        // Reached by any name not matched above. The value is stored as given and the mode changes
        // to values.
        solidFunnel->setNeckHeightInValues(value);
        QVERIFY(solidFunnel->isNeckHeightValue());
        got = solidFunnel->neckHeight();
    }
    QCOMPARE(got, stored);
    // Every one of them is shown at the next paint.
    QVERIFY(ChartPrivate::get(&chart)->pendingUpdate & ChartObject::UpdateView);
    if (solidFunnel) {
        // Called without an argument, the setter restores the default depth of 20.
        solidFunnel->setDepthPercent();
        QCOMPARE(solidFunnel->depthPercent(), 20);
    }
}

void tst_ChartPyramidSeries::neck()
{
    // Centred labels leave the body the whole rectangle: the default neck
    // is half of half the width, but no narrower than 10 pixels.
    for (const auto &[width, expected] : {std::pair{200, 50.0}, std::pair{30, 10.0}}) {
        Chart chart;
        auto *funnel = new ChartFunnelSeries2D;
        funnel->label()->setPosition(ChartPyramidSeriesLabel::Center);
        fill(chart, funnel, {3, 2, 1});
        auto *item = static_cast<ChartFunnelSeriesItem *>(itemOf(chart));
        // Lays out a rectangle chosen here, replacing the result of the grab in fill(). A width of
        // 200 gives 200 / 2 / 2 = 50; a width of 30 gives 7.5, which is raised to 10.
        item->calculatePointLayout(QRect(0, 0, width, 300));
        QCOMPARE(item->neckSize().width(), expected);
        QCOMPARE(item->neckSize().height(), 0.5 * 300);
    }
    // By value: the parts of 20 and 10, each with its gap.
    Chart chart;
    auto *funnel = new ChartFunnelSeries2D;
    fill(chart, funnel, {100, 50, 20, 10});
    // The limit is inclusive: the part of exactly 20 belongs to the neck, the part of 50 does not.
    funnel->setNeckHeightInValues(20);
    QVERIFY(ChartPrivate::get(&chart)->pendingUpdate & ChartObject::UpdateView);
    // The neck size is worked out during layout, so the new limit has to be painted before the
    // size is read.
    chart.grab();
    auto *item = static_cast<ChartFunnelSeriesItem *>(itemOf(chart));
    const QList<ChartPyramidSeriesPartItem *> parts = partsOf(chart);
    const double expected = parts[2]->dataPointScreenPoint(0).x() + parts[3]->dataPointScreenPoint(0).x() + 2 * item->gap();
    QVERIFY(std::fabs(item->neckSize().height() - expected) < 1e-9);
}

// Calls calculateSeriesParams() with its own rectangle, so the size of the chart has no part in
// the result. The total, the count and the body come back through the reference arguments.
void tst_ChartPyramidSeries::labelMargins()
{
    const QRect view(0, 0, 400, 300);
    // The margins are 3 percent of the width and 5 percent of the height, here 12 and 15 pixels.
    const double mx = 3 * 400 / 100.0;
    const double my = 5 * 300 / 100.0;
    for (auto position : {ChartPyramidSeriesLabel::Right, ChartPyramidSeriesLabel::Left, ChartPyramidSeriesLabel::Center}) {
        Chart chart;
        auto *pyramid = new ChartPyramidSeries2D;
        pyramid->label()->setPosition(position);
        fill(chart, pyramid, {1, 2, 3});
        double total = 0;
        int count = 0;
        QRectF body;
        itemOf(chart)->calculateSeriesParams(view, total, count, body);
        QCOMPARE(count, 3);
        // The room kept for labels follows the widest text, measured with the font and
        // antialiasing of the label itself; other settings could give a different width.
        double widest = 0;
        for (int i = 0; i < 3; ++i)
            widest = std::max(widest, ChartTextPainter(QStringLiteral("Part %1").arg(i), pyramid->label()->font(),
                                                       pyramid->label()->antialiasing())
                                          .size()
                                          .width());
        // This room is taken from one side only. Right labels leave the body at x = 12 with a
        // width of 376 - side; left labels keep that width and move the body right by side.
        // Centred labels drop the margins as well.
        const double side = 15 + widest;
        QRectF expected;
        if (position == ChartPyramidSeriesLabel::Right)
            expected = QRectF(mx, my, 400 - 2 * mx - side, 300 - 2 * my);
        else if (position == ChartPyramidSeriesLabel::Left)
            expected = QRectF(mx + side, my, 400 - 2 * mx - side, 300 - 2 * my);
        else
            expected = QRectF(0, 0, 400, 300);
        QCOMPARE(body, expected);
    }
}

void tst_ChartPyramidSeries::markerPoints()
{
    // A right label of a funnel band in the cone starts on the slanted
    // outline; one in the neck on the neck's edge.
    Chart chart;
    auto *funnel = new ChartFunnelSeries2D;
    fill(chart, funnel, {100, 50, 20, 10});
    funnel->setNeckHeightInValues(20);
    chart.grab();
    auto *item = static_cast<ChartFunnelSeriesItem *>(itemOf(chart));
    const QList<ChartPyramidSeriesPartItem *> parts = partsOf(chart);
    const QRectF body = QRectF(parts[0]->dataPointScreenPoint(2), parts[0]->dataPointScreenPoint(3));
    const double cx = body.x() + body.width() / 2;
    const double neckHalf = item->neckSize().width() / 2;
    QVERIFY(std::fabs(parts[3]->markerPoint().x() - (cx + neckHalf)) < 1e-9);
    // The top band's middle: the outline at that height of the cone.
    const QPointF band = parts[0]->dataPointScreenPoint(1);
    // Band edges count from the top of the body, so body.y() is added to get a position on the
    // chart.
    const double m = body.y() + (band.x() + band.y()) / 2;
    // The cone is the part of the body above the neck.
    const double cone = body.height() - item->neckSize().height();
    // The half width falls in a straight line from half the body at the top to half the neck at
    // the end of the cone. With halves of 100 and 50, a point midway down the cone gives 50 + 50 *
    // 0.5 = 75.
    const double half = neckHalf + (body.width() / 2 - neckHalf) * (body.y() + cone - m) / cone;
    QVERIFY(std::fabs(parts[0]->markerPoint().x() - (cx + half)) < 1e-9);
    QCOMPARE(parts[0]->markerPoint().y(), m);
    // Their labels start there, a line's length to the right.
    for (ChartPyramidSeriesLabelItem *label : labelsOf(chart)) {
        auto *part = static_cast<ChartPyramidSeriesPartItem *>(label->pointItem());
        const QRectF painted = ChartPyramidLabelBoxesPrivate::paintedRect(label);
        // The painted rectangle may begin up to one pixel early.
        QVERIFY(painted.left() >= part->markerPoint().x() + funnel->label()->lineLength() - 1);
    }

    // A pyramid's right label meets the outline at the band's middle.
    Chart flat;
    auto *pyramid = new ChartPyramidSeries2D;
    fill(flat, pyramid, {1, 1});
    // With equal values the later point lies above, so part 0 is the lower band.
    const ChartPyramidSeriesPartItem *lower = partsOf(flat)[0];
    const QRectF r = QRectF(lower->dataPointScreenPoint(2), lower->dataPointScreenPoint(3));
    const QPointF lowBand = lower->dataPointScreenPoint(1);
    const double middle = r.y() + (lowBand.x() + lowBand.y()) / 2;
    // The half width of a pyramid grows from 0 at the apex to half the body at the base. In a body
    // 200 wide and 300 high, a point 225 down lies 225 * 200 / 2 / 300 = 75 from the centre.
    QVERIFY(std::fabs(lower->markerPoint().x() - (r.center().x() + (middle - r.y()) * r.width() / 2 / r.height())) < 1e-9);
}

void tst_ChartPyramidSeries::legendTrapezoid()
{
    // The glyph of the rectangle (0, 0)-(15, 11) is the trapezoid (1, 1),
    // (14, 1), (10, 10), (5, 10).
    Chart chart;
    auto *funnel = new ChartFunnelSeries2D;
    fill(chart, funnel, {1, 2});
    // A QRect made from two corner points includes both of them, so the glyph's rectangle covers
    // 16 by 12 pixels, exactly this image.
    QImage image(16, 12, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill the checks for white would mean
    // nothing.
    image.fill(Qt::white);
    QPainter p(&image);
    partsOf(chart)[0]->drawLegendComponent(&p, QRect(QPoint(0, 0), QPoint(15, 11)));
    p.end();
    const auto white = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); };
    QVERIFY(!white(7, 5));
    QVERIFY(!white(2, 2));
    QVERIFY(!white(8, 9));
    // In row 9 the slanted sides are at about x = 4.6 and x = 10.4, so 2 and 13 lie outside while
    // 8 is inside. A plain rectangle would fail here.
    QVERIFY(white(2, 9));
    QVERIFY(white(13, 9));
    QVERIFY(white(7, 11));
}

void tst_ChartPyramidSeries::oddValues_data()
{
    QTest::addColumn<int>("count");
    // With no points the loops over parts do nothing; the row shows that an empty series can be
    // painted and has no parts.
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("thousand") << 1000;
}

void tst_ChartPyramidSeries::oddValues()
{
    // NaN, infinities, negatives and huge values take no height and show
    // nothing, neither part nor label; the rest share the height.
    QFETCH(int, count);
    for (int kind = 0; kind < 4; ++kind) {
        Chart chart;
        ChartPyramidSeries *series = make(kind);
        QList<double> values;
        for (int i = 0; i < count; ++i) {
            // Indexes 2, 7, 12, 17 and 22 take these five in turn, and 27 starts over; the others
            // get 1 to 9. The row of one point thus holds no odd value. A thousand points hold
            // 1e308 forty times, and two of them already add up beyond the range of a double.
            const double odd[] = {NaN, Inf, -Inf, -3, 1e308};
            values.append(i % 5 == 2 ? odd[(i / 5) % 5] : 1 + i % 9);
        }
        fill(chart, series, values);
        const QList<ChartPyramidSeriesPartItem *> parts = partsOf(chart);
        QCOMPARE(parts.size(), count);
        for (int i = 0; i < count; ++i) {
            const double h = parts[i]->dataPointScreenPoint(0).x();
            // This is all that is asked of 1e308, which is finite and positive and so is not
            // compared with 0 below.
            QVERIFY(std::isfinite(h) && h >= 0);
            if (!(std::isfinite(values[i]) && values[i] >= 0))
                QCOMPARE(h, 0.0);
        }
        const QList<ChartPyramidSeriesLabelItem *> labels = labelsOf(chart);
        for (ChartPyramidSeriesLabelItem *label : labels) {
            auto *part = static_cast<ChartPyramidSeriesPartItem *>(label->pointItem());
            // A part without height must leave its label with a null rectangle, whatever made the
            // height zero.
            if (part->dataPointScreenPoint(0).x() <= 0)
                QVERIFY(ChartPyramidLabelBoxesPrivate::paintedRect(label).isNull());
        }
    }
}

void tst_ChartPyramidSeries::boundToModel()
{
    QStandardItemModel model(3, 2);
    const double values[] = {10, 30, 20};
    for (int row = 0; row < 3; ++row) {
        model.setData(model.index(row, 0), values[row]);
        model.setData(model.index(row, 1), QStringLiteral("P%1").arg(row));
    }
    Chart chart;
    chart.resize(300, 300);
    auto *funnel = new ChartFunnelSeries2D;
    chart.appendSeries(funnel);
    // The X column supplies the number and the Y column the text of a point, as the checks of
    // valueY() and label() below confirm.
    funnel->modelController()->setAxisXColumn(0);
    funnel->modelController()->setAxisYColumn(1);
    funnel->setModel(&model);
    QCOMPARE(funnel->count(), 3);
    QCOMPARE(funnel->data()->at(1)->valueY(), 30.0);
    QCOMPARE(funnel->data()->at(2)->label(), QStringLiteral("P2"));
    // Paints the first state, with 30 on top, so that the change below reaches a chart already
    // laid out.
    chart.grab();
    // Raising the first value to the largest puts its band on top.
    model.setData(model.index(0, 0), 50);
    // Read before the next grab: the point follows the model's change signal without waiting for a
    // paint.
    QCOMPARE(funnel->data()->at(0)->valueY(), 50.0);
    chart.grab();
    // 50 now exceeds 30 and 20, and a funnel puts the largest value first, so band 0 starts at the
    // top of the body.
    QCOMPARE(partsOf(chart)[0]->dataPointScreenPoint(1).x(), 0.0);
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ChartPyramidSeries)
#include "tst_chartpyramidseries.moc"
