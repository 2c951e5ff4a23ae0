// SPDX-License-Identifier: MIT
#ifndef RIBBONBAR_P_H
#define RIBBONBAR_P_H

#include "ribbonbar.h"
#include "ribbonkeytip_p.h"
#include "ribbonpagehost_p.h"
#include "ribbonpagemetrics_p.h"
#include "ribbontabhost_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qmargins.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtGui/qpixmap.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QPropertyAnimation;
class QKeyEvent;
class QMenu;
QT_END_NAMESPACE

class RibbonBarView;
class RibbonBarBanner;
class RibbonToolTipManager;
class RibbonTitleBarWidget;
class RibbonTabBar;
class RibbonPagePopup;
class RibbonOverflowMenuButton;
class RibbonProgressBar;
class RibbonKeyTip;
class RibbonGroup;
class WindowTitleBar;
class ToggleSwitch;
class RibbonBarPrivate;

// The bar as its pages, groups and controls see it.
class RibbonBarPageHost final : public RibbonPageHost
{
public:
    explicit RibbonBarPageHost(RibbonBarPrivate *bar)
        : m_d(bar)
    { }

    const RibbonPageMetrics &pageMetrics() const override;
    int rowItemHeight() const override;
    int rowItemCount() const override;
    bool simplifiedMode() const override;
    bool isMinimized() const override;
    bool isTitleGroupsVisible() const override;
    Qt::LayoutDirection expandDirection() const override;
    void beginUpdate() override;
    void endUpdate() override;
    void scheduleLayout() override;
    QWidget *pageParent() override;
    void detachPage(RibbonPage *page) override;
    void pageContextChanged() override;
    void updateTitleStrip() override;
    void closePagePopup(RibbonPage *page) override;
    QAction *tabAction(AbstractTab *tab) const override;

private:
    RibbonBarPrivate *m_d;
};

// The bar as its system button, system menu, backstage and search bar see
// it, and its tab row, title strip and page popup.
class RibbonBarHost final : public RibbonTabHost
{
public:
    explicit RibbonBarHost(RibbonBarPrivate *bar)
        : m_d(bar)
    { }

    RibbonBar *bar() const override;
    QWidget *barWidget() const override;
    QWidget *material() const override;
    QWidget *titleStrip() const override;
    QWidget *tabRow() const override;
    RibbonSystemButton *systemButton() const override;
    int rowItemHeight() const override;
    int backstageViewTop() const override;
    void setBackstageViewVisible(bool visible) override;
    RibbonQuickAccessBar *quickAccessBar() const override;
    int pageCount() const override;
    RibbonPage *page(int index) const override;

    bool isMinimized() const override;
    void setMinimized(bool minimized) override;
    bool isBackstageVisible() const override;
    bool isContextualTabsVisible() const override;
    WindowTitleBar *windowTitleBar() const override;
    RibbonPage *currentPage() const override;
    void setCurrentPageIndex(int index) override;
    bool isPagePopupVisible() const override;
    void showPagePopup(RibbonPage *page) override;
    void hidePagePopup() override;
    void updateTitleBarPalette() override;

private:
    RibbonBarPrivate *m_d;
};

// The bar's state and the metrics that pages, groups and controls read. A
// parentless object: it filters the application's events for the bar.
class ZARVEL_RIBBON_EXPORT RibbonBarPrivate : public QObject
{
    Q_OBJECT
public:
    RibbonBarPrivate();
    ~RibbonBarPrivate() override;

    static RibbonBarPrivate *get(RibbonBar *bar) { return bar->d_func(); }
    static const RibbonBarPrivate *get(const RibbonBar *bar) { return bar->d_func(); }

    void init();
    static RibbonBar *findRibbonBar(const QWidget *widget);

    QWidget *material() const;
    QWidget *getPageParent();
    bool isUpdating() const;

    // Minimised ribbon: the current page shown in the popup under the tabs.
    void showPagePopup(RibbonPage *page);
    void hidePagePopup();
    bool isPagePopupVisible() const;

    WindowTitleBar *findTitleBar() const;
    bool isTitleBarCustomizationSupported() const;
    void updateTitleBar();
    void setBackstageViewVisible(bool visible);

    // The funnel of every state change: metricsChanged marks the metrics and
    // every control dirty; the bar lays out when no outer bracket is open.
    void changed(bool metricsChanged);
    // A change to a shown ribbon (a text, a label, a hidden bar) relayouts
    // once the present batch of changes is done: several changes in a row
    // cost one layout.
    void scheduleLayout();
    // The tab row is one stop of the Tab chain, its current tab, followed by
    // the current page's controls in the order they stand.
    void updateFocusChain();
    void setMetricsDirty();
    void preparePages();

    void createRibbonTitleBarWidget();
    void deleteRibbonTitleBarWidget();
    void createSystemButton(const QIcon &icon, const QString &text);
    QMenu *createContextMenu();

    // Layout and metrics (ribbonbar_layout.cpp).
    void updateMetrics();
    void updateLayoutRects();
    void updateLayout();
    void layoutCorner();
    void updateOverflowButton();
    void updateActivePageLayout(RibbonPage *page, bool animated);
    void updateTitleBarPalette();
    void updateTitleBarWidget();
    int calcTabBarHeight() const;
    int titleBarHeight() const;
    int extendedTitleBarHeight() const;
    int rowItemHeight() const;
    int rowItemCount() const;
    QMargins pageContentMargins() const;
    QMargins groupContentMargins() const;
    int groupTitleHeight() const;
    QFont getPageFont() const;
    void updateFont(RibbonPage *page) const;
    int calcGroupTitleHeight() const;
    QRect getPageFrameRect() const;
    int backstageViewTop() const;
    QSize calcSizeHint() const;

