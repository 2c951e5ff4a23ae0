// SPDX-License-Identifier: MIT
#ifndef CHARTDRAWHELPERS_H
#define CHARTDRAWHELPERS_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartgeometry.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpainterpath.h>

QT_BEGIN_NAMESPACE
class QDomElement;
class QPainter;
QT_END_NAMESPACE

class ChartLineDrawHelperPrivate;
class ChartFillDrawHelperPrivate;
class ChartPieSeries;

// The names of ChartFillDrawHelper::GradientDirection, by value, as theme
// files write them.
extern ZARVEL_CHART_EXPORT const QString lpszGradientDirection[12];

// A line's thickness and dash style, drawn through the chart painter.
class ZARVEL_CHART_EXPORT ChartLineDrawHelper : public QObject
{
public:
    explicit ChartLineDrawHelper(QObject *parent);
    ~ChartLineDrawHelper() override;

    int thickness() const;
    void setThickness(int thickness);
    // Qt::NoPen draws nothing, Qt::SolidLine solid, any other style dashed.
    Qt::PenStyle dashStyle() const;
    void setDashStyle(Qt::PenStyle style);

    void draw(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color) const;
    // Dashed styles draw the points as separate segments 0-1, 2-3, ...
    void drawSpline(QPainter *p, const QList<QPointF> &points, const QColor &color) const;
    // Always solid: the dash style does not reach polylines.
    void draw(QPainter *p, const QList<QPointF> &points, const QColor &color) const;

    // The shadow mode is the process-wide painter's.
    void setDrawShadowMode(bool on, const QPointF &offset);
    void setDrawShadowMode(bool on, const QColor &color, int alpha, int angle, int distance);

private:
    ZVL_DECLARE_PRIVATE(ChartLineDrawHelper)
    Q_DISABLE_COPY(ChartLineDrawHelper)
};

// A fill: none, one colour, or a two-colour linear gradient laid in one of
// twelve directions. Its colour list comes from a theme file.
class ZARVEL_CHART_EXPORT ChartFillDrawHelper : public QObject
{
public:
    // Of a fixed type: a value outside the named ones is legal and ignored.
    enum GradientDirection : int
    {
        TopToBottom = 0,
        BottomToTop = 1,
        LeftToRight = 2,
        RightToLeft = 3,
        TopLeftToBottomRight = 4,
        BottomRightToTopLeft = 5,
        TopRightToBottomLeft = 6,
        BottomLeftToTopRight = 7,
        ToCenterHorizontal = 8,
        FromCenterHorizontal = 9,
        ToCenterVertical = 10,
        FromCenterVertical = 11,
    };

    struct ColorInfo
    {
        QColor color;
        double position = 0;
    };

    explicit ChartFillDrawHelper(QObject *parent);
    ~ChartFillDrawHelper() override;

    // Only Qt::NoBrush, Qt::SolidPattern and Qt::LinearGradientPattern are
    // drawn; any other style draws nothing.
    Qt::BrushStyle fillStyle() const;
    void setFillStyle(Qt::BrushStyle style);
    GradientDirection getGradientDirection() const;
    void setGradientDirection(GradientDirection direction);
    const QList<ColorInfo> &colors() const;

    // No colours, no brush, LeftToRight.
    void resetAllElements();

    // The linear gradient style's brush over rect; an empty brush otherwise.
    QBrush brushGradient(const QRectF &rect, const QColor &color1, const QColor &color2) const;
    // For views with swapped axes: a new helper without parent (the caller
    // deletes it) with the direction turned, for the gradient style; the
    // helper itself for any other style.
    ChartFillDrawHelper *createRotatedHelper();

    void drawGradientRect(QPainter *p, const QRectF &rect, const QColor &color1, const QColor &color2, int radiusX,
                          int radiusY) const;
    // With the helper's own first two colours (the first twice when there
    // is one); nothing without colours.
    void drawGradientRect(QPainter *p, const QRectF &rect, int radiusX, int radiusY) const;
    // A solid circle is filled with color1 as well.
    void drawGradientCircle(QPainter *p, const QPointF &center, double radius, const QColor &color1,
                            const QColor &color2) const;
    void drawGradientPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1,
                             const QColor &color2) const;
    // Whatever the style, filled with color1.
    void drawFillSplinePolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1,
                               const QColor &color2, int mode) const;

    // Reads a theme file's fill element: its "style" and
    // "gradientDirection" attributes (unknown names change nothing) and
    // appends one colour per "Color" child.
    void extractXML(const QDomElement &element);

private:
    ZVL_DECLARE_PRIVATE(ChartFillDrawHelper)
    Q_DISABLE_COPY(ChartFillDrawHelper)
};

