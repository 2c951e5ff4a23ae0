// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QMenu>

#include <ribbonbar.h>
#include <ribbonglobal.h>
#include <ribbonbar_p.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>
#include <ribbonpagepopup_p.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>
#include <ribbontabbar_p.h>
#include <commonstyle.h>
#include <windowtitlebar.h>
#include <toggleswitch.h>
#include <ribbonbarbanner_p.h>
#include <ribbontitlebarwidget_p.h>

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QVBoxLayout>

// Writes the bar's page-change signals into a log, and refuses changes on
// request.
class SignalLog : public QObject
{
public:
    // Passing the log itself as the connections' context ties them to its lifetime. The lambdas
    // run directly inside each emission, so the entries stand in emission order, and a test can
    // check both which signals came and in what order.
    explicit SignalLog(RibbonBar *bar)
    {
        // The flag arrives by reference, so writing false here reaches the emitter before the
        // signal call returns. That is how a receiver vetoes a change. The entry is added before
        // the veto, so a refused request still leaves its "about:" line.
        connect(bar, &RibbonBar::pageAboutToBeChanged, this, [this](RibbonPage *page, bool &changed) {
            entries << QStringLiteral("about:") + (page ? page->title() : QStringLiteral("null"));
            if (refuse)
                changed = false;
        });
        connect(bar, &RibbonBar::currentPageIndexChanged, this,
                [this](int index) { entries << QStringLiteral("index:%1").arg(index); });
        connect(bar, &RibbonBar::currentPageChanged, this, [this](RibbonPage *page) {
            entries << QStringLiteral("page:") + (page ? page->title() : QStringLiteral("null"));
        });
        // The bool is formatted as a number, so entries read "minimized:1" or "minimized:0"; the
        // expected lists in the tests rely on that spelling.
        connect(bar, &RibbonBar::minimizationChanged, this,
                [this](bool on) { entries << QStringLiteral("minimized:%1").arg(on); });
        connect(bar, &RibbonBar::simplifiedModeChanged, this,
                [this](bool on) { entries << QStringLiteral("simplified:%1").arg(on); });
    }
    // Grows until a test clears it. Tests clear it after their setup steps so that a comparison
    // covers just the signals of the operation under test.
    QStringList entries;
    // Read at each emission, not at construction, so a test can build its pages with changes
    // allowed and start refusing afterwards.
    bool refuse = false;
};

// The menu as text: "-" for a separator, "[x]" before a checked item; hidden
// items are left out.
static QStringList menuText(const QMenu *menu)
{
    QStringList result;
    // An action's own visible flag is asked, which does not depend on the menu being on screen.
    // The menu can therefore be read inside a signal handler, before it has been shown.
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            result << QStringLiteral("-");
        else
            result << (action->isChecked() ? QStringLiteral("[x]") : QString()) + action->text();
    }
    return result;
}

// Qt Test runs the private slots as tests, in declaration order. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name without the suffix, which
// then runs once per row. The tests build their own bars, so no page or mode carries over from one
// to the next.
class tst_RibbonBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void metaObjectOrder();
    void pageOrder();
    void pageChangeSignals_data();
    void pageChangeSignals();
    void removeDetachDelete();
    void misuseLeavesBarUnchanged();
    void misuseWarningsUseTheRibbonCategory();
    void detachedPageOutlivesBar();
    void minimizeAndSimplified();
    void minimizationDisabled();
    void minimizedPagesLiveInPopup();
    void systemButtonReplacesMenu();
    void updateBracketUnderflow();
    void contextMenu_data();
    void contextMenu();
    void ignoredContextMenuIsDeleted();
    void acceptedContextMenuRuns();
    void frameThemeNeedsMenuBarSlot();
    void acrylicFollowsMaterial();
    void backstageHidesAndRestores();
    void wheelMovesCurrentPage();
    void fontChangeRecomputesMetrics();
    void settersChangeOnce_data();
    void settersChangeOnce();
    void otherSetters();
    void relayoutTriggers();
};

