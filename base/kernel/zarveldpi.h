// SPDX-License-Identifier: MIT
#ifndef ZARVELDPI_H
#define ZARVELDPI_H

#include <ZarvelBase/zarvelbase_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qmargins.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qimage.h>
#include <QtGui/qregion.h>
#include <QtGui/qvector2d.h>

// Declares free functions that convert lengths and coordinates between logical and native units,
// along with queries about the screen, the pointer and the desktop. One family of conversions
// scales design lengths for a widget, one takes the factor and origin from its caller, and one
// maps between a widget's logical coordinates and native pixels in either direction. Within a
// family the value's type picks the overload.
QT_BEGIN_NAMESPACE
class QPalette;
class QWidget;
QT_END_NAMESPACE

// Lengths given at 96 DPI, scaled to the DPI of the widget's screen; a factor
// of 1.0 while Qt's own high-DPI scaling is active.
ZARVEL_BASE_EXPORT double zvl_DPIScaleFactor(const QWidget *widget);
// Pass the unscaled 96 DPI length and scale it once. At 144 DPI the factor is 1.5, so 10 gives 15,
// and scaling that 15 again would overshoot. With Qt's scaling active 10 stays 10.
ZARVEL_BASE_EXPORT int zvl_DPIScaled(int value, const QWidget *widget);
ZARVEL_BASE_EXPORT QPoint zvl_DPIScaled(const QPoint &point, const QWidget *widget);
ZARVEL_BASE_EXPORT QSize zvl_DPIScaled(const QSize &size, const QWidget *widget);
ZARVEL_BASE_EXPORT double zvl_DPIScaledF(double value, const QWidget *widget);
ZARVEL_BASE_EXPORT QPointF zvl_DPIScaledF(const QPointF &point, const QWidget *widget);
ZARVEL_BASE_EXPORT QSizeF zvl_DPIScaledF(const QSizeF &size, const QWidget *widget);

// Scaling by an explicit factor about an origin, as Qt's high-DPI scaling
// maps device-independent to native coordinates.
ZARVEL_BASE_EXPORT qreal zvl_highDpiScale(qreal value, qreal scaleFactor, const QPointF &origin = QPointF());
ZARVEL_BASE_EXPORT QSize zvl_highDpiScale(const QSize &value, qreal scaleFactor, const QPointF &origin = QPointF());
ZARVEL_BASE_EXPORT QSizeF zvl_highDpiScale(const QSizeF &value, qreal scaleFactor, const QPointF &origin = QPointF());
ZARVEL_BASE_EXPORT QVector2D zvl_highDpiScale(const QVector2D &value, qreal scaleFactor,
                                              const QPointF &origin = QPointF());
// A QPoint value given with a QPointF origin lands here, since the QPoint overload takes only an
// integer origin; the result is then a QPointF.
ZARVEL_BASE_EXPORT QPointF zvl_highDpiScale(const QPointF &value, qreal scaleFactor, const QPointF &origin = QPointF());
// The origin is the point that stays put. Scaling (110, 120) by 2 about (100, 100) gives (120,
// 140), while the default origin (0, 0) gives (220, 240).
ZARVEL_BASE_EXPORT QPoint zvl_highDpiScale(const QPoint &value, qreal scaleFactor, const QPoint &origin = QPoint());
ZARVEL_BASE_EXPORT QRect zvl_highDpiScale(const QRect &value, qreal scaleFactor, const QPoint &origin = QPoint());
ZARVEL_BASE_EXPORT QRectF zvl_highDpiScale(const QRectF &value, qreal scaleFactor, QPoint origin = QPoint());
ZARVEL_BASE_EXPORT QMargins zvl_highDpiScale(const QMargins &value, qreal scaleFactor, QPoint origin = QPoint());
ZARVEL_BASE_EXPORT QMarginsF zvl_highDpiScale(const QMarginsF &value, qreal scaleFactor, QPoint origin = QPoint());
ZARVEL_BASE_EXPORT QRegion zvl_highDpiScale(const QRegion &value, qreal scaleFactor, QPoint origin = QPoint());

