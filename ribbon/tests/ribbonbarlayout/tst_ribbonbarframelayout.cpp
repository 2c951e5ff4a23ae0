// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTextEdit>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonquickaccessbar.h>
#include <ribbontabbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <windowtitlebar.h>

// The bar's rectangles when the window's own title bar hosts the title strip
// (frame theme), on a real display.
class tst_RibbonBarFrameLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void underWindowTitleBar_data();
    void underWindowTitleBar();
};

void tst_RibbonBarFrameLayout::underWindowTitleBar_data()
{
    QTest::addColumn<bool>("extend");
    QTest::addColumn<bool>("contextual");
    QTest::newRow("view extended, contextual tabs") << true << true;
    QTest::newRow("view extended, no contextual tabs") << true << false;
    QTest::newRow("not extended, contextual tabs") << false << true;
    QTest::newRow("not extended, no contextual tabs") << false << false;
}

void tst_RibbonBarFrameLayout::underWindowTitleBar()
{
    QFETCH(bool, extend);
    QFETCH(bool, contextual);

    QMainWindow window;
    auto *bar = new RibbonBar(&window);
    window.setMenuWidget(bar);
    window.setCentralWidget(new QTextEdit);
    bar->addPage(QStringLiteral("Home"));
    bar->setFrameThemeEnabled(true);
    bar->setContextualTabsVisible(contextual);
    window.resize(800, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
    WindowTitleBar *titleBar = WindowTitleBar::find(&window);
    QVERIFY(titleBar);
    QTRY_VERIFY(titleBar->isVisible());
    QTRY_COMPARE(titleBar->widget(), static_cast<QWidget *>(d->m_titleBarWidget));
    titleBar->setExtendViewIntoTitleBar(extend);
    bar->updateLayout();

    const int titleH = d->titleBarHeight();
    const int tabH = d->calcTabBarHeight();
    QVERIFY(titleH > 0);
    // Extended: the tabs start under the window's title, which either the
    // hidden contextual row leaves as the top or the contextual row fills.
    // Not extended: the window's title bar sits above the bar.
    const int tabTop = extend ? titleH : 0;
    QCOMPARE(d->m_tabBarRect.top(), tabTop);
    QCOMPARE(d->m_tabBarRect.height(), tabH);
    QCOMPARE(d->m_tabBar->y(), tabTop);
    QCOMPARE(d->backstageViewTop(), d->m_tabBar->height() + (extend ? titleH : 0));
    QCOMPARE(d->extendedTitleBarHeight(), titleBar->styledFrame() ? titleH : 0);

    // The strip stays in the window's title bar; the quick access bar lives
    // in it only while contextual tabs are shown.
    QCOMPARE(titleBar->widget(), static_cast<QWidget *>(d->m_titleBarWidget));
    if (contextual) {
        QVERIFY(d->m_titleBarWidget->isAncestorOf(bar->quickAccessBar()));
        QVERIFY(d->m_quickAccessBarRect.isNull());
    } else {
        QCOMPARE(bar->quickAccessBar()->parentWidget(), d->material());
        QCOMPARE(d->m_quickAccessBarRect.topLeft(), QPoint(0, tabTop));
        QCOMPARE(d->m_tabBarRect.left(), d->m_quickAccessBarRect.width());
    }
}

QTEST_MAIN(tst_RibbonBarFrameLayout)
#include "tst_ribbonbarframelayout.moc"
