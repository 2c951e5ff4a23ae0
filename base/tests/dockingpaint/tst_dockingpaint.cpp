// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <dockstyleoption.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// Stand-ins for the docking library's widgets, which the style knows by
// class name only.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};

// Must stay at global scope: moc builds the class name from the enclosing namespaces, and
// panelFrame relies on the plain name being recognised. The class adds nothing to QWidget but that
// name.
class DockTabbedLayoutPanel : public QWidget
{
    Q_OBJECT
};

namespace
{
// Opaque magenta, used by no role in testPalette, so a pixel still in this colour was not painted.
const QColor canvas(255, 0, 255);

// The run's scale: 1 at 96 DPI, 2 at 192 (ZVL_TEST_DPI, Qt's scaling off).
int runScale()
{
    // The division is whole-number: 192 gives 2, but 144 would give 1. A value that is set but not
    // numeric reads as 0 and gives scale 0. initTestCase compares the result with the style's own
    // factor before other tests use it.
    return qEnvironmentVariableIsSet("ZVL_TEST_DPI") ? qEnvironmentVariableIntValue("ZVL_TEST_DPI") / 96 : 1;
}

// Gives each role the tests look for its own colour, so a pixel's colour tells which role painted
// it. Roles not listed keep the defaults of QPalette.
QPalette testPalette()
{
    QPalette palette;
    const struct
    {
        QPalette::ColorRole role;
        QColor color;
    } roles[] = {
        { QPalette::Window, QColor(200, 200, 200) }, { QPalette::WindowText, Qt::black },
        { QPalette::Highlight, QColor(0, 0, 255) },  { QPalette::Dark, QColor(80, 80, 80) },
        { QPalette::Mid, QColor(0, 160, 0) },        { QPalette::Shadow, QColor(10, 10, 10) },
        { QPalette::Light, QColor(250, 250, 250) },
    };
    // This overload of setColor fills all colour groups at once. The Active override below
    // therefore has to come after the loop, or the loop would overwrite it and Highlight would be
    // blue in each group.
    for (const auto &entry : roles)
        palette.setColor(entry.role, entry.color);
    // The hovered marker must be told apart from the others.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(255, 0, 0));
    return palette;
}

// The fill is required, as a new QImage holds uninitialised memory and the pixel counts would then
// vary between runs.
QImage blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas);
    return image;
}

// Compares channel by channel and ignores alpha. With the default tolerance a channel of 160
// matches 152 to 168; tests that must tell close greys apart pass 2 or 0 instead.
bool near(QRgb a, const QColor &b, int tolerance = 8)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

int countNear(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 8)
{
    int count = 0;
    // Clipping keeps each pixel() call inside the image. If the rectangle lies wholly outside, the
    // intersection is empty, its bottom is above its top and the count is 0.
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), color, tolerance) ? 1 : 0;
    }
    return count;
}

// Pixels of text drawn in black.
int countDark(const QImage &image, const QRect &rect)
{
    // Unlike countNear this does not clip, so callers must pass a rectangle inside the image. The
    // threshold of 100 lies well below the window grey of 200, so the bar's background does not
    // count as text.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return count;
}

// Builds the option shared by the diamond tests. The markers shown and the markers hovered are
// separate bit sets and are not reconciled here, so a test can hover a marker that is not shown.
DockMarkerStyleOption diamondOption(int frameShape, uint markers, uint active = 0)
{
    DockMarkerStyleOption option;
    option.frameShape = frameShape;
    // Sides at 96 DPI, multiplied by the run's scale: shape 1 gives 112, or 224 at 192 DPI. Any
    // shape other than 1 or 2 gets the single marker's 40, which is also what the "unknown shape"
    // row of diamondSize expects.
    const int side = (frameShape == 2 ? 186 : frameShape == 1 ? 112 : 40) * runScale();
    option.rect = QRect(0, 0, side, side);
    option.subControls = QStyle::SubControls(markers);
    option.activeSubControls = QStyle::SubControls(active);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    return option;
}

