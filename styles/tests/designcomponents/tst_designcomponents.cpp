// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styleanimationengine.h>
#include <stylebasicshapes.h>
#include <stylecomponent.h>

#include <QtCore/qrandom.h>

using namespace kx;
using namespace designtest;

namespace
{

// Writes starts and stops into the same log as the tree's reports, so a test can check their order
// among the other events. The log belongs to the tree and is only pointed to.
class RecordingAnimations : public StyleAnimationEngine
{
public:
    RecordingAnimations(StyleObjectTree *tree, QStringList *log)
        : StyleAnimationEngine(tree)
        , m_log(log)
    { }
    void startAnimation(StyleObject *o) override
    {
        // The active index is read at the moment of the call, which shows whether the engine was
        // told before or after the switch. The object must be a StyleComponent, as the cast result
        // is used directly.
        auto *c = castDerivedTo<StyleComponent>(o);
        m_log->append(QStringLiteral("animation start %1 at %2").arg(nameOf(o)).arg(c->activeStateIndex()));
    }
    void stopAnimation(StyleObject *o) override { m_log->append(QStringLiteral("animation stop %1").arg(nameOf(o))); }

private:
    QStringList *m_log;
};

// A recording tree with an animation engine that writes to its log. The log is a member of the
// base class and so exists before m_animations is given its address, and the engine is destroyed
// before the log.
class ComponentTree : public RecordingTree
{
public:
    ComponentTree()
        : m_animations(this, &log)
    { }
    IStyleAnimationEngine *animationEngine() const override
    {
        // The method is const but has to return a pointer to a non-const engine, and a member
        // counts as const in here.
        return const_cast<RecordingAnimations *>(&m_animations);
    }
    // Clears the whole log after creating and naming the component, so tests start from an empty
    // one. Anything they still need from the log must be read before making another component.
    StyleComponent *component(const QString &name, StyleObject *parent = nullptr)
    {
        StyleObject *o = createObject(QUuid(), QUuid(), StyleObjectID::ComponentType, StyleObjectID(parent), -1);
        o->setName(name);
        log.clear();
        return static_cast<StyleComponent *>(o);
    }
    // Adds at the end with index -1. Unlike component(), it leaves the log alone, because the
    // reports that creating a state causes are what several tests count. The name is set only
    // after the state is in place.
    StyleComponentState *state(StyleComponent *c, const QString &name, int index = -1)
    {
        StyleComponentState *s = c->createState(QUuid(), QUuid(), index);
        s->setName(name);
        return s;
    }

private:
    RecordingAnimations m_animations;
};


// Counts only entries that match in full: the "changed" half of a report, with the active state as
// its sole property. Passing both arguments in one arg() call keeps a percent sign in the name
// from being replaced.
int activeChanges(const QStringList &log, const QString &name)
{
    return int(log.count(QStringLiteral("changed %1 %2").arg(name, bits(ActiveStateProperty))));
}

} // namespace

// Every slot builds its own ComponentTree, so no state or log entry carries over from one test to
// the next.
class tst_DesignComponents : public QObject
{
    Q_OBJECT

private slots:
    void newComponent();
    void firstStateBecomesActive();
    void insertingAndDeleting();
    void switching();
    void outOfRangeDoesNothing();
    void forwardsToActiveState();
    void paddingsGrowTheComponent();
    void stateRectangles();
    void copyAndCompare();
    void finalizeSwitchesNothing();
    void randomOperations();
};

