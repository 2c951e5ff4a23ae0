// SPDX-License-Identifier: MIT
// Filling the style options of the title bar and the frame, handing the
// non-client painting to the style, the hosted title-bar widget and the
// extended view.

#include "windowtitlebar_p.h"

#include <backstagewidget.h>
#include <commonstyle.h>
#include <styleoption.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qabstractscrollarea.h>

namespace
{
class PaintEventQt : public QPaintEvent
{
public:
    using QPaintEvent::QPaintEvent;
};

// Lets the title bar hand a narrowed paint event to the window's own handler.
class PaintAccess : public QWidget
{
public:
    // paintEvent() is protected in QWidget. Naming it through this derived class passes the access
    // check, yet the pointer has the type of a QWidget member, so the call is still virtual and
    // reaches the widget's own override.
    static void paint(QWidget *widget, QPaintEvent *event) { (widget->*(&PaintAccess::paintEvent))(event); }
};
} // namespace

ExendedView::ExendedView(WindowTitleBarPrivate *titleBar, QWidget *parent)
    : QWidget(parent)
    , m_titleBar(titleBar)
{
    // The view lies over the window's content, so mouse events must pass through it to the widgets
    // below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With a filled background the view would cover the content it is meant to overlay.
    setAutoFillBackground(false);
}

void ExendedView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_titleBar->paintExtendedViewEvent(&painter, event->region());
}

void WindowTitleBarPrivate::update(const QRect &rect)
{
    update(QRegion(rect));
}

void WindowTitleBarPrivate::update(const QRegion &region)
{
    if (m_window == nullptr || !m_installed)
        return;
    // An empty region means everything, so a caller that computes a rectangle must filter out
    // empty ones if it wants no repaint, as backstageWidgetUpdate() does.
    const QRegion target = region.isEmpty() ? getNonClientRegion() : region;
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    // Moves the rectangles from non-client to widget coordinates. With invisible margins of 8 at
    // the left and top, a rectangle at (0, 0) is updated at (8, 8).
    const QPoint offset(int(m.left()), int(m.top()));
    for (const QRect &rect : target) {
        // A visible extended view paints the non-client area itself, so the repaint must go to it
        // rather than to the window below.
        if (m_extendedView != nullptr && m_extendedView->isVisible())
            m_extendedView->update(rect.translated(offset));
        else
            m_window->update(rect.translated(offset));
    }
}

// Gathers the current state into one plain structure, so the option and painting functions in
// ZvlPrivate need no access to this class. It is built afresh for each use and therefore does not
// go stale between paints.
ZvlPrivate::TitleBarOptionSource WindowTitleBarPrivate::optionSource() const
{
    ZvlPrivate::TitleBarOptionSource source;
    source.window = m_window;
    source.palette = m_palette;
    source.backgroundColor = m_backgroundColor;
    source.textColor = m_textColor;
    source.icon = m_icon;
    if (m_window != nullptr) {
        QWindow *handle = m_window->windowHandle();
        source.hasWindowHandle = handle != nullptr;
        // The caption comes from the native window's title, so it stays at its default until the
        // widget has a window handle.
        if (handle != nullptr)
            source.caption = handle->title();
    }
    source.savedWindowFlags = m_savedWindowFlags;
    source.systemButtons = int(m_systemButtons);
    source.darkMode = m_darkMode;
    source.extendViewIntoTitleBar = m_extendViewIntoTitleBar;
    source.active = isActive();
    source.minimized = m_minimized;
    source.maximized = m_maximized;
    source.frameMargins = m_frameMargins;
    source.nonClientSize = m_nonClientSize;
    // Negative lengths are raised to 0, so the style never receives a negative title height or
    // border.
    source.titleHeight = qMax(0.0, titleHeight());
    source.borderThickness = qMax(0.0, borderThickness());
    source.hoverSubControl = m_hoverSubControl;
    source.pressedSubControl = m_pressedSubControl;
    return source;
}

void WindowTitleBarPrivate::initTitleBarOption(StyleOptionWindowTitleBar &option) const
{
    ZvlPrivate::initTitleBarOption(option, optionSource());
}

void WindowTitleBarPrivate::initFrameOption(StyleOptionWindowFrame &option) const
{
    ZvlPrivate::initFrameOption(option, optionSource());
}

