// SPDX-License-Identifier: MIT
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonbackstageview.h"
#include <ribbonbarbanner_p.h>
#include "ribbonbarview_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonoverflowmenubutton_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpagepopup_p.h"
#include <ribbonprogressbar.h>
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemmenu.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"
#include <ribbontooltipmanager_p.h>

#include <commonstyle.h>
#include <toggleswitch.h>
#include <windowtitlebar.h>
#include <zarvelribbonlogging_p.h>
#include <zarvelsignalflag_p.h>
#include <zarvelwidgetdata_p.h>

#include <QtCore/qpropertyanimation.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenu.h>

#include <algorithm>

// Object names by which the customize dialog learns which page to open on.
static const char *const CustomizeQuickAccessBarName = "customizeQAToolBar";
static const char *const CustomizeRibbonBarName = "customizeRibbonBar";

// CommonStyle keeps its additional hints in an enum of its own, while QStyle::styleHint takes a
// QStyle::StyleHint. The cast lets those values go through the ordinary virtual call, so the bar
// can query whatever style it has without first casting it to CommonStyle.
static QStyle::StyleHint styleHintEx(CommonStyle::StyleHintEx hint)
{
    return static_cast<QStyle::StyleHint>(hint);
}

/* RibbonBarPageHost */

const RibbonPageMetrics &RibbonBarPageHost::pageMetrics() const
{
    return m_d->m_pageMetrics;
}

int RibbonBarPageHost::rowItemHeight() const
{
    return m_d->m_bar->rowItemHeight();
}

int RibbonBarPageHost::rowItemCount() const
{
    return m_d->m_bar->rowItemCount();
}

bool RibbonBarPageHost::simplifiedMode() const
{
    return m_d->m_bar->simplifiedMode();
}

bool RibbonBarPageHost::isMinimized() const
{
    return m_d->m_bar->isMinimized();
}

bool RibbonBarPageHost::isTitleGroupsVisible() const
{
    return m_d->m_bar->isTitleGroupsVisible();
}

Qt::LayoutDirection RibbonBarPageHost::expandDirection() const
{
    return m_d->m_bar->expandDirection();
}

// Pages share the bar's one update counter. A page change made inside a bracket that the bar has
// already opened therefore adds no layout of its own; the work waits for the outermost endUpdate.
void RibbonBarPageHost::beginUpdate()
{
    m_d->m_bar->beginUpdate();
}

void RibbonBarPageHost::endUpdate()
{
    m_d->m_bar->endUpdate();
}

// For callers that may ask many times in a row: the requests are merged and the layout runs later
// from the event loop, so the geometry is not yet current when this returns.
void RibbonBarPageHost::scheduleLayout()
{
    m_d->scheduleLayout();
}

// The answer changes with the minimized state, so a caller should ask again after a switch and not
// keep the pointer.
QWidget *RibbonBarPageHost::pageParent()
{
    return m_d->getPageParent();
}

void RibbonBarPageHost::detachPage(RibbonPage *page)
{
    m_d->m_bar->detachPage(page);
}

void RibbonBarPageHost::pageContextChanged()
{
    // The last tab of a header makes room for its title: its width changes
    // with the title even when the tabs stay the same.
    if (m_d->m_tabBar)
        m_d->m_tabBar->setLayoutDirty();
    m_d->scheduleLayout();
}

void RibbonBarPageHost::updateTitleStrip()
{
    if (m_d->m_titleBarWidget)
        m_d->m_titleBarWidget->update();
}

// Acts when the page is a direct child of the popup, which is where preparePages puts it while the
// ribbon is minimized. With the page in the ribbon itself the cast gives null and nothing happens.
// The page must not be null.
void RibbonBarPageHost::closePagePopup(RibbonPage *page)
{
    if (auto *popup = qobject_cast<RibbonPagePopup *>(page->parentWidget()))
        popup->close();
}

// The cast is unchecked, so the tab passed in has to be a RibbonTab.
QAction *RibbonBarPageHost::tabAction(AbstractTab *tab) const
{
    return static_cast<RibbonTab *>(tab)->defaultAction();
}

/* RibbonBarHost */

RibbonBar *RibbonBarHost::bar() const
{
    return m_d->m_bar;
}

QWidget *RibbonBarHost::barWidget() const
{
    return m_d->m_bar;
}

QWidget *RibbonBarHost::material() const
{
    return m_d->material();
}

QWidget *RibbonBarHost::titleStrip() const
{
    return m_d->m_titleBarWidget;
}

QWidget *RibbonBarHost::tabRow() const
{
    return m_d->m_tabBar;
}

RibbonSystemButton *RibbonBarHost::systemButton() const
{
    return m_d->m_bar->systemButton();
}

int RibbonBarHost::rowItemHeight() const
{
    return m_d->rowItemHeight();
}

int RibbonBarHost::backstageViewTop() const
{
    return m_d->backstageViewTop();
}

void RibbonBarHost::setBackstageViewVisible(bool visible)
{
    m_d->setBackstageViewVisible(visible);
}

RibbonQuickAccessBar *RibbonBarHost::quickAccessBar() const
{
    return m_d->m_bar->quickAccessBar();
}

int RibbonBarHost::pageCount() const
{
    return m_d->m_bar->pageCount();
}

RibbonPage *RibbonBarHost::page(int index) const
{
    return m_d->m_bar->page(index);
}

bool RibbonBarHost::isMinimized() const
{
    return m_d->m_bar->isMinimized();
}

void RibbonBarHost::setMinimized(bool minimized)
{
    m_d->m_bar->setMinimized(minimized);
}

bool RibbonBarHost::isBackstageVisible() const
{
    return m_d->m_bar->isBackstageVisible();
}

bool RibbonBarHost::isContextualTabsVisible() const
{
    return m_d->m_bar->isContextualTabsVisible();
}

// Null when the bar's parent is not a window, so callers have to test the result.
WindowTitleBar *RibbonBarHost::windowTitleBar() const
{
    return m_d->findTitleBar();
}

RibbonPage *RibbonBarHost::currentPage() const
{
    return m_d->m_bar->currentPage();
}

void RibbonBarHost::setCurrentPageIndex(int index)
{
    m_d->m_bar->setCurrentPageIndex(index);
}

bool RibbonBarHost::isPagePopupVisible() const
{
    return m_d->isPagePopupVisible();
}

void RibbonBarHost::showPagePopup(RibbonPage *page)
{
    m_d->showPagePopup(page);
}

void RibbonBarHost::hidePagePopup()
{
    m_d->hidePagePopup();
}

void RibbonBarHost::updateTitleBarPalette()
{
    m_d->updateTitleBarPalette();
}

/* RibbonBarPrivate */

RibbonBarPrivate::RibbonBarPrivate()
{
    // The filter is on the application because key tips and MDI subwindows need events sent to
    // objects other than the bar. It is installed before the RibbonBar constructor sets m_bar;
    // eventFilter's null test covers that gap.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_activePageAnimation = std::make_unique<QPropertyAnimation>();
    connect(m_activePageAnimation.get(), &QPropertyAnimation::finished, this, &RibbonBarPrivate::activePageAnimationFinished);
    connect(m_activePageAnimation.get(), &QPropertyAnimation::valueChanged, this,
            &RibbonBarPrivate::activePageAnimationValueChanged);
}

// The application filter goes first, so that events sent during the teardown no longer reach this
// object. The title strip and the material are deleted by hand; deleting a child widget also takes
// it out of its parent's list, so Qt does not delete it a second time.
RibbonBarPrivate::~RibbonBarPrivate()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    deleteRibbonTitleBarWidget();
    delete m_material;
    m_material = nullptr;
    m_activePageAnimation.reset();
}

