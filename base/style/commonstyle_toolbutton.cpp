// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"

#include <segoemdl2font.h>
#include <stylepainthelpers_p.h>
#include <zarveldpi.h>

#include <QtGui/qpainter.h>
#include <QtGui/qtextlayout.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

// Small pieces many components share: highlight backgrounds of small
// buttons, tool button labels, menu panels and margins, the keyboard focus
// frame, arrows from the standard arrow pixmap and the tab close glyph.

namespace
{
// The walk starts at the widget itself and follows QObject parents, so a match on the widget
// counts too. A null widget skips the loop and gives false.
bool widgetOrAncestorInherits(const QWidget *widget, const char *className)
{
    for (const QObject *object = widget; object != nullptr; object = object->parent()) {
        if (object->inherits(className))
            return true;
    }
    return false;
}

// Disabled is tested first, so a disabled button under the mouse still gets the disabled icon.
// Hovering changes the icon only on auto-raise buttons; others stay Normal.
QIcon::Mode toolButtonIconMode(const QStyleOptionToolButton *option)
{
    if (!(option->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if ((option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_AutoRaise))
        return QIcon::Active;
    return QIcon::Normal;
}

QIcon::State toolButtonIconState(const QStyleOptionToolButton *option)
{
    return (option->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
}

// There are two ways in: an explicit text-only style wins even over an arrow or an icon, while any
// other style falls back to text when there is neither arrow nor icon. An icon-only button with
// the text "Paste" and a null icon is therefore drawn as text.
bool isTextOnly(const QStyleOptionToolButton *option)
{
    const bool hasArrow = option->features & QStyleOptionToolButton::Arrow;
    return (!hasArrow && option->icon.isNull() && !option->text.isEmpty())
        || option->toolButtonStyle == Qt::ToolButtonTextOnly;
}

// The arrow of an arrow button, or else the pixmap centred in the box.
void drawArrowOrPixmap(const QStyle *style, const QStyleOptionToolButton *option, const QRect &box,
                       const QPixmap &pixmap, QPainter *painter, const QWidget *widget)
{
    if (option->features & QStyleOptionToolButton::Arrow)
        ZvlPrivate::drawArrow(style, option, box, painter, widget);
    else
        style->drawItemPixmap(painter, box, Qt::AlignCenter, pixmap);
}

// Tool button text that does not fit its box, elided in the middle line by
// line, as tool buttons elide their text.
QString elidedToolButtonText(const QStyleOptionToolButton *option, const QRect &box, int flags,
                             const QFontMetrics &painterMetrics)
{
    // The whole text is measured as one run, so a label of several short lines can be wider than
    // the box here although each line fits. It then goes through the layout below, which appends
    // fitting lines unchanged.
    if (option->fontMetrics.horizontalAdvance(option->text) <= box.width())
        return option->text;
    const QChar separator(QChar::LineSeparator);
    QString text = option->text;
    // QTextLayout breaks lines at the Unicode line separator and not at a newline character. The
    // replacement keeps the length of the text, and the returned string carries separators in
    // place of newlines.
    text.replace(QLatin1Char('\n'), separator);
    QTextLayout layout(text, option->font);
    QTextOption textOption(Qt::AlignLeft);
    // With manual wrapping the layout breaks only at the separators. A line that is too long stays
    // in one piece, and its natural width can then exceed the box, which is what triggers the
    // eliding further down.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option->direction);
    layout.setTextOption(textOption);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    const QSize bounding = layout.boundingRect().size().toSize();
    const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, Qt::AlignTop, bounding, box);
    QString result;
    qreal running = 0;
    const int lineCount = layout.lineCount();
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout.lineAt(i);
        // The height of the current line is added before the tests, so running is the lower edge
        // of line i measured from the top of the text.
        running += line.height();
        if (running + aligned.top() < box.top())
            continue;
        const QString lineText = text.mid(line.textStart(), line.textLength());
        if (line.naturalTextWidth() > box.width()) {
            result += painterMetrics.elidedText(lineText, Qt::ElideMiddle, box.width(), flags);
            // Eliding in the middle can drop the separator at the end of a line, which would join
            // it to the next one. It is put back except after the last line, and the check on the
            // ending avoids a double break.
            if (i < lineCount - 1 && !result.endsWith(separator))
                result += separator;
        } else {
            result += lineText;
        }
        // Stops after the line that reaches the lower edge, so a partly visible line is kept. With
        // a box 30 high and lines of 14, running goes 14, 28, 42: the bottom edge lies 29 below
        // the top, so the third line is the last one added.
        if (running + aligned.top() >= box.bottom())
            break;
    }
    return result;
}

// Icon (or arrow) and text of a tool button side by side or one under the
// other. The boxes leave `gap` pixels after the icon; the elided label also
// elides its text to the box.
struct LabelLayout
{
    int gap = 0;
    // Offset in pixels for the icon box and the text box alike; it stays at zero unless the caller
    // moves the label of a pressed button.
    QPoint shift;
    // Besides cutting the text, this drops the two extra pixels that are otherwise left beside the
    // icon.
    bool elide = false;
};

// The size is passed apart from the pixmap because an arrow button may have a null pixmap and
// still needs room for its arrow. The painter keeps the option's font afterwards; it is not
// restored here.
void drawIconAndText(const QStyle *style, const QStyleOptionToolButton *option, const QPixmap &pixmap,
                     const QSize &pixmapSize, int flags, const LabelLayout &layout, QPainter *painter,
                     const QWidget *widget)
{
    const QRect &rect = option->rect;
    const bool enabled = option->state & QStyle::State_Enabled;
    // Has to come before the text is elided: the painter's font metrics are handed to the eliding
    // below and must belong to the font the text is drawn with.
    painter->setFont(option->font);
    QRect iconBox = rect;
    QRect textBox = rect;
    int alignment = flags;
    if (option->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        // QRect edges are inclusive. With a top of 0, an icon 16 high and a gap of 5, the icon box
        // covers rows 0 to 21 and the text box starts at row 21.
        iconBox.setBottom(rect.top() + pixmapSize.height() + layout.gap);
        textBox.setTop(rect.top() + pixmapSize.height() + layout.gap);
        textBox.setBottom(rect.bottom() - 1);
        iconBox.translate(layout.shift);
        textBox.translate(layout.shift);
        drawArrowOrPixmap(style, option, iconBox, pixmap, painter, widget);
        alignment |= Qt::AlignCenter;
    } else {
        // Beside the icon the boxes leave two more pixels.
        iconBox.setRight(rect.left() + pixmapSize.width() + layout.gap + (layout.elide ? 0 : 2));
        // The text starts in the column right after the icon box. With a left edge of 0, an icon
        // 16 wide and a gap of 5, the icon box ends at 23 and the text begins at 24; when eliding
        // with a gap of 3 these are 19 and 20.
        textBox.setLeft(iconBox.right() + 1);
        iconBox.translate(layout.shift);
        textBox.translate(layout.shift);
        if (option->features & QStyleOptionToolButton::Arrow)
            ZvlPrivate::drawArrow(style, option, iconBox, painter, widget);
        else
            style->drawItemPixmap(painter, QStyle::visualRect(option->direction, rect, iconBox), Qt::AlignCenter,
                                  pixmap);
        alignment |= Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Boxes are computed for left-to-right and mirrored inside the button's rectangle for
    // right-to-left. The shift was applied before this, so it is mirrored as well. Eliding uses
    // only the width of the result, which mirroring leaves alone.
    const QRect visualText = QStyle::visualRect(option->direction, rect, textBox);
    const QString text
        = layout.elide ? elidedToolButtonText(option, visualText, flags, painter->fontMetrics()) : option->text;
    style->drawItemText(painter, visualText, alignment, option->palette, enabled, text, QPalette::ButtonText);
}
} // namespace

// Maps the arrow type to a primitive element and lets the given style paint it, so a proxy passed
// in by the label code can replace the arrow. A type without a direction draws nothing.
void ZvlPrivate::drawArrow(const QStyle *style, const QStyleOptionToolButton *toolbutton, const QRect &rect,
                           QPainter *painter, const QWidget *widget)
{
    if (style == nullptr || toolbutton == nullptr || painter == nullptr)
        return;
    QStyle::PrimitiveElement pe;
    switch (toolbutton->arrowType) {
    case Qt::UpArrow: pe = QStyle::PE_IndicatorArrowUp; break;
    case Qt::DownArrow: pe = QStyle::PE_IndicatorArrowDown; break;
    case Qt::LeftArrow: pe = QStyle::PE_IndicatorArrowLeft; break;
    case Qt::RightArrow: pe = QStyle::PE_IndicatorArrowRight; break;
    default: return;
    }
    // A fresh option takes over only the rectangle, palette and state; the icon, text and features
    // of the button do not reach the primitive.
    QStyleOptionToolButton arrow;
    arrow.rect = rect;
    arrow.palette = toolbutton->palette;
    arrow.state = toolbutton->state;
    style->drawPrimitive(pe, &arrow, painter, widget);
}

// Paints nothing unless the button is enabled and hovered or pressed. When it is both, the pressed
// colours are used.
void CommonStylePrivate::drawHighlightButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr)
        return;
    const QStyle::State state = opt->state;
    if (!(state & QStyle::State_Enabled) || !(state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        return;
    const bool pressed = state & QStyle::State_Sunken;
    const QRect &r = opt->rect;
    const QPen oldPen = painter->pen();
    painter->setPen(buttonHighlightColor(opt->palette, pressed, true, widget));
    // The fill leaves one column free on the left and two on the right: in a button 20 wide
    // starting at 0 it covers columns 1 to 17. A one pixel pen draws the right and bottom edges of
    // a rectangle one pixel further out, so the outline below closes at column 18 and at the last
    // row, which is why its rectangle is one row shorter.
    painter->fillRect(QRect(QPoint(r.left() + 1, r.top()), QPoint(r.right() - 2, r.bottom())),
                      buttonHighlightColor(opt->palette, pressed, false, widget));
    const QRect outline(QPoint(r.left() + 1, r.top()), QPoint(r.right() - 2, r.bottom() - 1));
    painter->drawRects(&outline, 1);
    painter->setPen(oldPen);
}

// Returns true only when the label was drawn here or by the quick access variant. A null widget or
// a button of another class gives false, with the painter untouched.
bool CommonStylePrivate::drawToolButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (widget == nullptr)
        return false;
    // Only the direct parent is looked at. The test comes before the class check, so any tool
    // button placed in that bar takes the other route, including a system button.
    if (widget->parentWidget() != nullptr && widget->parentWidget()->inherits("RibbonQuickAccessBar"))
        return drawToolButtonLabelDp(opt, painter, widget);
    const auto *toolbutton = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
    if (toolbutton == nullptr || !widget->inherits("RibbonSystemButton"))
        return false;
    const QStyle *proxy = q->proxy();
    QRect rect = toolbutton->rect;
    int shiftX = 0;
    int shiftY = 0;
    // The style's press offset applies to checked buttons as well as pressed ones, and it moves
    // icon and text together.
    if (toolbutton->state & (QStyle::State_Sunken | QStyle::State_On)) {
        shiftX = proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, toolbutton, widget);
        shiftY = proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, toolbutton, widget);
    }
    int flags = Qt::TextShowMnemonic;
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, toolbutton, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    const bool enabled = toolbutton->state & QStyle::State_Enabled;

    if (isTextOnly(toolbutton)) {
        painter->setFont(toolbutton->font);
        proxy->drawItemText(painter, rect.translated(shiftX, shiftY), flags | Qt::AlignCenter, toolbutton->palette,
                            enabled, toolbutton->text, QPalette::ButtonText);
        return true;
    }

    QPixmap pixmap;
    if (!toolbutton->icon.isNull()) {
        const qreal dpr = widget->devicePixelRatio();
        pixmap = toolbutton->icon.pixmap(rect.size().boundedTo(toolbutton->iconSize), dpr,
                                         toolButtonIconMode(toolbutton), toolButtonIconState(toolbutton));
        // A pixmap's width and height count device pixels. Dividing by its ratio gives the logical
        // size, for example 16 for a pixmap of 32 pixels at ratio 2, which can be compared with
        // the icon size.
        const QSize logical(qRound(pixmap.width() / pixmap.devicePixelRatio()),
                            qRound(pixmap.height() / pixmap.devicePixelRatio()));
        // Areas are compared, not sides. At ratio 1, a pixmap of 16 by 8 has 128 pixels against
        // 1024 for a wanted 32 by 32, so it is scaled, and keeping the shape makes it 32 by 16.
        const QSize wanted = toolbutton->iconSize;
        // A small icon grows to the wanted size, keeping its shape.
        if (!pixmap.isNull() && logical.width() * logical.height() < wanted.width() * wanted.height())
            pixmap = pixmap.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Without a pixmap, as on an arrow button, the icon size reserves the space.
    const QSize labelPixmap = pixmap.isNull() ? toolbutton->iconSize : pixmap.size();
    if (toolbutton->toolButtonStyle != Qt::ToolButtonIconOnly) {
        LabelLayout layout;
        layout.gap = 5;
        layout.shift = QPoint(shiftX, shiftY);
        drawIconAndText(proxy, toolbutton, pixmap, labelPixmap, flags, layout, painter, widget);
    } else {
        drawArrowOrPixmap(proxy, toolbutton, rect.translated(shiftX, shiftY), pixmap, painter, widget);
    }
    return true;
}

