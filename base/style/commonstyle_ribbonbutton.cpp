// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "styleclasses_p.h"

#include <paintinghelpers.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

// The controls of a ribbon group: split and drop-down buttons with their
// labels and arrows, the slider's plus and minus buttons, the quick access
// bar's customize button and the MDI buttons of a ribbon main window.

using ZvlRibbonStyle::isOption;
using ZvlRibbonStyle::paintRect;

namespace
{
// Paints ribbon buttons and a few related ones by turning the option's state into a pair of
// highlight colours, then filling and outlining the affected rectangle. For a whole ribbon button
// the order is fixed: the panel through the proxy, then the label from an adjusted copy of the
// option, then the drop-down arrow on top. Panel, label and arrow take the menu part's rectangle
// from the proxy's subControlRect, which keeps them aligned. The slider and customize buttons
// stand apart and draw their own symbol or icon.
struct Colours
{
    // A default-constructed pair has an invalid fill, which stands for no highlight at all. The
    // outline is not consulted.
    QColor fill;
    QColor outline;
    bool isValid() const { return fill.isValid(); }
};

// Asks for the same highlight twice; the third argument selects the fill or the outline.
Colours highlight(const CommonStylePrivate *d, const QPalette &palette, bool pressed, const QWidget *widget)
{
    return { d->buttonHighlightColor(palette, pressed, false, widget),
             d->buttonHighlightColor(palette, pressed, true, widget) };
}

void paint(QPainter *painter, const QRect &rect, const Colours &colours)
{
    // Callers may pass an untouched pair for a state without highlight, and nothing is painted.
    if (colours.isValid())
        paintRect(painter, rect, colours.fill, colours.outline);
}

// Looks at the direct parent only, so a button inside a container within the status bar does not
// count.
bool isInStatusBar(const QWidget *widget)
{
    return widget != nullptr && ZvlStyleClass::inherits(widget->parent(), ZvlStyleClass::QStatusBar);
}

// The icon of a button label centred in its box, no larger than the box.
void paintLabelIcon(QPainter *painter, const QStyleOptionToolButton *opt, const QRect &box, const QColor &textColor)
{
    if (opt->icon.isNull())
        return;
    // Width and height are limited separately: a 32 by 32 icon in a box 20 wide and 40 high gets a
    // target of 20 by 32.
    const QSize size(std::min(opt->iconSize.width(), box.width()), std::min(opt->iconSize.height(), box.height()));
    const QRect target = QStyle::alignedRect(opt->direction, Qt::AlignCenter, size, box);
    painter->setPen(textColor);
    opt->icon.paint(painter, target, Qt::AlignCenter, ZvlRibbonStyle::iconMode(opt->state),
                    (opt->state & QStyle::State_On) ? QIcon::On : QIcon::Off);
}

// Either sign of a menu is enough. The label uses this test to reserve room and the button uses it
// to draw the arrow, so the two must agree.
bool hasMenuPart(const QStyleOptionToolButton *opt)
{
    return (opt->subControls & QStyle::SC_ToolButtonMenu) || (opt->features & QStyleOptionToolButton::HasMenu);
}
} // namespace

