// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetpanel_p.h>
#include <dockdocumentpanel.h>
#include <dockmainwindow.h>
#include <dockpaneloptions.h>
#include <docktoolbar.h>
#include <dockwindow.h>

#include <QtCore/qpointer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
// A window with a manager and a central editor, made afresh by the tests that need one so that no
// layout carries over from row to row. panel() makes a panel that is not yet in the layout, the
// manager's insertDockPanel() places it, and tree() gives the result as text to compare.
struct Host
{
    Host()
        : widget(std::make_unique<HostWidget>())
    {
        widget->resize(900, 700);
        manager = widget->manager;
        manager->setCentralWidget(new QPlainTextEdit);
    }

    DockWidgetPanel *panel(const QString &caption)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        // The contents give the panel something that can take the keyboard focus, which the tests
        // of activation rely on.
        result->setWidget(new QPlainTextEdit);
        return result;
    }
    QString tree() const { return dockTreeDump(manager->layoutPanel()); }
    // A docked at the left and B at the right of the shown, active window.
    std::pair<DockWidgetPanel *, DockWidgetPanel *> leftAndRight()
    {
        DockWidgetPanel *a = panel(QStringLiteral("A"));
        DockWidgetPanel *b = panel(QStringLiteral("B"));
        manager->insertDockPanel(a, QSize(150, 150), Zarvel::LeftDockPanelArea);
        manager->insertDockPanel(b, QSize(150, 150), Zarvel::RightDockPanelArea);
        widget->show();
        // A warning and not QVERIFY: that macro leaves the function with a plain return, which
        // does not compile in one that returns a pair. A test that needs the activation fails
        // later, with this message as the hint.
        if (!QTest::qWaitForWindowActive(widget.get()))
            qWarning("the window did not become active");
        return {a, b};
    }
    // The result is in the coordinates of the host widget, not of the screen, so rectangles of
    // widgets at different depths can be compared. mapTo() needs an ancestor, so this does not
    // work for a panel in a floating window. The parameter hides the member, hence this->.
    QRect globalRect(const QWidget *widget) const { return QRect(widget->mapTo(this->widget.get(), QPoint()), widget->size()); }

    std::unique_ptr<HostWidget> widget;
    // Borrowed from the HostWidget and not cleared when that widget is destroyed, so a test that
    // deletes the host has to watch the manager through a QPointer.
    DockPanelManager *manager = nullptr;
};

// Focus changes are handled once Qt has finished moving the focus, from
// the event loop, and may queue further work: a few rounds let it settle.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// The focus is inside the active panel, or no panel is active and the
// focus is in none.
QString focusMismatch(DockPanelManager *manager, const QList<DockWidgetPanel *> &panels)
{
    QWidget *focus = QApplication::focusWidget();
    DockWidgetPanel *holder = nullptr;
    for (DockWidgetPanel *panel : panels) {
        // isAncestorOf() is false for the widget itself, so focus on the panel, rather than on its
        // contents, needs the first test.
        if (focus != nullptr && (focus == panel || panel->isAncestorOf(focus)))
            holder = panel;
    }
    DockWidgetPanel *active = manager->activeDockPanel();
    // With the focus outside the application the active panel stays.
    if (active == holder || focus == nullptr)
        return QString();
    // An empty string means agreement. Callers compare with QString(), so on a mismatch the
    // failure output carries this text, for example "focus in A, active none".
    return QStringLiteral("focus in %1, active %2")
        .arg(holder != nullptr ? holder->caption() : QStringLiteral("none"),
             active != nullptr ? active->caption() : QStringLiteral("none"));
}

// Names the target of a docking operation in the placement table. The rows are written before any
// panel exists, so they cannot hold pointers; placementTable() turns the value into a panel of the
// current Host.
enum Target
{
    NoTarget,
    PanelB,
    Centre,
    ClosedPanel
};
} // namespace

// Most checks compare the text of dockTreeDump() with an expected tree. Split(H) lists its parts
// from left to right and Split(V) from top to bottom, Tabs[A,B] is a group with its panels in tab
// order, Tabs[] an emptied group, and Central the middle of the window. Functions ending in _data
// fill the rows for the test they are named after.
class tst_DockPanelManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitDeletedByHostTakesItsPanels();
    void placementTable_data();
    void placementTable();
    void sizeFromCaptionWhenNoneGiven();
    void targetOutsideTheTreeLeavesThePanelClosed();
    void stateChanges_data();
    void stateChanges();
    void closedPanelReturnsToItsPlace();
    void forgottenPanelHasNoPlace();
    void panelDeletedInsideShowRequest();
    void addDockPanelMakesAPanelForTheManager();
    void handlerDeletes_data();
    void handlerDeletes();
    void activePanelHoldsTheFocus_data();
    void activePanelHoldsTheFocus();
    void tabbedIntoFloatingWindowDocksBackShown();
    void managerMembers();
    void minimumSizes_data();
    void minimumSizes();
};

