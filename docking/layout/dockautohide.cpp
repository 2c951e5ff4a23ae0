// SPDX-License-Identifier: MIT
#include "dockautohide_p.h"

#include "docklayoutengine_p.h"
#include "dockpanelhost_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"

#include <dockpaneloptions.h>

#include <dockstyleoption.h>
#include <commonstyle.h>

#include <QtCore/qtimer.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>

// Keeps auto-hidden groups as tabs in a strip at one edge of the dock area and slides a group out
// in a window on demand. A click or a rested pointer on a tab leads to showDockPanel, which hands
// the group to the window through setCurrentTabbedPanel; that computes m_windowRect and starts the
// slide towards it. Closing runs the same slide backwards, and its end returns the group, hidden,
// to the strip. The window's m_current tells whether something is shown, and m_windowRect must be
// up to date before a slide or a layout of the group.
int DockAutoHideLayoutPanelPrivate::m_hoverTimeout = 250;

// Null while the panel has no registry, so callers have to check the result; the same goes for
// zvl_hostOf.
static DockLayoutEngine *zvl_engineOf(const DockPanelBasePrivate *d)
{
    return d->registry() != nullptr ? d->registry()->engine() : nullptr;
}

static DockPanelHost *zvl_hostOf(const DockPanelBasePrivate *d)
{
    return d->registry() != nullptr ? d->registry()->host() : nullptr;
}

// ---------------------------------------------------------------------------
// DockAutoHideLayoutPanelPrivate

DockAutoHideLayoutPanelPrivate::DockAutoHideLayoutPanelPrivate(DockPanelRegistry *registry)
    : DockLayoutPanelPrivate(registry)
{ }

DockAutoHideLayoutPanelPrivate::~DockAutoHideLayoutPanelPrivate()
{
    m_hoverTimer.stop();
}

void DockAutoHideLayoutPanelPrivate::init()
{
    // Runs inside the base's constructor: the panel is no auto-hide panel yet.
    DockPanelBase *q = DockPanelBasePrivate::q_func();
    DockLayoutPanelPrivate::init();
    // A starting value that holds until setLayoutArea names the real edge.
    m_area = Zarvel::LeftArea;
    auto *bar = new TabWidgetAutoHideBar(q);
    bar->setAttribute(Qt::WA_MouseTracking);
    bar->setMouseTracking(true);
    bar->setDrawBase(false);
    m_tabBar = bar;
    // tabBarClicked also comes with index -1 for a click beside the tabs, so activeWindow must
    // cope with that.
    connect(bar, &QTabBar::tabBarClicked, this, &DockAutoHideLayoutPanelPrivate::activeWindow);
}

void DockAutoHideLayoutPanelPrivate::updatePanel(bool visible)
{
    Q_Q(DockAutoHideLayoutPanel);
    Q_UNUSED(visible);
    q->update();
}

// Restarts the hover wait for the panel under the pointer. Mouse moves over the strip call this
// again and again, so with the default of 250 ms the pointer has to rest that long before the
// panel opens. Null, for an empty part of the strip or a pointer that left it, cancels the wait.
void DockAutoHideLayoutPanelPrivate::initWindowTimer(DockWidgetPanel *panel)
{
    m_hoverPanel = panel;
    m_hoverTimer.stop();
    if (panel != nullptr && panel->features().testFlag(DockWidgetPanel::DockPanelHoverShow))
        m_hoverTimer.start(m_hoverTimeout, Qt::CoarseTimer, this);
}

void DockAutoHideLayoutPanelPrivate::hoverTimeout()
{
    Q_Q(DockAutoHideLayoutPanel);
    // The timer repeats until it is stopped, and one rest of the pointer should open the panel
    // once.
    m_hoverTimer.stop();
    QPointer<DockWidgetPanel> panel = m_hoverPanel;
    // Forgotten before the panel is shown, so that a wait begun during showDockPanel is not wiped
    // out afterwards.
    m_hoverPanel = nullptr;
    if (panel != nullptr)
        q->showDockPanel(panel, true);
}

void DockAutoHideLayoutPanelPrivate::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_hoverTimer.timerId()) {
        hoverTimeout();
        return;
    }
    DockLayoutPanelPrivate::timerEvent(event);
}

// Toggles or switches the window for a clicked tab. m_currentIndex is the last tab clicked, or -1.
// With tab 1 open, a click on tab 1 slides it out and sets -1, while a click on tab 2 drops tab 1
// at once, shows tab 2 and stores 2. A click beside the tabs gives -1: panelAt finds no panel, so
// an open window just closes.
void DockAutoHideLayoutPanelPrivate::activeWindow(int index)
{
    Q_Q(DockAutoHideLayoutPanel);
    // The window may have closed by itself, after the inactivity interval or a press elsewhere,
    // without telling this index. Left in place, the old index would make the next click on that
    // tab count as a second click, which closes instead of opening.
    if (m_window != nullptr && m_window->currentTabbedPanel() == nullptr)
        m_currentIndex = -1;
    if (index == m_currentIndex) {
        q->closeAutoHideWindow(true);
        m_currentIndex = -1;
        return;
    }
    // No slide here: the window is needed again at once for the next panel.
    q->closeAutoHideWindow(false);
    auto *bar = static_cast<TabWidgetAutoHideBar *>(m_tabBar.data());
    DockWidgetPanel *panel = bar != nullptr ? bar->panelAt(index) : nullptr;
    if (panel != nullptr)
        q->showDockPanel(panel, true);
    m_currentIndex = index;
}

// ---------------------------------------------------------------------------
// DockAutoHideLayoutPanel

DockAutoHideLayoutPanel::DockAutoHideLayoutPanel(DockPanelRegistry *registry)
    : DockLayoutPanel(*new DockAutoHideLayoutPanelPrivate(registry))
{ }

DockAutoHideLayoutPanel::~DockAutoHideLayoutPanel()
{
    Q_D(DockAutoHideLayoutPanel);
    d->m_hoverTimer.stop();
    // The window holds one of our groups as its child widget: give it back
    // before the window goes.
    if (d->m_window != nullptr) {
        d->m_window->setCurrentTabbedPanel(nullptr);
        // Giving the group back also left the window without a parent, so no parent widget would
        // delete it.
        delete d->m_window.data();
    }
}

Zarvel::LayoutArea DockAutoHideLayoutPanel::layoutArea() const
{
    Q_D(const DockAutoHideLayoutPanel);
    return d->m_area;
}

// Stores the edge and nothing more: the tab shape follows with the next rebuildTabs() and the
// position with the next setPanelGeometryEx().
void DockAutoHideLayoutPanel::setLayoutArea(Zarvel::LayoutArea area)
{
    Q_D(DockAutoHideLayoutPanel);
    d->m_area = area;
}