// Handles three kinds of panel: split buttons with two separately lit parts, raised buttons drawn
// as push buttons, and flat buttons that show only a highlight.
bool CommonStylePrivate::drawRibbonPanelButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_ToolButton, 1) || painter == nullptr)
        return true;
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QStyle *proxy = q->proxy();
    const QPalette &pal = opt->palette;
    const QStyle::State state = opt->state;
    const bool enabled = state & QStyle::State_Enabled;
    const bool on = state & QStyle::State_On;
    const bool sunken = state & QStyle::State_Sunken;
    const bool hot = (state & QStyle::State_MouseOver) && enabled;
    bool buttonActive = button->activeSubControls & QStyle::SC_ToolButton;
    bool menuActive = button->activeSubControls & QStyle::SC_ToolButtonMenu;
    // Read before the active parts are cleared below, so a menu that stays open after the mouse
    // has left still counts as pressed.
    const bool menuPressed = sunken && menuActive;

    if (button->features & QStyleOptionToolButton::Menu) {
        // A split button: the part under the mouse lights up, an open menu
        // covers the whole button.
        if (!(state & QStyle::State_MouseOver)) {
            buttonActive = false;
            menuActive = false;
        }
        // The outline round both parts comes first, since the part highlights are painted over it.
        if (hot) {
            const QBrush oldBrush = painter->brush();
            ZvlPen pen(painter, buttonHighlightColor(pal, sunken, true, nullptr), 1);
            painter->setBrush(Qt::NoBrush);
            zvl_drawRect(painter, opt->rect);
            painter->setBrush(oldBrush);
        }
        // A disabled split button gets no panel, even when it is checked.
        if (!enabled)
            return true;
        const QRect action = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                                   QStyle::SC_ToolButton, widget);
        const QRect menu = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                                 QStyle::SC_ToolButtonMenu, widget);
        const Colours pressedColours = highlight(this, pal, true, nullptr);
        const Colours menuColours = highlight(this, pal, sunken, nullptr);
        // A pressed menu part fills the entire button, painting over the action part, so this must
        // run after the action part is painted.
        const auto dropDown = [&]() {
            if (menuPressed)
                paint(painter, opt->rect, pressedColours);
            else
                paint(painter, menu, menuColours);
        };
        // Examples: with the mouse on the action part, that part lights up and the menu part has
        // only the outer outline. A checked button without the mouse shows a pressed action part
        // and a normally lit menu part. With the mouse on the menu part of an unchecked button,
        // the other branch lights the menu part alone.
        if (on || buttonActive) {
            if (on || menuPressed || sunken)
                paint(painter, action, pressedColours);
            else if (hot)
                paint(painter, action, highlight(this, pal, false, nullptr));
            if (menuActive || menuPressed)
                dropDown();
            else if (on)
                paint(painter, menu, menuColours);
        } else if (menuActive || menuPressed) {
            dropDown();
        }
        return true;
    }

    // Status bar buttons skip this even when they are not auto-raise and are treated as flat. The
    // test stands before the one for disabled buttons, so a disabled raised button still gets its
    // panel.
    if (!(state & QStyle::State_AutoRaise) && !isInStatusBar(widget)) {
        // A plain raised button looks like a push button. The palette goes
        // along so that the panel takes the button's colours.
        QStyleOptionButton command;
        command.state = state;
        command.rect = opt->rect;
        command.palette = pal;
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &command, painter, widget);
        return true;
    }

    if (!enabled)
        return true;
    Colours colours;
    // The order sets the priority: pressed, then hovered, then checked. A checked button under the
    // mouse therefore shows the lighter hover look, and one in none of these states paints
    // nothing.
    if (menuPressed || sunken)
        colours = highlight(this, pal, true, widget);
    else if (hot)
        colours = highlight(this, pal, false, widget);
    else if (on)
        colours = highlight(this, pal, true, widget);
    paint(painter, opt->rect, colours);
    return true;
}

bool CommonStylePrivate::drawRibbonButton(const QStyleOptionComplex *opt, QPainter *painter,
                                          const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_ToolButton, 1) || painter == nullptr)
        return true;
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QStyle *proxy = q->proxy();
    // The label and the arrow get separate states, so pressing one part does not make the other
    // look pressed.
    const ZvlRibbonStyle::LabelStates states = ZvlRibbonStyle::labelStates(opt);

    proxy->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPanelButton), opt, painter, widget);

    const bool hasMenu = hasMenuPart(button);
    int lineHeight = 0;
    // The line height filled in here also places the arrow below, so the call is needed even for a
    // button whose label does not wrap.
    const bool wraps = ZvlStylePaintHelpers::canWordWrap(opt->rect, opt->fontMetrics, button->text, &lineHeight);

    // The label is drawn from a copy because its state and text are changed; the caller's option
    // keeps its own.
    QStyleOptionToolButton label = *button;
    label.version = 1;
    label.state = states.label;
    // Room for the arrow after the last word of a wrapped label.
    if (hasMenu && wraps && button->toolButtonStyle == Qt::ToolButtonTextUnderIcon)
        label.text += QStringLiteral("  ");
    drawRibbonButtonLabel(&label, painter, widget);

    if (hasMenu) {
        const QRect m = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), opt,
                                              QStyle::SC_ToolButtonMenu, widget);
        // The arrow is a square, smaller than the indicator metric by a scaled margin of 4: a
        // metric of 12 gives 8 at a scale of one.
        const int d = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget) - dpiScaled(4, widget);
        int top = 0;
        int left = 0;
        // With the menu part's top at 40, a line height of 16 and d = 8, the arrow's top is 40 +
        // 16 + 4 = 60, the middle of the second line. A wrapped label has words on that line, so
        // the arrow moves to the right end. Otherwise it is centred: a part from 0 to 59 puts it
        // at 26, with 26 pixels free on each side.
        if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            // In the second text line of the drop-down part.
            top = m.top() + lineHeight + (lineHeight - d) / 2;
            if (wraps)
                left = m.right() - d - 1;
            else
                left = m.left() + (m.right() - m.left() - d + 1) / 2;
        } else {
            top = m.top() + (m.bottom() - m.top() - d + 1) / 2;
            left = m.left() + (m.right() - m.left() - d + 1) / 2 - 1;
        }
        QStyleOption arrow(0);
        arrow.palette = opt->palette;
        arrow.rect = QRect(left, top, d, d);
        // The arrow option carries only palette, rectangle and state; the state comes from the
        // menu side of the split, not from the button as a whole.
        arrow.state = states.arrow;
        proxy->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    return true;
}

