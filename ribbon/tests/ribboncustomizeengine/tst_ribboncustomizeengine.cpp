// SPDX-License-Identifier: MIT
#include "customizefixture.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Counts the re-parentings of the objects it watches: a page or group that
// apply takes off and puts back is re-parented twice.
class ParentChangeCounter : public QObject
{
public:
    void watch(QObject *object) { object->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange)
            ++count;
        return false;
    }
};

class tst_RibbonCustomizeEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void actionIds_data();
    void actionIds();
    void pageAndGroupIds();
    void explicitIds();
    void categories();
    void apply_data();
    void apply();
    void identicalStateTouchesNothing();
    void customPageLifetime();
    void hostDeletesWhileHeld();
    void groupOutlivesItsCustomPage();
    void quickAccessBarContents();
    void plainToolBarIsNotCustomized();
    void transactions();
    void resetWithoutDefaults();
    void indexesOutsideTheList();
};

void tst_RibbonCustomizeEngine::init()
{
    // A warning no test expects is a fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_RibbonCustomizeEngine::actionIds_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("objectNames");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("duplicates");

    QTest::newRow("three alike") << QStringList { "Save", "Save", "Save" } << QStringList { "", "", "" }
                                 << QStringList { "Save", "Save_1", "Save_2" } << QStringList { "Save", "Save" };
    QTest::newRow("mnemonic and dots") << QStringList { "&Open..." } << QStringList { "" } << QStringList { "_Open___" }
                                       << QStringList {};
    QTest::newRow("object name first") << QStringList { "Print", "filePrint" } << QStringList { "filePrint", "" }
                                       << QStringList { "filePrint", "filePrint_1" } << QStringList { "filePrint" };
    QTest::newRow("suffix taken") << QStringList { "Save", "Save_1", "Save" } << QStringList { "", "", "" }
                                  << QStringList { "Save", "Save_1", "Save_2" } << QStringList { "Save" };
    QTest::newRow("not ascii") << QStringList { QString::fromUtf8("Größe ändern") } << QStringList { "" }
                               << QStringList { "Gr__e__ndern" } << QStringList {};
}

void tst_RibbonCustomizeEngine::actionIds()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, objectNames);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, duplicates);

    RibbonBarCustomizeEngine engine(nullptr, nullptr);
    QObject owner;
    for (const QString &id : duplicates)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("A duplicate QAction ID '%1' has been detected.").arg(id)));
    QList<QAction *> actions;
    for (int i = 0; i < texts.size(); ++i) {
        auto *action = new QAction(texts.at(i), &owner);
        action->setObjectName(objectNames.at(i));
        engine.addAction(action, QString());
        actions << action;
    }
    QStringList got;
    for (QAction *action : actions)
        got << engine.getActionId(action);
    QCOMPARE(got, ids);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(engine.findAction(ids.at(i)), actions.at(i));

    // Registering again changes nothing and warns nothing; separators never
    // get an id.
    for (QAction *action : actions)
        engine.addAction(action, QString());
    auto *separator = new QAction(&owner);
    separator->setSeparator(true);
    engine.addAction(separator, QString());
    QCOMPARE(engine.actionsAll().size(), actions.size());

    // An id leaves with its action.
    delete actions.takeFirst();
    QVERIFY(!engine.findAction(ids.first()));
    QCOMPARE(engine.actionsAll().size(), actions.size());
}

