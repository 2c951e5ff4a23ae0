// SPDX-License-Identifier: MIT
#include "docklayoutengine_p.h"

#include "dockautohide_p.h"
#include "dockdocumentlayout_p.h"

#include "dockcentralpanel_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"

// Holds the panel tree of one host: creates layout panels, keeps a record for each panel id, and
// lays out the auto-hide strips, the docked root split and the floating windows. initNew() or
// setRootSplitPanel() has to come before layout, which leaves the docked part alone while there is
// no root. Removal is lazy: changes set m_layoutChanged, and deleteEmptyDockWidgets() later prunes
// groups and splits that nothing holds or remembers. While m_finalizing is set, layout and the
// upkeep of records are off, so the tree can be taken apart.
DockLayoutEngine::DockLayoutEngine(DockPanelHost *host)
    : QObject(nullptr)
    , m_host(host)
    , m_geometry(0, 0, -1, -1)
{ }

// The flag goes up before the first delete, so that removeLayoutPanel() leaves the records alone
// and no layout runs on a tree that is half gone. The records are cleared as a whole afterwards.
DockLayoutEngine::~DockLayoutEngine()
{
    m_finalizing = true;
    destroyPanels(true);
    m_panelInfo.clear();
}

// Can run again to change between a document area and a plain centre; the root split is kept. The
// new centre is handed to replacePanel() before the old one is detached and deleted, since
// afterwards there would be no old slot to replace.
void DockLayoutEngine::initNew(bool documentMode)
{
    if (m_rootSplitPanel == nullptr)
        setRootSplitPanel(new DockSplitLayoutPanel(this));
    DockLayoutPanel *center = documentMode ? static_cast<DockLayoutPanel *>(new DockDocumentLayoutPanel(this))
                                           : static_cast<DockLayoutPanel *>(new DockCentralPanel(this));
    if (m_centerPanel != nullptr) {
        DockLayoutPanel *old = m_centerPanel;
        if (DockSplitLayoutPanel *split = qobject_cast<DockSplitLayoutPanel *>(old->parentPanel()))
            split->replacePanel(old, center);
        old->setParentPanel(nullptr);
        delete old;
    } else {
        m_rootSplitPanel->initialization(center, true);
    }
    m_centerPanel = center;
}

DockLayoutPanel *DockLayoutEngine::createLayoutPanel(DockLayoutPanel::LayoutType type)
{
    switch (type) {
    case DockLayoutPanel::Central:
        return new DockCentralPanel(this);
    case DockLayoutPanel::Split:
        return new DockSplitLayoutPanel(this);
    case DockLayoutPanel::Tabbed:
        return new DockTabbedLayoutPanel(this);
    case DockLayoutPanel::AutoHide:
        return new DockAutoHideLayoutPanel(this);
    case DockLayoutPanel::Document:
        return new DockDocumentLayoutPanel(this);
    case DockLayoutPanel::DocumentTabbed:
        return new DockDocumentTabbedLayoutPanel(this);
    default:
        break;
    }
    return nullptr;
}

DockSplitLayoutPanel *DockLayoutEngine::rootSplitPanel() const
{
    return m_rootSplitPanel.data();
}

// The previous root is neither detached nor deleted here; null only clears the pointer.
void DockLayoutEngine::setRootSplitPanel(DockSplitLayoutPanel *panel)
{
    m_rootSplitPanel = panel;
    if (panel == nullptr)
        return;
    QWidget *managed = m_host != nullptr ? m_host->managedWidget() : nullptr;
    panel->setParent(managed);
    // Without a managed widget the root would show as a window of its own.
    if (managed != nullptr && panel->isHidden())
        panel->show();
}

DockLayoutPanel *DockLayoutEngine::centerPanel() const
{
    return m_centerPanel.data();
}

void DockLayoutEngine::addWidgetPanel(DockWidgetPanel *panel)
{
    m_widgetPanels.append(panel);
}

void DockLayoutEngine::removeWidgetPanel(DockWidgetPanel *panel)
{
    m_widgetPanels.removeOne(panel);
    // A group that only this record remembered may go at the next cleanup.
    if (panel != nullptr && m_panelInfo.remove(panel->id()))
        m_layoutChanged = true;
}

