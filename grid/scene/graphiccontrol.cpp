// SPDX-License-Identifier: MIT
#include "graphiccontrol.h"
#include "graphiccontrol_p.h"

#include "effects.h"
#include "graphicprimitive.h"
#include "griddragdropobject.h"

#include <zarvelgridlogging_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgesture.h>

namespace
{
// Milliseconds between the checks made while a press is held: a release that never reached the
// control is noticed about 50 ms later by the timer branch of event().
constexpr int PressWatchdogInterval = 50;
} // namespace

GraphicControl::GraphicControl(QWidget *parent)
    : QWidget(parent)
    , m_effects(new Effects(this))
{
    // Tracking and hover are both on so that pointer moves arrive with no button held; event()
    // turns each HoverMove into a call of doMouseMove.
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

// The order matters: effects and the drag object end while the primitives still know their
// control, and only then is the tree cut loose. m_effects is set to null because deleteGPNotify
// tests it.
GraphicControl::~GraphicControl()
{
    delete m_effects;
    m_effects = nullptr;
    m_pressTimer.stop();
    // Ended with no hover refresh, so no move is sent into the tree of a dying control, and
    // deleted at once instead of through the event loop.
    if (m_dragObject)
        endDragDropObject(false, true);
    // The tree outlives the control (its owner deletes it): it must not call
    // back into this control, nor delete the bars the widget deletes itself.
    for (GraphicPrimitive *primitive : std::as_const(m_primitives))
        primitive->m_control = nullptr;
    m_primitives.clear();
    m_hovered = m_pressed = m_active = m_focus = m_root = nullptr;
}

// Replaces the tree and deletes the former root. A root made for another control is refused before
// anything is deleted, so the current tree survives that call; null leaves the control empty.
void GraphicControl::setRoot(GraphicPrimitive *root)
{
    if (root == m_root)
        return;
    if (root && root->control() != this) {
        qCWarning(lcZarvelGrid, "GraphicControl::setRoot: the primitive belongs to another control");
        return;
    }
    delete m_root;
    m_root = root;
    if (!m_root)
        return;
    m_root->setRect(QRect(0, 0, width(), height()));
    // A widget that already has the focus gets no new focus event for the new tree, so the root is
    // given it here.
    if (QWidget::hasFocus())
        setFocusGP(m_root, Qt::OtherFocusReason);
}

// Takes widget coordinates. The tree is laid out left to right, so the position is mirrored first
// when the control is; without a root the answer is null.
GraphicPrimitive *GraphicControl::hitTest(const QPoint &pos) const
{
    if (!m_root)
        return nullptr;
    return m_root->hitTest(visualPos(pos), 0, 0, 0, 0, QRect(0, 0, width(), height()));
}

// Mirrors a pixel, hence the -1: at width 100, x 0 becomes 99 and 99 becomes 0. Applying it twice
// gives the position back, so it converts in both directions.
QPoint GraphicControl::visualPos(const QPoint &pos) const
{
    return isMirrored() ? QPoint(width() - 1 - pos.x(), pos.y()) : pos;
}

QRect GraphicControl::visualRect(const QRect &rect) const
{
    if (!isMirrored())
        return rect;
    // Mirrors an edge and not a pixel, so there is no -1: at width 100, a rectangle at x 10 and 20
    // wide moves to x 70. Its pixels 10 to 29 land on 89 to 70, in agreement with visualPos.
    return QRect(width() - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

QRegion GraphicControl::visualRegion(const QRegion &region) const
{
    return isMirrored() ? mirroredRegion(region, width()) : region;
}

QRegion GraphicControl::mirroredRegion(const QRegion &region, int width)
{
    // Each rectangle is mirrored by itself and united with the rest, so gaps in the region stay
    // gaps.
    QRegion mirrored;
    for (const QRect &r : region)
        mirrored += QRect(width - r.x() - r.width(), r.y(), r.width(), r.height());
    return mirrored;
}

void GraphicControl::updateLayout()
{
    if (m_root)
        m_root->updateLayout();
}

// Runs one pass over the tree with no painter and the whole control as its region, if a change is
// pending. event() calls it after the handlers, so several changes made by one event cost one
// pass.
void GraphicControl::layoutUpdated()
{
    if (!m_changed)
        return;
    // Cleared before the pass, so that a change flagged while it runs is kept for the next call.
    m_changed = false;
    if (m_root)
        m_root->paint(nullptr, 0, 0, 0, 0, windowOpacity(), QRegion(QRect(0, 0, width(), height())));
}

// Content may move under a pointer that stands still, so the hover is worked out again from the
// cursor. It is forced, so the out and over handlers run even while a press is held.
void GraphicControl::geometryChanged()
{
    if (!m_dragObject)
        mouseOverUpdate(mapFromGlobal(QCursor::pos()), true);
}

// Turns widget coordinates into the primitive's own: mirrored first, then taken relative to its
// place in the site. In a mirrored control 100 wide, x 10 becomes 89, and a primitive whose site
// rectangle starts at 60 sees 29.
QPoint GraphicControl::eventPos(const GraphicPrimitive *primitive, const QPoint &widgetPos) const
{
    return visualPos(widgetPos) - primitive->translateToSiteRect(primitive->rect()).topLeft();
}

// --- pointer -------------------------------------------------------------

void GraphicControl::mouseOverUpdate(const QPoint &pos, bool force)
{
    GraphicPrimitive *hit = hitTest(pos);
    if (hit == m_hovered)
        return;
    GraphicPrimitive *previous = m_hovered;
    m_hovered = hit;
    // While a press is held the new hover is recorded but not announced, unless the caller forces
    // it; the primitives concerned get no out or over call for this change.
    if (!force && m_pressed)
        return;
    // A Watch holds a pointer that deleteGPNotify sets to null, so the out handler may delete the
    // primitive that is about to be entered.
    Watch next(this, hit);
    if (previous)
        previous->mouseOutEvent();
    // The out handler may also have moved the hover elsewhere; the over call is made only if this
    // primitive is still the hovered one.
    if (next.primitive && m_hovered == next.primitive)
        next.primitive->mouseOverEvent(eventPos(next.primitive, pos));
}

void GraphicControl::doMouseMove(const QPoint &pos, QMouseEvent *event)
{
    if (!m_root)
        return;
    // A drag object in state 1 waits for the pointer to travel far enough from the press. With a
    // start distance of 10, a press at (20, 20) and a move to (26, 24) give 6 + 4 = 10 and start
    // the drag.
    if (m_dragObject && m_dragObject->state() == 1
        && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        startDragDropObject();
    if (m_dragObject && m_dragObject->state() == 2)
        moveDragDropObject(pos, m_dragObject);
    // From the press on, even before the distance is reached, an existing drag object keeps hover
    // and move calls from the primitives. The member is tested anew because starting or moving the
    // drag may have ended it.
    if (m_dragObject)
        return;

    // The hover and move handlers may delete the grid, this control with it.
    const QPointer<GraphicControl> self(this);
    mouseOverUpdate(pos, false);
    if (!self)
        return;
    // Remembered before the handler runs: if the handler ends the press, the cursor is not taken
    // from the hovered primitive in the same move but unset.
    const bool toPressed = m_pressed != nullptr;
    GraphicPrimitive *target = toPressed ? m_pressed : m_hovered;
    if (!target) {
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        return;
    }
    target->mouseMoveEvent(eventPos(target, pos), event);
    if (!self)
        return;
    GraphicPrimitive *shown = toPressed ? m_pressed : m_hovered;
    if (shown && shown->hasCursor())
        setCursor(shown->cursor());
    else if (testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

// Remembers which button the watchdog guards and starts it; a timer already running is restarted
// with the new button.
void GraphicControl::startPressTimer(Qt::MouseButtons buttons)
{
    m_pressButtons = buttons;
    m_pressTimer.start(PressWatchdogInterval, Qt::CoarseTimer, this);
}

// The common start of a press and a double click: end the held press, update the hover, start the
// watchdog, mark the primitive hit as pressed. It returns null both when nothing is hit and when a
// handler deleted this control, so callers must return on null without touching any member.
GraphicPrimitive *GraphicControl::beginPress(QMouseEvent *event, Qt::MouseButton releaseButton)
{
    // A press while another is held ends that one first; the watchdog then
    // guards the new press.
    // Either step reaches handlers that may delete the grid, this control
    // with it.
    const QPointer<GraphicControl> self(this);
    if (m_pressed)
        emulateMouseReleaseEvent(releaseButton);
    if (!self)
        return nullptr;
    // A press with no move before it (a touch, a window shown under the
    // pointer) hovers what it lands on first: clicks are told by the hover.
    mouseOverUpdate(event->position().toPoint(), false);
    if (!self)
        return nullptr;
    startPressTimer(event->button());
    // Tested again after the hover handlers, which may have changed the tree.
    GraphicPrimitive *hit = hitTest(event->position().toPoint());
    if (hit)
        setPressedGP(hit);
    return hit;
}

void GraphicControl::mousePressEvent(QMouseEvent *event)
{
    if (!m_root)
        return;
    // Qt sets this flag on a press from which it also makes a double click; mouseDoubleClickEvent
    // handles that one, and handling both would begin two presses for one click.
    if (event->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    const QPoint pos = event->position().toPoint();
    GraphicPrimitive *hit = beginPress(event, Qt::NoButton);
    if (!hit)
        return;
    Watch pressed(this, hit);
    // Only a left press that arrives here unaccepted can prepare a drag; any other goes straight
    // to the primitive's handler.
    if (!event->isAccepted() && event->button() == Qt::LeftButton) {
        if (m_dragObject) {
            const QPointer<GraphicControl> self(this);
            // An object left from an earlier press is ended before its pointer is overwritten. Its
            // end handler may delete the control or the primitive hit, and there is then nothing
            // left to press.
            endDragDropObject(false, false);
            if (!self || !pressed.primitive) {
                event->accept();
                return;
            }
        }
        // The object is only prepared here; it starts later by distance or at once below. The
        // three flags are reset so that endDragDropObject undoes only what this drag really did.
        GridDragDropObject *object = pressed.primitive->createDragDropObject(eventPos(pressed.primitive, pos));
        m_dragObject = object;
        m_externalDrag = false;
        m_dragBegun = false;
        m_dragGrabbed = false;
    }
    // A handler may delete this control with its grid.
    const QPointer<GraphicControl> self(this);
    if (pressed.primitive)
        pressed.primitive->mousePressEvent(eventPos(pressed.primitive, pos), event);
    if (!self) {
        // Accepted, so that the application does not offer the event to
        // the parents of a widget that is gone.
        event->accept();
        return;
    }
    if (m_dragObject) {
        // Kept in widget coordinates, as doMouseMove measures the travelled distance from it.
        m_pressPos = pos;
        if (m_dragObject->getImmediateStart())
            startDragDropObject();
    }
}

void GraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped before the handlers run: one that opens a nested event loop would otherwise let the
    // watchdog emulate a second release.
    m_pressTimer.stop();
    if (m_pressed) {
        GraphicPrimitive *primitive = m_pressed;
        // A click handler may delete the whole grid, this control with it.
        QPointer<GraphicControl> self(this);
        primitive->mouseReleaseEvent(eventPos(primitive, event->position().toPoint()), event);
        if (!self) {
            // Taken: Qt would otherwise offer it to this control's parents.
            event->accept();
            return;
        }
        // Read again, since the handler may have deleted the pressed primitive and deleteGPNotify
        // then cleared the pointer. The press stays marked until here, so the handler can still
        // see it.
        if (m_pressed) {
            m_pressed->m_pressed = false;
            m_pressed->m_doubleClickPressed = false;
            m_pressed = nullptr;
        }
    }
    if (m_dragObject) {
        // The drop and the end raise the view's signals, whose receivers may
        // delete the grid and this control with it: the event is then taken,
        // as above, and nothing of this is touched.
        const QPointer<GraphicControl> self(this);
        QPointer<GridDragDropObject> object = m_dragObject;
        // An accepted target takes the drop; otherwise the drag just ends, as a cancelled one
        // does. acceptEvent may end or replace the object, hence the comparison with the member
        // before it is deleted.
        if (object->isAccepted())
            object->acceptEvent();
        if (self && object && object == m_dragObject)
            deleteDragDropObject();
        if (!self)
            event->accept();
    }
}

// Ends a press whose release did not arrive, with a release at the present cursor position. It
// calls the handler directly and tells whether the release was accepted; the event is a local, so
// it can be read even if the control is gone.
bool GraphicControl::emulateMouseReleaseEvent(Qt::MouseButton button)
{
    const QPoint global = QCursor::pos();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(mapFromGlobal(global)), QPointF(global), button,
                        QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                        QPointingDevice::primaryPointingDevice());
    mouseReleaseEvent(&release);
    return release.isAccepted();
}

void GraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_root)
        return;
    const QPoint pos = event->position().toPoint();
    // Unlike a plain press, a double click ends a press still held with a release that names its
    // own button and not NoButton.
    GraphicPrimitive *hit = beginPress(event, event->button());
    if (!hit)
        return;
    hit->m_doubleClickPressed = true;
    const QPointer<GraphicControl> self(this);
    hit->mouseDoubleClickEvent(eventPos(hit, pos), event);
    if (!self)
        event->accept();
}

// The control's pointer and the flag in the primitive are changed together, so that at most one
// primitive is marked through here. Returns the one pressed before.
GraphicPrimitive *GraphicControl::setPressedGP(GraphicPrimitive *primitive)
{
    GraphicPrimitive *previous = m_pressed;
    if (previous)
        previous->m_pressed = false;
    m_pressed = primitive;
    if (primitive)
        primitive->m_pressed = true;
    return previous;
}

void GraphicControl::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = event->position().toPoint();
    GraphicPrimitive *start = hitTest(pos);
    if (!start)
        start = m_focus;
    // Qt events start out accepted; ignored first, the event stops the walk only when a handler
    // accepts it.
    event->ignore();
    if (!start)
        return;
    const QPointer<GraphicControl> alive(this);
    // The wheel is offered to the primitive under the pointer, or else the focused one, and then
    // to each parent in turn. A primitive deleted by its own handler ends the walk, since its
    // parent can no longer be asked.
    Watch current(this, start);
    while (current.primitive) {
        GraphicPrimitive *p = current.primitive;
        p->wheelEvent(eventPos(p, pos), event);
        if (!alive) {
            event->accept();
            return;
        }
        if (event->isAccepted() || !current.primitive)
            return;
        current.primitive = current.primitive->parentGP();
    }
}

// --- keys, focus, input method -------------------------------------------

void GraphicControl::offerKeyEvent(QKeyEvent *event, bool press)
{
    // The key goes from the focused primitive up through its parents until one accepts it. If none
    // does, or there is no focus, QWidget's default handling gets it.
    if (m_focus) {
        event->ignore();
        // A handler may delete the grid, this control with it.
        const QPointer<GraphicControl> alive(this);
        Watch current(this, m_focus);
        while (current.primitive) {
            if (press)
                current.primitive->keyPressEvent(event);
            else
                current.primitive->keyReleaseEvent(event);
            if (!alive) {
                // Taken, so that the application offers it to no parent of
                // a widget that is gone.
                event->accept();
                return;
            }
            if (event->isAccepted())
                return;
            // A handler that deleted its own primitive ends the walk.
            if (!current.primitive)
                break;
            current.primitive = current.primitive->parentGP();
        }
    }
    if (press)
        QWidget::keyPressEvent(event);
    else
        QWidget::keyReleaseEvent(event);
}

void GraphicControl::keyPressEvent(QKeyEvent *event)
{
    offerKeyEvent(event, true);
}

void GraphicControl::keyReleaseEvent(QKeyEvent *event)
{
    offerKeyEvent(event, false);
}

void GraphicControl::setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason)
{
    if (primitive == m_focus)
        return;
    GraphicPrimitive *previous = m_focus;
    // Both pointers change before any handler is called, so the handlers already see the new
    // focus. The old primitive is told first, and the new one only if it survived that.
    m_active = primitive;
    m_focus = primitive;
    Watch next(this, primitive);
    if (previous) {
        QFocusEvent out(QEvent::FocusOut, reason);
        previous->focusOutEvent(&out);
    }
    if (next.primitive) {
        QFocusEvent in(QEvent::FocusIn, reason);
        next.primitive->focusInEvent(&in);
    }
}

// Takes the focus from the primitives but remembers who had it: setFocusGP(nullptr) clears
// m_active too, so it is put back afterwards for widgetFocusIn to return to. A primitive deleted
// meanwhile is remembered as null.
void GraphicControl::hideGPFocus(Qt::FocusReason reason)
{
    const QPointer<GraphicControl> alive(this);
    Watch remembered(this, m_focus);
    setFocusGP(nullptr, reason);
    if (alive)
        m_active = remembered.primitive;
}

void GraphicControl::widgetFocusIn(QFocusEvent *event)
{
    // The focus returns to the primitive that last had it, and to the root when none is
    // remembered.
    setFocusGP(m_active ? m_active : m_root, event->reason());
}

void GraphicControl::widgetFocusOut(QFocusEvent *event)
{
    hideGPFocus(event->reason());
}

void GraphicControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A popup that opens or closes does not count as a change of focus; focusOutEvent has the
    // matching test, so the focused primitive keeps its focus throughout.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // The focus handlers of the host may delete the grid, and this control.
    const QPointer<GraphicControl> alive(this);
    widgetFocusIn(event);
    if (alive)
        update();
}

void GraphicControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    QWidget *focused = QApplication::focusWidget();
    // Focus that moves to a child of this control, such as an embedded widget, stays within the
    // scene and the focused primitive is not told of a loss.
    if ((focused && isAncestorOf(focused)) || event->reason() == Qt::PopupFocusReason)
        return;
    const QPointer<GraphicControl> alive(this);
    widgetFocusOut(event);
    if (alive)
        update();
}

void GraphicControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setFocusGP(m_active, Qt::ActiveWindowFocusReason);
}

void GraphicControl::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_focus)
        m_focus->inputMethodEvent(event);
    else
        QWidget::inputMethodEvent(event);
}

QVariant GraphicControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_focus ? m_focus->inputMethodQuery(query) : QWidget::inputMethodQuery(query);
}

// --- the rest of the widget's events -------------------------------------

bool GraphicControl::event(QEvent *event)
{
    // A handler reached from the event (a click, a key, a tool tip) may
    // delete the grid, and this control with it.
    const QPointer<GraphicControl> self(this);
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
        // Every rectangle moves to the other side, embedded widgets with them.
        m_changed = true;
        // Run at once, so that embedded widgets are on their new side before the repaint.
        layoutUpdated();
        update();
        break;
    case QEvent::Timer:
        // The watchdog tick. With a drag object present it is left to QWidget, so a lost release
        // does not end the press this way during a drag.
        if (static_cast<QTimerEvent *>(event)->timerId() == m_pressTimer.timerId() && !m_dragObject) {
            // Only the buttons of the guarded press count: a right press held
            // down is not a lost release.
            if (!(QGuiApplication::mouseButtons() & m_pressButtons)) {
                emulateMouseReleaseEvent(Qt::NoButton);
                event->accept();
            }
            if (self)
                layoutUpdated();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        QKeyEvent *key = static_cast<QKeyEvent *>(event);
        // Tab is taken before QWidget::event, which would use it to move the focus to another
        // widget. It is accepted even when no primitive wanted it.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            event->accept();
            if (self)
                layoutUpdated();
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride:
        // Accepting this event claims the key: Qt then delivers it as an ordinary key press
        // instead of triggering a shortcut. Ignored first, it is claimed only by a primitive that
        // asks for it.
        event->ignore();
        if (m_focus) {
            m_focus->shortcutOverrideEvent(static_cast<QKeyEvent *>(event));
            if (!self) {
                event->accept();
                return true;
            }
            if (event->isAccepted()) {
                layoutUpdated();
                return true;
            }
        }
        break;
    case QEvent::WindowBlocked:
        if (m_pressed)
            m_pressed->windowBlockedEvent(event);
        break;
    case QEvent::WindowUnblocked:
        if (m_pressed)
            m_pressed->windowUnBlockedEvent(event);
        break;
    case QEvent::ToolTip: {
        QHelpEvent *help = static_cast<QHelpEvent *>(event);
        if (GraphicPrimitive *hit = hitTest(help->pos()))
            hit->toolTipEvent(eventPos(hit, help->pos()), help);
        // Accepted whether or not a primitive is hit, and not passed on to QWidget.
        event->accept();
        if (self)
            layoutUpdated();
        return true;
    }
    case QEvent::HoverMove: {
        QHoverEvent *hover = static_cast<QHoverEvent *>(event);
        // The move carries no button of its own, only those held down, as Qt's own mouse moves do.
        QMouseEvent move(QEvent::MouseMove, hover->position(), hover->globalPosition(), Qt::NoButton,
                         QGuiApplication::mouseButtons(), hover->modifiers(), hover->pointingDevice());
        doMouseMove(hover->position().toPoint(), &move);
        if (!self)
            return true;
        break;
    }
    case QEvent::Gesture:
    case QEvent::GestureOverride: {
        const bool result = gestureEvent(static_cast<QGestureEvent *>(event));
        if (self)
            layoutUpdated();
        return result;
    }
    default: break;
    }
    // QWidget sends the event on to the handlers of this class, and the pending layout pass
    // follows once they are done.
    const bool result = QWidget::event(event);
    if (self)
        layoutUpdated();
    return result;
}