// Differs from the label of the system button in three ways: no offset when pressed, a narrower
// gap, and text beside or under the icon that is elided to its box. Text-only labels are drawn
// whole.
bool CommonStylePrivate::drawToolButtonLabelDp(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *toolbutton = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
    if (toolbutton == nullptr || painter == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QRect &rect = toolbutton->rect;
    int flags = Qt::TextShowMnemonic;
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, toolbutton, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    const bool enabled = toolbutton->state & QStyle::State_Enabled;

    if (isTextOnly(toolbutton)) {
        proxy->drawItemText(painter, rect, flags | Qt::AlignCenter, toolbutton->palette, enabled, toolbutton->text,
                            QPalette::ButtonText);
        return true;
    }

    // Each side is limited on its own: an icon size of 32 by 32 in a button of 24 by 20 asks for
    // 24 by 20.
    const QSize bounded(qMin(toolbutton->iconSize.width(), rect.width()),
                        qMin(toolbutton->iconSize.height(), rect.height()));
    QPixmap pixmap;
    QSize labelPixmap = bounded;
    if (!toolbutton->icon.isNull()) {
        pixmap = preparePixmap(toolbutton->icon, bounded, toolButtonIconMode(toolbutton),
                               toolButtonIconState(toolbutton), widget);
        // The layout must follow the pixmap actually obtained, which need not have the requested
        // size; the bounded size remains only for buttons without an icon.
        labelPixmap = pixmap.size();
    }
    if (toolbutton->toolButtonStyle != Qt::ToolButtonIconOnly) {
        LabelLayout layout;
        layout.gap = 3;
        layout.elide = true;
        drawIconAndText(proxy, toolbutton, pixmap, labelPixmap, flags, layout, painter, widget);
    } else {
        drawArrowOrPixmap(proxy, toolbutton, rect, pixmap, painter, widget);
    }
    return true;
}

// Paints nothing itself and only answers whether the panel counts as handled. The view must sit in
// a system menu, at any depth of the parent chain.
bool CommonStylePrivate::drawPanelMenu(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // The system menu paints its own background around the menu views.
    return widget != nullptr && widget->inherits("PopupMenuView")
        && widgetOrAncestorInherits(widget, "RibbonSystemMenu");
}

// The panel width is added to the menu's margin on each side: a panel of 1 with margins of 2
// across and 3 down gives 3 left and right and 4 above and below. The metrics come from the menu's
// own style, and a null menu gives zero margins.
QMargins CommonStylePrivate::menuFrameMargins(const QMenu *menu)
{
    if (menu == nullptr)
        return QMargins();
    QStyleOption option;
    option.initFrom(menu);
    const QStyle *style = menu->style();
    const int panel = style->pixelMetric(QStyle::PM_MenuPanelWidth, &option, menu);
    const int h = style->pixelMetric(QStyle::PM_MenuHMargin, &option, menu);
    const int v = style->pixelMetric(QStyle::PM_MenuVMargin, &option, menu);
    return QMargins(panel + h, panel + v, panel + h, panel + v);
}

// False means the frame was not dealt with, because of another style, a null option or one of a
// different type. True can also mean that deliberately nothing was painted.
bool CommonStylePrivate::drawFrameFocusRect(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isZarvelStyle() || opt == nullptr)
        return false;
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(opt);
    if (focus == nullptr)
        return false;
    // A frame only for keyboard users; a click shows none.
    if (!(focus->state & QStyle::State_KeyboardFocusChange) || painter == nullptr)
        return true;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Keeps the gaps between the dots clear; in opaque mode Qt would fill them with the painter's
    // background.
    painter->setBackgroundMode(Qt::TransparentMode);
    // The option names the colour the frame is drawn on: the dots take
    // the one that stands out from it.
    const QColor background
        = focus->backgroundColor.isValid() ? focus->backgroundColor : focus->palette.color(QPalette::Window);
    // qGray weighs the channels, so the choice follows brightness: pure blue gives 39 and gets
    // white dots, while a light grey of 240 gets black ones.
    const QColor color = qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
    const QRect &r = focus->rect;
    // Ties the dot pattern to the frame's corner, so the dots fall the same way wherever the frame
    // lies.
    painter->setBrushOrigin(r.topLeft());
    painter->setBrush(QBrush(color, Qt::Dense4Pattern));
    painter->setPen(Qt::NoPen);
    // Four filled strips one pixel thick, since the dots come from the brush and not from a pen.
    // The strips overlap at the corners, where the shared brush origin makes their dots coincide.
    painter->drawRect(QRect(r.left(), r.top(), r.width(), 1));
    painter->drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
    painter->drawRect(QRect(r.left(), r.top(), 1, r.height()));
    painter->drawRect(QRect(r.right(), r.top(), 1, r.height()));
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawIndicatorArrowDp(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr)
        return false;
    // Too thin for an arrow: handled, nothing to see.
    if (opt->rect.width() <= 1 || opt->rect.height() <= 1)
        return true;
    // Asked through the proxy, so a derived style can supply its own arrow. The option goes along
    // because its enabled state decides the arrow's colour.
    const QPixmap arrow = q->proxy()->standardPixmap(QStyle::SP_ArrowUp, opt, widget);
    if (arrow.isNull())
        return false;
    // The source arrow points up and positive angles turn clockwise, so 90 points right and -90
    // left. Any other element keeps the upward arrow.
    qreal angle = 0;
    switch (pe) {
    case QStyle::PE_IndicatorArrowDown: angle = 180; break;
    case QStyle::PE_IndicatorArrowLeft: angle = -90; break;
    case QStyle::PE_IndicatorArrowRight: angle = 90; break;
    default: break;
    }
    const QPixmap rotated = angle == 0 ? arrow : arrow.transformed(QTransform().rotate(angle), Qt::FastTransformation);
    drawIconDp(rotated, opt, painter, widget);
    return true;
}

