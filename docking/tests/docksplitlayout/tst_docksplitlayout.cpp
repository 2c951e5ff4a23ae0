// SPDX-License-Identifier: MIT
#include "docktreedump.h"

#include <dockcentralpanel_p.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <dockpanelsplitter_p.h>
#include <docksplitlayoutpanel_p.h>
#include <dockwidgetpanel_p.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qstyle.h>

#include <memory>

namespace
{
// The largest extent Qt gives a widget, 16777215. The helpers treat it as having no limit at all.
constexpr int Unbounded = QWIDGETSIZE_MAX;

// A managed widget with its manager, and helpers to build trees in it.
struct Host
{
    // The widget stays hidden unless a test shows it. Tests hand layout() the rectangle to fill,
    // so the expected numbers do not hang on the size a window system grants.
    Host()
        : widget(std::make_unique<QWidget>())
    {
        widget->resize(800, 600);
        manager = new DockPanelManager(widget.get());
    }

    DockPanelManagerPrivate *managerPrivate() const { return DockPanelManagerPrivate::get(manager); }
    DockLayoutEngine *engine() const { return managerPrivate()->dockLayoutEngine(); }
    DockSplitLayoutPanel *root() const { return engine()->rootSplitPanel(); }
    DockLayoutPanel *central() const { return engine()->centerPanel(); }
    // Depends on the style, so the tests calculate with it instead of a fixed number.
    int splitterWidth() const { return zvl_splitterWidth(manager, widget.get()); }

    // Makes a panel that is in no tree yet; the caller places it with setParentPanel(). The hint
    // is written directly into m_dockingSize; its width counts in a horizontal split, its height
    // in a vertical one.
    DockWidgetPanel *panel(const QString &caption, QSize hint, QSize minimum = QSize(0, 0),
                           QSize maximum = QSize(Unbounded, Unbounded)) const
    {
        // The limits given are the panel's: a panel without caption bar
        // adds only its frame, which the content gives up.
        DockWidgetPanel *result = new DockWidgetPanel(caption, manager);
        result->setFeatures(result->features() | DockWidgetPanel::DockPanelNoCaption);
        QWidget *content = new QWidget;
        result->setWidget(content);
        // Measured while the content has no minimum of its own, so it is the frame alone. Setting
        // the content's limits first would count them twice.
        const QSize frame = result->layout()->minimumSize();
        // With a frame 2 wide, a minimum of 40 becomes 38 for the content, and a minimum of 0
        // stays 0 instead of going negative. Unbounded passes unchanged, because taking the frame
        // off would turn it into a real limit.
        const auto inner = [](int value, int chrome) { return value >= Unbounded ? value : qMax(0, value - chrome); };
        content->setMinimumSize(inner(minimum.width(), frame.width()), inner(minimum.height(), frame.height()));
        content->setMaximumSize(inner(maximum.width(), frame.width()), inner(maximum.height(), frame.height()));
        DockPanelBasePrivate::get(result)->m_dockingSize = hint;
        return result;
    }

    DockSplitLayoutPanel *split(bool horizontal) const
    {
        // The cast relies on asking for the Split type. The new split has no parent until the
        // caller gives it one.
        DockSplitLayoutPanel *result = static_cast<DockSplitLayoutPanel *>(engine()->createLayoutPanel(DockLayoutPanel::Split));
        result->setHorizontal(horizontal);
        return result;
    }

    void layout(const QRect &rect) const { managerPrivate()->updateLayoutGeometry(rect); }

