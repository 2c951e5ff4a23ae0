// SPDX-License-Identifier: MIT
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizepages_p.h"
#include "ribbonstorage_p.h"
#include "ribbontoolbarcontents_p.h"

#include <ribbonbar.h>
#include <ribboncontrols.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>

#include <ixmlstream.h>
#include <zarvelribbonlogging_p.h>

#include <QtCore/qregularexpression.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qwidgetaction.h>

namespace
{
// Holds the customization of a ribbon and moves it between the bar and an XML stream. Three layers
// build on each other: action ids and categories, then default and current tool bar contents, then
// default and current page and group states. Page and group edits change the current state, and
// apply() makes the bar match it. Saving reads the live bar; loading a ribbon document rebuilds
// the current state, applies it and clears it. Destroyed objects are dropped from the layers
// through forget(). This limit caps how many skipped entries are logged singly.
constexpr int maxSkipReports = 20;

// The id an object would get: its object name, else its text with every
// character that is not an ASCII letter, digit or underscore replaced.
QString idCandidate(const QObject *object, const QString &text)
{
    // An object name is used unchanged. Otherwise each foreign character becomes one underscore,
    // so the text "Save &As..." gives "Save__As___". An object with neither name nor text gives an
    // empty candidate, which registerId() refuses.
    if (!object->objectName().isEmpty())
        return object->objectName();
    static const QRegularExpression other(QStringLiteral("[^a-zA-Z0-9_]"));
    QString candidate = text;
    candidate.replace(other, QStringLiteral("_"));
    return candidate;
}

// Returns the candidate if it is free, else the first free numbered form: with Copy and Copy_1
// taken, Copy gives Copy_2. Nothing is reserved here; the caller has to insert the result.
template<typename T>
QString uniqueId(const QMap<QString, T *> &ids, const QString &candidate, const char *kind)
{
    if (!ids.contains(candidate))
        return candidate;
    qCWarning(lcZarvelRibbon, "%s", qPrintable(QStringLiteral("A duplicate %1 ID '%2' has been detected.")
                                                   .arg(QLatin1String(kind), candidate)));
    for (int suffix = 1; suffix <= 65534; ++suffix) {
        const QString id = candidate + QLatin1Char('_') + QString::number(suffix);
        if (!ids.contains(id))
            return id;
    }
    // With all suffixes used, the taken candidate itself comes back. Callers must therefore check
    // the result against the map before inserting, as registerId() does.
    return candidate;
}

// The maps lead from id to object, so the way back is a walk through all entries. An empty result
// means null or not registered; the two meanings cannot clash with a real id, because registerId()
// accepts no empty one.
template<typename T>
QString idOf(const QMap<QString, T *> &ids, const T *object)
{
    if (!object)
        return QString();
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        if (it.value() == object)
            return it.key();
    }
    return QString();
}

// Registration shared by actions, pages and groups. An explicit id is taken
// when it is free; an object already registered keeps its id otherwise.
template<typename T>
bool registerId(QMap<QString, T *> &ids, T *object, const QString &id, const QString &proposal, const char *kind)
{
    const QString current = idOf(ids, object);
    // Without an explicit id an object is registered at most once: one that has an id keeps it,
    // and an empty or already taken proposal is turned down.
    if (id.isEmpty()) {
        if (!current.isEmpty() || proposal.isEmpty() || ids.contains(proposal))
            return false;
        ids.insert(proposal, object);
        return true;
    }
    if (current == id)
        return false;
    // An id held by another object is not shared: asking for Copy while it is taken registers this
    // object as Copy_1.
    const QString chosen = uniqueId(ids, id, kind);
    if (ids.contains(chosen))
        return false;
    // The old key goes, so that an object has one id and idOf() has one answer.
    if (!current.isEmpty())
        ids.remove(current);
    ids.insert(chosen, object);
    return true;
}

// The keys are compared as plain QObject addresses, since the object is usually being destroyed
// and may no longer be asked for its type. erase() returns the next position, so only the other
// branch advances.
template<typename K, typename V>
void removeKey(QMap<K *, V> &map, const QObject *object)
{
    for (auto it = map.begin(); it != map.end();) {
        if (static_cast<const QObject *>(it.key()) == object)
            it = map.erase(it);
        else
            ++it;
    }
}

template<typename T>
void removeValue(QMap<QString, T *> &map, const QObject *object)
{
    for (auto it = map.begin(); it != map.end();) {
        if (static_cast<const QObject *>(it.value()) == object)
            it = map.erase(it);
        else
            ++it;
    }
}

void removeAll(QList<QAction *> &list, const QObject *object)
{
    list.removeIf([object](const QAction *action) { return static_cast<const QObject *>(action) == object; });
}

// The group's own actions come first, followed by those of its tool bar controls. The result may
// thus hold commands that group->actions() does not list.
QList<QAction *> groupActions(RibbonGroup *group)
{
    QList<QAction *> actions = group->actions();
    // Tool bar controls hold their commands as their own actions.
    for (int i = 0, count = group->controlCount(); i < count; ++i) {
        RibbonControl *control = group->controlByIndex(i);
        if (control && control->inherits("RibbonToolBarControl"))
            actions += control->actions();
    }
    return actions;
}

// A stored customization read whole; a damaged one is reported and left
// alone, so the bar keeps what it shows.
bool readCustomization(IXmlStreamReader *reader, RibbonStorageDocument *document, QString *error)
{
    // On failure the error text is read for the log, so error must point to a string. Callers
    // return without using the document in that case.
    if (!RibbonStorage::readBody(reader, document, error)) {
        qCWarning(lcZarvelRibbon, "Ribbon customization not loaded: %s", qPrintable(*error));
        return false;
    }
    return true;
}
} // namespace

// Null counts as not custom, so a failed lookup can be passed straight in. The mark is a dynamic
// property that addPage() sets on pages it creates; deletePage() deletes only pages that carry it.
bool zvl_is_custom_page(const QObject *page)
{
    return page && page->property(ZVL_WIDGET_CUSTOM_PROPERTY).toString() == QLatin1String(ZVL_PAGE_CUSTOM_VALUE);
}

bool zvl_is_custom_group(const QObject *group)
{
    return group && group->property(ZVL_WIDGET_CUSTOM_PROPERTY).toString() == QLatin1String(ZVL_GROUP_CUSTOM_VALUE);
}

/* RibbonPageStates */

RibbonGroupState *RibbonPageStates::getGroupState(RibbonGroup *group)
{
    for (RibbonPageState &page : pages) {
        for (RibbonGroupState &state : page.groups) {
            if (state.group == group)
                return &state;
        }
    }
    return nullptr;
}

const RibbonGroupState *RibbonPageStates::getGroupState(RibbonGroup *group) const
{
    return const_cast<RibbonPageStates *>(this)->getGroupState(group);
}

RibbonPageState *RibbonPageStates::pageState(RibbonPage *page)
{
    const int index = indexOf(page);
    return index < 0 ? nullptr : &pages[index];
}

const RibbonPageState *RibbonPageStates::pageState(RibbonPage *page) const
{
    const int index = indexOf(page);
    return index < 0 ? nullptr : &pages.at(index);
}

