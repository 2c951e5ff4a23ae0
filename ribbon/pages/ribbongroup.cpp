// SPDX-License-Identifier: MIT
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonpagehost_p.h"
#include "ribbonbutton.h"
#include "ribbonbuttoncontrol.h"
#include "ribboncontrols_p.h"
#include "ribbongrouppopup_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpagemetrics_p.h"
#include "ribbontoolbarcontrol.h"
#include "ribbonoverflowmenu_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbar.h>

#include <algorithm>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;
using GroupSizes = Definition::GroupSizes;

// The two chains a group moves along, widest first.
static constexpr GroupSize normalChain[]
    = { Definition::GroupLarge, Definition::GroupMedium, Definition::GroupSmall, Definition::GroupPopup };
static constexpr GroupSize simplifiedChain[] = { Definition::GroupSimplified, Definition::GroupSimplifiedOverflow };
// Every level, in the order zvl_reduce_size walks them.
static constexpr GroupSize allLevels[]
    = { Definition::GroupLarge, Definition::GroupMedium,     Definition::GroupSmall,
        Definition::GroupPopup, Definition::GroupSimplified, Definition::GroupSimplifiedOverflow };

// Gives the position in allLevels. A value that is not exactly one of the six levels, such as zero
// or a combination of flags, yields -1, which both stepping functions below treat as "no move".
static int levelIndex(GroupSize size)
{
    for (int i = 0; i < 6; ++i) {
        if (allLevels[i] == size)
            return i;
    }
    return -1;
}

// An empty set means no restriction, so each level passes. A caller that wants to forbid levels
// has to hand over a set with at least one flag in it.
static bool containsLevel(const GroupSizes &sizes, GroupSize size)
{
    return sizes == GroupSizes() || sizes.testFlag(size);
}

// Moves size to the next narrower level the set allows, and leaves it untouched when the answer is
// false. With sizes holding Large and Popup and size at Large, the loop passes over Medium and
// Small and ends at Popup. From Popup a further step gives false unless simplified is set.
bool zvl_reduce_size(const GroupSizes &sizes, GroupSize &size, bool simplified)
{
    const int start = levelIndex(size);
    if (start < 0 || size == Definition::GroupSimplifiedOverflow)
        return false;
    const int simplifiedIndex = levelIndex(Definition::GroupSimplified);
    for (int i = start + 1; i < 6; ++i) {
        // The simplified levels are reached from the normal ones only in
        // simplified mode.
        if (i == simplifiedIndex && start < simplifiedIndex && !simplified)
            return false;
        if (containsLevel(sizes, allLevels[i])) {
            size = allLevels[i];
            return true;
        }
    }
    return false;
}

// The counterpart of zvl_reduce_size: walks allLevels backwards and writes size only when it
// answers true. In simplified mode SimplifiedOverflow can go back to Simplified, but from
// Simplified the walk meets Popup first and stops there.
bool zvl_expand_size(const GroupSizes &sizes, GroupSize &size, bool simplified)
{
    const int start = levelIndex(size);
    // Covers two cases at once: Large, which has nothing wider, and an unknown value with index
    // -1.
    if (start <= 0)
        return false;
    for (int i = start - 1; i >= 0; --i) {
        // Leaving the simplified levels for the normal ones only outside
        // simplified mode.
        if (allLevels[i] == Definition::GroupPopup && simplified)
            return false;
        if (containsLevel(sizes, allLevels[i])) {
            size = allLevels[i];
            return true;
        }
    }
    return false;
}

/* RibbonGroupPrivate */

RibbonGroupPrivate::RibbonGroupPrivate(RibbonGroup *group)
    : m_group(group)
{ }

// The popup is made on first use by groupPopup(), so the pointer may still be null here, which
// delete accepts.
RibbonGroupPrivate::~RibbonGroupPrivate()
{
    delete m_groupPopup;
}

// Creates the option button and its action, both children of the group. The button starts hidden;
// updateOptionButtonLayout() decides later whether it shows, where it sits and whether the group
// or the popup is its parent.
void RibbonGroupPrivate::init()
{
    m_group->setAttribute(Qt::WA_MouseTracking);
    m_optionButton = new RibbonGroupOption(m_group);
    m_optionAction = new QAction(m_group);
    m_optionAction->setObjectName(QStringLiteral("__zvl_Action_Option"));
    m_optionButton->setDefaultAction(m_optionAction);
    // The button's trigger leaves the group through the same signal that actionFired() emits for
    // ordinary actions, so a listener needs one connection for both.
    connect(m_optionButton, &QToolButton::triggered, m_group, &RibbonGroup::actionTriggered);
    m_optionButton->hide();
}

// Null while the group's parent is not a page, for instance after construction with a plain
// widget. Callers have to test the result.
RibbonPage *RibbonGroupPrivate::parentPage() const
{
    return qobject_cast<RibbonPage *>(m_group->parentWidget());
}

// Null when the group is null, is not inside a page, or sits on a page that has no host yet. Code
// that needs row sizes or the mode has to cope with that, as sizeHint() does with its fixed
// fallback.
RibbonPageHost *RibbonGroupPrivate::host(const RibbonGroup *group)
{
    const RibbonPage *page = group ? qobject_cast<const RibbonPage *>(group->parentWidget()) : nullptr;
    return page ? RibbonPagePrivate::get(page)->m_host : nullptr;
}

const RibbonPageMetrics *RibbonGroupPrivate::barMetrics() const
{
    const RibbonPage *page = parentPage();
    return page ? RibbonPagePrivate::get(page)->m_barMetrics : nullptr;
}

// A group without a host counts as being in normal mode.
bool RibbonGroupPrivate::simplifiedMode() const
{
    RibbonPageHost *host = RibbonGroupPrivate::host(m_group);
    return host && host->simplifiedMode();
}

// Asks the host to bring its layout up to date by opening and closing an update with nothing in
// between. Without a host it does nothing, so the setters can call it on a group that has not been
// placed yet.
void RibbonGroupPrivate::updateLayoutParent()
{
    if (RibbonPageHost *host = RibbonGroupPrivate::host(m_group)) {
        host->beginUpdate();
        host->endUpdate();
    }
}

// Goes through the page's scheduled layout rather than the host's update bracket used by
// updateLayoutParent(). Action changes take this way, and they may come in quick succession.
void RibbonGroupPrivate::scheduleLayoutParent()
{
    if (RibbonPage *page = parentPage())
        RibbonPagePrivate::get(page)->scheduleBarLayout();
}

// Finds the action through sender(), so it works only as a slot called by a signal; a direct call
// finds no action and emits nothing. actionEvent() makes and breaks the connection for each
// action.
void RibbonGroupPrivate::actionFired()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        Q_EMIT m_group->actionTriggered(action);
}

void RibbonGroupPrivate::setControlsDirty()
{
    for (RibbonControl *control : std::as_const(m_controls))
        control->setDirty();
}