void DockLayoutEngine::addLayoutPanel(DockLayoutPanel *panel)
{
    m_layoutPanels.append(panel);
}

// The entry becomes null instead of being removed, because the cleanup and destroyPanels() walk
// the list by index while they delete, and closing the gap would make them skip a neighbour. The
// records then drop their references to the panel.
void DockLayoutEngine::removeLayoutPanel(DockLayoutPanel *panel)
{
    const qsizetype index = m_layoutPanels.indexOf(panel);
    if (index >= 0)
        m_layoutPanels[index] = nullptr;
    if (m_finalizing)
        return;
    for (DockPanelInfo &info : m_panelInfo) {
        if (info.floatingOwner == panel)
            info.floatingOwner = nullptr;
        if (info.dockedOwner == panel)
            info.dockedOwner = nullptr;
        if (info.lastOwner == panel)
            info.lastOwner = nullptr;
    }
}

DockPanelBase *DockLayoutEngine::findPanelById(const QString &id) const
{
    for (DockWidgetPanel *panel : m_widgetPanels) {
        if (panel->id() == id)
            return panel;
    }
    return nullptr;
}

// The caption "Tool Box" gives panel_tool_box, and if that is taken panel_tool_box_0, then
// panel_tool_box_1. Records are asked as well as live panels: a record can exist without a panel,
// and a new panel must not take it over.
QString DockLayoutEngine::generatePanelId(const QString &caption) const
{
    QString base = QStringLiteral("panel_%1").arg(caption.toLower());
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!hasPanelInfo(base) && findPanelById(base) == nullptr)
        return base;
    for (int number = 0;; ++number) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(number);
        if (!hasPanelInfo(candidate) && findPanelById(candidate) == nullptr)
            return candidate;
    }
}

bool DockLayoutEngine::hasPanelInfo(const QString &id) const
{
    return m_panelInfo.contains(id);
}

QStringList DockLayoutEngine::panelInfoIds() const
{
    QStringList ids = m_panelInfo.keys();
    ids.sort();
    return ids;
}

// Makes the record on first use, so the result is not null. The document flag is decided at that
// moment only, and a null panel leaves it false. Do not keep the pointer: setPanelId() and
// removePanelInfo() erase the entry behind it.
DockPanelInfo *DockLayoutEngine::getPanelInfo(const DockWidgetPanel *panel, const QString &id)
{
    auto it = m_panelInfo.find(id);
    if (it == m_panelInfo.end()) {
        DockPanelInfo info;
        info.document = panel != nullptr && panel->inherits("DockDocumentPanel");
        it = m_panelInfo.insert(id, info);
    }
    return &it.value();
}

// Moves the record to the new id. An empty id, or one a live panel already answers to, is refused.
// No record under the old id still counts as success, as there is nothing to move.
bool DockLayoutEngine::setPanelId(const DockWidgetPanel *panel, const QString &oldId, const QString &newId)
{
    Q_UNUSED(panel);
    if (newId.isEmpty() || findPanelById(newId) != nullptr)
        return false;
    auto it = m_panelInfo.find(oldId);
    if (it == m_panelInfo.end())
        return true;
    // Copied before the erase, which destroys the value behind the iterator.
    const DockPanelInfo info = it.value();
    m_panelInfo.erase(it);
    m_panelInfo.insert(newId, info);
    return true;
}

void DockLayoutEngine::removePanelInfo(const QString &id)
{
    if (m_panelInfo.remove(id))
        m_layoutChanged = true;
}

// Climbs until a split also contains the centre, then compares the two positions there. In a
// horizontal split, ahead of the centre is left and behind it right; a vertical split gives top or
// bottom. If no such split is found the answer is left.
Zarvel::LayoutArea DockLayoutEngine::calcDockPanelArea(const DockPanelBase *panel) const
{
    const DockPanelBase *current = panel;
    while (current != nullptr && current->parentPanel() != nullptr && qobject_cast<const DockCentralPanel *>(current) == nullptr) {
        DockPanelBase *parent = current->parentPanel();
        if (zvl_checkLayoutType(parent, DockLayoutPanel::Split) && m_centerPanel != nullptr) {
            DockSplitLayoutPanel *split = static_cast<DockSplitLayoutPanel *>(parent);
            const int centerIndex = DockSplitLayoutPanelPrivate::get(split)->containsPanel(m_centerPanel);
            if (centerIndex != -1 && split != m_centerPanel) {
                const bool before = split->beforeByPosition(current, centerIndex);
                if (split->isHorizontal())
                    return before ? Zarvel::LeftArea : Zarvel::RightArea;
                return before ? Zarvel::TopArea : Zarvel::BottomArea;
            }
        }
        current = parent;
    }
    return Zarvel::LeftArea;
}

