// SPDX-License-Identifier: MIT
// The Photoshop look's painting, read back from decoded pixels: every element
// is painted with a hand-built option into an image at the application's
// device pixel ratio (the test also runs with QT_SCALE_FACTOR=2), and pixels
// at known places are compared, within a tolerance, with colours worked out
// here from the look's palette tables.
#include <adobephotoshopstyle.h>
#include <docktitlebar.h>
#include <dockstyleoption.h>
#include <office2013style.h>
#include <ribbonstyleoption.h>

#include <styleoption.h>
#include <stylesample.h>

#include <QtCore/qscopeguard.h>
#include <QtGui/qscreen.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <algorithm>
#include <cmath>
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

// The device pixels within `tolerance` of `colour` (any pixel that is not
// the background when no colour is given), bounded, in logical pixels.
QRectF boundsOf(const QImage &image, const QColor &colour = QColor(), int tolerance = 3)
{
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool hit = colour.isValid() ? near(image.pixel(x, y), colour, tolerance)
                                              : !near(image.pixel(x, y), background, 0);
            if (hit) {
                left = qMin(left, x);
                top = qMin(top, y);
                right = qMax(right, x);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRectF();
    const qreal s = image.devicePixelRatio();
    return QRectF(left / s, top / s, (right - left + 1) / s, (bottom - top + 1) / s);
}

using StyleSample::contrast;

// The colour of the image's pixels that stands out most from `against`.
QColor strongestAgainst(const QImage &image, const QColor &against)
{
    QColor best = against;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (contrast(c, against) > contrast(best, against))
                best = c;
        }
    }
    return best;
}

// The colour states of the look's standard images ("Black" for enabled,
// "Gray" for disabled glyphs), per theme, as its configuration gives them.
QColor imageState(int theme, bool enabled)
{
    const QRgb black[] = { 0x787878, 0x525252, 0xA8A8A8, 0x808080 };
    const QRgb gray[] = { 0xB5B5B5, 0x858585, 0x707070, 0x707070 };
    return QColor::fromRgb(enabled ? black[theme] : gray[theme]);
}

// The look asks for etching through its proxy: this one answers as told.
class EtchingStyle : public QProxyStyle
{
public:
    EtchingStyle(QStyle *style, bool etch)
        : QProxyStyle(style)
        , m_etch(etch)
    { }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_EtchDisabledText)
            return m_etch ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    bool m_etch;
};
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
    void titleBarGlyphs_data();
    void titleBarGlyphs();
    void windowFrame();
    void menuPanelAndCheckMark_data() { addThemeRows(); }
    void menuPanelAndCheckMark();
    void menuSeparatorSeen_data() { addThemeRows(); }
    void menuSeparatorSeen();
    void disabledMenuText();
    void toolBoxTab();
    void headerArrow();
    void treeBranch();
    void comboBox_data() { addThemeRows(); }
    void comboBox();
    void dockTitleGrip_data() { addThemeRows(); }
    void dockTitleGrip();
    void dockTitleRightToLeft_data() { addThemeRows(); }
    void dockTitleRightToLeft();
    void gallerySeparator_data() { addThemeRows(); }
    void gallerySeparator();
    void toolPanelsAndViewRows_data() { addThemeRows(); }
    void toolPanelsAndViewRows();
    void guideMarkerArrow_data() { addThemeRows(); }
    void guideMarkerArrow();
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
    // (In the Black theme that colour is the panel's own: the line mixes in
    // text colour there, see menuSeparatorSeen.)
    if (theme != AdobePhotoshopStyle::Black)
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

void tst_AdobePhotoshopPaint::titleBarGlyphs_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("22 (an MDI window's)") << 22;
    QTest::newRow("26") << 26;
    QTest::newRow("44") << 44;
}

