// SPDX-License-Identifier: MIT
// How the Photoshop look paints its larger controls: MDI title bars with
// hand-drawn caption glyphs, sliders with pointed handles, spin boxes, combo
// boxes, menus, tabs, dock titles and the ribbon's tab, group label, gallery
// and backstage.
#include "adobephotoshopstyle.h"
#include "adobephotoshopstyle_p.h"
#include "officestyle_p.h"

#include <dockstyleoption.h>
#include <paintinghelpers.h>
#include <ribbonstyleoption.h>
#include <segoemdl2font.h>
#include <stylehelper.h>
#include <zarveldpi.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

using ZvlClassicStyle::thinPen;
using ZvlClassicStyle::withRole;

namespace
{
// The pixels from (x1, y1) to (x2, y2), both corners included, outlined.
void outlinePixels(QPainter *painter, int x1, int y1, int x2, int y2)
{
    // Qt draws a one pixel line with both end points included, so these four meet in the corners
    // without a rectangle's extra row and column. The painter's brush plays no part, which leaves
    // the inside of the glyph untouched.
    const QLine lines[] = { QLine(x1, y1, x2, y1), QLine(x1, y2, x2, y2), QLine(x1, y1, x1, y2),
                            QLine(x2, y1, x2, y2) };
    painter->drawLines(lines, 4);
}

// A caption window glyph: its outline with a second top line.
void windowGlyph(QPainter *painter, int x1, int y1, int x2, int y2)
{
    // The second line starts and ends one pixel in from the sides, so it thickens the top edge to
    // two rows without painting the side columns again.
    outlinePixels(painter, x1, y1, x2, y2);
    painter->drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
}

// The context-help glyph's rows: '#' the glyph colour, '+' half of it.
QImage helpGlyph(const QColor &color)
{
    // Ten strings of exactly ten characters each: the loops below index rows[y][x] without looking
    // for the end of a string, so a shorter row would be read past its end. Any character other
    // than '#' and '+' leaves its pixel clear.
    static const char *const rows[] = { "  +####+  ", " ###  ### ", " ##    ## ", "     +##+ ", "    +##   ",
                                        "    ##    ", "    ##    ", "          ", "    ##    ", "    ##    " };
    QImage image(10, 10, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels and the loops write just the marked ones, so the clear
    // background has to be laid down first.
    image.fill(Qt::transparent);
    QColor half = color;
    // This sets the alpha outright to 128 of 255; it does not halve whatever alpha the colour came
    // with.
    half.setAlpha(128);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (rows[y][x] == '#')
                image.setPixelColor(x, y, color);
            else if (rows[y][x] == '+')
                image.setPixelColor(x, y, half);
        }
    }
    return image;
}

// Mnemonics shown, or hidden when the style does not underline shortcuts.
int mnemonicFlag(const QStyle *style, const QStyleOption *opt, const QWidget *widget)
{
    // Callers put Qt::TextShowMnemonic in their flags themselves and take just the hide bit from
    // this result.
    return style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0 ? Qt::TextHideMnemonic
                                                                             : Qt::TextShowMnemonic;
}
} // namespace

// Title bar

void AdobePhotoshopStylePrivate::drawTitleBarButtonFrame(QPainter *painter, const QRect &rect,
                                                         const QPalette &palette, bool hover, bool pressed)
{
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    // The fill stays inside the side columns and above the bottom row but takes in the top row, as
    // the frame has no top line. For a 24 pixel button at the origin it covers columns 1 to 22 and
    // rows 0 to 22. A press wins over a hover.
    const QRect face(QPoint(x1 + 1, y1), QPoint(x2 - 1, y2 - 1));
    if (pressed)
        painter->fillRect(face, palette.color(QPalette::Light));
    else if (hover)
        painter->fillRect(face, palette.color(QPalette::Highlight));
    // Open at the top, with cut bottom corners.
    painter->setPen(palette.color(QPalette::Light));
    // The bottom line and the sides stop two pixels short of the corners, and the two points after
    // them bridge the gaps diagonally. For a 24 pixel button at the origin the bottom runs from 2
    // to 21, the sides end at row 21, and the points are (1, 22) and (22, 22).
    const QLine lines[] = { QLine(x1 + 2, y2, x2 - 2, y2), QLine(x1, y1, x1, y2 - 2), QLine(x2, y1, x2, y2 - 2) };
    painter->drawLines(lines, 3);
    painter->drawPoint(x1 + 1, y2 - 1);
    painter->drawPoint(x2 - 1, y2 - 1);
}

