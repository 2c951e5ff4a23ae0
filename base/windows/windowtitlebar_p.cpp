// SPDX-License-Identifier: MIT
#include "windowtitlebar_p.h"

#include <backstagewidget.h>
#include <commonstyle.h>
#include <qtprivate_p.h>
#include <styleoption.h>
#include <x11functions.h>
#include <zarveldpi.h>

#include <zarvelbaselogging_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qinputmethod.h>
#include <QtGui/qpa/qplatformtheme.h>
#include <QtGui/qstylehints.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qwizard.h>

#include <cmath>

namespace
{
// Which mouse event opens the context menu; decided once per process.
QEvent::Type contextMenuTrigger()
{
    // The theme hint is read on the first call and kept in a function static, so a platform theme
    // that changes later has no effect on the trigger.
    static const QEvent::Type trigger
        = ZvlQtPrivate::platformThemeHint(QPlatformTheme::ContextMenuOnMouseRelease).toBool()
        ? QEvent::MouseButtonRelease
        : QEvent::MouseButtonPress;
    return trigger;
}

bool isEdgeSection(Qt::WindowFrameSection section)
{
    return section >= Qt::LeftSection && section <= Qt::BottomLeftSection;
}

bool isSubControlSet(QStyle::SubControl sc)
{
    return sc != QStyle::SC_None;
}

// Raises the counter for the length of a scope, so that each of the many return statements in
// eventFilter lowers it again without code of its own.
class FilterDepthGuard
{
public:
    explicit FilterDepthGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~FilterDepthGuard() { --m_depth; }

private:
    int &m_depth;
};
} // namespace

// Called once per left press. A press that comes too late or too far from the stored one becomes
// the new first press. The distance is the sum of both axes cut to an integer: a shift of (3,
// -1.5) gives 4.5 and so 4, which passes if the style hint is 5.
bool WindowTitleBarPrivate::MouseDoubleClick::isDoubleClick(const QPointF &pos)
{
    if (m_timer.isValid() && m_timer.elapsed() < QApplication::doubleClickInterval()) {
        const QPointF delta = pos - m_pos;
        const int distance = int(std::abs(delta.x()) + std::abs(delta.y()));
        if (distance < QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
            // The timer is stopped so that a third quick press counts as a first one again;
            // otherwise a triple click would toggle the window state twice.
            m_timer.invalidate();
            return true;
        }
    }
    m_pos = pos;
    m_timer.restart();
    return false;
}

WindowTitleBarPrivate::WindowTitleBarPrivate()
    : m_installed(false)
    , m_visible(false)
    , m_resizible(true)
    , m_underMouse(false)
    , m_styledFrame(true)
    , m_extendViewIntoTitleBar(false)
    , m_maximized(false)
    , m_minimized(false)
    , m_fullScreen(false)
    , m_darkMode(false)
    , m_cursorChanged(false)
    , m_qwizardSupports(true)
    , m_forwardingToWindow(false)
{ }

WindowTitleBarPrivate::~WindowTitleBarPrivate()
{
    // The title bar is the window's child: when the window goes, its
    // destructor deletes us before its destroyed() signal arrives.
    if (ZvlQtPrivate::isWidgetInDestructor(m_window))
        m_windowDestroyed = true;
    // This runs resetWindow if the title bar is still installed. With m_windowDestroyed set, that
    // only clears the cached state and leaves the half-destroyed window alone.
    setWindow(nullptr);
    delete m_titleBarWidget;
    m_titleBarWidget = nullptr;
    delete m_extendedView;
    m_extendedView = nullptr;
}

