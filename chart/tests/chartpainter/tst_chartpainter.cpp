// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartgeometry.h>
#include <ZarvelChart/chartpainter.h>

#include "chartpainterpath_p.h"
#include "imagecompare.h"
#include "recordingpaintengine.h"

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <limits>

using Draw = std::function<void(QPainter *)>;
Q_DECLARE_METATYPE(Draw)

namespace {
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
const QSize CanvasSize(120, 90);

ChartPainter *cp()
{
    return ChartPainter::painter();
}

QImage render(const Draw &draw)
{
    QImage image(CanvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(&painter);
    painter.end();
    return image;
}

QList<RecordedShape> record(const Draw &draw)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    draw(&painter);
    painter.end();
    return device.shapes();
}

QPen pen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap,
         Qt::PenJoinStyle join = Qt::BevelJoin)
{
    return QPen(QBrush(color), width, style, cap, join);
}

QLinearGradient linear(QPointF from, QPointF to, const QColor &c1, const QColor &c2)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, c1);
    gradient.setColorAt(1, c2);
    return gradient;
}

// Switches shadow drawing off again whatever a test does.
struct ShadowOff
{
    ~ShadowOff() { cp()->setDrawShadowMode(false, QPointF()); }
};

// Uniform Catmull-Rom cubics through w, from w's first point on.
void appendCatmullRom(QPainterPath &path, const QList<QPointF> &w)
{
    for (int i = 0; i + 1 < w.size(); ++i) {
        const QPointF prev = w.at(std::max(i - 1, 0));
        const QPointF next = w.at(std::min<int>(i + 2, int(w.size()) - 1));
        path.cubicTo(w.at(i) + (w.at(i + 1) - prev) / 6, w.at(i + 1) - (next - w.at(i)) / 6, w.at(i + 1));
    }
}

QPainterPath pieSlice(const QRectF &rect, double start, double sweep)
{
    QPainterPath path(rect.center());
    path.arcTo(rect, start, sweep);
    path.closeSubpath();
    return path;
}

const QList<QPointF> Star{{60, 5}, {75, 80}, {10, 30}, {110, 30}, {45, 80}};
const QList<QPointF> Wave{{10, 70}, {30, 20}, {55, 60}, {80, 15}, {110, 50}};
} // namespace

class tst_ChartPainter : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: the painter is process-wide and keeps its shadow brush.
    void shadowDefaultsToTranslucentGrey();
    void shadowOffsetFromAngle_data();
    void shadowOffsetFromAngle();
    void shadowKeepsBrushOfColourCall();
    void pixels_data();
    void pixels();
    void shadowPixels_data();
    void shadowPixels();
    void penBrushAndFontRestored_data();
    void penBrushAndFontRestored();
    void gradientGeometry();
    void gradientBackground();
    void recordedShapes();
    void arcPath_data();
    void arcPath();
    void arcPathEdges();
    void splinePath();
    void contourPath();
    void fillContourRelaysGradient();
    void stacks();
    void nonFiniteInput();
    void degenerateInput();
    void inactivePainter();
    // Runs last: it replaces the process-wide painter.
    void singleton();
};

void tst_ChartPainter::shadowDefaultsToTranslucentGrey()
{
    ShadowOff off;
    QVERIFY(!cp()->isDrawShadowMode());
    cp()->setDrawShadowMode(true, QPointF(3, 4));
    QVERIFY(cp()->isDrawShadowMode());
    const auto shapes = record([](QPainter *p) { cp()->drawFillLine(p, {10, 10}, {50, 10}, Qt::red, 2); });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).points, QPolygonF({QPointF(13, 14), QPointF(53, 14)}));
    const QColor color = shapes.at(0).pen.color();
    QCOMPARE(color.rgb(), QColor(169, 169, 169).rgb());
    QVERIFY2(std::abs(color.alpha() - 77) <= 1, qPrintable(QString::number(color.alpha())));
    QCOMPARE(shapes.at(0).pen.widthF(), 2.0);
}

void tst_ChartPainter::shadowOffsetFromAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("distance");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("0") << 0 << 5 << QPointF(5, 0);
    QTest::newRow("90 is up") << 90 << 5 << QPointF(0, -5);
    QTest::newRow("180") << 180 << 5 << QPointF(-5, 0);
    QTest::newRow("-45") << -45 << 10 << QPointF(7.0710678, 7.0710678);
    QTest::newRow("no distance") << 30 << 0 << QPointF(0, 0);
}

void tst_ChartPainter::shadowOffsetFromAngle()
{
    QFETCH(int, angle);
    QFETCH(int, distance);
    QFETCH(QPointF, offset);
    ShadowOff off;
    cp()->setDrawShadowMode(true, QColor(0, 0, 255), 128, angle, distance);
    const auto shapes = record([](QPainter *p) { cp()->drawDashedLine(p, {10, 10}, {50, 10}, Qt::red, 3, Qt::DashLine); });
    QCOMPARE(shapes.size(), 1);
    const QPointF moved = shapes.at(0).points.at(0) - QPointF(10, 10);
    QVERIFY2(std::fabs(moved.x() - offset.x()) < 1e-6 && std::fabs(moved.y() - offset.y()) < 1e-6,
             qPrintable(QString("(%1, %2)").arg(moved.x()).arg(moved.y())));
    QCOMPARE(shapes.at(0).pen.color(), QColor(0, 0, 255, 128));
    QCOMPARE(shapes.at(0).pen.style(), Qt::DashLine);
    QCOMPARE(shapes.at(0).pen.capStyle(), Qt::RoundCap);
}

void tst_ChartPainter::shadowKeepsBrushOfColourCall()
{
    ShadowOff off;
    cp()->setDrawShadowMode(true, QColor(0, 128, 0), 300, 0, 4); // alpha beyond 255 is 255
    cp()->setDrawShadowMode(false, QPointF());
    QVERIFY(!cp()->isDrawShadowMode());
    // Off: drawn as asked.
    auto shapes = record([](QPainter *p) { cp()->drawFillLine(p, {0, 0}, {10, 0}, Qt::red, 1); });
    QCOMPARE(shapes.at(0).pen.color(), QColor(Qt::red));
    QCOMPARE(shapes.at(0).points.at(0), QPointF(0, 0));
    // On again with an offset only: the colour of the earlier call stays.
    cp()->setDrawShadowMode(true, QPointF(1, 1));
    shapes = record([](QPainter *p) { cp()->drawFillLine(p, {0, 0}, {10, 0}, Qt::red, 1); });
    QCOMPARE(shapes.at(0).pen.color(), QColor(0, 128, 0, 255));
    QCOMPARE(shapes.at(0).points.at(0), QPointF(1, 1));
}

