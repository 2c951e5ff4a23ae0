// SPDX-License-Identifier: MIT
#include <paintinghelpers_p.h>
#include <stylepainthelpers_p.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

// A widget class whose meta-object name is checked by zvl_className.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

class tst_PaintingHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void adjustRect_data();
    void adjustRect();
    void adjustRectF();
    void drawRectStaysInside_data();
    void drawRectStaysInside();
    void keyboardFocusKeepsPen();
    void lightAndDark_data();
    void lightAndDark();
    void createPen();
    void guardsRestore();
    void setShadeColor();
    void className();
    void findChild();
    void pixmapTexture();
    void pixmapTextureStaysInside();
    void tintedTexture();
    void styleColours();
    void sourceRectImage_data();
    void sourceRectImage();
    void canWordWrap();
    void scaleBorderPixmap();
    void drawLineDPI();
    void roundedAngle_data();
    void roundedAngle();
    void roundedAngleEmpty();
};

static QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Bounding box of the pixels that differ from white.
static QRect paintedArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area;
}

void tst_PaintingHelpers::adjustRect_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("expected");
    const QRect r(10, 20, 30, 40);
    QTest::newRow("width 0 unchanged") << 0 << r;
    QTest::newRow("width 1: right and bottom only") << 1 << QRect(10, 20, 29, 39);
    QTest::newRow("width 2: one on every side") << 2 << QRect(11, 21, 28, 38);
    QTest::newRow("width 3: one left/top, two right/bottom") << 3 << QRect(11, 21, 27, 37);
    QTest::newRow("width 4") << 4 << QRect(12, 22, 26, 36);
}

void tst_PaintingHelpers::adjustRect()
{
    QFETCH(int, width);
    QFETCH(QRect, expected);
    QCOMPARE(zvl_adjustRect(QPen(Qt::black, width), QRect(10, 20, 30, 40)), expected);
}

void tst_PaintingHelpers::adjustRectF()
{
    QCOMPARE(zvl_adjustRectF(QPen(Qt::black, 3.0), QRectF(0, 0, 10, 10)), QRectF(1.5, 1.5, 7, 7));
    QCOMPARE(zvl_adjustRectF(QPen(Qt::black, 0.0), QRectF(2, 3, 4, 5)), QRectF(2, 3, 4, 5));
}

void tst_PaintingHelpers::drawRectStaysInside_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("5") << 5;
}

void tst_PaintingHelpers::drawRectStaysInside()
{
    QFETCH(int, width);
    QImage image = whiteImage(40, 40);
    const QRect target(5, 6, 20, 15);
    {
        QPainter p(&image);
        p.setPen(zvl_createPen(Qt::black, width));
        p.setBrush(Qt::NoBrush);
        zvl_drawRect(&p, target);
    }
    // The stroke lies wholly inside the rectangle and reaches its edges.
    QCOMPARE(paintedArea(image), target);
}

void tst_PaintingHelpers::keyboardFocusKeepsPen()
{
    QImage image = whiteImage(30, 30);
    QPainter p(&image);
    zvl_paint_keyboard_focus(&p, QRect(2, 2, 20, 20), Qt::red);
    QCOMPARE(p.pen().color(), QColor(Qt::red));
    QCOMPARE(p.pen().widthF(), 3.0);
    QCOMPARE(p.pen().joinStyle(), Qt::MiterJoin);
    QCOMPARE(p.pen().capStyle(), Qt::SquareCap);
    p.end();
    QCOMPARE(paintedArea(image), QRect(2, 2, 20, 20));
    QCOMPARE(image.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(4, 4), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
}

void tst_PaintingHelpers::lightAndDark_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("brightness");
    QTest::newRow("grey 150 is not light") << QColor(150, 150, 150) << false << false << 150;
    QTest::newRow("grey 151 is light") << QColor(151, 151, 151) << true << false << 151;
    QTest::newRow("grey 142 is dark") << QColor(142, 142, 142) << false << true << 142;
    QTest::newRow("grey 143 is not dark") << QColor(143, 143, 143) << false << false << 143;
    QTest::newRow("grey 145 is neither") << QColor(145, 145, 145) << false << false << 145;
    QTest::newRow("white") << QColor(Qt::white) << true << false << 255;
    QTest::newRow("black") << QColor(Qt::black) << false << true << 0;
    // 0.587 * 255 = 149.7: pure green is not light, its integer brightness 149.
    QTest::newRow("pure green") << QColor(0, 255, 0) << false << false << 149;
    QTest::newRow("yellow") << QColor(255, 255, 0) << true << false << 225;
}