void tst_DockPanelManager::placementTable_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("tree");

    // Before each row: panel B docked at the left of the window.
    const int left = Zarvel::LeftDockPanelArea, right = Zarvel::RightDockPanelArea, top = Zarvel::TopDockPanelArea,
              bottom = Zarvel::BottomDockPanelArea, inside = Zarvel::InsideDockPanelArea;
    QTest::newRow("window left") << left << int(NoTarget) << "Split(H)[Tabs[A],Tabs[B],Central]";
    QTest::newRow("window right") << right << int(NoTarget) << "Split(H)[Tabs[B],Central,Tabs[A]]";
    // A panel at an edge across the direction of the root split cannot simply join it. The old
    // root, Split(H)[Tabs[B],Central], goes whole into a new vertical split beside A, so A spans
    // the full width.
    QTest::newRow("window top") << top << int(NoTarget) << "Split(V)[Tabs[A],Split(H)[Tabs[B],Central]]";
    QTest::newRow("window bottom") << bottom << int(NoTarget) << "Split(V)[Split(H)[Tabs[B],Central],Tabs[A]]";
    // The same tree as for the window's left edge, because B is already the leftmost part. The
    // right-hand row below is the one that tells the two targets apart: A lands between B and the
    // centre.
    QTest::newRow("panel left") << left << int(PanelB) << "Split(H)[Tabs[A],Tabs[B],Central]";
    QTest::newRow("panel right") << right << int(PanelB) << "Split(H)[Tabs[B],Tabs[A],Central]";
    // Only B's place in the row is divided. The vertical split takes the position Tabs[B] had, and
    // the centre stays beside it.
    QTest::newRow("panel top") << top << int(PanelB) << "Split(H)[Split(V)[Tabs[A],Tabs[B]],Central]";
    QTest::newRow("panel bottom") << bottom << int(PanelB) << "Split(H)[Split(V)[Tabs[B],Tabs[A]],Central]";
    // Inside adds no split: A joins B's group and goes behind the tab already there.
    QTest::newRow("panel tab") << inside << int(PanelB) << "Split(H)[Tabs[B,A],Central]";
    // The panel goes next to the centre, between it and B, and not to the window's edge as it does
    // without a target.
    QTest::newRow("centre left") << left << int(Centre) << "Split(H)[Tabs[B],Tabs[A],Central]";
    QTest::newRow("centre right") << right << int(Centre) << "Split(H)[Tabs[B],Central,Tabs[A]]";
    QTest::newRow("centre top") << top << int(Centre) << "Split(H)[Tabs[B],Split(V)[Tabs[A],Central]]";
    QTest::newRow("centre bottom") << bottom << int(Centre) << "Split(H)[Tabs[B],Split(V)[Central,Tabs[A]]]";
    // C is closed and has no position in the tree, so the panel is docked as if no target had been
    // given: the tree equals that of "window right".
    QTest::newRow("closed panel: window edge") << right << int(ClosedPanel) << "Split(H)[Tabs[B],Central,Tabs[A]]";
}

void tst_DockPanelManager::placementTable()
{
    QFETCH(int, area);
    QFETCH(int, target);
    QFETCH(QString, tree);

    Host host;
    // Shown before anything is docked, so the insertions act on a visible window and the checks of
    // visibility and position below have something to measure.
    host.widget->show();
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    host.manager->insertDockPanel(b, QSize(150, 150), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *closed = host.panel(QStringLiteral("C"));
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[B],Central]"));

    // Stays null for NoTarget, which makes insertDockPanel() dock at the edge of the whole window.
    DockPanelBase *targetPanel = nullptr;
    if (target == PanelB)
        targetPanel = b;
    else if (target == Centre)
        targetPanel = DockPanelManagerPrivate::get(host.manager)->centralPanel();
    else if (target == ClosedPanel)
        targetPanel = closed;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    host.manager->insertDockPanel(a, QSize(120, 120), Zarvel::DockPanelArea(area), targetPanel);
    QCOMPARE(host.tree(), tree);

    // What the tree says is what the user sees: the panel shows on that side
    // of its target (a new tab waits behind the current one).
    QCOMPARE(a->isVisible(), area != Zarvel::InsideDockPanelArea);
    const QRect placed = host.globalRect(a->parentWidget());
    // With B as target, A is measured against B's group. In the other rows the central widget
    // serves, as a panel at the window's edge lies on the same side of it. The casts give both
    // branches one pointer type.
    QWidget *reference = target == PanelB ? static_cast<QWidget *>(b->parentWidget())
                                          : static_cast<QWidget *>(host.manager->centralWidget());
    const QRect other = host.globalRect(reference);
    switch (area) {
    case Zarvel::LeftDockPanelArea:
        QVERIFY(placed.right() < other.left());
        break;
    case Zarvel::RightDockPanelArea:
        QVERIFY(placed.left() > other.right());
        break;
    case Zarvel::TopDockPanelArea:
        QVERIFY(placed.bottom() < other.top());
        break;
    case Zarvel::BottomDockPanelArea:
        QVERIFY(placed.top() > other.bottom());
        break;
    default:
        // Tabs of one group share their rectangle, so there is no side to compare; sharing the
        // parent is the proof.
        QCOMPARE(a->parentPanel(), b->parentPanel());
        break;
    }
    // No group is left behind empty.
    for (DockPanelBase *group : host.manager->layoutPanel()->findPanels("DockTabbedLayoutPanel", false))
        QVERIFY(!static_cast<DockTabbedLayoutPanel *>(group)->panels().isEmpty());
}

