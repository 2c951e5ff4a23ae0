// SPDX-License-Identifier: MIT
// The Photoshop look's painting, read back from decoded pixels: every element
// is painted with a hand-built option into an image at the application's
// device pixel ratio (the test also runs with QT_SCALE_FACTOR=2), and pixels
// at known places are compared, within a tolerance, with colours worked out
// here from the look's palette tables.
#include <adobephotoshopstyle.h>
#include <office2013style.h>
#include <ribbonstyleoption.h>

#include <stylesample.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>

#include <functional>

namespace
{
const QColor background(0x12, 0x34, 0x56);

qreal scale()
{
    return qApp->devicePixelRatio();
}

// An image of `size` logical pixels at the application's pixel ratio.
QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw)
{
    const qreal s = scale();
    QImage image(size * s, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(s);
    image.fill(background);
    QPainter painter(&image);
    draw(&painter);
    painter.end();
    return image;
}

// The device pixel at the top-left of logical pixel (x, y).
QRgb at(const QImage &image, int x, int y)
{
    const qreal s = image.devicePixelRatio();
    return image.pixel(int(x * s), int(y * s));
}

bool near(QRgb pixel, const QColor &colour, int tolerance = 3)
{
    return StyleSample::near(pixel, colour, tolerance);
}

QByteArray mismatch(const QImage &image, int x, int y, const QColor &colour)
{
    return QByteArray("(") + QByteArray::number(x) + ", " + QByteArray::number(y) + ") is "
        + StyleSample::describe(at(image, x, y)) + ", expected " + colour.name(QColor::HexArgb).toLatin1();
}

#define CHECK_AT(image, x, y, colour) QVERIFY2(near(at(image, x, y), colour), mismatch(image, x, y, colour).constData())

// The style applied to the application in `theme`, and the palette the
// application gives widgets of `className`.
AdobePhotoshopStyle *applyTheme(int theme)
{
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(theme));
    QApplication::setStyle(style);
    return style;
}

QPalette paletteOf(const char *className)
{
    QPalette palette = QApplication::palette(className);
    palette.setCurrentColorGroup(QPalette::Active);
    return palette;
}

void addThemeRows()
{
    QTest::addColumn<int>("theme");
    const char *const names[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme)
        QTest::newRow(names[theme]) << theme;
}

// The runs of pixels of `colour` along row y (logical), counted at device
// pixels.
int runsInRow(const QImage &image, int y, const QColor &colour)
{
    const int row = int(y * image.devicePixelRatio());
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool hit = near(image.pixel(x, row), colour, 8);
        if (hit && !inside)
            ++runs;
        inside = hit;
    }
    return runs;
}

// The engine's lighter(c, f), worked out here: HSL lightness and saturation
// each grown by the factor.
QColor lighterBy(const QColor &colour, double factor)
{
    const QColor hsl = colour.toHsl();
    const double k = 1.0 + factor;
    return QColor::fromHslF(qMax(0.0, hsl.hslHueF()), qMin(1.0, hsl.hslSaturationF() * k),
                            qMin(1.0, hsl.lightnessF() * k))
        .toRgb();
}

int countColour(const QImage &image, const QColor &colour, int tolerance = 3)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour, tolerance);
    }
    return count;
}
} // namespace

class tst_AdobePhotoshopPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void pushButton_data();
    void pushButton();
    void flatButtons();
    void focusRect();
    void checkAndRadio_data() { addThemeRows(); }
    void checkAndRadio();
    void toolBarHandle();
    void framesAndSeparators();
    void lineEdit_data() { addThemeRows(); }
    void lineEdit();
    void scrollBarParts_data() { addThemeRows(); }
    void scrollBarParts();
    void headerSection();
    void titleBarButtons();
    void sliderHandlePoints_data();
    void sliderHandlePoints();
    void sliderTicksUsePageStep();
    void spinBox_data() { addThemeRows(); }
    void spinBox();
    void menuItems_data() { addThemeRows(); }
    void menuItems();
    void tabShapes_data();
    void tabShapes();
    void viewItemHover();
    void ribbonParts_data() { addThemeRows(); }
    void ribbonParts();
};

void tst_AdobePhotoshopPaint::pushButton_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("darker");
    const char *const names[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme) {
        const QByteArray name(names[theme]);
        const int enabled = QStyle::State_Enabled;
        QTest::newRow((name + " rest").constData()) << theme << enabled << 100;
        QTest::newRow((name + " hover").constData()) << theme << (enabled | QStyle::State_MouseOver) << 120;
        QTest::newRow((name + " pressed").constData()) << theme << (enabled | QStyle::State_Sunken) << 150;
        QTest::newRow((name + " disabled").constData()) << theme << int(QStyle::State_None) << 100;
    }
}