// Gives -1 for null as well as for a page that is not in this state, so callers need no null check
// of their own.
int RibbonPageStates::indexOf(RibbonPage *page) const
{
    if (!page)
        return -1;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).page == page)
            return i;
    }
    return -1;
}

// A command a user can pick: it has a text to show and is no hosted widget,
// which can stand in one place only.
static bool zvl_is_command(const QAction *action)
{
    return action && !action->isSeparator() && !qobject_cast<const QWidgetAction *>(action)
        && !zvl_withoutAmpersands(action->text()).isEmpty();
}

/* CustomizeEngine */

CustomizeEngine::CustomizeEngine(QObject *parent)
    : QObject(parent)
{ }

CustomizeEngine::~CustomizeEngine() = default;

// Stores a name and no actions. actionsByCategory() answers this name with all registered actions,
// so the category needs no upkeep of its own.
void CustomizeEngine::addAllActionsCategory(const QString &category)
{
    m_allActionsCategory = category;
}

QString CustomizeEngine::categoryAllActions() const
{
    return m_allActionsCategory;
}

QString CustomizeEngine::getActionId(QAction *action) const
{
    return idOf(m_actionIds, action);
}

QAction *CustomizeEngine::findAction(const QString &id) const
{
    return m_actionIds.value(id, nullptr);
}

QString CustomizeEngine::generateUniqueActionId(QAction *action) const
{
    if (!action)
        return QString();
    return uniqueId(m_actionIds, idCandidate(action, action->text()), "QAction");
}

// Registers the action and watches it. An id is generated only if the caller gives none and the
// action has none yet. Otherwise the proposal stays empty, because generating one would find the
// action's own id taken and log a duplicate.
void CustomizeEngine::addAction(QAction *action, const QString &id)
{
    if (!action || action->isSeparator())
        return;
    const QString proposal = id.isEmpty() && getActionId(action).isEmpty() ? generateUniqueActionId(action) : QString();
    if (registerId(m_actionIds, action, id, proposal, "QAction")) {
        connect(action, &QObject::destroyed, this, &CustomizeEngine::actionDestroyed, Qt::UniqueConnection);
        watch(action);
    }
}

// Takes the action out of the id map and of all categories. It stays in m_watched, so its
// destruction still reaches forget() and clears what tool bars or groups hold of it.
void CustomizeEngine::removeAction(QAction *action)
{
    if (!action || action->isSeparator() || getActionId(action).isEmpty())
        return;
    removeValue(m_actionIds, action);
    // A separate list of names is walked, since removeFromCategory() erases a category that
    // becomes empty.
    const QStringList names = categories();
    for (const QString &name : names)
        removeFromCategory(name, action);
    disconnect(action, &QObject::destroyed, this, &CustomizeEngine::actionDestroyed);
}

// A category comes into being with its first action. The empty id registers an unknown action
// under a generated id and leaves a known one as it is.
void CustomizeEngine::addToCategory(const QString &category, QAction *action)
{
    if (category.isEmpty() || !action || action->isSeparator())
        return;
    m_categories[category].append(action);
    addAction(action, QString());
    watch(action);
}

void CustomizeEngine::removeFromCategory(const QString &category, QAction *action)
{
    auto it = m_categories.find(category);
    if (it == m_categories.end())
        return;
    it->removeAll(action);
    // A category without actions is dropped, so categories() does not offer it.
    if (it->isEmpty())
        m_categories.erase(it);
}

QStringList CustomizeEngine::categories() const
{
    return m_categories.keys();
}

// An empty name and the all-actions name both give every registered action, sorted by id because
// the map is. Another category keeps the order in which its actions were added, and an unknown one
// gives an empty list.
QList<QAction *> CustomizeEngine::actionsByCategory(const QString &category) const
{
    if (category.isEmpty() || category == m_allActionsCategory)
        return actionsAll();
    return m_categories.value(category);
}

QList<QAction *> CustomizeEngine::actionsAll() const
{
    return m_actionIds.values();
}

// The sender is in its destructor here, so no more than its address is used.
void CustomizeEngine::actionDestroyed()
{
    if (QObject *object = sender())
        forget(object);
}

// The set ensures one connection per object, since Qt::UniqueConnection does not work with a
// lambda. forget() is virtual, so the cleanup of the most derived class runs and then passes on to
// its bases.
void CustomizeEngine::watch(QObject *object)
{
    if (!object || m_watched.contains(object))
        return;
    m_watched.insert(object);
    connect(object, &QObject::destroyed, this, [this](QObject *gone) { forget(gone); });
}

// The object is being destroyed: its address may be compared, but it must not be used as an action
// any more. Dropping it from m_watched matters too, as a new object at the same address could
// otherwise never be watched.
void CustomizeEngine::forget(QObject *object)
{
    m_watched.remove(object);
    removeValue(m_actionIds, object);
    for (auto it = m_categories.begin(); it != m_categories.end();) {
        removeAll(*it, object);
        if (it->isEmpty())
            it = m_categories.erase(it);
        else
            ++it;
    }
}

/* ToolBarCustomizeEngine */

ToolBarCustomizeEngine::ToolBarCustomizeEngine(QObject *parent)
    : CustomizeEngine(parent)
{ }

ToolBarCustomizeEngine::~ToolBarCustomizeEngine() = default;

// Takes the snapshot once. A later call for the same tool bar is ignored, so the default is not
// overwritten by customized contents. Order and hidden actions are kept in two maps under the same
// key.
void ToolBarCustomizeEngine::addDefaultToolBar(QToolBar *toolBar)
{
    if (!toolBar || m_defaultToolBars.contains(toolBar))
        return;
    QList<QAction *> hidden;
    m_defaultToolBars.insert(toolBar, toolBarActions(toolBar));
    RibbonToolBarContents::actions(toolBar, &hidden);
    m_defaultHidden.insert(toolBar, hidden);
    watch(toolBar);
}

QMap<QToolBar *, QList<QAction *>> ToolBarCustomizeEngine::defaultToolBars() const
{
    return m_defaultToolBars;
}

// Tries object names first and window titles second, in the same order in which
// fillQuickAccessBar() chooses the name to store. A warning is logged after each round without a
// match, so a hit by title still leaves one.
QToolBar *ToolBarCustomizeEngine::findDefaultToolBar(const QString &name) const
{
    for (auto it = m_defaultToolBars.cbegin(); it != m_defaultToolBars.cend(); ++it) {
        if (it.key()->objectName() == name)
            return it.key();
    }
    qCWarning(lcZarvelRibbon,
              "ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar named '%s', trying to match "
              "using 'windowTitle' instead.",
              name.toLocal8Bit().constData());
    for (auto it = m_defaultToolBars.cbegin(); it != m_defaultToolBars.cend(); ++it) {
        if (it.key()->windowTitle() == name)
            return it.key();
    }
    qCWarning(lcZarvelRibbon,
              "ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar with matching 'windowTitle' "
              "(looking for '%s').",
              name.toLocal8Bit().constData());
    return nullptr;
}

// Reading has a side effect: the commands get ids, by which a document can name them later. Null
// entries pass through, as both calls ignore them.
QList<QAction *> ToolBarCustomizeEngine::toolBarActions(QToolBar *toolBar)
{
    const QList<QAction *> actions = RibbonToolBarContents::actions(toolBar);
    for (QAction *action : actions) {
        addAction(action, QString());
        watch(action);
    }
    return actions;
}

