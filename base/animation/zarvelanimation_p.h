// SPDX-License-Identifier: MIT
#ifndef ZARVELANIMATION_P_H
#define ZARVELANIMATION_P_H

#include <zarvelbase_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOption;
class QRect;
QT_END_NAMESPACE

// One running style animation for one target object. The style's timer asks
// the target to repaint; the painting code then asks the animation for its
// current frame. Time is read from a monotonic clock so that an animation
// never stalls when the wall clock jumps (midnight, clock adjustments).
class ZARVEL_BASE_EXPORT ZarvelAnimation : public QObject
{
public:
    // Milliseconds on a monotonic scale; only differences matter.
    using Clock = qint64 (*)();

    explicit ZarvelAnimation(QObject *target);
    ~ZarvelAnimation() override;

    QObject *target() const { return m_target.data(); }
    void setObject(QObject *target);
    // True when a target was given and has since been destroyed.
    bool isTargetLost() const { return m_hadTarget && m_target.isNull(); }

    qint64 startTime() const { return m_startTime; }
    void setStartTime(qint64 msecs) { m_startTime = msecs; }
    // Restarts the clock of the animation and marks it running.
    void restart();

    bool isRunning() const { return m_running; }
    virtual void setRunning(bool running);

    int duration() const { return m_duration; }
    void setDuration(int msecs) { m_duration = msecs; }
    int delay() const { return m_delay; }
    void setDelay(int msecs) { m_delay = msecs; }

    // Progress in [0, 1]; clears the running flag once the animation is over.
    double currentAlpha();

    virtual void paint(QPainter *painter, const QStyleOption *option);

    // The clock every animation reads. Tests replace it to step time by hand;
    // null restores the monotonic default.
    static qint64 currentTime();
    static void setClock(Clock clock);

private:
    Q_DISABLE_COPY_MOVE(ZarvelAnimation)
    qint64 m_startTime = -1;
    QPointer<QObject> m_target;
    bool m_hadTarget = false;
    bool m_running = false;
    int m_duration = 450;
    int m_delay = 0;
};

// Cross-fade from the look of an element in its old state to its new one.
class ZARVEL_BASE_EXPORT ZarvelTransition : public ZarvelAnimation
{
public:
    explicit ZarvelTransition(QObject *target);

    const QImage &startImage() const { return m_startImage; }
    void setStartImage(const QImage &image) { m_startImage = image; }
    const QImage &endImage() const { return m_endImage; }
    void setEndImage(const QImage &image) { m_endImage = image; }

    void paint(QPainter *painter, const QStyleOption *option) override;
    void drawBlendedImage(QPainter *painter, const QRect &rect, double alpha);

private:
    QImage m_startImage;
    QImage m_endImage;
    QImage m_blendBuffer;
};

// Fade of a transient scroll bar: rising widens it under the pointer, falling
// holds it visible for a while and then fades it out.
class ZARVEL_BASE_EXPORT ScrollbarAnimation : public ZarvelAnimation
{
public:
    ScrollbarAnimation(bool rising, QObject *target);
    ~ScrollbarAnimation() override;

    bool isRising() const { return m_rising; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    double currentOpacity();

private:
    bool m_rising;
    bool m_active = false;
};

// Glide of a progress bar between two values (fractions of the range), and
// its fade-out once complete.
class ZARVEL_BASE_EXPORT ProgressBarAnimation : public ZarvelAnimation
{
public:
    ProgressBarAnimation(QObject *target, double startValue, double endValue);

    double startValue() const { return m_startValue; }
    double endValue() const { return m_endValue; }
    void setValue(double value);
    double currentValue();
    void setCompleted();
    double currentOpacity();

private:
    double m_startValue;
    double m_endValue;
    double m_currentValue;
};

#endif // ZARVELANIMATION_P_H
