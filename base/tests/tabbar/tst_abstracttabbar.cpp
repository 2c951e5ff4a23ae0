// SPDX-License-Identifier: MIT
#include <abstracttabbar.h>
#include <abstracttabbar_p.h>
#include <scrollwidgetbar_p.h>
#include <segoemdl2font.h>
#include <styleoption.h>

#include <QtCore/QPropertyAnimation>
#include <QtGui/QPainter>
#include <qpa/qwindowsysteminterface.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QToolTip>

// Exercises a tab bar through its public calls, through synthetic mouse, wheel, key and help
// events, and through its private data. The bar under test creates tabs that note the horizontal
// offset they are painted at, and a proxy style supplies chosen answers to the hints behind
// animation. Most tests build a shown bar inside a window on the stack, which deletes it at the
// end. Drags go through helpers that keep the press point and the last pointer position in global
// coordinates, so a press has to come before later moves and the release.
class TestTab : public AbstractTab
{
public:
    using AbstractTab::AbstractTab;
    void paint(QPainter *painter, const StyleOptionTab *option) override
    {
        paintedOffsets.append(int(painter->transform().dx()));
        AbstractTab::paint(painter, option);
    }
    // Grows with each paint event. A test that wants the offset of one particular paint clears the
    // list first.
    QList<int> paintedOffsets;
};

// Makes the bar usable in tests: it creates recording tabs, opens the private data of bar and
// tabs, and lists the tab texts in index order, which is how the tests check the order after
// moves.
class TestTabBar : public AbstractTabBar
{
public:
    explicit TestTabBar(QWidget *parent = nullptr)
        : AbstractTabBar(parent)
    { }
    // The bar calls this factory for the tabs it adds, so they are TestTab objects. The
    // static_cast in settleTimes depends on that.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override
    {
        auto *tab = new TestTab(this, icon, text);
        tab->setObject(object);
        return tab;
    }
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override
    {
        ++framePaints;
        lastFrame = option->tabBarRect;
        style()->drawPrimitive(QStyle::PE_FrameTabBarBase, option, painter, this);
    }
    AbstractTabBarPrivate *d() { return AbstractTabBarPrivate::get(this); }
    // The index must be valid: tabAt answers null outside the range, and there is no private data
    // to fetch from null.
    AbstractTabPrivate *td(int index) { return AbstractTabPrivate::get(tabAt(index)); }
    QStringList texts() const
    {
        QStringList list;
        for (int i = 0; i < count(); ++i)
            list.append(tabAt(i)->text());
        return list;
    }
    using AbstractTabBar::calcMinSize;

    int framePaints = 0;
    QRect lastFrame;
};

// Answers the hint the bar reads for its animations, and the one it must not read.
class AnimationHintStyle : public QProxyStyle
{
public:
    AnimationHintStyle(int hint113, int hint114)
        : hint113(hint113)
        , hint114(hint114)
    { }
    // Overrides two hints with fixed numbers and leaves the others to the proxied style. With the
    // two answers set apart, a test can tell which one the bar goes by.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_TitleBar_ShowToolTipsOnButtons)
            return hint113;
        if (hint == SH_Widget_Animation_Duration)
            return hint114;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    int hint113;
    int hint114;
};

// The tests share no bar; the only members are the two pointer positions of the drag helpers,
// which pressAndDrag sets anew each time.
class tst_AbstractTabBar : public QObject
{
    Q_OBJECT

private:
    // Numbers the stem from zero: three names are T0, T1 and T2, so a text tells the original
    // index of its tab.
    static QStringList names(int count, const QString &stem = QStringLiteral("T"))
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(stem + QString::number(i));
        return list;
    }

    static void addTabs(TestTabBar &bar, int count)
    {
        for (const QString &text : names(count))
            bar.addTab(text);
    }

    // A shown bar of the given tabs inside a window.
    static TestTabBar *makeBar(QWidget &window, const QStringList &texts, bool movable = false)
    {
        // The window is the parent and deletes the bar, so callers must not delete it and must
        // keep the window alive.
        auto *bar = new TestTabBar(&window);
        bar->setMovable(movable);
        for (const QString &text : texts)
            bar->addTab(text);
        window.resize(600, 60);
        bar->setGeometry(0, 0, 600, 40);
        window.show();
        // QVERIFY can't be used in a function that returns a value. A null result reports the
        // failure instead, and callers verify the pointer.
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        return bar;
    }

    static QPoint centerOf(TestTabBar *bar, int index) { return bar->tabRect(index).center(); }

    // Presses the tab, moves the pointer by dx in two steps (past the start
    // distance first) and leaves the button down. Later moves and the release
    // go through the bar at global positions, where the pointer really is:
    // a release elsewhere would first move the pointer there.
    void pressAndDrag(TestTabBar *bar, int index, int dx)
    {
        AbstractTab *tab = bar->tabAt(index);
        const QPoint start = tab->rect().center();
        // Kept in global coordinates because the tab itself may move during the drag, which would
        // shift positions relative to it.
        m_pressGlobal = tab->mapToGlobal(start);
        QTest::mousePress(tab, Qt::LeftButton, {}, start);
        // One pixel more than the start distance, in the direction of the drag: with a distance of
        // 10 the first move is 11 or -11. This gets the drag under way before the move to the
        // final position.
        const int first = dx > 0 ? QApplication::startDragDistance() + 1 : -QApplication::startDragDistance() - 1;
        moveBy(bar, first);
        moveBy(bar, dx);
    }
    // The distance counts from the press point, not from the last position: moves by 18 and then
    // 24 end 24 pixels from the press, not 42.
    void moveBy(TestTabBar *bar, int dx)
    {
        m_lastGlobal = m_pressGlobal + QPoint(dx, 0);
        QTest::mouseMove(bar, bar->mapFromGlobal(m_lastGlobal));
    }
    void release(TestTabBar *bar) { QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(m_lastGlobal)); }

    // Where pressAndDrag pressed the button; the origin for the distances of moveBy.
    QPoint m_pressGlobal;
    // Where the last move ended; release lets go of the button at this place.
    QPoint m_lastGlobal;

private Q_SLOTS:
    void insertion();
    void removal_data();
    void removal();
    void cancelChange();
    void enabledAndVisible();
    void stepping_data();
    void stepping();
    void shrinking_data();
    void shrinking();
    void sideWidgets();
    void sideWidgetWarnings_data();
    void sideWidgetWarnings();
    void deletedSideWidget();
    void closeRequest();
    void mnemonicAndToolTip();
    void layoutDeferredWhileHidden();
    void nullIconGlyph();
    void styleOption_data();
    void styleOption();
    void isAnimated_data();
    void isAnimated();
    void moveTab();
    void clickWithoutMove_data();
    void clickWithoutMove();
    void dragSwaps();
    void escapeRestores();
    void settleTimes_data();
    void settleTimes();
    void zeroWidthPressedTab();
    void scrollContainer();
    void wheelOverScrollableBar();
    void rightToLeft();
    void rightToLeftScrollable();
    void keyboardFocus_data();
    void keyboardFocus();
};

