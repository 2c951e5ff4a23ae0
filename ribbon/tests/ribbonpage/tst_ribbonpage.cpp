// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>
#include <ribbonpagepopup_p.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <commonstyle.h>

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Qt drops the filter by itself when either object dies, so the counter may sit on the stack
    // beside the widget it watches.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The event is only counted and then handed to the base class, which returns false, so the
        // widget still paints as usual.
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(object, event);
    }
};

// Each test builds its own page or bar, so no state passes from one to the next. Tabs, the
// mirrored action list and the popup are reached through the private classes.
class tst_RibbonPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newPage();
    // Qt Test runs the function with the _data suffix first, then calls visibility() once for each
    // row it added.
    void visibility_data();
    void visibility();
    void groups();
    void actionsMirroredOnTab();
    void titleAndContext();
    void contextColorRepaintsOnce();
    void popupClosesOnAction();
};

void tst_RibbonPage::newPage()
{
    RibbonPage page;
    QVERIFY(page.isHidden());
    QCOMPARE(page.title(), QStringLiteral("Untitled"));
    QCOMPARE(page.ribbonBar(), nullptr);
    QCOMPARE(page.defaultAction(), nullptr);
    QCOMPARE(page.groupCount(), 0);
    QCOMPARE(page.sizeHint().height(), 0);
    QVERIFY(!page.contextColor().isValid());
    QVERIFY(RibbonPagePrivate::get(&page)->isOverflowMenuIsEmpty());
    // Without a tab, setVisible is the widget's own.
    page.setVisible(true);
    QVERIFY(!page.isHidden());
}

// Which of the two calls a row of the visibility table makes. The table stores it as int, hence
// the casts in the rows.
enum Call
{
    SetVisible,
    SetPageVisible
};

// "current" picks the first page of the bar instead of the second, and "hiddenFirst" hides the
// page with its tab before the call under test. The last two columns are the expected results, and
// "tabVisible" is also what page->isVisible() must answer.
void tst_RibbonPage::visibility_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("hiddenFirst");
    QTest::addColumn<int>("call");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("tabVisible");
    QTest::addColumn<bool>("widgetShown");

    QTest::newRow("current, hide") << true << false << int(SetVisible) << false << false << false;
    // Showing the tab again does not bring the page widget back: the tab is visible, yet
    // widgetShown stays false.
    QTest::newRow("current, hide and show") << true << true << int(SetVisible) << true << true << false;
    QTest::newRow("other, hide") << false << false << int(SetVisible) << false << false << false;
    QTest::newRow("other, show again") << false << true << int(SetVisible) << true << true << false;
    QTest::newRow("other, show page only") << false << false << int(SetPageVisible) << true << true << true;
    // The tab and the widget part ways here: the widget is hidden while the tab stays, so
    // isVisible() is true and isHidden() is true as well.
    QTest::newRow("current, hide page only") << true << false << int(SetPageVisible) << false << true << false;
    QTest::newRow("hidden tab, show page only") << false << true << int(SetPageVisible) << true << false << true;
}

// setVisible hides or shows the page with its tab; zvl_set_page_visible
// touches the page widget alone.
void tst_RibbonPage::visibility()
{
    QFETCH(bool, current);
    QFETCH(bool, hiddenFirst);
    QFETCH(int, call);
    QFETCH(bool, visible);
    QFETCH(bool, tabVisible);
    QFETCH(bool, widgetShown);

    RibbonBar bar;
    bar.addPage(QStringLiteral("First"));
    RibbonPage *other = bar.addPage(QStringLiteral("Second"));
    RibbonPage *page = current ? bar.page(0) : other;
    RibbonTabBar *tabs = RibbonBarPrivate::get(&bar)->m_tabBar;
    // The same index serves after the page is hidden, because hiding a tab does not take it out of
    // the tab bar.
    const int index = bar.pageIndex(page);
    if (hiddenFirst)
        page->setVisible(false);

    if (call == SetVisible)
        page->setVisible(visible);
    else
        zvl_set_page_visible(page, visible);
    QCOMPARE(tabs->isTabVisible(index), tabVisible);
    // The bar is never shown, so a plain widget inside it would answer false. The page answers for
    // its tab instead.
    QCOMPARE(page->isVisible(), tabVisible);
    // isHidden() tells only whether the widget itself was hidden, so it works although the bar is
    // not on screen.
    QCOMPARE(!page->isHidden(), widgetShown);
}