void tst_DockPanelManager::sizeFromCaptionWhenNoneGiven()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("Solution Explorer"));
    host.manager->insertDockPanel(a, Zarvel::LeftDockPanelArea);
    // The default width is the caption's width in the host's font plus 100, and the height is the
    // same but at least 100. A caption 110 pixels wide would give 210 x 210. Measuring with the
    // host's own font keeps the test independent of the fonts installed.
    const int width = host.widget->fontMetrics().boundingRect(QStringLiteral("Solution Explorer")).width() + 100;
    QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize, QSize(width, qMax(100, width)));
    // A given size is kept.
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    host.manager->insertDockPanel(b, QSize(170, 90), Zarvel::BottomDockPanelArea);
    // The height of 90 stays below the 100 that bounds the default, so this also shows that the
    // bound does not apply to an explicit size.
    QCOMPARE(DockPanelBasePrivate::get(b)->m_dockingSize, QSize(170, 90));
}

void tst_DockPanelManager::targetOutsideTheTreeLeavesThePanelClosed()
{
    Host host;
    // A layout panel that belongs to no tree: nowhere to dock beside it.
    auto *stray = static_cast<DockSplitLayoutPanel *>(
        DockPanelManagerPrivate::get(host.manager)->dockLayoutEngine()->createLayoutPanel(DockLayoutPanel::Split));
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    const QString before = host.tree();
    host.manager->insertDockPanel(a, Zarvel::LeftDockPanelArea, stray);
    // Unlike a closed widget panel as target, which falls back to the window's edge, a layout
    // panel outside the tree makes the insertion fail, and the panel stays as it was.
    QVERIFY(a->isClosed());
    QCOMPARE(host.tree(), before);
    // The failed attempt must not leave behind a tab group that was prepared for the panel.
    QVERIFY(host.manager->layoutPanel()->findPanels("DockTabbedLayoutPanel", false).isEmpty());
}

void tst_DockPanelManager::stateChanges_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QStringList>("announced");

    // cX closes X, sX shows X, rX restores X; the table's last column lists
    // what the manager announced, in order.
    const QString start = QStringLiteral("Split(H)[Tabs[A,B],Central,Tabs[C]]");
    QTest::newRow("close") << QStringList{"cA"} << false << "Split(H)[Tabs[B],Central,Tabs[C]]" << QStringList{"close A"};
    // A close that is called off has still been announced: the listener hears of it first and
    // refuses it, so the tree remains as at the start.
    QTest::newRow("close cancelled") << QStringList{"cA"} << true << start << QStringList{"close A"};
    // The group survives its last panel as Tabs[], which holds the place that C can come back to.
    // The row "close, restore" relies on it.
    QTest::newRow("close last of a group")
        << QStringList{"cC"} << false << "Split(H)[Tabs[A,B],Central,Tabs[]]" << QStringList{"close C"};
    // A comes back in front of B, where it was, and not at the end of the tabs.
    QTest::newRow("close, show") << QStringList{"cA", "sA"} << false << start << QStringList{"close A", "show A"};
    // Restoring is announced as a show; there is no separate notification for it.
    QTest::newRow("close, restore") << QStringList{"cC", "rC"} << false << start << QStringList{"close C", "show C"};
    QTest::newRow("show cancelled") << QStringList{"sB"} << true << start << QStringList{"show B"};
    // Showing a panel that is already open is announced too, and changes nothing in the tree.
    QTest::newRow("show shown panel") << QStringList{"sB"} << false << start << QStringList{"show B"};
}

