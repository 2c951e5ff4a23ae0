// SPDX-License-Identifier: MIT
#ifndef COMMONSTYLE_H
#define COMMONSTYLE_H

#include <ZarvelBase/zarvelbase_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qproxystyle.h>

// Extends Qt's style interface with element, metric and hint numbers for ribbon, docking, grid and
// title-bar parts, and declares the proxy style that answers for them. Widgets pass these numbers
// through the ordinary QStyle calls, cast to Qt's own enum types. State lives in the private
// class, reached through the d pointer, so the option setters and the drawing overrides work on
// the same object. An application normally obtains the installed instance through ensureStyle.
class CommonStylePrivate;

// The suite's application style: a proxy over the platform style that
// answers for the suite's own widgets and passes everything else on.
class ZARVEL_BASE_EXPORT CommonStyle : public QProxyStyle
{
    Q_OBJECT
    Q_PROPERTY(bool animationEnabled READ isAnimationEnabled WRITE setAnimationEnabled)
    Q_PROPERTY(bool ignoreDialogs READ isDialogsIgnored WRITE setDialogsIgnored)
    Q_PROPERTY(bool ignoreScrollBars READ isScrollBarsIgnored WRITE setScrollBarsIgnored)
public:
    // Values lie just above Qt's custom bases so that a style which does not
    // know them falls back; components and styles share these exact numbers.
    enum PrimitiveElementEx
    {
        // The numbers count up from here: PE_RibbonBarFrame is PE_CustomBase + 2,
        // PE_RibbonFrameGallery + 3. Since callers and styles must agree on them, a new element
        // belongs at the end; one inserted higher up renumbers all that follow. The other enums
        // counted from a custom base work the same way.
        PE_RibbonBarArea = PE_CustomBase + 1,
        PE_RibbonBarFrame,
        PE_RibbonFrameGallery,
        PE_RibbonSystemMenu,
        PE_RibbonSysFramePagePopupList,
        PE_RibbonSysFramePagePopup,
        PE_RibbonPanelButton,
        PE_RibbonOptionButton,
        PE_RibbonBackstageFrame,
        PE_RibbonBackstagePanelButton,
        PE_RibbonBackstageCloseButton,
        PE_RibbonGroupScrollButton,
        PE_RibbonPopupBarButton,
        PE_RibbonSliderButton,
        PE_RibbonKeyTip,
        PE_DockAutoHideFrameWindow,
        PE_DockWidgetPhantom,
        PE_Workspace,
        PE_ToolCustomizeButton,
        PE_ToolBox,
        PE_RibbonStatusBarItem,
    };

    enum ControlElementEx
    {
        // Labels and whole items have elements of their own, so a control can draw its background
        // and its label in separate calls, as the backstage button does with
        // CE_RibbonBackstageButtonLabel.
        CE_RibbonTabShapeLabel = CE_CustomBase + 1,
        CE_RibbonTab,
        CE_RibbonContextualTab,
        CE_RibbonTabBar,
        CE_RibbonQuickAccessBar,
        CE_RibbonGroupLabel,
        CE_RibbonSysMenuItem,
        CE_RibbonBackstageMenuItem,
        CE_RibbonBackstageButtonLabel,
        CE_RibbonSysRecentFileItem,
        CE_RibbonGalleryItem,
        CE_RibbonGroup,
        CE_RibbonReducedGroup,
        CE_RibbonGripBar,
        CE_RibbonTitleBarButton,
        CE_NavigationBackButton,
        CE_ToggleSwitch,
    };

    enum ComplexControlEx
    {
        // These take a QStyleOptionComplex and may be divided into sub-controls; those of the
        // guide diamond and the grid header are the bits listed in SubControlEx.
        CC_RibbonSystemButton = CC_CustomBase + 1,
        CC_RibbonTitleBarWidget,
        CC_RibbonGalleryButton,
        CC_RibbonBackstageButton,
        CC_RibbonButton,
        CC_GuideDiamond,
        CC_GridHeaderSection,
        CC_GridBandSection,
        CC_GridHeaderTab,
    };