// Attaches to a window, or detaches with null. It does not install anything yet: m_visible is
// cleared here, and eventFilter installs on Show or WinIdChange only once m_visible is set again.
void WindowTitleBarPrivate::setWindow(QWidget *window)
{
    if (window == m_window)
        return;
    m_visible = false;
    delete m_extendedView;
    m_extendedView = nullptr;
    // The filter sits on the application object rather than on the window, because the mouse
    // events of interest go to the QWindow behind the widget and have to be seen before the
    // widgets get them.
    QCoreApplication::instance()->removeEventFilter(this);
    if (window != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
    else if (m_installed)
        resetWindow();
    // Assigned last, since resetWindow above still has to restore the old window through m_window.
    m_window = window;
}

// Installing only changes the window's flags and handle; styleChanged then measures the title bar
// and sets the margins. If the window is already installed, the call comes down to a fresh
// measurement.
bool WindowTitleBarPrivate::installWindowInternal()
{
    if (!installWindow())
        return false;
    styleChanged();
    return true;
}

// Turns the window into a frameless one. This works only on a top-level widget whose native window
// already exists; in other cases it returns false and changes nothing, and eventFilter tries again
// on a later Show or WinIdChange.
bool WindowTitleBarPrivate::installWindow()
{
    if (m_installed)
        return true;
    if (m_window == nullptr || m_window->windowHandle() == nullptr || !m_window->isWindow()
        || !m_window->testAttribute(Qt::WA_WState_Created) || m_window->internalWinId() == 0)
        return false;
    m_installed = true;
    // Taken before any margins of the title bar are added. updateContentsMargins builds on this
    // value and resetWindow puts it back.
    m_savedContentsMargins = m_window->contentsMargins();
    QObject::connect(m_window->windowHandle(), &QWindow::screenChanged, this, &WindowTitleBarPrivate::screenChanged,
                     Qt::UniqueConnection);

    m_savedWindowFlags = m_window->windowFlags();
    // Geometry and visibility are noted first because setWindowFlags hides the widget, and the
    // native window is destroyed and created again below.
    const QRect geometry = m_window->windowHandle()->geometry();
    const bool visible = m_window->testAttribute(Qt::WA_WState_Visible);
    // The filter is off during the rebuild. The new native window causes a WinIdChange, which
    // eventFilter would answer with resetWindow followed by another install, in the middle of this
    // one.
    QCoreApplication::instance()->removeEventFilter(this);
    m_window->setWindowFlags(m_savedWindowFlags | Qt::FramelessWindowHint);
    // The handle is fetched again after the flag change instead of being kept from above, as
    // setWindowFlags may have replaced it. Destroying and creating it makes the platform window
    // start out with the frameless flag.
    if (QWindow *handle = m_window->windowHandle()) {
        handle->destroy();
        handle->create();
    }
    m_window->setAttribute(Qt::WA_Hover, true);
    m_window->setAttribute(Qt::WA_MouseTracking, true);
    if (QWindow *handle = m_window->windowHandle())
        handle->setGeometry(geometry);
    // setWindowFlags has hidden the window, so one that was on screen must be shown again.
    if (visible)
        m_window->show();
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

// Takes the title bar off the window: margins, backdrop, cursor and flags go back, and the
// measured values are dropped. Steps that touch the window are skipped while it is being
// destroyed; the cached state is cleared in either case, so that a later install starts afresh.
void WindowTitleBarPrivate::resetWindow()
{
    Q_Q(WindowTitleBar);
    // Events the steps below cause must not find the title bar installed and
    // lay the window out for it again.
    m_installed = false;
    if (m_window != nullptr && !m_windowDestroyed) {
        if (QWindow *handle = m_window->windowHandle())
            QObject::disconnect(handle, &QWindow::screenChanged, this, &WindowTitleBarPrivate::screenChanged);
        m_window->setContentsMargins(m_savedContentsMargins);
        // A QWizard had the margins copied to an inner widget as well, so they have to be taken
        // back there too.
        syncContentsMargins();
        q->setBackdropWindowEffect(Zarvel::NoBackdrop);
        // Cleared before updateCursor, which would otherwise see an edge section and set the
        // resize cursor again.
        m_hoverSection = Qt::NoSection;
        updateCursor();
    }
    m_installed = false;
    m_underMouse = false;
    m_savedContentsMargins = QMargins();
    m_frameMargins = QMarginsF();
    m_icon = QIcon();
    m_titleHeight = -1;
    m_borderThickness = -1;

    if (m_window != nullptr) {
        // No real window has this size, so the next updateWindowSize finds a difference and lays
        // everything out again, even if the window kept its size.
        m_nonClientSize = QSizeF(-1, -1);
        if (!m_windowDestroyed) {
            const bool visible = m_window->testAttribute(Qt::WA_WState_Visible);
            // As in installWindow, the flag change must not reach eventFilter while the window is
            // being rebuilt.
            QCoreApplication::instance()->removeEventFilter(this);
            m_window->setAttribute(Qt::WA_Hover, false);
            m_window->setAttribute(Qt::WA_MouseTracking, false);
            m_window->setWindowFlags(m_window->windowFlags() & ~Qt::FramelessWindowHint);
            m_window->clearMask();
            if (visible)
                m_window->show();
            QCoreApplication::instance()->installEventFilter(this);
        }
    }
    m_savedWindowFlags = {};
}

// Measures the title bar anew from the requested values and the current style, then applies the
// result to the window. It serves style and palette changes, a new screen, Show and a fresh
// install, so it has to give the same result when run repeatedly.
void WindowTitleBarPrivate::styleChanged()
{
    if (!m_installed || m_window == nullptr)
        return;
    m_borderThickness = m_requestedBorderThickness;
    m_titleHeight = m_requestedTitleHeight;
    m_palette = m_window->palette();
    zvl_initTitleBarPalette(m_palette);

    QStyle *style = m_window->style();
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    QStyleHintReturnVariant hintReturn;
    // A non-zero result from styleHint means that the style has filled hintReturn. Zero means that
    // it does not know the hint, and the default prepared above stays. The height and border hints
    // below follow the same rule, with the standard pixel metrics as their fallback.
    if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Palette), &option, m_window, &hintReturn) != 0)
        m_palette = hintReturn.variant.value<QPalette>();
    // A height of -1 leaves the choice to the style. A requested height of 32 would skip this
    // block and only pass the range check below.
    if (m_titleHeight == -1) {
        if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Height), &option, m_window, &hintReturn) != 0)
            m_titleHeight = hintReturn.variant.toDouble();
        else
            m_titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, m_window);
    }
    if (m_borderThickness == -1) {
        StyleOptionWindowFrame frameOption;
        initFrameOption(frameOption);
        if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_FrameWidth), &frameOption, m_window,
                             &hintReturn)
            != 0)
            m_borderThickness = hintReturn.variant.toDouble();
        else
            m_borderThickness = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &frameOption, m_window);
    }
    // The last argument is false because -1 has been resolved by now; if a style still answers -1,
    // it is treated as out of range and becomes 0.
    m_titleHeight = saneLength(m_titleHeight, MaxTitleHeight, "title height", false);
    m_borderThickness = saneLength(m_borderThickness, MaxBorderThickness, "border thickness", false);
    m_icon = m_window->windowIcon();
    if (m_icon.isNull())
        m_icon = QIcon(QPixmap(QStringLiteral(":/res/zarvellogo32x32.png")));

    if (m_extendedView == nullptr)
        m_extendedView = new ExendedView(this, m_window);
    m_extendedView->setVisible(isExtendedViewVisible());

    // With the view extended, the client area begins right under the top border and runs beneath
    // the title bar. For a height of 32 and a border of 4, the margins are 4 left, 32 top, 4
    // right, 4 bottom; extended, the top is 4 as well.
    const double top = m_extendViewIntoTitleBar ? m_borderThickness : m_titleHeight;
    m_frameMargins = QMarginsF(m_borderThickness, top, m_borderThickness, m_borderThickness);
    // Forced, because the window state is usually the same as before while the frame margins may
    // be new.
    updateFrame(true);
}

