// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>
#include <windowtitlebar.h>

#include <QtTest/qtest.h>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <styleclasses_p.h>

#include <cmath>
#include <memory>

// Drives a common style through the public QStyle calls and checks which private hooks are
// reached, in what order, and what answer comes back. The SPY macros generate overrides that log
// their own name into a list on the style's private object; dispatch() empties that list, makes
// one style call on a small image and returns what was logged. Other tests compare answers with
// marked base styles, whose unusual numbers show where an answer came from. A fresh spy style is
// built before a test runs and deleted after it, so switches set on it do not leak into the next
// one. Tests that ask twice or more do so to cover answers the style has kept from an earlier
// call.
#define SPY_0(name)                                                                                                    \
    bool name(const QStyleOption *, QPainter *, const QWidget *) const override                                        \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return true;                                                                                                   \
    }
// The sub-control forms take the part to draw as their first argument. It is not logged, so a test
// sees that the hook was reached but not for which part.
#define SPY_1(name)                                                                                                    \
    bool name(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const override                    \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return true;                                                                                                   \
    }
// One hook can serve several primitive elements, which is why the element is passed along; the
// arrow row in routing_data() is an example, where PE_IndicatorArrowLeft arrives at
// drawIndicatorArrow.
#define SPY_2(name)                                                                                                    \
    bool name(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const override              \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return true;                                                                                                   \
    }
// Complex-control hooks differ from SPY_0 in their option type alone. The signature has to match
// the virtual method exactly, since the generated method is marked override and would not compile
// otherwise.
#define SPY_3(name)                                                                                                    \
    bool name(const QStyleOptionComplex *, QPainter *, const QWidget *) const override                                 \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return true;                                                                                                   \
    }
// For hooks shared by several control elements: CE_ScrollBarSubLine arrives at
// drawScrollBarAddSubLine, and CE_ScrollBarAddPage at drawScrollBarAddSubPage.
#define SPY_4(name)                                                                                                    \
    bool name(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const override                \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return true;                                                                                                   \
    }
// A default QSize is invalid (-1, -1), which is how a size hook declines. The same goes for SPY_6,
// whose hooks serve one kind of content and so get no ContentsType.
#define SPY_5(name)                                                                                                    \
    QSize name(QStyle::ContentsType, const QStyleOption *, const QSize &, const QWidget *) const override              \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return QSize();                                                                                                \
    }
#define SPY_6(name)                                                                                                    \
    QSize name(const QStyleOption *, const QSize &, const QWidget *) const override                                    \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return QSize();                                                                                                \
    }
// The null rectangle means "no answer", so the style goes on to the next family's hook. That is
// what lets the SE_ToggleSwitchContents row see three hooks reached by one call.
#define SPY_7(name)                                                                                                    \
    QRect name(QStyle::SubElement, const QStyleOption *, const QWidget *) const override                               \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return QRect();                                                                                                \
    }
// Metrics need a marker for declining, because 0 is a legitimate metric. With ZVL_UNSET_VALUE from
// all four metric hooks, one PM_ToolBarIconSize call passes through the whole chain.
#define SPY_8(name)                                                                                                    \
    int name(QStyle::PixelMetric, const QStyleOption *, const QWidget *) const override                                \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return ZVL_UNSET_VALUE;                                                                                        \
    }
