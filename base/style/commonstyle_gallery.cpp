// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"

#include <paintinghelpers.h>
#include <stylehelper.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

// A ribbon gallery's items, frame and buttons, and the grip that resizes
// the ribbon's popup menus.

using ZvlRibbonStyle::isOption;

// Draws a caption for a separator and hands other items to drawGalleryItem. A null argument, a
// foreign type or a version of 100 or below also gives true with nothing painted, whereas the
// frame and button methods below answer false in such cases.
bool CommonStylePrivate::drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr || opt->type != RibbonGalleryItemStyleOption::Type || opt->version <= 100)
        return true;
    const auto *item = static_cast<const RibbonGalleryItemStyleOption *>(opt);
    if (!item->separator) {
        drawGalleryItem(item, painter, widget);
        return true;
    }
    // A group caption across the gallery.
    const QRect &r = opt->rect;
    painter->fillRect(r, ZvlStylePaintHelpers::darkBackground(opt->palette));
    // bottom() is the last row inside the rectangle, so the line lies one row above it: with top 0
    // and height 20 it covers y 18, and row 19 keeps the background.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1),
                      ZvlStylePaintHelpers::outlineMidlight(opt->palette));
    // drawItemText picks its pen colour from a palette role, so the caption's colour travels in
    // the WindowText entry of a copy and the option's palette stays untouched.
    QPalette pal = opt->palette;
    pal.setColor(QPalette::WindowText, textGalleryItem(opt->palette));
    const QFont oldFont = painter->font();
    QFont bold = oldFont;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    q->proxy()->drawItemText(painter, r.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, pal, true,
                                 item->caption, QPalette::WindowText);
    // The painter belongs to the caller, so the bold face must not outlast the caption.
    painter->setFont(oldFont);
    return true;
}