// Follows the row through A, then B A, then B A C, then B A C D. The first tab added becomes
// current by itself and is signalled.
void tst_AbstractTabBar::insertion()
{
    TestTabBar bar;
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    QCOMPARE(bar.currentIndex(), -1);
    bar.addTab(QStringLiteral("A"));
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);

    // Inserting before the current tab shifts it without a signal.
    QCOMPARE(bar.insertTab(0, QStringLiteral("B")), 0);
    QCOMPARE(bar.currentIndex(), 1);
    QCOMPARE(bar.currentTab()->text(), QStringLiteral("A"));
    QCOMPARE(changed.size(), 1);
    // Out-of-range indices append.
    QCOMPARE(bar.insertTab(17, QStringLiteral("C")), 2);
    QCOMPARE(bar.insertTab(-5, QStringLiteral("D")), 3);
    QCOMPARE(bar.texts(), QStringList({ "B", "A", "C", "D" }));
    QCOMPARE(bar.tabAt(2)->parentWidget(), bar.scrollView());
    QCOMPARE(bar.tabIndex(bar.tabAt(3)), 3);
    // One past the end and one before the start both give null rather than a clamped tab.
    QCOMPARE(bar.tabAt(4), nullptr);
    QCOMPARE(bar.tabAt(-1), nullptr);
}

// Each row starts from four tabs T0 to T3 with 0 current. Expected indices are those after the
// removal, when later tabs have moved down by one.
void tst_AbstractTabBar::removal_data()
{
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QList<int>>("history"); // indices made current in turn
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("remove");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<QList<int>>("expectedSignals");

    const int left = AbstractTabBar::SelectLeftTab;
    const int right = AbstractTabBar::SelectRightTab;
    const int previous = AbstractTabBar::SelectPreviousTab;
    // Nothing stands to the right of the last tab, so the choice falls on the last one left, index
    // 2.
    QTest::newRow("right: current last tab") << right << QList<int>{ 3 } << QList<int>{} << 3 << 2 << QList<int>{ 2 };
    // T2 slides from 2 to 1 and becomes current. The number equals the old one, but the signal
    // still comes because it is another tab.
    QTest::newRow("right: current middle tab") << right << QList<int>{ 1 } << QList<int>{} << 1 << 1 << QList<int>{ 1 };
    QTest::newRow("right: skips to last visible")
        << right << QList<int>{ 2 } << QList<int>{ 3 } << 2 << 1 << QList<int>{ 1 };
    // The left neighbour T1 keeps its index 1, as only tabs behind the removed one move.
    QTest::newRow("left: current middle tab") << left << QList<int>{ 2 } << QList<int>{} << 2 << 1 << QList<int>{ 1 };
    QTest::newRow("left: current first tab") << left << QList<int>{ 0 } << QList<int>{} << 0 << 0 << QList<int>{ 0 };
    // Tab 1 replaced tab 3 as current, so T3 is chosen again, now at index 2 since T1 in front of
    // it is gone.
    QTest::newRow("previous: back to the former current")
        << previous << QList<int>{ 3, 1 } << QList<int>{} << 1 << 2 << QList<int>{ 2 };
    QTest::newRow("previous: former current left of it")
        << previous << QList<int>{ 0, 2 } << QList<int>{} << 2 << 0 << QList<int>{ 0 };
    // The remembered T3 is hidden and can't be chosen; the tab that slides into the freed place,
    // T2 at index 1, takes over.
    QTest::newRow("previous: former current hidden")
        << previous << QList<int>{ 3, 1 } << QList<int>{ 3 } << 1 << 1 << QList<int>{ 1 };
    QTest::newRow("previous: none known") << previous << QList<int>{} << QList<int>{} << 0 << 0 << QList<int>{ 0 };
    // The current tab stays T2 but its index drops from 2 to 1, and this is signalled. Inserting
    // before the current tab shifts the index silently, as insertion checks.
    QTest::newRow("removed before the current")
        << right << QList<int>{ 2 } << QList<int>{} << 0 << 1 << QList<int>{ 1 };
    QTest::newRow("removed after the current") << right << QList<int>{ 1 } << QList<int>{} << 3 << 1 << QList<int>{};
}

void tst_AbstractTabBar::removal()
{
    QFETCH(int, behavior);
    QFETCH(QList<int>, history);
    QFETCH(QList<int>, hidden);
    QFETCH(int, remove);
    QFETCH(int, expectedCurrent);
    QFETCH(QList<int>, expectedSignals);

    TestTabBar bar;
    addTabs(bar, 4);
    bar.setSelectionBehaviorOnRemove(AbstractTabBar::SelectionBehavior(behavior));
    for (int index : history)
        bar.setCurrentIndex(index);
    // Hidden after the history has been played, so that a tab can first be current and then be
    // unavailable when it is remembered.
    for (int index : hidden)
        bar.setTabVisible(index, false);
    // Created after the preparation, so it counts the signals of the removal alone.
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    bar.removeTab(remove);
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.currentIndex(), expectedCurrent);
    QList<int> signalled;
    for (const QList<QVariant> &args : std::as_const(changed))
        signalled.append(args.at(0).toInt());
    QCOMPARE(signalled, expectedSignals);
    // The removed tab is gone from the bar for good.
    QVERIFY(!bar.texts().contains(QStringLiteral("T%1").arg(remove)));
    bar.removeTab(7); // invalid: ignored
    QCOMPARE(bar.count(), 3);
}

void tst_AbstractTabBar::cancelChange()
{
    TestTabBar bar;
    addTabs(bar, 3);
    QList<int> announced;
    bool allow = false;
    // The slot answers through the bool reference. This works because bar and receiver live in one
    // thread and the slot runs directly inside the signal; a queued call could not answer in time.
    connect(&bar, &AbstractTabBar::currentAboutToBeChanged, &bar, [&](int index, bool &changed) {
        announced.append(index);
        changed = allow;
    });
    QSignalSpy changed(&bar, &AbstractTabBar::currentChanged);
    bar.setCurrentIndex(2);
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(changed.size(), 0);
    allow = true;
    bar.setCurrentIndex(9); // invalid: announced, nothing changes
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(changed.size(), 0);
    bar.setCurrentIndex(0); // the current one: not even announced
    bar.setCurrentIndex(1);
    QCOMPARE(bar.currentIndex(), 1);
    // Index 0 is absent from the list, since asking for the tab that is already current ends
    // before the announcement.
    QCOMPARE(announced, QList<int>({ 2, 9, 1 }));
    QCOMPARE(changed.size(), 1);
    // The new tab remembers the one it replaced.
    QCOMPARE(bar.td(1)->lastTab, 0);
}

// Walks the current tab away from tabs that become unusable, starting at 1 of 0 to 3: disabling 1
// leads to 2, hiding 2 leads to 3, and hiding 3 leads back to 0, as 1 is still disabled.
void tst_AbstractTabBar::enabledAndVisible()
{
    TestTabBar bar;
    addTabs(bar, 4);
    bar.setCurrentIndex(1);

    bar.setTabEnabled(1, false);
    QVERIFY(!bar.isTabEnabled(1));
    QCOMPARE(bar.currentIndex(), 2); // next usable tab
    bar.setTabVisible(2, false);
    QVERIFY(!bar.isTabVisible(2));
    QCOMPARE(bar.currentIndex(), 3);
    bar.setTabVisible(3, false);
    QCOMPARE(bar.currentIndex(), 0); // none after: the last usable before
    QCOMPARE(bar.d()->firstVisible, 0);
    // The visible range ignores the enabled state: tab 1 is disabled but shown, so it is the last
    // visible one.
    QCOMPARE(bar.d()->lastVisible, 1);

    // Disabled or hidden tabs may still be made current directly.
    bar.setCurrentIndex(2);
    QCOMPARE(bar.currentIndex(), 2);
    // Enabling a tab while the current one is hidden moves there.
    bar.setTabEnabled(1, true);
    QCOMPARE(bar.currentIndex(), 1);
    bar.setTabVisible(3, true);
    // The range may contain gaps. Tab 2 is still hidden between the ends 0 and 3.
    QCOMPARE(bar.d()->lastVisible, 3);
    QVERIFY(!bar.isTabEnabled(9));
    QVERIFY(!bar.isTabVisible(-1));
    bar.setTabEnabled(9, false); // ignored
    QCOMPARE(bar.tabRect(2), QRect()); // hidden: null rectangle
}