void tst_RibbonCustomizeEngine::pageAndGroupIds()
{
    RibbonBar bar;
    RibbonPage *first = bar.addPage(QStringLiteral("&Home"));
    RibbonPage *second = bar.addPage(QStringLiteral("&Home"));
    RibbonGroup *a = first->addGroup(QStringLiteral("Font"));
    RibbonGroup *b = second->addGroup(QStringLiteral("Font"));
    RibbonBarCustomizeEngine engine(nullptr, &bar);
    QTest::ignoreMessage(QtWarningMsg, "A duplicate Zarvel::RibbonPage ID '_Home' has been detected.");
    QTest::ignoreMessage(QtWarningMsg, "A duplicate Zarvel::RibbonGroup ID 'Font' has been detected.");
    engine.setDefaultState();
    QCOMPARE(engine.pageId(first), QStringLiteral("_Home"));
    QCOMPARE(engine.pageId(second), QStringLiteral("_Home_1"));
    QCOMPARE(engine.groupId(a), QStringLiteral("Font"));
    QCOMPARE(engine.groupId(b), QStringLiteral("Font_1"));
    // By id first, then by title.
    QCOMPARE(engine.pageById(QStringLiteral("_Home_1")), second);
    QCOMPARE(engine.pageById(QStringLiteral("&Home")), first);
    QCOMPARE(engine.groudById(QStringLiteral("Font_1")), b);
    QVERIFY(!engine.pageById(QStringLiteral("Nothing")));
}

void tst_RibbonCustomizeEngine::explicitIds()
{
    CustomizeFixture f;
    // A free id replaces the generated one; a taken one gets a suffix.
    f.manager->setActionId(f.open, QStringLiteral("fileOpen"));
    QCOMPARE(f.manager->actionId(f.open), QStringLiteral("fileOpen"));
    QVERIFY(!f.engine()->findAction(QStringLiteral("_Open___")));
    QTest::ignoreMessage(QtWarningMsg, "A duplicate QAction ID 'fileOpen' has been detected.");
    f.manager->setActionId(f.undo, QStringLiteral("fileOpen"));
    QCOMPARE(f.manager->actionId(f.undo), QStringLiteral("fileOpen_1"));
    f.manager->setPageId(f.view, QStringLiteral("viewPage"));
    QCOMPARE(f.manager->pageId(f.view), QStringLiteral("viewPage"));
    QCOMPARE(f.engine()->pageById(QStringLiteral("viewPage")), f.view);
}

void tst_RibbonCustomizeEngine::categories()
{
    CustomizeFixture f;
    QCOMPARE(f.manager->categories(), (QStringList { "File", "Home", "Insert", "View" }));
    QCOMPARE(f.manager->actionsByCategory(QStringLiteral("Home")),
             (QList<QAction *> { f.cut, f.copy, f.paste, f.bold, f.italic }));
    // Groups come in the order of their addresses.
    const QList<RibbonGroup *> homeGroups = f.manager->groupsByCategory(QStringLiteral("Home"));
    QCOMPARE(QSet<RibbonGroup *>(homeGroups.cbegin(), homeGroups.cend()), (QSet<RibbonGroup *> { f.clipboard, f.font }));
    QCOMPARE(homeGroups.size(), 2);
    // A group keeps its first category.
    f.manager->addToCategory(QStringLiteral("Other"), f.font);
    QCOMPARE(f.manager->groupsByCategory(QStringLiteral("Other")), QList<RibbonGroup *>());
    QVERIFY(!f.manager->categories().contains(QStringLiteral("Other")));

    // The all-commands name and an empty one list every command in id order.
    const QList<QAction *> all = f.manager->actionsAll();
    QCOMPARE(all.size(), 10);
    QCOMPARE(f.manager->actionsByCategory(QString()), all);
    QCOMPARE(f.manager->actionsByCategory(QStringLiteral("All Commands")), all);
    QStringList ids;
    for (QAction *action : all)
        ids << f.manager->actionId(action);
    QStringList sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(ids, sorted);

    // The last command out takes its category with it; so does removing one
    // that was never in it.
    f.manager->removeFromCategory(QStringLiteral("View"), f.ruler);
    QVERIFY(!f.manager->categories().contains(QStringLiteral("View")));
    f.manager->removeFromCategory(QStringLiteral("Insert"), f.ruler);
    QCOMPARE(f.manager->categories(), (QStringList { "File", "Home", "Insert" }));
    QCOMPARE(f.manager->actionsByCategory(QStringLiteral("Insert")), QList<QAction *> { f.table });
    QCOMPARE(f.manager->actionsByCategory(QStringLiteral("Nothing")), QList<QAction *>());
}

