// SPDX-License-Identifier: MIT
#include <backstagesharedwindow_p.h>
#include <backstagewidget.h>

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace
{
// Records the mouse, wheel and context-menu events it receives.
class Recorder : public QWidget
{
public:
    using QWidget::QWidget;
    // Filled together with positions: the same index in both lists is the same event.
    QList<QEvent::Type> types;
    QList<QPoint> positions;
    // What the recorded events are told; false shows whether a refusal finds its way back to the
    // sender.
    bool acceptEvents = true;

protected:
    // Recorded events end here and skip QWidget's handling, which would ignore them; acceptEvents
    // alone decides whether they count as accepted.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
            types.append(e->type());
            // The position is the one local to this widget, so the list shows how the carrier
            // translated it.
            positions.append(static_cast<QMouseEvent *>(e)->position().toPoint());
            e->setAccepted(acceptEvents);
            return true;
        case QEvent::Wheel:
            types.append(e->type());
            positions.append(static_cast<QWheelEvent *>(e)->position().toPoint());
            e->setAccepted(acceptEvents);
            return true;
        case QEvent::ContextMenu:
            types.append(e->type());
            positions.append(static_cast<QContextMenuEvent *>(e)->pos());
            e->setAccepted(acceptEvents);
            return true;
        default: return QWidget::event(e);
        }
    }
};

// A hosted widget with two recorders side by side, each 50x30.
struct Hosted
{
    // Without a parent at first. A test passes it to a carrier with setWidget(), and the carrier
    // deletes it at its own end. Declared before the recorders, whose initialisers need it as
    // their parent.
    QWidget *root = new QWidget;
    Recorder *left = new Recorder(root);
    Recorder *right = new Recorder(root);
    Hosted()
    {
        root->resize(100, 30);
        left->setGeometry(0, 0, 50, 30);
        right->setGeometry(50, 0, 50, 30);
    }
};

// The global position lies 1000 off the local one in both directions, so that code mixing up the
// two would give a visibly wrong result.
QMouseEvent mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(pos), QPointF(pos), QPointF(pos + QPoint(1000, 1000)), button, buttons,
                       Qt::NoModifier, QPointingDevice::primaryPointingDevice());
}

// Paints into a throwaway image whose pixels nobody looks at. The painting is what puts a carrier
// into the shared window of its top level and applies a geometry set since the last time, so most
// tests call this before sending input.
void bind(BackstageWidget &carrier)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    carrier.paintContent(painter);
}
} // namespace

class tst_BackstageWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void sharedWindowPerTopLevel();
    void ensureSizeOnlyGrows();
    void accessibilityFactory();
    void destroyingTopLevelReleasesCarriers();
    void deletingCarrierDeletesWidget();
    void pressGrabsMoveAndRelease();
    void staleGrabIsCleared();
    void localPositions_data();
    void localPositions();
    void wheelAndContextMenu();
    void disabledWidgetIgnoresInput();
    void geometryVisibility_data();
    void geometryVisibility();
    void transparentPainterOnlyBinds();
    void paintsHostedWidget();
    void tabLeavesLastChild();
    void cursor();
    void shortcuts_data();
    void shortcuts();
    void focusInAndOut();
    void changedAfterUpdate();
};

// Runs after every test. Pending deletions go first, as they may release windows that
// deleteNotUsed() can then remove; a count other than 0 means that the test left a window behind.
void tst_BackstageWidget::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BackstageSharedWindow::deleteNotUsed();
    QCOMPARE(BackstageSharedWindow::windowCount(), 0);
}

