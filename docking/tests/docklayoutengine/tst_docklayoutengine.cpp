// SPDX-License-Identifier: MIT
#include "docktreedump.h"

#include <dockcentralpanel_p.h>
#include <dockingglobal.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <dockpanelrequestedargs.h>
#include <dockpanelsplitter_p.h>
#include <docksplitlayoutpanel_p.h>
#include <dockwidgetpanel_p.h>
#include <dockwindowbase.h>

#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qapplication.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

namespace
{
// Fixture for one managed widget and its manager. The helpers reach the engine through the
// manager's private part, so a test can build split trees by hand and check them without mouse or
// docking gestures. Only the widget is held by an owning pointer; the manager is a plain pointer
// and must not be used after the widget has gone.
struct Host
{
    Host()
        : widget(std::make_unique<QWidget>())
    {
        // Tests that lay out with the widget's rect() rely on this size: the central panel then
        // has to fill 640 x 480.
        widget->resize(640, 480);
        // Made in the body, because the manager needs the finished widget.
        manager = new DockPanelManager(widget.get());
    }

    DockPanelManagerPrivate *managerPrivate() const { return DockPanelManagerPrivate::get(manager); }
    DockLayoutEngine *engine() const { return managerPrivate()->dockLayoutEngine(); }
    DockSplitLayoutPanel *root() const { return engine()->rootSplitPanel(); }
    DockLayoutPanel *central() const { return engine()->centerPanel(); }
    // The static cast holds because the kind Split yields a DockSplitLayoutPanel, which
    // createLayoutPanelKinds checks. The new split is in no tree yet; the caller places it with
    // setParentPanel() or setDockWindow(), or deletes it.
    DockSplitLayoutPanel *split(bool horizontal) const
    {
        auto *result = static_cast<DockSplitLayoutPanel *>(engine()->createLayoutPanel(DockLayoutPanel::Split));
        result->setHorizontal(horizontal);
        return result;
    }
    // Returns a closed panel that the manager already lists but that sits in no split. It has no
    // identifier until one is set or its panel information is asked for.
    DockWidgetPanel *panel(const QString &caption) const
    {
        DockWidgetPanel *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QWidget);
        // The same docking size for each panel makes siblings in one split share the space evenly;
        // hostDeletesPanelWhileShown compares two heights on that ground.
        DockPanelBasePrivate::get(result)->m_dockingSize = QSize(100, 100);
        return result;
    }
    // An empty update bracket: ending it runs the pending cleanup and recalculation. With the
    // changed flag cleared it leaves the tree as it is, so a test that wants the cleanup without
    // having altered the tree must set the flag first.
    void recalc() const
    {
        manager->beginUpdate();
        manager->endUpdate();
    }

    std::unique_ptr<QWidget> widget;
    DockPanelManager *manager = nullptr;
};

// The engine's list keeps a null entry for a destroyed layout panel until the next cleanup, so its
// plain size can be larger than the number of panels that still exist. Counts taken before a
// cleanup go through this filter.
QList<DockLayoutPanel *> living(const QList<DockLayoutPanel *> &panels)
{
    QList<DockLayoutPanel *> result;
    for (DockLayoutPanel *panel : panels) {
        if (panel != nullptr)
            result.append(panel);
    }
    return result;
}
} // namespace

// QtTest runs the private slots one by one. Every test builds its own manager, so none depends on
// the tree or the identifiers another one left behind.
class tst_DockLayoutEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshLayout();
    void widgetPanelsRegisterAndLeave();
    void generatePanelId();
    void renamePanel();
    void identifierFollowsObjectName();
    void ensurePanelIds();
    void cleanupTable();
    void destroyedLayoutPanelLeavesPanelInfo();
    void calcDockPanelArea();
    void createLayoutPanelKinds();
    void findPanels();
    void containsPanel();
    void centralPanelWidget();
    void hostDeletesPanelWhileShown();
    void hostDeletesSplitWhileShown();
    void hostDeletesCentralWidget();
    void panelDeletedInsideHandlers();
    void managerDeletesWhatItStillKnows();
    void managedWidgetDeletedWithTree();
    void dockWindowDeleted();
    void managerWithoutWidget();
    void requestedArgs();
    void versionAndResources();
};

void tst_DockLayoutEngine::freshLayout()
{
    Host host;
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Central]"));
    QCOMPARE(host.manager->layoutPanel(), host.root());
    QCOMPARE(host.root()->parentWidget(), host.widget.get());
    // The order counts: the root comes first and the central panel second, which is why
    // ensurePanelIds later finds the central panel as Layout1.
    QCOMPARE(host.engine()->layoutPanels(), (QList<DockLayoutPanel *>{host.root(), host.central()}));
    QCOMPARE(host.central()->layoutType(), DockLayoutPanel::Central);
    QVERIFY(host.manager->widgetPanelList().isEmpty());

    // The first geometry shows the tree.
    host.widget->show();
    // Hands the geometry over directly, so the checks below do not wait for a resize event of the
    // host widget.
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 640, 480));
    QCOMPARE(host.central()->geometry(), QRect(0, 0, 640, 480));
    QVERIFY(host.central()->isVisible());
    QVERIFY(host.managerPrivate()->m_geometryApplied);
}

