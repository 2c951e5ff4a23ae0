// SPDX-License-Identifier: MIT
// The status bar: a button per action in the normal or permanent area,
// separators, groups numbered for a segmented look, the icon size picked
// for a button, the permanent rectangle and actions deleted while shown.
#include <QtGui/qpixmap.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstyleoption.h>

#include <ribbonsliderpane.h>
#include <ribbonstatusbar.h>
#include <ribbonstatusbar_p.h>

// Puts actions and widgets into a status bar and checks the buttons that appear for them: their
// place, their numbering in a group and the icon size they choose. Buttons are found through their
// default action, since the bar creates them itself. Positions are read after the window is
// exposed and, where needed, after posted layout requests are delivered. The permanent rectangle
// depends on an order of events: a layout request empties it and the next resize fills it again.
// The last two tests delete actions, a group and the bar itself while they are in use.
class tst_RibbonStatusBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void areasAndSeparators();
    void groupNumbering();
    void iconSizePick_data();
    void iconSizePick();
    void separatorPaintsAndMeasures();
    void permanentRect();
    void actionDeletedWhileShown();
    void handlerDeletesTheStatusBar();
};

namespace
{
// Searches the whole tree below the parent, so buttons inside groups are found too. An action
// shown in several places yields the first hit, and one without a button yields null.
template<typename T>
T *widgetFor(QWidget *parent, QAction *action)
{
    for (T *widget : parent->findChildren<T *>()) {
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && button->defaultAction() == action)
            return widget;
    }
    return nullptr;
}

// One pixmap per size, so that these are the sizes the icon reports as available.
QIcon iconOfSizes(const QList<QSize> &sizes)
{
    QIcon icon;
    for (const QSize &size : sizes) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::red);
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

void tst_RibbonStatusBar::areasAndSeparators()
{
    QWidget window;
    auto *statusBar = new RibbonStatusBar(&window);
    // The window has no layout, so the geometry is set by hand. The limits of 300 and 500 below
    // refer to this width of 600.
    statusBar->setGeometry(0, 0, 600, 30);
    auto *permanent = new QAction(QStringLiteral("Zoom"), statusBar);
    // Added before the normal actions, to show that the area decides the place and not the order
    // of adding.
    statusBar->addPermanentAction(permanent);
    QAction *ready = statusBar->addAction(QStringLiteral("Ready"));
    QAction *separator = statusBar->addSeparator();
    QAction *words = statusBar->addAction(QStringLiteral("Words"));
    auto *inserted = new QAction(QStringLiteral("Page"), statusBar);
    statusBar->insertAction(ready, inserted);
    auto *permanentFirst = new QAction(QStringLiteral("Layout"), statusBar);
    statusBar->addPermanentAction(permanentFirst);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Delivers the pending layout requests; before that the buttons' positions may be out of date.
    QCoreApplication::sendPostedEvents();

    auto *zoomButton = widgetFor<RibbonStatusBarButton>(statusBar, permanent);
    auto *readyButton = widgetFor<RibbonStatusBarButton>(statusBar, ready);
    auto *wordsButton = widgetFor<RibbonStatusBarButton>(statusBar, words);
    auto *pageButton = widgetFor<RibbonStatusBarButton>(statusBar, inserted);
    auto *layoutButton = widgetFor<RibbonStatusBarButton>(statusBar, permanentFirst);
    QVERIFY(zoomButton && readyButton && wordsButton && pageButton && layoutButton);
    const QList<RibbonStatusBarSeparator *> separators = statusBar->findChildren<RibbonStatusBarSeparator *>();
    QCOMPARE(separators.size(), 1);
    QVERIFY(!zoomButton->focusPolicy());
    QVERIFY(zoomButton->autoRaise());
    // Normal area from the left in action order (the inserted one first);
    // permanent area at the right end.
    QVERIFY(pageButton->x() < readyButton->x());
    QVERIFY(readyButton->x() < separators.first()->x());
    QVERIFY(separators.first()->x() < wordsButton->x());
    QVERIFY(wordsButton->geometry().right() < zoomButton->x());
    QVERIFY(zoomButton->x() < layoutButton->x());
    QVERIFY(layoutButton->geometry().right() > 500);
    QVERIFY(wordsButton->geometry().right() < 300);

    // The separator's widget has to go with its action at once, without the event loop. The list
    // of separators taken above must not be used after this line.
    statusBar->removeAction(separator);
    QVERIFY(statusBar->findChildren<RibbonStatusBarSeparator *>().isEmpty());
    statusBar->removeAction(permanent);
    QVERIFY(!widgetFor<RibbonStatusBarButton>(statusBar, permanent));
    // Clicking a button runs its action.
    QSignalSpy spy(words, &QAction::triggered);
    QTest::mouseClick(wordsButton, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
}

void tst_RibbonStatusBar::groupNumbering()
{
    // Handed over to the status bar below. The three actions are declared before the bar and so
    // outlive it and the group.
    auto *group = new RibbonStatusBarGroup;
    QAction a(QStringLiteral("A"));
    QAction b(QStringLiteral("B"));
    QAction c(QStringLiteral("C"));
    group->addAction(&a);
    group->addAction(&b);
    // Inserts C before A: first in the row, yet last to join.
    group->insertAction(&a, &c);
    RibbonStatusBar statusBar;
    statusBar.addPermanentWidget(group);
    statusBar.resize(500, 30);
    statusBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&statusBar));
    auto *buttonA = widgetFor<RibbonStatusBarButton>(group, &a);
    auto *buttonB = widgetFor<RibbonStatusBarButton>(group, &b);
    auto *buttonC = widgetFor<RibbonStatusBarButton>(group, &c);
    QVERIFY(buttonA && buttonB && buttonC);
    // Shown C, A, B; numbered in the order they joined the group.
    QVERIFY(buttonC->x() < buttonA->x());
    QVERIFY(buttonA->x() < buttonB->x());
    QCOMPARE(buttonA->property("IndexGroup").toInt(), 0);
    QCOMPARE(buttonB->property("IndexGroup").toInt(), 1);
    QCOMPARE(buttonC->property("IndexGroup").toInt(), 2);
    QCOMPARE(group->property("SwitchCount").toInt(), 3);
    // The gap has to close: B goes from 1 to 0 and C from 2 to 1.
    group->removeAction(&a);
    QCOMPARE(buttonB->property("IndexGroup").toInt(), 0);
    QCOMPARE(buttonC->property("IndexGroup").toInt(), 1);
    QCOMPARE(group->property("SwitchCount").toInt(), 2);
    group->clear();
    QVERIFY(group->findChildren<RibbonStatusBarButton *>().isEmpty());
    QCOMPARE(group->property("SwitchCount").toInt(), 0);
    QVERIFY(group->actions().isEmpty());
}

