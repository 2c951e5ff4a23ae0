// SPDX-License-Identifier: MIT
#include <navigationedgeframe.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <navigationtestpage.h>

namespace {

// Searches the frame's descendants at any depth and returns the first tab bar found. Callers use
// the result without a null check, so the frame must already hold its bar.
NavigationTabBar *tabBar(NavigationEdgeFrame *frame)
{
    return frame->findChild<NavigationTabBar *>();
}

// Reads the texts in index order, so one comparison with a list covers the number, the order and
// the wording of the tabs.
QStringList tabTexts(NavigationEdgeFrame *frame)
{
    QStringList texts;
    NavigationTabBar *bar = tabBar(frame);
    for (int i = 0; i < bar->count(); ++i)
        texts.append(bar->tabAt(i)->text());
    return texts;
}

void settle(QWidget *widget)
{
    // The search is recursive, so animations inside the tab bar and other nested widgets are
    // reached along with the frame's own.
    const auto animations = widget->findChildren<QVariantAnimation *>();
    for (QVariantAnimation *animation : animations) {
        // Setting the time to the total duration stops a running animation within the call, so
        // callers can check the end state without waiting for the animation timer.
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->totalDuration());
    }
}

} // namespace

// Qt Test runs each private slot as a test with its own frame or view, so no state passes between
// them. The tests play the host: they create the pages and check who owns them after a close or a
// deletion.
class tst_NavigationEdgeFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsFollowPages();
    void expandButtonFollowsTabs();
    void expanding();
    void addPageButton();
    void closeAndDestroyPages();
    void viewItemsNameTabs();
    void deletionsInsideTabChanges();
};

void tst_NavigationEdgeFrame::tabsFollowPages()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *a = new ColorPage(Qt::red);
    auto *b = new ColorPage(Qt::green);
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    frame.navigateTo(a, QStringLiteral("Alpha"));
    frame.navigateTo(b, QString());
    settle(&frame);
    // The empty title of b becomes a placeholder in the tab alone; the frame's own title stays
    // empty, as checked further down.
    QCOMPARE(tabTexts(&frame), QStringList({QStringLiteral("Alpha"), QStringLiteral("Untitled Page")}));
    QCOMPARE(tabBar(&frame)->currentIndex(), 1);
    QCOMPARE(navigated.count(), 2);
    // Back to a page with a tab: its tab is selected, none is added, and the
    // selection does not navigate a second time.
    frame.navigateTo(a);
    settle(&frame);
    QCOMPARE(tabBar(&frame)->count(), 2);
    QCOMPARE(tabBar(&frame)->currentIndex(), 0);
    // Two navigations before and one now. A tab selection that navigated again would raise the
    // count beyond 3.
    QCOMPARE(navigated.count(), 3);
    QCOMPARE(tabBar(&frame)->getPageIndex(b), 1);
    // Selecting a tab navigates to its page, with the history's title.
    tabBar(&frame)->setCurrentIndex(1);
    settle(&frame);
    QCOMPARE(frame.page(), b);
    QCOMPARE(navigated.count(), 4);
    QCOMPARE(frame.title(), QString());
    // The page lies below the tab bar.
    QCOMPARE(b->geometry(), QRect(0, tabBar(&frame)->height(), 600, 400 - tabBar(&frame)->height()));
    // Needed beside the geometry check, which would also hold for a bar of height 0 with the page
    // over the whole frame.
    QVERIFY(tabBar(&frame)->height() > 0);
    // The frame never deletes the host's pages.
    delete a;
    delete b;
}

void tst_NavigationEdgeFrame::expandButtonFollowsTabs()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    QVERIFY(frame.isAddPageButtonVisible());
    QVERIFY(!frame.isExpandButtonVisible());
    auto *a = new QWidget;
    frame.navigateTo(a, QStringLiteral("a"));
    QVERIFY(frame.isExpandButtonVisible());
    // The guard turns null if the page is deleted, which the raw pointer could not show.
    QPointer<QWidget> guard(a);
    // Called directly with the index of the only tab, so the test needs no mouse event on a close
    // button.
    tabBar(&frame)->tabCloseRequested(0);
    QVERIFY(!frame.isExpandButtonVisible());
    QCOMPARE(tabBar(&frame)->count(), 0);
    // Closed, the page is the host's again, not deleted.
    QVERIFY(guard != nullptr);
    QCOMPARE(a->parentWidget(), nullptr);
    QCOMPARE(frame.getHistoryIndex(a), -1);
    // A closed page can come back: it gets a tab again, and with it the expand button returns.
    frame.navigateTo(a, QStringLiteral("a"));
    QVERIFY(frame.isExpandButtonVisible());
    frame.setAddPageButtonVisible(false);
    QVERIFY(!frame.isAddPageButtonVisible());
    frame.setAddPageButtonVisible(true);
    QVERIFY(frame.isAddPageButtonVisible());
    delete a;
}

