// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styleobjectxml.h>

#include <styleinterfaces.h>
#include <styleobjectpaintinfo.h>
#include <styleobjecttheme.h>
#include <styleshape.h>
#include <styleanimationengine.h>

using namespace kx;
using namespace designtest;

// Qt Test calls the private slots as test functions in the order declared here, and runs a slot
// once per row when a slot of the same name ending in _data exists. The tests that need objects
// build their own tree on the stack, so no state passes from one test to the next and the tree
// takes its objects with it at the end. Most checks compare the text log of a RecordingTree, so
// the order and the wording of notifications are part of what is fixed here.
class tst_DesignObject : public QObject
{
    Q_OBJECT

private slots:
    void rootMadeAgainKeepsObjects();
    void castTable_data();
    void castTable();
    void castObjects();
    void nullId();
    void setName_data();
    void setName();
    void finalizedObjectIsSilent();
    void setParent_data();
    void setParent();
    void setParentRefusesCycles_data();
    void setParentRefusesCycles();
    void raiseLower_data();
    void raiseLower();
    void childOperationsCheckIndexes();
    void changingBits_data();
    void changingBits();
    void assignObject();
    void passThroughLayout();
    void findChild();
    void factory_data();
    void factory();
    void factoryContainersOnce();
    void deleteAndClear();
    void deleteTwiceOrForeign();
    void propertyTexts();
    void propertyTextsJoined();
    void typeTexts();
    void contentRect();
};

// Which type ids each target accepts, as the class tree lays it down.
enum Target
{
    TIStyleObjectContainer,
    TStyleObjectContainer,
    TStyleShapeContainer,
    TStyleShape,
    TStyleShapeObject,
    TStyleShapeRoundedObject,
    TIStyleShapeAppearance,
    TIStyleRoundedShape,
    TIStyleFrame,
    TIStyleClient,
    // From here to TStyleMask the order must match the exact and names arrays in castTable_data,
    // which reaches these enumerators as TStyleRoot + i. An enumerator put in between would pair
    // later targets with the wrong ids.
    TStyleRoot,
    TStyleComponents,
    TStyleArtboards,
    TStyleObjectLink,
    TStyleComponentState,
    TStyleComponent,
    TStyleArtboard,
    TStyleRect,
    TStyleLine,
    TStyleEllipse,
    TStylePolygon,
    TStylePath,
    TStyleText,
    TStyleGroup,
    TStyleCompound,
    TStyleGrid,
    TStyleMask
};

// The target of styleCastAccepts is a template argument and so must be known at compile time,
// while a test row can carry a plain int at most. This switch turns the run-time value from the
// row into the matching instantiation.
static bool accepts(Target target, int type)
{
    switch (target) {
    case TIStyleObjectContainer: return styleCastAccepts<IStyleObjectContainer>(type);
    case TStyleObjectContainer: return styleCastAccepts<StyleObjectContainer>(type);
    case TStyleShapeContainer: return styleCastAccepts<StyleShapeContainer>(type);
    case TStyleShape: return styleCastAccepts<StyleShape>(type);
    case TStyleShapeObject: return styleCastAccepts<StyleShapeObject>(type);
    case TStyleShapeRoundedObject: return styleCastAccepts<StyleShapeRoundedObject>(type);
    case TIStyleShapeAppearance: return styleCastAccepts<IStyleShapeAppearance>(type);
    case TIStyleRoundedShape: return styleCastAccepts<IStyleRoundedShape>(type);
    case TIStyleFrame: return styleCastAccepts<IStyleFrame>(type);
    case TIStyleClient: return styleCastAccepts<IStyleClient>(type);
    case TStyleRoot: return styleCastAccepts<StyleRoot>(type);
    case TStyleComponents: return styleCastAccepts<StyleComponents>(type);
    case TStyleArtboards: return styleCastAccepts<StyleArtboards>(type);
    case TStyleObjectLink: return styleCastAccepts<StyleObjectLink>(type);
    case TStyleComponentState: return styleCastAccepts<StyleComponentState>(type);
    case TStyleComponent: return styleCastAccepts<StyleComponent>(type);
    case TStyleArtboard: return styleCastAccepts<StyleArtboard>(type);
    case TStyleRect: return styleCastAccepts<StyleRect>(type);
    case TStyleLine: return styleCastAccepts<StyleLine>(type);
    case TStyleEllipse: return styleCastAccepts<StyleEllipse>(type);
    case TStylePolygon: return styleCastAccepts<StylePolygon>(type);
    case TStylePath: return styleCastAccepts<StylePath>(type);
    case TStyleText: return styleCastAccepts<StyleText>(type);
    case TStyleGroup: return styleCastAccepts<StyleGroup>(type);
    case TStyleCompound: return styleCastAccepts<StyleCompound>(type);
    case TStyleGrid: return styleCastAccepts<StyleGrid>(type);
    case TStyleMask: return styleCastAccepts<StyleMask>(type);
    }
    // Reached when the value matches no enumerator. Leaving out a default label lets compilers
    // warn when a new enumerator has no case.
    return false;
}

