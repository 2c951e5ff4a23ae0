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
    m_engine = new RibbonBarCustomizeEngine(manager, ribbonBar);
}

RibbonCustomizeManagerPrivate::~RibbonCustomizeManagerPrivate() = default;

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
    delete d->m_engine;
    d->m_engine = nullptr;
}

RibbonBar *RibbonCustomizeManager::ribbonBar() const
{
    return zvl_d_RibbonCustomizeManager->m_ribbonBar;
}

bool RibbonCustomizeManager::isModified() const
{
    return zvl_d_RibbonCustomizeManager->m_modified;
}

void RibbonCustomizeManager::setModified(bool modified)
{
    Q_D(RibbonCustomizeManager);
    if (d->m_modified == modified)
        return;
    d->m_modified = modified;
    Q_EMIT changed(modified);
}

QString RibbonCustomizeManager::actionId(QAction *action) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->getActionId(action);
}

void RibbonCustomizeManager::setActionId(QAction *action, const QString &id)
{
    zvl_d_RibbonCustomizeManager->m_engine->addAction(action, id);
}

QString RibbonCustomizeManager::pageId(RibbonPage *page) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->pageId(page);
}

void RibbonCustomizeManager::setPageId(RibbonPage *page, const QString &id)
{
    zvl_d_RibbonCustomizeManager->m_engine->setPageId(page, id);
}

QString RibbonCustomizeManager::groupId(RibbonGroup *group) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->groupId(group);
}

void RibbonCustomizeManager::setGroupId(RibbonGroup *group, const QString &id)
{
    zvl_d_RibbonCustomizeManager->m_engine->setGroupId(group, id);
}

void RibbonCustomizeManager::addAllActionsCategory(const QString &category)
{
    zvl_d_RibbonCustomizeManager->m_engine->addAllActionsCategory(category);
    // The category lists every command of the ribbon, also those the host
    // put in no category of its own.
    zvl_d_RibbonCustomizeManager->m_engine->registerGroupCommands();
}

QStringList RibbonCustomizeManager::categories() const
{
    return zvl_d_RibbonCustomizeManager->m_engine->categories();
}

void RibbonCustomizeManager::addToCategory(const QString &category, QAction *act)
{
    zvl_d_RibbonCustomizeManager->m_engine->CustomizeEngine::addToCategory(category, act);
}

void RibbonCustomizeManager::addToCategory(const QString &category, QToolBar *toolBar)
{
    zvl_d_RibbonCustomizeManager->m_engine->addToCategory(category, toolBar);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonPage *page)
{
    zvl_d_RibbonCustomizeManager->m_engine->addToCategory(category, page);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonGroup *group)
{
    zvl_d_RibbonCustomizeManager->m_engine->addToCategory(category, group);
}

void RibbonCustomizeManager::removeFromCategory(const QString &category, QAction *act)
{
    zvl_d_RibbonCustomizeManager->m_engine->removeFromCategory(category, act);
}

QList<QAction *> RibbonCustomizeManager::actionsByCategory(const QString &category) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->actionsByCategory(category);
}

QList<QAction *> RibbonCustomizeManager::actionsAll() const
{
    return zvl_d_RibbonCustomizeManager->m_engine->actionsAll();
}

QList<QToolBar *> RibbonCustomizeManager::toolBarsByCategory(const QString &category) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->toolBarsByCategory(category);
}

QList<RibbonPage *> RibbonCustomizeManager::pagesByCategory(const QString &category) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->pagesByCategory(category);
}

QList<RibbonGroup *> RibbonCustomizeManager::groupsByCategory(const QString &category) const
{
    return zvl_d_RibbonCustomizeManager->m_engine->groupsByCategory(category);
}

void RibbonCustomizeManager::addToolBar(QToolBar *toolBar)
{
    zvl_d_RibbonCustomizeManager->m_engine->addDefaultToolBar(toolBar);
}

void RibbonCustomizeManager::setDefaultState()
{
    zvl_d_RibbonCustomizeManager->m_engine->setDefaultState();
}

