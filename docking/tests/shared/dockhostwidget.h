// SPDX-License-Identifier: MIT
#ifndef DOCKHOSTWIDGET_H
#define DOCKHOSTWIDGET_H

#include <dockpanelmanager_p.h>

#include <QtWidgets/qwidget.h>

// Hands its whole area to a panel manager of its own, as a window laying out
// panels does, so that the manager can be tested without one.
class HostWidget : public QWidget
{
public:
    HostWidget() { manager = new DockPanelManager(this); }
    DockPanelManager *manager = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        DockPanelManagerPrivate::get(manager)->updateLayoutGeometry(rect());
    }
};

#endif // DOCKHOSTWIDGET_H
