// SPDX-License-Identifier: MIT
#include <graphicpainthelpers.h>
#include <graphicprimitive.h>
#include <scrollablegraphicprimitive.h>

#include "sceneprimitives.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qwidget.h>

#include <memory>
#include <random>

namespace
{
// Side length of the square root used for the painting and hit-test probes. paintProbes passes it
// as the root size, the image size and the hit-test clip, so probe points run from 0 to 99.
constexpr int SceneSize = 100;

// Paints the tree into a fresh image whose pixels match site coordinates, since painting starts at
// offset zero with a clip covering the whole image. The fill is black, a colour no scene here
// gives to a primitive, so a pixel that nothing painted differs from each expected colour.
QImage paintTree(GraphicPrimitive *root, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    root->paint(&painter, 0, 0, 0, 0, 1.0, QRegion(QRect(QPoint(0, 0), size)));
    return image;
}

// Both probe functions use these values: paintProbes_data stores them as int in the test table and
// paintProbes casts them back for buildScene.
enum Scenario
{
    HiddenChild,
    TransparentChild,
    MaskedChild,
    Overlapping,
    LoweredChild,
    ClippedByBorders,
};

// Builds the scene of one probe row under a white 100 x 100 root.
void buildScene(Scenario scenario, RecordingPrimitive *root)
{
    switch (scenario) {
    // The child "b" sits inside "a" at site pixels 10 to 19, so the probe at (12, 12) would land
    // on it if hiding "a" did not take its subtree along.
    case HiddenChild: {
        auto *a = makeChild(root, "a", nullptr, QRect(10, 10, 30, 30), Qt::red);
        makeChild(a, "b", nullptr, QRect(0, 0, 10, 10), Qt::blue);
        a->setVisibility(false);
        break;
    }
    case TransparentChild: {
        auto *a = makeChild(root, "a", nullptr, QRect(10, 10, 30, 30), Qt::red);
        makeChild(a, "b", nullptr, QRect(0, 0, 10, 10), Qt::blue);
        a->setTransparent(true);
        break;
    }
    case MaskedChild: {
        // The mask belongs to the parent and affects just the children flagged as masked. With the
        // mask at 0 to 19 and "a" at 10 to 39, "a" shows at 10 to 19. The unflagged "c" lies
        // wholly outside the mask and still has to appear.
        root->mask().setRect(QRect(0, 0, 20, 20));
        auto *a = makeChild(root, "a", nullptr, QRect(10, 10, 30, 30), Qt::red);
        a->setMasked(true);
        makeChild(root, "c", nullptr, QRect(60, 60, 30, 30), Qt::green);
        break;
    }
    case Overlapping:
    // The two scenarios share one scene in which "a" covers 10 to 39 and "b" covers 20 to 49, so
    // (25, 25) lies in both. Lowering "b" moves it ahead of "a" in the child list, and the later
    // entry ends up on top.
    case LoweredChild: {
        makeChild(root, "a", nullptr, QRect(10, 10, 30, 30), Qt::red);
        auto *b = makeChild(root, "b", nullptr, QRect(20, 20, 30, 30), Qt::green);
        if (scenario == LoweredChild)
            b->lower();
        break;
    }
    case ClippedByBorders: {
        // Child rects are relative to the client area inside the border. The client area of the
        // root is 5 to 94, so "a" spans site pixels -5 to 24 and shows from 5 on. The pen has the
        // colour of the primitive, because the probes compare a border pixel with that colour as
        // well.
        root->setBorder(5);
        root->setBorderPen(QPen(Qt::white));
        makeChild(root, "a", nullptr, QRect(-10, -10, 30, 30), Qt::red);
        // This child covers 50 to 89 in site pixels and its client area is 52 to 87. The nested
        // "c" starts at 52 + 30 = 82 and would run to 101, but is cut after 87. Hence (86, 86)
        // shows "c" and (88, 88) shows the border of "p".
        auto *p = makeChild(root, "p", nullptr, QRect(45, 45, 40, 40), Qt::yellow);
        p->setBorder(2);
        p->setBorderPen(QPen(Qt::yellow));
        makeChild(p, "c", nullptr, QRect(30, 30, 20, 20), Qt::blue);
        break;
    }
    }
}

// Searches the tree breadth first and returns the colour of the first node with the name, so names
// have to be unique within a scene. An unknown name gives an invalid QColor, which does not equal
// a painted pixel, so a mistyped row fails instead of passing.
QColor colorOf(GraphicPrimitive *root, const QString &name)
{
    QList<GraphicPrimitive *> pending{ root };
    while (!pending.isEmpty()) {
        GraphicPrimitive *p = pending.takeFirst();
        if (recorder(p)->name == name)
            return recorder(p)->color;
        pending += p->childrenGP();
    }
    return QColor();
}

// A random tree for the mapping and hit-test checks: every node paints its
// own colour over its rect, borders drawn in the same colour.
struct RandomTree
{
    // The root is kept apart from the node list: randomTrees walks the list for the mapping checks
    // and uses the root for painting and hit tests.
    std::unique_ptr<RecordingPrimitive> root;
    QList<GraphicPrimitive *> nodes;
};

// Packs the index into red and green, so 300 becomes red 44 and green 1. Colours stay distinct
// below 65536 nodes, and the deepest tree has at most 4 + 16 + 64 + 256 + 1024 = 1364 nodes
// besides the root. That lets a pixel identify its node. The fixed blue keeps them all different
// from the black image fill.
QColor nodeColor(int index)
{
    return QColor(index & 0xff, (index >> 8) & 0xff, 200);
}

// Adds one to four random children to the parent and recurses until the depth is used up. All
// values come from the one generator passed by reference, so adding, removing or moving a draw
// changes the rest of the tree for a given seed, and the sample points taken afterwards.
void grow(RandomTree &tree, GraphicPrimitive *parent, int depth, std::mt19937 &rng)
{
    if (depth == 0)
        return;
    std::uniform_int_distribution<int> count(1, 4);
    // Positions may be negative or beyond the parent, and sizes may exceed it, so many children
    // are partly or wholly clipped. Painting and hit testing have to agree on those cuts.
    std::uniform_int_distribution<int> pos(-20, 120);
    std::uniform_int_distribution<int> size(10, 140);
    std::uniform_int_distribution<int> border(0, 4);
    std::uniform_int_distribution<int> scroll(0, 40);
    std::uniform_int_distribution<int> percent(0, 99);
    const int children = count(rng);
    for (int i = 0; i < children; ++i) {
        // The size is read before the child is appended, so the first child gets 1 and index 0
        // stays free for the root. The node is also appended before its own subtree is grown,
        // which keeps the indices unique across recursion levels.
        const int index = tree.nodes.size() + 1;
        const QColor color = nodeColor(index);
        GraphicPrimitive *child;
        if (percent(rng) < 35) {
            auto *s = new RecordingScrollable(QString::number(index), nullptr, color, parent);
            s->setScrollX(scroll(rng));
            s->setScrollY(scroll(rng));
            child = s;
        } else {
            child = new RecordingPrimitive(QString::number(index), nullptr, color, parent);
        }
        tree.nodes.append(child);
        child->setRect(QRect(pos(rng), pos(rng), size(rng), size(rng)));
        child->setBorder(border(rng), border(rng), border(rng), border(rng));
        child->setBorderPen(QPen(color));
        // The fixed flags are set whether or not the parent scrolls, so the tree also contains
        // flagged children under plain primitives.
        ScrollableGraphicPrimitive::setFixedGPX(child, percent(rng) < 20);
        ScrollableGraphicPrimitive::setFixedGPY(child, percent(rng) < 20);
        if (percent(rng) < 10)
            child->setVisibility(false);
        if (percent(rng) < 10) {
            // The parent has one mask, so a later child that draws a mask replaces the area that
            // applies to siblings flagged earlier.
            parent->mask().setRect(QRect(pos(rng), pos(rng), size(rng), size(rng)));
            child->setMasked(true);
        }
        grow(tree, child, depth - 1, rng);
    }
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. Each test builds its own primitives, so none depends on what another has left
// behind.
class tst_GraphicPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void treeUpkeep();
    void raiseLower_data();
    void raiseLower();
    void geometrySetters();
    void paintProbes_data();
    void paintProbes();
    void borderWidthAndPen();
    void clipPassReachesHiddenSubtree();
    void fixedChildrenInScrolledParent();
    void randomTrees_data();
    void randomTrees();
    void printSubtree();
    void intersectLine_data();
    void intersectLine();
    void colorMixing();
    void textDocumentStaysInRect();
    void linesTextAndFocusFrames();
};

void tst_GraphicPrimitive::defaults()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    QCOMPARE(root.rect(), QRect(0, 0, 100, 50));
    QCOMPARE(root.id(), 0);
    QCOMPARE(root.opacity(), 1.0);
    QCOMPARE(root.borderLeft() + root.borderRight() + root.borderTop() + root.borderBottom(), 0);
    QCOMPARE(root.borderPen(), QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(root.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!root.hasCursor());
    QVERIFY(root.visibility());
    QVERIFY(!root.transparent());
    QVERIFY(!root.isMasked());
    QVERIFY(!root.isUpdating());
    QVERIFY(root.mask().rect().isEmpty());
    QCOMPARE(root.sizeHint(), QSize(50, 10));
    QVERIFY(!root.scrollable());
    QVERIFY(!root.embeded());
    // The flag follows the shape: going back to the arrow counts as having no cursor, although one
    // was set explicitly.
    root.setCursor(Qt::IBeamCursor);
    QVERIFY(root.hasCursor());
    root.setCursor(Qt::ArrowCursor);
    QVERIFY(!root.hasCursor());

    // The cast gives the null pointer a type, which selects the constructor taking a
    // GraphicControl pointer.
    ScrollableGraphicPrimitive scrollable(static_cast<GraphicControl *>(nullptr));
    QVERIFY(scrollable.scrollable());
    QCOMPARE(scrollable.viewSize(), QSize(100, 50));
    QCOMPARE(scrollable.scrollX(), 0);
    QCOMPARE(scrollable.overflowX(), ScrollableGraphicPrimitive::OverflowHidden);
}

void tst_GraphicPrimitive::treeUpkeep()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    auto *a = makeChild(&root, "a", nullptr, QRect());
    auto *b = makeChild(&root, "b", nullptr, QRect());
    auto *c = makeChild(a, "c", nullptr, QRect(5, 5, 10, 10));
    QCOMPARE(root.childrenGP(), (QList<GraphicPrimitive *>{ a, b }));
    QCOMPARE(c->parentGP(), a);

