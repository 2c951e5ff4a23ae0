// SPDX-License-Identifier: MIT
#include "dockpaneloptions.h"

// Holds the settings that the panels of a manager share, each behind a getter and a setter on the
// public class. The values live in one private object that starts with the defaults below. Setters
// store what they get and announce nothing, so a new value counts from the next time someone reads
// it.
class DockPanelOptionsPrivate
{
public:
    // Starts with no flag set, so features have to be switched on through setFeatures.
    DockWidgetPanel::DockPanelFeatures m_features;
    int m_margin = 0;
    bool m_fullContents = true;
    bool m_arrowMarkers = true;
    bool m_transparent = true;
    bool m_autoHideAnimation = true;
    // In milliseconds, as is the inactive interval below.
    int m_autoHideDuration = 200;
    // OutExpo starts fast and slows down towards the end.
    QEasingCurve m_autoHideEasing = QEasingCurve(QEasingCurve::OutExpo);
    int m_autoHideInterval = 1000;
};

// The manager is not kept and does not become the QObject parent, so whoever creates the options
// must also delete them.
DockPanelOptions::DockPanelOptions(DockPanelManager *manager)
    : QObject(nullptr)
    , zvl_d_DockPanelOptions(std::make_unique<DockPanelOptionsPrivate>())
{
    Q_UNUSED(manager);
}

// Defined here because deleting the private object needs its complete type.
DockPanelOptions::~DockPanelOptions() = default;

int DockPanelOptions::margin() const
{
    Q_D(const DockPanelOptions);
    return d->m_margin;
}

// Stored as given, negative values included; a caller that needs a limit must apply it first.
void DockPanelOptions::setMargin(int margin)
{
    Q_D(DockPanelOptions);
    d->m_margin = margin;
}

DockWidgetPanel::DockPanelFeatures DockPanelOptions::features() const
{
    Q_D(const DockPanelOptions);
    return d->m_features;
}

// Replaces the whole set. To add one feature, read features(), combine it with the new flag and
// pass the result back.
void DockPanelOptions::setFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    Q_D(DockPanelOptions);
    d->m_features = features;
}

bool DockPanelOptions::isDockPanelFullContentsWhileDraggingShown() const
{
    Q_D(const DockPanelOptions);
    return d->m_fullContents;
}

void DockPanelOptions::setDockPanelFullContentsWhileDraggingShown(bool value)
{
    Q_D(DockPanelOptions);
    d->m_fullContents = value;
}

bool DockPanelOptions::isArrowMarkersShown() const
{
    Q_D(const DockPanelOptions);
    return d->m_arrowMarkers;
}

void DockPanelOptions::setArrowMarkersShown(bool value)
{
    Q_D(DockPanelOptions);
    d->m_arrowMarkers = value;
}

bool DockPanelOptions::isDockPanelTransparentWhileDragging() const
{
    Q_D(const DockPanelOptions);
    return d->m_transparent;
}

void DockPanelOptions::setDockPanelTransparentWhileDragging(bool value)
{
    Q_D(DockPanelOptions);
    d->m_transparent = value;
}

bool DockPanelOptions::isAutoHideAnimationEnabled() const
{
    Q_D(const DockPanelOptions);
    return d->m_autoHideAnimation;
}

// Leaves duration and easing alone, so switching the animation off and on again brings back the
// same 200 ms if that was the setting.
void DockPanelOptions::setAutoHideAnimationEnabled(bool enabled)
{
    Q_D(DockPanelOptions);
    d->m_autoHideAnimation = enabled;
}

int DockPanelOptions::autoHideAnimationDuration() const
{
    Q_D(const DockPanelOptions);
    return d->m_autoHideDuration;
}

void DockPanelOptions::setAutoHideAnimationDuration(int msecs)
{
    Q_D(DockPanelOptions);
    d->m_autoHideDuration = msecs;
}

// Returns a copy; changes to it count only once it is passed to the setter.
QEasingCurve DockPanelOptions::autoHideAnimationEasingCurve() const
{
    Q_D(const DockPanelOptions);
    return d->m_autoHideEasing;
}

void DockPanelOptions::setAutoHideAnimationEasingCurve(const QEasingCurve &curve)
{
    Q_D(DockPanelOptions);
    d->m_autoHideEasing = curve;
}

int DockPanelOptions::autoHideInactiveInterval() const
{
    Q_D(const DockPanelOptions);
    return d->m_autoHideInterval;
}

// Independent of the animation settings; 1500 means one and a half seconds.
void DockPanelOptions::setAutoHideInactiveInterval(int msecs)
{
    Q_D(DockPanelOptions);
    d->m_autoHideInterval = msecs;
}
