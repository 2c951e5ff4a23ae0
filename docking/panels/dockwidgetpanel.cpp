// SPDX-License-Identifier: MIT
#include "dockwidgetpanel_p.h"

#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"

#include <QtWidgets/qboxlayout.h>

// ---------------------------------------------------------------------------
// DockWidgetPanelPrivate

DockWidgetPanelPrivate::DockWidgetPanelPrivate(DockPanelManager *manager)
    : DockPanelBasePrivate(manager != nullptr ? DockPanelManagerPrivate::get(manager)->dockLayoutEngine() : nullptr)
{ }

DockWidgetPanelPrivate::~DockWidgetPanelPrivate() = default;

void DockWidgetPanelPrivate::getMinMaxData(zvlMinMaxSize &data) const
{
    data.minimumSize = m_layout->minimumSize();
    data.maximumSize = m_layout->maximumSize();
}

void DockWidgetPanelPrivate::init()
{
    DockPanelBasePrivate::init();
    q_ptr->setFocusPolicy(Qt::StrongFocus);
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, q_ptr);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void DockWidgetPanelPrivate::setPanelId(const QString &id)
{
    // The engine keeps the panel's record under its identifier, and refuses
    // an identifier that another panel carries.
    if (m_layoutEngine != nullptr && !m_layoutEngine->setPanelId(static_cast<DockWidgetPanel *>(q_ptr), m_id, id))
        return;
    DockPanelBasePrivate::setPanelId(id);
}

void DockWidgetPanelPrivate::idNeeded()
{
    if (m_id.isEmpty() && m_layoutEngine != nullptr)
        setPanelId(m_layoutEngine->generatePanelId(m_caption));
}

DockPanelInfo *DockWidgetPanelPrivate::panelInfo()
{
    if (m_layoutEngine == nullptr)
        return nullptr;
    idNeeded();
    return m_layoutEngine->getPanelInfo(static_cast<DockWidgetPanel *>(q_ptr), m_id);
}

void DockWidgetPanelPrivate::setLayoutEngine(DockLayoutEngine *engine)
{
    DockWidgetPanel *panel = static_cast<DockWidgetPanel *>(q_ptr);
    if (m_layoutEngine != nullptr)
        m_layoutEngine->removeWidgetPanel(panel);
    m_layoutEngine = engine;
    if (m_layoutEngine != nullptr)
        m_layoutEngine->addWidgetPanel(panel);
}

// ---------------------------------------------------------------------------
// DockWidgetPanel

DockWidgetPanel::DockWidgetPanel(DockPanelManager *manager)
    : DockWidgetPanel(*new DockWidgetPanelPrivate(manager))
{ }

DockWidgetPanel::DockWidgetPanel(const QString &caption, DockPanelManager *manager)
    : DockWidgetPanel(manager)
{
    setCaption(caption);
}

DockWidgetPanel::DockWidgetPanel(DockWidgetPanelPrivate &d)
    : DockPanelBase(d)
{
    if (DockLayoutEngine *engine = d.layoutEngine())
        engine->addWidgetPanel(this);
}

DockWidgetPanel::~DockWidgetPanel()
{
    Q_D(DockWidgetPanel);
    // The base leaves the parent panel; the engine forgets the panel here.
    if (DockLayoutEngine *engine = d->layoutEngine())
        engine->removeWidgetPanel(this);
}

QWidget *DockWidgetPanel::widget() const
{
    Q_D(const DockWidgetPanel);
    return d->m_widget.data();
}

void DockWidgetPanel::setWidget(QWidget *widget)
{
    Q_D(DockWidgetPanel);
    if (widget == d->m_widget)
        return;
    if (d->m_widget != nullptr)
        d->m_layout->removeWidget(d->m_widget);
    d->m_widget = widget;
    if (widget == nullptr) {
        setFocusProxy(nullptr);
        return;
    }
    widget->setParent(this);
    widget->show();
    setFocusProxy(widget);
    d->m_layout->addWidget(widget);
}

bool DockWidgetPanel::isValid() const
{
    return widget() != nullptr;
}

QString DockWidgetPanel::caption() const
{
    Q_D(const DockWidgetPanel);
    return d->m_caption;
}

void DockWidgetPanel::setCaption(const QString &caption)
{
    Q_D(DockWidgetPanel);
    if (caption == d->m_caption)
        return;
    d->m_caption = caption;
}

Zarvel::DockPanelAreas DockWidgetPanel::allowedAreas() const
{
    Q_D(const DockWidgetPanel);
    return d->m_allowedAreas;
}

void DockWidgetPanel::setAllowedAreas(Zarvel::DockPanelAreas areas)
{
    Q_D(DockWidgetPanel);
    areas = Zarvel::DockPanelAreas(areas.toInt() & 0xff);
    if (areas == d->m_allowedAreas)
        return;
    d->m_allowedAreas = areas;
    Q_EMIT allowedAreasChanged(areas);
}

bool DockWidgetPanel::isAreaAllowed(Zarvel::DockPanelAreas areas) const
{
    Q_D(const DockWidgetPanel);
    return (d->m_allowedAreas & areas) == areas;
}

bool DockWidgetPanel::isClosed() const
{
    return parentPanel() == nullptr;
}

void DockWidgetPanel::setParentPanel(DockPanelBase *panelBase)
{
    DockPanelBase::setParentPanel(panelBase);
}
