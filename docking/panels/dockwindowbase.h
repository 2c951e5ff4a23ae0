// SPDX-License-Identifier: MIT
#ifndef DOCKWINDOWBASE_H
#define DOCKWINDOWBASE_H

#include <ZarvelDocking/zarveldocking_global.h>

#include <QtWidgets/qwidget.h>

class DockPanelManager;

// The common base of the windows that hold panels outside the docked tree:
// a child of the manager's managed widget, so that it belongs to that window.
class ZARVEL_DOCKING_EXPORT DockWindowBase : public QWidget
{
    Q_OBJECT
public:
    explicit DockWindowBase(DockPanelManager *manager);
    ~DockWindowBase() override;

private:
    Q_DISABLE_COPY_MOVE(DockWindowBase)
};

#endif // DOCKWINDOWBASE_H