QList<QAction *> RibbonCustomizeManager::actionsToolBar(QToolBar *toolBar, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->actionsToolBar(toolBar, isDefault);
}

bool RibbonCustomizeManager::containsAction(QToolBar *toolBar, QAction *action) const
{
    return zvl_d_RibbonCustomizeManager->begin()->containsToolBarAction(toolBar, action);
}

QList<RibbonPage *> RibbonCustomizeManager::pages(bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->pages(isDefault);
}

int RibbonCustomizeManager::pageIndex(RibbonPage *page) const
{
    return zvl_d_RibbonCustomizeManager->begin()->currentState().indexOf(page);
}

QList<RibbonGroup *> RibbonCustomizeManager::pageGroups(RibbonPage *page, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->pageGroups(page, isDefault);
}

bool RibbonCustomizeManager::isPageVisible(RibbonPage *page, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->isPageVisible(page, isDefault);
}

QString RibbonCustomizeManager::pageTitle(RibbonPage *page, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->pageTitle(page, isDefault);
}

bool RibbonCustomizeManager::isGroupVisible(RibbonGroup *group, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->isGroupVisible(group, isDefault);
}

QString RibbonCustomizeManager::groupTitle(RibbonGroup *group, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->groupTitle(group, isDefault);
}

QList<QAction *> RibbonCustomizeManager::actionsGroup(RibbonGroup *group, bool isDefault) const
{
    return zvl_d_RibbonCustomizeManager->begin()->actionsGroup(group, isDefault);
}

bool RibbonCustomizeManager::containsAction(RibbonGroup *group, QAction *action) const
{
    return zvl_d_RibbonCustomizeManager->begin()->containsAction(group, action);
}

void RibbonCustomizeManager::insertAction(QToolBar *toolBar, QAction *action, int index)
{
    zvl_d_RibbonCustomizeManager->begin()->insertToolBarAction(toolBar, action, index);
    setModified(true);
}

void RibbonCustomizeManager::removeActionAt(QToolBar *toolBar, int index)
{
    zvl_d_RibbonCustomizeManager->begin()->removeToolBarActionAt(toolBar, index);
    setModified(true);
}

RibbonPage *RibbonCustomizeManager::createPage(const QString &pageName, int index)
{
    RibbonPage *page = zvl_d_RibbonCustomizeManager->begin()->createPage(pageName, index);
    setModified(true);
    return page;
}

void RibbonCustomizeManager::deletePage(RibbonPage *page)
{
    zvl_d_RibbonCustomizeManager->begin()->deletePage(page);
    setModified(true);
}

void RibbonCustomizeManager::movePage(int oldIndex, int newIndex)
{
    zvl_d_RibbonCustomizeManager->begin()->movePage(oldIndex, newIndex);
    setModified(true);
}

RibbonGroup *RibbonCustomizeManager::createGroup(RibbonPage *page, const QString &groupName, int index)
{
    RibbonGroup *group = zvl_d_RibbonCustomizeManager->begin()->createGroup(page, groupName, index);
    setModified(true);
    return group;
}

void RibbonCustomizeManager::deleteGroup(RibbonPage *page, int index)
{
    zvl_d_RibbonCustomizeManager->begin()->deleteGroup(page, index);
    setModified(true);
}

void RibbonCustomizeManager::moveGroup(RibbonPage *page, int oldIndex, int newIndex)
{
    zvl_d_RibbonCustomizeManager->begin()->moveGroup(page, oldIndex, newIndex);
    setModified(true);
}

void RibbonCustomizeManager::insertAction(RibbonGroup *group, QAction *action, int index)
{
    zvl_d_RibbonCustomizeManager->begin()->insertAction(group, action, index);
    setModified(true);
}

void RibbonCustomizeManager::appendActions(RibbonGroup *group, const QList<QAction *> &actions)
{
    zvl_d_RibbonCustomizeManager->begin()->appendActions(group, actions);
    setModified(true);
}

