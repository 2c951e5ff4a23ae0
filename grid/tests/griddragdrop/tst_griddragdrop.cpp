// SPDX-License-Identifier: MIT
#include <graphiccontrol.h>
#include <griddragdropobject.h>

#include "sceneprimitives.h"

#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgesture.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// Logs its life cycle into the scene's log.
template <class Base>
class RecordingDragT : public Base
{
public:
    // The arguments after the log go to the base constructor, so one template serves both the
    // mouse drag and the native drag.
    template <class... Args>
    RecordingDragT(QStringList *log, Args... args)
        : Base(args...)
        , log(log)
    { }
    // The log must outlive the object, even one whose deletion was deferred. That is why cleanup()
    // flushes deletions before it drops the scene.
    ~RecordingDragT() override { log->append("drag:destroyed"); }

    bool initialize() override
    {
        log->append("drag:init");
        // A refusal skips the base and makes the control give the drag up within the press, as
        // refusedInitialize() checks.
        return refuse ? false : Base::initialize();
    }
    void beginEvent() override
    {
        // The handlers here log before they call the base, so anything the base triggers in turn
        // appears after its cause.
        log->append("drag:begin");
        Base::beginEvent();
    }
    void moveEvent(const QPoint &pos) override
    {
        log->append("drag:move");
        lastMove = pos;
        Base::moveEvent(pos);
    }
    void acceptEvent() override
    {
        log->append("drag:accept");
        Base::acceptEvent();
    }
    void endEvent() override
    {
        log->append("drag:end");
        Base::endEvent();
    }
    void paintEvent(QPainter &painter) override
    {
        log->append("drag:paint");
        Base::paintEvent(painter);
    }

    // Not owned; it points at the log of the Scene.
    QStringList *log;
    bool refuse = false;
    QPoint lastMove;
};
using RecordingDrag = RecordingDragT<GridDragDropObject>;
using RecordingNativeDrag = RecordingDragT<GridNativeDragObject>;

// The grid's viewport gets its presses marked ignored, so every left press
// may start a drag; this control does the same.
class DragControl : public GraphicControl
{
public:
    QStringList *log = nullptr;
    bool locked = false;
    bool recordNative = true;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Comes before the base call, so the base handler already sees the event as ignored.
        event->ignore();
        GraphicControl::mousePressEvent(event);
    }
    // Lets overlayUnlessPaintLocked() switch the lock on in the middle of a drag.
    bool isPaintLocked() const override { return locked; }
    GridDragDropObject *createNativeDragDropObject(const QPoint &pos) override
    {
        if (!recordNative)
            return GraphicControl::createNativeDragDropObject(pos);
        // The primitive under the pointer becomes the source, which is null when nothing is hit.
        return new RecordingNativeDrag(log, this, hitTest(pos));
    }
};

//   root (whole widget)
//     a  (10,10 100x100), makes drag objects on a press
//       a1 (10,10 40x40)
//     b  (150,150 40x40)
struct Scene
{
    Scene()
    {
        control = std::make_unique<DragControl>();
        control->log = &log;
        control->setAcceptDrops(true);
        control->resize(200, 200);
        root = makeRoot(control.get(), &log);
        control->setRoot(root);
        a = makeChild(root, "a", &log, QRect(10, 10, 100, 100), Qt::red);
        a1 = makeChild(a, "a1", &log, QRect(10, 10, 40, 40), Qt::blue);
        b = makeChild(root, "b", &log, QRect(150, 150, 40, 40), Qt::green);
        // The flags are read when the press asks for the object, so a test has to set them before
        // pressAt(). The lambda keeps this, so a Scene must not be copied or moved.
        a->makeDragObject = [this](GraphicPrimitive *source, const QPoint &) {
            auto *object = new RecordingDrag(&log, source);
            object->setImmediateStart(immediate);
            object->refuse = refuse;
            drag = object;
            return object;
        };
    }
    ~Scene()
    {
        // Takes the tree off while the log still exists. The control is already gone after
        // controlDestroyedDuringDrag(), hence the check.
        if (control)
            control->setRoot(nullptr);
    }

