// SPDX-License-Identifier: MIT
#ifndef IMAGECOMPARE_H
#define IMAGECOMPARE_H

// Rendered output is judged by its decoded pixels with a tolerance per
// channel, never byte for byte: rasterisers differ in the last bit.

#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <algorithm>
#include <cstdlib>

struct ImageDifference
{
    int maxChannel = 0; // largest difference of one channel of one pixel
    int pixels = 0;     // pixels with a channel off by more than the tolerance
    int firstX = -1;
    int firstY = -1;

    QString describe() const
    {
        return QStringLiteral("%1 pixels differ, by up to %2, the first at (%3, %4)")
            .arg(pixels).arg(maxChannel).arg(firstX).arg(firstY);
    }
};

inline ImageDifference compareImages(const QImage &a, const QImage &b, int tolerance)
{
    ImageDifference result;
    if (a.size() != b.size()) {
        result.pixels = -1;
        return result;
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            result.maxChannel = std::max(result.maxChannel, d);
            if (d > tolerance) {
                if (result.pixels == 0) {
                    result.firstX = col;
                    result.firstY = row;
                }
                ++result.pixels;
            }
        }
    }
    return result;
}

// Pixels that differ from the background at all.
inline int paintedPixels(const QImage &image, QColor background)
{
    const QImage x = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += p[col] != background.rgba();
    }
    return count;
}

#endif
