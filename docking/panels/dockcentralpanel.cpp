// SPDX-License-Identifier: MIT
#include "dockcentralpanel_p.h"

#include "dockpanelhost_p.h"

#include <QtWidgets/qboxlayout.h>

// ---------------------------------------------------------------------------
// DockCentralPanelPrivate

DockCentralPanelPrivate::DockCentralPanelPrivate(DockPanelRegistry *registry)
    : DockLayoutPanelPrivate(registry)
{ }

DockCentralPanelPrivate::~DockCentralPanelPrivate() = default;

// The answer comes from the host's visibility flag, not from the layout: a panel that holds a
// widget still counts as empty while the host hides the central panel, and one without a host
// never does.
bool DockCentralPanelPrivate::isEmpty() const
{
    DockPanelHost *host = dockHost();
    return host != nullptr && !host->isCentralPanelVisible();
}

void DockCentralPanelPrivate::setPanelGeometry(const QRect &rect)
{
    Q_Q(DockCentralPanel);
    DockLayoutPanelPrivate::setPanelGeometry(rect);
    // Being given a geometry also shows the panel, so one hidden earlier reappears here.
    q->setVisible(true);
}

// ---------------------------------------------------------------------------
// DockCentralPanel

DockCentralPanel::DockCentralPanel(DockPanelRegistry *registry)
    : DockLayoutPanel(*new DockCentralPanelPrivate(registry))
{
    Q_D(DockCentralPanel);
    // Passing this installs the layout on the panel, which then owns it.
    d->m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    d->m_layout->setSpacing(0);
    d->m_layout->setContentsMargins(0, 0, 0, 0);
}

DockCentralPanel::~DockCentralPanel() = default;

DockLayoutPanel::LayoutType DockCentralPanel::layoutType() const
{
    return DockLayoutPanel::Central;
}

bool DockCentralPanel::canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const
{
    Q_UNUSED(area);
    Q_UNUSED(dragPanel);
    Q_UNUSED(center);
    return false;
}

QWidget *DockCentralPanel::widget() const
{
    Q_D(const DockCentralPanel);
    // Only the first layout item counts; an empty layout gives null.
    QLayoutItem *item = d->m_layout->count() > 0 ? d->m_layout->itemAt(0) : nullptr;
    return item != nullptr ? item->widget() : nullptr;
}

void DockCentralPanel::setWidget(QWidget *widget)
{
    Q_D(DockCentralPanel);
    QWidget *current = this->widget();
    if (current != nullptr && current != widget) {
        d->m_layout->removeWidget(current);
        // The old widget leaves as a hidden, parentless widget that the panel no longer deletes.
        // Passing null just empties the panel.
        current->setParent(nullptr);
    }
    // Setting the current widget again changes nothing; a new one becomes a child of the panel.
    if (widget != nullptr && widget != current)
        d->m_layout->addWidget(widget, 0, Qt::Alignment());
}

// Takes out only the layout item: unlike in setWidget(), the widget stays a child of the panel.
void DockCentralPanel::removeWidget(QWidget *widget)
{
    Q_D(DockCentralPanel);
    if (widget != nullptr)
        d->m_layout->removeWidget(widget);
}

bool DockCentralPanel::event(QEvent *event)
{
    return QWidget::event(event);
}

void DockCentralPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
