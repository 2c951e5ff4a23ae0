// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"

#include <paintinghelpers.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// The ribbon bar's background and page frame, its tabs and their labels, the
// headers of contextual tab groups, the ribbon's title bar caption and
// buttons, and key tips.

using ZvlRibbonStyle::isOption;

namespace
{
// Paints the ribbon's bar area, page frame, tabs, contextual headers, title bar parts and key tips
// from style options. Each hook first checks the option, and most of those checks cover the type
// or version that its cast relies on. It then paints in layers, background before lines before
// text, and puts back the pens it replaced. The hooks share no state; colours come from the option
// and its palette, and text mostly goes through the proxy style. For an option they cannot use,
// the bar area, contextual header and title caption hooks return false, while the others return
// true and paint nothing.
QPen framePen(const QColor &color)
{
    return QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Guards the cast to RibbonOptionHeaderStyleOption in both tab hooks. A plain QStyleOptionTab has
// the same type, so only the version, which must be above 200, tells the larger option apart.
bool isTabOption(const QStyleOption *opt)
{
    return opt != nullptr && opt->type == QStyleOption::SO_Tab && opt->version > 200;
}
} // namespace

// Without a widget the background falls back to the Window role, so the fill needs no widget to
// work.
bool CommonStylePrivate::drawRibbonBarArea(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || opt->version < RibbonStyleOption::Version || painter == nullptr)
        return false;
    const auto *ribbon = static_cast<const RibbonStyleOption *>(opt);
    const QPalette::ColorRole role = widget != nullptr ? widget->backgroundRole() : QPalette::Window;
    painter->fillRect(opt->rect, opt->palette.color(role));
    // A minimized ribbon gets a line along its bottom row in a Dark that is 35 percent brighter.
    if (ribbon->minimized) {
        const QPen oldPen = painter->pen();
        painter->setPen(opt->palette.color(QPalette::Dark).lighter(135));
        painter->drawLine(opt->rect.bottomLeft(), opt->rect.bottomRight());
        painter->setPen(oldPen);
    }
    return true;
}

// Fills the page and outlines it according to tabBarPosition: 1 puts the open edge at the top, 2
// at the bottom. With other values only the Base fill is painted.
bool CommonStylePrivate::drawRibbonBarFrame(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    // Older options of the ribbon paint no frame, and nothing else should.
    if (opt == nullptr || opt->version <= 100 || painter == nullptr)
        return true;
    const auto *ribbon = static_cast<const RibbonStyleOption *>(opt);
    const QRect &r = opt->rect;
    painter->fillRect(r, opt->palette.color(QPalette::Base));
    // The context colour replaces Midlight only when it is valid, so an ordinary current tab
    // leaves it unset.
    const QColor frame = ribbon->contextColor.isValid() ? ribbon->contextColor : opt->palette.color(QPalette::Midlight);
    // The gap runs from a to b, which must be in the same coordinates as the option's rectangle.
    // With a = 40 and b = 99 in a frame from 0 to 199, the edge is drawn from 0 to 40 and from 99
    // to 199. An empty tab rectangle at the origin leaves no gap in a frame that starts at 0.
    const qreal a = ribbon->currentTabRect.left();
    const qreal b = ribbon->currentTabRect.right();
    const qreal left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    const QPen oldPen = painter->pen();
    if (ribbon->tabBarPosition == 1) {
        // The gap under the current tab joins it to its page.
        painter->setPen(zvl_createPen(frame, 1));
        painter->drawLine(QPointF(left, top), QPointF(a, top));
        painter->drawLine(QPointF(b, top), QPointF(right, top));
        // This path starts and ends at the top corners without joining them; closing it would draw
        // across the gap. Only the top edge carries the context colour here, the other three sides
        // stay Midlight.
        QPainterPath path(QPointF(right, top));
        path.lineTo(right, bottom);
        path.lineTo(left, bottom);
        path.lineTo(left, top);
        painter->setPen(opt->palette.color(QPalette::Midlight));
        painter->drawPath(path);
    } else if (ribbon->tabBarPosition == 2) {
        // The moveTo jumps the gap, then the path runs round the page back to its starting corner.
        // Unlike the top position, all four sides take the frame colour.
        QPainterPath path(QPointF(left, bottom));
        path.lineTo(a, bottom);
        path.moveTo(b, bottom);
        path.lineTo(right, bottom);
        path.lineTo(right, top);
        path.lineTo(left, top);
        path.lineTo(left, bottom);
        painter->setPen(framePen(frame));
        painter->drawPath(path);
    }
    painter->setPen(oldPen);
    return true;
}