// A tool bar that was never recorded gives an empty list, the same as one whose entries were all
// removed.
QList<QAction *> ToolBarCustomizeEngine::actionsToolBar(QToolBar *toolBar, bool isDefault) const
{
    return (isDefault ? m_defaultToolBars : m_currentToolBars).value(toolBar);
}

QList<QAction *> ToolBarCustomizeEngine::hiddenActionsToolBar(QToolBar *toolBar, bool isDefault) const
{
    return (isDefault ? m_defaultHidden : m_currentHidden).value(toolBar);
}

// Changes the tool bar itself and leaves the current lists alone; those are set by
// setCurrentToolBar().
void ToolBarCustomizeEngine::setToolBar(QToolBar *toolBar, const QList<QAction *> &actions,
                                        const QList<QAction *> &hidden)
{
    RibbonToolBarContents::setActions(toolBar, actions, hidden);
}

// Changes the current list only; the tool bar follows when the state is applied. With three
// entries the indexes 0 to 3 are accepted, and 3 appends. A null action is allowed and becomes an
// entry of its own.
bool ToolBarCustomizeEngine::insertToolBarAction(QToolBar *toolBar, QAction *action, int index)
{
    if (!toolBar)
        return false;
    QList<QAction *> &list = m_currentToolBars[toolBar];
    watch(toolBar);
    if (index < 0 || index > list.size()) {
        qCWarning(lcZarvelRibbon, "ToolBarCustomizeEngine::insertAction: index %d is outside 0..%d.", index,
                  int(list.size()));
        return false;
    }
    if (action) {
        watch(action);
        addAction(action, QString());
    }
    list.insert(index, action);
    return true;
}

bool ToolBarCustomizeEngine::removeToolBarActionAt(QToolBar *toolBar, int index)
{
    auto it = m_currentToolBars.find(toolBar);
    if (it == m_currentToolBars.end() || index < 0 || index >= it->size()) {
        qCWarning(lcZarvelRibbon, "ToolBarCustomizeEngine::removeActionAt: index %d is outside the list.", index);
        return false;
    }
    QAction *action = it->takeAt(index);
    // An action that is listed twice keeps its hidden mark until its last entry is gone.
    if (action && !it->contains(action))
        m_currentHidden[toolBar].removeAll(action);
    return true;
}

bool ToolBarCustomizeEngine::containsToolBarAction(QToolBar *toolBar, QAction *action) const
{
    return m_currentToolBars.value(toolBar).contains(action);
}

// Order and hidden actions are replaced together, so the two maps describe the same contents. The
// tool bar and its actions are watched, because both lists keep plain pointers that forget() has
// to remove.
void ToolBarCustomizeEngine::setCurrentToolBar(QToolBar *toolBar, const QList<QAction *> &actions,
                                               const QList<QAction *> &hidden)
{
    if (!toolBar)
        return;
    watch(toolBar);
    for (QAction *action : actions)
        watch(action);
    m_currentToolBars.insert(toolBar, actions);
    m_currentHidden.insert(toolBar, hidden);
}

// Copies the default to the current lists without touching the tool bar itself. A tool bar with no
// recorded default ends up with empty lists.
void ToolBarCustomizeEngine::resetToolBar(QToolBar *toolBar)
{
    if (!toolBar)
        return;
    setCurrentToolBar(toolBar, m_defaultToolBars.value(toolBar), m_defaultHidden.value(toolBar));
}

// The first category wins; a later call for the same tool bar changes nothing.
void ToolBarCustomizeEngine::addToCategory(const QString &category, QToolBar *toolBar)
{
    if (category.isEmpty() || !toolBar || m_toolBarCategories.contains(toolBar))
        return;
    m_toolBarCategories.insert(toolBar, category);
    watch(toolBar);
}

QList<QToolBar *> ToolBarCustomizeEngine::toolBarsByCategory(const QString &category) const
{
    QList<QToolBar *> result;
    for (auto it = m_toolBarCategories.cbegin(); it != m_toolBarCategories.cend(); ++it) {
        if (it.value() == category)
            result.append(it.key());
    }
    return result;
}

// Makes the live contents the current ones. The first call gives the order and registers the
// commands, the second is there for the hidden list alone.
void ToolBarCustomizeEngine::captureToolBar(QToolBar *toolBar)
{
    if (!toolBar)
        return;
    QList<QAction *> hidden;
    const QList<QAction *> actions = toolBarActions(toolBar);
    RibbonToolBarContents::actions(toolBar, &hidden);
    setCurrentToolBar(toolBar, actions, hidden);
}

void ToolBarCustomizeEngine::clearCurrentToolBars()
{
    m_currentToolBars.clear();
    m_currentHidden.clear();
}

// Reads the live tool bars and not the current lists, so edits that have not been applied are not
// stored. Only tool bars with a recorded default are considered.
void ToolBarCustomizeEngine::fillQuickAccessBar(RibbonStorageDocument *document) const
{
    for (auto it = m_defaultToolBars.cbegin(); it != m_defaultToolBars.cend(); ++it) {
        QToolBar *toolBar = it.key();
        // A tool bar without a command list has nothing the user customized.
        if (!RibbonToolBarContents::isCustomizable(toolBar))
            continue;
        RibbonStorageDocument::ToolBar stored;
        stored.title = toolBar->objectName();
        if (stored.title.isEmpty()) {
            qCWarning(lcZarvelRibbon,
                      "ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QToolBar %p '%s', "
                      "using 'windowTitle' instead",
                      static_cast<void *>(toolBar), toolBar->windowTitle().toLocal8Bit().constData());
            stored.title = toolBar->windowTitle();
        }
        QList<QAction *> hidden;
        const QList<QAction *> actions = RibbonToolBarContents::actions(toolBar, &hidden);
        for (QAction *action : actions) {
            RibbonStorageDocument::Action entry;
            // A null entry is stored with an empty nameId, which restoreQuickAccessBar() turns
            // back into null, so the entries around it keep their places.
            if (action) {
                entry.nameId = getActionId(action);
                if (entry.nameId.isEmpty()) {
                    qCWarning(lcZarvelRibbon,
                              "ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QAction "
                              "%p '%s', using 'text' instead",
                              static_cast<void *>(action), action->text().toLocal8Bit().constData());
                    entry.nameId = action->text();
                }
                entry.visible = !hidden.contains(action);
            }
            stored.actions.append(entry);
        }
        document->toolBars.append(stored);
    }
}

// The count goes on past the limit, so that endSkipReport() can sum up the rest: of 25 skipped
// entries, 20 are logged here and one line reports 5 more.
void ToolBarCustomizeEngine::reportSkipped(const QString &message)
{
    if (++m_skipped <= maxSkipReports)
        qCWarning(lcZarvelRibbon, "Ribbon customization: %s", qPrintable(message));
}

void ToolBarCustomizeEngine::endSkipReport()
{
    if (m_skipped > maxSkipReports)
        qCWarning(lcZarvelRibbon, "Ribbon customization: %d more entries were left out.", m_skipped - maxSkipReports);
    m_skipped = 0;
}

