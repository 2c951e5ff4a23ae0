// SPDX-License-Identifier: MIT
#include "commonstyle.h"
#include <zarvelbaselogging_p.h>
#include "commonstyle_p.h"
#include "styleclasses_p.h"

#include <qtprivate_p.h>
#include <stylehelper.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qwidget.h>

// Sets the style up as a proxy over a base style, keeps its option flags, and installs or
// withdraws fonts, palettes and widget settings. Each constructor attaches the private object
// before it runs init. Polishing the application installs the class fonts and palettes and then
// the event filter; unpolishing walks the same lists to undo this. The InstallingPalettes bit is
// shared state: while it is set, polish(QPalette &) leaves palettes as they are. Several overrides
// ask isZarvelStyle whether the base style is to be consulted or bypassed.
CommonStyle::CommonStyle(QStyle *style)
    : QProxyStyle(style)
    , zvl_d_CommonStyle(new CommonStylePrivate)
{
    Q_D(CommonStyle);
    d->attach(this);
    d->init();
}

CommonStyle::CommonStyle(const QString &key)
    : QProxyStyle(key)
    , zvl_d_CommonStyle(new CommonStylePrivate)
{
    Q_D(CommonStyle);
    d->attach(this);
    d->init();
}

// Used with a private object made by a derived style. The null base makes QProxyStyle fall back to
// the platform's native style.
CommonStyle::CommonStyle(CommonStylePrivate &d)
    : QProxyStyle(static_cast<QStyle *>(nullptr))
    , zvl_d_CommonStyle(&d)
{
    d.attach(this);
    d.init();
}

CommonStyle::~CommonStyle()
{
    ZvlQtPrivate::forgetApplicationStyle(this);
}

// Looks for an existing CommonStyle in the application style itself, then under a style-sheet
// wrapper, then one level below another proxy. If there is none, it wraps the current style and
// installs the result. The caller gets null when no QApplication exists.
CommonStyle *CommonStyle::ensureStyle()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        qCWarning(lcZarvelBase, "CommonStyle::ensureStyle: there is no QApplication");
        return nullptr;
    }
    QStyle *style = QApplication::style();
    if (CommonStyle *common = qobject_cast<CommonStyle *>(style))
        return common;

    if (ZvlQtPrivate::isStyleSheetStyle(style)) {
        QStyle *base = ZvlQtPrivate::styleSheetBaseStyle(style);
        if (CommonStyle *common = qobject_cast<CommonStyle *>(base))
            return common;
        // Built over the wrapper's base and not over the wrapper, because QApplication::setStyle
        // adds a style-sheet wrapper of its own while the application has a style sheet. That is
        // also why common is returned here and not QApplication::style().
        CommonStyle *common = new CommonStyle(base);
        QApplication::setStyle(common);
        return common;
    }

    if (QProxyStyle *proxy = qobject_cast<QProxyStyle *>(style)) {
        if (CommonStyle *common = qobject_cast<CommonStyle *>(proxy->baseStyle()))
            return common;
    }

    // QProxyStyle takes ownership of the style it wraps, so the old application style lives on as
    // the base when setStyle replaces it.
    CommonStyle *common = new CommonStyle(style);
    QApplication::setStyle(common);
    return common;
}

QRgb CommonStyle::lightColor(const QRgb &rgb, int tint)
{
    return StyleHelper::lightColor(rgb, tint);
}

QRgb CommonStyle::darkColor(const QRgb &rgb, int tint)
{
    return StyleHelper::darkColor(rgb, tint);
}

QImage CommonStyle::addaptColors(const QImage &imageSrc, QRgb clrBase, QRgb clrTone, bool clampHue)
{
    return StyleHelper::addaptColors(imageSrc, clrBase, clrTone, clampHue);
}

QImage CommonStyle::invertColors(const QImage &pxSrc)
{
    return StyleHelper::invertColors(pxSrc);
}

// Numbers outside 1 to 7 give an invalid QColor, which a caller can tell apart with isValid().
QColor CommonStyle::contextColorToColor(Zarvel::ContextColor color)
{
    switch (int(color)) {
    case 1: return QColor(0x71, 0xBE, 0x59);
    case 2: return QColor(0x80, 0xB5, 0xC4);
    case 3: return QColor(0xFF, 0xA0, 0xA0);
    case 4: return QColor(0xFD, 0xE5, 0x1B);
    case 5: return QColor(0x72, 0xA3, 0xE0);
    case 6: return QColor(0xD6, 0xB2, 0xD1);
    case 7: return QColor(0xEF, 0xBD, 0x37);
    default: return QColor();
    }
}

// Changes the flag alone; unlike the two setters for ignored widgets, it starts no update.
void CommonStyle::setAnimationEnabled(bool enabled)
{
    Q_D(CommonStyle);
    if (enabled)
        d->m_flags |= CommonStylePrivate::AnimationEnabled;
    else
        d->m_flags &= ~CommonStylePrivate::AnimationEnabled;
}

bool CommonStyle::isAnimationEnabled() const
{
    Q_D(const CommonStyle);
    return d->m_flags & CommonStylePrivate::AnimationEnabled;
}

