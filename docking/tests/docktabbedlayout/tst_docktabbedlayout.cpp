// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <docktitlebar_p.h>
#include <dockwidgetpanel_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qstyle.h>

#include <memory>

namespace
{
// A content widget that may refuse to close; it grows both ways.
class Content : public QPlainTextEdit
{
public:
    // Off by default, so a panel's content closes normally until a test turns the refusal on.
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Ignoring the event makes QWidget::close() return false, which is how the content reports
        // its refusal. closeCancelled() relies on this to stop a close before the manager
        // announces it.
        if (refuseClose)
            event->ignore();
        else
            QPlainTextEdit::closeEvent(event);
    }
};

// One window with a dock manager and a central editor. The tests build their own, so no panel,
// focus or tab order carries over from one to the next. A test that needs focus or visibility has
// to call show().
struct Host
{
    // The central line edit gives the focus somewhere to go outside the dock panels, which the
    // focus tests use to leave them without an active panel.
    Host()
        : widget(std::make_unique<HostWidget>())
    {
        // The window is well over the 200 pixels that tab() asks for at the left, so the dock area
        // and the central widget both get room.
        widget->resize(800, 600);
        manager = widget->manager;
        manager->setCentralWidget(new QLineEdit);
    }

    // Makes a panel with content but does not dock it; the caller inserts it or uses tab(). The
    // content is a Content, which the static_casts in closeCancelled() depend on.
    DockWidgetPanel *panel(const QString &caption)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        auto *content = new Content;
        content->setObjectName(caption);
        result->setWidget(content);
        return result;
    }
    // The first panel docks at the left; the others join its group behind
    // the tab that is current.
    DockWidgetPanel *tab(const QString &caption, DockWidgetPanel *into)
    {
        // Joining a group leaves its current tab alone: after A, B and C are added this way, A is
        // still current. Tests that need another tab in front call setActivePanel() afterwards.
        DockWidgetPanel *result = panel(caption);
        if (into == nullptr)
            manager->insertDockPanel(result, QSize(200, 200), Zarvel::LeftDockPanelArea);
        else
            manager->insertDockPanel(result, Zarvel::InsideDockPanelArea, into);
        return result;
    }
    // QVERIFY returns from this helper and not from its caller. If the window does not become
    // active, the test is marked as failed but its remaining lines still run.
    void show()
    {
        widget->show();
        QVERIFY(QTest::qWaitForWindowActive(widget.get()));
    }
    QWidget *central() const { return manager->centralWidget(); }

    // Sole owner of the window. Resetting it takes the manager and the docked panels along, as
    // managerDeletedWithFocusInside() shows.
    std::unique_ptr<HostWidget> widget;
    // A plain copy of the window's pointer, valid for as long as the widget lives. It is not
    // deleted here.
    DockPanelManager *manager = nullptr;
};

// The manager follows the focus once Qt has finished moving it.
void focusOn(QWidget *widget)
{
    // The window has to be active already. In an inactive window setFocus() only records the
    // window's own focus widget, and QApplication::focusWidget() does not change.
    widget->setFocus();
    QCoreApplication::processEvents();
}

// For steps where the group or the tab bar moves the focus itself, so the test has no widget of
// its own to pass to focusOn(). It runs the events pending at that point.
void settle()
{
    QCoreApplication::processEvents();
}

// The tab strip as "A,*B,C" (the current tab starred), checked against the
// group's children and active panel on the way.
QString tabStrip(const DockTabbedLayoutPanel *group)
{
    // Errors come back as text instead of failing here, so the caller's QCOMPARE prints which tab
    // disagreed next to the expected strip.
    QStringList tabs;
    const DockAreaTabBar *bar = group->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        DockWidgetPanel *panel = bar->panelAt(i);
        // QList::value() gives null for an index past the end, so a panel list shorter than the
        // tab bar is reported as a mismatch and does not assert.
        if (panel == nullptr || group->panels().value(i) != panel || bar->tabText(i) != panel->caption()
            || bar->tabToolTip(i) != panel->caption())
            return QStringLiteral("tab %1 out of step").arg(i);
        tabs.append((i == bar->currentIndex() ? QStringLiteral("*") : QString()) + bar->tabText(i));
    }
    // The loop walks the tabs, so it cannot notice a child that has no tab. Comparing the counts
    // catches that case.
    if (bar->count() != group->childCount())
        return QStringLiteral("children out of step");
    // An empty group passes as well if both indexes agree. QTabBar uses -1 for having no current
    // tab, and the result is then an empty string.
    if (group->currentIndexTab() != bar->currentIndex())
        return QStringLiteral("active panel out of step");
    return tabs.join(QLatin1Char(','));
}
} // namespace

