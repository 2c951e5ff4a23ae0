// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <styleobjectlink.h>

#include <QtCore/qrandom.h>

using namespace kx;
using namespace designtest;

namespace
{

// Finds objects by the uuids the test gives them.
class LinkTree : public RecordingTree
{
public:
    // A uuid that was not registered gives a null pointer, which is how a test poses an
    // unresolvable source.
    StyleObject *findObject(const QUuid &uuid) const override
    {
        // Hits and misses both count, so a test can tell a remembered source from a fresh search.
        // The counter is mutable because the override is const.
        ++lookups;
        return uuids.value(uuid);
    }
    void objectDeleting(StyleObject *o) override
    {
        // The base class handles the deletion while the uuid entry still exists; the entry goes
        // afterwards, so later lookups of that uuid give null instead of a dangling pointer.
        RecordingTree::objectDeleting(o);
        // The hash is keyed by uuid, so finding the entry for an object is a linear search through
        // the values.
        uuids.remove(uuids.key(o));
    }
    template <class T>
    T *make(StyleObjectID::Type type, StyleObject *parent, const QString &name, QUuid *uuid = nullptr)
    {
        // The object is created with null uuids; the one used for lookups is generated below and
        // kept in this tree's hash.
        StyleObject *o = createObject(QUuid(), QUuid(), type, StyleObjectID(parent), -1);
        o->setName(name);
        const QUuid id = QUuid::createUuid();
        uuids.insert(id, o);
        if (uuid != nullptr)
            *uuid = id;
        // Dropping the entries from creation and naming means the log holds just what happened
        // after the latest make() call.
        log.clear();
        // The cast is unchecked, so T has to be the class that the given type creates.
        return static_cast<T *>(o);
    }
    // Holds plain pointers without owning the objects. Tests may also insert entries directly, as
    // for the root.
    QHash<QUuid, StyleObject *> uuids;
    mutable int lookups = 0;
};

} // namespace

// Each slot builds its own tree on the stack, so no objects, uuids or lookup counts carry over
// between tests.
class tst_DesignLinks : public QObject
{
    Q_OBJECT

private slots:
    void newLink();
    void unresolved();
    void resolvesOnceAndTakesNameAndVisibility();
    void nonShapeSourcesRefused();
    void rectanglesAndResize();
    void equality();
    void sourceDeletedReadsEmpty();
    void sourcesDeletedInEveryOrder();
};

void tst_DesignLinks::newLink()
{
    LinkTree tree;
    auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link");
    QVERIFY(link->sourceUuid().isNull());
    QVERIFY(link->source() == nullptr);
    QCOMPARE(link->contentRect(), QRectF(0, 0, 0, 0));
    // The casts treat a link as a container and frame, not as a shape.
    QVERIFY(castDerivedTo<IStyleObjectContainer>(link) != nullptr);
    QVERIFY(castDerivedTo<IStyleFrame>(link) != nullptr);
    QVERIFY(castDerivedTo<StyleShape>(link) == nullptr);
    QVERIFY(castDerivedTo<IStyleShapeAppearance>(link) == nullptr);
}

void tst_DesignLinks::unresolved()
{
    LinkTree tree;
    auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link");
    link->setSourceUuid(QUuid::createUuid());
    QVERIFY(!link->resolve());
    QVERIFY(!link->resolve());
    // Two calls cost two lookups: a failed search is not remembered, so a source that appears
    // later can still be found.
    QCOMPARE(tree.lookups, 2);
    QCOMPARE(link->name(), QStringLiteral("link"));
    link->setContentRect(QRectF(0, 0, 10, 10), NoResizePolicy);
    // With no source to pass the rectangle to, the resize leaves the link empty instead of storing
    // 10 by 10.
    QCOMPARE(link->contentRect(), QRectF(0, 0, 0, 0));
}

void tst_DesignLinks::resolvesOnceAndTakesNameAndVisibility()
{
    LinkTree tree;
    QUuid id;
    auto *rect = tree.make<StyleRect>(StyleObjectID::RectType, nullptr, "button", &id);
    rect->setVisible(false);
    auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link");
    link->setSourceUuid(id);
    tree.lookups = 0;
    QVERIFY(link->resolve());
    QCOMPARE(link->name(), QStringLiteral("button"));
    QVERIFY(!link->isVisible());
    // Making the link cleared the log after the rectangle was hidden, so this entry comes from a
    // later step and not from setVisible() above.
    QVERIFY(changes(tree.log).contains(QStringLiteral("changed button 0x1")));
    QVERIFY(link->resolve());
    QCOMPARE(link->source(), static_cast<StyleShape *>(rect));
    // The second resolve() and the source() call both reuse the source found first, so the count
    // stays at 1.
    QCOMPARE(tree.lookups, 1);
    // The same uuid again still forgets the source found.
    link->setSourceUuid(id);
    QVERIFY(link->resolve());
    QCOMPARE(tree.lookups, 2);
}

