// SPDX-License-Identifier: MIT
#include "embedgraphicprimitive.h"

#include "graphiccontrol_p.h"

#include <zarvelgridlogging_p.h>

#include <QtCore/qcoreevent.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopedvaluerollback.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qinputmethod.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qpointingdevice.h>

// --- EmbededWidgetHolder -------------------------------------------------

EmbededWidgetHolder::EmbededWidgetHolder(EmbedGraphicPrimitive *primitive)
    : m_primitive(primitive)
{ }

// release() calls into the primitive, so the holder has to go while the primitive is still whole.
EmbededWidgetHolder::~EmbededWidgetHolder()
{
    release();
}

// Lets go of the widget without deleting it: it ends up hidden and stays a child of the control.
void EmbededWidgetHolder::release()
{
    QWidget *previous = m_widget;
    if (!previous)
        return;
    // Must run before m_widget is cleared: hasFocusProxy() compares the control's proxy with
    // widget(), which reads m_widget.
    if (m_primitive->hasFocusProxy())
        m_primitive->setFocusProxy(nullptr);
    m_widget = nullptr;
    removeFilter(previous);
    // Only undone when setWidget() turned the attribute on; a widget that came with it keeps it.
    if (m_stopsPropagation)
        previous->setAttribute(Qt::WA_NoMousePropagation, false);
    m_stopsPropagation = false;
    m_offered = Offered();
    // Comes last because hiding can move the focus and run host handlers that delete this holder;
    // no member is touched afterwards.
    previous->hide();
}

void EmbededWidgetHolder::setWidget(QWidget *widget)
{
    // Hiding the old widget may move the focus into a host handler that
    // deletes the primitive, and this holder with it.
    const QPointer<EmbededWidgetHolder> alive(this);
    release();
    // A null widget only releases the old one.
    if (!widget || !alive)
        return;
    GraphicControl *control = m_primitive->control();
    if (!control) {
        // Reparenting to no control would make the widget a window.
        qCWarning(lcZarvelGrid, "EmbededWidgetHolder::setWidget: the primitive belongs to no control");
        return;
    }
    m_widget = widget;
    // Clicks and the Tab key no longer focus the widget by themselves; focusInEvent() of the
    // primitive hands it the focus explicitly.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setParent(control);
    // setParent() hides a widget, so its visibility has to be set again afterwards.
    widget->setVisible(m_primitive->visibility());
    // A mouse event that the widget ignores would go on to its parent, the control, which has
    // already been offered it by filterMouseEvent(). The earlier state is read first so that
    // release() can restore it.
    m_stopsPropagation = !widget->testAttribute(Qt::WA_NoMousePropagation);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // Has to follow setParent(): installFilter() skips windows, and a widget without a parent is
    // one.
    installFilter(widget);
}

void EmbededWidgetHolder::syncToView()
{
    if (m_widget)
        m_widget->setVisible(m_primitive->visibility());
}

// Fits the widget to the part of its primitive that the region leaves visible. The region and
// widgetGeometry() share the primitive's coordinates, while the widget itself is placed by
// widgetSitePos().
void EmbededWidgetHolder::updateWidgetGeometry(const QRegion &region)
{
    if (!m_widget)
        return;
    const QRect g = m_primitive->widgetGeometry();
    // With g at (10, 20) sized 100 by 30 and a region that starts at x = 40, the visible part is
    // 70 by 30 at (40, 20), and the mask becomes 70 by 30 at (30, 0) in the widget.
    const QRegion visible = region.intersected(g);
    // Nothing of the widget on screen: hidden, for an empty mask would let
    // all of it take input.
    if (visible.isEmpty() || !m_primitive->visibility()) {
        m_widget->hide();
        return;
    }
    // The mask is in the widget's own coordinates, wherever borders and
    // margins put the widget inside the primitive.
    QRegion mask = visible.boundingRect() == g ? QRegion() : visible.translated(-g.topLeft());
    QRect geometry(m_primitive->widgetSitePos(), g.size());
    // The widget goes where its primitive shows: mirrored, so is its mask.
    if (const GraphicControl *control = m_primitive->control(); control && control->isMirrored()) {
        geometry = control->visualRect(geometry);
        mask = GraphicControl::mirroredRegion(mask, g.width());
    }
    if (m_widget->geometry() != geometry)
        m_widget->setGeometry(geometry);
    // An empty mask here means the visible part spans all of g, since the case of nothing visible
    // has returned above.
    if (mask.isEmpty())
        m_widget->clearMask();
    else
        m_widget->setMask(mask);
    m_widget->show();
}