// Rows pair a target with the type ids its cast must accept. The ids are written as plain numbers,
// so a renumbered type shows up as a failure instead of moving along with the enum.
void tst_DesignObject::castTable_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("accepted");

    // This interface spans the two container rows below, { 1, 2, 3, 6 } and { 4, 8, 15, 16, 17, 18
    // }, plus 7. The order inside a list has no meaning, because castTable asks with contains().
    QTest::newRow("IStyleObjectContainer")
        << int(TIStyleObjectContainer) << QList<int>{ 1, 2, 3, 6, 4, 8, 15, 16, 17, 18, 7 };
    QTest::newRow("StyleObjectContainer") << int(TStyleObjectContainer) << QList<int>{ 1, 2, 3, 6 };
    QTest::newRow("StyleShapeContainer") << int(TStyleShapeContainer) << QList<int>{ 4, 8, 15, 16, 17, 18 };
    // The shape ids run from 7 to 18 without a gap. The next row is the same list without 7, so a
    // component is a StyleShape but not a StyleShapeObject.
    QTest::newRow("StyleShape") << int(TStyleShape) << QList<int>{ 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    QTest::newRow("StyleShapeObject") << int(TStyleShapeObject)
                                      << QList<int>{ 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    QTest::newRow("StyleShapeRoundedObject") << int(TStyleShapeRoundedObject) << QList<int>{ 8, 9, 15, 16, 17, 18 };
    // The StyleShape row plus 6: a component state has an appearance although it is no shape.
    QTest::newRow("IStyleShapeAppearance")
        << int(TIStyleShapeAppearance) << QList<int>{ 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    // The StyleShapeRoundedObject row plus 6 and 7, which reach the interface without that base
    // class.
    QTest::newRow("IStyleRoundedShape") << int(TIStyleRoundedShape) << QList<int>{ 6, 7, 8, 9, 15, 16, 17, 18 };
    // The StyleShapeContainer row plus 6 and 7. The client row below holds the same ids, so a type
    // added to one interface alone needs these two rows to part.
    QTest::newRow("IStyleFrame") << int(TIStyleFrame) << QList<int>{ 4, 6, 7, 8, 15, 16, 17, 18 };
    QTest::newRow("IStyleClient") << int(TIStyleClient) << QList<int>{ 4, 6, 7, 8, 15, 16, 17, 18 };
    // The concrete classes accept just their own id. The index ties three lists together: for i =
    // 4 the row is named StyleComponentState, the target is TStyleRoot + 4 = TIStyle-free
    // TStyleComponentState, and the id is 6, because 5 is skipped.
    const int exact[] = { 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    const char *names[]
        = { "StyleRoot",      "StyleComponents", "StyleArtboards", "StyleObjectLink", "StyleComponentState",
            "StyleComponent", "StyleArtboard",   "StyleRect",      "StyleLine",       "StyleEllipse",
            "StylePolygon",   "StylePath",       "StyleText",      "StyleGroup",      "StyleCompound",
            "StyleGrid",      "StyleMask" };
    // The 17 is the length of both arrays and of the enum range that starts at TStyleRoot; a new
    // concrete type has to change all of them together.
    for (int i = 0; i < 17; ++i)
        QTest::newRow(names[i]) << int(TStyleRoot + i) << QList<int>{ exact[i] };
}

// Checks a target against the whole range of ids and a margin on both sides, so a cast that
// accepts too much fails just as one that accepts too little.
void tst_DesignObject::castTable()
{
    QFETCH(int, target);
    QFETCH(QList<int>, accepted);
    // Type 5, the ids above 18 and negative ids are never accepted.
    for (int type = -1; type <= 20; ++type)
        QCOMPARE(accepts(Target(target), type), accepted.contains(type));
}

// Where castTable checks the id test by itself, this one checks the pointers that come out of the
// cast on real objects.
void tst_DesignObject::castObjects()
{
    StyleObjectTree tree;
    StyleObject *root = tree.getRoot();
    // An index of -1 appends, so the components container becomes child 0 of the root, which the
    // childIndex check below relies on.
    StyleObject *components = tree.createObject({}, {}, StyleObjectID::ComponentsType, StyleObjectID(root), -1);

    IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(root);
    QVERIFY(container != nullptr);
    // An interface base can lie at another address than the StyleObject base of the same object.
    // Comparing with the compiler's own static_cast from StyleRoot shows that the cast adjusts the
    // pointer and does not merely reinterpret it.
    QCOMPARE(container, static_cast<IStyleObjectContainer *>(static_cast<StyleRoot *>(root)));
    QCOMPARE(container->childIndex(components), 0);
    QCOMPARE(castDerivedTo<StyleRoot>(root), static_cast<StyleRoot *>(root));
    QVERIFY(castDerivedTo<StyleComponents>(root) == nullptr);
    QVERIFY(castDerivedTo<StyleShape>(root) == nullptr);
    QVERIFY(castDerivedTo<IStyleFrame>(root) == nullptr);
    // The common base is a valid target too, and gives the same pointer back.
    QCOMPARE(castDerivedTo<StyleObject>(root), root);

    // A null object gives null for every target.
    StyleObject *none = nullptr;
    QVERIFY(castDerivedTo<IStyleObjectContainer>(none) == nullptr);
    QVERIFY(castDerivedTo<StyleObjectContainer>(none) == nullptr);
    QVERIFY(castDerivedTo<IStyleFrame>(none) == nullptr);
    QVERIFY(castDerivedTo<StyleShape>(none) == nullptr);
    QVERIFY(castDerivedTo<StyleObject>(none) == nullptr);
}

// A default-made id must answer false to all three kind questions, so callers can ask them without
// testing for null first. The root's id is the counterpart: a container, but neither shape nor
// frame.
void tst_DesignObject::nullId()
{
    const StyleObjectID id;
    QCOMPARE(id.type(), StyleObjectID::NullType);
    QVERIFY(id.isNull());
    QVERIFY(!id.isShape());
    QVERIFY(!id.isContainer());
    QVERIFY(!id.isFrame());

    StyleObjectTree tree;
    const StyleObjectID root(tree.getRoot());
    QCOMPARE(root.type(), StyleObjectID::RootType);
    QVERIFY(root.isContainer());
    QVERIFY(!root.isShape());
    QVERIFY(!root.isFrame());
    // The way from object to id and back through the tree must end at the same object.
    QCOMPARE(tree.getNode(root), tree.getRoot());
}

// The log texts carry the object's name at the time of the call and the property bits in hex; 0x1
// is the name bit.
void tst_DesignObject::setName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("log");
    // Setting the name it already has must produce no notification at all.
    QTest::newRow("identical") << QStringLiteral("Button") << QStringList();
    // The names are compared with regard to case, so a change from Button to button counts. The
    // first entry shows the old name and the second the new one, which fixes the order: announce,
    // store, report.
    QTest::newRow("case differs") << QStringLiteral(
        "button") << QStringList{ QStringLiteral("changing Button 0x1"), QStringLiteral("changed button 0x1") };
    // The two blanks in the second entry are intended: the empty new name stands between them.
    QTest::newRow("empty") << QString()
                           << QStringList{ QStringLiteral("changing Button 0x1"), QStringLiteral("changed  0x1") };
}

void tst_DesignObject::setName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, log);
    RecordingTree tree;
    auto *object = tree.make<TestLeaf>(StyleObjectID(), -1, QStringLiteral("Button"));
    object->setName(name);
    QCOMPARE(tree.log, log);
    QCOMPARE(object->name(), name);
    // No bit may stay open after the setter, or the object would still look as if a name change
    // were under way.
    QCOMPARE(object->changingProperties(), StyleObjectProperty(0));
}

