// SPDX-License-Identifier: MIT
#include "dockpanelmanager_p.h"

#include "dockautohide_p.h"
#include "dockdocumentlayout_p.h"
#include "dockdocumentpanel.h"
#include "dockcentralpanel_p.h"
#include "dockingglobal_p.h"
#include "dockmainwindowlayout_p.h"
#include "docklayoutengine_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"

#include <commonstyle.h>
#include <zarveldpi.h>
#include <zarvelsignalflag_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcoreevent.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtGui/qscreen.h>
#include <QtWidgets/qmainwindow.h>

// Compiled into the library by rcc; registered again by name so that a host
// that links the library statically finds the images too.
int qInitResources_ZvlDockResources();

// ---------------------------------------------------------------------------
// DockPanelManagerPrivate

DockPanelManagerPrivate::DockPanelManagerPrivate() = default;

// Tears the helpers down in an explicit order: the drag helper first, then the layout engine, then
// the options. When the manager itself is being destroyed, its destructor has already reset the
// engine, so the second reset here finds nothing left to delete.
DockPanelManagerPrivate::~DockPanelManagerPrivate()
{
    m_dragDrop.reset();
    m_layoutEngine.reset();
    m_options.reset();
}

// Runs from the manager's constructor once q_ptr is set, since it reads the managed widget through
// q. The options come first because margin() and sharedFeatures() dereference them without a null
// check; the engine follows, and the drag helper comes last.
void DockPanelManagerPrivate::initialization()
{
    Q_Q(DockPanelManager);
    m_options = std::make_unique<DockPanelOptions>(q);
    CommonStyle::ensureStyle();
    // The managed widget's layout hands the panels their area.
    if (QWidget *widget = q->managedWidget()) {
        // A DockMainWindowLayout that is already there is reused, and keeps its manager if it has
        // one. Any other layout must be deleted first, because a QWidget accepts a new layout only
        // while it has none. A QMainWindow keeps its own layout, so there the local pointer stays
        // null and no manager is set on it.
        DockMainWindowLayout *layout = qobject_cast<DockMainWindowLayout *>(widget->layout());
        if (layout == nullptr) {
            QLayout *present = widget->layout();
            if (present != nullptr && qobject_cast<QMainWindow *>(widget) == nullptr)
                delete present;
            if (widget->layout() == nullptr)
                layout = new DockMainWindowLayout(widget);
        }
        if (layout != nullptr && layout->dockPanelManager() == nullptr)
            layout->setDockPanelManager(q);
    }
    m_layoutEngine = std::make_unique<DockLayoutEngine>(this);
    // Sets up the arrangement without a document area; createDocumentLayout() calls initNew(true)
    // later, when documents are first wanted.
    m_layoutEngine->initNew(false);
    m_dragDrop = std::make_unique<DockWidgetDragDrop>(q);
    // Handled once Qt has finished moving the focus: the groups' reports
    // reach the host, whose handler may delete the very widget that Qt is
    // still giving the focus to.
    // Moves that follow one another before the event loop runs are taken
    // as one: only where the focus ended counts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *oldWidget, QWidget *newWidget) {
        // The old widget is taken from the first move of a burst and the new one from the last.
        // Focus going from A to B and then from B to C before the event loop runs is reported
        // once, as a move from A to C.
        if (!m_focusPending)
            m_pendingOldFocus = oldWidget;
        m_pendingNewFocus = newWidget;
        if (m_focusPending)
            return;
        m_focusPending = true;
        // The call is queued with this object as its context, so Qt drops it if the object is
        // destroyed first. The flag is cleared before focusChanged() runs, so that a focus move
        // made by a handler queues a report of its own.
        QMetaObject::invokeMethod(
            this,
            [this]() {
                m_focusPending = false;
                focusChanged(m_pendingOldFocus.data(), m_pendingNewFocus.data());
            },
            Qt::QueuedConnection);
    });
}

// Brings m_activePanel in line with the real keyboard focus. It is called when the outermost
// update bracket closes and after a reported focus move, in both cases with no bracket open and
// m_persistenceState at 0. It may emit signals, so the manager can be gone when it returns.
void DockPanelManagerPrivate::settleActivePanel()
{
    Q_Q(DockPanelManager);
    // A change that moved panels may have moved the focus with them, or
    // left it where it was while the groups around it changed; a host's
    // handler may have deleted panels on the way. The groups look again,
    // and the active panel ends up the one that holds the focus, or none.
    QWidget *focus = QApplication::focusWidget();
    DockWidgetPanel *holder = nullptr;
    // Walks up from the focus widget to the nearest panel that belongs to this manager and is not
    // closed. The walk ends at a window, so that focus in a dialog does not count for the panel
    // that owns the dialog. A DockWindowBase does not end it.
    for (QWidget *widget = focus; widget != nullptr && holder == nullptr; widget = widget->parentWidget()) {
        auto *panel = qobject_cast<DockWidgetPanel *>(widget);
        if (panel != nullptr && panel->dockManager() == q && !panel->isClosed())
            holder = panel;
        if (widget->isWindow() && qobject_cast<DockWindowBase *>(widget) == nullptr)
            break;
    }
    if (holder == m_activePanel)
        return;
    QPointer<DockPanelManagerPrivate> alive(this);
    QPointer<DockWidgetPanel> held(holder);
    if (focus != nullptr) {
        // updateFocus() returns at once for a widget it has already recorded. Clearing the record
        // makes the groups look again although the focus widget itself has not changed, which is
        // also why it is passed as both the old and the new widget.
        m_focusWidget = nullptr;
        updateFocus(focus, focus);
    }
    if (alive == nullptr || held.data() == m_activePanel)
        return;
    // Reached when the groups' reports did not settle the matter. With a holder it is made active
    // directly; without one the current panel is deactivated, passed in as m_activePanel so that
    // it satisfies the check in changedActiveDockPanel().
    if (held != nullptr)
        changedActiveDockPanel(held, true);
    else
        changedActiveDockPanel(m_activePanel, false);
}

void DockPanelManagerPrivate::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    // Focus leaving the application keeps the active panel as it was; focus
    // arriving from nowhere (the window was just activated) counts like any
    // other move, or the first click into a fresh window would activate
    // nothing. A widget deleted since the change is no focus at all; when
    // the focus has moved on again, a later call reports that.
    if (newWidget != nullptr && newWidget == QApplication::focusWidget()) {
        QPointer<DockPanelManagerPrivate> alive(this);
        updateFocus(oldWidget, newWidget);
        // Inside an update bracket the settling is left to the closing endUpdate(), because the
        // panels may still be on their way from one group to another.
        if (alive != nullptr && m_updateDepth == 0 && m_persistenceState == 0)
            settleActivePanel();
    }
}

void DockPanelManagerPrivate::updateFocus(QWidget *oldWidget, QWidget *newWidget)
{
    // A widget that was already reported is not reported twice. Methods that move panels set
    // m_focusWidget to null so that the next report for the same widget gets past this test.
    if (newWidget == m_focusWidget || m_layoutEngine == nullptr)
        return;
    // Recorded before the groups are told, so that a nested call for the same widget from one of
    // their handlers returns immediately instead of starting the round again.
    m_focusWidget = newWidget;
    // A group's report may run a host's handler that changes the layout:
    // the list is read again at every step, and destroyed groups leave null
    // entries.
    // The handler may even delete the manager.
    QPointer<DockPanelManagerPrivate> alive(this);
    DockLayoutEngine *engine = m_layoutEngine.get();
    // The engine is compared at each step as well, since the loop must not go on with a pointer to
    // an engine that the manager no longer holds. The alive test has to stand first, because
    // m_layoutEngine is a member of the object it guards.
    for (qsizetype i = 0; alive != nullptr && engine == m_layoutEngine.get() && i < engine->layoutPanels().size(); ++i) {
        QPointer<DockLayoutPanel> panel = engine->layoutPanels().at(i);
        if (panel == nullptr)
            continue;
        const DockLayoutPanel::LayoutType type = panel->layoutType();
        if (type == DockLayoutPanel::Tabbed || type == DockLayoutPanel::AutoHide)
            panel->focusChanged(oldWidget, newWidget);
    }
}

