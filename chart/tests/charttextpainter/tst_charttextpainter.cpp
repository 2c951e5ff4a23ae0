// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartpainter.h>
#include <ZarvelChart/charttextpainter.h>

#include "imagecompare.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

using Pivot = ChartRotatedTextPainterBase::TextRotation;
using Side = ChartRotatedTextPainterNearLine::NearTextPosition;
// The data tables pass their values through QVariant, so both enums have to be known to the meta
// type system before addColumn() and QFETCH can carry them. The macro belongs at global scope,
// which is why it stands ahead of the unnamed namespace.
Q_DECLARE_METATYPE(Pivot)
Q_DECLARE_METATYPE(Side)

namespace {
// The painters under test and the QPainter code they are compared with both take their font from
// here. A different font on one side would make the pixel comparison and the measured sizes
// disagree.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not depend on the screen's resolution, as a size in points would.
    font.setPixelSize(14);
    return font;
}

// Fixed sizes instead of measured ones, so that the placement table does not
// depend on the fonts installed.
class SizedNearLine : public ChartRotatedTextPainterNearLine
{
public:
    // The sizes are assigned in the body because the base constructor has finished by then and can
    // no longer replace them. The text is empty, so such a painter serves for placement and not
    // for drawing.
    SizedNearLine(const QPoint &base, Side side, float angle, int width, int height)
        : ChartRotatedTextPainterNearLine(QString(), QFont(), false, base, side, angle)
    {
        m_width = width;
        m_height = height;
    }
};

// Stands in for a painter whose bounds are chosen by the test. It counts how often the base class
// asks for them, which shows whether roundedBounds() measures again or uses what it has kept.
class FixedBounds : public ChartTextPainterBase
{
public:
    FixedBounds()
        : ChartTextPainterBase(QStringLiteral("x"), QFont(), false)
    {
    }
    QRectF calculateBounds() override
    {
        ++calls;
        return bounds;
    }
    QRectF bounds;
    int calls = 0;
};

QImage canvas()
{
    QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed before drawing. White is also the
    // colour that paintedArea() and the paintedPixels() check take as background.
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect paintedArea(const QImage &image)
{
    // The null rectangle is the neutral start: united with the first painted pixel it becomes that
    // pixel's 1x1 square. Pixels at (3, 4) and (7, 5) give x 3, y 4, width 5, height 2. If nothing
    // is painted the result stays null, and isEmpty() tells the caller so.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area;
}
} // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data fills a table first, and
// the slot of the same name without that ending then runs once for every row.
class tst_ChartTextPainter : public QObject
{
    Q_OBJECT
private slots:
    void measuring();
    void roundedBoundsAreKept();
    void corners_data();
    void corners();
    void pivotStays_data();
    void pivotStays();
    void nearLine_data();
    void nearLine();
    void onCircleAngles_data();
    void onCircleAngles();
    void drawsLikeQPainter();
    void rotatedTextStaysInItsBounds_data();
    void rotatedTextStaysInItsBounds();
};

void tst_ChartTextPainter::measuring()
{
    // Even an empty text is 2 wide, because the measured width is always widened by 2, while the
    // height is taken as measured and is 0 here.
    ChartTextPainter empty(QString(), testFont(), true);
    QCOMPARE(empty.size(), QSizeF(2, 0));

    const QString text = QStringLiteral("Sales 2026");
    ChartTextPainter painter(text, testFont(), true);
    const QRectF bounding = QFontMetricsF(testFont()).boundingRect(text);
    // The expected size comes from the same font metrics the test can reach itself, so it holds
    // for whatever font the system picks.
    QCOMPARE(painter.size(), QSizeF(bounding.width() + 2, bounding.height()));
    // Moving the painter shifts the top left corner of its bounds and leaves the size alone.
    painter.setLocation(QPointF(10, 20));
    QCOMPARE(painter.calculateBounds(), QRectF(QPointF(10, 20), painter.size()));
}

