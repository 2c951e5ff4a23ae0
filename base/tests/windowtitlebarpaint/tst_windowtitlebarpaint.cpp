// SPDX-License-Identifier: MIT
#include <windowtitlebar_paint_p.h>

#include <commonstyle.h>
#include <windowtitlebar.h>
#include <x11functions.h>
#include <zarveldpi.h>
#include <styleoption.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionTitleBar>
#include <QtWidgets/QWidget>

#include <functional>

using namespace ZvlPrivate;

namespace
{
// One 20-pixel button per sub-control, in the order of their values.
class FixedButtonsStyle : public QProxyStyle
{
public:
    FixedButtonsStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        // The fixed layout replaces the title bar's only; other complex controls keep the Fusion
        // geometry.
        if (cc != CC_TitleBar)
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        // The index of the single set bit gives the position: SC_TitleBarMinButton is 0x2, so i is
        // 1 and the button spans x 20..39. The expected rectangles in sysButtonsRect_data() rest
        // on this.
        for (int i = 0; i < 16; ++i) {
            if (sc == SubControl(1 << i))
                return QRect(20 * i, 0, 20, 30);
        }
        // Zero, a combination of several bits, or a bit above the sixteenth matches no step of the
        // loop and gets a null rectangle.
        return QRect();
    }
};

QImage filled(const QSize &size, QImage::Format format, const QColor &color)
{
    QImage image(size, format);
    // A new QImage has uninitialised pixels, so the comparisons in the tests would be random
    // without the fill.
    image.fill(color);
    return image;
}
} // namespace

// Qt Test runs a slot once per row of the _data() slot that shares its name, or once if there is
// none. Geometry and style options are compared by value; painting is checked by drawing into a
// QImage and reading its pixels back.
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
    void titleBarOptionColours_data();
    void titleBarOptionColours();
    void titleBarOptionInput_data();
    void titleBarOptionInput();
    void titleBarOptionButtons_data();
    void titleBarOptionButtons();
    void frameOption();
    void nonClientSections_data();
    void nonClientSections();
    void hostedWidget_data();
    void hostedWidget();
    void nonClientRegion();
    void extendedViewGeometry_data();
    void extendedViewGeometry();
    void extendedView_data();
    void extendedView();
    void materialBehindWindow();
    void renderPng();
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
    // The widget is centred vertically at (30 - 20) / 2 = 5. The caption begins at x 179, the
    // widget's own last column (100 + 80 - 1, as QRect::right() counts), and runs to 299, which
    // makes 121 columns.
    QTest::newRow("left") << 0 << 50 << noMin << noMax << QSize(80, 20) << QRect(100, 5, 80, 20)
                          << QRect(179, 0, 121, 30);
    // Here the two do not share a column: the widget starts at 300 - 80 = 220 and the caption
    // takes the 120 columns 100..219.
    QTest::newRow("right") << 1 << 50 << noMin << noMax << QSize(80, 20) << QRect(220, 5, 80, 20)
                           << QRect(100, 0, 120, 30);
    // The client alignment stretches the widget over the full 200 columns and keeps the hint for
    // the height only, so no width is left for the caption.
    QTest::newRow("client") << 2 << 50 << noMin << noMax << QSize(80, 20) << QRect(100, 5, 200, 20)
                            << QRect(100, 0, 0, 30);
    // The caption needs 150 of the 200 columns, which leaves 50, yet the widget keeps its hinted
    // 80 and the caption is the one to shrink.
    QTest::newRow("left, hint wider than the room")
        << 0 << 150 << noMin << noMax << QSize(80, 20) << QRect(100, 5, 80, 20) << QRect(179, 0, 121, 30);
    // Seventy columns from x 240 would end at 309, beyond the label's last column 299, so the
    // expected widget is cut to 60 columns and stays inside the label.
    QTest::newRow("right, minimum width past the edge")
        << 1 << 150 << QSize(70, 0) << noMax << QSize(80, 20) << QRect(240, 5, 60, 20) << QRect(100, 0, 140, 30);
    QTest::newRow("right, maximum width caps")
        << 1 << 20 << noMin << QSize(60, 30) << QSize(40, 20) << QRect(140, 5, 40, 20) << QRect(100, 0, 160, 30);
    // A hint of 50 rows is cut to the 30 rows of the title bar, which puts the widget at y 0.
    QTest::newRow("taller than the title bar")
        << 1 << 50 << noMin << noMax << QSize(40, 50) << QRect(260, 0, 40, 30) << QRect(100, 0, 160, 30);
    // A caption of 400 leaves nothing of the 200 columns, so there is no widget and the caption
    // gets the whole label.
    QTest::newRow("caption wider than the area")
        << 1 << 400 << noMin << noMax << QSize(40, 20) << QRect() << QRect(100, 0, 200, 30);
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
    const TitleBarWidgetPlacement placement
        = titleBarWidgetPlacement(label, captionWidth, minimumSize, maximumSize, sizeHint, align);
    // QRect() in a row stands for "no widget". An empty result may have any position, so it is
    // tested for being empty and not compared with QRect() itself.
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
    // The source has the target's colour here: a copy that lies fully inside but alters no pixel
    // has to report false.
    QTest::newRow("identical content") << argb << argb << QSize(4, 3) << QPoint(2, 2) << blue << false << QRect();
    // Two columns and three rows of the 4x4 source fall off the top left, so its last two columns
    // of the last row land at (0, 0).
    QTest::newRow("negative position") << argb << argb << QSize(4, 4) << QPoint(-2, -3) << red << true
                                       << QRect(0, 0, 2, 1);
    // From x 7 and y 8 the 10x10 target has room for 3 columns and 2 rows of the 6x6 source.
    QTest::newRow("clipped at the far edge")
        << argb << argb << QSize(6, 6) << QPoint(7, 8) << red << true << QRect(7, 8, 3, 2);
    QTest::newRow("outside") << argb << argb << QSize(4, 4) << QPoint(10, 0) << red << false << QRect();
    // Equal formats are not enough: with RGB32 on both sides the call reports false and the target
    // stays blue.
    QTest::newRow("RGB32 target") << QImage::Format_RGB32 << QImage::Format_RGB32 << QSize(4, 4) << QPoint(0, 0) << red
                                  << false << QRect();
    // Opaque red has the same pixel value in both formats, but a mismatch is refused all the same.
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
    // The empty size passes a null image, which covers the case of a source without any pixels.
    const QImage src = srcSize.isEmpty() ? QImage() : filled(srcSize, srcFormat, srcColor);
    QCOMPARE(zvl_image_copy(dst, pos, src), changed);
    // The whole target is compared, so a write outside the expected rectangle fails as well. For
    // rows without a change, written is null and contains no point, which demands blue everywhere.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            QCOMPARE(dst.pixelColor(x, y), written.contains(x, y) ? srcColor : blue);
    }
}

