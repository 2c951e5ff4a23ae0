// SPDX-License-Identifier: MIT
#ifndef CHARTPAINTERPATH_P_H
#define CHARTPAINTERPATH_P_H

#include <zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtGui/qbrush.h>
#include <QtGui/qpainterpath.h>

// The paths the chart painter strokes, kept apart from any painter so that
// their geometry can be checked on its own.

// Adds to path an elliptical arc from its current point to end, as the SVG
// path arc command describes it (rotation in degrees): the radii grow until
// they span the two points, and the arc becomes cubic curves of at most a
// quarter turn each. Equal end points add nothing, a zero radius adds a
// straight line, and a non-finite number anywhere adds nothing.
ZARVEL_CHART_AUTOTEST_EXPORT void zvl_chartArcTo(QPainterPath &path, double rx, double ry, double rotation,
                                                 bool largeArc, bool sweep, const QPointF &end);

// The smooth curve (uniform Catmull-Rom, open) through points, starting half
// a unit off the first point; empty but for a start at (0, 0) for fewer than
// three points. Points that are not finite are left out.
ZARVEL_CHART_AUTOTEST_EXPORT QPainterPath zvl_chartSplinePath(const QList<QPointF> &points);

// The smooth curve of the given kind through points, as above. Its cubic
// segments alone (without the start) are added by zvl_chartAppendSpline.
ZARVEL_CHART_AUTOTEST_EXPORT QPainterPath zvl_chartSplinePath(const QList<QPointF> &points, int type, bool closed);
// The Bezier points of the smooth curve through the finite ones of points.
ZARVEL_CHART_AUTOTEST_EXPORT QList<QPointF> zvl_chartSplineBezier(const QList<QPointF> &points, int type,
                                                                  bool closed);
// One cubic per three Bezier points after the first.
void zvl_chartAppendSpline(QPainterPath &path, const QList<QPointF> &bezier);

// The gradient of a ChartPainter::ChartLinearGradientMode over rect: the
// first colour at the start of the mode's line and the second at its end;
// the two centre modes put the second colour on the middle line and the
// first on both edges.
QLinearGradient zvl_chartRectGradient(const QRectF &rect, const QColor &color1, const QColor &color2, int mode);
bool zvl_chartIsCenterMode(int mode);

#endif
