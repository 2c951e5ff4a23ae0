// SPDX-License-Identifier: MIT
#ifndef CHARTGEOMETRY_H
#define CHARTGEOMETRY_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

// The parts of a contour: line, elliptical arc and cubic Bézier segments
// after a start point.
class ZARVEL_CHART_EXPORT ChartGeometry
{
public:
    ChartGeometry() = default;
    virtual ~ChartGeometry();

private:
    Q_DISABLE_COPY(ChartGeometry)
};

class ZARVEL_CHART_EXPORT ChartLineSegment : public ChartGeometry
{
public:
    explicit ChartLineSegment(const QPointF &point);
    ~ChartLineSegment() override;

    QPointF point;
};

// An elliptical arc in the sense of the SVG path arc command, ending at point.
class ZARVEL_CHART_EXPORT ChartArcSegment : public ChartGeometry
{
public:
    ChartArcSegment(const QPointF &point, const QSizeF &size, bool sweep, bool largeArc, double rotation);
    ~ChartArcSegment() override;

    // The centre of the axis-aligned ellipse with these radii through start
    // and point. When the radii cannot reach from start to point, the centre
    // is their midpoint, rx and ry are the radii of the smallest such
    // ellipse and largeArc becomes false; radii that are not positive and
    // finite give the centre (0, 0) and radii 0.
    QPointF arcCenter(const QPointF &start, bool &largeArc, double &rx, double &ry) const;

    QPointF point;
    QSizeF size;
    bool sweep;
    bool largeArc;
    double rotation;
};

class ZARVEL_CHART_EXPORT ChartBezierSegment : public ChartGeometry
{
public:
    ChartBezierSegment(const QPointF &control1, const QPointF &control2, const QPointF &point);
    ~ChartBezierSegment() override;

    QPointF control1;
    QPointF control2;
    QPointF point;
};

// A path of segments from startPoint; it owns its segments. Appending does
// nothing until the start point has been set: (-1, -1) means not set.
class ZARVEL_CHART_EXPORT ChartContour : public ChartGeometry
{
public:
    ChartContour();
    ~ChartContour() override;

    virtual bool isEmpty() const;
    virtual bool isQ_NULL() const;

    void appendLine(const QPointF &point);
    // Negative radii become 0.
    void appendArc(const QPointF &point, QSizeF size, bool sweep, bool largeArc, double rotation);
    void appendBezier(const QPointF &control1, const QPointF &control2, const QPointF &point);
    // No segments, start point unset, closed.
    void clear();

    QPointF startPoint;
    QList<ChartGeometry *> segments;
    bool closed;

private:
    bool hasStartPoint() const;
};

// An axis-aligned ellipse; angles in radians, counter-clockwise on screen.
// A degenerate ellipse (a radius 0) has area 0, radius 0 in every direction,
// and maps angles to themselves.
class ZARVEL_CHART_EXPORT ChartEllipse
{
public:
    ChartEllipse();
    explicit ChartEllipse(const QRectF &rect);
    ChartEllipse(const QPointF &center, double rx, double ry);

    double area() const { return m_area; }
    QPointF center() const { return m_center; }
    double rx() const { return m_rx; }
    double ry() const { return m_ry; }

    // (r·cos angle, -r·sin angle): y points down.
    static QPointF polar2Cartesian(double angle, double r);
    QPointF applyCenterPoint(const QPointF &v) const;
    // The distance from the centre to the rim in the direction angle.
    double calcEllipseRadius(double angle) const;
    QPointF calcEllipsePoint(double angle) const;
    // atan(k·tan angle), keeping the angle's quadrant and whole turns.
    static double atanMulTan(double k, double angle);
    double calcEllipseAngleFromCircleAngle(double angle) const;
    // The area of the sector from angle a to angle b.
    double calcEllipseSectorArea(double a, double b) const;
    // The end angle of the sector of the given area that starts at start.
    double calcEllipseSectorFinishAngle(double area, double start) const;

private:
    bool isDegenerate() const;

    QPointF m_center;
    double m_rx = 0;
    double m_ry = 0;
    double m_area = 0;
};

// An ellipse carried between the painter's helpers: centre and semi-axes.
class ZARVEL_CHART_EXPORT ZvlEllipse
{
public:
    ZvlEllipse();
    ZvlEllipse(const QPointF &center, double rx, double ry);
    ZvlEllipse(const QPointF &center, const QSizeF &size);
    explicit ZvlEllipse(const QRectF &rect);

    QPointF center;
    double rx;
    double ry;
};

// A smooth curve through data points as the control polygon of a chain of
// cubic Bézier curves: P0, C1, C2, P1, C1, C2, P2, ... (3n - 2 points for n
// data points; none for fewer than three).
class ZARVEL_CHART_EXPORT ChartSpline
{
public:
    enum SplineType
    {
        KochanekBartels = 0,
        ChordLength = 1,
    };

    ChartSpline();

    // tension, bias and continuity shape a Kochanek-Bartels spline and are
    // clamped to [-1, 1] (NaN counts as 0); 0, 0, 0 give Catmull-Rom. Any
    // type other than KochanekBartels behaves as ChordLength.
    void setPoints(const QList<QPointF> &points, SplineType type, bool closed, double tension, double bias,
                   double continuity);
    const QList<QPointF> &points() const { return m_points; }
    bool isClosed() const { return m_closed; }
    void clear();

private:
    QList<QPointF> m_points;
    bool m_closed = true;
};

#endif
