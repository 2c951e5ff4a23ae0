// SPDX-License-Identifier: MIT
// The Visual Studio look's standard controls: arrows, indicators, frames,
// item views, buttons, combo and spin boxes, scroll bars, menus, tool bars
// and tool button labels.
#include "visualstudio2019style_p.h"
#include "officestyle_p.h"

#include <paintinghelpers.h>
#include <stylehelper.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdrawutil.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

using ZvlClassicStyle::darker;
using ZvlClassicStyle::lighter;
using ZvlClassicStyle::thinPen;
using ZvlVisualStudio2019::current;
using ZvlVisualStudio2019::outline;

namespace
{
// The check mark's colour on the indicator's own background.
QColor indicatorMark(const QStyleOption *opt)
{
    // Hovering an enabled indicator brightens the text colour by half, though a pure black one
    // stays black under Qt's lighter(). In the other cases the window colour decides: the text
    // colour is darkened on a light window and lightened on a dark one, so the mark keeps its
    // contrast with either kind of theme.
    const QColor text = current(opt, QPalette::Text);
    if ((opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver))
        return text.lighter(150);
    return zvl_isColorLight(current(opt, QPalette::Window)) ? darker(text, 0.4) : lighter(text, 0.4);
}

// Disabled is tested first, so a disabled button under the pointer stays Disabled. Active needs
// both AutoRaise and MouseOver; hovering a button without auto-raise still gives Normal.
// drawToolButtonLabel also derives the replacement colour of dock title glyphs from this mode.
QIcon::Mode iconMode(const QStyleOption *opt)
{
    if (!(opt->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if ((opt->state & QStyle::State_AutoRaise) && (opt->state & QStyle::State_MouseOver))
        return QIcon::Active;
    return QIcon::Normal;
}
} // namespace

// Only the pen is saved, not the whole painter state, which keeps this cheap enough to call in the
// middle of other painting. The caller's clip stays in force, and drawFrameLineEdit depends on
// that to confine the outline to its ring.
void ZvlVisualStudio2019::outline(QPainter *painter, const QRect &rect, const QColor &colour)
{
    const QPen oldPen = painter->pen();
    painter->setPen(thinPen(colour));
    zvl_drawRect(painter, rect);
    painter->setPen(oldPen);
}

bool VisualStudio2019StylePrivate::drawPanelMenu(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    // Panels of widgets other than QMenu are reported as not painted. The one pixel border uses
    // the same Light role as drawFrameMenu, so the panel and the frame agree when both are drawn;
    // change the two together.
    if (opt == nullptr || !ZvlClassicStyle::inherits(widget, "QMenu"))
        return false;
    painter->save();
    const QBrush fill = opt->palette.brush(QPalette::Current, QPalette::Window);
    qDrawPlainRect(painter, opt->rect, current(opt, QPalette::Light), 1, &fill);
    painter->restore();
    return true;
}

// Maps the arrow primitive to a standard pixmap and draws it centred in the option's rectangle.
// The combo box, spin box and tool button code call this directly with a copied or original
// option, so the rectangle they pass decides both place and size.
bool VisualStudio2019StylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt,
                                                      QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Arrows on a QMenu are refused, which includes the submenu arrow that drawMenuItem requests
    // through the proxy.
    if (opt == nullptr || qobject_cast<const QMenu *>(widget) != nullptr)
        return false;
    const QRect &r = opt->rect;
    // A rectangle one pixel wide or high has no room for an arrow. It counts as handled, so
    // nothing else is asked to paint there.
    if (r.width() <= 1 || r.height() <= 1)
        return true;
    QStyle::StandardPixmap sp;
    switch (pe) {
    case QStyle::PE_IndicatorArrowDown: sp = QStyle::SP_ArrowDown; break;
    case QStyle::PE_IndicatorArrowLeft: sp = QStyle::SP_ArrowLeft; break;
    case QStyle::PE_IndicatorArrowRight: sp = QStyle::SP_ArrowRight; break;
    case QStyle::PE_IndicatorArrowUp: sp = QStyle::SP_ArrowUp; break;
    default: return false;
    }
    const QStyle *proxy = q->proxy();
    QPixmap pixmap = proxy->standardPixmap(sp, opt, widget);
    if (pixmap.isNull())
        return false;
    // The test compares areas and only ever enlarges. In a 10 by 10 rectangle a 7 by 4 image
    // covers 28 of 100 pixels and is scaled to 10 by 5, keeping its proportions; an image of 100
    // pixels or more is drawn as it is.
    const int side = qMin(r.width(), r.height());
    if (pixmap.width() * pixmap.height() < side * side)
        pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameGroupBox(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    if (frame == nullptr)
        return false;
    const QRect &r = frame->rect;
    // Both calls pass 0 as the shade width and the frame's line width as the middle line's width.
    // That suppresses the light and dark edges and leaves a plain line in the palette's Mid
    // colour. A flat box gets just the line along its top, the others a full rectangle.
    if (frame->features & QStyleOptionFrame::Flat)
        qDrawShadeLine(painter, r.left(), r.top() + 1, r.right() + 1, r.top() + 1, frame->palette, true, 0,
                       frame->lineWidth);
    else
        qDrawShadeRect(painter, r, frame->palette, true, 0, frame->lineWidth);
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter,
                                                         const QWidget *widget) const
{
    // The cast serves as a type check alone; its result is not kept, because the indicator is
    // drawn from the base option's rectangle, state and palette.
    if (qstyleoption_cast<const QStyleOptionButton *>(opt) == nullptr)
        return false;
    ZvlClassicStyle::drawCheckIndicator(painter, opt, indicatorMark(opt), true, widget);
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter,
                                                          const QWidget *widget) const
{
    return ZvlClassicStyle::drawViewItemCheck(q_ptr->proxy(), opt, painter, widget, false, dpiScaled(11, widget));
}

bool VisualStudio2019StylePrivate::drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter,
                                                            const QWidget *) const
{
    if (qstyleoption_cast<const QStyleOptionButton *>(opt) == nullptr)
        return false;
    ZvlClassicStyle::drawRadioIndicator(painter, opt, indicatorMark(opt));
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter,
                                                              const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    // The enabled state picks the black or the gray version of the image. When no image can be had
    // the mark is reported as not painted. drawMenuItem reaches this hook through the proxy for
    // checked items without an icon.
    const QPixmap pixmap = standardPixmap(QStringLiteral("Image_MenuCheckMark"),
                                          opt->state & QStyle::State_Enabled ? Black : Gray, widget);
    if (pixmap.isNull())
        return false;
    ZvlClassicStyle::drawCentredPixmap(painter, opt->rect, pixmap);
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter,
                                                              const QWidget *) const
{
    if (opt == nullptr)
        return false;
    painter->save();
    const QRect &r = opt->rect;
    // Moving the origin to the handle's corner lets the coordinates below be plain offsets. The
    // save and restore around it undo both this shift and the pen.
    painter->translate(r.topLeft());
    // A pen six pixels wide with a dense pattern as its brush turns a single line into a strip of
    // dots, so no loop over dots is needed.
    painter->setPen(QPen(QBrush(current(opt, QPalette::Dark), Qt::Dense6Pattern), 6.0, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    const int w = r.width();
    const int h = r.height();
    // In a horizontal tool bar the strip stands upright, a third of the way in and four pixels
    // short of both ends. A handle 9 wide and 24 high gets it at x 3 from y 4 to 20, or at x 1 in
    // a right-to-left layout.
    if (opt->state & QStyle::State_Horizontal) {
        int x = w / 3;
        if (opt->direction == Qt::RightToLeft)
            x -= 2;
        if (h > 4)
            painter->drawLine(x, 4, x, h - 4);
    } else if (w > 4) {
        painter->drawLine(4, h / 3, w - 4, 3);
    }
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                                                 const QWidget *widget) const
{
    // Only separators inside a status bar are painted here. For a tool bar's own separators the
    // answer is false.
    if (opt == nullptr || !ZvlClassicStyle::inherits(widget, "QStatusBar"))
        return false;
    ZvlClassicStyle::drawStatusBarSeparator(painter, opt, current(opt, QPalette::Dark));
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameMenu(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (opt == nullptr || !ZvlClassicStyle::inherits(widget, "QMenu"))
        return false;
    outline(painter, opt->rect, current(opt, QPalette::Light));
    return true;
}

// Paints the background of an item view's cell: the selection or hover fill, and the brush the
// model gives the item. Text, icon and check mark are not drawn here.
bool VisualStudio2019StylePrivate::drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter,
                                                         const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt);
    if (item == nullptr)
        return false;
    // When a widget is given, its own enabled state counts and the item's is ignored, so a
    // disabled item in an enabled view keeps the Active or Inactive colours. The option's state is
    // used only without a widget.
    const bool enabled = widget != nullptr ? widget->isEnabled() : bool(opt->state & QStyle::State_Enabled);
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
        : (opt->state & QStyle::State_Active)   ? QPalette::Active
                                                : QPalette::Inactive;
    const bool selected = opt->state & QStyle::State_Selected;
    // With showDecorationSelected the selection spans the whole cell in the unchanged Highlight
    // brush. Without it the fill is limited to the text's rectangle, and a selected item is made
    // slightly darker than a hovered one so that the two can be told apart.
    if (item->showDecorationSelected && selected) {
        painter->fillRect(opt->rect, opt->palette.brush(group, QPalette::Highlight));
    } else if (selected || (opt->state & QStyle::State_MouseOver)) {
        QColor fill = opt->palette.color(group, QPalette::Highlight);
        if (selected)
            fill = QColor::fromRgba(StyleHelper::colorMakeDarker(fill.rgba(), 0.09));
        painter->fillRect(q->proxy()->subElementRect(QStyle::SE_ItemViewItemText, opt, widget), fill);
    }
    if (item->backgroundBrush.style() != Qt::NoBrush) {
        // Starting the brush at the cell's corner makes a texture line up with the item instead of
        // the viewport, so the pattern moves along when the view scrolls. The old origin is put
        // back because the painter is not saved here.
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(opt->rect.topLeft());
        painter->fillRect(opt->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

bool VisualStudio2019StylePrivate::drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter,
                                                          const QWidget *) const
{
    if (qstyleoption_cast<const QStyleOptionButton *>(opt) == nullptr)
        return false;
    const QRect &r = opt->rect;
    const QStyle::State state = opt->state;
    // The tests run from strongest to weakest state: disabled wins over everything, and hover,
    // focus or a checked state matter only while the button is not pressed. Any one of those three
    // is enough for the Highlight colour. drawMenuItem relies on the pressed fill for the panel
    // behind a checked item's icon.
    if (!(state & QStyle::State_Enabled)) {
        painter->fillRect(r, current(opt, QPalette::Button));
    } else if (!(state & QStyle::State_Sunken)) {
        const bool lit = state & (QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_On);
        painter->fillRect(r, current(opt, lit ? QPalette::Highlight : QPalette::Button));
    } else if (!(state & QStyle::State_On)) {
        // Qt's lighter() below 100 darkens.
        painter->fillRect(r, current(opt, QPalette::Highlight).lighter(80));
    }
    outline(painter, r, current(opt, QPalette::Dark));
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameLineEdit(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *) const
{
    if (qstyleoption_cast<const QStyleOptionFrame *>(opt) == nullptr)
        return false;
    const QRect &r = opt->rect;
    painter->save();
    // The clip is a ring two pixels wide, so the line edit's content cannot be painted over: for a
    // 100 by 20 frame the inner 96 by 16 stay untouched. IntersectClip narrows the caller's clip
    // instead of replacing it, and the restore below brings that clip back.
    QRegion ring(r);
    ring -= QRegion(r.adjusted(2, 2, -2, -2));
    painter->setClipRegion(ring, Qt::IntersectClip);
    const bool hot = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
    outline(painter, r, current(opt, hot ? QPalette::Mid : QPalette::Midlight));
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawPanelStatusBar(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *) const
{
    if (opt == nullptr)
        return false;
    painter->fillRect(opt->rect, current(opt, QPalette::Window));
    return true;
}

bool VisualStudio2019StylePrivate::drawComboBox(const QStyleOptionComplex *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    if (combo == nullptr)
        return false;
    const QRect &r = opt->rect;
    const bool hot = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
    if (combo->frame) {
        // The fill stops one pixel short on the right and bottom, where the outline drawn next
        // covers the edge.
        painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)),
                          current(opt, QPalette::Base));
        outline(painter, r, current(opt, hot ? QPalette::Mid : QPalette::Midlight));
    }
    if (opt->subControls & QStyle::SC_ComboBoxArrow) {
        const QRect arrow = q->proxy()->subControlRect(QStyle::CC_ComboBox, opt, QStyle::SC_ComboBoxArrow, widget);
        // The arrow's box is filled only while the pointer is over the combo box, so one opened
        // from the keyboard without hover shows no pressed fill. The fill is a pixel larger than
        // the arrow's rectangle on each side and can run over the frame, which is why the outline
        // has to be drawn again after it.
        if (hot) {
            const bool pressed = (opt->activeSubControls & QStyle::SC_ComboBoxArrow)
                && (opt->state & (QStyle::State_On | QStyle::State_Sunken));
            painter->fillRect(arrow.adjusted(-1, -1, 1, 1), current(opt, pressed ? QPalette::Dark : QPalette::Light));
            outline(painter, r, current(opt, QPalette::Mid));
        }
        // The option is const and drawIndicatorArrow centres on the option's rectangle, so a copy
        // carries the arrow's rectangle instead. Calling the hook directly also bypasses a proxy
        // style's own arrow.
        QStyleOptionComboBox copy = *combo;
        copy.rect = arrow;
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &copy, painter, widget);
    }
    return true;
}

// Paints the frame first and then each requested step button with its arrow. All rectangles come
// from the proxy's subControlRect, so a change to the layout there is followed here without
// further edits.
bool VisualStudio2019StylePrivate::drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt);
    if (spin == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QStyle::State state = opt->state;
    const bool enabled = state & QStyle::State_Enabled;
    const bool lit = state & (QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus);
    if (spin->frame && (opt->subControls & QStyle::SC_SpinBoxFrame)) {
        const QRect r = proxy->subControlRect(QStyle::CC_SpinBox, opt, QStyle::SC_SpinBoxFrame, widget);
        // Disabled boxes are filled with Base and idle enabled ones with Window. A lit box,
        // meaning hovered, selected or focused, changes to Base unless the option's palette sets a
        // Base brush itself for its current group.
        const bool ownBase = opt->palette.isBrushSet(opt->palette.currentColorGroup(), QPalette::Base);
        const bool base = !enabled || (lit && !ownBase);
        painter->fillRect(r, opt->palette.brush(QPalette::Current, base ? QPalette::Base : QPalette::Window));
        const QColor edge = !enabled ? current(opt, QPalette::Shadow)
            : lit                   ? current(opt, QPalette::Light)
                                    : current(opt, QPalette::Dark);
        outline(painter, r, edge);
    }
    struct Button
    {
        QStyle::SubControl control;
        QAbstractSpinBox::StepEnabledFlag step;
        QStyle::PrimitiveElement arrow;
    };
    const Button buttons[] = { { QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorArrowUp },
                               { QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled,
                                 QStyle::PE_IndicatorArrowDown } };
    for (const Button &button : buttons) {
        if (!(opt->subControls & button.control))
            continue;
        QStyleOptionSpinBox copy = *spin;
        copy.palette = opt->palette;
        // At the end of the range only the arrow is dimmed: the disabled state and colour group go
        // into the copy, while the button's fill below still reads the original option.
        if (!(spin->stepEnabled & button.step)) {
            copy.state &= ~QStyle::State_Enabled;
            copy.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        const bool active = opt->activeSubControls & button.control;
        const bool pressed = active && (state & QStyle::State_Sunken);
        if (pressed) {
            copy.state |= QStyle::State_On | QStyle::State_Sunken;
        } else {
            copy.state &= ~QStyle::State_Sunken;
            copy.state |= QStyle::State_Raised;
        }
        const QRect r = proxy->subControlRect(QStyle::CC_SpinBox, opt, button.control, widget);
        // The first match wins. A pressed button in a focused box gets the darkened Highlight, a
        // hovered one the plain Highlight, and a press without focus falls through to the hover
        // colour if the pointer is over it. Otherwise the button shows Base.
        QColor fill = current(opt, QPalette::Base);
        if (pressed && (state & QStyle::State_HasFocus))
            fill = darker(current(opt, QPalette::Highlight), 0.14);
        else if (active && (state & QStyle::State_MouseOver))
            fill = current(opt, QPalette::Highlight);
        painter->fillRect(r, fill);
        // The arrow gets seven pixels less than the button's width: a button 18 wide leaves 11. A
        // button of 8 or fewer leaves at most one, and drawIndicatorArrow then draws nothing.
        copy.rect = QRect(QPoint(r.left() + 3, r.top()), QPoint(r.right() - 4, r.bottom()));
        drawIndicatorArrow(button.arrow, &copy, painter, widget);
    }
    return true;
}

// The complex control as a whole is declined on purpose of the return value alone; this look takes
// part only through drawToolButtonLabel, which paints the icon, arrow and text.
bool VisualStudio2019StylePrivate::drawToolButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

// Fills the groove, then hands the line buttons and the slider to the proxy as separate control
// elements, each with its own rectangle. drawScrollBarAddSubLine and drawScrollBarSlider are this
// look's hooks for them. All the scroll bar hooks here decline when isScrollBarsIgnored() is set,
// so the parts are never mixed with another painting of the bar.
bool VisualStudio2019StylePrivate::drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *scrollBar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (scrollBar == nullptr || q->isScrollBarsIgnored())
        return false;
    const QStyle *proxy = q->proxy();
    const QRect &r = opt->rect;
    const bool horizontal = scrollBar->orientation == Qt::Horizontal;
    painter->fillRect(r, current(opt, QPalette::Shadow));
    const QPen oldPen = painter->pen();
    painter->setPen(current(opt, QPalette::Shadow));
    const QRect subLine = proxy->subControlRect(QStyle::CC_ScrollBar, opt, QStyle::SC_ScrollBarSubLine, widget);
    const QRect addLine = proxy->subControlRect(QStyle::CC_ScrollBar, opt, QStyle::SC_ScrollBarAddLine, widget);
    if (opt->subControls & QStyle::SC_ScrollBarSubLine) {
        const QPoint from = horizontal ? QPoint(r.left() + subLine.width() + 1, r.top())
                                       : QPoint(r.left(), r.top() + subLine.height() + 1);
        painter->drawRect(QRect(from, QPoint(r.right() - 1, r.bottom() - 1)));
    }
    if (opt->subControls & QStyle::SC_ScrollBarAddLine) {
        // The sum reduces to the bar's right edge minus the button's width minus one. With a bar
        // from 0 to 99 and a button from 83 to 99 it gives 81; drawRect's outline reaches one
        // pixel further, to 82, and so ends right beside the button.
        const QPoint to = horizontal ? QPoint(addLine.left() + r.right() - addLine.right() - 2, r.bottom() - 1)
                                     : QPoint(r.right() - 1, addLine.top() + r.bottom() - addLine.bottom() - 2);
        painter->drawRect(QRect(r.topLeft(), to));
    }
    // The pen goes back before the parts are drawn, so they start from the caller's painter state.
    painter->setPen(oldPen);
    // One copy serves all parts and only its rectangle changes. It keeps the original's
    // activeSubControls, from which drawScrollBarSlider learns whether the pointer is on the
    // slider. Empty rectangles are skipped, as a bar too short for a part may yield one.
    QStyleOptionSlider copy = *scrollBar;
    if ((opt->subControls & QStyle::SC_ScrollBarSubLine) && !subLine.isEmpty()) {
        copy.rect = subLine;
        if (horizontal)
            copy.rect.setBottom(copy.rect.bottom() - 1);
        else
            copy.rect.setRight(copy.rect.right() - 1);
        proxy->drawControl(QStyle::CE_ScrollBarSubLine, &copy, painter, widget);
    }
    if ((opt->subControls & QStyle::SC_ScrollBarAddLine) && !addLine.isEmpty()) {
        copy.rect = addLine;
        proxy->drawControl(QStyle::CE_ScrollBarAddLine, &copy, painter, widget);
    }
    if (opt->subControls & QStyle::SC_ScrollBarSlider) {
        copy.rect = proxy->subControlRect(QStyle::CC_ScrollBar, opt, QStyle::SC_ScrollBarSlider, widget);
        if (!copy.rect.isEmpty())
            proxy->drawControl(QStyle::CE_ScrollBarSlider, &copy, painter, widget);
    }
    return true;
}

bool VisualStudio2019StylePrivate::drawMenuBarEmptyArea(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    // eraseRect paints with the painter's background brush. A menu bar that has
    // WA_NoSystemBackground set asks for no background, so its empty area is left alone.
    if (opt == nullptr || !ZvlClassicStyle::inherits(widget, "QMenuBar") || widget->testAttribute(Qt::WA_NoSystemBackground))
        return false;
    painter->eraseRect(opt->rect);
    return true;
}

bool VisualStudio2019StylePrivate::drawMenuBarItem(const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool enabled = opt->state & QStyle::State_Enabled;
    // A disabled item gets no highlight even when it is the selected one.
    if ((opt->state & QStyle::State_Selected) && enabled) {
        painter->fillRect(opt->rect, current(opt, QPalette::Highlight));
        outline(painter, opt->rect, current(opt, QPalette::Dark));
    }
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip | ZvlClassicStyle::mnemonicFlags(proxy, opt, widget);
    const int iconSize = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
    const QPixmap pixmap = item->icon.pixmap(QSize(iconSize, iconSize), painter->device()->devicePixelRatio(),
                                             enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    // An icon replaces the text altogether; the text is reached only when no pixmap could be made.
    if (!pixmap.isNull()) {
        proxy->drawItemPixmap(painter, opt->rect, flags, pixmap);
        return true;
    }
    QString text = item->text;
    // Upper-casing leaves the mnemonic marker in place: "&File" becomes "&FILE" and F is still the
    // underlined letter.
    if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        text = text.toUpper();
    proxy->drawItemText(painter, opt->rect, flags, opt->palette, enabled, text, QPalette::ButtonText);
    return true;
}

// Paints a whole row: separators leave early, other rows get highlight, check mark, icon, label,
// shortcut and submenu arrow in that order, so later parts lie on top. Positions are worked out
// for a left-to-right row and mirrored by visualRect.
bool VisualStudio2019StylePrivate::drawMenuItem(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    // The font, pen, brush and antialiasing change along the way. Every return after this save
    // needs its own restore, as the separator branch has.
    painter->save();
    const QRect &r = opt->rect;
    const Qt::LayoutDirection dir = opt->direction;
    const bool rtl = dir == Qt::RightToLeft;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int m = dpiScaled(5, widget);
        int tw = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            proxy->drawItemText(painter, QRect(QPoint(r.left() + m, r.top()), QPoint(r.right() - m, r.bottom())),
                                Qt::AlignLeft | Qt::AlignVCenter, opt->palette, opt->state & QStyle::State_Enabled,
                                item->text, QPalette::Text);
            tw = item->fontMetrics.horizontalAdvance(item->text) + m;
        }
        // The line leaves room for an icon and for the title, if there is one. With a margin of 5,
        // an icon size of 24 and no text it starts 29 pixels in; a title 40 wide adds 45. In a
        // right-to-left menu the title's width is taken off the right end instead.
        const int y = (r.top() + r.bottom()) / 2;
        const int iconSize = proxy->pixelMetric(QStyle::PM_ToolBarIconSize, opt, widget);
        painter->setPen(current(opt, QPalette::Dark));
        painter->drawLine(r.left() + m + iconSize + (rtl ? 0 : tw), y, r.right() - m - (rtl ? tw : 0), y);
        painter->restore();
        return true;
    }
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool selected = (opt->state & QStyle::State_Selected) && enabled;
    if (selected) {
        painter->fillRect(r, current(opt, QPalette::Highlight));
        outline(painter, r, current(opt, QPalette::Highlight));
    }
    // The row belongs to a combo box if the widget is one or if the style object carries the popup
    // property. In the second case combo is null, so code that needs the widget must test combo
    // and not comboItem.
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    const bool comboItem = combo != nullptr
        || (item->styleObject != nullptr && item->styleObject->property("_q_isComboBoxPopupItem").toBool());
    const bool checked = item->checked;
    // This width also sets where the text begins, at 7 pixels after it. Menus keep at least 20 so
    // that labels line up whether or not a row has an icon; a combo box row without an icon needs
    // no column and starts its text at 7.
    int checkColumn = qMax(item->maxIconWidth, 20);
    if (comboItem) {
        checkColumn = item->icon.isNull() ? 0 : item->maxIconWidth;
    } else {
        // The check area is 14 by 14, centred on the row. In a row from 0 to 23 the centre is 11
        // and the area covers y 5 to 18.
        const int cy = (r.top() + r.bottom()) / 2;
        const QRect check = QStyle::visualRect(dir, r, QRect(QPoint(r.left() + 7, cy - 6), QPoint(r.left() + 20, cy + 7)));
        // The check mark is drawn only for rows without an icon. With an icon, the sunken panel
        // further down shows the checked state.
        if (item->checkType == QStyleOptionMenuItem::NonExclusive && checked && item->icon.isNull()) {
            painter->fillRect(check.adjusted(-1, -1, 1, 1), current(opt, QPalette::Shadow));
            QStyleOptionButton mark;
            // The base class assignment copies the shared part, such as palette and direction, but
            // also the rectangle and state. Those two must therefore be set after it.
            mark.QStyleOption::operator=(*opt);
            mark.rect = check;
            mark.state = opt->state | QStyle::State_On;
            proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        } else if (item->checkType == QStyleOptionMenuItem::Exclusive
                   && (checked || (opt->state & QStyle::State_Sunken))) {
            // Antialiasing smooths the small circle, which is 6 pixels across inside the 14 pixel
            // area. The hint stays on for the rest of the row until the final restore.
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->fillRect(check.adjusted(-1, -1, 1, 1), current(opt, QPalette::Shadow));
            const QPalette::ColorRole role = selected ? QPalette::HighlightedText
                : enabled                             ? QPalette::ButtonText
                                                      : QPalette::Text;
            painter->setBrush(opt->palette.brush(QPalette::Current, role));
            painter->drawEllipse(check.adjusted(4, 4, -4, -4));
        }
    }
    if (!item->icon.isNull()) {
        const QRect iconRect = QStyle::visualRect(dir, r, QRect(QPoint(r.left() + 4, r.top()),
                                                                QPoint(r.left() + checkColumn + 3, r.bottom())));
        const QIcon::Mode mode = selected ? QIcon::Active : enabled ? QIcon::Normal : QIcon::Disabled;
        // Menus use the style's small icon size, while a real combo box supplies its own icon
        // size.
        int side = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        QSize size(side, side);
        if (combo != nullptr)
            size = combo->iconSize();
        if (item->checkType != QStyleOptionMenuItem::NotCheckable && checked) {
            QStyleOptionButton panel;
            panel.QStyleOption::operator=(*opt);
            panel.rect = iconRect;
            panel.state = opt->state | QStyle::State_Sunken;
            proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, painter, widget);
        }
        const QPixmap pixmap = preparePixmap(item->icon, size, mode, checked ? QIcon::On : QIcon::Off, widget);
        // Centring uses the logical size, because the pixmap holds device pixels: an image of 32
        // pixels at ratio 2 counts as 16 and sits 2 in from the edge of a 20 wide column.
        const QSizeF logical = pixmap.deviceIndependentSize();
        const QPointF at(iconRect.left() + (iconRect.width() - logical.width()) / 2.0,
                         iconRect.top() + (iconRect.height() - logical.height()) / 2.0);
        painter->drawPixmap(at, pixmap);
    }
    const QColor textColour = current(opt, selected ? QPalette::HighlightedText : QPalette::Text);
    // In a left-to-right row from 0 to 199 with a column of 20 and 40 reserved for the shortcut,
    // the label runs from 27 to 145. The shortcut's rectangle then begins at 145 and reaches the
    // row's end.
    const QRect textRect = QStyle::visualRect(
        dir, r, QRect(QPoint(r.left() + checkColumn + 7, r.top() + 2), QPoint(r.right() - item->reservedShortcutWidth - 14, r.bottom() - 2)));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip
        | ZvlClassicStyle::mnemonicFlags(proxy, opt, widget);
    // QFontInfo reports the point size of the font really in use. A font set in pixels has no
    // point size of its own, so asking the font itself would give -1.
    QFont font = item->font;
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    QString text = item->text;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // Etched text is for disabled rows that are not selected, and only if the style hint asks for
    // it. The light copy is drawn first, one pixel down and right, so the real text covers it and
    // leaves just an edge.
    const bool etch = !enabled && !(opt->state & QStyle::State_Selected)
        && proxy->styleHint(QStyle::SH_EtchDisabledText, opt, widget);
    auto drawText = [&](const QRect &rect, const QString &part, int partFlags) {
        if (etch) {
            painter->setPen(current(opt, QPalette::Light));
            painter->drawText(rect.translated(1, 1), partFlags, part);
        }
        painter->setPen(textColour);
        painter->drawText(rect, partFlags, part);
    };
    // A tab separates label and shortcut: "Open\tCtrl+O" gives "Ctrl+O" here and is then cut to
    // "Open". Without the cut the label would carry the shortcut a second time.
    if (tab >= 0) {
        const QRect shortcut = QStyle::visualRect(
            dir, r, QRect(QPoint(textRect.right(), textRect.top()), QPoint(r.right(), textRect.bottom())));
        drawText(shortcut, text.mid(tab + 1), flags);
        text = text.left(tab);
    }
    drawText(textRect, text, flags);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow's box is about half the row's height. A row 24 high gives d as 20 and a box of
        // 10 by 10, starting 7 below the top and ending 3 before the right edge.
        const int d = r.height() - 4;
        const int y0 = r.top() + r.height() / 2 - d / 4;
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QStyle::visualRect(dir, r, QRect(QPoint(r.right() - d / 2 - 2, y0), QPoint(r.right() - 3, y0 + d / 2 - 1)));
        // Selection and hover are dropped from the arrow's state. A selected row passes its text
        // colour through the copy's WindowText role instead, leaving the original palette as it
        // was.
        arrow.state = opt->state & QStyle::State_Enabled;
        if (selected)
            arrow.palette.setColor(QPalette::All, QPalette::WindowText, current(opt, QPalette::HighlightedText));
        proxy->drawPrimitive(rtl ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &arrow, painter,
                             widget);
    }
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawToolButtonLabel(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
    if (button == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QRect &r = opt->rect;
    const QIcon::State iconState = (opt->state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    if (ZvlClassicStyle::inherits(widget, "DockWidgetTitleButton")) {
        // The icon is never asked for larger than the button, so it cannot spill over the title
        // bar.
        const QSize size(qMin(button->iconSize.width(), r.width()), qMin(button->iconSize.height(), r.height()));
        const QPixmap pixmap = preparePixmap(button->icon, size, iconMode(opt), iconState, widget);
        proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        return true;
    }
    if (ZvlClassicStyle::inherits(widget, "QDockWidgetTitleButton")) {
        const QIcon::Mode mode = iconMode(opt);
        QImage image = button->icon.pixmap(button->iconSize, widget->devicePixelRatio(), mode, iconState).toImage();
        // ARGB32 stores one QRgb per pixel, which the cast of the scan line below requires.
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QRgb replacement = mode == QIcon::Active ? QColor(Qt::white).rgba() : QColor(Qt::lightGray).rgba();
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Only fully opaque black is replaced, by white while the button is hovered and by
                // light gray otherwise. Partly transparent or coloured pixels keep their value, so
                // a glyph in another colour comes through unchanged.
                if (line[x] == QColor(Qt::black).rgba())
                    line[x] = replacement;
            }
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        const QSize target(qMin(button->iconSize.width(), r.width()) + dpiScaled(2, widget),
                           qMin(button->iconSize.height(), r.height()) + dpiScaled(2, widget));
        // The comparison is made in logical pixels and the scaling in device pixels. For a target
        // of 18 at ratio 2 the image is scaled to 36 pixels; setting the ratio again makes it show
        // as 18.
        const qreal ratio = pixmap.devicePixelRatio();
        if (pixmap.width() / ratio < target.width() || pixmap.height() / ratio < target.height()) {
            pixmap = pixmap.scaled(target * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(ratio);
        }
        proxy->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        return true;
    }
    const int mnemonic = ZvlClassicStyle::mnemonicFlags(proxy, opt, widget);
    const bool hasArrow = button->features & QStyleOptionToolButton::Arrow;
    // Text alone is drawn if the style asks for it, or if there is neither arrow nor icon to show,
    // whatever the button style says.
    if ((!hasArrow && button->icon.isNull() && !button->text.isEmpty())
        || button->toolButtonStyle == Qt::ToolButtonTextOnly) {
        painter->save();
        painter->setFont(button->font);
        proxy->drawItemText(painter, r, Qt::AlignCenter | mnemonic, opt->palette, opt->state & QStyle::State_Enabled,
                            button->text, QPalette::ButtonText);
        painter->restore();
        return true;
    }
    QPixmap pixmap;
    if (!button->icon.isNull()) {
        const int side = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        pixmap = preparePixmap(button->icon, QSize(qMin(side, r.width()), qMin(side, r.height())), iconMode(opt),
                               iconState, widget);
    }
    // The Arrow feature takes precedence over an icon. Left is the starting value, so it also
    // serves any arrow type not listed in the switch.
    auto drawImage = [&](const QRect &area) {
        if (hasArrow) {
            QStyle::PrimitiveElement pe = QStyle::PE_IndicatorArrowLeft;
            switch (button->arrowType) {
            case Qt::UpArrow: pe = QStyle::PE_IndicatorArrowUp; break;
            case Qt::DownArrow: pe = QStyle::PE_IndicatorArrowDown; break;
            case Qt::RightArrow: pe = QStyle::PE_IndicatorArrowRight; break;
            default: break;
            }
            drawIndicatorArrow(pe, opt, painter, widget);
        } else if (!pixmap.isNull()) {
            proxy->drawItemPixmap(painter, area, Qt::AlignCenter, pixmap);
        }
    };
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly) {
        drawImage(r);
        return true;
    }
    // Without a pixmap this is Qt's default QSize of -1 by -1, not zero, so text beside the
    // missing icon starts 7 pixels in.
    const QSize iconSize = pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
    QRect imageArea = r;
    QRect textArea = r;
    int textFlags;
    if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        // With a 16 pixel icon the image takes the upper 22 rows and the text starts 21 below the
        // top; beside the icon, the image takes 24 columns and the text follows at 24.
        imageArea.setHeight(iconSize.height() + 6);
        textArea.adjust(0, iconSize.height() + 5, 0, -1);
        textFlags = Qt::AlignCenter | mnemonic;
    } else {
        imageArea.setWidth(iconSize.width() + 8);
        textArea.setLeft(r.left() + iconSize.width() + 8);
        textFlags = Qt::AlignLeft | Qt::AlignVCenter | mnemonic;
    }
    drawImage(QStyle::visualRect(opt->direction, r, imageArea));
    painter->save();
    painter->setFont(button->font);
    proxy->drawItemText(painter, QStyle::visualRect(opt->direction, r, textArea), textFlags, opt->palette,
                        opt->state & QStyle::State_Enabled, button->text, QPalette::ButtonText);
    painter->restore();
    return true;
}

