// SPDX-License-Identifier: MIT
#include "../shared/suitestyle.h"

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <popupmenu.h>
#include <popupmenu_p.h>
#include <styleoption.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

// Stand-ins for the ribbon's classes: the style knows them by class name.
class RibbonSystemMenu : public QWidget
{
    Q_OBJECT
};

// Q_OBJECT is what puts this name into the meta-object. Without it the class would report itself
// as QWidget, and a check by class name would not find it.
class RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
};

class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
};

// Records the arrows a style is asked to draw.
class ArrowRecorder : public QProxyStyle
{
public:
    // Notes the call first and then passes it on, so the arrow is still drawn. The rectangle is
    // copied, since the option belongs to the caller and may be gone when the test looks.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        elements.append(pe);
        rects.append(opt->rect);
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // Both lists grow together: entries with the same index come from the same call. They are
    // mutable because drawPrimitive() is const.
    mutable QList<PrimitiveElement> elements;
    mutable QList<QRect> rects;
};

namespace
{
// White and opaque, as paintedArea() takes white for untouched; something painted in pure white
// would go unseen.
QImage canvas(const QSize &size = QSize(20, 20))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The rectangle of pixels that are no longer white.
QRect paintedArea(const QImage &image)
{
    // Starts as a null rectangle, and uniting that with a pixel gives the pixel alone. If nothing
    // was painted it stays null, which is why the tests compare with QRect().
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Finds one clearly red pixel. Pure red counts, but red at half strength on white is about (255,
// 128, 128) and fails the limit of 120, so faint edges are not enough.
bool hasReddish(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    }
    return false;
}
} // namespace

// Apart from the arrow test, which calls ZvlPrivate::drawArrow(), the drawing tests call the
// functions of the style's private object directly. That way they see two results: the return
// value, which says whether the style took the element on, and the pixels. Each test makes its own
// style, so no state passes from one to the next.
class tst_ToolButtonPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void highlight_data();
    void highlight();
    void suppression_data();
    void suppression();
    void menuFrameMargins();
    void focusFrame_data();
    void focusFrame();
    void arrows_data();
    void arrows();
    void toolButtonArrow_data();
    void toolButtonArrow();
    void tabClose();
    void toolButtonLabel();
    void toolButtonLabelDp();
};

void tst_ToolButtonPaint::highlight_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");

    const QColor light(250, 250, 250);
    const QColor dark(30, 30, 30);
    const QColor h(0, 120, 215);
    const int enabled = QStyle::State_Enabled;
    QTest::newRow("light, hovered") << light << (enabled | QStyle::State_MouseOver) << h << h;
    // Pressed moves away from the base colour: darker on a light one, lighter on a dark one, with
    // the border changed less than the fill. darker(155) divides the HSV value by 1.55, so 215
    // becomes about 139.
    QTest::newRow("light, pressed") << light << (enabled | QStyle::State_Sunken) << h.darker(155) << h.darker(135);
    // 215 * 1.55 = 333 is more than 255, so QColor caps the value and takes the excess from the
    // saturation: the colour grows paler. The border, 215 * 1.35 = 290, does so to a lesser
    // degree.
    QTest::newRow("dark, pressed") << dark << (enabled | QStyle::State_Sunken) << h.lighter(155) << h.lighter(135);
    QTest::newRow("dark, hovered") << dark << (enabled | QStyle::State_MouseOver) << h << h;
    // Hovered and pressed but without State_Enabled, so nothing may be drawn. An invalid colour in
    // the fill column tells highlight() to expect an untouched image.
    QTest::newRow("disabled") << light << int(QStyle::State_MouseOver | QStyle::State_Sunken) << QColor() << QColor();
    QTest::newRow("idle") << light << enabled << QColor() << QColor();
}

