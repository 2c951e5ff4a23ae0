// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartgeometry.h>
#include <ZarvelChart/chartpainter.h>

#include "imagecompare.h"
#include "recordingpaintengine.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

using Draw = std::function<void(QPainter *)>;
using Probe = QPair<QPoint, QColor>;
Q_DECLARE_METATYPE(Draw)

namespace {
const QSize CanvasSize(200, 200);
const QColor Top(220, 40, 40);
const QColor Side(40, 160, 60);
const QColor Border(20, 20, 200);
const QColor Front(230, 160, 30);
const QColor Background(Qt::white);
const int Depth3D = 20;
const ChartEllipse PieEllipse(QPointF(100, 80), 80, 40);
const int AllParts = 0x3f;

ChartPainter *cp()
{
    return ChartPainter::painter();
}

// Antialiasing off keeps the probes inside the shapes free of blending.
QImage render(const Draw &draw, bool antialias = false)
{
    QImage image(CanvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    draw(&painter);
    painter.end();
    return image;
}

bool close(QColor a, QColor b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

int countColor(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += close(image.pixelColor(x, y), color);
    return count;
}

void saveForLooking(const QImage &image, const QString &name)
{
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    image.save(QDir::current().filePath(QStringLiteral("chartbodies_%1.png").arg(file)));
}

Draw pie(double a1, double a2, int parts, double explode = 0, double hole = 0)
{
    return [=](QPainter *p) {
        cp()->draw3DDoughnut(p, PieEllipse, hole, Depth3D, a1, a2, QBrush(Top), QBrush(Side), QBrush(Border), explode,
                             parts);
    };
}
} // namespace

class tst_ChartBodies : public QObject
{
    Q_OBJECT
private slots:
    void probes_data();
    void probes();
    void doughnutDegenerate();
    void explodeMovesWholeSlice();
    void pyramidShallowDepthIsFlat();
    void pyramidHiddenEdgesAreFaint();
    void funnelTopEllipseMinimum();
    void gallery();
};

// Each body's own colour where the body is, the background where it is not.
void tst_ChartBodies::probes_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QList<Probe>>("probes");

    // Pie from 0 to 90: the top quarter-wedge, the start cut face under the
    // radius at 0, nothing on the far side of the centre.
    QTest::newRow("pie quarter") << pie(0, 90, AllParts)
                                 << QList<Probe>{{{128, 66}, Top}, {{140, 90}, Side}, {{72, 94}, Background},
                                                 {{100, 110}, Background}};
    // The near half: its wall hangs below the rim.
    QTest::newRow("pie near half") << pie(180, 360, AllParts)
                                   << QList<Probe>{{{100, 100}, Top}, {{100, 130}, Side}, {{100, 60}, Background},
                                                   {{100, 145}, Background}};
    // A whole pie's top is filled like any slice's; its wall still shows.
    QTest::newRow("pie full top filled") << pie(0, 360, 0x01 | 0x02)
                                         << QList<Probe>{{{100, 80}, Top}, {{100, 60}, Top}, {{100, 130}, Side}};
    // A whole doughnut's top is the ring: the hole stays open.
    QTest::newRow("doughnut full top ring") << pie(0, 360, 0x01, 0, 0.5)
                                            << QList<Probe>{{{100, 85}, Background}, {{100, 50}, Top},
                                                            {{40, 80}, Top}};
    // The far inner wall of a whole doughnut is visible through its hole.
    QTest::newRow("doughnut inner wall") << pie(0, 360, 0x20, 0, 0.5)
                                         << QList<Probe>{{{100, 70}, Side}, {{100, 30}, Background},
                                                         {{100, 95}, Background}};
    QTest::newRow("doughnut slice hole")
        << pie(200, 340, 0x01, 0, 0.5)
        << QList<Probe>{{{100, 110}, Top}, {{100, 90}, Background}, {{100, 60}, Background}};
    // A cut face seen edge-on (its rim point over the centre) is left out;
    // the other one is drawn.
    QTest::newRow("cut face edge-on") << pie(90, 180, 0x08) << QList<Probe>{{{100, 60}, Background},
                                                                             {{60, 90}, Background}};
    QTest::newRow("cut face visible") << pie(90, 180, 0x10) << QList<Probe>{{{60, 90}, Side}};

    // Pyramid in rect (20, 20, 160, 160); a first segment holds the apex.
    const QRectF rect(20, 20, 160, 160);
    QTest::newRow("pyramid apex 2D") << Draw([rect](QPainter *p) {
        cp()->drawPyramid(p, rect, 0, 80, QBrush(Front), Border, false);
    }) << QList<Probe>{{{95, 70}, Front}, {{120, 90}, Front}, {{40, 60}, Background}, {{100, 120}, Background}};
    QTest::newRow("pyramid frustum 2D") << Draw([rect](QPainter *p) {
        cp()->drawPyramid(p, rect, 80, 160, QBrush(Front), Border, false);
    }) << QList<Probe>{{{95, 140}, Front}, {{30, 170}, Front}, {{100, 80}, Background}, {{35, 110}, Background}};
    // With depth: front face left of the front edge, side face right of it.
    QTest::newRow("pyramid 3D two faces") << Draw([rect](QPainter *p) {
        cp()->drawPyramid3D(p, rect, 30, QBrush(Front), QBrush(Side), Border, 0, 80, 150, false, false, QBrush(Top));
    }) << QList<Probe>{{{80, 135}, Front}, {{120, 135}, Side}, {{100, 30}, Background}};
    // A side brush without a colour leaves one front face.
    QTest::newRow("pyramid 3D one face") << Draw([rect](QPainter *p) {
        cp()->drawPyramid3D(p, rect, 30, QBrush(Front), QBrush(), Border, 0, 80, 150, false, false, QBrush(Top));
    }) << QList<Probe>{{{80, 135}, Front}, {{120, 135}, Front}};
    QTest::newRow("pyramid circular") << Draw([rect](QPainter *p) {
        cp()->drawPyramid3D(p, rect, 30, QBrush(Front), QBrush(Side), Border, 0, 60, 150, false, true, QBrush(Top));
    }) << QList<Probe>{{{100, 130}, Front}, {{100, 75}, Top}, {{25, 60}, Background}};

    // Funnel in the same rect: neck 40 wide, 60 high, from y 120 down.
    QTest::newRow("funnel cone") << Draw([rect](QPainter *p) {
        cp()->drawFunnel(p, rect, 60, 40, QBrush(Front), Border, 0, 50);
    }) << QList<Probe>{{{100, 45}, Front}, {{25, 22}, Front}, {{25, 66}, Background}, {{100, 75}, Background}};
    // Below the neck start a segment is a cylinder of the neck's width.
    QTest::newRow("funnel neck") << Draw([rect](QPainter *p) {
        cp()->drawFunnel(p, rect, 60, 40, QBrush(Front), Border, 110, 150);
    }) << QList<Probe>{{{83, 150}, Front}, {{117, 150}, Front}, {{75, 150}, Background}, {{125, 150}, Background}};
    QTest::newRow("funnel into neck") << Draw([rect](QPainter *p) {
        cp()->drawFunnel(p, rect, 60, 40, QBrush(Front), Border, 60, 150);
    }) << QList<Probe>{{{100, 90}, Front}, {{83, 145}, Front}, {{75, 145}, Background}, {{30, 62}, Background}};
    QTest::newRow("funnel 3D") << Draw([rect](QPainter *p) {
        cp()->drawFunnel3D(p, rect, 30, 60, 40, QBrush(Front), Border, 40, 90, false, QBrush(Top));
    }) << QList<Probe>{{{100, 67}, Top}, {{100, 100}, Front}, {{100, 20}, Background}};
}

void tst_ChartBodies::probes()
{
    QFETCH(Draw, draw);
    QFETCH(QList<Probe>, probes);
    const QImage image = render(draw);
    saveForLooking(render(draw, true), QString::fromLatin1(QTest::currentDataTag()));
    for (const Probe &probe : probes) {
        const QColor actual = image.pixelColor(probe.first);
        QVERIFY2(close(actual, probe.second),
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                                .arg(probe.first.x()).arg(probe.first.y())
                                .arg(actual.name(), probe.second.name())));
    }
}