// Empties the group in two passes. Removing an action sends ActionRemoved at once, and
// actionEvent() then takes that action's control out of m_controls. What is left afterwards are
// controls that had no action in the group, such as those passed straight to addControl().
void RibbonGroupPrivate::clear(bool deleteControls)
{
    // A copy is walked because each removal changes the widget's own list.
    const QList<QAction *> list = m_group->actions();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        m_group->removeAction(*it);
    // The member list is emptied before anything is deleted. A control that reports its end
    // through forgetControl() is then no longer found, and no layout is asked for while the others
    // are still being deleted.
    const QList<RibbonControl *> remaining = m_controls;
    m_controls.clear();
    for (RibbonControl *control : remaining) {
        RibbonControlPrivate::get(control)->m_parentGroup = nullptr;
        if (deleteControls)
            delete control;
    }
}

// Drops the group's pointers to a control without touching the control itself, so it can be called
// for one that is already being destroyed. A layout follows only if the control was still listed.
void RibbonGroupPrivate::forgetControl(RibbonControl *control)
{
    if (control == m_toolBarControl)
        m_toolBarControl = nullptr;
    if (m_controls.removeAll(control) > 0)
        updateLayoutParent();
}

// Answers the group's level after fitting it to the host's mode, and stores the corrected value
// although the method is const. A group at Medium becomes Simplified when simplified mode is on.
// The controls are not told here; setReductionSize() does that. The comparisons rely on the enum
// values rising from the normal levels to the simplified ones.
GroupSize RibbonGroupPrivate::reductionSize() const
{
    if (simplifiedMode()) {
        if (m_level < Definition::GroupSimplified)
            m_level = Definition::GroupSimplified;
    } else if (m_level > Definition::GroupPopup) {
        // Leaving simplified mode starts again from the widest level, not from the one the group
        // had before.
        m_level = Definition::GroupLarge;
    }
    return m_level;
}

// Sets the level of the whole group and passes it on to the controls that are not there yet. If
// the level is unchanged it returns before the loop, so controls that adjustCurrentSize() moved
// one by one keep their own levels.
void RibbonGroupPrivate::setReductionSize(GroupSize size)
{
    if (m_level == size)
        return;
    m_level = size;
    for (RibbonControl *control : std::as_const(m_controls)) {
        if (control->currentSize() != size)
            control->sizeChanged(size);
    }
}

// Judged by m_usableLevels, which updateControlsLayout() works out anew each time. The answer
// therefore reflects the controls as they were at the last layout or size hint.
bool RibbonGroupPrivate::isUsable(GroupSize size) const
{
    return containsLevel(m_usableLevels, size);
}

template <size_t N>
static int chainPosition(const GroupSize (&chain)[N], GroupSize size)
{
    for (size_t i = 0; i < N; ++i) {
        if (chain[i] == size)
            return int(i);
    }
    return -1;
}

// The nearest usable level after (step +1) or before (step -1) the present
// one in the mode's chain; the present level when there is none.
static GroupSize nextUsable(const RibbonGroupPrivate *d, int step)
{
    // Example: with Large, Small and Popup usable and the group at Large, step 1 skips Medium and
    // gives Small, while step -1 runs off the chain and gives Large again. Callers read an
    // unchanged level as "no move possible".
    const GroupSize level = d->reductionSize();
    // Picks the chain from the level, which reductionSize() has just matched to the mode. A walk
    // therefore stays inside one chain and cannot cross between normal and simplified levels.
    const bool simplified = level >= Definition::GroupSimplified;
    const GroupSize *chain = simplified ? simplifiedChain : normalChain;
    const int count = simplified ? 2 : 4;
    const int position = simplified ? chainPosition(simplifiedChain, level) : chainPosition(normalChain, level);
    if (position < 0)
        return level;
    for (int i = position + step; i >= 0 && i < count; i += step) {
        if (d->isUsable(chain[i]))
            return chain[i];
    }
    return level;
}

bool RibbonGroupPrivate::canReduce() const
{
    return nextUsable(this, 1) != reductionSize();
}

bool RibbonGroupPrivate::canExpand() const
{
    return nextUsable(this, -1) != reductionSize();
}

void RibbonGroupPrivate::reduce()
{
    if (canReduce())
        setReductionSize(nextUsable(this, 1));
}

void RibbonGroupPrivate::expand()
{
    if (canExpand())
        setReductionSize(nextUsable(this, -1));
}

// Moves single controls instead of the whole group and stops at the first one that answers true,
// so each call makes at most one step. The caller repeats it until the width fits or it answers
// false.
bool RibbonGroupPrivate::adjustCurrentSize(bool expand)
{
    RibbonPageHost *host = RibbonGroupPrivate::host(m_group);
    bool backwards = !host || host->expandDirection() == Qt::RightToLeft;
    // Growing runs in the opposite order to shrinking. Without a host, controls A, B and C are
    // tried as C, B, A when reducing and as A, B, C when expanding, so the last control to shrink
    // is the first offered room again.
    if (expand)
        backwards = !backwards;
    const int count = int(m_controls.size());
    for (int i = 0; i < count; ++i) {
        RibbonControl *control = m_controls.at(backwards ? count - 1 - i : i);
        if (control->adjustCurrentSize(expand))
            return true;
    }
    return false;
}

// Sorts by the visual index of each control's current size, so the order can differ from one level
// to another. A control without an index uses its place in the list as key. For A and B without
// one and C with index 0 the keys are 0, 1 and 0.
QList<RibbonControl *> RibbonGroupPrivate::controlsOrdered() const
{
    QList<QPair<int, RibbonControl *>> keyed;
    keyed.reserve(m_controls.size());
    for (int i = 0; i < m_controls.size(); ++i) {
        RibbonControl *control = m_controls.at(i);
        const int index = control->sizeDefinition(control->currentSize())->visualIndex();
        keyed.append({ index == -1 ? i : index, control });
    }
    // The sort has to be stable: equal keys keep the order in which the controls were added. In
    // the example above the result is A, C, B.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<RibbonControl *> result;
    result.reserve(keyed.size());
    for (const auto &entry : std::as_const(keyed))
        result.append(entry.second);
    return result;
}

// Tells whether a control would show at a given level, which need not be its present one;
// updateControlsLayout() asks for all six. The size definition decides first. A column break then
// follows its separator setting alone, while other controls also need their content and a visible
// action. A control without an action counts as visible.
static bool shownAt(RibbonControl *control, GroupSize size)
{
    const Definition *definition = control->sizeDefinition(size);
    if (!definition->isVisible())
        return false;
    if (qobject_cast<RibbonColumnBreakControl *>(control))
        return definition->showSeparator();
    if (auto *widgetControl = qobject_cast<RibbonWidgetControl *>(control)) {
        if (RibbonWidgetControlPrivate::get(widgetControl)->m_contentLost)
            return false;
    }
    QAction *action = control->defaultAction();
    return !action || action->isVisible();
}

