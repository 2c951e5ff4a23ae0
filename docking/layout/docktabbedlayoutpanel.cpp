// SPDX-License-Identifier: MIT
#include "docktabbedlayoutpanel_p.h"

#include "docklayoutengine_p.h"
#include "dockautohide_p.h"
#include "dockpanelhost_p.h"
#include "docktitlebar_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindowbase.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// ---------------------------------------------------------------------------
// DockTabbedLayoutPanelPrivate

DockTabbedLayoutPanelPrivate::DockTabbedLayoutPanelPrivate(DockPanelRegistry *registry, DockAreaTabBar *tabBar)
    : DockLayoutPanelPrivate(registry)
    , m_tabBar(tabBar)
{ }

DockTabbedLayoutPanelPrivate::~DockTabbedLayoutPanelPrivate() = default;

// The state is read from the parent each time rather than kept in a flag, so a group that moves
// into or out of an auto-hide strip needs no update of its own. The buttons still have to be told,
// which parentLayoutChanged() does through updateButtons().
bool DockTabbedLayoutPanelPrivate::isAutoHide() const
{
    return zvl_checkLayoutType(m_parentPanel, DockLayoutPanel::AutoHide);
}

// Answers the index of the direct child that is, or holds at some depth, the given panel, and -1
// when there is none. The group itself answers 1, which is also the index of the second child, so
// the result serves as a child index just for panels below the group.
int DockTabbedLayoutPanelPrivate::containsPanel(DockPanelBase *panel) const
{
    Q_Q(const DockTabbedLayoutPanel);
    if (panel == nullptr)
        return -1;
    if (panel == q)
        return 1;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        if (DockPanelBasePrivate::get(m_panels.at(i))->containsPanel(panel) != -1)
            return int(i);
    }
    return -1;
}

// The children lie on top of each other, so the group needs the largest of their minimums and may
// grow no further than the smallest of their maximums. Minimum widths of 100 and 150 give 150;
// maximum widths of 400 and 300 give 300. Limits that cross are passed on as they are.
void DockTabbedLayoutPanelPrivate::getMinMaxData(zvlMinMaxSize &data) const
{
    Q_Q(const DockTabbedLayoutPanel);
    DockLayoutPanelPrivate::getMinMaxData(data);
    if (m_panels.isEmpty())
        return;
    // Height the visible tab strip needs on top of a child's minimum: with a size hint of 24 and a
    // style metric of 4, 20 pixels. It stays 0 while the strip is not shown.
    int extra = 0;
    if (q->isTabsVisible() && m_tabBar != nullptr)
        extra = m_tabBar->sizeHint().height() - q->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, q);
    for (DockPanelBase *child : m_panels) {
        zvlMinMaxSize childData;
        DockPanelBasePrivate::get(child)->getMinMaxData(childData);
        data.minimumSize.setWidth(qMax(data.minimumSize.width(), childData.minimumSize.width()));
        data.minimumSize.setHeight(qMax(data.minimumSize.height(), childData.minimumSize.height() + extra));
        data.maximumSize.setWidth(qMin(data.maximumSize.width(), childData.maximumSize.width()));
        data.maximumSize.setHeight(qMin(data.maximumSize.height(), childData.maximumSize.height()));
    }
}

// Lays out this group before passing the call to the parent, so an update travels from the changed
// group up to the root. With visible false nothing is laid out here and the call is just handed
// on.
void DockTabbedLayoutPanelPrivate::updatePanel(bool visible)
{
    Q_Q(DockTabbedLayoutPanel);
    if (visible)
        setChildrenGeometry(QRect(0, 0, q->width() - 1, q->height() - 1));
    if (m_parentPanel != nullptr)
        DockPanelBasePrivate::get(m_parentPanel)->updatePanel(visible);
}

// The order of the steps matters: the bar's visibility decides in repositionTabBar() whether it
// gets a rectangle, and setChildrenGeometry() then reads that rectangle to see how much height to
// leave free. A preserved group takes the rectangle but leaves its bar and children alone.
void DockTabbedLayoutPanelPrivate::setPanelGeometry(const QRect &rect)
{
    Q_Q(DockTabbedLayoutPanel);
    q->setGeometry(rect);
    if (m_preserved)
        return;
    if (m_tabBar != nullptr)
        m_tabBar->setVisible(q->isTabsVisible());
    repositionTabBar();
    setChildrenGeometry(QRect(0, 0, q->width() - 1, q->height() - 1));
    m_currentTabPending = false;
    // An empty group is not shown from here; insertDockPanel() has to put a panel in first.
    if (!m_panels.isEmpty())
        q->show();
}