void tst_ChartTextPainter::roundedBoundsAreKept()
{
    FixedBounds painter;
    // The edges lose their fractions one by one, not the size: right is 10.7 + 30.5 = 41.2, giving
    // 41, and bottom is 20.2 + 12.9 = 33.1, giving 33. QRect counts both corners as inside, so the
    // result is 32 wide and 14 high.
    painter.bounds = QRectF(10.7, 20.2, 30.5, 12.9);
    QCOMPARE(painter.roundedBounds(), QRect(QPoint(10, 20), QPoint(41, 33)));
    // The second bounds are there to be ignored: the first rounded result is kept, and the count
    // of one call proves calculateBounds() was not asked again. A painter therefore has to have
    // its final place before roundedBounds() is first called.
    painter.bounds = QRectF(0, 0, 5, 5);
    QCOMPARE(painter.roundedBounds(), QRect(QPoint(10, 20), QPoint(41, 33)));
    QCOMPARE(painter.calls, 1);

    // Bounds beyond int are held to it rather than overflowing.
    FixedBounds huge;
    // Left is far above the int range and top far below it, so both ends of the clamping are
    // covered by one rectangle.
    huge.bounds = QRectF(1e12, -1e12, 1e12, 1);
    const QRect r = huge.roundedBounds();
    QCOMPARE(r.left(), std::numeric_limits<int>::max());
    QCOMPARE(r.top(), std::numeric_limits<int>::min());
}

// The box under test runs from (0, 0) to (9, 19), both inclusive, which makes it 10 wide and 20
// high. Points are listed as top left, top right, bottom right, bottom left of the box before it
// is turned.
void tst_ChartTextPainter::corners_data()
{
    QTest::addColumn<Pivot>("pivot");
    QTest::addColumn<float>("angle");
    QTest::addColumn<QPolygonF>("points");
    // Without a turn the inclusive corners come back as they are, with no extra unit added.
    const QPolygonF still{{0, 0}, {9, 0}, {9, 19}, {0, 19}};
    // A plain quarter turn takes (x, y) to (-y, x), so (9, 19) would land on (-19, 9), while the
    // next row expects (-21, 9). The pivot (0, 0) is the one corner that matches the plain turn
    // exactly, so that row cannot be worked out again from the still box alone.
    QTest::newRow("no turn") << ChartRotatedTextPainterBase::Center << 0.0f << still;
    QTest::newRow("90 about the top left")
        << ChartRotatedTextPainterBase::TopLeft << 90.0f << QPolygonF{{0, 0}, {-1, 10}, {-21, 9}, {-20, -1}};
    // Half a turn about the centre: the half sizes count the inclusive edges'
    // extra unit, so the turned box is one unit larger on every side.
    QTest::newRow("180 about the centre")
        << ChartRotatedTextPainterBase::Center << 180.0f << QPolygonF{{10, 20}, {-1, 20}, {-1, -1}, {10, -1}};
}

void tst_ChartTextPainter::corners()
{
    QFETCH(Pivot, pivot);
    QFETCH(float, angle);
    QFETCH(QPolygonF, points);
    // First index is the corner, in the order of the table, second is x or y.
    float p[4][2];
    ChartRotatedTextPainterBase::calculatePoints(pivot, QRect(QPoint(0, 0), QPoint(9, 19)), angle, p);
    for (int i = 0; i < 4; ++i) {
        // The turned corners are computed in float, so they are compared within a small tolerance
        // instead of exactly.
        QVERIFY2(std::fabs(p[i][0] - points.at(i).x()) < 1e-4 && std::fabs(p[i][1] - points.at(i).y()) < 1e-4,
                 qPrintable(QStringLiteral("corner %1: (%2, %3)").arg(i).arg(p[i][0]).arg(p[i][1])));
    }
}

// Whatever the angle, the pivot corner stays in place (and the centre for
// the centre pivot).
void tst_ChartTextPainter::pivotStays_data()
{
    QTest::addColumn<Pivot>("pivot");
    QTest::addColumn<int>("corner"); // -1: the centre
    // The number is the index of the pivot's corner in the array calculatePoints() fills: 0 top
    // left, 1 top right, 2 bottom right, 3 bottom left.
    QTest::newRow("top left") << ChartRotatedTextPainterBase::TopLeft << 0;
    QTest::newRow("top right") << ChartRotatedTextPainterBase::TopRight << 1;
    QTest::newRow("bottom right") << ChartRotatedTextPainterBase::BottomRight << 2;
    QTest::newRow("bottom left") << ChartRotatedTextPainterBase::BottomLeft << 3;
    QTest::newRow("centre") << ChartRotatedTextPainterBase::Center << -1;
}