// Needs m_bar to be set. The order matters: the popup and the material have to exist before the
// logo and the overflow button are made, because getPageParent returns one of those two as their
// parent. The tab bar's signals are connected before any page can be inserted, so the first page
// already goes through currentChanged.
void RibbonBarPrivate::init()
{
    RibbonBar *bar = m_bar;
    bar->setBackgroundRole(QPalette::Window);
    m_toolTipManager = new RibbonToolTipManager(this);
    m_pagePopup = new RibbonPagePopup(bar);
    m_material = new RibbonBarView(bar);
    m_tabBar = new RibbonTabBar(bar);
    connect(m_tabBar, &AbstractTabBar::currentChanged, this, &RibbonBarPrivate::currentChanged);
    connect(m_tabBar, &AbstractTabBar::currentAboutToBeChanged, this, &RibbonBarPrivate::currentAboutToBeChanged);
    m_logo = new RibbonBarBanner(getPageParent());
    m_logo->hide();
    m_overflowButton = new RibbonOverflowMenuButton(getPageParent());
    m_overflowButton->setPopupMode(QToolButton::InstantPopup);
    m_overflowButton->hide();
    createRibbonTitleBarWidget();
    // On platforms with a global menu bar, such as macOS, a native QMenuBar hands its menus to the
    // system and does not show as a widget in the window. The ribbon has to stay a real widget to
    // hold its tabs and pages.
    bar->setNativeMenuBar(false);
    bar->setAttribute(Qt::WA_Hover, true);
    bar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

// Climbs from the widget's parent, so a bar passed in does not find itself. A title strip on the
// way answers with the bar it serves, which also works when the strip sits somewhere other than
// under the bar. A strip without a bar does not end the search; the climb goes on above it.
RibbonBar *RibbonBarPrivate::findRibbonBar(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *bar = qobject_cast<RibbonBar *>(parent))
            return bar;
        if (auto *title = qobject_cast<RibbonTitleBarWidget *>(parent)) {
            if (title->ribbonBar())
                return title->ribbonBar();
        }
    }
    return nullptr;
}

QWidget *RibbonBarPrivate::material() const
{
    return m_material;
}

// The one place that decides where pages live: in the popup while minimized, in the material
// otherwise. init and preparePages both rely on it, so m_minimized must already hold the new state
// when preparePages runs.
QWidget *RibbonBarPrivate::getPageParent()
{
    if (m_minimized)
        return m_pagePopup;
    return m_material;
}

bool RibbonBarPrivate::isUpdating() const
{
    return m_updateCount > 0;
}

void RibbonBarPrivate::showPagePopup(RibbonPage *page)
{
    Q_UNUSED(page);
    // The popup takes the size of the page frame and opens under the tab row. QRect::bottom() is
    // top + height - 1, so for a tab row at y 30 with height 24 the popup starts at y 53, on the
    // row's last pixel line, and leaves no gap. The page argument is not needed, since the pages
    // are already children of the popup.
    const QPoint pos = m_bar->mapToGlobal(QPoint(m_pageFrameRect.left(), m_tabBarRect.bottom()));
    m_pagePopup->popup(QRect(pos, m_pageFrameRect.size()));
}

void RibbonBarPrivate::hidePagePopup()
{
    if (m_pagePopup->isVisible())
        m_pagePopup->hide();
}

bool RibbonBarPrivate::isPagePopupVisible() const
{
    return m_pagePopup->isVisible();
}

// Looks at the direct parent alone. A ribbon nested deeper, inside a plain widget of the window,
// gets null even if that window has a title bar.
WindowTitleBar *RibbonBarPrivate::findTitleBar() const
{
    QWidget *parent = m_bar->parentWidget();
    if (!parent || !parent->isWindow())
        return nullptr;
    return WindowTitleBar::find(parent);
}

// True when the bar is installed as the menu bar of its parent's layout, as
// QMainWindow::setMenuBar does. A bar merely placed in a layout as an ordinary item does not
// qualify, so the frame theme has to be enabled after the bar is installed.
bool RibbonBarPrivate::isTitleBarCustomizationSupported() const
{
    QWidget *parent = m_bar->parentWidget();
    return parent && parent->layout() && parent->layout()->menuBar() == m_bar;
}

// Runs for the frame theme or for acrylic and does nothing when both are off. The style's frame
// hints are applied for the frame theme alone; with just acrylic, the title bar is shown and
// repainted but its frame settings stay as they are. event calls this again after a style change,
// since the hints belong to the style.
void RibbonBarPrivate::updateTitleBar()
{
    WindowTitleBar *titleBar = findTitleBar();
    if (!titleBar || (!m_frameThemeEnabled && !m_bar->isAcrylicEnabled()))
        return;
    if (m_frameThemeEnabled) {
        QStyle *style = m_bar->style();
        const bool styled = style->styleHint(styleHintEx(CommonStyle::SH_RibbonStyledFrame)) != 0;
        titleBar->setExtendViewIntoTitleBar(styled);
        titleBar->setStyledFrame(styled);
        titleBar->setSysMenuButtonVisible(style->styleHint(styleHintEx(CommonStyle::SH_RibbonSysMenuButtonVisible))
                                          != 0);
    }
    titleBar->setVisible(true);
    titleBar->update(QRect());
}

// Hides the tab row, the quick access bar, the system button and the simplified switch while the
// backstage is open, if the style asks for it. What was hidden here is recorded, so closing does
// not reveal something the host had hidden itself. Showing and hiding should alternate, because
// each show saves the title bar's menu button state anew.
void RibbonBarPrivate::setBackstageViewVisible(bool visible)
{
    if (m_bar->style()->styleHint(styleHintEx(CommonStyle::SH_RibbonBackstageHideTabs)) == 0)
        return;
    m_bar->beginUpdate();
    WindowTitleBar *titleBar = findTitleBar();
    if (visible) {
        const QList<QWidget *> widgets = { m_tabBar, m_quickAccessBar, m_systemButton };
        for (QWidget *widget : widgets) {
            // isHidden reads the widget's own flag and not whether it is on screen, so a widget in
            // a window not yet shown is recorded too. The system button is null until
            // addSystemButton has made it.
            if (widget && !widget->isHidden()) {
                m_backstageHiddenWidgets.append(widget);
                widget->hide();
            }
        }
        if (m_simplifiedAction && m_simplifiedAction->isVisible()) {
            m_backstageHiddenActions.append(m_simplifiedAction);
            m_simplifiedAction->setVisible(false);
        }
        if (titleBar) {
            m_savedSysMenuButtonVisible = titleBar->isSysMenuButtonVisible();
            titleBar->setSysMenuButtonVisible(false);
        }
    } else {
        // The lists hold QPointers, because the host may delete a widget or an action while the
        // backstage is open; such entries have become null and are skipped.
        for (const QPointer<QWidget> &widget : std::as_const(m_backstageHiddenWidgets)) {
            if (widget)
                widget->show();
        }
        for (const QPointer<QAction> &action : std::as_const(m_backstageHiddenActions)) {
            if (action)
                action->setVisible(true);
        }
        m_backstageHiddenWidgets.clear();
        m_backstageHiddenActions.clear();
        if (titleBar)
            titleBar->setSysMenuButtonVisible(m_savedSysMenuButtonVisible);
    }
    m_bar->endUpdate();
}

