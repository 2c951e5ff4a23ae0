// SPDX-License-Identifier: MIT
#include "ribbonbarview_p.h"
#include "ribbonbar.h"

#include <QtGui/qpainter.h>

// Paints the ribbon bar's content on a child view: the material widget, its blend disabled, paints
// first, and the bar's paintContent() draws over it.
RibbonBarView::RibbonBarView(RibbonBar *ribbonBar)
    : MaterialWidget(ribbonBar)
    , m_ribbonBar(ribbonBar)
{
    setBlendType(MaterialWidget::DisabledBlend);
}

RibbonBarView::~RibbonBarView() = default;

RibbonBar *RibbonBarView::ribbonBar() const
{
    return m_ribbonBar;
}

void RibbonBarView::paintEvent(QPaintEvent *event)
{
    MaterialWidget::paintEvent(event);
    QPainter painter(this);
    m_ribbonBar->paintContent(&painter);
}
