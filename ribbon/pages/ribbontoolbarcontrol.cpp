// SPDX-License-Identifier: MIT
#include "ribbontoolbarcontrol.h"
#include "ribbontoolbarcontrol_p.h"
#include "ribbonpagehost_p.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonoverflowmenu_p.h"

#include <ribbonstyleoption.h>

#include <QtCore/qhash.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;
using ActionsGroup = RibbonToolBarControlPrivate::RibbonToolBarActionsGroup;
using GroupItem = RibbonToolBarControlPrivate::RibbonToolBarActionGroupItem;

// Trial widths grow and shrink in steps of this many pixels.
static constexpr int trialStep = 16;

/* RibbonToolBarControlPrivate */

RibbonToolBarControlPrivate::RibbonToolBarControlPrivate(RibbonToolBarControl *control)
    : q_ptr(control)
{ }

RibbonToolBarControlPrivate::~RibbonToolBarControlPrivate() = default;

// Callers that pass this check go on to use the group's host without testing it, because a page
// gets its bar and its host together. A false answer means no measuring or placing for now.
bool RibbonToolBarControlPrivate::usable() const
{
    Q_Q(const RibbonToolBarControl);
    RibbonGroup *group = q->parentGroup();
    return group && !group->isHidden() && group->ribbonBar();
}

// A separator closes its action group; the next action opens a new one. The
// groups are rebuilt from the control's action order, so an inserted action
// lands where it was inserted and a removed separator joins its neighbours.
void RibbonToolBarControlPrivate::regroup()
{
    Q_Q(RibbonToolBarControl);
    // The existing items are looked up by action so that their widgets and saved rects survive the
    // rebuild. An action without an item yet is skipped.
    QHash<QAction *, GroupItem> known;
    for (const ActionsGroup &group : std::as_const(m_groups)) {
        for (const GroupItem &item : group.items)
            known.insert(item.action, item);
    }
    QList<ActionsGroup> groups;
    const QList<QAction *> actions = q->actions();
    for (QAction *action : actions) {
        auto it = known.constFind(action);
        if (it == known.constEnd())
            continue;
        // The separator stays as the last item of the group it closes. The actions A, B,
        // separator, C give the groups {A, B, separator} and {C}; two separators in a row leave
        // the second one in a group of its own.
        const bool closed = !groups.isEmpty() && !groups.constLast().items.isEmpty()
            && groups.constLast().items.constLast().action->isSeparator();
        if (groups.isEmpty() || closed)
            groups.append(ActionsGroup());
        groups.last().items.append(*it);
    }
    // The new groups have not been measured, so actionEvent calls setDirty after this. Pointers
    // handed out by findItem do not outlive this assignment.
    m_groups = groups;
}

// The pointer leads into m_groups and holds until that list is next changed. An action the control
// has no item for gives null.
GroupItem *RibbonToolBarControlPrivate::findItem(QAction *action)
{
    for (ActionsGroup &group : m_groups) {
        for (GroupItem &item : group.items) {
            if (item.action == action)
                return &item;
        }
    }
    return nullptr;
}

// Adds up the widths of the visible commands and takes the greatest height, at least one row. With
// a row height of 24, two widgets of 22x22 and 22x30 give 44x30. Separators add nothing; a group
// with nothing visible gives 0x0, and an unusable control gives -1x-1.
QSize RibbonToolBarControlPrivate::measureGroup(const ActionsGroup &group) const
{
    Q_Q(const RibbonToolBarControl);
    if (!usable())
        return QSize(-1, -1);
    const int rowHeight = RibbonGroupPrivate::host(q->parentGroup())->rowItemHeight();
    int width = 0;
    int height = 0;
    bool any = false;
    for (const GroupItem &item : group.items) {
        if (!item.action->isVisible() || item.action->isSeparator() || !item.widget)
            continue;
        const QSize size = RibbonControl::getBoundedSizeHint(item.widget);
        width += size.width();
        height = qMax(height, qMax(size.height(), rowHeight));
        any = true;
    }
    return any ? QSize(width, height) : QSize(0, 0);
}

// A pass that runs out of room keeps the action groups placed so far; the
// others are left for the overflow menu. Applied, their widgets must still
// leave the control, so the widgets are placed all the same.
bool RibbonToolBarControlPrivate::failPass(bool apply)
{
    // Zero rows tells recalcWidths that the trial did not take everything, as its row counts start
    // at 1. m_contentRight keeps the edge reached so far, which the simplified branch there needs.
    m_rowsUsed = 0;
    if (apply)
        updateGeometryWidget();
    return false;
}

