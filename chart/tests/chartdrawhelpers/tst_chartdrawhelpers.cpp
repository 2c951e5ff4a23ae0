// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartdrawhelpers.h>
#include <ZarvelChart/chartpainter.h>

#include "recordingpaintengine.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtXml/QDomDocument>

#include <functional>
#include <memory>

namespace {
using Draw = std::function<void(QPainter *)>;

// Gives the shapes a callback draws as data, so geometry, pens and brushes can be compared exactly
// instead of through pixels.
QList<RecordedShape> record(const Draw &draw)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    draw(&painter);
    // Ends painting while the device still exists and before its list is read; the painter's
    // destructor then has nothing left to do.
    painter.end();
    return device.shapes();
}

// Gives the pixels a callback produces on a white 100 by 80 image, so a pixel nothing was drawn on
// reads as white.
QImage render(const Draw &draw)
{
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(&painter);
    painter.end();
    return image;
}

// The document belongs to the caller, so it outlives the returned element. A fixture that does not
// parse ends the whole run, because later comparisons would mean nothing. Parsing again into the
// same document replaces its content.
QDomElement parse(QDomDocument &doc, const char *xml)
{
    const auto result = doc.setContent(QByteArray(xml));
    if (!result)
        qFatal("fixture does not parse: %s", qPrintable(result.errorMessage));
    return doc.documentElement();
}

// The two colours differ in all three channels, so swapped gradient ends cannot compare equal by
// accident.
const QColor Red(200, 20, 20);
const QColor Blue(20, 40, 220);
} // namespace

// Qt Test runs the slots in the order declared here and feeds each slot the rows of the _data slot
// of the same name. Checks of geometry and pens go through record(), checks of filled colours
// mostly through render().
class tst_ChartDrawHelpers : public QObject
{
    Q_OBJECT
private slots:
    void directions_data();
    void directions();
    void lineStyles();
    void extractFill_data();
    void extractFill();
    void extractKeepsUnknownNames();
    void ownColours();
    void solidAndNoFill();
    void rotatedHelperOwnership();
    void pieOutline();
};

// Each direction: the painter mode's gradient line over the rectangle, the
// colour order, and the direction it turns into when axes are swapped.
void tst_ChartDrawHelpers::directions_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("finalStop");
    QTest::addColumn<bool>("exchanged");
    QTest::addColumn<int>("rotated");
    // The corners of the rectangle that directions() draws, (10, 20) with size 60 x 40, hence 70
    // on the right and 60 at the bottom. Change both together.
    const QPointF tl(10, 20), tr(70, 20), bl(10, 60), br(70, 60);
    // The first number is the enum value and the index into the name table. The last is the
    // direction after the axes are swapped: the four side directions form a ring, 0 to 3 to 1 to 2
    // and back to 0.
    QTest::newRow("TopToBottom") << 0 << tl << bl << false << 3;
    // The reverse direction keeps the line of its partner and swaps the colours, so the start
    // point alone cannot tell the two apart.
    QTest::newRow("BottomToTop") << 1 << tl << bl << true << 2;
    QTest::newRow("LeftToRight") << 2 << tl << tr << false << 0;
    QTest::newRow("RightToLeft") << 3 << tl << tr << true << 1;
    // The diagonals, 4 to 7, turn into themselves.
    QTest::newRow("TopLeftToBottomRight") << 4 << tl << br << false << 4;
    QTest::newRow("BottomRightToTopLeft") << 5 << tl << br << true << 5;
    QTest::newRow("TopRightToBottomLeft") << 6 << tr << bl << true << 6;
    QTest::newRow("BottomLeftToTopRight") << 7 << tr << bl << false << 7;
    // The centre directions swap in pairs, 8 with 10 and 9 with 11, and keep their colour order
    // when turned.
    QTest::newRow("ToCenterHorizontal") << 8 << tl << tr << false << 10;
    QTest::newRow("FromCenterHorizontal") << 9 << tl << tr << true << 11;
    QTest::newRow("ToCenterVertical") << 10 << tl << bl << false << 8;
    QTest::newRow("FromCenterVertical") << 11 << tl << bl << true << 9;
}

