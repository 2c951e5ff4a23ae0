// SPDX-License-Identifier: MIT
#include "abstractscrollarea.h"
#include "abstractscrollarea_p.h"

#include <QtCore/qeasingcurve.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtWidgets/qscrollbar.h>

#include <cmath>

namespace
{

// Qt's fuzzy equality, with an exact zero compared against a small margin.
bool fuzzyEqual(double a, double b)
{
    // qFuzzyCompare measures the difference relative to the smaller value, so nothing but zero
    // would equal zero. With a fixed margin, 0 and 1e-13 are equal while 0 and 1e-10 are not.
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b))
        return std::abs(a - b) <= 1e-12;
    // The tolerance grows with the values: about 1e-9 for numbers near 1000.
    return qFuzzyCompare(a, b);
}

bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// A default QLineF has all four coordinates at zero, and touchEvent uses that as its mark for "no
// pinch started". Two fingers on one spot away from the corner do not count as null here, so the
// caller checks the length as well.
bool isNullLine(const QLineF &line)
{
    return std::abs(line.x1()) <= 1e-12 && std::abs(line.y1()) <= 1e-12 && std::abs(line.x2()) <= 1e-12
        && std::abs(line.y2()) <= 1e-12;
}

// Shared by the zoom and the scroll. Stopping comes first, so the rewind and the new end values
// arrive in the stopped state, where updateCurrentValue ignores them; otherwise the area would
// jump while the run is being set up. Stopping a running animation also goes through
// animationStopped, which can pop the cursor.
void startAnimation(QVariantAnimation *animation, const QVariant &from, const QVariant &to)
{
    animation->stop();
    animation->setCurrentTime(0);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutExpo);
    animation->setDuration(700);
    animation->start();
}

// The stored offset while the scroll bar still shows it rounded; otherwise
// what the bar shows (moved by the user or by Qt), read as the distance from
// the content's start.
double readOffset(const QScrollBar *bar, bool mirrored, double *stored)
{
    // In a right-to-left layout the bar runs the other way: with a maximum of 100 and a value of
    // 30, the offset from the content's start is 70.
    const int shown = mirrored ? bar->maximum() - bar->value() : bar->value();
    // The bar holds whole numbers only, so the fraction lives in the stored value. A stored 10.4
    // survives while the bar shows 10; once the bar shows 12, the result is 12. An offset stored
    // beyond the bar's range is likewise replaced by the bar's limit at the next read.
    if (std::round(*stored) != shown)
        *stored = shown;
    return *stored;
}

void setBarOffset(QScrollBar *bar, double offset, bool mirrored)
{
    // Clamped while still a double: an offset past the int range (or NaN)
    // has no int to convert to.
    double clamped = std::round(offset);
    // Written as a negation because every comparison with NaN is false: NaN fails the test and
    // ends up at the minimum.
    if (!(clamped >= bar->minimum()))
        clamped = bar->minimum();
    else if (clamped > bar->maximum())
        clamped = bar->maximum();
    const int value = int(clamped);
    // Must mirror in the same way as readOffset, or a value written would be read back as a
    // different one.
    bar->setValue(mirrored ? bar->maximum() - value : value);
}

} // namespace

// The area owns this object through a unique_ptr, so the pointer back to it is not owning.
KineticSupport::KineticSupport(AbstractScrollArea *scrollArea)
    : area(scrollArea)
{ }

// Destroying a running animation cannot reach the updateState override below, so animationStopped
// is not called and the cursor has to be handled here.
KineticSupport::~KineticSupport()
{
    // Switched off in the middle of a zoom: the closed hand goes with it.
    if (cursorSet)
        QGuiApplication::restoreOverrideCursor();
}

