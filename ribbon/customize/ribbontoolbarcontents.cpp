// SPDX-License-Identifier: MIT
#include "ribbontoolbarcontents_p.h"

#include <actiongroupcustomization_p.h>
#include <ribbonquickaccessbar.h>

#include <QtGui/qaction.h>
#include <QtWidgets/qtoolbar.h>

namespace
{
ActionGroupCustomization *customizationOf(QToolBar *toolBar)
{
    return toolBar ? toolBar->findChild<ActionGroupCustomization *>() : nullptr;
}

// Visibility goes through the quick access bar when the list is its own, so
// that its separators follow as they do for the customize menu.
bool isShown(ActionGroupCustomization *customization, QAction *action)
{
    if (auto *bar = qobject_cast<RibbonQuickAccessBar *>(customization->widget()))
        return bar->isActionVisible(action);
    return customization->isActionVisible(action);
}

void setShown(ActionGroupCustomization *customization, QAction *action, bool visible)
{
    if (auto *bar = qobject_cast<RibbonQuickAccessBar *>(customization->widget())) {
        bar->setActionVisible(action, visible);
        return;
    }
    customization->setActionVisible(action, visible);
    customization->updateSeparators();
}
} // namespace

bool RibbonToolBarContents::isListed(const QAction *action)
{
    return action && !action->property("__zvl_Action_Invisible").toBool();
}

bool RibbonToolBarContents::isCustomizable(QToolBar *toolBar)
{
    return customizationOf(toolBar) != nullptr;
}

QList<QAction *> RibbonToolBarContents::actions(QToolBar *toolBar, QList<QAction *> *hidden)
{
    if (hidden)
        hidden->clear();
    ActionGroupCustomization *customization = customizationOf(toolBar);
    if (!customization)
        return {};
    QList<QAction *> result;
    for (QAction *action : customization->actions()) {
        if (!action) {
            result.append(nullptr);
            continue;
        }
        if (!isListed(action))
            continue;
        result.append(action);
        if (hidden && !isShown(customization, action))
            hidden->append(action);
    }
    return result;
}

bool RibbonToolBarContents::isActionVisible(QToolBar *toolBar, QAction *action)
{
    ActionGroupCustomization *customization = customizationOf(toolBar);
    return customization && isListed(action) && !action->isSeparator() && customization->exists(action)
        && isShown(customization, action);
}

void RibbonToolBarContents::setActions(QToolBar *toolBar, const QList<QAction *> &actions,
                                       const QList<QAction *> &hidden)
{
    ActionGroupCustomization *customization = customizationOf(toolBar);
    if (!customization)
        return;
    QList<QAction *> list;
    list.reserve(actions.size());
    for (QAction *action : actions) {
        if (!action || isListed(action))
            list.append(action);
    }
    // Marked actions a host put into the list are not the user's to move or
    // drop: they stay, after the commands, as they were shown.
    QList<QAction *> kept;
    for (QAction *action : customization->actions()) {
        if (action && !isListed(action) && !list.contains(action)) {
            list.append(action);
            if (!isShown(customization, action))
                kept.append(action);
        }
    }
    QList<QAction *> hiddenList = kept;
    for (QAction *action : hidden) {
        if (isListed(action))
            hiddenList.append(action);
    }
    customization->setActions(list, hiddenList);
    // With no command hidden, the list keeps what each command showed before;
    // what is asked here is exact, so every other command gets its button.
    if (hiddenList.isEmpty()) {
        for (QAction *action : customization->actions()) {
            if (action && !isShown(customization, action))
                setShown(customization, action, true);
        }
    }
}
