// SPDX-License-Identifier: MIT
#include "dockwindowbase.h"

#include "dockpanelhost_p.h"

// Finds the parent of a new window: the managed widget, reached through manager, registry and
// host. A missing registry or host gives null, hence a window without a parent.
static QWidget *zvl_managedWidget(const DockPanelManager *manager)
{
    DockPanelRegistry *registry = zvl_dockPanelRegistry(manager);
    DockPanelHost *host = registry != nullptr ? registry->host() : nullptr;
    return host != nullptr ? host->managedWidget() : nullptr;
}

DockWindowBase::DockWindowBase(DockPanelManager *manager)
    : QWidget(zvl_managedWidget(manager))
{ }

DockWindowBase::~DockWindowBase() = default;
