// SPDX-License-Identifier: MIT
#include "dockpanelbase_p.h"

#include "docklayoutpanel.h"
#include "docklayoutpanel_p.h"
#include "dockpanelhost_p.h"
#include "dockwindowbase.h"

#include <zarveldockinglogging_p.h>

// ---------------------------------------------------------------------------
// DockPanelBasePrivate

DockPanelBasePrivate::DockPanelBasePrivate(DockPanelRegistry *registry)
    : m_registry(registry)
{ }

DockPanelBasePrivate::~DockPanelBasePrivate() = default;

bool DockPanelBasePrivate::isEmpty() const
{
    return false;
}

bool DockPanelBasePrivate::isAutoHide() const
{
    return false;
}

int DockPanelBasePrivate::containsPanel(DockPanelBase *panel) const
{
    Q_Q(const DockPanelBase);
    return panel != nullptr && panel == q ? 1 : -1;
}

// The maximum is always reset to unlimited, but the minimum is written only for the visible
// central panel. In the other cases it keeps what the caller put there, so `data` must arrive with
// a sensible minimum.
void DockPanelBasePrivate::getMinMaxData(zvlMinMaxSize &data) const
{
    Q_Q(const DockPanelBase);
    data.maximumSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    DockPanelHost *host = dockHost();
    if (host == nullptr)
        return;
    if (host->centralPanel() == q && host->isCentralPanelVisible())
        data.minimumSize = host->centralPanelMinimumSize();
}

// The request climbs the tree until an override handles it, and is dropped at the root.
void DockPanelBasePrivate::updatePanel(bool visible)
{
    if (m_parentPanel != nullptr)
        get(m_parentPanel)->updatePanel(visible);
}

void DockPanelBasePrivate::setPanelGeometry(const QRect &rect)
{
    Q_Q(DockPanelBase);
    q->setGeometry(rect);
}

// From here on, a new object name also becomes the panel's identifier, through the virtual
// setPanelId.
void DockPanelBasePrivate::init()
{
    Q_Q(DockPanelBase);
    connect(q, &QObject::objectNameChanged, this, &DockPanelBasePrivate::panelObjectNameChanged);
}

void DockPanelBasePrivate::setPanelId(const QString &id)
{
    m_id = id;
}

DockLayoutEngine *DockPanelBasePrivate::layoutEngine() const
{
    return m_registry != nullptr ? m_registry->engine() : nullptr;
}

DockPanelHost *DockPanelBasePrivate::dockHost() const
{
    return m_registry != nullptr ? m_registry->host() : nullptr;
}

DockPanelManager *DockPanelBasePrivate::dockManager() const
{
    DockPanelHost *host = dockHost();
    return host != nullptr ? host->manager() : nullptr;
}

void DockPanelBasePrivate::setLayoutChanged()
{
    if (m_registry != nullptr)
        m_registry->setLayoutChanged(true);
}

// Makes the kept emptiness of all panels of this registry stale at once, since they compare
// against the same counter.
void DockPanelBasePrivate::treeChanged()
{
    if (m_registry != nullptr)
        m_registry->treeChanged();
}

void DockPanelBasePrivate::panelObjectNameChanged(const QString &objectName)
{
    setPanelId(objectName);
}

// ---------------------------------------------------------------------------
// DockPanelBase

DockPanelBase::DockPanelBase(DockPanelBasePrivate &d)
    : QWidget(nullptr)
    , zvl_d_DockPanelBase(&d)
{
    // q_ptr must come first, since init() connects to the panel through it. The private object is
    // already complete, so a derived override of init() runs here, although the panel itself is
    // still only a DockPanelBase.
    d.q_ptr = this;
    d.init();
}

DockPanelBase::~DockPanelBase()
{
    Q_D(DockPanelBase);
    // A panel deleted while it is in the tree (by its host, or with a window
    // that held it) leaves its parent's child list, so that no layout pass
    // meets it again.
    if (d->m_parentPanel != nullptr) {
        DockPanelBase *parent = d->m_parentPanel;
        // Cleared before the call, so that whatever the removal triggers already finds this panel
        // outside the tree.
        d->m_parentPanel = nullptr;
        parent->removeChildPanel(this);
        d->setLayoutChanged();
    }
}

QString DockPanelBase::id() const
{
    Q_D(const DockPanelBase);
    return d->m_id;
}

void DockPanelBase::setId(const QString &id)
{
    Q_D(DockPanelBase);
    if (id == d->m_id)
        return;
    d->setPanelId(id);
}

DockPanelBase *DockPanelBase::parentPanel() const
{
    Q_D(const DockPanelBase);
    return d->m_parentPanel;
}