    // The log without hover noise.
    QString takeLog()
    {
        // Filtered entries are lost as well, because the whole log is cleared. A log of "a:over
        // a:press" returns "a:press", and a test that needs the ":check" entries has to read the
        // log itself.
        QStringList kept;
        for (const QString &entry : std::as_const(log)) {
            if (!entry.endsWith(":over") && !entry.endsWith(":out") && !entry.endsWith(":check"))
                kept.append(entry);
        }
        log.clear();
        return kept.join(' ');
    }

    // Declared before the control, so it is destroyed after it and can still take entries while
    // the control goes down.
    QStringList log;
    std::unique_ptr<DragControl> control;
    RecordingPrimitive *root = nullptr;
    RecordingPrimitive *a = nullptr;
    RecordingPrimitive *a1 = nullptr;
    RecordingPrimitive *b = nullptr;
    // Turns null once the object is deleted, which is how the tests tell an ended drag from a
    // deleted one.
    QPointer<RecordingDrag> drag;
    bool immediate = false;
    bool refuse = false;
};

// OnA lies in a, which spans 10 to 109, but clear of a1. OnA1 lies in both, with a1 on top, and
// OnB lies in b.
const QPoint OnA(90, 90);
const QPoint OnA1(30, 30);
const QPoint OnB(170, 170);

// Presses where the pointer is, as a user does; the log starts at the press.
void pressAt(Scene &s, const QPoint &pos)
{
    // The move comes first and its entries are thrown away, so the log a test reads begins with
    // the press.
    QTest::mouseMove(s.control.get(), pos);
    s.takeLog();
    QTest::mousePress(s.control.get(), Qt::LeftButton, {}, pos);
}

void flushDeletes()
{
    // Delivers the pending deleteLater() calls for all objects now, without waiting for an event
    // loop to get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_GridDragDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void pressAndReleaseWithoutMovement();
    void immediateStart();
    void startAfterTheDragDistance();
    void targetSearch_data();
    void targetSearch();
    void sourceDeletedMidDrag();
    void refusedInitialize();
    void overlayUnlessPaintLocked();
    void gestureEndsTheDrag();
    void nativeEnterLeave();
    void nativeEnterMoveDrop_data();
    void nativeEnterMoveDrop();
    void nativeEnterRefused();
    void stopDragDrop();
    void controlDestroyedDuringDrag_data();
    void controlDestroyedDuringDrag();

private:
    std::unique_ptr<Scene> m_scene;
};

void tst_GridDragDrop::init()
{
    m_scene = std::make_unique<Scene>();
    m_scene->control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_scene->control.get()));
    // Parks the pointer over the root alone, away from a and b, so each test starts from the same
    // hover state.
    QTest::mouseMove(m_scene->control.get(), QPoint(195, 5));
    m_scene->takeLog();
}

void tst_GridDragDrop::cleanup()
{
    // Objects deleted later still write into the scene's log.
    flushDeletes();
    // Tearing the scene down can post deletions of its own, which the second flush takes before
    // the checks below.
    m_scene.reset();
    flushDeletes();
    // Every path leaves the application's cursor stack as it found it.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A grab left behind would send the input of the next test to the wrong widget.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
}

