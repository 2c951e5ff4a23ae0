// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartdrawhelpers.h>
#include <ZarvelChart/chartmarker.h>
#include <ZarvelChart/chartpainter.h>

#include "chart_p.h"
#include "imagecompare.h"
#include "recordingpaintengine.h"
#include "testseries.h"

#include <QtWidgets/QApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>

using MarkerType = ChartMarker::Type;
// Registers the enum with QVariant, which carries it from addColumn<MarkerType>() in the _data
// slots to QFETCH in the tests. The macro specialises a Qt template, so it has to stay outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(MarkerType)

namespace {
const QColor Fill1(40, 90, 200);
const QColor Fill2(250, 170, 40);
const QColor Edge(20, 20, 20);

QImage canvas()
{
    // A marker of size 50 centred at (32, 32) spans 7 to 57, so the largest size in pixels_data()
    // still fits with its border. A new QImage holds undefined pixels, hence the fill; that white
    // is also what paintedPixels() and ownSizeAndSolidFill() count as unpainted.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Guard for tests that switch on shadow mode. The mode is kept by the painter behind
// ChartPainter::painter(), not by the test, so without this it could outlast the slot and change
// what later slots draw.
struct ShadowOff
{
    ~ShadowOff() { ChartPainter::painter()->setDrawShadowMode(false, QPointF()); }
};
} // namespace

class tst_ChartMarker : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void updateRequests();
    void vertices_data();
    void vertices();
    void pixels_data();
    void pixels();
    void noBorderInShadowMode();
    void unknownTypeDrawsNothing();
    void ownSizeAndSolidFill();
};

void tst_ChartMarker::defaults()
{
    TestSeries series;
    // Declared after the series and so destroyed before it; keep this order.
    ChartMarker marker(&series);
    QCOMPARE(marker.series(), &series);
    QCOMPARE(marker.type(), ChartMarker::Circle);
    QCOMPARE(marker.size(), 8);
    QVERIFY(marker.borderVisible());
    QVERIFY(marker.isVisible());
    QCOMPARE(marker.fillHelper()->parent(), &marker);
    QCOMPARE(marker.fillHelper()->fillStyle(), Qt::LinearGradientPattern);
    // This default direction is why pixels() expects Fill2 at gradient position 0 and Fill1 at 1.
    QCOMPARE(marker.fillHelper()->getGradientDirection(), ChartFillDrawHelper::BottomRightToTopLeft);
}

// The setters ask the series' chart to rebuild (also for the same value);
// visibility only when it changes.
void tst_ChartMarker::updateRequests()
{
    Chart chart;
    auto *series = new TestSeries;
    chart.appendSeries(series);
    QVERIFY(series->view());
    auto *marker = new ChartMarker(series);
    // A reference to the live field: each comparison sees what the last setter left there, and
    // assigning NonUpdate beforehand makes sure that the value comes from that one call.
    int &pending = ChartPrivate::get(&chart)->pendingUpdate;

    pending = ChartObject::NonUpdate;
    // 8 is already the size, as defaults() shows, so this proves that an unchanged value still
    // requests an update. The type and the border below are set to their defaults for the same
    // reason.
    marker->setSize(8);
    QCOMPARE(pending, int(ChartObject::UpdateView));
    pending = ChartObject::NonUpdate;
    marker->setType(ChartMarker::Circle);
    QCOMPARE(pending, int(ChartObject::UpdateView));
    pending = ChartObject::NonUpdate;
    marker->setBorderVisible(true);
    QCOMPARE(pending, int(ChartObject::UpdateView));
    pending = ChartObject::NonUpdate;
    marker->setVisible(true);
    QCOMPARE(pending, int(ChartObject::NonUpdate));
    // Needs no reset first, because the line above has just shown pending to be NonUpdate.
    marker->setVisible(false);
    QCOMPARE(pending, int(ChartObject::UpdateView));
    QVERIFY(!marker->isVisible());

    // Without a series (or once it is gone) the setters only store.
    ChartMarker orphan(nullptr);
    orphan.setSize(12);
    QCOMPARE(orphan.size(), 12);
}