void DockPanelManagerPrivate::changedActiveDockPanel(DockWidgetPanel *panel, bool active)
{
    Q_Q(DockPanelManager);
    // Noted even when the panel is already the active one. insertDocumentPanel() uses it to put
    // the next document into the same group, and it stays set when a tool panel becomes active
    // afterwards.
    if (active && qobject_cast<DockDocumentPanel *>(panel) != nullptr)
        m_lastActiveDocument = panel;
    if (active) {
        if (panel == m_activePanel)
            return;
        QPointer<DockWidgetPanel> previous = m_activePanel;
        QPointer<DockWidgetPanel> next = panel;
        QPointer<DockPanelManager> alive(q);
        // Changed before the first signal goes out, so that a handler of dockPanelDeactivated()
        // that asks for the active panel already gets the new one.
        m_activePanel = panel;
        if (previous != nullptr)
            Q_EMIT q->dockPanelDeactivated(previous);
        // The handler may have deleted the panel coming in, or the manager.
        if (alive == nullptr || next == nullptr)
            return;
        // A handler may have activated another panel meanwhile. With A active and B coming in, a
        // handler that activates C causes a nested call that announces C; back here m_activePanel
        // is C, so B is not announced after it.
        if (m_activePanel == next)
            Q_EMIT q->dockPanelActivated(next);
        return;
    }
    // A report that some other panel lost activity changes nothing. Were it accepted, a late
    // report from the previous panel would clear the one that has just become active.
    if (panel != nullptr && panel == m_activePanel) {
        m_activePanel = nullptr;
        Q_EMIT q->dockPanelDeactivated(panel);
    }
}

void DockPanelManagerPrivate::updatePanelProperties(DockWidgetPanel *panel)
{
    if (panel == nullptr)
        return;
    // The parent layout does the refresh, as it is what shows the panel's properties. A panel
    // without a parent layout is left alone.
    if (DockLayoutPanel *parent = qobject_cast<DockLayoutPanel *>(panel->parentPanel()))
        parent->updatePanelProperties(panel);
}

void DockPanelManagerPrivate::internal_insertDockPanel(DockPanelBase *panel, const QSize &sizeHint,
                                                       Zarvel::DockPanelArea area, DockPanelBase *targetPanel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr)
        return;
    QSize size = sizeHint;
    QWidget *managed = q->managedWidget();
    // One side below 1 is enough for both to be replaced. Inside an area the size is that of the
    // root; at an edge it follows the caption. A caption 60 wide with a scaled allowance of 100
    // gives a width of 160, and since the height is the larger of 100 and the width, a panel of
    // 160 by 160.
    if ((size.width() < 1 || size.height() < 1) && managed != nullptr) {
        if (area == Zarvel::InsideDockPanelArea) {
            if (DockLayoutPanel *root = q->layoutPanel())
                size = root->size();
        } else {
            const DockWidgetPanel *widgetPanel = qobject_cast<const DockWidgetPanel *>(panel);
            const QString caption = widgetPanel != nullptr ? widgetPanel->caption() : QString();
            const int width = managed->fontMetrics().boundingRect(caption).width() + zvl_DPIScaled(100, managed);
            size = QSize(width, qMax(zvl_DPIScaled(100, managed), width));
        }
    }
    panel->setGeometry(QRect(QPoint(0, 0), size));
    // Read back from the panel instead of copied from the hint, so that the docking size matches
    // what the panel really took, for instance after its minimum size was applied.
    DockPanelBasePrivate::get(panel)->m_dockingSize = panel->size();
    internal_insertDockPanel(panel, area, targetPanel);
}

// Places a panel beside a target and builds the splits this needs. There are three cases: beside
// the whole tree of a floating window, beside a panel inside a split, or at the edge of the root
// split. It returns without any change when the target has no split around it, so callers that
// need a result must check the panel's parent afterwards.
void DockPanelManagerPrivate::internal_insertDockPanel(DockPanelBase *panel, Zarvel::DockPanelArea area,
                                                       DockPanelBase *targetPanel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr || m_layoutEngine == nullptr)
        return;
    DockPanelBase *target = targetPanel;
    // A closed or auto-hidden target has no position among the splits to dock beside, so the panel
    // goes to the edge of the root instead.
    if (const DockWidgetPanel *targetWidget = qobject_cast<const DockWidgetPanel *>(target)) {
        if (targetWidget->isAutoHide() || targetWidget->isClosed())
            target = nullptr;
    }
    DockSplitLayoutPanel *root = m_layoutEngine->rootSplitPanel();
    if (target == nullptr)
        target = root;
    if (target == nullptr)
        return;

    // These two flags carry the whole meaning of the area from here on: Left is horizontal and
    // before, Right horizontal and after, Bottom vertical and after. Top sets neither, and so does
    // any other value, InsideDockPanelArea included, which is therefore placed like Top.
    const bool horizontal = area == Zarvel::LeftDockPanelArea || area == Zarvel::RightDockPanelArea;
    const bool after = area == Zarvel::RightDockPanelArea || area == Zarvel::BottomDockPanelArea;
    // Where the panel goes is settled before it is wrapped, so that a target
    // outside the tree leaves the panel as it was instead of in a group of
    // its own that nothing shows.
    DockSplitLayoutPanel *split = nullptr;
    // A target that is the root of its floating window has no parent split to be inserted into, so
    // it is recognised here and handled by a branch of its own. The pointer stays null when that
    // root is not a split.
    DockWindow *window = qobject_cast<DockWindow *>(target->dockWindow());
    DockSplitLayoutPanel *windowRoot = window != nullptr && window->layoutPanel() == target
                                           ? qobject_cast<DockSplitLayoutPanel *>(target)
                                           : nullptr;
    // Splits hold groups and not single tabs, so a target sitting in a tab group is replaced by
    // its group. Giving up here comes before beginUpdate(), so no bracket is left open.
    if (target != root && windowRoot == nullptr) {
        if (qobject_cast<DockTabbedLayoutPanel *>(target->parentPanel()) != nullptr)
            target = target->parentPanel();
        split = qobject_cast<DockSplitLayoutPanel *>(target->parentPanel());
        if (split == nullptr)
            return;
    }

    q->beginUpdate();
    // A single panel is wrapped in a tab group of its own before it enters a split. Layout panels
    // that are passed in are placed as they are.
    if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        // Straight from its old group into the new one: a stop outside the
        // tree would make it a window of its own in between.
        auto *group = new DockTabbedLayoutPanel(m_layoutEngine.get());
        group->initialization(widgetPanel);
        panel = group;
    }
    if (windowRoot != nullptr) {
        // Beside a floating window's whole tree: the window takes a new root
        // of the other orientation when its own does not run that way.
        DockSplitLayoutPanel *into = windowRoot;
        // The new split becomes the window's root first and then takes the old root as its child.
        // If the window's root is vertical and the panel goes to its right, the result is a
        // horizontal split holding the old root followed by the panel.
        if (windowRoot->isHorizontal() != horizontal) {
            into = new DockSplitLayoutPanel(m_layoutEngine.get());
            window->setRootPanel(into);
            into->initialization(windowRoot, horizontal);
        }
        // The position has to be given just before setParentPanel(), which has no argument for it.
        // A null neighbour stands for the whole split, so the flag picks its start or its end.
        DockSplitLayoutPanelPrivate::get(into)->extraInsertParam(nullptr, after);
        panel->setParentPanel(into);
    } else if (split != nullptr) {
        // With the same orientation the panel becomes a sibling and the tree stays flat: docking C
        // to the right of A in a horizontal split of A and B gives A, C, B.
        if (split->isHorizontal() == horizontal) {
            DockSplitLayoutPanelPrivate::get(split)->extraInsertParam(target, after);
            panel->setParentPanel(split);
        } else {
            // With the other orientation only the target's slot is divided. Docking C below B in a
            // horizontal split of A and B gives A followed by a vertical split of B and C. The new
            // split must take over B's slot while B still stands in it, and only then take B as
            // its child.
            auto *inner = new DockSplitLayoutPanel(m_layoutEngine.get());
            split->replacePanel(target, inner);
            inner->initialization(target, horizontal);
            DockSplitLayoutPanelPrivate::get(inner)->extraInsertParam(target, after);
            panel->setParentPanel(inner);
        }
    } else if (root->isHorizontal() != horizontal) {
        // The root runs the other way, so a new root goes above it. Docking below a horizontal
        // root gives a vertical split with the old root first and the panel last. The engine is
        // handed the new root at the end, once both children are in it.
        auto *outer = new DockSplitLayoutPanel(m_layoutEngine.get());
        // Into the root's widget first: its panels' widgets then stay where
        // they are instead of moving twice.
        outer->setParent(root->parentWidget());
        outer->initialization(root, horizontal);
        DockSplitLayoutPanelPrivate::get(outer)->extraInsertParam(nullptr, after);
        panel->setParentPanel(outer);
        DockSplitLayoutPanelPrivate::get(outer)->setPanelGeometry(QRect());
        m_layoutEngine->setRootSplitPanel(outer);
    } else {
        DockSplitLayoutPanelPrivate::get(root)->extraInsertParam(nullptr, after);
        panel->setParentPanel(root);
    }
    q->endUpdate();
}

