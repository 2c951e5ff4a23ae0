// SPDX-License-Identifier: MIT
#ifndef CHARTPAINTER_H
#define CHARTPAINTER_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QFont;
class QPainter;
class QPainterPath;
QT_END_NAMESPACE

class ChartEllipse;
class ChartGeometry;
class ChartPainterPrivate;

// The chart's one drawing service: every chart element draws through it onto
// a QPainter that the caller owns. Each operation leaves the painter's pen and
// brush (and font) as it found them, without save() and restore().
//
// Shadow mode: while it is on, the gradient fills, the plain and dashed lines
// and the smooth curve draw a copy of their shape moved by the shadow offset
// in the shadow colour instead of the shape. The caller that switches it on
// switches it off after its shadow pass.
class ZARVEL_CHART_EXPORT ChartPainter : public QObject
{
    Q_OBJECT
public:
    // How a two-colour gradient is laid over a shape; the first colour at
    // the start of the gradient line, the second at its end. The two centre
    // modes put the second colour on the middle line of the shape and the
    // first colour on both of its edges.
    enum ChartLinearGradientMode
    {
        LinearGradientModeHorizontal = 0,
        LinearGradientModeVertical = 1,
        LinearGradientModeForwardDiagonal = 2,
        LinearGradientModeBackwardDiagonal = 3,
        LinearGradientModeCenterHorizontal = 4,
        LinearGradientModeCenterVertical = 5,
    };

    ~ChartPainter() override;

    // The process-wide painter, made on the first call.
    static ChartPainter *painter();

    void setDrawShadowMode(bool on, const QPointF &offset = QPointF(2, 2));
    // angle in degrees, counter-clockwise; the offset is distance along it.
    void setDrawShadowMode(bool on, const QColor &color, int alpha, int angle, int distance);
    bool isDrawShadowMode() const;

    // Rectangles. Radii are in absolute units.
    void drawBackground(QPainter *p, const QRectF &rect, const QColor &color) const;
    // Rounded only when both radii are positive.
    void drawFillRect(QPainter *p, const QRectF &rect, const QColor &color, int radiusX = 0, int radiusY = 0) const;
    // Strokes the outline; the painter's brush fills the inside.
    void drawBoundedRect(QPainter *p, const QRectF &rect, const QColor &color, int width, int radiusX = 0,
                         int radiusY = 0) const;
    void drawInnerBorder(QPainter *p, const QRectF &rect, const QColor &color, int width, int radiusX = 0,
                         int radiusY = 0) const;
    // Rounded when either radius is positive (Qt draws a rounded rectangle
    // with a zero radius square).
    void drawGradientRectangle(QPainter *p, const QRectF &rect, const QColor &color1, const QColor &color2,
                               ChartLinearGradientMode mode, int radiusX = 0, int radiusY = 0) const;
    // A colour or texture brush fills the rectangle (a texture stretched over
    // it); a linear gradient's stops are laid from the bottom edge (stop 0)
    // to the top edge; radial and conical gradients fill nothing.
    void drawGradientBackground(QPainter *p, const QRectF &rect, const QBrush &brush, int radiusX = 0,
                                int radiusY = 0) const;

