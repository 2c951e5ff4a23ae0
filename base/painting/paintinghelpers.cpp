// SPDX-License-Identifier: MIT
#include "paintinghelpers_p.h"

#include <QtGui/qbitmap.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// QPainter reads an empty source rectangle as "the whole pixmap"; a border of
// width 0 draws nothing.
static void drawCorner(QPainter *p, const QPixmap &pixmap, const QRect &source, const QPoint &target)
{
    if (source.width() > 0 && source.height() > 0)
        p->drawPixmap(target, pixmap, source);
}

// Each edge and the centre are a scaled copy of the source piece drawn at the
// target's top-left; the corners keep their size.
static void drawScaledPiece(QPainter *p, const QPixmap &pixmap, const QRect &source, const QRect &target)
{
    if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0)
        return;
    const QPixmap piece = pixmap.copy(source).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p->drawPixmap(target.topLeft(), piece);
}

// Nine-piece drawing: the four borders, measured in pixmap pixels, keep their thickness in rect
// while the middle pieces stretch. With a 30x30 pixmap, borders of 10 and a 100x40 rect, the 10x10
// centre becomes 80x20.
void zvl_draw_pixmap_texture(QPainter *p, const QRect &rect, const QPixmap &pixmap, int left, int top, int right,
                             int bottom)
{
    if (!p || pixmap.isNull())
        return;
    const int W = pixmap.width();
    const int H = pixmap.height();
    const int x = rect.left();
    const int y = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    const int w = rect.width();
    const int h = rect.height();

    p->save();
    // Keeps corners inside rect when it is smaller than the borders; intersecting also respects a
    // clip the caller has already set.
    p->setClipRect(rect, Qt::IntersectClip);

    drawCorner(p, pixmap, QRect(0, 0, left, top), QPoint(x, y));
    // QRect::bottom() and right() name the last row and column inside, hence the + 1: for height
    // 40 at y 0 and a bottom border of 10, 39 - 10 + 1 puts the corner at row 30.
    drawCorner(p, pixmap, QRect(0, H - bottom, left, bottom), QPoint(x, y2 - bottom + 1));
    drawCorner(p, pixmap, QRect(W - right, 0, right, top), QPoint(x2 - right + 1, y));
    drawCorner(p, pixmap, QRect(W - right, H - bottom, right, bottom), QPoint(x2 - right + 1, y2 - bottom + 1));

    drawScaledPiece(p, pixmap, QRect(left, 0, W - left - right, top), QRect(x + left, y, w - left - right, top));
    drawScaledPiece(p, pixmap, QRect(0, top, left, H - top - bottom), QRect(x, y + top, left, h - top - bottom));
    drawScaledPiece(p, pixmap, QRect(W - right, top, right, H - top - bottom),
                    QRect(x2 - right + 1, y + top, right, h - top - bottom));
    drawScaledPiece(p, pixmap, QRect(left, H - bottom, W - left - right, bottom),
                    QRect(x + left, y2 - bottom + 1, w - left - right, bottom));
    drawScaledPiece(p, pixmap, QRect(left, top, W - left - right, H - top - bottom),
                    QRect(x + left, y + top, w - left - right, h - top - bottom));

    p->restore();
}

bool zvl_draw_tinted_texture(QPainter *p, const QRect &rect, const QPixmap &glass, const QColor &color, int left,
                             int top, int right, int bottom)
{
    if (!p || glass.isNull())
        return false;
    QPixmap tinted(glass.size());
    tinted.fill(color);
    // The mask comes from the untinted glass, because after the fill the tinted pixmap has one
    // colour and no outline left to find.
    tinted.setMask(glass.createHeuristicMask(true));
    {
        // The scope ends this painter before the pixmap is used as a source below. The glass goes
        // on top, so the tint shows only where the glass is translucent.
        QPainter shade(&tinted);
        shade.drawPixmap(0, 0, glass);
    }
    zvl_draw_pixmap_texture(p, rect, tinted, left, top, right, bottom);
    return true;
}

bool zvl_isColorLight(const QColor &color)
{
    // The weights add up to 1, so the result stays in 0..255 and alpha plays no part. Pure green
    // gives about 149.7 and is not light; yellow gives about 225.9 and is.
    const double luminance = 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue();
    return luminance > 150.0;
}

