// SPDX-License-Identifier: MIT
#include "commonstyle.h"
#include <zarvelbaselogging_p.h>
#include "commonstyle_p.h"

#include "styleoption.h"
#include "commonstyle_confignames_p.h"
#include "styleclasses_p.h"
#include "titlebarlayout_p.h"

#include <qtprivate_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qmetaobject.h>
#include <QtWidgets/qmainwindow.h>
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
    // The ids with a case here are those that the firstInherited() lists further down name, plus
    // the ribbon ones. A class added to one of those lists needs its own case as well; without it
    // the id ends in the default and the metric is read from the global values instead of from the
    // class's row.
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
    // Going through uint turns a negative value into a very large one, so it cannot pass the first
    // test and become a negative index.
    const uint value = uint(pm);
    if (value < 192)
        return int(value);
    // The extended metrics follow directly on the 192 standard ones: PM_CustomBase + 5 gives slot
    // 197, PM_CustomBase + 63 gives 255, and PM_CustomBase + 64 already gives -1. The arrays
    // indexed by a slot therefore need 256 entries, and changing 192 or 64 means resizing them.
    if (value >= uint(QStyle::PM_CustomBase) && value < uint(QStyle::PM_CustomBase) + 64)
        return 192 + int(value - uint(QStyle::PM_CustomBase));
    return -1;
}
} // namespace

namespace ZvlConfigNames
{
// The position in the list is the link to the Metric enum: the name at index i must be that of the
// enumerator with value i. The compiler rejects a name too many, but not two swapped names, which
// would give each metric the other's configured value. A name too few leaves a null pointer in the
// last entry.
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

// Kept in the order of the Hint enum under the same rule as the metric names: a new enumerator and
// its name have to be inserted at the same position.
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

// Kept in the order of the Class enum. The lookups hand over int(className) as the index, so the
// empty string has to stay first, where NoClass is 0.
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

// The metric is asked of the widget's own style, which may be another one than the common style,
// and without a style option. The plain int lets callers pass extended metrics that are no QStyle
// enumerators.
int zvl_getPixelMetric(int metric, const QWidget *widget)
{
    // The 0 returned here is also a value that a metric can really have, so a caller sees the
    // difference only in the log and should check the widget itself if it matters.
    if (widget == nullptr) {
        qCWarning(lcZarvelBase, "zvl_getPixelMetric: no widget to ask");
        return 0;
    }
    return widget->style()->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
}

// What the style below answers: QCommonStyle for the suite's own styles, else
// the base style (straight, as QProxyStyle would forward the call).
#define ZVL_FALLBACK(call) (d->zarvelStyle() ? QCommonStyle::call : d->baseStyle()->call)

namespace
{
// ZVL_FALLBACK for the configuration's answers.
Q_ALWAYS_INLINE int fallbackPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric pm, const QStyleOption *opt,
                                        const QWidget *w)
{
    // The QCommonStyle:: qualification switches virtual dispatch off. An unqualified pixelMetric()
    // would come back into CommonStyle::pixelMetric(), through the dispatch and here again without
    // end.
    return d->zarvelStyle() ? d->q_func()->QCommonStyle::pixelMetric(pm, opt, w) : d->baseStyle()->pixelMetric(pm, opt, w);
}

Q_ALWAYS_INLINE int fallbackStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt,
                                      const QWidget *w, QStyleHintReturn *returnData)
{
    // The return data travels along, so the style below can fill it just as if it had been asked
    // directly. The qualified call keeps out of CommonStyle::styleHint() for the same reason as
    // with the metrics.
    return d->zarvelStyle() ? d->q_func()->QCommonStyle::styleHint(sh, opt, w, returnData)
                            : d->baseStyle()->styleHint(sh, opt, w, returnData);
}

// Answers of the configuration, else of the style below (at the end of the
// file).
int configuredPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric pm, const QStyleOption *opt,
                          const QWidget *w, bool hooksAsked, bool hooksMayAnswer);
int dispatchPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric pm, const QStyleOption *opt,
                        const QWidget *w);
int dispatchStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *w,
                      QStyleHintReturn *returnData);
int configuredStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *w,
                        QStyleHintReturn *returnData);

// The scroll bar's "zvl_transient" property, as QObject::property() reads
// it. That searches the class's declared properties by name first, which
// takes longer than the rest of a style call many times over, and every
// layout and paint of a bar asks: here the search is made once per class.
bool isMarkedTransient(const QWidget *bar)
{
    // The index table is shared by all scroll bars and has no lock, so this function must be
    // called from one thread, the one where the widgets live.
    static const char name[] = "zvl_transient";
    static QHash<const QMetaObject *, int> declaredIndex;
    const QMetaObject *metaObject = bar->metaObject();
    auto it = declaredIndex.constFind(metaObject);
    // A class that does not declare the property is stored too, with the index -1. Without that
    // entry such a class would be searched again at every call.
    if (it == declaredIndex.constEnd())
        it = declaredIndex.insert(metaObject, metaObject->indexOfProperty(name));
    // Just the index is kept, never the value, because two bars of the same class can be marked
    // differently and the mark can change at run time. An index of -1 sends the read to the
    // dynamic properties of this one bar. An invalid variant converts to false, so an unmarked bar
    // counts as not transient.
    const QVariant value = *it >= 0 ? metaObject->property(*it).read(bar) : ZvlQtPrivate::dynamicProperty(bar, name);
    return value.toBool();
}

