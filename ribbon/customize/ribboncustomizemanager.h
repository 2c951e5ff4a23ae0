// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEMANAGER_H
#define RIBBONCUSTOMIZEMANAGER_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QAction;
class QIODevice;
class QToolBar;
QT_END_NAMESPACE

class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonCustomizeManagerPrivate;
class RibbonGroup;
class RibbonPage;

// Customization of a ribbon: names commands and sorts them into categories,
// holds an edit of the quick access bar and of the pages and groups that
// reaches the ribbon only on apply(), and saves and loads the customization.
//
// Call setDefaultState() once the ribbon is built and its commands are
// registered; reset() returns to that state.
class ZARVEL_RIBBON_EXPORT RibbonCustomizeManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonCustomizeManager(RibbonBar *ribbonBar);
    ~RibbonCustomizeManager() override;

    RibbonBar *ribbonBar() const;

    bool isModified() const;
    void setModified(bool modified);

    // Ids and categories.
    QString actionId(QAction *action) const;
    void setActionId(QAction *action, const QString &id);
    QString pageId(RibbonPage *page) const;
    void setPageId(RibbonPage *page, const QString &id);
    QString groupId(RibbonGroup *group) const;
    void setGroupId(RibbonGroup *group, const QString &id);
    void addAllActionsCategory(const QString &category);
    QStringList categories() const;
    void addToCategory(const QString &category, QAction *act);
    void addToCategory(const QString &category, QToolBar *toolBar);
    void addToCategory(const QString &category, RibbonPage *page);
    void addToCategory(const QString &category, RibbonGroup *group);
    void removeFromCategory(const QString &category, QAction *act);
    QList<QAction *> actionsByCategory(const QString &category) const;
    QList<QAction *> actionsAll() const;
    QList<QToolBar *> toolBarsByCategory(const QString &category) const;
    QList<RibbonPage *> pagesByCategory(const QString &category) const;
    QList<RibbonGroup *> groupsByCategory(const QString &category) const;
    void addToolBar(QToolBar *toolBar);
    void setDefaultState();

    // The state being edited (captured from the ribbon by the first call).
    QList<QAction *> actionsToolBar(QToolBar *toolBar, bool isDefault = false) const;
    bool containsAction(QToolBar *toolBar, QAction *action) const;
    QList<RibbonPage *> pages(bool isDefault = false) const;
    int pageIndex(RibbonPage *page) const;
    QList<RibbonGroup *> pageGroups(RibbonPage *page, bool isDefault = false) const;
    bool isPageVisible(RibbonPage *page, bool isDefault = false) const;
    QString pageTitle(RibbonPage *page, bool isDefault = false) const;
    bool isGroupVisible(RibbonGroup *group, bool isDefault = false) const;
    QString groupTitle(RibbonGroup *group, bool isDefault = false) const;
    QList<QAction *> actionsGroup(RibbonGroup *group, bool isDefault = false) const;
    bool containsAction(RibbonGroup *group, QAction *action) const;

    // Edits.
    void insertAction(QToolBar *toolBar, QAction *action, int index);
    void removeActionAt(QToolBar *toolBar, int index);
    RibbonPage *createPage(const QString &pageName, int index = -1);
    void deletePage(RibbonPage *page);
    void movePage(int oldIndex, int newIndex);
    RibbonGroup *createGroup(RibbonPage *page, const QString &groupName, int index = -1);
    void deleteGroup(RibbonPage *page, int index);
    void moveGroup(RibbonPage *page, int oldIndex, int newIndex);
    void insertAction(RibbonGroup *group, QAction *action, int index);
    void appendActions(RibbonGroup *group, const QList<QAction *> &actions);
    void clearActions(RibbonGroup *group);
    void removeActionAt(RibbonGroup *group, int index);
    void setPageVisible(RibbonPage *page, bool visible);
    void setPageTitle(RibbonPage *page, const QString &title);
    void setGroupVisible(RibbonGroup *group, bool visible);
    void setGroupTitle(RibbonGroup *group, const QString &title);

    // Commit, discard, defaults.
    void apply();
    void clear();
    void reset(QToolBar *toolBar = nullptr);

    // Storage. A load reads the whole document first: a document that does
    // not load leaves the ribbon as it was, and the reason is logged and
    // kept in lastStateError() (empty after a call that succeeded).
    bool saveStateToDevice(QIODevice *device, bool autoFormatting = true);
    bool saveStateToXML(IXmlStreamWriter *xmlwriter);
    bool loadStateFromDevice(QIODevice *device);
    bool loadStateFromXML(IXmlStreamReader *xmlreader);
    QString lastStateError() const;

Q_SIGNALS:
    void changed(bool modified);

private:
    ZVL_DECLARE_PRIVATE(RibbonCustomizeManager)
    Q_DISABLE_COPY_MOVE(RibbonCustomizeManager)
};

#endif // RIBBONCUSTOMIZEMANAGER_H