void tst_DesignObject::finalizedObjectIsSilent()
{
    RecordingTree tree;
    // Never initialized: still finalized.
    auto *object = new TestContainer(&tree);
    object->stored = QRectF(1, 2, 3, 4);
    QVERIFY(object->isFinalized());
    // Reading the rectangle has a side effect the next line depends on: it fills the cache and
    // sets validFlags.
    QCOMPARE(object->contentRect(), QRectF(1, 2, 3, 4));
    QVERIFY(object->paintInfo()->validFlags != 0);

    object->changing(NameProperty);
    // Being finalized silences the notifications but not the cache handling: the flags drop to 0
    // although the log stays empty.
    object->changed(NameProperty, true);
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(int(object->paintInfo()->validFlags), 0);

    object->setName(QStringLiteral("quiet"));
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(object->name(), QStringLiteral("quiet"));
    // Finalizing an object that is already finalized must be harmless and silent.
    object->finalize();
    QVERIFY(tree.log.isEmpty());
    delete object;
}

// The rows start from P with a, b, c and Q with x, and move b. The last column is the number of
// log entries, which is either 0 or 2 for a moving and moved pair.
void tst_DesignObject::setParent_data()
{
    QTest::addColumn<QString>("target"); // "same", "other", "leaf", "none"
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("notifications");

    const QStringList abc{ "a", "b", "c" };
    // b already stands at index 1 of P, so this succeeds without touching the list and without a
    // notification.
    QTest::newRow("same index") << "same" << 1 << true << abc << QStringList{ "x" } << "P" << 0;
    // Within the same parent -1 means the front, giving b, a, c. In another parent the same -1
    // means append, as the row for Q shows.
    QTest::newRow("-1 within the parent")
        << "same" << -1 << true << QStringList{ "b", "a", "c" } << QStringList{ "x" } << "P" << 2;
    QTest::newRow("forward within the parent")
        << "same" << 3 << true << QStringList{ "a", "c", "b" } << QStringList{ "x" } << "P" << 2;
    // Within the same parent an index past the end is clamped: 99 gives the same a, c, b as 3
    // does.
    QTest::newRow("past the end within the parent")
        << "same" << 99 << true << QStringList{ "a", "c", "b" } << QStringList{ "x" } << "P" << 2;
    QTest::newRow("other parent, append")
        << "other" << -1 << true << QStringList{ "a", "c" } << QStringList{ "x", "b" } << "Q" << 2;
    QTest::newRow("other parent, front") << "other" << 0 << true << QStringList{ "a", "c" } << QStringList{ "b", "x" }
                                         << "Q" << 2;
    // Q has one child, so 5 is out of range, and here it is refused, not clamped. The move was
    // already announced by then, so both entries appear although b stays in P.
    QTest::newRow("other parent, out of range") << "other" << 5 << false << abc << QStringList{ "x" } << "P" << 2;
    QTest::newRow("other parent, below -1") << "other" << -2 << false << abc << QStringList{ "x" } << "P" << 2;
    // The target x is a leaf and cannot take children. As in the range failures, the pair of
    // notifications is complete even though nothing moved.
    QTest::newRow("not a container") << "leaf" << -1 << false << abc << QStringList{ "x" } << "P" << 2;
    // A null parent id takes b out of P and leaves it without a parent, which nameOf writes as a
    // dash.
    QTest::newRow("detach") << "none" << -1 << true << QStringList{ "a", "c" } << QStringList{ "x" } << "-" << 2;
}

void tst_DesignObject::setParent()
{
    QFETCH(QString, target);
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, parent);
    QFETCH(int, notifications);

    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    auto *q = tree.make<TestContainer>(StyleObjectID(), -1, "Q");
    tree.make<TestLeaf>(StyleObjectID(p), -1, "a");
    auto *b = tree.make<TestLeaf>(StyleObjectID(p), -1, "b");
    tree.make<TestLeaf>(StyleObjectID(p), -1, "c");
    auto *x = tree.make<TestLeaf>(StyleObjectID(q), -1, "x");

    // Stays null for the target "none", and that is what asks for a detach.
    StyleObjectID to;
    if (target == "same")
        to = StyleObjectID(p);
    else if (target == "other")
        to = StyleObjectID(q);
    else if (target == "leaf")
        to = StyleObjectID(x);
    QCOMPARE(b->setParent(to, index), result);
    QCOMPARE(childNames(p), first);
    QCOMPARE(childNames(q), second);
    QCOMPARE(nameOf(b->parentObject()), parent);
    // Building the tree above leaves the log empty, so the count covers setParent alone.
    QCOMPARE(tree.log.size(), notifications);
    if (notifications == 2) {
        QVERIFY(tree.log.at(0).startsWith("moving b to "));
        // The old parent is P in the refused moves too. The text after "to" is left open, since it
        // differs from row to row.
        QVERIFY(tree.log.at(1).startsWith("moved b from P to "));
    }
}

// The three targets stand at growing depth below P, so a check that looked just at the object
// itself or its direct parent would miss the later rows. Both ways to give a place, append and a
// fixed index, are covered.
void tst_DesignObject::setParentRefusesCycles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::newRow("itself") << "P" << -1;
    QTest::newRow("its child") << "Q" << -1;
    QTest::newRow("its grandchild") << "R" << 0;
}

