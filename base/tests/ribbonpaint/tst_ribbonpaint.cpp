// SPDX-License-Identifier: MIT
#include "../shared/ribbonpainting.h"
#include "../shared/ribbonstandins.h"

#include <ribbonstyleoption.h>
#include <stylehelper.h>
#include <styleoption.h>

#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>

// Records what the common style below it asks its proxy to draw, and may
// turn on upper-case ribbon labels.
class Recorder : public QProxyStyle
{
public:
    // One drawItemText() call as it arrived. bold is copied from the painter's font at that
    // moment, because a caption's bold font is put back once it is drawn and could not be read
    // later.
    struct Text
    {
        QRect rect;
        int flags;
        QString text;
        bool bold;
        QPalette::ColorRole role;
    };

    // release() hands the style over to QProxyStyle, which owns it from then on. It also makes
    // this object the style's proxy, so the nested draw calls of the style come back through the
    // overrides below.
    Recorder()
        : QProxyStyle(makeStyle().release())
    { }
    // Gives tests the private drawing functions, whose bool result says whether the element was
    // handled or is left to the base style. The cast relies on the base style being the one the
    // constructor passed in.
    const CommonStylePrivate *d() const { return static_cast<TestStyle *>(baseStyle())->d(); }
    // Notes the element and its rectangle before forwarding, so an outer element is listed ahead
    // of those it draws in turn. The two lists are appended together and share their indexes,
    // which lastPrimitive() depends on.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        primitives.append(pe);
        primitiveRects.append(opt->rect);
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // Forwards after recording, so the text also lands on the image and tests that count dark
    // pixels see it.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        texts.append({ rect, flags, text, painter->font().bold(), role });
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
    }
    // Answers the upper-case hint itself while upperCase is set; other hints, and this one with
    // the flag off, get the style's own answer.
    int styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *ret) const override
    {
        if (sh == StyleHint(CommonStyle::SH_RibbonItemUpperCase) && upperCase)
            return 1;
        return QProxyStyle::styleHint(sh, opt, w, ret);
    }
    // Searches from the end, so the latest of several draws wins. An element that was not drawn
    // gives a null rectangle, which fails both isValid() and a contains() test.
    QRect lastPrimitive(PrimitiveElement pe) const
    {
        for (qsizetype i = primitives.size() - 1; i >= 0; --i) {
            if (primitives.at(i) == pe)
                return primitiveRects.at(i);
        }
        return QRect();
    }

    bool upperCase = false;
    // Mutable because the draw overrides are const. Nothing clears these lists, so a test that
    // compares their size counts from the construction of its own Recorder.
    mutable QList<PrimitiveElement> primitives;
    mutable QList<QRect> primitiveRects;
    mutable QList<Text> texts;
};

namespace
{
// The expected fills derive from this colour, so it has to agree with the highlight that
// testPalette() leads the style to use.
const QColor highlight(0, 90, 200);
// On a light base the pressed fill is the highlight darkened; hover uses it as it is.
const QRgb hoverFill = highlight.rgb();
// darker(155) divides the HSV value by 1.55: blue 200 drops to 129 and green 90 to 58, far enough
// from the hover fill to tell the two apart in one pixel.
const QRgb pressedFill = highlight.darker(155).rgb();

// A square of one flat colour, so a test can find the icon's edges by comparing single pixels.
// Callers use the same side for iconSize, which keeps scaling from blurring those edges.
QIcon solidIcon(const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Builds an image name from the current data row, so that rows do not overwrite each other's
// picture. "beside, right to left" with the prefix "ribbon_label_" gives
// "ribbon_label_beside_right_to_left". The replacements touch the tag alone, not the prefix.
QString tagName(const char *prefix)
{
    return QString::fromLatin1(prefix)
        + QString::fromLatin1(QTest::currentDataTag())
              .replace(QLatin1Char(' '), QLatin1Char('_'))
              .remove(QLatin1Char(','));
}

// The formulas that must hold for an option rectangle wherever it stands.
void addOffsetRows()
{
    // Shared by the data slots that need nothing but a position. The second row exposes drawing
    // code that measures from 0,0 instead of from the option's own corner.
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("at the origin") << QPoint(0, 0);
    QTest::newRow("elsewhere") << QPoint(70, 40);
}

// Common starting point for the ribbon button tests: text under the icon, both parts present, no
// text and no icon. Callers then set state, features and whatever else their case needs.
QStyleOptionToolButton ribbonButtonOption(const RibbonButton &button, const QRect &rect)
{
    QStyleOptionToolButton opt;
    // Has to come first: initFrom() fills palette, font metrics and rectangle from the widget, and
    // the lines below replace them with fixed values that do not vary with the desktop.
    opt.initFrom(&button);
    opt.palette = testPalette();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.font = fixedFont();
    opt.rect = rect;
    opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    opt.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    return opt;
}
} // namespace

// Paints single ribbon elements onto small canvases and checks them in three ways: by single
// pixels, by the calls Recorder noted, and by the result of the private drawing functions. Most
// slots follow one path: fill a style option from testPalette(), draw through the style, end the
// painter, then compare. Each slot makes its own Recorder, so no recorded call carries over.
// Expected numbers are worked out from the option's rectangle; where the style scales with the
// screen, they are multiplied by runScale().
class tst_RibbonPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void splitButton_data();
    void splitButton();
    void plainButtonPanel_data();
    void plainButtonPanel();
    void upperCaseInTabRow_data();
    void upperCaseInTabRow();
    void dropDownArrow_data();
    void dropDownArrow();
    void labelLayouts_data();
    void labelLayouts();
    void sliderButtons_data();
    void sliderButtons();
    void mdiButtons();
    void reducedGroupPanel_data();
    void reducedGroupPanel();
    void systemButton_data();
    void systemButton();
    void systemButtonLabel();
    void separatorInsets_data();
    void separatorInsets();
    void splitActionItem_data();
    void splitActionItem();
    void recentFile();
    void backstagePanel_data();
    void backstagePanel();
    void backstageAmpersand_data();
    void backstageAmpersand();
    void backstageLabelBoxes_data();
    void backstageLabelBoxes();
    void backstageButtonArrow_data();
    void backstageButtonArrow();
    void galleryItems();
    void gripDots();
    void workspaceAndStatusBar();
    void customizeButton();
    void systemMenuFrame_data();
    void systemMenuFrame();
    void pagePopupItem_data();
    void pagePopupItem();
    void shortcutColumn();
    void pagePopupCaptions();
    void backstageFrameAndItems_data();
    void backstageFrameAndItems();
    void galleryFrame_data();
    void galleryFrame();
    void galleryButtons_data();
    void galleryButtons();
    void pagePng();
};

void tst_RibbonPaint::initTestCase()
{
    // Qt Test pins every screen to 96 DPI; the style must see the run's own.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    // Set once for the run, so widgets built by the slots start with the font whose metrics the
    // expected positions are computed from.
    QApplication::setFont(fixedFont());
}

void tst_RibbonPaint::splitButton_data()
{
    // state and active are style flags passed as plain ints and cast back in the test. action and
    // menu are the fills expected in the upper and the lower part of the button.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("active");
    QTest::addColumn<QRgb>("action");
    QTest::addColumn<QRgb>("menu");
    const int enabled = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    const int actionPart = QStyle::SC_ToolButton;
    const int menuPart = QStyle::SC_ToolButtonMenu;
    const QRgb white = qRgb(255, 255, 255);
    QTest::newRow("hover on the action part") << (enabled | hover) << actionPart << hoverFill << white;
    QTest::newRow("hover on the menu part") << (enabled | hover) << menuPart << white << hoverFill;
    QTest::newRow("pressed on the action part") << (enabled | hover | sunken) << actionPart << pressedFill << white;
    // The open menu covers the whole button.
    QTest::newRow("pressed on the menu part") << (enabled | hover | sunken) << menuPart << pressedFill << pressedFill;
    // A checked button shows both fills with no part active: pressed above, hover on the menu
    // part.
    QTest::newRow("checked, mouse elsewhere") << (enabled | int(QStyle::State_On)) << 0 << pressedFill << hoverFill;
    // State_Enabled is missing here, so the mouse over the action part must leave both parts
    // unpainted.
    QTest::newRow("disabled under the mouse") << hover << actionPart << white << white;
}

