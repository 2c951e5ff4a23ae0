// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <standardsymbolicon_p.h>
#include <zarveldpi.h>

#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <climits>

// The run's environment: "96" (plain offscreen), "144" (144 DPI, Qt's scaling
// off) or "scaled" (Qt's own scaling by 2).
static QByteArray mode()
{
    // An unset variable gives an empty array, which equals none of the modes, so environment()
    // fails and the tests guarded by REQUIRE_MODE skip. "change" is accepted as well: it starts
    // out like "96", and followsScreenDpiChange then adds a second screen to it.
    return qgetenv("ZVL_TEST_DPI_MODE");
}

// This has to be a macro: QSKIP returns from the function it stands in, so inside a helper
// function it would leave only the helper and the test would run on. The argument must be a string
// literal, because it is joined with the neighbouring literals to form the message.
#define REQUIRE_MODE(m)                                                                                                \
    if (mode() != m)                                                                                                   \
        QSKIP("runs in the " m " environment only");

// Qt Test runs the private slots in the order of declaration and feeds a test from the slot of the
// same name ending in _data. Tests without REQUIRE_MODE run in every environment, so what they
// expect must hold at 96 DPI, at 144 DPI and under Qt's scaling alike.
class tst_ZvlDpi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void environment();
    void mulDiv_data();
    void mulDiv();
    void scaleRect_data();
    void scaleRect();
    void scalePoint_data();
    void scalePoint();
    void scaleSizeAndMargins();
    void regionUnchangedWithoutScaling();
    void nullWidgetConversions();
    void use96Dpi();
    void fixedDesktopValues();
    void titleBarPalette();
    void screens();
    void followsScreenDpiChange();
    void textAdvance();
    void scaledAt96();
    void scaledAt144_data();
    void scaledAt144();
    void sizeSteps();
    void titleBarHeightFromSystem();
    void nativeConversionsUnderQtScaling();
};

// Declared first, so a run whose surroundings do not match its mode is reported before the results
// that depend on them.
void tst_ZvlDpi::environment()
{
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    if (mode() == "96") {
        QCOMPARE(dpi, 96.0);
        QVERIFY(!zvl_isDPIScalingActive());
    } else if (mode() == "144") {
        QCOMPARE(dpi, 144.0);
        QVERIFY(!zvl_isDPIScalingActive());
    } else if (mode() == "scaled") {
        // Only the scaling flag is checked here; the factor of 2 itself is checked in
        // nativeConversionsUnderQtScaling.
        QVERIFY(zvl_isDPIScalingActive());
    } else if (mode() == "change") {
        QCOMPARE(dpi, 96.0);
        QVERIFY(!zvl_isDPIScalingActive());
    } else {
        QFAIL("ZVL_TEST_DPI_MODE is not set");
    }
}

// The rows describe a * b / c, rounded to the nearest integer with halves going away from zero: 7
// * 3 / 2 is 10.5 and gives 11, while -10.5 gives -11.
void tst_ZvlDpi::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");

    QTest::newRow("half rounds up") << 7 << 3 << 2 << 11;
    QTest::newRow("negative half rounds away") << -7 << 3 << 2 << -11;
    QTest::newRow("third rounds down") << 1 << 1 << 3 << 0;
    QTest::newRow("two negatives") << 7 << -3 << -2 << 11;
    QTest::newRow("three negatives") << -7 << -3 << -2 << -11;
    // With a zero divisor the sign of the product picks the limit: -20 gives -2147483647, while 0
    // and 20 give 2147483647. The negative limit is one above INT_MIN, unlike the overflow rows
    // further down, which do reach INT_MIN.
    QTest::newRow("zero divisor, negative") << -5 << 4 << 0 << -2147483647;
    QTest::newRow("zero divisor, zero") << 0 << 4 << 0 << 2147483647;
    QTest::newRow("zero divisor, negative divisor sign") << 5 << 4 << 0 << 2147483647;
    // The product of 10,000,000,000 does not fit in 32 bits, so it has to be formed in a wider
    // type before the division; the quotient 1428571428.57 rounds up.
    QTest::newRow("wide product") << 100000 << 100000 << 7 << 1428571429;
    QTest::newRow("largest product") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    // Results beyond the int range saturate instead of wrapping around.
    QTest::newRow("overflow saturates") << INT_MAX << INT_MAX << 1 << INT_MAX;
    QTest::newRow("negative overflow saturates") << INT_MAX << -INT_MAX << 1 << INT_MIN;
    // -2147483648 is still a valid int, so the saturation must not pull it up to -INT_MAX.
    QTest::newRow("most negative kept") << INT_MIN << 1 << 1 << INT_MIN;
    // Negating INT_MIN gives 2147483648, one more than an int can hold.
    QTest::newRow("most negative negated saturates") << INT_MIN << -1 << 1 << INT_MAX;
    QTest::newRow("most negative halved") << INT_MIN << 1 << 2 << -1073741824;
    // The product is 2^62, which still fits in 64 bits, and dividing it by -2^31 gives exactly
    // INT_MIN.
    QTest::newRow("most negative cubed over itself") << INT_MIN << INT_MIN << INT_MIN << INT_MIN;
}

