// SPDX-License-Identifier: MIT
#include "commonstyle.h"
#include <zarvelbaselogging_p.h>
#include "commonstyle_p.h"

#include "styleoption.h"
#include "commonstyle_confignames_p.h"
#include "styleclasses_p.h"
#include "titlebarlayout_p.h"

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// Every style call of the common style: widgets left to the base style go
// there at once; the others are offered to a hook of the private class, then
// to the configuration, then to the fallback.

namespace
{
// The configuration's name of a recognised class the metric table asks for.
ZvlConfigNames::Class configClass(ZvlStyleClass::Id id)
{
    switch (id) {
    case ZvlStyleClass::DockDocumentAreaTabBar: return ZvlConfigNames::DockDocumentAreaTabBarClass;
    case ZvlStyleClass::AbstractTabBar: return ZvlConfigNames::AbstractTabBarClass;
    case ZvlStyleClass::QTabBar: return ZvlConfigNames::QTabBarClass;
    case ZvlStyleClass::TabWidgetAutoHideBar: return ZvlConfigNames::TabWidgetAutoHideBarClass;
    case ZvlStyleClass::DockTitleBar: return ZvlConfigNames::DockTitleBarClass;
    case ZvlStyleClass::DockBarWindow: return ZvlConfigNames::DockBarWindowClass;
    case ZvlStyleClass::QDockWidget: return ZvlConfigNames::QDockWidgetClass;
    case ZvlStyleClass::RibbonSliderSlider: return ZvlConfigNames::RibbonSliderSliderClass;
    case ZvlStyleClass::RibbonBackstageViewMenu: return ZvlConfigNames::RibbonBackstageViewMenuClass;
    default: return ZvlConfigNames::NoClass;
    }
}

// Where a metric hook's answers are kept: the standard metrics by value,
// the first extended ones after them; -1 for any other.
int metricHookSlot(QStyle::PixelMetric pm)
{
    const uint value = uint(pm);
    if (value < 192)
        return int(value);
    if (value >= uint(QStyle::PM_CustomBase) && value < uint(QStyle::PM_CustomBase) + 64)
        return 192 + int(value - uint(QStyle::PM_CustomBase));
    return -1;
}
} // namespace

namespace ZvlConfigNames
{
const char *const metricNames[MetricCount] = {
    "MenuButtonIndicator",
    "ButtonShiftHorizontal",
    "ButtonShiftVertical",
    "ScrollBarExtent",
    "SliderThickness",
    "SliderLength",
    "SliderTickmarkOffset",
    "TabBarTabHSpace",
    "TabBarTabVSpace",
    "SplitterWidth",
    "MenuPanelWidth",
    "MenuBarPanelWidth",
    "MenuBarItemSpacing",
    "MenuBarVMargin",
    "MenuBarHMargin",
    "IndicatorWidth",
    "IndicatorHeight",
    "ExclusiveIndicatorWidth",
    "ExclusiveIndicatorHeight",
    "MdiSubWindowFrameWidth",
    "ToolBarFrameWidth",
    "ToolBarHandleExtent",
    "ToolBarItemSpacing",
    "ToolBarItemMargin",
    "ToolBarIconSize",
    "SmallIconSize",
    "LargeIconSize",
    "DockWidgetTitleMargin",
    "ButtonIconSize",
    "DockWidgetTitleBarButtonMargin",
    "SubMenuOverlap",
    "TitleBarButtonSize",
    "ToggleSwitchThumbSize",
};

const char *const hintNames[HintCount] = {
    "EtchDisabledText",
    "DitherDisabledText",
    "ScrollBar_MiddleClickAbsolutePosition",
    "Slider_SnapToValue",
    "PrintDialog_RightAlignButtons",
    "FontDialog_SelectAssociatedText",
    "ComboBox_ListMouseTracking",
    "Menu_MouseTracking",
    "MenuBar_MouseTracking",
    "UnderlineShortcut",
    "TitleBar_AutoRaise",
};

const char *const classNames[ClassCount] = {
    "",
    "QToolButton",
    "QSlider",
    "RibbonSliderSlider",
    "DockDocumentAreaTabBar",
    "AbstractTabBar",
    "QTabBar",
    "TabWidgetAutoHideBar",
    "QMenu",
    "QMenuBar",
    "QMainWindow",
    "QMdiSubWindow",
    "QToolBar",
    "RibbonBackstageViewMenu",
    "DockTitleBar",
    "DockBarWindow",
    "QDockWidget",
};
} // namespace ZvlConfigNames

