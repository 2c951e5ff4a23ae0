// SPDX-License-Identifier: MIT
#include "dockwindow_p.h"

#include "docklayoutengine_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel.h"

#include <windowtitlebar.h>

#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>

class DockWindowPrivate
{
public:
    DockWindow *q_ptr = nullptr;
    QPointer<DockLayoutEngine> m_engine;
    // The engine's cleanup deletes a root left empty.
    QPointer<DockSplitLayoutPanel> m_root;
};

DockWindow::DockWindow(DockLayoutEngine *engine)
    : DockWindowBase(engine != nullptr && engine->host() != nullptr ? engine->host()->manager() : nullptr)
    , zvl_d_DockWindow(std::make_unique<DockWindowPrivate>())
{
    Q_D(DockWindow);
    d->q_ptr = this;
    d->m_engine = engine;
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
    if (QWidget *managed = parentWidget())
        setWindowTitle(managed->windowTitle());
    if (engine != nullptr)
        engine->attachDockWindow(this);
    WindowTitleBar *titleBar = WindowTitleBar::get(this);
    titleBar->setSysMenuButtonVisible(false);
    titleBar->setVisible(true);
}

DockWindow::~DockWindow()
{
    Q_D(DockWindow);
    if (d->m_engine != nullptr)
        d->m_engine->detachDockWindow(this);
}

DockPanelManager *DockWindow::dockManager() const
{
    Q_D(const DockWindow);
    return d->m_engine != nullptr && d->m_engine->host() != nullptr ? d->m_engine->host()->manager() : nullptr;
}

DockLayoutPanel *DockWindow::layoutPanel() const
{
    Q_D(const DockWindow);
    return d->m_root.data();
}

void DockWindow::initializationWindow(DockPanelBase *panelBase)
{
    Q_D(DockWindow);
    if (panelBase == nullptr || d->m_engine == nullptr)
        return;
    DockPanelBase *panel = panelBase;
    if (DockWidgetPanel *widgetPanel = qobject_cast<DockWidgetPanel *>(panelBase)) {
        auto *group = new DockTabbedLayoutPanel(d->m_engine);
        group->initialization(widgetPanel);
        panel = group;
    }
    auto *root = new DockSplitLayoutPanel(d->m_engine);
    setRootPanel(root);
    root->initialization(panel, true);
}

void DockWindow::setRootPanel(DockSplitLayoutPanel *root)
{
    Q_D(DockWindow);
    if (d->m_root == root)
        return;
    if (d->m_root != nullptr && d->m_root->dockWindow() == this)
        d->m_root->setDockWindow(nullptr);
    d->m_root = root;
    if (root != nullptr) {
        root->setDockWindow(this);
        root->show();
    }
}

void DockWindow::finalizationWindow()
{
    Q_D(DockWindow);
    hide();
    if (d->m_root != nullptr && d->m_root->childCount() == 0) {
        d->m_root->setDockWindow(nullptr);
        d->m_root = nullptr;
    }
}

void DockWindow::showOnScreen(const QRect &rect)
{
    setGeometry(rect);
    show();
    updatePanelGeometry();
}

void DockWindow::updatePanelGeometry()
{
    Q_D(DockWindow);
    if (d->m_root == nullptr || d->m_root->findPanels("DockWidgetPanel", true).isEmpty()) {
        if (!isHidden())
            finalizationWindow();
        return;
    }
    DockLayoutPassScope pass(d->m_engine, d->m_engine);
    DockSplitLayoutPanelPrivate::get(d->m_root)->setPanelGeometry(contentsRect());
}

bool DockWindow::event(QEvent *event)
{
    Q_D(DockWindow);
    if (event->type() == QEvent::WindowActivate && d->m_engine != nullptr)
        d->m_engine->stackUnderDockWindow(this);
    return DockWindowBase::event(event);
}

void DockWindow::moveEvent(QMoveEvent *event)
{
    Q_D(DockWindow);
    DockWindowBase::moveEvent(event);
    if (d->m_engine != nullptr && d->m_engine->host() != nullptr)
        d->m_engine->host()->dockWindowMoved(this, QCursor::pos());
}

void DockWindow::resizeEvent(QResizeEvent *event)
{
    DockWindowBase::resizeEvent(event);
    updatePanelGeometry();
}
