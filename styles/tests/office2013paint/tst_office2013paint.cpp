// SPDX-License-Identifier: MIT
// The Office 2013 look's painting of the standard controls, element by
// element with hand-built options, read back pixel by pixel.
#include <office2013style.h>
#include <office2013style_p.h>
#include <stylehelper.h>

#include <stylesample.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstyleoption.h>

// A stand-in carrying the bare class name the look recognises.
class RibbonGroup : public QWidget
{
    Q_OBJECT
};

// Passed as the widget when the zoom slider is measured and drawn. It is a plain QWidget and not a
// QSlider, so range, position and direction reach the style through the option alone. Q_OBJECT has
// to stay: without it the meta-object would report the class as QWidget.
class RibbonSliderSlider : public QWidget
{
    Q_OBJECT
};

namespace
{
// The colour a pixel must still have where the style painted nothing, so it has to agree with what
// StyleSample::render puts under the picture. It differs from the colours in testPalette, which
// lets a test tell an unpainted pixel from a painted one.
const QColor background(0x12, 0x34, 0x56);

// Gives the roles set here easily told values, so that a pixel read back shows which role painted
// it. The three colour groups get the same values: a disabled option then differs from an enabled
// one by the style's own decisions and not by its palette. Base and Midlight are left out, and
// tests that depend on them set them on their own option.
QPalette testPalette()
{
    QPalette palette;
    const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    for (QPalette::ColorGroup g : groups) {
        palette.setColor(g, QPalette::Window, QColor(0xF0F0F0));
        palette.setColor(g, QPalette::Text, QColor(0x202020));
        palette.setColor(g, QPalette::Shadow, QColor(0xC8C8C8));
        palette.setColor(g, QPalette::Dark, QColor(0x909090));
        palette.setColor(g, QPalette::Light, QColor(0xDADADA));
        palette.setColor(g, QPalette::Highlight, QColor(0xCCE0F8));
        palette.setColor(g, QPalette::Button, QColor(0xFAFAFA));
    }
    return palette;
}

// Fills the fields common to all style options and leaves the rest at the defaults of the concrete
// type. The template argument matters beyond its fields: its constructor stamps the option's type,
// by which qstyleoption_cast accepts or refuses it.
template <typename Option>
Option makeOption(const QRect &rect, QStyle::State state)
{
    Option option;
    option.rect = rect;
    option.state = state;
    option.palette = testPalette();
    return option;
}
} // namespace

// Some tests go through the public QStyle calls, others call a single drawing hook of the private
// class through d(). A hook answers true when it has taken the element, even if it painted
// nothing, and false when it declines; both answers are checked here.
class tst_Office2013Paint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void frame();
    void statusBar_data();
    void statusBar();
    void pushButton_data();
    void pushButton();
    void pushButtonWithOwnBase();
    void checkBox_data();
    void checkBox();
    void radioButtonDot_data();
    void radioButtonDot();
    void lineEditBorder_data();
    void lineEditBorder();
    void scrollBarHooksStepAsideWhenIgnored();
    void scrollBarParts();
    void spinBoxRects_data();
    void spinBoxRects();
    void ribbonGroupSeparator();
    void menuSeparator();
    void sizeGrip_data();
    void sizeGrip();
    void headerSection();
    void toolBarHandle();
    void branchWithoutChildren();
    void arrowsInMenusGoElsewhere();
    void zoomSliderFollowsDirection_data();
    void zoomSliderFollowsDirection();

private:
    // Owned by the application once init() has installed it, so it is not deleted here. It points
    // to a new object for each test function and data row.
    Office2013Style *m_style = nullptr;
    // The downcast holds because init() installs nothing but an Office2013Style.
    Office2013StylePrivate *d() const
    {
        return static_cast<Office2013StylePrivate *>(CommonStylePrivate::get(m_style));
    }
    QColor accent() const { return m_style->accentColor(); }
    // Asks the look itself for the expected highlight colour, so the tests check which colour is
    // used in which state and not its numeric value. The first flag is pressed against hovered;
    // the second, false here and true in border(), picks the edge instead of the inside.
    QColor fill(bool pressed) const { return d()->buttonHighlightColor(testPalette(), pressed, false, nullptr); }
    QColor border(bool pressed) const { return d()->buttonHighlightColor(testPalette(), pressed, true, nullptr); }
};