// The style's own control number, cast to Qt's enum so that it can go through the public QStyle
// calls.
const QStyle::ComplexControl ccDiamond = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);
} // namespace

// Qt Test runs initTestCase first, then the other slots in the order declared, calling a slot's
// _data function before it to fill the rows. The tests share the one style built at the start and
// otherwise make their own options and images, so they do not depend on each other's results.
class tst_DockingPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void optionDefaults();
    void optionCopies();
    void markerRects_data();
    void markerRects();
    void diamondSize_data();
    void diamondSize();
    void hitTest();
    void absentMarkerUnpainted();
    void hoveredMarkerColoursOnCopy();
    void phantom_data();
    void phantom();
    void phantomPattern();
    void autoHideFrame_data();
    void autoHideFrame();
    void panelFrame();
    void titleBarLayout_data();
    void titleBarLayout();
    void titleBarPaint();
    void pinPixmaps();

private:
    // Created in initTestCase and owned by this class; cleanupTestCase deletes it.
    CommonStyle *m_style = nullptr;
    // Obtained from m_style and not deleted here. It gives the tests direct access to helpers
    // whose results the public QStyle calls could mask with a fallback.
    CommonStylePrivate *m_d = nullptr;
    // Scale of the run, as returned by runScale. Expected geometry is written for 96 DPI and
    // multiplied by this.
    int k = 1;
};

// Prepares the style and the scale. A failed check here makes Qt Test skip all the test functions,
// so a run at the wrong DPI stops at once instead of reporting many wrong rectangles.
void tst_DockingPaint::initTestCase()
{
    // Qt Test pins every test to 96 DPI; these runs want the screen's.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    m_style = new CommonStyle(QStringLiteral("Fusion"));
    m_d = CommonStylePrivate::get(m_style);
    k = runScale();
    // The run really is at the DPI it checks.
    QCOMPARE(CommonStylePrivate::dpiScaleFactor(nullptr), double(k));
}

void tst_DockingPaint::cleanupTestCase()
{
    // Still null if initTestCase failed before creating the style, which delete accepts.
    delete m_style;
}

// The type stays one of Qt's own while version 101 sets these options apart from Qt's. Qt's option
// cast checks both, so a change to either number would alter which options are recognised.
void tst_DockingPaint::optionDefaults()
{
    const DockTitleBarStyleOption title;
    QCOMPARE(title.type, int(QStyleOption::SO_DockWidget));
    QCOMPARE(title.version, 101);
    QVERIFY(title.icon.isNull());
    QVERIFY(title.gripRect.isNull());
    // A default QSize is (-1, -1), which is invalid; titleBarLayout uses the same value for a bar
    // without buttons.
    QVERIFY(!title.buttonsSize.isValid());

    const DockMarkerStyleOption marker;
    QCOMPARE(marker.type, int(QStyleOption::SO_Complex));
    QCOMPARE(marker.version, 101);
    QCOMPARE(marker.frameShape, 0);

    const DockPhantomStyleOption phantom;
    QCOMPARE(phantom.type, int(QStyleOption::SO_Default));
    QCOMPARE(phantom.version, 101);
    QCOMPARE(phantom.patternFrame, false);
    // phantomPattern leaves the position and the frame width at these defaults, while phantom sets
    // its own.
    QCOMPARE(phantom.tabPosition, 1);
    QCOMPARE(phantom.frameWidth, 7);
    QVERIFY(phantom.tabRect.isNull());

    const AutoHideWindowStyleOption autoHide;
    QCOMPARE(autoHide.type, int(QStyleOption::SO_Default));
    QCOMPARE(autoHide.version, 101);
    QCOMPARE(autoHide.dockArea, 1);
}

