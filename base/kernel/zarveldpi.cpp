// SPDX-License-Identifier: MIT
#include "zarveldpi.h"
#include "zarveldpi_p.h"

#include "qtprivate_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qthread.h>
#include <QtGui/qcursor.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qwidget.h>

#include <climits>
#include <cmath>
#include <cstdint>


namespace
{
// Scales lengths and shapes for the screen in two separate ways. The zvl_DPIScaled functions
// multiply by the screen's DPI over 96, and by 1 while Qt's own high-DPI scaling is active, so
// that nothing is enlarged twice. The native conversions use the factor and origin that Qt applies
// to the widget's window, and end in the zvl_highDpiScale() overloads. The primary screen's DPI is
// kept in primaryDpi until a signal clears it. The remaining functions answer questions about
// screens, cursor, mouse buttons and title bar colours.
bool drawingResourcesInitialized = false;
// Set by zvl_setMouseButtonsQuery(); while null, Qt is asked instead.
MouseButtonsQuery mouseButtonsQuery = nullptr;

// Half away from zero, clamped to the int range; NaN gives the smallest int.
int saturatingRound(double value)
{
    // The conversion to int cuts towards zero, so the half is added away from zero first: 2.5
    // becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
    const double sum = value + (value < 0 ? -0.5 : 0.5);
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined. NaN fails both comparisons and so reaches the last return.
    if (sum > 2147483647.0)
        return INT_MAX;
    if (sum > -2147483648.0)
        return int(sum);
    return INT_MIN;
}

int roundHalfAway(double value)
{
    // Rounds halves as saturatingRound() does but does not clamp, so the value must fit an int.
    return int(std::round(value));
}

// The factor of a widget's window and the point that stays in place when positions are scaled.
struct Scale
{
    qreal factor = 1.0;
    QPoint origin;
};

Scale widgetScale(const QWidget *widget, bool ignoreOrigin)
{
    const QHighDpiScaling::ScaleAndOrigin so = ZvlQtPrivate::highDpiScaleAndOrigin(widget->windowHandle());
    Scale scale;
    scale.factor = so.factor;
    // When the origin is ignored it stays (0, 0), and positions are scaled about zero.
    if (!ignoreOrigin)
        scale.origin = so.origin;
    return scale;
}

// Origin names the point type, QPoint or QPointF, that the zvl_highDpiScale() overload for T
// takes; the callers must pair them accordingly. Without a widget there is no window to ask, and
// the value comes back unchanged.
template <typename T, typename Origin>
T toNative(const T &value, const QWidget *widget, bool ignoreOrigin)
{
    if (widget == nullptr)
        return value;
    const Scale scale = widgetScale(widget, ignoreOrigin);
    return zvl_highDpiScale(value, scale.factor, Origin(scale.origin));
}

// The inverse of toNative(): the same origin with the reciprocal factor, since the origin is the
// fixed point in both directions.
template <typename T, typename Origin>
T fromNative(const T &value, const QWidget *widget, bool ignoreOrigin)
{
    if (widget == nullptr)
        return value;
    const Scale scale = widgetScale(widget, ignoreOrigin);
    // Rounded types do not always survive the way there and back: at factor 1.5 a native width of
    // 4 gives 3, which converts to 5 again.
    return zvl_highDpiScale(value, 1.0 / scale.factor, Origin(scale.origin));
}
} // namespace