// Qt Test calls this before each test function and again before each data row. The new style keeps
// a theme, accent colour or ignored scroll bars set by one row from reaching the next.
// QApplication::setStyle takes ownership and deletes the style installed before, so a pointer to
// the old one must not be kept across rows.
void tst_Office2013Paint::init()
{
    m_style = new Office2013Style;
    QApplication::setStyle(m_style);
}

void tst_Office2013Paint::frame()
{
    // The image is two pixels wider and higher than the frame, so column 20 lies just outside the
    // rectangle and shows whether the line spills over. Column 19 and row 11 are the last ones
    // inside.
    const auto option = makeOption<QStyleOptionFrame>(QRect(0, 0, 20, 12), QStyle::State_Enabled);
    const QImage image = StyleSample::render(QSize(22, 14), [&](QPainter *p) {
        m_style->drawPrimitive(QStyle::PE_Frame, &option, p, nullptr);
    });
    // The line is Shadow darkened: darker(140) divides the brightness by 1.4, which takes 200
    // (0xC8) to about 143.
    const QColor line = QColor(0xC8C8C8).darker(140);
    ZVL_COMPARE_PIXEL(image, 0, 5, line, 0);
    ZVL_COMPARE_PIXEL(image, 19, 5, line, 0);
    ZVL_COMPARE_PIXEL(image, 8, 11, line, 0);
    ZVL_COMPARE_PIXEL(image, 8, 5, background, 0);
    ZVL_COMPARE_PIXEL(image, 20, 5, background, 0);
}

void tst_Office2013Paint::statusBar_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("accented");
    QTest::newRow("White") << int(Office2013Style::White) << true;
    QTest::newRow("Gray") << int(Office2013Style::Gray) << true;
    // Dark is the theme whose status bar takes the palette's Window colour; White and Gray take
    // the accent colour.
    QTest::newRow("Dark") << int(Office2013Style::Dark) << false;
}