// The caption glyphs stay readable in the usual 22 pixel title bar (its
// buttons are 12 pixels high), and keep their 5 pixel margin in buttons of
// 24 pixels and more.
void tst_AdobePhotoshopPaint::titleBarGlyphs()
{
    QFETCH(int, height);
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionTitleBar option;
    option.palette = paletteOf("QMdiSubWindow");
    option.rect = QRect(0, 0, 320, height);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.subControls = QStyle::SubControls(QStyle::SC_All) & ~QStyle::SubControls(QStyle::SC_TitleBarLabel);
    option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint
        | Qt::WindowTitleHint;
    const QColor text = option.palette.color(QPalette::Text);
    for (int state : { 0, int(Qt::WindowMaximized) }) {
        option.titleBarState = state;
        const QImage image = paint(option.rect.size(), [&](QPainter *p) {
            style->drawComplexControl(QStyle::CC_TitleBar, &option, p);
        });
        StyleSample::keep(image, QStringLiteral("photoshop-titlebar-%1-%2@%3").arg(height).arg(state).arg(scale()));
        const QStyle::SubControl window = state != 0 ? QStyle::SC_TitleBarNormalButton : QStyle::SC_TitleBarMaxButton;
        for (QStyle::SubControl sc : { QStyle::SC_TitleBarCloseButton, window, QStyle::SC_TitleBarContextHelpButton }) {
            const QRect r = style->subControlRect(QStyle::CC_TitleBar, &option, sc, nullptr);
            QVERIFY(r.isValid());
            const qreal s = scale();
            const QImage button = image.copy(QRect((r.topLeft() * s), r.size() * s));
            const bool help = sc == QStyle::SC_TitleBarContextHelpButton;
            const QRectF glyph = boundsOf(button, text, help ? 40 : 3);
            const QByteArray where = QByteArray::number(int(sc)) + " in " + QByteArray::number(r.width()) + "x"
                + QByteArray::number(r.height()) + ": glyph " + QByteArray::number(glyph.width()) + "x"
                + QByteArray::number(glyph.height());
            // Readable: at least 7 pixels each way (6 for the scaled question mark),
            // and clear of the button's edges.
            const qreal least = help ? 6 : 7;
            QVERIFY2(glyph.width() >= least && glyph.height() >= least, where.constData());
            QVERIFY2(glyph.left() >= 1 && glyph.top() >= 1 && glyph.right() <= r.width() - 1
                         && glyph.bottom() <= r.height() - 1,
                     where.constData());
            if (height == 44 && sc == QStyle::SC_TitleBarMaxButton) {
                // The tall bar keeps the drawing's own margins: 5 pixels above and below.
                // (A one pixel line on whole coordinates covers half a pixel
                // either side: at scale 2 the glyph starts at 4.5.)
                QVERIFY2(qAbs(glyph.top() - 5) <= 0.5, QByteArray::number(glyph.top()));
                QVERIFY2(qAbs(glyph.bottom() - (r.height() - 5)) <= 0.5, QByteArray::number(glyph.bottom()));
            }
        }
    }
}

// A window frame of three rings side by side: Light, three pixels of
// Midlight, Light.
void tst_AdobePhotoshopPaint::windowFrame()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::Gray);
    QStyleOptionFrame option;
    option.rect = QRect(0, 0, 40, 30);
    option.lineWidth = 5;
    option.palette.setColor(QPalette::Light, QColor(0xC0, 0x20, 0x20));
    option.palette.setColor(QPalette::Midlight, QColor(0x20, 0xC0, 0x20));
    const QColor light = option.palette.color(QPalette::Light);
    const QColor midlight = option.palette.color(QPalette::Midlight);
    const QImage image = paint(QSize(40, 30), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameWindow, &option, p); });
    StyleSample::keep(image, QStringLiteral("photoshop-windowframe@%1").arg(scale()));
    const QColor across[] = { light, midlight, midlight, midlight, light, background };
    for (int i = 0; i < 6; ++i) {
        CHECK_AT(image, i, 15, across[i]);
        CHECK_AT(image, 39 - i, 15, across[i]);
        CHECK_AT(image, 20, i, across[i]);
        CHECK_AT(image, 20, 29 - i, across[i]);
    }
    // The look leaves frames of the suite's own windows (their own option,
    // version 101) to the engine.
    StyleOptionWindowFrame suite;
    static_cast<QStyleOptionFrame &>(suite) = option;
    suite.version = StyleOptionWindowFrame::Version;
    suite.frameMargins = QMarginsF(3, 3, 3, 3);
    suite.windowRect = QRectF(option.rect);
    const QImage engine = paint(QSize(40, 30), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_FrameWindow, &suite, p); });
    QVERIFY(engine != image);
}

