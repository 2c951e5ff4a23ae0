// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetpanel_p.h>
#include <dockwindow.h>

#include <QtCore/qpointer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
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
        result->setWidget(new QPlainTextEdit);
        return result;
    }
    QString tree() const { return dockTreeDump(manager->layoutPanel()); }
    QRect globalRect(const QWidget *widget) const { return QRect(widget->mapTo(this->widget.get(), QPoint()), widget->size()); }

    std::unique_ptr<HostWidget> widget;
    DockPanelManager *manager = nullptr;
};

enum Target
{
    NoTarget,
    PanelB,
    Centre,
    ClosedPanel
};
} // namespace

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
    QTest::newRow("window top") << top << int(NoTarget) << "Split(V)[Tabs[A],Split(H)[Tabs[B],Central]]";
    QTest::newRow("window bottom") << bottom << int(NoTarget) << "Split(V)[Split(H)[Tabs[B],Central],Tabs[A]]";
    QTest::newRow("panel left") << left << int(PanelB) << "Split(H)[Tabs[A],Tabs[B],Central]";
    QTest::newRow("panel right") << right << int(PanelB) << "Split(H)[Tabs[B],Tabs[A],Central]";
    QTest::newRow("panel top") << top << int(PanelB) << "Split(H)[Split(V)[Tabs[A],Tabs[B]],Central]";
    QTest::newRow("panel bottom") << bottom << int(PanelB) << "Split(H)[Split(V)[Tabs[B],Tabs[A]],Central]";
    QTest::newRow("panel tab") << inside << int(PanelB) << "Split(H)[Tabs[B,A],Central]";
    QTest::newRow("centre left") << left << int(Centre) << "Split(H)[Tabs[B],Tabs[A],Central]";
    QTest::newRow("centre right") << right << int(Centre) << "Split(H)[Tabs[B],Central,Tabs[A]]";
    QTest::newRow("centre top") << top << int(Centre) << "Split(H)[Tabs[B],Split(V)[Tabs[A],Central]]";
    QTest::newRow("centre bottom") << bottom << int(Centre) << "Split(H)[Tabs[B],Split(V)[Central,Tabs[A]]]";
    QTest::newRow("closed panel: window edge") << right << int(ClosedPanel) << "Split(H)[Tabs[B],Central,Tabs[A]]";
}

void tst_DockPanelManager::placementTable()
{
    QFETCH(int, area);
    QFETCH(int, target);
    QFETCH(QString, tree);

    Host host;
    host.widget->show();
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    host.manager->insertDockPanel(b, QSize(150, 150), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *closed = host.panel(QStringLiteral("C"));
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[B],Central]"));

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
    const int width = host.widget->fontMetrics().boundingRect(QStringLiteral("Solution Explorer")).width() + 100;
    QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize, QSize(width, qMax(100, width)));
    // A given size is kept.
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    host.manager->insertDockPanel(b, QSize(170, 90), Zarvel::BottomDockPanelArea);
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
    QVERIFY(a->isClosed());
    QCOMPARE(host.tree(), before);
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
    QTest::newRow("close cancelled") << QStringList{"cA"} << true << start << QStringList{"close A"};
    QTest::newRow("close last of a group")
        << QStringList{"cC"} << false << "Split(H)[Tabs[A,B],Central,Tabs[]]" << QStringList{"close C"};
    QTest::newRow("close, show") << QStringList{"cA", "sA"} << false << start << QStringList{"close A", "show A"};
    QTest::newRow("close, restore") << QStringList{"cC", "rC"} << false << start << QStringList{"close C", "show C"};
    QTest::newRow("show cancelled") << QStringList{"sB"} << true << start << QStringList{"show B"};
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
    const auto listen = [&](const QString &what) {
        return [&, what](DockPanelBase *panel, bool &handled) {
            QCOMPARE(handled, true);
            heard.append(what + QLatin1Char(' ') + static_cast<DockWidgetPanel *>(panel)->caption());
            if (cancel)
                handled = false;
        };
    };
    connect(host.manager, &DockPanelManager::aboutToClose, listen(QStringLiteral("close")));
    connect(host.manager, &DockPanelManager::aboutToShow, listen(QStringLiteral("show")));
    for (const QString &operation : operations) {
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
        QCOMPARE(host.manager->isDockPanelClosed(panel), panel->parentPanel() == nullptr);
        QCOMPARE(panel->visibleAction()->isChecked(), !panel->isClosed());
    }
}

void tst_DockPanelManager::closedPanelReturnsToItsPlace()
{
    Host host;
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowActive(host.widget.get()));
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::BottomDockPanelArea);
    host.manager->insertDockPanel(b, Zarvel::InsideDockPanelArea, a);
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
    QVERIFY(!host.manager->restoreDockPanel(never));
    QVERIFY(never->isClosed());

    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::RightDockPanelArea);
    host.manager->closeDockPanel(a);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central,Tabs[]]"));
    host.manager->forgetDockPanel(a->id());
    // Nothing remembers the group any more.
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(!host.manager->restoreDockPanel(a));
    // With no place to return to, showing floats the panel.
    host.manager->showDockPanel(a, false);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(a->isFloat());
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
    connect(host.manager, &DockPanelManager::aboutToShow, [](DockPanelBase *panel, bool &) { delete panel; });
    host.manager->showDockPanel(a);
    QVERIFY(a.isNull());
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central]"));
    QVERIFY(host.manager->widgetPanelList().isEmpty());
}

void tst_DockPanelManager::addDockPanelMakesAPanelForTheManager()
{
    Host host;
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
    QVERIFY(a->isClosed());
    // The emptied group stays, kept for the panel's return.
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[]]"));
    host.manager->showDockPanel(a, false);
    QCOMPARE(host.tree(), QStringLiteral("Split(V)[Split(H)[Central],Tabs[Output]]"));
}

void tst_DockPanelManager::splitDeletedByHostTakesItsPanels()
{
    Host host;
    host.widget->show();
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    QPointer<DockWidgetPanel> b = host.panel(QStringLiteral("B"));
    QPointer<DockWidgetPanel> c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(a, QSize(150, 150), Zarvel::LeftDockPanelArea);
    host.manager->insertDockPanel(b, QSize(150, 150), Zarvel::RightDockPanelArea);
    host.manager->insertDockPanel(c, QSize(150, 150), Zarvel::BottomDockPanelArea, b);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central,Split(V)[Tabs[B],Tabs[C]]]"));
    QPointer<DockPanelBase> column = b->parentPanel()->parentPanel();
    // The panels' widgets are not the split's own: they sit beside it.
    QVERIFY(!column->isAncestorOf(b));
    QVERIFY(column->isVisible() && b->isVisible() && c->isVisible());
    delete column.data();
    QVERIFY(b.isNull() && c.isNull());
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central]"));
    host.manager->beginUpdate();
    host.manager->endUpdate();
    // Nothing of the deleted subtree is left among the host's widgets, and
    // the rest still takes the whole width.
    for (DockPanelBase *panel : host.widget->findChildren<DockPanelBase *>()) {
        if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel))
            QVERIFY(widgetPanel == a);
    }
    DockLayoutPanel *central = DockPanelManagerPrivate::get(host.manager)->centralPanel();
    QCOMPARE(host.globalRect(central).right(), host.widget->width() - 1);
}

QTEST_MAIN(tst_DockPanelManager)
#include "tst_dockpanelmanager.moc"