void CommonStyle::setDialogsIgnored(bool ignore)
{
    Q_D(CommonStyle);
    if (isDialogsIgnored() == ignore)
        return;
    // beginUpdate runs while the old flag is in force and endUpdate once the new one is set, so
    // the flag must change between the two calls. The early return spares the whole update when
    // nothing changes.
    d->beginUpdate(true);
    if (ignore)
        d->m_flags |= CommonStylePrivate::DialogsIgnored;
    else
        d->m_flags &= ~CommonStylePrivate::DialogsIgnored;
    d->endUpdate(true);
}

bool CommonStyle::isDialogsIgnored() const
{
    Q_D(const CommonStyle);
    return d->m_flags & CommonStylePrivate::DialogsIgnored;
}

void CommonStyle::setScrollBarsIgnored(bool ignore)
{
    Q_D(CommonStyle);
    if (isScrollBarsIgnored() == ignore)
        return;
    // Keeps the same order as setDialogsIgnored: the flag changes inside the update pair.
    d->beginUpdate(true);
    if (ignore)
        d->m_flags |= CommonStylePrivate::ScrollBarsIgnored;
    else
        d->m_flags &= ~CommonStylePrivate::ScrollBarsIgnored;
    d->endUpdate(true);
}

bool CommonStyle::isScrollBarsIgnored() const
{
    Q_D(const CommonStyle);
    return d->m_flags & CommonStylePrivate::ScrollBarsIgnored;
}

void CommonStyle::setStyleConfig(const QString &fileName, const QString &themeName)
{
    Q_D(CommonStyle);
    d->config.load(fileName, themeName);
    // Follows the load at once, so that the index does not go on describing the previous
    // configuration. For the theme name "Default" the configuration is loaded but updateStyle is
    // not called.
    d->configIndex.rebuild();
    if (themeName != QLatin1String("Default"))
        d->updateStyle();
}

// Runs the same update as the setters for ignored widgets, with no flag changed in between.
void CommonStyle::reset()
{
    Q_D(CommonStyle);
    d->beginUpdate(true);
    d->endUpdate(true);
}

void CommonStyle::polish(QPalette &palette)
{
    Q_D(CommonStyle);
    // QApplication::setPalette with a class name sends the palette through this method. Without
    // the early return, the class palettes installed by polish(QApplication *) would be reworked
    // as if they were the general palette.
    if (d->m_flags & CommonStylePrivate::InstallingPalettes)
        return;
    QProxyStyle::polish(palette);
    // Comes after the base style, so the entries it sets are the ones that last.
    d->initStandardPalette(palette);
}

void CommonStyle::polish(QApplication *app)
{
    Q_D(CommonStyle);
    QProxyStyle::polish(app);
    // Must stay ahead of the line that sets the bit: this reset is meant to pass through
    // polish(QPalette &) in full, while the class palettes below are not.
    QApplication::setPalette(QPalette());
    d->m_flags |= CommonStylePrivate::InstallingPalettes;
    const QMap<QString, QFont> fonts = d->getFontList();
    // The map key is the class name. The temporary byte array made from it lives until the call
    // ends, long enough for the plain pointer passed here.
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        QApplication::setFont(it.value(), it.key().toLatin1().constData());
    const QMap<QString, QPalette> palettes = d->getPaletteList();
    for (auto it = palettes.constBegin(); it != palettes.constEnd(); ++it)
        QApplication::setPalette(it.value(), it.key().toLatin1().constData());
    d->m_flags &= ~CommonStylePrivate::InstallingPalettes;
    // A filter on the application object sees the events of its widgets too, which is how
    // eventFilter learns of tool tips without a filter on each widget.
    if (app != nullptr)
        app->installEventFilter(this);
}

// Resets the class fonts and palettes by the keys of the same two lists that polish used, so it
// depends on those lists still naming the same classes.
void CommonStyle::unpolish(QApplication *app)
{
    Q_D(CommonStyle);
    QProxyStyle::unpolish(app);
    if (app != nullptr)
        app->removeEventFilter(this);
    d->m_flags |= CommonStylePrivate::InstallingPalettes;
    const QMap<QString, QFont> fonts = d->getFontList();
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        QApplication::setFont(QFont(), it.key().toLatin1().constData());
    const QMap<QString, QPalette> palettes = d->getPaletteList();
    for (auto it = palettes.constBegin(); it != palettes.constEnd(); ++it)
        QApplication::setPalette(QPalette(), it.key().toLatin1().constData());
    // Done while the bit is still set, so this style does not polish its own colours into the
    // general palette that it is giving up.
    QApplication::setPalette(QPalette());
    d->m_flags &= ~CommonStylePrivate::InstallingPalettes;
    // The windows took the class palettes and fonts through the events that
    // polish sent them; the same events take them back.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QEvent fontChange(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(window, &fontChange);
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(window, &paletteChange);
    }
}

