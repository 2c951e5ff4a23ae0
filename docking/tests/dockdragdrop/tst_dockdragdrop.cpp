// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "dockmarkers.h"
#include "docktreedump.h"

#include <commonstyle.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <dockpaneloptions.h>
#include <dockpanelsplitter_p.h>
#include <docksplitlayoutpanel_p.h>
#include <docktitlebar.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetdragdrop_p.h>
#include <dockwidgetpanel_p.h>
#include <dockwindow.h>

#include <QtCore/qpointer.h>
#include <QtGui/qcursor.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>

#include <functional>
#include <memory>

namespace
{
struct Host
{
    Host()
        : widget(std::make_unique<HostWidget>())
    {
        widget->setGeometry(100, 100, 900, 700);
        manager = widget->manager;
        manager->setCentralWidget(new QPlainTextEdit);
        a = panel(QStringLiteral("A"));
        b = panel(QStringLiteral("B"));
        manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
        manager->insertDockPanel(b, QSize(200, 200), Zarvel::RightDockPanelArea);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }
    ~Host() { DockWidgetDragDrop::setLoopHook(nullptr); }

    DockWidgetPanel *panel(const QString &caption)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QPlainTextEdit);
        return result;
    }
    DockPanelManagerPrivate *d() const { return DockPanelManagerPrivate::get(manager); }
    DockWidgetDragDrop *drag() const { return d()->dragDrop(); }
    // The main tree, then each shown floating window's tree.
    QString tree() const
    {
        QString result = dockTreeDump(manager->layoutPanel());
        for (DockWindow *window : d()->dockLayoutEngine()->dockWindows()) {
            if (window->isVisible())
                result += QStringLiteral(" | ") + dockTreeDump(window->layoutPanel());
        }
        return result;
    }
    // Drags `panel` (its group, as a press on its caption does) through the
    // loop hook, which runs `script` in place of the pointer.
    void dragGroup(DockWidgetPanel *panel, const std::function<void(DockWidgetDragDrop *)> &script)
    {
        DockWidgetDragDrop::setLoopHook(script);
        QPointer<DockPanelBase> group = panel->parentPanel();
        d()->dragPanel(group.data(), QPoint(20, 8));
        DockWidgetDragDrop::setLoopHook(nullptr);
    }

    std::unique_ptr<HostWidget> widget;
    DockPanelManager *manager = nullptr;
    DockWidgetPanel *a = nullptr;
    DockWidgetPanel *b = nullptr;
};

enum Drop
{
    DiamondCenter,
    DiamondLeft,
    DiamondTop,
    DiamondBottom,
    TabStrip,
    EdgeBottom,
    EdgeLeft,
    Nowhere,
    Escape
};
} // namespace

class tst_DockDragDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dropTable_data();
    void dropTable();
    void dropFloatingWindowBack();
    void edgeUnderFloatingWindow_data();
    void edgeUnderFloatingWindow();
    void windowCaptionDragsTheWindow_data();
    void windowCaptionDragsTheWindow();
    void oneTabDraggedOut();
    void releaseBeforeAnyMoveChangesNothing();
    void escapeCancelsAtEveryStage_data();
    void escapeCancelsAtEveryStage();
    void deletedDuringDrag_data();
    void deletedDuringDrag();
    void markersFollowTheTarget();
    void edgeDistanceWithoutGuides_data();
    void edgeDistanceWithoutGuides();
    void floatIsAnnouncedAndCancellable();
    void floatThenDoubleClickDocksBack();
    void splitterStaysWithinLimits_data();
    void splitterStaysWithinLimits();
    void markerAndPhantomRendering();
};

void tst_DockDragDrop::dropTable_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab of B (diamond centre)") << int(DiamondCenter) << QStringLiteral("Split(H)[Central,Tabs[B,A]]");
    QTest::newRow("left of B") << int(DiamondLeft) << QStringLiteral("Split(H)[Central,Tabs[A],Tabs[B]]");
    QTest::newRow("above B") << int(DiamondTop) << QStringLiteral("Split(H)[Central,Split(V)[Tabs[A],Tabs[B]]]");
    QTest::newRow("below B") << int(DiamondBottom) << QStringLiteral("Split(H)[Central,Split(V)[Tabs[B],Tabs[A]]]");
    QTest::newRow("tab of B (its caption)") << int(TabStrip) << QStringLiteral("Split(H)[Central,Tabs[B,A]]");
    QTest::newRow("window bottom edge") << int(EdgeBottom)
                                        << QStringLiteral("Split(V)[Split(H)[Central,Tabs[B]],Tabs[A]]");
    QTest::newRow("window left edge") << int(EdgeLeft) << QStringLiteral("Split(H)[Tabs[A],Central,Tabs[B]]");
    // The emptied group stays where A was: it is the place A returns to.
    QTest::newRow("floating") << int(Nowhere) << QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]] | Split(H)[Tabs[A]]");
}