// Checks that copying keeps the version as well as the added fields. The values differ from the
// defaults, for example tabPosition 4 against 1 and frameWidth 5 against 7, so a field missed by
// the copy would show up as its default.
void tst_DockingPaint::optionCopies()
{
    DockTitleBarStyleOption title;
    title.buttonsSize = QSize(30, 16);
    title.gripRect = QRect(1, 2, 3, 4);
    title.title = QStringLiteral("Panel");
    const DockTitleBarStyleOption titleCopy(title);
    QCOMPARE(titleCopy.version, 101);
    QCOMPARE(titleCopy.type, int(QStyleOption::SO_DockWidget));
    QCOMPARE(titleCopy.buttonsSize, QSize(30, 16));
    QCOMPARE(titleCopy.gripRect, QRect(1, 2, 3, 4));
    QCOMPARE(titleCopy.title, QStringLiteral("Panel"));

    DockMarkerStyleOption marker;
    marker.frameShape = 2;
    // Nine bits set, the same mask markerRects uses to show all markers.
    marker.subControls = QStyle::SubControls(0x1ff);
    const DockMarkerStyleOption markerCopy(marker);
    QCOMPARE(markerCopy.version, 101);
    QCOMPARE(markerCopy.frameShape, 2);
    QCOMPARE(int(markerCopy.subControls), 0x1ff);

    DockPhantomStyleOption phantom;
    phantom.patternFrame = true;
    phantom.tabPosition = 4;
    phantom.frameWidth = 5;
    phantom.tabRect = QRect(0, 0, 40, 20);
    const DockPhantomStyleOption phantomCopy(phantom);
    QCOMPARE(phantomCopy.version, 101);
    QCOMPARE(phantomCopy.patternFrame, true);
    QCOMPARE(phantomCopy.tabPosition, 4);
    QCOMPARE(phantomCopy.frameWidth, 5);
    QCOMPARE(phantomCopy.tabRect, QRect(0, 0, 40, 20));

    AutoHideWindowStyleOption autoHide;
    autoHide.dockArea = 3;
    const AutoHideWindowStyleOption autoHideCopy(autoHide);
    QCOMPARE(autoHideCopy.version, 101);
    QCOMPARE(autoHideCopy.dockArea, 3);
}

// Top-left corners at 96 DPI; each marker is 40 square. Outer markers touch the diamond's edge: in
// the small one right is 112 - 40 = 72, in the large one 186 - 40 = 146. The large centre is (186
// - 40) / 2 = 73.
void tst_DockingPaint::markerRects_data()
{
    QTest::addColumn<int>("frameShape");
    QTest::addColumn<uint>("marker");
    QTest::addColumn<QPoint>("at96");

    QTest::newRow("single") << 0 << uint(CommonStyle::SC_GuideDiamondRight) << QPoint(0, 0);
    QTest::newRow("small left") << 1 << uint(CommonStyle::SC_GuideDiamondLeft) << QPoint(0, 36);
    QTest::newRow("small right") << 1 << uint(CommonStyle::SC_GuideDiamondRight) << QPoint(72, 36);
    QTest::newRow("small bottom") << 1 << uint(CommonStyle::SC_GuideDiamondBottom) << QPoint(36, 72);
    // One pixel further right than the plain right marker, which is at 72. The two must not be
    // merged into one case.
    QTest::newRow("small split right") << 1 << uint(CommonStyle::SC_GuideDiamondSplitRight) << QPoint(73, 36);
    QTest::newRow("small centre") << 1 << uint(CommonStyle::SC_GuideDiamondCenter) << QPoint(36, 36);
    QTest::newRow("large top") << 2 << uint(CommonStyle::SC_GuideDiamondTop) << QPoint(73, 0);
    QTest::newRow("large right") << 2 << uint(CommonStyle::SC_GuideDiamondRight) << QPoint(146, 73);
    QTest::newRow("large split left") << 2 << uint(CommonStyle::SC_GuideDiamondSplitLeft) << QPoint(36, 73);
    QTest::newRow("large split bottom") << 2 << uint(CommonStyle::SC_GuideDiamondSplitBottom) << QPoint(73, 110);
    QTest::newRow("large centre") << 2 << uint(CommonStyle::SC_GuideDiamondCenter) << QPoint(73, 73);
}

