// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <styleshapecontainer.h>

#include <QtCore/qrandom.h>

#include <limits>

using namespace kx;
using namespace designtest;

namespace
{

// Serves gridCountsBounded, which offers a grid size with this width and expects the stored size
// to survive.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// A layout with a fixed central area that logs the changes offered to it.
class AreaLayout : public StyleObjectLayout
{
public:
    // The log is borrowed, not owned. Every layout of one tree writes to the same list, so the
    // entries of layouts and objects keep their true order relative to each other.
    AreaLayout(StyleLayoutEngine *engine, StyleObject *object, QStringList *log)
        : StyleObjectLayout(object, engine->tree())
        , m_log(log)
    { }
    // Returns the fixed area whatever setCentralAreaRect was offered, so the expected numbers in
    // clientRect can be worked out by hand.
    QRectF centralAreaRect() const override { return area; }
    QRectF setCentralAreaRect(const QRectF &rect, ContentResizePolicy) override
    {
        // The offered rectangle is recorded and handed back without being stored. A rectangle of
        // 50 by 40 at 10, 10 gives the entry "layout central 10 10 50 40".
        m_log->append(QStringLiteral("layout central %1 %2 %3 %4")
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height()));
        return rect;
    }
    void frameChanged(bool frame) override
    {
        // The entry is written before the base class runs, because the base call makes the
        // container report its own changes. frameThroughOwnLayout depends on "layout frame 0"
        // standing ahead of those pairs.
        m_log->append(QStringLiteral("layout frame %1").arg(frame));
        StyleObjectLayout::frameChanged(frame);
    }
    void frameContentAlignmentChanged(Qt::Alignment alignment) override
    {
        // Logged ahead of the base call for the same reason as in frameChanged. Qt::AlignLeft has
        // the value 1, hence "layout alignment 1" in the test.
        m_log->append(QStringLiteral("layout alignment %1").arg(int(alignment)));
        StyleObjectLayout::frameContentAlignmentChanged(alignment);
    }
    // The origin is deliberately not 0, 0: a padding offset added to it, or taken off again, shows
    // up in the result.
    QRectF area = QRectF(10, 10, 50, 40);

private:
    QStringList *m_log;
};

// Hands out an AreaLayout for each object that needs a layout and passes on the tree's log, so the
// layouts need no log of their own.
class AreaEngine : public StyleLayoutEngine
{
public:
    AreaEngine(StyleObjectTree *tree, QStringList *log)
        : StyleLayoutEngine(tree)
        , m_log(log)
    { }
    StyleObjectLayout *createLayout(StyleObject *object) override { return new AreaLayout(this, object, m_log); }

private:
    QStringList *m_log;
};

class ContainerTree : public RecordingTree
{
public:
    // The log is a member of the base class. It is built before m_engine and destroyed after it,
    // so the pointer taken here stays valid for the whole life of the engine.
    ContainerTree()
        : m_engine(this, &log)
    { }
    // The interface asks for a mutable engine from a const method, where m_engine is const.
    // Casting that away is well defined as long as the tree itself was not declared const, which
    // holds for the trees in these tests.
    IStyleLayoutEngine *layoutEngine() const override { return const_cast<AreaEngine *>(&m_engine); }

