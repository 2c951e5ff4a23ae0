// SPDX-License-Identifier: MIT
// How the Office 2013 look paints the standard controls, and the rectangles
// it lays them out by.
#include "office2013style.h"
#include "office2013style_p.h"

#include <paintinghelpers.h>
#include <stylehelper.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qdrawutil.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>

using ZvlClassicStyle::darker;
using ZvlClassicStyle::lighter;
using ZvlClassicStyle::thinPen;

namespace
{
// Reads the option without a test, so callers use it only after their own null check or option
// cast has succeeded.
bool isEnabled(const QStyleOption *opt)
{
    return opt->state & QStyle::State_Enabled;
}

// The frame of the plain frames and tool bars.
QColor frameColor(const QPalette &palette)
{
    // A factor of 140 divides the brightness by 1.4, so a shadow colour of value 140 gives a frame
    // of value 100.
    return palette.color(QPalette::Shadow).darker(140);
}
} // namespace

// Decides in two steps. An enabled indicator under the mouse gets a tint made from the accent.
// Everything else, including a disabled indicator under the mouse, starts from the text colour and
// is changed according to the window behind it: darker on a light window, lighter on a dark one,
// which keeps the mark distinct from its background.
QColor Office2013StylePrivate::markColor(const QStyleOption *opt) const
{
    if (isEnabled(opt) && (opt->state & QStyle::State_MouseOver))
        return QColor::fromRgb(StyleHelper::pixelAlpha(accentColor.rgb(), 75)).lighter(150);
    const QColor text = opt->palette.color(QPalette::Text);
    return zvl_isColorLight(opt->palette.color(QPalette::Window)) ? darker(text, 0.4) : lighter(text, 0.4);
}

// Frames and panels

bool Office2013StylePrivate::drawFrame(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    // The pen is the only painter state touched here, so putting the old pen back is enough and a
    // full save and restore is not needed.
    const QPen oldPen = painter->pen();
    QPen pen(frameColor(opt->palette));
    // A pen that is not cosmetic scales with the painter's transformation, so the frame grows
    // thicker on an enlarged painter instead of staying one device pixel wide.
    pen.setCosmetic(false);
    painter->setPen(pen);
    zvl_drawRect(painter, opt->rect);
    painter->setPen(oldPen);
    return true;
}

// Applies to tool bars alone. For another widget, or none, it returns false and leaves the frame
// unpainted.
bool Office2013StylePrivate::drawFrameMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || qobject_cast<const QToolBar *>(widget) == nullptr)
        return false;
    const QColor color = frameColor(opt->palette);
    // The same colour goes in for both pairs of edges, which turns the raised or sunken rectangle
    // into a flat outline.
    StyleHelper::draw3dRectEx(*painter, opt->rect, color, color);
    return true;
}

// Sorts frames into three cases, tested in this order. A backstage page gets a plain base-coloured
// ground without an outline, a tab widget gets the window colour with an outline, and any other
// frame goes to the base look.
bool Office2013StylePrivate::drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt != nullptr && opt->type == QStyleOption::SO_Frame && opt->version >= 1 && opt->version <= 100
        && ZvlClassicStyle::inherits(widget, "RibbonBackstagePage")) {
        painter->fillRect(opt->rect, opt->palette.brush(QPalette::Base));
        return true;
    }
    // The fill comes before the outline. In the other order it would cover the lines just drawn.
    if (qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt) != nullptr) {
        painter->fillRect(opt->rect, opt->palette.brush(QPalette::Window));
        const QPen oldPen = painter->pen();
        painter->setPen(frameColor(opt->palette));
        zvl_drawRect(painter, opt->rect);
        painter->setPen(oldPen);
        return true;
    }
    return OfficeStylePrivate::drawFrameWindow(opt, painter, widget);
}

// The base look has the first say, and its true ends the matter. The plain panel below is painted
// only when it declined, so no menu is painted twice.
bool Office2013StylePrivate::drawPanelMenu(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (OfficeStylePrivate::drawPanelMenu(opt, painter, widget))
        return true;
    if (opt == nullptr)
        return false;
    // Both the pen and the brush change here, hence the full save instead of the pen swap used in
    // drawFrame.
    painter->save();
    painter->setPen(opt->palette.color(QPalette::Light));
    painter->setBrush(opt->palette.brush(QPalette::Window));
    zvl_drawRect(painter, opt->rect);
    painter->restore();
    return true;
}

// Draws either a short rule along the top for a flat group box or a complete rectangle for a
// normal one, in the same light colour.
bool Office2013StylePrivate::drawFrameGroupBox(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    // An option of the wrong type is still reported as handled, so such a group box stays without
    // a frame.
    if (frame == nullptr)
        return true;
    const QPen oldPen = painter->pen();
    painter->setPen(frame->palette.color(QPalette::Light));
    const QRect &r = frame->rect;
    if (frame->features & QStyleOptionFrame::Flat) {
        // `f` is the thickness of the whole rule, and it is centred near the top edge. With line
        // width 1, mid-line width 0 and top 10, f is 2, g is 10 and b is 11. The three points then
        // lie at y 11, the last two coincide, and a single horizontal line remains. Wider lines
        // add further strokes, each one pixel further in.
        const int f = frame->midLineWidth + 2 * frame->lineWidth;
        const int g = r.top() + 1 - f / 2;
        const int b = g + f - 1;
        for (int i = 0; i < frame->lineWidth; ++i) {
            const QPoint points[] = { QPoint(r.left() + i, b - i), QPoint(r.right() + 1 - i, b - i),
                                      QPoint(r.right() + 1 - i, g + 1 + i) };
            painter->drawPolyline(points, 3);
        }
    } else {
        // drawRects places the right and bottom lines one pixel beyond the rectangle's last column
        // and row. Taking 2 off both sides therefore leaves the outline one pixel inside the
        // option's rectangle.
        const QRect box(QPoint(r.left(), r.top()), QPoint(r.right() - 2, r.bottom() - 2));
        painter->drawRects(&box, 1);
    }
    painter->setPen(oldPen);
    return true;
}

