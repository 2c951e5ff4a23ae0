// SPDX-License-Identifier: MIT
#ifndef COMMONSTYLE_P_H
#define COMMONSTYLE_P_H

#include <zarvelbase_global.h>

#include "commonstyle.h"
#include "standardsymbolicon_p.h"
#include "styleconfig.h"
#include "styleclasses_p.h"
#include "styleconfigindex_p.h"
#include <zarveldpi.h>

#include <styleanimations_p.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmargins.h>
#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qpalette.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

#include <array>

QT_BEGIN_NAMESPACE
class QMenu;
class QStyleOptionToolButton;
class QStyleOptionTab;
QT_END_NAMESPACE

class ZarvelAnimation;
class RibbonGalleryItemStyleOption;
class GridHeaderStyleOption;
class DockTitleBarStyleOption;

// The private painting object of CommonStyle and the extension point of the
// application styles: every style call is offered to one of its hooks first.
// The order, names and signatures of the hooks are a contract with derived
// styles (and their Python overrides) and must not change.
class ZARVEL_BASE_EXPORT CommonStylePrivate : public QObject
{
    Q_OBJECT
public:
    enum ImageState
    {
        Black = 0,
        Gray,
        LtGray,
        White,
        DkGray,
        Black2,
        Color0,
        Color1,
        Color2,
        Color3,
        ImageStateCount
    };

    enum TypePaint
    {
        tp_PrimitiveElement = 0,
        tp_ControlElement = 1,
        tp_ComplexControl = 2,
    };

    // Bits of m_flags.
    enum Flag
    {
        AnimationEnabled = 0x01,
        DialogsIgnored = 0x02,
        ScrollBarsIgnored = 0x04,
        InstallingPalettes = 0x08,
    };

public:
    // Public, so that the styles' private classes reach their style as Q_Q.
    Q_DECLARE_PUBLIC(CommonStyle)
    CommonStylePrivate();
    ~CommonStylePrivate() override;