void tst_DockDragDrop::dropTable()
{
    QFETCH(int, drop);
    QFETCH(QString, expected);
    Host host;
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central,Tabs[B]]"));
    const QRect bRect = globalRect(host.b->parentPanel());
    const QRect rootRect = globalRect(host.manager->layoutPanel());
    bool decided = false;
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center() + QPoint(0, 30));
        QPoint to;
        switch (drop) {
        case DiamondCenter:
            to = markerPoint(drag, 1, CommonStyle::SC_GuideDiamondCenter);
            break;
        case DiamondLeft:
            to = markerPoint(drag, 1, CommonStyle::SC_GuideDiamondLeft);
            break;
        case DiamondTop:
            to = markerPoint(drag, 1, CommonStyle::SC_GuideDiamondTop);
            break;
        case DiamondBottom:
            to = markerPoint(drag, 1, CommonStyle::SC_GuideDiamondBottom);
            break;
        case TabStrip:
            to = bRect.topLeft() + QPoint(bRect.width() / 2, 4);
            break;
        case EdgeBottom:
            to = markerPoint(drag, 0, CommonStyle::SC_GuideDiamondBottom);
            break;
        case EdgeLeft:
            to = markerPoint(drag, 0, CommonStyle::SC_GuideDiamondLeft);
            break;
        default:
            to = rootRect.bottomRight() + QPoint(300, 300);
            break;
        }
        QVERIFY(!to.isNull());
        drag->moveEvent(to);
        decided = drop == Nowhere ? drag->dockTarget() == nullptr : drag->dockTarget() != nullptr;
        QVERIFY(drag->phantom() != nullptr && drag->phantom()->isVisible());
        // The phantom outlines what the decision would give.
        QCOMPARE(drag->phantom()->geometry(), drop == Nowhere ? drag->floatRect() : drag->dockRect());
    });
    QVERIFY(decided);
    QCOMPARE(host.tree(), expected);
    QVERIFY(!host.drag()->isStartDrag());
    QCOMPARE(host.drag()->phantom(), nullptr);
    QVERIFY(host.drag()->guides().isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_DockDragDrop::dropFloatingWindowBack()
{
    Host host;
    host.manager->setDockPanelFloat(host.a, true);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]] | Split(H)[Tabs[A]]"));
    DockWindow *window = qobject_cast<DockWindow *>(host.a->topDockWindow());
    QVERIFY(window != nullptr);
    window->move(host.widget->geometry().bottomRight() + QPoint(50, 50));
    const QRect bRect = globalRect(host.b->parentPanel());
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondCenter));
        QVERIFY(drag->isTabify());
    });
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Central,Tabs[B,A]]"));
    QVERIFY(!host.a->isFloat());
}

void tst_DockDragDrop::edgeUnderFloatingWindow_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("left edge") << int(EdgeLeft) << QStringLiteral("Split(H)[Tabs[B],Tabs[],Central]");
    QTest::newRow("bottom edge") << int(EdgeBottom) << QStringLiteral("Split(V)[Split(H)[Tabs[],Central],Tabs[B]]");
}

