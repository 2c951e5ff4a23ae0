// SPDX-License-Identifier: MIT
#include "dockmainwindow_p.h"

#include "dockbarlayoutformat_p.h"
#include "dockbarmanager_p.h"
#include "dockpanellayoutformat_p.h"
#include "dockpanelmanager_p.h"

#include <windowtitlebar.h>
#include <xmlstream.h>
#include <zarveldockinglogging_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>

#include <memory>

// ---------------------------------------------------------------------------
// DockMainWindowPrivate

DockMainWindowPrivate::DockMainWindowPrivate() = default;

// m_layout is a QPointer, so a layout that was deleted earlier reads as null and is skipped.
DockMainWindowPrivate::~DockMainWindowPrivate()
{
    if (m_layout != nullptr)
        m_layout->setDockPanelManager(nullptr);
}

// Runs once from the window's constructor, after q_ptr is set: Q_Q below reads q_ptr, and the
// layout and both managers are built on that window.
void DockMainWindowPrivate::initialization()
{
    Q_Q(DockMainWindow);
    // QMainWindow sets this attribute by itself. A plain QWidget has to ask for it before a
    // maximized QMdiSubWindow may hand its title bar over to the window.
    q->setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
    m_layout = new DockMainWindowLayout(q);
    // Each manager finds the layout and registers itself with it; the tool
    // bar sites are placed before the panels.
    m_barManager = new DockBarManager(q);
    // The pointer is not kept here: dockPanelManager() gets it back from the layout, and the
    // window owns the object as its parent.
    new DockPanelManager(q);
}

// Asking has a side effect: menuBar() creates and installs a menu bar when there is none. The
// answer is null when the right corner is empty or holds some other widget, and callers must check
// for that.
ControllerWidget *DockMainWindowPrivate::controlWidget() const
{
    Q_Q(const DockMainWindow);
    return qobject_cast<ControllerWidget *>(q->menuBar()->cornerWidget(Qt::TopRightCorner));
}

void DockMainWindowPrivate::setVisibleAction(WindowStateAction action, bool visible)
{
    if (ControllerWidget *controller = controlWidget())
        controller->setControlVisible(action, visible);
}

// Rebuilds the button set from scratch: everything is switched off first, then the window's flags
// switch single buttons on. A window with the system menu and maximize hints but no minimize hint
// ends with close and restore buttons only.
void DockMainWindowPrivate::updateActions(QMdiSubWindow *window)
{
    for (int action = WindowStateRestore; action <= WindowStateClose; ++action)
        setVisibleAction(WindowStateAction(action), false);
    // With no window, the cleared state is the result, so no button of an earlier window stays
    // behind.
    if (window == nullptr)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    // A frameless window gets no buttons, whatever other hints it carries.
    if (flags.testFlag(Qt::FramelessWindowHint))
        return;
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        setVisibleAction(WindowStateClose, true);
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        setVisibleAction(WindowStateMinimize, true);
    // The controller draws this action as the restore button, because it is shown only while the
    // sub-window is maximized.
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        setVisibleAction(WindowStateMaximize, true);
}

WindowTitleBar *DockMainWindowPrivate::findTitleBar() const
{
    Q_Q(const DockMainWindow);
    // A DockMainWindow embedded as a child of another widget has no window frame of its own, so it
    // answers null without a lookup.
    return q->isWindow() ? WindowTitleBar::find(q) : nullptr;
}

// Shows the controller only for a maximized sub-window, which has its buttons in the menu bar. A
// null or normal-sized window hides it. eventFilter() calls this on each real state change.
void DockMainWindowPrivate::subWindowActivated(QMdiSubWindow *window)
{
    Q_Q(DockMainWindow);
    QWidget *corner = q->menuBar()->cornerWidget(Qt::TopRightCorner);
    ControllerWidget *controller = qobject_cast<ControllerWidget *>(corner);
    if (controller == nullptr)
        return;
    if (window == nullptr || !window->isMaximized()) {
        controller->hide();
        return;
    }
    controller->show();
    updateActions(window);
}

