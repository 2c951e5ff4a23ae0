// SPDX-License-Identifier: MIT
#ifndef PAINTBUFFER_H
#define PAINTBUFFER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

// An image and a painter on it: primitives paint a look once into the
// buffer and draw the image afterwards.
class ZARVEL_GRID_EXPORT PaintBuffer
{
public:
    PaintBuffer();

    // A new opaque image and reset() when the size changes; the same size
    // keeps what was painted.
    void setSize(const QSize &size);
    // Fills the image white and begins painting on it.
    QPainter *begin();
    void end();
    // Fills the image transparent and marks the buffer empty.
    void reset();
    bool empty() const { return m_empty; }
    const QImage &buffer() const { return m_image; }

private:
    PaintBuffer(const PaintBuffer &) = delete;
    PaintBuffer &operator=(const PaintBuffer &) = delete;

    QImage m_image;
    QPainter m_painter;
    bool m_empty = true;
};

#endif // PAINTBUFFER_H
