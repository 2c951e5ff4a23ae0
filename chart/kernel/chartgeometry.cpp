// SPDX-License-Identifier: MIT
#include "chartgeometry.h"
#include "chartmath.h"

#include <QtCore/qnumeric.h>

#include <algorithm>
#include <cmath>

// Holds the pieces of a path and the mathematics of ellipses and smooth curves. A contour owns a
// list of line, arc and Bézier segments that store only where they end, so arcCenter() must be
// told where the arc starts. ChartEllipse measures and divides sectors by turning directions into
// angles on a circle and back, with atanMulTan() doing both. ChartSpline turns data points into
// the control points of joined cubic curves, and ZvlEllipse merely carries a centre and two radii.
ChartGeometry::~ChartGeometry() = default;

ChartLineSegment::ChartLineSegment(const QPointF &p)
    : point(p)
{
}

ChartLineSegment::~ChartLineSegment() = default;

ChartArcSegment::ChartArcSegment(const QPointF &p, const QSizeF &s, bool sw, bool large, double rot)
    : point(p)
    , size(s)
    , sweep(sw)
    , largeArc(large)
    , rotation(rot)
{
}

ChartArcSegment::~ChartArcSegment() = default;

QPointF ChartArcSegment::arcCenter(const QPointF &start, bool &outLargeArc, double &rx, double &ry) const
{
    const double a = size.width();
    const double b = size.height();
    rx = a;
    ry = b;
    // Also refuses NaN and infinite radii.
    if (!(a > 0) || !(b > 0) || !qIsFinite(a) || !qIsFinite(b)) {
        rx = ry = 0;
        outLargeArc = largeArc;
        return QPointF(0, 0);
    }

    const double sx = start.x();
    const double sy = start.y();
    const double ex = point.x();
    double ey = point.y();
    double h = sy - ey;
    double g = 2 * h;
    // At equal heights the centres lie on a vertical line, whose slope has no finite value. A
    // small h gives a very steep line instead, and g stays 2h.
    if (std::fabs(ey - sy) < ChartMath::ZVL_EPSILON) {
        ey = sy;
        h = 0.01;
        g = 0.02;
    }

    // The centres of the ellipses through S and E lie on y = o·x + f.
    const double ratio = (b * b) / (a * a);
    const double o = ratio * (ex - sx) / h;
    const double f = (ratio * (sx * sx - ex * ex) + sy * sy - ey * ey) / g;

    const double a2 = a * a;
    const double b2 = b * b;
    // Putting that line into the ellipse equation gives t·x² + p·x + q = 0, whose roots are the
    // two possible centres. For S (5, 0), E (0, 5) and radii 5, t = 50, p = -250 and q = 0, so the
    // centres are (5, 5) and (0, 0).
    const double t = a2 * o * o + b2;
    const double p = 2 * ((f - sy) * a2 * o - sx * b2);
    const double q = (sy * sy + (f - 2 * sy) * f) * a2 + sx * sx * b2 - a2 * b2;
    const double D = p * p - 4 * t * q;

    if (D >= 0) {
        double v = D == 0 ? 0.0 : std::sqrt(D);
        // Which root lies on which side of the chord depends on whether it runs up or down, hence
        // this sign change. The flags then choose: in the example, equal flags give (5, 5) and
        // different ones (0, 0).
        if (sy >= ey)
            v = -v;
        if (sweep != largeArc)
            v = -v;
        const double x = (v - p) / (2 * t);
        outLargeArc = largeArc;
        return QPointF(x, o * x + f);
    }

    // The radii cannot span S to E: the smallest ellipse of the same shape,
    // centred between them.
    const QPointF c((sx + point.x()) / 2, (sy + point.y()) / 2);
    // Scaling y by a / b turns the ellipse into a circle, so the distance from c to S is rx. Radii
    // of 1 between (0, 0) and (6, 8) become 5. The centre uses point.y() because ey may have been
    // changed above.
    rx = ChartMath::distance(sx - c.x(), (sy - c.y()) * a / b);
    ry = rx * b / a;
    outLargeArc = false;
    return c;
}

ChartBezierSegment::ChartBezierSegment(const QPointF &c1, const QPointF &c2, const QPointF &p)
    : control1(c1)
    , control2(c2)
    , point(p)
{
}

ChartBezierSegment::~ChartBezierSegment() = default;

ChartContour::ChartContour()
    : startPoint(-1, -1)
    , closed(true)
{
}

ChartContour::~ChartContour()
{
    // The segments are deleted through ChartGeometry pointers, which its virtual destructor
    // allows.
    qDeleteAll(segments);
}

bool ChartContour::isEmpty() const
{
    // A contour with a start point but no segments is still empty.
    return segments.isEmpty();
}