// P > Q > R: moving P into itself or below itself would close a circle of
// parents, and every walk up or down the tree would run for ever.
void tst_DesignObject::setParentRefusesCycles()
{
    QFETCH(QString, target);
    QFETCH(int, index);

    RecordingTree tree;
    auto *top = tree.make<TestContainer>(StyleObjectID(), -1, "top");
    auto *p = tree.make<TestContainer>(StyleObjectID(top), -1, "P");
    auto *q = tree.make<TestContainer>(StyleObjectID(p), -1, "Q");
    auto *r = tree.make<TestContainer>(StyleObjectID(q), -1, "R");
    tree.make<TestLeaf>(StyleObjectID(r), -1, "leaf");
    StyleObject *to = target == "P" ? static_cast<StyleObject *>(p) : target == "Q" ? q : r;

    // Has to be registered before the call that warns. It also works as a check, because Qt Test
    // fails the function if the expected message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be moved into itself"));
    QVERIFY(!p->setParent(StyleObjectID(to), index));
    // A cycle is refused before anything is announced, unlike the refusals in setParent, which
    // leave a moving and moved pair in the log.
    QCOMPARE(tree.log, QStringList());
    QCOMPARE(p->parentObject(), top);
    QCOMPARE(childNames(top), QStringList{ "P" });
    QCOMPARE(childNames(p), QStringList{ "Q" });
    QCOMPARE(childNames(q), QStringList{ "R" });
    QCOMPARE(childNames(r), QStringList{ "leaf" });

    // The walks that would have followed the circle end.
    QCOMPARE(nameOf(top->findChild("leaf")), QString("leaf"));
    QCOMPARE(top->findChildList("missing").size(), 0);
    QVERIFY(r->screenTransform(StyleObjectID()).isIdentity());

    // A move to a place outside its own branch still works.
    auto *other = tree.make<TestContainer>(StyleObjectID(), -1, "other");
    // Q takes R and the leaf along and is no longer below P. P then goes to index 0 of the same
    // parent, in front of Q, which gives P, Q.
    QVERIFY(q->setParent(StyleObjectID(other), -1));
    QCOMPARE(q->parentObject(), other);
    QVERIFY(p->setParent(StyleObjectID(other), 0));
    QCOMPARE(childNames(other), (QStringList{ "P", "Q" }));
    // The tree's destruction walks every container once.
}

// Raising moves a child to the start of its parent's list and lowering moves it to the end. From
// a, b, c, raising c gives c, a, b and lowering a gives b, c, a. The other rows are already in
// place and must stay as they are.
void tst_DesignObject::raiseLower_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("raise");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("raise first") << 3 << 0 << true << QStringList{ "a", "b", "c" };
    QTest::newRow("raise last") << 3 << 2 << true << QStringList{ "c", "a", "b" };
    QTest::newRow("lower last") << 3 << 2 << false << QStringList{ "a", "b", "c" };
    QTest::newRow("lower first") << 3 << 0 << false << QStringList{ "b", "c", "a" };
    QTest::newRow("raise only") << 1 << 0 << true << QStringList{ "a" };
    QTest::newRow("lower only") << 1 << 0 << false << QStringList{ "a" };
}

void tst_DesignObject::raiseLower()
{
    QFETCH(int, count);
    QFETCH(int, which);
    QFETCH(bool, raise);
    QFETCH(QStringList, order);
    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    QList<StyleObject *> children;
    // The children are named a, b, c in the order they are appended, so the index in which picks
    // the same child in this list and in the parent.
    for (int i = 0; i < count; ++i)
        children.append(tree.make<TestLeaf>(StyleObjectID(p), -1, QString(QChar('a' + i))));
    if (raise)
        children.at(which)->raise();
    else
        children.at(which)->lower();
    QCOMPARE(childNames(p), order);
    // A change of order among siblings sends no notification, in contrast to setParent within the
    // same parent.
    QVERIFY(tree.log.isEmpty());
    // Objects without a parent do nothing.
    auto *loose = tree.make<TestLeaf>(StyleObjectID(), -1, "loose");
    loose->raise();
    loose->lower();
    QVERIFY(loose->parentObject() == nullptr);
}

// Uses the raw list operations of a container, which report failure by -1, null or false. The list
// starts as a, b, and the refused calls must leave it just so.
void tst_DesignObject::childOperationsCheckIndexes()
{
    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    auto *a = tree.make<TestLeaf>(StyleObjectID(p), -1, "a");
    tree.make<TestLeaf>(StyleObjectID(p), -1, "b");
    auto *loose = tree.make<TestLeaf>(StyleObjectID(), -1, "loose");

    QVERIFY(p->getChild(-1) == nullptr);
    QVERIFY(p->getChild(2) == nullptr);
    // With two children the valid places for an insert are 0 to 2, where 2 appends. So 3 is the
    // first index refused, and -1 has no special meaning here.
    QCOMPARE(p->insertChild(3, loose), -1);
    QCOMPARE(p->insertChild(-1, loose), -1);
    QCOMPARE(p->insertChild(0, nullptr), -1);
    QCOMPARE(p->addChild(nullptr), -1);
    // A move needs both indexes to name existing children, so the count itself, 2, is refused as a
    // destination although insertChild accepts it.
    QCOMPARE(p->moveChild(0, 2), -1);
    QCOMPARE(p->moveChild(-1, 0), -1);
    QCOMPARE(p->moveChild(5, 0), -1);
    QCOMPARE(childNames(p), (QStringList{ "a", "b" }));
    QCOMPARE(p->childIndex(loose), -1);
    QVERIFY(!p->deleteChild(loose));

    // In range they answer as they should.
    QCOMPARE(p->moveChild(1, 0), 1);
    QCOMPARE(childNames(p), (QStringList{ "b", "a" }));
    QCOMPARE(p->moveChild(0, 0), 0);
    // The list is now b, a, loose, yet the parent field of loose is still null, because this call
    // changes the list and nothing else.
    QCOMPARE(p->insertChild(2, loose), 2);
    // Duplicates are not refused: a is in the list already and is added again, giving b, a, loose,
    // a and the index 3.
    QCOMPARE(p->addChild(a), 3);
    // Takes out both entries of a, leaving b, loose. The object itself lives on and is added again
    // below.
    QVERIFY(p->deleteChild(a));
    QCOMPARE(childNames(p), (QStringList{ "b", "loose" }));
    // The list operations leave the parent fields to their caller: put the
    // list back in step with them before the tree goes.
    p->deleteChild(loose);
    // With loose gone the list is b alone, so a lands at index 1. Its parent field has pointed to
    // P all along, so list and fields agree again.
    QCOMPARE(p->addChild(a), 1);

    // A leaf answers like no container.
    QVERIFY(a->getChild(0) == nullptr);
    // A leaf answers -1, not 0, so a caller can tell it from a container that is empty. Loops that
    // count up to childCount() simply do not run.
    QCOMPARE(a->childCount(), -1);
    QCOMPARE(a->childIndex(StyleObjectID(p)), -1);
    QVERIFY(tree.log.isEmpty());
}

