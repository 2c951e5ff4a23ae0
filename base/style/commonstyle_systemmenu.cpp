// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"
#include "styleclasses_p.h"
#include "styleoption.h"

#include <paintinghelpers.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// The ribbon's application button and the system menu it opens: the menu's
// frame and columns, its commands, the recent files and the page popups
// that list further commands with a title and a description each.

using ZvlRibbonStyle::isOption;

namespace
{
// Carried inside an item's text to mark a command that also has a sub-menu part.
// drawRibbonSysMenuItem tests for it while painting the selection and strips it before drawing a
// single-line text.
const QLatin1StringView splitActionMarker("SplitActionPopup_");

// Whether the palette sets the button colour itself, in any colour group.
bool setsButtonColor(const QPalette &palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        if (palette.resolveMask() & (QPalette::ResolveMask(1) << (group * QPalette::NColorRoles + QPalette::Button)))
            return true;
    }
    return false;
}

// Works on a copy, so the option's palette is untouched. setColor() without a group writes the
// role for all groups, so looking up the Disabled or Active colour of that role afterwards gives
// this same colour.
QPalette withRole(const QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    QPalette copy = palette;
    copy.setColor(role, color);
    return copy;
}

// Draws the text, first one pixel right and down in the light colour when
// the item is disabled and the style etches disabled text.
void drawEtched(QPainter *painter, const QRect &box, int flags, const QString &text, bool etched, const QColor &light,
                const QColor &color)
{
    if (etched) {
        painter->setPen(light);
        painter->drawText(box.translated(1, 1), flags, text);
        painter->setPen(color);
    }
    painter->drawText(box, flags, text);
}
} // namespace

// Fills the whole button with one colour that shows its state, then draws either the text or the
// icon, never both. An icon-only button with a null icon shows just the fill.
bool CommonStylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, RibbonSystemButtonStyleOption::Type, RibbonSystemButtonStyleOption::Version)
        || painter == nullptr)
        return false;
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QStyle::State state = opt->state;
    const bool hovered = state & QStyle::State_MouseOver;
    // Sunken alone is not enough: the menu sub-control must be active as well.
    const bool pressed = (opt->activeSubControls & QStyle::SC_ToolButtonMenu) && (state & QStyle::State_Sunken);
    // A palette that does not set the button colour itself gets a fixed blue in place of the
    // inherited button colour.
    const QColor base = setsButtonColor(opt->palette) ? opt->palette.color(QPalette::Button) : QColor(0x1979CA);
    QColor color = base;
    // lighter() with a factor below 100 darkens, so 70 gives the pressed look. Pressed without
    // hover keeps the base colour.
    if (pressed && hovered)
        color = base.lighter(70);
    else if (!pressed && hovered)
        color = base.lighter(125);
    painter->fillRect(opt->rect, color);

    const QStyle *proxy = q->proxy();
    if (button->toolButtonStyle != Qt::ToolButtonIconOnly) {
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | ZvlRibbonStyle::mnemonicFlags(proxy, opt, widget);
        proxy->drawItemText(painter, opt->rect, flags, opt->palette, state & QStyle::State_Enabled, button->text,
                            widget != nullptr ? widget->foregroundRole() : QPalette::ButtonText);
    } else if (!button->icon.isNull()) {
        const QPixmap pixmap = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(),
                                                   (state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                                   hovered ? QIcon::On : QIcon::Off);
        // The pixmap may hold more device pixels than its logical size on a scaled display.
        // Centring needs the logical size: 32 device pixels at ratio 2 count as 16.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        const QRect &r = opt->rect;
        painter->drawPixmap((r.left() + r.right() - size.width()) / 2, (r.top() + r.bottom() + 1 - size.height()) / 2,
                            pixmap);
    }
    return true;
}

// Paints from the outside in, each step over the one before: the frame with its dark background,
// the two lines at the inner edges, the lighter commands column and last the divider.
bool CommonStylePrivate::drawRibbonSystemMenu(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isOption(opt, RibbonSystemMenuStyleOption::Type, 1) || painter == nullptr)
        return true;
    const auto *menu = static_cast<const RibbonSystemMenuStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    painter->setPen(pal.color(QPalette::Mid));
    painter->setBrush(ZvlStylePaintHelpers::darkBackground(pal));
    zvl_drawRect(painter, opt->rect);
    // The brush goes back at once, but the Mid pen stays on for the two lines below and is
    // restored at the end.
    painter->setBrush(oldBrush);

    const QRect r = opt->rect.marginsRemoved(menu->margins);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // Starts one row below the upper line and ends one above the lower, so the fill does not cover
    // them.
    const QRect items(QPoint(r.left(), r.top() + 1), QPoint(r.left() + menu->itemsWidth - 1, r.bottom() - 1));
    painter->fillRect(items, darkBackgroundLight(pal));
    if (menu->hasPreview) {
        // The divider between the commands and the second column.
        const int d = r.left() + menu->itemsWidth - 1;
        painter->setPen(ZvlStylePaintHelpers::outlineMidlight(pal));
        painter->drawLine(d, r.top() + 1, d, r.bottom() - 1);
        painter->setPen(ZvlStylePaintHelpers::outlineLight(pal));
        painter->drawLine(d + 1, r.top() + 1, d + 1, r.bottom() - 1);
    }
    painter->setPen(oldPen);
    return true;
}

