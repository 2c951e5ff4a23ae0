// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"

#include <paintinghelpers.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextobject.h>
#include <QtGui/qtextlayout.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>
#include <cmath>

// The backstage view: its background, the commands and page tabs of its
// menu column and its large buttons, whose labels are laid-out rich text.

using ZvlRibbonStyle::isOption;

namespace
{
// Guards the static_cast to BackstageButtonStyleOption in the hooks below; none of them may read
// the extra fields before this test has passed.
bool isBackstageButtonOption(const QStyleOption *opt)
{
    return isOption(opt, BackstageButtonStyleOption::Type, BackstageButtonStyleOption::Version);
}

// Mnemonics stay hidden unless the text shows an ampersand as a character:
// an "&" with a space somewhere after it.
bool showsAmpersand(const QString &text)
{
    // In "Save & Close" the ampersand is at index 5 and a space follows at 6, so the result is
    // true. "&Save" has no space after the ampersand and gives false, which leaves the mnemonic
    // hidden.
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    return amp >= 0 && text.indexOf(QLatin1Char(' '), amp + 1) >= 0;
}
} // namespace

bool CommonStylePrivate::drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr || opt->type != RibbonBackstageStyleOption::Type || opt->version <= 100)
        return false;
    painter->fillRect(opt->rect, ZvlStylePaintHelpers::darkBackground(opt->palette));
    return true;
}

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
static double zvl_contrast(const QColor &a, const QColor &b)
{
    // Each channel is made linear before weighting, because sRGB values do not grow in step with
    // light. The weights add up to 1, so black has luminance 0 and white 1.
    auto luminance = [](const QColor &color) {
        auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero. Black and white give 1.05 / 0.05 = 21; two equal colours give
    // 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Draws either a separator or a command: highlight first, then icon, then text, each on top of the
// one before. The text rectangle is whatever the icon leaves over.
bool CommonStylePrivate::drawRibbonBackstageMenuItem(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_MenuItem, 1) || painter == nullptr)
        return true;
    const auto *item = static_cast<const QStyleOptionMenuItem *>(opt);
    const QStyle *proxy = q->proxy();
    const QPalette &pal = opt->palette;
    const QRect &rect = opt->rect;
    const QStyle::State state = opt->state;
    const bool enabled = state & QStyle::State_Enabled;

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int iw = proxy->pixelMetric(QStyle::PM_ToolBarIconSize, opt, widget);
        // The row just below the middle: for rows 0 to 5 it is 3, so the darker line lies on row 2
        // and the light one on row 3, which together look like an engraved groove. Both start to
        // the right of the icon column.
        const int y = rect.top() + (rect.bottom() - rect.top() + 1) / 2;
        const QPen oldPen = painter->pen();
        painter->setPen(pal.color(QPalette::Midlight).darker(105));
        painter->drawLine(rect.left() + iw + 2, y - 1, rect.right() - 3, y - 1);
        painter->setPen(pal.color(QPalette::Light));
        painter->drawLine(rect.left() + iw + 2, y, rect.right() - 3, y);
        painter->setPen(oldPen);
        return true;
    }

    // A disabled item gets no highlight even if it has the focus, because pressed is used only
    // inside the highlighted branch.
    const bool highlighted = enabled && (state & (QStyle::State_Selected | QStyle::State_HasFocus));
    // The page on display keeps the pressed look.
    const bool pressed = state & QStyle::State_HasFocus;
    QPalette::ColorRole textRole = QPalette::WindowText;
    if (highlighted) {
        // The third argument selects the fill shade when false and the outline shade when true, as
        // the call for the pen below shows.
        const QColor fill = buttonHighlightColor(pal, pressed, false, widget);
        // The text takes whichever of the two text colours reads better on
        // the fill.
        const double onHighlight = zvl_contrast(pal.color(QPalette::HighlightedText), fill);
        // The comparison is strict, so WindowText stays when both colours read equally well.
        if (onHighlight > zvl_contrast(pal.color(QPalette::WindowText), fill))
            textRole = QPalette::HighlightedText;
        painter->fillRect(QRect(QPoint(rect.left() + 1, rect.top()), QPoint(rect.right() - 2, rect.bottom())), fill);
        // A one-pixel pen strokes a QRect one pixel beyond its right and bottom edges. Ending at
        // bottom - 1 therefore puts the lower line on the item's last row instead of outside the
        // item, where it would not be repainted with it.
        const QRect outline(QPoint(rect.left() + 1, rect.top()), QPoint(rect.right() - 2, rect.bottom() - 1));
        const QPen oldPen = painter->pen();
        const QBrush oldBrush = painter->brush();
        painter->setPen(buttonHighlightColor(pal, pressed, true, widget));
        painter->setBrush(Qt::NoBrush);
        painter->drawRects(&outline, 1);
        painter->setPen(oldPen);
        painter->setBrush(oldBrush);
    }

    QRect r = rect.adjusted(15, 0, 0, 0);
    const int indent = item->menuItemType == QStyleOptionMenuItem::SubMenu ? 6 : 0;
    // Stays 0 without an icon, so the sums below need no separate case for it.
    int b = 0;
    if (!item->icon.isNull()) {
        b = proxy->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
        // An item too small in either direction for the large icon gets the small size instead.
        if (std::min(rect.width(), rect.height()) < b)
            b = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        const QPixmap pixmap
            = preparePixmap(item->icon, QSize(b, b), enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off, widget);
        painter->drawPixmap(r.left() + indent, (r.top() + r.bottom() - b) / 2, pixmap);
    }
    // For an item starting at x = 0 with a 32-pixel icon the text begins at 15 + 32 + 7 = 54, and
    // at 60 for a SubMenu item with its indent of 6. Without an icon it begins at 15, plus the
    // indent if there is one.
    r.setLeft(r.left() + indent + b + (item->icon.isNull() ? 0 : 7));
    // Keeps the text area at least as tall as the icon, growing downwards from the same top.
    if (r.height() < b)
        r.setHeight(b);
    if (!item->text.isEmpty()) {
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        // With neither mnemonic flag set, Qt paints the ampersand as an ordinary character, which
        // is what a text such as "Save & Close" needs.
        if (!showsAmpersand(item->text))
            flags |= Qt::TextHideMnemonic;
        proxy->drawItemText(painter, r, flags, pal, enabled, item->text, textRole);
    }
    return true;
}

