// SPDX-License-Identifier: MIT
#include "zarvelanimation_p.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

namespace
{

qint64 monotonicTime()
{
    // The timer starts on the first call, so that call returns about 0. A start time of 0 is
    // therefore valid, and an animation that has not started is marked by a negative one.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Null selects monotonicTime(). Start times taken under one clock mean nothing under another, so
// swap clocks before restart(), not while an animation runs.
ZarvelAnimation::Clock animationClock = nullptr;

} // namespace

ZarvelAnimation::ZarvelAnimation(QObject *target)
    : m_target(target)
    , m_hadTarget(target != nullptr)
{ }

ZarvelAnimation::~ZarvelAnimation()
{
    m_target.clear();
}

// With null the animation counts as never having had a target: isTargetLost() turns false, and a
// derived destructor finds nothing to touch.
void ZarvelAnimation::setObject(QObject *target)
{
    m_target = target;
    m_hadTarget = target != nullptr;
}

void ZarvelAnimation::restart()
{
    m_startTime = currentTime();
    setRunning(true);
}

void ZarvelAnimation::setRunning(bool running)
{
    m_running = running;
}

double ZarvelAnimation::currentAlpha()
{
    if (m_duration <= 0) {
        setRunning(false);
        return 0.0;
    }
    // Not started yet: nothing has moved.
    if (m_startTime < 0)
        return 0.0;

    const qint64 begin = m_startTime + m_delay;
    const qint64 now = currentTime();
    if (now < begin)
        return 0.0;

    const qint64 elapsed = now - begin;
    // With duration 400, delay 0 and start 1000, time 1100 gives 0.25. Time 1400 gives 1.0 and
    // leaves the animation running; 1401 is the first to stop it.
    if (elapsed > m_duration) {
        setRunning(false);
        return 1.0;
    }
    return double(elapsed) / double(m_duration);
}

void ZarvelAnimation::paint(QPainter *painter, const QStyleOption *option)
{
    Q_UNUSED(painter);
    Q_UNUSED(option);
}

qint64 ZarvelAnimation::currentTime()
{
    return animationClock ? animationClock() : monotonicTime();
}

void ZarvelAnimation::setClock(Clock clock)
{
    animationClock = clock;
}

ZarvelTransition::ZarvelTransition(QObject *target)
    : ZarvelAnimation(target)
{ }

void ZarvelTransition::paint(QPainter *painter, const QStyleOption *option)
{
    if (!painter || !option)
        return;
    drawBlendedImage(painter, option->rect, currentAlpha());
}

void ZarvelTransition::drawBlendedImage(QPainter *painter, const QRect &rect, double alpha)
{
    if (!painter || m_endImage.isNull() || m_startImage.isNull())
        return;

    if (m_blendBuffer.isNull() || m_blendBuffer.size() != m_endImage.size()
        || m_blendBuffer.format() != m_endImage.format()) {
        // A deep copy, so blending into the buffer leaves m_endImage intact for the next frame.
        m_blendBuffer = m_endImage.copy();
    }

    // The per-byte blend is only meaningful between images of one layout; a
    // mismatched pair shows the new look unblended rather than reading past
    // the end of the smaller image.
    const bool matching = m_startImage.depth() == 32 && m_startImage.size() == m_endImage.size()
        && m_startImage.format() == m_endImage.format();
    if (matching) {
        // The two weights add up to 256, so the sum shifted by 8 stays within a byte. Alpha 0.25
        // gives t = 64, and bytes 100 and 200 blend to (64 * 200 + 192 * 100) >> 8 = 125. All four
        // channels get the same weights, which keeps premultiplied pixels valid.
        const int t = qRound(qBound(0.0, alpha, 1.0) * 256.0);
        const int width = m_startImage.width();
        const int height = m_startImage.height();
        const qsizetype startBpl = m_startImage.bytesPerLine();
        const qsizetype endBpl = m_endImage.bytesPerLine();
        const qsizetype bufferBpl = m_blendBuffer.bytesPerLine();
        const uchar *start = m_startImage.constBits();
        const uchar *end = m_endImage.constBits();
        // Non-const bits() detaches the buffer if its pixels are still shared, while constBits()
        // spares the two sources a copy.
        uchar *buffer = m_blendBuffer.bits();
        for (int y = 0; y < height; ++y) {
            const uchar *s = start + y * startBpl;
            const uchar *e = end + y * endBpl;
            uchar *b = buffer + y * bufferBpl;
            for (int x = 0; x < width * 4; ++x)
                b[x] = uchar((t * e[x] + (256 - t) * s[x]) >> 8);
        }
    }

    painter->drawPixmap(rect, QPixmap::fromImage(m_blendBuffer));
}

ScrollbarAnimation::ScrollbarAnimation(bool rising, QObject *target)
    : ZarvelAnimation(target)
    , m_rising(rising)
{
    if (rising) {
        setDuration(200);
        setDelay(0);
    } else {
        // The bar stays opaque for 450 ms, is at half opacity after 775 ms and gone after 1100 ms.
        setDuration(650);
        setDelay(450);
    }
}

// Deleting a fade-out that is still running, as StyleAnimations::stopAnimation() can, leaves the
// bar visible for whatever replaces it.
ScrollbarAnimation::~ScrollbarAnimation()
{
    // A finished fade-out leaves the bar hidden. The target is guarded, so a
    // bar destroyed meanwhile is simply not touched.
    if (m_rising || isRunning())
        return;
    QWidget *widget = qobject_cast<QWidget *>(target());
    if (!widget)
        return;
    QWidget *parent = widget->parentWidget();
    if (parent
        && (parent->objectName() == QLatin1String("qt_scrollarea_vcontainer")
            || parent->objectName() == QLatin1String("qt_scrollarea_hcontainer"))) {
        // QAbstractScrollArea wraps its bars in these containers, so the container has to go, not
        // just the bar inside it.
        parent->hide();
    } else {
        widget->hide();
    }
}

double ScrollbarAnimation::currentOpacity()
{
    const double alpha = currentAlpha();
    return m_rising ? alpha : 1.0 - alpha;
}

ProgressBarAnimation::ProgressBarAnimation(QObject *target, double startValue, double endValue)
    : ZarvelAnimation(target)
    , m_startValue(startValue)
    , m_endValue(endValue)
    , m_currentValue(startValue)
{ }

void ProgressBarAnimation::setValue(double value)
{
    if (value == m_endValue)
        return;
    m_endValue = value;
    // The new glide starts from the value last computed by currentValue(), so the bar does not
    // jump. Retargeting a glide from 0.2 to 0.6 when it shows 0.4 continues from 0.4.
    m_startValue = m_currentValue;
    restart();
}

double ProgressBarAnimation::currentValue()
{
    if (m_endValue == m_startValue) {
        // What is shown is the end value; a later glide starts from there.
        m_currentValue = m_endValue;
        return m_endValue;
    }
    m_currentValue = m_startValue + (m_endValue - m_startValue) * currentAlpha();
    return m_currentValue;
}

void ProgressBarAnimation::setCompleted()
{
    if (m_endValue == m_startValue)
        return;
    // Hold the full bar for a second, then fade it out.
    setDelay(1000);
    // Equal ends switch the mode: currentValue() now holds still and currentOpacity() starts to
    // follow the alpha. They also make a second call return early instead of restarting the fade.
    m_startValue = m_endValue;
    restart();
}

double ProgressBarAnimation::currentOpacity()
{
    if (m_startValue != m_endValue)
        return 1.0;
    // After setCompleted() with the default duration of 450, opacity is 1.0 up to 1000 ms, 0.5 at
    // 1225 ms and 0.0 from 1450 ms.
    return 1.0 - currentAlpha();
}
