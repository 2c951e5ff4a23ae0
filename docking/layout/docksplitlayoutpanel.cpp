// SPDX-License-Identifier: MIT
#include "docksplitlayoutpanel_p.h"

#include "dockcentralpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelhost_p.h"
#include "dockpanelsplitter_p.h"
#include "docksplitlength_p.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qstyle.h>

// Arranges child panels in a row or a column with draggable bars between them, and predicts where
// a dragged panel would land. Changes to the child list refresh the bars, one between each two
// neighbours that are not empty. A layout pass enters through setPanelGeometry(), shares the
// length in adjustPanesLength(), then places the children, which repeats this for nested splits.
// Children and bars are normally widget siblings of the split, so it moves them to a new parent
// and deletes them itself. The drop previews use the same sharing code, but leave the docking
// sizes alone.
int zvl_splitterWidth(DockPanelHost *host, const QWidget *fallback)
{
    // The managed widget's style comes before the caller's own, so that limits, placement and
    // dragging reckon with the same bar width.
    const QWidget *widget = host != nullptr && host->managedWidget() != nullptr ? host->managedWidget() : fallback;
    QStyle *style = widget != nullptr ? widget->style() : nullptr;
    return style != nullptr ? qMax(0, style->pixelMetric(QStyle::PM_SplitterWidth, nullptr, widget)) : 0;
}

// Without a registry the width comes from the fallback's style.
int zvl_splitterWidth(const DockPanelManager *manager, const QWidget *fallback)
{
    DockPanelRegistry *registry = zvl_dockPanelRegistry(manager);
    return zvl_splitterWidth(registry != nullptr ? registry->host() : nullptr, fallback);
}

// ---------------------------------------------------------------------------
// DockSplitLayoutPanelPrivate

DockSplitLayoutPanelPrivate::DockSplitLayoutPanelPrivate(DockPanelRegistry *registry)
    : DockLayoutPanelPrivate(registry)
{ }

// The bars usually belong to the split's parent widget, so Qt would not delete them along with the
// split.
DockSplitLayoutPanelPrivate::~DockSplitLayoutPanelPrivate()
{
    deleteSplitters();
}

// A bar that its parent widget has already deleted reads as null here, and deleting null does
// nothing.
void DockSplitLayoutPanelPrivate::deleteSplitters()
{
    while (!m_splitters.isEmpty())
        delete m_splitters.takeLast().data();
}

// Gives the index of the child that is or holds the panel at some depth: 2 when it sits in a tab
// group that is the third child. The split itself also answers 1, so a caller that wants to know
// whether the panel is inside should compare with -1 and not take the result for an index.
int DockSplitLayoutPanelPrivate::containsPanel(DockPanelBase *panel) const
{
    Q_Q(const DockSplitLayoutPanel);
    if (panel != nullptr && panel == q)
        return 1;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        if (DockPanelBasePrivate::get(m_panels.at(i))->containsPanel(panel) != -1)
            return int(i);
    }
    return -1;
}

// Returns a reference, so that the sums in computeMinMaxData() can be written back through it for
// either direction.
int &DockSplitLayoutPanelPrivate::getMinSize(zvlMinMaxSize &data, bool horizontal)
{
    return horizontal ? data.minimumSize.rwidth() : data.minimumSize.rheight();
}

int &DockSplitLayoutPanelPrivate::getMaxSize(zvlMinMaxSize &data, bool horizontal)
{
    return horizontal ? data.maximumSize.rwidth() : data.maximumSize.rheight();
}

// Each level of nested splits asks for its children's limits, so without a cache one layout pass
// would work out the deep ones again and again. The kept result counts just for the same pass and
// the same tree generation. A pass number of 0 turns the cache off, and a result stored under 0 is
// never taken up later.
void DockSplitLayoutPanelPrivate::getMinMaxData(zvlMinMaxSize &data) const
{
    const quint64 pass = m_registry != nullptr ? m_registry->layoutPassGeneration() : 0;
    const quint64 tree = m_registry != nullptr ? m_registry->treeGeneration() : 0;
    if (pass != 0 && m_limitsPass == pass && m_limitsTree == tree) {
        data = m_limitsKept;
        return;
    }
    computeMinMaxData(data);
    m_limitsPass = pass;
    m_limitsTree = tree;
    m_limitsKept = data;
}