void tst_RibbonPaint::splitButton()
{
    QFETCH(int, state);
    QFETCH(int, active);
    QFETCH(QRgb, action);
    QFETCH(QRgb, menu);
    Recorder style;
    RibbonButton button;
    QStyleOptionToolButton opt = ribbonButtonOption(button, QRect(10, 5, 50, 66));
    // These two features make it a split button with an action part and a menu part of its own.
    opt.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::MenuButtonPopup;
    opt.state = QStyle::State(state);
    opt.activeSubControls = QStyle::SubControls(active);
    const QRect m = style.subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, &button);
    const QRect a = style.subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, &button);
    // Precondition for the samples below: the menu part lies lower and reaches the bottom edge, so
    // the two points cannot fall into the same part.
    QVERIFY(m.top() > a.top() && m.bottom() == opt.rect.bottom());
    QImage image = canvas(QSize(70, 80));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt, &painter, &button);
    painter.end();
    savePng(image, tagName("ribbon_split_"));
    // The option has neither text nor icon, so the centre of the action part shows the bare fill.
    QCOMPARE(image.pixel(a.center()), action);
    // Three pixels in from the corner keeps clear of the outline and of the arrow.
    QCOMPARE(image.pixel(m.left() + 3, m.top() + 3), menu);
}

void tst_RibbonPaint::plainButtonPanel_data()
{
    QTest::addColumn<bool>("autoRaise");
    QTest::addColumn<bool>("inStatusBar");
    // Whether the base style's command button panel is expected under the ribbon's own panel. Only
    // the raised button outside a status bar gets it.
    QTest::addColumn<bool>("commandPanel");
    QTest::newRow("raised") << false << false << true;
    QTest::newRow("auto-raise") << true << false << false;
    QTest::newRow("raised in a status bar") << false << true << false;
}

void tst_RibbonPaint::plainButtonPanel()
{
    QFETCH(bool, autoRaise);
    QFETCH(bool, inStatusBar);
    QFETCH(bool, commandPanel);
    Recorder style;
    // Declared before the button on purpose. Locals are destroyed in reverse order, so the button
    // leaves its parent first; the other way round the bar would delete a child that lives on the
    // stack.
    QStatusBar bar;
    RibbonButton button;
    if (inStatusBar)
        button.setParent(&bar);
    QStyleOptionToolButton opt = ribbonButtonOption(button, QRect(0, 0, 40, 40));
    opt.toolButtonStyle = Qt::ToolButtonIconOnly;
    opt.subControls = QStyle::SC_ToolButton;
    opt.state
        = QStyle::State_Enabled | QStyle::State_MouseOver | (autoRaise ? QStyle::State_AutoRaise : QStyle::State_None);
    QImage image = canvas(QSize(40, 40));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt, &painter, &button);
    painter.end();
    // The recorded elements tell the rows apart, since the command panel would be hard to
    // recognise by its pixels.
    QCOMPARE(style.primitives.contains(QStyle::PE_PanelButtonCommand), commandPanel);
    QVERIFY(style.primitives.contains(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton)));
    // With the command panel underneath, the pixel also depends on how the base style paints, so
    // the exact colour is compared only without it.
    if (!commandPanel)
        QCOMPARE(image.pixel(20, 20), hoverFill);
}

void tst_RibbonPaint::upperCaseInTabRow_data()
{
    QTest::addColumn<bool>("inTabRow");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab row, upper case on") << true << true << "FILE";
    QTest::newRow("tab row, upper case off") << true << false << "File";
    // The hint is on in this row too, which shows that the place of the button decides and not the
    // hint alone.
    QTest::newRow("group, upper case on") << false << true << "File";
}

void tst_RibbonPaint::upperCaseInTabRow()
{
    QFETCH(bool, inTabRow);
    QFETCH(bool, upperCase);
    QFETCH(QString, expected);
    Recorder style;
    style.upperCase = upperCase;
    RibbonTabBar tabs;
    QWidget group;
    // The plain holder puts the button two levels below the tab bar, so a look at the direct
    // parent would not find it. Holder and button are heap children and go with tabs or group.
    auto *holder = new QWidget(inTabRow ? static_cast<QWidget *>(&tabs) : &group);
    auto *button = new RibbonButton;
    button->setParent(holder);
    QStyleOptionToolButton opt = ribbonButtonOption(*button, QRect(0, 0, 60, 24));
    opt.toolButtonStyle = Qt::ToolButtonTextOnly;
    opt.subControls = QStyle::SC_ToolButton;
    opt.text = QStringLiteral("File");
    opt.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    QImage image = canvas(QSize(60, 24));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt, &painter, button);
    painter.end();
    // The button must draw its label exactly once; a second call would make first() ambiguous.
    QCOMPARE(style.texts.size(), 1);
    QCOMPARE(style.texts.first().text, expected);
}

void tst_RibbonPaint::dropDownArrow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("offset");
    // Whether the text is expected to break into two lines. "Go" fits the 44 pixel button, "Paste
    // Special" breaks at its space.
    QTest::addColumn<bool>("wraps");
    QTest::newRow("one line, at the origin") << "Go" << QPoint(0, 0) << false;
    QTest::newRow("one line, elsewhere") << "Go" << QPoint(130, 45) << false;
    QTest::newRow("wrapped, at the origin") << "Paste Special" << QPoint(0, 0) << true;
    QTest::newRow("wrapped, elsewhere") << "Paste Special" << QPoint(130, 45) << true;
}

void tst_RibbonPaint::dropDownArrow()
{
    QFETCH(QString, text);
    QFETCH(QPoint, offset);
    QFETCH(bool, wraps);
    // Button and canvas grow with the run's scale, so the text wraps the same way at each scale
    // and the wraps column stays true.
    const int s = runScale();
    Recorder style;
    RibbonButton button;
    button.setProperty("wordWrap", true);
    QStyleOptionToolButton opt = ribbonButtonOption(button, QRect(offset, QSize(44 * s, 66 * s)));
    opt.features = QStyleOptionToolButton::HasMenu;
    opt.text = text;
    opt.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    QImage image = canvas(QSize(200 * s, 120 * s));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt, &painter, &button);
    painter.end();
    savePng(image, tagName("ribbon_dropdown_"));
    // Asked for with the same control and option as the drawing, so the rectangle is the one the
    // painted arrow belongs to.
    const QRect m = style.subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt,
                                         QStyle::SC_ToolButtonMenu, &button);
    const QRect arrow = style.lastPrimitive(QStyle::PE_IndicatorArrowDown);
    QVERIFY(arrow.isValid());
    QVERIFY2(
        m.contains(arrow),
        qPrintable(
            QStringLiteral("arrow %1,%2 %3x%4").arg(arrow.x()).arg(arrow.y()).arg(arrow.width()).arg(arrow.height())));
    // The arrow sits in the second text line of the drop-down part.
    const int line = QFontMetrics(fixedFont()).height();
    // Half a line height below the top of the part is enough to rule out the first line: with a 14
    // pixel line the arrow must start at least 7 pixels down.
    QVERIFY(arrow.top() >= m.top() + line / 2);
    // A wrapped label still arrives as one string, so the count is one in both cases.
    QCOMPARE(style.texts.size(), 1);
    if (wraps) {
        // Room for the arrow after the last word, at the right end.
        QCOMPARE(style.texts.first().text, text + QStringLiteral("  "));
        // The arrow ends two pixels before the right edge of the part, whatever the offset of the
        // button.
        QCOMPARE(arrow.right(), m.right() - 2);
    } else {
        QCOMPARE(style.texts.first().text, text);
        // One pixel of slack for the rounding when widths of odd and even size are centred on each
        // other.
        QVERIFY(qAbs(arrow.center().x() - m.center().x()) <= 1);
    }
}

void tst_RibbonPaint::labelLayouts_data()
{
    QTest::addColumn<int>("style");
    // Selects the style's large icon size instead of 16 pixels; the test also makes the button
    // taller to match.
    QTest::addColumn<bool>("large");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("beside") << int(Qt::ToolButtonTextBesideIcon) << false << Qt::LeftToRight << QPoint(0, 0);
    QTest::newRow("beside, elsewhere") << int(Qt::ToolButtonTextBesideIcon) << false << Qt::LeftToRight
                                       << QPoint(70, 40);
    QTest::newRow("beside, right to left")
        << int(Qt::ToolButtonTextBesideIcon) << false << Qt::RightToLeft << QPoint(0, 0);
    QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << false << Qt::LeftToRight << QPoint(70, 40);
    QTest::newRow("small icon only") << int(Qt::ToolButtonIconOnly) << false << Qt::LeftToRight << QPoint(70, 40);
    QTest::newRow("large icon only") << int(Qt::ToolButtonIconOnly) << true << Qt::LeftToRight << QPoint(70, 40);
}

