// SPDX-License-Identifier: MIT
#ifndef DOCKTABBEDLAYOUTPANEL_P_H
#define DOCKTABBEDLAYOUTPANEL_P_H

#include <docklayoutpanel_p.h>
#include <dockwidgetpanel.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qtabbar.h>

class DockAreaTabBar;
class DockTabbedLayoutPanelPrivate;

// A tab group: widget panels of which one, the active panel, is shown; a tab
// bar switches between them when there are more than one. An emptied group
// may stay in the tree ("preserved") so that a panel returns to its place.
class ZARVEL_DOCKING_EXPORT DockTabbedLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT
public:
    explicit DockTabbedLayoutPanel(DockPanelRegistry *registry);
    ~DockTabbedLayoutPanel() override;

    void initialization(DockWidgetPanel *panel);

    DockWidgetPanel *activePanel() const;
    void setActivePanel(DockWidgetPanel *panel, bool setFocus, bool updateGeometry);
    int getPanelIndex(DockWidgetPanel *panel) const;
    void setPanelIndex(DockWidgetPanel *panel, int index);
    int currentIndexTab() const;
    void showDockPanel(DockWidgetPanel *panel, bool setFocus);

    QString title() const;
    int titleHeight() const;
    virtual bool isTitleVisible() const;
    void setVisibleTitle(bool visible);
    virtual bool isTabsVisible() const;
    bool isActive() const;

    Zarvel::LayoutArea tabPosition() const;
    void setTabPosition(Zarvel::LayoutArea position);
    bool isPreserved() const;
    void setPreserved(bool preserved);

    void rebuildTabs();
    void adjustDockingSize();
    DockAreaTabBar *tabBar() const;

    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override;
    void childLayoutChanged() override;
    void parentLayoutChanged() override;
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() override;
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;
    void updatePanelProperties(DockWidgetPanel *panel) override;
    // Whether a panel dropped at `pos` joins this group; moves the top of
    // `rect` (the group's rectangle) below the title.
    virtual bool canDock(QRect &rect, const QPoint &pos) const;

protected:
    explicit DockTabbedLayoutPanel(DockTabbedLayoutPanelPrivate &d);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockTabbedLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockTabbedLayoutPanel)
};

class ZARVEL_DOCKING_EXPORT DockTabbedLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockTabbedLayoutPanel)
public:
    DockTabbedLayoutPanelPrivate(DockPanelRegistry *registry, DockAreaTabBar *tabBar);
    ~DockTabbedLayoutPanelPrivate() override;

    static DockTabbedLayoutPanelPrivate *get(const DockTabbedLayoutPanel *panel)
    { return static_cast<DockTabbedLayoutPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    bool isAutoHide() const override;
    int containsPanel(DockPanelBase *panel) const override;
    void getMinMaxData(zvlMinMaxSize &data) const override;
    void updatePanel(bool visible) override;
    void setPanelGeometry(const QRect &rect) override;
    void init() override;

    virtual void repositionTabBar();
    virtual void insertDockPanel(DockPanelBase *panel, bool updateTabs);
    virtual void setChildrenGeometry(const QRect &rect);

    bool isTabGroup() const override { return true; }
    DockWidgetPanel *activeTab() const override { return m_activePanel; }
    void connectToTitleBar(DockWidgetPanel *panel, bool connecting) override;
    void updateButtons();
    void restoreFocus() override;
    void closeDockPanel(DockWidgetPanel *panel);

Q_SIGNALS:
    void sigVisibilityAutohide(bool visible);
    void sigStateAutohide(bool state);
    void sigActivate(bool active);

public Q_SLOTS:
    void slotCloseDockPanel();
    void slotAutoHideDockPanel();
    void slotMenuButtonDockPanel();
    void slotSetCurrentTab(int index);
    void slotTabMoved(int from, int to);

public:
    // Compared and cleared by the removal of the panel, which every panel
    // goes through before it dies.
    // Guarded: a host may delete the shown panel while this group holds it.
    QPointer<DockWidgetPanel> m_activePanel;
    QPointer<DockAreaTabBar> m_tabBar;
    bool m_titleVisible = true;
    bool m_active = false;
    bool m_currentTabPending = false;
    bool m_preserved = false;
};

// The tab strip of a group; a tab dragged away from it tears its panel off.
class ZARVEL_DOCKING_EXPORT DockAreaTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit DockAreaTabBar(QWidget *parent);
    ~DockAreaTabBar() override;

    // The panel a tab stands for; null for a tab without one.
    DockWidgetPanel *panelAt(int index) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPoint m_pressPos = QPoint(-100, -100);
};

#endif // DOCKTABBEDLAYOUTPANEL_P_H
