// SPDX-License-Identifier: MIT
#include <graphiccontrol.h>
#include <graphicprimitive.h>

#include "sceneprimitives.h"

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// The control with a tree of recording primitives:
//   root (white, whole widget)
//     a  (10,10 50x50)
//       a1 (5,5 20x20 inside a)
//     b  (100,100 50x50)
struct Scene
{
    explicit Scene(QWidget *parent = nullptr)
    {
        control = new GraphicControl(parent);
        control->resize(200, 200);
        root = makeRoot(control, &log);
        control->setRoot(root);
        a = makeChild(root, "a", &log, QRect(10, 10, 50, 50), Qt::red);
        a1 = makeChild(a, "a1", &log, QRect(5, 5, 20, 20), Qt::blue);
        b = makeChild(root, "b", &log, QRect(100, 100, 50, 50), Qt::green);
    }

    QString takeLog()
    {
        const QString result = log.join(' ');
        log.clear();
        return result;
    }

    QStringList log;
    GraphicControl *control = nullptr;
    RecordingPrimitive *root = nullptr;
    RecordingPrimitive *a = nullptr;
    RecordingPrimitive *a1 = nullptr;
    RecordingPrimitive *b = nullptr;
};

const QPoint OnA1(20, 20);
const QPoint OnA(50, 50);
const QPoint OnB(120, 120);
const QPoint OnRoot(180, 20);

bool sendToolTip(QWidget *widget, const QPoint &pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    help.ignore();
    const bool handled = QApplication::sendEvent(widget, &help);
    return handled && help.isAccepted();
}

QString without(const QString &log, const QString &what)
{
    QStringList result;
    for (const QString &entry : log.split(' ', Qt::SkipEmptyParts)) {
        if (!entry.endsWith(":" + what))
            result.append(entry);
    }
    return result.join(' ');
}
} // namespace

class tst_GraphicControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pressCapturesAndChecksClick();
    void secondPressReleasesFirst();
    void doubleClickSequence();
    void watchdog_data();
    void watchdog();
    void wheelBubbles_data();
    void wheelBubbles();
    void keysBubble();
    void tabStaysInside();
    void focusPrimitives();
    void inputMethodAndToolTipsAndMenus();
    void routedEvents();
    void updateIsCoalesced();
    void sameRectDoesNothing();
    void setRootWithCurrentRoot();
    void deletionInsideHandlers_data();
    void deletionInsideHandlers();
    void focusOutHandlerDeletesPrimitive_data();
    void focusOutHandlerDeletesPrimitive();
    void controlDeletedBeforeTree();
    void controlDeletedInsideHandlers_data();
    void controlDeletedInsideHandlers();
    void paintsTheTree();
    void mirroredRightToLeft();

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Scene> m_scene;

    // A second top-level window: a release delivered there is lost to the control.
    std::unique_ptr<QWidget> m_elsewhere;
};

void tst_GraphicControl::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_scene = std::make_unique<Scene>(m_window.get());
    m_scene->control->setFixedSize(200, 200);
    m_scene->control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_scene->control);
    layout->addWidget(new QLineEdit(m_window.get()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_scene->root->rect(), QRect(0, 0, 200, 200));
    // The widget's focus goes to the root primitive.
    m_scene->control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(m_scene->control->hasFocus());
    QVERIFY(m_scene->root->hasFocus());
    QTest::mouseMove(m_scene->control, OnRoot);
    m_scene->takeLog();
}

void tst_GraphicControl::cleanup()
{
    // The tree outlives nothing here: its owner (the test) deletes it.
    // A test that deleted the control leaves the tree to its owner.
    if (m_scene->control)
        m_scene->control->setRoot(nullptr);
    else
        delete m_scene->root;
    m_scene.reset();
    m_window.reset();
    m_elsewhere.reset();
}