void tst_AdobePhotoshopPaint::pushButton()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(int, darker);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QPushButton pushButton;
    QComboBox notAPushButton;
    QStyleOptionButton option;
    option.palette = paletteOf("QPushButton");
    option.state = QStyle::State(state);
    option.rect = QRect(0, 0, 80, 24);
    const QColor button = option.palette.color(QPalette::Button);
    const QImage pill = paint(QSize(80, 24), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, p, &pushButton);
    });
    const QImage squared = paint(QSize(80, 24), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, p, &notAPushButton);
    });
    CHECK_AT(pill, 40, 12, button.darker(darker));
    CHECK_AT(squared, 40, 12, button.darker(darker));
    // A push button is a pill (radius 12): its corner region is left
    // alone. Other buttons round by 2 pixels only.
    CHECK_AT(pill, 3, 1, background);
    CHECK_AT(pill, 1, 20, background);
    CHECK_AT(squared, 3, 2, button.darker(darker));
    // The edge along the top, away from the corners: Mid, lightened when disabled.
    QColor edge = option.palette.color(QPalette::Mid);
    if (!(state & QStyle::State_Enabled))
        edge = edge.lighter(80);
    CHECK_AT(pill, 40, 0, edge);
}

void tst_AdobePhotoshopPaint::flatButtons()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::DarkGray);
    QPushButton pushButton;
    QStyleOptionButton option;
    option.palette = paletteOf("QPushButton");
    option.state = QStyle::State_Enabled;
    option.rect = QRect(0, 0, 60, 20);
    option.features = QStyleOptionButton::Flat | QStyleOptionButton::DefaultButton;
    const auto render = [&] {
        return paint(QSize(60, 20), [&](QPainter *p) {
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, p, &pushButton);
        });
    };
    // A flat default button: only the black outline with clipped corners.
    QImage image = render();
    const QColor black(0, 0, 0);
    CHECK_AT(image, 30, 1, black);
    CHECK_AT(image, 0, 10, black);
    CHECK_AT(image, 59, 10, black);
    CHECK_AT(image, 30, 18, black);
    CHECK_AT(image, 1, 2, black);
    CHECK_AT(image, 0, 0, background);
    CHECK_AT(image, 0, 1, background);
    CHECK_AT(image, 30, 10, background);
    // A flat button that is not the default: nothing at all.
    option.features = QStyleOptionButton::Flat;
    image = render();
    QCOMPARE(countColour(image, background, 0), image.width() * image.height());
    // Pressed, it shows its panel.
    option.state |= QStyle::State_Sunken;
    image = render();
    CHECK_AT(image, 30, 10, option.palette.color(QPalette::Button).darker(150));
    // The default button's face is its button colour mixed with the
    // highlight, with a highlighted edge.
    option.features = QStyleOptionButton::DefaultButton;
    option.state = QStyle::State_Enabled;
    image = render();
    const QColor b = option.palette.color(QPalette::Button);
    const QColor h = option.palette.color(QPalette::Highlight).lighter(130);
    const QColor mixed(b.red() * 90 / 100 + h.red() * 10 / 100, b.green() * 90 / 100 + h.green() * 10 / 100,
                       b.blue() * 90 / 100 + h.blue() * 10 / 100);
    CHECK_AT(image, 30, 10, mixed);
    CHECK_AT(image, 30, 0, option.palette.color(QPalette::Highlight));
}

void tst_AdobePhotoshopPaint::focusRect()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 40, 20);
    option.backgroundColor = QColor(0xFF, 0x00, 0x00);
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    const auto render = [&] {
        return paint(QSize(40, 20), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, p); });
    };
    // Focus given by the mouse shows nothing.
    QImage image = render();
    QCOMPARE(countColour(image, background, 0), image.width() * image.height());
    // After keyboard navigation: a three-pixel ring in the background colour.
    option.state |= QStyle::State_KeyboardFocusChange;
    image = render();
    CHECK_AT(image, 20, 1, QColor(0xFF, 0x00, 0x00));
    CHECK_AT(image, 1, 10, QColor(0xFF, 0x00, 0x00));
    QVERIFY(!near(at(image, 20, 10), QColor(0xFF, 0x00, 0x00), 40));
}

