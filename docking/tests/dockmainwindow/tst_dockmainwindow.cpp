// SPDX-License-Identifier: MIT
#include <dockingglobal.h>
#include <dockmainwindow_p.h>
#include <docklayoutpanel.h>
#include <dockpanelmanager.h>
#include <dockwidgetpanel.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstyleoption.h>

// Qt Test runs the private slots one after another, and mdiControls_data() fills the table that
// mdiControls() is run with, once per row. The last two slots drive a ControllerWidget without a
// DockMainWindow, so that hit testing and the choice of buttons are checked apart from the
// window's layout.
class tst_DockMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flagsMakeAWindow();
    void menuBarMadeOnceAndReplaced();
    void statusTips();
    void panelsBetweenMenuAndStatusBar();
    void mdiControls_data();
    void mdiControls();
    void controllerSignalsOnlyWhereReleased();
    void controllerIgnoresActionsWithoutButton();
};

void tst_DockMainWindow::flagsMakeAWindow()
{
    // Compared as an exact string, so a change of the version that getDockingVersion() returns has
    // to be followed here.
    QCOMPARE(QString::fromLatin1(getDockingVersion()), QStringLiteral("6.0.1"));
    DockMainWindow tool(nullptr, Qt::Tool);
    QVERIFY(tool.windowFlags().testFlag(Qt::Tool));
    QVERIFY(tool.isWindow());
    QWidget parent;
    auto *child = new DockMainWindow(&parent);
    // Without window flags a parent makes the DockMainWindow an ordinary child widget, while
    // Qt::Tool above makes it a window. The manager must exist in both roles, straight from the
    // constructor and before anything is docked.
    QVERIFY(!child->isWindow());
    QVERIFY(child->dockPanelManager() != nullptr);
    QCOMPARE(child->dockPanelManager()->managedWidget(), child);
    QVERIFY(child->testAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar));
}

void tst_DockMainWindow::menuBarMadeOnceAndReplaced()
{
    DockMainWindow window;
    QMenuBar *first = window.menuBar();
    QVERIFY(first != nullptr);
    // The bar is made on the first request and has to be handed out again afterwards. A fresh bar
    // for each call would lose the corner widgets set on it below.
    QCOMPARE(window.menuBar(), first);
    auto *left = new QLabel(QStringLiteral("L"));
    auto *right = new QLabel(QStringLiteral("R"));
    first->setCornerWidget(left, Qt::TopLeftCorner);
    first->setCornerWidget(right, Qt::TopRightCorner);

    // The QPointer turns null when the old bar is destroyed, which the raw pointer could not show.
    QPointer<QMenuBar> old = first;
    auto *second = new QMenuBar;
    window.setMenuBar(second);
    QCOMPARE(window.menuBar(), second);
    // Replacing the bar moves both corner widgets to the new one. Left behind, they would be
    // destroyed together with the old bar, being its children.
    QCOMPARE(second->cornerWidget(Qt::TopLeftCorner), left);
    QCOMPARE(second->cornerWidget(Qt::TopRightCorner), right);
    QVERIFY(!old.isNull()); // deleted later
    QVERIFY(old->isHidden());
    // The old bar is hidden at once but destroyed through a deferred delete. Asking for that event
    // type by name delivers it here, as the test does not return to an event loop that would do
    // so.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
}

void tst_DockMainWindow::statusTips()
{
    DockMainWindow window;
    QStatusTipEvent tip(QStringLiteral("Ready"));
    QVERIFY(QCoreApplication::sendEvent(&window, &tip));
    // Events start out accepted, so this shows that the tip was ignored on its way: without a
    // status bar there is nowhere to show it.
    QVERIFY(!tip.isAccepted());
    // Looks among the children instead of calling statusBar(), which would make the very bar whose
    // absence is checked.
    QVERIFY(window.findChild<QStatusBar *>() == nullptr);

    QStatusBar *bar = window.statusBar();
    QCOMPARE(window.statusBar(), bar);
    // With the Ignored policy the bar's size hint does not count, so a long message cannot widen
    // the window.
    QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QStatusTipEvent again(QStringLiteral("Saved"));
    QCoreApplication::sendEvent(&window, &again);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Saved"));
}

void tst_DockMainWindow::panelsBetweenMenuAndStatusBar()
{
    DockMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto *editor = new QPlainTextEdit;
    window.setCentralWidget(editor);
    QCOMPARE(window.centralWidget(), editor);
    DockWidgetPanel *left = window.addDockPanel(QStringLiteral("Left"), QSize(150, 100), Zarvel::LeftDockPanelArea);
    left->setWidget(new QPlainTextEdit);
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect menu = window.menuBar()->geometry();
    const QRect status = window.statusBar()->geometry();
    const QRect panels = window.dockPanelManager()->layoutPanel()->geometry();
    // The three strips must meet without gap or overlap. QRect::bottom() is top + height - 1, so a
    // menu bar 20 pixels high ends at 19 and the panels have to start at 20; the same rule gives
    // the - 1 and + 1 below.
    QCOMPARE(menu.top(), 0);
    QCOMPARE(menu.width(), window.width());
    QCOMPARE(status.bottom(), window.height() - 1);
    QCOMPARE(status.width(), window.width());
    QCOMPARE(panels.top(), menu.bottom() + 1);
    QCOMPARE(panels.bottom(), status.top() - 1);
    QCOMPARE(panels.width(), window.width());
    QVERIFY(left->isVisible());
    QVERIFY(editor->isVisible());
    // Measures the widget around the panel, not the panel alone, so that whatever frames it also
    // ends before the editor begins. The editor is nested deeper, hence the mapping to window
    // coordinates.
    QVERIFY(left->parentWidget()->geometry().right() < editor->mapTo(&window, QPoint()).x());

    // Resizing the window lays everything out again.
    window.resize(800, 500);
    // The new layout may arrive through the event loop, so the width is polled. Once it is there
    // the status bar must end on the last row, 500 - 1 = 499.
    QTRY_COMPARE(window.dockPanelManager()->layoutPanel()->width(), 800);
    QCOMPARE(window.statusBar()->geometry().bottom(), 499);
}