void tst_ChartDrawHelpers::directions()
{
    QFETCH(int, direction);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finalStop);
    QFETCH(bool, exchanged);
    QFETCH(int, rotated);
    // Ties the enum value to its name: the table entry at this index must equal the row's tag, so
    // reordering the table or the rows alone fails here.
    QCOMPARE(lpszGradientDirection[direction], QString::fromLatin1(QTest::currentDataTag()));

    ChartFillDrawHelper helper(nullptr);
    helper.setFillStyle(Qt::LinearGradientPattern);
    helper.setGradientDirection(ChartFillDrawHelper::GradientDirection(direction));
    const QRectF rect(10, 20, 60, 40);
    const auto shapes = record([&](QPainter *p) { helper.drawGradientRect(p, rect, Red, Blue, 0, 0); });
    QCOMPARE(shapes.size(), 1);
    // The pointer leads into the brush held by the recorded list, so the list has to stay alive
    // for the comparisons below.
    const QGradient *g = shapes.at(0).brush.gradient();
    QVERIFY(g && g->type() == QGradient::LinearGradient);
    const auto *linear = static_cast<const QLinearGradient *>(g);
    QCOMPARE(linear->start(), start);
    QCOMPARE(linear->finalStop(), finalStop);
    // With RightToLeft the line still runs from x = 10 to x = 70, but Blue comes first, which
    // leaves Red at the right edge.
    const QColor first = exchanged ? Blue : Red;
    const QColor second = exchanged ? Red : Blue;
    QCOMPARE(g->stops().first().second, first);
    // The centre directions put the second colour on the middle line.
    QCOMPARE(g->stops().at(1).second, second);

    // The helper's own brush has the same geometry and order.
    const QBrush brush = helper.brushGradient(rect, Red, Blue);
    QCOMPARE(*brush.gradient(), *g);

    // The turned helper may be owned here only because a gradient style yields a separate object.
    // With a solid fill the same call returns the helper itself, which must not be deleted through
    // this pointer.
    std::unique_ptr<ChartFillDrawHelper> turned(helper.createRotatedHelper());
    QVERIFY(turned.get() != &helper);
    QVERIFY(!turned->parent());
    QCOMPARE(int(turned->getGradientDirection()), rotated);
    QCOMPARE(turned->fillStyle(), Qt::LinearGradientPattern);
    // Red and Blue were passed with the drawing call and never stored in the helper, so the turned
    // one has no colours either.
    QVERIFY(turned->colors().isEmpty());
}