void tst_AdobePhotoshopPaint::checkAndRadio()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QStyleOptionButton option;
    option.palette = paletteOf("QCheckBox");
    option.rect = QRect(0, 0, 16, 16);
    const QPalette &pal = option.palette;
    const auto render = [&](QStyle::PrimitiveElement pe) {
        return paint(QSize(16, 16), [&](QPainter *p) { style->drawPrimitive(pe, &option, p); });
    };
    // Off: a box of Light lightened, edged by Window lightened.
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    QImage image = render(QStyle::PE_IndicatorCheckBox);
    CHECK_AT(image, 7, 7, pal.color(QPalette::Light).lighter(126));
    CHECK_AT(image, 1, 8, pal.color(QPalette::Window).lighter(110));
    CHECK_AT(image, 0, 8, background);
    // On: filled with ButtonText and marked in Base darkened, away from the mark.
    option.state = QStyle::State_Enabled | QStyle::State_On;
    image = render(QStyle::PE_IndicatorCheckBox);
    CHECK_AT(image, 4, 3, pal.color(QPalette::ButtonText));
    QVERIFY(countColour(image, pal.color(QPalette::Base).darker(120), 12) > 4);
    // Keyboard focus edges it in Highlight.
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    image = render(QStyle::PE_IndicatorCheckBox);
    CHECK_AT(image, 1, 8, pal.color(QPalette::Highlight));
    // Partly checked: a translucent square inset by 13 % plus a pixel; the
    // fill shows unmixed outside it.
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    image = render(QStyle::PE_IndicatorCheckBox);
    CHECK_AT(image, 2, 8, pal.color(QPalette::Light).lighter(126));
    QVERIFY(!near(at(image, 8, 8), pal.color(QPalette::Light).lighter(126), 2));
    // Disabled: Window.
    option.state = QStyle::State_None;
    image = render(QStyle::PE_IndicatorCheckBox);
    CHECK_AT(image, 7, 7, pal.color(QPalette::Window));

    // Radio buttons: the dot in Base darkened on ButtonText when on.
    option.state = QStyle::State_Enabled | QStyle::State_On;
    image = render(QStyle::PE_IndicatorRadioButton);
    CHECK_AT(image, 8, 8, pal.color(QPalette::Base).darker(120));
    CHECK_AT(image, 8, 3, pal.color(QPalette::ButtonText));
    CHECK_AT(image, 0, 0, background);
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    image = render(QStyle::PE_IndicatorRadioButton);
    CHECK_AT(image, 8, 8, pal.color(QPalette::Light));
}

void tst_AdobePhotoshopPaint::toolBarHandle()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::Gray);
    QStyleOption option;
    option.palette = paletteOf("QToolBar");
    option.rect = QRect(0, 0, 30, 30);
    const QColor dot = option.palette.color(QPalette::Light).lighter(126);
    const int pixelsPerDot = int(2 * scale() * scale());
    // Horizontal: two columns of nine dots 2 x 1; vertical: ten columns of two dots 1 x 2.
    option.state = QStyle::State_Horizontal;
    QImage image = paint(QSize(30, 30), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, p);
    });
    QCOMPARE(countColour(image, dot), 18 * pixelsPerDot);
    option.state = QStyle::State_None;
    image = paint(QSize(30, 30), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, p); });
    QCOMPARE(countColour(image, dot), 20 * pixelsPerDot);
}

void tst_AdobePhotoshopPaint::framesAndSeparators()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    // Tool bar separators: a line across the middle, darker when upright.
    QStyleOption option;
    option.palette = paletteOf("QToolBar");
    option.rect = QRect(0, 0, 10, 30);
    option.state = QStyle::State_Horizontal;
    const QColor window = option.palette.color(QPalette::Window);
    QImage image = paint(QSize(10, 30), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, p);
    });
    CHECK_AT(image, 5, 15, window.darker(138));
    CHECK_AT(image, 4, 15, background);
    option.rect = QRect(0, 0, 30, 10);
    option.state = QStyle::State_None;
    image = paint(QSize(30, 10), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, p); });
    CHECK_AT(image, 15, 5, window.darker(110));
    CHECK_AT(image, 15, 4, background);

    // A group box's frame: a Light outline two pixels short at the right and bottom.
    QStyleOptionFrame frame;
    frame.palette = paletteOf("QGroupBox");
    frame.rect = QRect(0, 0, 40, 30);
    frame.lineWidth = 1;
    image = paint(QSize(40, 30), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, p); });
    const QColor light = frame.palette.color(QPalette::Light);
    CHECK_AT(image, 0, 15, light);
    CHECK_AT(image, 38, 15, light);
    CHECK_AT(image, 39, 15, background);
    CHECK_AT(image, 20, 28, light);
    CHECK_AT(image, 20, 29, background);

    // A tool tip: its base framed by its text colour lightened (the base is light).
    QStyleOption tip;
    tip.palette = paletteOf("QTipLabel");
    tip.rect = QRect(0, 0, 40, 20);
    image = paint(QSize(40, 20), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelTipLabel, &tip, p); });
    CHECK_AT(image, 20, 10, tip.palette.color(QPalette::ToolTipBase));
    CHECK_AT(image, 0, 10, lighterBy(tip.palette.color(QPalette::ToolTipText), 2.5));
}