// Fills the current lists and leaves applying to the caller. Tool bars that the document does not
// mention keep the lists they have.
void ToolBarCustomizeEngine::restoreQuickAccessBar(const RibbonStorageDocument &document)
{
    for (const RibbonStorageDocument::ToolBar &stored : document.toolBars) {
        QToolBar *toolBar = findDefaultToolBar(stored.title);
        if (!toolBar)
            continue;
        QList<QAction *> actions;
        QList<QAction *> hidden;
        for (const RibbonStorageDocument::Action &entry : stored.actions) {
            // Dealt with before the duplicate check, so a tool bar may hold several null entries
            // but a command only once.
            if (entry.nameId.isEmpty()) {
                actions.append(nullptr);
                continue;
            }
            QAction *action = findAction(entry.nameId);
            if (!action) {
                reportSkipped(QStringLiteral("no command has the id '%1'; it is left out.").arg(entry.nameId));
                continue;
            }
            if (actions.contains(action)) {
                reportSkipped(QStringLiteral("the command '%1' is listed twice; the second is left out.")
                                  .arg(entry.nameId));
                continue;
            }
            actions.append(action);
            if (!entry.visible)
                hidden.append(action);
        }
        setCurrentToolBar(toolBar, actions, hidden);
    }
}

bool ToolBarCustomizeEngine::saveState(IXmlStreamWriter *writer) const
{
    if (!writer)
        return false;
    RibbonStorageDocument document;
    fillQuickAccessBar(&document);
    RibbonStorage::write(writer, document);
    return true;
}

// Nothing is changed when reading fails. The error pointer must not be null, since the failure
// report reads it.
bool ToolBarCustomizeEngine::restoreState(IXmlStreamReader *reader, QString *error)
{
    RibbonStorageDocument document;
    if (!readCustomization(reader, &document, error))
        return false;
    beginSkipReport();
    restoreQuickAccessBar(document);
    endSkipReport();
    // Applies each tool bar that has a current list, including one set earlier that the document
    // does not name.
    for (auto it = m_currentToolBars.cbegin(); it != m_currentToolBars.cend(); ++it)
        setToolBar(it.key(), it.value(), m_currentHidden.value(it.key()));
    return true;
}

// The object can be a tool bar, and so a key, or an action, and so a list entry. Its type can no
// longer be asked during destruction, so both are tried in all maps before the base class clears
// ids and categories.
void ToolBarCustomizeEngine::forget(QObject *object)
{
    removeKey(m_toolBarCategories, object);
    removeKey(m_defaultToolBars, object);
    removeKey(m_defaultHidden, object);
    removeKey(m_currentToolBars, object);
    removeKey(m_currentHidden, object);
    for (auto *map : { &m_defaultToolBars, &m_defaultHidden, &m_currentToolBars, &m_currentHidden }) {
        for (QList<QAction *> &list : *map)
            removeAll(list, object);
    }
    CustomizeEngine::forget(object);
}

/* RibbonBarCustomizeEngine */

RibbonBarCustomizeEngine::RibbonBarCustomizeEngine(QObject *parent, RibbonBar *ribbonBar)
    : ToolBarCustomizeEngine(parent)
    , m_ribbonBar(ribbonBar)
{ }

RibbonBarCustomizeEngine::~RibbonBarCustomizeEngine()
{
    // Pages and groups made here and never placed belong to no one else.
    destroyUnplacedCustom(m_currentState);
    // Widgets that apply() took off the bar and that still have no parent are deleted here; one
    // with a parent is left to that parent. They are collected first, each once.
    QList<QWidget *> orphans;
    for (const QPointer<QWidget> &widget : std::as_const(m_takenOff)) {
        if (widget && !widget->parent() && !orphans.contains(widget))
            orphans.append(widget);
    }
    m_takenOff.clear();
    qDeleteAll(orphans);
}

// Collects first and empties the state before deleting, because a deletion runs forget(), which
// edits the state lists. Objects with a parent are left alone, as they sit in a bar or a page.
void RibbonBarCustomizeEngine::destroyUnplacedCustom(RibbonPageStates &states)
{
    QList<QObject *> unplaced;
    for (const RibbonPageState &page : std::as_const(states.pages)) {
        for (const RibbonGroupState &group : page.groups) {
            if (group.group && zvl_is_custom_group(group.group) && !group.group->parent())
                unplaced.append(group.group);
        }
        if (page.page && zvl_is_custom_page(page.page) && !page.page->parent())
            unplaced.append(page.page);
    }
    states.pages.clear();
    qDeleteAll(unplaced);
}

RibbonBar *RibbonBarCustomizeEngine::ribbonBar() const
{
    return m_ribbonBar;
}

QString RibbonBarCustomizeEngine::pageId(RibbonPage *page) const
{
    return idOf(m_pageIds, page);
}

QString RibbonBarCustomizeEngine::groupId(RibbonGroup *group) const
{
    return idOf(m_groupIds, group);
}

QString RibbonBarCustomizeEngine::generateUniquePageId(RibbonPage *page) const
{
    if (!page)
        return QString();
    return uniqueId(m_pageIds, idCandidate(page, page->title()), "Zarvel::RibbonPage");
}

QString RibbonBarCustomizeEngine::generateUniqueGroupId(RibbonGroup *group) const
{
    if (!group)
        return QString();
    return uniqueId(m_groupIds, idCandidate(group, group->title()), "Zarvel::RibbonGroup");
}

// Follows the same rule as addAction(): an empty id asks for a generated one and leaves an
// existing id alone, while a given id replaces it.
void RibbonBarCustomizeEngine::setPageId(RibbonPage *page, const QString &id)
{
    if (!page)
        return;
    const QString proposal = id.isEmpty() && pageId(page).isEmpty() ? generateUniquePageId(page) : QString();
    if (registerId(m_pageIds, page, id, proposal, "Zarvel::RibbonPage"))
        watch(page);
}

void RibbonBarCustomizeEngine::setGroupId(RibbonGroup *group, const QString &id)
{
    if (!group)
        return;
    const QString proposal = id.isEmpty() && groupId(group).isEmpty() ? generateUniqueGroupId(group) : QString();
    if (registerId(m_groupIds, group, id, proposal, "Zarvel::RibbonGroup"))
        watch(group);
}

// Ids take precedence over titles. The title is accepted because fillDocument() stores it for a
// page without an id. Among pages of equal title the first in id order wins.
RibbonPage *RibbonBarCustomizeEngine::pageById(const QString &id) const
{
    if (RibbonPage *page = m_pageIds.value(id, nullptr))
        return page;
    for (RibbonPage *page : m_pageIds) {
        if (page && page->title() == id)
            return page;
    }
    return nullptr;
}

// Looks up ids first and titles second, like pageById(), to match what fillDocument() stores for
// groups.
RibbonGroup *RibbonBarCustomizeEngine::groudById(const QString &id) const
{
    if (RibbonGroup *group = m_groupIds.value(id, nullptr))
        return group;
    for (RibbonGroup *group : m_groupIds) {
        if (group && group->title() == id)
            return group;
    }
    return nullptr;
}

// A page keeps the first category it is given. The name is taken as it is, without the ampersand
// removal done for groups.
void RibbonBarCustomizeEngine::addToCategory(const QString &category, RibbonPage *page)
{
    if (category.isEmpty() || !page || m_pageCategories.contains(page))
        return;
    m_pageCategories.insert(page, category);
    watch(page);
}