// Runs the window's own paint handler first, confined to the client area, then paints the title
// bar and frame around it. With a client rectangle of 400 by 270 starting at y 30, a full repaint
// gives the handler only those 270 rows and leaves the top 30 to the non-client painting.
void WindowTitleBarPrivate::paintWindow(QPaintEvent *event)
{
    // The size must be current before the client and non-client areas are taken, or both would be
    // split along old edges.
    updateWindowSize();
    const QRect clientRect = event->rect().intersected(getClientRect().toRect());
    PaintEventQt clientEvent(event->region().intersected(clientRect));
    PaintAccess::paint(m_window, &clientEvent);
    // With the extended view, the non-client part is painted in its own paint event, above the
    // window's children.
    if (m_extendViewIntoTitleBar)
        return;
    const QRegion r = getNonClientRegion().intersected(event->region());
    if (r.isEmpty())
        return;
    QPainter painter(m_window);
    ZvlPrivate::paintNonClientRegion(&painter, r, r, [this](QPainter *p) { paintNonClientEvent(p, Qt::NoSection); });
}

void WindowTitleBarPrivate::paintNonClientEvent(QPainter *painter, Qt::WindowFrameSection section)
{
    if (m_window == nullptr)
        return;
    ZvlPrivate::NonClientPaintSource source;
    source.titleBar = optionSource();
    if (m_titleBarWidget != nullptr && m_titleBarWidget->widget() != nullptr) {
        BackstageWidget *carrier = m_titleBarWidget;
        // The lambda keeps a bare pointer to the carrier, which setTitleBarWidget() may delete, so
        // it must not be kept beyond this paint.
        source.paintTitleBarWidget = [carrier](QPainter *p) { carrier->paintContent(*p); };
        source.captionRect = m_captionRect;
    }
    ZvlPrivate::paintNonClientArea(painter, source, section);
}

void WindowTitleBarPrivate::paintTitleBarText(QPainter *painter, const QStyleOptionTitleBar &option)
{
    ZvlPrivate::paintTitleBarText(painter, option, m_window, m_textColor, isActive());
}

void WindowTitleBarPrivate::paintExtendedViewEvent(QPainter *painter, const QRegion &region)
{
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    const QMargins margins(int(m.left()), int(m.top()), int(m.right()), int(m.bottom()));
    ZvlPrivate::paintExtendedView(painter, getNonClientRegion(), region, margins, m_fullScreen,
                                  [this](QPainter *p) { paintNonClientEvent(p, Qt::NoSection); });
}

// The carrier is created for the first widget and reused for later ones, so its changed signal is
// connected once. Passing null releases the widget and deletes the carrier.
void WindowTitleBarPrivate::setTitleBarWidget(QWidget *widget)
{
    if (widget != nullptr) {
        if (m_titleBarWidget == nullptr) {
            m_titleBarWidget = new BackstageWidget(m_window, nullptr);
            QObject::connect(m_titleBarWidget, &BackstageWidgetBase::changed, this,
                             &WindowTitleBarPrivate::backstageWidgetUpdate);
        }
        m_titleBarWidget->setWidget(widget, QRect());
        // Geometry is set before activation, so the carrier starts at its proper place. In an
        // inactive window neither step happens here.
        if (isActive()) {
            updateTitleBarWidgetGeometry();
            m_titleBarWidget->activate();
        }
    } else if (m_titleBarWidget != nullptr) {
        // The hosted widget is taken out first, so the carrier no longer holds it when it is
        // deleted.
        m_titleBarWidget->setWidget(nullptr, QRect());
        delete m_titleBarWidget;
        m_titleBarWidget = nullptr;
        // The caption takes its whole area back.
        updateTitleBarWidgetGeometry();
    }
}

void WindowTitleBarPrivate::setTitleBarWidgetAlign(WindowTitleBar::WidgetAlign align)
{
    if (m_widgetAlign == align)
        return;
    m_widgetAlign = align;
    updateTitleBarWidgetGeometry();
}

QWidget *WindowTitleBarPrivate::titleBarWidget() const
{
    return m_titleBarWidget != nullptr ? m_titleBarWidget->widget() : nullptr;
}