void tst_ChartDrawHelpers::lineStyles()
{
    ChartLineDrawHelper helper(nullptr);
    QCOMPARE(helper.thickness(), 1);
    QCOMPARE(helper.dashStyle(), Qt::SolidLine);
    // Four points in a zigzag: as a polyline they give three segments, as separate pairs only two,
    // which lets the drawing modes be told apart.
    const QList<QPointF> points{{0, 0}, {10, 5}, {20, 0}, {30, 5}};

    helper.setThickness(3);
    // NoPen suppresses all three drawing calls, even though a thickness of 3 is set.
    helper.setDashStyle(Qt::NoPen);
    auto shapes = record([&](QPainter *p) {
        helper.draw(p, {0, 0}, {10, 10}, Red);
        helper.drawSpline(p, points, Red);
        helper.draw(p, points, Red);
    });
    QVERIFY(shapes.isEmpty());

    helper.setDashStyle(Qt::DashLine);
    shapes = record([&](QPainter *p) {
        helper.draw(p, {0, 0}, {10, 10}, Red);
        helper.drawSpline(p, points, Red);
        helper.draw(p, points, Red);
    });
    // A dashed segment, two dashed separate segments, a solid polyline.
    QCOMPARE(shapes.size(), 3);
    // Each call counts as one recorded shape, so the first two entries are the single segment and
    // the spline call. The latter pairs the points, (0,0) to (10,5) and (20,0) to (30,5), and
    // leaves the gap between the pairs undrawn.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(shapes.at(i).pen.style(), Qt::DashLine);
        QCOMPARE(shapes.at(i).pen.widthF(), 3.0);
    }
    QCOMPARE(shapes.at(1).points, QPolygonF(points));
    QCOMPARE(shapes.at(2).kind, RecordedShape::Polyline);
    // The polyline overload ignores the dash style, which is still DashLine at this point.
    QCOMPARE(shapes.at(2).pen.style(), Qt::SolidLine);

    helper.setDashStyle(Qt::SolidLine);
    // Only a solid style makes drawSpline produce a curve; with the dashed style above the same
    // points came out as straight segments.
    shapes = record([&](QPainter *p) {
        helper.draw(p, {0, 0}, {10, 10}, Red);
        helper.drawSpline(p, points, Red);
    });
    QCOMPARE(shapes.size(), 2);
    QCOMPARE(shapes.at(0).pen.style(), Qt::SolidLine);
    QCOMPARE(shapes.at(1).kind, RecordedShape::Path); // the smooth curve

    // The shadow mode is the painter's.
    helper.setDrawShadowMode(true, QPointF(4, 4));
    QVERIFY(ChartPainter::painter()->isDrawShadowMode());
    // The mode lives in the painter reached through a static call, not in this helper, so it has
    // to be switched off again or it would stay on for the tests that follow.
    helper.setDrawShadowMode(false, QPointF());
    QVERIFY(!ChartPainter::painter()->isDrawShadowMode());
}

void tst_ChartDrawHelpers::extractFill_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<QList<double>>("positions");

    // The expected colours for the alpha rows: the attribute changes the alpha alone and leaves
    // the colour channels as written in the text.
    QColor translucent(0x12, 0x34, 0x56);
    translucent.setAlpha(200);
    QColor zeroAlpha(0x12, 0x34, 0x56);
    zeroAlpha.setAlpha(0);
    // Without a gradientDirection attribute the direction stays at its default, 2, which is
    // LeftToRight. A colour without a position gets 0.
    QTest::newRow("solid, one colour")
        << QByteArray("<Background style=\"SolidPattern\"><Color>#FF0000</Color></Background>")
        << int(Qt::SolidPattern) << 2 << QList<QColor>{QColor(255, 0, 0)} << QList<double>{0};
    // Three rules in one row: an element not called Color is skipped, a position that is no number
    // becomes 0, and a colour without an alpha attribute is opaque.
    QTest::newRow("gradient, alpha and positions")
        << QByteArray("<Background style=\"LinearGradientPattern\" gradientDirection=\"BottomToTop\">"
                      "<Color alpha=\"200\" position=\"0.25\">#123456</Color><Other>#FFFFFF</Other>"
                      "<Color position=\"x\">white</Color></Background>")
        << int(Qt::LinearGradientPattern) << 1 << QList<QColor>{translucent, QColor(Qt::white)}
        << QList<double>{0.25, 0};
    QTest::newRow("alpha that is no integer is 0")
        << QByteArray("<Background><Color alpha=\"half\">#123456</Color></Background>") << int(Qt::NoBrush) << 2
        << QList<QColor>{zeroAlpha} << QList<double>{0};
    // 900 ends up as 255, equal to the opaque colour, and -4 as 0.
    QTest::newRow("alpha beyond the channel is held to it")
        << QByteArray("<Background><Color alpha=\"900\">#123456</Color><Color alpha=\"-4\">#123456</Color>"
                      "</Background>")
        << int(Qt::NoBrush) << 2 << QList<QColor>{QColor(0x12, 0x34, 0x56), zeroAlpha} << QList<double>{0, 0};
    // Unreadable and empty colour texts still add an entry, so the list keeps one entry for each
    // Color element.
    QTest::newRow("unknown colour text is invalid")
        << QByteArray("<Background><Color>no such colour</Color><Color/></Background>") << int(Qt::NoBrush) << 2
        << QList<QColor>{QColor(), QColor()} << QList<double>{0, 0};
    // Neither name matches, so the style stays NoBrush and the direction stays 2; a match that
    // ignored case would give 0 for the direction.
    QTest::newRow("names are case-sensitive")
        << QByteArray("<Background style=\"solidpattern\" gradientDirection=\"toptobottom\"/>") << int(Qt::NoBrush)
        << 2 << QList<QColor>{} << QList<double>{};
}