void tst_ChartBodies::doughnutDegenerate()
{
    // Equal angles, a tiny ellipse and a tiny sliver draw nothing.
    QCOMPARE(paintedPixels(render(pie(30, 30, AllParts)), Background), 0);
    QCOMPARE(paintedPixels(render(pie(30, 30.05, AllParts)), Background), 0);
    QCOMPARE(paintedPixels(render([](QPainter *p) {
                 cp()->draw3DPie(p, ChartEllipse(QPointF(50, 50), 0.5, 40), 10, 0, 90, QBrush(Top), QBrush(Side),
                                 QBrush(Border), 0, AllParts);
             }),
                           Background),
             0);
    // A whole pie's top is filled with the top brush and outlined in the
    // border colour.
    const QImage full = render(pie(0, 360, 0x01));
    QVERIFY(countColor(full, Top) > 1000);
    QVERIFY(countColor(full, Border) > 300);
}

void tst_ChartBodies::explodeMovesWholeSlice()
{
    // 10·√2 along the 45° bisector is (10, -10) on screen.
    const QImage moved = render(pie(0, 90, AllParts, 10 * std::sqrt(2.0)));
    const QImage plain = render(pie(0, 90, AllParts));
    QImage shifted(CanvasSize, QImage::Format_ARGB32_Premultiplied);
    shifted.fill(Background);
    QPainter painter(&shifted);
    painter.drawImage(QPoint(10, -10), plain);
    painter.end();
    QVERIFY(paintedPixels(moved, Background) > 1000);
    const ImageDifference diff = compareImages(moved, shifted, 8);
    QVERIFY2(diff.pixels <= 20, qPrintable(diff.describe()));
}

