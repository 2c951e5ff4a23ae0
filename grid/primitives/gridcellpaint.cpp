// SPDX-License-Identifier: MIT
#include "gridcellpaint.h"
#include "gridviewsizing.h"

#include <gridglobal.h>

#include <ZarvelBase/styleoption.h>

#include <QtGui/qbrush.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextlayout.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace
{
// Prepares and draws the content of a cell. zvl_fill_editor_option() turns a cell's context into a
// style option: state and palette group first, then the model's roles over the column's defaults,
// and last the sizes that depend on the chosen icon and font. zvl_paint_icon_and_text() draws an
// icon and a single line of text, with search highlights or a cached text layout, and returns the
// room left beside the icon. The colour helpers accept a value only if it holds exactly a colour
// or a brush, and that test has to come before the conversion.
bool holdsColourOrBrush(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QColor || type == QMetaType::QBrush;
}

// The editors and the text painter read the cell's alignment from the
// decoration field; the display field carries it too for styles and
// delegates that draw the item themselves.
void setCellAlignment(GridEditorStyleOption *option, Qt::Alignment alignment)
{
    option->decorationAlignment = alignment;
    option->displayAlignment = alignment;
}

QBrush toBrush(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QBrush)
        return value.value<QBrush>();
    return QBrush(value.value<QColor>());
}
} // namespace

// Works on top of what the option already holds. Focus and hover are set or cleared from the
// context, whereas the enabled flag is only taken away and the selected flag only added, so the
// caller's values for those two can remain.
void zvl_fill_editor_option(GridEditorStyleOption *option, const GridCellOptionContext &context)
{
    option->features = QStyleOptionViewItem::HasDisplay;
    option->viewItemPosition = QStyleOptionViewItem::Invalid;

    if (!context.enabled)
        option->state &= ~QStyle::State_Enabled;
    // Tested on the option's state and not on the context, so a cell that was already disabled
    // gets the disabled colours too. Disabled goes before active and inactive.
    if (!(option->state & QStyle::State_Enabled))
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    else
        option->palette.setCurrentColorGroup((option->state & QStyle::State_Active) ? QPalette::Active
                                                                                      : QPalette::Inactive);

    option->state &= ~QStyle::State_HasFocus;
    if (context.hasFocus)
        option->state |= QStyle::State_HasFocus;
    if (context.alternate)
        option->features |= QStyleOptionViewItem::Alternate;

    option->showDecorationSelected = context.showDecorationSelected;
    if (context.selected)
        option->state |= QStyle::State_Selected;
    if (context.mouseOver)
        option->state |= QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_MouseOver;
    option->rect = context.rect;

    const QFont plainFont = zvl_font_apply_scale(context.cellFont, context.zoomFactor);
    // Without model decoration or roles the cell uses just the zoomed cell font and the context's
    // alignment. The option's icon, text colours and background brush are left as they came.
    if (!context.modelDecoration || !context.hasRoles) {
        option->font = plainFont;
        setCellAlignment(option, context.alignment);
    } else {
        QVariant background;
        // A colour given as decoration becomes the background and not an icon. Other values are
        // tried as an icon first and as a pixmap only if that yields nothing; if both fail, the
        // option's icon is not touched.
        if (holdsColourOrBrush(context.decoration)) {
            background = context.decoration;
        } else if (context.decoration.isValid()) {
            QIcon icon;
            if (context.decoration.metaType().id() == QMetaType::QIcon) {
                icon = context.decoration.value<QIcon>();
            } else if (context.decoration.canConvert<QIcon>()) {
                icon = context.decoration.value<QIcon>();
            }
            if (icon.isNull()) {
                QPixmap pixmap;
                if (zvl_qvariant_to_pixmap(context.decoration, pixmap))
                    icon = QIcon(pixmap);
            }
            if (!icon.isNull())
                option->icon = icon;
        }
        // The background role wins over a colour given as decoration.
        if (holdsColourOrBrush(context.background))
            background = context.background;

        Qt::Alignment alignment = context.alignment;
        // A model alignment replaces the context's alignment as a whole, so one that names only a
        // side brings no vertical part along.
        if (context.textAlignment.isValid())
            alignment = Qt::Alignment(context.textAlignment.toInt());
        setCellAlignment(option, alignment);

        // The model's font is scaled as well, otherwise such cells would keep their size while the
        // rest of the grid zooms.
        option->font = context.font.isValid()
            ? zvl_font_apply_scale(context.font.value<QFont>(), context.zoomFactor)
            : plainFont;

        if (holdsColourOrBrush(context.foreground)) {
            // Selected cells keep the model's text colour too.
            const QBrush text(toBrush(context.foreground).color());
            // Set for all colour groups, so the model's colour also holds in disabled and inactive
            // cells. Only the colour is used: the pattern of a brush is dropped.
            for (QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::HighlightedText })
                option->palette.setBrush(QPalette::All, role, text);
        }

        if (background.isValid()) {
            QBrush brush = toBrush(background);
            // A selected cell's background is made more transparent: an alpha of 255 with an
            // opacity of 0.5 becomes 127, as the fraction is cut off.
            if (brush.style() != Qt::NoBrush && (option->state & QStyle::State_Selected)) {
                QColor colour = brush.color();
                colour.setAlpha(int(colour.alpha() * context.selectedDecorationOpacity));
                brush.setColor(colour);
            }
            option->backgroundBrush = brush;
        }
    }

    // Without an icon the size is a zoomed square, cut to whole pixels: 16 at a zoom of 1.1 gives
    // 17. With one, it is the size the icon really offers within the cell.
    if (option->icon.isNull()) {
        const int side = int(context.smallIconSize * context.zoomFactor);
        option->decorationSize = QSize(side, side);
    } else {
        option->decorationSize = option->icon.actualSize(context.rect.size(), QIcon::Normal, QIcon::Off);
    }
    // Has to follow the choice of font above, or the metrics would describe the previous one.
    option->fontMetrics = QFontMetrics(option->font);
    option->selectedText = context.findText;
    option->selectCaseSensitivity = context.findCase;
}

