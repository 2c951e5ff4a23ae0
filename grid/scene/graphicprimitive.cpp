// SPDX-License-Identifier: MIT
#include "graphicprimitive.h"

#include "graphiccontrol.h"
#include "graphiccontrol_p.h"
#include "scrollablegraphicprimitive.h"

#include <zarvelgridlogging_p.h>

#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <optional>

namespace
{
// Primitives that say they scroll are ScrollableGraphicPrimitives; a subclass
// claiming so without being one scrolls nothing.
inline const ScrollableGraphicPrimitive *asScrollable(const GraphicPrimitive *primitive)
{
    // The virtual flag is asked first, so the dynamic_cast is paid only for primitives that claim
    // to scroll.
    return primitive->scrollable() ? dynamic_cast<const ScrollableGraphicPrimitive *>(primitive) : nullptr;
}

// The part of a primitive's client area its children are shown in, less the
// strips of its shown scroll bars, with the primitive's outer corner at
// (x, y); the children's scroll offsets come with it.
struct ChildArea
{
    QRect client;
    int scrollX = 0;
    int scrollY = 0;
};

// Works with inclusive corners, hence the -1. At x = 10 with a width of 100, borders of 1 and a
// bar of 16, the client runs from 11 to 92, which is 82 pixels: 100 - 2 - 16.
inline ChildArea childArea(const GraphicPrimitive *p, int x, int y)
{
    ChildArea area;
    int barWidth = 0;
    int barHeight = 0;
    if (const ScrollableGraphicPrimitive *s = asScrollable(p)) {
        area.scrollX = s->scrollX();
        area.scrollY = s->scrollY();
        barWidth = s->shownVerticalBarWidth();
        barHeight = s->shownHorizontalBarHeight();
    }
    area.client = QRect(
        QPoint(x + p->borderLeft(), y + p->borderTop()),
        QPoint(x + p->width() - 1 - p->borderRight() - barWidth, y + p->height() - 1 - p->borderBottom() - barHeight));
    return area;
}
// Rectangle intersection as a region's: anything empty gives nothing, and
// no rectangle of negative size is turned around.
inline QRect cut(const QRect &a, const QRect &b)
{
    return a.isEmpty() || b.isEmpty() ? QRect() : a.intersected(b);
}
} // namespace

// Writes the children's flags directly, so the control is not told as it is by setMasked(). The
// constructor reaches this through init(), when the owner's child list already exists.
void GridGraphicMask::clear()
{
    if (!m_owner)
        return;
    for (GraphicPrimitive *child : std::as_const(m_owner->m_children))
        child->m_masked = false;
}

GraphicPrimitive::GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent)
    : m_borderPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_cursor(Qt::ArrowCursor)
    , m_mask(this)
{
    // Runs in the body because init() uses the child list and the mask, which must be constructed
    // by then.
    init(control, parent);
}

GraphicPrimitive::GraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent ? parent->control() : nullptr, parent)
{
    if (!parent)
        qCWarning(lcZarvelGrid, "GraphicPrimitive: made without a parent; it belongs to no control");
}

GraphicPrimitive::~GraphicPrimitive()
{
    // The subclass parts of a root are gone already, and what its children
    // take down with them (a hosted widget leaving the control) sends the
    // control events on which it would paint the tree: it has none now.
    if (m_control && m_control->m_root == this)
        m_control->m_root = nullptr;
    // Leaving the parent's list comes first: it keeps the parent's walks from reaching a
    // half-destroyed primitive, and it is what ends the loop in the parent's deleteChildren().
    setParentGP(nullptr);
    deleteChildren();
    if (m_control)
        m_control->deleteGPNotify(this);
}

// Moves the primitive between controls and resets its geometry. The old control is told before
// m_control changes, so that it drops its pointers to this primitive, and the new one registers
// it. The default rectangle is stored directly, without setRect(), so no resizeEvent() runs from
// the constructor.
void GraphicPrimitive::init(GraphicControl *control, GraphicPrimitive *parent)
{
    if (m_control != control) {
        if (m_control)
            m_control->deleteGPNotify(this);
        m_control = control;
        if (m_control)
            m_control->registerPrimitive(this);
    }
    setParentGP(parent);
    m_updatePending = false;
    m_rect = QRect(0, 0, 100, 50);
    m_id = 0;
    m_opacity = 1.0;
    m_borderLeft = m_borderRight = m_borderTop = m_borderBottom = 0;
    m_mask.clear();
}