// Paints from back to front: the bar, the title, then each button with its frame and glyph, and
// last the system menu icon. The option's subControls choose what may be painted, and the window
// flags and state choose which buttons apply. An option of another type, or no painter, paints
// nothing and still returns true.
bool AdobePhotoshopStylePrivate::drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(opt);
    if (bar == nullptr || painter == nullptr)
        return true;
    // Rectangles and hints are asked of the proxy, not of this style, so that a QProxyStyle
    // wrapped around it can change the layout and the painting follows.
    const QStyle *style = q->proxy();
    painter->save();
    const QPalette &pal = bar->palette;
    const QColor text = pal.color(QPalette::Text);
    drawfillTitleBar(bar, painter, widget, titleBarFrameColor(pal, true, true), pal.color(QPalette::Window));

    if ((bar->subControls & QStyle::SC_TitleBarLabel) && !bar->text.isEmpty()) {
        const QRect label = style->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarLabel, widget);
        painter->setPen(text);
        // The text is centred in the whole label but cut to 13 pixels less, which keeps a long
        // title off the label's ends: a label of 200 pixels cuts at 187.
        const QString elided = painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, label.width() - 13);
        painter->drawText(QRectF(label), Qt::AlignHCenter | Qt::AlignVCenter, elided);
    }

    const QString mainWindow = QStringLiteral("QMainWindow");
    const QString closeButton = QStringLiteral("TitleBarCloseButton");
    // drawTitleBarButtonFrame reads its pressed and border colour from Light and its hover colour
    // from Highlight. Both are replaced here by the brushes registered for the main window's close
    // button, so all the buttons of the bar share one look. The glyphs drawn in the text colour
    // still take it from the option's palette.
    QPalette buttons = withRole(pal, QPalette::Light,
                                brushSubControl(mainWindow, closeButton, QPalette::Active, QPalette::Light).color());
    buttons = withRole(buttons, QPalette::Highlight,
                       brushSubControl(mainWindow, closeButton, QPalette::Active, QPalette::Highlight).color());

    const Qt::WindowFlags flags = bar->titleBarFlags;
    const bool minimized = bar->titleBarState & Qt::WindowMinimized;
    const bool maximized = bar->titleBarState & Qt::WindowMaximized;
    // The button's rectangle when it is to be drawn, else a null one; its
    // frame is drawn with it.
    const auto button = [&](QStyle::SubControl sc, bool condition, bool hoverAllowed = true) {
        // The window must want the button and the option must list it; failing either, neither
        // frame nor glyph appears. Because a successful call paints the frame, each button is
        // asked for once, right before its glyph.
        if (!condition || !(bar->subControls & sc))
            return QRect();
        const QRect r = style->subControlRect(QStyle::CC_TitleBar, bar, sc, widget);
        if (!r.isValid())
            return QRect();
        const bool current = bar->activeSubControls & sc;
        // Only the active sub-control lights up, so the mouse state of the whole bar does not
        // light every button. hoverAllowed holds back the hover fill alone; the pressed fill does
        // not depend on it.
        drawTitleBarButtonFrame(painter, r, buttons, hoverAllowed && current && (bar->state & QStyle::State_MouseOver),
                                current && (bar->state & QStyle::State_Sunken));
        return r;
    };
    const auto hovered = [&](QStyle::SubControl sc) {
        return (bar->activeSubControls & sc) && (bar->state & QStyle::State_MouseOver);
    };
    // The glyphs keep 5 pixels clear of a button's edges, which suits
    // buttons of 24 pixels and more; in a smaller button (a 22 pixel title
    // bar gives 12) they would shrink to a dot, so there the margin shrinks
    // with the button, down to 2.
    const auto inset = [](const QRect &r) { return qBound(2, (r.height() + 1) / 5, 5); };
    // The glyph square of a button.
    const auto glyphLeft = [&](const QRect &r) { return r.left() + (r.width() / 2 - r.height() / 2) + inset(r); };
    const auto glyphRight = [&](const QRect &r) {
        return r.left() + (r.width() / 2 - r.height() / 2) + r.height() - 1 - inset(r);
    };

    // A minimized window has no use for this button and gets the restore button instead, further
    // down.
    QRect r = button(QStyle::SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized);
    if (r.isValid()) {
        painter->setPen(text);
        // The two fives cancel out, so this is simply the button's centre, rounded down. The dash
        // has a fixed size, 8 pixels by 2, and needs no inset: in a 24 pixel button at the origin
        // the centre is 11, and the dash covers columns 8 to 15 of rows 14 and 15.
        const int cx = ((r.left() + 5) + (r.right() - 5)) / 2;
        const int cy = ((r.top() + 5) + (r.bottom() - 5)) / 2;
        painter->drawLine(cx - 3, cy + 3, cx + 4, cy + 3);
        painter->drawLine(cx - 3, cy + 4, cx + 4, cy + 4);
    }
    r = button(QStyle::SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized);
    if (r.isValid()) {
        painter->setPen(text);
        windowGlyph(painter, glyphLeft(r), r.top() + inset(r), glyphRight(r), r.bottom() - inset(r));
    }
    const bool closable = flags & Qt::WindowCloseButtonHint;
    // The system menu flag decides whether there is a close button at all, the close flag whether
    // it works. With the first but not the second, the cross is drawn in the disabled text colour
    // and the frame does not react to hovering.
    r = button(QStyle::SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint), closable);
    if (r.isValid()) {
        painter->setPen(closable ? text : pal.color(QPalette::Disabled, QPalette::Text));
        const int g1 = glyphLeft(r);
        const int g2 = glyphRight(r);
        const int y1 = r.top() + inset(r);
        const int y2 = r.bottom() - inset(r);
        // Each arm of the cross is three strokes thick: a centre diagonal and one on either side
        // of it. The strokes leave out the four corner pixels, which the points below fill in. The
        // lines run at 45 degrees only because glyphLeft and glyphRight span as many columns as
        // there are rows.
        const QLine lines[] = { QLine(g1 + 1, y1, g2, y2 - 1),         QLine(g1, y1 + 1, g2 - 1, y2),
                                QLine(g2 - 1, y1, g1, y2 - 1),         QLine(g2, y1 + 1, g1 + 1, y2),
                                QLine(g1 + 1, y1 + 1, g2 - 1, y2 - 1), QLine(g1 + 1, y2 - 1, g2 - 1, y1 + 1) };
        painter->drawLines(lines, 6);
        const QPoint points[] = { QPoint(g1, y1), QPoint(g2, y1), QPoint(g1, y2), QPoint(g2, y2) };
        painter->drawPoints(points, 4);
    }
    // Restore stands in for whichever button has been used: it shows when minimized with the
    // minimize flag, or maximized with the maximize flag. The state alone is not enough.
    r = button(QStyle::SC_TitleBarNormalButton, ((flags & Qt::WindowMinimizeButtonHint) && minimized)
                                                    || ((flags & Qt::WindowMaximizeButtonHint) && maximized));
    const bool normalDrawn = r.isValid();
    if (normalDrawn) {
        painter->setPen(text);
        const int s = r.height();
        const int k = inset(r);
        // For heights of 8 and more the halves cancel and o is 7. With a height of 24 and an inset
        // of 5, a is 11 and b is 26 from the button's left. The first window then spans columns 11
        // to 23 and rows 7 to 19, the second columns 14 to 26 and rows 4 to 16, both 13 pixels
        // square.
        const int o = s / 2 - (s - 8) / 2 + 3;
        const int a = r.left() + k - 1 + o;
        const int b = r.left() + s - k + o;
        const QRect back(QPoint(a, r.top() + k + 2), QPoint(b - 3, r.bottom() - k + 1));
        const QRect front(QPoint(a + 3, r.top() + k - 1), QPoint(b, r.bottom() - k - 2));
        windowGlyph(painter, back.left(), back.top(), back.right(), back.bottom());
        painter->save();
        // The window called back is painted whole, and the one called front is clipped to the part
        // that sticks out from under it at the top right, so no line of it crosses the first. The
        // save and restore keep the clip from cutting off the buttons drawn after this one.
        painter->setClipRegion(QRegion(front).subtracted(QRegion(back)));
        windowGlyph(painter, front.left(), front.top(), front.right(), front.bottom());
        painter->restore();
    }
    r = button(QStyle::SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint));
    if (r.isValid()) {
        const int s = r.height();
        // Next to a drawn restore button the help glyph gets one pixel less margin, so it grows by
        // two: a height of 24 gives a side of 14 alone and 16 beside it. normalDrawn therefore has
        // to be settled before this block runs.
        const int k = inset(r) - (normalDrawn ? 1 : 0);
        const int side = s - 2 * k;
        const QRect target(r.left() + k + (s / 2 - side / 2) + 1, r.top() + k, side, side);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(target, helpGlyph(text));
        painter->restore();
    }
    // Under the mouse the frame is filled with Highlight, so the glyph changes to the text colour
    // that goes with that fill.
    const auto shadeColor = [&](QStyle::SubControl sc) {
        return buttons.color(hovered(sc) ? QPalette::HighlightedText : QPalette::WindowText);
    };
    r = button(QStyle::SC_TitleBarShadeButton, (flags & Qt::WindowShadeButtonHint) && !minimized);
    if (r.isValid()) {
        // The margin follows the height of the bar, not of the button, and is cut to a whole
        // number: a bar of 30 gives 4.5, so 4. An icon in the option takes the place of the font
        // symbol.
        const int margin = int(0.15 * bar->rect.height());
        const QRect glyph = r.adjusted(margin, margin, -margin, -margin);
        painter->setPen(shadeColor(QStyle::SC_TitleBarShadeButton));
        if (!bar->icon.isNull())
            bar->icon.paint(painter, glyph);
        else
            SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::IconSymbol(210), glyph,
                                       shadeColor(QStyle::SC_TitleBarShadeButton));
    }
    r = button(QStyle::SC_TitleBarUnshadeButton, (flags & Qt::WindowShadeButtonHint) && minimized);
    if (r.isValid()) {
        const int margin = int(0.2 * bar->rect.height());
        painter->setPen(shadeColor(QStyle::SC_TitleBarUnshadeButton));
        bar->icon.paint(painter, r.adjusted(margin, margin, -margin, -margin));
    }
    // The window's own icon is fitted to the menu rectangle. Without one, the style's menu button
    // pixmap, asked for at 16 by 16, is centred there instead.
    if ((bar->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect menu = style->subControlRect(QStyle::CC_TitleBar, bar, QStyle::SC_TitleBarSysMenu, widget);
        if (menu.isValid()) {
            if (!bar->icon.isNull()) {
                bar->icon.paint(painter, menu);
            } else {
                const QPixmap pixmap =
                    style->standardIcon(QStyle::SP_TitleBarMenuButton, bar, widget).pixmap(QSize(16, 16));
                style->drawItemPixmap(painter, menu, Qt::AlignCenter, pixmap);
            }
        }
    }
    painter->restore();
    return true;
}

// Sliders

