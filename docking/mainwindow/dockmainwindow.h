// SPDX-License-Identifier: MIT
#ifndef DOCKMAINWINDOW_H
#define DOCKMAINWINDOW_H

#include <ZarvelDocking/zarveldocking_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QIODevice;
class QMenuBar;
class QStatusBar;
QT_END_NAMESPACE

class DockDocumentPanel;
class DockMainWindowPrivate;
class DockPanelBase;
class DockPanelManager;
class DockWidgetPanel;
class DockWindow;
class WindowTitleBar;
class DockBarBase;
class DockBarManager;
class DockToolBar;

// A ready-made top-level window: a menu bar at the top, a status bar at the
// bottom and dock panels around a central widget in between. It is a plain
// QWidget; its central widget lives in the panel layout's central panel.
class ZARVEL_DOCKING_EXPORT DockMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DockMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DockMainWindow() override;

    DockPanelManager *dockPanelManager() const;
    DockBarManager *dockBarManager() const;

    const QList<DockBarBase *> &dockBars() const;
    DockToolBar *addToolBar(const QString &title, Zarvel::DockBarArea barPosition);
    bool insertDockBar(DockToolBar *bar, Zarvel::DockBarArea position);
    void insertDockBar(DockToolBar *before, DockToolBar *bar);
    void removeDockBar(DockToolBar *bar);
    void moveDockBar(DockToolBar *before, DockToolBar *bar);
    void clearDockBars();

    QMenuBar *menuBar() const;
    void setMenuBar(QMenuBar *menubar);
    QStatusBar *statusBar() const;
    void setStatusBar(QStatusBar *statusbar);

    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

    WindowTitleBar *titleBar() const;
    QWidget *titleBarWidget() const;
    void setTitleBarWidget(QWidget *widget);

    DockWidgetPanel *addDockPanel(const QString &title, Zarvel::DockPanelArea area, DockPanelBase *targetPanel = nullptr);
    DockWidgetPanel *addDockPanel(const QString &title, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                  DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel = nullptr);
    void insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Zarvel::DockPanelArea area,
                         DockPanelBase *targetPanel = nullptr);
    void removeDockPanel(DockWidgetPanel *panel);
    void clearDockPanels();
    DockWindow *addDockWindow(DockPanelBase *panel, const QRect &rect);
    DockDocumentPanel *addDocumentPanel(const QString &title = QString());
    void insertDocumentPanel(DockDocumentPanel *documentPanel);

    // The tool bar layout and the panel layout, each to or from its own
    // device; a null device leaves that part out. Loading reads and checks
    // both documents before either layout changes. Each answers false on
    // failure: a document refused, a write that failed, no device at all.
    // Why a part failed is what its manager's lastStateError() says after it
    // (dockBarManager(), dockPanelManager()), as when it is loaded alone.
    bool saveStateToDevice(QIODevice *deviceBars, QIODevice *devicePanels);
    bool loadStateFromDevice(QIODevice *deviceBars, QIODevice *devicePanels);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockMainWindow)
    Q_DISABLE_COPY_MOVE(DockMainWindow)
};

#endif // DOCKMAINWINDOW_H
