// SPDX-License-Identifier: MIT
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonstyleoption.h>
#include <ribbontitlebarwidget_p.h>
#include <windowtitlebar.h>

#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QLabel>

// Checks which widget a RibbonMainWindow holds as its menu widget, and how its title reaches the
// ribbon's strip. Each slot builds its own window on the stack, so none depends on what an earlier
// one left. Only the last slot shows its window, because it needs real visibility and child
// geometry; it reaches the strip through the bar's private class.
class tst_RibbonMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void ribbonBarMadeOnce();
    void setRibbonBar();
    void foreignMenuWidget();
    void styleIsNoCentralWidget();
    void captionOnce();
};

void tst_RibbonMainWindow::construction()
{
    RibbonMainWindow window(nullptr, Qt::Tool);
    QCOMPARE(window.objectName(), QStringLiteral("RibbonMainWindow"));
    QVERIFY(window.windowFlags() & Qt::Tool);
    // No bar until one is asked for.
    QVERIFY(window.menuWidget() == nullptr);
    // Nothing of its own in the meta-object beyond the main window's.
    const QMetaObject *meta = window.metaObject();
    QCOMPARE(meta->className(), "RibbonMainWindow");
    // Both counts include inherited members, so equal numbers mean the subclass adds none; a new
    // signal, slot or property there breaks this test.
    QCOMPARE(meta->methodCount(), QMainWindow::staticMetaObject.methodCount());
    QCOMPARE(meta->propertyCount(), QMainWindow::staticMetaObject.propertyCount());

    QWidget parent;
    auto *child = new RibbonMainWindow(&parent);
    QCOMPARE(child->parentWidget(), &parent);
}

void tst_RibbonMainWindow::ribbonBarMadeOnce()
{
    RibbonMainWindow window;
    const RibbonMainWindow &constWindow = window;
    // The first request comes through a const reference, so the const getter itself must make and
    // install the bar; the later calls must find that same one.
    RibbonBar *bar = constWindow.ribbonBar();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->parentWidget(), &window);
    QCOMPARE(window.menuWidget(), bar);
    QCOMPARE(window.ribbonBar(), bar);
    QCOMPARE(window.findChildren<RibbonBar *>().size(), 1);
}

void tst_RibbonMainWindow::setRibbonBar()
{
    RibbonMainWindow window;
    RibbonBar *made = window.ribbonBar();
    // The guarded pointer turns null when the bar is deleted, which a plain pointer could not
    // show. The retrying check below runs the event loop, so a deferred deletion passes too.
    QPointer<RibbonBar> old = made;
    auto *bar = new RibbonBar;
    window.setRibbonBar(bar);
    QCOMPARE(window.ribbonBar(), bar);
    QCOMPARE(window.menuWidget(), bar);
    // The main window deletes the menu widget it replaces.
    QTRY_VERIFY(old.isNull());
}

void tst_RibbonMainWindow::foreignMenuWidget()
{
    RibbonMainWindow window;
    auto *label = new QLabel(QStringLiteral("menu"));
    window.setMenuWidget(label);
    // With another menu widget in place the getter returns null: it neither replaces the label nor
    // makes a bar beside it.
    QVERIFY(window.ribbonBar() == nullptr);
    QCOMPARE(window.menuWidget(), label);
    QVERIFY(window.findChildren<RibbonBar *>().isEmpty());
}

void tst_RibbonMainWindow::styleIsNoCentralWidget()
{
    RibbonMainWindow window;
    auto *central = new QLabel(QStringLiteral("central"));
    window.setCentralWidget(central);
    QCommonStyle style;
    // A style is no widget, so this call picks a different overload from the one above, and the
    // central widget must survive it.
    window.setCentralWidget(&style);
    QCOMPARE(window.centralWidget(), central);
}

// With the suite's window title bar the caption shows once: in the title
// bar, or in the ribbon's strip when the title bar hosts it (frame theme).
// The strip's last widget keeps off the window's edge.
void tst_RibbonMainWindow::captionOnce()
{
    RibbonMainWindow window;
    window.setWindowTitle(QStringLiteral("Report"));
    RibbonBar *bar = window.ribbonBar();
    bar->addPage(QStringLiteral("Home"));
    bar->addPage(QStringLiteral("Design"))->setContextTitle(QStringLiteral("Table Tools"));
    window.setCentralWidget(new QLabel(QStringLiteral("Document")));
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.resize(900, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    RibbonTitleBarWidget *strip = RibbonBarPrivate::get(bar)->m_titleBarWidget;
    QVERIFY(strip);
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(strip->getWindowTitleBar() == nullptr);
    auto caption = [strip] {
        strip->updateTextTitle();
        TitleBarStyleOption option;
        strip->initTitleBarOption(&option);
        return option.text;
    };
    QCOMPARE(caption(), QString());
    int rightmost = 0;
    // Direct children only, since a grandchild's geometry is relative to its own parent. right()
    // is the last column covered: in a strip 900 wide that column is at most 899, and 898 is the
    // highest value that passes.
    for (QWidget *child : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            rightmost = qMax(rightmost, child->geometry().right());
    }
    QVERIFY2(rightmost < strip->width() - 1, qPrintable(QStringLiteral("%1 of %2").arg(rightmost).arg(strip->width())));

    bar->setFrameThemeEnabled(true);
    QCoreApplication::processEvents();
    QTRY_COMPARE(strip->getWindowTitleBar(), titleBar);
    QCOMPARE(caption(), QStringLiteral("Report"));
}

QTEST_MAIN(tst_RibbonMainWindow)
#include "tst_ribbonmainwindow.moc"