void tst_GraphicControl::pressCapturesAndChecksClick()
{
    Scene &s = *m_scene;
    QTest::mouseMove(s.control, OnA1);
    QCOMPARE(s.takeLog(), QString("root:out a1:over a1:move"));
    QCOMPARE(s.a1->lastPos, QPoint(5, 5));

    // Press, leave the primitive, release elsewhere: moves and release go to
    // the pressed primitive, hover changes silently, no click.
    QTest::mousePress(s.control, Qt::LeftButton, {}, OnA1);
    QVERIFY(s.a1->isPressedGP());
    QTest::mouseMove(s.control, OnB);
    QVERIFY(s.b->isMouseOver());
    QTest::mouseRelease(s.control, Qt::LeftButton, {}, OnB);
    QCOMPARE(s.takeLog(), QString("a1:press a1:move a1:release"));
    QCOMPARE(s.a1->lastPos, OnB - QPoint(15, 15));
    QVERIFY(!s.a1->clicked);
    QVERIFY(!s.a1->isPressedGP());

    // The next move delivers the hover change the press held back.
    QTest::mouseMove(s.control, OnB + QPoint(1, 1));
    QCOMPARE(s.takeLog(), QString("b:move"));

    // A press and release over the same primitive is a click; over a child
    // of the pressed primitive too.
    QTest::mouseClick(s.control, Qt::LeftButton, {}, OnB);
    QVERIFY(s.b->clicked);
    QTest::mouseMove(s.control, OnA);
    QTest::mousePress(s.control, Qt::LeftButton, {}, OnA);
    QTest::mouseMove(s.control, OnA1);
    QTest::mouseRelease(s.control, Qt::LeftButton, {}, OnA1);
    QVERIFY(s.a->clicked);
    // A right click is no left click.
    QTest::mouseClick(s.control, Qt::RightButton, {}, OnA1);
    QVERIFY(!s.a1->clicked);
    QCOMPARE(s.a1->releaseButton, Qt::RightButton);
}

void tst_GraphicControl::secondPressReleasesFirst()
{
    Scene &s = *m_scene;
    QTest::mousePress(s.control, Qt::LeftButton, {}, OnA1);
    s.takeLog();
    QTest::mousePress(s.control, Qt::RightButton, Qt::NoModifier, OnB);
    // The second press hovers what it lands on first.
    QVERIFY(without(without(without(s.takeLog(), "move"), "over"), "out").startsWith("a1:release b:press"));
    QVERIFY(!s.a1->isPressedGP());
    QVERIFY(s.b->isPressedGP());
    QTest::mouseRelease(s.control, Qt::RightButton, {}, OnB);
    QTest::mouseRelease(s.control, Qt::LeftButton, {}, OnB);
    QVERIFY(!s.b->isPressedGP());
}

void tst_GraphicControl::doubleClickSequence()
{
    Scene &s = *m_scene;
    QTest::mouseMove(s.control, OnB);
    s.takeLog();
    // Through the window, so that Qt itself turns the second press into a
    // double click.
    QWindow *window = m_window->windowHandle();
    const QPoint pos = window->mapFromGlobal(s.control->mapToGlobal(OnB));
    QTest::mouseDClick(window, Qt::LeftButton, {}, pos);
    QCOMPARE(without(s.takeLog(), "move"), QString("b:press b:release b:dblclick b:release"));
    // The final release belongs to a double-click press: no plain click.
    QVERIFY(!s.b->clicked);
    QVERIFY(!s.b->isPressedGP());
    QVERIFY(!s.b->isDoubleClickPressedGP());
}

void tst_GraphicControl::watchdog_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("lost");
    QTest::newRow("left held") << Qt::LeftButton << false;
    QTest::newRow("right held") << Qt::RightButton << false;
    QTest::newRow("middle held") << Qt::MiddleButton << false;
    QTest::newRow("left lost") << Qt::LeftButton << true;
    QTest::newRow("right lost") << Qt::RightButton << true;
}

void tst_GraphicControl::watchdog()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, lost);
    Scene &s = *m_scene;
    m_elsewhere = std::make_unique<QWidget>();
    m_elsewhere->setGeometry(400, 400, 50, 50);
    m_elsewhere->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_elsewhere.get()));

    QTest::mouseMove(s.control, OnA1);
    QTest::mousePress(s.control, button, {}, OnA1);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::MouseButtons(button));
    s.takeLog();
    if (lost) {
        // The release happens in another window, as behind a modal dialog.
        QTest::mouseRelease(m_elsewhere.get(), button, {}, QPoint(5, 5));
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::MouseButtons(Qt::NoButton));
        QTRY_VERIFY_WITH_TIMEOUT(!s.a1->isPressedGP(), 3000);
        QCOMPARE(without(s.takeLog(), "move"), QString("a1:release"));
        QCOMPARE(s.a1->releaseButton, Qt::NoButton);
        QVERIFY(!s.a1->clicked);
    } else {
        // A button held longer than the watchdog's interval keeps its press.
        QTest::qWait(200);
        QVERIFY(s.a1->isPressedGP());
        QCOMPARE(without(s.takeLog(), "move"), QString());
        QTest::mouseRelease(s.control, button, {}, OnA1);
        QCOMPARE(s.a1->releaseButton, button);
        QCOMPARE(s.a1->clicked, button == Qt::LeftButton);
    }
}

