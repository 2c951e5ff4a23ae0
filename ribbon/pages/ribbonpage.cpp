// SPDX-License-Identifier: MIT
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"
#include "ribbongroup.h"
#include "ribbonpagehost_p.h"
#include <ribbonoverflowmenu_p.h>

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <zarvelribbonlogging_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

/* RibbonPagePrivate */

RibbonPagePrivate::RibbonPagePrivate(RibbonPage *page)
    : m_page(page)
    , m_title(zvl_ribbonTr(ZvlRibbonUntitledString))
{ }

RibbonPagePrivate::~RibbonPagePrivate()
{
    delete m_overflowMenu;
}

void RibbonPagePrivate::init()
{
    m_overflowMenu = new RibbonOverflowMenu(m_page);
    // The qualified call passes by RibbonPage::setVisible(), which works through the tab. Being
    // hidden explicitly, the page does not appear just because its parent is shown.
    m_page->QWidget::setVisible(false);
}

// Bar and host come and go together. The metrics pointer leads into the host, so it is cleared
// along with it, and the layout then falls back to default metrics.
void RibbonPagePrivate::setRibbonBar(RibbonBar *bar, RibbonPageHost *host)
{
    Q_ASSERT(!bar == !host);
    if (m_ribbonBar == bar)
        return;
    m_ribbonBar = bar;
    m_host = host;
    m_barMetrics = host ? &host->pageMetrics() : nullptr;
    // A page taken out of its bar belongs to the caller and must outlive the
    // bar, so it leaves the bar's widget tree.
    // Qt hides a created widget it re-parents: that is no request to hide the tab.
    ++m_setVisibleGuard;
    m_page->setParent(host ? host->pageParent() : nullptr);
    --m_setVisibleGuard;
}

// Hands the tab the actions the groups already have; those added later reach it through
// eventFilter(). Passing null only cuts the link.
void RibbonPagePrivate::setAssociativeTab(AbstractTab *tab)
{
    if (m_associativeTab == tab)
        return;
    m_associativeTab = tab;
    if (!tab)
        return;
    for (RibbonGroup *group : std::as_const(m_groups)) {
        const QList<QAction *> actions = group->actions();
        for (QAction *action : actions) {
            m_actions.append(action);
            tab->addAction(action);
        }
    }
}

AbstractTab *RibbonPagePrivate::associativeTab() const
{
    return m_associativeTab;
}

// The common end of removing and detaching. An index out of range does nothing, which covers the
// -1 that groupIndex() gives for a null or foreign group.
void RibbonPagePrivate::removeGroup(int index, bool deleteGroup)
{
    if (index < 0 || index >= m_groups.size())
        return;
    RibbonGroup *group = m_groups.at(index);
    // From here on the group's action events no longer arrive, so its actions are withdrawn by
    // hand below.
    group->removeEventFilter(this);
    const QList<QAction *> actions = group->actions();
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        m_actions.removeOne(*it);
        if (m_associativeTab)
            m_associativeTab->removeAction(*it);
    }
    // The group leaves the list before it is deleted or unparented, so the ChildRemoved event that
    // follows finds nothing left to remove.
    m_groups.removeAt(index);
    // A detached group lives on with the caller, and its signals must no longer close this page.
    disconnect(group, nullptr, m_page, nullptr);
    if (deleteGroup)
        delete group;
    else
        group->setParent(nullptr);
    // Closes the gap in the row and rebuilds the overflow menu's list of groups without this one.
    updateLayout(true);
}

void RibbonPagePrivate::updateAssociativeTab()
{
    if (!m_host || !m_associativeTab)
        return;
    m_associativeTab->update();
    m_host->updateTitleStrip();
}

void RibbonPagePrivate::contextChanged()
{
    if (m_host)
        m_host->pageContextChanged();
}

void RibbonPagePrivate::scheduleBarLayout()
{
    if (m_host)
        m_host->scheduleLayout();
}

// A page without a host counts as not simplified, so its groups are laid out from their large
// size.
bool RibbonPagePrivate::simplifiedMode() const
{
    return m_host && m_host->simplifiedMode();
}

bool RibbonPagePrivate::isPopupMode() const
{
    return m_host && m_host->isMinimized();
}

// The width of the row as of the last updateLayout(). It can exceed the page width, which is what
// brings up the scroll buttons.
int RibbonPagePrivate::groupsLength() const
{
    return m_groupsLength;
}

