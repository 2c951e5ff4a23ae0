// SPDX-License-Identifier: MIT
#include "ribbongroupscrollbutton_p.h"

// An arrow button whose direction is fixed at construction; when the mouse leaves, it lets the
// base class react first and then emits stopScrollTimer.
RibbonGroupScrollButton::RibbonGroupScrollButton(QWidget *parent, bool scrollLeft)
    : QToolButton(parent)
    , m_scrollLeft(scrollLeft)
{
    setArrowType(scrollLeft ? Qt::LeftArrow : Qt::RightArrow);
}

RibbonGroupScrollButton::~RibbonGroupScrollButton() = default;

bool RibbonGroupScrollButton::isScrollLeft() const
{
    return m_scrollLeft;
}

void RibbonGroupScrollButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    Q_EMIT stopScrollTimer();
}