void tst_DesignLinks::nonShapeSourcesRefused()
{
    LinkTree tree;
    // Made first: a tree makes its root by clearing itself.
    StyleObject *root = tree.getRoot();
    auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link");
    QUuid id;
    tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "other", &id);
    const QUuid rootId = QUuid::createUuid();
    // The root does not come from make(), so it is registered by hand.
    tree.uuids.insert(rootId, root);
    const QUuid selfId = QUuid::createUuid();
    tree.uuids.insert(selfId, link);
    // Covers another link, the root and the link itself. All three uuids are found in the tree, so
    // the refusal depends on what the object is, not on a failed lookup.
    for (const QUuid &u : { id, rootId, selfId }) {
        link->setSourceUuid(u);
        tree.lookups = 0;
        QVERIFY(!link->resolve());
        // Nothing kept: the next call asks again and fails again.
        QVERIFY(!link->resolve());
        QCOMPARE(tree.lookups, 2);
        QVERIFY(link->source() == nullptr);
    }
}

void tst_DesignLinks::rectanglesAndResize()
{
    LinkTree tree;
    QUuid id;
    auto *ellipse = tree.make<StyleEllipse>(StyleObjectID::EllipseType, nullptr, "e", &id);
    ellipse->setContentRect(QRectF(0, 0, 40, 20), NoResizePolicy);
    auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link");
    link->setSourceUuid(id);
    // There is no explicit resolve() here; asking for the rectangle is enough to find the source.
    QCOMPARE(link->contentRect(), QRectF(0, 0, 40, 20));
    QCOMPARE(link->boundingRect(), QRectF(0, 0, 40, 20));
    link->setContentRect(QRectF(0, 0, 60, 30), NoResizePolicy);
    // The resize reaches the source itself: 60 by 30 gives the ellipse radii of 30 and 15.
    QCOMPARE(ellipse->radius(), QPointF(30, 15));

    // A container source is shown by the link's own children.
    QUuid groupId;
    auto *group = tree.make<StyleGroup>(StyleObjectID::GroupType, nullptr, "g", &groupId);
    auto *inGroup = tree.make<StyleRect>(StyleObjectID::RectType, group, "r");
    // Deliberately unlike the copy's rectangle below, so a link that read the group's content
    // would give 99 by 99 and fail.
    inGroup->setRect(QRectF(0, 0, 99, 99));
    auto *link2 = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "link2");
    link2->setSourceUuid(groupId);
    auto *copy = tree.make<StyleRect>(StyleObjectID::RectType, link2, "copy");
    copy->setRect(QRectF(1, 2, 3, 4));
    QCOMPARE(link2->contentRect(), QRectF(1, 2, 3, 4));

    // A link placed inside its own source does not pass a resize round in a
    // circle.
    auto *inner = tree.make<StyleObjectLink>(StyleObjectID::LinkType, group, "inner");
    inner->setSourceUuid(groupId);
    // The group is both the parent and the source of this link, so a resize handed to the group
    // can come back to the link. The check is that the call returns.
    inner->setContentRect(QRectF(0, 0, 7, 7), NoResizePolicy);
}

void tst_DesignLinks::equality()
{
    LinkTree tree;
    LinkTree other;
    const QUuid id = QUuid::createUuid();
    auto *a = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "l");
    auto *b = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "l");
    auto *c = other.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "l");
    a->setSourceUuid(id);
    QVERIFY(!b->isEqual(a));
    // The source uuid is copied even when no properties are asked for.
    b->assign(a, NoProperty);
    QCOMPARE(b->sourceUuid(), id);
    QVERIFY(b->isEqual(a));
    c->setSourceUuid(id);
    // Name and source uuid match, but the links live in different trees, where one uuid can mean
    // different objects.
    QVERIFY(!c->isEqual(a));
    a->setOpacity(0.5);
    QVERIFY(!b->isEqual(a));
    b->assign(a, OpacityProperty);
    QVERIFY(b->isEqual(a));
}