// Each operation against QPainter drawing what it should on its own.
void tst_ChartPainter::pixels_data()
{
    QTest::addColumn<Draw>("chart");
    QTest::addColumn<Draw>("judge");
    QTest::addColumn<int>("tolerance");

    const QColor blue(30, 60, 200);
    const QColor orange(250, 140, 20);
    const QRectF rect(15.5, 10.5, 80, 60);

    QTest::newRow("background") << Draw([=](QPainter *p) { cp()->drawBackground(p, rect, blue); })
                                << Draw([=](QPainter *p) { p->fillRect(rect, blue); }) << 0;
    QTest::newRow("fill rect") << Draw([=](QPainter *p) { cp()->drawFillRect(p, rect, blue); })
                               << Draw([=](QPainter *p) { p->fillRect(rect, blue); }) << 0;
    QTest::newRow("fill rect, one radius is square")
        << Draw([=](QPainter *p) { cp()->drawFillRect(p, rect, blue, 5, 0); })
        << Draw([=](QPainter *p) { p->fillRect(rect, blue); }) << 0;
    QTest::newRow("fill rect, rounded") << Draw([=](QPainter *p) { cp()->drawFillRect(p, rect, blue, 12, 8); })
                                        << Draw([=](QPainter *p) {
                                               QPainterPath path;
                                               path.addRoundedRect(rect, 12, 8);
                                               p->fillPath(path, blue);
                                           })
                                        << 2;
    QTest::newRow("bounded rect, the brush fills") << Draw([=](QPainter *p) {
        p->setBrush(Qt::yellow);
        cp()->drawBoundedRect(p, rect, blue, 5);
    }) << Draw([=](QPainter *p) {
        p->setBrush(Qt::yellow);
        p->setPen(pen(blue, 5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        p->drawRect(rect);
    }) << 0;
    QTest::newRow("inner border, rounded") << Draw([=](QPainter *p) { cp()->drawInnerBorder(p, rect, blue, 3, 10, 10); })
                                           << Draw([=](QPainter *p) {
                                                  p->setPen(pen(blue, 3, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
                                                  p->setBrush(Qt::NoBrush);
                                                  QPainterPath path;
                                                  path.addRoundedRect(rect, 10, 10);
                                                  p->drawPath(path);
                                              })
                                           << 2;

    // The gradient line of each mode over the rectangle (x, y, w, h).
    const QPointF tl = rect.topLeft(), tr = rect.topRight(), bl = rect.bottomLeft(), br = rect.bottomRight();
    const struct
    {
        const char *name;
        ChartPainter::ChartLinearGradientMode mode;
        QPointF from, to;
    } modes[] = {{"gradient rect, horizontal", ChartPainter::LinearGradientModeHorizontal, tl, tr},
                 {"gradient rect, vertical", ChartPainter::LinearGradientModeVertical, tl, bl},
                 {"gradient rect, forward diagonal", ChartPainter::LinearGradientModeForwardDiagonal, tl, br},
                 {"gradient rect, backward diagonal", ChartPainter::LinearGradientModeBackwardDiagonal, tr, bl}};
    for (const auto &m : modes) {
        QTest::newRow(m.name) << Draw([=](QPainter *p) { cp()->drawGradientRectangle(p, rect, blue, orange, m.mode); })
                              << Draw([=](QPainter *p) {
                                     p->fillRect(rect, QBrush(linear(m.from, m.to, blue, orange)));
                                 })
                              << 2;
    }
    QTest::newRow("gradient rect, rounded") << Draw([=](QPainter *p) {
        cp()->drawGradientRectangle(p, rect, blue, orange, ChartPainter::LinearGradientModeVertical, 9, 9);
    }) << Draw([=](QPainter *p) {
        QPainterPath path;
        path.addRoundedRect(rect, 9, 9);
        p->fillPath(path, QBrush(linear(tl, bl, blue, orange)));
    }) << 2;
    QTest::newRow("gradient rect, centre horizontal") << Draw([=](QPainter *p) {
        cp()->drawGradientRectangle(p, rect, blue, orange, ChartPainter::LinearGradientModeCenterHorizontal);
    }) << Draw([=](QPainter *p) {
        QLinearGradient gradient(tl, tr);
        gradient.setStops({{0, blue}, {0.5, orange}, {1, blue}});
        p->fillRect(rect, gradient);
    }) << 2;

    QTest::newRow("fill line") << Draw([=](QPainter *p) { cp()->drawFillLine(p, {10, 20}, {100, 70}, blue, 4.5); })
                               << Draw([=](QPainter *p) {
                                      p->setPen(pen(blue, 4.5));
                                      p->drawLine(QPointF(10, 20), QPointF(100, 70));
                                  })
                               << 0;
    QTest::newRow("dashed line") << Draw([=](QPainter *p) {
        cp()->drawDashedLine(p, {10, 45}, {110, 45}, blue, 3, Qt::DashDotLine);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 3, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin));
        p->drawLine(QPointF(10, 45), QPointF(110, 45));
    }) << 0;
    QTest::newRow("dashed spline, five points are two segments")
        << Draw([=](QPainter *p) { cp()->drawDashedSpline(p, Wave, blue, 2, Qt::DashLine); })
        << Draw([=](QPainter *p) {
               p->setPen(pen(blue, 2, Qt::DashLine));
               p->drawLine(Wave.at(0), Wave.at(1));
               p->drawLine(Wave.at(2), Wave.at(3));
           })
        << 0;
    QTest::newRow("polyline") << Draw([=](QPainter *p) { cp()->drawFillPolyline(p, Wave, blue, 3); })
                              << Draw([=](QPainter *p) {
                                     p->setPen(pen(blue, 3));
                                     p->drawPolyline(QPolygonF(Wave));
                                 })
                              << 0;
    // The half circle over (20, 50)-(100, 50): sweep true runs clockwise on
    // screen, over the top; Qt's angles run counter-clockwise.
    QTest::newRow("arc, clockwise") << Draw([=](QPainter *p) {
        cp()->drawArc(p, {20, 50}, {100, 50}, {40, 40}, true, false, QBrush(blue), 3);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 3));
        p->drawArc(QRectF(20, 10, 80, 80), 180 * 16, -180 * 16);
    }) << 24;
    QTest::newRow("arc, counter-clockwise") << Draw([=](QPainter *p) {
        cp()->drawArc(p, {20, 40}, {100, 40}, {40, 40}, false, false, QBrush(blue), 3);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 3));
        p->drawArc(QRectF(20, 0, 80, 80), 180 * 16, 180 * 16);
    }) << 24;
    // Radii too small to span the points grow until they do.
    QTest::newRow("arc, radii grown") << Draw([=](QPainter *p) {
        cp()->drawArc(p, {20, 50}, {100, 50}, {4, 4}, true, false, QBrush(blue), 3);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 3));
        p->drawArc(QRectF(20, 10, 80, 80), 180 * 16, -180 * 16);
    }) << 24;
    // From the left end of an ellipse of radii (40, 25) centred on (60, 70)
    // to its top, the large way round: down, right, up.
    QTest::newRow("arc, ellipse, large") << Draw([=](QPainter *p) {
        cp()->drawArc(p, {20, 70}, {60, 45}, {40, 25}, false, true, QBrush(orange), 2);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(orange, 2));
        p->drawArc(QRectF(20, 45, 80, 50), 180 * 16, 270 * 16);
    }) << 24;

    QTest::newRow("bounded polygon, odd-even") << Draw([=](QPainter *p) {
        p->setBrush(Qt::green);
        cp()->drawBoundedPolygon(p, Star, blue, 2);
    }) << Draw([=](QPainter *p) {
        p->setBrush(Qt::green);
        p->setPen(pen(blue, 2));
        p->drawPolygon(QPolygonF(Star), Qt::OddEvenFill);
    }) << 0;
    QTest::newRow("fill polygon, colour") << Draw([=](QPainter *p) { cp()->drawFillPolygon(p, Star, orange); })
                                          << Draw([=](QPainter *p) {
                                                 p->setPen(Qt::NoPen);
                                                 p->setBrush(orange);
                                                 p->drawPolygon(QPolygonF(Star), Qt::OddEvenFill);
                                             })
                                          << 0;
    QTest::newRow("fill polygon, brush") << Draw([=](QPainter *p) {
        cp()->drawFillPolygon(p, Star, QBrush(blue, Qt::Dense3Pattern));
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(QBrush(blue, Qt::Dense3Pattern));
        p->drawPolygon(QPolygonF(Star), Qt::OddEvenFill);
    }) << 0;
    QTest::newRow("fill polygon, border") << Draw([=](QPainter *p) {
        cp()->drawFillPolygon(p, Star, QBrush(orange), blue);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 1));
        p->setBrush(orange);
        p->drawPolygon(QPolygonF(Star), Qt::OddEvenFill);
    }) << 0;
    QTest::newRow("fill polygon, border, two points draw nothing")
        << Draw([=](QPainter *p) { cp()->drawFillPolygon(p, {{10, 10}, {100, 80}}, QBrush(orange), blue); })
        << Draw([](QPainter *) {}) << 0;
    // The vertical mode still lays the gradient along the top edge.
    QTest::newRow("gradient polygon, vertical mode is horizontal") << Draw([=](QPainter *p) {
        cp()->drawGradientPolygon(p, Star, blue, orange, ChartPainter::LinearGradientModeVertical);
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(linear({10, 5}, {110, 5}, blue, orange));
        p->drawPolygon(QPolygonF(Star), Qt::OddEvenFill);
    }) << 2;

    QTest::newRow("bounded ellipse") << Draw([=](QPainter *p) {
        p->setBrush(Qt::cyan);
        cp()->drawBoundedEllipse(p, {60, 45}, 40, 25, blue, 3);
    }) << Draw([=](QPainter *p) {
        p->setBrush(Qt::cyan);
        p->setPen(pen(blue, 3));
        p->drawEllipse(QRectF(20, 20, 80, 50));
    }) << 0;
    QTest::newRow("bounded circle") << Draw([=](QPainter *p) { cp()->drawBoundedCircle(p, {60, 45}, 30, blue, 2); })
                                    << Draw([=](QPainter *p) {
                                           p->setPen(pen(blue, 2));
                                           p->drawEllipse(QPointF(60, 45), 30, 30);
                                       })
                                    << 0;
    QTest::newRow("chart ellipse, colour of the brush") << Draw([=](QPainter *p) {
        cp()->drawEllipse(p, ChartEllipse(QPointF(60, 45), 40, 20), QBrush(orange, Qt::CrossPattern), 2.7);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(orange, 2));
        p->drawEllipse(QPointF(60, 45), 40, 20);
    }) << 0;
    QTest::newRow("chart ellipse, flat draws nothing") << Draw([=](QPainter *p) {
        cp()->drawEllipse(p, ChartEllipse(QPointF(60, 45), 40, 0), QBrush(orange), 2);
    }) << Draw([](QPainter *) {}) << 0;
    QTest::newRow("gradient ellipse, radial") << Draw([=](QPainter *p) {
        cp()->drawGradientEllipse(p, {60, 45}, 50, 30, blue, orange, ChartPainter::LinearGradientModeHorizontal);
    }) << Draw([=](QPainter *p) {
        QRadialGradient gradient(QPointF(60, 45), 50);
        gradient.setColorAt(0, blue);
        gradient.setColorAt(1, orange);
        p->setPen(Qt::NoPen);
        p->setBrush(gradient);
        p->drawEllipse(QPointF(60, 45), 50, 30);
    }) << 2;
    QTest::newRow("gradient circle") << Draw([=](QPainter *p) {
        cp()->drawGradientCircle(p, {60, 45}, 35, orange, blue, ChartPainter::LinearGradientModeForwardDiagonal);
    }) << Draw([=](QPainter *p) {
        QRadialGradient gradient(QPointF(60, 45), 35);
        gradient.setColorAt(0, orange);
        gradient.setColorAt(1, blue);
        p->setPen(Qt::NoPen);
        p->setBrush(gradient);
        p->drawEllipse(QPointF(60, 45), 35, 35);
    }) << 2;
    QTest::newRow("gradient ellipse, brush") << Draw([=](QPainter *p) {
        cp()->drawGradientEllipse(p, {60, 45}, 50, 30, QBrush(blue, Qt::DiagCrossPattern));
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(QBrush(blue, Qt::DiagCrossPattern));
        p->drawEllipse(QPointF(60, 45), 50, 30);
    }) << 0;

    // A rectangle with its top right corner rounded by a clockwise quarter circle.
    QTest::newRow("contour") << Draw([=](QPainter *p) {
        ChartContour contour;
        contour.startPoint = QPointF(10, 10);
        contour.appendLine({70, 10});
        contour.appendArc({90, 30}, {20, 20}, true, false, 0);
        contour.appendLine({90, 80});
        contour.appendLine({10, 80});
        cp()->drawContour(p, &contour, blue, 3);
    }) << Draw([=](QPainter *p) {
        QPainterPath path({10, 10});
        path.lineTo(70, 10);
        path.arcTo(QRectF(50, 10, 40, 40), 90, -90);
        path.lineTo(90, 80);
        path.lineTo(10, 80);
        path.closeSubpath();
        p->setPen(pen(blue, 3));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
    }) << 24;
    QTest::newRow("text") << Draw([=](QPainter *p) {
        QFont font;
        font.setPixelSize(15);
        cp()->drawBoundedText(p, QStringLiteral("Zarvel 42"), font, blue, rect);
    }) << Draw([=](QPainter *p) {
        QFont font;
        font.setPixelSize(15);
        p->setFont(font);
        p->setPen(blue);
        p->drawText(rect, Qt::AlignCenter, QStringLiteral("Zarvel 42"));
    }) << 0;

    // Uniform Catmull-Rom through the points, half a unit off at its start.
    QTest::newRow("smooth curve") << Draw([=](QPainter *p) { cp()->drawFillSpline(p, Wave, blue, 2); })
                                  << Draw([=](QPainter *p) {
                                         const QList<QPointF> &w = Wave;
                                         QPainterPath path(w.first() + QPointF(0.5, 0.5));
                                         for (int i = 0; i + 1 < w.size(); ++i) {
                                             const QPointF prev = w.at(std::max(i - 1, 0));
                                             const QPointF next = w.at(std::min<int>(i + 2, int(w.size()) - 1));
                                             path.cubicTo(w.at(i) + (w.at(i + 1) - prev) / 6,
                                                          w.at(i + 1) - (next - w.at(i)) / 6, w.at(i + 1));
                                         }
                                         p->setPen(pen(blue, 2));
                                         p->setBrush(Qt::NoBrush);
                                         p->drawPath(path);
                                     })
                                  << 0;
    QTest::newRow("smooth curve, two points draw nothing")
        << Draw([=](QPainter *p) { cp()->drawFillSpline(p, {{10, 10}, {100, 80}}, blue, 2); })
        << Draw([](QPainter *) {}) << 0;

    // Slices: Qt's own pies (angles counter-clockwise) are the judge.
    const QRectF pieRect(20, 15, 80, 60);
    QTest::newRow("bounded pie") << Draw([=](QPainter *p) {
        cp()->drawBoundedPie(p, {60, 45}, 40, 30, 30, 120, 0, 0, blue, 2);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 2));
        p->drawPie(pieRect, 30 * 16, 120 * 16);
    }) << 2;
    QTest::newRow("bounded pie, clockwise sweep") << Draw([=](QPainter *p) {
        cp()->drawBoundedPie(p, {60, 45}, 40, 30, 200, -75, 0, 0, orange, 3);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(orange, 3));
        p->drawPie(pieRect, 200 * 16, -75 * 16);
    }) << 2;
    QTest::newRow("bounded pie, whole turn is the ellipse") << Draw([=](QPainter *p) {
        cp()->drawBoundedPie(p, {60, 45}, 40, 30, 10, 360, 0, 0, blue, 2);
    }) << Draw([=](QPainter *p) {
        p->setPen(pen(blue, 2));
        p->drawEllipse(pieRect);
    }) << 2;
    QTest::newRow("bounded doughnut slice") << Draw([=](QPainter *p) {
        cp()->drawBoundedPie(p, {60, 45}, 40, 30, 0, 90, 0, 50, blue, 2);
    }) << Draw([=](QPainter *p) {
        QPainterPath path;
        path.moveTo(80, 45);
        path.lineTo(100, 45);
        path.arcTo(pieRect, 0, 90);
        path.lineTo(60, 30);
        path.arcTo(QRectF(40, 30, 40, 30), 90, -90);
        path.closeSubpath();
        p->setPen(pen(blue, 2));
        p->drawPath(path);
    }) << 2;
    QRadialGradient radial(QPointF(60, 45), 120);
    radial.setColorAt(0, blue);
    radial.setColorAt(1, orange);
    QTest::newRow("gradient pie, radius of the larger side") << Draw([=](QPainter *p) {
        cp()->drawGradientPie(p, {60, 45}, 40, 30, 45, 200, 0, 0, QRectF(0, 0, 80, 120), blue, orange);
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(radial);
        p->drawPie(pieRect, 45 * 16, 200 * 16);
    }) << 2;
    // Doughnuts on a circle: there the edges' polar angles are Qt's angles.
    const QRectF circle(25, 10, 70, 70), hole(42.5, 27.5, 35, 35);
    const auto ring = [=](double start, double sweep) {
        return pieSlice(circle, start, sweep).subtracted(pieSlice(hole, start, sweep));
    };
    QTest::newRow("gradient doughnut") << Draw([=](QPainter *p) {
        cp()->drawGradientPie(p, {60, 45}, 35, 35, 100, 150, 0, 50, QRectF(0, 0, 80, 120), blue, orange);
    }) << Draw([=](QPainter *p) { p->fillPath(ring(100, 150), radial); }) << 40;
    QTest::newRow("gradient torus") << Draw([=](QPainter *p) {
        cp()->drawGradientTorus(p, {60, 45}, 35, 35, -30, -120, 0, 50, QRectF(0, 0, 80, 120), blue, orange);
    }) << Draw([=](QPainter *p) { p->fillPath(ring(-30, -120), radial); }) << 40;
    QTest::newRow("gradient doughnut, whole turn") << Draw([=](QPainter *p) {
        cp()->drawGradientTorus(p, {60, 45}, 40, 30, 0, 360, 0, 50, QRectF(0, 0, 80, 120), blue, orange);
    }) << Draw([=](QPainter *p) {
        QPainterPath outer, inner;
        outer.addEllipse(pieRect);
        inner.addEllipse(QRectF(40, 30, 40, 30));
        p->fillPath(outer.subtracted(inner), radial);
    }) << 40;
    // A hole under one unit is no hole.
    QTest::newRow("gradient pie, tiny hole") << Draw([=](QPainter *p) {
        cp()->drawGradientPie(p, {60, 45}, 40, 30, 45, 200, 0, 2, QRectF(0, 0, 80, 120), blue, orange);
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(radial);
        p->drawPie(pieRect, 45 * 16, 200 * 16);
    }) << 2;

    // Areas bounded by smooth curves.
    QTest::newRow("spline polygon, sided") << Draw([=](QPainter *p) {
        cp()->drawFillSplinePolygon(p, Wave, orange, 2);
    }) << Draw([=](QPainter *p) {
        QPainterPath path(Wave.first() + QPointF(0.5, 0.5));
        appendCatmullRom(path, Wave);
        p->fillPath(path, orange);
    }) << 0;
    const QList<QPointF> area{{10, 85}, {10, 40}, {40, 20}, {70, 50}, {110, 30}, {110, 85}};
    QTest::newRow("spline polygon, one-sided") << Draw([=](QPainter *p) {
        cp()->drawFillSplinePolygon(p, area, blue, 0);
    }) << Draw([=](QPainter *p) {
        QPainterPath path(area.first());
        path.lineTo(area.at(1));
        appendCatmullRom(path, area.mid(1, 4));
        path.lineTo(area.last());
        p->fillPath(path, blue);
    }) << 0;
    // Upper boundary left to right, then the lower one right to left.
    const QList<QPointF> band{{10, 30}, {60, 10}, {110, 35}, {110, 70}, {60, 55}, {10, 80}};
    QTest::newRow("spline polygon, double-sided") << Draw([=](QPainter *p) {
        cp()->drawFillSplinePolygon(p, band, blue, 1);
    }) << Draw([=](QPainter *p) {
        QPainterPath path(band.first() + QPointF(0.5, 0.5));
        appendCatmullRom(path, band.mid(0, 3));
        path.lineTo(band.at(3));
        appendCatmullRom(path, band.mid(3));
        path.lineTo(band.at(0));
        p->fillPath(path, blue);
    }) << 0;
    QTest::newRow("spline polygon, double-sided, five points draw nothing")
        << Draw([=](QPainter *p) { cp()->drawFillSplinePolygon(p, band.mid(0, 5), blue, 1); })
        << Draw([](QPainter *) {}) << 0;
    QTest::newRow("spline polygon, one-sided, two points draw nothing")
        << Draw([=](QPainter *p) { cp()->drawFillSplinePolygon(p, band.mid(0, 2), blue, 0); })
        << Draw([](QPainter *) {}) << 0;
}