// Tests of a tab group through the manager, the tab bar and the private panel classes. tabStrip()
// is the common check: it fails when the bar, the children and the active panel no longer agree.
class tst_DockTabbedLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabOperations_data();
    void tabOperations();
    void tabPositionTable_data();
    void tabPositionTable();
    void tabsShowWithMoreThanOnePanel();
    void minimumHeightCountsTheTabs();
    void closeButtonClosesOnlyTheActivePanel();
    void closeCancelled();
    void activePanelFollowsFocus();
    void tabClickActivates();
    void tearOffArmsTheDrag();
    void captionChangeRenamesTheTab();
    void panelDeletedWhileShown();
    void panelDeletedInsideActivation();
    void panelDeletedInsideCloseRequest();
    void managerDeletedWithFocusInside();
};

void tst_DockTabbedLayout::tabOperations_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<bool>("preserved");

    // +X adds X to the group, -X closes it, sX shows it again, aX activates
    // it, dX deletes it, mI>J drags tab I to J, iX>N moves X to index N.
    QTest::newRow("added in order, first stays current") << QStringList{"+A", "+B", "+C"} << "*A,B,C" << false;
    QTest::newRow("activate") << QStringList{"+A", "+B", "+C", "aB"} << "A,*B,C" << false;
    // A sits at index 0 and is active. Closing it picks C, the last remaining tab, and not B, its
    // neighbour.
    QTest::newRow("close active: last becomes active") << QStringList{"+A", "+B", "+C", "aA", "-A"} << "B,*C" << false;
    QTest::newRow("close inactive keeps active") << QStringList{"+A", "+B", "+C", "aA", "-B"} << "*A,C" << false;
    // Closing A hands the group to C, and showing A again puts it back at index 0 and makes it
    // current. The group therefore has to remember the place of a closed panel.
    QTest::newRow("close and show returns to its tab") << QStringList{"+A", "+B", "+C", "-A", "sA"} << "*A,B,C" << false;
    QTest::newRow("closed last, shown") << QStringList{"+A", "+B", "+C", "-C", "sC"} << "A,B,*C" << false;
    // Moving A from 0 to 2 gives B,C,A. C was current at index 2 and is now at index 1, so the
    // current tab follows its panel and not its position.
    QTest::newRow("moved tab keeps order") << QStringList{"+A", "+B", "+C", "aC", "m0>2"} << "B,*C,A" << false;
    // The remembered place is the one after the move: A comes back at index 2, not at 0 where it
    // was first added.
    QTest::newRow("moved, closed, shown") << QStringList{"+A", "+B", "+C", "m0>2", "-A", "sA"} << "B,C,*A" << false;
    // Three panels leave 2 as the highest index, so 9 puts A there. A was current and stays so.
    QTest::newRow("index clamped") << QStringList{"+A", "+B", "+C", "iA>9"} << "B,C,*A" << false;
    QTest::newRow("negative index ignored") << QStringList{"+A", "+B", "iA>-1"} << "*A,B" << false;
    // Deleting the active panel follows the same rule as closing it: the last remaining tab takes
    // over.
    QTest::newRow("deleted by host") << QStringList{"+A", "+B", "+C", "aB", "dB"} << "A,*C" << false;
    // With both panels closed the strip is empty, but the group itself stays in the tree and
    // reports itself as preserved.
    QTest::newRow("all closed: preserved") << QStringList{"+A", "+B", "-A", "-B"} << "" << true;
    // Showing B fills the same group again. A stays closed and so has no tab, which leaves B alone
    // and current.
    QTest::newRow("preserved group takes a panel back") << QStringList{"+A", "+B", "-A", "-B", "sB"} << "*B" << false;
}