void tst_ChartTextPainter::pivotStays()
{
    QFETCH(Pivot, pivot);
    QFETCH(int, corner);
    const QRect rect(QPoint(30, 40), QPoint(69, 53));
    float still[4][2];
    // The reference is the same function at angle 0, so the test asks that the pivot does not
    // move, whatever convention the corners follow.
    ChartRotatedTextPainterBase::calculatePoints(pivot, rect, 0, still);
    // Besides quarter turns the list has odd angles and a negative one, where sine and cosine are
    // neither 0 nor 1 or the sign differs.
    for (const float angle : {17.0f, 90.0f, 135.5f, 270.0f, -45.0f}) {
        float p[4][2];
        ChartRotatedTextPainterBase::calculatePoints(pivot, rect, angle, p);
        if (corner >= 0) {
            QVERIFY(std::fabs(p[corner][0] - still[corner][0]) < 1e-3);
            QVERIFY(std::fabs(p[corner][1] - still[corner][1]) < 1e-3);
        } else {
            // The mean of the four corners is the centre of the turned box. For this rectangle it
            // has to stay at (30 + 69) / 2 = 49.5 and (40 + 53) / 2 = 46.5.
            const float cx = (p[0][0] + p[1][0] + p[2][0] + p[3][0]) / 4;
            const float cy = (p[0][1] + p[1][1] + p[2][1] + p[3][1]) / 4;
            QVERIFY(std::fabs(cx - 49.5f) < 1e-3 && std::fabs(cy - 46.5f) < 1e-3);
        }
    }
}

// Width 40, height 14 (h = 7), base point (100, 50).
void tst_ChartTextPainter::nearLine_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<float>("angle");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<Pivot>("pivot");
    using P = ChartRotatedTextPainterBase;
    using N = ChartRotatedTextPainterNearLine;
    // Level text to the left ends at the base: x = 100 - 40 = 60, and y = 50 - 7 = 43 centres it
    // on the base's height. The pivot is the middle of the edge that touches the base.
    QTest::newRow("left 0: ends before the base") << N::Left << 0.0f << QPoint(60, 43) << P::MiddleRight;
    // A slanted text is moved away from the line by the whole part of h times the sine: 7 * 0.5 =
    // 3.5 counts as 3, so x = 60 - 3 = 57.
    QTest::newRow("left 30") << N::Left << 30.0f << QPoint(57, 43) << P::MiddleRight;
    // Upright text is placed by its centre, h away from the base: 100 - 7 = 93, less half the
    // width, is 73. Once turned it is 14 wide and its right side meets the base.
    QTest::newRow("left 90: about its centre") << N::Left << 90.0f << QPoint(73, 43) << P::Center;
    // The upright case is met by exactly 90. Just past it the slanted rule applies with the pivot
    // on the other end: 7 times the sine is a hair under 7, counts as 6, and x = 100 - 6 = 94.
    QTest::newRow("left 90.0001 is between") << N::Left << 90.0001f << QPoint(94, 43) << P::MiddleLeft;
    QTest::newRow("left 180") << N::Left << 180.0f << QPoint(100, 43) << P::MiddleLeft;
    QTest::newRow("left 300") << N::Left << 300.0f << QPoint(54, 43) << P::MiddleRight;
    QTest::newRow("right 0") << N::Right << 0.0f << QPoint(100, 43) << P::MiddleLeft;
    QTest::newRow("right 270") << N::Right << 270.0f << QPoint(87, 43) << P::Center;
    // Mirrored from the left side: 7 times the sine's size is 2.39, counted as 2, so x = 100 - 40
    // + 2 = 62.
    QTest::newRow("right 200") << N::Right << 200.0f << QPoint(62, 43) << P::MiddleRight;
    // Level text above the base is centred over it and ends on it: x = 100 - 20 = 80, y = 50 - 14
    // = 36.
    QTest::newRow("top 0") << N::Top << 0.0f << QPoint(80, 36) << P::Center;
    // Above and below, the shift goes along y and uses the cosine: 7 * 0.707 = 4.95 counts as 4,
    // so y = 43 - 4 = 39.
    QTest::newRow("top 45") << N::Top << 45.0f << QPoint(60, 39) << P::MiddleRight;
    QTest::newRow("top 300") << N::Top << 300.0f << QPoint(100, 40) << P::MiddleLeft;
    QTest::newRow("bottom 180") << N::Bottom << 180.0f << QPoint(80, 50) << P::Center;
    QTest::newRow("bottom 45") << N::Bottom << 45.0f << QPoint(100, 46) << P::MiddleLeft;
    QTest::newRow("bottom 270") << N::Bottom << 270.0f << QPoint(60, 43) << P::MiddleRight;
    // A value outside the enum gives the origin and the centre pivot, whatever the angle.
    QTest::newRow("unknown side") << N::NearTextPosition(9) << 45.0f << QPoint(0, 0) << P::Center;
    // NaN has to give the same row as angle 0.
    QTest::newRow("NaN angle is level") << N::Left << std::numeric_limits<float>::quiet_NaN() << QPoint(60, 43)
                                        << P::MiddleRight;
}

