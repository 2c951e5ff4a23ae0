// SPDX-License-Identifier: MIT
// What the generator reads to bind the docking library.
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtCore/qiodevice.h>
#include <zarvel.h>
#include <baseeventargs.h>
#include <ixmlstream.h>
#include <windowtitlebar.h>
#include <dockingglobal.h>
#include <dockwindowbase.h>
// The floating window has no public header of its own, though the manager
// hands it out; the module is built inside the tree and reads it there.
#include <dockwindow.h>
#include <dockpaneloptions.h>
#include <dockpanelmanager.h>
#include <dockpanelbase.h>
#include <dockwidgetpanel.h>
#include <docklayoutpanel.h>
#include <dockdocumentpanel.h>
#include <dockmainwindow.h>
#include <dockbarmanager.h>
#include <dockbarbase.h>
#include <docktoolbar.h>
#include <dockpanelrequestedargs.h>