// A null pixmap is the declining answer here, as the null rectangle is for the rectangle hooks.
#define SPY_9(name)                                                                                                    \
    QPixmap name(QStyle::StandardPixmap, const QStyleOption *, const QWidget *) const override                         \
    {                                                                                                                  \
        record(#name);                                                                                                 \
        return QPixmap();                                                                                              \
    }

// Records every hook that a style call reaches. Drawing hooks report the
// element as done; all other hooks decline, so the call goes on.
class SpyStylePrivate : public CommonStylePrivate
{
public:
    // Mutable because the hooks are const methods. Names are appended in call order and repeated
    // calls are kept, so comparing whole lists checks order and count as well.
    mutable QStringList hooks;
    // Returned by isZarvelStyle(). Turning it on changes two things the tests look at: check boxes
    // and radio buttons are offered to paintAnimation first, and the fallback goes to Qt's common
    // style instead of the base style.
    bool zarvel = false;
    // Off by default, so the back button has no rectangle and the title-bar layout row for it
    // expects QRect(). hitTest() turns it on to give the button a place that can be hit.
    bool answerBackButton = false;

    // The macros pass the stringised method name, so the logged text follows the spelling of the
    // hook itself, as in drawRadionButton. Expected lists in routing_data() must use that same
    // spelling.
    void record(const char *name) const { hooks.append(QLatin1String(name)); }

    // When set before the first metric call: only the ribbon hook answers,
    // and only the tool bar icon size.
    bool reportsFamilies = false;
    // Logs the (family, metric) pairs the style asked about, so that onlyAnsweringHooksAsked() can
    // count how often one pair was asked.
    mutable QList<QPair<int, int>> reportsAsked;
    bool hookAnswersPixelMetric(HookFamily family, QStyle::PixelMetric pm) const override
    {
        // Logged before the switch is looked at, so questions are counted whether or not this
        // object reports its families itself.
        reportsAsked.append({ int(family), int(pm) });
        if (!reportsFamilies)
            return CommonStylePrivate::hookAnswersPixelMetric(family, pm);
        // A yes for one pair and a no for the rest: a PM_ToolBarIconSize call should then reach
        // ribbonPixelMetric and none of the other three metric hooks.
        return family == RibbonHooks && pm == QStyle::PM_ToolBarIconSize;
    }

    bool isZarvelStyle() const override { return zarvel; }
    bool paintAnimation(TypePaint, int, const QStyleOption *, QPainter *, const QWidget *) const override
    {
        // Logs the offer and returns false, meaning nothing was painted, so the regular drawing
        // hook must still follow. Expected lists therefore read "paintAnimation,drawRibbonTab". A
        // result of true here would leave the second name out.
        record("paintAnimation");
        return false;
    }
    QRect ribbonSubControlRect(QStyle::ComplexControl cc, const QStyleOptionComplex *, QStyle::SubControl sc,
                               const QWidget *) const override
    {
        record("ribbonSubControlRect");
        // An application style answers the extra title-bar buttons.
        if (answerBackButton && cc == QStyle::CC_TitleBar
            && sc == QStyle::SubControl(CommonStyle::SC_TitleBarBackButton))
            return QRect(2, 2, 10, 10);
        // For sub-controls without an answer the null rectangle contains no point, so a hit test
        // cannot land on them by accident.
        return QRect();
    }
    QRect guideDiamondSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *, QStyle::SubControl sc,
                                     const QWidget *) const override
    {
        record("guideDiamondSubControlRect");
        // Two parts of the diamond get a place, the centre at (20, 20) and the top at (20, 0),
        // both 10 by 10. They do not overlap, so a point in one identifies it without doubt; the
        // remaining parts stay null.
        if (sc == QStyle::SubControl(CommonStyle::SC_GuideDiamondCenter))
            return QRect(20, 20, 10, 10);
        if (sc == QStyle::SubControl(CommonStyle::SC_GuideDiamondTop))
            return QRect(20, 0, 10, 10);
        return QRect();
    }
    int ribbonStyleHint(QStyle::StyleHint, const QStyleOption *, const QWidget *, QStyleHintReturn *) const override
    {
        record("ribbonStyleHint");
        // Unlike the size, rectangle and metric hooks, this one gives a real value. The log, not
        // the value, is what the routing rows compare.
        return 5;
    }

    // One line for each drawing hook, grouped by signature. A hook left out would run the
    // inherited implementation and leave no trace in the log, so a routing row naming it would
    // fail.
    SPY_0(drawGuideDiamondFrameShape)
    SPY_0(drawFrame)
    SPY_0(drawFrameWindow)
    SPY_0(drawFrameTabWidget)
    SPY_0(drawPanelMenu)
    SPY_0(drawFrameGroupBox)
    SPY_0(drawIndicatorCheckBox)
    SPY_0(drawIndicatorItemCheck)
    SPY_0(drawIndicatorRadioButton)
    SPY_0(drawIndicatorMenuCheckMark)
    SPY_0(drawIndicatorButtonDropDown)
    SPY_0(drawIndicatorTabClose)
    SPY_0(drawIndicatorToolBarHandle)
    SPY_0(drawIndicatorToolBarSeparator)
    SPY_0(drawIndicatorHeaderArrow)
    SPY_0(drawIndicatorBranch)
    SPY_0(drawDockWidgetPhantom)
    SPY_0(drawFrameFocusRect)
    SPY_0(drawFrameDockWidget)
    SPY_0(drawFrameMenu)
    SPY_0(drawFrameTabBarBase)
    SPY_0(drawPanelItemViewItem)
    SPY_0(drawPanelItemViewRow)
    SPY_0(drawPanelTipLabel)
    SPY_0(drawPanelMenuBar)
    SPY_0(drawPanelButtonTool)
    SPY_0(drawGroupControlEntry)
    SPY_0(drawPanelButtonCommand)
    SPY_0(drawFrameLineEdit)
    SPY_0(drawPanelLineEdit)
    SPY_0(drawFrameStatusBarItem)
    SPY_0(drawPanelStatusBar)
    SPY_0(drawMenuBarEmptyArea)
    SPY_0(drawShapedFrame)
    SPY_0(drawMenuBarItem)
    SPY_0(drawMenuItem)
    SPY_0(drawTabBarTabLabel)
    SPY_0(drawItemViewItem)
    SPY_0(drawSplitter)
    SPY_0(drawProgressBar)
    SPY_0(drawProgressBarContents)
    SPY_0(drawProgressBarLabel)
    SPY_0(drawComboBoxLabel)
    SPY_0(drawGroupBox)
    SPY_0(drawToolBoxTab)
    SPY_0(drawToolBoxTabLabel)
    SPY_0(drawToolBoxTabShape)
    SPY_0(drawToolButtonLabel)
    SPY_0(drawSizeGrip)
    SPY_0(drawToolBar)
    SPY_0(drawPushButton)
    SPY_0(drawCheckBox)
    SPY_0(drawRadionButton)
    SPY_0(drawScrollBarSlider)
    SPY_0(drawTabBarTab)
    SPY_0(drawTabBarTabShape)
    SPY_0(drawHeader)
    SPY_0(drawHeaderSection)
    SPY_0(drawHeaderLabel)
    SPY_0(drawDockWidgetTitle)
    SPY_0(drawRibbonBarArea)
    SPY_0(drawRibbonBarFrame)
    SPY_0(drawRibbonFrameGroup)
    SPY_0(drawRibbonFrameGallery)
    SPY_0(drawRibbonSystemMenu)
    SPY_0(drawRibbonSysFramePagePopupList)
    SPY_0(drawRibbonSysFramePagePopup)
    SPY_0(drawRibbonPanelButton)
    SPY_0(drawRibbonOptionButton)
    SPY_0(drawRibbonBackstageFrame)
    SPY_0(drawRibbonBackstagePanelButton)
    SPY_0(drawRibbonBackstageCloseButton)
    SPY_0(drawRibbonGroupScrollButton)
    SPY_0(drawRibbonPopupBarButton)
    SPY_0(drawWorkspace)
    SPY_0(drawPanelButtonBevel)
    SPY_0(drawRibbonSliderButton)
    SPY_0(drawToolCustomizeButton)
    SPY_0(drawRibbonKeyTip)
    SPY_0(drawRibbonTabBar)
    SPY_0(drawRibbonTabShapeLabel)
    SPY_0(drawRibbonTab)
    SPY_0(drawRibbonContextualTab)
    SPY_0(drawRibbonGroupLabel)
    SPY_0(drawRibbonSysMenuItem)
    SPY_0(drawRibbonSysRecentFileItem)
    SPY_0(drawRibbonButtonLabel)
    SPY_0(drawRibbonGalleryItem)
    SPY_0(drawRibbonBackstageMenuItem)
    SPY_0(drawRibbonBackstageButtonLabel)
    SPY_0(drawRibbonReducedGroup)
    SPY_0(drawOfficePopupSizeGrip)
    SPY_0(drawRibbonTitleBarButton)
    SPY_0(drawGuideDiamond)
    SPY_0(drawNavigationBackButton)
    SPY_0(drawToggleSwitch)
    SPY_0(drawGridHeaderSection)
    SPY_0(drawDockAutoHideFrameWindow)
    SPY_1(drawGuideDiamondSubControl)
    SPY_1(drawHighDpiAreaDockMarker)
    SPY_1(drawHighDpiWindowDockMarker)
    SPY_1(drawHighDpiWindowClientDockMarker)
    SPY_1(drawHighDpiArrowDockMarker)
    SPY_2(drawIndicatorArrow)
    SPY_3(drawTitleBar)
    SPY_3(drawMdiControls)
    SPY_3(drawComboBox)
    SPY_3(drawSlider)
    SPY_3(drawSpinBox)
    SPY_3(drawToolButton)
    SPY_3(drawScrollBarTransient)
    SPY_3(drawScrollBar)
    SPY_3(drawRibbonSystemButton)
    SPY_3(drawRibbonButton)
    SPY_3(drawRibbonTitleBarWidget)
    SPY_3(drawRibbonGalleryButton)
    SPY_3(drawRibbonBackstageButton)
    SPY_4(drawScrollBarAddSubLine)
    SPY_4(drawScrollBarAddSubPage)
    SPY_5(ribbonSizeFromContents)
    SPY_5(gridSizeFromContents)
    SPY_6(guideDiamondSizeFromContents)
    SPY_6(toggleSwitchSizeFromContents)
    SPY_6(ribbonButtonSizeFromContents)
    SPY_7(ribbonSubElementRect)
    SPY_7(navigationEdgeSubElementRect)
    SPY_7(dockSubElementRect)
    SPY_8(basePixelMetric)
    SPY_8(ribbonPixelMetric)
    SPY_8(navigationEdgePixelMetric)
    SPY_8(gridPixelMetric)
    SPY_9(ribbonStandardPixmap)
    SPY_9(dockStandardPixmap)
    SPY_9(navigationStandardPixmap)
};

class SpyStyle : public CommonStyle
{
public:
    // Hands a spy private object to the protected side of CommonStyle, which holds it from then
    // on. The base style becomes the proxy's own, as QProxyStyle takes ownership in
    // setBaseStyle(). A null base leaves the proxy to find one by itself.
    explicit SpyStyle(QStyle *base = nullptr)
        : CommonStyle(*new SpyStylePrivate)
    {
        if (base != nullptr)
            setBaseStyle(base);
    }
    // The downcast holds because the constructor puts a SpyStylePrivate there and nothing in this
    // class replaces it.
    SpyStylePrivate *spy() const { return static_cast<SpyStylePrivate *>(zvl_d_CommonStyle.get()); }

    // A fixed title height makes the title bar layout independent of fonts.
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override
    {
        // Applies for a positive titleHeight alone. At 0 the call goes through to the common
        // style, which titleBarHeightFollowsFont() depends on to see the height computed from the
        // font.
        if (pm == PM_TitleBarHeight && titleHeight > 0)
            return titleHeight;
        return CommonStyle::pixelMetric(pm, opt, w);
    }
    // Set to 32 by the title-bar layout tests. It starts at 0 again for the next test because
    // init() builds a new style.
    int titleHeight = 0;
};

// Classes named like the suite's, and an application's of the same short
// name in a namespace of its own.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

// Has a meta-object of its own, so its class name is not RibbonBar; it can be recognised only by
// walking up to its superclass.
class AppRibbon : public RibbonBar
{
    Q_OBJECT
};

class DockTitleBar : public QWidget
{
    Q_OBJECT
};

// Serves two tests: it must be recognised as a QScrollBar, and a transient mark on it must work as
// on a plain scroll bar.
class AppScrollBar : public QScrollBar
{
    Q_OBJECT
};

// Gets a rule of its own in the dispatch: its PM_ToolBarFrameWidth is 0, while a plain QToolBar
// receives the base style's width.
class RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
};

// A scroll bar whose class declares the transient mark as a property.
class DeclaredTransientBar : public QScrollBar
{
    Q_OBJECT
    Q_PROPERTY(bool zvl_transient MEMBER transient)
public:
    // Written by setProperty("zvl_transient", ...) because the property is bound to this member.
    // No dynamic property is created for this class, so the mark cannot be removed, only set to
    // false.
    bool transient = false;
};

namespace app
{
// Its meta-object reports the name with the namespace, "app::RibbonBar", so a lookup for
// "RibbonBar" must not match it although the short names are equal.
class RibbonBar : public QWidget
{
    Q_OBJECT
};
} // namespace app

