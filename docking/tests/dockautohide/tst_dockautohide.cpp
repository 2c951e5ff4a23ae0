// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <dockautohide_p.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docksplitlayoutpanel_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <docktitlebar.h>
#include <dockwidgetpanel_p.h>
#include <QtWidgets/qmenu.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtGui/qcursor.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
// Tests panels that are pinned to a strip at an edge of the dock area and shown from there in a
// sliding window. A test builds a Host, which owns a widget with its dock manager, docks panels in
// it, asks for them to be pinned, and then works the strip and its window directly. The strip
// holds one tab per pinned panel, while the window shows one tab group at a time. Slides are
// stepped or finished by hand, and timer handlers are mostly called directly, so little depends on
// the clock. The cursor position is shared by all tests and reset before each one.
struct Host
{
    Host()
        : widget(std::make_unique<HostWidget>())
    {
        // Wide enough for a panel of the requested 200 on both sides: 900 - 2 * 200 still leaves
        // 500 for the middle.
        widget->resize(900, 700);
        manager = widget->manager;
        manager->setCentralWidget(new QPlainTextEdit);
        widget->show();
    }

    // Docks a new panel around a text edit, which can take focus. Without a target the area refers
    // to the whole layout; InsideDockPanelArea together with a target adds the panel as a tab
    // beside that target.
    DockWidgetPanel *panel(const QString &caption, Zarvel::DockPanelArea area, DockPanelBase *target = nullptr)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QPlainTextEdit);
        manager->insertDockPanel(result, QSize(200, 150), area, target);
        return result;
    }
    DockLayoutEngine *engine() const { return DockPanelManagerPrivate::get(manager)->dockLayoutEngine(); }
    // Null as long as no panel has been pinned at that edge. A strip that was emptied again stays
    // alive and is only hidden, so a pointer to it may be kept across an unpin.
    DockAutoHideLayoutPanel *strip(Zarvel::LayoutArea area) const { return engine()->autoHidePanel(area); }
    // The docked layout as text, so that one comparison covers the order and nesting of the
    // panels. A pinned panel is not part of it.
    QString tree() const { return dockTreeDump(manager->layoutPanel()); }
    // A null strip gives an empty list, just like a strip without tabs. A test that needs the
    // strip to exist has to check the pointer itself.
    static QStringList tabs(const DockAutoHideLayoutPanel *strip)
    {
        QStringList result;
        for (int i = 0; strip != nullptr && i < strip->tabBar()->count(); ++i)
            result.append(strip->tabBar()->tabText(i));
        return result;
    }

    std::unique_ptr<HostWidget> widget;
    // Borrowed from widget, so it must not be used after widget is destroyed.
    DockPanelManager *manager = nullptr;
};

// Plays the slide to its end without waiting for the clock.
void finishSlide(DockAutoHideWindow *window)
{
    DockAutoHideAnimation *animation = window->animation();
    // Callers may pass a window whose slide is over or never began; it is left as it is.
    if (animation->state() == QAbstractAnimation::Stopped)
        return;
    // Paused so that the timer does not move the time as well. Setting the time to the full
    // duration makes Qt stop the animation, and the work done at the end of a slide runs inside
    // that call. Callers can therefore check for a closed window on the next line.
    animation->pause();
    animation->setCurrentTime(animation->duration());
}
} // namespace

// Qt Test runs init before each test and again before each data row, and the slots ending in _data
// supply the rows for the test of the same name.
class tst_DockAutoHide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A cursor resting over a window makes closeTimeout wait again instead of closing, so a
    // position left over from an earlier test would change the result of the next one.
    void init() { QCursor::setPos(QPoint(-500, -500)); }
    void pinAndUnpinReturnToTheSamePlace_data();
    void pinAndUnpinReturnToTheSamePlace();
    void cancelledAutoHideChangesNothing();
    void savedLayoutNamesEachStripsEdge();
    void stripGeometry_data();
    void stripGeometry();
    void sideStripsStartBelowTheTopStrip();
    void tabClicksOpenToggleAndSwitch();
    void slideIsSteppedAndReversesInThePlayedTime();
    void withoutAnimationOpensAndClosesAtOnce();
    void inactivityClosesUnlessTheMouseRests();
    void pressElsewhereCloses_data();
    void pressElsewhereCloses();
    void rightToLeftMirrorsTheSides();
    void hoverOpensOnlyWithTheHoverFeature();
    void gripResizeStopsAtTheLimits_data();
    void gripResizeStopsAtTheLimits();
    void panelDeletedWhileShown();
    void panelDeletedDuringTheSlide();
    void hostDeletedWhileOpen();
};