// Answers whether every action group found a place, and leaves the rows used in m_rowsUsed and the
// right edge, counted from rect.left(), in m_contentRight. Without apply it changes no widget, so
// recalcWidths can run it as often as it likes; the rows and rects in m_groups are overwritten by
// each pass.
bool RibbonToolBarControlPrivate::updateGroupsGeometry(const QRect &rect, bool apply)
{
    if (!usable())
        return false;
    Q_Q(RibbonToolBarControl);
    int availableWidth = rect.width();
    const int height = rect.height();
    const int rowHeightItem = RibbonGroupPrivate::host(q->parentGroup())->rowItemHeight();
    const int spacing = gap();

    m_contentRight = 0;
    m_rowsUsed = 0;
    // The widths handed out by updateLayout are content widths. Translating one back to the trial
    // width that produced it makes the groups wrap and balance just as they did when it was
    // measured.
    if (apply && m_widthTable.contains(availableWidth))
        availableWidth = m_widthTable.value(availableWidth);

    // A group the pass does not reach keeps this mark, and the mark is what the overflow menu and
    // updateGeometryWidget go by.
    for (ActionsGroup &group : m_groups)
        group.row = ActionsGroup::Unplaced;

    // Tall action groups stand at full height before the rows.
    int x = 0;
    for (ActionsGroup &group : m_groups) {
        // recalcWidths raises the height of each group to at least one row, so a group of ordinary
        // commands is exactly one row high and falls through to the row pass below.
        if (group.size.height() <= rowHeightItem)
            continue;
        group.row = ActionsGroup::Tall;
        group.rect = QRect(rect.left() + x, rect.top(), group.size.width(), height);
        m_contentRight = qMax(m_contentRight, x + group.size.width());
        x += group.size.width() + spacing;
    }

    // The rows begin to the right of the tall groups, with the spacing after the last of them
    // already counted in.
    const int rowStart = x;
    int current = rowStart;
    int rowTop = 0;
    int rowHeight = rowHeightItem;
    // Holds the right edge of each finished row, relative to rect.left(), for the balancing
    // further down.
    QList<int> rowRights;
    for (ActionsGroup &group : m_groups) {
        if (group.row != ActionsGroup::Unplaced)
            continue;
        const int h = qMax(group.size.height(), rowHeight);
        if (current + group.size.width() > availableWidth) {
            // A group that does not fit even at the start of a row would not fit in the next one
            // either, so wrapping again is pointless.
            if (current == rowStart) {
                return failPass(apply);
            }
            rowRights.append(current);
            rowTop += rowHeight;
            ++m_rowsUsed;
            // The group needs a new row but the height has no room for one. With a height of one
            // row this is how commands at the end drop into the overflow menu.
            if (rowTop + h > height) {
                return failPass(apply);
            }
            current = rowStart;
        } else if (rowTop + h > height) {
            return failPass(apply);
        }
        // m_rowsUsed counts the finished rows here, so it doubles as the zero-based index of the
        // current one.
        group.row = m_rowsUsed;
        // Spacing goes between groups and not before the first. Widths 40 and 40 with a spacing of
        // 6 land at 0 and 46 and bring the row's edge to 86.
        const int left = current == rowStart ? rowStart : current + spacing;
        group.rect = QRect(rect.left() + left, rect.top() + rowTop, group.size.width(), h);
        current = left + group.size.width();
        rowHeight = h;
        m_contentRight = qMax(m_contentRight, current);
    }
    rowRights.append(current);
    // The row still open is counted after the loop. A control with nothing but tall groups
    // therefore reports one row.
    ++m_rowsUsed;

    if (m_rowsUsed > 1) {
        // Balancing: while the widest row's last action group fits at the
        // start of the next row without making that row as wide, it moves
        // there. Only a row's last group moves, and only one row down, so the
        // commands keep their order when read row by row.
        bool moved = false;
        // Take widths 40, 40 and 30, spacing 6 and an available width of 100: the rows end at 86
        // and 30. Moving the second group down gives 30 + 40 + 6 = 76, less than 86, so it moves
        // and the rows end at 40 and 76. The loop ends because a group can only go down, and the
        // last row has nowhere to send one.
        for (;;) {
            int widest = -1;
            for (int i = 0; i < rowRights.size(); ++i) {
                // The strict comparison picks the upper of two equally wide rows, which still has
                // a row below it.
                if (widest < 0 || rowRights.at(i) > rowRights.at(widest))
                    widest = i;
            }
            const int next = widest + 1;
            if (widest < 0 || next >= rowRights.size())
                break;
            ActionsGroup *candidate = nullptr;
            int groupsInRow = 0;
            for (ActionsGroup &group : m_groups) {
                // The last match in list order is the rightmost group of the row, since moves keep
                // the list in reading order. Groups without a visible command have an empty rect
                // and do not count.
                if (group.row == widest && !group.rect.isEmpty()) {
                    candidate = &group;
                    ++groupsInRow;
                }
            }
            // A row's only group stays: moving it would leave the row empty.
            if (!candidate || groupsInRow < 2)
                break;
            const int candidateWidth = candidate->rect.width();
            // Equality also stops the move: it would merely hand the same width to the next row.
            if (rowRights.at(next) + candidateWidth + spacing >= rowRights.at(widest))
                break;
            int nextTop = candidate->rect.top();
            for (ActionsGroup &group : m_groups) {
                if (group.row != next)
                    continue;
                // The groups of the next row shift right to free its start, and their top is taken
                // over for the group that moves in. Both row edges must change by the same amount
                // as the rects, or the next turn of the loop compares wrong widths.
                nextTop = group.rect.top();
                group.rect.translate(candidateWidth + spacing, 0);
            }
            candidate->rect.moveTo(rect.left() + rowStart, nextTop);
            rowRights[next] += candidateWidth + spacing;
            rowRights[widest] -= candidateWidth + spacing;
            candidate->row = next;
            moved = true;
        }
        if (moved) {
            int right = 0;
            for (const ActionsGroup &group : std::as_const(m_groups)) {
                // Tall groups take part as well, as they may reach further right than the
                // shortened rows. QRect::right() is left + width - 1, hence the added 1.
                if (group.row != ActionsGroup::Unplaced)
                    right = qMax(right, group.rect.right() + 1 - rect.left());
            }
            m_contentRight = right;
        }

        // The rows spread over the height with equal room between them.
        const int spare = (height - m_rowsUsed * rowHeight) / (m_rowsUsed + 1);
        if (spare > 0) {
            for (ActionsGroup &group : m_groups) {
                // Tall groups already fill the height, and a group of zero width has no valid rect
                // to move.
                if (group.row == ActionsGroup::Tall || group.row == ActionsGroup::Unplaced || !group.rect.isValid())
                    continue;
                const int row = group.row;
                group.rect.setTop(group.rect.top() + (row + 1) * spare - row - 1);
                group.rect.setBottom(group.rect.bottom() + (row + 1) * spare - row);
            }
        }
    }

    if (apply)
        updateGeometryWidget();
    return true;
}