void tst_DockTabbedLayout::tabOperations()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, tabs);
    QFETCH(bool, preserved);

    Host host;
    host.show();
    // QPointer, because the d operation deletes a panel while its entry stays in the hash.
    QHash<QString, QPointer<DockWidgetPanel>> panels;
    // The first panel added, used as the anchor for later ones. It is a raw pointer, so a row must
    // not delete that panel and then add or move another.
    DockWidgetPanel *first = nullptr;
    for (const QString &operation : operations) {
        // The operation is read by position. In "m0>2" the kind is m, the tab moved is the digit
        // at 1 and its target the digit at 3.
        const QChar kind = operation.at(0);
        const QString name = operation.mid(1, 1);
        if (kind == QLatin1Char('+')) {
            panels[name] = host.tab(name, first);
            if (first == nullptr)
                first = panels[name];
        } else if (kind == QLatin1Char('-')) {
            host.manager->closeDockPanel(panels[name]);
        } else if (kind == QLatin1Char('s')) {
            host.manager->showDockPanel(panels[name]);
        } else if (kind == QLatin1Char('a')) {
            // The panel must be docked in a tab group at this point, as the cast result is used
            // without a check. A row can therefore not activate a closed panel.
            qobject_cast<DockTabbedLayoutPanel *>(panels[name]->parentPanel())->setActivePanel(panels[name], true, true);
        } else if (kind == QLatin1Char('d')) {
            delete panels[name].data();
        } else if (kind == QLatin1Char('m')) {
            DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(first->parentPanel());
            // If the first panel has no tab group as its parent, the group is reached through B,
            // so a row using m needs a B in that case.
            if (group == nullptr)
                group = qobject_cast<DockTabbedLayoutPanel *>(panels.value(QStringLiteral("B"))->parentPanel());
            group->tabBar()->moveTab(operation.mid(1, 1).toInt(), operation.mid(3, 1).toInt());
        } else if (kind == QLatin1Char('i')) {
            DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(panels[name]->parentPanel());
            // Here the rest of the string is taken and not one digit, so that "-1" arrives with
            // its sign.
            group->setPanelIndex(panels[name], operation.mid(3).toInt());
        }
    }
    // Every group of the engine: the one the panels share.
    const QList<DockPanelBase *> groups = host.manager->layoutPanel()->findPanels("DockTabbedLayoutPanel", false);
    // One group must be left in each row, including those where the panels were closed. The check
    // also has to precede first(), which needs a non-empty list.
    QCOMPARE(groups.size(), 1);
    auto *group = static_cast<DockTabbedLayoutPanel *>(groups.first());
    QCOMPARE(tabStrip(group), tabs);
    QCOMPARE(group->isPreserved(), preserved);
    // A preserved group takes no space and has no active panel, so the checks in the other branch
    // would dereference null here.
    if (preserved) {
        QCOMPARE(group->geometry(), QRect());
        QCOMPARE(group->activePanel(), nullptr);
    } else {
        // Only the active panel shows, above the tab strip when there is one.
        for (DockPanelBase *child : group->panels())
            QCOMPARE(child->isVisible(), child == group->activePanel());
        // QRect::bottom() is top plus height minus one. A panel filling a group 200 high ends at
        // 199, so the comparison also holds for a group without a tab strip.
        QVERIFY(group->activePanel()->geometry().bottom() < group->height());
        // Covers both outcomes: "preserved group takes a panel back" ends with one child and a
        // hidden bar, the other rows with two or more and a visible one.
        QCOMPARE(group->tabBar()->isVisible(), group->childCount() > 1);
    }
}

void tst_DockTabbedLayout::tabPositionTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("answer");
    // For the two sides the value read back differs from the one set: LeftArea gives an east bar
    // and answers RightArea, and the next row is its mirror image. Top and bottom read back
    // unchanged.
    QTest::newRow("left") << int(Zarvel::LeftArea) << int(QTabBar::RoundedEast) << int(Zarvel::RightArea);
    QTest::newRow("right") << int(Zarvel::RightArea) << int(QTabBar::RoundedWest) << int(Zarvel::LeftArea);
    QTest::newRow("top") << int(Zarvel::TopArea) << int(QTabBar::RoundedNorth) << int(Zarvel::TopArea);
    QTest::newRow("bottom") << int(Zarvel::BottomArea) << int(QTabBar::RoundedSouth) << int(Zarvel::BottomArea);
    // A position that matches none of the named rows is expected to behave like bottom, which is
    // also the default of a new group.
    QTest::newRow("other") << 9 << int(QTabBar::RoundedSouth) << int(Zarvel::BottomArea);
}