void tst_PaintingHelpers::lightAndDark()
{
    QFETCH(QColor, color);
    QFETCH(bool, light);
    QFETCH(bool, dark);
    QFETCH(int, brightness);
    QCOMPARE(zvl_isColorLight(color), light);
    QCOMPARE(ZvlStylePaintHelpers::isDarkColor(color), dark);
    QCOMPARE(ZvlStylePaintHelpers::colorBrightness(color), brightness);
}

void tst_PaintingHelpers::createPen()
{
    const QPen pen = zvl_createPen(QColor(1, 2, 3), 2.5);
    QCOMPARE(pen.color(), QColor(1, 2, 3));
    QCOMPARE(pen.widthF(), 2.5);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
    QCOMPARE(pen.brush().style(), Qt::SolidPattern);
}

void tst_PaintingHelpers::guardsRestore()
{
    QImage image = whiteImage(10, 10);
    QPainter p(&image);
    const QPen original(Qt::blue, 4, Qt::DashLine);
    const QBrush originalBrush(Qt::green, Qt::Dense3Pattern);
    p.setPen(original);
    p.setBrush(originalBrush);
    {
        ZvlPen outer(&p, Qt::red, 2);
        QCOMPARE(p.pen().color(), QColor(Qt::red));
        QCOMPARE(p.pen().width(), 2);
        QCOMPARE(p.pen().joinStyle(), Qt::BevelJoin);
        QCOMPARE(p.pen().capStyle(), Qt::SquareCap);
        {
            ZvlPen inner(&p, Qt::yellow, 1);
            ZvlBrush brush(&p, Qt::magenta);
            QCOMPARE(p.brush(), QBrush(Qt::magenta, Qt::SolidPattern));
            // Changes inside the guarded code are undone as well.
            p.setPen(Qt::cyan);
            p.setBrush(Qt::black);
        }
        QCOMPARE(p.pen().color(), QColor(Qt::red));
        QCOMPARE(p.brush(), originalBrush);
        p.setPen(Qt::darkCyan);
    }
    QCOMPARE(p.pen(), original);
    QCOMPARE(p.brush(), originalBrush);
}

void tst_PaintingHelpers::setShadeColor()
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(10, 20, 30, 0));
    image.setPixel(2, 0, qRgba(10, 20, 30, 100));
    image.setPixel(3, 0, qRgba(10, 20, 31, 255));
    zvl_set_shadecolor(image, QColor(200, 100, 50), QColor(10, 20, 30));
    QCOMPARE(image.pixel(0, 0), qRgba(200, 100, 50, 255));
    QCOMPARE(image.pixel(1, 0), qRgba(10, 20, 30, 0));
    QCOMPARE(image.pixel(2, 0), qRgba(200, 100, 50, 100));
    QCOMPARE(image.pixel(3, 0), qRgba(10, 20, 31, 255));
}

void tst_PaintingHelpers::className()
{
    QVERIFY(zvl_className(nullptr).isNull());
    RibbonBar bar;
    QCOMPARE(zvl_className(&bar), QStringLiteral("RibbonBar"));
    QLabel label;
    QCOMPARE(zvl_className(&label), QStringLiteral("QLabel"));
}

