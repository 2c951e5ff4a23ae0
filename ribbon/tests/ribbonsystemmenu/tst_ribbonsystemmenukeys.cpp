// SPDX-License-Identifier: MIT
// The system menu driven by keys through the window system: the button's
// mnemonic opens it, arrows and mnemonics choose, Escape closes it and the
// focus goes back to where it was.
#include <QtCore/qdir.h>
#include <QtCore/qtimer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <windowtitlebar.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonpagesystempopup.h>
#include <ribbonpagesystemrecentfilelist.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>

// Builds a new main window with a ribbon, a filled system menu and a focused line edit for each
// test, then drives the menu with key presses. An open menu runs its own event loop, so a test
// hands its key presses to openAndRun as a function, and a timer calls that function once the menu
// is the active popup. What the function sees goes into local variables that are checked after the
// menu has closed. The last test does not open the menu; it moves the quick access bar between its
// places.
class tst_RibbonSystemMenuKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void arrowsAndEscape();
    void mnemonicTriggersCommand();
    void digitOpensRecentFile();
    void rightArrowOpensPagePopup();
    void screenshot();
    void quickAccessBarPlaces();

private:
    // Runs check once the menu shows, from inside the menu's own loop, and
    // presses Alt+F; returns once the menu has closed. Fails the test when
    // the menu does not open.
    void openAndRun(const std::function<void(RibbonSystemMenu *)> &check);

    // The only object cleanup deletes; init assigns the pointers below anew before each test.
    RibbonMainWindow *m_window = nullptr;
    RibbonBar *m_bar = nullptr;
    RibbonSystemMenu *m_menu = nullptr;
    RibbonPageSystemRecentFileList *m_recent = nullptr;
    QLineEdit *m_editor = nullptr;
    QAction *m_new = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
};