// Chooses between three layouts: text alone, icon with text beside or under it, and icon or arrow
// alone. Colour and text are settled first because the layouts share them.
bool CommonStylePrivate::drawRibbonButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_ToolButton, 1) || painter == nullptr)
        return true;
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QStyle *proxy = q->proxy();
    const QStyle::State state = opt->state;
    const bool enabled = state & QStyle::State_Enabled;
    const bool hasArrow = button->features & QStyleOptionToolButton::Arrow;
    painter->setFont(button->font);

    QString text = button->text;
    QPalette pal = opt->palette;
    QPalette::ColorRole role = QPalette::ButtonText;
    // In the tab row the text role stays ButtonText under the mouse as well; the switch to Text
    // further down is for buttons elsewhere.
    if (ZvlStyleClass::selfOrAncestorInherits(widget, ZvlStyleClass::RibbonTabBar)) {
        // The buttons in the tab row follow the tabs' look.
        if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
            text = text.toUpper();
        // The themed colours go into a local copy of the palette under the roles used for drawing,
        // so the code below needs no special case for them.
        if (isZarvelStyle()) {
            const QString tabBar = QStringLiteral("RibbonTabBar");
            const QString id = QStringLiteral("RibbonButton");
            pal.setColor(
                QPalette::ButtonText,
                brushSubControl(tabBar, id, enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText)
                    .color());
            pal.setColor(QPalette::HighlightedText,
                         brushSubControl(tabBar, id, QPalette::Active, QPalette::HighlightedText).color());
        }
    } else if (enabled && (state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
        role = QPalette::Text;
    }
    const QColor textColor = pal.color(role);
    const int mnemonic = ZvlRibbonStyle::mnemonicFlags(proxy, opt, widget);
    const int ind = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget);
    const Qt::ToolButtonStyle style = button->toolButtonStyle;

    // A button with neither arrow nor icon falls back to its text whatever its style says, so it
    // does not end up blank. With a menu, the text is centred in what the indicator leaves: 68 of
    // 80 pixels for an indicator of 12.
    if (style == Qt::ToolButtonTextOnly || (!hasArrow && button->icon.isNull() && !text.isEmpty())) {
        QRect box = opt->rect;
        if (hasMenuPart(button))
            box.setRight(box.right() - ind);
        proxy->drawItemText(painter, box, Qt::AlignCenter | mnemonic, pal, enabled, text, role);
        return true;
    }

    const QRect m = proxy->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), button,
                                          QStyle::SC_ToolButtonMenu, widget);
    // ToolButtonFollowStyle is laid out like text beside the icon.
    if (style == Qt::ToolButtonTextBesideIcon || style == Qt::ToolButtonTextUnderIcon
        || style == Qt::ToolButtonFollowStyle) {
        int flags = mnemonic;
        QRect textBox;
        if (style == Qt::ToolButtonTextUnderIcon) {
            // The menu part's height doubles as the height of the caption area, so the icon gets
            // the space above it and the text box below starts from the same measure.
            const QRect iconBox = opt->rect.adjusted(0, 0, 0, -m.height());
            if (hasArrow)
                ZvlPrivate::drawArrow(q, button, iconBox, painter, widget);
            else
                paintLabelIcon(painter, button, iconBox, textColor);
            flags |= Qt::AlignHCenter | Qt::AlignTop;
            // Wrapping is chosen by the widget's "wordWrap" property; without a widget or that
            // property the caption is not wrapped.
            if (widget != nullptr && widget->property("wordWrap").toBool())
                flags |= Qt::TextWordWrap;
            textBox = opt->rect;
            textBox.setTop(textBox.bottom() - m.height());
            textBox = QStyle::visualRect(opt->direction, opt->rect, textBox).adjusted(1, 0, -1, 0);
        } else {
            // A button 22 high with a 16-pixel icon gives a square of 22, and the text starts 22
            // pixels in. A 32-pixel icon widens the square to 32.
            const int s = ZvlRibbonStyle::besideIconSide(opt->rect.height(), button->iconSize);
            // Mirrored like the text box, so that right to left the two do
            // not overlap.
            const QRect iconBox
                = QStyle::visualRect(opt->direction, opt->rect, QRect(opt->rect.topLeft(), QSize(s, s)));
            if (hasArrow)
                ZvlPrivate::drawArrow(q, button, iconBox, painter, widget);
            else
                paintLabelIcon(painter, button, iconBox, textColor);
            flags |= Qt::AlignLeft | Qt::AlignVCenter;
            textBox = QStyle::visualRect(opt->direction, opt->rect, opt->rect.adjusted(s, 0, 0, 0));
        }
        proxy->drawItemText(painter, textBox, flags, pal, enabled, text, role);
        return true;
    }

    // An arrow takes the whole button; no room is kept for a menu.
    if (hasArrow) {
        ZvlPrivate::drawArrow(q, button, opt->rect, painter, widget);
        return true;
    }
    QRect box = opt->rect;
    // An icon of the large size marks a tall button, whose menu part lies below the icon; this
    // space is left free with or without a menu. Smaller buttons give up room at the right, and
    // only when they have a menu.
    if (button->iconSize.width() == proxy->pixelMetric(QStyle::PM_LargeIconSize, opt, widget))
        box.setBottom(box.bottom() - m.height());
    else if (hasMenuPart(button))
        box.setRight(box.right() - ind);
    paintLabelIcon(painter, button, box, textColor);
    return true;
}