    // Re-parenting appends, unmasks, and keeps the rect and visibility.
    c->setMasked(true);
    c->setVisibility(false);
    c->setParentGP(&root);
    QCOMPARE(root.childrenGP(), (QList<GraphicPrimitive *>{ a, b, c }));
    QVERIFY(a->childrenGP().isEmpty());
    QVERIFY(!c->isMasked());
    QVERIFY(!c->visibility());
    QCOMPARE(c->rect(), QRect(5, 5, 10, 10));
    // The same parent again changes nothing, not even the order.
    a->setParentGP(&root);
    QCOMPARE(root.childrenGP(), (QList<GraphicPrimitive *>{ a, b, c }));

    // Deleting a child takes it out of its parent's list.
    delete b;
    QCOMPARE(root.childrenGP(), (QList<GraphicPrimitive *>{ a, c }));
    // Gives "a" a child of its own, so that deleteChildren meets a nested subtree. The pointers
    // "a" and "c" must not be used after that call.
    makeChild(a, "d", nullptr, QRect());
    root.deleteChildren();
    QVERIFY(root.childrenGP().isEmpty());

    // Clearing the mask unflags every child of the owner.
    auto *e = makeChild(&root, "e", nullptr, QRect());
    auto *f = makeChild(&root, "f", nullptr, QRect());
    e->setMasked(true);
    f->setMasked(true);
    root.mask().clear();
    QVERIFY(!e->isMasked());
    QVERIFY(!f->isMasked());
}