bool WindowTitleBarPrivate::isActive() const
{
    return m_window != nullptr && m_window->isActiveWindow();
}

void WindowTitleBarPrivate::updateBlurBehindWindow()
{
    if (m_window != nullptr)
        zvl_setWindowBackdropEffect(m_window, m_backdropEffect);
}

// Another screen can have another scale, so heights, borders and margins are measured again.
void WindowTitleBarPrivate::screenChanged(QScreen *screen)
{
    Q_UNUSED(screen);
    styleChanged();
}

// A full-screen window has no title bar. The measured height stays in m_titleHeight, so leaving
// full screen needs no new measurement; borderThickness works alike.
double WindowTitleBarPrivate::titleHeight() const
{
    return m_fullScreen ? 0.0 : m_titleHeight;
}

double WindowTitleBarPrivate::borderThickness() const
{
    return m_fullScreen ? 0.0 : m_borderThickness;
}

// The part of a maximized window's frame that exceeds the title bar's own border. With a system
// frame of 8 and a border of 1, each side gets 7. The same value goes into the contents margins
// and into both mapping methods, which must agree or hits would land beside what is painted.
QMarginsF WindowTitleBarPrivate::invisibleNonClientMaximizeMargins() const
{
    if (!m_maximized || m_fullScreen)
        return QMarginsF();
    const double side = systemFrameMargins().left() - borderThickness();
    return QMarginsF(side, side, side, side);
}

// The area left inside the frame. For a window of 800 by 600 with a border of 4 and a title height
// of 32, it is x 4, y 32, width 792, height 564.
QRectF WindowTitleBarPrivate::getClientRect() const
{
    const double b = qMax(0.0, borderThickness());
    const double t = qMax(0.0, titleHeight());
    const double w = m_nonClientSize.width();
    const double h = m_nonClientSize.height();
    return QRectF(b, t, w - 2 * b, h - t - b);
}

// The frame as a region: the whole window minus the client rectangle. Before the first measurement
// the size is -1 and the region is empty. In a window too small to leave a client area, the inner
// rectangle is empty, nothing is subtracted and the whole window counts as frame.
QRegion WindowTitleBarPrivate::getNonClientRegion() const
{
    const int b = int(qMax(0.0, borderThickness()));
    const int t = int(qMax(0.0, titleHeight()));
    const int w = int(std::round(m_nonClientSize.width()));
    const int h = int(std::round(m_nonClientSize.height()));
    if (w <= 0 || h <= 0)
        return QRegion();
    return QRegion(QRect(0, 0, w, h)).subtracted(QRegion(QRect(b, t, w - 2 * b, h - t - b)));
}

bool WindowTitleBarPrivate::containsPoint(const QPointF &p) const
{
    return getNonClientRegion().contains(p.toPoint());
}

// Converts to title bar coordinates, whose origin lies inside the extra margins of a maximized
// window. With margins of 7, the widget position (10, 9) becomes (3, 2). mapToGlobal is the
// inverse, and a change to one needs the same change in the other.
QPointF WindowTitleBarPrivate::mapFromGlobal(const QPointF &p) const
{
    if (m_window == nullptr)
        return QPointF();
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    return m_window->mapFromGlobal(p) - QPointF(m.left(), m.top());
}

QPointF WindowTitleBarPrivate::mapToGlobal(const QPointF &p) const
{
    if (m_window == nullptr)
        return QPointF();
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    return m_window->mapToGlobal(p) + QPointF(m.left(), m.top());
}

Qt::WindowFrameSection WindowTitleBarPrivate::checkFrameSection(const QPointF &p) const
{
    const double w = std::round(m_nonClientSize.width());
    const double h = std::round(m_nonClientSize.height());
    // The grip width stays 0 for windows that cannot be resized at the moment. All eight
    // rectangles then have no area, and QRectF::contains is false for those, so only the title bar
    // area can still match.
    double g = 0;
    if (m_window != nullptr && m_resizible && !m_maximized && !m_fullScreen)
        g = qMax(double(zvl_DPIScaled(5, m_window)), systemFrameMargins().left());
    // Points on the far edges still belong to the window.
    if (p.x() < 0 || p.y() < 0 || p.x() > w || p.y() > h)
        return Qt::NoSection;
    // The grips can be wider than the painted border and so reach into the client area. In a
    // window of 800 by 600 with a grip of 5, (2, 3) is top left, (400, 3) is top and (800, 300) is
    // right. QRectF::contains includes the borders, so where two rectangles touch the earlier
    // entry wins: (795, 3) is top, not top right.
    const struct
    {
        QRectF rect;
        Qt::WindowFrameSection section;
    } grips[] = {
        { QRectF(0, 0, g, g), Qt::TopLeftSection },
        { QRectF(g, 0, w - 2 * g, g), Qt::TopSection },
        { QRectF(w - g, 0, g, g), Qt::TopRightSection },
        { QRectF(w - g, g, g, h - 2 * g), Qt::RightSection },
        { QRectF(w - g, h - g, g, g), Qt::BottomRightSection },
        { QRectF(g, h - g, w - 2 * g, g), Qt::BottomSection },
        { QRectF(0, h - g, g, g), Qt::BottomLeftSection },
        { QRectF(0, g, g, h - 2 * g), Qt::LeftSection },
    };
    for (const auto &grip : grips) {
        if (grip.rect.contains(p))
            return grip.section;
    }
    return containsPoint(p) ? Qt::TitleBarArea : Qt::NoSection;
}

