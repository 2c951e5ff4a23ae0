// SPDX-License-Identifier: MIT
#ifndef STYLEANIMATIONENGINE_H
#define STYLEANIMATIONENGINE_H

#include <QtCore/qbasictimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>

namespace kx
{

class StyleObject;
class StyleObjectTree;

// A fade of known duration. Times are milliseconds of a monotonic clock, so
// that a fade never depends on the time of day (which jumps at midnight and
// when the clock is set).
class StyleAnimation
{
public:
    using TimeSource = qint64 (*)();

    StyleAnimation() = default;

    // The clock every animation reads; a null source restores the monotonic
    // one. Tests and hosts that drive time themselves set their own.
    static qint64 currentTime();
    static void setTimeSource(TimeSource source);

    qint64 startTime() const { return m_startTime; }
    void setStartTime(qint64 time) { m_startTime = time; }
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }
    int delay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }

    // The progress: 0 before the start time plus the delay, rising linearly
    // to 1 over the duration, 1 afterwards; 0 without a duration.
    double currentAlpha() const;
    // Clears the running flag once the animation has outlived its duration.
    void timeout();

private:
    qint64 m_startTime = -1;
    bool m_running = false;
    qint32 m_duration = 250;
    qint32 m_delay = 0;
};

// The cross-fade of a component from the state shown before a switch.
class StyleComponentAnimation : public StyleAnimation
{
public:
    int previousStateIndex() const { return m_previousStateIndex; }
    void setPreviousStateIndex(int index) { m_previousStateIndex = index; }

private:
    qint32 m_previousStateIndex = -1;
};

class IStyleAnimationEngine
{
public:
    virtual ~IStyleAnimationEngine() = default;
    virtual void startAnimation(StyleObject *object) = 0;
    virtual void stopAnimation(StyleObject *object) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

// The tree's animation engine: one animation per component that switches
// state, all ticked by one coarse timer; the tree hears every tick.
class StyleAnimationEngine : public QObject, public IStyleAnimationEngine
{
public:
    // The tick of every running animation.
    static constexpr int TickInterval = 45;

    explicit StyleAnimationEngine(StyleObjectTree *tree);
    ~StyleAnimationEngine() override;

    StyleObjectTree *tree() const { return m_tree; }

    void startAnimation(StyleObject *object) override;
    void stopAnimation(StyleObject *object) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;

    bool canStartComponentAnimation(StyleObject *object);
    bool initialized(StyleObject *object, StyleAnimation *animation);
    void finalized(StyleObject *object, StyleAnimation *animation);
    // One tick; the timer calls it every 45 ms while animations run.
    void doTimer();

    StyleAnimation *animation(StyleObject *object) const { return m_animations.value(object); }
    int animationCount() const { return int(m_animations.size()); }
    bool isTimerActive() const { return m_timer.isActive(); }

protected:
    bool event(QEvent *event) override;

private:
    StyleObjectTree *m_tree;
    QHash<StyleObject *, StyleAnimation *> m_animations;
    QBasicTimer m_timer;
    bool m_enabled = true;
};

} // namespace kx

#endif