void DockTabbedLayoutPanelPrivate::init()
{
    // Runs inside the base's constructor: only QWidget's interface is there,
    // reached through the base's q_func.
    DockPanelBase *q = DockPanelBasePrivate::q_func();
    DockLayoutPanelPrivate::init();
    q->setFocusPolicy(Qt::NoFocus);
    // A bar handed to the constructor is taken over and reparented, which makes the group its
    // owner; without one a plain DockAreaTabBar is created. The settings and connections below
    // apply to both.
    if (m_tabBar != nullptr)
        m_tabBar->setParent(q);
    else
        m_tabBar = new DockAreaTabBar(q);
    m_tabBar->setExpanding(false);
    m_tabBar->setMovable(true);
    m_tabBar->setElideMode(Qt::ElideRight);
    m_tabBar->setTabsClosable(false);
    m_tabBar->setShape(QTabBar::RoundedSouth); // the shape for BottomArea
    connect(m_tabBar.data(), &QTabBar::currentChanged, this, &DockTabbedLayoutPanelPrivate::slotSetCurrentTab);
    // A click on the tab that is already current emits no currentChanged, yet it must still
    // activate the group and move the focus, so clicks lead to the same slot.
    connect(m_tabBar.data(), &QTabBar::tabBarClicked, this, &DockTabbedLayoutPanelPrivate::slotSetCurrentTab);
    // The bar lets the user drag tabs into a new order; this keeps m_panels in step with it.
    connect(m_tabBar.data(), &QTabBar::tabMoved, this, &DockTabbedLayoutPanelPrivate::slotTabMoved);
}

// Puts the strip along the bottom edge, on top of the children. Call it after the bar's visibility
// is settled and before setChildrenGeometry(), which takes the strip's height from the rectangle
// set here.
void DockTabbedLayoutPanelPrivate::repositionTabBar()
{
    Q_Q(DockTabbedLayoutPanel);
    if (m_tabBar == nullptr)
        return;
    // A null rectangle is the sign for setChildrenGeometry() that no height is reserved.
    // isHidden() asks about the bar's own state, so the bar is still placed while an ancestor is
    // not on screen.
    if (m_tabBar->isHidden()) {
        m_tabBar->setGeometry(QRect());
        return;
    }
    // In a group of 200 by 300 with a frame width of 2 and a bar height of 24, the strip starts at
    // (2, 276) and is 198 wide, so it ends at the group's last column, 199.
    const int fw = q->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, q);
    const int th = m_tabBar->sizeHint().height();
    // The strip stays inside the group: the frame inset on the left must not
    // push its right end past the group's edge.
    m_tabBar->setGeometry(QRect(fw, q->height() - th, q->width() - fw, th));
    m_tabBar->raise();
}

// Adds a panel behind the existing ones; null and a panel already in the list are ignored. With
// updateTabs false the bar is left as it was, and the caller has to run rebuildTabs() before the
// new tab can appear.
void DockTabbedLayoutPanelPrivate::insertDockPanel(DockPanelBase *panel, bool updateTabs)
{
    Q_Q(DockTabbedLayoutPanel);
    if (panel == nullptr || m_panels.contains(panel))
        return;
    m_panels.append(panel);
    treeChanged();
    // Ends the state removeChildPanel() leaves behind when the last panel goes. It comes after the
    // append because the change sets off layout and button updates, which must already find the
    // new panel in m_panels.
    q->setPreserved(false);
    // A group that held nothing shows what comes in, or it would show a
    // blank until a tab is picked.
    if (m_activePanel == nullptr) {
        if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
            m_activePanel = widgetPanel;
    }
    // Follows the choice of the active panel, since rebuildTabs() marks that panel's tab as the
    // current one.
    if (updateTabs)
        q->rebuildTabs();
    if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
        connectToTitleBar(widgetPanel, true);
}

// Gives the active panel the group's area above the tab strip and hides the others. The rectangle
// passed in is not used: the size comes from the group and the bar. A group of 200 by 300 with a
// strip of 24 leaves the panel 200 by 276.
void DockTabbedLayoutPanelPrivate::setChildrenGeometry(const QRect &rect)
{
    Q_Q(DockTabbedLayoutPanel);
    Q_UNUSED(rect);
    const int tb = m_tabBar != nullptr && !m_tabBar->geometry().isNull() ? m_tabBar->height() : 0;
    // The active panel first: a tab hidden while it holds the focus hands the
    // focus to the tab that replaces it, not to whatever widget comes next in
    // the window's chain.
    QPointer<DockWidgetPanel> active = m_activePanel;
    if (active != nullptr) {
        DockPanelBasePrivate::get(active)->setPanelGeometry(QRect(QPoint(0, 0), QPoint(q->width() - 1, q->height() - 1 - tb)));
        active->show();
    }
    // Works on a copy of the list, because moving the focus and hiding widgets run event handlers
    // that could change m_panels during the loop.
    const QList<DockPanelBase *> children = m_panels;
    for (DockPanelBase *child : children) {
        if (child == active)
            continue;
        QWidget *focus = QApplication::focusWidget();
        if (active != nullptr && active->isVisible() && focus != nullptr && child->isAncestorOf(focus))
            active->setFocus(Qt::OtherFocusReason);
        child->hide();
        DockPanelBasePrivate::get(child)->setPanelGeometry(QRect());
    }
}