// area is where the panel is docked, side the strip it has to end up on. They are values of two
// different enums and both travel as int, which the test casts back.
void tst_DockAutoHide::pinAndUnpinReturnToTheSamePlace_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("secondTab");
    QTest::addColumn<int>("how");
    // The test compares how with the literals 1 and 2, so these values must stay in step with it.
    const int manager = 0, pinButton = 1, menu = 2;
    QTest::newRow("left") << int(Zarvel::LeftDockPanelArea) << int(Zarvel::LeftArea) << false << manager;
    QTest::newRow("right") << int(Zarvel::RightDockPanelArea) << int(Zarvel::RightArea) << false << manager;
    QTest::newRow("top") << int(Zarvel::TopDockPanelArea) << int(Zarvel::TopArea) << false << manager;
    QTest::newRow("bottom") << int(Zarvel::BottomDockPanelArea) << int(Zarvel::BottomArea) << false << manager;
    QTest::newRow("group of two, left") << int(Zarvel::LeftDockPanelArea) << int(Zarvel::LeftArea) << true << manager;
    QTest::newRow("pin button, right") << int(Zarvel::RightDockPanelArea) << int(Zarvel::RightArea) << true << pinButton;
    QTest::newRow("menu, bottom") << int(Zarvel::BottomDockPanelArea) << int(Zarvel::BottomArea) << false << menu;
}

// Pins X in one of three ways, checks that its whole tab group went to the expected strip, then
// unpins it and expects the very same docked tree as before.
void tst_DockAutoHide::pinAndUnpinReturnToTheSamePlace()
{
    QFETCH(int, area);
    QFETCH(int, side);
    QFETCH(bool, secondTab);
    QFETCH(int, how);
    Host host;
    // Neighbours on every side, so that the group has a place in the middle.
    host.panel(QStringLiteral("L"), Zarvel::LeftDockPanelArea);
    host.panel(QStringLiteral("R"), Zarvel::RightDockPanelArea);
    host.panel(QStringLiteral("T"), Zarvel::TopDockPanelArea);
    host.panel(QStringLiteral("B"), Zarvel::BottomDockPanelArea);
    // X comes after its neighbours, so it is docked into a layout that already has content, and
    // its way back has to be found among them.
    DockWidgetPanel *x = host.panel(QStringLiteral("X"), Zarvel::DockPanelArea(area));
    if (secondTab)
        host.panel(QStringLiteral("Y"), Zarvel::InsideDockPanelArea, x);
    // Lets pending layout work finish, so that the tree is recorded in its settled form.
    QCoreApplication::processEvents();
    const QString before = host.tree();
    // The unit that moves is this tab group, not X alone. The pointer is kept to show that the
    // same object goes to the strip and comes back, rather than a new group being made.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(x->parentPanel());
    QVERIFY(group != nullptr);

    // Emits the title bar's signal in place of a real click. The QVERIFY inside returns from the
    // lambda only, not from the test.
    auto pin = [&] {
        auto *bar = qobject_cast<DockTitleBar *>(x->titleBar());
        QVERIFY(bar != nullptr);
        Q_EMIT bar->autoHideClicked();
    };
    if (how == 1) {
        pin();
    } else if (how == 2) {
        QAction *action = DockWidgetPanelPrivate::get(x)->m_autoHideAction;
        // The menu is never opened; its aboutToShow signal alone is emitted so that the action's
        // state is brought up to date. It has to be emitted again after the trigger, and then the
        // action must be disabled because X is pinned already.
        Q_EMIT DockWidgetPanelPrivate::get(x)->m_menu->aboutToShow();
        QVERIFY(action->isEnabled());
        action->trigger();
        Q_EMIT DockWidgetPanelPrivate::get(x)->m_menu->aboutToShow();
        QVERIFY(!action->isEnabled());
    } else {
        host.manager->setDockPanelAutoHide(x, true);
    }
    QVERIFY(x->isAutoHide());
    QVERIFY(host.manager->isDockPanelAutoHide(x));
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LayoutArea(side));
    QVERIFY(strip != nullptr);
    // The strip takes the group over as its child, so the panels keep their common parent while
    // pinned.
    QCOMPARE(group->parentPanel(), strip);
    QVERIFY(!host.tree().contains(QLatin1Char('X')));
    // Only X was named, but Y shares its group and must be pinned along with it.
    QCOMPARE(Host::tabs(strip), secondTab ? QStringList({"X", "Y"}) : QStringList({"X"}));
    QVERIFY(strip->isVisible());
    // Pinned but not opened: only the tabs can be seen until the window shows the group.
    QVERIFY(!group->isVisible());

    // The pin button works in both directions. The menu row goes back through the manager, as its
    // action is disabled while X is pinned.
    if (how == 1)
        pin();
    else
        host.manager->setDockPanelAutoHide(x, false);
    QVERIFY(!x->isAutoHide());
    QCOMPARE(x->parentPanel(), group);
    // Comparing the whole text also catches a neighbour that was moved or a splitter level that
    // was left behind.
    QCOMPARE(host.tree(), before);
    QVERIFY(Host::tabs(strip).isEmpty());
    // The tabs are gone at once, but hiding the strip may have to wait for the event loop.
    QCoreApplication::processEvents();
    QVERIFY(!strip->isVisible());
}