void tst_ChartBodies::pyramidShallowDepthIsFlat()
{
    const QRectF rect(20, 20, 160, 160);
    const auto pyramid = [rect](double depth) {
        return render([=](QPainter *p) {
            cp()->drawPyramid3D(p, rect, depth, QBrush(Front), QBrush(Side), Border, 0, 40, 120, false, false,
                                QBrush(Top));
        });
    };
    QCOMPARE(compareImages(pyramid(4), pyramid(0), 0).pixels, 0);
    QVERIFY(compareImages(pyramid(6), pyramid(0), 0).pixels > 100);
    // An apex offset beyond half the width is held at half the width: the
    // front edge then runs along the right side.
    const auto offset = [rect](double apexOffset) {
        return render([=](QPainter *p) {
            cp()->drawPyramid3D(p, rect, 30, QBrush(Front), QBrush(Side), Border, apexOffset, 40, 120, false, false,
                                QBrush(Top));
        });
    };
    const QImage limited = offset(1000);
    QCOMPARE(compareImages(limited, offset(65), 0).pixels, 0); // (160 - 2·30) / 2 = 50... after depth
    QCOMPARE(compareImages(offset(-1000), offset(-65), 0).pixels, 0);
    QVERIFY(compareImages(limited, offset(-1000), 0).pixels > 100);
}

void tst_ChartBodies::pyramidHiddenEdgesAreFaint()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    QColor border = Border;
    border.setAlpha(203);
    cp()->drawPyramid3D(&painter, QRectF(20, 20, 160, 160), 30, QBrush(Front), QBrush(Side), border, 0, 40, 120, true,
                        false, QBrush(Top));
    painter.end();
    int faint = 0;
    for (const RecordedShape &shape : device.shapes()) {
        if (shape.kind == RecordedShape::Lines || (shape.kind == RecordedShape::Path && shape.brush.style() == Qt::NoBrush
                                                   && shape.pen.color().alpha() != 203)) {
            QCOMPARE(shape.pen.color().alpha(), 203 / 5);
            QCOMPARE(shape.pen.color().rgb(), border.rgb());
            ++faint;
        }
    }
    QCOMPARE(faint, 3);
    // Hidden edges ask for depth: without it none are drawn.
    RecordingPaintDevice flatDevice;
    QPainter flat(&flatDevice);
    cp()->drawPyramid3D(&flat, QRectF(20, 20, 160, 160), 0, QBrush(Front), QBrush(Side), border, 0, 40, 120, true,
                        false, QBrush(Top));
    flat.end();
    for (const RecordedShape &shape : flatDevice.shapes())
        QVERIFY(shape.kind != RecordedShape::Lines);
}