// Answers two questions at once: the frame section goes out through the reference, the style's sub
// control through the return value. The style is not asked for points without a section, so the
// client area gives SC_None.
QStyle::SubControl WindowTitleBarPrivate::hitTest(const QPointF &p, Qt::WindowFrameSection &section) const
{
    section = checkFrameSection(p);
    return section != Qt::NoSection ? getHoverSubControl(p) : QStyle::SC_None;
}

QStyle::SubControl WindowTitleBarPrivate::getHoverSubControl(const QPointF &p) const
{
    if (m_window == nullptr)
        return QStyle::SC_None;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    return m_window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, p.toPoint(), m_window);
}

QRectF WindowTitleBarPrivate::getSubControlRect(QStyle::SubControl sc) const
{
    if (m_window == nullptr)
        return QRectF();
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    return QRectF(m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, sc, m_window));
}

// Looks at m_hoverSection, which updateSubControl sets. A caller handling a new position must
// therefore run checkUnderMouse first, or the answer belongs to the previous position.
bool WindowTitleBarPrivate::defaultResizeHandler() const
{
    return isEdgeSection(m_hoverSection);
}

Qt::CursorShape WindowTitleBarPrivate::getCursorForFrameSection(Qt::WindowFrameSection section)
{
    switch (section) {
    case Qt::LeftSection:
    case Qt::RightSection: return Qt::SizeHorCursor;
    case Qt::TopSection:
    case Qt::BottomSection: return Qt::SizeVerCursor;
    case Qt::TopLeftSection:
    case Qt::BottomRightSection: return Qt::SizeFDiagCursor;
    case Qt::TopRightSection:
    case Qt::BottomLeftSection: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

// Brings the stored state, size, margins and layout in line with the window. Without force,
// margins and layout are redone only if the maximized, minimized or full-screen state has changed;
// a new size gets its layout through updateWindowSize in any case.
void WindowTitleBarPrivate::updateFrame(bool force)
{
    if (m_window == nullptr)
        return;
    const Qt::WindowStates state = m_window->windowState();
    const bool maximized = state.testFlag(Qt::WindowMaximized);
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    const bool fullScreen = state.testFlag(Qt::WindowFullScreen);
    const bool changed
        = maximized != bool(m_maximized) || minimized != bool(m_minimized) || fullScreen != bool(m_fullScreen);
    // Stored before the size and the margins are worked out, because titleHeight, borderThickness
    // and the maximize margins depend on these flags.
    m_maximized = maximized;
    m_minimized = minimized;
    m_fullScreen = fullScreen;
    updateWindowSize();
    // A new state changes the margins even where no resize comes with it
    // (a window system may keep the size, or resize later).
    if (force || changed)
        updateContentsMargins();
    if (force || changed)
        updateLayout();
}

void WindowTitleBarPrivate::updateWindowSize()
{
    if (m_window == nullptr)
        return;
    const QSizeF size(m_window->geometry().size());
    if (qFuzzyCompare(size.width(), m_nonClientSize.width()) && qFuzzyCompare(size.height(), m_nonClientSize.height()))
        return;
    resizeNonClientEvent(size);
}

void WindowTitleBarPrivate::resizeNonClientEvent(const QSizeF &size)
{
    if (size == m_nonClientSize)
        return;
    m_nonClientSize = size;
    updateLayout();
}

// Brings a length into the range from 0 to maximum and logs a warning when it has to change it.
// With a maximum of 100, 250 becomes 100 and -3 becomes 0; NaN fails each comparison and also ends
// as 0. With fromStyle set, -1 passes unchanged as the mark for a value the style shall choose.
double WindowTitleBarPrivate::saneLength(double value, double maximum, const char *what, bool fromStyle)
{
    if (fromStyle && value == -1)
        return value;
    if (value >= 0 && value <= maximum)
        return value;
    const double sane = value > maximum ? maximum : 0.0;
    qCWarning(lcZarvelBase, "WindowTitleBar: a %s of %g is out of range; %g is used", what, value, sane);
    return sane;
}

void WindowTitleBarPrivate::updateContentsMargins() const
{
    if (m_window == nullptr || m_updatingContentsMargins)
        return;
    // Starts from the margins saved at install time, not from the current ones, so repeated calls
    // do not add up. A saved margin of 2, a frame of 4 and a maximize margin of 7 give 13 each
    // time. Full screen keeps just the saved margins.
    QMargins margins = m_savedContentsMargins;
    if (!m_fullScreen) {
        const QMarginsF m = invisibleNonClientMaximizeMargins();
        margins += QMargins(int(std::round(m_frameMargins.left())) + int(std::round(m.left())),
                            int(std::round(m_frameMargins.top())) + int(std::round(m.top())),
                            int(std::round(m_frameMargins.right())) + int(std::round(m.right())),
                            int(std::round(m_frameMargins.bottom())) + int(std::round(m.bottom())));
    }
    const QMargins current = m_window->contentsMargins();
    // qFuzzyCompare is not meant for operands of zero, and zero is a common margin, so both sides
    // are shifted by one: 0 and 4 are compared as 1 and 5.
    const auto same = [](int a, int b) { return qFuzzyCompare(double(a) + 1.0, double(b) + 1.0); };
    if (same(current.left(), margins.left()) && same(current.top(), margins.top())
        && same(current.right(), margins.right()) && same(current.bottom(), margins.bottom()))
        return;
    // Setting margins can start a new layout of the window at once and lead back here. The flag
    // makes such a nested call return instead of recursing.
    m_updatingContentsMargins = true;
    m_window->setContentsMargins(margins);
    syncContentsMargins();
    m_updatingContentsMargins = false;
}

// Only a QWizard needs this: its margins are copied to the first child widget that findChild
// returns. The comparison avoids setting margins that are already right.
void WindowTitleBarPrivate::syncContentsMargins() const
{
    if (!m_qwizardSupports || m_window == nullptr)
        return;
    auto *wizard = qobject_cast<QWizard *>(m_window);
    if (wizard == nullptr)
        return;
    QWidget *inner = wizard->findChild<QWidget *>();
    if (inner != nullptr && inner->contentsMargins() != wizard->contentsMargins())
        inner->setContentsMargins(wizard->contentsMargins());
}

void WindowTitleBarPrivate::updateLayout()
{
    if (m_windowDestroyed)
        return;
    updateSysButtonsRect();
    updateTitleBarWidgetGeometry();
    updateExtendedViewGeometry();
}

// Sets the cursor on the widget and on its native handle, and notes that it did so. Needs a
// non-null m_window, which updateCursor has checked.
void WindowTitleBarPrivate::setCursor(const QCursor &cursor)
{
    m_window->setCursor(cursor);
    if (QWindow *handle = m_window->windowHandle())
        handle->setCursor(cursor);
    m_cursorChanged = true;
}

void WindowTitleBarPrivate::unsetCursor()
{
    // If this class has set no cursor, there is nothing to take back, and a cursor chosen by the
    // application stays as it is.
    if (!m_cursorChanged)
        return;
    if (m_window != nullptr) {
        m_window->setCursor(QCursor());
        if (QWindow *handle = m_window->windowHandle())
            handle->unsetCursor();
    }
    m_cursorChanged = false;
}

// A resize edge comes first, then the title bar widget's own cursor while the pointer is over the
// frame; elsewhere the cursor is given back.
void WindowTitleBarPrivate::updateCursor()
{
    if (m_window == nullptr) {
        unsetCursor();
        return;
    }
    if (defaultResizeHandler())
        setCursor(QCursor(getCursorForFrameSection(m_hoverSection)));
    else if (m_underMouse && m_titleBarWidget != nullptr && m_titleBarWidget->hasCursor())
        setCursor(m_titleBarWidget->cursor());
    else
        unsetCursor();
}

void WindowTitleBarPrivate::updateSubControl(const QPointF &p)
{
    // hitTest writes m_hoverSection here even if the sub control stays the same, so the early
    // return below does not leave the section out of date.
    const QStyle::SubControl sc = hitTest(p, m_hoverSection);
    if (sc == m_hoverSubControl)
        return;
    const QStyle::SubControl old = m_hoverSubControl;
    m_hoverSubControl = sc;
    // The area left and the area entered are both repainted so that the highlight moves. The
    // caption label is left out, and crossing it costs no repaint.
    if (isSubControlSet(old) && old != QStyle::SC_TitleBarLabel)
        update(getSubControlRect(old).toRect());
    if (isSubControlSet(sc) && sc != QStyle::SC_TitleBarLabel)
        update(getSubControlRect(sc).toRect());
}

// Moves the pressed look from one sub control to another and repaints both. SC_None releases
// without a click.
void WindowTitleBarPrivate::setSubControlPressed(QStyle::SubControl sc)
{
    if (isSubControlSet(m_pressedSubControl))
        update(getSubControlRect(m_pressedSubControl).toRect());
    m_pressedSubControl = sc;
    if (isSubControlSet(sc))
        update(getSubControlRect(sc).toRect());
}

void WindowTitleBarPrivate::checkUnderMouse(const QPointF &p)
{
    updateSubControl(p);
    // While a sub control is held down, m_underMouse is frozen. If the pointer is dragged off the
    // frame, the flag stays true and mouseEventFilter still accepts the release that ends the
    // press. The hover state above goes on following the pointer, so the release can tell whether
    // it is still over the same button.
    if (isSubControlSet(m_pressedSubControl))
        return;
    const bool inside = containsPoint(p);
    if (m_underMouse && !inside)
        mouseNonClientOut(p.toPoint());
    else if (!m_underMouse && inside)
        mouseNonClientOver(p.toPoint());
    m_underMouse = inside;
    updateCursor();
}

void WindowTitleBarPrivate::mouseNonClientOver(const QPoint &pos)
{
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_mouseOverEvent(pos);
}

void WindowTitleBarPrivate::mouseNonClientOut(const QPoint &pos)
{
    setSubControlPressed(QStyle::SC_None);
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_mouseOutEvent(pos);
}

// Takes mouse events at the QWindow level, before they are spread to widgets. True means that the
// title bar has used the event; false lets it continue to the client widgets.
bool WindowTitleBarPrivate::mouseEventFilter(QObject *object, QEvent *event)
{
    // The event handed on to the client widgets under the extended view
    // passes this filter again; it is theirs.
    if (m_forwardingToWindow)
        return false;
    QWidget *grabber = QWidget::mouseGrabber();
    // While some other widget holds the mouse, such as during a drag inside the client area, the
    // frame must not take its events.
    if (grabber != nullptr && grabber != m_window)
        return false;
    auto *window = qobject_cast<QWindow *>(object);
    if (window == nullptr || m_window == nullptr)
        return false;
    QWindow *handle = m_window->windowHandle();
    bool ours = false;
    // Native child windows get their own events, so the parent chain is followed up to the
    // window's handle. Events of unrelated windows end the loop without a match.
    for (QWindow *w = window; w != nullptr; w = w->parent()) {
        if (w == handle) {
            ours = true;
            break;
        }
    }
    if (!ours)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove: break;
    case QEvent::Enter:
    // A Leave event carries no position, so the cursor is asked for it. The result is false in
    // order that the window still gets the event.
    case QEvent::Leave: checkUnderMouse(mapFromGlobal(QPointF(zvl_cursor(m_window)))); return false;
    default: return false;
    }

    auto *me = static_cast<QMouseEvent *>(event);
    // The handlers work on a copy whose position is in title bar coordinates and which starts out
    // unaccepted. Only its accepted state is carried back to the real event.
    QMouseEvent copy(me->type(), mapFromGlobal(me->globalPosition()), me->scenePosition(), me->globalPosition(),
                     me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
    copy.setTimestamp(me->timestamp());
    copy.setAccepted(false);
    const QPointF p = QPointF(copy.position().toPoint());
    // The handlers below may end in the window's destruction.
    QPointer<WindowTitleBarPrivate> self(this);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // Dropped first, because checkUnderMouse returns early while something is pressed; a press
        // left over from before would keep m_underMouse and the cursor out of date.
        setSubControlPressed(QStyle::SC_None);
        checkUnderMouse(p);
        // Tested before containsPoint, since a grip can reach past the painted border into the
        // client area and has to work there too.
        if (defaultResizeHandler()) {
            if (nativeCommand(me->button(), me->globalPosition(), m_hoverSection))
                event->accept();
            return event->isAccepted();
        }
        if (!containsPoint(p))
            return false;
        mousePressNonClientEvent(&copy);
        event->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
        if (!m_underMouse)
            return false;
        mouseReleaseNonClientEvent(&copy);
        // With the press over, the hover state is no longer frozen, and this call catches up if
        // the pointer has left the frame in the meantime.
        if (!self.isNull())
            checkUnderMouse(p);
        event->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (!m_underMouse)
            return false;
        mouseDoubleClickNonClientEvent(&copy);
        event->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    default: // moves
        checkUnderMouse(p);
        if (!containsPoint(p))
            return false;
        mouseMoveNonClientEvent(&copy);
        event->setAccepted(copy.isAccepted());
        return copy.isAccepted();
    }
}

// Offers a press in turn to the buttons, the title bar widget and the client under an extended
// view. Only a left press that none of them accepts starts moving the window.
void WindowTitleBarPrivate::mousePressNonClientEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (isSubControlSet(m_hoverSubControl)) {
        if (m_hoverSubControl != QStyle::SC_TitleBarLabel) {
            e->accept();
        } else if (m_titleBarWidget != nullptr && m_titleBarWidget->widget() != nullptr) {
            if (m_titleBarWidget->hasMouseGrabber()) {
                QMouseEvent move(QEvent::MouseMove, e->position(), e->scenePosition(), e->globalPosition(),
                                 Qt::NoButton, Qt::NoButton, e->modifiers(), QPointingDevice::primaryPointingDevice());
                m_titleBarWidget->send_mouseMoveEvent(&move);
            }
            m_titleBarWidget->send_mousePressEvent(e);
            // Key events reach the title bar widget by way of the window's events in eventFilter,
            // so the window needs the focus once the widget has taken a press.
            if (e->isAccepted())
                m_window->setFocus(Qt::OtherFocusReason);
        }
    }
    // Set before the context menu is handled, because mouseContextNonClientEvent decides by
    // m_pressedSubControl.
    setSubControlPressed(m_hoverSubControl);
    // Buttons other than the left one end here as accepted, so a right press on the caption can
    // open a menu but does not start a move.
    if (e->isAccepted() || e->button() != Qt::LeftButton) {
        processContextMenuEvent(e);
        e->accept();
    }
    processExtendViewEvent(e);
    if (!e->isAccepted() && nativeCommand(e->button(), e->globalPosition(), m_hoverSection))
        e->accept();
}