void tst_NavigationEdgeFrame::expanding()
{
    NavigationEdgeFrame frame;
    frame.resize(800, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *a = new ColorPage(Qt::blue);
    frame.navigateTo(a, QStringLiteral("Blue page"));
    settle(&frame);
    QVERIFY(frame.isExpanded());
    NavigationTabBar *bar = tabBar(&frame);
    AbstractTab *tab = bar->tabAt(0);
    // Height and page position are kept from the expanded state, to be compared with the collapsed
    // one and with the state after expanding again.
    const int expandedHeight = tab->sizeHint().height();
    const int expandedTop = a->y();
    auto *expand = qobject_cast<NavigationEdgeButton *>(bar->findChildren<NavigationEdgeButton *>().value(0));
    NavigationEdgeButton *expandButton = nullptr;
    // The button is found by excluding the add button, because its own type changes between
    // ExpandUpButton and ExpandDownButton with the state of the bar.
    for (NavigationEdgeButton *button : bar->findChildren<NavigationEdgeButton *>()) {
        if (button->type() != NavigationEdgeButton::AddPageButton)
            expandButton = button;
    }
    Q_UNUSED(expand);
    QVERIFY(expandButton != nullptr);
    QCOMPARE(expandButton->type(), NavigationEdgeButton::ExpandUpButton);
    // The expanded tab shows the page's snapshot below its top sixth.
    StyleOptionTab option;
    // The cast is unchecked, so the tabs in this bar have to be NavigationTab objects.
    static_cast<NavigationTab *>(tab)->initStyleOption(&option);
    QVERIFY(!option.pixmap.isNull());
    QCOMPARE(option.pixmap.toImage().pixelColor(10, 10), QColor(Qt::blue));
    // With a tab 180 high, for example, the option's rect is 30 high and the snapshot starts 30
    // below the tab's top.
    QCOMPARE(option.rect.height(), tab->height() / 6);
    QCOMPARE(option.pixmapRect.top(), tab->rect().top() + tab->height() / 6);
    QSignalSpy expanded(bar, &NavigationTabBar::expanded);
    // The checks follow the click directly, so state, signal, button type and layout all have to
    // change within the call.
    expandButton->click();
    QVERIFY(!frame.isExpanded());
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(expandButton->type(), NavigationEdgeButton::ExpandDownButton);
    const int collapsedHeight = tab->sizeHint().height();
    QCOMPARE(expandedHeight, 6 * collapsedHeight);
    QVERIFY(tab->sizeHint().width() >= 6 * collapsedHeight);
    // The page area rises with the collapsed bar.
    QVERIFY(a->y() < expandedTop);
    QCOMPARE(a->y(), bar->height());
    // QRect::bottom() is top plus height minus one, so a page reaching the lower edge of a 600
    // high frame ends at 599. The page has grown, not just moved up.
    QCOMPARE(a->geometry().bottom(), 599);
    expandButton->click();
    QVERIFY(frame.isExpanded());
    QCOMPARE(a->y(), expandedTop);
    delete a;
}

void tst_NavigationEdgeFrame::addPageButton()
{
    NavigationEdgeView view;
    view.resize(1200, 600);
    view.show();
    QSignalSpy requested(view.frame(), &NavigationEdgeFrame::pageRequested);
    QSignalSpy newTab(&view, &NavigationEdgeView::newTab);
    NavigationEdgeButton *add = nullptr;
    for (NavigationEdgeButton *button : view.frame()->findChildren<NavigationEdgeButton *>()) {
        if (button->type() == NavigationEdgeButton::AddPageButton)
            add = button;
    }
    QVERIFY(add != nullptr);
    // A click only asks for a page: the request arrives once at the frame and once at the view,
    // while tabs and current page stay as they were until the host navigates.
    add->click();
    QCOMPARE(requested.count(), 1);
    QCOMPARE(newTab.count(), 1);
    QCOMPARE(tabBar(view.frame())->count(), 0);
    QCOMPARE(view.frame()->page(), nullptr);
}

void tst_NavigationEdgeFrame::closeAndDestroyPages()
{
    NavigationEdgeFrame frame;
    frame.resize(600, 400);
    frame.show();
    // QPointers, because the pages are deleted one after another and the test must see which are
    // still alive.
    QPointer<QWidget> a = new ColorPage(Qt::red);
    QPointer<QWidget> b = new ColorPage(Qt::green);
    QPointer<QWidget> c = new ColorPage(Qt::blue);
    frame.navigateTo(a, QStringLiteral("a"));
    frame.navigateTo(b, QStringLiteral("b"));
    frame.navigateTo(c, QStringLiteral("c"));
    settle(&frame);
    // Destroying a page with a tab removes the tab and its entries.
    delete b.data();
    // The deleted page stood in the middle, so c moves from history index 2 to 1.
    QCOMPARE(tabTexts(&frame), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    QCOMPARE(frame.getHistoryIndex(c), 1);
    // A page that dropped out of a full history keeps its tab, and still
    // loses it when deleted.
    frame.setHistorySize(1);
    // With room for one entry, this navigation leaves only a in the history and pushes c out.
    frame.navigateTo(a);
    settle(&frame);
    QCOMPARE(frame.getHistoryIndex(c), -1);
    QCOMPARE(tabBar(&frame)->count(), 2);
    delete c.data();
    QCOMPARE(tabTexts(&frame), QStringList({QStringLiteral("a")}));
    // A closed current page hands the frame on; nothing is left here.
    tabBar(&frame)->tabCloseRequested(-1);
    // The index -1 just before names no tab. Index 0 is the tab of a, the last one left.
    tabBar(&frame)->tabCloseRequested(0);
    QVERIFY(a != nullptr);
    QCOMPARE(frame.page(), nullptr);
    QCOMPARE(tabBar(&frame)->count(), 0);
    delete a.data();
}

void tst_NavigationEdgeFrame::viewItemsNameTabs()
{
    NavigationEdgeView view;
    view.resize(1200, 600);
    view.show();
    // Not deleted here: a view deletes the pages of its items together with itself, as
    // deletionsInsideTabChanges checks.
    auto *page = new QWidget;
    NavigationViewPageItem *item = view.addPageItem(SegoeMDL2Font::Home, QStringLiteral("Home"), page);
    // The click goes through the item, so the navigation takes its title from the item's text.
    QTest::mouseClick(item, Qt::LeftButton);
    settle(&view);
    QCOMPARE(tabTexts(view.frame()), QStringList({QStringLiteral("Home")}));
    QCOMPARE(view.currentItem(), item);
    // A page without an item and without a title.
    auto *loose = new QWidget;
    view.frame()->navigateTo(loose);
    QCOMPARE(tabTexts(view.frame()), QStringList({QStringLiteral("Home"), QStringLiteral("Untitled Page")}));
    // The page is current when it is deleted; its tab has to go at once, without a settle.
    delete loose;
    QCOMPARE(tabTexts(view.frame()), QStringList({QStringLiteral("Home")}));
}

// Closing a tab selects another and navigates there; the host deletes the
// page or the whole view inside that navigation.
void tst_NavigationEdgeFrame::deletionsInsideTabChanges()
{
    // Victim 0 is the page being navigated to, 1 is b, whose tab is being closed, and 2 is the
    // whole view.
    for (int victim = 0; victim < 3; ++victim) {
        QPointer<NavigationEdgeView> view = new NavigationEdgeView;
        view->resize(1200, 600);
        view->show();
        QPointer<QWidget> a = new ColorPage(Qt::red);
        QPointer<QWidget> b = new ColorPage(Qt::green);
        view->addPageItem(QIcon(), QStringLiteral("a"), a);
        view->frame()->navigateTo(a, QStringLiteral("a"));
        view->frame()->navigateTo(b, QStringLiteral("b"));
        settle(view);
        // Connected after both navigations, so the first signal it sees comes from closing the
        // tab.
        connect(view->frame(), &NavigationFrame::aboutToBeNavigated, view, [&, victim](QWidget *page, bool &) {
            if (victim == 0)
                delete page;
            else if (victim == 1)
                delete b.data();
            else
                delete view.data();
        });
        // Tab 1 belongs to the current page b, so the bar has to select the tab of a, which starts
        // the navigation.
        tabBar(view->frame())->tabCloseRequested(1);
        // The page a belongs to an item and dies with the view. The closed page b is already
        // without a parent, so the test has to delete it.
        if (victim == 2) {
            QVERIFY(view.isNull());
            QVERIFY(a.isNull());
            QVERIFY(b != nullptr && b->parentWidget() == nullptr);
            delete b.data();
            continue;
        }
        QVERIFY(view != nullptr);
        settle(view);
        // Which page remains depends on the victim, so both outcomes are accepted: an empty frame,
        // or a current page that is really visible.
        QVERIFY(view->frame()->page() == nullptr || view->frame()->page()->isVisible());
        delete view.data();
        // For victim 1 the pointer is already null, and deleting null does nothing.
        delete b.data();
    }
}

// Creates the application object and runs the slots. The moc include below is needed because the
// class with Q_OBJECT is declared in a source file.
QTEST_MAIN(tst_NavigationEdgeFrame)
#include "tst_navigationedgeframe.moc"
