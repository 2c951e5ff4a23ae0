// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"

#include "dockstyleoption.h"

#include <paintinghelpers.h>
#include <stylehelper.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpolygon.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

// The docking library's guide diamonds, drop phantoms, auto-hide frames,
// panel frames and dock title bars.

namespace
{
// Side of one marker's square before DPI scaling. The arrow, the hit rectangle and the diamond's
// total size build on it, and the position table in guideMarkerPosition has to fit it.
constexpr int markerCell = 40;
// drawGuideDiamond walks from firstMarker to lastMarker by doubling, so a marker is painted only
// if its value is a single bit within this range.
constexpr uint firstMarker = CommonStyle::SC_GuideDiamondLeft;
constexpr uint lastMarker = CommonStyle::SC_GuideDiamondCenter;

// Gives the option as a docking marker option, or null if it cannot be one. The cast is unchecked,
// so version and type are the only evidence of the real type.
const DockMarkerStyleOption *markerOption(const QStyleOption *opt)
{
    // Qt's own complex options carry low version numbers, so a version above 100 sets the docking
    // ones apart. Types from SO_Complex upward are complex options.
    if (opt == nullptr || opt->version <= 100 || opt->type < QStyleOption::SO_Complex)
        return nullptr;
    return static_cast<const DockMarkerStyleOption *>(opt);
}

// Accepts an option only together with the widget it belongs to. Callers that go on to
// dockWidgetTitleLayout rely on this test, as the layout casts without one.
const DockTitleBarStyleOption *titleBarOption(const QStyleOption *opt, const QWidget *widget)
{
    // Qt's own dock widget option has this type too, so the version and the widget's class name
    // have to settle it. The null test on the widget must come before inherits().
    if (opt == nullptr || opt->version <= 100 || opt->type != QStyleOption::SO_DockWidget || widget == nullptr
        || !widget->inherits("DockTitleBar"))
        return nullptr;
    return static_cast<const DockTitleBarStyleOption *>(opt);
}

// The phantom and the auto-hide window share type and version; the element
// tells them apart.
bool isDockingDefaultOption(const QStyleOption *opt)
{
    // A plain QStyleOption is also SO_Default, and only its low version keeps it out. Passing this
    // test does not say which docking option it is, so a drawing method must be called for its own
    // element only.
    return opt != nullptr && opt->version >= 101 && opt->type == QStyleOption::SO_Default;
}

// Square caps carry open line ends half the pen width past their points, and bevel joins cut
// corners off instead of drawing them to a tip.
QPen outlinePen(const QColor &color, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// A rectangle given by two corners; corners in the wrong order cover the
// mirrored span.
void fillSpan(QPainter *painter, const QPoint &from, const QPoint &to, const QColor &color)
{
    // Both corners are inclusive: from (198, 0) to (198, 99) is a column one pixel wide and 100
    // high.
    painter->fillRect(QRect(from, to).normalized(), color);
}
} // namespace

// Looks up a marker's top left corner within the diamond, before DPI scaling. Painting and hit
// testing both take their positions from here, which keeps a marker clickable where it is drawn.
QPoint CommonStylePrivate::guideMarkerPosition(int frameShape, uint marker)
{
    struct Cell
    {
        uint marker;
        QPoint small;
        QPoint large;
    };
    // The furthest corner plus the cell side gives the diamond's size: 72 + 40 = 112 for the small
    // layout and 146 + 40 = 186 for the large one. Change guideDiamondSizeFromContents together
    // with these numbers. In the small layout a split marker takes practically the same place as
    // the outer marker of its side; the large layout has separate positions for them.
    static const Cell cells[] = {
        { CommonStyle::SC_GuideDiamondLeft, QPoint(0, 36), QPoint(0, 73) },
        { CommonStyle::SC_GuideDiamondTop, QPoint(36, 0), QPoint(73, 0) },
        { CommonStyle::SC_GuideDiamondRight, QPoint(72, 36), QPoint(146, 73) },
        { CommonStyle::SC_GuideDiamondBottom, QPoint(36, 72), QPoint(73, 146) },
        { CommonStyle::SC_GuideDiamondSplitLeft, QPoint(0, 36), QPoint(36, 73) },
        { CommonStyle::SC_GuideDiamondSplitTop, QPoint(36, 0), QPoint(73, 36) },
        { CommonStyle::SC_GuideDiamondSplitRight, QPoint(73, 36), QPoint(110, 73) },
        { CommonStyle::SC_GuideDiamondSplitBottom, QPoint(36, 73), QPoint(73, 110) },
        { CommonStyle::SC_GuideDiamondCenter, QPoint(36, 36), QPoint(73, 73) },
    };
    // Any other shape has no table column; its marker sits at the origin, which suits the
    // single-cell size reported for such shapes.
    if (frameShape != 1 && frameShape != 2)
        return QPoint(0, 0);
    for (const Cell &cell : cells) {
        if (cell.marker == marker)
            return frameShape == 1 ? cell.small : cell.large;
    }
    return QPoint(0, 0);
}

// Paints the frame first and then the requested markers on top of it. The result is true once the
// option is accepted, even if no marker bit is set.
bool CommonStylePrivate::drawGuideDiamond(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    const DockMarkerStyleOption *option = markerOption(opt);
    if (option == nullptr || painter == nullptr)
        return false;
    drawGuideDiamondFrameShape(option, painter, widget);
    for (uint marker = firstMarker; marker <= lastMarker; marker <<= 1) {
        // subControls is the mask of markers to show; bits outside the walked range are ignored
        // here.
        if (option->subControls & marker)
            drawGuideDiamondSubControl(QStyle::SubControl(marker), option, painter, widget);
    }
    return true;
}

// Fills and outlines the diamond's background: a cross with slanted inner corners for shapes 1 and
// 2, the plain rectangle otherwise.
bool CommonStylePrivate::drawGuideDiamondFrameShape(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    const DockMarkerStyleOption *option = markerOption(opt);
    if (option == nullptr || painter == nullptr)
        return false;
    QColor fill = option->palette.color(QPalette::Window);
    // Partly transparent, so what lies behind the guide still shows through.
    fill.setAlphaF(0.6f);
    const QRect &r = option->rect;

    QPainterPath path;
    if (option->frameShape == 1 || option->frameShape == 2) {
        // Half the longer side, less one pixel for the outline. A side of 186 gives 92.5, and
        // after the shift to the centre at 93 the path runs from 0.5 to 185.5, so a line one pixel
        // wide stays inside.
        const qreal R = qMax(r.width() - 1, r.height() - 1) / 2.0;
        // a is half the width of an arm, so an arm is 40 units across, the side of a marker cell.
        // b is where the slant between two arms meets the arm's edge.
        const qreal a = dpiScaled(20, widget);
        const qreal b = dpiScaled(30, widget);
        // The corners go round the cross about its own centre at (0, 0); the translation below
        // moves it to the middle of the rectangle.
        const QPointF corners[]
            = { { a, -R }, { a, -b }, { b, -a }, { R, -a }, { R, a },   { b, a },   { a, b },   { a, R },
                { -a, R }, { -a, b }, { -b, a }, { -R, a }, { -R, -a }, { -b, -a }, { -a, -b }, { -a, -R } };
        path.moveTo(corners[0]);
        // The first pass goes to the point the path already starts from and leaves the shape
        // unchanged.
        for (const QPointF &corner : corners)
            path.lineTo(corner);
        path.closeSubpath();
        path.translate(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    } else {
        path.moveTo(r.x(), r.y());
        path.lineTo(r.x() + r.width(), r.y());
        path.lineTo(r.x() + r.width(), r.y() + r.height());
        path.lineTo(r.x(), r.y() + r.height());
        path.closeSubpath();
    }
    painter->fillPath(path, fill);
    painter->strokePath(path, QPen(option->palette.color(QPalette::Dark), 1));
    return true;
}

// Paints one marker in its own cell. It checks the mask itself, so a marker that was not requested
// gives false and paints nothing.
bool CommonStylePrivate::drawGuideDiamondSubControl(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    const DockMarkerStyleOption *option = markerOption(opt);
    if (option == nullptr || painter == nullptr || !(option->subControls & sc))
        return false;
    // The hovered marker draws in active colours. The marks go on a copy: the
    // caller's option describes the whole diamond and stays as it was given.
    DockMarkerStyleOption marker(*option);
    // The drawing methods ask the palette for a role without naming a group, so the current group
    // set here decides which colours they get.
    if (option->activeSubControls & sc) {
        marker.state |= QStyle::State_Active;
        marker.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        marker.state &= ~QStyle::State_Active;
        marker.palette.setCurrentColorGroup(QPalette::Inactive);
    }
    const QPoint position = guideMarkerPosition(option->frameShape, uint(sc));
    painter->save();
    // Moves the origin to the marker's cell, so the drawing methods below can use the same cell
    // coordinates for every marker. The save and restore around it keep the shift from adding up
    // over several markers.
    painter->translate(dpiScaledF(position.x(), widget), dpiScaledF(position.y(), widget));
    // The arrow goes over the window picture. Both results are dropped on purpose of the cases:
    // the arrow method returns false for split and centre markers, which simply have no arrow.
    drawHighDpiWindowDockMarker(sc, &marker, painter, widget);
    drawHighDpiArrowDockMarker(sc, &marker, painter, widget);
    painter->restore();
    return true;
}

// Draws the small window picture of a marker: background, client area, then an outline with a
// title strip and, for split markers, a dotted dividing line. Coordinates are relative to the
// marker's cell.
bool CommonStylePrivate::drawHighDpiWindowDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    if (markerOption(opt) == nullptr || painter == nullptr)
        return false;
    drawHighDpiAreaDockMarker(sc, opt, painter, widget);
    drawHighDpiWindowClientDockMarker(sc, opt, painter, widget);

    const auto r = [widget](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(dpiScaledF(x, widget), dpiScaledF(y, widget), dpiScaledF(w, widget), dpiScaledF(h, widget));
    };
    QRectF outline;
    QRectF strip;
    QLineF split;
    // Sizes are written as far edge minus near edge, so the edges can be read off directly. The
    // left marker's outline runs from 8 to 19 across and 8 to 31 down, the left half of the
    // picture, with a strip 3 units high at its top.
    switch (uint(sc)) {
    case CommonStyle::SC_GuideDiamondLeft:
        outline = r(8, 8, 19 - 8, 31 - 8);
        strip = r(8, 8, 19 - 8, 11 - 8);
        break;
    case CommonStyle::SC_GuideDiamondTop:
        outline = r(8, 8, 31 - 8, 19 - 8);
        strip = r(8, 8, 31 - 8, 11 - 8);
        break;
    case CommonStyle::SC_GuideDiamondRight:
        outline = r(20, 8, 31 - 20, 31 - 8);
        strip = r(20, 8, 31 - 20, 11 - 8);
        break;
    case CommonStyle::SC_GuideDiamondBottom:
        outline = r(8, 20, 31 - 8, 31 - 20);
        strip = r(8, 20, 31 - 8, 23 - 20);
        break;
    case CommonStyle::SC_GuideDiamondSplitLeft:
    case CommonStyle::SC_GuideDiamondSplitRight:
        split = QLineF(dpiScaledF(19.5, widget), dpiScaledF(11, widget), dpiScaledF(19.5, widget),
                       dpiScaledF(31, widget));
        // Carries on to pick up the full-size outline and strip shared with the centre marker; the
        // dividing line set above is kept.
        Q_FALLTHROUGH();
    case CommonStyle::SC_GuideDiamondSplitTop:
    case CommonStyle::SC_GuideDiamondSplitBottom:
        // A default QLineF is null, which means no vertical line was set and this is a top or
        // bottom split. Without the test, left and right splits would get the horizontal line as
        // well.
        if (split.isNull())
            split
                = QLineF(dpiScaledF(8, widget), dpiScaledF(21, widget), dpiScaledF(31, widget), dpiScaledF(21, widget));
        Q_FALLTHROUGH();
    case CommonStyle::SC_GuideDiamondCenter:
        outline = r(8, 8, 31 - 8, 31 - 8);
        strip = r(8, 8, 31 - 8, 11 - 8);
        break;
    // The area and client parts have been called by now, so false here does not mean that the
    // painter was left untouched.
    default: return false;
    }
    const QColor highlight = opt->palette.color(QPalette::Highlight);
    painter->save();
    painter->setPen(QPen(highlight, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outline);
    painter->fillRect(strip, highlight);
    if (!split.isNull()) {
        painter->setPen(outlinePen(highlight, 1, Qt::DotLine));
        painter->drawLine(split);
    }
    painter->restore();
    return true;
}

// Draws the triangle that points to the marker's side. Only the four outer markers have one; for
// the others the method returns false before touching the painter.
bool CommonStylePrivate::drawHighDpiArrowDockMarker(QStyle::SubControl sc, const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (markerOption(opt) == nullptr || painter == nullptr)
        return false;
    const qreal d4 = dpiScaled(4, widget);
    const qreal d5 = dpiScaled(5, widget);
    const qreal d8 = dpiScaled(8, widget);
    const qreal d10 = dpiScaled(10, widget);
    const qreal d26 = dpiScaled(26, widget);
    const qreal C = dpiScaledF(markerCell, widget);
    // L is the length of the triangle's base and start centres it in the cell. At scale 1, L is 8
    // * 5 / 4 = 10 and start is (40 - 10) / 2 = 15, so the base runs from 15 to 25.
    const qreal L = d8 * d5 / d4;
    const qreal start = (C - L) / 2;

    QPolygonF arrow;
    switch (uint(sc)) {
    case CommonStyle::SC_GuideDiamondLeft:
        // The tip comes last. At scale 1 the base stands at x = 30 and the tip at (26, 20), to the
        // right of the window outline that ends at 19 and pointing back towards it.
        arrow << QPointF(d4 + d26, start) << QPointF(d4 + d26, start + L) << QPointF(d26, start + L / 2);
        break;
    case CommonStyle::SC_GuideDiamondRight:
        arrow << QPointF(d10, start) << QPointF(d10, start + L) << QPointF(d10 + d4, start + L / 2);
        break;
    case CommonStyle::SC_GuideDiamondTop:
        arrow << QPointF(start, d4 + d26) << QPointF(start + L, d4 + d26) << QPointF(start + L / 2, d26);
        break;
    case CommonStyle::SC_GuideDiamondBottom:
        arrow << QPointF(start, d10) << QPointF(start + L, d10) << QPointF(start + L / 2, d10 + d4);
        break;
    default: return false;
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(opt->palette.color(QPalette::Mid));
    painter->drawPolygon(arrow);
    painter->restore();
    return true;
}

// Hit rectangle of one marker, empty if the option does not match or the marker is not shown. Like
// the painting, it counts from the origin and does not add the position of option->rect.
QRect CommonStylePrivate::guideDiamondSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *opt,
                                                     QStyle::SubControl sc, const QWidget *widget) const
{
    const DockMarkerStyleOption *option = markerOption(opt);
    if (option == nullptr || !(option->subControls & sc))
        return QRect();
    const QPoint position = guideMarkerPosition(option->frameShape, uint(sc));
    const int side = dpiScaled(markerCell, widget);
    // In the large layout at scale 1 the right marker is at (146, 73) with side 40, so its last
    // column is 185, the last one of a diamond 186 wide.
    return QRect(dpiScaled(position.x(), widget), dpiScaled(position.y(), widget), side, side);
}

// The size follows from the frame shape alone; the contents size is ignored. A foreign option
// gives the invalid size (-1, -1), which callers can tell from a real one.
QSize CommonStylePrivate::guideDiamondSizeFromContents(const QStyleOption *opt, const QSize &,
                                                       const QWidget *widget) const
{
    const DockMarkerStyleOption *option = markerOption(opt);
    if (option == nullptr)
        return QSize(-1, -1);
    const int side = option->frameShape == 2 ? 186 : option->frameShape == 1 ? 112 : markerCell;
    const int scaled = dpiScaled(side, widget);
    return QSize(scaled, scaled);
}

// Draws the preview of where a dragged panel will land: either a patterned rectangle, or a filled
// body with an optional tab and a thick outline around both.
bool CommonStylePrivate::drawDockWidgetPhantom(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isDockingDefaultOption(opt) || painter == nullptr)
        return false;
    const auto *option = static_cast<const DockPhantomStyleOption *>(opt);
    const QRect &rect = option->rect;

    if (option->patternFrame) {
        if (rect.isValid()) {
            const QBrush saved = painter->brush();
            painter->setBrush(QBrush(Qt::gray, Qt::Dense3Pattern));
            // With a pen one pixel wide the outline falls just outside: for columns 0 to 99 it is
            // drawn at -1 and 100, and the pattern covers the whole rectangle.
            painter->drawRect(rect.adjusted(-1, -1, 0, 0));
            painter->setBrush(saved);
        }
        return true;
    }

    const int c = option->frameWidth;
    const QColor highlight = option->palette.color(QPalette::Highlight);
    const QRect &tab = option->tabRect;
    // Position 3 puts the tab above the body and 4 puts it below. Any other position, or an
    // invalid tab rectangle, gives a plain body without a tab.
    const bool tabOnTop = option->tabPosition == 3 && tab.isValid();
    const bool tabAtBottom = option->tabPosition == 4 && tab.isValid();
    const int tabHeight = tab.bottom() - tab.top() + 1;

    // Take a rectangle of 200 by 100, a frame of 4 and a tab 20 high. With the tab on top the body
    // covers rows 24 to 95 and the tab rows 4 to 23. With the tab at the bottom the body covers
    // rows 4 to 79 and the tab 80 to 95, as there the tab height includes the frame.
    QRect body = rect.adjusted(c, c, -c, -c);
    if (tabAtBottom)
        body.setBottom(rect.bottom() - tabHeight);
    if (tabOnTop)
        body.setTop(body.top() + tabHeight);

    // The tab rectangle's left edge is relative to the phantom's. Its top is not used as a
    // position, only for the height.
    const int tabLeft = rect.left() + tab.left();
    if (tabOnTop)
        painter->fillRect(QRect(tabLeft, rect.top() + c, tab.width(), tabHeight), highlight);
    else if (tabAtBottom)
        painter->fillRect(
            QRect(QPoint(tabLeft, body.bottom() + 1), QPoint(tabLeft + tab.width() - 1, rect.bottom() - c)), highlight);
    painter->fillRect(body, highlight);

    // The pen paints half its width to either side of the path, so the path moves in by half the
    // frame. With a width of 4 it moves in by 2 and the stroke ends at the rectangle's edge.
    const int half = int(std::lround(c / 2.0));
    const QRect outer = rect.adjusted(half, half, -half, -half);
    QPolygon outline;
    if (tabOnTop) {
        const int joint = outer.top() + tabHeight;
        const int tabRight = tabLeft + tab.width() - 1;
        // Runs clockwise from the tab's top left corner, stepping out to the body's width at the
        // joint. qMax keeps the tab's left side inside the outline if the tab starts at the
        // phantom's own left edge; the two joint points on the left then coincide.
        outline << QPoint(qMax(outer.left(), tabLeft), outer.top()) << QPoint(tabRight, outer.top())
                << QPoint(tabRight, joint) << QPoint(outer.right(), joint) << QPoint(outer.right(), outer.bottom())
                << QPoint(outer.left(), outer.bottom()) << QPoint(outer.left(), joint)
                << QPoint(qMax(outer.left(), tabLeft), joint);
    } else if (tabAtBottom) {
        const int joint = outer.bottom() - tabHeight;
        const int tabRight = tabLeft + tab.width() - 1;
        outline << QPoint(outer.left(), outer.top()) << QPoint(outer.right(), outer.top())
                << QPoint(outer.right(), joint) << QPoint(tabRight, joint) << QPoint(tabRight, outer.bottom())
                << QPoint(qMax(outer.left(), tabLeft), outer.bottom()) << QPoint(qMax(outer.left(), tabLeft), joint)
                << QPoint(outer.left(), joint);
    } else {
        outline << outer.topLeft() << outer.topRight() << outer.bottomRight() << outer.bottomLeft();
    }
    // drawPolyline does not close a shape, so the first point is repeated to draw the last side.
    outline << outline.first();
    painter->save();
    // A frame width of 0 still shows a line, because Qt draws a zero-width pen one pixel wide.
    painter->setPen(outlinePen(Qt::gray, c));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(outline);
    painter->restore();
    return true;
}

// Fills the auto-hide window and marks one edge, chosen by dockArea: 1 is right, 2 left, 3 bottom
// and 4 top. Other values leave the plain fill.
bool CommonStylePrivate::drawDockAutoHideFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isDockingDefaultOption(opt) || painter == nullptr)
        return false;
    const auto *option = static_cast<const AutoHideWindowStyleOption *>(opt);
    const QPalette &pal = option->palette;
    const QRect &r = option->rect;
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom())).normalized(),
                      pal.color(QPalette::Window));
    switch (option->dockArea) {
    case 1:
        fillSpan(painter, QPoint(r.right() - 1, r.top()), QPoint(r.right() - 1, r.bottom()),
                 pal.color(QPalette::Shadow));
        fillSpan(painter, QPoint(r.right() - 2, r.top()), QPoint(r.right() - 2, r.bottom()), pal.color(QPalette::Dark));
        break;
    case 2:
        fillSpan(painter, QPoint(r.left() + 1, r.top()), QPoint(r.left() + 1, r.bottom()), pal.color(QPalette::Light));
        break;
    case 3:
        fillSpan(painter, QPoint(r.left(), r.bottom() - 1), QPoint(r.right(), r.bottom() - 1),
                 pal.color(QPalette::Shadow));
        fillSpan(painter, QPoint(r.left(), r.bottom() - 2), QPoint(r.right(), r.bottom() - 2),
                 pal.color(QPalette::Dark));
        break;
    case 4:
        fillSpan(painter, QPoint(r.left(), r.top() + 1), QPoint(r.right(), r.top() + 1), pal.color(QPalette::Light));
        break;
    default: break;
    }
    return true;
}