void tst_ChartPainter::pixels()
{
    QFETCH(Draw, chart);
    QFETCH(Draw, judge);
    QFETCH(int, tolerance);
    const QImage actual = render(chart);
    const QImage expected = render(judge);
    const ImageDifference difference = compareImages(actual, expected, tolerance);
    if (difference.pixels != 0) {
        const QString base = QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        actual.save(base + "_actual.png");
        expected.save(base + "_expected.png");
    }
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));
}

// In shadow mode the shadowing operations draw their shape moved by the
// offset in the shadow colour; the others draw as usual.
void tst_ChartPainter::shadowPixels_data()
{
    QTest::addColumn<Draw>("chart");
    QTest::addColumn<Draw>("judge");

    const QColor shadow(40, 40, 40, 100);
    const QPointF offset(6, -4);
    const QColor blue(30, 60, 200);
    const QColor orange(250, 140, 20);
    const QRectF rect(20, 20, 70, 50);

    QTest::newRow("gradient rect") << Draw([=](QPainter *p) {
        cp()->drawGradientRectangle(p, rect, blue, orange, ChartPainter::LinearGradientModeHorizontal);
    }) << Draw([=](QPainter *p) { p->fillRect(rect.translated(offset), shadow); });
    QTest::newRow("gradient polygon") << Draw([=](QPainter *p) {
        cp()->drawGradientPolygon(p, Star, blue, orange, ChartPainter::LinearGradientModeHorizontal);
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(shadow);
        p->drawPolygon(QPolygonF(Star).translated(offset), Qt::OddEvenFill);
    });
    QTest::newRow("gradient ellipse") << Draw([=](QPainter *p) {
        cp()->drawGradientEllipse(p, {60, 45}, 40, 25, blue, orange, ChartPainter::LinearGradientModeHorizontal);
    }) << Draw([=](QPainter *p) {
        p->setPen(Qt::NoPen);
        p->setBrush(shadow);
        p->drawEllipse(QPointF(60, 45) + offset, 40, 25);
    });
    QTest::newRow("fill line") << Draw([=](QPainter *p) { cp()->drawFillLine(p, {10, 20}, {100, 70}, blue, 4); })
                               << Draw([=](QPainter *p) {
                                      p->setPen(pen(shadow, 4));
                                      p->drawLine(QPointF(10, 20) + offset, QPointF(100, 70) + offset);
                                  });
    QTest::newRow("smooth curve") << Draw([=](QPainter *p) { cp()->drawFillSpline(p, Wave, blue, 3); })
                                  << Draw([=](QPainter *p) {
                                         cp()->setDrawShadowMode(false, QPointF());
                                         QList<QPointF> moved;
                                         for (const QPointF &point : Wave)
                                             moved << point + offset;
                                         cp()->drawFillSpline(p, moved, shadow, 3);
                                     });
    // Not a shadowing operation: drawn as it is.
    QTest::newRow("polyline") << Draw([=](QPainter *p) { cp()->drawFillPolyline(p, Wave, blue, 3); })
                              << Draw([=](QPainter *p) {
                                     p->setPen(pen(blue, 3));
                                     p->drawPolyline(QPolygonF(Wave));
                                 });
    QTest::newRow("fill rect") << Draw([=](QPainter *p) { cp()->drawFillRect(p, rect, blue, 4, 4); })
                               << Draw([=](QPainter *p) {
                                      QPainterPath path;
                                      path.addRoundedRect(rect, 4, 4);
                                      p->fillPath(path, blue);
                                  });
}

