// SPDX-License-Identifier: MIT
#include "windowtitlebar.h"
#include "windowtitlebar_p.h"

#include <backstagewidget.h>
#include <commonstyle.h>
#include <materialwidget_p.h>
#include <styleoption.h>
#include <titlebarlayout_p.h>
#include <unixdrageventloop_p.h>
#include <x11functions.h>

#include <QtWidgets/qwidget.h>

namespace
{
// A title bar that exists but is hidden counts as not shown. The query takes any window and
// answers false when it has no title bar.
bool windowShowsTitleBar(const QWidget *window)
{
    const WindowTitleBar *titleBar = WindowTitleBar::find(window);
    return titleBar != nullptr && titleBar->isVisible();
}

// Looks the title bar up from the widget's top-level window, so the widget may sit at any depth.
// Without a title bar nothing is painted.
void paintBehindWindow(QPainter *painter, QWidget *widget)
{
    if (WindowTitleBar *titleBar = WindowTitleBar::find(widget->window()))
        WindowTitleBarPrivate::get(titleBar)->paintMaterialBehindWindow(painter, widget);
}
} // namespace

WindowTitleBar::WindowTitleBar(QWidget *window)
    : QObject(window)
    , zvl_d_WindowTitleBar(nullptr)
{
    // Both functions find the title bar from their argument and keep no state, so every title bar
    // can register the same pair and none has to be unregistered on destruction.
    ZvlPrivate::setTitleBarVisibilityQuery(&windowShowsTitleBar);
    ZvlPrivate::setBehindWindowPainter(&paintBehindWindow);
    CommonStyle::ensureStyle();
    zvl_d_WindowTitleBar.reset(new WindowTitleBarPrivate);
    // The private object must exist before Q_D fetches it, and q_ptr must be set before
    // setWindow() so that the private side can reach its public object from there.
    Q_D(WindowTitleBar);
    d->q_ptr = this;
    d->setWindow(window);
    // The destroyed signal comes before the window deletes its children, this title bar among
    // them, so windowDestroyed() still runs on a live object.
    if (window != nullptr)
        connect(window, &QObject::destroyed, this, &WindowTitleBar::windowDestroyed);
}

WindowTitleBar::~WindowTitleBar()
{
}

// Returns the existing title bar, or creates one that the window owns as its parent. For a null
// window find() yields nothing, so each call makes a new title bar without a parent, which the
// caller must delete.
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
    // Only direct children are searched. A dialog is often a child of another window, and a
    // recursive search could return the dialog's title bar for the outer window.
    return window->findChild<WindowTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void WindowTitleBar::setVisible(bool visible)
{
    Q_D(WindowTitleBar);
    if (d->m_visible == visible)
        return;
    // The flag changes before installing or resetting, so code reached from either call already
    // sees the new state.
    d->m_visible = visible;
    if (visible)
        d->installWindowInternal(); // re-evaluates once installed
    else
        d->resetWindow();
}

// Needs the request, a window, and that window not being hidden. After show() on a window that is
// not yet shown this is still false, although m_visible is already true.
bool WindowTitleBar::isVisible() const
{
    Q_D(const WindowTitleBar);
    return d->m_visible && d->m_window != nullptr && !d->m_window->testAttribute(Qt::WA_WState_Hidden);
}

void WindowTitleBar::setTitleHeight(int height)
{
    Q_D(WindowTitleBar);
    d->m_requestedTitleHeight
        = WindowTitleBarPrivate::saneLength(height, WindowTitleBarPrivate::MaxTitleHeight, "title height", true);
}

int WindowTitleBar::titleHeight() const
{
    Q_D(const WindowTitleBar);
    // Reports the height in effect, not the one requested through setTitleHeight(), and cuts off
    // the fraction: 31.5 gives 31.
    return int(d->m_titleHeight);
}

void WindowTitleBar::setBorderThickness(int thickness)
{
    Q_D(WindowTitleBar);
    const double requested = WindowTitleBarPrivate::saneLength(thickness, WindowTitleBarPrivate::MaxBorderThickness,
                                                               "border thickness", true);
    // Compares the value after saneLength() has handled it, so two different inputs that end up as
    // the same length do not restyle the window twice.
    if (d->m_requestedBorderThickness == requested)
        return;
    d->m_requestedBorderThickness = requested;
    d->styleChanged();
}