// What a user finds on a new bar: the suite's style, the documented
// defaults, a quick access bar under its published name, and a working
// simplified-mode switch in the title strip.
void tst_RibbonBar::construction()
{
    RibbonBar bar;
    QVERIFY(qobject_cast<CommonStyle *>(QApplication::style()));
    // In a main window's menu-bar slot the bar spans the width and keeps its height.
    QVERIFY(!bar.isNativeMenuBar());
    QCOMPARE(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(bar.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // Hover feedback on the tabs and buttons needs hover events.
    QVERIFY(bar.testAttribute(Qt::WA_Hover));

    QCOMPARE(bar.expandDirection(), Qt::RightToLeft);
    QCOMPARE(bar.quickAccessBarPosition(), RibbonBar::TopPosition);
    QVERIFY(bar.isContextualTabsVisible());
    QVERIFY(bar.isMinimizationEnabled());
    QVERIFY(!bar.isMinimized());
    QVERIFY(bar.keyTipsEnabled());
    QVERIFY(bar.isKeyTipsComplement());
    QVERIFY(!bar.isKeyTipsShowing());
    QVERIFY(!bar.isBackstageVisible());
    QCOMPARE(bar.rowItemCount(), 3);
    // With no pages the index is -1 and the current page is null; callers must expect both before
    // the first page is added.
    QCOMPARE(bar.currentPageIndex(), -1);
    QCOMPARE(bar.currentPage(), nullptr);

    // Style sheets and hosts find the quick access bar by its object name.
    RibbonQuickAccessBar *quick = bar.quickAccessBar();
    QVERIFY(quick);
    QCOMPARE(bar.findChild<RibbonQuickAccessBar *>(QStringLiteral("zvl_Ribbon_Quick_Access_Bar")), quick);

    // The simplified action belongs to the bar, is the title strip's one
    // switch, and switches the mode.
    QAction *simplified = bar.simplifiedAction();
    QCOMPARE(simplified->parent(), &bar);
    QVERIFY(simplified->isCheckable());
    QCOMPARE(simplified->text(), QStringLiteral("Simplified Ribbon"));
    QCOMPARE(simplified->toolTip(), QStringLiteral("Turn on/off Ribbon Simplified Mode"));
    QVERIFY(bar.simplifiedModeEnabled());
    const QList<ToggleSwitch *> switches = bar.findChildren<ToggleSwitch *>();
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first()->defaultAction(), simplified);
    QVERIFY(!bar.simplifiedMode());
    // Triggering a checkable action flips its checked state, and the bar follows. The row count
    // goes from 3 to 1, which shows that the layout metrics switched along with the flag.
    simplified->trigger();
    QVERIFY(bar.simplifiedMode());
    QCOMPARE(bar.rowItemCount(), 1);

    // Widgets inside the bar or its title strip find the bar; the bar itself
    // and nothing are in no bar.
    QCOMPARE(RibbonBarPrivate::findRibbonBar(quick), &bar);
    QCOMPARE(RibbonBarPrivate::findRibbonBar(switches.first()), &bar);
    QCOMPARE(RibbonBarPrivate::findRibbonBar(&bar), nullptr);
    QCOMPARE(RibbonBarPrivate::findRibbonBar(nullptr), nullptr);
}

// Hosts and bindings rely on the order of the meta-object's members.
void tst_RibbonBar::metaObjectOrder()
{
    // Starting at the offset skips the members inherited from the base classes, so the comparison
    // covers RibbonBar's own methods only. Adding, removing or reordering a signal or slot changes
    // the indexes and fails here.
    const QMetaObject &meta = RibbonBar::staticMetaObject;
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    // moc lists signals before slots, whatever their order in the header. A slot with a default
    // argument gets an extra entry without it, so inserting one shifts the entries after it by
    // two.
    QCOMPARE(methods,
             (QStringList{ "simplifiedModeChanged(bool)", "minimizationChanged(bool)",
                           "pageAboutToBeChanged(RibbonPage*,bool&)", "currentPageIndexChanged(int)",
                           "currentPageChanged(RibbonPage*)", "keyTipsShowed(bool)",
                           "showRibbonContextMenu(QMenu*,QContextMenuEvent*)", "frameThemeChanged(bool)",
                           "setCurrentPageIndex(int)", "showCustomizeDialog()", "setFrameThemeEnabled(bool)",
                           "setFrameThemeEnabled()", "setAcrylicEnabled(bool)", "setAcrylicEnabled()",
                           "setContextualTabsVisible(bool)", "setContextualTabsVisible()",
                           "setTitleGroupsVisible(bool)", "setTitleGroupsVisible()" }));
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QString::fromLatin1(meta.property(i).name());
    // "setAcrylicEnabled" is the property's published name, setter prefix included.
    // acrylicFollowsMaterial reads and writes it under this name, so renaming it breaks callers
    // that use property().
    QCOMPARE(
        properties,
        (QStringList{ "quickAccessBarPosition", "searchBarAppearance", "titleBackground", "currentPageIndex",
                      "minimized", "frameThemeEnabled", "setAcrylicEnabled", "contextualTabsVisible",
                      "titleGroupsVisible", "backstageVisible", "simplifiedMode", "movableTabs", "tabsElideMode" }));
    QVERIFY(!meta.property(meta.indexOfProperty("backstageVisible")).isWritable());
    const QMetaEnum position = meta.enumerator(meta.indexOfEnumerator("BarPosition"));
    // The numeric values are checked, not just the keys, because a host may have stored the
    // numbers. A new enumerator must not shift these.
    QCOMPARE(position.keyToValue("BottomPosition"), 2);
    const QMetaEnum search = meta.enumerator(meta.indexOfEnumerator("SearchBarAppearance"));
    QCOMPARE(search.keyToValue("SearchBarHidden"), 3);
}

// Pages are kept in tab order and the first one becomes current.
void tst_RibbonBar::pageOrder()
{
    RibbonBar bar;
    RibbonPage *home = bar.addPage(QStringLiteral("Home"));
    RibbonPage *view = bar.addPage(QStringLiteral("View"));
    // Inserting in front of the current page must not change which page is current. Home became
    // current at index 0 as the first page added; after this call it is still current, but its
    // index is 1.
    RibbonPage *first = bar.insertPage(0, QStringLiteral("File"));
    QCOMPARE(bar.pageCount(), 3);
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ first, home, view }));
    QCOMPARE(bar.pageIndex(view), 2);
    // Index 3 is one past the end of three pages and -1 is before the start. Both give null
    // instead of failing, so a caller can probe an index without checking the count first.
    QCOMPARE(bar.page(3), nullptr);
    QCOMPARE(bar.page(-1), nullptr);
    QCOMPARE(home->ribbonBar(), &bar);
    QCOMPARE(home->title(), QStringLiteral("Home"));
    QCOMPARE(bar.currentPage(), home);
    QCOMPARE(bar.currentPageIndex(), 1);
}

// Selects the action in pageChangeSignals. The table stores it as int and the switch there
// compares against the same enumerators, so a new operation needs both a row and a case.
enum Operation
{
    AddFirst,
    SetSame,
    SetOther,
    RemoveCurrent,
    DetachCurrent,
    DeleteCurrent,
    MoveCurrent,
    RemoveOther,
};