void tst_ToolButtonPaint::highlight()
{
    QFETCH(QColor, base);
    QFETCH(int, state);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);

    SuiteStyle style(false);
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State(state);
    option.palette.setColor(QPalette::Base, base);
    option.palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    QImage image = canvas();
    QPainter painter(&image);
    // An arbitrary colour that the drawing does not use, so a pen left changed would show.
    painter.setPen(QColor(1, 2, 3));
    style.d()->drawHighlightButton(&option, &painter, nullptr);
    QCOMPARE(painter.pen().color(), QColor(1, 2, 3)); // the pen is put back
    painter.end();
    if (!fill.isValid()) {
        QCOMPARE(paintedArea(image), QRect());
        return;
    }
    QCOMPARE(image.pixel(10, 10), fill.rgb());
    QCOMPARE(image.pixel(10, 0), border.rgb()); // top row of the outline
    QCOMPARE(image.pixel(1, 10), border.rgb()); // its left column
    QCOMPARE(image.pixelColor(0, 10), QColor(Qt::white)); // one pixel in from the left
    QCOMPARE(image.pixelColor(19, 10), QColor(Qt::white)); // two from the right
}

void tst_ToolButtonPaint::suppression_data()
{
    // The rows carry names because the widgets do not exist yet when the data is made;
    // suppression() turns each name into one of its local widgets.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("handled");

    // The frame is dropped both for a widget inside the system menu and for the menu itself, as
    // the next row shows.
    QTest::newRow("menu frame in the system menu") << "FrameMenu"
                                                   << "inSystemMenu" << true;
    QTest::newRow("menu frame of the system menu") << "FrameMenu"
                                                   << "systemMenu" << true;
    QTest::newRow("menu frame elsewhere") << "FrameMenu"
                                          << "plain" << false;
    // For the panel, lying in the system menu is not enough, and neither is being the view of a
    // popup menu. Only the row that has both is handled; with one condition alone the panel is
    // still drawn as usual.
    QTest::newRow("menu panel of a plain widget in the system menu") << "PanelMenu"
                                                                     << "inSystemMenu" << false;
    QTest::newRow("menu panel of a menu view in the system menu") << "PanelMenu"
                                                                  << "viewInSystemMenu" << true;
    QTest::newRow("menu panel of a menu view elsewhere") << "PanelMenu"
                                                         << "view" << false;
    QTest::newRow("menu panel elsewhere") << "PanelMenu"
                                          << "plain" << false;
    QTest::newRow("tool bar of the quick access bar") << "ToolBar"
                                                      << "quickAccessBar" << true;
    QTest::newRow("tool bar elsewhere") << "ToolBar"
                                        << "plain" << false;
    QTest::newRow("no widget") << "ToolBar"
                               << "none" << false;
}

void tst_ToolButtonPaint::suppression()
{
    QFETCH(QString, element);
    QFETCH(QString, widget);
    QFETCH(bool, handled);

    SuiteStyle style(false);
    RibbonSystemMenu systemMenu;
    auto *inside = new QWidget(&systemMenu);
    RibbonQuickAccessBar quickAccessBar;
    QWidget plain;
    // This popup is a child of the system menu, so its view belongs there, while the view of the
    // popup below does not. Being declared after the menu it is destroyed first, so the menu does
    // not delete it.
    PopupMenu systemPopup(&systemMenu);
    PopupMenu popup;
    // Stays null for the row named "none".
    const QWidget *target = nullptr;
    if (widget == QLatin1String("viewInSystemMenu"))
        target = PopupMenuPrivate::get(&systemPopup)->bar->viewWidget();
    else if (widget == QLatin1String("view"))
        target = PopupMenuPrivate::get(&popup)->bar->viewWidget();
    if (widget == QLatin1String("inSystemMenu"))
        target = inside;
    else if (widget == QLatin1String("systemMenu"))
        target = &systemMenu;
    else if (widget == QLatin1String("quickAccessBar"))
        target = &quickAccessBar;
    else if (widget == QLatin1String("plain"))
        target = &plain;

    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    QImage image = canvas();
    QPainter painter(&image);
    bool result = false;
    if (element == QLatin1String("FrameMenu"))
        result = style.d()->drawFrameMenu(&option, &painter, target);
    else if (element == QLatin1String("PanelMenu"))
        result = style.d()->drawPanelMenu(&option, &painter, target);
    else
        result = style.d()->drawToolBar(&option, &painter, target);
    painter.end();
    // True reports the element as done, so a function that returns it without painting hides the
    // element. False leaves the drawing to the usual path. The image therefore stays white in both
    // cases, and only the result tells them apart.
    QCOMPARE(result, handled);
    QCOMPARE(paintedArea(image), QRect()); // suppression paints nothing
}