namespace
{
// The column being filled by the control layout.
struct PendingColumn
{
    // The two lists run in parallel: entry i of sizes is the hint of entry i of controls. They are
    // filled together and emptied together by arrangeRowContent().
    QList<RibbonControl *> controls;
    QList<QSize> sizes;
};
} // namespace

// Controls are placed left to right and mirrored inside their parent for a
// right-to-left layout.
static void placeControl(RibbonControl *control, QWidget *parent, const QRect &rect)
{
    // The open overflow menu places what it shows.
    if (qobject_cast<RibbonOverflowMenu *>(control->window()))
        return;
    // The group's direction: a popup window does not take its owner's.
    const RibbonGroup *group = control->parentGroup();
    const Qt::LayoutDirection direction = group ? group->layoutDirection() : parent->layoutDirection();
    // Callers compute positions from left to right, and this is the one place where they are
    // mirrored. In a parent 200 wide, a control at x 10 with width 50 lands at x 140 for a
    // right-to-left group.
    control->setGeometry(QStyle::visualRect(direction, parent->rect(), rect));
}

// Places one column of small controls and answers its width.
static int arrangeRowContent(PendingColumn &column, QWidget *parent, int x, int y, int rows, int rowHeight,
                             Qt::Alignment contentAlignment, Qt::Alignment controlsAlignment)
{
    // Takes the column by reference and leaves it empty, so the caller can go on filling the next
    // one. With a null parent nothing is moved and only the width is worked out.
    const int n = int(column.controls.size());
    int columnWidth = 0;
    for (const QSize &size : std::as_const(column.sizes))
        columnWidth = qMax(columnWidth, size.width());
    // A column that is not full is shifted by its free rows. With 3 rows of 22 pixels and 2
    // controls, centring starts 11 pixels lower and bottom alignment 22; with neither flag the
    // controls start at the top.
    int top = y;
    if (contentAlignment & Qt::AlignVCenter)
        top += rowHeight * (rows - n) / 2;
    else if (contentAlignment & Qt::AlignBottom)
        top += rowHeight * (rows - n);
    if (parent) {
        for (int i = 0; i < n; ++i) {
            RibbonControl *control = column.controls.at(i);
            const QRect cell(x, top, columnWidth, rowHeight);
            const bool stretch = control->sizeDefinition(control->currentSize())->isStretchable();
            // A stretchable control gets the width of the widest one in its column, others keep
            // their own. The height is capped at one row so that neighbours cannot overlap.
            const QSize size(stretch ? columnWidth : column.sizes.at(i).width(),
                             qMin(column.sizes.at(i).height(), rowHeight));
            // Aligned as left-to-right on purpose: placeControl() mirrors the result, and using
            // the real direction here would mirror it twice.
            placeControl(control, parent, QStyle::alignedRect(Qt::LeftToRight, controlsAlignment, size, cell));
            top += rowHeight;
        }
    }
    column.controls.clear();
    column.sizes.clear();
    return columnWidth;
}

// Measures and places in one pass, starting at x, y. The width in the result is the x where the
// content ends, start included, so sizeHint() subtracts its start again. Along the way it renews
// m_usableLevels and m_overflowContent, which the level stepping and hasOverflowContent() read
// afterwards. Without a host it gives -1, -1 and the controls stay as they are.
QSize RibbonGroupPrivate::updateControlsLayout(QWidget *parent, int x, int y) const
{
    m_usableLevels = m_sizeDefinition;
    m_overflowContent = false;
    RibbonPageHost *host = RibbonGroupPrivate::host(m_group);
    if (!host)
        return QSize(-1, -1);
    const int rows = host->rowItemCount();
    const int rowHeight = host->rowItemHeight();
    const QList<RibbonControl *> ordered = controlsOrdered();
    RibbonControl *last = ordered.isEmpty() ? nullptr : ordered.constLast();
    GroupSizes shownLevels;
    PendingColumn column;
    for (RibbonControl *control : ordered) {
        const bool isBreak = qobject_cast<RibbonColumnBreakControl *>(control) != nullptr;
        // Runs for every control before any of the exits below, since a control hidden at the
        // present level may still make another level worth stepping to.
        for (GroupSize level : allLevels) {
            if (shownAt(control, level))
                shownLevels |= level;
        }
        const GroupSize size = control->currentSize();
        // Overflow content exists as soon as one control sits at the overflow level, or is hidden
        // at the simplified level but visible at the overflow one. A third case, a tool bar that
        // left something out, is checked further down.
        if (size == Definition::GroupSimplifiedOverflow) {
            m_overflowContent = true;
        } else if (!m_overflowContent && size == Definition::GroupSimplified) {
            if (!control->sizeDefinition(Definition::GroupSimplified)->isVisible()
                && control->sizeDefinition(Definition::GroupSimplifiedOverflow)->isVisible())
                m_overflowContent = true;
        }
        // A control at the overflow level takes no room in the group, whatever its definition
        // says; it belongs in the overflow menu.
        const bool shown = size != Definition::GroupSimplifiedOverflow && shownAt(control, size);
        // A control the open overflow menu shows stays there until it closes,
        // whatever level the fitting walk tries meanwhile.
        const bool lent = qobject_cast<RibbonOverflowMenu *>(control->window()) != nullptr;
        if (parent && !lent) {
            // Has to come before setVisible(), because Qt hides a widget when its parent changes.
            // A control at the overflow level keeps the parent it has and is just hidden.
            if (size != Definition::GroupSimplifiedOverflow && control->parentWidget() != parent)
                control->setParent(parent);
            control->setVisible(shown);
        }
        if (!shown)
            continue;
        // Comes before the size hint is read, so that the hint belongs to the layout the control
        // has at its present level.
        control->updateLayout();
        // A tool bar control knows what it left out only once laid out.
        if (!m_overflowContent && size == Definition::GroupSimplified) {
            auto *toolBar = qobject_cast<RibbonToolBarControl *>(control);
            if (toolBar && !toolBar->isOverflowMenuIsEmpty())
                m_overflowContent = true;
        }
        const QSize hint = RibbonControl::getBoundedSizeHint(control);
        // Controls no taller than one row are collected into columns. With 3 rows, five such
        // controls form one column of three and one of two. A taller control or a column break
        // closes the column begun so far and stands on its own.
        if (!isBreak && hint.height() <= rowHeight) {
            column.controls.append(control);
            column.sizes.append(hint);
            if (column.controls.size() == rows) {
                x += arrangeRowContent(column, parent, x, y, rows, rowHeight, m_contentAlignment, m_controlsAlignment);
                if (control != last)
                    x += m_spacing;
            }
            continue;
        }
        if (!column.controls.isEmpty())
            x += arrangeRowContent(column, parent, x, y, rows, rowHeight, m_contentAlignment, m_controlsAlignment);
        if (parent) {
            // Limits the height to between one row and the whole content area. With 3 rows of 22,
            // a hint of 80 becomes 66 and a hint of 40 stays 40. The lower limit matters for a
            // column break, which arrives here even with a smaller hint.
            const int full = rows * rowHeight;
            const int h = hint.height() > full ? full : qMax(hint.height(), rowHeight);
            placeControl(control, parent, QRect(x, y, hint.width(), h));
        }
        x += hint.width();
        if (control != last)
            x += m_spacing;
    }
    // The last column is seldom full, so it has not been placed by the loop and would be missing
    // from both the picture and the width.
    if (!column.controls.isEmpty())
        x += arrangeRowContent(column, parent, x, y, rows, rowHeight, m_contentAlignment, m_controlsAlignment);
    // Only levels at which something shows are worth stepping through.
    m_usableLevels &= shownLevels | Definition::GroupLarge | Definition::GroupSimplified;
    return QSize(x, rows * rowHeight);
}

