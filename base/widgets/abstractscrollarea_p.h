// SPDX-License-Identifier: MIT
#ifndef ABSTRACTSCROLLAREA_P_H
#define ABSTRACTSCROLLAREA_P_H

#include "abstractscrollarea.h"

#include <QtCore/qline.h>
#include <QtCore/qvariantanimation.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QTouchEvent;
QT_END_NAMESPACE

// Animated scrolling and zooming of one area: the content point `to` slides
// under the widget point `anchor` (the pointer).
class ZARVEL_BASE_EXPORT KineticSupport
{
public:
    // Either animation's end may be the end of all movement.
    class Animation : public QVariantAnimation
    {
    public:
        explicit Animation(KineticSupport *kinetic)
            : m_kinetic(kinetic)
        { }

    protected:
        void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
        KineticSupport *m_kinetic;
    };

    class ScrollAnimation : public Animation
    {
    public:
        using Animation::Animation;

    protected:
        void updateCurrentValue(const QVariant &value) override;
    };

    class ScaleAnimation : public Animation
    {
    public:
        using Animation::Animation;

    protected:
        void updateCurrentValue(const QVariant &value) override;
    };

    explicit KineticSupport(AbstractScrollArea *area);
    ~KineticSupport();

    void startScalling(double factor, const QPointF &anchor);
    bool updateScalling(double value);
    void restartScrolling();
    void updateScrolling(double t);
    void animationStopped();
    // The closed hand shown while a zoom follows the pointer, only when no
    // one else has set an override cursor.
    void setPanCursor();

    AbstractScrollArea *area;
    QPointF anchor;
    QPointF from;
    QPointF to;
    ScaleAnimation scaleAnimation{ this };
    ScrollAnimation scrollAnimation{ this };
    // Whether the override cursor on the application's stack is ours.
    bool cursorSet = false;

private:
    Q_DISABLE_COPY_MOVE(KineticSupport)
};

class ZARVEL_BASE_EXPORT AbstractScrollAreaPrivate
{
    Q_DECLARE_PUBLIC(AbstractScrollArea)
public:
    explicit AbstractScrollAreaPrivate(AbstractScrollArea *area)
        : q_ptr(area)
    { }
    ~AbstractScrollAreaPrivate();

    static AbstractScrollAreaPrivate *get(AbstractScrollArea *area) { return area ? area->d_func() : nullptr; }

    bool touchEvent(QTouchEvent *event);

    AbstractScrollArea *q_ptr;
    std::unique_ptr<KineticSupport> kinetic;
    QLineF startLine;
    QLineF lastLine;
    double scale = 0.0;
    double scaleAtBegin = 0.0;
    double hOffsetAtBegin = 0.0;
    double vOffsetAtBegin = 0.0;
    double hOffset = -1.0;
    double vOffset = -1.0;
    // Between a touch begin and its end or cancel.
    bool touching = false;
};

#endif // ABSTRACTSCROLLAREA_P_H