// Only the top left corner of the rectangle counts; the pixmap is neither scaled nor clipped to
// it.
void CommonStylePrivate::drawIcon(const QPixmap &pixmap, QPainter *painter, const QRect &rect) const
{
    if (painter != nullptr && !pixmap.isNull())
        painter->drawPixmap(rect.topLeft(), pixmap);
}

void CommonStylePrivate::drawIconDp(const QPixmap &pixmap, const QStyleOption *opt, QPainter *painter,
                                    const QWidget *widget) const
{
    if (pixmap.isNull() || opt == nullptr || painter == nullptr)
        return;
    const QRect &r = opt->rect;
    // The longer side of the drawn pixmap. If the scaled limits are 16 and 12, a rectangle of 20
    // by 10 gives 10, and a pixmap of 8 by 4 is then drawn as 10 by 5.
    const int side = qMin(qMin(r.width(), r.height()), qMin(dpiScaled(16, widget), dpiScaled(12, widget)));
    QSize size;
    if (pixmap.width() > pixmap.height())
        size = QSize(side, side * pixmap.height() / pixmap.width());
    else
        size = QSize(pixmap.height() > 0 ? side * pixmap.width() / pixmap.height() : side, side);
    // QRect's centre rounds down, so half of the size less one is taken off. For that 10 by 5
    // pixmap in a rectangle at the origin, the centre (9, 4) less (4, 2) gives (5, 2).
    const QPoint topLeft = r.center() - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(QRect(topLeft, size), pixmap);
    painter->restore();
}

// A tab uses the whole rectangle in any style; a close button is served only in the Zarvel style
// and gets an inset. Other widgets give false and nothing is painted.
bool CommonStylePrivate::drawIndicatorTabClose(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || opt == nullptr || painter == nullptr)
        return false;
    QRect rect;
    if (widget->inherits("AbstractTab")) {
        rect = opt->rect;
    } else if (isZarvelStyle() && widget->inherits("CloseButton")) {
        const int inset = zvl_DPIScaled(3, widget);
        // The inset comes off both sides: if it scales to 3, a button of 16 by 16 leaves 10 by 10
        // for the glyph.
        rect = opt->rect.adjusted(inset, inset, -inset, -inset);
    } else {
        return false;
    }
    const QColor color
        = (opt->state & QStyle::State_Raised) ? QColor(Qt::red) : opt->palette.color(QPalette::WindowText);
    SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeClose, rect, color);
    return true;
}
