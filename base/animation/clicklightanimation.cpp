// SPDX-License-Identifier: MIT
#include "clicklightanimation_p.h"

#include <QtCore/qeasingcurve.h>
#include <QtWidgets/qwidget.h>

ClickLightAnimation::ClickLightAnimation(QWidget *widget)
    : QVariantAnimation(widget)
    , m_widget(widget)
{
    setDuration(1000);
    setEasingCurve(QEasingCurve::InCirc);
    connect(this, &QVariantAnimation::valueChanged, this, &ClickLightAnimation::animationChanged);
    connect(this, &QAbstractAnimation::finished, this, &ClickLightAnimation::animationFinished);
    reset();
}

void ClickLightAnimation::reset()
{
    stop();
    setStartValue(0.0);
    setEndValue(1.0);
    start(QAbstractAnimation::KeepWhenStopped);
}

void ClickLightAnimation::startClickAnimation(QWidget *widget)
{
    if (!widget)
        return;
    // A finished light is only waiting for its deferred deletion; restarting
    // it would make the new light vanish with it.
    const auto lights = widget->findChildren<ClickLightAnimation *>();
    for (ClickLightAnimation *light : lights) {
        if (light->state() != QAbstractAnimation::Stopped) {
            light->reset();
            return;
        }
    }
    new ClickLightAnimation(widget);
}

void ClickLightAnimation::animationChanged(const QVariant &value)
{
    Q_UNUSED(value);
    if (m_widget)
        m_widget->update();
}

void ClickLightAnimation::animationFinished()
{
    deleteLater();
}

void zvl_clickLight(const QWidget *widget)
{
    // The light is a child object of the widget, not a change of its state.
    ClickLightAnimation::startClickAnimation(const_cast<QWidget *>(widget));
}