void tst_WindowTitleBarPaint::imageCopyWritesOnlyFromFirstChange()
{
    // Rows above the first change stay untouched, every later one is written.
    QImage dst = filled(QSize(4, 4), QImage::Format_ARGB32, Qt::white);
    // The images differ at (1, 1) and at (0, 3). The first difference found is in row 1, and row 3
    // has to be corrected by the same call for the images to be equal afterwards.
    dst.setPixelColor(0, 3, Qt::green);
    QImage src = filled(QSize(4, 4), QImage::Format_ARGB32, Qt::white);
    src.setPixelColor(1, 1, Qt::black);
    // This copy shares its pixels with dst until one of them detaches. If zvl_image_copy() wrote
    // into the shared data, the green pixel would be lost here too.
    const QImage unchanged = dst;
    QVERIFY(zvl_image_copy(dst, QPoint(0, 0), src));
    QCOMPARE(dst, src);
    QCOMPARE(unchanged.pixelColor(0, 3), QColor(Qt::green)); // the copy detached
    // With both images equal there is nothing left to change, so the repeated call returns false.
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
    // The buttons from minimise to close span 20..79. The result is 2 pixels wider on each side,
    // 18..81, which makes 64 columns.
    QTest::newRow("standard") << std << Qt::WindowStates() << QRect(18, 0, 64, 30);
    // A maximised window adds the normal button at 80..99, so the right edge moves to 101 and the
    // width to 84.
    QTest::newRow("maximised") << std << Qt::WindowStates(Qt::WindowMaximized) << QRect(18, 0, 84, 30);
    // The system menu hint alone brings in the close button: 60..79 with 2 pixels on each side is
    // 58..81.
    QTest::newRow("close only") << (Qt::Window | Qt::WindowSystemMenuHint) << Qt::WindowStates()
                                << QRect(58, 0, 24, 30);
    // The result is one bounding rectangle: it reaches to the help button's end at 159 plus 2,
    // across the buttons in between that are not shown.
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
    // Without a widget the answer is a null rectangle, whatever the flags allow.
    QCOMPARE(titleBarSysButtonsRect(&style, &option, flags, states, nullptr), QRect());
}