void tst_DockPanelManager::stateChanges()
{
    QFETCH(QStringList, operations);
    QFETCH(bool, cancel);
    QFETCH(QString, tree);
    QFETCH(QStringList, announced);

    Host host;
    host.widget->show();
    QHash<QString, DockWidgetPanel *> panels;
    for (const char *name : {"A", "B", "C"})
        panels.insert(QLatin1String(name), host.panel(QLatin1String(name)));
    host.manager->insertDockPanel(panels["A"], QSize(150, 150), Zarvel::LeftDockPanelArea);
    host.manager->insertDockPanel(panels["B"], Zarvel::InsideDockPanelArea, panels["A"]);
    host.manager->insertDockPanel(panels["C"], QSize(150, 150), Zarvel::RightDockPanelArea);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A,B],Central,Tabs[C]]"));

    QStringList heard;
    // Builds one listener for each signal. The text is captured by value because the parameter is
    // gone by the time the signal is sent, whereas heard and cancel are locals of the test and can
    // be held by reference.
    const auto listen = [&](const QString &what) {
        return [&, what](DockPanelBase *panel, bool &handled) {
            // The flag arrives as true, meaning go ahead; a listener refuses the change by setting
            // it to false.
            QCOMPARE(handled, true);
            heard.append(what + QLatin1Char(' ') + static_cast<DockWidgetPanel *>(panel)->caption());
            if (cancel)
                handled = false;
        };
    };
    connect(host.manager, &DockPanelManager::aboutToClose, listen(QStringLiteral("close")));
    connect(host.manager, &DockPanelManager::aboutToShow, listen(QStringLiteral("show")));
    for (const QString &operation : operations) {
        // An operation is one letter followed by the caption: "cA" gives 'c' for the switch and
        // "A" for the lookup.
        DockWidgetPanel *panel = panels.value(operation.mid(1));
        switch (operation.at(0).toLatin1()) {
        case 'c':
            host.manager->closeDockPanel(panel);
            break;
        case 's':
            host.manager->showDockPanel(panel);
            break;
        case 'r':
            QVERIFY(host.manager->restoreDockPanel(panel));
            break;
        }
    }
    QCOMPARE(host.tree(), tree);
    QCOMPARE(heard, announced);
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        // Whatever the steps were, cancelled ones included, three views of a panel must agree: the
        // manager's answer, the presence of a parent in the tree, and the check mark of the toggle
        // action.
        QCOMPARE(host.manager->isDockPanelClosed(panel), panel->parentPanel() == nullptr);
        QCOMPARE(panel->visibleAction()->isChecked(), !panel->isClosed());
    }
}

void tst_DockPanelManager::closedPanelReturnsToItsPlace()
{
    Host host;
    host.widget->show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check further down needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(host.widget.get()));
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::BottomDockPanelArea);
    host.manager->insertDockPanel(b, Zarvel::InsideDockPanelArea, a);
    // Both insertions name A as target, and a new tab goes to the end of the group, so the order
    // is A, B, C and B is the middle one.
    host.manager->insertDockPanel(c, Zarvel::InsideDockPanelArea, a);
    const QString before = host.tree();
    // The middle tab closes and comes back between its neighbours, focused.
    host.manager->closeDockPanel(b);
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[A,C]]"));
    host.manager->showDockPanel(b);
    QCOMPARE(host.tree(), before);
    QVERIFY(b->isActive());
    QVERIFY(b->isVisible());
    QCOMPARE(QApplication::focusWidget(), b->widget());
    // The toggle action closes and shows as well.
    b->visibleAction()->trigger();
    QVERIFY(b->isClosed());
    b->visibleAction()->trigger();
    QVERIFY(!b->isClosed());
}

void tst_DockPanelManager::forgottenPanelHasNoPlace()
{
    Host host;
    DockWidgetPanel *never = host.panel(QStringLiteral("Never"));
    // A panel that was never docked has no recorded place: restoring reports false and leaves it
    // closed instead of choosing a position for it.
    QVERIFY(!host.manager->restoreDockPanel(never));
    QVERIFY(never->isClosed());

    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::RightDockPanelArea);
    host.manager->closeDockPanel(a);
    // The empty group is kept for A alone, which is why forgetting A must remove it as well.
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central,Tabs[]]"));
    host.manager->forgetDockPanel(a->id());
    // Nothing remembers the group any more.
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(!host.manager->restoreDockPanel(a));
    // With no place to return to, showing floats the panel.
    host.manager->showDockPanel(a, false);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(a->isFloat());
    // The floating window has a layout tree of its own, reached here through the panel's layout
    // engine, with A in a group inside a split just as in the main window.
    QCOMPARE(dockTreeDump(DockPanelBasePrivate::get(a)->layoutEngine()->dockWindows().value(0)->layoutPanel()),
             QStringLiteral("Split(H)[Tabs[A]]"));
}

void tst_DockPanelManager::panelDeletedInsideShowRequest()
{
    Host host;
    host.widget->show();
    QPointer<DockWidgetPanel> a = host.panel(QStringLiteral("A"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::LeftDockPanelArea);
    host.manager->closeDockPanel(a);
    // The listener destroys the panel that is about to be shown. On return showDockPanel() must
    // notice this before it uses the pointer it was given.
    connect(host.manager, &DockPanelManager::aboutToShow, [](DockPanelBase *panel, bool &) { delete panel; });
    host.manager->showDockPanel(a);
    QVERIFY(a.isNull());
    // The group was empty and waiting for A. With A destroyed nothing can return to it, so it has
    // to go too.
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(host.manager->widgetPanelList().isEmpty());
}

void tst_DockPanelManager::addDockPanelMakesAPanelForTheManager()
{
    Host host;
    // Makes the panel and docks it in one call, in contrast to Host::panel(), which leaves the
    // docking to the test.
    DockWidgetPanel *a = host.manager->addDockPanel(QStringLiteral("Output"), QSize(100, 80), Zarvel::BottomDockPanelArea);
    QCOMPARE(a->dockManager(), host.manager);
    QCOMPARE(a->caption(), QStringLiteral("Output"));
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[Output]]"));
    QVERIFY(host.manager->widgetPanelList().contains(a));
    // A panel of another manager is not taken.
    Host other;
    DockWidgetPanel *foreign = other.panel(QStringLiteral("F"));
    host.manager->insertDockPanel(foreign, Zarvel::LeftDockPanelArea);
    QVERIFY(foreign->isClosed());
    host.manager->clearDockPanels();
    // Clearing closes the panels but does not delete them: A is used again below and goes back to
    // its old group.
    QVERIFY(a->isClosed());
    // The emptied group stays, kept for the panel's return.
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[]]"));
    host.manager->showDockPanel(a, false);
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[Output]]"));
}

