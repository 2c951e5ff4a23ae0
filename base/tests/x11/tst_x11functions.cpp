// SPDX-License-Identifier: MIT
#include <x11functions.h>
#include <unixdrageventloop_p.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <dlfcn.h>

// Xlib last: its macros collide with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// The test speaks Xlib itself, on Qt's display, to play the parts of a
// compositing manager, a window manager and the user's mouse.
class tst_X11Functions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void compositorSelection();
    void blurBehindProperty_data();
    void blurBehindProperty();
    void pointerButtons_data();
    void pointerButtons();
    void windowGeometry();
    void nativeMoveResize_data();
    void nativeMoveResize();
    void nativeDragDeclines();
    void dragLoop();
};

namespace
{
bool onX11()
{
    // Read at run time, so one binary covers both cases: under xcb the tests talk to a real X
    // server, elsewhere they check what the functions answer without one.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

Display *qtDisplay()
{
    // nativeInterface() gives null when the running platform plugin is not X11, so callers go
    // through onX11() first or check the pointer.
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
    return nullptr;
}

// Owns the compositing-manager selection of the display's default screen for
// as long as it lives.
class CompositorOwner
{
public:
    explicit CompositorOwner(Display *dpy)
        : m_dpy(dpy)
    {
        // The window is never mapped; it exists because a selection needs a window as its owner.
        // The selection name ends in the screen number, so screen 0 gives _NET_WM_CM_S0.
        m_window = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
        m_selection = XInternAtom(dpy, name.constData(), False);
        XSetSelectionOwner(dpy, m_selection, m_window, CurrentTime);
        // Xlib queues requests. XSync waits until the server has handled them, so a query made
        // right after construction already sees the new owner.
        XSync(dpy, False);
    }
    ~CompositorOwner()
    {
        // Giving the selection up comes before destroying the window that holds it, and the XSync
        // makes the change visible to the next check.
        XSetSelectionOwner(m_dpy, m_selection, None, CurrentTime);
        XDestroyWindow(m_dpy, m_window);
        XSync(m_dpy, False);
    }
    bool owns() const { return XGetSelectionOwner(m_dpy, m_selection) == m_window; }

private:
    Display *m_dpy;
    Window m_window = 0;
    Atom m_selection = 0;
};

// Pointer buttons as the user's hand: the XTEST extension of the server,
// through the client library when it is installed.
using FakeButtonEvent = int (*)(Display *, unsigned int, int, unsigned long);
// Returns null when the library or its symbol cannot be found. The handle is static, so dlopen
// runs once and the library stays loaded, while the symbol is looked up again on each call.
FakeButtonEvent fakeButtonEvent()
{
    static void *library = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
    return library ? reinterpret_cast<FakeButtonEvent>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
}

// Needs an X11 display and a non-null fakeButtonEvent(); it checks neither, so tests skip before
// they come here. The XSync makes sure the server has taken the event before the caller asks for
// the button state.
void pressX11Button(unsigned int button, bool press)
{
    Display *dpy = qtDisplay();
    fakeButtonEvent()(dpy, button, press ? True : False, 0);
    XSync(dpy, False);
}

enum class BlurState
{
    Absent,
    Whole,
    Other
};

// Sorts the window's blur property into three cases. An empty list means the whole window, which
// differs from having no property at all, and anything else, such as a list of rectangles, is
// Other.
BlurState blurProperty(QWidget *window)
{
    Display *dpy = qtDisplay();
    // With only_if_exists set to True the lookup does not create the atom. None therefore means
    // that no client has used the name yet, and no window can carry the property.
    const Atom atom = XInternAtom(dpy, "_KDE_NET_WM_BLUR_BEHIND_REGION", True);
    if (atom == None)
        return BlurState::Absent;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    XSync(dpy, False);
    const int status = XGetWindowProperty(dpy, Window(window->winId()), atom, 0, 16, False, AnyPropertyType, &type,
                                          &format, &items, &after, &data);
    // Xlib may allocate a buffer even for a property of zero items, so it is freed before either
    // return below.
    if (data)
        XFree(data);
    // The type, not the item count, tells a missing property from an empty one: both have zero
    // items, but a missing one reports type None.
    if (status != Success || type == None)
        return BlurState::Absent;
    return type == XA_CARDINAL && format == 32 && items == 0 ? BlurState::Whole : BlurState::Other;
}

class DragProbe : public QWidget
{
public:
    QList<QPair<QPoint, QPoint>> moves; // (pos, oldPos) of every moveEvent

protected:
    void moveEvent(QMoveEvent *event) override
    {
        moves.append({ event->pos(), event->oldPos() });
        QWidget::moveEvent(event);
    }
};
} // namespace

void tst_X11Functions::init()
{
    // Runs before each test row and turns a warning that starts with "Zarvel:" into a failure. A
    // row that expects one must announce it with ignoreMessage() first.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Zarvel:")));
}

void tst_X11Functions::compositorSelection()
{
    if (!onX11()) {
        QVERIFY(!zvl_blurBehindSupported_linux());
        QVERIFY(!zvl_blurBehindSupported());
        return;
    }
    Display *dpy = qtDisplay();
    QVERIFY(dpy);
    // Holds only if no real compositor runs on the test display. The checks go before, during and
    // after ownership, which shows that the answer follows the selection and is not remembered
    // from the first call.
    QVERIFY(!zvl_blurBehindSupported_linux());
    {
        CompositorOwner owner(dpy);
        QVERIFY(owner.owns());
        QVERIFY(zvl_blurBehindSupported_linux());
        QVERIFY(zvl_blurBehindSupported());
    }
    QVERIFY(!zvl_blurBehindSupported_linux());
}

void tst_X11Functions::blurBehindProperty_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<int>("effect");
    QTest::addColumn<bool>("onChild");
    QTest::addColumn<bool>("blurred");
    QTest::newRow("acrylic") << true << int(Zarvel::Acrylic) << false << true;
    QTest::newRow("mica blurs with a warning") << true << int(Zarvel::Mica) << false << true;
    QTest::newRow("no backdrop removes") << true << int(Zarvel::NoBackdrop) << false << false;
    QTest::newRow("no compositor removes") << false << int(Zarvel::Acrylic) << false << false;
    QTest::newRow("child acts on its window") << true << int(Zarvel::Acrylic) << true << true;
    QTest::newRow("child, no backdrop") << true << int(Zarvel::NoBackdrop) << true << false;
}