// A floating window lying over the window's edge marker: the pointer passes
// over the window on its way to the marker, and the group lands at the edge
// of the main window, not in or beside the floating one.
void tst_DockDragDrop::edgeUnderFloatingWindow()
{
    QFETCH(int, drop);
    QFETCH(QString, expected);
    Host host;
    host.manager->setDockPanelFloat(host.a, true);
    DockWindow *window = qobject_cast<DockWindow *>(host.a->topDockWindow());
    QVERIFY(window != nullptr);
    const QRect rootRect = globalRect(host.manager->layoutPanel());
    const int subControl = drop == EdgeLeft ? CommonStyle::SC_GuideDiamondLeft : CommonStyle::SC_GuideDiamondBottom;
    // Where the marker shows, found by a drag that is given up.
    QPoint to;
    host.dragGroup(host.b, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(rootRect.center());
        to = markerPoint(drag, 0, subControl);
        drag->stopDrag();
    });
    QVERIFY(!to.isNull());
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]]"));
    // Off the window's middle, where its own diamond shows.
    window->setGeometry(QRect(to - QPoint(30, 70), QSize(320, 240)));
    const bool covered = window->geometry().contains(to);
    host.dragGroup(host.b, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(rootRect.center());
        drag->moveEvent(window->geometry().center());
        QCOMPARE(markerPoint(drag, 0, subControl), to);
        drag->moveEvent(to);
        QCOMPARE(drag->dockTarget(), host.manager->layoutPanel());
    });
    QVERIFY(covered);
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), expected);
    QVERIFY(!host.b->isFloat() && !host.b->isClosed());
    QCOMPARE(dockTreeDump(window->layoutPanel()), QStringLiteral("Split(H)[Tabs[A]]"));
}

void tst_DockDragDrop::windowCaptionDragsTheWindow_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<bool>("deleteWindow");
    QTest::addColumn<QString>("expected");
    // Docked, the panels need no return place in their old groups any more;
    // deleted with their window, they leave nothing behind.
    QTest::newRow("window left edge") << int(EdgeLeft) << false
                                      << QStringLiteral("Split(H)[Split(H)[Tabs[A],Tabs[B]],Central]");
    QTest::newRow("window bottom edge") << int(EdgeBottom) << false
                                        << QStringLiteral("Split(V)[Split(H)[Central],Split(H)[Tabs[A],Tabs[B]]]");
    QTest::newRow("nowhere: stays floating")
        << int(Nowhere) << false << QStringLiteral("Split(H)[Tabs[],Central,Tabs[]] | Split(H)[Tabs[A],Tabs[B]]");
    QTest::newRow("window deleted during the drag") << int(EdgeLeft) << true << QStringLiteral("Split(H)[Central]");
    QTest::newRow("Escape over a target")
        << int(Escape) << false << QStringLiteral("Split(H)[Tabs[],Central,Tabs[]] | Split(H)[Tabs[A],Tabs[B]]");
}

void tst_DockDragDrop::windowCaptionDragsTheWindow()
{
    QFETCH(int, drop);
    QFETCH(bool, deleteWindow);
    QFETCH(QString, expected);
    Host host;
    host.manager->setDockPanelFloat(host.a, true);
    QPointer<DockWindow> window = qobject_cast<DockWindow *>(host.a->topDockWindow());
    QVERIFY(window != nullptr);
    window->move(host.widget->geometry().bottomRight() + QPoint(50, 50));
    QCoreApplication::processEvents();
    // One group: its panel's title serves, the window shows no caption.
    QWidget *wrapper = window->titleBarWrapper();
    QVERIFY(wrapper != nullptr && wrapper->isHidden());
    QCOMPARE(host.a->parentPanel()->geometry().top(), window->contentsRect().top());

    const QRect aRect = globalRect(host.a->parentPanel());
    host.dragGroup(host.b, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(aRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondRight));
    });
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[],Central,Tabs[]] | Split(H)[Tabs[A],Tabs[B]]"));
    // Two groups: the window's caption shows, and the tree starts on its
    // last row.
    QVERIFY(!wrapper->isHidden());
    QVERIFY(wrapper->height() > 0);
    QCOMPARE(host.a->parentPanel()->geometry().top(), wrapper->geometry().bottom());

    QWidget *caption = static_cast<TitleBarWrapper *>(wrapper)->titleBar();
    QVERIFY(caption != nullptr);
    const QRect centralRect = globalRect(host.manager->layoutPanel());
    const QRect before = window->geometry();
    bool ran = false;
    DockWidgetDragDrop::setLoopHook([&](DockWidgetDragDrop *drag) {
        ran = true;
        // The whole tree moves: the window's root, not a group.
        QCOMPARE(drag->draggedPanel(), window->layoutPanel());
        drag->moveEvent(centralRect.center());
        QPoint to = drop == EdgeLeft || drop == Escape ? markerPoint(drag, 0, CommonStyle::SC_GuideDiamondLeft)
                    : drop == EdgeBottom               ? markerPoint(drag, 0, CommonStyle::SC_GuideDiamondBottom)
                                                       : centralRect.bottomRight() + QPoint(300, 300);
        QVERIFY(!to.isNull());
        drag->moveEvent(to);
        if (drop == Escape) {
            QVERIFY(drag->dockTarget() != nullptr);
            QTest::keyClick(host.widget.get(), Qt::Key_Escape);
            drag->moveEvent(to + QPoint(3, 3));
        }
        if (deleteWindow) {
            delete window.data();
            drag->moveEvent(to + QPoint(3, 3));
        }
    });
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(20, caption->height() / 2));
    DockWidgetDragDrop::setLoopHook(nullptr);
    QVERIFY(ran);
    QCOMPARE(host.tree(), expected);
    QVERIFY(!host.drag()->isStartDrag());
    QCOMPARE(host.drag()->phantom(), nullptr);
    if (deleteWindow) {
        QVERIFY(window == nullptr);
        // The layout still works.
        DockWidgetPanel *d = host.panel(QStringLiteral("D"));
        host.manager->insertDockPanel(d, QSize(100, 100), Zarvel::TopDockPanelArea);
        QVERIFY(host.tree().startsWith(QStringLiteral("Split(V)[Tabs[D],")));
    } else if (drop == Escape) {
        QVERIFY(host.a->isFloat());
        QCOMPARE(window->geometry(), before);
    } else if (drop != Nowhere) {
        QVERIFY(!host.a->isFloat());
        QVERIFY(!host.b->isFloat());
    } else {
        QVERIFY(host.a->isFloat());
        // The caption's close button closes the closable panels only; the
        // window stays for the rest.
        host.b->setFeatures(host.b->features() & ~DockWidgetPanel::DockPanelClosable);
        emit static_cast<DockTitleBar *>(caption)->closeClicked();
        QVERIFY(host.a->isClosed());
        QVERIFY(!host.b->isClosed());
        QVERIFY(host.b->isFloat());
        QVERIFY(window->isVisible());
    }
}

