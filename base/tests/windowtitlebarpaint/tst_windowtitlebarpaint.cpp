#include <windowtitlebar_paint_p.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionTitleBar>
#include <QtWidgets/QWidget>

using namespace ZvlPrivate;

namespace
{
// One 20-pixel button per sub-control, in the order of their values.
class FixedButtonsStyle : public QProxyStyle
{
public:
    FixedButtonsStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        if (cc != CC_TitleBar)
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        for (int i = 0; i < 16; ++i) {
            if (sc == SubControl(1 << i))
                return QRect(20 * i, 0, 20, 30);
        }
        return QRect();
    }
};

QImage filled(const QSize &size, QImage::Format format, const QColor &color)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}
} // namespace

class tst_WindowTitleBarPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetPlacement_data();
    void widgetPlacement();
    void imageCopy_data();
    void imageCopy();
    void imageCopyWritesOnlyFromFirstChange();
    void sysButtonsRect_data();
    void sysButtonsRect();
    void caption_data();
    void caption();
};

void tst_WindowTitleBarPaint::widgetPlacement_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("captionWidth");
    QTest::addColumn<QSize>("minimumSize");
    QTest::addColumn<QSize>("maximumSize");
    QTest::addColumn<QSize>("sizeHint");
    QTest::addColumn<QRect>("widgetRect");
    QTest::addColumn<QRect>("captionRect");
    // The caption area spans x 100..299, y 0..29.
    const QSize noMin(0, 0);
    const QSize noMax(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("left") << 0 << 50 << noMin << noMax << QSize(80, 20) << QRect(100, 5, 80, 20)
                          << QRect(179, 0, 121, 30);
    QTest::newRow("right") << 1 << 50 << noMin << noMax << QSize(80, 20) << QRect(220, 5, 80, 20)
                           << QRect(100, 0, 120, 30);
    QTest::newRow("client") << 2 << 50 << noMin << noMax << QSize(80, 20) << QRect(100, 5, 200, 20)
                            << QRect(100, 0, 0, 30);
    QTest::newRow("left, hint wider than the room") << 0 << 150 << noMin << noMax << QSize(80, 20)
                                                    << QRect(100, 5, 80, 20) << QRect(179, 0, 121, 30);
    QTest::newRow("right, minimum width past the edge") << 1 << 150 << QSize(70, 0) << noMax << QSize(80, 20)
                                                        << QRect(240, 5, 60, 20) << QRect(100, 0, 140, 30);
    QTest::newRow("right, maximum width caps") << 1 << 20 << noMin << QSize(60, 30) << QSize(40, 20)
                                               << QRect(140, 5, 40, 20) << QRect(100, 0, 160, 30);
    QTest::newRow("taller than the title bar") << 1 << 50 << noMin << noMax << QSize(40, 50)
                                               << QRect(260, 0, 40, 30) << QRect(100, 0, 160, 30);
    QTest::newRow("caption wider than the area") << 1 << 400 << noMin << noMax << QSize(40, 20)
                                                 << QRect() << QRect(100, 0, 200, 30);
}

void tst_WindowTitleBarPaint::widgetPlacement()
{
    QFETCH(int, align);
    QFETCH(int, captionWidth);
    QFETCH(QSize, minimumSize);
    QFETCH(QSize, maximumSize);
    QFETCH(QSize, sizeHint);
    QFETCH(QRect, widgetRect);
    QFETCH(QRect, captionRect);
    const QRect label(100, 0, 200, 30);
    const TitleBarWidgetPlacement placement =
        titleBarWidgetPlacement(label, captionWidth, minimumSize, maximumSize, sizeHint, align);
    if (widgetRect.isNull())
        QVERIFY(placement.widgetRect.isEmpty());
    else
        QCOMPARE(placement.widgetRect, widgetRect);
    QCOMPARE(placement.captionRect, captionRect);
    QVERIFY(label.contains(placement.widgetRect) || placement.widgetRect.isEmpty());
}

void tst_WindowTitleBarPaint::imageCopy_data()
{
    QTest::addColumn<QImage::Format>("dstFormat");
    QTest::addColumn<QImage::Format>("srcFormat");
    QTest::addColumn<QSize>("srcSize");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QColor>("srcColor");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QRect>("written");
    const QImage::Format argb = QImage::Format_ARGB32;
    const QImage::Format pre = QImage::Format_ARGB32_Premultiplied;
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    QTest::newRow("inside") << argb << argb << QSize(4, 3) << QPoint(2, 2) << red << true << QRect(2, 2, 4, 3);
    QTest::newRow("premultiplied") << pre << pre << QSize(4, 3) << QPoint(0, 0) << red << true << QRect(0, 0, 4, 3);
    QTest::newRow("identical content") << argb << argb << QSize(4, 3) << QPoint(2, 2) << blue << false << QRect();
    QTest::newRow("negative position") << argb << argb << QSize(4, 4) << QPoint(-2, -3) << red << true
                                       << QRect(0, 0, 2, 1);
    QTest::newRow("clipped at the far edge") << argb << argb << QSize(6, 6) << QPoint(7, 8) << red << true
                                             << QRect(7, 8, 3, 2);
    QTest::newRow("outside") << argb << argb << QSize(4, 4) << QPoint(10, 0) << red << false << QRect();
    QTest::newRow("RGB32 target") << QImage::Format_RGB32 << QImage::Format_RGB32 << QSize(4, 4) << QPoint(0, 0)
                                  << red << false << QRect();
    QTest::newRow("formats differ") << argb << pre << QSize(4, 4) << QPoint(0, 0) << red << false << QRect();
    QTest::newRow("empty source") << argb << argb << QSize(0, 0) << QPoint(0, 0) << red << false << QRect();
}

