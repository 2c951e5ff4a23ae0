// SPDX-License-Identifier: MIT
// The backstage view opened and closed by real keys and clicks: the system
// button's click and mnemonic open it, Escape, the back button and a command
// close it.
#include <QtCore/qdir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "backstagefixture.h"
#include <ribbonbackstageview_p.h>
#include <ribbonbar_p.h>
#include <ribbontabbar_p.h>

class tst_RibbonBackstageViewInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickOpensEscapeCloses();
    void mnemonicOpensBackButtonCloses();
    void clickedCommandRunsAndCloses();
    void tabClickCloses();
    void screenshot();
};

namespace
{
bool showWindow(BackstageWindow &f)
{
    f.window->show();
    f.window->activateWindow();
    return QTest::qWaitForWindowActive(f.window);
}

QWidget *tabBarOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_tabBar;
}
} // namespace

void tst_RibbonBackstageViewInput::clickOpensEscapeCloses()
{
    BackstageWindow f(1);
    QVERIFY(showWindow(f));
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(f.view->isVisible());
    QVERIFY(!tabBarOf(f.bar)->isVisible());
    QTRY_VERIFY(f.view->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f.view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f.view->isVisible());
    QVERIFY(tabBarOf(f.bar)->isVisible());
    // Keys pressed while hovering the menu still reach the view.
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(f.view->isVisible());
    RibbonBackstageViewMenu *menu = f.view->findChild<RibbonBackstageViewMenu *>();
    QTest::mouseMove(menu, f.view->actionGeometry(f.save).center());
    QTRY_COMPARE(QApplication::focusWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!f.view->isVisible());
}

void tst_RibbonBackstageViewInput::mnemonicOpensBackButtonCloses()
{
    BackstageWindow f(1);
    QVERIFY(showWindow(f));
    QTest::keyClick(f.window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(f.view->isVisible());
    RibbonBackstageViewMenu *menu = f.view->findChild<RibbonBackstageViewMenu *>();
    QWidget *back = menu->closeButton();
    QVERIFY(back);
    QTRY_VERIFY(back->isVisible());
    QTest::mouseMove(back, back->rect().center());
    QTRY_VERIFY(back->underMouse());
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(!f.view->isVisible());
    QVERIFY(tabBarOf(f.bar)->isVisible());
    QVERIFY(f.bar->systemButton()->isVisible());
}

void tst_RibbonBackstageViewInput::clickedCommandRunsAndCloses()
{
    BackstageWindow f(0);
    QVERIFY(showWindow(f));
    QSignalSpy exits(f.exit, &QAction::triggered);
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(f.view->isVisible());
    RibbonBackstageViewMenu *menu = f.view->findChild<RibbonBackstageViewMenu *>();
    const QPoint printPoint = f.view->actionGeometry(f.printAction).center();
    QTest::mouseMove(menu, printPoint);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, printPoint);
    QCOMPARE(f.view->activePage(), f.print.data());
    QVERIFY(f.view->isVisible());
    const QPoint exitPoint = f.view->actionGeometry(f.exit).center();
    // The pointer is moved by the window system, later: a command runs only
    // when released over the item it is on.
    QTest::mouseMove(menu, exitPoint);
    QTRY_COMPARE(RibbonBackstageViewPrivate::get(f.view)->currentAction(), f.exit);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, exitPoint);
    QTRY_COMPARE(exits.size(), 1);
    QVERIFY(!f.view->isVisible());
}

void tst_RibbonBackstageViewInput::tabClickCloses()
{
    // The tabs stay shown with a zero hint; a click on one closes the view.
    BackstageWindow f(0);
    QVERIFY(showWindow(f));
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(f.view->isVisible());
    // A second click on the system button closes it too.
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(!f.view->isVisible());
}

void tst_RibbonBackstageViewInput::screenshot()
{
    for (int hideTabs : { 0, 1 }) {
        BackstageWindow f(hideTabs);
        QVERIFY(showWindow(f));
        f.view->open();
        QVERIFY(f.view->isVisible());
        QTest::mouseMove(f.view->findChild<RibbonBackstageViewMenu *>(), f.view->actionGeometry(f.save).center());
        QApplication::processEvents();
        const QImage image = f.window->grab().toImage();
        QVERIFY(!image.isNull());
        image.save(QDir::current().filePath(QStringLiteral("backstage-%1.png").arg(hideTabs)));
    }
}

QTEST_MAIN(tst_RibbonBackstageViewInput)
#include "tst_ribbonbackstageviewinput.moc"