// Picks one of three looks in order: filled and outlined when selected or hovered, a separator
// when small, edge bars when contextual. The order matters: a small contextual tab gets the
// separator but no bars, and a hovered one gets the outline instead.
bool CommonStylePrivate::drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isTabOption(opt) || painter == nullptr)
        return true;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    QRectF r = opt->rect;
    const int overlap
        = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap), nullptr, widget);
    const bool selected = opt->state & QStyle::State_Selected;
    const bool hovered = opt->state & QStyle::State_MouseOver;
    // Only the selected tab keeps its full height and so reaches over the page edge. With an
    // overlap of 2, a tab 30 high is painted 28 high unless it is selected.
    if (!selected)
        r.setHeight(r.height() - overlap);
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();

    if (selected || hovered) {
        // Selected wins over hovered, so moving the mouse over the current tab does not change its
        // fill.
        painter->fillRect(r, selected ? pal.color(QPalette::Button) : pal.color(QPalette::Mid).lighter(158));
        // The right edge sits on the rectangle's last column: one further
        // would fall on the next tab and be clipped away by this one.
        const qreal right = x + w - 1;
        // Goes up the left side, across the top and down the right side. The bottom stays open so
        // that no line separates the tab from the page.
        QPainterPath path(QPointF(x, y + h - 1));
        path.lineTo(x, y);
        path.lineTo(right, y);
        path.lineTo(right, y + h - 1);
        const QPen oldPen = painter->pen();
        painter->setPen(framePen(tab->contextColor.isValid() ? tab->contextColor : pal.color(QPalette::Midlight)));
        painter->drawPath(path);
        painter->setPen(oldPen);
    } else if (opt->state & QStyle::State_Small) {
        const QColor window = pal.color(QPalette::Window);
        // The separator is taken from the side of the palette that contrasts with the window: a
        // lightened Dark on a light window, a Light of half the brightness on a dark one.
        const QColor line = zvl_isColorLight(window) ? pal.color(QPalette::Dark).lighter(150)
                                                     : pal.color(QPalette::Light).darker(200);
        const QPen oldPen = painter->pen();
        painter->setPen(line);
        painter->drawLine(QPointF(x + w, y), QPointF(x + w, y + h));
        painter->setPen(oldPen);
    } else if (tab->contextColor.isValid()) {
        // The edges of a contextual tab group.
        const auto drawBar = [&](const QRect &bar) {
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, pal.color(QPalette::Dark).lighter(110));
            gradient.setColorAt(1, Qt::white);
            const QPen oldPen = painter->pen();
            const QBrush oldBrush = painter->brush();
            // The transparent pen keeps an outline from showing round the gradient.
            painter->setPen(Qt::transparent);
            painter->setBrush(gradient);
            zvl_drawRect(painter, bar);
            painter->setBrush(oldBrush);
            painter->setPen(oldPen);
        };
        // The two tests are independent, so a tab that is both first and last in its group gets
        // both bars. Corner points of a QRect are inclusive: with y = 0 and h = 28 a bar covers
        // rows 0 to 26.
        if (tab->firstContextualTab)
            drawBar(QRect(QPoint(int(x - 1), int(y)), QPoint(int(x + 1), int(y + h - 2))));
        // The group's right bar ends on the rectangle's last column, inside the tab.
        if (tab->lastContextualTab)
            drawBar(QRect(QPoint(int(x + w - 2), int(y)), QPoint(int(x + w - 1), int(y + h - 2))));
    }
    return true;
}

bool CommonStylePrivate::drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isTabOption(opt) || painter == nullptr)
        return true;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    const QStyle *proxy = q->proxy();
    // The option decides the alignment and the style only adds how mnemonics are shown.
    const int flags = tab->textAlignment | ZvlRibbonStyle::mnemonicFlags(proxy, opt, widget);
    proxy->drawItemText(painter, opt->rect, flags, opt->palette, opt->state & QStyle::State_Enabled, tab->text,
                        QPalette::WindowText);
    return true;
}