void tst_ChartPainter::shadowPixels()
{
    QFETCH(Draw, chart);
    QFETCH(Draw, judge);
    ShadowOff off;
    // The colour from the colour call, the offset from the offset call.
    const QImage actual = render([&](QPainter *p) {
        cp()->setDrawShadowMode(true, QColor(40, 40, 40), 100, 0, 0);
        cp()->setDrawShadowMode(true, QPointF(6, -4));
        chart(p);
    });
    cp()->setDrawShadowMode(false, QPointF());
    const ImageDifference difference = compareImages(actual, render(judge), 2);
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));
}

void tst_ChartPainter::penBrushAndFontRestored_data()
{
    QTest::addColumn<Draw>("draw");
    const QRectF r(10, 10, 60, 40);
    const QColor c(Qt::red);
    const auto g = ChartPainter::LinearGradientModeCenterVertical;
    ChartContour *contour = new ChartContour;
    contour->startPoint = QPointF(5, 5);
    contour->appendLine({50, 5});
    contour->appendArc({50, 50}, {20, 20}, true, true, 10);
    connect(this, &QObject::destroyed, this, [contour] { delete contour; });

    QTest::newRow("background") << Draw([=](QPainter *p) { cp()->drawBackground(p, r, c); });
    QTest::newRow("fill rect") << Draw([=](QPainter *p) { cp()->drawFillRect(p, r, c, 3, 3); });
    QTest::newRow("bounded rect") << Draw([=](QPainter *p) { cp()->drawBoundedRect(p, r, c, 2, 3, 3); });
    QTest::newRow("inner border") << Draw([=](QPainter *p) { cp()->drawInnerBorder(p, r, c, 2); });
    QTest::newRow("gradient rect") << Draw([=](QPainter *p) { cp()->drawGradientRectangle(p, r, c, c, g, 2, 0); });
    QTest::newRow("gradient background") << Draw([=](QPainter *p) { cp()->drawGradientBackground(p, r, QBrush(c), 2, 2); });
    QTest::newRow("fill line") << Draw([=](QPainter *p) { cp()->drawFillLine(p, {0, 0}, {9, 9}, c, 2); });
    QTest::newRow("dashed line") << Draw([=](QPainter *p) { cp()->drawDashedLine(p, {0, 0}, {9, 9}, c, 2, Qt::DotLine); });
    QTest::newRow("dashed spline") << Draw([=](QPainter *p) { cp()->drawDashedSpline(p, Wave, c, 2, Qt::DotLine); });
    QTest::newRow("smooth curve") << Draw([=](QPainter *p) { cp()->drawFillSpline(p, Wave, c, 2); });
    QTest::newRow("polyline") << Draw([=](QPainter *p) { cp()->drawFillPolyline(p, Wave, c, 2); });
    QTest::newRow("arc") << Draw([=](QPainter *p) { cp()->drawArc(p, {0, 0}, {9, 9}, {5, 5}, true, true, QBrush(c), 2); });
    QTest::newRow("bounded polygon") << Draw([=](QPainter *p) { cp()->drawBoundedPolygon(p, Star, c, 2); });
    QTest::newRow("fill polygon") << Draw([=](QPainter *p) { cp()->drawFillPolygon(p, Star, c); });
    QTest::newRow("fill polygon, brush") << Draw([=](QPainter *p) { cp()->drawFillPolygon(p, Star, QBrush(c)); });
    QTest::newRow("fill polygon, border") << Draw([=](QPainter *p) { cp()->drawFillPolygon(p, Star, QBrush(c), c); });
    QTest::newRow("gradient polygon") << Draw([=](QPainter *p) { cp()->drawGradientPolygon(p, Star, c, c, g); });
    QTest::newRow("bounded ellipse") << Draw([=](QPainter *p) { cp()->drawBoundedEllipse(p, {30, 30}, 9, 5, c, 2); });
    QTest::newRow("bounded circle") << Draw([=](QPainter *p) { cp()->drawBoundedCircle(p, {30, 30}, 9, c, 2); });
    QTest::newRow("chart ellipse") << Draw([=](QPainter *p) { cp()->drawEllipse(p, ChartEllipse(r), QBrush(c), 2); });
    QTest::newRow("gradient ellipse") << Draw([=](QPainter *p) { cp()->drawGradientEllipse(p, {30, 30}, 9, 5, c, c, g); });
    QTest::newRow("gradient circle") << Draw([=](QPainter *p) { cp()->drawGradientCircle(p, {30, 30}, 9, c, c, g); });
    QTest::newRow("gradient ellipse, brush") << Draw([=](QPainter *p) { cp()->drawGradientEllipse(p, {30, 30}, 9, 5, QBrush(c)); });
    QTest::newRow("contour") << Draw([=](QPainter *p) { cp()->drawContour(p, contour, c, 2); });
    QTest::newRow("fill contour") << Draw([=](QPainter *p) {
        QBrush brush(linear({0, 0}, {0, 9}, c, Qt::blue));
        cp()->drawFillContour(p, contour, brush);
    });
    QTest::newRow("text") << Draw([=](QPainter *p) {
        QFont font;
        font.setPixelSize(31);
        cp()->drawBoundedText(p, "x", font, c, r);
    });
}