void tst_BackstageWidget::sharedWindowPerTopLevel()
{
    QWidget top1, top2;
    QWidget *view1 = new QWidget(&top1);
    QWidget *view2 = new QWidget(&top1);
    // Two carriers sit on different views of top1 and one on top2 itself: the top level decides
    // which window they share, not the direct parent. Hence two windows for three carriers.
    BackstageWidget a(view1, nullptr), b(view2, nullptr), c(&top2, nullptr);
    a.setWidget(new QWidget, QRect(0, 0, 20, 20));
    b.setWidget(new QWidget, QRect(0, 0, 20, 20));
    c.setWidget(new QWidget, QRect(0, 0, 20, 20));
    bind(a);
    bind(b);
    bind(c);
    QVERIFY(a.scene() != nullptr);
    QCOMPARE(a.scene(), b.scene());
    QVERIFY(c.scene() != a.scene());
    QCOMPARE(BackstageSharedWindow::windowCount(), 2);
    BackstageSharedWindow *shared = BackstageSharedWindow::windowFor(&top1);
    QVERIFY(shared != nullptr);
    // Binding moves the hosted widget out of its parentless state into the shared window.
    QCOMPARE(a.widget()->parentWidget(), shared);
    QCOMPARE(b.widget()->parentWidget(), shared);
    // Binding again is no rebinding.
    QVERIFY(!BackstageSharedWindow::setWindow(&a));
}

void tst_BackstageWidget::ensureSizeOnlyGrows()
{
    QWidget top;
    BackstageSharedWindow shared(&top);
    QCOMPARE(shared.size(), QSize(400, 200));
    // Each side grows by itself: 300 is below the present 400 and changes nothing, 500 is above
    // 200 and is taken.
    shared.ensureSize(QSize(300, 500));
    QCOMPARE(shared.size(), QSize(400, 500));
    // The scene follows the window, so that the whole of it stays covered.
    QCOMPARE(shared.scene()->sceneRect(), QRectF(0, 0, 400, 500));
    shared.ensureSize(QSize(10, 10));
    QCOMPARE(shared.size(), QSize(400, 500));
}

void tst_BackstageWidget::accessibilityFactory()
{
    QWidget top;
    BackstageSharedWindow shared(&top);
    QGraphicsScene plain;
    QWidget widget;
    QVERIFY(QGraphicsSceneExAccessible::factory(QStringLiteral("QGraphicsScene"), &plain) == nullptr);
    QVERIFY(QGraphicsSceneExAccessible::factory(QStringLiteral("QWidget"), &widget) == nullptr);
    // The same class name as for the plain scene above, which got nothing: the name alone does not
    // settle it, the object must be the scene of a shared window.
    QAccessibleInterface *iface = QGraphicsSceneExAccessible::factory(QStringLiteral("QGraphicsScene"), shared.scene());
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->childCount(), -1);
    // Registering gives the interface an id, and the deletion works by id; the test made the
    // interface and so has to dispose of it.
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(iface));
}

void tst_BackstageWidget::destroyingTopLevelReleasesCarriers()
{
    // On the heap, so that it can go while both carriers on the stack live on.
    auto *top = new QWidget;
    BackstageWidget a(top, nullptr), b(top, nullptr);
    QPointer<QWidget> wa = new QWidget, wb = new QWidget;
    a.setWidget(wa, QRect(0, 0, 10, 10));
    b.setWidget(wb, QRect(10, 0, 10, 10));
    bind(a);
    bind(b);
    QPointer<BackstageSharedWindow> shared = BackstageSharedWindow::windowFor(top);
    QVERIFY(!shared.isNull());
    // The carriers must be let go, not merely left with dangling pointers: their scenes become
    // null, and the hosted widgets come out alive and without a parent, still in the carriers'
    // hands.
    delete top;
    QVERIFY(a.scene() == nullptr);
    QVERIFY(b.scene() == nullptr);
    QVERIFY(!wa.isNull() && !wb.isNull());
    QVERIFY(wa->parentWidget() == nullptr);
    QVERIFY(wb->parentWidget() == nullptr);
    // The shared window may go by deferred deletion, so the pending ones are carried out before
    // looking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shared.isNull());
    QCOMPARE(BackstageSharedWindow::windowCount(), 0);
}

