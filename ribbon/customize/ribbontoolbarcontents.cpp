// SPDX-License-Identifier: MIT
#include "ribbontoolbarcontents_p.h"

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qtoolbar.h>

namespace
{
const char recordName[] = "__zvl_ToolBar_Contents";

// The list last set, hidden commands included.
class ContentsRecord : public QObject
{
public:
    explicit ContentsRecord(QToolBar *toolBar)
        : QObject(toolBar)
    {
        setObjectName(QLatin1String(recordName));
    }

    struct Entry
    {
        QPointer<QAction> action; // the separator action itself for a separator
        bool hidden = false;
    };
    QList<Entry> entries;
};

ContentsRecord *findRecord(QToolBar *toolBar)
{
    for (QObject *child : toolBar->children()) {
        if (child->objectName() == QLatin1String(recordName)) {
            if (auto *record = dynamic_cast<ContentsRecord *>(child))
                return record;
        }
    }
    return nullptr;
}

QList<QAction *> shownActions(QToolBar *toolBar)
{
    QList<QAction *> result;
    for (QAction *action : toolBar->actions()) {
        if (RibbonToolBarContents::isListed(action))
            result.append(action);
    }
    return result;
}
} // namespace

bool RibbonToolBarContents::isListed(const QAction *action)
{
    return action && !action->property("__zvl_Action_Invisible").toBool();
}

QList<QAction *> RibbonToolBarContents::actions(QToolBar *toolBar, QList<QAction *> *hidden)
{
    if (hidden)
        hidden->clear();
    if (!toolBar)
        return {};
    const QList<QAction *> shown = shownActions(toolBar);
    QList<QAction *> ordered = shown;
    // The record holds while the tool bar shows exactly its visible part; a
    // host that changed the tool bar since has the last word.
    if (const ContentsRecord *record = findRecord(toolBar)) {
        QList<QAction *> recorded;
        QList<QAction *> recordedShown;
        QList<QAction *> recordedHidden;
        for (const ContentsRecord::Entry &entry : record->entries) {
            if (!entry.action)
                continue;
            recorded.append(entry.action);
            (entry.hidden ? recordedHidden : recordedShown).append(entry.action);
        }
        if (recordedShown == shown) {
            ordered = recorded;
            if (hidden)
                *hidden = recordedHidden;
        }
    }
    for (QAction *&action : ordered) {
        if (action->isSeparator())
            action = nullptr;
    }
    return ordered;
}

bool RibbonToolBarContents::isActionVisible(QToolBar *toolBar, QAction *action)
{
    QList<QAction *> hidden;
    const QList<QAction *> listed = actions(toolBar, &hidden);
    return action && listed.contains(action) && !hidden.contains(action);
}

void RibbonToolBarContents::setActions(QToolBar *toolBar, const QList<QAction *> &actions,
                                       const QList<QAction *> &hidden)
{
    if (!toolBar)
        return;
    const QList<QAction *> before = shownActions(toolBar);
    QList<QAction *> separators;
    for (QAction *action : before) {
        if (action->isSeparator())
            separators.append(action);
    }
    // Commands go before the first unlisted action, so the customize button
    // stays last.
    QAction *end = nullptr;
    for (QAction *action : toolBar->actions()) {
        if (!isListed(action)) {
            end = action;
            break;
        }
    }

    ContentsRecord::Entry entry;
    QList<ContentsRecord::Entry> entries;
    QList<QAction *> wanted;
    QList<QAction *> placed;
    for (QAction *action : actions) {
        if (!action) {
            action = separators.isEmpty() ? nullptr : separators.takeFirst();
            if (!action) {
                action = new QAction(toolBar);
                action->setSeparator(true);
            }
        } else if (placed.contains(action) || !isListed(action)) {
            continue;
        }
        placed.append(action);
        entry.action = action;
        entry.hidden = !action->isSeparator() && hidden.contains(action);
        entries.append(entry);
        if (!entry.hidden)
            wanted.append(action);
    }

    if (wanted != before) {
        for (QAction *action : before)
            toolBar->removeAction(action);
        for (QAction *action : std::as_const(wanted))
            toolBar->insertAction(end, action);
    }
    // Separators no longer needed: those the tool bar made die with it.
    for (QAction *separator : std::as_const(separators)) {
        if (separator->parent() == toolBar)
            delete separator;
    }

    ContentsRecord *record = findRecord(toolBar);
    if (!record)
        record = new ContentsRecord(toolBar);
    record->entries = entries;
}
