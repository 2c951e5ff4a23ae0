// SPDX-License-Identifier: MIT
// Objects a host hands to the base widgets, or the widgets themselves,
// deleted while shown, during a drag or inside a handler.
#include <abstracttabbar.h>
#include <abstracttabbar_p.h>
#include <popupmenu.h>
#include <styleoption.h>

#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace
{
// Smallest concrete bar: it makes plain AbstractTab objects and lets the style draw the frame, so
// the behaviour under test comes from the base class. texts() and d() let a test read the tab
// order and the private drag state.
class LifetimeTabBar : public AbstractTabBar
{
public:
    using AbstractTabBar::AbstractTabBar;
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override
    {
        auto *tab = new AbstractTab(this, icon, text);
        tab->setObject(object);
        return tab;
    }
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override
    {
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
    QStringList texts() const
    {
        QStringList list;
        for (int i = 0; i < count(); ++i)
            list.append(tabAt(i)->text());
        return list;
    }
    AbstractTabBarPrivate *d() { return AbstractTabBarPrivate::get(this); }
};
} // namespace

// Where the bar or menu survives a deletion, the test goes on using it through repaint(), pointer
// events or another popup, since a stale pointer shows itself only when something touches it
// again. Where the bar or menu is itself deleted, a QPointer confirms that it is gone.
class tst_BaseWidgetLifetimes : public QObject
{
    Q_OBJECT

private:
    // The bar is a child of the caller's window, so the window frees it unless a test did so
    // first. The result is null if the window is not exposed in time; QVERIFY needs a void
    // function, so callers check the pointer themselves.
    static LifetimeTabBar *makeBar(QWidget &window, int count)
    {
        auto *bar = new LifetimeTabBar(&window);
        bar->setMovable(true);
        for (int i = 0; i < count; ++i)
            bar->addTab(QStringLiteral("Tab number %1").arg(i));
        window.resize(900, 60);
        bar->setGeometry(0, 0, 900, 40);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        return bar;
    }
    // Presses the tab and drags it by dx (past the start distance), button held.
    void pressAndDrag(LifetimeTabBar *bar, int index, int dx)
    {
        AbstractTab *tab = bar->tabAt(index);
        const QPoint start = tab->rect().center();
        // Kept in global coordinates because the tab itself moves during the drag, and its local
        // ones would shift with it.
        m_pressGlobal = tab->mapToGlobal(start);
        QTest::mousePress(tab, Qt::LeftButton, {}, start);
        // A short first move crosses the start distance, so the drag can begin before the move to
        // dx. Both offsets count from the press point, not from each other.
        moveTo(bar, dx > 0 ? QApplication::startDragDistance() + 1 : -QApplication::startDragDistance() - 1);
        moveTo(bar, dx);
    }
    void moveTo(LifetimeTabBar *bar, int dx)
    {
        m_lastGlobal = m_pressGlobal + QPoint(dx, 0);
        QTest::mouseMove(bar, bar->mapFromGlobal(m_lastGlobal));
    }
    void release(LifetimeTabBar *bar)
    {
        // Ends where the last moveTo() left the pointer, so pressAndDrag() or moveTo() has to come
        // first.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(m_lastGlobal));
    }
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;

private Q_SLOTS:
    void tabDeletedByHost_data();
    void tabDeletedByHost();
    void tabDeletedDuringDrag_data();
    void tabDeletedDuringDrag();
    void tabRemovedDuringDrag();
    void barDeletedOnCurrentChange_data();
    void barDeletedOnCurrentChange();
    void tabDeletedByItsCloseButton();
    void previewWidgetDeleted_data();
    void previewWidgetDeleted();
    void menuDeletedByTriggeredSlot_data();
    void menuDeletedByTriggeredSlot();
};

void tst_BaseWidgetLifetimes::tabDeletedByHost_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("expectedCurrent");
    QTest::addColumn<int>("expectedSignals");

    // Index 3 becomes 2 when a tab before it goes, so one signal is due although the same tab
    // stays current.
    QTest::newRow("before the current") << 3 << 2 << "Tab number 3" << 1;
    QTest::newRow("after the current") << 1 << 2 << "Tab number 1" << 0;
    // The right neighbour takes over: tab 3 slides into index 2, and a signal is due even though
    // the index number stays the same. In the next row the last tab has no right neighbour, so the
    // left one is expected.
    QTest::newRow("the current one") << 2 << 2 << "Tab number 3" << 1;
    QTest::newRow("the last, current") << 4 << 4 << "Tab number 3" << 1;
}

