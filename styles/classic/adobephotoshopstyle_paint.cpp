// SPDX-License-Identifier: MIT
// How the Photoshop look paints buttons, indicators, frames, scroll bar parts
// and item views: flat fills from the option's palette, one-pixel outlines
// and small rounded corners; the theme's colours come from its configuration.
#include "adobephotoshopstyle.h"
#include "adobephotoshopstyle_p.h"
#include "officestyle_p.h"

#include <paintinghelpers.h>
#include <stylehelper.h>
#include <zarveldpi.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdrawutil.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

using ZvlClassicStyle::thinPen;

namespace
{
// Keyboard focus shows only after keyboard navigation.
bool showsKeyboardFocus(const QStyleOption *opt)
{
    return (opt->state & QStyle::State_HasFocus) && (opt->state & QStyle::State_KeyboardFocusChange);
}

// The fill shared by the check box and the radio button.
QBrush indicatorBrush(const QStyleOption *opt)
{
    // The order of these tests decides the look. Disabled wins over every other state, and Sunken
    // is tested before On, so a checked box that is held down shows the Light fill and turns to
    // ButtonText only on release.
    const QPalette &pal = opt->palette;
    if (!(opt->state & QStyle::State_Enabled))
        return pal.brush(QPalette::Window);
    if (opt->state & QStyle::State_Sunken)
        return pal.brush(QPalette::Light);
    if (opt->state & QStyle::State_On)
        return pal.brush(QPalette::ButtonText);
    // An unchecked indicator at rest is a brighter Light: lighter(126) multiplies the HSV value by
    // 1.26, so a value of 100 becomes 126.
    return pal.color(QPalette::Light).lighter(126);
}

// The colour of an image's most opaque pixel: the ink it is drawn in.
QColor inkOf(const QPixmap &pixmap)
{
    // The conversion matters because pixmaps are often stored with premultiplied alpha. Reading
    // such pixels directly would make half-transparent ink look darker than it is.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The strict comparison keeps the first of several equally opaque pixels. An empty or
            // fully transparent image never replaces the initial 0, so the result is black.
            if (qAlpha(pixel) > qAlpha(ink))
                ink = pixel;
        }
    }
    return QColor::fromRgb(qRed(ink), qGreen(ink), qBlue(ink));
}

QColor indicatorEdge(const QStyleOption *opt)
{
    const QPalette &pal = opt->palette;
    // Pressing and keyboard focus give the same Highlight edge, and neither depends on the
    // indicator being checked.
    if ((opt->state & QStyle::State_Sunken) || showsKeyboardFocus(opt))
        return pal.color(QPalette::Highlight);
    return pal.color(QPalette::Window).lighter(110);
}
} // namespace

QColor AdobePhotoshopStylePrivate::blendColor(const QColor &a, const QColor &b, int percent)
{
    // The percent is the weight of the first colour and has to stay within 0 to 100. Both products
    // are truncated separately, so mixing can lose one step: 255 with 255 at 90 percent gives 229
    // + 25 = 254.
    const auto mix = [percent](int x, int y) { return x * percent / 100 + y * (100 - percent) / 100; };
    QColor color = QColor::fromRgb(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                                   a.alpha());
    // The mix is done in RGB and then returned in the first colour's own spec. An invalid first
    // colour falls back to Rgb, because converting to the Invalid spec would yield an invalid
    // colour.
    return color.convertTo(a.spec() == QColor::Invalid ? QColor::Rgb : a.spec());
}

// Buttons

