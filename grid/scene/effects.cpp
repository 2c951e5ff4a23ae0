// SPDX-License-Identifier: MIT
#include "effects.h"

#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <zarvelgridlogging_p.h>

#include <QtCore/qcoreevent.h>
#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qwidget.h>

namespace
{
// One tick drives every running effect of a control.
constexpr int EffectsTickInterval = 15;

EffectAbstract::Clock effectsClock = nullptr;
} // namespace

// --- EffectAbstract ------------------------------------------------------

EffectAbstract::EffectAbstract(GraphicPrimitive *primitive)
    : m_primitive(primitive)
{ }

EffectAbstract::~EffectAbstract()
{
    if (m_owner)
        m_owner->forget(this);
}

void EffectAbstract::startEffect(int duration)
{
    m_duration = duration;
    m_startTime = currentTime();
    m_active = true;
}

double EffectAbstract::nextFactor()
{
    if (m_duration > 0) {
        const qint64 now = currentTime();
        // An injected clock may step back; the effect then starts over.
        if (m_startTime < 0 || now < m_startTime)
            m_startTime = now;
        const qint64 elapsed = now - m_startTime;
        if (elapsed < m_duration)
            return double(elapsed) / double(m_duration);
    }
    // A factor of 1 ends the effect, also when it is reached exactly: a
    // timeout would otherwise fire at this tick and again at the next.
    m_active = false;
    return 1.0;
}