// The menu panel: Base edged with Window. The check mark: the look's image in
// its enabled or disabled colour, centred, and readable on the highlight of
// a hovered item as well as on the panel.
void tst_AdobePhotoshopPaint::menuPanelAndCheckMark()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QMenu menu;
    QStyleOption panel;
    panel.palette = paletteOf("QMenu");
    panel.rect = QRect(0, 0, 60, 40);
    const QImage image = paint(QSize(60, 40), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelMenu, &panel, p, &menu); });
    CHECK_AT(image, 0, 20, panel.palette.color(QPalette::Window));
    CHECK_AT(image, 59, 20, panel.palette.color(QPalette::Window));
    CHECK_AT(image, 30, 39, panel.palette.color(QPalette::Window));
    CHECK_AT(image, 30, 20, panel.palette.color(QPalette::Base));

    const QPalette pal = paletteOf("QMenu");
    const QColor base = pal.color(QPalette::Base);
    const QColor highlight = pal.color(QPalette::Highlight);
    QStyleOptionMenuItem mark;
    mark.palette = pal;
    mark.rect = QRect(0, 0, 14, 14);
    const auto render = [&](const QColor &under) {
        QImage result(mark.rect.size() * scale(), QImage::Format_ARGB32_Premultiplied);
        result.setDevicePixelRatio(scale());
        result.fill(under);
        QPainter painter(&result);
        style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, &painter, &menu);
        return result;
    };
    for (bool enabled : { true, false }) {
        mark.state = QStyle::State_On | (enabled ? QStyle::State_Enabled : QStyle::State_None);
        // Centred to a pixel.
        const QRectF glyph = boundsOf(render(background));
        QVERIFY(!glyph.isEmpty());
        QVERIFY2(qAbs(glyph.center().x() - 7) <= 1.5 && qAbs(glyph.center().y() - 7) <= 1.5,
                 QByteArray::number(glyph.center().x()) + "," + QByteArray::number(glyph.center().y()));
        const QImage onPanel = render(base);
        const QColor configured = imageState(theme, enabled);
        if (enabled) {
            // Readable on the panel; in the configured colour where that is.
            const double onBase = contrast(strongestAgainst(onPanel, base), base);
            QVERIFY2(onBase >= 3.0, QByteArray::number(onBase));
            if (contrast(configured, base) >= 3.0)
                QVERIFY2(near(strongestAgainst(onPanel, base).rgb(), configured, 24),
                         strongestAgainst(onPanel, base).name().toLatin1());
        } else {
            // A disabled mark is the configured grey.
            QVERIFY2(near(strongestAgainst(onPanel, base).rgb(), configured, 24),
                     strongestAgainst(onPanel, base).name().toLatin1());
        }
    }
    // A checked item under the mouse: its mark on the highlight, as plain as
    // the item's text there (or 3:1).
    mark.state = QStyle::State_On | QStyle::State_Enabled | QStyle::State_Selected;
    const QImage hovered = render(highlight);
    const double onHighlight = contrast(strongestAgainst(hovered, highlight), highlight);
    const double textOnHighlight = contrast(pal.color(QPalette::HighlightedText), highlight);
    // (At scale 2 the image is scaled up smoothly and no pixel keeps the full
    // colour: a margin of 15 %.)
    QVERIFY2(onHighlight >= qMin(3.0, textOnHighlight) * 0.85,
             QByteArray::number(onHighlight) + " against the text's " + QByteArray::number(textOnHighlight));
    StyleSample::keep(hovered, QStringLiteral("photoshop-checkmark-%1@%2").arg(theme).arg(scale()));
}

// The separator line is to be seen on the menu's panel in every theme.
void tst_AdobePhotoshopPaint::menuSeparatorSeen()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QMenu menu;
    QStyleOptionMenuItem option;
    option.palette = paletteOf("QMenu");
    option.menuItemType = QStyleOptionMenuItem::Separator;
    option.rect = QRect(0, 0, 120, 9);
    option.state = QStyle::State_Enabled;
    const QColor base = option.palette.color(QPalette::Base);
    QImage image(option.rect.size() * scale(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale());
    image.fill(base);
    QPainter painter(&image);
    style->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    painter.end();
    const QColor line = QColor::fromRgba(at(image, 60, 4));
    // As plain as the light themes' line (1.3:1), never fainter.
    QVERIFY2(contrast(line, base) >= 1.3, (line.name() + QStringLiteral(" on ") + base.name()).toLatin1());
    CHECK_AT(image, 2, 4, base);
    if (theme == AdobePhotoshopStyle::LightGray)
        CHECK_AT(image, 60, 4, option.palette.color(QPalette::Dark).lighter(106));
}