void tst_BackstageWidget::deletingCarrierDeletesWidget()
{
    QWidget top;
    auto *carrier = new BackstageWidget(&top, nullptr);
    QPointer<QWidget> hosted = new QWidget;
    // An empty rectangle does not keep the carrier from being bound.
    carrier->setWidget(hosted, QRect());
    bind(*carrier);
    QVERIFY(BackstageSharedWindow::windowFor(&top) != nullptr);
    // Takes the hosted widget along and, as this was the last carrier of the window, the shared
    // window too. The count is 0 right away, with no event loop in between.
    delete carrier;
    QVERIFY(hosted.isNull());
    QCOMPARE(BackstageSharedWindow::windowCount(), 0);
}

void tst_BackstageWidget::pressGrabsMoveAndRelease()
{
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    // The hosted area starts at (20, 5) of the view, so a press at (30, 10) lands on the left
    // recorder at (10, 5).
    carrier.setWidget(h.root, QRect(20, 5, 100, 30));
    bind(carrier);

    auto press = mouse(QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
    carrier.send_mousePressEvent(&press);
    QVERIFY(press.isAccepted());
    // Held outside the hosted area and over the other recorder: still the
    // pressed one's.
    auto moveAway = mouse(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    carrier.send_mouseMoveEvent(&moveAway);
    // (90, 10) is 70 into the hosted area and so over the right recorder, which must still get
    // nothing while the left one holds the press.
    auto moveOver = mouse(QEvent::MouseMove, QPoint(90, 10), Qt::NoButton, Qt::LeftButton);
    carrier.send_mouseMoveEvent(&moveOver);
    auto release = mouse(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    carrier.send_mouseReleaseEvent(&release);

    const QList<QEvent::Type> expected
        = { QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseMove, QEvent::MouseButtonRelease };
    QCOMPARE(h.left->types, expected);
    QVERIFY(h.right->types.isEmpty());
    QCOMPARE(h.left->positions.at(0), QPoint(10, 5));
    // Positions of a held mouse are translated without clamping: (300, 100) - (20, 5) = (280, 95),
    // far outside the 50x30 recorder.
    QCOMPARE(h.left->positions.at(1), QPoint(280, 95));
}

void tst_BackstageWidget::staleGrabIsCleared()
{
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(0, 0, 100, 30));
    bind(carrier);

    auto press = mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    carrier.send_mousePressEvent(&press);
    auto release = mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    carrier.send_mouseReleaseEvent(&release);
    // The release does not clear the record of the pressed widget; it stays until a later press
    // meets it.
    QCOMPARE(carrier.mousePressWidget(), h.left);

    // The next press on the other widget ends the stale record without a
    // new grab; the press itself still reaches the widget under it.
    auto press2 = mouse(QEvent::MouseButtonPress, QPoint(60, 10), Qt::LeftButton, Qt::LeftButton);
    carrier.send_mousePressEvent(&press2);
    QVERIFY(carrier.mousePressWidget() == nullptr);
    QCOMPARE(h.right->types, QList<QEvent::Type>{ QEvent::MouseButtonPress });
    // With the record gone the position decides again, so (10, 10) reaches the left recorder. Its
    // last event so far was the release, which makes the move easy to tell.
    auto move = mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    carrier.send_mouseMoveEvent(&move);
    QCOMPARE(h.left->types.last(), QEvent::MouseMove);
}

void tst_BackstageWidget::localPositions_data()
{
    QTest::addColumn<QPoint>("viewPos");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QPoint>("local");
    // For the hosted area at (20, 5): the left recorder starts at x = 20, the right one at 20 + 50
    // = 70.
    QTest::newRow("left origin") << QPoint(20, 5) << false << QPoint(0, 0);
    QTest::newRow("left inside") << QPoint(45, 20) << false << QPoint(25, 15);
    QTest::newRow("right origin") << QPoint(70, 5) << true << QPoint(0, 0);
    // The last pixel of the area: (119, 34) - (20, 5) = (99, 29), less 50 for the right recorder
    // is (49, 29).
    QTest::newRow("right corner") << QPoint(119, 34) << true << QPoint(49, 29);
}

void tst_BackstageWidget::localPositions()
{
    QFETCH(QPoint, viewPos);
    QFETCH(bool, right);
    QFETCH(QPoint, local);
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    // The same rectangle that the table's positions are reckoned from; change both together.
    carrier.setWidget(h.root, QRect(20, 5, 100, 30));
    bind(carrier);
    auto dbl = mouse(QEvent::MouseButtonDblClick, viewPos, Qt::LeftButton, Qt::LeftButton);
    carrier.send_mouseDoubleClickEvent(&dbl);
    Recorder *target = right ? h.right : h.left;
    Recorder *other = right ? h.left : h.right;
    QCOMPARE(target->types, QList<QEvent::Type>{ QEvent::MouseButtonDblClick });
    QCOMPARE(target->positions.value(0), local);
    QVERIFY(other->types.isEmpty());
    // Outside the hosted area nothing is delivered and nothing accepted.
    auto outside = mouse(QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // New events start out as accepted, so the flag is cleared first to show that the carrier does
    // not set it.
    outside.setAccepted(false);
    carrier.send_mouseDoubleClickEvent(&outside);
    QCOMPARE(target->types.size(), 1);
    QVERIFY(!outside.isAccepted());
}

void tst_BackstageWidget::wheelAndContextMenu()
{
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(0, 0, 100, 30));
    bind(carrier);
    // x = 60 falls on the right recorder, 10 from its left edge.
    QWheelEvent wheel(QPointF(60, 10), QPointF(1060, 1010), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Cleared, so that the acceptance seen below must have come from the recorder.
    wheel.setAccepted(false);
    carrier.send_wheelEvent(&wheel);
    QVERIFY(wheel.isAccepted());
    QCOMPARE(h.right->types, QList<QEvent::Type>{ QEvent::Wheel });
    QCOMPARE(h.right->positions.value(0), QPoint(10, 10));

    // The recorder still gets the event but refuses it, and that refusal has to reach the original
    // event.
    h.left->acceptEvents = false;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(12, 3), QPoint(1012, 1003));
    carrier.send_contextMenuEvent(&menu);
    QVERIFY(!menu.isAccepted());
    QCOMPARE(h.left->types, QList<QEvent::Type>{ QEvent::ContextMenu });
    QCOMPARE(h.left->positions.value(0), QPoint(12, 3));
}

void tst_BackstageWidget::disabledWidgetIgnoresInput()
{
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(0, 0, 100, 30));
    bind(carrier);
    // Disabling the root disables its children as well, so the recorder under the mouse counts as
    // disabled too.
    h.root->setEnabled(false);
    auto press = mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    carrier.send_mousePressEvent(&press);
    // The event was made accepted, so the carrier has to ignore it actively; otherwise the host
    // would believe it was handled.
    QVERIFY(!press.isAccepted());
    QVERIFY(h.left->types.isEmpty());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    carrier.send_keyPressEvent(&key, QPoint());
    QVERIFY(!key.isAccepted());
}

void tst_BackstageWidget::geometryVisibility_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::newRow("normal") << QRect(0, 0, 40, 20) << true;
    QTest::newRow("zero width") << QRect(0, 0, 0, 20) << false;
    QTest::newRow("zero height") << QRect(0, 0, 40, 0) << false;
    // Only a side of exactly 0 hides the widget; a negative one does not.
    QTest::newRow("negative width") << QRect(10, 0, -5, 20) << true;
}