int zvl_getPixelMetric(int metric, const QWidget *widget)
{
    if (widget == nullptr) {
        qCWarning(lcZarvelBase, "zvl_getPixelMetric: no widget to ask");
        return 0;
    }
    return widget->style()->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
}

#define ZVL_FALLBACK(call) (d->isZarvelStyle() ? QCommonStyle::call : QProxyStyle::call)

void CommonStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w)) {
        QProxyStyle::drawPrimitive(pe, opt, p, w);
        return;
    }
    bool done = false;
    switch (uint(pe)) {
    case PE_Frame: done = d->drawFrame(opt, p, w); break;
    case PE_FrameDockWidget: done = d->drawFrameDockWidget(opt, p, w); break;
    case PE_FrameFocusRect: done = d->drawFrameFocusRect(opt, p, w); break;
    case PE_FrameGroupBox: done = d->drawFrameGroupBox(opt, p, w); break;
    case PE_FrameLineEdit: done = d->drawFrameLineEdit(opt, p, w); break;
    case PE_FrameMenu: done = d->drawFrameMenu(opt, p, w); break;
    case PE_FrameStatusBarItem: done = d->drawFrameStatusBarItem(opt, p, w); break;
    case PE_FrameTabWidget: done = d->drawFrameTabWidget(opt, p, w); break;
    case PE_FrameWindow: done = d->drawFrameWindow(opt, p, w); break;
    case PE_FrameTabBarBase: done = d->drawFrameTabBarBase(opt, p, w); break;
    case PE_PanelButtonCommand: done = d->drawPanelButtonCommand(opt, p, w); break;
    case PE_PanelButtonBevel: done = d->drawPanelButtonBevel(opt, p, w); break;
    case PE_PanelButtonTool: done = d->drawPanelButtonTool(opt, p, w); break;
    case PE_PanelMenuBar: done = d->drawPanelMenuBar(opt, p, w); break;
    case PE_PanelLineEdit: done = d->drawPanelLineEdit(opt, p, w); break;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: done = d->drawIndicatorArrow(pe, opt, p, w); break;
    case PE_IndicatorBranch: done = d->drawIndicatorBranch(opt, p, w); break;
    case PE_IndicatorButtonDropDown: done = d->drawIndicatorButtonDropDown(opt, p, w); break;
    case PE_IndicatorItemViewItemCheck: done = d->drawIndicatorItemCheck(opt, p, w); break;
    case PE_IndicatorCheckBox:
        if (d->isZarvelStyle())
            done = d->paintAnimation(CommonStylePrivate::tp_PrimitiveElement, pe, opt, p, w);
        if (!done)
            done = d->drawIndicatorCheckBox(opt, p, w);
        break;
    case PE_IndicatorHeaderArrow: done = d->drawIndicatorHeaderArrow(opt, p, w); break;
    case PE_IndicatorMenuCheckMark: done = d->drawIndicatorMenuCheckMark(opt, p, w); break;
    case PE_IndicatorRadioButton:
        if (d->isZarvelStyle())
            done = d->paintAnimation(CommonStylePrivate::tp_PrimitiveElement, pe, opt, p, w);
        if (!done)
            done = d->drawIndicatorRadioButton(opt, p, w);
        break;
    case PE_IndicatorToolBarHandle: done = d->drawIndicatorToolBarHandle(opt, p, w); break;
    case PE_IndicatorToolBarSeparator: done = d->drawIndicatorToolBarSeparator(opt, p, w); break;
    case PE_PanelTipLabel: done = d->drawPanelTipLabel(opt, p, w); break;
    case PE_PanelItemViewItem: done = d->drawPanelItemViewItem(opt, p, w); break;
    case PE_PanelItemViewRow: done = d->drawPanelItemViewRow(opt, p, w); break;
    case PE_PanelStatusBar: done = d->drawPanelStatusBar(opt, p, w); break;
    case PE_IndicatorTabClose: done = d->drawIndicatorTabClose(opt, p, w); break;
    case PE_PanelMenu: done = d->drawPanelMenu(opt, p, w); break;
    case PE_RibbonBarArea: done = d->drawRibbonBarArea(opt, p, w); break;
    case PE_RibbonBarFrame: done = d->drawRibbonBarFrame(opt, p, w); break;
    case PE_RibbonFrameGallery: done = d->drawRibbonFrameGallery(opt, p, w); break;
    case PE_RibbonSystemMenu: done = d->drawRibbonSystemMenu(opt, p, w); break;
    case PE_RibbonSysFramePagePopupList: done = d->drawRibbonSysFramePagePopupList(opt, p, w); break;
    case PE_RibbonSysFramePagePopup: done = d->drawRibbonSysFramePagePopup(opt, p, w); break;
    case PE_RibbonPanelButton:
        done = d->paintAnimation(CommonStylePrivate::tp_PrimitiveElement, pe, opt, p, w);
        if (!done)
            done = d->drawRibbonPanelButton(opt, p, w);
        break;
    case PE_RibbonOptionButton: done = d->drawRibbonOptionButton(opt, p, w); break;
    case PE_RibbonBackstageFrame: done = d->drawRibbonBackstageFrame(opt, p, w); break;
    case PE_RibbonBackstagePanelButton: done = d->drawRibbonBackstagePanelButton(opt, p, w); break;
    case PE_RibbonBackstageCloseButton: done = d->drawRibbonBackstageCloseButton(opt, p, w); break;
    case PE_RibbonGroupScrollButton: done = d->drawRibbonGroupScrollButton(opt, p, w); break;
    case PE_RibbonPopupBarButton: done = d->drawRibbonPopupBarButton(opt, p, w); break;
    case PE_RibbonSliderButton: done = d->drawRibbonSliderButton(opt, p, w); break;
    case PE_RibbonKeyTip: done = d->drawRibbonKeyTip(opt, p, w); break;
    case PE_DockAutoHideFrameWindow: done = d->drawDockAutoHideFrameWindow(opt, p, w); break;
    case PE_DockWidgetPhantom: done = d->drawDockWidgetPhantom(opt, p, w); break;
    case PE_Workspace: done = d->drawWorkspace(opt, p, w); break;
    case PE_ToolCustomizeButton: done = d->drawToolCustomizeButton(opt, p, w); break;
    default: break;
    }
    if (!done)
        ZVL_FALLBACK(drawPrimitive(pe, opt, p, w));
}

void CommonStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w)) {
        QProxyStyle::drawControl(ce, opt, p, w);
        return;
    }
    bool done = false;
    switch (uint(ce)) {
    case CE_PushButton: done = d->drawPushButton(opt, p, w); break;
    case CE_CheckBox: done = d->drawCheckBox(opt, p, w); break;
    case CE_RadioButton: done = d->drawRadionButton(opt, p, w); break;
    case CE_TabBarTab: done = d->drawTabBarTab(opt, p, w); break;
    case CE_TabBarTabShape: done = d->drawTabBarTabShape(opt, p, w); break;
    case CE_TabBarTabLabel: done = d->drawTabBarTabLabel(opt, p, w); break;
    case CE_ProgressBar: done = d->drawProgressBar(opt, p, w); break;
    case CE_ProgressBarContents: done = d->drawProgressBarContents(opt, p, w); break;
    case CE_ProgressBarLabel: done = d->drawProgressBarLabel(opt, p, w); break;
    case CE_MenuItem: done = d->drawMenuItem(opt, p, w); break;
    case CE_MenuBarItem: done = d->drawMenuBarItem(opt, p, w); break;
    case CE_MenuBarEmptyArea: done = d->drawMenuBarEmptyArea(opt, p, w); break;
    case CE_ToolButtonLabel: done = d->drawToolButtonLabel(opt, p, w); break;
    case CE_Header: done = d->drawHeader(opt, p, w); break;
    case CE_HeaderSection: done = d->drawHeaderSection(opt, p, w); break;
    case CE_HeaderLabel: done = d->drawHeaderLabel(opt, p, w); break;
    case CE_ToolBoxTab: done = d->drawToolBoxTab(opt, p, w); break;
    case CE_SizeGrip: done = d->drawSizeGrip(opt, p, w); break;
    case CE_Splitter: done = d->drawSplitter(opt, p, w); break;
    case CE_DockWidgetTitle: done = d->drawDockWidgetTitle(opt, p, w); break;
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: done = d->drawScrollBarAddSubLine(ce, opt, p, w); break;
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage: done = d->drawScrollBarAddSubPage(ce, opt, p, w); break;
    case CE_ScrollBarSlider: done = d->drawScrollBarSlider(opt, p, w); break;
    case CE_ComboBoxLabel: done = d->drawComboBoxLabel(opt, p, w); break;
    case CE_ToolBar: done = d->drawToolBar(opt, p, w); break;
    case CE_ToolBoxTabShape: done = d->drawToolBoxTabShape(opt, p, w); break;
    case CE_ToolBoxTabLabel: done = d->drawToolBoxTabLabel(opt, p, w); break;
    case CE_ItemViewItem: done = d->drawItemViewItem(opt, p, w); break;
    case CE_ShapedFrame: done = d->drawShapedFrame(opt, p, w); break;
    case CE_RibbonTabShapeLabel: done = d->drawRibbonTabShapeLabel(opt, p, w); break;
    case CE_RibbonTab:
        done = d->paintAnimation(CommonStylePrivate::tp_ControlElement, ce, opt, p, w);
        if (!done)
            done = d->drawRibbonTab(opt, p, w);
        break;
    case CE_RibbonContextualTab: done = d->drawRibbonContextualTab(opt, p, w); break;
    case CE_RibbonTabBar: done = d->drawRibbonTabBar(opt, p, w); break;
    case CE_RibbonGroupLabel: done = d->drawRibbonGroupLabel(opt, p, w); break;
    case CE_RibbonSysMenuItem: done = d->drawRibbonSysMenuItem(opt, p, w); break;
    case CE_RibbonBackstageMenuItem: done = d->drawRibbonBackstageMenuItem(opt, p, w); break;
    case CE_RibbonBackstageButtonLabel: done = d->drawRibbonBackstageButtonLabel(opt, p, w); break;
    case CE_RibbonSysRecentFileItem: done = d->drawRibbonSysRecentFileItem(opt, p, w); break;
    case CE_RibbonGalleryItem: done = d->drawRibbonGalleryItem(opt, p, w); break;
    case CE_RibbonGroup:
        done = d->paintAnimation(CommonStylePrivate::tp_ControlElement, ce, opt, p, w);
        if (!done)
            done = d->drawRibbonFrameGroup(opt, p, w);
        break;
    case CE_RibbonReducedGroup: done = d->drawRibbonReducedGroup(opt, p, w); break;
    case CE_RibbonGripBar: done = d->drawOfficePopupSizeGrip(opt, p, w); break;
    case CE_RibbonTitleBarButton: done = d->drawRibbonTitleBarButton(opt, p, w); break;
    case CE_NavigationBackButton: done = d->drawNavigationBackButton(opt, p, w); break;
    case CE_ToggleSwitch: done = d->drawToggleSwitch(opt, p, w); break;
    default: break;
    }
    if (!done)
        ZVL_FALLBACK(drawControl(ce, opt, p, w));
}

void CommonStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                     const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w)) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    bool done = false;
    switch (uint(cc)) {
    case CC_RibbonSystemButton: done = d->drawRibbonSystemButton(opt, p, w); break;
    case CC_RibbonTitleBarWidget: done = d->drawRibbonTitleBarWidget(opt, p, w); break;
    case CC_RibbonGalleryButton: done = d->drawRibbonGalleryButton(opt, p, w); break;
    case CC_RibbonBackstageButton: done = d->drawRibbonBackstageButton(opt, p, w); break;
    case CC_RibbonButton: done = d->drawRibbonButton(opt, p, w); break;
    case CC_GuideDiamond: done = d->drawGuideDiamond(opt, p, w); break;
    case CC_GridHeaderSection:
    case CC_GridBandSection: done = d->drawGridHeaderSection(opt, p, w); break;
    case CC_SpinBox: done = d->drawSpinBox(opt, p, w); break;
    case CC_ComboBox: done = d->drawComboBox(opt, p, w); break;
    case CC_ScrollBar:
        if (proxy()->styleHint(SH_ScrollBar_Transient, opt, w) != 0)
            done = d->drawScrollBarTransient(opt, p, w);
        if (!done)
            done = d->drawScrollBar(opt, p, w);
        break;
    case CC_Slider: done = d->drawSlider(opt, p, w); break;
    case CC_ToolButton: done = d->drawToolButton(opt, p, w); break;
    case CC_TitleBar: done = d->drawTitleBar(opt, p, w); break;
    case CC_GroupBox: done = d->drawGroupBox(opt, p, w); break;
    case CC_MdiControls: done = d->drawMdiControls(opt, p, w); break;
    default: break;
    }
    if (!done)
        ZVL_FALLBACK(drawComplexControl(cc, opt, p, w));
}