void tst_PaintingHelpers::findChild()
{
    QCOMPARE(ZvlPrivate::zvl_findChild(nullptr, "QLabel"), nullptr);
    QWidget root;
    QCOMPARE(ZvlPrivate::zvl_findChild(&root, nullptr), nullptr);

    // A grandchild under the first child, a direct child later: the direct
    // child answers first.
    QWidget *first = new QWidget(&root);
    QLabel *grandchild = new QLabel(first);
    QLabel *direct = new QLabel(&root);
    QCOMPARE(ZvlPrivate::zvl_findChild(&root, "QLabel"), direct);
    // A base-class name matches a derived widget.
    QCOMPARE(ZvlPrivate::zvl_findChild(&root, "QFrame"), direct);
    QCOMPARE(ZvlPrivate::zvl_findChild(first, "QLabel"), grandchild);
    QCOMPARE(ZvlPrivate::zvl_findChild(&root, "QPushButton"), nullptr);
    delete direct;
    QCOMPARE(ZvlPrivate::zvl_findChild(&root, "QLabel"), grandchild);

    // Depth first across levels: the first child's subtree is searched before
    // the second child's.
    QWidget tree;
    QWidget *a = new QWidget(&tree);
    QWidget *b = new QWidget(&tree);
    QWidget *aChild = new QWidget(a);
    QLabel *deepInA = new QLabel(aChild);
    new QLabel(b);
    QCOMPARE(ZvlPrivate::zvl_findChild(&tree, "QLabel"), deepInA);

    // A matching non-widget ends the search of its level.
    QWidget hidden;
    QObject *plain = new QObject(&hidden);
    new QLabel(&hidden);
    QCOMPARE(ZvlPrivate::zvl_findChild(&hidden, "QObject"), nullptr);
    Q_UNUSED(plain);
}

void tst_PaintingHelpers::pixmapTexture()
{
    // Columns 0..5 red, 6..14 green, 15..19 blue; rows alike with black in
    // the top and bottom borders, so each piece is told apart by colour.
    QImage source(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool border = y < 6 || y >= 15;
            QRgb c = x < 6 ? qRgb(255, 0, 0) : (x < 15 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
            if (border && x >= 6 && x < 15)
                c = qRgb(0, 0, 0);
            source.setPixel(x, y, c);
        }
    }
    const QPixmap pixmap = QPixmap::fromImage(source);
    QImage image = whiteImage(120, 60);
    {
        QPainter p(&image);
        zvl_draw_pixmap_texture(&p, QRect(10, 10, 100, 40), pixmap, 6, 6, 5, 5);
    }
    QCOMPARE(paintedArea(image), QRect(10, 10, 100, 40));
    // Left border 6 wide, centre stretched to 89 columns, right border 5.
    QCOMPARE(image.pixel(10, 30), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(15, 30), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(16, 30), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(104, 30), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(105, 30), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(109, 30), qRgb(0, 0, 255));
    // Top and bottom edges come from the same columns as the centre.
    QCOMPARE(image.pixel(16, 10), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(104, 49), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(60, 15), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(60, 16), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(60, 44), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(60, 45), qRgb(0, 0, 0));
}

void tst_PaintingHelpers::pixmapTextureStaysInside()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::black);
    QImage image = whiteImage(40, 40);
    QPainter p(&image);
    p.setClipRect(QRect(0, 0, 30, 30));
    p.setPen(Qt::red);
    // Borders wider than the target: the clip still holds.
    zvl_draw_pixmap_texture(&p, QRect(10, 10, 8, 6), pixmap, 6, 6, 5, 5);
    QCOMPARE(p.clipRegion(), QRegion(0, 0, 30, 30));
    QCOMPARE(p.pen().color(), QColor(Qt::red));
    // Zero borders draw the centre only; the corners draw nothing.
    zvl_draw_pixmap_texture(&p, QRect(20, 20, 4, 4), pixmap, 0, 0, 0, 0);
    p.end();
    QCOMPARE(paintedArea(image), QRect(10, 10, 14, 14));
    QVERIFY(image.pixel(19, 19) == qRgb(255, 255, 255));
}

