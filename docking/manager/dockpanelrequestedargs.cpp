// SPDX-License-Identifier: MIT
#include "dockpanelrequestedargs.h"

#include "dockwidgetpanel.h"

#include <QtCore/qpointer.h>

// Carries one request for a panel: the id and document flag are fixed at construction, the host
// answers through setPanel(), and panel() hands that answer on.
class DockPanelRequestedArgsPrivate
{
public:
    QString m_id;
    bool m_document = false;
    // The host may delete the panel it supplied before the reader uses it.
    QPointer<DockWidgetPanel> m_panel;
};

DockPanelRequestedArgs::DockPanelRequestedArgs(const QString &id, bool document)
    : zvl_d_DockPanelRequestedArgs(std::make_unique<DockPanelRequestedArgsPrivate>())
{
    Q_D(DockPanelRequestedArgs);
    d->m_id = id;
    d->m_document = document;
}

DockPanelRequestedArgs::~DockPanelRequestedArgs() = default;

QString DockPanelRequestedArgs::id() const
{
    Q_D(const DockPanelRequestedArgs);
    return d->m_id;
}

bool DockPanelRequestedArgs::isDocument() const
{
    Q_D(const DockPanelRequestedArgs);
    return d->m_document;
}

DockWidgetPanel *DockPanelRequestedArgs::panel() const
{
    Q_D(const DockPanelRequestedArgs);
    // Null before any answer, and again once the supplied panel has been deleted, so test it even
    // when handled.
    return d->m_panel.data();
}

void DockPanelRequestedArgs::setPanel(DockWidgetPanel *panel)
{
    Q_D(DockPanelRequestedArgs);
    d->m_panel = panel;
    // Set for a null panel too: handled means answered, not that a panel exists.
    setHandled(true);
}
