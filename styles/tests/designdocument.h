// SPDX-License-Identifier: MIT
#ifndef DESIGNDOCUMENT_H
#define DESIGNDOCUMENT_H

// Helpers of the design reader's tests and benchmark: the Fast Infoset form
// of a document, damage for mutation runs, and a deterministic text form of
// a whole tree, one line per fact, for comparing trees read from different
// encodings. Every value the reader can set is written; doubles round-trip
// exactly.

#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleobject.h>
#include <stylepathshapes.h>
#include <styleshapecontainer.h>
#include <styleshapeeffects.h>
#include <styleshapefill.h>
#include <styletext.h>

#include <fastinfosetstreamwriter.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qxmlstream.h>

namespace designdocument
{

// The same document in Fast Infoset, token for token, through the suite's
// writer; empty when either side failed.
inline QByteArray toFastInfoset(const QByteArray &xml)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    // The reader starts before the first token, so each round advances first and then writes. The
    // loop ends after the end of the document or at the first XML error.
    while (!reader.atEnd()) {
        reader.readNext();
        writer.writeCurrentToken(reader);
    }
    // An error on either side discards what was already written, so a caller never gets half a
    // document. Empty input also ends here, as XML without a root element is an error.
    return reader.hasError() || writer.hasError() ? QByteArray() : out;
}

// One to four random edits: a changed byte, a cut, a removed run or a
// copied run put elsewhere.
inline void damage(QByteArray &bytes, QRandomGenerator &random)
{
    // bounded(4) yields 0 to 3, hence one to four edits.
    const int edits = 1 + int(random.bounded(4));
    // A cut at position 0 or a removed run can empty the array. The loop then stops early, since
    // there is no position left to choose.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const int at = int(random.bounded(bytes.size()));
        switch (random.bounded(4)) {
        // The new value is drawn from all 256, so it can equal the old one and leave the byte as
        // it was.
        case 0: bytes[at] = char(random.bounded(256)); break;
        case 1: bytes.truncate(at); break;
        // Removes 1 to 16 bytes. A run that reaches past the end is shortened by QByteArray.
        case 2: bytes.remove(at, 1 + int(random.bounded(16))); break;
        // Copies 1 to 32 bytes, fewer near the end. mid returns a copy of its own, so inserting
        // into the same array does not disturb the run being inserted.
        default: bytes.insert(at, bytes.mid(int(random.bounded(bytes.size())), 1 + int(random.bounded(32)))); break;
        }
    }
}

inline QString num(double value)
{
    return QString::number(value, 'g', 17);
}

// Both parts go through num, so the point 10, 0.5 becomes "10,0.5".
inline QString point(const QPointF &p)
{
    return num(p.x()) + QLatin1Char(',') + num(p.y());
}

// The x between the parts tells a size from a point in the dump. A size that was never set reads
// "-1x-1".
inline QString size(const QSizeF &s)
{
    return num(s.width()) + QLatin1Char('x') + num(s.height());
}