// Ties a panel's title bar to this group, or unties it. The bar's clicks reach slots that act on
// the active panel, while the group's signals go to the bars of all connected panels at once.
// Panels whose title bar is not a DockTitleBar are left out.
void DockTabbedLayoutPanelPrivate::connectToTitleBar(DockWidgetPanel *panel, bool connecting)
{
    DockTitleBar *bar = panel != nullptr ? qobject_cast<DockTitleBar *>(panel->titleBar()) : nullptr;
    if (bar == nullptr)
        return;
    if (!connecting) {
        disconnect(bar, &DockTitleBar::closeClicked, this, &DockTabbedLayoutPanelPrivate::slotCloseDockPanel);
        disconnect(bar, &DockTitleBar::autoHideClicked, this, &DockTabbedLayoutPanelPrivate::slotAutoHideDockPanel);
        disconnect(this, &DockTabbedLayoutPanelPrivate::sigVisibilityAutohide, bar, &DockTitleBar::setAutoHideButtonVisible);
        disconnect(this, &DockTabbedLayoutPanelPrivate::sigStateAutohide, bar, &DockTitleBar::setAutoHideButtonState);
        disconnect(this, &DockTabbedLayoutPanelPrivate::sigActivate, bar, &DockTitleBar::setTitleActive);
        return;
    }
    // The unique connections let this run twice for the same bar without one click closing or
    // hiding twice.
    connect(bar, &DockTitleBar::closeClicked, this, &DockTabbedLayoutPanelPrivate::slotCloseDockPanel, Qt::UniqueConnection);
    connect(bar, &DockTitleBar::autoHideClicked, this, &DockTabbedLayoutPanelPrivate::slotAutoHideDockPanel,
            Qt::UniqueConnection);
    connect(this, &DockTabbedLayoutPanelPrivate::sigVisibilityAutohide, bar, &DockTitleBar::setAutoHideButtonVisible,
            Qt::UniqueConnection);
    connect(this, &DockTabbedLayoutPanelPrivate::sigStateAutohide, bar, &DockTitleBar::setAutoHideButtonState,
            Qt::UniqueConnection);
    connect(this, &DockTabbedLayoutPanelPrivate::sigActivate, bar, &DockTitleBar::setTitleActive, Qt::UniqueConnection);
    // A bar connected just now has missed the earlier signals, so the button states are sent
    // again.
    updateButtons();
}

// Sends the auto-hide button's visibility and state to the connected title bars. The first panel
// speaks for the whole group: if it is hideable, the button shows unless that panel floats; if it
// is not, no visibility is sent and just the state goes out.
void DockTabbedLayoutPanelPrivate::updateButtons()
{
    if (DockLayoutEngine *engine = layoutEngine(); engine != nullptr && engine->isFinalizing())
        return;
    if (!m_panels.isEmpty()) {
        DockWidgetPanel *first = qobject_cast<DockWidgetPanel *>(m_panels.first());
        if (first != nullptr && first->features().testFlag(DockWidgetPanel::DockPanelHideable))
            Q_EMIT sigVisibilityAutohide(!first->isFloat());
    }
    Q_EMIT sigStateAutohide(isAutoHide());
}

// Puts the focus back into the group and then reports it to the host by hand, because setFocus()
// on a widget that already has the focus causes no focus change that would do so.
void DockTabbedLayoutPanelPrivate::restoreFocus()
{
    Q_Q(DockTabbedLayoutPanel);
    QPointer<DockTabbedLayoutPanel> guard(q);
    if (m_activePanel != nullptr)
        m_activePanel->setFocus(Qt::OtherFocusReason);
    else
        q->setFocus(Qt::OtherFocusReason);
    // A host's focus handler may have deleted the group.
    if (guard == nullptr)
        return;
    if (DockPanelHost *host = dockHost()) {
        QWidget *focus = QApplication::focusWidget();
        host->updateFocus(focus, focus);
    }
}

void DockTabbedLayoutPanelPrivate::closeDockPanel(DockWidgetPanel *panel)
{
    if (DockPanelHost *host = dockHost())
        host->closeDockPanel(panel);
}

// The click names no panel. The active one is meant, since the others are hidden together with
// their title bars.
void DockTabbedLayoutPanelPrivate::slotCloseDockPanel()
{
    if (m_activePanel != nullptr)
        closeDockPanel(m_activePanel);
}