void tst_WindowTitleBarPaint::imageCopy()
{
    QFETCH(QImage::Format, dstFormat);
    QFETCH(QImage::Format, srcFormat);
    QFETCH(QSize, srcSize);
    QFETCH(QPoint, pos);
    QFETCH(QColor, srcColor);
    QFETCH(bool, changed);
    QFETCH(QRect, written);
    const QColor blue(Qt::blue);
    QImage dst = filled(QSize(10, 10), dstFormat, blue);
    const QImage src = srcSize.isEmpty() ? QImage() : filled(srcSize, srcFormat, srcColor);
    QCOMPARE(zvl_image_copy(dst, pos, src), changed);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            QCOMPARE(dst.pixelColor(x, y), written.contains(x, y) ? srcColor : blue);
    }
}

void tst_WindowTitleBarPaint::imageCopyWritesOnlyFromFirstChange()
{
    // Rows above the first change stay untouched, every later one is written.
    QImage dst = filled(QSize(4, 4), QImage::Format_ARGB32, Qt::white);
    dst.setPixelColor(0, 3, Qt::green);
    QImage src = filled(QSize(4, 4), QImage::Format_ARGB32, Qt::white);
    src.setPixelColor(1, 1, Qt::black);
    const QImage unchanged = dst;
    QVERIFY(zvl_image_copy(dst, QPoint(0, 0), src));
    QCOMPARE(dst, src);
    QCOMPARE(unchanged.pixelColor(0, 3), QColor(Qt::green)); // the copy detached
    QVERIFY(!zvl_image_copy(dst, QPoint(0, 0), src));
}

void tst_WindowTitleBarPaint::sysButtonsRect_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<QRect>("expected");
    // Buttons: min 20..39, max 40..59, close 60..79, normal 80..99,
    // shade 100..119, unshade 120..139, help 140..159.
    const Qt::WindowFlags std = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    QTest::newRow("standard") << std << Qt::WindowStates() << QRect(18, 0, 64, 30);
    QTest::newRow("maximised") << std << Qt::WindowStates(Qt::WindowMaximized) << QRect(18, 0, 84, 30);
    QTest::newRow("close only") << (Qt::Window | Qt::WindowSystemMenuHint) << Qt::WindowStates()
                                << QRect(58, 0, 24, 30);
    QTest::newRow("context help") << (std | Qt::WindowContextHelpButtonHint) << Qt::WindowStates()
                                  << QRect(18, 0, 144, 30);
    QTest::newRow("nothing allowed") << Qt::WindowFlags(Qt::Window) << Qt::WindowStates() << QRect();
}

void tst_WindowTitleBarPaint::sysButtonsRect()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(Qt::WindowStates, states);
    QFETCH(QRect, expected);
    FixedButtonsStyle style;
    QWidget window;
    QStyleOptionTitleBar option;
    option.subControls = QStyle::SC_All;
    QCOMPARE(titleBarSysButtonsRect(&style, &option, flags, states, &window), expected);
    QCOMPARE(titleBarSysButtonsRect(&style, &option, flags, states, nullptr), QRect());
}

void tst_WindowTitleBarPaint::caption_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedLeftGap"); // -1: centred
    QTest::newRow("centred") << QRect(20, 0, 160, 30) << QStringLiteral("Ab") << -1;
    QTest::newRow("elided from the left edge") << QRect(20, 0, 60, 30)
                                               << QStringLiteral("A caption far wider than sixty pixels") << 0;
    QTest::newRow("empty rectangle") << QRect(20, 0, 0, 30) << QStringLiteral("Ab") << -2;
}

void tst_WindowTitleBarPaint::caption()
{
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, expectedLeftGap);
    QImage image = filled(QSize(200, 30), QImage::Format_ARGB32_Premultiplied, Qt::white);
    {
        QPainter painter(&image);
        paintTitleBarCaption(&painter, rect, Qt::black, text);
    }
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    if (expectedLeftGap == -2) {
        QVERIFY(box.isNull());
        return;
    }
    QVERIFY(!box.isNull());
    QVERIFY(rect.contains(box));
    const int leftGap = box.left() - rect.left();
    if (expectedLeftGap < 0)
        QVERIFY2(qAbs(leftGap - (rect.right() - box.right())) <= 3, qPrintable(QString::number(leftGap)));
    else
        QVERIFY2(leftGap <= 3, qPrintable(QString::number(leftGap)));
}

QTEST_MAIN(tst_WindowTitleBarPaint)
#include "tst_windowtitlebarpaint.moc"