// Without states there is nothing to forward to: getters give default values, and the setters for
// opacity, frame and paddings neither store nor report anything.
void tst_DesignComponents::newComponent()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    QCOMPARE(c->activeStateIndex(), -1);
    QVERIFY(c->activeState() == nullptr);
    QCOMPARE(c->opacity(), 1.0);
    QCOMPARE(c->frameSize(), QSizeF(-1, -1));
    QCOMPARE(c->contentSizeHint(QSizeF(5, 5)), QSizeF(-1, -1));
    QCOMPARE(c->contentRect(), QRectF(0, 0, 0, 0));
    QVERIFY(c->isPublished());
    QVERIFY(!c->isAnimationEnabled());
    QCOMPARE(c->userProperty(), -1);
    QVERIFY(c->classId().isNull());
    c->setOpacity(0.5);
    c->setFrame(true);
    c->setPaddings(paddings(1, 1, 1, 1));
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(c->opacity(), 1.0);
    // Only states are children.
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    // The refusals show in the return values, -1 for the index or false, and not in an error.
    QCOMPARE(c->addChild(r), -1);
    QCOMPARE(c->insertChild(0, r), -1);
    QVERIFY(!c->deleteChild(r));
    QCOMPARE(c->moveChild(0, 0), -1);
}

// The first state is made active without being asked for, with one report. A second one added
// behind it changes neither the active state nor the log count.
void tst_DesignComponents::firstStateBecomesActive()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponentState *normal = tree.state(c, "normal");
    QCOMPARE(activeChanges(tree.log, "c"), 1);
    QCOMPARE(c->activeState(), normal);
    QVERIFY(normal->isActive());
    tree.log.clear();
    StyleComponentState *hover = tree.state(c, "hover");
    QCOMPARE(activeChanges(tree.log, "c"), 0);
    QCOMPARE(c->activeState(), normal);
    QVERIFY(!hover->isActive());
    QCOMPARE(c->findState("hover"), 1);
    // Names are matched with case, and a miss gives -1.
    QCOMPARE(c->findState("Hover"), -1);
    QCOMPARE(c->getStateName(1), QStringLiteral("hover"));
    QVERIFY(c->isStateDefault(normal));
    QCOMPARE(c->defaultState(), normal);
}

// The component tracks its active state by position, so inserting or deleting in front of it has
// to move the index while the state stays the same. The order of states is traced from step to
// step below.
void tst_DesignComponents::insertingAndDeleting()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponentState *a = tree.state(c, "a");
    StyleComponentState *b = tree.state(c, "b");
    c->setActiveStateIndex(1);
    tree.log.clear();
    // At 1, before the active one: the index follows the active state.
    StyleComponentState *x = tree.state(c, "x", 1);
    QCOMPARE(c->activeState(), b);
    QCOMPARE(c->activeStateIndex(), 2);
    // The active state is still b, but its index went from 1 to 2, and that alone is reported.
    QCOMPARE(activeChanges(tree.log, "c"), 1);
    tree.log.clear();
    // After the active one: nothing moves.
    tree.state(c, "y", 3);
    QCOMPARE(c->activeState(), b);
    QCOMPARE(activeChanges(tree.log, "c"), 0);
    // At 0: the new state becomes active.
    StyleComponentState *first = tree.state(c, "first", 0);
    QCOMPARE(c->activeState(), first);
    QCOMPARE(activeChanges(tree.log, "c"), 1);
    QCOMPARE(childNames(c), QStringList({ "first", "a", "x", "b", "y" }));
    // Deleting the active state makes the first remaining one active, with
    // a report although the index stays 0.
    tree.log.clear();
    tree.deleteObject(first);
    QCOMPARE(c->activeState(), a);
    QCOMPARE(activeChanges(tree.log, "c"), 1);
    // The states are now a, x, b, y, so index 2 is b. Deleting x at 1 then moves b to index 1
    // without another state becoming active.
    c->setActiveStateIndex(2);
    QCOMPARE(c->activeState(), b);
    tree.log.clear();
    c->deleteState(1);
    QCOMPARE(c->activeState(), b);
    QCOMPARE(c->activeStateIndex(), 1);
    Q_UNUSED(x);
    while (c->getStateCount() > 0)
        c->deleteState(0);
    // With the last state gone, the component is back to having no active state.
    QVERIFY(c->activeState() == nullptr);
    QCOMPARE(c->activeStateIndex(), -1);
}