    // Lines and curves.
    void drawFillLine(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color, double width) const;
    void drawDashedLine(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color, int width,
                        Qt::PenStyle style) const;
    // Points 0 to 1, 2 to 3, ...: separate segments; an odd last point is unused.
    void drawDashedSpline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width,
                          Qt::PenStyle style) const;
    // A smooth curve through three or more points.
    void drawFillSpline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const;
    void drawFillPolyline(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const;
    // An elliptical arc as the SVG path arc command draws it (x-axis
    // rotation 0); sweep true runs clockwise on screen.
    void drawArc(QPainter *p, const QPointF &from, const QPointF &to, const QSizeF &radii, bool sweep, bool largeArc,
                 const QBrush &brush, double width);

    // Polygons, with the odd-even fill rule.
    void drawBoundedPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color, int width) const;
    void drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color) const;
    void drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QBrush &brush) const;
    // Nothing for two points or fewer.
    void drawFillPolygon(QPainter *p, const QList<QPointF> &points, const QBrush &fill, const QColor &border) const;
    // Modes 0 to 3 all lay the gradient horizontally along the top edge of the
    // points' bounding box.
    void drawGradientPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1, const QColor &color2,
                             ChartLinearGradientMode mode) const;

    // Ellipses and circles.
    void drawBoundedEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY, const QColor &color,
                            int width) const;
    void drawBoundedCircle(QPainter *p, const QPointF &center, double radius, const QColor &color, int width) const;
    // Nothing unless both radii are positive.
    void drawEllipse(QPainter *p, const ChartEllipse &ellipse, const QBrush &brush, double width);
    // A radial gradient of radius radiusX on the centre (colour 1 there); in
    // shadow mode only the ellipse moves, not the gradient.
    void drawGradientEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY, const QColor &color1,
                             const QColor &color2, ChartLinearGradientMode mode) const;
    void drawGradientCircle(QPainter *p, const QPointF &center, double radius, const QColor &color1,
                            const QColor &color2, ChartLinearGradientMode mode) const;
    void drawGradientEllipse(QPainter *p, const QPointF &center, double radiusX, double radiusY,
                             const QBrush &brush) const;

    // A region bounded by smooth curves through the points: mode 0 the
    // curve through the inner points anchored on the first and last, mode 2
    // the curve through all points closed by a straight edge, any other mode
    // two curves through the two halves of the points.
    void drawFillSplinePolygon(QPainter *p, const QList<QPointF> &points, const QColor &color, int mode) const;

    // 2D pie and doughnut slices: the outer arc from startAngle spanning
    // sweepAngle, in degrees counter-clockwise; holePercent of the radii is
    // cut out. depth is not used in 2D.
    void drawBoundedPie(QPainter *p, const QPointF &center, double radiusX, double radiusY, double startAngle,
                        double sweepAngle, double depth, int holePercent, const QColor &color, int width) const;
    // A radial gradient from color1 on the centre to color2 at the larger
    // side of boundingRect.
    void drawGradientPie(QPainter *p, const QPointF &center, double radiusX, double radiusY, double startAngle,
                         double sweepAngle, double depth, int holePercent, const QRectF &boundingRect,
                         const QColor &color1, const QColor &color2) const;
    void drawGradientTorus(QPainter *p, const QPointF &center, double radiusX, double radiusY, double startAngle,
                           double sweepAngle, double depth, int holePercent, const QRectF &boundingRect,
                           const QColor &color1, const QColor &color2) const;

    // Bodies of the 3D pie, doughnut, pyramid and funnel series; they draw
    // no shadow. One 3D doughnut slice: angles in degrees counter-clockwise,
    // parts a set of Body3DPart bits; the border colour is borderBrush's.
    enum Body3DPart
    {
        Body3DTop = 0x01,
        Body3DOuterStart = 0x02, // or the whole near half of the outer wall
        Body3DOuterFinish = 0x04,
        Body3DCutStart = 0x08,
        Body3DCutFinish = 0x10,
        Body3DInner = 0x20,
    };
    void draw3DDoughnut(QPainter *p, const ChartEllipse &ellipse, double holeRatio, double depth, double startAngle,
                        double finishAngle, const QBrush &topBrush, const QBrush &sideBrush,
                        const QBrush &borderBrush, double explodeOffset, int parts);
    void draw3DPie(QPainter *p, const ChartEllipse &ellipse, double depth, double startAngle, double finishAngle,
                   const QBrush &topBrush, const QBrush &sideBrush, const QBrush &borderBrush, double explodeOffset,
                   int parts);
    // One segment of a pyramid filling rect with its apex at the top centre;
    // the segment runs from segmentTop to segmentBottom below rect's top
    // (a negative bottom means the base).
    void drawPyramid3D(QPainter *p, const QRectF &rect, double depth, const QBrush &frontBrush,
                       const QBrush &sideBrush, const QColor &border, double apexOffset, double segmentTop,
                       double segmentBottom, bool drawHiddenEdges, bool circular, const QBrush &topBrush) const;
    void drawPyramid(QPainter *p, const QRectF &rect, double segmentTop, double segmentBottom, const QBrush &brush,
                     const QColor &border, bool drawHiddenEdges) const;
    // One segment of a funnel: a cone from rect's full width down to
    // neckWidth, then a neck of neckHeight to the bottom. The bool is unused.
    void drawFunnel3D(QPainter *p, const QRectF &rect, double depth, double neckHeight, double neckWidth,
                      const QBrush &brush, const QColor &border, double segmentTop, double segmentBottom, bool,
                      const QBrush &topBrush) const;
    void drawFunnel(QPainter *p, const QRectF &rect, double neckHeight, double neckWidth, const QBrush &brush,
                    const QColor &border, double segmentTop, double segmentBottom) const;

    // Contours (ChartContour; any other geometry adds nothing).
    void buildContourPath(QPainterPath &path, const ChartGeometry *geometry) const;
    void drawContour(QPainter *p, const ChartGeometry *geometry, const QColor &color, double width) const;
    // A linear gradient brush is first re-laid horizontally along the bottom
    // edge of the contour's control-point rectangle; brush keeps that change.
    void drawFillContour(QPainter *p, const ChartGeometry *geometry, QBrush &brush) const;

    // Text centred in the rectangle.
    void drawBoundedText(QPainter *p, const QString &text, const QFont &font, const QColor &color,
                         const QRectF &rect) const;

    // Render hint and world transform stacks. Each set or push is paired by
    // the caller with its unset or pop; an unset or pop on an empty stack
    // leaves the painter as it is.
    void setAntialiasing(QPainter *p, bool on);
    void unsetAntialiasing(QPainter *p);
    void setTextAntialiasing(QPainter *p, bool on);
    void unsetTextAntialiasing(QPainter *p);
    // The third number has no effect.
    void pushTransform(QPainter *p, double dx, double dy, double dz = 0);
    void pushRotateTransform(QPainter *p, double angle);
    void popTransform(QPainter *p);
    void popRotateTransform(QPainter *p);

private:
    ChartPainter();
    ZVL_DECLARE_PRIVATE(ChartPainter)
    Q_DISABLE_COPY(ChartPainter)
};

#endif