void tst_ToolButtonPaint::menuFrameMargins()
{
    SuiteStyle style(false);
    QMenu menu;
    menu.setStyle(&style);
    const int panel = style.pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    const int h = style.pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu);
    const int v = style.pixelMetric(QStyle::PM_MenuVMargin, nullptr, &menu);
    // The expected margins are built from the style's own metrics and not from fixed numbers:
    // panel width plus horizontal margin at the sides, panel width plus vertical margin at top and
    // bottom.
    QCOMPARE(CommonStylePrivate::menuFrameMargins(&menu), QMargins(panel + h, panel + v, panel + h, panel + v));
    QCOMPARE(CommonStylePrivate::menuFrameMargins(nullptr), QMargins());
}

void tst_ToolButtonPaint::focusFrame_data()
{
    QTest::addColumn<bool>("suite");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("painted");

    QTest::newRow("suite style, keyboard") << true << true << true << true;
    // Handled and painted differ here: after a mouse click the suite style takes the element on
    // and draws nothing, which also keeps the default frame away. Returning false would bring that
    // frame back.
    QTest::newRow("suite style, mouse click") << true << false << true << false;
    QTest::newRow("other style") << false << true << false << false;
}

void tst_ToolButtonPaint::focusFrame()
{
    QFETCH(bool, suite);
    QFETCH(bool, keyboard);
    QFETCH(bool, handled);
    QFETCH(bool, painted);

    SuiteStyle style(suite);
    QStyleOptionFocusRect option;
    option.rect = QRect(2, 2, 16, 16);
    // The colour the frame is drawn on: its dots stand out from it.
    option.backgroundColor = QColor(Qt::white);
    option.state = QStyle::State_Enabled;
    if (keyboard)
        option.state |= QStyle::State_KeyboardFocusChange;
    QImage image = canvas();
    QPainter painter(&image);
    QCOMPARE(style.d()->drawFrameFocusRect(&option, &painter, nullptr), handled);
    painter.end();
    if (!painted) {
        QCOMPARE(paintedArea(image), QRect());
        return;
    }
    // A dotted frame on the rectangle's edges, nothing inside.
    QCOMPARE(paintedArea(image), option.rect);
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
    int dark = 0;
    for (int x = 2; x < 18; ++x)
        dark += image.pixelColor(x, 2) == QColor(Qt::black) ? 1 : 0;
    // The row has 16 pixels, so every other one makes 8. The 2 either way leave room for how the
    // dots fall at the corners.
    QVERIFY(dark >= 6 && dark <= 10); // every other pixel
    // On a dark background the dots are light.
    QImage darkImage = canvas();
    darkImage.fill(Qt::black);
    option.backgroundColor = QColor(Qt::black);
    {
        QPainter darkPainter(&darkImage);
        QVERIFY(style.d()->drawFrameFocusRect(&option, &darkPainter, nullptr));
    }
    // paintedArea() looks for whatever is not white and is no help on a black image, so the white
    // dots are counted directly.
    int light = 0;
    for (int x = 2; x < 18; ++x)
        light += darkImage.pixelColor(x, 2) == QColor(Qt::white) ? 1 : 0;
    QVERIFY(light >= 6 && light <= 10);
    // Another option type is not a focus frame.
    QStyleOption other;
    // The painter is null as well, so the option's type has to be checked before anything is
    // drawn.
    QVERIFY(!style.d()->drawFrameFocusRect(&other, nullptr, nullptr));
}