// The common end of most setters. With metricsChanged the cached metrics and size hint are dropped
// and the controls of every group are marked dirty, which is needed when item sizes may differ, as
// after a font or mode change. Without it, the existing measurements are laid out again.
// updateGeometry tells the parent layout that the bar's height may be new.
void RibbonBarPrivate::changed(bool metricsChanged)
{
    m_bar->beginUpdate();
    if (metricsChanged) {
        setMetricsDirty();
        const QList<RibbonPage *> pages = m_bar->pages();
        for (RibbonPage *page : pages) {
            for (RibbonGroup *group : page->groups())
                RibbonGroupPrivate::get(group)->setControlsDirty();
        }
    }
    m_bar->updateGeometry();
    // The layout happens here, unless a caller further out still holds a bracket; then it waits
    // for that one.
    m_bar->endUpdate();
}

// Merges requests: three calls before the event loop runs give one call of changed. The queued
// call is bound to this object, so Qt drops it if the object is destroyed first.
void RibbonBarPrivate::scheduleLayout()
{
    if (m_layoutScheduled || m_destroying)
        return;
    m_layoutScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the layout runs, so that a request made during the layout is queued
            // again and not swallowed.
            m_layoutScheduled = false;
            changed(false);
        },
        Qt::QueuedConnection);
}