void tst_WindowTitleBarPaint::caption_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedLeftGap"); // -1: centred
    QTest::newRow("centred") << QRect(20, 0, 160, 30) << QStringLiteral("Ab") << -1;
    QTest::newRow("elided from the left edge")
        << QRect(20, 0, 60, 30) << QStringLiteral("A caption far wider than sixty pixels") << 0;
    // The value -2 marks the row in which no dark pixel may appear; caption() returns before it
    // measures a gap.
    QTest::newRow("empty rectangle") << QRect(20, 0, 0, 30) << QStringLiteral("Ab") << -2;
}

void tst_WindowTitleBarPaint::caption()
{
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, expectedLeftGap);
    QImage image = filled(QSize(200, 30), QImage::Format_ARGB32_Premultiplied, Qt::white);
    {
        // The inner scope ends the painter before the image is read below.
        QPainter painter(&image);
        paintTitleBarCaption(&painter, rect, Qt::black, text);
    }
    // Uniting a 1x1 rectangle per dark pixel gives the bounding box of the drawn text. It stays
    // null if nothing darker than the threshold was painted.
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
    // Centred text must have equal gaps left and right, and elided text must begin at the left
    // edge. The 3 pixels of tolerance leave room for glyph bearings and for soft edges lighter
    // than the threshold.
    const int leftGap = box.left() - rect.left();
    if (expectedLeftGap < 0)
        QVERIFY2(qAbs(leftGap - (rect.right() - box.right())) <= 3, qPrintable(QString::number(leftGap)));
    else
        QVERIFY2(leftGap <= 3, qPrintable(QString::number(leftGap)));
}

namespace
{
// Shared starting point of the option tests, which then override the fields they examine. The
// expected rectangles and margins follow from its 400x300 area, title height of 30 and border of
// 1.
TitleBarOptionSource optionSource(QWidget *window)
{
    TitleBarOptionSource source;
    source.window = window;
    source.palette = QPalette(Qt::black, QColor(240, 240, 240));
    source.caption = QStringLiteral("Caption");
    source.savedWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    source.frameMargins = QMarginsF(1, 1, 1, 1);
    source.nonClientSize = QSizeF(400, 300);
    source.titleHeight = 30;
    source.borderThickness = 1;
    return source;
}
} // namespace

void tst_WindowTitleBarPaint::titleBarOptionColours_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("expectedWindow");
    QTest::addColumn<QColor>("expectedWindowText");
    QTest::addColumn<QString>("expectedText");
    // An invalid expectation: the source palette's own colour.
    const QColor plainWindow;
    const QColor plainText;
    QTest::newRow("palette as given") << false << QColor() << QColor() << plainWindow << plainText
                                      << QStringLiteral("Caption");
    QTest::newRow("custom colours") << false << QColor(Qt::darkBlue) << QColor(Qt::yellow) << QColor(Qt::darkBlue)
                                    << QColor(Qt::yellow) << QStringLiteral("Caption");
    // With the view extended into the title bar, the background colour is ignored and the text is
    // left empty, while the custom text colour still applies.
    QTest::newRow("extended view keeps the background out")
        << true << QColor(Qt::darkBlue) << QColor(Qt::yellow) << plainWindow << QColor(Qt::yellow) << QString();
}