// Handles two special frames: the separator in the backstage and the sunken panel around an MDI
// area. Other frames return false.
bool Office2013StylePrivate::drawShapedFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    if (frame == nullptr)
        return false;
    const QRect &r = frame->rect;
    if (ZvlClassicStyle::inherits(widget, "RibbonBackstageSeparator")) {
        const QPen oldPen = painter->pen();
        painter->setPen(frame->palette.color(QPalette::Shadow));
        // Any shape other than a horizontal line is drawn as a vertical line along the left edge.
        if (frame->frameShape == QFrame::HLine)
            painter->drawLine(r.topLeft(), r.topRight());
        else
            painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(oldPen);
        return true;
    }
    const auto *area = qobject_cast<const QMdiArea *>(widget);
    // All three conditions must hold, since an MDI area whose frame is not a sunken panel is to
    // keep its ordinary frame.
    if (area == nullptr || frame->frameShape != QFrame::Panel || !(frame->state & QStyle::State_Sunken))
        return false;
    const QTabBar *tabBar = area->findChild<QTabBar *>();
    // Without a tab bar there is nothing to set apart from the contents. Returning true leaves the
    // area without a frame.
    if (tabBar == nullptr)
        return true;
    // The ground is painted two pixels beyond the rectangle on every side. The outline follows
    // afterwards, on a box that makes room for the tabs.
    painter->fillRect(r.adjusted(-2, -2, 2, 2), frame->palette.brush(QPalette::Window));
    QRect box = r;
    // The outline starts on the last row of the tab bar, so tabs and frame share a line. With tabs
    // at the top, a top of 0 and a hint of 25 give a new top of 24. With tabs at the bottom, a
    // bottom of 299 becomes 275.
    const QSize hint = tabBar->sizeHint();
    switch (area->tabPosition()) {
    case QTabWidget::North: box.setTop(box.top() + hint.height() - 1); break;
    case QTabWidget::South: box.setBottom(box.bottom() - hint.height() + 1); break;
    case QTabWidget::West:
        box.setLeft(box.left() + hint.width() - 1);
        box.setRight(box.right() + 1);
        break;
    case QTabWidget::East:
        box.setRight(box.right() - 1);
        box.setBottom(box.bottom() - 1);
        break;
    }
    const QPen oldPen = painter->pen();
    painter->setPen(frameColor(frame->palette));
    zvl_drawRect(painter, box);
    painter->setPen(oldPen);
    return true;
}

// Draws the outline only and never fills. The accent colour marks an enabled editor that is
// hovered or focused, and the dark palette colour covers the rest, including a disabled editor
// under the mouse.
bool Office2013StylePrivate::drawFrameLineEdit(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (qstyleoption_cast<const QStyleOptionFrame *>(opt) == nullptr)
        return false;
    painter->save();
    // Only the two-pixel band along the edge: the inside is the editor's.
    painter->setClipRegion(QRegion(opt->rect) - QRegion(opt->rect.adjusted(2, 2, -2, -2)));
    const bool accented = isEnabled(opt) && (opt->state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
    painter->setPen(thinPen(accented ? accentColor : opt->palette.color(QPalette::Dark)));
    painter->setBrush(Qt::NoBrush);
    zvl_drawRect(painter, opt->rect);
    painter->restore();
    return true;
}

// Draws one line on the side that the tabs' shape names: top for north, bottom for south, left for
// west and right for east.
bool Office2013StylePrivate::drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(opt);
    if (base == nullptr)
        return false;
    const QRect &r = base->rect;
    // Triangular shapes leave before the painter is saved. The qualified call bypasses virtual
    // dispatch, so it goes straight to the proxy style's version and does not enter this look's
    // override again.
    switch (base->shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::RoundedSouth:
    case QTabBar::RoundedWest:
    case QTabBar::RoundedEast: break;
    default: q->QProxyStyle::drawPrimitive(QStyle::PE_FrameTabBarBase, opt, painter, widget); return true;
    }
    painter->save();
    painter->setPen(base->palette.color(QPalette::Light).lighter(110));
    // The first switch let only the four rounded shapes through, so the default case here can only
    // be RoundedEast.
    switch (base->shape) {
    case QTabBar::RoundedNorth: painter->drawLine(r.topLeft(), r.topRight()); break;
    case QTabBar::RoundedSouth: painter->drawLine(r.bottomLeft(), r.bottomRight()); break;
    case QTabBar::RoundedWest: painter->drawLine(r.topLeft(), r.bottomLeft()); break;
    default: painter->drawLine(r.topRight(), r.bottomRight()); break;
    }
    painter->restore();
    return true;
}

bool Office2013StylePrivate::drawPanelStatusBar(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    // The dark theme blends the status bar into the window, while White and Gray give it the
    // accent colour.
    painter->fillRect(opt->rect, isDarkTheme() ? opt->palette.color(QPalette::Window) : accentColor);
    return true;
}

bool Office2013StylePrivate::drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    const QBrush fill = opt->palette.brush(QPalette::ToolTipBase);
    const QColor text = opt->palette.color(QPalette::ToolTipText);
    // The outline is derived from the text colour and moved towards the fill: made lighter on a
    // light tip, darker on a dark one. It is therefore softer than the text itself.
    const QColor frame = zvl_isColorLight(fill.color()) ? lighter(text, 0.5) : darker(text, 0.55);
    // Passing the brush makes this call fill the inside as well as draw the one-pixel outline, so
    // no separate fill is needed.
    qDrawPlainRect(painter, opt->rect, frame, 1, &fill);
    return true;
}

bool Office2013StylePrivate::drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    const QBrush fill = opt->palette.brush(QPalette::Button);
    // Being open or being pressed both make the panel look sunken. In any other state its edges
    // are shaded as raised.
    qDrawShadePanel(painter, opt->rect, opt->palette, opt->state & (QStyle::State_On | QStyle::State_Sunken), 1,
                    &fill);
    return true;
}

bool Office2013StylePrivate::drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    // The status bar can have the accent as its ground, so the dots follow the accent's
    // brightness. A channel sum below 383, out of a possible 765, gives white dots and a higher
    // sum gives gray ones.
    const QColor color = accentColor.red() + accentColor.green() + accentColor.blue() < 383 ? QColor(Qt::white)
                                                                                            : QColor(Qt::gray);
    const QRect &r = opt->rect;
    for (int row = 0; row < 3; ++row) {
        // Each row has one dot fewer than the row below it: three, two, one. They make a triangle
        // in the bottom right corner. With a right edge of 15 the lowest row's two-pixel squares
        // start at x 13, 9 and 5.
        for (int column = 0; column < 3 - row; ++column)
            painter->fillRect(QRect(r.right() - 2 - 4 * column, r.bottom() - 2 - 4 * row, 2, 2), color);
    }
    return true;
}

// Nothing is painted and false is returned whatever the option, so the tool bar's ground is left
// to the caller.
bool Office2013StylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// As with drawToolBar, the answer is a fixed false, and the arguments are not even looked at.
bool Office2013StylePrivate::drawPanelButtonBevel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Buttons

