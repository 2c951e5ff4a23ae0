// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleinterfaces.h>
#include <styleobjectcontainer.h>
#include <styleobjectlink.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <stylepathshapes.h>
#include <styleshapecontainer.h>
#include <styletext.h>

#include <QtCore/qrandom.h>

using namespace kx;

namespace
{

// A tree that writes down the hooks the factory and cloning call.
class LogTree : public StyleObjectTree
{
public:
    // The entry gives the type number because a freshly made object has no name yet. A new group
    // logs "created 15".
    void objectCreated(StyleObject *o) override { log.append(QStringLiteral("created %1").arg(o->type())); }
    void objectCloning(const StyleObject *s, StyleObject *c) override
    {
        // The source is known by its name, while the clone can only be told by its type, because
        // this hook runs before the name is copied. Cloning a group named g gives "cloning g 15".
        log.append(QStringLiteral("cloning %1 %2").arg(s->name()).arg(c->type()));
    }
    void objectCloned(const StyleObject *s, StyleObject *) override
    {
        log.append(QStringLiteral("cloned %1").arg(s->name()));
    }
    QStringList log;
};

// Writes down the per-object callbacks of one cloneObject call in the order they come. The clone's
// own name goes into each entry, so the log also shows whether the attributes had been copied by
// then.
class LogHandler : public ICloneObjectHandler
{
public:
    void afterAssign(const StyleObject *s, StyleObject *c) override { note("afterAssign", s, c); }
    void beforeAssign(const StyleObject *s, StyleObject *c) override { note("beforeAssign", s, c); }
    void afterChildren(const StyleObject *s, StyleObject *c) override { note("afterChildren", s, c); }
    void note(const char *what, const StyleObject *s, const StyleObject *c)
    {
        // The clone has its name only after the assignment.
        log.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(what), s->name(), c->name()));
    }
    QStringList log;
};

// Flattens a subtree into text so that two trees can be compared with one QCOMPARE. Each object
// gives a line indented by its depth: a rectangle r one level down with content 10,10 and size 40
// by 30 reads " 9 r 10,10 40x30". Opacity is not written, so a test that cares about it has to
// compare it separately.
QStringList shapeOf(const StyleObject *o, int depth = 0)
{
    QStringList lines;
    const QRectF r = o->contentRect();
    lines.append(QStringLiteral("%1%2 %3 %4,%5 %6x%7")
                     .arg(QString(depth, QLatin1Char(' ')))
                     .arg(o->type())
                     .arg(o->name())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height()));
    // The active state is no child and would not show in the lines otherwise. This extra line
    // follows the component's own line and comes before those of its children.
    if (const StyleComponent *c = castDerivedTo<StyleComponent>(o))
        lines.append(QStringLiteral("active %1").arg(c->activeStateIndex()));
    // A leaf answers -1 as its child count, so the loop body does not run for it and the recursion
    // ends there.
    for (int i = 0; i < o->childCount(); ++i)
        lines += shapeOf(o->getChild(i), depth + 1);
    return lines;
}

// Builds a component named button with three named states. The last one is made active, so a clone
// that fell back to the first state would differ in shapeOf.
StyleComponent *componentWithStates(StyleObjectTree &tree, StyleObject *parent)
{
    auto *c = static_cast<StyleComponent *>(tree.createComponent(QUuid(), StyleObjectID(parent), QUuid()));
    c->setName(QStringLiteral("button"));
    for (const char *name : { "Default", "Hover", "Pressed" }) {
        // Index -1 adds the state behind the existing ones, so the states keep the order of the
        // name list: Default 0, Hover 1, Pressed 2.
        StyleComponentState *s = c->createState(QUuid(), QUuid(), -1);
        s->setName(QLatin1String(name));
    }
    // Has to follow the loop, since index 2 exists only once the third state has been made.
    c->setActiveStateIndex(2);
    return c;
}

