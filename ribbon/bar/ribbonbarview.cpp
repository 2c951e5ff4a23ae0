// SPDX-License-Identifier: MIT
#include "ribbonbarview_p.h"
#include "ribbonbar.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// Paints the ribbon bar's surface in layers: the material first, then the bar's own content, then
// the optional title picture at half opacity.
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
    const QPixmap &background = m_ribbonBar->titleBackground();
    if (background.isNull())
        return;
    // The fixed left-to-right direction keeps the picture in the physical top right corner, even
    // when the layout is mirrored.
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignTop, background.size(), rect());
    painter.setOpacity(0.5);
    painter.drawPixmap(target, background, background.rect());
}