void tst_RibbonBar::pageChangeSignals_data()
{
    // The column names and types must match the QFETCH lines in pageChangeSignals exactly, since
    // the lookup is by name at run time and the compiler checks neither.
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("current");

    // Every row but the first starts from pages A, B, C with A current.
    QTest::newRow("first page becomes current")
        << int(AddFirst) << false << QStringList{ "about:A", "index:0", "page:A" } << "A";
    // Refusing the first page does not keep it out of the bar; it only stops it from becoming
    // current. The bar then has one page and no current page, so the expected title is empty.
    QTest::newRow("first page refused") << int(AddFirst) << true << QStringList{ "about:A" } << "";
    QTest::newRow("same index") << int(SetSame) << false << QStringList{} << "A";
    QTest::newRow("other index") << int(SetOther) << false << QStringList{ "about:C", "index:2", "page:C" } << "C";
    QTest::newRow("other index refused") << int(SetOther) << true << QStringList{ "about:C" } << "A";
    // Removing A at index 0 makes B slide into index 0. The index signal is still sent although
    // the number is unchanged, because a different page now stands behind it. No "about:" entry
    // comes first.
    QTest::newRow("remove current") << int(RemoveCurrent) << false << QStringList{ "index:0", "page:B" } << "B";
    QTest::newRow("detach current") << int(DetachCurrent) << false << QStringList{ "index:0", "page:B" } << "B";
    QTest::newRow("delete current") << int(DeleteCurrent) << false << QStringList{ "index:0", "page:B" } << "B";
    // The mirror case: the page stays the same and its index goes from 0 to 2. Both change signals
    // are sent, again without asking first, since a move does not select another page.
    QTest::newRow("move current") << int(MoveCurrent) << false << QStringList{ "index:2", "page:A" } << "A";
    // Removal is not a request: a refusing receiver is not asked.
    QTest::newRow("remove current, refusing receiver")
        << int(RemoveCurrent) << true << QStringList{ "index:0", "page:B" } << "B";
    // B goes from index 1 while A stays at 0, so neither the current index nor the current page
    // changes and nothing is sent.
    QTest::newRow("remove other") << int(RemoveOther) << false << QStringList{} << "A";
}

void tst_RibbonBar::pageChangeSignals()
{
    QFETCH(int, operation);
    QFETCH(bool, refuse);
    QFETCH(QStringList, expected);
    QFETCH(QString, current);

    RibbonBar bar;
    SignalLog log(&bar);
    // The guarded pointer turns null when the page is destroyed, which lets the cases below tell
    // removal, which deletes, from detaching, which does not.
    QPointer<RibbonPage> a;
    if (operation != AddFirst) {
        a = bar.addPage(QStringLiteral("A"));
        bar.addPage(QStringLiteral("B"));
        bar.addPage(QStringLiteral("C"));
        QCOMPARE(bar.currentPage(), a.data());
        // Adding A already logged its three "becomes current" entries. They are dropped so that
        // the expected lists start at the operation itself.
        log.entries.clear();
    }
    // Set only after the setup. Had it been on earlier, A would have been refused as the first
    // page and the rows would not start with A current.
    log.refuse = refuse;
    switch (operation) {
    case AddFirst: a = bar.addPage(QStringLiteral("A")); break;
    case SetSame: bar.setCurrentPageIndex(0); break;
    case SetOther: bar.setCurrentPageIndex(2); break;
    case RemoveCurrent:
        // The page is destroyed within the call, not later from the event loop: the pointer is
        // checked straight away, with no events processed in between.
        bar.removePage(0);
        QVERIFY(a.isNull());
        break;
    case DetachCurrent:
        bar.detachPage(a.data());
        QVERIFY(!a.isNull());
        QCOMPARE(a->ribbonBar(), nullptr);
        break;
    // Deletes the page behind the bar's back. The bar must notice the destruction and pick a new
    // current page, giving the same signals as removePage.
    case DeleteCurrent: delete a.data(); break;
    case MoveCurrent:
        bar.movePage(0, 2);
        QCOMPARE(bar.pageIndex(a), 2);
        break;
    case RemoveOther:
        bar.removePage(1);
        QCOMPARE(bar.pageCount(), 2);
        break;
    }
    QCOMPARE(log.entries, expected);
    // The current page can be null, as in the refused first page row, so the title is read only
    // when there is one.
    RibbonPage *now = bar.currentPage();
    QCOMPARE(now ? now->title() : QString(), current);
    // Only the current page's widget is shown.
    for (RibbonPage *page : bar.pages())
        QCOMPARE(!page->isHidden(), page == now);
    // A detached page has no owner and must be freed here. After a removal the pointer is null and
    // the delete does nothing; otherwise the page still belongs to the bar, which drops it when it
    // is deleted. The log has been compared by now, so signals from this deletion do not matter.
    delete a.data();
}

void tst_RibbonBar::removeDetachDelete()
{
    RibbonBar bar;
    QPointer<RibbonPage> a = bar.addPage(QStringLiteral("A"));
    QPointer<RibbonPage> b = bar.addPage(QStringLiteral("B"));
    QPointer<RibbonPage> c = bar.addPage(QStringLiteral("C"));
    // Pages are children of the material view inside the bar, not of the bar itself. Code that
    // walks up from a page must not expect the bar as its direct parent.
    QCOMPARE(a->parentWidget(), RibbonBarPrivate::get(&bar)->material());

    bar.removePage(b.data());
    QVERIFY(b.isNull());
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ a, c }));

    bar.detachPage(0);
    QVERIFY(!a.isNull());
    QCOMPARE(a->ribbonBar(), nullptr);
    // Detaching has to cut the link on both sides: the bar forgets the page, and the page forgets
    // its tab. A leftover tab pointer would dangle or block a later addPage.
    QCOMPARE(RibbonPagePrivate::get(a)->associativeTab(), nullptr);
    QCOMPARE(bar.pageIndex(a), -1);
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ c }));

    // Deleting a page of the bar removes its tab.
    delete c.data();
    QCOMPARE(bar.pageCount(), 0);
    QCOMPARE(bar.currentPageIndex(), -1);

    // A detached page can join again.
    bar.addPage(a.data());
    // The bar is empty at this point, so the returning page lands at index 0 and becomes current,
    // just like a new first page.
    QCOMPARE(bar.pageIndex(a), 0);
    QCOMPARE(bar.currentPage(), a.data());
    // Clearing destroys the pages as removePage does; one that should survive has to be detached
    // first.
    bar.clearPages();
    QVERIFY(a.isNull());
}

