// SPDX-License-Identifier: MIT
#include "x11functions.h"
#include <zarvelbaselogging_p.h>
#include "xlibbinding_p.h"
#include <zarveldpi_p.h>

#include <QtCore/qvariant.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtWidgets/qwidget.h>

namespace
{
// Null when there is no application object or only a QCoreApplication, so the helpers below can be
// called in either case.
QGuiApplication *guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

void *x11Display()
{
    return ZvlXlib::qtDisplay();
}

QPlatformNativeInterface *platformInterface()
{
    return guiApplication() ? QGuiApplication::platformNativeInterface() : nullptr;
}

// The number comes back packed in a pointer value. Failure is -1 because 0 is a valid screen.
int x11ScreenNumber()
{
    QPlatformNativeInterface *native = platformInterface();
    if (!native)
        return -1;
    return int(reinterpret_cast<qintptr>(native->nativeResourceForIntegration(QByteArrayLiteral("x11screen"))));
}

// The window id also travels as a pointer value; 0 means there is no root window to ask about.
quintptr x11RootWindow()
{
    QPlatformNativeInterface *native = platformInterface();
    QScreen *screen = native ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 0;
    return reinterpret_cast<quintptr>(native->nativeResourceForScreen(QByteArrayLiteral("rootwindow"), screen));
}

Qt::MouseButtons qtMouseButtons()
{
    return guiApplication() ? QGuiApplication::mouseButtons() : Qt::MouseButtons(Qt::NoButton);
}

// Corners combine two edges, so TopLeftSection gives TopEdge | LeftEdge. Sections that are not a
// border give no edges, which the caller takes as nothing to resize.
Qt::Edges edgesOf(Qt::WindowFrameSection section)
{
    switch (section) {
    case Qt::LeftSection: return Qt::LeftEdge;
    case Qt::TopLeftSection: return Qt::TopEdge | Qt::LeftEdge;
    case Qt::TopSection: return Qt::TopEdge;
    case Qt::TopRightSection: return Qt::TopEdge | Qt::RightEdge;
    case Qt::RightSection: return Qt::RightEdge;
    case Qt::BottomRightSection: return Qt::RightEdge | Qt::BottomEdge;
    case Qt::BottomSection: return Qt::BottomEdge;
    case Qt::BottomLeftSection: return Qt::LeftEdge | Qt::BottomEdge;
    default: return Qt::Edges();
    }
}
} // namespace

void *ZvlXlib::qtDisplay()
{
#if QT_CONFIG(xcb)
    if (QGuiApplication *app = guiApplication()) {
        if (auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>())
            return x11->display();
    }
#endif
    return nullptr;
}

// The position is unused because Qt's system move and resize take none. The result is false if the
// widget has no window handle yet, the section is not draggable, or the platform declines.
bool zvl_window_start_native_drag_linux(QWidget *window, const QPoint &pos, Qt::WindowFrameSection section)
{
    Q_UNUSED(pos);
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return false;
    if (section == Qt::TitleBarArea)
        return handle->startSystemMove();
    const Qt::Edges edges = edgesOf(section);
    if (!edges)
        return false;
    return handle->startSystemResize(edges);
}

bool zvl_blurBehindSupported_linux()
{
    void *display = x11Display();
    if (!display)
        return false;
    const int screen = x11ScreenNumber();
    if (screen < 0)
        return false;
    // A compositing manager owns the selection named after its screen, such as _NET_WM_CM_S0 for
    // screen 0, so an owner means that compositing is running.
    const QByteArray selection = QByteArrayLiteral("_NET_WM_CM_S") + QByteArray::number(screen);
    return ZvlXlib::selectionHasOwner(display, selection.constData());
}

bool zvl_blurBehindSupported()
{
    return zvl_blurBehindSupported_linux();
}

void zvl_setWindowBackdropEffect(QWidget *widget, Zarvel::BackdropWindowEffect effect)
{
    if (!widget)
        return;
    // Blur applies to a whole top-level window, so a child widget passes the request on to its
    // window. The property records what was asked for, even where blur turns out to be
    // unsupported.
    QWidget *window = widget->isWindow() ? widget : widget->window();
    window->setProperty("zvl_blurBehind", effect != Zarvel::NoBackdrop);

    void *display = x11Display();
    // Removal also runs when no compositor is present, so a region set earlier does not linger.
    // The display is checked again because its absence is one reason for landing here.
    if (!zvl_blurBehindSupported() || (effect != Zarvel::Acrylic && effect != Zarvel::Mica)) {
        if (display)
            ZvlXlib::deleteBlurBehindRegion(display, quintptr(window->winId()));
        return;
    }
    // Only a warning: Mica goes on to set the same blur region as Acrylic.
    if (effect == Zarvel::Mica)
        qCWarning(lcZarvelBase, "Zarvel: BackdropWindowEffect::Mica is not supported on Linux/X11");
    // winId() creates the native window if there is none yet.
    if (display)
        ZvlXlib::setBlurBehindRegion(display, quintptr(window->winId()));
}

// The kernel asks this layer for the pointer buttons from the library's load on.
[[maybe_unused]] const bool mouseButtonsQueryRegistered = (zvl_setMouseButtonsQuery(&zvl_get_mouseButtons_linux), true);

Qt::MouseButtons zvl_get_mouseButtons_linux()
{
    // Without an X11 display Qt's own record of the buttons is the answer.
    Qt::MouseButtons buttons;
    if (void *display = x11Display()) {
        // The server is asked directly, since Qt's record depends on events reaching the
        // application, and during a window manager's move the release may not. A failed query, or
        // a root of 0, falls through to Qt's record.
        if (ZvlXlib::pointerButtons(display, x11RootWindow(), &buttons))
            return buttons;
    }
    return qtMouseButtons();
}

QRect zvl_get_window_geometry_linux(QWidget *widget)
{
    if (!widget)
        return QRect();
    void *display = x11Display();
    if (!display)
        return QRect();
    const quintptr root = x11RootWindow();
    if (!root)
        return QRect();
    QRect rect;
    // The position is the frame's origin but the size is that of the window inside it, in X11
    // pixels with no scaling applied. A window at (105, 130) on the root and (5, 30) in its frame
    // gives (100, 100).
    if (!ZvlXlib::frameGeometry(display, root, quintptr(widget->window()->winId()), &rect))
        return QRect();
    return rect;
}

// Does nothing on this platform; both arguments are ignored.
void zvl_setWidgetPostion(QWidget *widget, const QPoint &pos)
{
    Q_UNUSED(widget);
    Q_UNUSED(pos);
}

// The pixmap is null for every widget, so callers need to test isNull().
QPixmap zvl_getTitleBarIcon(QWidget *widget)
{
    Q_UNUSED(widget);
    return QPixmap();
}