void tst_RibbonPaint::labelLayouts()
{
    QFETCH(int, style);
    QFETCH(bool, large);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QPoint, offset);
    Recorder recorder;
    RibbonButton button;
    // Taken from the style and not written as a number, because the metric may differ with the
    // scale of the run.
    const int largeSide = recorder.pixelMetric(QStyle::PM_LargeIconSize, nullptr, &button);
    const int side = large ? largeSide : 16;
    // Twice the icon's height for a large one, so that the drop-down part fits beneath it; 24
    // pixels for a small one.
    QStyleOptionToolButton opt = ribbonButtonOption(button, QRect(offset, QSize(100, large ? 2 * largeSide : 24)));
    opt.toolButtonStyle = Qt::ToolButtonStyle(style);
    opt.features = QStyleOptionToolButton::HasMenu;
    opt.direction = direction;
    opt.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    opt.text = QStringLiteral("Bold");
    opt.icon = solidIcon(QColor(0, 200, 0), side);
    opt.iconSize = QSize(side, side);
    QImage image = canvas(QSize(offset.x() + 100, offset.y() + opt.rect.height()));
    QPainter painter(&image);
    recorder.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt, &painter, &button);
    painter.end();
    savePng(image, tagName("ribbon_label_"));
    const QRect &r = opt.rect;
    const int ind = recorder.pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, &button);
    const QRect m = recorder.subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &opt,
                                            QStyle::SC_ToolButtonMenu, &button);
    const QRgb green = qRgb(0, 200, 0);
    // Stays invalid for a text-only button, which skips the icon checks further down.
    QRect iconBox;
    if (style == Qt::ToolButtonTextBesideIcon) {
        // The icon in the square at the leading end, the text beside it.
        iconBox = QStyle::visualRect(direction, r, QRect(r.topLeft(), QSize(r.height(), r.height())));
        // With the button at 0,0 and 24 pixels high the icon box is 24x24 and the text starts at x
        // = 24, 76 wide. Right to left, visualRect() mirrors both: the text runs from 0 to 75 and
        // the icon box starts at 76.
        QCOMPARE(recorder.texts.size(), 1);
        QCOMPARE(recorder.texts.first().rect, QStyle::visualRect(direction, r, r.adjusted(r.height(), 0, 0, 0)));
    } else if (style == Qt::ToolButtonTextOnly) {
        QCOMPARE(recorder.texts.size(), 1);
        QCOMPARE(recorder.texts.first().rect, r.adjusted(0, 0, -ind, 0));
        // The sums agree only if all dark pixels lie in the text box or in the drop-down part, so
        // text running past its box is noticed.
        QCOMPARE(countDark(image, r), countDark(image, recorder.texts.first().rect) + countDark(image, r & m));
    } else {
        // A large icon sits above the drop-down part, a small one left of the indicator.
        iconBox = large ? r.adjusted(0, 0, 0, -m.height()) : r.adjusted(0, 0, -ind, 0);
    }
    if (iconBox.isValid()) {
        const QRect icon = QStyle::alignedRect(direction, Qt::AlignCenter, QSize(side, side), iconBox);
        // Two opposite corners in green and their outer neighbours in another colour fix both
        // position and size to the pixel. A 16 pixel icon in the 24 pixel box at 0,0 covers 4 to
        // 19 in both directions.
        QCOMPARE(image.pixel(icon.topLeft()), green);
        QCOMPARE(image.pixel(icon.bottomRight()), green);
        QVERIFY(image.pixel(icon.topLeft() - QPoint(1, 1)) != green);
        QVERIFY(image.pixel(icon.bottomRight() + QPoint(1, 1)) != green);
    }
    // The drop-down arrow sits in the drop-down part.
    const QRect arrow = recorder.lastPrimitive(QStyle::PE_IndicatorArrowDown);
    // contains() is false for a null rectangle, so this also fails if no arrow was drawn.
    QVERIFY(m.contains(arrow));
}

void tst_RibbonPaint::sliderButtons_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("plus");
    // The button has no flag for its sign: the option's layout direction chooses it, right to left
    // for minus and left to right for plus.
    QTest::newRow("minus") << Qt::RightToLeft << false;
    QTest::newRow("plus") << Qt::LeftToRight << true;
}

void tst_RibbonPaint::sliderButtons()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, plus);
    Recorder style;
    QStyleOption opt;
    opt.palette = testPalette();
    opt.palette.setColor(QPalette::ButtonText, Qt::black);
    // A 16x16 rectangle has its integer centre at 7,7, the point the sample positions below start
    // from.
    opt.rect = QRect(0, 0, 16, 16);
    opt.state = QStyle::State_Enabled;
    opt.direction = direction;
    QImage image = canvas(QSize(16, 16));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &opt, &painter, nullptr);
    painter.end();
    const int d = 7 * runScale();
    // The horizontal stroke runs d pixels from cx - d / 2 through the centre row.
    QVERIFY(!isWhite(image, 7 - d / 2, 7));
    // At scale 1 the stroke is 7 pixels long and runs from 7 - 3 = 4 to 10, both ends included.
    QVERIFY(!isWhite(image, 7 - d / 2 + d - 1, 7));
    // Two rows above the centre must be blank, so a filled block would not pass as a stroke.
    QVERIFY(isWhite(image, 7 - d / 2, 5));
    // Only the plus button has the vertical stroke.
    QCOMPARE(!isWhite(image, 7, 7 - d / 2), plus);
    // The same two ends on the vertical axis: painted for plus, blank for minus.
    QCOMPARE(!isWhite(image, 7, 7 - d / 2 + d - 1), plus);
}

void tst_RibbonPaint::mdiButtons()
{
    Recorder style;
    QWidget window;
    auto *bar = new RibbonBar;
    bar->setParent(&window);
    // The area is a sibling of the ribbon bar under one window, which is the arrangement the style
    // looks for. The window owns both.
    auto *area = new QMdiArea(&window);
    QStyleOptionButton opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 20, 20);
    opt.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QImage image = canvas(QSize(20, 20));
    QPainter painter(&image);
    // Called directly, because the result is what matters: true means the ribbon look was painted
    // and the base style is not asked.
    QVERIFY(style.d()->drawPanelButtonCommand(&opt, &painter, area));
    painter.end();
    QCOMPARE(image.pixel(10, 10), hoverFill);
    // Without a ribbon beside it an MDI area keeps the base style's buttons.
    QWidget lone;
    auto *plainArea = new QMdiArea(&lone);
    QImage other = canvas(QSize(20, 20));
    QPainter otherPainter(&other);
    // False leaves the button to the base style. The option is the same as above, so the missing
    // ribbon is the only difference.
    QVERIFY(!style.d()->drawPanelButtonCommand(&opt, &otherPainter, plainArea));
}

void tst_RibbonPaint::reducedGroupPanel_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::newRow("hovered") << true;
    QTest::newRow("not hovered") << false;
}

void tst_RibbonPaint::reducedGroupPanel()
{
    QFETCH(bool, hovered);
    Recorder style;
    RibbonGroup group;
    QStyleOptionToolButton opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 30, 30);
    opt.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    QImage image = canvas(QSize(30, 30));
    QPainter painter(&image);
    // Handled either way: away from the mouse the base style must not put its
    // own button panel under the group.
    QVERIFY(style.d()->drawPanelButtonTool(&opt, &painter, &group));
    painter.end();
    // darker(135) divides the HSV value by 1.35, so the blue of the outline drops from 200 to 148.
    // The samples are the outer columns 0 and 29 of a 30 pixel panel.
    if (hovered) {
        // The window colour inside a pressed-highlight outline.
        QCOMPARE(image.pixel(0, 15), highlight.darker(135).rgb());
        QCOMPARE(image.pixel(29, 15), highlight.darker(135).rgb());
        QCOMPARE(image.pixel(1, 15), QColor(240, 240, 240).rgb());
    } else {
        QVERIFY(isWhite(image, 1, 15));
    }

    // The same through the style's primitive, over a base style that paints
    // tool button panels.
    QImage whole = canvas(QSize(30, 30));
    QPainter wholePainter(&whole);
    // The direct call above proves the result, this one its effect: had the style reported the
    // panel as not handled, the base style's panel would show up in the image.
    style.drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &wholePainter, &group);
    wholePainter.end();
    // Counts pixels that are not white over the whole canvas, so even a faint stray panel pixel
    // fails the case without hover.
    int painted = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            painted += !isWhite(whole, x, y);
    if (hovered)
        QCOMPARE(whole.pixel(0, 15), highlight.darker(135).rgb());
    else
        QCOMPARE(painted, 0);
}

void tst_RibbonPaint::systemButton_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("menuPressed");
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("expected");
    // The fill expected while the palette does not set a button colour, 25,121,202 in decimal.
    const QColor base(0x1979CA);
    const int hover = QStyle::State_MouseOver;
    const int sunken = QStyle::State_Sunken;
    QTest::newRow("at rest") << 0 << false << QColor() << base;
    QTest::newRow("hovered") << hover << false << QColor() << base.lighter(125);
    // Pressed alone does not change the fill: with the mouse elsewhere the colour at rest is
    // expected, although the menu part is active.
    QTest::newRow("pressed, mouse gone") << sunken << true << QColor() << base;
    // A factor below 100 makes lighter() darken, so this is a deeper blue than at rest.
    QTest::newRow("pressed under the mouse") << (hover | sunken) << true << QColor() << base.lighter(70);
    QTest::newRow("palette sets the button") << 0 << false << QColor(40, 120, 40) << QColor(40, 120, 40);
}

