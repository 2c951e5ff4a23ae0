/*
 * Turns the time since a start time and delay into an alpha from 0 to 1, and marks the animation
 * as stopped once its duration has passed.
 */
#include "zarvelanimation_p.h"

ZarvelAnimation::ZarvelAnimation(QObject *target)
    : m_target(target)
{
}

ZarvelAnimation::~ZarvelAnimation()
{
    m_target = nullptr;
}

void ZarvelAnimation::setObject(QObject *target)
{
    m_target = target;
}

double ZarvelAnimation::currentAlpha()
{
    if (m_duration <= 0) {
        setRunning(false);
        return 0.0;
    }
    const QTime now = QTime::currentTime();
    const QTime begin = m_startTime.addMSecs(m_delay);
    if (now < begin)
        return 0.0;
    const int elapsed = begin.msecsTo(now);
    if (elapsed > m_duration) {
        setRunning(false);
        return 1.0;
    }
    // With delay 100 and duration 450, 325 ms after the start gives 225 / 450 = 0.5.
    return double(elapsed) / m_duration;
}

void ZarvelAnimation::paint(QPainter *, const QStyleOption *)
{
}

void ZarvelAnimation::setRunning(bool running)
{
    m_running = running;
}