    // Creates and names an object, then empties the log, so a test sees only what it does
    // afterwards. Anything logged earlier is lost too, so read the log before creating another
    // object. The cast to T is unchecked: T must be the class that belongs to the given type.
    // Index -1 appends, which childList relies on when it expects A, B, C.
    template <class T>
    T *object(StyleObjectID::Type type, StyleObject *parent, const QString &name)
    {
        StyleObject *o = createObject(QUuid(), QUuid(), type, StyleObjectID(parent), -1);
        o->setName(name);
        log.clear();
        return static_cast<T *>(o);
    }
    // The log is emptied a second time here because setRect reports changes after object() has
    // already cleared it.
    StyleRect *rect(StyleObject *parent, const QString &name, const QRectF &r)
    {
        auto *s = object<StyleRect>(StyleObjectID::RectType, parent, name);
        s->setRect(r);
        log.clear();
        return s;
    }

private:
    AreaEngine m_engine;
};


} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// feeds rows to the slot of the same name. Each test builds its own ContainerTree, so no objects
// or log entries pass from one test to the next.
class tst_DesignContainers : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void castsAndFactory_data();
    void castsAndFactory();
    void aspectRatioWithoutMeta();
    void frameThroughOwnLayout();
    void workspaceArtboard();
    void childList();
    void contentRectangles();
    void paddingsGrowTheContainer();
    void clientRect();
    void grid();
    void gridCountsBounded_data();
    void gridCountsBounded();
    void mask();
    void assignOwnMembers();
    void documentRectangles();
    void deletionInEveryOrder();
};

void tst_DesignContainers::defaults()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    QVERIFY(!g->hasFrame());
    QVERIFY(!g->hasClipping());
    // A width and height of -1 stand for a frame size that was never set. Switching the frame off
    // brings this value back, as frameThroughOwnLayout checks.
    QCOMPARE(g->frameSize(), QSizeF(-1, -1));
    QVERIFY(g->paddings() == StyleShapePaddings());
    // 0x84 is Qt::AlignCenter: AlignVCenter (0x80) together with AlignHCenter (0x04).
    QCOMPARE(int(g->contentAlignment()), 0x84);
    QCOMPARE(g->childCount(), 0);
    auto *a = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "a");
    // Unlike a group, an artboard starts with its frame on.
    QVERIFY(a->hasFrame());
    QVERIFY(!a->isWorkspace());
}

void tst_DesignContainers::castsAndFactory_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("artboard") << int(StyleObjectID::ArtboardType);
    QTest::newRow("group") << int(StyleObjectID::GroupType);
    QTest::newRow("compound") << int(StyleObjectID::CompoundType);
    QTest::newRow("grid") << int(StyleObjectID::GridType);
    QTest::newRow("mask") << int(StyleObjectID::MaskType);
}

void tst_DesignContainers::castsAndFactory()
{
    QFETCH(int, type);
    ContainerTree tree;
    // Calls createObject directly rather than object(), since the type is only known at run time
    // and there is no T to name.
    StyleObject *o = tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1);
    QVERIFY(o != nullptr);
    auto *c = castDerivedTo<StyleShapeContainer>(o);
    QVERIFY(c != nullptr);
    // With several base classes, each interface sits at its own address inside the object.
    // Comparing with the static_cast of the container proves that castDerivedTo returns the right
    // part of the object and not just something other than null.
    QCOMPARE(castDerivedTo<IStyleObjectContainer>(o), static_cast<IStyleObjectContainer *>(c));
    QCOMPARE(castDerivedTo<IStyleFrame>(o), static_cast<IStyleFrame *>(c));
    QCOMPARE(castDerivedTo<IStyleClient>(o), static_cast<IStyleClient *>(c));
    QCOMPARE(castDerivedTo<IStyleRoundedShape>(o), static_cast<IStyleRoundedShape *>(c));
    QCOMPARE(castDerivedTo<IStyleShapeAppearance>(o), static_cast<IStyleShapeAppearance *>(c));
    // Children go in through setParent and come out as clones.
    StyleRect *r = tree.rect(o, "r", QRectF(0, 0, 5, 5));
    QCOMPARE(o->childCount(), 1);
    QCOMPARE(r->parentObject(), o);
    StyleObject *copy = tree.cloneObject(o, nullptr, -1, true, nullptr);
    QCOMPARE(copy->type(), o->type());
    QCOMPARE(copy->childCount(), 1);
    // The child must be a new object. A copy that merely listed the original child would pass the
    // count check above but share r between two parents.
    QVERIFY(copy->getChild(0) != r);
    QVERIFY(copy->isEqual(o));
}