// The private object of any common style, for tests.
// A base style with recognisable answers.
class MarkedBaseStyle : public QCommonStyle
{
public:
    // The mark is the number by which a test recognises this base. Tests with several bases give
    // each its own mark, so an answer of 7 or 9 tells which base was asked.
    explicit MarkedBaseStyle(int mark = 77)
        : mark(mark)
    { }
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override
    {
        // The two icon sizes carry the mark. Other metrics, apart from the splitter width, are
        // Qt's ordinary ones, so the rest of the style behaves normally.
        switch (pm) {
        case PM_ToolBarIconSize:
        case PM_MessageBoxIconSize: return mark;
        // Set apart from the 3 that fallback() expects from the style on top, which proves that
        // the splitter width is not passed through from the base.
        case PM_SplitterWidth: return 1;
        default: return QCommonStyle::pixelMetric(pm, opt, w);
        }
    }
    int styleHint(StyleHint sh, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        // A hint that the marked base answers with its mark, so that baseStyleChangesFollowed()
        // can follow hints as well as metrics.
        if (sh == SH_DialogButtonLayout)
            return mark;
        return QCommonStyle::styleHint(sh, opt, w, returnData);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        // Width and height both equal the mark, whichever part is asked for; the tests read the
        // width back to find out which base answered.
        if (cc == CC_SpinBox)
            return QRect(0, 0, mark, mark);
        return QCommonStyle::subControlRect(cc, opt, sc, w);
    }
    // Constant, so a base keeps the same identity for its whole life.
    const int mark;
};

// Names the QStyle method that a table row exercises. dispatch() turns the value into the real
// call, which lets one table and one test function cover eight entry points.
enum class Call
{
    Primitive,
    Control,
    Complex,
    SubControlRect,
    SubElementRect,
    SizeFromContents,
    PixelMetric,
    StyleHint,
};
// The test table stores its columns by meta-type, so addColumn<Call>() and QFETCH(Call, ...) need
// the enum registered.
Q_DECLARE_METATYPE(Call)

class tst_StyleDispatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void routing_data();
    void routing();
    void ignoredWidgetsGoToBaseStyle();
    void transientScrollBar();
    void transientMark_data();
    void transientMark();
    void fallback();
    void baseStyleChangesFollowed();
    void configuredHints();
    void titleBarLayout_data();
    void titleBarLayout();
    void titleBarLayoutNeedsVisibleTitleBar();
    void titleBarLayoutRightToLeft();
    void hitTest();
    void widgetHelpers();
    void recognisedClasses();
    void onlyAnsweringHooksAsked();
    void titleBarHeightFollowsFont();
    void learnedAnswersFollowConfiguration();

private:
    // Owned by the test object, created in init() and deleted in cleanup(). QWidget::setStyle()
    // does not take ownership, so a widget given this style must let go of it before cleanup()
    // runs.
    SpyStyle *style = nullptr;
};

// Qt Test calls this before each test function and again before each data row, so rows cannot see
// hooks, switches or kept answers from one another.
void tst_StyleDispatch::init()
{
    // The base is named explicitly, which keeps the answers that fall through to it independent of
    // the desktop the tests run on.
    style = new SpyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Called after a failed test too, so the style is released even when a QCOMPARE returned early.
void tst_StyleDispatch::cleanup()
{
    delete style;
    style = nullptr;
}

// Makes a single style call and returns the names of the hooks it reached, in order. The element
// is a plain uint because values come from both QStyle's enums and CommonStyle's extra ones; it is
// cast to the matching QStyle type for the call. The return value of the style call itself is
// dropped.
static QStringList dispatch(SpyStyle *style, Call call, uint element, QWidget *widget = nullptr)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first; a painter must not outlive its paint
    // device.
    QPainter painter(&image);
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 40);
    // Complex controls need an option of the complex type, so two options are prepared with the
    // same rectangle and the switch picks the fitting one.
    QStyleOptionComplex complex;
    complex.rect = option.rect;
    // Cleared right before the call, so that anything logged by an earlier call, or by setting up
    // the style, is not counted.
    style->spy()->hooks.clear();
    switch (call) {
    case Call::Primitive: style->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter, widget); break;
    case Call::Control: style->drawControl(QStyle::ControlElement(element), &option, &painter, widget); break;
    case Call::Complex: style->drawComplexControl(QStyle::ComplexControl(element), &complex, &painter, widget); break;
    case Call::SubControlRect:
        style->subControlRect(QStyle::ComplexControl(element), &complex, QStyle::SC_None, widget);
        break;
    case Call::SubElementRect: style->subElementRect(QStyle::SubElement(element), &option, widget); break;
    case Call::SizeFromContents:
        style->sizeFromContents(QStyle::ContentsType(element), &option, QSize(10, 10), widget);
        break;
    case Call::PixelMetric: style->pixelMetric(QStyle::PixelMetric(element), &option, widget); break;
    case Call::StyleHint: style->styleHint(QStyle::StyleHint(element), &option, widget); break;
    }
    // Returned by value: the caller's list stays as it is when the next dispatch() clears the log.
    return style->spy()->hooks;
}

// Fills the table for routing(): the entry point, the element, whether the style counts as the
// suite's own, and the hooks expected first.
void tst_StyleDispatch::routing_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<uint>("element");
    QTest::addColumn<bool>("zarvel");
    QTest::addColumn<QStringList>("hooks");

    // Turns a comma-separated string into the expected list. The empty string needs its own
    // branch, because splitting "" yields a list with one empty entry, not an empty list, and the
    // comparison with "no hooks" would then fail.
    const auto row = [](const char *name, Call call, uint element, const QString &hooks, bool zarvel = false) {
        QTest::newRow(name) << call << element << zarvel
                            << (hooks.isEmpty() ? QStringList() : hooks.split(QLatin1Char(',')));
    };
    row("PE_Frame", Call::Primitive, QStyle::PE_Frame, "drawFrame");
    row("PE_FrameMenu", Call::Primitive, QStyle::PE_FrameMenu, "drawFrameMenu");
    row("PE_FrameWindow", Call::Primitive, QStyle::PE_FrameWindow, "drawFrameWindow");
    row("PE_PanelButtonTool", Call::Primitive, QStyle::PE_PanelButtonTool, "drawPanelButtonTool");
    row("PE_IndicatorArrowLeft", Call::Primitive, QStyle::PE_IndicatorArrowLeft, "drawIndicatorArrow");
    row("PE_IndicatorCheckBox", Call::Primitive, QStyle::PE_IndicatorCheckBox, "drawIndicatorCheckBox");
    // Same element as the row before, but for the suite's own style: the animation is offered the
    // indicator first. Since the spy declines, the plain hook follows.
    row("PE_IndicatorCheckBox, own style", Call::Primitive, QStyle::PE_IndicatorCheckBox,
        "paintAnimation,drawIndicatorCheckBox", true);
    row("PE_IndicatorRadioButton, own style", Call::Primitive, QStyle::PE_IndicatorRadioButton,
        "paintAnimation,drawIndicatorRadioButton", true);
    row("PE_IndicatorItemViewItemCheck", Call::Primitive, QStyle::PE_IndicatorItemViewItemCheck,
        "drawIndicatorItemCheck");
    row("PE_PanelMenu", Call::Primitive, QStyle::PE_PanelMenu, "drawPanelMenu");
    // Here the animation is asked although zarvel is false, so for this ribbon element the offer
    // does not depend on the style being the suite's own.
    row("PE_RibbonPanelButton", Call::Primitive, CommonStyle::PE_RibbonPanelButton,
        "paintAnimation,drawRibbonPanelButton");
    row("PE_RibbonKeyTip", Call::Primitive, CommonStyle::PE_RibbonKeyTip, "drawRibbonKeyTip");
    row("PE_DockWidgetPhantom", Call::Primitive, CommonStyle::PE_DockWidgetPhantom, "drawDockWidgetPhantom");
    row("PE_Workspace", Call::Primitive, CommonStyle::PE_Workspace, "drawWorkspace");
    row("PE_ToolCustomizeButton", Call::Primitive, CommonStyle::PE_ToolCustomizeButton, "drawToolCustomizeButton");
    // An empty string states that no hook may be reached at all, which routing() checks more
    // strictly than the other rows.
    row("PE_ToolBox", Call::Primitive, CommonStyle::PE_ToolBox, "");
    row("PE_RibbonStatusBarItem", Call::Primitive, CommonStyle::PE_RibbonStatusBarItem, "");

    row("CE_RadioButton", Call::Control, QStyle::CE_RadioButton, "drawRadionButton");
    row("CE_ScrollBarSubLine", Call::Control, QStyle::CE_ScrollBarSubLine, "drawScrollBarAddSubLine");
    row("CE_ScrollBarAddPage", Call::Control, QStyle::CE_ScrollBarAddPage, "drawScrollBarAddSubPage");
    row("CE_ToolBoxTabLabel", Call::Control, QStyle::CE_ToolBoxTabLabel, "drawToolBoxTabLabel");
    row("CE_ShapedFrame", Call::Control, QStyle::CE_ShapedFrame, "drawShapedFrame");
    row("CE_RibbonTab", Call::Control, CommonStyle::CE_RibbonTab, "paintAnimation,drawRibbonTab");
    row("CE_RibbonGroup", Call::Control, CommonStyle::CE_RibbonGroup, "paintAnimation,drawRibbonFrameGroup");
    // The element and the hook have different names; the grip bar is drawn by the size grip hook.
    row("CE_RibbonGripBar", Call::Control, CommonStyle::CE_RibbonGripBar, "drawOfficePopupSizeGrip");
    row("CE_ToggleSwitch", Call::Control, CommonStyle::CE_ToggleSwitch, "drawToggleSwitch");
    row("CE_RibbonQuickAccessBar", Call::Control, CommonStyle::CE_RibbonQuickAccessBar, "");

    row("CC_GridBandSection", Call::Complex, CommonStyle::CC_GridBandSection, "drawGridHeaderSection");
    row("CC_GuideDiamond", Call::Complex, CommonStyle::CC_GuideDiamond, "drawGuideDiamond");
    row("CC_TitleBar", Call::Complex, QStyle::CC_TitleBar, "drawTitleBar");
    row("CC_MdiControls", Call::Complex, QStyle::CC_MdiControls, "drawMdiControls");
    row("CC_ScrollBar", Call::Complex, QStyle::CC_ScrollBar, "drawScrollBar");
    row("CC_GridHeaderTab", Call::Complex, CommonStyle::CC_GridHeaderTab, "");

    row("subControlRect CC_GuideDiamond", Call::SubControlRect, CommonStyle::CC_GuideDiamond,
        "guideDiamondSubControlRect");
    row("subControlRect CC_RibbonButton", Call::SubControlRect, CommonStyle::CC_RibbonButton, "ribbonSubControlRect");
    // All three rectangle families are asked in this order, because each spy hook returns a null
    // rectangle.
    row("SE_ToggleSwitchContents", Call::SubElementRect, CommonStyle::SE_ToggleSwitchContents,
        "ribbonSubElementRect,navigationEdgeSubElementRect,dockSubElementRect");
    row("CT_ToggleSwitch", Call::SizeFromContents, CommonStyle::CT_ToggleSwitch, "toggleSwitchSizeFromContents");
    row("CT_GuideDiamond", Call::SizeFromContents, CommonStyle::CT_GuideDiamond, "guideDiamondSizeFromContents");
    row("CT_RibbonButton", Call::SizeFromContents, CommonStyle::CT_RibbonButton, "ribbonSizeFromContents");
    // The order of the metric families: base, ribbon, navigation edge, grid. A hook that answered
    // would end the chain at its place.
    row("PM_ToolBarIconSize", Call::PixelMetric, QStyle::PM_ToolBarIconSize,
        "basePixelMetric,ribbonPixelMetric,navigationEdgePixelMetric,gridPixelMetric");
    // The title-bar height is settled without asking a metric hook, so the log stays empty.
    row("PM_TitleBarHeight", Call::PixelMetric, QStyle::PM_TitleBarHeight, "");
    row("SH_RibbonItemUpperCase", Call::StyleHint, CommonStyle::SH_RibbonItemUpperCase, "ribbonStyleHint");
    row("SH_TitleBar_Height", Call::StyleHint, CommonStyle::SH_TitleBar_Height, "");
}