// Moves a panel, or the panels found below a layout, into the target's tab group. A target widget
// panel that has no parent leaves everything as it was.
void DockPanelManagerPrivate::tabifyDockPanel(DockPanelBase *panel, DockPanelBase *targetPanel)
{
    Q_Q(DockPanelManager);
    if (targetPanel == nullptr || panel == nullptr)
        return;
    q->beginUpdate();
    DockPanelBase *target = targetPanel;
    if (qobject_cast<DockWidgetPanel *>(target) != nullptr)
        target = target->parentPanel();
    if (target != nullptr) {
        DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(target);
        // When the target turns out not to be a tab group, the group pointer is null and the panel
        // ends up without a parent. insertDockPanel() tests for exactly this and then docks the
        // panel beside the target.
        if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
            widgetPanel->setParentPanel(group);
        } else {
            // Works on a list collected beforehand, because each move changes the tree that was
            // searched. Each panel leaves its old place before it joins the group, in the order in
            // which it was found.
            const QList<DockPanelBase *> panels = panel->findPanels("DockWidgetPanel", true);
            for (DockPanelBase *child : panels) {
                child->setParentPanel(nullptr);
                if (group != nullptr)
                    child->setParentPanel(group);
            }
        }
        // Forgetting the recorded widget lets the groups be told about the focus again, even
        // though the keyboard focus may not have moved while the tabs around it did.
        m_focusWidget = nullptr;
    }
    q->endUpdate();
}

DockLayoutPanel *DockPanelManagerPrivate::centralPanel() const
{
    return m_layoutEngine != nullptr ? m_layoutEngine->centerPanel() : nullptr;
}

QWidget *DockPanelManagerPrivate::managedWidget() const
{
    Q_Q(const DockPanelManager);
    return q->managedWidget();
}

int DockPanelManagerPrivate::margin() const
{
    Q_Q(const DockPanelManager);
    return q->margin();
}

DockWidgetPanel::DockPanelFeatures DockPanelManagerPrivate::sharedFeatures() const
{
    Q_Q(const DockPanelManager);
    return q->options()->features();
}

void DockPanelManagerPrivate::beginUpdate()
{
    Q_Q(DockPanelManager);
    q->beginUpdate();
}

void DockPanelManagerPrivate::endUpdate()
{
    Q_Q(DockPanelManager);
    q->endUpdate();
}

void DockPanelManagerPrivate::removeDockPanel(DockWidgetPanel *panel)
{
    Q_Q(DockPanelManager);
    q->removeDockPanel(panel);
}

void DockPanelManagerPrivate::showDockPanel(DockWidgetPanel *panel, bool setFocus)
{
    Q_Q(DockPanelManager);
    q->showDockPanel(panel, setFocus);
}

void DockPanelManagerPrivate::closeDockPanel(DockWidgetPanel *panel)
{
    Q_Q(DockPanelManager);
    q->closeDockPanel(panel);
}

// How a panel made for a manager finds the manager's layout engine.
static DockPanelRegistry *zvl_managerRegistry(const DockPanelManager *manager)
{
    return DockPanelManagerPrivate::get(manager)->dockLayoutEngine();
}

void DockPanelManagerPrivate::removeFromParent(DockPanelBase *panel)
{
    if (panel != nullptr)
        panel->setParentPanel(nullptr);
}

// Recalculates the whole layout; the panel passed in has no influence. The outermost endUpdate()
// calls it.
void DockPanelManagerPrivate::recalcLayout(DockPanelBase *panel)
{
    Q_Q(DockPanelManager);
    Q_UNUSED(panel);
    // Nothing is calculated while m_persistenceState is set or the engine is finalizing, so empty
    // groups survive in that time too.
    if (m_persistenceState != 0 || m_layoutEngine == nullptr || m_layoutEngine->isFinalizing())
        return;
    // Where each panel is now counts before the cleanup: a group that a
    // dropped panel left is no longer its place, unless the panel floats
    // and the group is where it docks back to.
    preservePanelState();
    m_layoutEngine->deleteEmptyDockWidgets();
    m_layoutEngine->updateGeometry();
    // Recorded a second time so that the saved places name the groups that stand after the
    // cleanup.
    preservePanelState();
    // The managed widget asks for room for every panel at its minimum; its
    // layout is told only when that changed, which costs a second pass.
    const QSize minimum = m_layoutEngine->minimumSize();
    // If the minimum grows from 300 by 200 to 420 by 200, the layout drops its cached sizes
    // through invalidate(), and updateGeometry() tells the layout around the managed widget to ask
    // again. An unchanged minimum skips both.
    if (minimum != m_minimumLayoutSize) {
        m_minimumLayoutSize = minimum;
        if (QWidget *managed = q->managedWidget()) {
            if (QLayout *layout = managed->layout())
                layout->invalidate();
            managed->updateGeometry();
        }
    }
}

// Writes down where each panel is now, so that it can return there later. showDockPanel() reads
// lastOwner, and switchDocking() asks for the place on the side where the panel is not.
void DockPanelManagerPrivate::preservePanelState()
{
    if (m_layoutEngine == nullptr)
        return;
    const QList<DockWidgetPanel *> panels = m_layoutEngine->widgetPanels();
    for (DockWidgetPanel *panel : panels) {
        // A panel without a parent, such as a closed one, keeps what was recorded before.
        // Overwriting it with null would lose the group it should come back to.
        DockPanelBase *parent = panel->parentPanel();
        if (parent == nullptr)
            continue;
        // Panels hidden at an edge are skipped as well, so that the auto-hide strip does not
        // replace the docked place they had before.
        DockLayoutPanel *grandParent = qobject_cast<DockLayoutPanel *>(parent->parentPanel());
        if (grandParent != nullptr && grandParent->layoutType() == DockLayoutPanel::AutoHide)
            continue;
        DockPanelInfo *info = DockWidgetPanelPrivate::get(panel)->panelInfo();
        if (info == nullptr)
            continue;
        info->lastOwner = parent;
        // The two sides are kept apart. When a docked panel is floated, floatingOwner is written
        // and dockedOwner still names the old group, which is what lets the panel dock back there.
        if (panel->isFloat())
            info->floatingOwner = parent;
        else
            info->dockedOwner = parent;
    }
}

