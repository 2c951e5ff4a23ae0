// SPDX-License-Identifier: MIT
#ifndef DOCKWIDGETPANEL_P_H
#define DOCKWIDGETPANEL_P_H

#include "dockpanelbase_p.h"
#include "dockwidgetpanel.h"

#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QBoxLayout;
QT_END_NAMESPACE

struct DockPanelInfo;

class ZARVEL_DOCKING_EXPORT DockWidgetPanelPrivate : public DockPanelBasePrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockWidgetPanel)
public:
    explicit DockWidgetPanelPrivate(DockPanelManager *manager);
    ~DockWidgetPanelPrivate() override;

    static DockWidgetPanelPrivate *get(const DockWidgetPanel *panel)
    { return static_cast<DockWidgetPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    void getMinMaxData(zvlMinMaxSize &data) const override;
    void init() override;
    void setPanelId(const QString &id) override;

    // Gives the panel an identifier when it has none.
    void idNeeded();
    // The engine's record for this panel, made (with an identifier) on demand;
    // null without an engine.
    DockPanelInfo *panelInfo();
    void setLayoutEngine(DockLayoutEngine *engine);

    QBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_widget;
    QString m_caption;
    Zarvel::DockPanelAreas m_allowedAreas = Zarvel::AllDockPanelAreas;
};

#endif // DOCKWIDGETPANEL_P_H
