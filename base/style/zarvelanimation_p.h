#ifndef ZARVELANIMATION_P_H
#define ZARVELANIMATION_P_H

#include <zarvelbase_global.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOption;
QT_END_NAMESPACE

// One running style animation of one target; the style's list owns it.
class ZARVEL_BASE_EXPORT ZarvelAnimation : public QObject
{
public:
    explicit ZarvelAnimation(QObject *target);
    ~ZarvelAnimation() override;

    QObject *target() const { return m_target; }
    void setObject(QObject *target);

    QTime startTime() const { return m_startTime; }
    void setStartTime(const QTime &time) { m_startTime = time; }
    bool isRunning() const { return m_running; }
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }
    int delay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }

    double currentAlpha();

    virtual void paint(QPainter *painter, const QStyleOption *option);
    virtual void setRunning(bool running);

private:
    QTime m_startTime;
    // Guarded: the target may be destroyed while its animation still runs.
    QPointer<QObject> m_target;
    bool m_running = false;
    int m_duration = 450;
    int m_delay = 0;
};

#endif // ZARVELANIMATION_P_H