void tst_RibbonStatusBar::iconSizePick_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QSize>("expected");
    // A size fits when its area is smaller than the button's, and the largest such area wins: 576
    // of 576, 256 and 400 against 28 * 28 = 784.
    QTest::newRow("largest that fits, any order")
        << QList<QSize>{ QSize(24, 24), QSize(16, 16), QSize(20, 20) } << QSize(28, 28) << QSize(24, 24);
    QTest::newRow("larger one skipped") << QList<QSize>{ QSize(16, 16), QSize(32, 32) } << QSize(28, 28)
                                        << QSize(16, 16);
    // 784 is not smaller than 784, so the equal size is refused and 20 by 20, with 400, is taken.
    QTest::newRow("same area is too large") << QList<QSize>{ QSize(28, 28), QSize(20, 20) } << QSize(28, 28)
                                            << QSize(20, 20);
}

void tst_RibbonStatusBar::iconSizePick()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QSize, buttonSize);
    QFETCH(QSize, expected);
    QAction action(iconOfSizes(sizes), QStringLiteral("Icon"));
    RibbonStatusBarButton button(&action);
    // The choice depends on the button's current size, which can be set without showing it.
    button.resize(buttonSize);
    QStyleOptionToolButton option;
    button.initStyleOptionButton(option);
    QCOMPARE(option.iconSize, expected);
    // Nothing fits: the tool button's own icon size stays.
    QAction tiny(iconOfSizes({ QSize(64, 64) }), QStringLiteral("Big"));
    // 64 * 64 = 4096 against a button area of 10 * 10 = 100, so no size qualifies.
    RibbonStatusBarButton small(&tiny);
    small.resize(10, 10);
    QStyleOptionToolButton plain;
    small.initStyleOptionButton(plain);
    QCOMPARE(plain.iconSize, small.iconSize());
}

void tst_RibbonStatusBar::separatorPaintsAndMeasures()
{
    RibbonStatusBar statusBar;
    statusBar.addAction(QStringLiteral("Left"));
    statusBar.addSeparator();
    statusBar.resize(300, 30);
    statusBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&statusBar));
    RibbonStatusBarSeparator *separator = statusBar.findChild<RibbonStatusBarSeparator *>();
    QVERIFY(separator);
    QStyleOption option;
    separator->initStyleOptionEx(&option);
    QVERIFY(option.state & QStyle::State_Horizontal);
    // Compared with the style's own metric for the same option, so the check holds whichever style
    // is running.
    QCOMPARE(separator->sizeHint().width(),
             statusBar.style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, &statusBar));
    QVERIFY(!separator->grab().isNull());
}