// aboutToAutoHide hands its slots a flag that is true on arrival. A slot that sets it to false
// stops the pinning, and neither the tree nor the strips may show any trace of the attempt.
void tst_DockAutoHide::cancelledAutoHideChangesNothing()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    const QString before = host.tree();
    int asked = 0;
    // Sender and receiver live in the same thread, so the slot runs inside the emit and its change
    // to the reference is seen by the manager.
    connect(host.manager, &DockPanelManager::aboutToAutoHide, this, [&](DockPanelBase *panel, bool &handled) {
        QCOMPARE(panel, a);
        QVERIFY(handled);
        handled = false;
        ++asked;
    });
    host.manager->setDockPanelAutoHide(a, true);
    // Makes sure that the signal was sent, and sent once. Without this a pin that failed for
    // another reason would pass as a cancelled one.
    QCOMPARE(asked, 1);
    QVERIFY(!a->isAutoHide());
    QCOMPARE(host.tree(), before);
    QCOMPARE(host.strip(Zarvel::LeftArea), nullptr);
}

// Pins one panel at the left and one at the bottom, saves the layout and reads the edge value out
// of each strip's record in the text.
void tst_DockAutoHide::savedLayoutNamesEachStripsEdge()
{
    Host host;
    DockWidgetPanel *l = host.panel(QStringLiteral("L"), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), Zarvel::BottomDockPanelArea);
    host.manager->setDockPanelAutoHide(l, true);
    host.manager->setDockPanelAutoHide(b, true);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(host.manager->saveStateToDevice(&buffer));
    const QString text = QString::fromUtf8(buffer.data());
    // The part [^>]* cannot run past the end of a tag, so both attributes are read from the same
    // element. Dirrection must be spelled as the writer spells it.
    static const QRegularExpression strip(QStringLiteral("Type=\"3\"[^>]*Dirrection=\"(\\d)\""));
    QStringList edges;
    for (auto it = strip.globalMatch(text); it.hasNext();)
        edges.append(it.next().captured(1));
    // The order in which the strips are written is not part of the check.
    edges.sort();
    QCOMPARE(edges, QStringList({"1", "4"}));
}

// One row per edge, because each edge has its own arithmetic in the test's switch.
void tst_DockAutoHide::stripGeometry_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("side");
    QTest::newRow("left") << int(Zarvel::LeftDockPanelArea) << int(Zarvel::LeftArea);
    QTest::newRow("right") << int(Zarvel::RightDockPanelArea) << int(Zarvel::RightArea);
    QTest::newRow("top") << int(Zarvel::TopDockPanelArea) << int(Zarvel::TopArea);
    QTest::newRow("bottom") << int(Zarvel::BottomDockPanelArea) << int(Zarvel::BottomArea);
}

// setPanelGeometryEx lays the strip along its edge of the given rectangle and returns what is left
// for the docked layout. The test works out both rectangles itself, and then checks a real layout
// pass and an emptied strip.
void tst_DockAutoHide::stripGeometry()
{
    QFETCH(int, area);
    QFETCH(int, side);
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("Alpha"), Zarvel::DockPanelArea(area));
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LayoutArea(side));
    QVERIFY(strip != nullptr);
    const int h = strip->dockHeight();
    QVERIFY(h > 0);
    // Built from corners, and QRect counts both of them: this is 800 by 600, with right 799 and
    // bottom 599.
    const QRect r(QPoint(0, 0), QPoint(799, 599));
    QRect stripRect = r, rest = r;
    // Strip and rest share one line of pixels. With h = 20, a left strip covers x from 0 to 20 and
    // the rest starts at 20; a right strip starts at 799 - 20 = 779, where the rest ends.
    switch (side) {
    case Zarvel::LeftArea: stripRect.setRight(h); rest.setLeft(h); break;
    case Zarvel::RightArea: stripRect.setLeft(799 - h); rest.setRight(799 - h); break;
    case Zarvel::TopArea: stripRect.setBottom(h); rest.setTop(h); break;
    default: stripRect.setTop(599 - h); rest.setBottom(599 - h); break;
    }
    QCOMPARE(strip->setPanelGeometryEx(r), rest);
    QCOMPARE(strip->geometry(), stripRect);
    // The docked layout lies beside the strip, not under it.
    host.widget->resize(901, 701);
    // One pixel more than the first size is enough to have the layout run again over the rectangle
    // that was set by hand above.
    QCoreApplication::processEvents();
    const QRect root = host.engine()->rootSplitPanel()->geometry();
    // The strip is shrunk by one pixel on each side, because sharing the border line is allowed. A
    // docked area of no width cannot lie under anything.
    QVERIFY2(!root.intersects(strip->geometry().adjusted(1, 1, -1, -1)) || root.width() == 0, "root under strip");

    // Emptied, the strip hides and gives its whole rectangle away.
    host.manager->setDockPanelAutoHide(a, false);
    QCOMPARE(strip->setPanelGeometryEx(r), r);
    QVERIFY(strip->isHidden());
}