void tst_GraphicControl::wheelBubbles_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("acceptor");
    QTest::addColumn<bool>("overEmptySpace");
    QTest::addColumn<QString>("expected");
    QTest::newRow("parent accepts") << OnA1 << "a" << false << QString("a1:wheel a:wheel");
    QTest::newRow("nobody accepts") << OnA1 << "" << false << QString("a1:wheel a:wheel root:wheel");
    QTest::newRow("hit accepts") << OnA1 << "a1" << false << QString("a1:wheel");
    QTest::newRow("empty space goes to focus") << OnRoot << "" << true << QString("b:wheel root:wheel");
}

void tst_GraphicControl::wheelBubbles()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, acceptor);
    QFETCH(bool, overEmptySpace);
    QFETCH(QString, expected);
    Scene &s = *m_scene;
    for (RecordingPrimitive *p : { s.root, s.a, s.a1, s.b }) {
        if (p->name == acceptor)
            p->accepts << "wheel";
    }
    if (overEmptySpace)
        s.root->setTransparent(true);
    s.b->setFocus();
    s.takeLog();
    sendWheel(s.control, pos);
    QCOMPARE(s.takeLog(), expected);
}

void tst_GraphicControl::keysBubble()
{
    Scene &s = *m_scene;
    s.a1->setFocus();
    s.a->accepts << "key";
    s.takeLog();
    QTest::keyPress(s.control, Qt::Key_X);
    QTest::keyRelease(s.control, Qt::Key_X);
    // Each press is first offered as a shortcut override.
    QCOMPARE(s.takeLog(), QString("a1:shortcut a1:key a:key a1:keyRelease a:keyRelease root:keyRelease"));
}

void tst_GraphicControl::tabStaysInside()
{
    Scene &s = *m_scene;
    s.control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(s.control->hasFocus());
    s.a1->setFocus();
    s.takeLog();
    QTest::keyClick(s.control, Qt::Key_Tab);
    QTest::keyClick(s.control, Qt::Key_Backtab);
    QCOMPARE(without(without(s.takeLog(), "keyRelease"), "shortcut"),
             QString("a1:key a:key root:key a1:key a:key root:key"));
    QCOMPARE(QApplication::focusWidget(), s.control);
}

void tst_GraphicControl::focusPrimitives()
{
    Scene &s = *m_scene;
    s.a->setFocus();
    QVERIFY(s.a->hasFocus());
    s.b->setFocus();
    QCOMPARE(s.takeLog(), QString("root:focusOut a:focusIn a:focusOut b:focusIn"));
    // Setting the same primitive again sends nothing.
    s.b->setFocus();
    QCOMPARE(s.takeLog(), QString());
    // Hiding the focus keeps the active primitive, which the widget's focus
    // brings back.
    s.control->hideGPFocus(Qt::OtherFocusReason);
    QVERIFY(s.b->hasFocus());
    QCOMPARE(s.takeLog(), QString("b:focusOut"));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    s.control->widgetFocusIn(&in);
    QCOMPARE(s.takeLog(), QString("b:focusIn"));
    // Hiding the focused primitive clears its focus.
    s.b->setVisibility(false);
    QVERIFY(!s.b->hasFocus());
    QCOMPARE(s.takeLog(), QString("b:focusOut"));
}