void tst_RibbonBar::misuseLeavesBarUnchanged()
{
    RibbonBar bar;
    RibbonPage *a = bar.addPage(QStringLiteral("A"));
    RibbonPage *b = bar.addPage(QStringLiteral("B"));
    SignalLog log(&bar);

    // The expected message must be announced before the call that logs it. If the warning does not
    // come, or its text differs, the test fails.
    QTest::ignoreMessage(QtWarningMsg, "RibbonBar::insertPage: Can't add page twice.");
    bar.addPage(a);
    QTest::ignoreMessage(QtWarningMsg, "RibbonBar::insertPage: Can't add a null page.");
    // The cast tells the compiler which addPage overload is meant, since a bare null could also be
    // taken for the title string.
    bar.addPage(static_cast<RibbonPage *>(nullptr));
    // The target index must be that of an existing page. With two pages the count is 2, one past
    // the last index, so the move is ignored; unlike an insert, a move cannot use the count to
    // mean "at the end".
    bar.movePage(0, bar.pageCount());
    bar.movePage(-1, 0);
    bar.removePage(2);
    bar.removePage(-1);
    bar.detachPage(5);
    // This page is on the stack and in no bar. The calls below must leave it alone: a removePage
    // that deleted it without checking membership would free memory that was not allocated on the
    // heap.
    RibbonPage stranger;
    bar.removePage(&stranger);
    bar.detachPage(&stranger);
    bar.movePage(&stranger, 0);
    bar.removePage(static_cast<RibbonPage *>(nullptr));
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ a, b }));
    QCOMPARE(bar.currentPage(), a);
    QVERIFY(log.entries.isEmpty());

    // A page of another bar moves over whole.
    RibbonBar other;
    // No detach is needed first: adding takes the page out of its old bar. Otherwise both bars
    // would list it, and each would count it as its own when destroyed.
    other.addPage(b);
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ a }));
    QCOMPARE(other.pages(), (QList<RibbonPage *>{ b }));
    QCOMPARE(b->ribbonBar(), &other);
}

// A detached page belongs to its caller and survives the bar.
void tst_RibbonBar::detachedPageOutlivesBar()
{
    auto *bar = new RibbonBar;
    QPointer<RibbonPage> page = bar->addPage(QStringLiteral("Kept"));
    bar->addPage(QStringLiteral("Other"));
    bar->detachPage(page.data());
    // Without a parent the page is out of Qt's ownership tree, which is why deleting the bar below
    // does not take it along. "Other" stays in the bar and goes with it.
    QCOMPARE(page->parentWidget(), nullptr);
    delete bar;
    QVERIFY(!page.isNull());
    QCOMPARE(page->ribbonBar(), nullptr);
    delete page.data();
}

void tst_RibbonBar::minimizeAndSimplified()
{
    RibbonBar bar;
    bar.addPage(QStringLiteral("A"));
    SignalLog log(&bar);
    QCOMPARE(bar.rowItemCount(), 3);
    QVERIFY(bar.isTitleGroupsVisible());

    bar.setMinimized(true);
    QVERIFY(bar.isMinimized());
    QVERIFY(!bar.isMaximized());
    // The bar is already minimised, so this second request must add nothing to the log; one entry
    // is expected for two calls.
    bar.minimize();
    QCOMPARE(log.entries, QStringList{ "minimized:1" });

    // Entering simplified mode restores the ribbon first.
    log.entries.clear();
    bar.setSimplifiedMode(true);
    QCOMPARE(log.entries, (QStringList{ "minimized:0", "simplified:1" }));
    QVERIFY(!bar.isMinimized());
    QVERIFY(bar.simplifiedAction()->isChecked());
    QCOMPARE(bar.rowItemCount(), 1);
    // In simplified mode the getter keeps answering false, even right after a request to show the
    // groups. The request is stored, not applied, and takes effect once the mode is left.
    bar.setTitleGroupsVisible(true);
    QVERIFY(!bar.isTitleGroupsVisible());

    // The switch's action drives the mode as well.
    log.entries.clear();
    // Minimising is possible while simplified mode is on. Leaving the mode then restores the
    // ribbon before switching, so the order matches the one on entry: "minimized:0" comes before
    // "simplified:0".
    bar.setMinimized(true);
    bar.simplifiedAction()->setChecked(false);
    QCOMPARE(log.entries, (QStringList{ "minimized:1", "minimized:0", "simplified:0" }));
    QCOMPARE(bar.rowItemCount(), 3);
    QVERIFY(bar.isTitleGroupsVisible());

    // The stored title-group flag comes back, whatever it was.
    bar.setTitleGroupsVisible(false);
    bar.setSimplifiedMode(true);
    bar.setSimplifiedMode(false);
    QVERIFY(!bar.isTitleGroupsVisible());

    // Disabling simplified mode leaves it.
    bar.setSimplifiedMode(true);
    bar.setSimplifiedModeEnabled(false);
    QVERIFY(!bar.simplifiedMode());
    QVERIFY(!bar.simplifiedModeEnabled());
    bar.setSimplifiedModeEnabled(true);
    QVERIFY(bar.simplifiedModeEnabled());
}

void tst_RibbonBar::minimizationDisabled()
{
    RibbonBar bar;
    SignalLog log(&bar);
    bar.setMinimized(true);
    // Disabling must also undo a minimised state, or the user would be left with a collapsed
    // ribbon and no way to open it. The restore is announced like any other, hence the second log
    // entry.
    bar.setMinimizationEnabled(false);
    QVERIFY(!bar.isMinimizationEnabled());
    QVERIFY(!bar.isMinimized());
    QCOMPARE(log.entries, (QStringList{ "minimized:1", "minimized:0" }));

    log.entries.clear();
    bar.setMinimized(true);
    // setMaximized(false) is another way to ask for minimising, so it has to respect the disabled
    // state as well. Both requests are dropped without a signal.
    bar.setMaximized(false);
    QVERIFY(!bar.isMinimized());
    QVERIFY(log.entries.isEmpty());

    bar.setMinimizationEnabled(true);
    bar.setMaximized(false);
    QVERIFY(bar.isMinimized());
}

