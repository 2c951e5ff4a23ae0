// SPDX-License-Identifier: MIT
#include "dockdocumentlayout_p.h"

#include "dockdocumentpanel.h"
#include "dockpanelhost_p.h"
#include "dockwindow.h"

// ---------------------------------------------------------------------------
// DockDocumentLayoutPanel

static int zvl_countPanels(const DockPanelBase *panel, const char *className);

// The private half of the document area: it leaves layout to the split it derives from and changes
// only when the area counts as empty.
DockDocumentLayoutPanelPrivate::DockDocumentLayoutPanelPrivate(DockPanelRegistry *registry)
    : DockSplitLayoutPanelPrivate(registry)
{ }

DockDocumentLayoutPanelPrivate::~DockDocumentLayoutPanelPrivate() = default;

// A window that is not a DockWindow, null included, leaves the answer to the host: empty only if
// there is a host and its central panel is hidden. Without a host the area counts as not empty.
bool DockDocumentLayoutPanelPrivate::isEmpty() const
{
    Q_Q(const DockDocumentLayoutPanel);
    // In the main window the area keeps its room while the central panel is
    // visible; in a floating window it goes with its last document.
    DockWindowBase *window = q->topDockWindow();
    if (qobject_cast<DockWindow *>(window) == nullptr) {
        DockPanelHost *host = dockHost();
        return host != nullptr && !host->isCentralPanelVisible();
    }
    return isEmptyFull() && q->findPanels("DockWidgetPanel", true).isEmpty();
}

DockDocumentLayoutPanel::DockDocumentLayoutPanel(DockPanelRegistry *registry)
    : DockSplitLayoutPanel(*new DockDocumentLayoutPanelPrivate(registry))
{ }

DockDocumentLayoutPanel::~DockDocumentLayoutPanel() = default;

// Answers Document although the class derives from the split panel. The engine's tests for Split
// therefore fail on it: its cleanup does not collapse the area, and its search for a side climbs
// past it.
DockLayoutPanel::LayoutType DockDocumentLayoutPanel::layoutType() const
{
    return Document;
}

DockLayoutPanel *DockDocumentLayoutPanel::createCopyInstance()
{
    return nullptr;
}

static int zvl_countPanels(const DockPanelBase *panel, const char *className)
{
    return panel != nullptr ? int(panel->findPanels(className, true).size()) : 0;
}

// Filters in turn by the base rules, by the areas isAllowedAreas() reports for documents, and by
// what is dragged. Tool panels without a document pass at whatever area is left by then.
bool DockDocumentLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    const int documentAreas = DockLayoutPanelPrivate::isAllowedAreas(dragPanel, "DockDocumentPanel");
    if (area == Zarvel::NoDockPanelArea ? documentAreas != 0 : (documentAreas & int(area)) != int(area))
        return false;
    const int documents = zvl_countPanels(dragPanel, "DockDocumentPanel");
    const int widgets = zvl_countPanels(dragPanel, "DockWidgetPanel");
    if (documents == 0 && widgets > 0)
        return true;
    // Reached with at least one document in the drag, or with no widget panel in it. One document
    // dragged along with three tools is thus judged as a document and can go only inside.
    return area == Zarvel::InsideDockPanelArea;
}

Zarvel::LayoutArea DockDocumentLayoutPanel::tabPosition() const
{
    Q_D(const DockDocumentLayoutPanel);
    return d->m_tabPosition;
}

// Looks at direct children only. The first group met is the fallback, so an active tool panel, an
// active document elsewhere and a missing host all lead to it.
DockDocumentTabbedLayoutPanel *DockDocumentLayoutPanel::activTabbedLayout() const
{
    Q_D(const DockDocumentLayoutPanel);
    DockPanelHost *host = d->dockHost();
    DockWidgetPanel *active = host != nullptr ? host->activeDockPanel() : nullptr;
    DockDocumentTabbedLayoutPanel *first = nullptr;
    for (DockPanelBase *child : d->m_panels) {
        auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(child);
        if (group == nullptr)
            continue;
        if (first == nullptr)
            first = group;
        if (qobject_cast<DockDocumentPanel *>(active) != nullptr && active->parentPanel() == group)
            return group;
    }
    return first;
}