qint64 EffectAbstract::currentTime()
{
    return effectsClock ? effectsClock() : QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

void EffectAbstract::setClock(Clock clock)
{
    effectsClock = clock;
}

// --- SmoothEffect --------------------------------------------------------

SmoothEffect::SmoothEffect(GraphicPrimitive *primitive)
    : EffectAbstract(primitive)
{ }

void SmoothEffect::startEffect(int duration)
{
    EffectAbstract::startEffect(duration);
    m_bufferSize = QSize(0, 0);
    m_buffer = QImage();
}

void SmoothEffect::execute()
{
    GraphicPrimitive *p = primitive();
    if (!p || !owner())
        return;
    // The whole primitive, borders included: its paintEvent paints from the
    // outer corner.
    const QPoint corner = p->mapToSite(QPoint(-p->borderLeft(), -p->borderTop()));
    owner()->m_dirty += QRect(corner, QSize(p->width(), p->height()));
    // Time ends the effect even when nothing paints the primitive (its
    // control hidden); the repaint asked for above then finds no effect
    // and paints the final look.
    nextFactor();
}

void SmoothEffect::setPaintBuffer(const QImage &image)
{
    m_buffer = image.copy();
    m_bufferSize = m_buffer.size();
}

void SmoothEffect::setPaintBufferSize(int width, int height)
{
    m_bufferSize = QSize(width, height);
}

QImage *SmoothEffect::paintBuffer()
{
    if (m_buffer.size() != m_bufferSize) {
        m_buffer = m_bufferSize.isEmpty() ? QImage() : QImage(m_bufferSize, QImage::Format_ARGB32_Premultiplied);
        m_buffer.fill(Qt::transparent);
    }
    return &m_buffer;
}

void SmoothEffect::drawBuffer(QPainter *painter, double opacity)
{
    const double previous = painter->opacity();
    painter->setOpacity(opacity);
    painter->drawImage(QRect(QPoint(0, 0), m_buffer.size()), m_buffer);
    painter->setOpacity(previous);
}

void SmoothEffect::paintTo(QPainter *painter)
{
    const double factor = nextFactor();
    if (!painter || m_bufferSize.isEmpty())
        return;
    drawBuffer(painter, (1.0 - factor) * painter->opacity());
}

void SmoothEffect::paintToCurrent(QPainter *painter, double &factor)
{
    factor = nextFactor();
    if (!painter || m_bufferSize.isEmpty())
        return;
    drawBuffer(painter, factor);
}

// --- TimeoutEffect -------------------------------------------------------

TimeoutEffect::TimeoutEffect(GraphicPrimitive *primitive)
    : EffectAbstract(primitive)
{ }

void TimeoutEffect::execute()
{
    // The handler may stop or delete this effect: nothing of it is read after.
    if (nextFactor() >= 1.0 && primitive())
        primitive()->timeoutEvent();
}

// --- Effects -------------------------------------------------------------

Effects::Effects(QWidget *widget)
    : m_widget(widget)
{ }

Effects::~Effects()
{
    for (Table *table : { &m_smoothEffects, &m_timeoutEffects }) {
        // Each effect leaves its table through forget().
        while (!table->isEmpty())
            delete table->begin().value();
    }
    m_timer.stop();
}

void Effects::runEffect(Table &table, EffectAbstract *effect)
{
    if (!effect)
        return;
    GraphicPrimitive *p = effect->m_primitive;
    // Only this control's deletion notice stops the effect with its
    // primitive; a stranger's effect would outlive it.
    if (p && static_cast<QWidget *>(p->control()) != m_widget) {
        qCWarning(lcZarvelGrid, "Effects::run: the primitive belongs to another control");
        return;
    }
    EffectAbstract *current = table.value(p);
    if (current == effect) {
        effect->startEffect(effect->duration());
        return;
    }
    if (effect->m_owner) {
        Effects *previousOwner = effect->m_owner;
        previousOwner->forget(effect);
        previousOwner->stopTimerWhenIdle();
    }
    delete current;
    effect->m_owner = this;
    effect->m_active = true;
    table.insert(p, effect);
    if (!m_timer.isActive())
        m_timer.start(EffectsTickInterval, Qt::CoarseTimer, this);
}

void Effects::run(SmoothEffect *effect)
{
    runEffect(m_smoothEffects, effect);
}

void Effects::run(TimeoutEffect *effect)
{
    runEffect(m_timeoutEffects, effect);
}

void Effects::stopEffect(EffectAbstract *effect)
{
    if (!effect)
        return;
    delete effect; // leaves the tables through forget()
    stopTimerWhenIdle();
}

void Effects::stop(SmoothEffect *effect)
{
    stopEffect(effect);
}

void Effects::stop(TimeoutEffect *effect)
{
    stopEffect(effect);
}

void Effects::forget(EffectAbstract *effect)
{
    if (effect->m_owner != this)
        return;
    GraphicPrimitive *p = effect->m_primitive;
    if (m_smoothEffects.value(p) == effect)
        m_smoothEffects.remove(p);
    if (m_timeoutEffects.value(p) == effect)
        m_timeoutEffects.remove(p);
    for (QList<EffectAbstract *> *walk : std::as_const(m_walks)) {
        const qsizetype index = walk->indexOf(effect);
        if (index >= 0)
            walk->replace(index, nullptr);
    }
    effect->m_owner = nullptr;
}

SmoothEffect *Effects::findEffect(GraphicPrimitive *primitive) const
{
    return static_cast<SmoothEffect *>(m_smoothEffects.value(primitive));
}

void Effects::timeout(GraphicPrimitive *primitive, int milliseconds)
{
    auto *effect = static_cast<TimeoutEffect *>(m_timeoutEffects.value(primitive));
    if (!effect) {
        effect = new TimeoutEffect(primitive);
        run(effect);
        if (effect->owner() != this) {
            delete effect;
            return;
        }
    }
    effect->startEffect(milliseconds);
}

void Effects::stopAnyEffects(GraphicPrimitive *primitive)
{
    stop(findEffect(primitive));
    stop(static_cast<TimeoutEffect *>(m_timeoutEffects.value(primitive)));
}

void Effects::update(bool smooth)
{
    // Handlers run from execute() start, stop and delete effects, primitives
    // and even the control: the walk goes over a copy that forget() keeps
    // current, and nothing of this driver is read once it is gone.
    QList<EffectAbstract *> walk = (smooth ? m_smoothEffects : m_timeoutEffects).values();
    m_walks.append(&walk);
    const QPointer<Effects> self(this);
    for (qsizetype i = 0; i < walk.size(); ++i) {
        EffectAbstract *effect = walk.at(i);
        if (!effect)
            continue;
        GraphicPrimitive *p = effect->m_primitive;
        if (p && !p->visibleOnScreen()) {
            delete effect;
            continue;
        }
        if (p)
            effect->execute();
        else
            effect->nextFactor();
        if (!self)
            return;
        effect = walk.at(i);
        if (effect && !effect->isActive())
            delete effect;
    }
    m_walks.removeOne(&walk);
    stopTimerWhenIdle();
}

void Effects::stopTimerWhenIdle()
{
    if (m_smoothEffects.isEmpty() && m_timeoutEffects.isEmpty())
        m_timer.stop();
}

bool Effects::event(QEvent *event)
{
    if (event->type() != QEvent::Timer || static_cast<QTimerEvent *>(event)->timerId() != m_timer.timerId())
        return QObject::event(event);
    event->accept();
    m_dirty = QRegion();
    const QPointer<Effects> self(this);
    update(false);
    if (!self)
        return true;
    update(true);
    if (!self)
        return true;
    if (!m_dirty.isEmpty() && m_widget) {
        const auto *control = qobject_cast<const GraphicControl *>(m_widget);
        m_widget->update(control ? control->visualRect(m_dirty.boundingRect()) : m_dirty.boundingRect());
    }
    return true;
}