// Toggles the active panel: from an auto-hide strip it goes back to being docked, otherwise it is
// sent into auto-hide. Without a host or an active panel nothing happens.
void DockTabbedLayoutPanelPrivate::slotAutoHideDockPanel()
{
    Q_Q(DockTabbedLayoutPanel);
    DockPanelHost *host = dockHost();
    if (m_activePanel == nullptr || host == nullptr)
        return;
    if (isAutoHide()) {
        host->setDockPanelAutoHide(m_activePanel, false);
        return;
    }
    // Moves the focus out of the group first, so that it does not sit in a panel that is about to
    // be hidden.
    if (QWidget *parent = q->parentWidget())
        parent->setFocus(Qt::OtherFocusReason);
    // Records the present width or height while the group still has its docked geometry; once the
    // host has moved the panel away, that size can no longer be read here.
    q->adjustDockingSize();
    host->setDockPanelAutoHide(m_activePanel, true);
}

void DockTabbedLayoutPanelPrivate::slotMenuButtonDockPanel()
{ }

// Serves both tab changes and clicks. An index of -1, which QTabBar reports when no tab is left,
// finds no panel and is ignored.
void DockTabbedLayoutPanelPrivate::slotSetCurrentTab(int index)
{
    Q_Q(DockTabbedLayoutPanel);
    if (m_tabBar == nullptr)
        return;
    if (DockWidgetPanel *panel = m_tabBar->panelAt(index))
        q->setActivePanel(panel, true, true);
}

// The bar has already moved its tab, so just the list follows: moving 0 to 2 turns A, B, C into B,
// C, A. Tab and list indexes must match for this, which holds as long as every child is a
// DockWidgetPanel, because rebuildTabs() skips other kinds.
void DockTabbedLayoutPanelPrivate::slotTabMoved(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_panels.size() || to >= m_panels.size())
        return;
    m_panels.move(from, to);
}

// ---------------------------------------------------------------------------
// DockTabbedLayoutPanel

DockTabbedLayoutPanel::DockTabbedLayoutPanel(DockPanelRegistry *registry)
    : DockTabbedLayoutPanel(*new DockTabbedLayoutPanelPrivate(registry, nullptr))
{ }

DockTabbedLayoutPanel::DockTabbedLayoutPanel(DockTabbedLayoutPanelPrivate &d)
    : DockLayoutPanel(d)
{ }

// Drops the active panel before the base destructor runs, so that nothing reached from there finds
// it through this group.
DockTabbedLayoutPanel::~DockTabbedLayoutPanel()
{
    Q_D(DockTabbedLayoutPanel);
    d->m_activePanel = nullptr;
}

// Fills a new group with its first panel. The parent is set before the panel is activated, as
// setActivePanel() turns away a panel that is not in m_panels.
void DockTabbedLayoutPanel::initialization(DockWidgetPanel *panel)
{
    Q_D(DockTabbedLayoutPanel);
    if (panel == nullptr)
        return;
    panel->setParentPanel(this);
    const QSize dockingSize = DockPanelBasePrivate::get(panel)->m_dockingSize;
    // A size of (-1, -1) means the panel has none to offer, and the group then keeps its own.
    if (dockingSize != QSize(-1, -1))
        d->m_dockingSize = dockingSize;
    setActivePanel(panel, true, true);
}

DockWidgetPanel *DockTabbedLayoutPanel::activePanel() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_activePanel;
}

// Switches the visible tab and, if asked, activates it. A panel from outside the group is refused;
// null is allowed and leaves no active panel. The focus part also runs when the panel is already
// the active one, so a click on the current tab still brings the focus back.
void DockTabbedLayoutPanel::setActivePanel(DockWidgetPanel *panel, bool setFocus, bool updateGeometry)
{
    Q_D(DockTabbedLayoutPanel);
    if (panel != nullptr && !d->m_panels.contains(panel))
        return;
    if (panel != d->m_activePanel) {
        d->m_activePanel = panel;
        // With updateGeometry just this group's children are laid out again; without it the update
        // also climbs through the parents.
        if (updateGeometry) {
            d->m_currentTabPending = true;
            d->setChildrenGeometry(QRect(0, 0, width() - 1, height() - 1));
        } else {
            d->updatePanel(true);
        }
        const int index = currentIndexTab();
        if (index != -1 && d->m_tabBar != nullptr) {
            // Without the blocker the bar's currentChanged would come back through
            // slotSetCurrentTab() and ask for the focus even when this call did not want it.
            const QSignalBlocker blocker(d->m_tabBar);
            d->m_tabBar->setCurrentIndex(index);
        }
    }
    if (!setFocus)
        return;
    QPointer<DockTabbedLayoutPanel> guard(this);
    // The host hears of the new tab here if the group is already active. An inactive group reports
    // itself later, when the focus arrives and focusChanged() runs.
    if (d->m_active) {
        if (DockPanelHost *host = d->dockHost())
            host->changedActiveDockPanel(d->m_activePanel, true);
    }
    // A host's activation handler may have deleted the group or the panel.
    if (guard == nullptr || d->m_activePanel == nullptr || isHidden())
        return;
    // A focus that is already inside the panel stays on its widget instead of jumping to the panel
    // itself.
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || !d->m_activePanel->isAncestorOf(focus))
        d->m_activePanel->setFocus(Qt::OtherFocusReason);
}