void tst_GridDragDrop::defaults()
{
    GridDragDropObject object(nullptr);
    // The tests meet two states of an object: 1 while it waits to start and 2 once a mouse drag
    // runs. The control itself reports 0 when it has no object.
    QCOMPARE(object.state(), 1);
    QVERIFY(!object.getImmediateStart());
    QCOMPARE(object.cursor().shape(), Qt::ForbiddenCursor);
    QCOMPARE(object.acceptedCursor().shape(), Qt::ArrowCursor);
    // The changed cursor has to go back to the forbidden one, not just stay as it was set.
    object.setCursor(Qt::CrossCursor);
    object.setDefaultCursor();
    QCOMPARE(object.cursor().shape(), Qt::ForbiddenCursor);
    QVERIFY(!object.isAccepted());

    GridNativeDragObject native(m_scene->control.get(), m_scene->a);
    QCOMPARE(native.control(), m_scene->control.get());
    QCOMPARE(native.source(), m_scene->a);
    QCOMPARE(native.defaultDropAction(), Qt::CopyAction);
    QCOMPARE(native.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(native.mimeData(), nullptr);
    QCOMPARE(native.sourceObject(), nullptr);
    // Constructing a native object with a control does not make it that control's current drag.
    QCOMPARE(m_scene->control->dragDropState(), 0);
}

void tst_GridDragDrop::pressAndReleaseWithoutMovement()
{
    Scene &s = *m_scene;
    QTest::mouseMove(s.control.get(), OnA);
    s.takeLog();
    pressAt(s, OnA);
    QCOMPARE(s.control->dragDropState(), 1);
    QCOMPARE(s.control->getDragDropObject(), s.drag.data());
    // One pixel each way is too little to start the drag, so the release still counts as a click.
    QTest::mouseMove(s.control.get(), OnA + QPoint(1, 1));
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA + QPoint(1, 1));
    // No start, no accept; the pressed primitive got no moves in state 1,
    // and hover was refreshed after the end.
    QCOMPARE(s.takeLog(), QString("a:press a:release a:move"));
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QVERIFY(s.a->clicked);
    // The control lets go of the object at the release, but the object lives until its deferred
    // deletion is delivered. That is why "drag:destroyed" is missing from the first log and alone
    // in the second.
    flushDeletes();
    QVERIFY(s.drag.isNull());
    QCOMPARE(s.takeLog(), QString("drag:destroyed"));
}

void tst_GridDragDrop::immediateStart()
{
    Scene &s = *m_scene;
    // Set before the press, since the drag object copies the flag when it is made.
    s.immediate = true;
    pressAt(s, OnA);
    // The press handler runs first, then the drag starts within the press.
    QCOMPARE(s.takeLog(), QString("a:press drag:init drag:begin"));
    QCOMPARE(s.control->dragDropState(), 2);
    // A running mouse drag holds both grabs, so the control keeps getting input when the pointer
    // leaves it.
    QCOMPARE(QWidget::mouseGrabber(), s.control.get());
    QCOMPARE(QWidget::keyboardGrabber(), s.control.get());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);

    // A click check during the drag is false.
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA);
    QVERIFY(!s.a->clicked);
    // With no move between press and release the drag ends without a "drag:accept".
    QCOMPARE(s.takeLog(), QString("a:release drag:end a:move"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void tst_GridDragDrop::startAfterTheDragDistance()
{
    Scene &s = *m_scene;
    // Asked from the application, as the platform may set another value. With 10 the pointer goes
    // to (99, 90), which must not start the drag, and then to (100, 90), which must. Both points
    // are still inside a.
    const int distance = QApplication::startDragDistance();
    // An answer of 2 takes the drop, so the source serves as its own target here.
    s.a->dropAnswer = 2;
    pressAt(s, OnA);
    QTest::mouseMove(s.control.get(), OnA + QPoint(distance - 1, 0));
    QCOMPARE(s.takeLog(), QString("a:press"));
    QTest::mouseMove(s.control.get(), OnA + QPoint(distance, 0));
    // The move that starts the drag is also passed on as its first move, so a target is known
    // right away.
    QCOMPARE(s.takeLog(), QString("drag:init drag:begin drag:move"));
    QCOMPARE(s.drag->target(), s.a);
    QCOMPARE(s.drag->lastMove, OnA + QPoint(distance, 0));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Accepted at the release: the drop is performed, then the drag ends.
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA + QPoint(distance, 0));
    QCOMPARE(s.takeLog(), QString("a:release drag:accept drag:end a:move"));
}

void tst_GridDragDrop::targetSearch_data()
{
    QTest::addColumn<int>("a1Answer");
    QTest::addColumn<int>("aAnswer");
    QTest::addColumn<int>("rootAnswer");
    QTest::addColumn<QString>("target");
    QTest::newRow("hit takes it") << 2 << 0 << 0 << "a1";
    QTest::newRow("1 stops even when the parent would take it") << 1 << 2 << 2 << "";
    QTest::newRow("0 asks the parent") << 0 << 2 << 0 << "a";
    QTest::newRow("other values ask the parent too") << 7 << 0 << 2 << "root";
    QTest::newRow("nobody takes it") << 0 << 0 << 0 << "";
}

void tst_GridDragDrop::targetSearch()
{
    QFETCH(int, a1Answer);
    QFETCH(int, aAnswer);
    QFETCH(int, rootAnswer);
    QFETCH(QString, target);
    Scene &s = *m_scene;
    s.a1->dropAnswer = a1Answer;
    s.a->dropAnswer = aAnswer;
    s.root->dropAnswer = rootAnswer;
    // The drag already runs after the press, so the single move below is a plain drag move however
    // long it is.
    s.immediate = true;
    pressAt(s, OnA);
    // Clears everything, so that only the questions asked by the next move are counted.
    s.log.clear();
    QTest::mouseMove(s.control.get(), OnA1);
    QCOMPARE(nameOf(s.drag->target()), target);
    QCOMPARE(s.drag->isAccepted(), !target.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), target.isEmpty() ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    // The walk asks from the hit primitive upwards and stops at a decision.
    QStringList asked;
    // Reads the raw log, because takeLog() would drop the ":check" entries. "a1:check" is cut down
    // to "a1".
    for (const QString &entry : std::as_const(s.log)) {
        if (entry.endsWith(":check"))
            asked.append(entry.section(':', 0, 0));
    }
    // Answers of 1 and 2 both end the search at a1. For a only 2 is handled as an end, which fits
    // the rows above; a row where a answers 1 would need a case of its own.
    const QStringList expectedAsked = a1Answer == 2 || a1Answer == 1 ? QStringList{ "a1" }
        : aAnswer == 2                                               ? QStringList{ "a1", "a" }
                                                                     : QStringList{ "a1", "a", "root" };
    QCOMPARE(asked, expectedAsked);
    s.takeLog();
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA1);
    // Compares only the start, as the hover refresh after the end adds entries that do not matter
    // here.
    QVERIFY(s.takeLog().startsWith(target.isEmpty() ? QString("a:release drag:end ")
                                                    : QString("a:release drag:accept drag:end ")));
}