void tst_ChartDrawHelpers::extractFill()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, style);
    QFETCH(int, direction);
    QFETCH(QList<QColor>, colors);
    QFETCH(QList<double>, positions);
    QDomDocument doc;
    ChartFillDrawHelper helper(nullptr);
    helper.extractXML(parse(doc, xml.constData()));
    QCOMPARE(int(helper.fillStyle()), style);
    QCOMPARE(int(helper.getGradientDirection()), direction);
    // QCOMPARE leaves the function when it fails, so a list that is too short never reaches the
    // indexed access in the loop.
    QCOMPARE(helper.colors().size(), colors.size());
    for (int i = 0; i < colors.size(); ++i) {
        QCOMPARE(helper.colors().at(i).color, colors.at(i));
        QCOMPARE(helper.colors().at(i).position, positions.at(i));
    }
}

// Unknown names leave what is set; colours accumulate until a reset.
void tst_ChartDrawHelpers::extractKeepsUnknownNames()
{
    QDomDocument doc;
    ChartFillDrawHelper helper(nullptr);
    helper.setFillStyle(Qt::SolidPattern);
    helper.setGradientDirection(ChartFillDrawHelper::ToCenterVertical);
    // Dense4Pattern is a real Qt brush style, yet not a name the helper takes over, so both
    // attributes here leave the values set above. The colour is added all the same.
    helper.extractXML(parse(doc, "<Background style=\"Dense4Pattern\" gradientDirection=\"BottomTopToTop\">"
                                 "<Color>#010203</Color></Background>"));
    // A null element must change nothing: neither the settings nor the one colour read so far.
    helper.extractXML(QDomElement());
    QCOMPARE(helper.fillStyle(), Qt::SolidPattern);
    QCOMPARE(helper.getGradientDirection(), ChartFillDrawHelper::ToCenterVertical);
    helper.extractXML(parse(doc, "<Background><Color>#040506</Color></Background>"));
    QCOMPARE(helper.colors().size(), 2);
    helper.resetAllElements();
    QVERIFY(helper.colors().isEmpty());
    QCOMPARE(helper.fillStyle(), Qt::NoBrush);
    QCOMPARE(helper.getGradientDirection(), ChartFillDrawHelper::LeftToRight);
    // A value outside the twelve is refused rather than indexing past them.
    helper.setGradientDirection(ChartFillDrawHelper::GradientDirection(40));
    QCOMPARE(helper.getGradientDirection(), ChartFillDrawHelper::LeftToRight);
}