bool GraphicControl::gestureEvent(QGestureEvent *event)
{
    // A gesture cancels a drag that a touch may have prepared or started.
    if (m_dragObject)
        deleteDragDropObject();
    event->ignore();
    // The base is called by name, because this class's event() would lead straight back here.
    return QWidget::event(event);
}

void GraphicControl::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_root && !m_dragObject)
        mouseOverUpdate(event->position().toPoint(), false);
}

void GraphicControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // During a drag the hover stays as it was; endDragDropObject brings it up to date when asked
    // to.
    if (!m_root || m_dragObject)
        return;
    if (m_hovered)
        m_hovered->mouseOutEvent();
    m_hovered = nullptr;
}

void GraphicControl::paintEvent(QPaintEvent *event)
{
    if (!m_root)
        return;
    const bool locked = isPaintLocked();
    QPainter painter(this);
    painter.setClipRegion(event->region(), Qt::ReplaceClip);
    painter.setFont(font());
    // The tree works in unmirrored coordinates and gets the mirrored region, while the painter's
    // clip stays in widget coordinates.
    m_root->paint(&painter, 0, 0, 0, 0, windowOpacity(), visualRegion(event->region()));
    if (m_dragObject && m_dragObject->state() == 2 && !locked) {
        // Drag objects paint marks (lines, frames) in site coordinates: the
        // whole painter is mirrored for them, which no text goes through.
        if (isMirrored()) {
            // Together the two steps map x to width - x: at width 100, a mark at 10 is drawn at
            // 90.
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        m_dragObject->paintEvent(painter);
    }
}

void GraphicControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setRect(QRect(0, 0, width(), height()));
}