void tst_X11Functions::blurBehindProperty()
{
    QFETCH(bool, compositor);
    QFETCH(int, effect);
    QFETCH(bool, onChild);
    QFETCH(bool, blurred);
    const auto backdrop = Zarvel::BackdropWindowEffect(effect);

    QWidget window;
    QWidget *child = new QWidget(&window);
    window.resize(120, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *target = onChild ? child : &window;

    // Without X11 there is no window property to inspect, so what remains is the request kept as a
    // dynamic property on the top-level window, and the call with a null widget returning.
    if (!onX11()) {
        zvl_setWindowBackdropEffect(target, backdrop);
        QCOMPARE(window.property("zvl_blurBehind").toBool(), backdrop != Zarvel::NoBackdrop);
        QVERIFY(!child->property("zvl_blurBehind").isValid());
        zvl_setWindowBackdropEffect(nullptr, backdrop);
        return;
    }

    Display *dpy = qtDisplay();
    // Start from a blurred window.
    {
        // Starting blurred gives the removing rows something to remove; otherwise Absent would
        // hold even if the call did nothing. The scope drops this owner before the row decides
        // whether it has a compositor.
        CompositorOwner owner(dpy);
        zvl_setWindowBackdropEffect(&window, Zarvel::Acrylic);
        QCOMPARE(blurProperty(&window), BlurState::Whole);
    }
    // optional lets a row run without a compositor, and emplace() builds the owner in place, so no
    // temporary's destructor gives the selection away again.
    std::optional<CompositorOwner> owner;
    if (compositor)
        owner.emplace(dpy);
    // Must come before the call that warns. It exempts this message from failOnWarning() in init()
    // and also fails the row if the warning does not come.
    if (compositor && backdrop == Zarvel::Mica)
        QTest::ignoreMessage(QtWarningMsg, "Zarvel: BackdropWindowEffect::Mica is not supported on Linux/X11");
    zvl_setWindowBackdropEffect(target, backdrop);
    QCOMPARE(blurProperty(&window), blurred ? BlurState::Whole : BlurState::Absent);
    // The dynamic property follows the request, not the result: with Acrylic and no compositor it
    // is true although the X11 property is Absent. A call on the child stores it on the window and
    // leaves the child untouched.
    QCOMPARE(window.property("zvl_blurBehind").toBool(), backdrop != Zarvel::NoBackdrop);
    QVERIFY(!child->property("zvl_blurBehind").isValid());
}

void tst_X11Functions::pointerButtons_data()
{
    QTest::addColumn<QList<uint>>("x11Buttons");
    QTest::addColumn<Qt::MouseButtons>("expected");
    QTest::newRow("none") << QList<uint>{} << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("left") << QList<uint>{ 1 } << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("middle") << QList<uint>{ 2 } << Qt::MouseButtons(Qt::MiddleButton);
    QTest::newRow("right") << QList<uint>{ 3 } << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("button 4 is back") << QList<uint>{ 4 } << Qt::MouseButtons(Qt::BackButton);
    QTest::newRow("button 5 is forward") << QList<uint>{ 5 } << Qt::MouseButtons(Qt::ForwardButton);
    QTest::newRow("left and right") << QList<uint>{ 1, 3 } << (Qt::LeftButton | Qt::RightButton);
}

void tst_X11Functions::pointerButtons()
{
    QFETCH(QList<uint>, x11Buttons);
    QFETCH(Qt::MouseButtons, expected);

    if (!onX11()) {
        // Without X11 the answer is Qt's own record of the buttons.
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(zvl_get_mouseButtons_linux(), Qt::MouseButtons(Qt::NoButton));
        // Off X11 just the left-button row sends mouse events; the other rows end after checking
        // that nothing is held.
        if (x11Buttons == QList<uint>{ 1 }) {
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(zvl_get_mouseButtons_linux(), Qt::MouseButtons(Qt::LeftButton));
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(zvl_get_mouseButtons_linux(), Qt::MouseButtons(Qt::NoButton));
        }
        return;
    }
    // The row without buttons needs no XTEST, so it runs even where the library is missing.
    if (!x11Buttons.isEmpty() && !fakeButtonEvent())
        QSKIP("the XTEST client library is not installed");
    for (uint button : x11Buttons)
        pressX11Button(button, true);
    // The state is stored and compared after the release loop. A failing QCOMPARE returns at once,
    // and comparing earlier would leave the buttons pressed on the server for the tests that
    // follow.
    const Qt::MouseButtons held = zvl_get_mouseButtons_linux();
    for (uint button : x11Buttons)
        pressX11Button(button, false);
    QCOMPARE(held, expected);
    QCOMPARE(zvl_get_mouseButtons_linux(), Qt::MouseButtons(Qt::NoButton));
}

void tst_X11Functions::windowGeometry()
{
    QCOMPARE(zvl_get_window_geometry_linux(nullptr), QRect());
    QWidget window;
    QWidget *child = new QWidget(&window);
    child->setGeometry(5, 5, 10, 10);
    window.setGeometry(100, 120, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (!onX11()) {
        QCOMPARE(zvl_get_window_geometry_linux(&window), QRect());
        QCOMPARE(zvl_get_window_geometry_linux(child), QRect());
        return;
    }
    // No window manager: the window is its own frame.
    QCOMPARE(zvl_get_window_geometry_linux(&window), QRect(100, 120, 200, 150));
    // The child sits at 5,5 with size 10x10, yet the answer is the geometry of its top-level
    // window.
    QCOMPARE(zvl_get_window_geometry_linux(child), QRect(100, 120, 200, 150));

    // Framed as a window manager would: the frame's origin, the window's size.
    Display *dpy = qtDisplay();
    // The frame is at 50,60 with size 260x220 and the window goes to 7,25 inside it. The expected
    // 50,60 200x150 takes its origin from the frame and its size from the window; the window's own
    // origin would be 57,85.
    const Window frame = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 50, 60, 260, 220, 0, 0, 0);
    XMapWindow(dpy, frame);
    XReparentWindow(dpy, Window(window.winId()), frame, 7, 25);
    XSync(dpy, False);
    QCOMPARE(zvl_get_window_geometry_linux(&window), QRect(50, 60, 200, 150));
    // Back to the root window before the frame goes, because destroying an X11 window destroys its
    // children too and would take Qt's window along.
    XReparentWindow(dpy, Window(window.winId()), DefaultRootWindow(dpy), 100, 120);
    XDestroyWindow(dpy, frame);
    XSync(dpy, False);
}

void tst_X11Functions::nativeMoveResize_data()
{
    // The _NET_WM_MOVERESIZE direction the window manager is asked for.
    QTest::addColumn<int>("section");
    // Directions run clockwise from the top left corner, 0 to 7, and 8 asks for a move.
    QTest::addColumn<int>("direction");
    QTest::newRow("title bar moves") << int(Qt::TitleBarArea) << 8;
    QTest::newRow("top left") << int(Qt::TopLeftSection) << 0;
    QTest::newRow("top") << int(Qt::TopSection) << 1;
    QTest::newRow("top right") << int(Qt::TopRightSection) << 2;
    QTest::newRow("right") << int(Qt::RightSection) << 3;
    QTest::newRow("bottom right") << int(Qt::BottomRightSection) << 4;
    QTest::newRow("bottom") << int(Qt::BottomSection) << 5;
    QTest::newRow("bottom left") << int(Qt::BottomLeftSection) << 6;
    QTest::newRow("left") << int(Qt::LeftSection) << 7;
}

void tst_X11Functions::nativeMoveResize()
{
    QFETCH(int, section);
    QFETCH(int, direction);
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (!onX11()) {
        // The offscreen platform has no window manager to hand the drag to.
        QVERIFY(!zvl_window_start_native_drag_linux(&window, QPoint(10, 10), Qt::WindowFrameSection(section)));
        return;
    }
    // main() announced move and resize support on the root window; a second
    // connection listens there as the window manager would.
    Display *wm = XOpenDisplay(nullptr);
    QVERIFY(wm);
    const Atom moveResize = XInternAtom(wm, "_NET_WM_MOVERESIZE", False);
    // Such requests are sent to the root window under the substructure masks, so a client that
    // selects SubstructureNotify there receives a copy. The XSync puts the selection in force
    // before the drag sends its message.
    XSelectInput(wm, DefaultRootWindow(wm), SubstructureNotifyMask);
    XSync(wm, False);

    QVERIFY(zvl_window_start_native_drag_linux(&window, QPoint(10, 10), Qt::WindowFrameSection(section)));
    // Starts at -1 because 0 is a real direction, top left, and could not mark that nothing has
    // arrived.
    long received = -1;
    Window client = 0;
    // XPending() does not wait, so each poll takes what has arrived and returns; unrelated events
    // are dropped.
    auto poll = [&] {
        while (XPending(wm)) {
            XEvent event;
            XNextEvent(wm, &event);
            if (event.type == ClientMessage && event.xclient.message_type == moveResize) {
                // In this message l[0] and l[1] hold the pointer's root position and l[2] the
                // direction.
                received = event.xclient.data.l[2];
                client = event.xclient.window;
            }
        }
        return received >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(poll(), 10000);
    // Closed before the comparisons, so that a mismatch there does not leave the connection open.
    XCloseDisplay(wm);
    QCOMPARE(received, long(direction));
    QCOMPARE(client, Window(window.winId()));
}

void tst_X11Functions::nativeDragDeclines()
{
    QWidget window;
    window.resize(100, 100);
    // No native window yet.
    QVERIFY(!zvl_window_start_native_drag_linux(&window, QPoint(), Qt::TitleBarArea));
    QVERIFY(!zvl_window_start_native_drag_linux(nullptr, QPoint(), Qt::TitleBarArea));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!zvl_window_start_native_drag_linux(&window, QPoint(), Qt::NoSection));
}

void tst_X11Functions::dragLoop()
{
    if (onX11() && !fakeButtonEvent())
        QSKIP("the XTEST client library is not installed");

    DragProbe probe;
    probe.setGeometry(200, 200, 150, 100);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QScreen *screen = probe.screen();
    const QPoint start(20, 20);
    const QPoint target(400, 300);
    QCursor::setPos(screen, start);
    QTRY_COMPARE(QCursor::pos(screen), start);

    auto setLeftButton = [&probe](bool down) {
        if (onX11()) {
            pressX11Button(1, down);
            // A property change is a native event for the loop to look at.
            probe.setWindowTitle(down ? QStringLiteral("down") : QStringLiteral("up"));
        } else if (down) {
            QTest::mousePress(probe.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QTest::mouseRelease(probe.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        }
    };

    setLeftButton(true);
    QCOMPARE(zvl_get_mouseButtons_linux() & Qt::LeftButton, Qt::LeftButton);

    bool runningInside = false;
    bool nestedReturned = false;
    bool released = false;
    // A zero timer fires when an event loop runs, and the next one to run is inside startDrag()
    // below. The lambda thus executes during the drag, which lets it see isRunning() as true.
    QTimer::singleShot(0, &probe, [&] {
        runningInside = UnixDragEventLoop::isRunning();
        // A drag started from within the drag returns at once.
        UnixDragEventLoop::startDrag(&probe, QPoint());
        nestedReturned = true;
        QCursor::setPos(screen, target);
    });
    // Once the tick has handed the new cursor position to moveEvent, the
    // button goes up; the fallback only keeps a broken build from hanging.
    QTimer watcher;
    int rounds = 0;
    // With a tick of 20 ms, 500 rounds are about ten seconds. After the release the title changes
    // on each tick, so under X11 the loop keeps getting native events until it notices that the
    // button is up.
    connect(&watcher, &QTimer::timeout, &probe, [&] {
        ++rounds;
        const bool moved = !probe.moves.isEmpty() && probe.moves.last().first == target;
        if ((moved || rounds > 500) && !released) {
            released = true;
            setLeftButton(false);
        } else if (released && onX11()) {
            probe.setWindowTitle(QString::number(rounds));
        }
    });
    watcher.start(20);

    UnixDragEventLoop::startDrag(&probe, QPoint(5, 5));
    watcher.stop();

    QVERIFY(runningInside);
    QVERIFY(nestedReturned);
    QVERIFY(released);
    QVERIFY(!UnixDragEventLoop::isRunning());
    QVERIFY(!probe.moves.isEmpty());
    // The recorded values are cursor positions: the last event goes from the start 20,20 to the
    // target 400,300, not from the window's own 200,200.
    QCOMPARE(probe.moves.last().first, target);
    QCOMPARE(probe.moves.last().second, start);
    // Tells a drag that ended because the move arrived from one that the fallback had to release
    // in round 501.
    QVERIFY(rounds <= 500);
}

// Before Qt reads the root window's list of supported hints, announce that a
// window manager takes _NET_WM_MOVERESIZE requests, so that Qt sends them.
static void announceMoveResize()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        return;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return;
    const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
    const Atom moveResize = XInternAtom(dpy, "_NET_WM_MOVERESIZE", False);
    // Format 32 data is passed to Xlib as an array of long-sized items, which fits Atom, so the
    // address of one atom serves as a list of length one. Replace mode discards an earlier list.
    XChangeProperty(dpy, DefaultRootWindow(dpy), supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&moveResize), 1);
    XCloseDisplay(dpy);
}

int main(int argc, char **argv)
{
    // Has to run before QApplication is constructed, since the platform plugin reads the root
    // window's hints while it starts.
    announceMoveResize();
    QApplication app(argc, argv);
    tst_X11Functions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11functions.moc"