    std::unique_ptr<QWidget> widget;
    DockPanelManager *manager = nullptr;
};

QList<int> lengths(const QList<DockPanelBase *> &panels, bool horizontal)
{
    QList<int> result;
    for (const DockPanelBase *panel : panels)
        result.append(horizontal ? panel->width() : panel->height());
    return result;
}

// For a split the answer is worked out from its children, so the tests use it to see whether a
// change deep in the tree has come up.
zvlMinMaxSize limitsOf(const DockPanelBase *panel)
{
    zvlMinMaxSize data;
    DockPanelBasePrivate::get(panel)->getMinMaxData(data);
    return data;
}

// Every split below `split`: its visible children and splitters tile its
// rectangle along the split without gaps or overlaps when their limits
// allow, nothing has a negative extent, and every child spans the split's
// whole extent across.
// A child's rectangle in its split's coordinates: the children of a split
// inside a widget are that widget's children, beside the split.
QRect inSplit(const QWidget *split, const QWidget *child)
{
    // Goes by the child's actual parent widget, so it holds whether that is the split itself or a
    // widget further up.
    return QRect(split->mapFrom(child->parentWidget(), child->geometry().topLeft()), child->size());
}

// Walks the split once, with pos as the place where the next segment has to begin, and then calls
// itself for nested splits. A failed QVERIFY or QCOMPARE leaves this function alone, so callers
// that go on afterwards have to ask QTest::currentTestFailed().
void checkSplit(const DockSplitLayoutPanel *split, const QString &where)
{
    const bool horizontal = split->isHorizontal();
    const DockSplitLayoutPanelPrivate *d = DockSplitLayoutPanelPrivate::get(split);
    QList<const QWidget *> segments;
    for (const DockPanelBase *child : split->panels()) {
        if (DockPanelBasePrivate::get(child)->isEmpty())
            continue;
        if (!segments.isEmpty()) {
            // Children and splitters alternate, so the size is odd here: 1 gives splitter 0, 3
            // gives splitter 1.
            const qsizetype index = segments.size() / 2;
            QVERIFY2(index < d->splitters().size(), qPrintable(where + QStringLiteral(": a splitter is missing")));
            segments.append(d->splitters().at(index));
        }
        segments.append(child);
    }
    // k visible children, k - 1 splitters.
    QCOMPARE(d->splitters().size(), segments.isEmpty() ? 0 : segments.size() / 2);
    int pos = 0;
    // 64 bits, as the maximum of an unbounded child is in the millions and these are sums.
    qint64 minimums = 0;
    qint64 maximums = 0;
    for (const QWidget *segment : std::as_const(segments)) {
        // Logical geometry: right to left, horizontal splits run from the right.
        const QRect g = QStyle::visualRect(horizontal ? split->layoutDirection() : Qt::LeftToRight, split->rect(),
                                           inSplit(split, segment));
        QVERIFY2(g.width() >= 0 && g.height() >= 0, qPrintable(where + QStringLiteral(": negative extent")));
        // A gap makes the edge larger than pos, an overlap smaller.
        QCOMPARE((horizontal ? g.left() : g.top()), pos);
        QCOMPARE((horizontal ? g.height() : g.width()), (horizontal ? split->height() : split->width()));
        pos += horizontal ? g.width() : g.height();
        if (const DockPanelBase *panel = qobject_cast<const DockPanelBase *>(segment)) {
            const zvlMinMaxSize limits = limitsOf(panel);
            const int length = horizontal ? g.width() : g.height();
            const int minimum = DockSplitLayoutPanel::minSize(limits, horizontal);
            // Where the two limits contradict each other the minimum wins: a minimum of 150 with a
            // maximum of 100 asks for exactly 150.
            const int maximum = qMax(minimum, DockSplitLayoutPanel::maxSize(limits, horizontal));
            QVERIFY2(length >= minimum && length <= maximum, qPrintable(where + QStringLiteral(": a child outside its limits")));
            minimums += minimum;
            maximums += maximum;
        } else {
            // A splitter cannot give or take room, so its present extent goes into both sums.
            minimums += horizontal ? g.width() : g.height();
            maximums += horizontal ? g.width() : g.height();
        }
    }
    const int extent = horizontal ? split->width() : split->height();
    // Filling the extent is demanded when the limits permit it. With minimums of 30 and 40 and a
    // splitter of 5 the least is 75: at an extent of 60 the children keep their minimums and run
    // past the end, and beyond the sum of the maximums room is left over.
    if (!segments.isEmpty() && minimums <= extent && extent <= maximums)
        QVERIFY2(pos == extent, qPrintable(where + QStringLiteral(": %1 of %2 pixels used").arg(pos).arg(extent)));
    for (const DockPanelBase *child : split->panels()) {
        if (const DockSplitLayoutPanel *inner = qobject_cast<const DockSplitLayoutPanel *>(child)) {
            // An empty split was given no segment above and has no rectangle to check.
            if (!inner->isEmpty())
                checkSplit(inner, where + QLatin1Char('/') + dockTreeDump(inner));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Parent before children, in tree order, so two lists from an unchanged tree can be compared entry
// by entry.
QList<QRect> geometries(const DockPanelBase *panel)
{
    QList<QRect> result{panel->geometry()};
    if (const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(panel)) {
        for (const DockPanelBase *child : layout->panels())
            result += geometries(child);
    }
    return result;
}
} // namespace

class tst_DockSplitLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sharingTable_data();
    void sharingTable();
    void centralChildFills();
    void nestedSplitsAtManySizes();
    void growingEqualsShrinking();
    void rightToLeftMirrors();
    void emptyChildCountsForNothing();
    void minMaxAddsUpAlongAndTightensAcross();
    void deepChangesReachTheTop();
    void removedChildLeavesItsLengthToTheOthers();
    void insertionRules();
    void replacePanelKeepsThePlace();
    void collapseIntoParent();
    void copyTakesLayoutChildrenOnly();
    void canDockRules();
    void previewRectangleReachesTheFarEdge();
    void dropPreviewsInGlobalCoordinates();
    void bestFitKeepsWhatTheUserSees();
};

void tst_DockSplitLayout::sharingTable_data()
{
    QTest::addColumn<QList<int>>("hints");
    QTest::addColumn<QList<int>>("minimums");
    QTest::addColumn<int>("span"); // without the splitter
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("hints fit") << QList<int>{100, 300} << QList<int>{0, 0} << 400 << QList<int>{100, 300};
    // The hints are proportions: 1 to 3 of 800 is 200 and 600.
    QTest::newRow("hints doubled") << QList<int>{100, 300} << QList<int>{0, 0} << 800 << QList<int>{200, 600};
    // By proportion the first would get 100; its minimum lifts it to 150 and the second has 250
    // left.
    QTest::newRow("minimum") << QList<int>{100, 300} << QList<int>{150, 0} << 400 << QList<int>{150, 250};
    // A third of 100 is no whole number. Rounding the inner edges at 33.3 and 66.7 gives 33 and
    // 67, hence lengths of 33, 34 and 33 that still add up to 100.
    QTest::newRow("three with rounding") << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << 100 << QList<int>{33, 34, 33};
}

void tst_DockSplitLayout::sharingTable()
{
    QFETCH(QList<int>, hints);
    QFETCH(QList<int>, minimums);
    QFETCH(int, span);
    QFETCH(QList<int>, expected);

    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    QList<DockPanelBase *> children;
    for (qsizetype i = 0; i < hints.size(); ++i) {
        DockWidgetPanel *panel = host.panel(QStringLiteral("P%1").arg(i), QSize(hints.at(i), 50), QSize(minimums.at(i), 0));
        // The order of these calls is the order in the split, as no insertion place is given.
        panel->setParentPanel(split);
        children.append(panel);
    }
    const int sw = host.splitterWidth();
    // With a width of 0 a missing or misplaced splitter would not show in the positions.
    QVERIFY(sw > 0);
    // The splitters come on top of the span: three children sharing 100 need 100 plus two splitter
    // widths.
    DockSplitLayoutPanelPrivate::get(split)->setPanelGeometry(QRect(0, 0, span + sw * int(hints.size() - 1), 100));
    QCOMPARE(lengths(children, true), expected);
    QVERIFY(split->isHidden()); // no window of its own
    checkSplit(split, QStringLiteral("table"));
}

void tst_DockSplitLayout::centralChildFills()
{
    Host host;
    const int sw = host.splitterWidth();
    DockWidgetPanel *left = host.panel(QStringLiteral("Left"), QSize(100, 100));
    // No target and not after it: the next panel put into the root goes to the front, before the
    // central panel that is already there.
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    left->setParentPanel(host.root());
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Left,Central]"));

    // The child holding the shown central panel takes all the others leave.
    host.layout(QRect(0, 0, 500 + sw, 300));
    // 500 are left without the splitter. Left keeps its hint of 100 and is not scaled; the central
    // panel has the other 400.
    QCOMPARE(left->width(), 100);
    QCOMPARE(host.central()->width(), 400);
    QCOMPARE(host.central()->geometry().left(), 100 + sw);

    // Hidden: it is empty and gets no place; the other takes everything.
    host.managerPrivate()->setCentralPanelVisible(false);
    // The dump marks the hidden central panel with a minus; it keeps its place in the tree.
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[Left,Central-]"));
    host.layout(QRect(0, 0, 500 + sw, 300));
    QCOMPARE(left->width(), 500 + sw);
    // A default QRect, so a rectangle left over from the layout before would fail here.
    QCOMPARE(host.central()->geometry(), QRect());
    QCOMPARE(limitsOf(host.central()).minimumSize, QSize(0, 0));

    host.managerPrivate()->setCentralPanelVisible(true);
    host.layout(QRect(0, 0, 500 + sw, 300));
    // The minimum of 60 by 60 applies while the panel is shown; hidden, it was 0 by 0.
    QCOMPARE(limitsOf(host.central()).minimumSize, QSize(60, 60));
    QCOMPARE(left->width(), 100);
    QCOMPARE(host.central()->width(), 400);
}

void tst_DockSplitLayout::nestedSplitsAtManySizes()
{
    Host host;
    // Split(H)[A, Split(V)[B, Split(H)[C, Central, D], E], F]
    DockSplitLayoutPanel *root = host.root();
    DockSplitLayoutPanel *middle = host.split(false);
    DockSplitLayoutPanel *inner = host.split(true);
    DockSplitLayoutPanelPrivate *rootPrivate = DockSplitLayoutPanelPrivate::get(root);
    // The tree is built by moving the central panel out of the root and into the inner split.
    // Middle goes in front of it first, so the root still has a child when the central panel
    // leaves.
    rootPrivate->extraInsertParam(host.central(), false);
    middle->setParentPanel(root);
    host.central()->setParentPanel(nullptr);
    host.panel(QStringLiteral("A"), QSize(120, 80), QSize(40, 0), QSize(300, Unbounded));
    // The panel just made; this relies on the engine's list ending with the newest one.
    DockPanelBase *a = host.engine()->widgetPanels().last();
    // An insertion place serves one insertion, so it has to be set again for A to land before the
    // middle split.
    rootPrivate->extraInsertParam(nullptr, false);
    a->setParentPanel(root);
    host.panel(QStringLiteral("F"), QSize(90, 80), QSize(30, 0))->setParentPanel(root);
    host.panel(QStringLiteral("B"), QSize(100, 70), QSize(0, 25))->setParentPanel(middle);
    inner->setParentPanel(middle);
    host.panel(QStringLiteral("E"), QSize(100, 150), QSize(0, 20), QSize(Unbounded, 200))->setParentPanel(middle);
    host.panel(QStringLiteral("C"), QSize(60, 50), QSize(35, 0))->setParentPanel(inner);
    // Between C and D: each of these calls appends, so their order is the order in the tree.
    host.central()->setParentPanel(inner);
    host.panel(QStringLiteral("D"), QSize(80, 50), QSize(0, 0), QSize(150, Unbounded))->setParentPanel(inner);
    QCOMPARE(dockTreeDump(root), QStringLiteral("Split(H)[A,Split(V)[B,Split(H)[C,Central,D],E],F]"));

    // Widths run up to 1380 and heights up to 984, and the small ones lie below the sum of the
    // minimums. Steps of 23 and 41 also bring up divisions that leave a remainder.
    for (int width = 0; width <= 1400; width += 23) {
        for (int height = 0; height <= 1000; height += 41) {
            host.layout(QRect(0, 0, width, height));
            if (width == 0 || height == 0)
                continue; // no valid rectangle: nothing is placed
            QCOMPARE(root->geometry(), QRect(0, 0, width, height));
            checkSplit(root, QStringLiteral("%1x%2").arg(width).arg(height));
            // A failure inside checkSplit() ends that call, not this loop; without the return the
            // remaining sizes would still be run.
            if (QTest::currentTestFailed())
                return;
        }
    }
    // With room enough, the central panel is the one that grows.
    host.layout(QRect(0, 0, 1400, 1000));
    // The other hints along the way are 120, 90, 60 and 80, 350 in all; what is left of 1400 after
    // them and the splitters is for the central panel.
    QCOMPARE(a->width(), 120);
    QVERIFY(host.central()->width() > 500);

    // The manager's margin insets the whole layout.
    host.manager->setMargin(7);
    host.layout(QRect(0, 0, 900, 700));
    // 7 off each side: 900 - 14 = 886 and 700 - 14 = 686.
    QCOMPARE(root->geometry(), QRect(7, 7, 886, 686));
    checkSplit(root, QStringLiteral("margin"));
}

// The result must depend on the rectangle alone, not on the layout before it. Were the lengths of
// one pass stored as hints for the next, rounding and limits would add up and the way back would
// differ.
void tst_DockSplitLayout::growingEqualsShrinking()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    side->setParentPanel(host.root());
    host.panel(QStringLiteral("A"), QSize(150, 100), QSize(50, 30))->setParentPanel(side);
    // The hint of 300 is above the maximum of 250, so a limit takes part in the sharing.
    host.panel(QStringLiteral("B"), QSize(150, 300), QSize(50, 30), QSize(Unbounded, 250))->setParentPanel(side);
    host.panel(QStringLiteral("C"), QSize(200, 100), QSize(80, 0))->setParentPanel(host.root());