// Watches two kinds of object: the viewport of a QMdiArea, installed by setCentralWidget(), and
// the children that viewport gains, installed below. The first kind tells of sub-windows coming
// and going, the second of their state changes.
bool DockMainWindowPrivate::eventFilter(QObject *watched, QEvent *event)
{
    Q_Q(DockMainWindow);
    if (QMdiSubWindow *window = qobject_cast<QMdiSubWindow *>(watched)) {
        if (event->type() == QEvent::WindowStateChange) {
            auto *change = static_cast<QWindowStateChangeEvent *>(event);
            // Events that leave the state as it was are passed over, so the controller is not
            // rebuilt and the menu bar not disturbed for nothing.
            if (!change->isOverride() && change->oldState() != window->windowState()) {
                subWindowActivated(window);
                if (window->isMaximized()) {
                    // sendEvent() delivers at once and does not take ownership, so the event can
                    // live on the stack. It follows subWindowActivated(), so the menu bar handles
                    // it with the controller already shown and its buttons chosen.
                    QEvent direction(QEvent::LayoutDirectionChange);
                    QCoreApplication::sendEvent(q->menuBar(), &direction);
                }
            }
        }
    } else if (watched->parent() != nullptr && qobject_cast<QMdiArea *>(watched->parent()) != nullptr) {
        // ChildAdded and ChildPolished can both arrive for the same child, so the body may run
        // twice for one sub-window.
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            // A child is added from inside its constructor, before it is a
            // sub-window: it is connected once it is polished.
            ControllerWidget *controller = controlWidget();
            if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(child); sub != nullptr && controller != nullptr) {
                // UniqueConnection keeps the second pass from doubling the link: a sub-window that
                // is already complete when added is connected on ChildAdded and met again on
                // ChildPolished.
                connect(controller, &ControllerWidget::_zvl_close, sub, &QWidget::close, Qt::UniqueConnection);
                connect(controller, &ControllerWidget::_zvl_restore, sub, &QWidget::showNormal, Qt::UniqueConnection);
                connect(controller, &ControllerWidget::_zvl_minimize, sub, &QWidget::showMinimized,
                        Qt::UniqueConnection);
            }
        } else if (event->type() == QEvent::ChildRemoved) {
            // The child may be on its way through its destructor or only moving to another parent.
            // In the second case it lives on, and the filter must come off so that its events no
            // longer arrive here.
            static_cast<QChildEvent *>(event)->child()->removeEventFilter(this);
            if (ControllerWidget *controller = controlWidget())
                controller->hide();
        }
    }
    // The base class answers false, so watched objects still receive each event after it was
    // looked at here.
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// DockMainWindow

DockMainWindow::DockMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags ? flags | Qt::Window : flags)
    , zvl_d_DockMainWindow(std::make_unique<DockMainWindowPrivate>())
{
    Q_D(DockMainWindow);
    // Must come before initialization(), which reaches the window through q_ptr.
    d->q_ptr = this;
    d->initialization();
}

DockMainWindow::~DockMainWindow()
{
    Q_D(DockMainWindow);
    // Sub-windows still watched must not reach the private part once it is
    // gone; the panel manager goes with the window's children.
    if (d->m_layout != nullptr)
        d->m_layout->setDockPanelManager(nullptr);
}

// Asks the layout each time instead of keeping a copy, so the answer turns null once the layout is
// gone or the manager was detached from it.
DockPanelManager *DockMainWindow::dockPanelManager() const
{
    Q_D(const DockMainWindow);
    return d->m_layout != nullptr ? d->m_layout->dockPanelManager() : nullptr;
}

DockBarManager *DockMainWindow::dockBarManager() const
{
    Q_D(const DockMainWindow);
    return d->m_barManager;
}

const QList<DockBarBase *> &DockMainWindow::dockBars() const
{
    Q_D(const DockMainWindow);
    // The function returns a reference, so the empty list must outlive the call. A static one
    // does, and callers can iterate without a null check.
    static const QList<DockBarBase *> none;
    return d->m_barManager != nullptr ? d->m_barManager->dockBars() : none;
}

DockToolBar *DockMainWindow::addToolBar(const QString &title, Zarvel::DockBarArea barPosition)
{
    Q_D(DockMainWindow);
    return d->m_barManager != nullptr ? d->m_barManager->addToolBar(title, barPosition) : nullptr;
}

bool DockMainWindow::insertDockBar(DockToolBar *bar, Zarvel::DockBarArea position)
{
    Q_D(DockMainWindow);
    // False stands for two cases: the manager is gone, or it refused the bar.
    return d->m_barManager != nullptr && d->m_barManager->insertDockBar(bar, position);
}

void DockMainWindow::insertDockBar(DockToolBar *before, DockToolBar *bar)
{
    Q_D(DockMainWindow);
    if (d->m_barManager != nullptr)
        d->m_barManager->insertDockBar(before, bar);
}

