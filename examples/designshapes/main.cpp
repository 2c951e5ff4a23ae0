// SPDX-License-Identifier: MIT
// Writes one picture per drawn shape kind of the design model (rectangle,
// line, ellipse, polygon, path), each shape shown with every appearance:
// fills, strokes, opacity, blend mode and drop shadow, painted by the design
// painter. A last picture shows texts in every frame kind, laid out and
// painted by their paint caches.
//
//     designshapes [folder]      (default: the current folder)

#include <stylebasicshapes.h>
#include <styleobjectpainter.h>
#include <styleobjecttree.h>
#include <styleobjectpaintinfo.h>
#include <stylepathshapes.h>
#include <styletext.h>

#include <QtCore/qdir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <cmath>
#include <functional>

using namespace kx;

namespace
{

// The table in main pairs a file name and object type with a build step, and writeKind turns each
// entry into one picture: a grid with one cell per entry of appearances(). Each cell gets a new
// shape that is built, given its geometry, then styled, and paintShape draws it through the design
// painter. writeTexts uses the same grid but paints straight from each text's paint info. Both
// writers share the cell sizes below, print the path they wrote, and return false when the image
// cannot be saved; main turns those results into the exit code.
constexpr int cellWidth = 170;
constexpr int cellHeight = 150;
constexpr int labelHeight = 22;
// Leaves room for strokes and shadows that reach past the shape: 35 on each side (35 + 100 + 35 =
// 170), 25 above, and 23 below before the label starts at 150 - 22 = 128.
const QRectF shapeArea(35, 25, 100, 80);

// Painted as a document paints it: the design painter under the shape's own
// transform, drop shadow included.
void paintShape(QPainter *painter, const StyleShapeObject *shape, const StyleObjectTree *tree)
{
    // The saved state keeps the shape's transform and the antialiasing hint away from the label
    // and cell frame that writeKind draws next with the same painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The second argument combines this transform with the current one. Without it the cell
    // translation made in writeKind would be replaced and the shapes of different cells would land
    // on top of each other.
    painter->setTransform(shape->localTransform(true), true);
    StyleObjectPainter(tree).paint(painter, shape, QRegion(0, 0, cellWidth, cellHeight));
    painter->restore();
}

// The name is more than a label: writeKind paints stripes behind an entry whose name ends in
// "stripes", so renaming one of those entries removes its backdrop.
struct Appearance
{
    QString name;
    std::function<void(StyleShapeObject *)> apply;
};

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill fill;
    fill.setSolidColor(color);
    return fill;
}

// Every stroke made here gets round joins. The style defaults to solid, and only the dashed entry
// passes another one.
StyleShapeStroke stroke(const QColor &color, double width, StyleShapeStroke::Style style = StyleShapeStroke::Solid)
{
    StyleShapeStroke s;
    s.setSolidColor(color);
    s.width = width;
    s.style = style;
    s.join = StyleShapeStroke::RoundJoin;
    return s;
}

