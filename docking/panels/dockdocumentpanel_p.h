// SPDX-License-Identifier: MIT
#ifndef DOCKDOCUMENTPANEL_P_H
#define DOCKDOCUMENTPANEL_P_H

#include "dockdocumentpanel.h"
#include "dockwidgetpanel_p.h"

// Declares the private half of the document panel, which overrides how a geometry is applied and
// which areas are allowed, and adds a setup step that needs q_ptr to be set.
class ZARVEL_DOCKING_EXPORT DockDocumentPanelPrivate : public DockWidgetPanelPrivate
{
    Q_DECLARE_PUBLIC(DockDocumentPanel)
public:
    explicit DockDocumentPanelPrivate(DockPanelManager *manager);
    ~DockDocumentPanelPrivate() override;

    void setPanelGeometry(const QRect &rect) override;
    Zarvel::DockPanelAreas allowedAreas() const override;
    void initialization();
};

#endif // DOCKDOCUMENTPANEL_P_H
