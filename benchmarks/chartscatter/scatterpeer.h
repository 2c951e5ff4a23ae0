// SPDX-License-Identifier: MIT
// The peer side of bench_chartscatter, behind a plain interface so that the
// program never sees the peer's classes.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

class ScatterPeer
{
public:
    virtual ~ScatterPeer() = default;
    virtual void setData(const QList<QPointF> &points) = 0;
    // The whole widget rendered into a new image.
    virtual QImage paint() = 0;
    // The widget pixel of a value.
    virtual QPoint toWidget(const QPointF &value) const = 0;
    virtual QRect plot() const = 0;
    // The point under a widget pixel, if any, in value.
    virtual bool clickAt(const QPoint &at, QPointF *value) = 0;
    virtual int itemCount() const = 0;
    // One point given another value; the picture on the screen follows at
    // the next round of events.
    virtual void editPoint(int index, const QPointF &value) = 0;
};

using ScatterPeerFactory = ScatterPeer *(*)(int width, int height, int markerSize, QRgb color);