void tst_DockPanelManager::handlerDeletes_data()
{
    // Each value reads "notification:what is deleted in it". handlerDeletes() picks the connection
    // and the trigger by this text, so a new row needs a branch there; an unknown text would run
    // the last one.
    QTest::addColumn<QString>("handler");
    QTest::newRow("deactivated deletes the panel going") << QStringLiteral("deactivated:going");
    QTest::newRow("deactivated deletes the panel coming") << QStringLiteral("deactivated:coming");
    QTest::newRow("activated deletes its floating window") << QStringLiteral("activated:window");
    QTest::newRow("aboutToClose deletes the manager") << QStringLiteral("aboutToClose:manager");
    QTest::newRow("visible action unchecked deletes the panel") << QStringLiteral("toggled:panel");
}

// A host may delete what it is told of, or the whole manager, inside the
// very notification; nothing is touched afterwards (run under ASan).
void tst_DockPanelManager::handlerDeletes()
{
    QFETCH(QString, handler);
    Host host;
    // These pointers turn null when the objects go, unlike the members of Host, and tell the test
    // afterwards what has survived.
    QPointer<HostWidget> widget = host.widget.get();
    QPointer<DockPanelManager> manager = host.manager;
    const auto [first, second] = host.leftAndRight();
    QPointer<DockWidgetPanel> a = first;
    QPointer<DockWidgetPanel> b = second;
    if (handler == QLatin1String("activated:window")) {
        // A has to be floating before it gets the focus, so that its window is one the listener
        // can delete without taking the main window along.
        host.manager->setDockPanelFloat(a, true);
        QVERIFY(a->isFloat());
    }
    a->widget()->setFocus();
    QTRY_COMPARE(host.manager->activeDockPanel(), a.data());

    // Set by each of the listeners. Without it a row whose notification never came would pass,
    // having deleted nothing.
    bool ran = false;
    if (handler == QLatin1String("deactivated:going") || handler == QLatin1String("deactivated:coming")) {
        const bool going = handler.endsWith(QLatin1String("going"));
        // The signal carries the panel that loses its active state, here A. Deleting B instead
        // removes the panel that is to be activated next, while the manager is still in the middle
        // of the change.
        connect(host.manager, &DockPanelManager::dockPanelDeactivated, [&, going](DockWidgetPanel *panel) {
            ran = true;
            delete (going ? panel : b.data());
        });
        b->widget()->setFocus();
    } else if (handler == QLatin1String("activated:window")) {
        host.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.widget.get()));
        b->widget()->setFocus();
        // A has been active since the start of the test, so activating it again would announce
        // nothing. B takes over first, and the listener is connected after that, so that it hears
        // of A becoming active.
        QTRY_COMPARE(host.manager->activeDockPanel(), b.data());
        connect(host.manager, &DockPanelManager::dockPanelActivated, [&](DockWidgetPanel *panel) {
            ran = true;
            if (panel == a)
                delete a->window();
        });
        a->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a->window()));
        a->widget()->setFocus();
    } else if (handler == QLatin1String("aboutToClose:manager")) {
        connect(host.manager, &DockPanelManager::aboutToClose, [&](DockPanelBase *, bool &) {
            ran = true;
            // The manager goes down with its host widget. release() gives up ownership first;
            // otherwise the unique_ptr in Host would delete the widget a second time at the end of
            // the test.
            delete host.widget.release();
        });
        host.manager->closeDockPanel(b);
    } else {
        // Closing the panel unchecks its action, so the panel is destroyed while its own action is
        // still sending the signal.
        connect(b->visibleAction(), &QAction::toggled, [&](bool checked) {
            ran = true;
            if (!checked)
                delete b.data();
        });
        host.manager->closeDockPanel(b);
    }
    QTRY_VERIFY(ran);
    settle();
    // The whole host is gone and host.manager points to nothing valid, so the test has to end
    // before the code below uses it.
    if (manager == nullptr) {
        QVERIFY(widget == nullptr);
        return;
    }
    // The layout goes on working, and what is left is consistent.
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    // Docking one more panel walks through the tree and changes it, which would bring out a
    // leftover reference to a deleted panel.
    host.manager->insertDockPanel(c, QSize(120, 120), Zarvel::BottomDockPanelArea);
    QVERIFY(!c->isClosed());
    QList<DockWidgetPanel *> left;
    // Deleted panels have become null in their QPointers and are left out, so the focus check
    // looks at the survivors.
    for (DockWidgetPanel *panel : {a.data(), b.data(), c}) {
        if (panel != nullptr)
            left.append(panel);
    }
    QCOMPARE(focusMismatch(host.manager, left), QString());
}

