// SPDX-License-Identifier: MIT
// The drop shadow of a shape: its silhouette in the shadow colour, blurred by
// three box passes, as a 1,000 x 1,000 image (a 968 x 968 rounded rectangle
// grown by a blur of 16 on every side). Beside the same silhouette and box
// blur written plainly on one thread with QImage::scanLine, the way one
// would without the design painter. The design painter's blur should cost
// at most as much as the plain one. Both must give the same pixels.

#include <styleshadow.h>

#include <benchtiming.h>

#include <QtCore/qthreadpool.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cstdio>
#include <vector>

namespace
{

using BenchTiming::Figures;

constexpr int ObjectSide = 968;
// Added on every side of the shape, so 968 + 2 * 16 gives the 1,000 pixels a side that main
// checks; changing either constant means changing that check and its pixel positions too.
constexpr int Blur = 16;
// Black, so the premultiplied colour channels stay 0 and only alpha, at most 96, carries the
// shadow through the blur.
const QColor ShadowColor(0, 0, 0, 96);

QImage makeObject()
{
    QImage image(ObjectSide, ObjectSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 200));
    // The half-pixel inset puts the straight edges at 0.5 and 967.5, so antialiasing covers the
    // outermost pixels only partly and the silhouette holds alphas between 0 and 255 as well as
    // the two extremes.
    p.drawRoundedRect(QRectF(0.5, 0.5, ObjectSide - 1, ObjectSide - 1), 60, 60);
    return image;
}

