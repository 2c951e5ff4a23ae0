// SPDX-License-Identifier: MIT
#include "ribbonoverflowmenu_p.h"
#include "ribbonbuttoncontrol.h"
#include "ribboncontrols.h"
#include "ribbongroup.h"
#include "ribbontoolbarcontrol.h"

using Definition = RibbonControlSizeDefinition;

RibbonOverflowMenu::RibbonOverflowMenu(QWidget *parent)
    : PopupMenu(parent)
{ }

RibbonOverflowMenu::~RibbonOverflowMenu()
{
    // Lent controls go back to no parent rather than die with the menu.
    clear();
}

// The menu lists sections in the order of these calls. A null or repeated group is dropped, so a
// group never gets two sections.
void RibbonOverflowMenu::addGroup(RibbonGroup *group)
{
    if (group && !m_groups.contains(group))
        m_groups.append(group);
}

// Forgets the groups only. Entries already built stay until clear() or the next fillMenu().
void RibbonOverflowMenu::clearGroups()
{
    m_groups.clear();
}

// Answers for the listed groups, not for the entries: a closed menu that holds no entries still
// says false while a group is listed.
bool RibbonOverflowMenu::isEmpty() const
{
    return m_groups.isEmpty();
}

QList<RibbonGroup *> RibbonOverflowMenu::groups() const
{
    QList<RibbonGroup *> list;
    for (const QPointer<RibbonGroup> &group : m_groups) {
        if (group)
            list.append(group);
    }
    return list;
}

// Whether a control of a group in simplified mode stands in the menu rather
// than in its group.
static bool takesPart(RibbonControl *control)
{
    // A control whose definition hides it at the overflow size never enters the menu, whatever the
    // tests below would say.
    if (!control->sizeDefinition(Definition::GroupSimplifiedOverflow)->isVisible())
        return false;
    const Definition::GroupSize size = control->currentSize();
    // A tool bar can stand in its group and still have buttons left over, so it is let through
    // here; fillMenu() drops it again when its own overflow menu is empty.
    if (qobject_cast<RibbonToolBarControl *>(control) && size == Definition::GroupSimplified)
        return true;
    // Hidden at the simplified size, the control has no place in the group, so the menu is where
    // it can be reached.
    if (!control->sizeDefinition(Definition::GroupSimplified)->isVisible())
        return true;
    return size == Definition::GroupSimplifiedOverflow;
}

void RibbonOverflowMenu::fillMenu()
{
    // Drops the entries of the last filling first, which also returns the controls lent to them.
    clear();
    const QList<RibbonGroup *> list = groups();
    for (RibbonGroup *group : list) {
        QAction *section = addSection(group->title());
        QAction *previous = section;
        int entries = 0;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (!takesPart(control))
                continue;
            QAction *action = control->defaultAction();
            if (action && action->isSeparator()) {
                previous = addSeparator();
            } else if (auto *toolBar = qobject_cast<RibbonToolBarControl *>(control)) {
                // A tool bar with room for everything offers nothing; no
                // empty entry stands for it.
                if (toolBar->isOverflowMenuIsEmpty())
                    continue;
                // The submenu borrows the text of the entry before it. A tool bar that comes first
                // in a group titled "Font" gets the section's text and so reads "Font" too.
                auto *entry = new QAction(previous->text(), this);
                entry->setMenu(toolBar->overflowMenu());
                addAction(entry);
                previous = entry;
                ++entries;
            } else if (qobject_cast<RibbonButtonControl *>(control) && action) {
                addAction(action);
                previous = action;
                ++entries;
            } else {
                // Any other control is lent whole. The entry itself is disabled, while the control
                // takes its enabled state from its overflow size definition, set after addAction()
                // has moved it into the menu.
                auto *entry = new RibbonOverflowAction(control, this);
                entry->setEnabled(false);
                addAction(entry);
                control->setEnabled(control->sizeDefinition(Definition::GroupSimplifiedOverflow)->isEnabled());
                previous = entry;
                ++entries;
            }
        }
        // The section was added before it was known whether anything would follow. removeAction()
        // only takes it out of the menu, so it is deleted separately.
        if (entries == 0) {
            removeAction(section);
            delete section;
        }
    }
}

void RibbonOverflowMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    PopupMenu::paintMenuItem(painter, option);
}

/* RibbonOverflowAction */

RibbonOverflowAction::RibbonOverflowAction(QWidget *control, QWidget *parent)
    : QWidgetAction(parent)
    , m_control(control)
{
    // A menu keeps the widgets of its entries by plain pointer: a control
    // deleted while lent takes its entry with it, before the menu lays out
    // again.
    if (control) {
        connect(control, &QObject::destroyed, this, [this] {
            // The loop runs over a copy, since each removeAction() changes the action's own list
            // of holders.
            const QList<QObject *> holders = associatedObjects();
            for (QObject *holder : holders) {
                if (auto *widget = qobject_cast<QWidget *>(holder))
                    widget->removeAction(this);
            }
        });
    }
}

RibbonOverflowAction::~RibbonOverflowAction() = default;

QWidget *RibbonOverflowAction::control() const
{
    return m_control;
}

// Hands out the one existing control instead of making a new widget, so the entry can serve a
// single menu at a time. Once the control is deleted there is nothing to lend and the result is
// null.
QWidget *RibbonOverflowAction::createWidget(QWidget *parent)
{
    if (!m_control)
        return nullptr;
    m_control->setParent(parent);
    return m_control;
}

// Replaces Qt's default, which would delete the widget. The control is only unparented, so it
// survives the entry and its group can take it back.
void RibbonOverflowAction::deleteWidget(QWidget *widget)
{
    if (widget && widget == m_control)
        widget->setParent(nullptr);
}