    QList<QList<QRect>> grown;
    // 25 sizes, each three quarters as high as wide, rounded down: 150 gives 112.
    for (int size = 100; size <= 1300; size += 50) {
        host.layout(QRect(0, 0, size, size * 3 / 4));
        grown.append(geometries(host.root()));
    }
    // Starts at the last snapshot and counts both down together, so each size meets the geometry
    // recorded for that same size.
    for (int size = 1300, i = int(grown.size()) - 1; size >= 100; size -= 50, --i) {
        host.layout(QRect(0, 0, size, size * 3 / 4));
        QCOMPARE(geometries(host.root()), grown.at(i));
    }
}

void tst_DockSplitLayout::rightToLeftMirrors()
{
    // The same tree left to right and right to left: horizontal splits
    // mirror within their rectangle, vertical ones keep their order.
    auto build = [](Host &host) {
        DockSplitLayoutPanel *side = host.split(false);
        // A hint of 200 for the width; the height has none, and needs none, because the root
        // shares out widths and gives each child its full height.
        DockPanelBasePrivate::get(side)->m_dockingSize = QSize(200, -1);
        DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
        side->setParentPanel(host.root());
        host.panel(QStringLiteral("A"), QSize(150, 100))->setParentPanel(side);
        DockSplitLayoutPanel *row = host.split(true);
        DockPanelBasePrivate::get(row)->m_dockingSize = QSize(-1, 200);
        row->setParentPanel(side);
        host.panel(QStringLiteral("B"), QSize(50, 100))->setParentPanel(row);
        host.panel(QStringLiteral("C"), QSize(150, 100))->setParentPanel(row);
        host.panel(QStringLiteral("D"), QSize(120, 100))->setParentPanel(host.root());
        host.layout(QRect(0, 0, 700, 500));
    };
    Host ltr;
    build(ltr);
    Host rtl;
    // Set before the tree is built, so the mirrored layout comes from the same calls as the other
    // one.
    rtl.widget->setLayoutDirection(Qt::RightToLeft);
    build(rtl);

    const QList<DockWidgetPanel *> left = ltr.engine()->widgetPanels();
    const QList<DockWidgetPanel *> right = rtl.engine()->widgetPanels();
    QCOMPARE(left.size(), right.size());
    // Both trees are made by the same calls, so equal indexes name the same panel: A, B, C, D.
    for (qsizetype i = 0; i < left.size(); ++i) {
        const QRect l = QRect(left.at(i)->mapTo(ltr.widget.get(), QPoint(0, 0)), left.at(i)->size());
        const QRect r = QRect(right.at(i)->mapTo(rtl.widget.get(), QPoint(0, 0)), right.at(i)->size());
        // visualRect turns a rectangle over within the 700 columns: 0 to 199 become 500 to 699.
        // Rows and sizes stay.
        QCOMPARE(r, QStyle::visualRect(Qt::RightToLeft, QRect(0, 0, 700, 500), l));
    }
    QCOMPARE(rtl.central()->geometry(), QStyle::visualRect(Qt::RightToLeft, QRect(0, 0, 700, 500), ltr.central()->geometry()));
    checkSplit(rtl.root(), QStringLiteral("right to left"));
    // The preview puts a panel where the layout will.
    DockWidgetPanel *a = right.at(0);
    DockWidgetPanel *d = right.at(3);
    const QRect rect(0, 0, 700, 500);
    // A is first in the list and so stands at the right edge, whose last column is 699.
    QCOMPARE(DockSplitLayoutPanel::calculatePanelsRect(true, {a, d}, rect, a).right(), 699);
}