// The input names encode the event: a trailing minus means a turn down, an x in the name a mostly
// sideways turn, and the other two are arrow keys.
void tst_AbstractTabBar::stepping_data()
{
    QTest::addColumn<QString>("input"); // "wheel+", "wheel-", "left", "right"
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    // Tabs 0..5; 1 disabled, 3 hidden.
    QTest::newRow("wheel down skips disabled") << "wheel-" << 0 << 2;
    QTest::newRow("wheel down skips hidden") << "wheel-" << 2 << 4;
    QTest::newRow("wheel down stops at the end") << "wheel-" << 5 << 5;
    // From 4 the hidden 3 is passed over and the step ends at the enabled 2.
    QTest::newRow("wheel up skips both") << "wheel+" << 4 << 2;
    QTest::newRow("wheel up stops at the start") << "wheel+" << 0 << 0;
    QTest::newRow("sideways wheel counts when larger") << "wheelx-" << 0 << 2;
    QTest::newRow("right key") << "right" << 2 << 4;
    QTest::newRow("left key") << "left" << 2 << 0;
    QTest::newRow("left key at the start") << "left" << 0 << 0;
}

void tst_AbstractTabBar::stepping()
{
    QFETCH(QString, input);
    QFETCH(int, start);
    QFETCH(int, expected);

    TestTabBar bar;
    addTabs(bar, 6);
    bar.setTabEnabled(1, false);
    bar.setTabVisible(3, false);
    bar.setCurrentIndex(start);

    if (input.startsWith(QLatin1String("wheel"))) {
        // 120 is one notch of a common wheel, in eighths of a degree; the minus sign turns towards
        // later tabs.
        const int delta = input.endsWith(QLatin1Char('-')) ? -120 : 120;
        // For the sideways case the small vertical part of 10 points the other way, so the row
        // passes only if the larger horizontal part decides.
        const QPoint angle = input.contains(QLatin1Char('x')) ? QPoint(delta, 10) : QPoint(0, delta);
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &event);
        // Accepted in the rows at either end too, where the current tab can't move, so the event
        // does not go on to a parent there.
        QVERIFY(event.isAccepted());
    } else {
        QKeyEvent event(QEvent::KeyPress, input == QLatin1String("left") ? Qt::Key_Left : Qt::Key_Right,
                        Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
        QVERIFY(event.isAccepted());
    }
    QCOMPARE(bar.currentIndex(), expected);
}

// A width of 0 stands for 30 pixels less than the size hint; other values are the bar's width in
// pixels.
void tst_AbstractTabBar::shrinking_data()
{
    QTest::addColumn<int>("elide");
    QTest::addColumn<int>("width");

    QTest::newRow("elide right, a little short") << int(Qt::ElideRight) << 0;
    QTest::newRow("elide right, far too short") << int(Qt::ElideRight) << 40;
    QTest::newRow("no elision never shrinks") << int(Qt::ElideNone) << 0;
}

void tst_AbstractTabBar::shrinking()
{
    QFETCH(int, elide);
    QFETCH(int, width);

    QWidget window;
    TestTabBar *bar = makeBar(window, names(3, QStringLiteral("A rather long tab title ")));
    QVERIFY(bar);
    bar->setElideMode(Qt::TextElideMode(elide));
    const QSize full = bar->sizeHint();
    const int barWidth = width > 0 ? width : full.width() - 30;
    bar->resize(barWidth, full.height());
    // Lays the tabs out now, so the geometry read below belongs to the new size.
    bar->updateLayout(true);

    // The shortage is shared equally, rounded, with one pixel added: 30 pixels over three tabs
    // make 10 + 1 = 11 pixels off each.
    const int shrink = qRound(double(full.width() - barWidth) / 3) + 1;
    for (int i = 0; i < 3; ++i) {
        AbstractTab *tab = bar->tabAt(i);
        const int hint = tab->sizeHint().width();
        // Without elision a text can't be shortened, so the full hint is the lower limit and the
        // tabs keep their width even though they don't fit.
        const int minimum = elide == Qt::ElideNone ? hint : tab->minimumSizeHint().width();
        // A tab gives up its share until it reaches its minimum. In the 40 pixel row the share is
        // larger than that, and the minimum decides.
        QCOMPARE(tab->width(), qMax(hint - shrink, minimum));
        QVERIFY(tab->width() >= minimum);
        if (i > 0)
            QCOMPARE(tab->x(), bar->tabAt(i - 1)->geometry().right() + 1);
    }
    if (elide == Qt::ElideNone)
        QCOMPARE(bar->tabAt(0)->width(), bar->tabAt(0)->sizeHint().width());
}

void tst_AbstractTabBar::sideWidgets()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(2));
    QVERIFY(bar);
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    auto *leftOne = new QLabel(QStringLiteral("left"));
    bar->addWidgetToRightSide(first);
    bar->addWidgetToRightSide(second);
    bar->addWidgetToLeftSide(leftOne);
    // Adding a widget makes the bar its parent and shows it, so the labels need no deletion of
    // their own.
    QCOMPARE(first->parentWidget(), bar);
    QVERIFY(first->isVisible());
    bar->updateLayout(true);
    // A right widget added later stands left of the earlier ones.
    QVERIFY(second->geometry().right() < first->geometry().left());
    QCOMPARE(first->geometry().right(), bar->width() - 1);
    QCOMPARE(leftOne->x(), 0);
    // Left items come first in the list, so index 0 is the single left widget, although the
    // method's name speaks of the right side.
    QCOMPARE(bar->indexToLastRightWidget(), 0);
    // Tabs sit between the two groups.
    QCOMPARE(bar->tabAt(0)->x(), leftOne->geometry().right() + 1);
    QVERIFY(bar->tabAt(1)->geometry().right() < second->x());

    bar->removeWidget(second);
    QVERIFY(second->isHidden());
    // A removed widget is hidden and taken off the list but stays a child of the bar, which
    // therefore still deletes it.
    QCOMPARE(second->parentWidget(), bar);
    QCOMPARE(bar->d()->sideItems.size(), 2);
    // A null pointer and a widget that is no longer listed are both ignored, and inserting null
    // returns -1 without touching the list.
    bar->removeWidget(nullptr);
    bar->removeWidget(second); // no longer listed
    QCOMPARE(bar->d()->sideItems.size(), 2);
    QCOMPARE(bar->insertWidgetToLeftSide(0, nullptr), -1);
}