// The helper's own colours, by pixels: solid fills with the first; a
// bottom-to-top gradient puts the first colour at the bottom.
void tst_ChartDrawHelpers::ownColours()
{
    QDomDocument doc;
    ChartFillDrawHelper solid(nullptr);
    solid.extractXML(parse(doc, "<Background style=\"SolidPattern\"><Color>#2040C0</Color></Background>"));
    // The overload without colour arguments takes them from the helper's own list. The rectangle
    // starts at (10, 10), so the pixel at (5, 5) has to stay white.
    QImage image = render([&](QPainter *p) { solid.drawGradientRect(p, QRectF(10, 10, 80, 60), 0, 0); });
    QCOMPARE(image.pixelColor(50, 40), QColor(0x20, 0x40, 0xC0));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));

    ChartFillDrawHelper gradient(nullptr);
    gradient.extractXML(parse(doc, "<Background style=\"LinearGradientPattern\" gradientDirection=\"BottomToTop\">"
                                   "<Color>#FF0000</Color><Color>#0000FF</Color></Background>"));
    image = render([&](QPainter *p) { gradient.drawGradientRect(p, QRectF(0, 0, 100, 80), 0, 0); });
    // Bounds instead of exact colours, since a gradient is sampled at pixel centres: row 79 lies
    // at 79.5 of 80, about 1.6 of 255 short of the pure end colour.
    const QColor bottom = image.pixelColor(50, 79);
    const QColor top = image.pixelColor(50, 0);
    QVERIFY2(bottom.red() > 240 && bottom.blue() < 15, qPrintable(bottom.name()));
    QVERIFY2(top.blue() > 240 && top.red() < 15, qPrintable(top.name()));

    // One colour serves as both; none draws nothing.
    ChartFillDrawHelper single(nullptr);
    // No direction is given, so the gradient runs left to right; two pixels near opposite corners
    // show that the one colour holds at both ends.
    single.extractXML(parse(doc, "<Background style=\"LinearGradientPattern\"><Color>#00FF00</Color></Background>"));
    image = render([&](QPainter *p) { single.drawGradientRect(p, QRectF(0, 0, 100, 80), 0, 0); });
    QCOMPARE(image.pixelColor(1, 1), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(98, 78), QColor(0, 255, 0));
    ChartFillDrawHelper empty(nullptr);
    empty.setFillStyle(Qt::SolidPattern);
    QVERIFY(record([&](QPainter *p) { empty.drawGradientRect(p, QRectF(0, 0, 10, 10), 0, 0); }).isEmpty());
}

void tst_ChartDrawHelpers::solidAndNoFill()
{
    ChartFillDrawHelper helper(nullptr);
    const QList<QPointF> triangle{{10, 70}, {50, 10}, {90, 70}};
    // The lambda refers to the helper rather than copying it, so it draws with the style set at
    // the time of the call, here still the default NoBrush.
    const auto drawAll = [&](QPainter *p) {
        helper.drawGradientRect(p, QRectF(0, 0, 10, 10), Red, Blue, 0, 0);
        helper.drawGradientCircle(p, {50, 40}, 20, Red, Blue);
        helper.drawGradientPolygon(p, triangle, Red, Blue);
    };
    QVERIFY(record(drawAll).isEmpty());
    QVERIFY(helper.brushGradient(QRectF(0, 0, 10, 10), Red, Blue).style() == Qt::NoBrush);

    helper.setFillStyle(Qt::SolidPattern);
    // A solid fill has no direction to turn, so the helper returns itself and there is no second
    // object to delete.
    QCOMPARE(helper.createRotatedHelper(), &helper);
    const QImage image = render([&](QPainter *p) {
        helper.drawGradientPolygon(p, triangle, Red, Blue);
        helper.drawGradientCircle(p, {50, 40}, 8, Blue, Red);
    });
    // At y = 60 the triangle spans roughly x = 17 to 83, so (30, 60) lies inside it and well clear
    // of the circle of radius 8. The circle comes second with the colours swapped and covers (50,
    // 40), so each shape shows its own first colour.
    QCOMPARE(image.pixelColor(30, 60), Red);
    QCOMPARE(image.pixelColor(50, 40), Blue);

    // The spline area is filled with the first colour whatever the style.
    helper.setFillStyle(Qt::NoBrush);
    const QImage area = render([&](QPainter *p) {
        // The point checked, (50, 50), lies between the top of the curve at y = 10 and the base at
        // y = 70.
        helper.drawFillSplinePolygon(p, {{10, 70}, {20, 20}, {50, 10}, {80, 20}, {90, 70}}, Blue, Red, 0);
    });
    QCOMPARE(area.pixelColor(50, 50), Blue);
}

void tst_ChartDrawHelpers::rotatedHelperOwnership()
{
    QObject owner;
    auto *helper = new ChartFillDrawHelper(&owner);
    helper->setFillStyle(Qt::LinearGradientPattern);
    helper->setGradientDirection(ChartFillDrawHelper::TopToBottom);
    // The turned helper gets no parent even though the original has one, so this pointer is its
    // only owner, while the original stays with its QObject parent.
    std::unique_ptr<ChartFillDrawHelper> turned(helper->createRotatedHelper());
    QCOMPARE(turned->getGradientDirection(), ChartFillDrawHelper::RightToLeft);
    QCOMPARE(helper->parent(), &owner);
}