void WindowTitleBarPrivate::mouseReleaseNonClientEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_mouseReleaseEvent(e);
    QPointer<WindowTitleBarPrivate> self(this);
    // A click counts only if the release happens over the sub control that was pressed; dragging
    // off a button before letting go cancels it.
    if ((m_titleBarWidget == nullptr || !e->isAccepted()) && e->button() == Qt::LeftButton
        && isSubControlSet(m_pressedSubControl) && m_pressedSubControl == m_hoverSubControl) {
        const QStyle::SubControl clicked = m_pressedSubControl;
        // The hover state is dropped ahead of the action, which may move the button away from the
        // pointer by maximizing or restoring the window.
        m_hoverSubControl = QStyle::SC_None;
        subControlClicked(clicked);
    }
    // A click on the close button may have deleted the window and us.
    if (self.isNull())
        return;
    // Comes before the press is cleared, for the same reason as in the press handler: the menu
    // depends on the pressed sub control.
    processContextMenuEvent(e);
    setSubControlPressed(QStyle::SC_None);
    processExtendViewEvent(e);
}

// A double click on the caption that nobody takes stays unaccepted and goes on to the window.
// Maximizing is not done here but in nativeCommand, which detects double clicks from the presses
// themselves.
void WindowTitleBarPrivate::mouseDoubleClickNonClientEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_mouseDoubleClickEvent(e);
    processExtendViewEvent(e);
    if (!e->isAccepted())
        e->setAccepted(m_hoverSubControl != QStyle::SC_TitleBarLabel);
}