void tst_ZvlDpi::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(zvl_mulDiv(a, b, c), result);
}

// The corner is scaled about the origin, and the size is scaled on its own. Each number is rounded
// separately, so the far edge need not be the scaled far edge: in the "shrinking" row the edge at
// 6 would scale to 3, but corner 2 plus size 2 ends at 4.
void tst_ZvlDpi::scaleRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("result");

    QTest::newRow("size rounds half up") << QRect(10, 10, 5, 5) << 1.5 << QPoint() << QRect(15, 15, 8, 8);
    // The distance from the origin is what gets scaled: (110 - 100) * 2 + 100 = 120. The size
    // ignores the origin, so 10 by 4 becomes 20 by 8.
    QTest::newRow("about an origin") << QRect(110, 5, 10, 4) << 2.0 << QPoint(100, 0) << QRect(120, 10, 20, 8);
    QTest::newRow("shrinking") << QRect(3, 3, 3, 3) << 0.5 << QPoint() << QRect(2, 2, 2, 2);
    // Halves go away from zero for negative corners too: -1.5 becomes -2 and -0.5 becomes -1.
    QTest::newRow("negative corner") << QRect(-3, -1, 2, 2) << 0.5 << QPoint() << QRect(-2, -1, 1, 1);
}

void tst_ZvlDpi::scaleRect()
{
    QFETCH(QRect, rect);
    QFETCH(qreal, factor);
    QFETCH(QPoint, origin);
    QFETCH(QRect, result);
    QCOMPARE(zvl_highDpiScale(rect, factor, origin), result);
}

void tst_ZvlDpi::scalePoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("result");

    QTest::newRow("origin kept") << QPoint(110, 5) << 2.0 << QPoint(100, 0) << QPoint(120, 10);
    // A default origin of (0, 0) scales the plain coordinates, so the same point as in the row
    // above lands at 220 instead of 120.
    QTest::newRow("origin ignored") << QPoint(110, 5) << 2.0 << QPoint() << QPoint(220, 10);
    QTest::newRow("halves away from zero") << QPoint(3, -3) << 0.5 << QPoint() << QPoint(2, -2);
    // INT_MAX / 2 * 4 is 4294967292, beyond the int range, so the coordinate stops at INT_MAX.
    QTest::newRow("saturates") << QPoint(INT_MAX / 2, 0) << 4.0 << QPoint() << QPoint(INT_MAX, 0);
}

void tst_ZvlDpi::scalePoint()
{
    QFETCH(QPoint, point);
    QFETCH(qreal, factor);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, result);
    QCOMPARE(zvl_highDpiScale(point, factor, origin), result);
}