void tst_DockTabbedLayout::tabPositionTable()
{
    QFETCH(int, position);
    QFETCH(int, shape);
    QFETCH(int, answer);
    Host host;
    // The group lives on the stack and is declared after the host, so it is destroyed first, while
    // the engine it was given still exists.
    DockTabbedLayoutPanel group(DockPanelManagerPrivate::get(host.manager)->dockLayoutEngine());
    QCOMPARE(group.tabPosition(), Zarvel::BottomArea);
    group.setTabPosition(Zarvel::LayoutArea(position));
    // Shape and position are compared as int because the data columns hold plain integers.
    QCOMPARE(int(group.tabBar()->shape()), shape);
    QCOMPARE(int(group.tabPosition()), answer);
    QCOMPARE(group.layoutType(), DockLayoutPanel::Tabbed);
}

void tst_DockTabbedLayout::tabsShowWithMoreThanOnePanel()
{
    Host host;
    host.show();
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QVERIFY(group != nullptr);
    QVERIFY(!group->isTabsVisible());
    QVERIFY(group->tabBar()->isHidden());
    // With a single panel the strip takes no room, so the panel is as high as the group.
    QCOMPARE(a->geometry().height(), group->height());

    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    // The icon is set after the panel was docked, so the existing tab has to be updated; the icon
    // is not just read when the tab is made.
    b->setIcon(icon);
    QVERIFY(group->isTabsVisible());
    QVERIFY(group->tabBar()->isVisible());
    // QIcon has no equality operator. Copies of one icon share a cache key, which makes the keys
    // comparable.
    QCOMPARE(group->tabBar()->tabIcon(1).cacheKey(), icon.cacheKey());
    group->setActivePanel(b, false, true);
    // The strip lies at the bottom, inside the group, and the panel above it.
    const QRect strip = group->tabBar()->geometry();
    QCOMPARE(strip.bottom(), group->height() - 1);
    QVERIFY(strip.right() < group->width());
    // Panel and strip touch without overlapping: if the strip starts at 176, the panel's last row
    // is 175.
    QCOMPARE(b->geometry().bottom(), strip.top() - 1);
    QCOMPARE(group->title(), QStringLiteral("B"));
    // The group has no title height of its own in this state; it follows the bar of the active
    // panel.
    QCOMPARE(group->titleHeight(), b->titleBar()->height());
}

void tst_DockTabbedLayout::minimumHeightCountsTheTabs()
{
    Host host;
    host.show();
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    // A is made the taller one, 90 against 40. The group must use the larger minimum, and closing
    // B later does not alter that part of the sum.
    a->widget()->setMinimumHeight(90);
    b->widget()->setMinimumHeight(40);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    zvlMinMaxSize limits;
    DockPanelBasePrivate::get(group)->getMinMaxData(limits);
    zvlMinMaxSize tallest;
    DockPanelBasePrivate::get(a)->getMinMaxData(tallest);
    // The strip adds its hint less the style's vertical tab space. With a hint of 30 and a space
    // of 6, the group's minimum is 24 more than that of A.
    const int extra = group->tabBar()->sizeHint().height()
                      - group->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, group);
    QCOMPARE(limits.minimumSize.height(), tallest.minimumSize.height() + extra);

    host.manager->closeDockPanel(b);
    // The assignment clears the earlier result before the call fills it, so no value from the
    // two-tab state can make the comparison pass. With one panel left the strip's share is gone.
    DockPanelBasePrivate::get(group)->getMinMaxData(limits = zvlMinMaxSize());
    QCOMPARE(limits.minimumSize.height(), tallest.minimumSize.height());
}

