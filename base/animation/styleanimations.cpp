// SPDX-License-Identifier: MIT
#include "styleanimations_p.h"
#include "zarvelanimation_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcoreevent.h>
#include <QtCore/qvariant.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <chrono>

namespace
{

const char noAnimationProperty[] = "_q_no_animation";
const char noTransitionProperty[] = "_zvl_no_transition";
const char styleStateProperty[] = "_q_stylestate";
const char styleRectProperty[] = "_q_stylerect";

// The ribbon group option and the ribbon tab option (a tab option of a
// version above 200) are the suite's own animated elements.
constexpr int RibbonGroupOptionType = QStyleOption::SO_CustomBase + 2;
constexpr int RibbonTabOptionMinVersion = 200;

bool isAnimatedOption(const QStyleOption *option)
{
    if (option->version < 1)
        return false;
    const int type = option->type;
    switch (type) {
    case QStyleOption::SO_Button:
    case QStyleOption::SO_Header:
    case QStyleOption::SO_ToolButton:
    case QStyleOption::SO_GroupBox:
    case QStyleOption::SO_Frame:
    case RibbonGroupOptionType: return true;
    case QStyleOption::SO_Tab: return option->version > RibbonTabOptionMinVersion;
    default: return type >= QStyleOption::SO_Complex;
    }
}

// Renders one element the way the caller asked for it, statically: the
// caller has set "_q_no_animation" on the target so that the style does not
// come back into the transition engine.
void drawElement(const QStyle *style, int type, int element, const QStyleOption *option, QPainter *painter,
                 const QWidget *widget)
{
    switch (type) {
    case 0: style->drawPrimitive(QStyle::PrimitiveElement(element), option, painter, widget); break;
    case 1: style->drawControl(QStyle::ControlElement(element), option, painter, widget); break;
    case 2:
        if (option->version >= 1 && option->type >= QStyleOption::SO_Complex) {
            style->drawComplexControl(QStyle::ComplexControl(element), static_cast<const QStyleOptionComplex *>(option),
                                      painter, widget);
        }
        break;
    default: break;
    }
}

// The caller's option is lent to us for the duration of one paint; its
// rectangle and state are changed while the two frames are rendered and
// always put back.
class OptionRestorer
{
public:
    explicit OptionRestorer(const QStyleOption *option)
        : m_option(const_cast<QStyleOption *>(option))
        , m_rect(option->rect)
        , m_state(option->state)
    { }
    ~OptionRestorer()
    {
        m_option->rect = m_rect;
        m_option->state = m_state;
    }
    QStyleOption *option() const { return m_option; }

private:
    QStyleOption *m_option;
    QRect m_rect;
    QStyle::State m_state;
};

QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

} // namespace

StyleAnimations::StyleAnimations(QObject *timerReceiver)
    : m_receiver(timerReceiver)
{ }

StyleAnimations::~StyleAnimations()
{
    m_timer.stop();
    // The targets may already be gone or half destroyed: detach them first so
    // that deleting an animation touches nothing outside it.
    const QList<ZarvelAnimation *> animations = std::exchange(m_animations, {});
    for (ZarvelAnimation *animation : animations) {
        animation->setObject(nullptr);
        delete animation;
    }
}

void StyleAnimations::setTimerReceiver(QObject *receiver)
{
    if (m_receiver == receiver)
        return;
    m_timer.stop();
    m_receiver = receiver;
    updateTimer();
}

void StyleAnimations::startAnimation(ZarvelAnimation *animation)
{
    if (!animation)
        return;
    if (!m_animations.contains(animation)) {
        stopAnimation(animation->target());
        m_animations.append(animation);
    }
    updateTimer();
    animation->restart();
}

void StyleAnimations::stopAnimation(const QObject *target)
{
    if (!target)
        return;
    for (qsizetype i = m_animations.size() - 1; i >= 0; --i) {
        ZarvelAnimation *animation = m_animations.at(i);
        if (animation->target() == target) {
            m_animations.removeAt(i);
            delete animation;
            break;
        }
    }
    updateTimer();
}

ZarvelAnimation *StyleAnimations::findAnimation(const QObject *target) const
{
    if (!target)
        return nullptr;
    for (qsizetype i = m_animations.size() - 1; i >= 0; --i) {
        if (m_animations.at(i)->target() == target)
            return m_animations.at(i);
    }
    return nullptr;
}