// Staggers the minimum so that the normal levels differ even when their content is narrower than
// it. For a reduced width of 40 they get 43, 42, 41 and 40 from Large to Popup, so a step down
// still wins at least a pixel there.
int RibbonGroupPrivate::calcMinimumWidth(GroupSize size) const
{
    int width = reducedWidth();
    switch (size) {
    case Definition::GroupLarge: width += 3; break;
    case Definition::GroupMedium: width += 2; break;
    case Definition::GroupSmall: width += 1; break;
    default: break;
    }
    return width;
}

// The font height plus a fifth, rounded down: a height of 17 gives 20.
int RibbonGroupPrivate::calcGroupTitleHeight(const QFont &font)
{
    return int(QFontMetrics(font).height() * 1.2);
}

// Cached because it is asked for with each size hint. The value is measured again when the title
// or its font differs from the stored pair, or when it is still negative. An ampersand marking a
// mnemonic adds no width, and four spaces are added as room around the text.
int RibbonGroupPrivate::titleWidth() const
{
    const QFont font = m_group->titleFont();
    if (m_titleWidth < 0 || m_titleWidthText != m_title || m_titleWidthFont != font) {
        const QFontMetrics titleMetrics(font);
        m_titleWidth = titleMetrics.size(Qt::TextShowMnemonic, m_title).width()
            + 4 * zvl_horizontalAdvanceFont(titleMetrics, QLatin1Char(' '));
        m_titleWidthText = m_title;
        m_titleWidthFont = font;
    }
    return m_titleWidth;
}

int RibbonGroupPrivate::reducedWidth() const
{
    RibbonGroupStyleOption option;
    initStyleOption(option);
    // Holds the inputs that make the cached width stale when they change. If a style bases this
    // metric on another field of the option, that field has to join the key, or an old width would
    // be returned.
    ReducedWidthKey key{ option.text, m_group->titleFont(), option.iconSize, option.rect.height(),
                         m_group->logicalDpiX(), m_group->style() };
    if (m_reducedWidth < 0 || !(key == m_reducedWidthKey)) {
        m_reducedWidth = m_group->style()->pixelMetric(
                static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonGroupReducedWidth), &option, m_group);
        m_reducedWidthKey = std::move(key);
    }
    return m_reducedWidth;
}

// More than a query: it lays the controls out in their present parent and stores m_contentSize,
// which layoutContent() needs for aligning. It therefore has to run after a change of level and
// before layoutContent(). Without a host or metrics it gives a fixed 100 by 100 and leaves the
// controls alone.
QSize RibbonGroupPrivate::sizeHint() const
{
    RibbonPageHost *host = RibbonGroupPrivate::host(m_group);
    const RibbonPageMetrics *metrics = barMetrics();
    if (!host || !metrics)
        return QSize(100, 100);
    const QMargins pm = metrics->pageContentMargins;
    const QMargins gm = metrics->groupContentMargins;
    const int th = metrics->groupTitleHeight;
    const GroupSize level = reductionSize();
    const int minWidth = calcMinimumWidth(level);
    const bool reduced = m_group->isReduced();

    int height = host->rowItemCount() * host->rowItemHeight() + gm.top() + gm.bottom();
    QPoint start(gm.left(), gm.top());
    // A reduced group shows its controls in the popup, which needs the page's margins around them
    // as well as the group's.
    if (reduced) {
        height += pm.top() + pm.bottom();
        start += QPoint(pm.left(), pm.top());
    }
    const QSize content = updateControlsLayout(parentForControls(), start.x(), start.y());
    m_contentSize = QSize(content.width() - start.x(), content.height());
    // In simplified mode a group showing nothing takes no room, margins or not.
    if (host->simplifiedMode() && content.width() == start.x())
        return QSize(0, content.height());

    // The content's width already includes the left margin through the start point, so just the
    // right side is added. With a start of 4, content ending at 154 and a right margin of 4, this
    // gives 158.
    int width = qMax(content.width() + gm.right() + (reduced ? pm.right() : 0), minWidth);
    int titleWidth = 0;
    const bool optionVisible = m_group->isOptionButtonVisible();
    // With titles shown, the option button shares the title band and widens that. In simplified
    // mode without titles it needs room next to the controls, so it widens the group itself.
    if (host->isTitleGroupsVisible()) {
        titleWidth = this->titleWidth();
        if (optionVisible)
            titleWidth += m_optionButton->sizeHint().width();
    } else if (level == Definition::GroupSimplified && optionVisible) {
        width += m_optionButton->sizeHint().width()
            + m_group->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, m_group) / 2;
    }
    // A minimum width set on the group takes the place of the title's width. Without one, the
    // title holds the group open at Large, or at any level if it may not be elided; at narrower
    // levels an elidable title gives way.
    if (m_group->minimumSize().width() != 0)
        width = qMax(width, m_group->minimumSize().width());
    else if (level == Definition::GroupLarge || m_titleElideMode == Qt::ElideNone)
        width = qMax(width, titleWidth);
    return QSize(width, height + th);
}

// Places the controls for the final size of the group. The content block, as measured by the last
// sizeHint(), is aligned inside the margins and above the title, and the controls are then laid
// out a second time from that corner.
void RibbonGroupPrivate::layoutContent(const QSize &size) const
{
    QMargins margins;
    int titleHeight = 0;
    if (const RibbonPageMetrics *metrics = barMetrics()) {
        margins = metrics->groupContentMargins;
        titleHeight = metrics->groupTitleHeight;
    }
    QRect content(QPoint(0, 0), size);
    content.adjust(margins.left(), margins.top(), -margins.right(), -(margins.bottom() + titleHeight));
    // Left-to-right again because the mirroring is done for each control in placeControl().
    const QRect controls
        = QStyle::alignedRect(Qt::LeftToRight, m_group->controlsAlignment(), contentSizeHint(), content);
    updateControlsLayout(parentForControls(), controls.x(), controls.y());
    updateOptionButtonLayout(parentForControls());
}