void tst_ToolButtonPaint::arrows_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("painted");

    // One pixel in either direction is too little for an arrow. The call still returns true, as in
    // the other rows, but leaves the image alone.
    QTest::newRow("thin rectangle") << int(QStyle::PE_IndicatorArrowDown) << QRect(5, 5, 1, 10) << false;
    QTest::newRow("flat rectangle") << int(QStyle::PE_IndicatorArrowUp) << QRect(5, 5, 10, 1) << false;
    QTest::newRow("up") << int(QStyle::PE_IndicatorArrowUp) << QRect(2, 2, 16, 16) << true;
    QTest::newRow("down") << int(QStyle::PE_IndicatorArrowDown) << QRect(2, 2, 16, 16) << true;
    QTest::newRow("left") << int(QStyle::PE_IndicatorArrowLeft) << QRect(2, 2, 16, 16) << true;
}

void tst_ToolButtonPaint::arrows()
{
    QFETCH(int, element);
    QFETCH(QRect, rect);
    QFETCH(bool, painted);

    SuiteStyle style(false);
    QStyleOption option;
    option.rect = rect;
    QImage image = canvas();
    QPainter painter(&image);
    QVERIFY(style.d()->drawIndicatorArrowDp(QStyle::PrimitiveElement(element), &option, &painter, nullptr));
    // The hook itself leaves arrows to the platform style.
    QVERIFY(!style.d()->drawIndicatorArrow(QStyle::PrimitiveElement(element), &option, &painter, nullptr));
    painter.end();
    const QRect area = paintedArea(image);
    if (!painted) {
        QCOMPARE(area, QRect());
        return;
    }
    QVERIFY(!area.isEmpty());
    // At most 12 pixels, centred in the rectangle.
    QVERIFY(rect.contains(area));
    QVERIFY(area.width() <= 12 && area.height() <= 12);
    // QRect::center() rounds to whole pixels: columns 2 to 17 have their middle at 9.5 and give 9.
    // An arrow of odd width may come out one pixel off, hence the 1.
    QVERIFY(qAbs(area.center().x() - rect.center().x()) <= 1);
}

void tst_ToolButtonPaint::toolButtonArrow_data()
{
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("element");

    QTest::newRow("up") << int(Qt::UpArrow) << int(QStyle::PE_IndicatorArrowUp);
    QTest::newRow("down") << int(Qt::DownArrow) << int(QStyle::PE_IndicatorArrowDown);
    QTest::newRow("left") << int(Qt::LeftArrow) << int(QStyle::PE_IndicatorArrowLeft);
    QTest::newRow("right") << int(Qt::RightArrow) << int(QStyle::PE_IndicatorArrowRight);
    // Primitive elements count up from 0, so -1 is free to mean that no call is expected.
    QTest::newRow("none") << int(Qt::NoArrow) << -1;
}

void tst_ToolButtonPaint::toolButtonArrow()
{
    QFETCH(int, arrow);
    QFETCH(int, element);

    ArrowRecorder recorder;
    QStyleOptionToolButton option;
    option.arrowType = Qt::ArrowType(arrow);
    // Differs on purpose from the rectangle passed to drawArrow(). The recorded one has to be (3,
    // 4, 10, 10), which shows that the argument is used and not the option's own rectangle.
    option.rect = QRect(0, 0, 40, 40);
    QImage image = canvas();
    QPainter painter(&image);
    ZvlPrivate::drawArrow(&recorder, &option, QRect(3, 4, 10, 10), &painter, nullptr);
    if (element < 0) {
        QVERIFY(recorder.elements.isEmpty());
        return;
    }
    QCOMPARE(recorder.elements, QList<QStyle::PrimitiveElement>({ QStyle::PrimitiveElement(element) }));
    QCOMPARE(recorder.rects.value(0), QRect(3, 4, 10, 10));
}