void GraphicControl::contextMenuEvent(QContextMenuEvent *event)
{
    if (GraphicPrimitive *hit = hitTest(event->pos()))
        hit->showContextMenuEvent(eventPos(hit, event->pos()), event);
}

bool GraphicControl::isPaintLocked() const
{
    return false;
}

// --- primitives going away -----------------------------------------------

void GraphicControl::deleteGPNotify(GraphicPrimitive *primitive)
{
    // Everything here that may point to the dying primitive is cleared, the watches included, on
    // which the event walks above rely. Focus, hover and press are dropped without calling its
    // handlers.
    if (m_effects)
        m_effects->stopAnyEffects(primitive);
    m_primitives.remove(primitive);
    for (GraphicPrimitive **watch : std::as_const(m_watches)) {
        if (*watch == primitive)
            *watch = nullptr;
    }
    if (m_focus == primitive)
        m_focus = nullptr;
    if (m_hovered == primitive)
        m_hovered = nullptr;
    if (m_pressed == primitive)
        m_pressed = nullptr;
    if (m_root == primitive)
        m_root = nullptr;
    if (m_active == primitive)
        setActiveGP(nullptr);
    if (m_dragObject) {
        // The fields are cleared directly and not through setTarget, so the drag goes on without
        // its source or target.
        if (m_dragObject->m_source == primitive)
            m_dragObject->m_source = nullptr;
        if (m_dragObject->m_target == primitive)
            m_dragObject->m_target = nullptr;
    }
}