// --- virtual operations --------------------------------------------------

QRect GraphicPrimitive::clipRect() const
{
    return m_rect;
}

int GraphicPrimitive::borderLeft() const
{
    return m_borderLeft;
}

int GraphicPrimitive::borderRight() const
{
    return m_borderRight;
}

int GraphicPrimitive::borderTop() const
{
    return m_borderTop;
}

int GraphicPrimitive::borderBottom() const
{
    return m_borderBottom;
}

const QPen &GraphicPrimitive::borderPen() const
{
    return m_borderPen;
}

void GraphicPrimitive::setVisibility(bool visible)
{
    // The result can be dropped here only because nothing touches the primitive afterwards.
    applyVisibility(visible);
}

// Returns false when the primitive was deleted on the way, and the caller must then not touch it
// again. An unchanged state counts as success.
bool GraphicPrimitive::applyVisibility(bool visible)
{
    if (visible == m_visible)
        return true;
    m_visible = visible;
    // A hidden primitive is not painted, so paintData() would not clear this flag, and the first
    // update() after showing it again would be swallowed.
    m_updatePending = false;
    if (visible || !hasFocus())
        return true;
    // The focus-out handler may delete this primitive (an editor that closes
    // when it loses focus).
    GraphicControl::Watch self(m_control, this);
    clearFocus();
    // Reads only the local watch, as the members may be gone by now.
    return self.primitive != nullptr;
}

QRect GraphicPrimitive::viewRect() const
{
    return m_rect;
}

QCursor GraphicPrimitive::cursor() const
{
    return m_cursor;
}

bool GraphicPrimitive::hasCursor() const
{
    return m_hasCursor;
}

void GraphicPrimitive::updateLayout()
{
    // Goes by index and reads the size anew each round, because a child's layout may change the
    // list and invalidate an iterator. A hidden child is passed over with its whole subtree.
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        GraphicPrimitive *child = m_children.at(i);
        if (child->m_visible)
            child->updateLayout();
    }
}

bool GraphicPrimitive::scrollable() const
{
    return false;
}

bool GraphicPrimitive::embeded() const
{
    return false;
}

QSize GraphicPrimitive::sizeHint()
{
    return QSize(50, 10);
}

void GraphicPrimitive::paintEvent(QPainter &)
{ }

void GraphicPrimitive::resizeEvent(const QRect &)
{
    // A pending request was made for the old rectangle. Dropping the flag lets the next update()
    // ask for the new one.
    m_updatePending = false;
}

void GraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *)
{ }

void GraphicPrimitive::focusInEvent(QFocusEvent *event)
{
    // Gives Qt's keyboard focus to the hosting widget, without which key events would not arrive
    // there. An override that still wants this has to call the base.
    if (m_control)
        m_control->setFocus(event ? event->reason() : Qt::OtherFocusReason);
}

void GraphicPrimitive::focusOutEvent(QFocusEvent *)
{ }
void GraphicPrimitive::mouseMoveEvent(const QPoint &, QMouseEvent *)
{ }
void GraphicPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{ }
void GraphicPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *)
{ }
void GraphicPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *)
{ }
void GraphicPrimitive::mouseOverEvent(const QPoint &)
{ }
void GraphicPrimitive::mouseOutEvent()
{ }
void GraphicPrimitive::keyPressEvent(QKeyEvent *)
{ }
void GraphicPrimitive::keyReleaseEvent(QKeyEvent *)
{ }
void GraphicPrimitive::shortcutOverrideEvent(QKeyEvent *)
{ }

QVariant GraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery) const
{
    return QVariant();
}

void GraphicPrimitive::inputMethodEvent(QInputMethodEvent *event)
{
    if (event)
        event->ignore();
}

void GraphicPrimitive::windowBlockedEvent(QEvent *)
{ }
void GraphicPrimitive::windowUnBlockedEvent(QEvent *)
{ }

int GraphicPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *)
{
    return 0;
}

void GraphicPrimitive::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    // Climbs until an override handles the event or the root is passed. The position is handed on
    // as it came, not mapped into the parent's coordinates.
    if (m_parent)
        m_parent->showContextMenuEvent(pos, event);
}