// Rebuilds the Tab key order for the current page: the tab bar first, then the focusable widgets
// of each visible, unreduced group in the order its controls have. Has to run again when the
// current page changes, since the chain covers one page.
void RibbonBarPrivate::updateFocusChain()
{
    if (!m_tabBar || m_destroying)
        return;
    const int current = m_tabBar->currentIndex();
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (AbstractTab *tab = m_tabBar->tabAt(i))
            tab->setFocusPolicy(i == current ? Qt::StrongFocus : Qt::NoFocus);
    }
    AbstractTab *tab = m_tabBar->tabAt(current);
    RibbonPage *page = m_bar->currentPage();
    // Qt links the tab order only between widgets of the same window. While the ribbon is
    // minimized the page sits in the popup, a window of its own, so there is no chain to build.
    if (!tab || !page || page->window() != tab->window())
        return;
    // The chain starts at the bar, the one Tab stop of the tab row: the
    // Tab key goes on from there past the bar's own widgets.
    QList<QWidget *> chain{ m_tabBar };
    for (RibbonGroup *group : page->groups()) {
        if (group->isHidden() || group->isReduced())
            continue;
        for (RibbonControl *control : RibbonGroupPrivate::get(group)->controlsOrdered()) {
            // A control that is parented elsewhere than in its group is not reached by walking
            // this group on screen, so it gets no place in the chain.
            if (control->isHidden() || control->parentWidget() != group)
                continue;
            QList<QWidget *> candidates{ control };
            candidates += control->findChildren<QWidget *>();
            // findChildren lists a widget ahead of its descendants, so an outer widget is already
            // in taken when its inner ones come up. For an editable combo box the box is taken and
            // its line edit is then found to be inside it.
            QList<QWidget *> taken;
            for (QWidget *widget : std::as_const(candidates)) {
                // A combo box's list is a window of its own.
                if (!(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden() || widget->window() != tab->window())
                    continue;
                // A compound widget (an editable combo box) is one stop.
                const bool inside = std::any_of(taken.cbegin(), taken.cend(),
                                                [widget](QWidget *outer) { return outer->isAncestorOf(widget); });
                if (!inside)
                    taken << widget;
            }
            chain += taken;
        }
    }
    // setTabOrder links two widgets at a time: a chain of A, B, C is set as A to B, then B to C.
    // Going from front to back matters, because each call moves its second widget to directly
    // after the first.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void RibbonBarPrivate::setMetricsDirty()
{
    m_metricsDirty = true;
    m_sizeHint = QSize(-1, -1);
}

// Moves the pages, the logo and the overflow button to the parent that fits the minimized state.
// Those already there are left alone, so calling it again costs little. After the move, the
// current tab's page is the one made visible.
void RibbonBarPrivate::preparePages()
{
    QWidget *parent = getPageParent();
    const int count = m_tabBar->count();
    for (int i = 0; i < count; ++i) {
        RibbonPage *page = m_bar->page(i);
        if (!page || page->parentWidget() == parent)
            continue;
        // Qt hides a created widget it re-parents, through the page's own
        // setVisible: the guard keeps that from hiding the tab.
        RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
        ++pd->m_setVisibleGuard;
        page->setParent(parent);
        page->setVisible(m_tabBar->tabAt(i)->isCurrent());
        --pd->m_setVisibleGuard;
    }
    const QList<QWidget *> widgets = { m_logo, m_overflowButton };
    for (QWidget *widget : widgets) {
        if (widget->parentWidget() == parent)
            continue;
        // setParent hides the widget, so its state is read beforehand and put back afterwards.
        // isHidden is used because it holds even while the whole window is off screen, where
        // isVisible would be false for everything.
        const bool hidden = widget->isHidden();
        widget->setParent(parent);
        widget->setVisible(!hidden);
    }
}

// Builds the title strip with the quick access bar, hidden at first, and the switch for simplified
// mode. The early return keeps it to one strip per bar.
void RibbonBarPrivate::createRibbonTitleBarWidget()
{
    if (m_titleBarWidget)
        return;
    m_titleBarWidget = new RibbonTitleBarWidget(m_bar);
    m_quickAccessBar = new RibbonQuickAccessBar;
    m_quickAccessBar->setObjectName(QStringLiteral("zvl_Ribbon_Quick_Access_Bar"));
    m_titleBarWidget->addWidget(m_quickAccessBar, 0);
    m_quickAccessBar->hide();

    m_simplifiedAction = new QAction(RibbonBar::tr_compatible(ZvlRibbonSimplifiedRibbonActionString), m_bar);
    m_simplifiedAction->setToolTip(RibbonBar::tr_compatible(ZvlRibbonSimplifiedRibbonActionToolTipsString));
    m_simplifiedAction->setCheckable(true);
    auto *toggle = new ToggleSwitch;
    toggle->setTextAlignment(Qt::AlignRight);
    // The switch keeps the size it first measured: it takes its label before
    // the title strip measures it, or shows only "Off" and "On".
    toggle->setDefaultAction(m_simplifiedAction);
    m_titleBarWidget->addWidgetToRightSide(toggle, 0);
    // Closes a loop that ends by itself: toggling calls setSimplifiedMode, which checks the action
    // again. The mode is stored by then, so a repeated call finds nothing to change and returns.
    connect(m_simplifiedAction, &QAction::toggled, this, &RibbonBarPrivate::toggledSimplifiedMode);
}

// The window's title bar has to let go of its widget before the strip is deleted, or it would keep
// a pointer to freed memory. m_quickAccessBar is cleared along with the strip that held it,
// because quickAccessBar() hands that pointer out.
void RibbonBarPrivate::deleteRibbonTitleBarWidget()
{
    if (!m_titleBarWidget)
        return;
    if (WindowTitleBar *titleBar = findTitleBar()) {
        titleBar->setWidget(nullptr, WindowTitleBar::AlignLeft);
        titleBar->removeAndDelete();
    }
    m_titleBarWidget->setParent(nullptr);
    delete m_titleBarWidget;
    m_titleBarWidget = nullptr;
    m_quickAccessBar = nullptr;
}

// Makes the button and its action, which the bar owns, and puts the button to the left of the
// tabs. Needs the tab bar. With a null icon, one is put together from two built-in pixmaps of
// different sizes; their disabled rendering is stored as the normal state, so the button looks
// greyed although it is enabled.
void RibbonBarPrivate::createSystemButton(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(text, m_bar);
    if (icon.isNull()) {
        QIcon made;
        made.addPixmap(QIcon(QStringLiteral(":/res/zarvel.png")).pixmap(QSize(64, 56), QIcon::Disabled, QIcon::Off),
                       QIcon::Normal, QIcon::Off);
        made.addPixmap(
            QIcon(QStringLiteral(":/res/zarvellogo32x32.png")).pixmap(QSize(32, 32), QIcon::Disabled, QIcon::Off),
            QIcon::Normal, QIcon::Off);
        action->setIcon(made);
    } else {
        action->setIcon(icon);
    }
    m_systemButton = new RibbonSystemButton(m_bar);
    m_systemButton->setAutoRaise(true);
    m_systemButton->setFocusPolicy(Qt::NoFocus);
    m_systemButton->setDefaultAction(action);
    m_systemButton->setPopupMode(QToolButton::InstantPopup);
    // Left unset, iconText() is derived from the text with the mnemonic marker stripped. Setting
    // it keeps the text whole: "&File" stays "&File" and does not become "File".
    action->setIconText(action->text());
    m_tabBar->addWidgetToLeftSide(m_systemButton, 0, Qt::Alignment());
}

// Builds a new menu on each call, or returns null while the backstage is open. The menu is a child
// of the bar, so a caller that does not dispose of it leaves it there until the bar goes;
// contextMenuEvent takes care of that.
QMenu *RibbonBarPrivate::createContextMenu()
{
    if (m_bar->isBackstageVisible())
        return nullptr;
    auto *menu = new QMenu(m_bar);
    if (m_quickAccessBar && !m_quickAccessBar->isHidden()) {
        // The customize button alone is no command to customize.
        if (m_quickAccessBar->visibleCount() > 0) {
            QAction *customize
                = menu->addAction(RibbonBar::tr_compatible(ZvlRibbonCustomizeQuickAccessToolBarDotString));
            customize->setObjectName(QLatin1String(CustomizeQuickAccessBarName));
            connect(customize, &QAction::triggered, this, &RibbonBarPrivate::toggledCustomizeBar);
            // The entry names the place the bar would move to, not where it is: at the top
            // position it offers to show it below the ribbon.
            const char *text = m_quickAccessBarPosition == RibbonBar::TopPosition
                ? ZvlRibbonShowQuickAccessToolBarBelowString
                : ZvlRibbonShowQuickAccessToolBarAboveString;
            QAction *position = menu->addAction(RibbonBar::tr_compatible(text));
            position->setObjectName(QLatin1String(CustomizeRibbonBarName));
            connect(position, &QAction::triggered, this, &RibbonBarPrivate::toggledQuickAccessBarPos);
        }
        menu->addSeparator();
    }
    QAction *customize = menu->addAction(RibbonBar::tr_compatible(ZvlRibbonCustomizeActionString));
    customize->setObjectName(QLatin1String(CustomizeRibbonBarName));
    connect(customize, &QAction::triggered, this, &RibbonBarPrivate::toggledCustomizeBar);
    QAction *minimize = menu->addAction(RibbonBar::tr_compatible(ZvlRibbonMinimizeActionString));
    minimize->setCheckable(true);
    minimize->setChecked(m_minimized);
    minimize->setVisible(m_minimizationEnabled);
    // Connected to triggered, which setChecked does not emit, so setting the check mark above
    // cannot minimize the ribbon. The slot flips the bar's state at that moment and does not read
    // the check mark.
    connect(minimize, &QAction::triggered, this, &RibbonBarPrivate::toggledMinimized);
    return menu;
}

// Hooks through which the customize manager and dialog are made, so the bar does not have to know
// their code. They stay null until something sets them, and each use tests for that:
// customizeManager and customizeDialog then return null and the dialog does not run.
RibbonCustomizeManager *(*RibbonBarPrivate::s_createCustomizeManager)(RibbonBar *) = nullptr;
RibbonCustomizeDialog *(*RibbonBarPrivate::s_createCustomizeDialog)(RibbonBar *) = nullptr;
void (*RibbonBarPrivate::s_runCustomizeDialog)(RibbonCustomizeDialog *, int) = nullptr;

RibbonCustomizeManager *RibbonBar::customizeManager()
{
    Q_D(RibbonBar);
    if (!d->m_customizeManager && RibbonBarPrivate::s_createCustomizeManager)
        RibbonBarPrivate::s_createCustomizeManager(this); // registers itself
    // The factory's return value is not used; it has to register the manager in both members. The
    // typed pointer is handed out just while m_customizeManager is set. customizeDialog works the
    // same way.
    return d->m_customizeManager ? d->m_customizeManagerPtr : nullptr;
}

RibbonCustomizeDialog *RibbonBar::customizeDialog()
{
    Q_D(RibbonBar);
    if (!d->m_customizeDialog && RibbonBarPrivate::s_createCustomizeDialog)
        RibbonBarPrivate::s_createCustomizeDialog(this); // registers itself
    return d->m_customizeDialog ? d->m_customizeDialogPtr : nullptr;
}

void RibbonBar::showCustomizeDialog()
{
    Q_D(RibbonBar);
    d->runCustomizeDialog(-1);
}

// The page is 0 for the quick access bar, 1 for the ribbon and -1 from showCustomizeDialog, where
// no entry chose one. Does nothing if no dialog could be made.
void RibbonBarPrivate::runCustomizeDialog(int page)
{
    if (RibbonCustomizeDialog *dialog = m_bar->customizeDialog()) {
        if (s_runCustomizeDialog)
            s_runCustomizeDialog(dialog, page);
    }
}

void RibbonBarPrivate::toggledCustomizeBar()
{
    // The quick access bar's entry opens its own page, the ribbon's entry
    // the ribbon page.
    const QObject *entry = sender();
    // sender() is null when the slot is called directly and not by a signal; that case opens the
    // ribbon page.
    const bool quickAccess = entry && entry->objectName() == QLatin1String(CustomizeQuickAccessBarName);
    runCustomizeDialog(quickAccess ? 0 : 1);
}

void RibbonBarPrivate::toggledQuickAccessBarPos()
{
    m_bar->setQuickAccessBarPosition(m_quickAccessBarPosition == RibbonBar::TopPosition ? RibbonBar::BottomPosition
                                                                                        : RibbonBar::TopPosition);
}

void RibbonBarPrivate::toggledMinimized()
{
    m_bar->setMinimized(!m_bar->isMinimized());
}

void RibbonBarPrivate::toggledSimplifiedMode(bool checked)
{
    m_bar->setSimplifiedMode(checked);
}

// Shows the page at index and hides all others. A tab whose page is being removed has no page any
// more, hence the null test. The new page is laid out before it is made visible, so it does not
// appear with old geometry first. The signals come last, when the bar is already in its new state.
void RibbonBarPrivate::currentChanged(int index)
{
    if (m_destroying)
        return;
    const int count = m_tabBar->count();
    for (int i = 0; i < count; ++i) {
        RibbonPage *page = m_bar->page(i);
        if (!page)
            continue;
        if (i == index) {
            CommonStyle *style = CommonStyle::ensureStyle();
            // No animation inside an update bracket: the layout at its end places the page anyway,
            // and an animation would run against it.
            updateActivePageLayout(page, style && style->isAnimationEnabled() && !isUpdating());
            updateOverflowButton();
            zvl_set_page_visible(page, true);
        } else {
            zvl_set_page_visible(page, false);
        }
    }
    if (m_minimized)
        m_pagePopup->update();
    else
        m_bar->update(m_pageFrameRect);
    updateFocusChain();
    // A host may delete the window from any of its slots.
    const QPointer<RibbonBar> guard(m_bar);
    Q_EMIT m_bar->currentPageIndexChanged(index);
    if (!guard)
        return;
    Q_EMIT m_bar->currentPageChanged(m_bar->page(index));
}

// Passes the tab bar's flag on to the host by reference. While movePage or removePageAt hold
// m_pageSetChanging above zero the signal is left out and the flag keeps the value it came in
// with.
void RibbonBarPrivate::currentAboutToBeChanged(int index, bool &changed)
{
    // A removal or move chooses the new current page itself; nobody may
    // refuse it, or the bar would be left without a current page.
    if (m_pageSetChanging > 0)
        return;
    // A binding hands its receivers an object writing into the flag; the
    // scope tells it how long the flag lives.
    const ZvlSignalFlagScope flagScope(changed);
    Q_EMIT m_bar->pageAboutToBeChanged(m_bar->page(index), changed);
}

bool RibbonBarPrivate::eventFilter(QObject *object, QEvent *event)
{
    // Key tips run host commands and signals; when the host deleted the
    // window meanwhile, the event's receiver may be gone with it.
    const QPointer<RibbonBar> guard(m_bar);
    // Kept in a local because the key tip handling can destroy the bar and this object with it;
    // after that, no member may be read. The guard then shows that the bar is gone, and the event
    // is swallowed instead of being passed to a receiver that may no longer exist.
    const bool watching = m_bar != nullptr && !m_destroying;
    if (watching && keyTipsEventFilter(object, event))
        return true;
    if (watching && !guard)
        return true;
    if (event->type() == QEvent::WindowStateChange && qobject_cast<QMdiSubWindow *>(object)
        && static_cast<QWindowStateChangeEvent *>(event)->isOverride()) {
        updateLayout();
    }
    return QObject::eventFilter(object, event);
}

/* RibbonBar */

RibbonBar::RibbonBar(QWidget *parent)
    : QMenuBar(parent)
{
    // Qt does not register the resources of a static library by itself, so their init functions
    // are called by hand. This has to come before init(), which already asks for translated texts.
    qInitResources_ZvlRibbonResources();
    qInitResources_ZvlRibbonTranslations();
    zvl_d_RibbonBar.reset(new RibbonBarPrivate);
    Q_D(RibbonBar);
    d->m_bar = this;
    d->init();
    CommonStyle::ensureStyle();
}

RibbonBar::~RibbonBar()
{
    Q_D(RibbonBar);
    // Set before anything is taken apart: currentChanged, scheduleLayout and updateFocusChain
    // return at once from here on. Removing the pages below therefore emits no page change to the
    // host and queues no layout.
    d->m_destroying = true;
    // The customize dialog belongs to the window but edits this bar only: it
    // goes with it, also from inside its own exec().
    delete d->m_customizeDialog.data();
    clearPages();
}

RibbonPage *RibbonBar::addPage(const QString &text)
{
    return insertPage(-1, text);
}

// The page belongs to the bar; the returned pointer is for filling it. It stays good until
// removePage or clearPages deletes it.
RibbonPage *RibbonBar::insertPage(int index, const QString &text)
{
    auto *page = new RibbonPage;
    page->setTitle(text);
    insertPage(index, page);
    return page;
}

void RibbonBar::addPage(RibbonPage *page)
{
    insertPage(-1, page);
}

// Takes a page into the bar. Null and a page that is already here are refused with a warning and
// leave everything unchanged. A page from another bar is detached there first, which clears its
// links to the old bar and tab.
void RibbonBar::insertPage(int index, RibbonPage *page)
{
    Q_D(RibbonBar);
    if (!page) {
        qCWarning(lcZarvelRibbon, "RibbonBar::insertPage: Can't add a null page.");
        return;
    }
    if (page->ribbonBar() == this || pageIndex(page) != -1) {
        qCWarning(lcZarvelRibbon, "RibbonBar::insertPage: Can't add page twice.");
        return;
    }
    // A page moves between bars whole: its old bar forgets it first.
    if (RibbonBar *other = page->ribbonBar())
        other->detachPage(page);
    beginUpdate();
    // Comes before insertTab, because the new tab may become current at once; currentChanged then
    // lays out the page, which needs its bar and host by then.
    RibbonPagePrivate::get(page)->setRibbonBar(this, &d->m_pageHost);
    d->m_tabBar->insertTab(index, page->title(), page);
    endUpdate();
}

// An index out of range is ignored: with three pages, both have to be from 0 to 2.
// m_pageSetChanging is raised around the move so that the host is not asked whether the current
// page may change.
void RibbonBar::movePage(int index, int newIndex)
{
    Q_D(RibbonBar);
    const int count = pageCount();
    if (index < 0 || index >= count || newIndex < 0 || newIndex >= count)
        return;
    beginUpdate();
    ++d->m_pageSetChanging;
    d->m_tabBar->moveTab(index, newIndex);
    --d->m_pageSetChanging;
    endUpdate();
}

void RibbonBar::movePage(RibbonPage *page, int newIndex)
{
    // A null page, or one without a tab, gives index -1, which the overload above ignores.
    movePage(pageIndex(page), newIndex);
}

// Removal shared by removePage and detachPage.
static void removePageAt(RibbonBar *bar, RibbonBarPrivate *d, int index, bool deletePage)
{
    // Also catches the -1 that pageIndex gives for a page not in this bar. The order below
    // matters: the links between tab, page and bar are cut first, then the page is deleted if
    // asked, and the tab goes last. While the tab is removed, page() gives null for it, so no slot
    // gets the dead page.
    if (index < 0 || index >= bar->pageCount())
        return;
    bar->beginUpdate();
    AbstractTab *tab = d->m_tabBar->tabAt(index);
    RibbonPage *page = qobject_cast<RibbonPage *>(tab->object());
    // The tab outlives the page for a moment; it must not point at it.
    tab->setObject(nullptr);
    if (page) {
        RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
        pd->setAssociativeTab(nullptr);
        // Leaves a detached page without a bar, so insertPage of this or another bar accepts it
        // again.
        pd->setRibbonBar(nullptr, nullptr);
        if (deletePage)
            delete page;
    }
    if (d->m_titleBarWidget)
        d->m_titleBarWidget->adjustSizeTitleBar();
    ++d->m_pageSetChanging;
    d->m_tabBar->removeTab(index);
    --d->m_pageSetChanging;
    bar->endUpdate();
}

void RibbonBar::removePage(int index)
{
    Q_D(RibbonBar);
    removePageAt(this, d, index, true);
}

void RibbonBar::removePage(RibbonPage *page)
{
    Q_D(RibbonBar);
    removePageAt(this, d, pageIndex(page), true);
}

void RibbonBar::detachPage(int index)
{
    Q_D(RibbonBar);
    // Takes the page out without deleting it, unlike removePage; the caller has to look after it
    // from here.
    removePageAt(this, d, index, false);
}

void RibbonBar::detachPage(RibbonPage *page)
{
    Q_D(RibbonBar);
    removePageAt(this, d, pageIndex(page), false);
}

void RibbonBar::clearPages()
{
    // The bracket makes for one layout at the end, where otherwise each removed page would cause
    // its own.
    beginUpdate();
    while (pageCount() > 0)
        removePage(0);
    endUpdate();
}

// Null when there is no such tab, or when the tab has no page, as happens for a moment in
// removePageAt.
RibbonPage *RibbonBar::page(int index) const
{
    Q_D(const RibbonBar);
    const AbstractTab *tab = d->m_tabBar->tabAt(index);
    return tab ? qobject_cast<RibbonPage *>(tab->object()) : nullptr;
}

int RibbonBar::pageCount() const
{
    Q_D(const RibbonBar);
    return d->m_tabBar->count();
}

// Returns a copy, so a caller may add or remove pages while walking it. Tabs without a page are
// left out, so a position in the list need not match a tab index; use pageIndex for that.
QList<RibbonPage *> RibbonBar::pages() const
{
    QList<RibbonPage *> result;
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        if (RibbonPage *p = page(i))
            result.append(p);
    }
    return result;
}