void tst_DesignLinks::sourceDeletedReadsEmpty()
{
    LinkTree tree;
    QUuid id;
    auto *rect = tree.make<StyleRect>(StyleObjectID::RectType, nullptr, "r", &id);
    rect->setRect(QRectF(0, 0, 10, 10));
    QList<StyleObjectLink *> links;
    for (int i = 0; i < 3; ++i) {
        auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, nullptr, "l");
        link->setSourceUuid(id);
        QCOMPARE(link->contentRect(), QRectF(0, 0, 10, 10));
        links.append(link);
    }
    // Removing the middle link first checks that the source's deletion still reaches the links on
    // either side of it.
    tree.deleteObject(links.at(1));
    tree.deleteObject(rect);
    for (StyleObjectLink *link : { links.at(0), links.at(2) }) {
        QVERIFY(link->source() == nullptr);
        QCOMPARE(link->contentRect(), QRectF(0, 0, 0, 0));
        // A forced write with the source gone must not touch the deleted rectangle.
        link->setContentRect(QRectF(0, 0, 5, 5), ContentForceUpdate);
    }
}

void tst_DesignLinks::sourcesDeletedInEveryOrder()
{
    const quint32 seed = zarvelTestSeed();
    // Tree shapes, link targets and deletion order all come from this generator, so the same seed
    // repeats the same run.
    QRandomGenerator random(seed);
    for (int round = 0; round < 30; ++round) {
        LinkTree tree;
        QList<QUuid> ids;
        QList<StyleObject *> objects;
        for (int i = 0; i < 12; ++i) {
            QUuid id;
            const bool container = random.bounded(3) == 0;
            StyleObject *parent = objects.isEmpty() || random.bounded(2) ? nullptr
                                                                           : objects.at(random.bounded(objects.size()));
            // A picked rectangle cannot hold children, so it is replaced by no parent. Groups and
            // links both pass, so objects can also end up beneath links.
            if (castDerivedTo<IStyleObjectContainer>(parent) == nullptr)
                parent = nullptr;
            StyleObject *o = container
                ? static_cast<StyleObject *>(tree.make<StyleGroup>(StyleObjectID::GroupType, parent, "g", &id))
                : static_cast<StyleObject *>(tree.make<StyleRect>(StyleObjectID::RectType, parent, "r", &id));
            ids.append(id);
            objects.append(o);
            auto *link = tree.make<StyleObjectLink>(StyleObjectID::LinkType, parent, "l");
            // The choice includes the object just made and earlier groups, so a link may point at
            // a group that contains it.
            link->setSourceUuid(ids.at(random.bounded(ids.size())));
            (void)link->resolve();
            objects.append(link);
        }
        while (!tree.uuids.isEmpty() || !objects.isEmpty()) {
            // Delete one object the tree still has, then touch every link.
            QList<StyleObject *> alive;
            for (StyleObject *o : std::as_const(objects)) {
                bool inTree = tree.uuids.key(o, QUuid()) != QUuid() || o->type() == StyleObjectID::LinkType;
                if (inTree)
                    alive.append(o);
            }
            objects = alive;
            if (objects.isEmpty())
                break;
            StyleObject *victim = objects.takeAt(random.bounded(objects.size()));
            QList<StyleObject *> gone = { victim };
            // The list grows while it is walked, which collects the whole subtree. This has to
            // happen before the deletion, as the children cannot be read afterwards.
            for (int k = 0; k < gone.size(); ++k) {
                for (int c = 0; c < gone.at(k)->childCount(); ++c)
                    gone.append(gone.at(k)->getChild(c));
            }
            tree.deleteObject(victim);
            // The descendants go with the victim, and the loops here call type() on what remains,
            // so no deleted pointer may stay in the list.
            for (StyleObject *o : gone)
                objects.removeAll(o);
            for (StyleObject *o : std::as_const(objects)) {
                if (o->type() != StyleObjectID::LinkType)
                    continue;
                auto *link = static_cast<StyleObjectLink *>(o);
                StyleShape *s = link->source();
                // A deleted source has lost its uuid entry, so a link still holding the old
                // pointer would compare it with null and fail. Only the pointers are compared, so
                // the check itself does not read freed memory.
                QVERIFY(s == nullptr || tree.uuids.value(link->sourceUuid()) == s);
                (void)link->contentRect();
            }
        }
    }
}

// Runs the slots under a core application, so no display is needed.
QTEST_GUILESS_MAIN(tst_DesignLinks)
#include "tst_designlinks.moc"
