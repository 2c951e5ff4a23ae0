// SPDX-License-Identifier: MIT
#include "dockwindowbase.h"

#include "dockpanelmanager.h"

DockWindowBase::DockWindowBase(DockPanelManager *manager)
    : QWidget(manager != nullptr ? manager->managedWidget() : nullptr)
{ }

DockWindowBase::~DockWindowBase() = default;
