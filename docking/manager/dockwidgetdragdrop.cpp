// SPDX-License-Identifier: MIT
#include "dockwidgetdragdrop_p.h"

#include "dockcentralpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"
#include "dockwindow.h"

#include <commonstyle.h>
#include <dockstyleoption.h>
#include <windowtitlebar.h>
#include <zarveldpi.h>

#include <QtGui/qbitmap.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qtabbar.h>

// Runs the drag of a dock panel up to its drop. startDrag() reads the options and what the dragged
// tree permits, execDrag() sets up the outline through initDrag() and enters a move loop, and
// moveEvent() works out afresh for each cursor position where a drop would land. That decision,
// held in DockWidgetDragDropPrivate, comes from the edges of the panel under the cursor or from
// the marker windows, and the outline shows it. acceptDrag() carries out the last decision, while
// stopDrag() discards it and clears away cursor, markers and outline.
static constexpr Qt::WindowFlags zvl_overlayFlags =
    Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// A null widget gives an invalid rectangle instead of a crash; decideByMarker() relies on this
// when its target is gone.
static QRect zvl_globalRect(const QWidget *widget)
{
    return widget != nullptr ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

static QStyle::ComplexControl zvl_guideControl()
{
    return static_cast<QStyle::ComplexControl>(CommonStyle::CC_GuideDiamond);
}

// ---------------------------------------------------------------------------
// DockGuideDiamond

DockGuideDiamond::DockGuideDiamond(DockWidgetDragDrop *dragDrop, int facet)
    : QWidget(dragDrop != nullptr ? dragDrop->manager()->managedWidget() : nullptr, zvl_overlayFlags)
    , m_facet(facet)
    , m_dragDrop(dragDrop)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // The pointer passes through the marker, which therefore gets no mouse events of its own;
    // decideByMarker() asks hitTest() with the drag position instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DockGuideDiamond::~DockGuideDiamond() = default;

// Returns 0 for a single edge arrow, 1 for a diamond and 2 for a document diamond. The 0 matters
// beyond drawing: decideByMarker() docks such a marker to the main root, and updateGuides() picks
// out the edge arrows by it.
int DockGuideDiamond::frameShape() const
{
    if (m_facet & FacetDiamond)
        return 1;
    if (m_facet & FacetDocumentDiamond)
        return 2;
    return 0;
}

void DockGuideDiamond::setHotSubControl(int subControl)
{
    // moveEvent() leads here on each step for each marker, so an unchanged control must not cause
    // a repaint.
    if (m_hot == subControl)
        return;
    m_hot = subControl;
    update();
}

// Painting, measuring and hit testing all build their option here, so what the style draws and
// what it reports as hit rest on the same set of controls.
void DockGuideDiamond::initStyleOption(DockMarkerStyleOption *option) const
{
    option->initFrom(this);
    option->frameShape = frameShape();
    option->activeSubControls = QStyle::SubControls(m_hot);
    int controls = 0;
    // An edge arrow shows exactly one control, the first match in the order left, top, right,
    // bottom. A diamond gathers one control for each of its facet bits, so arms that are not
    // permitted are simply absent.
    if (option->frameShape == 0) {
        if (m_facet & FacetLeft)
            controls = CommonStyle::SC_GuideDiamondLeft;
        else if (m_facet & FacetTop)
            controls = CommonStyle::SC_GuideDiamondTop;
        else if (m_facet & FacetRight)
            controls = CommonStyle::SC_GuideDiamondRight;
        else if (m_facet & FacetBottom)
            controls = CommonStyle::SC_GuideDiamondBottom;
    } else {
        static const struct { int facet; int control; } map[] = {
            {FacetCenter | FacetDocumentCenter, CommonStyle::SC_GuideDiamondCenter},
            {FacetLeft, CommonStyle::SC_GuideDiamondLeft},
            {FacetTop, CommonStyle::SC_GuideDiamondTop},
            {FacetRight, CommonStyle::SC_GuideDiamondRight},
            {FacetBottom, CommonStyle::SC_GuideDiamondBottom},
            {FacetSplitLeft, CommonStyle::SC_GuideDiamondSplitLeft},
            {FacetSplitTop, CommonStyle::SC_GuideDiamondSplitTop},
            {FacetSplitRight, CommonStyle::SC_GuideDiamondSplitRight},
            {FacetSplitBottom, CommonStyle::SC_GuideDiamondSplitBottom},
        };
        for (const auto &entry : map) {
            if (m_facet & entry.facet)
                controls |= entry.control;
        }
    }
    option->subControls = QStyle::SubControls(controls);
}

QSize DockGuideDiamond::sizeHint() const
{
    DockMarkerStyleOption option;
    initStyleOption(&option);
    // No content size is passed; the style has the frame shape and the controls in the option to
    // go by.
    return style()->sizeFromContents(static_cast<QStyle::ContentsType>(CommonStyle::CT_GuideDiamond), &option,
                                     QSize(-1, -1), this);
}

// Takes a global position and returns the style's sub-control there, or 0. A hidden marker keeps
// its old geometry, so without the isHidden() test an arrow left over from an earlier target could
// still decide the drop.
int DockGuideDiamond::hitTest(const QPoint &globalPos) const
{
    if (isHidden() || !geometry().contains(globalPos))
        return 0;
    DockMarkerStyleOption option;
    initStyleOption(&option);
    // The marker is a window of its own, so its geometry is in global coordinates and subtracting
    // the top left corner gives the widget position the style expects. With the marker at (483,
    // 16), the global point (490, 20) becomes (7, 4).
    return int(style()->hitTestComplexControl(zvl_guideControl(), &option, globalPos - geometry().topLeft(), this));
}

// Turns a style control back into a facet bit, the reverse of the table in initStyleOption().
// Anything unknown gives 0, which decideByMarker() treats as no hit.
int DockGuideDiamond::facetFromSubControl(int subControl) const
{
    switch (subControl) {
    case CommonStyle::SC_GuideDiamondLeft:
        return FacetLeft;
    case CommonStyle::SC_GuideDiamondTop:
        return FacetTop;
    case CommonStyle::SC_GuideDiamondRight:
        return FacetRight;
    case CommonStyle::SC_GuideDiamondBottom:
        return FacetBottom;
    case CommonStyle::SC_GuideDiamondSplitLeft:
        return FacetSplitLeft;
    case CommonStyle::SC_GuideDiamondSplitTop:
        return FacetSplitTop;
    case CommonStyle::SC_GuideDiamondSplitRight:
        return FacetSplitRight;
    case CommonStyle::SC_GuideDiamondSplitBottom:
        return FacetSplitBottom;
    case CommonStyle::SC_GuideDiamondCenter:
        // Both kinds of diamond share one centre control, so only the frame shape tells which
        // centre was hit.
        return frameShape() == 2 ? FacetDocumentCenter : FacetCenter;
    default:
        break;
    }
    return 0;
}

void DockGuideDiamond::draw(QPainter *painter) const
{
    DockMarkerStyleOption option;
    initStyleOption(&option);
    style()->drawComplexControl(zvl_guideControl(), &option, painter, this);
}

void DockGuideDiamond::setVisibleTo(const QRect &rect)
{
    // The geometry is set before show(), so that showEvent() cuts the mask for the final size and
    // not for the previous one.
    setGeometry(rect);
    show();
    raise();
}

void DockGuideDiamond::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    draw(&painter);
}

