// SPDX-License-Identifier: MIT
#ifndef DOCKPANELHOST_P_H
#define DOCKPANELHOST_P_H

#include <zarveldocking_global.h>
#include <dockwidgetpanel.h>

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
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
class DockPanelOptions;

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
    // The settings all panels of the manager share.
    virtual DockPanelOptions *options() const = 0;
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
    // Hides a panel's group at its side, or docks it back where it was.
    virtual void setDockPanelAutoHide(DockWidgetPanel *panel, bool set) = 0;
    virtual void setDockPanelFloat(DockWidgetPanel *panel, bool set) = 0;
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

    // Whether a layout panel is empty and what sizes a split allows are
    // asked of every level at every level of a deep tree. Emptiness only
    // changes with the tree (children added or removed, the central panel
    // shown or hidden): it holds until treeChanged(). Size limits also
    // follow the contents' own limits, which change without notice: they
    // are kept only while a layout pass runs and the tree stays as it was.
    void treeChanged() { ++m_treeGeneration; }
    quint64 treeGeneration() const { return m_treeGeneration; }
    void beginLayoutPass()
    {
        if (m_layoutPasses++ == 0)
            ++m_passGeneration;
    }
    void endLayoutPass() { --m_layoutPasses; }
    // 0 outside a layout pass: nothing may be kept then.
    quint64 layoutPassGeneration() const { return m_layoutPasses > 0 ? m_passGeneration : 0; }

private:
    quint64 m_treeGeneration = 1;
    quint64 m_passGeneration = 0;
    int m_layoutPasses = 0;
};

// Brackets one layout pass of a registry (null: none). A handler run by the
// pass may delete the registry's owner: the bracket then closes with it.
class DockLayoutPassScope
{
public:
    DockLayoutPassScope(DockPanelRegistry *registry, QObject *owner)
        : m_registry(registry)
        , m_owner(owner)
    {
        if (m_registry != nullptr)
            m_registry->beginLayoutPass();
    }
    ~DockLayoutPassScope()
    {
        if (m_registry != nullptr && m_owner != nullptr)
            m_registry->endLayoutPass();
    }
    Q_DISABLE_COPY_MOVE(DockLayoutPassScope)

private:
    DockPanelRegistry *m_registry;
    QPointer<QObject> m_owner;
};

// A panel made for a manager finds the manager's registry here. The manager
// folder sets the lookup when the first manager is made; until then no
// manager exists and the answer is null.
using DockPanelRegistryLookup = DockPanelRegistry *(*)(const DockPanelManager *manager);
ZARVEL_DOCKING_EXPORT void zvl_setDockPanelRegistryLookup(DockPanelRegistryLookup lookup);
ZARVEL_DOCKING_EXPORT DockPanelRegistry *zvl_dockPanelRegistry(const DockPanelManager *manager);

#endif // DOCKPANELHOST_P_H
