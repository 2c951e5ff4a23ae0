// SPDX-License-Identifier: MIT
// The bodies of the 3D pie and doughnut, pyramid and funnel series. They are
// built as closed contours and polygons and drawn with the painter's own
// operations, so they share its pen rules; they never draw a shadow.
#include "chartpainter.h"

#include "chartgeometry.h"
#include "chartmath.h"

#include <QtCore/qmath.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using ContourPtr = std::unique_ptr<ChartContour>;

// Starts a contour at the given point and marks it closed. Callers append every side except the
// one that leads back to the start point, since closing supplies that last edge. The returned
// pointer owns the contour.
ContourPtr startContour(const QPointF &start)
{
    ContourPtr contour(new ChartContour);
    contour->startPoint = start;
    contour->closed = true;
    return contour;
}

// Screen y grows downwards, so adding to it gives the point on the lower rim straight below a
// point on the top face.
QPointF down(const QPointF &point, double by)
{
    return QPointF(point.x(), point.y() + by);
}

// An ellipse as a closed contour of two half arcs, so that it can be filled
// and outlined with the contour operations.
ContourPtr ellipseContour(const QPointF &center, double rx, double ry)
{
    // Two arcs are needed because an SVG-style arc whose ends coincide draws nothing. With sweep
    // false, the first runs from the left extreme through the bottom to the right, and the second
    // returns over the top.
    ContourPtr contour = startContour(QPointF(center.x() - rx, center.y()));
    contour->appendArc(QPointF(center.x() + rx, center.y()), QSizeF(rx, ry), false, false, 0);
    contour->appendArc(QPointF(center.x() - rx, center.y()), QSizeF(rx, ry), false, false, 0);
    return contour;
}

// Picks the fallback unless the preferred brush has both a valid colour and a style other than
// NoBrush. A default QBrush() has style NoBrush, so passing one means "use the body's brush".
QBrush validOr(const QBrush &preferred, const QBrush &fallback)
{
    return preferred.color().isValid() && preferred.style() != Qt::NoBrush ? preferred : fallback;
}

} // namespace

// A pie is a doughnut with hole ratio 0: both inner radii become 0, the inner corner points fall
// on the centre, and the top contour turns into a wedge.
void ChartPainter::draw3DPie(QPainter *p, const ChartEllipse &ellipse, double depth, double startAngle,
                             double finishAngle, const QBrush &topBrush, const QBrush &sideBrush,
                             const QBrush &borderBrush, double explodeOffset, int parts)
{
    draw3DDoughnut(p, ellipse, 0, depth, startAngle, finishAngle, topBrush, sideBrush, borderBrush, explodeOffset,
                   parts);
}