void tst_ChartDrawHelpers::pieOutline()
{
    const ChartPieDrawHelper pie({200, 100}, 100, 50, 0, 0, 0, 0);
    // A hole of 50 % of radii (100, 50) has radii (50, 25).
    const QPainterPath doughnut = pie.createPieGraphicsPath({200, 100}, 100, 50, 0.5, -360, -360);
    // The points lie on either side of the hole's edge: 90 and 60 units left of the centre are in
    // the ring, 40 is in the hole of radius 50. Vertically 40 is in the ring and 20 in the hole of
    // radius 25.
    QVERIFY(doughnut.contains(QPointF(110, 100)));
    QVERIFY(!doughnut.contains(QPointF(160, 100)));
    QVERIFY(doughnut.contains(QPointF(140, 100)));
    QVERIFY(doughnut.contains(QPointF(200, 60)));
    QVERIFY(!doughnut.contains(QPointF(200, 80)));
    QCOMPARE(doughnut.boundingRect(), QRectF(100, 50, 200, 100));
    // Qt angles 0 to 90 given negated: the upper right quarter.
    const QPainterPath quarter = pie.createPieGraphicsPath({200, 100}, 100, 50, 0, 0, -90);
    // Y grows downwards, so the upper right quarter holds (250, 80) but neither its mirror image
    // to the left nor the one below.
    QVERIFY(quarter.contains(QPointF(250, 80)));
    QVERIFY(!quarter.contains(QPointF(150, 80)));
    QVERIFY(!quarter.contains(QPointF(250, 120)));
    // A hole under one unit is none.
    const QPainterPath tiny = pie.createPieGraphicsPath({200, 100}, 100, 50, 0.01, 0, -90);
    QVERIFY(tiny.contains(QPointF(200.5, 99.5)));

    QPointF start, finish;
    // The points come back through the last two arguments. With radius 10, angle 0 gives (10, 0)
    // and -90 gives (0, -10); the tolerance absorbs the rounding of sine and cosine.
    pie.calculateStartFinishPoints({0, 0}, 10, 10, 0, -90, start, finish);
    QVERIFY(qAbs(start.x() - 10) < 1e-9 && qAbs(start.y()) < 1e-9);
    QVERIFY(qAbs(finish.x()) < 1e-9 && qAbs(finish.y() + 10) < 1e-9); // Qt's 90: straight up

    const ChartGradientPieDrawHelper gradient({0, 0}, 10, 10, 0, 90, 0, 0, QRectF(0, 0, 80, 120), Red, Blue);
    const QBrush brush = gradient.createBrush();
    const QGradient *g = brush.gradient();
    QVERIFY(g && g->type() == QGradient::RadialGradient);
    // The gradient's radius comes from the rectangle of 80 x 120, not from the pie's own radii of
    // 10. The first stop is the centre, so Red lies inside and Blue outside.
    QCOMPARE(static_cast<const QRadialGradient *>(g)->radius(), 120.0);
    QCOMPARE(g->stops().first().second, Red);
    QCOMPARE(g->stops().last().second, Blue);
    // One colour at both ends is a plain fill in that colour.
    const QBrush plain =
        ChartGradientPieDrawHelper({0, 0}, 10, 10, 0, 90, 0, 0, QRectF(0, 0, 80, 120), Red, Red).createBrush();
    QCOMPARE(plain.style(), Qt::SolidPattern);
    QCOMPARE(plain.color(), Red);

    // Non-finite geometry gives an empty outline.
    QVERIFY(pie.createPieGraphicsPath({qInf(), 0}, 10, 10, 0, 0, -90).isEmpty());
}

QTEST_MAIN(tst_ChartDrawHelpers)
#include "tst_chartdrawhelpers.moc"
