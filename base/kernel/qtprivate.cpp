// SPDX-License-Identifier: MIT
#include "qtprivate_p.h"
#include "zarvelstylesheet_p.h"
#include "zarvelwidgetdata_p.h"

#include <zarvelimageblur_p.h>

#include <QtCore/private/qobject_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>
#include <QtWidgets/private/qapplication_p.h>
#include <QtWidgets/private/qeffects_p.h>
#include <QtWidgets/private/qproxystyle_p.h>
#include <QtWidgets/private/qstylesheetstyle_p.h>
#include <QtGui/private/qcssparser_p.h>

// Reads and calls parts of Qt that have no public interface. Most functions forward to one private
// call or field, and those that look into an object check for null first. Two cases take more: the
// style-sheet style is recognised by name before it is downcast, and private members are reached
// through member pointers handed out by explicit template instantiations. All of it relies on the
// private headers matching the Qt libraries loaded at run time, as field offsets are compiled in.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed);
// Both overloads are declared by hand, so their signatures must stay equal to those Qt Widgets
// exports; a difference shows only when linking.
Q_WIDGETS_EXPORT void qt_blurImage(QImage &blurImage, qreal radius, bool quality, int transposed);
QT_END_NAMESPACE

bool ZvlQtPrivate::isStyleSheetStyle(const QStyle *style)
{
    // This compares the exact name, so a class derived from that style with a Q_OBJECT of its own
    // does not match.
    return style != nullptr && qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0;
}

// Qt exports no type information for its style-sheet style, which the
// sanitizer's check of the downcast below would need.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
QStyle *
ZvlQtPrivate::styleSheetBaseStyle(const QStyle *style)
{
    if (!isStyleSheetStyle(style))
        return nullptr;
    // The member, not baseStyle(): the latter answers the application style
    // when the style-sheet style keeps none of its own.
    return static_cast<const QStyleSheetStyle *>(style)->base;
}

namespace
{
// QProxyStylePrivate keeps its base style in a private member. An explicit
// instantiation may name a private member (the language exempts it from
// access checks), which hands its pointer-to-member out through a friend;
// the type is still checked against Qt's header.
struct ProxyBaseStyleMember
{
    using Type = QPointer<QStyle> QProxyStylePrivate::*;
    // Declared here so that a call with this tag finds the function by argument-dependent lookup;
    // its body comes from ExposeMember below.
    friend Type memberOf(ProxyBaseStyleMember);
};
// Tag tells the generated functions apart, since each instantiation defines a memberOf() taking
// its own tag. Member is the pointer that function returns.
template <typename Tag, typename Tag::Type Member>
struct ExposeMember
{
    friend typename Tag::Type memberOf(Tag) { return Member; }
};
// This instantiation is what defines memberOf(ProxyBaseStyleMember). Nothing else refers to it by
// name, yet without it the call in proxyBaseStyleMember() has no body to link to.
template struct ExposeMember<ProxyBaseStyleMember, &QProxyStylePrivate::baseStyle>;
// The same for the guard inside a QPointer and the address inside the guard.
struct GuardMember
{
    using Type = QWeakPointer<QObject> QPointer<QStyle>::*;
    friend Type memberOf(GuardMember);
};
template struct ExposeMember<GuardMember, &QPointer<QStyle>::wp>;
struct GuardedValueMember
{
    using Type = QObject *QWeakPointer<QObject>::*;
    friend Type memberOf(GuardedValueMember);
};
template struct ExposeMember<GuardedValueMember, &QWeakPointer<QObject>::value>;
} // namespace

// Qt exports no type information for the proxy style's private class either.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
const QPointer<QStyle> *
ZvlQtPrivate::proxyBaseStyleMember(const QProxyStyle *style)
{
    if (style == nullptr)
        return nullptr;
    // The downcast holds because a QProxyStyle creates its private part as a QProxyStylePrivate.
    const auto *d = static_cast<const QProxyStylePrivate *>(QObjectPrivate::get(style));
    // The address of the member is returned, not its value, so a caller that keeps it sees a base
    // style set later.
    return &(d->*memberOf(ProxyBaseStyleMember()));
}

QObject *const *ZvlQtPrivate::guardedAddress(const QPointer<QStyle> *pointer)
{
    if (pointer == nullptr)
        return nullptr;
    // Two steps inwards: from the QPointer to the weak pointer it wraps, then to the raw address
    // in that one.
    const QWeakPointer<QObject> &guard = pointer->*memberOf(GuardMember());
    return &(guard.*memberOf(GuardedValueMember()));
}