// "moved" is an index into the initial order a, b, c, and "order" is the expected child list from
// first to last. Raising index 1 moves "b" to the end and gives "acb". Raising the last or
// lowering the first leaves the list as it was.
void tst_GraphicPrimitive::raiseLower_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("raise");
    QTest::addColumn<QString>("order");
    QTest::newRow("raise first") << 0 << true << "bca";
    QTest::newRow("raise middle") << 1 << true << "acb";
    QTest::newRow("raise last") << 2 << true << "abc";
    QTest::newRow("lower last") << 2 << false << "cab";
    QTest::newRow("lower middle") << 1 << false << "bac";
    QTest::newRow("lower first") << 0 << false << "abc";
}

void tst_GraphicPrimitive::raiseLower()
{
    QFETCH(int, moved);
    QFETCH(bool, raise);
    QFETCH(QString, order);
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    QList<RecordingPrimitive *> kids;
    for (const char *name : { "a", "b", "c" })
        kids.append(makeChild(&root, name, nullptr, QRect()));
    if (raise)
        kids[moved]->raise();
    else
        kids[moved]->lower();
    QString result;
    for (GraphicPrimitive *p : root.childrenGP())
        result += nameOf(p);
    QCOMPARE(result, order);
    // Without a parent both are no-ops.
    root.raise();
    root.lower();
}

