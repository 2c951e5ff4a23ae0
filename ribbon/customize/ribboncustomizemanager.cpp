// SPDX-License-Identifier: MIT
#include "ribboncustomizemanager.h"
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizemanager_p.h"
#include "ribbonstorage_p.h"

#include <ribbonbar.h>
#include <ribbonbar_p.h>

#include <xmlstream.h>
#include <zarvelribbonlogging_p.h>

/* RibbonCustomizeManagerPrivate */

RibbonCustomizeManagerPrivate::RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager, RibbonBar *ribbonBar)
    : q_ptr(manager)
    , m_ribbonBar(ribbonBar)
{
    // The manager is passed as the QObject parent, which works because its QObject base is already
    // built when its initializer list creates this object. The manager's destructor still deletes
    // the engine by hand rather than leaving it to the parent.
    m_engine = new RibbonBarCustomizeEngine(manager, ribbonBar);
}

// The engine is not freed here; the manager's destructor has already deleted it.
RibbonCustomizeManagerPrivate::~RibbonCustomizeManagerPrivate() = default;

// Entry point for reading or editing the arrangement: updateState() runs first, so that the caller
// works on a refreshed state and not on one left from an earlier call. Calls that deal only with
// ids or categories go to m_engine directly. It is const because only the engine changes, not this
// object, which lets the const getters use it.
RibbonBarCustomizeEngine *RibbonCustomizeManagerPrivate::begin() const
{
    m_engine->updateState();
    return m_engine;
}

/* RibbonCustomizeManager */

RibbonCustomizeManager::RibbonCustomizeManager(RibbonBar *ribbonBar)
    : QObject(ribbonBar)
    , zvl_d_RibbonCustomizeManager(new RibbonCustomizeManagerPrivate(this, ribbonBar))
{
    // The first manager made for a bar is the one its customize dialog edits.
    if (ribbonBar) {
        RibbonBarPrivate *bar = RibbonBarPrivate::get(ribbonBar);
        // A later manager for the same bar leaves both fields as they are, and a manager made
        // without a bar registers nowhere.
        if (!bar->m_customizeManager) {
            bar->m_customizeManager = this;
            bar->m_customizeManagerPtr = this;
        }
    }
}

RibbonCustomizeManager::~RibbonCustomizeManager()
{
    // The engine goes first: it may still destroy custom pages it made.
    Q_D(RibbonCustomizeManager);
    // Deleting a child takes it off its parent's list, so the QObject destructor that runs after
    // this body does not delete the engine a second time.
    delete d->m_engine;
    d->m_engine = nullptr;
}

RibbonBar *RibbonCustomizeManager::ribbonBar() const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_ribbonBar;
}

// The edits below raise this flag through setModified(true); apply() and clear() lower it.
bool RibbonCustomizeManager::isModified() const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_modified;
}

// Signals changes of the flag, not each edit: three edits in a row emit changed(true) once, at the
// first, and a following apply() emits changed(false).
void RibbonCustomizeManager::setModified(bool modified)
{
    Q_D(RibbonCustomizeManager);
    if (d->m_modified == modified)
        return;
    // Stored before the signal, so that a slot calling isModified() reads the new value, and one
    // calling setModified() with the same value returns at the check above instead of recursing.
    d->m_modified = modified;
    Q_EMIT changed(modified);
}

QString RibbonCustomizeManager::actionId(QAction *action) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->getActionId(action);
}

// Stored customizations name commands by id, and an id that names nothing while a document is
// restored is skipped with a warning. Host commands therefore need their ids before a load.
void RibbonCustomizeManager::setActionId(QAction *action, const QString &id)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->addAction(action, id);
}

QString RibbonCustomizeManager::pageId(RibbonPage *page) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->pageId(page);
}

// As with commands, set the id before loading a state that refers to this page; the same holds for
// setGroupId().
void RibbonCustomizeManager::setPageId(RibbonPage *page, const QString &id)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->setPageId(page, id);
}

QString RibbonCustomizeManager::groupId(RibbonGroup *group) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->groupId(group);
}

