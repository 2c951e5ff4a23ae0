// SPDX-License-Identifier: MIT
#ifndef DOCKPANELHOST_P_H
#define DOCKPANELHOST_P_H

#include <zarveldocking_global.h>
#include <dockwidgetpanel.h>

#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QObject;
class QWidget;
QT_END_NAMESPACE

class DockLayoutEngine;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManager;

// What the layout remembers of a panel under its identifier, so that a
// closed panel finds its place again and a saved layout can name panels that
// do not exist yet. The owners are layout panels; the engine clears them when
// such a panel is destroyed.
struct DockPanelInfo
{
    bool document = false;
    bool active = false;
    int index = -1;
    QObject *floatingOwner = nullptr;
    QObject *dockedOwner = nullptr;
    QObject *lastOwner = nullptr;
};

// What panels and layout panels ask of the manager they serve. The manager
// implements it; the panels reach it through their registry, so that they
// never depend on the manager itself.
class ZARVEL_DOCKING_EXPORT DockPanelHost
{
public:
    virtual ~DockPanelHost();

    virtual DockPanelManager *manager() const = 0;
    virtual QWidget *managedWidget() const = 0;
    virtual int margin() const = 0;
    virtual DockWidgetPanel::DockPanelFeatures sharedFeatures() const = 0;
    virtual DockWidgetPanel *activeDockPanel() const = 0;

    // The engine's center panel, null without engine; its minimum size
    // holds only while it is shown.
    virtual DockLayoutPanel *centralPanel() const = 0;
    virtual bool isCentralPanelVisible() const = 0;
    virtual QSize centralPanelMinimumSize() const = 0;
    // No splitter makes a panel shorter than this.
    virtual int minimumPaneLength() const = 0;

    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void removeDockPanel(DockWidgetPanel *panel) = 0;
    virtual void showDockPanel(DockWidgetPanel *panel, bool setFocus) = 0;
    virtual void closeDockPanel(DockWidgetPanel *panel) = 0;

    virtual void changedActiveDockPanel(DockWidgetPanel *panel, bool active) = 0;
    virtual void updateFocus(QWidget *oldWidget, QWidget *newWidget) = 0;
    virtual void updatePanelProperties(DockWidgetPanel *panel) = 0;
    // A floating window moved; a drag that moves it follows the cursor.
    virtual void dockWindowMoved(QWidget *window, const QPoint &globalPos) = 0;
    // A press on a title moved far enough: drags `panel` until the button is
    // released. `pressPos` is the press in the dragged panel's coordinates.
    virtual void dragPanel(DockPanelBase *panel, const QPoint &pressPos) = 0;
    // Moves a panel or a group between its docked and its floating place.
    virtual void switchDocking(DockPanelBase *panel) = 0;
};

// What a panel asks of the layout engine that registers it. The engine
// implements it; the panels hold it instead of the engine.
class ZARVEL_DOCKING_EXPORT DockPanelRegistry
{
public:
    virtual ~DockPanelRegistry();

    virtual DockLayoutEngine *engine() = 0;
    // Null once the manager is gone.
    virtual DockPanelHost *host() const = 0;

    virtual void addWidgetPanel(DockWidgetPanel *panel) = 0;
    virtual void removeWidgetPanel(DockWidgetPanel *panel) = 0;
    virtual void addLayoutPanel(DockLayoutPanel *panel) = 0;
    virtual void removeLayoutPanel(DockLayoutPanel *panel) = 0;
    virtual void setLayoutChanged(bool changed) = 0;

    virtual QString generatePanelId(const QString &caption) const = 0;
    virtual DockPanelInfo *getPanelInfo(const DockWidgetPanel *panel, const QString &id) = 0;
    virtual bool setPanelId(const DockWidgetPanel *panel, const QString &oldId, const QString &newId) = 0;
};

// A panel made for a manager finds the manager's registry here. The manager
// folder sets the lookup when the first manager is made; until then no
// manager exists and the answer is null.
using DockPanelRegistryLookup = DockPanelRegistry *(*)(const DockPanelManager *manager);
ZARVEL_DOCKING_EXPORT void zvl_setDockPanelRegistryLookup(DockPanelRegistryLookup lookup);
ZARVEL_DOCKING_EXPORT DockPanelRegistry *zvl_dockPanelRegistry(const DockPanelManager *manager);

#endif // DOCKPANELHOST_P_H