void WindowTitleBarPrivate::updateTitleBarWidgetGeometry()
{
    // The caption rectangle ends in one of three states: empty without a window, the whole label
    // area without a hosted widget, or what the placement leaves beside the widget.
    m_captionRect = QRect();
    if (m_window == nullptr)
        return;
    const QRect label = getSubControlRect(QStyle::SC_TitleBarLabel).toRect();
    m_captionRect = label;
    QWidget *hosted = titleBarWidget();
    if (hosted == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    // Measured with the window's font on a single line, so the placement can weigh the caption's
    // need for room against the widget's size limits.
    const int textWidth = QFontMetrics(m_window->font()).size(Qt::TextSingleLine, option.text).width();
    const ZvlPrivate::TitleBarWidgetPlacement placement = ZvlPrivate::titleBarWidgetPlacement(
        label, textWidth, hosted->minimumSize(), hosted->maximumSize(), hosted->sizeHint(), int(m_widgetAlign));
    m_titleBarWidget->setGeometry(placement.widgetRect);
    m_captionRect = placement.captionRect;
}

void WindowTitleBarPrivate::updateExtendedViewGeometry()
{
    if (m_extendedView == nullptr)
        return;
    // The margins are truncated to whole pixels just as in paintExtendedViewEvent(), so the view's
    // position and its painting agree.
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    m_extendedView->setGeometry(ZvlPrivate::extendedViewGeometry(
        m_nonClientSize, QMargins(int(m.left()), int(m.top()), int(m.right()), int(m.bottom()))));
}

void WindowTitleBarPrivate::updateSysButtonsRect()
{
    m_sysButtonsRect = QRectF();
    if (m_window == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    // The states are rebuilt from the title bar's own flags, the same ones that fill the option,
    // so the two cannot contradict each other.
    Qt::WindowStates states;
    if (m_minimized)
        states |= Qt::WindowMinimized;
    if (m_maximized)
        states |= Qt::WindowMaximized;
    m_sysButtonsRect = QRectF(
        ZvlPrivate::titleBarSysButtonsRect(m_window->style(), &option, m_window->windowFlags(), states, m_window));
}

void WindowTitleBarPrivate::backstageWidgetUpdate(const QList<QRectF> &region)
{
    for (const QRectF &rect : region) {
        const QRect r = rect.toRect();
        // An empty rectangle would make update() repaint the whole non-client area. One at x 5
        // that is 0.2 wide rounds to width 0 and is skipped.
        if (r.width() != 0 && r.height() != 0)
            update(r);
    }
    QWidget *hosted = titleBarWidget();
    if (hosted == nullptr)
        return;
    // A scroll area shows its content in a viewport, which needs an update of its own. The hosted
    // widget is tested separately because findChildren() does not include the object it is called
    // on.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(hosted))
        area->viewport()->update();
    const QList<QAbstractScrollArea *> areas = hosted->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas)
        area->viewport()->update();
}

void WindowTitleBarPrivate::updateWidgetPosition()
{
    if (m_titleBarWidget == nullptr || m_titleBarWidget->viewWidget() == nullptr)
        return;
    // Adds the widget's offset within the view to the view's global origin: an origin of (100, 50)
    // and an offset of (40, 4) give (140, 54). It has to be repeated when the window moves, since
    // the result is a screen position.
    const QPoint origin = m_titleBarWidget->viewWidget()->mapToGlobal(QPoint(0, 0));
    m_titleBarWidget->setGlobalPos(QPointF(origin + m_titleBarWidget->geometry().topLeft()));
}

// Returns a reference to the cached member, valid only as long as this object. If making the
// pixmap yields a null one, the next call tries again.
const QPixmap &WindowTitleBarPrivate::behindWindowBackground() const
{
    // Made once and kept: the desktop does not change size under a window
    // often enough to warrant more.
    if (m_behindWindowPixmap.isNull())
        const_cast<WindowTitleBarPrivate *>(this)->m_behindWindowPixmap = ZvlPrivate::makeBehindWindowBackground();
    return m_behindWindowPixmap;
}

void WindowTitleBarPrivate::paintMaterialBehindWindow(QPainter *painter, QWidget *widget) const
{
    // Checked before behindWindowBackground() is called, so a window without a backdrop never pays
    // for making the pixmap.
    if (widget == nullptr || m_backdropEffect == Zarvel::NoBackdrop)
        return;
    ZvlPrivate::paintMaterialBehindWindow(painter, widget, m_backdropEffect, behindWindowBackground());
}