namespace
{
// The primary screen's logical DPI, kept until the application reports that
// its screens, its primary screen or that screen's DPI changed: the style
// scales most of its lengths for it, and asking the screen cost more than
// the rest of a scaled length.
struct PrimaryDpi
{
    // The application whose signals reach forgetPrimaryDpi().
    const QObject *application = nullptr;
    // The DPI signal of the screen asked last, kept so that it can be cut when the value is asked
    // again.
    QMetaObject::Connection screenConnection;
    // 0 when it must be asked again.
    qreal dpi = 0.0;
    // dpi / 96.
    double factor = 1.0;
};
PrimaryDpi primaryDpi;

void forgetPrimaryDpi()
{
    // Clearing dpi is enough: factor is read only while dpi is above 0.
    primaryDpi.dpi = 0.0;
}

qreal primaryScreenDpi()
{
    if (primaryDpi.dpi > 0.0)
        return primaryDpi.dpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Not stored, so a screen that appears later is asked on the next call.
    if (screen == nullptr)
        return 96.0;
    const qreal dpi = screen->logicalDotsPerInch();
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Kept only where the signals that end it arrive.
    if (application == nullptr || application->thread() != QThread::currentThread() || dpi <= 0.0)
        return dpi;
    // The application's signals are connected once per application object, however often the DPI
    // is asked again.
    if (primaryDpi.application != application) {
        primaryDpi.application = application;
        QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, forgetPrimaryDpi);
        QObject::connect(application, &QGuiApplication::screenAdded, application, forgetPrimaryDpi);
        QObject::connect(application, &QGuiApplication::screenRemoved, application, forgetPrimaryDpi);
        // Forgetting the address matters if a later application is created in the same place: it
        // would pass for the old one and never be connected, leaving the stored DPI without
        // signals to end it.
        QObject::connect(application, &QObject::destroyed, [] {
            primaryDpi.application = nullptr;
            forgetPrimaryDpi();
        });
    }
    // Each refill connects anew. Without this the connections would pile up on one screen, and a
    // former primary screen would go on clearing the value.
    QObject::disconnect(primaryDpi.screenConnection);
    primaryDpi.screenConnection
        = QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, application, forgetPrimaryDpi);
    primaryDpi.dpi = dpi;
    // For example, 144 DPI gives 1.5.
    primaryDpi.factor = dpi / 96.0;
    return dpi;
}
} // namespace