// While minimised the pages live in the page popup; only the current one is
// shown there. Restoring brings them back to the material view.
void tst_RibbonBar::minimizedPagesLiveInPopup()
{
    RibbonBar bar;
    RibbonPage *a = bar.addPage(QStringLiteral("A"));
    RibbonPage *b = bar.addPage(QStringLiteral("B"));
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    bar.setMinimized(true);
    QVERIFY(qobject_cast<RibbonPagePopup *>(a->parentWidget()));
    QCOMPARE(b->parentWidget(), a->parentWidget());
    // Code that needs the parent for a page must ask for it here, since the answer changes with
    // the minimised state: the popup now, the material view after restoring.
    QCOMPARE(d->getPageParent(), a->parentWidget());
    // isHidden reads the page's own flag and not whether it is on screen. The popup is not open
    // here, so isVisible could not tell the current page from the other.
    QVERIFY(!a->isHidden());
    QVERIFY(b->isHidden());
    // The tabs stay visible.
    QVERIFY(d->m_tabBar->isTabVisible(0));
    QVERIFY(d->m_tabBar->isTabVisible(1));

    bar.setMinimized(false);
    QCOMPARE(a->parentWidget(), d->material());
    QCOMPARE(b->parentWidget(), d->material());
    QVERIFY(!a->isHidden());
    QVERIFY(b->isHidden());
}

void tst_RibbonBar::systemButtonReplacesMenu()
{
    RibbonBar bar;
    QCOMPARE(bar.systemButton(), nullptr);
    QAction *action = bar.addSystemButton(QStringLiteral("File"));
    RibbonSystemButton *button = bar.systemButton();
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), action);
    QCOMPARE(action->text(), QStringLiteral("File"));
    QCOMPARE(action->iconText(), QStringLiteral("File"));
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Guarded so that the end of the test can see the first menu destroyed when the second call
    // replaces it.
    QPointer<RibbonSystemMenu> first = button->systemMenu();
    QVERIFY(first);
    QCOMPARE(first->ribbonBar(), &bar);

    QAction *again = bar.addSystemButton(QIcon(), QStringLiteral("Other"));
    // A second call reuses the existing button and its action, so pointers the host kept to them
    // remain valid. Only the menu is new: the old one is destroyed within the call, and a host
    // must fetch the menu again.
    QCOMPARE(again, action);
    QCOMPARE(bar.systemButton(), button);
    QCOMPARE(bar.findChildren<RibbonSystemButton *>().size(), 1);
    QVERIFY(button->systemMenu());
    QVERIFY(button->systemMenu() != first.data());
    QVERIFY(first.isNull());
}

// The misuse warnings go through the library's category, so that a host can
// silence them with QT_LOGGING_RULES like every other ribbon message.
namespace
{
// A message handler is a plain function pointer and cannot capture anything, so the categories
// have to be collected in a variable outside the test. It is cleared before each use.
QStringList g_misuseCategories;
void collectCategory(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtWarningMsg)
        g_misuseCategories.append(QString::fromLatin1(context.category ? context.category : "(none)"));
}
} // namespace

void tst_RibbonBar::misuseWarningsUseTheRibbonCategory()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("A"));
    RibbonGroup *group = page->addGroup(QStringLiteral("G"));
    g_misuseCategories.clear();
    // The handler is put back before the comparison below. A failed check returns from the
    // function at once, and a handler still installed would swallow the output of the tests that
    // follow.
    const QtMessageHandler previous = qInstallMessageHandler(collectCategory);
    // Five misuses follow: a page added twice, a null page, an endUpdate without beginUpdate, a
    // group inserted twice and a null group. Each must log exactly one warning, which gives the
    // five equal entries expected.
    bar.addPage(page);
    bar.addPage(static_cast<RibbonPage *>(nullptr));
    bar.endUpdate();
    page->insertGroup(0, group);
    page->insertGroup(0, static_cast<RibbonGroup *>(nullptr));
    qInstallMessageHandler(previous);
    QCOMPARE(g_misuseCategories, QStringList(5, QStringLiteral("zarvel.ribbon")));

    QLoggingCategory::setFilterRules(QStringLiteral("zarvel.ribbon.warning=false"));
    g_misuseCategories.clear();
    qInstallMessageHandler(collectCategory);
    bar.addPage(static_cast<RibbonPage *>(nullptr));
    page->insertGroup(0, group);
    qInstallMessageHandler(previous);
    // Filter rules hold for the whole process, so they are reset before the check, which may leave
    // the function early. Otherwise later tests that wait for a ribbon warning would fail.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(g_misuseCategories.isEmpty(), qPrintable(g_misuseCategories.join(u',')));
}

// An unmatched endUpdate must not leave the counter negative, or the next
// bracket would no longer hold the layout back.
void tst_RibbonBar::updateBracketUnderflow()
{
    RibbonBar bar;
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    QTest::ignoreMessage(QtWarningMsg, "RibbonBar::endUpdate: called without a matching beginUpdate.");
    // Were the counter to drop to -1 here, the next beginUpdate would bring it only to 0 and the
    // bar would not count as updating. Kept at 0, it goes to 1 as it should.
    bar.endUpdate();
    QVERIFY(!d->isUpdating());
    bar.beginUpdate();
    QVERIFY(d->isUpdating());
    // Brackets nest: the counter goes 1, 2, 1, 0, and the bar stays in the updating state until
    // the outermost endUpdate.
    bar.beginUpdate();
    bar.endUpdate();
    QVERIFY(d->isUpdating());
    bar.endUpdate();
    QVERIFY(!d->isUpdating());
}

