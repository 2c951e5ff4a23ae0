// SPDX-License-Identifier: MIT
#include "kxstylefixture.h"

#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qcommandlinkbutton.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbox.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtooltip.h>

#include <ZarvelBase/styleoption.h>

namespace
{

using namespace kxfixture;

// The numbers of the fixture, in design units. Every expectation below is
// computed from them.
constexpr int barWidth = 14, barHeight = 100;
constexpr int grooveY = 14, grooveH = 72;
constexpr int splitterWidth = 6;
constexpr int menuW = 100, menuH = 50, frameL = 4, frameT = 6, frameR = 8, frameB = 2;
constexpr int toolBarGrip = 8, toolBarMore = 14;
constexpr int comboW = 120, comboH = 30;
constexpr int buttonL = 10, buttonT = 5;
constexpr int toolBoxTabHeight = 26;
const QRect comboArrow(98, 5, 20, 20), comboText(4, 4, 90, 22);

QString fixture()
{
    return document(
        component("Qt / ScrollBar", barWidth, barHeight,
                  rect("[Up]", 0, 0, barWidth, grooveY) + rect("[Slider]", 2, 30, 10, 20)
                      + rect("[Groove]", 0, grooveY, barWidth, grooveH)
                      + rect("[Down]", 0, grooveY + grooveH, barWidth, barHeight - grooveY - grooveH))
        + component("Qt / Menu", menuW, menuH,
                    rect("[ContentFrame]", frameL, frameT, menuW - frameL - frameR, menuH - frameT - frameB))
        + component("Qt / Splitter", splitterWidth, 40, rect("Line", 0, 0, splitterWidth, 40))
        + component("Qt / ToolBar", 120, 30,
                    rect("[Grip]", 0, 0, toolBarGrip, 30) + rect("[More]", 106, 0, toolBarMore, 30))
        + component("Qt / ComboBox", comboW, comboH,
                    rect("[MenuArrow]", comboArrow.x(), comboArrow.y(), comboArrow.width(), comboArrow.height())
                        + rect("[Text]", comboText.x(), comboText.y(), comboText.width(), comboText.height()))
        + component("Qt / Tab", 80, 30, rect("Face", 0, 0, 80, 30))
        + component("Qt / TabPanel", 200, 200, rect("[ContentFrame]", 1, 1, 198, 198))
        + component("Qt / PushButton", 120, 30,
                    rect("[ContentFrame]", buttonL, buttonT, 120 - 2 * buttonL, 30 - 2 * buttonT))
        + component("Qt / ToolBoxItem", 100, toolBoxTabHeight, rect("Face", 0, 0, 100, toolBoxTabHeight))
        + component("Qt / Dialog", 200, 100, rect("Face", 0, 0, 200, 100, "#ff336699")));
}

// A part of a rectangle: the margins between the element (grown by one unit
// when asked) and the component's edges, scaled and rounded one by one.
QRect expectedPart(const QRect &option, const QSize &componentSize, const QRectF &element, qreal scale, bool grow)
{
    const QRectF e = grow ? element.adjusted(-1, -1, 1, 1) : element;
    const int left = qRound(e.x() * scale), top = qRound(e.y() * scale);
    const int right = qRound((componentSize.width() - e.x() - e.width()) * scale);
    const int bottom = qRound((componentSize.height() - e.y() - e.height()) * scale);
    return QRect(QPoint(option.left() + left, option.top() + top),
                 QPoint(option.right() - right, option.bottom() - bottom));
}

class PaintCounter : public QDialog
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

class OwnMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QMenuBar::paintEvent(event);
    }
};

// The second fixture: the parts the suite's widgets and the sub-element
// rectangles are measured on, each in design units.
constexpr int windowFrameStroke = 2, windowFrameRadius = 5, dockFrameStroke = 3;
constexpr int ribbonTabBarH = 30, ribbonTabFrameH = 27;
const QMarginsF ribbonMargins(5, 7, 9, 4);
constexpr int ribbonIcon = 30, toolIcon = 18;
const QColor itemBorder(0x12, 0x34, 0x56);
const QColor sliderFace(0x20, 0x90, 0x40), ribbonFace(0x90, 0x30, 0x70), headerFace(0x30, 0x50, 0xa0);
const QColor toolBoxFace(0xa0, 0x70, 0x10), commandFace(0x10, 0xa0, 0xa0);
constexpr int appFontSize = 12;

QString framed(const char *name, qreal w, qreal h, qreal stroke, qreal radius)
{
    return QStringLiteral("<Rect name=\"%1\" width=\"%2\" height=\"%3\" radiusBottomLeft=\"%4\" "
                          "radiusBottomRight=\"%4\"><Appearance><Stroke width=\"%5\"><Fill fillType=\"solid\" "
                          "color=\"#ff000000\"/></Stroke></Appearance></Rect>")
        .arg(QLatin1String(name)).arg(w).arg(h).arg(radius).arg(stroke);
}

