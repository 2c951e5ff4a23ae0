// SPDX-License-Identifier: MIT
// The peer side of bench_chartpolar, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

class PolarPeer
{
public:
    virtual ~PolarPeer() = default;
    // The chart shown at a size, rendered into a new image.
    virtual QImage render(const QSize &size) = 0;
};

// One line through the points (x: angle in degrees 0 to 360, y: radius),
// in colour, two pixels wide, with the angle axis from 0 to 360 and the
// radial axis from 0 to radiusMax.
using PolarPeerFactory = PolarPeer *(*)(const QList<QPointF> &points, QRgb colour, double radiusMax);