// Zooms from the current factor, so a further wheel step during a zoom carries on from where the
// content is. The content point to hold is taken only when no zoom is running: later steps keep
// the first point and just move the place where it is shown.
void KineticSupport::startScalling(double factor, const QPointF &point)
{
    anchor = point;
    if (scaleAnimation.state() != QAbstractAnimation::Running)
        to = area->mapToViewport(anchor);
    startAnimation(&scaleAnimation, area->scaleFactor(), factor);
}

// Applies one zoom step and returns false only when the area refuses the factor, which makes
// ScaleAnimation stop. A skipped step returns true, so the animation goes on.
bool KineticSupport::updateScalling(double value)
{
    const double s0 = scaleAnimation.startValue().toDouble();
    const double s1 = scaleAnimation.endValue().toDouble();
    const double current = area->scaleFactor();
    // The user has already gone further than this step.
    if ((s0 > s1 && current < value) || (s0 <= s1 && current > value))
        return true;
    if (current == value)
        return true;
    if (!area->setScaleFactor(value))
        return false;
    // While a scroll runs too, this step uses the scroll's own progress, so both animations ask
    // for the same position instead of pulling against each other.
    if (scrollAnimation.state() == QAbstractAnimation::Running) {
        const double t = scrollAnimation.currentValue().toDouble();
        area->scrollToViewport(from + t * (to - from), anchor);
    } else {
        area->scrollToViewport(to, anchor);
    }
    return true;
}

// Animates a progress from 0 to 1, not a position. from, to and anchor must be set before, as the
// steps read them.
void KineticSupport::restartScrolling()
{
    startAnimation(&scrollAnimation, 0.0, 1.0);
}

void KineticSupport::updateScrolling(double t)
{
    // The content point moves in a straight line from from to to: between 100 and 300, a t of 0.25
    // puts 150 under the anchor.
    area->scrollToViewport(from + t * (to - from), anchor);
}

void KineticSupport::animationStopped()
{
    // Zoom and scroll can run together. The first one to end leaves the cleanup to the other, so
    // the cursor stays until both have stopped.
    if (scrollAnimation.state() == QAbstractAnimation::Running || scaleAnimation.state() == QAbstractAnimation::Running)
        return;
    // Only the cursor this area pushed is popped: a host's wait cursor stays.
    if (cursorSet) {
        // Cleared along with the pop, so neither a later stop nor the destructor pops a second
        // time.
        cursorSet = false;
        QGuiApplication::restoreOverrideCursor();
    }
    area->invalidate();
}

// Override cursors form one stack for the whole application. An existing one is left alone, this
// object's own included, so repeated mouse moves push just once and a single pop is enough.
void KineticSupport::setPanCursor()
{
    if (QGuiApplication::overrideCursor() != nullptr)
        return;
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    cursorSet = true;
}

void KineticSupport::Animation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Reached both when the animation runs out and when it is stopped by a call, including the
    // stop at the start of a restart.
    if (newState == QAbstractAnimation::Stopped)
        m_kinetic->animationStopped();
}

void KineticSupport::ScrollAnimation::updateCurrentValue(const QVariant &value)
{
    // Values set up while stopped are no steps.
    if (state() == QAbstractAnimation::Stopped)
        return;
    m_kinetic->updateScrolling(value.toDouble());
}

void KineticSupport::ScaleAnimation::updateCurrentValue(const QVariant &value)
{
    if (state() == QAbstractAnimation::Stopped)
        return;
    if (!m_kinetic->updateScalling(value.toDouble()))
        stop();
}

AbstractScrollAreaPrivate::~AbstractScrollAreaPrivate() = default;