// Goes through the tab the page itself remembers and does not search all pages. Null and a page
// without a tab give -1.
int RibbonBar::pageIndex(RibbonPage *page) const
{
    Q_D(const RibbonBar);
    if (!page)
        return -1;
    RibbonTab *tab = static_cast<RibbonTab *>(RibbonPagePrivate::get(page)->associativeTab());
    return tab ? d->m_tabBar->tabIndex(tab) : -1;
}

RibbonPage *RibbonBar::currentPage() const
{
    return page(currentPageIndex());
}

int RibbonBar::currentPageIndex() const
{
    Q_D(const RibbonBar);
    return d->m_tabBar->currentIndex();
}

void RibbonBar::setCurrentPageIndex(int index)
{
    Q_D(RibbonBar);
    d->m_tabBar->setCurrentIndex(index);
}

bool RibbonBar::isMinimized() const
{
    Q_D(const RibbonBar);
    return d->m_minimized;
}

bool RibbonBar::isMaximized() const
{
    return !isMinimized();
}

// All ways to minimize or restore end here; while minimization is disabled they do nothing.
// m_minimized has to change before preparePages, which asks getPageParent where the pages go. The
// popup is hidden first, so it does not lose its page while open. The signal comes last and may
// run host code that deletes the bar.
void RibbonBar::setMinimizedFlag(bool flag)
{
    Q_D(RibbonBar);
    if (!d->m_minimizationEnabled || d->m_minimized == flag)
        return;
    d->m_minimized = flag;
    d->hidePagePopup();
    d->preparePages();
    d->changed(true);
    Q_EMIT minimizationChanged(flag);
}