// Paints the selection first, then a separator or the icon, text and arrow. Geometry is worked out
// left to right, and visualRect() mirrors it for right-to-left menus. A line break in the text
// selects the layout with title and description; otherwise label and shortcut share one line.
bool CommonStylePrivate::drawRibbonSysMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Qt's own QStyleOptionMenuItem has the same type, so the version is what tells the larger
    // option apart. The cast below relies on this test.
    if (opt == nullptr || painter == nullptr || opt->type != QStyleOption::SO_MenuItem || opt->version <= 100)
        return true;
    const auto *item = static_cast<const StyleOptionMenuScrollItem *>(opt);
    const QStyle *proxy = q->proxy();
    const QRect &rect = opt->rect;
    const int x1 = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    // One less than the number of rows, since bottom is the last row: an item 24 high has H = 23.
    // The formulas below add the 1 back where they need the full height.
    const int H = bottom - top;
    const bool isPagePopup = ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonPageSystemPopup);
    const bool isSys = isPagePopup || ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonSystemMenu);
    const int tab = item->reservedShortcutWidth;
    const QStyle::State state = opt->state;
    const bool selected = state & QStyle::State_Selected;
    const bool enabled = state & QStyle::State_Enabled;

    QString text = item->text;
    // The line break is added even when the tool tip is empty, so items of a page popup take the
    // title and description layout.
    if (isPagePopup)
        text += QLatin1Char('\n') + item->toolTip;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    // Puts the text colour that suits the selection under ButtonText, where both the text and the
    // sub-menu arrow pick it up.
    const QPalette pal = withRole(opt->palette, QPalette::ButtonText,
                                  opt->palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    const int iconMetric
        = proxy->pixelMetric(isSys ? QStyle::PM_ToolBarIconSize : QStyle::PM_SmallIconSize, opt, widget);
    int cw = isSys ? iconMetric : std::max(16, item->maxIconWidth);

    if (!selected) {
        painter->fillRect(rect.adjusted(0, 0, -1, 0), Qt::transparent);
    } else {
        const QPen oldPen = painter->pen();
        const QBrush oldBrush = painter->brush();
        const QPen pen = zvl_createPen(buttonHighlightColor(opt->palette, true, true, nullptr), 1);
        painter->fillRect(rect, buttonHighlightColor(opt->palette, false, false, nullptr));
        const QRectF adjusted = zvl_adjustRectF(pen, QRectF(rect));
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRects(&adjusted, 1);
        // The marker is still in the text here; it is removed further down.
        if (text.contains(splitActionMarker)) {
            // The divider before the sub-menu arrow, counted from the right
            // edge wherever the item stands.
            int x = right - 7 - (H - 3) / 2 + int(adjusted.left() - rect.left());
            // Right to left the sub-menu part stands at the left.
            if (opt->direction == Qt::RightToLeft)
                x = rect.left() + rect.right() - x;
            painter->drawLine(QPointF(x, adjusted.top()), QPointF(x, adjusted.bottom()));
        }
        painter->setPen(oldPen);
        painter->setBrush(oldBrush);
    }

    // A dark line with a light one under it, at the middle of the item: 6 rows from top 0 give
    // rows 2 and 3. The indent keeps the lines clear of the icon column, except in an office popup
    // menu. No icon or text follows.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = top - 1 + (H + 1) / 2;
        const int indent = ZvlStyleClass::inherits(widget, ZvlStyleClass::OfficePopupMenu) ? 0 : iconMetric;
        const QPen oldPen = painter->pen();
        painter->setPen(opt->palette.color(QPalette::Midlight).darker(105));
        painter->drawLine(x1 + indent + 2, y, right - 3, y);
        painter->setPen(opt->palette.color(QPalette::Light));
        painter->drawLine(x1 + indent + 2, y + 1, right - 3, y + 1);
        painter->setPen(oldPen);
        return true;
    }

    if (isSys) {
        const int large = proxy->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
        const int small = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        // In the system menus the icon column follows the item's height. With icon sizes 16 and
        // 32, an item 24 high gets 16 + 6 = 22, so its text starts 27 pixels from the left. The
        // icon is drawn at the small size in either case.
        cw = (rect.height() < large ? small : large) + 6;
    }

    const QPen oldPen = painter->pen();
    if (!item->icon.isNull()) {
        const int s = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        const QRect iconBox
            = QStyle::visualRect(opt->direction, rect, QRect(QPoint(x1, top), QPoint(x1 + cw - 1, bottom)));
        const QPoint c = iconBox.center();
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Active : QIcon::Normal);
        if (!isSys)
            painter->setPen(opt->palette.color(QPalette::Text));
        item->icon.paint(painter, QRect(c.x() - (s - 1) / 2, c.y() - (s - 1) / 2, s, s), Qt::AlignCenter, mode,
                         checked ? QIcon::On : QIcon::Off);
    }

    const QColor textColor
        = enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText);
    painter->setPen(textColor);
    const int xpos = x1 + cw + 5;
    // TextDontClip lets a text longer than its box run on instead of being cut off.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip
        | ZvlRibbonStyle::mnemonicFlags(proxy, opt, widget);
    const bool etched = !selected && !enabled && proxy->styleHint(QStyle::SH_EtchDisabledText, opt, widget) != 0;
    const QColor light = opt->palette.color(QPalette::Light);
    QFont font = item->font;
    QFont bold = font;
    bold.setWeight(QFont::Bold);

    if (!text.contains(QLatin1Char('\n'))) {
        // The right end leaves 14 pixels for the sub-menu arrow and the reserved shortcut width.
        const QRect textBox = QStyle::visualRect(opt->direction, rect,
                                                 QRect(QPoint(xpos, top + 8), QPoint(right - 14 - tab, bottom - 8)));
        text.remove(splitActionMarker);
        if (!text.isEmpty()) {
            painter->setFont(font);
            // A tab separates label and shortcut. The shortcut is drawn first, from the uncut
            // text, and the label is then truncated at the tab. The bold font of a default item is
            // set after that, so it applies to the label and not to the shortcut.
            const qsizetype t = text.indexOf(QLatin1Char('\t'));
            if (t >= 0) {
                // The shortcut column after the text box.
                const QRect shortcutBox = QStyle::visualRect(
                    opt->direction, rect, QRect(QPoint(textBox.right(), top + 8), QPoint(right, bottom - 8)));
                drawEtched(painter, shortcutBox, flags, text.mid(t + 1), etched, light, textColor);
                text.truncate(t);
            }
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
                painter->setFont(bold);
            drawEtched(painter, textBox, flags, text, etched, light, textColor);
            painter->setFont(font);
        }
    } else {
        // A title in bold and a description under it.
        const QStringList lines = text.split(QLatin1Char('\n'));
        painter->setFont(bold);
        const int fontHeight = QFontMetrics(font, widget).height();
        const QRect titleBox = QStyle::visualRect(
            opt->direction, rect, QRect(QPoint(xpos, top + 10), QPoint(right - 14 - tab, top + 9 + fontHeight)));
        // The text is drawn without etching in this layout, also when the item is disabled.
        const QColor titleColor = enabled ? pal.color(QPalette::Active, QPalette::ButtonText) : textColor;
        painter->setPen(titleColor);
        QString title = lines.first();
        const qsizetype t = title.indexOf(QLatin1Char('\t'));
        if (t >= 0) {
            const QRect shortcutBox = QStyle::visualRect(
                opt->direction, rect, QRect(QPoint(titleBox.right(), top + 10), QPoint(right, top + 9 + fontHeight)));
            painter->drawText(shortcutBox, flags, title.mid(t + 1));
            title.truncate(t);
        }
        painter->drawText(titleBox, flags, title);
        painter->setFont(font);
        if (lines.size() > 1) {
            // The description is measured with wrapping in a box H + 1 rows tall, then drawn down
            // to the measured bottom. AlignVCenter applies in both steps, so a change to either
            // rectangle moves the text. Only the second line is used: a tool tip with line breaks
            // of its own shows its first line when the title has none.
            const int dt = top + titleBox.height();
            const QRect box(QPoint(xpos, dt), QPoint(right - 1, dt + H));
            const QRect measured = painter->boundingRect(box, flags | Qt::TextWordWrap, lines.at(1));
            const int x = QStyle::visualRect(opt->direction, rect, measured).left();
            painter->drawText(QRect(QPoint(x, dt), QPoint(x + box.width() - 1, measured.bottom())),
                              flags | Qt::TextWordWrap, lines.at(1));
        }
    }

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow is a third of the item's height and centred in it. With H = 23 and top 0, d is
        // 6 and yc is 12 - 3 = 9, so it covers rows 9 to 14 and leaves 9 rows above and below.
        const int d = (H - 3) / 3;
        const int yc = top + (H + 1) / 2 - (H - 3) / 6;
        QStyleOptionMenuItem arrow = *item;
        // The copy holds just the QStyleOptionMenuItem part but takes over the high version
        // number. Left as it is, code that tests the version as this method does would cast it to
        // the larger type and read past its end.
        arrow.version = 1;
        arrow.rect
            = QStyle::visualRect(opt->direction, rect, QRect(QPoint(right - 7 - d, yc), QPoint(right - 8, yc + d - 1)));
        arrow.palette = pal;
        arrow.state = state & QStyle::State_Enabled;
        proxy->drawPrimitive(opt->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                               : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }
    painter->setPen(oldPen);
    return true;
}