    // Three groups reuse the low bits: a bit means something only together
    // with the complex control it is asked for.
    enum SubControlEx
    {
        // Continues after Qt's own title-bar bits, the highest of which is SC_TitleBarLabel at
        // 0x00000100, so these three can be combined with them in one mask.
        SC_TitleBarBackButton = 0x00000200,
        SC_TitleBarDarkModeButton = 0x00000400,
        SC_TitleBarSettingsButton = 0x00000800,

        // Each split bit is the plain bit of the same side shifted left by four: 0x00000001 for
        // left becomes 0x00000010 for split left.
        SC_GuideDiamondLeft = 0x00000001,
        SC_GuideDiamondTop = 0x00000002,
        SC_GuideDiamondRight = 0x00000004,
        SC_GuideDiamondBottom = 0x00000008,
        SC_GuideDiamondSplitLeft = 0x00000010,
        SC_GuideDiamondSplitTop = 0x00000020,
        SC_GuideDiamondSplitRight = 0x00000040,
        SC_GuideDiamondSplitBottom = 0x00000080,
        SC_GuideDiamondCenter = 0x00000100,

        // Separate bits, so one option can carry any combination: menu and filter together are
        // 0x00000003.
        SC_GridHeaderMenu = 0x00000001,
        SC_GridHeaderFilter = 0x00000002,
        SC_GridHeaderCheckIndicator = 0x00000004,
        SC_GridHeaderText = 0x00000008,
    };

    enum SubElementEx
    {
        // Rectangles asked for through subElementRect, not drawing elements.
        SE_RibbonSysHeaderLabelPopupList = SE_CustomBase + 1,
        SE_ToggleSwitchContents,
        SE_ToggleSwitchIndicator,
        SE_ToggleSwitchFocusRect,
        SE_ToggleSwitchClickRect,
        SE_DockWidgetCustomButtonsRect,
    };

    enum PixelMetricEx
    {
        // Each metric is a plain integer returned by pixelMetric; the number says which one is
        // wanted and is not itself a size.
        PM_RibbonGroupReducedWidth = PM_CustomBase + 1,
        PM_RibbonVMarginCaptionSysMenu,
        PM_RibbonHMarginCaptionSysMenu,
        PM_RibbonPopupMenuGripHeight,
        PM_RibbonGroupContentMargin,
        PM_RibbonLayoutHorizontalSpacing,
        PM_RibbonOptionButtonIconSize,
        PM_RibbonTabBarOverlap,
        PM_GridGroupPanelHeight,
        PM_GridSmallToolButtonSize,
        PM_ToggleSwitchThumbSize,
    };

    enum StyleHintEx
    {
        // The Begin and End names are aliases that mark ranges and use up no number.
        // SH_ZarvelBegin, SH_RibbonBegin and SH_RibbonStyledFrame are all SH_CustomBase + 1, so
        // only one of them can be a label in the same switch.
        SH_ZarvelBegin = SH_CustomBase + 1,
        SH_RibbonBegin = SH_ZarvelBegin,
        SH_RibbonStyledFrame = SH_RibbonBegin,
        SH_RibbonSysMenuButtonVisible,
        SH_RecentFileListBackground,
        SH_RibbonItemUpperCase,
        SH_RibbonBackstageHideTabs,
        // Equal to the last ribbon hint, SH_CustomBase + 5, so counting goes on at + 6 with
        // SH_TitleBar_Palette. A ribbon hint added at the end of the range has to move this alias
        // along with it.
        SH_RibbonEnd = SH_RibbonBackstageHideTabs,
        SH_TitleBar_Palette,
        SH_TitleBar_FrameWidth,
        SH_TitleBar_Height,
        SH_WindowHasNativeBorder,
    };

    enum ContentsTypeEx
    {
        // Tells sizeFromContents which kind of control the contents size is to be enlarged for.
        CT_RibbonSliderButton = CT_CustomBase + 1,
        CT_RibbonButton,
        CT_RibbonSystemButton,
        CT_ToggleSwitch,
        CT_ToolBoxTab,
        CT_GuideDiamond,
    };