// With one left and two right items, a left widget may go to 0 or 1 and a right one to 1, 2 or 3.
// Any other index in the rows warns and falls back to 1, the border between the groups: behind the
// last left item or at the front of the right ones.
void tst_AbstractTabBar::sideWidgetWarnings_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warns");

    // Side items at the start: L0, R0, R1 (last left item at 0).
    QTest::newRow("left at 0") << false << 0 << 0 << false;
    QTest::newRow("left after the last left") << false << 1 << 1 << false;
    QTest::newRow("left among the right ones") << false << 2 << 1 << true;
    QTest::newRow("left negative") << false << -1 << 1 << true;
    QTest::newRow("right at the end") << true << 3 << 3 << false;
    QTest::newRow("right first of the group") << true << 1 << 1 << false;
    QTest::newRow("right among the left ones") << true << 0 << 1 << true;
    QTest::newRow("right past the end") << true << 9 << 1 << true;
}

void tst_AbstractTabBar::sideWidgetWarnings()
{
    QFETCH(bool, right);
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(bool, warns);

    TestTabBar bar;
    bar.addWidgetToLeftSide(new QLabel);
    bar.addWidgetToRightSide(new QLabel);
    bar.addWidgetToRightSide(new QLabel);
    if (warns) {
        const QByteArray side = right ? "Right" : "Left";
        // The text has to match exactly, including the rejected index, and the test fails if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg,
                             QByteArray("AbstractTabBar::insertWidgetTo" + side + "Side: Index out of range ("
                                        + QByteArray::number(index) + "), appending widget")
                                 .constData());
    }
    auto *widget = new QLabel;
    const int used = right ? bar.insertWidgetToRightSide(index, widget) : bar.insertWidgetToLeftSide(index, widget);
    QCOMPARE(used, expected);
    // The returned index must be where the widget really went, not the one asked for.
    QCOMPARE(bar.d()->sideItems.at(used)->widget, widget);
    QCOMPARE(bar.d()->sideItems.at(used)->rightSide, right);
    // Left items always precede right ones.
    bool seenRight = false;
    for (const AbstractTabBar::TabBarItem *item : std::as_const(bar.d()->sideItems)) {
        QVERIFY(!(seenRight && !item->rightSide));
        seenRight = seenRight || item->rightSide;
    }
}

// Deletes side widgets directly, without removeWidget, so the bar has to drop its items by itself.
// A stale item would leave the next layout with a dangling pointer.
void tst_AbstractTabBar::deletedSideWidget()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(2));
    QVERIFY(bar);
    auto *left = new QLabel(QStringLiteral("left"));
    auto *right = new QLabel(QStringLiteral("right"));
    bar->addWidgetToLeftSide(left);
    bar->addWidgetToRightSide(right);
    bar->updateLayout(true);
    delete left;
    QCOMPARE(bar->d()->sideItems.size(), 1);
    // The next layout neither reaches the deleted widget nor keeps its room.
    bar->updateLayout(true);
    // The room of the left label is given back and the first tab starts at the bar's edge again.
    QCOMPARE(bar->tabAt(0)->x(), 0);
    QVERIFY(bar->sizeHint().isValid());
    delete right;
    QVERIFY(bar->d()->sideItems.isEmpty());
    bar->updateLayout(true);
}

void tst_AbstractTabBar::closeRequest()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(3));
    QVERIFY(bar);
    bar->setTabsClosable(true);
    QSignalSpy requested(bar, &AbstractTabBar::tabCloseRequested);
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);

    AbstractTab *tab = bar->tabAt(2);
    StyleOptionTab option;
    tab->initStyleOption(&option);
    // Asks the style for the button's place with the tab's own option, so the test clicks where
    // the style puts it instead of at a fixed position.
    const QRect closeRect = tab->style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, tab);
    QVERIFY(closeRect.isValid());
    // The pointer has to be over the button before the click, and the tab may learn of it only
    // when events are processed, hence the waiting check that follows.
    QTest::mouseMove(tab, closeRect.center());
    QTRY_VERIFY(bar->td(2)->closeButtonHovered);
    QTest::mouseClick(tab, Qt::LeftButton, {}, closeRect.center());
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toInt(), 2);
    QCOMPARE(changed.size(), 0); // a press on the close button does not select

    // Elsewhere on the tab a click selects and requests nothing.
    QTest::mouseMove(tab, QPoint(3, tab->height() / 2));
    QTRY_VERIFY(!bar->td(2)->closeButtonHovered);
    // Three pixels from the tab's left edge, away from the close button at its right, so the click
    // counts as a selection.
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(3, tab->height() / 2));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(bar->currentIndex(), 2);
    // An invalid index asks for nothing to be closed.
    bar->closeButtonPressed(-1);
    QCOMPARE(requested.size(), 1);
}

void tst_AbstractTabBar::mnemonicAndToolTip()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, {});
    QVERIFY(bar);
    bar->addTab(QStringLiteral("&Alpha"));
    bar->addTab(QStringLiteral("&Beta"));
    const int id = bar->tabAt(1)->shortcutId();
    // A nonzero id means that the ampersand in the text registered a shortcut.
    QVERIFY(id != 0);
    // Sent to the bar with the tab's id, as Qt would do after the keys were pressed, so the test
    // needs no active window.
    QShortcutEvent shortcut(QKeySequence(QStringLiteral("Alt+B")), id);
    QVERIFY(QApplication::sendEvent(bar, &shortcut));
    QCOMPARE(bar->currentIndex(), 1);
    // A renamed tab gives up its old mnemonic.
    bar->tabAt(1)->setText(QStringLiteral("&Gamma"));
    QVERIFY(bar->tabAt(1)->shortcutId() != id);

    bar->setTabToolTip(0, QStringLiteral("First tab"));
    QCOMPARE(bar->tabToolTip(0), QStringLiteral("First tab"));
    QCOMPARE(bar->tabToolTip(5), QString());
    // The help event carries bar coordinates; the bar finds the tab under that point and shows its
    // text.
    const QPoint pos = centerOf(bar, 0);
    QHelpEvent help(QEvent::ToolTip, pos, bar->mapToGlobal(pos));
    QVERIFY(QApplication::sendEvent(bar, &help));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("First tab"));
    // The tool tip text is global to the application, so it is cleared before another test reads
    // it.
    QToolTip::hideText();
}