void DockPanelManagerPrivate::dockWindowMoved(QWidget *window, const QPoint &globalPos)
{
    Q_UNUSED(window);
    // Window moves steer the drag helper only while a drag has been initialized; a window that is
    // moved in any other way has no effect here.
    if (m_dragDrop != nullptr && m_dragDrop->isDragInitialized())
        m_dragDrop->moveEvent(globalPos);
}

// Runs one complete drag, from its start to the drop or the cancellation. A second call is refused
// while a drag is under way, since the single helper holds the state of just one.
void DockPanelManagerPrivate::dragPanel(DockPanelBase *panel, const QPoint &pressPos)
{
    if (panel == nullptr || m_dragDrop == nullptr || m_dragDrop->isStartDrag())
        return;
    // The manager may go with the managed widget while the drag runs.
    QPointer<DockPanelManagerPrivate> alive(this);
    DockWidgetDragDrop *drag = m_dragDrop.get();
    drag->startDrag(panel);
    drag->execDrag(pressPos);
    if (alive == nullptr)
        return;
    // A drag that is still marked as started after execDrag() is taken as a drop to carry out.
    // stopDrag() follows in either case, unless the drop has taken the manager with it.
    if (drag->isStartDrag())
        drag->acceptDrag();
    if (alive != nullptr)
        drag->stopDrag();
}

void DockPanelManagerPrivate::ensureVisible(DockPanelBase *panel)
{
    Q_Q(DockPanelManager);
    // Brings the panel forward without giving it the focus. Layout panels are ignored.
    if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
        q->showDockPanel(widgetPanel, false);
}

// A floating window's root leaves its window before it is placed elsewhere,
// or the window would still claim it.
static DockPanelBase *zvl_takeFromWindow(DockPanelBase *panel)
{
    DockWindow *window = panel != nullptr ? qobject_cast<DockWindow *>(panel->dockWindow()) : nullptr;
    // Only the root of a floating window is detached. A panel deeper in the window, or one that is
    // not in a window at all, comes back untouched.
    if (window == nullptr || window->layoutPanel() != panel)
        return panel;
    window->setRootPanel(nullptr);
    return panel;
}

// Moves a panel that may already have a place to one side of the target. The bracket keeps the
// layout from being calculated, and empty groups from being deleted, while the panel is between
// its two places.
void DockPanelManagerPrivate::insertDockPanelBefore(DockPanelBase *panel, Zarvel::DockPanelArea area,
                                                    DockPanelBase *targetPanel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr || targetPanel == nullptr)
        return;
    q->beginUpdate();
    // A split with a single tab group in it is reduced to that group, so that no needless split
    // layer is carried along. The split has to be taken from its window before the variable is
    // pointed at the group, as the window knows only the split as its root. A split with several
    // groups moves as a whole.
    if (zvl_checkLayoutType(panel, DockLayoutPanel::Split)) {
        const QList<DockPanelBase *> groups = panel->findPanels("DockTabbedLayoutPanel", true);
        if (groups.size() == 1) {
            zvl_takeFromWindow(panel);
            panel = groups.first();
        }
    }
    zvl_takeFromWindow(panel);
    if (DockLayoutPanel *layout = qobject_cast<DockLayoutPanel *>(panel)) {
        // A fresh group takes the panels over; the emptied one stays where it
        // was as long as its panels remember it.
        if (DockLayoutPanel *copy = layout->createCopyInstance())
            panel = copy;
    } else {
        panel->setParentPanel(nullptr);
    }
    // This call can return without placing the panel, and reports nothing when it does. The check
    // for a parent and a window afterwards is how that case is noticed.
    internal_insertDockPanel(panel, area, targetPanel);
    // A target that has left the tree meanwhile takes nothing: the panel
    // goes to that side of the whole layout rather than out of every tree.
    if (panel->parentPanel() == nullptr && panel->dockWindow() == nullptr)
        internal_insertDockPanel(panel, area, nullptr);
    m_focusWidget = nullptr;
    q->endUpdate();
}

// Works out the rectangle a drop would give, without touching the tree. It follows the same
// choices as internal_insertDockPanel(), so a change to the placement rules there has to be made
// here too, or the preview and the drop will differ. An empty rectangle means that there is no
// place. The layout engine must exist.
QRect DockPanelManagerPrivate::calculateResultDockingRect(DockPanelBase *panel, Zarvel::DockPanelArea area,
                                                          DockPanelBase *targetPanel)
{
    DockPanelBase *target = targetPanel != nullptr ? targetPanel : m_layoutEngine->rootSplitPanel();
    if (target == nullptr || panel == nullptr)
        return QRect();
    DockWindow *window = qobject_cast<DockWindow *>(target->dockWindow());
    if (target == m_layoutEngine->rootSplitPanel() || (window != nullptr && window->layoutPanel() == target))
        return DockSplitLayoutPanel::calculatePanelsRectChild(target, panel, area);
    if (target->parentPanel() == nullptr)
        return QRect();
    if (qobject_cast<DockTabbedLayoutPanel *>(target->parentPanel()) != nullptr) {
        target = target->parentPanel();
        if (target->parentPanel() == nullptr)
            return QRect();
    }
    DockSplitLayoutPanel *split = qobject_cast<DockSplitLayoutPanel *>(target->parentPanel());
    if (split == nullptr)
        return QRect();
    const bool horizontal = area == Zarvel::LeftDockPanelArea || area == Zarvel::RightDockPanelArea;
    // With the same orientation the split makes room among its own children; otherwise the area of
    // the target alone is shared between it and the panel.
    if (split->isHorizontal() == horizontal)
        return split->calculatePanelsRectSelf(panel, area, target);
    return DockSplitLayoutPanel::calculatePanelsRectChild(target, panel, area);
}

// Takes one panel from docked to floating or back. The given target is a wish that is dropped when
// it does not suit. False means that the panel's features forbid the move, that a host refused the
// floating, or that the panel ended up without a parent.
bool DockPanelManagerPrivate::switchDocking(DockWidgetPanel *panel, DockPanelBase *targetPanel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr)
        return false;
    const bool floating = panel->isFloat();
    // Docking needs the dockable feature and floating needs the floatable one. An auto-hidden
    // panel is let through without the second test.
    if (floating && !panel->features().testFlag(DockWidgetPanel::DockPanelDockable))
        return false;
    if (!floating && !panel->isAutoHide() && !panel->features().testFlag(DockWidgetPanel::DockPanelFloatable))
        return false;
    // The place to go to lies on the other side, in a tree something shows:
    // a document group floats with its documents, so a document's docked
    // place may be the very group it floats in.
    if (targetPanel != nullptr) {
        const bool targetFloats = qobject_cast<DockWindow *>(targetPanel->topDockWindow()) != nullptr;
        // A target is dropped if it is on the side the panel is already on, is the panel's own
        // parent, or stands in no tree. The branches below then choose a place as if none had been
        // given.
        if (targetFloats == floating || targetPanel == panel->parentPanel() || !m_layoutEngine->isInTree(targetPanel))
            targetPanel = nullptr;
    }
    if (targetPanel != nullptr) {
        tabifyDockPanel(panel, targetPanel);
        return panel->parentPanel() != nullptr;
    }
    if (floating && qobject_cast<DockDocumentPanel *>(panel) != nullptr) {
        // A document docks among the documents, never in a group of tool
        // panels.
        q->beginUpdate();
        panel->setParentPanel(nullptr);
        q->insertDocumentPanel(static_cast<DockDocumentPanel *>(panel));
        q->endUpdate();
        return panel->parentPanel() != nullptr;
    }
    if (floating) {
        // A floating panel with no docked place left docks at the left edge:
        // floating it once more would not be what a double click asks for.
        internal_insertDockPanel(panel, QSize(-1, -1), Zarvel::LeftDockPanelArea, nullptr);
        return true;
    }
    // The geometry is relative to the parent widget, while a floating window is placed in screen
    // coordinates, so the corner is mapped through the widget it belongs to. The window then opens
    // where the group was, at the same size.
    QRect rect = panel->parentPanel() != nullptr ? panel->parentPanel()->geometry() : panel->geometry();
    QWidget *through = panel->topDockWindow() != nullptr ? static_cast<QWidget *>(panel->topDockWindow())
                                                         : q->managedWidget();
    if (panel->parentPanel() != nullptr && panel->parentPanel()->parentWidget() != nullptr)
        rect.moveTopLeft(panel->parentPanel()->parentWidget()->mapToGlobal(rect.topLeft()));
    else if (through != nullptr)
        rect.moveTopLeft(through->mapToGlobal(rect.topLeft()));
    // The window is missing when a receiver of aboutToFloat() refused, so the refusal reaches the
    // caller as false.
    return q->addDockWindow(panel, rect) != nullptr;
}