void tst_GraphicControl::inputMethodAndToolTipsAndMenus()
{
    Scene &s = *m_scene;
    s.control->hideGPFocus(Qt::OtherFocusReason);
    QVERIFY(!s.control->inputMethodQuery(Qt::ImSurroundingText).isValid());
    s.a1->setFocus();
    QCOMPARE(s.control->inputMethodQuery(Qt::ImSurroundingText).toString(), QString("a1"));

    s.takeLog();
    QVERIFY(sendToolTip(s.control, OnA1));
    QCOMPARE(s.takeLog(), QString("a1:tooltip"));
    QCOMPARE(s.a1->lastPos, QPoint(5, 5));
    // Consumed even where nothing is hit.
    s.root->setTransparent(true);
    QVERIFY(sendToolTip(s.control, OnRoot));
    QCOMPARE(s.takeLog(), QString());
    s.root->setTransparent(false);

    QContextMenuEvent menu(QContextMenuEvent::Mouse, OnB, s.control->mapToGlobal(OnB));
    QApplication::sendEvent(s.control, &menu);
    QCOMPARE(s.takeLog(), QString("b:menu"));
    QCOMPARE(s.b->lastPos, QPoint(20, 20));
    // A plain primitive passes the menu request to its parent.
    auto *plain = new GraphicPrimitive(static_cast<GraphicPrimitive *>(s.b));
    plain->setRect(QRect(0, 0, 10, 10));
    const QPoint onPlain(102, 102);
    QContextMenuEvent inner(QContextMenuEvent::Mouse, onPlain, s.control->mapToGlobal(onPlain));
    QApplication::sendEvent(s.control, &inner);
    QCOMPARE(s.takeLog(), QString("b:menu"));
    QCOMPARE(s.b->lastPos, QPoint(2, 2));

    // Leaving the widget ends the hover.
    QTest::mouseMove(s.control, OnA1);
    s.takeLog();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s.control, &leave);
    QCOMPARE(s.takeLog(), QString("a1:out"));
    QVERIFY(!s.a1->isMouseOver());
}

void tst_GraphicControl::routedEvents()
{
    Scene &s = *m_scene;
    // Shortcut overrides go to the focus primitive, which may claim them.
    s.a1->setFocus();
    s.a1->accepts << "shortcut";
    s.takeLog();
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(s.control, &shortcut));
    QVERIFY(shortcut.isAccepted());
    QCOMPARE(s.takeLog(), QString("a1:shortcut"));
    s.a1->accepts.clear();
    QKeyEvent unclaimed(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(s.control, &unclaimed);
    QVERIFY(!unclaimed.isAccepted());

    QInputMethodEvent input;
    QApplication::sendEvent(s.control, &input);
    QCOMPARE(s.takeLog(), QString("a1:shortcut a1:input"));

    // A window opened over the control reaches the pressed primitive.
    QTest::mouseMove(s.control, OnB);
    QTest::mousePress(s.control, Qt::LeftButton, {}, OnB);
    s.takeLog();
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(s.control, &blocked);
    QEvent unblocked(QEvent::WindowUnblocked);
    QApplication::sendEvent(s.control, &unblocked);
    QCOMPARE(s.takeLog(), QString("b:blocked b:unblocked"));
    QTest::mouseRelease(s.control, Qt::LeftButton, {}, OnB);

    // The root always covers the widget.
    s.control->setFixedSize(150, 120);
    QTRY_COMPARE(s.root->rect(), QRect(0, 0, 150, 120));
}

void tst_GraphicControl::updateIsCoalesced()
{
    Scene &s = *m_scene;
    QTRY_VERIFY(s.a->paints > 0);
    QTRY_VERIFY(!s.a->isUpdating());
    const int before = s.a->paints;
    s.a->update();
    QVERIFY(s.a->isUpdating());
    s.a->update();
    s.a->update();
    QTRY_VERIFY(!s.a->isUpdating());
    QCOMPARE(s.a->paints, before + 1);
    // After a paint the next request schedules again.
    s.a->update();
    QVERIFY(s.a->isUpdating());
    QTRY_COMPARE(s.a->paints, before + 2);
    // The area asked for is the primitive's own: its sibling is not painted.
    const int bPaints = s.b->paints;
    s.a->update();
    QTRY_COMPARE(s.a->paints, before + 3);
    QCOMPARE(s.b->paints, bPaints);
}