// Adding tabs to a hidden bar only marks the layout as dirty. The tabs keep their first geometry
// until the bar is shown, and then the pending layout runs once for the final size.
void tst_AbstractTabBar::layoutDeferredWhileHidden()
{
    TestTabBar bar;
    bar.addTab(QStringLiteral("A"));
    bar.addTab(QStringLiteral("B"));
    QVERIFY(bar.d()->layoutDirty);
    const QRect before = bar.tabAt(1)->geometry();
    QVERIFY(bar.visibleTabs().isEmpty()); // no size computation yet
    bar.resize(400, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(!bar.d()->layoutDirty);
    QCOMPARE(bar.visibleTabs().size(), 2);
    QVERIFY(bar.tabAt(1)->geometry() != before);
    // The second tab begins where the first ends, which holds because the row starts at 0 without
    // a gap.
    QCOMPARE(bar.tabAt(1)->x(), bar.tabAt(0)->width());
}

void tst_AbstractTabBar::nullIconGlyph()
{
    TestTabBar bar;
    // Set before the tab is added, so that the glyph standing in for its null icon has the size
    // compared below.
    bar.setIconSize(QSize(20, 20));
    bar.addTab(QStringLiteral("A"));
    const QIcon icon = bar.tabAt(0)->icon();
    QVERIFY(!icon.isNull());
    const QImage expected = SegoeMDL2Font::pixmap(SegoeMDL2Font::PreviewLink, QSize(20, 20), Qt::black).toImage();
    QVERIFY(!expected.isNull());
    // Converted to the format of the expected image, because images of different formats never
    // compare equal.
    const QImage actual = icon.pixmap(QSize(20, 20)).toImage().convertToFormat(expected.format());
    QCOMPARE(actual, expected);

    // An icon of its own is kept.
    QPixmap red(8, 8);
    red.fill(Qt::red);
    bar.addTab(QIcon(red), QStringLiteral("B"));
    QCOMPARE(bar.tabAt(1)->icon().pixmap(QSize(8, 8)).toImage().pixelColor(2, 2), QColor(Qt::red));
}

void tst_AbstractTabBar::styleOption_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selectedPosition");
    QTest::addColumn<bool>("selected");

    // Four tabs, current 1.
    QTest::newRow("first") << 0 << false << int(QStyleOptionTab::Beginning) << int(QStyleOptionTab::NextIsSelected)
                           << false;
    // For the current tab itself the value is NotAdjacent; the neighbours say on which side the
    // selected tab stands.
    QTest::newRow("current") << 1 << true << int(QStyleOptionTab::Middle) << int(QStyleOptionTab::NotAdjacent) << true;
    QTest::newRow("after current") << 2 << false << int(QStyleOptionTab::Middle)
                                   << int(QStyleOptionTab::PreviousIsSelected) << false;
    // Tab 3 is two places from the current one, so it does not touch the selection.
    QTest::newRow("last") << 3 << true << int(QStyleOptionTab::End) << int(QStyleOptionTab::NotAdjacent) << false;
}

// Fills an option from one of four tabs and checks what a style will get to see: position,
// selection, colours and the close button.
void tst_AbstractTabBar::styleOption()
{
    QFETCH(int, index);
    QFETCH(bool, closable);
    QFETCH(int, position);
    QFETCH(int, selectedPosition);
    QFETCH(bool, selected);

    TestTabBar bar;
    addTabs(bar, 4);
    bar.setCurrentIndex(1);
    bar.setTabsClosable(closable);
    bar.tabAt(index)->setTextColor(QColor(Qt::magenta));

    StyleOptionTab option;
    bar.tabAt(index)->initStyleOption(&option);
    QCOMPARE(option.type, int(QStyleOption::SO_Tab));
    QCOMPARE(option.version, int(StyleOptionTab::Version));
    QCOMPARE(option.text, QStringLiteral("T%1").arg(index));
    QCOMPARE(option.tabIndex, index);
    QCOMPARE(option.shape, QTabBar::RoundedNorth);
    QCOMPARE(int(option.position), position);
    QCOMPARE(int(option.selectedPosition), selectedPosition);
    QCOMPARE(bool(option.state & QStyle::State_Selected), selected);
    QCOMPARE(option.iconSize, bar.iconSize());
    QVERIFY(!option.documentMode);
    // The text colour arrives through the palette, under the role the tab uses for its foreground,
    // and not as a member of its own.
    QCOMPARE(option.palette.color(QPalette::Active, bar.tabAt(index)->foregroundRole()), QColor(Qt::magenta));
    if (closable) {
        // An untouched close button has the enabled flag and nothing else, neither hovered nor
        // pressed.
        QCOMPARE(option.closeButtonState, int(QStyle::State_Enabled));
        QCOMPARE(option.rightButtonSize.width(), bar.style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth));
    } else {
        // An invalid size tells the style that there is no button to make room for.
        QCOMPARE(option.rightButtonSize, QSize(-1, -1));
    }
    // A disabled tab's option is disabled.
    bar.setTabEnabled(index, false);
    // A fresh option, so that no flag from the first call can influence the result.
    StyleOptionTab disabled;
    bar.tabAt(index)->initStyleOption(&disabled);
    QVERIFY(!(disabled.state & QStyle::State_Enabled));
}

// Animation follows the first hint alone and needs a value above zero; the 200 of the second hint
// must not switch it on.
void tst_AbstractTabBar::isAnimated_data()
{
    QTest::addColumn<int>("hint113");
    QTest::addColumn<int>("hint114");
    QTest::addColumn<bool>("animated");

    QTest::newRow("113 on") << 1 << 0 << true;
    QTest::newRow("113 off, 114 on") << 0 << 200 << false;
    QTest::newRow("113 negative") << -1 << 200 << false;
}

void tst_AbstractTabBar::isAnimated()
{
    QFETCH(int, hint113);
    QFETCH(int, hint114);
    QFETCH(bool, animated);

    // Declared before the bar so that it is destroyed after it. QWidget::setStyle does not take
    // ownership, and the bar uses the style until its end.
    AnimationHintStyle style(hint113, hint114);
    TestTabBar bar;
    bar.setStyle(&style);
    QCOMPARE(bar.isAnimated(), animated);
}

// Moves T1 from 1 to 3: T2 and T3 each move down by one and the current index follows its tab.
// Unlike a swap during a drag, this move signals the changed current index.
void tst_AbstractTabBar::moveTab()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(4));
    QVERIFY(bar);
    bar->setCurrentIndex(1);
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);
    bar->moveTab(1, 3);
    QCOMPARE(bar->texts(), QStringList({ "T0", "T2", "T3", "T1" }));
    QCOMPARE(bar->currentIndex(), 3);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0), QList<QVariant>({ 1, 3 }));
    QCOMPARE(changed.size(), 1);
    // The tabs show in their new order.
    QVERIFY(bar->tabRect(2).right() < bar->tabRect(3).left());
    QCOMPARE(bar->tabRect(0).right() + 1, bar->tabRect(1).left());
    // Moving a tab to its own place and moving it to an invalid place both end without a signal.
    bar->moveTab(2, 2);
    bar->moveTab(0, 9);
    QCOMPARE(moved.size(), 1);
    // Gives the new index of a tab while another one moves. Tab 1 slides to 0 when 0 goes to 2, is
    // pushed to 2 when 2 goes to 0, and index 3 lies outside that span and stays.
    QCOMPARE(bar->calcPosition(0, 2, 1), 0);
    QCOMPARE(bar->calcPosition(2, 0, 1), 2);
    QCOMPARE(bar->calcPosition(2, 0, 3), 3);
}

void tst_AbstractTabBar::clickWithoutMove_data()
{
    QTest::addColumn<bool>("movable");
    QTest::newRow("movable") << true;
    QTest::newRow("fixed") << false;
}

// A press and release at one spot selects the tab, but must leave no trace of a drag, in a movable
// bar as in a fixed one.
void tst_AbstractTabBar::clickWithoutMove()
{
    QFETCH(bool, movable);
    QWidget window;
    TestTabBar *bar = makeBar(window, names(3), movable);
    QVERIFY(bar);
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    QTest::mouseClick(bar->tabAt(2), Qt::LeftButton, {}, bar->tabAt(2)->rect().center());
    QCOMPARE(bar->currentIndex(), 2);
    QCOMPARE(moved.size(), 0);
    QCOMPARE(bar->texts(), QStringList({ "T0", "T1", "T2" }));
    QCOMPARE(bar->d()->pressedIndex, -1);
    QVERIFY(!bar->d()->dragInProgress);
}