// The rules that fill a variant or ask the style below first, kept out of the
// frequent calls' way.
Q_NEVER_INLINE int variantStyleHint(QStyle::StyleHint sh, const QWidget *w, QStyleHintReturn *returnData)
{
    // The type has to be checked before the cast below, since the caller may pass return data of
    // another kind or none. Unset is no answer but a sign for configuredStyleHint() to go on to
    // the style below.
    if (returnData == nullptr || returnData->type != QStyleHintReturn::SH_Variant || returnData->version > 1)
        return ZVL_UNSET_VALUE;
    auto *variant = static_cast<QStyleHintReturnVariant *>(returnData);
    // The palette is the widget's own, or the application's when no widget is named. The other
    // hint that comes here, SH_WindowHasNativeBorder, gets false.
    if (uint(sh) == CommonStyle::SH_TitleBar_Palette)
        variant->variant = w != nullptr ? w->palette() : QApplication::palette();
    else
        variant->variant = false;
    // The 1 says that the variant was filled and is not the answer itself: for the native border
    // the function returns 1 while the variant holds false. Callers have to read the variant.
    return 1;
}

Q_NEVER_INLINE int transientStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt,
                                      const QWidget *w, QStyleHintReturn *returnData)
{
    // The style below has the first word, and whatever non-zero value it gives becomes 1. The
    // property can thus switch transient bars on for a single bar, but setting it to false cannot
    // switch them off where the style below wants them.
    if (fallbackStyleHint(d, sh, opt, w, returnData) != 0)
        return 1;
    // isMarkedTransient() dereferences its argument, so the class test must stand to the left of
    // the && and let nothing but scroll bars through.
    return ZvlStyleClass::inherits(w, ZvlStyleClass::QScrollBar) && isMarkedTransient(w) ? 1 : 0;
}
} // namespace

// Each hook reports whether it did the painting. One that returns true without painting leaves a
// gap on the screen, and one that paints and returns false gets the style below painted over it.
void CommonStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    Q_D(const CommonStyle);
    // This test comes before every hook, so the hooks need not expect a widget that the style does
    // not support.
    if (!d->widgetStyleSupport(w)) {
        QProxyStyle::drawPrimitive(pe, opt, p, w);
        return;
    }
    bool done = false;
    // The switch runs on the plain number because the elements from PE_RibbonBarArea onwards are
    // extensions that QStyle's own enum does not have.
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
    // One hook serves the four directions, which is why it is the only drawing hook in this switch
    // that gets the element passed along.
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: done = d->drawIndicatorArrow(pe, opt, p, w); break;
    case PE_IndicatorBranch: done = d->drawIndicatorBranch(opt, p, w); break;
    case PE_IndicatorButtonDropDown: done = d->drawIndicatorButtonDropDown(opt, p, w); break;
    case PE_IndicatorItemViewItemCheck: done = d->drawIndicatorItemCheck(opt, p, w); break;
    case PE_IndicatorCheckBox:
        // For the suite's own styles the animation gets the first try. When it paints, the still
        // picture must be skipped, or it would cover the animated one; when it declines, the
        // indicator is drawn as usual and may still end at the style below.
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
        // Here the animation is tried whatever the style is, unlike for the check box and the
        // radio button above, which ask isZarvelStyle() first.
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
    // Elements without a case and hooks that declined meet here. The macro uses the local `d` and
    // calls QCommonStyle's member on this object, so it works only inside a member function that
    // has done Q_D.
    if (!done)
        ZVL_FALLBACK(drawPrimitive(pe, opt, p, w));
}

// Works like drawPrimitive(): support test, one hook per control, then the style below for
// whatever was not painted.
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
    // Both line controls go to one hook and both page controls to another; the control element
    // handed over tells them which end of the bar is meant.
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
        // The type tag is needed beside the number, since primitive and control elements are
        // counted separately: PE_Frame and CE_PushButton are both 0. With the wrong tag the
        // animation would take the number for an element of the other kind.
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
    // Column and band sections share one hook, which gets no `cc`, so it has to tell them apart by
    // the option or the widget if it needs to.
    case CC_GridHeaderSection:
    case CC_GridBandSection: done = d->drawGridHeaderSection(opt, p, w); break;
    case CC_SpinBox: done = d->drawSpinBox(opt, p, w); break;
    case CC_ComboBox: done = d->drawComboBox(opt, p, w); break;
    case CC_ScrollBar:
        // The hint is asked through proxy(), so a style wrapped around this one can decide whether
        // the bar is transient. The painting then has three steps: the transient look, the normal
        // one if that declines, and the style below if both do.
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

