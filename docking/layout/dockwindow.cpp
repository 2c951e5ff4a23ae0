// SPDX-License-Identifier: MIT
#include "dockwindow.h"

#include "docklayoutengine_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "docktitlebar.h"
#include "dockwidgetpanel.h"
#include "dockwidgetpanel_p.h"

#include <windowtitlebar.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qaction.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>

// Runs a floating window that shows a tree of docked panels: a floated panel is put under a root
// split panel, and that root is then laid out over the client area. Layout goes through
// updatePanelGeometry, which showOnScreen and resizes call; it also sets the window's minimum size
// and hides a window whose tree holds no widget panel. The window attaches to its engine on
// construction and detaches on destruction. Engine and root are guarded pointers that turn null
// when their object dies, so methods test them before use.
class DockWindowPrivate
{
    Q_DECLARE_PUBLIC(DockWindow)
public:
    DockWindow *q_ptr = nullptr;
    QPointer<DockLayoutEngine> m_engine;
    // The engine's cleanup deletes a root left empty.
    QPointer<DockSplitLayoutPanel> m_root;
    // The window's own caption inside its frame, shown only when the tree
    // holds more than one group: a single group's panel title serves then.
    TitleBarWrapper *m_titleWrapper = nullptr;
    DockTitleBar *m_titleBar = nullptr;

    void closeDockPanels();
};

void DockWindowPrivate::closeDockPanels()
{
    if (m_root == nullptr)
        return;
    // Closing one panel may run a host's handler that deletes another.
    QList<QPointer<DockWidgetPanel>> panels;
    // The search goes by class name, and the cast below relies on it returning widget panels only.
    for (DockPanelBase *panel : m_root->findPanels("DockWidgetPanel", true))
        panels.append(static_cast<DockWidgetPanel *>(panel));
    for (const QPointer<DockWidgetPanel> &panel : std::as_const(panels)) {
        // Panels without the closable flag are passed over, so the window can stay open with them
        // after its close button is used.
        if (panel != nullptr && panel->features().testFlag(DockWidgetPanel::DockPanelClosable))
            panel->closePanel();
    }
}

DockWindow::DockWindow(DockLayoutEngine *engine)
    : DockWindowBase(engine != nullptr && engine->host() != nullptr ? engine->host()->manager() : nullptr)
    , zvl_d_DockWindow(std::make_unique<DockWindowPrivate>())
{
    Q_D(DockWindow);
    d->q_ptr = this;
    d->m_engine = engine;
    // CustomizeWindowHint drops the default title bar hints, leaving just those listed here.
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

    d->m_titleWrapper = new TitleBarWrapper(this);
    d->m_titleBar = new DockTitleBar(d->m_titleWrapper);
    const QString caption = parentWidget() != nullptr ? parentWidget()->windowTitle() : QString();
    // An untitled or missing parent widget gives an empty caption, and the application name takes
    // its place.
    d->m_titleBar->setCaption(caption.isEmpty() ? QCoreApplication::applicationName() : caption);
    d->m_titleBar->setFocusPolicy(Qt::NoFocus);
    auto *closeAction = new QAction(QObject::tr("Close"), this);
    closeAction->setProperty("Type_Button", 0);
    d->m_titleBar->addAction(closeAction);
    d->m_titleBar->setCloseButtonVisible(true);
    d->m_titleWrapper->setTitleBar(d->m_titleBar);
    d->m_titleWrapper->hide();
    connect(d->m_titleBar, &DockTitleBar::closeClicked, this, [d] { d->closeDockPanels(); });
}

QWidget *DockWindow::titleBarWrapper() const
{
    Q_D(const DockWindow);
    return d->m_titleWrapper;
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
    // Comes before the initialization, so the root already knows its window when the panel goes
    // in.
    setRootPanel(root);
    root->initialization(panel, true);
}

void DockWindow::setRootPanel(DockSplitLayoutPanel *root)
{
    Q_D(DockWindow);
    if (d->m_root == root)
        return;
    // An old root that meanwhile belongs to another window keeps that link; it is released here,
    // not deleted.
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
    // A root that still has children, such as emptied groups kept in place, stays with the hidden
    // window.
    if (d->m_root != nullptr && d->m_root->childCount() == 0) {
        d->m_root->setDockWindow(nullptr);
        d->m_root = nullptr;
    }
}

void DockWindow::showOnScreen(const QRect &rect)
{
    setGeometry(rect);
    show();
    // Asked for outright, since a window shown again at an unchanged size gets no resize event.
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
    const QList<DockPanelBase *> groups = d->m_root->findPanels("DockTabbedLayoutPanel", true);
    for (DockPanelBase *group : groups)
        static_cast<DockTabbedLayoutPanel *>(group)->setVisibleTitle(groups.size() != 1);
    // The window is never smaller than its panels at their minimum, with
    // its frame and, for several groups, its own caption. A window made
    // larger by that is laid out again by the resize it gets.
    zvlMinMaxSize limits;
    DockPanelBasePrivate::get(d->m_root.data())->getMinMaxData(limits);
    // QRect's right edge is left + width - 1, hence the extra 1: in a window 300 wide with
    // contents from 4 to 295, the right margin is 300 - 1 - 295 = 4.
    const QMargins frame(contentsRect().left(), contentsRect().top(), width() - 1 - contentsRect().right(),
                         height() - 1 - contentsRect().bottom());
    QSize minimum = limits.minimumSize.grownBy(frame);
    // The caption shares one row with the tree, so a height of 24 adds 23; qMax keeps an invalid
    // size hint of -1 from shrinking the minimum.
    if (groups.size() > 1)
        minimum.rheight() += qMax(0, d->m_titleWrapper->sizeHint().height() - 1);
    minimum = minimum.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Raising the minimum above the current size enlarges the window, so the contents rectangle is
    // read only after this.
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
    QRect area = contentsRect();
    if (groups.size() > 1) {
        d->m_titleWrapper->show();
        const int height = d->m_titleWrapper->sizeHint().height();
        // With the area's top at 4 and a height of 24, the caption covers rows 4 to 27 and the
        // tree starts at row 27.
        d->m_titleWrapper->setGeometry(area.left(), area.top(), area.width(), height);
        // Keeps the caption above the tree in the row they share.
        d->m_titleWrapper->raise();
        // The tree's first row is the caption's last, as one frame line.
        area.setTop(area.top() + qMax(0, height - 1));
    } else {
        d->m_titleWrapper->hide();
    }
    DockLayoutPassScope pass(d->m_engine, d->m_engine);
    DockSplitLayoutPanelPrivate::get(d->m_root)->setPanelGeometry(area);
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
    // Moves made by setGeometry are reported too, and the point passed on is the cursor's global
    // position, not the window's.
    if (d->m_engine != nullptr && d->m_engine->host() != nullptr)
        d->m_engine->host()->dockWindowMoved(this, QCursor::pos());
}

void DockWindow::resizeEvent(QResizeEvent *event)
{
    DockWindowBase::resizeEvent(event);
    updatePanelGeometry();
}