void tst_RibbonPaint::systemButton()
{
    QFETCH(int, state);
    QFETCH(bool, menuPressed);
    QFETCH(QColor, button);
    QFETCH(QColor, expected);
    Recorder style;
    RibbonSystemButtonStyleOption opt;
    // Starts from a palette with nothing set, and an invalid colour in the row leaves it so. That
    // way the style's own blue is tested apart from a colour the application chose.
    opt.palette = QPalette();
    if (button.isValid())
        opt.palette.setColor(QPalette::Button, button);
    opt.rect = QRect(5, 5, 40, 24);
    opt.state = QStyle::State_Enabled | QStyle::State(state);
    opt.activeSubControls = menuPressed ? QStyle::SC_ToolButtonMenu : QStyle::SC_None;
    opt.toolButtonStyle = Qt::ToolButtonIconOnly;
    QImage image = canvas(QSize(50, 34));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &opt, &painter, nullptr);
    painter.end();
    QCOMPARE(image.pixel(25, 17), expected.rgb());
    // One pixel outside the corner at 5,5 must stay blank, so the fill keeps to the option's
    // rectangle.
    QVERIFY(isWhite(image, 4, 4));
    // An option of the wrong version is no system button's.
    QStyleOptionToolButton plain;
    // A plain tool button option must be turned down before any drawing; the painter has already
    // ended at this point.
    QVERIFY(!style.d()->drawRibbonSystemButton(&plain, &painter, nullptr));
}

void tst_RibbonPaint::systemButtonLabel()
{
    Recorder style;
    RibbonSystemButtonStyleOption opt;
    opt.rect = QRect(5, 5, 40, 24);
    opt.state = QStyle::State_Enabled;
    opt.text = QStringLiteral("File");
    opt.toolButtonStyle = Qt::ToolButtonTextOnly;
    QImage image = canvas(QSize(50, 34));
    QPainter painter(&image);
    // The text takes the button's foreground role, ButtonText without a widget.
    RibbonSystemButton button;
    button.setForegroundRole(QPalette::BrightText);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &opt, &painter, &button);
    // Draws the same option again without a widget, so the two recorded texts differ only in where
    // the role comes from.
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &opt, &painter, nullptr);
    QCOMPARE(style.texts.size(), 2);
    QCOMPARE(style.texts.at(0).role, QPalette::BrightText);
    QCOMPARE(style.texts.at(1).role, QPalette::ButtonText);
    QCOMPARE(style.texts.at(0).rect, opt.rect);

    // An icon-only button centres its icon, in its On state while hovered.
    QIcon icon;
    QPixmap off(16, 16);
    off.fill(QColor(0, 200, 0));
    QPixmap on(16, 16);
    on.fill(QColor(200, 0, 200));
    // Off and On carry different colours, which lets a single pixel show the state the style asked
    // the icon for.
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    opt.toolButtonStyle = Qt::ToolButtonIconOnly;
    opt.icon = icon;
    opt.iconSize = QSize(16, 16);
    // Both passes paint onto the same image. The green left by the first cannot pass for the
    // second, which expects the other colour.
    for (const bool hovered : { false, true }) {
        opt.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
        style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &opt, &painter, nullptr);
        // x = (5 + 44 - 16) / 2, y = (5 + 28 + 1 - 16) / 2.
        const QRgb expected = (hovered ? QColor(200, 0, 200) : QColor(0, 200, 0)).rgb();
        QCOMPARE(image.pixel(16, 9), expected);
        // The bottom right pixel: from 16,9 the 16 pixel icon reaches 31,24. Together with the two
        // neighbours below, this pins the rounding of the formula.
        QCOMPARE(image.pixel(31, 24), expected);
        QVERIFY(image.pixel(15, 9) != expected);
        QVERIFY(image.pixel(16, 8) != expected);
    }
    painter.end();
}

void tst_RibbonPaint::separatorInsets_data()
{
    QTest::addColumn<QString>("widget");
    // First pixel column of the line. In the system menu it starts after the icon column, in the
    // popup almost at the edge.
    QTest::addColumn<int>("start");
    QTest::newRow("system menu") << "system menu" << 34;
    QTest::newRow("office popup menu") << "office popup" << 2;
}

void tst_RibbonPaint::separatorInsets()
{
    QFETCH(QString, widget);
    QFETCH(int, start);
    Recorder style;
    RibbonSystemMenu menu;
    OfficePopupMenu popup;
    // Both widgets are built and one is chosen by pointer. The option is identical for both, so a
    // different inset can only come from the widget.
    QWidget *w = widget == QLatin1String("system menu") ? static_cast<QWidget *>(&menu) : &popup;
    StyleOptionMenuScrollItem opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 200, 9);
    opt.state = QStyle::State_Enabled;
    opt.menuItemType = QStyleOptionMenuItem::Separator;
    QImage image = canvas(QSize(200, 9));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &opt, &painter, w);
    painter.end();
    // A dark line over a light one, in the middle of the item.
    const QRgb line = QColor(200, 0, 0).darker(105).rgb();
    QCOMPARE(image.pixel(start, 3), line);
    QVERIFY(isWhite(image, start - 1, 3));
    // The line ends three pixels before the last column: 199 - 3 = 196, in both menus.
    QCOMPARE(image.pixel(196, 3), line);
    QVERIFY(isWhite(image, 197, 3));
    // Row 6 is blank again, so the pair of lines stays thin and the item is not filled.
    QVERIFY(isWhite(image, 100, 6));
}

void tst_RibbonPaint::splitActionItem_data()
{
    addOffsetRows();
}

void tst_RibbonPaint::splitActionItem()
{
    QFETCH(QPoint, offset);
    Recorder style;
    RibbonSystemMenu menu;
    StyleOptionMenuScrollItem opt;
    opt.palette = testPalette();
    // White text on the selected item, which textInk relies on to tell letters from the fill.
    opt.palette.setColor(QPalette::HighlightedText, Qt::white);
    opt.font = fixedFont();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(offset, QSize(200, 40));
    opt.state = QStyle::State_Enabled | QStyle::State_Selected;
    opt.menuItemType = QStyleOptionMenuItem::SubMenu;
    // The prefix marks an item split into an action and a sub-menu; it must not appear in the
    // drawn text.
    opt.text = QStringLiteral("SplitActionPopup_Save As");
    QImage image = canvas(QSize(offset.x() + 200, offset.y() + 40));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &opt, &painter, &menu);
    painter.end();
    savePng(image, tagName("ribbon_splitaction_"));
    // The divider before the sub-menu arrow: 7 + (H - 3) / 2 in from the right edge.
    const int divider = offset.x() + 199 - 7 - (39 - 3) / 2;
    const int y = offset.y() + 20;
    // At offset 0 the divider is at 199 - 7 - 18 = 174. Both sides carry the hover fill, so the
    // item is highlighted as a whole and the divider is a thin line in it.
    QCOMPARE(image.pixel(divider, y), highlight.darker(135).rgb());
    QCOMPARE(image.pixel(divider - 2, y), hoverFill);
    QCOMPARE(image.pixel(divider + 2, y), hoverFill);
    // Only the name shows: its text starts after the icon column and ends
    // long before the divider.
    const auto textInk = [&](int from, int to) {
        // Counts light pixels between two columns given relative to the item, both included. The
        // highlight has a gray value of 76 and white text 255, so 160 separates them; two rows at
        // the top and two at the bottom are left out to skip the border.
        int n = 0;
        for (int x = offset.x() + from; x <= offset.x() + to; ++x) {
            for (int yy = offset.y() + 2; yy < offset.y() + 38; ++yy)
                n += qGray(image.pixel(x, yy)) > 160 ? 1 : 0;
        }
        return n;
    };
    // The text starts 43 pixels in, after the icon column, and its end follows from the measured
    // width of the bare name.
    const int textEnd = 43 + QFontMetrics(fixedFont()).horizontalAdvance(QStringLiteral("Save As"));
    QVERIFY(textInk(43, textEnd) > 0);
    // If the prefix were drawn as well, the longer text would leave ink in this gap. The offset is
    // taken off the divider because textInk adds it again.
    QCOMPARE(textInk(textEnd + 6, divider - offset.x() - 2), 0);
}