// Where a point of the root lands in an object's own coordinates, found by
// composing the transforms from the object up (the tree searches down).
bool pointIn(const StyleObject *object, const QPointF &rootPoint, QPointF &local)
{
    // Starts as the identity and collects one transform per level. The walk ends at the object
    // without a parent, so the root's own transform takes no part.
    QTransform toRoot;
    for (const StyleObject *o = object; o->parentObject() != nullptr; o = o->parentObject()) {
        // QTransform applies the left factor first, so the object's own transform must stand left
        // of its ancestors'. With plain moves of (5,0) for the object and (320,0) for its board,
        // and no paddings, the root point (335,10) comes back as (10,10).
        toRoot = toRoot * o->localTransform(true);
        const StyleObject *parent = o->parentObject();
        const StyleObject *framed = parent;
        // The paddings move a child inside its frame. They go in after the child's transform and
        // before the frame's own, which the next round of the loop adds.
        if (const IStyleFrame *frame = castDerivedTo<IStyleFrame>(framed))
            toRoot = toRoot * QTransform::fromTranslate(frame->paddings().left, frame->paddings().top);
    }
    bool invertible = false;
    // A transform that flattens the object, such as a scale by zero, has no inverse. The function
    // then answers false and leaves local as it was.
    const QTransform back = toRoot.inverted(&invertible);
    if (!invertible)
        return false;
    local = back.map(rootPoint);
    return true;
}

// A hidden shape hides everything below it, so the walk goes from the object up through all its
// ancestors. Objects that are not shapes have no visibility and are passed over.
bool shownInTree(const StyleObject *o)
{
    for (; o != nullptr; o = o->parentObject()) {
        if (const StyleShape *s = castDerivedTo<StyleShape>(o); s != nullptr && !s->isVisible())
            return false;
    }
    return true;
}

// Brute force for filter 0: the first leaf, in depth-first child order,
// whose content holds the point.
const StyleObject *referenceLeafAt(const StyleObject *object, const QPointF &rootPoint)
{
    // Leaves answer -1 as their child count.
    if (castDerivedTo<IStyleObjectContainer>(object) == nullptr) {
        // The point is judged in the object's own coordinates, so a rotated rectangle is tested
        // exactly and not by its upright bounds. What counts is the content rectangle: for an
        // ellipse its corners count as well, and a stroke outside the content does not.
        QPointF local;
        if (shownInTree(object) && pointIn(object, rootPoint, local) && object->contentRect().contains(local))
            return object;
        return nullptr;
    }
    // Where leaves overlap, the one met first wins, so a lower child index beats a higher one, and
    // a whole branch is searched before the next sibling.
    for (int i = 0; i < object->childCount(); ++i) {
        const StyleObject *child = object->getChild(i);
        // What lies in the components container is a definition and not part of the picture being
        // hit, so the search leaves that branch out.
        if (child->type() == StyleObjectID::ComponentsType)
            continue;
        if (const StyleObject *hit = referenceLeafAt(child, rootPoint))
            return hit;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds factory from
// factory_data. Each test builds its own tree, so no state passes from one to the next.
class tst_DesignTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factory_data();
    void factory();
    void typedCreation();
    void documentContainers();
    void updateBracket();
    void cloneComponent();
    void cloneHooksAndHandler();
    void cloneLinks();
    void hitTestRules();
    void randomOperations();
};

void tst_DesignTree::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    // Covers the valid numbers and both sides of the range: 17 of the 22 types are made, while -1,
    // 0, 5, 19 and 20 give null.
    for (int type = -1; type <= 20; ++type)
        QTest::addRow("%d", type) << type << (type >= 1 && type <= 18 && type != 5);
}

void tst_DesignTree::factory()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    LogTree tree;
    StyleObject *o = tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1);
    QCOMPARE(o != nullptr, made);
    if (!made) {
        // A refused type must not reach the objectCreated hook either.
        QVERIFY(tree.log.isEmpty());
        return;
    }
    QCOMPARE(int(o->type()), type);
    QCOMPARE(tree.log, QStringList{ QStringLiteral("created %1").arg(type) });
    QVERIFY(o->uuid().isNull());
    // Types 1 to 3 exist once per tree, so a second request must not build a second object.
    if (type <= StyleObjectID::ArtboardsType) {
        // The document singletons: asked again, the same object, announced again.
        QCOMPARE(tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1), o);
        // One object, but two "created" entries: a listener must not take the hook as proof of a
        // new object.
        QCOMPARE(tree.log.size(), 2);
    } else {
        StyleObject *other
            = tree.createObject(QUuid::createUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1);
        QVERIFY(other != o);
        // Made without a parent, so the test deletes it itself.
        tree.deleteObject(other);
    }
    if (type == StyleObjectID::TextType) {
        auto *t = static_cast<StyleText *>(o);
        QCOMPARE(int(t->getFrame().type), int(StyleTextFrame::Area));
        // 0x84 is 0x04 for hcenter together with 0x80 for vcenter, so new text is centred both
        // ways.
        QCOMPARE(int(t->attributes().alignment.toInt()), 0x84);
    }
    // The singletons stay with the tree. Any other type was made without a parent here and is
    // deleted by hand.
    if (type != StyleObjectID::RootType && type > StyleObjectID::ArtboardsType)
        tree.deleteObject(o);
}

