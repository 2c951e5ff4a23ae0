// SPDX-License-Identifier: MIT
#include "ribbonbarbanner_p.h"

// A label that remembers which side its logo belongs on; setting the side stores it without
// triggering a repaint.
RibbonBarBanner::RibbonBarBanner(QWidget *parent)
    : QLabel(parent)
{ }

RibbonBarBanner::~RibbonBarBanner() = default;

Qt::AlignmentFlag RibbonBarBanner::logoAlignment() const
{
    return m_alignment;
}

void RibbonBarBanner::setLogoAlignment(Qt::AlignmentFlag alignment)
{
    m_alignment = alignment;
}