void tst_RibbonSystemMenuKeys::init()
{
    // Qt Test runs init before each test function, so no test sees pages, actions or focus left by
    // another.
    m_window = new RibbonMainWindow;
    m_bar = m_window->ribbonBar();
    m_bar->addPage(QStringLiteral("Home"));
    m_bar->addPage(QStringLiteral("View"));
    m_bar->quickAccessBar()->addAction(QStringLiteral("Save"));
    m_bar->quickAccessBar()->addAction(QStringLiteral("Undo"));
    // The ampersand makes F the mnemonic, which is what the Alt+F in openAndRun relies on.
    m_bar->addSystemButton(QStringLiteral("&File"));
    m_menu = m_bar->systemButton()->systemMenu();
    m_new = m_menu->addAction(QStringLiteral("&New"));
    m_open = m_menu->addAction(QStringLiteral("&Open..."));
    m_save = m_menu->addAction(QStringLiteral("&Save"));
    // The page popup hangs on m_save, so rightArrowOpensPagePopup makes that action the active one
    // before it presses Right.
    RibbonPageSystemPopup *page = m_menu->addPageSystemPopup(QStringLiteral("Save a copy"), m_save, true);
    page->addAction(QStringLiteral("&Document"))->setToolTip(QStringLiteral("The default format."));
    page->addAction(QStringLiteral("&Template"))->setToolTip(QStringLiteral("A template for new documents."));
    m_print = m_menu->addAction(QStringLiteral("&Print"));
    m_recent = m_menu->addPageRecentFile();
    // The order counts: the digit 3 has to open the third path. That path holds an ampersand,
    // which would show up as a mnemonic mark if the shown name were passed on instead of the path.
    m_recent->updateRecentFileActions({ QStringLiteral("/data/first.txt"), QStringLiteral("/data/second.txt"),
                                        QStringLiteral("/data/third & last.txt") });
    m_menu->addPopupBarAction(QStringLiteral("E&xit"));
    m_menu->addPopupBarAction(QStringLiteral("&Options"));

    m_editor = new QLineEdit;
    m_window->setCentralWidget(m_editor);
    m_window->resize(900, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // No window manager activates it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_editor->setFocus();
    // The editor must hold the focus before the menu opens; otherwise the later checks that focus
    // came back to it would prove nothing.
    QTRY_COMPARE(QApplication::focusWidget(), m_editor);
}

void tst_RibbonSystemMenuKeys::cleanup()
{
    // Runs after a failed test too. The window takes its child widgets with it, the editor among
    // them.
    delete m_window;
    m_window = nullptr;
}

void tst_RibbonSystemMenuKeys::openAndRun(const std::function<void(RibbonSystemMenu *)> &check)
{
    bool ran = false;
    // The timer keeps firing while the menu's own loop holds up the key click below, which is how
    // check gets its turn.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, this, [&]() {
        // Visible is not enough: the menu must also be the active popup, or the keys sent by check
        // could arrive before it is ready for them. Until then the timer just tries again 20 ms
        // later.
        if (ran || !m_menu->isVisible() || QApplication::activePopupWidget() != m_menu)
            return;
        // Set, and the timer stopped, before check runs: check may spin the event loop itself with
        // qWait, and another timeout would then enter it a second time.
        ran = true;
        poll.stop();
        check(m_menu);
        // Whatever the check left open closes here.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    poll.start();
    QTest::keyClick(m_window, Qt::Key_F, Qt::AltModifier);
    // On a timeout this macro returns from openAndRun only, and so does a failing check inside the
    // passed function from that function. Callers therefore ask currentTestFailed before they look
    // at their results.
    QTRY_VERIFY_WITH_TIMEOUT(ran, 5000);
}

void tst_RibbonSystemMenuKeys::arrowsAndEscape()
{
    // Collects the active action after each arrow: Down gives New, Down again Open, Up New again.
    QList<QAction *> active;
    bool closedByEscape = false;
    openAndRun([&](RibbonSystemMenu *menu) {
        // The menu hangs from the tab row, its strip over the system button.
        const QPoint tabRow = m_bar->systemButton()->mapToGlobal(QPoint(0, 0));
        QVERIFY(menu->geometry().top() <= tabRow.y());
        QTest::keyClick(menu, Qt::Key_Down);
        active.append(menu->activeAction());
        QTest::keyClick(menu, Qt::Key_Down);
        active.append(menu->activeAction());
        QTest::keyClick(menu, Qt::Key_Up);
        active.append(menu->activeAction());
        QTest::keyClick(menu, Qt::Key_Escape);
        // Read here, before openAndRun closes whatever popups are left, so that true can only mean
        // Escape did it.
        closedByEscape = !menu->isVisible();
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(active, (QList<QAction *>{ m_new, m_open, m_new }));
    QVERIFY(closedByEscape);
    QTRY_COMPARE(QApplication::focusWidget(), m_editor);
    QVERIFY(m_editor->hasFocus());
}

void tst_RibbonSystemMenuKeys::mnemonicTriggersCommand()
{
    // Both spies are set up before the menu opens, so no signal is missed. The second one shows
    // that a letter does not count as choosing a recent file.
    QSignalSpy print(m_print, &QAction::triggered);
    QSignalSpy opened(m_recent, &RibbonPageSystemRecentFileList::openRecentFile);
    // P alone, without Alt: inside the open menu the bare mnemonic letter is enough.
    openAndRun([&](RibbonSystemMenu *menu) { QTest::keyClick(menu, Qt::Key_P); });
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(print.size(), 1);
    QCOMPARE(opened.size(), 0);
    QVERIFY(!m_menu->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), m_editor);
}

void tst_RibbonSystemMenuKeys::digitOpensRecentFile()
{
    QSignalSpy opened(m_recent, &RibbonPageSystemRecentFileList::openRecentFile);
    openAndRun([&](RibbonSystemMenu *menu) { QTest::keyClick(menu, Qt::Key_3); });
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(opened.size(), 1);
    // The full path, ampersand included, not the shown name.
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/data/third & last.txt"));
    QVERIFY(!m_menu->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), m_editor);
}

void tst_RibbonSystemMenuKeys::rightArrowOpensPagePopup()
{
    QRect popupGeometry;
    QRect pageArea;
    // A guarded pointer, since the popup may be gone by the time it is checked after the menu has
    // closed.
    QPointer<QMenu> popup;
    bool backToMenu = false;
    openAndRun([&](RibbonSystemMenu *menu) {
        menu->setActiveAction(m_save);
        QTest::keyClick(menu, Qt::Key_Right);
        popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without a page popup there is nothing to measure; the checks after openAndRun then
        // report the failure.
        if (popup.isNull() || popup == menu)
            return;
        QTest::qWait(50);
        popupGeometry = popup->geometry();
        popup->grab().save(QDir::current().absoluteFilePath(QStringLiteral("ribbonsystempagepopup.png")));
        // Taken in global coordinates while the menu is still open, because the popup's geometry,
        // as that of a top-level widget, is in global coordinates as well.
        pageArea = QRect(m_recent->mapToGlobal(QPoint(0, 0)), m_recent->size());
        QTest::keyClick(popup, Qt::Key_Escape);
        // The first Escape may close the page popup only; the menu under it has to become the
        // active popup again, and the second Escape closes that.
        backToMenu = QApplication::activePopupWidget() == menu;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(popup);
    QVERIFY(qobject_cast<RibbonPageSystemPopup *>(popup.data()));
    // Laid over the page area where the recent files stand.
    QVERIFY2(popupGeometry.intersects(pageArea), qPrintable(QStringLiteral("popup %1,%2 %3x%4")
                                                                .arg(popupGeometry.x())
                                                                .arg(popupGeometry.y())
                                                                .arg(popupGeometry.width())
                                                                .arg(popupGeometry.height())));
    // The left edges may differ by up to four pixels: with the page area at 300, a popup at 296 to
    // 304 passes.
    QVERIFY(qAbs(popupGeometry.left() - pageArea.left()) <= 4);
    QVERIFY(backToMenu);
    QTRY_COMPARE(QApplication::focusWidget(), m_editor);
}

void tst_RibbonSystemMenuKeys::screenshot()
{
    QImage shot;
    openAndRun([&](RibbonSystemMenu *menu) {
        QTest::keyClick(menu, Qt::Key_Down);
        // Gives the menu time to finish painting the highlighted entry. The picture is taken
        // inside the function because openAndRun closes the menu right after it.
        QTest::qWait(100);
        shot = menu->grab().toImage();
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shot.isNull());
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("ribbonsystemmenu.png"));
    QVERIFY(shot.save(file));
    const QString windowFile = QDir::current().absoluteFilePath(QStringLiteral("ribbonsystemmenu_window.png"));
    QTest::qWait(200);
    QVERIFY(m_window->grab().save(windowFile));
}

// Above the ribbon in the title strip (in the window's title bar with the
// frame theme), or below the pages: shown in each place, its commands on it.
void tst_RibbonSystemMenuKeys::quickAccessBarPlaces()
{
    RibbonQuickAccessBar *quick = m_bar->quickAccessBar();
    // The private object gives access to the strip and to the material widget, the two parents the
    // quick access bar changes between.
    RibbonBarPrivate *d = RibbonBarPrivate::get(m_bar);
    QTRY_VERIFY(quick->isVisible());
    QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d->m_titleBarWidget));

    m_bar->setFrameThemeEnabled(true);
    WindowTitleBar *titleBar = WindowTitleBar::find(m_window);
    QVERIFY(titleBar);
    // The frame theme moves the same strip into the window's title bar, so the bar's parent stays
    // the strip and only the strip's host changes.
    QTRY_COMPARE(titleBar->widget(), static_cast<QWidget *>(d->m_titleBarWidget));
    QTRY_VERIFY(quick->isVisible());
    QVERIFY(quick->width() > 0);
    QVERIFY(quick->widgetForAction(quick->actions().at(0))->isVisible());

    m_bar->setQuickAccessBarPosition(RibbonBar::BottomPosition);
    QTRY_VERIFY(quick->isVisible());
    QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d->material()));
    // The first row below the page, in ribbon bar coordinates. A page from 50 with a height of 100
    // gives 150, and the quick access bar may then start at 149 or lower down.
    const int pageBottom = m_bar->page(0)->mapTo(m_bar, QPoint(0, m_bar->page(0)->height())).y();
    QVERIFY(quick->mapTo(m_bar, QPoint(0, 0)).y() >= pageBottom - 1);
    QVERIFY(quick->widgetForAction(quick->actions().at(0))->isVisible());

    // Both settings go back, and the bar must return to the strip and stand above the page again.
    m_bar->setQuickAccessBarPosition(RibbonBar::TopPosition);
    m_bar->setFrameThemeEnabled(false);
    QTRY_VERIFY(quick->isVisible());
    QCOMPARE(quick->parentWidget(), static_cast<QWidget *>(d->m_titleBarWidget));
    QVERIFY(quick->mapTo(m_bar, QPoint(0, 0)).y() < m_bar->page(0)->mapTo(m_bar, QPoint(0, 0)).y());
}

QTEST_MAIN(tst_RibbonSystemMenuKeys)
#include "tst_ribbonsystemmenukeys.moc"