void GraphicPrimitive::toolTipEvent(const QPoint &, QHelpEvent *)
{ }
void GraphicPrimitive::timeoutEvent()
{ }

void GraphicPrimitive::paintBorder(QPainter &painter)
{
    // paintData() has moved the painter to the outer corner, so the rectangle starts at (0, 0).
    // The widths come from the virtual getters, so a subclass can change them.
    const QRect outer(0, 0, width(), height());
    drawBorderPrimitive(painter, borderPen(), outer, outer, borderLeft(), borderRight(), borderTop(), borderBottom());
}

GridDragDropObject *GraphicPrimitive::createDragDropObject(const QPoint &)
{
    return nullptr;
}

void GraphicPrimitive::updateClip(const QRegion &)
{ }

// --- tree ----------------------------------------------------------------

void GraphicPrimitive::setParentGP(GraphicPrimitive *parent)
{
    // Setting the same parent again keeps the place in the stacking order and the masked flag.
    if (parent == m_parent)
        return;
    if (m_parent)
        m_parent->m_children.removeOne(this);
    // The end of the list is the top of the stack: paint() reaches it last and hitTest() tries it
    // first.
    if (parent)
        parent->m_children.append(this);
    // The flag refers to the former parent's mask and means nothing under the new one.
    m_masked = false;
    m_parent = parent;
}

void GraphicPrimitive::deleteChildren()
{
    // Each child's destructor takes it out of the list.
    while (!m_children.isEmpty())
        delete m_children.constFirst();
}

void GraphicPrimitive::raise()
{
    if (!m_parent || m_parent->m_children.size() <= 1 || m_parent->m_children.constLast() == this)
        return;
    // Moves this primitive to the top and keeps the order of the others: raising A in A, B, C
    // gives B, C, A.
    QList<GraphicPrimitive *> &list = m_parent->m_children;
    list.move(list.indexOf(this), list.size() - 1);
}

void GraphicPrimitive::lower()
{
    if (!m_parent || m_parent->m_children.size() <= 1 || m_parent->m_children.constFirst() == this)
        return;
    // The mirror of raise(): lowering C in A, B, C gives C, A, B, so C is painted first and hit
    // last.
    QList<GraphicPrimitive *> &list = m_parent->m_children;
    list.move(list.indexOf(this), 0);
}

// --- geometry and state --------------------------------------------------

QRect GraphicPrimitive::boundedRect() const
{
    // The area inside the borders, counted from the outer corner: a width of 100 with borders of 1
    // gives x = 1 and a width of 98.
    return QRect(borderLeft(), borderTop(), width() - borderLeft() - borderRight(),
                 height() - borderTop() - borderBottom());
}

void GraphicPrimitive::setRect(const QRect &rect)
{
    // An equal rectangle ends here without a resizeEvent(). A pure move does get one, since the
    // position is compared too.
    if (rect == m_rect)
        return;
    m_rect = rect;
    // Told first: a resize lays out, and what the layout sets off may
    // delete this primitive.
    if (m_control)
        m_control->changed();
    resizeEvent(rect);
}

void GraphicPrimitive::setWidth(int width)
{
    if (width != m_rect.width())
        setRect(QRect(m_rect.left(), m_rect.top(), width, m_rect.height()));
}

void GraphicPrimitive::setHeight(int height)
{
    if (height != m_rect.height())
        setRect(QRect(m_rect.left(), m_rect.top(), m_rect.width(), height));
}

void GraphicPrimitive::setBorder(int left, int right, int top, int bottom)
{
    m_borderLeft = left;
    m_borderRight = right;
    m_borderTop = top;
    m_borderBottom = bottom;
}

void GraphicPrimitive::setMasked(bool masked)
{
    if (masked == m_masked)
        return;
    m_masked = masked;
    if (m_control)
        m_control->changed();
}

bool GraphicPrimitive::visibleOnScreen() const
{
    // One hidden ancestor is enough to hide the primitive. Clipping, scrolling and the state of
    // the hosting widget are not considered.
    for (const GraphicPrimitive *p = this; p; p = p->m_parent) {
        if (!p->m_visible)
            return false;
    }
    return true;
}