void tst_GraphicPrimitive::geometrySetters()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    root.setRect(QRect(5, 6, 70, 80));
    QCOMPARE(root.resizes, 1);
    // Setting an equal rect must not count as a resize. The counter goes to 1 for the first rect,
    // 2 for the new width and 3 for the new height, and the repeated width of 30 further down
    // leaves it at 3.
    root.setRect(QRect(5, 6, 70, 80));
    QCOMPARE(root.resizes, 1);
    root.setWidth(30);
    QCOMPARE(root.rect(), QRect(5, 6, 30, 80));
    root.setHeight(40);
    QCOMPARE(root.rect(), QRect(5, 6, 30, 40));
    root.setWidth(30);
    QCOMPARE(root.resizes, 3);

    // The arguments are left, right, top and bottom. For the 30 x 40 rect the client area starts
    // at (1, 3) and measures 30 - 1 - 2 = 27 by 40 - 3 - 4 = 33. It is in local coordinates, so
    // the position (5, 6) does not enter.
    root.setBorder(1, 2, 3, 4);
    QCOMPARE(root.boundedRect(), QRect(1, 3, 27, 33));
    root.setBorderColor(Qt::red);
    QCOMPARE(root.borderColor(), QColor(Qt::red));
    // Changing the colour must leave the width of the pen alone.
    QCOMPARE(root.borderPen().widthF(), 1.0);

    auto *child = makeChild(&root, "c", nullptr, QRect(0, 0, 5, 5));
    QVERIFY(child->visibleOnScreen());
    root.setVisibility(false);
    // The child keeps its own flag when an ancestor is hidden; visibleOnScreen also takes the
    // ancestors into account.
    QVERIFY(child->visibility());
    QVERIFY(!child->visibleOnScreen());
}

// The three lists of a row run in parallel: entry i of "painted" and of "hit" names the primitive
// expected at point i. They are separate because a transparent primitive is painted but lets the
// hit through to what lies below.
void tst_GraphicPrimitive::paintProbes_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QStringList>("painted");
    QTest::addColumn<QStringList>("hit");

    QTest::newRow("hidden subtree neither painted nor hit")
        << int(HiddenChild) << QList<QPoint>{ { 20, 20 }, { 12, 12 } } << QStringList{ "root", "root" }
        << QStringList{ "root", "root" };
    QTest::newRow("transparent subtree painted, not hit")
        << int(TransparentChild) << QList<QPoint>{ { 20, 20 }, { 12, 12 }, { 45, 45 } }
        << QStringList{ "a", "b", "root" } << QStringList{ "root", "root", "root" };
    QTest::newRow("masked child clipped to the mask")
        << int(MaskedChild) << QList<QPoint>{ { 15, 15 }, { 25, 25 }, { 70, 70 } } << QStringList{ "a", "root", "c" }
        << QStringList{ "a", "root", "c" };
    QTest::newRow("later sibling on top") << int(Overlapping) << QList<QPoint>{ { 25, 25 }, { 15, 15 }, { 45, 45 } }
                                          << QStringList{ "b", "a", "b" } << QStringList{ "b", "a", "b" };
    QTest::newRow("lowered sibling below") << int(LoweredChild) << QList<QPoint>{ { 25, 25 }, { 15, 15 }, { 45, 45 } }
                                           << QStringList{ "a", "a", "b" } << QStringList{ "a", "a", "b" };
    // The points sit on either side of each cut: (3, 3) is the root's border, (24, 24) the last
    // pixel of "a" and (25, 25) the first one past it.
    QTest::newRow("children clipped to the client area")
        << int(ClippedByBorders)
        << QList<QPoint>{ { 3, 3 }, { 6, 6 }, { 24, 24 }, { 25, 25 }, { 86, 86 }, { 88, 88 }, { 80, 80 } }
        << QStringList{ "root", "a", "a", "root", "c", "p", "p" }
        << QStringList{ "root", "a", "a", "root", "c", "p", "p" };
}