// Places the item widgets of the placed action groups; the widgets of groups
// left out (they are offered by the overflow menu) are hidden, and so is a
// separator that would end a row or the control.
void RibbonToolBarControlPrivate::updateGeometryWidget()
{
    if (!usable())
        return;
    Q_Q(RibbonToolBarControl);
    const int rowHeight = RibbonGroupPrivate::host(q->parentGroup())->rowItemHeight();
    // updateLayout sets m_sizeHint just before it gets here, while the control may still have its
    // old size. Mirroring for right-to-left layouts needs bounds that hold the new content, so the
    // larger of the two is taken.
    const QRect bounds(0, 0, qMax(q->width(), m_sizeHint.width()), qMax(q->height(), m_sizeHint.height()));
    // Showing and hiding wait until the walk is done, because a separator turns out to be the last
    // of its row only after it has been put on the show list. A widget on both lists is hidden.
    QList<QWidget *> showList;
    QList<QWidget *> hideList;
    int currentRow = 0;
    QWidget *lastWidget = nullptr;
    QWidget *lastSeparator = nullptr;
    for (const ActionsGroup &group : std::as_const(m_groups)) {
        if (group.row == ActionsGroup::Unplaced) {
            for (const GroupItem &item : group.items) {
                // A widget that the overflow menu has borrowed has another parent and must not be
                // hidden while the menu shows it.
                if (item.widget && item.widget->parentWidget() == q)
                    hideList.append(item.widget);
            }
            continue;
        }
        // A new row has begun, so the separator remembered from the row above has nothing to its
        // right. Tall groups stand beside the rows and do not count as a change of row.
        if (group.row != currentRow && group.row != ActionsGroup::Tall) {
            if (lastSeparator)
                hideList.append(lastSeparator);
            lastSeparator = nullptr;
            currentRow = group.row;
        }
        int x = group.rect.left();
        const int y = group.rect.top();
        for (const GroupItem &item : group.items) {
            QWidget *widget = item.widget;
            if (!widget)
                continue;
            // A widget the open overflow menu holds stays where the menu put
            // it, whatever the page tries meanwhile.
            if (widget->parentWidget() != q) {
                lastWidget = widget;
                continue;
            }
            QSize size = RibbonControl::getBoundedSizeHint(widget);
            const bool separator = qobject_cast<RibbonToolBarSeparator *>(widget) != nullptr;
            if (separator && lastWidget) {
                // A separator takes the height of the widget before it; one with nothing before it
                // falls to the other branch and gets at least a row's height.
                size.setHeight(lastWidget->sizeHint().height());
            } else {
                size.setHeight(qMax(size.height(), rowHeight));
            }
            if (item.action->isVisible()) {
                const QRect rect(x, y, size.width(), size.height());
                widget->setGeometry(QStyle::visualRect(q->layoutDirection(), bounds, rect));
                showList.append(widget);
                if (separator)
                    lastSeparator = widget;
                x += size.width();
            } else {
                hideList.append(widget);
            }
            lastWidget = widget;
        }
    }
    if (lastSeparator && lastSeparator == lastWidget)
        hideList.append(lastSeparator);
    for (QWidget *widget : std::as_const(showList)) {
        if (!hideList.contains(widget))
            widget->show();
    }
    for (QWidget *widget : std::as_const(hideList))
        widget->hide();
}