// Empty children do not count. Two children in a horizontal split with minimums of 100x50 and
// 80x70 and a bar of 4 give 100 + 80 + 4 = 184 by 70. With no child to count, the base class's
// limits stand.
void DockSplitLayoutPanelPrivate::computeMinMaxData(zvlMinMaxSize &data) const
{
    Q_Q(const DockSplitLayoutPanel);
    DockLayoutPanelPrivate::getMinMaxData(data);
    int visible = 0;
    for (DockPanelBase *child : m_panels) {
        const DockPanelBasePrivate *childPrivate = DockPanelBasePrivate::get(child);
        if (childPrivate->isEmpty())
            continue;
        zvlMinMaxSize childData;
        childPrivate->getMinMaxData(childData);
        // The first child that counts replaces the base limits instead of adding to them.
        if (visible++ == 0) {
            data = childData;
            continue;
        }
        // Along the split the limits add up; across, the tightest wins.
        // Sums stop at the widget size limit instead of wrapping around.
        getMinSize(data, m_horizontal) = int(qMin<qint64>(qint64(getMinSize(data, m_horizontal)) + getMinSize(childData, m_horizontal), QWIDGETSIZE_MAX));
        getMaxSize(data, m_horizontal) = int(qMin<qint64>(qint64(getMaxSize(data, m_horizontal)) + getMaxSize(childData, m_horizontal), QWIDGETSIZE_MAX));
        getMinSize(data, !m_horizontal) = qMax(getMinSize(data, !m_horizontal), getMinSize(childData, !m_horizontal));
        getMaxSize(data, !m_horizontal) = qMin(getMaxSize(data, !m_horizontal), getMaxSize(childData, !m_horizontal));
    }
    // Bars stand between children that are not empty, so three of those add two bar widths to both
    // the minimum and the maximum.
    if (visible > 1) {
        const int splitters = (visible - 1) * zvl_splitterWidth(dockHost(), q);
        getMinSize(data, m_horizontal) = int(qMin<qint64>(qint64(getMinSize(data, m_horizontal)) + splitters, QWIDGETSIZE_MAX));
        getMaxSize(data, m_horizontal) = int(qMin<qint64>(qint64(getMaxSize(data, m_horizontal)) + splitters, QWIDGETSIZE_MAX));
    }
}

void DockSplitLayoutPanelPrivate::setPanelGeometry(const QRect &rect)
{
    Q_Q(DockSplitLayoutPanel);
    DockLayoutPanelPrivate::setPanelGeometry(rect);
    if (!rect.isValid()) {
        // The children are no widgets of this one: they vanish with it only
        // when told.
        for (DockPanelBase *child : std::as_const(m_panels))
            DockPanelBasePrivate::get(child)->setPanelGeometry(QRect());
        return;
    }

    // The children are sorted before one is placed, because bars and lengths are counted over the
    // ones that are not empty.
    QList<DockPanelBase *> visible;
    QList<DockPanelBase *> empty;
    for (DockPanelBase *child : std::as_const(m_panels)) {
        if (DockPanelBasePrivate::get(child)->isEmpty())
            empty.append(child);
        else
            visible.append(child);
    }
    DockPanelHost *host = dockHost();
    DockLayoutPanel *central = host != nullptr ? host->centralPanel() : nullptr;
    const bool centralShown = host != nullptr && host->isCentralPanelVisible();
    // A central panel that is switched off may lie deep in this subtree; it is told to vanish
    // directly, before the others are placed.
    const bool holdsCentral = !centralShown && central != nullptr && containsPanel(central) != -1;

    if (!visible.isEmpty() && holdsCentral)
        DockPanelBasePrivate::get(central)->setPanelGeometry(QRect());
    for (DockPanelBase *child : std::as_const(empty))
        DockPanelBasePrivate::get(child)->setPanelGeometry(QRect());
    // With nothing to show, the split gets its geometry but is not shown from here.
    if (visible.isEmpty())
        return;
    // The children sit beside this panel in its own parent, when it has one.
    updateSplittersAndPanelsLength(childWidgetHost() == q ? QRect(0, 0, q->width(), q->height()) : q->geometry(),
                                   visible);
    // A split outside any widget (a manager without one, a tree being
    // built) is measured and placed but does not become a window.
    if (q->parentWidget() != nullptr)
        q->show();
}

