// SPDX-License-Identifier: MIT
// Draws every operation of the chart painter into a PNG of its own, and all of
// them on one sheet (gallery.png), to look at:
//   chartpainter <output folder>

#include <chartgeometry.h>
#include <chartpainter.h>

#include <QtCore/qdir.h>
#include <QtGui/qfont.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>

#include <cstdio>
#include <functional>

namespace {
// All operations draw in the coordinates of one tile. Area leaves 20 pixels free at the sides and
// 15 at top and bottom, room for wide pens and rounded ends.
const QSize TileSize(220, 160);
const QRectF Area(20, 15, 180, 130);
const QColor Ink(32, 74, 135);
const QColor Warm(237, 145, 33);
const QColor Leaf(80, 160, 70);

// The name is both the file name and the caption on the sheet, so it must be unique and must not
// be "gallery", or one image would overwrite another.
struct Operation
{
    QString name;
    std::function<void(ChartPainter *, QPainter *)> draw;
};

// The corners are listed so that the edges cross, as in a pentagram. Polygon operations therefore
// also show how they fill a shape that intersects itself.
QList<QPointF> star()
{
    return {{110, 15}, {145, 145}, {25, 60}, {195, 60}, {75, 145}};
}

QList<QPointF> wave()
{
    return {{20, 120}, {60, 40}, {100, 100}, {140, 30}, {200, 90}};
}

// Each piece starts where the one before ended. The first arc spans 40 both ways with radii of 40,
// a quarter circle rounding the corner; the second spans 160 with a horizontal radius of 80,
// exactly half an ellipse. Expects a fresh contour, as it only appends.
void contour(ChartContour &c)
{
    c.startPoint = QPointF(30, 30);
    c.appendLine({150, 30});
    c.appendArc({190, 70}, {40, 40}, true, false, 0);
    c.appendLine({190, 140});
    c.appendArc({30, 140}, {80, 30}, false, false, 0);
}

// Only collects the operations; nothing is drawn until tile() calls one. The lambdas may therefore
// use nothing local to this function by reference. The order of the list is the order on the
// sheet.
QList<Operation> operations()
{
    using M = ChartPainter;
    QList<Operation> list;
    list << Operation{"background", [](M *m, QPainter *p) { m->drawBackground(p, Area, Warm); }};
    list << Operation{"fill-rect", [](M *m, QPainter *p) { m->drawFillRect(p, Area, Ink); }};
    list << Operation{"fill-rect-rounded", [](M *m, QPainter *p) { m->drawFillRect(p, Area, Ink, 18, 12); }};
    list << Operation{"bounded-rect", [](M *m, QPainter *p) {
                          // The call takes just a border colour and width, so the fill is set on
                          // the painter beforehand. The brush does not leak into other operations
                          // because each tile has its own QPainter.
                          p->setBrush(QColor(255, 240, 200));
                          m->drawBoundedRect(p, Area, Ink, 6);
                      }};
    list << Operation{"inner-border-rounded", [](M *m, QPainter *p) { m->drawInnerBorder(p, Area, Leaf, 3, 14, 14); }};
    const std::pair<const char *, M::ChartLinearGradientMode> modes[] = {
        {"gradient-rect-horizontal", M::LinearGradientModeHorizontal},
        {"gradient-rect-vertical", M::LinearGradientModeVertical},
        {"gradient-rect-forward-diagonal", M::LinearGradientModeForwardDiagonal},
        {"gradient-rect-backward-diagonal", M::LinearGradientModeBackwardDiagonal},
        {"gradient-rect-center-horizontal", M::LinearGradientModeCenterHorizontal},
        {"gradient-rect-center-vertical", M::LinearGradientModeCenterVertical}};
    for (const auto &mode : modes) {
        // Captured by value: the array of modes is gone by the time the lambda runs.
        const M::ChartLinearGradientMode m2 = mode.second;
        list << Operation{mode.first, [m2](M *m, QPainter *p) { m->drawGradientRectangle(p, Area, Ink, Warm, m2, 10, 10); }};
    }
    list << Operation{"gradient-background-linear", [](M *m, QPainter *p) {
                          // The gradient runs from 0 to 1, in units of the shape and not in pixels
                          // of Area.
                          QLinearGradient g(0, 0, 1, 0);
                          g.setColorAt(0, Ink);
                          g.setColorAt(0.5, Qt::white);
                          g.setColorAt(1, Warm);
                          m->drawGradientBackground(p, Area, QBrush(g), 8, 8);
                      }};
    list << Operation{"gradient-background-texture", [](M *m, QPainter *p) {
                          // A new QImage has undefined contents, so all four pixels are set.
                          QImage texture(2, 2, QImage::Format_RGB32);
                          texture.setPixel(0, 0, Ink.rgb());
                          texture.setPixel(1, 0, Warm.rgb());
                          texture.setPixel(0, 1, Leaf.rgb());
                          texture.setPixel(1, 1, qRgb(240, 240, 240));
                          // Stretched from the painter's origin: draw at it.
                          p->translate(Area.topLeft());
                          // After the translation the rectangle starts at (0, 0) yet covers the
                          // same pixels as Area.
                          m->drawGradientBackground(p, QRectF(QPointF(), Area.size()), QBrush(QPixmap::fromImage(texture)));
                      }};
    list << Operation{"fill-line", [](M *m, QPainter *p) { m->drawFillLine(p, {25, 140}, {195, 20}, Ink, 5); }};
    list << Operation{"dashed-line", [](M *m, QPainter *p) {
                          m->drawDashedLine(p, {20, 50}, {200, 50}, Ink, 3, Qt::DashLine);
                          m->drawDashedLine(p, {20, 80}, {200, 80}, Warm, 3, Qt::DotLine);
                          m->drawDashedLine(p, {20, 110}, {200, 110}, Leaf, 3, Qt::DashDotLine);
                      }};
    list << Operation{"dashed-spline", [](M *m, QPainter *p) { m->drawDashedSpline(p, wave(), Ink, 3, Qt::DashLine); }};
    list << Operation{"fill-spline", [](M *m, QPainter *p) {
                          // The straight polyline lies beneath the spline and joins the same
                          // points, so it shows how the curve bends between them.
                          m->drawFillPolyline(p, wave(), QColor(200, 200, 200), 1);
                          m->drawFillSpline(p, wave(), Ink, 3);
                      }};
    list << Operation{"fill-polyline", [](M *m, QPainter *p) { m->drawFillPolyline(p, wave(), Ink, 3); }};
    list << Operation{"arc", [](M *m, QPainter *p) {
                          // In the first two arcs the ends are 160 apart and the horizontal radius
                          // is 80, so each is exactly half a circle or ellipse. The third has ends
                          // 40 apart and a diameter of 50, so a short and a long arc both fit; it
                          // is the one with the second flag set.
                          m->drawArc(p, {30, 100}, {190, 100}, {80, 80}, true, false, QBrush(Ink), 3);
                          m->drawArc(p, {30, 100}, {190, 100}, {80, 40}, false, false, QBrush(Warm), 3);
                          m->drawArc(p, {90, 60}, {130, 60}, {25, 25}, true, true, QBrush(Leaf), 2);
                      }};
    list << Operation{"bounded-polygon", [](M *m, QPainter *p) {
                          p->setBrush(QColor(255, 240, 200));
                          m->drawBoundedPolygon(p, star(), Ink, 3);
                      }};
    list << Operation{"fill-polygon", [](M *m, QPainter *p) { m->drawFillPolygon(p, star(), Warm); }};
    list << Operation{"fill-polygon-brush", [](M *m, QPainter *p) {
                          m->drawFillPolygon(p, star(), QBrush(Ink, Qt::BDiagPattern));
                      }};
    list << Operation{"fill-polygon-border", [](M *m, QPainter *p) {
                          m->drawFillPolygon(p, star(), QBrush(Leaf), Ink);
                      }};
    list << Operation{"gradient-polygon", [](M *m, QPainter *p) {
                          m->drawGradientPolygon(p, star(), Ink, Warm, M::LinearGradientModeVertical);
                      }};
    list << Operation{"bounded-ellipse", [](M *m, QPainter *p) {
                          p->setBrush(QColor(255, 240, 200));
                          m->drawBoundedEllipse(p, {110, 80}, 85, 55, Ink, 3);
                      }};
    list << Operation{"bounded-circle", [](M *m, QPainter *p) { m->drawBoundedCircle(p, {110, 80}, 60, Leaf, 4); }};
    list << Operation{"chart-ellipse", [](M *m, QPainter *p) {
                          m->drawEllipse(p, ChartEllipse(QPointF(110, 80), 80, 40), QBrush(Warm), 3);
                      }};
    list << Operation{"gradient-ellipse", [](M *m, QPainter *p) {
                          m->drawGradientEllipse(p, {110, 80}, 85, 55, Qt::white, Ink, M::LinearGradientModeHorizontal);
                      }};
    list << Operation{"gradient-ellipse-center", [](M *m, QPainter *p) {
                          m->drawGradientEllipse(p, {110, 80}, 85, 55, Ink, Warm, M::LinearGradientModeCenterVertical);
                      }};
    list << Operation{"gradient-circle", [](M *m, QPainter *p) {
                          m->drawGradientCircle(p, {110, 80}, 60, Warm, Ink, M::LinearGradientModeHorizontal);
                      }};
    list << Operation{"gradient-ellipse-brush", [](M *m, QPainter *p) {
                          m->drawGradientEllipse(p, {110, 80}, 85, 55, QBrush(Leaf, Qt::DiagCrossPattern));
                      }};
    list << Operation{"contour", [](M *m, QPainter *p) {
                          // Built anew on each call, because contour() appends to what it is
                          // given.
                          ChartContour c;
                          contour(c);
                          m->drawContour(p, &c, Ink, 3);
                      }};
    list << Operation{"fill-contour", [](M *m, QPainter *p) {
                          ChartContour c;
                          contour(c);
                          QLinearGradient g(0, 0, 0, 1);
                          g.setColorAt(0, Leaf);
                          g.setColorAt(1, Ink);
                          QBrush brush(g);
                          m->drawFillContour(p, &c, brush);
                      }};
    list << Operation{"bounded-text", [](M *m, QPainter *p) {
                          QFont font;
                          font.setPixelSize(22);
                          // The grey outline is the rectangle handed to the text call, so the
                          // text's place within it can be seen.
                          p->setBrush(Qt::NoBrush);
                          p->setPen(QColor(200, 200, 200));
                          p->drawRect(Area);
                          m->drawBoundedText(p, QStringLiteral("Chart 8.0"), font, Ink, Area);
                      }};
    list << Operation{"shadow", [](M *m, QPainter *p) {
                          // The shapes are drawn twice at the same places, first as shadows and
                          // then as themselves, so that the shapes cover their shadows. The mode
                          // is kept by the ChartPainter and not by the tile's QPainter, so it has
                          // to be switched off here and would not end with the tile.
                          m->setDrawShadowMode(true, QColor(40, 40, 40), 90, 315, 6);
                          m->drawGradientRectangle(p, QRectF(30, 25, 110, 70), Ink, Warm, M::LinearGradientModeVertical);
                          m->drawFillLine(p, {40, 130}, {190, 110}, Ink, 4);
                          m->drawGradientCircle(p, {160, 60}, 30, Ink, Warm, M::LinearGradientModeHorizontal);
                          m->setDrawShadowMode(false);
                          m->drawGradientRectangle(p, QRectF(30, 25, 110, 70), Ink, Warm, M::LinearGradientModeVertical);
                          m->drawFillLine(p, {40, 130}, {190, 110}, Ink, 4);
                          m->drawGradientCircle(p, {160, 60}, 30, Warm, Ink, M::LinearGradientModeHorizontal);
                      }};
    list << Operation{"antialiasing-stack", [](M *m, QPainter *p) {
                          // Each set is paired with an unset that brings back the earlier state,
                          // here the antialiasing that tile() turned on. The left circle shows
                          // jagged edges, the right one smooth ones.
                          m->setAntialiasing(p, false);
                          m->drawBoundedCircle(p, {65, 80}, 45, Ink, 3);
                          m->unsetAntialiasing(p);
                          m->setAntialiasing(p, true);
                          m->drawBoundedCircle(p, {155, 80}, 45, Ink, 3);
                          m->unsetAntialiasing(p);
                      }};
    list << Operation{"transform-stack", [](M *m, QPainter *p) {
                          for (int i = 0; i < 6; ++i) {
                              // The origin moves to (110, 80) first and the turn follows, so the
                              // bars rotate about that point and not about the tile's corner. The
                              // pops run in reverse order, leaving the next round an unturned
                              // painter; without them the turns would add up. Angles run from 0 to
                              // 150, and as each bar reaches 60 pixels both ways, six bars make
                              // twelve spokes.
                              m->pushTransform(p, 110, 80, 0);
                              m->pushRotateTransform(p, i * 30);
                              m->drawFillRect(p, QRectF(-60, -6, 120, 12), QColor::fromHsv(i * 40, 160, 220));
                              m->popRotateTransform(p);
                              m->popTransform(p);
                          }
                      }};
    return list;
}

// Runs one operation on a white image. The QPainter is new for each tile, so pens, brushes and
// translations end with it; state held by the ChartPainter does not, and an operation must reset
// that itself.
QImage tile(const Operation &operation)
{
    QImage image(TileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    operation.draw(ChartPainter::painter(), &painter);
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    // With no platform chosen and no display named, the offscreen platform is used, since the
    // program opens no window. This has to precede the QGuiApplication, which picks its platform
    // when it is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Taken from the application and not from argv, because Qt has by then removed its own
    // options, such as -platform, and they do not count as arguments here.
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: chartpainter <output folder>\n");
        return 2;
    }
    QDir folder(args.at(1));
    // The path "." makes the folder itself with any missing parents, and succeeds if it exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(args.at(1)));
        return 1;
    }