void tst_RibbonBar::contextMenu_data()
{
    // The first five columns describe the bar's state, the last two the menu it should give.
    // "expected" and "names" list the same visible items in the same order, so an entry added to
    // one needs its partner in the other.
    QTest::addColumn<bool>("quickAccessShown");
    QTest::addColumn<bool>("quickAccessAction");
    QTest::addColumn<bool>("below");
    QTest::addColumn<bool>("minimizationEnabled");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("names");

    const QString customize = QStringLiteral("Customize the Ribbon...");
    const QString minimize = QStringLiteral("Minimize the Ribbon");
    const QString customizeBar = QStringLiteral("Customize Quick Access Toolbar...");
    QTest::newRow("quick access bar hidden")
        << false << false << false << true << false << QStringList{ customize, minimize }
        << QStringList{ "customizeRibbonBar", "" };
    // A visible quick access bar without actions adds no entries of its own, but the separator is
    // still there, so the menu starts with "-".
    QTest::newRow("no quick access actions")
        << true << false << false << true << false << QStringList{ "-", customize, minimize }
        << QStringList{ "", "customizeRibbonBar", "" };
    // The item that moves the quick access bar carries the same object name as the customize item
    // further down. Looking up "customizeRibbonBar" by name can thus find either one.
    QTest::newRow("quick access actions, above")
        << true << true << false << true << false
        << QStringList{ customizeBar, "Show Quick Access Toolbar Below the Ribbon", "-", customize, minimize }
        << QStringList{ "customizeQAToolBar", "customizeRibbonBar", "", "customizeRibbonBar", "" };
    QTest::newRow("quick access actions, below")
        << true << true << true << true << false
        << QStringList{ customizeBar, "Show Quick Access Toolbar Above the Ribbon", "-", customize, minimize }
        << QStringList{ "customizeQAToolBar", "customizeRibbonBar", "", "customizeRibbonBar", "" };
    // The minimise item is left out altogether when minimisation is off, not merely greyed out;
    // menuText would still list a disabled item.
    QTest::newRow("minimisation disabled") << true << false << false << false << false << QStringList{ "-", customize }
                                           << QStringList{ "", "customizeRibbonBar" };
    QTest::newRow("minimised") << true << false << false << true << true
                               << QStringList{ "-", customize, "[x]" + minimize }
                               << QStringList{ "", "customizeRibbonBar", "" };
}

void tst_RibbonBar::contextMenu()
{
    QFETCH(bool, quickAccessShown);
    QFETCH(bool, quickAccessAction);
    QFETCH(bool, below);
    QFETCH(bool, minimizationEnabled);
    QFETCH(bool, minimized);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, names);

    RibbonBar bar;
    bar.addPage(QStringLiteral("A"));
    bar.quickAccessBar()->setVisible(quickAccessShown);
    if (quickAccessAction)
        bar.quickAccessBar()->addAction(QStringLiteral("Save"));
    if (below)
        bar.setQuickAccessBarPosition(RibbonBar::BottomPosition);
    bar.setMinimized(minimized);
    bar.setMinimizationEnabled(minimizationEnabled);

    QStringList seen;
    QStringList seenNames;
    int calls = 0;
    // A failed check inside this lambda returns from the lambda only, and the test goes on. The
    // counter and the two lists are therefore compared again outside, where a handler that did not
    // finish shows up.
    connect(&bar, &RibbonBar::showRibbonContextMenu, this, [&](QMenu *menu, QContextMenuEvent *event) {
        ++calls;
        QCOMPARE(menu->parent(), &bar);
        QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(event->isAccepted());
        seen = menuText(menu);
        // Applies the same visibility filter as menuText, so the names line up with the texts item
        // by item.
        for (const QAction *action : menu->actions()) {
            if (action->isVisible())
                seenNames << action->objectName();
        }
        // Refusing the event stops the bar from running the menu. A menu run here would wait for a
        // user and block the test.
        event->ignore();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bar.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&bar, &event);
    QCOMPARE(calls, 1);
    QCOMPARE(seen, expected);
    QCOMPARE(seenNames, names);
}

// A menu refused by a receiver used to stay behind as a hidden child of the
// bar, one per right click.
void tst_RibbonBar::ignoredContextMenuIsDeleted()
{
    RibbonBar bar;
    QPointer<QMenu> shown;
    connect(&bar, &RibbonBar::showRibbonContextMenu, this, [&](QMenu *menu, QContextMenuEvent *event) {
        shown = menu;
        event->ignore();
    });
    // Repeated so that leftovers would add up: the final check wants no direct child menu at all,
    // which covers the menus of the earlier rounds, not just the last one in the pointer.
    for (int i = 0; i < 3; ++i) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bar.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&bar, &event);
    }
    QVERIFY(shown);
    QVERIFY(!shown->isVisible());
    // The refused menu is deleted later, not at once, because the signal's receivers may still
    // hold it. No event loop runs here, so the pending deletions are delivered by hand before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown.isNull());
    QVERIFY(bar.findChildren<QMenu *>(Qt::FindDirectChildrenOnly).isEmpty());
}

// An accepted event runs the menu; triggering "Minimize the Ribbon" toggles
// the state and the closed menu goes.
void tst_RibbonBar::acceptedContextMenuRuns()
{
    RibbonBar bar;
    bar.addPage(QStringLiteral("A"));
    bar.resize(600, 150);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QPointer<QMenu> shown;
    connect(&bar, &RibbonBar::showRibbonContextMenu, this, [&](QMenu *menu, QContextMenuEvent *) {
        shown = menu;
        // Accepting the event makes the bar run the menu, which blocks inside sendEvent. The timer
        // is queued first and fires in the menu's own event loop, where it can act as the user.
        // With the menu as its context it cannot fire after the menu is gone.
        QTimer::singleShot(0, menu, [menu] {
            const QList<QAction *> actions = menu->actions();
            // Relies on the minimise item being the last one, as the rows of contextMenu show. An
            // item added after it would be triggered instead.
            actions.last()->trigger();
            menu->close();
        });
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bar.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&bar, &event);
    QVERIFY(bar.isMinimized());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown.isNull());
}

// Without a main window's menu bar slot the frame theme stays off.
void tst_RibbonBar::frameThemeNeedsMenuBarSlot()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new RibbonBar(&window);
    layout->addWidget(bar);
    // Switching on is requested but cannot be granted, since the bar sits in an ordinary layout.
    // The signal still comes once and carries false, the state actually reached, so a control
    // bound to it can fall back to off.
    QSignalSpy spy(bar, &RibbonBar::frameThemeChanged);
    bar->setFrameThemeEnabled(true);
    QVERIFY(!bar->isFrameThemeEnabled());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(WindowTitleBar::find(&window), nullptr);
    // Asking to switch it off when it is off changes nothing.
    bar->setFrameThemeEnabled(false);
    QCOMPARE(spy.size(), 1);
}