void tst_ChartTextPainter::nearLine()
{
    QFETCH(Side, side);
    QFETCH(float, angle);
    QFETCH(QPoint, topLeft);
    QFETCH(Pivot, pivot);
    SizedNearLine painter(QPoint(100, 50), side, angle, 40, 14);
    QCOMPARE(painter.calculateLeftTopPoint(), topLeft);
    QCOMPARE(painter.calculateRotation(), pivot);
    // The initial rectangle is the text before turning: the point just checked, with the untouched
    // width and height.
    QCOMPARE(painter.getInitialTextRect(), QRect(topLeft, QSize(40, 14)));
    QVERIFY(painter.calculateBounds().isValid());
}

// The radial painter turns the given angle into the one it draws with. Up to 180 it takes 90 off
// (45 gives -45, 180 gives 90), beyond 180 it adds 90 (200 gives 290).
void tst_ChartTextPainter::onCircleAngles_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("stored");
    QTest::newRow("45") << 45.0f << -45.0f;
    QTest::newRow("180") << 180.0f << 90.0f;
    QTest::newRow("200") << 200.0f << 290.0f;
    // A negative angle is first brought into the circle, then 90 is added: -30 becomes 330, and
    // 330 + 90 = 420. The stored value is not reduced again.
    QTest::newRow("-30 is 330") << -30.0f << 420.0f;
    // An infinite angle is stored as 0 itself, not as 0 with 90 taken off.
    QTest::newRow("infinite is level") << std::numeric_limits<float>::infinity() << 0.0f;
}

void tst_ChartTextPainter::onCircleAngles()
{
    QFETCH(float, angle);
    QFETCH(float, stored);
    ChartRotatedTextPainterOnCircleRadial painter(QStringLiteral("radial"), testFont(), true, QPoint(50, 60), angle);
    QCOMPARE(painter.angle(), stored);
    QCOMPARE(painter.calculateRotation(), ChartRotatedTextPainterBase::Center);
    const QRect rect = painter.getInitialTextRect();
    // Halves are whole numbers here: for a width of 31 the left edge is 50 - 15 = 35. Writing the
    // half any other way would be off by one for odd sizes.
    QCOMPARE(rect.topLeft(), QPoint(50 - rect.width() / 2, 60 - rect.height() / 2));
}