// Draws the selection, if any, and then the name, shortened at its end so that the beginning stays
// readable. The text is drawn as enabled whatever the option's state is.
bool CommonStylePrivate::drawRibbonSysRecentFileItem(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_MenuItem, 1) || painter == nullptr)
        return true;
    const auto *item = static_cast<const QStyleOptionMenuItem *>(opt);
    QPalette::ColorRole role = QPalette::WindowText;
    if (opt->state & QStyle::State_Selected) {
        ZvlRibbonStyle::paintRect(painter, opt->rect, buttonHighlightColor(opt->palette, false, false, nullptr),
                                  buttonHighlightColor(opt->palette, false, true, nullptr));
        role = QPalette::HighlightedText;
    }
    const QString text = opt->fontMetrics.elidedText(item->text, Qt::ElideRight, opt->rect.width() - 4);
    q->proxy()->drawItemText(painter, opt->rect.translated(7, 0),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                                 opt->palette, true, text, role);
    return true;
}

// Fills the popup's background, then writes the title in bold into the caption rectangle supplied
// by the option and rules a line under it.
bool CommonStylePrivate::drawRibbonSysFramePagePopup(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, RibbonSystemPageOption::Type, 1) || painter == nullptr)
        return false;
    const auto *page = static_cast<const RibbonSystemPageOption *>(opt);
    const QPalette &pal = opt->palette;
    painter->fillRect(opt->rect, darkBackgroundLight(pal));
    const QRect &caption = page->captionRect;
    const QRect box(QPoint(caption.left() + 7, caption.top()), caption.bottomRight());
    const QFont oldFont = painter->font();
    QFont bold = oldFont;
    bold.setWeight(QFont::Bold);
    // The bold font must be set before the text is elided: painter->fontMetrics() measures with
    // the painter's current font, and the regular one would give a text too wide once drawn bold.
    painter->setFont(bold);
    const QString text = painter->fontMetrics().elidedText(page->text, Qt::ElideRight, box.width() - 4);
    q->proxy()->drawItemText(painter, box, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                                 withRole(pal, QPalette::WindowText, pal.color(QPalette::Dark).darker(150)),
                                 opt->state & QStyle::State_Enabled, text, QPalette::WindowText);
    painter->setFont(oldFont);
    // A fill one pixel high, on the last row but one of the caption: a caption from row 0 to 29
    // gets its line at row 28.
    painter->fillRect(
        QRect(QPoint(caption.left(), caption.bottom() - 1), QPoint(caption.right(), caption.bottom() - 1)),
        ZvlStylePaintHelpers::outlineMidlight(pal));
    return true;
}

// Draws a heading like that of drawRibbonSysFramePagePopup, but asks the style for the strip and
// margin, takes the title from the widget's window title and paints no background. The title is
// not elided.
bool CommonStylePrivate::drawRibbonSysFramePagePopupList(const QStyleOption *opt, QPainter *painter,
                                                         const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QPalette &pal = opt->palette;
    const QRect strip
        = proxy->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), opt, widget);
    const int margin
        = proxy->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonHMarginCaptionSysMenu), opt, widget);
    const QFont oldFont = painter->font();
    QFont bold = oldFont;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    // Without a widget the title is empty, and the line below is still drawn. No mnemonic flag is
    // passed, so an ampersand in the window title appears as it is.
    proxy->drawItemText(painter, strip.adjusted(margin, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                        withRole(pal, QPalette::WindowText, pal.color(QPalette::Dark).darker(150)), true,
                        widget != nullptr ? widget->windowTitle() : QString(), QPalette::WindowText);
    painter->setFont(oldFont);
    painter->fillRect(QRect(QPoint(strip.left(), strip.bottom() - 1), QPoint(strip.right(), strip.bottom() - 1)),
                      ZvlStylePaintHelpers::outlineMidlight(pal));
    return true;
}