void tst_DockTabbedLayout::closeButtonClosesOnlyTheActivePanel()
{
    Host host;
    host.show();
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QCOMPARE(group->activePanel(), a);
    // B has to be in front, because the title bar of a panel behind another tab is hidden and
    // could not be clicked.
    group->setActivePanel(b, false, true);
    DockWidgetTitleButton *close = nullptr;
    for (DockWidgetTitleButton *button : b->titleBar()->findChildren<DockWidgetTitleButton *>()) {
        // Type 0 is the close button. The bar carries other title buttons too, so the type selects
        // it and not its position.
        if (button->typeButton() == 0)
            close = button;
    }
    QVERIFY(close != nullptr && close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(b->isClosed());
    QVERIFY(!a->isClosed());
    QCOMPARE(group->activePanel(), a);
    QVERIFY(a->isVisible());
    QVERIFY(!b->isVisible());
    // The closed panel's bar is no longer wired to the group.
    close->click();
    // click() also works on a hidden button. A connection left over from B's bar would have closed
    // A, which is now the active panel.
    QVERIFY(!a->isClosed());
}

void tst_DockTabbedLayout::closeCancelled()
{
    Host host;
    host.show();
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    // The whole layout is recorded as text, so the later comparison also notices changes outside
    // this group.
    const QString before = dockTreeDump(host.manager->layoutPanel());
    QSignalSpy spy(host.manager, &DockPanelManager::aboutToClose);

    static_cast<Content *>(b->widget())->refuseClose = true;
    host.manager->closeDockPanel(b);
    // The content is asked first. Its refusal ends the request before aboutToClose is emitted, so
    // host handlers do not hear about it.
    QCOMPARE(spy.size(), 0);
    QVERIFY(!b->isClosed());

    static_cast<Content *>(b->widget())->refuseClose = false;
    // The signal passes its flag by reference, and a handler cancels the close by setting it to
    // false.
    QMetaObject::Connection veto = connect(host.manager, &DockPanelManager::aboutToClose,
                                           [](DockPanelBase *, bool &handled) { handled = false; });
    host.manager->closeDockPanel(b);
    QCOMPARE(spy.size(), 1);
    QVERIFY(!b->isClosed());
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), before);
    // Without this the close further down would be vetoed as well.
    disconnect(veto);

    // Showing has the same kind of veto. Closing is not affected by it, so B closes and then stays
    // closed when showDockPanel() is refused.
    QMetaObject::Connection vetoShow = connect(host.manager, &DockPanelManager::aboutToShow,
                                               [](DockPanelBase *, bool &handled) { handled = false; });
    host.manager->closeDockPanel(b);
    QVERIFY(b->isClosed());
    host.manager->showDockPanel(b);
    QVERIFY(b->isClosed());
    disconnect(vetoShow);
    // Once the veto is gone, restoring succeeds and brings B back into the group it shares with A.
    QVERIFY(host.manager->restoreDockPanel(b));
    QVERIFY(!b->isClosed());
    QCOMPARE(b->parentPanel(), a->parentPanel());
}

void tst_DockTabbedLayout::activePanelFollowsFocus()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(c, QSize(200, 200), Zarvel::RightDockPanelArea);
    host.show();
    QStringList events;
    connect(host.manager, &DockPanelManager::dockPanelActivated,
            [&](DockWidgetPanel *panel) { events.append(QLatin1Char('+') + panel->caption()); });
    connect(host.manager, &DockPanelManager::dockPanelDeactivated,
            [&](DockWidgetPanel *panel) { events.append(QLatin1Char('-') + panel->caption()); });
    // Expects the standard title bar. A custom one would make the cast null.
    const auto barActive = [](DockWidgetPanel *panel) {
        return qobject_cast<DockTitleBar *>(panel->titleBar())->isTitleActive();
    };

    qobject_cast<DockTabbedLayoutPanel *>(b->parentPanel())->setActivePanel(b, false, true);
    // Showing the window may already have activated a panel. Moving the focus to the central
    // widget and clearing the list gives a known start with nothing active.
    focusOn(host.central());
    events.clear();
    focusOn(b->widget());
    QCOMPARE(host.manager->activeDockPanel(), b);
    QCOMPARE(events, QStringList{"+B"});
    QVERIFY(barActive(b));
    QVERIFY(qobject_cast<DockTabbedLayoutPanel *>(b->parentPanel())->isActive());

    focusOn(c->widget());
    QCOMPARE(host.manager->activeDockPanel(), c);
    // The old panel is announced as deactivated before the new one is activated. Handlers may rely
    // on that order.
    QCOMPARE(events, (QStringList{"+B", "-B", "+C"}));
    QVERIFY(!barActive(b));
    QVERIFY(barActive(c));

    focusOn(host.central());
    QCOMPARE(host.manager->activeDockPanel(), nullptr);
    // Leaving for the central widget yields a deactivation without a following activation.
    QCOMPARE(events, (QStringList{"+B", "-B", "+C", "-C"}));
    QVERIFY(!barActive(c));

    // Activating the other tab of a focused group moves the focus and the
    // active panel with it.
    focusOn(b->widget());
    events.clear();
    qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel())->setActivePanel(a, true, true);
    // The group moves the focus by itself here, so the test just lets the pending events run.
    settle();
    QCOMPARE(host.manager->activeDockPanel(), a);
    QCOMPARE(QApplication::focusWidget(), a->widget());
    QCOMPARE(events, (QStringList{"-B", "+A"}));
    QVERIFY(barActive(a));
}

