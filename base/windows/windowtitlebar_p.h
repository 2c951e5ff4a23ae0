#ifndef WINDOWTITLEBAR_P_H
#define WINDOWTITLEBAR_P_H

#include "windowtitlebar.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class WindowTitleBarPrivate : public QObject
{
public:
    WindowTitleBarPrivate() = default;

    void setWindow(QWidget *window) { m_window = window; }

public:
    WindowTitleBar *q_ptr = nullptr;
    QPointer<QWidget> m_window;
    bool m_windowDestroyed = false;
    bool m_visible = false;

private:
    Q_DECLARE_PUBLIC(WindowTitleBar)
};

#endif // WINDOWTITLEBAR_P_H