void tst_DockDragDrop::oneTabDraggedOut()
{
    Host host;
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(c, QSize(200, 200), Zarvel::InsideDockPanelArea, host.a);
    const QRect bRect = globalRect(host.b->parentPanel());
    // A tab dragged out of its bar drags that panel alone.
    DockWidgetDragDrop::setLoopHook([&](DockWidgetDragDrop *drag) {
        QCOMPARE(drag->draggedPanel(), c);
        drag->moveEvent(bRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondLeft));
    });
    host.d()->dragPanel(c, QPoint(10, 10));
    DockWidgetDragDrop::setLoopHook(nullptr);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central,Tabs[C],Tabs[B]]"));
    // And out again, to float on its own; its group stays as its docked place.
    DockWidgetDragDrop::setLoopHook([&](DockWidgetDragDrop *drag) {
        drag->moveEvent(globalRect(host.widget.get()).bottomRight() + QPoint(100, 100));
    });
    host.d()->dragPanel(c, QPoint(10, 10));
    DockWidgetDragDrop::setLoopHook(nullptr);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[A],Central,Tabs[],Tabs[B]] | Split(H)[Tabs[C]]"));
    QVERIFY(c->isFloat());
}

void tst_DockDragDrop::releaseBeforeAnyMoveChangesNothing()
{
    Host host;
    const QString before = host.tree();
    int calls = 0;
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        ++calls;
        QVERIFY(drag->isDragInitialized());
    });
    QCOMPARE(calls, 1);
    QCOMPARE(host.tree(), before);
}

void tst_DockDragDrop::escapeCancelsAtEveryStage_data()
{
    QTest::addColumn<int>("moves");
    QTest::newRow("before any move") << 0;
    QTest::newRow("over a target") << 1;
    QTest::newRow("on a marker") << 2;
}

void tst_DockDragDrop::escapeCancelsAtEveryStage()
{
    QFETCH(int, moves);
    Host host;
    const QString before = host.tree();
    const QRect bRect = globalRect(host.b->parentPanel());
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        if (moves > 0)
            drag->moveEvent(bRect.center());
        if (moves > 1)
            drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondLeft));
        QTest::keyClick(host.widget.get(), Qt::Key_Escape);
        QVERIFY(!drag->isStartDrag());
        // Moves after Escape are ignored: nothing shows again.
        drag->moveEvent(bRect.center() + QPoint(5, 5));
        QCOMPARE(drag->phantom(), nullptr);
    });
    QCOMPARE(host.tree(), before);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The deferred windows go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(host.widget->findChildren<DockWidgetPhantomWidget *>().isEmpty());
    QVERIFY(host.widget->findChildren<DockGuideDiamond *>().isEmpty());
}

