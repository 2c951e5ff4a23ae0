// SPDX-License-Identifier: MIT
#ifndef WIDGETPIXMAPCACHE_P_H
#define WIDGETPIXMAPCACHE_P_H

#include <zarvelbase_global.h>

#include <QtCore/qmargins.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpixmap.h>

class StyleConfig;

// Named, stretchable images of widget classes, scaled from the files that a
// style configuration names and kept in QPixmapCache.
namespace ZvlWidgetPixmapCache
{
// One image of a file: the whole file, or (framed) frame `index` of a strip
// of `count` frames stacked top to bottom.
struct Request
{
    QString className;
    QString id;
    QSize size;
    bool framed = false;
    int index = 0;
    int count = 1;
    QMargins margins;
    QColor colorKey;
};

// Everything that changes the image is part of the key: the file, and the
// same file scaled with other margins, keyed out with another colour or cut
// into another number of frames is another image. Styles with other
// configurations share QPixmapCache, hence the file's path in the key.
ZARVEL_BASE_AUTOTEST_EXPORT QString cacheKey(const Request &request, const QString &path);

// The cached image, made and cached on the first request; null when the
// configuration names no file for the class and id.
ZARVEL_BASE_AUTOTEST_EXPORT QPixmap pixmap(const StyleConfig &config, const Request &request);

// Nine parts: the margins keep their size, the middle stretches.
ZARVEL_BASE_AUTOTEST_EXPORT QPixmap scaleBorderPixmap(int width, int height, const QPixmap &pixmap,
                                                      const QMargins &margins);
} // namespace ZvlWidgetPixmapCache

#endif // WIDGETPIXMAPCACHE_P_H