QRect CommonStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                  const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::subControlRect(cc, opt, sc, w);

    if (uint(cc) == CC_GuideDiamond)
        return d->guideDiamondSubControlRect(cc, opt, sc, w);

    const QRect ribbonRect = d->ribbonSubControlRect(cc, opt, sc, w);
    if (ribbonRect.isValid())
        return ribbonRect;

    if (cc == CC_TitleBar && ZvlPrivate::hasVisibleTitleBar(w) && opt != nullptr && opt->version >= 1
        && opt->type == QStyleOption::SO_TitleBar) {
        const auto *titleBar = static_cast<const QStyleOptionTitleBar *>(opt);
        if (!ZvlPrivate::isTitleBarButtonVisible(titleBar, sc))
            return QRect();
        const int fw = proxy()->pixelMetric(PM_MdiSubWindowFrameWidth, opt, w);
        const int th = pixelMetric(PM_TitleBarHeight, nullptr, w);
        const int smallIcon = proxy()->pixelMetric(PM_SmallIconSize, nullptr, nullptr);
        return ZvlPrivate::titleBarSubControlRect(titleBar, sc, fw, th, smallIcon);
    }
    if ((uint(cc) == CC_GridHeaderSection || uint(cc) == CC_GridBandSection)
        && ZvlPrivate::gridHeaderOption(opt) != nullptr) {
        QRect text, icon, sort, check, filter, menu;
        d->gridHeaderSectionLayout(static_cast<const GridHeaderStyleOption *>(opt), w, text, icon, sort, check, filter,
                                   menu);
        switch (uint(sc)) {
        case SC_GridHeaderText: return text;
        case SC_GridHeaderCheckIndicator: return check;
        case SC_GridHeaderFilter: return filter;
        case SC_GridHeaderMenu: return menu;
        default: return QRect();
        }
    }
    return ZVL_FALLBACK(subControlRect(cc, opt, sc, w));
}

QStyle::SubControl CommonStyle::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt,
                                                      const QPoint &pt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    const auto firstContaining = [&](std::initializer_list<int> subControls, bool *found) {
        for (int sc : subControls) {
            const QRect rect = proxy()->subControlRect(cc, opt, SubControl(sc), w);
            if (rect.isValid() && rect.contains(pt)) {
                *found = true;
                return SubControl(sc);
            }
        }
        *found = false;
        return SC_None;
    };

    bool found = false;
    if (cc == CC_TitleBar && opt != nullptr && opt->version >= 101 && opt->type == QStyleOption::SO_TitleBar) {
        const SubControl sc
            = firstContaining({ SC_TitleBarBackButton, SC_TitleBarDarkModeButton, SC_TitleBarSettingsButton }, &found);
        if (found)
            return sc;
    } else if (uint(cc) == CC_GuideDiamond && opt != nullptr && opt->version >= 101
               && opt->type >= QStyleOption::SO_Complex) {
        return firstContaining({ SC_GuideDiamondLeft, SC_GuideDiamondTop, SC_GuideDiamondRight, SC_GuideDiamondBottom,
                                 SC_GuideDiamondSplitLeft, SC_GuideDiamondSplitTop, SC_GuideDiamondSplitRight,
                                 SC_GuideDiamondSplitBottom, SC_GuideDiamondCenter },
                               &found);
    } else if ((uint(cc) == CC_GridHeaderSection || uint(cc) == CC_GridBandSection)
               && ZvlPrivate::gridHeaderOption(opt) != nullptr) {
        return firstContaining(
            { SC_GridHeaderMenu, SC_GridHeaderFilter, SC_GridHeaderCheckIndicator, SC_GridHeaderText }, &found);
    }
    return ZVL_FALLBACK(hitTestComplexControl(cc, opt, pt, w));
}

QRect CommonStyle::subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::subElementRect(se, opt, w);

    QRect rect = d->ribbonSubElementRect(se, opt, w);
    if (rect.isValid())
        return rect;
    rect = d->navigationEdgeSubElementRect(se, opt, w);
    if (rect.isValid())
        return rect;
    rect = d->dockSubElementRect(se, opt, w);
    if (rect.isValid())
        return rect;

    if (opt != nullptr
        && ((se == SE_ToolBoxTabContents && ZvlStyleClass::inherits(w, ZvlStyleClass::GridBase))
            || uint(se) == SE_ToggleSwitchClickRect)) {
        rect = QStyle::visualRect(opt->direction, opt->rect, opt->rect);
        if (rect.isValid())
            return rect;
    }
    return ZVL_FALLBACK(subElementRect(se, opt, w));
}

QSize CommonStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                    const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::sizeFromContents(ct, opt, contentsSize, w);

    QSize size;
    switch (uint(ct)) {
    case CT_ToggleSwitch: size = d->toggleSwitchSizeFromContents(opt, contentsSize, w); break;
    case CT_GuideDiamond: size = d->guideDiamondSizeFromContents(opt, contentsSize, w); break;
    case CT_HeaderSection: size = d->gridSizeFromContents(CT_HeaderSection, opt, contentsSize, w); break;
    default: size = d->ribbonSizeFromContents(ct, opt, contentsSize, w); break;
    }
    if (size.width() > 0 && size.height() > 0)
        return size;
    return ZVL_FALLBACK(sizeFromContents(ct, opt, contentsSize, w));
}

