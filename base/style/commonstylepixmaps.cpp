// SPDX-License-Identifier: MIT
// The standard pixmaps of the common style, recoloured per colour state, and
// the named widget pixmaps of the style configuration.

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "widgetpixmapcache_p.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

namespace
{
// The meta-object lookup also accepts classes derived from QDockWidget. It is a non-const member
// function, hence the cast; the widget is not changed. Null gives false.
bool isDockWidget(const QWidget *widget)
{
    return widget != nullptr && const_cast<QWidget *>(widget)->qt_metacast("QDockWidget") != nullptr;
}
} // namespace

// Fills the caches first and then reads the one for the requested state. A state without a valid
// colour has no entry, so the result is a null pixmap.
QPixmap CommonStylePrivate::standardPixmap(const QString &name, ImageState state, const QWidget *widget) const
{
    // The caches fill on demand behind a const interface.
    const_cast<CommonStylePrivate *>(this)->updateStandardPixmap(name, widget);
    return pixmapCache(state).value(name);
}

void CommonStylePrivate::updateStandardPixmap(const QString &name, const QWidget *widget)
{
    // All states at once, in the size step of the first widget that asks:
    // later widgets share these until the theme changes.
    for (int s = Black; s <= Color3; ++s) {
        // The loop counts through the enumerators, so the states from Black to Color3 must keep
        // consecutive values; one placed outside that range would not be filled.
        const ImageState state = ImageState(s);
        const QColor color = stateColor(state);
        // Must stay a reference: inserting into a copy would be lost.
        QHash<QString, QPixmap> &cache = pixmapCache(state);
        if (!color.isValid() || cache.contains(name))
            continue;
        // The result is stored whatever it is. If loading gives a null pixmap, the name still
        // counts as cached and is not loaded again while the entry stays.
        cache.insert(name, loadIcon(name, color, widget));
    }
}

// Asks for a picture without frames: the frame fields of the request keep their defaults, and the
// cache looks it up with this style's configuration.
QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &id, const QSize &size,
                                            const QMargins &margins, const QColor &color) const
{
    ZvlWidgetPixmapCache::Request request;
    request.className = className;
    request.id = id;
    request.size = size;
    request.margins = margins;
    request.colorKey = color;
    return ZvlWidgetPixmapCache::pixmap(config, request);
}

QPixmap CommonStylePrivate::getCachedPixmap(const QString &className, const QString &id, const QSize &size, int index,
                                            int count, const QMargins &margins, const QColor &color) const
{
    ZvlWidgetPixmapCache::Request request;
    request.className = className;
    request.id = id;
    request.size = size;
    // Marks the index and count as meaningful, which sets this request apart from the one for a
    // single picture.
    request.framed = true;
    request.index = index;
    request.count = count;
    request.margins = margins;
    request.colorKey = color;
    return ZvlWidgetPixmapCache::pixmap(config, request);
}

// Requests the pixmap in the size of the rectangle. False means that nothing was painted, because
// of a null painter or because no pixmap was found, so a caller can draw something else.
bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &id, const QRect &rect,
                                          QPainter *painter, const QMargins &margins, const QColor &color) const
{
    if (painter == nullptr)
        return false;
    const QPixmap pixmap = getCachedPixmap(className, id, rect.size(), margins, color);
    if (pixmap.isNull())
        return false;
    // An empty source rectangle stands for the whole pixmap in Qt, which is then fitted to the
    // target.
    painter->drawPixmap(QRectF(rect), pixmap, QRectF());
    return true;
}

bool CommonStylePrivate::drawWidgetPixmap(const QString &className, const QString &id, const QRect &rect,
                                          QPainter *painter, int index, int count, const QMargins &margins,
                                          const QColor &color) const
{
    if (painter == nullptr)
        return false;
    const QPixmap pixmap = getCachedPixmap(className, id, rect.size(), index, count, margins, color);
    if (pixmap.isNull())
        return false;
    painter->drawPixmap(QRectF(rect), pixmap, QRectF());
    return true;
}

QPixmap CommonStyle::standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w))
        return QProxyStyle::standardPixmap(sp, opt, w);

    // The order sets the priority: ribbon, dock, navigation, then the general cases below. Each
    // step runs only while the pixmap is still null.
    QPixmap pixmap = d->ribbonStandardPixmap(sp, opt, w);
    if (pixmap.isNull())
        pixmap = d->dockStandardPixmap(sp, opt, w);
    if (pixmap.isNull())
        pixmap = d->navigationStandardPixmap(sp, opt, w);

    if (pixmap.isNull()) {
        switch (sp) {
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarContextHelpButton:
            // Dock widgets keep the title bar buttons of the proxied style; other widgets get the
            // symbol icons.
            pixmap = isDockWidget(w) ? QProxyStyle::standardPixmap(sp, opt, w)
                                     : d->m_standardSymbolIcon.standardSymbolPixmap(sp, opt, w);
            break;
        case SP_MessageBoxInformation:
        case SP_MessageBoxWarning:
        case SP_MessageBoxCritical:
        case SP_MessageBoxQuestion: pixmap = QProxyStyle::standardPixmap(sp, opt, w); break;
        case SP_ArrowUp: {
            // A missing option counts as disabled and gives the grey arrow.
            const bool enabled = opt != nullptr && (opt->state & State_Enabled);
            pixmap = d->standardPixmap(QStringLiteral("Image_ArowUpMenu"),
                                       enabled ? CommonStylePrivate::Black : CommonStylePrivate::Gray, w);
            break;
        }
        case SP_ArrowDown: pixmap = d->m_standardSymbolIcon.standardSymbolPixmap(sp, opt, w); break;
        default: break;
        }
    }

    // Reached by pixmaps the switch does not know and by those whose source gave nothing. The
    // Zarvel style calls QCommonStyle directly, which bypasses the style that QProxyStyle would
    // forward to.
    if (pixmap.isNull())
        pixmap
            = d->isZarvelStyle() ? QCommonStyle::standardPixmap(sp, opt, w) : QProxyStyle::standardPixmap(sp, opt, w);
    return pixmap;
}

QIcon CommonStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *opt, const QWidget *w) const
{
    Q_D(const CommonStyle);
    if (!d->widgetStyleSupport(w) || isDockWidget(w))
        return QProxyStyle::standardIcon(standardIcon, opt, w);
    // Through the virtual call, so that a derived style's pixmaps count.
    const QPixmap pixmap = standardPixmap(standardIcon, opt, w);
    // A null pixmap must not be wrapped, as that would return an empty icon and hide the fallback
    // below.
    if (!pixmap.isNull())
        return QIcon(pixmap);
    return d->isZarvelStyle() ? QCommonStyle::standardIcon(standardIcon, opt, w)
                              : QProxyStyle::standardIcon(standardIcon, opt, w);
}