// Works out the outlines of the top, outer wall, inner wall and cut faces first, then paints them
// from back to front: cut faces, inner wall, near cut faces again, outer wall, top. Each piece
// overlaps the earlier ones, so the painting order must be kept. A piece whose bit is missing from
// parts is not drawn.
void ChartPainter::draw3DDoughnut(QPainter *p, const ChartEllipse &ellipse, double holeRatio, double depth,
                                  double startAngle, double finishAngle, const QBrush &topBrush,
                                  const QBrush &sideBrush, const QBrush &borderBrush, double explodeOffset,
                                  int parts)
{
    const double rx = ellipse.rx();
    const double ry = ellipse.ry();
    // The negated comparisons also reject NaN radii, which a plain "less than 1" test would let
    // through.
    if (!p || !(rx >= 1) || !(ry >= 1) || !qIsFinite(startAngle) || !qIsFinite(finishAngle) || !qIsFinite(depth))
        return;
    const double a1 = startAngle;
    const double a2 = finishAngle;
    const double irx = rx * holeRatio;
    const double iry = ry * holeRatio;
    // A sliver whose ends nearly meet is not a whole ellipse: only a span
    // that goes round is.
    const bool full = ChartMath::isFullEllipse(a1, a2, true, 0.1) && std::fabs(a2 - a1) >= 0.1;
    // The arcs between the slice's two ends need this flag to take the long way round; without it
    // a 240 degree slice would be drawn with the 120 degree arc.
    const bool large = std::fabs(a2 - a1) >= 180;
    // Even a depth of 0 leaves walls half a unit high.
    const double depthDrawn = depth + 0.5;
    // A span under 0.1 degrees draws nothing at all, not even a border.
    if (!full && std::fabs(a1 - a2) < 0.1)
        return;

    double cx = ellipse.center().x();
    double cy = ellipse.center().y();
    // An exploded slice moves along its bisector. For angles 0 and 90 with an offset of 10, m is
    // 45 degrees and the centre moves about 7.07 right and 7.07 up; y is subtracted because angles
    // run counter-clockwise while y grows downwards.
    if (explodeOffset != 0) {
        const double m = qDegreesToRadians((a1 + a2) / 2);
        cx += explodeOffset * std::cos(m);
        cy -= explodeOffset * std::sin(m);
    }
    // Captures the centre by value, so it has to be created after the explode shift. An angle of
    // 90 gives the top of the ellipse, the side away from the viewer, and 270 gives the bottom,
    // the near side.
    const auto at = [cx, cy](double a, double radiusX, double radiusY) {
        const double r = qDegreesToRadians(a);
        return QPointF(cx + radiusX * std::cos(r), cy - radiusY * std::sin(r));
    };
    const QPointF p1 = at(a1, rx, ry);
    const QPointF p2 = at(a2, rx, ry);
    const QPointF i1 = at(a1, irx, iry);
    const QPointF i2 = at(a2, irx, iry);
    const QSizeF outer(rx, ry);
    const QSizeF inner(irx, iry);
    const QColor border = borderBrush.color();
    const bool hasHole = irx > 0 && iry > 0;

    // Goes from the inner start to the outer start, along the outer arc, in to the inner finish
    // and back along the inner arc with the opposite sweep. Without a hole both inner points are
    // the centre, so the closing edge already finishes the wedge. It stays null for a full turn,
    // which the top step draws in another way.
    ContourPtr top;
    if (!full) {
        top = startContour(i1);
        top->appendLine(p1);
        top->appendArc(p2, outer, a2 < a1, large, 0);
        if (hasHole) {
            top->appendLine(i2);
            top->appendArc(i1, inner, a1 <= a2, large, 0);
        }
    }

    // A piece of the outer wall from a rim point to the left or right
    // extreme; a point above the centre line has no visible wall.
    const auto wallPiece = [&](const QPointF &from, bool towardsRight) -> ContourPtr {
        if (from.y() < cy)
            return nullptr;
        // The outline starts on the lower rim at the extreme, follows that rim to below the given
        // point, rises to it and returns along the upper rim. The vertical edge at the extreme
        // comes from closing the contour.
        const double x = towardsRight ? cx + rx : cx - rx;
        ContourPtr piece = startContour(QPointF(x, cy + depthDrawn));
        piece->appendArc(down(from, depthDrawn), outer, towardsRight, false, 0);
        piece->appendLine(from);
        piece->appendArc(QPointF(x, cy), outer, !towardsRight, false, 0);
        return piece;
    };

    ContourPtr wallStart;
    ContourPtr wallFinish;
    // Only the half of the outer wall below the centre line faces the viewer, so the shape depends
    // on which ends lie there and on whether the span is large.
    if (parts & (Body3DOuterStart | Body3DOuterFinish)) {
        const bool above1 = p1.y() < cy;
        const bool above2 = p2.y() < cy;
        const bool bothAbove = above1 && above2;
        const bool bothBelow = !above1 && !above2;
        // The slice contains the whole near half, as from 150 to 390 degrees, where both ends are
        // above the centre line but 180 to 360 lies between them. A single outline covers it, and
        // only the start bit asks for it.
        if (full || (bothAbove && large)) {
            if (parts & Body3DOuterStart) {
                wallStart = startContour(QPointF(cx - rx, cy));
                wallStart->appendArc(QPointF(cx + rx, cy), outer, false, false, 0);
                wallStart->appendLine(QPointF(cx + rx, cy + depthDrawn));
                wallStart->appendArc(QPointF(cx - rx, cy + depthDrawn), outer, true, false, 0);
            }
        } else if (bothBelow && !large) {
            // Both ends are on the near side with a short span between them, so one band joins
            // them. It too belongs to the start bit alone.
            if (parts & Body3DOuterStart) {
                wallStart = startContour(down(p1, depthDrawn));
                wallStart->appendArc(down(p2, depthDrawn), outer, a2 < a1, false, 0);
                wallStart->appendLine(p2);
                wallStart->appendArc(p1, outer, a1 < a2, false, 0);
            }
        } else {
            // The visible wall is cut by the far side, so each near end gets its own piece. From
            // 330 to 570 degrees, the start piece runs right to 360 and the finish piece covers
            // 180 to 210 on the left. An end above the centre line yields null, which the painting
            // loop skips.
            if (parts & Body3DOuterStart)
                wallStart = wallPiece(p1, a2 > a1);
            if (parts & Body3DOuterFinish)
                wallFinish = wallPiece(p2, a1 > a2);
        }
    }

    ContourPtr innerWall;
    QPointF innerFirst;
    QPointF innerSecond;
    if ((parts & Body3DInner) && hasHole) {
        const bool innerBelow = i1.y() >= cy && i2.y() >= cy;
        // A short slice lying wholly in the near half turns its hole wall away from the viewer, so
        // no inner wall is built for it.
        if (!(innerBelow && !large)) {
            innerFirst = i1;
            innerSecond = i2;
            // When the slice takes in the whole far half of the hole, the wall runs from the right
            // extreme over the top to the left one, rather than between the slice's own ends.
            if (full || innerBelow) {
                innerFirst = QPointF(cx + irx, cy);
                innerSecond = QPointF(cx - irx, cy);
            }
            innerWall = startContour(innerFirst);
            innerWall->appendArc(innerSecond, inner, false, large, 0);
            innerWall->appendLine(down(innerSecond, depthDrawn));
            innerWall->appendArc(down(innerFirst, depthDrawn), inner, true, large, 0);
        }
    }

    // A cut face seen nearly edge-on is left out.
    QList<QPointF> cutStart;
    QList<QPointF> cutFinish;
    // With rx 100, a cut at 89 degrees lies about 1.7 from the centre line and is dropped, while
    // one at 88 degrees lies about 3.5 away and is kept.
    if ((parts & Body3DCutStart) && std::fabs(p1.x() - cx) > 2)
        cutStart = {i1, p1, down(p1, depthDrawn), down(i1, depthDrawn)};
    if ((parts & Body3DCutFinish) && std::fabs(p2.x() - cx) > 2)
        cutFinish = {i2, p2, down(p2, depthDrawn), down(i2, depthDrawn)};

    if (parts & (Body3DCutStart | Body3DCutFinish)) {
        // The face further back first.
        if (p2.y() <= p1.y()) {
            // A smaller y is further from the viewer. A face that was left out is an empty list,
            // for which drawFillPolygon draws nothing, so no check is needed here.
            drawFillPolygon(p, cutFinish, sideBrush, border);
            drawFillPolygon(p, cutStart, sideBrush, border);
        } else {
            drawFillPolygon(p, cutStart, sideBrush, border);
            drawFillPolygon(p, cutFinish, sideBrush, border);
        }
    }
    if (innerWall) {
        // drawFillContour re-lays a linear gradient inside the brush it is given, so every contour
        // gets a fresh copy; sharing one would carry one wall's gradient over to the next.
        QBrush side = sideBrush;
        drawFillContour(p, innerWall.get(), side);
        // Only the lower rim of the hole's wall is stroked, not its sides or upper edge.
        drawArc(p, down(innerSecond, depthDrawn), down(innerFirst, depthDrawn), inner, true, large, borderBrush, 1);
        // The hole's wall covered the near cut faces: bring them forward.
        if (!cutStart.isEmpty() && p1.y() >= cy)
            drawFillPolygon(p, cutStart, sideBrush, border);
        if (!cutFinish.isEmpty() && p2.y() >= cy)
            drawFillPolygon(p, cutFinish, sideBrush, border);
    }
    // Iterates over pointers because an initializer list copies its elements and a unique_ptr
    // cannot be copied.
    for (const ContourPtr *wall : {&wallStart, &wallFinish}) {
        if (!*wall)
            continue;
        QBrush side = sideBrush;
        drawFillContour(p, wall->get(), side);
        drawContour(p, wall->get(), border, 1);
    }
    // The top comes last so that its fill and border cover the upper edges of the walls.
    if (parts & Body3DTop) {
        if (full) {
            // A whole turn has no cut to follow: its top is the ellipse (the
            // ring, with a hole), filled like any other slice's top.
            QPainterPath face;
            // With odd-even filling the area inside both ellipses stays unpainted, which leaves
            // the hole open.
            face.setFillRule(Qt::OddEvenFill);
            face.addEllipse(QPointF(cx, cy), rx, ry);
            if (hasHole)
                face.addEllipse(QPointF(cx, cy), irx, iry);
            // The pen and brush are changed directly here, so they must be put back by hand to
            // keep the painter as the caller left it.
            const QPen keepPen = p->pen();
            const QBrush keepBrush = p->brush();
            p->setPen(Qt::NoPen);
            p->setBrush(topBrush);
            p->drawPath(face);
            p->setPen(keepPen);
            p->setBrush(keepBrush);
            drawEllipse(p, ChartEllipse(QPointF(cx, cy), rx, ry), borderBrush, 1);
            if (hasHole)
                drawEllipse(p, ChartEllipse(QPointF(cx, cy), irx, iry), borderBrush, 1);
        } else {
            QBrush fill = topBrush;
            drawFillContour(p, top.get(), fill);
            drawContour(p, top.get(), border, 1);
        }
    }
}

