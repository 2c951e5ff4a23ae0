// SPDX-License-Identifier: MIT
#ifndef TOGGLESWITCH_P_H
#define TOGGLESWITCH_P_H

#include "toggleswitch.h"

#include <styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>

#include <memory>

// Keeps the switch's state out of its public class, next to the animation that moves its thumb.
// startAnimation runs the animation, which writes the offset here and repaints the switch through
// the back pointer.
class ToggleSwitchPrivate;

// Moves the thumb: the offset runs from 1 to 0.
class SwitchAnimation : public QVariantAnimation
{
public:
    explicit SwitchAnimation(ToggleSwitchPrivate *d);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;

private:
    // Not owned; the private object owns the animation and so outlives it.
    ToggleSwitchPrivate *m_d;
};

class ToggleSwitchPrivate
{
public:
    // Public for the animation, which repaints the switch.
    Q_DECLARE_PUBLIC(ToggleSwitch)
    explicit ToggleSwitchPrivate(ToggleSwitch *q);
    ~ToggleSwitchPrivate();

    void initStyleOption(ToggleSwitchStyleOption *option) const;
    void startAnimation();
    void takeOverAction();
    void invalidateSizeHint() { sizeHint = QSize(); }

    ToggleSwitch *q_ptr;
    bool animated = true;
    // True while the mouse is in the click rectangle, not just over the widget.
    bool hovered = false;
    bool visibleLabels = true;
    // In milliseconds; 0 turns the slide off.
    int duration = 200;
    double offset = 0.0;
    int orientation = 1;
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString labelOff;
    QString labelOn;
    // Mutable because the const sizeHint() fills it on demand.
    mutable QSize sizeHint;
    ToggleSwitch::Shape shape = ToggleSwitch::Round;
    std::unique_ptr<SwitchAnimation> animation;
    // Turns null when the action is deleted, which setOn relies on.
    QPointer<QAction> defaultAction;
};

#endif // TOGGLESWITCH_P_H