// Runs one row of the table: sets the kind of style, makes the call and compares the log with the
// expected names.
void tst_StyleDispatch::routing()
{
    QFETCH(Call, call);
    QFETCH(uint, element);
    QFETCH(bool, zarvel);
    QFETCH(QStringList, hooks);
    // Has to be set before the call, as the routing of some elements depends on it.
    style->spy()->zarvel = zarvel;
    const QStringList reached = dispatch(style, call, element);
    // The fallback may ask further questions of the style; the hooks reached
    // first are those of the routing.
    QCOMPARE(reached.mid(0, hooks.size()), hooks);
    // For an empty expectation the prefix comparison proves nothing, since mid(0, 0) equals the
    // empty list whatever was logged. The full log is therefore compared as well. Size calls are
    // left out of this stricter check.
    if (hooks.isEmpty() && call != Call::SizeFromContents)
        QCOMPARE(reached, QStringList());
}

// Checks that ignoring dialogs or scroll bars bypasses the hooks entirely for the widgets
// concerned and leaves other widgets alone.
void tst_StyleDispatch::ignoredWidgetsGoToBaseStyle()
{
    QWidget outer;
    QDialog *dialog = new QDialog(&outer);
    // The button sits two levels below the dialog, with a plain widget between them, so looking at
    // the direct parent would not be enough to find the dialog.
    QPushButton *inDialog = new QPushButton(new QWidget(dialog));
    QPushButton *outside = new QPushButton(&outer);
    QScrollBar *scrollBar = new QScrollBar(&outer);

    // The reference before the switch: without it, the empty log afterwards could also mean that
    // the hook is not reached for this widget in any case.
    QCOMPARE(dispatch(style, Call::Primitive, QStyle::PE_Frame, inDialog), QStringList(QStringLiteral("drawFrame")));
    style->setDialogsIgnored(true);
    QCOMPARE(dispatch(style, Call::Primitive, QStyle::PE_Frame, inDialog), QStringList());
    QCOMPARE(dispatch(style, Call::PixelMetric, QStyle::PM_ToolBarIconSize, inDialog), QStringList());
    // Same window tree but outside the dialog, so the hook must still be reached while dialogs are
    // ignored.
    QCOMPARE(dispatch(style, Call::Primitive, QStyle::PE_Frame, outside), QStringList(QStringLiteral("drawFrame")));

    // Compares the first name alone, as drawing a scroll bar may go on to its parts. value(0)
    // gives an empty string for an empty log, so a missing hook fails the comparison instead of
    // reading past the end.
    QCOMPARE(dispatch(style, Call::Complex, QStyle::CC_ScrollBar, scrollBar).value(0), QStringLiteral("drawScrollBar"));
    style->setScrollBarsIgnored(true);
    QCOMPARE(dispatch(style, Call::Complex, QStyle::CC_ScrollBar, scrollBar), QStringList());
    // A hint that otherwise reaches ribbonStyleHint, as the routing table states, which shows that
    // ignoring applies to hints as well as to drawing.
    QCOMPARE(dispatch(style, Call::StyleHint, CommonStyle::SH_RibbonItemUpperCase, scrollBar), QStringList());
}

// Follows one scroll bar from unmarked to marked and checks that the hint, the drawing hook and
// the overlap metric change together.
void tst_StyleDispatch::transientScrollBar()
{
    QScrollBar scrollBar;
    QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &scrollBar), 0);
    QCOMPARE(dispatch(style, Call::Complex, QStyle::CC_ScrollBar, &scrollBar).value(0),
             QStringLiteral("drawScrollBar"));
    // Read before the bar is marked and compared with 0 at the end; after marking, the same
    // question has another answer.
    const int overlapPlain = style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, &scrollBar);

    scrollBar.setProperty("zvl_transient", true);
    QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &scrollBar), 1);
    // The whole log is compared here: the transient hook takes the place of drawScrollBar and does
    // not merely run ahead of it.
    QCOMPARE(dispatch(style, Call::Complex, QStyle::CC_ScrollBar, &scrollBar),
             QStringList(QStringLiteral("drawScrollBarTransient")));
    // The overlap equals the full extent of the bar, so a transient bar takes no room beside the
    // contents and lies over them.
    QCOMPARE(style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, &scrollBar),
             style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &scrollBar));
    QCOMPARE(overlapPlain, 0);
}

// Pairs a widget class with a mark and the hint expected for it. An invalid QVariant in the mark
// column means that the property is not set at all.
void tst_StyleDispatch::transientMark_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("mark");
    QTest::addColumn<int>("hint");
    QTest::newRow("unmarked") << "QScrollBar" << QVariant() << 0;
    QTest::newRow("marked") << "QScrollBar" << QVariant(true) << 1;
    QTest::newRow("marked false") << "QScrollBar" << QVariant(false) << 0;
    // A property value need not be a bool: the text "true" converts to true and counts as marked.
    QTest::newRow("marked as text") << "QScrollBar" << QVariant(QStringLiteral("true")) << 1;
    QTest::newRow("subclass marked") << "AppScrollBar" << QVariant(true) << 1;
    QTest::newRow("declared, set") << "DeclaredTransientBar" << QVariant(true) << 1;
    QTest::newRow("declared, clear") << "DeclaredTransientBar" << QVariant(false) << 0;
    QTest::newRow("declared, untouched") << "DeclaredTransientBar" << QVariant() << 0;
    // The mark alone is not enough; on a widget that is not a scroll bar it has no effect.
    QTest::newRow("not a scroll bar") << "QWidget" << QVariant(true) << 0;
}