// The sources are asked in a fixed order: guide diamond, ribbon, title bar, grid header, then the
// style below. Hit testing comes back here through proxy(), so a change of geometry moves the
// clickable area with it.
QRect CommonStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                  const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::subControlRect(cc, opt, sc, w);

    // The diamond's answer is final even when it is an invalid rectangle; the style below is not
    // asked about this control.
    if (uint(cc) == CC_GuideDiamond)
        return d->guideDiamondSubControlRect(cc, opt, sc, w);

    // The ribbon speaks by giving a valid rectangle. QRect::isValid() wants a width and a height
    // of at least 1, so an empty rectangle such as QRect() means that the next source is asked.
    const QRect ribbonRect = d->ribbonSubControlRect(cc, opt, sc, w);
    if (ribbonRect.isValid())
        return ribbonRect;

    // Type and version are tested before the cast to the title bar option. A widget without a
    // visible title bar, for instance an MDI sub-window, is left to the style below.
    if (cc == CC_TitleBar && ZvlPrivate::hasVisibleTitleBar(w) && opt != nullptr && opt->version >= 1
        && opt->type == QStyleOption::SO_TitleBar) {
        const auto *titleBar = static_cast<const QStyleOptionTitleBar *>(opt);
        // The invalid rectangle for a hidden button is a real answer and ends the search.
        // hitTestComplexControl() skips invalid rectangles, so a hidden button cannot be hit
        // there.
        if (!ZvlPrivate::isTitleBarButtonVisible(titleBar, sc))
            return QRect();
        // The frame width and the icon size can be changed by a style wrapped around this one,
        // since they are asked through proxy(); the height is asked of this object. The icon size
        // names no widget, so no widget's class can influence it.
        const int fw = proxy()->pixelMetric(PM_MdiSubWindowFrameWidth, opt, w);
        const int th = pixelMetric(PM_TitleBarHeight, nullptr, w);
        const int smallIcon = proxy()->pixelMetric(PM_SmallIconSize, nullptr, nullptr);
        return ZvlPrivate::titleBarSubControlRect(titleBar, sc, fw, th, smallIcon);
    }
    if ((uint(cc) == CC_GridHeaderSection || uint(cc) == CC_GridBandSection)
        && ZvlPrivate::gridHeaderOption(opt) != nullptr) {
        QRect text, icon, sort, check, filter, menu;
        // The layout works out all six rectangles in one go, because they share the room of the
        // section. The icon and the sort arrow are no sub-controls in this switch, so asking for
        // anything beyond the four listed gives an invalid rectangle.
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
    // The order of the list is the priority: the first sub-control whose rectangle holds the point
    // wins, even if later ones hold it too. `found` lets a caller tell a miss apart and go on to
    // another source.
    const auto firstContaining = [&](std::initializer_list<int> subControls, bool *found) {
        for (int sc : subControls) {
            // The rectangle comes from the proxy and not from this class, so that the hit area
            // agrees with what an outer style answers for the same sub-control.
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
        // These buttons are additions to the standard title bar. On a miss the code leaves the
        // branch and the style below tests the buttons it knows.
        const SubControl sc
            = firstContaining({ SC_TitleBarBackButton, SC_TitleBarDarkModeButton, SC_TitleBarSettingsButton }, &found);
        if (found)
            return sc;
    } else if (uint(cc) == CC_GuideDiamond && opt != nullptr && opt->version >= 101
               && opt->type >= QStyleOption::SO_Complex) {
        // The diamond returns its result even on a miss, so SC_None reaches the caller and the
        // style below is not asked. The centre stands last: a point inside both the left arrow and
        // the centre gives SC_GuideDiamondLeft.
        return firstContaining({ SC_GuideDiamondLeft, SC_GuideDiamondTop, SC_GuideDiamondRight, SC_GuideDiamondBottom,
                                 SC_GuideDiamondSplitLeft, SC_GuideDiamondSplitTop, SC_GuideDiamondSplitRight,
                                 SC_GuideDiamondSplitBottom, SC_GuideDiamondCenter },
                               &found);
    } else if ((uint(cc) == CC_GridHeaderSection || uint(cc) == CC_GridBandSection)
               && ZvlPrivate::gridHeaderOption(opt) != nullptr) {
        // The text stands last because the small parts may lie on it. A point inside both the menu
        // button and the text gives SC_GridHeaderMenu; with the text first, the button could not
        // be hit there.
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

    // Ribbon, navigation edge and dock are asked in this order, and the first valid rectangle ends
    // the search. An empty rectangle from one of them is taken as no answer, so a hook cannot use
    // it to hide an element.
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
        // The rectangle is mirrored within itself, which leaves it where it is in either layout
        // direction: the element takes the whole rectangle of the option. An empty option
        // rectangle goes on to the style below.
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
    // Header sections go to the grid hook, and every content type without a case goes to the
    // ribbon hook, which has to decline the types that it does not know.
    switch (uint(ct)) {
    case CT_ToggleSwitch: size = d->toggleSwitchSizeFromContents(opt, contentsSize, w); break;
    case CT_GuideDiamond: size = d->guideDiamondSizeFromContents(opt, contentsSize, w); break;
    case CT_HeaderSection: size = d->gridSizeFromContents(CT_HeaderSection, opt, contentsSize, w); break;
    default: size = d->ribbonSizeFromContents(ct, opt, contentsSize, w); break;
    }
    // Both sides must be positive for the size to count. A default QSize is -1 by -1 and falls
    // through, and so does 0 by 20, so a hook cannot ask for a size of zero.
    if (size.width() > 0 && size.height() > 0)
        return size;
    return ZVL_FALLBACK(sizeFromContents(ct, opt, contentsSize, w));
}

// Three stages, from cheap to dear: a metric already learned as the base style's, a value kept
// from an earlier call, and the full dispatch. The dispatch fills what the first two read, so a
// metric takes the long way until something about it has been learned.
int CommonStyle::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    // When the style to ask is this very object, the call has to name QCommonStyle; a plain
    // base->pixelMetric() would enter this function again.
    if (QStyle *base = d->straightMetricStyle(pm, w))
        return base == this ? QCommonStyle::pixelMetric(pm, opt, w) : base->pixelMetric(pm, opt, w);
    int known = 0;
    // `known` holds an answer only when the call returns true.
    if (d->knownPixelMetric(pm, w, known))
        return known;
    return dispatchPixelMetric(d, pm, opt, w);
}

namespace
{
Q_NEVER_INLINE int dispatchPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric pm, const QStyleOption *opt,
                                       const QWidget *w)
{
    // This metric has been learned as the base style's for widgets outside certain classes, and
    // this widget is one of them. learnStraightOutside() in configuredPixelMetric() is what makes
    // later calls end here.
    if (d->straightOutsideMetricStyle(pm, w) != nullptr)
        return fallbackPixelMetric(d, pm, opt, w);
    const CommonStyle *q = d->q_func();
    if (!d->widgetStyleSupport(w))
        return q->QProxyStyle::pixelMetric(pm, opt, w);

    // The unset mark stands for "no answer so far", which keeps 0 free as a real answer: a hook
    // that returns 0 ends the search.
    int value = ZVL_UNSET_VALUE;
    if (pm == QStyle::PM_TitleBarHeight) {
        // Dock windows take their frame width as the title bar height. The question starts again
        // at pixelMetric(), so the frame width's own hooks, configuration and kept values apply to
        // it.
        if (ZvlStyleClass::inheritsAny(
                w, ZvlStyleClass::bit(ZvlStyleClass::DockWindow) | ZvlStyleClass::bit(ZvlStyleClass::DockBarWindow)))
            return q->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, opt, w);
        // The only metric that this source answers.
        value = CommonStylePrivate::pixelMetricFromSystemDp(pm, opt, w);
        // Without a widget it follows the DPI alone.
        if (w == nullptr && value != ZVL_UNSET_VALUE) {
            d->learnKnownPixelMetric(pm, w, value, true);
            return value;
        }
    }
    // Only the hooks that may answer this metric for this widget are asked.
    const int hookFamilies = value == ZVL_UNSET_VALUE ? d->pixelMetricHookFamilies(pm) : 0;
    // Two sets are kept apart: `hookFamilies` tells who may answer this metric for some widget,
    // `families` who is asked for this one. The difference between them decides at the end what
    // may be learned.
    int families = hookFamilies;
    if (families != 0 && !d->pixelMetricHooksApply(pm, w))
        families = 0;
    // The families are asked in the order base, ribbon, navigation edge, grid, and the first
    // answer stops the rest. A metric that two families can answer for the same widget belongs to
    // the earlier one.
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

    // The message box icon goes straight to the proxied style, past the configuration, and nothing
    // is learned about it.
    if (pm == QStyle::PM_MessageBoxIconSize)
        return q->QProxyStyle::pixelMetric(pm, opt, w);
    // A metric that a hook may answer for some widget is learned as the base
    // style's only for no widget, and one that a hook was asked not at all
    // (the hooks' classes and a ribbon popup's presence vary).
    if (pm == QStyle::PM_TitleBarHeight)
        return configuredPixelMetric(d, pm, opt, w, true, true);
    // Suppose a ribbon hook may answer the metric but this widget is of none of its classes: then
    // `families` is 0 and `hookFamilies` is not. The call passes false and true, so the answer may
    // be learned for widgets outside those classes, but not for every widget.
    return configuredPixelMetric(d, pm, opt, w, families != 0, hookFamilies != 0);
}