// One 2D pie or doughnut slice: angles in degrees.
class ZARVEL_CHART_EXPORT ChartPieDrawHelper
{
public:
    ChartPieDrawHelper(const QPointF &center, double radiusX, double radiusY, double startAngle, double sweepAngle,
                       double depth, int holePercent);
    // One slice of a pie series: angles in radians, clockwise on screen;
    // depth in percent of the horizontal radius. The slice operations below
    // belong to the pie series and are defined with it.
    ChartPieDrawHelper(ChartPieSeries *series, double beginAngle, double endAngle, const ChartEllipse &ellipse,
                       double depthPercent, int holePercent);

    double beginAngle() const { return m_begin; }
    double sweepAngle() const { return m_sweep; }
    int holePercent() const { return m_holePercent; }
    QPointF startPoint() const;
    QPointF endPoint() const;
    QPointF centerPoint() const { return m_ellipse.center(); }
    const ChartEllipse &ellipse() const { return m_ellipse; }
    QPointF calculateCenter(const QPointF &offset) const { return m_ellipse.center() + offset; }
    // The angle that halves the slice's area.
    double halfAngle() const;
    // The slice's box; only its size is used (the gradient's radius).
    QRectF boundingRect() const { return m_boundingRect; }
    double calcAxisPercent(double r) const { return m_holePercent * r / 100.0; }
    void updateBoundingRect();
    void drawPie(QPainter *p, const QColor &start, const QColor &final, const QPointF &offset) const;
    void drawBoundedPie(QPainter *p, const QColor &color, int thickness, const QPointF &offset) const;
    void drawTorus(QPainter *p, const QColor &start, const QColor &final) const;

    // The points of the ellipse at -startAngle and -(startAngle + sweepAngle).
    void calculateStartFinishPoints(const QPointF &center, double radiusX, double radiusY, double startAngle,
                                    double sweepAngle, QPointF &start, QPointF &finish) const;
    // The slice's outline; startAngle and sweepAngle run clockwise on
    // screen (the negated Qt angles). A sweep of -360 is the whole ellipse.
    QPainterPath createPieGraphicsPath(const QPointF &center, double radiusX, double radiusY, double holeRatio,
                                       double startAngle, double sweepAngle) const;

protected:
    // The outline in Qt's angle convention (the given angles negated).
    QPainterPath slicePath() const;

    QPointF m_center;
    double m_radiusX;
    double m_radiusY;
    double m_startAngle;
    double m_sweepAngle;
    double m_depth;
    double m_holeRatio;
    bool m_hole;

    ChartPieSeries *m_series = nullptr;
    ChartEllipse m_ellipse;
    double m_begin = 0;
    double m_sweep = 0;
    int m_holePercent = 0;
    QRectF m_boundingRect;
};

class ZARVEL_CHART_EXPORT ChartBoundedPieDrawHelper : public ChartPieDrawHelper
{
public:
    ChartBoundedPieDrawHelper(const QPointF &center, double radiusX, double radiusY, double startAngle,
                              double sweepAngle, double depth, int holePercent, const QColor &border, int width);
    // Strokes the outline; the painter's pen is left as it was.
    void drawPie(QPainter *p);

private:
    QColor m_border;
    int m_width;
};

class ZARVEL_CHART_EXPORT ChartGradientPieDrawHelper : public ChartPieDrawHelper
{
public:
    ChartGradientPieDrawHelper(const QPointF &center, double radiusX, double radiusY, double startAngle,
                               double sweepAngle, double depth, int holePercent, const QRectF &boundingRect,
                               const QColor &startColor, const QColor &finalColor);
    // A radial gradient on the centre, as wide as the larger side of the
    // bounding rectangle: the start colour there, the final colour at the rim.
    QBrush createBrush() const;
    // Fills the outline; the painter's brush is left as it was.
    void drawPie(QPainter *p);

private:
    QRectF m_boundingRect;
    QColor m_startColor;
    QColor m_finalColor;
};

class ZARVEL_CHART_EXPORT ChartGradientTorusDrawHelper : public ChartGradientPieDrawHelper
{
public:
    using ChartGradientPieDrawHelper::ChartGradientPieDrawHelper;
};

// Smooth curves and areas bounded by them. Points that are not finite are
// left out.
class ZARVEL_CHART_EXPORT ChartSplineDrawHelper
{
public:
    ChartSplineDrawHelper(const QList<QPointF> &points, ChartSpline::SplineType type, bool closed);

    // With the painter's own pen and brush.
    void drawSpline(QPainter *p);
    // The curve through all points, closed by a straight edge.
    void drawFillSidedSpline(QPainter *p, const QColor &color);
    // The first and last points anchor the curve through the points between
    // them (an area over its base line); nothing for fewer than three points.
    void drawFillOneSidedSpline(QPainter *p, const QColor &color);
    // The first half of the points is one curve, the second half another (a
    // stacked area's upper boundary and its lower one reversed), joined by
    // straight edges; nothing for five points or fewer.
    void drawFillDoubleSidedSpline(QPainter *p, const QColor &color);

private:
    void fill(QPainter *p, const QPainterPath &path, const QColor &color) const;

    ChartSpline m_spline;
    QList<QPointF> m_points;
    ChartSpline::SplineType m_type;
    bool m_closed;
};

#endif