// The top strip has the corner: once it exists, the tabs of the left strip must start below it.
// The offset is worked out in setPanelGeometryEx, so the call is repeated after the top panel is
// pinned.
void tst_DockAutoHide::sideStripsStartBelowTheTopStrip()
{
    Host host;
    // A margin other than zero shows that the strip's height is added to the margin and does not
    // replace it: with a height of 20 the tabs move from 3 to 23.
    host.manager->setMargin(3);
    DockWidgetPanel *l = host.panel(QStringLiteral("Left"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(l, true);
    DockAutoHideLayoutPanel *left = host.strip(Zarvel::LeftArea);
    left->setPanelGeometryEx(QRect(0, 0, 800, 600));
    QCOMPARE(left->tabBar()->geometry().top(), 3);
    DockWidgetPanel *t = host.panel(QStringLiteral("Top"), Zarvel::TopDockPanelArea);
    host.manager->setDockPanelAutoHide(t, true);
    left->setPanelGeometryEx(QRect(0, 0, 800, 600));
    QCOMPARE(left->tabBar()->geometry().top(), 3 + left->dockHeight());
}

// Works the strip by real clicks on its tab bar: a first click opens, a click on another tab
// switches, and a click on the open tab closes.
void tst_DockAutoHide::tabClicksOpenToggleAndSwitch()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    // Docked at the same edge but not inside A, so the strip holds two groups with one tab each,
    // and a click on the other tab has to change the group.
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    host.manager->setDockPanelAutoHide(b, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    QCOMPARE(Host::tabs(strip), QStringList({"A", "B"}));
    QTabBar *bar = strip->tabBar();

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // This accessor gives null until a window has been made, whereas autoHideWindow, used in other
    // tests before a panel is shown, supplies one on demand.
    DockAutoHideWindow *window = strip->existingAutoHideWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(window->currentTabbedPanel(), a->parentPanel());
    QVERIFY(window->isVisible());
    QVERIFY(a->isVisible());
    finishSlide(window);
    // windowRect is the place the window has when fully open, so the two agree only once the slide
    // is over.
    QCOMPARE(window->geometry(), window->windowRect());

    // Another tab: the window stays and shows the other group.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(window->currentTabbedPanel(), b->parentPanel());
    QVERIFY(!a->parentPanel()->isVisible());
    finishSlide(window);

    // The same tab again slides it out, and it is closed when the slide ends.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // The group stays current during the way out, because the window still has to show it while it
    // moves. It is let go when the slide ends.
    QVERIFY(window->isAnimationRunnig());
    QCOMPARE(window->currentTabbedPanel(), b->parentPanel());
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    QVERIFY(window->isHidden());
    // No tab may stay marked as open, or the next click on it would count as a click on the open
    // tab.
    QCOMPARE(strip->currentIndex(), -1);
}

// Holds the animation and sets its time by hand, to look at the window at the start, partway in,
// and on the way back.
void tst_DockAutoHide::slideIsSteppedAndReversesInThePlayedTime()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    DockAutoHideWindow *window = strip->autoHideWindow();
    window->setAnimationDuration(200);
    strip->showDockPanel(a, false);
    DockAutoHideAnimation *animation = window->animation();
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // From here on the time moves only through setCurrentTime, so the positions do not depend on
    // the speed of the machine.
    animation->pause();
    const QRect open = window->windowRect();
    // The checks for a position in between need some room to tell it from both ends.
    QVERIFY(open.width() > 50);
    // Sliding in from the left: at rest the window lies left of its place.
    animation->setCurrentTime(0);
    QCOMPARE(window->geometry().right(), open.left());
    animation->setCurrentTime(80);
    const int midRight = window->geometry().right();
    QVERIFY(midRight > open.left() && midRight < open.right());
    // The window moves at full width and does not grow into place. One pixel is allowed for the
    // rounding of the interpolated edges.
    QVERIFY(qAbs(window->geometry().width() - open.width()) <= 1);

    // Closing now turns back from here and takes the 80 ms already played.
    window->closeWindow(true);
    QCOMPARE(animation->duration(), 80);
    // The way back starts where the window is now; starting from the open place would make it
    // jump.
    QCOMPARE(animation->startValue().toRect(), window->geometry());
    // Turning back has started the animation again, so it must be held again before its time is
    // set.
    animation->pause();
    animation->setCurrentTime(40);
    QVERIFY(window->geometry().right() < midRight);
    // Halfway back, at 40 of 80 ms, the group is still shown.
    QCOMPARE(window->currentTabbedPanel(), a->parentPanel());
    // 80 is the whole length of the shortened way back, so this call ends the slide and closes the
    // window.
    animation->setCurrentTime(80);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    QVERIFY(window->isHidden());
}

// With animation off, showing and closing must have their full effect before the calls return, so
// no finishSlide is needed here.
void tst_DockAutoHide::withoutAnimationOpensAndClosesAtOnce()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::BottomDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::BottomArea);
    // Taken before anything is shown, so that the setting already holds for the first opening.
    DockAutoHideWindow *window = strip->autoHideWindow();
    window->setAnimationEnabled(false);
    strip->showDockPanel(a, false);
    QVERIFY(!window->isAnimationRunnig());
    QCOMPARE(window->geometry(), window->windowRect());
    // The bottom window spans the docked area's width and rises from its bottom.
    const QRect root = host.engine()->rootSplitPanel()->geometry();
    QCOMPARE(window->geometry().bottom(), root.bottom());
    QCOMPARE(window->geometry().left(), root.left());
    // A window at the top or bottom is resized by its height, one at a side by its width.
    QVERIFY(window->isVerticalResize());
    // The close wait is the inactivity interval, not a busy 0 ms timer.
    strip->focusChanged(nullptr, host.widget.get());
    // The host widget lies outside the window, so the reported focus change counts as leaving it.
    QVERIFY(window->isCloseTimeoutActivated());
    QCOMPARE(window->closeTimerInterval(), window->inactiveInterval());
    // The argument true plays the slide in the test above; here the disabled animation has the
    // last word and the window is closed at once.
    window->closeWindow(true);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    QVERIFY(window->isHidden());
}

