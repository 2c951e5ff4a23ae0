// SPDX-License-Identifier: MIT
#include "graphicpainthelpers.h"

#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// Small drawing and colour functions that work on the painter, line or colours handed in and keep
// no state between calls. The drawing ones differ in what they need: the focus frame comes from
// the widget's style, so it needs a widget, while text and lines go straight to QPainter. The
// document drawer moves the painter's origin and clip, and puts both back before it returns.
bool zvl_intersect_line(QLineF &line, const QRect &rect)
{
    const bool firstInside = rect.contains(QPoint(int(line.x1()), int(line.y1())));
    const bool secondInside = rect.contains(QPoint(int(line.x2()), int(line.y2())));
    if (firstInside && secondInside)
        return true;
    if (!firstInside && !secondInside) {
        line = QLineF();
        return false;
    }
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal r = rect.right() + 1;
    const qreal b = rect.bottom() + 1;
    struct Edge
    {
        QLineF line;
        bool replacesFirst;
    };
    const Edge edges[] = {
        { QLineF(l, t, l, b), true },
        { QLineF(l, t, r, t), true },
        { QLineF(r, t, r, b), false },
        { QLineF(l, b, r, b), false },
    };
    for (const Edge &edge : edges) {
        QPointF cross;
        if (line.intersects(edge.line, &cross) != QLineF::BoundedIntersection)
            continue;
        if (edge.replacesFirst)
            line.setP1(cross);
        else
            line.setP2(cross);
    }
    return true;
}

void zvl_draw_focus_frame(QPainter &painter, const QColor &color, const QRect &rect, QWidget *widget)
{
    // initFrom() overwrites the state and the rectangle, so it has to run before the lines that
    // set them. Without a widget there is no style to ask and nothing is drawn.
    QStyleOptionFocusRect option;
    if (widget)
        option.initFrom(widget);
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    option.rect = rect;
    option.backgroundColor = color;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

QColor zvl_qcolor_mix_rgb(const QColor &a, const QColor &b)
{
    // Each channel is halved as an integer, rounding down: 255 and 0 give 127.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2,
                  (a.alpha() + b.alpha()) / 2);
}

QColor zvl_qcolor_mix_cmy(const QColor &a, const QColor &b)
{
    QColor result;
    result.setCmykF((a.cyanF() + b.cyanF()) / 2, (a.magentaF() + b.magentaF()) / 2, (a.yellowF() + b.yellowF()) / 2,
                    (a.blackF() + b.blackF()) / 2, (a.alphaF() + b.alphaF()) / 2);
    return result;
}

void zvl_draw_text(QPainter &painter, const QString &text, const QRect &rect, int flags, bool)
{
    painter.drawText(rect, flags, text);
}

void zvl_draw_line(QPainter &painter, const QLineF &line)
{
    painter.drawLine(line);
}

void zvl_QTextDocument_draw(QPainter &painter, QTextDocument *document, const QPalette &palette, const QRect &rect)
{
    if (!document)
        return;
    painter.save();
    QRect visible;
    if (painter.hasClipping())
        visible = painter.clipBoundingRect().toRect();
    else if (painter.device())
        visible = QRect(0, 0, painter.device()->width(), painter.device()->height());
    // Turns the visible part into document coordinates. With rect at (10, 20) sized 100x50 and a
    // clip of (0, 0) sized 60x40, the common part (10, 20) 50x20 becomes (0, 0) 50x20.
    visible = visible.intersected(rect).translated(-rect.topLeft());
    painter.translate(rect.topLeft());
    painter.setClipRect(visible, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    context.palette = palette;
    // A position of -1 draws no text cursor.
    context.cursorPosition = -1;
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}