void tst_StyleDispatch::transientMark()
{
    // The hint reads the mark as QObject::property() does: a declared
    // property first, else a dynamic one; kept per class, not per bar.
    QFETCH(QString, kind);
    QFETCH(QVariant, mark);
    QFETCH(int, hint);
    // Holds any of the four widget classes through their common base, so the checks below are the
    // same for all rows.
    std::unique_ptr<QWidget> bar;
    if (kind == QLatin1String("AppScrollBar"))
        bar = std::make_unique<AppScrollBar>();
    else if (kind == QLatin1String("DeclaredTransientBar"))
        bar = std::make_unique<DeclaredTransientBar>();
    else if (kind == QLatin1String("QScrollBar"))
        bar = std::make_unique<QScrollBar>();
    else
        bar = std::make_unique<QWidget>();
    // Stays marked throughout. Asking it between the questions about the other bar shows that the
    // value of the mark is read from the object and not kept for its class.
    QScrollBar other;
    other.setProperty("zvl_transient", true);
    // The second pass repeats the sequence once the style has seen the class, so a wrongly kept
    // answer from the first pass would show up.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar.get()), 0);
        // Skipped for the "unmarked" and "untouched" rows, which then check that asking again
        // without a change still gives 0.
        if (mark.isValid())
            bar->setProperty("zvl_transient", mark);
        QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar.get()), hint);
        QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &other), 1);
        // Taking a dynamic mark away, or clearing a declared one, unmarks.
        bar->setProperty("zvl_transient", kind == QLatin1String("DeclaredTransientBar") ? QVariant(false) : QVariant());
        // Also restores the starting state, on which the first check of the next pass relies.
        QCOMPARE(style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar.get()), 0);
    }
}

// Checks where an answer comes from when the hooks decline: the base style normally, Qt's common
// style when the style is the suite's own.
void tst_StyleDispatch::fallback()
{
    // Its own style rather than the fixture's, because the base must be one with recognisable
    // numbers.
    SpyStyle marked(new MarkedBaseStyle);
    QCOMPARE(marked.pixelMetric(QStyle::PM_ToolBarIconSize), 77);
    QCOMPARE(marked.pixelMetric(QStyle::PM_MessageBoxIconSize), 77);
    // The base would say 1, so this 3 comes from the common style, which settles the splitter
    // width before the fallback is reached.
    QCOMPARE(marked.pixelMetric(QStyle::PM_SplitterWidth), 3);

    // The suite's own styles fall back to Qt's common implementation, except
    // for the message box icon, which stays the base style's.
    marked.spy()->zarvel = true;
    // Asked directly for comparison, so the expected size is not written down as a number that
    // depends on the platform.
    QCommonStyle common;
    QCOMPARE(marked.pixelMetric(QStyle::PM_ToolBarIconSize), common.pixelMetric(QStyle::PM_ToolBarIconSize));
    QCOMPARE(marked.pixelMetric(QStyle::PM_MessageBoxIconSize), 77);
    // Nothing configured: the thumb size keeps its default.
    QCOMPARE(marked.pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize)), 0);
}

void tst_StyleDispatch::baseStyleChangesFollowed()
{
    // The common style asks its base style without QProxyStyle's forwarding:
    // whatever base the proxy holds at the moment is the one asked.
    CommonStyle common(new MarkedBaseStyle(7));
    const QStyleOptionSpinBox spinBox;
    // Asks three questions, one through each kind of call, and returns the answers together. A
    // base marked 7 gives 7, 7, 7; a mixture of numbers would mean that one kind of call still
    // holds on to an earlier base.
    const auto answers = [&]() {
        return QList<int>{ common.pixelMetric(QStyle::PM_ToolBarIconSize),
                           common.styleHint(QStyle::SH_DialogButtonLayout),
                           common.subControlRect(QStyle::CC_SpinBox, &spinBox, QStyle::SC_SpinBoxUp, nullptr).width() };
    };
    QCOMPARE(answers(), QList<int>({ 7, 7, 7 }));

    // Replaces the base while the style is in use. The next answers have to be 9 throughout, with
    // no 7 left over.
    common.setBaseStyle(new MarkedBaseStyle(9));
    QCOMPARE(answers(), QList<int>({ 9, 9, 9 }));

    // Without a base (the replaced one is deleted only later), and after the
    // base was deleted, the proxy makes a base of the application's kind.
    common.setBaseStyle(nullptr);
    // What the style answers on top of a base it made for itself. Kept as the reference for the
    // later steps in which the base goes away again.
    const QList<int> unmarked = answers();
    QVERIFY(!unmarked.contains(9));
    // baseStyle() returns the base that the proxy has just made, and the metric must agree with
    // it; this ties the unmarked answers to a real base.
    QCOMPARE(unmarked.first(), common.baseStyle()->pixelMetric(QStyle::PM_ToolBarIconSize));

    common.setBaseStyle(new MarkedBaseStyle(5));
    QCOMPARE(answers(), QList<int>({ 5, 5, 5 }));
    // Deletes the base behind the proxy's back. The style must not use the dead pointer and must
    // answer as it did with no base set.
    delete common.baseStyle();
    QCOMPARE(answers(), unmarked);

    // A base that was the proxy's child before it became the base (setting
    // it sends no child event), and a base given away and then deleted.
    auto *child = new MarkedBaseStyle(3);
    // Being a child of the proxy does not make a style its base, so the answers stay unmarked
    // until setBaseStyle() is called.
    child->setParent(&common);
    QCOMPARE(answers(), unmarked);
    common.setBaseStyle(child);
    QCOMPARE(answers(), QList<int>({ 3, 3, 3 }));
    auto *givenAway = new MarkedBaseStyle(4);
    common.setBaseStyle(givenAway);
    QCOMPARE(answers(), QList<int>({ 4, 4, 4 }));
    // Loses its parent but remains the base, so 4 is still expected. Ownership has moved to the
    // test, which is why it deletes the style itself below.
    givenAway->setParent(nullptr);
    QCOMPARE(answers(), QList<int>({ 4, 4, 4 }));
    delete givenAway;
    QCOMPARE(answers(), unmarked);
}

// The common style itself (not a derived class), with its private part in
// reach for the configuration.
class OwnStyle : public CommonStyle
{
public:
    using CommonStyle::CommonStyle;
    // Gives access to the configuration without replacing the private object, so the built-in
    // hooks are the ones at work here, unlike in SpyStyle.
    CommonStylePrivate *priv() const { return zvl_d_CommonStyle.get(); }
};

// Answers the ribbon's menu-bar hint otherwise than the common style does
// for a ribbon.
class AltKeyBaseStyle : public QCommonStyle
{
public:
    int styleHint(StyleHint sh, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        // The 7 is what tells the base's answer from the 1 that the common style gives for a
        // ribbon.
        return sh == SH_MenuBar_AltKeyNavigation ? 7 : QCommonStyle::styleHint(sh, opt, w, returnData);
    }
};