// A group keeps its first category. Ampersands are removed, so "&Clipboard" and "Clipboard" are
// one category. The group's actions that have a text go into the action category of the same name.
void RibbonBarCustomizeEngine::addToCategory(const QString &category, RibbonGroup *group)
{
    if (category.isEmpty() || !group)
        return;
    QString name = category;
    name.remove(QLatin1Char('&'));
    if (m_groupCategories.contains(group))
        return;
    m_groupCategories.insert(group, name);
    watch(group);
    for (QAction *action : groupActions(group)) {
        if (!action->text().isEmpty())
            CustomizeEngine::addToCategory(name, action);
    }
}

QList<RibbonPage *> RibbonBarCustomizeEngine::pagesByCategory(const QString &category) const
{
    QList<RibbonPage *> result;
    for (auto it = m_pageCategories.cbegin(); it != m_pageCategories.cend(); ++it) {
        if (it.value() == category)
            result.append(it.key());
    }
    return result;
}

QList<RibbonGroup *> RibbonBarCustomizeEngine::groupsByCategory(const QString &category) const
{
    QList<RibbonGroup *> result;
    for (auto it = m_groupCategories.cbegin(); it != m_groupCategories.cend(); ++it) {
        if (it.value() == category)
            result.append(it.key());
    }
    return result;
}

// In this and the following getters isDefault picks the snapshot made by setDefaultState();
// otherwise the editable current state answers. Neither reads the bar itself.
QList<RibbonPage *> RibbonBarCustomizeEngine::pages(bool isDefault) const
{
    QList<RibbonPage *> result;
    for (const RibbonPageState &state : (isDefault ? m_defaultState : m_currentState).pages)
        result.append(state.page);
    return result;
}

QList<RibbonGroup *> RibbonBarCustomizeEngine::pageGroups(RibbonPage *page, bool isDefault) const
{
    QList<RibbonGroup *> result;
    if (const RibbonPageState *state = (isDefault ? m_defaultState : m_currentState).pageState(page)) {
        for (const RibbonGroupState &group : state->groups)
            result.append(group.group);
    }
    return result;
}

// False means either hidden or not part of that state; pages() tells the two apart.
bool RibbonBarCustomizeEngine::isPageVisible(RibbonPage *page, bool isDefault) const
{
    const RibbonPageState *state = (isDefault ? m_defaultState : m_currentState).pageState(page);
    return state && state->visible;
}

QString RibbonBarCustomizeEngine::pageTitle(RibbonPage *page, bool isDefault) const
{
    const RibbonPageState *state = (isDefault ? m_defaultState : m_currentState).pageState(page);
    return state ? state->title : QString();
}

// Ignored for a page that is not in the current state. The page itself changes only when apply()
// runs.
void RibbonBarCustomizeEngine::setPageVisible(RibbonPage *page, bool visible)
{
    if (RibbonPageState *state = m_currentState.pageState(page))
        state->visible = visible;
}

void RibbonBarCustomizeEngine::setPageTitle(RibbonPage *page, const QString &title)
{
    if (RibbonPageState *state = m_currentState.pageState(page))
        state->title = title;
}

bool RibbonBarCustomizeEngine::isGroupVisible(RibbonGroup *group, bool isDefault) const
{
    const RibbonGroupState *state = (isDefault ? m_defaultState : m_currentState).getGroupState(group);
    return state && state->visible;
}

QString RibbonBarCustomizeEngine::groupTitle(RibbonGroup *group, bool isDefault) const
{
    const RibbonGroupState *state = (isDefault ? m_defaultState : m_currentState).getGroupState(group);
    return state ? state->title : QString();
}

QList<QAction *> RibbonBarCustomizeEngine::actionsGroup(RibbonGroup *group, bool isDefault) const
{
    const RibbonGroupState *state = (isDefault ? m_defaultState : m_currentState).getGroupState(group);
    return state ? state->actions : QList<QAction *>();
}

void RibbonBarCustomizeEngine::setGroupVisible(RibbonGroup *group, bool visible)
{
    if (RibbonGroupState *state = m_currentState.getGroupState(group))
        state->visible = visible;
}

void RibbonBarCustomizeEngine::setGroupTitle(RibbonGroup *group, const QString &title)
{
    if (RibbonGroupState *state = m_currentState.getGroupState(group))
        state->title = title;
}

// The group must be in the current state; an index equal to the number of actions appends.
// applyGroups() writes commands back to custom groups only, so an edit to another group's list
// does not reach the bar.
bool RibbonBarCustomizeEngine::insertAction(RibbonGroup *group, QAction *action, int index)
{
    RibbonGroupState *state = m_currentState.getGroupState(group);
    if (!state || !action)
        return false;
    if (index < 0 || index > state->actions.size()) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::insertAction: index %d is outside 0..%d.", index,
                  int(state->actions.size()));
        return false;
    }
    watch(action);
    // A stored custom group names its commands by id.
    if (zvl_is_command(action) && getActionId(action).isEmpty())
        addAction(action, QString());
    state->actions.insert(index, action);
    return true;
}

// Null entries are left out. Commands without an id get one on the way, because a custom group is
// stored by the ids of its commands.
void RibbonBarCustomizeEngine::appendActions(RibbonGroup *group, const QList<QAction *> &actions)
{
    RibbonGroupState *state = m_currentState.getGroupState(group);
    if (!state)
        return;
    for (QAction *action : actions) {
        if (action) {
            watch(action);
            if (zvl_is_command(action) && getActionId(action).isEmpty())
                addAction(action, QString());
            state->actions.append(action);
        }
    }
}

void RibbonBarCustomizeEngine::clearActions(RibbonGroup *group)
{
    if (RibbonGroupState *state = m_currentState.getGroupState(group))
        state->actions.clear();
}

bool RibbonBarCustomizeEngine::removeActionAt(RibbonGroup *group, int index)
{
    RibbonGroupState *state = m_currentState.getGroupState(group);
    if (!state)
        return false;
    if (index < 0 || index >= state->actions.size()) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::removeActionAt: index %d is outside the list.", index);
        return false;
    }
    state->actions.removeAt(index);
    return true;
}

bool RibbonBarCustomizeEngine::containsAction(RibbonGroup *group, QAction *action) const
{
    const RibbonGroupState *state = m_currentState.getGroupState(group);
    return state && state->actions.contains(action);
}

// The new page exists in the current state only and has no parent until apply() puts it on the
// bar. Until then deletePage() and clearState() destroy it, so a pointer to it must not be kept
// beyond those calls.
RibbonPage *RibbonBarCustomizeEngine::createPage(const QString &title, int index)
{
    return addPage(m_currentState, title, true, nullptr, index);
}

RibbonGroup *RibbonBarCustomizeEngine::createGroup(RibbonPage *page, const QString &title, int index)
{
    return addGroup(m_currentState, page, title, true, nullptr, index);
}