void tst_RibbonPaint::recentFile()
{
    Recorder style;
    QStyleOptionMenuItem opt;
    opt.palette = testPalette();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(30, 10, 120, 20);
    opt.state = QStyle::State_Enabled;
    // Much wider than the item, so that the name has to be shortened.
    opt.text = QStringLiteral("quarterly_report_for_the_board_2026.docx");
    QImage image = canvas(QSize(160, 40));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysRecentFileItem), &opt, &painter, nullptr);
    painter.end();
    QCOMPARE(style.texts.size(), 1);
    const Recorder::Text &text = style.texts.first();
    // The text box is the item moved right by 7 with its width unchanged, so the room for the text
    // is limited by shortening it and not by this rectangle.
    QCOMPARE(text.rect, QRect(37, 10, 120, 20));
    QVERIFY(text.text.endsWith(QChar(0x2026)));
    // The shortened name may use 120 - 4 = 116 pixels.
    QVERIFY(opt.fontMetrics.horizontalAdvance(text.text) <= 116);
    // The lower limit catches a name cut shorter than needed: less than two widths of W may be
    // left unused.
    QVERIFY(opt.fontMetrics.horizontalAdvance(text.text)
            > 116 - opt.fontMetrics.horizontalAdvance(QLatin1Char('W')) * 2);
}

void tst_RibbonPaint::backstagePanel_data()
{
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("tab") << true << true;
    QTest::newRow("button") << false << true;
    QTest::newRow("disabled button") << false << false;
}

void tst_RibbonPaint::backstagePanel()
{
    QFETCH(bool, tab);
    QFETCH(bool, enabled);
    Recorder style;
    BackstageButtonStyleOption opt;
    opt.palette = testPalette();
    // Button and Light get colours of their own, so a sampled pixel tells which palette role was
    // used.
    const QColor button(220, 230, 240);
    const QColor light(180, 180, 250);
    opt.palette.setColor(QPalette::Button, button);
    opt.palette.setColor(QPalette::Light, light);
    opt.rect = QRect(0, 0, 60, 30);
    opt.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    // A tab and a button share one option type; this flag is what separates the two looks.
    opt.tabStyle = tab;
    QImage image = canvas(QSize(60, 30));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstagePanelButton), &opt, &painter, nullptr);
    painter.end();
    savePng(image, tagName("ribbon_backstagepanel_"));
    // Darkened twice, first by 105 and then by 110: red goes from 200 to 190 and on to 173.
    const QRgb outline = QColor(200, 0, 0).darker(105).darker(110).rgb();
    if (tab) {
        // No outline, and the fill stops two pixels before the page.
        QCOMPARE(image.pixel(0, 10), button.rgb());
        // In a panel 60 pixels wide column 57 is the last filled one; 58 and 59 stay blank on the
        // side of the page.
        QCOMPARE(image.pixel(57, 10), button.rgb());
        QVERIFY(isWhite(image, 58, 10));
        QVERIFY(isWhite(image, 59, 10));
    } else if (enabled) {
        QCOMPARE(image.pixel(0, 10), outline);
        QCOMPARE(image.pixel(59, 10), outline);
        QCOMPARE(image.pixel(30, 15), button.rgb());
    } else {
        // Only the light outline is left.
        QCOMPARE(image.pixel(0, 10), light.rgb());
        QCOMPARE(image.pixel(30, 0), light.rgb());
        // A disabled button is not filled: the centre stays blank inside the light outline.
        QVERIFY(isWhite(image, 30, 15));
    }
}

void tst_RibbonPaint::backstageAmpersand_data()
{
    QTest::addColumn<QString>("text");
    // Whether the text is drawn with Qt::TextHideMnemonic, which swallows an ampersand.
    QTest::addColumn<bool>("hidden");
    // Here the ampersand is followed by a space, so it is part of the name and has to stay
    // visible.
    QTest::newRow("ampersand before a space") << "Print & Share" << false;
    QTest::newRow("mnemonic") << "&Print" << true;
    // A space before the ampersand does not count; the letter after it makes it a mnemonic.
    QTest::newRow("space only before the ampersand") << "Save &As" << true;
    QTest::newRow("no ampersand") << "Close" << true;
}

void tst_RibbonPaint::backstageAmpersand()
{
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    Recorder style;
    QStyleOptionMenuItem opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 150, 30);
    opt.state = QStyle::State_Enabled;
    opt.text = text;
    QImage image = canvas(QSize(150, 30));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &opt, &painter, nullptr);
    painter.end();
    QCOMPARE(style.texts.size(), 1);
    // The flags are compared and not the pixels, because the text reaches drawItemText() with its
    // ampersand either way.
    QCOMPARE(bool(style.texts.first().flags & Qt::TextHideMnemonic), hidden);
    QCOMPARE(style.texts.first().rect.left(), 15);
}

void tst_RibbonPaint::backstageLabelBoxes_data()
{
    addOffsetRows();
}

void tst_RibbonPaint::backstageLabelBoxes()
{
    QFETCH(QPoint, offset);
    Recorder style;
    BackstageButtonStyleOption opt;
    opt.palette = testPalette();
    opt.font = fixedFont();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(offset, QSize(100, 30));
    opt.state = QStyle::State_Enabled;
    opt.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
    opt.icon = solidIcon(QColor(0, 200, 0), 16);
    opt.iconSize = QSize(16, 16);
    opt.text = QStringLiteral("Open");
    QImage image = canvas(QSize(offset.x() + 100, offset.y() + 30));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageButtonLabel), &opt, &painter, nullptr);
    painter.end();
    // The icon four pixels in and centred vertically, wherever the button stands.
    const QRgb green = qRgb(0, 200, 0);
    // In a 30 pixel button a 16 pixel icon starts at (29 - 16 + 1) / 2 = 7, so at offset 0 it
    // covers rows 7 to 22.
    const int iconTop = offset.y() + (29 - 16 + 1) / 2;
    QCOMPARE(image.pixel(offset.x() + 4, iconTop), green);
    // The last icon column is 4 + 15 = 19. Checking both corners and the pixels just before the
    // first pins the size along with the position.
    QCOMPARE(image.pixel(offset.x() + 19, iconTop + 15), green);
    QVERIFY(image.pixel(offset.x() + 3, iconTop) != green);
    QVERIFY(image.pixel(offset.x() + 4, iconTop - 1) != green);
    QCOMPARE(style.texts.size(), 1);
    const QRect text = style.texts.first().rect;
    // The text box starts at 4 + 16 - 1 + 4 = 23 from the left edge of the button: icon margin,
    // icon width, then the same margin again, less one.
    QCOMPARE(text.left(), offset.x() + 4 + 16 - 1 + 4);
    // Centred by the same formula as the icon, with the height the style itself chose for the text
    // box.
    QCOMPARE(text.top(), offset.y() + (29 - text.height() + 1) / 2);
}

void tst_RibbonPaint::backstageButtonArrow_data()
{
    QTest::addColumn<QString>("html");
    // Whether the text fits on one line of the button, which decides where the arrow goes.
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("one line") << "Open" << true;
    QTest::newRow("wrapped") << "Export to another format" << false;
}

void tst_RibbonPaint::backstageButtonArrow()
{
    QFETCH(QString, html);
    QFETCH(bool, oneLine);
    const int s = runScale();
    Recorder style;
    QTextDocument document;
    document.setDefaultFont(fixedFont());
    // Without the default margin the text starts at the edge of its layout, so the arrow's
    // position can be computed from the button alone.
    document.setDocumentMargin(0);
    document.setHtml(html);
    BackstageButtonStyleOption opt;
    opt.palette = testPalette();
    opt.font = fixedFont();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(10, 10, 70 * s, 80 * s);
    opt.state = QStyle::State_Enabled;
    opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    opt.features = QStyleOptionToolButton::HasMenu;
    // Pale on purpose: the icon must not count as dark, or it would hide whether any text was
    // drawn.
    opt.icon = solidIcon(QColor(160, 230, 160), 32);
    opt.iconSize = QSize(32, 32);
    // The option only points to the document, which therefore has to outlive the drawing.
    opt.document = &document;
    QImage image = canvas(QSize(20 + 70 * s, 20 + 80 * s));
    QPainter painter(&image);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &opt, &painter, nullptr);
    painter.end();
    savePng(image, tagName("ribbon_backstagebutton_"));
    QVERIFY(style.primitives.contains(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstagePanelButton)));
    const QRect arrow = style.lastPrimitive(QStyle::PE_IndicatorArrowDown);
    QVERIFY(arrow.isValid());
    QVERIFY(opt.rect.contains(arrow));
    // The document's text was drawn under the light icon, apart from the arrow.
    const QRect below(11, 10 + 32, 70 * s - 2, 80 * s - 33);
    // below begins under the 32 pixel icon and stays inside the outline. Dark pixels beyond the
    // arrow's rectangle can then only be the text.
    QVERIFY(countDark(image, below) > countDark(image, below & arrow));
    // Read after drawing, because no width is set on the document here and the breaks depend on
    // the width used for painting.
    const int lines = document.firstBlock().layout()->lineCount();
    // Confirms that the row exercises the case it names before the arrow is judged by it. At scale
    // 1 the button's centre is x = 44, so the arrow of a one-line label is expected at 46, give or
    // take 2.
    QCOMPARE(lines == 1, oneLine);
    // The document's line is measured as centred in the button, which
    // starts its text scaled 2 pixels in.
    if (oneLine)
        QVERIFY(qAbs(arrow.center().x() - (opt.rect.center().x() + 2 * s)) <= 2);
    else
        QVERIFY(arrow.left() > opt.rect.center().x());
}