void GraphicPrimitive::setCursor(const QCursor &cursor)
{
    m_cursor = cursor;
    // Setting the arrow counts as having no cursor of its own.
    m_hasCursor = cursor.shape() != Qt::ArrowCursor;
}

bool GraphicPrimitive::isMouseOver() const
{
    return m_control && m_control->m_hovered == this;
}

bool GraphicPrimitive::isMouseOverRecursive() const
{
    if (!m_control)
        return false;
    // Climbs from the hovered primitive instead of searching this subtree, so the cost is the
    // depth of the tree and not its size.
    for (const GraphicPrimitive *p = m_control->m_hovered; p; p = p->m_parent) {
        if (p == this)
            return true;
    }
    return false;
}

bool GraphicPrimitive::hasFocus() const
{
    return m_control && m_control->m_active == this;
}

void GraphicPrimitive::setFocus()
{
    if (m_control)
        m_control->setFocusGP(this, Qt::OtherFocusReason);
}

void GraphicPrimitive::clearFocus()
{
    if (!hasFocus())
        return;
    // The focus-out handler may delete this primitive, or the control with it.
    const QPointer<GraphicControl> control = m_control;
    control->setFocusGP(nullptr, Qt::OtherFocusReason);
    // The widget itself keeps Qt's focus. Only the local pointer is used here, because this
    // primitive may no longer exist.
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

bool GraphicPrimitive::checkClickEvent(QMouseEvent *event, bool acceptDoubleClick, Qt::MouseButton button) const
{
    if (!event || !m_control)
        return false;
    // A click needs the mouse over this primitive or a descendant, the given button and a
    // dragDropState() other than 2. The press of a double click counts only if the caller accepts
    // it.
    return isMouseOverRecursive() && m_control->dragDropState() != 2 && event->button() == button
        && (acceptDoubleClick || !m_doubleClickPressed);
}

// --- mapping -------------------------------------------------------------

QPoint GraphicPrimitive::siteOffset(bool withOwnScroll) const
{
    // Sums up what lies between the site's origin and the one m_rect is counted from: each
    // ancestor's place and border, less its scrolling. A parent at x = 10 with a border of 1,
    // scrolled by 30, gives 10 + 1 - 30 = -19, so a child at 50 stands at site x 31.
    QPoint offset;
    if (withOwnScroll) {
        if (const ScrollableGraphicPrimitive *s = asScrollable(this))
            offset -= QPoint(s->scrollX(), s->scrollY());
    }
    const GraphicPrimitive *child = this;
    // child trails q by one level, since the fixed flags that matter are those of the primitive
    // directly inside the scrolling one.
    for (const GraphicPrimitive *q = m_parent; q; child = q, q = q->m_parent) {
        offset += q->m_rect.topLeft() + QPoint(q->borderLeft(), q->borderTop());
        if (const ScrollableGraphicPrimitive *s = asScrollable(q)) {
            if (!child->m_fixedX)
                offset.rx() -= s->scrollX();
            if (!child->m_fixedY)
                offset.ry() -= s->scrollY();
        }
    }
    return offset;
}

QPoint GraphicPrimitive::mapToSite(const QPoint &pos) const
{
    // pos counts from the corner inside the borders, and the primitive's own scrolling is left
    // out. mapFromSite() has to subtract exactly these terms to stay the inverse.
    return m_rect.topLeft() + pos + QPoint(borderLeft(), borderTop()) + siteOffset(false);
}

QPoint GraphicPrimitive::mapFromSite(const QPoint &pos) const
{
    return pos - siteOffset(false) - m_rect.topLeft() - QPoint(borderLeft(), borderTop());
}

QPoint GraphicPrimitive::mapToGlobal(const QPoint &pos) const
{
    const QPoint site = mapToSite(pos);
    return m_control ? m_control->mapToGlobal(m_control->visualPos(site)) : site;
}

QPoint GraphicPrimitive::mapFromGlobal(const QPoint &pos) const
{
    // Undoes mapToGlobal() in reverse order: first into the widget, then through the mirroring,
    // and last into the primitive.
    return mapFromSite(m_control ? m_control->visualPos(m_control->mapFromGlobal(pos)) : pos);
}

QPoint GraphicPrimitive::mapViewportToSite(const QPoint &pos) const
{
    // Unlike mapToSite(), this takes off the primitive's own scrolling and adds no border. With a
    // left of 20 and a scroll of 30, position 50 becomes site x 40.
    return m_rect.topLeft() + pos + siteOffset(true);
}

QPoint GraphicPrimitive::mapViewportToGlobal(const QPoint &pos) const
{
    const QPoint site = mapViewportToSite(pos);
    return m_control ? m_control->mapToGlobal(m_control->visualPos(site)) : site;
}

QPoint GraphicPrimitive::mapViewportFromSite(const QPoint &pos) const
{
    return pos - siteOffset(true) - m_rect.topLeft();
}

QPoint GraphicPrimitive::mapViewportFromGlobal(const QPoint &pos) const
{
    return mapViewportFromSite(m_control ? m_control->visualPos(m_control->mapFromGlobal(pos)) : pos);
}

QPoint GraphicPrimitive::contentPos(const QPoint &pos) const
{
    if (!m_control || !m_control->isMirrored())
        return pos;
    // Swaps pixels, hence the -1: in a width of 100, x = 0 becomes 99 and the reverse.
    return QPoint(width() - 1 - pos.x(), pos.y());
}

QRect GraphicPrimitive::contentRect(const QRect &rect) const
{
    if (!m_control || !m_control->isMirrored())
        return rect;
    // Swaps edges, so no -1 is needed: in a width of 100, a rectangle at 10 that is 20 wide moves
    // to 70.
    return QRect(width() - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

QRect GraphicPrimitive::translateToSiteRect(const QRect &rect) const
{
    // The primitive's own position is not added, so rect has to be given in the coordinates m_rect
    // uses.
    return rect.translated(siteOffset(true));
}

QRect GraphicPrimitive::translateFromSiteRect(const QRect &rect) const
{
    return rect.translated(-siteOffset(true));
}

// --- repaint requests ----------------------------------------------------

void GraphicPrimitive::requestRepaint(const QRect &rect, bool immediate)
{
    if (!m_control)
        return;
    // The area starts a border's width before the mapped corner but ends where the mapped
    // rectangle ends. With borders of 2, a 10x10 rectangle at (0, 0) repaints 12x12 from the outer
    // corner, so it is covered whether it was counted from the outer corner or from inside the
    // borders.
    const QPoint s = mapToSite(rect.topLeft());
    const QRect area = m_control->visualRect(QRect(QPoint(s.x() - borderLeft(), s.y() - borderTop()),
                                                   QPoint(s.x() + rect.width() - 1, s.y() + rect.height() - 1)));
    if (immediate)
        m_control->repaint(area);
    else
        m_control->update(area);
}

void GraphicPrimitive::update(const QRect &rect)
{
    requestRepaint(rect, false);
}

void GraphicPrimitive::update()
{
    if (m_updatePending)
        return;
    // Further calls return at once until paintData() clears the flag, so many changes lead to one
    // request. clipRect() is in the parent's coordinates and is moved to the primitive's own.
    m_updatePending = true;
    requestRepaint(clipRect().translated(-m_rect.topLeft()), false);
}

void GraphicPrimitive::repaint(const QRect &rect)
{
    requestRepaint(rect, true);
}

void GraphicPrimitive::repaint()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    requestRepaint(clipRect().translated(-m_rect.topLeft()), true);
}

// --- traversals ----------------------------------------------------------

namespace
{
// A hidden primitive's pass clips to an empty rectangle at its place, so its
// children are clipped away too.
QRect passClip(QRect clip, bool visible)
{
    if (!visible) {
        clip.setRight(clip.left() - 1);
        clip.setBottom(clip.top() - 1);
    }
    return clip;
}
} // namespace

void GraphicPrimitive::paint(QPainter *painter, int originX, int originY, int scrollX, int scrollY, double opacity,
                             const QRegion &region)
{
    // Without a painter this is the clip pass. A region of at most one rectangle takes the cheaper
    // clipPass(); one of several rectangles goes through the code below. Both have to give the
    // same result, so a change to one belongs in the other.
    if (!painter && region.rectCount() <= 1) {
        clipPass(originX, originY, scrollX, scrollY, region.boundingRect());
        return;
    }
    const QRect clip = passClip(clipRect(), m_visible);
    const int dx = originX - scrollX;
    const int dy = originY - scrollY;
    ZvlPaintData data;
    data.primitive = this;
    data.region = region.intersected(clip.translated(dx, dy));
    // The outer corner in site coordinates: an origin of 11, a scroll of 30 and a left of 50 give
    // 31.
    data.x = dx + m_rect.left();
    data.y = dy + m_rect.top();
    // In the clip pass even an empty region is reported, so the primitive learns that nothing of
    // it shows. When painting, an empty region ends the whole subtree.
    if (!painter)
        updateClip(data.region.translated(-data.x, -data.y));
    else if (data.region.isEmpty())
        return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 paints at 0.25.
    data.opacity = m_opacity * opacity;
    // A paint handler may ask the host for something (a summary text), and
    // the host may delete primitives on the way, this one included.
    std::optional<GraphicControl::Watch> watch;
    if (painter && m_control)
        watch.emplace(m_control, this);
    if (painter)
        paintData(painter, data);
    if (watch && !watch->primitive)
        return;

    // Read after the paint handler, so a scroll position changed there already applies to the
    // children.
    const ChildArea area = childArea(this, data.x, data.y);
    const int childX = data.x + borderLeft();
    const int childY = data.y + borderTop();
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        GraphicPrimitive *child = m_children.at(i);
        // Hidden children are skipped only when painting. The clip pass still visits them to
        // report an empty clip.
        if (painter && !child->m_visible)
            continue;
        QRegion childRegion = data.region;
        if (child->m_masked)
            childRegion = childRegion.intersected(m_mask.rect().translated(childX, childY));
        childRegion = childRegion.intersected(area.client);
        if (painter && childRegion.isEmpty())
            continue;
        // A fixed child is not scrolled on that axis, yet it is still cut to the client area like
        // its siblings.
        child->paint(painter, childX, childY, child->m_fixedX ? 0 : area.scrollX, child->m_fixedY ? 0 : area.scrollY,
                     data.opacity, childRegion);
        if (watch && !watch->primitive)
            return;
    }
}

void GraphicPrimitive::clipPass(int originX, int originY, int scrollX, int scrollY, const QRect &area)
{
    // The steps of paint's pass without a painter, each region a rectangle.
    const QRect clip = passClip(clipRect(), m_visible);
    const int dx = originX - scrollX;
    const int dy = originY - scrollY;
    const QRect shown = cut(area, clip.translated(dx, dy));
    const int x = dx + m_rect.left();
    const int y = dy + m_rect.top();
    updateClip(shown.isEmpty() ? QRegion() : QRegion(shown.translated(-x, -y)));

    const ChildArea children = childArea(this, x, y);
    const int childX = x + borderLeft();
    const int childY = y + borderTop();
    // Runs on even when nothing is shown, because each descendant must get its updateClip() with
    // the empty region.
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        GraphicPrimitive *child = m_children.at(i);
        QRect inner = shown;
        if (child->m_masked)
            inner = cut(inner, m_mask.rect().translated(childX, childY));
        inner = cut(inner, children.client);
        child->clipPass(childX, childY, child->m_fixedX ? 0 : children.scrollX, child->m_fixedY ? 0 : children.scrollY,
                        inner);
    }
}

