// SPDX-License-Identifier: MIT
#include "unixdrageventloop_p.h"
#include "x11functions.h"
#include "xlibbinding_p.h"

#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtWidgets/qwidget.h>

namespace
{
// Set only while startDrag sits in exec(); it refuses a second drag and answers isRunning().
UnixDragEventLoop *runningLoop = nullptr;

// moveEvent is protected; the window's own handler is called without passing
// through event filters, ours included, which count real moves only.
struct WidgetAccess : QWidget
{
    using QWidget::moveEvent;
};

QPoint cursorPosition(const QWidget *widget)
{
    return widget ? QCursor::pos(widget->screen()) : QCursor::pos();
}

bool hasX11Display()
{
    return ZvlXlib::qtDisplay() != nullptr;
}
} // namespace

// Starting m_lastPos at the cursor keeps the first tick silent until the mouse has moved.
UnixDragEventLoop::UnixDragEventLoop(QWidget *window)
    : m_widget(window)
    , m_lastPos(cursorPosition(window))
    , m_nativeEvents(hasX11Display())
{ }

UnixDragEventLoop::~UnixDragEventLoop()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    // The QPointer is already null if the window was destroyed during the drag.
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = nullptr;
    if (m_timer.isActive())
        m_timer.stop();
}

void UnixDragEventLoop::startDrag(QWidget *window, const QPoint &pos)
{
    if (runningLoop || !window)
        return;
    // The system move is requested first, because exec() below blocks until the drag is over.
    zvl_window_start_native_drag_linux(window, pos, Qt::TitleBarArea);

    UnixDragEventLoop loop(window);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installNativeEventFilter(&loop);
        connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    }
    window->installEventFilter(&loop);
    // A window closed under the drag ends it.
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.m_timer.start(60, Qt::CoarseTimer, &loop);

    // Published just around exec(), so handlers that run inside the nested loop see the drag, and
    // cleared before the loop object leaves the stack.
    runningLoop = &loop;
    loop.exec();
    runningLoop = nullptr;
}

bool UnixDragEventLoop::isRunning()
{
    return runningLoop != nullptr;
}

void UnixDragEventLoop::finish()
{
    // Cleared before quit() so that native events still delivered while exec() unwinds don't query
    // the buttons again.
    m_active = false;
    quit();
}

bool UnixDragEventLoop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && watched == m_widget) {
        // The first two moves only raise the count to 2; the third stops the timer. Without native
        // events the timer must go on, since its tick is then what notices the button release.
        if (m_moveCount < 2)
            ++m_moveCount;
        else if (m_nativeEvents)
            m_timer.stop();
    }
    return QEventLoop::eventFilter(watched, event);
}

bool UnixDragEventLoop::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
    // Any native event serves as a prompt to poll the button; its content is not read, and
    // returning false leaves it to Qt.
    if (m_active && !(zvl_get_mouseButtons_linux() & Qt::LeftButton))
        finish();
    return false;
}

void UnixDragEventLoop::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QEventLoop::timerEvent(event);
        return;
    }
    if (!m_nativeEvents && m_active && !(zvl_get_mouseButtons_linux() & Qt::LeftButton)) {
        finish();
        return;
    }
    // The window may be gone while the loop has yet to return.
    if (!m_widget)
        return;
    const QPoint pos = cursorPosition(m_widget);
    if (pos == m_lastPos)
        return;
    // The event carries cursor positions, not the window's; m_lastPos is updated afterwards so the
    // next event's old position matches this one's new position.
    QMoveEvent move(pos, m_lastPos);
    (m_widget.data()->*(&WidgetAccess::moveEvent))(&move);
    m_lastPos = pos;
}