void tst_RibbonPaint::galleryItems()
{
    Recorder style;
    QImage image = canvas(QSize(150, 60));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    RibbonGalleryItemStyleOption separator;
    separator.palette = testPalette();
    // Differs from both the blank canvas and the other palette colours, so the background of the
    // separator can be recognised.
    separator.palette.setColor(QPalette::Base, QColor(250, 250, 235));
    separator.rect = QRect(0, 0, 150, 20);
    separator.separator = true;
    separator.caption = QStringLiteral("Recent");
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &separator, &painter, nullptr);
    // The caption is bold, ten pixels in; the painter's font comes back.
    QCOMPARE(style.texts.size(), 1);
    QVERIFY(style.texts.first().bold);
    QCOMPARE(style.texts.first().rect.left(), 10);
    QVERIFY(!painter.font().bold());
    // Size and weight are both checked, since the style changes the painter's font for the caption
    // and callers go on drawing with the same painter.
    QCOMPARE(painter.font().pixelSize(), fixedFont().pixelSize());

    RibbonGalleryItemStyleOption item;
    item.palette = testPalette();
    item.rect = QRect(0, 25, 30, 30);
    item.state = QStyle::State_Enabled | QStyle::State_On;
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &item, &painter, nullptr);
    // The second item stands 40 pixels to the right, so both can be sampled in one image, each at
    // its centre.
    item.rect = QRect(40, 25, 30, 30);
    item.state = QStyle::State_Enabled | QStyle::State_Sunken;
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &item, &painter, nullptr);
    painter.end();
    savePng(image, QStringLiteral("ribbon_gallery_items"));
    QCOMPARE(image.pixel(3, 3), QColor(250, 250, 235).rgb());
    // The line under the caption lies in row 18, the last but one of the 20 pixel strip.
    QCOMPARE(image.pixel(75, 18), QColor(200, 0, 0).darker(105).rgb());
    // A checked item away from the mouse takes the hover colours.
    QCOMPARE(image.pixel(15, 40), hoverFill);
    // A sunken item takes the pressed fill even without the mouse flag.
    QCOMPARE(image.pixel(55, 40), pressedFill);
}

void tst_RibbonPaint::gripDots()
{
    Recorder style;
    QStyleOptionSizeGrip opt;
    opt.palette = testPalette();
    const QColor button(220, 230, 240);
    opt.palette.setColor(QPalette::Button, button);
    opt.rect = QRect(0, 0, 12, 12);
    QImage image = canvas(QSize(12, 12));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGripBar), &opt, &painter, nullptr);
    painter.end();
    const QRgb dot = QColor(200, 0, 0).rgb();
    // Top left pixels of the dots, four pixels apart: three in the bottom row, two above them and
    // one at the top, filling the lower right corner.
    const QList<QPoint> corners = { { 8, 8 }, { 4, 8 }, { 0, 8 }, { 8, 4 }, { 4, 4 }, { 8, 0 } };
    int dots = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only two colours may appear, so the dots must have hard edges and the background
            // must be filled completely.
            QVERIFY(pixel == dot || pixel == button.rgb());
            dots += pixel == dot ? 1 : 0;
        }
    }
    // Six dots of 2x2 pixels make 24. With the two corners checked per dot below, the count leaves
    // no room for a larger dot or a stray one.
    QCOMPARE(dots, 6 * 4);
    for (const QPoint &corner : corners) {
        QCOMPARE(image.pixel(corner), dot);
        QCOMPARE(image.pixel(corner + QPoint(1, 1)), dot);
    }
}

void tst_RibbonPaint::workspaceAndStatusBar()
{
    Recorder style;
    QStyleOption opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 20, 20);
    QImage image = canvas(QSize(20, 20));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_Workspace), &opt, &painter, nullptr);
    QCOMPARE(image.pixel(10, 10), QColor(90, 90, 90).rgb());
    QStatusBar bar;
    // A child of the status bar, owned by it. Being inside the bar is what makes the frame request
    // count as handled.
    auto *label = new QWidget(&bar);
    QWidget plain;
    QVERIFY(style.d()->drawFrameStatusBarItem(&opt, &painter, label));
    // For a widget outside a status bar the function must decline, so that the base style draws
    // the frame as usual.
    QVERIFY(!style.d()->drawFrameStatusBarItem(&opt, &painter, &plain));
}

void tst_RibbonPaint::customizeButton()
{
    Recorder style;
    QStyleOption opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 20, 20);
    opt.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QImage image = canvas(QSize(20, 20));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolCustomizeButton), &opt, &painter, nullptr);
    painter.end();
    // Near the top edge, outside the area where the glyph is looked for.
    QCOMPARE(image.pixel(5, 2), hoverFill);
    // The drop-down glyph over the highlight.
    int glyph = 0;
    // The shape of the glyph is left open: any pixel in the middle 12x12 area that differs from
    // the highlight will do.
    for (int y = 4; y < 16; ++y) {
        for (int x = 4; x < 16; ++x)
            glyph += image.pixel(x, y) != hoverFill ? 1 : 0;
    }
    QVERIFY(glyph > 0);
}

void tst_RibbonPaint::systemMenuFrame_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("commands only") << false;
    QTest::newRow("with a second column") << true;
}

void tst_RibbonPaint::systemMenuFrame()
{
    QFETCH(bool, preview);
    Recorder style;
    RibbonSystemMenuStyleOption opt;
    opt.palette = testPalette();
    opt.palette.setColor(QPalette::Base, QColor(250, 250, 235));
    opt.palette.setColor(QPalette::Light, QColor(180, 180, 250));
    opt.rect = QRect(0, 0, 200, 100);
    // Uneven on purpose, so that mixed-up sides show. In the 200x100 frame the inner rectangle
    // covers columns 4 to 195 and rows 20 to 89.
    opt.margins = QMargins(4, 20, 4, 10);
    opt.itemsWidth = 80;
    opt.hasPreview = preview;
    QImage image = canvas(QSize(200, 100));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSystemMenu), &opt, &painter, nullptr);
    painter.end();
    const QRgb mid = QColor(120, 120, 120).rgb();
    const QRgb base = QColor(250, 250, 235).rgb();
    QCOMPARE(image.pixel(0, 50), mid);
    QCOMPARE(image.pixel(199, 50), mid);
    // Lines across the inner rectangle at its top and bottom.
    QCOMPARE(image.pixel(50, 20), mid);
    // The bottom line lies in the last inner row: 99 - 10 = 89.
    QCOMPARE(image.pixel(50, 89), mid);
    // Above the top line the header margin shows the same base colour as the columns.
    QCOMPARE(image.pixel(50, 10), base);
    QCOMPARE(image.pixel(10, 50), base);
    // The divider between the columns: 4 + 80 - 1, then a light line.
    if (preview) {
        // The first column is 80 wide and starts after the left margin of 4, so its last pixel is
        // 83 and the light line follows at 84.
        QCOMPARE(image.pixel(83, 50), QColor(200, 0, 0).darker(105).rgb());
        QCOMPARE(image.pixel(84, 50), QColor(180, 180, 250).rgb());
    } else {
        QCOMPARE(image.pixel(83, 50), base);
        QCOMPARE(image.pixel(84, 50), base);
    }
}

void tst_RibbonPaint::pagePopupItem_data()
{
    QTest::addColumn<bool>("pagePopup");
    QTest::newRow("page popup") << true;
    QTest::newRow("system menu") << false;
}