void tst_DesignComponents::switching()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponent *other = tree.component("o");
    tree.state(c, "a");
    tree.state(c, "b");
    StyleComponentState *foreign = tree.state(other, "z");
    // A state of another component is not found among c's own and leaves c with no active state.
    // This differs from setActiveStateIndex(), where an index out of range changes nothing.
    c->setActiveState(foreign);
    QCOMPARE(c->activeStateIndex(), -1);
    c->setActiveStateIndex(0);
    tree.log.clear();
    // Choosing the index that is already active must not report or start anything.
    c->setActiveStateIndex(0);
    QVERIFY(tree.log.isEmpty());
    c->setAnimationEnabled(true);
    tree.log.clear();
    c->setActiveStateIndex(1);
    // The engine sees the old state before the switch.
    QCOMPARE(tree.log.first(), QStringLiteral("animation start c at 0"));
    QCOMPARE(c->activeStateIndex(), 1);

    // Inside a container with a layout, the switch goes through the layout.
    tree.layouts = true;
    TestContainer *box = tree.make<TestContainer>(StyleObjectID(), -1, "box");
    StyleComponent *inBox = tree.component("in", box);
    tree.state(inBox, "a");
    tree.state(inBox, "b");
    tree.log.clear();
    // The log was emptied when the component was made and again just before, so the layout entry
    // can come only from this switch.
    inBox->setActiveStateIndex(1);
    QVERIFY(tree.log.contains(QStringLiteral("layout contentChanging in")));
    QCOMPARE(inBox->activeStateIndex(), 1);
}

void tst_DesignComponents::outOfRangeDoesNothing()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    tree.state(c, "a");
    tree.state(c, "b");
    tree.log.clear();
    // With two states, 2 is the first index past the end. Getters answer with null or an empty
    // name, and switching and deleting leave the component and the log untouched.
    for (int index : { -1, 2, 99, -7 }) {
        QVERIFY(c->getState(index) == nullptr);
        QCOMPARE(c->getStateName(index), QString());
        c->setActiveStateIndex(index);
        c->deleteState(index);
    }
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(c->activeStateIndex(), 0);
    QCOMPARE(c->getStateCount(), 2);
    // A name no state has gives -1, which switches nothing.
    c->setActiveStateIndex(c->findState("pressed"));
    QCOMPARE(c->activeStateIndex(), 0);
}

// The component has no opacity or fill of its own: setters write to the active state and getters
// read from it, so switching changes what the component seems to hold.
void tst_DesignComponents::forwardsToActiveState()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponentState *a = tree.state(c, "a");
    StyleComponentState *b = tree.state(c, "b");
    tree.log.clear();
    c->setOpacity(0.5);
    // The report names the state and not the component.
    QCOMPARE(changes(tree.log), pair("a", OpacityProperty));
    QCOMPARE(a->opacity(), 0.5);
    QCOMPARE(b->opacity(), 1.0);
    c->setActiveStateIndex(1);
    // State b was never touched, so the component shows its default again.
    QCOMPARE(c->opacity(), 1.0);
    StyleShapeFill red;
    red.setSolidColor(Qt::red);
    c->setFill(red);
    QVERIFY(b->getFill() == red);
    QVERIFY(c->getFill() == red);
    QVERIFY(a->getFill() != red);
    QCOMPARE(castDerivedTo<IStyleShapeAppearance>(c)->opacity(), 1.0);
    QCOMPARE(castDerivedTo<IStyleShapeAppearance>(a)->opacity(), 0.5);
    QVERIFY(castDerivedTo<IStyleFrame>(c)->aspectRatio());
    // Name searches go through the active state.
    StyleRect *inB = tree.make<StyleRect>(StyleObjectID(b), -1, "inside");
    TestContainer *box = tree.make<TestContainer>(StyleObjectID(), -1, "box");
    // Moved into the box so that the search starts above the component and has to pass through it.
    QVERIFY(c->setParent(StyleObjectID(box), -1));
    QCOMPARE(box->findChild("inside"), inB);
    c->setActiveStateIndex(0);
    // The rectangle still exists in b, but a search does not enter a state that is not active.
    QVERIFY(box->findChild("inside") == nullptr);
}