void tst_AdobePhotoshopPaint::lineEdit()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QStyleOptionFrame option;
    option.palette = paletteOf("QLineEdit");
    option.rect = QRect(0, 0, 100, 22);
    option.lineWidth = 1;
    option.state = QStyle::State_Enabled;
    const auto render = [&] {
        return paint(QSize(100, 22), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, p); });
    };
    QImage image = render();
    CHECK_AT(image, 0, 11, option.palette.color(QPalette::Mid));
    CHECK_AT(image, 50, 11, option.palette.color(QPalette::Base));
    option.state |= QStyle::State_HasFocus;
    image = render();
    CHECK_AT(image, 0, 11, option.palette.color(QPalette::Highlight));
    // A line edit inside a combo box gets no panel from the look.
    QComboBox combo;
    combo.setEditable(true);
    image = paint(QSize(100, 22), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, combo.lineEdit());
    });
    QCOMPARE(countColour(image, background, 0), image.width() * image.height());
}

void tst_AdobePhotoshopPaint::scrollBarParts()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QStyleOptionSlider option;
    option.palette = paletteOf("QScrollBar");
    option.orientation = Qt::Vertical;
    option.rect = QRect(0, 0, 14, 40);
    option.state = QStyle::State_Enabled;
    const QPalette &pal = option.palette;
    QImage image = paint(QSize(14, 40), [&](QPainter *p) { style->drawControl(QStyle::CE_ScrollBarAddPage, &option, p); });
    CHECK_AT(image, 7, 20, pal.color(QPalette::Light).lighter(132));
    image = paint(QSize(14, 40), [&](QPainter *p) { style->drawControl(QStyle::CE_ScrollBarSlider, &option, p); });
    CHECK_AT(image, 7, 20, pal.color(QPalette::Button).lighter(125));
    CHECK_AT(image, 0, 20, pal.color(QPalette::Light).lighter(132));
    option.state |= QStyle::State_Sunken;
    image = paint(QSize(14, 40), [&](QPainter *p) { style->drawControl(QStyle::CE_ScrollBarAddLine, &option, p); });
    CHECK_AT(image, 0, 0, pal.color(QPalette::Dark));
}

void tst_AdobePhotoshopPaint::headerSection()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionHeader option;
    option.palette = paletteOf("QHeaderView");
    option.rect = QRect(0, 0, 60, 20);
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    const QColor line = option.palette.color(QPalette::Window).darker(138);
    QImage image = paint(QSize(60, 20), [&](QPainter *p) { style->drawControl(QStyle::CE_HeaderSection, &option, p); });
    CHECK_AT(image, 30, 10, option.palette.color(QPalette::Button).darker(120));
    CHECK_AT(image, 30, 19, line);
    // The divider spans the middle, 15 % short at both ends.
    CHECK_AT(image, 58, 10, line);
    CHECK_AT(image, 59, 10, line.lighter(130));
    CHECK_AT(image, 59, 1, background);
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    image = paint(QSize(60, 20), [&](QPainter *p) { style->drawControl(QStyle::CE_HeaderSection, &option, p); });
    CHECK_AT(image, 30, 10, option.palette.color(QPalette::Button).darker(135));
    // The last section has no divider.
    option.position = QStyleOptionHeader::End;
    option.state = QStyle::State_Enabled;
    image = paint(QSize(60, 20), [&](QPainter *p) { style->drawControl(QStyle::CE_HeaderSection, &option, p); });
    CHECK_AT(image, 59, 10, background);
}