void DockGuideDiamond::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden marker needs no mask yet; showEvent() makes it from the size reached by then.
    if (isVisible())
        updateMask(event->size());
}

void DockGuideDiamond::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateMask(size());
}

// Draws the marker once more onto a pixmap filled with a key colour and masks out the pixels that
// still have that colour. It must run again after each change of size, since the mask is as large
// as the pixmap it came from.
void DockGuideDiamond::updateMask(const QSize &size)
{
    // An empty pixmap cannot be painted on.
    if (size.isEmpty())
        return;
    // Whatever the marker leaves untouched is cut away, so that the window
    // has the marker's own shape.
    const QColor key(255, 0, 255, 1);
    QPixmap pixmap(size);
    pixmap.fill(key);
    {
        // The inner block ends the painter before the pixmap is read for the mask.
        QPainter painter(&pixmap);
        draw(&painter);
    }
    setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
}

// ---------------------------------------------------------------------------
// DockWidgetPhantomWidget

DockWidgetPhantomWidget::DockWidgetPhantomWidget(QWidget *owner, bool masked)
    : QWidget(owner, zvl_overlayFlags)
    , m_masked(masked)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A masked outline is an opaque frame with its middle cut out by updateMask(); the other kind
    // is a filled rectangle that lets the windows below show through at half opacity. initDrag()
    // chooses by the transparency option.
    if (masked)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setWindowOpacity(0.5);
}

DockWidgetPhantomWidget::~DockWidgetPhantomWidget() = default;

void DockWidgetPhantomWidget::setTabMode(bool tabMode, int tabPosition, const QRect &tabRect)
{
    // Called on each mouse move, mostly with the same values; returning early spares a new mask
    // and a repaint.
    if (m_tabMode == tabMode && m_tabPosition == tabPosition && m_tabRect == tabRect)
        return;
    m_tabMode = tabMode;
    m_tabPosition = tabPosition;
    m_tabRect = tabRect;
    // The mask depends on the tab as well as on the size. When only the tab changes there is no
    // resize event, so it has to be rebuilt here.
    updateMask();
    update();
}

void DockWidgetPhantomWidget::initStyleOption(QStyleOption *option) const
{
    option->initFrom(this);
    // The base option is filled for whatever is passed in; the outline's own fields are set only
    // if the caller gave a DockPhantomStyleOption. Outside tab mode the tab position is 0 and the
    // tab rectangle is null.
    if (auto *phantom = qstyleoption_cast<DockPhantomStyleOption *>(option)) {
        phantom->patternFrame = m_masked;
        phantom->tabPosition = m_tabMode ? m_tabPosition : 0;
        phantom->frameWidth = zvl_DPIScaled(5, this);
        phantom->tabRect = m_tabMode ? m_tabRect : QRect();
    }
}

void DockWidgetPhantomWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    DockPhantomStyleOption option;
    initStyleOption(&option);
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_DockWidgetPhantom), &option,
                           &painter, this);
}

void DockWidgetPhantomWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

// Cuts the window down to a ring around the body plus, in tab mode, a ring around the tab. An
// outline of 200 by 100 with a bottom tab of 80 by 24 gets its tab at x 10 to 89 and y 76 to 99,
// and the body ends at y 75.
void DockWidgetPhantomWidget::updateMask()
{
    if (!m_masked)
        return;
    // A frame of its own width, with the tab's notch when joining a group.
    const int frame = zvl_DPIScaled(4, this);
    QRect body = rect();
    QRect tab;
    if (m_tabMode && (m_tabPosition == Zarvel::TopArea || m_tabPosition == Zarvel::BottomArea)) {
        // Half the height is the most a tab may take, so a low outline still keeps a body.
        const int tabHeight = qMin(m_tabRect.height(), body.height() / 2);
        // The tab starts 10 pixels in and leaves at least 10 at the other end. In an outline 20
        // pixels wide or less the width drops to zero or below, the rectangle is invalid, and no
        // tab ring is added.
        const int tabWidth = qMin(m_tabRect.width(), body.width() - 20);
        if (m_tabPosition == Zarvel::BottomArea) {
            tab = QRect(body.left() + 10, body.bottom() - tabHeight + 1, tabWidth, tabHeight);
            body.setBottom(tab.top() - 1);
        } else {
            tab = QRect(body.left() + 10, body.top(), tabWidth, tabHeight);
            body.setTop(tab.bottom() + 1);
        }
    }
    QRegion region = QRegion(body).subtracted(QRegion(body.adjusted(frame, frame, -frame, -frame)));
    if (tab.isValid())
        region = region.united(QRegion(tab).subtracted(QRegion(tab.adjusted(frame, frame, -frame, 0))));
    setMask(region);
}

// ---------------------------------------------------------------------------
// HighlightFrameMessages

HighlightFrameMessages::HighlightFrameMessages(QWidget *owner, DockWidgetDragDrop *dragDrop)
    : QWidget(owner, zvl_overlayFlags)
    , m_dragDrop(dragDrop)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The window is there to be moved and to take keys, not to be seen, hence the zero opacity.
    setWindowOpacity(0.0);
}

HighlightFrameMessages::~HighlightFrameMessages() = default;

void HighlightFrameMessages::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_dragDrop != nullptr)
        m_dragDrop->stopDrag();
    else
        QWidget::keyPressEvent(event);
}

// Feeds the drag: as the window system moves this window, each move is passed on. The cursor
// position is used rather than the window's own, because the drag reckons in cursor positions.
void HighlightFrameMessages::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The first moves can come from placing the window, or after the drag has ended, and must not
    // count as drag steps unless one is running.
    if (m_dragDrop != nullptr && m_dragDrop->isDragInitialized())
        m_dragDrop->moveEvent(QCursor::pos());
}

// ---------------------------------------------------------------------------
// DockWidgetDragDrop

static DockWidgetDragDrop::LoopHook &zvl_loopHook()
{
    // One hook serves all drags in the process. Being local to the function, it is constructed at
    // first use and so does not depend on the order of static initialisation.
    static DockWidgetDragDrop::LoopHook hook;
    return hook;
}

// Holds the state of one drag and the steps that decide it. It is a QObject so that it can filter
// the application's events and so that execDrag() can watch through a QPointer whether it outlived
// the move loop.
class DockWidgetDragDropPrivate : public QObject
{
    Q_DECLARE_PUBLIC(DockWidgetDragDrop)
public:
    explicit DockWidgetDragDropPrivate(DockWidgetDragDrop *q)
        : q_ptr(q)
    { }