void tst_RibbonPaint::pagePopupItem()
{
    QFETCH(bool, pagePopup);
    Recorder style;
    RibbonPageSystemPopup page;
    RibbonSystemMenu menu;
    // Both widgets get the same option, tool tip included, so the row shows that the widget alone
    // decides about the description.
    QWidget *widget = pagePopup ? static_cast<QWidget *>(&page) : &menu;
    StyleOptionMenuScrollItem opt;
    opt.palette = testPalette();
    opt.font = fixedFont();
    opt.fontMetrics = QFontMetrics(fixedFont());
    const int fh = opt.fontMetrics.height();
    // Room for four lines plus 10 pixels above and below, so the title, two lines of description
    // and a centred text fall into different rows.
    opt.rect = QRect(0, 0, 300, 4 * fh + 20);
    opt.state = QStyle::State_Enabled;
    opt.text = QStringLiteral("New");
    opt.toolTip = QStringLiteral("Creates a document from one of the templates");
    QImage image = canvas(opt.rect.size());
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &opt, &painter, widget);
    painter.end();
    savePng(image, tagName("ribbon_pagepopupitem_"));
    const int right = opt.rect.right();
    // The bands follow from the font height: the title in the line that starts at 10, the
    // description in the two lines after it.
    const QRect titleBand(0, 10, 300, fh);
    const QRect descriptionBand(0, 10 + fh, 300, 2 * fh);
    if (pagePopup) {
        // The title on the first line, the description below it.
        QVERIFY(countDark(image, titleBand) > 0);
        // The description is much longer than "New", so more ink below also shows that it was not
        // cut to a word or two.
        QVERIFY(countDark(image, descriptionBand) > countDark(image, titleBand));
    } else {
        // Only the text, centred in the item.
        QCOMPARE(countDark(image, QRect(0, 0, 300, 10 + fh / 2)), 0);
        // Together with the blank rows above it, this shows a centred text. With a font height of
        // 14 the item is 76 high and the text begins near row 31, well below the 17 rows checked.
        QVERIFY(countDark(image, QRect(0, 0, right, opt.rect.height())) > 0);
    }
}

void tst_RibbonPaint::shortcutColumn()
{
    Recorder style;
    RibbonSystemMenu menu;
    StyleOptionMenuScrollItem opt;
    opt.palette = testPalette();
    opt.font = fixedFont();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(0, 0, 250, 40);
    opt.state = QStyle::State_Enabled;
    // The tab separates the label from the shortcut text.
    opt.text = QStringLiteral("New\tCtrl+N");
    // Width set aside for the shortcuts. The label gives it up, and the shortcut starts at the
    // same column however long it is.
    opt.reservedShortcutWidth = 50;
    QImage image = canvas(QSize(250, 40));
    QPainter painter(&image);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &opt, &painter, &menu);
    painter.end();
    // The text box ends at right - 14 - the reserved width; the shortcut
    // starts there, left-aligned.
    const int column = 249 - 14 - 50;
    // Looks for the first dark column from 120 on, which is past the label that starts at 43. It
    // stays -1 if nothing is found and then fails the check below.
    int firstInk = -1;
    for (int x = 120; x < 250 && firstInk < 0; ++x) {
        if (countDark(image, QRect(x, 0, 1, 40)) > 0)
            firstInk = x;
    }
    // The column is 249 - 14 - 50 = 185. A letter may begin a little inside its box, hence the
    // three pixels of slack.
    QVERIFY2(firstInk >= column && firstInk <= column + 3, qPrintable(QString::number(firstInk)));
    // Nothing may be drawn between the label and the shortcut: the strip starts 3 pixels after the
    // end of "New" and stops just before the column.
    QCOMPARE(countDark(image,
                       QRect(43 + opt.fontMetrics.horizontalAdvance(QStringLiteral("New")) + 3, 0,
                             column - 1 - 46 - opt.fontMetrics.horizontalAdvance(QStringLiteral("New")), 40)),
             0);
}

void tst_RibbonPaint::pagePopupCaptions()
{
    Recorder style;
    QImage image = canvas(QSize(200, 80));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    RibbonSystemPageOption page;
    page.palette = testPalette();
    page.palette.setColor(QPalette::Base, QColor(250, 250, 235));
    page.state = QStyle::State_Enabled;
    page.rect = QRect(0, 0, 200, 80);
    page.captionRect = QRect(0, 0, 200, 24);
    page.text = QStringLiteral("Recent Documents");
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopup), &page, &painter, nullptr);
    QCOMPARE(style.texts.size(), 1);
    QCOMPARE(style.texts.first().rect.left(), 7);
    QVERIFY(style.texts.first().bold);
    QVERIFY(!painter.font().bold());
    // The line under the caption is in row 22, the last but one of the 24 pixel caption.
    QCOMPARE(image.pixel(100, 22), QColor(200, 0, 0).darker(105).rgb());
    // Has to be read before the list strip is painted, because the strip covers the rows from 40
    // down.
    QCOMPARE(image.pixel(100, 60), QColor(250, 250, 235).rgb());

    // The list caption takes the window title, indented by the caption margin.
    QWidget list;
    list.setWindowTitle(QStringLiteral("Recent"));
    QStyleOption strip;
    strip.palette = testPalette();
    strip.fontMetrics = QFontMetrics(fixedFont());
    strip.rect = QRect(0, 40, 200, 40);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSysFramePagePopupList), &strip, &painter, &list);
    painter.end();
    // The first of the two is the page caption drawn above; last() is therefore the list's own.
    QCOMPARE(style.texts.size(), 2);
    QCOMPARE(style.texts.last().text, QStringLiteral("Recent"));
    QVERIFY(style.texts.last().bold);
    QCOMPARE(style.texts.last().rect.left(), 6 * runScale());
    // The height of the caption follows from the font, so it is asked from the style and the line
    // expected in its last row but one.
    const QRect caption
        = style.subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), &strip, &list);
    QCOMPARE(image.pixel(100, caption.bottom() - 1), QColor(200, 0, 0).darker(105).rgb());
}

void tst_RibbonPaint::backstageFrameAndItems_data()
{
    // Here State_Selected stands for the mouse and State_HasFocus for the page on display; the
    // test casts the int back.
    QTest::addColumn<int>("state");
    QTest::addColumn<QRgb>("fill");
    const int enabled = QStyle::State_Enabled;
    QTest::newRow("at rest") << enabled << qRgb(255, 255, 255);
    QTest::newRow("under the mouse") << (enabled | int(QStyle::State_Selected)) << hoverFill;
    // The page on display stays pressed with the mouse elsewhere.
    QTest::newRow("page on display") << (enabled | int(QStyle::State_HasFocus)) << pressedFill;
    // Selected but not enabled, so no highlight may appear.
    QTest::newRow("disabled") << int(QStyle::State_Selected) << qRgb(255, 255, 255);
}

void tst_RibbonPaint::backstageFrameAndItems()
{
    QFETCH(int, state);
    QFETCH(QRgb, fill);
    Recorder style;
    QImage image = canvas(QSize(150, 60));
    QPainter painter(&image);
    RibbonBackstageStyleOption frame;
    frame.palette = testPalette();
    frame.palette.setColor(QPalette::Base, QColor(250, 250, 235));
    // The frame takes the lower half and the item the upper one, so both can be checked in one
    // image without overlapping.
    frame.rect = QRect(0, 30, 150, 30);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &frame, &painter, nullptr);
    frame.version = 100;
    // An option whose version is not the one the style expects must be declined and not read as if
    // it were.
    QVERIFY(!style.d()->drawRibbonBackstageFrame(&frame, &painter, nullptr));

    QStyleOptionMenuItem item;
    item.palette = testPalette();
    item.rect = QRect(0, 0, 150, 30);
    item.state = QStyle::State(state);
    item.text = QStringLiteral("Info");
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &item, &painter, nullptr);
    painter.end();
    QCOMPARE(image.pixel(10, 45), QColor(250, 250, 235).rgb());
    QCOMPARE(image.pixel(5, 15), fill);
    // The highlight leaves the first and the last column free, in the highlighted rows as well.
    QVERIFY(isWhite(image, 0, 15));
    QVERIFY(isWhite(image, 149, 15));
}

void tst_RibbonPaint::galleryFrame_data()
{
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("hovered");
    // Width of the line the option asks for. It is drawn only around a flat gallery outside a
    // menu.
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("in a popup menu") << true << true << false << 1;
    QTest::newRow("flat") << false << true << false << 0;
    QTest::newRow("flat, hovered") << false << true << true << 0;
    QTest::newRow("flat with a line") << false << true << false << 1;
    QTest::newRow("not flat") << false << false << false << 1;
}

