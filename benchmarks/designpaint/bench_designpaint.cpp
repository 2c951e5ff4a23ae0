// SPDX-License-Identifier: MIT
// Paints a document of 1,000 shapes (rounded rectangles, ellipses, rounded
// stars, paths and texts, each filled and stroked) into an image: the first
// paint builds every paint cache, the second paints from the kept caches.
// Beside Qt filling and stroking the same outlines with QPainter::drawPath,
// which strokes on every paint. The second paint should cost at most a fifth
// of the first. All paints must give the same picture.

#include <stylebasicshapes.h>
#include <styleobjectpaintinfo.h>
#include <styleobjecttree.h>
#include <stylepathshapes.h>
#include <styletext.h>

#include <benchtiming.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using BenchTiming::Figures;
using Flags = kx::StyleObjectPaintInfo::UpdatePolicy;
// One mask serves both calls of ensureInfo, so the info that main reads its outlines from is asked
// for the same parts as the info that paintDocument paints with.
const Flags everything = kx::StyleObjectPaintInfo::UpdateGeometry | kx::StyleObjectPaintInfo::UpdateAppearance
    | kx::StyleObjectPaintInfo::UpdatePaths;

kx::StyleShapeFill solid(const QColor &color)
{
    kx::StyleShapeFill f;
    f.setSolidColor(color);
    return f;
}

kx::StyleShapeStroke stroke(double width)
{
    kx::StyleShapeStroke s;
    s.setSolidColor(Qt::darkBlue);
    s.width = width;
    return s;
}

// Builds a fixed document: the index alone decides kind, size, colour and stroke width, so every
// run paints the same shapes. The kinds cycle by i % 5, which gives 200 of each. The returned
// pointers come from the tree, which main declares first and keeps until the end.
QList<kx::StyleObject *> makeDocument(kx::StyleObjectTree &tree)
{
    QList<kx::StyleObject *> shapes;
    for (int i = 0; i < 1000; ++i) {
        // Cells of 25 x 25 in 40 columns, with an integer division for the row: shape 87 falls in
        // column 7, row 2, so its cell starts at (175, 50). The last cell ends at (997, 620),
        // inside the 1000 x 640 images of main.
        const QRectF rect((i % 40) * 25, (i / 40) * 25, 22, 20);
        kx::StyleShapeObject *shape = nullptr;
        switch (i % 5) {
        case 0: {
            auto *r = static_cast<kx::StyleRect *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::RectType, kx::StyleObjectID(), -1));
            r->setRect(rect);
            r->setRadiusCorners(kx::StyleShapeCorners{ 4, 2, 6, 3 });
            shape = r;
            break;
        }
        case 1:
            shape = static_cast<kx::StyleShapeObject *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::EllipseType, kx::StyleObjectID(), -1));
            shape->setContentRect(rect, kx::NoResizePolicy);
            break;
        case 2: {
            auto *g = static_cast<kx::StylePolygon *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::PolygonType, kx::StyleObjectID(), -1));
            g->setOuterSize(rect.size());
            // Here i is 2, 7, 12, 17 and so on, so the count runs 7, 8, 5, 6 and repeats.
            g->setVerticeCount(5 + i % 4);
            g->setStarRatio(0.5);
            g->setCornerRadius(2);
            shape = g;
            break;
        }
        case 3: {
            auto *p = static_cast<kx::StylePath *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::PathType, kx::StyleObjectID(), -1));
            p->setPathData({ kx::PathPart(kx::PathPart::Move, rect.topLeft()),
                             kx::PathPart(kx::PathPart::Curve, rect.bottomRight()),
                             kx::PathPart(kx::PathPart::CurveData, rect.topRight()),
                             kx::PathPart(kx::PathPart::CurveData, rect.bottomLeft()),
                             kx::PathPart(kx::PathPart::Close, QPointF()) });
            shape = p;
            break;
        }
        default: {
            auto *t = static_cast<kx::StyleText *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::TextType, kx::StyleObjectID(), -1));
            t->setText(QStringLiteral("Ab %1").arg(i));
            t->setFrame(kx::StyleTextFrame{ kx::StyleTextFrame::AutoWidth, -1, 20 });
            shape = t;
            break;
        }
        }
        // 37 shares no factor with 360, so a hue comes back only after 360 shapes; shape 10 gets
        // 370 % 360 = 10. Stroke widths cycle through 1, 2 and 3, and as 3 and 5 share no factor
        // each kind of shape meets each width.
        shape->setFill(solid(QColor::fromHsv((i * 37) % 360, 160, 220)));
        shape->setStroke(stroke(1 + i % 3));
        shapes.append(shape);
    }
    return shapes;
}