void RibbonBar::minimize()
{
    setMinimizedFlag(true);
}

void RibbonBar::maximize()
{
    setMinimizedFlag(false);
}

void RibbonBar::setMinimized(bool flag)
{
    setMinimizedFlag(flag);
}

void RibbonBar::setMaximized(bool flag)
{
    setMinimizedFlag(!flag);
}

bool RibbonBar::isMinimizationEnabled() const
{
    Q_D(const RibbonBar);
    return d->m_minimizationEnabled;
}

void RibbonBar::setMinimizationEnabled(bool enabled)
{
    Q_D(RibbonBar);
    const QPointer<RibbonBar> guard(this);
    // The ribbon is restored while minimization is still enabled; with the flag cleared first,
    // setMinimizedFlag would refuse and the ribbon would stay minimized with no way back.
    if (!enabled)
        setMinimizedFlag(false);
    if (!guard)
        return;
    d->m_minimizationEnabled = enabled;
}

bool RibbonBar::simplifiedMode() const
{
    Q_D(const RibbonBar);
    return d->m_simplifiedMode;
}

void RibbonBar::setSimplifiedMode(bool flag)
{
    Q_D(RibbonBar);
    if (d->m_simplifiedMode == flag)
        return;
    // Stored before the action is checked, so that the toggled signal, which calls this method
    // again, finds the mode already set and stops.
    d->m_simplifiedMode = flag;
    // The action and the restored page reach host slots, which may delete us.
    const QPointer<RibbonBar> guard(this);
    if (d->m_simplifiedAction)
        d->m_simplifiedAction->setChecked(flag);
    if (!guard)
        return;
    // Restoring the ribbon already ends in changed(true), so the metrics are refreshed on either
    // branch and not twice.
    if (d->m_minimized)
        maximize();
    else
        d->changed(true);
    if (!guard)
        return;
    Q_EMIT simplifiedModeChanged(flag);
}

QAction *RibbonBar::simplifiedAction() const
{
    Q_D(const RibbonBar);
    return d->m_simplifiedAction;
}

// There is no separate flag: the feature counts as enabled while its action is visible. It
// therefore also reads false while setBackstageViewVisible has the action hidden.
bool RibbonBar::simplifiedModeEnabled() const
{
    Q_D(const RibbonBar);
    return d->m_simplifiedAction && d->m_simplifiedAction->isVisible();
}

void RibbonBar::setSimplifiedModeEnabled(bool enabled)
{
    Q_D(RibbonBar);
    const QPointer<RibbonBar> guard(this);
    // Leaves simplified mode before the switch disappears, or the user would be left in a mode
    // with no switch to leave it.
    if (!enabled)
        setSimplifiedMode(false);
    if (!guard)
        return;
    if (d->m_simplifiedAction)
        d->m_simplifiedAction->setVisible(enabled);
    d->changed(true);
}

Qt::LayoutDirection RibbonBar::expandDirection() const
{
    Q_D(const RibbonBar);
    return d->m_expandDirection;
}

void RibbonBar::setExpandDirection(Qt::LayoutDirection direction)
{
    Q_D(RibbonBar);
    if (d->m_expandDirection == direction)
        return;
    d->m_expandDirection = direction;
    d->changed(true);
}

bool RibbonBar::isFrameThemeEnabled() const
{
    Q_D(const RibbonBar);
    return d->m_frameThemeEnabled;
}

void RibbonBar::setFrameThemeEnabled(bool enabled)
{
    Q_D(RibbonBar);
    if (d->m_frameThemeEnabled == enabled)
        return;
    // If the bar is not its parent's menu bar, a request to enable takes the other branch: the
    // flag stays false and any title bar is removed. The flag is set ahead of updateTitleBar,
    // which would otherwise skip the style's frame hints.
    if (enabled && d->isTitleBarCustomizationSupported()) {
        d->m_frameThemeEnabled = true;
        WindowTitleBar::get(parentWidget());
        d->updateTitleBar();
    } else {
        d->m_frameThemeEnabled = false;
        if (WindowTitleBar *titleBar = d->findTitleBar()) {
            titleBar->setWidget(nullptr, WindowTitleBar::AlignLeft);
            titleBar->removeAndDelete();
        }
    }
    d->changed(false);
    // Reports the state reached and not the one asked for: enabling it on an unsupported bar emits
    // false.
    Q_EMIT frameThemeChanged(isFrameThemeEnabled());
}

bool RibbonBar::isAcrylicEnabled() const
{
    Q_D(const RibbonBar);
    // The material's blend type is the state itself; no second flag has to be kept in step with
    // it.
    return d->m_material->blendType() != MaterialWidget::DisabledBlend;
}

void RibbonBar::setAcrylicEnabled(bool enabled)
{
    Q_D(RibbonBar);
    if (enabled) {
        // Set before updateTitleBar, which asks isAcrylicEnabled and would otherwise return early
        // when the frame theme is off.
        d->m_material->setBlendType(MaterialWidget::BackgroundBlend);
        // Without a parent there is no window to give the backdrop to.
        if (QWidget *parent = parentWidget())
            WindowTitleBar::get(parent)->setBackdropWindowEffect(Zarvel::Acrylic);
        d->updateTitleBar();
    } else {
        d->m_material->setBlendType(MaterialWidget::DisabledBlend);
        if (WindowTitleBar *titleBar = d->findTitleBar())
            titleBar->setBackdropWindowEffect(Zarvel::NoBackdrop);
    }
    d->changed(false);
}