void RibbonCustomizeManager::setGroupId(RibbonGroup *group, const QString &id)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->setGroupId(group, id);
}

// Registration covers the commands present in the groups at the time of this call.
// saveStateToXML() runs it again, which picks up commands added later.
void RibbonCustomizeManager::addAllActionsCategory(const QString &category)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->addAllActionsCategory(category);
    // The category lists every command of the ribbon, also those the host
    // put in no category of its own.
    d->m_engine->registerGroupCommands();
}

QStringList RibbonCustomizeManager::categories() const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->categories();
}

void RibbonCustomizeManager::addToCategory(const QString &category, QAction *act)
{
    Q_D(RibbonCustomizeManager);
    // The base class has to be named: the addToCategory() overload for tool bars in
    // ToolBarCustomizeEngine hides the one for actions, and the using declaration in
    // RibbonBarCustomizeEngine brings back only the tool bar overload. Without the qualifier this
    // call would not compile.
    d->m_engine->CustomizeEngine::addToCategory(category, act);
}

void RibbonCustomizeManager::addToCategory(const QString &category, QToolBar *toolBar)
{
    Q_D(RibbonCustomizeManager);
    // Found through the using declaration in RibbonBarCustomizeEngine; without it the page and
    // group overloads there would hide this one.
    d->m_engine->addToCategory(category, toolBar);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonPage *page)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->addToCategory(category, page);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonGroup *group)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->addToCategory(category, group);
}

void RibbonCustomizeManager::removeFromCategory(const QString &category, QAction *act)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->removeFromCategory(category, act);
}

QList<QAction *> RibbonCustomizeManager::actionsByCategory(const QString &category) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->actionsByCategory(category);
}

QList<QAction *> RibbonCustomizeManager::actionsAll() const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->actionsAll();
}

QList<QToolBar *> RibbonCustomizeManager::toolBarsByCategory(const QString &category) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->toolBarsByCategory(category);
}

QList<RibbonPage *> RibbonCustomizeManager::pagesByCategory(const QString &category) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->pagesByCategory(category);
}

QList<RibbonGroup *> RibbonCustomizeManager::groupsByCategory(const QString &category) const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_engine->groupsByCategory(category);
}

void RibbonCustomizeManager::addToolBar(QToolBar *toolBar)
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->addDefaultToolBar(toolBar);
}

// Has to come before reset() without a tool bar, which otherwise only logs a warning and changes
// nothing.
void RibbonCustomizeManager::setDefaultState()
{
    Q_D(RibbonCustomizeManager);
    d->m_engine->setDefaultState();
}

// With isDefault set the answer is the default list, otherwise the edited one. Callers must expect
// null entries, which stand for separators.
QList<QAction *> RibbonCustomizeManager::actionsToolBar(QToolBar *toolBar, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->actionsToolBar(toolBar, isDefault);
}

bool RibbonCustomizeManager::containsAction(QToolBar *toolBar, QAction *action) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->containsToolBarAction(toolBar, action);
}

QList<RibbonPage *> RibbonCustomizeManager::pages(bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->pages(isDefault);
}

// The position in the edited arrangement, which can differ from the one on the live bar until
// apply() is called.
int RibbonCustomizeManager::pageIndex(RibbonPage *page) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->currentState().indexOf(page);
}

QList<RibbonGroup *> RibbonCustomizeManager::pageGroups(RibbonPage *page, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->pageGroups(page, isDefault);
}

// Answers from the stored arrangement, not from the widget. After setPageVisible(page, false) the
// edited state reads as hidden even before apply(), while isDefault set to true still gives the
// default.
bool RibbonCustomizeManager::isPageVisible(RibbonPage *page, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->isPageVisible(page, isDefault);
}

QString RibbonCustomizeManager::pageTitle(RibbonPage *page, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->pageTitle(page, isDefault);
}

bool RibbonCustomizeManager::isGroupVisible(RibbonGroup *group, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->isGroupVisible(group, isDefault);
}

QString RibbonCustomizeManager::groupTitle(RibbonGroup *group, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->groupTitle(group, isDefault);
}