QString color(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

QString partsFixture()
{
    const QByteArray slider = color(sliderFace).toLatin1(), ribbon = color(ribbonFace).toLatin1();
    const QByteArray header = color(headerFace).toLatin1(), border = color(itemBorder).toLatin1();
    const QByteArray box = color(toolBoxFace).toLatin1(), command = color(commandFace).toLatin1();
    const QString themed = QStringLiteral(
        "<?xml version=\"1.0\"?><DesignDocument><Themes><Theme name=\"Light\"/>"
        "<Font uid=\"{11111111-0000-0000-0000-000000000002}\" name=\"Application\"><FontValue>"
        "<Font family=\"Noto Sans\" size=\"%1\"/></FontValue></Font></Themes><Root><Children><Components>"
        "<Children>%2</Children></Components></Children></Root></DesignDocument>");
    const QMarginsF &m = ribbonMargins;
    return themed.arg(appFontSize).arg(
        component("Qt / MainWindow", 300, 200,
                  rect("[TitleBar]", 0, 0, 300, 30)
                      + framed("[:frame]", 300, 200, windowFrameStroke, windowFrameRadius))
        + component("Qt / DockWidgetFrame", 100, 60, framed("[:frame]", 100, 60, dockFrameStroke, 0))
        + component("Zarvel / RibbonTabBar", 200, ribbonTabBarH, rect("[ContentFrame]", 0, 0, 200, ribbonTabFrameH))
        + component("Zarvel / RibbonBarFrame", 300, 120,
                    rect("[ContentFrame]", m.left(), m.top(), 300 - m.left() - m.right(),
                         120 - m.top() - m.bottom()))
        + component("Zarvel / RibbonButton", 60, 60,
                    rect("[:icon]", 14, 4, 32, ribbonIcon) + rect("Face", 0, 0, 60, 60, ribbon.constData()))
        + component("Qt / ToolButton", 30, 30, rect("[:icon]", 5, 6, 20, toolIcon))
        + component("Qt / ListViewItem", 100, 20,
                    rect("[Icon]", 4, 2, 16, 16) + rect("[Text]", 24, 0, 70, 20)
                        + rect("[Border]", 0, 19, 100, 1, border.constData()))
        + component("Qt / CheckBox", 100, 20,
                    rect("[CheckIndicator]", 2, 2, 16, 16) + rect("[Content]", 24, 1, 70, 18))
        + component("Qt / PushButton", 80, 24, rect("[Content]", 6, 3, 68, 18))
        + component("Qt / CommandButton", 160, 40, rect("Face", 0, 0, 160, 40, command.constData()))
        + component("Qt / LineEdit", 120, 24, rect("[Text]", 4, 2, 110, 20))
        + component("Qt / DockWidgetTitleBar", 200, 24,
                    rect("[Close]", 178, 2, 20, 20) + rect("[Float]", 156, 2, 20, 20)
                        + rect("[Title]", 6, 0, 140, 24))
        + component("Qt / ToolBar", 200, 32, rect("[Grip]", 0, 0, 8, 32))
        + component("Qt / Tab", 80, 26, rect("[Close]", 60, 5, 16, 16))
        + component("Qt / Slider", 100, 20,
                    rect("[Slider]", 45, 0, 10, 20) + rect("[Groove]", 0, 6, 100, 8, slider.constData()))
        + component("Zarvel / GridHeaderSection", 80, 24, rect("Face", 0, 0, 80, 24, header.constData()))
        + component("Qt / ToolBox", 120, 100, rect("Face", 0, 0, 120, 100, box.constData())));
}

// Stand-ins for the ribbon's classes: matching goes by class name.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

class RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    RibbonButton() { setProperty("largeIcon", true); }
};

class RibbonPagePopup : public QWidget
{
    Q_OBJECT
public:
    RibbonPagePopup()
        : QWidget(nullptr, Qt::Popup)
    { }
};

class PaintedLink : public QCommandLinkButton
{
public:
    using QCommandLinkButton::QCommandLinkButton;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QCommandLinkButton::paintEvent(event);
    }
};

class PaintedToolBox : public QToolBox
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QToolBox::paintEvent(event);
    }
};

QImage renderImage(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

} // namespace

// A scroll bar whose class declares the transient mark.
class DeclaredTransientBar : public QScrollBar
{
    Q_OBJECT
    Q_PROPERTY(bool zvl_transient MEMBER transient)
public:
    bool transient = false;
};

class tst_KXStyleMetrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void metrics_data();
    void metrics();
    void hints();
    void titleBarHints_data();
    void titleBarHints();
    void subControlRects_data();
    void subControlRects();
    void scrollBarPages();
    void tabWidgetContents();
    void sizes_data();
    void sizes();
    void fallbackEqualsCommonStyle();
    void polishMenus_data();
    void polishMenus();
    void polishRestoresScrollBar();
    void toolBoxTabsAsHighAsTheDesign();
    void eventFilterPaintsWholeWidgets();
    void mouseFocusClearsKeyboardMarks();
    void standardIcons();
    void widgetsDeletedWhilePolished();
    void renderedSheet();
    void suiteMetrics_data();
    void suiteMetrics();
    void gridLineColor();
    void subElementRects_data();
    void subElementRects();
    void complexControls_data();
    void complexControls();
    void polishApplication();
    void ribbonPopupFlags();
    void eventFilterPaintsToolBoxAndCommandLink();
    void measuresFollowTheLoadedDocument();

private:
    QTemporaryDir m_dir;
    QString m_fixture;
    QString m_empty;
    QString m_parts;
};

void tst_KXStyleMetrics::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = writeDocument(m_dir, QStringLiteral("metrics.design"), fixture());
    m_empty = writeDocument(m_dir, QStringLiteral("empty.design"), document(QString()));
    m_parts = writeDocument(m_dir, QStringLiteral("parts.design"), partsFixture());
}

void tst_KXStyleMetrics::metrics_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("expected");
    const QString none, menu = QStringLiteral("menu"), combo = QStringLiteral("combo"), plain = QStringLiteral("plain");
    for (const qreal s : {1.0, 1.5, 2.0}) {
        const QByteArray tag = QByteArray::number(s);
        QTest::newRow("bar extent " + tag) << int(QStyle::PM_ScrollBarExtent) << none << s << qRound(barWidth * s);
        QTest::newRow("slider min " + tag) << int(QStyle::PM_ScrollBarSliderMin) << none << s << 5;
        QTest::newRow("splitter " + tag) << int(QStyle::PM_SplitterWidth) << none << s << qRound(splitterWidth * s);
        QTest::newRow("dock separator " + tag)
            << int(QStyle::PM_DockWidgetSeparatorExtent) << none << s << qRound(splitterWidth * s);
        QTest::newRow("menu h margin " + tag)
            << int(QStyle::PM_MenuHMargin) << menu << s << qRound((frameL + frameR) * 0.5 * s);
        QTest::newRow("menu v margin " + tag)
            << int(QStyle::PM_MenuVMargin) << menu << s << qRound((frameT + frameB) * 0.5 * s);
        QTest::newRow("combo menu margin " + tag) << int(QStyle::PM_MenuHMargin) << combo << s << 0;
        QTest::newRow("grip " + tag) << int(QStyle::PM_ToolBarHandleExtent) << none << s << qRound(toolBarGrip * s);
        QTest::newRow("more " + tag) << int(QStyle::PM_ToolBarExtensionExtent) << none << s
                                     << qRound(toolBarMore * s);
        QTest::newRow("tool bar frame " + tag) << int(QStyle::PM_ToolBarFrameWidth) << none << s << -1;
        QTest::newRow("spacing " + tag) << int(QStyle::PM_LayoutHorizontalSpacing) << none << s << 3;
        QTest::newRow("tab overlap " + tag) << int(QStyle::PM_TabBarTabOverlap) << none << s << 0;
        // No shaped frame component: a layout sits on the widget's edges.
        QTest::newRow("layout margin " + tag) << int(QStyle::PM_LayoutLeftMargin) << plain << s << 0;
        QTest::newRow("menu button indicator " + tag) << int(QStyle::PM_MenuButtonIndicator) << plain << s << 0;
    }
}