// A disabled item's text is drawn in the disabled text colour, etched in
// Light one pixel down and right when the style asks for etching.
void tst_AdobePhotoshopPaint::disabledMenuText()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionMenuItem option;
    option.palette = paletteOf("QMenu");
    option.palette.setCurrentColorGroup(QPalette::Disabled);
    option.palette.setColor(QPalette::Disabled, QPalette::Light, QColor(0xFF, 0x00, 0xFF));
    option.rect = QRect(0, 0, 160, 22);
    option.state = QStyle::State_None;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Paste");
    option.maxIconWidth = 16;
    const QColor text = option.palette.color(QPalette::Disabled, QPalette::Text);
    const QColor light(0xFF, 0x00, 0xFF);
    // Each proxy owns its own copy of the look (the application keeps its own).
    const auto look = [] {
        auto *own = new AdobePhotoshopStyle;
        own->setTheme(AdobePhotoshopStyle::LightGray);
        return own;
    };
    Q_UNUSED(style);
    EtchingStyle plain(look(), false);
    QImage image = paint(QSize(160, 22), [&](QPainter *p) { plain.drawControl(QStyle::CE_MenuItem, &option, p); });
    QVERIFY(countColour(image, text, 40) > 5);
    QCOMPARE(countColour(image, light, 40), 0);

    EtchingStyle etching(look(), true);
    image = paint(QSize(160, 22), [&](QPainter *p) { etching.drawControl(QStyle::CE_MenuItem, &option, p); });
    StyleSample::keep(image, QStringLiteral("photoshop-etched@%1").arg(scale()));
    const QRectF ink = boundsOf(image, text, 40);
    const QRectF etch = boundsOf(image, light, 40);
    QVERIFY(!ink.isEmpty() && !etch.isEmpty());
    // The etch shows past the text's right and bottom edges, by one pixel.
    QCOMPARE(etch.right(), ink.right() + 1);
    QCOMPARE(etch.bottom(), ink.bottom() + 1);
    // An item under the mouse is not etched, enabled or not.
    option.state = QStyle::State_Selected;
    image = paint(QSize(160, 22), [&](QPainter *p) { etching.drawControl(QStyle::CE_MenuItem, &option, p); });
    QCOMPARE(countColour(image, light, 40), 0);
}

// A tool box tab: a one-pixel shaded panel filled with Button, raised at
// rest (Light at the top left, Dark at the bottom right), sunken when open.
void tst_AdobePhotoshopPaint::toolBoxTab()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionToolBox option;
    option.rect = QRect(0, 0, 80, 24);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Button, QColor(0x30, 0x90, 0x30));
    option.palette.setColor(QPalette::Light, QColor(0xF0, 0xF0, 0x40));
    option.palette.setColor(QPalette::Dark, QColor(0x40, 0x20, 0x80));
    const QColor button = option.palette.color(QPalette::Button);
    const QColor light = option.palette.color(QPalette::Light);
    const QColor dark = option.palette.color(QPalette::Dark);
    QImage image = paint(QSize(80, 24), [&](QPainter *p) { style->drawControl(QStyle::CE_ToolBoxTabShape, &option, p); });
    CHECK_AT(image, 40, 12, button);
    CHECK_AT(image, 40, 0, light);
    CHECK_AT(image, 0, 12, light);
    CHECK_AT(image, 40, 23, dark);
    CHECK_AT(image, 79, 12, dark);
    option.state |= QStyle::State_Sunken;
    image = paint(QSize(80, 24), [&](QPainter *p) { style->drawControl(QStyle::CE_ToolBoxTabShape, &option, p); });
    CHECK_AT(image, 40, 12, button);
    CHECK_AT(image, 40, 0, dark);
    CHECK_AT(image, 0, 12, dark);
    CHECK_AT(image, 40, 23, light);
    CHECK_AT(image, 79, 12, light);
}

// The rung of the sort arrow's size ladder (9, 11, 13, 18) that the look
// takes on this screen: its lengths follow the screen's logical DPI while
// Qt's own scaling is off, and stay at their 96-DPI size while Qt scales.
// The test also runs at 120, 144 and 192 DPI (QT_FONT_DPI with Qt's scaling
// off); a DPI without a rung here is not one of those runs.
int headerArrowRung()
{
    if (scale() != 1.0)
        return 9;
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    switch (dpi) {
    case 96: return 9;
    case 120: return 11; // 11.25
    case 144: return 13; // 13.5 rounds to 14, which the ladder takes down to 13
    case 192: return 18;
    default: return 0;
    }
}