bool Office2013StylePrivate::drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (qstyleoption_cast<const QStyleOptionButton *>(opt) == nullptr)
        return false;
    // A palette that sets its own base colour asks for the plain look.
    if (opt->palette.isBrushSet(opt->palette.currentColorGroup(), QPalette::Base))
        return false;
    // These are the resting colours, and they also serve a disabled button because each branch
    // below requires the enabled state.
    QColor fill = opt->palette.color(QPalette::Button);
    QColor border = opt->palette.color(QPalette::Dark);
    // The order sets the priority: checked or pressed beats hover, and hover beats focus. A
    // pressed button normally has the mouse over it as well, so testing hover first would hide the
    // pressed look. Focus alone changes just the border.
    if (isEnabled(opt) && (opt->state & (QStyle::State_On | QStyle::State_Sunken))) {
        fill = fillColor(opt->palette, true, widget);
        border = borderColor(opt->palette, true, widget);
    } else if (isEnabled(opt) && (opt->state & QStyle::State_MouseOver)) {
        fill = fillColor(opt->palette, false, widget);
        border = borderColor(opt->palette, false, widget);
    } else if (isEnabled(opt) && (opt->state & QStyle::State_HasFocus)) {
        border = accentColor;
    }
    // The rectangle is filled to its edges and outlined afterwards, so the border lies on top of
    // the fill.
    painter->fillRect(opt->rect, fill);
    const QPen oldPen = painter->pen();
    painter->setPen(border);
    zvl_drawRect(painter, opt->rect);
    painter->setPen(oldPen);
    return true;
}

// Paints tool buttons in status bars and in ribbon groups. A title bar option goes to the base
// look, and the remaining buttons are refused with false.
bool Office2013StylePrivate::drawPanelButtonTool(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    if (ZvlClassicStyle::isStatusButton(widget)
        || (widget != nullptr && ZvlClassicStyle::inherits(widget->parentWidget(), "QStatusBar"))) {
        // The active group is named explicitly, so the button's colour does not change when its
        // window loses the focus.
        const QColor base = opt->palette.color(QPalette::Active, QPalette::Button);
        QColor color = base;
        // A factor below 100 makes lighter() darken. With a brightness of 200, 80 gives 160 and
        // 120 gives 240. Pressed is tested before hover for the same reason as in
        // drawPanelButtonCommand, and a button that is merely raised or checked gets the darker
        // shade too.
        if (opt->state & QStyle::State_Sunken)
            color = base.lighter(80);
        else if (opt->state & QStyle::State_MouseOver)
            color = base.lighter(120);
        else if (opt->state & (QStyle::State_Raised | QStyle::State_On))
            color = base.lighter(80);
        painter->fillRect(opt->rect, color);
        return true;
    }
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonGroup)) {
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
        if (button == nullptr)
            return false;
        const QRect &r = button->rect;
        // The fill ends at the second last column, which is also where the dividing line is drawn
        // afterwards. The last column is left untouched.
        const QRect inner = r.adjusted(0, 0, -1, 0);
        const QColor mid = button->palette.color(QPalette::Mid);
        // A button with a menu is filled whether or not the mouse is over it. Without a menu it
        // gets a weaker tint on hover, and otherwise just the dividing line.
        if (button->features & QStyleOptionToolButton::HasMenu)
            painter->fillRect(inner, mid);
        else if (button->state & QStyle::State_MouseOver)
            painter->fillRect(inner, QColor::fromRgb(StyleHelper::pixelAlpha(mid.rgb(), 103)));
        const QPen oldPen = painter->pen();
        painter->setPen(button->palette.color(QPalette::Midlight));
        painter->drawLine(QPoint(r.right() - 1, r.top()), QPoint(r.right() - 1, r.bottom()));
        painter->setPen(oldPen);
        return true;
    }
    if (qstyleoption_cast<const QStyleOptionTitleBar *>(opt) != nullptr)
        return OfficeStylePrivate::drawPanelButtonTool(opt, painter, widget);
    return false;
}

// The highlight colour is asked without a widget, so a choice that depends on the widget cannot
// apply to the arrow part.
bool Office2013StylePrivate::drawIndicatorButtonDropDown(const QStyleOption *opt, QPainter *painter,
                                                         const QWidget *) const
{
    if (opt == nullptr)
        return false;
    QColor color = opt->palette.color(QPalette::Button);
    if (isEnabled(opt) && (opt->state & QStyle::State_Sunken))
        color = fillColor(opt->palette, true, nullptr);
    else if (isEnabled(opt) && (opt->state & QStyle::State_MouseOver))
        color = fillColor(opt->palette, false, nullptr);
    painter->fillRect(opt->rect, color);
    return true;
}

// Fills the section by state and then outlines it with a thin light line, which serves as the grid
// between sections. Pressed goes before hover here as well.
bool Office2013StylePrivate::drawHeaderSection(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (qstyleoption_cast<const QStyleOptionHeader *>(opt) == nullptr)
        return false;
    QColor color = opt->palette.color(QPalette::Button);
    if (opt->state & QStyle::State_Sunken)
        color = fillColor(opt->palette, true, nullptr);
    else if (opt->state & QStyle::State_MouseOver)
        color = fillColor(opt->palette, false, nullptr);
    painter->fillRect(opt->rect, color);
    const QPen oldPen = painter->pen();
    painter->setPen(thinPen(opt->palette.color(QPalette::Light)));
    zvl_drawRect(painter, opt->rect);
    painter->setPen(oldPen);
    return true;
}

// Indicators

bool Office2013StylePrivate::drawIndicatorCheckBox(const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    // Requires a button option. Anything else is refused before the helper sees it.
    if (qstyleoption_cast<const QStyleOptionButton *>(opt) == nullptr)
        return false;
    ZvlClassicStyle::drawCheckIndicator(painter, opt, markColor(opt), false, widget);
    return true;
}

// Takes any kind of option, unlike the check box above, because just the common fields are used
// here.
bool Office2013StylePrivate::drawIndicatorRadioButton(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *) const
{
    if (opt == nullptr)
        return false;
    ZvlClassicStyle::drawRadioIndicator(painter, opt, markColor(opt));
    return true;
}

bool Office2013StylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    // The picture is chosen by the enabled state alone, so a selected row shows the same black
    // mark as an unselected one.
    const QPixmap pixmap =
        standardPixmap(QStringLiteral("Image_MenuCheckMark"), isEnabled(opt) ? Black : Gray, widget);
    // When no picture is available the mark is left out, and the function still returns true.
    if (!pixmap.isNull())
        ZvlClassicStyle::drawCentredPixmap(painter, opt->rect, pixmap);
    return true;
}