void DockMainWindow::removeDockBar(DockToolBar *bar)
{
    Q_D(DockMainWindow);
    if (d->m_barManager != nullptr)
        d->m_barManager->removeDockBar(bar);
}

void DockMainWindow::moveDockBar(DockToolBar *before, DockToolBar *bar)
{
    Q_D(DockMainWindow);
    if (d->m_barManager != nullptr)
        d->m_barManager->moveDockBar(before, bar);
}

void DockMainWindow::clearDockBars()
{
    Q_D(DockMainWindow);
    if (d->m_barManager != nullptr)
        d->m_barManager->clearDockBars();
}

// Creates the bar on first use, which is why a const method casts its own constness away. Code
// that only wants to know whether a bar exists should ask the layout, as event() does for the
// status bar.
QMenuBar *DockMainWindow::menuBar() const
{
    Q_D(const DockMainWindow);
    if (QMenuBar *bar = qobject_cast<QMenuBar *>(d->m_layout->menuBar()))
        return bar;
    auto *self = const_cast<DockMainWindow *>(this);
    auto *bar = new QMenuBar(self);
    // setMenuBar() looks at the layout and not at menuBar(), so this call cannot recurse.
    self->setMenuBar(bar);
    return bar;
}

// Replaces the bar and disposes of the old one. Passing the bar already in place deletes nothing,
// and passing null leaves the window without one until menuBar() is called again.
void DockMainWindow::setMenuBar(QMenuBar *menubar)
{
    Q_D(DockMainWindow);
    QMenuBar *old = qobject_cast<QMenuBar *>(d->m_layout->menuBar());
    if (old != nullptr && old != menubar) {
        // Corner widgets are children of the old bar and would be deleted with it. Moving them
        // first keeps the sub-window controller and its connections alive. With a null replacement
        // they have nowhere to go and are deleted along with the old bar.
        if (menubar != nullptr) {
            for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
                if (QWidget *widget = old->cornerWidget(corner))
                    menubar->setCornerWidget(widget, corner);
            }
        }
        // Deletion waits for the event loop, as the call may come from one of the old bar's own
        // actions. Hiding it now keeps it off the screen until then.
        old->hide();
        old->deleteLater();
    }
    d->m_layout->setMenuBar(menubar);
}

QStatusBar *DockMainWindow::statusBar() const
{
    Q_D(const DockMainWindow);
    if (QStatusBar *bar = d->m_layout->statusBar())
        return bar;
    auto *self = const_cast<DockMainWindow *>(this);
    auto *bar = new QStatusBar(self);
    // Only a bar made here gets this policy; one handed to setStatusBar() keeps its own.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    self->setStatusBar(bar);
    return bar;
}

void DockMainWindow::setStatusBar(QStatusBar *statusbar)
{
    Q_D(DockMainWindow);
    QStatusBar *old = d->m_layout->statusBar();
    // The same bar passed twice must not be scheduled for deletion, since it stays in the layout.
    if (old != nullptr && old != statusbar) {
        old->hide();
        old->deleteLater();
    }
    d->m_layout->setStatusBar(statusbar);
}

QWidget *DockMainWindow::centralWidget() const
{
    DockPanelManager *manager = dockPanelManager();
    return manager != nullptr ? manager->centralWidget() : nullptr;
}

// The panel manager places the widget. A QMdiArea also gets the controller for maximized
// sub-windows, set up in the menu bar's right corner.
void DockMainWindow::setCentralWidget(QWidget *widget)
{
    Q_D(DockMainWindow);
    if (DockPanelManager *manager = dockPanelManager())
        manager->setCentralWidget(widget);
    if (QMdiArea *area = qobject_cast<QMdiArea *>(widget)) {
        // QMdiArea keeps its sub-windows under the viewport, so child events arrive there and not
        // at the area itself.
        area->viewport()->installEventFilter(d);
        // Made without a parent: setCornerWidget() reparents it to the menu bar, which then owns
        // it. The area is passed along for the style calls.
        auto *controller = new ControllerWidget(area, nullptr);
        menuBar()->setCornerWidget(controller, Qt::TopRightCorner);
        // Stays hidden until subWindowActivated() meets a maximized sub-window.
        controller->hide();
    }
}

WindowTitleBar *DockMainWindow::titleBar() const
{
    return WindowTitleBar::get(const_cast<DockMainWindow *>(this));
}

QWidget *DockMainWindow::titleBarWidget() const
{
    return titleBar()->widget();
}

void DockMainWindow::setTitleBarWidget(QWidget *widget)
{
    titleBar()->setWidget(widget, WindowTitleBar::AlignLeft);
}