// The back button of the backstage's menu column: its arrow, on the highlight
// fill while the pointer is over it or it is pressed.
bool CommonStylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    // The cast gives null both for a null option and for one of another type, so a single test
    // covers both.
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
    if (button == nullptr || painter == nullptr)
        return false;
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool pressed = opt->state & QStyle::State_Sunken;
    if (enabled && (pressed || (opt->state & QStyle::State_MouseOver)))
        painter->fillRect(opt->rect, buttonHighlightColor(opt->palette, pressed, false, widget));
    // Limited to the button's size so that a large icon is scaled down and not painted beyond the
    // button.
    QRect iconRect(QPoint(0, 0), button->iconSize.boundedTo(opt->rect.size()));
    iconRect.moveCenter(opt->rect.center());
    button->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    return true;
}

// Paints in layers: the panel, the label hook's part, then the rich-text document and, for a
// button with a menu, the arrow. The first two go through the proxy, so a style on top can replace
// either of them.
bool CommonStylePrivate::drawRibbonBackstageButton(const QStyleOptionComplex *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isBackstageButtonOption(opt) || painter == nullptr)
        return false;
    const auto *button = static_cast<const BackstageButtonStyleOption *>(opt);
    const QStyle *proxy = q->proxy();

    // The option is const and the label needs a different state from the panel, so a copy is
    // passed and its state changed between the two calls.
    BackstageButtonStyleOption copy = *button;
    proxy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstagePanelButton), &copy, painter, widget);
    copy.state = ZvlRibbonStyle::labelStates(opt).label;
    proxy->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageButtonLabel), &copy, painter, widget);

    QTextDocument *document = button->document;
    const Qt::ToolButtonStyle style = button->toolButtonStyle;
    if (document == nullptr || (style != Qt::ToolButtonTextOnly && style != Qt::ToolButtonTextUnderIcon))
        return true;

    // The label hook left the text of these styles to the document.
    const QRect &r = opt->rect;
    const int s2 = dpiScaled(2, widget);
    const int fontHeight = opt->fontMetrics.height();
    // The height used up above the text. With a 32-pixel icon and a font height of 16 it is 32 +
    // (8 + 2) / 2 = 37. The gap of 5 is the same expression with which the label hook moves the
    // icon down, so the two must change together.
    const int e = button->icon.isNull() ? 0 : button->iconSize.height() + (fontHeight / 2 + 2) / 2;
    const int textWidth = (r.right() - r.left() - 2 * s2) + 1;
    // Breaks the text into lines for this width; the height read next and the line count used for
    // the arrow are only right after this call. It changes the caller's document, not a copy.
    document->setTextWidth(textWidth);
    const int dh = qRound(document->size().height());
    const int a = r.height() - e;
    // Centres the document in the space under the icon. With r.top() 0, height 77 and e 37, a is
    // 40; a document 30 high starts at 37 + 5 = 42.
    const QPoint origin(r.left() + s2, r.top() + e + (a - dh) / 2);

    painter->save();
    painter->translate(origin);
    // Set after the translation, so it is in document coordinates. In the example above the clip
    // is 40 - 5 = 35 high and ends at 77, the button's lower edge, so longer text is cut off
    // there. Intersecting keeps any clip the painter already had.
    painter->setClipRect(QRect(0, 0, textWidth + 1, a - (a - dh) / 2), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = opt->palette;
    // The document layout paints its default text in the Text role, so the button's text colour is
    // placed there, in the context's own palette.
    context.palette.setColor(QPalette::Text, opt->palette.color(QPalette::ButtonText));
    // Minus one means that no text cursor is drawn.
    context.cursorPosition = -1;
    document->documentLayout()->draw(painter, context);
    painter->restore();

    if (!(button->features & QStyleOptionToolButton::HasMenu))
        return true;
    // The arrow is placed by the lines of the first paragraph alone; without a laid-out line there
    // is nothing to place it by.
    const QTextLayout *layout = document->firstBlock().layout();
    if (layout == nullptr || layout->lineCount() < 1)
        return true;
    const int lw = int(layout->minimumWidth());
    const int textLeft = r.left() + s2 + (r.right() - r.left() - lw + 1) / 2;
    const int textRight = textLeft + lw - 1;
    const int lines = layout->lineCount();
    // The top of the last line: 42 for one line starting at 42, and 58 for two lines of 16.
    const int last = origin.y() + fontHeight * (lines - 1);
    const int v = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget);
    const int side = v - 5;
    // For several lines the arrow is centred between the top of the last line and the button's
    // lower edge. With a 40, dh 32, two lines of 16 and v 12, the space is 40 - 4 - 16 = 20; less
    // the arrow's side of 7 that leaves 13, so the arrow sits 6 below the top of that line.
    QRect arrow;
    // With one line, last is the document's own top, so last + dh is the row directly beneath it.
    if (lines == 1) {
        // Centred under a one-line label.
        arrow = QRect((textLeft + textRight) / 2 - side / 2, last + dh, side, side);
    } else {
        // After the end of the last line.
        arrow = QRect(textRight + opt->fontMetrics.horizontalAdvance(QLatin1Char('x')) - side / 2,
                      last + (a - (a - dh) / 2 - fontHeight * (lines - 1) - v + 5) / 2, side, side);
    }
    // Only the rectangle differs from the button's option, so the arrow is drawn with the button's
    // palette and state.
    BackstageButtonStyleOption arrowOption = *button;
    arrowOption.rect = arrow;
    proxy->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageButtonLabel(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isBackstageButtonOption(opt) || painter == nullptr)
        return false;
    const auto *button = static_cast<const BackstageButtonStyleOption *>(opt);
    const QStyle *proxy = q->proxy();
    const QRect &rect = opt->rect;
    const QStyle::State state = opt->state;
    const bool hasArrow = button->features & QStyleOptionToolButton::Arrow;
    const Qt::ToolButtonStyle style = button->toolButtonStyle;
    if (style == Qt::ToolButtonTextOnly || (!hasArrow && button->icon.isNull() && !button->text.isEmpty()))
        return true;

    QSize iconSize = button->iconSize;
    // Compares the button's shorter side with the icon's width; a button too small for the icon
    // uses the style's small icon size.
    if (std::min(rect.width(), rect.height()) < iconSize.width()) {
        const int small = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        iconSize = QSize(small, small);
    }
    QPixmap pixmap;
    if (!button->icon.isNull()) {
        const QSize bounded(std::min(iconSize.width(), rect.width()), std::min(iconSize.height(), rect.height()));
        pixmap = preparePixmap(button->icon, bounded, ZvlRibbonStyle::iconMode(state),
                               (state & QStyle::State_On) ? QIcon::On : QIcon::Off, widget);
        // The size in logical pixels: a pixmap 64 pixels wide with a device pixel ratio of 2
        // counts as 32, which keeps the layout below right on scaled screens.
        iconSize = pixmap.deviceIndependentSize().toSize();
    }

    if (style == Qt::ToolButtonIconOnly) {
        // A menu takes its indicator's width off the right, so the icon is centred in what remains
        // and not in the whole button.
        QRect box = rect;
        if ((button->subControls & QStyle::SC_ToolButtonMenu) || (button->features & QStyleOptionToolButton::HasMenu))
            box.setRight(box.right() - proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget));
        // The qualified call runs Qt's generic drawing directly, without passing through an
        // override in this style or a derived one.
        q->QStyle::drawItemPixmap(painter, box, Qt::AlignCenter, pixmap);
        return true;
    }

    if (style == Qt::ToolButtonTextUnderIcon) {
        // The icon at the top; the button draws the document under it. The
        // offset counts from the button's own top.
        QRect box = rect;
        // A font height of 16 moves the icon down by (8 + 2) / 2 = 5, the gap that
        // drawRibbonBackstageButton allows for when it places the document.
        box.moveTop(rect.top() + (opt->fontMetrics.height() / 2 + 2) / 2);
        if (!hasArrow)
            q->drawItemPixmap(painter, QStyle::visualRect(opt->direction, rect, box),
                                  Qt::AlignHCenter | Qt::AlignTop, pixmap);
        return true;
    }

    // Icon and text side by side, both centred vertically in the button
    // wherever it stands.
    painter->setFont(button->font);
    // Rows 0 to 39 and an icon 32 high give a top of (39 - 32 + 1) / 2 = 4, leaving four rows free
    // above and below.
    const QRect iconBox(rect.left() + 4, rect.top() + (rect.bottom() - rect.top() - iconSize.height() + 1) / 2,
                        iconSize.width(), iconSize.height());
    if (!hasArrow)
        q->QStyle::drawItemPixmap(painter, QStyle::visualRect(opt->direction, rect, iconBox), Qt::AlignCenter,
                                      pixmap);
    // Measured through the painter after its font was set, so the size belongs to the button's own
    // font.
    const QSize textSize = painter->fontMetrics().size(Qt::TextSingleLine, button->text);
    // right() is the icon's last column: an icon at 4 and 32 wide ends at 35, so the text starts
    // at 39 with three columns between them.
    const QRect textBox(iconBox.right() + 4, rect.top() + (rect.bottom() - rect.top() - textSize.height() + 1) / 2,
                        textSize.width(), textSize.height());
    proxy->drawItemText(painter, textBox,
                        Qt::AlignLeft | Qt::AlignVCenter | ZvlRibbonStyle::mnemonicFlags(proxy, opt, widget),
                        opt->palette, true, button->text, QPalette::ButtonText);
    return true;
}