// Finds the widths the control can take for the current size and records for each the trial width
// that leads to it. Outside the simplified mode entry 0 is meant for two rows and entry 1 for
// three, as updateLayout picks them; in the simplified mode the entries run from widest to
// narrowest.
void RibbonToolBarControlPrivate::recalcWidths(int height)
{
    if (!usable())
        return;
    Q_Q(RibbonToolBarControl);
    m_widths.clear();
    m_widthTable.clear();
    RibbonGroupStyleOption option;
    RibbonGroupPrivate::get(q->parentGroup())->initStyleOption(option);
    m_groupSpacing = q->style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, q);
    // The old index refers to the list just cleared, so the control starts again at its widest.
    m_widthIndex = 0;

    int total = 0;
    for (int i = 0; i < m_groups.size(); ++i) {
        ActionsGroup &group = m_groups[i];
        const QSize measured = measureGroup(group);
        const int rowHeight = RibbonGroupPrivate::host(q->parentGroup())->rowItemHeight();
        // Even a group with nothing visible gets the height of a row, so it is not mistaken for a
        // tall one. Its width stays 0.
        group.size = QSize(measured.width(), qMax(measured.height(), rowHeight));
        total += group.size.width();
        if (i > 0)
            total += gap();
    }

    if (q->currentSize() != Definition::GroupSimplified) {
        // The extra step lets the last trial reach the full width: a total of 100 becomes 116, and
        // the trials run up to 112.
        total += trialStep;
        int previous = -1;
        for (int rows = 1; rows <= 3; ++rows) {
            for (int trial = 0; trial < total; trial += trialStep) {
                updateGroupsGeometry(QRect(0, 0, trial, height), false);
                // More rows are of use only while they make the control no wider than the count
                // before did. During the search for one row previous is still -1 and the test is
                // off.
                if (previous >= 0 && m_contentRight > previous)
                    break;
                if (m_rowsUsed == rows && m_contentRight > 0) {
                    // The one-row width was needed as the limit for two rows and gives up its
                    // place once a two-row layout is found. If none is found it stays as entry 0.
                    if (rows == 2)
                        m_widths.clear();
                    m_widths.append(m_contentRight);
                    m_widthTable.insert(m_contentRight, trial);
                    previous = m_contentRight;
                    break;
                }
            }
        }
    } else {
        int trial = total + trialStep;
        // Three groups of 40 with a gap of 6 and height for one row: trial 148 gives edge 132,
        // trial 117 gives 86, trial 71 gives 40, and trial 25 places nothing and ends the loop.
        // Tall groups are placed whatever the width, so with them the edge may stay above 0 and it
        // is the trial that runs out.
        while (trial > 0) {
            updateGroupsGeometry(QRect(0, 0, trial, height), false);
            const int edge = m_contentRight;
            if (edge <= 0) {
                if (m_widths.isEmpty()) {
                    m_widths.append(edge);
                    m_widthTable.insert(edge, trial);
                }
                break;
            }
            // A width is recorded only when it is smaller than the last, so each step of
            // adjustCurrentSize moves at least one more group into the overflow menu.
            if (m_widths.isEmpty() || edge < m_widths.constLast()) {
                m_widths.append(edge);
                m_widthTable.insert(edge, trial);
                trial = edge - 15;
            } else {
                trial -= trialStep;
            }
        }
    }

    if (m_widths.isEmpty())
        m_widths.append(0);
    // updateLayout may ask for entry 1 even when a single width was found, so that width is
    // doubled. The closing 0 is the step at which the row groups with visible commands all go to
    // the overflow menu.
    if (m_widths.size() == 1)
        m_widths.append(m_widths.constFirst());
    m_widths.append(0);
}