// Runs passes until one deletes nothing, because removing a group can empty the split above it. If
// that split comes earlier in the list than its group, the first pass drops the group and the
// second the split. Without m_layoutChanged nothing happens, so code that leaves a group empty has
// to set it.
void DockLayoutEngine::deleteEmptyDockWidgets()
{
    if (!m_layoutChanged)
        return;
    // Groups that hold a panel, or that a panel remembers as its place, stay.
    QSet<const QObject *> keep;
    for (DockWidgetPanel *panel : std::as_const(m_widgetPanels)) {
        if (DockPanelBase *parent = panel->parentPanel())
            keep.insert(parent);
    }
    for (const DockPanelInfo &info : std::as_const(m_panelInfo)) {
        for (const QObject *owner : {info.lastOwner, info.dockedOwner, info.floatingOwner}) {
            if (owner != nullptr)
                keep.insert(owner);
        }
    }
    bool deleted = true;
    while (deleted) {
        deleted = false;
        // Deleted panels leave null entries: the list keeps its shape during
        // a pass.
        for (qsizetype i = 0; i < m_layoutPanels.size(); ++i) {
            DockLayoutPanel *panel = m_layoutPanels.at(i);
            if (panel == nullptr)
                continue;
            if (panel->layoutType() == DockLayoutPanel::Tabbed) {
                if (deleteTabbedLayout(keep, static_cast<DockTabbedLayoutPanel *>(panel)))
                    deleted = true;
            } else if (panel->layoutType() == DockLayoutPanel::Split
                       && deleteSplitLayout(static_cast<DockSplitLayoutPanel *>(panel))) {
                deleted = true;
            }
        }
    }
    // The null entries can go only now, when no pass depends on the indexes any more.
    m_layoutPanels.removeAll(nullptr);
    m_layoutChanged = false;
}

bool DockLayoutEngine::deleteTabbedLayout(const QSet<const QObject *> &keep, DockTabbedLayoutPanel *panel)
{
    if (keep.contains(panel))
        return false;
    panel->setParentPanel(nullptr);
    delete panel;
    return true;
}

// Two kinds of split go: one without children, and one that has a single child and is itself the
// only child of a parent split, where the child moves up first. The root and the splits directly
// under the centre stay whatever they hold.
bool DockLayoutEngine::deleteSplitLayout(DockSplitLayoutPanel *panel)
{
    // The root is never removed: it is what the managed widget shows.
    if (panel == m_rootSplitPanel)
        return false;
    DockPanelBase *parent = panel->parentPanel();
    if (parent != nullptr && parent == m_centerPanel)
        return false;
    if (panel->childCount() == 0) {
        panel->setParentPanel(nullptr);
        delete panel;
        return true;
    }
    if (parent == nullptr)
        return false;
    const DockLayoutPanel *parentLayout = qobject_cast<const DockLayoutPanel *>(parent);
    if (panel->childCount() == 1 && parentLayout != nullptr && parentLayout->childCount() == 1
        && zvl_checkLayoutType(parent, DockLayoutPanel::Split)) {
        DockSplitLayoutPanelPrivate::get(panel)->replaceChildToParent();
        delete panel;
        return true;
    }
    return false;
}

QList<DockWindow *> DockLayoutEngine::dockWindows() const
{
    QList<DockWindow *> result;
    for (const QPointer<DockWindow> &window : m_dockWindows) {
        if (window != nullptr)
            result.append(window.data());
    }
    return result;
}

void DockLayoutEngine::attachDockWindow(DockWindow *window)
{
    if (window != nullptr && !m_dockWindows.contains(window))
        m_dockWindows.append(window);
}

// Also drops entries whose window was deleted without being detached, since QPointer has turned
// them to null.
void DockLayoutEngine::detachDockWindow(DockWindow *window)
{
    m_dockWindows.removeAll(window);
    m_dockWindows.removeAll(nullptr);
}