// Drags T0 to the right over T1 and checks the order, the pressed index and the snapshot before
// and after the point where they swap. With a neighbour 40 pixels wide, 18 pixels change nothing
// and 24 swap them.
void tst_AbstractTabBar::dragSwaps()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(3), true);
    QVERIFY(bar);
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);
    const int neighbour = bar->tabRect(1).width();

    // Not yet past half the neighbour: nothing swaps, the snapshot follows.
    pressAndDrag(bar, 0, neighbour / 2 - 2);
    QVERIFY(bar->d()->dragInProgress);
    QVERIFY(bar->d()->movingTab && bar->d()->movingTab->isVisible());
    QCOMPARE(bar->texts(), QStringList({ "T0", "T1", "T2" }));
    // repaint runs the paint event at once, so the snapshot is read in the state after painting.
    bar->repaint();
    const int overlap = bar->style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, bar);
    // The snapshot is wider than the tab by the style's overlap on both sides, so its left edge
    // lies that much before the dragged tab's.
    QCOMPARE(bar->d()->movingTab->x(), bar->tabRect(0).x() + neighbour / 2 - 2 - overlap);

    // Past half of it: the tabs swap, the pointer keeps its place on the tab.
    moveBy(bar, neighbour / 2 + 4);
    QCOMPARE(bar->texts(), QStringList({ "T1", "T0", "T2" }));
    // The pressed index moves with the tab, so later moves and the release keep acting on T0.
    QCOMPARE(bar->d()->pressedIndex, 1);
    QCOMPARE(bar->currentIndex(), 1); // followed without a signal
    QCOMPARE(changed.size(), 0);
    bar->repaint();
    const int snapshotX = bar->d()->movingTab->x() + overlap;
    QCOMPARE(snapshotX, neighbour / 2 + 4); // still under the pointer
    // The swap is not reported while the button is down. The one signal on release names the first
    // and the last index.
    QCOMPARE(moved.size(), 0);

    release(bar);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0), QList<QVariant>({ 0, 1 }));
    QVERIFY(!bar->d()->movingTab->isVisible());
    QTRY_COMPARE(bar->d()->pressedIndex, -1);
    QTRY_VERIFY(bar->td(1)->dragOffset == 0 && bar->td(0)->dragOffset == 0);
    // Settling after the release adds no second signal.
    QCOMPARE(moved.size(), 1);
    QCOMPARE(changed.size(), 0);
}

void tst_AbstractTabBar::escapeRestores()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(3), true);
    QVERIFY(bar);
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    const int neighbour = bar->tabRect(1).width();
    // One and a half neighbours and 4 pixels: with tabs of 40 that is 64, past the middle of T1 at
    // 20 and that of T2 at 60, so Escape has more than a single swap to undo.
    pressAndDrag(bar, 0, neighbour + neighbour / 2 + 4);
    QCOMPARE(bar->texts().first(), QStringLiteral("T1"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar, &escape);
    // Escape is left unaccepted although the bar acted on it, so a parent such as a dialog can
    // still react.
    QVERIFY(!escape.isAccepted());
    QCOMPARE(bar->texts(), QStringList({ "T0", "T1", "T2" }));
    QCOMPARE(bar->currentIndex(), 0);
    release(bar);
    // After Escape the tabs are back in their first order, so the release has no move to report.
    QCOMPARE(moved.size(), 0);
    // Whether an animation exists depends on the style, so both none at all and a stopped one
    // count as settled.
    QTRY_VERIFY(!bar->td(0)->animation || bar->td(0)->animation->state() == QAbstractAnimation::Stopped);
    QCOMPARE(bar->td(0)->dragOffset, 0);
    QVERIFY(bar->tabRect(0).right() < bar->tabRect(1).left());
}

// The time is 250 ms times the share of the tab's width still to go: half the width takes 125 ms,
// a quarter 62.5, cut to 62.
void tst_AbstractTabBar::settleTimes_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("fraction"); // drag offset as a part of the tab width, in eighths
    QTest::addColumn<int>("expected");

    QTest::newRow("half the width") << true << 4 << 125;
    QTest::newRow("a quarter") << true << 2 << 62;
    QTest::newRow("no animation: at once") << false << 4 << 0;
}

void tst_AbstractTabBar::settleTimes()
{
    QFETCH(bool, animated);
    QFETCH(int, fraction);
    QFETCH(int, expected);

    // The second hint answers 100, which is none of the expected times, so a duration taken from
    // it would be noticed.
    AnimationHintStyle style(animated ? 1 : 0, 100);
    QWidget window;
    window.setStyle(&style);
    TestTabBar *bar = new TestTabBar(&window);
    // A widget's style is not passed on to its children, so the bar needs the call in addition to
    // the window.
    bar->setStyle(&style);
    bar->setMovable(true);
    // The dragged tab is the last one, so that dragging left of it over a
    // wide neighbour swaps nothing.
    bar->addTab(QStringLiteral("A much wider neighbour tab"));
    bar->addTab(QStringLiteral("TTTTTTTT"));
    window.resize(600, 60);
    bar->setGeometry(0, 0, 600, bar->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An even width makes the expected figures exact.
    const int width = bar->tabRect(1).width();
    // Eighths of the width, towards the left: at a width of 80, four eighths give -40.
    const int offset = -(width * fraction / 8);
    pressAndDrag(bar, 1, offset);
    QCOMPARE(bar->td(1)->dragOffset, offset);
    QCOMPARE(bar->texts().last(), QStringLiteral("TTTTTTTT"));
    release(bar);
    QVERIFY(!bar->d()->movingTab->isVisible());
    // Computed from the real width with integer division, as 40 * 250 / 80 = 125.
    const int expectedDuration = qAbs(offset) * 250 / width;
    if (!animated) {
        // Settled at once: offsets cleared, nothing pressed, no animation made.
        QCOMPARE(bar->td(1)->dragOffset, 0);
        QCOMPARE(bar->d()->pressedIndex, -1);
        QCOMPARE(bar->td(1)->animation, nullptr);
        // Guards the data: a row without animation must expect 0.
        QCOMPARE(expected, 0);
        return;
    }
    QVERIFY(bar->td(1)->animation);
    QCOMPARE(bar->td(1)->animation->duration(), expectedDuration);
    // An odd width shifts the figure slightly: 83 gives an offset of 41 and 41 * 250 / 83 = 123
    // instead of 125.
    QVERIFY(qAbs(expectedDuration - expected) <= 2); // rounding of odd widths
    QTRY_COMPARE(bar->td(1)->dragOffset, 0);
    // While it settled the tab was painted on its way back.
    auto *tab = static_cast<TestTab *>(bar->tabAt(1));
    // Drops the offsets noted during the drag and the way back, so the first entry afterwards
    // comes from the repaint below.
    tab->paintedOffsets.clear();
    tab->repaint();
    // The default of -1 makes the check fail if the tab was not painted at all.
    QCOMPARE(tab->paintedOffsets.value(0, -1), 0);
}

// Hides the dragged tab before the release. Its rectangle is then empty, and since the settle time
// divides by the tab's width, the bar has to skip the animation and clear the drag at once.
void tst_AbstractTabBar::zeroWidthPressedTab()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(3), true);
    QVERIFY(bar);
    pressAndDrag(bar, 2, -12);
    QVERIFY(bar->d()->dragInProgress);
    // The pressed tab vanishes mid-drag: its rectangle is empty.
    bar->setTabVisible(2, false);
    QCOMPARE(bar->tabRect(2), QRect());
    release(bar);
    QCOMPARE(bar->td(2)->dragOffset, 0);
    QCOMPARE(bar->d()->pressedIndex, -1);
    QVERIFY(!bar->d()->dragInProgress);
}