void tst_BaseWidgetLifetimes::tabDeletedByHost()
{
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(QString, expectedCurrent);
    QFETCH(int, expectedSignals);

    QWidget window;
    LifetimeTabBar *bar = makeBar(window, 5);
    QVERIFY(bar);
    bar->setCurrentIndex(current);
    // Created after setCurrentIndex(), whose own signal must not be counted.
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);
    delete bar->tabAt(deleted);
    bar->refresh();
    QCOMPARE(bar->count(), 4);
    QVERIFY(!bar->texts().contains(QStringLiteral("Tab number %1").arg(deleted)));
    QVERIFY(bar->currentTab());
    QCOMPARE(bar->currentTab()->text(), expectedCurrent);
    QCOMPARE(changed.size(), expectedSignals);
    if (expectedSignals > 0)
        QCOMPARE(changed.last().at(0).toInt(), bar->currentIndex());
    QVERIFY(!bar->sizeHint().isEmpty());
    QCOMPARE(bar->visibleTabs().size(), 4);
    // Position and index have to agree after the new layout: the centre of a tab's rect must lead
    // back to that tab.
    for (int i = 0; i < bar->count(); ++i)
        QCOMPARE(bar->tabAt(bar->tabRect(i).center()), i);
    bar->repaint();
}

void tst_BaseWidgetLifetimes::tabDeletedDuringDrag_data()
{
    QTest::addColumn<bool>("draggedOne");
    QTest::newRow("another tab") << false;
    QTest::newRow("the dragged tab") << true;
}

void tst_BaseWidgetLifetimes::tabDeletedDuringDrag()
{
    QFETCH(bool, draggedOne);
    QWidget window;
    LifetimeTabBar *bar = makeBar(window, 5);
    QVERIFY(bar);
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    const int neighbour = bar->tabRect(1).width();
    // Half the neighbour's width plus 6 carries tab 0 past the middle of tab 1, so the two swap:
    // the order is now 1, 0, 2, 3, 4, with the button still down.
    pressAndDrag(bar, 0, neighbour / 2 + 6);
    QCOMPARE(bar->texts().mid(0, 2), QStringList({ "Tab number 1", "Tab number 0" }));
    QVERIFY(bar->d()->dragInProgress);

    // After the swap the dragged tab sits at index 1; index 3 is a tab that takes no part in the
    // drag.
    delete bar->tabAt(draggedOne ? 1 : 3);
    // The drag ends there; the host heard of the move made so far.
    QVERIFY(!bar->d()->dragInProgress);
    QCOMPARE(bar->d()->pressedIndex, -1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0), QList<QVariant>({ 0, 1 }));
    QCOMPARE(bar->count(), 4);
    // Painting and the pointer's further way reach no freed tab.
    bar->repaint();
    // The pointer moves on as if nothing had happened; with the drag over, neither this nor the
    // release may report another move.
    moveTo(bar, neighbour + 20);
    bar->repaint();
    release(bar);
    QCOMPARE(moved.size(), 1);
    QVERIFY(bar->currentTab());
    // The dragged tab gone, its right neighbour is current, as on a removal.
    QCOMPARE(bar->currentTab()->text(), draggedOne ? QStringLiteral("Tab number 2") : QStringLiteral("Tab number 0"));
    QTest::qWait(50);
}

void tst_BaseWidgetLifetimes::tabRemovedDuringDrag()
{
    // The dragged tab stays current when another goes: by the index that
    // follows it, announced.
    QWidget window;
    LifetimeTabBar *bar = makeBar(window, 6);
    QVERIFY(bar);
    bar->setCurrentIndex(1);
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);
    // Tab 1 passes tab 2 and gets index 2; removing tab 0 then shifts it back to 1. Texts are
    // compared besides the index, since the right number could still stand for the wrong tab.
    pressAndDrag(bar, 1, bar->tabRect(2).width() / 2 + 6);
    QCOMPARE(bar->currentTab()->text(), QStringLiteral("Tab number 1"));
    QCOMPARE(bar->currentIndex(), 2);
    bar->removeTab(0);
    QCOMPARE(bar->currentTab()->text(), QStringLiteral("Tab number 1"));
    QCOMPARE(bar->currentIndex(), 1);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toInt(), 1);
    release(bar);
    QCOMPARE(bar->currentTab()->text(), QStringLiteral("Tab number 1"));
}

