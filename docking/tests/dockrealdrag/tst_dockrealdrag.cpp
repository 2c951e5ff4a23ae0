// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <commonstyle.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <dockpaneloptions.h>
#include <dockstyleoption.h>
#include <dockwidgetdragdrop_p.h>
#include <dockwidgetpanel_p.h>
#include <dockwindow.h>

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
// Drives real pointer drags of dock panels through an external xdotool process and checks where
// the panels land. Each drag test builds a host with a central editor and panels, works out global
// screen points from live geometry and the style's own hit testing, and then hands xdotool a
// complete script of moves, pauses and button events. The test's event loop keeps running
// meanwhile, so the dock code handles the input as it arrives. Results are compared as text dumps
// of the layout tree, taken only after the drag has ended.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Where the style puts `subControl` on a marker of `facet` centred on
// `centre` (or placed at `topLeft` when given), in global coordinates.
QPoint markerPoint(DockWidgetDragDrop *drag, int facet, int subControl, const QPoint &centre,
                   const QPoint &topLeft = QPoint())
{
    // This marker is a local that is never shown; it only supplies the size, style option and
    // style needed for hit testing. The facet flags passed in decide which marker gets measured.
    DockGuideDiamond marker(drag, facet);
    const QSize size = marker.sizeHint();
    // A null `topLeft` means "not given", so a marker placed at exactly (0, 0) would be centred on
    // `centre` instead. For example, a 100 by 100 marker centred on (700, 300) gets the origin
    // (650, 250).
    const QPoint origin = topLeft.isNull() ? centre - QPoint(size.width() / 2, size.height() / 2) : topLeft;
    DockMarkerStyleOption option;
    marker.initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), size);
    QStyle *style = marker.style();
    // Rows are scanned from the top and pixels from the left, so the first hit is the leftmost
    // pixel of the sub-control's topmost row. The 4 pixel offset moves the result in from that
    // edge: with the origin (650, 250), a hit at (40, 10) returns (694, 264).
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const auto hit = style->hitTestComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_GuideDiamond),
                                                          &option, QPoint(x, y), &marker);
            if (int(hit) == subControl)
                return origin + QPoint(x + 4, y + 4);
        }
    }
    // A null point means the style reported the sub-control nowhere on the marker; callers must
    // check for it before using the result as a pointer position.
    return QPoint();
}

QString tree(DockPanelManager *manager)
{
    QString result = dockTreeDump(manager->layoutPanel());
    // Hidden dock windows are skipped, so the text holds the main layout followed by one " | "
    // section for each visible floating window.
    for (DockWindow *window : DockPanelManagerPrivate::get(manager)->dockLayoutEngine()->dockWindows()) {
        if (window->isVisible())
            result += QStringLiteral(" | ") + dockTreeDump(window->layoutPanel());
    }
    return result;
}

// Stored as int in the test's data column. Floating has no case of its own in the switch and is
// handled by the default branch.
enum Target
{
    TabOfB,
    LeftOfB,
    WindowBottom,
    Floating
};
} // namespace

class tst_DockRealDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dragWithThePointer_data();
    void dragWithThePointer();
    void floatingWindowByItsCaption();
};

// A skip issued here applies to all the test functions, so neither drag runs without both the xcb
// platform and the xdotool program.
void tst_DockRealDrag::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool to move the pointer");
}

void tst_DockRealDrag::dragWithThePointer_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab of B") << int(TabOfB) << QStringLiteral("Split(H)[Central,Tabs[B,A]]");
    QTest::newRow("left of B") << int(LeftOfB) << QStringLiteral("Split(H)[Central,Tabs[A],Tabs[B]]");
    QTest::newRow("window bottom") << int(WindowBottom) << QStringLiteral("Split(V)[Split(H)[Central,Tabs[B]],Tabs[A]]");
    // Floating leaves an empty Tabs[] where A was docked, while the docked results above have no
    // such entry. The part after the bar is the new floating window's tree.
    QTest::newRow("floating") << int(Floating) << QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]] | Split(H)[Tabs[A]]");
}