void tst_AdobePhotoshopPaint::titleBarButtons()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionTitleBar option;
    option.palette = paletteOf("QMdiSubWindow");
    option.rect = QRect(0, 0, 300, 26);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.subControls = QStyle::SC_All;
    option.text = QStringLiteral("Window");
    const QColor hoverFill(0xFA, 0xFA, 0xFA); // the close button's configured Highlight, LightGray
    const QColor text = option.palette.color(QPalette::Text);
    const auto render = [&] {
        return paint(QSize(300, 26), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_TitleBar, &option, p); });
    };
    const auto rect = [&](QStyle::SubControl sc) { return style->subControlRect(QStyle::CC_TitleBar, &option, sc, nullptr); };
    const auto hasColour = [](const QImage &image, const QRect &r, const QColor &colour) {
        const qreal s = image.devicePixelRatio();
        for (int y = int(r.top() * s); y < int((r.bottom() + 1) * s); ++y) {
            for (int x = int(r.left() * s); x < int((r.right() + 1) * s); ++x) {
                if (near(image.pixel(x, y), colour, 4))
                    return true;
            }
        }
        return false;
    };

    // Hovered close button: its face turns the configured highlight, and
    // its X is drawn in the text colour.
    option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint;
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    option.state |= QStyle::State_MouseOver;
    QImage image = render();
    QRect close = rect(QStyle::SC_TitleBarCloseButton);
    QVERIFY(close.isValid());
    CHECK_AT(image, close.left() + 2, close.top() + 1, hoverFill);
    QVERIFY(hasColour(image, close, text));
    // Without the close-button hint: no hover, and the X in the disabled text colour.
    option.titleBarFlags &= ~Qt::WindowCloseButtonHint;
    image = render();
    QVERIFY(!near(at(image, close.left() + 2, close.top() + 1), hoverFill, 4));
    QVERIFY(hasColour(image, close, option.palette.color(QPalette::Disabled, QPalette::Text)));

    // A minimized window shows the restore button in place of minimize.
    option.state &= ~QStyle::State_MouseOver;
    option.titleBarFlags |= Qt::WindowCloseButtonHint;
    option.titleBarState = Qt::WindowMinimized;
    image = render();
    const QRect normal = rect(QStyle::SC_TitleBarNormalButton);
    QVERIFY(normal.isValid());
    QVERIFY(hasColour(image, normal, text));

    // The context-help button draws its question mark inside its frame.
    option.titleBarState = 0;
    option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowContextHelpButtonHint | Qt::WindowTitleHint;
    image = render();
    const QRect help = rect(QStyle::SC_TitleBarContextHelpButton);
    QVERIFY(help.isValid());
    QVERIFY(hasColour(image, help.adjusted(2, 1, -2, -2), text));
    // The button frame's sides are the configured Light (#A8A8A8).
    CHECK_AT(image, help.left(), help.top() + 2, QColor(0xA8, 0xA8, 0xA8));

    // PHOTOSHOP_SHOTS=folder keeps a tall title bar with every button, to look at.
    const QString shots = qEnvironmentVariable("PHOTOSHOP_SHOTS");
    if (!shots.isEmpty()) {
        option.rect = QRect(0, 0, 400, 44);
        option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint
            | Qt::WindowShadeButtonHint | Qt::WindowTitleHint;
        for (int state : { 0, int(Qt::WindowMaximized) }) {
            option.titleBarState = state;
            const QImage tall = paint(QSize(400, 44), [&](QPainter *p) {
                style->drawComplexControl(QStyle::CC_TitleBar, &option, p);
            });
            QVERIFY(tall.save(shots + QStringLiteral("/titlebar-%1@%2.png").arg(state).arg(scale())));
        }
    }
}

void tst_AdobePhotoshopPaint::sliderHandlePoints_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("ticks");
    QTest::newRow("horizontal above") << int(Qt::Horizontal) << int(QSlider::TicksAbove);
    QTest::newRow("horizontal below") << int(Qt::Horizontal) << int(QSlider::TicksBelow);
    QTest::newRow("vertical left") << int(Qt::Vertical) << int(QSlider::TicksLeft);
    QTest::newRow("vertical right") << int(Qt::Vertical) << int(QSlider::TicksRight);
}

void tst_AdobePhotoshopPaint::sliderHandlePoints()
{
    QFETCH(int, orientation);
    QFETCH(int, ticks);
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionSlider option;
    option.palette = paletteOf("QSlider");
    option.orientation = Qt::Orientation(orientation);
    option.tickPosition = QSlider::TickPosition(ticks);
    option.minimum = 0;
    option.maximum = 10;
    option.sliderPosition = option.sliderValue = 5;
    option.tickInterval = 5;
    option.state = QStyle::State_Enabled;
    if (orientation == Qt::Vertical)
        option.state |= QStyle::State_None;
    else
        option.state |= QStyle::State_Horizontal;
    option.subControls = QStyle::SC_SliderHandle;
    option.rect = orientation == Qt::Horizontal ? QRect(0, 0, 120, 30) : QRect(0, 0, 30, 120);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, nullptr);
    QVERIFY(handle.isValid());
    const QImage image = paint(option.rect.size(), [&](QPainter *p) {
        style->drawComplexControl(QStyle::CC_Slider, &option, p);
    });
    // The pointed side has its tip at the middle and no corners; the other
    // side keeps both corners.
    const QPoint c = handle.center();
    const QColor fill = option.palette.color(QPalette::Button);
    const QColor edge = option.palette.color(QPalette::Dark);
    const auto painted = [&](int x, int y) { return !near(at(image, x, y), background, 4); };
    const bool vertical = orientation == Qt::Vertical;
    switch (ticks + (vertical ? 10 : 0)) {
    case QSlider::TicksAbove:
        QVERIFY(painted(c.x(), handle.top() + 2));
        QVERIFY(!painted(handle.left(), handle.top() + 1));
        QVERIFY(painted(handle.left(), handle.bottom()));
        break;
    case QSlider::TicksBelow:
        QVERIFY(painted(c.x(), handle.bottom() - 2));
        QVERIFY(!painted(handle.left(), handle.bottom() - 1));
        QVERIFY(painted(handle.left(), handle.top()));
        break;
    case 10 + QSlider::TicksLeft:
        QVERIFY(painted(handle.left() + 2, c.y()));
        QVERIFY(!painted(handle.left() + 1, handle.top()));
        QVERIFY(painted(handle.right(), handle.top()));
        break;
    default:
        QVERIFY(painted(handle.right() - 2, c.y()));
        QVERIFY(!painted(handle.right() - 1, handle.top()));
        QVERIFY(painted(handle.left(), handle.top()));
        break;
    }
    CHECK_AT(image, c.x(), c.y(), fill);
    QVERIFY(countColour(image, edge, 4) > 10);
}