// The edge where the strip really appears. In a right-to-left layout left and right change places,
// so a strip stored as LeftArea sits at the right edge; top and bottom stay. m_area itself keeps
// the unmirrored value.
Zarvel::LayoutArea DockAutoHideLayoutPanel::visualArea() const
{
    Q_D(const DockAutoHideLayoutPanel);
    if (layoutDirection() == Qt::RightToLeft) {
        if (d->m_area == Zarvel::LeftArea)
            return Zarvel::RightArea;
        if (d->m_area == Zarvel::RightArea)
            return Zarvel::LeftArea;
    }
    return d->m_area;
}

// Thickness of the strip across its edge: the tab bar's width for a side strip, its height for top
// or bottom. m_area will do here without mirroring, since mirroring just swaps two upright strips.
// Without a tab bar, or for another area, the result is 0.
int DockAutoHideLayoutPanel::dockHeight() const
{
    Q_D(const DockAutoHideLayoutPanel);
    if (d->m_tabBar == nullptr)
        return 0;
    switch (d->m_area) {
    case Zarvel::LeftArea:
    case Zarvel::RightArea:
        return d->m_tabBar->sizeHint().width();
    case Zarvel::TopArea:
    case Zarvel::BottomArea:
        return d->m_tabBar->sizeHint().height();
    default:
        break;
    }
    return 0;
}

QTabBar *DockAutoHideLayoutPanel::tabBar() const
{
    Q_D(const DockAutoHideLayoutPanel);
    return d->m_tabBar.data();
}

int DockAutoHideLayoutPanel::currentIndex() const
{
    Q_D(const DockAutoHideLayoutPanel);
    return d->m_currentIndex;
}

// Cuts the strip off its edge of rect and returns what is left for the other panels. QRect edges
// are inclusive: with columns 0 to 799, a left strip and a dockHeight() of 24, the strip gets
// columns 0 to 24 and the rest 24 to 799. Both hold column 24, where raise() puts the strip on
// top.
QRect DockAutoHideLayoutPanel::setPanelGeometryEx(const QRect &rect)
{
    Q_D(DockAutoHideLayoutPanel);
    // An empty strip takes no room, so the whole rectangle goes back.
    if (isEmpty()) {
        hide();
        return rect;
    }
    // A strip that was empty before comes back here. It needs its parent first, because show() on
    // a widget without one would open a separate top-level window.
    if (isHidden()) {
        DockPanelHost *host = zvl_hostOf(d);
        if (parentWidget() == nullptr && host != nullptr && host->managedWidget() != nullptr)
            setParent(host->managedWidget());
        if (parentWidget() != nullptr)
            show();
    }
    d->m_storedGeometry = rect;
    const int h = dockHeight();
    QRect strip = rect;
    QRect rest = rect;
    switch (visualArea()) {
    case Zarvel::LeftArea:
        strip.setRight(rect.left() + h);
        rest.setLeft(rect.left() + h);
        break;
    case Zarvel::RightArea:
        strip.setLeft(rect.right() - h);
        rest.setRight(rect.right() - h);
        break;
    case Zarvel::TopArea:
        strip.setBottom(rect.top() + h);
        rest.setTop(rect.top() + h);
        break;
    case Zarvel::BottomArea:
        strip.setTop(rect.bottom() - h);
        rest.setBottom(rect.bottom() - h);
        break;
    default:
        break;
    }
    // The tab bar is a child of the strip, so it gets the strip's size from its own origin, not
    // the position in the dock area.
    updateGeometryTabBar(QRect(QPoint(0, 0), QPoint(strip.width() - 1, strip.height() - 1)));
    // Naming the base class picks its setPanelGeometry and bypasses an override in a class
    // between.
    d->DockPanelBasePrivate::setPanelGeometry(strip);
    raise();
    return rest;
}

// Places the tabs inside the strip; rect is in the strip's own coordinates. Moving just the top or
// left edge shortens the bar and leaves its far end in place. With a host margin of 4 and a top
// strip 24 thick, the tabs of a side strip start at y = 28, clear of the top strip; those of a top
// or bottom strip start at x = 4.
void DockAutoHideLayoutPanel::updateGeometryTabBar(const QRect &rect)
{
    Q_D(DockAutoHideLayoutPanel);
    if (d->m_tabBar == nullptr)
        return;
    DockPanelHost *host = zvl_hostOf(d);
    const int m = host != nullptr ? host->margin() : 0;
    QRect r = rect;
    if (d->m_area == Zarvel::LeftArea || d->m_area == Zarvel::RightArea) {
        r.setTop(r.top() + m);
        DockLayoutEngine *engine = zvl_engineOf(d);
        DockAutoHideLayoutPanel *top = engine != nullptr ? engine->autoHidePanel(Zarvel::TopArea) : nullptr;
        if (top != nullptr && !top->isEmpty())
            r.setTop(r.top() + top->dockHeight());
    } else {
        r.setLeft(r.left() + m);
    }
    d->m_tabBar->setGeometry(r);
}

// Fills the tab bar anew from the groups of this strip, in group order and then in panel order
// within a group. Children that are no groups, and empty groups, give no tab. Tab indexes
// therefore run across group borders: with groups of two and three panels, the first panel of the
// second group has index 2.
void DockAutoHideLayoutPanel::rebuildTabs()
{
    Q_D(DockAutoHideLayoutPanel);
    QTabBar *bar = d->m_tabBar;
    if (bar == nullptr)
        return;
    QTabBar::Shape shape = QTabBar::RoundedWest;
    // The rounded side of the tabs faces the docked panels, so the shape names the side opposite
    // to the strip's edge.
    switch (visualArea()) {
    case Zarvel::LeftArea: shape = QTabBar::RoundedEast; break;
    case Zarvel::RightArea: shape = QTabBar::RoundedWest; break;
    case Zarvel::TopArea: shape = QTabBar::RoundedSouth; break;
    case Zarvel::BottomArea: shape = QTabBar::RoundedNorth; break;
    default: break;
    }
    // Removing and adding tabs changes the current index several times; listeners of the bar must
    // not hear of these passing states. The block also covers the setCurrentIndex at the end.
    const QSignalBlocker blocker(bar);
    bar->setShape(shape);
    bar->setExpanding(false);
    bar->setMovable(true);
    bar->setElideMode(Qt::ElideRight);
    // From the last to the first, so that the indexes still to be removed do not shift.
    for (int i = bar->count() - 1; i >= 0; --i)
        bar->removeTab(i);
    for (DockPanelBase *child : std::as_const(d->m_panels)) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(child);
        if (group == nullptr || group->isEmpty())
            continue;
        for (DockPanelBase *p : group->panels()) {
            auto *panel = qobject_cast<DockWidgetPanel *>(p);
            if (panel == nullptr)
                continue;
            const int index = bar->addTab(panel->icon(), panel->caption());
            // panelAt() reads this pointer back. The variant holds a plain pointer that is not
            // cleared when the panel dies, so the tabs must be rebuilt when panels leave;
            // childLayoutChanged and removeChildPanel do so.
            bar->setTabData(index, QVariant::fromValue<QObject *>(panel));
        }
    }
    // The index is a position, not a panel: after a change of the groups it may mean another tab,
    // and past the end it is not applied.
    if (d->m_currentIndex != -1 && d->m_currentIndex < bar->count())
        bar->setCurrentIndex(d->m_currentIndex);
}