    // Null once the manager is gone. engine() builds on it, so a non-null engine also proves that
    // the manager exists; findLayout() uses this and does not test again.
    DockPanelManagerPrivate *managerPrivate() const
    {
        return m_manager != nullptr ? DockPanelManagerPrivate::get(m_manager) : nullptr;
    }
    DockLayoutEngine *engine() const
    {
        DockPanelManagerPrivate *d = managerPrivate();
        return d != nullptr ? d->dockLayoutEngine() : nullptr;
    }
    DockLayoutPanel *mainRoot() const { return m_manager != nullptr ? m_manager->layoutPanel() : nullptr; }
    int allowedAreas() const;
    bool containsPanel(const DockPanelBase *panel) const;
    bool checkZOrderDockWindow(const DockPanelBase *panel, const QPoint &pos) const;
    void findLayout(const QPoint &pos);
    DockGuideDiamond *getGuideDiamond(int facet);
    void updateGuides();
    void hideInvisibleGuides(const QList<DockGuideDiamond *> &visible);
    void destroyGuides();
    void decideByMarker(const QPoint &pos);
    void updatePhantomWidgetRect();

    bool eventFilter(QObject *watched, QEvent *event) override;

    DockWidgetDragDrop *q_ptr = nullptr;
    QPointer<DockPanelManager> m_manager;
    // Everything a drag holds may be deleted under it by a host.
    QPointer<DockPanelBase> m_dragged;
    // The panel the diamond stands over. It may be set while m_dockTarget is not: the cursor is
    // over a group but on none of the markers.
    QPointer<DockPanelBase> m_target;
    // The target the markers were last laid out for; updateGuides() compares against it to avoid
    // placing them again on each move.
    QPointer<DockPanelBase> m_guidesShownFor;
    // Where a drop would dock. Null means the drop floats the panel, or does nothing if it may not
    // float.
    QPointer<DockPanelBase> m_dockTarget;
    QPointer<DockWidgetPhantomWidget> m_phantom;
    QPointer<HighlightFrameMessages> m_frame;
    // Keyed by the full set of facet bits, so diamonds with different arms are separate windows
    // and a marker's facets never change after construction.
    QMap<int, QPointer<DockGuideDiamond>> m_markers;
    bool m_started = false;
    // Override cursors stack in Qt, so this flag keeps it to one push and one restore.
    bool m_cursorPushed = false;
    bool m_tabify = false;
    bool m_splitInsert = false;
    // Both this and m_dockable are cleared by a single panel in the dragged tree that lacks the
    // feature.
    bool m_floatable = true;
    bool m_dockable = true;
    // With guides on, only the markers and a group's tab strip decide; with guides off, the
    // distance to the edges does.
    bool m_useGuides = false;
    bool m_transparent = false;
    bool m_fullContents = false;
    QSize m_tabSize;
    // Starts out invalid, which updatePhantomWidgetRect() and acceptDrag() take as having no place
    // to float.
    QRect m_floatRect = QRect(0, 0, -1, -1);
    // Also used as scratch space by findLayout(), so it describes the drop only while m_dockTarget
    // is set.
    QRect m_dockRect;
    // Global rectangle the guides are laid out for; invalid means that no guides are shown.
    QRect m_targetRect;
    QPoint m_lastPos;
    // Set by initDrag() and cleared by the first move; acceptDrag() uses it to tell a mere click
    // from a drag.
    QPoint m_startMarker;
    // Not reset between moves, so it has a meaning only while m_dockTarget is set and m_tabify is
    // not.
    int m_dockArea = 0;
};

int DockWidgetDragDropPrivate::allowedAreas() const
{
    // The dragged tree's widget panels, the dragged panel itself included.
    int allowed = DockLayoutPanelPrivate::isAllowedAreas(m_dragged, "DockWidgetPanel");
    // Bits are only taken away here: an area must be permitted by the tree as a whole and, when a
    // single panel is dragged, by that panel too.
    if (const DockWidgetPanel *panel = qobject_cast<const DockWidgetPanel *>(m_dragged.data())) {
        for (Zarvel::DockPanelArea side : {Zarvel::InsideDockPanelArea, Zarvel::LeftDockPanelArea,
                                           Zarvel::RightDockPanelArea, Zarvel::TopDockPanelArea,
                                           Zarvel::BottomDockPanelArea}) {
            if (!panel->isAreaAllowed(side))
                allowed &= ~int(side);
        }
    }
    return allowed;
}

// Walks up from the panel to the root, counting the panel itself. It keeps a tree from being
// dropped into itself and keeps the dragged window from covering its own targets.
bool DockWidgetDragDropPrivate::containsPanel(const DockPanelBase *panel) const
{
    for (const DockPanelBase *p = panel; p != nullptr; p = p->parentPanel()) {
        if (p == m_dragged)
            return true;
    }
    return false;
}

// Goes through the floating windows until it meets the panel's own and reports a visible one at
// the position before that. This takes the engine's list to run from front to back. A panel
// outside the floating windows has no own entry, so any of them at that position covers it.
bool DockWidgetDragDropPrivate::checkZOrderDockWindow(const DockPanelBase *panel, const QPoint &pos) const
{
    // A panel under a floating window that lies over it cannot be reached.
    DockLayoutEngine *layoutEngine = engine();
    if (layoutEngine == nullptr)
        return false;
    const DockWindow *own = qobject_cast<const DockWindow *>(panel->window());
    const QList<DockWindow *> windows = layoutEngine->dockWindows();
    for (const DockWindow *window : windows) {
        if (window == own)
            return false;
        // The dragged window lies under the cursor while it moves, so it is left out; otherwise it
        // would cover each possible target.
        if (window->isVisible() && window->geometry().contains(pos) && !containsPanel(window->layoutPanel()))
            return true;
    }
    return false;
}