void tst_DesignTree::typedCreation()
{
    LogTree tree;
    // The parent is given as an id built from the object itself. Objects keep no uuid, so a parent
    // could not be looked up by one.
    StyleObject *group = tree.createGroup(QUuid(), StyleObjectID(tree.getRoot()));
    QCOMPARE(group->parentObject(), tree.getRoot());
    using Create = StyleObject *(StyleObjectTree::*)(const QUuid &, StyleObjectID);
    // Creators sharing the signature of uuid and parent, each with the type number it must give.
    // createComponent takes a further argument and createArtboard takes no parent, so both are
    // checked after the loop.
    const QList<std::pair<Create, int>> rows = {
        { &StyleObjectTree::createGroup, 15 },   { &StyleObjectTree::createCompound, 16 },
        { &StyleObjectTree::createGrid, 17 },    { &StyleObjectTree::createLink, 4 },
        { &StyleObjectTree::createMask, 18 },    { &StyleObjectTree::createRect, 9 },
        { &StyleObjectTree::createLine, 10 },    { &StyleObjectTree::createPolygon, 12 },
        { &StyleObjectTree::createEllipse, 11 }, { &StyleObjectTree::createPath, 13 },
        { &StyleObjectTree::createText, 14 },
    };
    for (int i = 0; i < rows.size(); ++i) {
        StyleObject *o = (tree.*rows.at(i).first)(QUuid::createUuid(), StyleObjectID(group));
        QVERIFY(o != nullptr);
        QCOMPARE(int(o->type()), rows.at(i).second);
        QCOMPARE(o->parentObject(), group);
        // New objects go to the end of the parent's children, so the object of row i is child i.
        QCOMPARE(group->getChild(i), o);
    }
    StyleObject *component = tree.createComponent(QUuid(), StyleObjectID(tree.getComponents()), QUuid::createUuid());
    QCOMPARE(int(component->type()), 7);
    QCOMPARE(component->parentObject(), tree.getComponents());
    // An artboard always goes to the artboards container.
    StyleObject *board = tree.createArtboard(QUuid());
    QCOMPARE(int(board->type()), 8);
    QCOMPARE(board->parentObject(), tree.getArtboards());
    // The answer is -1 although the tree holds objects by now, so it must not be read as a count.
    QCOMPARE(tree.objectCount(), -1);
}

void tst_DesignTree::documentContainers()
{
    LogTree tree;
    // getComponents makes the container when there is none and returns the same one afterwards.
    // components() only looks and may answer null.
    StyleObject *components = tree.getComponents();
    QCOMPARE(int(components->type()), 2);
    QCOMPARE(components->parentObject(), tree.getRoot());
    QCOMPARE(tree.getComponents(), components);
    QCOMPARE(tree.getTheme()->themeCount(), 1);
    QCOMPARE(tree.getTheme()->themeName(0), QString());
    StyleObject *artboards = tree.getArtboards();
    QCOMPARE(artboards->parentObject(), tree.getRoot());
    // The tree has to forget its pointer along with the container, or components() would hand out
    // a deleted object.
    tree.deleteObject(components);
    QVERIFY(tree.components() == nullptr);
    // A new container is made on demand, and it is empty: nothing of the deleted one returns. The
    // artboards container is not touched by this.
    StyleObject *again = tree.getComponents();
    QVERIFY(again != nullptr);
    QCOMPARE(again->childCount(), 0);
    QCOMPARE(tree.getArtboards(), artboards);
    tree.clear();
    // Asked through the accessors that only look, because getComponents and getArtboards would
    // make the containers again and spoil the childCount check on the root.
    QVERIFY(tree.components() == nullptr && tree.artboards() == nullptr);
    QCOMPARE(tree.getRoot()->childCount(), 0);
}

void tst_DesignTree::updateBracket()
{
    // The bracket behaves like a counter that is updating while above zero. The calls below take
    // it through 1, 2, 1, 0, -1 and 0.
    StyleObjectTree tree;
    QVERIFY(!tree.isUpdating());
    tree.beginUpdate();
    tree.beginUpdate();
    tree.endUpdate();
    QVERIFY(tree.isUpdating());
    tree.endUpdate();
    QVERIFY(!tree.isUpdating());
    // One end too many is remembered and not cut off at zero. The next beginUpdate only makes up
    // for it, so the tree is still not updating after it.
    tree.endUpdate();
    QVERIFY(!tree.isUpdating());
    tree.beginUpdate();
    QVERIFY(!tree.isUpdating());
}