void tst_RibbonBar::acrylicFollowsMaterial()
{
    QMainWindow window;
    auto *bar = new RibbonBar(&window);
    // Puts the bar into the main window's menu bar slot, which the backdrop needs: the effect is
    // then found on the window's title bar, not on the ribbon.
    window.setMenuWidget(bar);
    QVERIFY(!bar->isAcrylicEnabled());
    QCOMPARE(bar->property("setAcrylicEnabled").toBool(), false);
    bar->setAcrylicEnabled(true);
    QVERIFY(bar->isAcrylicEnabled());
    WindowTitleBar *titleBar = WindowTitleBar::find(&window);
    QVERIFY(titleBar);
    QCOMPARE(titleBar->backdropWindowEffect(), Zarvel::Acrylic);
    // setProperty returns true only for a property declared in the class. A wrong name would
    // create a dynamic property and return false, so this also proves that the write reached the
    // real setter.
    QVERIFY(bar->setProperty("setAcrylicEnabled", false));
    QVERIFY(!bar->isAcrylicEnabled());
    QCOMPARE(titleBar->backdropWindowEffect(), Zarvel::NoBackdrop);
}

// A style that hides the tabs for the backstage view.
class BackstageStyle : public QProxyStyle
{
public:
    // Answers a single hint and passes the others to the base style. The cast is needed because
    // the ribbon's hints come from CommonStyle's own enum, while the parameter has Qt's type.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == static_cast<StyleHint>(CommonStyle::SH_RibbonBackstageHideTabs))
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void tst_RibbonBar::backstageHidesAndRestores()
{
    QMainWindow window;
    auto *ribbon = new RibbonBar(&window);
    window.setMenuWidget(ribbon);
    RibbonBar &bar = *ribbon;
    BackstageStyle style;
    bar.setStyle(&style);
    bar.addSystemButton(QStringLiteral("File"));
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // The window title bar's system-menu button is hidden and given back.
    bar.setFrameThemeEnabled(true);
    WindowTitleBar *titleBar = WindowTitleBar::find(&window);
    QVERIFY(titleBar);
    titleBar->setSysMenuButtonVisible(true);
    // Hidden by the host before the backstage view opens. Closing the view must bring back only
    // what opening it hid, so this button is expected to stay hidden at the end.
    bar.systemButton()->hide();
    d->setBackstageViewVisible(true);
    QVERIFY(d->m_tabBar->isHidden());
    QVERIFY(!bar.simplifiedAction()->isVisible());
    QVERIFY(!titleBar->isSysMenuButtonVisible());
    d->setBackstageViewVisible(false);
    QVERIFY(titleBar->isSysMenuButtonVisible());
    QVERIFY(!d->m_tabBar->isHidden());
    QVERIFY(bar.simplifiedAction()->isVisible());
    // What was hidden before stays hidden.
    QVERIFY(bar.systemButton()->isHidden());
    // These lists remember what the backstage view hid. They must be empty after closing, or the
    // next opening would start with stale entries and later show widgets that it had not hidden.
    QVERIFY(d->m_backstageHiddenWidgets.isEmpty());
    QVERIFY(d->m_backstageHiddenActions.isEmpty());
    // A widget does not own its style. The style is on the stack and declared after the window, so
    // it is destroyed first; the bar has to let go of it before that.
    bar.setStyle(nullptr);
}

// The wheel outside the tab row moves the current page; a minimised bar
// leaves the wheel alone.
void tst_RibbonBar::wheelMovesCurrentPage()
{
    RibbonBar bar;
    bar.addPage(QStringLiteral("A"));
    bar.addPage(QStringLiteral("B"));
    bar.resize(600, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Five pixels above the lower edge and in the middle of the 600 wide bar. The check on the
    // next line makes sure the point misses the tab row, which would otherwise handle the wheel
    // itself.
    const QPoint below(300, bar.height() - 5);
    QVERIFY(!RibbonBarPrivate::get(&bar)->m_tabBar->geometry().contains(below));
    // Sends one wheel step and returns whether the event was accepted. A delta of -120 is one
    // notch down and goes to the next page; 120 goes back.
    auto wheel = [&bar, below](int delta) {
        QWheelEvent event(below, bar.mapToGlobal(below), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&bar, &event);
        return event.isAccepted();
    };
    // The page changes although the event comes back unaccepted, so acceptance says nothing about
    // whether the wheel was used. The index is what has to be checked.
    QVERIFY(!wheel(-120));
    QCOMPARE(bar.currentPageIndex(), 1);
    wheel(120);
    QCOMPARE(bar.currentPageIndex(), 0);
    bar.setMinimized(true);
    QVERIFY(!wheel(-120));
    QCOMPARE(bar.currentPageIndex(), 0);
}

void tst_RibbonBar::fontChangeRecomputesMetrics()
{
    RibbonBar bar;
    QFont font = bar.font();
    font.setPointSize(8);
    bar.setFont(font);
    const int small = bar.rowItemHeight();
    font.setPointSize(24);
    bar.setFont(font);
    // Only the direction is compared, since the pixel height depends on the platform's fonts. A
    // metric cached from the first font would make both values equal and fail.
    QVERIFY2(bar.rowItemHeight() > small, qPrintable(QStringLiteral("%1 %2").arg(small).arg(bar.rowItemHeight())));
}

enum Setter
{
    ExpandDirection,
    ContextualTabsVisible,
    QuickAccessBarPosition,
    SimplifiedMode,
    Minimized
};

void tst_RibbonBar::settersChangeOnce_data()
{
    QTest::addColumn<int>("setter");
    // Tells whether the setter has a change signal among the two being watched. The other setters
    // must leave both spies empty.
    QTest::addColumn<bool>("emits");
    QTest::newRow("expand direction") << int(ExpandDirection) << false;
    QTest::newRow("contextual tabs visible") << int(ContextualTabsVisible) << false;
    QTest::newRow("quick access bar position") << int(QuickAccessBarPosition) << false;
    QTest::newRow("simplified mode") << int(SimplifiedMode) << true;
    QTest::newRow("minimized") << int(Minimized) << true;
}

// A setter given a new value relayouts the shown bar (and emits its signal)
// once; given the value the bar has, it does neither.
void tst_RibbonBar::settersChangeOnce()
{
    QFETCH(int, setter);
    QFETCH(bool, emits);
    RibbonBar bar;
    bar.addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"))->addAction(QStringLiteral("Cut"));
    bar.resize(800, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Lets the layouts caused by showing the bar finish first, so that they are not mistaken for
    // the setter's own.
    QCoreApplication::processEvents();
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // Tells whether a layout ran since the last call. A layout leaves a valid size in m_sizeHint;
    // the lambda reads that and then stores QSize(-1, -1), which is invalid. Reading resets the
    // mark, so a call whose result is ignored serves to clear it.
    auto laidOut = [d] {
        const bool done = d->m_sizeHint.isValid();
        d->m_sizeHint = QSize(-1, -1);
        return done;
    };
    QSignalSpy minimized(&bar, &RibbonBar::minimizationChanged);
    QSignalSpy simplified(&bar, &RibbonBar::simplifiedModeChanged);
    auto apply = [&bar, setter] {
        switch (setter) {
        case ExpandDirection: bar.setExpandDirection(Qt::LeftToRight); break;
        case ContextualTabsVisible: bar.setContextualTabsVisible(false); break;
        case QuickAccessBarPosition: bar.setQuickAccessBarPosition(RibbonBar::BottomPosition); break;
        case SimplifiedMode: bar.setSimplifiedMode(true); break;
        case Minimized: bar.setMinimized(true); break;
        }
    };
    laidOut();
    apply();
    // Asked right after the setter, with no events processed in between, so the relayout must
    // happen inside the setter call.
    QVERIFY(laidOut());
    // Adding both counts also catches a wrong signal: simplified mode must give 0 + 1, and an
    // extra minimizationChanged would make it 2.
    QCOMPARE(minimized.size() + simplified.size(), emits ? 1 : 0);
    QCoreApplication::processEvents();
    // Clears the mark again, as layouts may have run from the event queue. The second call passes
    // the same value and must leave the mark invalid and the signal count where it was.
    laidOut();
    apply();
    QVERIFY(!laidOut());
    QCOMPARE(minimized.size() + simplified.size(), emits ? 1 : 0);

    switch (setter) {
    case ExpandDirection: QCOMPARE(bar.expandDirection(), Qt::LeftToRight); break;
    case ContextualTabsVisible: QVERIFY(!bar.isContextualTabsVisible()); break;
    case QuickAccessBarPosition:
        QCOMPARE(bar.property("quickAccessBarPosition").toInt(), int(RibbonBar::BottomPosition));
        break;
    case SimplifiedMode: QVERIFY(bar.simplifiedMode()); break;
    case Minimized: QVERIFY(bar.isMinimized()); break;
    }
}

void tst_RibbonBar::otherSetters()
{
    RibbonBar bar;
    bar.setMovableTabs(true);
    QVERIFY(bar.isMovableTabs());
    // The tab row elides its own tabs: the bar keeps its layout.
    bar.setTabsElideMode(Qt::ElideMiddle);
    QCOMPARE(bar.tabsElideMode(), Qt::ElideMiddle);
    QPixmap background(4, 4);
    background.fill(Qt::red);
    bar.setTitleBackground(background);
    // Pixmaps that share their data have the same cache key, so this shows the bar kept the given
    // image without comparing pixels.
    QCOMPARE(bar.titleBackground().cacheKey(), background.cacheKey());
    QPixmap logo(8, 8);
    logo.fill(Qt::blue);
    bar.setLogoPixmap(logo, Qt::AlignLeft);
    QVERIFY(!RibbonBarPrivate::get(&bar)->m_logo->isHidden());
    QCOMPARE(RibbonBarPrivate::get(&bar)->m_logo->logoAlignment(), Qt::AlignLeft);
    // A null pixmap is the way to take the logo away: the logo widget is hidden as well, so it
    // leaves no gap.
    bar.setLogoPixmap(QPixmap(), Qt::AlignRight);
    QVERIFY(RibbonBarPrivate::get(&bar)->m_logo->isHidden());
    QVERIFY(bar.logoPixmap().isNull());
    QAction action(QStringLiteral("Bold"));
    bar.setKeyTip(&action, QStringLiteral("B"));
    bar.setKeyTip(nullptr, QStringLiteral("X"));
    // The key tip is stored on the action as a dynamic property, not in the bar. The call with a
    // null action before this must do nothing, and the tip set earlier stays.
    QCOMPARE(action.property("Zarvel::KeyTip").toString(), QStringLiteral("B"));
}

// Corner widgets shown or hidden and MDI windows whose state Qt overrides
// relayout the bar; a plain state change of an MDI window does not.
void tst_RibbonBar::relayoutTriggers()
{
    RibbonBar bar;
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    auto *corner = new QWidget;
    bar.setCornerWidget(corner, Qt::TopRightCorner);
    // A hidden bar lays out once it shows.
    bar.resize(600, 160);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto laidOut = [d] {
        const bool done = d->m_sizeHint.isValid();
        d->m_sizeHint = QSize(-1, -1);
        return done;
    };
    // Drops the mark left by showing the bar, so that the next check sees only the layout caused
    // by hiding the corner widget.
    laidOut();
    corner->hide();
    QVERIFY(laidOut());
    corner->show();
    QVERIFY(laidOut());

    QMdiArea area;
    // The MDI area is neither a child of the bar nor shown, so the bar has to learn of the event
    // from outside its own widget tree.
    QMdiSubWindow *window = area.addSubWindow(new QWidget);
    laidOut();
    // The second argument marks a state change that Qt makes itself. The two events differ only in
    // that flag, so it alone decides whether the bar is laid out.
    QWindowStateChangeEvent plain(Qt::WindowNoState, false);
    QCoreApplication::sendEvent(window, &plain);
    QVERIFY(!laidOut());
    // "override" is a keyword only after a member function's declarator, so it is a valid variable
    // name here.
    QWindowStateChangeEvent override(Qt::WindowNoState, true);
    QCoreApplication::sendEvent(window, &override);
    QVERIFY(laidOut());
}

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file is included after it because the test class, with its Q_OBJECT macro, is defined in
// this source file and not in a header.
QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