// ---------------------------------------------------------------------------
// DockDocumentTabbedLayoutPanel

DockDocumentTabbedLayoutPanelPrivate::DockDocumentTabbedLayoutPanelPrivate(DockPanelRegistry *registry)
    : DockTabbedLayoutPanelPrivate(registry, new DockDocumentAreaTabBar)
{ }

DockDocumentTabbedLayoutPanelPrivate::~DockDocumentTabbedLayoutPanelPrivate() = default;

// Lays the bar along the edge its shape names, as thick as its size hint. In a group 300 high with
// a hint height of 24, a south bar starts at y 276. setChildrenGeometry() has to leave the same
// strip free.
void DockDocumentTabbedLayoutPanelPrivate::repositionTabBar()
{
    Q_Q(DockDocumentTabbedLayoutPanel);
    if (m_tabBar == nullptr || m_tabBar->isHidden() || q->geometry().isNull())
        return;
    const int w = q->width();
    const int h = q->height();
    const QSize s = m_tabBar->sizeHint();
    switch (m_tabBar->shape()) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        m_tabBar->setGeometry(QRect(0, h - s.height(), w, s.height()));
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        // Down the right edge, where the children leave room for it.
        m_tabBar->setGeometry(QRect(w - s.width(), 0, s.width(), h));
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        m_tabBar->setGeometry(QRect(0, 0, s.width(), h));
        break;
    default:
        m_tabBar->setGeometry(QRect(0, 0, w, s.height()));
        break;
    }
    m_tabBar->raise();
}

// Gives the active panel the room beside the bar and the others a null rectangle, which hides
// them. Only the size of rect counts, as children are placed from 0,0. With 300 rows and a south
// bar 24 high, the bottom moves from 299 to 275, which leaves 276 rows above the bar.
void DockDocumentTabbedLayoutPanelPrivate::setChildrenGeometry(const QRect &rect)
{
    const QList<DockPanelBase *> children = m_panels;
    for (DockPanelBase *child : children) {
        auto *panel = qobject_cast<DockWidgetPanel *>(child);
        if (panel == nullptr)
            continue;
        if (QWidget *title = panel->titleBar())
            title->hide();
        QRect r = panel == m_activePanel ? QRect(0, 0, rect.width(), rect.height()) : QRect();
        if (!r.isNull() && m_tabBar != nullptr && !m_tabBar->isHidden()) {
            switch (m_tabBar->shape()) {
            case QTabBar::RoundedSouth:
            case QTabBar::TriangularSouth: r.setBottom(r.bottom() - m_tabBar->height()); break;
            case QTabBar::RoundedWest:
            case QTabBar::TriangularWest: r.setLeft(r.left() + m_tabBar->sizeHint().width()); break;
            case QTabBar::RoundedEast:
            case QTabBar::TriangularEast: r.setRight(r.right() - m_tabBar->sizeHint().width()); break;
            default: r.setTop(r.top() + m_tabBar->height()); break;
            }
        }
        // A group too small for its bar hides even the active panel: 20 rows with a top bar 24
        // high give top 24 and bottom 19, which is not a valid rectangle.
        panel->setVisible(r.isValid());
        DockPanelBasePrivate::get(panel)->setPanelGeometry(r);
    }
}

void DockDocumentTabbedLayoutPanelPrivate::closePanel(int index)
{
    DockWidgetPanel *panel = m_tabBar != nullptr ? m_tabBar->panelAt(index) : nullptr;
    if (panel != nullptr)
        panel->closePanel();
}