// Switches a panel, a tab group or a whole split to the other side, and afterwards shows the panel
// that had the focus or was active before the move.
void DockPanelManagerPrivate::switchDocking(DockPanelBase *panel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr)
        return;
    QPointer<DockPanelBase> guard(panel);
    q->beginUpdate();
    const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(panel);
    const bool isSplit = zvl_checkLayoutType(panel, DockLayoutPanel::Split);
    const bool isTabbed = layout != nullptr && DockLayoutPanelPrivate::get(layout)->isTabGroup();
    if (!isSplit && !isTabbed) {
        if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
            DockWidgetPanelPrivate *wd = DockWidgetPanelPrivate::get(widgetPanel);
            // The argument asks for the remembered place on the opposite side: a docked panel
            // looks for its last floating group, a floating one for its last docked group.
            switchDocking(widgetPanel, wd->lastOwner(!widgetPanel->isFloat()));
        }
        q->endUpdate();
        return;
    }
    // Guarded pointers are needed because floating a panel emits signals, and a handler may delete
    // panels that are still waiting in the list. Focus and activity are read now, since the moves
    // below change both.
    QList<QPointer<DockWidgetPanel>> panels;
    QPointer<DockWidgetPanel> focused;
    QPointer<DockWidgetPanel> active;
    for (DockPanelBase *child : panel->findPanels("DockWidgetPanel", true)) {
        auto *widgetPanel = static_cast<DockWidgetPanel *>(child);
        panels.append(widgetPanel);
        if (widgetPanel->isAncestorOf(QApplication::focusWidget()) || widgetPanel->hasFocus())
            focused = widgetPanel;
        if (widgetPanel->isActive())
            active = widgetPanel;
    }
    // The tabs of one group stay together. For docked A and B without a remembered floating place,
    // A opens a new window and its new group becomes the target, so B joins A there instead of
    // opening a second window. If A cannot move, the target is not advanced.
    if (isTabbed && panels.size() > 1) {
        DockPanelBase *target = nullptr;
        for (const QPointer<DockWidgetPanel> &current : std::as_const(panels)) {
            if (current == nullptr)
                continue;
            if (target == nullptr)
                target = DockWidgetPanelPrivate::get(current)->lastOwner(!current->isFloat());
            if (switchDocking(current, target))
                target = current->parentPanel();
        }
    } else {
        // The panels of a split each go back to their own place. One that remembers none follows
        // the panel before it: if A returns to group G and B has no place, B is sent to G as well.
        // A tab group with a single panel takes this path too.
        DockPanelBase *fallback = nullptr;
        for (const QPointer<DockWidgetPanel> &current : std::as_const(panels)) {
            if (current == nullptr)
                continue;
            DockPanelBase *owner = DockWidgetPanelPrivate::get(current)->lastOwner(!current->isFloat());
            const bool switched = switchDocking(current, owner != nullptr ? owner : fallback);
            if (current == nullptr)
                continue;
            fallback = owner != nullptr ? owner : current->parentPanel();
            // A panel that stayed where it was is not brought forward at the end, as it was not
            // part of the switch.
            if (!switched) {
                if (focused == current)
                    focused = nullptr;
                if (active == current)
                    active = nullptr;
            }
        }
    }
    // The focused panel is preferred to the active one. With neither left, no panel is shown or
    // focused.
    DockWidgetPanel *show = focused != nullptr ? focused.data() : active.data();
    if (show != nullptr)
        q->showDockPanel(show, true);
    m_focusWidget = nullptr;
    q->endUpdate();
}

// Hands the available area to the root split and answers with the part that falls to the central
// panel, or with an empty rectangle when there is none.
QRect DockPanelManagerPrivate::updateLayoutGeometry(const QRect &rect)
{
    if (m_layoutEngine == nullptr)
        return QRect();
    if (m_layoutEngine->rootSplitPanel() != nullptr) {
        m_layoutEngine->setGeometry(rect);
        // Remembered for showDockPanel(), which does not make a panel visible itself until the
        // layout has received its area once.
        m_geometryApplied = true;
    }
    DockLayoutPanel *center = centralPanel();
    return center != nullptr ? center->geometry() : QRect();
}

void DockPanelManagerPrivate::setCentralPanelVisible(bool visible)
{
    Q_Q(DockPanelManager);
    if (m_centralPanelVisible == visible)
        return;
    q->beginUpdate();
    m_centralPanelVisible = visible;
    // The engine is told both that its tree has changed and that the layout is out of date. The
    // work itself waits for the endUpdate() below, which may belong to a larger bracket.
    if (m_layoutEngine != nullptr)
        m_layoutEngine->treeChanged();
    if (m_layoutEngine != nullptr)
        m_layoutEngine->setLayoutChanged(true);
    q->endUpdate();
}

// ---------------------------------------------------------------------------
// DockPanelManager

DockPanelManager::DockPanelManager(QWidget *widget)
    : QObject(widget)
    , zvl_d_DockPanelManager(std::make_unique<DockPanelManagerPrivate>())
{
    Q_D(DockPanelManager);
    qInitResources_ZvlDockResources();
    // Sets the function through which a panel that is given a manager finds that manager's engine.
    // Each manager sets the same function, so repeating it changes nothing. It has to be in place
    // before initialization(), which builds the engine and its first panels.
    zvl_setDockPanelRegistryLookup(&zvl_managerRegistry);
    // Must come before initialization(), whose first step already goes through this pointer.
    d->q_ptr = this;
    d->initialization();
    if (widget != nullptr)
        widget->installEventFilter(this);
}

DockPanelManager::~DockPanelManager()
{
    Q_D(DockPanelManager);
    // The engine deletes the panels it still knows while the manager they
    // ask is whole. Taking them down is no change a host hears of: its
    // receivers may be half destroyed themselves.
    blockSignals(true);
    d->m_layoutEngine.reset();
    if (QWidget *widget = managedWidget())
        widget->removeEventFilter(this);
}

QWidget *DockPanelManager::managedWidget() const
{
    // The managed widget is simply the QObject parent, so no separate pointer can go stale. The
    // result is null for a manager without a parent widget.
    return qobject_cast<QWidget *>(parent());
}

DockPanelOptions *DockPanelManager::options() const
{
    Q_D(const DockPanelManager);
    return d->m_options.get();
}

DockLayoutPanel *DockPanelManager::layoutPanel() const
{
    Q_D(const DockPanelManager);
    // The pointer is good only until the next change: docking across the root's orientation puts a
    // new root above this one, and the old root is then a child.
    return d->m_layoutEngine != nullptr ? d->m_layoutEngine->rootSplitPanel() : nullptr;
}