void tst_ChartMarker::vertices_data()
{
    QTest::addColumn<MarkerType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("radius"); // of the first vertex
    // Its length does not matter, since vertices() divides it out: (-1, -1) stands for the unit
    // vector (-0.707, -0.707).
    QTest::addColumn<QPointF>("first");  // direction of the first vertex
    // About 4.657. The shortened root of two shifts this by well under the 1e-5 that vertices()
    // allows.
    const double r8 = 8 / 1.4142135 - 1;
    QTest::newRow("square 9 is 4 from the centre")
        << ChartMarker::Square << 9 << 4 << std::sqrt(32.0) << QPointF(-1, -1);
    // Sizes 8 and 9 share the corner (-4, -4), at distance sqrt(32) or about 5.657: half the size
    // is taken in whole numbers, and the square does not use the r8 formula.
    QTest::newRow("square 8") << ChartMarker::Square << 8 << 4 << std::sqrt(32.0) << QPointF(-1, -1);
    QTest::newRow("diamond 8") << ChartMarker::Diamond << 8 << 4 << r8 << QPointF(-1, 0);
    QTest::newRow("triangle points up") << ChartMarker::Triangle << 8 << 3 << r8 << QPointF(0, -1);
    QTest::newRow("pentagon") << ChartMarker::Pentagon << 8 << 5 << r8 << QPointF(0, -1);
    QTest::newRow("hexagon") << ChartMarker::Hexagon << 20 << 6 << 20 / 1.4142135 - 1 << QPointF(0, -1);
    // Ten vertices: five outer points alternating with five inner ones.
    QTest::newRow("star, outer point up") << ChartMarker::Star << 8 << 10 << r8 << QPointF(0, -1);
    QTest::newRow("circle has no outline") << ChartMarker::Circle << 8 << 0 << 0.0 << QPointF();
    // The named types run from 0 to 6, so 7 is the first value past them; it must give an empty
    // list, not some fallback shape.
    QTest::newRow("type 7 has none") << MarkerType(7) << 8 << 0 << 0.0 << QPointF();
}

void tst_ChartMarker::vertices()
{
    QFETCH(MarkerType, type);
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(double, radius);
    QFETCH(QPointF, first);
    // Different x and y, so that a mix-up of the two coordinates would show.
    const QPointF centre(30, 40);
    const QList<QPointF> points = ChartMarker::polygon(type, centre, size);
    QCOMPARE(points.size(), count);
    // An empty list has no first(), and the zero radius of these rows would be a divisor further
    // down.
    if (count == 0)
        return;
    const QPointF v = points.first() - centre;
    QVERIFY2(std::fabs(std::hypot(v.x(), v.y()) - radius) < 1e-5, qPrintable(QString::number(std::hypot(v.x(), v.y()))));
    const double length = std::hypot(first.x(), first.y());
    // Compares unit vectors, so direction is checked apart from distance. For the square, -4 /
    // 5.657 and -1 / 1.414 both give about -0.707.
    QVERIFY(std::fabs(v.x() / radius - first.x() / length) < 1e-5);
    QVERIFY(std::fabs(v.y() / radius - first.y() / length) < 1e-5);
    if (type == ChartMarker::Star) {
        // Inner points at half the radius, between the outer ones.
        const QPointF inner = points.at(1) - centre;
        QVERIFY(std::fabs(std::hypot(inner.x(), inner.y()) - radius / 2) < 1e-5);
    }
    if (type == ChartMarker::Triangle) {
        // Counter-clockwise on screen: the second vertex lower left.
        QVERIFY(points.at(1).x() < centre.x() && points.at(1).y() > centre.y());
    }
}

// Every type at several sizes against QPainter: the fill laid as the fill
// helper lays it (the default direction exchanges the colours; polygons take
// the gradient along the top edge), then a one-pixel border.
void tst_ChartMarker::pixels_data()
{
    QTest::addColumn<MarkerType>("type");
    QTest::addColumn<int>("size");
    const char *names[] = {"circle", "square", "diamond", "triangle", "pentagon", "hexagon", "star"};
    for (int type = 0; type < 7; ++type) {
        // Odd and even sizes, to cover centres that fall differently on the pixel grid; 7 types by
        // 6 sizes make 42 rows.
        for (const int size : {3, 8, 9, 16, 31, 50})
            QTest::addRow("%s %d", names[type], size) << MarkerType(type) << size;
    }
}

void tst_ChartMarker::pixels()
{
    QFETCH(MarkerType, type);
    QFETCH(int, size);
    const QPointF centre(32, 32);
    ChartMarker marker(nullptr);
    marker.setType(type);

    QImage actual = canvas();
    {
        QPainter p(&actual);
        p.setBrush(Qt::red); // must not show through
        marker.paint(&p, centre, size, Fill1, Fill2, Edge);
        // paint() has to hand the painter back as it got it: the caller's brush is still set, and
        // the antialiasing used for the border is off again.
        QCOMPARE(p.brush().color(), QColor(Qt::red));
        QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
    }
    QImage expected = canvas();
    {
        QPainter p(&expected);
        // The fill pass gets an invisible outline; the border is drawn afterwards as its own pass
        // without a brush.
        p.setPen(QPen(QColor(Qt::transparent)));
        if (type == ChartMarker::Circle) {
            QRadialGradient gradient(centre, size / 2.0);
            gradient.setColorAt(0, Fill2);
            gradient.setColorAt(1, Fill1);
            p.setBrush(gradient);
            p.drawEllipse(centre, size / 2.0, size / 2.0);
            // Switched on only now, so that the fill stays aliased and just the border is
            // smoothed. Moving this above the first drawEllipse() would change the rim pixels.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QBrush(Edge), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, size / 2.0, size / 2.0);
        } else {
            const QPolygonF polygon(ChartMarker::polygon(type, centre, size));
            const QRectF bounds = polygon.boundingRect();
            // Both ends have the same y, so the colour varies with x alone over the whole polygon.
            QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
            gradient.setColorAt(0, Fill2);
            gradient.setColorAt(1, Fill1);
            p.setBrush(gradient);
            p.drawPolygon(polygon, Qt::OddEvenFill);
            // Squares and diamonds keep an aliased border; the other polygons get a smooth one.
            p.setRenderHint(QPainter::Antialiasing, type != ChartMarker::Square && type != ChartMarker::Diamond);
            p.setPen(QPen(QBrush(Edge), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(polygon, Qt::OddEvenFill);
        }
    }
    const ImageDifference difference = compareImages(actual, expected, 2);
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));
    // Two blank images would also compare equal, so make sure that something was drawn at all.
    QVERIFY(paintedPixels(actual, Qt::white) > 0);
}

