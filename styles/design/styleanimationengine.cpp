// SPDX-License-Identifier: MIT
#include "styleanimationengine.h"

#include "styleobject.h"
#include "styleobjectpaintinfo.h"
#include "styleobjecttree.h"

#include <QtCore/qcoreevent.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qpointer.h>

#include <chrono>

namespace kx
{

namespace
{
// Runs the time-based fades of components and decides when each one ends. startAnimation hands a
// new animation to the component's paint info, which owns it, and files it in a hash that drives
// one shared timer. Each tick first lets an animation check its age, then tells the tree, and ends
// the animation when its time is up or the tree answers false. The clock below is shared by all
// animations, so replacing it also shifts those already running.
StyleAnimation::TimeSource timeSource = nullptr;

qint64 monotonicTime()
{
    // Started by the first call, so times count from that moment; only differences between two
    // readings mean anything.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Gives null for a null object and for anything but a component; the cast relies on that type
// check.
StyleComponentPaintInfo *componentInfo(const StyleObject *object)
{
    if (object == nullptr || object->type() != StyleObjectID::ComponentType)
        return nullptr;
    return static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(object));
}
} // namespace

qint64 StyleAnimation::currentTime()
{
    return timeSource != nullptr ? timeSource() : monotonicTime();
}

void StyleAnimation::setTimeSource(TimeSource source)
{
    timeSource = source;
}

double StyleAnimation::currentAlpha() const
{
    if (m_duration <= 0)
        return 0.0;
    // With start 1000, delay 100 and duration 250, the result is 0 up to 1100, 0.5 at 1225 and 1
    // from 1350 on.
    const qint64 begin = m_startTime + m_delay;
    const qint64 now = currentTime();
    if (begin > now)
        return 0.0;
    const qint64 elapsed = now - begin;
    if (elapsed > m_duration)
        return 1.0;
    return double(elapsed) / double(m_duration);
}

void StyleAnimation::timeout()
{
    const qint64 begin = m_startTime + m_delay;
    const qint64 now = currentTime();
    // The comparison is strict: at exactly the full duration the fade has reached 1 but still
    // counts as running, and it ends at the first tick after that.
    if (begin <= now && now - begin > m_duration)
        m_running = false;
}

StyleAnimationEngine::StyleAnimationEngine(StyleObjectTree *tree)
    : m_tree(tree)
{ }

StyleAnimationEngine::~StyleAnimationEngine()
{
    m_timer.stop();
    // The animations belong to the components' paint caches.
    m_animations.clear();
}

void StyleAnimationEngine::setEnabled(bool enabled)
{
    // Only new starts are refused while disabled; animations already running keep ticking to their
    // end.
    m_enabled = enabled;
}

bool StyleAnimationEngine::isEnabled() const
{
    return m_enabled;
}

// Walks from the object up to the root. One component on the way whose last state index is -1
// blocks the start, so a nested component cannot fade inside such a parent.
bool StyleAnimationEngine::canStartComponentAnimation(StyleObject *object)
{
    for (StyleObject *o = object; o != nullptr; o = o->parentObject()) {
        if (o->type() != StyleObjectID::ComponentType)
            continue;
        const StyleComponentPaintInfo *info = componentInfo(o);
        if (info == nullptr || info->lastStateIndex == -1)
            return false;
    }
    return true;
}

bool StyleAnimationEngine::initialized(StyleObject *object, StyleAnimation *animation)
{
    StyleComponentPaintInfo *info = componentInfo(object);
    if (info == nullptr || animation == nullptr || !canStartComponentAnimation(object))
        return false;
    // The index must be read before it is reset below, as it names the state to fade from. While
    // it stays -1, canStartComponentAnimation refuses this component and those nested in it.
    static_cast<StyleComponentAnimation *>(animation)->setPreviousStateIndex(info->lastStateIndex);
    info->animation = animation;
    info->lastStateIndex = -1;
    return true;
}

void StyleAnimationEngine::finalized(StyleObject *object, StyleAnimation *)
{
    StyleComponentPaintInfo *info = componentInfo(object);
    if (info == nullptr)
        return;
    // Deletes the animation held by the paint info, so callers must not touch their own pointer to
    // it afterwards.
    delete info->animation;
    info->animation = nullptr;
}

void StyleAnimationEngine::startAnimation(StyleObject *object)
{
    if (!isEnabled() || object == nullptr || object->type() != StyleObjectID::ComponentType)
        return;
    // The old animation goes first, even if the new one is then refused.
    stopAnimation(object);
    auto *animation = new StyleComponentAnimation;
    if (!initialized(object, animation)) {
        // A refused animation was never handed to the paint info, so it is still owned here.
        delete animation;
        return;
    }
    animation->setStartTime(StyleAnimation::currentTime());
    animation->setRunning(true);
    m_animations.insert(object, animation);
    // A timer that is already active is left alone, since restarting it would delay the tick of
    // the other animations.
    if (!m_animations.isEmpty() && !m_timer.isActive())
        m_timer.start(std::chrono::milliseconds(TickInterval), Qt::CoarseTimer, this);
}

void StyleAnimationEngine::stopAnimation(StyleObject *object)
{
    auto it = m_animations.find(object);
    if (it == m_animations.end())
        return;
    StyleAnimation *animation = it.value();
    // The entry leaves the hash before the animation is deleted, so the hash never holds a
    // dangling pointer.
    m_animations.erase(it);
    finalized(object, animation);
}

void StyleAnimationEngine::doTimer()
{
    // The tree's answer reaches host code, which may stop animations, delete
    // components or the tree with this engine: walk a copy, look every entry
    // up again, and stop when this engine is gone.
    const QPointer<QObject> alive(this);
    const QList<StyleObject *> objects = m_animations.keys();
    for (StyleObject *object : objects) {
        StyleAnimation *animation = m_animations.value(object);
        if (animation == nullptr)
            continue;
        // Only clears the running flag; the tree is still told below, so it can paint the final
        // state.
        animation->timeout();
        const bool repainted = m_tree != nullptr && m_tree->animationUpdated(object);
        if (alive.isNull())
            return;
        // Compares pointers without following the old one, which may have been deleted during the
        // call.
        if (m_animations.value(object) != animation)
            continue;
        if (!repainted)
            animation->setRunning(false);
        if (!animation->isRunning()) {
            m_animations.remove(object);
            finalized(object, animation);
        }
    }
    // stopAnimation leaves the timer running, so an emptied hash is noticed here at the next tick.
    if (m_animations.isEmpty() && m_timer.isActive())
        m_timer.stop();
}

bool StyleAnimationEngine::event(QEvent *event)
{
    if (event->type() == QEvent::Timer && static_cast<QTimerEvent *>(event)->timerId() == m_timer.timerId()) {
        doTimer();
        event->accept();
        return true;
    }
    return QObject::event(event);
}

} // namespace kx