// Marks the first and last visible command of a group through dynamic properties; a lone command
// is both. It runs again after each new measuring, since hiding a command can make its neighbour
// the new end.
void RibbonToolBarControlPrivate::updateGroupProperties(ActionsGroup &group)
{
    QWidget *last = nullptr;
    for (const GroupItem &item : std::as_const(group.items)) {
        if (!item.action->isVisible() || !item.widget || item.action->isSeparator())
            continue;
        item.widget->setProperty("BeginToolBarGroup", last == nullptr);
        item.widget->setProperty("ToolBarGroup", true);
        item.widget->setProperty("EndToolBarGroup", false);
        last = item.widget;
    }
    if (last)
        last->setProperty("EndToolBarGroup", true);
}

void RibbonToolBarControlPrivate::takeBackWidgets()
{
    Q_Q(RibbonToolBarControl);
    for (ActionsGroup &group : m_groups) {
        for (GroupItem &item : group.items) {
            // A borrowed widget counts as returned once it has no parent. One that is still held
            // elsewhere is left alone.
            if (!item.widget || item.widget->parentWidget())
                continue;
            // QWidget::setParent hides the widget, so it has to be shown again, except while the
            // control is being destroyed. The rect is the one fill() saved before lending the
            // widget.
            item.widget->setParent(q);
            item.widget->setGeometry(item.rect);
            if (!m_destroying)
                item.widget->show();
        }
    }
}

/* RibbonToolBarControl */

RibbonToolBarControl::RibbonToolBarControl(RibbonGroup *parent)
    : RibbonControl(parent)
    , zvl_d_RibbonToolBarControl(new RibbonToolBarControlPrivate(this))
{
    Q_D(RibbonToolBarControl);
    d->m_overflowMenu = new RibbonToolBarOverflowMenu(this);
}

RibbonToolBarControl::~RibbonToolBarControl()
{
    Q_D(RibbonToolBarControl);
    // Lent widgets come home before the children go, so none is left behind
    // without a parent.
    d->m_destroying = true;
    // Hiding releases the widgets through the menu's Hide event, which a menu that is not open
    // does not get. The direct call covers that case, and a second release finds nothing left to
    // do.
    d->m_overflowMenu->hide();
    d->m_overflowMenu->release();
}

QAction *RibbonToolBarControl::addAction(const QString &text)
{
    auto *action = new QAction(text, this);
    // QWidget::addAction sends the ActionAdded event before it returns, so the command's widget
    // already exists when this method hands back the action.
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                                         QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    QAction *action = nullptr;
    if (mode == QToolButton::InstantPopup && menu) {
        // The menu's own action is used here and stays the property of the menu. Its text is set
        // through the menu's title.
        action = menu->menuAction();
        action->setIcon(icon);
        menu->setTitle(text);
    } else {
        action = new QAction(icon, text, this);
    }
    QWidget::addAction(action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetByAction(action))) {
        button->setToolButtonStyle(style);
        button->setLargeIcon(style == Qt::ToolButtonTextUnderIcon);
    }
    return action;
}

static void configureButton(QWidget *widget, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                            QToolButton::ToolButtonPopupMode mode)
{
    // The widget may be null or one supplied by a QWidgetAction; neither is a button to configure.
    // Without a menu argument the popup mode still applies if the action brings a menu of its own.
    auto *button = qobject_cast<RibbonButton *>(widget);
    if (!button)
        return;
    button->setToolButtonStyle(style);
    if (menu) {
        button->setPopupMode(mode);
        button->setMenu(menu);
    } else if (action->menu<QMenu *>()) {
        button->setPopupMode(mode);
    }
}

QAction *RibbonToolBarControl::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                         QToolButton::ToolButtonPopupMode mode)
{
    QWidget::addAction(action);
    configureButton(widgetByAction(action), action, style, menu, mode);
    return action;
}