// Makes a filled, visible bar scrollable and back again. The tabs change their parent both times
// and have to stay visible.
void tst_AbstractTabBar::scrollContainer()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(8, QStringLiteral("Scrolling tab ")));
    QVERIFY(bar);
    bar->setScrollable(true);
    QVERIFY(bar->isScrollable());
    auto *container = bar->findChild<ScrollContainer *>();
    QVERIFY(container);
    QCOMPARE(bar->tabAt(0)->parentWidget(), bar->scrollView());
    QVERIFY(bar->tabAt(0)->isVisible());
    // Room for about three of the eight tabs, so there is something to scroll.
    bar->resize(bar->tabAt(0)->width() * 3, bar->height());
    bar->updateLayout(true);
    QCOMPARE(container->getColumnCount(), 8);
    // A column past the last one has an invalid size.
    QCOMPARE(container->getColumnSize(8), QSize(-1, -1));

    // One tab per step.
    container->setAmimationSettings(1, QEasingCurve::Linear);
    container->moveNext();
    // The arrows stand beside the tabs, not over them.
    const int lead = container->leadingIndent();
    QVERIFY(lead >= AbstractScrollWidgetBarPrivate::get(container)->prevButton->width());
    // After one step the second tab stands at the leading indent. With an indent of 20 and a first
    // tab of 100 the offset is -80, which puts the second tab at -80 + 100 = 20.
    QTRY_COMPARE(container->viewOffset(), QPoint(lead - bar->tabAt(0)->width(), 0));
    QCOMPARE(bar->tabRect(1).x(), lead);
    // The second tab must also end before the room kept for the other arrow.
    QVERIFY(bar->tabRect(1).right() + container->trailingIndent() < bar->width());
    // Making a far tab current scrolls it into view.
    bar->setCurrentIndex(7);
    QTRY_VERIFY(container->geometry().contains(bar->tabRect(7)));

    bar->setScrollButtonsBeside(true);
    QVERIFY(bar->scrollButtonsBeside());
    bar->setScrollable(false);
    QVERIFY(!bar->isScrollable());
    // The setting belongs to the scroll container and does not outlast it.
    QVERIFY(!bar->scrollButtonsBeside());
    QCOMPARE(bar->tabAt(0)->parentWidget(), bar);
    QVERIFY(bar->tabAt(0)->isVisible());
}

// The wheel has two uses here: with the current tab in view it changes the current tab, and with
// that tab scrolled out of view it scrolls the row.
void tst_AbstractTabBar::wheelOverScrollableBar()
{
    QWidget window;
    TestTabBar *bar = makeBar(window, names(8, QStringLiteral("Scrolling tab ")));
    QVERIFY(bar);
    bar->setScrollable(true);
    auto *container = bar->findChild<ScrollContainer *>();
    container->setAmimationSettings(1, QEasingCurve::Linear);
    bar->resize(bar->tabAt(0)->width() * 3, bar->height());
    bar->updateLayout(true);

    auto *animation = AbstractScrollWidgetBarPrivate::get(container)->scrollAnimation;
    // Only a spontaneous wheel event travels on to the parent.
    auto wheel = [&](int delta) {
        // The event enters through the window system interface, which wants window and global
        // coordinates, so a point of the container is converted into both.
        const QPoint global = container->mapToGlobal(QPoint(5, 5));
        QWindow *handle = window.windowHandle();
        QWindowSystemInterface::handleWheelEvent(handle, handle->mapFromGlobal(QPointF(global)), QPointF(global),
                                                 QPoint(), QPoint(0, delta));
        // Delivers the queued event before the lambda returns, so its effect can be checked right
        // away.
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    // The current tab is wholly visible: the turn reaches the bar.
    wheel(-120);
    QCOMPARE(bar->currentIndex(), 1);
    // The first turn went to the bar: the row still stands at its starting offset.
    QCOMPARE(container->viewOffset(), QPoint(container->leadingIndent(), 0));

    // Scroll the row so that the current tab is out of view: the turn scrolls.
    container->moveTo(5);
    QVERIFY(!container->geometry().intersects(bar->tabRect(1)));
    // The offset is taken only after the scrolling has stopped; otherwise the running animation
    // could pass for the effect of the wheel.
    QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
    const QPoint offset = container->viewOffset();
    wheel(120);
    QCOMPARE(bar->currentIndex(), 1);
    QVERIFY(container->viewOffset() != offset);
}

// Mirrors the checks for side widgets, hit testing, dragging and keys. Index 0 is at the right,
// and a higher index means further left.
void tst_AbstractTabBar::rightToLeft()
{
    QWidget window;
    // Set before the bar is created, which inherits the direction from its parent.
    window.setLayoutDirection(Qt::RightToLeft);
    TestTabBar *bar = makeBar(window, names(4), true);
    QVERIFY(bar);
    auto *leading = new QLabel(QStringLiteral("lead"));
    bar->addWidgetToLeftSide(leading);
    bar->updateLayout(true);

    // The first tab stands at the right, after the leading side widget; the
    // rectangles the bar reports are where the tabs show.
    QVERIFY(leading->geometry().right() == bar->width() - 1);
    QCOMPARE(bar->tabRect(0).right(), leading->geometry().left() - 1);
    for (int i = 0; i < 4; ++i) {
        const AbstractTab *tab = bar->tabAt(i);
        QCOMPARE(bar->tabRect(i), tab->geometry());
        // Finding the tab at a point and reporting its rectangle must agree, or tool tips and
        // drags would address another tab.
        QCOMPARE(bar->tabAt(tab->geometry().center()), i);
        if (i > 0)
            QCOMPARE(bar->tabRect(i).right() + 0, bar->tabRect(i - 1).left() - 1);
    }

    // The tool tip of the tab under the pointer.
    bar->setTabToolTip(2, QStringLiteral("Third tab"));
    const QPoint pos = bar->tabAt(2)->geometry().center();
    QHelpEvent help(QEvent::ToolTip, pos, bar->mapToGlobal(pos));
    QVERIFY(QApplication::sendEvent(bar, &help));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Third tab"));
    QToolTip::hideText();

    // Dragging the first tab to the left, past half its neighbour, swaps
    // them; the snapshot follows the pointer.
    QSignalSpy moved(bar, &AbstractTabBar::tabMoved);
    const int neighbour = bar->tabRect(1).width();
    // Towards the left, since the next tab by index is on that side; 4 pixels past the neighbour's
    // middle makes them swap.
    pressAndDrag(bar, 0, -(neighbour / 2 + 4));
    QVERIFY(bar->d()->dragInProgress);
    QCOMPARE(bar->texts(), QStringList({ "T1", "T0", "T2", "T3" }));
    QCOMPARE(bar->d()->pressedIndex, 1);
    bar->repaint();
    const int overlap = bar->style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, bar);
    // Takes off the overlap on both sides, leaving the part that stands for the tab itself; the
    // pointer has to lie in it.
    const QRect snapshot = bar->d()->movingTab->geometry().adjusted(overlap, 0, -overlap, 0);
    QVERIFY(snapshot.contains(bar->mapFromGlobal(m_lastGlobal)));
    release(bar);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0), QList<QVariant>({ 0, 1 }));
    QTRY_COMPARE(bar->td(1)->dragOffset, 0);
    // Settled: the tabs again run from the right without gaps.
    QCOMPARE(bar->tabRect(0).right(), leading->geometry().left() - 1);
    QCOMPARE(bar->tabRect(1).right(), bar->tabRect(0).left() - 1);
    QCOMPARE(bar->tabAt(bar->tabRect(1).center()), 1);

    // Keys follow the direction: Left goes on to the next tab.
    bar->setCurrentIndex(0);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(bar, &left);
    QCOMPARE(bar->currentIndex(), 1);
}

