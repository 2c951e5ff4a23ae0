// SPDX-License-Identifier: MIT
#include "chartpainterpath_p.h"
#include "chartgeometry.h"
#include "chartmath.h"

#include <QtCore/qnumeric.h>

#include <algorithm>
#include <cmath>

namespace {
// One NaN or infinite coordinate is enough to reject the point; zvl_chartSplineBezier also uses
// this test as its copy filter.
bool isFinitePoint(const QPointF &p)
{
    return qIsFinite(p.x()) && qIsFinite(p.y());
}
} // namespace

void zvl_chartArcTo(QPainterPath &path, double rx, double ry, double rotation, bool largeArc, bool sweep,
                    const QPointF &end)
{
    const QPointF start = path.currentPosition();
    // Checked first because NaN makes the comparisons below false and would reach the conversion
    // to int, which is undefined for it.
    if (!isFinitePoint(start) || !isFinitePoint(end) || !qIsFinite(rx) || !qIsFinite(ry) || !qIsFinite(rotation))
        return;
    // An arc between equal points is left out, one with a zero radius is a
    // straight line: no radius could be derived without dividing by zero.
    if (start == end)
        return;
    // The sign of a radius carries no meaning for an ellipse, so -5 works as 5.
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(end);
        return;
    }

    // Half the chord, turned into the axes of the ellipse. Seen from the chord's midpoint the
    // start lies at (x1, y1) and the end at (-x1, -y1).
    const double phi = ChartMath::degree2Radian(rotation);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx2 = (start.x() - end.x()) / 2;
    const double dy2 = (start.y() - end.y()) / 2;
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;

    // Above 1 the ellipse is too small to reach both points. From (0, 0) to (10, 0) with both
    // radii 2, x1 is -5 and lambda 25 / 4 = 6.25, so the radii grow by 2.5 to 5, half the
    // distance.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double scale = std::sqrt(lambda);
        rx *= scale;
        ry *= scale;
    }

    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    double root = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / denominator;
    // Radii just scaled to span the points leave a tiny negative remainder.
    root = std::sqrt(std::max(root, 0.0));
    // Two ellipses pass through both points, and the sign picks one. From (0, 0) to (10, 0) with
    // radii 10 the centre is (5, -8.66) when the flags are equal and (5, 8.66) when they differ.
    if (largeArc == sweep)
        root = -root;
    const double cx1 = root * rx * y1 / ry;
    const double cy1 = -root * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (start.x() + end.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (start.y() + end.y()) / 2;

    // u and v point from the centre to the start and the end on the unit circle. Their cross and
    // dot products give atan2 the signed turn between them, at most half a turn.
    const double ux = (x1 - cx1) / rx;
    const double uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx;
    const double vy = (-y1 - cy1) / ry;
    const double theta1 = std::atan2(uy, ux);
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // A positive turn belongs to sweep, a negative one to its opposite. If the sign disagrees, the
    // arc goes the other way round: -90 degrees with sweep becomes 270.
    if (!sweep && delta > 0)
        delta -= ChartMath::ZVL_PI2;
    else if (sweep && delta < 0)
        delta += ChartMath::ZVL_PI2;

    // The 0.001 keeps rounding from splitting an exact quarter turn in two: a quarter gives 0.9994
    // and so one curve, a half circle 1.9987 and so two.
    const int n = int(std::ceil(std::fabs(delta) / (ChartMath::ZVL_PI_2 + 0.001)));
    if (n == 0)
        return;
    const double segment = delta / n;
    const double quarter = std::sin(segment / 4);
    // Equals 4/3 * tan(segment / 4), the handle length that makes a cubic follow a unit arc, about
    // 0.5523 for a quarter turn. It takes the sign of segment, so the handles point the right way
    // in both directions.
    const double t = (8.0 / 3.0) * quarter * quarter / std::sin(segment / 2);

    // From the unit circle back through the radii and the rotation.
    const auto map = [&](double x, double y) {
        return QPointF(cosPhi * rx * x - sinPhi * ry * y + cx, sinPhi * rx * x + cosPhi * ry * y + cy);
    };
    for (int i = 0; i < n; ++i) {
        const double a = theta1 + i * segment;
        const double b = a + segment;
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);
        const double cosB = std::cos(b);
        const double sinB = std::sin(b);
        // The last curve ends on the caller's exact point, so that rounding leaves no gap before
        // whatever is added to the path next.
        const QPointF endPoint = i == n - 1 ? end : map(cosB, sinB);
        path.cubicTo(map(cosA - t * sinA, sinA + t * cosA), map(cosB + t * sinB, sinB - t * cosB), endPoint);
    }
}

QList<QPointF> zvl_chartSplineBezier(const QList<QPointF> &points, int type, bool closed)
{
    // Dropping bad points before the spline is built joins their finite neighbours directly,
    // without a break in the curve.
    QList<QPointF> finite;
    finite.reserve(points.size());
    std::copy_if(points.cbegin(), points.cend(), std::back_inserter(finite), isFinitePoint);

    ChartSpline spline;
    spline.setPoints(finite, ChartSpline::SplineType(type), closed, 0, 0, 0);
    return spline.points();
}

void zvl_chartAppendSpline(QPainterPath &path, const QList<QPointF> &b)
{
    // Seven points make two segments. An incomplete last group is ignored: six points give 5 / 3 =
    // 1. The path must already stand at the first point, which is not added here.
    const qsizetype segments = b.size() > 1 ? (b.size() - 1) / 3 : 0;
    for (qsizetype k = 0; k < segments; ++k)
        path.cubicTo(b.at(3 * k + 1), b.at(3 * k + 2), b.at(3 * k + 3));
}

QPainterPath zvl_chartSplinePath(const QList<QPointF> &points, int type, bool closed)
{
    const QList<QPointF> b = zvl_chartSplineBezier(points, type, closed);
    QPainterPath path;
    if (b.isEmpty()) {
        path.moveTo(0, 0);
        return path;
    }
    // Just the start is shifted, the curve points are not: a first point of (10, 20) starts the
    // path at (10.5, 20.5).
    path.moveTo(b.first() + QPointF(0.5, 0.5));
    zvl_chartAppendSpline(path, b);
    return path;
}

QPainterPath zvl_chartSplinePath(const QList<QPointF> &points)
{
    return zvl_chartSplinePath(points, ChartSpline::KochanekBartels, false);
}

bool zvl_chartIsCenterMode(int mode)
{
    return mode == 4 || mode == 5;
}

QLinearGradient zvl_chartRectGradient(const QRectF &rect, const QColor &color1, const QColor &color2, int mode)
{
    QLinearGradient gradient;
    switch (mode) {
    case 1:
    case 5:
        gradient = QLinearGradient(rect.topLeft(), rect.bottomLeft());
        break;
    case 2:
        gradient = QLinearGradient(rect.topLeft(), rect.bottomRight());
        break;
    case 3:
        gradient = QLinearGradient(rect.topRight(), rect.bottomLeft());
        break;
    // Mode 4 also lands here, so it shares the left-to-right line just as mode 5 shares the
    // top-to-bottom line of mode 1.
    default:
        gradient = QLinearGradient(rect.topLeft(), rect.topRight());
        break;
    }
    if (zvl_chartIsCenterMode(mode)) {
        gradient.setColorAt(0, color1);
        gradient.setColorAt(0.5, color2);
        gradient.setColorAt(1, color1);
    } else {
        gradient.setColorAt(0, color1);
        gradient.setColorAt(1, color2);
    }
    return gradient;
}