void tst_BaseWidgetLifetimes::barDeletedOnCurrentChange_data()
{
    // The test picks its action by the start of this string and its slot by the end: "about"
    // connects the veto signal, the rest currentChanged. A new row has to fit these patterns, or
    // it falls through to the mouse press.
    QTest::addColumn<QString>("input");
    QTest::newRow("click on a tab") << "click";
    QTest::newRow("arrow key on the focused tab") << "key";
    QTest::newRow("veto slot") << "about";
    QTest::newRow("current tab removed") << "remove current";
    QTest::newRow("current tab removed, veto slot") << "remove current about";
    QTest::newRow("tab before the current removed") << "remove before";
    QTest::newRow("tab before the current deleted") << "delete before";
    QTest::newRow("last tab removed") << "remove all";
    QTest::newRow("current tab hidden") << "hide current";
}

void tst_BaseWidgetLifetimes::barDeletedOnCurrentChange()
{
    // A host that throws the bar away when another tab becomes current.
    QFETCH(QString, input);
    QWidget window;
    QPointer<LifetimeTabBar> bar = makeBar(window, 4);
    QVERIFY(bar);
    // With tab 1 current, removing or deleting tab 0 shifts the current index, and removing or
    // hiding tab 1 forces another choice, so the signal is due in both cases.
    if (input.startsWith(QLatin1String("remove")) || input.startsWith(QLatin1String("delete"))
        || input.startsWith(QLatin1String("hide")))
        bar->setCurrentIndex(1);
    // Strips the bar down to one tab before a slot is connected, so the bar cannot be deleted
    // until the last removal.
    if (input == QLatin1String("remove all")) {
        while (bar->count() > 1)
            bar->removeTab(bar->count() - 1);
    }
    if (input.endsWith(QLatin1String("about"))) {
        // The window is the context object, as it outlives the bar that the slot deletes.
        connect(bar.data(), &AbstractTabBar::currentAboutToBeChanged, &window,
                [&bar](int, bool &) { delete bar.data(); });
    } else {
        connect(bar.data(), &AbstractTabBar::currentChanged, &window, [&bar](int) { delete bar.data(); });
    }
    if (input.startsWith(QLatin1String("remove"))) {
        // The bar goes with "no tab current" when its only tab is removed.
        bar->removeTab(input.startsWith(QLatin1String("remove current")) ? 1 : 0);
    } else if (input == QLatin1String("hide current")) {
        bar->setTabVisible(1, false);
    } else if (input == QLatin1String("delete before")) {
        // The tab object is deleted directly, without a bar method, so the bar has to learn of it
        // from the destruction itself.
        delete bar->tabAt(0);
    } else if (input == QLatin1String("key")) {
        bar->tabAt(0)->setFocus();
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(bar->tabAt(0), &right);
    } else {
        AbstractTab *tab = bar->tabAt(2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(tab->rect().center()),
                          QPointF(tab->mapToGlobal(tab->rect().center())), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The press alone must switch tabs, as no release follows; the bar is deleted while the
        // tab is still handling this event.
        QApplication::sendEvent(tab, &press);
    }
    QVERIFY(bar.isNull());
}

void tst_BaseWidgetLifetimes::tabDeletedByItsCloseButton()
{
    // The close button's slot deletes the tab at once, inside the tab's
    // own release handler.
    QWidget window;
    LifetimeTabBar *bar = makeBar(window, 4);
    QVERIFY(bar);
    bar->setTabsClosable(true);
    // Lays the tabs out with their close buttons before the button's rect is asked for.
    bar->updateLayout(true);
    connect(bar, &AbstractTabBar::tabCloseRequested, bar, [bar](int index) { delete bar->tabAt(index); });
    AbstractTab *tab = bar->tabAt(1);
    StyleOptionTab option;
    tab->initStyleOption(&option);
    const QPoint close = tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(close), QPointF(tab->mapToGlobal(close)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tab, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(close), QPointF(tab->mapToGlobal(close)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(close), QPointF(tab->mapToGlobal(close)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release emits tabCloseRequested, and the slot deletes the tab. From here on the local
    // tab pointer is dangling, so the checks below go through the bar.
    QApplication::sendEvent(tab, &release);
    QCOMPARE(bar->count(), 3);
    QCOMPARE(bar->texts(), QStringList({ "Tab number 0", "Tab number 2", "Tab number 3" }));
    bar->repaint();
}

void tst_BaseWidgetLifetimes::previewWidgetDeleted_data()
{
    QTest::addColumn<bool>("whileShown");
    QTest::newRow("while hidden") << false;
    QTest::newRow("while shown") << true;
}

void tst_BaseWidgetLifetimes::previewWidgetDeleted()
{
    QFETCH(bool, whileShown);
    PopupMenu menu;
    for (int i = 0; i < 5; ++i)
        menu.addAction(QStringLiteral("Item %1").arg(i));
    auto *preview = new QLabel(QStringLiteral("Preview"));
    preview->setFixedSize(160, 80);
    menu.setPreviewWidget(preview);
    const int withPreview = menu.sizeHint().width();
    if (whileShown) {
        menu.popup(QPoint(20, 20));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
    }
    delete preview;
    QCOMPARE(menu.previewWidget(), nullptr);
    QVERIFY(menu.sizeHint().width() < withPreview);
    if (whileShown) {
        // The items take the preview's room at once.
        QVERIFY(menu.width() < withPreview);
        menu.hide();
    }
    // Shown again, or for the first time in the hidden row, the menu is laid out afresh and must
    // not bring back the preview's width.
    menu.popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.repaint();
    QVERIFY(menu.width() < withPreview);
}

void tst_BaseWidgetLifetimes::menuDeletedByTriggeredSlot_data()
{
    QTest::addColumn<bool>("plainMenu");
    QTest::addColumn<bool>("byClick");
    // The plain QMenu rows run the same sequence on Qt's own class, so PopupMenu is held to the
    // same outcome.
    QTest::newRow("QMenu, keys") << true << false;
    QTest::newRow("PopupMenu, keys") << false << false;
    QTest::newRow("QMenu, click") << true << true;
    QTest::newRow("PopupMenu, click") << false << true;
}

void tst_BaseWidgetLifetimes::menuDeletedByTriggeredSlot()
{
    QFETCH(bool, plainMenu);
    QFETCH(bool, byClick);
    QMenu *menu = plainMenu ? new QMenu : new PopupMenu;
    QPointer<QMenu> guard(menu);
    for (int i = 0; i < 4; ++i)
        menu->addAction(QStringLiteral("Item %1").arg(i));
    bool triggered = false;
    // The flag lives on the test's stack, so it can be read after the menu is gone. It is set
    // first, and nothing in the slot follows the delete.
    connect(menu, &QMenu::triggered, menu, [&triggered, menu](QAction *) {
        triggered = true;
        delete menu;
    });
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    if (byClick) {
        // Through the menu's window: QMenu takes a click only after the
        // pointer has moved in it.
        const QPoint place = menu->actionGeometry(menu->actions().at(1)).center();
        QWindow *window = menu->windowHandle();
        for (int i = 8; i >= 0; --i)
            QTest::mouseMove(window, place + QPoint(i, 0));
        QTest::mousePress(window, Qt::LeftButton, {}, place);
        QTest::mouseRelease(window, Qt::LeftButton, {}, place);
    } else {
        // One event each: the menu is gone after the press of Return.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // Down makes an item current; without one, Return would have nothing to trigger.
        QApplication::sendEvent(menu, &down);
        QKeyEvent downRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(menu, &downRelease);
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &ret);
    }
    QVERIFY(triggered);
    QVERIFY(guard.isNull());
    // Runs the event loop briefly, so that a late access to the deleted menu would show within
    // this test and not in a later one.
    QTest::qWait(20);
}

QTEST_MAIN(tst_BaseWidgetLifetimes)
#include "tst_basewidgetlifetimes.moc"