int DockPanelManager::margin() const
{
    return options()->margin();
}

void DockPanelManager::setMargin(int margin)
{
    options()->setMargin(margin);
}

QList<DockWidgetPanel *> DockPanelManager::widgetPanelList() const
{
    Q_D(const DockPanelManager);
    QList<DockWidgetPanel *> result;
    if (d->m_layoutEngine == nullptr)
        return result;
    // Documents are left out here and are listed by documentPanelList(); between them the two
    // lists cover the engine's widget panels.
    for (DockWidgetPanel *panel : d->m_layoutEngine->widgetPanels()) {
        if (qobject_cast<DockDocumentPanel *>(panel) == nullptr)
            result.append(panel);
    }
    return result;
}

QList<DockDocumentPanel *> DockPanelManager::documentPanelList() const
{
    Q_D(const DockPanelManager);
    QList<DockDocumentPanel *> result;
    if (d->m_layoutEngine == nullptr)
        return result;
    for (DockWidgetPanel *panel : d->m_layoutEngine->widgetPanels()) {
        if (auto *document = qobject_cast<DockDocumentPanel *>(panel))
            result.append(document);
    }
    return result;
}

void DockPanelManager::setDefaultPaneFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    options()->setFeatures(features);
}

void DockPanelManager::setArrowMarkersShown(bool show)
{
    options()->setArrowMarkersShown(show);
}

void DockPanelManager::setDockPanelFullContentsWhileDraggingShown(bool show)
{
    options()->setDockPanelFullContentsWhileDraggingShown(show);
}

void DockPanelManager::setDockPanelTransparentWhileDragging(bool transparent)
{
    options()->setDockPanelTransparentWhileDragging(transparent);
}

QString DockPanelManager::dockWindowTitle() const
{
    Q_D(const DockPanelManager);
    return d->m_dockWindowTitle;
}

void DockPanelManager::setDockWindowTitle(const QString &title)
{
    Q_D(DockPanelManager);
    d->m_dockWindowTitle = title;
}

DockLayoutPanel *DockPanelManager::createDocumentLayout()
{
    Q_D(DockPanelManager);
    return d->createDocumentLayout();
}

bool DockPanelManager::isDockPanelFloat(const DockWidgetPanel *panel) const
{
    // What counts is the type of the top window around the panel. One that is in no DockWindow is
    // not floating.
    return panel != nullptr && qobject_cast<DockWindow *>(panel->topDockWindow()) != nullptr;
}

QWidget *DockPanelManager::centralWidget() const
{
    Q_D(const DockPanelManager);
    if (DockCentralPanel *central = qobject_cast<DockCentralPanel *>(d->centralPanel()))
        return central->widget();
    return nullptr;
}

void DockPanelManager::setCentralWidget(QWidget *widget)
{
    Q_D(DockPanelManager);
    // The call does nothing when the centre is not a DockCentralPanel, and the widget is then not
    // taken over. Setting null hides the central panel, and setting a widget shows it again.
    DockCentralPanel *central = qobject_cast<DockCentralPanel *>(d->centralPanel());
    if (central == nullptr)
        return;
    central->setWidget(widget);
    d->setCentralPanelVisible(widget != nullptr);
}

void DockPanelManager::bestFit()
{
    Q_D(DockPanelManager);
    if (d->m_layoutEngine == nullptr)
        return;
    // Goes over a copy of the list, so a change to the engine's own list during the adjustment
    // does not disturb the loop.
    const QList<DockLayoutPanel *> panels = d->m_layoutEngine->layoutPanels();
    for (DockLayoutPanel *panel : panels) {
        if (DockSplitLayoutPanel *split = qobject_cast<DockSplitLayoutPanel *>(panel))
            split->adjustDockingSize();
    }
}

void DockPanelManager::beginUpdate()
{
    Q_D(DockPanelManager);
    // Brackets nest by counting. insertDockPanel() raises the count to 1 and the internal insert
    // to 2; the inner endUpdate() brings it back to 1 and does nothing more, and the outer one
    // reaches 0 and starts the single recalculation.
    ++d->m_updateDepth;
}

void DockPanelManager::endUpdate()
{
    Q_D(DockPanelManager);
    // A call without a matching beginUpdate() is ignored, so the count does not drop below zero.
    if (d->m_updateDepth == 0)
        return;
    if (--d->m_updateDepth != 0)
        return;
    // The count is already 0 here, so a bracket opened by a handler during this work recalculates
    // on its own. Settling the active panel comes after the layout, when the groups have their
    // final shape, and last of all because its signals may end with the manager deleted.
    d->recalcLayout();
    if (d->m_persistenceState == 0)
        d->settleActivePanel();
}

DockWidgetPanel *DockPanelManager::activeDockPanel() const
{
    Q_D(const DockPanelManager);
    return d->m_activePanel.data();
}

DockWidgetPanel *DockPanelManager::addDockPanel(const QString &title, Zarvel::DockPanelArea area,
                                                DockPanelBase *targetPanel)
{
    return addDockPanel(title, QSize(-1, -1), area, targetPanel);
}

DockWidgetPanel *DockPanelManager::addDockPanel(const QString &title, const QSize &sizeHint,
                                                Zarvel::DockPanelArea area, DockPanelBase *targetPanel)
{
    auto *panel = new DockWidgetPanel(this);
    // Set before the panel is inserted, because the caption's width decides the panel's size when
    // the hint gives none.
    panel->setCaption(title);
    insertDockPanel(panel, sizeHint, area, targetPanel);
    return panel;
}

void DockPanelManager::insertDockPanel(DockWidgetPanel *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel)
{
    insertDockPanel(panel, QSize(-1, -1), area, targetPanel);
}

void DockPanelManager::insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                       DockPanelBase *targetPanel)
{
    Q_D(DockPanelManager);
    // A panel made for another manager is refused without a message, since its recorded places
    // belong to that manager's engine.
    if (panel == nullptr || panel->dockManager() != this)
        return;
    // One bracket: the layout is recalculated once, with the panel in its
    // final place.
    beginUpdate();
    if (area == Zarvel::InsideDockPanelArea && targetPanel != nullptr) {
        // Straight into the target's group: placed beside it first, the panel
        // would leave an empty group and a split behind.
        d->tabifyDockPanel(panel, targetPanel);
        // The panel has no parent when the target offered no tab group. It is then docked beside
        // the target, with the size calculation that tabbing does not need.
        if (panel->parentPanel() == nullptr)
            d->internal_insertDockPanel(panel, sizeHint, area, targetPanel);
    } else {
        d->internal_insertDockPanel(panel, sizeHint, area, targetPanel);
    }
    endUpdate();
}

// Takes the panel out of the layout without asking its content or the host, and does not delete
// it. closeDockPanel() is the variant that can be refused.
void DockPanelManager::removeDockPanel(DockWidgetPanel *panel)
{
    Q_D(DockPanelManager);
    if (panel == nullptr)
        return;
    beginUpdate();
    d->removeFromParent(panel);
    // Cleared directly, so no dockPanelDeactivated() is emitted for the panel that was removed.
    // The focus record goes as well when it lies on or inside the panel, because that widget is no
    // longer part of the layout.
    if (d->m_activePanel == panel)
        d->m_activePanel = nullptr;
    if (d->m_focusWidget != nullptr && (d->m_focusWidget == panel || panel->isAncestorOf(d->m_focusWidget)))
        d->m_focusWidget = nullptr;
    endUpdate();
}