int DockTabbedLayoutPanel::getPanelIndex(DockWidgetPanel *panel) const
{
    Q_D(const DockTabbedLayoutPanel);
    return int(d->m_panels.indexOf(panel));
}

// Moves a panel to another tab position. A negative index or a panel from elsewhere changes
// nothing, and an index past the end means the last place: 7 in a group of three becomes 2.
void DockTabbedLayoutPanel::setPanelIndex(DockWidgetPanel *panel, int index)
{
    Q_D(DockTabbedLayoutPanel);
    const qsizetype from = d->m_panels.indexOf(panel);
    if (index < 0 || from < 0)
        return;
    index = qMin(index, int(d->m_panels.size()) - 1);
    d->m_panels.move(from, index);
    rebuildTabs();
}

// Position in the tab bar, not in m_panels: the two differ when a child has no tab or the bar has
// not been rebuilt yet. Answers -1 if the active panel has no tab.
int DockTabbedLayoutPanel::currentIndexTab() const
{
    Q_D(const DockTabbedLayoutPanel);
    if (d->m_tabBar == nullptr || d->m_activePanel == nullptr)
        return -1;
    for (int i = 0; i < d->m_tabBar->count(); ++i) {
        if (d->m_tabBar->panelAt(i) == d->m_activePanel)
            return i;
    }
    return -1;
}

void DockTabbedLayoutPanel::showDockPanel(DockWidgetPanel *panel, bool setFocus)
{
    // An auto-hidden group shows in its strip's sliding window.
    if (auto *strip = qobject_cast<DockAutoHideLayoutPanel *>(parentPanel())) {
        strip->showDockPanel(panel, setFocus);
        return;
    }
    setActivePanel(panel, setFocus, true);
    if (DockWindowBase *window = topDockWindow()) {
        // Other kinds of dock window are left as they are; the test goes by class name and
        // includes derived classes.
        if (window->inherits("DockWindow"))
            window->show();
    }
}

QString DockTabbedLayoutPanel::title() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_activePanel != nullptr ? d->m_activePanel->caption() : QString();
}

int DockTabbedLayoutPanel::titleHeight() const
{
    Q_D(const DockTabbedLayoutPanel);
    QWidget *bar = d->m_activePanel != nullptr ? d->m_activePanel->titleBar() : nullptr;
    return bar != nullptr ? bar->height() : 0;
}

bool DockTabbedLayoutPanel::isTitleVisible() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_titleVisible && d->m_activePanel != nullptr
           && !d->m_activePanel->features().testFlag(DockWidgetPanel::DockPanelNoCaption);
}

// Holds until the next parentLayoutChanged(), which turns the title on again. Nothing is laid out
// here.
void DockTabbedLayoutPanel::setVisibleTitle(bool visible)
{
    Q_D(DockTabbedLayoutPanel);
    d->m_titleVisible = visible;
}

// A single tab needs no strip. The count comes from the bar, so after a change to m_panels the
// tabs must be rebuilt before this gives the right answer.
bool DockTabbedLayoutPanel::isTabsVisible() const
{
    Q_D(const DockTabbedLayoutPanel);
    if (parentPanel() == nullptr || d->m_tabBar == nullptr)
        return false;
    DockWindowBase *window = dockWindow();
    if (window != nullptr && window->inherits("DockAutoHideWindow"))
        return false;
    return d->m_tabBar->count() > 1;
}

bool DockTabbedLayoutPanel::isActive() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_active;
}

Zarvel::LayoutArea DockTabbedLayoutPanel::tabPosition() const
{
    Q_D(const DockTabbedLayoutPanel);
    if (d->m_tabBar == nullptr)
        return Zarvel::BottomArea;
    switch (d->m_tabBar->shape()) {
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return Zarvel::LeftArea;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return Zarvel::BottomArea;
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return Zarvel::TopArea;
    default:
        break;
    }
    return Zarvel::RightArea;
}

void DockTabbedLayoutPanel::setTabPosition(Zarvel::LayoutArea position)
{
    Q_D(DockTabbedLayoutPanel);
    if (d->m_tabBar == nullptr)
        return;
    // The strip stands against the side it is named for; its tabs open
    // towards the panel, so the shape is the opposite side's.
    switch (position) {
    case Zarvel::LeftArea:
        d->m_tabBar->setShape(QTabBar::RoundedEast);
        break;
    case Zarvel::RightArea:
        d->m_tabBar->setShape(QTabBar::RoundedWest);
        break;
    case Zarvel::TopArea:
        d->m_tabBar->setShape(QTabBar::RoundedNorth);
        break;
    default:
        d->m_tabBar->setShape(QTabBar::RoundedSouth);
        break;
    }
}