// Fills the header with the group's colour and centres its caption, cut with an ellipsis when
// wider than the header.
bool CommonStylePrivate::drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isOption(opt, RibbonContextualTabOption::Type, 1) || painter == nullptr)
        return false;
    const auto *header = static_cast<const RibbonContextualTabOption *>(opt);
    painter->fillRect(opt->rect, header->color);
    QColor text = header->textColor;
    // Without a text colour of its own the caption takes one derived from Dark, pushed away from
    // the header's brightness: darker on a light header, lighter on a dark one.
    if (!text.isValid()) {
        const QColor dark = opt->palette.color(QPalette::Dark);
        text = zvl_isColorLight(header->color) ? dark.darker(240) : dark.lighter(240);
    }
    const QPen oldPen = painter->pen();
    painter->setPen(text);
    // The font must be set before the metrics are read, or the caption would be cut to the width
    // of another font.
    painter->setFont(header->font);
    const QString elided = painter->fontMetrics().elidedText(header->text, Qt::ElideRight, opt->rect.width());
    painter->drawText(opt->rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    painter->setPen(oldPen);
    return true;
}

bool CommonStylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *opt, QPainter *painter,
                                                  const QWidget *) const
{
    Q_Q(const CommonStyle);
    // A plain QStyleOptionTitleBar has the same type but a low version; the version test keeps it
    // from being cast to the larger option.
    if (opt == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version <= 100 || painter == nullptr)
        return false;
    const auto *titleBar = static_cast<const TitleBarStyleOption *>(opt);
    painter->setFont(titleBar->titleFont);
    const QString elided
        = painter->fontMetrics().elidedText(titleBar->text, Qt::ElideRight, titleBar->textRect.width());
    int flags = titleBar->alignment;
    // Elision returns the text unchanged when it fits, so a difference means it was cut. Only the
    // horizontal flag is swapped; the vertical alignment stays.
    if (elided != titleBar->text) {
        // A cut caption starts at the left.
        flags &= ~Qt::AlignHCenter;
        flags |= Qt::AlignLeft;
    }
    q->proxy()->drawItemText(painter, titleBar->textRect, flags, opt->palette, true, elided, QPalette::WindowText);
    return true;
}

bool CommonStylePrivate::drawRibbonTitleBarButton(const QStyleOption *opt, QPainter *painter,
                                                  const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version < 1)
        return true;
    const auto *source = static_cast<const QStyleOptionTitleBar *>(opt);
    // The panel is drawn from a fresh option, so the changed Shadow brush never reaches the
    // caller's palette. Fields not copied here keep their defaults.
    QStyleOptionTitleBar button;
    button.state = source->state;
    button.rect = source->rect;
    button.palette = source->palette;
    button.subControls = source->subControls;
    button.text = source->text;
    button.icon = source->icon;
    button.titleBarState = source->titleBarState;
    button.titleBarFlags = source->titleBarFlags;
    if (opt->state & QStyle::State_MouseOver) {
        button.palette.setBrush(QPalette::Shadow, opt->palette.brush(QPalette::Highlight));
        q->proxy()->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
    }
    const QPen oldPen = painter->pen();
    painter->setPen(opt->palette.color(QPalette::WindowText));
    const QRect &r = opt->rect;
    // The margin is a tenth of the height, rounded down. A button 24 high at x = 100 has a margin
    // of 2, an icon square from 100 to 123 and text from 124. Without text the icon is centred in
    // the whole button.
    const int e = int(r.height() * 0.1);
    const bool hasText = !source->text.isEmpty();
    const QRect iconBox = hasText ? QRect(r.x(), r.y(), r.height(), r.height()) : r;
    source->icon.paint(painter, iconBox.adjusted(e, e, -e, -e), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (hasText) {
        // Right of the icon square wherever the button stands.
        const QRect textBox(QPoint(r.left() + r.height(), r.top() + e), QPoint(r.right() - e, r.bottom() - e));
        const QString elided = painter->fontMetrics().elidedText(source->text, Qt::ElideRight, textBox.width());
        painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    }
    painter->setPen(oldPen);
    return true;
}

bool CommonStylePrivate::drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, TextStyleOption::Type, 1) || painter == nullptr)
        return true;
    const auto *tip = static_cast<const TextStyleOption *>(opt);
    const QRect &r = opt->rect;
    // The gradient spans exactly the tip's height, from Base at the top to Midlight at the bottom.
    // Border and text follow the fill, which would otherwise cover them.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, opt->palette.color(QPalette::Base));
    gradient.setColorAt(1, opt->palette.color(QPalette::Midlight));
    painter->fillRect(r, gradient);
    const QPen oldPen = painter->pen();
    painter->setPen(opt->palette.color(QPalette::Dark));
    zvl_drawRect(painter, r);
    painter->setPen(oldPen);
    q->proxy()->drawItemText(painter, r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap, opt->palette,
                                 opt->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}
