// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"

#include "styleoption.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

// The toggle switch: text, track, on/off label and thumb.

namespace
{
// Returns null for a null option, another type or a version below 101. A plain QStyleOptionButton
// has the same type, so the version check is what makes the cast valid.
const ToggleSwitchStyleOption *switchOption(const QStyleOption *opt)
{
    if (opt == nullptr || opt->version < 101 || opt->type != QStyleOption::SO_Button)
        return nullptr;
    return static_cast<const ToggleSwitchStyleOption *>(opt);
}

// Shapes 4 and 5 draw the thumb as an ellipse. Its length then follows the full height less 1,
// while the other shapes use two thirds of it.
bool roundThumb(int shape)
{
    return shape == 4 || shape == 5;
}

// QStyle::alignedRect in reals.
QRectF alignedRectF(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect)
{
    // Swaps left and right for right-to-left layouts, so the tests below deal with visual sides.
    // With no matching flag the result keeps the rectangle's left or top edge. A size of 40 by 20
    // in 100 by 30 at the origin, right and vertically centered, lands at 60, 5.
    alignment = QStyle::visualAlignment(direction, alignment);
    qreal x = rect.x();
    qreal y = rect.y();
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - size.height();
    if (alignment & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += (rect.width() - size.width()) / 2;
    return QRectF(QPointF(x, y), size);
}

QColor faded(QColor color, double factor)
{
    // Multiplies the alpha already there, so a translucent palette color stays proportionally
    // translucent: 0.5 faded by 0.5 becomes 0.25.
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

QPen switchPen(const QColor &color)
{
    return QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

// Adds up thumb, switch, contents and frame. Shape 0 with a 40 by 20 switch, frame width 2,
// contents 50 by 16 and smaller indicator metrics: the thumb is 13.33 and the switch 53.33 wide,
// contents and gap add 52, the frame 4, giving 109 by 24. A foreign option yields the invalid size
// -1, -1.
QSize CommonStylePrivate::toggleSwitchSizeFromContents(const QStyleOption *opt, const QSize &contentsSize,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const ToggleSwitchStyleOption *option = switchOption(opt);
    if (option == nullptr)
        return QSize(-1, -1);
    const QStyle *proxy = q->proxy();
    const double height
        = qMax(option->switchSize.height(), proxy->pixelMetric(QStyle::PM_IndicatorHeight, opt, widget));
    const double thumb = roundThumb(option->shape) ? height - 1 : 2.0 * height / 3.0;
    double width
        = qMax(double(proxy->pixelMetric(QStyle::PM_IndicatorWidth, opt, widget)), thumb + option->switchSize.width());
    const int f = proxy->pixelMetric(QStyle::PM_DefaultFrameWidth, opt, widget);
    // The extra frame width is the gap between contents and switch, so empty contents add neither.
    if (contentsSize.width() > 0 && contentsSize.height() > 0)
        width = f + contentsSize.width() + width;
    return QSize(int(std::lround(width + 2 * f)), int(std::lround(height + 2 * f)));
}

// Paints text, track, label and thumb in that order, so the thumb covers what it slides over.
// Returns false only for a foreign option or a null painter.
bool CommonStylePrivate::drawToggleSwitch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const ToggleSwitchStyleOption *option = switchOption(opt);
    if (option == nullptr || painter == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const qreal f = proxy->pixelMetric(QStyle::PM_DefaultFrameWidth, opt, widget);
    const QRectF C = QRectF(option->rect).adjusted(f, f, -f, -f);
    // A rectangle used up by the frame leaves nothing to draw, but still counts as handled.
    if (C.width() <= 0 || C.height() <= 0)
        return true;

    QSizeF S = option->switchSize;
    if (S.height() > C.height())
        S.setHeight(C.height());
    const auto textAlignment = Qt::Alignment(option->textAlignment);
    QRectF textRect = alignedRectF(option->direction, textAlignment, QSizeF(C.width() - S.width(), C.height()), C);
    // The switch takes the side opposite the text. Both rectangles pass through alignedRectF with
    // the same direction, so they swap together in right-to-left layouts.
    const Qt::Alignment switchSide
        = Qt::AlignVCenter | ((textAlignment & Qt::AlignLeft) ? Qt::AlignRight : Qt::AlignLeft);
    const QRectF SR = alignedRectF(option->direction, switchSide, S, C);

    const bool on = option->state & QStyle::State_On;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool moving = option->animated && option->animationOffset != 0.0;
    const double offset = option->animationOffset;

    painter->save();
    // Gives up one frame width as a gap; text that is not left-aligned is moved by the same
    // amount, so its gap lies on the left.
    textRect.setWidth(textRect.width() - f);
    if (!(textAlignment & Qt::AlignLeft))
        textRect.translate(f, 0);
    // A switch wider than the contents area would otherwise give the text a negative width.
    if (textRect.width() < 0)
        textRect.setWidth(0);
    painter->setPen(option->palette.color(QPalette::WindowText));
    painter->drawText(textRect, int(textAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, option->text);

    QRectF thumb;
    QRectF label;
    QRectF track = SR;
    qreal G = 0;
    qreal u = 0;
    // A wide switch moves its thumb horizontally, a tall one vertically. G is the thumb's length
    // along that path and u a sixth of it, but at least 2. For a contents height of 24, shape 0
    // gives G 16 and u 2.67.
    if (SR.width() >= SR.height()) {
        G = roundThumb(option->shape) ? C.height() - 1 : 2 * C.height() / 3;
        u = G / 6;
        if (u <= 2)
            u = 2;
        if (on) {
            thumb = QRectF(SR.x() + SR.width() - G, SR.y(), G, SR.height());
            label = QRectF(QPointF(SR.x() + u, SR.y() + u), QPointF(thumb.x() - 1, SR.bottom() - u));
        } else {
            thumb = QRectF(SR.x(), SR.y(), G, SR.height());
            label = QRectF(QPointF(SR.x() + G + 1, SR.y() + u), QPointF(SR.x() + SR.width() - u, SR.bottom() - u));
        }
        // An offset of 0 is the resting place, 1 the opposite end. With a width of 48, G 16 and
        // offset 0.5, the thumb of a switch that is on goes from x 32 to 16.
        if (moving)
            thumb.translate((on ? -1 : 1) * offset * (SR.width() - G), 0);
    } else {
        G = roundThumb(option->shape) ? SR.width() : 2 * SR.width() / 3;
        u = G / 6;
        if (u <= 2)
            u = 2;
        if (on) {
            thumb = QRectF(SR.x(), SR.y() + SR.height() - G, SR.width(), G);
            label = QRectF(QPointF(SR.x(), SR.y()), QPointF(SR.right(), thumb.y() - 1));
        } else {
            thumb = QRectF(SR.x(), SR.y(), SR.width(), G);
            label = QRectF(SR.x(), SR.y() + G + 1, SR.width(), SR.height() - G - 1);
        }
        // Only the vertical layout insets the track, and the thumb's travel below is shorter by
        // the same 2 * u.
        track = SR.adjusted(u, u, -u, -u);
        if (moving)
            thumb.translate(0, (on ? -1 : 1) * offset * (SR.height() - 2 * u - G));
    }

    const double disabled = enabled ? 1.0 : option->disabledOpacity;
    // The track as drawn: the inset shapes draw it inside the switch.
    QRectF drawnTrack = track;
    // Must match the insets used when the track is painted below, since the label is limited and
    // clipped to this rectangle.
    if (option->shape == 1 || option->shape == 3)
        drawnTrack = track.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u);
    else if (option->shape == 5)
        drawnTrack = track.adjusted(u, u, -u, -u);
    // Bit 1 of parts asks for the track and bit 4 for the label; the thumb is drawn regardless.
    if (option->parts & 1) {
        const QColor outline = faded(option->palette.color(on ? QPalette::Light : QPalette::Mid), disabled);
        const QColor fill = faded(option->palette.color(on ? QPalette::Highlight : QPalette::Button), disabled);
        painter->setPen(switchPen(outline));
        painter->setBrush(fill);
        switch (option->shape) {
        case 0: painter->drawRect(track); break;
        case 1: painter->drawRect(track.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u)); break;
        default: {
            painter->setRenderHint(QPainter::Antialiasing);
            QRectF r = track;
            qreal radius = 0;
            switch (option->shape) {
            case 2: radius = 2 * u; break;
            case 3:
                r = track.adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u);
                radius = 1.5 * u;
                break;
            // Half the thumb length rounds the ends almost to semicircles.
            case 4: radius = G / 2; break;
            case 5:
                r = track.adjusted(u, u, -u, -u);
                radius = G / 4;
                break;
            default: break;
            }
            painter->drawRoundedRect(r, radius, radius);
            // Switched off again so that a square thumb keeps crisp edges.
            painter->setRenderHint(QPainter::Antialiasing, false);
            break;
        }
        }
    }

    if (option->parts & 4) {
        if (option->orientation == Qt::Horizontal)
            label.setWidth(label.width() - 1);
        else
            label.setHeight(label.height() - 1);
        // A disabled label takes the palette's disabled text colour, as
        // Qt's disabled text does: faded like the track it could not be read.
        const QPalette::ColorRole role = on ? QPalette::ButtonText : QPalette::Text;
        QColor color = option->palette.color(enabled ? option->palette.currentColorGroup() : QPalette::Disabled, role);
        // The label fades in as the offset falls to 0 and the thumb reaches its resting place.
        if (enabled && option->animated)
            color = faded(color, 1.0 - offset);
        // The label stays on the track: within an inset track, in a font
        // small enough for it.
        if (option->orientation == Qt::Horizontal) {
            label.setTop(qMax(label.top(), drawnTrack.top()));
            label.setBottom(qMin(label.bottom(), drawnTrack.bottom()));
        } else {
            label.setLeft(qMax(label.left(), drawnTrack.left()));
            label.setRight(qMin(label.right(), drawnTrack.right()));
        }
        // Keeps the smaller font and the clip away from the thumb, which may extend past the
        // track.
        painter->save();
        QFont font = painter->font();
        const int room = qFloor(label.height());
        // The font is only ever made smaller, and not below 6 pixels. With less room it keeps its
        // size and the clip cuts off the excess.
        if (QFontMetrics(font).height() > room && room >= 6) {
            font.setPixelSize(room);
            painter->setFont(font);
        }
        painter->setPen(color);
        painter->setClipRect(drawnTrack, Qt::IntersectClip);
        painter->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, option->stateText);
        painter->restore();
    }

    if (option->shape == 4) {
        const qreal inset = proxy->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize), opt, widget);
        // Applied after the slide was computed, so the thumb shrinks around its center and its
        // path is unchanged.
        thumb.adjust(inset, inset, -inset, -inset);
    }
    const QColor thumbOutline = faded(option->palette.color(on ? QPalette::Dark : QPalette::Midlight), disabled);
    // With the switch on, the fill is the same in both looks; only the off color depends on
    // isZarvelStyle().
    const QColor thumbFill = faded(option->palette.color(on                    ? QPalette::Base
                                                             : isZarvelStyle() ? QPalette::Window
                                                                               : QPalette::Dark),
                                   disabled);
    painter->setPen(switchPen(thumbOutline));
    painter->setBrush(thumbFill);
    switch (option->shape) {
    case 2:
    case 3:
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawRoundedRect(thumb, 1.5 * u, 1.5 * u);
        break;
    case 4:
    case 5:
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawEllipse(thumb);
        break;
    default: painter->drawRect(thumb); break;
    }
    // Also resets the antialiasing that the rounded thumbs leave switched on.
    painter->restore();
    return true;
}
