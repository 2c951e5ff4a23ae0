// SPDX-License-Identifier: MIT
// Pictures shared by the benchmark programs: comparing two renderings by
// their decoded pixels, and plain coloured icons to fill widgets with.
#pragma once

#include <QtGui/qicon.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>

namespace BenchImage
{
// The largest difference of a channel between two pictures, both converted
// to `format` first; 256 when their sizes differ.
inline int largestDifference(const QImage &a, const QImage &b,
                             QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(format);
    const QImage y = b.convertToFormat(format);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = qMax(worst, qAbs(qAlpha(p[col]) - qAlpha(q[col])));
            worst = qMax(worst, qAbs(qRed(p[col]) - qRed(q[col])));
            worst = qMax(worst, qAbs(qGreen(p[col]) - qGreen(q[col])));
            worst = qMax(worst, qAbs(qBlue(p[col]) - qBlue(q[col])));
        }
    }
    return worst;
}

// A 32-pixel square of a colour of its own for each index.
inline QIcon swatchIcon(int index)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((index * 37) % 360, 160, 200));
    return QIcon(pixmap);
}
} // namespace BenchImage
