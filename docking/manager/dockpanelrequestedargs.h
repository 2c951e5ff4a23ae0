// SPDX-License-Identifier: MIT
#ifndef DOCKPANELREQUESTEDARGS_H
#define DOCKPANELREQUESTEDARGS_H

#include <ZarvelDocking/zarveldocking_global.h>
#include <ZarvelBase/baseeventargs.h>

#include <QtCore/qstring.h>

class DockWidgetPanel;
class DockPanelRequestedArgsPrivate;

// Asks the host for a panel that a loaded layout names but that does not
// exist; supplying one marks the request handled.
class ZARVEL_DOCKING_EXPORT DockPanelRequestedArgs : public BaseEventArgs
{
public:
    DockPanelRequestedArgs(const QString &id, bool document);
    ~DockPanelRequestedArgs() override;

    QString id() const;
    bool isDocument() const;
    DockWidgetPanel *panel() const;
    void setPanel(DockWidgetPanel *panel);

private:
    ZVL_DECLARE_PRIVATE(DockPanelRequestedArgs)
    Q_DISABLE_COPY_MOVE(DockPanelRequestedArgs)
};

#endif // DOCKPANELREQUESTEDARGS_H