void tst_StyleDispatch::learnedAnswersFollowConfiguration()
{
    // Calls that the dispatch answered with the base style's answer go
    // there straight later on: every pass must answer as the first did, and
    // a configuration change or a widget of a class with a rule of its own
    // must still be seen.
    OwnStyle common(new AltKeyBaseStyle);
    // Asked directly for the reference values. The style owns it and it is not replaced during
    // this test, so the pointer stays valid.
    QStyle *base = common.baseStyle();
    // A reference into the live configuration. The test edits the tables in place and makes no
    // call to announce it, so the style has to notice the change by itself at the next question.
    StyleConfig &config = common.priv()->config;
    QWidget plain;
    QToolBar toolBar;
    RibbonQuickAccessBar quickAccess;
    AppRibbon ribbon;
    const auto spacing = [&](const QWidget *w) { return common.pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, w); };
    const auto etch = [&](const QWidget *w) { return common.styleHint(QStyle::SH_EtchDisabledText, nullptr, w); };
    const auto altKey = [&](const QWidget *w) { return common.styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, w); };
    // Taken from the base before the style is asked, so the expected values cannot be influenced
    // by anything the style keeps.
    const int baseSpacing = base->pixelMetric(QStyle::PM_ToolBarItemSpacing);
    const int baseEtch = base->styleHint(QStyle::SH_EtchDisabledText);
    const int baseAltKey = base->styleHint(QStyle::SH_MenuBar_AltKeyNavigation);
    QCOMPARE(baseAltKey, 7);
    // A metric that a hook answers for ribbons alone.
    const auto margin = [&](const QWidget *w) { return common.pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, w); };
    const auto baseMargin = [&](const QWidget *w) { return base->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, w); };
    // Makes the comparison with 1 further down meaningful: if the base said 1 for a ribbon too,
    // the hook's answer could not be told from the fallback.
    QVERIFY(baseMargin(&ribbon) != 1);
    // The first pass may teach the style an answer and the later ones may use it. Plain widgets
    // and ribbons are mixed within a pass, so an answer learned from one must not be given to the
    // other.
    for (int pass = 0; pass < 3; ++pass) {
        QCOMPARE(spacing(nullptr), baseSpacing);
        QCOMPARE(spacing(&toolBar), baseSpacing);
        QCOMPARE(etch(nullptr), baseEtch);
        QCOMPARE(etch(&plain), baseEtch);
        // A class rule: learned for calls naming no widget only.
        QCOMPARE(altKey(nullptr), baseAltKey);
        QCOMPARE(altKey(&plain), baseAltKey);
        // Asked right after two questions that ended with 7, so an answer kept without regard to
        // the widget's class would come out as 7 here.
        QCOMPARE(altKey(&ribbon), 1);
        QCOMPARE(margin(&plain), baseMargin(&plain));
        QCOMPARE(margin(&ribbon), 1);
        QCOMPARE(margin(nullptr), baseMargin(nullptr));
        QCOMPARE(margin(&toolBar), baseMargin(&toolBar));
        // A rule of the dispatch for one class: a quick access bar has no
        // frame, other tool bars keep the base style's.
        QCOMPARE(common.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &toolBar),
                 base->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &toolBar));
        QCOMPARE(common.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &quickAccess), 0);
    }

    // The offset from the base's value guarantees a different number, so a stale learned answer
    // cannot pass for the configured one.
    config.globalPixelMetrics.insert(QStringLiteral("ToolBarItemSpacing"), { baseSpacing + 11, false });
    config.globalStyleHints.insert(QStringLiteral("EtchDisabledText"), baseEtch + 12);
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(spacing(nullptr), baseSpacing + 11);
        QCOMPARE(spacing(&toolBar), baseSpacing + 11);
        QCOMPARE(etch(nullptr), baseEtch + 12);
        QCOMPARE(etch(&plain), baseEtch + 12);
    }

    // Configured for the tool bar's own class only: other widgets keep the
    // base style's answer, learned or not, and the tool bar keeps its own.
    config.globalPixelMetrics.clear();
    config.globalStyleHints.clear();
    // Keyed by class name, then by metric name. The plain widget is asked first in the loop below,
    // so its base answer is fresh when the tool bar's configured one is due.
    config.widgetPixelMetrics[QStringLiteral("QToolBar")].insert(QStringLiteral("ToolBarItemSpacing"),
                                                                 { baseSpacing + 13, false });
    for (int pass = 0; pass < 3; ++pass) {
        QCOMPARE(spacing(&plain), baseSpacing);
        QCOMPARE(spacing(&toolBar), baseSpacing + 13);
        QCOMPARE(etch(&plain), baseEtch);
    }
    config.widgetPixelMetrics.clear();
    // With the entry gone the tool bar returns to the base's spacing; the configured number must
    // not have been kept.
    QCOMPARE(spacing(&toolBar), baseSpacing);

    // The dispatch's own constant answers, learned, do not reach the widgets
    // of ignored dialogs: those get the base style's.
    QDialog dialog;
    QWidget *inDialog = new QWidget(&dialog);
    const auto sections = [&](const QWidget *w) { return common.styleHint(QStyle::SH_Menu_SupportsSections, nullptr, w); };
    // The base has to disagree with the style's constant 1, or the switch to the base further down
    // could not be observed.
    QVERIFY(base->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, inDialog) != 1);
    // Lets the style learn the answer for the very widget that becomes ignored next, which is the
    // case most likely to go stale.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(sections(&plain), 1);
        QCOMPARE(sections(inDialog), 1);
    }
    common.setDialogsIgnored(true);
    QCOMPARE(sections(inDialog), base->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, inDialog));
    QCOMPARE(sections(&plain), 1);
    // Another hint for the ignored widget, to show that it gets the base's 7 there too.
    QCOMPARE(altKey(inDialog), baseAltKey);
}

// Checks hints that the common style answers itself, including two that hand their result back
// through a QStyleHintReturnVariant.
void tst_StyleDispatch::configuredHints()
{
    QWidget widget;
    QCOMPARE(style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, &widget), 1);
    QCOMPARE(style->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &widget), 1);

    QStyleHintReturnVariant variant;
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Palette), nullptr, &widget, &variant), 1);
    QCOMPARE(variant.variant.value<QPalette>(), widget.palette());
    // Filled with true beforehand, so that reading false afterwards proves the style wrote to it.
    variant.variant = true;
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowHasNativeBorder), nullptr, &widget, &variant), 1);
    QCOMPARE(variant.variant, QVariant(false));
    // Without a variant to fill there is no answer of the common style.
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowHasNativeBorder), nullptr, &widget), 0);
}

// The flags behind the full set of title-bar buttons. There is no flag for the close button among
// them; the rows without the system menu hint show that the close button depends on that one.
static const Qt::WindowFlags allHints = Qt::WindowSystemMenuHint | Qt::WindowShadeButtonHint
    | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint
    | Qt::WindowTitleHint;

// Expected rectangles for the title-bar parts, by window flags and state. Buttons are laid from
// the right edge inwards in the order close, shade, maximize, minimize, help.
void tst_StyleDispatch::titleBarLayout_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QRect>("rect");

    // Width 400, height 32, frame 1: buttons 30 high, 53 wide (narrow 35).
    const int all = int(allHints);
    const int normal = Qt::WindowNoState;
    const int maximized = Qt::WindowMaximized;
    const int minimized = Qt::WindowMinimized;
    // The bar spans 0 to 399; less the frame of 1 the button ends at 398, so it starts at 399 - 53
    // = 346. Its height is 32 - 2 = 30.
    QTest::newRow("close") << all << normal << int(QStyle::SC_TitleBarCloseButton) << QRect(346, 1, 53, 30);
    // The shade button is a narrow one: 346 - 35 = 311. The next button starts from there, 311 -
    // 53 = 258.
    QTest::newRow("shade") << all << normal << int(QStyle::SC_TitleBarShadeButton) << QRect(311, 1, 35, 30);
    QTest::newRow("maximize") << all << normal << int(QStyle::SC_TitleBarMaxButton) << QRect(258, 1, 53, 30);
    QTest::newRow("minimize") << all << normal << int(QStyle::SC_TitleBarMinButton) << QRect(205, 1, 53, 30);
    QTest::newRow("help") << all << normal << int(QStyle::SC_TitleBarContextHelpButton) << QRect(152, 1, 53, 30);
    // Parts that do not apply to the current state give a null rectangle, so they are neither
    // drawn nor hit.
    QTest::newRow("no normal button") << all << normal << int(QStyle::SC_TitleBarNormalButton) << QRect();
    QTest::newRow("no unshade button") << all << normal << int(QStyle::SC_TitleBarUnshadeButton) << QRect();
    // Given by its corner points, since QRect's right edge is left + width - 1 and the pair of
    // points is easier to check. The icon ends at x 23 and the label starts at 25.
    QTest::newRow("label") << all << normal << int(QStyle::SC_TitleBarLabel) << QRect(QPoint(25, 1), QPoint(116, 31));
    QTest::newRow("window icon") << all << normal << int(QStyle::SC_TitleBarSysMenu) << QRect(1, 6, 23, 23);
    QTest::newRow("back button left to styles") << all << normal << int(CommonStyle::SC_TitleBarBackButton) << QRect();

    // The restore button takes the place that maximize has in a normal window, so the neighbouring
    // buttons do not move.
    QTest::newRow("maximized: normal in maximize slot")
        << all << maximized << int(QStyle::SC_TitleBarNormalButton) << QRect(258, 1, 53, 30);
    QTest::newRow("maximized: no maximize") << all << maximized << int(QStyle::SC_TitleBarMaxButton) << QRect();

    // In a minimized window the restore button stands where minimize was, at 311 - 53 - 53 = 205,
    // and maximize keeps its own slot.
    QTest::newRow("minimized: normal in minimize slot")
        << all << minimized << int(QStyle::SC_TitleBarNormalButton) << QRect(205, 1, 53, 30);
    QTest::newRow("minimized: unshade") << all << minimized << int(QStyle::SC_TitleBarUnshadeButton)
                                        << QRect(311, 1, 35, 30);
    QTest::newRow("minimized: no shade") << all << minimized << int(QStyle::SC_TitleBarShadeButton) << QRect();
    QTest::newRow("minimized: no minimize") << all << minimized << int(QStyle::SC_TitleBarMinButton) << QRect();

    // With both states set, one restore button serves for two. It stands at 258, next to the
    // unshade button, and the slot at 205 becomes free.
    QTest::newRow("minimized and maximized: no maximize slot")
        << all << (minimized | maximized) << int(QStyle::SC_TitleBarNormalButton) << QRect(258, 1, 53, 30);
    // Takes over the freed slot: 205 instead of 152, one button width further to the right.
    QTest::newRow("minimized and maximized: help moves")
        << all << (minimized | maximized) << int(QStyle::SC_TitleBarContextHelpButton) << QRect(205, 1, 53, 30);

    // Without the other button flags the close button keeps its place and the label gets the room
    // up to x 336.
    const int closeOnly = int(Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    QTest::newRow("close only") << closeOnly << normal << int(QStyle::SC_TitleBarCloseButton) << QRect(346, 1, 53, 30);
    QTest::newRow("close only: label") << closeOnly << normal << int(QStyle::SC_TitleBarLabel)
                                       << QRect(QPoint(25, 1), QPoint(336, 31));

    // Leaves out the system menu hint, which removes both the icon and the close button; maximize
    // then moves to the edge at 346.
    const int noSystemMenu = int(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint);
    QTest::newRow("no system menu: no close")
        << noSystemMenu << normal << int(QStyle::SC_TitleBarCloseButton) << QRect();
    QTest::newRow("no system menu: maximize at the edge")
        << noSystemMenu << normal << int(QStyle::SC_TitleBarMaxButton) << QRect(346, 1, 53, 30);
    QTest::newRow("no system menu: minimize")
        << noSystemMenu << normal << int(QStyle::SC_TitleBarMinButton) << QRect(293, 1, 53, 30);
    // With no icon the label starts at the frame, x 1. The expected right edges drop by 55 for
    // each shade, maximize, minimize or help flag: 336 with none, 336 - 110 = 226 with two, 336 -
    // 220 = 116 with four.
    QTest::newRow("no system menu: label")
        << noSystemMenu << normal << int(QStyle::SC_TitleBarLabel) << QRect(QPoint(1, 1), QPoint(226, 31));
}