QPen zvl_createPen(const QColor &color, double width)
{
    return QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Shrinks rect so that an outline drawn with the pen stays within it. The odd pixel goes to the
// right and bottom: a 3-wide pen turns 10x10 at the origin into 7x7 at (1, 1).
QRect zvl_adjustRect(const QPen &pen, const QRect &rect)
{
    const int w = pen.width();
    return rect.adjusted(w / 2, w / 2, -((w + 1) / 2), -((w + 1) / 2));
}

// Insets each side by exactly half the pen width, so fractional widths are kept, unlike in the
// integer version.
QRectF zvl_adjustRectF(const QPen &pen, const QRectF &rect)
{
    const double h = pen.widthF() / 2.0;
    return QRectF(rect.x() + h, rect.y() + h, rect.width() - 2 * h, rect.height() - 2 * h);
}

void zvl_drawRect(QPainter *p, const QRect &rect)
{
    if (!p)
        return;
    // The pen is centred on the path, so the inset puts its outer edge on rect's edge: a 3-wide
    // pen on 10x10 runs along a 7x7 path at 1.5. The painter's current brush fills the inside.
    const QRectF r = zvl_adjustRectF(p->pen(), QRectF(rect.left(), rect.top(), rect.width(), rect.height()));
    p->drawRects(&r, 1);
}

void zvl_paint_keyboard_focus(QPainter *p, const QRect &rect, const QColor &color)
{
    if (!p)
        return;
    // This pen stays on the painter after the call; a caller that needs its old pen must save it.
    p->setPen(QPen(QBrush(color, Qt::SolidPattern), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    zvl_drawRect(p, rect);
}

void zvl_drawFocusFrame(QPainter *p, const QWidget *widget, const QRect &rect)
{
    if (p == nullptr || widget == nullptr || !widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    // Must follow initFrom, which sets the option's rectangle to the widget's own.
    option.rect = rect;
    option.backgroundColor = widget->palette().color(widget->backgroundRole());
    p->save();
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, p, widget);
    p->restore();
}

void zvl_set_shadecolor(QImage &image, const QColor &newColor, const QColor &oldColor)
{
    // Alpha is left out of the comparison, so the old colour matches at any opacity above zero.
    // The match is exact: a pixel one step off in one channel stays as it is.
    const QRgb oldRgb = oldColor.rgb() & RGB_MASK;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0 || (pixel & RGB_MASK) != oldRgb)
                continue;
            // Keeping the pixel's own alpha preserves soft edges drawn in the old colour.
            image.setPixel(x, y, qRgba(newColor.red(), newColor.green(), newColor.blue(), qAlpha(pixel)));
        }
    }
}

QString zvl_className(const QWidget *widget)
{
    if (!widget)
        return QString();
    return QString::fromLatin1(widget->metaObject()->className());
}

// A null painter makes both constructor and destructor do nothing. Otherwise the painter must
// outlive this object, which keeps only the pointer.
ZvlPen::ZvlPen(QPainter *painter, const QColor &color, int width)
    : m_painter(painter)
{
    if (!m_painter)
        return;
    m_savedPen = m_painter->pen();
    m_painter->setPen(QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

// Scoped objects are destroyed in reverse order, so nested ones on the same painter unwind to the
// outermost pen.
ZvlPen::~ZvlPen()
{
    if (m_painter)
        m_painter->setPen(m_savedPen);
}

// Works as ZvlPen does, for the brush: the old brush is read before the new one replaces it, and a
// null painter is ignored.
ZvlBrush::ZvlBrush(QPainter *painter, const QColor &color)
    : m_painter(painter)
{
    if (!m_painter)
        return;
    m_savedBrush = m_painter->brush();
    m_painter->setBrush(QBrush(color, Qt::SolidPattern));
}

ZvlBrush::~ZvlBrush()
{
    if (m_painter)
        m_painter->setBrush(m_savedBrush);
}

namespace ZvlPrivate
{
// Looks through all direct children first and descends only if none of them matches.
QWidget *zvl_findChild(const QObject *parent, const char *className)
{
    if (!parent || !className)
        return nullptr;
    const QObjectList &children = parent->children();
    // The first matching child decides this level, even when it is not a
    // widget: the widgets beneath it are then not looked at.
    for (QObject *child : children) {
        // qt_metacast compares by name and also accepts base classes, so "QWidget" matches a
        // QPushButton.
        if (child->qt_metacast(className))
            return child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
    }
    // Each child's whole subtree is searched before the next child's, so a deep match under the
    // first child wins over a shallow one under the second.
    for (QObject *child : children) {
        if (QWidget *found = zvl_findChild(child, className))
            return found;
    }
    return nullptr;
}
} // namespace ZvlPrivate