void tst_ZvlDpi::scaleSizeAndMargins()
{
    QCOMPARE(zvl_highDpiScale(QSize(5, 7), 1.5), QSize(8, 11));
    QCOMPARE(zvl_highDpiScale(QSize(INT_MAX, 1), 2.0), QSize(INT_MAX, 2));
    QCOMPARE(zvl_highDpiScale(QSizeF(1.0, 2.5), 2.0), QSizeF(2.0, 5.0));
    // The origin (1, 1) stays fixed: x becomes (3 - 1) * 2 + 1 = 5, and y, already on the origin,
    // remains 1.
    QCOMPARE(zvl_highDpiScale(QPointF(3.0, 1.0), 2.0, QPointF(1.0, 1.0)), QPointF(5.0, 1.0));
    QCOMPARE(zvl_highDpiScale(qreal(2.5), 2.0), qreal(5.0));
    QCOMPARE(zvl_highDpiScale(QVector2D(1.0f, -2.0f), 1.5), QVector2D(1.5f, -3.0f));
    QCOMPARE(zvl_highDpiScale(QMargins(1, 2, -1, 3), 1.5), QMargins(2, 3, -2, 5));
    QCOMPARE(zvl_highDpiScale(QMarginsF(1, 2, -1, 3), 1.5), QMarginsF(1.5, 3, -1.5, 4.5));
    QCOMPARE(zvl_highDpiScale(QRectF(1, 1, 2, 2), 1.5, QPoint(1, 1)), QRectF(1, 1, 3, 3));
}

// While Qt's scaling is off, a region comes back as it was even for a factor of 2. The case where
// it does scale is in nativeConversionsUnderQtScaling.
void tst_ZvlDpi::regionUnchangedWithoutScaling()
{
    REQUIRE_MODE("96");
    const QRegion region = QRegion(QRect(1, 1, 3, 3)) | QRegion(QRect(10, 10, 2, 2));
    QCOMPARE(zvl_highDpiScale(region, 2.0), region);
}

void tst_ZvlDpi::nullWidgetConversions()
{
    QCOMPARE(zvl_toNativeDPI(QMarginsF(0.5, 1.49, -0.5, 2.5), nullptr, false), QMargins(1, 1, -1, 3));
    QCOMPARE(zvl_toNativeDPI(QRect(10, 10, 5, 5), nullptr, false), QRect(10, 10, 5, 5));
    QCOMPARE(zvl_fromNativeDPI(3, nullptr, false), 3);
    QCOMPARE(zvl_fromNativeDPI(qreal(2.5), nullptr, true), qreal(2.5));
    QCOMPARE(zvl_fromNativeDPI(QMarginsF(0.5, 1, 2, 3), nullptr), QMarginsF(0.5, 1, 2, 3));
    QCOMPARE(zvl_pixelRatioDPI(nullptr), 1.0);
}

void tst_ZvlDpi::use96Dpi()
{
    QWidget widget;
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    const qreal dpi = zvl_getDPI(&widget);
    const double factor = zvl_DPIScaleFactor(&widget);
    // The attribute applies to the whole application. It is cleared before the comparisons because
    // a failing QCOMPARE returns at once and would leave it set for the tests that follow.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    QCOMPARE(dpi, 96.0);
    QCOMPARE(factor, 1.0);
}

void tst_ZvlDpi::fixedDesktopValues()
{
    QCOMPARE(zvl_getColorizationColor(), QColor(0x80, 0x80, 0x80));
    QVERIFY(zvl_getDesktopImage(0).isNull());
    QCOMPARE(int(zvl_getDesktopAspectStyle(3)), 0);
}

void tst_ZvlDpi::titleBarPalette()
{
    QPalette palette(QColor(0x12, 0x34, 0x56));
    // Read before the call, which changes the palette in place, to show at the end that a role
    // outside the title bar's set keeps its colour.
    const QColor untouched = palette.color(QPalette::Active, QPalette::Base);
    zvl_initTitleBarPalette(palette);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0xA0, 0xA0, 0xA4));
    QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Shadow), QColor(0x80, 0x80, 0x80));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::WindowText), QColor(0xA0, 0xA0, 0xA4));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(0xA0, 0xA0, 0xA4));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Shadow), QColor(0x80, 0x80, 0x80));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Base), untouched);
}

// Without a widget the primary screen answers: its whole virtual geometry for the available area,
// its own geometry for the screen. With a widget, the widget's screen decides.
void tst_ZvlDpi::screens()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    QWidget widget;
    QCOMPARE(zvl_availableGeometry(nullptr), primary->virtualGeometry());
    QCOMPARE(zvl_availableGeometry(&widget), widget.screen()->availableGeometry());
    QCOMPARE(zvl_screenGeometry(QPoint(1, 1), &widget), widget.screen()->geometry());
    QCOMPARE(zvl_screenGeometry(QPoint(1, 1), nullptr), primary->geometry());
}