int CommonStyle::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::pixelMetric(pm, opt, w);

    int value = ZVL_UNSET_VALUE;
    if (pm == PM_TitleBarHeight) {
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::DockWindow)
            || ZvlStyleClass::inherits(w, ZvlStyleClass::DockBarWindow))
            return pixelMetric(PM_MdiSubWindowFrameWidth, opt, w);
        // The only metric that this source answers.
        value = CommonStylePrivate::pixelMetricFromSystemDp(pm, opt, w);
    }
    // Only the hooks that may answer this metric are asked.
    const int families = value == ZVL_UNSET_VALUE ? d->pixelMetricHookFamilies(pm) : 0;
    if (families & CommonStylePrivate::BaseHooks)
        value = d->basePixelMetric(pm, opt, w);
    if (value == ZVL_UNSET_VALUE && (families & CommonStylePrivate::RibbonHooks))
        value = d->ribbonPixelMetric(pm, opt, w);
    if (value == ZVL_UNSET_VALUE && (families & CommonStylePrivate::NavigationEdgeHooks))
        value = d->navigationEdgePixelMetric(pm, opt, w);
    if (value == ZVL_UNSET_VALUE && (families & CommonStylePrivate::GridHooks))
        value = d->gridPixelMetric(pm, opt, w);
    if (value != ZVL_UNSET_VALUE)
        return value;

    if (pm == PM_MessageBoxIconSize)
        return QProxyStyle::pixelMetric(pm, opt, w);
    const int fallback = ZVL_FALLBACK(pixelMetric(pm, opt, w));
    return d->configuredPixelMetric(pm, opt, w, fallback);
}

int CommonStyle::styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *returnData) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::styleHint(sh, opt, w, returnData);

    if (uint(sh) >= uint(SH_RibbonBegin) && uint(sh) <= uint(SH_RibbonEnd))
        return d->ribbonStyleHint(sh, opt, w, returnData);

    const int fallback = ZVL_FALLBACK(styleHint(sh, opt, w, returnData));
    return d->configuredStyleHint(sh, opt, w, returnData, fallback);
}

int CommonStylePrivate::askPixelMetricHookFamilies(QStyle::PixelMetric pm) const
{
    const auto ask = [this, pm]() {
        int families = 0;
        for (HookFamily family : { BaseHooks, RibbonHooks, NavigationEdgeHooks, GridHooks }) {
            if (hookAnswersPixelMetric(family, pm))
                families |= family;
        }
        return families;
    };
    const int slot = metricHookSlot(pm);
    if (slot < 0)
        return ask();
    if (m_metricHookFamilies[slot] == 0)
        m_metricHookFamilies[slot] = quint8(0x80 | ask());
    return m_metricHookFamilies[slot] & 0x7F;
}