bool ChartContour::isQ_NULL() const
{
    return segments.isEmpty();
}

bool ChartContour::hasStartPoint() const
{
    // QPointF compares with a small tolerance, so a path cannot start at (-1, -1) or right next to
    // it.
    return startPoint != QPointF(-1, -1);
}

void ChartContour::appendLine(const QPointF &point)
{
    if (hasStartPoint())
        segments.append(new ChartLineSegment(point));
}

void ChartContour::appendArc(const QPointF &point, QSizeF size, bool sweep, bool largeArc, double rotation)
{
    if (!hasStartPoint())
        return;
    // std::max returns its first argument when that is NaN, so a NaN radius stays; arcCenter()
    // refuses it later.
    size.setWidth(std::max(size.width(), 0.0));
    size.setHeight(std::max(size.height(), 0.0));
    segments.append(new ChartArcSegment(point, size, sweep, largeArc, rotation));
}

void ChartContour::appendBezier(const QPointF &control1, const QPointF &control2, const QPointF &point)
{
    if (hasStartPoint())
        segments.append(new ChartBezierSegment(control1, control2, point));
}

void ChartContour::clear()
{
    qDeleteAll(segments);
    segments.clear();
    // Back to the constructor's state: segments are ignored again until a new start point is set.
    startPoint = QPointF(-1, -1);
    closed = true;
}

ChartEllipse::ChartEllipse() = default;

ChartEllipse::ChartEllipse(const QRectF &rect)
    : ChartEllipse(rect.center(), rect.width() / 2, rect.height() / 2)
{
}

// The area is computed once, which is enough because the radii have no setters.
ChartEllipse::ChartEllipse(const QPointF &center, double rx, double ry)
    : m_center(center)
    , m_rx(rx)
    , m_ry(ry)
    , m_area(ChartMath::ZVL_PI * rx * ry)
{
}

bool ChartEllipse::isDegenerate() const
{
    // Also true for NaN radii.
    return !(m_rx > 0) || !(m_ry > 0) || !qIsFinite(m_rx) || !qIsFinite(m_ry);
}

QPointF ChartEllipse::polar2Cartesian(double angle, double r)
{
    return QPointF(r * std::cos(angle), -r * std::sin(angle));
}

QPointF ChartEllipse::applyCenterPoint(const QPointF &v) const
{
    return v + m_center;
}

double ChartEllipse::calcEllipseRadius(double angle) const
{
    // With radii 4 and 2, angle 0 gives 8 / 2 = 4 and a quarter turn gives 8 / 4 = 2.
    const double s = m_rx * std::sin(angle);
    const double c = m_ry * std::cos(angle);
    const double denominator = std::sqrt(s * s + c * c);
    // Both radii 0: the ellipse is its centre.
    if (denominator == 0)
        return 0;
    return m_rx * m_ry / denominator;
}

QPointF ChartEllipse::calcEllipsePoint(double angle) const
{
    return applyCenterPoint(polar2Cartesian(angle, calcEllipseRadius(angle)));
}

double ChartEllipse::atanMulTan(double k, double angle)
{
    const double phi = ChartMath::normalizeRadian(angle);
    const double a = std::fabs(phi);
    const double halfPi = ChartMath::ZVL_PI_2;
    const double threeHalfPi = 3 * ChartMath::ZVL_PI_2;
    // tan has no value there; the mapping keeps the axis.
    if (ChartMath::fuzzyCmp(a, halfPi) == 0 || ChartMath::fuzzyCmp(a, threeHalfPi) == 0)
        return angle;
    // atan only returns values between -π/2 and π/2, so the lost half or whole turn is added back
    // below. With k = 1 and phi = 3π/4, atan gives -π/4, and adding π restores 3π/4. The term
    // angle - phi returns what the normalization removed.
    double r = std::atan(k * std::tan(phi)) + (angle - phi);
    if (ChartMath::fuzzyCmp(a, halfPi) > 0 && ChartMath::fuzzyCmp(a, threeHalfPi) < 0)
        r += ChartMath::sign(angle) * ChartMath::ZVL_PI;
    else if (ChartMath::fuzzyCmp(a, threeHalfPi) > 0)
        r += ChartMath::sign(angle) * ChartMath::ZVL_PI2;
    return r;
}

double ChartEllipse::calcEllipseAngleFromCircleAngle(double angle) const
{
    if (isDegenerate())
        return angle;
    // The point at circle angle t is (rx·cos t, ry·sin t), so its direction has the tangent ry /
    // rx · tan t. Radii 4 and 2 turn 45 degrees into about 26.6.
    return atanMulTan(m_ry / m_rx, angle);
}