// Draws a row of two-tone dots across the handle. The painter is moved to the rectangle's corner
// first, so the offsets below count from zero.
bool Office2013StylePrivate::drawIndicatorToolBarHandle(const QStyleOption *opt, QPainter *painter,
                                                        const QWidget *) const
{
    if (opt == nullptr)
        return false;
    painter->save();
    const QRect &r = opt->rect;
    painter->translate(r.topLeft());
    const QColor window = opt->palette.color(QPalette::Window);
    const QColor midlight = opt->palette.color(QPalette::Midlight);
    if (opt->state & QStyle::State_Horizontal) {
        // The dots stand 4 pixels apart and keep clear of both ends. A handle 24 pixels high has a
        // bottom minus top of 23, so the loop runs while o is below 20 and draws dots at 4, 8, 12
        // and 16.
        for (int o = 4; o < r.bottom() - r.top() - 3; o += 4) {
            // The window-coloured square lies one pixel further right and down and must come
            // first. The two squares share one pixel, and the midlight one has to win it for the
            // dot to look whole.
            painter->fillRect(QRect(3, o + 1, 2, 2), window);
            painter->fillRect(QRect(2, o, 2, 2), midlight);
        }
    } else {
        for (int o = 4; o < r.right() - r.left() - 3; o += 4) {
            painter->fillRect(QRect(o + 1, 3, 2, 2), window);
            painter->fillRect(QRect(o, 2, 2, 2), midlight);
        }
    }
    painter->restore();
    return true;
}

// Draws one of three separators: the status bar's through a helper, the ribbon group's with an
// optional label set into the line, and the plain tool bar line.
bool Office2013StylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *opt, QPainter *painter,
                                                           const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr)
        return false;
    const QRect &r = opt->rect;
    const QPen oldPen = painter->pen();
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::QStatusBar)) {
        ZvlClassicStyle::drawStatusBarSeparator(painter, opt, opt->palette.color(QPalette::Dark));
        return true;
    }
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonGroup)) {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(opt);
        // A ribbon group separator without a group box option stays undrawn, yet it counts as
        // handled.
        if (box == nullptr)
            return true;
        const QColor shadow = box->palette.color(QPalette::Shadow);
        painter->setPen(shadow);
        const int cx = (r.left() + r.right()) / 2;
        if (box->text.isEmpty()) {
            painter->drawLine(cx, r.top(), cx, r.bottom());
            painter->setPen(oldPen);
            return true;
        }
        // The label is turned by a quarter, so its width becomes the length that it takes up along
        // the line.
        const int tw = box->fontMetrics.boundingRect(box->text).width();
        const Qt::Alignment alignment = box->textAlignment & Qt::AlignVertical_Mask;
        // The label reads from bottom to top along the line, in a gap of its
        // own length with 4 pixels on the line's side.
        int textStart = r.bottom();
        if (alignment == Qt::AlignTop) {
            painter->drawLine(cx, r.top() + tw, cx, r.bottom());
            textStart = r.top() + tw;
        } else if (alignment == Qt::AlignVCenter) {
            // With a rectangle from 0 to 99 and a label 30 long, the middle is 49, the upper line
            // ends at 30 and the lower one starts at 68. The text begins at 64 and runs up to 34,
            // which leaves 4 pixels free at both ends.
            const int middle = (r.top() + r.bottom()) / 2;
            const int lower = middle + tw / 2 + 4;
            const int upper = middle - tw / 2 - 4;
            // A label longer than the separator pushes these points outside the rectangle. With a
            // length of 100 they become -5 and 103, and both tests drop their line instead of
            // drawing it backwards.
            if (upper > r.top())
                painter->drawLine(cx, r.top(), cx, upper);
            if (lower < r.bottom())
                painter->drawLine(cx, lower, cx, r.bottom());
            textStart = middle + tw / 2;
        } else {
            // Any other alignment puts the label at the bottom. With the same numbers the line
            // stops at 65 and the text fills 99 up to 69.
            painter->drawLine(cx, r.top(), cx, r.bottom() - tw - 4);
        }
        QPalette palette = box->palette;
        // The colour is set on a copy of the palette because drawItemText takes its pen from a
        // palette role. A factor of 200 halves the brightness, so the label is darker than its
        // line.
        palette.setColor(QPalette::WindowText, shadow.darker(200));
        painter->save();
        const int lineHeight = box->fontMetrics.height();
        // After the turn, the painter's x axis points up the screen and its y axis to the right.
        // The origin is therefore the lower left corner of the label, moved left by half a line
        // height so that the text is centred on the line.
        painter->translate(cx - lineHeight / 2, textStart);
        painter->rotate(-90);
        q->proxy()->drawItemText(painter, QRect(0, 0, tw, lineHeight),
                                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette,
                                     box->state & QStyle::State_Enabled, box->text, QPalette::WindowText);
        painter->restore();
        painter->setPen(oldPen);
        return true;
    }
    painter->setPen(opt->palette.color(QPalette::Window).darker(114));
    // A horizontal tool bar is divided by a vertical line and a vertical one by a horizontal line.
    // Both stop 3 pixels short of the edges.
    if (opt->state & QStyle::State_Horizontal) {
        const int x = r.center().x();
        painter->drawLine(x, r.top() + 3, x, r.bottom() - 3);
    } else {
        const int y = r.center().y();
        painter->drawLine(r.left() + 3, y, r.right() - 3, y);
    }
    painter->setPen(oldPen);
    return true;
}

// Complex controls