bool AdobePhotoshopStylePrivate::drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    // False is returned only for a missing option or painter. True also covers the cases below
    // where a button deliberately shows nothing, so the result does not tell whether something was
    // painted.
    if (opt == nullptr || painter == nullptr)
        return false;
    // The MDI area's buttons show only while pressed or hovered.
    if (ZvlClassicStyle::inherits(widget, "QMdiArea") && !(opt->state & (QStyle::State_Sunken | QStyle::State_MouseOver)))
        return true;
    const QPalette &pal = opt->palette;
    const QColor highlight = pal.color(QPalette::Highlight);
    const bool active = opt->state & (QStyle::State_Sunken | QStyle::State_On);
    // The cast gives null for an option of another type, such as a tool button's. Such a button
    // counts as neither flat nor default and goes through the plain panel path.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
    const bool flat = button != nullptr && (button->features & QStyleOptionButton::Flat);
    const bool isDefault = button != nullptr && (button->features & QStyleOptionButton::DefaultButton)
        && (opt->state & QStyle::State_Enabled);
    // Each exit after this save needs its own restore, including the two early returns for flat
    // buttons.
    painter->save();
    QColor base;
    QColor edge;
    if (isDefault) {
        if (flat && !active) {
            // A flat default button shows only an outline with clipped corners.
            const QRect &r = opt->rect;
            painter->setPen(QColor(0, 0, 0));
            // In a rectangle of 20 by 10 at the origin, right is 19 and bottom is 9. The
            // horizontal lines run from x 2 to 17 at y 1 and y 8, and the vertical ones from y 3
            // to 6 at x 0 and x 19.
            const QLine lines[] = {
                QLine(r.left() + 2, r.top() + 1, r.right() - 2, r.top() + 1),
                QLine(r.left(), r.top() + 3, r.left(), r.bottom() - 3),
                QLine(r.right(), r.top() + 3, r.right(), r.bottom() - 3),
                QLine(r.left() + 2, r.bottom() - 1, r.right() - 2, r.bottom() - 1),
            };
            painter->drawLines(lines, 4);
            // One dot per corner joins the shortened lines. In the 20 by 10 example the dots are
            // at (1, 2), (18, 2), (1, 7) and (18, 7).
            const QPoint points[] = { QPoint(r.right() - 1, r.bottom() - 2), QPoint(r.right() - 1, r.top() + 2),
                                      QPoint(r.left() + 1, r.bottom() - 2), QPoint(r.left() + 1, r.top() + 2) };
            painter->drawPoints(points, 4);
            painter->restore();
            return true;
        }
        // The default button keeps 90 percent of the Button colour and takes 10 percent of a
        // lightened highlight, so it is tinted only slightly; its edge carries the full highlight.
        base = blendColor(pal.color(QPalette::Button), highlight.lighter(130), 90);
        edge = highlight;
    } else {
        // A flat button gets a panel only while pressed or checked. Hovering alone does not bring
        // one up.
        if (flat && !active) {
            painter->restore();
            return true;
        }
        base = pal.color(QPalette::Button);
        edge = showsKeyboardFocus(opt) ? highlight : pal.color(QPalette::Mid);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool hover = opt->state & QStyle::State_MouseOver;
    QColor fill = base;
    if (!(opt->state & QStyle::State_Enabled)) {
        // A factor below 100 makes lighter() darken: 80 turns an HSV value of 100 into 80.
        // Disabled is tested first, so a disabled button shows neither a pressed nor a hover fill.
        edge = edge.lighter(80);
    } else if (active) {
        // The darkening is relative to the base chosen above: 150 divides the HSV value by 1.5,
        // while the hover fill below divides it by 1.2. Pressed or checked buttons do not change
        // further under the mouse.
        fill = base.darker(150);
    } else if (ZvlClassicStyle::inherits(widget, "QDockWidgetTitleButton")
               && (theme == AdobePhotoshopStyle::DarkGray || theme == AdobePhotoshopStyle::Black)) {
        // In these two themes a hovered dock title button takes the highlight. This branch also
        // catches the button when it is not hovered and leaves the base fill as it is.
        if (hover)
            fill = highlight;
    } else if (hover) {
        fill = base.darker(120);
    }
    painter->setBrush(fill);
    const QPen pen = thinPen(edge);
    painter->setPen(pen);
    // Push buttons are pills; everything else has small rounded corners.
    const qreal radius = ZvlClassicStyle::inherits(widget, "QPushButton") ? opt->rect.height() / 2.0 : 2.0;
    // The rectangle is adjusted for the same pen that draws the outline, so both must change
    // together. A push button 24 pixels high gets a radius of 12, which makes its ends half
    // circles.
    painter->drawRoundedRect(zvl_adjustRectF(pen, QRectF(opt->rect)), radius, radius);
    painter->restore();
    return true;
}