QAction *RibbonToolBarControl::insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                            QToolButton::ToolButtonPopupMode mode)
{
    // A null before appends the action, as QWidget does. regroup then places it by the control's
    // action order, so inserting in the middle of a group keeps the group whole.
    QWidget::insertAction(before, action);
    configureButton(widgetByAction(action), action, style, menu, mode);
    return action;
}

QAction *RibbonToolBarControl::addMenu(const QIcon &icon, const QString &text, QMenu *menu,
                                       QToolButton::ToolButtonPopupMode mode)
{
    // Callers must expect null: without a menu, or with the delayed popup mode, nothing is added.
    if (!menu || mode == QToolButton::DelayedPopup)
        return nullptr;
    QAction *action = menu->menuAction();
    action->setIcon(icon);
    menu->setTitle(text);
    QWidget::addAction(action);
    if (auto *button = qobject_cast<RibbonButton *>(widgetByAction(action))) {
        button->setPopupMode(mode);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return action;
}

QAction *RibbonToolBarControl::addWidget(QWidget *widget)
{
    return addWidget(QIcon(), QString(), widget);
}

QAction *RibbonToolBarControl::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    // The action takes ownership of the widget. The ActionAdded event that follows requests it
    // back with the control as its parent.
    action->setDefaultWidget(widget);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonToolBarControl::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

void RibbonToolBarControl::clear()
{
    // Works on a copy, because removeAction changes the list being walked. Actions made by this
    // control are not deleted here and live on as its children.
    const QList<QAction *> list = actions();
    for (QAction *action : list)
        removeAction(action);
}

QWidget *RibbonToolBarControl::widgetByAction(QAction *action)
{
    Q_D(RibbonToolBarControl);
    GroupItem *item = d->findItem(action);
    return item ? item->widget.data() : nullptr;
}

QMenu *RibbonToolBarControl::overflowMenu()
{
    Q_D(RibbonToolBarControl);
    return d->m_overflowMenu;
}

bool RibbonToolBarControl::isOverflowMenuIsEmpty() const
{
    Q_D(const RibbonToolBarControl);
    for (const ActionsGroup &group : std::as_const(d->m_groups)) {
        // Goes by the rows of the latest layout pass, so the answer is as fresh as the last
        // updateLayout.
        if (group.row == ActionsGroup::Unplaced)
            return false;
    }
    return true;
}

int RibbonToolBarControl::margin() const
{
    Q_D(const RibbonToolBarControl);
    return d->m_margin;
}

void RibbonToolBarControl::setMargin(int margin)
{
    Q_D(RibbonToolBarControl);
    // Just stores the value; the next updateLayout adds it on both sides of the content.
    d->m_margin = margin;
}

int RibbonToolBarControl::rowsCount()
{
    Q_D(RibbonToolBarControl);
    return d->m_rowsCount;
}

void RibbonToolBarControl::setRowsCount(int count)
{
    Q_D(RibbonToolBarControl);
    d->m_rowsCount = count;
}

QSize RibbonToolBarControl::sizeHint() const
{
    Q_D(const RibbonToolBarControl);
    return d->m_sizeHint;
}

bool RibbonToolBarControl::adjustCurrentSize(bool expand)
{
    Q_D(RibbonToolBarControl);
    if (currentSize() == Definition::GroupSimplified) {
        // The widths run from widest to narrowest, so growing means a lower index. With widths
        // 132, 86, 40 and 0, one step down from the start selects 86. Past either end the base
        // class decides.
        const int index = d->m_widthIndex + (expand ? -1 : 1);
        if (index >= 0 && index < d->m_widths.size()) {
            d->m_widthIndex = index;
            return true;
        }
    }
    return RibbonControl::adjustCurrentSize(expand);
}

void RibbonToolBarControl::sizeChanged(GroupSize size)
{
    Q_D(RibbonToolBarControl);
    RibbonControl::sizeChanged(size);
    if (d->m_widths.isEmpty())
        return;
    // Two rows select the first entry of m_widths in updateLayout and three rows the second, so
    // the small size gets the narrower layout. Sizes not listed keep the row count they had.
    switch (size) {
    case Definition::GroupLarge:
    case Definition::GroupMedium:
    case Definition::GroupPopup: d->m_rowsCount = 2; break;
    case Definition::GroupSmall: d->m_rowsCount = 3; break;
    case Definition::GroupSimplified: d->m_rowsCount = 1; break;
    default: break;
    }
    const bool simplified = size == Definition::GroupSimplified || size == Definition::GroupSimplifiedOverflow;
    for (const ActionsGroup &group : std::as_const(d->m_groups)) {
        for (const GroupItem &item : group.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget.data()))
                button->setSimplifiedMode(simplified);
        }
    }
}