void tst_StyleDispatch::titleBarLayout()
{
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(int, subControl);
    QFETCH(QRect, rect);

    // Fixes the height before the window is shown; the numbers in the table hold for 32 alone.
    style->titleHeight = 32;
    QWidget window;
    // The window has to use the style under test, and it is passed to subControlRect() below
    // because the layout depends on its title bar.
    window.setStyle(style);
    WindowTitleBar::get(&window)->show();
    window.show();
    // Guards the precondition of the layout: without a visible title bar the rectangles would come
    // from elsewhere and each row would fail for a misleading reason.
    QVERIFY(WindowTitleBar::find(&window)->isVisible());

    QStyleOptionTitleBar option;
    // The layout is computed from the option's rectangle, so the window's real size does not
    // matter.
    option.rect = QRect(0, 0, 400, 32);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = Qt::WindowFlags(flags);
    option.titleBarState = state;
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(subControl), &window), rect);
    // Takes the style off the window again, as it is owned by the fixture and deleted in
    // cleanup().
    window.setStyle(nullptr);
}

void tst_StyleDispatch::titleBarLayoutRightToLeft()
{
    // Right to left the window buttons stand at the left edge, close first,
    // and the icon at the right: each place the mirror of its own.
    style->titleHeight = 32;
    QWidget window;
    window.setStyle(style);
    WindowTitleBar::get(&window)->show();
    window.show();
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 32);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = Qt::WindowFlags(int(allHints));
    option.titleBarState = Qt::WindowNoState;
    // A copy that differs in direction alone, so a difference between the two layouts can have no
    // other cause.
    QStyleOptionTitleBar mirrored = option;
    mirrored.direction = Qt::RightToLeft;
    for (QStyle::SubControl sc : { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMaxButton,
                                   QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarLabel, QStyle::SC_TitleBarSysMenu }) {
        const QRect ltr = style->subControlRect(QStyle::CC_TitleBar, &option, sc, &window);
        const QRect rtl = style->subControlRect(QStyle::CC_TitleBar, &mirrored, sc, &window);
        // A null rectangle on both sides would satisfy the size comparison without testing
        // anything.
        QVERIFY(ltr.isValid());
        QCOMPARE(rtl.size(), ltr.size());
        // Mirrors within the bar. For the close button: left to right it covers 346 to 398 and the
        // bar ends at 399, so mirrored it starts at 399 - 398 = 1.
        QCOMPARE(rtl.left(), option.rect.right() - ltr.right());
        QCOMPARE(rtl.top(), ltr.top());
    }
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &mirrored, QStyle::SC_TitleBarCloseButton, &window).left(), 1);
    // A click at the left edge closes.
    QCOMPARE(style->hitTestComplexControl(QStyle::CC_TitleBar, &mirrored, QPoint(5, 10), &window),
             QStyle::SC_TitleBarCloseButton);
    window.setStyle(nullptr);
}

// Checks when the frameless layout applies: the widget must be a window whose title bar exists and
// is visible. In the other cases the close button must land elsewhere.
void tst_StyleDispatch::titleBarLayoutNeedsVisibleTitleBar()
{
    style->titleHeight = 32;
    QWidget window;
    window.setStyle(style);
    window.show();
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 32);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = allHints;
    // The "close" row of titleBarLayout_data(), used as the sign that the frameless layout was
    // taken.
    const QRect frameless(346, 1, 53, 30);

    // find() looks without creating, so it is null until get() has been called for this window.
    QCOMPARE(WindowTitleBar::find(&window), nullptr);
    QVERIFY(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window) != frameless);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    QCOMPARE(WindowTitleBar::get(&window), titleBar);
    // The title bar exists now but has not been shown, and that is not enough to change the
    // layout.
    QVERIFY(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window) != frameless);
    titleBar->show();
    QCOMPARE(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window), frameless);
    // A child widget is no window with a title bar.
    QWidget child(&window);
    // Passing the child asks about the child itself; the visible title bar of the window around it
    // must not count.
    QVERIFY(style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &child) != frameless);
    window.hide();
    // Visibility follows the window although hide() was not called on the title bar.
    QVERIFY(!titleBar->isVisible());
    window.setStyle(nullptr);
}

// Checks that a hit test finds the extra sub-controls through the rectangles that the private
// hooks supply.
void tst_StyleDispatch::hitTest()
{
    style->spy()->answerBackButton = true;
    StyleOptionWindowTitleBar titleBar;
    titleBar.rect = QRect(0, 0, 200, 30);
    // The spy places the back button at (2, 2) with a size of 10 by 10, so the point (5, 5) lies
    // inside it.
    QCOMPARE(style->hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, QPoint(5, 5)),
             QStyle::SubControl(CommonStyle::SC_TitleBarBackButton));

    // A plain title-bar option is left to the base style's hit test.
    QStyleOptionTitleBar plain;
    // Same rectangle, point and spy answer as before. What differs is the type of the option, and
    // that decides whether the extra buttons are considered.
    plain.rect = titleBar.rect;
    QVERIFY(style->hitTestComplexControl(QStyle::CC_TitleBar, &plain, QPoint(5, 5))
            != QStyle::SubControl(CommonStyle::SC_TitleBarBackButton));

    QStyleOptionComplex diamond(101, QStyleOption::SO_Complex);
    diamond.rect = QRect(0, 0, 50, 50);
    const auto ccDiamond = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);
    QCOMPARE(style->hitTestComplexControl(ccDiamond, &diamond, QPoint(25, 25)),
             QStyle::SubControl(CommonStyle::SC_GuideDiamondCenter));
    QCOMPARE(style->hitTestComplexControl(ccDiamond, &diamond, QPoint(25, 5)),
             QStyle::SubControl(CommonStyle::SC_GuideDiamondTop));
    // Lies outside both rectangles the spy gives, and the parts without an answer have null
    // rectangles, so nothing is hit although the point is within the control.
    QCOMPARE(style->hitTestComplexControl(ccDiamond, &diamond, QPoint(45, 45)), QStyle::SC_None);
}

void tst_StyleDispatch::widgetHelpers()
{
    QPushButton button;
    QCOMPARE(zvl_className(&button), QStringLiteral("QPushButton"));
    // Null and not merely empty: callers can tell "no widget" from a name.
    QVERIFY(zvl_className(nullptr).isNull());
    button.setStyle(style);
    // The helper asks the widget's own style, so it must agree with a direct call that passes the
    // same widget.
    QCOMPARE(zvl_getPixelMetric(QStyle::PM_ToolBarIconSize, &button),
             style->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, &button));
    button.setStyle(nullptr);
    // Has to come before the call that warns. It also makes the warning compulsory: the test fails
    // if the message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "zvl_getPixelMetric: no widget to ask");
    QCOMPARE(zvl_getPixelMetric(QStyle::PM_ToolBarIconSize, nullptr), 0);
}