void tst_GridDragDrop::sourceDeletedMidDrag()
{
    Scene &s = *m_scene;
    s.immediate = true;
    s.b->dropAnswer = 2;
    pressAt(s, OnA);
    QCOMPARE(s.drag->source(), s.a);
    QTest::mouseMove(s.control.get(), OnB);
    QCOMPARE(s.drag->target(), s.b);
    // Takes a1 along as its child, so both pointers are cleared and the scene keeps no dangling
    // ones.
    delete s.a;
    s.a = s.a1 = nullptr;
    QCOMPARE(s.drag->source(), nullptr);
    // The drag goes on without its source, and the next move still finds a target.
    QCOMPARE(s.control->dragDropState(), 2);
    QTest::mouseMove(s.control.get(), OnB + QPoint(2, 2));
    QCOMPARE(s.drag->target(), s.b);
    // The target going clears the target too.
    delete s.b;
    s.b = nullptr;
    QCOMPARE(s.drag->target(), nullptr);
    // With source and target both gone, the release still has to end the drag.
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnB);
    QCOMPARE(s.control->getDragDropObject(), nullptr);
}

void tst_GridDragDrop::refusedInitialize()
{
    Scene &s = *m_scene;
    s.immediate = true;
    s.refuse = true;
    // The flags go into the drag object while this press is handled.
    pressAt(s, OnA);
    // Deleted at once, no begin, no cursor.
    QCOMPARE(s.takeLog(), QString("a:press drag:init drag:destroyed"));
    QVERIFY(s.drag.isNull());
    QCOMPARE(s.control->dragDropState(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // With no drag left, moves and the release reach the pressed primitive as usual. During a
    // waiting or running drag the "a:move" would not appear before the release.
    QTest::mouseMove(s.control.get(), OnA + QPoint(3, 3));
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA + QPoint(3, 3));
    QCOMPARE(s.takeLog(), QString("a:move a:release"));
}

void tst_GridDragDrop::overlayUnlessPaintLocked()
{
    Scene &s = *m_scene;
    // repaint() paints before it returns, so the log can be read right after it.
    s.control->repaint();
    QVERIFY(!s.takeLog().contains("drag:paint"));
    pressAt(s, OnA);
    s.control->repaint();
    // Waiting for the drag distance: no overlay yet.
    QVERIFY(!s.takeLog().contains("drag:paint"));
    // From (90, 90) to (30, 30) is well past the drag distance, so the drag starts here.
    QTest::mouseMove(s.control.get(), OnA1);
    s.takeLog();
    s.control->repaint();
    QCOMPARE(s.takeLog(), QString("drag:paint"));
    // The drag is still running, so only the lock can keep the overlay away.
    s.control->locked = true;
    s.control->repaint();
    QCOMPARE(s.takeLog(), QString());
    // Ends the drag, so that cleanup() finds no grab and no override cursor.
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA1);
}