void tst_DesignTree::cloneComponent()
{
    LogTree tree;
    StyleComponent *c = componentWithStates(tree, tree.getComponents());
    // Set on a state that is neither the first nor the active one, to prove that each state's own
    // attributes are copied.
    c->getState(1)->setOpacity(0.25);
    const QStringList source = shapeOf(c);
    // Index -1 puts the clone last, here as child 1 behind its source, and true copies the content
    // along with the object.
    StyleObject *deep = tree.cloneObject(c, tree.getComponents(), -1, true, nullptr);
    QCOMPARE(shapeOf(deep), source);
    auto *dc = static_cast<StyleComponent *>(deep);
    QCOMPARE(dc->getStateCount(), 3);
    QCOMPARE(dc->getStateName(1), QStringLiteral("Hover"));
    QCOMPARE(dc->getState(1)->opacity(), 0.25);
    QCOMPARE(dc->activeStateIndex(), 2);
    QCOMPARE(tree.getComponents()->getChild(1), deep);
    // With false only the component's own attributes are copied: the name is there, the states are
    // not. The null parent leaves the clone outside the document, so it is deleted by hand below.
    auto *shallow = static_cast<StyleComponent *>(tree.cloneObject(c, nullptr, -1, false, nullptr));
    QCOMPARE(shallow->getStateCount(), 0);
    QCOMPARE(shallow->name(), QStringLiteral("button"));
    QVERIFY(shallow->parentObject() == nullptr);
    tree.deleteObject(shallow);
    // Into another tree: the same structure.
    LogTree other;
    // The receiving tree does the cloning. The objects made must belong to it all the way down,
    // which is why a state's tree is checked as well as the component's.
    StyleObject *across = other.cloneObject(c, other.getComponents(), 0, true, nullptr);
    QCOMPARE(shapeOf(across), source);
    QCOMPARE(across->tree(), &other);
    QCOMPARE(static_cast<StyleComponent *>(across)->getState(0)->tree(), &other);
}

void tst_DesignTree::cloneHooksAndHandler()
{
    LogTree tree;
    StyleObject *group = tree.createGroup(QUuid(), StyleObjectID(tree.getRoot()));
    group->setName(QStringLiteral("g"));
    StyleObject *rect = tree.createRect(QUuid(), StyleObjectID(group));
    rect->setName(QStringLiteral("r"));
    // Making the two source objects has already logged entries, and only those of the clone call
    // are wanted.
    tree.log.clear();
    LogHandler handler;
    // Index 0 puts the copy before its source under the root, so child 0 is now the copy.
    StyleObject *copy = tree.cloneObject(group, tree.getRoot(), 0, true, &handler);
    QCOMPARE(tree.getRoot()->getChild(0), copy);
    // An object is assigned before its children are cloned, and afterChildren comes on the way
    // back, innermost first and also for a leaf. The blank at the end of "beforeAssign g " is the
    // clone's still empty name.
    QCOMPARE(handler.log,
             (QStringList{ "beforeAssign g ", "afterAssign g g", "beforeAssign r ", "afterAssign r r",
                           "afterChildren r r", "afterChildren g g" }));
    // Creation and the cloning hook run from the outside in, the cloned hook from the inside out.
    // So objectCloned for g can rely on its whole content being there.
    QCOMPARE(tree.log,
             (QStringList{ "created 15", "cloning g 15", "created 9", "cloning r 9", "cloned r", "cloned g" }));
    // Nothing to clone.
    QVERIFY(tree.cloneObject(nullptr, tree.getRoot(), -1, true, &handler) == nullptr);
    // The root clones into itself.
    QCOMPARE(tree.cloneObject(tree.getRoot(), nullptr, -1, true, nullptr), tree.getRoot());
}

void tst_DesignTree::cloneLinks()
{
    // Objects keep no uuid, so no link finds what it shows: it clones as
    // nothing, also inside a component clone.
    LogTree tree;
    StyleComponent *c = componentWithStates(tree, tree.getComponents());
    StyleObject *link = tree.createLink(QUuid(), StyleObjectID(c->getState(0)));
    // A random uuid belongs to no object here, so the search for the source fails.
    static_cast<StyleObjectLink *>(link)->setSourceUuid(QUuid::createUuid());
    QVERIFY(tree.cloneObject(link, tree.getRoot(), -1, true, nullptr) == nullptr);
    StyleObject *copy = tree.cloneObject(c, tree.getComponents(), -1, true, nullptr);
    // Only the link is dropped. The state that held it is cloned without children, and all three
    // states remain.
    QCOMPARE(static_cast<StyleComponent *>(copy)->getState(0)->childCount(), 0);
    QCOMPARE(static_cast<StyleComponent *>(copy)->getStateCount(), 3);
}