enum Edit
{
    NoEdit,
    HidePage,
    Rename,
    MovePage,
    MoveGroup,
    NewPage,
    DeletePage,
    DeleteGroup,
    QuickAccess,
};

void tst_RibbonCustomizeEngine::apply_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("quickAccess");
    const QStringList qab { "&Save", "-", "Undo" };
    QTest::newRow("no edit") << int(NoEdit) << QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" }
                             << qab;
    QTest::newRow("hide page") << int(HidePage)
                               << QStringList { "&Home: Clipboard, Font", "Insert (hidden): Tables", "View: Show" } << qab;
    QTest::newRow("rename") << int(Rename) << QStringList { "&Home: Clipboard, Typeface", "Insert: Tables", "Display: Show" }
                            << qab;
    QTest::newRow("move page") << int(MovePage)
                               << QStringList { "View: Show", "&Home: Clipboard, Font", "Insert: Tables" } << qab;
    QTest::newRow("move group") << int(MoveGroup)
                                << QStringList { "&Home: Font, Clipboard", "Insert: Tables", "View: Show" } << qab;
    QTest::newRow("new page") << int(NewPage)
                              << QStringList { "&Home: Clipboard, Font", "Tools*: Mine [Cu&t|Bold], Empty",
                                               "Insert: Tables", "View: Show" }
                              << qab;
    QTest::newRow("delete page") << int(DeletePage) << QStringList { "&Home: Clipboard, Font", "View: Show" } << qab;
    QTest::newRow("delete group") << int(DeleteGroup) << QStringList { "&Home: Font", "Insert: Tables", "View: Show" }
                                  << qab;
    QTest::newRow("quick access") << int(QuickAccess)
                                  << QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" }
                                  << QStringList { "-", "&Open...", "Undo", "Cu&t" };
}