void tst_DockLayoutEngine::widgetPanelsRegisterAndLeave()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("Output"));
    DockWidgetPanel *b = host.panel(QStringLiteral("Tasks"));
    QCOMPARE(host.manager->widgetPanelList(), (QList<DockWidgetPanel *>{a, b}));
    QCOMPARE(a->dockManager(), host.manager);
    QVERIFY(a->isClosed());

    // Asking for the information creates it and, as a side effect, gives the panel an identifier
    // made from its caption: "Output" becomes panel_output. A fresh entry has index -1 and is
    // neither document nor active.
    DockPanelInfo *info = DockWidgetPanelPrivate::get(a)->panelInfo();
    QVERIFY(info != nullptr);
    QCOMPARE(a->id(), QStringLiteral("panel_output"));
    QVERIFY(host.engine()->hasPanelInfo(QStringLiteral("panel_output")));
    QCOMPARE(info->index, -1);
    QVERIFY(!info->document);
    QVERIFY(!info->active);

    // Deleting a panel must clear both records, the manager's list and the engine's entry under
    // its identifier, while the other panel stays registered.
    delete a;
    QCOMPARE(host.manager->widgetPanelList(), (QList<DockWidgetPanel *>{b}));
    QVERIFY(!host.engine()->hasPanelInfo(QStringLiteral("panel_output")));

    // A panel without manager works alone and reaches no engine.
    DockWidgetPanel lonely(QStringLiteral("Alone"), nullptr);
    QCOMPARE(lonely.dockManager(), nullptr);
    QCOMPARE(DockWidgetPanelPrivate::get(&lonely)->panelInfo(), nullptr);
    // With no engine to ask for clashes, the object name is taken over as identifier directly.
    lonely.setObjectName(QStringLiteral("alone"));
    QCOMPARE(lonely.id(), QStringLiteral("alone"));
}

// An identifier is "panel_" plus the caption in lower case with blanks turned into underscores. If
// that is taken, a number is appended, counting from 0: panel_output, then panel_output_0, then
// panel_output_1.
void tst_DockLayoutEngine::generatePanelId()
{
    Host host;
    DockLayoutEngine *engine = host.engine();
    QCOMPARE(engine->generatePanelId(QStringLiteral("Output")), QStringLiteral("panel_output"));
    QCOMPARE(engine->generatePanelId(QStringLiteral("Solution Explorer")), QStringLiteral("panel_solution_explorer"));

    DockWidgetPanel *output = host.panel(QStringLiteral("Output"));
    output->setId(QStringLiteral("panel_output"));
    QCOMPARE(engine->generatePanelId(QStringLiteral("Output")), QStringLiteral("panel_output_0"));
    // With a null panel this stores information under the identifier alone. That entry is what
    // pushes the next result on to panel_output_1.
    engine->getPanelInfo(nullptr, QStringLiteral("panel_output_0"));
    QCOMPARE(engine->generatePanelId(QStringLiteral("Output")), QStringLiteral("panel_output_1"));

    // Information alone also takes an identifier.
    engine->getPanelInfo(nullptr, QStringLiteral("panel_tasks"));
    QCOMPARE(engine->generatePanelId(QStringLiteral("Tasks")), QStringLiteral("panel_tasks_0"));

    // Two panels with one caption get two identifiers.
    DockWidgetPanel *second = host.panel(QStringLiteral("Output"));
    // Called for its side effect of assigning the identifier. It gets panel_output_1, the same
    // text the engine returned above, which shows that generating an identifier does not reserve
    // it; only a panel or an information entry does.
    DockWidgetPanelPrivate::get(second)->panelInfo();
    QCOMPARE(second->id(), QStringLiteral("panel_output_1"));
}

// setPanelId() takes the panel, its old identifier and the new one, and returns whether the change
// is allowed. Panel information is stored under the identifier, so an accepted change has to move
// the entry to the new key.
void tst_DockLayoutEngine::renamePanel()
{
    Host host;
    DockLayoutEngine *engine = host.engine();
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    a->setId(QStringLiteral("first"));
    b->setId(QStringLiteral("second"));

    // Refused: empty, or carried by another panel. Nothing changes.
    QVERIFY(!engine->setPanelId(a, QStringLiteral("first"), QString()));
    QVERIFY(!engine->setPanelId(a, QStringLiteral("first"), QStringLiteral("second")));
    // The panel's own setter goes by the same rule and drops a refused identifier silently, so the
    // caller has to read id() back to learn the outcome.
    b->setId(QStringLiteral("first"));
    QCOMPARE(b->id(), QStringLiteral("second"));

    // Without information: accepted, nothing stored.
    QVERIFY(engine->setPanelId(a, QStringLiteral("first"), QStringLiteral("renamed")));
    QVERIFY(!engine->hasPanelInfo(QStringLiteral("renamed")));

    // With information: it moves along.
    DockPanelInfo *info = DockWidgetPanelPrivate::get(a)->panelInfo();
    // The 4 is a marker: finding it again under the new identifier proves that the old entry moved
    // and was not replaced by a fresh one with index -1.
    info->index = 4;
    a->setId(QStringLiteral("moved"));
    QCOMPARE(a->id(), QStringLiteral("moved"));
    QVERIFY(!engine->hasPanelInfo(QStringLiteral("first")));
    QVERIFY(engine->hasPanelInfo(QStringLiteral("moved")));
    QCOMPARE(engine->getPanelInfo(a, QStringLiteral("moved"))->index, 4);
    QCOMPARE(engine->findPanelById(QStringLiteral("moved")), a);
    QCOMPARE(engine->findPanelById(QStringLiteral("nobody")), nullptr);
}