bool CommonStylePrivate::drawFrameDockWidget(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    // inherits() compares class names from the meta-object, so renaming either class would
    // silently turn this off. qstyleoption_cast also returns null for a null option, which makes
    // the uses of opt below valid.
    if (widget == nullptr || painter == nullptr
        || (!widget->inherits("DockTabbedLayoutPanel") && !widget->inherits("DockBarSite"))
        || qstyleoption_cast<const QStyleOptionFrame *>(opt) == nullptr)
        return false;
    painter->fillRect(opt->rect, opt->palette.color(QPalette::Window));
    return true;
}

// Splits the title bar into icon, caption and buttons, from left to right whatever the option's
// direction. The option is cast without a test, so callers must have made sure that it is a title
// bar option. Painting and dockSubElementRect share this layout, so the caption ends where the
// buttons begin.
void CommonStylePrivate::dockWidgetTitleLayout(const QStyleOption *opt, const QWidget *widget, QRect &iconRect,
                                               QRect &textRect, QRect &buttonsRect) const
{
    Q_Q(const CommonStyle);
    const auto *option = static_cast<const DockTitleBarStyleOption *>(opt);
    const int m = dpiScaled(3, widget);
    const QRect &r = option->rect;
    const int x1 = r.left();
    const int y1 = r.top();
    const int x2 = r.right();
    const int y2 = r.bottom();

    // Without an icon this stays zero wide at the left edge, so the caption starts there and no
    // room is lost.
    iconRect = QRect(x1, y1, 0, 0);
    if (!option->icon.isNull()) {
        // Asking through the proxy lets a style wrapped around this one change the icon size.
        const int s = q->proxy()->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
        iconRect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(s, s),
                                       QRect(QPoint(x1 + m, y1), QPoint(x1 + m + s - 1, y2)));
    }
    // An unset QSize is -1 by -1; the clamp turns it into an empty area, so it cannot push the
    // caption's end the wrong way.
    const QSize buttons(qMax(0, option->buttonsSize.width()), qMax(0, option->buttonsSize.height()));
    // For a bar of 200 by 24 at the origin, margin 3, icon 16 and buttons 40 wide, the icon covers
    // columns 3 to 18, the buttons 157 to 196 and the caption 19 to 156.
    buttonsRect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, buttons,
                                      QRect(QPoint(x2 - buttons.width() - m + 1, 0), QPoint(x2 - m, y2 - y1)));
    textRect = QRect(QPoint(iconRect.x() + iconRect.width(), 0), QPoint(buttonsRect.left() - 1, y2 - y1));
}