void tst_DockSplitLayout::emptyChildCountsForNothing()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(100, 50), QSize(30, 10));
    // Stands between A and B in the tree, where it could wrongly cost a splitter or room of its
    // own.
    DockSplitLayoutPanel *empty = host.split(false);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), QSize(100, 50), QSize(40, 20));
    a->setParentPanel(split);
    empty->setParentPanel(split);
    b->setParentPanel(split);

    const DockSplitLayoutPanelPrivate *d = DockSplitLayoutPanelPrivate::get(split);
    // A single splitter joins A and B directly, across the empty split.
    QCOMPARE(d->splitters().size(), 1);
    QCOMPARE(d->splitters().first()->firstPanel(), a);
    QCOMPARE(d->splitters().first()->secondPanel(), b);
    const int sw = host.splitterWidth();
    // Widths add up with one splitter, while the height is the larger of 10 and 20.
    QCOMPARE(limitsOf(split).minimumSize, QSize(30 + 40 + sw, 20));

    d = DockSplitLayoutPanelPrivate::get(split);
    DockSplitLayoutPanelPrivate::get(split)->setPanelGeometry(QRect(10, 10, 200 + sw, 80));
    // Relative to the split, so A begins at 0,0 although the split was placed at 10,10.
    QCOMPARE(a->geometry(), QRect(0, 0, 100, 80));
    QCOMPARE(d->splitters().first()->geometry(), QRect(100, 0, sw, 80));
    QCOMPARE(b->geometry(), QRect(100 + sw, 0, 100, 80));
    QCOMPARE(empty->geometry(), QRect());
}