void tst_ChartPainter::penBrushAndFontRestored()
{
    QFETCH(Draw, draw);
    for (bool shadow : {false, true}) {
        ShadowOff off;
        cp()->setDrawShadowMode(shadow, QPointF(2, 2));
        QImage image(CanvasSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const QPen before(QBrush(QColor(1, 2, 3)), 7, Qt::DashDotDotLine, Qt::FlatCap, Qt::MiterJoin);
        const QBrush brushBefore(QColor(4, 5, 6), Qt::Dense4Pattern);
        QFont fontBefore;
        fontBefore.setPixelSize(9);
        painter.setPen(before);
        painter.setBrush(brushBefore);
        painter.setFont(fontBefore);
        draw(&painter);
        QCOMPARE(painter.pen(), before);
        QCOMPARE(painter.brush(), brushBefore);
        QCOMPARE(painter.font(), fontBefore);
    }
}

void tst_ChartPainter::gradientGeometry()
{
    const QRectF rect(10, 20, 100, 50);
    // Rectangles, by mode; the centre modes put colour 2 on the middle line.
    const struct
    {
        ChartPainter::ChartLinearGradientMode mode;
        QPointF start, stop;
        int stops;
    } rows[] = {{ChartPainter::LinearGradientModeHorizontal, {10, 20}, {110, 20}, 2},
                {ChartPainter::LinearGradientModeVertical, {10, 20}, {10, 70}, 2},
                {ChartPainter::LinearGradientModeForwardDiagonal, {10, 20}, {110, 70}, 2},
                {ChartPainter::LinearGradientModeBackwardDiagonal, {110, 20}, {10, 70}, 2},
                {ChartPainter::LinearGradientModeCenterHorizontal, {10, 20}, {110, 20}, 3},
                {ChartPainter::LinearGradientModeCenterVertical, {10, 20}, {10, 70}, 3}};
    for (const auto &row : rows) {
        const auto shapes = record([&](QPainter *p) {
            cp()->drawGradientRectangle(p, rect, Qt::red, Qt::blue, row.mode);
        });
        QCOMPARE(shapes.size(), 1);
        const auto *gradient = static_cast<const QLinearGradient *>(shapes.at(0).brush.gradient());
        QVERIFY(gradient && gradient->type() == QGradient::LinearGradient);
        QCOMPARE(gradient->start(), row.start);
        QCOMPARE(gradient->finalStop(), row.stop);
        QCOMPARE(gradient->stops().size(), row.stops);
        QCOMPARE(gradient->stops().first().second, QColor(Qt::red));
        QCOMPARE(gradient->stops().at(row.stops / 2).second, QColor(Qt::blue));
        // Fills are outlined with an invisible one-unit pen, not with no pen.
        QCOMPARE(shapes.at(0).pen.style(), Qt::SolidLine);
        QCOMPARE(shapes.at(0).pen.color().alpha(), 0);
    }

    // Polygons: the top edge of the bounding box whatever the mode.
    for (auto mode : {ChartPainter::LinearGradientModeVertical, ChartPainter::LinearGradientModeBackwardDiagonal}) {
        const auto shapes = record([&](QPainter *p) { cp()->drawGradientPolygon(p, Star, Qt::red, Qt::blue, mode); });
        QCOMPARE(shapes.size(), 1);
        const auto *gradient = static_cast<const QLinearGradient *>(shapes.at(0).brush.gradient());
        QCOMPARE(gradient->start(), QPointF(10, 5));
        QCOMPARE(gradient->finalStop(), QPointF(110, 5));
        QCOMPARE(shapes.at(0).fillRule, Qt::OddEvenFill);
    }

    // Ellipses: in shadow mode the ellipse moves and the gradient stays.
    ShadowOff off;
    cp()->setDrawShadowMode(true, QPointF(5, 7));
    const auto shapes = record([](QPainter *p) {
        cp()->drawGradientEllipse(p, {50, 40}, 30, 10, Qt::red, Qt::blue, ChartPainter::LinearGradientModeVertical);
    });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).rect, QRectF(25, 37, 60, 20));
    const auto *radial = static_cast<const QRadialGradient *>(shapes.at(0).brush.gradient());
    QVERIFY(radial && radial->type() == QGradient::RadialGradient);
    QCOMPARE(radial->center(), QPointF(50, 40));
    QCOMPARE(radial->radius(), 30.0);
}

