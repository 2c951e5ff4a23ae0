// SPDX-License-Identifier: MIT
#include "styleshadow.h"

#include <QtConcurrent/qtconcurrentmap.h>
#include <QtCore/qlist.h>
#include <QtCore/qthreadpool.h>

#include <cmath>
#include <vector>

namespace kx
{

namespace
{

// Columns blurred by one work item: a strip reads and writes whole cache
// lines of each row it walks down.
constexpr int ColumnStrip = 16;

// Truncating division by the window through a multiplication: exact while
// sum * window stays below 2^32 (see exactDivision), which holds for every
// channel sum of a window up to 4,104 pixels.
struct WindowDivision
{
    // The factor exceeds 2^32 / window by at most one, so while sum * window stays below 2^32 the
    // error is less than 1 / window and cannot lift a quotient to the next integer. For window 3
    // the factor is 1431655766: sum 765 gives 255 and sum 764 gives 254.
    explicit WindowDivision(int window)
        : divisor(quint32(window))
        , factor((quint64(1) << 32) / quint64(window) + 1)
        , exact(quint64(255) * quint64(window) * quint64(window) < (quint64(1) << 32))
    { }
    quint32 operator()(quint32 sum) const
    {
        return exact ? quint32((quint64(sum) * factor) >> 32) : sum / divisor;
    }
    quint32 divisor;
    quint64 factor;
    bool exact;
};

struct Sums
{
    quint32 c[4] = { 0, 0, 0, 0 };
    void add(quint32 p)
    {
        c[0] += p & 0xff;
        c[1] += (p >> 8) & 0xff;
        c[2] += (p >> 16) & 0xff;
        c[3] += p >> 24;
    }
    void subtract(quint32 p)
    {
        c[0] -= p & 0xff;
        c[1] -= (p >> 8) & 0xff;
        c[2] -= (p >> 16) & 0xff;
        c[3] -= p >> 24;
    }
    quint32 average(const WindowDivision &divide) const
    {
        // One truncating divisor serves the four channels, so a colour sum not above the alpha sum
        // stays not above it, and the pixel remains validly premultiplied.
        return divide(c[0]) | (divide(c[1]) << 8) | (divide(c[2]) << 16) | (divide(c[3]) << 24);
    }
};

// One row: the window's sum slides along it; pixels outside count as 0.
void blurRow(const quint32 *src, quint32 *dst, int n, int r, const WindowDivision &divide)
{
    Sums s;
    for (int i = 0; i <= r && i < n; ++i)
        s.add(src[i]);
    // On entry to a step the sum covers x - r to x + r. src and dst must not overlap, because
    // src[x - r] is read again after dst has been written there. With r = 1, channel values 30, 0,
    // 0, 0 become 10, 10, 0, 0.
    for (int x = 0; x < n; ++x) {
        dst[x] = s.average(divide);
        if (x + r + 1 < n)
            s.add(src[x + r + 1]);
        if (x - r >= 0)
            s.subtract(src[x - r]);
    }
}

// The columns [first, first + count) walked down together, one sum each.
void blurColumns(const quint32 *src, qsizetype srcStride, quint32 *dst, qsizetype dstStride, int height, int first,
                 int count, int r, const WindowDivision &divide)
{
    // The array sets the limit for count: a caller may pass no more than ColumnStrip columns.
    Sums s[ColumnStrip];
    src += first;
    dst += first;
    for (int i = 0; i <= r && i < height; ++i) {
        const quint32 *line = src + i * srcStride;
        for (int c = 0; c < count; ++c)
            s[c].add(line[c]);
    }
    for (int y = 0; y < height; ++y) {
        quint32 *out = dst + y * dstStride;
        for (int c = 0; c < count; ++c)
            out[c] = s[c].average(divide);
        if (y + r + 1 < height) {
            const quint32 *line = src + (y + r + 1) * srcStride;
            for (int c = 0; c < count; ++c)
                s[c].add(line[c]);
        }
        if (y - r >= 0) {
            const quint32 *line = src + (y - r) * srcStride;
            for (int c = 0; c < count; ++c)
                s[c].subtract(line[c]);
        }
    }
}

} // namespace

int shadowBoxRadius(int blurRadius)
{
    return qMax(1, int(blurRadius * 0.42));
}

void shadowBoxBlur(QImage &image, int radius, int passes)
{
    if (image.isNull() || radius < 1 || passes < 1)
        return;
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    // bits() detaches a shared image: here, before any worker starts, never
    // in a worker.
    auto *pixels = reinterpret_cast<quint32 *>(image.bits());
    // Counted in pixels, not bytes, as the row and column passes step through quint32 pointers.
    const qsizetype stride = image.bytesPerLine() / 4;
    std::vector<quint32> scratch(size_t(width) * size_t(height), 0);
    quint32 *buffer = scratch.data();
    const WindowDivision divide(2 * radius + 1);

    QList<int> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = y;
    // Rounded up, so that a partial strip is not lost: width 40 gives strips at 0, 16 and 32, and
    // columnPass cuts the last one to 8 columns.
    QList<int> strips((width + ColumnStrip - 1) / ColumnStrip);
    for (int i = 0; i < strips.size(); ++i)
        strips[i] = i * ColumnStrip;

    QThreadPool *pool = QThreadPool::globalInstance();
    const auto rowPass = [=](int y) {
        blurRow(pixels + y * stride, buffer + qsizetype(y) * width, width, radius, divide);
    };
    const auto columnPass = [=](int first) {
        blurColumns(buffer, width, pixels, stride, height, first, qMin(ColumnStrip, width - first), radius, divide);
    };
    for (int pass = 0; pass < passes; ++pass) {
        // The columns read the buffer over its full height, so the rows must be finished before
        // they start. The column pass writes back into the image, which therefore holds the result
        // after each pass.
        QtConcurrent::map(pool, rows, rowPass).waitForFinished();
        QtConcurrent::map(pool, strips, columnPass).waitForFinished();
    }
}

} // namespace kx