// --- drag objects --------------------------------------------------------

QObject *GraphicControl::getDragDropObject() const
{
    return m_dragObject;
}

int GraphicControl::dragDropState() const
{
    return m_dragObject ? m_dragObject->state() : 0;
}

void GraphicControl::startDragDropObject()
{
    GridDragDropObject *object = m_dragObject;
    // An object that refuses to start is deleted without beginEvent or endEvent having been called
    // by this function.
    if (!object->initialize()) {
        if (m_dragObject == object)
            m_dragObject = nullptr;
        delete object;
        return;
    }
    // Begun before beginEvent: a platform drag runs to its end inside it and
    // ends (and deletes) its object there, which must then see it begun.
    m_dragBegun = true;
    QPointer<GridDragDropObject> guard = object;
    object->beginEvent();
    if (!guard || guard != m_dragObject)
        return;
    // Only drags run by this control grab mouse and keyboard; a native drag gets its events from
    // the platform.
    if (!qobject_cast<GridNativeDragObject *>(object)) {
        grabKeyboard();
        grabMouse();
        m_dragGrabbed = true;
    }
}

// Needs a drag object, so callers test for one first. The members are cleared before endEvent, so
// that a handler calling back finds no drag and cannot end the same one twice.
void GraphicControl::endDragDropObject(bool refreshHover, bool deleteNow)
{
    GridDragDropObject *object = m_dragObject;
    const bool external = m_externalDrag;
    m_dragObject = nullptr;
    m_externalDrag = false;
    if (m_dragGrabbed) {
        releaseMouse();
        releaseKeyboard();
        m_dragGrabbed = false;
    }
    // An end handler may delete the grid and this control with it; the
    // object, already detached from it, is still ours to delete.
    const QPointer<GraphicControl> self(this);
    // A begun object ends even when it never reached the dragging state, so
    // whatever its begin pushed is popped.
    if (m_dragBegun) {
        m_dragBegun = false;
        object->endEvent();
    }
    if (deleteNow || !self)
        delete object;
    else
        object->deleteLater();
    if (!self)
        return;
    // The primitives got no moves during the drag, so one is made at the cursor to renew hover and
    // cursor shape. A drag from outside gets none.
    if (refreshHover && !external && m_root) {
        const QPoint global = QCursor::pos();
        const QPoint local = mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
        doMouseMove(local, &move);
    }
}