void tst_KXStyleMetrics::metrics()
{
    QFETCH(int, metric);
    QFETCH(QString, widget);
    QFETCH(qreal, scale);
    QFETCH(int, expected);
    FixtureStyle style;
    QVERIFY2(style.loadDesign(m_fixture), qPrintable(style.errorString()));
    style.setScaleFactor(scale);
    std::unique_ptr<QWidget> w;
    if (widget == QLatin1String("menu"))
        w = std::make_unique<QMenu>();
    else if (widget == QLatin1String("combo"))
        w = std::make_unique<QComboBox>();
    else if (widget == QLatin1String("plain"))
        w = std::make_unique<QWidget>();
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), expected);
}

void tst_KXStyleMetrics::hints()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QScrollBar bar;
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, nullptr), 0);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar), 0);
    bar.setProperty("zvl_transient", true);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar), 1);
    bar.setProperty("zvl_transient", false);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar), 0);
    // The mark declared by the bar's class counts as the dynamic one.
    DeclaredTransientBar declared;
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &declared), 0);
    declared.transient = true;
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &declared), 1);
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_Popup), 0);
    style.setComboBoxPopup(true);
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_Popup), 1);
    style.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(style.styleHint(QStyle::SH_ToolButtonStyle), int(Qt::ToolButtonTextUnderIcon));
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_ElideMode), int(Qt::ElideNone));

    // A rubber band line has no mask; a rectangle's is a frame three frame
    // widths thick.
    QStyleOptionRubberBand band;
    band.rect = QRect(0, 0, 50, 40);
    band.shape = QRubberBand::Line;
    QStyleHintReturnMask mask;
    mask.region = QRegion(1, 2, 3, 4);
    QCOMPARE(style.styleHint(QStyle::SH_RubberBand_Mask, &band, nullptr, &mask), 0);
    QCOMPARE(mask.region, QRegion(1, 2, 3, 4));
    band.shape = QRubberBand::Rectangle;
    QCOMPARE(style.styleHint(QStyle::SH_RubberBand_Mask, &band, nullptr, &mask), 1);
    const int f = 3 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &band);
    QCOMPARE(mask.region, QRegion(band.rect) - QRegion(band.rect.adjusted(f, f, -f, -f)));

    // No title bar component: the window keeps its native border.
    QStyleHintReturnVariant variant;
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_WindowHasNativeBorder), nullptr, nullptr, &variant), 1);
    QCOMPARE(variant.variant.toBool(), true);
}

void tst_KXStyleMetrics::titleBarHints_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
}

// With a title bar component the window's title is as high as its
// "[TitleBar]" element, unrounded, and the native border goes.
void tst_KXStyleMetrics::titleBarHints()
{
    QFETCH(qreal, scale);
    const int titleHeight = 31;
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeDocument(m_dir, QStringLiteral("window.design"),
                                   document(component("Qt / MainWindow", 300, 200,
                                                      rect("[TitleBar]", 0, 0, 300, titleHeight))))));
    style.setScaleFactor(scale);
    QStyleHintReturnVariant variant;
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Height), nullptr, nullptr, &variant), 1);
    QCOMPARE(variant.variant.toReal(), titleHeight * scale);
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_WindowHasNativeBorder), nullptr, nullptr, &variant), 1);
    QCOMPARE(variant.variant.toBool(), false);
    QCOMPARE(style.pixelMetric(QStyle::PM_TitleBarHeight), qRound(titleHeight * scale));
    // Without a variant to carry it, the caller falls back to the metrics.
    QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Height)), 0);
}

void tst_KXStyleMetrics::subControlRects_data()
{
    QTest::addColumn<int>("subControl");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("origin");
    for (const qreal s : {1.0, 1.5, 2.0}) {
        const QByteArray tag = QByteArray::number(s);
        QTest::newRow("arrow " + tag) << int(QStyle::SC_ComboBoxArrow) << s << QPoint(0, 0);
        QTest::newRow("text " + tag) << int(QStyle::SC_ComboBoxEditField) << s << QPoint(0, 0);
        QTest::newRow("arrow moved " + tag) << int(QStyle::SC_ComboBoxArrow) << s << QPoint(7, 3);
    }
}

// Sub-control rectangles follow the element, grown by one design unit, with
// the margins to the widget's edges rounded on their own.
void tst_KXStyleMetrics::subControlRects()
{
    QFETCH(int, subControl);
    QFETCH(qreal, scale);
    QFETCH(QPoint, origin);
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    style.setScaleFactor(scale);
    QComboBox combo;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = QRect(origin, QSize(qRound(comboW * scale), qRound(comboH * scale)));
    const QRect element = subControl == QStyle::SC_ComboBoxArrow ? comboArrow : comboText;
    const QRect expected = expectedPart(option.rect, QSize(comboW, comboH), element, scale, true);
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SubControl(subControl), &combo), expected);
    // A part the row does not name is empty; the popup is the whole box.
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, &combo), QRect());
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxListBoxPopup, &combo),
             option.rect);
}

// The pages lie between the groove's ends and the slider, which the
// position places: length pageStep * L / (range + pageStep), at least the
// minimum slider length, offset position / (range / space).
void tst_KXStyleMetrics::scrollBarPages()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QScrollBar bar(Qt::Vertical);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.state &= ~QStyle::State_Horizontal;
    option.rect = QRect(0, 0, barWidth, barHeight);
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 20;
    option.sliderPosition = option.sliderValue = 50;
    const qreal length = qMax(qreal(option.pageStep) * grooveH / (100 + option.pageStep), 5.0);
    const qreal space = grooveH - length;
    const qreal sliderTop = grooveY + 50 / (100.0 / space);
    const QSize size(barWidth, barHeight);
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubPage, &bar),
             expectedPart(option.rect, size, QRectF(0, grooveY, barWidth, sliderTop - grooveY), 1.0, true));
    const qreal sliderBottom = sliderTop + length;
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, &bar),
             expectedPart(option.rect, size,
                          QRectF(0, sliderBottom, barWidth, grooveY + grooveH - sliderBottom), 1.0, true));
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
             expectedPart(option.rect, size, QRectF(2, sliderTop, 10, length), 1.0, true));
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar),
             expectedPart(option.rect, size, QRectF(0, grooveY, barWidth, grooveH), 1.0, true));
}