void RibbonToolBarControl::updateLayout()
{
    Q_D(RibbonToolBarControl);
    RibbonGroup *group = parentGroup();
    if (!group)
        return;
    RibbonPageHost *host = RibbonGroupPrivate::host(group);
    // A hidden group prepares nothing: it stays dirty until it shows.
    if (d->m_dirty && d->usable()) {
        d->m_dirty = false;
        // This must come before m_widths is read below, as it refills the list and resets the
        // index. The flag is cleared here alone, so a control that is not usable yet is measured
        // on a later call.
        d->recalcWidths(host->rowItemHeight() * host->rowItemCount());
        for (ActionsGroup &actions : d->m_groups)
            d->updateGroupProperties(actions);
    }
    if (d->m_widths.isEmpty() || !host)
        return;
    int index = 0;
    if (currentSize() == Definition::GroupSimplified)
        index = d->m_widthIndex;
    else
        index = d->m_rowsCount == 2 ? 0 : 1;
    // The index is kept inside the list, which is never empty at this point.
    index = qBound(0, index, int(d->m_widths.size()) - 1);
    const int width = d->m_widths.at(index);
    const int fullHeight = host->rowItemHeight() * host->rowItemCount();
    // The hint has to be set before the widgets are placed, since updateGeometryWidget uses it as
    // the bounds for mirroring. The width passed on leaves out the margins so that it matches a
    // key of m_widthTable.
    d->m_sizeHint = QSize(2 * d->m_margin + width, fullHeight);
    d->updateGroupsGeometry(QRect(d->m_margin, 0, width, fullHeight), true);
}

void RibbonToolBarControl::setDirty()
{
    Q_D(RibbonToolBarControl);
    // Nothing is measured here. The flag makes the next updateLayout do it, so several changes in
    // a row cost one measuring.
    d->m_dirty = true;
    for (const ActionsGroup &group : std::as_const(d->m_groups)) {
        for (const GroupItem &item : group.items) {
            if (auto *button = qobject_cast<RibbonButton *>(item.widget.data()))
                button->updateGeometry();
        }
    }
}

void RibbonToolBarControl::paintEvent(QPaintEvent *event)
{
    // The control draws nothing of its own; its buttons, separators and hosted widgets paint
    // themselves.
    Q_UNUSED(event);
}

void RibbonToolBarControl::actionEvent(QActionEvent *event)
{
    Q_D(RibbonToolBarControl);
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = nullptr;
        if (action->isSeparator()) {
            widget = new RibbonToolBarSeparator(this);
        } else {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                // The widget stays hidden until updateGeometryWidget gives it a place, or it would
                // flash up at the control's corner. If the action has no widget to give, a plain
                // button stands in below.
                widget = widgetAction->requestWidget(this);
                if (widget)
                    widget->hide();
            }
            if (!widget) {
                auto *button = new RibbonButton(this);
                button->setAutoRaise(true);
                button->setFocusPolicy(Qt::NoFocus);
                button->setDefaultAction(action);
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
                button->hide();
                widget = button;
            }
            // A command run from here is one of the group's: a minimised
            // ribbon closes its page on it as for any other.
            connect(action, &QAction::triggered, this, [this, action] {
                // The group is looked up when the command runs, not when it is added.
                if (RibbonGroup *group = parentGroup())
                    Q_EMIT group->actionTriggered(action);
            });
        }
        widget->setFont(QFont());
        GroupItem item;
        item.action = action;
        item.widget = widget;
        // Placed by regroup in the order of the control's actions.
        ActionsGroup holder;
        // regroup takes its items from m_groups, so the new one must be in the list first. Which
        // position it has there does not matter.
        holder.items.append(item);
        d->m_groups.append(holder);
        d->regroup();
        setDirty();
        break;
    }
    case QEvent::ActionRemoved: {
        // Without this, an action that is removed and added again would report each trigger twice.
        disconnect(action, &QAction::triggered, this, nullptr);
        QPointer<QWidget> widget;
        // The widget is noted before its item goes, since findItem cannot reach it afterwards. The
        // guarded pointer turns null should the widget be destroyed in between.
        if (GroupItem *item = d->findItem(action))
            widget = item->widget;
        for (ActionsGroup &group : d->m_groups)
            group.items.removeIf([action](const GroupItem &item) { return item.action == action; });
        d->regroup();
        if (widget) {
            // A host's widget goes back to its action, like a tool bar does;
            // widgets made here die here.
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction && !qobject_cast<RibbonToolBarSeparator *>(widget.data())
                && !qobject_cast<RibbonButton *>(widget.data()))
                widgetAction->releaseWidget(widget);
            else
                delete widget.data();
        }
        setDirty();
        break;
    }
    case QEvent::ActionChanged: setDirty(); break;
    default: break;
    }
    RibbonControl::actionEvent(event);
    // The item is already in place by now; a control outside a group has no layout to ask for.
    if (!parentGroup())
        return;
    // A command come or gone, or a visibility or text change, moves the
    // other commands and resizes the group.
    RibbonGroupPrivate::get(parentGroup())->scheduleLayoutParent();
}

