// SPDX-License-Identifier: MIT
#ifndef STYLEPAINTHELPERS_P_H
#define STYLEPAINTHELPERS_P_H

#include <zarvelbase_global.h>

#include <QtCore/qmargins.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QFontMetrics;
class QPainter;
class QPainterPath;
class QPalette;
QT_END_NAMESPACE

// Colour and geometry helpers of the common style's private painting class.
// They keep no state, so the private class takes them as a base and its hooks,
// and those of the derived styles, call them as their own members.
class ZARVEL_BASE_EXPORT ZvlStylePaintHelpers
{
public:
    static QColor darkBackground(const QPalette &palette);
    static QColor outlineMidlight(const QPalette &palette);
    static QColor outlineLight(const QPalette &palette);
    static int colorBrightness(const QColor &color);
    static bool isDarkColor(const QColor &color);
    static bool canWordWrap(const QRect &rect, const QFontMetrics &fm, const QString &text, int *lineHeight);
    static QPixmap scale(int width, int height, const QPixmap &pixmap, const QMargins &margins);
    static QRect sourceRectImage(const QRect &rect, int index, int count);
    static void drawLineDPI(QPainter *p, const QRect &rect, bool left, bool top, bool right, bool bottom);
    static void roundedAngle(QPainterPath &path, const QRectF &rect, double xRadius, double yRadius, bool topOnly);
};

#endif // STYLEPAINTHELPERS_P_H
