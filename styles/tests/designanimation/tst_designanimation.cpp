// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styleanimationengine.h>
#include <stylecomponent.h>
#include <styleobjectpaintinfo.h>

#include <functional>

using namespace kx;

namespace
{

// The time every animation reads during these tests: set by the test, never
// the machine's clock.
qint64 testNow = 0;
// Handed to StyleAnimation as its clock by init(). A test moves time on by adding milliseconds to
// testNow; between two such steps no time passes at all.
qint64 testTime()
{
    return testNow;
}

// A tree that shows its components again on every tick, unless told not to,
// and counts what it is told.
class ShowingTree : public designtest::RecordingTree
{
public:
    // The return value tells the engine whether the component was shown again; with false the
    // animation ends at that tick, as baseTreeEndsAtFirstTick() checks.
    bool animationUpdated(const StyleObject *constObject) override
    {
        // The tests act on what they are told about.
        auto *object = const_cast<StyleObject *>(constObject);
        // Counted before onUpdate runs, because the callback may delete the object. After that the
        // pointer is not used again, and in updates it serves only as a key.
        ++updates[object];
        if (onUpdate)
            onUpdate(object);
        return shows;
    }
    // Makes a component with state 0 active and nothing recorded as painted, so no switch animates
    // until painted() has been called. A parent, where given, is a state of another component.
    StyleComponent *component(StyleObject *parent = nullptr, int states = 2)
    {
        auto *c = static_cast<StyleComponent *>(
            createObject(QUuid(), QUuid(), StyleObjectID::ComponentType, StyleObjectID(parent), -1));
        for (int i = 0; i < states; ++i)
            c->createState(QUuid(), QUuid(), -1);
        c->setActiveStateIndex(0);
        c->setAnimationEnabled(true);
        return c;
    }
    StyleAnimationEngine *engine() const { return static_cast<StyleAnimationEngine *>(animationEngine()); }

    QHash<StyleObject *, int> updates;
    bool shows = true;
    std::function<void(StyleObject *)> onUpdate;
};

// The cast is unchecked, so this may only be called for components.
StyleComponentPaintInfo *info(StyleObject *c)
{
    return static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(c));
}

// What the painter records after painting a component.
void painted(StyleComponent *c)
{
    // Stands in for a real paint. The recorded index is the state a later switch fades from.
    info(c)->lastStateIndex = c->activeStateIndex();
}

} // namespace

class tst_DesignAnimation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The tests move the clock on, so it is put back before each of them and before each data
        // row.
        testNow = 100000;
        StyleAnimation::setTimeSource(testTime);
    }
    void cleanup() { StyleAnimation::setTimeSource(nullptr); }
    void alpha_data();
    void alpha();
    void fadeFromPaintedState();
    void neverPaintedDoesNotAnimate();
    void ticksUntilTheEnd();
    void baseTreeEndsAtFirstTick();
    void switchTwice();
    void disabledEngine();
    void deletionsDuringTick();
    void realTimerTicks();
};

void tst_DesignAnimation::alpha_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("after");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("ends");
    // The alpha is (after - delay) / duration, held between 0 and 1: here 0 / 250, and in the next
    // row 50 / 250 = 0.2.
    QTest::newRow("at the start") << 250 << 0 << 0 << 0.0 << false;
    QTest::newRow("a fifth") << 250 << 0 << 50 << 0.2 << false;
    // Reaching the end is not yet passing it: at 250 of 250 ms the alpha is 1 but the animation
    // still runs. With a delay of 100 the end lies at 350, so the row with 351 is the one that
    // stops.
    QTest::newRow("at the end") << 250 << 0 << 250 << 1.0 << false;
    QTest::newRow("after the end") << 250 << 0 << 900 << 1.0 << true;
    QTest::newRow("before the delay") << 250 << 100 << 50 << 0.0 << false;
    // (225 - 100) / 250 = 0.5: the delay moves the start and does not shorten the fade.
    QTest::newRow("after the delay") << 250 << 100 << 225 << 0.5 << false;
    QTest::newRow("past the delayed end") << 250 << 100 << 351 << 1.0 << true;
    // With a duration of zero or less there is nothing to divide by: the alpha stays 0 and the
    // first timeout ends the animation.
    QTest::newRow("no duration") << 0 << 0 << 10 << 0.0 << true;
    QTest::newRow("negative duration") << -5 << 0 << 10 << 0.0 << true;
}