bool AdobePhotoshopStylePrivate::drawSlider(const QStyleOptionComplex *opt, QPainter *painter,
                                            const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (slider == nullptr || painter == nullptr)
        return true;
    // Only the ribbon's slider is painted flat below; every other slider, and a slider drawn
    // without a ribbon widget, goes to drawClassicSlider with its option already checked.
    if (!ZvlClassicStyle::inherits(widget, "RibbonSliderSlider")) {
        drawClassicSlider(slider, painter, widget);
        return true;
    }
    // The flat look exists for horizontal sliders alone, so a vertical one paints nothing here.
    if (slider->orientation != Qt::Horizontal)
        return true;
    const QStyle *style = q->proxy();
    const QPalette &pal = slider->palette;
    painter->fillRect(style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget),
                      pal.color(QPalette::Shadow));
    if (slider->subControls & QStyle::SC_SliderHandle) {
        const QRect handle = style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
        QColor edge = pal.color(QPalette::Shadow);
        QColor fill = pal.color(QPalette::Button);
        // A press lights the handle whichever part of the slider is active, while a hover lights
        // it only when the handle itself is the active sub-control. A disabled slider never lights
        // up.
        const bool lit = (slider->state & QStyle::State_Enabled)
            && ((slider->state & QStyle::State_Sunken)
                || ((slider->state & QStyle::State_MouseOver) && (slider->activeSubControls & QStyle::SC_SliderHandle)));
        if (lit) {
            fill = QColor::fromRgb(StyleHelper::colorMakePale(fill.rgb(), 0.9));
            edge = ZvlClassicStyle::darker(edge, 0.14);
        }
        const QPen oldPen = painter->pen();
        const QPen pen = thinPen(edge);
        // Fill and outline share the rectangle as adjusted for the pen, so the fill does not show
        // beyond the outline.
        const QRect inner = zvl_adjustRect(pen, handle);
        painter->fillRect(inner, fill);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inner);
        painter->setPen(oldPen);
    }
    return true;
}

// Paints groove, tick marks and handle in that order, each only if the option lists it, so that
// the handle covers the groove. The slider and painter must not be null: drawSlider has tested
// both. Painter state is put back by hand in the later parts, so any new early return there has to
// restore it too.
void AdobePhotoshopStylePrivate::drawClassicSlider(const QStyleOptionSlider *slider, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const QStyle *style = q->proxy();
    const QPalette &pal = slider->palette;
    const QRect groove = style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const bool ticksAbove = slider->tickPosition & QSlider::TicksAbove;
    const bool ticksBelow = slider->tickPosition & QSlider::TicksBelow;
    const int length = style->pixelMetric(QStyle::PM_SliderLength, slider, widget);

    if ((slider->subControls & QStyle::SC_SliderGroove) && groove.isValid()) {
        painter->save();
        painter->setPen(pal.color(QPalette::Shadow));
        painter->setBrush(pal.brush(QPalette::Shadow));
        if (horizontal) {
            // The line is placed by where the ticks are: ticks on one side move it by half the
            // handle's height away from the groove's top, up for ticks above and down for ticks
            // below. With ticks on both sides the two eighths of the length cancel, so it sits
            // where it does without ticks: a thickness of 16 gives groove.top() - 8.
            int y0 = 0;
            if (ticksAbove && !ticksBelow) {
                y0 = groove.top() - handle.height() / 2;
            } else if (ticksBelow && !ticksAbove) {
                y0 = groove.top() + handle.height() / 2;
            } else {
                const int thickness = style->pixelMetric(QStyle::PM_SliderControlThickness, slider, widget);
                int m = thickness / 2;
                if (ticksAbove)
                    m += length / 8;
                if (ticksBelow)
                    m -= length / 8;
                y0 = groove.top() - m;
            }
            // An outline drawn with a one pixel pen comes out a pixel larger than its rectangle,
            // so a height of 1 paints two rows, y0 + 2 and y0 + 3. For a groove from 0 to 99 the
            // width is 98 and the columns painted are 0 to 98.
            painter->drawRect(QRect(groove.left(), y0 + 2, groove.right() - 1 - groove.left(), 1));
        } else {
            int x0 = groove.left();
            if (ticksAbove && !ticksBelow)
                x0 = groove.left() - handle.width() / 2;
            else if (ticksBelow && !ticksAbove)
                x0 = groove.left() + handle.width() / 2;
            // The same two pixel line turned upright, in columns x0 + 2 and x0 + 3, ending a pixel
            // before the groove does.
            painter->drawRect(QRect(x0 + 2, groove.top(), 1, groove.bottom() - 1 - groove.top()));
        }
        painter->restore();
    }

    if (slider->subControls & QStyle::SC_SliderTickmarks) {
        const QPen oldPen = painter->pen();
        painter->setPen(pal.color(QPalette::Shadow));
        const int offset = style->pixelMetric(QStyle::PM_SliderTickmarkOffset, slider, widget);
        int interval = slider->tickInterval;
        // No tick interval set means one tick per single step where there is room. With a range of
        // 0 to 100, a step of 1 and 200 pixels available, one step is 2 pixels, which is under 3,
        // so the page step is used.
        if (interval <= 0) {
            interval = slider->singleStep;
            const int available = style->pixelMetric(QStyle::PM_SliderSpaceAvailable, slider, widget);
            // Ticks closer than 3 pixels blur into a bar: a page apart then.
            if (QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, interval, available)
                    - QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, 0, available)
                < 3)
                interval = slider->pageStep;
        }
        // A step of zero would keep the loop below from ever advancing.
        interval = qMax(1, interval);
        const QRect &r = slider->rect;
        // The handle's centre travels the slider's length less one handle length, and the ticks
        // must line up with that centre. A slider 200 wide with a handle of 20 has a span of 180,
        // so after adding half a handle the ticks lie from 10 to 190.
        const int span = (horizontal ? r.width() : r.height()) - length;
        // Running to one past the maximum, with the value clamped, gives a range such as 0 to 99 a
        // tick at its end: with an interval of 10, v reaches 100 and is drawn as 99. At an
        // interval of 1 that pass would only repeat the last tick, hence the break. The 64 bit
        // type keeps maximum + 1 and the last addition from overflowing an int.
        const qint64 last = qint64(slider->maximum) + 1;
        for (qint64 v = slider->minimum; v <= last; v += interval) {
            if (interval == 1 && v == last)
                break;
            const int value = int(qMin<qint64>(v, slider->maximum));
            const int pos = QStyle::sliderPositionFromValue(slider->minimum, slider->maximum, value, span,
                                                            slider->upsideDown)
                + length / 2;
            // Ticks at the minimum and maximum start one pixel nearer the slider's edge, which
            // makes them a pixel longer than the rest.
            const int k = (value == slider->minimum || value == slider->maximum) ? 1 : 2;
            if (horizontal) {
                if (ticksAbove)
                    painter->drawLine(pos, r.top() + k, pos, r.top() + offset);
                if (ticksBelow)
                    painter->drawLine(pos, r.bottom() - k, pos, r.bottom() - offset);
            } else {
                if (ticksAbove)
                    painter->drawLine(r.left() + k, pos, r.left() + offset, pos);
                if (ticksBelow)
                    painter->drawLine(r.right() - k, pos, r.right() - offset, pos);
            }
        }
        painter->setPen(oldPen);
    }

    if (!(slider->subControls & QStyle::SC_SliderHandle))
        return;
    const bool enabled = slider->state & QStyle::State_Enabled;
    // Disabled comes first, so a disabled slider shows the dotted pattern even when it is pressed
    // or under the mouse.
    QBrush brush = pal.brush(QPalette::Button);
    if (!enabled) {
        brush = QBrush(pal.color(QPalette::Button), Qt::Dense4Pattern);
    } else if ((slider->state & QStyle::State_Sunken)
               || ((slider->state & QStyle::State_MouseOver) && (slider->activeSubControls & QStyle::SC_SliderHandle))) {
        brush = QColor::fromRgb(StyleHelper::colorMakePale(pal.color(QPalette::Button).rgb(), 0.9));
    }
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    const Qt::BGMode oldMode = painter->backgroundMode();
    int x1 = handle.left();
    int y1 = handle.top();
    const int wi = handle.width();
    const int he = handle.height();
    // x2 and y2 lie one past the handle's last column and row, unlike QRect::right() and bottom().
    // The fill further down takes the one off again, while the outline is drawn on x2 and y2
    // themselves.
    int x2 = x1 + wi;
    int y2 = y1 + he;
    // With ticks on both sides or on neither there is no side to point at, so the handle is a
    // plain box. The far edges are taken in by one because the outline adds a pixel: a handle 20
    // wide at 0 is painted in columns 1 to 18.
    if (ticksAbove == ticksBelow) {
        painter->setPen(pal.color(QPalette::Dark));
        painter->setBrush(brush);
        painter->drawRect(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x1 + wi - 2, y1 + he - 2)).adjusted(0, 0, -1, -1));
        painter->setBrush(oldBrush);
        painter->setPen(oldPen);
        return;
    }
    // The side facing the ticks comes to a point.
    enum Point { Up, Down, Left, Right } point;
    if (horizontal)
        point = ticksAbove ? Up : Down;
    else
        point = ticksAbove ? Left : Right;
    QPolygon polygon;
    int d = 0;
    // Each case pulls the pointed side in by half the handle's breadth and adds a tip d pixels
    // beyond it, so afterwards x1 to y2 bound just the box behind the point. For Up with a width
    // of 11, y1 moves down 5 and d is 5, which puts the tip back at the handle's top; with a width
    // of 10, d is 4 and the tip lies a row lower.
    switch (point) {
    case Up:
        y1 += wi / 2;
        d = (wi + 1) / 2 - 1;
        polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2, y1) << QPoint(x1 + d, y1 - d);
        break;
    case Down:
        y2 -= wi / 2;
        d = (wi + 1) / 2 - 1;
        polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x1 + d, y2 + d) << QPoint(x2, y2) << QPoint(x2, y1);
        break;
    case Left:
        d = (he + 1) / 2 - 1;
        x1 += he / 2;
        polygon << QPoint(x1, y1) << QPoint(x1 - d, y1 + d) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2, y1);
        break;
    case Right:
        d = (he + 1) / 2 - 1;
        x2 -= he / 2;
        polygon << QPoint(x1, y1) << QPoint(x1, y2) << QPoint(x2, y2) << QPoint(x2 + d, y1 + d) << QPoint(x2, y1);
        break;
    }
    // The fill has no pen because the outline must stay open where the point joins the box; the
    // lines for it follow separately.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    // Opaque mode matters for the dotted brush of a disabled slider: its gaps are filled with the
    // painter's background colour instead of letting the groove show through.
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    painter->drawPolygon(polygon);
    painter->setBrush(oldBrush);
    painter->setBackgroundMode(oldMode);

    painter->setPen(pal.color(QPalette::Dark));
    // Each side of the box gets a double line, except the one that leads into the point, which
    // would otherwise be cut off from it.
    if (point != Up) {
        painter->drawLine(x1, y1, x2, y1);
        painter->drawLine(x1, y1 + 1, x2, y1 + 1);
    }
    if (point != Left) {
        painter->drawLine(x1 + 1, y1 + 1, x1 + 1, y2);
        painter->drawLine(x1, y1, x1, y2);
    }
    if (point != Right) {
        painter->drawLine(x2, y1, x2, y2);
        painter->drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
    }
    if (point != Down) {
        painter->drawLine(x1, y2, x2, y2);
        painter->drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
    }
    // d is the run of the first slanted edge and e that of the second, counted from the opposite
    // corner. Together they are one less than the breadth, so the two edges end side by side: a
    // width of 10 gives d = 4 and e = 5, and they end in columns x1 + 4 and x1 + 5.
    const int e = (horizontal ? wi : he) - d - 1;
    switch (point) {
    // In each case the first two lines are the outer slanted edges and the other two repeat them
    // one pixel further in, to match the double lines of the box.
    case Up:
        painter->drawLine(x1, y1, x1 + d, y1 - d);
        painter->drawLine(x2, y1, x2 - e, y1 - e);
        painter->drawLine(x1 + 1, y1, x1 + e, y1 - e + 1);
        painter->drawLine(x2 - 1, y1, x2 - e, y1 - e + 1);
        break;
    case Down:
        painter->drawLine(x1, y2, x1 + d, y2 + d);
        painter->drawLine(x2, y2, x2 - e, y2 + e);
        painter->drawLine(x1 + 1, y2, x1 + e, y2 + e - 1);
        painter->drawLine(x2 - 1, y2, x2 - e, y2 + e - 1);
        break;
    case Left:
        painter->drawLine(x1, y1, x1 - d, y1 + d);
        painter->drawLine(x1, y2, x1 - e, y2 - e);
        painter->drawLine(x1, y1 + 1, x1 - e + 1, y1 + e);
        painter->drawLine(x1, y2 - 1, x1 - e + 1, y2 - e);
        break;
    case Right:
        painter->drawLine(x2, y1, x2 + d, y1 + d);
        painter->drawLine(x2, y2, x2 + e, y2 - e);
        painter->drawLine(x2, y1 + 1, x2 + e - 1, y1 + e);
        painter->drawLine(x2, y2 - 1, x2 + e - 1, y2 - e);
        break;
    }
    painter->setPen(oldPen);
}