void tst_KXStyleMetrics::tabWidgetContents()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QStyleOptionTabWidgetFrame frame;
    frame.rect = QRect(0, 0, 300, 200);
    frame.tabBarSize = QSize(120, 30);
    frame.shape = QTabBar::RoundedNorth;
    // Overlap 0 with the tab component; content margins 1 on every side.
    QCOMPARE(style.subElementRect(QStyle::SE_TabWidgetTabContents, &frame, nullptr),
             QRect(QPoint(1, 31), QPoint(298, 198)));
    frame.shape = QTabBar::RoundedWest;
    QCOMPARE(style.subElementRect(QStyle::SE_TabWidgetTabContents, &frame, nullptr),
             QRect(QPoint(121, 1), QPoint(298, 198)));
}

void tst_KXStyleMetrics::sizes_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// A push button with text is at least 2.5 times as wide as high, plus 2; a
// horizontal scroll bar is the vertical component turned.
void tst_KXStyleMetrics::sizes()
{
    QFETCH(qreal, scale);
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    style.setScaleFactor(scale);
    QPushButton button(QStringLiteral("Push"));
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = QRect(0, 0, qRound(120 * scale), qRound(30 * scale));
    // 40 x 20 is widened to 50 (2.5 x 20), 80 x 20 is kept, a flat button's
    // is not widened; then 2 more. The component grows with its content
    // frame in proportion: 120 / 100 wide and 30 / 20 high.
    const qreal frameW = 120 - 2 * buttonL, frameH = 30 - 2 * buttonT;
    const auto expected = [&](qreal contentsWidth) {
        // Design units are pixels / scale; the scale cancels out.
        return QSize(qRound((contentsWidth + 2) * 120 / frameW), qRound(20.0 * 30 / frameH));
    };
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &option, QSize(40, 20), &button), expected(50));
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &option, QSize(80, 20), &button), expected(80));
    option.features |= QStyleOptionButton::Flat;
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &option, QSize(40, 20), &button), expected(40));

    QScrollBar bar(Qt::Horizontal);
    QStyleOptionSlider slider;
    slider.initFrom(&bar);
    slider.orientation = Qt::Horizontal;
    slider.state |= QStyle::State_Horizontal;
    slider.rect = QRect(0, 0, 200, 20);
    QCOMPARE(style.sizeFromContents(QStyle::CT_ScrollBar, &slider, QSize(200, 20), &bar),
             QSize(qRound(barHeight * scale), qRound(barWidth * scale)));
    QCOMPARE(style.sizeFromContents(QStyle::CT_Splitter, nullptr, QSize(7, 9)), QSize(7, 9));
}

// A document without components answers every measure as the common style.
void tst_KXStyleMetrics::fallbackEqualsCommonStyle()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_empty));
    ReferenceStyle reference;
    QPushButton button(QStringLiteral("Push"));
    QComboBox combo;
    QScrollBar bar(Qt::Horizontal);
    QTabBar tabs;
    QMenu menu;
    QToolBar toolBar;
    const QList<QWidget *> widgets{nullptr, &button, &combo, &bar, &tabs, &menu, &toolBar};
    const QStyle::PixelMetric metrics[] = {
        QStyle::PM_ScrollBarExtent, QStyle::PM_ScrollBarSliderMin, QStyle::PM_SliderLength,
        QStyle::PM_SplitterWidth, QStyle::PM_DockWidgetFrameWidth, QStyle::PM_TabBarTabOverlap,
        QStyle::PM_TabBarTabHSpace, QStyle::PM_TabBarBaseOverlap, QStyle::PM_MenuPanelWidth,
        QStyle::PM_MenuBarPanelWidth, QStyle::PM_TitleBarHeight, QStyle::PM_MenuHMargin, QStyle::PM_MenuVMargin,
        QStyle::PM_MenuBarVMargin, QStyle::PM_ToolBarFrameWidth, QStyle::PM_ToolBarHandleExtent,
        QStyle::PM_ToolBarExtensionExtent, QStyle::PM_ToolBarIconSize, QStyle::PM_ButtonIconSize,
        QStyle::PM_TabBarScrollButtonWidth, QStyle::PM_TreeViewIndentation, QStyle::PM_DefaultFrameWidth,
        QStyle::PM_HeaderDefaultSectionSizeHorizontal, QStyle::PM_ScrollView_ScrollBarOverlap};
    for (QWidget *w : widgets) {
        for (const QStyle::PixelMetric pm : metrics)
            QVERIFY2(style.pixelMetric(pm, nullptr, w) == reference.pixelMetric(pm, nullptr, w),
                     qPrintable(QStringLiteral("metric %1 of %2").arg(int(pm)).arg(w ? w->metaObject()->className()
                                                                                     : "none")));
        const QStyle::StyleHint hints[] = {QStyle::SH_ScrollBar_Transient, QStyle::SH_TabBar_ElideMode,
                                           QStyle::SH_ItemView_ShowDecorationSelected};
        for (const QStyle::StyleHint sh : hints)
            QVERIFY2(style.styleHint(sh, nullptr, w) == reference.styleHint(sh, nullptr, w),
                     qPrintable(QStringLiteral("hint %1").arg(int(sh))));
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = QRect(0, 0, 90, 28);
    for (const QStyle::SubElement se : {QStyle::SE_PushButtonContents, QStyle::SE_PushButtonFocusRect,
                                        QStyle::SE_CheckBoxIndicator, QStyle::SE_LineEditContents})
        QCOMPARE(style.subElementRect(se, &option, &button), reference.subElementRect(se, &option, &button));
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &option, QSize(40, 20), &button),
             reference.sizeFromContents(QStyle::CT_PushButton, &option, QSize(40, 20), &button));
    QStyleOptionComboBox box;
    box.initFrom(&combo);
    box.rect = QRect(0, 0, 120, 30);
    for (const QStyle::SubControl sc : {QStyle::SC_ComboBoxArrow, QStyle::SC_ComboBoxEditField,
                                        QStyle::SC_ComboBoxFrame})
        QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &box, sc, &combo),
                 reference.subControlRect(QStyle::CC_ComboBox, &box, sc, &combo));
    QCOMPARE(style.sizeFromContents(QStyle::CT_Splitter, nullptr, QSize(7, 9)), QSize(7, 9));
}

void tst_KXStyleMetrics::polishMenus_data()
{
    QTest::addColumn<bool>("dropShadow");
    QTest::newRow("shadow") << true;
    QTest::newRow("no shadow") << false;
}

// Popups become translucent frameless windows; the window system's shadow
// follows the setting. Unpolish takes it all back and frees the clones.
void tst_KXStyleMetrics::polishMenus()
{
    QFETCH(bool, dropShadow);
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    style.setMenuDropShadow(dropShadow);
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.setStyle(&style);
    menu.ensurePolished();
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint), !dropShadow);
    QVERIFY(style.d()->hasPaintData(&menu));
    menu.setStyle(nullptr);
    QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(!style.d()->hasPaintData(&menu));
}