void GraphicControl::deleteDragDropObject()
{
    if (m_dragObject)
        endDragDropObject(true, false);
}

void GraphicControl::moveDragDropObject(const QPoint &pos, GridDragDropObject *object)
{
    if (!object)
        return;
    QPointer<GridDragDropObject> guard = object;
    GraphicPrimitive *target = nullptr;
    Watch current(this, hitTest(pos));
    while (current.primitive) {
        GraphicPrimitive *p = current.primitive;
        // An answer of 2 makes this primitive the target, 1 stops the search with no target, and
        // any other value asks the parent. If a cell answers 0 and its parent 2, the parent
        // becomes the target.
        const int answer = p->checkDragDropEvent(eventPos(p, pos), object);
        if (!guard)
            return;
        if (!current.primitive)
            break;
        if (answer == 2) {
            target = current.primitive;
            break;
        }
        if (answer == 1)
            break;
        current.primitive = current.primitive->parentGP();
    }
    // Called with null too, so that a target left behind is replaced. The object then gets the
    // position in the site's unmirrored coordinates.
    object->setTarget(target);
    object->moveEvent(visualPos(pos));
}

GridDragDropObject *GraphicControl::createNativeDragDropObject(const QPoint &pos)
{
    return new GridNativeDragObject(this, hitTest(pos));
}