// The plain peer: one pixel at a time through scan lines, one thread.
QImage plainShadow(const QImage &object, int blur, const QColor &color)
{
    const int w = object.width() + 2 * blur;
    const int h = object.height() + 2 * blur;
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the loop below writes neither the margin nor pixels
    // whose alpha is 0, so both rely on this fill.
    shadow.fill(0);
    for (int y = 0; y < object.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(object.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(shadow.scanLine(y + blur));
        for (int x = 0; x < object.width(); ++x) {
            const int a0 = qAlpha(in[x]);
            if (a0 == 0)
                continue;
            // Scales the shadow's alpha by the shape's coverage: 255 gives 96, and 128 gives 12288
            // / 255 = 48, rounded down. The colour channels are then multiplied by the same alpha,
            // because the format is premultiplied.
            const int a = a0 * color.alpha() / 255;
            out[x + blur] = qRgba(color.red() * a / 255, color.green() * a / 255, color.blue() * a / 255, a);
        }
    }
    // A blur of 16 gives int(6.72) = 6, and so a window of 13 pixels. The lower bound of 1 matters
    // for small blurs: 2 would otherwise give a radius of 0 and no blur at all.
    const int r = qMax(1, int(blur * 0.42));
    const int window = 2 * r + 1;
    // Needs no fill: in each pass the rows are written here in full before the columns are read.
    // Two images are needed because a running sum still has to subtract source pixels whose
    // positions have already been output.
    QImage scratch(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(shadow.constScanLine(y));
            QRgb *out = reinterpret_cast<QRgb *>(scratch.scanLine(y));
            int s[4] = { 0, 0, 0, 0 };
            // The sum for x = 0 covers pixels 0 to r. Positions left of the edge add nothing, yet
            // the division is still by the whole window, so pixels outside the image count as
            // transparent.
            for (int i = 0; i <= r && i < w; ++i) {
                s[0] += qRed(in[i]), s[1] += qGreen(in[i]), s[2] += qBlue(in[i]), s[3] += qAlpha(in[i]);
            }
            for (int x = 0; x < w; ++x) {
                out[x] = qRgba(s[0] / window, s[1] / window, s[2] / window, s[3] / window);
                // Moves the window from x to x + 1 after the output is written. With r = 6,
                // leaving x = 6 adds pixel 13 and drops pixel 0, so x = 7 sums pixels 1 to 13.
                // Each pixel thus costs the same whatever the radius, and the two bounds tests
                // keep the reads inside the row.
                if (x + r + 1 < w) {
                    const QRgb p = in[x + r + 1];
                    s[0] += qRed(p), s[1] += qGreen(p), s[2] += qBlue(p), s[3] += qAlpha(p);
                }
                if (x - r >= 0) {
                    const QRgb p = in[x - r];
                    s[0] -= qRed(p), s[1] -= qGreen(p), s[2] -= qBlue(p), s[3] -= qAlpha(p);
                }
            }
        }
        // The same running sum down each column, from scratch back into shadow, so every pass
        // starts and ends with its result in shadow.
        for (int x = 0; x < w; ++x) {
            int s[4] = { 0, 0, 0, 0 };
            auto at = [&](int y) { return reinterpret_cast<const QRgb *>(scratch.constScanLine(y))[x]; };
            for (int i = 0; i <= r && i < h; ++i) {
                const QRgb p = at(i);
                s[0] += qRed(p), s[1] += qGreen(p), s[2] += qBlue(p), s[3] += qAlpha(p);
            }
            for (int y = 0; y < h; ++y) {
                reinterpret_cast<QRgb *>(shadow.scanLine(y))[x]
                    = qRgba(s[0] / window, s[1] / window, s[2] / window, s[3] / window);
                if (y + r + 1 < h) {
                    const QRgb p = at(y + r + 1);
                    s[0] += qRed(p), s[1] += qGreen(p), s[2] += qBlue(p), s[3] += qAlpha(p);
                }
                if (y - r >= 0) {
                    const QRgb p = at(y - r);
                    s[0] -= qRed(p), s[1] -= qGreen(p), s[2] -= qBlue(p), s[3] -= qAlpha(p);
                }
            }
        }
    }
    return shadow;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Without an argument 15 rounds are run; a smaller or non-numeric one is raised to 3.
    const int rounds = argc > 1 ? qMax(3, atoi(argv[1])) : 15;
    const QImage object = makeObject();

    QImage ours;
    QImage single;
    QImage peer;
    QThreadPool *pool = QThreadPool::globalInstance();
    // Kept so that the one-thread run below can put the pool back as it was.
    const int threads = pool->maxThreadCount();
    // Once each before timing: the pool's threads start, the pages are mapped.
    ours = kx_generateShadow(object, 0, 0, Blur, ShadowColor);
    peer = plainShadow(object, Blur, ShadowColor);
    BenchTiming::checkOrFail(ours.size() == QSize(1000, 1000), "a 1,000 x 1,000 shadow");
    // An exact comparison without tolerance, so both sides must also agree on where each integer
    // division rounds down.
    BenchTiming::checkOrFail(ours == peer, "the same pixels from both");
    // Deep inside the shape every window holds only alpha 96, and 13 * 96 / 13 stays 96 through
    // all passes.
    BenchTiming::checkOrFail(ours.pixelColor(500, 500).alpha() == ShadowColor.alpha(), "a full shadow inside");
    // Three passes of radius 6 reach 18 pixels along each axis, and the rounded corner leaves that
    // much of the image's corner empty.
    BenchTiming::checkOrFail(ours.pixelColor(0, 0).alpha() == 0, "nothing in the corner");

    const std::vector<Figures> figures = BenchTiming::interleave(
        rounds, { [&] { ours = kx_generateShadow(object, 0, 0, Blur, ShadowColor); },
                  [&] { peer = plainShadow(object, Blur, ShadowColor); },
                  // For information: the same blur with the pool held to one thread.
                  [&] {
                      // Limit and restore both lie inside the timed function; without the restore,
                      // later rounds of the pool version would run on one thread too.
                      pool->setMaxThreadCount(1);
                      single = kx_generateShadow(object, 0, 0, Blur, ShadowColor);
                      pool->setMaxThreadCount(threads);
                  } });
    BenchTiming::checkOrFail(ours == peer, "the same pixels from both after timing");
    // Filled only by the third function above, so it can't be compared before the timing.
    BenchTiming::checkOrFail(single == peer, "the same pixels on one thread");

    std::printf("shadow of %d x %d, blur %d (box radius %d, 3 passes), %d rounds, %d pool threads\n", ours.width(),
                ours.height(), Blur, kx::shadowBoxRadius(Blur), rounds, threads);
    std::printf("%-32s %10s %10s\n", "", "min ms", "median ms");
    std::printf("%-32s %10.2f %10.2f\n", "design painter (thread pool)", figures[0].min(), figures[0].median());
    std::printf("%-32s %10.2f %10.2f\n", "plain scan lines (one thread)", figures[1].min(), figures[1].median());
    std::printf("%-32s %10.2f %10.2f\n", "design painter (one thread)", figures[2].min(), figures[2].median());
    // Below 1 the design painter is the faster. The target is only printed: missing it does not
    // change the exit code, unlike a failed pixel check.
    const double minRatio = figures[0].min() / figures[1].min();
    const double medianRatio = figures[0].median() / figures[1].median();
    std::printf("ratio ours / plain: min %.2fx, median %.2fx (target <= 1x)\n", minRatio, medianRatio);
    std::printf("on one thread / plain: min %.2fx, median %.2fx\n", figures[2].min() / figures[1].min(),
                figures[2].median() / figures[1].median());
    return 0;
}
