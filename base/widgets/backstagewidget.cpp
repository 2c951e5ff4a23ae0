// SPDX-License-Identifier: MIT
#include "backstagewidget.h"
#include "backstagesharedwindow_p.h"

#include <qtprivate_p.h>
#include <zarveldpi.h>

#include <QtGui/qaction.h>
#include <QtGui/qkeysequence.h>
#include <QtGui/qpainter.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qgraphicsproxywidget.h>
#include <QtWidgets/qwidget.h>

namespace
{
// The synthetic events the carrier sends, recognisable as its own.
class MouseEventQt : public QMouseEvent
{
public:
    using QMouseEvent::QMouseEvent;
};

class WheelEventQt : public QWheelEvent
{
public:
    using QWheelEvent::QWheelEvent;
};

class ContextMenuEventQt : public QContextMenuEvent
{
public:
    using QContextMenuEvent::QContextMenuEvent;
};
} // namespace

BackstageWidgetBase::BackstageWidgetBase(QWidget *viewWidget, QObject *parent)
    : QObject(parent)
    , m_viewWidget(viewWidget)
{ }

BackstageWidgetBase::~BackstageWidgetBase() = default;

BackstageWidget::BackstageWidget(QWidget *viewWidget, QObject *parent)
    : BackstageWidgetBase(viewWidget, parent)
{ }

BackstageWidget::~BackstageWidget()
{
    // Must come before the delete: it cuts the destroyed signal, so widgetDestroyed() does not
    // run, and takes the widget out of its proxy and shared window. The carrier owns the widget
    // and deletes it itself.
    disconnectWidget();
    delete m_widget;
    m_widget = nullptr;
    // Windows that resetWindow() has scheduled for deletion are no longer registered, so this
    // meets only registered windows without carriers.
    BackstageSharedWindow::deleteNotUsed();
}

// Setting the same widget again does nothing, and the geometry passed with it is not taken over.
// The widget enters a shared window only at the next syncToView().
void BackstageWidget::setWidget(QWidget *widget, const QRect &geometry)
{
    if (widget == m_widget)
        return;
    // Has to run while m_widget still names the old widget, since the shared window makes that one
    // parentless. It is not deleted here, so it is left to the caller.
    if (m_widget != nullptr)
        disconnectWidget();
    m_widget = widget;
    connectWidget(geometry);
}

