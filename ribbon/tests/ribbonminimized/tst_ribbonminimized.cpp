// SPDX-License-Identifier: MIT
// The minimised ribbon driven by clicks that go through the window system:
// the page opens in a popup, a command closes it, and a press on another tab
// reaches that tab.
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonbutton.h>
#include <ribbonpagepopup_p.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>

class tst_RibbonMinimized : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandClosesPopup();
    void pressOnAnotherTab();
};

namespace
{
RibbonTab *tabOf(RibbonBar *bar, int index)
{
    return qobject_cast<RibbonTab *>(RibbonBarPrivate::get(bar)->m_tabBar->tabAt(index));
}

// A click at a widget's centre, delivered to its window as the window
// system would deliver it.
void click(QWidget *widget)
{
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

// Shows the sample window active, its ribbon minimized.
bool showMinimized(sample::Window &w)
{
    w.window.resize(1200, 600);
    w.window.show();
    if (!QTest::qWaitForWindowExposed(&w.window))
        return false;
    w.window.activateWindow();
    w.bar->setMinimized(true);
    return QTest::qWaitFor([&w] { return w.bar->isMinimized(); });
}

RibbonPagePopup *openPage(sample::Window &w, int index)
{
    click(tabOf(w.bar, index));
    auto *popup = qobject_cast<RibbonPagePopup *>(w.page(index)->parentWidget());
    if (!popup || !QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return nullptr;
    return popup;
}
} // namespace

void tst_RibbonMinimized::commandClosesPopup()
{
    sample::Window w;
    QVERIFY(showMinimized(w));

    RibbonPagePopup *popup = openPage(w, 0);
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QAction *cut = w.group(0, 0)->actions().at(1);
    QSignalSpy triggered(cut, &QAction::triggered);
    RibbonControl *control = w.group(0, 0)->controlByAction(cut);
    QVERIFY(control && control->isVisible());
    QWidget *button = control->findChild<RibbonButton *>();
    click(button ? button : control);
    QTRY_COMPARE(triggered.size(), 1);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(w.bar->isMinimized());
}

void tst_RibbonMinimized::pressOnAnotherTab()
{
    sample::Window w;
    QVERIFY(showMinimized(w));

    RibbonPagePopup *popup = openPage(w, 0);
    QVERIFY(popup);
    QCOMPARE(w.bar->currentPageIndex(), 0);
    // The press reaches the tab under it: its page opens in the popup.
    click(tabOf(w.bar, 2));
    QTRY_COMPARE(w.bar->currentPageIndex(), 2);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(w.page(2)->isVisible());
    // A press on the open page's own tab closes it.
    click(tabOf(w.bar, 2));
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(w.bar->currentPageIndex(), 2);
}

QTEST_MAIN(tst_RibbonMinimized)
#include "tst_ribbonminimized.moc"