// Searches for what lies under the cursor, in order: a floating group, other tab groups, the
// central panel, the main root. Without guides the first place that accepts the panel is written
// to m_dockTarget through canDock(). With guides it mostly fills m_target and m_targetRect and
// leaves the choice to decideByMarker(), except on a tab strip, which decides at once.
void DockWidgetDragDropPrivate::findLayout(const QPoint &pos)
{
    Q_Q(DockWidgetDragDrop);
    DockLayoutEngine *layoutEngine = engine();
    if (layoutEngine == nullptr)
        return;
    m_target = nullptr;
    const QList<DockWidgetPanel *> panels = layoutEngine->widgetPanels();
    // Gives the tab group around a panel if it can be a target at all: visible, outside the
    // dragged tree, and placed directly in a split or document layout.
    auto groupOf = [this](DockWidgetPanel *panel) -> DockTabbedLayoutPanel * {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel());
        if (group == nullptr || group->isHidden() || !group->isVisible() || containsPanel(group))
            return nullptr;
        if (!zvl_checkLayoutType(group->parentPanel(), DockLayoutPanel::Split)
            && !zvl_checkLayoutType(group->parentPanel(), DockLayoutPanel::Document))
            return nullptr;
        return group;
    };
    // The first pass looks only for a floating group under the cursor. Once found, it shuts out
    // all other groups in the second pass, so that nothing behind it can take the drop.
    DockTabbedLayoutPanel *floating = nullptr;
    for (DockWidgetPanel *panel : panels) {
        DockTabbedLayoutPanel *group = groupOf(panel);
        if (group == nullptr || checkZOrderDockWindow(panel, pos))
            continue;
        if (zvl_globalRect(group).contains(pos) && panel->isFloat()) {
            floating = group;
            break;
        }
    }
    for (DockWidgetPanel *panel : panels) {
        DockTabbedLayoutPanel *group = groupOf(panel);
        if (group == nullptr || !panel->features().testFlag(DockWidgetPanel::DockPanelDockable))
            continue;
        if (floating != nullptr && group != floating)
            continue;
        if (floating == nullptr && checkZOrderDockWindow(panel, pos))
            continue;
        m_dockRect = zvl_globalRect(group);
        QRect rect = m_dockRect;
        const bool onStrip = group->canDock(rect, pos);
        // On the tab strip the panel joins the group, with or without guides. updateGuides() still
        // runs afterwards, and a marker hit there overrides this choice.
        if (onStrip && q->isAppendEnabled(group)) {
            m_tabify = true;
            m_dockTarget = group;
            m_target = group;
            m_targetRect = m_dockRect;
            return;
        }
        if (m_useGuides) {
            // The first group that contains the cursor stays the target, yet the loop goes on,
            // because a later group may still claim the position by its tab strip.
            if (m_target == nullptr && m_dockRect.contains(pos)) {
                m_target = group;
                m_targetRect = m_dockRect;
            }
        } else if (q->canDock(onStrip ? m_dockRect : rect, pos, group, true)) {
            return;
        }
    }
    DockLayoutPanel *root = mainRoot();
    // Over a floating group the search ends here, so neither the central panel nor the main root
    // is tried behind it.
    if (floating != nullptr) {
        if (m_useGuides && m_target == nullptr && m_targetRect.isNull() && root != nullptr
            && zvl_globalRect(root).contains(pos))
            m_targetRect = zvl_globalRect(root);
        return;
    }
    DockLayoutPanel *central = managerPrivate()->centralPanel();
    if (m_useGuides) {
        if (m_target == nullptr && m_targetRect.isNull()) {
            // Over a floating window's caption or frame, nothing docks.
            for (const DockWindow *window : layoutEngine->dockWindows()) {
                if (window->isVisible() && window->geometry().contains(pos) && !containsPanel(window->layoutPanel()))
                    return;
            }
            if (central != nullptr && central->isVisible() && zvl_globalRect(central).contains(pos)) {
                m_target = central;
                m_targetRect = zvl_globalRect(central);
            } else if (root != nullptr && zvl_globalRect(root).contains(pos)) {
                m_target = root;
                m_targetRect = zvl_globalRect(root);
            }
        }
        return;
    }
    if (central != nullptr && central->isVisible() && q->canDock(zvl_globalRect(central), pos, central, true))
        return;
    // The root is tested from outside: the cursor has to be on or beyond its edge, within the
    // reach canDock() allows.
    if (root != nullptr)
        q->canDock(zvl_globalRect(root), pos, root, false);
}

// Creates a marker on first use and again if its window was deleted meanwhile; the reference into
// the map stores the new one. A diamond with no arms gives null, since there would be nothing to
// hit.
DockGuideDiamond *DockWidgetDragDropPrivate::getGuideDiamond(int facet)
{
    Q_Q(DockWidgetDragDrop);
    if (facet == 0 || facet == DockGuideDiamond::FacetDiamond)
        return nullptr;
    QPointer<DockGuideDiamond> &marker = m_markers[facet];
    if (marker == nullptr)
        marker = new DockGuideDiamond(q, facet);
    return marker;
}

// The diamond moved off the edge arrows it would cover: sideways off a
// left or right arrow, up or down off a top or bottom one, toward the
// middle of the arrows' frame.
static QRect zvl_clearOf(QRect place, const QList<QRect> &arrows)
{
    if (arrows.isEmpty())
        return place;
    // The united arrows stand for the frame they surround, and its centre tells on which side each
    // arrow lies.
    QRect frame;
    for (const QRect &arrow : arrows)
        frame |= arrow;
    const QPoint middle = frame.center();
    for (const QRect &arrow : arrows) {
        if (!place.intersects(arrow))
            continue;
        // An arrow taller than wide stands at a side edge.
        const bool side = arrow.height() >= arrow.width();
        // For an arrow at x 16 that is 32 wide, right() is 47, so a diamond touching it moves to x
        // 48 if the arrow is left of the middle. Each arrow is looked at once; a move off one is
        // not checked against those before it.
        if (side)
            place.moveLeft(arrow.center().x() < middle.x() ? arrow.right() + 1 : arrow.left() - place.width());
        else
            place.moveTop(arrow.center().y() < middle.y() ? arrow.bottom() + 1 : arrow.top() - place.height());
    }
    return place;
}