void tst_DockSplitLayout::minMaxAddsUpAlongAndTightensAcross()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(false);
    host.panel(QStringLiteral("A"), QSize(50, 50), QSize(30, 10), QSize(200, 100))->setParentPanel(split);
    host.panel(QStringLiteral("B"), QSize(50, 50), QSize(45, 15), QSize(150, 300))->setParentPanel(split);
    const int sw = host.splitterWidth();
    const zvlMinMaxSize limits = limitsOf(split);
    // Across the split the larger minimum counts, 45 over 30; along it 10 and 15 add up with the
    // splitter.
    QCOMPARE(limits.minimumSize, QSize(45, 10 + 15 + sw));
    // Across, the smaller maximum counts, 150 under 200, since one width has to suit both
    // children.
    QCOMPARE(limits.maximumSize, QSize(150, 100 + 300 + sw));

    // Unbounded children along the split stay unbounded, without overflow.
    DockSplitLayoutPanel *wide = host.split(true);
    host.panel(QStringLiteral("C"), QSize(50, 50))->setParentPanel(wide);
    host.panel(QStringLiteral("D"), QSize(50, 50))->setParentPanel(wide);
    QVERIFY(limitsOf(wide).maximumSize.width() > 0);
}

void tst_DockSplitLayout::deepChangesReachTheTop()
{
    // Outer(H)[X, Mid(V)[Y, Inner(H)[Z]]]: whatever changes at the bottom
    // must show in the answers at the top, whether asked inside a layout
    // pass or outside one.
    Host host;
    const int sw = host.splitterWidth();
    DockSplitLayoutPanel *outer = host.split(true);
    DockSplitLayoutPanel *mid = host.split(false);
    DockSplitLayoutPanel *inner = host.split(true);
    host.panel(QStringLiteral("X"), QSize(50, 50), QSize(30, 10))->setParentPanel(outer);
    mid->setParentPanel(outer);
    host.panel(QStringLiteral("Y"), QSize(50, 50), QSize(20, 15))->setParentPanel(mid);
    inner->setParentPanel(mid);
    DockWidgetPanel *z = host.panel(QStringLiteral("Z"), QSize(50, 50), QSize(25, 12));
    z->setParentPanel(inner);
    const DockPanelBasePrivate *outerPrivate = DockPanelBasePrivate::get(outer);
    // Mid needs the larger of 20 and 25 in width, and 15 + 12 plus a splitter in height. X adds
    // its 30 and another splitter to the width; its height of 10 is less than Mid's and does not
    // show.
    QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 25 + sw, 15 + 12 + sw));

    {
        DockLayoutPassScope pass(host.engine(), host.engine());
        // Asking before the change matters: an answer kept for the length of the pass would be
        // stale afterwards, and the comparisons below would show it.
        QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 25 + sw, 15 + 12 + sw));
        // A child added deep inside during the pass.
        DockWidgetPanel *w = host.panel(QStringLiteral("W"), QSize(50, 50), QSize(40, 30));
        w->setParentPanel(inner);
        // Inner is now 25 + 40 and a splitter wide and 30 high, and that has to come up through
        // Mid to Outer: two splitters along the width, one in the height.
        QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 25 + 40 + 2 * sw, 15 + 30 + sw));
        // Both leave: the inner split is empty, and counts for nothing.
        w->setParentPanel(nullptr);
        z->setParentPanel(nullptr);
        QVERIFY(DockPanelBasePrivate::get(inner)->isEmpty());
        QVERIFY(!DockPanelBasePrivate::get(mid)->isEmpty());
        // Mid is down to Y, 20 by 15, with no splitter inside. X brings 30 and the one splitter
        // between the two.
        QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 20 + sw, 15));
    }
    // Asked again outside the pass, where the answer must be the same.
    QVERIFY(DockPanelBasePrivate::get(inner)->isEmpty());
    z->setParentPanel(inner);
    QVERIFY(!DockPanelBasePrivate::get(inner)->isEmpty());
    QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 25 + sw, 15 + 12 + sw));

    // The contents' own limits change without any word to the tree: a pass
    // after the change sees it, asked outside a pass it shows at once.
    QWidget *content = z->widget();
    {
        // This scope closes before the content changes; the next pass must not go on with what
        // this one found.
        DockLayoutPassScope pass(host.engine(), host.engine());
        QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 25 + sw, 15 + 12 + sw));
    }
    // The content's minimum is smaller than the panel's by the frame, so the raise is relative:
    // the panel goes from 25 by 12 to 125 by 62.
    content->setMinimumSize(content->minimumWidth() + 100, content->minimumHeight() + 50);
    QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 125 + sw, 15 + 62 + sw));
    {
        DockLayoutPassScope pass(host.engine(), host.engine());
        QCOMPARE(limitsOf(outer).minimumSize, QSize(30 + 125 + sw, 15 + 62 + sw));
    }

    QVERIFY(!outerPrivate->isEmpty());

    // Hiding the central panel empties the window's root that holds only
    // it; showing it again fills the root again.
    const DockPanelBasePrivate *rootPrivate = DockPanelBasePrivate::get(host.root());
    QVERIFY(!rootPrivate->isEmpty());
    host.managerPrivate()->setCentralPanelVisible(false);
    QVERIFY(rootPrivate->isEmpty());
    host.managerPrivate()->setCentralPanelVisible(true);
    QVERIFY(!rootPrivate->isEmpty());
}