void tst_KXStyleMetrics::polishRestoresScrollBar()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QScrollBar bar;
    bar.setAutoFillBackground(true);
    bar.setAttribute(Qt::WA_OpaquePaintEvent, true);
    bar.setAttribute(Qt::WA_Hover, false);
    bar.setStyle(&style);
    bar.ensurePolished();
    QVERIFY(!bar.autoFillBackground());
    QVERIFY(!bar.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(bar.testAttribute(Qt::WA_Hover));
    // Only this style's unpolish: the next style polishes in its own way.
    style.unpolish(&bar);
    QVERIFY(!style.d()->hasPaintData(&bar));
    QVERIFY(bar.autoFillBackground());
    QVERIFY(bar.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!bar.testAttribute(Qt::WA_Hover));
}

void tst_KXStyleMetrics::toolBoxTabsAsHighAsTheDesign()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    style.setScaleFactor(1.5);
    QToolBox box;
    box.addItem(new QWidget, QStringLiteral("Page"));
    auto *tab = box.findChild<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    QVERIFY(tab != nullptr);
    tab->setStyle(&style);
    tab->ensurePolished();
    QCOMPARE(tab->minimumHeight(), qRound(toolBoxTabHeight * 1.5));
    QCOMPARE(tab->maximumHeight(), qRound(toolBoxTabHeight * 1.5));
    style.unpolish(tab);
    QCOMPARE(tab->minimumHeight(), 0);
    QCOMPARE(tab->maximumHeight(), QWIDGETSIZE_MAX);
}

// A dialog with a dialog component is painted whole by the style; a menu
// bar subclass and a widget of another style paint themselves.
void tst_KXStyleMetrics::eventFilterPaintsWholeWidgets()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    qApp->installEventFilter(&style);
    const auto render = [](QWidget *widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        widget->render(&image);
        return image;
    };
    PaintCounter dialog;
    dialog.setStyle(&style);
    dialog.resize(200, 100);
    QImage image = render(&dialog);
    QCOMPARE(dialog.paints, 0);
    // The dialog's colour, from its component.
    QCOMPARE(image.pixelColor(100, 50), QColor(0x33, 0x66, 0x99));

    FixtureStyle empty;
    QVERIFY(empty.loadDesign(m_empty));
    dialog.setStyle(&empty);
    render(&dialog);
    QCOMPARE(dialog.paints, 1);
    ReferenceStyle reference;
    dialog.setStyle(&reference);
    render(&dialog);
    QCOMPARE(dialog.paints, 2);

    OwnMenuBar own;
    own.addMenu(QStringLiteral("File"));
    own.setStyle(&style);
    own.resize(120, 24);
    render(&own);
    QCOMPARE(own.paints, 1);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    bar.setStyle(&style);
    bar.resize(120, 24);
    render(&bar);
    qApp->removeEventFilter(&style);
}

void tst_KXStyleMetrics::mouseFocusClearsKeyboardMarks()
{
    FixtureStyle style;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        window.setAttribute(Qt::WA_KeyboardFocusChange, true);
        QFocusEvent focus(QEvent::FocusIn, reason);
        style.eventFilter(edit, &focus);
        QCOMPARE(window.testAttribute(Qt::WA_KeyboardFocusChange), reason != Qt::MouseFocusReason);
    }
}

// A dock widget's title component has its own close and float elements: it
// gets no icons for them. Without that component the dock keeps the common
// style's buttons.
void tst_KXStyleMetrics::standardIcons()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    QDockWidget dock;
    QVERIFY(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).isNull());
    QVERIFY(style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
    QVERIFY(style.standardIcon(QStyle::SP_DockWidgetCloseButton, nullptr, &dock).isNull());
    FixtureStyle untitled;
    QVERIFY(untitled.loadDesign(m_fixture));
    ReferenceStyle reference;
    for (const QStyle::StandardPixmap sp :
         {QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_DockWidgetCloseButton})
        QCOMPARE(untitled.standardIcon(sp, nullptr, &dock).isNull(), reference.standardIcon(sp, nullptr, &dock).isNull());
    QVERIFY(!untitled.standardIcon(QStyle::SP_DockWidgetCloseButton, nullptr, &dock).isNull());
    QWidget plain;
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &plain).isNull());
    QVERIFY(!style.standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowUp), nullptr, &dock).isNull());
    QVERIFY(!style.standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu)).isNull());
}

// Polished widgets deleted in any order, also from their own paint, and a
// style that dies before its widgets: no paint data outlives its widget.
void tst_KXStyleMetrics::widgetsDeletedWhilePolished()
{
    auto style = std::make_unique<FixtureStyle>();
    QVERIFY(style->loadDesign(m_fixture));
    KXStylePrivate *d = style->d();
    auto *menu = new QMenu;
    auto *bar = new QScrollBar;
    auto *list = new QListWidget;
    auto *dialog = new PaintCounter;
    for (QWidget *w : {static_cast<QWidget *>(menu), static_cast<QWidget *>(bar), static_cast<QWidget *>(list),
                       static_cast<QWidget *>(dialog)}) {
        w->setStyle(style.get());
        w->ensurePolished();
    }
    const int polished = d->paintDataCount();
    QVERIFY(polished >= 4);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    bar->render(&image);
    delete bar;
    QCOMPARE(d->paintDataCount(), polished - 1);
    menu->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(d->paintDataCount(), polished - 2);
    // Painted by the style's own event filter, then deleted.
    QPointer<QDialog> guard(dialog);
    qApp->installEventFilter(style.get());
    dialog->resize(50, 50);
    dialog->render(&image);
    qApp->removeEventFilter(style.get());
    QCOMPARE(dialog->paints, 0);
    delete dialog;
    QVERIFY(guard.isNull());
    QCOMPARE(d->paintDataCount(), polished - 3);
    // The style goes first; the list still points at it.
    style.reset();
    delete list;
}