DockWidgetPanel *DockMainWindow::addDockPanel(const QString &title, Zarvel::DockPanelArea area,
                                              DockPanelBase *targetPanel)
{
    return dockPanelManager()->addDockPanel(title, area, targetPanel);
}

DockWidgetPanel *DockMainWindow::addDockPanel(const QString &title, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                              DockPanelBase *targetPanel)
{
    return dockPanelManager()->addDockPanel(title, sizeHint, area, targetPanel);
}

void DockMainWindow::insertDockPanel(DockWidgetPanel *panel, Zarvel::DockPanelArea area, DockPanelBase *targetPanel)
{
    dockPanelManager()->insertDockPanel(panel, area, targetPanel);
}

void DockMainWindow::insertDockPanel(DockWidgetPanel *panel, const QSize &sizeHint, Zarvel::DockPanelArea area,
                                     DockPanelBase *targetPanel)
{
    dockPanelManager()->insertDockPanel(panel, sizeHint, area, targetPanel);
}

void DockMainWindow::removeDockPanel(DockWidgetPanel *panel)
{
    dockPanelManager()->removeDockPanel(panel);
}

void DockMainWindow::clearDockPanels()
{
    dockPanelManager()->clearDockPanels();
}

DockWindow *DockMainWindow::addDockWindow(DockPanelBase *panel, const QRect &rect)
{
    return dockPanelManager()->addDockWindow(panel, rect);
}

DockDocumentPanel *DockMainWindow::addDocumentPanel(const QString &title)
{
    return dockPanelManager()->addDocumentPanel(title);
}

void DockMainWindow::insertDocumentPanel(DockDocumentPanel *documentPanel)
{
    dockPanelManager()->insertDocumentPanel(documentPanel);
}

// Checks both devices even if the first is closed, so each manager receives its own reason. A null
// device counts as left out and not as closed; two null devices pass here and are refused by
// saveState() or loadState().
bool DockMainWindowPrivate::devicesOpen(DockMainWindow *window, QIODevice *bars, QIODevice *panels,
                                        QIODevice::OpenModeFlag mode)
{
    const QString reason = mode == QIODevice::ReadOnly ? QStringLiteral("The device is not open for reading")
                                                       : QStringLiteral("The device is not open for writing");
    const auto closed = [mode](const QIODevice *device) {
        return device != nullptr && !(mode == QIODevice::ReadOnly ? device->isReadable() : device->isWritable());
    };
    bool open = true;
    if (closed(bars)) {
        if (DockBarManager *manager = window->dockBarManager())
            DockBarManagerPrivate::get(manager)->m_stateError = reason;
        qCWarning(lcZarvelDocking) << "DockMainWindow: tool bar layout:" << reason;
        open = false;
    }
    if (closed(panels)) {
        if (DockPanelManager *manager = window->dockPanelManager())
            DockPanelManagerPrivate::get(manager)->m_stateError = reason;
        qCWarning(lcZarvelDocking) << "DockMainWindow: panel layout:" << reason;
        open = false;
    }
    return open;
}

// Needs at least one stream. The result is true only if each part that was asked for was written.
bool DockMainWindowPrivate::saveState(DockMainWindow *window, IXmlStreamWriter *bars, IXmlStreamWriter *panels)
{
    if (window == nullptr || (bars == nullptr && panels == nullptr))
        return false;
    // Both parts are written even when the first fails: the other file is
    // still worth having.
    bool ok = true;
    if (bars != nullptr) {
        DockBarManager *manager = window->dockBarManager();
        if (manager == nullptr || !manager->saveStateToXML(bars)) {
            qCWarning(lcZarvelDocking) << "DockMainWindow: the tool bar layout could not be written:"
                                       << (manager != nullptr ? manager->lastStateError() : QStringLiteral("no manager"));
            ok = false;
        }
    }
    if (panels != nullptr) {
        DockPanelManager *manager = window->dockPanelManager();
        if (manager == nullptr || !manager->saveStateToXML(panels)) {
            qCWarning(lcZarvelDocking) << "DockMainWindow: the panel layout could not be written:"
                                       << (manager != nullptr ? manager->lastStateError() : QStringLiteral("no manager"));
            ok = false;
        }
    }
    return ok;
}

