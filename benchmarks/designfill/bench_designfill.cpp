// SPDX-License-Identifier: MIT
// Times building the brush of a 1024 x 1024 texture fill at opacity 0.5 (a
// copy of the image with every pixel's alpha halved) beside QPainter doing
// the same to a copy of the image (its alpha scaled by composing with a half
// transparent fill, DestinationIn), the two taking turns round by round; the
// two images must agree pixel by pixel within a rounding step.

#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleshapefill.h>

#include <benchimage.h>
#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int Runs = 21;
constexpr int Side = 1024;

using BenchTiming::Figures;

void report(const char *what, const Figures &f)
{
    std::printf("%-52s min %8.3f ms  median %8.3f ms\n", what, f.min(), f.median());
}
} // namespace

int main(int argc, char **argv)
{
    // Measured without a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(Side, Side, QImage::Format_ARGB32);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            image.setPixel(x, y, qRgba(x & 255, y & 255, (x + y) & 255, 255 - (x & 127)));
    }

    kx::StyleObjectTree tree;
    tree.getRoot();
    const QUuid id = QUuid::createUuid();
    tree.getTheme()->addResource(kx::StyleResource{ id, "image", image, {}, kx::StyleResource::Image }, -1);
    kx::StyleTexture texture;
    texture.scaleBehavior = kx::StyleTexture::Cover;
    texture.resource = id;
    kx::StyleShapeFill fill;
    fill.setTexture(texture);
    fill.setOpacity(0.5);

    QImage oursImage;
    QImage peerImage;
    // Rounds alternate which side goes first.
    const std::vector<Figures> figures = BenchTiming::interleave(
        Runs,
        { [&] {
            const QBrush brush = fill.toBrushQt(QSizeF(Side, Side), &tree);
            oursImage = brush.textureImage();
        },
        [&] {
            peerImage = image.copy();
            QPainter painter(&peerImage);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(peerImage.rect(), QColor(0, 0, 0, 128));
            painter.end();
        } });
    const Figures &ours = figures[0];
    const Figures &peer = figures[1];
    const int difference = BenchImage::largestDifference(oursImage, peerImage);

    std::printf("texture %d x %d, opacity 0.5, %d runs\n", Side, Side, Runs);
    report("toBrushQt (opacity pass)", ours);
    report("copy + QPainter DestinationIn, alpha 0.5", peer);
    std::printf("%-52s min %8.2f      median %8.2f\n", "ratio ours / QPainter", ours.min() / peer.min(),
                ours.median() / peer.median());
    std::printf("largest channel difference between the images: %d\n", difference);
    if (difference > 2) {
        std::fprintf(stderr, "check failed: the two images differ\n");
        return 1;
    }
    return 0;
}