double ChartEllipse::calcEllipseSectorArea(double a, double b) const
{
    if (isDegenerate())
        return 0;
    // The inverse ratio turns directions into circle angles, over which the area grows evenly by
    // rx·ry / 2 per radian. The result is negative when b lies before a.
    const double k = m_rx / m_ry;
    return (atanMulTan(k, b) - atanMulTan(k, a)) * m_rx * m_ry / 2;
}

double ChartEllipse::calcEllipseSectorFinishAngle(double area, double start) const
{
    if (isDegenerate())
        return start;
    // Undoes calcEllipseSectorArea(): start becomes a circle angle, the area's share is added, and
    // the sum is turned back into a direction. Radii 4 and 2, area 2π and start 0 give 4π / 8 =
    // π/2.
    return atanMulTan(m_ry / m_rx, 2 * area / (m_rx * m_ry) + atanMulTan(m_rx / m_ry, start));
}

ZvlEllipse::ZvlEllipse()
    : rx(0)
    , ry(0)
{
}

ZvlEllipse::ZvlEllipse(const QPointF &c, double x, double y)
    : center(c)
    , rx(x)
    , ry(y)
{
}

// Takes the full width and height: (8, 4) gives radii 4 and 2, whereas the constructor above takes
// the radii themselves.
ZvlEllipse::ZvlEllipse(const QPointF &c, const QSizeF &size)
    : center(c)
    , rx(size.width() / 2)
    , ry(size.height() / 2)
{
}

ZvlEllipse::ZvlEllipse(const QRectF &rect)
    : center(rect.center())
    , rx(rect.width() / 2)
    , ry(rect.height() / 2)
{
}

ChartSpline::ChartSpline() = default;

namespace {
double clampShape(double v)
{
    // std::clamp would hand a NaN back, and it would spread to all control points.
    if (qIsNaN(v))
        return 0;
    return std::clamp(v, -1.0, 1.0);
}

double chordLength(const QPointF &a, const QPointF &b)
{
    const double d = ChartMath::distanceToPoint2(a, b);
    // Coinciding points would divide by zero.
    return d <= ChartMath::ZVL_EPSILON ? 1.0 : d;
}
} // namespace

void ChartSpline::setPoints(const QList<QPointF> &points, SplineType type, bool closed, double tension, double bias,
                           double continuity)
{
    // clear() sets m_closed to true, so the new value must be stored after it. With fewer than
    // three points only that flag is kept.
    clear();
    m_closed = closed;
    const qsizetype n = points.size();
    if (n < 3)
        return;

    const double t = clampShape(tension);
    const double b = clampShape(bias);
    const double c = clampShape(continuity);

    // One start point and three more per section: four data points give 10.
    m_points.reserve(3 * n - 2);
    m_points.append(points.first());
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF &p0 = points.at(i);
        const QPointF &p1 = points.at(i + 1);
        // A closed curve wraps to n - 2 and 1, skipping the ends, which fits a list whose last
        // point repeats the first. On an open curve an end point is its own neighbour, so that
        // difference is zero.
        QPointF prev = i > 0 ? points.at(i - 1) : (closed ? points.at(n - 2) : points.first());
        QPointF next = i + 2 < n ? points.at(i + 2) : (closed ? points.at(1) : points.last());

        QPointF c1;
        QPointF c2;
        if (type == KochanekBartels) {
            // With all three parameters 0 this is c1 = p0 + (p1 - prev) / 6. A tension of 1 puts
            // c1 on p0 and c2 on p1, which makes the section straight.
            c1 = p0 + (1 - t) * ((p0 - prev) * (1 + b) * (1 + c) + (p1 - p0) * (1 - b) * (1 - c)) / 6;
            c2 = p1 - (1 - t) * ((next - p1) * (1 - b) * (1 + c) + (p1 - p0) * (1 + b) * (1 - c)) / 6;
        } else {
            const double d0 = chordLength(p0, prev);
            const double d1 = chordLength(p1, p0);
            const double d2 = chordLength(next, p1);
            // The neighbouring chord is scaled to the length of this one, so a distant neighbour
            // does not stretch the curve. On a straight line with d0 = 30 and d1 = 3, c1 lies (3 +
            // 3) / 6 = 1 beyond p0, a third of the section.
            c1 = p0 + ((p1 - p0) + (p0 - prev) * d1 / d0) / 6;
            c2 = p1 - ((next - p1) * d1 / d2 + (p1 - p0)) / 6;
        }
        m_points.append(c1);
        m_points.append(c2);
        m_points.append(p1);
    }
}

void ChartSpline::clear()
{
    m_points.clear();
    m_closed = true;
}