void RibbonToolBarControl::changeEvent(QEvent *event)
{
    Q_D(RibbonToolBarControl);
    RibbonControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setDirty();
    } else if (event->type() == QEvent::StyleChange) {
        for (const ActionsGroup &group : std::as_const(d->m_groups)) {
            for (const GroupItem &item : group.items) {
                // Widgets drop any font of their own, as they do when added, and are measured
                // again because their size hints may depend on the style.
                if (item.widget)
                    item.widget->setFont(QFont());
            }
        }
        setDirty();
    }
}

/* RibbonToolBarSeparator */

RibbonToolBarSeparator::RibbonToolBarSeparator(RibbonToolBarControl *control)
    : QWidget(control)
    , m_control(control)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

RibbonToolBarSeparator::~RibbonToolBarSeparator() = default;

void RibbonToolBarSeparator::initStyleOption(QStyleOption *option) const
{
    option->initFrom(this);
    option->state |= QStyle::State_Horizontal;
}

QSize RibbonToolBarSeparator::sizeHint() const
{
    QStyleOption option;
    initStyleOption(&option);
    // The same style metric gives the spacing between action groups in recalcWidths. The height
    // returned here gives way to that of the neighbouring widget when the separator is placed.
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, m_control);
    return QSize(extent, QWidget::sizeHint().height());
}

void RibbonToolBarSeparator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOption option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, m_control);
}

/* RibbonToolBarOverflowMenu */

RibbonToolBarOverflowMenu::RibbonToolBarOverflowMenu(RibbonToolBarControl *control)
    : PopupMenu(control)
    , m_control(control)
{
    // QMenu sizes itself before it shows: the entries must be there by then.
    connect(this, &QMenu::aboutToShow, this, &RibbonToolBarOverflowMenu::fill);
}

RibbonToolBarOverflowMenu::~RibbonToolBarOverflowMenu() = default;

void RibbonToolBarOverflowMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    PopupMenu::paintMenuItem(painter, option);
}

void RibbonToolBarOverflowMenu::fill()
{
    // Both aboutToShow and the Show event lead here, and the second call must not add the entries
    // twice.
    if (m_filled)
        return;
    m_filled = true;
    RibbonToolBarControlPrivate *d = RibbonToolBarControlPrivate::get(m_control);
    for (ActionsGroup &group : d->m_groups) {
        if (group.row != ActionsGroup::Unplaced)
            continue;
        for (GroupItem &item : group.items) {
            if (!item.action->isVisible())
                continue;
            // Commands with a button, separators and items whose widget is gone become ordinary
            // menu entries. Other widgets, such as a hosted combo box, are lent to the menu as
            // they are.
            if (item.action->isSeparator() || qobject_cast<QToolButton *>(item.widget.data()) || !item.widget) {
                addAction(item.action);
                continue;
            }
            // The place in the control is saved before the widget is lent, for takeBackWidgets to
            // restore.
            item.rect = item.widget->geometry();
            addAction(new RibbonOverflowAction(item.widget, this));
        }
    }
}

void RibbonToolBarOverflowMenu::release()
{
    m_filled = false;
    // Clearing comes first: it deletes the overflow actions this menu owns, and takeBackWidgets
    // accepts only widgets that have been let go. The commands' own actions belong elsewhere and
    // are merely taken off the menu.
    clear();
    RibbonToolBarControlPrivate::get(m_control)->takeBackWidgets();
}

bool RibbonToolBarOverflowMenu::event(QEvent *event)
{
    // Show fills the menu if aboutToShow has not done so already; Hide returns the borrowed
    // widgets, so the next opening starts from the layout of that moment.
    if (event->type() == QEvent::Show)
        fill();
    else if (event->type() == QEvent::Hide)
        release();
    return PopupMenu::event(event);
}