void WindowTitleBarPrivate::mouseMoveNonClientEvent(QMouseEvent *e)
{
    e->setAccepted(false);
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_mouseMoveEvent(e);
    processExtendViewEvent(e);
}

void WindowTitleBarPrivate::subControlClicked(QStyle::SubControl sc)
{
    if (m_window == nullptr)
        return;
    Q_Q(WindowTitleBar);
    // Switched as a plain number, because CommonStyle brings sub controls that QStyle's
    // enumeration does not have.
    switch (uint(sc)) {
    case QStyle::SC_TitleBarSysMenu: {
        const QMargins margins = m_window->contentsMargins();
        showSystemMenu(m_window->pos() + QPoint(margins.left(), margins.top()));
        break;
    }
    case QStyle::SC_TitleBarMinButton:
        if (m_window->isMinimized())
            m_window->showNormal();
        else
            m_window->showMinimized();
        break;
    case QStyle::SC_TitleBarMaxButton:
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
        break;
    case QStyle::SC_TitleBarCloseButton: m_window->close(); break;
    case QStyle::SC_TitleBarNormalButton:
    case QStyle::SC_TitleBarUnshadeButton: m_window->showNormal(); break;
    case QStyle::SC_TitleBarContextHelpButton: Q_EMIT q->showHelp(); break;
    case CommonStyle::SC_TitleBarBackButton: Q_EMIT q->backRequested(); break;
    case CommonStyle::SC_TitleBarDarkModeButton:
        // The signal is sent after the switch and carries the state read back, so receivers see
        // the mode that is now in force.
        q->setDarkMode(!q->isDarkMode());
        Q_EMIT q->darkModeActivated(q->isDarkMode());
        break;
    case CommonStyle::SC_TitleBarSettingsButton: Q_EMIT q->showSettings(); break;
    default: break;
    }
}