// The rule behind the rows: what is left is announced without closed, and ChangePendingFlag, bit
// 63, follows its own rule. It stays while a bit from 0 to 42 is open and goes with the last of
// them.
void tst_DesignObject::changingBits_data()
{
    QTest::addColumn<quint64>("announced");
    QTest::addColumn<quint64>("closed");
    QTest::addColumn<quint64>("left");

    const quint64 pending = ChangePendingFlag;
    QTest::newRow("all closed") << quint64(0x3) << quint64(0x3) << quint64(0);
    QTest::newRow("partly closed") << quint64(0x3) << quint64(0x1) << quint64(0x2);
    QTest::newRow("pending kept while a property is open") << (pending | 0x3) << quint64(0x1) << (pending | 0x2);
    QTest::newRow("pending dropped with the last property") << (pending | 0x3) << quint64(0x3) << quint64(0);
    // Closing the pending flag directly has no effect. It goes when the properties are done, not
    // on request.
    QTest::newRow("closing bit 63 alone keeps it") << (pending | 0x1) << pending << (pending | 0x1);
    // Unlike bit 63, these two flags are closed like ordinary properties.
    QTest::newRow("bits 61 and 62 close")
        << quint64(ContentMovedFlag | ContentForcedFlag | ContentSizeProperty)
        << quint64(ContentMovedFlag | ContentForcedFlag) << quint64(ContentSizeProperty);
    // The moved flag lies above bit 42 and does not count as an open property, so closing 0x1 also
    // drops the pending flag and leaves the moved flag alone.
    QTest::newRow("only flags above 42 left")
        << (pending | ContentMovedFlag | 0x1) << quint64(0x1) << quint64(ContentMovedFlag);
    // AnimationProperty is bit 42, the last one that counts. With the row above, this pins the
    // boundary from both sides.
    QTest::newRow("bit 42 keeps pending")
        << (pending | AnimationProperty | 0x1) << quint64(0x1) << (pending | AnimationProperty);
}

void tst_DesignObject::changingBits()
{
    QFETCH(quint64, announced);
    QFETCH(quint64, closed);
    QFETCH(quint64, left);
    RecordingTree tree;
    auto *object = tree.make<TestLeaf>(StyleObjectID(), -1, "o");
    object->changing(announced);
    QCOMPARE(object->changingProperties(), announced);
    // The result depends on what changing left open just before. A fresh object has no open bits,
    // so the comparison after the first call shows the announced value unchanged.
    object->changed(closed, false);
    QCOMPARE(object->changingProperties(), left);
}

// The return value of assignObject tells whether the two objects differed, not whether something
// was copied. The mask decides which properties are taken over.
void tst_DesignObject::assignObject()
{
    RecordingTree tree;
    auto *target = tree.make<TestLeaf>(StyleObjectID(), -1, "same");
    auto *source = tree.make<TestLeaf>(StyleObjectID(), -1, "same");
    QVERIFY(!tree.assignObject(target, source, AllProperties));
    QVERIFY(tree.log.isEmpty());

    source->setName("other");
    // setName on the source writes to the same log, so it is cleared to leave the entries of the
    // target alone.
    tree.log.clear();
    QVERIFY(tree.assignObject(target, source, NameProperty));
    QCOMPARE(target->name(), QStringLiteral("other"));
    QCOMPARE(tree.log, (QStringList{ "changing same 0x1", "changed other 0x1" }));

    // Without the name bit the name stays; the objects still differ.
    source->setName("third");
    tree.log.clear();
    // The result is true because the names differ, although the mask holds no name bit and the
    // target keeps its own name.
    QVERIFY(tree.assignObject(target, source, VisibleProperty));
    QCOMPARE(target->name(), QStringLiteral("other"));

    // Objects of other types are never equal.
    auto *container = tree.make<TestContainer>(StyleObjectID(), -1, "other");
    QVERIFY(!target->isEqual(container));
    QVERIFY(!target->isEqual(nullptr));
    QVERIFY(!tree.assignObject(nullptr, source, AllProperties));
}

// Setting a content rectangle has two paths. With a parent and layouts on, the change passes
// through the layout first and logs four entries; on the direct path it logs just the changing and
// changed pair.
void tst_DesignObject::passThroughLayout()
{
    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    auto *child = tree.make<TestContainer>(StyleObjectID(p), -1, "child");
    tree.layouts = true;

    child->setContentRect(QRectF(0, 0, 20, 10), NoResizePolicy);
    const QString bitsSeen = bits(ContentSizeProperty | ContentMovedFlag);
    QCOMPARE(tree.log,
             (QStringList{ "layout contentChanging child", "layout contentChanged child", "changing child " + bitsSeen,
                           "changed child " + bitsSeen }));
    QCOMPARE(child->contentRect(), QRectF(0, 0, 20, 10));
    // The way through the layout must not leave the child in its updating state, or the next
    // change would take the direct path.
    QVERIFY(!child->isUpdating());

    // The same rectangle again: nothing, unless forced.
    tree.log.clear();
    // The height differs from 10 by about 1e-13, and that still counts as the same rectangle. An
    // exact comparison would turn rounding noise into layout work.
    child->setContentRect(QRectF(0, 0, 20, 10.0000000000001), NoResizePolicy);
    QVERIFY(tree.log.isEmpty());
    child->setContentRect(QRectF(0, 0, 20, 10), ContentForceUpdate);
    const QString forced = bits(ContentSizeProperty | ContentForcedFlag);
    // The first two entries are the layout calls, so the comparison starts after them. The forced
    // flag takes the place of the moved flag, since the rectangle is equal to the old one.
    QCOMPARE(tree.log.mid(2), (QStringList{ "changing child " + forced, "changed child " + forced }));

    // An updating object takes the direct path; so does one without parent.
    tree.log.clear();
    // beginUpdate and endUpdate have to be paired. Two entries instead of four show that the
    // layout was left out.
    child->beginUpdate();
    child->setContentRect(QRectF(0, 0, 5, 5), NoResizePolicy);
    child->endUpdate();
    QCOMPARE(tree.log.size(), 2);
    tree.log.clear();
    p->setContentRect(QRectF(0, 0, 5, 5), NoResizePolicy);
    QCOMPARE(tree.log.size(), 2);

    // The guard reports a change known only afterwards.
    tree.log.clear();
    {
        // The inner block sets the lifetime of the guard: it ends at the closing brace, after the
        // rectangle was written straight into the stored field without setContentRect. By then
        // both layout calls must be in the log.
        AutoLayoutContentUpdater updater(child);
        child->stored = QRectF(0, 0, 7, 7);
    }
    QCOMPARE(tree.log.first(), QStringLiteral("layout contentChanging child"));
    QCOMPARE(tree.log.at(1), QStringLiteral("layout contentChanged child"));
}

