// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"

#include "styleoption.h"

#include <fluenticons.h>

#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

// The grid's column, band and card headers: section layout, painting, size
// and the grid's own metrics.

namespace
{

// The lengths a section is laid out with, at the option's scale factor.
struct SectionMeasures
{
    // Gap kept from the section's edges and between neighbouring parts.
    int margin = 0;
    // Side of the square given to the menu button and to the filter button.
    int button = 0;
    // Side of the sort indicator's square, and the smallest content height a section asks for.
    int icon = 0;
    // Size asked of the section's icon; the layout still cuts it down to the free room.
    QSize defaultIcon;
    QSize check;
};

// Rounds to the nearest integer with halves away from zero, so 11 at a factor of 1.5 gives 17.
int scaled(int value, double factor)
{
    return int(std::lround(value * factor));
}

// Layout and size hint both take their lengths from here, so they stay in step. The general
// metrics come from the widget's own style if there is a widget, but the small button size is a
// CommonStyle metric and is asked of the proxy in either case.
SectionMeasures sectionMeasures(const GridHeaderStyleOption *opt, const QWidget *widget, const QStyle *proxy)
{
    const QStyle *style = widget != nullptr ? widget->style() : proxy;
    const double f = opt->scaleFactor;
    SectionMeasures measures;
    measures.margin = scaled(style->pixelMetric(QStyle::PM_HeaderMargin, opt, widget), f);
    measures.button
        = scaled(proxy->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_GridSmallToolButtonSize), opt, widget), f);
    // With a metric of 16 and a factor of 1.5 this is 24, and an unset icon size then becomes 36.
    // One negative dimension is enough to count as unset.
    measures.icon = scaled(style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget), f);
    // An unset icon size takes the small icon size, which is thereby scaled twice.
    measures.defaultIcon = (opt->iconSize.width() < 0 || opt->iconSize.height() < 0)
        ? QSize(scaled(measures.icon, f), scaled(measures.icon, f))
        : QSize(scaled(opt->iconSize.width(), f), scaled(opt->iconSize.height(), f));
    measures.check = QSize(scaled(style->pixelMetric(QStyle::PM_IndicatorWidth, opt, widget), f),
                           scaled(style->pixelMetric(QStyle::PM_IndicatorHeight, opt, widget), f));
    return measures;
}

// A rectangle of the transposed work area turned back into the section.
QRect fromVertical(const QRect &r, const QRect &section)
{
    // The work area's left end becomes the section's bottom. For a section at (10, 20) sized 30 by
    // 100, bottom is 119, and a work rectangle with x 15 to 24 and y 22 to 31 turns into x 12 to
    // 21 and y 105 to 114.
    const int left = section.left();
    const int bottom = section.bottom();
    return QRect(QPoint(left + (r.top() - section.top()), bottom + section.left() - r.right()),
                 QPoint(left + (r.bottom() - section.top()), bottom + section.left() - r.left()));
}

void paintGlyph(QPainter *painter, FluentIcons::IconSymbol symbol, const QColor &color, const QRect &rect)
{
    FluentIcons::icon(symbol, color).paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
} // namespace