// Renders the widget into a transparent pixmap and draws that with the scene's painter, so the
// painter's opacity applies to the widget as it does to other primitives.
void EmbededWidgetHolder::paintContent(QPainter &painter)
{
    if (!m_widget || painter.opacity() == 0 || m_widget->isHidden())
        return;
    const QRect g = m_primitive->contentRect(m_primitive->widgetGeometry());
    if (g.isEmpty())
        return;
    // render() sends paint events to the widget and its children, and eventFilter() swallows those
    // unless this flag is set. The rollback resets it when the function returns.
    const QScopedValueRollback<bool> rendering(m_rendering, true);
    // The pixmap is sized in device pixels to stay sharp: a 100 by 30 rect at ratio 1.5 takes 150
    // by 45 pixels.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    m_widget->render(&pixmap, QPoint(0, 0), QRegion(0, 0, g.width(), g.height()),
                     QWidget::DrawChildren | QWidget::IgnoreMask);
    painter.drawPixmap(g.topLeft(), pixmap);
}

// Covers the widget and its descendants, but stops at a window such as a popup, which paints and
// takes input on its own. Children added later come in through ChildAdded.
void EmbededWidgetHolder::installFilter(QWidget *widget)
{
    if (!widget || widget->isWindow())
        return;
    widget->installEventFilter(this);
    clearAttrs(widget);
    const QList<QWidget *> children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        installFilter(child);
}

// Unlike installFilter() this has no window check, so a child that has become a window since is
// reached too.
void EmbededWidgetHolder::removeFilter(QWidget *widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    const QList<QWidget *> children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        removeFilter(child);
}

// Stops the widget from filling its background, so that the parts it leaves unpainted stay
// transparent in the pixmap of paintContent() and the scene shows through.
void EmbededWidgetHolder::clearAttrs(QWidget *widget)
{
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    widget->setAttribute(Qt::WA_StyledBackground, false);
    widget->setAttribute(Qt::WA_NoSystemBackground, true);
    widget->setAutoFillBackground(false);
}

// Offers a mouse button event to the control before the widget sees it. True ends the event here;
// false lets the widget have it.
bool EmbededWidgetHolder::filterMouseEvent(QWidget *receiver, QMouseEvent *event)
{
    GraphicControl *control = m_primitive->control();
    QWidget *widget = m_widget;
    if (!control || !widget || (receiver != widget && !widget->isAncestorOf(receiver)))
        return false;
    // The same press on its way up from a descendant that ignored it: the
    // scene declined it already.
    if (m_offered.type == event->type() && m_offered.timestamp == event->timestamp()
        && m_offered.globalPos == event->globalPosition() && m_offered.button == event->button() && m_offered.receiver
        && receiver->isAncestorOf(m_offered.receiver))
        return false;
    // Recorded before the control gets the event, since its handlers may delete this holder.
    m_offered = { event->type(), event->timestamp(), event->globalPosition(), event->button(), receiver };
    // From the point in the receiver, through the receiver's place inside
    // the widget, to the widget's place in the control.
    QPoint pos = event->position().toPoint();
    if (receiver != widget)
        pos = receiver->mapTo(widget, pos);
    // The widget stands where the user sees its primitive, mirrored right
    // to left; the control takes points as the user sees them too.
    const QPoint site = control->isAncestorOf(widget) ? widget->mapTo(control, pos) : m_primitive->widgetSitePos() + pos;
    QMouseEvent copy(event->type(), QPointF(site), event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    // Events start out accepted; cleared here, the flag tells afterwards whether a handler took
    // the copy.
    copy.ignore();
    const QPointer<QWidget> receiverAlive(receiver);
    // A direct call, so event filters installed on the control do not see the copy.
    control->event(&copy);
    // A handler that deleted the receiver (an editor closing) ends the event
    // here: nothing may deliver it to freed memory. This holder may be gone
    // too, so nothing of it is read.
    if (!receiverAlive || copy.isAccepted()) {
        // Keeps Qt from passing the original on to the receiver's parents.
        event->accept();
        return true;
    }
    return false;
}

// Sees the events of the widget and its watched descendants. Mouse buttons go to the control
// first, focus changes are reported to it as well, and children that come or go gain or lose the
// filter.
bool EmbededWidgetHolder::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType())
            return filterMouseEvent(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        break;
    case QEvent::FocusIn:
        // The control is told only while this primitive holds the scene's focus; the widget still
        // handles the event itself, as false is returned below.
        if (m_primitive->hasFocus() && m_primitive->control())
            m_primitive->control()->focusInEvent(static_cast<QFocusEvent *>(event));
        break;
    case QEvent::FocusOut:
        if (m_primitive->hasFocus() && m_primitive->control())
            m_primitive->control()->focusOutEvent(static_cast<QFocusEvent *>(event));
        break;
    // Blocks the widget's own painting on screen: its picture comes from paintContent(), which
    // sets m_rendering for that time.
    case QEvent::Paint: return !m_rendering;
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            installFilter(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::ChildRemoved: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            removeFilter(static_cast<QWidget *>(child));
        break;
    }
    default: break;
    }
    return false;
}

