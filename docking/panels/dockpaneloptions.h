// SPDX-License-Identifier: MIT
#ifndef DOCKPANELOPTIONS_H
#define DOCKPANELOPTIONS_H

#include <ZarvelDocking/zarveldocking_global.h>

#include <ZarvelDocking/dockwidgetpanel.h>

#include <QtCore/qeasingcurve.h>
#include <QtCore/qobject.h>

class DockPanelManager;
class DockPanelOptionsPrivate;

// Settings that all panels of one manager share. Setters only store: every
// reader asks when it needs the value.
class ZARVEL_DOCKING_EXPORT DockPanelOptions : public QObject
{
    Q_OBJECT
public:
    explicit DockPanelOptions(DockPanelManager *manager);
    ~DockPanelOptions() override;

    // Added to every panel's own features.
    DockWidgetPanel::DockPanelFeatures features() const;
    void setFeatures(DockWidgetPanel::DockPanelFeatures features);

    // The layout area is inset by this many pixels on every side.
    int margin() const;
    void setMargin(int margin);

    // A dragged panel moves as its whole window instead of an outline.
    bool isDockPanelFullContentsWhileDraggingShown() const;
    void setDockPanelFullContentsWhileDraggingShown(bool show);
    // Guide markers while dragging (together with transparency below).
    bool isArrowMarkersShown() const;
    void setArrowMarkersShown(bool show);
    bool isDockPanelTransparentWhileDragging() const;
    void setDockPanelTransparentWhileDragging(bool transparent);

    // The slide of an auto-hidden panel's window, and how long the window
    // stays open once the pointer and the focus have left it.
    bool isAutoHideAnimationEnabled() const;
    void setAutoHideAnimationEnabled(bool enabled);
    int autoHideAnimationDuration() const;
    void setAutoHideAnimationDuration(int msecs);
    QEasingCurve autoHideAnimationEasingCurve() const;
    void setAutoHideAnimationEasingCurve(const QEasingCurve &curve);
    int autoHideInactiveInterval() const;
    void setAutoHideInactiveInterval(int msecs);

private:
    ZVL_DECLARE_PRIVATE(DockPanelOptions)
    Q_DISABLE_COPY_MOVE(DockPanelOptions)
};

#endif // DOCKPANELOPTIONS_H