// A nested split has the same parent widget as the split around it, so the panels of the whole
// tree meet in one widget and share its coordinates. Without a parent the split holds its children
// itself.
QWidget *DockSplitLayoutPanelPrivate::childWidgetHost() const
{
    Q_Q(const DockSplitLayoutPanel);
    QWidget *parent = q->parentWidget();
    // Children are placed on the host: the panel is handed out writable.
    return parent != nullptr ? parent : const_cast<DockSplitLayoutPanel *>(q);
}

// Giving a nested split a new parent sends it a ParentChange event, which runs this again for its
// own children, so the whole subtree follows.
void DockSplitLayoutPanelPrivate::rehostChildren()
{
    QWidget *host = childWidgetHost();
    for (DockPanelBase *child : std::as_const(m_panels)) {
        // setParent() hides a widget, so one that is already in the right place is left alone.
        if (child->parentWidget() != host)
            child->setParent(host);
    }
    for (const QPointer<DockPanelSplitter> &splitter : std::as_const(m_splitters)) {
        if (splitter != nullptr && splitter->parentWidget() != host)
            splitter->setParent(host);
    }
}

// Sets the place for the next insertion, which uses it up. Without a target, `after` chooses
// between the end and the front.
void DockSplitLayoutPanelPrivate::extraInsertParam(DockPanelBase *target, bool after)
{
    m_insertTarget = target;
    m_insertAfter = after;
}

// With children A, B, C and target B, inserting after gives A, B, new, C, and before gives A, new,
// B, C. A target that is not among the children counts as none.
void DockSplitLayoutPanelPrivate::insertDockPanel(DockPanelBase *panel)
{
    treeChanged();
    // Front mode leaves a place set by extraInsertParam() unused.
    if (m_frontMode) {
        m_panels.prepend(panel);
        return;
    }
    const qsizetype index = m_insertTarget != nullptr ? m_panels.indexOf(m_insertTarget) : -1;
    if (index >= 0)
        m_panels.insert(m_insertAfter ? index + 1 : index, panel);
    else if (m_insertAfter)
        m_panels.append(panel);
    else
        m_panels.prepend(panel);
    // Back to the defaults, so that a later insertion without a place of its own goes to the end.
    m_insertTarget = nullptr;
    m_insertAfter = true;
}

// Removes a needless level: when this split is its parent's sole child and has one child itself,
// that child takes its place. The split is left without parent or child, and is not deleted here.
void DockSplitLayoutPanelPrivate::replaceChildToParent()
{
    Q_Q(DockSplitLayoutPanel);
    DockSplitLayoutPanel *parent = qobject_cast<DockSplitLayoutPanel *>(q->parentPanel());
    if (parent == nullptr || m_panels.size() != 1 || parent->childCount() != 1)
        return;
    DockSplitLayoutPanelPrivate *parentPrivate = DockSplitLayoutPanelPrivate::get(parent);
    DockPanelBase *child = m_panels.first();
    // In front mode the parent removes its first entry and inserts at the front. With a single
    // child both mean the same slot, so the child ends up exactly where this split was.
    parentPrivate->m_frontMode = true;
    q->setParentPanel(nullptr);
    child->setParentPanel(parent);
    parentPrivate->m_frontMode = false;
}

