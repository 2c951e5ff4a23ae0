// SPDX-License-Identifier: MIT
#include "actiongroupcustomization_p.h"
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"

#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbar.h>

// Maintains an ordered list of commands and puts the visible ones on a widget in that order. The
// list holds no visibility flag: whether a command is shown is read from the widget each time.
// setActions() builds the list, the menu is refilled from it at each opening, and a triggered
// entry runs through actionTriggered() to setActionVisible() and updateSeparators(). While
// m_updating is set, add() and remove() do nothing, so changes made to the widget from here do not
// alter the list.
ActionGroupCustomization::MenuAction::MenuAction(QAction *action)
    : QAction(action->text(), nullptr)
    , m_action(action)
{
    setCheckable(true);
    setChecked(true);
}

ActionGroupCustomization::ActionGroupCustomization(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_menu(new QMenu(widget))
{
    connect(m_menu, &QMenu::aboutToShow, this, &ActionGroupCustomization::aboutToShowCustomizeMenu);
    connect(m_menu, &QMenu::aboutToHide, this, &ActionGroupCustomization::aboutToHideCustomizeMenu);
}

ActionGroupCustomization::~ActionGroupCustomization()
{
    // The menu is a child of the widget and may be gone already; the QPointer is then null and the
    // delete does nothing.
    delete m_menu.data();
    clear();
}

ActionGroupCustomization::Item ActionGroupCustomization::createItem(QAction *action)
{
    Item item;
    item.action = action;
    item.menuAction = new MenuAction(action);
    // setChecked() does not emit triggered, so fillMenu() can set the check marks without coming
    // back to actionTriggered().
    connect(item.menuAction, &QAction::triggered, this, &ActionGroupCustomization::actionTriggered);
    // The list does not own the command, so it must hear of its destruction or keep a dangling
    // pointer.
    connect(action, &QObject::destroyed, this, &ActionGroupCustomization::actionDestroyed);
    return item;
}

void ActionGroupCustomization::freeItem(Item &item)
{
    // Needs a live action. Without the disconnect, a command removed and listed again would be
    // connected twice.
    disconnect(item.action, &QObject::destroyed, this, &ActionGroupCustomization::actionDestroyed);
    delete item.menuAction;
    item.menuAction = nullptr;
}

int ActionGroupCustomization::indexOf(const QAction *action) const
{
    if (action == nullptr)
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).action == action)
            return i;
    }
    return -1;
}

void ActionGroupCustomization::add(QAction *action)
{
    if (m_updating || action == nullptr || exists(action))
        return;
    m_items.append(createItem(action));
}

void ActionGroupCustomization::remove(QAction *action)
{
    if (m_updating)
        return;
    const int index = indexOf(action);
    if (index < 0)
        return;
    Item item = m_items.takeAt(index);
    freeItem(item);
}

bool ActionGroupCustomization::exists(QAction *action) const
{
    return indexOf(action) >= 0;
}

// setActions() makes a new separator from each null, so the result can be passed back to it.
QList<QAction *> ActionGroupCustomization::actions() const
{
    QList<QAction *> result;
    result.reserve(m_items.size());
    for (const Item &item : m_items)
        result.append(item.action->isSeparator() ? nullptr : item.action);
    return result;
}

// Visible means present on the widget; QAction::isVisible() is not consulted. On a tool bar a
// command counts only if it has a widget there.
bool ActionGroupCustomization::isActionVisible(QAction *action) const
{
    if (action == nullptr)
        return false;
    if (!action->isSeparator()) {
        if (auto *toolBar = qobject_cast<QToolBar *>(m_widget))
            return toolBar->widgetForAction(action) != nullptr;
    }
    return m_widget->actions().contains(action);
}

void ActionGroupCustomization::setActionVisible(QAction *action, bool visible)
{
    if (action == nullptr)
        return;
    // The widget's action events come back to add and remove: they are ours.
    const bool wasUpdating = m_updating;
    beginUpdate();
    if (visible)
        m_widget->insertAction(findBeforeAction(action), action);
    else
        m_widget->removeAction(action);
    // The flag is not a counter: when the caller had already begun an update, it must stay set
    // after this call.
    if (!wasUpdating)
        endUpdate();
}

// With A, B, C, D listed and B and C hidden, B goes before D. Visible separators count as well. A
// null result makes QWidget::insertAction() append.
QAction *ActionGroupCustomization::findBeforeAction(QAction *action) const
{
    const int index = indexOf(action);
    if (index < 0)
        return nullptr;
    for (int i = index + 1; i < m_items.size(); ++i) {
        if (isActionVisible(m_items.at(i).action))
            return m_items.at(i).action;
    }
    return nullptr;
}