void tst_DesignContainers::aspectRatioWithoutMeta()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    QVERIFY(g->aspectRatio());
    g->setAspectRatio(false);
    // Switching the ratio off is ignored without a report, while switching it on below is reported
    // even though the value was already true.
    QVERIFY(tree.log.isEmpty());
    QVERIFY(g->aspectRatio());
    g->setAspectRatio(true);
    QCOMPARE(changes(tree.log), pair("g", FrameAspectRatioProperty));
}

void tst_DesignContainers::frameThroughOwnLayout()
{
    ContainerTree tree;
    auto *a = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "a");
    a->setFrameSize(QSizeF(40, 30));
    tree.log.clear();
    a->setFrame(false);
    // Five entries are compared: one from the layout, then two for the frame property and two for
    // the frame rectangle. What follows them comes from the new layout pass and is checked only by
    // its content.
    QCOMPARE(tree.log.mid(0, 5),
             QStringList({ "layout frame 0" }) + pair("a", FrameProperty) + pair("a", FrameRectProperty));
    // The layout then lays the container out again in the rectangle it had.
    QVERIFY(tree.log.contains("changed a " + bits(ContentSizeProperty | ContentForcedFlag | ContentMovedFlag)));
    // The 40 by 30 set above is gone once the frame is off.
    QCOMPARE(a->frameSize(), QSizeF(-1, -1));
    tree.log.clear();
    // Inside an update the container switches itself.
    a->beginUpdate();
    a->setFrame(true);
    a->setFrame(false);
    a->endUpdate();
    QCOMPARE(tree.log, pair("a", FrameProperty) + pair("a", FrameProperty));
    tree.log.clear();
    a->setContentAlignment(Qt::AlignLeft);
    // One layout entry plus the two entries of the property pair make three. Later entries are
    // left unchecked.
    QCOMPARE(tree.log.mid(0, 3), QStringList({ "layout alignment 1" }) + pair("a", FrameContentAlignmentProperty));
    QCOMPARE(a->contentAlignment(), Qt::AlignLeft);
}

void tst_DesignContainers::workspaceArtboard()
{
    ContainerTree tree;
    auto *a = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "a");
    a->setWorkspace(true);
    QVERIFY(!a->hasFrame());
    // A workspace refuses a frame. The empty log shows that neither this call nor setWorkspace
    // reported anything.
    a->setFrame(true);
    QVERIFY(!a->hasFrame());
    QVERIFY(tree.log.isEmpty());
    // A workspace gets no layout, so its client rectangle is empty instead of the fixed area of
    // AreaLayout.
    QVERIFY(StyleObjectLayout::getLayout(a, true) == nullptr);
    QCOMPARE(a->clientRect(), QRectF(0, 0, 0, 0));

    auto *b = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "b");
    // The position setters end up in the translation and the size setters in the frame size. The
    // content rectangle therefore keeps its origin at 0, 0 and takes only the size 30 by 20.
    b->setX(7);
    b->setY(9);
    b->setWidth(30);
    b->setHeight(20);
    QCOMPARE(b->translate(), QPointF(7, 9));
    QCOMPARE(b->frameSize(), QSizeF(30, 20));
    QCOMPARE(b->width(), 30.0);
    QCOMPARE(b->contentRect(), QRectF(0, 0, 30, 20));
}