// The tree is P with the children first and Target, and first holds target and inner, which holds
// another target. The spellings differ so that case and depth can be tested apart.
void tst_DesignObject::findChild()
{
    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    auto *first = tree.make<TestContainer>(StyleObjectID(p), -1, "first");
    auto *deep = tree.make<TestLeaf>(StyleObjectID(first), -1, "target");
    auto *direct = tree.make<TestLeaf>(StyleObjectID(p), -1, "Target");
    auto *deeper = tree.make<TestContainer>(StyleObjectID(first), -1, "inner");
    auto *deepest = tree.make<TestLeaf>(StyleObjectID(deeper), -1, "target");

    // The search goes down into a child before it looks at the next sibling: first stands before
    // Target in P, so the deeper match wins over the direct one.
    QCOMPARE(p->findChild("target", Qt::CaseInsensitive, true), deep);
    // Without recursion just the children of P are looked at, so the direct child is found this
    // time.
    QCOMPARE(p->findChild("target", Qt::CaseInsensitive, false), direct);
    QVERIFY(p->findChild("target", Qt::CaseSensitive, false) == nullptr);
    QCOMPARE(p->findChild("Target", Qt::CaseSensitive, true), direct);
    QVERIFY(p->findChild("nothing", Qt::CaseSensitive, true) == nullptr);
    // The search covers what lies below the object and not the object itself, so a leaf does not
    // find its own name.
    QVERIFY(deep->findChild("target", Qt::CaseSensitive, true) == nullptr);

    // The order differs from findChild: the direct match comes first and those from the branches
    // follow. The first entry of the list is therefore not what findChild returns for the same
    // arguments.
    QCOMPARE(p->findChildList("target", Qt::CaseInsensitive, true), (QList<StyleObject *>{ direct, deep, deepest }));
    QCOMPARE(p->findChildList("target", Qt::CaseInsensitive, false), (QList<StyleObject *>{ direct }));
    QVERIFY(p->findChildList("nothing", Qt::CaseInsensitive, true).isEmpty());
}

// These are values that name no type that can be made: the gap at 5, the first id past 18, values
// far outside, and 0 for the null type.
void tst_DesignObject::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("unused 5") << 5;
    QTest::newRow("above 18") << 19;
    QTest::newRow("far above") << 1000;
    QTest::newRow("negative") << -1;
    QTest::newRow("none") << 0;
}

void tst_DesignObject::factory()
{
    QFETCH(int, type);
    StyleObjectTree tree;
    QVERIFY(tree.createObject({}, {}, StyleObjectID::Type(type), StyleObjectID(tree.getRoot()), -1) == nullptr);
    // A refused type must not leave a half-made child behind in the root.
    QCOMPARE(tree.getRoot()->childCount(), 0);
}

// The root, the components and the artboards container exist once per tree. Asking the factory for
// one again hands back the existing object instead of making a second.
void tst_DesignObject::factoryContainersOnce()
{
    RecordingTree tree;
    StyleObject *root = tree.getRoot();
    QVERIFY(!root->isFinalized());
    QCOMPARE(tree.getRoot(), root);
    QCOMPARE(tree.createObject({}, {}, StyleObjectID::RootType, StyleObjectID(), -1), root);

    // Drops the entries of making the root, so that the log holds just the two containers.
    tree.log.clear();
    StyleObject *components = tree.createObject({}, {}, StyleObjectID::ComponentsType, StyleObjectID(root), -1);
    StyleObject *artboards = tree.createObject({}, {}, StyleObjectID::ArtboardsType, StyleObjectID(root), -1);
    // Placed while still finalized: no move notifications.
    QCOMPARE(tree.log, (QStringList{ "created ", "created " }));
    QCOMPARE(components->parentObject(), root);
    QCOMPARE(root->childIndex(StyleObjectID(artboards)), 1);
    QCOMPARE(tree.createObject({}, {}, StyleObjectID::ComponentsType, StyleObjectID(root), -1), components);
    QCOMPARE(tree.createObject({}, {}, StyleObjectID::ArtboardsType, StyleObjectID(root), -1), artboards);
    // Still two after four requests: the repeated ones gave the existing containers back and did
    // not append them again.
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(tree.components(), components);
    QCOMPARE(tree.artboards(), artboards);
    QCOMPARE(components->uuid(), QUuid());

    // Engines are made on first use and kept; the base tree finds nothing by
    // uuid and carries no meta information.
    QVERIFY(tree.layoutEngine() != nullptr);
    QCOMPARE(tree.layoutEngine(), tree.layoutEngine());
    QCOMPARE(tree.animationEngine(), tree.animationEngine());
    QVERIFY(static_cast<StyleAnimationEngine *>(tree.animationEngine())->canStartComponentAnimation(root));
    QVERIFY(tree.findObject(QUuid::createUuid()) == nullptr);
    QVERIFY(!tree.hasMeta());
    QVERIFY(!root->hasMeta());
    QVERIFY(tree.parentLayout(root) == nullptr);
}

