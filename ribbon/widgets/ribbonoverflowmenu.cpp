// SPDX-License-Identifier: MIT
#include "ribbonoverflowmenu_p.h"

// Keeps groups in the order they were added, ignoring null and repeated ones; it holds plain
// pointers, so clearing the list deletes no group.
RibbonOverflowMenu::RibbonOverflowMenu(QWidget *parent)
    : PopupMenu(parent)
{ }

RibbonOverflowMenu::~RibbonOverflowMenu() = default;

void RibbonOverflowMenu::addGroup(RibbonGroup *group)
{
    if (group && !m_groups.contains(group))
        m_groups.append(group);
}

void RibbonOverflowMenu::clearGroups()
{
    m_groups.clear();
}

bool RibbonOverflowMenu::isEmpty() const
{
    return m_groups.isEmpty();
}

const QList<RibbonGroup *> &RibbonOverflowMenu::groups() const
{
    return m_groups;
}
