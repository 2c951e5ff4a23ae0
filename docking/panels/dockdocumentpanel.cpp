// SPDX-License-Identifier: MIT
#include "dockdocumentpanel_p.h"

// Turns a widget panel into one that lives as a tab: it may be docked only inside a group, and it
// shows or hides itself according to the rectangle it is given. The public constructor passes a
// new private object down to the base classes and finishes the setup once they have run.
DockDocumentPanelPrivate::DockDocumentPanelPrivate(DockPanelManager *manager)
    : DockWidgetPanelPrivate(manager)
{ }

DockDocumentPanelPrivate::~DockDocumentPanelPrivate() = default;

// A rectangle of zero width or height is invalid in Qt, so passing one hides the panel.
void DockDocumentPanelPrivate::setPanelGeometry(const QRect &rect)
{
    Q_Q(DockDocumentPanel);
    DockWidgetPanelPrivate::setPanelGeometry(rect);
    // Only the active tab of its group gets a valid rectangle.
    q->setVisible(rect.isValid());
}

Zarvel::DockPanelAreas DockDocumentPanelPrivate::allowedAreas() const
{
    return Zarvel::InsideDockPanelArea;
}

void DockDocumentPanelPrivate::initialization()
{
    Q_Q(DockDocumentPanel);
    q->setFocusPolicy(Qt::StrongFocus);
    q->setAttribute(Qt::WA_MouseTracking);
    m_allowedAreas = Zarvel::InsideDockPanelArea;
}

DockDocumentPanel::DockDocumentPanel(DockPanelManager *manager)
    : DockDocumentPanel(*new DockDocumentPanelPrivate(manager))
{ }

DockDocumentPanel::DockDocumentPanel(DockDocumentPanelPrivate &d)
    : DockWidgetPanel(d)
{
    // Not done in the private constructor, because q_ptr is null until the DockPanelBase
    // constructor has set it.
    d.initialization();
    setTitleBar(nullptr);
}

DockDocumentPanel::~DockDocumentPanel() = default;