void tst_AbstractTabBar::rightToLeftScrollable()
{
    // A scrollable bar right to left: the first tab at the right of the
    // row, later ones leftwards, the arrows beside them.
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    TestTabBar *bar = makeBar(window, names(8, QStringLiteral("Scrolling tab ")), true);
    QVERIFY(bar);
    bar->setScrollable(true);
    auto *container = bar->findChild<ScrollContainer *>();
    // The container has to take over the direction of the bar, since it is what places the tabs of
    // a scrollable bar.
    QVERIFY(container->isMirrored());
    AbstractScrollWidgetBarPrivate::get(container)->scrollAnimation->setDuration(1);
    bar->resize(bar->tabAt(0)->width() * 3, bar->height());
    bar->updateLayout(true);
    const QRect row = container->geometry();
    // The first tab keeps the leading indent free at the right, where the arrow to the earlier
    // tabs belongs.
    QCOMPARE(bar->tabRect(0).right(), row.right() - container->leadingIndent());
    for (int i = 1; i < 8; ++i)
        QCOMPARE(bar->tabRect(i).right(), bar->tabRect(i - 1).left() - 1);
    QCOMPARE(bar->tabAt(bar->tabRect(1).center()), 1);
    // The button to the later tabs is at the left, and scrolls them in.
    const auto *next = AbstractScrollWidgetBarPrivate::get(container)->nextButton;
    QVERIFY(next->isVisible());
    QCOMPARE(next->x(), 0);
    bar->setCurrentIndex(6);
    QTRY_VERIFY(row.contains(bar->tabRect(6)));
    // After scrolling, hit testing has to take the offset into account; a point in the view must
    // still lead to the right tab.
    QCOMPARE(bar->tabAt(bar->tabRect(6).center()), 6);

    // A drag to the left swaps the tab with its later neighbour.
    bar->setCurrentIndex(0);
    QTRY_VERIFY(row.contains(bar->tabRect(1)));
    // Waits for the scrolling to end. Otherwise the tabs would move under the pointer and the drag
    // distance would no longer fit.
    QTRY_VERIFY(AbstractScrollWidgetBarPrivate::get(container)->scrollAnimation->state()
                == QAbstractAnimation::Stopped);
    pressAndDrag(bar, 0, -(bar->tabRect(1).width() / 2 + 4));
    QCOMPARE(bar->texts().mid(0, 2), QStringList({ "Scrolling tab 1", "Scrolling tab 0" }));
    release(bar);
}

// Crosses the two settings, because the tabs have another parent in a scrollable bar and the arrow
// keys swap their meaning right to left.
void tst_AbstractTabBar::keyboardFocus_data()
{
    QTest::addColumn<bool>("scrollable");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("plain") << false << false;
    QTest::newRow("scrollable") << true << false;
    QTest::newRow("right to left") << false << true;
    QTest::newRow("scrollable, right to left") << true << true;
}

// Puts the bar between two line edits, which show where the focus comes from and where it goes
// when Tab leaves the bar.
void tst_AbstractTabBar::keyboardFocus()
{
    QFETCH(bool, scrollable);
    QFETCH(bool, rightToLeft);
    QWidget window;
    if (rightToLeft)
        window.setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    auto *bar = new TestTabBar;
    auto *after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(bar);
    layout->addWidget(after);
    for (const QString &text : names(8, QStringLiteral("Keyboard tab ")))
        bar->addTab(text);
    bar->setTabEnabled(2, false);
    if (scrollable) {
        bar->setScrollable(true);
        AbstractScrollWidgetBarPrivate::get(bar->findChild<ScrollContainer *>())
            ->scrollAnimation->setDuration(1);
        // Three tabs wide, so moving to the last tab has to scroll.
        bar->setFixedWidth(bar->tabAt(0)->sizeHint().width() * 3);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The key presses go to the application's focus widget, which exists only while the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QVERIFY(before->hasFocus());
    const Qt::Key forward = rightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key backward = rightToLeft ? Qt::Key_Right : Qt::Key_Left;
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looks the focus widget up at each press, because the previous key may have moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    // Tells whether the focused widget is a tab whose style option has the focus flag, that is,
    // whether the focus would be visible. Any other focus widget gives false.
    auto focusedShows = [&] {
        StyleOptionTab option;
        auto *tab = qobject_cast<AbstractTab *>(QApplication::focusWidget());
        if (tab == nullptr)
            return false;
        tab->initStyleOption(&option);
        return bool(option.state & QStyle::State_HasFocus);
    };

    // One stop of the Tab key for the whole bar, at its current tab.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->currentTab());
    QVERIFY(focusedShows());
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), bar->currentTab());

    // The arrow keys move the current tab and the focus with it, over the
    // disabled tab, in the reading direction.
    key(forward);
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), bar->tabAt(1));
    key(forward);
    // Tab 2 is disabled, so the step from 1 ends at 3.
    QCOMPARE(bar->currentIndex(), 3);
    QCOMPARE(QApplication::focusWidget(), bar->tabAt(3));
    QVERIFY(focusedShows());
    for (int i = 0; i < 6; ++i)
        key(forward);
    // Six presses from 3 pass 4, 5 and 6 and reach 7; the rest have no effect, so the keys stop at
    // the end instead of wrapping round.
    QCOMPARE(bar->currentIndex(), 7);
    QCOMPARE(QApplication::focusWidget(), bar->tabAt(7));
    if (scrollable) {
        auto *container = bar->findChild<ScrollContainer *>();
        QTRY_VERIFY(container->geometry().contains(bar->tabRect(7)));
    }
    key(backward);
    // One step back also shows that the surplus presses were not stored up.
    QCOMPARE(bar->currentIndex(), 6);
    // Still one stop: Tab leaves the bar from wherever the focus is in it.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);

    // Space and Return select the focused tab.
    QSignalSpy changed(bar, &AbstractTabBar::currentChanged);
    // Gives the focus to a tab other than the current one, so that Space has something to select.
    bar->tabAt(4)->setFocus();
    key(Qt::Key_Space);
    QCOMPARE(bar->currentIndex(), 4);
    bar->tabAt(0)->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(bar->currentIndex(), 0);
    // Two signals for the two keys: giving a tab the focus does not select it.
    QCOMPARE(changed.size(), 2);
}

QTEST_MAIN(tst_AbstractTabBar)
#include "tst_abstracttabbar.moc"