void tst_AdobePhotoshopPaint::sliderTicksUsePageStep()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::Gray);
    QStyleOptionSlider option;
    option.palette = paletteOf("QSlider");
    option.orientation = Qt::Horizontal;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.tickPosition = QSlider::TicksAbove;
    option.subControls = QStyle::SC_SliderTickmarks;
    option.rect = QRect(0, 0, 210, 30);
    option.minimum = 0;
    option.maximum = 1000;
    option.singleStep = 1;
    option.pageStep = 100;
    option.tickInterval = 0;
    const QColor tick = option.palette.color(QPalette::Shadow);
    QImage image = paint(option.rect.size(), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_Slider, &option, p); });
    // A step of one is far under 3 pixels here: a tick every page, 0 to 1000.
    QCOMPARE(runsInRow(image, 3, tick), 11);
    // With room for every step, ticks follow the single step.
    option.maximum = 20;
    option.singleStep = 2;
    image = paint(option.rect.size(), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_Slider, &option, p); });
    QCOMPARE(runsInRow(image, 3, tick), 11);
    option.tickInterval = 5;
    image = paint(option.rect.size(), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_Slider, &option, p); });
    QCOMPARE(runsInRow(image, 3, tick), 5);
}

void tst_AdobePhotoshopPaint::spinBox()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QStyleOptionSpinBox option;
    option.palette = paletteOf("QAbstractSpinBox");
    option.rect = QRect(0, 0, 80, 24);
    option.frame = true;
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.buttonSymbols = QAbstractSpinBox::PlusMinus;
    const QPalette &pal = option.palette;
    const QRect up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr);
    const QRect down = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, nullptr);
    const auto render = [&] {
        return paint(QSize(80, 24), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_SpinBox, &option, p); });
    };
    // Frame and separators in Mid; the separator at the buttons' left edge
    // and across at half height.
    QImage image = render();
    CHECK_AT(image, 0, 12, pal.color(QPalette::Mid));
    CHECK_AT(image, up.left(), up.center().y(), pal.color(QPalette::Mid));
    CHECK_AT(image, up.left() + 2, 12, pal.color(QPalette::Mid));
    // The plus: a bar across the up button's centre in WindowText at alpha 220.
    QColor symbol = pal.color(QPalette::WindowText);
    const QColor under = background;
    const QColor expected((symbol.red() * 220 + under.red() * 35) / 255, (symbol.green() * 220 + under.green() * 35) / 255,
                          (symbol.blue() * 220 + under.blue() * 35) / 255);
    CHECK_AT(image, up.center().x(), up.center().y(), expected);
    // Hovering the down button darkens its face.
    option.activeSubControls = QStyle::SC_SpinBoxDown;
    option.state |= QStyle::State_MouseOver;
    image = render();
    CHECK_AT(image, down.left() + 2, down.bottom() - 1, pal.color(QPalette::Button).darker(120));
    // Stepping down disabled: no face, the minus mixed half with Button.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled;
    image = render();
    CHECK_AT(image, down.left() + 2, down.bottom() - 1, background);
    // Without buttons: the frame, but no glyphs.
    option.buttonSymbols = QAbstractSpinBox::NoButtons;
    option.state = QStyle::State_Enabled;
    image = render();
    CHECK_AT(image, 0, 12, pal.color(QPalette::Mid));
    CHECK_AT(image, 70, 8, background);
    // Painted off screen at the device ratio: a pixel-sharp frame at
    // scale 2 as well (the left edge's two device columns both in Mid).
    option.buttonSymbols = QAbstractSpinBox::PlusMinus;
    image = render();
    const int row = int(12 * scale());
    for (int x = 0; x < int(scale()); ++x)
        QVERIFY2(near(image.pixel(x, row), pal.color(QPalette::Mid), 40), StyleSample::describe(image.pixel(x, row)));
}