void DockLayoutEngine::stackUnderDockWindow(DockWindow *window)
{
    const qsizetype index = m_dockWindows.indexOf(window);
    if (index > 0)
        m_dockWindows.move(index, 0);
}

// The root pointer and the window list are cleared first, so a geometry update set off on the way
// finds nothing to lay out. Then panels are detached, layout panels deleted, and the windows
// themselves go last. Without deleteWidgetPanels the widget panels survive with no parent.
void DockLayoutEngine::destroyPanels(bool deleteWidgetPanels)
{
    m_rootSplitPanel = nullptr;
    // The windows go first: their trees are taken apart below like any other,
    // and a window must not lay out a tree that is going.
    const QList<QPointer<DockWindow>> windows = m_dockWindows;
    m_dockWindows.clear();
    for (const QPointer<DockWindow> &window : windows) {
        if (window != nullptr)
            window->setRootPanel(nullptr);
    }
    const QList<DockWidgetPanel *> widgetPanels = m_widgetPanels;
    for (DockWidgetPanel *panel : widgetPanels)
        panel->setParentPanel(nullptr);
    QList<DockLayoutPanel *> layoutPanels = m_layoutPanels;
    for (DockLayoutPanel *panel : std::as_const(layoutPanels)) {
        if (panel != nullptr)
            panel->setParentPanel(nullptr);
    }
    // Deleting one layout panel may delete another (a central widget's
    // panel, a host's child): each is looked up again before it goes.
    for (qsizetype i = 0; i < m_layoutPanels.size(); ++i) {
        if (DockLayoutPanel *panel = m_layoutPanels.at(i))
            delete panel;
    }
    m_layoutPanels.clear();
    m_centerPanel = nullptr;
    if (deleteWidgetPanels) {
        const QList<DockWidgetPanel *> remaining = m_widgetPanels;
        for (DockWidgetPanel *panel : remaining) {
            // Deleting one panel may take others with it, so each pointer in the copy is checked
            // against the current list before it is used.
            if (m_widgetPanels.contains(panel))
                delete panel;
        }
    }
    for (const QPointer<DockWindow> &window : windows)
        delete window.data();
}

void DockLayoutEngine::setGeometry(const QRect &rect)
{
    m_geometry = rect;
    updateGeometry();
}

void DockLayoutEngine::updateGeometry()
{
    updateChildrenGeometry(m_geometry);
    if (m_finalizing)
        return;
    // A window's relayout may hide it, which a host may answer by deleting it.
    const QList<QPointer<DockWindow>> windows = m_dockWindows;
    for (const QPointer<DockWindow> &window : windows) {
        if (window != nullptr)
            window->updatePanelGeometry();
    }
}

// Climbs to the topmost parent, which must be the docked root, a strip, or the layout panel of an
// attached window. Having parents is not enough: a detached branch ends at some other panel and
// gives false.
bool DockLayoutEngine::isInTree(const DockPanelBase *panel) const
{
    if (panel == nullptr)
        return false;
    while (panel->parentPanel() != nullptr)
        panel = panel->parentPanel();
    if (panel == rootSplitPanel())
        return true;
    for (const QPointer<DockAutoHideLayoutPanel> &strip : m_autoHidePanels) {
        if (strip.data() == panel)
            return true;
    }
    const DockWindow *window = qobject_cast<const DockWindow *>(panel->dockWindow());
    return window != nullptr && window->layoutPanel() == panel && dockWindows().contains(const_cast<DockWindow *>(window));
}

DockAutoHideLayoutPanel *DockLayoutEngine::autoHidePanel(Zarvel::LayoutArea area) const
{
    if (area < Zarvel::LeftArea || area > Zarvel::BottomArea)
        return nullptr;
    return m_autoHidePanels[zvl_areaToIndex(area)].data();
}