// The fixture's widgets drawn to a PNG to look at; the combo box's arrow
// element paints where its sub-control rectangle says.
void tst_KXStyleMetrics::renderedSheet()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QWidget sheet;
    sheet.resize(300, 160);
    auto *combo = new QComboBox(&sheet);
    combo->addItem(QStringLiteral("Item"));
    combo->setGeometry(10, 10, comboW, comboH);
    auto *bar = new QScrollBar(Qt::Vertical, &sheet);
    bar->setGeometry(150, 10, barWidth, barHeight);
    auto *menuBar = new QMenuBar(&sheet);
    menuBar->addMenu(QStringLiteral("File"));
    menuBar->setGeometry(170, 10, 120, 24);
    sheet.setStyle(&style);
    for (QWidget *child : sheet.findChildren<QWidget *>())
        child->setStyle(&style);
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    sheet.render(&image);
    const QString png = QDir(QDir::tempPath()).filePath(QStringLiteral("kxstylemetrics-sheet.png"));
    image.save(png);
    qInfo("sheet: %s", qPrintable(png));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    const QRect arrow = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
                            .translated(combo->pos());
    QCOMPARE(image.pixelColor(arrow.center()), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(combo->geometry().center() - QPoint(30, 0)), QColor(0x80, 0x80, 0x80));
}

void tst_KXStyleMetrics::suiteMetrics_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("expected");
    const QString none, bar = QStringLiteral("ribbon bar"), large = QStringLiteral("large ribbon button"),
                        small = QStringLiteral("small ribbon button"), tool = QStringLiteral("tool button");
    const QMarginsF &m = ribbonMargins;
    for (const qreal s : {1.0, 1.5, 2.0}) {
        const QByteArray tag = " " + QByteArray::number(s);
        // A window's frame is the wider of the frame's stroke and its lower radii.
        QTest::newRow("window frame" + tag) << int(QStyle::PM_MdiSubWindowFrameWidth) << none << s
                                            << qRound(qMax(windowFrameStroke, windowFrameRadius) * s);
        QTest::newRow("dock frame" + tag) << int(QStyle::PM_DockWidgetFrameWidth) << none << s
                                          << qRound(dockFrameStroke * s);
        QTest::newRow("ribbon tab overlap" + tag) << int(CommonStyle::PM_RibbonTabBarOverlap) << none << s
                                                  << qRound((ribbonTabBarH - ribbonTabFrameH) * s);
        QTest::newRow("ribbon left margin" + tag) << int(QStyle::PM_LayoutLeftMargin) << bar << s
                                                  << qRound(m.left() * s);
        QTest::newRow("ribbon top margin" + tag) << int(QStyle::PM_LayoutTopMargin) << bar << s
                                                 << qRound(m.top() * s);
        QTest::newRow("ribbon right margin" + tag) << int(QStyle::PM_LayoutRightMargin) << bar << s
                                                   << qRound(m.right() * s);
        QTest::newRow("ribbon bottom margin" + tag) << int(QStyle::PM_LayoutBottomMargin) << bar << s
                                                    << qRound(m.bottom() * s);
        QTest::newRow("ribbon large icon" + tag) << int(QStyle::PM_LargeIconSize) << large << s
                                                 << qRound(ribbonIcon * s);
        QTest::newRow("ribbon small icon" + tag) << int(QStyle::PM_SmallIconSize) << small << s
                                                 << qRound(toolIcon * s);
        QTest::newRow("tool bar icon" + tag) << int(QStyle::PM_ToolBarIconSize) << none << s << qRound(toolIcon * s);
        QTest::newRow("button icon" + tag) << int(QStyle::PM_ButtonIconSize) << tool << s << qRound(toolIcon * s);
        QTest::newRow("title button icon" + tag) << int(QStyle::PM_TitleBarButtonIconSize) << none << s
                                                 << qRound(toolIcon * s);
    }
}

// The suite's frames, ribbon rows and icon sizes measured on the second
// fixture's parts.
void tst_KXStyleMetrics::suiteMetrics()
{
    QFETCH(int, metric);
    QFETCH(QString, widget);
    QFETCH(qreal, scale);
    QFETCH(int, expected);
    FixtureStyle style;
    QVERIFY2(style.loadDesign(m_parts), qPrintable(style.errorString()));
    style.setScaleFactor(scale);
    std::unique_ptr<QWidget> w;
    if (widget == QLatin1String("ribbon bar")) {
        w = std::make_unique<RibbonBar>();
    } else if (widget.endsWith(QLatin1String("ribbon button"))) {
        auto button = std::make_unique<RibbonButton>();
        button->setProperty("largeIcon", widget.startsWith(QLatin1String("large")));
        w = std::move(button);
    } else if (widget == QLatin1String("tool button")) {
        w = std::make_unique<QToolButton>();
    }
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), expected);
    // The large and small icon sizes are the ribbon's alone.
    if (metric == QStyle::PM_LargeIconSize || metric == QStyle::PM_SmallIconSize) {
        ReferenceStyle reference;
        QToolButton plain;
        QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, &plain),
                 reference.pixelMetric(QStyle::PixelMetric(metric), nullptr, &plain));
    }
}

// The table's grid lines take the item's border colour, for view item
// options only.
void tst_KXStyleMetrics::gridLineColor()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    ReferenceStyle reference;
    QStyleOptionViewItem item;
    item.rect = QRect(0, 0, 100, 20);
    QCOMPARE(QRgb(style.styleHint(QStyle::SH_Table_GridLineColor, &item)), itemBorder.rgba());
    QStyleOption plain;
    QCOMPARE(style.styleHint(QStyle::SH_Table_GridLineColor, &plain),
             reference.styleHint(QStyle::SH_Table_GridLineColor, &plain));
    FixtureStyle empty;
    QVERIFY(empty.loadDesign(m_empty));
    QCOMPARE(empty.styleHint(QStyle::SH_Table_GridLineColor, &item),
             reference.styleHint(QStyle::SH_Table_GridLineColor, &item));
}