void tst_DockSplitLayout::removedChildLeavesItsLengthToTheOthers()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(100, 50));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), QSize(200, 50));
    DockWidgetPanel *c = host.panel(QStringLiteral("C"), QSize(300, 50));
    a->setParentPanel(split);
    b->setParentPanel(split);
    c->setParentPanel(split);
    const int sw = host.splitterWidth();
    // The three hints add up to 600, so with two splitters on top each child gets its hint
    // exactly.
    DockSplitLayoutPanelPrivate::get(split)->setPanelGeometry(QRect(0, 0, 600 + 2 * sw, 50));
    QCOMPARE(lengths({a, b, c}, true), (QList<int>{100, 200, 300}));

    b->setParentPanel(nullptr);
    // The splitter that stood between b and c is gone with b.
    QCOMPARE(DockSplitLayoutPanelPrivate::get(split)->splitters().size(), 1);
    DockSplitLayoutPanelPrivate::get(split)->setPanelGeometry(QRect(0, 0, 600 + 2 * sw, 50));
    // 100 : 300 of the whole span, rounded to nearest.
    const int span = 600 + sw;
    // Adding half the divisor rounds to nearest: with a splitter of 6 the span is 606 and a
    // quarter of it 151.5; (60600 + 200) / 400 gives 152 and leaves 454 for C.
    const int first = (span * 100 + 200) / 400;
    QCOMPARE(lengths({a, c}, true), (QList<int>{first, span - first}));
    checkSplit(split, QStringLiteral("after removal"));
}

void tst_DockSplitLayout::insertionRules()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    DockSplitLayoutPanelPrivate *d = DockSplitLayoutPanelPrivate::get(split);
    const QSize hint(10, 10);
    host.panel(QStringLiteral("A"), hint)->setParentPanel(split);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), hint);
    b->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,B]"));

    // False means before the target, true after it. The place is kept until the next panel is put
    // into this split.
    d->extraInsertParam(b, false);
    host.panel(QStringLiteral("C"), hint)->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,C,B]"));
    // One insertion only: the next goes to the end again.
    host.panel(QStringLiteral("D"), hint)->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,C,B,D]"));

    d->extraInsertParam(b, true);
    host.panel(QStringLiteral("E"), hint)->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,C,B,E,D]"));

    // A target that is no child: the front without "after".
    DockWidgetPanel *stranger = host.panel(QStringLiteral("X"), hint);
    d->extraInsertParam(stranger, false);
    host.panel(QStringLiteral("F"), hint)->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[F,A,C,B,E,D]"));

    // Setting the parent a panel already has changes nothing at all.
    host.engine()->setLayoutChanged(false);
    b->setParentPanel(split);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[F,A,C,B,E,D]"));
    // Building the tree may have set the flag, hence the reset before the call; it has to be off
    // still.
    QVERIFY(!host.engine()->isLayoutChanged());
    // B has index 3 in this order. It counts as before position 4, but not as before its own
    // position or 0.
    QCOMPARE(split->beforeByPosition(b, 4), true);
    QCOMPARE(split->beforeByPosition(b, 3), false);
    QCOMPARE(split->beforeByPosition(b, 0), false);

    // Nor can a panel become its own ancestor.
    DockSplitLayoutPanel *child = host.split(false);
    child->setParentPanel(split);
    // Has to come before the call that warns. The test also fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "DockPanelBase::setParentPanel: a panel cannot be placed inside itself");
    split->setParentPanel(child);
    // The refusal leaves both links as they were. Accepting the parent would have closed a ring,
    // and a walk through the tree would not end.
    QCOMPARE(split->parentPanel(), nullptr);
    QCOMPARE(child->parentPanel(), split);
}

