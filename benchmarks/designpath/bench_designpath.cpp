// SPDX-License-Identifier: MIT
// Times a design path of N points through what a layout and the painter do
// with it: set the parts, take its content rectangle, resize it to another
// rectangle (every point rescaled) and make its painter path; beside Qt doing
// the same on a QPainterPath (built point by point, its bounding rectangle,
// mapped by a QTransform, the bounding rectangle again). Sizes 250,000 and
// 1,000,000 points: times that grow four-fold with the size are linear. Both
// sides must end with the same rectangle and the same element count.

#include <stylebasicshapes.h>
#include <styleobjecttree.h>
#include <stylepathshapes.h>

#include <benchtiming.h>

#include <QtGui/qguiapplication.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using BenchTiming::Figures;

QPointF pointAt(int i)
{
    return QPointF(i % 1000, (i / 1000) * 0.5 + (i % 7));
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    return qFuzzyCompare(a.topLeft(), b.topLeft()) && qFuzzyCompare(a.size(), b.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    BenchTiming::pinToCurrentProcessor();
    const QRectF target(10, 20, 300, 200);

    std::printf("%-12s %12s %10s %12s %10s %10s %8s\n", "points", "ours min", "median", "Qt min", "median",
                "ratio min", "median");
    for (const int count : { 250000, 1000000 }) {
        QList<kx::PathPart> parts;
        parts.reserve(count + 1);
        for (int i = 0; i < count; ++i)
            parts.append(kx::PathPart(i == 0 ? kx::PathPart::Move : kx::PathPart::Line, pointAt(i)));
        parts.append(kx::PathPart(kx::PathPart::Close, QPointF()));

        QRectF oursRect;
        QRectF peerRect;
        int oursElements = 0;
        int peerElements = 0;
        const std::vector<Figures> figures = BenchTiming::interleave(
            runs,
            { [&] {
                 kx::StyleObjectTree tree;
                 auto *path = static_cast<kx::StylePath *>(
                     tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::PathType, kx::StyleObjectID(), -1));
                 // A copy that shares nothing, as a reader hands it over.
                 QList<kx::PathPart> copy(parts.cbegin(), parts.cend());
                 path->setPathData(copy);
                 (void)path->contentRect();
                 path->setContentRect(target, kx::NoResizePolicy);
                 oursElements = path->toPainterPath().elementCount();
                 oursRect = path->contentRect();
             },
              [&] {
                  QPainterPath path;
                  for (int i = 0; i < count; ++i) {
                      if (i == 0)
                          path.moveTo(pointAt(i));
                      else
                          path.lineTo(pointAt(i));
                  }
                  path.closeSubpath();
                  const QRectF from = path.boundingRect();
                  const double sx = target.width() / from.width();
                  const double sy = target.height() / from.height();
                  const QTransform t(sx, 0, 0, sy, target.x() - from.x() * sx, target.y() - from.y() * sy);
                  const QPainterPath mapped = t.map(path);
                  peerElements = mapped.elementCount();
                  peerRect = mapped.boundingRect();
              } });
        BenchTiming::checkOrFail(sameRect(oursRect, peerRect) && sameRect(oursRect, target), "rectangles differ");
        BenchTiming::checkOrFail(oursElements == peerElements, "element counts differ");
        const Figures &o = figures[0];
        const Figures &p = figures[1];
        std::printf("%-12d %9.1f ms %7.1f ms %9.1f ms %7.1f ms %10.2f %8.2f\n", count, o.min(), o.median(), p.min(),
                    p.median(), o.min() / p.min(), o.median() / p.median());
    }
    return 0;
}