void tst_DesignAnimation::alpha()
{
    QFETCH(int, duration);
    QFETCH(int, delay);
    QFETCH(int, after);
    QFETCH(double, expected);
    QFETCH(bool, ends);
    StyleAnimation a;
    QCOMPARE(a.duration(), 250);
    QCOMPARE(a.delay(), 0);
    QVERIFY(!a.isRunning());
    a.setDuration(duration);
    a.setDelay(delay);
    a.setStartTime(testNow);
    a.setRunning(true);
    testNow += after;
    // Read before timeout(), which may stop the animation.
    QCOMPARE(a.currentAlpha(), expected);
    a.timeout();
    QCOMPARE(a.isRunning(), !ends);
}

void tst_DesignAnimation::fadeFromPaintedState()
{
    ShowingTree tree;
    StyleComponent *c = tree.component();
    painted(c);
    c->setActiveStateIndex(1);
    QCOMPARE(c->activeStateIndex(), 1);
    // The paint info and the engine must both lead to the same animation object, which the next
    // lines check.
    auto *animation = static_cast<StyleComponentAnimation *>(info(c)->animation);
    QVERIFY(animation != nullptr);
    QCOMPARE(tree.engine()->animation(c), animation);
    QCOMPARE(animation->previousStateIndex(), 0);
    // Starting the fade uses up the recorded state, which now lives on in the animation as its
    // previous state. Until the component is painted again, no further fade can start from it.
    QCOMPARE(info(c)->lastStateIndex, -1);
    QVERIFY(animation->isRunning());
    QCOMPARE(animation->startTime(), testNow);
    QVERIFY(tree.engine()->isTimerActive());
    testNow += 125;
    QCOMPARE(animation->currentAlpha(), 0.5);
}

void tst_DesignAnimation::neverPaintedDoesNotAnimate()
{
    ShowingTree tree;
    StyleComponent *c = tree.component();
    c->setActiveStateIndex(1);
    QCOMPARE(c->activeStateIndex(), 1);
    QVERIFY(info(c)->animation == nullptr);
    QCOMPARE(tree.engine()->animationCount(), 0);
    QVERIFY(!tree.engine()->isTimerActive());

    // Painted itself, inside a component never painted.
    StyleComponent *outer = tree.component();
    // The inner component sits in state 0 of the outer one. It may animate only when both have
    // been painted.
    StyleComponent *inner = tree.component(outer->getState(0));
    painted(inner);
    QVERIFY(!tree.engine()->canStartComponentAnimation(inner));
    inner->setActiveStateIndex(1);
    QVERIFY(info(inner)->animation == nullptr);
    // Painting the outer component is all that was lacking: the refused switch left the inner
    // one's recorded state in place, so it need not be painted again.
    painted(outer);
    QVERIFY(tree.engine()->canStartComponentAnimation(inner));
    inner->setActiveStateIndex(0);
    QVERIFY(info(inner)->animation != nullptr);

    // A component whose own switch is off never animates.
    StyleComponent *off = tree.component();
    off->setAnimationEnabled(false);
    painted(off);
    off->setActiveStateIndex(1);
    QVERIFY(info(off)->animation == nullptr);
}

void tst_DesignAnimation::ticksUntilTheEnd()
{
    ShowingTree tree;
    StyleComponent *c = tree.component();
    painted(c);
    c->setActiveStateIndex(1);
    StyleAnimationEngine *engine = tree.engine();
    // Ticks every 45 ms: the tree hears each one, the last (past 250 ms)
    // included, and then the animation is gone and the timer stops.
    int ticks = 0;
    // The limit of 100 only keeps a never-ending animation from hanging the test.
    while (engine->animationCount() > 0 && ticks < 100) {
        testNow += StyleAnimationEngine::TickInterval;
        engine->doTimer();
        ++ticks;
    }
    // Five ticks come to 225 ms, still inside the 250; the sixth, at 270, is past the end.
    QCOMPARE(ticks, 6);
    QCOMPARE(tree.updates.value(c), 6);
    QVERIFY(info(c)->animation == nullptr);
    QVERIFY(!engine->isTimerActive());
}

void tst_DesignAnimation::baseTreeEndsAtFirstTick()
{
    ShowingTree tree;
    tree.shows = false;
    StyleComponent *c = tree.component();
    painted(c);
    c->setActiveStateIndex(1);
    QCOMPARE(tree.engine()->animationCount(), 1);
    // The clock has not moved, so it is the tree's answer and not the time that ends the
    // animation.
    tree.engine()->doTimer();
    QCOMPARE(tree.updates.value(c), 1);
    QCOMPARE(tree.engine()->animationCount(), 0);
    QVERIFY(info(c)->animation == nullptr);
    QVERIFY(!tree.engine()->isTimerActive());

    // The tree class itself answers false, which is the case the test plays with shows turned off.
    StyleObjectTree plain;
    QVERIFY(!plain.animationUpdated(nullptr));
}