// The link runs one way: setting the object name sets the identifier, but setting the identifier
// does not touch the object name.
void tst_DockLayoutEngine::identifierFollowsObjectName()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    a->setObjectName(QStringLiteral("named"));
    QCOMPARE(a->id(), QStringLiteral("named"));
    // setId leaves the object name alone.
    a->setId(QStringLiteral("other"));
    QCOMPARE(a->id(), QStringLiteral("other"));
    QCOMPARE(a->objectName(), QStringLiteral("named"));

    // An object name that another panel carries as identifier is refused.
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    // The clash is with the identifier of the first panel, not its object name, which is still
    // "named". The refused panel keeps an empty identifier, since nothing has asked for its
    // information.
    b->setObjectName(QStringLiteral("other"));
    QCOMPARE(b->id(), QString());

    // Layout panels take any identifier.
    DockSplitLayoutPanel *split = host.split(true);
    split->setObjectName(QStringLiteral("layout name"));
    QCOMPARE(split->id(), QStringLiteral("layout name"));
}

void tst_DockLayoutEngine::ensurePanelIds()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    side->setParentPanel(host.root());
    DockWidgetPanel *a = host.panel(QStringLiteral("Class View"));
    a->setParentPanel(side);
    host.panel(QStringLiteral("B"))->setParentPanel(side);
    // An empty split is cleaned up first, so the numbers have no gap.
    DockSplitLayoutPanel *empty = host.split(true);
    empty->setParentPanel(host.root());
    // A guarded pointer, because the cleanup deletes the split and a raw pointer could not tell
    // that.
    QPointer<DockSplitLayoutPanel> watch(empty);
    DockWidgetPanel *closed = host.panel(QStringLiteral("Closed"));

    // Three layout panels remain, numbered by their place in the engine's list: the root is
    // Layout0, the central panel Layout1 and the side split Layout2. Widget panels get caption
    // identifiers instead, and so does the closed one, although it is in no split.
    zvl_ensurePanelIDs(host.engine());
    QVERIFY(watch.isNull());
    const QList<DockLayoutPanel *> layouts = host.engine()->layoutPanels();
    QCOMPARE(layouts.size(), 3);
    for (qsizetype i = 0; i < layouts.size(); ++i)
        QCOMPARE(layouts.at(i)->id(), QStringLiteral("Layout%1").arg(i));
    QCOMPARE(host.central()->id(), QStringLiteral("Layout1"));
    QCOMPARE(a->id(), QStringLiteral("panel_class_view"));
    QCOMPARE(closed->id(), QStringLiteral("panel_closed"));
    QVERIFY(host.engine()->hasPanelInfo(QStringLiteral("panel_closed")));
}

// The cleanup deletes empty splits and dissolves a nested split with a single child by lifting
// that child into its parent. It runs only while the layout is flagged as changed, and it clears
// the flag when done.
void tst_DockLayoutEngine::cleanupTable()
{
    Host host;
    DockLayoutEngine *engine = host.engine();
    // Split(H)[Split(V)[Split(H)[A]], Central, Split(V)[], Split(V)[B, C]]
    DockSplitLayoutPanel *outer = host.split(false);
    DockSplitLayoutPanel *lonely = host.split(true);
    DockSplitLayoutPanel *empty = host.split(false);
    DockSplitLayoutPanel *full = host.split(false);
    // Sets where the next panel put into this split goes: with no reference panel and false, that
    // is the front, ahead of the central panel. It holds for one insertion; the two splits added
    // to the root later land behind the central panel again.
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    outer->setParentPanel(host.root());
    lonely->setParentPanel(outer);
    host.panel(QStringLiteral("A"))->setParentPanel(lonely);
    empty->setParentPanel(host.root());
    full->setParentPanel(host.root());
    host.panel(QStringLiteral("B"))->setParentPanel(full);
    host.panel(QStringLiteral("C"))->setParentPanel(full);
    // A split inside the central panel stays, even empty.
    DockSplitLayoutPanel *inCentral = host.split(true);
    inCentral->setParentPanel(host.central());
    const QString before = dockTreeDump(host.root());
    QCOMPARE(before, QStringLiteral("Split(H)[Split(V)[Split(H)[A]],Central[Split(H)[]],Split(V)[],Split(V)[B,C]]"));

    // Without the changed flag nothing happens.
    engine->setLayoutChanged(false);
    engine->deleteEmptyDockWidgets();
    QCOMPARE(dockTreeDump(host.root()), before);

    QPointer<DockSplitLayoutPanel> watchLonely(lonely);
    QPointer<DockSplitLayoutPanel> watchEmpty(empty);
    host.recalc(); // nothing changed since the flag was cleared
    QCOMPARE(dockTreeDump(host.root()), before);
    // The tree has not changed since, so the flag is raised by hand. The split around A then
    // dissolves and A moves up into the vertical split, the empty split goes, and the split with B
    // and C stays as it is.
    engine->setLayoutChanged(true);
    host.recalc();
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Split(V)[A],Central[Split(H)[]],Split(V)[B,C]]"));
    QVERIFY(watchLonely.isNull());
    QVERIFY(watchEmpty.isNull());
    QVERIFY(!engine->isLayoutChanged());
    QVERIFY(!engine->layoutPanels().contains(nullptr));
    // The five are the root, the central panel, the vertical split that now holds A, the split
    // inside the central panel, and the one with B and C. The cleanup has also dropped the null
    // entries.
    QCOMPARE(engine->layoutPanels().size(), 5);
}