bool RibbonBar::isContextualTabsVisible() const
{
    Q_D(const RibbonBar);
    return d->m_contextualTabsVisible;
}

void RibbonBar::setContextualTabsVisible(bool visible)
{
    Q_D(RibbonBar);
    if (d->m_contextualTabsVisible == visible)
        return;
    d->m_contextualTabsVisible = visible;
    d->changed(false);
}

bool RibbonBar::isTitleGroupsVisible() const
{
    Q_D(const RibbonBar);
    // Simplified mode hides the titles without touching the stored choice. With the choice true
    // this gives false in simplified mode and true again after leaving it. setTitleGroupsVisible
    // compares against the stored choice, so it can be changed in either mode.
    return !d->m_simplifiedMode && d->m_titleGroupsVisible;
}

void RibbonBar::setTitleGroupsVisible(bool visible)
{
    Q_D(RibbonBar);
    if (d->m_titleGroupsVisible == visible)
        return;
    d->m_titleGroupsVisible = visible;
    d->changed(true);
}

void RibbonBar::setLogoPixmap(const QPixmap &pixmap, Qt::AlignmentFlag alignment)
{
    Q_D(RibbonBar);
    RibbonBarBanner *logo = d->m_logo;
    // A null pixmap is how the logo is taken away: the banner is hidden and the layout below gives
    // its room back.
    logo->setVisible(!pixmap.isNull());
    logo->setPixmap(pixmap);
    logo->setLogoAlignment(alignment);
    d->changed(false);
}

QPixmap RibbonBar::logoPixmap() const
{
    Q_D(const RibbonBar);
    return d->m_logo->pixmap();
}

void RibbonBar::setTitleBackground(const QPixmap &pixmap)
{
    Q_D(RibbonBar);
    d->m_titleBackground = pixmap;
    update();
    d->m_material->update();
}

const QPixmap &RibbonBar::titleBackground() const
{
    Q_D(const RibbonBar);
    return d->m_titleBackground;
}

RibbonQuickAccessBar *RibbonBar::quickAccessBar() const
{
    Q_D(const RibbonBar);
    return d->m_quickAccessBar;
}

// Made on first use; the bar makes room for it under the pages.
RibbonProgressBar *RibbonBar::progressBar() const
{
    // The getter is const but makes the bar on first use, hence the casts. That first call also
    // lays out the ribbon, so just asking for the progress bar changes the ribbon's height.
    RibbonBarPrivate *d = const_cast<RibbonBarPrivate *>(d_func());
    if (!d->m_progressBar) {
        d->m_progressBar = new RibbonProgressBar(d->m_material);
        // A host hiding or showing the bar changes the ribbon's height.
        d->m_progressBar->installEventFilter(const_cast<RibbonBar *>(this));
        d->m_progressBar->show();
        d->changed(false);
    }
    return static_cast<RibbonProgressBar *>(d->m_progressBar.data());
}

RibbonBar::BarPosition RibbonBar::quickAccessBarPosition() const
{
    Q_D(const RibbonBar);
    return d->m_quickAccessBarPosition;
}

void RibbonBar::setQuickAccessBarPosition(BarPosition position)
{
    Q_D(RibbonBar);
    if (d->m_quickAccessBarPosition == position)
        return;
    d->m_quickAccessBarPosition = position;
    d->changed(false);
}

RibbonSearchBar *RibbonBar::searchBar() const
{
    Q_D(const RibbonBar);
    return d->m_titleBarWidget ? d->m_titleBarWidget->searchBar() : nullptr;
}

// The title strip sits below the bar and keeps its own names for the public
// values.
static_assert(int(RibbonBar::SearchBarCentral) == int(RibbonTitleBarWidget::SearchBarCentral)
              && int(RibbonBar::SearchBarCompact) == int(RibbonTitleBarWidget::SearchBarCompact)
              && int(RibbonBar::SearchBarHidden) == int(RibbonTitleBarWidget::SearchBarHidden));

void RibbonBar::setSearchBarAppearance(SearchBarAppearance appearance)
{
    Q_D(RibbonBar);
    // The cast between the two enums relies on the static_assert above; a new value has to be
    // added to both.
    if (d->m_titleBarWidget)
        d->m_titleBarWidget->setSearchBarAppearance(RibbonTitleBarWidget::SearchBarPlacement(appearance));
}

RibbonBar::SearchBarAppearance RibbonBar::searchBarAppearance() const
{
    Q_D(const RibbonBar);
    return d->m_titleBarWidget ? SearchBarAppearance(d->m_titleBarWidget->searchBarAppearance()) : SearchBarHidden;
}

void RibbonBar::setMovableTabs(bool movable)
{
    Q_D(RibbonBar);
    d->m_tabBar->setMovable(movable);
}

bool RibbonBar::isMovableTabs() const
{
    Q_D(const RibbonBar);
    return d->m_tabBar->isMovable();
}

void RibbonBar::setTabsElideMode(Qt::TextElideMode mode)
{
    Q_D(RibbonBar);
    d->m_tabBar->setElideMode(mode);
}

Qt::TextElideMode RibbonBar::tabsElideMode() const
{
    Q_D(const RibbonBar);
    return d->m_tabBar->elideMode();
}

QAction *RibbonBar::addTitleButton(const QIcon &icon, const QString &help)
{
    Q_D(RibbonBar);
    return d->m_titleBarWidget ? d->m_titleBarWidget->addTitleButton(icon, help) : nullptr;
}

void RibbonBar::removeTitleButton(QAction *action)
{
    Q_D(RibbonBar);
    if (d->m_titleBarWidget)
        d->m_titleBarWidget->removeTitleButton(action);
}

QMenu *RibbonBar::addMenu(const QString &text)
{
    Q_D(RibbonBar);
    return d->m_tabBar->addMenu(text);
}

QAction *RibbonBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    Q_D(RibbonBar);
    QAction *action = d->m_tabBar->addAction(icon, text, style, menu);
    // With the action registered on the bar too, Qt sends the bar an event when the action changes
    // or is removed, and event() passes those on to the tab bar. The call is qualified because
    // this class's own addAction overloads would be chosen otherwise.
    QWidget::addAction(action);
    return action;
}

QAction *RibbonBar::addAction(QAction *action, Qt::ToolButtonStyle style)
{
    Q_D(RibbonBar);
    QWidget::addAction(action);
    return d->m_tabBar->addAction(action, style);
}

QAction *RibbonBar::addSystemButton(const QString &text)
{
    return addSystemButton(QIcon(), text);
}

QAction *RibbonBar::addSystemButton(const QIcon &icon, const QString &text)
{
    Q_D(RibbonBar);
    // A later call keeps the first button with its icon and text, and gives it a new system menu.
    if (!d->m_systemButton)
        d->createSystemButton(icon, text);
    d->m_systemButton->setSystemMenu(new RibbonSystemMenu(this));
    d->changed(false);
    return d->m_systemButton->defaultAction();
}

RibbonSystemButton *RibbonBar::systemButton() const
{
    Q_D(const RibbonBar);
    return d->m_systemButton;
}

bool RibbonBar::isBackstageVisible() const
{
    Q_D(const RibbonBar);
    RibbonSystemButton *button = d->m_systemButton;
    RibbonBackstageView *backstage = button ? button->backstage() : nullptr;
    return backstage && backstage->isVisible();
}

bool RibbonBar::isKeyTipsShowing() const
{
    Q_D(const RibbonBar);
    return d->m_keyTipsShowing;
}

bool RibbonBar::keyTipsEnabled() const
{
    Q_D(const RibbonBar);
    return d->m_keyTipsEnabled;
}