void tst_DockingPaint::markerRects()
{
    QFETCH(int, frameShape);
    QFETCH(uint, marker);
    QFETCH(QPoint, at96);

    // Shows all markers, so that the rectangle asked for depends on the shape and the marker and
    // not on which neighbours are present.
    const DockMarkerStyleOption present = diamondOption(frameShape, 0x1ff);
    QCOMPARE(m_style->subControlRect(ccDiamond, &present, QStyle::SubControl(marker), nullptr),
             QRect(at96 * k, QSize(40 * k, 40 * k)));

    // A marker the diamond does not show has no rectangle, hovered or not.
    const DockMarkerStyleOption absent = diamondOption(frameShape, 0x1ff & ~marker, marker);
    // The marker is taken out of the shown set but left in the hovered set, so this fails if the
    // hover bits are consulted to decide presence.
    QVERIFY(m_style->subControlRect(ccDiamond, &absent, QStyle::SubControl(marker), nullptr).isNull());
}

void tst_DockingPaint::diamondSize_data()
{
    QTest::addColumn<int>("frameShape");
    QTest::addColumn<int>("side96");
    QTest::newRow("single") << 0 << 40;
    QTest::newRow("small") << 1 << 112;
    QTest::newRow("large") << 2 << 186;
    // A shape number outside 0 to 2 is treated as the single marker.
    QTest::newRow("unknown shape") << 7 << 40;
}

void tst_DockingPaint::diamondSize()
{
    QFETCH(int, frameShape);
    QFETCH(int, side96);
    // No markers are shown, yet the full side is expected: the size follows from the shape alone.
    const DockMarkerStyleOption option = diamondOption(frameShape, 0);
    // The contents size passed in is invalid, so the answer cannot come from it. The helper and
    // the public call below must agree.
    QCOMPARE(m_d->guideDiamondSizeFromContents(&option, QSize(), nullptr), QSize(side96 * k, side96 * k));
    QCOMPARE(m_style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond), &option, QSize(), nullptr),
             QSize(side96 * k, side96 * k));

    // Another option is not a diamond.
    const QStyleOptionComplex plain;
    // The plain option has Qt's complex type but not the marker option's version. An invalid size
    // is the helper's way of saying the option is not its own.
    QCOMPARE(m_d->guideDiamondSizeFromContents(&plain, QSize(), nullptr), QSize(-1, -1));
}

// Probes the centres of marker squares in the small diamond. The left marker covers x 0 to 39 and
// y 36 to 75, so its centre is (20, 56); scaling by k keeps each probe at the same place in the
// drawing.
void tst_DockingPaint::hitTest()
{
    const uint shown
        = CommonStyle::SC_GuideDiamondLeft | CommonStyle::SC_GuideDiamondTop | CommonStyle::SC_GuideDiamondCenter;
    const DockMarkerStyleOption option = diamondOption(1, shown);
    const struct
    {
        QPoint at96;
        uint expected;
    } probes[] = {
        { QPoint(20, 56), CommonStyle::SC_GuideDiamondLeft },
        { QPoint(56, 20), CommonStyle::SC_GuideDiamondTop },
        { QPoint(56, 56), CommonStyle::SC_GuideDiamondCenter },
        { QPoint(92, 56), 0 }, // the right marker is not shown
        { QPoint(5, 5), 0 },
    };
    for (const auto &probe : probes) {
        QCOMPARE(uint(m_style->hitTestComplexControl(ccDiamond, &option, probe.at96 * k, nullptr)), probe.expected);
    }
}