// A screen whose DPI the test sets, reported to Qt as a platform's would be.
class TestScreen : public QPlatformScreen
{
public:
    QRect geometry() const override { return QRect(2000, 0, 800, 600); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    // Reads the field on each call, so a test can change the DPI of a screen that Qt already
    // knows.
    QDpi logicalDpi() const override { return QDpi(dpi, dpi); }
    qreal dpi = 144.0;
};

void tst_ZvlDpi::followsScreenDpiChange()
{
    // A widget's lengths follow its own screen's DPI, and follow it at once when
    // the screen reports another (an answer kept from before would be stale).
    REQUIRE_MODE("change");
    auto *platformScreen = new TestScreen;
    // From here on Qt knows the screen and creates the QScreen that screen() returns on the next
    // line.
    QWindowSystemInterface::handleScreenAdded(platformScreen);
    QScreen *screen = platformScreen->screen();
    QVERIFY(screen != nullptr);
    QWidget widget;
    widget.setScreen(screen);
    // Asking for the id forces the native window into being. Without it windowHandle() would be
    // null on the next line, since the widget is never shown.
    widget.winId();
    QCOMPARE(widget.windowHandle()->screen(), screen);
    QCOMPARE(zvl_getDPI(&widget), 144.0);
    // 10 * 144 / 96 = 15; after the change below, 10 * 192 / 96 = 20. The null widget stays at the
    // primary screen's 96 throughout.
    QCOMPARE(zvl_DPIScaled(10, &widget), 15);
    QCOMPARE(zvl_getDPI(nullptr), 96.0);

    // The field changes before the report, so the platform screen and the event both say 192.
    platformScreen->dpi = 192.0;
    QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, 192.0, 192.0);
    // The report may only be queued, so the queue is emptied before the new value is checked.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(screen->logicalDotsPerInch(), 192.0);
    QCOMPARE(zvl_getDPI(&widget), 192.0);
    QCOMPARE(zvl_DPIScaled(10, &widget), 20);
    QCOMPARE(zvl_getDPI(nullptr), 96.0);

    // Back on the primary screen once the other one is gone.
    widget.setScreen(QGuiApplication::primaryScreen());
    // Removal deletes the platform screen, so the widget has to be off it by now, and neither
    // platformScreen nor screen may be used afterwards.
    QWindowSystemInterface::handleScreenRemoved(platformScreen);
    QCOMPARE(zvl_getDPI(&widget), 96.0);
}

// A length of 4 measures just the first four characters, and -1 measures the whole text.
void tst_ZvlDpi::textAdvance()
{
    const QFontMetrics fm(QApplication::font());
    const QString text = QStringLiteral("Wide text");
    QCOMPARE(zvl_horizontalAdvanceFont(fm, text, 4), fm.horizontalAdvance(QStringLiteral("Wide")));
    QCOMPARE(zvl_horizontalAdvanceFont(fm, text, -1), fm.horizontalAdvance(text));
    QCOMPARE(zvl_horizontalAdvanceFont(fm, QChar(QLatin1Char('W'))), fm.horizontalAdvance(QLatin1Char('W')));
}

void tst_ZvlDpi::scaledAt96()
{
    REQUIRE_MODE("96");
    QWidget widget;
    QCOMPARE(zvl_DPIScaleFactor(&widget), 1.0);
    QCOMPARE(zvl_DPIScaled(5, &widget), 5);
    QCOMPARE(zvl_DPIScaled(QSize(10, 10), nullptr), QSize(10, 10));
}

void tst_ZvlDpi::scaledAt144_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("scaled");

    QTest::newRow("half away from zero") << 5 << 8;
    QTest::newRow("negative half away from zero") << -5 << -8;
    QTest::newRow("exact") << 10 << 15;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one") << 1 << 2;
}

// The widget and the null pointer, which takes the primary screen, must both give a factor of 1.5.
// The integer versions round, 5 to 8 and 1 to 2, while the F versions keep 7.5.
void tst_ZvlDpi::scaledAt144()
{
    REQUIRE_MODE("144");
    QFETCH(int, value);
    QFETCH(int, scaled);
    QWidget widget;
    QCOMPARE(zvl_DPIScaleFactor(&widget), 1.5);
    QCOMPARE(zvl_DPIScaled(value, &widget), scaled);
    QCOMPARE(zvl_DPIScaled(QPoint(value, value), nullptr), QPoint(scaled, scaled));
    QCOMPARE(zvl_DPIScaled(QSize(value, 1), nullptr), QSize(scaled, 2));
    QCOMPARE(zvl_DPIScaledF(double(value), &widget), value * 1.5);
    QCOMPARE(zvl_DPIScaledF(QSizeF(value, 2), &widget), QSizeF(value * 1.5, 3.0));
}