void tst_DesignContainers::childList()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    StyleRect *a = tree.rect(g, "A", QRectF());
    StyleRect *b = tree.rect(g, "B", QRectF());
    StyleRect *c = tree.rect(g, "C", QRectF());
    // The target index counts in the finished list: moving A from 0 to 2 yields B, C, A, and the
    // return value is the new index.
    QCOMPARE(g->moveChild(0, 2), 2);
    QCOMPARE(childNames(g), QStringList({ "B", "C", "A" }));
    QCOMPARE(g->moveChild(2, 0), 0);
    QCOMPARE(childNames(g), QStringList({ "A", "B", "C" }));
    QCOMPARE(g->moveChild(1, 1), 1);
    // With three children the last valid target is 2, so 3 is refused with -1 and the list is left
    // alone.
    QCOMPARE(g->moveChild(1, 3), -1);
    QVERIFY(g->getChild(3) == nullptr && g->getChild(-1) == nullptr);
    QCOMPARE(g->insertChild(4, a), -1);
    // The list does not reject an object it already holds, so A now stands in it twice.
    QCOMPARE(g->insertChild(0, a), 0);
    QCOMPARE(childNames(g), QStringList({ "A", "A", "B", "C" }));
    // One call removes both entries of A. It only edits the list: the object itself lives on and
    // is used again below. A second call finds nothing and returns false.
    QVERIFY(g->deleteChild(a));
    QCOMPARE(childNames(g), QStringList({ "B", "C" }));
    QVERIFY(!g->deleteChild(a));
    QCOMPARE(g->childIndex(c), 1);
    QCOMPARE(g->childIndex(a), -1);
    g->addChild(a); // listed again for the tree's cleanup
    QVERIFY(b->parentObject() == g);
}

void tst_DesignContainers::contentRectangles()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    tree.rect(g, "a", QRectF(10, 10, 20, 20));
    StyleRect *b = tree.rect(g, "b", QRectF(40, 0, 10, 50));
    // The union of both children: x runs from 10 to 50 and y from 0 to 50, which gives 40 by 50 at
    // 10, 0.
    QCOMPARE(g->contentRect(), QRectF(10, 0, 40, 50));
    QCOMPARE(g->boundingRect(), QRectF(10, 0, 40, 50));

    // Framed: the frame size counts, the stroke widens the painting.
    g->beginUpdate();
    g->setFrame(true);
    g->endUpdate();
    g->setFrameSize(QSizeF(80, 30));
    StyleShapeStroke stroke;
    stroke.setSolidColor(Qt::black);
    stroke.width = 4;
    g->setStroke(stroke);
    QCOMPARE(g->contentRect(), QRectF(0, 0, 80, 30));
    // Half of the stroke width, 2, is added on each side of the children's 10, 0, 40, 50: the
    // origin moves to 8, -2 and the size grows by 4 to 44 by 54. The frame size plays no part
    // here.
    QCOMPARE(g->boundingRect(), QRectF(8, -2, 44, 54));
    // Clipping cuts the painting to the content.
    g->setClipping(true);
    // The painting spans y from -2 to 52 and the content y from 0 to 30, so 30 remain. In x, 8 to
    // 52 lies within 0 to 80 and is kept.
    QCOMPARE(g->boundingRect(), QRectF(8, 0, 44, 30));
    // Paddings grow the content, keep its origin and move the painting.
    g->beginUpdate();
    g->setPaddings(paddings(4, 2, 4, 2));
    g->endUpdate();
    // Left and right add 4 each, 80 + 8 = 88, and top and bottom add 2 each, 30 + 4 = 34. The
    // painting moves by the left and top padding, from 8, 0 to 12, 2.
    QCOMPARE(g->contentRect(), QRectF(0, 0, 88, 34));
    QCOMPARE(g->boundingRect(), QRectF(12, 2, 44, 30));
    // A hidden child no longer paints, a moved one moves the extent.
    b->setVisible(false);
    // The frame size and paddings decide the content rectangle of a framed group, so hiding a
    // child leaves it unchanged.
    QCOMPARE(g->contentRect(), QRectF(0, 0, 88, 34));
}

void tst_DesignContainers::paddingsGrowTheContainer()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    tree.rect(g, "a", QRectF(0, 0, 100, 100));
    QCOMPARE(g->contentRect(), QRectF(0, 0, 100, 100));
    tree.log.clear();
    g->setPaddings(paddings(5, 5, 5, 5));
    // 100 plus 5 on both sides gives 110, here for a group without a frame.
    QCOMPARE(g->contentRect(), QRectF(0, 0, 110, 110));
    // Only the first pair is compared, because further changes may follow when the paddings are
    // set outside an update.
    QVERIFY(changes(tree.log).mid(0, 2) == pair("g", FramePaddingsProperty));
    tree.log.clear();
    // Equal paddings count as no change and must not log anything.
    g->setPaddings(paddings(5, 5, 5, 5));
    QVERIFY(tree.log.isEmpty());
}