void tst_KXStyleMetrics::subElementRects_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("componentSize");
    QTest::addColumn<QRectF>("part");
    const QSize check(100, 20), button(80, 24), edit(120, 24), dock(200, 24), toolBar(200, 32), tab(80, 26),
        item(100, 20);
    // The content rectangle is the content element's bounds, half a unit
    // out on each side.
    const QRectF content(23.5, 0.5, 71, 19);
    for (const qreal s : {1.0, 2.0}) {
        const QByteArray tag = " " + QByteArray::number(s);
        QTest::newRow("check indicator" + tag) << int(QStyle::SE_CheckBoxIndicator) << s << check
                                               << QRectF(2, 2, 16, 16);
        QTest::newRow("line edit text" + tag) << int(QStyle::SE_LineEditContents) << s << edit
                                              << QRectF(4, 2, 110, 20);
        QTest::newRow("dock close" + tag) << int(QStyle::SE_DockWidgetCloseButton) << s << dock
                                          << QRectF(178, 2, 20, 20);
        QTest::newRow("dock float" + tag) << int(QStyle::SE_DockWidgetFloatButton) << s << dock
                                          << QRectF(156, 2, 20, 20);
        QTest::newRow("dock title" + tag) << int(QStyle::SE_DockWidgetTitleBarText) << s << dock
                                          << QRectF(6, 0, 140, 24);
        QTest::newRow("tool bar handle" + tag) << int(QStyle::SE_ToolBarHandle) << s << toolBar
                                               << QRectF(0, 0, 8, 32);
        QTest::newRow("item icon" + tag) << int(QStyle::SE_ItemViewItemDecoration) << s << item
                                         << QRectF(4, 2, 16, 16);
        QTest::newRow("item text" + tag) << int(QStyle::SE_ItemViewItemText) << s << item << QRectF(24, 0, 70, 20);
    }
    // Half units round alike only at even scales. The focus frame is the
    // content rectangle, the click area that united with the indicator.
    QTest::newRow("check contents 2") << int(QStyle::SE_CheckBoxContents) << 2.0 << check << content;
    QTest::newRow("check focus 2") << int(QStyle::SE_CheckBoxFocusRect) << 2.0 << check << content;
    QTest::newRow("check click 2") << int(QStyle::SE_CheckBoxClickRect) << 2.0 << check
                                   << QRectF(2, 0.5, 92.5, 19);
    const QRectF buttonContent(5.5, 2.5, 69, 19);
    QTest::newRow("button contents 2") << int(QStyle::SE_PushButtonContents) << 2.0 << button << buttonContent;
    QTest::newRow("button focus 2") << int(QStyle::SE_PushButtonFocusRect) << 2.0 << button << buttonContent;
}

// Sub-element rectangles are the named parts (not grown), their margins to
// the option's edges scaled and rounded one by one, wherever the option
// lies.
void tst_KXStyleMetrics::subElementRects()
{
    QFETCH(int, element);
    QFETCH(qreal, scale);
    QFETCH(QSize, componentSize);
    QFETCH(QRectF, part);
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    style.setScaleFactor(scale);
    const QRect rect(QPoint(7, 3), QSize(qRound(componentSize.width() * scale), qRound(componentSize.height() * scale)));
    QStyleOptionButton buttonOption;
    QStyleOptionFrame frameOption;
    QStyleOptionDockWidget dockOption;
    QStyleOptionToolBar toolBarOption;
    QStyleOptionTab tabOption;
    QStyleOptionViewItem itemOption;
    QStyleOption *option = &buttonOption;
    std::unique_ptr<QWidget> widget;
    switch (element) {
    case QStyle::SE_CheckBoxIndicator:
    case QStyle::SE_CheckBoxContents:
    case QStyle::SE_CheckBoxFocusRect:
    case QStyle::SE_CheckBoxClickRect: widget = std::make_unique<QCheckBox>(QStringLiteral("Check")); break;
    case QStyle::SE_PushButtonContents:
    case QStyle::SE_PushButtonFocusRect: widget = std::make_unique<QPushButton>(QStringLiteral("Push")); break;
    case QStyle::SE_LineEditContents:
        widget = std::make_unique<QLineEdit>();
        option = &frameOption;
        break;
    case QStyle::SE_DockWidgetCloseButton:
    case QStyle::SE_DockWidgetFloatButton:
    case QStyle::SE_DockWidgetTitleBarText:
        widget = std::make_unique<QDockWidget>(QStringLiteral("Dock"));
        option = &dockOption;
        break;
    case QStyle::SE_ToolBarHandle:
        widget = std::make_unique<QToolBar>();
        option = &toolBarOption;
        break;
    case QStyle::SE_TabBarTabRightButton:
        widget = std::make_unique<QTabBar>();
        option = &tabOption;
        break;
    default:
        widget = std::make_unique<QListWidget>();
        option = &itemOption;
        break;
    }
    option->initFrom(widget.get());
    option->rect = rect;
    // The options show the parts: a closable, floating dock, a movable tool
    // bar, a tab with a close button, an item with icon and text.
    dockOption.closable = dockOption.floatable = true;
    dockOption.title = QStringLiteral("Dock");
    toolBarOption.features = QStyleOptionToolBar::Movable;
    toolBarOption.state |= QStyle::State_Horizontal;
    tabOption.rightButtonSize = QSize(16, 16);
    tabOption.text = QStringLiteral("Tab");
    itemOption.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    itemOption.text = QStringLiteral("Item");
    itemOption.icon = QIcon(QPixmap(16, 16));
    itemOption.decorationSize = QSize(16, 16);
    QCOMPARE(style.subElementRect(QStyle::SubElement(element), option, widget.get()),
             expectedPart(rect, componentSize, part, scale, false));
    // Without the part's component the common style measures.
    FixtureStyle empty;
    QVERIFY(empty.loadDesign(m_empty));
    ReferenceStyle reference;
    QCOMPARE(empty.subElementRect(QStyle::SubElement(element), option, widget.get()),
             reference.subElementRect(QStyle::SubElement(element), option, widget.get()));
}

void tst_KXStyleMetrics::complexControls_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QPoint>("facePoint");
    QTest::newRow("slider") << int(QStyle::CC_Slider) << sliderFace << QPoint(10, 10);
    QTest::newRow("ribbon button") << int(CommonStyle::CC_RibbonButton) << ribbonFace << QPoint(30, 50);
    QTest::newRow("grid header") << int(CommonStyle::CC_GridHeaderSection) << headerFace << QPoint(40, 12);
}

// The slider, the ribbon button and the grid header section are painted
// from their components; without one each paints as the common style's.
void tst_KXStyleMetrics::complexControls()
{
    QFETCH(int, control);
    QFETCH(QColor, face);
    QFETCH(QPoint, facePoint);
    QSlider slider(Qt::Horizontal);
    RibbonButton ribbonButton;
    QWidget plain;
    QStyleOptionSlider sliderOption;
    QStyleOptionToolButton toolOption;
    GridHeaderStyleOption headerOption;
    QStyleOptionComplex *option = nullptr;
    QWidget *widget = nullptr;
    QSize size;
    if (control == QStyle::CC_Slider) {
        sliderOption.initFrom(&slider);
        sliderOption.orientation = Qt::Horizontal;
        sliderOption.state |= QStyle::State_Horizontal;
        sliderOption.maximum = 100;
        sliderOption.sliderPosition = sliderOption.sliderValue = 50;
        sliderOption.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        option = &sliderOption;
        widget = &slider;
        size = QSize(100, 20);
    } else if (control == int(CommonStyle::CC_RibbonButton)) {
        toolOption.initFrom(&ribbonButton);
        toolOption.styleObject = &ribbonButton;
        toolOption.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
        toolOption.text = QStringLiteral("Paste");
        toolOption.subControls = QStyle::SC_ToolButton;
        option = &toolOption;
        widget = &ribbonButton;
        size = QSize(60, 60);
    } else {
        headerOption.initFrom(&plain);
        headerOption.text = QStringLiteral("Name");
        headerOption.subControls = QStyle::SC_All;
        option = &headerOption;
        widget = &plain;
        size = QSize(80, 24);
    }
    option->rect = QRect(QPoint(0, 0), size);
    const auto paint = [&](QStyle *style) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->drawComplexControl(QStyle::ComplexControl(control), option, &painter, widget);
        return image;
    };
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    style.setScaleFactor(1.0);
    const QImage designed = paint(&style);
    QCOMPARE(designed.pixelColor(facePoint), face);
    FixtureStyle empty;
    QVERIFY(empty.loadDesign(m_empty));
    ReferenceStyle reference;
    const QImage fallback = paint(&empty);
    QCOMPARE(fallback, paint(&reference));
    QVERIFY(fallback.pixelColor(facePoint) != face);
}