// Creates the window on first use. It is made without a widget parent, and this panel's destructor
// deletes it. Use existingAutoHideWindow() to ask without creating one.
DockAutoHideWindow *DockAutoHideLayoutPanel::autoHideWindow()
{
    Q_D(DockAutoHideLayoutPanel);
    if (d->m_window == nullptr) {
        DockPanelHost *host = zvl_hostOf(d);
        d->m_window = new DockAutoHideWindow(host != nullptr ? host->manager() : nullptr, this);
    }
    return d->m_window.data();
}

DockAutoHideWindow *DockAutoHideLayoutPanel::existingAutoHideWindow() const
{
    Q_D(const DockAutoHideLayoutPanel);
    return d->m_window.data();
}

// Just swaps the pointer and deletes nothing. The window's destructor passes null here, so that
// the panel does not keep a window that is going away.
void DockAutoHideLayoutPanel::setAutoHideWindow(DockAutoHideWindow *window)
{
    Q_D(DockAutoHideLayoutPanel);
    d->m_window = window;
}

void DockAutoHideLayoutPanel::closeAutoHideWindow(bool animated)
{
    Q_D(DockAutoHideLayoutPanel);
    if (d->m_window != nullptr)
        d->m_window->closeWindow(animated);
}

// Closes the windows of the four edges, this one's included, without a slide. showDockPanel calls
// it first, so opening a panel at one edge closes what another edge shows. Without an engine the
// other strips cannot be reached, and just the own window closes.
void DockAutoHideLayoutPanel::closeActiveWindows()
{
    Q_D(DockAutoHideLayoutPanel);
    DockLayoutEngine *engine = zvl_engineOf(d);
    if (engine == nullptr) {
        closeAutoHideWindow(false);
        return;
    }
    for (Zarvel::LayoutArea area : {Zarvel::LeftArea, Zarvel::RightArea, Zarvel::TopArea, Zarvel::BottomArea}) {
        if (DockAutoHideLayoutPanel *panel = engine->autoHidePanel(area))
            panel->closeAutoHideWindow(false);
    }
}

void DockAutoHideLayoutPanel::updateWindowGeometry()
{
    Q_D(DockAutoHideLayoutPanel);
    // A hidden window can be left out, since setCurrentTabbedPanel computes its rectangle again
    // before showing it.
    if (d->m_window != nullptr && !d->m_window->isHidden())
        d->m_window->updateGeometry();
}

// Slides out the group that holds panel and makes panel its active one. The panel must sit in a
// group that is a direct child of this strip; otherwise the call does nothing. If it is already
// the active panel of the shown group, the window stays as it is and at most the focus moves.
void DockAutoHideLayoutPanel::showDockPanel(DockWidgetPanel *panel, bool setFocus)
{
    if (panel == nullptr)
        return;
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel());
    if (group == nullptr || group->parentPanel() != this)
        return;
    DockAutoHideWindow *window = autoHideWindow();
    DockTabbedLayoutPanel *current = window->currentTabbedPanel();
    if (current != nullptr && current->activePanel() == panel) {
        // Shown again while sliding out: it turns back instead of closing.
        if (window->isAnimationRunnig() && window->animation()->m_closing)
            window->setGeometryAnimated(true, false);
        if (setFocus)
            current->setActivePanel(panel, true, false);
        return;
    }
    // This also takes the group out of the own window when another of its tabs was shown.
    // Otherwise setCurrentTabbedPanel would find the same group and return without a new slide.
    closeActiveWindows();
    // Showing the group sends events to its widgets, and their handlers may delete the panel or
    // move it to another group. The guard and the parent check below catch both.
    QPointer<DockWidgetPanel> guard(panel);
    window->setCurrentTabbedPanel(group);
    if (guard != nullptr && guard->parentPanel() == group)
        group->setActivePanel(panel, setFocus, true);
}

// Starts or stops the inactivity check as the focus moves. Inside the shown group it is off;
// elsewhere, or with no focus widget at all, it is on. During a slide it is not started.
void DockAutoHideLayoutPanel::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    Q_D(DockAutoHideLayoutPanel);
    Q_UNUSED(oldWidget);
    if (d->m_window == nullptr)
        return;
    DockTabbedLayoutPanel *group = d->m_window->currentTabbedPanel();
    if (group == nullptr)
        return;
    if (newWidget != nullptr && (newWidget == group || group->isAncestorOf(newWidget)))
        d->m_window->setCloseTimeoutActivated(false);
    else if (!d->m_window->isAnimationRunnig())
        d->m_window->setCloseTimeoutActivated(true);
}

void DockAutoHideLayoutPanel::childLayoutChanged()
{
    // First of all, because the shown group is a child of the window: it has to be back in the
    // strip before the base class works on the changed children.
    closeAutoHideWindow(false);
    DockLayoutPanel::childLayoutChanged();
    rebuildTabs();
}

// Adds a child at the end; null and a panel already listed are ignored. A group is hidden at once,
// since it waits as tabs until the window shows it. No tabs are made here; they come with
// rebuildTabs().
void DockAutoHideLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    Q_D(DockAutoHideLayoutPanel);
    if (panel == nullptr || d->m_panels.contains(panel))
        return;
    d->m_panels.append(panel);
    d->treeChanged();
    if (qobject_cast<DockTabbedLayoutPanel *>(panel) != nullptr) {
        // Hiding the focused widget would make Qt pass the focus on along the tab chain, to some
        // unrelated control. The managed widget takes it first.
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == panel || panel->isAncestorOf(focus))) {
            DockPanelHost *host = zvl_hostOf(d);
            if (host != nullptr && host->managedWidget() != nullptr)
                host->managedWidget()->setFocus(Qt::OtherFocusReason);
        }
        panel->hide();
    }
}

void DockAutoHideLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    Q_D(DockAutoHideLayoutPanel);
    // The window must let go while the group still names this strip as its parent panel, because
    // setCurrentTabbedPanel takes the group back as a child widget just under that condition.
    if (d->m_window != nullptr && d->m_window->currentTabbedPanel() == panel)
        d->m_window->setCurrentTabbedPanel(nullptr);
    if (d->m_panels.removeOne(panel))
        d->treeChanged();
    d->m_places.remove(panel);
    rebuildTabs();
}