// Cuts parts off both ends of the section, menu and check box from the left, filter and sort
// indicator from the right, and shares the rest between icon and text. Parts not asked for come
// back null. textRect is not cleared here and keeps its value if no room is left, so callers must
// pass in a null rectangle, as drawGridHeaderSection does.
void CommonStylePrivate::gridHeaderSectionLayout(const GridHeaderStyleOption *opt, const QWidget *widget,
                                                 QRect &textRect, QRect &iconRect, QRect &sortRect, QRect &checkRect,
                                                 QRect &filterRect, QRect &menuRect) const
{
    Q_Q(const CommonStyle);
    iconRect = sortRect = checkRect = filterRect = menuRect = QRect();
    if (opt == nullptr)
        return;
    const SectionMeasures ms = sectionMeasures(opt, widget, q->proxy());
    const int m = ms.margin;
    const int b = ms.button;
    const int s = ms.icon;
    const bool vertical = opt->orientation == Qt::Vertical;
    // A vertical section is laid out as if it were horizontal, with the same top-left corner and
    // swapped sides, 30 by 100 becoming 100 by 30. The loop at the end turns the results back.
    const QRect R = vertical ? QRect(opt->rect.topLeft(), opt->rect.size().transposed()) : opt->rect;

    int left = R.left() + m;
    int top = R.top() + m;
    int right = R.right();
    int bottom = R.bottom();
    const int c = (R.top() + R.bottom()) / 2;

    // Menu and filter buttons hang from the top margin, while check box and sort indicator are
    // centred on c.
    if (opt->subControls & CommonStyle::SC_GridHeaderMenu) {
        menuRect = QRect(left, top, b, b);
        left += b + m;
    }
    if (opt->subControls & CommonStyle::SC_GridHeaderCheckIndicator) {
        const int w = ms.check.width();
        const int h = ms.check.height() - 1;
        checkRect = QRect(left, c - h / 2, w, h + 1);
        left += w + m;
    }
    // With R.right() at 99, a margin of 4 and a button of 11, right becomes 95, the filter covers
    // x 84 to 94, and right moves on to 80.
    right -= m;
    if (opt->subControls & CommonStyle::SC_GridHeaderFilter) {
        filterRect = QRect(right - b, top, b, b);
        right -= b + m;
    }
    if (opt->sortIndicator != QStyleOptionHeader::None) {
        sortRect = QRect(right - s, c - s / 2, s, s);
        right -= s + m;
    }
    bottom -= m;
    // When the controls have used up the room, icon and text get no place, but the controls keep
    // the rectangles set above, even if these overlap.
    if (right >= left && bottom >= top) {
        if (opt->icon.isNull()) {
            textRect = QRect(QPoint(left, top), QPoint(right, bottom));
        } else {
            const QSize free(right - left + 1, bottom - top + 1);
            // An icon may deliver less than the size asked for, and boundedTo keeps it from
            // growing past the free area.
            const QSize icon = opt->icon.actualSize(ms.defaultIcon).boundedTo(free);
            // Right is tested before top and top before bottom, so a combined alignment follows
            // the first match; other values put the icon on the left. If the icon fills the room,
            // the text rectangle turns out invalid, which the painting code checks for.
            if (opt->iconAlignment & Qt::AlignRight) {
                iconRect = QRect(right - icon.width() + 1, top + (free.height() - icon.height()) / 2, icon.width(),
                                 icon.height());
                textRect = QRect(QPoint(left, top), QPoint(iconRect.left() - m, bottom));
            } else if (opt->iconAlignment & Qt::AlignTop) {
                iconRect = QRect(left + (free.width() - icon.width()) / 2, top, icon.width(), icon.height());
                textRect = QRect(QPoint(left, iconRect.bottom() + m), QPoint(right, bottom));
            } else if (opt->iconAlignment & Qt::AlignBottom) {
                iconRect = QRect(left + (free.width() - icon.width()) / 2, top + (free.height() - icon.height()) / 2,
                                 icon.width(), icon.height());
                textRect = QRect(QPoint(left, top), QPoint(right, iconRect.top() - m));
            } else {
                iconRect = QRect(left, top + (free.height() - icon.height()) / 2, icon.width(), icon.height());
                textRect = QRect(QPoint(iconRect.right() + m, top), QPoint(right, bottom));
            }
        }
    }

    QRect *const rects[] = { &textRect, &iconRect, &sortRect, &checkRect, &filterRect, &menuRect };
    for (QRect *rect : rects) {
        // Parts that were not placed must stay null instead of being moved to a meaningless
        // position.
        if (rect->isNull())
            continue;
        // Mirroring works in the work area and therefore has to come before the turn. With R from
        // x 0 to 99, a part at 4 to 14 moves to 85 to 95.
        if (opt->direction == Qt::RightToLeft)
            *rect = QStyle::visualRect(Qt::RightToLeft, R, *rect);
        if (vertical)
            *rect = fromVertical(*rect, opt->rect);
    }
}

