// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTextEdit>

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <windowtitlebar.h>

// The ribbon in a main window on a real display: with the frame theme the
// window's own title bar hosts the ribbon's title strip.
class tst_RibbonFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frameThemeHostsTitleStrip();
    void barDiesWithFrameTheme();
};

void tst_RibbonFrame::frameThemeHostsTitleStrip()
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ribbon window"));
    auto *bar = new RibbonBar(&window);
    window.setMenuWidget(bar);
    window.setCentralWidget(new QTextEdit);
    bar->addPage(QStringLiteral("Home"));
    bar->addPage(QStringLiteral("View"));
    QSignalSpy spy(bar, &RibbonBar::frameThemeChanged);
    bar->setFrameThemeEnabled(true);
    QVERIFY(bar->isFrameThemeEnabled());
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    window.resize(800, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    RibbonTitleBarWidget *strip = RibbonBarPrivate::get(bar)->m_titleBarWidget;
    WindowTitleBar *titleBar = WindowTitleBar::find(&window);
    QVERIFY(titleBar);
    QVERIFY(titleBar->isVisible());
    QTRY_COMPARE(titleBar->widget(), static_cast<QWidget *>(strip));
    QVERIFY(strip->parentWidget() != RibbonBarPrivate::get(bar)->material());
    // The bar spans the window between its frame borders.
    const QMargins margins = window.contentsMargins();
    QCOMPARE(bar->x(), margins.left());
    QCOMPARE(bar->width(), window.width() - margins.left() - margins.right());
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("ribbonframe.png"));
    QVERIFY(window.grab().save(file));

    // Switching the theme off gives the strip back to the bar.
    bar->setFrameThemeEnabled(false);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QCOMPARE(strip->parentWidget(), RibbonBarPrivate::get(bar)->material());
    QTRY_VERIFY(WindowTitleBar::find(&window) == nullptr);
}

// A bar destroyed with the frame theme on takes its title strip out of the
// window's title bar and removes that title bar.
void tst_RibbonFrame::barDiesWithFrameTheme()
{
    QMainWindow window;
    auto *bar = new RibbonBar(&window);
    window.setMenuWidget(bar);
    bar->addPage(QStringLiteral("Home"));
    bar->setFrameThemeEnabled(true);
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<QWidget> strip = RibbonBarPrivate::get(bar)->m_titleBarWidget;
    QTRY_COMPARE(WindowTitleBar::find(&window)->widget(), strip.data());
    delete bar;
    QVERIFY(strip.isNull());
    QTRY_VERIFY(WindowTitleBar::find(&window) == nullptr);
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_RibbonFrame)
#include "tst_ribbonframe.moc"