void tst_DockDragDrop::deletedDuringDrag_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("dragged panel") << 0;
    QTest::newRow("target panel") << 1;
    QTest::newRow("dragged panel's window") << 2;
    QTest::newRow("target window") << 3;
}

void tst_DockDragDrop::deletedDuringDrag()
{
    QFETCH(int, what);
    Host host;
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(c, QSize(200, 200), Zarvel::InsideDockPanelArea, host.a);
    DockWidgetPanel *dragged = host.a;
    DockWidgetPanel *target = host.b;
    if (what == 2) {
        host.manager->setDockPanelFloat(host.a, true);
    } else if (what == 3) {
        host.manager->setDockPanelFloat(host.b, true);
        host.b->topDockWindow()->move(host.widget->geometry().topRight() + QPoint(40, 0));
        QCoreApplication::processEvents();
    }
    const QRect bRect = globalRect(target->parentPanel());
    host.dragGroup(dragged, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondCenter));
        QVERIFY(drag->dockTarget() != nullptr);
        switch (what) {
        case 0:
            delete dragged->parentPanel();
            break;
        case 1:
            delete target;
            break;
        case 2:
            delete dragged->topDockWindow();
            break;
        default:
            delete target->topDockWindow();
            break;
        }
        drag->moveEvent(bRect.center() + QPoint(3, 3));
    });
    // Nothing half docked: every remaining panel is either in a group of the
    // main tree, floating in a shown window, or closed.
    for (DockWidgetPanel *panel : host.manager->widgetPanelList()) {
        if (panel->isClosed())
            continue;
        QVERIFY(qobject_cast<DockTabbedLayoutPanel *>(panel->parentPanel()) != nullptr);
        if (panel->isFloat())
            QVERIFY(panel->topDockWindow()->isVisible());
    }
    QVERIFY(!host.drag()->isStartDrag());
    // The layout still works.
    DockWidgetPanel *d = host.panel(QStringLiteral("D"));
    host.manager->insertDockPanel(d, QSize(100, 100), Zarvel::TopDockPanelArea);
    QVERIFY(host.tree().startsWith(QStringLiteral("Split(V)[Tabs[D],")));
}

void tst_DockDragDrop::markersFollowTheTarget()
{
    Host host;
    const QRect bRect = globalRect(host.b->parentPanel());
    const QRect centralRect = globalRect(host.d()->centralPanel());
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center());
        const int full = DockGuideDiamond::FacetDiamond | DockGuideDiamond::FacetLeft | DockGuideDiamond::FacetRight
            | DockGuideDiamond::FacetTop | DockGuideDiamond::FacetBottom;
        QMap<int, DockGuideDiamond *> guides = drag->guides();
        QVERIFY(guides.contains(full | DockGuideDiamond::FacetCenter));
        for (int edge : {DockGuideDiamond::FacetLeft, DockGuideDiamond::FacetRight, DockGuideDiamond::FacetTop,
                         DockGuideDiamond::FacetBottom})
            QVERIFY(guides.value(edge) != nullptr && guides.value(edge)->isVisible());
        DockGuideDiamond *diamond = guides.value(full | DockGuideDiamond::FacetCenter);
        // Centred, to the rounding of halves, unless that would cover an
        // edge arrow: B lies at the right edge, so the diamond moves left
        // of the right arrow, staying at B's height, every arm in reach.
        const QRect rightArrow = guides.value(DockGuideDiamond::FacetRight)->geometry();
        QVERIFY(qAbs(diamond->geometry().center().y() - bRect.center().y()) <= 1);
        for (int edge : {DockGuideDiamond::FacetLeft, DockGuideDiamond::FacetRight, DockGuideDiamond::FacetTop,
                         DockGuideDiamond::FacetBottom})
            QVERIFY(!diamond->geometry().intersects(guides.value(edge)->geometry()));
        if (QRect(bRect.center() - QPoint(diamond->width() / 2, diamond->height() / 2), diamond->size()).intersects(rightArrow))
            QCOMPARE(diamond->geometry().right(), rightArrow.left() - 1);
        else
            QVERIFY((diamond->geometry().center() - bRect.center()).manhattanLength() <= 2);
        for (int arm : {CommonStyle::SC_GuideDiamondLeft, CommonStyle::SC_GuideDiamondRight,
                        CommonStyle::SC_GuideDiamondTop, CommonStyle::SC_GuideDiamondBottom})
            QVERIFY(!markerPoint(drag, 1, arm).isNull());
        // The central panel takes nothing beside or inside it: over it only
        // the window's edge arrows remain.
        drag->moveEvent(centralRect.center());
        guides = drag->guides();
        QVERIFY(!diamond->isVisible());
        QVERIFY(guides.value(DockGuideDiamond::FacetLeft)->isVisible());
        for (DockGuideDiamond *marker : std::as_const(guides))
            QVERIFY(marker->frameShape() == 0 || !marker->isVisible());
        // Back over B: the same marker window moves there again.
        drag->moveEvent(bRect.center() + QPoint(1, 0));
        QCOMPARE(drag->guides().value(full | DockGuideDiamond::FacetCenter), diamond);
        QVERIFY(diamond->isVisible());
    });
}