    const QList<Operation> list = operations();
    const int columns = 6;
    const int caption = 18;
    // Division rounded up: the 37 operations give (37 + 5) / 6 = 7 rows, where 37 / 6 would give 6
    // and leave no place for the last.
    const int rows = int((list.size() + columns - 1) / columns);
    QImage sheet(columns * TileSize.width(), rows * (TileSize.height() + caption), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 236, 236));
    QPainter sheetPainter(&sheet);
    QFont captionFont;
    captionFont.setPixelSize(12);
    sheetPainter.setFont(captionFont);

    for (int i = 0; i < list.size(); ++i) {
        const Operation &operation = list.at(i);
        const QImage image = tile(operation);
        const QString file = folder.filePath(operation.name + QStringLiteral(".png"));
        // The first image that cannot be written ends the run, so the sheet is not saved either.
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Fills the sheet row by row: index 8 is column 2 of row 1, at (2 * 220, 1 * 178) = (440,
        // 178).
        const QPoint at((i % columns) * TileSize.width(), (i / columns) * (TileSize.height() + caption));
        sheetPainter.drawImage(at, image);
        sheetPainter.setPen(QColor(160, 160, 160));
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so it is shrunk by one to stay inside the tile.
        sheetPainter.drawRect(QRect(at, TileSize).adjusted(0, 0, -1, -1));
        sheetPainter.setPen(Qt::black);
        sheetPainter.drawText(QRect(at + QPoint(0, TileSize.height()), QSize(TileSize.width(), caption)),
                              Qt::AlignCenter, operation.name);
    }
    // Painting has to be finished before the sheet is saved.
    sheetPainter.end();
    const QString sheetFile = folder.filePath(QStringLiteral("gallery.png"));
    if (!sheet.save(sheetFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sheetFile));
        return 1;
    }
    // The size is a qsizetype, wider than int on 64-bit systems, so it is cast to match %d.
    std::printf("%d operations written to %s\n", int(list.size()), qPrintable(folder.absolutePath()));
    return 0;
}