DockLayoutPanel::LayoutType DockAutoHideLayoutPanel::layoutType() const
{
    return AutoHide;
}

// False for every area and panel: by this test nothing can be dropped into the strip.
bool DockAutoHideLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    Q_UNUSED(area);
    Q_UNUSED(dragPanel);
    Q_UNUSED(center);
    return false;
}

void DockAutoHideLayoutPanel::updatePanelProperties(DockWidgetPanel *panel)
{
    DockLayoutPanel::updatePanelProperties(panel);
    // The tabs hold copies of caption and icon, so a changed panel shows up only after a rebuild.
    rebuildTabs();
}

// Goes straight to QWidget and so leaves out what the base panel would paint.
void DockAutoHideLayoutPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

// ---------------------------------------------------------------------------
// TabWidgetAutoHideBar

TabWidgetAutoHideBar::TabWidgetAutoHideBar(QWidget *panel)
    : QTabBar(panel)
    , m_panel(panel)
{ }

// The cast is made on each call, not once in the constructor: init() creates the bar while the
// panel is still under construction, when it would fail. Null is also the answer once the panel is
// gone.
DockAutoHideLayoutPanel *TabWidgetAutoHideBar::autoHidePanel() const
{
    return qobject_cast<DockAutoHideLayoutPanel *>(m_panel.data());
}

TabWidgetAutoHideBar::~TabWidgetAutoHideBar() = default;

// Takes the -1 of tabAt() as well, and answers null for it.
DockWidgetPanel *TabWidgetAutoHideBar::panelAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return qobject_cast<DockWidgetPanel *>(tabData(index).value<QObject *>());
}

void TabWidgetAutoHideBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    DockAutoHideLayoutPanel *panel = autoHidePanel();
    // With a button held, an accepted move belongs to a tab being dragged and must not open a
    // panel.
    if (panel == nullptr || (event->buttons() != Qt::NoButton && event->isAccepted()))
        return;
    DockAutoHideLayoutPanelPrivate::get(panel)->initWindowTimer(panelAt(tabAt(event->position().toPoint())));
}

void TabWidgetAutoHideBar::leaveEvent(QEvent *event)
{
    QTabBar::leaveEvent(event);
    if (DockAutoHideLayoutPanel *panel = autoHidePanel())
        DockAutoHideLayoutPanelPrivate::get(panel)->initWindowTimer(nullptr);
}

// ---------------------------------------------------------------------------
// DockAutoHideAnimation

DockAutoHideAnimation::DockAutoHideAnimation(DockAutoHideWindow *window)
    : QVariantAnimation(window)
    , m_window(window)
{ }

// Moves the window to the current rectangle of the slide. QVariantAnimation may also compute a
// value when start and end are set on a stopped animation; the state check keeps that from moving
// the window.
void DockAutoHideAnimation::updateCurrentValue(const QVariant &value)
{
    if (state() != QAbstractAnimation::Running && state() != QAbstractAnimation::Paused)
        return;
    // After a close by timeout, a pointer that comes back over the window or its strip turns the
    // slide around. setGeometryAnimated clears the flag, so this happens once per closing slide.
    if (m_reopenOnHover && m_window->isMouseHover()) {
        m_window->setGeometryAnimated(true, false);
        return;
    }
    m_window->setGeometry(value.toRect());
}

// The end of a closing slide is what empties the window. A slide stopped halfway has a loop time
// below its duration and falls through, so turning back does not close. m_closing is cleared first
// because closeWindow stops the animation again.
void DockAutoHideAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == QAbstractAnimation::Stopped && currentLoopTime() == duration() && m_closing) {
        m_closing = false;
        m_window->closeWindow(false);
    }
}

// ---------------------------------------------------------------------------
// DockAutoHideWindow

class DockAutoHideWindowPrivate
{
    Q_DECLARE_PUBLIC(DockAutoHideWindow)
public:
    DockAutoHideWindow *q_ptr = nullptr;
    // Guarded, as the strip may go before the window; then there is no host, and the option
    // getters use their defaults.
    QPointer<DockAutoHideLayoutPanel> m_panel;
    QPointer<DockTabbedLayoutPanel> m_current;
    DockPanelManager *m_manager = nullptr;
    // A child of the window, stopped before the window's parts go.
    DockAutoHideAnimation *m_animation = nullptr;
    QTimer m_closeTimer;
    // Where the window rests when fully slid out, in its parent's coordinates. During a slide the
    // real geometry differs from it.
    QRect m_windowRect;
    // The grip during a resize, in global coordinates like the two rectangles below. An invalid
    // rectangle means that it has not been measured yet.
    QRect m_pressRect;
    QRect m_allowedRect;
    QRect m_frameRect;
    bool m_verticalResize = false;
    bool m_resizing = false;
    bool m_watchingPresses = false;

    // The slide and the close delay are the manager's options, read when
    // they are needed so that a host may change them at any time.
    DockPanelOptions *options() const
    {
        DockPanelHost *host = m_panel != nullptr ? zvl_hostOf(DockPanelBasePrivate::get(m_panel.data())) : nullptr;
        return host != nullptr ? host->options() : nullptr;
    }
};

DockAutoHideWindow::DockAutoHideWindow(DockPanelManager *manager, DockAutoHideLayoutPanel *panel)
    : DockWindowBase(manager)
    , zvl_d_DockAutoHideWindow(std::make_unique<DockAutoHideWindowPrivate>())
{
    Q_D(DockAutoHideWindow);
    d->q_ptr = this;
    d->m_panel = panel;
    d->m_manager = manager;
    d->m_animation = new DockAutoHideAnimation(this);
    setParent(nullptr);
    hide();
    setMouseTracking(true);
    // Repeats on purpose: while the pointer stays over the window, the check has to come again
    // later.
    d->m_closeTimer.setSingleShot(false);
    connect(&d->m_closeTimer, &QTimer::timeout, this, &DockAutoHideWindow::closeTimeout);
}

DockAutoHideWindow::~DockAutoHideWindow()
{
    Q_D(DockAutoHideWindow);
    setWatchingPresses(false);
    d->m_animation->stop();
    if (d->m_current != nullptr) {
        DockTabbedLayoutPanel *group = d->m_current;
        // Cleared before the group is told, so that a call coming back into the window finds it
        // empty.
        d->m_current = nullptr;
        group->setDockWindow(nullptr);
        if (d->m_panel != nullptr) {
            // The QWidget destructor deletes child widgets, so the group has to change its parent
            // before that runs.
            group->setParent(d->m_panel);
            group->hide();
        }
    }
    if (d->m_panel != nullptr)
        d->m_panel->setAutoHideWindow(nullptr);
}

