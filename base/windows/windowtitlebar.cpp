#include "windowtitlebar.h"
#include "windowtitlebar_p.h"

#include <commonstyle.h>

#include <QtWidgets/qwidget.h>

WindowTitleBar::WindowTitleBar(QWidget *window)
    : QObject(window)
    , d_ptr(nullptr)
{
    CommonStyle::ensureStyle();
    d_ptr = new WindowTitleBarPrivate;
    d_ptr->q_ptr = this;
    d_ptr->setWindow(window);
    if (window != nullptr)
        connect(window, &QObject::destroyed, this, &WindowTitleBar::windowDestroyed);
}

WindowTitleBar::~WindowTitleBar()
{
    delete d_ptr;
}

WindowTitleBar *WindowTitleBar::get(QWidget *window)
{
    if (WindowTitleBar *titleBar = find(window))
        return titleBar;
    return new WindowTitleBar(window);
}

WindowTitleBar *WindowTitleBar::find(const QWidget *window)
{
    if (window == nullptr)
        return nullptr;
    return window->findChild<WindowTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void WindowTitleBar::setVisible(bool visible)
{
    Q_D(WindowTitleBar);
    if (d->m_visible == visible)
        return;
    d->m_visible = visible;
}

bool WindowTitleBar::isVisible() const
{
    Q_D(const WindowTitleBar);
    return d->m_visible && !d->m_window.isNull() && !d->m_window->testAttribute(Qt::WA_WState_Hidden);
}

void WindowTitleBar::windowDestroyed()
{
    Q_D(WindowTitleBar);
    d->m_windowDestroyed = true;
    d->setWindow(nullptr);
}