void tst_RibbonStatusBar::permanentRect()
{
    QMainWindow window;
    auto *statusBar = new RibbonStatusBar;
    window.setStatusBar(statusBar);
    statusBar->addAction(QStringLiteral("Ready"));
    statusBar->addPermanentAction(new QAction(QStringLiteral("100%"), statusBar));
    auto *slider = new RibbonSliderPane;
    statusBar->addPermanentWidget(slider);
    window.resize(700, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The row is read lazily, at the first resize after a layout request.
    QCoreApplication::sendPostedEvents(statusBar, QEvent::LayoutRequest);
    // The width has to change for a resize event to reach the bar, hence the 10 extra pixels here
    // and the next 10 below.
    window.resize(710, 300);
    QTRY_VERIFY(!statusBar->childrenPermanentRect().isNull());
    const QRect rect = statusBar->childrenPermanentRect();
    QVERIFY(rect.contains(slider->geometry()));
    // The bar's action list covers both areas: "Ready" is 0 and the permanent "100%" is 1.
    QVERIFY(rect.contains(widgetFor<RibbonStatusBarButton>(statusBar, statusBar->actions().at(1))->geometry()));
    // Scanned widgets fill the height.
    QCOMPARE(slider->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // A new widget asks for a layout: until the next resize there is no rectangle.
    statusBar->addWidget(new QLabel(QStringLiteral("more")));
    // The request is delivered but no resize follows, so the old rectangle must be gone and no new
    // one computed yet.
    QCoreApplication::sendPostedEvents(statusBar, QEvent::LayoutRequest);
    QVERIFY(statusBar->childrenPermanentRect().isNull());
    window.resize(720, 300);
    QTRY_VERIFY(!statusBar->childrenPermanentRect().isNull());
}

void tst_RibbonStatusBar::actionDeletedWhileShown()
{
    QMainWindow window;
    auto *statusBar = new RibbonStatusBar;
    window.setStatusBar(statusBar);
    // Without a parent, so that the test alone decides when it is deleted.
    auto *owned = new QAction(QStringLiteral("Owned elsewhere"));
    statusBar->addAction(owned);
    // The same action goes to both areas and, further down, into the group, so a single delete has
    // to clear all these places.
    statusBar->addPermanentAction(owned);
    auto *group = new RibbonStatusBarGroup;
    auto *switchAction = new QAction(QStringLiteral("Switch"));
    group->addAction(switchAction);
    group->addAction(owned);
    statusBar->addPermanentWidget(group);
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    delete owned;
    // The search includes the group's children, so the one button left is that of "Switch".
    QVERIFY(statusBar->findChildren<RibbonStatusBarButton *>().size() == 1);
    QCOMPARE(group->property("SwitchCount").toInt(), 1);
    // The group goes first, while its action is still alive; the bar must let go of the deleted
    // widget by itself.
    delete group;
    delete switchAction;
    // The scan lists may still name the deleted widgets: reading them is safe.
    window.resize(640, 300);
    // The resize makes the bar read its row again after the group is gone.
    QVERIFY(statusBar->childrenPermanentRect().width() <= statusBar->width());
    QVERIFY(!statusBar->grab().isNull());
}

void tst_RibbonStatusBar::handlerDeletesTheStatusBar()
{
    QWidget window;
    // Becomes null when the bar is destroyed, which the last check relies on. The handler captures
    // it by reference and deletes through it.
    QPointer<RibbonStatusBar> statusBar = new RibbonStatusBar(&window);
    statusBar->setGeometry(0, 0, 400, 30);
    // Owned by the window and not by the bar, so the sender survives its own handler.
    auto *action = new QAction(QStringLiteral("Close"), &window);
    statusBar->addAction(action);
    connect(action, &QAction::triggered, &window, [&statusBar]() { delete statusBar; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The bar and the clicked button are destroyed while the button is still handling the mouse
    // release, so nothing after the trigger may touch either of them.
    QTest::mouseClick(widgetFor<RibbonStatusBarButton>(statusBar, action), Qt::LeftButton);
    QVERIFY(statusBar.isNull());
}

QTEST_MAIN(tst_RibbonStatusBar)
#include "tst_ribbonstatusbar.moc"