DockAutoHideLayoutPanel *DockAutoHideWindow::autoHidePanel() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_panel.data();
}

QRect DockAutoHideWindow::windowRect() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_windowRect;
}

bool DockAutoHideWindow::isVerticalResize() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_verticalResize;
}

bool DockAutoHideWindow::isResizing() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_resizing;
}

// Without a host the slide is on, with 200 ms and an inactivity interval of 1000 ms as the other
// defaults.
bool DockAutoHideWindow::isAnimationEnabled() const
{
    Q_D(const DockAutoHideWindow);
    return d->options() == nullptr || d->options()->isAutoHideAnimationEnabled();
}

// Writes to the host's options and not to this window, so other windows that read the same options
// change too. Without options the value is dropped; the other setters work alike.
void DockAutoHideWindow::setAnimationEnabled(bool enabled)
{
    Q_D(DockAutoHideWindow);
    if (DockPanelOptions *options = d->options())
        options->setAutoHideAnimationEnabled(enabled);
}

int DockAutoHideWindow::animationDuration() const
{
    Q_D(const DockAutoHideWindow);
    return d->options() != nullptr ? d->options()->autoHideAnimationDuration() : 200;
}

void DockAutoHideWindow::setAnimationDuration(int msecs)
{
    Q_D(DockAutoHideWindow);
    if (DockPanelOptions *options = d->options())
        options->setAutoHideAnimationDuration(msecs);
}

int DockAutoHideWindow::inactiveInterval() const
{
    Q_D(const DockAutoHideWindow);
    return d->options() != nullptr ? d->options()->autoHideInactiveInterval() : 1000;
}

void DockAutoHideWindow::setInactiveInterval(int msecs)
{
    Q_D(DockAutoHideWindow);
    if (DockPanelOptions *options = d->options())
        options->setAutoHideInactiveInterval(msecs);
}

int DockAutoHideWindow::closeTimerInterval() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_closeTimer.interval();
}

bool DockAutoHideWindow::isCloseTimeoutActivated() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_closeTimer.isActive();
}

DockAutoHideAnimation *DockAutoHideWindow::animation() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_animation;
}

DockTabbedLayoutPanel *DockAutoHideWindow::currentTabbedPanel() const
{
    Q_D(const DockAutoHideWindow);
    return d->m_current.data();
}

// The root split panel, whose geometry is the frame the window slides over. Null without a strip
// or an engine, which callers must expect.
QWidget *DockAutoHideWindow::rootWidget() const
{
    Q_D(const DockAutoHideWindow);
    if (d->m_panel == nullptr)
        return nullptr;
    DockLayoutEngine *engine = zvl_engineOf(DockPanelBasePrivate::get(d->m_panel));
    return engine != nullptr ? engine->rootSplitPanel() : nullptr;
}

int DockAutoHideWindow::splitterWidth() const
{
    Q_D(const DockAutoHideWindow);
    return zvl_splitterWidth(d->m_manager, this);
}

Zarvel::LayoutArea DockAutoHideWindow::effectiveSide() const
{
    Q_D(const DockAutoHideWindow);
    // Where its strip shows, so that it slides out of the strip.
    return d->m_panel != nullptr ? d->m_panel->visualArea() : Zarvel::LeftArea;
}

// Swaps the shown group, or empties the window for null; opening and closing both end up here. The
// previous group goes back to its strip first. For a new one the order counts: calcWindowRect
// looks at the parent set just before it, the slide needs the rectangle, and show() comes last so
// that the window first appears at the start of its slide.
void DockAutoHideWindow::setCurrentTabbedPanel(DockTabbedLayoutPanel *panel)
{
    Q_D(DockAutoHideWindow);
    if (panel == d->m_current)
        return;
    if (d->m_current != nullptr) {
        DockTabbedLayoutPanel *previous = d->m_current;
        d->m_current = nullptr;
        // A group that has meanwhile moved to another parent panel is only told that it left; the
        // check below spares its new place.
        previous->setDockWindow(nullptr);
        // Back to its strip, hidden, as every auto-hidden group waits.
        if (d->m_panel != nullptr && previous->parentPanel() == d->m_panel) {
            previous->setParent(d->m_panel);
            previous->hide();
        }
    }
    d->m_current = panel;
    d->m_closeTimer.stop();
    // Presses elsewhere are only of interest while something is shown; an
    // application-wide filter costs every event, so it lives no longer.
    setWatchingPresses(panel != nullptr);
    if (panel == nullptr) {
        d->m_animation->stop();
        hide();
        // An empty window waits without a parent, so it does not die with the widget it was last
        // shown in.
        setParent(nullptr);
        return;
    }
    panel->setDockWindow(this);
    panel->show();
    // Beside the docked panels, which are the root's siblings, so that it
    // covers them.
    QWidget *root = rootWidget();
    setParent(root != nullptr && root->parentWidget() != nullptr ? root->parentWidget() : root);
    calcWindowRect(root != nullptr ? root->geometry() : QRect());
    setGeometryAnimated(true, false);
    // Changing the parent hides a widget in Qt, so it has to be shown again even if it was visible
    // before.
    show();
    raise();
}

// With a slide this just starts it, and the group stays in m_current until the animation has ended
// and calls here again with false. Code that needs the window empty on return must pass false.
void DockAutoHideWindow::closeWindow(bool animated)
{
    Q_D(DockAutoHideWindow);
    if (d->m_current == nullptr)
        return;
    if (animated && isAnimationEnabled()) {
        setGeometryAnimated(true, true);
        return;
    }
    setCurrentTabbedPanel(nullptr);
}

// Follows a change of the dock area. A running slide is left alone and just m_windowRect is
// renewed. It hides QWidget::updateGeometry(), which is not virtual, so a call through a QWidget
// pointer runs that one instead.
void DockAutoHideWindow::updateGeometry()
{
    Q_D(DockAutoHideWindow);
    if (d->m_current == nullptr)
        return;
    QWidget *root = rootWidget();
    calcWindowRect(root != nullptr ? root->geometry() : QRect());
    if (!isAnimationRunnig())
        setGeometry(d->m_windowRect);
}

void DockAutoHideWindow::setCloseTimeoutActivated(bool active)
{
    Q_D(DockAutoHideWindow);
    // Always the inactivity interval: with the slide turned off nothing else
    // sets it, and a 0 ms timer would check the mouse without pause.
    if (active)
        d->m_closeTimer.start(inactiveInterval());
    else
        d->m_closeTimer.stop();
}