// With depth 0 there is no top face and the hidden edges are switched off. The same brush serves
// both faces, so a valid one gives two halves that meet on the vertical centre line.
void ChartPainter::drawPyramid(QPainter *p, const QRectF &rect, double segmentTop, double segmentBottom,
                               const QBrush &brush, const QColor &border, bool drawHiddenEdges) const
{
    drawPyramid3D(p, rect, 0, brush, brush, border, 0, segmentTop, segmentBottom, drawHiddenEdges, false, QBrush());
}

// Every horizontal cut through the body is a rhombus, or an ellipse when circular, that grows from
// nothing at the apex to full size at the base. The helpers below give its corners at a height,
// and the segment is built from its cuts at yt and yb. Circular bodies with depth are painted as
// contours, other shapes as polygons.
void ChartPainter::drawPyramid3D(QPainter *p, const QRectF &rect, double depth, const QBrush &frontBrush,
                                 const QBrush &sideBrush, const QColor &border, double apexOffset, double segmentTop,
                                 double segmentBottom, bool drawHiddenEdges, bool circular,
                                 const QBrush &topBrush) const
{
    const double x = rect.x();
    const double y = rect.y();
    double w = rect.width();
    double h = rect.height();
    if (!p || !(w > 0) || !(h > 0) || !qIsFinite(depth) || !qIsFinite(apexOffset) || !qIsFinite(segmentTop)
        || !qIsFinite(segmentBottom))
        return;
    // Tested on the depth passed in, before it is limited below.
    drawHiddenEdges = drawHiddenEdges && depth > 0;

    // The limits keep the remaining width and height positive. A 200 by 100 rectangle with depth
    // 60 gets min(60, 49, 99) = 49, leaving a height of 51 and a width of 102. A depth of 4 or
    // less is drawn flat.
    depth = std::min({depth, h / 2 - 1, w / 2 - 1});
    if (depth <= 4) {
        depth = 0;
    } else {
        h -= depth;
        w -= 2 * depth;
    }
    const double x0 = x + depth;
    const double cx = x0 + w / 2;
    const double half = w / 2;
    // Turning the body sideways makes it look shallower: with half 100 and offset 25 the depth
    // falls to three quarters, and at an offset of 100 to nothing. A circular body looks the same
    // from all sides and keeps its depth.
    const double offset = std::clamp(apexOffset, -half, half);
    if (offset != 0 && !circular)
        depth *= (half - std::fabs(offset)) / half;

    const double yBase = y + h;
    const double yb = segmentBottom >= 0 ? y + segmentBottom : yBase;
    const double yt = y + segmentTop;
    // This share is 1 at the apex and 0 at the base. With h 100, a cut 40 below the apex has a
    // share of 0.6, so its half-width is 0.4 of half and its depth 0.4 of the full depth.
    const auto below = [&](double at) { return (yBase - at) / h; }; // share of the height below
    const auto depthAt = [&](double at) { return depth * (1 - below(at)); };
    // The side corners are raised by half the local depth, the back corner by all of it and the
    // front corner not at all; this puts the four corners on a rhombus seen from above.
    const auto left = [&](double at) { return QPointF(x0 + below(at) * half, at - depthAt(at) / 2); };
    const auto right = [&](double at) { return QPointF(x0 + w - below(at) * half, at - depthAt(at) / 2); };
    const auto front = [&](double at) { return QPointF(cx + offset * (1 - below(at)), at); };
    const auto back = [&](double at) { return QPointF(cx - offset * (1 - below(at)), at - depthAt(at)); };
    // Both faces use the same truncated points for their common front edge, so they meet exactly.
    const auto truncated = [](const QPointF &pt) { return QPointF(int(pt.x()), int(pt.y())); };

    // Without a usable side brush the front face spans the whole width and sideFace stays empty.
    const bool twoFaces = sideBrush.color().isValid() && sideBrush.style() != Qt::NoBrush;
    const QPointF leftBottom = left(yb);
    const QPointF rightBottom = right(yb);
    QList<QPointF> frontFace;
    QList<QPointF> sideFace;
    QList<QPointF> topFace;
    QList<QPointF> hidden;
    ContourPtr body;
    QPointF topCenter;
    QSizeF topRadii;
    QPointF hiddenCenter;
    QSizeF hiddenRadii;

    // The segment reaches the apex, so it comes to a point and needs no top face.
    if (segmentTop <= 0) {
        const QPointF apex(cx, y);
        if (!circular) {
            const QPointF frontBottom = front(yb);
            if (twoFaces) {
                frontFace = {apex, leftBottom, frontBottom};
                sideFace = {apex, rightBottom, frontBottom};
            } else {
                frontFace = {apex, leftBottom, rightBottom};
            }
        } else {
            body = startContour(apex);
            body->appendLine(leftBottom);
            // With no depth the base has no curve, so a straight edge replaces the arc.
            if (depthAt(yb) == 0)
                body->appendLine(rightBottom);
            else
                body->appendArc(rightBottom, QSizeF(std::fabs(cx - leftBottom.x()), depthAt(yb) / 2), false, false, 0);
        }
        // The order matters: element 1 is the back corner of the base, and the three hidden edges
        // are drawn from it to the other elements.
        if (drawHiddenEdges && !circular)
            hidden = {leftBottom, QPointF(cx, yb - depthAt(yb)), apex, rightBottom};
    } else {
        const QPointF topLeft = left(yt);
        const QPointF topRight = right(yt);
        const QPointF topFront = truncated(front(yt));
        const QPointF bottomFront = truncated(front(yb));
        if (!circular) {
            if (twoFaces) {
                frontFace = {topFront, topLeft, leftBottom, bottomFront};
                sideFace = {topFront, topRight, rightBottom, bottomFront};
            } else {
                frontFace = {topLeft, leftBottom, rightBottom, topRight};
            }
            if (depth > 0)
                topFace = {back(yt), topLeft, topFront, topRight};
        } else if (depth > 0) {
            // The top ellipse is inset by half a unit in each radius and its centre is lowered by
            // half a unit, compared with the body's own rim.
            topCenter = QPointF(cx, topLeft.y() + 0.5);
            topRadii = QSizeF(std::fabs(cx - topLeft.x()) - 0.5, depthAt(yt) / 2 - 0.5);
            body = startContour(leftBottom);
            body->appendArc(rightBottom, QSizeF(std::fabs(cx - leftBottom.x()), depthAt(yb) / 2), false, false, 0);
            body->appendLine(topRight);
            // Swept clockwise, this arc dips towards the viewer along the near rim; the top
            // ellipse painted later covers the area above it.
            body->appendArc(topLeft, QSizeF(std::fabs(cx - topLeft.x()), depthAt(yt) / 2), true, false, 0);
        } else {
            // A circular segment without depth is a plain trapezium, so it goes through the
            // polygon path.
            frontFace = {leftBottom, rightBottom, topRight, topLeft};
        }
        if (drawHiddenEdges && !circular)
            hidden = {leftBottom, back(yb), back(yt), rightBottom};
    }
    if (drawHiddenEdges && circular) {
        hiddenCenter = QPointF(cx, leftBottom.y() + 0.5);
        // When the body is flat the height comes out as -0.5, and the check before drawing then
        // skips the ellipse.
        hiddenRadii = QSizeF(std::fabs(cx - leftBottom.x()) - 0.5, depthAt(yb) / 2 - 0.5);
    }

    if (body) {
        QBrush fill = frontBrush;
        drawFillContour(p, body.get(), fill);
        drawContour(p, body.get(), border, 1);
        // A default QSizeF is -1 by -1, so this test also skips segments for which no top ellipse
        // was set.
        if (topRadii.width() > 0 && topRadii.height() > 0) {
            ContourPtr ellipse = ellipseContour(topCenter, topRadii.width(), topRadii.height());
            QBrush topFill = validOr(topBrush, frontBrush);
            drawFillContour(p, ellipse.get(), topFill);
            drawContour(p, ellipse.get(), border, 1);
        }
        if (hiddenRadii.width() > 0 && hiddenRadii.height() > 0) {
            ContourPtr ellipse = ellipseContour(hiddenCenter, hiddenRadii.width(), hiddenRadii.height());
            drawContour(p, ellipse.get(), border, 1);
        }
    } else {
        drawFillPolygon(p, frontFace, frontBrush, border);
        drawFillPolygon(p, sideFace, sideBrush, border);
        drawFillPolygon(p, topFace, validOr(topBrush, frontBrush), border);
    }
    // The list is either empty or holds exactly four points. The edges are painted over the
    // finished faces, which is why the alpha is cut to a fifth: an opaque border of 255 gives 51.
    if (hidden.size() == 4) {
        // The edges behind the body show faintly through it.
        QColor faint = border;
        faint.setAlpha(border.alpha() / 5);
        drawDashedLine(p, hidden[1], hidden[0], faint, 1, Qt::SolidLine);
        drawDashedLine(p, hidden[1], hidden[2], faint, 1, Qt::SolidLine);
        drawDashedLine(p, hidden[1], hidden[3], faint, 1, Qt::SolidLine);
    }
}