bool VisualStudio2019StylePrivate::drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    const QRect &r = opt->rect;
    const QColor dark = current(opt, QPalette::Dark);
    // Three rows from the bottom, each one square shorter.
    for (int row = 0; row < 3; ++row) {
        // Squares of 2 pixels are set 4 apart, counted from the bottom right corner, which makes
        // six in a triangle. With the right edge at 15 the bottom row's squares start at x 12, 8
        // and 4.
        for (int column = 0; column < 3 - row; ++column)
            painter->fillRect(QRect(r.right() - 3 - 4 * column, r.bottom() - 3 - 4 * row, 2, 2), dark);
    }
    return true;
}

bool VisualStudio2019StylePrivate::drawToolBar(const QStyleOption *opt, QPainter *, const QWidget *widget) const
{
    // For a DockToolBar this claims the work without painting anything, which leaves its
    // background bare. Other tool bars are declined.
    return qstyleoption_cast<const QStyleOptionToolBar *>(opt) != nullptr && ZvlClassicStyle::inherits(widget, "DockToolBar");
}

bool VisualStudio2019StylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt,
                                                           QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *scrollBar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (scrollBar == nullptr || q->isScrollBarsIgnored())
        return false;
    const bool add = ce == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement pe;
    if (scrollBar->orientation == Qt::Horizontal) {
        // Adding moves right in a left-to-right layout and left in a mirrored one. Comparing the
        // two flags covers all four cases: add with right-to-left compares true to false and gives
        // the left arrow, subtract with right-to-left gives the right one.
        const bool forward = add == (opt->direction != Qt::RightToLeft);
        pe = forward ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        pe = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    q->proxy()->drawPrimitive(pe, opt, painter, widget);
    return true;
}