double zvl_DPIScaleFactor(const QWidget *widget)
{
    // With Qt's scaling active, lengths are in logical units that Qt enlarges itself; a second
    // factor here would enlarge them twice.
    if (zvl_isDPIScalingActive() || QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 1.0;
    // The frequent case, in the fewest steps: the primary screen's DPI known,
    // and no other screen the widget could be on.
    if (primaryDpi.dpi > 0.0 && (widget == nullptr || ZvlQtPrivate::screenCount() <= 1))
        return primaryDpi.factor;
    // Reached when the primary DPI is not yet known or the widget may be on another screen;
    // zvl_getDPI() fills the stored value when it falls back to the primary screen.
    return zvl_getDPI(widget) / 96.0;
}

int zvl_DPIScaled(int value, const QWidget *widget)
{
    // Rounded once, after scaling: 5 at factor 1.5 is 7.5 and gives 8.
    return roundHalfAway(zvl_DPIScaledF(double(value), widget));
}

QPoint zvl_DPIScaled(const QPoint &point, const QWidget *widget)
{
    return QPoint(zvl_DPIScaled(point.x(), widget), zvl_DPIScaled(point.y(), widget));
}

QSize zvl_DPIScaled(const QSize &size, const QWidget *widget)
{
    return QSize(zvl_DPIScaled(size.width(), widget), zvl_DPIScaled(size.height(), widget));
}

double zvl_DPIScaledF(double value, const QWidget *widget)
{
    return value * zvl_DPIScaleFactor(widget);
}

QPointF zvl_DPIScaledF(const QPointF &point, const QWidget *widget)
{
    return QPointF(zvl_DPIScaledF(point.x(), widget), zvl_DPIScaledF(point.y(), widget));
}

QSizeF zvl_DPIScaledF(const QSizeF &size, const QWidget *widget)
{
    return QSizeF(zvl_DPIScaledF(size.width(), widget), zvl_DPIScaledF(size.height(), widget));
}

QLatin1StringView zvl_sizeStepSuffix(const QWidget *widget)
{
    // The steps compare ten scaled units, not the factor. At 96 DPI that is 10, for the 9x9 image;
    // at 120 DPI 12.5 rounds to 13, for 13x13; at 192 DPI it is 20, for 18x18.
    const int s = zvl_DPIScaled(10, widget);
    if (s >= 18)
        return QLatin1StringView("18x18.png");
    if (s > 12)
        return QLatin1StringView("13x13.png");
    if (s > 10)
        return QLatin1StringView("11x11.png");
    return QLatin1StringView("9x9.png");
}

// A plain length has no position, so the origin has no effect; the parameter is there so that the
// templates above can call every overload alike.
qreal zvl_highDpiScale(qreal value, qreal scaleFactor, const QPointF &)
{
    return value * scaleFactor;
}

QSize zvl_highDpiScale(const QSize &value, qreal scaleFactor, const QPointF &)
{
    return QSize(saturatingRound(value.width() * scaleFactor), saturatingRound(value.height() * scaleFactor));
}

QSizeF zvl_highDpiScale(const QSizeF &value, qreal scaleFactor, const QPointF &)
{
    return value * scaleFactor;
}

QVector2D zvl_highDpiScale(const QVector2D &value, qreal scaleFactor, const QPointF &)
{
    return value * float(scaleFactor);
}

QPointF zvl_highDpiScale(const QPointF &value, qreal scaleFactor, const QPointF &origin)
{
    // The origin maps to itself and distances from it grow: with origin 100 and factor 2, 110
    // becomes 120.
    return (value - origin) * scaleFactor + origin;
}

QPoint zvl_highDpiScale(const QPoint &value, qreal scaleFactor, const QPoint &origin)
{
    // Only the distance from the origin is scaled and rounded; the origin is added back as whole
    // pixels.
    const QPoint d = value - origin;
    return QPoint(saturatingRound(d.x() * scaleFactor), saturatingRound(d.y() * scaleFactor)) + origin;
}

QRect zvl_highDpiScale(const QRect &value, qreal scaleFactor, const QPoint &origin)
{
    // QRect's right and bottom are the last pixels inside, hence the + 1. The size is scaled apart
    // from the position, so a width of 3 at factor 1.5 gives 5 wherever the rectangle lies.
    const QSize size(value.right() - value.left() + 1, value.bottom() - value.top() + 1);
    return QRect(zvl_highDpiScale(value.topLeft(), scaleFactor, origin),
                 zvl_highDpiScale(size, scaleFactor, QPointF()));
}

QRectF zvl_highDpiScale(const QRectF &value, qreal scaleFactor, QPoint origin)
{
    return QRectF(zvl_highDpiScale(value.topLeft(), scaleFactor, QPointF(origin)),
                  zvl_highDpiScale(value.size(), scaleFactor, QPointF()));
}

// Margins are distances, so the origin plays no part.
QMargins zvl_highDpiScale(const QMargins &value, qreal scaleFactor, QPoint)
{
    return QMargins(roundHalfAway(value.left() * scaleFactor), roundHalfAway(value.top() * scaleFactor),
                    roundHalfAway(value.right() * scaleFactor), roundHalfAway(value.bottom() * scaleFactor));
}

QMarginsF zvl_highDpiScale(const QMarginsF &value, qreal scaleFactor, QPoint)
{
    return QMarginsF(value.left() * scaleFactor, value.top() * scaleFactor, value.right() * scaleFactor,
                     value.bottom() * scaleFactor);
}

QRegion zvl_highDpiScale(const QRegion &value, qreal scaleFactor, QPoint origin)
{
    // With Qt's scaling off the region is returned as it is, whatever factor was passed.
    if (!ZvlQtPrivate::isHighDpiScalingActive())
        return value;
    QRegion scaled;
    for (const QRect &rect : value) {
        // Going through QRectF lets toAlignedRect() round outwards, so that no covered part is
        // lost: left 1, width 1 at factor 1.5 spans 1.5 to 3 and becomes left 1, width 2.
        const QRectF rectF(rect.left(), rect.top(), rect.width(), rect.height());
        scaled |= zvl_highDpiScale(rectF, scaleFactor, origin).toAlignedRect();
    }
    return scaled;
}

QRect zvl_fromNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QRect, QPoint>(value, widget, ignoreOrigin);
}

QRectF zvl_fromNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QRectF, QPoint>(value, widget, ignoreOrigin);
}

QSize zvl_fromNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QSize, QPointF>(value, widget, ignoreOrigin);
}

QSizeF zvl_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QSizeF, QPointF>(value, widget, ignoreOrigin);
}

QPoint zvl_fromNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QPoint, QPoint>(value, widget, ignoreOrigin);
}

QPointF zvl_fromNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QPointF, QPointF>(value, widget, ignoreOrigin);
}

