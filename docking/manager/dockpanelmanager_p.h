// SPDX-License-Identifier: MIT
#ifndef DOCKPANELMANAGER_P_H
#define DOCKPANELMANAGER_P_H

#include "dockpanelmanager.h"

#include <dockpanelhost_p.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

#include <memory>

class DockLayoutEngine;
class DockPanelBase;
class DockLayoutPanel;
class DockWidgetPanel;
class DockWidgetDragDrop;
class IXmlStreamReader;
struct DockPanelLayoutDescription;

class ZARVEL_DOCKING_EXPORT DockPanelManagerPrivate : public QObject, public DockPanelHost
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
    void removeFromParent(DockPanelBase *panel);

    // What the panels ask of their manager.
    DockPanelManager *manager() const override { return q_ptr; }
    QWidget *managedWidget() const override;
    int margin() const override;
    DockWidgetPanel::DockPanelFeatures sharedFeatures() const override;
    DockPanelOptions *options() const override { return m_options.get(); }
    DockWidgetPanel *activeDockPanel() const override { return m_activePanel.data(); }
    DockLayoutPanel *centralPanel() const override;
    bool isCentralPanelVisible() const override { return m_centralPanelVisible; }
    QSize centralPanelMinimumSize() const override { return m_centralPanelMinimumSize; }
    int minimumPaneLength() const override { return m_minimumPaneLength; }
    void beginUpdate() override;
    void endUpdate() override;
    void removeDockPanel(DockWidgetPanel *panel) override;
    void showDockPanel(DockWidgetPanel *panel, bool setFocus) override;
    void closeDockPanel(DockWidgetPanel *panel) override;
    void changedActiveDockPanel(DockWidgetPanel *panel, bool active) override;
    void updateFocus(QWidget *oldWidget, QWidget *newWidget) override;
    void clearFocusWidget() { m_focusWidget = nullptr; }
    // Makes the panel that holds the focus the active one, or none.
    void settleActivePanel();
    void updatePanelProperties(DockWidgetPanel *panel) override;
    void dockWindowMoved(QWidget *window, const QPoint &globalPos) override;
    void dragPanel(DockPanelBase *panel, const QPoint &pressPos) override;
    void switchDocking(DockPanelBase *panel) override;
    void setDockPanelAutoHide(DockWidgetPanel *panel, bool set) override;
    void setDockPanelFloat(DockWidgetPanel *panel, bool set) override;
    void autoHideDockPanel(DockPanelBase *panel);
    DockLayoutPanel *createDocumentLayout();
    // Guarded: a host may delete the document.
    QPointer<DockWidgetPanel> m_lastActiveDocument;
    bool switchDocking(DockWidgetPanel *panel, DockPanelBase *targetPanel);

    DockWidgetDragDrop *dragDrop() const { return m_dragDrop.get(); }
    void ensureVisible(DockPanelBase *panel);
    void insertDockPanelBefore(DockPanelBase *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel);
    // The global rectangle a panel dropped at `area` of `targetPanel` gets.
    QRect calculateResultDockingRect(DockPanelBase *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel);

    void internal_insertDockPanel(DockPanelBase *panel, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                  DockPanelBase *targetPanel);
    void internal_insertDockPanel(DockPanelBase *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel);
    void tabifyDockPanel(DockPanelBase *panel, DockPanelBase *targetPanel);

    void recalcLayout(DockPanelBase *panel = nullptr);
    void preservePanelState();
    // The managed widget's layout gives the panels their area here; answers
    // the center panel's geometry, or a null rectangle.
    QRect updateLayoutGeometry(const QRect &rect);

    // Loading in stages, so that a caller restoring several layouts at once
    // changes none of them until all are read. Reads and checks a whole
    // document; nothing live changes. False with the reason in m_stateError.
    bool readLayout(IXmlStreamReader *reader, DockPanelLayoutDescription &description);
    // Asks the host, through panelRequested, for the panels the document
    // names that the manager lacks. False when a receiver destroyed the
    // manager (nothing of it may be touched then) or a load is under way.
    static bool requestMissingPanels(DockPanelManager *manager, const DockPanelLayoutDescription &description);
    // Replaces the live layout by a document read and checked before.
    void adoptLayout(const DockPanelLayoutDescription &description);

public Q_SLOTS:
    void focusChanged(QWidget *oldWidget, QWidget *newWidget);
    void setCentralPanelVisible(bool visible);

public:
    DockPanelManager *q_ptr = nullptr;
    std::unique_ptr<DockLayoutEngine> m_layoutEngine;
    // Guarded: hosts delete panels and widgets at any time.
    QPointer<DockWidgetPanel> m_activePanel;
    QPointer<QWidget> m_focusWidget;
    // A focus change waiting for the event loop (see initialization).
    QPointer<QWidget> m_pendingOldFocus;
    QPointer<QWidget> m_pendingNewFocus;
    bool m_focusPending = false;
    std::unique_ptr<DockPanelOptions> m_options;
    std::unique_ptr<DockWidgetDragDrop> m_dragDrop;
    // 1 while a layout is loaded, 2 while one is saved: no recalculation.
    int m_persistenceState = 0;
    // Set while the host is asked for panels: a load started from a
    // receiver is refused.
    bool m_requestingPanels = false;
    bool m_centralPanelVisible = true;
    bool m_geometryApplied = false;
    int m_minimumPaneLength = 22;
    QSize m_centralPanelMinimumSize = QSize(60, 60);
    int m_updateDepth = 0;
    // Why the last save or load of the layout failed.
    QString m_stateError;
    QString m_dockWindowTitle;
    // What the managed widget was last told the panels need at least.
    QSize m_minimumLayoutSize;
};

#endif // DOCKPANELMANAGER_P_H