void tst_DockRealDrag::dragWithThePointer()
{
    QFETCH(int, target);
    QFETCH(QString, expected);
    HostWidget host;
    host.setGeometry(40, 40, 760, 520);
    DockPanelManager *manager = host.manager;
    manager->setCentralWidget(new QPlainTextEdit);
    auto *a = new DockWidgetPanel(QStringLiteral("A"), manager);
    auto *b = new DockWidgetPanel(QStringLiteral("B"), manager);
    a->setWidget(new QPlainTextEdit);
    b->setWidget(new QPlainTextEdit);
    manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
    manager->insertDockPanel(b, QSize(220, 200), Zarvel::RightDockPanelArea);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::qWait(100);
    // The points below are computed once from this layout, so a wrong start is caught here and not
    // as a missed drop later.
    QCOMPARE(tree(manager), QStringLiteral("Split(H)[Tabs[A],Central,Tabs[B]]"));

    DockWidgetDragDrop *drag = DockPanelManagerPrivate::get(manager)->dragDrop();
    const QRect bRect = globalRect(b->parentPanel());
    const QRect rootRect = globalRect(manager->layoutPanel());
    const int diamond = DockGuideDiamond::FacetDiamond | DockGuideDiamond::FacetLeft | DockGuideDiamond::FacetRight
        | DockGuideDiamond::FacetTop | DockGuideDiamond::FacetBottom | DockGuideDiamond::FacetCenter;
    QPoint to;
    switch (target) {
    case TabOfB:
        to = markerPoint(drag, diamond, CommonStyle::SC_GuideDiamondCenter, bRect.center());
        break;
    case LeftOfB:
        to = markerPoint(drag, diamond, CommonStyle::SC_GuideDiamondLeft, bRect.center());
        break;
    case WindowBottom: {
        DockGuideDiamond arrow(drag, DockGuideDiamond::FacetBottom);
        const QSize s = arrow.sizeHint();
        // Centres the arrow horizontally and keeps it 16 pixels above the root's bottom edge. With
        // a root spanning x 40 to 799 and y 40 to 559, a 40 by 40 arrow would go to (399, 503).
        const QPoint topLeft((rootRect.left() + rootRect.right()) / 2 - s.width() / 2, rootRect.bottom() - s.height() - 16);
        to = markerPoint(drag, DockGuideDiamond::FacetBottom, CommonStyle::SC_GuideDiamondBottom, QPoint(), topLeft);
        break;
    }
    default:
        // Well outside the host, so no marker is under the pointer at release. A host at (40, 40)
        // sized 760 by 520 ends at (799, 559), which gives (949, 709); the screen must be large
        // enough to contain that point.
        to = globalRect(&host).bottomRight() + QPoint(150, 150);
        break;
    }
    QVERIFY(!to.isNull());
    QWidget *title = a->titleBar();
    const QPoint from = title->mapToGlobal(QPoint(30, title->height() / 2));
    // Over B first, so that the markers are laid out, then onto the target;
    // each pause gives the drag's tick time to follow.
    const QStringList script = {
        QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"),
        QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.2"),
        QStringLiteral("mousemove"), QString::number(from.x() + 15), QString::number(from.y() + 5),
        QStringLiteral("sleep"), QStringLiteral("0.3"),
        QStringLiteral("mousemove"), QString::number(bRect.center().x()), QString::number(bRect.center().y() + 40),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mousemove"), QString::number(to.x() + 1), QString::number(to.y()),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mouseup"), QStringLiteral("1"),
    };
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), script);
    QVERIFY(xdotool.waitForStarted());
    // Polling keeps this process's event loop running, which the drag needs to receive its mouse
    // events; a blocking wait for the process would starve it. The script's pauses add up to 1.9
    // seconds, well within the limit.
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 15000);
    QCOMPARE(xdotool.exitCode(), 0);
    // The end of xdotool only shows that the input was sent, so the release may still be waiting
    // to be handled here.
    QTRY_VERIFY_WITH_TIMEOUT(!drag->isStartDrag(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tree(manager), expected, 3000);
}