// Paints the highlight first and the icon over it. A disabled item gets no highlight, even when it
// is checked or pressed.
void CommonStylePrivate::drawGalleryItem(const RibbonGalleryItemStyleOption *opt, QPainter *painter,
                                         const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return;
    const QStyle::State state = opt->state;
    if ((state & QStyle::State_Enabled)
        && (state & (QStyle::State_MouseOver | QStyle::State_On | QStyle::State_Sunken))) {
        // A checked item away from the mouse shows the hover colours.
        const bool pressed = state & QStyle::State_Sunken;
        // Only Sunken selects the pressed colours, so a checked item that is also held down looks
        // pressed. The third argument separates the fill from the border colour.
        painter->fillRect(opt->rect, buttonHighlightColor(opt->palette, pressed, false, nullptr));
        const QBrush oldBrush = painter->brush();
        ZvlPen pen(painter, buttonHighlightColor(opt->palette, pressed, true, nullptr), 1);
        // Without a brush the outline leaves the highlight just filled in place.
        painter->setBrush(Qt::NoBrush);
        zvl_drawRect(painter, opt->rect);
        painter->setBrush(oldBrush);
    }
    // The margins shrink the icon's area only, as the highlight covers the whole rectangle. Mode
    // and state are fixed, so hover, check and disabled states do not choose another pixmap.
    opt->icon.paint(painter, opt->rect.marginsRemoved(opt->itemMargins), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// False means the option or painter was unusable. True can also mean that nothing was painted, as
// for a frame outside a menu that lacks the Flat feature.
bool CommonStylePrivate::drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (!isOption(opt, QStyleOption::SO_Frame, 1) || painter == nullptr)
        return false;
    const auto *frame = static_cast<const QStyleOptionFrame *>(opt);
    // Only the direct parent is looked at, so a gallery nested deeper inside a menu takes the
    // normal branch.
    if (const auto *menu = widget != nullptr ? qobject_cast<const QMenu *>(widget->parentWidget()) : nullptr) {
        // Inside a popup the gallery takes the menu's colours.
        painter->fillRect(opt->rect, darkBackgroundLight(menu->palette()).lighter(150));
        return true;
    }
    if (frame->features & QStyleOptionFrame::Flat) {
        const bool hot = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
        const QRgb base = opt->palette.color(QPalette::Base).rgb();
        // Hovering an enabled frame lowers the darkening factor from 0.03 to 0.01.
        painter->fillRect(opt->rect, QColor::fromRgb(StyleHelper::colorMakeDarker(base, hot ? 0.01 : 0.03)));
        // The line width acts as a switch: any positive value gives an outline with a pen of width
        // 1.
        if (frame->lineWidth > 0) {
            const QBrush oldBrush = painter->brush();
            ZvlPen pen(painter, ZvlStylePaintHelpers::outlineMidlight(opt->palette), 1);
            painter->setBrush(Qt::NoBrush);
            zvl_drawRect(painter, opt->rect);
            painter->setBrush(oldBrush);
        }
    }
    return true;
}

// Each false return comes before the first paint call, so a refused button leaves the painter's
// surface as it was.
bool CommonStylePrivate::drawRibbonGalleryButton(const QStyleOptionComplex *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isOption(opt, QStyleOption::SO_ToolButton, 1) || painter == nullptr || widget == nullptr)
        return false;
    // Which of the three buttons this is, the gallery tells by a property.
    const QStyle *proxy = q->proxy();
    // SP_CustomBase stands for "no property set" and ends in a null icon and a false return. If
    // several properties are set, the first one tested wins.
    QStyle::StandardPixmap sp = QStyle::SP_CustomBase;
    if (widget->property("PopupButtonGallery").toBool())
        sp = QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu);
    else if (widget->property("ScrollUpButtonGallery").toBool())
        sp = QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowUp);
    else if (widget->property("ScrollDownButtonGallery").toBool())
        sp = QStyle::StandardPixmap(CommonStyle::SP_RibbonShadedArrowDown);
    const QIcon icon = sp == QStyle::SP_CustomBase ? QIcon() : proxy->standardIcon(sp, opt, widget);
    if (icon.isNull())
        return false;

    const QRect &r = opt->rect;
    ZvlRibbonStyle::paintRect(painter, r, ZvlStylePaintHelpers::darkBackground(opt->palette),
                              ZvlStylePaintHelpers::outlineMidlight(opt->palette));
    // The highlight goes between the base and the icon, since it would otherwise be painted over
    // or cover the arrow.
    drawHighlightButton(opt, painter, widget);
    // The icon is a square fitted to the shorter side: a button of 20 by 30 with a scaled inset of
    // 2 gives 20 - 4 = 16.
    const int s = std::min(r.height(), r.width()) - 2 * dpiScaled(2, widget);
    const QPen oldPen = painter->pen();
    painter->setPen(opt->palette.color(QPalette::Text));
    icon.paint(painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(s, s), r), Qt::AlignCenter,
               QIcon::Normal, QIcon::Off);
    painter->setPen(oldPen);
    return true;
}

// Returns true even when it rejects the option and paints nothing.
bool CommonStylePrivate::drawOfficePopupSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isOption(opt, QStyleOption::SO_SizeGrip, 1) || painter == nullptr)
        return true;
    const QRect &rect = opt->rect;
    painter->fillRect(rect, opt->palette.brush(QPalette::Button));
    // Six dots in a triangle towards the bottom-right corner.
    const int r = rect.right();
    const int b = rect.bottom();
    const QBrush dot = opt->palette.brush(QPalette::Midlight);
    // Each row has one dot fewer than the row below it. With right and bottom at 15, the lowest
    // row has dots at x 12, 8 and 4 with y 12, and the top row has a single one at x 12, y 4. A
    // step of 4 leaves gaps of 2 between dots.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3 - row; ++col)
            painter->fillRect(QRect(r - 3 - 4 * col, b - 3 - 4 * row, 2, 2), dot);
    }
    return true;
}