void tst_RibbonCustomizeEngine::apply()
{
    QFETCH(int, edit);
    QFETCH(QStringList, layout);
    QFETCH(QStringList, quickAccess);

    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;
    QToolBar *qab = f.bar->quickAccessBar();
    switch (Edit(edit)) {
    case NoEdit: break;
    case HidePage: m->setPageVisible(f.insert, false); break;
    case Rename:
        m->setPageTitle(f.view, QStringLiteral("Display"));
        m->setGroupTitle(f.font, QStringLiteral("Typeface"));
        break;
    case MovePage: m->movePage(2, 0); break;
    case MoveGroup: m->moveGroup(f.home, 1, 0); break;
    case NewPage: {
        RibbonPage *page = m->createPage(QStringLiteral("Tools"), 1);
        RibbonGroup *group = m->createGroup(page, QStringLiteral("Mine"));
        m->createGroup(page, QStringLiteral("Empty"));
        m->appendActions(group, { f.cut, f.bold });
        QCOMPARE(m->pageIndex(page), 1);
        break;
    }
    case DeletePage: m->deletePage(f.insert); break;
    case DeleteGroup: m->deleteGroup(f.home, 0); break;
    case QuickAccess:
        m->insertAction(qab, f.open, 2);
        m->removeActionAt(qab, 0);
        m->insertAction(qab, f.cut, 3);
        break;
    }
    // Nothing reaches the ribbon before apply.
    QCOMPARE(f.layout(), (QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" }));
    QCOMPARE(f.quickAccess(), (QStringList { "&Save", "-", "Undo" }));
    QCOMPARE(m->isModified(), edit != NoEdit);

    m->apply();
    QVERIFY(!m->isModified());
    QCOMPARE(f.layout(), layout);
    QCOMPARE(f.quickAccess(), quickAccess);

    // The state after apply reflects the ribbon; applying again changes
    // nothing.
    m->apply();
    QCOMPARE(f.layout(), layout);
    QCOMPARE(f.quickAccess(), quickAccess);

    // A host page taken off stays alive for a later state.
    if (edit == DeletePage) {
        QVERIFY(f.insert);
        QCOMPARE(f.insert->ribbonBar(), nullptr);
    }
}

void tst_RibbonCustomizeEngine::identicalStateTouchesNothing()
{
    CustomizeFixture f;
    ParentChangeCounter counter;
    for (RibbonPage *page : f.bar->pages()) {
        counter.watch(page);
        for (RibbonGroup *group : page->groups())
            counter.watch(group);
    }
    f.bar->setCurrentPageIndex(1);
    // Titles and visibility are still set, re-parenting none.
    f.manager->setPageTitle(f.home, QStringLiteral("Start"));
    f.manager->apply();
    QCOMPARE(counter.count, 0);
    QCOMPARE(f.home->title(), QStringLiteral("Start"));
    QCOMPARE(f.bar->currentPageIndex(), 1);

    // A move does re-parent, and keeps the current index as a position.
    f.manager->movePage(0, 2);
    f.manager->apply();
    QVERIFY(counter.count > 0);
    QCOMPARE(f.bar->currentPageIndex(), 1);
}

void tst_RibbonCustomizeEngine::customPageLifetime()
{
    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;

    // Never applied: deleting its state entry destroys it, groups too.
    QPointer<RibbonPage> unapplied = m->createPage(QStringLiteral("Draft"));
    QPointer<RibbonGroup> draftGroup = m->createGroup(unapplied, QStringLiteral("G"));
    QVERIFY(zvl_is_custom_page(unapplied));
    QVERIFY(zvl_is_custom_group(draftGroup));
    m->deletePage(unapplied);
    QVERIFY(!unapplied);
    QVERIFY(!draftGroup);

    // Applied: the entry goes, the page stays until the next apply.
    QPointer<RibbonPage> applied = m->createPage(QStringLiteral("Kept"));
    m->apply();
    QCOMPARE(f.bar->pageIndex(applied), 3);
    m->deletePage(applied);
    QVERIFY(applied);
    QCOMPARE(f.bar->pageIndex(applied), 3);
    m->apply();
    QVERIFY(!applied);
    QCOMPARE(f.bar->pageCount(), 3);

    // clear() discards unapplied pages; the next query captures the bar.
    QPointer<RibbonPage> discarded = m->createPage(QStringLiteral("Gone"));
    QSignalSpy changed(m, &RibbonCustomizeManager::changed);
    m->clear();
    QVERIFY(!discarded);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QCOMPARE(m->pages(), f.bar->pages());

    // A custom page the bar holds is captured again after a clear.
    QPointer<RibbonPage> placed = m->createPage(QStringLiteral("Placed"));
    m->apply();
    m->clear();
    QCOMPARE(m->pages().constLast(), placed.data());

    // Pages still unplaced when the manager goes are destroyed with it.
    QPointer<RibbonPage> orphan = m->createPage(QStringLiteral("Orphan"));
    delete m;
    QVERIFY(!orphan);
    QVERIFY(placed);
}

void tst_RibbonCustomizeEngine::hostDeletesWhileHeld()
{
    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;
    RibbonPage *page = m->createPage(QStringLiteral("Tools"));
    RibbonGroup *group = m->createGroup(page, QStringLiteral("Mine"));
    m->appendActions(group, { f.cut, f.table });
    m->insertAction(f.bar->quickAccessBar(), f.open, 0);
    QCOMPARE(m->pageGroups(f.home).size(), 2);

    // The host destroys a page, a group, and commands the states hold.
    delete f.clipboard; // takes Cut, Copy and Paste with it
    delete f.view;
    delete f.open;
    QCOMPARE(m->pageGroups(f.home), QList<RibbonGroup *> { f.font });
    QVERIFY(!m->pages().contains(f.view));
    QCOMPARE(m->actionsGroup(group), QList<QAction *> { f.table });
    QCOMPARE(m->actionsToolBar(f.bar->quickAccessBar()), (QList<QAction *> { f.save, nullptr, f.undo }));
    QVERIFY(!m->pages(true).contains(f.view));
    QCOMPARE(m->actionsByCategory(QStringLiteral("Home")), (QList<QAction *> { f.bold, f.italic }));

    m->apply();
    QCOMPARE(f.layout(), (QStringList { "&Home: Font", "Insert: Tables", "Tools*: Mine [Table]" }));

    // Destroying an applied custom group while the state holds it.
    delete group;
    m->apply();
    QCOMPARE(f.layout(), (QStringList { "&Home: Font", "Insert: Tables", "Tools*: " }));

    // And the reset to defaults no longer names what is gone.
    m->reset();
    m->apply();
    QCOMPARE(f.layout(), (QStringList { "&Home: Font", "Insert: Tables" }));

    // The bar goes while the manager holds an unplaced page of its own, and
    // a page and a group of the host that apply took off: all go with it.
    QPointer<RibbonPage> orphan = m->createPage(QStringLiteral("Orphan"));
    QPointer<RibbonPage> insert = f.insert;
    QPointer<RibbonGroup> font = f.font;
    m->deletePage(f.insert);
    m->deleteGroup(f.home, 0);
    m->apply();
    QCOMPARE(f.layout(), (QStringList { "&Home: ", "Orphan*: " }));
    QVERIFY(insert && font);
    QVERIFY(!insert->parent() && !font->parent());
    QPointer<RibbonPage> unplaced = m->createPage(QStringLiteral("Unplaced"));
    QPointer<RibbonCustomizeManager> manager = m;
    f.bar.reset();
    QVERIFY(!manager);
    QVERIFY(!orphan);
    QVERIFY(!unplaced);
    QVERIFY(!insert);
    QVERIFY(!font);
}

void tst_RibbonCustomizeEngine::groupOutlivesItsCustomPage()
{
    // A custom group moved off a custom page that is then deleted: removing
    // the page must not take the group with it.
    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;
    RibbonPage *page = m->createPage(QStringLiteral("Tools"));
    QPointer<RibbonGroup> group = m->createGroup(page, QStringLiteral("Mine"));
    m->appendActions(group, { f.bold });
    m->apply();
    m->deleteGroup(page, 0);
    QVERIFY(group);
    QVERIFY(f.engine()->addGroup(const_cast<RibbonPageStates &>(f.engine()->currentState()), f.insert,
                                 QStringLiteral("Mine"), true, group, -1));
    f.engine()->appendActions(group, { f.bold, f.italic });
    m->deletePage(page);
    m->apply();
    QVERIFY(group);
    QCOMPARE(f.layout(), (QStringList { "&Home: Clipboard, Font", "Insert: Tables, Mine [Bold|Italic]", "View: Show" }));
}

void tst_RibbonCustomizeEngine::quickAccessBarContents()
{
    CustomizeFixture f;
    RibbonQuickAccessBar *qab = f.bar->quickAccessBar();
    QAction *button = qab->actionCustomizeButton();
    RibbonCustomizeManager *m = f.manager;
    // The bar's own button: never listed, never moved from the end.
    QCOMPARE(m->actionsToolBar(qab), (QList<QAction *> { f.save, nullptr, f.undo }));
    QVERIFY(m->actionId(button).isEmpty());
    QVERIFY(!m->actionsAll().contains(button));

    // Commands added, a hidden one, separators made and dropped.
    m->insertAction(qab, f.open, 0);
    m->insertAction(qab, nullptr, 1);
    m->insertAction(qab, nullptr, 5);
    f.engine()->setCurrentToolBar(qab, m->actionsToolBar(qab), { f.save });
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "&Open...", "-", "(&Save)", "-", "Undo", "-" }));
    QVERIFY(f.customizeButtonLast());
    QVERIFY(!qab->actions().contains(f.save));
    QVERIFY(!qab->isActionVisible(f.save));
    QVERIFY(qab->isActionVisible(f.undo));
    // Only the separator between two shown commands is on the bar.
    QList<QAction *> onBar = qab->actions();
    QCOMPARE(onBar.size(), 4);
    QCOMPARE(onBar.at(0), f.open);
    QVERIFY(onBar.at(1)->isSeparator());
    QCOMPARE(onBar.at(2), f.undo);
    // The menu shows what apply did.
    QCOMPARE(f.customizeMenu(), (QStringList { "&Open...+", "&Save-", "Undo+" }));

    // The hidden command keeps its place through a capture and apply.
    m->clear();
    QCOMPARE(m->actionsToolBar(qab), (QList<QAction *> { f.open, nullptr, f.save, nullptr, f.undo, nullptr }));
    m->removeActionAt(qab, 5);
    m->removeActionAt(qab, 3);
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "&Open...", "-", "(&Save)", "Undo" }));
    QVERIFY(f.customizeButtonLast());

    // The user shows it again through the menu: the next capture sees it
    // there, with no stale record of it being hidden.
    QMenu *menu = RibbonQuickAccessBarPrivate::get(qab)->m_customization->customizeMenu();
    Q_EMIT menu->aboutToShow();
    for (QAction *entry : menu->actions()) {
        if (entry->text() == QLatin1String("&Save"))
            entry->trigger();
    }
    Q_EMIT menu->aboutToHide();
    QCOMPARE(f.quickAccess(), (QStringList { "&Open...", "-", "&Save", "Undo" }));
    m->clear();
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "&Open...", "-", "&Save", "Undo" }));
    QCOMPARE(f.customizeMenu(), (QStringList { "&Open...+", "&Save+", "Undo+" }));

    // Hidden through the bar's own interface, it is hidden to the engine too.
    qab->setActionVisible(f.undo, false);
    m->clear();
    QCOMPARE(m->actionsToolBar(qab), (QList<QAction *> { f.open, nullptr, f.save, f.undo }));
    QCOMPARE(f.engine()->hiddenActionsToolBar(qab, false), QList<QAction *> { f.undo });
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "&Open...", "-", "&Save", "(Undo)" }));

    // A host that changes the bar itself has the last word; the button still
    // ends the bar.
    qab->removeAction(f.open);
    QCOMPARE(f.quickAccess(), (QStringList { "-", "&Save", "(Undo)" }));
    qab->addAction(f.cut);
    QVERIFY(f.customizeButtonLast());
    m->clear();
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "-", "&Save", "(Undo)", "Cu&t" }));
    QVERIFY(f.customizeButtonLast());

    // Back to the defaults: all shown again.
    m->reset(qab);
    m->apply();
    QCOMPARE(f.quickAccess(), (QStringList { "&Save", "-", "Undo" }));
    QVERIFY(f.customizeButtonLast());
    QCOMPARE(f.customizeMenu(), (QStringList { "&Save+", "Undo+" }));
}