void tst_DesignAnimation::switchTwice()
{
    ShowingTree tree;
    StyleComponent *c = tree.component(nullptr, 3);
    painted(c);
    c->setActiveStateIndex(1);
    QVERIFY(info(c)->animation != nullptr);
    testNow += 100;
    // Not painted since: the second switch shows at once.
    c->setActiveStateIndex(2);
    QVERIFY(info(c)->animation == nullptr);
    QCOMPARE(tree.engine()->animationCount(), 0);

    // Records state 2, so the next switch fades from 2 to 0. The paint in the middle of that fade
    // then records 0, and this is what lets the last switch start a new fade.
    painted(c);
    c->setActiveStateIndex(0);
    testNow += 100;
    painted(c);
    c->setActiveStateIndex(1);
    auto *second = static_cast<StyleComponentAnimation *>(info(c)->animation);
    QVERIFY(second != nullptr);
    QCOMPARE(second->previousStateIndex(), 0);
    // The second fade takes the place of the first and starts from its own beginning; the 100 ms
    // already run do not carry over.
    QCOMPARE(second->currentAlpha(), 0.0);
    QCOMPARE(tree.engine()->animationCount(), 1);
}

void tst_DesignAnimation::disabledEngine()
{
    ShowingTree tree;
    StyleComponent *a = tree.component();
    StyleComponent *b = tree.component();
    painted(a);
    painted(b);
    a->setActiveStateIndex(1);
    // Turning the engine off keeps new animations from starting but leaves the running one of a to
    // finish, told to the tree as usual.
    tree.engine()->setEnabled(false);
    QVERIFY(!tree.engine()->isEnabled());
    b->setActiveStateIndex(1);
    QVERIFY(info(b)->animation == nullptr);
    QVERIFY(info(a)->animation != nullptr);
    testNow += 300;
    tree.engine()->doTimer();
    QCOMPARE(tree.updates.value(a), 1);
    QVERIFY(info(a)->animation == nullptr);
}

void tst_DesignAnimation::deletionsDuringTick()
{
    ShowingTree tree;
    QList<StyleComponent *> components;
    for (int i = 0; i < 6; ++i) {
        components << tree.component();
        painted(components.last());
        components.last()->setActiveStateIndex(1);
    }
    QCOMPARE(tree.engine()->animationCount(), 6);
    // The first component told deletes itself and another one, and stops a
    // third's animation.
    bool done = false;
    // The callback may be told of any component first, so the other two are picked relative to it,
    // wrapping round at 6. The flag limits it to one run; the list keeps the deleted pointers, and
    // a second run could pick them.
    tree.onUpdate = [&](StyleObject *object) {
        if (done)
            return;
        done = true;
        const int i = int(components.indexOf(static_cast<StyleComponent *>(object)));
        StyleComponent *other = components[(i + 1) % 6];
        StyleComponent *third = components[(i + 2) % 6];
        tree.engine()->stopAnimation(third);
        tree.deleteObject(other);
        tree.deleteObject(object);
    };
    testNow += 45;
    tree.engine()->doTimer();
    // Six less the two deleted and the one stopped. The engine has to get through the rest of its
    // tick while these entries vanish under it.
    QCOMPARE(tree.engine()->animationCount(), 3);
    tree.onUpdate = nullptr;
    // 345 ms after the start in all, so one tick ends the remaining three.
    testNow += 300;
    tree.engine()->doTimer();
    QCOMPARE(tree.engine()->animationCount(), 0);
    QVERIFY(!tree.engine()->isTimerActive());
}

void tst_DesignAnimation::realTimerTicks()
{
    // The engine's own timer drives the ticks; the test waits for the
    // outcome, not for a time.
    StyleAnimation::setTimeSource(nullptr);
    // Made after the time source is reset, so that the start and the ticks of the animation are
    // read from the same clock.
    ShowingTree tree;
    StyleComponent *c = tree.component();
    painted(c);
    c->setActiveStateIndex(1);
    QVERIFY(tree.engine()->isTimerActive());
    // Runs the event loop, which the timer needs, and returns as soon as the count is 0; the 30
    // seconds are only the limit for a failure.
    QTRY_COMPARE_WITH_TIMEOUT(tree.engine()->animationCount(), 0, 30000);
    // Not the 6 of ticksUntilTheEnd(): on a busy machine the first tick may already come after the
    // end.
    QVERIFY(tree.updates.value(c) >= 1);
    QVERIFY(!tree.engine()->isTimerActive());
}

// A QCoreApplication is enough: the tests paint nothing, and the timer only needs an event loop.
QTEST_GUILESS_MAIN(tst_DesignAnimation)
#include "tst_designanimation.moc"