// Spin boxes and combo boxes

bool AdobePhotoshopStylePrivate::drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter,
                                             const QWidget *widget) const
{
    // Everything is painted into a pixmap at the origin and copied to the option's place at the
    // end. An empty rectangle is turned away first, as it would give a null pixmap that no painter
    // can paint on.
    Q_Q(const CommonStyle);
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt);
    if (spin == nullptr || painter == nullptr || spin->rect.isEmpty())
        return true;
    const QStyle *style = q->proxy();
    const QPalette &pal = spin->palette;
    // Painted off screen at the device's pixel ratio, so that the thin
    // glyphs and rounded frame land on whole device pixels.
    const qreal ratio = qMax(1, qRound(qApp != nullptr ? qApp->devicePixelRatio() : 1.0));
    QPixmap pixmap(spin->rect.size() * ratio);
    // The pixmap is created in device pixels; setting the ratio lets all later coordinates stay in
    // logical ones. It has to be set before the painter opens on the pixmap.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QStyleOptionSpinBox local = *spin;
    // With the option moved to the origin, the sub-control rectangles come back in the pixmap's
    // own coordinates.
    local.rect = QRect(QPoint(0, 0), spin->rect.size());
    const QRect up = style->subControlRect(QStyle::CC_SpinBox, &local, QStyle::SC_SpinBoxUp, widget);
    const QRect down = style->subControlRect(QStyle::CC_SpinBox, &local, QStyle::SC_SpinBoxDown, widget);
    QColor symbol = pal.color(QPalette::WindowText);
    symbol.setAlpha(220);
    const bool focus = spin->state & QStyle::State_HasFocus;
    const QColor edge = pal.color(focus ? QPalette::Highlight : QPalette::Mid);
    const bool upEnabled = spin->stepEnabled & QAbstractSpinBox::StepUpEnabled;
    const bool downEnabled = spin->stepEnabled & QAbstractSpinBox::StepDownEnabled;
    const int w = local.rect.width();
    const int h = local.rect.height();

    QPainter p(&pixmap);
    p.setFont(painter->font());
    if (spin->frame) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // With antialiasing on, a one pixel line is sharp only when it runs through pixel centres,
        // hence the half pixel shift. The restore at the end of this block ends both, so the
        // separators and glyphs after it are drawn on plain pixel positions.
        p.translate(0.5, 0.5);
        const auto stepFill = [&](QStyle::SubControl sc, bool stepEnabled, const QRect &area) {
            // Only the one active arrow is shaded, and only while the value can still move in its
            // direction. A press is darker than a hover, 150 against 120.
            if (spin->activeSubControls != sc || !stepEnabled)
                return;
            if (spin->state & QStyle::State_Sunken)
                p.fillRect(area, pal.color(QPalette::Button).darker(150));
            else if ((spin->state & QStyle::State_MouseOver) && (spin->state & QStyle::State_Enabled))
                p.fillRect(area, pal.color(QPalette::Button).darker(120));
        };
        // Each area reaches one row beyond its button, the upper one upwards and the lower one
        // downwards, to close the gap towards the frame.
        stepFill(QStyle::SC_SpinBoxUp, upEnabled, QRect(QPoint(up.left(), up.top() - 1), up.bottomRight()));
        stepFill(QStyle::SC_SpinBoxDown, downEnabled,
                 QRect(down.topLeft(), QPoint(down.right(), down.bottom() + 1)));
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        // The frame leaves the first and last row of the box clear: at a height of 24 its lines
        // fall on rows 1 and 22. The focus glow below lies one pixel inside it all round.
        p.drawRoundedRect(QRectF(0, 1, w - 1, h - 3), 2, 2);
        if (focus) {
            QColor glow = pal.color(QPalette::Highlight);
            glow.setAlpha(40);
            p.setPen(glow);
            p.drawRoundedRect(QRectF(1, 2, w - 3, h - 5), 1.7, 1.7);
        }
        p.restore();
    }
    p.setPen(edge);
    // The separator stands on the side of the buttons that faces the text: their left edge
    // normally, their right edge when the box is laid out right to left. It is drawn even without
    // a frame.
    const int separatorX = spin->direction == Qt::RightToLeft ? up.right() : up.left();
    p.drawLine(separatorX, up.top() - 1, separatorX, down.bottom() + 1);
    p.drawLine(up.left(), h / 2, up.right(), h / 2);

    const QColor disabledSymbol = blendColor(symbol, pal.color(QPalette::Button), 50);
    if (spin->buttonSymbols == QAbstractSpinBox::PlusMinus) {
        // The plus is five pixels each way and is centred one pixel right of the button's centre,
        // from x - 1 to x + 3. The minus uses the same columns, so the two line up.
        const QPoint u = up.center();
        p.setPen(upEnabled ? symbol : disabledSymbol);
        p.drawLine(u.x() - 1, u.y(), u.x() + 3, u.y());
        p.drawLine(u.x() + 1, u.y() - 2, u.x() + 1, u.y() + 2);
        const QPoint dn = down.center();
        p.setPen(downEnabled ? symbol : disabledSymbol);
        p.drawLine(dn.x() - 1, dn.y(), dn.x() + 3, dn.y());
    } else if (spin->buttonSymbols == QAbstractSpinBox::UpDownArrows) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The scaled size is snapped to a few fixed ones: 9 and 10 stay, 11 and 12 become 11, 13
        // to 17 become 13, and anything larger becomes 18.
        int size = zvl_DPIScaled(QSize(9, 9), widget).width();
        if (size > 17)
            size = 18;
        else if (size > 12)
            size = 13;
        else if (size > 10)
            size = 11;
        const qreal half = size / 2.0;
        const auto arrow = [&](QStyle::PrimitiveElement pe, const QRect &button, qreal dy, bool stepEnabled) {
            QStyleOption arrowOption = local;
            const QPointF c = QRectF(button).center();
            // Moving the left edge in by 2 and then taking 2 off the width puts the arrow's centre
            // one pixel right of the button's, where the plus and minus have theirs. Vertically
            // the up arrow ends up about a pixel above its button's centre, and the down arrow,
            // with dy at 2, about a pixel below.
            QRect rect = QRectF(c.x() - half + 2, c.y() - half + dy, size, size).toRect();
            rect.adjust(0, 0, -2, -2);
            arrowOption.rect = rect;
            // This clears the flag in a copy made for one arrow, so the other arrow keeps its own
            // state.
            if (!stepEnabled)
                arrowOption.state &= ~QStyle::State_Enabled;
            drawIndicatorArrow(pe, &arrowOption, &p, widget);
        };
        arrow(QStyle::PE_IndicatorArrowUp, up, 0, upEnabled);
        arrow(QStyle::PE_IndicatorArrowDown, down, 2, downEnabled);
    }
    // Painting on the pixmap has to be finished before the pixmap itself is drawn.
    p.end();
    painter->drawPixmap(spin->rect.topLeft(), pixmap);
    return true;
}