// Reports focus changes and time-outs to the strip and the window by direct calls, so neither real
// focus nor a waiting time is needed.
void tst_DockAutoHide::inactivityClosesUnlessTheMouseRests()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::RightDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::RightArea);
    DockAutoHideWindow *window = strip->autoHideWindow();
    // The steps below call closeTimeout themselves and do not wait for this interval to pass.
    window->setInactiveInterval(700);
    strip->showDockPanel(a, true);
    finishSlide(window);
    QVERIFY(!window->isCloseTimeoutActivated());

    // Focus leaving the window starts the wait.
    strip->focusChanged(a->widget(), host.manager->centralWidget());
    QVERIFY(window->isCloseTimeoutActivated());
    // Focus back inside stops it.
    strip->focusChanged(nullptr, a->widget());
    QVERIFY(!window->isCloseTimeoutActivated());

    // A time-out with the mouse over the window only waits again.
    QCursor::setPos(window->mapToGlobal(window->rect().center()));
    window->closeTimeout();
    // The window neither moves nor lets go of its group, and the wait is started anew, so a
    // resting mouse can hold it open through any number of time-outs.
    QVERIFY(!window->isAnimationRunnig());
    QCOMPARE(window->currentTabbedPanel(), a->parentPanel());
    QVERIFY(window->isCloseTimeoutActivated());

    // With the mouse away it slides out, and closes when the slide ends.
    QCursor::setPos(QPoint(-500, -500));
    window->closeTimeout();
    QVERIFY(window->isAnimationRunnig());
    // isAnimationRunnig is true for both directions; this flag tells the way out from the way in.
    QVERIFY(window->animation()->m_closing);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    // A wait that outlived the closing would later fire for a window with nothing in it.
    QVERIFY(!window->isCloseTimeoutActivated());
    // Closing the window does not unpin: the panel keeps its tab and can be opened again.
    QVERIFY(a->isAutoHide());
}

// The widgets do not exist yet when the rows are made, so each row names its target and the test
// looks it up.
void tst_DockAutoHide::pressElsewhereCloses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("closes");
    QTest::newRow("label that takes no focus") << QStringLiteral("label") << true;
    QTest::newRow("widget inside the window") << QStringLiteral("inside") << false;
    QTest::newRow("window's own area") << QStringLiteral("window") << false;
}