Q_NEVER_INLINE int dispatchStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt,
                                     const QWidget *w, QStyleHintReturn *returnData)
{
    // Hints use the same scheme as the metrics: answers learned for widgets outside the rules'
    // classes are taken first, before the slower tests.
    if (d->straightOutsideHintStyle(sh, w) != nullptr)
        return fallbackStyleHint(d, sh, opt, w, returnData);
    // isConstantHint() must agree before the table is read, as the hint's number is used as the
    // index without a further check here.
    if (d->isConstantHint(uint(sh), w))
        return d->m_constantHintValues[uint(sh)];
    if (!d->widgetStyleSupport(w))
        return d->q_func()->QProxyStyle::styleHint(sh, opt, w, returnData);

    // Both ends of the range belong to the ribbon, and its answer is final: these hints reach
    // neither the configuration nor the style below from here. A new ribbon hint has to get a
    // number inside the range.
    if (uint(sh) >= uint(CommonStyle::SH_RibbonBegin) && uint(sh) <= uint(CommonStyle::SH_RibbonEnd))
        return d->ribbonStyleHint(sh, opt, w, returnData);

    return configuredStyleHint(d, sh, opt, w, returnData);
}
} // namespace

int CommonStyle::styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *returnData) const
{
    Q_D(const CommonStyle);
    // `answer` is meaningful only when answerStraightHint() returns true; the 0 is just a start
    // value and not a default answer.
    int answer = 0;
    if (d->answerStraightHint(sh, opt, w, returnData, answer))
        return answer;
    return dispatchStyleHint(d, sh, opt, w, returnData);
}

