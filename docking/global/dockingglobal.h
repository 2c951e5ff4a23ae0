// SPDX-License-Identifier: MIT
#ifndef DOCKINGGLOBAL_H
#define DOCKINGGLOBAL_H

#include <ZarvelDocking/zarveldocking_global.h>

#include <QtCore/qstring.h>

// The library's version text.
ZARVEL_DOCKING_EXPORT const char *getDockingVersion();

// User texts of the panels' menus and buttons, translated in the context
// "Zarvel::DockPanelManager" (zvl_dockingTr, DockPanelManager::tr_compatible).
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingCloseString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingHideString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingDockString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingFloatString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingAutoHideString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingWindowPositionString;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingAction;
ZARVEL_DOCKING_EXPORT extern const char *ZvlDockingAddRemoveButtons;

#endif // DOCKINGGLOBAL_H