bool VisualStudio2019StylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *,
                                                           QPainter *, const QWidget *) const
{
    Q_Q(const CommonStyle);
    // The pages need no painting because drawScrollBar has already filled the whole groove.
    // Returning true keeps another page background from being drawn over it.
    return !q->isScrollBarsIgnored();
}

bool VisualStudio2019StylePrivate::drawScrollBarSlider(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *) const
{
    Q_Q(const CommonStyle);
    const auto *scrollBar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (scrollBar == nullptr || q->isScrollBarsIgnored())
        return false;
    QRect r = opt->rect;
    if (r.isEmpty())
        return true;
    // The slider is thinned to the middle half of the bar: at a thickness of 16, a quarter is
    // taken from each side and 8 remain.
    if (scrollBar->orientation == Qt::Horizontal)
        r.adjust(0, r.height() / 4, 0, -r.height() / 4);
    else
        r.adjust(r.width() / 4, 0, -r.width() / 4, 0);
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool active = scrollBar->activeSubControls & QStyle::SC_ScrollBarSlider;
    QColor fill = current(opt, QPalette::Light);
    // An idle or disabled slider stays Light. Hovering turns it to Mid and dragging to Dark, but
    // only while the slider itself is the active part, so pressing a line button does not change
    // it.
    if (active && enabled)
        fill = current(opt, (opt->state & QStyle::State_Sunken) ? QPalette::Dark : QPalette::Mid);
    painter->fillRect(r, fill);
    return true;
}