void RibbonGroupPrivate::updateOptionButtonLayout(QWidget *parent) const
{
    // Changing the parent hides the button in Qt, so the visibility has to be set after this and
    // not before.
    if (parent && m_optionButton->parentWidget() != parent)
        m_optionButton->setParent(parent);
    const bool visible = m_group->isOptionButtonVisible();
    m_optionButton->setVisible(visible);
    if (!visible)
        return;
    RibbonGroupStyleOption option;
    initStyleOption(option);
    QRect reference = option.rect;
    // The option's rectangle is that of the group on the bar. When the controls live in the popup,
    // the button has to be placed against the popup's size instead.
    if (parent && parent == m_groupPopup)
        reference = QRect(reference.topLeft(), m_groupPopup->sizeHint());
    const QSize button = m_optionButton->sizeHint();
    QStyle *style = m_group->style();
    QRect band;
    // Simplified groups have no title band to sit in, so a band is made at the bottom from the
    // button's height and half the spacing above and below. A button of 16 with a spacing of 6
    // gives 22.
    if (reductionSize() == Definition::GroupSimplified) {
        const int height = button.height() + 2 * (style->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2);
        band = QRect(reference.left(), reference.bottom() - height + 1, reference.width(), height);
    } else {
        band = QRect(reference.left(), reference.bottom() - option.titleHeight + 1, reference.width(),
                     option.titleHeight);
    }
    // The 1 is needed because QRect::right() is the last column inside the rectangle, not the edge
    // after it.
    const int x = reference.right() + 1 - button.width() - style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2;
    const QRect rect(x, band.top() + (band.height() - button.height()) / 2, button.width(), button.height());
    m_optionButton->setGeometry(QStyle::visualRect(m_group->layoutDirection(), reference, rect));
}

QSize RibbonGroupPrivate::contentSizeHint() const
{
    return m_contentSize;
}

bool RibbonGroupPrivate::hasOverflowContent() const
{
    return m_overflowContent;
}

// Decides where the controls live: in the popup while the group is reduced, otherwise in the
// group. updateControlsLayout() moves them over when the answer changes, and asking while reduced
// creates the popup if there is none.
QWidget *RibbonGroupPrivate::parentForControls() const
{
    if (m_group->isReduced())
        return groupPopup();
    return m_group;
}

RibbonGroupPopup *RibbonGroupPrivate::groupPopup() const
{
    if (!m_groupPopup)
        m_groupPopup = new RibbonGroupPopup(m_group);
    return m_groupPopup;
}

void RibbonGroupPrivate::reposition(const QRect &rect)
{
    m_group->setGeometry(rect);
}

// Gathers what the style needs for measuring and painting. The title height stays 0 unless the
// host shows titles, and paintEvent() uses that to skip the label. An invalid title colour leaves
// the palette's own text colour in place.
void RibbonGroupPrivate::initStyleOption(RibbonGroupStyleOption &option) const
{
    option.initFrom(m_group);
    if (RibbonPage *page = parentPage())
        option.contextColor = page->contextColor();
    option.titleHeight = 0;
    option.text = m_title;
    option.fontMetrics = QFontMetrics(m_group->titleFont());
    option.optionButtonWidth = m_group->isOptionButtonVisible() ? m_optionButton->width() : 0;
    option.textAlignment = Qt::AlignCenter;
    option.textElideMode = m_titleElideMode;
    const int iconSide = m_group->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_group);
    option.iconSize = QSize(iconSide, iconSide);
    if (m_titleColor.isValid())
        option.palette.setBrush(QPalette::WindowText, m_titleColor);
    RibbonPageHost *host = RibbonGroupPrivate::host(m_group);
    if (host && host->isTitleGroupsVisible())
        option.titleHeight = calcGroupTitleHeight(m_group->titleFont());
}

// The group's own scrolling serves only a group shown minimised as a window,
// which nothing in the ribbon does; the buttons are not made.
void RibbonGroupPrivate::pressLeftScrollButton()
{ }

void RibbonGroupPrivate::pressRightScrollButton()
{ }

/* RibbonGroup */

RibbonGroup::RibbonGroup(RibbonPage *page, const QString &title)
    : QWidget(page)
    , zvl_d_RibbonGroup(new RibbonGroupPrivate(this))
{
    Q_D(RibbonGroup);
    // Has to run before setTitle(), which may start a layout, and a layout uses the option button
    // made here.
    d->init();
    setTitle(title);
}

RibbonGroup::RibbonGroup(QWidget *parent)
    : QWidget(parent)
    , zvl_d_RibbonGroup(new RibbonGroupPrivate(this))
{
    Q_D(RibbonGroup);
    d->init();
}

RibbonGroup::~RibbonGroup()
{
    Q_D(RibbonGroup);
    // The page mirrors the group's actions onto its tab: it must see them go.
    if (d->m_toolBarControl)
        d->m_toolBarControl->clear();
    // Must happen in this destructor and not be left to QWidget's: removing the actions relies on
    // RibbonGroup::actionEvent(), which is no longer reached once this part of the object is gone.
    d->clear(true);
}

RibbonBar *RibbonGroup::ribbonBar() const
{
    Q_D(const RibbonGroup);
    RibbonPage *page = d ? d->parentPage() : nullptr;
    return page ? page->ribbonBar() : nullptr;
}

// A group whose single control is not stretchable at Large is never treated as reduced, even at
// the Popup level: its control stays on the bar. Layout, painting and mouse handling all ask here
// instead of comparing the level, and so agree with each other.
bool RibbonGroup::isReduced() const
{
    Q_D(const RibbonGroup);
    if (d->m_controls.size() == 1
        && !d->m_controls.constFirst()->sizeDefinition(Definition::GroupLarge)->isStretchable())
        return false;
    return d->reductionSize() == Definition::GroupPopup;
}

QString RibbonGroup::title() const
{
    Q_D(const RibbonGroup);
    return d->m_title;
}

void RibbonGroup::setTitle(const QString &title)
{
    Q_D(RibbonGroup);
    if (d->m_title == title)
        return;
    d->m_title = title;
    d->updateLayoutParent();
    Q_EMIT titleChanged(title);
}

QFont RibbonGroup::titleFont() const
{
    Q_D(const RibbonGroup);
    // A default-constructed font stands for "not set", and the widget's own font is used, so the
    // title then follows changes of that font.
    if (d->m_titleFont == QFont())
        return font();
    return d->m_titleFont;
}

void RibbonGroup::setTitleFont(const QFont &font)
{
    Q_D(RibbonGroup);
    if (d->m_titleFont == font)
        return;
    // Binding the copy to the group as paint device makes the font use the group's resolution.
    d->m_titleFont = QFont(font, this);
    d->updateLayoutParent();
    Q_EMIT titleFontChanged(d->m_titleFont);
}

QColor RibbonGroup::titleColor() const
{
    Q_D(const RibbonGroup);
    return d->m_titleColor;
}

void RibbonGroup::setTitleColor(const QColor &color)
{
    Q_D(RibbonGroup);
    if (d->m_titleColor == color)
        return;
    d->m_titleColor = color;
    // A colour changes no sizes, so a repaint is enough and the layout is left alone.
    update();
}