void tst_DockSplitLayout::replacePanelKeepsThePlace()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    const QSize hint(10, 10);
    host.panel(QStringLiteral("A"), hint)->setParentPanel(split);
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), hint);
    b->setParentPanel(split);
    host.panel(QStringLiteral("C"), hint)->setParentPanel(split);
    DockSplitLayoutPanel *replacement = host.split(false);
    // The replacement takes B's index, the middle one, even though it is empty. B ends up without
    // a parent and in no tree, and so reports itself closed.
    split->replacePanel(b, replacement);
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,Split(V)[],C]"));
    QCOMPARE(b->parentPanel(), nullptr);
    QVERIFY(b->isClosed());
}

void tst_DockSplitLayout::collapseIntoParent()
{
    Host host;
    DockSplitLayoutPanel *outer = host.split(true);
    DockSplitLayoutPanel *inner = host.split(false);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(10, 10));
    inner->setParentPanel(outer);
    a->setParentPanel(inner);
    // A, the one child of inner, moves up into outer. Inner is taken out of the tree and left
    // without children.
    DockSplitLayoutPanelPrivate::get(inner)->replaceChildToParent();
    QCOMPARE(dockTreeDump(outer), QStringLiteral("Split(H)[A]"));
    QCOMPARE(inner->parentPanel(), nullptr);
    QCOMPARE(inner->childCount(), 0);
    // The tree no longer holds it, so the test deletes it.
    delete inner;
}

void tst_DockSplitLayout::copyTakesLayoutChildrenOnly()
{
    Host host;
    DockSplitLayoutPanel *split = host.split(true);
    DockPanelBasePrivate::get(split)->m_dockingSize = QSize(250, 120);
    // Unusual numbers, set by hand so that they can be recognised in the copy.
    split->setGeometry(5, 6, 70, 80);
    host.panel(QStringLiteral("A"), QSize(10, 10))->setParentPanel(split);
    DockSplitLayoutPanel *column = host.split(false);
    column->setParentPanel(split);
    host.panel(QStringLiteral("B"), QSize(10, 10))->setParentPanel(column);
    host.split(false)->setParentPanel(split); // empty: not copied
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,Split(V)[B],Split(V)[]]"));

    // The test owns the copy. It is declared after host, so it is deleted before the window and
    // its manager go.
    std::unique_ptr<DockLayoutPanel> copy(split->createCopyInstance());
    // Widget panels stay where they are; the groups that hold them move them.
    QCOMPARE(dockTreeDump(copy.get()), QStringLiteral("Split(H)[Split(V)[]]"));
    QCOMPARE(dockTreeDump(split), QStringLiteral("Split(H)[A,Split(V)[B],Split(V)[]]"));
    QCOMPARE(copy->geometry(), QRect(5, 6, 70, 80));
    QCOMPARE(DockPanelBasePrivate::get(copy.get())->m_dockingSize, QSize(250, 120));
    // The engine must list the copy among its layout panels, so it is not just a loose object.
    QVERIFY(host.engine()->layoutPanels().contains(copy.get()));
}

void tst_DockSplitLayout::canDockRules()
{
    Host host;
    DockSplitLayoutPanel *target = host.split(true);
    DockWidgetPanel *bare = host.panel(QStringLiteral("Bare"), QSize(10, 10));
    const Zarvel::DockPanelArea areas[] = {Zarvel::LeftDockPanelArea, Zarvel::RightDockPanelArea, Zarvel::TopDockPanelArea,
                                           Zarvel::BottomDockPanelArea, Zarvel::InsideDockPanelArea};
    // A panel without restrictions may go to all five areas; no area at all is refused.
    for (Zarvel::DockPanelArea area : areas)
        QVERIFY(target->canDock(area, bare, false));
    QVERIFY(!target->canDock(Zarvel::NoDockPanelArea, bare, false));

    // A dragged group is judged by the widget panels inside it.
    DockSplitLayoutPanel *group = host.split(false);
    DockWidgetPanel *picky = host.panel(QStringLiteral("Picky"), QSize(10, 10));
    // Set on the panel inside, while the questions below are asked about the group around it.
    picky->setAllowedAreas(Zarvel::RightDockPanelArea | Zarvel::InsideDockPanelArea);
    picky->setParentPanel(group);
    QVERIFY(!target->canDock(Zarvel::LeftDockPanelArea, group, false));
    QVERIFY(target->canDock(Zarvel::RightDockPanelArea, group, false));
    QVERIFY(target->canDock(Zarvel::InsideDockPanelArea, group, false));
    QVERIFY(!target->canDock(Zarvel::NoDockPanelArea, group, false));

    // Nothing is ever dropped on the central panel.
    for (Zarvel::DockPanelArea area : areas)
        QVERIFY(!host.central()->canDock(area, bare, true));
}