// Depth 0 selects the flat polygon path, where the empty top brush is never used.
void ChartPainter::drawFunnel(QPainter *p, const QRectF &rect, double neckHeight, double neckWidth,
                              const QBrush &brush, const QColor &border, double segmentTop,
                              double segmentBottom) const
{
    drawFunnel3D(p, rect, 0, neckHeight, neckWidth, brush, border, segmentTop, segmentBottom, false, QBrush());
}

// A segment lies in the cone, in the neck, or across the bend between them at yn. Each case builds
// a polygon when flat, or else a contour with curved rims, and the shared code at the end paints
// it.
void ChartPainter::drawFunnel3D(QPainter *p, const QRectF &rect, double depth, double neckHeight, double neckWidth,
                                const QBrush &brush, const QColor &border, double segmentTop, double segmentBottom,
                                bool, const QBrush &topBrush) const
{
    const double x = rect.x();
    double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    if (!p || !(w > 0) || !(h > 0) || !qIsFinite(depth) || !qIsFinite(neckHeight) || !qIsFinite(neckWidth)
        || !qIsFinite(segmentTop) || !qIsFinite(segmentBottom))
        return;
    // A neck can be neither wider nor taller than the whole funnel, so the cone never widens on
    // its way down.
    neckWidth = std::min(neckWidth, w);
    neckHeight = std::min(neckHeight, h);

    const bool flat = depth < 1;
    double usable = h;
    double topHalfHeight = 5;
    double bottomHalfHeight = 5;
    // Half the depth is kept free above and below for the curved rims, and the heights are scaled
    // to what is left. With h 200 and depth 40, y moves down 20 and usable is 160, so a segment
    // from 50 to 100 becomes 40 to 80, with rim half-heights of 5 and 10. Rims grow towards the
    // bottom but are at least 5.
    if (!flat) {
        y += depth / 2;
        usable = h - depth;
        const double scale = usable / h;
        segmentTop *= scale;
        segmentBottom *= scale;
        neckHeight *= scale;
        topHalfHeight = std::max(segmentTop * (depth / 2) / usable, 5.0);
        bottomHalfHeight = std::max((depth / 2) * segmentBottom / usable, 5.0);
    }

    const double cx = x + w / 2;
    const double yt = y + segmentTop;
    const double yb = y + segmentBottom;
    const double yn = y + usable - neckHeight;
    const double hn = neckWidth / 2;
    // Used below as the height lost per unit of half-width. With a slope of 2 and a neck
    // half-width of 20, a point 40 above the neck has a half-width of 20 + 40 / 2 = 40.
    const double slope = std::tan(ChartMath::angle(w / 2 - hn, usable - neckHeight));

    ContourPtr body;
    QList<QPointF> polygon;
    double topRadius = 0;
    if (yt < yn) {
        // The half-widths are divided by the slope, so a zero, negative, infinite or NaN value
        // draws nothing. Neck segments do not need it and are not affected.
        if (!(slope > 0) || !qIsFinite(slope))
            return;
        // The cone part ends at the segment's bottom or at the neck, whichever comes first. If the
        // segment runs on into the neck, hb equals the neck's half-width.
        const double ye = std::min(yb, yn);
        const double hb = hn + (yn - ye) / slope;
        const double ht = hb + (ye - yt) / slope;
        const QPointF tl(cx - ht, yt);
        const QPointF tr(cx + ht, yt);
        const QPointF bl(cx - hb, ye);
        const QPointF br(cx + hb, ye);
        if (yb <= yn) {
            if (flat) {
                polygon = {tr, br, bl, tl};
            } else {
                // The bottom arc bulges downwards and the upper one dips along the near rim;
                // closing the contour adds the right side.
                body = startContour(br);
                body->appendArc(bl, QSizeF(hb, bottomHalfHeight), true, false, 0);
                body->appendLine(tl);
                body->appendArc(tr, QSizeF(ht, topHalfHeight), false, false, 0);
            }
        } else {
            if (flat) {
                // Six points, because the sides bend at the neck and then go straight down to yb.
                polygon = {tr, br, QPointF(br.x(), yb), QPointF(bl.x(), yb), bl, tl};
            } else {
                body = startContour(QPointF(br.x(), yb));
                body->appendArc(QPointF(bl.x(), yb), QSizeF(hb, bottomHalfHeight), true, false, 0);
                body->appendLine(bl);
                body->appendLine(tl);
                body->appendArc(tr, QSizeF(ht, topHalfHeight), false, false, 0);
                // Ends at the bend on the right, so that the closing edge is the neck's right
                // side.
                body->appendLine(br);
            }
        }
        topRadius = ht;
    } else {
        if (flat) {
            polygon = {QPointF(cx - hn, yt), QPointF(cx + hn, yt), QPointF(cx + hn, yb), QPointF(cx - hn, yb)};
        } else {
            body = startContour(QPointF(cx - hn, yt + 2));
            body->appendArc(QPointF(cx + hn, yt), QSizeF(hn, topHalfHeight), false, false, 0);
            body->appendLine(QPointF(cx + hn, yb));
            body->appendArc(QPointF(cx - hn, yb), QSizeF(hn, bottomHalfHeight), true, false, 0);
        }
        topRadius = hn;
    }

    if (body) {
        QBrush fill = brush;
        drawFillContour(p, body.get(), fill);
        drawContour(p, body.get(), border, 1);
        // Painted after the body, so that its fill covers the dipped upper edge and forms the
        // visible top.
        if (topRadius > 0 && topHalfHeight > 0) {
            ContourPtr ellipse = ellipseContour(QPointF(cx, yt + 1), topRadius, topHalfHeight);
            QBrush topFill = validOr(topBrush, brush);
            drawFillContour(p, ellipse.get(), topFill);
            drawContour(p, ellipse.get(), border, 1);
        }
    } else {
        drawFillPolygon(p, polygon, brush, border);
    }
}