QIcon RibbonGroup::icon() const
{
    Q_D(const RibbonGroup);
    return d->m_icon;
}

// QIcon offers no comparison, so unlike most setters here this one cannot skip an unchanged value
// and asks for a layout on each call.
void RibbonGroup::setIcon(const QIcon &icon)
{
    Q_D(RibbonGroup);
    d->m_icon = icon;
    d->updateLayoutParent();
}

Qt::TextElideMode RibbonGroup::titleElideMode() const
{
    Q_D(const RibbonGroup);
    return d->m_titleElideMode;
}

void RibbonGroup::setTitleElideMode(Qt::TextElideMode mode)
{
    Q_D(RibbonGroup);
    if (d->m_titleElideMode == mode)
        return;
    // Affects the width as well as the painting: with ElideNone, sizeHint() keeps the group at
    // least as wide as its title at each level, unless a minimum width is set.
    d->m_titleElideMode = mode;
    d->updateLayoutParent();
}

Qt::Alignment RibbonGroup::contentAlignment() const
{
    Q_D(const RibbonGroup);
    return d->m_contentAlignment;
}

// Governs where the controls of a partly filled column start vertically. The position of a control
// within its column and of the whole block within the group follows controlsAlignment instead.
void RibbonGroup::setContentAlignment(Qt::Alignment alignment)
{
    Q_D(RibbonGroup);
    if (d->m_contentAlignment == alignment)
        return;
    d->m_contentAlignment = alignment;
    d->updateLayoutParent();
}

Qt::Alignment RibbonGroup::controlsAlignment() const
{
    Q_D(const RibbonGroup);
    return d->m_controlsAlignment;
}

void RibbonGroup::setControlsAlignment(Qt::Alignment alignment)
{
    Q_D(RibbonGroup);
    if (d->m_controlsAlignment == alignment)
        return;
    d->m_controlsAlignment = alignment;
    d->updateLayoutParent();
}

// A shorthand that writes the same field as setContentAlignment(). Turning it off clears all
// flags, including a bottom alignment set before, and the columns then start at the top.
void RibbonGroup::setControlsCentering(bool enabled)
{
    Q_D(RibbonGroup);
    d->m_contentAlignment = enabled ? Qt::Alignment(Qt::AlignVCenter) : Qt::Alignment();
    d->updateLayoutParent();
}

bool RibbonGroup::isControlsCentering() const
{
    Q_D(const RibbonGroup);
    return d->m_contentAlignment.testFlag(Qt::AlignVCenter);
}

// Switches the group to holding one tool bar control. m_toolBarControl is both the pointer and the
// on/off state: while it is set, the functions that add actions, widgets, menus and separators
// pass their work on to it.
void RibbonGroup::setControlsGrouping(bool enabled)
{
    Q_D(RibbonGroup);
    if (enabled == (d->m_toolBarControl != nullptr))
        return;
    if (enabled) {
        d->m_toolBarControl = new RibbonToolBarControl(this);
        addControl(d->m_toolBarControl);
    } else {
        RibbonToolBarControl *control = d->m_toolBarControl;
        d->m_toolBarControl = nullptr;
        removeControl(control);
        // removeControl() has taken the control out of the group and cleared its parent, so nobody
        // else would delete it.
        delete control;
    }
}

bool RibbonGroup::isControlsGrouping() const
{
    Q_D(const RibbonGroup);
    return d->m_toolBarControl != nullptr;
}

int RibbonGroup::spacing() const
{
    Q_D(const RibbonGroup);
    return d->m_spacing;
}

void RibbonGroup::setSpacing(int spacing)
{
    Q_D(RibbonGroup);
    if (d->m_spacing == spacing)
        return;
    d->m_spacing = spacing;
    d->updateLayoutParent();
}

GroupSizes RibbonGroup::sizeDefinition() const
{
    Q_D(const RibbonGroup);
    return d->m_sizeDefinition;
}

void RibbonGroup::setSizeDefinition(const GroupSizes &sizes)
{
    Q_D(RibbonGroup);
    // Large and Simplified are added so that each mode keeps its widest level. It also means that
    // the stored set is never empty, which containsLevel() would read as "everything allowed".
    d->m_sizeDefinition = sizes | Definition::GroupLarge | Definition::GroupSimplified;
}

// Beyond the setting itself, the button needs a place to sit. In simplified mode it has its own
// band; otherwise it lies in the title band and disappears along with the titles. Without a host
// the setting alone counts.
bool RibbonGroup::isOptionButtonVisible() const
{
    Q_D(const RibbonGroup);
    if (!d->m_optionButtonVisible)
        return false;
    RibbonPageHost *host = RibbonGroupPrivate::host(this);
    if (!host || d->reductionSize() == Definition::GroupSimplified)
        return true;
    return host->isTitleGroupsVisible();
}

void RibbonGroup::setOptionButtonVisible(bool visible)
{
    Q_D(RibbonGroup);
    if (d->m_optionButtonVisible == visible)
        return;
    d->m_optionButtonVisible = visible;
    d->updateLayoutParent();
}

QAction *RibbonGroup::optionButtonAction() const
{
    Q_D(const RibbonGroup);
    return d->m_optionAction;
}

void RibbonGroup::setOptionButtonAction(QAction *action)
{
    Q_D(RibbonGroup);
    if (d->m_optionAction == action)
        return;
    // The action being replaced is deleted, whether init() made it or a caller passed it in. An
    // action given to this function therefore belongs to the group from then on and should not be
    // shared.
    delete d->m_optionAction;
    d->m_optionAction = action;
    d->m_optionButton->setDefaultAction(action);
}

// Applies the style, menu and popup mode the convenience functions take to the
// button control made for an action.
static void configureButtonControl(RibbonGroupPrivate *group, RibbonControl *control, QAction *action,
                                   Qt::ToolButtonStyle style, QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    // The cast also copes with null, so callers can pass the result of controlByAction()
    // unchecked; controls of other kinds are left as they are.
    auto *button = qobject_cast<RibbonButtonControl *>(control);
    if (!button)
        return;
    button->setToolButtonStyle(style);
    // A menu passed in takes precedence. If the action brings its own, just the popup mode needs
    // setting.
    if (menu) {
        button->setPopupMode(mode);
        button->setMenu(menu);
    } else if (action->menu<QMenu *>()) {
        button->setPopupMode(mode);
    }
    // The control was laid out in its default style when it joined.
    group->updateLayoutParent();
}

QAction *RibbonGroup::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->addAction(icon, text, style, menu, mode);
    auto *action = new RibbonButtonAction(this, icon, text, style, menu, mode);
    // Adding the action sends ActionAdded at once. actionEvent() then asks the action for its
    // widget, and RibbonButtonAction::createWidget() makes the control with the style and menu
    // stored in the action.
    QWidget::addAction(action);
    return action;
}