void tst_BackstageWidget::geometryVisibility()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QWidget top;
    BackstageWidget carrier(&top, nullptr);
    auto *hosted = new QWidget;
    carrier.setWidget(hosted, QRect(0, 0, 40, 20));
    bind(carrier);
    // isVisibleTo() asks about the widget's own state, whether or not the shared window itself is
    // on screen.
    QVERIFY(hosted->isVisibleTo(hosted->parentWidget()));
    carrier.setGeometry(geometry);
    // Still visible even for an empty geometry: setGeometry() only notes the rectangle, and the
    // next painting applies it.
    QVERIFY(hosted->isVisibleTo(hosted->parentWidget()));
    bind(carrier);
    QCOMPARE(hosted->isVisibleTo(hosted->parentWidget()), visible);
    // Qt's mark for a widget that is on screen must go along with the visibility.
    QCOMPARE(hosted->testAttribute(Qt::WA_Mapped), visible);
}

void tst_BackstageWidget::transparentPainterOnlyBinds()
{
    QWidget top;
    BackstageWidget carrier(&top, nullptr);
    auto *hosted = new QWidget;
    // Filled with red, so that any painting would show.
    hosted->setAutoFillBackground(true);
    QPalette palette = hosted->palette();
    palette.setColor(QPalette::Window, Qt::red);
    hosted->setPalette(palette);
    carrier.setWidget(hosted, QRect(0, 0, 10, 10));
    carrier.setGeometry(QRect(2, 3, 6, 5));
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // At opacity 0 the carrier leaves the drawing out, but still binds and applies the geometry.
    painter.setOpacity(0.0);
    carrier.paintContent(painter);
    painter.end();
    QVERIFY(carrier.scene() != nullptr);
    QCOMPARE(hosted->geometry(), QRect(2, 3, 6, 5));
    // (4, 4) lies inside the hosted rectangle, which covers 2 to 7 across and 3 to 7 down.
    QCOMPARE(image.pixelColor(4, 4).alpha(), 0);
}