// Keeps three things between events: the last finger positions in lastLine, the fingers' positions
// at the start of a pinch in startLine, and the factor that pinch began with in scale. Returns
// false, with the event ignored, only when it carries no points and is not a cancel.
bool AbstractScrollAreaPrivate::touchEvent(QTouchEvent *event)
{
    Q_Q(AbstractScrollArea);
    event->ignore();
    const QList<QEventPoint> &points = event->points();
    if (event->type() == QEvent::TouchCancel) {
        // Only a sequence that began has a place to go back to.
        if (touching) {
            touching = false;
            // The scale goes back before the offsets, because those were recorded at that scale.
            q->setScaleFactor(scaleAtBegin);
            q->scrollTo(hOffsetAtBegin, vOffsetAtBegin);
        }
        event->accept();
        return true;
    }
    // Nothing to follow without a finger.
    if (points.isEmpty())
        return false;

    const QPointF p0 = points.at(0).position();
    // A single finger is stored as a line with equal ends, which is how the next event tells
    // whether one or two fingers were down.
    const QPointF p1 = points.size() > 1 ? points.at(1).position() : p0;
    if (event->type() == QEvent::TouchBegin) {
        scale = scaleAtBegin = q->scaleFactor();
        hOffsetAtBegin = q->horizontalOffset();
        vOffsetAtBegin = q->verticalOffset();
        startLine = QLineF();
        lastLine = QLineF(p0, p1);
        touching = true;
    } else if (points.size() == 1) {
        // Pan: the content under the previous finger position follows the finger.
        if (!fuzzyEqual(lastLine.p1(), lastLine.p2()))
            lastLine = QLineF(p0, p0);
        // The offset changes by the finger's movement in reverse: at offset 50, a finger going
        // from 200 to 190 gives 50 + 200 - 190 = 60.
        q->scrollToViewport(q->mapToViewport(lastLine.p1()), p0);
        startLine = QLineF();
        lastLine = QLineF(p0, p0);
        // Together with the cleared startLine this makes a second finger put down later begin a
        // new pinch at the factor now in effect.
        scale = q->scaleFactor();
    } else {
        // Pinch, anchored at the finger that moved less.
        const QLineF newLine(p0, p1);
        // Two fingers on one spot give no measure to scale by; the pinch
        // starts once they are apart.
        if (isNullLine(startLine) || qFuzzyIsNull(startLine.length()))
            startLine = newLine;
        const double moved0 = QLineF(lastLine.p1(), p0).length();
        const double moved1 = QLineF(lastLine.p2(), p1).length();
        const QPointF anchor = moved1 > moved0 ? p0 : p1;
        // Read before the factor changes, since an override of setScaleFactor may move the scroll
        // bars.
        const QPointF v = q->mapToViewport(anchor);
        // Measured against the start of the pinch, not the previous event, so rounding does not
        // add up: fingers 100 apart at factor 1.5 and now 200 apart give 3. The first pinch event
        // has a ratio of 1 and changes nothing.
        if (!qFuzzyIsNull(startLine.length()))
            q->setScaleFactor(newLine.length() / startLine.length() * scale);
        q->scrollToViewport(v, anchor);
        lastLine = newLine;
    }
    // The last positions have been applied by now. Once touching is cleared, a later cancel no
    // longer restores anything.
    if (event->type() == QEvent::TouchEnd)
        touching = false;
    event->accept();
    return true;
}