void tst_ChartPainter::gradientBackground()
{
    const QRectF rect(0, 0, 120, 90);
    // A linear gradient is laid vertically with stop 0 at the bottom.
    QLinearGradient across(QPointF(0, 0), QPointF(120, 0));
    across.setColorAt(0, Qt::red);
    across.setColorAt(1, Qt::blue);
    QImage image = render([&](QPainter *p) { cp()->drawGradientBackground(p, rect, QBrush(across)); });
    QCOMPARE(QColor(image.pixel(60, 88)).red() > 240, true);
    QCOMPARE(QColor(image.pixel(60, 1)).blue() > 240, true);
    QCOMPARE(image.pixel(5, 45), image.pixel(115, 45));

    // A radial gradient paints nothing.
    QRadialGradient radial(QPointF(60, 45), 40);
    radial.setColorAt(0, Qt::red);
    image = render([&](QPainter *p) { cp()->drawGradientBackground(p, rect, QBrush(radial)); });
    QCOMPARE(paintedPixels(image, Qt::white), 0);
    QConicalGradient conical(QPointF(60, 45), 0);
    image = render([&](QPainter *p) { cp()->drawGradientBackground(p, rect, QBrush(conical)); });
    QCOMPARE(paintedPixels(image, Qt::white), 0);

    // A colour paints the colour, with rounded corners.
    image = render([&](QPainter *p) { cp()->drawGradientBackground(p, rect, QBrush(Qt::green), 20, 20); });
    QCOMPARE(image.pixel(60, 45), QColor(Qt::green).rgb());
    QCOMPARE(image.pixel(1, 1), QColor(Qt::white).rgb());

    // A texture is stretched over the rectangle: a 2×2 pixmap gives quadrants.
    QImage texture(2, 2, QImage::Format_RGB32);
    texture.setPixel(0, 0, qRgb(255, 0, 0));
    texture.setPixel(1, 0, qRgb(0, 255, 0));
    texture.setPixel(0, 1, qRgb(0, 0, 255));
    texture.setPixel(1, 1, qRgb(255, 255, 0));
    image = render([&](QPainter *p) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        cp()->drawGradientBackground(p, rect, QBrush(QPixmap::fromImage(texture)));
    });
    QCOMPARE(image.pixel(30, 22), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(90, 22), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(30, 67), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(90, 67), qRgb(255, 255, 0));

    // A rectangle without area: nothing, and no division by its size.
    image = render([&](QPainter *p) {
        cp()->drawGradientBackground(p, QRectF(10, 10, 0, 50), QBrush(QPixmap::fromImage(texture)));
    });
    QCOMPARE(paintedPixels(image, Qt::white), 0);
}

void tst_ChartPainter::recordedShapes()
{
    // Five points, two separate segments; the fifth is unused.
    auto shapes = record([](QPainter *p) { cp()->drawDashedSpline(p, Wave, Qt::red, 1, Qt::DashLine); });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).kind, RecordedShape::Lines);
    QCOMPARE(shapes.at(0).points, QPolygonF({Wave.at(0), Wave.at(1), Wave.at(2), Wave.at(3)}));
    QCOMPARE(shapes.at(0).pen.capStyle(), Qt::SquareCap);
    QCOMPARE(shapes.at(0).pen.joinStyle(), Qt::BevelJoin);

    shapes = record([](QPainter *p) { cp()->drawDashedSpline(p, {{1, 1}}, Qt::red, 1, Qt::DashLine); });
    QVERIFY(shapes.isEmpty());

    // The filled polygon has no pen at all; the bordered one a one-unit pen.
    shapes = record([](QPainter *p) { cp()->drawFillPolygon(p, Star, QColor(Qt::red)); });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).pen.style(), Qt::NoPen);
    shapes = record([](QPainter *p) { cp()->drawFillPolygon(p, Star, QBrush(Qt::red), Qt::blue); });
    QCOMPARE(shapes.at(0).pen.widthF(), 1.0);
    QCOMPARE(shapes.at(0).pen.color(), QColor(Qt::blue));
    shapes = record([](QPainter *p) { cp()->drawFillPolygon(p, {{0, 0}, {5, 5}}, QBrush(Qt::red), Qt::blue); });
    QVERIFY(shapes.isEmpty());

    // Rounded only with both radii; a fill rect with one radius is a plain fill.
    shapes = record([](QPainter *p) { cp()->drawFillRect(p, QRectF(0, 0, 50, 50), Qt::red, 5, 0); });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).kind, RecordedShape::Rects);
    shapes = record([](QPainter *p) { cp()->drawFillRect(p, QRectF(0, 0, 50, 50), Qt::red, 5, 5); });
    QCOMPARE(shapes.at(0).kind, RecordedShape::Path);
    QCOMPARE(shapes.at(0).pen.color().alpha(), 0);

    // Bounded shapes: square caps, round joins for rectangles, bevel for ellipses.
    shapes = record([](QPainter *p) { cp()->drawBoundedRect(p, QRectF(0, 0, 50, 50), Qt::red, 3); });
    QCOMPARE(shapes.at(0).pen.joinStyle(), Qt::RoundJoin);
    QCOMPARE(shapes.at(0).pen.capStyle(), Qt::SquareCap);
    shapes = record([](QPainter *p) { cp()->drawBoundedEllipse(p, {30, 30}, 9, 5, Qt::red, 2); });
    QCOMPARE(shapes.at(0).kind, RecordedShape::Ellipse);
    QCOMPARE(shapes.at(0).rect, QRectF(21, 25, 18, 10));
    QCOMPARE(shapes.at(0).pen.joinStyle(), Qt::BevelJoin);

    // The text is centred in its rectangle.
    shapes = record([](QPainter *p) {
        QFont font;
        font.setPixelSize(12);
        cp()->drawBoundedText(p, "centre", font, Qt::red, QRectF(0, 0, 300, 100));
    });
    QCOMPARE(shapes.size(), 1);
    QCOMPARE(shapes.at(0).text, QStringLiteral("centre"));
    QCOMPARE(shapes.at(0).pen.color(), QColor(Qt::red));
    QFont font;
    font.setPixelSize(12);
    const double width = QFontMetricsF(font).horizontalAdvance("centre");
    QVERIFY(std::fabs(shapes.at(0).rect.x() - (300 - width) / 2) < 1);
}

// Points along the emitted curves lie on the ellipse that the SVG rules pick.
void tst_ChartPainter::arcPath_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QSizeF>("radii");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("largeArc");
    QTest::addColumn<bool>("sweep");
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<QSizeF>("usedRadii");
    QTest::addColumn<int>("curves");
    QTest::addColumn<QPointF>("midpoint"); // the point half way along the arc

    QTest::newRow("half, clockwise over the top") << QPointF(0, 0) << QPointF(20, 0) << QSizeF(10, 10) << 0.0 << false
                                                  << true << QPointF(10, 0) << QSizeF(10, 10) << 2 << QPointF(10, -10);
    QTest::newRow("half, counter-clockwise") << QPointF(0, 0) << QPointF(20, 0) << QSizeF(10, 10) << 0.0 << false
                                             << false << QPointF(10, 0) << QSizeF(10, 10) << 2 << QPointF(10, 10);
    QTest::newRow("quarter") << QPointF(0, 10) << QPointF(10, 0) << QSizeF(10, 10) << 0.0 << false << true
                             << QPointF(10, 10) << QSizeF(10, 10) << 1
                             << QPointF(10 - 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5));
    // Three quarters of a turn take three curves.
    QTest::newRow("three quarters") << QPointF(0, 10) << QPointF(10, 0) << QSizeF(10, 10) << 0.0 << true << false
                                    << QPointF(10, 10) << QSizeF(10, 10) << 3
                                    << QPointF(10 + 10 * std::sqrt(0.5), 10 + 10 * std::sqrt(0.5));
    QTest::newRow("radii grown") << QPointF(0, 0) << QPointF(40, 0) << QSizeF(2, 1) << 0.0 << false << true
                                 << QPointF(20, 0) << QSizeF(20, 10) << 2 << QPointF(20, -10);
    QTest::newRow("negative radii") << QPointF(0, 0) << QPointF(20, 0) << QSizeF(-10, -10) << 0.0 << false << true
                                    << QPointF(10, 0) << QSizeF(10, 10) << 2 << QPointF(10, -10);
    // The ellipse turned by 90°: its long axis vertical.
    QTest::newRow("rotated") << QPointF(0, 0) << QPointF(0, 40) << QSizeF(20, 5) << 90.0 << false << true
                             << QPointF(0, 20) << QSizeF(20, 5) << 2 << QPointF(5, 20);
}