void tst_DockingPaint::absentMarkerUnpainted()
{
    // Left shown, right absent; both hovered.
    const DockMarkerStyleOption option = diamondOption(
        1, CommonStyle::SC_GuideDiamondLeft, CommonStyle::SC_GuideDiamondLeft | CommonStyle::SC_GuideDiamondRight);
    QImage image = blank(option.rect.size());
    {
        // The inner block ends the painter before the pixels are read; the other paint tests
        // mostly follow the same pattern.
        QPainter painter(&image);
        m_style->drawComplexControl(ccDiamond, &option, &painter, nullptr);
    }
    const QRect left(QPoint(0, 36) * k, QSize(40, 40) * k);
    const QRect right(QPoint(72, 36) * k, QSize(40, 40) * k);
    // Red is the Highlight of the Active group and blue that of the others, so red here shows that
    // hovering chose the group. The right square is checked for both, since an absent marker must
    // not be drawn in its plain form either.
    QVERIFY(countNear(image, left, QColor(255, 0, 0)) > 0);
    QCOMPARE(countNear(image, right, QColor(255, 0, 0)), 0);
    QCOMPARE(countNear(image, right, QColor(0, 0, 255)), 0);
    // The left arrow is drawn in the Mid colour.
    QVERIFY(countNear(image, left, QColor(0, 160, 0)) > 0);
}

// Checks two things: each marker picks its colour from its own hover state, and the caller's
// option comes back unchanged.
void tst_DockingPaint::hoveredMarkerColoursOnCopy()
{
    DockMarkerStyleOption option = diamondOption(
        2, CommonStyle::SC_GuideDiamondTop | CommonStyle::SC_GuideDiamondBottom, CommonStyle::SC_GuideDiamondBottom);
    // The last marker drawn is the hovered one and the one before is not:
    // neither may leave its marks on the caller's option.
    option.state |= QStyle::State_Active;
    // Neither the state nor the group is left at what diamondOption sets, so a draw that resets
    // them to the usual values is noticed too.
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    const QStyle::State stateBefore = option.state;

    QImage image = blank(option.rect.size());
    {
        QPainter painter(&image);
        m_style->drawComplexControl(ccDiamond, &option, &painter, nullptr);
    }
    QCOMPARE(option.state, stateBefore);
    QCOMPARE(option.palette.currentColorGroup(), QPalette::Disabled);

    const QRect top(QPoint(73, 0) * k, QSize(40, 40) * k);
    // The large diamond's bottom marker starts at 186 - 40 = 146.
    const QRect bottom(QPoint(73, 146) * k, QSize(40, 40) * k);
    // Each marker is checked for its own colour and for the absence of the other's, so a colour
    // group carried over from one marker to the next fails.
    QVERIFY(countNear(image, bottom, QColor(255, 0, 0)) > 0);
    QCOMPARE(countNear(image, bottom, QColor(0, 0, 255)), 0);
    QVERIFY(countNear(image, top, QColor(0, 0, 255)) > 0);
    QCOMPARE(countNear(image, top, QColor(255, 0, 0)), 0);
}

// A probe of (-1, -1) means there is no spot beside a tab to test, and phantom then checks for a
// plain rectangle.
void tst_DockingPaint::phantom_data()
{
    QTest::addColumn<int>("tabPosition");
    QTest::addColumn<QRect>("tabRect");
    QTest::addColumn<QPoint>("tabProbe");
    QTest::addColumn<QPoint>("outsideTabProbe");

    // The phantom is 200 x 150 with an outline of 5.
    QTest::newRow("no tab") << 1 << QRect() << QPoint(100, 75) << QPoint(-1, -1);
    // The tab is 20 high and spans x 20 to 79. At the bottom it takes rows 130 to 149, so (50,
    // 140) is in it and (150, 140) is beside it. Both tab rows pass a rectangle with y 0: the edge
    // follows from the position, not from the rectangle.
    QTest::newRow("tab at bottom") << 4 << QRect(20, 0, 60, 20) << QPoint(50, 140) << QPoint(150, 140);
    QTest::newRow("tab on top") << 3 << QRect(20, 0, 60, 20) << QPoint(50, 12) << QPoint(150, 12);
    // Asking for a tab without a valid rectangle falls back to the plain shape. The body then
    // reaches row 144, so (100, 140) is highlighted.
    QTest::newRow("invalid tab at bottom") << 4 << QRect() << QPoint(100, 140) << QPoint(-1, -1);
}