AbstractScrollArea::AbstractScrollArea(QWidget *parent)
    : QAbstractScrollArea(parent)
    , zvl_d_AbstractScrollArea(new AbstractScrollAreaPrivate(this))
{
    // Touch panning is done in touchEvent; with Qt's pan gesture grabbed as well, one movement
    // could be handled twice.
    viewport()->ungrabGesture(Qt::PanGesture);
    // The bars no longer promise to fill all their pixels, so Qt paints what lies behind them
    // first.
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

AbstractScrollArea::~AbstractScrollArea()
{
}

// Handles viewports set later on. The base constructor cannot call this override, which is why the
// constructor above ungrabs the gesture itself.
void AbstractScrollArea::setupViewport(QWidget *viewport)
{
    QAbstractScrollArea::setupViewport(viewport);
    if (viewport != nullptr)
        viewport->ungrabGesture(Qt::PanGesture);
}

QSize AbstractScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

void AbstractScrollArea::invalidate(const QRect &rect)
{
    // An empty rectangle, such as a default QRect, stands for the whole viewport.
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        viewport()->update();
    else
        viewport()->update(rect);
}

double AbstractScrollArea::scaleFactor() const
{
    return 1.0;
}

// The base area has no zoom: it refuses every factor, and a zoom animation therefore ends at its
// first real step. A subclass that zooms must override this together with scaleFactor().
bool AbstractScrollArea::setScaleFactor(double)
{
    return false;
}

bool AbstractScrollArea::isScrollBarsTransparent() const
{
    return verticalScrollBar()->property("zvl_transient").toBool();
}

void AbstractScrollArea::setScrollBarsTransparent(bool transparent)
{
    // An invalid QVariant removes the dynamic property instead of storing false.
    const QVariant value = transparent ? QVariant(true) : QVariant();
    horizontalScrollBar()->setProperty("zvl_transient", value);
    verticalScrollBar()->setProperty("zvl_transient", value);
    // Setting a dynamic property does not restyle a widget; the event makes the bars take notice.
    // sendEvent delivers at once and does not take ownership, so one event on the stack serves
    // both.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(horizontalScrollBar(), &change);
    QCoreApplication::sendEvent(verticalScrollBar(), &change);
}

bool AbstractScrollArea::isKineticAnimationEnabled() const
{
    Q_D(const AbstractScrollArea);
    return d->kinetic != nullptr;
}

void AbstractScrollArea::setKineticAnimationEnabled(bool enabled)
{
    Q_D(AbstractScrollArea);
    if (enabled == isKineticAnimationEnabled())
        return;
    if (enabled) {
        d->kinetic = std::make_unique<KineticSupport>(this);
    } else {
        // Drops running animations where they are: the area keeps the offset and factor reached so
        // far.
        d->kinetic.reset();
    }
}

double AbstractScrollArea::horizontalOffset() const
{
    // The offset read is kept: a cache, not a change of the area.
    auto *d = const_cast<AbstractScrollAreaPrivate *>(d_func());
    return readOffset(horizontalScrollBar(), layoutDirection() == Qt::RightToLeft, &d->hOffset);
}

double AbstractScrollArea::verticalOffset() const
{
    // The offset read is kept: a cache, not a change of the area.
    auto *d = const_cast<AbstractScrollAreaPrivate *>(d_func());
    return readOffset(verticalScrollBar(), false, &d->vOffset);
}

void AbstractScrollArea::setHorizontalOffset(double offset)
{
    Q_D(AbstractScrollArea);
    // Stored before the bar moves, because setValue can call code that reads the offset straight
    // away, and that read should find the fraction.
    d->hOffset = offset;
    setBarOffset(horizontalScrollBar(), offset, layoutDirection() == Qt::RightToLeft);
}

void AbstractScrollArea::setVerticalOffset(double offset)
{
    Q_D(AbstractScrollArea);
    d->vOffset = offset;
    setBarOffset(verticalScrollBar(), offset, false);
}

// Adds the scroll offset to a position in the visible area: at offset 300, local 20 is content
// position 320. mapFromViewport is the inverse.
QPointF AbstractScrollArea::mapToViewport(const QPointF &localPosition)
{
    return localPosition + QPointF(horizontalOffset(), verticalOffset());
}

QPointF AbstractScrollArea::mapFromViewport(const QPointF &viewportPosition)
{
    return viewportPosition - QPointF(horizontalOffset(), verticalOffset());
}

void AbstractScrollArea::scrollTo(double x, double y)
{
    bool changed = false;
    if (x != horizontalOffset()) {
        setHorizontalOffset(x);
        changed = true;
    }
    if (y != verticalOffset()) {
        setVerticalOffset(y);
        changed = true;
    }
    // A change from 10.2 to 10.4 leaves the bar at 10, so the bar announces nothing and the
    // repaint has to be asked for here.
    if (changed)
        invalidate();
}

// Scrolls so that the content point appears at the local position, and returns whether a scroll
// was needed. The fuzzy comparison keeps rounding noise from causing a repaint on each animation
// step.
bool AbstractScrollArea::scrollToViewport(const QPointF &viewportPosition, const QPointF &localPosition)
{
    const QPointF wanted = viewportPosition - localPosition;
    if (fuzzyEqual(wanted, QPointF(horizontalOffset(), verticalOffset())))
        return false;
    scrollTo(wanted.x(), wanted.y());
    return true;
}

void AbstractScrollArea::scrollAndScale(const QPointF &viewportPosition, const QPointF &localPosition, double factor)
{
    Q_D(AbstractScrollArea);
    KineticSupport *kinetic = d->kinetic.get();
    if (kinetic == nullptr) {
        setScaleFactor(factor);
        scrollToViewport(viewportPosition, localPosition);
        return;
    }
    // Called first because it can set to from the current view; the lines below then replace that
    // with the requested target. The scroll starts last, once from, to and anchor are complete.
    kinetic->startScalling(factor, localPosition);
    kinetic->anchor = localPosition;
    kinetic->from = mapToViewport(localPosition);
    kinetic->to = viewportPosition;
    kinetic->restartScrolling();
}

void AbstractScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(AbstractScrollArea);
    KineticSupport *kinetic = d->kinetic.get();
    // The pointer steers only a zoom running alone. During a scroll the anchor must stay, because
    // from and to were computed for it.
    if (kinetic == nullptr || kinetic->scaleAnimation.state() != QAbstractAnimation::Running
        || kinetic->scrollAnimation.state() == QAbstractAnimation::Running) {
        return;
    }
    kinetic->setPanCursor();
    // A running zoom follows the pointer.
    kinetic->anchor = event->position();
}