// The whole control is first painted as a push button through the proxy. An editable box then gets
// its field painted over that, which leaves the button showing around the arrow, and the arrow
// goes on last. The painter's state is saved and restored around it all.
bool AdobePhotoshopStylePrivate::drawComboBox(const QStyleOptionComplex *opt, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    if (combo == nullptr || painter == nullptr)
        return true;
    const QStyle *style = q->proxy();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect arrowRect = style->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    // An open list shows the button pressed, not hovered.
    QStyle::State state = combo->state & (QStyle::State_Enabled | QStyle::State_HasFocus);
    if (!(combo->state & QStyle::State_On))
        state |= combo->state & QStyle::State_MouseOver;
    else
        state |= QStyle::State_Sunken;
    if (combo->editable) {
        QStyleOptionFrame frame;
        // Only the shared base part is copied, such as the rectangle, palette and direction; the
        // frame's own fields keep their defaults.
        static_cast<QStyleOption &>(frame) = *combo;
        frame.state = state | QStyle::State_KeyboardFocusChange;
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, painter, widget);
        const QRect edit = style->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, widget);
        painter->setPen(Qt::NoPen);
        painter->setBrush(combo->palette.brush(QPalette::Base));
        // The field is painted one pixel larger than the edit rectangle on each side, so the text
        // editor does not touch the button's face.
        painter->drawRoundedRect(QRectF(edit.left() - 1, edit.top() - 1, edit.width() + 2, edit.height() + 2), 1.7,
                                 1.7);
        QColor line = combo->palette.color(combo->state & QStyle::State_HasFocus ? QPalette::Highlight : QPalette::Mid);
        line.setAlpha(40);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(line);
        // With antialiasing on, an offset of half a pixel puts the line through the centre of the
        // pixels just outside the edit rectangle, on the rim of the Base fill. At an alpha of 40
        // it only tints that rim.
        painter->drawRoundedRect(QRectF(edit.left() - 0.5, edit.top() - 0.5, edit.width() + 1, edit.height() + 1),
                                 1.7, 1.7);
    } else {
        QStyleOptionButton button;
        static_cast<QStyleOption &>(button) = *combo;
        button.state = state;
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
    }
    if (combo->subControls & QStyle::SC_ComboBoxArrow) {
        const int side = dpiScaled(10, widget);
        QStyleOption arrow = *combo;
        arrow.rect = QStyle::alignedRect(combo->direction, Qt::AlignCenter, QSize(side, side), arrowRect);
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

// Menus

bool AdobePhotoshopStylePrivate::drawMenuBarItem(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr || painter == nullptr)
        return true;
    const QStyle *style = q->proxy();
    painter->save();
    // Without this attribute the widget is not repainted when the mouse enters or leaves it.
    // Setting it again at each painting costs nothing, since Qt ignores a value that is already
    // set.
    if (widget != nullptr)
        const_cast<QWidget *>(widget)->setAttribute(Qt::WA_Hover);
    const QPalette &pal = item->palette;
    const QRect &r = item->rect;
    // One pixel off the top and three off the bottom lift the centred text by one pixel.
    const QRect textRect = r.adjusted(0, 1, 0, -3);
    const bool enabled = item->state & QStyle::State_Enabled;
    const bool selected = item->state & QStyle::State_Selected;
    // A disabled item keeps the Text role and gets no panel, even when selected. An enabled one
    // uses ButtonText, or HighlightedText once the panel is behind it.
    QPalette::ColorRole role = QPalette::Text;
    if (enabled) {
        role = QPalette::ButtonText;
        if (selected) {
            role = QPalette::HighlightedText;
            painter->save();
            painter->setBrush(pal.brush(item->state & QStyle::State_Sunken ? QPalette::Light : QPalette::Highlight));
            painter->setPen(pal.color(QPalette::Highlight).lighter(144));
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->translate(0.5, -0.5);
            painter->drawRoundedRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 2, r.bottom() - 2)),
                                     2, 2);
            painter->restore();
        }
    }
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine
        | (mnemonicFlag(style, opt, widget) & Qt::TextHideMnemonic);
    style->drawItemText(painter, textRect, flags, pal, enabled, item->text, role);
    painter->restore();
    return true;
}