void tst_DesignObject::deleteAndClear()
{
    RecordingTree tree;
    StyleObject *root = tree.getRoot();
    // The containers are made without a name; naming them makes the log entries below tell them
    // apart.
    root->setName("root");
    StyleObject *components = tree.createObject({}, {}, StyleObjectID::ComponentsType, StyleObjectID(root), -1);
    components->setName("components");
    StyleObject *artboards = tree.createObject({}, {}, StyleObjectID::ArtboardsType, StyleObjectID(root), -1);
    artboards->setName("artboards");
    auto *leaf = tree.make<TestLeaf>(StyleObjectID(artboards), -1, "leaf");
    // Registers the leaf with the theme, so the deletion below has an entry to clean up. A theme
    // that kept it would hold a pointer to a deleted object.
    tree.getTheme()->addListener(leaf);

    tree.log.clear();
    tree.deleteObject(leaf);
    // The second entry still names the old parent, although the leaf is gone from the parent's
    // list afterwards.
    QCOMPARE(tree.log, (QStringList{ "deleting leaf", "deleted leaf from artboards" }));
    QCOMPARE(artboards->childCount(), 0);
    QVERIFY(!tree.getTheme()->hasListener(leaf));

    // Null is accepted without effect, and no warning is expected, unlike for a pointer the tree
    // does not know.
    tree.deleteObject(nullptr);
    tree.log.clear();
    tree.deleteObject(artboards);
    // Deleting the container through the general call also resets the tree's own pointer to it.
    // That is why the request below makes a new one instead of returning a deleted object.
    QVERIFY(tree.artboards() == nullptr);
    QCOMPARE(tree.components(), components);
    QCOMPARE(tree.log, (QStringList{ "deleting artboards", "deleted artboards from root" }));
    QCOMPARE(tree.createObject({}, {}, StyleObjectID::ArtboardsType, StyleObjectID(root), -1)->parentObject(), root);

    // The components container goes last when the root goes.
    tree.log.clear();
    tree.deleteObject(root);
    // The artboards container made again above has no name, hence the blank entries. It goes first
    // although components stands before it in the root's list, and the root itself goes last.
    QCOMPARE(tree.log,
             (QStringList{ "deleting ", "deleted  from root", "deleting components", "deleted components from root",
                           "deleting root", "deleted root from -" }));
    QVERIFY(tree.components() == nullptr);
    QVERIFY(tree.artboards() == nullptr);

    // Loose objects belong to the tree too; clear makes a fresh root and theme.
    tree.make<TestLeaf>(StyleObjectID(), -1, "loose");
    tree.getTheme()->addTheme("Dark", -1);
    tree.log.clear();
    tree.clear();
    // The root is gone already, so one deletion is logged, followed by the making of the new root,
    // which has no name yet.
    QCOMPARE(tree.log, (QStringList{ "deleting loose", "deleted loose from -", "created " }));
    QVERIFY(tree.getRoot() != nullptr);
    // One theme with an empty name at index 0 is the starting state; the added Dark theme must not
    // survive.
    QCOMPARE(tree.getTheme()->themeCount(), 1);
    QCOMPARE(tree.getTheme()->themeName(0), QString());
    QCOMPARE(tree.getTheme()->currentTheme(), 0);
}

// A second delete of the same pointer, or one of an object of another tree,
// must not touch the memory behind it (run under ASan).
void tst_DesignObject::deleteTwiceOrForeign()
{
    RecordingTree tree;
    auto *box = tree.make<TestContainer>(StyleObjectID(), -1, "box");
    auto *leaf = tree.make<TestLeaf>(StyleObjectID(box), -1, "leaf");
    tree.deleteObject(leaf);
    QCOMPARE(box->childCount(), 0);

    tree.log.clear();
    // The tree has to recognize the pointer by looking among its own objects, since reading
    // anything from the deleted leaf would already be an error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not one of this tree's objects"));
    tree.deleteObject(leaf);
    QCOMPARE(tree.log, QStringList());

    RecordingTree other;
    auto *stranger = other.make<TestLeaf>(StyleObjectID(), -1, "stranger");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not one of this tree's objects"));
    // The object is alive here but belongs to the other tree, so it must be refused in the same
    // way and its owner must see no notification.
    tree.deleteObject(stranger);
    QCOMPARE(other.log, QStringList());
    QCOMPARE(stranger->name(), QString("stranger"));

    // A container and then its child, deleted with it already.
    auto *inner = tree.make<TestLeaf>(StyleObjectID(box), -1, "inner");
    // Takes inner along, so the pointer kept by the test is stale although deleteObject was not
    // called on it directly.
    tree.deleteObject(box);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not one of this tree's objects"));
    tree.deleteObject(inner);
}

void tst_DesignObject::propertyTexts()
{
    // The position in the list is the bit number: Name is bit 0, Fill bit 22 and Animation bit 42.
    // The empty entries hold the places of bits 37 to 39, which have no text; without them the
    // texts after them would shift.
    const QStringList names{ "Name",
                             "Visible",
                             "Composition",
                             "Opacity",
                             "Rotation",
                             "CenterRatioX",
                             "CenterRatioY",
                             "Translate",
                             "Margins",
                             "ConstraintAlign",
                             "ConstraintFixedWidth",
                             "ConstraintFixedHeight",
                             "ConstraintAnchorLeft",
                             "ConstraintAnchorRight",
                             "ConstraintAnchorTop",
                             "ConstraintAnchorBottom",
                             "ConstraintVerticalSpacing",
                             "ConstraintHorizontalSpacing",
                             "CanonicalMargins",
                             "CanonicalSize",
                             "ScaleAlgorithmX",
                             "ScaleAlgorithmY",
                             "Fill",
                             "Stroke",
                             "MinimumSize",
                             "MaximumSize",
                             "TextFrame",
                             "FrameClipping",
                             "Frame",
                             "FrameRect",
                             "FramePaddings",
                             "FrameAspectRatio",
                             "FrameContentAlignment",
                             "RadiusCorners",
                             "BorderStrokeWeights",
                             "ActiveState",
                             "Published",
                             "",
                             "",
                             "",
                             "ContentSize",
                             "Effects",
                             "Animation" };
    for (int bit = 0; bit < 64; ++bit) {
        // The constant has to be 64 bits wide, because shifting a plain int by 32 or more is
        // undefined.
        const StyleObjectProperty p = Q_UINT64_C(1) << bit;
        const QString expected = bit < names.size() ? names.at(bit) : QString();
        QCOMPARE(StyleObjectXml::stylePropertyToString(p), expected);
        // The way back is checked just for bits that have a text, since an empty text cannot tell
        // which bit it came from.
        if (!expected.isEmpty())
            QCOMPARE(StyleObjectXml::stringToStyleProperty(expected), p);
    }
}