// --- EmbedGraphicPrimitive -----------------------------------------------

EmbedGraphicPrimitive::EmbedGraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{ }

EmbedGraphicPrimitive::~EmbedGraphicPrimitive()
{
    delete m_holder;
    m_holder = nullptr;
}

QWidget *EmbedGraphicPrimitive::widget() const
{
    return m_holder ? m_holder->widget() : nullptr;
}

// The holder is made on first use and kept afterwards, also when the widget is set to null.
void EmbedGraphicPrimitive::setWidget(QWidget *widget)
{
    if (widget == this->widget())
        return;
    if (!m_holder)
        m_holder = new EmbededWidgetHolder(this);
    // Hiding the old widget and showing the new one move the focus, and the
    // focus handlers of the host may delete this primitive.
    GraphicControl::Watch self(this);
    m_holder->setWidget(widget);
    GraphicControl *control = self.alive() ? this->control() : nullptr;
    if (!control)
        return;
    control->changed();
    // The primitive had the focus before the widget came, so the focus is replayed to hand it on
    // to the new widget.
    if (control->focusGP() == this) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        focusInEvent(&in);
        if (!self.alive())
            return;
    }
    // Likewise, a pointer that already rests on the primitive would send no enter or move for the
    // new widget until it moves.
    if (isMouseOver()) {
        // The handlers' own space: from the rect corner, as the control
        // hands positions to them.
        const QPoint global = QCursor::pos();
        const QPoint pos = mapViewportFromGlobal(global);
        mouseOverEvent(pos);
        if (!self.alive())
            return;
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(global), Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
        mouseMoveEvent(pos, &move);
    }
}

// Only stores the values; the widget moves at the next updateClip().
void EmbedGraphicPrimitive::setMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

// A bounded rect of 100 by 30 with margins 2, 3, 4 and 5 leaves 94 by 22, shifted by (2, 3).
// Margins wider than the rect leave it empty, and updateWidgetGeometry() then hides the widget.
QRect EmbedGraphicPrimitive::widgetGeometry() const
{
    return boundedRect().adjusted(m_marginLeft, m_marginTop, -m_marginRight, -m_marginBottom);
}

QPoint EmbedGraphicPrimitive::widgetSitePos() const
{
    // mapToSite measures from the client origin, inside the borders.
    return mapToSite(widgetGeometry().topLeft() - QPoint(borderLeft(), borderTop()));
}

// The proxies form a chain: the control's focus proxy gets the widget as its own proxy. Without a
// proxy on the control nothing happens.
void EmbedGraphicPrimitive::setFocusProxy(QWidget *widget)
{
    GraphicControl *control = this->control();
    if (control && control->focusProxy())
        control->focusProxy()->setFocusProxy(widget);
}

// True only when the chain ends at this primitive's widget, so release() does not clear a proxy
// that another widget has set.
bool EmbedGraphicPrimitive::hasFocusProxy() const
{
    const GraphicControl *control = this->control();
    QWidget *widget = this->widget();
    return control && widget && control->focusProxy() && control->focusProxy()->focusProxy() == widget;
}