// Tool buttons add only two reasons to show nothing and leave the painting to the command button
// panel.
bool AdobePhotoshopStylePrivate::drawPanelButtonTool(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    // A disabled auto-raise button is left without a panel unless it is checked, so that the
    // checked state stays visible even when disabled.
    if ((opt->state & QStyle::State_AutoRaise) && !(opt->state & (QStyle::State_Enabled | QStyle::State_On)))
        return true;
    if (ZvlClassicStyle::inherits(widget, "QDockWidgetTitleButton") && !(opt->state & QStyle::State_MouseOver))
        return true;
    // The call goes through the proxy rather than straight to drawPanelButtonCommand, so that a
    // proxy style's override of the command panel also reaches tool buttons.
    q->proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, opt, painter, widget);
    return true;
}

// Draws a three pixel ring that follows the button's own corner shape: a pill for push buttons,
// small corners plus a translucent fill for the rest.
bool AdobePhotoshopStylePrivate::drawFrameFocusRect(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(opt);
    if (focus == nullptr || painter == nullptr)
        return false;
    // Focus reached without the keyboard is reported as handled with nothing painted.
    if (!(opt->state & QStyle::State_KeyboardFocusChange))
        return true;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(Qt::TransparentMode);
    QColor color = focus->backgroundColor;
    // An option without a valid background colour falls back to the painter's background, so the
    // ring has a colour in either case.
    if (!color.isValid())
        color = painter->background().color();
    // The pen has to be built before the alpha is lowered below. It keeps the colour at its
    // original opacity, while the gradient uses the faint version.
    const QPen pen(QBrush(color), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    qreal radius = 2.0;
    if (ZvlClassicStyle::inherits(widget, "QPushButton")) {
        radius = opt->rect.height() / 2.0;
    } else {
        // An alpha of 50 out of 255 leaves the contents readable under the fill. The lighter and
        // darker variants made from this colour keep that alpha.
        color.setAlpha(50);
        QLinearGradient gradient(opt->rect.topLeft(), opt->rect.bottomLeft());
        gradient.setColorAt(0, zvl_isColorLight(color) ? color.darker(200) : color.lighter(150));
        gradient.setColorAt(1, color);
        painter->setBrush(gradient);
    }
    painter->drawRoundedRect(zvl_adjustRectF(pen, QRectF(opt->rect)), radius, radius);
    painter->restore();
    return true;
}

// Check indicators

bool AdobePhotoshopStylePrivate::drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel of offset puts one-pixel lines given in whole coordinates onto pixel centres.
    // Without it antialiasing would smear each line over two pixels.
    painter->translate(0.5, 0.5);
    const QRect &r = opt->rect;
    // One pixel is left free on each side. An option rectangle of 13 by 13 at the origin gives
    // corners (1, 1) and (11, 11).
    const QRect box(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 1));
    painter->setBrush(indicatorBrush(opt));
    painter->setPen(indicatorEdge(opt));
    painter->drawRoundedRect(box, 2, 2);

    const QColor mark = opt->palette.color(QPalette::Base).darker(120);
    // The inset of the mark grows with the box. For the 13 pixel indicator it is 11 * 0.13 + 1 =
    // 2.43, so the partial mark below spans 3.43 to 8.57.
    const qreal d = (r.right() - box.left()) * 0.13 + 1;
    // The partial state is tested before On, so an option carrying both flags shows the square and
    // not the tick.
    if (opt->state & QStyle::State_NoChange) {
        QLinearGradient gradient(QPointF(0, box.top()), QPointF(0, box.bottom()));
        // The square is the tick's colour at rising opacity, 80 at the top and 140 at the bottom,
        // inside an edge of 180.
        QColor from = mark;
        from.setAlpha(80);
        QColor to = mark;
        to.setAlpha(140);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter->setBrush(gradient);
        QColor edge = mark;
        edge.setAlpha(180);
        painter->setPen(QPen(QBrush(edge), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawRect(QRectF(QPointF(box.left() + d, box.top() + d), QPointF(box.right() - d, box.bottom() - d)));
    } else if (opt->state & QStyle::State_On) {
        ZvlClassicStyle::drawCheckMark(painter, box.topLeft(), r.bottom() - box.top(), d, mark, widget);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter,
                                                          const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    painter->save();
    painter->setBrush(indicatorBrush(opt));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect &r = opt->rect;
    // The integer division keeps the centre on a whole coordinate, which the radius below relies
    // on.
    const QPointF centre((r.left() + r.right()) / 2 + 1, (r.top() + r.bottom()) / 2 + 1);
    const int w = r.right() - r.left();
    // The parity term makes the radius end in .5 for odd and even widths alike, so with a whole
    // centre the outline's extremes fall on pixel centres. A width of 13 gives w = 12 and a radius
    // of 5.5; a width of 14 gives w = 13 and 6.5. Only the width counts, not the height.
    const qreal radius = (w + (w + 2) % 2 + 1) * 0.5 - 1;
    painter->setPen(indicatorEdge(opt));
    painter->drawEllipse(centre, radius, radius);
    if (opt->state & QStyle::State_On) {
        const QColor mark = opt->palette.color(QPalette::Base).darker(120);
        painter->setPen(mark);
        painter->setBrush(mark);
        // The dot scales with the ring: a radius of 5.5 gives a dot of about 2.37.
        painter->drawEllipse(centre, radius / 2.32, radius / 2.32);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    return ZvlClassicStyle::drawViewItemCheck(q->proxy(), opt, painter, widget, true);
}

// Takes the mark from the style's pixmaps, recolours it if it would be hard to see, and centres it
// in the option's rectangle.
bool AdobePhotoshopStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter,
                                                            const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const bool enabled = opt->state & QStyle::State_Enabled;
    QPixmap mark = standardPixmap(QStringLiteral("Image_MenuCheckMark"), enabled ? Black : Gray, widget);
    // With no image there is nothing to measure or tint, so the mark is skipped and still reported
    // as handled.
    if (mark.isNull())
        return true;
    // The image's grey all but vanishes into the highlight of a hovered
    // item, and into the light menus of the DarkGray theme: there the mark
    // takes the item's text colour instead.
    const bool selected = enabled && (opt->state & QStyle::State_Selected);
    // This is the colour the mark is expected to lie on. It is taken from the palette and not read
    // back from the painter.
    const QColor under = opt->palette.color(selected ? QPalette::Highlight : QPalette::Base);
    // The short circuit keeps the pixel scan in inkOf to enabled items that are not selected.
    // Disabled marks are not recoloured.
    if (selected || (enabled && ZvlClassicStyle::contrastRatio(inkOf(mark), under) < 3.0)) {
        QPixmap tinted(mark.size());
        // The new pixmap has the same number of device pixels, so it needs the same ratio too;
        // otherwise the mark would come out twice as large at a ratio of 2.
        tinted.setDevicePixelRatio(mark.devicePixelRatio());
        tinted.fill(Qt::transparent);
        QPainter tint(&tinted);
        tint.drawPixmap(0, 0, mark);
        // SourceIn replaces the colour but multiplies by the alpha already there, so the mark
        // keeps its shape and smooth edges. The mark must therefore be drawn first, onto a
        // transparent pixmap.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The size is in device pixels while the painter works in logical ones. At a ratio above 1
        // the rectangle reaches past the pixmap and is clipped, so the mark is still fully
        // covered.
        tint.fillRect(QRect(QPoint(0, 0), mark.size()),
                      opt->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Painting has to end before the pixmap is assigned, as it should not be shared while a
        // painter is active on it.
        tint.end();
        mark = tinted;
    }
    const QSizeF size = mark.deviceIndependentSize();
    const QRect &r = opt->rect;
    // Rounding up keeps the offset whole: a 16 pixel mark in a 21 pixel rectangle has 2.5 pixels
    // on each side and starts at 3.
    const QPointF topLeft(r.left() + std::ceil((r.width() - size.width()) / 2.0),
                          r.top() + std::ceil((r.height() - size.height()) / 2.0));
    // Only this hint changes, so it alone is remembered and put back instead of saving the whole
    // painter.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(topLeft, mark);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

// Arrows and tree branches

bool AdobePhotoshopStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt,
                                                    QPainter *painter, const QWidget *widget) const
{
    return ZvlClassicStyle::drawArrowOutsideMenus(this, pe, opt, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawIndicatorBranch(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    return ZvlClassicStyle::drawBranchArrow(this, opt, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *opt, QPainter *painter,
                                                          const QWidget *widget) const
{
    // A header option is required for its sort indicator. A wrong or missing option is reported as
    // handled here, unlike in most painters of this class.
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt);
    if (header == nullptr || painter == nullptr)
        return true;
    // The arrow pixmaps come in four sizes: the scaled size takes the one
    // that fits.
    QSize size = zvl_DPIScaled(QSize(9, 9), widget);
    // The thresholds are tested from the largest down, so a scaled width of 14 takes 13 and one of
    // 20 takes 18. A width below 11 stays as scaled.
    if (size.width() >= 18)
        size = QSize(18, 18);
    else if (size.width() >= 13)
        size = QSize(13, 13);
    else if (size.width() >= 11)
        size = QSize(11, 11);
    const QPoint centre = opt->rect.center();
    QStyleOption arrow;
    // Only the common part of the option is copied, with state, palette and direction. The
    // rectangle is then replaced by the arrow's own.
    static_cast<QStyleOption &>(arrow) = *opt;
    // The arrow sits one pixel above the middle. With a centre of (50, 10) and a size of 9 it
    // starts at (46, 5).
    arrow.rect = QRect(QPoint(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2 - 1), size);
    // An unsorted section matches neither test and gets no arrow.
    if (header->sortIndicator == QStyleOptionHeader::SortUp)
        drawIndicatorArrow(QStyle::PE_IndicatorArrowUp, &arrow, painter, widget);
    else if (header->sortIndicator == QStyleOptionHeader::SortDown)
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    return true;
}

// Tool bars

bool AdobePhotoshopStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter,
                                                            const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QColor dot = opt->palette.color(QPalette::Light).lighter(126);
    const QPoint c = opt->rect.center();
    if (opt->state & QStyle::State_Horizontal) {
        // Nine rows, each one pixel high and four wide, reach from 8 pixels above the centre to 8
        // below. The length is fixed and does not follow the rectangle.
        for (int y = c.y() - 8; y <= c.y() + 8; y += 2) {
            painter->fillRect(QRect(c.x() - 2, y, 2, 1), dot);
            painter->fillRect(QRect(c.x(), y, 2, 1), dot);
        }
    } else {
        for (int x = c.x() - 8; x <= c.x() + 10; x += 2) {
            painter->fillRect(QRect(x, c.y() - 2, 1, 2), dot);
            painter->fillRect(QRect(x, c.y(), 1, 2), dot);
        }
    }
    return true;
}

bool AdobePhotoshopStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                                               const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QRect &r = opt->rect;
    const QColor window = opt->palette.color(QPalette::Window);
    // The state describes the tool bar, so a horizontal bar gets an upright line. In a separator 6
    // pixels wide it stands 3 pixels from the left.
    if (opt->state & QStyle::State_Horizontal) {
        const int x = r.left() + r.width() / 2;
        painter->fillRect(QRect(x, r.top(), 1, r.height()), window.darker(138));
    } else {
        const int y = r.top() + r.height() / 2;
        painter->fillRect(QRect(r.left(), y, r.width(), 1), window.darker(110));
    }
    return true;
}

// Line edits, frames and panels

bool AdobePhotoshopStylePrivate::drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const bool focus = opt->state & QStyle::State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    QColor edge = pal.color(QPalette::Highlight);
    // Focus wins over the enabled state. Without it the edge is Mid, or Light for a disabled
    // field.
    if (!focus)
        edge = pal.color(opt->state & QStyle::State_Enabled ? QPalette::Mid : QPalette::Light);
    painter->setPen(edge);
    painter->setBrush(pal.brush(QPalette::Base));
    // The width and height shrink by one because of the half pixel shift above: a field 100 pixels
    // wide gets an outline centred on 0.5 and 99.5, just inside its rectangle.
    painter->drawRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), 2, 2);
    if (focus) {
        QColor glow = pal.color(QPalette::Highlight);
        glow.setAlpha(40);
        painter->setPen(glow);
        // The faint second ring lies one pixel inside the edge on each side. In a field 100 wide
        // the edge spans 0 to 99 and the ring 1 to 98, before the shift.
        painter->drawRoundedRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 3, r.height() - 3), 1.7, 1.7);
    }
    painter->restore();
    return true;
}