QList<QAction *> RibbonCustomizeManager::actionsGroup(RibbonGroup *group, bool isDefault) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->actionsGroup(group, isDefault);
}

bool RibbonCustomizeManager::containsAction(RibbonGroup *group, QAction *action) const
{
    Q_D(const RibbonCustomizeManager);
    return d->begin()->containsAction(group, action);
}

void RibbonCustomizeManager::insertAction(QToolBar *toolBar, QAction *action, int index)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->insertToolBarAction(toolBar, action, index);
    // The flag follows the edit, here and in the other editing methods, so that a slot on
    // changed() already finds the edit in the arrangement.
    setModified(true);
}

// The index counts separators too, since they are entries of the list. To remove entries 1 and 2,
// go from the back, 2 and then 1: once entry 1 is gone, the old entry 2 sits at 1.
void RibbonCustomizeManager::removeActionAt(QToolBar *toolBar, int index)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->removeToolBarActionAt(toolBar, index);
    setModified(true);
}

// The returned page belongs to the edited arrangement at once, so groups can be created in it
// before apply() brings the result to the ribbon.
RibbonPage *RibbonCustomizeManager::createPage(const QString &pageName, int index)
{
    Q_D(RibbonCustomizeManager);
    RibbonPage *page = d->begin()->createPage(pageName, index);
    setModified(true);
    return page;
}

void RibbonCustomizeManager::deletePage(RibbonPage *page)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->deletePage(page);
    setModified(true);
}

void RibbonCustomizeManager::movePage(int oldIndex, int newIndex)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->movePage(oldIndex, newIndex);
    setModified(true);
}

RibbonGroup *RibbonCustomizeManager::createGroup(RibbonPage *page, const QString &groupName, int index)
{
    Q_D(RibbonCustomizeManager);
    RibbonGroup *group = d->begin()->createGroup(page, groupName, index);
    setModified(true);
    return group;
}

void RibbonCustomizeManager::deleteGroup(RibbonPage *page, int index)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->deleteGroup(page, index);
    setModified(true);
}

void RibbonCustomizeManager::moveGroup(RibbonPage *page, int oldIndex, int newIndex)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->moveGroup(page, oldIndex, newIndex);
    setModified(true);
}

// The state keeps a command list for groups made by customization, so the content edits here and
// below are meant for those; for a host group it keeps place, visibility and title.
void RibbonCustomizeManager::insertAction(RibbonGroup *group, QAction *action, int index)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->insertAction(group, action, index);
    setModified(true);
}

void RibbonCustomizeManager::appendActions(RibbonGroup *group, const QList<QAction *> &actions)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->appendActions(group, actions);
    setModified(true);
}

void RibbonCustomizeManager::clearActions(RibbonGroup *group)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->clearActions(group);
    setModified(true);
}

void RibbonCustomizeManager::removeActionAt(RibbonGroup *group, int index)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->removeActionAt(group, index);
    setModified(true);
}

void RibbonCustomizeManager::setPageVisible(RibbonPage *page, bool visible)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->setPageVisible(page, visible);
    setModified(true);
}

void RibbonCustomizeManager::setPageTitle(RibbonPage *page, const QString &title)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->setPageTitle(page, title);
    setModified(true);
}

void RibbonCustomizeManager::setGroupVisible(RibbonGroup *group, bool visible)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->setGroupVisible(group, visible);
    setModified(true);
}

void RibbonCustomizeManager::setGroupTitle(RibbonGroup *group, const QString &title)
{
    Q_D(RibbonCustomizeManager);
    d->begin()->setGroupTitle(group, title);
    setModified(true);
}

// Brings the edited arrangement to the live ribbon as one update of the bar. The flag drops before
// endUpdate(), so slots on changed(false) run while the update is still open.
void RibbonCustomizeManager::apply()
{
    Q_D(RibbonCustomizeManager);
    // Null for a manager made without a bar. Both guards test this one copy, so beginUpdate() and
    // endUpdate() are called as a pair or not at all.
    RibbonBar *bar = d->m_ribbonBar;
    if (bar)
        bar->beginUpdate();
    d->begin()->apply();
    setModified(false);
    if (bar)
        bar->endUpdate();
}