// With a null page a new custom one is created and marked; otherwise the given page is entered,
// which fails if the state already holds it. An index below 0 or at or beyond the number of pages
// appends.
RibbonPage *RibbonBarCustomizeEngine::addPage(RibbonPageStates &states, const QString &title, bool visible,
                                              RibbonPage *page, int index)
{
    if (page && states.indexOf(page) != -1) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::addPage: the page '%s' is already in the state.",
                  qPrintable(page->title()));
        return nullptr;
    }
    if (!page) {
        page = new RibbonPage;
        page->setTitle(title);
        page->setProperty(ZVL_WIDGET_CUSTOM_PROPERTY, QStringLiteral(ZVL_PAGE_CUSTOM_VALUE));
    }
    // Comes after setTitle(), since the generated id is taken from the title when the page has no
    // object name.
    setPageId(page, QString());
    watch(page);
    RibbonPageState state;
    state.page = page;
    state.visible = visible;
    state.title = title;
    if (index < 0 || index >= states.pages.size())
        states.pages.append(state);
    else
        states.pages.insert(index, state);
    return page;
}

// The page must already be in the state, else the result is null. A group may occur once in the
// whole state, not just once per page. The new entry has no actions; callers add them where they
// are needed.
RibbonGroup *RibbonBarCustomizeEngine::addGroup(RibbonPageStates &states, RibbonPage *page, const QString &title,
                                                bool visible, RibbonGroup *group, int index)
{
    RibbonPageState *pageState = states.pageState(page);
    if (!pageState)
        return nullptr;
    if (group && states.getGroupState(group)) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::addGroup: the group '%s' is already in the state.",
                  qPrintable(group->title()));
        return nullptr;
    }
    if (!group) {
        group = new RibbonGroup;
        group->setTitle(title);
        group->setProperty(ZVL_WIDGET_CUSTOM_PROPERTY, QStringLiteral(ZVL_GROUP_CUSTOM_VALUE));
    }
    setGroupId(group, QString());
    watch(group);
    RibbonGroupState state;
    state.group = group;
    state.visible = visible;
    state.title = title;
    if (index < 0 || index >= pageState->groups.size())
        pageState->groups.append(state);
    else
        pageState->groups.insert(index, state);
    return group;
}

// Rebuilds the state from the given pages. The old entries are dropped without deleting anything,
// so custom objects that were never placed have to be destroyed beforehand, as clearState() does.
void RibbonBarCustomizeEngine::addPageList(RibbonPageStates &states, const QList<RibbonPage *> &pages)
{
    states.pages.clear();
    for (RibbonPage *page : pages) {
        if (!page)
            continue;
        addPage(states, page->title(), page->isVisible(), page, -1);
        addGroupList(states, page, page->groups());
    }
}

void RibbonBarCustomizeEngine::addGroupList(RibbonPageStates &states, RibbonPage *page,
                                            const QList<RibbonGroup *> &groups)
{
    RibbonPageState *pageState = states.pageState(page);
    if (!pageState)
        return;
    for (RibbonGroup *group : groups) {
        if (!group)
            continue;
        setGroupId(group, QString());
        watch(group);
        RibbonGroupState state;
        state.group = group;
        // isHidden() reports the group's own flag. isVisible() would also be false for a group
        // whose page is not being shown.
        state.visible = !group->isHidden();
        state.title = group->title();
        state.actions = groupActions(group);
        for (QAction *action : std::as_const(state.actions))
            watch(action);
        pageState->groups.append(state);
    }
}

// The entry goes before the object, because the deletion runs forget() on the same lists. A group
// with a parent still sits on a page; it only leaves the state here, and apply() takes it off.
void RibbonBarCustomizeEngine::deleteGroup(RibbonPage *page, int index)
{
    RibbonPageState *pageState = m_currentState.pageState(page);
    if (!pageState || index < 0 || index >= pageState->groups.size())
        return;
    RibbonGroup *group = pageState->groups.at(index).group;
    pageState->groups.removeAt(index);
    if (group && zvl_is_custom_group(group) && !group->parent())
        delete group;
}

void RibbonBarCustomizeEngine::deletePage(RibbonPage *page)
{
    const int index = m_currentState.indexOf(page);
    if (index < 0)
        return;
    // deleteGroup() changes only this page's group list, so index stays valid. Removing position 0
    // again and again empties the list.
    while (!m_currentState.pages.at(index).groups.isEmpty())
        deleteGroup(page, 0);
    m_currentState.pages.removeAt(index);
    // A page that is on the bar has a parent and survives; apply() removes it from there later.
    if (zvl_is_custom_page(page) && !page->parent())
        delete page;
}

void RibbonBarCustomizeEngine::deletePages()
{
    while (!m_currentState.pages.isEmpty()) {
        RibbonPage *page = m_currentState.pages.constFirst().page;
        if (page) {
            deletePage(page);
        } else {
            // deletePage() cannot find an entry without a page, so it is removed directly;
            // otherwise the loop would not end.
            m_currentState.pages.removeFirst();
        }
    }
}

// The target is the position after the move: taking 0 to 2 in A, B, C gives B, C, A. Both
// positions must exist, so 3 is refused here.
bool RibbonBarCustomizeEngine::movePage(int from, int to)
{
    const int count = int(m_currentState.pages.size());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::movePage: %d to %d is outside 0..%d.", from, to,
                  count - 1);
        return false;
    }
    if (from != to)
        m_currentState.pages.move(from, to);
    return true;
}

// Moves a group within one page, with positions counted as in movePage(). A page outside the
// current state gives false.
bool RibbonBarCustomizeEngine::moveGroup(RibbonPage *page, int from, int to)
{
    RibbonPageState *state = m_currentState.pageState(page);
    if (!state)
        return false;
    const int count = int(state->groups.size());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        qCWarning(lcZarvelRibbon, "RibbonBarCustomizeEngine::moveGroup: %d to %d is outside 0..%d.", from, to,
                  count - 1);
        return false;
    }
    if (from != to)
        state->groups.move(from, to);
    return true;
}

// Records what the bar holds at this moment, so it has to run before a customization is applied. A
// second call rebuilds the page states, while addDefaultToolBar() keeps its first snapshot.
void RibbonBarCustomizeEngine::setDefaultState()
{
    if (!m_ribbonBar)
        return;
    addPageList(m_defaultState, m_ribbonBar->pages());
    if (RibbonQuickAccessBar *bar = m_ribbonBar->quickAccessBar())
        addDefaultToolBar(bar);
    m_hasDefaultState = true;
}

bool RibbonBarCustomizeEngine::hasDefaultState() const
{
    return m_hasDefaultState;
}

// Copies the live bar into the current state as the starting point for edits. It does nothing
// while pages or tool bar lists are present, as that would overwrite an edit in progress.
void RibbonBarCustomizeEngine::updateState()
{
    if (!m_currentState.isEmpty() || hasCurrentToolBars() || !m_ribbonBar)
        return;
    if (RibbonQuickAccessBar *bar = m_ribbonBar->quickAccessBar())
        captureToolBar(bar);
    addPageList(m_currentState, m_ribbonBar->pages());
}

// Ends an edit without touching the bar. Custom pages and groups that were created but never
// placed are destroyed along with it.
void RibbonBarCustomizeEngine::clearState()
{
    clearCurrentToolBars();
    deletePages();
}

// The current pages are deleted first, so that custom ones that were never placed are destroyed
// and not just lost by the assignment. The bar changes only with the next apply().
void RibbonBarCustomizeEngine::resetPages()
{
    deletePages();
    m_currentState = m_defaultState;
}