bool WindowTitleBarPrivate::nativeCommand(Qt::MouseButton button, const QPointF &globalPos,
                                          Qt::WindowFrameSection section)
{
    if (m_window == nullptr)
        return false;
    // The button is tested first, so that presses of other buttons do not count as the first half
    // of a double click. Global positions are compared, which do not depend on where the window
    // is.
    if (button == Qt::LeftButton && m_doubleClick.isDoubleClick(globalPos)) {
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
        return true;
    }
    return zvl_window_start_native_drag_linux(m_window, globalPos.toPoint(), section);
}

void WindowTitleBarPrivate::showSystemMenu(const QPoint &globalPos)
{
    // No system menu on this platform.
    Q_UNUSED(globalPos);
}

// Hands an event that the title bar left alone to the client widgets beneath it; whether they
// accept it shows in the same event object on return.
void WindowTitleBarPrivate::processExtendViewEvent(QMouseEvent *e)
{
    if (!m_extendViewIntoTitleBar || m_window == nullptr || e->isAccepted())
        return;
    QWindow *handle = m_window->windowHandle();
    if (handle == nullptr)
        return;
    // The event sent below runs through the application filter again. With the flag set,
    // mouseEventFilter lets it pass at once; without it, the title bar would handle its own event
    // a second time.
    m_forwardingToWindow = true;
    QCoreApplication::sendEvent(handle, e);
    m_forwardingToWindow = false;
}

// Called for presses and releases alike. Just one of the two types matches the platform's trigger,
// so a right click opens one menu.
void WindowTitleBarPrivate::processContextMenuEvent(QMouseEvent *e)
{
    if (e->type() != contextMenuTrigger() || e->button() != Qt::RightButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (!getNonClientRegion().contains(pos))
        return;
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, e->globalPosition().toPoint(), e->modifiers());
    mouseContextNonClientEvent(&event);
}

// The title bar widget is asked first. The system menu is tried only if it declines and the press
// began on the menu button or the caption.
void WindowTitleBarPrivate::mouseContextNonClientEvent(QContextMenuEvent *e)
{
    e->ignore();
    if (m_titleBarWidget != nullptr) {
        m_titleBarWidget->send_contextMenuEvent(e);
        if (e->isAccepted())
            return;
    }
    if (m_pressedSubControl == QStyle::SC_TitleBarSysMenu || m_pressedSubControl == QStyle::SC_TitleBarLabel) {
        showSystemMenu(e->globalPos());
        e->accept();
    }
}

void WindowTitleBarPrivate::nonClientActivateEvent(bool active)
{
    if (m_window == nullptr)
        return;
    if (active) {
        if (m_titleBarWidget != nullptr)
            m_titleBarWidget->activate();
    } else {
        if (m_titleBarWidget != nullptr)
            m_titleBarWidget->deactivate();
        // The release may go to another window once this one is inactive. A press left standing
        // would keep checkUnderMouse from following the pointer.
        setSubControlPressed(QStyle::SC_None);
    }
}

// The title bar widget answers first; the window fills in where that answer is not valid.
QVariant WindowTitleBarPrivate::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant value;
    if (m_titleBarWidget != nullptr)
        value = m_titleBarWidget->inputMethodQuery(query);
    if (!value.isValid() && m_window != nullptr)
        value = m_window->inputMethodQuery(query);
    return value;
}

void WindowTitleBarPrivate::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_titleBarWidget != nullptr)
        m_titleBarWidget->send_inputMethodEvent(event);
}