// A press outside must close the window even if no focus moves, which focusChanged alone could not
// notice. Afterwards the test goes through turning back during the slide, closing and opening
// again.
void tst_DockAutoHide::pressElsewhereCloses()
{
    QFETCH(QString, target);
    QFETCH(bool, closes);
    Host host;
    // Built by hand, because Host::panel would put in a text edit, and that takes focus when
    // pressed.
    auto *labelPanel = new DockWidgetPanel(QStringLiteral("Info"), host.manager);
    auto *label = new QLabel(QStringLiteral("no focus here"));
    // The test rests on this: if the label took focus, the window could close because of the focus
    // change and the press itself would go untested.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    labelPanel->setWidget(label);
    host.manager->insertDockPanel(labelPanel, QSize(200, 150), Zarvel::RightDockPanelArea);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    strip->showDockPanel(a, true);
    DockAutoHideWindow *window = strip->existingAutoHideWindow();
    finishSlide(window);
    QVERIFY(label->isVisible());
    // geometry() is relative to the parent, so the label's rectangle is mapped to the same parent
    // first. The label has to be clear of the window for the press to count as outside.
    QVERIFY(!window->geometry().intersects(QRect(label->mapTo(window->parentWidget(), QPoint(0, 0)), label->size())));
    QWidget *focusBefore = QApplication::focusWidget();

    QWidget *pressed = target == QLatin1String("label")    ? label
                       : target == QLatin1String("inside") ? a->widget()
                                                           : window;
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(2, 2));
    // Focus stayed where it was, so what closes the window in this row is the press.
    if (target == QLatin1String("label"))
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    // Does nothing in the rows where the window stays open, as no slide is running.
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel() == nullptr, closes);
    QCOMPARE(window->isHidden(), closes);

    // Shown again while it slides out, it turns back and stays.
    QTest::mouseClick(label, Qt::LeftButton);
    // In the label row the window is closed already and this click finds nothing to close; in the
    // other two it starts the slide out. showDockPanel has to lead to the same open window from
    // either state.
    QVERIFY(window->isAnimationRunnig() || window->currentTabbedPanel() == nullptr);
    strip->showDockPanel(a, false);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), a->parentPanel());
    QCOMPARE(window->geometry(), window->windowRect());

    // Closed, the window stops listening; reopened, it listens again.
    QTest::mouseClick(label, Qt::LeftButton);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    strip->showDockPanel(a, false);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), a->parentPanel());
    QTest::mouseClick(label, Qt::LeftButton);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    // One more press on a window that is already closed must change nothing.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
}

// Opens the left strip's window once in each layout direction and compares the two. The direction
// belongs to the application and not to this Host, so it is set back for the tests that follow.
void tst_DockAutoHide::rightToLeftMirrorsTheSides()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    DockAutoHideWindow *window = strip->autoHideWindow();
    // Without a slide the geometry read right after showDockPanel is already the final one.
    window->setAnimationEnabled(false);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The strip and the docked area change places in a layout pass that has to run before they are
    // measured.
    QCoreApplication::processEvents();
    strip->showDockPanel(a, false);
    const QRect root = host.engine()->rootSplitPanel()->geometry();
    // Copied, because the window is closed and laid out anew before these values are checked.
    const QRect rtl = window->geometry();
    // The strip itself moves to the right edge, and its window opens from
    // there, as a right one does.
    QVERIFY(strip->geometry().left() >= root.right());
    window->closeWindow(false);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QCOMPARE(rtl.right(), root.right());
    QVERIFY(rtl.left() > root.left());
    // Measured again, as the docked area has moved along with the direction.
    const QRect ltrRoot = host.engine()->rootSplitPanel()->geometry();
    QVERIFY(strip->geometry().right() <= ltrRoot.left());
    strip->showDockPanel(a, false);
    QCOMPARE(window->geometry().left(), ltrRoot.left());
    // The window is mirrored and keeps its size.
    QCOMPARE(window->geometry().width(), rtl.width());
}