// A separator is painted and done with first. Any other item is built up from back to front:
// highlight, check mark or dot, icon, label with shortcut, and submenu arrow. Positions are worked
// out left to right and mirrored by QStyle::visualRect for right to left menus.
bool AdobePhotoshopStylePrivate::drawMenuItem(const QStyleOption *opt, QPainter *painter,
                                              const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr || painter == nullptr)
        return true;
    const QStyle *style = q->proxy();
    const QPalette &pal = item->palette;
    const QRect &r = item->rect;
    const QColor highlight = pal.color(QPalette::Highlight);
    const Qt::LayoutDirection direction = item->direction;
    painter->save();

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        int textWidth = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            painter->setPen(pal.color(QPalette::Text));
            const QRect textRect = QStyle::visualRect(direction, r, QRect(QPoint(r.left() + 5, r.top()),
                                                                          QPoint(r.right() - 5, r.bottom())));
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text);
            // The line starts after the text and a gap of 5, or ends before them from right to
            // left. In a row from 0 to 199 with a text 40 wide it runs from 50 to 194, or from 5
            // to 149 when mirrored.
            textWidth = painter->fontMetrics().horizontalAdvance(item->text) + 5;
        }
        // Dark barely differs from the panel's Base in the Black theme: the
        // line then mixes in some text colour, to stand out as plainly as in
        // the light themes.
        QColor line = pal.color(QPalette::Dark).lighter(106);
        const QColor base = pal.color(QPalette::Base);
        if (ZvlClassicStyle::contrastRatio(line, base) < 1.3)
            line = blendColor(pal.color(QPalette::Text), base, 25);
        painter->setPen(line);
        const int y = r.top() + r.height() / 2;
        if (direction == Qt::RightToLeft)
            painter->drawLine(r.left() + 5, y, r.right() - 5 - textWidth, y);
        else
            painter->drawLine(r.left() + 5 + textWidth, y, r.right() - 5, y);
        painter->restore();
        return true;
    }

    const bool enabled = item->state & QStyle::State_Enabled;
    // A disabled item can be the current one and carry State_Selected, yet it gets no highlight.
    // Where the flag itself matters, the code below reads item->state again.
    const bool selected = (item->state & QStyle::State_Selected) && enabled;
    const bool checked = item->checked;
    if (selected) {
        painter->fillRect(r, highlight);
        painter->setPen(highlight);
        painter->drawRect(zvl_adjustRect(painter->pen(), r));
    }

    // The items of a combo box's list come either with the combo box as the widget or with a style
    // object marked by this property. Such a list has no column for check marks.
    const bool comboPopup = qobject_cast<const QComboBox *>(widget) != nullptr
        || (item->styleObject != nullptr && item->styleObject->property("_q_isComboBoxPopupItem").toBool());
    // The icon column sets where the label starts, at r.left() + iconWidth + 7. A menu's column is
    // at least 20 wide, so its labels start at 27 or later even without icons; a combo box item
    // without an icon starts at 7.
    int iconWidth = qMax(20, item->maxIconWidth);
    if (comboPopup) {
        iconWidth = item->icon.isNull() ? 0 : item->maxIconWidth;
    } else {
        const int cy = r.top() + r.height() / 2;
        // The square for the mark is 14 pixels a side: columns 7 to 20 and rows cy - 6 to cy + 7.
        const QRect check = QStyle::visualRect(direction, r, QRect(QPoint(r.left() + 7, cy - 6),
                                                                   QPoint(r.left() + 20, cy + 7)));
        // A checked item with an icon gets no check mark, which would lie under the icon; it shows
        // a sunken panel behind the icon instead, painted further down.
        if (item->checkType == QStyleOptionMenuItem::NonExclusive && checked && item->icon.isNull()) {
            QStyleOptionButton mark;
            static_cast<QStyleOption &>(mark) = *item;
            mark.state |= QStyle::State_On;
            mark.rect = check;
            style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        } else if (item->checkType == QStyleOptionMenuItem::Exclusive
                   && (checked || (item->state & QStyle::State_Sunken))) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setRenderHint(QPainter::Antialiasing, true);
            QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::ButtonText;
            if (!enabled)
                role = QPalette::Text;
            painter->setBrush(pal.brush(role));
            // Four pixels off each side of the square leave a dot 6 pixels across.
            painter->drawEllipse(check.adjusted(4, 4, -4, -4));
            painter->restore();
        }
    }

    if (!item->icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Active : QIcon::Normal);
        // Inside a combo box the box's own icon size counts, not the style's size for menus.
        int side = style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            side = combo->iconSize().width();
        const QRect iconArea = QStyle::visualRect(direction, r, QRect(QPoint(r.left() + 4, r.top()),
                                                                      QPoint(r.left() + 3 + iconWidth, r.bottom())));
        // The panel goes down before the icon so that the icon stays on top. When the item is
        // selected, the panel's Button colour is mixed with the highlight, as it then stands on a
        // highlighted row.
        if (checked && item->checkType != QStyleOptionMenuItem::NotCheckable && !comboPopup) {
            QStyleOptionButton sunken;
            static_cast<QStyleOption &>(sunken) = *item;
            sunken.rect = iconArea;
            sunken.state |= QStyle::State_Sunken;
            if (item->state & QStyle::State_Selected)
                sunken.palette.setColor(QPalette::All, QPalette::Button,
                                        blendColor(pal.color(QPalette::Window), highlight, 50));
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &sunken, painter, widget);
        }
        const QPixmap pixmap =
            item->icon.pixmap(QSize(side, side), painter->device()->devicePixelRatio(), mode,
                              checked ? QIcon::On : QIcon::Off);
        painter->setPen(pal.color(QPalette::Text));
        // The pixmap may hold more pixels than it shows, so it is centred by its logical size: 32
        // pixels at a ratio of 2 take up 16.
        painter->drawPixmap(QStyle::alignedRect(direction, Qt::AlignCenter,
                                                pixmap.deviceIndependentSize().toSize(), iconArea),
                            pixmap);
    }

    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Laid out left to right; each part is mirrored as it is drawn.
    const QRect textRect(QPoint(r.left() + iconWidth + 7, r.top() + 2),
                         QPoint(r.right() - item->reservedShortcutWidth - 14, r.bottom() - 2));
    // Clipping is off, so a label too wide for its rectangle runs on instead of being cut.
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    flags |= mnemonicFlag(style, opt, widget) & Qt::TextHideMnemonic;
    QFont font = item->font;
    // A font set in pixels reports no point size of its own. QFontInfo gives the size actually in
    // use, which is then set on the copy.
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    // The etched look is for disabled items that are not selected, and only if the style's hint
    // asks for it.
    const bool etched = !(item->state & QStyle::State_Selected) && !enabled
        && style->styleHint(QStyle::SH_EtchDisabledText, opt, widget) != 0;
    // Each part is first drawn in Light a pixel down and right when etched.
    const auto drawPart = [&](const QRect &rect, const QString &part) {
        // The pen is put back after the etched copy, so the text proper, and the next part, are
        // drawn in the colour chosen above.
        const QRect shown = QStyle::visualRect(direction, r, rect);
        if (etched) {
            const QPen pen = painter->pen();
            painter->setPen(pal.color(QPalette::Light));
            painter->drawText(shown.translated(1, 1), flags, part);
            painter->setPen(pen);
        }
        painter->drawText(shown, flags, part);
    };
    QString label = item->text;
    // A menu item's text carries its shortcut after a tab. The shortcut is drawn from the right
    // end of the label's rectangle to the row's edge: with a row from 0 to 199 and 50 reserved,
    // the label ends at 135 and the shortcut starts there. Without a tab the whole text is the
    // label.
    const qsizetype tab = label.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QString shortcut = label.mid(tab + 1);
        label = label.left(tab);
        drawPart(QRect(QPoint(textRect.right(), textRect.top()), QPoint(r.right(), textRect.bottom())),
                 shortcut);
    }
    drawPart(textRect, label);

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow's square is half of the row's height less 4, centred vertically near the right
        // edge. A row 24 high at the top with its right edge at 199 gives p = 20, columns 187 to
        // 196 and rows 7 to 16.
        const int p = r.height() - 4;
        const int top = r.top() + r.height() / 2 - p / 4;
        QStyleOptionMenuItem arrow;
        // Only the enabled flag is passed on, so the arrow cannot tell that its row is selected;
        // the palette change below gives it the highlighted colour instead.
        arrow.state = item->state & QStyle::State_Enabled;
        arrow.palette = pal;
        arrow.direction = direction;
        arrow.rect = QStyle::visualRect(direction, r, QRect(QPoint(r.right() - p / 2 - 2, top),
                                                            QPoint(r.right() - 3, top + p / 2 - 1)));
        if (item->state & QStyle::State_Selected)
            arrow.palette.setColor(QPalette::All, QPalette::WindowText, pal.color(QPalette::HighlightedText));
        style->drawPrimitive(direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

// Tabs

bool AdobePhotoshopStylePrivate::drawTabBarTabShape(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr || painter == nullptr)
        return true;
    const QTabBar::Shape shape = tab->shape;
    const bool rounded = shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth
        || shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
    // The triangular tab shapes are left to QCommonStyle, called by name so that CommonStyle's own
    // drawing is skipped.
    if (!rounded) {
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, opt, painter, widget);
        return true;
    }
    painter->save();
    const bool horizontal = shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth;
    // The overlap widens the drawn rectangle to the right, under the neighbouring tab. Horizontal
    // tabs running left to right get it unless they are the first; vertical ones and those running
    // right to left get it unless they are the last. A single tab has no neighbour and gets none.
    int overlap = 0;
    if (tab->position != QStyleOptionTab::OnlyOneTab) {
        const bool notEdge = horizontal && tab->direction != Qt::RightToLeft
            ? tab->position != QStyleOptionTab::Beginning
            : tab->position != QStyleOptionTab::End;
        if (notEdge)
            overlap = q->proxy()->pixelMetric(QStyle::PM_TabBarTabOverlap, opt, widget);
    }
    // The other shapes are drawn as the north one, the painter turned so
    // that the tab's open side lies at the bottom. The turned tab covers
    // the tab's own pixels exactly (its far edge is bottom + 1, not bottom).
    const QRect &o = tab->rect;
    QRect r = o;
    // The steps add up to simple mappings. South is a flip, y becoming top + bottom + 1 - y with x
    // unchanged, so a tab from 0 to 23 has its row 0 at 24. West swaps x and y. East swaps them
    // and flips across the bar. For the last two, r is therefore built with x and y, and width and
    // height, exchanged.
    switch (shape) {
    case QTabBar::RoundedSouth:
        painter->rotate(180);
        painter->translate(0, -(o.top() + o.bottom() + 1));
        painter->scale(-1, 1);
        break;
    case QTabBar::RoundedWest:
        painter->rotate(270);
        painter->scale(-1, 1);
        r = QRect(o.top(), o.left(), o.height(), o.width());
        break;
    case QTabBar::RoundedEast:
        painter->rotate(90);
        painter->translate(0, -(o.left() + o.right() + 1));
        r = QRect(o.top(), o.left(), o.height(), o.width());
        break;
    default: break;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // This shift comes after the turning, so it acts in the tab's turned coordinates and keeps the
    // outline on pixel centres for each shape.
    painter->translate(0.5, 0.5);
    const QPalette &pal = tab->palette;
    const QColor fill = pal.color(tab->features & QStyleOptionTab::HasFrame ? QPalette::Button : QPalette::Window);
    painter->setPen(pal.color(QPalette::Light).lighter(110));
    if (tab->state & QStyle::State_Selected) {
        // The clip ends above the rectangle's bottom, which cuts off the bottom line and leaves
        // the tab open there. A selected tab is clipped one row lower than the others, so it
        // reaches nearer to the page.
        painter->setClipRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right() + 1, r.bottom() - 2)));
        painter->setBrush(fill.lighter(104));
    } else {
        painter->setClipRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right() + 1, r.bottom() - 3)));
        const bool hover = (tab->state & QStyle::State_Enabled) && (tab->state & QStyle::State_MouseOver);
        painter->setBrush(fill.darker(hover ? 105 : 110));
    }
    painter->drawRect(zvl_adjustRect(painter->pen(), QRect(r.topLeft(), QPoint(r.right() + overlap, r.bottom()))));
    painter->restore();
    return true;
}