void tst_DesignTree::hitTestRules()
{
    LogTree tree;
    auto *board = static_cast<StyleArtboard *>(tree.createArtboard(QUuid()));
    board->setName(QStringLiteral("board"));
    board->setFrameSize(QSizeF(200, 100));
    auto *rect = static_cast<StyleRect *>(tree.createRect(QUuid(), StyleObjectID(board)));
    rect->setName(QStringLiteral("rect"));
    rect->setRect(QRectF(10, 10, 40, 30));
    StyleShapeStroke wide;
    wide.setSolidColor(Qt::black);
    wide.width = 10;
    // Drawn wholly outside the content, the stroke widens the bounding rectangle only. That leaves
    // a rim inside the bounds but off the content, which the checks below need.
    wide.alignment = StyleShapeStroke::Outside;
    rect->setStroke(wide);
    const QRectF content = rect->contentRect();
    const QRectF bounds = rect->boundingRect();
    QVERIFY(bounds.contains(content) && bounds != content);
    QPointF local(-1, -1);
    const QPointF inside = board->localTransform(true).map(content.center());
    // Filter 0 takes a leaf of any type, a type number only leaves of that type. Here both must
    // give the same rectangle.
    QCOMPARE(tree.hitTest(inside, local, nullptr, StyleObjectID::NullType), rect);
    QCOMPARE(tree.hitTest(inside, local, nullptr, StyleObjectID::RectType), rect);
    // Filter 5: the innermost container along the branch.
    QCOMPARE(tree.hitTest(inside, local, nullptr, StyleObjectID::Type(5)), board);
    // In the stroke only: the rectangle is no candidate, and has no children.
    const QPointF rim = board->localTransform(true).map(QPointF(content.left() - 2, content.center().y()));
    QVERIFY(tree.hitTest(rim, local, nullptr, StyleObjectID::NullType) == nullptr);
    // Beside every artboard: the artboards container.
    const QPointF away(-500, -500);
    // No board covers this point, so the container itself answers, and local must equal the root
    // point because the container adds no shift.
    QCOMPARE(tree.hitTest(away, local, nullptr, StyleObjectID::Type(5)), tree.getArtboards());
    QCOMPARE(local, away);
    // A workspace artboard takes what the document containers would.
    auto *workspace = static_cast<StyleArtboard *>(tree.createArtboard(QUuid()));
    workspace->setWorkspace(true);
    // The workspace board only steps in where the search would end at a document container. The
    // next line shows that a leaf under the point still wins.
    QCOMPARE(tree.hitTest(away, local, nullptr, StyleObjectID::Type(5)), workspace);
    QCOMPARE(tree.hitTest(inside, local, nullptr, StyleObjectID::NullType), rect);
    // Hidden shapes are never hit.
    rect->setVisible(false);
    QVERIFY(tree.hitTest(inside, local, nullptr, StyleObjectID::RectType) == nullptr);
}

