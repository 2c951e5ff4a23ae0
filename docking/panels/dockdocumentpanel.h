// SPDX-License-Identifier: MIT
#ifndef DOCKDOCUMENTPANEL_H
#define DOCKDOCUMENTPANEL_H

#include <ZarvelDocking/dockwidgetpanel.h>

class DockDocumentPanelPrivate;

// A panel of the document area: no title bar (its caption shows on its tab),
// and it docks only inside a group.
class ZARVEL_DOCKING_EXPORT DockDocumentPanel : public DockWidgetPanel
{
    Q_OBJECT
public:
    explicit DockDocumentPanel(DockPanelManager *manager);
    ~DockDocumentPanel() override;

protected:
    explicit DockDocumentPanel(DockDocumentPanelPrivate &d);

private:
    Q_DISABLE_COPY_MOVE(DockDocumentPanel)
};

#endif // DOCKDOCUMENTPANEL_H