// Reflects the last updateLayout(), which lists the groups that have overflow content.
bool RibbonPagePrivate::isOverflowMenuIsEmpty() const
{
    return m_overflowMenu->isEmpty();
}

RibbonOverflowMenu *RibbonPagePrivate::overflowMenu() const
{
    return m_overflowMenu;
}

// Keeps the tab's actions in step with those of the groups. The event is only watched: the base
// result is returned unchanged, so the group still receives it.
bool RibbonPagePrivate::eventFilter(QObject *object, QEvent *event)
{
    const bool result = QObject::eventFilter(object, event);
    if (!qobject_cast<RibbonGroup *>(object))
        return result;
    if (event->type() == QEvent::ActionAdded) {
        QAction *action = static_cast<QActionEvent *>(event)->action();
        m_actions.append(action);
        if (m_associativeTab)
            m_associativeTab->addAction(action);
    } else if (event->type() == QEvent::ActionRemoved) {
        QAction *action = static_cast<QActionEvent *>(event)->action();
        if (m_associativeTab)
            m_associativeTab->removeAction(action);
        m_actions.removeOne(action);
    }
    return result;
}

/* RibbonPage */

RibbonPage::RibbonPage(QWidget *parent)
    : QWidget(parent)
    , zvl_d_RibbonPage(new RibbonPagePrivate(this))
{
    Q_D(RibbonPage);
    d->init();
}

// The host lets go of the page while it is still a complete RibbonPage, before the QWidget part is
// torn down.
RibbonPage::~RibbonPage()
{
    Q_D(RibbonPage);
    if (RibbonPageHost *host = d->m_host)
        host->detachPage(this);
}

RibbonBar *RibbonPage::ribbonBar() const
{
    Q_D(const RibbonPage);
    return d->m_ribbonBar;
}

// Makes the page the group's parent and wires the group to it. An index outside the list appends:
// with three groups, both -1 and 3 put the new one last.
void RibbonPage::insertGroup(int index, RibbonGroup *group)
{
    Q_D(RibbonPage);
    if (!group) {
        qCWarning(lcZarvelRibbon, "RibbonPage::insertGroup: Can't add a null group.");
        return;
    }
    if (d->m_groups.contains(group)) {
        qCWarning(lcZarvelRibbon, "RibbonPage::insertGroup: Can't add group twice.");
        return;
    }
    RibbonPageHost *host = d->m_host;
    // Both refusals return before this point, so every beginUpdate() meets its endUpdate().
    if (host)
        host->beginUpdate();
    group->setParent(this);
    // Re-parenting may already have installed the filter through ChildAdded. Qt keeps a filter
    // once per object, so a second call does no harm.
    group->installEventFilter(d);
    if (index < 0 || index >= groupCount())
        d->m_groups.append(group);
    else
        d->m_groups.insert(index, group);
    // Queued, so the page popup closes only after control is back in the event loop, not in the
    // middle of the group's signal.
    connect(group, &RibbonGroup::actionTriggered, this, &RibbonPage::actionTriggered, Qt::QueuedConnection);
    connect(group, &RibbonGroup::released, this, &RibbonPage::released);
    // Qt hides a widget when it gets a new parent, so the group has to be shown again.
    group->show();
    if (host)
        host->endUpdate();
}

RibbonGroup *RibbonPage::insertGroup(int index, const QString &title)
{
    auto *group = new RibbonGroup(nullptr, title);
    insertGroup(index, group);
    return group;
}

RibbonGroup *RibbonPage::insertGroup(int index, const QIcon &icon, const QString &title)
{
    Q_D(RibbonPage);
    RibbonPageHost *host = d->m_host;
    // The outer bracket joins the insertion and the icon into one update; insertGroup() opens its
    // own inside it, so the host's brackets nest.
    if (host)
        host->beginUpdate();
    RibbonGroup *group = insertGroup(index, title);
    group->setIcon(icon);
    if (host)
        host->endUpdate();
    return group;
}

void RibbonPage::addGroup(RibbonGroup *group)
{
    insertGroup(-1, group);
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    return insertGroup(-1, title);
}

RibbonGroup *RibbonPage::addGroup(const QIcon &icon, const QString &title)
{
    return insertGroup(-1, icon, title);
}

void RibbonPage::removeGroupByIndex(int index)
{
    Q_D(RibbonPage);
    d->removeGroup(index, true);
}

