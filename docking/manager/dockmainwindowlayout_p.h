// SPDX-License-Identifier: MIT
#ifndef DOCKMAINWINDOWLAYOUT_P_H
#define DOCKMAINWINDOWLAYOUT_P_H

#include <zarveldocking_global.h>
#include <customlayout.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QMdiArea;
class QMenu;
class QStyleOptionComplex;
QT_END_NAMESPACE

class DockPanelManager;

// The window actions of an MDI sub-window; the controller has buttons for
// restore (0), minimize (3), maximize (4, shown as restore down) and close (6).
enum WindowStateAction
{
    WindowStateRestore = 0,
    WindowStateMove = 1,
    WindowStateSize = 2,
    WindowStateMinimize = 3,
    WindowStateMaximize = 4,
    WindowStateStayOnTop = 5,
    WindowStateClose = 6
};

// What the layout needs of a tool bar manager, which lives a layer above:
// its four sites placed in a rectangle (what is left is returned) and the
// menu that shows and hides its bars.
class ZARVEL_DOCKING_EXPORT DockBarLayoutClient
{
public:
    virtual ~DockBarLayoutClient();
    virtual QRect placeBarSites(const QRect &rect) = 0;
    virtual QMenu *createToolBarsContextMenu() = 0;
    // The room the four sites take: the side sites' widths and the top and
    // bottom sites' heights, each pair added up.
    virtual QSize barSitesExtent() const = 0;
};

// Places the menu bar, the status bar, the tool bar sites and then the
// panels of a panel manager in what is left.
class ZARVEL_DOCKING_EXPORT DockMainWindowLayout : public CustomLayout
{
    Q_OBJECT
public:
    explicit DockMainWindowLayout(QWidget *parent);
    ~DockMainWindowLayout() override;

    DockPanelManager *dockPanelManager() const { return m_dockPanelManager; }
    void setDockPanelManager(DockPanelManager *manager) { m_dockPanelManager = manager; }
    // `guard` is the object whose destruction ends the registration.
    DockBarLayoutClient *dockBarManager() const { return m_barGuard != nullptr ? m_barClient : nullptr; }
    void setDockBarManager(QObject *guard, DockBarLayoutClient *client);
    // A menu without parent, one checkable entry per tool bar; null without
    // a bar manager.
    QMenu *createToolBarsContextMenu();

    void invalidate() override;
    void setGeometry(const QRect &rect) override;
    // Room for the menu bar, the status bar, the tool bar sites and every
    // panel at its minimum, as a main window keeps for its dock widgets.
    QSize minimumSize() const override;
    QSize sizeHint() const override;

private:
    void updateGeometry();

    // Guarded: a host may delete the manager before the window.
    QPointer<DockPanelManager> m_dockPanelManager;
    QPointer<QObject> m_barGuard;
    DockBarLayoutClient *m_barClient = nullptr;
};

// The minimize, restore and close buttons of a maximized MDI sub-window, in
// the corner of the menu bar.
class ZARVEL_DOCKING_EXPORT ControllerWidget : public QWidget
{
    Q_OBJECT
public:
    ControllerWidget(QMdiArea *mdiArea, QWidget *parent);
    ~ControllerWidget() override;

    void setControlVisible(WindowStateAction action, bool visible);
    bool hasVisibleControls() const;
    QStyle::SubControl getSubControl(const QPoint &pos) const;
    void initStyleOption(QStyleOptionComplex *option) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void _zvl_minimize();
    void _zvl_restore();
    void _zvl_close();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStyle::SubControl m_pressed = QStyle::SC_None;
    QStyle::SubControl m_hovered = QStyle::SC_None;
    QStyle::SubControls m_visible;
    QPointer<QMdiArea> m_mdiArea;
};

#endif // DOCKMAINWINDOWLAYOUT_P_H