// Lays the section out once and paints from back to front: header background, sort glyph, icon,
// text, check box, menu, filter and finally the decoration colour. Returns false before touching
// the painter if the option is not a grid header's.
bool CommonStylePrivate::drawGridHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const GridHeaderStyleOption *option = ZvlPrivate::gridHeaderOption(opt);
    if (option == nullptr || painter == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    QRect textRect;
    QRect iconRect;
    QRect sortRect;
    QRect checkRect;
    QRect filterRect;
    QRect menuRect;
    gridHeaderSectionLayout(option, widget, textRect, iconRect, sortRect, checkRect, filterRect, menuRect);

    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);

    // The section's base is drawn by the ordinary header control through a converted option, and
    // has to come first because the parts below are painted on top of it.
    const QStyleOptionHeaderV2 header = option->toHeaderOption();
    proxy->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);

    if (option->sortIndicator != QStyleOptionHeader::None) {
        const auto symbol = option->sortIndicator == QStyleOptionHeader::SortUp
            ? FluentIcons::TextSortAscending_20Bold
            : FluentIcons::TextSortDescending_20Bold;
        paintGlyph(painter, symbol, option->shadeColor, sortRect);
    }

    const bool vertical = option->orientation == Qt::Vertical;
    // Icon and text of a vertical header are drawn turned by a quarter.
    const auto turned = [&](const QRect &rect) {
        if (!vertical)
            return rect;
        // This changes the painter's transform and does not undo it, so each call must sit between
        // save() and restore(). The origin moves to the section's bottom-left corner, and text
        // then runs upwards.
        painter->translate(option->rect.left(), option->rect.bottom());
        painter->rotate(-90);
        // The rectangle is expressed in the turned coordinates, so that drawing there lands on the
        // original spot. On an otherwise untransformed painter, with left 10 and bottom 119, a 10
        // by 10 rectangle at (12, 105) becomes one at (4, 2).
        return painter->transform().inverted().mapRect(QRectF(rect)).toAlignedRect();
    };

    if (!option->icon.isNull() && iconRect.isValid()) {
        painter->save();
        const QRect rect = turned(iconRect);
        option->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter->restore();
    }

    if (textRect.isValid()) {
        painter->save();
        painter->setFont(option->font);
        const QRect rect = turned(textRect);
        // A document takes precedence over the plain text, and eliding does not apply to it. Its
        // properties are set only if they differ, since a change makes the document lay itself out
        // again on each repaint.
        if (QTextDocument *document = option->textDocument) {
            if (document->defaultFont() != painter->font())
                document->setDefaultFont(painter->font());
            if (qRound(document->textWidth()) != rect.width())
                document->setTextWidth(rect.width());
            QTextOption textOption = document->defaultTextOption();
            if ((textOption.alignment() & 0x1ff) != (option->textAlignment & 0x1ff)) {
                textOption.setAlignment(option->textAlignment);
                document->setDefaultTextOption(textOption);
            }
            // drawContents starts at the painter's origin, so the origin is moved to the text's
            // corner; the rectangle passed along clips whatever is too long.
            painter->translate(rect.topLeft());
            document->drawContents(painter, QRectF(QPointF(0, 0), rect.size()));
        } else {
            const QFontMetrics fm(option->font);
            QString text = option->text;
            // One spare pixel is demanded: a text 50 wide is drawn as it is from a width of 51,
            // and below that it goes through elidedText.
            if (rect.width() < fm.boundingRect(text).width() + 1)
                text = fm.elidedText(text, option->textElideMode, rect.width());
            if (!text.isEmpty()) {
                painter->setPen(option->palette.color(QPalette::ButtonText));
                painter->drawText(rect, int(option->textAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
            }
        }
        painter->restore();
    }

    if (option->subControls & CommonStyle::SC_GridHeaderCheckIndicator) {
        QStyleOptionButton check;
        // Copies the common part, such as state, palette and direction. This also overwrites type
        // and version, which must be set again or the style would not recognise a button option.
        static_cast<QStyleOption &>(check) = static_cast<const QStyleOption &>(*option);
        check.type = QStyleOptionButton::Type;
        check.version = QStyleOptionButton::Version;
        check.rect = checkRect;
        // The state tells of the mouse over the whole section, so hover is dropped unless the
        // mouse is on the check box itself.
        if (!(option->activeSubControls & CommonStyle::SC_GridHeaderCheckIndicator))
            check.state &= ~QStyle::State_MouseOver;
        proxy->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);
    }

    if (option->subControls & CommonStyle::SC_GridHeaderMenu) {
        // Out of the mouse the glyph keeps its place unseen.
        const qreal opacity = (option->activeSubControls & CommonStyle::SC_GridHeaderMenu) ? 1.0
            : (option->state & QStyle::State_MouseOver)                                    ? 0.6
                                                                                           : 0.0;
        // Unseen, it is not drawn at all: every section of every repaint
        // would render the glyph for nothing.
        if (opacity > 0.0) {
            const qreal saved = painter->opacity();
            painter->setOpacity(opacity);
            paintGlyph(painter, FluentIcons::Tag_20Bold, option->shadeColor, menuRect);
            // The filter glyph that may follow must not inherit the menu's opacity.
            painter->setOpacity(saved);
        }
    }

    // An active filter keeps its glyph when the mouse is elsewhere; otherwise it shows on hover
    // only. The other symbol appears while the filter button itself is the active part.
    if ((option->subControls & CommonStyle::SC_GridHeaderFilter)
        && ((option->state & QStyle::State_MouseOver) || option->filterActive)) {
        const auto symbol = (option->activeSubControls & CommonStyle::SC_GridHeaderFilter)
            ? FluentIcons::FilterAdd_20Bold
            : FluentIcons::Filter_20Bold;
        paintGlyph(painter, symbol, option->shadeColor, filterRect);
    }

    // Painted over glyphs and text, so an opaque colour would cover the whole section.
    // Qt::transparent stands for no decoration.
    if (option->decorationColor != QColor(Qt::transparent))
        painter->fillRect(option->rect, option->decorationColor);
    painter->restore();
    return true;
}

