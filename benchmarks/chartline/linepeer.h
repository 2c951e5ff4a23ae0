// SPDX-License-Identifier: MIT
// The peer side of bench_chartline, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

class LinePeer
{
public:
    virtual ~LinePeer() = default;
    // The chart shown at a size, rendered into a new image.
    virtual QImage render(const QSize &size) = 0;
};

// kind: 0 line, 1 spline, 2 area. Axes fixed to x0..x1, y0..y1.
using LinePeerFactory = LinePeer *(*)(int kind, const QList<QPointF> &points, QRgb color, double x0, double x1,
                                       double y0, double y1);
