// SPDX-License-Identifier: MIT
#include "dockpanelmanager_p.h"

#include "dockcentralpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpaneloptions.h"
#include "docksplitlayoutpanel_p.h"
#include "dockwidgetpanel_p.h"

#include <commonstyle.h>

#include <QtCore/qcoreevent.h>

// Compiled into the library by rcc; registered again by name so that a host
// that links the library statically finds the images too.
int qInitResources_ZvlDockResources();

// ---------------------------------------------------------------------------
// DockPanelManagerPrivate

DockPanelManagerPrivate::DockPanelManagerPrivate() = default;

DockPanelManagerPrivate::~DockPanelManagerPrivate()
{
    m_layoutEngine.reset();
    m_options.reset();
}

void DockPanelManagerPrivate::initialization()
{
    Q_Q(DockPanelManager);
    m_options = std::make_unique<DockPanelOptions>(q);
    CommonStyle::ensureStyle();
    m_layoutEngine = std::make_unique<DockLayoutEngine>(q);
    m_layoutEngine->initNew(false);
}

DockLayoutPanel *DockPanelManagerPrivate::centralPanel() const
{
    return m_layoutEngine != nullptr ? m_layoutEngine->centerPanel() : nullptr;
}

void DockPanelManagerPrivate::removeFromParent(DockPanelBase *panel)
{
    if (panel != nullptr)
        panel->setParentPanel(nullptr);
}

void DockPanelManagerPrivate::recalcLayout(DockPanelBase *panel)
{
    Q_UNUSED(panel);
    if (m_persistenceState != 0 || m_layoutEngine == nullptr || m_layoutEngine->isFinalizing())
        return;
    m_layoutEngine->deleteEmptyDockWidgets();
    m_layoutEngine->updateGeometry();
    preservePanelState();
}

void DockPanelManagerPrivate::preservePanelState()
{
    if (m_layoutEngine == nullptr)
        return;
    const QList<DockWidgetPanel *> panels = m_layoutEngine->widgetPanels();
    for (DockWidgetPanel *panel : panels) {
        DockPanelBase *parent = panel->parentPanel();
        if (parent == nullptr)
            continue;
        DockLayoutPanel *grandParent = qobject_cast<DockLayoutPanel *>(parent->parentPanel());
        if (grandParent != nullptr && grandParent->layoutType() == DockLayoutPanel::AutoHide)
            continue;
        DockPanelInfo *info = DockWidgetPanelPrivate::get(panel)->panelInfo();
        if (info == nullptr)
            continue;
        info->lastOwner = parent;
        // Floating windows come later; until then every placed panel is docked.
        info->dockedOwner = parent;
    }
}

QRect DockPanelManagerPrivate::updateLayoutGeometry(const QRect &rect)
{
    if (m_layoutEngine == nullptr)
        return QRect();
    if (m_layoutEngine->rootSplitPanel() != nullptr) {
        m_layoutEngine->setGeometry(rect);
        m_geometryApplied = true;
    }
    DockLayoutPanel *center = centralPanel();
    return center != nullptr ? center->geometry() : QRect();
}

void DockPanelManagerPrivate::setCentralPanelVisible(bool visible)
{
    Q_Q(DockPanelManager);
    if (m_centralPanelVisible == visible)
        return;
    q->beginUpdate();
    m_centralPanelVisible = visible;
    if (m_layoutEngine != nullptr)
        m_layoutEngine->setLayoutChanged(true);
    q->endUpdate();
}

// ---------------------------------------------------------------------------
// DockPanelManager

DockPanelManager::DockPanelManager(QWidget *widget)
    : QObject(widget)
    , zvl_d_DockPanelManager(std::make_unique<DockPanelManagerPrivate>())
{
    Q_D(DockPanelManager);
    qInitResources_ZvlDockResources();
    d->q_ptr = this;
    d->initialization();
    if (widget != nullptr)
        widget->installEventFilter(this);
}

DockPanelManager::~DockPanelManager()
{
    Q_D(DockPanelManager);
    // The engine deletes the panels it still knows while the manager they
    // ask is whole.
    d->m_layoutEngine.reset();
    if (QWidget *widget = managedWidget())
        widget->removeEventFilter(this);
}

QWidget *DockPanelManager::managedWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

DockPanelOptions *DockPanelManager::options() const
{
    Q_D(const DockPanelManager);
    return d->m_options.get();
}

DockLayoutPanel *DockPanelManager::layoutPanel() const
{
    Q_D(const DockPanelManager);
    return d->m_layoutEngine != nullptr ? d->m_layoutEngine->rootSplitPanel() : nullptr;
}

int DockPanelManager::margin() const
{
    return options()->margin();
}

void DockPanelManager::setMargin(int margin)
{
    options()->setMargin(margin);
}

QList<DockWidgetPanel *> DockPanelManager::widgetPanelList() const
{
    Q_D(const DockPanelManager);
    return d->m_layoutEngine != nullptr ? d->m_layoutEngine->widgetPanels() : QList<DockWidgetPanel *>();
}

QWidget *DockPanelManager::centralWidget() const
{
    Q_D(const DockPanelManager);
    if (DockCentralPanel *central = qobject_cast<DockCentralPanel *>(d->centralPanel()))
        return central->widget();
    return nullptr;
}

void DockPanelManager::setCentralWidget(QWidget *widget)
{
    Q_D(DockPanelManager);
    DockCentralPanel *central = qobject_cast<DockCentralPanel *>(d->centralPanel());
    if (central == nullptr)
        return;
    central->setWidget(widget);
    d->setCentralPanelVisible(widget != nullptr);
}

void DockPanelManager::bestFit()
{
    Q_D(DockPanelManager);
    if (d->m_layoutEngine == nullptr)
        return;
    const QList<DockLayoutPanel *> panels = d->m_layoutEngine->layoutPanels();
    for (DockLayoutPanel *panel : panels) {
        if (DockSplitLayoutPanel *split = qobject_cast<DockSplitLayoutPanel *>(panel))
            split->adjustDockingSize();
    }
}

void DockPanelManager::beginUpdate()
{
    Q_D(DockPanelManager);
    ++d->m_updateDepth;
}

void DockPanelManager::endUpdate()
{
    Q_D(DockPanelManager);
    if (d->m_updateDepth == 0)
        return;
    if (--d->m_updateDepth == 0)
        d->recalcLayout();
}

bool DockPanelManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == managedWidget() && event->type() == QEvent::StyleChange)
        CommonStyle::ensureStyle();
    return QObject::eventFilter(watched, event);
}