void RibbonPage::removeGroup(RibbonGroup *group)
{
    Q_D(RibbonPage);
    d->removeGroup(groupIndex(group), true);
}

// Unlike removal, this leaves the group alive and without a parent, in the caller's hands.
void RibbonPage::detachGroupByIndex(int index)
{
    Q_D(RibbonPage);
    d->removeGroup(index, false);
}

void RibbonPage::detachGroup(RibbonGroup *group)
{
    Q_D(RibbonPage);
    d->removeGroup(groupIndex(group), false);
}

// Runs from the end so that the remaining indexes stay valid: three groups go as 2, 1, 0. Each
// removal lays the page out again.
void RibbonPage::clearGroups()
{
    for (int i = groupCount() - 1; i >= 0; --i)
        removeGroupByIndex(i);
}

int RibbonPage::groupCount() const
{
    Q_D(const RibbonPage);
    return d->m_groups.size();
}

// An index out of range gives null.
RibbonGroup *RibbonPage::group(int index) const
{
    Q_D(const RibbonPage);
    return d->m_groups.value(index, nullptr);
}

int RibbonPage::groupIndex(RibbonGroup *group) const
{
    Q_D(const RibbonPage);
    return group ? d->m_groups.indexOf(group) : -1;
}

const QList<RibbonGroup *> &RibbonPage::groups() const
{
    Q_D(const RibbonPage);
    return d->m_groups;
}

QString RibbonPage::title() const
{
    Q_D(const RibbonPage);
    return d->m_title;
}

// The tab gets its text before the signal goes out, so a slot finds page and tab in agreement.
// Setting the same title again emits nothing.
void RibbonPage::setTitle(const QString &title)
{
    Q_D(RibbonPage);
    if (d->m_title == title)
        return;
    d->m_title = title;
    if (d->m_associativeTab)
        d->m_associativeTab->setText(title);
    Q_EMIT titleChanged(title);
}

QString RibbonPage::contextTitle() const
{
    Q_D(const RibbonPage);
    return d->m_contextTitle;
}

void RibbonPage::setContextTitle(const QString &title)
{
    Q_D(RibbonPage);
    if (d->m_contextTitle == title)
        return;
    d->m_contextTitle = title;
    d->contextChanged();
}

QString RibbonPage::contextGroupName() const
{
    Q_D(const RibbonPage);
    return d->m_contextGroupName;
}

void RibbonPage::setContextGroupName(const QString &groupName)
{
    Q_D(RibbonPage);
    if (d->m_contextGroupName == groupName)
        return;
    d->m_contextGroupName = groupName;
    d->contextChanged();
}

QColor RibbonPage::contextColor() const
{
    Q_D(const RibbonPage);
    return d->m_contextColor;
}

// The color shows on the tab and also concerns the host's view of the context, so both are told;
// the text color below only needs repainting.
void RibbonPage::setContextColor(const QColor &color)
{
    Q_D(RibbonPage);
    if (d->m_contextColor == color)
        return;
    d->m_contextColor = color;
    d->updateAssociativeTab();
    d->contextChanged();
}

void RibbonPage::setContextColor(Zarvel::ContextColor color)
{
    setContextColor(CommonStyle::contextColorToColor(color));
}

QColor RibbonPage::contextTextColor() const
{
    Q_D(const RibbonPage);
    return d->m_contextTextColor;
}

void RibbonPage::setContextTextColor(const QColor &color)
{
    Q_D(RibbonPage);
    if (d->m_contextTextColor == color)
        return;
    d->m_contextTextColor = color;
    d->updateAssociativeTab();
}

QAction *RibbonPage::defaultAction() const
{
    Q_D(const RibbonPage);
    // The tab's own action, for hosts that show pages in menus.
    return d->m_associativeTab && d->m_host ? d->m_host->tabAction(d->m_associativeTab) : nullptr;
}