void tst_GraphicControl::sameRectDoesNothing()
{
    Scene &s = *m_scene;
    QEvent nudge(QEvent::User);
    QApplication::sendEvent(s.control, &nudge);
    const int clips = s.a->clips;
    const int resizes = s.a->resizes;
    s.a->setRect(s.a->rect());
    QApplication::sendEvent(s.control, &nudge);
    QCOMPARE(s.a->resizes, resizes);
    QCOMPARE(s.a->clips, clips);
    // A real change runs the clip pass after the event.
    s.a->setRect(QRect(10, 10, 60, 60));
    QCOMPARE(s.a->resizes, resizes + 1);
    QApplication::sendEvent(s.control, &nudge);
    QCOMPARE(s.a->clips, clips + 1);
    QCOMPARE(s.a->lastClip, QRegion(0, 0, 60, 60));
    // Masking changes run it too.
    s.a1->setMasked(true);
    QApplication::sendEvent(s.control, &nudge);
    QCOMPARE(s.a->clips, clips + 2);
}

void tst_GraphicControl::setRootWithCurrentRoot()
{
    Scene &s = *m_scene;
    bool rootDeleted = false;
    s.root->deleted = &rootDeleted;
    s.control->setRoot(s.root);
    QVERIFY(!rootDeleted);
    QCOMPARE(s.control->rootPrimitive(), s.root);
    QCOMPARE(s.control->hitTest(OnA1), s.a1);

    // Another root replaces and deletes the previous one.
    auto *other = makeRoot(s.control, &s.log);
    s.control->setRoot(other);
    QVERIFY(rootDeleted);
    QCOMPARE(s.control->rootPrimitive(), other);
    QCOMPARE(other->rect(), QRect(0, 0, 200, 200));
    QCOMPARE(s.control->hitTest(OnA1), other);
    s.root = other;
    s.a = s.a1 = s.b = nullptr;

    // A root of another control is refused.
    GraphicControl stranger;
    auto *foreign = makeRoot(&stranger, nullptr);
    QTest::ignoreMessage(QtWarningMsg, "GraphicControl::setRoot: the primitive belongs to another control");
    s.control->setRoot(foreign);
    QCOMPARE(s.control->rootPrimitive(), other);
    delete foreign;
}

void tst_GraphicControl::deletionInsideHandlers_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("victim");
    const QStringList handlers{ "over", "out",        "move",    "press",    "release", "dblclick", "wheel",
                                "key",  "keyRelease", "focusIn", "focusOut", "tooltip", "menu" };
    for (const QString &handler : handlers) {
        for (const char *victim : { "self", "parent", "root" })
            QTest::addRow("%s deletes %s", qPrintable(handler), victim) << handler << QString(victim);
    }
}

void tst_GraphicControl::deletionInsideHandlers()
{
    QFETCH(QString, handler);
    QFETCH(QString, victim);
    Scene &s = *m_scene;
    GraphicControl *control = s.control;
    bool gone = false;
    RecordingPrimitive *doomed = victim == "self" ? s.a1 : victim == "parent" ? s.a : s.root;
    doomed->deleted = &gone;
    s.a1->actions[handler] = [doomed] { delete doomed; };
    if (handler == "out")
        QTest::mouseMove(control, OnA1);

    // Drive the handler.
    if (handler == "over" || handler == "out" || handler == "move") {
        QTest::mouseMove(control, handler == "out" ? OnB : OnA1);
        if (!gone)
            QTest::mouseMove(control, OnA1 + QPoint(1, 0));
    } else if (handler == "press" || handler == "release") {
        QTest::mouseClick(control, Qt::LeftButton, {}, OnA1);
    } else if (handler == "dblclick") {
        QTest::mouseDClick(control, Qt::LeftButton, {}, OnA1);
    } else if (handler == "wheel") {
        sendWheel(control, OnA1);
    } else if (handler == "key" || handler == "keyRelease") {
        s.a1->setFocus();
        QTest::keyClick(control, Qt::Key_X);
    } else if (handler == "focusIn") {
        s.a1->setFocus();
    } else if (handler == "focusOut") {
        s.a1->setFocus();
        if (!gone)
            control->hideGPFocus(Qt::OtherFocusReason);
    } else if (handler == "tooltip") {
        QVERIFY(sendToolTip(control, OnA1));
    } else if (handler == "menu") {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, OnA1, control->mapToGlobal(OnA1));
        QApplication::sendEvent(control, &menu);
    }
    QVERIFY(gone);
    if (victim == "root")
        QVERIFY(!control->rootPrimitive());

    // Everything afterwards runs without touching the deleted primitives.
    for (const QPoint &p : { OnA1, OnA, OnB, OnRoot }) {
        QTest::mouseMove(control, p);
        QTest::mouseClick(control, Qt::LeftButton, {}, p);
        sendWheel(control, p);
        sendToolTip(control, p);
    }
    QTest::keyClick(control, Qt::Key_Y);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    control->widgetFocusOut(&out);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    control->widgetFocusIn(&in);
    QTest::keyClick(control, Qt::Key_Z);
    control->geometryChanged();
    control->repaint();
    if (victim == "root")
        s.root = nullptr;
}