    // The private object of a common style (a friend of the public class).
    static CommonStylePrivate *get(CommonStyle *style) { return style != nullptr ? style->d_func() : nullptr; }
    static const CommonStylePrivate *get(const CommonStyle *style)
    {
        return style != nullptr ? style->d_func() : nullptr;
    }

public:
    virtual void init();
    virtual void initStandardPalette(QPalette &palette) const;
    virtual bool isZarvelStyle() const;
    virtual QMap<QString, QPalette> getPaletteList() const;
    virtual QMap<QString, QFont> getFontList() const;
    virtual bool drawGuideDiamondFrameShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGuideDiamondSubControl(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                            const QWidget *widget) const;
    virtual bool drawHighDpiAreaDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                           const QWidget *widget) const;
    virtual bool drawHighDpiWindowDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                             const QWidget *widget) const;
    virtual bool drawHighDpiWindowClientDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const;
    virtual bool drawHighDpiArrowDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                            const QWidget *widget) const;
    virtual bool drawFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameTabWidget(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                                    const QWidget *widget) const;
    virtual bool drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorButtonDropDown(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorTabClose(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorHeaderArrow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawIndicatorBranch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawDockWidgetPhantom(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameFocusRect(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameDockWidget(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelItemViewRow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelMenuBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGroupControlEntry(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawFrameStatusBarItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelStatusBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMdiControls(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawComboBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSlider(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarTransient(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuBarEmptyArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuBarItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSplitter(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBarContents(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawProgressBarLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawComboBoxLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    // Text and icon rectangles of a tab (commonstyle_progress.cpp).
    void tabBarTabLayout(const QStyleOptionTab *opt, const QWidget *widget, QRect &textRect, QRect &iconRect) const;
    // The ribbon progress bar glides on a scale of this many steps.
    static constexpr int ProgressGlideScale = 1000000;
    static bool progressFraction(int value, int minimum, int maximum, double *fraction);
    virtual bool drawToolButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPushButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawCheckBox(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRadionButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual void drawMenuItemSeparator(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                         const QWidget *widget) const;
    virtual bool drawScrollBarAddSubPage(QStyle::ControlElement ce, const QStyleOption *opt, QPainter *painter,
                                         const QWidget *widget) const;
    virtual bool drawScrollBarSlider(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeader(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawHeaderLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBarArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBarFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonFrameGroup(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSystemMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysFramePagePopupList(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const;
    virtual bool drawRibbonSysFramePagePopup(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonPanelButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonOptionButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstagePanelButton(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawRibbonBackstageCloseButton(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawRibbonGroupScrollButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonPopupBarButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawWorkspace(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawPanelButtonBevel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSliderButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToolCustomizeButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTabBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonGroupLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSysRecentFileItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstageMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonBackstageButtonLabel(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const;
    virtual bool drawRibbonReducedGroup(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawOfficePopupSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTitleBarButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGuideDiamond(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawNavigationBackButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawToggleSwitch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawGridHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonSystemButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonButton(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const;
    virtual bool drawRibbonTitleBarWidget(const QStyleOptionComplex *opt, QPainter *painter,
                                          const QWidget *widget) const;
    virtual bool drawRibbonGalleryButton(const QStyleOptionComplex *opt, QPainter *painter,
                                         const QWidget *widget) const;
    virtual bool drawRibbonBackstageButton(const QStyleOptionComplex *opt, QPainter *painter,
                                           const QWidget *widget) const;
    virtual QRect ribbonSubControlRect(QStyle::ComplexControl cc, const QStyleOptionComplex *opt, QStyle::SubControl sc,
                                       const QWidget *widget) const;
    virtual QRect guideDiamondSubControlRect(QStyle::ComplexControl cc, const QStyleOptionComplex *opt,
                                             QStyle::SubControl sc, const QWidget *widget) const;
    virtual QSize ribbonSizeFromContents(QStyle::ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                         const QWidget *widget) const;
    virtual QSize gridSizeFromContents(QStyle::ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                       const QWidget *widget) const;
    virtual QSize guideDiamondSizeFromContents(const QStyleOption *opt, const QSize &contentsSize,
                                               const QWidget *widget) const;
    virtual QSize toggleSwitchSizeFromContents(const QStyleOption *opt, const QSize &contentsSize,
                                               const QWidget *widget) const;
    virtual QSize ribbonButtonSizeFromContents(const QStyleOption *opt, const QSize &contentsSize,
                                               const QWidget *widget) const;
    virtual QRect ribbonSubElementRect(QStyle::SubElement se, const QStyleOption *opt, const QWidget *widget) const;
    virtual QRect navigationEdgeSubElementRect(QStyle::SubElement se, const QStyleOption *opt,
                                               const QWidget *widget) const;
    virtual QRect dockSubElementRect(QStyle::SubElement se, const QStyleOption *opt, const QWidget *widget) const;
    virtual int basePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const;
    virtual int ribbonPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const;
    virtual int navigationEdgePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const;
    virtual int gridPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const;
    virtual int ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                                QStyleHintReturn *returnData) const;
    virtual QPixmap ribbonStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                         const QWidget *widget) const;
    virtual bool drawDockAutoHideFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual QPixmap dockStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const;
    virtual QPixmap navigationStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                             const QWidget *widget) const;
    virtual void drawHighlightButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    virtual void drawGalleryItem(const RibbonGalleryItemStyleOption *opt, QPainter *painter,
                                 const QWidget *widget) const;
    virtual bool paintAnimation(TypePaint type, int element, const QStyleOption *opt, QPainter *painter,
                                const QWidget *widget) const;
    virtual QBrush brushSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                   QPalette::ColorRole role) const;
    virtual QColor colorSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                   QPalette::ColorRole role) const;
    virtual QColor darkBackgroundLight(const QPalette &palette) const;
    virtual QColor textGalleryItem(const QPalette &palette) const;
    virtual QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                        const QWidget *widget) const;
    virtual QColor titleBarWindowColor(const QPalette &palette, bool active, bool flag) const;
    virtual QColor titleBarFrameColor(const QPalette &palette, bool active, bool flag) const;

public:
    // The metric hooks, by family.
    enum HookFamily
    {
        BaseHooks = 0x1, // basePixelMetric
        RibbonHooks = 0x2, // ribbonPixelMetric
        NavigationEdgeHooks = 0x4, // navigationEdgePixelMetric
        GridHooks = 0x8, // gridPixelMetric
    };
    // Whether the metric hook of `family` may answer `pm`. The dispatch asks
    // once per metric and skips the hooks that may not. The common style's
    // own hooks report the metrics they answer; a derived class that
    // overrides a metric hook without overriding this is asked for every
    // metric.
    virtual bool hookAnswersPixelMetric(HookFamily family, QStyle::PixelMetric pm) const;
    // Whether the four metric hooks are the common style's own, so that what
    // the common style knows of their bodies holds. A derived class that
    // keeps them says so here, and declares them final so that its own
    // subclasses cannot replace them unseen.
    virtual bool metricHooksAreCommon() const;
    // The families to ask for `pm`, as HookFamily bits.
    int pixelMetricHookFamilies(QStyle::PixelMetric pm) const
    {
        const uint slot = uint(pm);
        if (slot < 192 && m_metricHookFamilies[slot] != 0)
            return m_metricHookFamilies[slot] & 0x7F;
        return askPixelMetricHookFamilies(pm);
    }
    int askPixelMetricHookFamilies(QStyle::PixelMetric pm) const;
    // The widget classes (ZvlStyleClass bits) outside which the metric hook
    // of `family` answers nothing for `pm`; 0 when it may answer for any
    // widget or none. A derived class's hooks may answer for any widget.
    quint64 hookPixelMetricClasses(HookFamily family, QStyle::PixelMetric pm) const;
    // Whether the hooks that pixelMetricHookFamilies(pm) named (asked first)
    // may answer for `widget`: most answer only for a few classes, and the
    // frequent calls for other widgets then skip them.
    bool pixelMetricHooksApply(QStyle::PixelMetric pm, const QObject *widget) const
    {
        const quint64 classes = uint(pm) < 192 ? m_metricHookClasses[uint(pm)] : 0;
        return classes == 0 || ZvlStyleClass::inheritsAny(widget, classes);
    }

    // Metrics and hints that the dispatch found to be the style below's
    // answer whatever the widget, under the configuration of one build of the
    // index: the frequent calls for them go straight to the base style.
    struct StraightCalls
    {
        quint64 bits[4] = {};
        quint32 generation = 0;
        // Learned for one of the suite's own styles, whose fallback is
        // QCommonStyle's answer rather than the base style's.
        bool zarvel = false;
        bool has(uint id) const { return id < 256 && ((bits[id >> 6] >> (id & 63)) & 1) != 0; }
    };
    // The base style when `pm` (`sh`) is known to be its answer for `widget`,
    // else null (the dispatch decides). For the suite's own styles the style
    // itself stands for its QCommonStyle answer.
    // The calls naming no widget have tables of their own: many rules only
    // ask the widget's class, and without a widget their answer is fixed.
    // Those that rules or hooks answer otherwise only for some widget classes
    // go straight for a widget of none of them.
    struct StraightOutside
    {
        StraightCalls calls;
        ZvlStyleClass::Set classes[256] = {};
    };
    // The first tables need no call to consult, so that the frequent calls
    // that they answer make none but the base style's; the class check of
    // the third is made apart (straightOutsideMetricStyle and the like).
    QStyle *straightMetricStyle(QStyle::PixelMetric pm, const QWidget *widget) const
    {
        const StraightCalls &calls = widget == nullptr ? m_straightMetricsNoWidget : m_straightMetrics;
        if (!calls.has(uint(pm)) || calls.generation != configIndex.generation() || !configIndex.areMetricsCurrent())
            return nullptr;
        return straightBaseStyle(widget, calls.zarvel);
    }
    QStyle *straightHintStyle(QStyle::StyleHint sh, const QWidget *widget) const
    {
        const StraightCalls &calls = widget == nullptr ? m_straightHintsNoWidget : m_straightHints;
        if (!calls.has(uint(sh)) || calls.generation != configIndex.generation() || !configIndex.areHintsCurrent())
            return nullptr;
        return straightBaseStyle(widget, calls.zarvel);
    }
    // Answers `sh` at once when it is known to be the style below's answer
    // (straightHintStyle); false when the dispatch has to decide. Derived
    // styles that look at a hint first call it too, sparing a call.
    bool answerStraightHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                            QStyleHintReturn *returnData, int &answer) const
    {
        if (isConstantHint(uint(sh), widget)) {
            answer = m_constantHintValues[uint(sh)];
            return true;
        }
        if (isConfiguredHint(uint(sh), widget)) {
            answer = m_configuredHintValues[uint(sh)];
            return true;
        }
        QStyle *base = straightHintStyle(sh, widget);
        if (base == nullptr)
            return false;
        Q_Q(const CommonStyle);
        answer = base == q ? q->QCommonStyle::styleHint(sh, opt, widget, returnData)
                           : base->styleHint(sh, opt, widget, returnData);
        return true;
    }
    QStyle *straightOutsideMetricStyle(QStyle::PixelMetric pm, const QWidget *widget) const
    {
        const StraightOutside &outside = m_straightMetricsOutside;
        if (widget == nullptr || !outside.calls.has(uint(pm)) || outside.calls.generation != configIndex.generation()
            || !configIndex.areMetricsCurrent() || ZvlStyleClass::inheritsAny(widget, outside.classes[uint(pm)]))
            return nullptr;
        return straightBaseStyle(widget, outside.calls.zarvel);
    }
    QStyle *straightOutsideHintStyle(QStyle::StyleHint sh, const QWidget *widget) const
    {
        const StraightOutside &outside = m_straightHintsOutside;
        if (widget == nullptr || !outside.calls.has(uint(sh)) || outside.calls.generation != configIndex.generation()
            || !configIndex.areHintsCurrent() || ZvlStyleClass::inheritsAny(widget, outside.classes[uint(sh)]))
            return nullptr;
        return straightBaseStyle(widget, outside.calls.zarvel);
    }
    QStyle *straightBaseStyle(const QWidget *widget, bool learnedZarvel) const
    {
        if (widget != nullptr && (m_flags & (DialogsIgnored | ScrollBarsIgnored)) != 0)
            return nullptr;
        const bool zarvel = zarvelStyle();
        if (learnedZarvel || zarvel)
            return learnedZarvel == zarvel ? q_ptr : nullptr;
        QStyle *base = m_knownBaseStyle;
        return base != nullptr && *m_baseStyleAddress == static_cast<QObject *>(base) ? base : nullptr;
    }
    // Called by the dispatch when it answered `id` with the base style's
    // answer without looking at the widget (`anyWidget`), or for no widget,
    // and without looking at the option or at configured values beyond
    // their being unset.
    void learnStraight(StraightCalls &anyWidget, StraightCalls &noWidget, uint id, bool forAnyWidget) const
    {
        if (forAnyWidget)
            learnStraight(anyWidget, id);
        learnStraight(noWidget, id);
    }
    // Hints that the dispatch answers with a value of its own whatever the
    // widget, option and configuration.
    bool isConstantHint(uint sh, const QWidget *widget) const
    {
        return m_constantHints.has(sh) && (widget == nullptr || (m_flags & (DialogsIgnored | ScrollBarsIgnored)) == 0);
    }
    void learnConstantHint(uint sh, int value) const
    {
        if (sh >= 256)
            return;
        m_constantHints.bits[sh >> 6] |= quint64(1) << (sh & 63);
        m_constantHintValues[sh] = value;
    }
    mutable StraightCalls m_constantHints;
    mutable int m_constantHintValues[256] = {};
    // Hints whose configured value holds for every widget, under the
    // configuration of one build of the index.
    bool isConfiguredHint(uint sh, const QWidget *widget) const
    {
        return m_configuredHints.has(sh) && m_configuredHints.generation == configIndex.generation()
            && configIndex.areHintsCurrent()
            && (widget == nullptr || (m_flags & (DialogsIgnored | ScrollBarsIgnored)) == 0);
    }
    void learnConfiguredHint(uint sh, int value) const
    {
        if (sh >= 256)
            return;
        learnStraight(m_configuredHints, sh);
        m_configuredHintValues[sh] = value;
    }
    mutable StraightCalls m_configuredHints;
    mutable int m_configuredHintValues[256] = {};
    void learnStraightOutside(StraightOutside &outside, uint id, ZvlStyleClass::Set classes) const
    {
        if (id >= 256)
            return;
        learnStraight(outside.calls, id);
        outside.classes[id] = classes;
    }
    void learnStraight(StraightCalls &calls, uint id) const
    {
        if (id >= 256)
            return;
        configIndex.ensureCurrent();
        const bool zarvel = zarvelStyle();
        if (calls.generation != configIndex.generation() || calls.zarvel != zarvel)
            calls = StraightCalls{ {}, configIndex.generation(), zarvel };
        calls.bits[id >> 6] |= quint64(1) << (id & 63);
    }
    mutable StraightCalls m_straightMetrics;
    mutable StraightCalls m_straightMetricsNoWidget;
    mutable StraightOutside m_straightMetricsOutside;

    // Metrics that the configuration answers for a widget's class alone (or
    // for no widget), with the DPI scale factor they followed, when they
    // followed one: most calls the dispatch makes its way through are these,
    // and they find their answer here without it. Learned by the dispatch
    // under one build of the configuration index, in a small direct-mapped
    // table by metric and meta-object.
    struct KnownMetric
    {
        const QMetaObject *metaObject = nullptr;
        double factor = 1.0;
        uint pm = 0;
        int value = 0;
        quint32 generation = 0;
        bool used = false;
        bool scaled = false;
    };
    static constexpr uint KnownMetricCount = 256;
    static uint knownMetricSlot(uint pm, const QMetaObject *metaObject)
    {
        return (pm * 7u + uint(quintptr(metaObject) >> 4)) & (KnownMetricCount - 1);
    }
    bool knownPixelMetric(QStyle::PixelMetric pm, const QWidget *widget, int &value) const
    {
        const QMetaObject *metaObject = widget != nullptr ? widget->metaObject() : nullptr;
        const KnownMetric &known = m_knownMetrics[knownMetricSlot(uint(pm), metaObject)];
        if (!known.used || known.pm != uint(pm) || known.metaObject != metaObject
            || known.generation != configIndex.generation() || !configIndex.areMetricsCurrent()
            || (widget != nullptr && (m_flags & (DialogsIgnored | ScrollBarsIgnored)) != 0))
            return false;
        if (known.scaled && zvl_DPIScaleFactor(widget) != known.factor)
            return false;
        value = known.value;
        return true;
    }
    // Called by the dispatch for an answer that depends on nothing but the
    // configuration, the widget's class and, when `scaled`, its DPI.
    void learnKnownPixelMetric(QStyle::PixelMetric pm, const QWidget *widget, int value, bool scaled) const
    {
        const QMetaObject *metaObject = widget != nullptr ? widget->metaObject() : nullptr;
        KnownMetric &known = m_knownMetrics[knownMetricSlot(uint(pm), metaObject)];
        known.metaObject = metaObject;
        known.factor = scaled ? zvl_DPIScaleFactor(widget) : 1.0;
        known.pm = uint(pm);
        known.value = value;
        known.generation = configIndex.generation();
        known.used = true;
        known.scaled = scaled;
    }
    mutable KnownMetric m_knownMetrics[KnownMetricCount];
    mutable StraightCalls m_straightHints;
    mutable StraightCalls m_straightHintsNoWidget;
    mutable StraightOutside m_straightHintsOutside;

public:
    // Title bar background for the derived styles, which pass colours of their own.
    void drawfillTitleBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget, const QColor &frameColor,
                          const QColor &windowColor) const;
    static void drawTitleBarText(QPainter *painter, const QRect &rect, const QColor &color, const QString &text);

    // Tool button labels, menu margins, arrows and icons shared with the
    // classic styles: commonstyle_toolbutton.cpp.
    bool drawToolButtonLabelDp(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;
    static QMargins menuFrameMargins(const QMenu *menu);
    bool drawIndicatorArrowDp(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                              const QWidget *widget) const;
    void drawIcon(const QPixmap &pixmap, QPainter *painter, const QRect &rect) const;
    void drawIconDp(const QPixmap &pixmap, const QStyleOption *opt, QPainter *painter, const QWidget *widget) const;

    static const QColor m_clrCloseButton;
    static const QColor m_clrCloseButtonHighlight;

public:
    // The dock title bar as drawDockWidgetTitle paints it for a docking
    // library's title bar, for any widget (or none).
    void paintDockTitle(const DockTitleBarStyleOption *option, QPainter *painter, const QWidget *widget) const;
    // Layouts that painting, sub-control rectangles and hit tests share.
    void dockWidgetTitleLayout(const QStyleOption *opt, const QWidget *widget, QRect &iconRect, QRect &textRect,
                               QRect &buttonsRect) const;
    void gridHeaderSectionLayout(const GridHeaderStyleOption *opt, const QWidget *widget, QRect &textRect,
                                 QRect &iconRect, QRect &sortRect, QRect &checkRect, QRect &filterRect,
                                 QRect &menuRect) const;
    // Top-left corner of a guide-diamond marker cell at 96 DPI.
    static QPoint guideMarkerPosition(int frameShape, uint marker);

public:
    void beginUpdate(bool update);
    void endUpdate(bool update);
    void updateStyle();
    bool widgetStyleSupport(const QWidget *widget) const
    {
        return widget == nullptr || (m_flags & (DialogsIgnored | ScrollBarsIgnored)) == 0
            || ignoredWidgetSupport(widget);
    }
    bool ignoredWidgetSupport(const QWidget *widget) const;
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const;
    bool showToolTip(const QPoint &globalPos, QWidget *widget);

    void startAnimation(ZarvelAnimation *animation);
    void stopAnimation(const QObject *target);
    ZarvelAnimation *findAnimation(const QObject *target) const;
    void doTimer();
    bool isAnimationTimerActive() const { return m_animations.isTimerActive(); }
    int animationTimerId() const { return m_animations.timerId(); }
    int animationCount() const { return int(m_animations.animations().size()); }

    static bool isUse96Dpi();
    static double dpiScaleFactor(const QWidget *widget);
    static double dpiScaledF(double value, const QWidget *widget);
    static int dpiScaled(int value, const QWidget *widget);
    static int pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *option, const QWidget *widget);
    static QPixmap loadIcon(const QString &name, const QWidget *widget);
    QPixmap loadIcon(const QString &name, const QColor &color, const QWidget *widget) const;
    static QPixmap preparePixmap(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state,
                                 const QWidget *widget);
    static QString sizeStepSuffix(const QWidget *widget);

    QString widgetPixmapName(const QString &className, const QString &id) const;
    // Standard pixmaps per colour state and cached widget pixmaps: commonstylepixmaps.cpp.
    QPixmap standardPixmap(const QString &name, ImageState state, const QWidget *widget) const;
    void updateStandardPixmap(const QString &name, const QWidget *widget);
    QPixmap getCachedPixmap(const QString &className, const QString &id, const QSize &size, const QMargins &margins,
                            const QColor &color = QColor()) const;
    QPixmap getCachedPixmap(const QString &className, const QString &id, const QSize &size, int index, int count,
                            const QMargins &margins, const QColor &color = QColor()) const;
    bool drawWidgetPixmap(const QString &className, const QString &id, const QRect &rect, QPainter *painter,
                          const QMargins &margins = QMargins(), const QColor &color = QColor()) const;
    bool drawWidgetPixmap(const QString &className, const QString &id, const QRect &rect, QPainter *painter, int index,
                          int count, const QMargins &margins = QMargins(), const QColor &color = QColor()) const;
    QHash<QString, QPixmap> &pixmapCache(ImageState state);
    const QHash<QString, QPixmap> &pixmapCache(ImageState state) const;
    QColor stateColor(ImageState state) const;

    // The style that QProxyStyle passes calls on to, read where it keeps it,
    // so that the frequent calls skip its forwarding; QProxyStyle::baseStyle()
    // makes one when there is none yet.
    QStyle *baseStyle() const
    {
        // The style read last while it is still the one kept: being this
        // style's child, it cannot have been deleted unseen.
        if (m_knownBaseStyle != nullptr && *m_baseStyleAddress == static_cast<QObject *>(m_knownBaseStyle))
            return m_knownBaseStyle;
        return readBaseStyle();
    }
    QStyle *readBaseStyle() const;
    // Called when the style gains or loses a child: the known base style may
    // have been deleted or given away.
    void forgetBaseStyle() { m_knownBaseStyle = nullptr; }
    // isZarvelStyle() without a virtual call when this is the common style's
    // own private class, which answers false.
    bool zarvelStyle() const { return !m_ownClass && isZarvelStyle(); }
    // Called by each constructor of the style once the proxy is made.
    void attach(CommonStyle *style);

    // The style answering for the application or a widget through this one:
    // a style-sheet style counts as the common style it wraps.
    static QStyle *effectiveStyle(QStyle *style);

public:
    CommonStyle *q_ptr = nullptr;
    StyleConfig config;
    // The configuration's metrics and hints resolved for the names the
    // dispatch asks; follows `config` through every load and change.
    StyleConfigIndex configIndex;

    // The icons drawn in each state's colour, and those colours, indexed by
    // ImageState.
    std::array<QHash<QString, QPixmap>, ImageStateCount> m_pixmapCaches;

    uchar m_flags = AnimationEnabled;

    std::array<QColor, ImageStateCount> m_stateColors;

    StandardSymbolIcon m_standardSymbolIcon;
    // Drawing hooks are const and start animations while they paint.
    mutable StyleAnimations m_animations;
    // pixelMetricHookFamilies' answers: 0 not asked yet, else 0x80 | bits.
    mutable quint8 m_metricHookFamilies[256] = {};
    // pixelMetricHooksApply's classes, set with m_metricHookFamilies.
    mutable quint64 m_metricHookClasses[256] = {};
    // QProxyStyle's member holding the base style.
    const QPointer<QStyle> *m_baseStyle = nullptr;
    // The address that member holds, read without its guard's checks.
    QObject *const *m_baseStyleAddress = nullptr;
    // The base style as last read, kept only while it is this style's child,
    // so that its deletion or move elsewhere reaches this style as a child
    // event (which clears it): the frequent calls then skip the guard.
    mutable QStyle *m_knownBaseStyle = nullptr;
    // Whether this object is of class CommonStylePrivate itself, not derived.
    bool m_ownClass = false;

private:
    Q_DISABLE_COPY_MOVE(CommonStylePrivate)
};

namespace ZvlPrivate
{
// The arrow of a tool button's arrow type, drawn by the given style.
ZARVEL_BASE_EXPORT void drawArrow(const QStyle *style, const QStyleOptionToolButton *toolbutton, const QRect &rect,
                                  QPainter *painter, const QWidget *widget);
// The option of a grid header or band section (type and version), else null.
const GridHeaderStyleOption *gridHeaderOption(const QStyleOption *opt);
} // namespace ZvlPrivate

#endif // COMMONSTYLE_P_H