void RibbonCustomizeManager::clearActions(RibbonGroup *group)
{
    zvl_d_RibbonCustomizeManager->begin()->clearActions(group);
    setModified(true);
}

void RibbonCustomizeManager::removeActionAt(RibbonGroup *group, int index)
{
    zvl_d_RibbonCustomizeManager->begin()->removeActionAt(group, index);
    setModified(true);
}

void RibbonCustomizeManager::setPageVisible(RibbonPage *page, bool visible)
{
    zvl_d_RibbonCustomizeManager->begin()->setPageVisible(page, visible);
    setModified(true);
}

void RibbonCustomizeManager::setPageTitle(RibbonPage *page, const QString &title)
{
    zvl_d_RibbonCustomizeManager->begin()->setPageTitle(page, title);
    setModified(true);
}

void RibbonCustomizeManager::setGroupVisible(RibbonGroup *group, bool visible)
{
    zvl_d_RibbonCustomizeManager->begin()->setGroupVisible(group, visible);
    setModified(true);
}

void RibbonCustomizeManager::setGroupTitle(RibbonGroup *group, const QString &title)
{
    zvl_d_RibbonCustomizeManager->begin()->setGroupTitle(group, title);
    setModified(true);
}

void RibbonCustomizeManager::apply()
{
    Q_D(RibbonCustomizeManager);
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
    zvl_d_RibbonCustomizeManager->m_engine->clearState();
    setModified(false);
}

void RibbonCustomizeManager::reset(QToolBar *toolBar)
{
    RibbonBarCustomizeEngine *engine = zvl_d_RibbonCustomizeManager->begin();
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
    if (!device || !device->isWritable()) {
        zvl_d_RibbonCustomizeManager->m_stateError = QStringLiteral("The device is not open for writing");
        qCWarning(lcZarvelRibbon, "RibbonCustomizeManager::saveStateToDevice: the device is not open for writing.");
        return false;
    }
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return saveStateToXML(&writer);
}

bool RibbonCustomizeManager::saveStateToXML(IXmlStreamWriter *xmlwriter)
{
    // A writer that has already failed (Qt's without a device, say) would
    // only drop the document.
    QString &error = zvl_d_RibbonCustomizeManager->m_stateError;
    error.clear();
    if (!xmlwriter || xmlwriter->hasError()) {
        error = xmlwriter ? QStringLiteral("The writer has already failed") : QStringLiteral("Nothing to write to");
        return false;
    }
    // Every command a custom group holds is stored by id.
    zvl_d_RibbonCustomizeManager->m_engine->registerGroupCommands();
    zvl_d_RibbonCustomizeManager->m_engine->saveState(xmlwriter);
    if (xmlwriter->hasError()) {
        error = QStringLiteral("The customization could not be written");
        return false;
    }
    return true;
}

bool RibbonCustomizeManager::loadStateFromDevice(QIODevice *device)
{
    if (!device || !device->isReadable()) {
        zvl_d_RibbonCustomizeManager->m_stateError = QStringLiteral("The device is not open for reading");
        qCWarning(lcZarvelRibbon, "RibbonCustomizeManager::loadStateFromDevice: the device is not open for reading.");
        return false;
    }
    XmlStreamReader reader(device);
    return loadStateFromXML(&reader);
}

bool RibbonCustomizeManager::loadStateFromXML(IXmlStreamReader *xmlreader)
{
    QString &error = zvl_d_RibbonCustomizeManager->m_stateError;
    error.clear();
    if (!xmlreader) {
        error = QStringLiteral("Nothing to read from");
        return false;
    }
    if (!RibbonStorage::readRoot(xmlreader, &error)) {
        qCWarning(lcZarvelRibbon, "Ribbon customization not loaded: %s", qPrintable(error));
        return false;
    }
    return zvl_d_RibbonCustomizeManager->m_engine->restoreState(xmlreader, &error);
}

QString RibbonCustomizeManager::lastStateError() const
{
    return zvl_d_RibbonCustomizeManager->m_stateError;
}