// Keeps bar i between the non-empty children i and i + 1, the numbering
// updateSplittersAndPanelsLength() relies on when it places bars. Three such children have two
// bars, and one has none.
void DockSplitLayoutPanelPrivate::updateSplitters()
{
    Q_Q(DockSplitLayoutPanel);
    // The placing loop walks the bars by index, so a change that arrives while it runs is noted
    // and made up for at its end.
    if (m_updating) {
        m_splittersOutdated = true;
        return;
    }
    if (DockLayoutEngine *engine = layoutEngine(); engine != nullptr && engine->isFinalizing())
        return;
    m_splittersOutdated = false;
    // Bars can be deleted along with their parent widget; the loop below calls into the ones it
    // reuses, so null entries must go first.
    m_splitters.removeAll(nullptr);
    // The bars there are take the new neighbours: children change one at a
    // time, and making every bar anew each time costs more than the change.
    qsizetype used = 0;
    DockPanelBase *previous = nullptr;
    for (DockPanelBase *child : std::as_const(m_panels)) {
        if (DockPanelBasePrivate::get(child)->isEmpty())
            continue;
        if (previous != nullptr) {
            if (used < m_splitters.size())
                m_splitters.at(used)->setPanels(previous, child);
            else
                m_splitters.append(new DockPanelSplitter(q, previous, child, childWidgetHost()));
            ++used;
        }
        previous = child;
    }
    // Bars left over after children went or became empty are deleted from the end.
    while (m_splitters.size() > used)
        delete m_splitters.takeLast().data();
}

QList<DockPanelSplitter *> DockSplitLayoutPanelPrivate::splitters() const
{
    QList<DockPanelSplitter *> result;
    for (const QPointer<DockPanelSplitter> &splitter : m_splitters) {
        if (splitter != nullptr)
            result.append(splitter.data());
    }
    return result;
}

// Places children and bars one after the other along the split. In a rectangle 304 wide with
// lengths of 100 and 200 and a bar of 4, the first child starts at 0, the bar at 100 and the
// second child at 104; right to left, they start at 204, 200 and 0. `panels` must hold the
// non-empty children in order, so that its indexes match the bars.
void DockSplitLayoutPanelPrivate::updateSplittersAndPanelsLength(const QRect &rect, const QList<DockPanelBase *> &panels)
{
    Q_Q(DockSplitLayoutPanel);
    // A child's resize handler can lead back here; the outer run finishes its placing undisturbed.
    if (m_updating)
        return;
    m_updating = true;
    DockSplitLayoutPanel::adjustPanesLength(dockHost(), panels, rect, m_horizontal, true);
    const int sw = zvl_splitterWidth(dockHost(), q);
    // Placing a child sends it resize events, and a host's handler may
    // delete a panel that is still to be placed.
    QList<QPointer<DockPanelBase>> guarded;
    QList<int> assigned;
    // The lengths are copied too, so that the share of a panel that dies on the way is still
    // known.
    for (DockPanelBase *panel : panels) {
        guarded.append(panel);
        assigned.append(DockPanelBasePrivate::get(panel)->m_assignedLength);
    }
    QPointer<DockPanelBase> self(q);
    // Right to left, the first child of a horizontal split is the rightmost.
    const Qt::LayoutDirection direction = m_horizontal ? q->layoutDirection() : Qt::LeftToRight;
    int pos = m_horizontal ? rect.left() : rect.top();
    for (qsizetype i = 0; i < guarded.size(); ++i) {
        const int length = assigned.at(i);
        // A dead panel's share stays open as a gap, so the panels after it keep the places worked
        // out for them.
        if (guarded.at(i).isNull()) {
            pos += length + sw;
            continue;
        }
        DockPanelBasePrivate *child = DockPanelBasePrivate::get(guarded.at(i));
        if (m_horizontal)
            child->setPanelGeometry(QStyle::visualRect(direction, rect, QRect(pos, rect.top(), length, rect.height())));
        else
            child->setPanelGeometry(QRect(rect.left(), pos, rect.width(), length));
        // Once the split is gone its private data is gone too, so not even the updating flag may
        // be reset.
        if (self.isNull())
            return; // the host deleted this split from a child's handler
        if (i < m_splitters.size() && m_splitters.at(i) != nullptr) {
            DockPanelSplitter *splitter = m_splitters.at(i);
            if (m_horizontal)
                splitter->setGeometry(QStyle::visualRect(direction, rect, QRect(pos + length, rect.top(), sw, rect.height())));
            else
                splitter->setGeometry(QRect(rect.left(), pos + length, rect.width(), sw));
            splitter->show();
        }
        pos += length + sw;
    }
    m_updating = false;
    // A child that left while the others were placed left its splitter.
    if (m_splittersOutdated)
        updateSplitters();
}