void WindowTitleBarPrivate::updateInputMethod()
{
    if (m_window == nullptr || !m_window->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    const QPoint offset = m_window->mapTo(m_window->window(), QPoint(0, 0));
    QGuiApplication::inputMethod()->setInputItemTransform(QTransform::fromTranslate(offset.x(), offset.y()));
}

// Sees the events of all objects in the application and works in stages: painting and state
// changes of the window, then mouse events addressed to its QWindow, then the remaining events of
// the window itself, some of which are shared with the title bar widget.
bool WindowTitleBarPrivate::eventFilter(QObject *object, QEvent *event)
{
    FilterDepthGuard depth(m_filterDepth);
    if (m_window == nullptr)
        return QObject::eventFilter(object, event);

    if (object == m_window) {
        if (m_installed) {
            switch (event->type()) {
            // Returning true keeps the event from the window's own paintEvent; the drawing is left
            // to paintWindow.
            case QEvent::Paint: paintWindow(static_cast<QPaintEvent *>(event)); return true;
            case QEvent::Resize: updateFrame(true); break;
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate: nonClientActivateEvent(event->type() == QEvent::WindowActivate); break;
            case QEvent::WindowStateChange: updateFrame(false); break;
            case QEvent::MouseButtonPress:
                // A press handed back to the window under the extended view
                // is the client's to accept.
                if (m_forwardingToWindow)
                    event->setAccepted(false);
                break;
            default: break;
            }
        }
    }
    // Placed before the test for m_window, since mouse events are taken from the QWindow, which is
    // a different object.
    if (m_installed && mouseEventFilter(object, event))
        return true;
    if (m_window == nullptr || object != m_window)
        return QObject::eventFilter(object, event);

    switch (event->type()) {
    // The native window has been replaced or destroyed, and what was set up on the old one is
    // void. The title bar is reset and installed on the new one; an id of 0 means there is none
    // yet, and a later event does the install.
    case QEvent::WinIdChange:
        if (m_installed) {
            resetWindow();
            if (m_window->internalWinId() != 0 && m_visible)
                installWindowInternal();
            updateBlurBehindWindow();
        } else if (m_visible && m_window->internalWinId() != 0) {
            installWindowInternal();
        }
        break;
    case QEvent::Show:
        // The usual moment of installation: before the first show, a window may have no native
        // handle, and installWindow would refuse it.
        if (!m_installed && m_visible)
            installWindowInternal();
        if (m_installed) {
            styleChanged();
            updateBlurBehindWindow();
        }
        break;
    case QEvent::ShowToParent:
    case QEvent::Resize:
        if (m_installed)
            updateBlurBehindWindow();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange: styleChanged(); break;
    case QEvent::WindowTitleChange:
    case QEvent::ModifiedChange:
        if (m_installed) {
            updateTitleBarWidgetGeometry();
            update(QRect());
        }
        break;
    case QEvent::LayoutDirectionChange:
        // The buttons and the caption change sides with the window; waiting
        // for the next resize would leave them painted and hit on the old one.
        if (m_installed) {
            updateLayout();
            update(QRect());
        }
        break;
    case QEvent::UpdateRequest:
        // Keeps the extended view above client widgets that were added or raised since the last
        // update.
        if (m_extendedView != nullptr)
            m_extendedView->raise();
        break;
    default: break;
    }

    // Keys go to the title bar widget ahead of the window. Those it accepts stop here; the others
    // continue to the window.
    if (m_installed && m_titleBarWidget != nullptr && m_titleBarWidget->widget() != nullptr) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            m_titleBarWidget->send_keyPressEvent(ke, mapToGlobal(QPointF(0, 0)).toPoint());
            if (ke->isAccepted())
                return true;
            break;
        }
        case QEvent::KeyRelease:
            m_titleBarWidget->send_keyReleaseEvent(static_cast<QKeyEvent *>(event));
            if (event->isAccepted())
                return true;
            break;
        case QEvent::ShortcutOverride:
            m_titleBarWidget->send_shortcutOverrideEvent(static_cast<QKeyEvent *>(event));
            if (event->isAccepted())
                return true;
            break;
        default: break;
        }
    }
    if (m_installed) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (m_titleBarWidget != nullptr)
                m_titleBarWidget->send_focusInEvent(static_cast<QFocusEvent *>(event)->reason());
            updateInputMethod();
            break;
        case QEvent::FocusOut:
            if (m_titleBarWidget != nullptr)
                m_titleBarWidget->send_focusOutEvent(static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::InputMethod: inputMethodEvent(static_cast<QInputMethodEvent *>(event)); return true;
        case QEvent::InputMethodQuery: {
            auto *query = static_cast<QInputMethodQueryEvent *>(event);
            if (m_window->testAttribute(Qt::WA_InputMethodEnabled)) {
                // One event can ask for several properties, each a single bit. A mask of 3, for
                // example, is answered in two rounds, for bit 0 and bit 1.
                for (int bit = 0; bit < 32; ++bit) {
                    const auto q = Qt::InputMethodQuery(1u << bit);
                    if (!(query->queries() & q))
                        continue;
                    QVariant value = inputMethodQuery(q);
                    // If neither the title bar widget nor the window has an answer, the window's
                    // enabled state is used, so that the input method gets a definite yes or no.
                    if (q == Qt::ImEnabled && !value.isValid())
                        value = m_window->isEnabled();
                    query->setValue(q, value);
                }
                query->accept();
            }
            return true;
        }
        default: break;
        }
    }
    return QObject::eventFilter(object, event);
}

// Lets code that knows only the window ask for a new widget position. A window without a title bar
// is ignored.
void zvl_updateTitleBarWidgetPosition(QWidget *window)
{
    if (WindowTitleBar *titleBar = WindowTitleBar::find(window))
        WindowTitleBarPrivate::get(titleBar)->updateWidgetPosition();
}
