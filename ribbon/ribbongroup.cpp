// SPDX-License-Identifier: MIT
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonbar.h"
#include "ribbonpage.h"

// Keeps a group's title and icon and tells the ribbon bar when they change. The setters store the
// value in the private object, which finds the bar through the parent page and opens and closes an
// update bracket on it. Without a page or a bar, the value is just stored.
RibbonGroupPrivate::RibbonGroupPrivate(RibbonGroup *group)
    : m_group(group)
{ }

RibbonGroupPrivate::~RibbonGroupPrivate() = default;

void RibbonGroupPrivate::init()
{
    m_group->setAttribute(Qt::WA_MouseTracking);
}

RibbonPage *RibbonGroupPrivate::parentPage() const
{
    // A parent of another type gives null, so the group then counts as having no page.
    return qobject_cast<RibbonPage *>(m_group->parentWidget());
}

void RibbonGroupPrivate::updateLayoutParent()
{
    if (RibbonBar *bar = m_group->ribbonBar()) {
        bar->beginUpdate();
        bar->endUpdate();
    }
}

void RibbonGroupPrivate::setControlsDirty()
{
    // The group has no controls of its own yet.
}

RibbonGroup::RibbonGroup(RibbonPage *page, const QString &title)
    : QWidget(page)
    , d_ptr(new RibbonGroupPrivate(this))
{
    d_ptr->init();
    setTitle(title);
}

RibbonGroup::RibbonGroup(QWidget *parent)
    : QWidget(parent)
    , d_ptr(new RibbonGroupPrivate(this))
{
    d_ptr->init();
}

RibbonGroup::~RibbonGroup()
{
    // The page mirrors the group's actions onto its tab: it must see them go.
    const QList<QAction *> list = actions();
    // Walks a copy of the list, because each removal changes actions().
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        removeAction(*it);
    delete d_ptr;
}

QString RibbonGroup::title() const
{
    return d_ptr->m_title;
}

void RibbonGroup::setTitle(const QString &title)
{
    if (d_ptr->m_title == title)
        return;
    // Stored first, so the relayout and the signal's receivers read the new title.
    d_ptr->m_title = title;
    d_ptr->updateLayoutParent();
    Q_EMIT titleChanged(title);
}

QIcon RibbonGroup::icon() const
{
    return d_ptr->m_icon;
}

void RibbonGroup::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so each call asks for a relayout.
    d_ptr->m_icon = icon;
    d_ptr->updateLayoutParent();
}

RibbonBar *RibbonGroup::ribbonBar() const
{
    RibbonPage *page = d_ptr->parentPage();
    return page ? page->ribbonBar() : nullptr;
}
