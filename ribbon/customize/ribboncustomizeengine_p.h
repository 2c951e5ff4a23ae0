// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEENGINE_P_H
#define RIBBONCUSTOMIZEENGINE_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QAction;
class QToolBar;
class QWidget;
QT_END_NAMESPACE

class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonGroup;
class RibbonPage;
struct RibbonStorageDocument;

// The marks that tell pages and groups made by customization from the host's.
#define ZVL_WIDGET_CUSTOM_PROPERTY "WidgetCustom"
#define ZVL_PAGE_CUSTOM_VALUE "__zvl_Page_Custom"
#define ZVL_GROUP_CUSTOM_VALUE "__zvl_Group_Custom"

ZARVEL_RIBBON_EXPORT bool zvl_is_custom_page(const QObject *page);
ZARVEL_RIBBON_EXPORT bool zvl_is_custom_group(const QObject *group);

// What apply makes of one group: its place, visibility and title, and for a
// group made by customization the commands it holds.
struct RibbonGroupState
{
    RibbonGroup *group = nullptr;
    bool visible = true;
    QString title;
    QList<QAction *> actions;
};

struct RibbonPageState
{
    RibbonPage *page = nullptr;
    bool visible = true;
    QString title;
    QList<RibbonGroupState> groups;
};

struct ZARVEL_RIBBON_EXPORT RibbonPageStates
{
    QList<RibbonPageState> pages;

    RibbonGroupState *getGroupState(RibbonGroup *group);
    const RibbonGroupState *getGroupState(RibbonGroup *group) const;
    RibbonPageState *pageState(RibbonPage *page);
    const RibbonPageState *pageState(RibbonPage *page) const;
    int indexOf(RibbonPage *page) const;
    bool isEmpty() const { return pages.isEmpty(); }
};

// Command ids and the categories under which the customize dialog lists them.
// The engines hold the host's objects by address and forget each one the
// moment it is destroyed, so a state never hands back a dead object.
class ZARVEL_RIBBON_EXPORT CustomizeEngine : public QObject
{
    Q_OBJECT
public:
    explicit CustomizeEngine(QObject *parent = nullptr);
    ~CustomizeEngine() override;

    void addAllActionsCategory(const QString &category);
    QString categoryAllActions() const;

    QString getActionId(QAction *action) const;
    QAction *findAction(const QString &id) const;
    QString generateUniqueActionId(QAction *action) const;
    void addAction(QAction *action, const QString &id);
    void removeAction(QAction *action);

    void addToCategory(const QString &category, QAction *action);
    void removeFromCategory(const QString &category, QAction *action);
    virtual QStringList categories() const;
    QList<QAction *> actionsByCategory(const QString &category) const;
    QList<QAction *> actionsAll() const;

    virtual bool saveState(IXmlStreamWriter *writer) const = 0;
    virtual bool restoreState(IXmlStreamReader *reader, QString *error) = 0;

public Q_SLOTS:
    void actionDestroyed();

protected:
    // Connects the object's destruction to forget() once.
    void watch(QObject *object);
    // Drops every reference to an object that is being destroyed: compare
    // its address only, its derived parts are gone.
    virtual void forget(QObject *object);

private:
    QString m_allActionsCategory;
    QMap<QString, QList<QAction *>> m_categories;
    QMap<QString, QAction *> m_actionIds;
    QSet<QObject *> m_watched;
};

// Adds tool bars (the quick access bar): the commands each holds by default
// and the edited list, a null entry standing for a separator. Beside each
// list the commands the user hid: they keep their place but show no button.
class ZARVEL_RIBBON_EXPORT ToolBarCustomizeEngine : public CustomizeEngine
{
    Q_OBJECT
public:
    explicit ToolBarCustomizeEngine(QObject *parent = nullptr);
    ~ToolBarCustomizeEngine() override;

    void addDefaultToolBar(QToolBar *toolBar);
    QMap<QToolBar *, QList<QAction *>> defaultToolBars() const;
    QToolBar *findDefaultToolBar(const QString &name) const;
    QList<QAction *> toolBarActions(QToolBar *toolBar);
    QList<QAction *> actionsToolBar(QToolBar *toolBar, bool isDefault) const;
    QList<QAction *> hiddenActionsToolBar(QToolBar *toolBar, bool isDefault) const;
    void setToolBar(QToolBar *toolBar, const QList<QAction *> &actions, const QList<QAction *> &hidden);

    // Edits of the current list; an index outside the list is refused.
    bool insertToolBarAction(QToolBar *toolBar, QAction *action, int index);
    bool removeToolBarActionAt(QToolBar *toolBar, int index);
    bool containsToolBarAction(QToolBar *toolBar, QAction *action) const;
    void setCurrentToolBar(QToolBar *toolBar, const QList<QAction *> &actions, const QList<QAction *> &hidden);
    void resetToolBar(QToolBar *toolBar);

    void addToCategory(const QString &category, QToolBar *toolBar);
    QList<QToolBar *> toolBarsByCategory(const QString &category) const;

    bool saveState(IXmlStreamWriter *writer) const override;
    bool restoreState(IXmlStreamReader *reader, QString *error) override;

protected:
    void forget(QObject *object) override;
    void captureToolBar(QToolBar *toolBar);
    bool hasCurrentToolBars() const { return !m_currentToolBars.isEmpty(); }
    void clearCurrentToolBars();
    void fillQuickAccessBar(RibbonStorageDocument *document) const;
    void restoreQuickAccessBar(const RibbonStorageDocument &document);
    // Entries of a document that are left out are each reported, up to a
    // count; a file full of them gets one line for the rest.
    void beginSkipReport() { m_skipped = 0; }
    void reportSkipped(const QString &message);
    void endSkipReport();

private:
    QMap<QToolBar *, QString> m_toolBarCategories;
    QMap<QToolBar *, QList<QAction *>> m_defaultToolBars;
    QMap<QToolBar *, QList<QAction *>> m_defaultHidden;
    QMap<QToolBar *, QList<QAction *>> m_currentToolBars;
    QMap<QToolBar *, QList<QAction *>> m_currentHidden;
    int m_skipped = 0;
};