// The ink of the image against the background, in logical square pixels:
// each pixel counts by how far it lies from the background towards `ink`.
double inkArea(const QImage &image, const QColor &ink)
{
    const auto channelShare = [](int value, int from, int to) {
        return to == from ? 0.0 : qBound(0.0, double(value - from) / double(to - from), 1.0);
    };
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The channel that moved most from the background tells the share.
            const double shares[] = { channelShare(qRed(p), background.red(), ink.red()),
                                      channelShare(qGreen(p), background.green(), ink.green()),
                                      channelShare(qBlue(p), background.blue(), ink.blue()) };
            const int deltas[] = { qAbs(ink.red() - background.red()), qAbs(ink.green() - background.green()),
                                   qAbs(ink.blue() - background.blue()) };
            const int c = int(std::max_element(deltas, deltas + 3) - deltas);
            sum += shares[c];
        }
    }
    const qreal s = image.devicePixelRatio();
    return sum / (s * s);
}

// The sort arrow: its size ladder's rung for the screen (9 pixels at 96 DPI,
// whatever the device pixel ratio), its square centred across the section
// and one pixel above its middle; up and down point their own ways. The
// glyph fills its square, so its ink grows with the square's side squared:
// an arrow left at another rung's size is far off.
void tst_AdobePhotoshopPaint::headerArrow()
{
    // Qt Test pins every screen to 96 DPI; the look must see the run's own.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    const auto pinAgain = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });
    const int rung = headerArrowRung();
    if (rung == 0)
        QSKIP("no sort arrow size is known for this screen's DPI");
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::LightGray);
    QStyleOptionHeader option;
    option.palette = paletteOf("QHeaderView");
    option.rect = QRect(0, 0, 41, 41);
    option.state = QStyle::State_Enabled;
    const auto render = [&](QStyleOptionHeader::SortIndicator sort) {
        option.sortIndicator = sort;
        return paint(QSize(41, 41), [&](QPainter *p) {
            style->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, p);
        });
    };
    QCOMPARE(countColour(render(QStyleOptionHeader::None), background, 0), int(41 * 41 * scale() * scale()));
    // left = 20 - (rung - 1) / 2, top one higher than that
    const int left = 20 - (rung - 1) / 2;
    const QRectF square(left, left - 1, rung, rung);
    // The up arrow's image: a triangle over 0.56 of the side and 0.32 of its
    // height, so 0.0896 of the square.
    const double expectedInk = 0.0896 * rung * rung;
    int widest[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QImage image = render(i == 0 ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown);
        const QRectF arrow = boundsOf(image);
        QVERIFY2(!arrow.isEmpty() && square.contains(arrow),
                 QByteArray::number(arrow.x()) + "," + QByteArray::number(arrow.y()) + " "
                     + QByteArray::number(arrow.width()) + "x" + QByteArray::number(arrow.height()) + " outside "
                     + QByteArray::number(rung) + " square");
        const double ink = inkArea(image, imageState(AdobePhotoshopStyle::LightGray, true));
        QVERIFY2(ink > 0.75 * expectedInk && ink < 1.3 * expectedInk,
                 "ink " + QByteArray::number(ink) + " for a " + QByteArray::number(rung) + " pixel arrow, about "
                     + QByteArray::number(expectedInk) + " expected; drawn over " + QByteArray::number(arrow.width())
                     + "x" + QByteArray::number(arrow.height()));
        // The row where the arrow is widest: its base.
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x)
                count += !near(image.pixel(x, y), background, 0);
            if (count > best) {
                best = count;
                widest[i] = y;
            }
        }
    }
    // Up rests on its base below, down hangs from its base above.
    QVERIFY2(widest[0] > widest[1], QByteArray::number(widest[0]) + " " + QByteArray::number(widest[1]));
}

// A tree branch shows an arrow only for an item with children: right when
// closed, down when open.
void tst_AdobePhotoshopPaint::treeBranch()
{
    AdobePhotoshopStyle *style = applyTheme(AdobePhotoshopStyle::Gray);
    QStyleOption option;
    option.palette = paletteOf("QTreeView");
    option.rect = QRect(0, 0, 20, 20);
    const auto render = [&](QStyle::State state) {
        option.state = QStyle::State_Enabled | state;
        return paint(QSize(20, 20), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, p); });
    };
    QCOMPARE(countColour(render(QStyle::State_Item | QStyle::State_Sibling), background, 0),
             int(20 * 20 * scale() * scale()));
    const QRectF closed = boundsOf(render(QStyle::State_Children));
    const QRectF open = boundsOf(render(QStyle::State_Children | QStyle::State_Open));
    QVERIFY(!closed.isEmpty() && !open.isEmpty());
    // Right points across (taller than wide), down points down (wider than tall).
    QVERIFY2(closed.height() > closed.width(), QByteArray::number(closed.width()) + "x" + QByteArray::number(closed.height()));
    QVERIFY2(open.width() > open.height(), QByteArray::number(open.width()) + "x" + QByteArray::number(open.height()));
    QVERIFY(QRectF(option.rect).contains(closed) && QRectF(option.rect).contains(open));
}

