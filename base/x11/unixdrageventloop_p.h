// SPDX-License-Identifier: MIT
#ifndef UNIXDRAGEVENTLOOP_P_H
#define UNIXDRAGEVENTLOOP_P_H

#include <zarvelbase_global.h>

#include <QtCore/qabstractnativeeventfilter.h>
#include <QtCore/qbasictimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Runs while the window manager moves a window under the mouse and ends when
// the left button is up. Until the window's own move events arrive, a 60 ms
// tick hands the cursor position to the window's moveEvent, so that whatever
// follows the mouse there (docking guides) keeps up.
class ZARVEL_BASE_EXPORT UnixDragEventLoop : public QEventLoop, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit UnixDragEventLoop(QWidget *window);
    ~UnixDragEventLoop() override;

    // Moves the window under the mouse and returns when the left button is
    // up; returns at once while another drag runs. The title bar's startDrag.
    static void startDrag(QWidget *window, const QPoint &pos);
    static bool isRunning();

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void finish();

    QPointer<QWidget> m_widget;
    bool m_active = true;
    int m_moveCount = 0;
    QBasicTimer m_timer;
    QPoint m_lastPos;
    // Without X11 no native events arrive; the tick then watches the button.
    bool m_nativeEvents = false;
};

#endif // UNIXDRAGEVENTLOOP_P_H