// Conversions between logical coordinates and native pixels of the widget's
// own window; values pass unchanged for a null widget.
ZARVEL_BASE_EXPORT QRect zvl_fromNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QRectF zvl_fromNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QSize zvl_fromNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QSizeF zvl_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QPoint zvl_fromNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QPointF zvl_fromNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QMargins zvl_fromNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QMarginsF zvl_fromNativeDPI(const QMarginsF &value, const QWidget *widget,
                                               bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QRegion zvl_fromNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT int zvl_fromNativeDPI(int value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT qreal zvl_fromNativeDPI(qreal value, const QWidget *widget, bool ignoreOrigin = false);

// Both directions accept rectangles, sizes and points alike, so the compiler can't tell a swapped
// call or a value converted twice; the caller has to track which units it holds.
ZARVEL_BASE_EXPORT QRect zvl_toNativeDPI(const QRect &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QRectF zvl_toNativeDPI(const QRectF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QSize zvl_toNativeDPI(const QSize &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QSizeF zvl_toNativeDPI(const QSizeF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QPoint zvl_toNativeDPI(const QPoint &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QPointF zvl_toNativeDPI(const QPointF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QMargins zvl_toNativeDPI(const QMargins &value, const QWidget *widget, bool ignoreOrigin = false);
// Fractional margins come back as whole QMargins here, whereas zvl_fromNativeDPI returns QMarginsF
// for the same input, so a round trip need not restore fractions.
ZARVEL_BASE_EXPORT QMargins zvl_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT QRegion zvl_toNativeDPI(const QRegion &value, const QWidget *widget, bool ignoreOrigin = false);
ZARVEL_BASE_EXPORT int zvl_toNativeDPI(int value, const QWidget *widget, bool ignoreOrigin = false);

ZARVEL_BASE_EXPORT qreal zvl_pixelRatioDPI(const QWidget *widget);
ZARVEL_BASE_EXPORT bool zvl_isDPIScalingActive();
ZARVEL_BASE_EXPORT qreal zvl_getDPI(const QWidget *widget);

ZARVEL_BASE_EXPORT QRect zvl_screenGeometry(const QPoint &pos, const QWidget *widget);
ZARVEL_BASE_EXPORT QRect zvl_availableGeometry(const QWidget *widget);
// The click light hands the result to QWidget::mapFromGlobal, so it must be in Qt's logical global
// coordinates, not native pixels.
ZARVEL_BASE_EXPORT QPoint zvl_cursor(const QWidget *widget);
// A query installed through zvl_setMouseButtonsQuery supplies the answer; without one it is Qt's
// own record.
ZARVEL_BASE_EXPORT Qt::MouseButtons zvl_getMouseButtons();

ZARVEL_BASE_EXPORT QColor zvl_getColorizationColor();
ZARVEL_BASE_EXPORT QImage zvl_getDesktopImage(int screen);
ZARVEL_BASE_EXPORT Zarvel::DesktopImageAspectStyle zvl_getDesktopAspectStyle(int screen);
ZARVEL_BASE_EXPORT void zvl_initializeDrawingResources();
ZARVEL_BASE_EXPORT void zvl_initTitleBarPalette(QPalette &palette);

ZARVEL_BASE_EXPORT int zvl_mulDiv(int a, int b, int c);
// The default length is that of QFontMetrics::horizontalAdvance, where a negative value measures
// the whole text.
ZARVEL_BASE_EXPORT int zvl_horizontalAdvanceFont(const QFontMetrics &fm, const QString &text, int len = -1);
ZARVEL_BASE_EXPORT int zvl_horizontalAdvanceFont(const QFontMetrics &fm, const QChar &ch);

#endif // ZARVELDPI_H
