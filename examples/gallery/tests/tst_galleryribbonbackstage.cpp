// SPDX-License-Identifier: MIT
// The gallery's ribbon page with its backstage view, search bar and status
// bar, used by clicks and keys on a real display, with screenshots.
#include <QtCore/qdir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <pages.h>
#include <ribbonbackstageview.h>
#include <ribbonbar.h>
#include <ribbonsearchbar.h>
#include <ribbonsearchbar_p.h>
#include <ribbonstatusbar.h>
#include <ribbonsystembutton.h>

// Walks one ribbon page through search, status bar and backstage in a single test. The steps build
// on each other: the search bar is switched on before it is clicked and typed into, the popup it
// fills supplies the action to click, and the system button is clicked only after the backstage is
// switched on. Effects that may take some event loop turns are polled with the QTRY macros.
class tst_GalleryRibbonBackstage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backstageSearchAndStatusBar();
};

void tst_GalleryRibbonBackstage::backstageSearchAndStatusBar()
{
    std::unique_ptr<QWidget> page(createRibbonPage());
    page->resize(1100, 700);
    page->show();
    // Focus and key input depend on an active window, so being exposed is not enough here.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    auto *window = page->findChild<QMainWindow *>(QStringLiteral("ribbonWindow"));
    QVERIFY(window);
    auto *bar = window->findChild<RibbonBar *>();
    QVERIFY(bar);
    // QMainWindow::statusBar() makes a plain QStatusBar when none was set, so only the cast shows
    // that the page installed a ribbon one.
    QVERIFY(qobject_cast<RibbonStatusBar *>(window->statusBar()));
    QVERIFY(window->statusBar()->findChild<RibbonStatusBarGroup *>(QStringLiteral("ribbonViewSwitch")));

    // The search bar in the title strip lists commands; a click runs one.
    RibbonSearchBar *search = bar->searchBar();
    QVERIFY(search && !search->isVisible());
    auto *searchSwitch = page->findChild<QAction *>(QStringLiteral("ribbonSearchAction"));
    QVERIFY(searchSwitch);
    searchSwitch->trigger();
    QTRY_VERIFY(search->isVisible());
    QTest::mouseClick(search, Qt::LeftButton);
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("zoom"));
    auto *popup = search->findChild<RibbonSearchBarPopup *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QAction *paste = nullptr;
    // Picked by its text among the listed actions; with no match the pointer stays null and the
    // next check ends the test.
    for (QAction *action : popup->actions()) {
        if (action->text() == QLatin1String("Zoom out"))
            paste = action;
    }
    QVERIFY(paste);
    QApplication::processEvents();
    page->grab().save(QDir::current().filePath(QStringLiteral("gallery-search.png")));
    // The spy has to be connected before the click, or the trigger would be missed.
    QSignalSpy pasted(paste, &QAction::triggered);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(paste).center());
    QTRY_COMPARE(pasted.size(), 1);
    QTRY_VERIFY(!popup->isVisible());

    // Switched to the backstage, the system button opens it; Escape closes.
    auto *toggle = page->findChild<QAction *>(QStringLiteral("ribbonBackstageAction"));
    QVERIFY(toggle);
    toggle->trigger();
    // Read without waiting: the view must be there as soon as the trigger returns.
    RibbonBackstageView *view = bar->systemButton()->backstage();
    QVERIFY(view);
    QTest::mouseClick(bar->systemButton(), Qt::LeftButton);
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->activePage());
    QApplication::processEvents();
    page->grab().save(QDir::current().filePath(QStringLiteral("gallery-backstage.png")));
    // The key goes to whichever widget holds the focus, as a user's key press would, not straight
    // to the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

QTEST_MAIN(tst_GalleryRibbonBackstage)
#include "tst_galleryribbonbackstage.moc"