void tst_GridDragDrop::gestureEndsTheDrag()
{
    Scene &s = *m_scene;
    s.immediate = true;
    pressAt(s, OnA);
    s.takeLog();
    // An event without gestures is enough, as its type alone ends the drag.
    QGestureEvent gesture(QList<QGesture *>{});
    // The cast reaches event() through QObject, where it is public; QWidget declares it protected.
    static_cast<QObject *>(s.control.get())->event(&gesture);
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QVERIFY(s.takeLog().startsWith("drag:end"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    flushDeletes();
    QVERIFY(s.drag.isNull());
    // Balances the press, so no button counts as held down when the next test starts.
    QTest::mouseRelease(s.control.get(), Qt::LeftButton, {}, OnA);
}

void tst_GridDragDrop::nativeEnterLeave()
{
    Scene &s = *m_scene;
    // The events and the drag object only point to the data, so it has to stay alive for the whole
    // drag.
    QMimeData data;
    data.setText("x");
    QDragEnterEvent enter(OnB, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &enter);
    // One native object stands for the drag; the primitive hit is its target.
    auto *native = qobject_cast<GridNativeDragObject *>(s.control->getDragDropObject());
    QVERIFY(native);
    QPointer<GridNativeDragObject> guard = native;
    QCOMPARE(native->state(), 1);
    QCOMPARE(native->mimeData(), &data);
    QCOMPARE(native->target(), s.b);
    // The source comes from the hit test in createNativeDragDropObject(), so here it is the
    // primitive under the pointer and not where the drag came from.
    QCOMPARE(native->source(), s.b);
    QCOMPARE(native->defaultDropAction(), enter.proposedAction());
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), enter.proposedAction());
    // An enter begins the native object without a "drag:init", and its state stays at 1.
    QCOMPARE(s.takeLog(), QString("drag:begin"));
    QVERIFY(QGuiApplication::overrideCursor());

    // A second enter feeds the same object.
    QDragEnterEvent again(OnA, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &again);
    QCOMPARE(s.control->getDragDropObject(), native);
    QCOMPARE(native->target(), s.a);

    QDragLeaveEvent leave;
    QApplication::sendEvent(s.control.get(), &leave);
    QVERIFY(leave.isAccepted());
    // The "drag:move" comes from the second enter, and the leave adds only the end. Nothing is
    // accepted, although the object had a target.
    QCOMPARE(s.takeLog(), QString("drag:move drag:end"));
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    flushDeletes();
    QVERIFY(guard.isNull());
    QCOMPARE(s.takeLog(), QString("drag:destroyed"));
}

void tst_GridDragDrop::nativeEnterMoveDrop_data()
{
    QTest::addColumn<bool>("targetTakesIt");
    QTest::newRow("accepted drop") << true;
    QTest::newRow("no target") << false;
}