void GraphicPrimitive::paintData(QPainter *painter, const ZvlPaintData &data)
{
    GraphicPrimitive *p = data.primitive;
    if (!painter || !p)
        return;
    // Pairs with the restore() at the end, which runs even if the primitive is deleted by its
    // handler, so the next one painted starts from a clean painter state.
    painter->save();
    // Mirrored, the primitive's rectangle goes to the other side while its
    // contents paint as they are: text reads, and each primitive lays out
    // its own contents by the direction, as Qt's styles do.
    if (p->m_control && p->m_control->isMirrored()) {
        const QRect placed = p->m_control->visualRect(QRect(data.x, data.y, p->width(), p->height()));
        painter->setClipRegion(p->m_control->visualRegion(data.region), Qt::ReplaceClip);
        painter->translate(placed.x(), placed.y());
    } else {
        // The clip has to be set before the translation, as the region is in site coordinates. It
        // may replace the old clip because paint() has already cut it to every ancestor.
        painter->setClipRegion(data.region, Qt::ReplaceClip);
        painter->translate(data.x, data.y);
    }
    if (data.opacity != 1.0)
        painter->setOpacity(data.opacity);
    std::optional<GraphicControl::Watch> watch;
    if (p->m_control)
        watch.emplace(p->m_control, p);
    p->paintEvent(*painter);
    // The border is painted after the contents and so lies on top of them. Clearing the flag lets
    // the next update() through.
    if (!watch || watch->primitive) {
        p->paintBorder(*painter);
        p->m_updatePending = false;
    }
    painter->restore();
}

