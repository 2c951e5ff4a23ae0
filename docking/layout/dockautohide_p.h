// SPDX-License-Identifier: MIT
#ifndef DOCKAUTOHIDE_P_H
#define DOCKAUTOHIDE_P_H

#include <docklayoutpanel_p.h>
#include <dockwindowbase.h>
#include <zarvel.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtWidgets/qtabbar.h>

class DockAutoHideLayoutPanelPrivate;
class DockAutoHideWindow;
class DockAutoHideWindowPrivate;
class DockLayoutEngine;
class DockTabbedLayoutPanel;
class DockWidgetPanel;

// One edge's strip of auto-hidden panels: its children are tab groups kept
// hidden in place, and its tab bar shows one tab per panel of all of them.
class ZARVEL_DOCKING_EXPORT DockAutoHideLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT
public:
    explicit DockAutoHideLayoutPanel(DockPanelRegistry *registry);
    ~DockAutoHideLayoutPanel() override;

    Zarvel::LayoutArea layoutArea() const;
    // The edge it shows on: left and right swap places right to left.
    Zarvel::LayoutArea visualArea() const;
    void setLayoutArea(Zarvel::LayoutArea area);
    int dockHeight() const;
    // Places the strip inside `rect` and answers what is left for the rest.
    QRect setPanelGeometryEx(const QRect &rect);
    void updateGeometryTabBar(const QRect &rect);
    void rebuildTabs();
    QTabBar *tabBar() const;
    int currentIndex() const;

    DockAutoHideWindow *autoHideWindow();
    DockAutoHideWindow *existingAutoHideWindow() const;
    void setAutoHideWindow(DockAutoHideWindow *window);
    void closeAutoHideWindow(bool animated);
    void closeActiveWindows();
    void updateWindowGeometry();
    void showDockPanel(DockWidgetPanel *panel, bool setFocus);

    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override;
    void childLayoutChanged() override;
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    LayoutType layoutType() const override;
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;
    void updatePanelProperties(DockWidgetPanel *panel) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockAutoHideLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockAutoHideLayoutPanel)
};

class ZARVEL_DOCKING_EXPORT DockAutoHideLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockAutoHideLayoutPanel)
public:
    explicit DockAutoHideLayoutPanelPrivate(DockPanelRegistry *registry);
    ~DockAutoHideLayoutPanelPrivate() override;

    static DockAutoHideLayoutPanelPrivate *get(const DockAutoHideLayoutPanel *panel)
    { return static_cast<DockAutoHideLayoutPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    void init() override;
    void updatePanel(bool visible) override;
    void initWindowTimer(DockWidgetPanel *panel);
    bool isHoverTimerActive() const { return m_hoverTimer.isActive(); }
    // What the hover timer does when it fires; tests step it.
    void hoverTimeout();

    static int m_hoverTimeout;

    // Where a group sat before it was hidden here, so that it returns there.
    struct Place
    {
        QPointer<DockLayoutPanel> parent;
        QPointer<DockPanelBase> neighbour;
        bool after = true;
    };
    QHash<const QObject *, Place> m_places;

public Q_SLOTS:
    void activeWindow(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

public:
    Zarvel::LayoutArea m_area = Zarvel::LeftArea;
    QPointer<DockAutoHideWindow> m_window;
    QPointer<QTabBar> m_tabBar;
    QPointer<DockWidgetPanel> m_hoverPanel;
    QBasicTimer m_hoverTimer;
    QRect m_storedGeometry;
    int m_currentIndex = -1;
};

class ZARVEL_DOCKING_EXPORT TabWidgetAutoHideBar : public QTabBar
{
    Q_OBJECT
public:
    // Made while the strip is still being constructed: it is taken as a
    // widget and looked at as a strip only later.
    explicit TabWidgetAutoHideBar(QWidget *panel);
    ~TabWidgetAutoHideBar() override;
    DockWidgetPanel *panelAt(int index) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    DockAutoHideLayoutPanel *autoHidePanel() const;
    QPointer<QWidget> m_panel;
};

// The slide animation of the auto-hide window.
class ZARVEL_DOCKING_EXPORT DockAutoHideAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit DockAutoHideAnimation(DockAutoHideWindow *window);
    bool m_closing = false;
    bool m_reopenOnHover = false;

protected:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    DockAutoHideWindow *m_window;
};

// Shows one tab group of an auto-hide strip over the docked layout; slides
// in and out, closes after inactivity, and resizes by its inner edge.
class ZARVEL_DOCKING_EXPORT DockAutoHideWindow : public DockWindowBase
{
    Q_OBJECT
public:
    DockAutoHideWindow(DockPanelManager *manager, DockAutoHideLayoutPanel *panel);
    ~DockAutoHideWindow() override;

    DockAutoHideLayoutPanel *autoHidePanel() const;
    DockTabbedLayoutPanel *currentTabbedPanel() const;
    void setCurrentTabbedPanel(DockTabbedLayoutPanel *panel);
    void closeWindow(bool animated);
    void updateGeometry();
    QRect windowRect() const;
    bool isVerticalResize() const;
    bool isResizing() const;

    bool isAnimationEnabled() const;
    void setAnimationEnabled(bool enabled);
    int animationDuration() const;
    void setAnimationDuration(int msecs);
    int inactiveInterval() const;
    void setInactiveInterval(int msecs);
    int closeTimerInterval() const;

    void setCloseTimeoutActivated(bool active);
    bool isCloseTimeoutActivated() const;
    bool isAnimationRunnig() const;
    DockAutoHideAnimation *animation() const;
    void closeTimeout();
    bool isMouseHover() const;

    void calcWindowRect(const QRect &frame);
    void setGeometryAnimated(bool animated, bool closing);
    void updatePanelLayout();
    void calcMinMaxInfo(zvlMinMaxSize &mm, bool withGrip) const;
    bool allowedRect(QRect &allowed, QRect &grip) const;
    void reposition(const QRect &grip, const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setWatchingPresses(bool watch);
    bool isOwnPress(const QWidget *target, const QPoint &globalPos) const;
    Zarvel::LayoutArea effectiveSide() const;
    QWidget *rootWidget() const;
    int splitterWidth() const;

    ZVL_DECLARE_PRIVATE(DockAutoHideWindow)
    Q_DISABLE_COPY_MOVE(DockAutoHideWindow)
};

#endif // DOCKAUTOHIDE_P_H