void tst_DockMainWindow::mdiControls_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("controls");
    // Flags and sub-controls travel through the table as plain int, the type both columns are
    // declared with.
    const int all = int(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                        | Qt::WindowTitleHint);
    // The sub-window is maximized when the controls are read, so the maximize hint yields the
    // button that returns it to normal size.
    QTest::newRow("all hints") << all << int(QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton);
    QTest::newRow("close only") << int(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowTitleHint)
                                << int(QStyle::SC_MdiCloseButton);
    // The frameless hint outweighs the button hints it is combined with: no control is left.
    QTest::newRow("frameless") << int(all | Qt::FramelessWindowHint) << 0;
}

void tst_DockMainWindow::mdiControls()
{
    QFETCH(int, flags);
    QFETCH(int, controls);

    DockMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    // With a QMdiArea as the central widget, the controller sits in the right corner of the menu
    // bar and stays hidden until a sub-window is maximized.
    auto *controller = qobject_cast<ControllerWidget *>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(controller != nullptr);
    QVERIFY(controller->isHidden());
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QMdiSubWindow *sub = area->addSubWindow(new QLabel(QStringLiteral("document")), Qt::WindowFlags(flags));
    sub->show();
    sub->showMaximized();
    // Expected in every row, the frameless one included: the controller is shown for a maximized
    // sub-window even if it has no button to offer, which hasVisibleControls() reports separately.
    QCOMPARE(controller->isVisible(), true);
    QStyleOptionComplex option;
    controller->initStyleOption(&option);
    QCOMPARE(int(option.subControls), controls);
    QCOMPARE(controller->hasVisibleControls(), controls != 0);

    // The controller's buttons reach the sub-window.
    sub->showNormal();
    QVERIFY(!controller->isVisible());
    // Rows without a close button stop here. The others maximize again first, since showNormal()
    // has just hidden the controller.
    if (controls & QStyle::SC_MdiCloseButton) {
        sub->showMaximized();
        QPointer<QMdiSubWindow> guard(sub);
        Q_EMIT controller->_zvl_close();
        // Closing may either delete the sub-window or merely hide it; both count as closed, and
        // the QPointer keeps the check valid in the first case.
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }
}

void tst_DockMainWindow::controllerSignalsOnlyWhereReleased()
{
    QMdiArea area;
    ControllerWidget controller(&area, nullptr);
    controller.setControlVisible(WindowStateMinimize, true);
    controller.setControlVisible(WindowStateMaximize, true);
    controller.setControlVisible(WindowStateClose, true);
    // Must follow the calls above, so that the size hint is taken with the buttons already
    // switched on.
    controller.resize(controller.sizeHint());
    controller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controller));
    QSignalSpy closed(&controller, &ControllerWidget::_zvl_close);
    QSignalSpy minimized(&controller, &ControllerWidget::_zvl_minimize);
    QSignalSpy restored(&controller, &ControllerWidget::_zvl_restore);

    // Find a point on each button by asking the hit test.
    QPoint closePoint(-1, -1);
    // A negative x means not found yet, so the scan along the middle row keeps the first hit for
    // each button and the check after the loop notices a missing one.
    QPoint minPoint(-1, -1);
    for (int x = 0; x < controller.width(); ++x) {
        const QPoint p(x, controller.height() / 2);
        const QStyle::SubControl control = controller.getSubControl(p);
        if (control == QStyle::SC_MdiCloseButton && closePoint.x() < 0)
            closePoint = p;
        if (control == QStyle::SC_MdiMinButton && minPoint.x() < 0)
            minPoint = p;
    }
    QVERIFY(closePoint.x() >= 0 && minPoint.x() >= 0);
    QTest::mousePress(&controller, Qt::LeftButton, Qt::NoModifier, closePoint);
    QTest::mouseRelease(&controller, Qt::LeftButton, Qt::NoModifier, minPoint);
    // Pressed on close and released on minimize, neither button may fire: a press can still be
    // called off by moving away before the release.
    QCOMPARE(closed.size() + minimized.size() + restored.size(), 0);
    QTest::mouseClick(&controller, Qt::LeftButton, Qt::NoModifier, closePoint);
    QCOMPARE(closed.size(), 1);
    QTest::mouseClick(&controller, Qt::LeftButton, Qt::NoModifier, minPoint);
    QCOMPARE(minimized.size(), 1);
}

void tst_DockMainWindow::controllerIgnoresActionsWithoutButton()
{
    ControllerWidget controller(nullptr, nullptr);
    controller.setControlVisible(WindowStateRestore, true);
    // There is no button for the restore state, so asking for it must not make the controller
    // believe it has something to show.
    QVERIFY(!controller.hasVisibleControls());
    controller.setControlVisible(WindowStateClose, true);
    // Set twice and cleared once below: the visibility is a flag, not a count, so a single call to
    // clear it is enough.
    controller.setControlVisible(WindowStateClose, true);
    QVERIFY(controller.hasVisibleControls());
    controller.setControlVisible(WindowStateClose, false);
    QVERIFY(!controller.hasVisibleControls());
}

QTEST_MAIN(tst_DockMainWindow)
#include "tst_dockmainwindow.moc"