void ActionGroupCustomization::clear()
{
    const bool wasUpdating = m_updating;
    beginUpdate();
    // The list is emptied first, so exists() is already false for these commands while they leave
    // the widget.
    const QList<Item> items = std::exchange(m_items, {});
    for (Item item : items) {
        QAction *action = item.action;
        m_widget->removeAction(action);
        // Must come before the delete below, as freeItem() still disconnects from the action.
        freeItem(item);
        // Separators the widget owns belong to the list; others to their owner.
        if (action->isSeparator() && action->parent() == m_widget)
            delete action;
    }
    if (!wasUpdating)
        endUpdate();
}

void ActionGroupCustomization::setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden)
{
    // Read before clear(), which takes the commands off the widget and would make them all look
    // hidden. The entries match actions by index, so nulls and duplicates get one too.
    QList<bool> visibility;
    visibility.reserve(actions.size());
    for (QAction *action : actions) {
        if (hidden.isEmpty())
            visibility.append(action != nullptr && exists(action) ? isActionVisible(action) : true);
        else
            visibility.append(!hidden.contains(action));
    }
    clear();
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        if (action == nullptr) {
            action = new QAction(m_widget);
            action->setSeparator(true);
        } else if (exists(action)) {
            // Listed twice: the first place holds.
            continue;
        }
        Item item = createItem(action);
        // A separator starts hidden, because whether it is needed depends on commands not yet
        // listed. updateSeparators() decides at the end.
        const bool visible = !action->isSeparator() && visibility.at(i);
        item.menuAction->setChecked(visible);
        m_items.append(item);
        // The item is the last in the list at this point, so findBeforeAction() returns null and a
        // visible command is appended, which gives the widget the order of the list.
        setActionVisible(action, visible);
    }
    updateSeparators();
}

// A separator is shown if a command is visible between it and the previous separator, and another
// one anywhere after it. For A, separator, hidden B, separator, C the first separator is shown;
// the second finds nothing visible since the first and stays hidden, so one line stands between A
// and C.
void ActionGroupCustomization::updateSeparators()
{
    bool seenVisible = false;
    for (int i = 0; i < m_items.size(); ++i) {
        QAction *action = m_items.at(i).action;
        if (!action->isSeparator()) {
            if (!seenVisible)
                seenVisible = isActionVisible(action);
            continue;
        }
        bool shown = false;
        if (seenVisible) {
            for (int j = i + 1; j < m_items.size() && !shown; ++j) {
                QAction *later = m_items.at(j).action;
                shown = !later->isSeparator() && isActionVisible(later);
            }
        }
        // Only a real change touches the widget; inserting a separator already there would take it
        // out and put it back.
        if (shown != isActionVisible(action))
            setActionVisible(action, shown);
        seenVisible = false;
    }
}

void ActionGroupCustomization::fillMenu(QMenu *menu)
{
    for (const Item &item : std::as_const(m_items)) {
        if (item.action->isSeparator())
            continue;
        // The widget may have changed since the last opening, so the check mark is set afresh.
        item.menuAction->setChecked(isActionVisible(item.action));
        menu->addAction(item.menuAction);
    }
}

void ActionGroupCustomization::actionTriggered(bool checked)
{
    // Called directly and not through a signal, the slot has no sender and does nothing.
    auto *entry = qobject_cast<QAction *>(sender());
    if (entry == nullptr)
        return;
    for (const Item &item : std::as_const(m_items)) {
        if (item.menuAction == entry) {
            setActionVisible(item.action, checked);
            updateSeparators();
            return;
        }
    }
}

void ActionGroupCustomization::aboutToShowCustomizeMenu()
{
    if (m_menu.isNull())
        return;
    m_menu->clear();
    if (m_widget->style()->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, m_widget) != 0) {
        // The section title is a separator at the top of the menu, and a menu with collapsible
        // separators hides a leading one.
        m_menu->setSeparatorsCollapsible(false);
        m_menu->addSection(zvl_ribbonTr(ZvlRibbonCustomizeQuickAccessToolBarString));
    }
    fillMenu(m_menu);
    Q_EMIT showCustomizeMenu(m_menu);
}

void ActionGroupCustomization::aboutToHideCustomizeMenu()
{
    // The entries have no parent, so clear() only takes them out of the menu; actions the menu
    // owns, such as the section title, are deleted.
    if (!m_menu.isNull())
        m_menu->clear();
}

void ActionGroupCustomization::actionDestroyed()
{
    // The sender is past its QAction part: only its address is used.
    QObject *object = sender();
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).action == object) {
            // remove() is skipped while updating; a destroyed command goes anyway.
            Item item = m_items.takeAt(i);
            // freeItem() is not used here because it would disconnect through the action being
            // destroyed.
            delete item.menuAction;
            return;
        }
    }
}