void RibbonBar::setKeyTipsEnable(bool enable)
{
    Q_D(RibbonBar);
    d->m_keyTipsEnabled = enable;
}

bool RibbonBar::isKeyTipsComplement() const
{
    Q_D(const RibbonBar);
    return d->m_keyTipsComplement;
}

void RibbonBar::setKeyTipsComplement(bool complement)
{
    Q_D(RibbonBar);
    d->m_keyTipsComplement = complement;
}

void RibbonBar::setKeyTip(QAction *action, const QString &keyTip)
{
    if (!action)
        return;
    // Kept as a dynamic property, so the key tip belongs to the action and holds wherever the
    // action is shown. Code that reads it has to use exactly this name.
    action->setProperty("Zarvel::KeyTip", keyTip);
}

// Brackets nest: each call needs its own endUpdate, also on early returns, or the bar stops laying
// itself out.
void RibbonBar::beginUpdate()
{
    Q_D(RibbonBar);
    ++d->m_updateCount;
}

// The layout runs when the count reaches zero: after two calls of beginUpdate the first endUpdate
// goes from 2 to 1 and does nothing, the second reaches 0 and lays out. A call without a
// beginUpdate gives a warning, and still lays out.
void RibbonBar::endUpdate()
{
    Q_D(RibbonBar);
    if (d->m_updateCount <= 0) {
        // Letting the counter go negative would make every later bracket
        // lay out at once.
        qCWarning(lcZarvelRibbon, "RibbonBar::endUpdate: called without a matching beginUpdate.");
        d->m_updateCount = 0;
    } else {
        --d->m_updateCount;
    }
    if (d->m_updateCount == 0)
        updateLayout();
}

void RibbonBar::updateLayout()
{
    Q_D(RibbonBar);
    if (d->m_updateCount > 0)
        return;
    d->updateLayout();
}

int RibbonBar::rowItemHeight() const
{
    Q_D(const RibbonBar);
    return d->rowItemHeight();
}

int RibbonBar::rowItemCount() const
{
    Q_D(const RibbonBar);
    return d->rowItemCount();
}

void RibbonBar::setVisible(bool visible)
{
    QMenuBar::setVisible(visible);
}

bool RibbonBar::event(QEvent *event)
{
    Q_D(RibbonBar);
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize) {
        // With a custom title bar visible, the bar is stretched over the window's width inside its
        // contents margins. For a window 1000 wide with margins of 8 left and right, it gets left
        // 8 and width 984. Top and height stay as the layout set them. This comes before the base
        // class handles the event, so that it already sees the corrected rectangle.
        auto *window = qobject_cast<QMainWindow *>(parentWidget());
        WindowTitleBar *titleBar = window ? WindowTitleBar::find(window) : nullptr;
        if (titleBar && titleBar->isVisible()) {
            const QMargins margins = window->contentsMargins();
            QRect rect = geometry();
            rect.setLeft(margins.left());
            rect.setWidth(window->width() - margins.left() - margins.right());
            if (rect != geometry())
                zvl_setWidgetDataRect(this, rect);
        }
    }

    const bool result = QMenuBar::event(event);

    switch (type) {
    case QEvent::Show:
        // Catches up on a layout that was put off until the bar is shown.
        if (d->m_layoutPending)
            d->updateLayout();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::WindowStateChange: d->changed(false); break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (type == QEvent::StyleChange) {
            CommonStyle::ensureStyle();
            d->updateTitleBar();
        }
        // The old measurements are void even while the bar is hidden, so they are marked at once;
        // the costly part, laying out again, is done just for a visible bar.
        d->setMetricsDirty();
        if (isVisible())
            d->changed(true);
        break;
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved: QCoreApplication::sendEvent(d->m_tabBar, event); break;
    default: break;
    }
    return result;
}

bool RibbonBar::eventFilter(QObject *object, QEvent *event)
{
    Q_D(RibbonBar);
    // Corner widgets take room from the ribbon's own layout, so their showing and hiding is
    // handled here and does not go on to QMenuBar, which would arrange its menu items.
    if ((object == cornerWidget(Qt::TopLeftCorner) || object == cornerWidget(Qt::TopRightCorner))
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        d->updateLayout();
        return false;
    }
    // A menu bar takes the keyboard on a lone Alt, and the next letter typed
    // is lost to the document. The ribbon has no menus to walk: Alt alone
    // does nothing.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
    }
    if (object == d->m_progressBar
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Queued and not run at once, so that a host that hides and shows the progress bar in one
        // go causes a single layout.
        d->scheduleLayout();
        return false;
    }
    return QMenuBar::eventFilter(object, event);
}

void RibbonBar::mousePressEvent(QMouseEvent *event)
{
    // Goes past QMenuBar, which would look for a menu item under the mouse. QWidget's version
    // ignores the event, so a press on an empty part of the bar travels on to the parent. Double
    // clicks are treated the same way below.
    QWidget::mousePressEvent(event);
}

void RibbonBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void RibbonBar::wheelEvent(QWheelEvent *event)
{
    Q_D(RibbonBar);
    // While a popup is open or no page is showing, turning the wheel must not switch pages; the
    // event is left to the parent.
    if (QApplication::activePopupWidget() || isMinimized()) {
        event->ignore();
        return;
    }
    RibbonTabBar *tabBar = d->m_tabBar;
    // An event over the tab row has already been offered to the tab bar as the child under the
    // mouse and arrives here by propagation. Forwarding it would handle one wheel step twice.
    // Anywhere else on the ribbon the tab bar gets it from here.
    const QRect tabRect(tabBar->mapTo(this, QPoint(0, 0)), tabBar->size());
    if (tabRect.contains(event->position().toPoint()))
        return;
    tabBar->wheelEvent(event);
    event->ignore();
}

void RibbonBar::paintEvent(QPaintEvent *event)
{
    // The material view paints the bar.
    Q_UNUSED(event);
}

void RibbonBar::resizeEvent(QResizeEvent *event)
{
    QMenuBar::resizeEvent(event);
    updateLayout();
}

void RibbonBar::contextMenuEvent(QContextMenuEvent *event)
{
    Q_D(RibbonBar);
    QMenu *menu = d->createContextMenu();
    if (!menu)
        return;
    // Covers the usual path: the menu deletes itself once it closes after exec. The paths that do
    // not open it have to call deleteLater themselves.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Accepted before the signal, so the menu opens by default and a host refuses it by calling
    // ignore() on the event.
    event->accept();
    const QPointer<RibbonBar> guard(this);
    const QPointer<QMenu> menuGuard(menu);
    // The host may fill the menu, delete it, or delete the bar from its slot. The guards tell
    // these apart: a menu that is left without its bar is still disposed of, and nothing more is
    // done with either.
    Q_EMIT showRibbonContextMenu(menu, event);
    if (!guard || !menuGuard) {
        if (menuGuard)
            menuGuard->deleteLater();
        return;
    }
    if (event->isAccepted()) {
        // exec runs its own event loop, in which a chosen command may delete the bar, so no member
        // is used after it.
        menu->exec(event->globalPos());
    } else {
        // Refused menus would otherwise pile up as hidden children of the
        // bar, one per right click.
        menu->deleteLater();
    }
}

void RibbonBar::changeEvent(QEvent *event)
{
    QMenuBar::changeEvent(event);
}

QString RibbonBar::tr_compatible(const char *s, const char *c)
{
    return zvl_ribbonTr(s, c);
}

bool RibbonBar::loadTranslation(const QString &country)
{
    return zvl_ribbonLoadTranslation(country);
}