// Dock titles

bool AdobePhotoshopStylePrivate::drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Without a widget there is no telling which kind of title this is, so the base class decides.
    // With one, a QDockWidget's title, the docking library's title bar and anything else are
    // handled in turn.
    if (widget == nullptr || painter == nullptr)
        return CommonStylePrivate::drawDockWidgetTitle(opt, painter, widget);
    const QStyle *style = q->proxy();
    if (const auto *dock = qobject_cast<const QDockWidget *>(widget)) {
        const auto *title = qstyleoption_cast<const QStyleOptionDockWidget *>(opt);
        if (title == nullptr)
            return true;
        painter->save();
        QRect r = title->rect;
        // A title at the dock's side is painted as a horizontal one on a painter turned by 90
        // degrees, so that its text reads upwards. From here on r has width and height exchanged.
        if (title->verticalTitleBar) {
            painter->translate(r.left() - 1, r.bottom() + 1);
            painter->rotate(-90);
            painter->translate(1 - r.left(), -r.top());
            r.setSize(r.size().transposed());
        }
        const QColor window = title->palette.color(QPalette::Window);
        painter->setBrush(window.darker(110));
        painter->setPen(window.darker(130));
        // The outline adds a pixel to the rectangle, so a title from row 0 to 23 is framed in rows
        // 1 to 20, and the text area below starts one row further in.
        painter->drawRect(QRect(r.left(), r.top() + 1, r.right() - 1 - r.left(), r.bottom() - 3 - (r.top() + 1)));
        QRect area(QPoint(r.left(), r.top() + 2), QPoint(r.right() - 1, r.bottom() - 3));
        const int margin = style->pixelMetric(QStyle::PM_DockWidgetTitleMargin, title, widget);
        // Each title button takes its icon's width, at most 10, plus the margin and 4 off the
        // right end of the text area. With a margin of 2 that is 16 pixels for one button and 32
        // for both.
        if (title->closable)
            area.setRight(area.right()
                          - (style->standardIcon(QStyle::SP_TitleBarCloseButton, title, widget)
                                 .actualSize(QSize(10, 10))
                                 .width()
                             + margin + 4));
        if (title->floatable)
            area.setRight(area.right()
                          - (style->standardIcon(QStyle::SP_TitleBarMaxButton, title, widget)
                                 .actualSize(QSize(10, 10))
                                 .width()
                             + margin + 4));
        if (dock->isWindow()) {
            area.setTop(area.top() + style->pixelMetric(QStyle::PM_DockWidgetFrameWidth, title, widget));
            // A floating dock keeps a square at the left for its window icon, but only if that
            // icon differs from the application's. The cache keys tell whether the two icons share
            // the same contents.
            if (dock->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
                area.setLeft(area.left() + area.height() + margin);
        } else {
            area.setLeft(area.left() + margin);
            if (!title->closable && !title->floatable)
                area.setRight(area.right() - margin);
        }
        // Right to left the dock lays its title buttons out at the left, so
        // the room kept free for them moves there too.
        if (!title->verticalTitleBar)
            area = QStyle::visualRect(title->direction, r, area);
        if (!title->title.isEmpty()) {
            const QString text = title->fontMetrics.elidedText(title->title, Qt::ElideRight, area.width());
            style->drawItemText(painter, QRect(QPoint(area.left() + 5, area.top() + 1),
                                               QPoint(area.right() - 5, area.bottom() - 1)),
                                Qt::AlignLeft | Qt::AlignVCenter, title->palette, title->state & QStyle::State_Enabled,
                                text, QPalette::WindowText);
        }
        painter->restore();
        return true;
    }
    if (!ZvlClassicStyle::inherits(widget, "DockTitleBar"))
        return CommonStylePrivate::drawDockWidgetTitle(opt, painter, widget);
    // The cast below is only valid for this option type at this version or later, so anything else
    // is refused with false and nothing is painted.
    if (opt == nullptr || opt->type != DockTitleBarStyleOption::Type || opt->version < DockTitleBarStyleOption::Version)
        return false;
    const auto *title = static_cast<const DockTitleBarStyleOption *>(opt);
    const QPalette &pal = title->palette;
    const QRect &r = title->rect;
    painter->fillRect(r, pal.brush(QPalette::Window));
    const QRect &grip = title->gripRect;
    if ((theme == AdobePhotoshopStyle::LightGray || theme == AdobePhotoshopStyle::DarkGray) && grip.isValid()) {
        painter->save();
        painter->setPen(QPen(pal.brush(QPalette::Dark), dpiScaled(1, widget), Qt::SolidLine, Qt::SquareCap,
                             Qt::BevelJoin));
        const int s = dpiScaled(4, widget);
        const int e = dpiScaled(2, widget);
        // The docking library's title bar gives the grip's extent along
        // the bar only (a rectangle one row high at its top), which would
        // put the first row at the edge and the last one outside the bar:
        // such a grip stands about the bar's middle instead.
        const QRect &across = grip.height() > 1 ? grip : r;
        // The lowest of the three rows comes first and the loop works upwards. At a scale of 1
        // with the middle at 12, the rows are 15, 13 and 11.
        int y = (across.top() + across.bottom()) / 2 + e + 1;
        for (int row = 0; row < 3; ++row, y -= e) {
            // The middle row is staggered: half a step in, a step shorter.
            const bool middle = row == 1;
            // For a grip 20 wide at a scale of 1, the outer rows have dots at 0, 4, 8 and 12, and
            // the middle row, from 2 with a limit of 12, at 2, 6 and 10.
            const int start = grip.left() + (middle ? s / 2 : 0);
            const int limit = grip.width() - s - (middle ? s : 0);
            for (int x = start; x - grip.left() < limit; x += s)
                painter->drawPoint(x, y);
        }
        painter->restore();
    }
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    // The three rectangles are filled in by this call, so it has to come before the icon and the
    // text are placed.
    dockWidgetTitleLayout(opt, widget, iconRect, textRect, buttonsRect);
    if (!title->icon.isNull() && iconRect.isValid())
        title->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (!title->title.isEmpty()) {
        // The text starts 6 pixels from the bar's left edge and ends where the text rectangle
        // does; the width given here is exactly that stretch.
        const QString text =
            title->fontMetrics.elidedText(title->title, Qt::ElideMiddle, textRect.right() - r.left() - 5);
        style->drawItemText(painter, QRect(QPoint(r.left() + 6, textRect.top()), textRect.bottomRight()),
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, pal, true, text,
                            QPalette::WindowText);
    }
    return true;
}