void tst_RibbonCustomizeEngine::plainToolBarIsNotCustomized()
{
    // A tool bar without a command list of its own has nothing to list,
    // apply or store, and is left as the host built it.
    CustomizeFixture f(false);
    QToolBar plain;
    plain.setObjectName(QStringLiteral("plain"));
    QAction *print = plain.addAction(QStringLiteral("Print"));
    f.manager->addToolBar(&plain);
    f.manager->setDefaultState();
    QVERIFY(f.engine()->defaultToolBars().contains(&plain));
    QVERIFY(f.engine()->toolBarActions(&plain).isEmpty());
    f.engine()->setToolBar(&plain, { f.save }, {});
    QCOMPARE(plain.actions(), QList<QAction *> { print });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(f.manager->saveStateToDevice(&buffer));
    QVERIFY(!buffer.data().contains("title=\"plain\""));
    QVERIFY(buffer.data().contains("<QuickAccessBarItem title=\"zvl_Ribbon_Quick_Access_Bar\">"));
}

void tst_RibbonCustomizeEngine::transactions()
{
    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;
    QSignalSpy changed(m, &RibbonCustomizeManager::changed);

    QCOMPARE(m->pages(), f.bar->pages());
    QVERIFY(!m->isModified());
    RibbonPage *page = m->createPage(QStringLiteral("Anything"));
    QCOMPARE(m->pages(), f.bar->pages() << page);
    QVERIFY(m->isModified());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    // Further edits keep the flag set without a signal.
    m->setPageTitle(page, QStringLiteral("Other"));
    QCOMPARE(changed.size(), 1);

    m->apply();
    QVERIFY(!m->isModified());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(f.bar->pages().constLast()->title(), QStringLiteral("Other"));

    // apply() without edits leaves the ribbon as it was.
    const QStringList before = f.layout();
    m->clear();
    m->apply();
    QCOMPARE(f.layout(), before);
    QVERIFY(!m->isModified());

    changed.clear();
    m->setModified(true);
    m->setModified(true);
    QCOMPARE(changed.size(), 1);
    m->setModified(false);
    QCOMPARE(changed.size(), 2);

    // reset(qab) brings back the default list without touching the flag.
    QToolBar *qab = f.bar->quickAccessBar();
    m->removeActionAt(qab, 0);
    m->removeActionAt(qab, 0);
    QCOMPARE(m->actionsToolBar(qab), QList<QAction *> { f.undo });
    changed.clear();
    m->reset(qab);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m->actionsToolBar(qab), (QList<QAction *> { f.save, nullptr, f.undo }));
    QCOMPARE(m->actionsToolBar(qab, true), (QList<QAction *> { f.save, nullptr, f.undo }));

    // reset() brings back the default pages; apply removes the custom one.
    m->reset();
    QCOMPARE(m->pages(), m->pages(true));
    m->apply();
    QCOMPARE(f.pageTitles(), (QStringList { "&Home", "Insert", "View" }));
}