void tst_DesignObject::propertyTextsJoined()
{
    // The last two values have no text of their own. They are left out of the result without a
    // trace, so writing and reading back gives three bits here, not all that went in.
    const StyleObjectProperty p
        = NameProperty | ConstraintAnchorTopProperty | AnimationProperty | RectGeometryProperty | ChangePendingFlag;
    QCOMPARE(StyleObjectXml::stylePropertyToString(p), QStringLiteral("Name | ConstraintAnchorTop | Animation"));
    QCOMPARE(StyleObjectXml::stringToStyleProperty("Name | ConstraintAnchorTop | Animation"),
             NameProperty | ConstraintAnchorTopProperty | AnimationProperty);
    // Blanks around a part are ignored and empty or unknown parts are skipped without failing.
    // Case matters, so the lower-case name does not set NameProperty.
    QCOMPARE(StyleObjectXml::stringToStyleProperty("  Fill|Stroke |unknown| name |"), FillProperty | StrokeProperty);
    QCOMPARE(StyleObjectXml::stringToStyleProperty(QString()), StyleObjectProperty(0));
    QCOMPARE(StyleObjectXml::stylePropertyToString(0), QString());
}

void tst_DesignObject::typeTexts()
{
    // The index is the type id. 5 is unused, but 6 is a real type, the component state, and has no
    // text either.
    const char *texts[]
        = { "null", "root",    "components", "artboards", "link", nullptr, nullptr,    "component", "artboard", "rect",
            "line", "ellipse", "polygon",    "path",      "text", "group", "compound", "grid",      "mask" };
    // Types without a text write as the unknown value.
    for (int type = 0; type <= 18; ++type) {
        const QLatin1String expected = texts[type] ? QLatin1String(texts[type]) : StyleObjectXml::unknownValue;
        QCOMPARE(StyleObjectXml::getObjectTypeText(StyleObjectID::Type(type)), expected);
    }
    // Values outside the array are checked apart from the loop, which could not look them up in
    // texts.
    QCOMPARE(StyleObjectXml::getObjectTypeText(StyleObjectID::Type(19)), StyleObjectXml::unknownValue);
    QCOMPARE(StyleObjectXml::getObjectTypeText(StyleObjectID::Type(-3)), StyleObjectXml::unknownValue);
}

void tst_DesignObject::contentRect()
{
    RecordingTree tree;
    auto *p = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    auto *child = tree.make<TestContainer>(StyleObjectID(p), -1, "child");
    // Objects without a cache answer the shared empty rectangle.
    auto *leaf = tree.make<TestLeaf>(StyleObjectID(p), -1, "leaf");
    QCOMPARE(leaf->contentRect(), emptyRect());
    QCOMPARE(leaf->boundingRect(), emptyRect());
    QCOMPARE(leaf->unitedRect(), emptyRect());
    // The empty size is (-1, -1), which Qt treats as invalid, and not a size of zero.
    QCOMPARE(emptySize(), QSizeF(-1, -1));

    // Zero-width bounding rectangle: the united rectangle is the content one.
    child->stored = QRectF(10, 10, 0, 30);
    QCOMPARE(child->unitedRect(), QRectF(10, 10, 0, 30));

    // Dirty marking climbs the parents and stops at an invalid cache.
    p->contentRect();
    child->contentRect();
    QVERIFY(p->paintInfo()->validFlags != 0);
    child->setName("renamed");
    QCOMPARE(int(child->paintInfo()->validFlags), 0);
    QCOMPARE(int(p->paintInfo()->validFlags), 0);
    // Just P is read again, so its cache is valid while the child's is still invalid. The second
    // renaming stops at the child and does not reach P, whose flags stay set.
    p->contentRect();
    child->setName("again");
    QVERIFY(p->paintInfo()->validFlags != 0);

    // Transforms of objects that are no shapes are the identity.
    QVERIFY(child->localTransform(true).isIdentity());
    QVERIFY(child->screenTransform(StyleObjectID(p)).isIdentity());
    QVERIFY(child->screenTransform(StyleObjectID(child)).isIdentity());
    // A null object is a valid question here and is answered with no frame.
    QVERIFY(StyleObject::objectFrame(nullptr) == nullptr);
    QVERIFY(child->parentFrame() == nullptr);
}

// Deleting the root and asking for it again is a smaller step than clear: the theme and the
// objects outside the root stay.
void tst_DesignObject::rootMadeAgainKeepsObjects()
{
    RecordingTree tree;
    StyleObject *root = tree.getRoot();
    tree.getTheme()->addColor(QStringLiteral("accent"), QUuid::createUuid(), StyleShapeFill(), -1);
    // Taken after adding the colour, so the comparison at the end fails if making the root again
    // also resets the theme.
    const int colors = tree.getTheme()->colorCount();
    // An object outside the root's children outlives the root.
    StyleObject *kept = tree.createObject({}, {}, StyleObjectID::RectType, StyleObjectID(), -1);
    kept->setName(QStringLiteral("kept"));
    tree.deleteObject(root);
    // A new root, without deleting what the caller still holds (under ASan a
    // deleted object would be reported here).
    StyleObject *again = tree.getRoot();
    QVERIFY(again != nullptr);
    QCOMPARE(tree.getRoot(), again);
    QCOMPARE(kept->name(), QStringLiteral("kept"));
    // The kept object is still registered with the tree, so its id resolves as before.
    QCOMPARE(tree.getNode(StyleObjectID(kept)), kept);
    QCOMPARE(tree.getTheme()->colorCount(), colors);
}

// Makes a main function with a QCoreApplication, so the test runs without a display. The include
// below is needed because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_DesignObject)
#include "tst_designobject.moc"
