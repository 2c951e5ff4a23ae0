// SPDX-License-Identifier: MIT
#ifndef DOCKLAYOUTENGINE_P_H
#define DOCKLAYOUTENGINE_P_H

#include <zarveldocking_global.h>
#include <docklayoutpanel.h>
#include <dockpanelhost_p.h>
#include <zarvel.h>

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>

class DockAutoHideLayoutPanel;
class DockCentralPanel;
class DockPanelBase;
class DockSplitLayoutPanel;
class DockTabbedLayoutPanel;
class DockWidgetPanel;
class DockWindow;

// The registry and the structural core of one docking layout.
class ZARVEL_DOCKING_EXPORT DockLayoutEngine : public QObject, public DockPanelRegistry
{
    Q_OBJECT
public:
    explicit DockLayoutEngine(DockPanelHost *host);
    ~DockLayoutEngine() override;

    DockLayoutEngine *engine() override { return this; }
    DockPanelHost *host() const override { return m_host; }

    void finalization() { m_finalizing = true; }
    bool isFinalizing() const { return m_finalizing; }

    void initNew(bool documentMode);
    // Null for a kind this library does not make.
    DockLayoutPanel *createLayoutPanel(DockLayoutPanel::LayoutType type);

    DockSplitLayoutPanel *rootSplitPanel() const;
    void setRootSplitPanel(DockSplitLayoutPanel *panel);
    DockLayoutPanel *centerPanel() const;
    // For a loaded layout, which reuses the central panel in a new place.
    void setCenterPanel(DockLayoutPanel *panel) { m_centerPanel = panel; }

    void addWidgetPanel(DockWidgetPanel *panel) override;
    void removeWidgetPanel(DockWidgetPanel *panel) override;
    void addLayoutPanel(DockLayoutPanel *panel) override;
    void removeLayoutPanel(DockLayoutPanel *panel) override;
    QList<DockWidgetPanel *> widgetPanels() const { return m_widgetPanels; }

    // One strip per edge; null until a panel is hidden there.
    DockAutoHideLayoutPanel *autoHidePanel(Zarvel::LayoutArea area) const;
    // The strip of `area`, made when there is none.
    DockAutoHideLayoutPanel *ensureAutoHidePanel(Zarvel::LayoutArea area);
    // False when another strip already holds that edge.
    bool setAutoHidePanel(Zarvel::LayoutArea area, DockAutoHideLayoutPanel *panel);
    // Moves a docked group into the strip of its side, remembering its place.
    bool autoHideDockPanel(DockTabbedLayoutPanel *group);
    // Puts an auto-hidden group back at the place it left; false when that
    // place is gone (the caller docks it anew).
    bool restoreAutoHidden(DockTabbedLayoutPanel *group);
    QList<DockLayoutPanel *> layoutPanels() const { return m_layoutPanels; }
    // Whether the panel hangs in a tree something shows: the root's, a
    // floating window's or an edge strip's.
    bool isInTree(const DockPanelBase *panel) const;

    DockPanelBase *findPanelById(const QString &id) const;
    QString generatePanelId(const QString &caption) const override;
    bool hasPanelInfo(const QString &id) const;
    // Every identifier a place is recorded under, sorted; some may name
    // panels the host has not made yet.
    QStringList panelInfoIds() const;
    DockPanelInfo *getPanelInfo(const DockWidgetPanel *panel, const QString &id) override;
    bool setPanelId(const DockWidgetPanel *panel, const QString &oldId, const QString &newId) override;
    void removePanelInfo(const QString &id);

    Zarvel::LayoutArea calcDockPanelArea(const DockPanelBase *panel) const;

    bool isLayoutChanged() const { return m_layoutChanged; }
    void setLayoutChanged(bool changed) override { m_layoutChanged = changed; }
    void deleteEmptyDockWidgets();
    bool deleteSplitLayout(DockSplitLayoutPanel *panel);
    bool deleteTabbedLayout(const QSet<const QObject *> &keep, DockTabbedLayoutPanel *panel);

    void destroyPanels(bool deleteWidgetPanels);

    // Floating windows, front first.
    QList<DockWindow *> dockWindows() const;
    void attachDockWindow(DockWindow *window);
    void detachDockWindow(DockWindow *window);
    void stackUnderDockWindow(DockWindow *window);

    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &rect);
    void updateGeometry();
    void updateChildrenGeometry(const QRect &rect);
    // The least area that holds every docked panel at its minimum size,
    // with the margins and the shown auto-hide strips.
    QSize minimumSize() const;
    static void repositionMargins(QRect &rect, const QRect &margins);

private:
    DockPanelHost *m_host = nullptr;
    // Guarded: a host may delete what the layout holds.
    QPointer<DockSplitLayoutPanel> m_rootSplitPanel;
    QPointer<DockLayoutPanel> m_centerPanel;
    QList<DockWidgetPanel *> m_widgetPanels;
    // A destroyed panel leaves a null entry until the next cleanup.
    QList<DockLayoutPanel *> m_layoutPanels;
    QHash<QString, DockPanelInfo> m_panelInfo;
    QList<QPointer<DockWindow>> m_dockWindows;
    QPointer<DockAutoHideLayoutPanel> m_autoHidePanels[4];
    QRect m_geometry;
    bool m_layoutChanged = false;
    bool m_finalizing = false;

    Q_DISABLE_COPY_MOVE(DockLayoutEngine)
};

// The four auto-hide sides in the order left, right, top, bottom.
ZARVEL_DOCKING_EXPORT int zvl_areaToIndex(Zarvel::LayoutArea area);
ZARVEL_DOCKING_EXPORT bool zvl_checkLayoutType(const DockPanelBase *panel, DockLayoutPanel::LayoutType type);
// Every panel gets an identifier before a layout is written and after one is
// read: widget panels their own, layout panels "Layout<n>".
ZARVEL_DOCKING_EXPORT void zvl_ensurePanelIDs(DockLayoutEngine *engine);

#endif // DOCKLAYOUTENGINE_P_H