    // Key tips (ribbonbar_keytips.cpp).
    void setKeyTipsActive(bool active);
    void showKeyTips(QWidget *level);
    void hideKeyTips();
    void createKeyTips();
    void createGroupKeyTips();
    void createWidgetKeyTips(RibbonGroup *group, QWidget *widget, const QString &prefix, const QRect &pageRect,
                             bool groupVisible);
    void createPopupKeyTips(QMenu *menu);
    void calcPositionKeyTips();
    // True when a tab was chosen; *matched tells whether any tip took the key.
    bool pressTipCharEvent(const QKeyEvent *event, bool *matched = nullptr);
    void keyTipsStepBack();
    bool keyTipsEventFilter(QObject *object, QEvent *event);

public Q_SLOTS:
    void toggledCustomizeBar();
    void toggledQuickAccessBarPos();
    void toggledMinimized();
    void toggledSimplifiedMode(bool checked);
    void currentChanged(int index);
    void currentAboutToBeChanged(int index, bool &changed);
    void activePageAnimationFinished();
    void activePageAnimationValueChanged(const QVariant &value);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

public:
    RibbonBar *m_bar = nullptr;
    bool m_metricsDirty = true;
    QMargins m_pageContentMargins;
    QMargins m_groupContentMargins;
    std::unique_ptr<QPropertyAnimation> m_activePageAnimation;
    RibbonBarView *m_material = nullptr;
    int m_rowItemHeight = -1;
    int m_groupTitleHeight = 0;
    // The three values above as the pages read them.
    RibbonPageMetrics m_pageMetrics;
    RibbonBarPageHost m_pageHost{this};
    // Outlives the body of ~RibbonBarPrivate, which takes the system button
    // and the title strip down while the bar can still be found; gone with
    // the private, before the widget bases run down the rest.
    RibbonBarHost m_host{this};
    QRect m_tabBarRect;
    QRect m_titleBarWidgetRect;
    QRect m_activePageRect;
    QRect m_pageFrameRect;
    QRect m_logoRect;
    QRect m_overflowButtonRect;
    QRect m_quickAccessBarRect;
    QRect m_progressBarRect;
    mutable QSize m_sizeHint = QSize(-1, -1);
    RibbonToolTipManager *m_toolTipManager = nullptr;
    RibbonTitleBarWidget *m_titleBarWidget = nullptr;
    // Handed out to hosts, which may delete them any time: guarded.
    QPointer<QAction> m_simplifiedAction;
    RibbonTabBar *m_tabBar = nullptr;
    RibbonPagePopup *m_pagePopup = nullptr;
    QPointer<RibbonQuickAccessBar> m_quickAccessBar;
    // A plain widget pointer: the bar still sees the progress bar's events
    // while it is being destroyed, when it is no progress bar any more.
    QPointer<QWidget> m_progressBar;
    QPointer<RibbonSystemButton> m_systemButton;
    RibbonBarBanner *m_logo = nullptr;
    RibbonOverflowMenuButton *m_overflowButton = nullptr;
    QList<QPointer<QWidget>> m_backstageHiddenWidgets;
    QList<QPointer<QAction>> m_backstageHiddenActions;
    bool m_frameThemeEnabled = false;
    bool m_savedSysMenuButtonVisible = true;
    bool m_contextualTabsVisible = true;
    bool m_minimizationEnabled = true;
    bool m_simplifiedMode = false;
    Qt::LayoutDirection m_expandDirection = Qt::RightToLeft;
    bool m_minimized = false;
    bool m_keyTipsShowing = false;
    bool m_altArmed = false;
    bool m_keyTipsComplement = true;
    bool m_keyTipsEnabled = true;
    bool m_titleGroupsVisible = true;
    QPointer<QWidget> m_focusBeforeKeyTips;
    RibbonBar::BarPosition m_quickAccessBarPosition = RibbonBar::TopPosition;
    // Guarded: a level (a menu, a page) or a tip may be deleted meanwhile.
    QList<QPointer<RibbonKeyTip>> m_keyTips;
    QList<QPointer<QWidget>> m_keyTipLevels;
    int m_keyTipCharsTyped = 0;
    QPixmap m_titleBackground;
    // Typed pointers are valid while their guards are set. The dialog is
    // parented to the bar's parent: it may outlive the bar, or go first.
    QPointer<QObject> m_customizeManager;
    RibbonCustomizeManager *m_customizeManagerPtr = nullptr;
    QPointer<QWidget> m_customizeDialog;
    RibbonCustomizeDialog *m_customizeDialogPtr = nullptr;
    // The customize layer sits above the bar and fills these in when the
    // library loads.
    static RibbonCustomizeManager *(*s_createCustomizeManager)(RibbonBar *bar);
    static RibbonCustomizeDialog *(*s_createCustomizeDialog)(RibbonBar *bar);
    // page: 0 the quick access bar page, 1 the ribbon page, -1 as it was.
    static void (*s_runCustomizeDialog)(RibbonCustomizeDialog *dialog, int page);
    void runCustomizeDialog(int page);
    int m_rowItemCount = 3;
    int m_updateCount = 0;
    bool m_layoutScheduled = false;
    // A layout was asked for while the bar was hidden.
    bool m_layoutPending = false;
    bool m_destroying = false;
    // Above 0 while a removal or move lets the tab bar pick the current page.
    int m_pageSetChanging = 0;
};

#endif // RIBBONBAR_P_H
