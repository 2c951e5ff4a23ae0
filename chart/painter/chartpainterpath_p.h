// SPDX-License-Identifier: MIT
#ifndef CHARTPAINTERPATH_P_H
#define CHARTPAINTERPATH_P_H

#include <zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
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

#endif