// The paddings are added around the child's 100 by 40: 100 + 10 + 10 gives 120 and 40 + 5 + 5
// gives 50, with the corner staying at 0, 0.
void tst_DesignComponents::paddingsGrowTheComponent()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponentState *s = tree.state(c, "s");
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(s), -1, "r");
    r->setRect(QRectF(0, 0, 100, 40));
    QCOMPARE(c->contentRect(), QRectF(0, 0, 100, 40));
    tree.log.clear();
    c->setPaddings(paddings(10, 5, 10, 5));
    QCOMPARE(c->contentRect(), QRectF(0, 0, 120, 50));
    // The reports are nested: the component announces its change first and closes it last, with
    // the state's pair in between. Only the first four entries are compared, so reports that
    // follow do not matter.
    QCOMPARE(changes(tree.log).mid(0, 4),
             QStringList({ "changing c " + bits(FramePaddingsProperty), "changing s " + bits(FramePaddingsProperty),
                           "changed s " + bits(FramePaddingsProperty), "changed c " + bits(FramePaddingsProperty) }));
}

void tst_DesignComponents::stateRectangles()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    StyleComponentState *s = tree.state(c, "s");
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(s), -1, "r");
    r->setRect(QRectF(0, 0, 500, 500));
    s->setFrame(true);
    // A frame size overrides the 500 by 500 child. The paddings still go on top: 80 + 4 + 4 gives
    // 88 and 30 + 2 + 2 gives 34.
    s->setFrameSize(QSizeF(80, 30));
    s->setPaddings(paddings(4, 2, 4, 2));
    QCOMPARE(s->contentRect(), QRectF(0, 0, 88, 34));
    QCOMPARE(c->contentRect(), QRectF(0, 0, 88, 34));
    tree.log.clear();
    s->setFrame(false);
    // Turning the frame off makes two reports, one for the frame itself and one for its rectangle,
    // since the size falls back to -1, -1.
    QCOMPARE(changes(tree.log), pair("s", FrameProperty) + pair("s", FrameRectProperty));
    QCOMPARE(s->frameSize(), QSizeF(-1, -1));
    QVERIFY(s->aspectRatio());
    // A state without a frame keeps its aspect ratio whatever it is told.
    s->setAspectRatio(false);
    QVERIFY(s->aspectRatio());
    // No room inside the paddings: the child keeps the smallest size a
    // shape can have.
    QCOMPARE(s->contentSizeHint(QSizeF(2, 2)), QSizeF(8.001, 4.001));
}

// The second state is made active and given values other than the defaults, so the clone can match
// only if it copied the states, their properties and the active index.
void tst_DesignComponents::copyAndCompare()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    tree.state(c, "a");
    StyleComponentState *b = tree.state(c, "b");
    b->setOpacity(0.3);
    b->setClipping(true);
    c->setActiveStateIndex(1);
    c->setPublished(false);
    StyleObject *copy = tree.cloneObject(c, nullptr, -1, true, nullptr);
    auto *cc = castDerivedTo<StyleComponent>(copy);
    QVERIFY(cc != nullptr);
    QCOMPARE(cc->getStateCount(), 2);
    QVERIFY(!cc->isPublished());
    // A deep clone takes the active index over directly.
    QCOMPARE(cc->activeStateIndex(), 1);
    cc->assign(c, ActiveStateProperty);
    QCOMPARE(cc->activeStateIndex(), 1);
    QVERIFY(cc->getState(1)->isEqual(b));
    QCOMPARE(cc->opacity(), 0.3);
    QVERIFY(cc->hasClipping());
    QVERIFY(cc->isEqual(c));
    // Had the clone shared its states with the original, this change would have reached b too and
    // the two would still be equal.
    cc->getState(1)->setOpacity(0.9);
    QVERIFY(!cc->getState(1)->isEqual(b));
}