// Compares the quick class lookup with QObject::inherits() for each known class and a mixed set of
// widgets, then checks subclasses, a namesake and null.
void tst_StyleDispatch::recognisedClasses()
{
    QWidget plain;
    RibbonBar ribbon;
    AppRibbon derived;
    app::RibbonBar namesake;
    DockTitleBar titleBar;
    AppScrollBar scrollBar;
    QDialog dialog;
    QTabBar tabBar;
    // Covers a class outside the list, direct matches, subclasses and a namesake, so that both
    // answers, yes and no, occur.
    const QList<QWidget *> widgets{ &plain, &ribbon, &derived, &namesake, &titleBar, &scrollBar, &dialog, &tabBar };

    // One name a class, and the same answer as asking the object by name.
    QSet<QByteArray> names;
    // Relies on the ids running from 0 without gaps up to Count; a new class is covered as soon as
    // it is added before Count.
    for (int id = 0; id < ZvlStyleClass::Count; ++id) {
        const QByteArray name(ZvlStyleClass::name(ZvlStyleClass::Id(id)));
        QVERIFY(!name.isEmpty());
        // Two ids with the same name would make one of them redundant and the lookup ambiguous.
        // The name is given as the failure message.
        QVERIFY2(!names.contains(name), name.constData());
        names.insert(name);
        for (QWidget *widget : widgets) {
            // Asked twice: the second answer comes from what was kept.
            for (int pass = 0; pass < 2; ++pass)
                QVERIFY2(ZvlStyleClass::inherits(widget, ZvlStyleClass::Id(id)) == widget->inherits(name),
                         qPrintable(QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                                    + QString::fromLatin1(name)));
        }
        // Null is an allowed argument and belongs to no class.
        QVERIFY(!ZvlStyleClass::inherits(nullptr, ZvlStyleClass::Id(id)));
    }
    QVERIFY(ZvlStyleClass::inherits(&derived, ZvlStyleClass::RibbonBar));
    QVERIFY(!ZvlStyleClass::inherits(&namesake, ZvlStyleClass::RibbonBar));
    QVERIFY(ZvlStyleClass::inherits(&scrollBar, ZvlStyleClass::QScrollBar));
    // Compares the complete set, not one bit of it: for AppRibbon the ribbon bar is the single
    // class recognised on the way up to QObject.
    QCOMPARE(ZvlStyleClass::classesOf(&AppRibbon::staticMetaObject), ZvlStyleClass::bit(ZvlStyleClass::RibbonBar));
    QCOMPARE(ZvlStyleClass::classesOf(nullptr), ZvlStyleClass::Set(0));

    // The first of a list that the widget inherits, else the list's last.
    const auto first = [](const QObject *object) {
        // The last entry acts as the default and is returned without being matched: a plain
        // widget, and null too, give QDockWidget although neither is one.
        return ZvlStyleClass::firstInherited(
            object, { ZvlStyleClass::DockTitleBar, ZvlStyleClass::RibbonBar, ZvlStyleClass::QDockWidget });
    };
    QCOMPARE(first(&titleBar), ZvlStyleClass::DockTitleBar);
    QCOMPARE(first(&derived), ZvlStyleClass::RibbonBar);
    QCOMPARE(first(&plain), ZvlStyleClass::QDockWidget);
    QCOMPARE(first(nullptr), ZvlStyleClass::QDockWidget);

    // The dispatch's class rules see subclasses.
    QCOMPARE(style->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &derived), 1);
    // The namesake must get the base style's answer, whatever that is, rather than the ribbon
    // rule's 1.
    QCOMPARE(style->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &namesake),
             style->baseStyle()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &namesake));
}

// Checks that a metric call goes only to the hook families that declare an answer for it, and that
// the declaration is asked for once and then kept.
void tst_StyleDispatch::onlyAnsweringHooksAsked()
{
    // The common style's own hooks answer the toggle-switch thumb alone.
    CommonStyle common(QStringLiteral("Fusion"));
    const CommonStylePrivate *d = CommonStylePrivate::get(&common);
    const auto toggle = QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize);
    QVERIFY(d->hookAnswersPixelMetric(CommonStylePrivate::BaseHooks, toggle));
    QVERIFY(!d->hookAnswersPixelMetric(CommonStylePrivate::BaseHooks, QStyle::PM_ToolBarIconSize));
    QVERIFY(!d->hookAnswersPixelMetric(CommonStylePrivate::RibbonHooks, toggle));
    // The result is a set of bits, one for each family. Equality with a single family's bit means
    // that the other three are not asked.
    QCOMPARE(d->pixelMetricHookFamilies(toggle), int(CommonStylePrivate::BaseHooks));
    // Zero means that no family answers, so the metric can go on without a single hook call.
    QCOMPARE(d->pixelMetricHookFamilies(QStyle::PM_ButtonMargin), 0);
    // The ribbon's hook sizes the system menu's icons.
    QCOMPARE(d->pixelMetricHookFamilies(QStyle::PM_ToolBarIconSize), int(CommonStylePrivate::RibbonHooks));
    // The 2 is the base hook's own answer. In fallback() the spy's hook declines the same metric
    // and 0 comes out instead.
    QCOMPARE(common.pixelMetric(toggle), 2);

    // A derived private class that says nothing is asked for everything.
    const int all = CommonStylePrivate::BaseHooks | CommonStylePrivate::RibbonHooks
        | CommonStylePrivate::NavigationEdgeHooks | CommonStylePrivate::GridHooks;
    // The spy has not been told to report, so the inherited method speaks for it. All four
    // families are named, as a derived class may override a hook the common style knows nothing
    // of.
    QCOMPARE(style->spy()->pixelMetricHookFamilies(QStyle::PM_SmallIconSize), all);

    // One that reports is asked for what it reports, and asked once.
    SpyStyle reporting(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set before the first metric call, because the families are kept once they have been asked
    // for.
    reporting.spy()->reportsFamilies = true;
    // The second pass must give the same logs from the kept families, without asking
    // hookAnswersPixelMetric() again.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(dispatch(&reporting, Call::PixelMetric, QStyle::PM_ToolBarIconSize),
                 QStringList(QStringLiteral("ribbonPixelMetric")));
        QCOMPARE(dispatch(&reporting, Call::PixelMetric, QStyle::PM_SmallIconSize), QStringList());
        QCOMPARE(dispatch(&reporting, Call::PixelMetric, toggle), QStringList());
    }
    const QPair<int, int> asked(int(CommonStylePrivate::RibbonHooks), int(QStyle::PM_ToolBarIconSize));
    // Two passes asked for the metric twice, yet the question for this pair may appear once in the
    // log.
    QCOMPARE(reporting.spy()->reportsAsked.count(asked), 1);
}

// Checks the title-bar height computed from fonts. The fixture's titleHeight stays 0 here, so the
// spy style does not step in with a fixed value.
void tst_StyleDispatch::titleBarHeightFollowsFont()
{
    // The height comes from the widget's font; asking for another font or
    // changing the font gives the new height at once.
    QWidget small;
    QWidget large;
    QFont font = small.font();
    font.setPixelSize(10);
    small.setFont(font);
    font.setPixelSize(30);
    large.setFont(font);
    // Font height times 1.8, rounded: a height of 20 gives 36, and 12 gives 21.6, so 22. Computed
    // from the widget's actual font, since the real heights depend on the fonts installed.
    const auto expected
        = [](const QWidget &widget) { return int(std::round(QFontMetrics(widget.font()).height() * 1.8)); };
    // Alternates between two fonts, so a height kept for one of them must not be given for the
    // other.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &small), expected(small));
        QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &large), expected(large));
    }
    // If both fonts led to the same height, the comparison after the font change would prove
    // nothing.
    QVERIFY(expected(small) < expected(large));
    // The variable still holds the size of 30 pixels set last, so the small widget must now match
    // the large one's height.
    small.setFont(font);
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &small), expected(large));
    // With no widget there is no font to measure, and a height of 28 scaled to the screen is used.
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight), CommonStylePrivate::dpiScaled(28, nullptr));
}

// Written out by hand instead of using a QTEST macro, so that the application style can be set
// before the test object runs. Widgets need a QApplication, which therefore comes first. The value
// of qExec() becomes the exit code, non-zero when a test failed.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Fixes the application's style, which also determines the kind of base a proxy makes for
    // itself when it has none.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    tst_StyleDispatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styledispatch.moc"