// ---------------------------------------------------------------------------
// DockSplitLayoutPanel

DockSplitLayoutPanel::DockSplitLayoutPanel(DockPanelRegistry *registry)
    : DockSplitLayoutPanel(*new DockSplitLayoutPanelPrivate(registry))
{ }

DockSplitLayoutPanel::DockSplitLayoutPanel(DockSplitLayoutPanelPrivate &d)
    : DockLayoutPanel(d)
{
    setFocusPolicy(Qt::NoFocus);
    // It lies over its children as their sibling: the mouse goes to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DockSplitLayoutPanel::~DockSplitLayoutPanel()
{
    Q_D(DockSplitLayoutPanel);
    // Out of the engine's lists first: a child's going may run a cleanup
    // that would otherwise find this split empty and delete it again.
    if (DockPanelRegistry *registry = d->registry())
        registry->removeLayoutPanel(this);
    // The subtree goes with the split, as it would if its widgets were this
    // one's children.
    const QList<DockPanelBase *> children = d->m_panels;
    // Cleared before the children go, so that code running during their deletion does not reach
    // them through this list.
    d->m_panels.clear();
    d->treeChanged();
    QList<QPointer<DockPanelBase>> owned;
    for (DockPanelBase *child : children) {
        // Written directly: setParentPanel() would call back into a split that is being destroyed.
        DockPanelBasePrivate::get(child)->m_parentPanel = nullptr;
        // Children that are real child widgets of this one are left to QWidget's destructor.
        if (child->parentWidget() != this)
            owned.append(child);
    }
    // Deleting one child may take another with it, which the guarded pointers then show as null.
    for (const QPointer<DockPanelBase> &child : std::as_const(owned))
        delete child.data();
}

bool DockSplitLayoutPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        Q_D(DockSplitLayoutPanel);
        d->rehostChildren();
    }
    return DockLayoutPanel::event(event);
}

// Makes `panel` the first child and takes over its docking size, so that the split asks for the
// room the panel asked for. A size of (-1, -1) means that none is set, and the split keeps its
// own.
void DockSplitLayoutPanel::initialization(DockPanelBase *panel, bool horizontal)
{
    Q_D(DockSplitLayoutPanel);
    if (panel == nullptr)
        return;
    // Set before the child arrives, because bars read the direction when they are made or reused.
    d->m_horizontal = horizontal;
    panel->setParentPanel(this);
    const QSize hint = DockPanelBasePrivate::get(panel)->m_dockingSize;
    if (hint != QSize(-1, -1))
        d->m_dockingSize = hint;
}

bool DockSplitLayoutPanel::isHorizontal() const
{
    Q_D(const DockSplitLayoutPanel);
    return d->m_horizontal;
}

// Turns the bars and nothing more; the children keep their geometry until they are laid out again.
void DockSplitLayoutPanel::setHorizontal(bool horizontal)
{
    Q_D(DockSplitLayoutPanel);
    if (d->m_horizontal == horizontal)
        return;
    d->m_horizontal = horizontal;
    // The bars turn with the split.
    d->updateSplitters();
}

// A child may have become empty or filled up, which changes the pairs the bars stand between.
void DockSplitLayoutPanel::childLayoutChanged()
{
    Q_D(DockSplitLayoutPanel);
    DockLayoutPanel::childLayoutChanged();
    d->updateSplitters();
}

void DockSplitLayoutPanel::parentLayoutChanged()
{
    DockLayoutPanel::parentLayoutChanged();
}

// A panel already in the list is ignored, since a second entry would give it two shares of the
// length. The place comes from extraInsertParam().
void DockSplitLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    Q_D(DockSplitLayoutPanel);
    if (panel != nullptr && !d->m_panels.contains(panel))
        d->insertDockPanel(panel);
}

void DockSplitLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    Q_D(DockSplitLayoutPanel);
    // Front mode drops the first entry, whichever panel is passed; replaceChildToParent() makes
    // sure there is just one.
    if (d->m_frontMode) {
        if (!d->m_panels.isEmpty())
            d->m_panels.removeFirst();
    } else {
        d->m_panels.removeOne(panel);
    }
    d->treeChanged();
    // The splitters name their neighbours: one that lost its panel would
    // otherwise stand past the last child until the next insertion.
    d->updateSplitters();
}

DockLayoutPanel::LayoutType DockSplitLayoutPanel::layoutType() const
{
    return DockLayoutPanel::Split;
}

// Copies the direction, the geometry, the docking size and, level by level, the children that are
// layout panels and not empty. Other children are left out. The copy has no parent, so the caller
// has to place or delete it.
DockLayoutPanel *DockSplitLayoutPanel::createCopyInstance()
{
    Q_D(DockSplitLayoutPanel);
    DockSplitLayoutPanel *copy = new DockSplitLayoutPanel(d->layoutEngine());
    copy->setHorizontal(d->m_horizontal);
    copy->setGeometry(geometry());
    DockPanelBasePrivate::get(copy)->m_dockingSize = d->m_dockingSize;
    const QList<DockPanelBase *> children = d->m_panels;
    for (DockPanelBase *child : children) {
        DockLayoutPanel *layout = qobject_cast<DockLayoutPanel *>(child);
        if (layout == nullptr || layout->isEmpty())
            continue;
        if (DockLayoutPanel *childCopy = layout->createCopyInstance())
            childCopy->setParentPanel(copy);
    }
    return copy;
}

// The base class has the first say. Beside the split, a dragged panel in which findPanels() finds
// a DockDocumentPanel is refused; dropping it inside is not held back here.
bool DockSplitLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    if (area == Zarvel::InsideDockPanelArea)
        return true;
    return dragPanel == nullptr || dragPanel->findPanels("DockDocumentPanel", true).isEmpty();
}

// Tells whether the panel is among the first `n` children: with A, B, C and n = 2 that holds for A
// and B. An `n` past the end covers the whole list, and zero or less gives false.
bool DockSplitLayoutPanel::beforeByPosition(const DockPanelBase *panel, int n) const
{
    Q_D(const DockSplitLayoutPanel);
    const qsizetype count = qMin<qsizetype>(n, d->m_panels.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (d->m_panels.at(i) == panel)
            return true;
    }
    return false;
}

void DockSplitLayoutPanel::replacePanel(DockPanelBase *oldPanel, DockPanelBase *newPanel)
{
    Q_D(DockSplitLayoutPanel);
    if (newPanel == nullptr || newPanel == oldPanel)
        return;
    // The new panel comes in before the old one leaves, so the split is not empty in between.
    // Replacing B in A, B, C by N goes over A, B, C, N and A, N, B, C to A, N, C.
    newPanel->setParentPanel(this);
    const qsizetype oldIndex = d->m_panels.indexOf(oldPanel);
    const qsizetype newIndex = d->m_panels.indexOf(newPanel);
    if (oldIndex >= 0 && newIndex >= 0)
        d->m_panels.move(newIndex, oldIndex);
    if (oldPanel != nullptr)
        oldPanel->setParentPanel(nullptr);
    // Moving an entry within the list does not touch the bars, so their neighbours are set anew
    // here.
    childLayoutChanged();
    newPanel->parentLayoutChanged();
}

// Turns the lengths on screen into docking sizes, along the split's direction only. Empty children
// are skipped and keep their former size, because their widget's present size says nothing about
// the room they want.
void DockSplitLayoutPanel::adjustDockingSize()
{
    Q_D(DockSplitLayoutPanel);
    if (d->m_horizontal)
        d->m_dockingSize.setWidth(width());
    else
        d->m_dockingSize.setHeight(height());
    for (DockPanelBase *child : std::as_const(d->m_panels)) {
        DockPanelBasePrivate *childPrivate = DockPanelBasePrivate::get(child);
        if (childPrivate->isEmpty())
            continue;
        if (d->m_horizontal)
            childPrivate->m_dockingSize.setWidth(child->width());
        else
            childPrivate->m_dockingSize.setHeight(child->height());
    }
}