// HexArgb puts the alpha first, so opaque black is "#ff000000". An invalid colour has its own word
// because its name would otherwise read as a black.
inline QString color(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// Texture and gradient are written whatever the type of the fill, so values left over in an unused
// part also show up as a difference. The call of arg with several strings replaces its markers in
// one step, so a percent sign in one of them is not taken for a marker.
inline QString fill(const kx::StyleShapeFill &f)
{
    QString text = QStringLiteral("fill(type=%1 transparent=%2 opacity=%3 color=%4 link=%5")
                       .arg(int(f.type()))
                       .arg(f.isTransparent())
                       .arg(num(f.opacity()), color(f.solidColor()), f.colorLink().toString());
    const kx::StyleTexture &t = f.texture();
    text += QStringLiteral(" texture=%1/%2/%3/%4").arg(int(t.scaleBehavior)).arg(num(t.width), num(t.height),
                                                                                  t.resource.toString());
    const kx::StyleGradient &g = f.gradient();
    text += QStringLiteral(" gradient=%1/%2/%3/%4/%5/%6/%7/%8")
                .arg(int(g.type))
                .arg(int(g.units))
                .arg(point(g.p1), point(g.p2), point(g.center), point(g.focal), num(g.radius), num(g.angle));
    // Each stop is added in list order as colour@offset, so two gradients with the same stops in a
    // different order do not compare equal.
    for (const kx::StyleGradientStop &stop : g.stops)
        text += QStringLiteral(" stop=%1@%2").arg(color(stop.color), num(stop.offset));
    return text + QStringLiteral(" )");
}

// The four enum values fill markers 1 to 4 one after the other, and the last call fills 5 to 7
// together. The nested fill text belongs in that last call, where its content is not searched for
// markers again.
inline QString stroke(const kx::StyleShapeStroke &s)
{
    return QStringLiteral("stroke(style=%1 cap=%2 join=%3 align=%4 width=%5 miter=%6 %7 )")
        .arg(int(s.style))
        .arg(int(s.cap))
        .arg(int(s.join))
        .arg(int(s.alignment))
        .arg(num(s.width), num(s.miterLimit), fill(s.color));
}

// The order of the arg calls has to follow the marker numbers, as each call replaces the lowest
// ones left: names 1 and 2, weight and style 3 and 4, the four measures 5 to 8, then 9 to 11.
inline QString font(const kx::StyleShapeFont &f)
{
    return QStringLiteral("font(ps=%1 family=%2 weight=%3 style=%4 size=%5 letter=%6 char=%7 line=%8 u=%9 s=%10 "
                          "caps=%11 )")
        .arg(f.postscriptName(), f.family())
        .arg(int(f.weight()))
        .arg(int(f.style()))
        .arg(num(f.size()), num(f.letterSpacing()), num(f.charSpacing()), num(f.lineSpacing()))
        .arg(int(f.underline))
        .arg(int(f.strikeOut))
        .arg(int(f.capitalization()));
}

// Writes the object first and then its children in list order, each level indented by one more
// space, so that position and nesting are compared along with the values. Lines about the same
// object after its head start with a bar. The blocks below are chosen by what the object can be
// cast to, and the switch by its type number, so one object can produce several of these lines.
inline void dumpObject(const kx::StyleObject *o, int depth, QStringList &lines)
{
    using namespace kx;
    const QString indent(depth, QLatin1Char(' '));
    QString head = indent + QString::number(o->type()) + QLatin1Char(' ') + o->name();
    if (const auto *shape = castDerivedTo<StyleShape>(o)) {
        const StyleLayoutSize &c = shape->canonicalSize();
        const StyleShapeConstraint &k = shape->constraint();
        const StyleShapeMargins &m = shape->margins();
        // The first call fills markers 1 to 4 and the last one 8 to 13, with visibility and the
        // two scale values between them. A new value in the middle means renumbering the markers
        // after it.
        head += QStringLiteral(" rot=%1 cx=%2 cy=%3 t=%4 visible=%5 scale=%6/%7 canonical=%8/%9/%10/%11/%12/%13")
                    .arg(num(shape->rotation()), num(shape->centerRatioX()), num(shape->centerRatioY()),
                         point(shape->translate()))
                    .arg(shape->isVisible())
                    .arg(int(shape->scaleAlgorithmX()))
                    .arg(int(shape->scaleAlgorithmY()))
                    .arg(num(c.width), num(c.height), num(c.left), num(c.right), num(c.top), num(c.bottom));
        // Markers 8 to 13 stand side by side without a separator: fixed width, fixed height, left,
        // top, right, bottom. The two spacings follow with the vertical one first.
        head += QStringLiteral(" min=%1 max=%2 margins=%3/%4/%5/%6 constraint=%7/%8%9%10%11%12%13/%14/%15")
                    .arg(size(shape->minimumSize()), size(shape->maximumSize()), num(m.left), num(m.top),
                         num(m.right), num(m.bottom))
                    .arg(int(k.getAlign()))
                    .arg(int(k.fixedWidth()))
                    .arg(int(k.fixedHeight()))
                    .arg(int(k.getLeft()))
                    .arg(int(k.getTop()))
                    .arg(int(k.getRight()))
                    .arg(int(k.getBottom()))
                    .arg(num(k.verticalSpacing()), num(k.horizontalSpacing()));
    }
    lines.append(head);
    // These three casts ask for interfaces, not classes, so a container such as a group or a mask
    // gets the frame, the rounded and the appearance line.
    if (const auto *frame = castDerivedTo<IStyleFrame>(o)) {
        const StyleShapePaddings &p = frame->paddings();
        lines.append(indent
                     + QStringLiteral("| frame clip=%1 on=%2 size=%3 paddings=%4/%5/%6/%7 aspect=%8 align=%9")
                           .arg(frame->hasClipping())
                           .arg(frame->hasFrame())
                           .arg(size(frame->frameSize()), num(p.left), num(p.top), num(p.right), num(p.bottom))
                           .arg(frame->aspectRatio())
                           .arg(int(frame->contentAlignment())));
    }
    if (const auto *rounded = castDerivedTo<IStyleRoundedShape>(o)) {
        // The corners are written row by row, top left, top right, bottom left, bottom right, and
        // not around the shape. The border widths run left, top, right, bottom.
        const StyleShapeCorners &c = rounded->radiusCorners();
        const QMarginsF &b = rounded->borderStrokeWeights();
        lines.append(indent
                     + QStringLiteral("| rounded %1/%2/%3/%4 border %5/%6/%7/%8")
                           .arg(num(c.topLeft), num(c.topRight), num(c.bottomLeft), num(c.bottomRight),
                                num(b.left()), num(b.top()), num(b.right()), num(b.bottom())));
    }
    if (const auto *appearance = castDerivedTo<IStyleShapeAppearance>(o)) {
        lines.append(indent
                     + QStringLiteral("| appearance opacity=%1 composition=%2 %3")
                           .arg(num(appearance->opacity()))
                           .arg(int(appearance->composition()))
                           .arg(fill(appearance->getFill())));
        lines.append(indent + QStringLiteral("| ") + stroke(appearance->getStroke()));
        for (const StyleShapeEffect *effect : appearance->effects().effects()) {
            // The cast is unchecked and relies on the listed effects being StyleShapeShadow or
            // derived from it. An effect class of another kind needs its own branch here.
            const auto *shadow = static_cast<const StyleShapeShadow *>(effect);
            lines.append(indent
                         + QStringLiteral("| shadow %1 blur=%2 offset=%3 %4")
                               .arg(int(effect->effectType()))
                               .arg(num(shadow->blurRadius), point(shadow->offset), fill(shadow->color)));
        }
    }
    // Stays empty for types without values of their own and for text, which adds its lines
    // directly. In that case no line is written after the switch.
    QString kind;
    switch (o->type()) {
    case StyleObjectID::RectType: {
        const auto *r = castDerivedTo<StyleRect>(o);
        kind = QStringLiteral("rect=%1,%2 proportional=%3").arg(point(r->rect().topLeft()), size(r->rect().size()))
                   .arg(r->proportional());
        break;
    }
    case StyleObjectID::LineType: {
        const auto *l = castDerivedTo<StyleLine>(o);
        kind = QStringLiteral("p1=%1 p2=%2").arg(point(l->p1()), point(l->p2()));
        break;
    }
    case StyleObjectID::EllipseType: {
        const auto *e = castDerivedTo<StyleEllipse>(o);
        kind = QStringLiteral("center=%1 radius=%2 proportional=%3").arg(point(e->center()), point(e->radius()))
                   .arg(e->proportional());
        break;
    }
    case StyleObjectID::PolygonType: {
        const auto *p = castDerivedTo<StylePolygon>(o);
        kind = QStringLiteral("outer=%1 vertices=%2 corner=%3 star=%4 angle=%5 proportional=%6")
                   .arg(size(p->outerSize()))
                   .arg(p->verticeCount())
                   .arg(num(p->cornerRadius()), num(p->starRatio()), num(p->angle()))
                   .arg(p->proportional());
        break;
    }
    case StyleObjectID::PathType:
        // The word is written even for a path without parts, so an empty path still has its line.
        // Each part follows as type@x,y.
        kind = QStringLiteral("parts");
        for (const PathPart &part : castDerivedTo<StylePath>(o)->pathData())
            kind += QStringLiteral(" %1@%2").arg(int(part.type)).arg(point(part.point));
        break;
    case StyleObjectID::TextType: {
        const auto *t = castDerivedTo<StyleText>(o);
        const StyleTextAttributes &a = t->attributes();
        const StyleTextFrame &f = t->getFrame();
        // The quotes make spaces at either end of the text visible. The font is appended after arg
        // has run, so it is not searched for markers.
        lines.append(indent + QStringLiteral("| text \"%1\" ").arg(t->text()) + font(t->font()));
        lines.append(indent
                     + QStringLiteral("| attributes line=%1 align=%2 after=%3 frame=%4/%5")
                           .arg(num(a.lineHeight))
                           .arg(int(a.alignment))
                           .arg(num(a.afterSpacing))
                           .arg(int(f.type))
                           .arg(size(QSizeF(f.width, f.height))));
        // Blocks are given as position+length: "block 3+5" covers five characters from position 3.
        for (const StyleTextBlock &b : t->formatBlocks())
            lines.append(indent
                         + QStringLiteral("| block %1+%2 %3 %4 %5")
                               .arg(b.position)
                               .arg(b.length)
                               .arg(font(b.font), fill(b.fill), stroke(b.stroke)));
        break;
    }
    case StyleObjectID::ArtboardType:
        kind = QStringLiteral("workspace=%1").arg(castDerivedTo<StyleArtboard>(o)->isWorkspace());
        break;
    case StyleObjectID::CompoundType:
        kind = QStringLiteral("operation=%1").arg(int(castDerivedTo<StyleCompound>(o)->operation()));
        break;
    case StyleObjectID::GridType: {
        const auto *g = castDerivedTo<StyleGrid>(o);
        kind = QStringLiteral("grid=%1 gap=%2,%3").arg(size(g->gridSize()), num(g->gridPaddingX()),
                                                       num(g->gridPaddingY()));
        break;
    }
    case StyleObjectID::MaskType:
        // This is the stored count, which can differ from the number of clips the mask really has
        // when it has fewer children.
        kind = QStringLiteral("clips=%1").arg(castDerivedTo<StyleMask>(o)->clipCount());
        break;
    case StyleObjectID::ComponentType: {
        const auto *c = castDerivedTo<StyleComponent>(o);
        // The active state is written as its index, so it depends on the order of the states.
        kind = QStringLiteral("class=%1 published=%2 active=%3")
                   .arg(c->classId().toString())
                   .arg(c->isPublished())
                   .arg(c->activeStateIndex());
        break;
    }
    default: break;
    }
    if (!kind.isEmpty())
        lines.append(indent + QStringLiteral("| ") + kind);
    // The recursion comes last, so everything about an object stands before the first line of its
    // children.
    for (int i = 0; i < o->childCount(); ++i)
        dumpObject(o->getChild(i), depth + 1, lines);
}

// The sections come in a fixed order: theme names, colours, fonts, resources, then the objects
// from the root down. Two trees can therefore be compared as plain string lists, and the first
// differing line shows where they part. Entries keep the order of the theme's own lists, so a
// changed order counts as a difference.
inline QStringList dumpTree(kx::StyleObjectTree &tree)
{
    using namespace kx;
    QStringList lines;
    StyleObjectTheme *theme = tree.getTheme();
    for (int i = 0; i < theme->themeCount(); ++i)
        lines.append(QStringLiteral("theme ") + theme->themeName(i));
    for (int i = 0; i < theme->colorCount(); ++i) {
        const StyleObjectThemeColor entry = theme->getColor(i);
        lines.append(QStringLiteral("color %1 %2").arg(entry.name, entry.uuid.toString()));
        // Each value gets its own line, indented by one space under its colour, in the order the
        // entry holds them.
        for (const StyleObjectThemeColorValue &value : entry.values)
            lines.append(QStringLiteral(" value exclusive=%1 ").arg(value.exclusive) + fill(value.fill));
    }
    for (int i = 0; i < theme->fontCount(); ++i) {
        const StyleObjectThemeFont entry = theme->getFont(i);
        lines.append(QStringLiteral("font %1 %2").arg(entry.name, entry.uuid.toString()));
        for (const StyleObjectThemeFontValue &value : entry.values)
            lines.append(QStringLiteral(" value ") + font(value.font) + QLatin1Char(' ') + fill(value.fill));
    }
    // An image is represented by its dimensions and the data by its byte count, which keeps the
    // lines short. The content itself does not appear in the dump.
    for (const StyleResource &r : theme->resourceList())
        lines.append(QStringLiteral("resource %1 %2 %3 %4 %5")
                         .arg(r.name, r.uuid.toString())
                         .arg(r.kind)
                         .arg(size(r.image.size()))
                         .arg(r.data.size()));
    dumpObject(tree.getRoot(), 0, lines);
    return lines;
}

} // namespace designdocument

#endif