// Makes the bar match the current state, which updateState() must have filled: with an empty state
// all pages would leave the bar. Pages come before groups, because applyPages() saves wanted
// groups from a custom page that is about to go, and applyGroups() then places them.
void RibbonBarCustomizeEngine::apply()
{
    if (!m_ribbonBar)
        return;
    m_ribbonBar->beginUpdate();
    if (RibbonQuickAccessBar *bar = m_ribbonBar->quickAccessBar())
        setToolBar(bar, actionsToolBar(bar, false), hiddenActionsToolBar(bar, false));
    applyPages();
    applyGroups();
    m_ribbonBar->endUpdate();
}

// Remembers a widget that was detached and not deleted, as a later apply() may put it back.
// Entries of destroyed widgets are cleared out first, so the list does not keep growing.
void RibbonBarCustomizeEngine::takenOff(QWidget *widget)
{
    m_takenOff.removeIf([](const QPointer<QWidget> &held) { return held.isNull(); });
    if (!m_takenOff.contains(widget))
        m_takenOff.append(widget);
}

void RibbonBarCustomizeEngine::applyPages()
{
    RibbonBar *bar = m_ribbonBar;
    const int currentIndex = bar->currentPageIndex();
    const QList<RibbonPage *> wanted = pages(false);
    // The bar is refilled only when its pages or their order differ; titles and visibility are set
    // in either case. Suppose it holds the ordinary pages A, B, C and the state wants C, A: all
    // three are detached, B is remembered by takenOff(), then C and A are added.
    if (wanted != bar->pages()) {
        const QList<RibbonPage *> live = bar->pages();
        for (RibbonPage *page : live) {
            if (!wanted.contains(page) && zvl_is_custom_page(page)) {
                // Its groups die with it, save those the state puts elsewhere.
                const QList<RibbonGroup *> groups = page->groups();
                for (RibbonGroup *group : groups) {
                    if (m_currentState.getGroupState(group))
                        page->detachGroup(group);
                }
                bar->removePage(page);
            } else {
                bar->detachPage(page);
                if (!wanted.contains(page))
                    takenOff(page);
            }
        }
        for (RibbonPage *page : wanted)
            bar->addPage(page);
    }
    // Destroying what the state no longer holds edits the state's lists;
    // walk a copy.
    const QList<RibbonPageState> states = m_currentState.pages;
    for (const RibbonPageState &state : states) {
        state.page->setTitle(state.title);
        state.page->setVisible(state.visible);
    }
    // The position is restored and not the page that was there, and only if a visible page now
    // stands at it.
    if (currentIndex != -1) {
        RibbonPage *page = bar->page(currentIndex);
        if (page && page->isVisible())
            bar->setCurrentPageIndex(currentIndex);
    }
}

// Runs after applyPages(), when the wanted pages are on the bar. A page's groups are taken off and
// added again only if they differ from the state in content or order; visibility and titles are
// set each time.
void RibbonBarCustomizeEngine::applyGroups()
{
    const QList<RibbonPageState> states = m_currentState.pages;
    for (const RibbonPageState &pageState : states) {
        RibbonPage *page = pageState.page;
        QList<RibbonGroup *> wanted;
        for (const RibbonGroupState &state : pageState.groups)
            wanted.append(state.group);
        if (wanted != page->groups()) {
            const QList<RibbonGroup *> live = page->groups();
            for (RibbonGroup *group : live) {
                if (!wanted.contains(group) && zvl_is_custom_group(group)) {
                    page->removeGroup(group);
                } else {
                    page->detachGroup(group);
                    if (!wanted.contains(group))
                        takenOff(group);
                }
            }
            for (RibbonGroup *group : std::as_const(wanted)) {
                // A group moved here from another page leaves that page first.
                if (RibbonPage *other = qobject_cast<RibbonPage *>(group->parentWidget()); other && other != page)
                    other->detachGroup(group);
                page->addGroup(group);
            }
        }
        for (const RibbonGroupState &state : pageState.groups) {
            state.group->setVisible(state.visible);
            state.group->setTitle(state.title);
            // Only custom groups take their commands from the state. Other groups keep the
            // commands they have.
            if (zvl_is_custom_group(state.group)) {
                state.group->clear();
                for (QAction *action : state.actions)
                    state.group->addAction(action);
            }
        }
    }
}

// Gives ids to the pages, groups and commands on the bar, so that a document can refer to them.
// Objects that have an id keep it. restoreDocument() needs this before its first lookup.
void RibbonBarCustomizeEngine::registerLiveObjects()
{
    if (!m_ribbonBar)
        return;
    for (RibbonPage *page : m_ribbonBar->pages()) {
        setPageId(page, QString());
        for (RibbonGroup *group : page->groups())
            setGroupId(group, QString());
    }
    if (RibbonQuickAccessBar *bar = m_ribbonBar->quickAccessBar())
        toolBarActions(bar);
    registerGroupCommands();
}

// Registers commands without an id. Separators, hosted widgets and actions without text are left
// out, since zvl_is_command() rejects them.
void RibbonBarCustomizeEngine::registerGroupCommands()
{
    if (!m_ribbonBar)
        return;
    const auto registerCommand = [this](QAction *action) {
        if (zvl_is_command(action) && getActionId(action).isEmpty())
            addAction(action, QString());
    };
    for (RibbonPage *page : m_ribbonBar->pages()) {
        if (!page)
            continue;
        for (RibbonGroup *group : page->groups()) {
            if (!group)
                continue;
            const QList<QAction *> actions = group->actions();
            for (QAction *action : actions)
                registerCommand(action);
        }
    }
    // Commands a custom group was given that no group of the bar shows.
    for (const RibbonPageState &page : std::as_const(m_currentState.pages)) {
        for (const RibbonGroupState &group : page.groups) {
            for (QAction *action : group.actions)
                registerCommand(action);
        }
    }
}

// Describes the live bar and not the current state, so an edit has to be applied before it can be
// stored. Objects without an id are stored under their title, which pageById() and groudById()
// accept as well.
void RibbonBarCustomizeEngine::fillDocument(RibbonStorageDocument *document) const
{
    fillQuickAccessBar(document);
    if (!m_ribbonBar)
        return;
    for (RibbonPage *page : m_ribbonBar->pages()) {
        if (!page)
            continue;
        RibbonStorageDocument::Page stored;
        stored.custom = zvl_is_custom_page(page);
        stored.nameId = pageId(page);
        if (stored.nameId.isEmpty()) {
            if (!stored.custom)
                qCWarning(lcZarvelRibbon,
                          "RibbonBarCustomizeEngine::saveState(): 'pageId' not set for RibbonPage %p '%s', using "
                          "'text' instead",
                          static_cast<void *>(page), page->title().toLocal8Bit().constData());
            stored.nameId = page->title();
        }
        stored.title = page->title();
        stored.visible = page->isVisible();
        for (RibbonGroup *group : page->groups()) {
            if (!group)
                continue;
            RibbonStorageDocument::Group storedGroup;
            storedGroup.custom = zvl_is_custom_group(group);
            storedGroup.nameId = groupId(group);
            if (storedGroup.nameId.isEmpty()) {
                if (!storedGroup.custom)
                    qCWarning(lcZarvelRibbon,
                              "RibbonBarCustomizeEngine::saveStateGroup(): 'objectName' not set for RibbonGroup %p "
                              "'%s', using 'text' instead",
                              static_cast<void *>(group), group->title().toLocal8Bit().constData());
                storedGroup.nameId = group->title();
            }
            storedGroup.title = group->title();
            // The group's own flag again, so that groups on a page in the background are stored as
            // visible.
            storedGroup.visible = !group->isHidden();
            // Commands are stored for custom groups only, matching applyGroups(), which leaves the
            // commands of other groups alone.
            if (storedGroup.custom) {
                for (QAction *action : group->actions()) {
                    const QString id = getActionId(action);
                    if (!id.isEmpty())
                        storedGroup.actions.append(id);
                    else if (action && !action->isSeparator())
                        qCWarning(lcZarvelRibbon,
                                  "The custom group '%s' holds a command without an id ('%s'); it is not stored.",
                                  qPrintable(group->title()), qPrintable(action->text()));
                }
            }
            stored.groups.append(storedGroup);
        }
        document->pages.append(stored);
    }
}