DockAutoHideLayoutPanel *DockLayoutEngine::ensureAutoHidePanel(Zarvel::LayoutArea area)
{
    if (area < Zarvel::LeftArea || area > Zarvel::BottomArea)
        return nullptr;
    QPointer<DockAutoHideLayoutPanel> &slot = m_autoHidePanels[zvl_areaToIndex(area)];
    if (slot == nullptr) {
        auto *panel = static_cast<DockAutoHideLayoutPanel *>(createLayoutPanel(DockLayoutPanel::AutoHide));
        panel->setLayoutArea(area);
        // Hidden by an explicit call because Qt shows children along with their parent unless they
        // were hidden that way, and a new strip has no tabs yet.
        panel->hide();
        if (QWidget *managed = m_host != nullptr ? m_host->managedWidget() : nullptr)
            panel->setParent(managed);
        slot = panel;
    }
    return slot.data();
}

// An occupied slot is not overwritten by a different strip. To exchange strips, clear the slot
// with null first; setting the same strip again is accepted.
bool DockLayoutEngine::setAutoHidePanel(Zarvel::LayoutArea area, DockAutoHideLayoutPanel *panel)
{
    if (area < Zarvel::LeftArea || area > Zarvel::BottomArea)
        return false;
    QPointer<DockAutoHideLayoutPanel> &slot = m_autoHidePanels[zvl_areaToIndex(area)];
    if (slot != nullptr && panel != nullptr && slot != panel)
        return false;
    slot = panel;
    if (panel != nullptr)
        panel->setLayoutArea(area);
    return true;
}

// Moves a group to the strip on its side of the centre. Side and place are read first, while the
// group still sits in the docked tree. Among siblings A, B, C, hiding B notes A with after true,
// and hiding A notes B with after false. A group without siblings notes only its parent.
bool DockLayoutEngine::autoHideDockPanel(DockTabbedLayoutPanel *group)
{
    if (group == nullptr || group->parentPanel() == nullptr || zvl_checkLayoutType(group->parentPanel(), DockLayoutPanel::AutoHide))
        return false;
    const Zarvel::LayoutArea side = calcDockPanelArea(group);
    DockAutoHideLayoutPanel *strip = ensureAutoHidePanel(side);
    if (strip == nullptr)
        return false;
    DockAutoHideLayoutPanelPrivate::Place place;
    if (auto *parent = qobject_cast<DockLayoutPanel *>(group->parentPanel())) {
        place.parent = parent;
        const QList<DockPanelBase *> siblings = parent->panels();
        const qsizetype index = siblings.indexOf(group);
        if (index > 0) {
            place.neighbour = siblings.at(index - 1);
            place.after = true;
        } else if (index + 1 < siblings.size()) {
            place.neighbour = siblings.at(index + 1);
            place.after = false;
        }
    }
    DockAutoHideLayoutPanelPrivate::get(strip)->m_places.insert(group, place);
    group->setParentPanel(strip);
    strip->rebuildTabs();
    return true;
}

// Returns a group to the split it came from. If that split is gone or no longer leads up to the
// root, the answer is false and the group is not moved.
bool DockLayoutEngine::restoreAutoHidden(DockTabbedLayoutPanel *group)
{
    auto *strip = group != nullptr ? qobject_cast<DockAutoHideLayoutPanel *>(group->parentPanel()) : nullptr;
    if (strip == nullptr)
        return false;
    const DockAutoHideLayoutPanelPrivate::Place place = DockAutoHideLayoutPanelPrivate::get(strip)->m_places.take(group);
    strip->closeAutoHideWindow(false);
    // The old parent must still be part of the docked tree.
    DockPanelBase *top = place.parent.data();
    while (top != nullptr && top->parentPanel() != nullptr)
        top = top->parentPanel();
    auto *split = qobject_cast<DockSplitLayoutPanel *>(place.parent.data());
    if (split == nullptr || top != m_rootSplitPanel)
        return false;
    DockPanelBase *neighbour = place.neighbour.data();
    // A neighbour that has moved elsewhere says nothing about a position in this split, so the
    // group is then inserted without one.
    if (neighbour != nullptr && neighbour->parentPanel() != split)
        neighbour = nullptr;
    // The position has to be set before setParentPanel(), which is not told where to insert.
    DockSplitLayoutPanelPrivate::get(split)->extraInsertParam(neighbour, neighbour != nullptr ? place.after : true);
    group->setParentPanel(split);
    return group->parentPanel() == split;
}