// The cast must come first: it rejects a null widget before its parent is asked for. Once the
// checks pass the result is true even if the state calls for no highlight.
bool CommonStylePrivate::drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // Only the MDI buttons of a ribbon main window.
    if (qobject_cast<const QMdiArea *>(widget) == nullptr || painter == nullptr
        || !isOption(opt, QStyleOption::SO_Button, 1)
        || ZvlPrivate::zvl_findChild(widget->parent(), "RibbonBar") == nullptr)
        return false;
    const QStyle::State state = opt->state;
    Colours colours;
    // Under the mouse, an enabled button looks pressed only while it is held down. Otherwise a
    // checked or pressed one gets the pressed look, even when disabled.
    if ((state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled))
        colours = highlight(this, opt->palette, state & QStyle::State_Sunken, widget);
    else if (state & (QStyle::State_On | QStyle::State_Sunken))
        colours = highlight(this, opt->palette, true, widget);
    paint(painter, opt->rect, colours);
    return true;
}

// Draws a plus, or a minus when the direction is right to left. Only fields of the base option are
// read, so any option type will do.
bool CommonStylePrivate::drawRibbonSliderButton(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QRect &r = opt->rect;
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;
    const int d = dpiScaled(7, widget);
    QColor color = opt->palette.color(QPalette::ButtonText);
    if ((opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver))
        color = color.darker(120);
    // The decrease button is told apart by its right-to-left direction.
    QPainterPath path;
    // Integer halves keep the stroke centred: with d = 7 and cx = 10 it runs from 7 to 13, three
    // pixels on each side of the middle.
    path.moveTo(cx - d / 2, cy);
    path.lineTo(cx - d / 2 + d - 1, cy);
    if (opt->direction != Qt::RightToLeft) {
        path.moveTo(cx, cy - d / 2);
        path.lineTo(cx, cy - d / 2 + d - 1);
    }
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    painter->setPen(color);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
    return true;
}

bool CommonStylePrivate::drawToolCustomizeButton(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    // The highlight goes first so that the icon lies on top. The icon is asked of the proxy, which
    // lets a proxy style supply its own, and is painted in normal mode whatever the button's
    // state.
    drawHighlightButton(opt, painter, widget);
    const QIcon icon
        = q->proxy()->standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu), opt, widget);
    icon.paint(painter, opt->rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    return true;
}