void tst_DesignContainers::clientRect()
{
    ContainerTree tree;
    auto *g = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "g");
    g->beginUpdate();
    g->setPaddings(paddings(4, 6, 0, 0));
    g->endUpdate();
    // The layout's area starts at 10, 10. The left padding 4 and the top padding 6 move it to 14,
    // 16, and the size stays 50 by 40.
    QCOMPARE(g->clientRect(), QRectF(14, 16, 50, 40));
    tree.log.clear();
    g->setClientRect(QRectF(14, 16, 50, 40), ContentMeasureOnly);
    // Setting is the reverse of reading: the paddings are taken off again, so the layout is
    // offered 10, 10 and not 14, 16.
    QCOMPARE(tree.log, QStringList({ "layout central 10 10 50 40" }));
    // The layout stays attached to the group until deleteLayout removes it.
    QVERIFY(g->hasLayout());
    g->deleteLayout();
    QVERIFY(!g->hasLayout());
}

void tst_DesignContainers::grid()
{
    ContainerTree tree;
    auto *grid = tree.object<StyleGrid>(StyleObjectID::GridType, nullptr, "grid");
    QCOMPARE(grid->gridSize(), QSizeF(-1, -1));
    grid->setGridSize(QSizeF(100, 50));
    grid->setGridPaddingX(5);
    // Both grid setters change the grid without a report, in contrast to setContentRect further
    // down.
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(grid->contentRect(), QRectF(0, 0, 100, 50));
    // The first child serves as the cell. Without one there is nothing to count, so both counts
    // are 0.
    QCOMPARE(grid->columns(), 0);
    QCOMPARE(grid->rows(), 0);
    tree.rect(grid, "cell", QRectF(0, 0, 30, 20));
    QCOMPARE(grid->contentRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(grid->cellRect(), QRectF(0, 0, 30, 20));
    // A column takes the cell width plus the gap, 30 + 5 = 35, and 100 / 35 is about 2.9. A row
    // takes 20, and 50 / 20 is 2.5. Both come out as 3, so a cell that fits only in part is
    // counted.
    QCOMPARE(grid->columns(), 3);
    QCOMPARE(grid->rows(), 3);
    // The result is the index of the child, or -1 when no name matches. Upper and lower case are
    // told apart.
    QCOMPARE(grid->findChildByName("cell"), 0);
    QCOMPARE(grid->findChildByName("Cell"), -1);

    grid->beginUpdate();
    grid->setPaddings(paddings(8, 0, 8, 0));
    grid->endUpdate();
    // The hint adds the paddings to the offered size: 10 + 8 + 8 = 16 wide, and 10 high since top
    // and bottom are 0.
    QCOMPARE(grid->contentSizeHint(QSizeF(10, 10)), QSizeF(16, 10));

    tree.log.clear();
    grid->setContentRect(QRectF(0, 0, 200, 60), NoResizePolicy);
    // The size of the rectangle is taken over as it is, without subtracting the paddings of 8. The
    // change is reported with no property bits.
    QCOMPARE(grid->gridSize(), QSizeF(200, 60));
    QVERIFY(changes(tree.log).contains(QStringLiteral("changing grid 0x0")));
}

void tst_DesignContainers::gridCountsBounded_data()
{
    QTest::addColumn<QSizeF>("gridSize");
    QTest::addColumn<QRectF>("cell");
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("no size") << QSizeF(-1, -1) << QRectF(0, 0, 10, 10) << 0.0 << 0 << 0;
    // A cell without width cannot fill a row, so the columns are 0 instead of a division by zero.
    // The rows are counted on their own: 100 / 10 = 10.
    QTest::newRow("cell of width 0") << QSizeF(100, 100) << QRectF(0, 0, 0, 10) << 0.0 << 0 << 10;
    // 1e6 / 0.001 would be a billion columns. The columns are limited first and use up the whole
    // allowance, which leaves a single row.
    QTest::newRow("tiny cell capped") << QSizeF(1e6, 1e6) << QRectF(0, 0, 0.001, 0.001) << 0.0
                                      << StyleGrid::MaximumCellCount << 1;
    // The limit applies to the product. The 1000 columns are kept, and the rows are cut from 1000
    // to 10.
    QTest::newRow("cells shared out") << QSizeF(1000, 1000) << QRectF(0, 0, 1, 1) << 0.0 << 1000 << 10;
    // Cell and gap add up to 10 - 20 = -10, which gives no columns. The gap is set for x only, so
    // the rows remain 10.
    QTest::newRow("negative gap past the cell") << QSizeF(100, 100) << QRectF(0, 0, 10, 10) << -20.0 << 0 << 10;
}

void tst_DesignContainers::gridCountsBounded()
{
    QFETCH(QSizeF, gridSize);
    QFETCH(QRectF, cell);
    QFETCH(double, gap);
    QFETCH(int, columns);
    QFETCH(int, rows);
    ContainerTree tree;
    auto *grid = tree.object<StyleGrid>(StyleObjectID::GridType, nullptr, "grid");
    grid->setGridSize(gridSize);
    grid->setGridPaddingX(gap);
    tree.rect(grid, "cell", cell);
    (void)grid->contentRect();
    QCOMPARE(grid->columns(), columns);
    QCOMPARE(grid->rows(), rows);
    // Widened to 64 bits before multiplying, so that a count gone wrong cannot overflow int and
    // slip under the limit.
    QVERIFY(qint64(grid->columns()) * grid->rows() <= StyleGrid::MaximumCellCount);
    // A size with a NaN in it is refused as a whole: the valid height 5 is not taken over either.
    grid->setGridSize(QSizeF(notANumber, 5));
    QCOMPARE(grid->gridSize(), gridSize);
}

void tst_DesignContainers::mask()
{
    ContainerTree tree;
    auto *m = tree.object<StyleMask>(StyleObjectID::MaskType, nullptr, "m");
    StyleRect *a = tree.rect(m, "A", QRectF(0, 0, 10, 10));
    StyleRect *b = tree.rect(m, "B", QRectF(5, 5, 10, 10));
    StyleRect *c = tree.rect(m, "C", QRectF(0, 0, 100, 100));
    m->setClipCount(2);
    // The clip count has no property bit of its own, so the change is reported as NoProperty.
    QCOMPARE(changes(tree.log), pair("m", NoProperty));
    QCOMPARE(m->clip(), QList<StyleObject *>({ a, b }));
    QCOMPARE(m->content(), QList<StyleObject *>({ c }));
    QVERIFY(m->isChildClip(b));
    QVERIFY(!m->isChildClip(c));
    // Only the two clip children count: 0 to 10 joined with 5 to 15 gives 15 by 15. The 100 by 100
    // of C does not enlarge it.
    QCOMPARE(m->contentRect(), QRectF(0, 0, 15, 15));
    // A count above the number of children makes all three of them clips and leaves no content.
    m->setClipCount(9);
    QCOMPARE(m->clip().size(), 3);
    QVERIFY(m->content().isEmpty());
    // With a negative count, clip() and content() both list all children, while isChildClip
    // answers false for them.
    m->setClipCount(-1);
    QCOMPARE(m->clip().size(), 3);
    QCOMPARE(m->content().size(), 3);
    QVERIFY(!m->isChildClip(a));
}

void tst_DesignContainers::assignOwnMembers()
{
    ContainerTree tree;
    // Both objects of a pair carry the same name, so a name cannot be what makes them differ in
    // isEqual.
    auto *g1 = tree.object<StyleGrid>(StyleObjectID::GridType, nullptr, "x");
    auto *g2 = tree.object<StyleGrid>(StyleObjectID::GridType, nullptr, "x");
    g1->setGridSize(QSizeF(10, 20));
    g1->setGridPaddingX(1);
    g1->setGridPaddingY(2);
    QVERIFY(!g2->isEqual(g1));
    // Even with NoProperty, assign copies the members that belong to the grid class itself. The
    // same is checked below for the compound, the artboard and the mask.
    g2->assign(g1, NoProperty);
    QCOMPARE(g2->gridSize(), QSizeF(10, 20));
    QCOMPARE(g2->gridPaddingY(), 2.0);
    QVERIFY(g2->isEqual(g1));

    auto *c1 = tree.object<StyleCompound>(StyleObjectID::CompoundType, nullptr, "x");
    auto *c2 = tree.object<StyleCompound>(StyleObjectID::CompoundType, nullptr, "x");
    c1->setOperation(StyleCompound::Subtract);
    QVERIFY(!c2->isEqual(c1));
    c2->assign(c1, NoProperty);
    QCOMPARE(c2->operation(), StyleCompound::Subtract);

    auto *a1 = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "x");
    auto *a2 = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, nullptr, "x");
    a1->setWorkspace(true);
    a2->assign(a1, NoProperty);
    QVERIFY(a2->isWorkspace());

    auto *m1 = tree.object<StyleMask>(StyleObjectID::MaskType, nullptr, "x");
    auto *m2 = tree.object<StyleMask>(StyleObjectID::MaskType, nullptr, "x");
    m1->setClipCount(3);
    m2->assign(m1, NoProperty);
    // Neither mask has children, so clipCount returns the stored number and does not limit it to
    // the child count.
    QCOMPARE(m2->clipCount(), 3);

    // The frame values travel with their bits only.
    auto *f1 = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "x");
    auto *f2 = tree.object<StyleGroup>(StyleObjectID::GroupType, nullptr, "x");
    f1->beginUpdate();
    f1->setFrame(true);
    f1->setPaddings(paddings(1, 2, 3, 4));
    f1->endUpdate();
    f1->setClipping(true);
    // In contrast to the members above, frame, clipping and paddings stay behind unless their bits
    // are passed.
    f2->assign(f1, NoProperty);
    QVERIFY(!f2->hasFrame() && !f2->hasClipping());
    f2->assign(f1, FrameProperty | FrameClippingProperty | FramePaddingsProperty);
    QVERIFY(f2->hasFrame() && f2->hasClipping());
    QVERIFY(f2->paddings() == paddings(1, 2, 3, 4));
}