// Finds out which hook families may answer a metric and remembers it per slot, together with the
// classes those hooks look at. configuredPixelMetric() reads the stored classes later.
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
    // A metric without a slot is asked of all four families at every call, and its classes are not
    // stored.
    const int slot = metricHookSlot(pm);
    if (slot < 0)
        return ask();
    // 0 means "not asked yet". A metric for which no family answers is stored as 0x80, so it is
    // not taken for an unasked one and worked out again.
    if (m_metricHookFamilies[slot] == 0) {
        const int families = ask();
        // The classes of all the families asked, or 0 (any widget) once one
        // of them may answer for any.
        quint64 classes = 0;
        for (HookFamily family : { BaseHooks, RibbonHooks, NavigationEdgeHooks, GridHooks }) {
            if (!(families & family))
                continue;
            // Two families with the class sets A and B give A | B. If either gives 0, the result
            // is 0 and the loop must stop there: going on would add the next family's classes and
            // turn "any widget" into a narrow set.
            const quint64 own = hookPixelMetricClasses(family, pm);
            if (own == 0) {
                classes = 0;
                break;
            }
            classes |= own;
        }
        m_metricHookClasses[slot] = classes;
        // The top bit marks the slot as asked and the lower seven hold the families, so a
        // HookFamily value must fit into 0x7F. The mask on return takes the mark off again.
        m_metricHookFamilies[slot] = quint8(0x80 | families);
    }
    return m_metricHookFamilies[slot] & 0x7F;
}