void tst_RibbonPaint::galleryFrame()
{
    QFETCH(bool, inMenu);
    QFETCH(bool, flat);
    QFETCH(bool, hovered);
    QFETCH(int, lineWidth);
    Recorder style;
    QMenu menu;
    QPalette menuPalette = menu.palette();
    // Unlike the Base of the option, so the sampled colour tells whether the menu's palette or the
    // option's was used.
    menuPalette.setColor(QPalette::Base, QColor(90, 110, 130));
    menu.setPalette(menuPalette);
    QWidget group;
    auto *gallery = new QWidget(inMenu ? static_cast<QWidget *>(&menu) : &group);
    QStyleOptionFrame opt;
    opt.palette = testPalette();
    opt.palette.setColor(QPalette::Base, QColor(200, 220, 240));
    opt.rect = QRect(0, 0, 40, 30);
    opt.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    opt.features = flat ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    opt.lineWidth = lineWidth;
    QImage image = canvas(QSize(40, 30));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &opt, &painter, gallery);
    painter.end();
    // White is the expectation for a gallery that is neither flat nor in a menu: nothing is
    // painted there.
    QRgb inside = qRgb(255, 255, 255);
    // In a menu the menu's own Base is used, lightened by half: 90,110,130 becomes about
    // 135,165,195. Outside it, a flat gallery takes the option's Base, darkened less under the
    // mouse (0.01) than away from it (0.03).
    if (inMenu)
        inside = QColor(90, 110, 130).lighter(150).rgb();
    else if (flat)
        inside
            = QColor::fromRgb(StyleHelper::colorMakeDarker(QColor(200, 220, 240).rgb(), hovered ? 0.01 : 0.03)).rgb();
    QCOMPARE(image.pixel(20, 15), inside);
    // Where no line is due, the edge must have the colour of the inside. The menu row asks for a
    // width of 1 and still gets none.
    const QRgb edge = !inMenu && flat && lineWidth > 0 ? QColor(200, 0, 0).darker(105).rgb() : inside;
    QCOMPARE(image.pixel(0, 15), edge);
}

void tst_RibbonPaint::galleryButtons_data()
{
    // Name of the dynamic property that marks the button's part in a gallery; the empty row sets
    // none.
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("popup") << QByteArray("PopupButtonGallery");
    QTest::newRow("scroll up") << QByteArray("ScrollUpButtonGallery");
    QTest::newRow("scroll down") << QByteArray("ScrollDownButtonGallery");
    QTest::newRow("none") << QByteArray();
}

void tst_RibbonPaint::galleryButtons()
{
    QFETCH(QByteArray, property);
    Recorder style;
    QToolButton button;
    if (!property.isEmpty())
        button.setProperty(property.constData(), true);
    QStyleOptionToolButton opt;
    opt.palette = testPalette();
    opt.palette.setColor(QPalette::Base, QColor(250, 250, 235));
    opt.rect = QRect(0, 0, 16, 20);
    opt.state = QStyle::State_Enabled;
    QImage image = canvas(QSize(16, 20));
    QPainter painter(&image);
    // Called directly to get the result, which says whether the button was recognised by its
    // property.
    const bool painted = style.d()->drawRibbonGalleryButton(&opt, &painter, &button);
    painter.end();
    savePng(image, tagName("ribbon_gallerybutton_"));
    // Without one of the three properties the base style draws the button.
    QCOMPARE(painted, !property.isEmpty());
    // A button that was not handled leaves the canvas as it was, so the pixel checks do not apply.
    if (!painted)
        return;
    QCOMPARE(image.pixel(0, 10), QColor(200, 0, 0).darker(105).rgb());
    QCOMPARE(image.pixel(2, 2), QColor(250, 250, 235).rgb());
    int glyph = 0;
    for (int y = 2; y < 18; ++y) {
        // Any pixel that differs from the background counts, since the three buttons carry
        // different glyphs. Two pixels on each side are skipped because the edge line would count
        // too.
        for (int x = 2; x < 14; ++x)
            glyph += image.pixel(x, y) != QColor(250, 250, 235).rgb() ? 1 : 0;
    }
    QVERIFY(glyph > 0);
}

// The page's elements side by side, for the eye.
void tst_RibbonPaint::pagePng()
{
    Recorder style;
    QImage image = canvas(QSize(420, 200));
    QPainter painter(&image);
    painter.setFont(fixedFont());

    RibbonButton button;
    QStyleOptionToolButton split = ribbonButtonOption(button, QRect(10, 10, 50, 70));
    split.features = QStyleOptionToolButton::Menu | QStyleOptionToolButton::MenuButtonPopup;
    split.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    // The mouse is over the menu part, so the picture shows a highlighted lower half below a plain
    // icon.
    split.activeSubControls = QStyle::SC_ToolButtonMenu;
    split.text = QStringLiteral("Paste");
    split.icon = solidIcon(QColor(230, 160, 0), 32);
    split.iconSize = QSize(32, 32);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &split, &painter, &button);

    RibbonSystemButtonStyleOption system;
    system.rect = QRect(70, 10, 50, 24);
    system.text = QStringLiteral("File");
    system.state = QStyle::State_Enabled;
    system.toolButtonStyle = Qt::ToolButtonTextOnly;
    // This option keeps its default palette, so the button shows the style's own fill with white
    // text on it.
    system.palette.setColor(QPalette::ButtonText, Qt::white);
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &system, &painter, nullptr);

    RibbonSystemMenu menu;
    RibbonSystemMenuStyleOption frame;
    frame.palette = testPalette();
    frame.rect = QRect(130, 10, 280, 120);
    frame.margins = QMargins(4, 4, 4, 4);
    // The first column is narrower than the frame, leaving the right side for the recent file
    // drawn below.
    frame.itemsWidth = 130;
    frame.hasPreview = true;
    style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSystemMenu), &frame, &painter, &menu);
    // The empty string stands for the separator in the loop below, and index 1 is the split item
    // that is shown selected.
    const QStringList items = { QStringLiteral("&New\tCtrl+N"), QStringLiteral("SplitActionPopup_Save As"), QString(),
                                QStringLiteral("Close") };
    for (int i = 0; i < items.size(); ++i) {
        StyleOptionMenuScrollItem item;
        item.palette = testPalette();
        item.palette.setColor(QPalette::HighlightedText, Qt::white);
        item.font = fixedFont();
        item.fontMetrics = QFontMetrics(fixedFont());
        // Rows start 28 pixels apart at 16, 44, 72 and 100. The separator is only 9 high but keeps
        // its full slot, so the last item does not move up.
        item.rect = QRect(135, 16 + 28 * i, 128, items.at(i).isEmpty() ? 9 : 26);
        item.state = QStyle::State_Enabled | (i == 1 ? QStyle::State_Selected : QStyle::State_None);
        item.text = items.at(i);
        item.menuItemType = items.at(i).isEmpty()
            ? QStyleOptionMenuItem::Separator
            : (i == 1 ? QStyleOptionMenuItem::SubMenu : QStyleOptionMenuItem::Normal);
        item.icon = i == 0 ? solidIcon(QColor(0, 120, 200), 16) : QIcon();
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), &item, &painter, &menu);
    }
    QStyleOptionMenuItem recent;
    recent.palette = testPalette();
    recent.fontMetrics = QFontMetrics(fixedFont());
    // Placed in the second column of the menu frame, clear of the 128 pixel wide items of the
    // first.
    recent.rect = QRect(270, 20, 130, 20);
    recent.state = QStyle::State_Enabled | QStyle::State_Selected;
    recent.text = QStringLiteral("quarterly_report_for_the_board.docx");
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysRecentFileItem), &recent, &painter, &menu);

    QTextDocument document;
    document.setDefaultFont(fixedFont());
    document.setDocumentMargin(0);
    document.setHtml(QStringLiteral("Save a copy"));
    BackstageButtonStyleOption backstage;
    backstage.palette = testPalette();
    backstage.font = fixedFont();
    backstage.fontMetrics = QFontMetrics(fixedFont());
    backstage.rect = QRect(10, 100, 70, 80);
    backstage.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    backstage.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    backstage.features = QStyleOptionToolButton::HasMenu;
    backstage.icon = solidIcon(QColor(0, 160, 80), 32);
    backstage.iconSize = QSize(32, 32);
    // Only borrowed by the option; the document above stays alive until the slot returns.
    backstage.document = &document;
    style.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &backstage, &painter,
                             nullptr);

    for (int i = 0; i < 3; ++i) {
        RibbonGalleryItemStyleOption item;
        item.palette = testPalette();
        // Items are 32 wide and 34 apart, at 90, 124 and 158, below the menu frame that ends at
        // row 129. The middle one is shown under the mouse.
        item.rect = QRect(90 + 34 * i, 140, 32, 32);
        item.state = QStyle::State_Enabled | (i == 1 ? QStyle::State_MouseOver : QStyle::State_None);
        item.icon = solidIcon(QColor(60 * i, 100, 200 - 60 * i), 24);
        item.itemMargins = QMargins(4, 4, 4, 4);
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &item, &painter, nullptr);
    }
    QStyleOptionSizeGrip grip;
    grip.palette = testPalette();
    grip.rect = QRect(396, 176, 12, 12);
    style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGripBar), &grip, &painter, nullptr);
    painter.end();
    savePng(image, QStringLiteral("ribbon_buttons_page"));
    // A minimal check that something dark was painted; the layout itself is judged from the saved
    // picture.
    QVERIFY(countDark(image, image.rect()) > 0);
}

// With Qt Widgets in use the macro creates a QApplication before the slots run, which the widgets
// built in them need.
QTEST_MAIN(tst_RibbonPaint)
#include "tst_ribbonpaint.moc"
