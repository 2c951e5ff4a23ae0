// SPDX-License-Identifier: MIT
#ifndef STYLEANIMATIONS_P_H
#define STYLEANIMATIONS_P_H

#include <zarvelbase_global.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyle;
class QStyleOption;
class QWidget;
QT_END_NAMESPACE

class ZarvelAnimation;

// The running animations of a style, at most one per target, and the single
// coarse timer that drives them. The timer delivers to the receiver (the
// public style object), whose event handler calls doTimer(); it runs only
// while an animation exists.
class ZARVEL_BASE_EXPORT StyleAnimations
{
public:
    static constexpr int TimerInterval = 45;

    explicit StyleAnimations(QObject *timerReceiver = nullptr);
    ~StyleAnimations();

    void setTimerReceiver(QObject *receiver);

    void startAnimation(ZarvelAnimation *animation);
    void stopAnimation(const QObject *target);
    ZarvelAnimation *findAnimation(const QObject *target) const;
    void doTimer();

    const QList<ZarvelAnimation *> &animations() const { return m_animations; }
    int timerId() const { return m_timer.timerId(); }
    bool isTimerActive() const { return m_timer.isActive(); }

    // The state-transition engine: records the state of the option's style
    // object, starts a cross-fade when the change calls for one, and paints
    // the running animation. type: 0 primitive, 1 control, 2 complex control;
    // element is the matching QStyle enum value. True when it painted.
    bool paintTransition(const QStyle *style, bool animationEnabled, int type, int element, const QStyleOption *option,
                         QPainter *painter, const QWidget *widget);

private:
    Q_DISABLE_COPY_MOVE(StyleAnimations)
    void updateTimer();

    QList<ZarvelAnimation *> m_animations;
    QBasicTimer m_timer;
    QPointer<QObject> m_receiver;
};

#endif // STYLEANIMATIONS_P_H