void tst_GraphicPrimitive::paintProbes()
{
    QFETCH(int, scenario);
    QFETCH(QList<QPoint>, points);
    QFETCH(QStringList, painted);
    QFETCH(QStringList, hit);

    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    root.setRect(QRect(0, 0, SceneSize, SceneSize));
    buildScene(Scenario(scenario), &root);
    const QImage image = paintTree(&root, QSize(SceneSize, SceneSize));
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = points.at(i);
        QCOMPARE(image.pixelColor(p), colorOf(&root, painted.at(i)));
        // The hit test gets the same zero offsets and the same area as paintTree, so both answers
        // refer to the same site point.
        QCOMPARE(nameOf(root.hitTest(p, 0, 0, 0, 0, QRect(0, 0, SceneSize, SceneSize))), hit.at(i));
    }
}

void tst_GraphicPrimitive::borderWidthAndPen()
{
    RecordingPrimitive root("root", nullptr, Qt::yellow, nullptr, nullptr);
    root.setRect(QRect(0, 0, 40, 40));
    // The border is wider than its pen on purpose, which separates the space reserved for the
    // border from the line drawn in it.
    root.setBorder(3);
    root.setBorderPen(QPen(Qt::red, 1));
    auto *child = makeChild(&root, "c", nullptr, QRect(0, 0, 5, 5), Qt::green);
    QCOMPARE(root.boundedRect(), QRect(3, 3, 34, 34));

    const QImage image = paintTree(&root, QSize(40, 40));
    // One-pixel line at the outer edge of each side; the rest of the border
    // strip is the primitive's own painting.
    for (const QPoint &p : { QPoint(0, 20), QPoint(39, 20), QPoint(20, 0), QPoint(20, 39) })
        QCOMPARE(image.pixelColor(p), QColor(Qt::red));
    for (const QPoint &p : { QPoint(1, 20), QPoint(2, 20), QPoint(38, 20), QPoint(20, 2), QPoint(20, 37) })
        QCOMPARE(image.pixelColor(p), QColor(Qt::yellow));
    // The child starts at the client origin (3, 3) and is 5 pixels wide, so it ends at 7 and the
    // root shows again at 8.
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::green));
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::green));
    QCOMPARE(image.pixelColor(8, 8), QColor(Qt::yellow));
    QCOMPARE(root.hitTest(QPoint(3, 3), 0, 0, 0, 0, QRect(0, 0, 40, 40)), child);
    QCOMPARE(root.hitTest(QPoint(2, 2), 0, 0, 0, 0, QRect(0, 0, 40, 40)), &root);

    // No side selected: nothing drawn.
    QImage blank(10, 10, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    GraphicPrimitive::drawBorderPrimitive(painter, QPen(Qt::red), blank.rect(), blank.rect(), 0, 0, 0, 0);
    painter.end();
    QCOMPARE(blank.pixelColor(0, 0), QColor(Qt::white));
}