int DockSplitLayoutPanel::minSize(const zvlMinMaxSize &data, bool horizontal)
{
    return horizontal ? data.minimumSize.width() : data.minimumSize.height();
}

int DockSplitLayoutPanel::maxSize(const zvlMinMaxSize &data, bool horizontal)
{
    return horizontal ? data.maximumSize.width() : data.maximumSize.height();
}

// Shares the length of `rect` among the panels and leaves the result in each one's
// m_assignedLength; no widget is moved. Three panels in 408 pixels with bars of 4 share 408 - 2 *
// 4 = 400. With `storeHint` false the docking sizes stay as they are, but the wanted and assigned
// lengths are still overwritten, so callers must read them before the next call.
void DockSplitLayoutPanel::adjustPanesLength(DockPanelHost *host, const QList<DockPanelBase *> &panels,
                                             const QRect &rect, bool horizontal, bool storeHint)
{
    if (panels.isEmpty())
        return;
    const QWidget *styleWidget = panels.first();
    const int sw = zvl_splitterWidth(host, styleWidget);
    const int total = horizontal ? rect.width() : rect.height();
    const int available = total - sw * int(panels.size() - 1);

    DockLayoutPanel *central = host != nullptr ? host->centralPanel() : nullptr;
    const bool centralShown = host != nullptr && host->isCentralPanelVisible();

    QList<ZvlDockPrivate::SplitLength> lengths(panels.size());
    int fill = -1;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        DockPanelBasePrivate *child = DockPanelBasePrivate::get(panels.at(i));
        zvlMinMaxSize limits;
        child->getMinMaxData(limits);
        ZvlDockPrivate::SplitLength &length = lengths[i];
        // Read before the fill panel's docking size is reset below, so the reset does not affect
        // this run.
        length.wanted = horizontal ? child->m_dockingSize.width() : child->m_dockingSize.height();
        length.minimum = qMax(0, minSize(limits, horizontal));
        length.maximum = maxSize(limits, horizontal);
        // The first child holding the central panel becomes the fill panel. While the central
        // panel is hidden, that child qualifies just as long as its docking size is unset; once a
        // length has been stored it is treated like its siblings.
        if (fill == -1 && central != nullptr && child->containsPanel(central) != -1
            && (centralShown || child->m_dockingSize == QSize(-1, -1))) {
            fill = int(i);
            if (storeHint)
                child->m_dockingSize = QSize(-1, -1);
        }
    }
    const int fillWanted = ZvlDockPrivate::shareSplitLengths(lengths, available, fill);
    // Only the length along the split is stored, so after a fill length of 300 in a horizontal
    // split the docking size reads (300, -1).
    if (fill != -1 && storeHint && fillWanted > 0) {
        DockPanelBasePrivate *child = DockPanelBasePrivate::get(panels.at(fill));
        if (horizontal)
            child->m_dockingSize.setWidth(fillWanted);
        else
            child->m_dockingSize.setHeight(fillWanted);
    }
    for (qsizetype i = 0; i < panels.size(); ++i) {
        DockPanelBasePrivate *child = DockPanelBasePrivate::get(panels.at(i));
        child->m_wantedLength = lengths.at(i).wanted;
        child->m_assignedLength = lengths.at(i).assigned;
    }
}