void tst_Office2013Paint::statusBar()
{
    QFETCH(int, theme);
    QFETCH(bool, accented);
    m_style->setTheme(Office2013Style::Theme(theme));
    const auto option = makeOption<QStyleOption>(QRect(0, 0, 30, 10), QStyle::State_Enabled);
    const QImage image = StyleSample::render(QSize(30, 10), [&](QPainter *p) {
        m_style->drawPrimitive(QStyle::PE_PanelStatusBar, &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 15, 5, accented ? accent() : QColor(0xF0F0F0), 0);
}

void tst_Office2013Paint::pushButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("kind"); // 0 plain, 1 pressed, 2 hovered, 3 focused
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("plain") << enabled << 0;
    QTest::newRow("sunken") << (enabled | int(QStyle::State_Sunken)) << 1;
    QTest::newRow("on") << (enabled | int(QStyle::State_On)) << 1;
    QTest::newRow("hovered") << (enabled | int(QStyle::State_MouseOver)) << 2;
    QTest::newRow("focused") << (enabled | int(QStyle::State_HasFocus)) << 3;
    // Without State_Enabled the sunken flag must have no effect, so the plain colours are
    // expected.
    QTest::newRow("disabled and sunken") << int(QStyle::State_Sunken) << 0;
}

void tst_Office2013Paint::pushButton()
{
    QFETCH(int, state);
    QFETCH(int, kind);
    const auto option = makeOption<QStyleOptionButton>(QRect(0, 0, 40, 20), QStyle::State(state));
    const QImage image = StyleSample::render(QSize(40, 20), [&](QPainter *p) {
        // QVERIFY inside the lambda returns from the lambda only. A refusal marks the test as
        // failed, yet the pixel checks below still run on whatever was painted.
        QVERIFY(d()->drawPanelButtonCommand(&option, p, nullptr));
    });
    // The plain button is Button inside a Dark edge. Pressing and hovering replace both colours,
    // while focus replaces the edge alone and leaves the inside as it was.
    QColor inside(0xFAFAFA);
    QColor edge(0x909090);
    if (kind == 1) {
        inside = fill(true);
        edge = border(true);
    } else if (kind == 2) {
        inside = fill(false);
        edge = border(false);
    } else if (kind == 3) {
        edge = accent();
    }
    ZVL_COMPARE_PIXEL(image, 20, 10, inside, 0);
    ZVL_COMPARE_PIXEL(image, 0, 10, edge, 0);
    // The bottom right corner pixel has the full edge colour, so the outline is square and reaches
    // the last row and column of the rectangle.
    ZVL_COMPARE_PIXEL(image, 39, 19, edge, 0);
}

// Two cases in which the hook must answer false: a palette that brings its own Base brush, and an
// option that is no QStyleOptionButton. Only the answers count, so the image is neither filled nor
// read; it is there to give the painter a device.
void tst_Office2013Paint::pushButtonWithOwnBase()
{
    auto option = makeOption<QStyleOptionButton>(QRect(0, 0, 40, 20), QStyle::State_Enabled);
    option.palette.setBrush(QPalette::Active, QPalette::Base, QColor(Qt::yellow));
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QVERIFY(!d()->drawPanelButtonCommand(&option, &painter, nullptr));
    auto other = makeOption<QStyleOptionFrame>(QRect(0, 0, 40, 20), QStyle::State_Enabled);
    QVERIFY(!d()->drawPanelButtonCommand(&other, &painter, nullptr));
}

void tst_Office2013Paint::checkBox_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("edge");
    const QColor highlight(0xCCE0F8);
    // Derived with the same helper and the amount 0.14, so that the hovered edge and the sunken
    // inside are compared with a computed shade of Highlight.
    const QColor highlightDark = QColor::fromRgb(StyleHelper::colorMakeDarker(highlight.rgb(), 0.14));
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("plain") << (enabled | int(QStyle::State_Off)) << QColor(0xF0F0F0) << QColor(0x202020);
    QTest::newRow("hovered") << (enabled | int(QStyle::State_Off) | int(QStyle::State_MouseOver)) << highlight
                             << highlightDark;
    QTest::newRow("sunken") << (enabled | int(QStyle::State_Off) | int(QStyle::State_Sunken)) << highlightDark
                            << highlightDark;
    // In the two disabled rows the inside still follows the hovered or sunken flag, but the edge
    // stays at the Text colour. Being enabled thus decides the edge only.
    QTest::newRow("disabled hovered") << (int(QStyle::State_Off) | int(QStyle::State_MouseOver)) << highlight
                                      << QColor(0x202020);
    QTest::newRow("disabled sunken") << (int(QStyle::State_Off) | int(QStyle::State_Sunken)) << highlightDark
                                     << QColor(0x202020);
}

void tst_Office2013Paint::checkBox()
{
    QFETCH(int, state);
    QFETCH(QColor, inside);
    QFETCH(QColor, edge);
    // The 13 by 13 box sits in a 16 by 16 image, so the pixel at 14, 14 is outside it and must
    // keep the background.
    const auto option = makeOption<QStyleOptionButton>(QRect(0, 0, 13, 13), QStyle::State(state));
    const QImage image = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorCheckBox(&option, p, nullptr));
    });
    // The box is drawn half a pixel in, so its edges fall on whole pixels.
    ZVL_COMPARE_PIXEL(image, 6, 0, edge, 3);
    ZVL_COMPARE_PIXEL(image, 0, 6, edge, 3);
    ZVL_COMPARE_PIXEL(image, 6, 6, inside, 3);
    ZVL_COMPARE_PIXEL(image, 14, 14, background, 0);
}

void tst_Office2013Paint::radioButtonDot_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dot");
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("off") << (enabled | int(QStyle::State_Off)) << false;
    QTest::newRow("on") << (enabled | int(QStyle::State_On)) << true;
    // A button held down shows the dot before it is checked, so State_Sunken is enough even with
    // State_Off.
    QTest::newRow("pressed, not checked") << (enabled | int(QStyle::State_Off) | int(QStyle::State_Sunken)) << true;
}

void tst_Office2013Paint::radioButtonDot()
{
    QFETCH(int, state);
    QFETCH(bool, dot);
    const auto option = makeOption<QStyleOptionButton>(QRect(0, 0, 15, 15), QStyle::State(state));
    const QImage image = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorRadioButton(&option, p, nullptr));
    });
    // The ring's inside colour just off the centre, against the centre.
    const QRgb ring = image.pixel(8, 3);
    const QRgb centre = image.pixel(8, 8);
    // Compares two pixels of the same picture, not a fixed colour: when the centre is within 12 of
    // the inside just under the ring there is no dot, and a larger difference means there is one.
    // The test so needs no knowledge of the dot's colour.
    QCOMPARE(!StyleSample::near(centre, QColor::fromRgba(ring), 12), dot);
}