void tst_DesignContainers::documentRectangles()
{
    ContainerTree tree;
    StyleObject *root = tree.getRoot();
    StyleObject *boards = tree.createObject(QUuid(), QUuid(), StyleObjectID::ArtboardsType, StyleObjectID(root), -1);
    QCOMPARE(boards->contentRect(), QRectF(0, 0, 0, 0));
    auto *a = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, boards, "a");
    a->setFrameSize(QSizeF(100, 50));
    a->setTranslate(QPointF(10, 20));
    // The frame size of the artboard moved by its translation. The root above the artboards
    // reports the same rectangle.
    QCOMPARE(boards->contentRect(), QRectF(10, 20, 100, 50));
    QCOMPARE(root->contentRect(), QRectF(10, 20, 100, 50));
    // A workspace counts by its children.
    auto *w = tree.object<StyleArtboard>(StyleObjectID::ArtboardType, boards, "w");
    w->setWorkspace(true);
    w->setTranslate(QPointF(-1000, -1000));
    tree.rect(w, "far", QRectF(300, 400, 10, 10));
    // The union of 10, 20 to 110, 70 with the child's 300, 400 to 310, 410 is 300 by 390. The
    // workspace's own translation of -1000 does not enter.
    QCOMPARE(boards->contentRect(), QRectF(10, 20, 300, 390));
    StyleObject *components
        = tree.createObject(QUuid(), QUuid(), StyleObjectID::ComponentsType, StyleObjectID(root), -1);
    QVERIFY(components != nullptr);
    QCOMPARE(components->contentRect(), QRectF(0, 0, 0, 0));
    // The empty rectangle of the components is left out of the union. Otherwise the root's
    // rectangle would be pulled to the origin 0, 0.
    QCOMPARE(root->contentRect(), QRectF(10, 20, 300, 390));
}