void tst_DockPanelManager::activePanelHoldsTheFocus_data()
{
    QTest::addColumn<QString>("operation");
    // The operation column is a list of steps separated by commas, run in order on panel A.
    QTest::newRow("float the focused panel") << QStringLiteral("float");
    QTest::newRow("float and dock back") << QStringLiteral("float,dock");
    QTest::newRow("tab the focused panel elsewhere") << QStringLiteral("tab");
    QTest::newRow("close the focused panel") << QStringLiteral("close");
    QTest::newRow("auto-hide the focused panel") << QStringLiteral("autohide");
}

void tst_DockPanelManager::activePanelHoldsTheFocus()
{
    QFETCH(QString, operation);
    Host host;
    const auto [a, b] = host.leftAndRight();
    a->widget()->setFocus();
    QTRY_COMPARE(host.manager->activeDockPanel(), a);
    for (const QString &step : operation.split(QLatin1Char(','))) {
        if (step == QLatin1String("float"))
            host.manager->setDockPanelFloat(a, true);
        else if (step == QLatin1String("dock"))
            host.manager->setDockPanelFloat(a, false);
        else if (step == QLatin1String("tab"))
            host.manager->insertDockPanel(a, Zarvel::InsideDockPanelArea, b);
        else if (step == QLatin1String("close"))
            host.manager->closeDockPanel(a);
        else
            host.manager->setDockPanelAutoHide(a, true);
        // Checked after each step and not just at the end, so that in "float,dock" a mismatch
        // while A is floating is not covered up by docking it back.
        settle();
        QCOMPARE(focusMismatch(host.manager, {a, b}), QString());
    }
    // A group shows itself active only while it holds the active panel.
    for (DockWidgetPanel *panel : {a, b}) {
        // The cast gives null for a panel whose parent is not a tab group or that has no parent,
        // as after closing, and such a panel is skipped.
        if (auto *group = qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel()))
            QCOMPARE(group->isActive(), group->activePanel() == host.manager->activeDockPanel());
    }
}

void tst_DockPanelManager::tabbedIntoFloatingWindowDocksBackShown()
{
    Host host;
    const auto [a, b] = host.leftAndRight();
    host.manager->setDockPanelFloat(a, true);
    // B leaves its group at the right of the main window for the one in A's floating window. Its
    // old group is then empty but remembered as the place to return to.
    host.manager->insertDockPanel(b, Zarvel::InsideDockPanelArea, a);
    QVERIFY(b->isFloat());
    // Back into the emptied group it came from, shown with its contents.
    host.manager->setDockPanelFloat(b, false);
    settle();
    QVERIFY(!b->isFloat() && !b->isClosed());
    QVERIFY(b->isVisible());
    QVERIFY(b->widget()->isVisible());
    // isVisible() is also true for a widget that has no area or is fully covered. The visible
    // region shows that some part of the contents can really be seen.
    QVERIFY(!b->widget()->visibleRegion().isEmpty());
}