void tst_PaintingHelpers::tintedTexture()
{
    // A clear ring around a quarter-opaque white face.
    QImage source(12, 12, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 11; ++x)
            source.setPixel(x, y, qRgba(255, 255, 255, 64));
    const QPixmap glass = QPixmap::fromImage(source);
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    {
        QPainter p(&image);
        QVERIFY(zvl_draw_tinted_texture(&p, QRect(10, 10, 60, 20), glass, QColor(Qt::red), 3, 3, 3, 3));
        // No image, nothing drawn: the caller decides what stands in.
        QVERIFY(!zvl_draw_tinted_texture(&p, QRect(0, 0, 80, 40), QPixmap(), QColor(Qt::green), 3, 3, 3, 3));
    }
    const auto near = [](QRgb pixel, QRgb expected) {
        return qAbs(qRed(pixel) - qRed(expected)) <= 8 && qAbs(qGreen(pixel) - qGreen(expected)) <= 8
            && qAbs(qBlue(pixel) - qBlue(expected)) <= 8;
    };
    // Inside: the colour under the face's white.
    const QRgb face = qRgb(255, 64, 64);
    QVERIFY(near(image.pixel(40, 20), face));
    QVERIFY(near(image.pixel(12, 12), face));
    QVERIFY(near(image.pixel(67, 27), face));
    // The clear ring stays clear; outside the rectangle nothing changes.
    QVERIFY(near(image.pixel(10, 20), qRgb(0, 0, 255)));
    QVERIFY(near(image.pixel(40, 10), qRgb(0, 0, 255)));
    QVERIFY(near(image.pixel(69, 29), qRgb(0, 0, 255)));
    QVERIFY(near(image.pixel(5, 5), qRgb(0, 0, 255)));
    QVERIFY(near(image.pixel(75, 35), qRgb(0, 0, 255)));
}

void tst_PaintingHelpers::styleColours()
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Midlight, QColor(200, 200, 200));
    palette.setColor(QPalette::Active, QPalette::Light, QColor(220, 221, 222));
    palette.setCurrentColorGroup(QPalette::Active);
    QCOMPARE(ZvlStylePaintHelpers::darkBackground(palette), QColor(1, 2, 3));
    QCOMPARE(ZvlStylePaintHelpers::outlineMidlight(palette), QColor(200, 200, 200).darker(105));
    QCOMPARE(ZvlStylePaintHelpers::outlineLight(palette), QColor(220, 221, 222));
    palette.setCurrentColorGroup(QPalette::Inactive);
    QCOMPARE(ZvlStylePaintHelpers::darkBackground(palette), QColor(4, 5, 6));
}

void tst_PaintingHelpers::sourceRectImage_data()
{
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("third of four") << QRect(0, 0, 16, 64) << 2 << 4 << QRect(0, 32, 16, 16);
    QTest::newRow("first") << QRect(0, 0, 16, 64) << 0 << 4 << QRect(0, 0, 16, 16);
    QTest::newRow("uneven height truncates") << QRect(0, 0, 10, 50) << 1 << 3 << QRect(0, 16, 10, 16);
    QTest::newRow("no images") << QRect(0, 0, 16, 64) << 0 << 0 << QRect();
}

void tst_PaintingHelpers::sourceRectImage()
{
    QFETCH(QRect, strip);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QRect, expected);
    QCOMPARE(ZvlStylePaintHelpers::sourceRectImage(strip, index, count), expected);
}

void tst_PaintingHelpers::canWordWrap()
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 10));
    int lineHeight = -1;
    QVERIFY(!ZvlStylePaintHelpers::canWordWrap(QRect(0, 0, 500, 100), fm, QStringLiteral("Paste"), &lineHeight));
    QCOMPARE(lineHeight, fm.height());

    lineHeight = -1;
    const QString longText = QStringLiteral("Format Painter Paste Special");
    const int narrow = fm.horizontalAdvance(QStringLiteral("Painter")) + 2;
    QVERIFY(ZvlStylePaintHelpers::canWordWrap(QRect(0, 0, narrow, 100), fm, longText, &lineHeight));
    QCOMPARE(lineHeight, fm.height());
    // A caller that does not want the line height may pass none.
    QVERIFY(ZvlStylePaintHelpers::canWordWrap(QRect(0, 0, narrow, 100), fm, longText, nullptr));
}