// Panel information holds plain references to the splits a panel was in. When such a split dies,
// the engine must reset them, or a later docking step would follow a dangling pointer.
void tst_DockLayoutEngine::destroyedLayoutPanelLeavesPanelInfo()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    side->setParentPanel(host.root());
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    a->setParentPanel(side);
    host.recalc();
    DockPanelInfo *info = DockWidgetPanelPrivate::get(a)->panelInfo();
    QCOMPARE(info->lastOwner, side);
    QCOMPARE(info->dockedOwner, side);

    // The panel is taken out first, since deleting a split deletes its children too, and this test
    // needs the panel to survive.
    a->setParentPanel(nullptr);
    delete side;
    info = DockWidgetPanelPrivate::get(a)->panelInfo();
    QCOMPARE(info->lastOwner, nullptr);
    QCOMPARE(info->dockedOwner, nullptr);
    QCOMPARE(info->floatingOwner, nullptr);
    // The list keeps a null entry in the dead split's place; it goes with the next cleanup, which
    // has not run here.
    QVERIFY(host.engine()->layoutPanels().contains(nullptr));
}

// The area follows from the nearest enclosing split that also holds the central panel. Its
// direction chooses between left/right and top/bottom, and the panel's place before or after the
// center chooses the side. Where there is no such split, the left area is the answer.
void tst_DockLayoutEngine::calcDockPanelArea()
{
    Host host;
    DockLayoutEngine *engine = host.engine();
    DockWidgetPanel *left = host.panel(QStringLiteral("Left"));
    // Puts the next panel at the front, so it lands left of the center; the one after it is
    // appended and lands on the right.
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    left->setParentPanel(host.root());
    DockWidgetPanel *right = host.panel(QStringLiteral("Right"));
    right->setParentPanel(host.root());
    QCOMPARE(engine->calcDockPanelArea(left), Zarvel::LeftArea);
    QCOMPARE(engine->calcDockPanelArea(right), Zarvel::RightArea);

    // Below the center in a vertical split that holds it.
    DockSplitLayoutPanel *column = host.split(false);
    // The column takes over the central panel's slot first, which keeps it between Left and Right.
    // Only then does the central panel move into the column; the other way round, the root would
    // no longer have a slot to replace.
    host.root()->replacePanel(host.central(), column);
    host.central()->setParentPanel(column);
    DockSplitLayoutPanel *bottomGroup = host.split(true);
    bottomGroup->setParentPanel(column);
    DockWidgetPanel *bottom = host.panel(QStringLiteral("Bottom"));
    bottom->setParentPanel(bottomGroup);
    DockSplitLayoutPanelPrivate::get(column)->extraInsertParam(nullptr, false);
    DockWidgetPanel *top = host.panel(QStringLiteral("Top"));
    top->setParentPanel(column);
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Left,Split(V)[Top,Central,Split(H)[Bottom]],Right]"));
    // The direct parent is horizontal but does not hold the center. The column above it does and
    // is vertical, and the group comes after the center, so the result is bottom and not right.
    QCOMPARE(engine->calcDockPanelArea(bottom), Zarvel::BottomArea);
    QCOMPARE(engine->calcDockPanelArea(top), Zarvel::TopArea);
    QCOMPARE(engine->calcDockPanelArea(left), Zarvel::LeftArea);

    // Outside any split that holds the center.
    DockSplitLayoutPanel *loose = host.split(true);
    DockWidgetPanel *alone = host.panel(QStringLiteral("Alone"));
    alone->setParentPanel(loose);
    QCOMPARE(engine->calcDockPanelArea(alone), Zarvel::LeftArea);
    QCOMPARE(engine->calcDockPanelArea(host.central()), Zarvel::LeftArea);

    QCOMPARE(zvl_areaToIndex(Zarvel::LeftArea), 0);
    QCOMPARE(zvl_areaToIndex(Zarvel::RightArea), 1);
    QCOMPARE(zvl_areaToIndex(Zarvel::TopArea), 2);
    QCOMPARE(zvl_areaToIndex(Zarvel::BottomArea), 3);
    // A value outside the four areas falls back to 0, the index of the left area.
    QCOMPARE(zvl_areaToIndex(Zarvel::LayoutArea(9)), 0);
}

