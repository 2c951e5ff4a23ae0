// SPDX-License-Identifier: MIT
// Times building the brush of a 1024 x 1024 texture fill at opacity 0.5 (the
// opacity pass over every pixel) beside QPainter drawing the same image with
// setOpacity(0.5), in the same run.

#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleshapefill.h>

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

struct Figures
{
    double min = 0;
    double median = 0;
};

template <class F>
Figures measure(F work)
{
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < Runs; ++i) {
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2] };
}

void report(const char *what, const Figures &f)
{
    std::printf("%-52s min %8.3f ms  median %8.3f ms\n", what, f.min, f.median);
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

    qint64 sink = 0;
    const Figures ours = measure([&] {
        const QBrush brush = fill.toBrushQt(QSizeF(Side, Side), &tree);
        sink += brush.textureImage().width();
    });

    QImage target(Side, Side, QImage::Format_ARGB32_Premultiplied);
    const Figures peer = measure([&] {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, image);
        painter.end();
        sink += target.width();
    });

    std::printf("texture %d x %d, opacity 0.5, %d runs\n", Side, Side, Runs);
    report("toBrushQt (opacity pass)", ours);
    report("QPainter::setOpacity(0.5) + drawImage", peer);
    std::printf("%-52s min %8.2f      median %8.2f\n", "ratio ours / QPainter", ours.min / peer.min,
                ours.median / peer.median);
    return sink > 0 ? 0 : 1;
}