// Clears the image first, so what an earlier round left cannot show through the antialiased edges.
// Save and restore keep one shape's painter state from reaching the next.
void paintDocument(const QList<kx::StyleObject *> &shapes, QImage &image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (kx::StyleObject *shape : shapes) {
        painter.save();
        // ensureInfo is called at every paint, so the cost of finding an up-to-date info is part
        // of both the first and the second paint.
        kx::StyleObjectPaintInfo::ensureInfo(shape, everything)->paint(&painter, QRegion());
        painter.restore();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    BenchTiming::pinToCurrentProcessor();

    kx::StyleObjectTree tree;
    const QList<kx::StyleObject *> shapes = makeDocument(tree);
    // Qt's side: the same outlines, pens and brushes, stroked at each paint.
    QList<std::pair<QPainterPath, std::pair<QBrush, QPen>>> peer;
    // Runs before the timing, so Qt's side gets finished outlines and pays only for filling and
    // stroking. The cast relies on each shape made above having an appearance paint info. The
    // first timed side also depends on this loop, as it uses the result of getInfo without a null
    // check.
    for (kx::StyleObject *shape : shapes) {
        auto *info = static_cast<kx::StyleAppearancePaintInfo *>(kx::StyleObjectPaintInfo::ensureInfo(shape, everything));
        peer.append({ info->outlinePath, { info->brush, info->pen } });
    }

    // The two copies share these pixels until they are first written. The pixels start out
    // undefined, which does no harm because each side fills its image with white before painting.
    QImage first(1000, 640, QImage::Format_ARGB32_Premultiplied);
    QImage second = first;
    QImage qt = first;
    const std::vector<Figures> figures = BenchTiming::interleave(
        runs,
        { [&] {
             // Marking every info dirty makes this side rebuild in each round. Without it only the
             // earliest paint would build caches, and later rounds would time the same work as the
             // second side.
             for (kx::StyleObject *shape : shapes)
                 kx::StyleObjectPaintInfo::getInfo(shape)->setDirty(true);
             paintDocument(shapes, first);
         },
          [&] { paintDocument(shapes, second); },
          [&] {
              qt.fill(Qt::white);
              QPainter painter(&qt);
              painter.setRenderHint(QPainter::Antialiasing);
              for (const auto &p : peer) {
                  painter.setBrush(p.second.first);
                  painter.setPen(Qt::NoPen);
                  painter.drawPath(p.first);
                  // With the pen off, drawPath above only fills. The outline of the stroke is
                  // worked out here anew for every shape in every round, from the pen's width,
                  // caps and joins, and then filled with the pen's brush.
                  QPainterPathStroker stroker(p.second.second);
                  painter.fillPath(stroker.createStroke(p.first), p.second.second.brush());
              }
          } });
    // Compares what the last round left in the two images, pixel for pixel and with no tolerance.
    BenchTiming::checkOrFail(first == second, "the second paint differs from the first");
    const Figures &f = figures[0];
    const Figures &s = figures[1];
    const Figures &q = figures[2];
    std::printf("%-14s %10s %10s\n", "1,000 shapes", "min ms", "median ms");
    std::printf("%-14s %10.2f %10.2f\n", "first paint", f.min(), f.median());
    std::printf("%-14s %10.2f %10.2f\n", "second paint", s.min(), s.median());
    std::printf("%-14s %10.2f %10.2f\n", "Qt drawPath", q.min(), q.median());
    // The ratios are printed for the reader and not enforced; the exit code stays 0 whatever they
    // are.
    std::printf("second/first   %10.2f %10.2f\n", s.min() / f.min(), s.median() / f.median());
    std::printf("second/Qt      %10.2f %10.2f\n", s.min() / q.min(), s.median() / q.median());
    return 0;
}