// Places the markers for the current target and hides the others. Only a changed target causes a
// new layout, so markers stand still while the cursor moves within one group. It has to run before
// decideByMarker(), which tests the markers as placed here.
void DockWidgetDragDropPrivate::updateGuides()
{
    Q_Q(DockWidgetDragDrop);
    // No target rectangle: all markers go, and forgetting the last target makes the next one lay
    // them out anew.
    if (!m_targetRect.isValid()) {
        m_guidesShownFor = nullptr;
        hideInvisibleGuides({});
        return;
    }
    if (m_target == m_guidesShownFor)
        return;
    QList<DockGuideDiamond *> visible;
    DockPanelBase *target = m_target;
    // The edge arrows first: the diamond then keeps clear of them, so that
    // each of its arms stays within reach for a group near an edge.
    QList<QRect> edgeRects;
    if (target != nullptr && qobject_cast<DockWindow *>(target->window()) != nullptr) {
        // Inside a floating window only the diamond moves; the edge arrows
        // shown before stay.
        for (const QPointer<DockGuideDiamond> &marker : std::as_const(m_markers)) {
            if (marker != nullptr && marker->frameShape() == 0 && marker->isVisible()) {
                visible.append(marker);
                edgeRects.append(marker->geometry());
            }
        }
    } else if (DockLayoutPanel *frame = mainRoot()) {
        const QRect f = zvl_globalRect(frame);
        static const struct { Zarvel::DockPanelArea area; int facet; } edges[] = {
            {Zarvel::TopDockPanelArea, DockGuideDiamond::FacetTop},
            {Zarvel::LeftDockPanelArea, DockGuideDiamond::FacetLeft},
            {Zarvel::BottomDockPanelArea, DockGuideDiamond::FacetBottom},
            {Zarvel::RightDockPanelArea, DockGuideDiamond::FacetRight},
        };
        for (const auto &edge : edges) {
            // An edge the dragged panel may not dock to gets no arrow at all.
            if (!q->isDockToAreaEnabled(frame, edge.area, false))
                continue;
            DockGuideDiamond *marker = getGuideDiamond(edge.facet);
            const QSize s = marker->sizeHint();
            QPoint at;
            // Each arrow is centred along its edge and set in by 16 pixels. In a frame of 1000 by
            // 600 at the origin, an arrow of 32 by 32 stands at (483, 16) for the top, (16, 283)
            // for the left, (483, 551) for the bottom and (951, 283) for the right.
            switch (edge.facet) {
            case DockGuideDiamond::FacetTop:
                at = QPoint((f.left() + f.right()) / 2 - s.width() / 2, f.top() + 16);
                break;
            case DockGuideDiamond::FacetLeft:
                at = QPoint(f.left() + 16, (f.top() + f.bottom()) / 2 - s.height() / 2);
                break;
            case DockGuideDiamond::FacetBottom:
                at = QPoint((f.left() + f.right()) / 2 - s.width() / 2, f.bottom() - s.height() - 16);
                break;
            default:
                at = QPoint(f.right() - s.width() - 16, (f.top() + f.bottom()) / 2 - s.height() / 2);
                break;
            }
            marker->setVisibleTo(QRect(at, s));
            visible.append(marker);
            edgeRects.append(QRect(at, s));
        }
    }
    // The main root gets no diamond, because the edge arrows already stand for its sides.
    if (target != nullptr && target != mainRoot()) {
        int facet = DockGuideDiamond::FacetDiamond;
        static const struct { Zarvel::DockPanelArea area; int facet; } sides[] = {
            {Zarvel::LeftDockPanelArea, DockGuideDiamond::FacetLeft},
            {Zarvel::RightDockPanelArea, DockGuideDiamond::FacetRight},
            {Zarvel::BottomDockPanelArea, DockGuideDiamond::FacetBottom},
            {Zarvel::TopDockPanelArea, DockGuideDiamond::FacetTop},
        };
        for (const auto &side : sides) {
            if (q->isDockToAreaEnabled(target, side.area, false))
                facet |= side.facet;
        }
        // The central panel is no tab group to join, so its diamond has no centre.
        if (target != managerPrivate()->centralPanel() && q->isAppendEnabled(target))
            facet |= DockGuideDiamond::FacetCenter;
        if (DockGuideDiamond *marker = getGuideDiamond(facet)) {
            const QSize size = marker->sizeHint();
            const QRect &r = m_targetRect;
            QRect place((r.left() + r.right()) / 2 - size.width() / 2, (r.top() + r.bottom()) / 2 - size.height() / 2,
                        size.width(), size.height());
            // This must follow the edge arrows, as their rectangles are needed here.
            place = zvl_clearOf(place, edgeRects);
            marker->setVisibleTo(place);
            visible.append(marker);
            // Shown last: over the arrows wherever they still meet.
            marker->raise();
        }
    }
    m_guidesShownFor = target;
    hideInvisibleGuides(visible);
}

// Hidden markers stay in the map for reuse. Their highlight is cleared first, so that one shown
// again later does not come up with an old control lit.
void DockWidgetDragDropPrivate::hideInvisibleGuides(const QList<DockGuideDiamond *> &visible)
{
    for (const QPointer<DockGuideDiamond> &marker : std::as_const(m_markers)) {
        if (marker == nullptr)
            continue;
        if (visible.contains(marker.data())) {
            marker->show();
        } else {
            marker->setHotSubControl(0);
            marker->hide();
        }
    }
    if (m_dragged != nullptr) {
        if (QWidget *window = m_dragged->dockWindow())
            window->raise();
    }
}

// Empties the map at once while the windows themselves live until control returns to the event
// loop. A marker asked for in between is therefore a new one.
void DockWidgetDragDropPrivate::destroyGuides()
{
    // Later: the last step may run inside a marker's own event.
    for (const QPointer<DockGuideDiamond> &marker : std::as_const(m_markers)) {
        if (marker != nullptr) {
            marker->hide();
            marker->deleteLater();
        }
    }
    m_markers.clear();
    m_guidesShownFor = nullptr;
}

// Lets the marker under the cursor decide the drop. The first hit wins, in the map's key order,
// and all other markers lose their highlight. Without a hit it returns early and leaves what
// findLayout() decided, such as a tab strip.
void DockWidgetDragDropPrivate::decideByMarker(const QPoint &pos)
{
    Q_Q(DockWidgetDragDrop);
    DockGuideDiamond *decider = nullptr;
    int hit = 0;
    int facet = 0;
    for (const QPointer<DockGuideDiamond> &marker : std::as_const(m_markers)) {
        if (marker == nullptr)
            continue;
        if (decider == nullptr) {
            const int sub = marker->hitTest(pos);
            const int f = sub != 0 ? marker->facetFromSubControl(sub) : 0;
            if (f != 0) {
                decider = marker;
                hit = sub;
                facet = f;
                continue;
            }
        }
        marker->setHotSubControl(0);
    }
    if (decider == nullptr)
        return;
    // The marker overrides a tab strip found earlier in the same step.
    m_tabify = false;
    // The edge arrows stand for the main window's edges, also while the
    // pointer is over a floating window that covers one of them.
    DockPanelBase *dockTarget = decider->frameShape() == 0 ? mainRoot() : m_target.data();
    m_dockTarget = dockTarget;
    m_dockRect = zvl_globalRect(dockTarget);
    const int middleX = (m_dockRect.left() + m_dockRect.right()) / 2;
    const int middleY = (m_dockRect.top() + m_dockRect.bottom()) / 2;
    bool ok = dockTarget != nullptr;
    // The half of the target on the chosen side serves as a first preview. In a target 800 wide at
    // x 0, middleX is 399, so docking left shows x 0 to 399.
    if (facet & (DockGuideDiamond::FacetLeft | DockGuideDiamond::FacetSplitLeft)) {
        m_dockArea = Zarvel::LeftDockPanelArea;
        m_dockRect.setRight(middleX);
    } else if (facet & (DockGuideDiamond::FacetRight | DockGuideDiamond::FacetSplitRight)) {
        m_dockArea = Zarvel::RightDockPanelArea;
        m_dockRect.setLeft(middleX);
    } else if (facet & (DockGuideDiamond::FacetTop | DockGuideDiamond::FacetSplitTop)) {
        m_dockArea = Zarvel::TopDockPanelArea;
        m_dockRect.setBottom(middleY);
    } else if (facet & (DockGuideDiamond::FacetBottom | DockGuideDiamond::FacetSplitBottom)) {
        m_dockArea = Zarvel::BottomDockPanelArea;
        m_dockRect.setTop(middleY);
    }
    const int sides = DockGuideDiamond::FacetLeft | DockGuideDiamond::FacetRight | DockGuideDiamond::FacetTop
        | DockGuideDiamond::FacetBottom;
    if (ok && (facet & sides)) {
        if (q->isDockToAreaEnabled(dockTarget, Zarvel::DockPanelArea(m_dockArea), false)) {
            // The manager's own result replaces the half when it is valid, so that the outline
            // shows the place the panel would really take.
            const QRect result = managerPrivate()->calculateResultDockingRect(m_dragged, Zarvel::DockPanelArea(m_dockArea),
                                                                             dockTarget);
            if (result.isValid())
                m_dockRect = result;
        } else {
            ok = false;
        }
    } else if (ok && facet == DockGuideDiamond::FacetCenter) {
        m_tabify = true;
        ok = q->isAppendEnabled(dockTarget);
    } else if (ok && facet == DockGuideDiamond::FacetDocumentCenter) {
        m_tabify = true;
        m_dockArea = Zarvel::InsideDockPanelArea;
    } else if (ok) {
        m_splitInsert = true;
    }
    // A refused hit must leave no target, or acceptDrag() would dock there; the panel floats
    // instead if it may.
    if (!ok) {
        m_dockTarget = nullptr;
        m_tabify = false;
    }
    decider->setHotSubControl(ok ? hit : 0);
}