// A combo box: the push button panel (its hover and pressed shades) with the
// down arrow in the arrow part; an editable one shows its Base field.
void tst_AdobePhotoshopPaint::comboBox()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QComboBox widget;
    QStyleOptionComboBox option;
    option.palette = paletteOf("QComboBox");
    option.rect = QRect(0, 0, 120, 24);
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_All;
    option.editable = false;
    const QColor button = option.palette.color(QPalette::Button);
    const auto render = [&] {
        return paint(QSize(120, 24), [&](QPainter *p) { style->drawComplexControl(QStyle::CC_ComboBox, &option, p, &widget); });
    };
    const QRect arrowPart = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &widget);
    QImage image = render();
    CHECK_AT(image, 30, 12, button);
    // The arrow lies in the arrow part and nowhere else.
    // The arrow: a glyph in the 10 pixel square at the arrow part's middle,
    // in the configured "Black" image colour (about 3.2:1 on the dark
    // themes' faces, 3.9:1 on the light ones). The 9 pixel image scaled into
    // the 10 pixel square (the engine's arrow drawing) spreads its ink, so no
    // pixel reaches that colour whole: its strongest pixel lies on the way
    // from the face to it, at least 2:1 against the face.
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(10, 10), arrowPart);
    const qreal s = scale();
    const auto crop = [&](const QRect &r) { return image.copy(QRect(r.topLeft() * s, r.size() * s)); };
    const QColor ink = strongestAgainst(crop(square), button);
    const QColor configured = imageState(theme, true);
    const auto towards = [&](int face, int glyph, int seen) {
        return (seen - face) * (glyph - face) >= 0 && qAbs(seen - face) <= qAbs(glyph - face) + 2;
    };
    QVERIFY2(towards(button.red(), configured.red(), ink.red()) && towards(button.green(), configured.green(), ink.green())
                 && towards(button.blue(), configured.blue(), ink.blue()),
             (ink.name() + QStringLiteral(" is not between ") + button.name() + QStringLiteral(" and ")
              + configured.name())
                 .toLatin1());
    QVERIFY2(contrast(ink, button) >= 2.0, (ink.name() + QStringLiteral(" on ") + button.name()).toLatin1());
    const QRect beside(QPoint(arrowPart.left() + 1, 4), QPoint(square.left() - 2, 19));
    QCOMPARE(countColour(crop(beside), button, 3), int(beside.width() * beside.height() * s * s));
    // Hovered, the face darkens by 120; with its list open it is pressed
    // (darker by 150) and no longer hovered.
    option.state |= QStyle::State_MouseOver;
    image = render();
    CHECK_AT(image, 30, 12, button.darker(120));
    option.state |= QStyle::State_On;
    image = render();
    CHECK_AT(image, 30, 12, button.darker(150));
    // Editable: the edit field in Base over the panel.
    option.state = QStyle::State_Enabled;
    option.editable = true;
    image = render();
    const QRect edit = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &widget);
    CHECK_AT(image, edit.center().x(), edit.center().y(), option.palette.color(QPalette::Base));
    StyleSample::keep(image, QStringLiteral("photoshop-combo-%1@%2").arg(theme).arg(scale()));
}