void DockPanelManager::clearDockPanels()
{
    Q_D(DockPanelManager);
    if (d->m_layoutEngine == nullptr)
        return;
    // Documents are removed along with the tool panels. The list is a copy, as each removal
    // changes the engine's state. Each one also has its own bracket, so without an outer one the
    // layout is recalculated once per panel.
    const QList<DockWidgetPanel *> panels = d->m_layoutEngine->widgetPanels();
    for (DockWidgetPanel *panel : panels)
        removeDockPanel(panel);
}

bool DockPanelManager::isDockPanelClosed(DockWidgetPanel *panel) const
{
    return panel == nullptr || panel->isClosed();
}

// Brings a panel back to its group or, failing that, into a window of its own, and on request
// gives it the focus. A receiver of aboutToShow() can stop this by clearing the flag, in which
// case nothing has changed yet.
void DockPanelManager::showDockPanel(DockWidgetPanel *panel, bool setFocus)
{
    Q_D(DockPanelManager);
    if (panel == nullptr || d->m_layoutEngine == nullptr)
        return;
    bool handled = true;
    QPointer<DockWidgetPanel> guard(panel);
    QPointer<DockPanelManager> alive(this);
    {
        const ZvlSignalFlagScope flagScope(handled);
        Q_EMIT aboutToShow(panel, handled);
    }
    if (alive == nullptr || !handled || guard == nullptr)
        return;
    beginUpdate();
    DockPanelInfo *info = DockWidgetPanelPrivate::get(panel)->panelInfo();
    // Back to the group it left, unless that group has left every tree
    // itself: the panel would be in a place nothing shows.
    if (panel->parentPanel() == nullptr && info != nullptr) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(info->lastOwner);
        if (group != nullptr && d->m_layoutEngine->isInTree(group))
            panel->setParentPanel(group);
    }
    if (DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel())) {
        // closeDockPanel() leaves the tab position here and -1 means that none is stored. A panel
        // closed as the tab with index 2 returns to index 2, and the value is then reset so that a
        // later call does not move a tab that has been rearranged since.
        if (info != nullptr && info->index != -1) {
            group->setPanelIndex(panel, info->index);
            info->index = -1;
        }
        group->showDockPanel(panel, setFocus);
        // Leaving without endUpdate() is right here: the bracket's counter was destroyed together
        // with the manager.
        if (alive == nullptr)
            return;
    }
    // A panel with no place to return to floats.
    if (guard != nullptr && panel->parentPanel() == nullptr) {
        setDockPanelFloat(panel, true);
        if (alive == nullptr)
            return;
    }
    if (guard != nullptr && setFocus) {
        // Before the first updateLayoutGeometry() the panel has no proper size yet, so making it
        // visible is left to the layout.
        if (d->m_geometryApplied)
            panel->setVisible(true);
        panel->setFocus(Qt::OtherFocusReason);
    }
    endUpdate();
}

// Closes in two stages that can each refuse: first the content through a close event, then the
// host through aboutToClose(). A closed panel loses its parent but is not deleted, so
// showDockPanel() can bring it back.
void DockPanelManager::closeDockPanel(DockWidgetPanel *panel)
{
    Q_D(DockPanelManager);
    if (panel == nullptr)
        return;
    // The content's close handler and the receivers of aboutToClose may
    // delete the panel or the manager itself.
    QPointer<DockPanelManager> alive(this);
    beginUpdate();
    QPointer<DockWidgetPanel> guard(panel);
    bool accepted = true;
    if (QWidget *content = panel->widget()) {
        QCloseEvent closeEvent;
        // Sent directly and not posted, because the answer is needed at once. Content that ignores
        // the event keeps the panel open; a panel without content counts as having agreed.
        QCoreApplication::sendEvent(content, &closeEvent);
        accepted = closeEvent.isAccepted();
    }
    if (alive == nullptr)
        return;
    if (accepted && guard != nullptr) {
        bool handled = true;
        {
            const ZvlSignalFlagScope flagScope(handled);
            Q_EMIT aboutToClose(panel, handled);
        }
        if (alive == nullptr)
            return;
        if (handled && guard != nullptr) {
            // The tab position is kept, so that the panel returns to it.
            if (DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel())) {
                // Has to be read while the panel is still in the group, since the removal below
                // takes its index away.
                if (DockPanelInfo *info = DockWidgetPanelPrivate::get(panel)->panelInfo())
                    info->index = group->getPanelIndex(panel);
            }
            d->removeFromParent(panel);
        }
    }
    endUpdate();
}

bool DockPanelManager::restoreDockPanel(DockWidgetPanel *panel)
{
    Q_D(DockPanelManager);
    // Only a panel whose id the engine holds a record for can be restored. The true below says
    // that such a record was found, not that the panel is on screen: a receiver of aboutToShow()
    // may still have refused.
    if (panel == nullptr || d->m_layoutEngine == nullptr || panel->id().isEmpty()
        || !d->m_layoutEngine->hasPanelInfo(panel->id()))
        return false;
    showDockPanel(panel, true);
    return true;
}

void DockPanelManager::forgetDockPanel(const QString &id)
{
    Q_D(DockPanelManager);
    beginUpdate();
    if (d->m_layoutEngine != nullptr)
        d->m_layoutEngine->removePanelInfo(id);
    endUpdate();
}

// Opens a floating window around a panel or a group, with the rectangle given in screen
// coordinates. The result is null when a receiver of aboutToFloat() clears the flag or deletes the
// panel, so callers have to check it.
DockWindow *DockPanelManager::addDockWindow(DockPanelBase *panel, const QRect &rect)
{
    Q_D(DockPanelManager);
    if (panel == nullptr || d->m_layoutEngine == nullptr)
        return nullptr;
    bool handled = true;
    QPointer<DockPanelBase> guard(panel);
    QPointer<DockPanelManager> alive(this);
    {
        const ZvlSignalFlagScope flagScope(handled);
        Q_EMIT aboutToFloat(panel, handled);
    }
    if (alive == nullptr || !handled || guard == nullptr)
        return nullptr;
    beginUpdate();
    zvl_takeFromWindow(panel);
    if (DockLayoutPanel *layout = qobject_cast<DockLayoutPanel *>(panel)) {
        // A fresh group takes the panels over; the emptied one keeps their
        // docked place.
        if (DockLayoutPanel *copy = layout->createCopyInstance())
            panel = copy;
    } else {
        panel->setParentPanel(nullptr);
    }
    auto *window = new DockWindow(d->m_layoutEngine.get());
    // The panel becomes the root of the window before the window is shown, so that the window
    // appears with its content in place.
    window->initializationWindow(panel);
    window->showOnScreen(rect);
    d->m_focusWidget = nullptr;
    endUpdate();
    return window;
}

void DockPanelManager::setDockPanelFloat(DockWidgetPanel *panel, bool set)
{
    Q_D(DockPanelManager);
    if (panel == nullptr)
        return;
    const bool floating = panel->isFloat();
    // Docking applies to the whole floating window and not just to this panel: the window's root
    // is switched, and the panels beside it go back as well.
    if (!set) {
        if (!floating)
            return;
        if (DockWindow *window = qobject_cast<DockWindow *>(panel->topDockWindow()))
            d->switchDocking(window->layoutPanel());
        return;
    }
    QPointer<DockPanelManager> alive(this);
    QWidget *managed = managedWidget();
    const QSize size(250, 350);
    // A docked panel takes its whole tab group along. A panel that is closed, hidden at an edge or
    // already floating goes through the other branch and moves alone.
    if (!floating && panel->parentPanel() != nullptr && !panel->isAutoHide()) {
        DockPanelBase *group = panel->parentPanel();
        QRect rect = group->geometry();
        // A group that was never laid out has no usable position, so a window of 250 by 350 is
        // centred on the screen. With the fallback area of 800 by 600 the centre is (399, 299),
        // which puts the top left corner at (275, 125).
        if (rect.isNull() || group->parentWidget() == nullptr) {
            const QRect screen = managed != nullptr && managed->screen() != nullptr ? managed->screen()->availableGeometry()
                                                                                     : QRect(0, 0, 800, 600);
            rect = QRect(QPoint(0, 0), size);
            rect.moveCenter(screen.center());
        } else {
            rect.moveTopLeft(group->parentWidget()->mapToGlobal(rect.topLeft()));
        }
        addDockWindow(group, rect);
    } else {
        QRect rect(QPoint(100, 100), size);
        if (managed != nullptr)
            rect.moveCenter(managed->geometry().center());
        addDockWindow(panel, rect);
    }
    if (alive != nullptr)
        d->m_focusWidget = nullptr;
}