// Paints nothing itself. It returns true only for a widget whose direct parent is a combo box, and
// false for any other widget or none.
bool AdobePhotoshopStylePrivate::drawPanelLineEdit(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    // A combo box paints its own edit field.
    return widget != nullptr && qobject_cast<const QComboBox *>(widget->parentWidget()) != nullptr;
}

bool AdobePhotoshopStylePrivate::drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    if (frame == nullptr || painter == nullptr)
        return false;
    const QRect &r = opt->rect;
    // A flat group box gets a single line one pixel below its top in place of the frame.
    if (frame->features & QStyleOptionFrame::Flat) {
        // Sunken: the shade line's Light pen.
        zvlDrawShadeLine(painter, r.left(), r.top() + 1, r.right() + 1, r.top() + 1, opt->palette, true,
                         frame->lineWidth, frame->midLineWidth);
        return true;
    }
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    painter->setPen(opt->palette.color(QPalette::Light));
    painter->setBrush(Qt::NoBrush);
    // An outline drawn without antialiasing covers one pixel more than its rectangle. For a box
    // 100 wide the rectangle ends at 97 and the line at 98, which leaves the last column free, and
    // likewise the last row.
    painter->drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 2, r.bottom() - 2)));
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
    return true;
}

bool AdobePhotoshopStylePrivate::drawFrameWindow(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    if (frame == nullptr || painter == nullptr)
        return false;
    // Options of version 101 or above are left to the base class; the rings below are for lower
    // versions.
    if (frame->version >= 101)
        return CommonStylePrivate::drawFrameWindow(opt, painter, widget);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // Three rings, each just inside the one before: insetting a ring's centre
    // line by the next pen's half width alone would lay the 3 pixel ring over
    // the first and the last ring inside the middle one.
    QRectF outer(opt->rect);
    const std::pair<qreal, QPalette::ColorRole> rings[] = { { 1.0, QPalette::Light },
                                                            { 3.0, QPalette::Midlight },
                                                            { 1.0, QPalette::Light } };
    for (const auto &[width, role] : rings) {
        const QPen pen(opt->palette.brush(role), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawRect(zvl_adjustRectF(pen, outer));
        // The rectangle shrinks by the full width of the ring just drawn. The rings take pixel 0,
        // pixels 1 to 3 and pixel 4, so the frame is five pixels thick on each side.
        outer.adjust(width, width, -width, -width);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelMenu(const QStyleOption *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    // The base class goes first, and the plain panel below is drawn only if it declines.
    if (CommonStylePrivate::drawPanelMenu(opt, painter, widget))
        return true;
    if (opt == nullptr || painter == nullptr)
        return false;
    painter->save();
    painter->setPen(opt->palette.color(QPalette::Window));
    painter->setBrush(opt->palette.brush(QPalette::Base));
    // The helper is given the painter's current pen, so the pen has to be set before this call.
    painter->drawRect(zvl_adjustRect(painter->pen(), opt->rect));
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QPalette &pal = opt->palette;
    const QBrush fill = pal.brush(QPalette::ToolTipBase);
    const QColor text = pal.color(QPalette::ToolTipText);
    // The frame is derived from the text colour, and the brightness of the tip's fill decides
    // whether that colour is lightened or darkened.
    const QColor frame = zvl_isColorLight(fill.color()) ? ZvlClassicStyle::lighter(text, 2.5)
                                                        : ZvlClassicStyle::darker(text, 0.55);
    qDrawPlainRect(painter, opt->rect, frame, 1, &fill);
    return true;
}

bool AdobePhotoshopStylePrivate::drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QBrush fill = opt->palette.brush(QPalette::Button);
    // Pressed and selected tabs share the sunken shading; the one pixel border and the Button fill
    // are the same in either case.
    qDrawShadePanel(painter, opt->rect, opt->palette, opt->state & (QStyle::State_Sunken | QStyle::State_On), 1,
                    &fill);
    return true;
}

// Scroll bars

bool AdobePhotoshopStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt,
                                                         QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || painter == nullptr)
        return false;
    const QPalette &pal = opt->palette;
    // At rest the button has the same colour as the groove in drawScrollBarAddSubPage, so the two
    // merge. A change to one factor needs the other, and the slider's outline, to follow.
    painter->fillRect(opt->rect, opt->state & QStyle::State_Sunken ? pal.color(QPalette::Dark)
                                                                   : pal.color(QPalette::Light).lighter(132));
    const bool add = ce == QStyle::CE_ScrollBarAddLine;
    QStyle::PrimitiveElement arrow;
    if (opt->state & QStyle::State_Horizontal) {
        // The comparison flips the direction for right-to-left layouts. The add button points
        // right when left-to-right (true == true) and left when right-to-left (true == false); the
        // subtract button is its mirror.
        const bool towardsRight = add == (opt->direction != Qt::RightToLeft);
        arrow = towardsRight ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    QStyleOption copy = *opt;
    // The arrow gets a rectangle one pixel smaller on each side, so a 17 pixel button leaves it
    // 15.
    copy.rect = opt->rect.adjusted(1, 1, -1, -1);
    q->proxy()->drawPrimitive(arrow, &copy, painter, widget);
    return true;
}

// Both halves of the groove look alike, and pressing them changes nothing, since neither the
// element nor the state is consulted.
bool AdobePhotoshopStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *opt,
                                                         QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    painter->fillRect(opt->rect, opt->palette.color(QPalette::Light).lighter(132));
    return true;
}

