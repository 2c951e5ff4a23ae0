// SPDX-License-Identifier: MIT
#ifndef DOCKPANELMANAGER_P_H
#define DOCKPANELMANAGER_P_H

#include "dockpanelmanager.h"

#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

#include <memory>

class DockLayoutEngine;
class DockPanelBase;
class DockLayoutPanel;

class ZARVEL_DOCKING_EXPORT DockPanelManagerPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockPanelManager)
public:
    DockPanelManagerPrivate();
    ~DockPanelManagerPrivate() override;

    static DockPanelManagerPrivate *get(const DockPanelManager *manager)
    { return const_cast<DockPanelManagerPrivate *>(manager->d_func()); }

    void initialization();

    DockLayoutEngine *dockLayoutEngine() const { return m_layoutEngine.get(); }
    // The engine's center panel; null without engine.
    DockLayoutPanel *centralPanel() const;
    void removeFromParent(DockPanelBase *panel);

    void recalcLayout(DockPanelBase *panel = nullptr);
    void preservePanelState();
    // The managed widget's layout gives the panels their area here; answers
    // the center panel's geometry, or a null rectangle.
    QRect updateLayoutGeometry(const QRect &rect);

public Q_SLOTS:
    void setCentralPanelVisible(bool visible);

public:
    DockPanelManager *q_ptr = nullptr;
    std::unique_ptr<DockLayoutEngine> m_layoutEngine;
    std::unique_ptr<DockPanelOptions> m_options;
    // 1 while a layout is loaded, 2 while one is saved: no recalculation.
    int m_persistenceState = 0;
    bool m_centralPanelVisible = true;
    bool m_geometryApplied = false;
    int m_minimumPaneLength = 22;
    QSize m_centralPanelMinimumSize = QSize(60, 60);
    int m_updateDepth = 0;
};

#endif // DOCKPANELMANAGER_P_H