// The file name suffix and the symbol icon's size must name the same step. Every mode but "144"
// expects 9, "scaled" included, because there Qt does the enlarging and the style's factor stays
// 1.
void tst_ZvlDpi::sizeSteps()
{
    // Icons come in 9, 11, 13 and 18 pixels, chosen by the scaled size.
    const QByteArray m = mode();
    const QString step = CommonStylePrivate::sizeStepSuffix(nullptr);
    const QSize symbolSize = StandardSymbolIcon::request(QStyle::SP_TitleBarCloseButton, nullptr, nullptr).size;
    if (m == "144") {
        QCOMPARE(step, QStringLiteral("13x13.png"));
        QCOMPARE(symbolSize, QSize(13, 13));
    } else {
        QCOMPARE(step, QStringLiteral("9x9.png"));
        QCOMPARE(symbolSize, QSize(9, 9));
    }
    // A stem without an image of that size gives a null pixmap.
    QVERIFY(CommonStylePrivate::loadIcon(QStringLiteral("no_such_stem"), nullptr).isNull());
}

void tst_ZvlDpi::titleBarHeightFromSystem()
{
    const int height = CommonStylePrivate::pixelMetricFromSystemDp(QStyle::PM_TitleBarHeight, nullptr, nullptr);
    // 28 * 1.5 = 42 at 144 DPI.
    QCOMPARE(height, mode() == "144" ? 42 : 28);
    // The same number is expected in every mode, so this metric does not follow the DPI.
    QCOMPARE(CommonStylePrivate::pixelMetricFromSystemDp(QStyle::PM_SmallIconSize, nullptr, nullptr), -23576);
}

void tst_ZvlDpi::nativeConversionsUnderQtScaling()
{
    REQUIRE_MODE("scaled");
    QWidget window;
    window.setGeometry(0, 0, 100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The style's own factor stays 1 while Qt scales.
    QCOMPARE(zvl_DPIScaleFactor(&window), 1.0);
    QCOMPARE(zvl_DPIScaled(5, &window), 5);
    QCOMPARE(zvl_pixelRatioDPI(&window), 2.0);

    QCOMPARE(zvl_toNativeDPI(QRect(10, 10, 5, 5), &window, true), QRect(20, 20, 10, 10));
    QCOMPARE(zvl_toNativeDPI(5, &window, true), 10);
    // The plain integer drops the fraction of 1.5 and gives 1, whereas the point on the next line
    // rounds it up to 2.
    QCOMPARE(zvl_fromNativeDPI(3, &window, true), 1);
    QCOMPARE(zvl_fromNativeDPI(QPoint(3, 3), &window, true), QPoint(2, 2));
    QCOMPARE(zvl_fromNativeDPI(QSizeF(3, 4), &window, true), QSizeF(1.5, 2));
    // The margin is multiplied before it is rounded: 0.25 * 2 = 0.5 gives 1. Rounding first would
    // have given 0.
    QCOMPARE(zvl_toNativeDPI(QMarginsF(0.25, 1, 0, 0), &window, true), QMargins(1, 2, 0, 0));
    // Regions are scaled rectangle by rectangle, each grown to whole pixels.
    QCOMPARE(zvl_highDpiScale(QRegion(QRect(0, 0, 3, 3)), 0.5), QRegion(QRect(0, 0, 2, 2)));

    // A child without a window of its own takes the primary screen's factor.
    QWidget *child = new QWidget(&window);
    // The child is never shown, so it has no native window, and the primary screen's ratio of 2
    // applies.
    QCOMPARE(zvl_toNativeDPI(QPoint(1, 2), child, true), QPoint(2, 4));
}

// The generated main creates the QApplication before any slot runs; the widgets, fonts and screens
// used above need it.
QTEST_MAIN(tst_ZvlDpi)
#include "tst_zvldpi.moc"