void tst_RibbonPage::groups()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = page->addGroup(QStringLiteral("Clipboard"));
    RibbonGroup *font = page->addGroup(QIcon(), QStringLiteral("Font"));
    RibbonGroup *first = page->insertGroup(0, QStringLiteral("First"));
    // Made without a parent: the page takes it over on insertion and gives it back on detaching,
    // which is why the test deletes it at the end.
    auto *own = new RibbonGroup;
    page->insertGroup(99, own);
    // Index 0 put "First" ahead of the groups already there, and index 99, past the end, appended.
    QCOMPARE(page->groups(), (QList<RibbonGroup *>{ first, clipboard, font, own }));
    QCOMPARE(page->groupCount(), 4);
    QCOMPARE(page->property("groupCount").toInt(), 4);
    QCOMPARE(clipboard->parentWidget(), page);
    QCOMPARE(clipboard->ribbonBar(), &bar);
    QVERIFY(!clipboard->isHidden());
    QCOMPARE(page->groupIndex(font), 2);
    QCOMPARE(page->groupIndex(nullptr), -1);
    QCOMPARE(page->group(4), nullptr);
    QCOMPARE(page->group(-1), nullptr);

    // The expected warning has to be announced before the call that prints it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "RibbonPage::insertGroup: Can't add group twice.");
    page->addGroup(font);
    QCOMPARE(page->groupCount(), 4);

    // removeGroup() deletes the group, unlike the detach calls, and the guarded pointer shows this
    // without touching freed memory.
    QPointer<RibbonGroup> removed = first;
    page->removeGroup(first);
    QVERIFY(removed.isNull());
    // With "First" gone the list is clipboard, font, own, so index 2 is the group made above.
    page->detachGroupByIndex(2);
    QCOMPARE(own->parentWidget(), nullptr);
    QCOMPARE(page->groups(), (QList<RibbonGroup *>{ clipboard, font }));
    // An index past the end and a group that was already detached both leave the list alone: the
    // count stays 2.
    page->removeGroupByIndex(5);
    page->detachGroup(own);
    QCOMPARE(page->groupCount(), 2);

    // A group deleted directly leaves the list.
    delete font;
    QCOMPARE(page->groups(), (QList<RibbonGroup *>{ clipboard }));

    QPointer<RibbonGroup> last = clipboard;
    page->clearGroups();
    QVERIFY(last.isNull());
    QCOMPARE(page->groupCount(), 0);
    delete own;
}

void tst_RibbonPage::actionsMirroredOnTab()
{
    RibbonBar bar;
    // Groups that carry actions before the page has a tab.
    auto *page = new RibbonPage;
    RibbonGroup *group = page->addGroup(QStringLiteral("Edit"));
    QAction *cut = group->addAction(QStringLiteral("Cut"));
    QAction *copy = group->addAction(QStringLiteral("Copy"));
    // Without a tab, the page still collects its groups' actions, in the order they were added.
    QCOMPARE(RibbonPagePrivate::get(page)->m_actions, (QList<QAction *>{ cut, copy }));
    // Emptied on purpose: what the tab holds after addPage() must then come from going through the
    // groups, not from this list.
    RibbonPagePrivate::get(page)->m_actions.clear();

    bar.addPage(page);
    auto *tab = static_cast<RibbonTab *>(RibbonPagePrivate::get(page)->associativeTab());
    QVERIFY(tab);
    QCOMPARE(tab->actions(), (QList<QAction *>{ cut, copy }));
    QCOMPARE(page->defaultAction(), tab->defaultAction());

    // Actions that come and go later.
    RibbonGroup *other = page->addGroup(QStringLiteral("Find"));
    QAction *find = other->addAction(QStringLiteral("Find"));
    QCOMPARE(tab->actions(), (QList<QAction *>{ cut, copy, find }));
    // Removing an action from its group must take it out of both the tab and the page's own list,
    // leaving the others in order.
    group->removeAction(cut);
    QCOMPARE(tab->actions(), (QList<QAction *>{ copy, find }));
    QCOMPARE(RibbonPagePrivate::get(page)->m_actions, (QList<QAction *>{ copy, find }));

    // A detached group takes its actions along and is no longer watched.
    page->detachGroup(other);
    QCOMPARE(tab->actions(), (QList<QAction *>{ copy }));
    // The detached group still lives and still gains actions. If the page went on listening,
    // "Replace" would turn up on the tab.
    other->addAction(QStringLiteral("Replace"));
    QCOMPARE(tab->actions(), (QList<QAction *>{ copy }));
    QCOMPARE(RibbonPagePrivate::get(page)->m_actions, (QList<QAction *>{ copy }));
    delete other;

    // A deleted group's actions leave the tab too.
    delete group;
    // Neither list may keep a pointer to an action that went with its group.
    QVERIFY(tab->actions().isEmpty());
    QVERIFY(RibbonPagePrivate::get(page)->m_actions.isEmpty());
}