    enum StandardPixmapEx
    {
        // Requested through standardPixmap with a cast to StandardPixmap, like Qt's own pixmaps.
        SP_RibbonButtonPopupMenu = SP_CustomBase + 1,
        SP_RibbonButtonScrollUp,
        SP_RibbonButtonScrollDown,
        SP_RibbonButtonGroupOption,
        SP_RibbonShadedArrowUp,
        SP_RibbonShadedArrowDown,
        SP_TitleBarPinButton,
        SP_TitleBarPinFillButton,
        SP_TitleBarPinnedButton,
        SP_TitleBarPinnedFillButton,
        SP_NavigationBackButton,
    };

public:
    // Takes ownership of the given style; without one, the platform's native style becomes the
    // base.
    explicit CommonStyle(QStyle *style = nullptr);
    // The key is a QStyleFactory name from which QProxyStyle creates the base style.
    explicit CommonStyle(const QString &key);
    ~CommonStyle() override;

    // The result can be null, and it belongs to the QApplication or to a style that wraps it, so
    // callers must not delete it.
    static CommonStyle *ensureStyle();

    // The colour and image helpers are static and need no installed style.
    static QRgb lightColor(const QRgb &rgb, int tint);
    static QRgb darkColor(const QRgb &rgb, int tint);
    static QImage addaptColors(const QImage &imageSrc, QRgb clrBase, QRgb clrTone, bool clampHue = true);
    static QImage invertColors(const QImage &pxSrc);
    static QColor contextColorToColor(Zarvel::ContextColor color);

    // The defaults differ: called without an argument, this turns animation on, while the two
    // setters for ignored widgets turn their option off.
    void setAnimationEnabled(bool enabled = true);
    bool isAnimationEnabled() const;
    void setDialogsIgnored(bool ignore = false);
    bool isDialogsIgnored() const;
    void setScrollBarsIgnored(bool ignore = false);
    bool isScrollBarsIgnored() const;

    // Replaces the loaded configuration; existing widgets are updated by the call unless the theme
    // name is "Default".
    void setStyleConfig(const QString &fileName, const QString &themeName);
    void reset();

public:
    // The overloads have different scopes: one widget, the whole application, or a palette passed
    // by reference and changed in place.
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void polish(QApplication *app) override;
    void unpolish(QApplication *app) override;
    void polish(QPalette &palette) override;

    QRect itemTextRect(const QFontMetrics &fm, const QRect &r, int flags, bool enabled,
                       const QString &text) const override;
    QRect itemPixmapRect(const QRect &r, int flags, const QPixmap &pixmap) const override;
    QPalette standardPalette() const override;

    // Custom elements arrive here as values of Qt's enum type, so they have to be compared with
    // the CommonStyle enumerators after a cast.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, const QPoint &pt,
                                     const QWidget *w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                           const QWidget *w = nullptr) const override;
    int styleHint(StyleHint sh, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt = nullptr,
                           const QWidget *w = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *opt = nullptr,
                       const QWidget *w = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap &pixmap, const QStyleOption *opt) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2, Qt::Orientation orientation,
                      const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const override;

Q_SIGNALS:
    void widgetPolished(QWidget *widget);

protected:
    // Keeps the address of d, so a derived style must pass an object that stays alive as long as
    // the style does.
    explicit CommonStyle(CommonStylePrivate &d);

    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    ZVL_DECLARE_PRIVATE(CommonStyle)

private:
    Q_DISABLE_COPY_MOVE(CommonStyle)
};

// The widget's meta-object class name; a null string for a null widget.
ZARVEL_BASE_EXPORT QString zvl_className(const QWidget *widget);
// A metric of the widget's own style; 0 and a warning without a widget.
ZARVEL_BASE_EXPORT int zvl_getPixelMetric(int metric, const QWidget *widget);

#endif // COMMONSTYLE_H