void BackstageWidget::connectWidget(const QRect &geometry)
{
    if (m_widget == nullptr)
        return;
    connect(m_widget, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
    // A default QRect has right at -1 and left at 0 and fails this test, as does one without width
    // or height. The widget then keeps its own size, placed at the origin.
    if (geometry.right() >= geometry.left() && geometry.bottom() >= geometry.top())
        m_geometry = geometry;
    else
        m_geometry = QRect(0, 0, m_widget->width(), m_widget->height());
}

void BackstageWidget::disconnectWidget()
{
    if (m_widget != nullptr)
        disconnect(m_widget, &QObject::destroyed, this, &BackstageWidget::widgetDestroyed);
    m_cursorWidget = nullptr;
    m_pressWidget = nullptr;
    m_pressButtons = {};
    BackstageSharedWindow::resetWindow(this);
}

void BackstageWidget::widgetDestroyed()
{
    // Cleared first because the widget is already being destroyed: disconnectWidget() leads to
    // removeWidget(), which would otherwise reparent it.
    m_widget = nullptr;
    // The proxy of a destroyed widget no longer carries it.
    m_proxy = nullptr;
    disconnectWidget();
}

// Null until syncToView() has bound the carrier to a window; activateScene() accepts that.
QGraphicsScene *BackstageWidget::scene() const
{
    return m_sharedWindow != nullptr ? m_sharedWindow->scene() : nullptr;
}

void BackstageWidget::syncToView()
{
    // Binds on first use and again when the view widget has moved to another top-level window.
    const bool rebound = BackstageSharedWindow::setWindow(this);
    if (m_sharedWindow != nullptr)
        m_sharedWindow->ensureSize(m_geometry.size());
    if (m_widget == nullptr)
        return;
    // A rebound widget was hidden by the reparenting, so it needs this even when its geometry is
    // unchanged.
    if (m_widget->geometry() != m_geometry || rebound) {
        m_widget->setGeometry(m_geometry);
        // A side of zero hides the widget: 0 by 30 is not shown. Qt's mapped attribute is kept
        // equal to the visibility just set.
        const bool visible = m_geometry.width() != 0 && m_geometry.height() != 0;
        m_widget->setVisible(visible);
        m_widget->setAttribute(Qt::WA_Mapped, visible);
    }
}

// Moves the shared window so that global positions computed inside the hosted widget match the
// real screen, for example for a menu it opens. Callers pass the global position of the view's
// origin: a pointer at (530, 240) globally and (30, 40) in the view gives (500, 200).
void BackstageWidget::setGlobalPos(const QPointF &pos) const
{
    if (m_widget == nullptr)
        return;
    QWidget *topLevel = m_widget->window();
    QWindow *handle = topLevel->windowHandle();
    if (handle == nullptr)
        return;
    const QRect rect(pos.toPoint(), handle->geometry().size());
    handle->setGeometry(rect);
    topLevel->setGeometry(rect);
}

void BackstageWidget::activate()
{
    BackstageSharedWindow::activateScene(scene(), true);
}

void BackstageWidget::deactivate()
{
    BackstageSharedWindow::activateScene(scene(), false);
}

bool BackstageWidget::hasFocusItem() const
{
    // Asks about the hosted widget itself; focus that sits in one of its ordinary children does
    // not count.
    return m_widget != nullptr && m_widget->hasFocus();
}

bool BackstageWidget::isInputMethodSupported() const
{
    QWidget *hosted = widget();
    return hosted != nullptr && hosted->testAttribute(Qt::WA_InputMethodEnabled);
}

QVariant BackstageWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (m_widget == nullptr)
        return QVariant();
    return focusTarget()->inputMethodQuery(query);
}

// Needs a hosted widget, which the callers check. focusWidget() names the child that last took
// focus in the widget, even while it does not have the keyboard, so input goes back to that child.
QWidget *BackstageWidget::focusTarget() const
{
    QWidget *focus = m_widget->focusWidget();
    return focus != nullptr ? focus : m_widget;
}

QWidget *BackstageWidget::findWidgetByPos(const QPoint &pos) const
{
    if (m_widget == nullptr || !m_geometry.contains(pos))
        return nullptr;
    // The position is in view coordinates. With the geometry at (100, 50), the point (120, 60) is
    // looked up at (20, 10) in the hosted widget. Where no child lies, the hosted widget itself is
    // the target.
    QWidget *child = m_widget->childAt(pos - m_geometry.topLeft());
    return child != nullptr ? child : m_widget;
}

void BackstageWidget::checkCursor(const QPoint &pos)
{
    m_cursorWidget = nullptr;
    // Walks up from the widget under the point to the first one with a cursor of its own, and
    // stops at the hosted widget so that the shared window is not asked.
    for (QWidget *w = findWidgetByPos(pos); w != nullptr; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetCursor)) {
            m_cursorWidget = w;
            break;
        }
        if (w == m_widget)
            break;
    }
}

QCursor BackstageWidget::cursor() const
{
    // ForbiddenCursor is the answer when the last checkCursor() found no widget with its own
    // cursor, also when the point lay outside.
    return m_cursorWidget != nullptr ? m_cursorWidget->cursor() : QCursor(Qt::ForbiddenCursor);
}