// The first matching state decides the colours: disabled, then an open menu part, then checked,
// pressed and hovered. The checked look gives way while the pointer is over the button, so
// hovering or pressing a checked button still shows.
bool CommonStylePrivate::drawRibbonBackstagePanelButton(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *) const
{
    if (!isBackstageButtonOption(opt) || painter == nullptr)
        return false;
    const auto *button = static_cast<const BackstageButtonStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    const QStyle::State state = opt->state;
    const bool sunken = state & QStyle::State_Sunken;
    const bool hovered = state & QStyle::State_MouseOver;
    QColor fill = pal.color(QPalette::Button);
    QColor outline = ZvlStylePaintHelpers::outlineMidlight(pal).darker(110);
    if (!(state & QStyle::State_Enabled)) {
        // An invalid colour stands for no fill and is tested before painting, so a disabled button
        // shows the background behind it.
        fill = QColor();
        outline = ZvlStylePaintHelpers::outlineLight(pal);
    } else if ((button->activeSubControls & QStyle::SC_ToolButtonMenu) && sunken) {
        fill = buttonHighlightColor(pal, true, false, nullptr);
        outline = buttonHighlightColor(pal, true, true, nullptr);
    } else if ((state & QStyle::State_On) && !hovered) {
        fill = buttonHighlightColor(pal, true, sunken, nullptr);
        outline = buttonHighlightColor(pal, true, true, nullptr);
    } else if (sunken) {
        fill = buttonHighlightColor(pal, true, true, nullptr);
        outline = fill;
    } else if (hovered) {
        fill = buttonHighlightColor(pal, false, false, nullptr);
        outline = buttonHighlightColor(pal, false, true, nullptr);
    }
    // The corners of a QRect are inclusive: for columns 0 to 99 the fill ends at 98, or at 97 for
    // a tab.
    const QRect &r = opt->rect;
    // A tab stops short of the page it opens and has no outline.
    if (fill.isValid())
        painter->fillRect(QRect(r.topLeft(), QPoint(r.right() - (button->tabStyle ? 2 : 1), r.bottom() - 1)), fill);
    if (!button->tabStyle) {
        const QBrush oldBrush = painter->brush();
        ZvlPen pen(painter, outline, 1);
        painter->setBrush(Qt::NoBrush);
        zvl_drawRect(painter, r);
        painter->setBrush(oldBrush);
    }
    return true;
}