void tst_DockPanelManager::managerMembers()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::LeftDockPanelArea);
    QVERIFY(!host.manager->isDockPanelFloat(a));
    // A null panel is a valid question and counts as not floating.
    QVERIFY(!host.manager->isDockPanelFloat(nullptr));
    a->setFloat(true);
    QVERIFY(host.manager->isDockPanelFloat(a));
    // The property and the functions must work on the same state: it reads what setFloat() set,
    // and writing false to it docks the panel again.
    QVERIFY(a->property("isFloat").toBool());
    QVERIFY(a->setProperty("isFloat", false));
    QVERIFY(!host.manager->isDockPanelFloat(a));

    QCOMPARE(host.manager->dockWindowTitle(), QString());
    host.manager->setDockWindowTitle(QStringLiteral("Tools"));
    QCOMPARE(host.manager->dockWindowTitle(), QStringLiteral("Tools"));

    DockLayoutPanel *area = host.manager->createDocumentLayout();
    QVERIFY(area != nullptr);
    QCOMPARE(area->layoutType(), DockLayoutPanel::Document);
    // The document area is made once; asking again gives the existing one instead of a second
    // area.
    QCOMPARE(host.manager->createDocumentLayout(), area);
    DockDocumentPanel *one = host.manager->addDocumentPanel(QStringLiteral("one"));
    DockDocumentPanel *two = host.manager->addDocumentPanel(QStringLiteral("two"));
    // Documents are listed in the order they were added and kept apart from the widget panels, so
    // A appears in the second list alone.
    QCOMPARE(host.manager->documentPanelList(), (QList<DockDocumentPanel *>{one, two}));
    QCOMPARE(host.manager->widgetPanelList(), QList<DockWidgetPanel *>{a});

    // The defaults have to be read before the setters below change them. Each setter then gets a
    // value different from its default, so one that did nothing would be noticed.
    DockPanelOptions *options = host.manager->options();
    QCOMPARE(options->isAutoHideAnimationEnabled(), true);
    QCOMPARE(options->autoHideAnimationDuration(), 200);
    QCOMPARE(options->autoHideAnimationEasingCurve().type(), QEasingCurve::OutExpo);
    QCOMPARE(options->autoHideInactiveInterval(), 1000);
    options->setAutoHideAnimationEnabled(false);
    options->setAutoHideAnimationDuration(50);
    options->setAutoHideAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));
    options->setAutoHideInactiveInterval(300);
    QCOMPARE(options->isAutoHideAnimationEnabled(), false);
    QCOMPARE(options->autoHideAnimationDuration(), 50);
    QCOMPARE(options->autoHideAnimationEasingCurve().type(), QEasingCurve::Linear);
    QCOMPARE(options->autoHideInactiveInterval(), 300);
    host.manager->setDefaultPaneFeatures(DockWidgetPanel::DockPanelHoverShow);
    // Set on the manager and read from the options: the manager's setters store into the same
    // options object. The three drag settings below are checked the same way.
    QCOMPARE(options->features(), DockWidgetPanel::DockPanelFeatures(DockWidgetPanel::DockPanelHoverShow));
    host.manager->setArrowMarkersShown(false);
    host.manager->setDockPanelFullContentsWhileDraggingShown(false);
    host.manager->setDockPanelTransparentWhileDragging(false);
    QVERIFY(!options->isArrowMarkersShown() && !options->isDockPanelFullContentsWhileDraggingShown()
            && !options->isDockPanelTransparentWhileDragging());

    // The main window hands the same operations on.
    DockMainWindow window;
    DockDocumentPanel *document = window.addDocumentPanel(QStringLiteral("doc"));
    QCOMPARE(window.dockPanelManager()->documentPanelList(), QList<DockDocumentPanel *>{document});
    auto *late = new DockDocumentPanel(window.dockPanelManager());
    window.insertDocumentPanel(late);
    // A document made by hand and then inserted joins the group of the documents already there.
    QCOMPARE(late->parentPanel(), document->parentPanel());
    DockWidgetPanel *tool = window.addDockPanel(QStringLiteral("T"), Zarvel::LeftDockPanelArea);
    // Takes the parent of the panel, so the whole tab group moves into a new dock window with the
    // given rectangle, and the panel goes along inside it.
    DockWindow *floating = window.addDockWindow(tool->parentPanel(), QRect(200, 200, 300, 200));
    QVERIFY(floating != nullptr);
    QCOMPARE(tool->topDockWindow(), floating);
}

void tst_DockPanelManager::minimumSizes_data()
{
    // The areas are stored as int and cast back to Zarvel::DockBarArea when the bars are made.
    QTest::addColumn<QList<int>>("barAreas");
    QTest::addColumn<bool>("menu");
    QTest::newRow("panels alone") << QList<int>{} << false;
    QTest::newRow("menu and bars above and at the start")
            << QList<int>{Zarvel::DockBarTop, Zarvel::DockBarLeft} << true;
    QTest::newRow("bars on every side")
            << QList<int>{Zarvel::DockBarTop, Zarvel::DockBarBottom, Zarvel::DockBarLeft, Zarvel::DockBarRight}
            << false;
}