GraphicPrimitive *GraphicPrimitive::hitTest(const QPoint &pos, int originX, int originY, int scrollX, int scrollY,
                                            const QRect &clip) const
{
    // A transparent primitive takes its children out of the search with it.
    if (!m_visible || m_transparent)
        return nullptr;
    const int dx = originX - scrollX;
    const int dy = originY - scrollY;
    const QRect vis = clip.intersected(m_rect.translated(dx, dy));
    if (!vis.contains(pos))
        return nullptr;
    const int x = dx + m_rect.left();
    const int y = dy + m_rect.top();
    const ChildArea area = childArea(this, x, y);
    // Children are tested only inside the client area, so a point on the border or on a scroll bar
    // strip hits this primitive itself.
    const QRect clientClip = vis.intersected(area.client);
    const int childX = x + borderLeft();
    const int childY = y + borderTop();
    // The topmost hit child wins, so the search runs from the top down.
    for (qsizetype i = m_children.size() - 1; i >= 0; --i) {
        GraphicPrimitive *child = m_children.at(i);
        if (!child->m_visible)
            continue;
        QRect childClip = clientClip;
        if (child->m_masked)
            childClip = childClip.intersected(m_mask.rect().translated(childX, childY));
        if (childClip.isEmpty())
            continue;
        // pos stays in site coordinates on every level; only the origin and the clip change on the
        // way down.
        if (GraphicPrimitive *hit = child->hitTest(pos, childX, childY, child->m_fixedX ? 0 : area.scrollX,
                                                   child->m_fixedY ? 0 : area.scrollY, childClip))
            return hit;
    }
    // The hit is handed out for the caller to act on, as QWidget::childAt does.
    return const_cast<GraphicPrimitive *>(this);
}