void tst_DockingPaint::phantom()
{
    QFETCH(int, tabPosition);
    QFETCH(QRect, tabRect);
    QFETCH(QPoint, tabProbe);
    QFETCH(QPoint, outsideTabProbe);

    DockPhantomStyleOption option;
    option.rect = QRect(0, 0, 200, 150);
    option.frameWidth = 5;
    option.tabPosition = tabPosition;
    option.tabRect = tabRect;
    option.palette = testPalette();
    QImage image = blank(QSize(200, 150));
    {
        QPainter painter(&image);
        m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, &painter, nullptr);
    }
    const QColor gray(Qt::gray);
    // Read through the palette's current group, Active by default, so the expected body colour is
    // red.
    const QColor highlight = option.palette.color(QPalette::Highlight);
    // The outline runs along the left edge; the body is highlighted.
    QVERIFY(near(image.pixel(2, 75), gray));
    QVERIFY(near(image.pixel(100, 75), highlight));
    QVERIFY(near(image.pixel(tabProbe), highlight));
    // Beside a tab the test just rules out the highlight. With a plain rectangle the outline takes
    // rows 145 to 149, so row 147 has to be gray.
    if (outsideTabProbe.x() >= 0)
        QVERIFY(!near(image.pixel(outsideTabProbe), highlight));
    else
        QVERIFY(near(image.pixel(100, 147), gray)); // a plain rectangle's bottom edge
}

void tst_DockingPaint::phantomPattern()
{
    DockPhantomStyleOption option;
    // Inset by 10 in an 80 x 60 image, which leaves a margin where stray painting would be seen.
    option.rect = QRect(10, 10, 60, 40);
    option.patternFrame = true;
    option.palette = testPalette();
    QImage image = blank(QSize(80, 60));
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, &painter, nullptr);
        // Checked while the painter is still alive. A new painter has no brush, so the pattern
        // brush must have been put back.
        QCOMPARE(painter.brush().style(), Qt::NoBrush); // restored
    }
    // A dithered fill: some gray, some canvas inside, nothing outside.
    const QRect inside(15, 15, 50, 30);
    // The area holds 50 x 30 = 1500 pixels. Asking for more than 100 of each colour tells a dither
    // from a solid fill without fixing the exact pattern.
    QVERIFY(countNear(image, inside, QColor(Qt::gray)) > 100);
    QVERIFY(countNear(image, inside, canvas) > 100);
    QCOMPARE(countNear(image, QRect(0, 0, 80, 8), QColor(Qt::gray)), 0);

    // An invalid rectangle draws nothing.
    option.rect = QRect();
    // The pattern flag is still set from above. All 20 x 20 = 400 pixels must keep the canvas
    // colour.
    QImage empty = blank(QSize(20, 20));
    {
        QPainter painter(&empty);
        m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, &painter, nullptr);
    }
    QCOMPARE(countNear(empty, empty.rect(), canvas), 400);
}

// The lines lie on the side opposite the docked one, one pixel in from the edge. Docked left, the
// shadow is at x 98 and the dark line at 97; docked right, a single light line is at x 1. A probe
// of (-1, -1) means that line is not expected.
void tst_DockingPaint::autoHideFrame_data()
{
    QTest::addColumn<int>("dockArea");
    QTest::addColumn<QPoint>("shadow");
    QTest::addColumn<QPoint>("dark");
    QTest::addColumn<QPoint>("light");

    // The frame is (0, 0, 100, 80): right 99, bottom 79.
    const QPoint none(-1, -1);
    QTest::newRow("left") << 1 << QPoint(98, 40) << QPoint(97, 40) << none;
    QTest::newRow("right") << 2 << none << none << QPoint(1, 40);
    QTest::newRow("top") << 3 << QPoint(50, 78) << QPoint(50, 77) << none;
    QTest::newRow("bottom") << 4 << none << none << QPoint(50, 1);
    // An unknown area gets the fill and no lines.
    QTest::newRow("other") << 9 << none << none << none;
}