// Moving over a tab starts the hover wait only if its panel has DockPanelHoverShow. B has it and A
// does not, so both cases can be seen on one strip.
void tst_DockAutoHide::hoverOpensOnlyWithTheHoverFeature()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), Zarvel::LeftDockPanelArea);
    b->setFeatures(b->features() | DockWidgetPanel::DockPanelHoverShow);
    host.manager->setDockPanelAutoHide(a, true);
    host.manager->setDockPanelAutoHide(b, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    // The private class shows whether the wait is running, which from outside could only be seen
    // by waiting.
    auto *d = DockAutoHideLayoutPanelPrivate::get(strip);
    QTabBar *bar = strip->tabBar();

    QTest::mouseMove(bar, bar->tabRect(0).center());
    QVERIFY(!d->isHoverTimerActive());
    QTest::mouseMove(bar, bar->tabRect(1).center());
    QVERIFY(d->isHoverTimerActive());
    // Leaving the strip cancels the wait.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    QVERIFY(!d->isHoverTimerActive());
    // The cancelled wait must leave nothing behind: not even a window was made.
    QCOMPARE(strip->existingAutoHideWindow(), nullptr);

    // One pixel away from the last position, so that the mouse really moves.
    QTest::mouseMove(bar, bar->tabRect(1).center() + QPoint(0, 1));
    QVERIFY(d->isHoverTimerActive());
    d->hoverTimeout();
    QVERIFY(strip->existingAutoHideWindow() != nullptr);
    QCOMPARE(strip->existingAutoHideWindow()->currentTabbedPanel(), b->parentPanel());
    // And for real, on the clock.
    strip->closeAutoHideWindow(false);
    d->initWindowTimer(b);
    // Polls while the event loop runs, until the timer has opened the window or the macro's own
    // time limit is reached.
    QTRY_COMPARE(strip->existingAutoHideWindow()->currentTabbedPanel(), b->parentPanel());
}

// A maximum of 300 lets the panel itself stop the drag. QWIDGETSIZE_MAX is Qt's value for no
// limit, so in those rows the room in the docked area decides.
void tst_DockAutoHide::gripResizeStopsAtTheLimits_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("maximum");
    QTest::newRow("left, panel maximum") << int(Zarvel::LeftDockPanelArea) << int(Zarvel::LeftArea) << 300;
    QTest::newRow("left, room") << int(Zarvel::LeftDockPanelArea) << int(Zarvel::LeftArea) << QWIDGETSIZE_MAX;
    QTest::newRow("top, room") << int(Zarvel::TopDockPanelArea) << int(Zarvel::TopArea) << QWIDGETSIZE_MAX;
    QTest::newRow("right, panel maximum") << int(Zarvel::RightDockPanelArea) << int(Zarvel::RightArea) << 300;
}

// Drags the grip far past the docked area and checks that it stops at the nearer of two limits:
// the panel's maximum size, or the room that must stay free. Window, docked area and mouse are
// compared in global coordinates.
void tst_DockAutoHide::gripResizeStopsAtTheLimits()
{
    QFETCH(int, area);
    QFETCH(int, side);
    QFETCH(int, maximum);
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::DockPanelArea(area));
    if (maximum != QWIDGETSIZE_MAX)
        a->widget()->setMaximumWidth(maximum);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LayoutArea(side));
    DockAutoHideWindow *window = strip->autoHideWindow();
    window->setAnimationEnabled(false);
    strip->showDockPanel(a, false);
    QVERIFY(window->isVisible());

    const QWidget *root = host.engine()->rootSplitPanel();
    const QRect frame(root->mapToGlobal(QPoint(0, 0)), root->size());
    const int w = zvl_splitterWidth(host.manager, window);
    // The part of the docked area the grip must leave free: its own width and one pane of minimum
    // length. With a grip of 4 and a minimum of 24, m is 28.
    const int m = w + DockPanelManagerPrivate::get(host.manager)->minimumPaneLength();
    zvlMinMaxSize mm;
    window->calcMinMaxInfo(mm, side == Zarvel::RightArea);

    // The grip is the window's inner edge, outside the group's rectangle.
    const QRect g(window->mapToGlobal(QPoint(0, 0)), window->size());
    QPoint grip;
    QPoint far;
    // Takes the middle of the inner edge, half the grip's width in: on the right for a left
    // window, on the left for a right one, at the bottom for a top one. The target lies 400 pixels
    // beyond the docked area, so the drag must be stopped by a limit.
    switch (side) {
    case Zarvel::LeftArea: grip = QPoint(g.right() - w / 2, g.center().y()); far = QPoint(frame.right() + 400, grip.y()); break;
    case Zarvel::RightArea: grip = QPoint(g.left() + w / 2, g.center().y()); far = QPoint(frame.left() - 400, grip.y()); break;
    default: grip = QPoint(g.center().x(), g.bottom() - w / 2); far = QPoint(grip.x(), frame.bottom() + 400); break;
    }
    QTest::mousePress(window, Qt::LeftButton, {}, window->mapFromGlobal(grip));
    QVERIFY(window->isResizing());
    // Built by hand so that it carries the global position and the left button as held. The button
    // that caused the event is none, as is usual for a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(window->mapFromGlobal(far)), QPointF(far), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(far));
    QVERIFY(!window->isResizing());

    const QRect now(window->mapToGlobal(QPoint(0, 0)), window->size());
    switch (side) {
    case Zarvel::LeftArea: {
        // The nearer limit wins. For a docked area from 0 to 799, m = 28 and a largest width of
        // 300, the two are 771 and 300, so the grip stops at 300; without a maximum it stops at
        // 771.
        const int limit = qMin(frame.right() - m, frame.left() + mm.maximumSize.width());
        // The grip's leading edge stops at the limit; the window spans to
        // the grip's far edge, the grip's width beyond.
        QCOMPARE(now.right() - w, limit);
        // The drag also stores the new size in the panel, so it is not lost with the window.
        QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize.width(), now.width());
        break;
    }
    case Zarvel::RightArea: {
        // Mirrored, so the larger value is the nearer one: with the same numbers, 28 and 799 - 300
        // = 499 give 499. The grip's leading edge is the window's own left edge here, so no width
        // is taken off below.
        const int limit = qMax(frame.left() + m, frame.right() - mm.maximumSize.width());
        QCOMPARE(now.left(), limit);
        QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize.width(), now.width());
        break;
    }
    default: {
        // The only top row sets no maximum, so the room alone decides, and the height changes in
        // place of the width.
        const int limit = frame.bottom() - m;
        QCOMPARE(now.bottom() - w, limit);
        QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize.height(), now.height());
        break;
    }
    }
    QCOMPARE(now.width() > 0 && now.height() > 0, true);
}