void tst_GraphicPrimitive::clipPassReachesHiddenSubtree()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    root.setRect(QRect(0, 0, 100, 100));
    auto *a = makeChild(&root, "a", nullptr, QRect(10, 10, 30, 30));
    auto *b = makeChild(a, "b", nullptr, QRect(0, 0, 10, 10));
    auto *c = makeChild(&root, "c", nullptr, QRect(50, 50, 80, 80));
    a->setVisibility(false);
    // Without a painter the pass distributes clip regions and paints nothing, as the zero sum of
    // paint counters at the end confirms. Hidden primitives are still visited and receive an empty
    // clip, so they learn that they cannot be seen.
    root.paint(nullptr, 0, 0, 0, 0, 1.0, QRegion(0, 0, 100, 100));
    QCOMPARE(a->clips, 1);
    QCOMPARE(b->clips, 1);
    QVERIFY(a->lastClip.isEmpty());
    QVERIFY(b->lastClip.isEmpty());
    // The clip of a visible child is in its outer coordinates, cut by the
    // parent's client area.
    QCOMPARE(c->lastClip, QRegion(0, 0, 50, 50));
    QCOMPARE(root.paints + a->paints + b->paints, 0);
}

void tst_GraphicPrimitive::fixedChildrenInScrolledParent()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    root.setRect(QRect(0, 0, 100, 100));
    auto *panel = new RecordingScrollable("panel", nullptr, Qt::gray, static_cast<GraphicPrimitive *>(&root));
    panel->setRect(QRect(10, 10, 80, 80));
    panel->setBorder(1);
    panel->setBorderPen(QPen(Qt::gray));
    auto *fixed = new RecordingPrimitive("fixed", nullptr, Qt::red, static_cast<GraphicPrimitive *>(panel));
    fixed->setRect(QRect(0, 10, 10, 10));
    auto *moving = new RecordingPrimitive("moving", nullptr, Qt::blue, static_cast<GraphicPrimitive *>(panel));
    moving->setRect(QRect(20, 20, 10, 10));
    ScrollableGraphicPrimitive::setFixedGPX(fixed, true);
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(fixed));
    QVERIFY(!ScrollableGraphicPrimitive::isGPFixedY(fixed));
    panel->setScrollX(15);
    panel->setScrollY(5);

    // The fixed child keeps its x but follows the vertical offset.
    QCOMPARE(fixed->mapToSite(QPoint(0, 0)), QPoint(11, 16));
    QCOMPARE(moving->mapToSite(QPoint(0, 0)), QPoint(16, 26));
    const QImage image = paintTree(&root, QSize(100, 100));
    QCOMPARE(image.pixelColor(11, 16), QColor(Qt::red));
    QCOMPARE(image.pixelColor(16, 26), QColor(Qt::blue));
    // The moving child covers x 16 to 25 and y 26 to 35, so (36, 36) is bare panel, and (25, 35)
    // below is the last pixel of the child.
    QCOMPARE(image.pixelColor(36, 36), QColor(Qt::gray));
    const QRect clip(0, 0, 100, 100);
    QCOMPARE(root.hitTest(QPoint(11, 17), 0, 0, 0, 0, clip), fixed);
    QCOMPARE(root.hitTest(QPoint(25, 35), 0, 0, 0, 0, clip), moving);
    QCOMPARE(root.hitTest(QPoint(36, 36), 0, 0, 0, 0, clip), panel);

    // Event coordinates of a scrollable include its own offsets; the viewport
    // mappings invert each other.
    QCOMPARE(panel->translateToSiteRect(panel->rect()).topLeft(), QPoint(-5, 5));
    QCOMPARE(panel->mapViewportFromSite(panel->mapViewportToSite(QPoint(7, 9))), QPoint(7, 9));
    QCOMPARE(panel->translateFromSiteRect(panel->translateToSiteRect(QRect(1, 2, 3, 4))), QRect(1, 2, 3, 4));
}

void tst_GraphicPrimitive::randomTrees_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("seed");
    for (int depth = 1; depth <= 5; ++depth) {
        for (int seed : { 1, 2, 3 })
            QTest::addRow("depth %d seed %d", depth, seed) << depth << seed * 101 + depth;
    }
}