bool Office2013StylePrivate::drawComboBox(const QStyleOptionComplex *opt, QPainter *painter,
                                          const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // The combo box is painted from back to front: ground, outline, arrow field, arrow. The text
    // is not drawn here.
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    if (combo == nullptr)
        return false;
    const bool enabled = isEnabled(opt);
    // Pressing or hovering lights up the arrow field only while the arrow is the active part.
    // Elsewhere on the box the mouse affects the outline alone.
    const bool arrowActive = combo->activeSubControls & QStyle::SC_ComboBoxArrow;
    const bool pressed = (combo->state & (QStyle::State_On | QStyle::State_Sunken)) && arrowActive;
    const bool arrowHover = (combo->state & QStyle::State_MouseOver) && arrowActive;
    const bool focused = combo->state & QStyle::State_HasFocus;
    const bool lit = combo->state & (QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    const QPalette &palette = combo->palette;
    if (combo->frame) {
        const bool baseSet = palette.isBrushSet(palette.currentColorGroup(), QPalette::Base);
        // The base brush is for a disabled box, or for one that is focused, hovered or selected
        // and whose palette sets no base of its own. A box with its own base colour thus keeps the
        // window brush until it is disabled.
        const bool useBase = !enabled || (!baseSet && lit);
        painter->fillRect(combo->rect.adjusted(0, 0, -1, -1), palette.brush(useBase ? QPalette::Base : QPalette::Window));
        const QPen oldPen = painter->pen();
        painter->setPen(thinPen(enabled && (lit || pressed) ? accentColor : palette.color(QPalette::Dark)));
        zvl_drawRect(painter, combo->rect);
        painter->setPen(oldPen);
    }
    if (combo->subControls & QStyle::SC_ComboBoxArrow) {
        QRect arrow = q->proxy()->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
        // The field is pulled in at the top, right and bottom so that the outline drawn before it
        // is not painted over.
        arrow.adjust(0, 1, -1, -1);
        if (enabled) {
            QColor fill = palette.color(QPalette::Window);
            if (pressed)
                fill = fillColor(palette, true, nullptr);
            else if (focused || arrowHover)
                fill = fillColor(palette, false, nullptr);
            painter->fillRect(arrow, fill);
        }
        // Copying into the plain option keeps the shared fields, such as state and palette, and
        // drops the combo box's own. The arrow then gets a small square of its own, scaled for the
        // screen and centred in the field.
        QStyleOption arrowOption = *combo;
        const int side = dpiScaled(10, widget);
        arrowOption.rect = QRect(0, 0, side, side);
        arrowOption.rect.moveCenter(arrow.center());
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
    }
    return true;
}

// Paints the frame first and then the two step buttons, each from its own copy of the option so
// that changes for one do not leak into the other.
bool Office2013StylePrivate::drawSpinBox(const QStyleOptionComplex *opt, QPainter *painter,
                                         const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt);
    if (spin == nullptr)
        return false;
    const QStyle *style = q->proxy();
    const bool enabled = isEnabled(opt);
    const QPalette &palette = spin->palette;
    if (spin->frame && (spin->subControls & QStyle::SC_SpinBoxFrame)) {
        const QRect frame = style->subControlRect(QStyle::CC_SpinBox, spin, QStyle::SC_SpinBoxFrame, widget);
        const bool lit = spin->state & (QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
        const bool baseSet = palette.isBrushSet(palette.currentColorGroup(), QPalette::Base);
        // The same rule as for the combo box: the base brush when disabled, or when lit without a
        // base colour of its own.
        painter->fillRect(frame, palette.brush(!enabled || (!baseSet && lit) ? QPalette::Base : QPalette::Window));
        QColor border = palette.color(QPalette::Dark);
        // Disabled is tested first, so a spin box that still carries a focus or hover flag does
        // not get the accent outline.
        if (!enabled)
            border = palette.color(QPalette::Shadow);
        else if (lit)
            border = accentColor;
        const QPen oldPen = painter->pen();
        painter->setPen(thinPen(border));
        zvl_drawRect(painter, frame);
        painter->setPen(oldPen);
    }
    const QColor highlight = palette.color(QPalette::Highlight);
    for (const QStyle::SubControl button : { QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown }) {
        if (!(spin->subControls & button))
            continue;
        QStyleOptionSpinBox copy = *spin;
        copy.subControls = button;
        const QAbstractSpinBox::StepEnabledFlag step =
            button == QStyle::SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled;
        // A button that cannot step is drawn disabled though the spin box itself is enabled, for
        // instance the upper one when the value has reached its maximum. State and colour group
        // are changed together so that the arrow's colour agrees with its state.
        if (!(spin->stepEnabled & step)) {
            copy.state &= ~QStyle::State_Enabled;
            copy.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        // Compared for equality, so the button must be the one active part. The mouse over one
        // button does not light up the other.
        const bool active = spin->activeSubControls == button;
        const bool pressedThis = active && (spin->state & QStyle::State_Sunken);
        if (pressedThis) {
            copy.state |= QStyle::State_On | QStyle::State_Sunken;
        } else {
            copy.state &= ~QStyle::State_Sunken;
            copy.state |= QStyle::State_Raised;
        }
        copy.rect = style->subControlRect(QStyle::CC_SpinBox, spin, button, widget);
        const bool buttonEnabled = copy.state & QStyle::State_Enabled;
        QColor background = palette.color(QPalette::Base);
        // The darker shade needs focus as well as a press. A pressed button without focus falls
        // through to the plain highlight while the mouse is over it.
        if (buttonEnabled && (spin->state & QStyle::State_HasFocus) && pressedThis)
            background = darker(highlight, 0.14);
        else if (buttonEnabled && active && (spin->state & QStyle::State_MouseOver))
            background = highlight;
        painter->fillRect(copy.rect, background);
        // Narrowed only after the fill, so the background covers the full button while the arrow
        // gets less room: a width of 16 leaves 9.
        copy.rect.adjust(3, 0, -4, 0);
        drawIndicatorArrow(button == QStyle::SC_SpinBoxUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                           &copy, painter, widget);
    }
    return true;
}

bool Office2013StylePrivate::drawSlider(const QStyleOptionComplex *opt, QPainter *painter,
                                        const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Ordinary sliders are passed to the proxy style's own version by a qualified call, which does
    // not come back to this override. The code below is for the slider in the ribbon's status bar.
    if (!ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonSliderSlider)) {
        q->QProxyStyle::drawComplexControl(QStyle::CC_Slider, opt, painter, widget);
        return true;
    }
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    // A slider that is not horizontal is reported as handled without being painted.
    if (slider == nullptr || slider->orientation != Qt::Horizontal)
        return true;
    const QStyle *style = q->proxy();
    const QPalette &palette = slider->palette;
    const QRect groove = style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    // The groove is a single row of pixels at the top of its rectangle, whatever height that
    // rectangle has.
    painter->fillRect(QRect(groove.left(), groove.top(), groove.width(), 1), palette.color(QPalette::Shadow));
    if (slider->subControls & QStyle::SC_SliderHandle) {
        const QRect handle = style->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
        // The handle lights up when the mouse is over it or while the slider is held down. The
        // second condition keeps it lit during a drag in which the mouse slips off the handle.
        const bool lit = isEnabled(opt)
            && (((slider->activeSubControls & QStyle::SC_SliderHandle) && (slider->state & QStyle::State_MouseOver))
                || (slider->state & QStyle::State_Sunken));
        const QColor fill = lit ? QColor::fromRgb(StyleHelper::colorMakePale(accentColor.rgb(), 0.9))
                                : palette.color(QPalette::Base);
        const QColor outline = lit ? darker(accentColor, 0.14) : palette.color(QPalette::Shadow);
        // The handle goes on after the groove and covers the stretch of line behind it.
        painter->fillRect(handle, fill);
        const QPen oldPen = painter->pen();
        painter->setPen(outline);
        zvl_drawRect(painter, handle);
        painter->setPen(oldPen);
    }
    return true;
}

// Fills the whole bar as the groove, then places the two arrow buttons and the slider on it
// through drawControl. Those calls go through the proxy, so a style wrapped around this one can
// still replace single parts.
bool Office2013StylePrivate::drawScrollBar(const QStyleOptionComplex *opt, QPainter *painter,
                                           const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // When scroll bars are ignored, this function and the ones for the parts all return false, so
    // a bar is never painted half in this look.
    if (q->isScrollBarsIgnored() || opt == nullptr)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (bar == nullptr)
        return false;
    painter->fillRect(bar->rect, bar->palette.color(QPalette::Shadow));
    const QStyle *style = q->proxy();
    const bool horizontal = bar->orientation == Qt::Horizontal;
    QStyleOptionSlider part = *bar;
    // The margins make room for the outlines, which drawRects extends one pixel past the right and
    // bottom. In a vertical bar the upper button and the slider give up a column on the right,
    // while their lower line falls on the first row of what follows. The last button has no
    // neighbour to overlap and is trimmed on both sides.
    const struct
    {
        QStyle::SubControl sc;
        QStyle::ControlElement ce;
        QMargins reduce;
    } parts[] = {
        { QStyle::SC_ScrollBarSubLine, QStyle::CE_ScrollBarSubLine,
          horizontal ? QMargins(0, 0, 0, 1) : QMargins(0, 0, 1, 0) },
        { QStyle::SC_ScrollBarAddLine, QStyle::CE_ScrollBarAddLine, QMargins(0, 0, 1, 1) },
        { QStyle::SC_ScrollBarSlider, QStyle::CE_ScrollBarSlider,
          horizontal ? QMargins(0, 0, 0, 1) : QMargins(0, 0, 1, 0) },
    };
    for (const auto &p : parts) {
        if (!(bar->subControls & p.sc))
            continue;
        // The geometry is asked from the original option, because the rectangle in `part` is
        // overwritten on every pass.
        part.rect = style->subControlRect(QStyle::CC_ScrollBar, bar, p.sc, widget).marginsRemoved(p.reduce);
        // A very short bar can leave a part with no area once its margins are gone, and such a
        // part is skipped.
        if (part.rect.isValid())
            style->drawControl(p.ce, &part, painter, widget);
    }
    return true;
}

// Paints one arrow button: fill, outline and then the arrow, with the fill and the outline
// depending on different conditions.
bool Office2013StylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement ce, const QStyleOption *opt,
                                                     QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (q->isScrollBarsIgnored() || opt == nullptr)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (bar == nullptr)
        return false;
    const bool add = ce == QStyle::CE_ScrollBarAddLine;
    const bool active = bar->activeSubControls & (add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    const QColor shadow = bar->palette.color(QPalette::Shadow);
    // A button that is held down and a disabled one take the groove's own colour, so just the
    // outline and the arrow set them apart from it.
    const bool dark = (active && (bar->state & QStyle::State_Sunken)) || !isEnabled(opt);
    painter->fillRect(bar->rect, dark ? shadow : bar->palette.color(QPalette::Window));
    const QPen oldPen = painter->pen();
    // The outline is darker while this button is the active part: half the shadow's brightness
    // instead of about 71 percent.
    painter->setPen(shadow.darker(active ? 200 : 140));
    painter->drawRects(&bar->rect, 1);
    painter->setPen(oldPen);
    QStyle::PrimitiveElement arrow;
    if (bar->orientation == Qt::Horizontal) {
        // In a right-to-left layout the increasing button is on the left, so the direction flips.
        // Adding in left-to-right and subtracting in right-to-left both point right, and the other
        // two cases point left.
        const bool rightward = add != (bar->direction == Qt::RightToLeft);
        arrow = rightward ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    QStyleOptionSlider copy = *bar;
    // The arrow gets one pixel less on every side, so it stays clear of the outline.
    copy.rect = bar->rect.adjusted(1, 1, -1, -1);
    q->proxy()->drawPrimitive(arrow, &copy, painter, widget);
    return true;
}

// Returning true without painting matters here: the caller takes the page as done. The answer is
// false when scroll bars are ignored, in line with the other parts.
bool Office2013StylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *, QPainter *,
                                                     const QWidget *) const
{
    Q_Q(const CommonStyle);
    // The groove's fill shows through the pages.
    return !q->isScrollBarsIgnored();
}

// Uses the same colour rules as the arrow buttons, so slider and buttons match in rest, press and
// disabled state.
bool Office2013StylePrivate::drawScrollBarSlider(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    Q_Q(const CommonStyle);
    if (q->isScrollBarsIgnored() || opt == nullptr)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (bar == nullptr)
        return false;
    // A slider without area is treated as finished, because false would ask for it to be painted
    // some other way.
    if (!bar->rect.isValid())
        return true;
    const bool active = bar->activeSubControls & QStyle::SC_ScrollBarSlider;
    const QColor shadow = bar->palette.color(QPalette::Shadow);
    const bool dark = (active && (bar->state & QStyle::State_Sunken)) || !isEnabled(opt);
    painter->fillRect(bar->rect, dark ? shadow : bar->palette.color(QPalette::Window));
    const QPen oldPen = painter->pen();
    painter->setPen(thinPen(shadow.darker(active ? 200 : 140)));
    painter->drawRects(&bar->rect, 1);
    painter->setPen(oldPen);
    return true;
}

// Menus

bool Office2013StylePrivate::drawMenuItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // The row is built in layers: the selection, then the check mark or icon, then the shortcut
    // and text, and last the submenu arrow. The sizes worked out first decide where the later
    // layers go.
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr)
        return false;
    const QStyle *style = q->proxy();
    const bool inCombo = qobject_cast<const QComboBox *>(widget) != nullptr;
    const bool systemMenu = ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonSystemMenu);
    const bool enabled = isEnabled(opt);
    const bool selected = item->state & QStyle::State_Selected;
    // Entries of a combo box's list never show a mark, even when the option says that they are
    // checked.
    const bool checked = !inCombo && item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const QRect &r = item->rect;
    // The column on the left holds the mark or icon and is as wide as a tool bar icon. A combo
    // box's list has no such column, so its text starts further left.
    int checkcol = inCombo ? 0 : style->pixelMetric(QStyle::PM_ToolBarIconSize, opt, widget);
    int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
    // The system menu picks its icon size by row height. With small icons of 16, large ones of 32
    // and a row of 24, the icon is 16 and the column 22. A row of 32 or more gets the large icon
    // and a column of 38.
    if (systemMenu) {
        const int large = style->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
        iconSize = r.height() < large ? iconSize : large;
        checkcol = iconSize + 6;
    }

    // Painted first, so that mark, icon and text lie on top of the highlight.
    if (selected) {
        painter->save();
        painter->setBrush(fillColor(item->palette, false, widget));
        painter->setPen(thinPen(borderColor(item->palette, false, widget)));
        zvl_drawRect(painter, QRect(QPoint(r.left() + 2, r.top() + 1), QPoint(r.right() - 2, r.bottom() - 1)));
        painter->restore();
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        drawMenuItemSeparator(opt, painter, widget);
        return true;
    }

    const QRect checkRect(r.left(), r.top(), checkcol, r.height());
    // The rectangles are worked out for a left-to-right row and then mirrored within it, so a
    // right-to-left menu has its column on the right.
    const QRect vCheckRect = QStyle::visualRect(item->direction, r, checkRect);
    if (item->icon.isNull()) {
        if (checked) {
            QStyleOptionMenuItem mark = *item;
            // The mark's state is rebuilt from nothing, so just the enabled flag and, for a
            // selected row, the On flag reach whoever draws it.
            mark.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
            if (selected)
                mark.state |= QStyle::State_On;
            mark.rect = QStyle::visualRect(item->direction, r,
                                           QRect(QPoint(r.left() + 2, r.top() + 2),
                                                 QPoint(r.left() + checkcol - 3, r.bottom() - 2)));
            style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        }
    } else {
        const int shift = systemMenu ? 6 : 0;
        // An item with an icon has no room for a separate mark. Being checked is shown by a
        // pressed-looking box behind the icon, which is why the box is drawn before the pixmap.
        if (checked) {
            painter->save();
            painter->setBrush(fillColor(item->palette, true, widget));
            painter->setPen(thinPen(borderColor(item->palette, true, widget)));
            zvl_drawRect(painter, vCheckRect.adjusted(-2 + shift, 0, 2 + shift, 0));
            painter->restore();
        }
        // A disabled item keeps its disabled icon even while it is selected, because the active
        // mode needs both conditions.
        const QIcon::Mode mode = selected && enabled ? QIcon::Active : enabled ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap =
            preparePixmap(item->icon, QSize(iconSize, iconSize), mode, checked ? QIcon::On : QIcon::Off, widget);
        // A pixmap's width counts device pixels, while the painter works in logical ones. A pixmap
        // 32 wide at a ratio of 2 takes up 16, and without the division it would be centred
        // wrongly.
        const qreal dpr = pixmap.devicePixelRatio();
        QRect pixmapRect(QPoint(0, 0), QSize(qRound(pixmap.width() / dpr), qRound(pixmap.height() / dpr)));
        pixmapRect.moveCenter(vCheckRect.center());
        pixmapRect.translate(shift, 0);
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    }

    painter->save();
    painter->setPen(item->palette.color(QPalette::Text));
    // The text starts 6 pixels after the column in a menu and 5 in a combo box's list. A column of
    // 22 puts it 28 pixels from the left edge of the row.
    const int textLeft = r.left() + checkcol + 5 + (inCombo ? 0 : 1);
    const QRect textRect(QPoint(textLeft, r.top() + 2),
                         QPoint(r.right() - item->reservedShortcutWidth - 14, r.bottom() - 2));
    const QRect vTextRect = QStyle::visualRect(item->direction, r, textRect);
    QString text = item->text;
    // This marker is cut out of the displayed text, and the option itself stays unchanged because
    // a copy is edited.
    text.remove(QStringLiteral("SplitActionPopup_"));
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    // When the style says that shortcuts are not underlined, the ampersand still has to vanish
    // from the text. The flag does that without drawing the line.
    if (style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    const int alignLeft = int(QStyle::visualAlignment(item->direction, Qt::AlignLeft));
    painter->setPen(item->palette.color(QPalette::WindowText));
    // Qt's menus put the label and the shortcut in one string with a tab between them. The part
    // after the tab is drawn on its own and then cut off, so the label below is drawn without it.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        // The shortcut begins where the label's space ends. In a row from 0 to 199 with 50
        // reserved, the label stops at 135 and the shortcut has 135 to 199.
        const QRect shortcutRect = QStyle::visualRect(
            item->direction, r, QRect(QPoint(textRect.right(), r.top() + 2), QPoint(r.right(), r.bottom() - 2)));
        painter->drawText(shortcutRect, flags | alignLeft, text.mid(tab + 1));
        text = text.left(tab);
    }
    QFont font = item->font;
    // The default item of a menu is the one in bold. The other items use their font as it comes.
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->drawText(vTextRect, flags | alignLeft, text);
    painter->restore();

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int h = r.height();
        // The arrow's square is a little under half the row's height and centred in it. A height
        // of 22 gives a side of 9 that starts 7 below the top and ends 8 pixels before the right
        // edge.
        const int d = (h - 4) / 2;
        const int y = r.top() + h / 2 - (h - 4) / 4;
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QStyle::visualRect(item->direction, r, QRect(QPoint(r.right() - d - 7, y), QPoint(r.right() - 8, y + d - 1)));
        arrow.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        // The arrow points to the side on which a submenu opens, which is the left in a
        // right-to-left menu.
        style->drawPrimitive(item->direction == Qt::RightToLeft ? QStyle::PE_IndicatorArrowLeft
                                                                : QStyle::PE_IndicatorArrowRight,
                             &arrow, painter, widget);
    }
    return true;
}