void tst_DesignContainers::deletionInEveryOrder()
{
    // Nested containers and shapes deleted in a random order: every object
    // leaves its container's list before it is freed (ASan watches).
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 20; ++round) {
        ContainerTree tree;
        QList<StyleObject *> objects;
        // The null entry stands for no parent, so some objects become roots of their own trees.
        QList<StyleObject *> containers = { nullptr };
        const StyleObjectID::Type kinds[] = { StyleObjectID::GroupType, StyleObjectID::MaskType,
                                              StyleObjectID::GridType, StyleObjectID::RectType,
                                              StyleObjectID::EllipseType };
        for (int i = 0; i < 40; ++i) {
            StyleObject *parent = containers.at(int(random.bounded(containers.size())));
            const StyleObjectID::Type type = kinds[random.bounded(5)];
            StyleObject *o = tree.createObject(QUuid(), QUuid(), type, StyleObjectID(parent), -1);
            objects.append(o);
            // Rectangles and ellipses are not offered as parents.
            if (castDerivedTo<StyleShapeContainer>(o) != nullptr)
                containers.append(o);
        }
        // A move into one's own descendant is refused.
        StyleObject *inner = containers.last();
        // The last entry is null if no container was created at all. A container without a parent
        // is skipped as well, since the check needs a real ancestor to move.
        if (inner != nullptr && inner->parentObject() != nullptr) {
            // Has to be registered before the call that warns. It also makes the warning
            // mandatory: Qt Test fails the test if the message never arrives.
            QTest::ignoreMessage(QtWarningMsg,
                                 "StyleObject::setParent: an object cannot be moved into itself or its descendants.");
            // Climbs to the outermost ancestor, so that inner may lie several levels below the
            // object being moved.
            StyleObject *top = inner;
            while (top->parentObject() != nullptr)
                top = top->parentObject();
            QVERIFY(!top->setParent(StyleObjectID(inner), -1));
        }
        QSet<StyleObject *> alive(objects.cbegin(), objects.cend());
        while (!alive.isEmpty()) {
            const QList<StyleObject *> list = alive.values();
            StyleObject *victim = list.at(int(random.bounded(list.size())));
            // The victim takes its descendants with it.
            QList<StyleObject *> gone = { victim };
            // The list grows while it is walked, so the loop goes by index and reads the size anew
            // each time. It must finish before the deletion, because afterwards the children can
            // no longer be asked.
            for (int k = 0; k < gone.size(); ++k) {
                for (int c = 0; c < gone.at(k)->childCount(); ++c)
                    gone.append(gone.at(k)->getChild(c));
            }
            // Read while the victim still exists, to check its parent's list afterwards.
            StyleObject *parent = victim->parentObject();
            tree.deleteObject(victim);
            for (StyleObject *o : gone)
                alive.remove(o);
            if (parent != nullptr)
                QCOMPARE(parent->childIndex(StyleObjectID(victim)), -1);
            // No survivor may still name a deleted object as its parent. Only survivors are asked
            // here; the deleted ones are compared by address.
            for (StyleObject *o : std::as_const(alive))
                QVERIFY(!gone.contains(o->parentObject()));
        }
    }
}

// Runs the tests with a QCoreApplication, so no window system is needed. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DesignContainers)
#include "tst_designcontainers.moc"