// Checks that the engine makes the right class for each kind. The two panels made here stay
// outside the tree, so the smart pointers own and delete them.
void tst_DockLayoutEngine::createLayoutPanelKinds()
{
    Host host;
    std::unique_ptr<DockLayoutPanel> central(host.engine()->createLayoutPanel(DockLayoutPanel::Central));
    std::unique_ptr<DockLayoutPanel> split(host.engine()->createLayoutPanel(DockLayoutPanel::Split));
    QVERIFY(qobject_cast<DockCentralPanel *>(central.get()));
    QVERIFY(qobject_cast<DockSplitLayoutPanel *>(split.get()));
    QCOMPARE(split->layoutType(), DockLayoutPanel::Split);
    QVERIFY(zvl_checkLayoutType(split.get(), DockLayoutPanel::Split));
    QVERIFY(!zvl_checkLayoutType(split.get(), DockLayoutPanel::Central));
    QVERIFY(!zvl_checkLayoutType(nullptr, DockLayoutPanel::Split));
    // An unknown kind yields null and leaves no trace in the list: the count below is 4, the two
    // panels of a fresh layout plus the two made here.
    QCOMPARE(host.engine()->createLayoutPanel(DockLayoutPanel::LayoutType(6)), nullptr);
    QCOMPARE(host.engine()->createLayoutPanel(DockLayoutPanel::LayoutType(-1)), nullptr);
    QCOMPARE(living(host.engine()->layoutPanels()).size(), 4);
    central.reset();
    split.reset();
    QCOMPARE(living(host.engine()->layoutPanels()).size(), 2);
}

// The search goes depth first, each panel before its children, and leaves out the panel it starts
// from. A class name also matches derived classes, so "DockPanelBase" finds every descendant.
// Passing true as second argument skips empty panels; false keeps them.
void tst_DockLayoutEngine::findPanels()
{
    Host host;
    // Split(H)[A, Split(V)[], Split(V)[B, Split(H)[C]]]
    DockSplitLayoutPanel *root = host.split(true);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockSplitLayoutPanel *empty = host.split(false);
    DockSplitLayoutPanel *column = host.split(false);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    DockSplitLayoutPanel *inner = host.split(true);
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    a->setParentPanel(root);
    empty->setParentPanel(root);
    column->setParentPanel(root);
    b->setParentPanel(column);
    inner->setParentPanel(column);
    c->setParentPanel(inner);

    QCOMPARE(root->findPanels("DockWidgetPanel"), (QList<DockPanelBase *>{a, b, c}));
    QCOMPARE(root->findPanels("DockSplitLayoutPanel", true), (QList<DockPanelBase *>{column, inner}));
    QCOMPARE(root->findPanels("DockSplitLayoutPanel", false), (QList<DockPanelBase *>{empty, column, inner}));
    QCOMPARE(root->findPanels("DockPanelBase", false), (QList<DockPanelBase *>{a, empty, column, b, inner, c}));
    // A null class name, a panel without child panels and a class nobody has all give an empty
    // list.
    QVERIFY(root->findPanels(nullptr).isEmpty());
    QVERIFY(a->findPanels("DockPanelBase", false).isEmpty());
    QVERIFY(root->findPanels("DockDocumentPanel").isEmpty());
    // This tree was never put under the host's root, so the test deletes it itself; its children
    // go along.
    delete root;
}

// The result is -1 if the panel is not found, and 0 or more if it is. Zero is a hit, as for the
// first child of a split, so a caller must compare with -1 and not use the number as a truth
// value. A panel contains itself.
void tst_DockLayoutEngine::containsPanel()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    QCOMPARE(DockPanelBasePrivate::get(a)->containsPanel(a), 1);
    QCOMPARE(DockPanelBasePrivate::get(a)->containsPanel(b), -1);
    QCOMPARE(DockPanelBasePrivate::get(a)->containsPanel(nullptr), -1);

    DockSplitLayoutPanel *split = host.split(true);
    DockSplitLayoutPanel *inner = host.split(false);
    a->setParentPanel(split);
    inner->setParentPanel(split);
    b->setParentPanel(inner);
    QCOMPARE(DockPanelBasePrivate::get(split)->containsPanel(b), 1);
    QCOMPARE(DockPanelBasePrivate::get(split)->containsPanel(a), 0);
    QCOMPARE(DockPanelBasePrivate::get(split)->containsPanel(split), 1);
    QCOMPARE(DockPanelBasePrivate::get(split)->containsPanel(host.central()), -1);
    QCOMPARE(DockPanelBasePrivate::get(host.root())->containsPanel(host.central()), 0);
}