// Adds up the parts that gridHeaderSectionLayout places, using the same measures; a part added
// there needs its width here too. The invalid size (-1, -1) tells that the request is not one for
// a grid header.
QSize CommonStylePrivate::gridSizeFromContents(QStyle::ContentsType ct, const QStyleOption *opt, const QSize &,
                                               const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const GridHeaderStyleOption *option = ZvlPrivate::gridHeaderOption(opt);
    if (ct != QStyle::CT_HeaderSection || option == nullptr)
        return QSize(-1, -1);
    const SectionMeasures ms = sectionMeasures(option, widget, q->proxy());
    const int m = ms.margin;
    const int s = ms.icon;

    // A document replaces only the width; the height still comes from the plain text.
    QSize text = option->fontMetrics.size(0, option->text);
    if (option->textDocument != nullptr)
        text.setWidth(int(option->textDocument->idealWidth()));

    int height = qMax(s, text.height()) + 2 * m;
    // One icon width is counted even without an icon. With an icon length of 16, a text 50 wide
    // and a margin of 4, this gives 16 + 50 + 4 + 4 = 74, or 78 with an icon. An empty but
    // non-null text still adds its margin.
    int width = s + text.width() + (option->icon.isNull() ? m : 2 * m) + (option->text.isNull() ? 0 : m);
    if (option->sortIndicator != QStyleOptionHeader::None)
        width += s + m;
    if (option->subControls & CommonStyle::SC_GridHeaderMenu)
        width += m + ms.button;
    if (option->subControls & CommonStyle::SC_GridHeaderFilter)
        width += m + ms.button;
    if (option->subControls & CommonStyle::SC_GridHeaderCheckIndicator) {
        width += m + ms.check.width();
        height = qMax(height, 2 * m + ms.check.height());
    }
    // The sum was made for a horizontal section, so 74 by 24 becomes 24 by 74, matching the
    // transposed work area of the layout.
    if (option->orientation == Qt::Vertical)
        std::swap(width, height);
    return QSize(width, height);
}

// Answers the grid's own metrics and returns ZVL_UNSET_VALUE for others. The switch runs on uint
// because the cases are CommonStyle values and not members of QStyle::PixelMetric.
int CommonStylePrivate::gridPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const
{
    switch (uint(pm)) {
    case CommonStyle::PM_GridGroupPanelHeight: {
        // The option's font metrics win over the widget's font, and the application font serves
        // when there is neither.
        if (opt != nullptr)
            return 3 * opt->fontMetrics.height();
        const QFont font = widget != nullptr ? widget->font() : QApplication::font();
        // The height is cut to an integer before it is tripled, so 15.8 gives 45 and not 47.
        return 3 * int(QFontMetricsF(font).height());
    }
    // sectionMeasures multiplies this by the option's scale factor on top of the DPI scaling.
    case CommonStyle::PM_GridSmallToolButtonSize: return dpiScaled(11, widget);
    default: return ZVL_UNSET_VALUE;
    }
}

// Gate for the static_cast: style options carry no runtime type information, so the type number
// has to match before the grid header's fields may be read. Null, foreign or version 0 options
// give a null pointer, which callers must test.
const GridHeaderStyleOption *ZvlPrivate::gridHeaderOption(const QStyleOption *opt)
{
    if (opt == nullptr || opt->version < 1 || opt->type != GridHeaderStyleOption::Type)
        return nullptr;
    return static_cast<const GridHeaderStyleOption *>(opt);
}