// Gives 10 entries, or 12 with rounded set. The two extra ones cast the shape to StyleRect without
// a check, so rounded may be true only when the shapes are rectangles.
QList<Appearance> appearances(bool rounded)
{
    QList<Appearance> list = {
        { "default (nothing)", [](StyleShapeObject *) {} },
        { "solid fill", [](StyleShapeObject *s) { s->setFill(solid(QColor(52, 120, 246))); } },
        { "gradient fill",
          [](StyleShapeObject *s) {
              StyleGradient g;
              g.type = StyleGradient::Linear;
              // In bounding box units the points are fractions of the shape's own box, so (0, 0)
              // to (1, 1) runs from its top left to its bottom right corner whatever its size.
              g.units = StyleGradient::ObjectBoundingBox;
              g.p1 = QPointF(0, 0);
              g.p2 = QPointF(1, 1);
              g.stops = { { 0.0, QColor(255, 170, 0) }, { 1.0, QColor(200, 0, 90) } };
              StyleShapeFill f;
              f.setGradient(g);
              s->setFill(f);
          } },
        { "stroke 4",
          [](StyleShapeObject *s) {
              s->setFill(solid(QColor(230, 240, 255)));
              s->setStroke(stroke(QColor(20, 60, 140), 4));
          } },
        { "dashed stroke", [](StyleShapeObject *s) { s->setStroke(stroke(QColor(200, 30, 30), 2, StyleShapeStroke::Dash)); } },
        { "opacity 0.4",
          [](StyleShapeObject *s) {
              s->setFill(solid(QColor(52, 120, 246)));
              s->setStroke(stroke(Qt::black, 3));
              s->setOpacity(0.4);
          } },
        { "drop shadow",
          [](StyleShapeObject *s) {
              s->setFill(solid(Qt::white));
              s->setStroke(stroke(QColor(120, 120, 120), 1));
              StyleShapeEffects effects;
              // None of the shadow's fields are set here, so this cell shows what a newly
              // constructed shadow looks like; the next entry sets blur, offset and colour itself.
              effects.append(new StyleShapeShadow);
              s->setEffects(effects);
          } },
        { "shadow blur 4, offset 6",
          [](StyleShapeObject *s) {
              s->setFill(solid(QColor(255, 220, 120)));
              s->setStroke(stroke(QColor(160, 110, 0), 2));
              auto *shadow = new StyleShapeShadow;
              shadow->blurRadius = 4;
              shadow->offset = QPointF(6, 6);
              // An alpha of 110 out of 255 makes the black about 43 percent opaque before
              // blurring.
              shadow->color.setSolidColor(QColor(0, 0, 0, 110));
              StyleShapeEffects effects;
              effects.append(shadow);
              s->setEffects(effects);
          } },
        { "multiply on stripes",
          [](StyleShapeObject *s) {
              // Multiplying keeps this yellow as it is over the white gaps and darkens it over the
              // stripes: (255, 200, 0) times (80, 80, 200) over 255 gives about (80, 63, 0).
              s->setFill(solid(QColor(255, 200, 0)));
              s->setStroke(stroke(QColor(0, 150, 0), 4));
              s->setComposition(IStyleShapeAppearance::CompositionMultiply);
          } },
        { "difference on stripes",
          [](StyleShapeObject *s) {
              // White differs from white by nothing, so the gaps turn black, while a stripe of
              // (80, 80, 200) turns into its inverse (175, 175, 55).
              s->setFill(solid(Qt::white));
              s->setStroke(stroke(Qt::white, 4));
              s->setComposition(IStyleShapeAppearance::CompositionDifference);
          } },
    };
    if (rounded) {
        list.append({ "corners 0, 10, 40, 20", [](StyleShapeObject *s) {
                         s->setFill(solid(QColor(90, 200, 160)));
                         s->setStroke(stroke(QColor(0, 90, 60), 2));
                         static_cast<StyleRect *>(s)->setRadiusCorners(StyleShapeCorners{ 0, 10, 40, 20 });
                     } });
        list.append({ "proportional", [](StyleShapeObject *s) {
                         s->setFill(solid(QColor(90, 200, 160)));
                         static_cast<StyleRect *>(s)->setProportional(true);
                     } });
    }
    return list;
}

// The build step runs on a new shape before it is placed, so it can give points in any convenient
// rectangle; setGeometry then fits the shape to shapeArea.
struct Kind
{
    QString file;
    StyleObjectID::Type type;
    std::function<void(StyleShapeObject *)> build;
};