void tst_WindowTitleBarPaint::titleBarOptionColours()
{
    QFETCH(bool, extended);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, expectedWindow);
    QFETCH(QColor, expectedWindowText);
    QFETCH(QString, expectedText);
    QWidget window;
    TitleBarOptionSource source = optionSource(&window);
    source.active = true;
    source.extendViewIntoTitleBar = extended;
    source.backgroundColor = background;
    source.textColor = text;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option, source);
    QVERIFY(option.state & QStyle::State_Active);
    QCOMPARE(option.palette.currentColorGroup(), QPalette::Active);
    // A custom colour has to be set in all three groups, or the title bar would change colour when
    // the palette's current group does.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QCOMPARE(option.palette.color(group, QPalette::Window),
                 expectedWindow.isValid() ? expectedWindow : source.palette.color(group, QPalette::Window));
        QCOMPARE(option.palette.color(group, QPalette::WindowText),
                 expectedWindowText.isValid() ? expectedWindowText : source.palette.color(group, QPalette::WindowText));
    }
    QCOMPARE(option.text, expectedText);
    QCOMPARE(option.extendViewIntoTitleBar, extended);
    QCOMPARE(option.titleBarRect, QRectF(0, 0, 400, 30));
    QCOMPARE(option.rect, QRect(0, 0, 400, 30));
    // The title height takes the place of the top margin: the source has 1 on each side and the
    // option gets 30 at the top.
    QCOMPARE(option.frameMargins, QMarginsF(1, 30, 1, 1));
    QCOMPARE(option.windowSize, QSizeF(400, 300));

    // An inactive window takes the window palette's inactive colours.
    source.active = false;
    StyleOptionWindowTitleBar inactive;
    initTitleBarOption(inactive, source);
    QVERIFY(!(inactive.state & QStyle::State_Active));
    QCOMPARE(inactive.palette.currentColorGroup(), QPalette::Inactive);
    // The custom text colour gives way once the window is inactive. The replacement comes from the
    // widget's own palette, not from source.palette.
    if (text.isValid())
        QCOMPARE(inactive.palette.color(QPalette::WindowText),
                 window.palette().color(QPalette::Inactive, QPalette::WindowText));
}

void tst_WindowTitleBarPaint::titleBarOptionInput_data()
{
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("mouseOver");
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<int>("active");
    const int close = QStyle::SC_TitleBarCloseButton;
    const int min = QStyle::SC_TitleBarMinButton;
    const int label = QStyle::SC_TitleBarLabel;
    QTest::newRow("nothing") << 0 << 0 << false << false << 0;
    QTest::newRow("hovered close") << close << 0 << true << false << close;
    // The caption counts as the active sub-control, but it is no button, so it does not set
    // State_MouseOver.
    QTest::newRow("hovered caption") << label << 0 << false << false << label;
    QTest::newRow("pressed and hovered") << close << close << true << true << close;
    // While a button is held and the mouse is over another one, the sunken state stays but no
    // sub-control is active, so neither button is singled out.
    QTest::newRow("pressed, mouse moved off") << min << close << true << true << 0;
    QTest::newRow("pressed, mouse outside") << 0 << close << false << true << 0;
}

void tst_WindowTitleBarPaint::titleBarOptionInput()
{
    QFETCH(int, hover);
    QFETCH(int, pressed);
    QFETCH(bool, mouseOver);
    QFETCH(bool, sunken);
    QFETCH(int, active);
    QWidget window;
    TitleBarOptionSource source = optionSource(&window);
    source.hoverSubControl = QStyle::SubControl(hover);
    source.pressedSubControl = QStyle::SubControl(pressed);
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option, source);
    QCOMPARE(bool(option.state & QStyle::State_MouseOver), mouseOver);
    QCOMPARE(bool(option.state & QStyle::State_Sunken), sunken);
    QCOMPARE(int(option.activeSubControls), active);
}

void tst_WindowTitleBarPaint::titleBarOptionButtons_data()
{
    QTest::addColumn<int>("systemButtons");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<int>("subControls");
    QTest::addColumn<int>("titleBarState");
    // Bits 1 to 8, which in QStyle run from the minimise button to the label. The system menu is
    // bit 0 and depends on systemButtons, so the first row adds it separately.
    const int standard = 0x1FE;
    QTest::newRow("system menu") << 0x1 << Qt::WindowStates() << int(standard | QStyle::SC_TitleBarSysMenu) << 0;
    QTest::newRow("no extra buttons") << 0 << Qt::WindowStates() << standard << 0;
    // The context help button is already part of the standard set, so asking for it leaves the
    // value as it is.
    QTest::newRow("help adds nothing") << 0x2 << Qt::WindowStates() << standard << 0;
    QTest::newRow("back, dark mode, settings")
        << 0x1C << Qt::WindowStates()
        << int(standard | CommonStyle::SC_TitleBarBackButton | CommonStyle::SC_TitleBarDarkModeButton
               | CommonStyle::SC_TitleBarSettingsButton)
        << 0;
    QTest::newRow("maximised") << 0 << Qt::WindowStates(Qt::WindowMaximized) << standard << int(Qt::WindowMaximized);
    QTest::newRow("minimised") << 0 << Qt::WindowStates(Qt::WindowMinimized) << standard << int(Qt::WindowMinimized);
}

