// SPDX-License-Identifier: MIT
// The peer side of bench_chartpie, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

class PiePeer
{
public:
    virtual ~PiePeer() = default;
    // The chart shown at a size, rendered into a new image.
    virtual QImage render(const QSize &size) = 0;
};

// One slice per value, coloured from colors in turn; gradient fills each
// slice with a radial gradient from the lighter colour in its middle to the
// colour at its rim, else with the colour alone.
using PiePeerFactory = PiePeer *(*)(const QList<double> &values, const QList<QRgb> &colors, bool gradient);