void GraphicControl::dragEnterEvent(QDragEnterEvent *event)
{
    const QPoint pos = event->position().toPoint();
    bool created = false;
    // A drag started by this control already has its object here and is not marked external; only
    // a drag from elsewhere gets a new one, which this control ends itself.
    if (!m_dragObject) {
        m_dragObject = createNativeDragDropObject(pos);
        if (!m_dragObject)
            return;
        m_externalDrag = true;
        m_dragBegun = false;
        m_dragGrabbed = false;
        created = true;
    }
    if (auto *native = qobject_cast<GridNativeDragObject *>(m_dragObject)) {
        native->setMimeData(const_cast<QMimeData *>(event->mimeData()));
        native->setDefaultDropAction(event->proposedAction());
        native->setSourceObject(event->source());
        native->setTarget(hitTest(pos));
    }
    if (created) {
        m_dragObject->beginEvent();
        m_dragBegun = true;
    }
    if (m_dragObject && m_dragObject->isAccepted()) {
        event->setDropAction(event->proposedAction());
        event->accept();
    } else if (m_externalDrag && !event->isAccepted()) {
        // A refused external drag is ended at once; the next enter event makes a new object.
        deleteDragDropObject();
    }
}

void GraphicControl::dragMoveEvent(QDragMoveEvent *event)
{
    if (auto *native = qobject_cast<GridNativeDragObject *>(m_dragObject)) {
        native->setMimeData(const_cast<QMimeData *>(event->mimeData()));
        native->setDefaultDropAction(event->proposedAction());
        native->setSourceObject(event->source());
    }
    // The native object has the event's current data by now, so the primitives asked for a target
    // judge by it.
    if (m_dragObject)
        moveDragDropObject(event->position().toPoint(), m_dragObject);
    if (m_dragObject && m_dragObject->isAccepted()) {
        event->setDropAction(event->proposedAction());
        event->accept();
    } else {
        event->ignore();
    }
}