void GraphicPrimitive::print(QPainter &painter)
{
    const double opacity = m_control ? m_control->windowOpacity() : 1.0;
    // The negated position cancels the one paint() adds, so the primitive lands at (0, 0) of the
    // painter wherever it stands: at a left of 30, -30 + 30 = 0.
    paint(&painter, -m_rect.left(), -m_rect.top(), 0, 0, opacity, QRegion(QRect(0, 0, width(), height())));
}

void GraphicPrimitive::drawBorderPrimitive(QPainter &painter, QPen pen, const QRect &rect, const QRect &, int left,
                                           int right, int top, int bottom)
{
    // The four widths only decide which sides are drawn. The thickness comes from the pen.
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return;
    const QPen previous = painter.pen();
    painter.setPen(pen);
    // Moves the lines in by half the pen, so the stroke stays inside the rectangle. For a width of
    // 100 and a pen of 1 they run at 0.5 and 99.5; the + 1 below makes up for QRect's inclusive
    // right and bottom.
    const qreal h = pen.widthF() / 2.0;
    const qreal l = rect.left() + h;
    const qreal t = rect.top() + h;
    const qreal r = rect.right() + 1 - h;
    const qreal b = rect.bottom() + 1 - h;
    if (left > 0)
        painter.drawLine(QLineF(l, t, l, b));
    if (bottom > 0)
        painter.drawLine(QLineF(l, b, r, b));
    if (right > 0)
        painter.drawLine(QLineF(r, b, r, t));
    if (top > 0)
        painter.drawLine(QLineF(r, t, l, t));
    painter.setPen(previous);
}

void print_gp_with_buffer(QPainter &painter, GraphicPrimitive *primitive)
{
    if (!primitive)
        return;
    // An empty rectangle gives a null image, on which a painter could not be opened.
    QImage image(primitive->rect().size(), QImage::Format_ARGB32);
    if (image.isNull())
        return;
    // A new image holds undefined pixels; filling it keeps whatever the primitive leaves unpainted
    // see-through.
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the image is drawn, so that all painting on it is
        // finished.
        QPainter buffer(&image);
        primitive->print(buffer);
    }
    painter.drawImage(primitive->rect().topLeft(), image);
}