// A separator with text becomes a filled heading in bold type, and one without text becomes a thin
// line.
void Office2013StylePrivate::drawMenuItemSeparator(const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (item == nullptr)
        return;
    const QRect &r = item->rect;
    const QStyle *style = q->proxy();
    // Everything in this branch is undone by the restore before it returns, so the bold font does
    // not carry over to later rows.
    if (!item->text.isEmpty()) {
        painter->save();
        painter->fillRect(r, item->palette.color(QPalette::Shadow));
        QFont font = item->font;
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->setPen(item->palette.color(QPalette::WindowText));
        int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        if (style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
            flags |= Qt::TextHideMnemonic;
        painter->drawText(QRect(QPoint(r.left() + 3, r.top()), QPoint(r.right() - 3, r.bottom() - 3)), flags,
                          item->text);
        painter->restore();
        return;
    }
    // The line normally starts after the icon column, in step with the text of the items. An
    // Office popup menu gets it across nearly the full width.
    const int indent = ZvlStyleClass::inherits(widget, ZvlStyleClass::OfficePopupMenu)
        ? 0
        : style->pixelMetric(QStyle::PM_ToolBarIconSize, opt, widget);
    // With a row 6 pixels high the line lies 2 below the top.
    const int y = r.top() + r.height() / 2 - 1;
    const QPen oldPen = painter->pen();
    painter->setPen(item->palette.color(QPalette::Light));
    painter->drawLine(r.left() + indent + 2, y, r.right() - 3, y);
    painter->setPen(oldPen);
}

// Tabs and dock titles

bool Office2013StylePrivate::drawTabBarTabShape(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    // Rounded tabs are all drawn as if they stood at the top. For the other three sides the
    // painter is turned or mirrored first, so the drawing code exists just once.
    Q_Q(const CommonStyle);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr)
        return false;
    painter->save();
    const bool vertical = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast
        || tab->shape == QTabBar::TriangularWest || tab->shape == QTabBar::TriangularEast;
    // Only horizontal tab bars are reversed by the layout direction, so vertical ones keep their
    // order.
    const bool rightToLeft = tab->direction == Qt::RightToLeft && !vertical;
    // This means the tab at the right end on screen. In a right-to-left bar that is the one which
    // comes first in order.
    const bool lastTab = tab->position == (rightToLeft ? QStyleOptionTab::Beginning : QStyleOptionTab::End);
    QRect r = tab->rect;
    // In a horizontal bar, a tab with a neighbour on its right reaches one pixel into it, so that
    // no gap is left between the two.
    if (!(tab->position == QStyleOptionTab::OnlyOneTab || lastTab))
        r.setRight(r.right() + 1);
    switch (tab->shape) {
    case QTabBar::TriangularNorth:
    case QTabBar::TriangularSouth:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        // The painter has to be given back before the qualified call, which keeps the save
        // balanced on this early way out.
        painter->restore();
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, opt, painter, widget);
        return true;
    case QTabBar::RoundedSouth:
        painter->rotate(180);
        painter->translate(0, r.top() - r.bottom());
        painter->scale(-1, 1);
        break;
    case QTabBar::RoundedWest:
        // The turn and the mirroring together swap x and y. The rectangle is swapped in the same
        // way, so the tab still lands on its place.
        painter->rotate(270);
        painter->scale(-1, 1);
        r = QRect(r.top(), r.left(), r.height(), r.width());
        break;
    case QTabBar::RoundedEast:
        painter->rotate(90);
        painter->translate(0, r.left() - r.right());
        r = QRect(r.top(), r.left(), r.height(), r.width());
        break;
    default: break;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing on, whole coordinates lie between pixels, and a thin line would be smeared
    // over two of them. Half a pixel moves it onto pixel centres.
    painter->translate(0.5, 0.5);
    const int R = r.right();
    const bool selected = tab->state & QStyle::State_Selected;
    const bool hovered = tab->state & QStyle::State_MouseOver;
    QColor color = tab->palette.color(QPalette::Base);
    // A tab that is not selected starts 2 pixels lower, so the selected one stands out above its
    // neighbours.
    if (!selected) {
        color = fillColor(tab->palette, false, nullptr);
        r.setTop(r.top() + 2);
    }
    // A tab that is neither selected nor hovered gets no shape at all, and the ground behind it
    // stays visible.
    if (selected || hovered) {
        painter->setPen(tab->palette.color(QPalette::Dark));
        painter->setBrush(color);
        // The box extends 3 pixels below the tab, which moves its lower line out of the tab's own
        // rectangle.
        zvl_drawRect(painter, QRect(QPoint(r.left(), r.top()), QPoint(R - 1, r.bottom() + 3)));
    }
    if (selected) {
        const int y = r.bottom() - 1;
        // The finishing touches are made of single rows and pixels, which antialiasing would blend
        // with their surroundings.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(QRect(r.left() + 1, y, R - r.left() - 1, r.bottom() - 1), tab->palette.color(QPalette::Base));
        const QColor window = tab->palette.color(QPalette::Window);
        for (int x : { r.left(), R - 2, R - 1 })
            painter->fillRect(QRect(x, y, 1, 1), window);
    }
    painter->restore();
    return true;
}

