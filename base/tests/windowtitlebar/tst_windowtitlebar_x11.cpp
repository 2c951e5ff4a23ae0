// SPDX-License-Identifier: MIT
#include <windowtitlebar.h>
#include <windowtitlebar_p.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>

// A real frameless window on an X server. Without a window manager nothing
// moves or resizes the window; the state Qt reports is what is checked.
class tst_WindowTitleBarX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void maximiseAndRestore();
};

void tst_WindowTitleBarX11::initTestCase()
{
    // A skip in initTestCase() skips the remaining test functions too, so on another platform
    // plugin the run ends as skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
}

void tst_WindowTitleBarX11::maximiseAndRestore()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Frameless"));
    window.setGeometry(50, 50, 400, 200);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.show();
    // windowHandle() is null until the native window exists, so the checks below have to wait for
    // the exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(titleBar->isVisible(), 20000);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(titleBar->titleHeight() > 0);

    WindowTitleBarPrivate *d = WindowTitleBarPrivate::get(titleBar);
    const QPoint maxButton = d->getSubControlRect(QStyle::SC_TitleBarMaxButton).toRect().center();
    // A null rectangle has its centre at (0, 0), so a button the style leaves out shows up here as
    // a null point, and the test stops before it clicks in the corner.
    QVERIFY2(!maxButton.isNull(), "the style shows no maximise button");
    QCOMPARE(d->getHoverSubControl(QPointF(maxButton)), QStyle::SC_TitleBarMaxButton);
    QTest::mouseMove(window.windowHandle(), maxButton);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, maxButton);
    // The widget and its QWindow each hold a window state, and the change may come in through the
    // event loop, so both are polled.
    QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(window.windowHandle()->windowStates().testFlag(Qt::WindowMaximized), 20000);

    // A double click on the caption restores the window.
    const QRect label = d->getSubControlRect(QStyle::SC_TitleBarLabel).toRect();
    QVERIFY(label.isValid());
    // The label centre goes to global coordinates and back by the window's origin, because the
    // events below take positions relative to the window.
    const QPoint caption = d->mapToGlobal(QPointF(label.center())).toPoint() - window.mapToGlobal(QPoint(0, 0));
    QTest::mouseMove(window.windowHandle(), caption);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, caption);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, caption);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMaximized(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.windowHandle()->windowStates().testFlag(Qt::WindowMaximized), 20000);
    QVERIFY(titleBar->isVisible());
}

QTEST_MAIN(tst_WindowTitleBarX11)
#include "tst_windowtitlebar_x11.moc"
