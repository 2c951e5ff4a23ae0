// SPDX-License-Identifier: MIT
#include "dockingglobal_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qglobal.h>

// Gives out the library's version and its menu texts, which are kept untranslated here and looked
// up by zvl_dockingTr when needed.
const char *getDockingVersion()
{
    return "6.0.1";
}

// The macro just marks the literal for lupdate; its context must match the one in zvl_dockingTr,
// or no translation is found.
const char *ZvlDockingCloseString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "Close");
const char *ZvlDockingHideString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "&Hide");
const char *ZvlDockingDockString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "Doc&k");
const char *ZvlDockingFloatString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "&Float");
const char *ZvlDockingAutoHideString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "&Auto Hide");
const char *ZvlDockingWindowPositionString = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "Window Position");
const char *ZvlDockingAction = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "Action");
const char *ZvlDockingAddRemoveButtons = QT_TRANSLATE_NOOP("Zarvel::DockPanelManager", "Add or Remove Buttons");

QString zvl_dockingTr(const char *s, const char *c)
{
    // Without a matching translation the source text comes back; -1 means no plural count.
    return QCoreApplication::translate("Zarvel::DockPanelManager", s, c, -1);
}
