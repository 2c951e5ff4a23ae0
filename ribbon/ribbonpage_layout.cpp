// SPDX-License-Identifier: MIT
// The page's adaptive layout: fitting the groups into the page width and
// scrolling the row of groups when they do not fit.
#include "ribbonpage_p.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbongroup.h"
#include "ribbongroupscrollbutton_p.h"
#include "ribbonoverflowmenu_p.h"

#include <QtWidgets/qstyle.h>

// Places a page's groups side by side in one row, shifted left by a scroll offset. updateLayout()
// measures the row, lets showGroupScroll() bring the offset into range when asked to, then gives
// each group the width of its size hint. The row length and the offset are shared state: the
// length must be current before the offset is clamped against it.
void RibbonPagePrivate::updateLayout(bool updateScroll)
{
    QMargins pageMargins;
    if (m_ribbonBar)
        pageMargins = RibbonBarPrivate::get(m_ribbonBar)->pageContentMargins();
    const int available = m_page->width() - pageMargins.left() - pageMargins.right();
    m_groupsLength = adjustGroups(calculateGroupsWidth(), available);
    if (updateScroll)
        showGroupScroll(false);
    m_overflowMenu->clearGroups();

    int x = pageMargins.left();
    for (RibbonGroup *group : std::as_const(m_groups)) {
        // isHidden() concerns the group itself, so groups on a page that is not on screen still
        // get their place.
        if (group->isHidden())
            continue;
        const QSize hint = group->sizeHint();
        // With a left margin of 4, an offset of 30 and widths of 100 and 80, the groups start at
        // -26 and 74.
        const QRect rect(x - m_scrollOffset, pageMargins.top(), hint.width(),
                         m_page->height() - pageMargins.top() - pageMargins.bottom());
        group->setGeometry(QStyle::visualRect(m_page->layoutDirection(), m_page->rect(), rect));
        x += hint.width();
    }
}

int RibbonPagePrivate::calculateGroupsWidth() const
{
    int width = 0;
    for (RibbonGroup *group : m_groups) {
        if (!group->isHidden())
            width += group->sizeHint().width();
    }
    return width;
}

int RibbonPagePrivate::adjustGroups(int width, int available)
{
    Q_UNUSED(available);
    return width;
}

int RibbonPagePrivate::getMinGroupSize() const
{
    return 0;
}

int RibbonPagePrivate::getMaxGroupSize() const
{
    return 0;
}

bool RibbonPagePrivate::collapseGroups(int &width, int target, int level, bool adjustOnly)
{
    Q_UNUSED(width);
    Q_UNUSED(target);
    Q_UNUSED(level);
    Q_UNUSED(adjustOnly);
    return false;
}

bool RibbonPagePrivate::expandGroups(int &width, int target, int level, bool adjustOnly)
{
    Q_UNUSED(width);
    Q_UNUSED(target);
    Q_UNUSED(level);
    Q_UNUSED(adjustOnly);
    return false;
}

void RibbonPagePrivate::showGroupScroll(bool onlyClamp)
{
    // Without any length the offset is left as it is.
    if (m_groupsLength <= 0) {
        if (!onlyClamp)
            setScrollButtonsVisible(false, false);
        return;
    }
    const int pageWidth = m_page->width();
    // A row of 900 on a page of 600 allows offsets from 0 to 300, so 350 becomes 300. A row that
    // fits goes back to 0.
    if (m_groupsLength > pageWidth)
        m_scrollOffset = qBound(0, m_scrollOffset, m_groupsLength - pageWidth);
    else
        m_scrollOffset = 0;
    // In that example, offset 300 reports room on the left only, and offset 0 on the right only.
    if (!onlyClamp)
        setScrollButtonsVisible(m_scrollOffset > 0, m_groupsLength - pageWidth > m_scrollOffset);
}

void RibbonPagePrivate::setScrollButtonsVisible(bool left, bool right)
{
    Q_UNUSED(left);
    Q_UNUSED(right);
    if (!left && !right)
        m_scrollStepIndex = 0;
}

int RibbonPagePrivate::scrollPiece(int stepIndex) const
{
    Q_UNUSED(stepIndex);
    return m_page->width();
}

int RibbonPagePrivate::scrollPieceCount() const
{
    return 1;
}

void RibbonPagePrivate::startScrollGropsAnimate(int from, int to)
{
    Q_UNUSED(from);
    // Offset and target take the end position at once. The layout call below skips the clamp, so
    // the caller must pass a position in range.
    m_scrollOffset = to;
    m_scrollTarget = to;
    updateLayout(false);
}

void RibbonPagePrivate::scrollGroupAnimate()
{
    m_scrollTimer.stop();
}

void RibbonPagePrivate::pressLeftScrollButton()
{ }

void RibbonPagePrivate::pressRightScrollButton()
{ }

void RibbonPagePrivate::forcedStopScrollTimer()
{
    m_scrollTimer.stop();
    // This corrects the offset but moves no group; the positions follow with the next
    // updateLayout().
    showGroupScroll(false);
}