// The docking library's title bar, movable: a grip of three rows of dots in
// Dark after the caption in the LightGray and DarkGray themes, inside the bar
// and about its middle; none in the other themes or when not movable.
void tst_AdobePhotoshopPaint::dockTitleGrip()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    QWidget parent;
    auto *bar = new DockTitleBar(&parent);
    bar->setCaption(QStringLiteral("Output"));
    bar->resize(200, 22);
    bar->setMovable(true);
    DockTitleBarStyleOption option;
    bar->initStyleOption(&option);
    option.palette = paletteOf("DockTitleBar");
    option.rect = QRect(0, 0, 200, 22);
    QVERIFY(option.gripRect.isValid());
    const QColor dot = option.palette.color(QPalette::Dark);
    const auto render = [&] {
        return paint(QSize(200, 22), [&](QPainter *p) { style->drawControl(QStyle::CE_DockWidgetTitle, &option, p, bar); });
    };
    QImage image = render();
    StyleSample::keep(image, QStringLiteral("photoshop-docktitle-%1@%2").arg(theme).arg(scale()));
    CHECK_AT(image, 5, 1, option.palette.color(QPalette::Window));
    const qreal s = scale();
    const QImage gripArea = image.copy(QRect(QPoint(int(option.gripRect.left() * s), 0),
                                             QPoint(image.width() - 1, image.height() - 1)));
    const bool shown = theme == AdobePhotoshopStyle::LightGray || theme == AdobePhotoshopStyle::DarkGray;
    if (!shown) {
        QCOMPARE(countColour(gripArea, dot, 2), 0);
        return;
    }
    QVERIFY(countColour(gripArea, dot, 2) > 20);
    // Three rows of dots, each row two pixels from the next.
    QList<int> rows;
    for (int y = 0; y < gripArea.height(); ++y) {
        int count = 0;
        for (int x = 0; x < gripArea.width(); ++x)
            count += near(gripArea.pixel(x, y), dot, 2);
        if (count > 5)
            rows.append(y);
    }
    QCOMPARE(rows.size(), int(3 * s));
    const QRectF grip = boundsOf(gripArea, dot, 2);
    // Inside the bar and about its middle: the same room above as below, to a pixel.
    const qreal above = grip.top();
    const qreal below = 22 - grip.bottom();
    QVERIFY2(qAbs(above - below) <= 2, QByteArray::number(above) + " above, " + QByteArray::number(below) + " below");
    // Not movable: no grip.
    const QRect area = QRect(QPoint(int(option.gripRect.left() * s), 0), QPoint(image.width() - 1, image.height() - 1));
    bar->setMovable(false);
    bar->initStyleOption(&option);
    option.palette = paletteOf("DockTitleBar");
    option.rect = QRect(0, 0, 200, 22);
    image = render();
    QCOMPARE(countColour(image.copy(area), dot, 2), 0);
}

// A gallery's caption row: Mid, a line along its last row but one in Midlight
// darkened, the caption in bold from 10 pixels in, in the gallery's text colour.
// Right to left a docked widget's title buttons sit at its left; a long
// title must stop short of them instead of running under them.
void tst_AdobePhotoshopPaint::dockTitleRightToLeft()
{
    QFETCH(int, theme);
    applyTheme(theme);
    QMainWindow window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.setCentralWidget(new QWidget);
    auto *dock = new QDockWidget(QStringLiteral("Dock with a title long enough to fill its bar"), &window);
    dock->setWidget(new QWidget);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(420, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRect buttons;
    for (QWidget *child : dock->findChildren<QWidget *>()) {
        if (child->inherits("QDockWidgetTitleButton") && child->isVisible())
            buttons |= child->geometry();
    }
    QVERIFY(buttons.isValid());
    QVERIFY2(buttons.right() < dock->width() / 2, "the title buttons are expected at the left");
    const QImage image = dock->grab().toImage();
    const qreal s = image.devicePixelRatio();
    const QColor ink = dock->palette().color(QPalette::WindowText);
    const auto device = [s](const QRect &r) {
        return QRect(QPoint(int(r.left() * s), int(r.top() * s)), QPoint(int((r.right() + 1) * s) - 1, int((r.bottom() + 1) * s) - 1));
    };
    const QRect titleRow(0, buttons.top(), dock->width(), buttons.height());
    QVERIFY(countColour(image.copy(device(titleRow)), ink, 20) > 0);
    QCOMPARE(countColour(image.copy(device(buttons)), ink, 20), 0);
}

void tst_AdobePhotoshopPaint::gallerySeparator()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    RibbonGalleryItemStyleOption option;
    option.palette = paletteOf("RibbonGallery");
    option.rect = QRect(0, 0, 160, 24);
    option.separator = true;
    option.caption = QStringLiteral("Recent");
    option.state = QStyle::State_Enabled;
    const QImage image = paint(QSize(160, 24), [&](QPainter *p) {
        style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, p);
    });
    StyleSample::keep(image, QStringLiteral("photoshop-galleryseparator-%1@%2").arg(theme).arg(scale()));
    const QColor mid = option.palette.color(QPalette::Mid);
    const QColor line = option.palette.color(QPalette::Midlight).darker(105);
    CHECK_AT(image, 150, 5, mid);
    CHECK_AT(image, 150, 22, line);
    CHECK_AT(image, 2, 22, line);
    CHECK_AT(image, 150, 23, mid);
    const QColor text = option.palette.color(QPalette::WindowText);
    const QRectF caption = boundsOf(image.copy(0, 0, image.width(), int(21 * scale())), text, 60);
    QVERIFY(!caption.isEmpty());
    QVERIFY2(caption.left() >= 10 && caption.left() <= 12, QByteArray::number(caption.left()));
}