// Installs or removes the application filter. The flag keeps it from being installed twice, and
// without an application object, as during shutdown, nothing is done.
void DockAutoHideWindow::setWatchingPresses(bool watch)
{
    Q_D(DockAutoHideWindow);
    if (watch == d->m_watchingPresses || QCoreApplication::instance() == nullptr)
        return;
    d->m_watchingPresses = watch;
    if (watch)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

// Tells whether a press should leave the window open. The widget must not be null. The tree is
// checked as well as the position, because a popup's widgets can lie outside the window's
// rectangle and a parent can receive a press that fell inside it.
bool DockAutoHideWindow::isOwnPress(const QWidget *target, const QPoint &globalPos) const
{
    Q_D(const DockAutoHideWindow);
    if (target == this || isAncestorOf(target))
        return true;
    // A press the window lets pass on reaches its parents too.
    if (isVisible() && QRect(mapToGlobal(QPoint(0, 0)), size()).contains(globalPos))
        return true;
    // The strip toggles and switches the window itself.
    if (d->m_panel != nullptr && (target == d->m_panel || d->m_panel->isAncestorOf(target)))
        return true;
    // A menu or other popup opened from inside the window belongs to it.
    const QWidget *top = target->window();
    return top != nullptr && top->windowType() == Qt::Popup;
}

// Slides the window out when the user presses elsewhere. Being installed on the application, it
// sees the events of all its objects; those that are no widgets, such as native window objects,
// are passed over. The press is not swallowed here, so it still acts on the widget it hit.
bool DockAutoHideWindow::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(DockAutoHideWindow);
    // Widgets that take no focus never move it away, so only the press itself
    // tells that the user turned elsewhere.
    if (event->type() != QEvent::MouseButtonPress || d->m_current == nullptr || !watched->isWidgetType())
        return DockWindowBase::eventFilter(watched, event);
    // Already sliding out: the press passed on to each parent must not
    // restart the slide.
    const bool closing = isAnimationRunnig() && d->m_animation->m_closing;
    const QPoint globalPos = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    if (!closing && !isOwnPress(static_cast<QWidget *>(watched), globalPos))
        closeWindow(true);
    return DockWindowBase::eventFilter(watched, event);
}

bool DockAutoHideWindow::isAnimationRunnig() const
{
    Q_D(const DockAutoHideWindow);
    // A paused slide counts as running too.
    return d->m_animation->state() != QAbstractAnimation::Stopped;
}

// Compares global positions, so the pointer counts as inside while it is over a child widget too.
// The tab bar belongs to the area, so resting on the tab keeps the window open.
bool DockAutoHideWindow::isMouseHover() const
{
    Q_D(const DockAutoHideWindow);
    const QPoint pos = QCursor::pos();
    if (isVisible() && QRect(mapToGlobal(QPoint(0, 0)), size()).contains(pos))
        return true;
    QTabBar *bar = d->m_panel != nullptr ? d->m_panel->tabBar() : nullptr;
    return bar != nullptr && bar->isVisible() && QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).contains(pos);
}

void DockAutoHideWindow::closeTimeout()
{
    Q_D(DockAutoHideWindow);
    if (d->m_current == nullptr)
        return;
    if (!isMouseHover()) {
        closeWindow(true);
        // Has to follow closeWindow, because setGeometryAnimated resets the flag whenever it
        // begins a slide.
        d->m_animation->m_reopenOnHover = true;
    }
    // Without a slide the window is empty by now and the timer must stay off. Otherwise the check
    // goes on, with the interval read anew in case the option has changed.
    if (d->m_current != nullptr)
        d->m_closeTimer.start(inactiveInterval());
}

// Gives the size limits of the active panel, and with withGrip those of the window around it,
// which is larger by the splitter along the slide. With a splitter of 4, a minimum width of 100
// becomes 104. Without an active panel the minimum stays as the caller set it and the maximum is
// unlimited.
void DockAutoHideWindow::calcMinMaxInfo(zvlMinMaxSize &mm, bool withGrip) const
{
    Q_D(const DockAutoHideWindow);
    mm.maximumSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    DockWidgetPanel *active = d->m_current != nullptr ? d->m_current->activePanel() : nullptr;
    if (active == nullptr)
        return;
    DockPanelBasePrivate::get(active)->getMinMaxData(mm);
    if (!withGrip)
        return;
    const int w = splitterWidth();
    const Zarvel::LayoutArea side = effectiveSide();
    if (side == Zarvel::LeftArea || side == Zarvel::RightArea) {
        mm.minimumSize.rwidth() += w;
        // Capped because QWIDGETSIZE_MAX is the largest size a widget can take; an unlimited
        // maximum would pass it by the splitter width.
        mm.maximumSize.setWidth(qMin(QWIDGETSIZE_MAX, mm.maximumSize.width() + w));
    } else {
        mm.minimumSize.rheight() += w;
        mm.maximumSize.setHeight(qMin(QWIDGETSIZE_MAX, mm.maximumSize.height() + w));
    }
}

// Computes where the leading edge of the grip may go, and trims grip to the splitter at the
// window's inner edge. Example: columns 0 to 799, splitter 4, minimum pane 30, panel minimum 100,
// no maximum. At the left edge the range is 100 to 765. At the right edge it is 34 to 695, since
// the window then runs from the grip to column 799. False means no strip, host or root, or no
// room; then grip is unchanged.
bool DockAutoHideWindow::allowedRect(QRect &allowed, QRect &grip) const
{
    Q_D(const DockAutoHideWindow);
    if (d->m_panel == nullptr)
        return false;
    DockPanelHost *host = zvl_hostOf(DockPanelBasePrivate::get(d->m_panel));
    QWidget *root = rootWidget();
    if (host == nullptr || root == nullptr)
        return false;
    QRect f = root->geometry();
    // A resize compares with global mouse positions; at other times the geometry in the parent's
    // coordinates is wanted.
    if (d->m_resizing)
        f = QRect(root->mapToGlobal(QPoint(0, 0)), root->size());
    const int w = splitterWidth();
    const int m = w + host->minimumPaneLength();
    const Zarvel::LayoutArea side = effectiveSide();
    zvlMinMaxSize mm;
    // At the right and bottom the window begins with the grip, so the distance from the grip's
    // leading edge to the frame includes the splitter. At the left and top the panel ends where
    // the grip begins, so it must not be added.
    calcMinMaxInfo(mm, side == Zarvel::RightArea || side == Zarvel::BottomArea);
    allowed = f;
    switch (side) {
    case Zarvel::LeftArea:
        allowed.setLeft(f.left() + qMax(m, mm.minimumSize.width()));
        allowed.setRight(qMin(f.right() - m, f.left() + mm.maximumSize.width()));
        if (!(allowed.right() > allowed.left()))
            return false;
        grip.setLeft(grip.right() - w);
        return true;
    case Zarvel::RightArea:
        allowed.setLeft(qMax(f.left() + m, f.right() - mm.maximumSize.width()));
        allowed.setRight(f.right() - qMax(m, mm.minimumSize.width()));
        if (!(allowed.left() < allowed.right()))
            return false;
        grip.setRight(grip.left() + w);
        return true;
    case Zarvel::TopArea:
        allowed.setTop(f.top() + qMax(m, mm.minimumSize.height()));
        allowed.setBottom(qMin(f.bottom() - m, f.top() + mm.maximumSize.height()));
        if (!(allowed.bottom() > allowed.top()))
            return false;
        grip.setTop(grip.bottom() - w);
        return true;
    case Zarvel::BottomArea:
        allowed.setTop(qMax(f.top() + m, f.bottom() - mm.maximumSize.height()));
        allowed.setBottom(f.bottom() - qMax(m, mm.minimumSize.height()));
        if (!(allowed.top() < allowed.bottom()))
            return false;
        grip.setBottom(grip.top() + w);
        return true;
    default:
        break;
    }
    return true;
}