// Paints the title strip of a real dock widget: ground, border if it can be moved, and the title.
// For any other widget the base look decides.
bool Office2013StylePrivate::drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (qobject_cast<const QDockWidget *>(widget) == nullptr)
        return OfficeStylePrivate::drawDockWidgetTitle(opt, painter, widget);
    const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(opt);
    if (dock == nullptr)
        return true;
    painter->fillRect(dock->rect, dock->palette.color(QPalette::Shadow));
    // One pixel comes off the right and bottom so that the outline, which drawRects extends by
    // one, ends exactly on the strip's edge.
    QRect rect = dock->rect.adjusted(0, 0, -1, -1);
    if (dock->movable) {
        const QPen oldPen = painter->pen();
        painter->setPen(dock->palette.color(QPalette::Dark));
        painter->drawRects(&rect, 1);
        painter->setPen(oldPen);
    }
    // Leaving here is fine for the painter, since the turn for vertical titles has not been saved
    // yet.
    if (dock->title.isEmpty())
        return true;
    const bool vertical = dock->verticalTitleBar;
    // A vertical title is drawn in a turned coordinate system and reads from bottom to top. A
    // strip of 19 by 199 becomes a text area of 199 by 19 whose origin is the strip's lower left
    // corner. The matching restore depends on the same flag.
    if (vertical) {
        painter->save();
        const QRect r = rect;
        rect = QRect(0, 0, r.height(), r.width());
        painter->translate(r.left(), r.top() + r.height());
        painter->rotate(-90);
    }
    QString title = dock->title;
    // Whether titles are in capitals is asked as a style hint through the proxy, so it can be
    // changed without touching this painting.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        title = title.toUpper();
    // The font's descent serves as side padding, so the space beside the title grows with the
    // font.
    const int d = dock->fontMetrics.descent();
    const QRect textRect(QPoint(rect.left() + d + 1, rect.top() + 1), QPoint(rect.right() - d - 1, rect.bottom() - 1));
    q->proxy()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                 dock->palette, isEnabled(opt), title, QPalette::WindowText);
    if (vertical)
        painter->restore();
    return true;
}