void tst_DockDragDrop::edgeDistanceWithoutGuides_data()
{
    QTest::addColumn<QPoint>("offset"); // from B's top-left, inside B
    QTest::addColumn<int>("area");
    QTest::newRow("top edge") << QPoint(100, 10) << int(Zarvel::TopDockPanelArea);
    QTest::newRow("left edge") << QPoint(5, 150) << int(Zarvel::LeftDockPanelArea);
    QTest::newRow("top-left corner: top wins") << QPoint(8, 8) << int(Zarvel::TopDockPanelArea);
    QTest::newRow("just beyond reach") << QPoint(100, 25) << 0;
    QTest::newRow("middle: nothing") << QPoint(100, 150) << 0;
}

void tst_DockDragDrop::edgeDistanceWithoutGuides()
{
    QFETCH(QPoint, offset);
    QFETCH(int, area);
    Host host;
    host.manager->options()->setArrowMarkersShown(false);
    DockTabbedLayoutPanel *group = qobject_cast<DockTabbedLayoutPanel *>(host.b->parentPanel());
    // Below the caption band, where the group's own drop zone ends.
    QRect bRect = globalRect(group);
    bRect.setTop(bRect.top() + group->titleHeight() + 3);
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.topLeft() + offset);
        QVERIFY(drag->guides().isEmpty());
        QCOMPARE(drag->dockTarget() != nullptr, area != 0);
        if (area != 0)
            QCOMPARE(int(drag->dockArea()), area);
        QTest::keyClick(host.widget.get(), Qt::Key_Escape);
    });
}

void tst_DockDragDrop::floatIsAnnouncedAndCancellable()
{
    Host host;
    const QString before = host.tree();
    int announced = 0;
    bool allow = false;
    connect(host.manager, &DockPanelManager::aboutToFloat, host.manager, [&](DockPanelBase *, bool &handled) {
        ++announced;
        handled = allow;
    });
    host.manager->setDockPanelFloat(host.a, true);
    QCOMPARE(announced, 1);
    QCOMPARE(host.tree(), before);
    // A drop outside every target floats through the same announcement.
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(globalRect(host.widget.get()).bottomRight() + QPoint(200, 200));
    });
    QCOMPARE(announced, 2);
    QCOMPARE(host.tree(), before);
    allow = true;
    host.manager->setDockPanelFloat(host.a, true);
    QVERIFY(host.a->isFloat());
}

void tst_DockDragDrop::floatThenDoubleClickDocksBack()
{
    Host host;
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    host.manager->insertDockPanel(c, QSize(200, 200), Zarvel::InsideDockPanelArea, host.a);
    const QString before = host.tree();
    QCOMPARE(before, QStringLiteral("Split(H)[Tabs[A,C],Central,Tabs[B]]"));
    const QRect groupRect = globalRect(host.a->parentPanel());
    // The whole group floats, where it stood.
    host.manager->setDockPanelFloat(c, true);
    QCOMPARE(host.tree(), QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]] | Split(H)[Tabs[A,C]]"));
    QWidget *window = host.a->topDockWindow();
    // Over its former place (the window's frame aside).
    QVERIFY((window->geometry().topLeft() - groupRect.topLeft()).manhattanLength() <= 8);
    // A double click on a panel's title returns the group to its place.
    QCoreApplication::processEvents();
    QWidget *title = host.a->titleBar();
    QVERIFY(title != nullptr);
    QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(10, title->height() / 2));
    QCOMPARE(host.tree(), before);
    QVERIFY(!window->isVisible());
}