void GraphicControl::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (auto *native = qobject_cast<GridNativeDragObject *>(m_dragObject)) {
        // The data comes with the drag events, so it is let go when the drag leaves; a new enter
        // or move sets it again.
        native->setMimeData(nullptr);
        native->setDefaultDropAction(Qt::IgnoreAction);
        native->setSourceObject(nullptr);
    }
    if (m_dragObject) {
        QPointer<GridDragDropObject> object = m_dragObject;
        object->setTarget(nullptr);
        // A position outside the control, with no target, tells the object that the pointer is
        // gone. A drag of this control lives on, as it may come back; an external one ends below.
        object->moveEvent(QPoint(-1, -1));
        if (object && object == m_dragObject && m_externalDrag)
            deleteDragDropObject();
    }
    event->accept();
}

void GraphicControl::dropEvent(QDropEvent *event)
{
    auto *native = qobject_cast<GridNativeDragObject *>(m_dragObject);
    if (native) {
        native->setMimeData(const_cast<QMimeData *>(event->mimeData()));
        native->setDefaultDropAction(event->proposedAction());
        native->setSourceObject(event->source());
    }
    if (!m_dragObject)
        return;
    QPointer<GridDragDropObject> object = m_dragObject;
    // Read before acceptEvent, which may delete the object.
    const bool accepted = object->isAccepted();
    if (accepted) {
        object->acceptEvent();
        // The action is read after the drop, so a handler's change to it counts. If the object is
        // gone or not native, IgnoreAction is reported to the source.
        event->setDropAction(native && object ? native->defaultDropAction() : Qt::IgnoreAction);
    }
    event->setAccepted(accepted);
    if (object && object == m_dragObject && m_externalDrag)
        deleteDragDropObject();
}
