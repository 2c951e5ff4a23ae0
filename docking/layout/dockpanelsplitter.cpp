// SPDX-License-Identifier: MIT
#include "dockpanelsplitter_p.h"

#include "docksplitlayoutpanel_p.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

class DockPanelSplitterPrivate
{
public:
    // The split rebuilds its splitters whenever its children change, but a
    // neighbour may die first.
    QPointer<DockSplitLayoutPanel> m_split;
    QPointer<DockPanelBase> m_first;
    QPointer<DockPanelBase> m_second;
};

DockPanelSplitter::DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second,
                                     QWidget *parent)
    : QWidget(parent)
    , zvl_d_DockPanelSplitter(std::make_unique<DockPanelSplitterPrivate>())
{
    Q_D(DockPanelSplitter);
    d->m_split = split;
    d->m_first = first;
    d->m_second = second;
    const bool horizontal = split != nullptr && split->isHorizontal();
    setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
}

DockPanelSplitter::~DockPanelSplitter() = default;

DockSplitLayoutPanel *DockPanelSplitter::splitPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_split.data();
}

DockPanelBase *DockPanelSplitter::firstPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_first.data();
}

DockPanelBase *DockPanelSplitter::secondPanel() const
{
    Q_D(const DockPanelSplitter);
    return d->m_second.data();
}

void DockPanelSplitter::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(DockPanelSplitter);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (d->m_split != nullptr && d->m_split->isHorizontal())
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