// Only enabling has an effect; false returns at once and leaves the control's attribute alone.
void EmbedGraphicPrimitive::setInputMethodEnabled(bool enabled)
{
    GraphicControl *control = this->control();
    if (!enabled || !control)
        return;
    control->setAttribute(Qt::WA_InputMethodEnabled, true);
    const QPoint inWindow = control->mapTo(control->window(), QPoint(0, 0));
    // Maps the control's coordinates, in which inputMethodQuery() answers, to the window's: a
    // control at (200, 50) in its window gives a shift by that much.
    QGuiApplication::inputMethod()->setInputItemTransform(QTransform::fromTranslate(inWindow.x(), inWindow.y()));
}

void EmbedGraphicPrimitive::setVisibility(bool visible)
{
    if (!applyVisibility(visible))
        return;
    // Runs only after applyVisibility() has succeeded, because syncToView() reads the visibility
    // back from the primitive.
    if (m_holder)
        m_holder->syncToView();
}

QCursor EmbedGraphicPrimitive::cursor() const
{
    if (QWidget *widget = this->widget())
        return widget->cursor();
    return GraphicPrimitive::cursor();
}

bool EmbedGraphicPrimitive::hasCursor() const
{
    // cursor() of a widget also returns one inherited from its parent; this attribute tells
    // whether the widget has set its own.
    if (QWidget *widget = this->widget())
        return widget->testAttribute(Qt::WA_SetCursor);
    return GraphicPrimitive::hasCursor();
}

bool EmbedGraphicPrimitive::embeded() const
{
    return true;
}

QSize EmbedGraphicPrimitive::sizeHint()
{
    if (QWidget *widget = this->widget())
        return widget->sizeHint();
    return GraphicPrimitive::sizeHint();
}

void EmbedGraphicPrimitive::paintEvent(QPainter &painter)
{
    if (m_holder)
        m_holder->paintContent(painter);
}

void EmbedGraphicPrimitive::focusInEvent(QFocusEvent *event)
{
    QWidget *widget = this->widget();
    if (!widget) {
        GraphicPrimitive::focusInEvent(event);
        return;
    }
    // Set before the focus moves, so that focus given to the control's proxy from now on ends at
    // the widget.
    setFocusProxy(widget);
    widget->setFocus(event ? event->reason() : Qt::OtherFocusReason);
}

void EmbedGraphicPrimitive::focusOutEvent(QFocusEvent *event)
{
    QWidget *widget = this->widget();
    if (!widget) {
        GraphicPrimitive::focusOutEvent(event);
        return;
    }
    // Read before the proxy is dropped, as that can move the focus. The control takes the focus
    // back only if the widget had it; focus that has already gone elsewhere stays there.
    const bool hadFocus = widget->hasFocus();
    setFocusProxy(nullptr);
    if (hadFocus && control())
        control()->setFocus(event ? event->reason() : Qt::OtherFocusReason);
}

QVariant EmbedGraphicPrimitive::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QWidget *widget = this->widget();
    if (!widget)
        return QVariant();
    QVariant answer = widget->inputMethodQuery(query);
    // Geometry answers move from the widget's own coordinates to the
    // control's, wherever borders and margins put the widget.
    const QPoint offset = widgetSitePos();
    // With the widget at (40, 60), a cursor rectangle at (5, 2) is answered as (45, 62). Answers
    // of other types, such as text, pass unchanged.
    switch (answer.typeId()) {
    case QMetaType::QRect: return answer.toRect().translated(offset);
    case QMetaType::QRectF: return answer.toRectF().translated(offset);
    case QMetaType::QPoint: return answer.toPoint() + offset;
    case QMetaType::QPointF: return answer.toPointF() + QPointF(offset);
    default: return answer;
    }
}

void EmbedGraphicPrimitive::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    // Context menu events start out accepted; ignored here, the event counts as handled only if
    // something later accepts it.
    if (event)
        event->ignore();
    GraphicPrimitive::showContextMenuEvent(pos, event);
}

// Passes the clip on to the real widget, which the scene's painter cannot clip: the holder turns
// the region into geometry, mask and visibility.
void EmbedGraphicPrimitive::updateClip(const QRegion &region)
{
    if (m_holder)
        m_holder->updateWidgetGeometry(region);
}