DockDocumentTabbedLayoutPanel::DockDocumentTabbedLayoutPanel(DockPanelRegistry *registry)
    : DockTabbedLayoutPanel(*new DockDocumentTabbedLayoutPanelPrivate(registry))
{
    Q_D(DockDocumentTabbedLayoutPanel);
    setTabPosition(Zarvel::TopArea);
    setVisibleTitle(false);
    if (d->m_tabBar != nullptr) {
        d->m_tabBar->setTabsClosable(true);
        // The private object is the receiver, so the connection ends with it.
        connect(d->m_tabBar.data(), &QTabBar::tabCloseRequested, d, &DockDocumentTabbedLayoutPanelPrivate::closePanel);
    }
}

DockDocumentTabbedLayoutPanel::~DockDocumentTabbedLayoutPanel() = default;

DockLayoutPanel *DockDocumentTabbedLayoutPanel::createCopyInstance()
{
    return nullptr;
}

// If neither the base rules nor center allow the drop, only documents may still go inside.
// Otherwise the inside is open to all, and a side needs a split as parent. With center, a split of
// several groups takes drops only along its own direction; without it, the place of this group
// among the document groups decides.
bool DockDocumentTabbedLayoutPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    const bool documents = zvl_countPanels(dragPanel, "DockDocumentPanel") > 0;
    const bool own = DockTabbedLayoutPanel::canDock(area, dragPanel, center);
    if (!own && !center)
        return area == Zarvel::InsideDockPanelArea && documents;
    if (area == Zarvel::InsideDockPanelArea)
        return true;
    const bool horizontalArea = area == Zarvel::LeftDockPanelArea || area == Zarvel::RightDockPanelArea;
    const bool verticalArea = area == Zarvel::TopDockPanelArea || area == Zarvel::BottomDockPanelArea;
    if (!horizontalArea && !verticalArea)
        return center && documents;
    auto *split = qobject_cast<DockSplitLayoutPanel *>(parentPanel());
    if (split == nullptr)
        return center && documents;
    if (center) {
        if (zvl_countPanels(split, "DockTabbedLayoutPanel") <= 1)
            return true;
        return split->isHorizontal() ? horizontalArea : verticalArea;
    }
    const QList<DockPanelBase *> groups = split->findPanels("DockDocumentTabbedLayoutPanel", true);
    const qsizetype index = groups.indexOf(const_cast<DockDocumentTabbedLayoutPanel *>(this));
    if (index < 0)
        return !documents;
    // Along the split only the outer ends are open. Of three groups side by side, the first takes
    // left, the third takes right and the middle one neither, while top and bottom are open to all
    // three. A lone group is first and last at once.
    const bool first = index == 0;
    const bool last = index == groups.size() - 1;
    if (split->isHorizontal()) {
        if (area == Zarvel::LeftDockPanelArea)
            return first;
        if (area == Zarvel::RightDockPanelArea)
            return last;
        return true;
    }
    if (area == Zarvel::TopDockPanelArea)
        return first;
    if (area == Zarvel::BottomDockPanelArea)
        return last;
    return true;
}

bool DockDocumentTabbedLayoutPanel::isTitleVisible() const
{
    return false;
}

// The number of documents does not matter: a group with a parent keeps its tabs even for a single
// one.
bool DockDocumentTabbedLayoutPanel::isTabsVisible() const
{
    return parentPanel() != nullptr;
}

// ---------------------------------------------------------------------------

DockDocumentAreaTabBar::DockDocumentAreaTabBar()
    : DockAreaTabBar(nullptr)
{ }

DockDocumentAreaTabBar::~DockDocumentAreaTabBar() = default;

// The climb starts at the panel itself and ends at the first parent that is not a layout panel, so
// the nearest area wins.
DockDocumentLayoutPanel *zvl_parentDocumentLayout(DockLayoutPanel *panel)
{
    for (DockLayoutPanel *current = panel; current != nullptr;
         current = qobject_cast<DockLayoutPanel *>(current->parentPanel())) {
        if (auto *document = qobject_cast<DockDocumentLayoutPanel *>(current))
            return document;
    }
    return nullptr;
}