void tst_ChartBodies::funnelTopEllipseMinimum()
{
    // A segment at the funnel's very top gets the smallest top ellipse: half
    // a height of 5 around y + depth/2 + 1.
    const QImage image = render([](QPainter *p) {
        cp()->drawFunnel3D(p, QRectF(20, 20, 160, 160), 30, 60, 40, QBrush(Front), Border, 0, 60, false, QBrush(Top));
    });
    const int centreY = 20 + 15 + 1;
    QVERIFY(close(image.pixelColor(100, centreY), Top));
    QVERIFY(close(image.pixelColor(100, centreY + 3), Top));
    QVERIFY(!close(image.pixelColor(100, centreY + 8), Top));
    QVERIFY(close(image.pixelColor(100, centreY + 12), Front));
}

void tst_ChartBodies::gallery()
{
    // One picture of every body, to be looked at.
    QImage image(QSize(800, 220), QImage::Format_ARGB32_Premultiplied);
    image.fill(Background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {QColor(70, 130, 200), QColor(230, 120, 40), QColor(90, 180, 90), QColor(200, 70, 160)};
    const double angles[] = {0, 100, 170, 260, 360};
    for (int i = 3; i >= 0; --i) {
        const QColor c = colors[i];
        cp()->draw3DPie(&p, ChartEllipse(QPointF(100, 90), 80, 40), 20, angles[i], angles[i + 1], QBrush(c.lighter(120)),
                        QBrush(c.darker(130)), QBrush(c.darker(200)), i == 0 ? 10 : 0, 0x1e);
    }
    for (int i = 0; i < 4; ++i) {
        const QColor c = colors[i];
        cp()->draw3DPie(&p, ChartEllipse(QPointF(100, 90), 80, 40), 20, angles[i], angles[i + 1], QBrush(c.lighter(120)),
                        QBrush(c.darker(130)), QBrush(c.darker(200)), i == 0 ? 10 : 0, 0x01);
    }
    for (int i = 0; i < 4; ++i) {
        const QColor c = colors[i];
        cp()->draw3DDoughnut(&p, ChartEllipse(QPointF(300, 90), 80, 40), 0.5, 20, angles[i], angles[i + 1],
                             QBrush(c.lighter(120)), QBrush(c.darker(130)), QBrush(c.darker(200)), 0, AllParts);
    }
    for (int i = 0; i < 4; ++i) {
        const QColor c = colors[i];
        cp()->drawPyramid3D(&p, QRectF(400, 10, 120, 200), 30, QBrush(c), QBrush(c.darker(130)), c.darker(200), 0,
                            i * 50, i * 50 + 50, true, false, QBrush(c.lighter(130)));
        cp()->drawPyramid3D(&p, QRectF(530, 10, 120, 200), 30, QBrush(c), QBrush(), c.darker(200), 0, i * 50,
                            i * 50 + 50, false, true, QBrush(c.lighter(130)));
        cp()->drawFunnel3D(&p, QRectF(660, 10, 130, 200), 30, 60, 40, QBrush(c), c.darker(200), i * 50, i * 50 + 50,
                           false, QBrush(c.lighter(130)));
    }
    p.end();
    saveForLooking(image, QStringLiteral("gallery"));
    QVERIFY(paintedPixels(image, Background) > 30000);
    for (const QColor &c : colors)
        QVERIFY(countColor(image, c) > 50);
}

QTEST_MAIN(tst_ChartBodies)
#include "tst_chartbodies.moc"
