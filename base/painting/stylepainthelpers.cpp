// SPDX-License-Identifier: MIT
#include "stylepainthelpers_p.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qdrawutil.h>

#include <cmath>

// Supplies stateless helpers for drawing widgets: outline and background colours, brightness and
// word-wrap tests, pixmap scaling, frame picking, border lines and rounded paths. Colours are read
// from the given palette on each call, so a changed palette takes effect at the next one. Only
// drawLineDPI draws on a caller's painter, using the pen already set there; roundedAngle just
// extends a path for the caller to paint.
QColor ZvlStylePaintHelpers::darkBackground(const QPalette &palette)
{
    return palette.color(QPalette::Base);
}

QColor ZvlStylePaintHelpers::outlineMidlight(const QPalette &palette)
{
    return palette.color(QPalette::Midlight).darker(105);
}

QColor ZvlStylePaintHelpers::outlineLight(const QPalette &palette)
{
    return palette.color(QPalette::Light);
}

int ZvlStylePaintHelpers::colorBrightness(const QColor &color)
{
    // Integer form of the usual luma weights, which add up to 1000, so the result is 0..255: pure
    // green gives 149, pure red 76.
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}

bool ZvlStylePaintHelpers::isDarkColor(const QColor &color)
{
    return colorBrightness(color) < 143;
}

bool ZvlStylePaintHelpers::canWordWrap(const QRect &rect, const QFontMetrics &fm, const QString &text, int *lineHeight)
{
    const QRect bound
        = fm.boundingRect(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextHideMnemonic, text);
    const int fontHeight = fm.height();
    // Avoids dividing by zero below; lineHeight is left unwritten in this case.
    if (fontHeight == 0)
        return false;
    if (lineHeight)
        *lineHeight = fontHeight;
    // Rounding absorbs small extra height: with a font height of 16, a bound of 20 counts as one
    // line and 33 as two.
    const double lines = std::round(double(bound.height()) / double(fontHeight));
    return lines > 1.0;
}

QPixmap ZvlStylePaintHelpers::scale(int width, int height, const QPixmap &pixmap, const QMargins &margins)
{
    QPixmap result(width, height);
    result.fill(Qt::transparent);
    // A width or height of zero or less gives a null pixmap, on which no painter can be opened.
    if (result.isNull() || pixmap.isNull())
        return result;
    QPainter p(&result);
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Equal source and target margins keep the corners unscaled while edges and centre stretch.
    qDrawBorderPixmap(&p, result.rect(), margins, pixmap, pixmap.rect(), margins,
                      QTileRules(Qt::StretchTile, Qt::StretchTile));
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.end();
    return result;
}

QRect ZvlStylePaintHelpers::sourceRectImage(const QRect &rect, int index, int count)
{
    if (count <= 0)
        return QRect();
    // Frames are stacked vertically: a 24x90 image with 3 frames gives height 30, and index 2
    // starts at y 60. The position of rect is ignored and index is not checked.
    const int h = rect.height() / count;
    return QRect(0, index * h, rect.width(), h);
}

void ZvlStylePaintHelpers::drawLineDPI(QPainter *p, const QRect &rect, bool left, bool top, bool right, bool bottom)
{
    if (!p)
        return;
    // The rectangle's size doubles as its far coordinates: it is expected at
    // the origin of the widget it frames.
    const double h = p->pen().widthF() / 2.0;
    const double x = rect.x();
    const double y = rect.y();
    const double W = rect.width();
    const double H = rect.height();
    // Lines run half a pen width inside the edge so the stroke is not cut off: in a 100x30
    // rectangle with a 2-wide pen, the left line lies at x 1 and the right one at x 99.
    if (left) {
        const QLineF line(x + h, y + h, x + h, H - h);
        p->drawLines(&line, 1);
    }
    if (top) {
        const QLineF line(x - h, y + h, W - h, y + h);
        p->drawLines(&line, 1);
    }
    if (right) {
        const QLineF line(W - h, y + h, W - h, H - h);
        p->drawLines(&line, 1);
    }
    if (bottom) {
        const QLineF line(x + h, H - h, W + h, H - h);
        p->drawLines(&line, 1);
    }
}

void ZvlStylePaintHelpers::roundedAngle(QPainterPath &path, const QRectF &rect, double xRadius, double yRadius,
                                        bool topOnly)
{
    const QRectF r = rect.normalized();
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    if (w == 0 && h == 0)
        return;
    // Limiting each radius to half the side keeps neighbouring arcs from overlapping.
    const double rx = qMin(xRadius, w / 2);
    const double ry = qMin(yRadius, h / 2);
    const double ew = 2 * rx;
    const double eh = 2 * ry;

    // Starts a new subpath on the left edge; otherwise arcTo would draw a line from the path's
    // previous position.
    path.arcMoveTo(x, y, ew, eh, 180);
    // Negative sweeps run clockwise, and each arcTo joins the previous arc with a line, which
    // forms the straight edges.
    path.arcTo(x, y, ew, eh, 180, -90);
    path.arcTo(x + w - ew, y, ew, eh, 90, -90);
    // The path stays open here, ending on the right edge at y + ry, so the caller can continue
    // from there.
    if (topOnly)
        return;
    path.arcTo(x + w - ew, y + h - eh, ew, eh, 0, -90);
    path.arcTo(x, y + h - eh, ew, eh, 270, -90);
    path.closeSubpath();
}