void BackstageWidget::paintContent(QPainter &painter)
{
    if (m_widget == nullptr)
        return;
    syncToView();
    // Checked again, since the resize and show in syncToView() run code of the hosted widget that
    // may have destroyed it.
    if (m_widget == nullptr || painter.opacity() == 0.0)
        return;
    QRect clip;
    if (painter.hasClipping())
        clip = painter.clipBoundingRect().toRect();
    else if (painter.device() != nullptr)
        clip = QRect(0, 0, painter.device()->width(), painter.device()->height());
    const QPoint origin = m_widget->pos();
    // The part to paint, in the widget's own coordinates. A clip of (0, 0) 100 by 100 and a widget
    // at (60, 20) of 80 by 30 give (0, 0) 40 by 30. Without clipping and device the clip is empty
    // and nothing is painted.
    const QRect r = clip.intersected(m_widget->geometry()).translated(-origin);
    if (r.isEmpty())
        return;
    painter.save();
    painter.translate(origin);
    painter.setClipRect(r, Qt::IntersectClip);
    // render() places the top left of the region at the given offset, so both must come from r to
    // keep the content in place. Without DrawWindowBackground the widget's own background is left
    // out and the view shows through.
    m_widget->render(&painter, r.topLeft(), QRegion(r), QWidget::DrawChildren);
    painter.restore();
}

// Keeps the widget that was pressed and the buttons held. With nothing recorded it records the
// pair; the same pair again changes nothing; any other pair clears the record and returns the old
// widget without recording the new one. So a left press on a widget is kept through moves with the
// left button and dropped at the first move with other buttons.
QWidget *BackstageWidget::updateMousePressWidget(QWidget *widget, Qt::MouseButtons buttons)
{
    if (m_pressWidget != nullptr) {
        if (widget == m_pressWidget && buttons == m_pressButtons)
            return nullptr;
        QWidget *old = m_pressWidget;
        m_pressWidget = nullptr;
        m_pressButtons = {};
        return old;
    }
    m_pressWidget = widget;
    m_pressButtons = widget != nullptr ? buttons : Qt::MouseButtons();
    return nullptr;
}

// Ignoring the event leaves it to the view widget. Callers that have no event pass null.
bool BackstageWidget::isUsable(QEvent *e) const
{
    if (m_widget != nullptr && m_widget->isEnabled())
        return true;
    if (e != nullptr)
        e->ignore();
    return false;
}

QPoint BackstageWidget::localPos(QWidget *target, const QPoint &pos) const
{
    // The target must be the hosted widget or a descendant of it. With the geometry at (100, 50)
    // and the target at (5, 5) inside, view position (120, 60) becomes (15, 5).
    return pos - m_geometry.topLeft() - target->mapTo(m_widget, QPoint(0, 0));
}

void BackstageWidget::sendMouse(QWidget *target, QMouseEvent *e, const QPoint &pos)
{
    MouseEventQt event(e->type(), QPointF(localPos(target, pos)), e->scenePosition(), e->globalPosition(), e->button(),
                       e->buttons(), e->modifiers(), e->pointingDevice());
    event.setTimestamp(e->timestamp());
    // Setting the flag through the pointer event also sets it on the event's points, so this call
    // clears both and the next restores only the event's own flag. The event starts accepted with
    // its points unaccepted.
    event.setAccepted(false);
    event.QEvent::setAccepted(true);
    qt_sendSpontaneousEvent(target, &event);
    e->setAccepted(event.isAccepted());
}

void BackstageWidget::enterLeave(QWidget *widget, const QPointF &globalPos)
{
    // Nothing is sent while the pointer stays in one widget. A null widget gives only a leave, and
    // m_lastEntered reads as null once its widget has died, which gives only an enter.
    if (widget != m_lastEntered.data())
        ZvlQtPrivate::dispatchEnterLeave(widget, m_lastEntered.data(), globalPos);
    m_lastEntered = widget;
}

void BackstageWidget::send_mousePressEvent(QMouseEvent *e)
{
    if (!isUsable(e))
        return;
    const QPoint p = e->position().toPoint();
    // Done before the event is sent, so that a popup opened by the press handler comes up at the
    // right place.
    setGlobalPos(e->globalPosition() - QPointF(p));
    QWidget *target = findWidgetByPos(p);
    if (target == nullptr)
        return;
    updateMousePressWidget(target, e->buttons());
    sendMouse(target, e, p);
}

