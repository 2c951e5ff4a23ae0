// SPDX-License-Identifier: MIT
#include "widgetpixmapcache_p.h"
#include "styleconfig.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmapcache.h>
#include <QtWidgets/qdrawutil.h>

namespace ZvlWidgetPixmapCache
{
namespace
{
// Pixels of exactly the key colour (opaque) become transparent; all others
// keep their alpha.
QPixmap keyOutColor(const QPixmap &pixmap, const QColor &color)
{
    // ARGB32 holds unpremultiplied colours, one QRgb a pixel, so a pixel can be compared with the
    // key directly.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // rgb() sets the alpha to 255, so a half transparent pixel of the same colour does not match.
    const QRgb key = color.rgb();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}
} // namespace

QString cacheKey(const Request &request, const QString &path)
{
    // Class and id are free text: their lengths keep "AB" + "C" apart from
    // "A" + "BC".
    QString key = QLatin1StringView("zvl_widgetpixmap:") + QString::number(request.className.size()) + QLatin1Char(':')
        + request.className + QString::number(request.id.size()) + QLatin1Char(':') + request.id;
    // Class "Button", id "ok", frame 1 of 4 gives "zvl_widgetpixmap:6:Button2:ok@1/4" so far.
    // Unframed requests leave the frame out, as index and count do not change their image.
    if (request.framed)
        key += QLatin1Char('@') + QString::number(request.index) + QLatin1Char('/') + QString::number(request.count);
    key += QLatin1Char('@') + QString::number(request.size.width()) + QLatin1Char('*')
        + QString::number(request.size.height());
    const QMargins &m = request.margins;
    key += QLatin1Char('@') + QString::number(m.left()) + QLatin1Char(',') + QString::number(m.top()) + QLatin1Char(',')
        + QString::number(m.right()) + QLatin1Char(',') + QString::number(m.bottom());
    key += QLatin1Char('@')
        + (request.colorKey.isValid() ? request.colorKey.name(QColor::HexArgb) : QStringLiteral("none"));
    // The path is free text too, but as the last part it needs no length: nothing follows that
    // could be taken for it.
    key += QLatin1Char('@') + path;
    return key;
}

QPixmap scaleBorderPixmap(int width, int height, const QPixmap &pixmap, const QMargins &margins)
{
    QPixmap result(width, height);
    result.fill(Qt::transparent);
    // A width or height below 1 gives a null result; a null source gives a transparent image of
    // the requested size.
    if (result.isNull() || pixmap.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    qDrawBorderPixmap(&painter, result.rect(), margins, pixmap, pixmap.rect(), margins,
                      QTileRules(Qt::StretchTile, Qt::StretchTile));
    painter.end();
    return result;
}

QPixmap pixmap(const StyleConfig &config, const Request &request)
{
    const bool framed = request.framed;
    // Nothing to cut a strip of fewer than one frame into, nor a frame
    // outside the strip.
    if (framed && (request.count < 1 || request.index < 0 || request.index >= request.count))
        return QPixmap();

    const QString path = config.widgetPixmapName(request.className, request.id);
    if (path.isEmpty())
        return QPixmap();

    const QString key = cacheKey(request, path);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;

    QPixmap source(path);
    if (framed && !source.isNull()) {
        // Whole rows: a strip 50 high in 4 frames has 12 rows a frame, frame 2 starts at row 24
        // and the last 2 rows go unused.
        const int frameHeight = source.height() / request.count;
        source = source.copy(0, request.index * frameHeight, source.width(), frameHeight);
    }
    // Keyed before scaling: smooth scaling mixes neighbouring pixels, and a mixed edge colour
    // would no longer equal the key.
    if (request.colorKey.isValid() && !source.isNull())
        source = keyOutColor(source, request.colorKey);

    QSize target = request.size;
    // QSize::isNull() means 0x0. A frame falls back to its own size for a negative side as well,
    // while a whole file keeps that size and comes out null.
    const bool ownSize = framed ? (target.isNull() || target.width() < 0 || target.height() < 0) : target.isNull();
    if (ownSize)
        target = source.size();

    result = scaleBorderPixmap(target.width(), target.height(), source, request.margins);
    // A null result stays out of the cache, so the next request tries the file again.
    if (!result.isNull())
        QPixmapCache::insert(key, result);
    return result;
}
} // namespace ZvlWidgetPixmapCache