// Deleting the active state normally makes another one active, with a report. When the whole
// component goes, its states go too, but none of these steps may count as a switch.
void tst_DesignComponents::finalizeSwitchesNothing()
{
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    for (int i = 0; i < 4; ++i)
        tree.state(c, QString::number(i));
    c->setActiveStateIndex(2);
    tree.log.clear();
    tree.deleteObject(c);
    QCOMPARE(activeChanges(tree.log, "c"), 0);
    // The animation has to stop before the states it may be working on are removed.
    QCOMPARE(tree.log.first(), QStringLiteral("animation stop c"));
    QCOMPARE(tree.log.count(QStringLiteral("deleted 0 from c")), 1);
    QCOMPARE(tree.log.count(QStringLiteral("deleted 3 from c")), 1);
}

// Runs random inserts, deletions and switches against a simple list that follows the same rules,
// and compares both after every step.
void tst_DesignComponents::randomOperations()
{
    const quint32 seed = zarvelTestSeed();
    // The whole sequence follows from the seed, so a run with the same seed repeats the same
    // steps.
    QRandomGenerator random(seed);
    ComponentTree tree;
    StyleComponent *c = tree.component("c");
    // The reference: the states in order and the active one.
    QList<StyleComponentState *> states;
    StyleComponentState *active = nullptr;
    int made = 0;
    for (int step = 0; step < 3000; ++step) {
        tree.log.clear();
        StyleComponentState *before = active;
        // Taken before the operation, as the list below is changed in place.
        const int beforeIndex = int(states.indexOf(active));
        const int op = int(random.bounded(3));
        if (op == 0 || states.isEmpty()) {
            // The upper bound is exclusive, so this gives -1 up to the number of states. Both ends
            // of that range add the state last.
            const int at = states.isEmpty() ? -1 : int(random.bounded(-1, int(states.size()) + 1));
            StyleComponentState *s = tree.state(c, QString::number(made++), at);
            const int where = at < 0 ? int(states.size()) : at;
            states.insert(where, s);
            // A new state becomes active only if there was none or if it goes to the front.
            if (active == nullptr || where == 0)
                active = s;
        } else if (op == 1) {
            const int index = int(random.bounded(int(states.size())));
            StyleComponentState *gone = states.takeAt(index);
            c->deleteState(index);
            if (gone == active)
                active = states.isEmpty() ? nullptr : states.first();
        } else {
            // The range deliberately includes -1 and one past the end, which must leave the active
            // state as it is.
            const int index = int(random.bounded(-1, int(states.size()) + 1));
            c->setActiveStateIndex(index);
            if (index >= 0 && index < states.size())
                active = states.at(index);
        }
        QVERIFY2(c->states() == states, qPrintable(QStringLiteral("step %1").arg(step)));
        QCOMPARE(c->activeState(), active);
        QCOMPARE(c->activeStateIndex(), int(states.indexOf(active)));
        // Either a different state or a new position counts. Inserting at 1 while the state at 1
        // is active moves it to 2: same state, one report. Deleting the active state at 0 keeps
        // the index but changes the state, again one report.
        const bool switched = before != active || beforeIndex != int(states.indexOf(active));
        QCOMPARE(activeChanges(tree.log, "c"), switched ? 1 : 0);
        for (StyleComponentState *s : std::as_const(states))
            QCOMPARE(s->isActive(), s == active);
    }
}

// The states and their rectangles are only computed and compared, never painted, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(tst_DesignComponents)
#include "tst_designcomponents.moc"