// As a main window keeps room for its dock widgets: the window asks for the
// panels' minimums and room for its tool bars and menu, and no panel is laid
// out past its edge or under a bar.
void tst_DockPanelManager::minimumSizes()
{
    QFETCH(QList<int>, barAreas);
    QFETCH(bool, menu);
    DockMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    QList<QWidget *> bars;
    if (menu) {
        auto *menuBar = new QMenuBar;
        menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
        window.setMenuBar(menuBar);
        bars.append(menuBar);
    }
    for (int area : std::as_const(barAreas)) {
        DockToolBar *bar = window.addToolBar(QStringLiteral("Bar%1").arg(area), Zarvel::DockBarArea(area));
        // A few actions give the bar a real size, so the room it needs shows up in the sums below.
        for (int i = 0; i < 3; ++i)
            bar->addAction(QStringLiteral("Action %1").arg(i));
        bars.append(bar);
    }
    QList<DockWidgetPanel *> panels;
    // The order matters: left and right are docked first and share a row with the centre, then top
    // and bottom go above and below that whole row.
    const Zarvel::DockPanelArea sides[] = {Zarvel::LeftDockPanelArea, Zarvel::RightDockPanelArea,
                                           Zarvel::TopDockPanelArea, Zarvel::BottomDockPanelArea};
    for (int i = 0; i < 4; ++i) {
        DockWidgetPanel *panel = window.addDockPanel(QStringLiteral("P%1").arg(i), QSize(200, 200), sides[i]);
        auto *contents = new QPlainTextEdit;
        // This minimum is what the figures 180 and 120 below refer to. The 200 x 200 given when
        // docking is a wish, not a lower bound.
        contents->setMinimumSize(180, 120);
        panel->setWidget(contents);
        panels.append(panel);
    }
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    // The bars' room across and along the panels.
    int barsAcross = 0;
    int barsAlong = 0;
    for (QWidget *bar : std::as_const(bars)) {
        const QRect placed(bar->mapTo(&window, QPoint(0, 0)), bar->size());
        QVERIFY2(bar->isVisible() && !placed.isEmpty(), qPrintable(bar->objectName()));
        // A bar wider than it is high lies along the panels and costs height; an upright one costs
        // width. The menu bar is counted as lying whatever its shape.
        if (placed.width() > placed.height() || bar == window.menuBar())
            barsAlong += placed.height();
        else
            barsAcross += placed.width();
    }
    // The bound adds up what surely stands in one line: two panels side by side need 2 * 180 = 360
    // in width and two above each other 2 * 120 = 240 in height, plus the bars. The centre and the
    // frames may ask for more, hence >=.
    const QSize least = window.minimumSizeHint();
    // Left and right panels side by side, top and bottom above each other,
    // each at least its contents' minimum, beside the bars.
    QVERIFY2(least.width() >= 2 * 180 + barsAcross && least.height() >= 2 * 120 + barsAlong,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    // Far below the minimum on purpose: the window has to refuse to shrink this far, and the
    // panels are then measured at the smallest size it accepts.
    window.resize(100, 100);
    settle();
    QVERIFY(window.width() >= least.width() && window.height() >= least.height());
    for (DockWidgetPanel *panel : std::as_const(panels)) {
        // Panels and bars sit at different depths in the window, so both are mapped to window
        // coordinates before they are compared.
        const QRect placed(panel->mapTo(&window, QPoint(0, 0)), panel->size());
        QVERIFY2(window.rect().contains(placed), qPrintable(panel->caption()));
        QVERIFY(panel->width() >= 180 && panel->height() >= 120);
        for (QWidget *bar : std::as_const(bars)) {
            const QRect barPlaced(bar->mapTo(&window, QPoint(0, 0)), bar->size());
            QVERIFY2(!placed.intersects(barPlaced), qPrintable(panel->caption()));
        }
    }

    // A floating window too.
    window.dockPanelManager()->setDockPanelFloat(panels.first(), true);
    QWidget *floating = panels.first()->window();
    QVERIFY(floating != &window);
    settle();
    // The floating window has to carry the limit as its own minimum size, as that is what stops
    // the resize to 50 x 50 below.
    QVERIFY(floating->minimumWidth() >= 180 && floating->minimumHeight() >= 120);
    floating->resize(50, 50);
    settle();
    QVERIFY(panels.first()->width() >= 180 && panels.first()->height() >= 120);
}

void tst_DockPanelManager::splitDeletedByHostTakesItsPanels()
{
    Host host;
    host.widget->show();
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    // B and C are held in QPointers because deleting the split is expected to destroy them; A must
    // survive and can stay a raw pointer.
    QPointer<DockWidgetPanel> b = host.panel(QStringLiteral("B"));
    QPointer<DockWidgetPanel> c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::LeftDockPanelArea);
    host.manager->insertDockPanel(b, QSize(150, 150), Zarvel::RightDockPanelArea);
    host.manager->insertDockPanel(c, QSize(150, 150), Zarvel::BottomDockPanelArea, b);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central,Split(V)[Tabs[B],Tabs[C]]]"));
    // Two steps up from B: its parent is the tab group, and the parent of that is the vertical
    // split made when C was docked below B.
    QPointer<DockPanelBase> column = b->parentPanel()->parentPanel();
    // The panels' widgets are not the split's own: they sit beside it.
    QVERIFY(!column->isAncestorOf(b));
    QVERIFY(column->isVisible() && b->isVisible() && c->isVisible());
    delete column.data();
    // As the panels are not child widgets of the split, Qt's ownership alone would not remove
    // them; the split has to take its part of the tree along itself.
    QVERIFY(b.isNull() && c.isNull());
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central]"));
    // An empty update makes the manager go over its layout once more after the deletion, before
    // the remaining widgets are examined.
    host.manager->beginUpdate();
    host.manager->endUpdate();
    // Nothing of the deleted subtree is left among the host's widgets, and
    // the rest still takes the whole width.
    for (DockPanelBase *panel : host.widget->findChildren<DockPanelBase *>()) {
        if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
            QVERIFY(widgetPanel == a);
    }
    DockLayoutPanel *central = DockPanelManagerPrivate::get(host.manager)->centralPanel();
    // The centre must have taken over the room of the deleted column up to the window's edge: for
    // a width of 900 its last pixel column is 899.
    QCOMPARE(host.globalRect(central).right(), host.widget->width() - 1);
}

QTEST_MAIN(tst_DockPanelManager)
#include "tst_dockpanelmanager.moc"