// The central panel parents the widget it is given, but gives it back without a parent when
// another widget or null replaces it. From then on the caller owns it again.
void tst_DockLayoutEngine::centralPanelWidget()
{
    Host host;
    auto *central = qobject_cast<DockCentralPanel *>(host.central());
    QVERIFY(central != nullptr);
    QCOMPARE(central->widget(), nullptr);
    QCOMPARE(host.manager->centralWidget(), nullptr);

    auto a = std::make_unique<QWidget>();
    QPointer<QWidget> b = new QWidget;
    central->setWidget(a.get());
    // Replacing must release the first widget, not delete it: the smart pointer still owns it and
    // would delete it a second time.
    central->setWidget(b);
    QCOMPARE(central->widget(), b.data());
    QCOMPARE(a->parentWidget(), nullptr);
    QCOMPARE(b->parentWidget(), central);

    central->setWidget(nullptr);
    QCOMPARE(central->widget(), nullptr);
    QVERIFY(!b.isNull());
    QCOMPARE(b->parentWidget(), nullptr);
    delete b;

    // Through the manager: a widget shows the central panel, none hides it.
    QWidget *content = new QWidget;
    host.manager->setCentralWidget(content);
    QCOMPARE(host.manager->centralWidget(), content);
    QVERIFY(!central->isEmpty());
    host.manager->setCentralWidget(nullptr);
    QVERIFY(central->isEmpty());
    zvlMinMaxSize limits;
    DockPanelBasePrivate::get(central)->getMinMaxData(limits);
    // Without content the central panel asks for no room, so it cannot keep the panels around it
    // from growing.
    QCOMPARE(limits.minimumSize, QSize(0, 0));
    // Setting null released the widget from the layout, so the test has to delete it.
    delete content;
}

void tst_DockLayoutEngine::hostDeletesPanelWhileShown()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    // The width is what counts here, as the root lays out horizontally: the group is later
    // expected to be 150 wide and as high as the whole area.
    DockPanelBasePrivate::get(side)->m_dockingSize = QSize(150, -1);
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    side->setParentPanel(host.root());
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    a->setParentPanel(side);
    b->setParentPanel(side);
    c->setParentPanel(side);
    host.widget->show();
    host.managerPrivate()->updateLayoutGeometry(host.widget->rect());
    host.recalc();

    // Deleting the middle panel of a shown split must repair the tree at once, before any
    // recalculation: three panels had two splitters, two panels keep one.
    delete b;
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Split(V)[A,C],Central]"));
    QCOMPARE(DockSplitLayoutPanelPrivate::get(side)->splitters().size(), 1);
    QCOMPARE(host.manager->widgetPanelList(), (QList<DockWidgetPanel *>{a, c}));
    host.recalc();
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 500, 400));
    QCOMPARE(side->geometry(), QRect(0, 0, 150, 400));
    // The two panels and the splitter between them must fill the 400 without a gap, and equal
    // docking sizes give equal heights.
    QCOMPARE(a->height() + c->height() + DockSplitLayoutPanelPrivate::get(side)->splitters().first()->height(), 400);
    QCOMPARE(a->height(), c->height());

    // Deleting every panel of the side group lets the cleanup take it away.
    QPointer<DockSplitLayoutPanel> watch(side);
    delete a;
    delete c;
    host.recalc();
    QVERIFY(watch.isNull());
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Central]"));
    // No new geometry was passed in: the recalculation alone gives the freed space to the central
    // panel, within the last area of 500 x 400.
    QCOMPARE(host.central()->geometry(), QRect(0, 0, 500, 400));
}

void tst_DockLayoutEngine::hostDeletesSplitWhileShown()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    side->setParentPanel(host.root());
    QPointer<DockWidgetPanel> a = host.panel(QStringLiteral("A"));
    a->setParentPanel(side);
    host.widget->show();
    host.recalc();
    host.managerPrivate()->updateLayoutGeometry(host.widget->rect());
    // Makes sure the information really names the split before it is deleted; otherwise the steps
    // below would have no stale reference to trip over.
    QCOMPARE(DockWidgetPanelPrivate::get(a)->panelInfo()->lastOwner, side);

    // The split's children go with it, as Qt's children do; nothing of them
    // stays registered or remembered.
    delete side;
    QVERIFY(a.isNull());
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Central]"));
    QVERIFY(host.manager->widgetPanelList().isEmpty());
    // A full recalculation and a layout pass follow the deletion, as they would run into a pointer
    // to the split or its panel if one were left.
    host.recalc();
    host.managerPrivate()->updateLayoutGeometry(host.widget->rect());
    QCOMPARE(host.central()->geometry(), host.widget->rect());
}

// A host may delete its own central widget without telling the manager. The manager must then
// report null, and the next geometry must size the panel without reaching for the dead widget.
void tst_DockLayoutEngine::hostDeletesCentralWidget()
{
    Host host;
    QWidget *content = new QWidget;
    host.manager->setCentralWidget(content);
    host.widget->show();
    host.managerPrivate()->updateLayoutGeometry(host.widget->rect());
    delete content;
    QCOMPARE(host.manager->centralWidget(), nullptr);
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 300, 200));
    QCOMPARE(host.central()->geometry(), QRect(0, 0, 300, 200));
}