bool DockTabbedLayoutPanel::isPreserved() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_preserved;
}

// A preserved group keeps its place in the tree without taking part in the layout:
// setPanelGeometry() stops early for it. Setting the same state again returns at once and so
// causes no further layout.
void DockTabbedLayoutPanel::setPreserved(bool preserved)
{
    Q_D(DockTabbedLayoutPanel);
    if (d->m_preserved == preserved)
        return;
    d->m_preserved = preserved;
    // The area is given up before the parent is told, so the parent does not find the old geometry
    // when it reacts.
    if (preserved)
        setGeometry(QRect());
    if (DockPanelBase *parent = parentPanel())
        parent->childLayoutChanged();
    parentLayoutChanged();
}

// Throws away all tabs and builds them again from m_panels, in the same order. Does nothing while
// the layout engine is finalizing.
void DockTabbedLayoutPanel::rebuildTabs()
{
    Q_D(DockTabbedLayoutPanel);
    if ((d->layoutEngine() != nullptr && d->layoutEngine()->isFinalizing()) || d->m_tabBar == nullptr)
        return;
    // Removing and adding tabs changes the current index several times; unblocked, each change
    // would switch the active panel halfway through.
    const QSignalBlocker blocker(d->m_tabBar);
    while (d->m_tabBar->count() > 0)
        d->m_tabBar->removeTab(0);
    for (qsizetype i = 0; i < d->m_panels.size(); ++i) {
        DockWidgetPanel *panel = qobject_cast<DockWidgetPanel *>(d->m_panels.at(i));
        if (panel == nullptr)
            continue;
        const int index = d->m_tabBar->addTab(panel->icon(), panel->caption());
        d->m_tabBar->setTabToolTip(index, panel->caption());
        // Stored as a QObject pointer because that is the type panelAt() reads back before it
        // casts to the panel.
        d->m_tabBar->setTabData(index, QVariant::fromValue(static_cast<QObject *>(panel)));
    }
    const int current = currentIndexTab();
    if (current != -1)
        d->m_tabBar->setCurrentIndex(current);
}

// Remembers the size the user sees as the docking size, but just in the direction that counts for
// the docked side. A group of 250 by 600 at the left stores the width 250 and keeps its former
// height; at the top it would store the height 600. Without an engine the height is taken.
void DockTabbedLayoutPanel::adjustDockingSize()
{
    Q_D(DockTabbedLayoutPanel);
    const Zarvel::LayoutArea side
        = d->layoutEngine() != nullptr ? d->layoutEngine()->calcDockPanelArea(this) : Zarvel::TopArea;
    const bool horizontal = side == Zarvel::LeftArea || side == Zarvel::RightArea;
    if (horizontal)
        d->m_dockingSize.setWidth(width());
    else
        d->m_dockingSize.setHeight(height());
    // The tabs share one area, so each child that is not empty gets the same length and keeps it
    // when it later leaves the group.
    for (DockPanelBase *child : std::as_const(d->m_panels)) {
        DockPanelBasePrivate *childPrivate = DockPanelBasePrivate::get(child);
        if (childPrivate->isEmpty())
            continue;
        if (horizontal)
            childPrivate->m_dockingSize.setWidth(width());
        else
            childPrivate->m_dockingSize.setHeight(height());
    }
}

DockAreaTabBar *DockTabbedLayoutPanel::tabBar() const
{
    Q_D(const DockTabbedLayoutPanel);
    return d->m_tabBar.data();
}

// Works out whether the focus is in this group, keeps m_active up to date, and tells the host and
// the title bars. A change of state goes to both; an inactive group that stays inactive just
// repeats the inactive title state. Without a host or panels nothing is done.
void DockTabbedLayoutPanel::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    Q_D(DockTabbedLayoutPanel);
    Q_UNUSED(oldWidget);
    DockPanelHost *host = d->dockHost();
    if (d->m_panels.isEmpty() || host == nullptr)
        return;
    // isAncestorOf() stops at window borders. The parent is therefore tested as well, so that a
    // dialog opened by a widget in the group counts as inside.
    const bool inside = newWidget != nullptr
                        && (newWidget == this || isAncestorOf(newWidget)
                            || (newWidget->parentWidget() != nullptr && isAncestorOf(newWidget->parentWidget())));
    // The manager's report reaches the host, whose handler may delete this
    // group (with the floating window that holds it).
    QPointer<DockTabbedLayoutPanel> guard(this);
    // An open popup that belongs to a widget of the group, such as a context menu, counts as focus
    // inside, whatever widget the report names.
    QWidget *popup = QApplication::activePopupWidget();
    if (popup != nullptr && popup->parentWidget() != nullptr && isAncestorOf(popup->parentWidget())) {
        if (!d->m_active) {
            d->m_active = true;
            host->changedActiveDockPanel(d->m_activePanel, true);
            if (guard != nullptr)
                Q_EMIT d->sigActivate(true);
            return;
        }
    } else if (inside != d->m_active) {
        // Set before the host is told, so a handler that leads back here sees the new state and
        // does not report the same change again.
        d->m_active = inside;
        host->changedActiveDockPanel(d->m_activePanel, inside);
        if (guard != nullptr)
            Q_EMIT d->sigActivate(inside);
        return;
    } else if (!inside) {
        Q_EMIT d->sigActivate(false);
        return;
    }
    // The group was active and stays so, but its tab may have changed; the host is told if it
    // still names another panel.
    if (host->activeDockPanel() != d->m_activePanel)
        host->changedActiveDockPanel(d->m_activePanel, true);
    if (guard != nullptr)
        Q_EMIT d->sigActivate(d->m_active);
}

