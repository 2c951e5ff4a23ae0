// SPDX-License-Identifier: MIT
#ifndef QTPRIVATE_P_H
#define QTPRIVATE_P_H

// The only door of the base library into Qt's private interfaces. Every use of
// a private Qt header or symbol goes through the functions declared here and
// is implemented in qtprivate.cpp, so that a Qt upgrade touches these two
// files alone.

#include <zarvelbase_global.h>

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qvariant.h>
#include <QtGui/private/qhighdpiscaling_p.h>

QT_BEGIN_NAMESPACE
class QEvent;
class QImage;
class QObject;
class QPainter;
class QProxyStyle;
class QStyle;
class QWidget;
class QWindow;
QT_END_NAMESPACE

namespace ZvlQtPrivate
{
// Whether the style is Qt's style-sheet style, recognised by its class name.
bool isStyleSheetStyle(const QStyle *style);
// The style a style-sheet style draws with; null when it has none or when the
// given style is no style-sheet style.
QStyle *styleSheetBaseStyle(const QStyle *style);
// The member in which a proxy style keeps its base style (null until it makes
// one); it lives as long as the proxy.
const QPointer<QStyle> *proxyBaseStyleMember(const QProxyStyle *style);
// Where a guarded pointer keeps the address of its object. The address stays
// there after the object is deleted (only the guard's count tells that), so
// it serves a caller that learns of the deletion by other means and would
// skip the guard's checks.
QObject *const *guardedAddress(const QPointer<QStyle> *pointer);

// Makes the application forget the style it has installed when that style
// is being deleted, so that it makes its default style again when next asked
// instead of painting with the deleted one. Qt owns the installed style, but
// a binding's user may still delete it.
void forgetApplicationStyle(const QStyle *style);

bool isHighDpiScalingActive();
// How many screens the application has, without copying their list.
qsizetype screenCount();
QHighDpiScaling::ScaleAndOrigin highDpiScaleAndOrigin(const QWindow *window);

// Enter and leave events as Qt's own dispatch sends them.
void dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos);
// A hint of the platform theme; an invalid value without a theme.
QVariant platformThemeHint(int hint);
void blurImage(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly, int transposed = 0);
// The object's dynamic property `name` (one set with setProperty() that its
// class does not declare), read where QObject keeps it without searching the
// declared ones; invalid when it has none.
QVariant dynamicProperty(const QObject *object, const char *name);
// Whether the widget's destructor is running (its children go first).
bool isWidgetInDestructor(QWidget *widget);
// The method index (offset plus relative index) of a queued call event.
int metaCallMethodIndex(const QEvent *event);
void blurImage(QImage &image, qreal radius, bool quality, int transposed = 0);
// A widget's own rectangle as Qt keeps it (its geometry in the parent), read
// and written without the resize and move events a geometry change sends.
QRect widgetDataRect(const QWidget *widget);
void setWidgetDataRect(QWidget *widget, const QRect &rect);
// Qt's tool-tip show effects: a fade in, or a downward scroll.
void fadeInEffect(QWidget *widget);
void scrollDownEffect(QWidget *widget);
} // namespace ZvlQtPrivate

// Delivers an event as one that came from the window system. QCoreApplication
// names this function as its friend; the base library defines it.
bool qt_sendSpontaneousEvent(QObject *receiver, QEvent *event);

ZARVEL_BASE_EXPORT QHighDpiScaling::ScaleAndOrigin zvl_highDpiScaleAndOrigin(const QWindow *window);

#endif // QTPRIVATE_P_H