void tst_AdobePhotoshopPaint::menuItems()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QStyleOptionMenuItem option;
    option.palette = paletteOf("QMenu");
    option.rect = QRect(0, 0, 160, 22);
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Open\tCtrl+O");
    option.maxIconWidth = 16;
    const QPalette &pal = option.palette;
    const auto render = [&] {
        return paint(QSize(160, 22), [&](QPainter *p) { style->drawControl(QStyle::CE_MenuItem, &option, p); });
    };
    QImage image = render();
    CHECK_AT(image, 2, 2, pal.color(QPalette::Highlight));
    QVERIFY(countColour(image, pal.color(QPalette::HighlightedText), 40) > 10);
    // The separator line, 5 pixels in, in Dark lightened.
    option.menuItemType = QStyleOptionMenuItem::Separator;
    option.text.clear();
    option.rect = QRect(0, 0, 160, 9);
    image = paint(QSize(160, 9), [&](QPainter *p) { style->drawControl(QStyle::CE_MenuItem, &option, p); });
    CHECK_AT(image, 80, 4, pal.color(QPalette::Dark).lighter(106));
    CHECK_AT(image, 3, 4, background);
    // Menu bar item selected: a rounded Highlight face.
    QStyleOptionMenuItem bar;
    bar.palette = paletteOf("QMenuBar");
    bar.rect = QRect(0, 0, 50, 20);
    bar.state = QStyle::State_Enabled | QStyle::State_Selected;
    bar.menuItemType = QStyleOptionMenuItem::Normal;
    bar.text = QStringLiteral("File");
    image = paint(QSize(50, 20), [&](QPainter *p) { style->drawControl(QStyle::CE_MenuBarItem, &bar, p); });
    CHECK_AT(image, 6, 10, bar.palette.color(QPalette::Highlight));
    CHECK_AT(image, 0, 0, background);
}

void tst_AdobePhotoshopPaint::tabShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("north") << int(QTabBar::RoundedNorth);
    QTest::newRow("south") << int(QTabBar::RoundedSouth);
    QTest::newRow("west") << int(QTabBar::RoundedWest);
    QTest::newRow("east") << int(QTabBar::RoundedEast);
}

void tst_AdobePhotoshopPaint::tabShapes()
{
    QFETCH(int, shape);
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::DarkGray);
    QStyleOptionTab option;
    option.palette = paletteOf("QTabBar");
    option.shape = QTabBar::Shape(shape);
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
    option.rect = vertical ? QRect(0, 0, 24, 70) : QRect(0, 0, 70, 24);
    option.position = QStyleOptionTab::OnlyOneTab;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    const QImage image = paint(option.rect.size(), [&](QPainter *p) {
        style->drawControl(QStyle::CE_TabBarTabShape, &option, p);
    });
    const QColor fill = option.palette.color(QPalette::Window).lighter(104);
    const QColor edge = option.palette.color(QPalette::Light).lighter(110);
    const QPoint c = option.rect.center();
    CHECK_AT(image, c.x(), c.y(), fill);
    // The tab's outer side is edged; its open side (towards the page) is not.
    switch (shape) {
    case QTabBar::RoundedNorth:
        CHECK_AT(image, c.x(), 0, edge);
        CHECK_AT(image, c.x(), 23, background);
        break;
    case QTabBar::RoundedSouth:
        CHECK_AT(image, c.x(), 23, edge);
        CHECK_AT(image, c.x(), 0, background);
        break;
    case QTabBar::RoundedWest:
        CHECK_AT(image, 0, c.y(), edge);
        CHECK_AT(image, 23, c.y(), background);
        break;
    default:
        CHECK_AT(image, 23, c.y(), edge);
        CHECK_AT(image, 0, c.y(), background);
        break;
    }
}

