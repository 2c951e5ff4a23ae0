// SPDX-License-Identifier: MIT
// The page's adaptive layout: fitting the groups into the page width and
// scrolling the row of groups when they do not fit.
#include "ribbonpage_p.h"
#include "ribbonpagehost_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbongrouppopup_p.h"
#include <ribbongroupscrollbutton_p.h>
#include <ribbonoverflowmenu_p.h>

#include <zarveldpi.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>

#include <cmath>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

// Milliseconds between two steps of the group scrolling.
static constexpr int scrollTickInterval = 40;

void RibbonPagePrivate::updateLayout(bool updateScroll)
{
    const RibbonPageMetrics metrics = m_barMetrics ? *m_barMetrics : RibbonPageMetrics();
    const QMargins pageMargins = metrics.pageContentMargins;
    const int available = m_page->width() - pageMargins.left() - pageMargins.right();
    m_groupsLength = adjustGroups(available);
    if (updateScroll)
        showGroupScroll(false);
    m_overflowMenu->clearGroups();

    int x = pageMargins.left();
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (group->isHidden())
            continue;
        RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
        const QSize hint = group->sizeHint();
        const QRect rect(x - m_scrollOffset, pageMargins.top(), hint.width(),
                         m_page->height() - pageMargins.top() - pageMargins.bottom());
        d->reposition(QStyle::visualRect(m_page->layoutDirection(), m_page->rect(), rect));
        x += hint.width();

        // An open popup follows what its group now holds; its size is set
        // before the controls are placed, which mirror inside it.
        if (group->isReduced() && d->m_groupPopup && d->m_groupPopup->isVisible()
            && d->m_groupPopup->size() != d->m_groupPopup->sizeHint())
            d->m_groupPopup->resize(d->m_groupPopup->sizeHint());
        d->layoutContent(group->isReduced() ? d->groupPopup()->sizeHint() : hint);
        if (d->hasOverflowContent())
            m_overflowMenu->addGroup(group);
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

GroupSize RibbonPagePrivate::getMaxGroupSize() const
{
    int size = Definition::GroupSimplifiedOverflow;
    for (RibbonGroup *group : m_groups) {
        if (!group->isHidden())
            size = qMin(size, int(RibbonGroupPrivate::get(group)->reductionSize()));
    }
    return GroupSize(size);
}

// Bounds the steps a control may take when asked to grow, so a control that
// keeps answering true cannot hang the layout.
static constexpr int maxExpandSteps = 1024;

void RibbonPagePrivate::expandAllGroups()
{
    const GroupSize widest = simplifiedMode() ? Definition::GroupSimplified : Definition::GroupLarge;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        if (group->isHidden())
            continue;
        RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
        d->setReductionSize(widest);
        for (int i = 0; i < maxExpandSteps; ++i) {
            if (!d->adjustCurrentSize(true))
                break;
        }
    }
}

// The row is laid out from its widest arrangement each time, reducing along
// one fixed order until it fits. The arrangement at a width therefore does not
// depend on the widths the page had before, and a wider page never holds a
// group more reduced than a narrower one does.
int RibbonPagePrivate::adjustGroups(int available)
{
    expandAllGroups();
    int width = calculateGroupsWidth();
    const bool simplified = simplifiedMode();
    if (width > available) {
        GroupSize level = getMaxGroupSize();
        while (width > available) {
            if (collapseGroups(width, available, level, true) || collapseGroups(width, available, level, false))
                continue;
            if ((!simplified && level == Definition::GroupPopup) || level == Definition::GroupSimplifiedOverflow)
                break;
            switch (level) {
            case Definition::GroupLarge: level = Definition::GroupMedium; break;
            case Definition::GroupMedium: level = Definition::GroupSmall; break;
            case Definition::GroupSmall: level = Definition::GroupPopup; break;
            case Definition::GroupPopup: level = Definition::GroupSimplified; break;
            default: level = Definition::GroupSimplifiedOverflow; break;
            }
        }
    }
    return width;
}

// One step of the reducing walk on a group: down to the nearest usable level
// that makes the group narrower. A level wider than the present one (a
// label that shows again at a smaller size) buys no room and is passed over;
// when no level is narrower the group stays where it was.
static void reduceOneStep(RibbonGroup *group, RibbonGroupPrivate *d)
{
    const GroupSize from = d->reductionSize();
    const int before = group->sizeHint().width();
    while (d->canReduce()) {
        d->reduce();
        if (group->sizeHint().width() < before)
            return;
    }
    d->setReductionSize(from);
}

static bool walkGroups(const QList<RibbonGroup *> &groups, bool backwards, bool adjustOnly, int &width, int target,
                       GroupSize level)
{
    bool changed = false;
    const int count = int(groups.size());
    for (int i = 0; i < count; ++i) {
        RibbonGroup *group = groups.at(backwards ? count - 1 - i : i);
        if (group->isHidden())
            continue;
        RibbonGroupPrivate *d = RibbonGroupPrivate::get(group);
        while (d->reductionSize() == level && (adjustOnly || d->canReduce())) {
            const int before = group->sizeHint().width();
            bool more = false;
            if (adjustOnly)
                more = d->adjustCurrentSize(false);
            else
                reduceOneStep(group, d);
            const int after = group->sizeHint().width();
            width += after - before;
            if (after != before)
                changed = true;
            if (width <= target)
                return true;
            if (!more)
                break;
        }
    }
    return changed;
}