namespace
{
// Content that runs a host's code when the layout resizes it.
class ResizeHook : public QWidget
{
public:
    // Runs once, on the next resize event, and is then cleared; set it again for another run.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize) {
            // The function is moved to the stack first, so it stays alive even if it deletes this
            // widget. A moved-from std::function is not sure to be empty, hence the explicit
            // reset, which also stops a nested resize from running it again. Nothing may touch
            // members after the call.
            auto hook = std::move(onResize);
            onResize = nullptr;
            hook();
        }
    }
};
} // namespace

// Handlers run in the middle of a layout pass or a signal, where the code below them still holds
// pointers to the panels. Each step deletes such a panel and then checks the tree, the splitters
// and the next recalculation.
void tst_DockLayoutEngine::panelDeletedInsideHandlers()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    DockPanelBasePrivate::get(side)->m_dockingSize = QSize(200, -1);
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    side->setParentPanel(host.root());
    // Built by hand and not by the helper, since its content must be the resize hook; the docking
    // size matches that of the others.
    DockWidgetPanel *a = new DockWidgetPanel(QStringLiteral("A"), host.manager);
    auto *hook = new ResizeHook;
    a->setWidget(hook);
    DockPanelBasePrivate::get(a)->m_dockingSize = QSize(100, 100);
    QPointer<DockWidgetPanel> b = host.panel(QStringLiteral("B"));
    QPointer<DockWidgetPanel> c = host.panel(QStringLiteral("C"));
    a->setParentPanel(side);
    b->setParentPanel(side);
    c->setParentPanel(side);
    host.widget->show();
    // The first pass runs with no hook set, so the deletion happens in a later pass over a layout
    // that is already in place.
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 600, 400));

    // A sibling still to be placed dies while the first child is resized.
    hook->onResize = [&] { delete b; };
    // The height must differ from the 400 before, or the content would keep its size and get no
    // resize event. The new height reaches panel A first, while B is still waiting for its place.
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 600, 450));
    QVERIFY(b.isNull());
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Split(V)[A,C],Central]"));
    QCOMPARE(DockSplitLayoutPanelPrivate::get(side)->splitters().size(), 1);
    // The heights are checked only after this, once the space has been shared out again between
    // the two panels that are left.
    host.recalc();
    QCOMPARE(a->height() + c->height() + DockSplitLayoutPanelPrivate::get(side)->splitters().first()->height(), 450);

    // The whole group dies while the central widget after it is resized.
    QPointer<DockSplitLayoutPanel> watch(side);
    auto *central = new ResizeHook;
    host.manager->setCentralWidget(central);
    // Qt holds back resize events for hidden widgets, so the new content must be visible before
    // its hook can fire inside the layout pass.
    QCoreApplication::processEvents(); // the layout shows it
    QVERIFY(central->isVisible());
    central->onResize = [&] { delete side; };
    // This time the deleted group has already been placed when the hook fires, so the pass must
    // not go back to it or to the splitter beside it.
    host.managerPrivate()->updateLayoutGeometry(QRect(0, 0, 600, 500));
    QVERIFY(watch.isNull());
    QVERIFY(c.isNull());
    // The root's splitter went with the group.
    QVERIFY(DockSplitLayoutPanelPrivate::get(host.root())->splitters().isEmpty());
    host.recalc();
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Central]"));
    QCOMPARE(host.central()->geometry(), QRect(0, 0, 600, 500));

    // A panel deleted by a receiver of its own signal.
    DockWidgetPanel *d = host.panel(QStringLiteral("D"));
    d->setParentPanel(host.root());
    QPointer<DockWidgetPanel> watchD(d);
    // The slot runs directly inside setAllowedAreas(), so that method carries on after its own
    // panel has been deleted and must not use a member after emitting.
    connect(d, &DockWidgetPanel::allowedAreasChanged, d, [d] { delete d; });
    d->setAllowedAreas(Zarvel::LeftDockPanelArea);
    QVERIFY(watchD.isNull());
    host.recalc();
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Central]"));
}

// Uses no Host, because here the manager dies first and the widget must live on to be examined.
void tst_DockLayoutEngine::managerDeletesWhatItStillKnows()
{
    auto widget = std::make_unique<QWidget>();
    auto *manager = new DockPanelManager(widget.get());
    DockLayoutEngine *engine = DockPanelManagerPrivate::get(manager)->dockLayoutEngine();
    QPointer<DockWidgetPanel> docked = new DockWidgetPanel(QStringLiteral("Docked"), manager);
    QPointer<DockWidgetPanel> closed = new DockWidgetPanel(QStringLiteral("Closed"), manager);
    QPointer<DockSplitLayoutPanel> side = static_cast<DockSplitLayoutPanel *>(engine->createLayoutPanel(DockLayoutPanel::Split));
    QPointer<DockSplitLayoutPanel> root = engine->rootSplitPanel();
    QPointer<QWidget> content = new QWidget;
    manager->setCentralWidget(content);
    side->setParentPanel(root);
    docked->setParentPanel(side);
    widget->show();

    // Takes along panels in the tree, closed panels that no split holds, the splits themselves and
    // the central widget. A host that wants to keep its central widget has to release it with
    // setCentralWidget(nullptr) before this.
    delete manager;
    QVERIFY(docked.isNull());
    QVERIFY(closed.isNull());
    QVERIFY(side.isNull());
    QVERIFY(root.isNull());
    QVERIFY(content.isNull());
    // Only the layout the manager put on the widget stays.
    QVERIFY(widget->findChildren<QWidget *>().isEmpty());
    QCOMPARE(widget->children().size(), 1);
    QCOMPARE(widget->children().first(), widget->layout());
}