void tst_Office2013Paint::lineEditBorder_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("accented");
    const int enabled = int(QStyle::State_Enabled);
    QTest::newRow("idle") << enabled << false;
    QTest::newRow("hovered") << (enabled | int(QStyle::State_MouseOver)) << true;
    QTest::newRow("focused") << (enabled | int(QStyle::State_HasFocus)) << true;
    // Focus gives the accent border only together with State_Enabled; a disabled field keeps the
    // Dark one.
    QTest::newRow("disabled, focused") << int(QStyle::State_HasFocus) << false;
}

void tst_Office2013Paint::lineEditBorder()
{
    QFETCH(int, state);
    QFETCH(bool, accented);
    const auto option = makeOption<QStyleOptionFrame>(QRect(0, 0, 30, 16), QStyle::State(state));
    const QImage image = StyleSample::render(QSize(30, 16), [&](QPainter *p) {
        QVERIFY(d()->drawFrameLineEdit(&option, p, nullptr));
    });
    // Samples the top edge and the last column, where the idle border is the palette's Dark
    // colour.
    ZVL_COMPARE_PIXEL(image, 15, 0, accented ? accent() : QColor(0x909090), 0);
    ZVL_COMPARE_PIXEL(image, 29, 8, accented ? accent() : QColor(0x909090), 0);
    // The inside belongs to the editor.
    ZVL_COMPARE_PIXEL(image, 15, 8, background, 0);
}

void tst_Office2013Paint::scrollBarHooksStepAsideWhenIgnored()
{
    // The same option serves before and after the switch. The hooks that accept it at first and
    // decline it later can therefore only be reacting to setScrollBarsIgnored.
    auto option = makeOption<QStyleOptionSlider>(QRect(0, 0, 14, 100), QStyle::State_Enabled);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.pageStep = 10;
    QImage image(14, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QVERIFY(d()->drawScrollBar(&option, &painter, nullptr));
    QVERIFY(d()->drawScrollBarSlider(&option, &painter, nullptr));
    QVERIFY(d()->drawScrollBarAddSubPage(QStyle::CE_ScrollBarAddPage, &option, &painter, nullptr));
    m_style->setScrollBarsIgnored(true);
    QVERIFY(!d()->drawScrollBar(&option, &painter, nullptr));
    QVERIFY(!d()->drawScrollBarSlider(&option, &painter, nullptr));
    QVERIFY(!d()->drawScrollBarAddSubLine(QStyle::CE_ScrollBarAddLine, &option, &painter, nullptr));
    QVERIFY(!d()->drawScrollBarAddSubPage(QStyle::CE_ScrollBarAddPage, &option, &painter, nullptr));
}

void tst_Office2013Paint::scrollBarParts()
{
    auto option = makeOption<QStyleOptionSlider>(QRect(0, 0, 14, 120), QStyle::State_Enabled);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.pageStep = 20;
    // At position 0 the thumb lies at the upper end of its travel, which leaves groove below it
    // for the last sample, six pixels under the thumb.
    option.sliderPosition = 0;
    option.subControls = QStyle::SC_All;
    const QImage image = StyleSample::render(QSize(14, 120), [&](QPainter *p) {
        m_style->drawComplexControl(QStyle::CC_ScrollBar, &option, p, nullptr);
    });
    // The thumb's place is asked from the style with the option that was drawn, so the samples
    // follow its geometry and the test also shows that painting and subControlRect agree.
    const QRect slider = m_style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    QVERIFY(slider.isValid());
    // The thumb is Window inside a darker Shadow outline; the groove shows Shadow.
    ZVL_COMPARE_PIXEL(image, slider.center().x(), slider.center().y(), QColor(0xF0F0F0), 0);
    ZVL_COMPARE_PIXEL(image, slider.left(), slider.center().y(), QColor(0xC8C8C8).darker(140), 0);
    ZVL_COMPARE_PIXEL(image, 7, slider.bottom() + 6, QColor(0xC8C8C8), 0);
}

// The corners are inclusive. Without a frame the up button starts at 80 - 14 + 2 = 68 and ends at
// 68 + 13 = 81; the frame moves it 3 to the left, to 65..78. The height is halved between the
// buttons: 24 rows give 0..11 and 12..23, and the 18 rows left inside the frame give 3..11 and
// 12..20.
void tst_Office2013Paint::spinBoxRects_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::addColumn<QRect>("edit");
    // 80 x 24 at the origin: bw 14, x = W - 14 + 2.
    QTest::newRow("framed") << true << true << QRect(QPoint(65, 3), QPoint(78, 11)) << QRect(QPoint(65, 12), QPoint(78, 20))
                            << QRect(QPoint(3, 3), QPoint(62, 20));
    QTest::newRow("frameless") << false << true << QRect(QPoint(68, 0), QPoint(81, 11))
                               << QRect(QPoint(68, 12), QPoint(81, 23)) << QRect(QPoint(0, 0), QPoint(67, 23));
    // With no buttons the style has to return a default QRect, since QCOMPARE tells apart two
    // empty rectangles with different coordinates. The edit field then fills the space inside the
    // frame, 3..76 across.
    QTest::newRow("no buttons") << true << false << QRect() << QRect() << QRect(QPoint(3, 3), QPoint(76, 20));
}