// Turns the decision into what the user sees: the dock rectangle if there is a target, else the
// floating one. A panel that can do neither here shows no outline, which tells that a drop has no
// effect.
void DockWidgetDragDropPrivate::updatePhantomWidgetRect()
{
    if (m_phantom == nullptr)
        return;
    QRect rect;
    if (m_dockTarget != nullptr)
        rect = m_dockRect;
    else if (m_floatable)
        rect = m_floatRect;
    if (!rect.isValid()) {
        m_phantom->hide();
        return;
    }
    // A tab group of tool panels shows its tabs at the bottom.
    const QRect tab(QPoint(0, 0), QSize(qMin(m_tabSize.width(), rect.width() / 2), m_tabSize.height()));
    m_phantom->setTabMode(m_tabify, Zarvel::BottomArea, tab);
    m_phantom->setGeometry(rect);
    m_phantom->show();
    m_phantom->raise();
}

// Installed on the application for the length of the move loop, so Escape is caught whichever
// widget has the focus. Returning true keeps that key press from also reaching the widget, where
// it could close a dialog.
bool DockWidgetDragDropPrivate::eventFilter(QObject *watched, QEvent *event)
{
    Q_Q(DockWidgetDragDrop);
    Q_UNUSED(watched);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && q->isDragInitialized()) {
        q->stopDrag();
        return true;
    }
    return false;
}

// Replaces the platform's move loop in execDrag() for all drags; an empty hook brings the platform
// loop back.
void DockWidgetDragDrop::setLoopHook(LoopHook hook)
{
    zvl_loopHook() = std::move(hook);
}

DockWidgetDragDrop::DockWidgetDragDrop(DockPanelManager *manager)
    : zvl_d_DockWidgetDragDrop(std::make_unique<DockWidgetDragDropPrivate>(this))
{
    Q_D(DockWidgetDragDrop);
    d->m_manager = manager;
    // A tab bar that is never shown measures how large a tab would be in the managed widget's
    // font. The size is taken once, so a later change of font does not alter the outline's tab.
    QTabBar bar;
    if (QWidget *managed = manager != nullptr ? manager->managedWidget() : nullptr)
        bar.setFont(managed->font());
    bar.setAttribute(Qt::WA_MacSmallSize);
    bar.addTab(QStringLiteral("TEXT - TEXT"));
    d->m_tabSize = bar.sizeHint();
}

DockWidgetDragDrop::~DockWidgetDragDrop()
{
    // A drag may still be running; without this the override cursor would stay on the application.
    stopDrag();
}

DockPanelManager *DockWidgetDragDrop::manager() const
{
    Q_D(const DockWidgetDragDrop);
    return d->m_manager.data();
}

// Prepares a drag but shows nothing yet. It must come before initDrag() and execDrag(), because
// the kind of outline and whether guides appear depend on the options read here.
void DockWidgetDragDrop::startDrag(DockPanelBase *panel)
{
    Q_D(DockWidgetDragDrop);
    if (panel == nullptr || d->m_manager == nullptr)
        return;
    if (d->m_started)
        stopDrag();
    d->m_dragged = panel;
    d->m_started = true;
    // acceptDrag() leaves the cursor pushed, so a drag started after it without stopDrag() finds
    // it in place and must not push another.
    if (!d->m_cursorPushed) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        d->m_cursorPushed = true;
    }
    d->m_target = nullptr;
    d->m_guidesShownFor = nullptr;
    d->m_dockTarget = nullptr;
    d->m_targetRect = QRect();
    d->m_tabify = false;
    d->m_splitInsert = false;
    d->m_floatable = true;
    d->m_dockable = true;
    const DockPanelOptions *options = d->m_manager->options();
    d->m_transparent = options->isDockPanelTransparentWhileDragging();
    d->m_fullContents = options->isDockPanelFullContentsWhileDraggingShown();
    // Guides need the transparent outline as well; with the framed one, the edges decide even if
    // markers are switched on.
    d->m_useGuides = options->isArrowMarkersShown() && d->m_transparent;
    // The limits of each widget panel in the tree count, not only those of the dragged one. With
    // three panels of which one may not float, the whole tree may not float.
    QList<DockPanelBase *> panels = panel->findPanels("DockWidgetPanel", true);
    if (qobject_cast<DockWidgetPanel *>(panel) != nullptr)
        panels.prepend(panel);
    for (DockPanelBase *child : std::as_const(panels)) {
        const DockWidgetPanel *widgetPanel = static_cast<const DockWidgetPanel *>(child);
        if (!widgetPanel->features().testFlag(DockWidgetPanel::DockPanelFloatable))
            d->m_floatable = false;
        if (!widgetPanel->features().testFlag(DockWidgetPanel::DockPanelDockable))
            d->m_dockable = false;
    }
    if ((d->allowedAreas() & Zarvel::AllDockPanelAreas) == 0)
        d->m_dockable = false;
    // Full contents means moving the window itself, which is floating, so it is given up for a
    // panel that may not float.
    if (!d->m_floatable)
        d->m_fullContents = false;
}