// Works in stages: look up the managers, read both documents into descriptions, ask for missing
// panels, then apply. A false answer at any stage comes before the first applyLayout(), so a bad
// panel document also keeps a good tool bar document from taking effect.
bool DockMainWindowPrivate::loadState(DockMainWindow *window, IXmlStreamReader *bars, IXmlStreamReader *panels)
{
    if (window == nullptr || (bars == nullptr && panels == nullptr))
        return false;
    // Guarded pointers, because code run by requestMissingPanels() may delete the managers or the
    // whole window. After that call only these two are used, and the raw window pointer must not
    // be touched.
    QPointer<DockBarManager> barManager = window->dockBarManager();
    QPointer<DockPanelManager> panelManager = window->dockPanelManager();
    // A manager matters only if its part was asked for: panels alone still load after the tool bar
    // manager was deleted.
    if ((bars != nullptr && barManager == nullptr) || (panels != nullptr && panelManager == nullptr))
        return false;
    DockBarLayoutDescription barLayout;
    DockPanelLayoutDescription panelLayout;
    // Each part's reason goes where a host reads it after loading that part
    // alone: the lastStateError() of its manager.
    if (bars != nullptr) {
        DockBarManagerPrivate *bd = DockBarManagerPrivate::get(barManager);
        // Clears the reason of an earlier load, so what stands there afterwards belongs to this
        // one.
        bd->m_stateError.clear();
        if (!bd->readLayout(bars, barLayout, &bd->m_stateError))
            return false;
    }
    if (panels != nullptr && !DockPanelManagerPrivate::get(panelManager)->readLayout(panels, panelLayout))
        return false;
    // The host is asked for missing panels before anything moves; what it
    // does meanwhile (deleting the window included) is looked at afterwards.
    if (panels != nullptr && !DockPanelManagerPrivate::requestMissingPanels(panelManager, panelLayout))
        return false;
    // The same test as before the reading, repeated because the managers may have gone in between.
    if ((bars != nullptr && barManager == nullptr) || (panels != nullptr && panelManager == nullptr))
        return false;
    if (bars != nullptr)
        DockBarManagerPrivate::get(barManager)->applyLayout(barLayout);
    if (panels != nullptr)
        DockPanelManagerPrivate::get(panelManager)->adoptLayout(panelLayout);
    return true;
}

bool DockMainWindow::saveStateToDevice(QIODevice *deviceBars, QIODevice *devicePanels)
{
    if (!DockMainWindowPrivate::devicesOpen(this, deviceBars, devicePanels, QIODevice::WriteOnly))
        return false;
    // The writers live until this function returns, longer than the saveState() call that borrows
    // them. One that is never made passes a null pointer, which leaves its part out.
    std::unique_ptr<XmlStreamWriter> bars;
    std::unique_ptr<XmlStreamWriter> panels;
    if (deviceBars != nullptr) {
        bars = std::make_unique<XmlStreamWriter>(deviceBars);
        bars->setAutoFormatting(true);
    }
    if (devicePanels != nullptr) {
        panels = std::make_unique<XmlStreamWriter>(devicePanels);
        panels->setAutoFormatting(true);
    }
    return DockMainWindowPrivate::saveState(this, bars.get(), panels.get());
}

// Closed devices are refused before a reader is made, so the reason names the device and not a
// parse error.
bool DockMainWindow::loadStateFromDevice(QIODevice *deviceBars, QIODevice *devicePanels)
{
    if (!DockMainWindowPrivate::devicesOpen(this, deviceBars, devicePanels, QIODevice::ReadOnly))
        return false;
    std::unique_ptr<XmlStreamReader> bars;
    std::unique_ptr<XmlStreamReader> panels;
    if (deviceBars != nullptr)
        bars = std::make_unique<XmlStreamReader>(deviceBars);
    if (devicePanels != nullptr)
        panels = std::make_unique<XmlStreamReader>(devicePanels);
    return DockMainWindowPrivate::loadState(this, bars.get(), panels.get());
}

bool DockMainWindow::event(QEvent *event)
{
    Q_D(DockMainWindow);
    // Status tips from menus and actions end here. The layout is asked directly, because
    // statusBar() would create a bar just by hovering over a menu. A timeout of 0 keeps the text
    // until another message replaces it or an empty tip clears it.
    if (event->type() == QEvent::StatusTip) {
        if (QStatusBar *bar = d->m_layout->statusBar())
            bar->showMessage(static_cast<QStatusTipEvent *>(event)->tip(), 0);
        else
            event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void DockMainWindow::showEvent(QShowEvent *event)
{
    Q_D(DockMainWindow);
    QWidget::showEvent(event);
    // Drops sizes cached before the window was shown. The minimum size leaves out hidden bars, so
    // it can differ once they are visible.
    d->m_layout->invalidate();
}