int CommonStylePrivate::configuredPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *w,
                                              int v) const
{
    Q_Q(const CommonStyle);
    using namespace ZvlConfigNames;
    const auto lookup = [&](Class className, Metric name, int defaultValue) {
        const int answer = configIndex.pixelMetric(w, int(className), name, defaultValue);
        return answer == ZVL_UNSET_VALUE ? v : answer;
    };
    // The widget's own class (its meta-object's name) is looked up only for
    // the metrics that ask for it.
    const auto lookupOwn = [&](Metric name, int defaultValue) {
        const int answer = w != nullptr ? configIndex.pixelMetric(w, w->metaObject(), name, defaultValue)
                                        : configIndex.pixelMetric(w, int(QToolBarClass), name, defaultValue);
        return answer == ZVL_UNSET_VALUE ? v : answer;
    };

    switch (pm) {
    case QStyle::PM_MenuButtonIndicator: return lookup(NoClass, MenuButtonIndicator, v);
    case QStyle::PM_ButtonShiftHorizontal: return lookup(QToolButtonClass, ButtonShiftHorizontal, v);
    case QStyle::PM_ButtonShiftVertical: return lookup(QToolButtonClass, ButtonShiftVertical, v);
    case QStyle::PM_ScrollBarExtent: return lookup(NoClass, ScrollBarExtent, v);
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset: {
        const bool ribbonSlider = ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonSliderSlider);
        const Class key = ribbonSlider ? RibbonSliderSliderClass : QSliderClass;
        if (pm == QStyle::PM_SliderThickness)
            return lookup(key, SliderThickness, v);
        if (pm == QStyle::PM_SliderTickmarkOffset)
            return lookup(key, SliderTickmarkOffset, v);
        const int length = lookup(key, SliderLength, v);
        return ribbonSlider ? length / 2 : length;
    }
    case QStyle::PM_TabBarTabHSpace: {
        if (w == nullptr)
            return v;
        return lookup(
            configClass(ZvlStyleClass::firstInherited(
                w, { ZvlStyleClass::DockDocumentAreaTabBar, ZvlStyleClass::AbstractTabBar, ZvlStyleClass::QTabBar })),
            TabBarTabHSpace, v);
    }
    case QStyle::PM_TabBarTabVSpace:
        return lookup(configClass(ZvlStyleClass::firstInherited(w,
                                                                { ZvlStyleClass::TabWidgetAutoHideBar,
                                                                  ZvlStyleClass::DockDocumentAreaTabBar,
                                                                  ZvlStyleClass::QTabBar })),
                      TabBarTabVSpace, v);
    case QStyle::PM_SplitterWidth: return lookup(NoClass, SplitterWidth, qMax(v, 3));
    case QStyle::PM_MenuPanelWidth: return lookup(QMenuClass, MenuPanelWidth, v);
    case QStyle::PM_MenuTearoffHeight: return ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu) ? 0 : v;
    case QStyle::PM_MenuBarPanelWidth: return lookup(QMenuBarClass, MenuBarPanelWidth, v);
    case QStyle::PM_MenuBarItemSpacing: return lookup(QMenuBarClass, MenuBarItemSpacing, v);
    case QStyle::PM_MenuBarVMargin: return lookup(QMenuBarClass, MenuBarVMargin, v);
    case QStyle::PM_MenuBarHMargin: return lookup(QMenuBarClass, MenuBarHMargin, v);
    case QStyle::PM_IndicatorWidth: return lookup(NoClass, IndicatorWidth, v);
    case QStyle::PM_IndicatorHeight: return lookup(NoClass, IndicatorHeight, v);
    case QStyle::PM_ExclusiveIndicatorWidth: return lookup(NoClass, ExclusiveIndicatorWidth, v);
    case QStyle::PM_ExclusiveIndicatorHeight: return lookup(NoClass, ExclusiveIndicatorHeight, v);
    case QStyle::PM_MdiSubWindowFrameWidth: {
        const bool titleBarWindow = ZvlPrivate::hasVisibleTitleBar(w);
        const Class key = titleBarWindow ? QMainWindowClass : QMdiSubWindowClass;
        return lookup(key, MdiSubWindowFrameWidth,
                      titleBarWindow || ZvlStyleClass::inherits(w, ZvlStyleClass::DockMainWindow) ? 1 : v);
    }
    case QStyle::PM_ToolBarFrameWidth:
        return lookupOwn(ToolBarFrameWidth, ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonQuickAccessBar) ? 0 : v);
    case QStyle::PM_ToolBarHandleExtent: return lookupOwn(ToolBarHandleExtent, v);
    case QStyle::PM_ToolBarItemSpacing: return lookupOwn(ToolBarItemSpacing, v);
    case QStyle::PM_ToolBarItemMargin: return lookupOwn(ToolBarItemMargin, v);
    case QStyle::PM_ToolBarIconSize: return lookup(QToolBarClass, ToolBarIconSize, v);
    case QStyle::PM_SmallIconSize:
        return lookup(ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonBackstageViewMenu) ? RibbonBackstageViewMenuClass
                                                                                         : NoClass,
                      SmallIconSize, v);
    case QStyle::PM_LargeIconSize: return lookup(NoClass, LargeIconSize, v);
    case QStyle::PM_DockWidgetTitleMargin: {
        const ZvlStyleClass::Id id = ZvlStyleClass::firstInherited(
            w, { ZvlStyleClass::DockTitleBar, ZvlStyleClass::DockBarWindow, ZvlStyleClass::QDockWidget });
        const int defaultValue = id == ZvlStyleClass::DockTitleBar ? v
            : id == ZvlStyleClass::DockBarWindow                   ? 0
            : isZarvelStyle()                                      ? 1
                                                                   : v;
        return lookup(configClass(id), DockWidgetTitleMargin, defaultValue);
    }
    case QStyle::PM_ButtonIconSize: return lookup(NoClass, ButtonIconSize, v);
    case QStyle::PM_DockWidgetTitleBarButtonMargin: {
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::DockTitleBar))
            return lookup(DockTitleBarClass, DockWidgetTitleBarButtonMargin, 0);
        return lookup(QDockWidgetClass, DockWidgetTitleBarButtonMargin, isZarvelStyle() ? dpiScaled(5, w) : v);
    }
    case QStyle::PM_ScrollView_ScrollBarOverlap:
        if (q->proxy()->styleHint(QStyle::SH_ScrollBar_Transient, opt, w) != 0)
            return q->proxy()->pixelMetric(QStyle::PM_ScrollBarExtent, opt, w);
        return v;
    case QStyle::PM_SubMenuOverlap: return lookup(QMenuClass, SubMenuOverlap, v);
    case QStyle::PM_TitleBarButtonSize:
        if (!ZvlStyleClass::inherits(w, ZvlStyleClass::DockTitleBar))
            return v;
        return lookup(DockTitleBarClass, TitleBarButtonSize, dpiScaled(14, w));
    default: return v;
    }
}

