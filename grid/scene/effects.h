// SPDX-License-Identifier: MIT
#ifndef EFFECTS_H
#define EFFECTS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qsize.h>
#include <QtGui/qimage.h>
#include <QtGui/qregion.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

class Effects;
class GraphicPrimitive;

// A short timed effect of one primitive. Time runs on a monotonic clock, so
// an effect neither restarts at midnight nor jumps with the wall clock.
class ZARVEL_GRID_EXPORT EffectAbstract
{
public:
    // Milliseconds on a monotonic scale; only differences matter.
    using Clock = qint64 (*)();

    explicit EffectAbstract(GraphicPrimitive *primitive);
    // A running effect leaves its driver's tables when deleted.
    virtual ~EffectAbstract();

    // Starts (or restarts) the effect for the given number of milliseconds.
    virtual void startEffect(int duration);
    // Advances the effect by one tick of its driver.
    virtual void execute() = 0;

    // Progress in [0, 1], linear in time; the effect stops being active once
    // its duration is over (at once for a duration of 0 or less).
    double nextFactor();
    int duration() const { return m_duration; }
    bool isActive() const { return m_active; }
    GraphicPrimitive *primitive() const { return m_primitive; }
    Effects *owner() const { return m_owner; }

    // The clock every effect reads. Tests replace it to step time by hand;
    // null restores the monotonic default.
    static qint64 currentTime();
    static void setClock(Clock clock);

private:
    friend class Effects;
    EffectAbstract(const EffectAbstract &) = delete;
    EffectAbstract &operator=(const EffectAbstract &) = delete;

    Effects *m_owner = nullptr;
    GraphicPrimitive *m_primitive = nullptr;
    int m_duration = 0;
    bool m_active = false;
    qint64 m_startTime = -1;
};

// Cross-fade of a primitive: its content fades in with nextFactor(), or a
// buffered image of its old look fades out over it.
class ZARVEL_GRID_EXPORT SmoothEffect : public EffectAbstract
{
public:
    explicit SmoothEffect(GraphicPrimitive *primitive);

    void startEffect(int duration) override;
    void execute() override;

    // Copies the image as the buffer to fade out.
    void setPaintBuffer(const QImage &image);
    void setPaintBufferSize(int width, int height);
    QSize paintBufferSize() const { return m_bufferSize; }
    // The buffer at the buffer size, a new transparent image when the size
    // changed; the same size keeps what was painted into it.
    QImage *paintBuffer();
    // Draws the buffer at the painter's origin with the painter's opacity
    // scaled by (1 - factor): the old look fades out.
    void paintTo(QPainter *painter);
    // Draws the buffer with the painter's opacity set to the factor, which is
    // handed back.
    void paintToCurrent(QPainter *painter, double &factor);

private:
    void drawBuffer(QPainter *painter, double opacity);

    QSize m_bufferSize = QSize(-1, -1);
    QImage m_buffer;
};

// Calls the primitive's timeoutEvent() once its time is up.
class ZARVEL_GRID_EXPORT TimeoutEffect : public EffectAbstract
{
public:
    explicit TimeoutEffect(GraphicPrimitive *primitive);

    void execute() override;
};

// The effect driver of one control: one 15 ms tick for all running effects,
// at most one smooth effect and one timeout per primitive, one repaint per
// tick covering every fading primitive.
class ZARVEL_GRID_EXPORT Effects : public QObject
{
    Q_OBJECT
public:
    explicit Effects(QWidget *widget);
    ~Effects() override;

    QWidget *widget() const { return m_widget; }

    // The driver owns a run effect. Another effect of the same kind running
    // for the same primitive is replaced and deleted; the same effect run
    // again is restarted.
    void run(SmoothEffect *effect);
    void run(TimeoutEffect *effect);
    // Removes and deletes the effect.
    void stop(SmoothEffect *effect);
    void stop(TimeoutEffect *effect);
    SmoothEffect *findEffect(GraphicPrimitive *primitive) const;
    // Calls the primitive's timeoutEvent() after the given time; a second
    // call before then restarts the wait.
    void timeout(GraphicPrimitive *primitive, int milliseconds);
    void stopAnyEffects(GraphicPrimitive *primitive);
    // Advances the smooth effects (true) or the timeouts (false) by one tick.
    void update(bool smooth);

    // Whether the tick timer runs.
    bool isTicking() const { return m_timer.isActive(); }

protected:
    bool event(QEvent *event) override;

private:
    friend class EffectAbstract;
    friend class SmoothEffect;

    using Table = QHash<GraphicPrimitive *, EffectAbstract *>;

    void runEffect(Table &table, EffectAbstract *effect);
    void stopEffect(EffectAbstract *effect);
    // Takes the effect out of its table and out of every running walk
    // without deleting it.
    void forget(EffectAbstract *effect);
    void stopTimerWhenIdle();

    QWidget *m_widget = nullptr;
    Table m_smoothEffects;
    Table m_timeoutEffects;
    QBasicTimer m_timer;
    QRegion m_dirty;
    // The effects lists of walks in progress; an effect that goes while a
    // walk runs is cleared from them so the walk never touches it.
    QList<QList<EffectAbstract *> *> m_walks;
};

#endif // EFFECTS_H
