// SPDX-License-Identifier: MIT
#include "docklayoutpanel_p.h"

#include "dockpanelhost_p.h"
#include "dockwidgetpanel.h"

// ---------------------------------------------------------------------------
// DockLayoutPanelPrivate

DockLayoutPanelPrivate::DockLayoutPanelPrivate(DockPanelRegistry *registry)
    : DockPanelBasePrivate(registry)
{ }

DockLayoutPanelPrivate::~DockLayoutPanelPrivate() = default;

// Empty means that no child has content, so a panel without children is empty too. The answer is
// kept under the tree's generation number. A fresh panel holds 0 and the registry starts at 1, so
// the first call walks the children, the second returns the kept value, and a treeChanged() that
// makes it 2 forces a new walk.
bool DockLayoutPanelPrivate::isEmpty() const
{
    // Without a registry nothing announces tree changes, so 0 stands for "do not use the kept
    // answer".
    const quint64 generation = m_registry != nullptr ? m_registry->treeGeneration() : 0;
    if (generation != 0 && m_emptyGeneration == generation)
        return m_emptyKept;
    bool empty = true;
    for (DockPanelBase *child : m_panels) {
        if (!DockPanelBasePrivate::get(child)->isEmpty()) {
            empty = false;
            break;
        }
    }
    m_emptyGeneration = generation;
    m_emptyKept = empty;
    return empty;
}

// Starts with all areas and clears the bit of each side that some widget panel below `panel`
// refuses. If one tab refuses left and another refuses top, the group loses both. A null panel, or
// one with no match below it, keeps all areas.
int DockLayoutPanelPrivate::isAllowedAreas(DockPanelBase *panel, const char *className)
{
    int allowed = Zarvel::AllDockPanelAreas;
    if (panel == nullptr)
        return allowed;
    const QList<DockPanelBase *> found = panel->findPanels(className, true);
    static const Zarvel::DockPanelArea sides[] = {Zarvel::InsideDockPanelArea, Zarvel::LeftDockPanelArea,
                                                  Zarvel::RightDockPanelArea, Zarvel::TopDockPanelArea,
                                                  Zarvel::BottomDockPanelArea};
    for (DockPanelBase *child : found) {
        const DockWidgetPanel *widgetPanel = qobject_cast<const DockWidgetPanel *>(child);
        if (widgetPanel == nullptr)
            continue;
        for (Zarvel::DockPanelArea side : sides) {
            if (!widgetPanel->isAreaAllowed(side))
                allowed &= ~int(side);
        }
    }
    return allowed;
}

// ---------------------------------------------------------------------------
// DockLayoutPanel

DockLayoutPanel::DockLayoutPanel(DockLayoutPanelPrivate &d)
    : DockPanelBase(d)
{
    // The derived constructors have not run yet: the registry can keep the pointer, but a virtual
    // call on it now would not reach the derived class.
    if (DockPanelRegistry *registry = d.registry())
        registry->addLayoutPanel(this);
}

DockLayoutPanel::~DockLayoutPanel()
{
    Q_D(DockLayoutPanel);
    // The children die with this widget; they must not reach back into a
    // child list that is going away.
    const QList<DockPanelBase *> children = d->m_panels;
    d->m_panels.clear();
    d->treeChanged();
    // With its parent link null, a child's destructor skips the call to removeChildPanel.
    for (DockPanelBase *child : children)
        DockPanelBasePrivate::get(child)->m_parentPanel = nullptr;
    if (DockPanelRegistry *registry = d->registry())
        registry->removeLayoutPanel(this);
}

// Climbs from parent to parent until an override stops it or the root is reached.
void DockLayoutPanel::childLayoutChanged()
{
    if (DockPanelBase *parent = parentPanel())
        parent->childLayoutChanged();
}

void DockLayoutPanel::parentLayoutChanged()
{
    Q_D(DockLayoutPanel);
    // The loop runs over a copy of the list, so a child that joins or leaves meanwhile does not
    // disturb the iteration.
    const QList<DockPanelBase *> children = d->m_panels;
    for (DockPanelBase *child : children)
        child->parentLayoutChanged();
}

// Null and repeated panels are ignored, so a child is listed once. New children go to the end; a
// layout that needs another position has to place them itself.
void DockLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    Q_D(DockLayoutPanel);
    if (panel != nullptr && !d->m_panels.contains(panel)) {
        d->m_panels.append(panel);
        d->treeChanged();
    }
}

void DockLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    Q_D(DockLayoutPanel);
    d->m_panels.removeOne(panel);
    // Raised even if the panel was not in the list; that only costs a fresh walk in isEmpty.
    d->treeChanged();
}

// Callers must expect null: a layout type that can be copied has to override this.
DockLayoutPanel *DockLayoutPanel::createCopyInstance()
{
    return nullptr;
}

bool DockLayoutPanel::isEmpty() const
{
    Q_D(const DockLayoutPanel);
    return d->isEmpty();
}

int DockLayoutPanel::childCount() const
{
    Q_D(const DockLayoutPanel);
    return int(d->m_panels.size());
}

// Pure virtual in the class, yet defined, so that derived classes can call it by its qualified
// name for the common check. Every bit of `area` must be allowed by the dragged panels.
// NoDockPanelArea has no bits and would always pass that test, so it is answered apart: true only
// when all sides are refused.
bool DockLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    Q_UNUSED(center);
    const int allowed = DockLayoutPanelPrivate::isAllowedAreas(dragPanel, DockWidgetPanel::staticMetaObject.className());
    if (area == Zarvel::NoDockPanelArea)
        return allowed == 0;
    return (allowed & int(area)) == int(area);
}

// Hands the request upwards until a layout panel overrides it; at the root, or below a parent that
// is no layout panel, it ends without effect.
void DockLayoutPanel::updatePanelProperties(DockWidgetPanel *panel)
{
    if (DockLayoutPanel *parent = qobject_cast<DockLayoutPanel *>(parentPanel()))
        parent->updatePanelProperties(panel);
}

QList<DockPanelBase *> DockLayoutPanel::panels() const
{
    Q_D(const DockLayoutPanel);
    return d->m_panels;
}