void tst_GraphicControl::controlDeletedBeforeTree()
{
    QStringList log;
    auto *control = new GraphicControl;
    control->resize(100, 100);
    std::unique_ptr<RecordingPrimitive> root(makeRoot(control, &log));
    control->setRoot(root.get());
    auto *child = makeChild(root.get(), "c", &log, QRect(10, 10, 20, 20));
    auto *grandChild = makeChild(child, "g", &log, QRect(0, 0, 5, 5));
    grandChild->setFocus();
    // Bar widgets die with the control; their owner must not delete them again.
    auto *panel = new ScrollableGraphicPrimitive(static_cast<GraphicPrimitive *>(root.get()));
    panel->setRect(QRect(40, 40, 50, 50));
    panel->setOverflow(ScrollableGraphicPrimitive::OverflowScroll);
    control->updateLayout();
    QVERIFY(panel->scrollVer());
    // A primitive of the control outside the tree goes the same way.
    std::unique_ptr<RecordingPrimitive> loose(makeRoot(control, &log));
    control->show();
    QVERIFY(QTest::qWaitForWindowExposed(control));
    QTest::mouseMove(control, QPoint(12, 12));
    delete control;
    QVERIFY(!root->control());
    QVERIFY(!grandChild->control());
    QVERIFY(!loose->control());
    // Nothing of the tree reaches the dead control any more.
    grandChild->update();
    grandChild->setFocus();
    grandChild->clearFocus();
    QVERIFY(!grandChild->hasFocus());
    QVERIFY(!grandChild->isMouseOver());
    // The tree still paints and lays out, without the bars the control took along.
    panel->updateLayout();
    QVERIFY(!panel->scrollVer());
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    root->print(painter);
    painter.end();
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::white));
    delete child;
    root.reset();
    loose.reset();
}

void tst_GraphicControl::controlDeletedInsideHandlers_data()
{
    QTest::addColumn<QString>("handler");
    for (const char *handler : { "key", "keyRelease", "tab", "shortcut", "wheel", "move", "over", "tooltip", "press" })
        QTest::newRow(handler) << QString(handler);
}

// A host deletes the whole grid, this control with it, from inside a
// primitive's handler that leaves the event unaccepted: the control reads
// nothing of itself afterwards, and the application offers the event to no
// parent of a widget that is gone.
void tst_GraphicControl::controlDeletedInsideHandlers()
{
    QFETCH(QString, handler);
    Scene &s = *m_scene;
    QPointer<GraphicControl> control = s.control;
    const QString on = handler == "tab" ? "key" : handler;
    s.a1->actions[on] = [&s] {
        delete s.control;
        s.control = nullptr;
    };
    s.a1->setFocus();
    if (handler == "key" || handler == "keyRelease" || handler == "tab" || handler == "shortcut") {
        const QEvent::Type type = handler == "keyRelease" ? QEvent::KeyRelease
            : handler == "shortcut"                     ? QEvent::ShortcutOverride
                                                        : QEvent::KeyPress;
        QKeyEvent key(type, handler == "tab" ? Qt::Key_Tab : Qt::Key_X, Qt::NoModifier,
                      handler == "tab" ? "\t" : "x");
        QApplication::sendEvent(control, &key);
    } else if (handler == "wheel") {
        sendWheel(control, OnA1);
    } else if (handler == "move" || handler == "over") {
        // The pointer comes over a1 from the root: a1 is hovered, then moved.
        QHoverEvent hover(QEvent::HoverMove, QPointF(OnA1 + QPoint(1, 1)), QPointF(control->mapToGlobal(OnA1)),
                          QPointF(OnRoot));
        QApplication::sendEvent(control, &hover);
    } else if (handler == "tooltip") {
        sendToolTip(control, OnA1);
    } else if (handler == "press") {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(OnA1), QPointF(control->mapToGlobal(OnA1)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
    }
    QVERIFY(!control);
    // The primitives outlive the control that showed them, and reach it no more.
    QVERIFY(!s.a1->control());
    s.a1->update();
    s.a1->setFocus();
}

void tst_GraphicControl::paintsTheTree()
{
    Scene &s = *m_scene;
    s.a->setOpacity(0.5);
    const QImage image = s.control->grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + "/tst_graphiccontrol_paint.png");
    QCOMPARE(image.pixelColor(OnRoot), QColor(Qt::white));
    QCOMPARE(image.pixelColor(OnB), QColor(Qt::green));
    // Half opacity over white, inherited by the child.
    const QColor half = image.pixelColor(OnA);
    QVERIFY(qAbs(half.green() - 128) <= 2 && half.red() == 255);
    const QColor child = image.pixelColor(OnA1);
    QVERIFY(qAbs(child.red() - 128) <= 2 && qAbs(child.green() - 64) <= 2 && qAbs(child.blue() - 192) <= 2);
}