// Checks painting, hit testing and coordinate mapping against each other instead of against fixed
// results. Since every node has its own colour, the pixel at a point names the primitive painted
// on top, and the hit test has to return the same one.
void tst_GraphicPrimitive::randomTrees()
{
    QFETCH(int, depth);
    QFETCH(int, seed);
    constexpr int Size = 300;
    std::mt19937 rng(seed);
    RandomTree tree;
    tree.root = std::make_unique<RecordingPrimitive>("0", nullptr, nodeColor(0), nullptr, nullptr);
    tree.root->setRect(QRect(0, 0, Size, Size));
    grow(tree, tree.root.get(), depth, rng);

    // The range goes 50 beyond the root on both sides, because the mappings have to invert each
    // other for points outside the node as well.
    std::uniform_int_distribution<int> coordinate(-50, 350);
    for (GraphicPrimitive *node : std::as_const(tree.nodes)) {
        for (int i = 0; i < 20; ++i) {
            const QPoint p(coordinate(rng), coordinate(rng));
            QCOMPARE(node->mapFromSite(node->mapToSite(p)), p);
            QCOMPARE(node->mapViewportFromSite(node->mapViewportToSite(p)), p);
        }
    }

    const QImage image = paintTree(tree.root.get(), QSize(Size, Size));
    std::uniform_int_distribution<int> inside(0, Size - 1);
    for (int i = 0; i < 3000; ++i) {
        const QPoint site(inside(rng), inside(rng));
        GraphicPrimitive *hit = tree.root->hitTest(site, 0, 0, 0, 0, QRect(0, 0, Size, Size));
        // The root fills the whole sampled area, so there is a hit at every point, if only the
        // root itself.
        QVERIFY(hit);
        SceneRecorder *node = recorder(hit);
        if (image.pixelColor(site) != node->color)
            QFAIL(qPrintable(QStringLiteral("at (%1, %2) painted %3, hit %4")
                                 .arg(site.x())
                                 .arg(site.y())
                                 .arg(image.pixelColor(site).name(), node->name)));
        // The event coordinates the control hands the hit primitive lead back
        // to the same site point through its viewport mapping.
        const QPoint event = site - hit->translateToSiteRect(hit->rect()).topLeft();
        QCOMPARE(hit->mapViewportToSite(event), site);
    }
}

void tst_GraphicPrimitive::printSubtree()
{
    RecordingPrimitive root("root", nullptr, Qt::white, nullptr, nullptr);
    root.setRect(QRect(0, 0, 100, 100));
    auto *a = makeChild(&root, "a", nullptr, QRect(30, 30, 20, 20), Qt::red);
    makeChild(a, "b", nullptr, QRect(5, 5, 5, 5), Qt::green);
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Printing puts the primitive at the painter's origin: its position (30, 30) is left out, or
    // nothing would fall into the 20 x 20 image. Its child keeps its offset and covers 5 to 9,
    // which is why (7, 7) is green.
    a->print(painter);
    painter.end();
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(image.pixelColor(7, 7), QColor(Qt::green));
    QCOMPARE(image.pixelColor(19, 19), QColor(Qt::red));
}

// The rows use the rect (0, 0, 10, 10). Clipped ends land on x or y = 10, the position plus the
// size, not on 9, the value QRect::right() returns.
void tst_GraphicPrimitive::intersectLine_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QLineF>("expected");
    const QLineF null;
    QTest::newRow("both inside") << QLineF(1, 1, 5, 5) << true << QLineF(1, 1, 5, 5);
    // 9.9 is truncated to 9 and so counts as inside, and the line keeps its fractional ends.
    QTest::newRow("ends truncated before the test") << QLineF(1, 1, 9.9, 9.9) << true << QLineF(1, 1, 9.9, 9.9);
    QTest::newRow("second past the right edge") << QLineF(2, 5, 20, 5) << true << QLineF(2, 5, 10, 5);
    QTest::newRow("second below") << QLineF(5, 5, 5, 20) << true << QLineF(5, 5, 5, 10);
    QTest::newRow("first past the left edge") << QLineF(-5, 5, 5, 5) << true << QLineF(0, 5, 5, 5);
    QTest::newRow("first above") << QLineF(5, -5, 5, 5) << true << QLineF(5, 0, 5, 5);
    // The right edge always replaces the second point.
    QTest::newRow("first past the right edge") << QLineF(20, 5, 5, 5) << true << QLineF(20, 5, 10, 5);
    // With both ends outside, the result is false and the line is reset to null, even when it
    // passes through the rect.
    QTest::newRow("both outside, crossing") << QLineF(-5, 5, 20, 5) << false << null;
    QTest::newRow("both outside, apart") << QLineF(-5, -5, -1, -1) << false << null;
}