// Hides the panel's whole group at an edge or brings it back. aboutToAutoHide() is emitted for
// hiding only; the way back cannot be refused.
void DockPanelManager::setDockPanelAutoHide(DockWidgetPanel *panel, bool set)
{
    Q_D(DockPanelManager);
    if (panel == nullptr || d->m_layoutEngine == nullptr)
        return;
    if (!set) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel());
        if (group == nullptr || !panel->isAutoHide())
            return;
        beginUpdate();
        if (!d->m_layoutEngine->restoreAutoHidden(group)) {
            // Its old place is gone: it docks anew at the side it hid on.
            auto *strip = qobject_cast<DockAutoHideLayoutPanel *>(group->parentPanel());
            Zarvel::DockPanelArea area = Zarvel::LeftDockPanelArea;
            // The strip's side is translated into the matching dock area, so a group hidden at the
            // right docks at the right edge of the root. Left serves as the default. The slide-out
            // window is closed before the group is taken from the strip it belongs to.
            switch (strip != nullptr ? strip->layoutArea() : Zarvel::LeftArea) {
            case Zarvel::RightArea: area = Zarvel::RightDockPanelArea; break;
            case Zarvel::TopArea: area = Zarvel::TopDockPanelArea; break;
            case Zarvel::BottomArea: area = Zarvel::BottomDockPanelArea; break;
            default: break;
            }
            if (strip != nullptr)
                strip->closeAutoHideWindow(false);
            d->internal_insertDockPanel(group, QSize(-1, -1), area, nullptr);
        }
        d->m_focusWidget = nullptr;
        endUpdate();
        return;
    }
    bool handled = true;
    QPointer<DockWidgetPanel> guard(panel);
    QPointer<DockPanelManager> alive(this);
    {
        const ZvlSignalFlagScope flagScope(handled);
        Q_EMIT aboutToAutoHide(panel, handled);
    }
    if (alive == nullptr || !handled || guard == nullptr)
        return;
    d->autoHideDockPanel(panel);
}

bool DockPanelManager::isDockPanelAutoHide(const DockWidgetPanel *panel) const
{
    return panel != nullptr && panel->isAutoHide();
}

void DockPanelManagerPrivate::setDockPanelAutoHide(DockWidgetPanel *panel, bool set)
{
    Q_Q(DockPanelManager);
    q->setDockPanelAutoHide(panel, set);
}

void DockPanelManagerPrivate::setDockPanelFloat(DockWidgetPanel *panel, bool set)
{
    Q_Q(DockPanelManager);
    q->setDockPanelFloat(panel, set);
}

// Accepts a panel or its group and acts on the group. For a docked group this hides it at an edge;
// for one that is already hidden it merely closes the slide-out window.
void DockPanelManagerPrivate::autoHideDockPanel(DockPanelBase *panel)
{
    Q_Q(DockPanelManager);
    if (panel == nullptr || m_layoutEngine == nullptr)
        return;
    if (qobject_cast<DockWidgetPanel *>(panel) != nullptr)
        panel = panel->parentPanel();
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel);
    // Only a docked group hides: a floating one has no side to hide at.
    if (group == nullptr || group->topDockWindow() != nullptr)
        return;
    q->beginUpdate();
    if (auto *strip = qobject_cast<DockAutoHideLayoutPanel *>(group->parentPanel()))
        strip->closeAutoHideWindow(false);
    else
        m_layoutEngine->autoHideDockPanel(group);
    m_focusWidget = nullptr;
    q->endUpdate();
}

DockLayoutPanel *DockPanelManagerPrivate::createDocumentLayout()
{
    Q_Q(DockPanelManager);
    if (m_layoutEngine == nullptr)
        return nullptr;
    q->beginUpdate();
    // The centre is rebuilt only while it is not a document area yet, so repeated calls return the
    // existing one with its documents untouched.
    if (qobject_cast<DockDocumentLayoutPanel *>(m_layoutEngine->centerPanel()) == nullptr)
        m_layoutEngine->initNew(true);
    q->endUpdate();
    return m_layoutEngine->centerPanel();
}

DockDocumentPanel *DockPanelManager::addDocumentPanel(const QString &title)
{
    auto *panel = new DockDocumentPanel(this);
    panel->setCaption(title);
    insertDocumentPanel(panel);
    return panel;
}

// Chooses the group in three steps: that of the last active document, then the area's own current
// group, then a new one. The first document thus creates a group, and the second joins it, because
// the first was remembered as the last active one.
void DockPanelManager::insertDocumentPanel(DockDocumentPanel *documentPanel)
{
    Q_D(DockPanelManager);
    if (documentPanel == nullptr || d->m_layoutEngine == nullptr)
        return;
    beginUpdate();
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(d->createDocumentLayout());
    DockDocumentTabbedLayoutPanel *group = nullptr;
    // The last active document's group, when it is in the document area and
    // not floating or hidden at an edge.
    if (d->m_lastActiveDocument != nullptr && d->m_lastActiveDocument != documentPanel
        && !d->m_lastActiveDocument->isFloat() && !d->m_lastActiveDocument->isAutoHide())
        group = qobject_cast<DockDocumentTabbedLayoutPanel *>(d->m_lastActiveDocument->parentPanel());
    if (group == nullptr && area != nullptr)
        group = area->activTabbedLayout();
    if (group == nullptr && area != nullptr) {
        group = new DockDocumentTabbedLayoutPanel(d->m_layoutEngine.get());
        // The new group is placed in the area before it receives the document, so the document
        // enters a group that is already part of the tree.
        group->setParentPanel(area);
    }
    if (group != nullptr)
        group->initialization(documentPanel);
    d->m_lastActiveDocument = documentPanel;
    endUpdate();
}

QString DockPanelManager::tr_compatible(const char *s, const char *c)
{
    return zvl_dockingTr(s, c);
}

bool DockPanelManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == managedWidget() && event->type() == QEvent::StyleChange)
        CommonStyle::ensureStyle();
    if (watched == managedWidget() && event->type() == QEvent::LayoutDirectionChange) {
        // The panels hear of it after the managed widget: the layout is
        // mirrored once all of them turned, the strips' tabs with it.
        Q_D(DockPanelManager);
        // Queued with the private object as its context, so the call is dropped if that object
        // goes first. The engine is tested again inside, as time passes before it runs.
        QMetaObject::invokeMethod(
            d,
            [d] {
                if (d->m_layoutEngine == nullptr)
                    return;
                for (Zarvel::LayoutArea area : {Zarvel::LeftArea, Zarvel::RightArea, Zarvel::TopArea, Zarvel::BottomArea}) {
                    if (DockAutoHideLayoutPanel *strip = d->m_layoutEngine->autoHidePanel(area))
                        strip->rebuildTabs();
                }
                d->m_layoutEngine->setLayoutChanged(true);
                DockPanelManager *q = d->q_func();
                // The empty bracket is there for its end: it recalculates the layout at once, or
                // leaves that to an outer bracket if one is open.
                q->beginUpdate();
                q->endUpdate();
            },
            Qt::QueuedConnection);
    }
    // The event is only observed and goes on to the managed widget as usual.
    return QObject::eventFilter(watched, event);
}