// Deletes a panel while its group is open, then goes on using the same window and strip with the
// panel that is left.
void tst_DockAutoHide::panelDeletedWhileShown()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), Zarvel::LeftDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    host.manager->setDockPanelAutoHide(b, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::LeftArea);
    strip->showDockPanel(a, true);
    DockAutoHideWindow *window = strip->existingAutoHideWindow();
    finishSlide(window);
    delete a;
    // Gives cleanup that was put off until the event loop a chance to run before the tabs are
    // counted.
    QCoreApplication::processEvents();
    QCOMPARE(Host::tabs(strip), QStringList({"B"}));
    // What is left still opens and closes.
    strip->showDockPanel(b, true);
    QCOMPARE(window->currentTabbedPanel(), b->parentPanel());
    // The cursor is away, as init left it, so the time-out starts the slide out.
    window->closeTimeout();
    finishSlide(window);
    // A last layout pass, which would run into any reference still held to the deleted panel.
    host.widget->resize(800, 600);
    QCoreApplication::processEvents();
}

void tst_DockAutoHide::panelDeletedDuringTheSlide()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::TopDockPanelArea);
    host.manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host.strip(Zarvel::TopArea);
    strip->showDockPanel(a, false);
    // Becomes null if the window is destroyed, so the check below can tell whether it outlived its
    // panel.
    QPointer<DockAutoHideWindow> window = strip->existingAutoHideWindow();
    // Held 50 ms in, so that the deletion falls into the middle of the slide.
    window->animation()->pause();
    window->animation()->setCurrentTime(50);
    delete a;
    // The slide goes on over an empty window, and ends closed.
    finishSlide(window);
    QCoreApplication::processEvents();
    QVERIFY(window != nullptr);
    // Closing again, with no panel left to show, must be accepted as well.
    window->closeWindow(true);
    finishSlide(window);
    QCOMPARE(window->currentTabbedPanel(), nullptr);
    QVERIFY(Host::tabs(strip).isEmpty());
    host.widget->resize(800, 600);
    QCoreApplication::processEvents();
}

// The Host lives on the heap so that the test can destroy it halfway, with the slide still
// running.
void tst_DockAutoHide::hostDeletedWhileOpen()
{
    auto host = std::make_unique<Host>();
    DockWidgetPanel *a = host->panel(QStringLiteral("A"), Zarvel::RightDockPanelArea);
    host->manager->setDockPanelAutoHide(a, true);
    DockAutoHideLayoutPanel *strip = host->strip(Zarvel::RightArea);
    strip->showDockPanel(a, true);
    QPointer<DockAutoHideWindow> window = strip->existingAutoHideWindow();
    QVERIFY(window->isAnimationRunnig());
    host.reset();
    // Events posted during the destruction are handled here, while the test can still fail on
    // them.
    QCoreApplication::processEvents();
    // The window belongs to the host's widget tree and must be gone with it.
    QVERIFY(window == nullptr);
}

QTEST_MAIN(tst_DockAutoHide)
#include "tst_dockautohide.moc"