void tst_WindowTitleBarPaint::titleBarOptionButtons()
{
    QFETCH(int, systemButtons);
    QFETCH(Qt::WindowStates, states);
    QFETCH(int, subControls);
    QFETCH(int, titleBarState);
    QWidget window;
    // The state is given on the widget and again in the source's flags, so the two agree whichever
    // of them is read.
    window.setWindowState(states);
    TitleBarOptionSource source = optionSource(&window);
    source.systemButtons = systemButtons;
    source.darkMode = true;
    source.minimized = states & Qt::WindowMinimized;
    source.maximized = states & Qt::WindowMaximized;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option, source);
    QCOMPARE(int(option.subControls), subControls);
    QCOMPARE(option.titleBarState, titleBarState);
    // source.darkMode is true in each row, but the option reports it only if the 0x8 bit asks for
    // the dark mode button.
    QCOMPARE(option.darkMode, bool(systemButtons & 0x8));
    QCOMPARE(option.titleBarFlags, source.savedWindowFlags);
}

void tst_WindowTitleBarPaint::frameOption()
{
    QWidget window;
    TitleBarOptionSource source = optionSource(&window);
    source.borderThickness = 2.0;
    StyleOptionWindowFrame option;
    initFrameOption(option, source);
    // Styles reach the extra fields through qstyleoption_cast, which checks type and version;
    // wrong values there would make the cast return null.
    QCOMPARE(option.type, int(QStyleOption::SO_Frame));
    QCOMPARE(option.version, int(StyleOptionWindowFrame::Version));
    QCOMPARE(option.lineWidth, 2);
    QCOMPARE(option.midLineWidth, 0);
    QCOMPARE(option.features, QStyleOptionFrame::FrameFeatures(QStyleOptionFrame::Flat));
    QCOMPARE(option.frameShape, QFrame::StyledPanel);
    QCOMPARE(option.windowRect, QRectF(0, 0, 400, 300));
    QCOMPARE(option.rect, QRect(0, 0, 400, 300));
    // The frame option gets the same margins as the title bar option, with the title height at the
    // top.
    QCOMPARE(option.frameMargins, QMarginsF(1, 30, 1, 1));
    QVERIFY(!(option.state & QStyle::State_Active));
}

namespace
{
// Images are filled with this colour before painting, so a pixel that still has it counts as
// untouched.
const QColor backdrop(255, 0, 255);
// Its qGray() value is 160 * 16 / 32 = 80, below the limit in darkPixels(), which is why that
// function has to leave this colour out by name.
const QColor hostedColour(0, 160, 0);

// A shown window with a visible title bar, so that the style lays its title
// bar out as a frameless window's.
struct FramelessWindow
{
    FramelessWindow()
    {
        window.setStyle(&style);
        window.resize(400, 200);
        window.setWindowTitle(QStringLiteral("Frameless"));
        titleBar = new WindowTitleBar(&window);
        titleBar->show();
        window.show();
    }

    NonClientPaintSource source() const
    {
        NonClientPaintSource paint;
        // This function is const, so window is const here, while the source wants a plain QWidget
        // pointer.
        paint.titleBar = optionSource(const_cast<QWidget *>(&window));
        paint.titleBar.caption = QStringLiteral("Frameless window with a long caption");
        paint.titleBar.savedWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        // Replaces the 400x300 of optionSource() by the real size, so that the painted frame fits
        // the image made in render().
        paint.titleBar.nonClientSize = QSizeF(window.size());
        return paint;
    }

    QRect labelRect(const NonClientPaintSource &paint) const { return rectOf(paint, QStyle::SC_TitleBarLabel); }

    // Builds the option with initTitleBarOption() from the given paint source and asks the style,
    // so tests can find a part without fixed coordinates. Changes to the source have to be made
    // before the call to count.
    QRect rectOf(const NonClientPaintSource &paint, QStyle::SubControl sc) const
    {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(option, paint.titleBar);
        return style.subControlRect(QStyle::CC_TitleBar, &option, sc, &window);
    }