QVariant ZvlQtPrivate::dynamicProperty(const QObject *object, const char *name)
{
    if (object == nullptr)
        return QVariant();
    // QObject allocates this block only when something needs it, so null means that no dynamic
    // property was ever set.
    const QObjectPrivate::ExtraData *extra = QObjectPrivate::get(object)->extraData;
    if (extra == nullptr)
        return QVariant();
    // Names and values are parallel lists. An unknown name gives index -1, for which value()
    // returns an invalid QVariant.
    return extra->propertyValues.value(extra->propertyNames.indexOf(name));
}

void ZvlQtPrivate::forgetApplicationStyle(const QStyle *style)
{
    // Any other style, such as one set on a single widget, leaves the application's style alone.
    if (style != nullptr && QApplicationPrivate::app_style == style)
        QApplicationPrivate::app_style = nullptr;
}

bool ZvlQtPrivate::isHighDpiScalingActive()
{
    return QHighDpiScaling::isActive();
}

qsizetype ZvlQtPrivate::screenCount()
{
    return QGuiApplicationPrivate::screen_list.size();
}

QHighDpiScaling::ScaleAndOrigin ZvlQtPrivate::highDpiScaleAndOrigin(const QWindow *window)
{
    return QHighDpiScaling::scaleAndOrigin(window);
}

void ZvlQtPrivate::dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos)
{
    QApplicationPrivate::dispatchEnterLeave(enter, leave, globalPos);
}

QVariant ZvlQtPrivate::platformThemeHint(int hint)
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platform_theme;
    return theme != nullptr ? theme->themeHint(QPlatformTheme::ThemeHint(hint)) : QVariant();
}

void ZvlQtPrivate::blurImage(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly,
                             int transposed)
{
    qt_blurImage(painter, image, radius, quality, alphaOnly, transposed);
}

void ZvlQtPrivate::blurImage(QImage &image, qreal radius, bool quality, int transposed)
{
    qt_blurImage(image, radius, quality, transposed);
}

void zvl_blur_image(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly)
{
    ZvlQtPrivate::blurImage(painter, image, radius, quality, alphaOnly);
}

int zvl_styleSheetBorderStyleValue(Qt::PenStyle style)
{
    // Solid also serves the pen styles without a case here, Qt::NoPen among them, so a caller that
    // wants no border must handle that itself.
    switch (style) {
    case Qt::DotLine:
        return QCss::Value_Dotted;
    case Qt::DashLine:
        return QCss::Value_Dashed;
    case Qt::DashDotLine:
        return QCss::Value_DotDash;
    case Qt::DashDotDotLine:
        return QCss::Value_DotDotDash;
    default:
        return QCss::Value_Solid;
    }
}

QHighDpiScaling::ScaleAndOrigin zvl_highDpiScaleAndOrigin(const QWindow *window)
{
    return ZvlQtPrivate::highDpiScaleAndOrigin(window);
}

int ZvlQtPrivate::metaCallMethodIndex(const QEvent *event)
{
    // The type check must come first: it is what makes the downcast to QMetaCallEvent below valid.
    if (event == nullptr || event->type() != QEvent::MetaCall)
        return -1;
    return static_cast<const QMetaCallEvent *>(event)->id();
}

bool qt_sendSpontaneousEvent(QObject *receiver, QEvent *event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

bool ZvlQtPrivate::isWidgetInDestructor(QWidget *widget)
{
    return widget != nullptr && qt_qwidget_data(widget)->in_destructor;
}

QRect ZvlQtPrivate::widgetDataRect(const QWidget *widget)
{
    // The cast only satisfies the signature of qt_qwidget_data(); nothing is written here.
    return widget != nullptr ? qt_qwidget_data(const_cast<QWidget *>(widget))->crect : QRect();
}

void ZvlQtPrivate::setWidgetDataRect(QWidget *widget, const QRect &rect)
{
    // Only the stored rectangle changes; a native window of the widget stays where it is.
    if (widget != nullptr)
        qt_qwidget_data(widget)->crect = rect;
}

void zvl_setWidgetDataRect(QWidget *widget, const QRect &rect)
{
    ZvlQtPrivate::setWidgetDataRect(widget, rect);
}

void ZvlQtPrivate::fadeInEffect(QWidget *widget)
{
    qFadeEffect(widget);
}

void ZvlQtPrivate::scrollDownEffect(QWidget *widget)
{
    qScrollEffect(widget, QEffects::DownScroll);
}