void tst_ChartPainter::arcPath()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QSizeF, radii);
    QFETCH(double, rotation);
    QFETCH(bool, largeArc);
    QFETCH(bool, sweep);
    QFETCH(QPointF, center);
    QFETCH(QSizeF, usedRadii);
    QFETCH(int, curves);
    QFETCH(QPointF, midpoint);

    QPainterPath path(from);
    zvl_chartArcTo(path, radii.width(), radii.height(), rotation, largeArc, sweep, to);
    QCOMPARE(path.elementCount(), 1 + 3 * curves);
    QCOMPARE(path.currentPosition(), to);
    const double phi = rotation * 3.141592653589793 / 180;
    for (int i = 0; i <= 20; ++i) {
        const QPointF d = path.pointAtPercent(i / 20.0) - center;
        // Back into the ellipse's own axes.
        const double u = std::cos(phi) * d.x() + std::sin(phi) * d.y();
        const double v = -std::sin(phi) * d.x() + std::cos(phi) * d.y();
        const double onEllipse = u * u / (usedRadii.width() * usedRadii.width())
            + v * v / (usedRadii.height() * usedRadii.height());
        QVERIFY2(std::fabs(onEllipse - 1) < 2e-3, qPrintable(QString("%1 at %2").arg(onEllipse).arg(i)));
    }
    const QPointF half = path.pointAtPercent(0.5);
    QVERIFY2(QLineF(half, midpoint).length() < 0.05 * usedRadii.width(),
             qPrintable(QString("(%1, %2)").arg(half.x()).arg(half.y())));
}

void tst_ChartPainter::arcPathEdges()
{
    // Equal end points: nothing.
    QPainterPath path(QPointF(5, 5));
    zvl_chartArcTo(path, 10, 10, 0, false, true, QPointF(5, 5));
    QCOMPARE(path.elementCount(), 1);
    // A zero radius: a straight line.
    zvl_chartArcTo(path, 0, 10, 0, false, true, QPointF(25, 5));
    QCOMPARE(path.elementCount(), 2);
    QCOMPARE(path.currentPosition(), QPointF(25, 5));
    // Anything not finite: nothing, and no warning from the path.
    QTest::failOnWarning(QRegularExpression(".*"));
    for (double bad : {Nan, Inf, -Inf}) {
        zvl_chartArcTo(path, bad, 10, 0, false, true, QPointF(40, 5));
        zvl_chartArcTo(path, 10, 10, bad, false, true, QPointF(40, 5));
        zvl_chartArcTo(path, 10, 10, 0, false, true, QPointF(bad, 5));
    }
    QCOMPARE(path.elementCount(), 2);
}

void tst_ChartPainter::splinePath()
{
    QPainterPath path = zvl_chartSplinePath(Wave);
    QCOMPARE(path.elementCount(), 1 + 3 * 4);
    QCOMPARE(QPointF(path.elementAt(0)), Wave.first() + QPointF(0.5, 0.5));
    QCOMPARE(path.currentPosition(), Wave.last());
    // Too few points: only a start at (0, 0).
    path = zvl_chartSplinePath({{3, 3}, {9, 9}});
    QCOMPARE(path.elementCount(), 1);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(0, 0));
    // Points that are not finite are left out.
    QTest::failOnWarning(QRegularExpression(".*"));
    path = zvl_chartSplinePath({{10, 10}, {Nan, 3}, {20, 30}, {Inf, 0}, {30, 10}});
    QCOMPARE(path.elementCount(), 1 + 3 * 2);
    QCOMPARE(path.currentPosition(), QPointF(30, 10));
}

void tst_ChartPainter::contourPath()
{
    ChartContour contour;
    contour.startPoint = QPointF(0, 0);
    contour.appendLine({10, 0});
    contour.appendBezier({12, 0}, {14, 2}, {14, 4}); // not drawn
    contour.appendArc({20, 10}, {10, 10}, true, false, 0);
    contour.segments.append(nullptr); // skipped
    contour.appendLine({0, 10});

    QPainterPath path;
    cp()->buildContourPath(path, &contour);
    // move, line, arc (one quarter: one curve of three elements), line, close.
    QCOMPARE(path.elementCount(), 1 + 1 + 3 + 1 + 1);
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(10, 0));
    QCOMPARE(QPointF(path.elementAt(4)), QPointF(20, 10));
    QCOMPARE(QPointF(path.elementAt(6)), QPointF(0, 0));

    contour.closed = false;
    QPainterPath open;
    cp()->buildContourPath(open, &contour);
    QCOMPARE(open.elementCount(), 6);
    QCOMPARE(open.currentPosition(), QPointF(0, 10));

    // Only contours add anything.
    QPainterPath none;
    const ChartLineSegment line({3, 3});
    cp()->buildContourPath(none, &line);
    cp()->buildContourPath(none, nullptr);
    QVERIFY(none.isEmpty());
    // A start point that is not finite: nothing, and no warning.
    QTest::failOnWarning(QRegularExpression(".*"));
    ChartContour broken;
    broken.startPoint = QPointF(Nan, 0);
    broken.appendLine({5, 5});
    cp()->buildContourPath(none, &broken);
    QVERIFY(none.isEmpty());
}

void tst_ChartPainter::fillContourRelaysGradient()
{
    ChartContour contour;
    contour.startPoint = QPointF(20, 10);
    contour.appendLine({100, 10});
    contour.appendLine({100, 80});
    contour.appendLine({20, 80});
    QLinearGradient vertical(QPointF(0, 0), QPointF(0, 1));
    vertical.setColorAt(0, Qt::red);
    vertical.setColorAt(1, Qt::blue);
    QBrush brush(vertical);
    const QImage image = render([&](QPainter *p) { cp()->drawFillContour(p, &contour, brush); });
    // The caller's brush now runs along the bottom edge, left to right.
    const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(gradient->start(), QPointF(20, 80));
    QCOMPARE(gradient->finalStop(), QPointF(100, 80));
    QCOMPARE(gradient->stops().size(), 2);
    const QImage expected = render([&](QPainter *p) {
        p->fillRect(QRectF(20, 10, 80, 70), linear({20, 80}, {100, 80}, Qt::red, Qt::blue));
    });
    const ImageDifference difference = compareImages(image, expected, 2);
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));

    // Other brushes are used as they are.
    QBrush solid(Qt::green);
    cp()->drawFillContour(nullptr, &contour, solid);
    const QImage plain = render([&](QPainter *p) { cp()->drawFillContour(p, &contour, solid); });
    QCOMPARE(solid, QBrush(Qt::green));
    QCOMPARE(plain.pixel(60, 45), QColor(Qt::green).rgb());
}