void StyleAnimations::doTimer()
{
    // A target handles the update event synchronously and may start or stop
    // animations meanwhile, so each one is checked to be still ours before it
    // is touched again.
    const QList<ZarvelAnimation *> snapshot = m_animations;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        ZarvelAnimation *animation = snapshot.at(i);
        if (!m_animations.contains(animation))
            continue;

        if (animation->isTargetLost()) {
            animation->setRunning(false);
        } else if (QObject *target = animation->target()) {
            // A widget accepts the update only while it is shown; a hidden or
            // minimized one lets its animation go.
            QEvent event(QEvent::StyleAnimationUpdate);
            event.setAccepted(false);
            QCoreApplication::sendEvent(target, &event);
            if (!m_animations.contains(animation))
                continue;
            if (!event.isAccepted())
                animation->setRunning(false);
        }

        if (animation->isRunning())
            animation->currentAlpha();

        if (!animation->isRunning()) {
            m_animations.removeOne(animation);
            delete animation;
        }
    }
    updateTimer();
}

void StyleAnimations::updateTimer()
{
    if (m_animations.isEmpty()) {
        if (m_timer.isActive())
            m_timer.stop();
    } else if (!m_timer.isActive() && m_receiver) {
        m_timer.start(std::chrono::milliseconds(TimerInterval), Qt::CoarseTimer, m_receiver);
    }
}

bool StyleAnimations::paintTransition(const QStyle *style, bool animationEnabled, int type, int element,
                                      const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    if (!style || !option)
        return false;
    QObject *target = option->styleObject;
    if (!target || !animationEnabled)
        return false;

    const bool eligible = isAnimatedOption(option);
    const bool noAnimation = target->property(noAnimationProperty).toBool();
    const bool noTransition = target->property(noTransitionProperty).toBool();

    if (noTransition) {
        // A change the component wants shown at once; the next paint starts
        // from a fresh state.
        target->setProperty(noTransitionProperty, QVariant());
        target->setProperty(styleStateProperty, QVariant());
        stopAnimation(target);
        return false;
    }
    if (noAnimation || !eligible)
        return false;

    const QStyle::State newState = option->state;
    const QRect newRect = option->rect;

    target->setProperty(noAnimationProperty, true);
    const QVariant oldStateValue = target->property(styleStateProperty);
    const bool hadState = oldStateValue.isValid();
    const QStyle::State oldState = QStyle::State::fromInt(oldStateValue.toInt());
    const QRect oldRect = target->property(styleRectProperty).toRect();
    target->setProperty(styleStateProperty, newState.toInt());
    target->setProperty(styleRectProperty, newRect);

    bool transition = false;
    QStyle::State changed;
    if (hadState) {
        changed = newState ^ oldState;
        if (changed & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver))
            transition = true;
        // A check toggled from the keyboard is not faded; one clicked is.
        if ((changed & QStyle::State_On) && !(newState & QStyle::State_MouseOver))
            transition = false;
    }

    if (oldRect != newRect || (changed & (QStyle::State_Enabled | QStyle::State_Active)))
        stopAnimation(target);

    if (transition && !newRect.isEmpty()) {
        ZarvelAnimation *running = findAnimation(target);

        QImage startImage = transparentImage(newRect.size());
        QImage endImage = transparentImage(newRect.size());

        OptionRestorer restorer(option);
        QStyleOption *lent = restorer.option();
        lent->rect = QRect(QPoint(0, 0), newRect.size());

        {
            QPainter startPainter(&startImage);
            if (running) {
                // Continue from the frame on screen, not from the old state.
                running->paint(&startPainter, lent);
            } else {
                lent->state = oldState;
                drawElement(style, type, element, lent, &startPainter, widget);
            }
        }
        if (running)
            stopAnimation(target);

        auto *fade = new ZarvelTransition(target);
        fade->setStartImage(startImage);

        lent->state = newState;
        {
            QPainter endPainter(&endImage);
            drawElement(style, type, element, lent, &endPainter, widget);
        }
        fade->setEndImage(endImage);

        fade->setDuration((newState & (QStyle::State_MouseOver | QStyle::State_Sunken)) ? 400 : 300);
        startAnimation(fade);
    }

    target->setProperty(noAnimationProperty, false);

    if (ZarvelAnimation *animation = findAnimation(target)) {
        animation->paint(painter, option);
        return true;
    }
    return false;
}