void tst_DockSplitLayout::previewRectangleReachesTheFarEdge()
{
    Host host;
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(100, 10));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), QSize(300, 10));
    const int sw = host.splitterWidth();
    // Exactly room for both hints and the splitter, so nothing is scaled: A covers 100 columns
    // from 10 on, and B begins at 110 plus the splitter.
    const QRect rect(10, 20, 400 + sw, 50);
    QCOMPARE(DockSplitLayoutPanel::calculatePanelsRect(true, {a, b}, rect, a), QRect(10, 20, 100, 50));
    // The last child's far edge is the rectangle's.
    QCOMPARE(DockSplitLayoutPanel::calculatePanelsRect(true, {a, b}, rect, b),
             QRect(QPoint(10 + 100 + sw, 20), rect.bottomRight()));
    // The hints stay as they were: a preview stores nothing.
    QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize, QSize(100, 10));
}

void tst_DockSplitLayout::dropPreviewsInGlobalCoordinates()
{
    Host host;
    // Away from the screen's corner, so that a result in local coordinates is not taken for a
    // global one. The real origin is asked for later, as the window may end up elsewhere.
    host.widget->move(40, 30);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(200, 100));
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    a->setParentPanel(host.root());
    host.widget->show();
    // Fixes the layout at 800 by 600, whatever size the shown window was given.
    host.layout(QRect(0, 0, 800, 600));
    const int sw = host.splitterWidth();
    const QPoint origin = host.widget->mapToGlobal(QPoint(0, 0));

    // Below A, in a new vertical split made of A's rectangle.
    DockWidgetPanel *dragged = host.panel(QStringLiteral("Dragged"), QSize(100, 100));
    const QRect below = DockSplitLayoutPanel::calculatePanelsRectChild(a, dragged, Zarvel::BottomDockPanelArea);
    // With a splitter of 4 the remaining 596 are halved: A would keep 298 rows and the dragged
    // panel would start at row 302.
    const int upper = (600 - sw) * 100 / 200; // equal hints share equally
    QCOMPARE(below, QRect(origin + QPoint(0, upper + sw), QSize(200, 600 - upper - sw)));
    const QRect leftOf = DockSplitLayoutPanel::calculatePanelsRectChild(a, dragged, Zarvel::LeftDockPanelArea);
    // Left of A the preview begins at A's own corner and keeps its full height.
    QCOMPARE(leftOf.topLeft(), origin);
    QCOMPARE(leftOf.height(), 600);

    // Inside the root, right of A: between A and the central panel, which
    // keeps filling.
    const QRect inside = host.root()->calculatePanelsRectSelf(dragged, Zarvel::RightDockPanelArea, a);
    // A ends after 200 columns and a splitter follows. The dragged panel gets its hint of 100, and
    // the central panel gives up the room.
    QCOMPARE(inside, QRect(origin + QPoint(200 + sw, 0), QSize(100, 600)));
    // The layout itself is untouched by a preview.
    QCOMPARE(a->geometry(), QRect(0, 0, 200, 600));
    QCOMPARE(dockTreeDump(host.root()), QStringLiteral("Split(H)[A,Central]"));
}

void tst_DockSplitLayout::bestFitKeepsWhatTheUserSees()
{
    Host host;
    DockSplitLayoutPanel *side = host.split(false);
    DockPanelBasePrivate::get(side)->m_dockingSize = QSize(200, -1);
    DockSplitLayoutPanelPrivate::get(host.root())->extraInsertParam(nullptr, false);
    side->setParentPanel(host.root());
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), QSize(100, 100));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"), QSize(100, 300));
    a->setParentPanel(side);
    b->setParentPanel(side);
    // 800 without the splitter is double the hints of 100 and 300, so the shown heights differ
    // from the stored ones.
    host.layout(QRect(0, 0, 800, 800 + host.splitterWidth()));
    QCOMPARE(lengths({a, b}, false), (QList<int>{200, 600}));

    host.manager->bestFit();
    // bestFit() writes the shown length along each split into the hint: the heights of A and B
    // within side, and the width of side within the root.
    QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize.height(), 200);
    QCOMPARE(DockPanelBasePrivate::get(b)->m_dockingSize.height(), 600);
    QCOMPARE(DockPanelBasePrivate::get(side)->m_dockingSize.width(), 200);
    // Across the split the hints stay.
    QCOMPARE(DockPanelBasePrivate::get(a)->m_dockingSize.width(), 100);
}

QTEST_MAIN(tst_DockSplitLayout)
#include "tst_docksplitlayout.moc"