QAction *RibbonGroup::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->addAction(action, style, menu, mode);
    QWidget::addAction(action);
    // The control can be looked up straight away because actionEvent() has already run inside the
    // call above.
    configureButtonControl(d, controlByAction(action), action, style, menu, mode);
    return action;
}

QAction *RibbonGroup::insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                   QToolButton::ToolButtonPopupMode mode)
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->insertAction(before, action, style, menu, mode);
    QWidget::insertAction(before, action);
    configureButtonControl(d, controlByAction(action), action, style, menu, mode);
    return action;
}

QAction *RibbonGroup::addWidget(QWidget *widget)
{
    return addWidget(QIcon(), QString(), widget);
}

QAction *RibbonGroup::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->addWidget(icon, text, widget);
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    auto *control = new RibbonWidgetControl(this, false);
    control->setContentWidget(widget);
    control->setDefaultAction(action);
    // The finished control becomes the action's default widget before the action is added.
    // actionEvent() then gets a RibbonControl back from requestWidget() and has no need to wrap it
    // again. QWidgetAction owns its default widget, so the control lives as long as the action.
    action->setDefaultWidget(control);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonGroup::addWidget(const QIcon &icon, const QString &text, bool stretch, QWidget *widget)
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->addWidget(icon, text, widget);
    QAction *action = addWidget(icon, text, widget);
    if (stretch) {
        if (RibbonControl *control = controlByAction(action)) {
            // Covers the four normal levels; the definitions for the simplified levels are not
            // changed.
            for (GroupSize size : normalChain)
                control->sizeDefinition(size)->setStretchable(true);
        }
    }
    return action;
}

QMenu *RibbonGroup::addMenu(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style)
{
    Q_D(RibbonGroup);
    // The menu is a child of the group and goes with it; the caller gets it back to fill it.
    auto *menu = new QMenu(text, this);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl) {
        toolBar->addMenu(icon, text, menu, QToolButton::InstantPopup);
        return menu;
    }
    QWidget::addAction(new RibbonButtonAction(this, icon, text, style, menu, QToolButton::InstantPopup));
    return menu;
}

QAction *RibbonGroup::addSeparator()
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl)
        return toolBar->addSeparator();
    auto *action = new QAction(this);
    // The separator flag is what makes actionEvent() create a column break for this action instead
    // of a button.
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

// Null and controls already in the group are ignored. The parent group is set before
// sizeChanged(), so a control can already reach its group while it adapts. A control joining a
// group at Small is at Small before the layout is asked for.
void RibbonGroup::addControl(RibbonControl *control)
{
    Q_D(RibbonGroup);
    if (!control || d->m_controls.contains(control))
        return;
    RibbonControlPrivate::get(control)->m_parentGroup = this;
    d->m_controls.append(control);
    control->sizeChanged(d->reductionSize());
    d->updateLayoutParent();
}

void RibbonGroup::removeControl(RibbonControl *control)
{
    Q_D(RibbonGroup);
    if (d->m_controls.removeAll(control) == 0)
        return;
    if (control == d->m_toolBarControl)
        d->m_toolBarControl = nullptr;
    RibbonControlPrivate::get(control)->m_parentGroup = nullptr;
    // Leaves the control without a parent, so the caller has to delete it or place it elsewhere.
    // Nothing happens to a control that is not in this group.
    control->setParent(nullptr);
    d->updateLayoutParent();
}

void RibbonGroup::remove(QWidget *widget)
{
    Q_D(RibbonGroup);
    if (!widget || d->m_toolBarControl)
        return;
    const QList<QAction *> list = actions();
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction && widgetAction->defaultWidget() == widget) {
            removeAction(action);
            return;
        }
    }
}

// While grouping is on, the tool bar's contents go but the tool bar control stays, and so does the
// grouping. Otherwise the actions are removed, and controls that had none are detached without
// being deleted.
void RibbonGroup::clear()
{
    Q_D(RibbonGroup);
    if (RibbonToolBarControl *toolBar = d->m_toolBarControl) {
        toolBar->clear();
        return;
    }
    d->clear(false);
}

int RibbonGroup::controlCount() const
{
    Q_D(const RibbonGroup);
    return int(d->m_controls.size());
}

RibbonControl *RibbonGroup::controlByIndex(int index) const
{
    Q_D(const RibbonGroup);
    if (index < 0 || index >= d->m_controls.size())
        return nullptr;
    return d->m_controls.at(index);
}

RibbonControl *RibbonGroup::controlByAction(QAction *action) const
{
    Q_D(const RibbonGroup);
    for (RibbonControl *control : std::as_const(d->m_controls)) {
        if (control->defaultAction() == action)
            return control;
    }
    return nullptr;
}

RibbonWidgetControl *RibbonGroup::controlByWidget(QWidget *widget) const
{
    Q_D(const RibbonGroup);
    for (RibbonControl *control : std::as_const(d->m_controls)) {
        auto *widgetControl = qobject_cast<RibbonWidgetControl *>(control);
        if (widgetControl && widgetControl->contentWidget() == widget)
            return widgetControl;
    }
    return nullptr;
}

QSize RibbonGroup::sizeHint() const
{
    Q_D(const RibbonGroup);
    // Needed even when reduced, where its width is thrown away: the call also lays out the
    // controls in the popup and records their size. Just the width on the bar is then replaced by
    // that of the reduced button.
    QSize size = d->sizeHint();
    if (isReduced())
        size.setWidth(d->reducedWidth());
    return size;
}

// Meant to be connected to a combo box. A new index counts as the user's choice, and is passed on
// as released(), only while the drop-down list is open; changes made by code or with the list
// closed are ignored.
void RibbonGroup::currentIndexChanged(int index)
{
    Q_UNUSED(index);
    if (!isVisible())
        return;
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (combo && combo->view() && !combo->view()->isVisible())
        return;
    Q_EMIT released();
}

bool RibbonGroup::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QWidget *focus = focusWidget();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (qobject_cast<QComboBox *>(focus) || qobject_cast<QLineEdit *>(focus))) {
            // A listener to released() may delete the group, for instance by closing what contains
            // it. In that case the event is reported as handled without touching the object again.
            const QPointer<RibbonGroup> guard(this);
            Q_EMIT released();
            if (!guard)
                return true;
        }
    }
    return QWidget::event(event);
}