// Margins come off first: 800 by 600 at 0,0 with a margin of 4 becomes 792 by 592 at 4,4. Strips
// then cut their share in slot order left, right, top, bottom, so the first two are offered the
// full height and the last two what remains between them.
void DockLayoutEngine::updateChildrenGeometry(const QRect &rect)
{
    if (m_finalizing || m_rootSplitPanel == nullptr)
        return;
    QRect area = rect;
    const int margin = m_host != nullptr ? m_host->margin() : 0;
    area.adjust(margin, margin, -margin, -margin);
    // The strips take their edges first; the docked layout gets the rest.
    const QList<QPointer<DockAutoHideLayoutPanel>> strips = {m_autoHidePanels[0], m_autoHidePanels[1],
                                                             m_autoHidePanels[2], m_autoHidePanels[3]};
    for (const QPointer<DockAutoHideLayoutPanel> &strip : strips) {
        if (strip != nullptr)
            area = strip->setPanelGeometryEx(area);
    }
    {
        DockLayoutPassScope pass(this, this);
        DockSplitLayoutPanelPrivate::get(m_rootSplitPanel)->setPanelGeometry(area);
    }
    for (const QPointer<DockAutoHideLayoutPanel> &strip : strips) {
        if (strip != nullptr)
            strip->updateWindowGeometry();
    }
}

// Adds up what updateChildrenGeometry() takes away, and has to stay in step with it. A root
// minimum of 200 by 100 with margin 4 gives 208 by 108; a left strip 24 thick makes that 232 by
// 108. Empty strips add nothing.
QSize DockLayoutEngine::minimumSize() const
{
    if (m_rootSplitPanel == nullptr)
        return QSize(0, 0);
    zvlMinMaxSize limits;
    DockPanelBasePrivate::get(m_rootSplitPanel.data())->getMinMaxData(limits);
    const int margin = m_host != nullptr ? m_host->margin() : 0;
    QSize size = limits.minimumSize + QSize(2 * margin, 2 * margin);
    for (const QPointer<DockAutoHideLayoutPanel> &strip : m_autoHidePanels) {
        if (strip == nullptr || DockPanelBasePrivate::get(strip.data())->isEmpty())
            continue;
        const bool across = strip->layoutArea() == Zarvel::LeftArea || strip->layoutArea() == Zarvel::RightArea;
        (across ? size.rwidth() : size.rheight()) += strip->dockHeight();
    }
    return size;
}

// The QRect carries four insets here, not an area. A default QRect has right and bottom at -1 and
// would grow rect by one pixel on those sides, which the null test prevents.
void DockLayoutEngine::repositionMargins(QRect &rect, const QRect &margins)
{
    if (margins.isNull())
        return;
    rect.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
}

// Gives the slot in m_autoHidePanels, and so also the order of layout. Unknown areas share 0 with
// the left edge, which is why callers check the range first.
int zvl_areaToIndex(Zarvel::LayoutArea area)
{
    switch (area) {
    case Zarvel::RightArea:
        return 1;
    case Zarvel::TopArea:
        return 2;
    case Zarvel::BottomArea:
        return 3;
    default:
        break;
    }
    return 0;
}

// Goes by the type a panel reports, not by its class: a document area is a split by class but
// fails a test for Split. Null gives false.
bool zvl_checkLayoutType(const DockPanelBase *panel, DockLayoutPanel::LayoutType type)
{
    const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(panel);
    return layout != nullptr && layout->layoutType() == type;
}

void zvl_ensurePanelIDs(DockLayoutEngine *engine)
{
    if (engine == nullptr)
        return;
    // Forces the cleanup to run. It also removes the null entries, on which the numbering below
    // relies: entries are used there without a null test, and the ids run Layout0, Layout1 without
    // gaps.
    engine->setLayoutChanged(true);
    engine->deleteEmptyDockWidgets();
    if (DockLayoutPanel *center = engine->centerPanel())
        center->setId(QStringLiteral("CentralPanel-id"));
    const QList<DockWidgetPanel *> widgetPanels = engine->widgetPanels();
    for (DockWidgetPanel *panel : widgetPanels) {
        if (panel->id().isEmpty())
            DockWidgetPanelPrivate::get(panel)->panelInfo();
    }
    const QList<DockLayoutPanel *> layoutPanels = engine->layoutPanels();
    for (qsizetype i = 0; i < layoutPanels.size(); ++i)
        layoutPanels.at(i)->setId(QStringLiteral("Layout%1").arg(i));
}