QRect zvl_paint_icon_and_text(QPainter &painter, Qt::LayoutDirection direction, const QPalette &palette,
                              const QRect &rect, const QIcon &icon, const QSize &iconSize, bool enabled,
                              Qt::Alignment iconAlignment, const QString &text, Qt::Alignment textAlignment,
                              Qt::TextElideMode elideMode, int spacing, bool *fits, const QString &findText,
                              Qt::CaseSensitivity findCase, ZvlCellTextCache *cache)
{
    // Set first, so the early returns for a used-up rectangle and for text cut to nothing report
    // that it does not fit.
    if (fits)
        *fits = false;
    // A text layout takes left as left: leading and trailing are turned into
    // sides here, as QPainter::drawText does (right to left, left is right).
    textAlignment = QStyle::visualAlignment(direction, textAlignment);
    QRect r = rect;
    // The text gives up the icon's width and the spacing at the leading side. A rectangle from 0
    // to 99 with an icon of 16 and a spacing of 4 leaves 20 to 99, or 0 to 79 from right to left.
    if (!icon.isNull()) {
        const QRect iconRect = QStyle::alignedRect(direction, iconAlignment, iconSize, r);
        icon.paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        if (direction == Qt::RightToLeft)
            r.setRight(r.right() - iconSize.width() - spacing);
        else
            r.setLeft(r.left() + iconSize.width() + spacing);
    }
    if (r.isEmpty())
        return r;

    QList<QTextLayout::FormatRange> ranges;
    // An empty search text would match at the same position for ever, so it must not reach the
    // loop. Matches do not overlap: "aa" is found once in "aaa".
    if (!findText.isEmpty()) {
        QTextCharFormat format;
        format.setBackground(palette.brush(QPalette::Highlight));
        format.setForeground(palette.brush(QPalette::HighlightedText));
        qsizetype from = 0;
        while ((from = text.indexOf(findText, from, findCase)) >= 0) {
            ranges.append({ int(from), int(findText.size()), format });
            from += findText.size();
        }
    }

    // Highlighted text is laid out each time: the highlights are not kept.
    if (!ranges.isEmpty())
        cache = nullptr;
    const QPaintDevice *device = painter.device();
    const qreal dpr = device ? device->devicePixelRatio() : 1.0;
    const int dpi = device ? device->logicalDpiY() : 0;
    // Packs three settings into one number for a single comparison. Left and vertically centred
    // text (0x81), right to left, cut at the right, gives 0x110081.
    const int flags = int(textAlignment) | (int(direction) << 16) | (int(elideMode) << 20);
    // Bottom alignment puts all the spare height above the text, other alignments half of it. With
    // 30 pixels and a text height of 17.6 the spare is 13, so the text starts 13 or 6 below the
    // top.
    const auto topOf = [&](qreal height) {
        const int slack = r.height() - int(height);
        return r.top() + ((textAlignment & Qt::AlignBottom) ? slack : slack / 2);
    };
    // The key holds what shapes or cuts the text. The position is left out, since the layout is
    // drawn at a fresh one each time, and so is the pen, which is applied when drawing.
    if (cache && cache->layout && cache->width == r.width() && cache->flags == flags && cache->dpi == dpi
        && cache->devicePixelRatio == dpr && cache->text == text && cache->font == painter.font()) {
        if (fits)
            *fits = cache->fits;
        cache->layout->draw(&painter, QPointF(r.left(), topOf(cache->height)));
        return r;
    }
    // Dropped before the new layout exists, so a return further down cannot leave an old layout
    // behind. Highlighted drawing arrives here without a cache, so an entry made before a search
    // outlives it.
    if (cache)
        cache->layout.reset();

    // One line, as drawText's single-line mode shows it.
    QString shown = text;
    // Each separator is replaced by one space, which keeps the length and so the highlight
    // positions found in the original text.
    for (QChar &c : shown) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    if (shown.isEmpty()) {
        if (fits)
            *fits = true;
        return r;
    }
    QTextOption textOption(textAlignment | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(direction);
    const QFontMetricsF metrics(painter.font(), painter.device());
    // The text is shaped once, for its width and for the drawing; only a
    // text cut to fit is shaped again.
    const auto layOut = [&](QTextLayout &layout) {
        // Without the cache the layout drops its glyphs at endLayout and
        // shapes the text again to draw it.
        layout.setCacheEnabled(true);
        layout.setTextOption(textOption);
        qreal height = 0;
        qreal width = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(r.width());
            height += metrics.leading();
            line.setPosition(QPointF(0, height));
            height += line.height();
            width = std::max(width, line.naturalTextWidth());
        }
        layout.endLayout();
        return std::make_pair(width, height);
    };
    auto layout = std::make_unique<QTextLayout>(shown, painter.font(), painter.device());
    auto [width, height] = layOut(*layout);
    // The room must exceed the rounded width: text of 79.6 rounds to 80 and needs 81 pixels, and
    // at 80 it is already treated as too long.
    const bool textFits = r.width() > qRound(width);
    if (fits)
        *fits = textFits;
    if (!textFits) {
        const QString elided = painter.fontMetrics().elidedText(shown, elideMode, r.width());
        if (elided.isEmpty())
            return r;
        // Highlights past the cut would name characters that are gone.
        for (QTextLayout::FormatRange &range : ranges)
            range.length = std::max(0, std::min(range.start + range.length, int(elided.size())) - range.start);
        layout = std::make_unique<QTextLayout>(elided, painter.font(), painter.device());
        std::tie(width, height) = layOut(*layout);
    }
    layout->draw(&painter, QPointF(r.left(), topOf(height)), ranges);
    if (cache) {
        // The caller's full text is kept, not the cut one, because the next call compares what it
        // is given. The layout itself may hold the cut text, and the kept fit result tells the
        // caller so.
        cache->text = text;
        cache->font = painter.font();
        cache->width = r.width();
        cache->flags = flags;
        cache->devicePixelRatio = dpr;
        cache->dpi = dpi;
        cache->height = height;
        cache->fits = textFits;
        cache->layout = std::move(layout);
    }
    return r;
}