void tst_Office2013Paint::spinBoxRects()
{
    QFETCH(bool, frame);
    QFETCH(bool, buttons);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    QFETCH(QRect, edit);
    auto option = makeOption<QStyleOptionSpinBox>(QRect(0, 0, 80, 24), QStyle::State_Enabled);
    option.frame = frame;
    option.buttonSymbols = buttons ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
    QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr), up);
    QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, nullptr), down);
    QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, nullptr), edit);
    QCOMPARE(m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxFrame, nullptr), option.rect);
    // Right to left mirrors the buttons to the left end.
    option.direction = Qt::RightToLeft;
    const QRect mirrored = m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr);
    // visualRect reflects the rectangle within the option's: the framed up button at 65..78 of
    // 0..79 lands at 1..14. The case without buttons is kept apart because visualRect would shift
    // the default QRect as well, and the result would no longer equal QRect().
    QCOMPARE(mirrored, buttons ? QStyle::visualRect(Qt::RightToLeft, option.rect, up) : QRect());
}

void tst_Office2013Paint::ribbonGroupSeparator()
{
    RibbonGroup group;
    // The group box option is the type that gets the line painted. The rectangle is 9 wide so that
    // it has a true middle column, 4, with 3 and 5 to show that the line is one pixel wide.
    auto option = makeOption<QStyleOptionGroupBox>(QRect(0, 0, 9, 40), QStyle::State_Enabled);
    const QImage image = StyleSample::render(QSize(9, 40), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorToolBarSeparator(&option, p, &group));
    });
    // The first, middle and last rows show that the line runs the full height without a margin.
    for (int y : { 0, 20, 39 }) {
        ZVL_COMPARE_PIXEL(image, 4, y, QColor(0xC8C8C8), 0);
        ZVL_COMPARE_PIXEL(image, 3, y, background, 0);
        ZVL_COMPARE_PIXEL(image, 5, y, background, 0);
    }
    // Any other option in a ribbon group is taken and not painted.
    const auto plain = makeOption<QStyleOption>(QRect(0, 0, 9, 40), QStyle::State_Enabled);
    const QImage empty = StyleSample::render(QSize(9, 40), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorToolBarSeparator(&plain, p, &group));
    });
    ZVL_COMPARE_PIXEL(empty, 4, 20, background, 0);
}

void tst_Office2013Paint::menuSeparator()
{
    QMenu menu;
    auto option = makeOption<QStyleOptionMenuItem>(QRect(0, 0, 100, 9), QStyle::State_Enabled);
    option.menuItemType = QStyleOptionMenuItem::Separator;
    // The line starts after the icon column, so the expected start is taken from the style's own
    // metric and not from a fixed number.
    const int indent = m_style->pixelMetric(QStyle::PM_ToolBarIconSize, &option, &menu);
    const QImage image = StyleSample::render(QSize(100, 9), [&](QPainter *p) {
        QVERIFY(d()->drawMenuItem(&option, p, &menu));
    });
    // The separator is a single row just above the middle: 9 / 2 is 4 in whole numbers, less 1
    // gives row 3. It runs from indent + 2 to column 96, which leaves three columns of the 100
    // free at the right.
    const int y = 9 / 2 - 1;
    ZVL_COMPARE_PIXEL(image, indent + 2, y, QColor(0xDADADA), 0);
    ZVL_COMPARE_PIXEL(image, 96, y, QColor(0xDADADA), 0);
    ZVL_COMPARE_PIXEL(image, 97, y, background, 0);
    ZVL_COMPARE_PIXEL(image, indent + 1, y, background, 0);
    ZVL_COMPARE_PIXEL(image, 50, y + 1, background, 0);
}