void tst_DockingPaint::autoHideFrame()
{
    QFETCH(int, dockArea);
    QFETCH(QPoint, shadow);
    QFETCH(QPoint, dark);
    QFETCH(QPoint, light);

    AutoHideWindowStyleOption option;
    option.rect = QRect(0, 0, 100, 80);
    option.dockArea = dockArea;
    option.palette = testPalette();
    QImage image = blank(QSize(100, 80));
    {
        QPainter painter(&image);
        m_style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option, &painter,
                               nullptr);
    }
    const QPalette &pal = option.palette;
    const QColor window = pal.color(QPalette::Window);
    // Counts the lines this row expects, which the pixel total at the end needs.
    int lines = 0;
    if (shadow.x() >= 0) {
        QVERIFY(near(image.pixel(shadow), pal.color(QPalette::Shadow), 2));
        ++lines;
    }
    if (dark.x() >= 0) {
        QVERIFY(near(image.pixel(dark), pal.color(QPalette::Dark), 2));
        ++lines;
    }
    if (light.x() >= 0) {
        QVERIFY(near(image.pixel(light), pal.color(QPalette::Light), 2));
        ++lines;
    }
    // The outermost edges keep the fill; everything but the lines is filled.
    for (const QPoint &edge : { QPoint(0, 40), QPoint(99, 40), QPoint(50, 0), QPoint(50, 79) })
        QVERIFY(near(image.pixel(edge), window, 2));
    // Lines run the full height of 80 for areas 1 and 2, else the full width of 100. Docked left
    // leaves 8000 - 2 x 80 = 7840 window pixels, docked top 8000 - 2 x 100 = 7800. An extra or a
    // shortened line changes the total.
    QCOMPARE(countNear(image, image.rect(), window, 2), 100 * 80 - lines * (dockArea <= 2 ? 80 : 100));
}

// The return value tells whether the helper handled the call. It does so when both the widget's
// class and the option's type fit, and each refusal below changes one of the two.
void tst_DockingPaint::panelFrame()
{
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 30, 20);
    option.palette = testPalette();
    DockTabbedLayoutPanel panel;
    QWidget other;
    QImage image = blank(QSize(30, 20));
    QPainter painter(&image);
    QVERIFY(m_d->drawFrameDockWidget(&option, &painter, &panel));
    // Tolerance 0 over all 30 x 20 = 600 pixels: a flat fill with no border.
    QCOMPARE(countNear(image, image.rect(), option.palette.color(QPalette::Window), 0), 600);
    QVERIFY(!m_d->drawFrameDockWidget(&option, &painter, &other));
    const QStyleOption notFrame;
    QVERIFY(!m_d->drawFrameDockWidget(&notFrame, &painter, &panel));
}

void tst_DockingPaint::titleBarLayout_data()
{
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<QSize>("buttonsSize");
    QTest::addColumn<QRect>("icon96");
    QTest::addColumn<QRect>("buttons96");

    // The bar is 200 x 24 at 96 DPI; the margin is 3.
    QTest::newRow("icon and buttons") << true << QSize(30, 16) << QRect(3, 4, 16, 16) << QRect(167, 4, 30, 16);
    // An invalid button size counts as 0 x 0, so the empty rectangle sits at 200 - 3 = 197 and 24
    // / 2 = 12. Without an icon the rectangle stays at the origin with no width, and no margin is
    // kept for it.
    QTest::newRow("no icon, no buttons") << false << QSize(-1, -1) << QRect(0, 0, 0, 0) << QRect(197, 12, 0, 0);
}