// The application takes the design's "Application" font, in points at the
// style's scale, before the common style's class fonts; the tool tips take
// the polished palette, and unpolish gives both back.
void tst_KXStyleMetrics::polishApplication()
{
    const QFont appFont = QApplication::font();
    const QPalette tipPalette = QToolTip::palette();
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    style.setScaleFactor(1.5);
    style.polish(qApp);
    // Design units are pixels at 96 DPI, times the scale; 72 points an inch.
    QCOMPARE(QApplication::font().pointSizeF(), appFontSize * 1.5 * 72.0 / 96.0);
    QCOMPARE(QApplication::font().family(), QStringLiteral("Noto Sans"));
    QPalette palette(Qt::darkCyan);
    style.polish(palette);
    QCOMPARE(QToolTip::palette().color(QPalette::Window), palette.color(QPalette::Window));
    style.unpolish(qApp);
    QCOMPARE(QToolTip::palette().color(QPalette::Window), QPalette().color(QPalette::Window));
    // Without an application font in the document the application font is the default.
    FixtureStyle plain;
    QVERIFY(plain.loadDesign(m_fixture));
    plain.polish(qApp);
    QCOMPARE(QApplication::font(), QFont());
    plain.unpolish(qApp);
    QApplication::setFont(appFont);
    QToolTip::setPalette(tipPalette);
}

// Ribbon popups lose the window frame and the window system's shadow while
// polished, and get both back at unpolish.
void tst_KXStyleMetrics::ribbonPopupFlags()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    RibbonPagePopup popup;
    QVERIFY(!popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    style.polish(&popup);
    QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    // Still a popup: the flags are added, not put in place of the type.
    QCOMPARE(popup.windowType(), Qt::Popup);
    style.unpolish(&popup);
    QVERIFY(!popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!popup.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QCOMPARE(popup.windowType(), Qt::Popup);
    // Not a ribbon popup: left as it is.
    QWidget other(nullptr, Qt::Popup);
    style.polish(&other);
    QVERIFY(!other.windowFlags().testFlag(Qt::FramelessWindowHint));
    style.unpolish(&other);
}

// The event filter paints a tool box and a command link button whole from
// their components (their own paint events do not run); without the
// components they paint themselves.
void tst_KXStyleMetrics::eventFilterPaintsToolBoxAndCommandLink()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_parts));
    style.setScaleFactor(1.0);
    qApp->installEventFilter(&style);
    PaintedToolBox box;
    box.setStyle(&style);
    box.resize(120, 100);
    PaintedLink link(QStringLiteral("Go"), QStringLiteral("Somewhere"));
    link.setStyle(&style);
    link.resize(160, 40);
    QImage boxImage = renderImage(&box);
    QImage linkImage = renderImage(&link);
    QCOMPARE(box.paints, 0);
    QCOMPARE(link.paints, 0);
    QCOMPARE(boxImage.pixelColor(60, 50), toolBoxFace);
    QCOMPARE(linkImage.pixelColor(80, 20), commandFace);

    FixtureStyle empty;
    QVERIFY(empty.loadDesign(m_empty));
    qApp->removeEventFilter(&style);
    qApp->installEventFilter(&empty);
    box.setStyle(&empty);
    link.setStyle(&empty);
    renderImage(&box);
    renderImage(&link);
    QCOMPARE(box.paints, 1);
    // A command link button is always the style's to paint; without a
    // component it paints as a push button of the common style.
    QCOMPARE(link.paints, 0);
    qApp->removeEventFilter(&empty);
}

// What the style remembers of a document's components goes with the
// document: a style that loads another answers from the new one.
void tst_KXStyleMetrics::measuresFollowTheLoadedDocument()
{
    FixtureStyle style;
    ReferenceStyle reference;
    QScrollBar bar;
    RibbonButton large;
    const auto ask = [&](QStyle::PixelMetric pm, const QWidget *w) { return style.pixelMetric(pm, nullptr, w); };
    for (int round = 0; round < 2; ++round) {
        QVERIFY(style.loadDesign(m_fixture));
        QCOMPARE(ask(QStyle::PM_ScrollBarExtent, nullptr), barWidth);
        QCOMPARE(ask(QStyle::PM_ScrollBarExtent, &bar), barWidth);
        QCOMPARE(ask(QStyle::PM_ToolBarHandleExtent, nullptr), toolBarGrip);
        QCOMPARE(ask(QStyle::PM_LargeIconSize, &large), reference.pixelMetric(QStyle::PM_LargeIconSize, nullptr, &large));
        QVERIFY(style.loadDesign(m_parts));
        QCOMPARE(ask(QStyle::PM_ScrollBarExtent, nullptr), reference.pixelMetric(QStyle::PM_ScrollBarExtent));
        QCOMPARE(ask(QStyle::PM_ScrollBarExtent, &bar), reference.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar));
        QCOMPARE(ask(QStyle::PM_LargeIconSize, &large), ribbonIcon);
        QCOMPARE(ask(QStyle::PM_MdiSubWindowFrameWidth, nullptr), qMax(windowFrameStroke, windowFrameRadius));
        QVERIFY(style.loadDesign(m_empty));
        QCOMPARE(ask(QStyle::PM_MdiSubWindowFrameWidth, nullptr),
                 reference.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
        QCOMPARE(ask(QStyle::PM_ToolBarHandleExtent, nullptr), reference.pixelMetric(QStyle::PM_ToolBarHandleExtent));
    }
}

QTEST_MAIN(tst_KXStyleMetrics)
#include "tst_kxstylemetrics.moc"