QImage kx_generateShadow(const QImage &object, int dx, int dy, int blur, const QColor &color, int passes)
{
    if (object.isNull())
        return QImage();
    blur = qMax(blur, 0);
    // Each margin is the blur's reach less or plus the shift, cut at 0. Blur 10 and dx 4 give 6 on
    // the left and 14 on the right, and the silhouette starts at 6 + 4 = 10. The sums are 64 bits
    // wide, so extreme offsets do not overflow.
    const qint64 left = qMax<qint64>(qint64(blur) - dx, 0);
    const qint64 top = qMax<qint64>(qint64(blur) - dy, 0);
    const qint64 right = qMax<qint64>(qint64(blur) + dx, 0);
    const qint64 bottom = qMax<qint64>(qint64(blur) + dy, 0);
    const qint64 width = object.width() + left + right;
    const qint64 height = object.height() + top + bottom;
    // The sides are tested first, so the product is formed only from sides within the limit. The
    // later narrowing of sizes and margins to int relies on this test as well.
    if (width > kx::MaximumShadowSide || height > kx::MaximumShadowSide || width * height > kx::MaximumShadowPixels)
        return QImage();
    QImage shadow(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return shadow;
    // A new QImage holds undefined pixels, and the loop below writes only where the object is not
    // transparent.
    shadow.fill(0);
    if (dx == 0 && dy == 0 && blur == 0)
        return shadow;

    // The silhouette: each object pixel's alpha carries the shadow colour.
    const QImage source = object.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const quint32 ca = quint32(color.alpha());
    const quint32 cr = quint32(color.red());
    const quint32 cg = quint32(color.green());
    const quint32 cb = quint32(color.blue());
    const int offsetX = int(left) + dx;
    const int offsetY = int(top) + dy;
    for (int y = 0; y < source.height(); ++y) {
        const int ty = y + offsetY;
        if (ty < 0 || ty >= shadow.height())
            continue;
        // constScanLine() does not detach, which matters because source may share its pixels with
        // the caller's image.
        const auto *in = reinterpret_cast<const quint32 *>(source.constScanLine(y));
        auto *out = reinterpret_cast<quint32 *>(shadow.scanLine(ty));
        for (int x = 0; x < source.width(); ++x) {
            const quint32 a0 = in[x] >> 24;
            const int tx = x + offsetX;
            if (a0 == 0 || tx < 0 || tx >= shadow.width())
                continue;
            // The two alphas multiply, and the colour is premultiplied by the result: alpha 128
            // under a colour alpha of 128 gives 64, and a red of 255 is then stored as 64.
            const quint32 a = a0 * ca / 255;
            out[tx] = (a << 24) | ((cr * a / 255) << 16) | ((cg * a / 255) << 8) | (cb * a / 255);
        }
    }
    kx::shadowBoxBlur(shadow, kx::shadowBoxRadius(blur), passes);
    return shadow;
}