void AbstractScrollArea::wheelEvent(QWheelEvent *event)
{
    Q_D(AbstractScrollArea);
    KineticSupport *kinetic = d->kinetic.get();
    if (kinetic == nullptr) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->ignore();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier) {
        int delta = event->angleDelta().y();
        // Undoes the system's reversed scrolling, so the direction follows the wheel itself.
        if (event->inverted())
            delta = -delta;
        const double scale = scaleFactor();
        // The step is proportional to the current factor: a usual notch of 120 adds 36 percent, so
        // 1 becomes 1.36 and 2 becomes 2.72.
        kinetic->startScalling(scale + delta * scale * 0.003, event->position());
        event->accept();
    } else if (modifiers == Qt::NoModifier) {
        QPointF delta = event->angleDelta();
        if (event->inverted())
            delta = -delta;
        kinetic->anchor = event->position();
        // A notch of 120 upwards at offset 300 aims for offset 180. Both ends are taken from the
        // present offset, so a notch during a running scroll starts from where the content is and
        // drops the rest of the earlier movement.
        kinetic->to = mapToViewport(kinetic->anchor - delta);
        kinetic->from = mapToViewport(kinetic->anchor);
        kinetic->restartScrolling();
        event->accept();
    } else {
        QAbstractScrollArea::wheelEvent(event);
    }
}

bool AbstractScrollArea::viewportEvent(QEvent *event)
{
    Q_D(AbstractScrollArea);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // A touch sequence the viewport accepted owns the pointer meanwhile.
        if (viewport()->testAttribute(Qt::WA_WState_AcceptedTouchBeginEvent)) {
            // Accepting the event and returning true ends its handling here, so mouse events made
            // from the same touch do not move the content again.
            event->accept();
            return true;
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return d->touchEvent(static_cast<QTouchEvent *>(event));
    default: break;
    }
    // The base class passes ordinary mouse and wheel events on to mouseMoveEvent and wheelEvent
    // above.
    return QAbstractScrollArea::viewportEvent(event);
}