void tst_ChartMarker::noBorderInShadowMode()
{
    ShadowOff off;
    ChartMarker marker(nullptr);
    // One type drawn as an ellipse and one drawn as a polygon, since the border is wanted or left
    // out in both cases.
    for (const MarkerType type : {ChartMarker::Circle, ChartMarker::Star}) {
        marker.setType(type);
        // A new device for each type, so that the count of shapes starts at zero.
        RecordingPaintDevice device;
        {
            QPainter p(&device);
            ChartPainter::painter()->setDrawShadowMode(true, QPointF(3, 3));
            marker.paint(&p, QPointF(20, 20), 10, Fill1, Fill2, Edge);
            ChartPainter::painter()->setDrawShadowMode(false, QPointF());
            marker.paint(&p, QPointF(20, 20), 10, Fill1, Fill2, Edge);
        }
        // Shadow: the fill only; then fill and border.
        QCOMPARE(device.shapes().size(), 3);
        // Index 0 is the shadow's fill, 1 the normal fill, and 2 the normal border.
        QCOMPARE(device.shapes().at(2).pen.color(), Edge);
    }
}

void tst_ChartMarker::unknownTypeDrawsNothing()
{
    // Nor does a marker of no size; a tiny one is not turned upside down.
    for (const int size : {0, -5}) {
        ChartMarker sized(nullptr);
        RecordingPaintDevice device;
        {
            QPainter p(&device);
            sized.paint(&p, QPointF(20, 20), size, Fill1, Fill2, Edge);
        }
        QVERIFY(device.shapes().isEmpty());
    }
    // For size 1 the radius formula would give 1 / 1.4142135 - 1, about -0.29, which would put the
    // apex below the centre. The check allows equality, so a triangle shrunk to its centre passes
    // too.
    for (const int size : {1, 2}) {
        const QList<QPointF> triangle = ChartMarker::polygon(ChartMarker::Triangle, QPointF(20, 20), size);
        QVERIFY(triangle.at(0).y() <= 20 && triangle.at(1).y() >= 20);
    }

    ChartMarker marker(nullptr);
    marker.setType(MarkerType(7));
    RecordingPaintDevice device;
    {
        QPainter p(&device);
        marker.paint(&p, QPointF(20, 20), 10, Fill1, Fill2, Edge);
        // A null painter must be tolerated, whatever the type.
        marker.paint(nullptr, QPointF(20, 20), 10, Fill1, Fill2, Edge);
    }
    QVERIFY(device.shapes().isEmpty());
}

// paint() without a size takes the marker's own; a solid fill fills circles
// as it fills polygons.
void tst_ChartMarker::ownSizeAndSolidFill()
{
    ChartMarker marker(nullptr);
    marker.setSize(20);
    marker.setBorderVisible(false);
    marker.fillHelper()->setFillStyle(Qt::SolidPattern);
    for (const MarkerType type : {ChartMarker::Circle, ChartMarker::Hexagon}) {
        marker.setType(type);
        QImage image = canvas();
        {
            QPainter p(&image);
            marker.paint(&p, QPointF(32, 32), Fill1, Fill2, Edge);
        }
        QCOMPARE(image.pixelColor(32, 32), Fill1);
        // 8 above the centre: inside the circle of radius 10 and inside the hexagon, whose tip is
        // about 13.1 up.
        QCOMPARE(image.pixelColor(32, 24), Fill1);
        // 15 above the centre, beyond both shapes, so it shows that the marker's own size of 20
        // was used and not something larger.
        QCOMPARE(image.pixelColor(32, 17), QColor(Qt::white));
    }
}

// Creates an application object before the slots run. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_ChartMarker)
#include "tst_chartmarker.moc"