void tst_RibbonPage::titleAndContext()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    auto *tab = static_cast<RibbonTab *>(RibbonPagePrivate::get(page)->associativeTab());
    QSignalSpy spy(page, &RibbonPage::titleChanged);
    page->setTitle(QStringLiteral("Start"));
    page->setTitle(QStringLiteral("Start"));
    // Two calls with the same title make one signal, since the second changes nothing.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Start"));
    QCOMPARE(tab->text(), QStringLiteral("Start"));

    page->setContextTitle(QStringLiteral("Table Tools"));
    page->setContextGroupName(QStringLiteral("table"));
    QCOMPARE(page->contextTitle(), QStringLiteral("Table Tools"));
    QCOMPARE(page->contextGroupName(), QStringLiteral("table"));
    // The context title and the context group name are not the page's title, so the count is still
    // 1.
    QCOMPARE(spy.size(), 1);

    page->setContextColor(Zarvel::ContextColorGreen);
    QCOMPARE(page->contextColor(), CommonStyle::contextColorToColor(Zarvel::ContextColorGreen));
    // ContextColorNone stands for no colour and gives an invalid QColor, the same state a new page
    // starts in.
    page->setContextColor(Zarvel::ContextColorNone);
    QVERIFY(!page->contextColor().isValid());
    page->setContextTextColor(Qt::white);
    QCOMPARE(page->contextTextColor(), QColor(Qt::white));
}

// Setting the same colour again repaints nothing.
void tst_RibbonPage::contextColorRepaintsOnce()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    bar.resize(600, 160);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *tab = static_cast<RibbonTab *>(RibbonPagePrivate::get(page)->associativeTab());
    QTRY_VERIFY(tab->isVisible());
    // Paints still pending from showing the window are delivered now, before the counter is
    // attached, so that it starts from a settled tab.
    QCoreApplication::processEvents();
    PaintCounter counter(tab);

    page->setContextColor(QColor(Qt::red));
    QTRY_COMPARE(counter.count, 1);
    page->setContextColor(QColor(Qt::red));
    // A repaint would arrive through the event loop. Without this wait the count would still be 1
    // merely because no event had been handled.
    QTest::qWait(50);
    QCOMPARE(counter.count, 1);
    page->setContextTextColor(QColor(Qt::white));
    QTRY_COMPARE(counter.count, 2);
    page->setContextTextColor(QColor(Qt::white));
    QTest::qWait(50);
    QCOMPARE(counter.count, 2);
}

// In a minimised ribbon a command from outside the page's groups, reported by
// a group, closes the page popup on a later pass of the event loop; one of
// the groups' own actions does not.
void tst_RibbonPage::popupClosesOnAction()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Edit"));
    QAction *own = group->addAction(QStringLiteral("Cut"));
    // Belongs to no group of the page, which is what sets it apart from "Cut".
    QAction foreign(QStringLiteral("Gallery item"));
    bar.resize(600, 160);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setMinimized(true);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // Once the ribbon is minimised, the page's parent is its popup, so this lookup must come after
    // setMinimized().
    auto *popup = qobject_cast<RibbonPagePopup *>(page->parentWidget());
    QVERIFY(popup);

    d->showPagePopup(page);
    QTRY_VERIFY(popup->isVisible());
    // A command of the page's own groups closes it once carried out.
    own->trigger();
    // The popup outlasts the trigger and closes only when the event loop runs again, so both
    // halves of the test check it twice: open at once, closed later.
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(!popup->isVisible());

    // The first half closed the popup, so it has to be opened again.
    d->showPagePopup(page);
    QTRY_VERIFY(popup->isVisible());
    // The signal is emitted by hand in place of the group's own report; the foreign action itself
    // is never triggered.
    Q_EMIT group->actionTriggered(&foreign);
    // Queued: the popup is still open right after the signal.
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(!popup->isVisible());
}

// Creates the QApplication that widgets need before any test runs. The include after it brings in
// the meta-object code for the Q_OBJECT class, which is declared in this source file.
QTEST_MAIN(tst_RibbonPage)
#include "tst_ribbonpage.moc"
