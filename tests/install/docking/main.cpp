// SPDX-License-Identifier: MIT
// Every public header of the docking library, compiled outside the suite;
// then a manager on a plain widget with one panel. Prints what it sees.
#include <ZarvelDocking/dockingglobal.h>
#include <ZarvelDocking/docklayoutpanel.h>
#include <ZarvelDocking/dockpanelbase.h>
#include <ZarvelDocking/dockpanelmanager.h>
#include <ZarvelDocking/dockpaneloptions.h>
#include <ZarvelDocking/dockpanelrequestedargs.h>
#include <ZarvelDocking/dockwidgetpanel.h>
#include <ZarvelDocking/dockwindowbase.h>

#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *manager = new DockPanelManager(&window);
    manager->setMargin(3);
    auto *panel = new DockWidgetPanel(QStringLiteral("Output"), manager);
    DockPanelRequestedArgs args(QStringLiteral("panel_output"), false);
    args.setPanel(panel);
    const bool ok = manager->layoutPanel() != nullptr && manager->widgetPanelList().size() == 1 && args.isHandled()
                    && manager->margin() == 3 && QFile::exists(QStringLiteral(":/res/zarvel.png"));
    std::printf("docking version: %s\nroot layout type: %d\npanels: %d\n", getDockingVersion(),
                manager->layoutPanel() != nullptr ? int(manager->layoutPanel()->layoutType()) : -1,
                int(manager->widgetPanelList().size()));
    return ok ? 0 : 1;
}