QMargins zvl_fromNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QMargins, QPoint>(value, widget, ignoreOrigin);
}

QMarginsF zvl_fromNativeDPI(const QMarginsF &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QMarginsF, QPoint>(value, widget, ignoreOrigin);
}

QRegion zvl_fromNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<QRegion, QPoint>(value, widget, ignoreOrigin);
}

int zvl_fromNativeDPI(int value, const QWidget *widget, bool ignoreOrigin)
{
    // The fraction is cut off here, not rounded: 5 at factor 2 is 2.5 and gives 2, where the QSize
    // overload gives 3.
    return int(fromNative<qreal, QPointF>(qreal(value), widget, ignoreOrigin));
}

qreal zvl_fromNativeDPI(qreal value, const QWidget *widget, bool ignoreOrigin)
{
    return fromNative<qreal, QPointF>(value, widget, ignoreOrigin);
}

QRect zvl_toNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QRect, QPoint>(value, widget, ignoreOrigin);
}

QRectF zvl_toNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QRectF, QPoint>(value, widget, ignoreOrigin);
}

QSize zvl_toNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QSize, QPointF>(value, widget, ignoreOrigin);
}

QSizeF zvl_toNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QSizeF, QPointF>(value, widget, ignoreOrigin);
}

QPoint zvl_toNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QPoint, QPoint>(value, widget, ignoreOrigin);
}

QPointF zvl_toNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QPointF, QPointF>(value, widget, ignoreOrigin);
}

QMargins zvl_toNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QMargins, QPoint>(value, widget, ignoreOrigin);
}

QMargins zvl_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool ignoreOrigin)
{
    // Scaled as floating point and rounded only at the end: a margin of 1.5 at factor 1.5 is 2.25
    // and gives 2, while rounding first would give 3.
    const QMarginsF scaled = toNative<QMarginsF, QPoint>(value, widget, ignoreOrigin);
    return QMargins(saturatingRound(scaled.left()), saturatingRound(scaled.top()), saturatingRound(scaled.right()),
                    saturatingRound(scaled.bottom()));
}

QRegion zvl_toNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin)
{
    return toNative<QRegion, QPoint>(value, widget, ignoreOrigin);
}

int zvl_toNativeDPI(int value, const QWidget *widget, bool ignoreOrigin)
{
    // Cut towards zero as in the int version of zvl_fromNativeDPI(): 3 at factor 1.5 is 4.5 and
    // gives 4.
    return int(toNative<qreal, QPointF>(qreal(value), widget, ignoreOrigin));
}

qreal zvl_pixelRatioDPI(const QWidget *widget)
{
    if (widget == nullptr)
        return 1.0;
    // This is the factor Qt's scaling applies to the window, not the DPI over 96 that
    // zvl_DPIScaleFactor() gives.
    return ZvlQtPrivate::highDpiScaleAndOrigin(widget->windowHandle()).factor;
}

bool zvl_isDPIScalingActive()
{
    return ZvlQtPrivate::isHighDpiScalingActive();
}


qreal zvl_getDPI(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96.0;
    // With one screen every window shows on it: the widget's need not be looked up.
    if (widget != nullptr && ZvlQtPrivate::screenCount() > 1) {
        // The top-level widget is asked, since a child often has no QWindow. Before the
        // top-level's window is created there is none either, and the primary screen decides.
        const QWindow *window = widget->window()->windowHandle();
        if (window != nullptr && window->screen() != nullptr)
            return window->screen()->logicalDotsPerInch();
    }
    // No screen at all gives the DPI at which every length is given.
    return primaryScreenDpi();
}

QRect zvl_screenGeometry(const QPoint &pos, const QWidget *widget)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return QRect();
    // The siblings include the screen itself, so more than one means a desktop spread over several
    // screens. There the position alone decides, not the widget, and a position on no screen falls
    // back to the primary one.
    if (primary->virtualSiblings().size() > 1) {
        const QScreen *screen = QGuiApplication::screenAt(pos);
        return (screen != nullptr ? screen : primary)->geometry();
    }
    if (widget != nullptr && widget->screen() != nullptr)
        return widget->screen()->geometry();
    return primary->geometry();
}