// Gives the place `panel` would get among `panels`, without moving anything. With lengths of 100
// and 100, a bar of 4 and a rectangle from 0 to 203, the first takes 0 to 99 and the second 104 to
// 203. A panel missing from the list gets the last one's place, and an empty list gives a null
// rectangle.
QRect DockSplitLayoutPanel::calculatePanelsRect(bool horizontal, const QList<DockPanelBase *> &panels, QRect rect,
                                                DockPanelBase *panel)
{
    if (panels.isEmpty())
        return QRect();
    DockPanelHost *host = panel != nullptr ? DockPanelBasePrivate::get(panel)->dockHost() : nullptr;
    const int sw = zvl_splitterWidth(host, panel);
    adjustPanesLength(host, panels, rect, horizontal, false);
    int pos = horizontal ? rect.left() : rect.top();
    int start = pos;
    int end = pos - 1;
    for (qsizetype i = 0; i < panels.size(); ++i) {
        start = pos;
        end = pos + DockPanelBasePrivate::get(panels.at(i))->m_assignedLength - 1;
        // The last panel reaches the edge of the rectangle, whatever the shared lengths add up to.
        if (i == panels.size() - 1)
            end = horizontal ? rect.right() : rect.bottom();
        if (panels.at(i) == panel)
            break;
        pos = end + sw + 1;
    }
    if (horizontal) {
        // The same side the layout will place it on.
        const Qt::LayoutDirection direction = panels.first()->layoutDirection();
        return QStyle::visualRect(direction, rect, QRect(QPoint(start, rect.top()), QPoint(end, rect.bottom())));
    }
    return QRect(QPoint(rect.left(), start), QPoint(rect.right(), end));
}

// Predicts, in global coordinates, where a panel dropped into this split would land. The direction
// is the split's own; `area` only decides between before and after.
QRect DockSplitLayoutPanel::calculatePanelsRectSelf(DockPanelBase *dragPanel, Zarvel::DockPanelArea area,
                                                    DockPanelBase *target)
{
    Q_D(DockSplitLayoutPanel);
    if (dragPanel == nullptr)
        return QRect();
    QList<DockPanelBase *> list;
    for (DockPanelBase *child : std::as_const(d->m_panels)) {
        // The dragged panel may already be a child here and must not be counted twice. Dragging C
        // to the left of B in A, B, C leaves A, B and then gives A, C, B.
        if (child != dragPanel && !DockPanelBasePrivate::get(child)->isEmpty())
            list.append(child);
    }
    const bool after = area == Zarvel::RightDockPanelArea || area == Zarvel::BottomDockPanelArea;
    const qsizetype index = list.indexOf(target);
    if (index >= 0)
        list.insert(after ? index + 1 : index, dragPanel);
    else if (after)
        list.append(dragPanel);
    else
        list.prepend(dragPanel);
    const QRect local = calculatePanelsRect(d->m_horizontal, list, QRect(0, 0, width(), height()), dragPanel);
    QWidget *parent = parentWidget();
    const QPoint topLeft = parent != nullptr ? parent->mapToGlobal(mapToParent(local.topLeft())) : mapToGlobal(local.topLeft());
    return QRect(topLeft, local.size());
}

// Predicts a drop on one side of a target that would be divided in two: the pair shares the
// target's present rectangle, in global coordinates. Left and right put the panels side by side.
// Areas other than the four sides are treated like the top, with the dragged panel first.
QRect DockSplitLayoutPanel::calculatePanelsRectChild(DockPanelBase *target, DockPanelBase *dragPanel,
                                                     Zarvel::DockPanelArea area)
{
    if (target == nullptr || dragPanel == nullptr)
        return QRect();
    const bool after = area == Zarvel::RightDockPanelArea || area == Zarvel::BottomDockPanelArea;
    const bool horizontal = area == Zarvel::LeftDockPanelArea || area == Zarvel::RightDockPanelArea;
    const QList<DockPanelBase *> list = after ? QList<DockPanelBase *>{target, dragPanel}
                                              : QList<DockPanelBase *>{dragPanel, target};
    QRect rect = target->geometry();
    // A widget's geometry is relative to its parent, so it is the parent that maps it; without one
    // it is already global.
    QWidget *parent = target->parentWidget();
    rect.moveTopLeft(parent != nullptr ? parent->mapToGlobal(rect.topLeft()) : rect.topLeft());
    return calculatePanelsRect(horizontal, list, rect, dragPanel);
}

void DockSplitLayoutPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