// Runs the move loop. pressPos is the offset of the press within the panel: with the cursor at
// (500, 300) and an offset of (40, 10), the floating rectangle starts at (460, 290). A window's
// root panel takes the window's geometry instead, so the frame keeps its place under the cursor.
void DockWidgetDragDrop::execDrag(const QPoint &pressPos)
{
    Q_D(DockWidgetDragDrop);
    if (d->m_dragged == nullptr || !d->m_started)
        return;
    const QPoint cursor = QCursor::pos();
    QRect start(cursor - pressPos, d->m_dragged->size());
    // A window's whole tree dragged with full contents moves the window
    // itself; anything else is shown by an outline until the drop.
    QPointer<DockWindow> movedWindow;
    if (DockWindow *window = qobject_cast<DockWindow *>(d->m_dragged->window())) {
        if (window->layoutPanel() == d->m_dragged) {
            start = window->geometry();
            if (d->m_fullContents)
                movedWindow = window;
        }
    }
    // The panel keeps its place until the drop: the outline follows the
    // cursor, so that a cancelled drag has nothing to undo.
    initDrag(d->m_dragged, cursor, start);
    QWidget *managed = d->m_manager->managedWidget();
    qApp->installEventFilter(d);
    // The loop handles events, and one of them may delete this object. Members are touched
    // afterwards only if this pointer still holds.
    QPointer<DockWidgetDragDropPrivate> alive(d);
    if (zvl_loopHook()) {
        zvl_loopHook()(this);
    } else if (QGuiApplication::platformName() == QLatin1String("xcb") && movedWindow != nullptr) {
        // Its moves reach moveEvent through the window's own.
        const QPoint before = movedWindow->pos();
        WindowTitleBar::startDrag(movedWindow, cursor);
        // Escape: the window goes back to where it stood.
        if (alive != nullptr && !d->m_started && movedWindow != nullptr)
            movedWindow->move(before);
    } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Only a window system with a pointer moves a window under it; on
        // any other platform the drag ends where it started.
        auto *frame = new HighlightFrameMessages(managed, this);
        // Kept in a member so that stopDrag() can hide the window from inside the loop.
        d->m_frame = frame;
        // Two pixels square with the cursor in it, so that the window system has something under
        // the pointer to move.
        frame->setGeometry(QRect(cursor - QPoint(1, 1), QSize(2, 2)));
        frame->show();
        // Key presses go to the focused widget, and this one passes Escape to stopDrag().
        frame->setFocus();
        WindowTitleBar::startDrag(frame, cursor);
        if (alive != nullptr && d->m_frame != nullptr)
            d->m_frame->deleteLater();
    }
    if (alive != nullptr)
        qApp->removeEventFilter(d);
}

// Sets the start position and makes a new outline, hidden until the first move. From here on
// isDragInitialized() is true, provided that startDrag() was called before.
void DockWidgetDragDrop::initDrag(DockPanelBase *panel, const QPoint &start, const QRect &rect)
{
    Q_D(DockWidgetDragDrop);
    d->m_dragged = panel;
    d->m_floatRect = rect;
    d->m_lastPos = start;
    d->m_startMarker = start;
    if (d->m_transparent) {
        QWidget *managed = d->m_manager != nullptr ? d->m_manager->managedWidget() : nullptr;
        const int inset = zvl_DPIScaled(6, managed);
        // The rectangle is shifted, not resized, until the cursor lies inside it. With an inset of
        // 6, a cursor at x 90 and a rectangle starting at 100, its left edge goes to 84.
        if (start.x() < d->m_floatRect.left())
            d->m_floatRect.moveLeft(start.x() - inset);
        else if (start.x() > d->m_floatRect.right())
            d->m_floatRect.moveRight(start.x() + inset);
        if (start.y() < d->m_floatRect.top())
            d->m_floatRect.moveTop(start.y() - inset);
        else if (start.y() > d->m_floatRect.bottom())
            d->m_floatRect.moveBottom(start.y() + inset);
    }
    // Markers left from an earlier drag go, so the first step of this one lays them out afresh.
    d->destroyGuides();
    if (d->m_phantom != nullptr)
        d->m_phantom->deleteLater();
    d->m_phantom = new DockWidgetPhantomWidget(d->m_manager != nullptr ? d->m_manager->managedWidget() : nullptr,
                                               !d->m_transparent);
    d->m_phantom->setGeometry(rect);
    d->m_phantom->hide();
}

// One step of the drag. The old decision is wiped first, so that a position with no target leaves
// none behind. Then the order counts: findLayout() finds the target, updateGuides() places the
// markers for it, decideByMarker() tests them, and the outline is drawn from the result.
void DockWidgetDragDrop::moveEvent(const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    Q_D(DockWidgetDragDrop);
    if (!isDragInitialized())
        return;
    if (d->m_dragged == nullptr) {
        // The dragged panel (or its window) went under the drag.
        stopDrag();
        return;
    }
    // The rectangle moves by the distance since the last step. From (500, 300) to (510, 295) it
    // shifts by 10 to the right and 5 up, keeping its offset to the cursor.
    d->m_floatRect.translate(pos - d->m_lastPos);
    d->m_tabify = false;
    d->m_splitInsert = false;
    d->m_targetRect = QRect();
    d->m_dockTarget = nullptr;
    d->m_target = nullptr;
    // Ctrl held: the panel may only float.
    if (d->m_dockable && !modifiers.testFlag(Qt::ControlModifier))
        d->findLayout(pos);
    d->m_lastPos = pos;
    if (d->m_useGuides) {
        d->updateGuides();
        d->decideByMarker(pos);
    }
    d->updatePhantomWidgetRect();
    d->m_startMarker = QPoint();
}

// Carries out the last decision of moveEvent(): join a tab group, else dock beside the target,
// else float. It does not remove the outline, the markers or the cursor; that is left to
// stopDrag().
void DockWidgetDragDrop::acceptDrag()
{
    Q_D(DockWidgetDragDrop);
    // Cleared before the layout changes, so that moves arriving during the work below no longer
    // count as drag steps.
    d->m_started = false;
    // A start point still set means that no move has come since initDrag(), and a click alone must
    // not rearrange panels.
    if (d->m_startMarker != QPoint() || d->m_dragged == nullptr || d->m_manager == nullptr)
        return;
    DockPanelManagerPrivate *manager = d->managerPrivate();
    DockPanelBase *dragged = d->m_dragged;
    DockPanelBase *dockTarget = d->m_dockTarget;
    DockWindow *window = qobject_cast<DockWindow *>(dragged->window());
    const bool windowRoot = window != nullptr && window->layoutPanel() == dragged;
    d->m_manager->beginUpdate();
    if (d->m_tabify && dockTarget != nullptr) {
        manager->tabifyDockPanel(dragged, dockTarget);
    } else if (dockTarget != nullptr) {
        manager->insertDockPanelBefore(dragged, Zarvel::DockPanelArea(d->m_dockArea), dockTarget);
        manager->ensureVisible(dockTarget);
    } else if (d->m_floatable && d->m_floatRect.isValid()) {
        // A window that holds just the dragged tree is moved; any other panel is taken out into a
        // new floating window.
        if (windowRoot)
            window->setGeometry(d->m_floatRect);
        else
            d->m_manager->addDockWindow(dragged, d->m_floatRect);
    }
    // The layout changes may have deleted the manager, so the pointer is tested again before the
    // update is closed.
    if (d->m_manager != nullptr)
        d->m_manager->endUpdate();
}

// Ends a drag without a drop and may be called at any time, also twice or with no drag running:
// each part is tested before it is undone.
void DockWidgetDragDrop::stopDrag()
{
    Q_D(DockWidgetDragDrop);
    if (d->m_cursorPushed) {
        QGuiApplication::restoreOverrideCursor();
        d->m_cursorPushed = false;
    }
    d->m_dragged = nullptr;
    d->m_started = false;
    d->m_floatRect = QRect(0, 0, -1, -1);
    d->m_dockTarget = nullptr;
    d->m_target = nullptr;
    d->destroyGuides();
    // Later, not now: Escape reaches us inside the move loop, which still
    // holds these windows.
    if (d->m_phantom != nullptr) {
        d->m_phantom->hide();
        d->m_phantom->deleteLater();
        d->m_phantom = nullptr;
    }
    if (d->m_frame != nullptr) {
        d->m_frame->hide();
        d->m_frame->deleteLater();
        d->m_frame = nullptr;
    }
}