void tst_ChartPainter::stacks()
{
    QImage image(CanvasSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    const QPainter::RenderHints start = QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    p.setRenderHints(start);
    p.setRenderHint(QPainter::Antialiasing, false);

    cp()->setAntialiasing(&p, true);
    QCOMPARE(p.renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
    cp()->setAntialiasing(&p, false);
    QCOMPARE(p.renderHints(), QPainter::RenderHints());
    cp()->setTextAntialiasing(&p, true);
    QCOMPARE(p.renderHints(), QPainter::RenderHints(QPainter::TextAntialiasing));
    cp()->unsetTextAntialiasing(&p);
    QCOMPARE(p.renderHints(), QPainter::RenderHints());
    cp()->unsetAntialiasing(&p);
    QCOMPARE(p.renderHints(), QPainter::RenderHints(QPainter::Antialiasing));
    cp()->unsetAntialiasing(&p);
    QCOMPARE(p.renderHints(), start);
    // More unsets than sets leave the painter alone.
    cp()->unsetAntialiasing(&p);
    cp()->unsetTextAntialiasing(&p);
    QCOMPARE(p.renderHints(), start);

    p.setWorldTransform(QTransform::fromScale(2, 2));
    cp()->pushTransform(&p, 10, 5, 99);
    QCOMPARE(p.worldTransform().map(QPointF(1, 1)), QPointF(22, 12));
    cp()->pushRotateTransform(&p, 90);
    // Rotated first, then translated, then scaled.
    const QPointF mapped = p.worldTransform().map(QPointF(1, 0));
    QVERIFY(std::fabs(mapped.x() - 20) < 1e-9 && std::fabs(mapped.y() - 12) < 1e-9);
    cp()->pushTransform(&p, 1, 1);
    cp()->popTransform(&p);
    cp()->popRotateTransform(&p);
    QCOMPARE(p.worldTransform().map(QPointF(1, 1)), QPointF(22, 12));
    cp()->popTransform(&p);
    QCOMPARE(p.worldTransform(), QTransform::fromScale(2, 2));
    cp()->popTransform(&p);
    cp()->popRotateTransform(&p);
    QCOMPARE(p.worldTransform(), QTransform::fromScale(2, 2));

    // A number that is not finite changes nothing, but still pairs with its pop.
    cp()->pushTransform(&p, Nan, 3);
    cp()->pushRotateTransform(&p, Inf);
    QCOMPARE(p.worldTransform(), QTransform::fromScale(2, 2));
    cp()->pushTransform(&p, 1, 1);
    cp()->popTransform(&p);
    cp()->popRotateTransform(&p);
    cp()->popTransform(&p);
    QCOMPARE(p.worldTransform(), QTransform::fromScale(2, 2));
}

// Not-a-number, infinite and empty input: no crash, no warning, nothing
// drawn outside the canvas's own degenerate results.
void tst_ChartPainter::nonFiniteInput()
{
    QTest::failOnWarning(QRegularExpression(".*"));
    for (double bad : {Nan, Inf, -Inf}) {
        const QPointF bp(bad, 10);
        const QRectF br(bad, 0, 10, bad);
        const QList<QPointF> bl{{0, 0}, bp, {20, 30}, {bad, bad}, {40, 0}};
        const auto g = ChartPainter::LinearGradientModeForwardDiagonal;
        ChartContour contour;
        contour.startPoint = QPointF(5, 5);
        contour.appendLine(bp);
        contour.appendArc({30, 30}, QSizeF(bad, 4), true, false, bad);
        render([&](QPainter *p) {
            for (bool shadow : {false, true}) {
                ShadowOff off;
                cp()->setDrawShadowMode(shadow, QPointF(bad, 1));
                cp()->drawBackground(p, br, Qt::red);
                cp()->drawFillRect(p, br, Qt::red, 3, 3);
                cp()->drawBoundedRect(p, br, Qt::red, 2);
                cp()->drawGradientRectangle(p, br, Qt::red, Qt::blue, g, 2, 2);
                cp()->drawGradientBackground(p, br, QBrush(Qt::red));
                cp()->drawFillLine(p, bp, {5, 5}, Qt::red, bad);
                cp()->drawDashedLine(p, bp, {5, 5}, Qt::red, 2, Qt::DashLine);
                cp()->drawDashedSpline(p, bl, Qt::red, 2, Qt::DashLine);
                cp()->drawFillSpline(p, bl, Qt::red, 2);
                cp()->drawFillPolyline(p, bl, Qt::red, 2);
                cp()->drawArc(p, bp, {5, 5}, {bad, 3}, true, true, QBrush(Qt::red), bad);
                cp()->drawBoundedPolygon(p, bl, Qt::red, 2);
                cp()->drawFillPolygon(p, bl, QColor(Qt::red));
                cp()->drawFillPolygon(p, bl, QBrush(Qt::red), Qt::blue);
                cp()->drawGradientPolygon(p, bl, Qt::red, Qt::blue, g);
                cp()->drawBoundedEllipse(p, bp, bad, 3, Qt::red, 2);
                cp()->drawEllipse(p, ChartEllipse(bp, bad, 3), QBrush(Qt::red), bad);
                cp()->drawEllipse(p, ChartEllipse(QPointF(9, 9), 4, 3), QBrush(Qt::red), bad);
                cp()->drawGradientEllipse(p, bp, bad, 3, Qt::red, Qt::blue, g);
                cp()->drawGradientEllipse(p, {9, 9}, 0, 0, Qt::red, Qt::blue, g);
                cp()->drawGradientEllipse(p, bp, 3, 3, QBrush(Qt::red));
                cp()->drawContour(p, &contour, Qt::red, bad);
                QBrush brush(linear({0, 0}, {1, 1}, Qt::red, Qt::blue));
                cp()->drawFillContour(p, &contour, brush);
                cp()->drawBoundedText(p, "x", QFont(), Qt::red, br);
                cp()->drawFillPolyline(p, {}, Qt::red, 2);
                cp()->drawBoundedPolygon(p, {}, Qt::red, 2);
                cp()->drawGradientPolygon(p, {}, Qt::red, Qt::blue, g);
            }
        });
    }
}

// Fills without area paint nothing, whatever their gradient makes of a line
// of length zero.
void tst_ChartPainter::degenerateInput()
{
    QTest::failOnWarning(QRegularExpression(".*"));
    const QList<QRectF> rects{QRectF(40, 40, 0, 0), QRectF(40, 40, 0, 30), QRectF(40, 40, 30, 0)};
    const QList<QPointF> samePoints{{30, 30}, {30, 30}, {30, 30}};
    const QList<QPointF> collinear{{10, 10}, {50, 50}, {90, 90}};
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::red);
    for (const QRectF &rect : rects) {
        for (int mode = 0; mode <= 5; ++mode) {
            const auto m = ChartPainter::ChartLinearGradientMode(mode);
            const QImage image = render([&](QPainter *p) {
                cp()->drawFillRect(p, rect, Qt::red, 0, 0);
                cp()->drawFillRect(p, rect, Qt::red, 5, 5);
                cp()->drawGradientRectangle(p, rect, Qt::red, Qt::blue, m, 0, 0);
                cp()->drawGradientRectangle(p, rect, Qt::red, Qt::blue, m, 4, 4);
                cp()->drawGradientBackground(p, rect, QBrush(linear({0, 0}, {0, 1}, Qt::red, Qt::blue)), 0, 0);
                cp()->drawGradientBackground(p, rect, QBrush(QPixmap::fromImage(texture)), 0, 0);
                cp()->drawGradientPolygon(p, samePoints, Qt::red, Qt::blue, m);
                cp()->drawGradientPolygon(p, collinear, Qt::red, Qt::blue, m);
                cp()->drawFillPolygon(p, collinear, QColor(Qt::red));
                cp()->drawGradientEllipse(p, rect.center(), rect.width() / 2, rect.height() / 2, Qt::red, Qt::blue, m);
                cp()->drawGradientCircle(p, rect.center(), 0, Qt::red, Qt::blue, m);
            });
            QVERIFY2(paintedPixels(image, Qt::white) == 0,
                     qPrintable(QString("mode %1, %2 x %3").arg(mode).arg(rect.width()).arg(rect.height())));
        }
    }
    // Equal colours over a shape with area: a plain fill.
    const QImage image = render([&](QPainter *p) {
        cp()->drawGradientRectangle(p, QRectF(10, 10, 40, 40), Qt::red, Qt::red,
                                    ChartPainter::LinearGradientModeHorizontal, 0, 0);
    });
    QCOMPARE(image.pixel(30, 30), QColor(Qt::red).rgb());
}

void tst_ChartPainter::inactivePainter()
{
    // No painter, or one that paints on nothing: nothing happens, no warning.
    QTest::failOnWarning(QRegularExpression(".*"));
    QPainter idle;
    for (QPainter *p : {static_cast<QPainter *>(nullptr), &idle}) {
        cp()->drawFillLine(p, {0, 0}, {5, 5}, Qt::red, 1);
        cp()->drawGradientRectangle(p, QRectF(0, 0, 5, 5), Qt::red, Qt::blue,
                                    ChartPainter::LinearGradientModeHorizontal);
        cp()->drawBoundedText(p, "x", QFont(), Qt::red, QRectF(0, 0, 5, 5));
        cp()->setAntialiasing(p, true);
        cp()->unsetAntialiasing(p);
        cp()->pushTransform(p, 1, 1);
        cp()->popTransform(p);
    }
}

void tst_ChartPainter::singleton()
{
    ChartPainter *first = ChartPainter::painter();
    QCOMPARE(ChartPainter::painter(), first);
    QVERIFY(!first->parent());
    QCOMPARE(first->metaObject()->className(), "ChartPainter");
    delete first;
    ChartPainter *second = ChartPainter::painter();
    QVERIFY(second);
    QVERIFY(!second->isDrawShadowMode());
    const auto shapes = record([](QPainter *p) { ChartPainter::painter()->drawFillLine(p, {0, 0}, {1, 1}, Qt::red, 1); });
    QCOMPARE(shapes.size(), 1);
}

QTEST_MAIN(tst_ChartPainter)
#include "tst_chartpainter.moc"