// Computes the resting rectangle from the group's docking size plus the splitter, and sets the
// resize cursor. A docking width of 200 and a splitter of 4 give 204. For the slide direction the
// result is first cut so that the grip stays within its allowed range.
void DockAutoHideWindow::calcWindowRect(const QRect &frame)
{
    Q_D(DockAutoHideWindow);
    if (d->m_current == nullptr)
        return;
    const int w = splitterWidth();
    zvlMinMaxSize mm;
    calcMinMaxInfo(mm, true);
    QRect allowed;
    QRect grip;
    const bool haveAllowed = allowedRect(allowed, grip);
    const QSize docking = DockPanelBasePrivate::get(d->m_current)->m_dockingSize;
    int width = docking.width() + w;
    int height = docking.height() + w;
    const Zarvel::LayoutArea side = effectiveSide();
    if (haveAllowed) {
        switch (side) {
        case Zarvel::LeftArea: width = qMin(width, allowed.right() + w - frame.left()); break;
        case Zarvel::RightArea: width = qMin(width, frame.right() - allowed.left()); break;
        case Zarvel::TopArea: height = qMin(height, allowed.bottom() + w - frame.top()); break;
        case Zarvel::BottomArea: height = qMin(height, frame.bottom() - allowed.top()); break;
        default: break;
        }
    }
    // The minimum is applied last, so it wins if it is larger than the maximum.
    width = qMax(qMin(width, mm.maximumSize.width()), mm.minimumSize.width());
    height = qMax(qMin(height, mm.maximumSize.height()), mm.minimumSize.height());
    const int W = frame.right() - frame.left();
    const int H = frame.bottom() - frame.top();
    switch (side) {
    case Zarvel::RightArea: d->m_windowRect = QRect(QPoint(W - width, 0), QPoint(W, H)); break;
    case Zarvel::TopArea: d->m_windowRect = QRect(QPoint(0, 0), QPoint(W, height)); break;
    case Zarvel::BottomArea: d->m_windowRect = QRect(QPoint(0, H - height), QPoint(W, H)); break;
    default: d->m_windowRect = QRect(QPoint(0, 0), QPoint(width, H)); break;
    }
    // The rectangle was built from the frame's origin. As a sibling of the root the window needs
    // the root's position added: with the root at x = 24, left and right edges of 0 and 204 become
    // 24 and 228. As a child of the root it needs none.
    QWidget *root = rootWidget();
    if (root != nullptr && parentWidget() != root)
        d->m_windowRect.translate(frame.topLeft());
    d->m_verticalResize = side == Zarvel::TopArea || side == Zarvel::BottomArea;
    // The split cursor appears only if the grip has room to move.
    if (haveAllowed)
        setCursor(d->m_verticalResize ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        setCursor(Qt::ArrowCursor);
}

// Moves the window to its open or closed place. The closed rectangle c is the open one shifted by
// its own length out over the strip's edge. For a left strip with edges 24 and 228, c reaches from
// 2 * 24 - 228 = -180 to 24. The size stays the same, so the slide moves the window and does not
// squeeze the group.
void DockAutoHideWindow::setGeometryAnimated(bool animated, bool closing)
{
    Q_D(DockAutoHideWindow);
    const QRect o = d->m_windowRect;
    QRect c;
    switch (effectiveSide()) {
    case Zarvel::RightArea: c = QRect(QPoint(o.right(), o.top()), QPoint(2 * o.right() - o.left(), o.bottom())); break;
    case Zarvel::TopArea: c = QRect(QPoint(o.left(), 2 * o.top() - o.bottom()), QPoint(o.right(), o.top())); break;
    case Zarvel::BottomArea: c = QRect(QPoint(o.left(), o.bottom()), QPoint(o.right(), 2 * o.bottom() - o.top())); break;
    default: c = QRect(QPoint(2 * o.left() - o.right(), o.top()), QPoint(o.left(), o.bottom())); break;
    }
    if (!animated || !isAnimationEnabled()) {
        d->m_animation->stop();
        setGeometry(closing ? c : o);
        return;
    }
    d->m_animation->m_closing = closing;
    d->m_animation->m_reopenOnHover = false;
    if (isAnimationRunnig()) {
        // Turn back from where it is, taking as long as it took to get there.
        const int played = d->m_animation->currentLoopTime();
        const QRect now = geometry();
        d->m_animation->stop();
        // Set again, because stop() runs updateState, which may have cleared it.
        d->m_animation->m_closing = closing;
        // If 80 ms of a 200 ms slide have passed, the way back takes 80 ms.
        d->m_animation->setDuration(played);
        d->m_animation->setStartValue(now);
        d->m_animation->setEndValue(closing ? c : o);
    } else {
        // Sets the interval without starting an idle timer; setCloseTimeoutActivated does that.
        d->m_closeTimer.setInterval(inactiveInterval());
        d->m_animation->setDuration(animationDuration());
        d->m_animation->setEasingCurve(d->options() != nullptr ? d->options()->autoHideAnimationEasingCurve()
                                                               : QEasingCurve(QEasingCurve::OutExpo));
        d->m_animation->setStartValue(closing ? o : c);
        d->m_animation->setEndValue(closing ? c : o);
    }
    // The duration is 0 if the option says so, or if a slide is turned back right at its start.
    // The end state is then set directly, including the emptying that updateState would otherwise
    // do.
    if (d->m_animation->duration() <= 0) {
        setGeometry(closing ? c : o);
        if (closing)
            setCurrentTabbedPanel(nullptr);
        return;
    }
    // Puts the window at the start before the first tick, and before show() when it is just being
    // opened. KeepWhenStopped is needed because the same animation object serves every slide.
    setGeometry(d->m_animation->startValue().toRect());
    d->m_animation->start(QAbstractAnimation::KeepWhenStopped);
}

// Gives the group the window's area without the splitter, which stays bare at the side towards the
// docked panels. Mouse presses reach the window itself only on that bare part, so a group covering
// it would make resizing impossible.
void DockAutoHideWindow::updatePanelLayout()
{
    Q_D(DockAutoHideWindow);
    if (d->m_current == nullptr)
        return;
    const int w = splitterWidth();
    QRect r(QPoint(0, 0), QPoint(d->m_windowRect.right() - d->m_windowRect.left(), d->m_windowRect.bottom() - d->m_windowRect.top()));
    switch (effectiveSide()) {
    case Zarvel::RightArea: r.setLeft(r.left() + w); break;
    case Zarvel::TopArea: {
        const int dy = height() - d->m_windowRect.height();
        r.translate(0, dy);
        r.setBottom(r.bottom() - w);
        break;
    }
    case Zarvel::BottomArea: r.setTop(r.top() + w); break;
    default: {
        // While the window is narrower than its resting width, the group keeps its full size and
        // is pushed out at the left, so its right end stays at the grip. At a width of 100 instead
        // of 205, dx is -105. The top case does the same with the height; right and bottom need no
        // shift, as their group starts next to the grip.
        const int dx = width() - d->m_windowRect.width();
        r.translate(dx, 0);
        r.setRight(r.right() - w);
        break;
    }
    }
    DockPanelBasePrivate::get(d->m_current)->setPanelGeometry(r);
}

// Stretches the window from the frame's outer edge to the dragged grip. Both rectangles are
// global, so the result is mapped into the parent's coordinates before it is used.
void DockAutoHideWindow::reposition(const QRect &grip, const QRect &frame)
{
    Q_D(DockAutoHideWindow);
    QRect r;
    switch (effectiveSide()) {
    case Zarvel::RightArea: r = QRect(QPoint(grip.left(), grip.top()), QPoint(frame.right(), grip.bottom())); break;
    case Zarvel::TopArea: r = QRect(QPoint(grip.left(), frame.top()), QPoint(grip.right(), grip.bottom())); break;
    case Zarvel::BottomArea: r = QRect(QPoint(grip.left(), grip.top()), QPoint(grip.right(), frame.bottom())); break;
    default: r = QRect(QPoint(frame.left(), grip.top()), QPoint(grip.right(), grip.bottom())); break;
    }
    DockWidgetPanel *active = d->m_current != nullptr ? d->m_current->activePanel() : nullptr;
    if (active != nullptr) {
        // A reference, so the new length lands in the active panel itself. Just the dragged
        // direction is written; the other keeps the size it has for docking elsewhere.
        QSize &docking = DockPanelBasePrivate::get(active)->m_dockingSize;
        if (d->m_verticalResize)
            docking.setHeight(r.bottom() - r.top() + 1);
        else
            docking.setWidth(r.right() - r.left() + 1);
    }
    QWidget *parent = parentWidget();
    if (parent != nullptr)
        r.moveTopLeft(parent->mapFromGlobal(r.topLeft()));
    // Before setGeometry, because the resize event that follows lays out the group from
    // m_windowRect.
    d->m_windowRect = r;
    setGeometry(r);
}

void DockAutoHideWindow::paintEvent(QPaintEvent *event)
{
    Q_D(DockAutoHideWindow);
    Q_UNUSED(event);
    QPainter painter(this);
    AutoHideWindowStyleOption option;
    option.initFrom(this);
    // The area as stored, not mirrored; initFrom has put the layout direction into the option as
    // well.
    option.dockArea = int(d->m_panel != nullptr ? d->m_panel->layoutArea() : Zarvel::LeftArea);
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockAutoHideFrameWindow), &option, &painter, this);
}