QRect zvl_availableGeometry(const QWidget *widget)
{
    if (widget != nullptr && widget->screen() != nullptr)
        return widget->screen()->availableGeometry();
    // Without a widget's screen the answer spans the whole virtual desktop, not one screen.
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->virtualGeometry() : QRect();
}

QPoint zvl_cursor(const QWidget *widget)
{
    if (widget == nullptr)
        return QCursor::pos();
    return QCursor::pos(widget->screen());
}

void zvl_setMouseButtonsQuery(MouseButtonsQuery query)
{
    // Replaces any earlier query; null returns to Qt's own answer.
    mouseButtonsQuery = query;
}

Qt::MouseButtons zvl_getMouseButtons()
{
    if (mouseButtonsQuery != nullptr)
        return mouseButtonsQuery();
    // The cast is null without an application and for a plain QCoreApplication; both report no
    // button pressed.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::mouseButtons()
               : Qt::MouseButtons(Qt::NoButton);
}

QColor zvl_getColorizationColor()
{
    return QColor(Qt::darkGray);
}

QImage zvl_getDesktopImage(int)
{
    return QImage();
}

Zarvel::DesktopImageAspectStyle zvl_getDesktopAspectStyle(int)
{
    return Zarvel::DesktopImageAspectStyle(0);
}

void zvl_initializeDrawingResources()
{
    if (!drawingResourcesInitialized)
        drawingResourcesInitialized = true;
}

void zvl_initTitleBarPalette(QPalette &palette)
{
    // Only the Active and Inactive groups are written; Disabled keeps what the caller's palette
    // had. An active bar gets black text on gray, an inactive one gray text on white.
    palette.setBrush(QPalette::Active, QPalette::Window, QBrush(QColor(Qt::gray)));
    palette.setBrush(QPalette::Active, QPalette::WindowText, QBrush(QColor(Qt::black)));
    palette.setBrush(QPalette::Active, QPalette::ButtonText, QBrush(QColor(Qt::black)));
    palette.setBrush(QPalette::Active, QPalette::Shadow, QBrush(QColor(Qt::darkGray)));
    palette.setBrush(QPalette::Inactive, QPalette::Window, QBrush(QColor(Qt::white)));
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, QBrush(QColor(Qt::gray)));
    palette.setBrush(QPalette::Inactive, QPalette::ButtonText, QBrush(QColor(Qt::gray)));
    palette.setBrush(QPalette::Inactive, QPalette::Shadow, QBrush(QColor(Qt::darkGray)));
}

int zvl_mulDiv(int a, int b, int c)
{
    // The sign is worked out apart, so that the division below rounds magnitudes and halves go
    // away from zero for either sign.
    int sign = 1;
    if (a < 0)
        sign = -sign;
    if (b < 0)
        sign = -sign;
    if (c < 0)
        sign = -sign;
    // Division by zero gives the largest magnitude with the sign of a times b; a zero factor
    // counts as positive.
    if (c == 0)
        return sign > 0 ? INT_MAX : -INT_MAX;

    // Magnitudes in 64 bits, so that the most negative int has one too; the
    // product of two 31-bit magnitudes and half a divisor fit in 63 bits.
    const std::int64_t ua = a < 0 ? -std::int64_t(a) : std::int64_t(a);
    const std::int64_t ub = b < 0 ? -std::int64_t(b) : std::int64_t(b);
    const std::int64_t uc = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    // Adding half the divisor makes the truncating division round to nearest: 7 * 3 / 2 is (21 +
    // 1) / 2 = 11, and with -7 it is -11.
    const std::int64_t q = sign * ((ua * ub + uc / 2) / uc);
    // A quotient beyond the int range saturates instead of wrapping around.
    if (q > INT_MAX)
        return INT_MAX;
    if (q < INT_MIN)
        return INT_MIN;
    return int(q);
}

int zvl_horizontalAdvanceFont(const QFontMetrics &fm, const QString &text, int len)
{
    // A negative len measures the whole text.
    return fm.horizontalAdvance(text, len);
}

int zvl_horizontalAdvanceFont(const QFontMetrics &fm, const QChar &ch)
{
    return fm.horizontalAdvance(ch);
}