// The reverse order: the widget goes first, with the panels still in place and shown. The closed
// panel hangs in no split, yet it must not be left over.
void tst_DockLayoutEngine::managedWidgetDeletedWithTree()
{
    auto *widget = new QWidget;
    auto *manager = new DockPanelManager(widget);
    DockLayoutEngine *engine = DockPanelManagerPrivate::get(manager)->dockLayoutEngine();
    QPointer<DockWidgetPanel> docked = new DockWidgetPanel(QStringLiteral("Docked"), manager);
    QPointer<DockWidgetPanel> closed = new DockWidgetPanel(QStringLiteral("Closed"), manager);
    DockSplitLayoutPanelPrivate::get(engine->rootSplitPanel())->extraInsertParam(nullptr, false);
    docked->setParentPanel(engine->rootSplitPanel());
    widget->show();
    DockPanelManagerPrivate::get(manager)->updateLayoutGeometry(QRect(0, 0, 400, 300));
    delete widget;
    QVERIFY(docked.isNull());
    QVERIFY(closed.isNull());
}

void tst_DockLayoutEngine::dockWindowDeleted()
{
    Host host;
    auto *window = new DockWindowBase(host.manager);
    QCOMPARE(window->parentWidget(), host.widget.get());
    DockSplitLayoutPanel *top = host.split(true);
    QPointer<DockSplitLayoutPanel> watch(top);
    // Cleared so that the check after the next call proves that handing a split to a dock window
    // marks the layout as changed by itself.
    host.engine()->setLayoutChanged(false);
    // Makes the split the top of a second tree, parented to the window and separate from the root.
    // A panel inside finds the window by way of its top split; the root has none and reports null.
    top->setDockWindow(window);
    QVERIFY(host.engine()->isLayoutChanged());
    QCOMPARE(top->dockWindow(), window);
    QCOMPARE(top->parentWidget(), window);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    a->setParentPanel(top);
    QCOMPARE(a->topDockWindow(), window);
    QCOMPARE(host.root()->topDockWindow(), nullptr);
    // The window takes its split and the panel in it along, and the manager's list must be empty
    // before the recalculation that follows.
    delete window;
    QVERIFY(watch.isNull());
    QVERIFY(host.manager->widgetPanelList().isEmpty());
    host.recalc();
}

void tst_DockLayoutEngine::managerWithoutWidget()
{
    // Inert but whole: nothing shows as a window of its own.
    DockPanelManager manager(nullptr);
    QCOMPARE(manager.managedWidget(), nullptr);
    QVERIFY(manager.layoutPanel() != nullptr);
    QVERIFY(manager.layoutPanel()->isHidden());
    QPointer<DockWidgetPanel> panel = new DockWidgetPanel(QStringLiteral("A"), &manager);
    // With a managed widget the first geometry shows the tree. Here the root has no parent, and a
    // parentless widget would open as a window, so the call must leave it hidden.
    DockSplitLayoutPanelPrivate::get(DockPanelManagerPrivate::get(&manager)->dockLayoutEngine()->rootSplitPanel())
        ->setPanelGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(manager.widgetPanelList().size(), 1);
    // The list also holds hidden top-level widgets, so visibility is what the loop tests; a
    // failure names the class that was shown.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
}

// The arguments carry an identifier to a host, which answers by setting a panel; that marks the
// request as handled. The panel is only watched, not owned: once it is deleted, panel() returns
// null and not a dangling pointer.
void tst_DockLayoutEngine::requestedArgs()
{
    Host host;
    DockPanelRequestedArgs args(QStringLiteral("panel_output"), true);
    QCOMPARE(args.id(), QStringLiteral("panel_output"));
    QVERIFY(args.isDocument());
    QVERIFY(!args.isHandled());
    QCOMPARE(args.panel(), nullptr);
    DockWidgetPanel *panel = host.panel(QStringLiteral("Output"));
    args.setPanel(panel);
    QVERIFY(args.isHandled());
    QCOMPARE(args.panel(), panel);
    delete panel;
    QCOMPARE(args.panel(), nullptr);
}

void tst_DockLayoutEngine::versionAndResources()
{
    // Compares the text, not the pointers. The string is fixed here, so a new library version
    // needs this line changed too.
    QCOMPARE(QByteArray(getDockingVersion()), QByteArray("6.0.1"));
    Host host;
    QVERIFY(QFile::exists(QStringLiteral(":/res/zarvel.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/res/zarvellogo32x32.png")));
}

// Creates the QApplication that widgets need before running the tests. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_DockLayoutEngine)
#include "tst_docklayoutengine.moc"