void tst_AdobePhotoshopPaint::toolPanelsAndViewRows()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    const auto all = [](const QImage &image) { return image.width() * image.height(); };
    QStyleOptionToolButton tool;
    tool.palette = paletteOf("QToolButton");
    tool.rect = QRect(0, 0, 30, 24);
    QToolButton button;
    const auto panel = [&](const QWidget *widget) {
        return paint(QSize(30, 24), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, p, widget); });
    };
    // An auto-raised button neither enabled nor on has no panel.
    tool.state = QStyle::State_AutoRaise;
    QCOMPARE(countColour(panel(&button), background, 0), all(panel(&button)));
    // Otherwise a tool button's panel is the command panel: filled with the
    // button colour, darker under the mouse.
    tool.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    QImage image = panel(&button);
    CHECK_AT(image, 15, 12, tool.palette.color(QPalette::Button));
    CHECK_AT(image, 2, 12, tool.palette.color(QPalette::Button));
    tool.state |= QStyle::State_MouseOver;
    CHECK_AT(panel(&button), 15, 12, tool.palette.color(QPalette::Button).darker(120));
    // A dock widget's own title button has a panel only under the mouse.
    QDockWidget dock;
    QWidget *titleButton = nullptr;
    for (QWidget *child : dock.findChildren<QWidget *>()) {
        if (child->inherits("QDockWidgetTitleButton"))
            titleButton = child;
    }
    QVERIFY(titleButton != nullptr);
    tool.state = QStyle::State_Enabled;
    QCOMPARE(countColour(panel(titleButton), background, 0), all(panel(titleButton)));
    tool.state |= QStyle::State_MouseOver;
    QVERIFY(countColour(panel(titleButton), background, 0) < all(panel(titleButton)));

    // View rows: an alternate row in the alternate base, others unpainted.
    QStyleOptionViewItem row;
    row.palette = paletteOf("QAbstractItemView");
    row.rect = QRect(0, 0, 60, 20);
    row.state = QStyle::State_Enabled;
    const auto rowImage = [&] {
        return paint(QSize(60, 20), [&](QPainter *p) { style->drawPrimitive(QStyle::PE_PanelItemViewRow, &row, p); });
    };
    QCOMPARE(countColour(rowImage(), background, 0), all(rowImage()));
    row.features = QStyleOptionViewItem::Alternate;
    CHECK_AT(rowImage(), 30, 10, row.palette.color(QPalette::AlternateBase));
}

// The engine draws a guide marker's arrow in the marker palette's Mid colour
// on a body of its Window colour: the look's own Mid equals its Dark, which
// lies within a shade of the body in every theme, so the arrow vanished.
void tst_AdobePhotoshopPaint::guideMarkerArrow()
{
    QFETCH(int, theme);
    AdobePhotoshopStyle *style = applyTheme(theme);
    const QColor window = paletteOf("DockGuideDiamond").color(QPalette::Window);
    for (const bool hovered : { false, true }) {
        DockMarkerStyleOption marker;
        marker.palette = QApplication::palette("DockGuideDiamond");
        marker.state = QStyle::State_Enabled;
        marker.frameShape = 0;
        marker.subControls = QStyle::SubControls(CommonStyle::SC_GuideDiamondLeft);
        if (hovered)
            marker.activeSubControls = marker.subControls;
        marker.rect = QRect(QPoint(0, 0), style->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond),
                                                                  &marker, QSize(-1, -1), nullptr));
        QVERIFY(marker.rect.width() > 30);
        QImage image = paint(marker.rect.size(), [&](QPainter *painter) {
            painter->fillRect(marker.rect, window);
            style->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &marker, painter, nullptr);
        });
        // Right of the window glyph and inside the marker's border only the
        // arrow stands out from the body.
        const qreal s = image.devicePixelRatio();
        const QRect arrowSide(QPoint(int(22 * s), int(4 * s)),
                              QPoint(int((marker.rect.width() - 4) * s), int((marker.rect.height() - 4) * s)));
        const QColor arrow = strongestAgainst(image.copy(arrowSide), window);
        StyleSample::keep(image, QStringLiteral("photoshop-guidemarker-%1-%2@%3").arg(theme).arg(hovered).arg(scale()));
        QVERIFY2(contrast(arrow, window) >= 3.0,
                 qPrintable(QStringLiteral("arrow %1 on %2, hovered %3").arg(arrow.name(), window.name()).arg(hovered)));
    }
}

QTEST_MAIN(tst_AdobePhotoshopPaint)
#include "tst_adobephotoshoppaint.moc"
