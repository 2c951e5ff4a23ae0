// SPDX-License-Identifier: MIT
#ifndef DOCKLAYOUTPANEL_P_H
#define DOCKLAYOUTPANEL_P_H

#include "dockpanelbase_p.h"
#include "docklayoutpanel.h"

class ZARVEL_DOCKING_EXPORT DockLayoutPanelPrivate : public DockPanelBasePrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockLayoutPanel)
public:
    explicit DockLayoutPanelPrivate(DockPanelRegistry *registry);
    ~DockLayoutPanelPrivate() override;

    static DockLayoutPanelPrivate *get(const DockLayoutPanel *panel)
    { return static_cast<DockLayoutPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    bool isEmpty() const override;

    // What a widget panel asks of the group that shows it as a tab; other
    // layout panels show no tabs and answer nothing.
    virtual bool isTabGroup() const { return false; }
    virtual DockWidgetPanel *activeTab() const { return nullptr; }
    virtual void connectToTitleBar(DockWidgetPanel *panel, bool connecting) { Q_UNUSED(panel); Q_UNUSED(connecting); }
    virtual void restoreFocus() { }

    // The areas that every panel of `className` inside `panel` allows.
    static int isAllowedAreas(DockPanelBase *panel, const char *className);

    // In layout order: left to right, top to bottom, or tab order. Not owned.
    QList<DockPanelBase *> m_panels;
};

#endif // DOCKLAYOUTPANEL_P_H