// With a tab, this shows or hides the tab, and the page widget follows only if that tab is
// current. Calling setVisible(true) for a tab in the background brings back the tab and leaves the
// page hidden.
void RibbonPage::setVisible(bool visible)
{
    Q_D(RibbonPage);
    AbstractTab *tab = d->m_associativeTab;
    if (tab)
        tab->update();
    // Without a tab, or while the guard is raised, the page acts as a plain widget and the tab
    // keeps its state.
    if (!tab || d->m_setVisibleGuard > 0) {
        QWidget::setVisible(visible);
        return;
    }
    AbstractTabBar *tabBar = tab->tabBar();
    const int index = tabBar->tabIndex(tab);
    // The tab bar is touched only on a real change, so repeated calls do not send its signals
    // again.
    if (tabBar->isTabVisible(index) != visible) {
        // Hiding the current tab picks another page, and the bar's signals
        // reach host slots, which may delete this page or the whole bar, or
        // take the page out of it. The tab row goes with the bar's private
        // part and the host with it: while the row lives, the bracket closes.
        const QPointer<RibbonPage> guard(this);
        const QPointer<AbstractTabBar> tabRow(tabBar);
        RibbonPageHost *host = d->m_host;
        if (host)
            host->beginUpdate();
        tabBar->setTabVisible(index, visible);
        if (host && tabRow)
            host->endUpdate();
        if (!guard)
            return;
        // A page taken out of its bar meanwhile is left as that left it.
        tab = d->m_associativeTab;
        if (!tab)
            return;
    }
    // The tab is read again after the change, since hiding or showing it can move the current tab.
    QWidget::setVisible(visible && tab->isCurrent());
}

// Tells whether the tab is shown, so a page in the background counts as visible although its
// widget is hidden.
bool RibbonPage::isVisible() const
{
    Q_D(const RibbonPage);
    if (d->m_associativeTab)
        return !d->m_associativeTab->isHidden();
    return QWidget::isVisible();
}

void RibbonPage::updateLayout()
{
    Q_D(RibbonPage);
    d->updateLayout(true);
}

// The tallest group sets the height, hidden groups included. Groups of 90 and 94 give 94, or 92
// while the page serves as a popup.
QSize RibbonPage::sizeHint() const
{
    Q_D(const RibbonPage);
    int height = 0;
    for (RibbonGroup *group : d->m_groups)
        height = qMax(height, group->sizeHint().height());
    if (d->isPopupMode())
        height -= 2;
    return QSize(QWidget::sizeHint().width(), height);
}

// Hides the page only when it is itself the active popup. With a menu open on top of it, the page
// stays.
void RibbonPage::released()
{
    Q_D(RibbonPage);
    RibbonPageHost *host = d->m_host;
    if (host && host->isMinimized() && isVisible() && QApplication::activePopupWidget() == this)
        hide();
}

void RibbonPage::actionTriggered(QAction *action)
{
    Q_D(RibbonPage);
    // Any command carried out from the open page closes it, the groups' own
    // as well as those of galleries and menus; one that opens a menu leaves
    // it open for the menu.
    RibbonPageHost *host = d->m_host;
    if (!host)
        return;
    // A null action counts as a command without a menu and closes the page too.
    if (host->isMinimized() && isVisible() && !(action && action->menu()))
        host->closePagePopup(this);
}

bool RibbonPage::event(QEvent *event)
{
    Q_D(RibbonPage);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Only hooks up the filter; the list of groups is filled by insertGroup(). The cast fails
        // for a group still inside its base constructor, which insertGroup() makes up for with its
        // own call.
        if (auto *group = qobject_cast<RibbonGroup *>(static_cast<QChildEvent *>(event)->child()))
            group->installEventFilter(d);
        break;
    case QEvent::ChildRemoved: {
        // A group deleted directly is half destroyed here: compare pointers
        // only, and forget it so that the list holds no dangling pointer.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        for (qsizetype i = 0; i < d->m_groups.size(); ++i) {
            if (d->m_groups.at(i) == child) {
                d->m_groups.removeAt(i);
                break;
            }
        }
        break;
    }
    case QEvent::Timer:
        // The scroll timer is started with the page as its receiver, so its ticks arrive here
        // rather than in the private part. Other timers go on to QWidget.
        if (static_cast<QTimerEvent *>(event)->timerId() == d->m_scrollTimer.timerId()) {
            d->scrollGroupAnimate();
            event->accept();
            return true;
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

void RibbonPage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
}

// A new size does not lay out the groups by itself; they keep their places until updateLayout() is
// called.
void RibbonPage::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event);
}

void RibbonPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}

// Raises the guard so that setVisible() reaches only the widget. The guard is a counter rather
// than a flag, so this also works inside another guarded step.
void zvl_set_page_visible(RibbonPage *page, bool visible)
{
    if (!page)
        return;
    RibbonPagePrivate *d = RibbonPagePrivate::get(page);
    ++d->m_setVisibleGuard;
    page->setVisible(visible);
    --d->m_setVisibleGuard;
}