// The dots must stand out from the accent colour: white on a dark accent, grey on a light one.
void tst_Office2013Paint::sizeGrip_data()
{
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QColor>("dots");
    QTest::newRow("dark accent") << QColor(0x2B579A) << QColor(Qt::white);
    QTest::newRow("light accent") << QColor(0xE0E0E0) << QColor(Qt::gray);
}

void tst_Office2013Paint::sizeGrip()
{
    QFETCH(QColor, accent);
    QFETCH(QColor, dots);
    // Has to come before the drawing, since the accent in force at that moment decides the colour
    // of the dots.
    m_style->setAccentColor(accent);
    const auto option = makeOption<QStyleOption>(QRect(0, 0, 16, 16), QStyle::State_Enabled);
    const QImage image = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d()->drawSizeGrip(&option, p, nullptr));
    });
    int painted = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            painted += StyleSample::near(image.pixel(x, y), dots, 0);
    }
    // Six dots of four pixels make 24 exact matches. The count excludes stray or missing dots, and
    // the samples below fix the shape: a triangle filling the lower right, with nothing at the
    // upper left.
    QCOMPARE(painted, 6 * 4);
    ZVL_COMPARE_PIXEL(image, 13, 13, dots, 0);
    ZVL_COMPARE_PIXEL(image, 5, 13, dots, 0);
    ZVL_COMPARE_PIXEL(image, 13, 5, dots, 0);
    ZVL_COMPARE_PIXEL(image, 5, 5, background, 0);
}

void tst_Office2013Paint::headerSection()
{
    // Kind 0 is the plain section, 1 the pressed and 2 the hovered one. The inside changes with
    // the state, while the last column stays the Light dividing line in all three.
    for (int kind = 0; kind < 3; ++kind) {
        QStyle::State state = QStyle::State_Enabled;
        QColor inside(0xFAFAFA);
        if (kind == 1) {
            state |= QStyle::State_Sunken;
            inside = fill(true);
        } else if (kind == 2) {
            state |= QStyle::State_MouseOver;
            inside = fill(false);
        }
        const auto option = makeOption<QStyleOptionHeader>(QRect(0, 0, 40, 20), state);
        const QImage image = StyleSample::render(QSize(40, 20), [&](QPainter *p) {
            QVERIFY(d()->drawHeaderSection(&option, p, nullptr));
        });
        ZVL_COMPARE_PIXEL(image, 20, 10, inside, 0);
        ZVL_COMPARE_PIXEL(image, 39, 10, QColor(0xDADADA), 0);
    }
}

void tst_Office2013Paint::toolBarHandle()
{
    // State_Horizontal describes the tool bar, not the handle: the rectangle is narrow and tall,
    // and the dots run down it.
    auto option = makeOption<QStyleOption>(QRect(0, 0, 8, 20), QStyle::State_Enabled | QStyle::State_Horizontal);
    // testPalette does not set Midlight, so it gets a value here that no other role shares.
    option.palette.setColor(QPalette::Midlight, QColor(0x445566));
    const QImage image = StyleSample::render(QSize(8, 20), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorToolBarHandle(&option, p, nullptr));
    });
    // Dots at offsets 4, 8, 12 (below 20 - 3): Midlight at (2, o), Window at (3, o + 1) on top of it.
    for (int o : { 4, 8, 12 }) {
        ZVL_COMPARE_PIXEL(image, 2, o, QColor(0x445566), 0);
        // Samples the far corner of the upper dot, which lies clear of the Midlight one below it.
        ZVL_COMPARE_PIXEL(image, 4, o + 2, QColor(0xF0F0F0), 0);
    }
    ZVL_COMPARE_PIXEL(image, 2, 16, background, 0);
}