void tst_GraphicPrimitive::intersectLine()
{
    QFETCH(QLineF, line);
    QFETCH(bool, result);
    QFETCH(QLineF, expected);
    // The line is changed in place, so this call has to come before the comparison with the
    // expected line.
    QCOMPARE(zvl_intersect_line(line, QRect(0, 0, 10, 10)), result);
    QCOMPARE(line, expected);
}

void tst_GraphicPrimitive::colorMixing()
{
    // Each channel, alpha included, is the average rounded down: (10 + 21) / 2 gives 15 and (255 +
    // 100) / 2 gives 177.
    QCOMPARE(zvl_qcolor_mix_rgb(QColor(10, 20, 30, 255), QColor(21, 40, 61, 100)), QColor(15, 30, 45, 177));
    const QColor grey = zvl_qcolor_mix_cmy(Qt::white, Qt::black);
    // QColor stores components as scaled integers, so one half is not exact and the checks need a
    // small tolerance.
    QVERIFY(qAbs(grey.blackF() - 0.5) < 0.001);
    QVERIFY(qAbs(grey.red() - 128) <= 1);
    const QColor cyanYellow = zvl_qcolor_mix_cmy(QColor::fromCmykF(1, 0, 0, 0), QColor::fromCmykF(0, 0, 1, 0));
    QVERIFY(qAbs(cyanYellow.cyanF() - 0.5) < 0.001);
    QVERIFY(qAbs(cyanYellow.yellowF() - 0.5) < 0.001);
    QVERIFY(cyanYellow.magentaF() < 0.001);
}

void tst_GraphicPrimitive::textDocumentStaysInRect()
{
    QTextDocument document;
    // The text is far wider and taller than the 40 x 30 target, so drawing without a clip would
    // leave marks outside it.
    document.setHtml("<p style='font-size:40px'>WWWWWWWWWWWWWWWWWWWW</p>");
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect rect(10, 10, 40, 30);
    zvl_QTextDocument_draw(painter, &document, QPalette(), rect);
    painter.end();
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool changed = image.pixel(x, y) != qRgb(255, 255, 255);
            if (!rect.contains(x, y))
                QVERIFY2(!changed, qPrintable(QStringLiteral("drawn at (%1, %2)").arg(x).arg(y)));
            inside = inside || changed;
        }
    }
    // Makes sure something was drawn at all; otherwise a function that draws nothing would pass
    // the loop above.
    QVERIFY(inside);
}

void tst_GraphicPrimitive::linesTextAndFocusFrames()
{
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The half coordinates run the line through the pixel centres of row 35.
    zvl_draw_line(painter, QLineF(0.5, 35.5, 59.5, 35.5));
    zvl_draw_text(painter, "WW", QRect(0, 0, 30, 20), Qt::AlignLeft | Qt::AlignTop, true);
    QWidget widget;
    zvl_draw_focus_frame(painter, Qt::white, QRect(35, 5, 20, 20), &widget);
    painter.end();
    QCOMPARE(image.pixelColor(30, 35), QColor(Qt::black));
    bool text = false;
    bool frame = false;
    // Stops above the line in row 35, so each changed pixel found here has to belong to the text
    // area or to the frame area. A change anywhere else fails at once.
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool changed = image.pixel(x, y) != qRgb(255, 255, 255);
            if (changed && x < 30 && y < 20)
                text = true;
            else if (changed && QRect(35, 5, 20, 20).contains(x, y))
                frame = true;
            else
                QVERIFY2(!changed, qPrintable(QStringLiteral("drawn at (%1, %2)").arg(x).arg(y)));
        }
    }
    // The pixels depend on font and style, so it is enough that each area has at least one changed
    // pixel.
    QVERIFY(text);
    QVERIFY(frame);
}

// Creates the application object before the tests run, which the QWidget in the last test needs.
// The moc output is included below because the Q_OBJECT class is defined in a source file rather
// than a header.
QTEST_MAIN(tst_GraphicPrimitive)
#include "tst_graphicprimitive.moc"