// Geometry

QRect Office2013Style::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                      const QWidget *widget) const
{
    // An MDI child window takes its title bar layout directly from QCommonStyle, bypassing the
    // Office classes in between. Without a widget the check is skipped and the last line decides.
    if (cc == CC_TitleBar && widget != nullptr) {
        if (widget->inherits("QMdiSubWindow"))
            return QCommonStyle::subControlRect(cc, opt, sc, widget);
        return OfficeStyle::subControlRect(cc, opt, sc, widget);
    }
    // The option is checked before the helper is called. A spin box request with another option
    // type, or for another part, falls through to the base look.
    if (cc == CC_SpinBox && qstyleoption_cast<const QStyleOptionSpinBox *>(opt) != nullptr
        && (sc == SC_SpinBoxUp || sc == SC_SpinBoxDown || sc == SC_SpinBoxFrame || sc == SC_SpinBoxEditField))
        return ZvlClassicStyle::spinBoxRect(opt, sc, widget);
    if (cc == CC_Slider && ZvlClassicStyle::inherits(widget, "RibbonSliderSlider")) {
        // The status bar's zoom slider, placed as the later Office look places it so
        // that it follows the widget's direction too.
        return ZvlClassicStyle::ribbonZoomSliderRect(proxy(), opt, sc, CommonStyle::subControlRect(cc, opt, sc, widget),
                                                     widget);
    }
    // Everything not singled out above keeps the base look's geometry.
    return OfficeStyle::subControlRect(cc, opt, sc, widget);
}
