// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"

#include <dockdocumentlayout_p.h>
#include <dockdocumentpanel.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docktabbedlayoutpanel_p.h>

#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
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
        widget->show();
    }
    DockDocumentPanel *document(const QString &caption)
    {
        DockDocumentPanel *panel = manager->addDocumentPanel(caption);
        panel->setWidget(new QPlainTextEdit(caption));
        return panel;
    }
    DockDocumentTabbedLayoutPanel *group(const DockWidgetPanel *panel) const
    {
        return qobject_cast<DockDocumentTabbedLayoutPanel *>(panel->parentPanel());
    }
    QStringList tabs(const DockTabbedLayoutPanel *group) const
    {
        QStringList result;
        for (int i = 0; group != nullptr && i < group->tabBar()->count(); ++i)
            result.append(group->tabBar()->tabText(i));
        return result;
    }
    std::unique_ptr<HostWidget> widget;
    DockPanelManager *manager = nullptr;
};
} // namespace

class tst_DockDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentHasNoTitleAndDocksOnlyInside();
    void documentsShareOneGroupWithTabsOnTop();
    void activateAndClose_data();
    void activateAndClose();
    void documentAreaKeepsItsRoomWhileCentralIsVisible();
    void dropsOnTwoDocumentGroups_data();
    void dropsOnTwoDocumentGroups();
    void documentDeletedWhileShown();
};

void tst_DockDocuments::documentHasNoTitleAndDocksOnlyInside()
{
    Host host;
    DockDocumentPanel *a = host.document(QStringLiteral("a.cpp"));
    QCOMPARE(a->titleBar(), nullptr);
    QCOMPARE(a->allowedAreas(), Zarvel::DockPanelAreas(Zarvel::InsideDockPanelArea));
    a->setAllowedAreas(Zarvel::AllDockPanelAreas);
    QCOMPARE(a->allowedAreas(), Zarvel::DockPanelAreas(Zarvel::InsideDockPanelArea));
    QVERIFY(!a->isAreaAllowed(Zarvel::LeftDockPanelArea));
    QCOMPARE(a->focusPolicy(), Qt::StrongFocus);
}

void tst_DockDocuments::documentsShareOneGroupWithTabsOnTop()
{
    Host host;
    DockDocumentPanel *a = host.document(QStringLiteral("a.cpp"));
    DockDocumentPanel *b = host.document(QStringLiteral("b.cpp"));
    DockDocumentPanel *c = host.document(QStringLiteral("c.cpp"));
    QCoreApplication::processEvents();
    DockDocumentTabbedLayoutPanel *group = host.group(a);
    QVERIFY(group != nullptr);
    QCOMPARE(host.group(b), group);
    QCOMPARE(host.group(c), group);
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(group->parentPanel());
    QVERIFY(area != nullptr);
    QCOMPARE(DockPanelManagerPrivate::get(host.manager)->dockLayoutEngine()->centerPanel(), area);
    QCOMPARE(zvl_parentDocumentLayout(group), area);
    QCOMPARE(area->layoutType(), DockLayoutPanel::Document);
    QCOMPARE(host.tabs(group), QStringList({"a.cpp", "b.cpp", "c.cpp"}));
    QCOMPARE(group->tabBar()->shape(), QTabBar::RoundedNorth);
    QVERIFY(group->tabBar()->tabsClosable());
    QVERIFY(group->isTabsVisible());
    QVERIFY(!group->isTitleVisible());
    // The tabs sit on top of the group, the active document below them.
    QVERIFY(group->tabBar()->isVisible());
    const DockWidgetPanel *shown = group->activePanel();
    QVERIFY(shown != nullptr && shown->isVisible());
    QVERIFY(shown->geometry().top() >= group->tabBar()->geometry().bottom());
    int visible = 0;
    for (DockWidgetPanel *each : {static_cast<DockWidgetPanel *>(a), static_cast<DockWidgetPanel *>(b),
                                  static_cast<DockWidgetPanel *>(c)})
        visible += each->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
}

void tst_DockDocuments::activateAndClose_data()
{
    QTest::addColumn<int>("activate");
    QTest::addColumn<int>("closeTab");
    QTest::addColumn<QStringList>("tabsAfter");
    QTest::addColumn<int>("shownAfter"); // index into a, b, c; -1 none
    QTest::newRow("activate first, close it") << 0 << 0 << QStringList({"b.cpp", "c.cpp"}) << -2;
    QTest::newRow("activate first, close last") << 0 << 2 << QStringList({"a.cpp", "b.cpp"}) << 0;
    QTest::newRow("activate middle, close first") << 1 << 0 << QStringList({"b.cpp", "c.cpp"}) << 1;
    QTest::newRow("activate last, close middle") << 2 << 1 << QStringList({"a.cpp", "c.cpp"}) << 2;
}