bool CommonStylePrivate::drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    const DockTitleBarStyleOption *option = titleBarOption(opt, widget);
    if (option == nullptr || painter == nullptr)
        return false;
    paintDockTitle(option, painter, widget);
    return true;
}

// Paints background, border, icon and caption, but not the buttons, for which it only leaves room.
// It tests for null alone; drawDockWidgetTitle does the full check of option and widget before
// calling it.
void CommonStylePrivate::paintDockTitle(const DockTitleBarStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (option == nullptr || painter == nullptr)
        return;
    painter->save();
    const QColor window = option->palette.color(QPalette::Window);
    // An active title bar is lighter than the window colour and an inactive one slightly darker;
    // the border is darker than both.
    const QColor fill = (option->state & QStyle::State_Active)
        ? QColor::fromRgb(StyleHelper::colorMakeLighter(window.rgb(), 0.5))
        : window.darker(110);
    painter->fillRect(option->rect, fill);
    painter->setPen(window.darker(130));
    painter->setBrush(Qt::NoBrush);
    zvl_drawRect(painter, option->rect);

    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(option, widget, iconRect, textRect, buttonsRect);
    // Laid out from the left; right to left, icon and caption go to the
    // right, as the title bar puts its buttons on the left.
    const Qt::LayoutDirection direction = option->direction;
    // In a bar 200 wide, an icon at columns 3 to 18 is mirrored to 181 to 196 when the direction
    // is right to left.
    if (!option->icon.isNull())
        option->icon.paint(painter, QStyle::visualRect(direction, option->rect, iconRect), Qt::AlignCenter,
                           QIcon::Normal, QIcon::Off);

    // The width matches the caption rectangle after its inset of 6 below: for columns 19 to 156 it
    // is 156 - 19 - 5 = 132, the same as columns 25 to 156. Change the 5 and the 6 together.
    // Eliding in the middle keeps both the start and the end of a long title.
    const QString title
        = option->fontMetrics.elidedText(option->title, Qt::ElideMiddle, textRect.right() - textRect.left() - 5);
    // visualAlignment turns left into right for right to left text, so the caption stays next to
    // the mirrored icon. An ampersand in the title marks a mnemonic and is not shown itself.
    q->proxy()->drawItemText(painter, QStyle::visualRect(direction, option->rect, textRect.adjusted(6, 0, 0, 0)),
                                 int(QStyle::visualAlignment(direction, Qt::AlignLeft)) | Qt::AlignVCenter
                                     | Qt::TextShowMnemonic,
                                 option->palette, true, title, QPalette::WindowText);
    painter->restore();
}

QRect CommonStylePrivate::dockSubElementRect(QStyle::SubElement se, const QStyleOption *opt,
                                             const QWidget *widget) const
{
    // The title bar test has to come before the layout, which casts the option unchecked. Anything
    // else gets an empty rectangle.
    if (uint(se) != CommonStyle::SE_DockWidgetCustomButtonsRect || titleBarOption(opt, widget) == nullptr)
        return QRect();
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(opt, widget, iconRect, textRect, buttonsRect);
    // This is the left to right position even if the option's direction is right to left; unlike
    // the icon and caption in paintDockTitle, it is not mirrored here.
    return buttonsRect;
}

QPixmap CommonStylePrivate::dockStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                               const QWidget *widget) const
{
    // Only the two pin symbols are handled; a null pixmap tells the caller that any other one is
    // not provided here.
    if (uint(sp) != CommonStyle::SP_TitleBarPinButton && uint(sp) != CommonStyle::SP_TitleBarPinnedButton)
        return QPixmap();
    return m_standardSymbolIcon.standardSymbolPixmap(sp, opt, widget);
}