void BackstageWidget::send_mouseDoubleClickEvent(QMouseEvent *e)
{
    if (!isUsable(e))
        return;
    const QPoint p = e->position().toPoint();
    setGlobalPos(e->globalPosition() - QPointF(p));
    if (QWidget *target = findWidgetByPos(p))
        sendMouse(target, e, p);
}

void BackstageWidget::send_mouseMoveEvent(QMouseEvent *e)
{
    // Passes the recorded widget itself, so only a change of buttons can end the press. A release
    // leaves the record standing, and the next move drops it.
    updateMousePressWidget(m_pressWidget, e->buttons());
    if (!isUsable(e))
        return;
    const QPoint p = e->position().toPoint();
    // A pressed widget goes on receiving the moves outside its area. The guarded pointer is needed
    // because the enter and leave handlers run first and may delete the target.
    QPointer<QWidget> target = m_pressWidget != nullptr ? m_pressWidget : findWidgetByPos(p);
    enterLeave(target, e->globalPosition());
    if (!target.isNull())
        sendMouse(target, e, p);
    checkCursor(p);
}

void BackstageWidget::send_mouseReleaseEvent(QMouseEvent *e)
{
    // Written out instead of calling isUsable(), because an unusable widget must also lose its
    // press record.
    if (m_widget == nullptr || !m_widget->isEnabled()) {
        updateMousePressWidget(nullptr, Qt::NoButton);
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    setGlobalPos(e->globalPosition() - QPointF(p));
    QWidget *under = findWidgetByPos(p);
    // The release handler may delete the widget under the pointer, which is still needed
    // afterwards for the enter event.
    QPointer<QWidget> guard(under);
    // The release goes to the widget that got the press, even when the pointer has left it; the
    // enter below goes to the widget really under the pointer.
    QWidget *target = m_pressWidget != nullptr ? m_pressWidget : under;
    if (target != nullptr)
        sendMouse(target, e, p);
    enterLeave(guard.data(), e->globalPosition());
    checkCursor(p);
}

void BackstageWidget::send_mouseOverEvent(const QPoint &pos)
{
    updateMousePressWidget(nullptr, Qt::NoButton);
    // There is no event to read the global position from, so the cursor is asked, and the local
    // position is subtracted to get the view's origin.
    const QPoint cursorPos = m_viewWidget != nullptr ? zvl_cursor(m_viewWidget) : QCursor::pos();
    setGlobalPos(QPointF(cursorPos - pos));
    if (!isUsable(nullptr))
        return;
    enterLeave(findWidgetByPos(pos), QPointF(cursorPos));
    checkCursor(pos);
}

void BackstageWidget::send_mouseOutEvent(const QPoint &pos)
{
    updateMousePressWidget(nullptr, Qt::NoButton);
    if (!isUsable(nullptr))
        return;
    if (!m_lastEntered.isNull())
        ZvlQtPrivate::dispatchEnterLeave(nullptr, m_lastEntered.data(), QPointF(-1, -1));
    // Forgotten so that coming back into the same widget sends it an enter again.
    m_lastEntered = nullptr;
    checkCursor(pos);
}

void BackstageWidget::send_wheelEvent(QWheelEvent *e)
{
    if (!isUsable(e))
        return;
    const QPoint p = e->position().toPoint();
    // Goes by the pointer alone; a pressed widget does not hold the wheel.
    QWidget *target = findWidgetByPos(p);
    if (target == nullptr)
        return;
    WheelEventQt event(QPointF(localPos(target, p)), e->globalPosition(), e->pixelDelta(), e->angleDelta(),
                       e->buttons(), e->modifiers(), e->phase(), e->inverted(), e->source(), e->pointingDevice());
    event.setTimestamp(e->timestamp());
    event.setAccepted(false);
    event.QEvent::setAccepted(true);
    QCoreApplication::sendEvent(target, &event);
    e->setAccepted(event.isAccepted());
}

void BackstageWidget::send_contextMenuEvent(QContextMenuEvent *e)
{
    if (!isUsable(e))
        return;
    QWidget *target = findWidgetByPos(e->pos());
    if (target == nullptr)
        return;
    ContextMenuEventQt event(e->reason(), localPos(target, e->pos()), e->globalPos(), e->modifiers());
    // Starts ignored, unlike the mouse and wheel events, so the caller's event comes back accepted
    // only if a handler accepted it expressly.
    event.ignore();
    qt_sendSpontaneousEvent(target, &event);
    e->setAccepted(event.isAccepted());
}

void BackstageWidget::send_keyPressEvent(QKeyEvent *e, const QPoint &globalPos)
{
    if (!isUsable(e))
        return;
    setGlobalPos(QPointF(globalPos));
    const bool tabKey = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    // Only a Tab or Backtab without Ctrl and Alt may move the focus. Shift is not tested, so
    // Shift+Tab counts as such a key, while Ctrl+Tab goes to the focused child like any other key.
    if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !tabKey) {
        qt_sendSpontaneousEvent(focusTarget(), e);
        return;
    }
    QWidget *before = m_widget->focusWidget();
    qt_sendSpontaneousEvent(m_widget, e);
    // Focus stayed put: the hosted widget has no further stop, so the view
    // widget moves the focus on.
    if (m_widget != nullptr && m_widget->focusWidget() == before)
        e->ignore();
}