// An item without State_Children has nothing to expand. The hook must still answer true, and the
// scan over the whole image shows that it painted nothing at all.
void tst_Office2013Paint::branchWithoutChildren()
{
    const auto leaf = makeOption<QStyleOption>(QRect(0, 0, 16, 16), QStyle::State_Enabled);
    const QImage image = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d()->drawIndicatorBranch(&leaf, p, nullptr));
    });
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            ZVL_COMPARE_PIXEL(image, x, y, background, 0);
    }
}

// The option and the painter are the same in both calls, so the widget alone decides: for a QMenu
// the hook declines the arrow, for another widget it draws it.
void tst_Office2013Paint::arrowsInMenusGoElsewhere()
{
    QMenu menu;
    QWidget other;
    const auto option = makeOption<QStyleOption>(QRect(0, 0, 10, 10), QStyle::State_Enabled);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QVERIFY(!d()->drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &option, &painter, &menu));
    QVERIFY(d()->drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &option, &painter, &other));
}

// Both ends and a point off the middle are covered. At a quarter, a handle that failed to mirror
// would be plainly misplaced, whereas one at the middle would look the same in both directions.
void tst_Office2013Paint::zoomSliderFollowsDirection_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("ticks");
    QTest::newRow("minimum") << 0 << int(QSlider::NoTicks);
    QTest::newRow("a quarter, ticks above") << 25 << int(QSlider::TicksAbove);
    QTest::newRow("maximum, ticks below") << 100 << int(QSlider::TicksBelow);
}

// The status bar's zoom slider painted right to left is the left-to-right
// picture mirrored: the handle starts at the right edge.
void tst_Office2013Paint::zoomSliderFollowsDirection()
{
    QFETCH(int, position);
    QFETCH(int, ticks);
    RibbonSliderSlider slider;
    const QSize size(120, 21);
    QImage images[2];
    QRect handles[2];
    const Qt::LayoutDirection directions[] = { Qt::LeftToRight, Qt::RightToLeft };
    for (int i = 0; i < 2; ++i) {
        auto option = makeOption<QStyleOptionSlider>(QRect(QPoint(0, 0), size), QStyle::State_Enabled);
        // testPalette leaves Base unset, so it is fixed to white here to keep the picture
        // independent of the application's palette.
        option.palette.setColor(QPalette::Base, QColor(0xFFFFFF));
        option.orientation = Qt::Horizontal;
        option.direction = directions[i];
        option.tickPosition = QSlider::TickPosition(ticks);
        option.minimum = 0;
        option.maximum = 100;
        option.sliderPosition = position;
        option.sliderValue = position;
        // As QSlider fills it: a horizontal slider reads the other way round right to left.
        option.upsideDown = directions[i] == Qt::RightToLeft;
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        // The geometry comes from the very option that is painted next, so handle rectangle and
        // picture describe the same state.
        handles[i] = m_style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
        images[i] = StyleSample::render(size, [&](QPainter *p) {
            m_style->drawComplexControl(QStyle::CC_Slider, &option, p, &slider);
        });
    }
    // An empty rectangle would make the mirror comparison and the sample at the handle's centre
    // meaningless, so it is ruled out first.
    QVERIFY(!handles[0].isEmpty());
    QCOMPARE(handles[1], QStyle::visualRect(Qt::RightToLeft, QRect(QPoint(0, 0), size), handles[0]));
    // The handle's white body is where the geometry says, on both sides.
    for (int i = 0; i < 2; ++i)
        ZVL_COMPARE_PIXEL(images[i], handles[i].center().x(), handles[i].center().y(), QColor(0xFFFFFF), 0);
    // Flips left and right only: column x of the first picture comes to 119 - x. Comparing every
    // pixel also covers the groove and the ticks, which the handle checks do not reach; the small
    // tolerance leaves room for rounding at smoothed edges.
    const QImage mirrored = images[0].mirrored(true, false);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            ZVL_COMPARE_PIXEL(images[1], x, y, QColor::fromRgba(mirrored.pixel(x, y)), 2);
    }
}

// Creates the QApplication before running the tests, which setStyle() in init() and the menus and
// widgets made here need. The moc output is included after it because the Q_OBJECT classes are
// defined in this source and not in a header.
QTEST_MAIN(tst_Office2013Paint)
#include "tst_office2013paint.moc"