void tst_PaintingHelpers::scaleBorderPixmap()
{
    QImage source(9, 9, QImage::Format_ARGB32);
    source.fill(qRgb(0, 0, 255));
    for (int i = 0; i < 9; ++i) {
        source.setPixel(i, 0, qRgb(255, 0, 0));
        source.setPixel(0, i, qRgb(255, 0, 0));
    }
    const QPixmap scaled = ZvlStylePaintHelpers::scale(40, 30, QPixmap::fromImage(source), QMargins(1, 1, 1, 1));
    QCOMPARE(scaled.size(), QSize(40, 30));
    const QImage result = scaled.toImage();
    // The one-pixel border stays one pixel wide.
    QCOMPARE(result.pixel(20, 0), qRgb(255, 0, 0));
    QCOMPARE(result.pixel(0, 15), qRgb(255, 0, 0));
    QCOMPARE(result.pixel(1, 1), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(20, 15), qRgb(0, 0, 255));

    const QPixmap empty = ZvlStylePaintHelpers::scale(10, 10, QPixmap(), QMargins());
    QCOMPARE(empty.size(), QSize(10, 10));
    QCOMPARE(empty.toImage().pixel(5, 5), qRgba(0, 0, 0, 0));
}

void tst_PaintingHelpers::drawLineDPI()
{
    // Each requested side is one line inside the rectangle at the origin,
    // except that the bottom line runs half a pen past the right edge.
    struct Case
    {
        bool left, top, right, bottom;
        QRect area;
    };
    const Case cases[] = {
        { true, false, false, false, QRect(0, 0, 1, 20) },  { false, true, false, false, QRect(0, 0, 30, 1) },
        { false, false, true, false, QRect(29, 0, 1, 20) }, { false, false, false, true, QRect(0, 19, 31, 1) },
        { true, true, true, true, QRect(0, 0, 31, 20) },
    };
    for (const Case &c : cases) {
        QImage image = whiteImage(40, 30);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        ZvlStylePaintHelpers::drawLineDPI(&p, QRect(0, 0, 30, 20), c.left, c.top, c.right, c.bottom);
        p.end();
        QCOMPARE(paintedArea(image), c.area);
    }
}

void tst_PaintingHelpers::roundedAngle_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("topOnly");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<bool>("closed");
    QTest::newRow("full") << QRectF(0, 0, 40, 20) << 4.0 << false << QRectF(0, 0, 40, 20) << true;
    QTest::newRow("capsule") << QRectF(0, 0, 40, 20) << 50.0 << false << QRectF(0, 0, 40, 20) << true;
    QTest::newRow("top only") << QRectF(0, 0, 40, 20) << 4.0 << true << QRectF(0, 0, 40, 4) << false;
    QTest::newRow("denormal") << QRectF(40, 20, -40, -20) << 4.0 << false << QRectF(0, 0, 40, 20) << true;
}

void tst_PaintingHelpers::roundedAngle()
{
    QFETCH(QRectF, rect);
    QFETCH(double, radius);
    QFETCH(bool, topOnly);
    QFETCH(QRectF, bounds);
    QFETCH(bool, closed);
    QPainterPath path;
    ZvlStylePaintHelpers::roundedAngle(path, rect, radius, radius, topOnly);
    const QRectF box = path.boundingRect();
    QVERIFY2(qAbs(box.left() - bounds.left()) < 0.01 && qAbs(box.top() - bounds.top()) < 0.01
                 && qAbs(box.right() - bounds.right()) < 0.01 && qAbs(box.bottom() - bounds.bottom()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    const QPointF first = path.elementAt(0);
    const QPointF last = path.currentPosition();
    QCOMPARE(first == last, closed);
    if (radius >= 20) {
        // Radii beyond half the height give half-circle ends.
        QVERIFY(path.contains(QPointF(1, 10)));
        QVERIFY(!path.contains(QPointF(1, 2)));
    } else if (!topOnly) {
        QVERIFY(path.contains(QPointF(20, 10)));
        QVERIFY(!path.contains(QPointF(0.3, 0.3)));
    }
}

void tst_PaintingHelpers::roundedAngleEmpty()
{
    QPainterPath path;
    ZvlStylePaintHelpers::roundedAngle(path, QRectF(5, 5, 0, 0), 3, 3, false);
    QCOMPARE(path.elementCount(), 0);
}

QTEST_MAIN(tst_PaintingHelpers)
#include "tst_paintinghelpers.moc"