void tst_ToolButtonPaint::tabClose()
{
    PlainTabBar bar;
    bar.addTab(QStringLiteral("Tab"));
    AbstractTab *tab = bar.tabAt(0);
    QTabBar qtBar;
    qtBar.setTabsClosable(true);
    qtBar.addTab(QStringLiteral("Tab"));
    // A closable tab gets a button of a class private to Qt, which can be told only by its name.
    // The style decides on which side it sits; for the other side tabButton() returns null, and
    // the next check would fail.
    QWidget *closeButton = qtBar.tabButton(0, QTabBar::RightSide);
    QVERIFY(closeButton && closeButton->inherits("CloseButton"));

    // Draws one close mark on a fresh image and passes the return value out through handled, so
    // each call below is judged on its own.
    auto paint = [](const SuiteStyle &style, const QWidget *widget, QStyle::State state, bool *handled) {
        QStyleOption option;
        option.rect = QRect(2, 2, 16, 16);
        option.state = state;
        option.palette.setColor(QPalette::WindowText, Qt::black);
        QImage image = canvas();
        QPainter painter(&image);
        *handled = style.d()->drawIndicatorTabClose(&option, &painter, widget);
        return image;
    };
    SuiteStyle suite(true);
    SuiteStyle other(false);
    bool handled = false;

    // State_Raised stands for the hovered mark here, which turns red; without it the same tab's
    // mark must not.
    const QImage hovered = paint(other, tab, QStyle::State_Enabled | QStyle::State_Raised, &handled);
    QVERIFY(handled);
    QVERIFY(hasReddish(hovered));
    const QImage idle = paint(other, tab, QStyle::State_Enabled, &handled);
    QVERIFY(handled);
    QVERIFY(!hasReddish(idle));
    const QRect full = paintedArea(idle);
    QVERIFY(QRect(2, 2, 16, 16).contains(full));

    // Qt's close button: only in a suite style, inset by 3 pixels at 96 DPI.
    paint(other, closeButton, QStyle::State_Enabled, &handled);
    QVERIFY(!handled);
    const QImage inset = paint(suite, closeButton, QStyle::State_Enabled, &handled);
    QVERIFY(handled);
    const QRect small = paintedArea(inset);
    // The rectangle starts at 2 and is 16 wide. An inset of 3 on each side moves the start to 5
    // and leaves 16 - 6 = 10, so this mark is also narrower than the tab's full one.
    QVERIFY(QRect(5, 5, 10, 10).contains(small));
    QVERIFY(small.width() < full.width());
    // Without a widget, or with one that is neither a tab nor Qt's close button, even the suite
    // style declines.
    paint(suite, nullptr, QStyle::State_Enabled, &handled);
    QVERIFY(!handled);
    QWidget plain;
    paint(suite, &plain, QStyle::State_Enabled, &handled);
    QVERIFY(!handled);
}

void tst_ToolButtonPaint::toolButtonLabel()
{
    SuiteStyle style(false);
    // QIcon does not enlarge a pixmap beyond its own size, here 16, so a painted area of 32 x 32
    // shows that the style scaled it up itself.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    RibbonSystemButton systemButton;
    QToolButton plainButton;
    RibbonQuickAccessBar quickAccessBar;
    auto *quickButton = new QToolButton(&quickAccessBar);

    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 40);
    option.state = QStyle::State_Enabled;
    option.iconSize = QSize(32, 32);
    option.icon = QIcon(red);
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.palette.setColor(QPalette::ButtonText, Qt::black);

    QImage image = canvas(QSize(60, 40));
    QPainter painter(&image);
    // The label is taken over only for the ribbon's system button and for buttons in the quick
    // access bar. No widget or an ordinary tool button gets false, and the image has to stay clean
    // for the icon check below.
    QVERIFY(!style.d()->drawToolButtonLabel(&option, &painter, nullptr));
    QVERIFY(!style.d()->drawToolButtonLabel(&option, &painter, &plainButton));
    // A small icon grows to the icon size, keeping its shape.
    QVERIFY(style.d()->drawToolButtonLabel(&option, &painter, &systemButton));
    painter.end();
    QCOMPARE(paintedArea(image).size(), QSize(32, 32));
    QCOMPARE(paintedArea(image).center(), QRect(0, 0, 60, 40).center());

    // Text only, although the style places text beside the icon: centred text.
    option.icon = QIcon();
    option.text = QStringLiteral("Text");
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    // The image is replaced only after painter.end(), since a painter must not be active on an
    // image that is assigned to. begin() then starts on the new one.
    image = canvas(QSize(60, 40));
    painter.begin(&image);
    QVERIFY(style.d()->drawToolButtonLabel(&option, &painter, &systemButton));
    painter.end();
    const QRect text = paintedArea(image);
    QVERIFY(!text.isEmpty());
    QVERIFY(qAbs(text.center().x() - 30) <= 2);

    // In the quick access bar the label is the elided one, which has no press shift.
    option.state |= QStyle::State_Sunken;
    image = canvas(QSize(60, 40));
    painter.begin(&image);
    QVERIFY(style.d()->drawToolButtonLabel(&option, &painter, quickButton));
    painter.end();
    // The area equals that of the text drawn unpressed for the system button, although
    // State_Sunken is set now. A label that moved when pressed would give a shifted rectangle.
    QCOMPARE(paintedArea(image), text);
}