bool RibbonBarCustomizeEngine::saveState(IXmlStreamWriter *writer) const
{
    if (!writer)
        return false;
    RibbonStorageDocument document;
    fillDocument(&document);
    RibbonStorage::write(writer, document);
    return true;
}

// A document that cannot be read leaves the bar and the current state as they are. The error
// pointer must not be null, since the failure report reads it.
bool RibbonBarCustomizeEngine::restoreState(IXmlStreamReader *reader, QString *error)
{
    RibbonStorageDocument document;
    if (!readCustomization(reader, &document, error))
        return false;
    restoreDocument(document);
    return true;
}

// Loads in a fixed order: register ids, drop the old edit, rebuild the state from the document,
// apply it and clear it. apply() opens an update pair of its own inside the one started here, so
// the calls have to stay balanced.
void RibbonBarCustomizeEngine::restoreDocument(const RibbonStorageDocument &document)
{
    if (!m_ribbonBar)
        return;
    m_ribbonBar->beginUpdate();
    beginSkipReport();
    registerLiveObjects();
    // The document replaces the edit in progress, if any.
    clearState();
    // Fills the quick access bar's current list from the live bar. Should the document name no
    // tool bar, apply() then writes back the same contents and not an empty list.
    updateState();
    restoreQuickAccessBar(document);

    // The page states are rebuilt from the document alone. Pages and groups
    // already in the bar are only dropped from the state here; apply takes
    // them off the bar.
    RibbonPageStates previous = m_currentState;
    // The copy in previous keeps the pointers, so that custom objects the document does not take
    // over can still be found for the cleanup below.
    m_currentState.pages.clear();
    for (const RibbonStorageDocument::Page &storedPage : document.pages) {
        RibbonPage *page = nullptr;
        if (storedPage.custom) {
            // A custom page loaded before is the one the document names
            // again: it keeps its id instead of making way for a copy.
            RibbonPage *existing = m_pageIds.value(storedPage.nameId, nullptr);
            if (!zvl_is_custom_page(existing) || m_currentState.indexOf(existing) != -1)
                existing = nullptr;
            page = addPage(m_currentState, storedPage.title, storedPage.visible, existing, -1);
        } else {
            page = pageById(storedPage.nameId);
            if (!page) {
                reportSkipped(QStringLiteral("no page has the id '%1'; it is left out.").arg(storedPage.nameId));
                continue;
            }
            if (m_currentState.indexOf(page) != -1) {
                reportSkipped(QStringLiteral("the page '%1' is listed twice; the second is left out.")
                                  .arg(storedPage.nameId));
                continue;
            }
            addPage(m_currentState, storedPage.title, storedPage.visible, page, -1);
        }
        for (const RibbonStorageDocument::Group &storedGroup : storedPage.groups) {
            if (storedGroup.custom) {
                // An existing custom group is used again only if the rebuilt state does not hold
                // it yet. A second mention of the same id therefore gets a new group.
                RibbonGroup *existing = m_groupIds.value(storedGroup.nameId, nullptr);
                if (!zvl_is_custom_group(existing) || m_currentState.getGroupState(existing))
                    existing = nullptr;
                RibbonGroup *group
                    = addGroup(m_currentState, page, storedGroup.title, storedGroup.visible, existing, -1);
                // The pointer stays valid through the loop below, as nothing there changes the
                // page or group lists.
                RibbonGroupState *state = m_currentState.getGroupState(group);
                for (const QString &id : storedGroup.actions) {
                    if (id.isEmpty())
                        continue;
                    QAction *action = findAction(id);
                    if (!action) {
                        reportSkipped(QStringLiteral("no command has the id '%1'; it is left out.").arg(id));
                        continue;
                    }
                    if (state->actions.contains(action)) {
                        reportSkipped(QStringLiteral("the command '%1' is listed twice in a group; the second is left out.")
                                          .arg(id));
                        continue;
                    }
                    watch(action);
                    state->actions.append(action);
                }
                continue;
            }
            RibbonGroup *group = groudById(storedGroup.nameId);
            if (!group) {
                reportSkipped(QStringLiteral("no group has the id '%1'; it is left out.").arg(storedGroup.nameId));
                continue;
            }
            if (m_currentState.getGroupState(group)) {
                reportSkipped(QStringLiteral("the group '%1' is listed twice; the second is left out.")
                                  .arg(storedGroup.nameId));
                continue;
            }
            // No commands are recorded for this group. That is enough, because applyGroups() does
            // not read them for groups that are not custom.
            addGroup(m_currentState, page, storedGroup.title, storedGroup.visible, group, -1);
        }
    }
    // Custom pages and groups the previous state made and never placed.
    for (const RibbonPageState &state : std::as_const(previous.pages)) {
        for (const RibbonGroupState &group : state.groups) {
            if (group.group && zvl_is_custom_group(group.group) && !group.group->parent()
                && !m_currentState.getGroupState(group.group))
                delete group.group;
        }
        if (state.page && zvl_is_custom_page(state.page) && !state.page->parent()
            && m_currentState.indexOf(state.page) == -1)
            delete state.page;
    }
    endSkipReport();
    apply();
    // Custom objects that were just placed have a parent by now, so only the entries go. The next
    // updateState() then starts again from the live bar.
    clearState();
    m_ribbonBar->endUpdate();
}

// Clears both states, so that neither a reset to the default nor the next apply() meets a
// destroyed page, group or command. The tool bar layer follows and then the base class, which lets
// the object's address be watched anew.
void RibbonBarCustomizeEngine::forget(QObject *object)
{
    removeKey(m_pageCategories, object);
    removeKey(m_groupCategories, object);
    removeValue(m_pageIds, object);
    removeValue(m_groupIds, object);
    for (RibbonPageStates *states : { &m_defaultState, &m_currentState }) {
        states->pages.removeIf([object](const RibbonPageState &state) {
            return static_cast<const QObject *>(state.page) == object;
        });
        for (RibbonPageState &page : states->pages) {
            page.groups.removeIf([object](const RibbonGroupState &state) {
                return static_cast<const QObject *>(state.group) == object;
            });
            for (RibbonGroupState &group : page.groups)
                removeAll(group.actions, object);
        }
    }
    ToolBarCustomizeEngine::forget(object);
}