// The base class comes first, then the group is fitted to the new size; a plain move of the window
// does not get here.
void DockAutoHideWindow::resizeEvent(QResizeEvent *event)
{
    DockWindowBase::resizeEvent(event);
    updatePanelLayout();
}

void DockAutoHideWindow::mousePressEvent(QMouseEvent *event)
{
    Q_D(DockAutoHideWindow);
    if (event->button() == Qt::LeftButton) {
        QWidget *child = childAt(event->position().toPoint());
        // A resize starts only on the bare splitter, where childAt finds no child.
        if (d->m_current == nullptr || (child != nullptr && child != this) || d->m_manager == nullptr)
            return;
        // Emptied so that the first move measures again: the dock area may have changed since the
        // last resize.
        d->m_pressRect = QRect();
        d->m_allowedRect = QRect();
        d->m_frameRect = QRect();
        d->m_resizing = true;
        // The pointer soon leaves the narrow splitter; the grab keeps its moves and the release
        // coming here.
        grabMouse();
    }
    QWidget::mousePressEvent(event);
}

void DockAutoHideWindow::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(DockAutoHideWindow);
    if (!d->m_resizing)
        return;
    if (!d->m_pressRect.isValid() || !d->m_allowedRect.isValid() || !d->m_frameRect.isValid()) {
        QWidget *root = rootWidget();
        if (root == nullptr)
            return;
        d->m_pressRect = QRect(mapToGlobal(QPoint(0, 0)), size());
        d->m_frameRect = QRect(root->mapToGlobal(QPoint(0, 0)), root->size());
        // m_pressRect goes in as the whole window and comes back as the grip alone. Without room
        // to move it is emptied again, so that the next move tries once more.
        if (!allowedRect(d->m_allowedRect, d->m_pressRect)) {
            d->m_pressRect = QRect();
            return;
        }
    }
    const QPoint pos = event->globalPosition().toPoint();
    QRect grip = d->m_pressRect;
    if (d->m_verticalResize) {
        // The grip stops at the ends of its range: with an allowed range of 100 to 765, a pointer
        // at 900 leaves it at 765. The sideways case below works alike.
        const int y = qBound(d->m_allowedRect.top(), pos.y(), d->m_allowedRect.bottom());
        grip.moveTop(y);
    } else {
        const int x = qBound(d->m_allowedRect.left(), pos.x(), d->m_allowedRect.right());
        grip.moveLeft(x);
    }
    // A move along the splitter, or beyond the end of the range, changes nothing and saves the new
    // layout.
    if (grip != d->m_pressRect) {
        d->m_pressRect = grip;
        reposition(grip, d->m_frameRect);
    }
}

void DockAutoHideWindow::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(DockAutoHideWindow);
    // The release of whichever button ends the resize. The grab is given up only if this window
    // holds it, since it may never have begun one.
    d->m_resizing = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    QWidget::mouseReleaseEvent(event);
}