// True only with an outline in place, whereas isStartDrag() is already true after startDrag().
// Moves and Escape are handled only in this later stage.
bool DockWidgetDragDrop::isDragInitialized() const
{
    Q_D(const DockWidgetDragDrop);
    return d->m_started && d->m_phantom != nullptr;
}

bool DockWidgetDragDrop::isStartDrag() const
{
    Q_D(const DockWidgetDragDrop);
    return d->m_started;
}

DockPanelBase *DockWidgetDragDrop::draggedPanel() const { Q_D(const DockWidgetDragDrop); return d->m_dragged.data(); }
DockPanelBase *DockWidgetDragDrop::dockTarget() const { Q_D(const DockWidgetDragDrop); return d->m_dockTarget.data(); }
DockPanelBase *DockWidgetDragDrop::target() const { Q_D(const DockWidgetDragDrop); return d->m_target.data(); }
Zarvel::DockPanelArea DockWidgetDragDrop::dockArea() const { Q_D(const DockWidgetDragDrop); return Zarvel::DockPanelArea(d->m_dockArea); }
bool DockWidgetDragDrop::isTabify() const { Q_D(const DockWidgetDragDrop); return d->m_tabify; }
QRect DockWidgetDragDrop::floatRect() const { Q_D(const DockWidgetDragDrop); return d->m_floatRect; }
QRect DockWidgetDragDrop::dockRect() const { Q_D(const DockWidgetDragDrop); return d->m_dockRect; }
DockWidgetPhantomWidget *DockWidgetDragDrop::phantom() const { Q_D(const DockWidgetDragDrop); return d->m_phantom.data(); }

// Returns a plain copy and leaves out markers whose windows have been deleted meanwhile.
QMap<int, DockGuideDiamond *> DockWidgetDragDrop::guides() const
{
    Q_D(const DockWidgetDragDrop);
    QMap<int, DockGuideDiamond *> result;
    for (auto it = d->m_markers.cbegin(); it != d->m_markers.cend(); ++it) {
        if (it.value() != nullptr)
            result.insert(it.key(), it.value().data());
    }
    return result;
}

// Asks both sides: first what the dragged tree permits, then whether the target takes it.
// Permission for the inside area lets any area pass the first test. A target that is no layout
// panel is accepted only if it is the central panel.
bool DockWidgetDragDrop::isDockToAreaEnabled(DockPanelBase *target, Zarvel::DockPanelArea area, bool center) const
{
    Q_D(const DockWidgetDragDrop);
    if (target == nullptr)
        return false;
    const int allowed = d->allowedAreas();
    if (area != 0) {
        if ((allowed & int(area)) != int(area) && !(allowed & Zarvel::InsideDockPanelArea))
            return false;
    } else if (allowed != 0 && !(allowed & Zarvel::InsideDockPanelArea)) {
        return false;
    }
    if (const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(target))
        return layout->canDock(area, d->m_dragged, center);
    return target == d->managerPrivate()->centralPanel();
}

// Tells whether the dragged panel may join the target as a tab. A target that is no layout panel
// gives true, null included, so callers make sure of a target first.
bool DockWidgetDragDrop::isAppendEnabled(DockPanelBase *target) const
{
    Q_D(const DockWidgetDragDrop);
    if (const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(target))
        return layout->canDock(Zarvel::InsideDockPanelArea, d->m_dragged, false);
    return true;
}

// Finds the edge of the rectangle nearest to the cursor within reach and, if the target accepts
// that area, records it as the drop. On failure nothing is written, so findLayout() can try one
// target after another.
bool DockWidgetDragDrop::canDock(const QRect &rect, const QPoint &pos, DockPanelBase *target, bool inside)
{
    Q_D(DockWidgetDragDrop);
    QWidget *managed = d->m_manager != nullptr ? d->m_manager->managedWidget() : nullptr;
    int reach = zvl_DPIScaled(20, managed);
    int factor = zvl_DPIScaled(1, managed);
    if (inside && !d->m_floatable) {
        // A panel that cannot float docks to the nearest edge of whatever it
        // is over.
        reach = 32000;
        if (rect.width() > 1 && rect.height() > 1)
            factor = rect.height() / rect.width();
    }
    if (rect.width() == 0 || rect.height() == 0)
        return false;
    // Holds the sign that tells the two uses apart. Inside, the cursor must be on the inner side
    // of an edge; outside, on or beyond it. For a left edge at x 0 tested from outside, x -8 gives
    // a positive product and docks, while x 8 is refused.
    int direction = 0;
    if (inside) {
        if (!rect.contains(pos))
            return false;
        direction = zvl_DPIScaled(1, managed);
    } else {
        const int grow = zvl_DPIScaled(20, managed);
        if (!rect.adjusted(-grow, -grow, grow, grow).contains(pos))
            return false;
        direction = zvl_DPIScaled(-1, managed);
    }
    int area = 0;
    // Each edge that matches lowers reach to its own distance, so a later one must be strictly
    // nearer. In a floatable panel's case at normal scale, a rectangle of 400 by 300 with the
    // cursor at (395, 5) has the top at 5 and the right edge at 4, so the right wins.
    int distance = qAbs(pos.y() - rect.top());
    if (distance < reach && (pos.y() - rect.top()) * direction >= 0) {
        area = Zarvel::TopDockPanelArea;
        reach = distance;
    }
    distance = qAbs(rect.bottom() - pos.y());
    if (distance < reach && (rect.bottom() - pos.y()) * direction >= 0) {
        area = Zarvel::BottomDockPanelArea;
        reach = distance;
    }
    const int left = qAbs(pos.x() - rect.left()) * factor;
    const int right = qAbs(rect.right() - pos.x()) * factor;
    if (left < reach && (pos.x() - rect.left()) * direction >= 0) {
        area = Zarvel::LeftDockPanelArea;
        // Both sides can be within reach in a narrow rectangle. At 30 wide and x 18, the left is
        // 18 away and the right 11, so the right edge is taken.
        if (left > right && (rect.right() - pos.x()) * direction >= 0)
            area = Zarvel::RightDockPanelArea;
    } else if (right < reach && (rect.right() - pos.x()) * direction >= 0) {
        area = Zarvel::RightDockPanelArea;
    }
    if (area == 0 || !isDockToAreaEnabled(target, Zarvel::DockPanelArea(area), false))
        return false;
    // These members are written together, so that area, rectangle and target belong to the same
    // drop when the outline or acceptDrag() reads them.
    d->m_dockArea = area;
    d->m_dockRect = d->managerPrivate()->calculateResultDockingRect(d->m_dragged, Zarvel::DockPanelArea(area), target);
    d->m_dockTarget = target;
    return true;
}