// The plain and the turned painter against QPainter's own text drawing;
// the painter's state is left as it was.
void tst_ChartTextPainter::drawsLikeQPainter()
{
    const QString text = QStringLiteral("Axis 42");
    const QColor color(30, 60, 200);

    ChartTextPainter plain(text, testFont(), false);
    plain.setLocation(QPointF(20.5, 30));
    QImage actual = canvas();
    {
        QPainter p(&actual);
        // The red pen differs from the text colour, so a pen left behind by the painter would show
        // in the check below.
        p.setPen(Qt::red);
        const QTransform before = p.worldTransform();
        plain.drawBoundedText(&p, color);
        QCOMPARE(p.pen().color(), QColor(Qt::red));
        QCOMPARE(p.worldTransform(), before);
    }
    QImage expected = canvas();
    {
        QPainter p(&expected);
        // The constructor's bool decides text antialiasing. The reference has to set the same
        // hint, false here and true for the turned text, or the edge pixels would differ.
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(testFont());
        p.setPen(color);
        p.drawText(QRectF(QPointF(20.5, 30), plain.size()), Qt::AlignCenter, text);
    }
    ImageDifference difference = compareImages(actual, expected, 0);
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));

    ChartRotatedTextPainterNearLine turned(text, testFont(), true, QPoint(110, 80),
                                           ChartRotatedTextPainterNearLine::Left, 90);
    actual = canvas();
    {
        QPainter p(&actual);
        const QTransform before = p.worldTransform();
        turned.drawBoundedText(&p, color);
        QCOMPARE(p.worldTransform(), before);
    }
    const QRect rect = turned.getInitialTextRect();
    // The centre is left plus half the width, not QRect::center(), which works from the inclusive
    // right edge. For left 73 and width 40 this gives 93, where center() gives 92 and the whole
    // text would be shifted by a pixel.
    const QPoint centre(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
    expected = canvas();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // Translating first puts the origin on the pivot, so the rotation that follows turns about
        // it. The rectangle is then given relative to that origin.
        p.translate(centre);
        p.rotate(90);
        p.setFont(testFont());
        p.setPen(color);
        p.drawText(QRectF(rect.left() - centre.x(), rect.top() - centre.y(), rect.width(), rect.height()),
                   Qt::AlignCenter, text);
    }
    difference = compareImages(actual, expected, 0);
    QVERIFY2(difference.pixels == 0, qPrintable(difference.describe()));
    // Two blank images would also be equal, so the test makes sure some text was really drawn.
    QVERIFY(paintedPixels(actual, Qt::white) > 20);
}

void tst_ChartTextPainter::rotatedTextStaysInItsBounds_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<float>("angle");
    // Four sides by seven angles make 28 rows. They cover level, slanted and upright text in both
    // reading directions.
    for (const Side side : {ChartRotatedTextPainterNearLine::Left, ChartRotatedTextPainterNearLine::Right,
                            ChartRotatedTextPainterNearLine::Top, ChartRotatedTextPainterNearLine::Bottom}) {
        for (const float angle : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, 315.0f})
            QTest::addRow("side %d, %g", int(side), double(angle)) << side << angle;
    }
}

// What layout reserves (the bounds) holds what is drawn, give or take the
// rasteriser's edge pixel.
void tst_ChartTextPainter::rotatedTextStaysInItsBounds()
{
    QFETCH(Side, side);
    QFETCH(float, angle);
    // The base is the middle of the 220x160 canvas, which leaves room for the text on whichever
    // side it goes.
    ChartRotatedTextPainterNearLine painter(QStringLiteral("Quarter 3"), testFont(), true, QPoint(110, 80), side,
                                            angle);
    const QRect bounds = painter.roundedBounds();
    QImage image = canvas();
    {
        QPainter p(&image);
        painter.drawBoundedText(&p, Qt::black);
    }
    const QRect painted = paintedArea(image);
    // A text that draws nothing would say nothing about the bounds, so a blank canvas is a
    // failure.
    QVERIFY(!painted.isEmpty());
    QVERIFY2(bounds.adjusted(-2, -2, 2, 2).contains(painted),
             qPrintable(QStringLiteral("bounds (%1,%2 %3x%4), painted (%5,%6 %7x%8)")
                            .arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())
                            .arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())));
}

// Writes a main() that creates the application object before the tests run. Fonts and text drawing
// need it.
QTEST_MAIN(tst_ChartTextPainter)
#include "tst_charttextpainter.moc"
