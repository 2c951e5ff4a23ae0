// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"

#include <paintinghelpers.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

// A ribbon page's groups: the separator and caption of a group, a group
// reduced to one large button, the scroll buttons of a page whose groups do
// not fit and a group's option button.

using ZvlRibbonStyle::isOption;

// Draws the separator as one vertical line, one pixel in from the right edge and ending six pixels
// above the bottom. For a rectangle 100 wide and 80 high at the origin that is x = 98 from y = 0
// to y = 73. The pen is the one painter setting it changes, and it is put back before returning.
bool CommonStylePrivate::drawRibbonFrameGroup(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QRect &r = opt->rect;
    const QPen oldPen = painter->pen();
    painter->setPen(opt->palette.color(QPalette::Midlight));
    painter->drawLine(QPoint(r.right() - 1, r.top()), QPoint(r.right() - 1, r.bottom() - 6));
    painter->setPen(oldPen);
    return true;
}

// Writes the caption into a strip at the bottom of the group, kept clear of the option button on
// the right. A wrong option or a null painter yields true here, while drawRibbonFrameGroup and
// drawRibbonReducedGroup return false in that case.
bool CommonStylePrivate::drawRibbonGroupLabel(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isOption(opt, RibbonGroupStyleOption::Type, 1) || painter == nullptr)
        return true;
    const auto *group = static_cast<const RibbonGroupStyleOption *>(opt);
    QRect box = opt->rect;
    // QRect's bottom is its last row, so the strip is titleHeight + 1 rows tall: with bottom 79
    // and titleHeight 16 it covers rows 63 to 79. The right edge has to come in before the text is
    // elided, because box.width() is the room the text is shortened to.
    box.setTop(box.bottom() - group->titleHeight);
    box.setLeft(box.left() - 2);
    box.setRight(box.right() - group->optionButtonWidth);
    const QString text = opt->fontMetrics.elidedText(group->text, Qt::TextElideMode(group->textElideMode), box.width());
    if (!text.isEmpty()) {
        const QPen oldPen = painter->pen();
        painter->setPen(opt->palette.color(QPalette::WindowText).lighter(150));
        painter->drawText(box, group->textAlignment | Qt::TextHideMnemonic, text);
        painter->setPen(oldPen);
    }
    return true;
}

