// SPDX-License-Identifier: MIT
#include "dockdocumentpanel_p.h"

DockDocumentPanelPrivate::DockDocumentPanelPrivate(DockPanelManager *manager)
    : DockWidgetPanelPrivate(manager)
{ }

DockDocumentPanelPrivate::~DockDocumentPanelPrivate() = default;

void DockDocumentPanelPrivate::setPanelGeometry(const QRect &rect)
{
    DockWidgetPanelPrivate::setPanelGeometry(rect);
    // Only the active tab of its group gets a valid rectangle.
    q_ptr->setVisible(rect.isValid());
}

Zarvel::DockPanelAreas DockDocumentPanelPrivate::allowedAreas() const
{
    return Zarvel::InsideDockPanelArea;
}

void DockDocumentPanelPrivate::initialization()
{
    q_ptr->setFocusPolicy(Qt::StrongFocus);
    q_ptr->setAttribute(Qt::WA_MouseTracking);
    m_allowedAreas = Zarvel::InsideDockPanelArea;
}

DockDocumentPanel::DockDocumentPanel(DockPanelManager *manager)
    : DockDocumentPanel(*new DockDocumentPanelPrivate(manager))
{ }

DockDocumentPanel::DockDocumentPanel(DockDocumentPanelPrivate &d)
    : DockWidgetPanel(d)
{
    d.initialization();
    setTitleBar(nullptr);
}

DockDocumentPanel::~DockDocumentPanel() = default;