// Adds the ribbon's pages and groups: their ids and categories, the default
// and the edited arrangement, and the step that applies the edited one to
// the live ribbon through the public operations of the bar, pages and groups.
class ZARVEL_RIBBON_EXPORT RibbonBarCustomizeEngine : public ToolBarCustomizeEngine
{
    Q_OBJECT
public:
    RibbonBarCustomizeEngine(QObject *parent, RibbonBar *ribbonBar);
    ~RibbonBarCustomizeEngine() override;

    RibbonBar *ribbonBar() const;

    QString pageId(RibbonPage *page) const;
    QString groupId(RibbonGroup *group) const;
    QString generateUniquePageId(RibbonPage *page) const;
    QString generateUniqueGroupId(RibbonGroup *group) const;
    void setPageId(RibbonPage *page, const QString &id);
    void setGroupId(RibbonGroup *group, const QString &id);
    RibbonPage *pageById(const QString &id) const;
    RibbonGroup *groudById(const QString &id) const;

    using ToolBarCustomizeEngine::addToCategory;
    void addToCategory(const QString &category, RibbonPage *page);
    void addToCategory(const QString &category, RibbonGroup *group);
    QList<RibbonPage *> pagesByCategory(const QString &category) const;
    QList<RibbonGroup *> groupsByCategory(const QString &category) const;

    QList<RibbonPage *> pages(bool isDefault) const;
    QList<RibbonGroup *> pageGroups(RibbonPage *page, bool isDefault) const;
    bool isPageVisible(RibbonPage *page, bool isDefault) const;
    QString pageTitle(RibbonPage *page, bool isDefault) const;
    void setPageVisible(RibbonPage *page, bool visible);
    void setPageTitle(RibbonPage *page, const QString &title);
    bool isGroupVisible(RibbonGroup *group, bool isDefault) const;
    QString groupTitle(RibbonGroup *group, bool isDefault) const;
    QList<QAction *> actionsGroup(RibbonGroup *group, bool isDefault) const;
    void setGroupVisible(RibbonGroup *group, bool visible);
    void setGroupTitle(RibbonGroup *group, const QString &title);

    bool insertAction(RibbonGroup *group, QAction *action, int index);
    void appendActions(RibbonGroup *group, const QList<QAction *> &actions);
    void clearActions(RibbonGroup *group);
    bool removeActionAt(RibbonGroup *group, int index);
    bool containsAction(RibbonGroup *group, QAction *action) const;

    RibbonPage *createPage(const QString &title, int index);
    RibbonGroup *createGroup(RibbonPage *page, const QString &title, int index);
    RibbonPage *addPage(RibbonPageStates &states, const QString &title, bool visible, RibbonPage *page, int index);
    RibbonGroup *addGroup(RibbonPageStates &states, RibbonPage *page, const QString &title, bool visible,
                          RibbonGroup *group, int index);
    void addPageList(RibbonPageStates &states, const QList<RibbonPage *> &pages);
    void addGroupList(RibbonPageStates &states, RibbonPage *page, const QList<RibbonGroup *> &groups);
    void deletePage(RibbonPage *page);
    void deleteGroup(RibbonPage *page, int index);
    void deletePages();
    bool movePage(int from, int to);
    bool moveGroup(RibbonPage *page, int from, int to);

    void setDefaultState();
    bool hasDefaultState() const;
    void updateState();
    void clearState();
    void resetPages();
    void apply();

    const RibbonPageStates &currentState() const { return m_currentState; }
    const RibbonPageStates &defaultState() const { return m_defaultState; }

    bool saveState(IXmlStreamWriter *writer) const override;
    // Reads the rest of a document whose root has been read and checked, up
    // to its end, and applies it. Nothing reaches the ribbon unless the whole
    // document is sound.
    bool restoreState(IXmlStreamReader *reader, QString *error) override;
    // Applies a document already read: the ids it names are looked up, those
    // that name nothing are skipped with a warning.
    void restoreDocument(const RibbonStorageDocument &document);
    void fillDocument(RibbonStorageDocument *document) const;
    // Gives every command of the bar's groups, and every command a custom
    // group holds, an id, so that the customize lists offer them and a stored
    // custom group names each of its commands. Walks in bar order, so the
    // same ribbon gets the same ids in every run.
    void registerGroupCommands();

protected:
    void forget(QObject *object) override;

private:
    void registerLiveObjects();
    void applyPages();
    void applyGroups();
    void takenOff(QWidget *widget);
    void destroyUnplacedCustom(RibbonPageStates &states);

    QPointer<RibbonBar> m_ribbonBar;
    QMap<RibbonPage *, QString> m_pageCategories;
    QMap<RibbonGroup *, QString> m_groupCategories;
    QMap<QString, RibbonPage *> m_pageIds;
    QMap<QString, RibbonGroup *> m_groupIds;
    RibbonPageStates m_defaultState;
    RibbonPageStates m_currentState;
    // Host pages and groups apply took off: the bar no longer destroys them,
    // so the engine does, when it goes, unless something took them back.
    QList<QPointer<QWidget>> m_takenOff;
    bool m_hasDefaultState = false;
};

#endif // RIBBONCUSTOMIZEENGINE_P_H