void BackstageWidget::send_keyReleaseEvent(QKeyEvent *e)
{
    if (!isUsable(e))
        return;
    qt_sendSpontaneousEvent(focusTarget(), e);
}

void BackstageWidget::send_inputMethodEvent(QInputMethodEvent *e)
{
    if (!isUsable(e))
        return;
    qt_sendSpontaneousEvent(focusTarget(), e);
}

void BackstageWidget::send_shortcutEvent(QKeyEvent *e)
{
    if (!isUsable(e))
        return;
    // Ignored first, so that being accepted afterwards means the focused child claimed the key;
    // only an unclaimed key is tried as a shortcut.
    e->ignore();
    qt_sendSpontaneousEvent(focusTarget(), e);
    if (!e->isAccepted())
        tryShortcut(e);
}

bool BackstageWidget::tryShortcut(QKeyEvent *e)
{
    const int key = e->key();
    // A modifier pressed alone cannot complete a shortcut.
    if (key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_Alt)
        return false;
    if (!isUsable(e))
        return false;
    // Holds one key with its modifiers, so an action whose shortcut takes several strokes in a row
    // does not match.
    const QKeySequence sequence(e->keyCombination());
    if (sequence.isEmpty())
        return false;
    // Searches at every depth, but the list does not include the hosted widget itself.
    const QList<QWidget *> descendants = m_widget->findChildren<QWidget *>();
    for (QWidget *child : descendants) {
        const QList<QAction *> actions = child->actions();
        for (QAction *action : actions) {
            if (action->shortcutContext() == Qt::WindowShortcut && action->isEnabled()
                && action->shortcut() == sequence) {
                // The triggered code may delete widgets or actions in these lists, so the loops
                // are left at once. The first match wins.
                action->activate(QAction::Trigger);
                e->accept();
                return true;
            }
        }
    }
    return false;
}

void BackstageWidget::send_focusInEvent(Qt::FocusReason reason)
{
    if (!isUsable(nullptr))
        return;
    // Binds and shows the widget before the focus is set, since a hidden widget cannot take it
    // right away.
    syncToView();
    if (m_widget != nullptr)
        focusTarget()->setFocus(reason);
}

void BackstageWidget::send_focusOutEvent(Qt::FocusReason reason)
{
    if (!isUsable(nullptr))
        return;
    // When only the window loses activation, the inner focus stays where it is, so the same child
    // has it on return. Otherwise it is moved to the hosted widget, so that focusTarget() no
    // longer names the old child.
    if (reason != Qt::ActiveWindowFocusReason) {
        QWidget *focus = m_widget->focusWidget();
        if (focus != nullptr && focus != m_widget)
            m_widget->setFocus(Qt::OtherFocusReason);
    }
    // Takes the focus from the proxy in the scene as well, passing on the reason; a carrier not
    // yet bound has no scene.
    if (QGraphicsScene *s = scene())
        s->setFocusItem(nullptr, reason);
}