bool AdobePhotoshopStylePrivate::drawScrollBarSlider(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    const QPalette &pal = opt->palette;
    painter->save();
    if (opt->state & QStyle::State_Enabled)
        painter->fillRect(opt->rect, pal.color(QPalette::Button).lighter(125));
    else
        painter->fillRect(opt->rect, pal.brush(QPalette::Light));
    // The outline has the groove's colour, so the slider appears one pixel narrower on each side
    // than its rectangle.
    painter->setPen(pal.color(QPalette::Light).lighter(132));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(zvl_adjustRect(painter->pen(), opt->rect));
    painter->restore();
    return true;
}

// Headers and item views

bool AdobePhotoshopStylePrivate::drawHeaderSection(const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt);
    if (header == nullptr || painter == nullptr)
        return true;
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const bool sunken = opt->state & QStyle::State_Sunken;
    // Pressed excludes hover, so that a held section gets the darker of the two fills.
    const bool hover = !sunken && (opt->state & QStyle::State_MouseOver);
    const bool horizontal = header->orientation == Qt::Horizontal;
    painter->save();
    // At rest only a GridBase widget has its section filled here. For others the background
    // already there shows through.
    if (ZvlClassicStyle::inherits(widget, "GridBase") && !sunken && !hover)
        painter->fillRect(r, pal.brush(QPalette::Button));
    if (sunken || hover) {
        const QColor fill = pal.color(QPalette::Button).darker(sunken ? 135 : 120);
        // The fill stops short of the dividing lines. With a right edge of 99 a horizontal section
        // is filled to 97, leaving two columns for its double line; a vertical one is filled to
        // 98.
        const int inset = horizontal ? 2 : 1;
        painter->fillRect(QRect(r.topLeft(), QPoint(r.right() - inset, r.bottom() - inset)), fill);
    }
    const QColor line = pal.color(QPalette::Window).darker(138);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(line);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (horizontal) {
        // The last section, or a single one, has no neighbour to be divided from and goes without
        // the line.
        if (header->position != QStyleOptionHeader::End && header->position != QStyleOptionHeader::OnlyOneSection) {
            // The divider is shortened by 15 percent at both ends, rounded down. A section 24 high
            // gives 3, so with its top at 0 the line runs from 3 to 19.
            const int k = r.height() * 15 / 100;
            painter->setPen(line.lighter(130));
            painter->drawLine(r.right(), r.top() + k, r.right(), r.bottom() - 1 - k);
            painter->setPen(line);
            painter->drawLine(r.right() - 1, r.top() + k, r.right() - 1, r.bottom() - 1 - k);
        }
    } else {
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    return ZvlClassicStyle::drawViewItemPanel(q->proxy(), opt, painter, widget, 0.6);
}

// Fills the row background only for alternate rows. Other rows count as handled and stay
// unpainted, and an option that is not a view item goes to the base class.
bool AdobePhotoshopStylePrivate::drawPanelItemViewRow(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt);
    if (item == nullptr)
        return CommonStylePrivate::drawPanelItemViewRow(opt, painter, widget);
    if (painter != nullptr && (item->features & QStyleOptionViewItem::Alternate))
        painter->fillRect(opt->rect, opt->palette.brush(QPalette::AlternateBase));
    return true;
}