void tst_BackstageWidget::paintsHostedWidget()
{
    QWidget top;
    BackstageWidget carrier(&top, nullptr);
    auto *hosted = new QWidget;
    auto *child = new QWidget(hosted);
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, Qt::red);
    child->setPalette(palette);
    child->setGeometry(0, 0, 10, 10);
    carrier.setWidget(hosted, QRect(5, 5, 20, 20));
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Cuts through the child: it covers 5 to 14 in the view, while the clip ends at x = 11.
    painter.setClipRect(QRect(0, 0, 12, 40));
    carrier.paintContent(painter);
    painter.end();
    // One pixel near the child's corner and one at the last column inside the clip.
    QCOMPARE(image.pixelColor(6, 6), QColor(Qt::red));
    QCOMPARE(image.pixelColor(11, 11), QColor(Qt::red));
    // Outside the painter's clip, and outside the child: untouched.
    QCOMPARE(image.pixelColor(13, 6).alpha(), 0);
    QCOMPARE(image.pixelColor(4, 4).alpha(), 0);
}

void tst_BackstageWidget::tabLeavesLastChild()
{
    QWidget top;
    BackstageWidget carrier(&top, nullptr);
    auto *hosted = new QWidget;
    auto *layout = new QHBoxLayout(hosted);
    auto *first = new QLineEdit;
    auto *last = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(last);
    carrier.setWidget(hosted, QRect(0, 0, 200, 30));
    carrier.send_focusInEvent(Qt::TabFocusReason);
    // Set by hand, so that the walk starts at a known widget wherever the focus event put it.
    first->setFocus();
    // focusWidget() is the child the hosted widget remembers for the focus, which needs no active
    // window on screen.
    QCOMPARE(hosted->focusWidget(), first);

    QKeyEvent tab1(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    carrier.send_keyPressEvent(&tab1, QPoint());
    QCOMPARE(hosted->focusWidget(), last);
    QVERIFY(tab1.isAccepted());

    QKeyEvent tab2(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    carrier.send_keyPressEvent(&tab2, QPoint());
    // There is no further child to go to, so the Tab is handed back unaccepted and the host can
    // move the focus on past the carrier.
    QVERIFY(!tab2.isAccepted());

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    carrier.send_keyPressEvent(&letter, QPoint());
    // Keys go to the remembered focus child. Both line edits start empty, so its text is exactly
    // the letter sent; property() reads it without a cast from QWidget.
    QCOMPARE(hosted->focusWidget()->property("text").toString(), QStringLiteral("x"));
}

void tst_BackstageWidget::cursor()
{
    QWidget top;
    Hosted h;
    h.right->setCursor(Qt::IBeamCursor);
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(0, 0, 100, 30));
    bind(carrier);
    carrier.checkCursor(QPoint(10, 10));
    QVERIFY(!carrier.hasCursor());
    QCOMPARE(carrier.cursor().shape(), Qt::ForbiddenCursor);
    carrier.checkCursor(QPoint(60, 10));
    QVERIFY(carrier.hasCursor());
    QCOMPARE(carrier.cursor().shape(), Qt::IBeamCursor);
    // Beyond the 100 pixels of the hosted widget: the cursor found just before must be forgotten.
    carrier.checkCursor(QPoint(500, 10));
    QVERIFY(!carrier.hasCursor());
}

void tst_BackstageWidget::shortcuts_data()
{
    QTest::addColumn<Qt::ShortcutContext>("context");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("triggered");
    QTest::newRow("window") << Qt::WindowShortcut << true << true;
    // A widget shortcut needs the focus on its widget, and the right recorder does not have it.
    QTest::newRow("widget") << Qt::WidgetShortcut << true << false;
    QTest::newRow("disabled") << Qt::WindowShortcut << false << false;
}

void tst_BackstageWidget::shortcuts()
{
    QFETCH(Qt::ShortcutContext, context);
    QFETCH(bool, enabled);
    QFETCH(bool, triggered);
    QWidget top;
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(0, 0, 100, 30));
    auto *action = new QAction(h.right);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutContext(context);
    action->setEnabled(enabled);
    // Being the action's parent is not enough: only addAction() ties the shortcut to the widget.
    h.right->addAction(action);
    QSignalSpy spy(action, &QAction::triggered);
    QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
    carrier.send_shortcutEvent(&key);
    QCOMPARE(spy.size(), triggered ? 1 : 0);
    // The event is accepted exactly when an action was triggered, so an unused key stays free for
    // the host.
    QCOMPARE(key.isAccepted(), triggered);
    // A modifier pressed alone is no complete shortcut yet.
    QKeyEvent modifier(QEvent::ShortcutOverride, Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(!carrier.tryShortcut(&modifier));
}

void tst_BackstageWidget::focusInAndOut()
{
    QWidget top;
    BackstageWidget carrier(&top, nullptr);
    auto *hosted = new QWidget;
    hosted->setFocusPolicy(Qt::StrongFocus);
    auto *edit = new QLineEdit(hosted);
    carrier.setWidget(hosted, QRect(0, 0, 100, 30));
    // Nothing has been painted here: taking the focus binds the carrier by itself.
    carrier.send_focusInEvent(Qt::MouseFocusReason);
    QVERIFY(carrier.scene() != nullptr);
    carrier.activate();
    QVERIFY(carrier.scene()->isActive());
    // Moves the focus into the child, so that the focus-out below has something to take back.
    edit->setFocus();
    carrier.send_focusOutEvent(Qt::MouseFocusReason);
    // The hosted widget takes the focus back from its child, and the scene
    // drops its focus item.
    QCOMPARE(hosted->focusWidget(), hosted);
    QVERIFY(carrier.scene()->focusItem() == nullptr);
}

void tst_BackstageWidget::changedAfterUpdate()
{
    QWidget top;
    top.resize(300, 100);
    top.show();
    Hosted h;
    BackstageWidget carrier(&top, nullptr);
    carrier.setWidget(h.root, QRect(40, 10, 100, 30));
    bind(carrier);
    QSignalSpy spy(&carrier, &BackstageWidgetBase::changed);
    // Showing and binding cause reports of their own. They are awaited and cleared here, so that
    // what comes next can be put down to the update.
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
    spy.clear();
    // An update inside the hidden hosted widget has to come out as a changed area of the view.
    h.right->update(QRect(5, 5, 10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
    // One update may arrive in several signals and rectangles, so they are united first;
    // toAlignedRect() rounds outwards and loses no edge pixel.
    QRegion reported;
    for (const QList<QVariant> &args : std::as_const(spy)) {
        for (const QRectF &rect : args.at(0).value<QList<QRectF>>())
            reported += rect.toAlignedRect();
    }
    // The right recorder lies at 50 in the hosted widget, which lies at 40.
    QVERIFY2(reported.contains(QRect(95, 15, 10, 10)), qPrintable(QString::number(reported.rectCount())));
}

QTEST_MAIN(tst_BackstageWidget)
#include "tst_backstagewidget.moc"