// Right to left the same tree shows mirrored: rectangles paint, hit-test and
// repaint at the mirrored place; handlers get their own left-to-right
// positions; mapToGlobal answers the place shown.
void tst_GraphicControl::mirroredRightToLeft()
{
    Scene &s = *m_scene;
    s.control->setLayoutDirection(Qt::RightToLeft);
    const auto mirror = [&](const QPoint &p) { return QPoint(s.control->width() - 1 - p.x(), p.y()); };
    const QImage image = s.control->grab().toImage();
    QCOMPARE(image.pixelColor(mirror(OnB)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(mirror(OnA1)), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(OnB), QColor(Qt::white));
    // a1 spans x 15..34 of the scene: 165..184 on the widget.
    QCOMPARE(image.pixelColor(QPoint(165, 20)), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(QPoint(164, 20)), QColor(Qt::red));
    QCOMPARE(s.control->visualRect(QRect(15, 15, 20, 20)), QRect(165, 15, 20, 20));

    QCOMPARE(s.control->hitTest(mirror(OnA1)), static_cast<GraphicPrimitive *>(s.a1));
    QCOMPARE(s.control->hitTest(OnA1), static_cast<GraphicPrimitive *>(s.root));
    QTest::mouseClick(s.control, Qt::LeftButton, Qt::NoModifier, mirror(OnA1));
    // The press at scene (20, 20): a1's own (5, 5).
    QCOMPARE(recorder(s.a1)->lastPos, QPoint(5, 5));
    QCOMPARE(s.a1->mapToGlobal(QPoint(0, 0)), s.control->mapToGlobal(QPoint(184, 15)));
    QCOMPARE(s.a1->mapFromGlobal(s.control->mapToGlobal(QPoint(184, 15))), QPoint(0, 0));

    // Back to left to right, at once.
    s.control->setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(s.control->grab().toImage().pixelColor(OnB), QColor(Qt::green));
    QCOMPARE(s.control->hitTest(OnA1), static_cast<GraphicPrimitive *>(s.a1));
}

void tst_GraphicControl::focusOutHandlerDeletesPrimitive_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("clearFocus") << "clearFocus";
    QTest::newRow("hide") << "hide";
}

// An editor that closes when it loses focus deletes itself in its focus-out
// handler; the call that took the focus away must not touch it afterwards.
void tst_GraphicControl::focusOutHandlerDeletesPrimitive()
{
    QFETCH(QString, trigger);
    Scene &s = *m_scene;
    s.a1->setFocus();
    QVERIFY(s.a1->hasFocus());
    bool gone = false;
    RecordingPrimitive *editor = s.a1;
    editor->deleted = &gone;
    editor->actions["focusOut"] = [editor] { delete editor; };
    if (trigger == "clearFocus")
        editor->clearFocus();
    else
        editor->setVisibility(false);
    QVERIFY(gone);
    QCOMPARE(s.control->focusGP(), nullptr);
    // The scene goes on working without the editor.
    s.takeLog();
    QTest::mouseClick(s.control, Qt::LeftButton, {}, OnA);
    QVERIFY(s.takeLog().contains("a:press"));
}

QTEST_MAIN(tst_GraphicControl)
#include "tst_graphiccontrol.moc"
