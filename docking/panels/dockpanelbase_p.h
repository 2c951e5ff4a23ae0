// SPDX-License-Identifier: MIT
#ifndef DOCKPANELBASE_P_H
#define DOCKPANELBASE_P_H

#include "dockpanelbase.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>

class DockLayoutEngine;
class DockPanelHost;
class DockPanelManager;
class DockPanelRegistry;
class DockWindowBase;

class ZARVEL_DOCKING_EXPORT DockPanelBasePrivate : public QObject
{
    Q_OBJECT
public:
    // Public here: the derived private classes reach the panel through it while
    // the panel is no more than a DockPanelBase (inside its constructor).
    Q_DECLARE_PUBLIC(DockPanelBase)
    explicit DockPanelBasePrivate(DockPanelRegistry *registry);
    ~DockPanelBasePrivate() override;

    static DockPanelBasePrivate *get(const DockPanelBase *panel)
    { return panel ? const_cast<DockPanelBasePrivate *>(panel->d_func()) : nullptr; }

    virtual bool isEmpty() const;
    virtual bool isAutoHide() const;
    // 1 for this panel itself, -1 when `panel` is neither it nor inside it;
    // layout panels answer the index of the child that holds `panel`.
    virtual int containsPanel(DockPanelBase *panel) const;
    virtual void getMinMaxData(zvlMinMaxSize &data) const;
    virtual void updatePanel(bool visible);
    virtual void setPanelGeometry(const QRect &rect);
    virtual void init();
    // The widget that holds the widgets of this panel's child panels: the
    // panel itself, or, for panels that only arrange their children, the
    // widget that holds the panel, so that deep trees stay flat as widgets.
    virtual QWidget *childWidgetHost() const { return q_ptr; }
    virtual void setPanelId(const QString &id);

    DockPanelRegistry *registry() const { return m_registry; }
    // The engine behind the registry, for the layout and manager folders.
    DockLayoutEngine *layoutEngine() const;
    // Null without a registry or once the manager is gone.
    DockPanelHost *dockHost() const;
    DockPanelManager *dockManager() const;
    // Marks the engine's layout as changed, so that the next recalculation
    // cleans up what became empty.
    void setLayoutChanged();
    // The panel tree changed: what was kept of its emptiness is stale.
    void treeChanged();

public Q_SLOTS:
    void panelObjectNameChanged(const QString &objectName);

public:
    DockPanelBase *q_ptr = nullptr;
    DockPanelRegistry *m_registry = nullptr;
    DockPanelBase *m_parentPanel = nullptr;
    // A window deleted while it still names the panel must not leave it
    // pointing nowhere.
    QPointer<DockWindowBase> m_dockWindow;
    QString m_id;
    QSize m_dockingSize = QSize(-1, -1);
    // Working values of the split layout's length sharing.
    int m_wantedLength = 0;
    int m_assignedLength = 0;
    // Kept answers of isEmpty and getMinMaxData (see DockPanelRegistry).
    mutable quint64 m_emptyGeneration = 0;
    mutable bool m_emptyKept = false;
    mutable quint64 m_limitsTree = 0;
    mutable quint64 m_limitsPass = 0;
    mutable zvlMinMaxSize m_limitsKept;
};

#endif // DOCKPANELBASE_P_H