void tst_GridDragDrop::nativeEnterMoveDrop()
{
    QFETCH(bool, targetTakesIt);
    Scene &s = *m_scene;
    // Only b gets an answer, since the move and the drop both happen over it. With 0 the question
    // passes on to the root, which does not take it either.
    s.b->dropAnswer = targetTakesIt ? 2 : 0;
    QMimeData data;
    QDragEnterEvent enter(OnA, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &enter);
    // Kept as a guarded pointer, so the test can see at the end that the object was deleted.
    QPointer<QObject> guard = s.control->getDragDropObject();
    QVERIFY(guard);

    // The enter was over a, so this move has to search the target anew, and the event is accepted
    // only if one is found.
    QDragMoveEvent move(OnB, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &move);
    QCOMPARE(move.isAccepted(), targetTakesIt);
    auto *native = qobject_cast<GridNativeDragObject *>(s.control->getDragDropObject());
    QCOMPARE(native->target(), targetTakesIt ? s.b : nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), targetTakesIt ? Qt::ArrowCursor : Qt::ForbiddenCursor);

    QDropEvent drop(QPointF(OnB), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &drop);
    QCOMPARE(drop.isAccepted(), targetTakesIt);
    // The action of a refused drop says nothing, so it is compared only for an accepted one.
    if (targetTakesIt)
        QCOMPARE(drop.dropAction(), drop.proposedAction());
    // The drop uses the target of the last move: no second "drag:move" is logged, and
    // "drag:accept" needs a target.
    QCOMPARE(s.takeLog(),
             targetTakesIt ? QString("drag:begin drag:move drag:accept drag:end")
                           : QString("drag:begin drag:move drag:end"));
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    flushDeletes();
    QVERIFY(guard.isNull());
}

void tst_GridDragDrop::nativeEnterRefused()
{
    Scene &s = *m_scene;
    s.control->recordNative = false;
    // Only the root covers (195, 5), and being transparent it is not hit, so the object gets
    // neither source nor target.
    s.root->setTransparent(true);
    QMimeData data;
    QDragEnterEvent enter(QPoint(195, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &enter);
    // Nothing hit, nothing accepted: the object goes at once.
    QVERIFY(!enter.isAccepted());
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_GridDragDrop::stopDragDrop()
{
    Scene &s = *m_scene;
    QMimeData data;
    QDragEnterEvent enter(OnB, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.control.get(), &enter);
    auto *native = qobject_cast<GridNativeDragObject *>(s.control->getDragDropObject());
    QVERIFY(native);
    // A stranger's stop does nothing to the control's object.
    GridNativeDragObject stranger(s.control.get(), nullptr);
    // The stranger names the same control but is not its current object, and only the current one
    // may end the drag.
    stranger.stopDragDrop();
    QCOMPARE(s.control->getDragDropObject(), native);
    native->stopDragDrop();
    QCOMPARE(s.control->getDragDropObject(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_GridDragDrop::controlDestroyedDuringDrag_data()
{
    QTest::addColumn<bool>("native");
    QTest::newRow("mouse drag") << false;
    QTest::newRow("native drag") << true;
}

void tst_GridDragDrop::controlDestroyedDuringDrag()
{
    QFETCH(bool, native);
    Scene &s = *m_scene;
    QMimeData data;
    if (native) {
        // The event is gone after this block while the drag stays open, so the control is
        // destroyed with no leave or drop to end it first.
        QDragEnterEvent enter(OnB, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.control.get(), &enter);
    } else {
        s.immediate = true;
        pressAt(s, OnA);
        QCOMPARE(QWidget::mouseGrabber(), s.control.get());
    }
    // A plain QObject pointer fits both kinds of drag object.
    QPointer<QObject> object = s.control->getDragDropObject();
    QVERIFY(object);
    QVERIFY(QGuiApplication::overrideCursor());
    s.takeLog();
    // The tree stays with its owner; the control goes.
    std::unique_ptr<GraphicPrimitive> root(s.root);
    // The object has to be gone without flushDeletes(), since a deferred deletion would let it
    // outlive its control.
    s.control.reset();
    QVERIFY(object.isNull());
    QCOMPARE(s.takeLog(), QString("drag:end drag:destroyed"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    // Deleted while the scene, and with it the log its primitives were given, still exists.
    root.reset();
    if (!native) {
        // The button goes up somewhere else.
        QWidget elsewhere;
        QTest::mouseRelease(&elsewhere, Qt::LeftButton);
    }
}

QTEST_MAIN(tst_GridDragDrop)
#include "tst_griddragdrop.moc"