void RibbonCustomizeManager::clear()
{
    Q_D(RibbonCustomizeManager);
    // No begin() here: the edited state is being dropped, so there is no point in refreshing it
    // first.
    d->m_engine->clearState();
    setModified(false);
}

void RibbonCustomizeManager::reset(QToolBar *toolBar)
{
    Q_D(RibbonCustomizeManager);
    RibbonBarCustomizeEngine *engine = d->begin();
    // A tool bar is reset by itself and does not need setDefaultState(); a null pointer means the
    // pages.
    if (toolBar) {
        engine->resetToolBar(toolBar);
        return;
    }
    // Without defaults a reset would leave the ribbon without pages.
    if (!engine->hasDefaultState()) {
        qCWarning(lcZarvelRibbon, "RibbonCustomizeManager::reset: no default state; call setDefaultState() first.");
        return;
    }
    engine->resetPages();
}

bool RibbonCustomizeManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    Q_D(RibbonCustomizeManager);
    // isWritable() is also false for a device that is not open. The caller opens the device
    // beforehand and closes it afterwards; this method does neither.
    if (!device || !device->isWritable()) {
        d->m_stateError = QStringLiteral("The device is not open for writing");
        qCWarning(lcZarvelRibbon, "RibbonCustomizeManager::saveStateToDevice: the device is not open for writing.");
        return false;
    }
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return saveStateToXML(&writer);
}

bool RibbonCustomizeManager::saveStateToXML(IXmlStreamWriter *xmlwriter)
{
    Q_D(RibbonCustomizeManager);
    // A writer that has already failed (Qt's without a device, say) would
    // only drop the document.
    QString &error = d->m_stateError;
    // Cleared up front, so that after a successful save lastStateError() does not return the text
    // of an earlier failure.
    error.clear();
    if (!xmlwriter || xmlwriter->hasError()) {
        error = xmlwriter ? QStringLiteral("The writer has already failed") : QStringLiteral("Nothing to write to");
        return false;
    }
    // Every command a custom group holds is stored by id.
    d->m_engine->registerGroupCommands();
    // saveState() is const and cannot hand out ids itself, which is why the registration has to
    // precede it.
    d->m_engine->saveState(xmlwriter);
    // Checked again because the writer can fail midway, for example on a full disk. What was
    // written before that stays in the device.
    if (xmlwriter->hasError()) {
        error = QStringLiteral("The customization could not be written");
        return false;
    }
    return true;
}

bool RibbonCustomizeManager::loadStateFromDevice(QIODevice *device)
{
    Q_D(RibbonCustomizeManager);
    if (!device || !device->isReadable()) {
        d->m_stateError = QStringLiteral("The device is not open for reading");
        qCWarning(lcZarvelRibbon, "RibbonCustomizeManager::loadStateFromDevice: the device is not open for reading.");
        return false;
    }
    XmlStreamReader reader(device);
    return loadStateFromXML(&reader);
}

bool RibbonCustomizeManager::loadStateFromXML(IXmlStreamReader *xmlreader)
{
    Q_D(RibbonCustomizeManager);
    QString &error = d->m_stateError;
    error.clear();
    if (!xmlreader) {
        error = QStringLiteral("Nothing to read from");
        return false;
    }
    // Consumes and checks the root element, which restoreState() expects to be done already: it
    // reads on from there to the end of the document. Calling them in another order would break
    // that contract.
    if (!RibbonStorage::readRoot(xmlreader, &error)) {
        qCWarning(lcZarvelRibbon, "Ribbon customization not loaded: %s", qPrintable(error));
        return false;
    }
    // The engine writes its message straight into m_stateError. On an unsound document it returns
    // false with the ribbon left as it was.
    return d->m_engine->restoreState(xmlreader, &error);
}

// Describes the latest save or load only, and is empty if no failure was recorded for it.
QString RibbonCustomizeManager::lastStateError() const
{
    Q_D(const RibbonCustomizeManager);
    return d->m_stateError;
}