void tst_DesignTree::randomOperations()
{
    // Random shapes, groups, clones and deletions; after each step a clone
    // copies its source exactly and the hit test finds what a search over
    // every leaf, mapped up to the root, finds.
    const quint32 seed = zarvelTestSeed();
    // The seed goes into the failure texts built below, so that a failing sequence can be traced
    // back to it.
    QRandomGenerator random(seed);
    LogTree tree;
    StyleObject *root = tree.getRoot();
    // Possible parents for new objects. Containers are never deleted in this test, so the pointers
    // kept here stay valid.
    QList<StyleObject *> containers;
    for (int i = 0; i < 2; ++i) {
        auto *board = static_cast<StyleArtboard *>(tree.createArtboard(QUuid()));
        board->setFrameSize(QSizeF(300, 300));
        // The boards span 0 to 300 and 320 to 620, so the probes, with x from 0 to 639, also fall
        // between and beside them.
        board->setTranslate(QPointF(i * 320, 0));
        containers.append(board);
    }
    QList<StyleObject *> shapes;
    const auto randomRect = [&random] {
        // Sizes run from 5 to 84, so no rectangle is empty. With positions up to 249 some reach
        // past the board's edge at 300.
        return QRectF(random.bounded(250), random.bounded(250), 5 + random.bounded(80), 5 + random.bounded(80));
    };
    for (int step = 0; step < 250; ++step) {
        const QByteArray where = "step " + QByteArray::number(step) + " seed " + QByteArray::number(seed);
        StyleObject *parent = containers.at(int(random.bounded(containers.size())));
        switch (random.bounded(7)) {
        case 0:
        case 1: {
            auto *r = static_cast<StyleRect *>(tree.createRect(QUuid(), StyleObjectID(parent)));
            r->setRect(randomRect());
            shapes.append(r);
            break;
        }
        case 2: {
            auto *e = static_cast<StyleEllipse *>(tree.createEllipse(QUuid(), StyleObjectID(parent)));
            e->setContentRect(randomRect(), NoResizePolicy);
            shapes.append(e);
            break;
        }
        case 3: {
            auto *g = static_cast<StyleShapeContainer *>(tree.createGroup(QUuid(), StyleObjectID(parent)));
            g->setTranslate(QPointF(random.bounded(100), random.bounded(100)));
            containers.append(g);
            break;
        }
        case 4: {
            // There may be no shape yet, or none left. The step then changes nothing, but its
            // probes still run.
            if (shapes.isEmpty())
                break;
            auto *s = static_cast<StyleShape *>(shapes.at(int(random.bounded(shapes.size()))));
            switch (random.bounded(3)) {
            case 0: s->setRotation(random.bounded(360)); break;
            case 1: s->setVisible(!s->isVisible()); break;
            default: s->setTranslate(QPointF(random.bounded(40) - 20, random.bounded(40) - 20)); break;
            }
            break;
        }
        case 5: {
            StyleObject *source = containers.at(int(random.bounded(containers.size())));
            bool inside = false;
            // The walk starts at the parent itself, so cloning a container directly into itself
            // counts as well as cloning it into something deeper inside.
            for (const StyleObject *above = parent; above != nullptr; above = above->parentObject())
                inside = inside || above == source;
            if (inside) {
                // Never into itself.
                QVERIFY2(tree.cloneObject(source, parent, -1, true, nullptr) == nullptr, where);
                break;
            }
            // No components occur here, so there is one line per object and the size limit below
            // counts objects.
            const QStringList before = shapeOf(source);
            // Keeps the document small: clones of clones grow fast.
            if (source->type() == StyleObjectID::ArtboardType || before.size() > 30)
                break;
            StyleObject *copy = tree.cloneObject(source, parent, -1, true, nullptr);
            QVERIFY2(copy != nullptr && copy->parentObject() == parent, where);
            QVERIFY2(shapeOf(copy) == before, where);
            containers.append(copy);
            // The copy's direct children join the lists, so later steps can change or delete them.
            // Deeper ones are not listed and are only reached through the tree.
            for (int i = 0; i < copy->childCount(); ++i) {
                StyleObject *child = copy->getChild(i);
                (castDerivedTo<IStyleObjectContainer>(child) ? containers : shapes).append(child);
            }
            break;
        }
        default: {
            if (shapes.isEmpty())
                break;
            // Taken out of the list before it is deleted, so no later step can pick a dead
            // pointer.
            StyleObject *victim = shapes.takeAt(int(random.bounded(shapes.size())));
            tree.deleteObject(victim);
            break;
        }
        }
        // Containers hold shapes taken into clones; forget deleted ones.
        for (int probe = 0; probe < 20; ++probe) {
            const QPointF p(random.bounded(640), random.bounded(300));
            QPointF local;
            const StyleObject *found = tree.hitTest(p, local, nullptr, StyleObjectID::NullType);
            const StyleObject *expected = referenceLeafAt(root, p);
            QVERIFY2(found == expected, where + " at " + QByteArray::number(p.x()) + "," + QByteArray::number(p.y()));
            if (found != nullptr) {
                QPointF reference;
                // The right object alone is not enough: the local point from the hit test must
                // match the one composed from the object up. The two ways multiply in different
                // orders, hence the small tolerance.
                QVERIFY(pointIn(found, p, reference));
                QVERIFY2(qAbs(reference.x() - local.x()) < 1e-6 && qAbs(reference.y() - local.y()) < 1e-6, where);
            }
        }
    }
}

// Runs with a QCoreApplication and no GUI. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_DesignTree)
#include "tst_designtree.moc"
