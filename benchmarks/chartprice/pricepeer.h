// SPDX-License-Identifier: MIT
// The peer side of bench_chartprice, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

struct PeerPrice
{
    double low, high, open, close;
};

struct PeerBubble
{
    double x, y, diameter; // the diameter in pixels
};

class PricePeer
{
public:
    virtual ~PricePeer() = default;
    // The chart shown at a size, rendered into a new image.
    virtual QImage render(const QSize &size) = 0;
};

// Candles over a value axis fixed to y0..y1, in the given rising and falling
// colours.
using CandlePeerFactory = PricePeer *(*)(const QList<PeerPrice> &prices, QRgb up, QRgb down, double y0, double y1);
// Circles of their own diameters over axes fixed to x0..x1 and y0..y1.
using BubblePeerFactory = PricePeer *(*)(const QList<PeerBubble> &bubbles, QRgb color, double x0, double x1,
                                         double y0, double y1);