bool writeKind(const Kind &kind, const QDir &folder)
{
    // One tree holds the shapes of the whole picture and must outlive the loop, since paintShape
    // hands it to the design painter for each cell.
    StyleObjectTree tree;
    const QList<Appearance> list = appearances(kind.type == StyleObjectID::RectType);
    const int columns = 4;
    // Rounds up so that a partly filled last row still gets its space: 10 entries give 13 / 4 = 3
    // rows, and 12 give 15 / 4 = 3 as well.
    const int rows = int((list.size() + columns - 1) / columns);
    QImage picture(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int i = 0; i < list.size(); ++i) {
        // Cells fill row by row: entry 5 falls in column 1 of row 1, at x = 170 and y = 150.
        const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        painter.save();
        // The cell is in picture coordinates, so the clip has to be set before the translation. It
        // stops shadows and strokes from spilling into the neighbouring cells.
        painter.setClipRect(cell);
        painter.translate(cell.topLeft());
        if (list.at(i).name.endsWith("stripes")) {
            for (int x = 0; x < cellWidth; x += 20)
                painter.fillRect(QRect(x, 0, 10, cellHeight - labelHeight), QColor(80, 80, 200));
        }
        // A new object per cell means that nothing set by one appearance carries over to the next.
        auto *shape = castDerivedTo<StyleShapeObject>(
            tree.createObject(QUuid(), QUuid(), kind.type, StyleObjectID(), -1));
        kind.build(shape);
        // Placed in the cell as a layout places it: a content rectangle at
        // the shape's origin and a translation.
        shape->setGeometry(shapeArea, NoResizePolicy);
        // Applied after the geometry is set, so the appearance meets a shape that already has its
        // final rectangle.
        list.at(i).apply(shape);
        paintShape(&painter, shape, &tree);
        painter.setPen(QColor(60, 60, 60));
        painter.drawText(QRect(0, cellHeight - labelHeight, cellWidth, labelHeight), Qt::AlignCenter,
                         list.at(i).name);
        painter.setPen(QColor(220, 220, 220));
        painter.drawRect(QRect(0, 0, cellWidth - 1, cellHeight - 1));
        painter.restore();
    }
    // Painting is ended by hand because the painter would otherwise stay active on the image until
    // the function returns, after the save.
    painter.end();
    const QString path = folder.filePath(kind.file);
    if (!picture.save(path)) {
        QTextStream(stderr) << "designshapes: cannot write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

// Texts in each frame kind and alignment, painted from their paint caches;
// the grey box is the content rectangle the cache measured.
bool writeTexts(const QDir &folder)
{
    // The side that a frame kind works out itself is given as -1: the width for AutoWidth, the
    // height for AutoHeight. The alignment is kept as a plain number and converted when the
    // attributes are filled.
    struct Row
    {
        QString name;
        StyleTextFrame frame;
        int align;
        QString text;
    };
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog");
    const QList<Row> rows = {
        { "auto width, 1 line", { StyleTextFrame::AutoWidth, -1, 24 }, 0x84, words },
        { "auto width, 3 lines", { StyleTextFrame::AutoWidth, -1, 60 }, 0x84, words },
        { "auto height, 120 wide", { StyleTextFrame::AutoHeight, 120, -1 }, 0x21, words },
        { "area, left top", { StyleTextFrame::Area, 150, 90 }, 0x21, words },
        { "area, centred", { StyleTextFrame::Area, 150, 90 }, 0x84, words },
        { "area, right bottom", { StyleTextFrame::Area, 150, 90 }, 0x42, words },
        { "right to left", { StyleTextFrame::Area, 150, 90 }, 0x22,
          QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d6\u05d4 \u05d8\u05e7\u05e1\u05d8") },
        { "two paragraphs", { StyleTextFrame::AutoWidth, -1, 90 }, 0x81, QStringLiteral("First line\nsecond paragraph here") },
    };
    StyleObjectTree tree;
    const int columns = 4;
    const int picturesRows = int((rows.size() + columns - 1) / columns);
    QImage picture(columns * cellWidth, picturesRows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        auto *text = static_cast<StyleText *>(
            tree.createObject(QUuid(), QUuid(), StyleObjectID::TextType, StyleObjectID(), -1));
        text->setText(row.text);
        StyleShapeFont font;
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setSize(13);
        text->setFont(font);
        StyleTextAttributes attributes;
        attributes.alignment = StyleTextAttributes::Alignment(row.align);
        text->setAttributes(attributes);
        text->setFrame(row.frame);
        text->setFill(solid(QColor(30, 30, 90)));
        // Requested after the text, font, attributes, frame and fill are set, so the geometry,
        // appearance and paths it brings up to date include them. The content rectangle drawn
        // below is read from this result.
        auto *info = static_cast<StyleAppearancePaintInfo *>(StyleObjectPaintInfo::ensureInfo(
            text, StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance
                | StyleObjectPaintInfo::UpdatePaths));
        painter.save();
        painter.setClipRect(cell);
        // The inset of 10 centres the 150 wide area frames in the cell (10 + 150 + 10 = 170), and
        // their 90 height ends at 100, above the label at 128.
        painter.translate(cell.topLeft() + QPoint(10, 10));
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(info->contentRect);
        info->paint(&painter, QRegion());
        painter.restore();
        // A second saved state, because the label and frame are placed from the cell's corner and
        // not from the inset used for the text.
        painter.save();
        painter.translate(cell.topLeft());
        painter.setPen(QColor(60, 60, 60));
        painter.drawText(QRect(0, cellHeight - labelHeight, cellWidth, labelHeight), Qt::AlignCenter, row.name);
        painter.setPen(QColor(220, 220, 220));
        painter.drawRect(QRect(0, 0, cellWidth - 1, cellHeight - 1));
        painter.restore();
    }
    painter.end();
    const QString path = folder.filePath(QStringLiteral("text.png"));
    if (!picture.save(path)) {
        QTextStream(stderr) << "designshapes: cannot write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Creates missing parent folders too, and also succeeds when the folder is already there.
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "designshapes: cannot make " << folder.path() << '\n';
        return 1;
    }
    const QList<Kind> kinds = {
        { "rect.png", StyleObjectID::RectType, [](StyleShapeObject *) {} },
        { "line.png", StyleObjectID::LineType,
          [](StyleShapeObject *s) {
              // Rising to the right; it keeps rising in its new rectangle.
              static_cast<StyleLine *>(s)->setP1(QPointF(0, 10));
              // The y axis points down, so going from (0, 10) to (10, 0) rises to the right.
              static_cast<StyleLine *>(s)->setP2(QPointF(10, 0));
          } },
        { "ellipse.png", StyleObjectID::EllipseType, [](StyleShapeObject *) {} },
        { "polygon.png", StyleObjectID::PolygonType,
          [](StyleShapeObject *s) {
              auto *p = static_cast<StylePolygon *>(s);
              p->setVerticeCount(5);
              p->setStarRatio(0.5);
          } },
        { "hexagon.png", StyleObjectID::PolygonType,
          [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setVerticeCount(6); } },
        { "path.png", StyleObjectID::PathType,
          [](StyleShapeObject *s) {
              // A heart from two curves and a crossing line, read through
              // the part list's own order (end point, then the controls).
              QPainterPath heart(QPointF(50, 25));
              // Each curve takes two control points and then its end point, and starts where the
              // last one ended: (50, 25), (0, 30), (50, 80), (100, 30) and back to (50, 25), which
              // closes the outline.
              heart.cubicTo(QPointF(50, 0), QPointF(0, 0), QPointF(0, 30));
              heart.cubicTo(QPointF(0, 55), QPointF(40, 70), QPointF(50, 80));
              heart.cubicTo(QPointF(60, 70), QPointF(100, 55), QPointF(100, 30));
              heart.cubicTo(QPointF(100, 0), QPointF(50, 0), QPointF(50, 25));
              static_cast<StylePath *>(s)->fromPainterPath(heart);
          } },
    };
    bool ok = true;
    // The writer is called before ok is tested, so one picture that cannot be written does not
    // keep the later ones from being tried, yet the failure still reaches the exit code.
    for (const Kind &kind : kinds)
        ok = writeKind(kind, folder) && ok;
    ok = writeTexts(folder) && ok;
    return ok ? 0 : 1;
}