int WindowTitleBar::borderThickness() const
{
    Q_D(const WindowTitleBar);
    // Rounds where titleHeight() truncates: 1.5 gives 2 here.
    return int(std::round(d->m_borderThickness));
}

void WindowTitleBar::setStyledFrame(bool styled)
{
    Q_D(WindowTitleBar);
    if (bool(d->m_styledFrame) == styled)
        return;
    d->m_styledFrame = styled;
    d->styleChanged();
}

bool WindowTitleBar::styledFrame() const
{
    // The style always draws the frame.
    return true;
}

void WindowTitleBar::setExtendViewIntoTitleBar(bool extend)
{
    Q_D(WindowTitleBar);
    if (bool(d->m_extendViewIntoTitleBar) == extend)
        return;
    d->m_extendViewIntoTitleBar = extend;
    d->styleChanged();
}

bool WindowTitleBar::extendViewIntoTitleBar() const
{
    Q_D(const WindowTitleBar);
    return d->m_extendViewIntoTitleBar;
}

void WindowTitleBar::setResizible(bool resizible)
{
    Q_D(WindowTitleBar);
    if (bool(d->m_resizible) == resizible)
        return;
    d->m_resizible = resizible;
    d->styleChanged();
}

bool WindowTitleBar::isResizible() const
{
    Q_D(const WindowTitleBar);
    return d->m_resizible;
}

void WindowTitleBar::setSystemButtonVisible(SystemButton button, bool visible)
{
    Q_D(WindowTitleBar);
    if (isSystemButtonVisible(button) == visible)
        return;
    d->m_systemButtons.setFlag(button, visible);
    d->styleChanged();
}

bool WindowTitleBar::isSystemButtonVisible(SystemButton button) const
{
    Q_D(const WindowTitleBar);
    // Each enumerator is a single bit, so a non-zero result means the button is set. With
    // HelpButton and BackButton the mask is 6, and 6 & 4 is 4 for BackButton but 6 & 1 is 0 for
    // SysMenuButton.
    return (d->m_systemButtons & button) != 0;
}

void WindowTitleBar::setSysMenuButtonVisible(bool visible)
{
    setSystemButtonVisible(SysMenuButton, visible);
}

bool WindowTitleBar::isSysMenuButtonVisible() const
{
    return isSystemButtonVisible(SysMenuButton);
}

void WindowTitleBar::setDarkMode(bool darkMode)
{
    Q_D(WindowTitleBar);
    if (bool(d->m_darkMode) == darkMode)
        return;
    d->m_darkMode = darkMode;
    // Only the button is repainted, without a full styleChanged(). The cast is needed because the
    // sub-control is an addition of CommonStyle to the QStyle enum. Should the rectangle be empty,
    // update() repaints the whole non-client area instead.
    d->update(d->getSubControlRect(QStyle::SubControl(CommonStyle::SC_TitleBarDarkModeButton)).toRect());
}

bool WindowTitleBar::isDarkMode() const
{
    Q_D(const WindowTitleBar);
    return d->m_darkMode;
}

void WindowTitleBar::setBackgroundColor(const QColor &color)
{
    Q_D(WindowTitleBar);
    if (d->m_backgroundColor == color)
        return;
    d->m_backgroundColor = color;
    d->styleChanged();
}

QColor WindowTitleBar::backgroundColor() const
{
    Q_D(const WindowTitleBar);
    return d->m_backgroundColor;
}

void WindowTitleBar::setTextColor(const QColor &color)
{
    Q_D(WindowTitleBar);
    if (d->m_textColor == color)
        return;
    d->m_textColor = color;
    d->styleChanged();
}

QColor WindowTitleBar::textColor() const
{
    Q_D(const WindowTitleBar);
    return d->m_textColor;
}

QColor WindowTitleBar::frameColor() const
{
    Q_D(const WindowTitleBar);
    if (d->m_window == nullptr)
        return QColor();
    // Reads the title bar's own m_palette, not the window's palette, and picks the colour group by
    // activation. Without a window the result is an invalid QColor.
    return d->m_palette.color(d->isActive() ? QPalette::Active : QPalette::Inactive, QPalette::Accent);
}