    // A hosted widget drawn as a solid block where the placement puts it.
    void host(NonClientPaintSource &paint, int align, const QSize &hint) const
    {
        const QRect label = labelRect(paint);
        const int captionWidth = window.fontMetrics().size(Qt::TextSingleLine, paint.titleBar.caption).width();
        const TitleBarWidgetPlacement placement = titleBarWidgetPlacement(
            label, captionWidth, QSize(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), hint, align);
        paint.captionRect = placement.captionRect;
        const QRect block = placement.widgetRect;
        // The block is captured by value because the callback runs later, in render(), when the
        // placement computed here no longer exists.
        paint.paintTitleBarWidget = [block](QPainter *painter) { painter->fillRect(block, hostedColour); };
    }

    QImage render(const NonClientPaintSource &paint, Qt::WindowFrameSection section) const
    {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(backdrop);
        QPainter painter(&image);
        paintNonClientArea(&painter, paint, section);
        return image;
    }

    // QWidget::setStyle() does not take ownership. Members are destroyed in reverse order, so the
    // style has to be declared before the window that uses it.
    CommonStyle style{ QStringLiteral("Fusion") };
    QWidget window;
    WindowTitleBar *titleBar = nullptr;
};

int darkPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    // bottom() and right() are the last row and column inside a QRect, hence the <=. For an empty
    // rectangle they lie before top() and left(), and the count is 0.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100 && image.pixelColor(x, y) != hostedColour ? 1 : 0;
    }
    return count;
}
} // namespace

void tst_WindowTitleBarPaint::nonClientSections_data()
{
    QTest::addColumn<Qt::WindowFrameSection>("section");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("frame");
    QTest::newRow("everything") << Qt::NoSection << true << true;
    QTest::newRow("title bar") << Qt::TitleBarArea << true << false;
    // A single border section stands for the frame here: the left edge must be painted and the
    // title bar must not.
    QTest::newRow("left border") << Qt::LeftSection << false << true;
}

void tst_WindowTitleBarPaint::nonClientSections()
{
    QFETCH(Qt::WindowFrameSection, section);
    QFETCH(bool, titleBar);
    QFETCH(bool, frame);
    FramelessWindow frameless;
    const QImage image = frameless.render(frameless.source(), section);
    // The probes are the middle of the 30-pixel title bar, the single column of the left border,
    // and a point well inside the client.
    QCOMPARE(image.pixelColor(200, 15) != backdrop, titleBar);
    QCOMPARE(image.pixelColor(0, 100) != backdrop, frame);
    QCOMPARE(image.pixelColor(200, 100), backdrop); // the client is left alone
}

void tst_WindowTitleBarPaint::hostedWidget_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("captionShown");
    QTest::newRow("left") << int(TitleBarWidgetAlignLeft) << true;
    QTest::newRow("right") << int(TitleBarWidgetAlignRight) << true;
    // The widget takes the full label, so the placement leaves a caption rectangle without width
    // and no text may appear.
    QTest::newRow("client") << int(TitleBarWidgetAlignClient) << false;
}

void tst_WindowTitleBarPaint::hostedWidget()
{
    QFETCH(int, align);
    QFETCH(bool, captionShown);
    FramelessWindow frameless;
    NonClientPaintSource paint = frameless.source();
    frameless.host(paint, align, QSize(80, 20));
    const QImage image = frameless.render(paint, Qt::NoSection);
    const QRect label = frameless.labelRect(paint);
    QVERIFY(label.isValid());
    // Text only inside the caption's share of the title bar.
    const QRegion outside = QRegion(label) - QRegion(paint.captionRect);
    // Subtracting the caption's share can leave several rectangles, so the dark pixels are added
    // up over them. For the client alignment the whole label is searched.
    int stray = 0;
    for (const QRect &rect : outside)
        stray += darkPixels(image, rect);
    QCOMPARE(stray, 0);
    QCOMPARE(darkPixels(image, paint.captionRect & label) > 0, captionShown);
    // Only the client alignment has to cover the label's centre; for the other two the condition
    // holds whatever the pixel is.
    QVERIFY(image.pixelColor(label.center().x(), 15) == hostedColour || align != TitleBarWidgetAlignClient);
}