// Works downwards through the group: button panel, framed icon, caption, and last the menu arrow,
// whose place depends on how the caption was measured.
bool CommonStylePrivate::drawRibbonReducedGroup(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, RibbonGroupStyleOption::Type, 1) || painter == nullptr)
        return false;
    const auto *group = static_cast<const RibbonGroupStyleOption *>(opt);
    const QStyle *proxy = q->proxy();
    const int m3 = dpiScaled(3, widget);
    const int m6 = dpiScaled(6, widget);
    const QFontMetrics &fm = opt->fontMetrics;
    const QRect &rect = opt->rect;
    const int flags = ZvlRibbonStyle::reducedGroupTextFlags(proxy, opt, widget);

    QStyleOptionToolButton panel;
    // The assignment copies the base part of the option, its type and version included, and those
    // describe a ribbon group. Both are set again straight after, so that the style recognises
    // panel as a tool button option.
    static_cast<QStyleOption &>(panel) = *opt;
    panel.type = QStyleOption::SO_ToolButton;
    panel.version = QStyleOptionToolButton::Version;
    panel.icon = group->icon;
    panel.iconSize = group->iconSize;
    panel.subControls = QStyle::SC_ToolButton;
    panel.features = QStyleOptionToolButton::HasMenu;
    proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, painter, widget);

    if (!group->icon.isNull()) {
        const QSize size(std::min(group->iconSize.width(), rect.width()),
                         std::min(group->iconSize.height(), rect.height()));
        const QStyle::State state = opt->state;
        const QPixmap pixmap = preparePixmap(group->icon, size, ZvlRibbonStyle::iconMode(state),
                                             (state & QStyle::State_On) ? QIcon::On : QIcon::Off, widget);
        const int cx = (rect.left() + rect.right()) / 2;
        const int pw = size.width();
        const int ph = size.height();
        // The frame leaves m6 around the icon on each side. With a 32 by 32 icon and m6 = 6 it is
        // 44 by 44 and starts 6 rows below the top of the group.
        const QRect box(QPoint(cx - pw / 2 - m6, rect.top() + m6),
                        QPoint(cx - pw / 2 + pw + m6 - 1, rect.top() + 2 * m6 + ph + m6 - 1));
        QColor fill = opt->palette.color(QPalette::Light);
        fill.setAlpha(50);
        painter->fillRect(box, fill);
        const QPen oldPen = painter->pen();
        painter->setPen(opt->palette.color(QPalette::Highlight).lighter(185));
        painter->drawRects(&box, 1);
        painter->setPen(oldPen);
        q->drawItemPixmap(painter, box, Qt::AlignCenter, pixmap);
    }

    // The top follows the option's icon height, not the clamped size, and does not depend on there
    // being an icon. With a height of 32 and m6 = 6 the caption starts 56 rows below the top,
    // clear of a frame that ends at row 49.
    const QRect caption(QPoint(rect.left() + m3, rect.top() + group->iconSize.height() + 4 * m6),
                        QPoint(rect.right() - m3, rect.bottom()));
    QRect r = fm.boundingRect(caption, flags, group->text);
    // The height of a one-line sample shows whether the caption wrapped: a taller caption gets the
    // arrow beside its last word, otherwise the arrow goes underneath.
    const int line = fm.boundingRect(caption, flags, QStringLiteral("Ag")).height();
    const int ind = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
    QRect arrow;
    if (line < r.height()) {
        // The arrow follows the last word of the last line.
        const QRect b = fm.boundingRect(r, flags, ZvlRibbonStyle::lastWord(group->text));
        arrow = QRect(b.right() + m3, r.bottom() - line / 2 - ind / 2, ind, ind);
        // An arrow that would pass the caption's right edge moves left together with the text,
        // which keeps the gap between them. An arrow ending at 94 against an edge at 90 moves both
        // by 4. The text is drawn after this, since r may have changed.
        const int overflow = arrow.right() - caption.right();
        if (overflow > 0) {
            arrow.translate(-overflow, 0);
            r.translate(-overflow, 0);
        }
    } else {
        arrow = QRect((r.left() + r.right()) / 2 - ind / 2, r.top() + line + fm.descent() + 1, ind, ind);
    }
    proxy->drawItemText(painter, r, flags, opt->palette, opt->state & QStyle::State_Enabled, group->text,
                        QPalette::WindowText);

    // The arrow stays enabled while a disabled group's caption greys out.
    QStyleOption arrowOption(1);
    arrowOption.palette = opt->palette;
    arrowOption.rect = arrow;
    arrowOption.state = QStyle::State_Enabled;
    proxy->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonGroupScrollButton(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_ToolButton, 1) || painter == nullptr)
        return false;
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool hovered = opt->state & QStyle::State_MouseOver;
    const bool pressed = opt->state & QStyle::State_Sunken;
    QBrush fill = pal.brush(QPalette::Window);
    QColor outline = pal.color(QPalette::Mid).lighter(130);
    // Hover alone changes fill and outline. A press keeps the window fill and takes just the
    // highlighted outline, with or without hover. A disabled button keeps the plain colours even
    // under the pointer.
    if (enabled && hovered && !pressed) {
        fill = pal.color(QPalette::Highlight).lighter(210);
        outline = pal.color(QPalette::Highlight).lighter(180);
    } else if (enabled && (hovered || pressed)) {
        outline = pal.color(QPalette::Highlight).lighter(180);
    }
    painter->fillRect(r, fill);
    const QPen oldPen = painter->pen();
    painter->setPen(outline);
    zvl_drawRect(painter, r);
    painter->setPen(oldPen);

    const QStyle *proxy = q->proxy();
    QStyleOption empty;
    const int ind = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, &empty, widget);
    // Centres a square of ind - 3 pixels. In a button 12 wide at x = 0 with ind = 9, left is (11 -
    // 9 + 4) / 2 = 3 and the last column is 8, which leaves 3 pixels on both sides.
    const int left = (r.right() - r.left() - ind + 4) / 2 + r.left();
    const int top = (r.bottom() - r.top() - ind + 4) / 2 + r.top();
    QStyleOption arrowOption(0);
    arrowOption.palette = pal;
    arrowOption.rect = QRect(QPoint(left, top), QPoint(left + ind - 4, top + ind - 4));
    arrowOption.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    QStyle::PrimitiveElement pe = QStyle::PE_IndicatorArrowLeft;
    // Qt::LeftArrow and Qt::NoArrow both fall to the default and keep the left arrow chosen above.
    switch (button->arrowType) {
    case Qt::RightArrow: pe = QStyle::PE_IndicatorArrowRight; break;
    case Qt::UpArrow: pe = QStyle::PE_IndicatorArrowUp; break;
    case Qt::DownArrow: pe = QStyle::PE_IndicatorArrowDown; break;
    default: break;
    }
    proxy->drawPrimitive(pe, &arrowOption, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonOptionButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    drawHighlightButton(opt, painter, widget);
    const int m = dpiScaled(3, widget);
    const QIcon icon
        = q->proxy()->standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonGroupOption), opt, widget);
    // Mode and state are fixed, so the icon itself looks the same whatever opt->state says.
    icon.paint(painter, opt->rect.adjusted(m, m, -m, -m), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    return true;
}