void DockTabbedLayoutPanel::childLayoutChanged()
{
    Q_D(DockTabbedLayoutPanel);
    DockLayoutPanel::childLayoutChanged();
    // updateButtons() goes by the first panel, which may be a different one now.
    d->updateButtons();
}

void DockTabbedLayoutPanel::parentLayoutChanged()
{
    Q_D(DockTabbedLayoutPanel);
    DockLayoutPanel::parentLayoutChanged();
    d->m_titleVisible = true;
    // Whether the group counts as auto-hidden depends on its parent, so the buttons are refreshed
    // after the parent's layout has changed.
    d->updateButtons();
}

void DockTabbedLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    Q_D(DockTabbedLayoutPanel);
    d->insertDockPanel(panel, true);
}

// Takes a panel out and picks a successor. The panel may be in the middle of its destruction, so
// it is compared by address and cast with qobject_cast. An emptied group is not deleted here but
// marked as preserved.
void DockTabbedLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    Q_D(DockTabbedLayoutPanel);
    d->m_panels.removeOne(panel);
    d->treeChanged();
    rebuildTabs();
    if (d->m_panels.isEmpty()) {
        if (d->m_active) {
            DockPanelHost *host = d->dockHost();
            QPointer<DockTabbedLayoutPanel> guard(this);
            // An active group that loses its last panel passes the focus to the managed widget,
            // and then reports the leaving panel as inactive while m_activePanel still names it.
            if (host != nullptr && host->managedWidget() != nullptr)
                host->managedWidget()->setFocus(Qt::OtherFocusReason);
            d->m_active = false;
            if (host != nullptr && guard != nullptr)
                host->changedActiveDockPanel(d->m_activePanel, false);
            // A deactivation handler may have deleted the group.
            if (guard == nullptr)
                return;
        }
        setPreserved(true);
    }
    // By address: a panel being destroyed is no longer a widget panel.
    if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
        d->connectToTitleBar(widgetPanel, false);
    if (panel != nullptr && static_cast<DockPanelBase *>(d->m_activePanel) == panel) {
        // The last tab takes over: with B active in A, B, C, removing B activates C. If no panel
        // is left, the pointer is already null and setActivePanel() skips the layout. Removing an
        // inactive panel does not get here.
        d->m_activePanel = nullptr;
        DockWidgetPanel *last = d->m_panels.isEmpty() ? nullptr : qobject_cast<DockWidgetPanel *>(d->m_panels.last());
        setActivePanel(last, true, true);
    }
}

DockLayoutPanel::LayoutType DockTabbedLayoutPanel::layoutType() const
{
    return DockLayoutPanel::Tabbed;
}

// The new group takes over the children themselves, along with geometry and docking size; no panel
// is duplicated.
DockLayoutPanel *DockTabbedLayoutPanel::createCopyInstance()
{
    Q_D(DockTabbedLayoutPanel);
    auto *copy = new DockTabbedLayoutPanel(d->registry());
    copy->setGeometry(geometry());
    DockPanelBasePrivate::get(copy)->m_dockingSize = d->m_dockingSize;
    // The active panel and the list of children are noted before the loop, because giving a child
    // a new parent can change both in this group.
    DockWidgetPanel *active = d->m_activePanel;
    DockWidgetPanel *newActive = nullptr;
    const QList<DockPanelBase *> children = d->m_panels;
    for (DockPanelBase *child : children) {
        child->setParentPanel(copy);
        if (newActive == nullptr && child == active)
            newActive = active;
    }
    if (newActive != nullptr)
        copy->setActivePanel(newActive, false, true);
    return copy;
}

bool DockTabbedLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    // Documents stay in the document area.
    return dragPanel == nullptr || dragPanel->findPanels("DockDocumentPanel", true).isEmpty();
}

// Caption and icon are copied into a tab when it is made, so a change to them shows after a
// rebuild.
void DockTabbedLayoutPanel::updatePanelProperties(DockWidgetPanel *panel)
{
    Q_D(DockTabbedLayoutPanel);
    if (panel == nullptr || !d->m_panels.contains(panel))
        return;
    rebuildTabs();
}