bool RibbonPagePrivate::collapseGroups(int &width, int target, GroupSize level, bool adjustOnly)
{
    // By default the last group gives way first.
    const bool backwards = !m_host || m_host->expandDirection() == Qt::RightToLeft;
    return walkGroups(m_groups, backwards, adjustOnly, width, target, level);
}

void RibbonPagePrivate::showGroupScroll(bool onlyClamp)
{
    if (m_groupsLength <= 0) {
        if (!onlyClamp)
            setScrollButtonsVisible(false, false);
        return;
    }
    const int pageWidth = m_page->width();
    if (m_groupsLength > pageWidth)
        m_scrollOffset = qBound(0, m_scrollOffset, m_groupsLength - pageWidth);
    else
        m_scrollOffset = 0;
    if (!onlyClamp)
        setScrollButtonsVisible(m_scrollOffset > 0, m_groupsLength - pageWidth > m_scrollOffset);
}

void RibbonPagePrivate::setScrollButtonsVisible(bool left, bool right)
{
    const int buttonWidth = qMax(m_page->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, m_page),
                                 zvl_DPIScaled(15, m_page));
    const int height = m_page->height() + (isPopupMode() ? 2 : 0);
    auto place = [&](RibbonGroupScrollButton *&button, bool wanted, bool isLeft) {
        if (wanted && !button) {
            button = new RibbonGroupScrollButton(m_page, isLeft);
            connect(button, &QToolButton::pressed, this,
                    isLeft ? &RibbonPagePrivate::pressLeftScrollButton : &RibbonPagePrivate::pressRightScrollButton);
            connect(button, &RibbonGroupScrollButton::stopScrollTimer, this, &RibbonPagePrivate::forcedStopScrollTimer);
        }
        if (!button)
            return;
        if (wanted) {
            button->setGeometry(isLeft ? 0 : m_page->width() - buttonWidth, 0, buttonWidth, height);
            button->show();
            button->raise();
        } else {
            button->setDown(false);
            button->hide();
        }
    };
    place(m_leftScrollButton, left, true);
    place(m_rightScrollButton, right, false);
    if (!left && !right)
        m_scrollStepIndex = 0;
}

int RibbonPagePrivate::scrollPieceCount() const
{
    const int pageWidth = m_page->width();
    if (pageWidth <= 0 || m_groupsLength <= 0)
        return 1;
    int count = 1;
    int rest = m_groupsLength;
    while (rest > pageWidth) {
        rest -= pageWidth;
        ++count;
    }
    return count;
}

int RibbonPagePrivate::scrollPiece(int stepIndex) const
{
    const int pageWidth = m_page->width();
    const int count = scrollPieceCount();
    if (stepIndex < count - 1)
        return pageWidth;
    // The last piece is what remains once the full pieces are taken.
    return m_groupsLength - pageWidth * (count - 1);
}

void RibbonPagePrivate::pressLeftScrollButton()
{
    const int from = m_scrollOffset;
    if (m_scrollStepIndex > 0)
        --m_scrollStepIndex;
    m_scrollOffset -= scrollPiece(m_scrollStepIndex);
    showGroupScroll(true);
    startScrollGropsAnimate(from, m_scrollOffset);
}

void RibbonPagePrivate::pressRightScrollButton()
{
    const int from = m_scrollOffset;
    m_scrollOffset += scrollPiece(m_scrollStepIndex);
    showGroupScroll(true);
    if (m_scrollStepIndex < scrollPieceCount() - 1)
        ++m_scrollStepIndex;
    startScrollGropsAnimate(from, m_scrollOffset);
}

void RibbonPagePrivate::startScrollGropsAnimate(int from, int to)
{
    m_scrollOffset = from;
    m_scrollTarget = to;
    // A slow double click means a user who wants to follow the motion.
    const double divisor = 4 * QApplication::doubleClickInterval() > 1004 ? 8.0 : 3.0;
    m_scrollStep = (to - from) / divisor;
    if (m_scrollStep > 0 && m_scrollStep < 1)
        m_scrollStep = 1;
    else if (m_scrollStep < 0 && m_scrollStep > -1)
        m_scrollStep = -1;
    m_scrollTimer.start(scrollTickInterval, Qt::CoarseTimer, m_page);
    scrollGroupAnimate();
}

void RibbonPagePrivate::scrollGroupAnimate()
{
    if (std::abs(m_scrollOffset - m_scrollTarget) > std::abs(m_scrollStep)) {
        m_scrollOffset = int(m_scrollOffset + m_scrollStep);
        updateLayout(false);
        return;
    }
    m_scrollOffset = m_scrollTarget;
    m_scrollTimer.stop();
    showGroupScroll(false);
    updateLayout(false);
}

void RibbonPagePrivate::forcedStopScrollTimer()
{
    m_scrollTimer.stop();
    showGroupScroll(false);
}