// The steps depend on their order: leave the old parent, record the new one, move the widget, join
// the new child list, and only then notify upwards and downwards, so that the handlers see a
// finished tree. A null parent takes the panel out of the tree.
void DockPanelBase::setParentPanel(DockPanelBase *panelBase)
{
    Q_D(DockPanelBase);
    if (panelBase == d->m_parentPanel)
        return;
    // A panel cannot hold itself, nor one of the panels that hold it: the
    // tree would become a loop that every walk up or down follows for ever.
    for (DockPanelBase *p = panelBase; p != nullptr; p = p->parentPanel()) {
        if (p == this) {
            qCWarning(lcZarvelDocking, "DockPanelBase::setParentPanel: a panel cannot be placed inside itself");
            return;
        }
    }
    if (d->m_parentPanel != nullptr)
        d->m_parentPanel->removeChildPanel(this);
    d->m_parentPanel = panelBase;
    // The widget parent may differ from the parent panel, because a layout panel can name another
    // widget to hold its children.
    QWidget *host = panelBase != nullptr ? DockPanelBasePrivate::get(panelBase)->childWidgetHost() : nullptr;
    // Qt hides a widget whose parent changes. A move between two layout panels with the same host
    // widget therefore leaves the widget parent alone.
    if (host == nullptr || parentWidget() != host)
        setParent(host);
    if (panelBase != nullptr) {
        panelBase->insertChildPanel(this);
        panelBase->childLayoutChanged();
    }
    parentLayoutChanged();
    d->setLayoutChanged();
}

DockWindowBase *DockPanelBase::dockWindow() const
{
    Q_D(const DockPanelBase);
    return d->m_dockWindow.data();
}

// Also makes the window the widget parent, but leaves the parent panel untouched. Once a window is
// destroyed, the QPointer reads null, so passing null afterwards returns early.
void DockPanelBase::setDockWindow(DockWindowBase *dockWindow)
{
    Q_D(DockPanelBase);
    if (dockWindow == d->m_dockWindow)
        return;
    d->m_dockWindow = dockWindow;
    setParent(dockWindow);
    d->setLayoutChanged();
}

// Returns the first window met on the way up, beginning with this panel's own, and null if no
// panel on the path has one.
DockWindowBase *DockPanelBase::topDockWindow() const
{
    for (const DockPanelBase *panel = this; panel != nullptr; panel = panel->parentPanel()) {
        if (DockWindowBase *window = panel->dockWindow())
            return window;
    }
    return nullptr;
}

DockPanelManager *DockPanelBase::dockManager() const
{
    Q_D(const DockPanelBase);
    return d->dockManager();
}

// Walks depth first, listing a child before its own descendants and siblings in layout order. The
// starting panel is not listed itself. For a split holding a group with tabs A and B, asking for
// widget panels gives A, then B.
static void zvl_collectPanels(const DockPanelBase *panel, const char *className, bool ignoreEmpty,
                              QList<DockPanelBase *> &result)
{
    const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(panel);
    if (layout == nullptr)
        return;
    const QList<DockPanelBase *> children = layout->panels();
    for (DockPanelBase *child : children) {
        if (child == nullptr)
            continue;
        // Matches by class name and also accepts base classes, so "DockPanelBase" finds panels of
        // every kind.
        if (child->qt_metacast(className) != nullptr) {
            const DockLayoutPanel *childLayout = qobject_cast<const DockLayoutPanel *>(child);
            // Only layout panels are tested for emptiness; other panels are listed regardless.
            if (!(ignoreEmpty && childLayout != nullptr && childLayout->isEmpty()))
                result.append(child);
        }
        // Goes deeper whether or not the child was listed, since matches can lie below a panel
        // that does not match.
        zvl_collectPanels(child, className, ignoreEmpty, result);
    }
}

QList<DockPanelBase *> DockPanelBase::findPanels(const char *className, bool ignoreEmpty) const
{
    QList<DockPanelBase *> result;
    if (className == nullptr)
        return result;
    zvl_collectPanels(this, className, ignoreEmpty, result);
    return result;
}

void DockPanelBase::focusChanged(QWidget *oldWidget, QWidget *newWidget)
{
    Q_UNUSED(oldWidget);
    Q_UNUSED(newWidget);
}

// A notice that reaches a panel without an override ends here; layout panels pass it on.
void DockPanelBase::childLayoutChanged()
{ }

void DockPanelBase::parentLayoutChanged()
{ }

// Keeps no child list; layout panels override this and removeChildPanel to maintain theirs.
void DockPanelBase::insertChildPanel(DockPanelBase *panel)
{
    Q_UNUSED(panel);
}

void DockPanelBase::removeChildPanel(DockPanelBase *panel)
{
    Q_UNUSED(panel);
}