// Tells whether pos lies over the title or the visible tab strip. Both must use the same
// coordinates. The rectangle is also a result: with an active panel its top comes back moved below
// the title zone. A group showing a document panel refuses before touching it.
bool DockTabbedLayoutPanel::canDock(QRect &rect, const QPoint &pos) const
{
    Q_D(const DockTabbedLayoutPanel);
    if (d->m_activePanel != nullptr && d->m_activePanel->inherits("DockDocumentPanel"))
        return false;
    QRect strip;
    if (d->m_activePanel != nullptr) {
        // The title zone reaches 3 pixels past the title bar: from a top of 100 with a title of 20
        // it ends at 123, where the remaining rectangle begins.
        const int bottom = rect.top() + titleHeight() + 3;
        strip = QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), bottom));
        rect.setTop(bottom);
    } else {
        strip = parentWidget() != nullptr ? parentWidget()->geometry() : rect;
        strip.setBottom(rect.top());
    }
    if (strip.contains(pos))
        return true;
    if (!isTabsVisible() || d->m_tabBar == nullptr)
        return false;
    QRect tabs = rect;
    tabs.setTop(rect.bottom() - d->m_tabBar->height());
    return tabs.contains(pos);
}

void DockTabbedLayoutPanel::focusInEvent(QFocusEvent *event)
{
    QWidget *focus = QApplication::focusWidget();
    focusChanged(focus, focus);
    DockLayoutPanel::focusInEvent(event);
}

void DockTabbedLayoutPanel::focusOutEvent(QFocusEvent *event)
{
    // When the whole window loses activation the group stays the active one, so the title does not
    // change just because the user switches to another window.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        QWidget *focus = QApplication::focusWidget();
        focusChanged(focus, focus);
    }
    DockLayoutPanel::focusOutEvent(event);
}

void DockTabbedLayoutPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

// ---------------------------------------------------------------------------
// DockAreaTabBar

DockAreaTabBar::DockAreaTabBar(QWidget *parent)
    : QTabBar(parent)
{ }

void DockAreaTabBar::changeEvent(QEvent *event)
{
    QTabBar::changeEvent(event);
    // QTabBar lays its tabs out again for a new style but not for a new
    // direction: its close buttons would stay on the side they were.
    if (event->type() == QEvent::LayoutDirectionChange) {
        QEvent styleChange(QEvent::StyleChange);
        // Handed straight to the base handler, so the bar lays out its tabs as for a new style
        // although the style has not changed.
        QTabBar::changeEvent(&styleChange);
    }
}

DockAreaTabBar::~DockAreaTabBar() = default;

// Answers null for an index outside the bar and for a tab that carries no widget panel, so callers
// can pass an index from a signal unchecked.
DockWidgetPanel *DockAreaTabBar::panelAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return qobject_cast<DockWidgetPanel *>(tabData(index).value<QObject *>());
}

void DockAreaTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = event->position().toPoint();
    // With the grab, moves keep arriving after the pointer has left the bar, which is how
    // mouseMoveEvent() notices that a tab is being pulled out.
    grabMouse();
}

void DockAreaTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    releaseMouse();
    // The point (-100, -100) stands for no press in progress; a real press lies inside the bar and
    // has no negative coordinates.
    m_pressPos = QPoint(-100, -100);
}

// Decides between reordering and pulling out a tab. While the pointer is within the bar widened by
// the start drag distance, QTabBar moves the tab; beyond that the panel is torn off. For a bar 24
// high and a distance of 10, y = 30 still reorders and y = 40 pulls the tab out.
void DockAreaTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressPos == QPoint(-100, -100)) {
        event->ignore();
        return;
    }
    const int distance = QApplication::startDragDistance();
    if (rect().adjusted(-distance, -distance, distance, distance).contains(event->position().toPoint())) {
        QTabBar::mouseMoveEvent(event);
        event->accept();
        return;
    }
    // The press position is kept for the panel, then the member is reset so that further moves are
    // ignored by this bar.
    const QPoint pressPos = m_pressPos;
    releaseMouse();
    m_pressPos = QPoint(-100, -100);
    DockWidgetPanel *panel = panelAt(currentIndex());
    if (panel == nullptr || !panel->features().testFlag(DockWidgetPanel::DockPanelFloatable))
        return;
    // The tab bar lets go of the tab: a reorder in progress must end first.
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), Qt::LeftButton,
                        Qt::NoButton, event->modifiers());
    // Goes to the base class directly, as the grab and the press position have already been dealt
    // with above.
    QTabBar::mouseReleaseEvent(&release);
    // From here the panel carries on the drag, starting from the point where the tab was pressed,
    // in the tab bar's coordinates.
    DockWidgetPanelPrivate::get(panel)->mousePress(pressPos, nullptr);
    event->accept();
}

void DockAreaTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
}
