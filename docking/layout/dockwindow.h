// SPDX-License-Identifier: MIT
#ifndef DOCKWINDOW_H
#define DOCKWINDOW_H

#include <ZarvelDocking/dockwindowbase.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>

class DockLayoutEngine;
class DockLayoutPanel;
class DockPanelBase;
class DockSplitLayoutPanel;
class DockWindowPrivate;

// A floating window of the layout: a tool window of the managed widget whose
// client area one split layout panel fills.
class ZARVEL_DOCKING_EXPORT DockWindow : public DockWindowBase
{
    Q_OBJECT
public:
    explicit DockWindow(DockLayoutEngine *engine);
    ~DockWindow() override;

    DockPanelManager *dockManager() const;
    DockLayoutPanel *layoutPanel() const;

    // Builds the window's tree around a panel being floated: a widget panel
    // gets a tab group of its own, a layout panel goes in as it is.
    void initializationWindow(DockPanelBase *panelBase);
    // Hides the window and lets go of its root once the root holds nothing.
    void finalizationWindow();
    void showOnScreen(const QRect &rect);
    // Takes `root` as the window's tree (a new root of the other
    // orientation, when a panel docks at an edge of the window).
    void setRootPanel(DockSplitLayoutPanel *root);
    // Lays the tree out over the client area; hides a window left empty.
    void updatePanelGeometry();
    // The holder of the window's own caption, shown while the tree holds
    // more than one group; a press on it drags the whole window.
    QWidget *titleBarWrapper() const;

protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockWindow)
    Q_DISABLE_COPY_MOVE(DockWindow)
};

#endif // DOCKWINDOW_H
