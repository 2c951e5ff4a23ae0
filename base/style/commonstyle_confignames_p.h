// SPDX-License-Identifier: MIT
#ifndef COMMONSTYLE_CONFIGNAMES_P_H
#define COMMONSTYLE_CONFIGNAMES_P_H

// The names under which the common style asks its configuration for metrics
// and hints, and the class names it asks them for. The configuration index of
// the private class resolves them when a configuration is set; the dispatch
// asks by these ids.
namespace ZvlConfigNames
{
enum Metric
{
    MenuButtonIndicator,
    ButtonShiftHorizontal,
    ButtonShiftVertical,
    ScrollBarExtent,
    SliderThickness,
    SliderLength,
    SliderTickmarkOffset,
    TabBarTabHSpace,
    TabBarTabVSpace,
    SplitterWidth,
    MenuPanelWidth,
    MenuBarPanelWidth,
    MenuBarItemSpacing,
    MenuBarVMargin,
    MenuBarHMargin,
    IndicatorWidth,
    IndicatorHeight,
    ExclusiveIndicatorWidth,
    ExclusiveIndicatorHeight,
    MdiSubWindowFrameWidth,
    ToolBarFrameWidth,
    ToolBarHandleExtent,
    ToolBarItemSpacing,
    ToolBarItemMargin,
    ToolBarIconSize,
    SmallIconSize,
    LargeIconSize,
    DockWidgetTitleMargin,
    ButtonIconSize,
    DockWidgetTitleBarButtonMargin,
    SubMenuOverlap,
    TitleBarButtonSize,
    ToggleSwitchThumbSize,
    MetricCount
};

enum Hint
{
    EtchDisabledText,
    DitherDisabledText,
    ScrollBar_MiddleClickAbsolutePosition,
    Slider_SnapToValue,
    PrintDialog_RightAlignButtons,
    FontDialog_SelectAssociatedText,
    ComboBox_ListMouseTracking,
    Menu_MouseTracking,
    MenuBar_MouseTracking,
    UnderlineShortcut,
    TitleBar_AutoRaise,
    HintCount
};

// Class names as the style's code gives them; NoClass is the empty name
// (the configuration's global values alone).
enum Class
{
    NoClass,
    QToolButtonClass,
    QSliderClass,
    RibbonSliderSliderClass,
    DockDocumentAreaTabBarClass,
    AbstractTabBarClass,
    QTabBarClass,
    TabWidgetAutoHideBarClass,
    QMenuClass,
    QMenuBarClass,
    QMainWindowClass,
    QMdiSubWindowClass,
    QToolBarClass,
    RibbonBackstageViewMenuClass,
    DockTitleBarClass,
    DockBarWindowClass,
    QDockWidgetClass,
    ClassCount
};

extern const char *const metricNames[MetricCount];
extern const char *const hintNames[HintCount];
extern const char *const classNames[ClassCount];
} // namespace ZvlConfigNames

#endif // COMMONSTYLE_CONFIGNAMES_P_H