void tst_AdobePhotoshopPaint::ribbonParts()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    // The gallery frame: flat, filled with Base lightened by the theme's step.
    QStyleOptionFrame frame;
    frame.palette = paletteOf("RibbonGallery");
    frame.rect = QRect(0, 0, 60, 40);
    frame.features = QStyleOptionFrame::Flat;
    frame.lineWidth = 1;
    frame.state = QStyle::State_Enabled;
    const double steps[] = { 0.018, 0.14, 0.6, 0.6 };
    const QImage image = paint(QSize(60, 40), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &frame, p);
    });
    const QColor expected = lighterBy(frame.palette.color(QPalette::Base), steps[theme]);
    const bool inside = near(at(image, 30, 20), expected, 4);
    QVERIFY2(inside, mismatch(image, 30, 20, expected).constData());
    CHECK_AT(image, 0, 20, frame.palette.color(QPalette::Midlight));

    // The backstage: Window, with a two-pixel Dark column where the menu ends.
    RibbonBackstageStyleOption backstage;
    backstage.palette = paletteOf("RibbonBackstageView");
    backstage.rect = QRect(0, 0, 100, 30);
    backstage.menuWidth = 40;
    const QImage stage = paint(QSize(100, 30), [&](QPainter *p) {
        style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &backstage, p);
    });
    CHECK_AT(stage, 20, 10, backstage.palette.color(QPalette::Window));
    CHECK_AT(stage, 40, 10, backstage.palette.color(QPalette::Dark));
    CHECK_AT(stage, 41, 10, backstage.palette.color(QPalette::Dark));
    CHECK_AT(stage, 42, 10, backstage.palette.color(QPalette::Window));

    // The selected tab of a page of its own carries a highlight band over
    // its first rows; a contextual page's tab does not.
    RibbonOptionHeaderStyleOption tab;
    tab.palette = paletteOf("RibbonBar");
    tab.rect = QRect(0, 0, 60, 24);
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    const auto renderTab = [&] {
        return paint(QSize(60, 24), [&](QPainter *p) {
            style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &tab, p);
        });
    };
    QImage tabImage = renderTab();
    const QColor highlight = tab.palette.color(QPalette::Highlight);
    CHECK_AT(tabImage, 30, 1, highlight);
    CHECK_AT(tabImage, 30, 4, highlight);
    QVERIFY(!near(at(tabImage, 30, 6), highlight, 10));
    tab.contextColor = QColor(0x33, 0xAA, 0x33);
    tabImage = renderTab();
    QVERIFY(!near(at(tabImage, 30, 2), highlight, 10));

    // A group's label in WindowText darkened, in its bottom band.
    RibbonGroupStyleOption group;
    group.palette = paletteOf("RibbonGroup");
    group.rect = QRect(0, 0, 100, 80);
    group.titleHeight = 20;
    group.optionButtonWidth = 0;
    group.text = QStringLiteral("Group label");
    group.textAlignment = Qt::AlignCenter;
    group.textElideMode = Qt::ElideRight;
    group.state = QStyle::State_Enabled;
    const QImage label = paint(QSize(100, 80), [&](QPainter *p) {
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGroupLabel), &group, p);
    });
    const QColor labelColour = group.palette.color(QPalette::WindowText).darker(130);
    QVERIFY(countColour(label.copy(0, 0, label.width(), int(58 * scale())), labelColour, 40) == 0);
    QVERIFY(countColour(label, labelColour, 40) > 5);

    // A dock widget's title: Window darkened, outlined darker, from the second row.
    QDockWidget dock(QStringLiteral("Panel"));
    dock.setFeatures(QDockWidget::NoDockWidgetFeatures);
    QStyleOptionDockWidget title;
    title.palette = paletteOf("QDockWidget");
    title.rect = QRect(0, 0, 120, 22);
    title.title = QStringLiteral("Panel");
    title.state = QStyle::State_Enabled;
    const QImage titleImage = paint(QSize(120, 22), [&](QPainter *p) {
        style->drawControl(QStyle::CE_DockWidgetTitle, &title, p, &dock);
    });
    const QColor window = title.palette.color(QPalette::Window);
    CHECK_AT(titleImage, 100, 10, window.darker(110));
    CHECK_AT(titleImage, 0, 10, window.darker(130));
    CHECK_AT(titleImage, 100, 1, window.darker(130));
    CHECK_AT(titleImage, 100, 0, background);
}

void tst_AdobePhotoshopPaint::viewItemHover()
{
    // A hovered item is Highlight lightened by 0.6 here and by 0.07 in the
    // Office looks; the fills are cached, and one look's must not paint the
    // other's (nor one palette's another's).
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    option.showDecorationSelected = true;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    const auto render = [&](QStyle *style) {
        return paint(QSize(100, 20), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, p); });
    };
    for (int round = 0; round < 2; ++round) {
        AdobePhotoshopStyle photoshop;
        option.palette = photoshop.standardPalette();
        option.palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
        QImage image = render(&photoshop);
        CHECK_AT(image, 50, 10, lighterBy(QColor(0x00, 0x78, 0xD7), 0.6));
        Office2013Style office;
        image = render(&office);
        CHECK_AT(image, 50, 10, lighterBy(QColor(0x00, 0x78, 0xD7), 0.07));
        option.palette.setColor(QPalette::Highlight, QColor(0x20, 0x80, 0x20));
        image = render(&office);
        CHECK_AT(image, 50, 10, lighterBy(QColor(0x20, 0x80, 0x20), 0.07));
    }
}

QTEST_MAIN(tst_AdobePhotoshopPaint)
#include "tst_adobephotoshoppaint.moc"