void tst_DockingPaint::titleBarLayout()
{
    QFETCH(bool, withIcon);
    QFETCH(QSize, buttonsSize);
    QFETCH(QRect, icon96);
    QFETCH(QRect, buttons96);
    if (k != 1)
        QSKIP("The layout table is given at 96 DPI.");

    DockTitleBar bar;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24);
    option.buttonsSize = buttonsSize;
    if (withIcon) {
        // The pixmap matches the 16 x 16 the table expects at 96 DPI.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        option.icon = QIcon(pixmap);
    }
    QRect icon;
    QRect text;
    QRect buttons;
    m_d->dockWidgetTitleLayout(&option, &bar, icon, text, buttons);
    QCOMPARE(icon, icon96);
    QCOMPARE(buttons, buttons96);
    // The text takes the full height between the other two. QRect's corners are inclusive, hence
    // the - 1: with icon and buttons it runs from x 19 to 166, without them from 0 to 196.
    QCOMPARE(text, QRect(QPoint(icon96.x() + icon96.width(), 0), QPoint(buttons96.left() - 1, 23)));

    const auto se = QStyle::SubElement(CommonStyle::SE_DockWidgetCustomButtonsRect);
    QCOMPARE(m_d->dockSubElementRect(se, &option, &bar), buttons96);
    // An empty button area is no answer: the style asks further.
    if (buttons96.isValid())
        QCOMPARE(m_style->subElementRect(se, &option, &bar), buttons96);
    // Another widget is not a dock title bar.
    QWidget other;
    // A null rectangle means the helper has no answer for this widget, though the option is the
    // same.
    QVERIFY(m_d->dockSubElementRect(se, &option, &other).isNull());
}

void tst_DockingPaint::titleBarPaint()
{
    DockTitleBar bar;
    DockTitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 24 * k);
    option.title = QStringLiteral("Properties");
    option.palette = testPalette();
    option.fontMetrics = QFontMetrics(QApplication::font());
    const QColor window = option.palette.color(QPalette::Window);

    // Paints the same option in a given state on a new image. The option is captured by reference,
    // so it keeps the last state painted.
    const auto paint = [&](QStyle::State state) {
        option.state = state;
        QImage image = blank(option.rect.size());
        {
            QPainter painter(&image);
            m_style->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &bar);
        }
        return image;
    };
    const QImage active = paint(QStyle::State_Active);
    const QImage inactive = paint(QStyle::State_None);
    // Active is lighter than the window, inactive darker (110); the outline
    // darker still (130).
    const QColor activeFill = active.pixel(150, 12 * k);
    const QColor inactiveFill = inactive.pixel(150, 12 * k);
    QVERIFY(activeFill.lightness() > window.lightness());
    QVERIFY(near(inactiveFill.rgb(), window.darker(110), 2));
    QVERIFY(near(active.pixel(0, 5), window.darker(130), 2));
    // The caption is written in the text rectangle, left of the middle.
    QVERIFY(countDark(active, QRect(6, 0, 100, 24 * k)) > 10);
    // Stops at x 194, short of the right edge, and shows that the caption does not run across the
    // bar.
    QCOMPARE(countDark(active, QRect(150, 0, 45, 24 * k)), 0);

    // A widget that is not a dock title bar is left to the fallback.
    QWidget other;
    QImage image = blank(option.rect.size());
    QPainter painter(&image);
    QVERIFY(!m_d->drawDockWidgetTitle(&option, &painter, &other));
}

// The helper answers for the two pin pixmaps and returns a null pixmap for others, be they Qt's
// own or another of this style's.
void tst_DockingPaint::pinPixmaps()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 12, 12);
    option.palette = testPalette();
    const auto pin = QStyle::StandardPixmap(CommonStyle::SP_TitleBarPinButton);
    const auto pinned = QStyle::StandardPixmap(CommonStyle::SP_TitleBarPinnedButton);
    const QPixmap pinPixmap = m_d->dockStandardPixmap(pin, &option, nullptr);
    const QPixmap pinnedPixmap = m_d->dockStandardPixmap(pinned, &option, nullptr);
    QVERIFY(!pinPixmap.isNull());
    QVERIFY(!pinnedPixmap.isNull());
    // Compared as images because QPixmap has no comparison of contents. Equal images would leave
    // the pinned state invisible to the user.
    QVERIFY(pinPixmap.toImage() != pinnedPixmap.toImage());
    QVERIFY(m_d->dockStandardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).isNull());
    QVERIFY(m_d->dockStandardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBackButton), &option, nullptr)
                .isNull());
}

// Creates the QApplication that the widgets, pixmaps and font need before the first slot runs. The
// moc output is included after it because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(tst_DockingPaint)
#include "tst_dockingpaint.moc"