void tst_WindowTitleBarPaint::nonClientRegion()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    const QRegion nonClient = QRegion(0, 0, 40, 40) - QRegion(4, 10, 32, 26);
    QPainter painter(&image);
    bool painted = false;
    // The event covers x 0..19 and the client is x 4..35, y 10..35. The callback fills the whole
    // image, so the pixels that stay blue below show that the clip combines both regions.
    paintNonClientRegion(&painter, nonClient, QRegion(0, 0, 20, 40), [&](QPainter *p) {
        painted = true;
        p->fillRect(0, 0, 40, 40, Qt::red); // clipped to the asked non-client part
    });
    QVERIFY(painted);
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(image.pixelColor(1, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::blue)); // client
    QCOMPARE(image.pixelColor(30, 5), QColor(Qt::blue)); // outside the event
    bool again = false;
    // This event lies entirely in the client, so nothing is left to paint and the callback must
    // not be called.
    paintNonClientRegion(&painter, nonClient, QRegion(10, 20, 5, 5), [&](QPainter *) { again = true; });
    QVERIFY(!again);
    painter.end();

    // Without anything painted on top, the non-client part ends transparent.
    image.fill(Qt::blue);
    painter.begin(&image);
    // The braces pass an empty callback, so what remains visible is the clearing of the region.
    // The event is the non-client region itself.
    paintNonClientRegion(&painter, nonClient, nonClient, {});
    painter.end();
    QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::blue));
}

void tst_WindowTitleBarPaint::extendedViewGeometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("no margins") << QSizeF(400, 300) << QMargins() << QRect(0, 0, 400, 300);
    // The left and right margins are both added to the width, 400 + 8 + 8 = 416, while the origin
    // stays at (0, 0).
    QTest::newRow("maximize margins") << QSizeF(400, 300) << QMargins(8, 8, 8, 8) << QRect(0, 0, 416, 316);
    // The result is in whole pixels, rounded to the nearest: 400.4 + 1 + 3 gives 404 and 300.6 + 2
    // + 4 gives 307.
    QTest::newRow("fractional size") << QSizeF(400.4, 300.6) << QMargins(1, 2, 3, 4) << QRect(0, 0, 404, 307);
}

void tst_WindowTitleBarPaint::extendedViewGeometry()
{
    QFETCH(QSizeF, size);
    QFETCH(QMargins, margins);
    QFETCH(QRect, expected);
    // The qualifier is needed: inside this slot the plain name would find the member function of
    // the same name first.
    QCOMPARE(ZvlPrivate::extendedViewGeometry(size, margins), expected);
}

void tst_WindowTitleBarPaint::extendedView_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QMargins>("margins");
    QTest::newRow("plain") << false << QMargins();
    QTest::newRow("maximize margins") << false << QMargins(5, 6, 0, 0);
    QTest::newRow("full screen") << true << QMargins(5, 6, 0, 0);
}