int CommonStylePrivate::configuredStyleHint(QStyle::StyleHint sh, const QStyleOption *, const QWidget *w,
                                            QStyleHintReturn *returnData, int v) const
{
    using namespace ZvlConfigNames;
    const auto lookup = [&](Class className, Hint name, int defaultValue) {
        const int answer = configIndex.styleHint(int(className), name, defaultValue);
        return answer == ZVL_UNSET_VALUE ? v : answer;
    };
    const auto variantReturn = [&]() -> QStyleHintReturnVariant * {
        if (returnData == nullptr || returnData->type != QStyleHintReturn::SH_Variant || returnData->version > 1)
            return nullptr;
        return static_cast<QStyleHintReturnVariant *>(returnData);
    };

    switch (uint(sh)) {
    case QStyle::SH_EtchDisabledText: return lookup(NoClass, EtchDisabledText, v);
    case QStyle::SH_DitherDisabledText: return lookup(NoClass, DitherDisabledText, v);
    // Each of these has a configuration name of its own, so that configuring
    // one hint does not change the others.
    case QStyle::SH_ScrollBar_MiddleClickAbsolutePosition:
        return lookup(NoClass, ScrollBar_MiddleClickAbsolutePosition, v);
    case QStyle::SH_Slider_SnapToValue: return lookup(NoClass, Slider_SnapToValue, v);
    case QStyle::SH_PrintDialog_RightAlignButtons: return lookup(NoClass, PrintDialog_RightAlignButtons, v);
    case QStyle::SH_FontDialog_SelectAssociatedText: return lookup(NoClass, FontDialog_SelectAssociatedText, v);
    case QStyle::SH_MenuBar_AltKeyNavigation: return ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonBar) ? 1 : v;
    case QStyle::SH_ComboBox_ListMouseTracking: return lookup(NoClass, ComboBox_ListMouseTracking, v);
    case QStyle::SH_Menu_MouseTracking: return lookup(QMenuClass, Menu_MouseTracking, v);
    case QStyle::SH_MenuBar_MouseTracking: return lookup(QMenuBarClass, MenuBar_MouseTracking, v);
    case QStyle::SH_Menu_Scrollable: return ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu) ? 0 : v;
    case QStyle::SH_UnderlineShortcut:
        return lookup(NoClass, UnderlineShortcut, ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonTab) ? 0 : v);
    case QStyle::SH_TitleBar_AutoRaise: return lookup(NoClass, TitleBar_AutoRaise, v);
    case QStyle::SH_ItemView_ShowDecorationSelected: return 1;
    case QStyle::SH_ToolButtonStyle:
        return ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonSystemButton) ? int(Qt::ToolButtonTextOnly) : v;
    case QStyle::SH_ScrollBar_Transient:
        if (v != 0)
            return 1;
        return ZvlStyleClass::inherits(w, ZvlStyleClass::QScrollBar) && w->property("zvl_transient").toBool() ? 1 : 0;
    case QStyle::SH_Menu_SupportsSections: return 1;
    case CommonStyle::SH_TitleBar_Palette:
        if (QStyleHintReturnVariant *variant = variantReturn()) {
            variant->variant = w != nullptr ? w->palette() : QApplication::palette();
            return 1;
        }
        return v;
    case CommonStyle::SH_WindowHasNativeBorder:
        if (QStyleHintReturnVariant *variant = variantReturn()) {
            variant->variant = false;
            return 1;
        }
        return v;
    default: return v;
    }
}