// Ribbon

bool AdobePhotoshopStylePrivate::drawRibbonTab(const QStyleOption *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    // The base class paints the tab first, since the band has to lie on top of it. Its result is
    // returned on every path, whether or not the band is added.
    const bool painted = CommonStylePrivate::drawRibbonTab(opt, painter, widget);
    if (!painted || painter == nullptr || !ZvlClassicStyle::isOptionAbove(opt, QStyleOption::SO_Tab, 200)
        || !(opt->state & QStyle::State_Selected))
        return painted;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    // A tab with a context colour belongs to a contextual group and goes without the band.
    if (tab->contextColor.isValid())
        return painted;
    // The page's own tab is marked by a band at its top.
    const QRect &r = opt->rect;
    // Both corners count, so the band is one row more than the scaled 3: four rows at a scale of
    // 1, starting one below the tab's top.
    painter->fillRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 1 + dpiScaled(3, widget))),
                      opt->palette.color(QPalette::Highlight));
    return painted;
}

// The label takes the bottom titleHeight rows of the group, less the option button's width at the
// right. With a bottom of 99 and a height of 17 it starts at row 83. An option of another type, or
// a text that is empty once elided, paints nothing and returns true.
bool AdobePhotoshopStylePrivate::drawRibbonGroupLabel(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *group = qstyleoption_cast<const RibbonGroupStyleOption *>(opt);
    if (group == nullptr || painter == nullptr)
        return true;
    QRect label = opt->rect;
    label.setTop(label.bottom() - group->titleHeight + 1);
    label.setRight(label.right() - group->optionButtonWidth);
    label.setLeft(label.left() - 2);
    const QString text = painter->fontMetrics().elidedText(group->text, Qt::TextElideMode(group->textElideMode),
                                                           label.width());
    if (text.isEmpty())
        return true;
    const QPen oldPen = painter->pen();
    // No colour role is handed to drawItemText, so it draws with this pen; the darker shade would
    // be lost if a role were passed.
    painter->setPen(opt->palette.color(QPalette::WindowText).darker(130));
    q->proxy()->drawItemText(painter, label, group->textAlignment | Qt::TextHideMnemonic, opt->palette,
                                 opt->state & QStyle::State_Enabled, text);
    Q_UNUSED(widget);
    painter->setPen(oldPen);
    return true;
}

// Separators and items arrive through the same option type and are told apart by its separator
// field. The type and version are checked before the cast, and a mismatch paints nothing but
// returns true.
bool AdobePhotoshopStylePrivate::drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!ZvlClassicStyle::isOptionAbove(opt, RibbonGalleryItemStyleOption::Type, 100) || painter == nullptr)
        return true;
    const auto *item = static_cast<const RibbonGalleryItemStyleOption *>(opt);
    if (item->separator)
        ZvlClassicStyle::drawGallerySeparator(q->proxy(), item, painter, textGalleryItem(opt->palette));
    else
        drawGalleryItem(item, painter, widget);
    return true;
}

bool AdobePhotoshopStylePrivate::drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    // Base lightened by a step of the theme's, a larger one under the mouse.
    const bool hover = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
    // DarkGray and Black keep these large steps. The two lighter themes use much smaller ones:
    // 0.018 and 0.03 for LightGray, 0.14 and 0.18 for Gray, the larger of each pair under the
    // mouse.
    double factor = hover ? 0.8 : 0.6;
    if (theme == AdobePhotoshopStyle::LightGray)
        factor = hover ? 0.03 : 0.018;
    else if (theme == AdobePhotoshopStyle::Gray)
        factor = hover ? 0.18 : 0.14;
    return ZvlClassicStyle::drawGalleryFrame(opt, painter, widget,
                                             ZvlClassicStyle::lighter(opt->palette.color(QPalette::Base), factor));
}

// Fills the backstage with the window colour and draws the line between menu and page. Unlike the
// gallery item above, a wrong option or a null painter returns false here.
bool AdobePhotoshopStylePrivate::drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter,
                                                          const QWidget *) const
{
    if (!ZvlClassicStyle::isOptionAbove(opt, RibbonBackstageStyleOption::Type, 100) || painter == nullptr)
        return false;
    const auto *backstage = static_cast<const RibbonBackstageStyleOption *>(opt);
    painter->fillRect(opt->rect, opt->palette.color(QPalette::Window));
    // A menu width of -1 means there is no line to draw. Otherwise the line is two columns wide,
    // as both corners count: a width of 130 paints columns 130 and 131, from row 0 to the bottom.
    if (backstage->menuWidth != -1)
        painter->fillRect(QRect(QPoint(backstage->menuWidth, 0), QPoint(backstage->menuWidth + 1, opt->rect.bottom())),
                          opt->palette.color(QPalette::Dark));
    return true;
}