namespace
{
// Answers of the configuration, else of the style below, when a metric or
// hint has no hook.
int configuredPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric pm, const QStyleOption *opt,
                          const QWidget *w, bool hooksAsked, bool hooksMayAnswer)
{
    // `hooksAsked` says that hooks were asked for this very widget and declined; `hooksMayAnswer`
    // that they could answer for some widget. The first forbids all learning here, since the
    // hooks' answer could differ at the next call; the second merely forbids learning for every
    // widget.
    const CommonStyle *q = d->q_func();
    // Cleared by the rules that look at the widget: their answer cannot be
    // learned as the base style's for every widget. Rules that only ask the
    // widget's class answer alike for every call naming no widget; those
    // that look further clear `noWidgetFree` too.
    bool widgetFree = true;
    bool noWidgetFree = !hooksAsked;
    // Whether a configured answer depends on nothing but the configuration,
    // the widget's class and (when `scaled`) its DPI: such answers are kept
    // for the next call (knownPixelMetric).
    bool classOnly = !hooksAsked;
    // Set by the lookup through the pointer, or by hand where a rule scales a value itself.
    // Leaving it false for a scaled value would let the kept answer be reused at another DPI.
    bool scaled = false;
    // The classes outside which a rule that only asks the widget's class
    // leaves the answer to the base style.
    ZvlStyleClass::Set ruleClasses = 0;
    using namespace ZvlConfigNames;
    const auto configured = [&](Class className, Metric name) {
        return d->configIndex.pixelMetric(w, int(className), name, ZVL_UNSET_VALUE, &scaled);
    };
    // The widget's own class (its meta-object's name) is looked up only for
    // the metrics that ask for it.
    const auto configuredOwn = [&](Metric name) {
        // Once the metric is configured for some class, widgets can differ, so the answer must not
        // be learned for all of them. While it is configured nowhere, the lookup is unset for
        // every class and the learning stays allowed.
        if (d->configIndex.isMetricSet(name))
            widgetFree = false;
        // A call without a widget reads the QToolBar row, as there is no meta-object whose name
        // could be looked up.
        return w != nullptr ? d->configIndex.pixelMetric(w, w->metaObject(), name, ZVL_UNSET_VALUE, &scaled)
                            : d->configIndex.pixelMetric(w, int(QToolBarClass), name, ZVL_UNSET_VALUE, &scaled);
    };

    // The configured value, else (unset) the style's own answer, else (still
    // unset, at the end) the style below's.
    int value = ZVL_UNSET_VALUE;
    switch (pm) {
    case QStyle::PM_MenuButtonIndicator: value = configured(NoClass, MenuButtonIndicator); break;
    case QStyle::PM_ButtonShiftHorizontal: value = configured(QToolButtonClass, ButtonShiftHorizontal); break;
    case QStyle::PM_ButtonShiftVertical: value = configured(QToolButtonClass, ButtonShiftVertical); break;
    case QStyle::PM_ScrollBarExtent: value = configured(NoClass, ScrollBarExtent); break;
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset: {
        // The class picks the configured row, and a ribbon slider's length
        // is halved.
        const Metric name = pm == QStyle::PM_SliderThickness
            ? SliderThickness
            : (pm == QStyle::PM_SliderTickmarkOffset ? SliderTickmarkOffset : SliderLength);
        // With a configured row the two kinds of slider may get different values, so nothing is
        // learned for all widgets. Without one, only the length treats ribbon sliders differently,
        // by halving it, and it is enough to leave that class out.
        if (d->configIndex.isMetricSet(name))
            widgetFree = false;
        else if (pm == QStyle::PM_SliderLength)
            ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::RibbonSliderSlider);
        const bool ribbonSlider = ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonSliderSlider);
        const Class key = ribbonSlider ? RibbonSliderSliderClass : QSliderClass;
        if (pm == QStyle::PM_SliderThickness)
            value = configured(key, SliderThickness);
        else if (pm == QStyle::PM_SliderTickmarkOffset)
            value = configured(key, SliderTickmarkOffset);
        else if (ribbonSlider) {
            // A configured length of 21 gives 10, as the integer division drops the rest; an unset
            // one halves the answer of the style below. The direct return goes past the learning
            // at the end, so the full length is not learned for this class.
            value = configured(key, SliderLength);
            return (value != ZVL_UNSET_VALUE ? value : fallbackPixelMetric(d, pm, opt, w)) / 2;
        } else
            value = configured(key, SliderLength);
        break;
    }
    case QStyle::PM_TabBarTabHSpace:
        // The widget's class only matters once the metric is configured.
        if (w != nullptr && d->configIndex.isMetricSet(TabBarTabHSpace)) {
            widgetFree = false;
            // The list is searched in order, so a tab bar that belongs to several of these classes
            // takes the row of the first one named. Moving QTabBar forward would hide the rows of
            // the classes derived from it.
            value = configured(
                configClass(ZvlStyleClass::firstInherited(
                    w,
                    { ZvlStyleClass::DockDocumentAreaTabBar, ZvlStyleClass::AbstractTabBar, ZvlStyleClass::QTabBar })),
                TabBarTabHSpace);
        }
        break;
    case QStyle::PM_TabBarTabVSpace:
        if (d->configIndex.isMetricSet(TabBarTabVSpace)) {
            widgetFree = false;
            // The auto-hide bar stands first here and is not in the list for the horizontal space.
            // A call without a widget also looks up a value in this rule, while the horizontal
            // space leaves that case to the style below.
            value = configured(configClass(ZvlStyleClass::firstInherited(w,
                                                                     { ZvlStyleClass::TabWidgetAutoHideBar,
                                                                       ZvlStyleClass::DockDocumentAreaTabBar,
                                                                       ZvlStyleClass::QTabBar })),
                           TabBarTabVSpace);
        }
        break;
    case QStyle::PM_SplitterWidth:
        value = configured(NoClass, SplitterWidth);
        // The minimum applies only to the answer of the style below: 1 becomes 3, 5 stays 5, while
        // a configured 2 is used as it is. Since that answer may depend on the widget, it is not
        // kept for the class.
        if (value == ZVL_UNSET_VALUE) {
            classOnly = false;
            value = qMax(fallbackPixelMetric(d, pm, opt, w), 3);
        }
        widgetFree = false;
        break;
    case QStyle::PM_MenuPanelWidth: value = configured(QMenuClass, MenuPanelWidth); break;
    case QStyle::PM_MenuTearoffHeight:
        // The class is noted whether or not this widget is of it. For any other widget the value
        // stays unset, and the end of the function learns the base style's answer for all widgets
        // outside PopupMenu.
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::PopupMenu);
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu))
            value = 0;
        break;
    case QStyle::PM_MenuBarPanelWidth: value = configured(QMenuBarClass, MenuBarPanelWidth); break;
    case QStyle::PM_MenuBarItemSpacing: value = configured(QMenuBarClass, MenuBarItemSpacing); break;
    case QStyle::PM_MenuBarVMargin: value = configured(QMenuBarClass, MenuBarVMargin); break;
    case QStyle::PM_MenuBarHMargin: value = configured(QMenuBarClass, MenuBarHMargin); break;
    case QStyle::PM_IndicatorWidth: value = configured(NoClass, IndicatorWidth); break;
    case QStyle::PM_IndicatorHeight: value = configured(NoClass, IndicatorHeight); break;
    case QStyle::PM_ExclusiveIndicatorWidth: value = configured(NoClass, ExclusiveIndicatorWidth); break;
    case QStyle::PM_ExclusiveIndicatorHeight: value = configured(NoClass, ExclusiveIndicatorHeight); break;
    case QStyle::PM_MdiSubWindowFrameWidth: {
        // Whether a title bar is visible can change while the widget lives, so the answer may be
        // neither kept for its class nor learned for all widgets.
        widgetFree = false;
        classOnly = false;
        const bool titleBarWindow = ZvlPrivate::hasVisibleTitleBar(w);
        // A main window reads its own row, title bar or not: it is no MDI
        // sub-window, and its title bar may ask before it is shown.
        const bool mainWindow = titleBarWindow || qobject_cast<const QMainWindow *>(w) != nullptr;
        value = configured(mainWindow ? QMainWindowClass : QMdiSubWindowClass, MdiSubWindowFrameWidth);
        // The width of 1 is given without a configured row to a window with a visible title bar or
        // to a DockMainWindow. An ordinary main window without such a title bar stays unset and
        // gets the width of the style below.
        if (value == ZVL_UNSET_VALUE && (titleBarWindow || ZvlStyleClass::inherits(w, ZvlStyleClass::DockMainWindow)))
            value = 1;
        break;
    }
    case QStyle::PM_ToolBarFrameWidth:
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::RibbonQuickAccessBar);
        value = configuredOwn(ToolBarFrameWidth);
        // A configured width wins over the 0 for the quick access bar; the rule fills in only what
        // the configuration leaves open.
        if (value == ZVL_UNSET_VALUE && ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonQuickAccessBar))
            value = 0;
        break;
    case QStyle::PM_ToolBarHandleExtent: value = configuredOwn(ToolBarHandleExtent); break;
    case QStyle::PM_ToolBarItemSpacing: value = configuredOwn(ToolBarItemSpacing); break;
    case QStyle::PM_ToolBarItemMargin: value = configuredOwn(ToolBarItemMargin); break;
    case QStyle::PM_ToolBarIconSize: value = configured(QToolBarClass, ToolBarIconSize); break;
    case QStyle::PM_SmallIconSize:
        // Asking isMetricSet() first saves the class test for an unconfigured icon size, and
        // `widgetFree` stays true, so the base style's size can be learned for every widget.
        if (d->configIndex.isMetricSet(SmallIconSize)) {
            widgetFree = false;
            value = configured(
            ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonBackstageViewMenu) ? RibbonBackstageViewMenuClass : NoClass,
            SmallIconSize);
        }
        break;
    case QStyle::PM_LargeIconSize: value = configured(NoClass, LargeIconSize); break;
    case QStyle::PM_DockWidgetTitleMargin: {
        widgetFree = false;
        const ZvlStyleClass::Id id = ZvlStyleClass::firstInherited(
            w, { ZvlStyleClass::DockTitleBar, ZvlStyleClass::DockBarWindow, ZvlStyleClass::QDockWidget });
        value = configured(configClass(id), DockWidgetTitleMargin);
        // With nothing configured there are four outcomes: a dock title bar takes the margin of
        // the style below, a dock bar window 0, other widgets 1 under the suite's own styles, and
        // otherwise the margin of the style below again.
        if (value == ZVL_UNSET_VALUE && id != ZvlStyleClass::DockTitleBar) {
            if (id == ZvlStyleClass::DockBarWindow)
                value = 0;
            else if (d->zarvelStyle())
                value = 1;
        }
        break;
    }
    case QStyle::PM_ButtonIconSize: value = configured(NoClass, ButtonIconSize); break;
    case QStyle::PM_DockWidgetTitleBarButtonMargin:
        widgetFree = false;
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::DockTitleBar)) {
            value = configured(DockTitleBarClass, DockWidgetTitleBarButtonMargin);
            // A dock title bar without a configured margin gets 0, which is an answer of its own
            // and keeps the style below from being asked.
            if (value == ZVL_UNSET_VALUE)
                value = 0;
        } else {
            value = configured(QDockWidgetClass, DockWidgetTitleBarButtonMargin);
            if (value == ZVL_UNSET_VALUE && d->zarvelStyle()) {
                value = CommonStylePrivate::dpiScaled(5, w);
                // The 5 has been scaled for this widget, so the kept value has to be marked as
                // depending on the DPI.
                scaled = true;
            }
        }
        break;
    case QStyle::PM_ScrollView_ScrollBarOverlap:
        // All three marks are cleared because the transient hint can come from a property of a
        // single bar: two bars of one class may differ, and one bar may change.
        widgetFree = false;
        noWidgetFree = false;
        classOnly = false;
        // A transient bar overlaps by its whole extent and so takes no room from the contents.
        // Both questions go through proxy(), so an outer style that changes the hint or the extent
        // changes the overlap too.
        if (q->proxy()->styleHint(QStyle::SH_ScrollBar_Transient, opt, w) != 0)
            value = q->proxy()->pixelMetric(QStyle::PM_ScrollBarExtent, opt, w);
        break;
    case QStyle::PM_SubMenuOverlap: value = configured(QMenuClass, SubMenuOverlap); break;
    case QStyle::PM_TitleBarButtonSize:
        // Only dock title bars have a rule here, configured or 14 scaled to the DPI. The
        // configured row is not read for other widgets, which get the style below's size, learned
        // for all widgets outside this class.
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::DockTitleBar);
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::DockTitleBar)) {
            value = configured(DockTitleBarClass, TitleBarButtonSize);
            if (value == ZVL_UNSET_VALUE) {
                value = CommonStylePrivate::dpiScaled(14, w);
                scaled = true;
            }
        }
        break;
    default: break;
    }
    if (value != ZVL_UNSET_VALUE) {
        // Only an answer that follows from the configuration, the class and the DPI is kept. A
        // value found after a hook was asked is returned but worked out anew next time.
        if (classOnly)
            d->learnKnownPixelMetric(pm, w, value, scaled);
        return value;
    }
    // Reaching here, the widget is of none of the rules' classes, nor of the
    // hooks' when they were skipped.
    if (widgetFree && ruleClasses == 0 && !hooksMayAnswer)
        d->learnStraight(d->m_straightMetrics, d->m_straightMetricsNoWidget, uint(pm), true);
    else if (widgetFree && w != nullptr && !hooksAsked)
        d->learnStraightOutside(d->m_straightMetricsOutside, uint(pm),
                                ruleClasses | (hooksMayAnswer ? d->m_metricHookClasses[uint(pm)] : 0));
    else if (w == nullptr && noWidgetFree)
        d->learnStraight(d->m_straightMetrics, d->m_straightMetricsNoWidget, uint(pm), false);
    // Three examples without hooks and configuration: PM_LargeIconSize is learned for every
    // widget, PM_MenuTearoffHeight asked for a plain button for all widgets outside PopupMenu, and
    // PM_DockWidgetTitleMargin asked without a widget for such calls alone. This first time the
    // style below is asked here; later calls leave the dispatch earlier.
    return fallbackPixelMetric(d, pm, opt, w);
}