void tst_DockDocuments::activateAndClose()
{
    QFETCH(int, activate);
    QFETCH(int, closeTab);
    QFETCH(QStringList, tabsAfter);
    QFETCH(int, shownAfter);
    Host host;
    QList<DockWidgetPanel *> docs = {host.document(QStringLiteral("a.cpp")), host.document(QStringLiteral("b.cpp")),
                                     host.document(QStringLiteral("c.cpp"))};
    DockDocumentTabbedLayoutPanel *group = host.group(docs.first());
    host.manager->showDockPanel(docs.at(activate), true);
    QCoreApplication::processEvents();
    QCOMPARE(group->activePanel(), docs.at(activate));
    QVERIFY(docs.at(activate)->isVisible());
    for (int i = 0; i < docs.size(); ++i) {
        if (i != activate)
            QVERIFY2(!docs.at(i)->isVisible(), qPrintable(docs.at(i)->caption()));
    }

    const QPointer<DockWidgetPanel> closing = docs.at(closeTab);
    Q_EMIT group->tabBar()->tabCloseRequested(closeTab);
    QCoreApplication::processEvents();
    QVERIFY(closing != nullptr);
    QVERIFY(closing->isClosed());
    QCOMPARE(host.tabs(group), tabsAfter);
    for (int i = 0; i < docs.size(); ++i) {
        if (i != closeTab)
            QVERIFY(!docs.at(i)->isClosed());
    }
    if (shownAfter >= 0) {
        QCOMPARE(group->activePanel(), docs.at(shownAfter));
        QVERIFY(docs.at(shownAfter)->isVisible());
    } else {
        // Closing the shown document shows another one of the group.
        QVERIFY(group->activePanel() != nullptr && group->activePanel() != closing);
        QVERIFY(group->activePanel()->isVisible());
    }
}

void tst_DockDocuments::documentAreaKeepsItsRoomWhileCentralIsVisible()
{
    Host host;
    DockDocumentPanel *a = host.document(QStringLiteral("a.cpp"));
    DockDocumentTabbedLayoutPanel *group = host.group(a);
    auto *area = qobject_cast<DockDocumentLayoutPanel *>(group->parentPanel());
    a->closePanel();
    QCoreApplication::processEvents();
    QVERIFY(!area->isEmpty());
    QCOMPARE(area->tabPosition(), Zarvel::TopArea);
}

void tst_DockDocuments::dropsOnTwoDocumentGroups_data()
{
    QTest::addColumn<bool>("dragDocument");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("documentArea");
    const int left = Zarvel::LeftDockPanelArea, right = Zarvel::RightDockPanelArea, top = Zarvel::TopDockPanelArea,
              inside = Zarvel::InsideDockPanelArea;
    QTest::newRow("tools, left") << false << left << true << false << true;
    QTest::newRow("tools, right") << false << right << false << true << true;
    QTest::newRow("tools, top") << false << top << true << true << true;
    QTest::newRow("document, left") << true << left << false << false << false;
    QTest::newRow("document, inside") << true << inside << true << true << true;
}

void tst_DockDocuments::dropsOnTwoDocumentGroups()
{
    QFETCH(bool, dragDocument);
    QFETCH(int, area);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, documentArea);
    Host host;
    DockDocumentPanel *a = host.document(QStringLiteral("a.cpp"));
    DockDocumentTabbedLayoutPanel *one = host.group(a);
    auto *documents = qobject_cast<DockDocumentLayoutPanel *>(one->parentPanel());
    documents->setHorizontal(true);
    auto *two = new DockDocumentTabbedLayoutPanel(DockPanelManagerPrivate::get(host.manager)->dockLayoutEngine());
    two->setParentPanel(documents);
    auto *b = new DockDocumentPanel(host.manager);
    b->setCaption(QStringLiteral("b.cpp"));
    two->initialization(b);
    QCOMPARE(documents->panels(), QList<DockPanelBase *>({one, two}));

    // What is dragged: a group of a tool panel, or one holding a document.
    auto *tool = new DockWidgetPanel(QStringLiteral("Tool"), host.manager);
    host.manager->insertDockPanel(tool, Zarvel::LeftDockPanelArea);
    DockPanelBase *drag = tool->parentPanel();
    if (dragDocument) {
        auto *c = new DockDocumentPanel(host.manager);
        c->setCaption(QStringLiteral("c.cpp"));
        auto *dragGroup = new DockTabbedLayoutPanel(DockPanelManagerPrivate::get(host.manager)->dockLayoutEngine());
        dragGroup->initialization(c);
        drag = dragGroup;
    }
    const auto where = Zarvel::DockPanelArea(area);
    QCOMPARE(one->canDock(where, drag, false), first);
    QCOMPARE(two->canDock(where, drag, false), second);
    QCOMPARE(documents->canDock(where, drag, false), documentArea);
}

void tst_DockDocuments::documentDeletedWhileShown()
{
    Host host;
    DockDocumentPanel *a = host.document(QStringLiteral("a.cpp"));
    DockDocumentPanel *b = host.document(QStringLiteral("b.cpp"));
    DockDocumentTabbedLayoutPanel *group = host.group(a);
    host.manager->showDockPanel(b, true);
    delete b;
    QCoreApplication::processEvents();
    QCOMPARE(host.tabs(group), QStringList({"a.cpp"}));
    // The next document goes to the same group, though the last active one is gone.
    DockDocumentPanel *c = host.document(QStringLiteral("c.cpp"));
    QCOMPARE(host.group(c), group);
    host.widget->resize(700, 500);
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_DockDocuments)
#include "tst_dockdocuments.moc"