void tst_DockTabbedLayout::tabClickActivates()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    host.show();
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    DockAreaTabBar *bar = group->tabBar();
    // B was added second, so its tab has index 1. The click must both bring it to the front and
    // make it the manager's active panel.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    settle();
    QCOMPARE(group->activePanel(), b);
    QCOMPARE(tabStrip(group), QStringLiteral("A,*B"));
    QCOMPARE(host.manager->activeDockPanel(), b);
    QVERIFY(!a->isVisible());
    QVERIFY(b->isVisible());
}

void tst_DockTabbedLayout::tearOffArmsTheDrag()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    host.show();
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    DockAreaTabBar *bar = group->tabBar();
    group->setActivePanel(b, false, true);
    // The drag signal belongs to the private object of a panel. Watching both panels shows which
    // one the drag is attributed to.
    QSignalSpy spyA(DockWidgetPanelPrivate::get(a), &DockWidgetPanelPrivate::dragStarted);
    QSignalSpy spyB(DockWidgetPanelPrivate::get(b), &DockWidgetPanelPrivate::dragStarted);
    const int distance = QApplication::startDragDistance();

    // Moving along the strip reorders; nothing is torn off.
    const QPoint press = bar->tabRect(1).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
    // The furthest point below the strip that still counts as near: with a bar 24 high and a
    // distance of 10, y is 33.
    QTest::mouseMove(bar, QPoint(press.x(), bar->height() + distance - 1));
    QVERIFY(!DockWidgetPanelPrivate::get(b)->isDragArmed());
    // Ends this press, so the next one starts a new gesture from the same point.
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, press);

    // Away from the strip the current tab's panel takes over the press.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
    // Well above the strip, over the panel: with a distance of 10, y is -40. This arms the drag
    // but does not start it yet.
    QTest::mouseMove(bar, QPoint(press.x(), -4 * distance));
    QVERIFY(DockWidgetPanelPrivate::get(b)->isDragArmed());
    // The move is sent to the panel and not to the bar, because the panel has taken over the
    // press. This one starts the drag.
    QTest::mouseMove(b, QPoint(10, -4 * distance));
    QCOMPARE(spyB.size(), 1);
    // A drag from a tab carries the single panel, not the group it belongs to.
    QCOMPARE(spyB.first().at(0).value<DockPanelBase *>(), b);
    QCOMPARE(spyA.size(), 0);
    // Starting the drag does not undock anything by itself; the tabs are as before.
    QCOMPARE(tabStrip(group), QStringLiteral("A,*B"));

    // A panel that may not float stays put.
    b->setFeatures(DockWidgetPanel::DockPanelClosable);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(bar, QPoint(press.x(), -4 * distance));
    QVERIFY(!DockWidgetPanelPrivate::get(b)->isDragArmed());
    QTest::mouseMove(b, QPoint(10, -8 * distance));
    // Still the one signal from the drag above. Without permission to float the press is not
    // handed over, so further moves have no effect.
    QCOMPARE(spyB.size(), 1);
}

void tst_DockTabbedLayout::captionChangeRenamesTheTab()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    host.tab(QStringLiteral("B"), a);
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    a->setCaption(QStringLiteral("Renamed"));
    // tabStrip() also compares tab text and tooltip with the panel's caption, so the three must
    // have changed together. The window is not shown for this.
    QCOMPARE(tabStrip(group), QStringLiteral("*Renamed,B"));
    QCOMPARE(qobject_cast<DockTitleBar *>(a->titleBar())->caption(), QStringLiteral("Renamed"));
}