void tst_DockRealDrag::floatingWindowByItsCaption()
{
    // A floating window with two groups shows its own caption; dragged by
    // it with full contents, the window itself follows the pointer and its
    // whole tree docks left of B.
    HostWidget host;
    host.setGeometry(40, 40, 760, 520);
    DockPanelManager *manager = host.manager;
    manager->setCentralWidget(new QPlainTextEdit);
    // The outline check at the end depends on this option, so the test stops early if it is off.
    QVERIFY(manager->options()->isDockPanelFullContentsWhileDraggingShown());
    auto *a = new DockWidgetPanel(QStringLiteral("A"), manager);
    auto *b = new DockWidgetPanel(QStringLiteral("B"), manager);
    auto *c = new DockWidgetPanel(QStringLiteral("C"), manager);
    for (DockWidgetPanel *panel : {a, b, c})
        panel->setWidget(new QPlainTextEdit);
    manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
    manager->insertDockPanel(b, QSize(220, 200), Zarvel::RightDockPanelArea);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // A must float first: C is then inserted relative to A and so joins A's floating window,
    // giving it the two groups.
    manager->setDockPanelFloat(a, true);
    manager->insertDockPanel(c, QSize(200, 200), Zarvel::RightDockPanelArea, a);
    auto *window = qobject_cast<DockWindow *>(a->topDockWindow());
    QVERIFY(window != nullptr);
    // Starts to the right of the host, whose requested geometry ends at x 799, so the caption is
    // not over B when the button goes down.
    window->setGeometry(860, 300, 360, 240);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    QCOMPARE(tree(manager), QStringLiteral("Split(H)[Tabs[],Central,Tabs[B]] | Split(H)[Tabs[A],Tabs[C]]"));
    // The cast is unchecked, so `titleBarWrapper()` has to return a TitleBarWrapper.
    QWidget *caption = static_cast<TitleBarWrapper *>(window->titleBarWrapper())->titleBar();
    QVERIFY(caption != nullptr && caption->isVisible());

    DockWidgetDragDrop *drag = DockPanelManagerPrivate::get(manager)->dragDrop();
    const QRect bRect = globalRect(b->parentPanel());
    const int diamond = DockGuideDiamond::FacetDiamond | DockGuideDiamond::FacetLeft | DockGuideDiamond::FacetRight
        | DockGuideDiamond::FacetTop | DockGuideDiamond::FacetBottom | DockGuideDiamond::FacetCenter;
    const QPoint to = markerPoint(drag, diamond, CommonStyle::SC_GuideDiamondLeft, bRect.center());
    QVERIFY(!to.isNull());
    const QPoint from = caption->mapToGlobal(QPoint(30, caption->height() / 2));
    // The outline's own move window never shows: the window itself moves.
    bool outline = false;
    QTimer poll;
    // Samples the top-level widgets while the event loop runs. The flag latches, so one visible
    // sighting at any poll is enough to fail the final check.
    connect(&poll, &QTimer::timeout, &host, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            outline = outline || (qobject_cast<HighlightFrameMessages *>(widget) != nullptr && widget->isVisible());
    });
    poll.start(20);
    const QStringList script = {
        QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"),
        QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.3"),
        QStringLiteral("mousemove"), QString::number(bRect.center().x()), QString::number(bRect.center().y() + 40),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mousemove"), QString::number(to.x() + 1), QString::number(to.y()),
        QStringLiteral("sleep"), QStringLiteral("0.4"),
        QStringLiteral("mouseup"), QStringLiteral("1"),
    };
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), script);
    QVERIFY(xdotool.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 15000);
    QCOMPARE(xdotool.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!drag->isStartDrag(), 5000);
    // The floating window's split moves in whole as a nested Split(H) between Central and B. The
    // empty Tabs[] is gone, and the missing " | " section shows that no floating window is still
    // visible.
    QTRY_COMPARE_WITH_TIMEOUT(tree(manager), QStringLiteral("Split(H)[Central,Split(H)[Tabs[A],Tabs[C]],Tabs[B]]"), 3000);
    QVERIFY(!outline);
}

QTEST_MAIN(tst_DockRealDrag)
#include "tst_dockrealdrag.moc"
