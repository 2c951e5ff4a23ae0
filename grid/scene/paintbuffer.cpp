// SPDX-License-Identifier: MIT
#include "paintbuffer.h"

// Keeps a painted image for reuse: setSize allocates it, begin hands out the painter, and end
// marks the buffer filled until reset or a new size empties it.
PaintBuffer::PaintBuffer()
{
    reset();
}

void PaintBuffer::setSize(const QSize &size)
{
    if (m_image.size() == size)
        return;
    // The painter must let go of the old image before it is replaced.
    if (m_painter.isActive())
        m_painter.end();
    m_image = QImage(size, QImage::Format_RGB32);
    reset();
}

QPainter *PaintBuffer::begin()
{
    if (m_painter.isActive())
        m_painter.end();
    m_image.fill(Qt::white);
    if (m_image.isNull() || !m_painter.begin(&m_image))
        return nullptr;
    return &m_painter;
}

void PaintBuffer::end()
{
    if (m_painter.isActive())
        m_painter.end();
    m_empty = false;
}

void PaintBuffer::reset()
{
    if (!m_image.isNull() && !m_painter.isActive())
        m_image.fill(Qt::transparent);
    m_empty = true;
}