void tst_DockTabbedLayout::panelDeletedWhileShown()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    DockWidgetPanel *b = host.tab(QStringLiteral("B"), a);
    host.show();
    qobject_cast<DockTabbedLayoutPanel *>(b->parentPanel())->setActivePanel(b, false, true);
    focusOn(b->widget());
    QCOMPARE(host.manager->activeDockPanel(), b);
    // Fetched before the deletion and held in a QPointer, so the test can see whether the group
    // outlives its panel.
    QPointer<DockTabbedLayoutPanel> group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    delete b;
    // The remaining tab takes over, focus and all.
    QCOMPARE(host.manager->activeDockPanel(), a);
    // No events run between the delete and these checks, so the takeover has to happen inside the
    // deletion itself.
    QCOMPARE(group->activePanel(), a);
    QCOMPARE(tabStrip(group), QStringLiteral("*A"));
    QVERIFY(host.manager->widgetPanelList() == QList<DockWidgetPanel *>{a});
    // Focus moves on; nothing reaches the deleted panel.
    focusOn(a->widget());
    QCOMPARE(host.manager->activeDockPanel(), a);
    // With the last panel gone there is nothing to take over, and the manager must drop its active
    // panel instead of keeping a dangling pointer.
    delete a;
    QCOMPARE(host.manager->activeDockPanel(), nullptr);
    focusOn(host.central());
    // Forces a layout pass after both panels are gone, which would touch them if the tree still
    // held them.
    host.widget->resize(700, 500);
    QVERIFY(host.manager->layoutPanel()->findPanels("DockWidgetPanel").isEmpty());
}

void tst_DockTabbedLayout::panelDeletedInsideActivation()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    QPointer<DockWidgetPanel> b = host.tab(QStringLiteral("B"), a);
    host.show();
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    focusOn(a->widget());
    QCOMPARE(host.manager->activeDockPanel(), a);
    // The host's handler deletes the panel the group is activating. (Deleting
    // the very widget that is taking the focus inside its setFocus call is
    // beyond any library: Qt itself goes on using it.)
    connect(host.manager, &DockPanelManager::dockPanelActivated, [&](DockWidgetPanel *panel) {
        // The comparison limits the deletion to B. When A is activated in its place, B is already
        // null and A is left alone.
        if (panel == b)
            delete panel;
    });
    // The panel passed in dies during this call, so the group must not use it after the manager's
    // signal has been emitted.
    group->setActivePanel(b, true, true);
    settle();
    QVERIFY(b.isNull());
    QCOMPARE(tabStrip(group), QStringLiteral("*A"));
    QCOMPARE(group->activePanel(), a);
    QCOMPARE(host.manager->activeDockPanel(), a);
    // The keyboard focus returns to A as well, so focus, active panel and current tab agree again.
    QCOMPARE(QApplication::focusWidget(), a->widget());
}

void tst_DockTabbedLayout::panelDeletedInsideCloseRequest()
{
    Host host;
    DockWidgetPanel *a = host.tab(QStringLiteral("A"), nullptr);
    QPointer<DockWidgetPanel> b = host.tab(QStringLiteral("B"), a);
    host.show();
    qobject_cast<DockTabbedLayoutPanel *>(b->parentPanel())->setActivePanel(b, false, true);
    // Deletes the panel and leaves the flag untouched, so the closing code goes on as if permitted
    // and has to notice that its panel is gone.
    connect(host.manager, &DockPanelManager::aboutToClose, [](DockPanelBase *panel, bool &) { delete panel; });
    // From the title bar's own button: the button dies with the panel.
    DockWidgetTitleButton *close = nullptr;
    for (DockWidgetTitleButton *button : b->titleBar()->findChildren<DockWidgetTitleButton *>()) {
        if (button->typeButton() == 0)
            close = button;
    }
    QVERIFY(close != nullptr);
    // The button is destroyed while its own click() is still running, along with the title bar and
    // panel above it in the call chain.
    close->click();
    QVERIFY(b.isNull());
    // The group is looked up through A, since B no longer exists.
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    QCOMPARE(tabStrip(group), QStringLiteral("*A"));
}

void tst_DockTabbedLayout::managerDeletedWithFocusInside()
{
    // Held by pointer so that it can be destroyed in the middle of the test, while a panel still
    // has the focus.
    auto host = std::make_unique<Host>();
    DockWidgetPanel *a = host->tab(QStringLiteral("A"), nullptr);
    host->tab(QStringLiteral("B"), a);
    host->show();
    focusOn(a->widget());
    QPointer<DockWidgetPanel> guard(a);
    host.reset();
    // A null guard proves that the panel went with the window; nothing in the test deletes it.
    QVERIFY(guard.isNull());
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_DockTabbedLayout)
#include "tst_docktabbedlayout.moc"