void tst_ToolButtonPaint::toolButtonLabelDp()
{
    SuiteStyle style(false);
    QToolButton button;
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 80, 24);
    option.state = QStyle::State_Enabled;
    option.iconSize = QSize(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    option.icon = QIcon(red);
    option.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    option.palette.setColor(QPalette::ButtonText, Qt::black);
    option.font = QApplication::font();
    // Option, metrics and painter have to agree on the font, because the results are compared
    // pixel by pixel with text drawn separately.
    option.fontMetrics = QFontMetrics(option.font);

    auto draw = [&](const QString &text) {
        option.text = text;
        QImage image = canvas(QSize(80, 24));
        QPainter painter(&image);
        painter.setFont(option.font);
        const bool done = style.d()->drawToolButtonLabelDp(&option, &painter, &button);
        painter.end();
        // A null image stands for a refused call, which the check after the first draw() picks up.
        return done ? image : QImage();
    };
    // Icon at the left, text after it, all inside the rectangle.
    const QImage shortText = draw(QStringLiteral("Ab"));
    QVERIFY(!shortText.isNull());
    // The icon takes columns 0 to 15, so column 3 is well inside it. A short text from column 20
    // on must end before 40.
    QCOMPARE(shortText.pixelColor(3, 12), QColor(Qt::red));
    QVERIFY(paintedArea(shortText).right() < 40);
    // The text box starts 4 pixels after the 16-pixel icon. A text that fits
    // is drawn as it is; a longer one is elided in the middle to the box.
    const QRect textBox(20, 0, 60, 24);
    // Draws the text alone, with the flags and box the style is expected to use, and returns just
    // the box. The icon is missing from this picture, so the whole images could not be compared.
    auto reference = [&](const QString &text) {
        QImage image = canvas(QSize(80, 24));
        QPainter painter(&image);
        painter.setFont(option.font);
        style.drawItemText(&painter, textBox, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                           true, text, QPalette::ButtonText);
        painter.end();
        return image.copy(textBox);
    };
    QCOMPARE(shortText.copy(textBox), reference(QStringLiteral("Ab")));
    const QString longLabel = QStringLiteral("A very long label that cannot fit at all");
    const QImage longText = draw(longLabel);
    const QString elided = QFontMetrics(option.font).elidedText(longLabel, Qt::ElideMiddle, 60, Qt::TextShowMnemonic);
    // Makes sure the text really was too long for the 80 - 20 = 60 pixels. If it fitted, the
    // comparison below would say nothing about eliding.
    QVERIFY(elided != longLabel);
    QCOMPARE(longText.copy(textBox), reference(elided));

    QStyleOption notToolButton;
    // A plain QStyleOption is refused before the null painter is touched.
    QVERIFY(!style.d()->drawToolButtonLabelDp(&notToolButton, nullptr, &button));
}

// The Q_OBJECT classes above are declared in this source file, so their moc output is included
// after them; without it their meta-objects would be undefined when linking.
QTEST_MAIN(tst_ToolButtonPaint)
#include "tst_toolbuttonpaint.moc"
