// SPDX-License-Identifier: MIT
// Paints and hit-tests a 1920 x 1080 scene of 20,000 primitives (rows of
// cells), beside QGraphicsScene doing the same with rectangle items: a full
// render into an image and 10,000 item lookups at random points.

#include <graphiccontrol.h>
#include <graphicprimitive.h>

#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qhash.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace
{
constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Rows = 125;
constexpr int Columns = 159;
constexpr int RowHeight = 8;
constexpr int CellWidth = 12;
constexpr int HitTests = 10000;
constexpr int Runs = 15;

QColor cellColor(int row, int column)
{
    return QColor::fromHsv((row * 7 + column * 3) % 360, 120, 230);
}

class CellPrimitive : public GraphicPrimitive
{
public:
    CellPrimitive(GraphicPrimitive *parent, const QColor &color)
        : GraphicPrimitive(parent)
        , m_color(color)
    { }
    void paintEvent(QPainter &painter) override { painter.fillRect(QRect(0, 0, width(), height()), m_color); }

private:
    QColor m_color;
};

using BenchTiming::checkOrFail;
using BenchTiming::Figures;

void report(const char *what, const Figures &ours, const Figures &peer)
{
    std::printf("%-34s ours min %8.2f ms  median %8.2f ms | QGraphicsScene min %8.2f ms  median %8.2f ms | "
                "ratio min %.2f  median %.2f\n",
                what, ours.min(), ours.median(), peer.min(), peer.median(), ours.min() / peer.min(),
                ours.median() / peer.median());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Our scene: a root, one primitive per row, the cells inside the rows.
    GraphicControl control;
    control.resize(Width, Height);
    auto *root = new GraphicPrimitive(&control, nullptr);
    // Which cell each side's hit test found, to check both found the same.
    QHash<const void *, int> cellOf;
    control.setRoot(root);
    for (int r = 0; r < Rows; ++r) {
        auto *row = new GraphicPrimitive(root);
        row->setRect(QRect(0, r * RowHeight, Columns * CellWidth, RowHeight));
        for (int c = 0; c < Columns; ++c) {
            auto *cell = new CellPrimitive(row, cellColor(r, c));
            cellOf.insert(cell, r * Columns + c);
            cell->setRect(QRect(c * CellWidth, 0, CellWidth, RowHeight));
            cell->setBorder(0, 1, 0, 1);
            cell->setBorderColor(Qt::gray);
        }
    }

    // The same rectangles as graphics items: rows parenting their cells.
    QGraphicsScene scene(0, 0, Width, Height);
    for (int r = 0; r < Rows; ++r) {
        auto *row = new QGraphicsRectItem(0, 0, Columns * CellWidth, RowHeight);
        row->setPen(Qt::NoPen);
        row->setPos(0, r * RowHeight);
        scene.addItem(row);
        for (int c = 0; c < Columns; ++c) {
            // As large as a cell primitive, so both sides find the same cell
            // at every point.
            auto *cell = new QGraphicsRectItem(0, 0, CellWidth, RowHeight, row);
            cellOf.insert(cell, r * Columns + c);
            cell->setPos(c * CellWidth, 0);
            cell->setBrush(cellColor(r, c));
            cell->setPen(QPen(Qt::gray, 0));
        }
    }
    std::printf("primitives: %d, graphics items: %d\n", Rows * (Columns + 1) + 1, int(scene.items().size()));

    QImage oursImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QImage peerImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const QRegion whole(0, 0, Width, Height);
    const std::vector<Figures> paintFigures = BenchTiming::interleave(
        Runs,
        { [&] {
            QPainter painter(&oursImage);
            root->paint(&painter, 0, 0, 0, 0, 1.0, whole);
        },
        [&] {
            QPainter painter(&peerImage);
            scene.render(&painter, QRectF(0, 0, Width, Height), QRectF(0, 0, Width, Height));
        } });
    const Figures &oursPaint = paintFigures[0];
    const Figures &peerPaint = paintFigures[1];
    // Both pictures show every cell in its colour: compared inside each cell,
    // where the borders of the two sides (drawn differently) do not reach.
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const QPoint at(c * CellWidth + CellWidth / 2, r * RowHeight + RowHeight / 2);
            const QColor a = oursImage.pixelColor(at);
            const QColor b = peerImage.pixelColor(at);
            const QColor expected = cellColor(r, c);
            for (const QColor &got : { a, b }) {
                checkOrFail(qAbs(got.red() - expected.red()) <= 2 && qAbs(got.green() - expected.green()) <= 2
                                && qAbs(got.blue() - expected.blue()) <= 2,
                            "cell colours of both renders");
            }
        }
    }
    report("full paint 1920x1080", oursPaint, peerPaint);
    oursImage.save(QCoreApplication::applicationDirPath() + "/bench_gridscene_ours.png");

    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> x(0, Width - 1);
    std::uniform_int_distribution<int> y(0, Height - 1);
    std::vector<QPoint> points(HitTests);
    for (QPoint &p : points)
        p = QPoint(x(rng), y(rng));
    // Build the peer's index before timing, as any view would have done.
    scene.itemAt(QPointF(1, 1), QTransform());

    // The cell each side finds at each point (-1: no cell), kept from the
    // last round and compared.
    std::vector<int> oursFound(points.size()), peerFound(points.size());
    const std::vector<Figures> hitFigures = BenchTiming::interleave(
        Runs,
        { [&] {
            for (size_t i = 0; i < points.size(); ++i)
                oursFound[i] = cellOf.value(control.hitTest(points[i]), -1);
        },
        [&] {
            for (size_t i = 0; i < points.size(); ++i)
                peerFound[i] = cellOf.value(scene.itemAt(QPointF(points[i]), QTransform()), -1);
        } });
    const Figures &oursHits = hitFigures[0];
    const Figures &peerHits = hitFigures[1];
    int mismatches = 0;
    for (size_t i = 0; i < points.size(); ++i)
        mismatches += oursFound[i] != peerFound[i];
    report("10,000 hit tests", oursHits, peerHits);
    std::printf("(hit tests finding different cells: %d of %d)\n", mismatches, HitTests);
    checkOrFail(mismatches == 0, "hit tests");
    control.setRoot(nullptr);
    return 0;
}