void CommonStyle::polish(QWidget *widget)
{
    Q_D(CommonStyle);
    if (widget == nullptr)
        return;
    d->stopAnimation(widget);
    // The base style polishes the widget only when it is consulted for drawing; unpolish makes the
    // same test, so the two stay paired.
    if (!d->isZarvelStyle())
        QProxyStyle::polish(widget);
    if (widget->isWindow()) {
        // Class fonts and palettes set while the application was polished
        // reach a window that already exists only through these events.
        QEvent fontChange(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(widget, &fontChange);
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &paletteChange);
    }
    d->config.updateWidgetAttribute(widget);
}

void CommonStyle::unpolish(QWidget *widget)
{
    Q_D(CommonStyle);
    if (widget == nullptr)
        return;
    d->stopAnimation(widget);
    // polish did not pass the widget to the base style in this case, so there is nothing of the
    // base to undo.
    if (d->isZarvelStyle())
        return;

    QProxyStyle::unpolish(widget);
    // The Windows 11 style turns pop-ups into frameless translucent windows
    // when it polishes them; taken back here so another style finds them as
    // Qt made them.
    const bool popup = qobject_cast<QMenu *>(widget) != nullptr
        || ZvlStyleClass::inherits(widget, ZvlStyleClass::QComboBoxPrivateContainer);
    // The bit also serves as a guard here: if one of the changes below leads back into this
    // method, the block is not entered a second time.
    if (!(d->m_flags & CommonStylePrivate::InstallingPalettes) && baseStyle()->inherits("QWindows11Style")
        && (popup || qobject_cast<QScrollBar *>(widget) != nullptr)) {
        d->m_flags |= CommonStylePrivate::InstallingPalettes;
        // Qt carries out a change of window flags through setParent, which can disturb both
        // attributes. They are read before the first change and put back after the last one.
        const bool created = widget->testAttribute(Qt::WA_WState_Created);
        const bool rightToLeft = widget->testAttribute(Qt::WA_RightToLeft);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
        widget->setWindowFlag(Qt::FramelessWindowHint, false);
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, false);
        widget->setAttribute(Qt::WA_WState_Created, created);
        widget->setAttribute(Qt::WA_RightToLeft, rightToLeft);
        if (popup)
            widget->setGraphicsEffect(nullptr);
        d->m_flags &= ~CommonStylePrivate::InstallingPalettes;
    }
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::DockDocumentLayoutPanel)
        || ZvlStyleClass::inherits(widget, ZvlStyleClass::DockCentralPanel))
        widget->setAutoFillBackground(false);
}

// The call qualified with QStyle runs Qt's generic code and so bypasses the base style, which
// QProxyStyle would ask. itemPixmapRect and standardPalette choose in the same way.
QRect CommonStyle::itemTextRect(const QFontMetrics &fm, const QRect &r, int flags, bool enabled,
                                const QString &text) const
{
    Q_D(const CommonStyle);
    if (d->isZarvelStyle())
        return QStyle::itemTextRect(fm, r, flags, enabled, text);
    return QProxyStyle::itemTextRect(fm, r, flags, enabled, text);
}

QRect CommonStyle::itemPixmapRect(const QRect &r, int flags, const QPixmap &pixmap) const
{
    Q_D(const CommonStyle);
    if (d->isZarvelStyle())
        return QStyle::itemPixmapRect(r, flags, pixmap);
    return QProxyStyle::itemPixmapRect(r, flags, pixmap);
}

QPalette CommonStyle::standardPalette() const
{
    Q_D(const CommonStyle);
    if (d->isZarvelStyle())
        return QStyle::standardPalette();
    return QProxyStyle::standardPalette();
}

QPixmap CommonStyle::generatedIconPixmap(QIcon::Mode iconMode, const QPixmap &pixmap, const QStyleOption *opt) const
{
    return QProxyStyle::generatedIconPixmap(iconMode, pixmap, opt);
}

int CommonStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                               Qt::Orientation orientation, const QStyleOption *option, const QWidget *widget) const
{
    return QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
}

bool CommonStyle::event(QEvent *e)
{
    Q_D(CommonStyle);
    // QProxyStyle makes its base style a child of itself, so a child added or removed can mean
    // that the base was exchanged and that what is remembered about it no longer holds.
    if ((e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) && d != nullptr)
        d->forgetBaseStyle();
    // Only the animation timer is handled here; a timer event with another id goes on to the base
    // class.
    if (e->type() == QEvent::Timer && d != nullptr
        && static_cast<QTimerEvent *>(e)->timerId() == d->animationTimerId()) {
        d->doTimer();
        e->accept();
        return true;
    }
    return QProxyStyle::event(e);
}

bool CommonStyle::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(CommonStyle);
    if (watched != nullptr && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::Create:
        // Stops the animation at both ends of the native window's life, so none runs on across its
        // creation or destruction.
        case QEvent::Destroy: d->stopAnimation(watched); break;
        case QEvent::ToolTip:
            if (d->isZarvelStyle())
                d->showToolTip(static_cast<QHelpEvent *>(event)->globalPos(), static_cast<QWidget *>(watched));
            // The event is not consumed: control reaches QObject::eventFilter, which returns
            // false, and the widget still receives its own tool-tip event.
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