void tst_WindowTitleBarPaint::extendedView()
{
    QFETCH(bool, fullScreen);
    QFETCH(QMargins, margins);
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // Non-client: a 10-pixel title strip over a 40-pixel-wide window.
    const QRegion nonClient(0, 0, 40, 10);
    QPainter painter(&image);
    // The callback fills more than the image, even if the painter is shifted, so the limits seen
    // below come from the clip. Passing the full image as the event leaves the strip as the
    // limiting region.
    paintExtendedView(&painter, nonClient, QRegion(0, 0, 60, 60), margins, fullScreen,
                      [](QPainter *p) { p->fillRect(-20, -20, 100, 100, Qt::red); });
    painter.end();
    // In full screen there is no title strip, so the whole image has to stay blue.
    const QColor strip = fullScreen ? QColor(Qt::blue) : QColor(Qt::red);
    // The strip moves by the left and top margins: with 5 and 6 it covers x 5..44, y 6..15. Two
    // opposite corners are probed, then a pixel just below it and one just to its right.
    QCOMPARE(image.pixelColor(margins.left(), margins.top()), strip);
    QCOMPARE(image.pixelColor(margins.left() + 39, margins.top() + 9), strip);
    QCOMPARE(image.pixelColor(margins.left() + 10, margins.top() + 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(margins.left() + 40, margins.top()), QColor(Qt::blue));
}

void tst_WindowTitleBarPaint::materialBehindWindow()
{
    QWidget widget;
    widget.resize(10, 10);
    // Green and as large as the available screen area, so that it can be told apart from the blue
    // image wherever a part of it is drawn.
    QPixmap background(zvl_availableGeometry(nullptr).size());
    background.fill(Qt::green);
    QVERIFY(!makeBehindWindowBackground().isNull());
    QCOMPARE(makeBehindWindowBackground().size(), background.size());
    QCOMPARE(makeBehindWindowBackground().toImage().pixelColor(0, 0).alpha(), 0);

    for (Zarvel::BackdropWindowEffect effect : { Zarvel::NoBackdrop, Zarvel::Acrylic }) {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::blue);
        QPainter painter(&image);
        paintMaterialBehindWindow(&painter, &widget, effect, background);
        // A null widget must be accepted, and the pixel has to end up with the same expected
        // colour as with the widget alone.
        paintMaterialBehindWindow(&painter, nullptr, effect, background);
        painter.end();
        // Without a backdrop the blue stays. With Acrylic the area is cleared to transparent where
        // blur behind the window is supported, and otherwise the green background is drawn.
        QColor expected = Qt::blue;
        if (effect != Zarvel::NoBackdrop)
            expected = zvl_blurBehindSupported() ? QColor(0, 0, 0, 0) : QColor(Qt::green);
        QCOMPARE(image.pixelColor(5, 5).rgba(), expected.rgba());
    }
}

void tst_WindowTitleBarPaint::renderPng()
{
    // The frameless window as it paints itself: without and with a hosted widget.
    FramelessWindow frameless;
    // Two windows of 400x200 with 10 white rows after each: the first starts at y 0, the second at
    // 210.
    QImage sheet(400, 420, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    NonClientPaintSource plain = frameless.source();
    painter.drawImage(0, 0, frameless.render(plain, Qt::NoSection));
    NonClientPaintSource hosted = frameless.source();
    frameless.host(hosted, TitleBarWidgetAlignLeft, QSize(90, 22));
    // The hover is set in the source directly, so no mouse event is needed to get the highlighted
    // button.
    hosted.titleBar.hoverSubControl = QStyle::SC_TitleBarCloseButton;
    painter.drawImage(0, 210, frameless.render(hosted, Qt::NoSection));
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("windowtitlebarpaint.png"));
    // The image goes into the current directory, so the test also fails if that cannot be written.
    QVERIFY(sheet.save(path));
    qInfo("rendered %s", qPrintable(path));

    // What the sheet must show: in both windows a painted title bar and
    // frame around the untouched client, the caption, and the close button;
    // in the second the hosted block and the close button hovered.
    const QRect close = frameless.rectOf(plain, QStyle::SC_TitleBarCloseButton);
    QVERIFY(close.isValid());
    const auto count = [&sheet](const QRect &rect, const std::function<bool(const QColor &)> &test) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += test(sheet.pixelColor(x, y)) ? 1 : 0;
        }
        return n;
    };
    const auto isHosted = [](const QColor &c) { return c == hostedColour; };
    const auto isRed = [](const QColor &c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    for (int top : { 0, 210 }) {
        const bool second = top != 0;
        const QRect window(0, top, 400, 200);
        QCOMPARE(sheet.pixelColor(200, top + 100), backdrop);
        QVERIFY(sheet.pixelColor(200, top + 5) != backdrop);
        QVERIFY(sheet.pixelColor(0, top + 100) != backdrop);
        QVERIFY(darkPixels(sheet, frameless.labelRect(plain).translated(0, top)) > 20);
        // The hosted block is 90x22, or 1980 pixels. More than 800 of its colour must be found in
        // the second window, and not more than that in the first.
        QCOMPARE(count(window, isHosted) > 80 * 20 / 2, second);
        // The hovered close button has to be red over more than half of its area, while the one in
        // the plain window may not have a single red pixel.
        const int red = count(close.translated(0, top), isRed);
        QVERIFY2(second ? red > close.width() * close.height() / 2 : red == 0, qPrintable(QString::number(red)));
    }
}

QTEST_MAIN(tst_WindowTitleBarPaint)
#include "tst_windowtitlebarpaint.moc"