void tst_RibbonCustomizeEngine::resetWithoutDefaults()
{
    CustomizeFixture f(false);
    QTest::ignoreMessage(QtWarningMsg, "RibbonCustomizeManager::reset: no default state; call setDefaultState() first.");
    f.manager->reset();
    f.manager->apply();
    QCOMPARE(f.pageTitles(), (QStringList { "&Home", "Insert", "View" }));
}

void tst_RibbonCustomizeEngine::indexesOutsideTheList()
{
    CustomizeFixture f;
    RibbonCustomizeManager *m = f.manager;
    QToolBar *qab = f.bar->quickAccessBar();
    RibbonPage *page = m->createPage(QStringLiteral("Tools"));
    RibbonGroup *group = m->createGroup(page, QStringLiteral("Mine"));
    m->appendActions(group, { f.cut });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertAction: index 4 is outside 0..3"));
    m->insertAction(qab, f.open, 4);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("removeActionAt: index -1 is outside"));
    m->removeActionAt(qab, -1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertAction: index 2 is outside 0..1"));
    m->insertAction(group, f.copy, 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("removeActionAt: index 1 is outside"));
    m->removeActionAt(group, 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("movePage: 0 to 4 is outside 0..3"));
    m->movePage(0, 4);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moveGroup: 2 to 0 is outside 0..1"));
    m->moveGroup(f.home, 2, 0);
    m->deleteGroup(f.home, 7);
    m->deleteGroup(f.home, -1);

    QCOMPARE(m->actionsToolBar(qab), (QList<QAction *> { f.save, nullptr, f.undo }));
    QCOMPARE(m->actionsGroup(group), QList<QAction *> { f.cut });
    QCOMPARE(m->pageGroups(f.home).size(), 2);
    m->apply();
    QCOMPARE(f.layout(),
             (QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show", "Tools*: Mine [Cu&t]" }));
}

QTEST_MAIN(tst_RibbonCustomizeEngine)
#include "tst_ribboncustomizeengine.moc"
