// SPDX-License-Identifier: MIT
#include "imagecopy_p.h"

#include <QtGui/qimage.h>

#include <cstring>

// Copies the part of one 32-bit image that falls inside another and answers whether any pixel
// changed. The source is first clipped to the destination, then rows are compared until one
// differs, and from that row on they are written without comparing.
bool zvl_image_copy(QImage &dst, const QPoint &pos, const QImage &src)
{
    if (src.isNull() || src.size().isEmpty() || dst.format() != src.format())
        return false;
    if (src.format() != QImage::Format_ARGB32 && src.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect target = dst.rect() & QRect(pos, src.size());
    if (target.isEmpty())
        return false;

    // Skips the source columns and rows cut off by a negative pos: at pos.x() = -3 target.left()
    // is 0, so copying starts at source column 3.
    const int srcLeft = target.left() - pos.x();
    const int srcTop = target.top() - pos.y();
    const size_t bytes = size_t(target.width()) * 4;
    bool differs = false;
    for (int row = 0; row < target.height(); ++row) {
        const uchar *from = src.constScanLine(srcTop + row) + size_t(srcLeft) * 4;
        // Only read the destination until a row differs: an unchanged image
        // must not detach or count as a change.
        if (!differs) {
            const uchar *current = dst.constScanLine(target.top() + row) + size_t(target.left()) * 4;
            if (std::memcmp(current, from, bytes) == 0)
                continue;
            differs = true;
        }
        uchar *to = dst.scanLine(target.top() + row) + size_t(target.left()) * 4;
        std::memcpy(to, from, bytes);
    }
    return differs;
}
