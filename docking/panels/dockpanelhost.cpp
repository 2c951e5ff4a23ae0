// SPDX-License-Identifier: MIT
#include "dockpanelhost_p.h"

namespace {
// Shared by all managers of the process; a later call of the setter replaces it.
DockPanelRegistryLookup zvl_registryLookup = nullptr;
}

DockPanelHost::~DockPanelHost() = default;

DockPanelRegistry::~DockPanelRegistry() = default;

void zvl_setDockPanelRegistryLookup(DockPanelRegistryLookup lookup)
{
    zvl_registryLookup = lookup;
}

// A null manager is answered here, so the lookup function is never called with one.
DockPanelRegistry *zvl_dockPanelRegistry(const DockPanelManager *manager)
{
    return manager != nullptr && zvl_registryLookup != nullptr ? zvl_registryLookup(manager) : nullptr;
}