void WindowTitleBar::setBackdropWindowEffect(Zarvel::BackdropWindowEffect effect)
{
    Q_D(WindowTitleBar);
    if (d->m_backdropEffect == effect)
        return;
    d->m_backdropEffect = effect;
    // While hidden, the effect is only stored here and the blur behind the window is left alone.
    if (isVisible())
        d->updateBlurBehindWindow();
    // Material widgets that blend with what lies behind the window show the
    // backdrop; they are found by class name, the widgets layer sits beside us.
    if (d->m_window) {
        for (QWidget *widget : d->m_window->findChildren<QWidget *>()) {
            if (widget->inherits("MaterialWidget") && widget->property("blend").toInt() == 2)
                widget->update();
        }
    }
}

Zarvel::BackdropWindowEffect WindowTitleBar::backdropWindowEffect() const
{
    Q_D(const WindowTitleBar);
    return d->m_backdropEffect;
}

void WindowTitleBar::setQWizardSupports(bool supports) const
{
    Q_D(const WindowTitleBar);
    const_cast<WindowTitleBarPrivate *>(d)->m_qwizardSupports = supports;
}

bool WindowTitleBar::isQWizardSupports() const
{
    Q_D(const WindowTitleBar);
    return d->m_qwizardSupports;
}

void WindowTitleBar::setWidget(QWidget *widget, WidgetAlign align)
{
    Q_D(WindowTitleBar);
    d->setTitleBarWidget(widget);
    d->setTitleBarWidgetAlign(align);
    // An empty rectangle asks for the whole non-client area, since both the widget and the caption
    // beside it may have moved.
    d->update(QRect());
}

QWidget *WindowTitleBar::widget() const
{
    Q_D(const WindowTitleBar);
    return d->titleBarWidget();
}

void WindowTitleBar::update(const QRect &rect)
{
    Q_D(WindowTitleBar);
    d->update(rect);
}

void WindowTitleBar::updateLayout()
{
    Q_D(WindowTitleBar);
    d->updateLayout();
}

QRectF WindowTitleBar::systemButtonsRect() const
{
    Q_D(const WindowTitleBar);
    // The rectangle is computed on demand and then kept, and an empty one counts as not computed
    // yet. Without a window it stays empty, so each call tries again.
    if (d->m_sysButtonsRect.width() <= 0 || d->m_sysButtonsRect.height() <= 0)
        const_cast<WindowTitleBarPrivate *>(d)->updateSysButtonsRect();
    return d->m_sysButtonsRect;
}

void WindowTitleBar::initStyleOption(StyleOptionWindowTitleBar *option) const
{
    Q_D(const WindowTitleBar);
    if (option != nullptr)
        d->initTitleBarOption(*option);
}

// Returns the palette as it stands in a filled style option, which is what the style paints with,
// rather than m_palette directly.
QPalette WindowTitleBar::palette() const
{
    StyleOptionWindowTitleBar option;
    initStyleOption(&option);
    return option.palette;
}

void WindowTitleBar::startDrag(QWidget *window, const QPoint &pos)
{
    UnixDragEventLoop::startDrag(window, pos);
}

void WindowTitleBar::setCompositionEnabled(bool enabled)
{
    Q_UNUSED(enabled);
}

// Detaches from the window first, then deletes. When called from within the title bar's own event
// filter, deletion waits for the event loop, because the filter still has to return through this
// object. Callers must not use the pointer afterwards in either case.
void WindowTitleBar::removeAndDelete()
{
    Q_D(WindowTitleBar);
    d->setWindow(nullptr);
    if (d->m_filterDepth > 0)
        deleteLater();
    else
        delete this;
}

bool WindowTitleBar::event(QEvent *event)
{
    return QObject::event(event);
}

void WindowTitleBar::windowDestroyed()
{
    Q_D(WindowTitleBar);
    // Set before setWindow(nullptr), so the detaching code can tell a dying window from one that
    // is merely being released.
    d->m_windowDestroyed = true;
    d->setWindow(nullptr);
    // Deleting the title bar now would pull it from under its own filter.
    if (d->m_filterDepth > 0) {
        // Leaving the parent keeps the dying window from deleting this object along with its other
        // children while the filter is still running. With no filter active, the window deletes it
        // as usual.
        setParent(nullptr);
        deleteLater();
    }
}