void RibbonGroup::mousePressEvent(QMouseEvent *event)
{
    Q_D(RibbonGroup);
    if (isReduced() && event->button() == Qt::LeftButton) {
        // Opens the popup at the group's lower left corner in global coordinates.
        d->groupPopup()->popup(mapToGlobal(QPoint(0, height() - 1)));
        event->accept();
        // Repaints so that the button appears pressed; paintEvent() derives that from the popup
        // being visible.
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RibbonGroup::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The style option takes its hover state from the widget, so the group has to be repainted
    // when the mouse comes and goes.
    update();
}

void RibbonGroup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

void RibbonGroup::paintEvent(QPaintEvent *event)
{
    Q_D(RibbonGroup);
    QPainter painter(this);
    // A reduced group is painted as one button with icon and text. Its option is filled here, as
    // the title band and option button handled by initStyleOption() have no part in it.
    if (isReduced()) {
        RibbonGroupStyleOption option;
        option.initFrom(this);
        option.text = d->m_title;
        option.icon = d->m_icon;
        const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        option.iconSize = QSize(iconSide, iconSide);
        if (RibbonPage *page = d->parentPage())
            option.contextColor = page->contextColor();
        // Reads the pointer directly, since groupPopup() would create the popup just for painting.
        if (d->m_groupPopup && d->m_groupPopup->isVisible())
            option.state |= QStyle::State_Sunken;
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonReducedGroup), &option, &painter,
                             this);
        return;
    }
    painter.setClipRect(event->rect());
    RibbonGroupStyleOption option;
    d->initStyleOption(option);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonGroup), &option, &painter, this);
    if (option.titleHeight > 0) {
        painter.setFont(titleFont());
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonGroupLabel), &option, &painter,
                             this);
    }
}

// Keeps controls in step with the widget's actions. The add, insert and remove functions mostly
// change the action list and leave the making, updating and discarding of controls to this
// handler.
void RibbonGroup::actionEvent(QActionEvent *event)
{
    Q_D(RibbonGroup);
    QAction *action = event->action();
    RibbonControl *control = controlByAction(action);
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // The unique connection keeps an action from being reported twice if it is already
        // connected.
        connect(action, &QAction::triggered, d, &RibbonGroupPrivate::actionFired, Qt::UniqueConnection);
        if (control)
            break;
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // For a RibbonButtonAction this ends up in createWidget(). Null means that the action
            // has nothing to show here, and the group then has no control for it.
            QWidget *widget = widgetAction->requestWidget(this);
            if (!widget)
                break;
            control = qobject_cast<RibbonControl *>(widget);
            if (!control) {
                auto *widgetControl = new RibbonWidgetControl(this, false);
                widgetControl->setContentWidget(widget);
                widgetControl->setDefaultAction(action);
                // Takes effect for a widget the action has just created. If the widget is the
                // action's own default, it is in use by now and QWidgetAction ignores the call, so
                // the content remains the default. The removal code below tells these two cases
                // apart.
                widgetAction->setDefaultWidget(widgetControl);
                control = widgetControl;
            }
        } else if (action->isSeparator()) {
            control = new RibbonColumnBreakControl(this);
        } else {
            control = new RibbonButtonControl(this);
        }
        control->setDefaultAction(action);
        addControl(control);
        break;
    }
    case QEvent::ActionChanged:
        if (control) {
            control->actionChanged();
            // A new text or icon changes the control's width.
            d->scheduleLayoutParent();
        }
        break;
    case QEvent::ActionRemoved: {
        disconnect(action, &QAction::triggered, d, &RibbonGroupPrivate::actionFired);
        if (!control)
            break;
        // Takes the control out of the group and clears its parent first. The branches that follow
        // settle whether it is deleted or kept with its action.
        removeControl(control);
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (!widgetAction) {
            control->hide();
            delete control;
            break;
        }
        if (widgetAction->defaultWidget() == control) {
            // The control stays with its action and comes back with it.
            widgetAction->releaseWidget(control);
            break;
        }
        auto *widgetControl = qobject_cast<RibbonWidgetControl *>(control);
        if (widgetControl && widgetControl->contentWidget()) {
            QWidget *content = widgetControl->contentWidget();
            // A default widget is taken out of its parent by this call. That has to happen before
            // the wrapper is deleted, or the wrapper would destroy its content, which belongs to
            // the action.
            widgetAction->releaseWidget(content);
            if (content == widgetAction->defaultWidget()) {
                delete control;
                break;
            }
        }
        // Without a default widget the control was made for this group alone, as with
        // RibbonButtonAction, and nothing else would reuse it.
        if (!widgetAction->defaultWidget())
            delete control;
        break;
    }
    default: break;
    }
    QWidget::actionEvent(event);
}

/* RibbonButtonAction */

RibbonButtonAction::RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text,
                                       Qt::ToolButtonStyle style, QMenu *menu, QToolButton::ToolButtonPopupMode mode)
    : QWidgetAction(parent)
    , m_style(style)
    , m_popupMode(mode)
{
    // Style and popup mode are just stored by the constructor. They take effect in createWidget(),
    // once the action is added to a group.
    setIcon(icon);
    setText(text);
    if (menu)
        setMenu(menu);
}

RibbonButtonAction::~RibbonButtonAction() = default;

// Makes a different widget for each kind of parent: a button in a tool bar, a button control in a
// ribbon group, and null elsewhere, so other containers get no widget from it.
QWidget *RibbonButtonAction::createWidget(QWidget *parent)
{
    if (auto *toolBar = qobject_cast<QToolBar *>(parent)) {
        auto *button = new RibbonButton(parent);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(toolBar->iconSize());
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        // The button copies the tool bar's icon size and style once and follows later changes
        // through these connections, as a custom widget does not get them from QToolBar itself.
        connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        button->setDefaultAction(this);
        connect(button, &QToolButton::triggered, toolBar, &QToolBar::actionTriggered);
        return button;
    }
    auto *group = qobject_cast<RibbonGroup *>(parent);
    if (!group)
        return nullptr;
    auto *control = new RibbonButtonControl(group);
    // Turns the one style into settings per level. Text under the icon means a large image at
    // Large and a label at Medium. Text beside the icon means small images at Large and Popup.
    // Icon only does the same and also hides the label at the four normal levels. Other styles
    // keep the control's defaults.
    switch (m_style) {
    case Qt::ToolButtonTextUnderIcon:
        control->sizeDefinition(Definition::GroupLarge)->setImageSize(Definition::ImageLarge);
        control->sizeDefinition(Definition::GroupMedium)->setLabelVisible(true);
        break;
    case Qt::ToolButtonTextBesideIcon:
        control->sizeDefinition(Definition::GroupLarge)->setImageSize(Definition::ImageSmall);
        control->sizeDefinition(Definition::GroupPopup)->setImageSize(Definition::ImageSmall);
        break;
    case Qt::ToolButtonIconOnly:
        control->sizeDefinition(Definition::GroupLarge)->setImageSize(Definition::ImageSmall);
        control->sizeDefinition(Definition::GroupPopup)->setImageSize(Definition::ImageSmall);
        for (GroupSize size : normalChain)
            control->sizeDefinition(size)->setLabelVisible(false);
        break;
    default: break;
    }
    control->setDefaultAction(this);
    control->setToolButtonStyle(m_style);
    if (auto *popupMenu = menu<QMenu *>()) {
        control->setPopupMode(m_popupMode);
        control->setMenu(popupMenu);
        popupMenu->setDefaultAction(this);
    }
    return control;
}