int configuredStyleHint(const CommonStylePrivate *d, QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *w,
                        QStyleHintReturn *returnData)
{
    using namespace ZvlConfigNames;
    // A value configured for a class that does not depend on the widget
    // holds for every widget until the configuration changes.
    const auto configured = [&](Class className, Hint name) {
        const int value = d->configIndex.styleHint(int(className), name, ZVL_UNSET_VALUE);
        // An unset lookup is not learned here, because the rule's own answer or the style below's
        // still has to follow.
        if (value != ZVL_UNSET_VALUE)
            d->learnConfiguredHint(uint(sh), value);
        return value;
    };
    // The configured value, else (unset) the style's own answer, else (still
    // unset, at the end) the style below's.
    int value = ZVL_UNSET_VALUE;
    // Cleared by the rules that look at the widget: their answer cannot be
    // learned as the base style's for every widget. Rules that only ask the
    // widget's class answer alike for every call naming no widget; those
    // that look further clear `noWidgetFree` too.
    bool widgetFree = true;
    // Unlike for the metrics this starts as true, since no hooks are asked before this function
    // that could make the answer vary.
    bool noWidgetFree = true;
    ZvlStyleClass::Set ruleClasses = 0;
    switch (uint(sh)) {
    case QStyle::SH_EtchDisabledText: value = configured(NoClass, EtchDisabledText); break;
    case QStyle::SH_DitherDisabledText: value = configured(NoClass, DitherDisabledText); break;
    // Each of these has a configuration name of its own, so that configuring
    // one hint does not change the others.
    case QStyle::SH_ScrollBar_MiddleClickAbsolutePosition:
        value = configured(NoClass, ScrollBar_MiddleClickAbsolutePosition);
        break;
    case QStyle::SH_Slider_SnapToValue: value = configured(NoClass, Slider_SnapToValue); break;
    case QStyle::SH_PrintDialog_RightAlignButtons: value = configured(NoClass, PrintDialog_RightAlignButtons); break;
    case QStyle::SH_FontDialog_SelectAssociatedText:
        value = configured(NoClass, FontDialog_SelectAssociatedText);
        break;
    case QStyle::SH_MenuBar_AltKeyNavigation:
        // Noting the class keeps the base style's answer from being learned for ribbon bars.
        // Without it, a first call from another widget could make ribbon bars lose their 1.
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::RibbonBar);
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonBar))
            value = 1;
        break;
    case QStyle::SH_ComboBox_ListMouseTracking: value = configured(NoClass, ComboBox_ListMouseTracking); break;
    case QStyle::SH_Menu_MouseTracking: value = configured(QMenuClass, Menu_MouseTracking); break;
    case QStyle::SH_MenuBar_MouseTracking: value = configured(QMenuBarClass, MenuBar_MouseTracking); break;
    case QStyle::SH_Menu_Scrollable:
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::PopupMenu);
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu))
            value = 0;
        break;
    case QStyle::SH_UnderlineShortcut:
        // The configured value is looked up first and wins over the ribbon tab's 0, so configuring
        // the hint also changes ribbon tabs. Only while it is unset does the class matter.
        value = configured(NoClass, UnderlineShortcut);
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::RibbonTab);
        if (value == ZVL_UNSET_VALUE && ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonTab))
            value = 0;
        break;
    case QStyle::SH_TitleBar_AutoRaise: value = configured(NoClass, TitleBar_AutoRaise); break;
    case QStyle::SH_ItemView_ShowDecorationSelected:
        value = 1;
        // This value depends on nothing at all, so dispatchStyleHint() can answer the next call
        // from its table before it looks at the configuration.
        d->learnConstantHint(uint(sh), value);
        break;
    case QStyle::SH_ToolButtonStyle:
        ruleClasses |= ZvlStyleClass::bit(ZvlStyleClass::RibbonSystemButton);
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonSystemButton))
            value = int(Qt::ToolButtonTextOnly);
        break;
    // Returns at once and so goes past all learning: the answer can hang on a property of the
    // single scroll bar.
    case QStyle::SH_ScrollBar_Transient: return transientStyleHint(d, sh, opt, w, returnData);
    case QStyle::SH_Menu_SupportsSections:
        value = 1;
        d->learnConstantHint(uint(sh), value);
        break;
    case CommonStyle::SH_TitleBar_Palette:
    case CommonStyle::SH_WindowHasNativeBorder:
        // These hints hand over their result in the return data, which a learned number could not
        // fill. Clearing both marks also covers the call that brings no usable variant and ends at
        // the style below.
        widgetFree = false;
        noWidgetFree = false;
        value = variantStyleHint(sh, w, returnData);
        break;
    default: break;
    }
    if (value != ZVL_UNSET_VALUE)
        return value;
    // Reaching here, the widget is of none of the rule's classes.
    if (widgetFree && ruleClasses == 0)
        d->learnStraight(d->m_straightHints, d->m_straightHintsNoWidget, uint(sh), true);
    else if (widgetFree && w != nullptr)
        d->learnStraightOutside(d->m_straightHintsOutside, uint(sh), ruleClasses);
    else if (w == nullptr && noWidgetFree)
        d->learnStraight(d->m_straightHints, d->m_straightHintsNoWidget, uint(sh), false);
    // Asked the first time and whenever the answer could not be learned. The return data is passed
    // on, so hints that fill it work from here as well.
    return fallbackStyleHint(d, sh, opt, w, returnData);
}
} // namespace