void tst_DockDragDrop::splitterStaysWithinLimits_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("far left") << -2000 << false;
    QTest::newRow("far right") << 2000 << false;
    QTest::newRow("a little right") << 40 << false;
    QTest::newRow("a little right, mirrored") << 40 << true;
}

void tst_DockDragDrop::splitterStaysWithinLimits()
{
    QFETCH(int, dx);
    QFETCH(bool, rightToLeft);
    if (rightToLeft)
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    Host host;
    host.a->widget()->setMinimumWidth(80);
    host.manager->beginUpdate();
    host.manager->endUpdate();
    DockSplitLayoutPanel *root = qobject_cast<DockSplitLayoutPanel *>(host.manager->layoutPanel());
    DockPanelSplitter *splitter = nullptr;
    for (DockPanelSplitter *s : DockSplitLayoutPanelPrivate::get(root)->splitters()) {
        if (s->firstPanel() == host.a->parentPanel())
            splitter = s;
    }
    QVERIFY(splitter != nullptr);
    QWidget *first = splitter->firstPanel();
    QWidget *second = splitter->secondPanel();
    const int before = first->width();
    const int total = first->width() + second->width();
    const QPoint press = splitter->mapToGlobal(splitter->rect().center());
    QCursor::setPos(press);
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, splitter->rect().center());
    QVERIFY(splitter->isPressed());
    // No offset: nothing moves.
    QTest::mouseMove(splitter, splitter->rect().center());
    QCOMPARE(first->width(), before);
    QCursor::setPos(press + QPoint(dx, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(splitter->rect().center()), QPointF(press + QPoint(dx, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, splitter->rect().center());
    QVERIFY(!splitter->isPressed());
    // The two share the same length; each keeps its minimum.
    QCOMPARE(first->width() + second->width(), total);
    QVERIFY2(first->width() >= qMax(22, first->minimumSizeHint().width()), qPrintable(QString::number(first->width())));
    QVERIFY(second->width() >= 22);
    if (qAbs(dx) == 2000) {
        QVERIFY(dx < 0 ? first->width() < before : first->width() > before);
    } else {
        // Mirrored, the first panel lies on the right: moving the bar right
        // shrinks it.
        QCOMPARE(first->width(), before + (rightToLeft ? -dx : dx));
    }
}

void tst_DockDragDrop::markerAndPhantomRendering()
{
    Host host;
    const QRect bRect = globalRect(host.b->parentPanel());
    const QString dir = qEnvironmentVariable("ZVL_DUMP_DIR");
    host.dragGroup(host.a, [&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondCenter));
        const QMap<int, DockGuideDiamond *> guides = drag->guides();
        for (DockGuideDiamond *marker : guides) {
            QImage image(marker->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            marker->draw(&painter);
            painter.end();
            // The marker's own shape: its middle painted, its mask matching.
            const QPoint middle = image.rect().center();
            QVERIFY(qAlpha(image.pixel(middle)) > 0);
            QVERIFY(marker->mask().contains(middle));
            if (marker->frameShape() == 1) {
                QVERIFY(!marker->mask().contains(QPoint(1, 1)));
                QVERIFY(marker->hotSubControl() == CommonStyle::SC_GuideDiamondCenter);
            }
            if (!dir.isEmpty())
                image.save(dir + QStringLiteral("/marker-%1.png").arg(marker->facet()));
        }
        DockWidgetPhantomWidget *phantom = drag->phantom();
        QVERIFY(phantom->tabMode());
        const QImage shot = phantom->grab().toImage();
        QVERIFY(!shot.isNull());
        if (!dir.isEmpty()) {
            shot.save(dir + QStringLiteral("/phantom.png"));
            host.widget->grab().save(dir + QStringLiteral("/host.png"));
        }
    });
}

QTEST_MAIN(tst_DockDragDrop)
#include "tst_dockdragdrop.moc"
