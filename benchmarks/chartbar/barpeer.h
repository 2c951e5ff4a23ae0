// SPDX-License-Identifier: MIT
// The peer side of bench_chartbar, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

class BarPeer
{
public:
    virtual ~BarPeer() = default;
    // The chart shown at a size, rendered into a new image.
    virtual QImage render(const QSize &size) = 0;
};

// sets: one list of values per bar set; stacked piles them. The value axis
// is fixed to y0..y1.
using BarPeerFactory = BarPeer *(*)(bool stacked, const QList<QList<double>> &sets, const QList<QRgb> &colors,
                                     double y0, double y1);
