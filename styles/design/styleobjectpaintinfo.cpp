// SPDX-License-Identifier: MIT
#include "styleobjectpaintinfo.h"

#include "stylebasicshapes.h"
#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "styleobject.h"
#include "styleobjecttree.h"
#include "stylepathshapes.h"
#include "styleshapecontainer.h"
#include "styleshapefill.h"
#include "styletextpaintinfo.h"

#include <QtGui/qpaintengine.h>
#include <QtGui/qpainter.h>

#include <QtCore/qmath.h>

#include <cmath>

namespace kx
{

StyleObjectPaintInfo::StyleObjectPaintInfo()
    : boundingRect(0.0, 0.0, 0.0, 0.0)
    , contentRect(0.0, 0.0, 0.0, 0.0)
{ }

StyleObjectPaintInfo::~StyleObjectPaintInfo() = default;

void StyleObjectPaintInfo::paint(QPainter *, const QRegion &) const
{ }

// Fills both rectangles from one call: calcContentRect() returns the content rectangle and writes
// the bounding one through its reference. Derived classes call this first, since a brush may be
// sized by contentRect.
void StyleObjectPaintInfo::createInfo(const StyleObject *object, UpdatePolicy flags)
{
    if (flags.testFlag(UpdateGeometry))
        contentRect = object->calcContentRect(boundingRect);
}

// Types that get a paint info. The range test also refuses numbers beyond LastType, so a new type
// needs LastType moved up before it can have a cache.
static bool hasCache(StyleObjectID::Type type)
{
    return type != StyleObjectID::NullType && type != StyleObjectID::ComponentsType && type != StyleObjectID::UnusedType
        && type > 0 && type <= StyleObjectID::LastType;
}

// The class chosen here must agree with the static_casts in getAppearanceInfo() and
// childOutline(): from ComponentStateType up, everything but ComponentType is cast to
// StyleAppearancePaintInfo. The caller takes ownership of the result.
static StyleObjectPaintInfo *newInfo(StyleObjectID::Type type)
{
    switch (type) {
    case StyleObjectID::RootType:
    case StyleObjectID::ArtboardsType:
        return new StyleObjectPaintInfo();
    case StyleObjectID::ComponentType:
        return new StyleComponentPaintInfo();
    case StyleObjectID::ArtboardType:
        return new StyleArtboardPaintInfo();
    case StyleObjectID::TextType:
        return new StyleTextPaintInfo();
    default:
        return new StyleAppearancePaintInfo();
    }
}

// Creates the info on first use and stores it in the object, even a const one. It calculates
// nothing, so the contents may be unset or stale; ensureInfo() brings them up to date. A null
// object gives null, and types refused by hasCache() get no info made.
StyleObjectPaintInfo *StyleObjectPaintInfo::getInfo(const StyleObject *object)
{
    if (object == nullptr)
        return nullptr;
    if (object->m_paintInfo == nullptr && hasCache(object->type()))
        object->m_paintInfo = newInfo(object->type());
    return object->m_paintInfo;
}

// Calculates just the parts that are asked for and not yet valid: with geometry valid and geometry
// plus paths requested, createInfo() receives UpdatePaths alone.
StyleObjectPaintInfo *StyleObjectPaintInfo::ensureInfo(const StyleObject *object, UpdatePolicy flags)
{
    StyleObjectPaintInfo *info = getInfo(object);
    if (info == nullptr || info->validFlags.testFlags(flags))
        return info;
    const UpdatePolicy missing = flags & ~info->validFlags;
    info->createInfo(object, missing);
    info->validFlags |= missing;
    return info;
}

// Pointers handed out earlier by getInfo() or ensureInfo() dangle after this. The member is nulled
// so that the next getInfo() builds a new info.
void StyleObjectPaintInfo::clearInfo(StyleObject *object)
{
    if (object == nullptr)
        return;
    delete object->m_paintInfo;
    object->m_paintInfo = nullptr;
}

// Clears flags and nothing else; the old values stay until ensureInfo() is next called. Without
// all, geometry and paths remain valid and only the appearance is asked for again.
void StyleObjectPaintInfo::setDirty(bool all)
{
    if (all)
        validFlags = {};
    else
        validFlags &= ~UpdatePolicy(UpdateAppearance);
}


StyleComponentPaintInfo::StyleComponentPaintInfo() = default;
StyleComponentPaintInfo::~StyleComponentPaintInfo() = default;

StyleAppearancePaintInfo::StyleAppearancePaintInfo()
    : effectRect(0.0, 0.0, 0.0, 0.0)
{ }

StyleAppearancePaintInfo::~StyleAppearancePaintInfo() = default;

// A component's own info is not an appearance info, so its active state answers for it; without an
// active state the result is null. Types below ComponentStateType, links among them, give null
// too. The info comes from getInfo(), so it is not brought up to date here.
StyleAppearancePaintInfo *StyleAppearancePaintInfo::getAppearanceInfo(const StyleObject *object)
{
    if (object == nullptr || object->type() < StyleObjectID::ComponentStateType)
        return nullptr;
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object)) {
        const StyleComponentState *state = component->activeState();
        return state != nullptr ? static_cast<StyleAppearancePaintInfo *>(getInfo(state)) : nullptr;
    }
    return static_cast<StyleAppearancePaintInfo *>(getInfo(object));
}

namespace
{

constexpr double TinyWeight = 1e-12;

// These types are drawn as rectangles with optional corner radii. shapeOutline() and
// strokeOutline() both branch on this test, so fill and stroke agree on what is a rectangle.
bool isRectangleKind(StyleObjectID::Type type)
{
    return type == StyleObjectID::RectType || type == StyleObjectID::ComponentStateType
        || type == StyleObjectID::ArtboardType || type == StyleObjectID::GroupType || type == StyleObjectID::GridType;
}

// The rectangle a rectangle kind is drawn in: a proportional rectangle keeps
// the largest centred square.
QRectF rectangleOf(const StyleObject *object)
{
    QRectF r = object->contentRect();
    const StyleRect *rect = castDerivedTo<StyleRect>(object);
    if (rect != nullptr && rect->proportional()) {
        const double side = qMin(r.width(), r.height());
        r = QRectF(r.x() + r.width() / 2 - side / 2, r.y() + r.height() / 2 - side / 2, side, side);
    }
    return r;
}

// A corner may reach half its side, or further when its neighbour on that
// side is small, but never into the neighbour's own radius.
StyleShapeCorners limitedCorners(const StyleShapeCorners &c, double w, double h)
{
    // In a 100 x 100 box, top left 80 beside top right 30 becomes 70 (the larger of 50 and 100 -
    // 30), and the 30 stays. With both at 80, each gets 50. The formulas read the unlimited radii
    // in c, so the order of the four lines does not matter.
    StyleShapeCorners l;
    l.topLeft = qMin(c.topLeft, qMin(qMax(h - c.bottomLeft, h / 2), qMax(w / 2, w - c.topRight)));
    l.topRight = qMin(c.topRight, qMin(qMax(h - c.bottomRight, h / 2), qMax(w / 2, w - c.topLeft)));
    l.bottomLeft = qMin(c.bottomLeft, qMin(qMax(h - c.topLeft, h / 2), qMax(w / 2, w - c.bottomRight)));
    l.bottomRight = qMin(c.bottomRight, qMin(qMax(h - c.topRight, h / 2), qMax(w / 2, w - c.bottomLeft)));
    return l;
}

// Counter-clockwise on screen from the top edge; a side whose weight is not
// above 0 is skipped by a move, the arcs are always drawn.
QPainterPath roundedPath(const QRectF &r, const StyleShapeCorners &c, const QMarginsF &weights)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath path;
    auto side = [&path](double weight, const QPointF &to) {
        if (weight > 0.0)
            path.lineTo(to);
        else
            path.moveTo(to);
    };
    path.moveTo(x + c.topLeft, y);
    // Qt measures arc angles counter-clockwise from three o'clock, so a start of 90 with a sweep
    // of 90 runs from the top edge to the left one. A zero radius adds no arc and leaves a sharp
    // corner.
    if (c.topLeft != 0.0)
        path.arcTo(QRectF(x, y, 2 * c.topLeft, 2 * c.topLeft), 90, 90);
    side(weights.left(), QPointF(x, y + h - c.bottomLeft));
    if (c.bottomLeft != 0.0)
        path.arcTo(QRectF(x, y + h - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft), 180, 90);
    side(weights.bottom(), QPointF(x + w - c.bottomRight, y + h));
    if (c.bottomRight != 0.0)
        path.arcTo(QRectF(x + w - 2 * c.bottomRight, y + h - 2 * c.bottomRight, 2 * c.bottomRight,
                          2 * c.bottomRight), 270, 90);
    side(weights.right(), QPointF(x + w, y + c.topRight));
    if (c.topRight != 0.0)
        path.arcTo(QRectF(x + w - 2 * c.topRight, y, 2 * c.topRight, 2 * c.topRight), 0, 90);
    side(weights.top(), QPointF(x + c.topLeft, y));
    return path;
}

QPainterPath roundedRectOutline(const StyleObject *object)
{
    const QRectF r = rectangleOf(object);
    const IStyleRoundedShape *rounded = castDerivedTo<IStyleRoundedShape>(object);
    const StyleShapeCorners c = rounded != nullptr ? rounded->radiusCorners() : StyleShapeCorners();
    QPainterPath path;
    if (c.topLeft == 0.0 && c.topRight == 0.0 && c.bottomLeft == 0.0 && c.bottomRight == 0.0) {
        path.addRect(r);
        return path;
    }
    return roundedPath(r, limitedCorners(c, r.width(), r.height()), QMarginsF(1, 1, 1, 1));
}

QPointF cornerCut(const QPointF &from, const QPointF &to, double length)
{
    const QPointF d = to - from;
    const double l = std::hypot(d.x(), d.y());
    if (l <= 0.0)
        return from;
    // At most half way to the neighbour, so the cuts from both ends of an edge never overlap.
    return from + d * qMin(length / l, 0.5);
}

QPainterPath polygonOutline(const StylePolygon *polygon)
{
    const int n = polygon->verticeCount();
    const double W = polygon->outerSize().width();
    const double H = polygon->outerSize().height();
    QPainterPath path;
    if (n <= 2 || W <= 0.0 || H <= 0.0)
        return path;
    const double step = M_PI / n;
    const double a0 = polygon->angle() * 0.017453292519943295;
    // Even points are the corners at radius 1, odd points lie between them. cos(step) is the
    // distance from the centre to the middle of an edge, so a star ratio of 1 puts the odd points
    // on the straight edges: for n = 4, at about 0.707.
    const double inner = polygon->starRatio() * std::cos(step);
    QList<QPointF> points(2 * n);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 2 * n; ++i) {
        const double rho = (i % 2 == 0) ? 1.0 : inner;
        points[i] = QPointF(std::cos(i * step + a0) * rho, std::sin(i * step + a0) * rho);
        // The box is taken from the outer corners alone; the inner points do not widen it.
        if (i % 2 != 0)
            continue;
        if (i == 0) {
            minX = maxX = points[i].x();
            minY = maxY = points[i].y();
        } else {
            minX = qMin(minX, points[i].x());
            maxX = qMax(maxX, points[i].x());
            minY = qMin(minY, points[i].y());
            maxY = qMax(maxY, points[i].y());
        }
    }
    const double dx = maxX - minX, dy = maxY - minY;
    if (dx <= 0.0 || dy <= 0.0)
        return path;
    // Stretches the box of the outer corners to the outer size. A triangle at angle 0 spans 1.5 by
    // 1.732, so for 150 x 150 the scales are 100 and about 86.6; a proportional polygon uses 86.6
    // for both and is centred in the size.
    double sx = W / dx, sy = H / dy;
    if (polygon->proportional())
        sx = sy = qMin(sx, sy);
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (QPointF &p : points)
        p = QPointF((p.x() - cx) * sx + W / 2, (p.y() - cy) * sy + H / 2);

    const double r = polygon->cornerRadius();
    const int count = int(points.size());
    if (r <= 0.0) {
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        path.closeSubpath();
        return path;
    }
    double shortest = std::numeric_limits<double>::max();
    for (int j = 0; j < count; ++j) {
        const QPointF d = points[(j + 1) % count] - points[j];
        shortest = qMin(shortest, std::hypot(d.x(), d.y()));
    }
    // One cut length serves the whole outline, at most half its shortest edge. Inner points count
    // as ends too: with a star ratio of 1, a square of side 100 has points 50 apart, so the cut is
    // at most 25.
    const double cut = qMin(r, shortest / 2);
    for (int k = 0; k < count; ++k) {
        const QPointF &prev = points[(k + count - 1) % count];
        const QPointF &cur = points[k];
        const QPointF &next = points[(k + 1) % count];
        const QPointF a = cornerCut(cur, prev, cut);
        if (k == 0)
            path.moveTo(a);
        else
            path.lineTo(a);
        // The corner itself is the control point, so the curve bends towards it without reaching
        // it. At an odd point on a straight edge the curve is straight as well.
        path.quadTo(cur, cornerCut(cur, next, cut));
    }
    path.closeSubpath();
    return path;
}

QPainterPath childOutline(const StyleObject *child)
{
    const StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(
        child, StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance
            | StyleObjectPaintInfo::UpdatePaths);
    const auto *appearance = child->type() == StyleObjectID::ComponentType || info == nullptr
        ? nullptr
        : static_cast<const StyleAppearancePaintInfo *>(info);
    if (appearance == nullptr)
        return QPainterPath();
    // The outline is in the child's coordinates and has to be mapped before it can be combined
    // with those of its siblings.
    return child->localTransform(true).map(appearance->outlinePath);
}

QPainterPath compoundOutline(const StyleCompound *compound)
{
    QPainterPath result;
    bool started = false;
    // Runs from the last child to the first, so the last usable child is the base that Subtract
    // takes the others away from.
    for (int i = compound->childCount() - 1; i >= 0; --i) {
        const StyleShape *shape = castDerivedTo<StyleShape>(compound->getChild(i));
        if (shape == nullptr)
            continue;
        if (int(shape->constraint().getAlign()) != 0 && !shape->isVisible())
            continue;
        const QPainterPath outline = childOutline(shape);
        // The first outline is taken as it is: intersecting it with the empty starting path would
        // leave nothing.
        if (!started) {
            result = outline;
            started = true;
            continue;
        }
        switch (compound->operation()) {
        case StyleCompound::Add: result = result.united(outline); break;
        case StyleCompound::Subtract: result = result.subtracted(outline); break;
        case StyleCompound::Intersect: result = result.intersected(outline); break;
        // Both operands read the old result, as the assignment comes last: the union minus the
        // overlap.
        case StyleCompound::Exclude: result = result.united(outline).subtracted(result.intersected(outline)); break;
        default: break;
        }
    }
    return result;
}

QPainterPath maskOutline(const StyleMask *mask)
{
    QPainterPath result;
    // Only the first clipCount() children shape the mask; the outlines of the visible ones are
    // joined.
    for (int i = mask->clipCount() - 1; i >= 0; --i) {
        const StyleShape *shape = castDerivedTo<StyleShape>(mask->getChild(i));
        if (shape == nullptr || !shape->isVisible())
            continue;
        result = result.united(childOutline(shape));
    }
    return result;
}

QPainterPath shapeOutline(const StyleObject *object)
{
    const StyleObjectID::Type type = object->type();
    if (isRectangleKind(type))
        return roundedRectOutline(object);
    // The casts are used without a null test, so a type number and its class must match. Text,
    // links and components fall to the default here and have an empty outline.
    switch (type) {
    case StyleObjectID::LineType: {
        const StyleLine *line = castDerivedTo<StyleLine>(object);
        QPainterPath path;
        path.moveTo(line->p1());
        path.lineTo(line->p2());
        return path;
    }
    case StyleObjectID::EllipseType: {
        const StyleEllipse *ellipse = castDerivedTo<StyleEllipse>(object);
        QRectF r = ellipse->getRect();
        if (ellipse->proportional()) {
            const double side = qMin(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        QPainterPath path;
        path.addEllipse(r);
        return path;
    }
    case StyleObjectID::PolygonType: return polygonOutline(castDerivedTo<StylePolygon>(object));
    case StyleObjectID::PathType: return castDerivedTo<StylePath>(object)->toPainterPath();
    case StyleObjectID::CompoundType: return compoundOutline(castDerivedTo<StyleCompound>(object));
    case StyleObjectID::MaskType: return maskOutline(castDerivedTo<StyleMask>(object));
    default: return QPainterPath();
    }
}

// Rectangle kinds are outlined side by side so that single sides can be left
// out; free shapes are scaled about their box to stroke inside or outside.
QPainterPath strokeOutline(const StyleObject *object, const StyleShapeStroke &stroke, const QPainterPath &outline,
                           const QPen &pen)
{
    QPainterPathStroker stroker(pen);
    stroker.setCurveThreshold(0.05);
    if (isRectangleKind(object->type())) {
        QRectF r = rectangleOf(object);
        const IStyleRoundedShape *rounded = castDerivedTo<IStyleRoundedShape>(object);
        StyleShapeCorners c = rounded != nullptr ? rounded->radiusCorners() : StyleShapeCorners();
        QMarginsF weights = rounded != nullptr ? rounded->borderStrokeWeights() : QMarginsF();
        // When the side weights are all zero, stroke.width stands in for the four of them. The
        // weights decide which sides are drawn; the thickness comes from the pen.
        if (qAbs(weights.left()) <= TinyWeight && qAbs(weights.top()) <= TinyWeight
            && qAbs(weights.right()) <= TinyWeight && qAbs(weights.bottom()) <= TinyWeight)
            weights = QMarginsF(stroke.width, stroke.width, stroke.width, stroke.width);
        const double p = pen.widthF() / 2;
        double delta = 0.0;
        switch (stroke.alignment) {
        case StyleShapeStroke::Central: break;
        case StyleShapeStroke::Inside:
            r.adjust(p, p, -p, -p);
            delta = -p;
            break;
        case StyleShapeStroke::Outside:
            r.adjust(-p, -p, p, p);
            delta = p;
            break;
        default: r = QRectF(0.0, 0.0, 0.0, 0.0); break;
        }
        auto offset = [delta](double radius) {
            // Radii follow the moved edge: with a pen 4 wide drawn inside, delta is -2, so 10
            // becomes 8 and 1.5 becomes 0. A radius of 0 stays 0, so sharp corners stay sharp
            // outside too.
            return (qAbs(radius) <= TinyWeight || radius + delta <= 0.0) ? 0.0 : radius + delta;
        };
        c.topLeft = offset(c.topLeft);
        c.topRight = offset(c.topRight);
        c.bottomLeft = offset(c.bottomLeft);
        c.bottomRight = offset(c.bottomRight);
        return stroker.createStroke(roundedPath(r, limitedCorners(c, r.width(), r.height()), weights));
    }
    if (outline.isEmpty() || stroke.color.type() == StyleShapeFill::None || stroke.color.isTransparent())
        return QPainterPath();
    const QRectF b = outline.boundingRect();
    // The box moves by half the stroke width, so the stroke lies roughly beside the outline: 100 x
    // 50 with a width of 4 is stroked as 104 x 54 outside and 96 x 46 inside. The floor of 0.001
    // keeps a shape no thicker than the stroke from getting a zero or negative size.
    const double q = stroker.width() / 2;
    switch (stroke.alignment) {
    case StyleShapeStroke::Outside: {
        const QRectF target(b.x() - q, b.y() - q, qMax(0.001, b.width() + 2 * q), qMax(0.001, b.height() + 2 * q));
        return stroker.createStroke(StylePath::scaled(outline, b, target));
    }
    case StyleShapeStroke::Inside: {
        const QRectF target(b.x() + q, b.y() + q, qMax(0.001, b.width() - 2 * q), qMax(0.001, b.height() - 2 * q));
        return stroker.createStroke(StylePath::scaled(outline, b, target));
    }
    default: return stroker.createStroke(outline);
    }
}

} // namespace

void StyleAppearancePaintInfo::createInfo(const StyleObject *object, UpdatePolicy flags)
{
    StyleObjectPaintInfo::createInfo(object, flags);
    const UpdatePolicy all = UpdateGeometry | UpdateAppearance | UpdatePaths;
    // paintPicture() does not compare paths, so its image must go whenever one of these parts is
    // recalculated.
    if (flags & all)
        dropPicture();
    if (!effectImage.isNull() && (flags & all)) {
        effectImage = QImage();
        effectRect = QRectF(0.0, 0.0, 0.0, 0.0);
    }
    if (flags.testFlag(UpdatePaths))
        outlinePath = shapeOutline(object);
    const StyleObjectID::Type type = object->type();
    if (flags.testFlag(UpdateGeometry) && (type == StyleObjectID::CompoundType || type == StyleObjectID::PathType)) {
        // Their rectangles are the outline's box.
        if (!flags.testFlag(UpdatePaths) && !validFlags.testFlag(UpdatePaths)) {
            // The box is needed now although no paths were asked for, so the outline is built
            // early.
            outlinePath = shapeOutline(object);
            validFlags |= UpdatePaths;
        }
        // contentRect stays the bare box of the outline; only boundingRect is handed to the
        // stroke.
        contentRect = boundingRect = outlinePath.boundingRect();
        if (const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object))
            appearance->getStroke().addToRect(boundingRect);
    }
    if (!(flags & (UpdateAppearance | UpdatePaths)))
        return;
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    if (appearance == nullptr)
        return;
    if (flags.testFlag(UpdateAppearance)) {
        // toBrushQt() is given the content size, so the rectangles have to be settled first.
        brush = appearance->getFill().toBrushQt(contentRect.size(), object->tree());
        pen = appearance->getStroke().toPenQt(object->tree());
    }
    // The stroke depends on the pen and on the outline, so a change of either rebuilds it, after
    // both are set.
    if (flags & (UpdateAppearance | UpdatePaths))
        strokePath = strokeOutline(object, appearance->getStroke(), outlinePath, pen);
}

void StyleAppearancePaintInfo::paint(QPainter *painter, const QRegion &) const
{
    if (brush.style() == Qt::NoBrush && pen.style() == Qt::NoPen)
        return;
    if (!paintPicture(painter))
        fillAndStroke(painter);
}

void StyleAppearancePaintInfo::dropPicture()
{
    picture = Picture();
}

bool StyleAppearancePaintInfo::paintPicture(QPainter *painter) const
{
    // Larger pictures would cost more memory than their repaint saves.
    constexpr qint64 MaxPicturePixels = 512 * 512;
    const QPaintEngine *engine = painter->paintEngine();
    const QTransform device = painter->deviceTransform();
    // Only a raster device gives the same pixels from an image; an opacity
    // or another composition would blend fill and stroke differently, and a
    // texture is anchored to the painter's brush origin.
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale
        || !qFuzzyCompare(painter->opacity(), 1.0) || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || brush.style() == Qt::TexturePattern || !device.isInvertible())
        return false;
    // The whole-pixel part of the position is split off: dx 10.25 gives fx 10 and 0.25 in local,
    // and -0.5 gives -1 and 0.5. Moving by whole pixels leaves local unchanged, so the stored
    // image can be used again.
    const double fx = std::floor(device.dx());
    const double fy = std::floor(device.dy());
    const QTransform local(device.m11(), 0.0, 0.0, device.m22(), device.dx() - fx, device.dy() - fy);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    if (picture.image.isNull() || picture.transform != local || picture.antialiased != antialiased
        || picture.brush != brush || picture.pen != pen) {
        QRectF area;
        if (brush.style() != Qt::NoBrush)
            area = outlinePath.controlPointRect();
        if (pen.style() != Qt::NoPen)
            area |= strokePath.controlPointRect();
        const QRect pixels = local.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1);
        // The product is taken in 64 bits, as a large scale could overflow int. On refusal the old
        // image is freed and paint() draws directly.
        if (area.isEmpty() || qint64(pixels.width()) * pixels.height() > MaxPicturePixels) {
            picture = Picture();
            return false;
        }
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        // Applied after local, the shift puts the top left of pixels at (0, 0) of the image.
        p.setTransform(local * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        fillAndStroke(&p);
        // The painter must let go of the image before it is moved into the cache.
        p.end();
        picture = Picture{ std::move(image), pixels.topLeft(), local, brush, pen, antialiased };
    }
    // Drawn in device pixels, whatever the device's pixel ratio.
    painter->save();
    // device is the world transform followed by the rest of the mapping. Its inverse times the
    // world transform undoes that rest, so the image is placed without scaling.
    painter->setTransform(device.inverted() * painter->worldTransform());
    painter->drawImage(QPoint(int(fx) + picture.offset.x(), int(fy) + picture.offset.y()), picture.image);
    painter->restore();
    return true;
}

void StyleAppearancePaintInfo::fillAndStroke(QPainter *painter) const
{
    if (brush.style() != Qt::NoBrush) {
        if (brush.style() == Qt::TexturePattern) {
            // The texture moves with the object.
            painter->save();
            painter->setBrushOrigin(boundingRect.topLeft());
            painter->fillPath(outlinePath, brush);
            painter->restore();
        } else {
            painter->fillPath(outlinePath, brush);
        }
    }
    // strokePath is already the shape of the stroke, so it is filled with the pen's brush, on top
    // of the fill; drawing it with the pen would outline the outline.
    if (pen.style() != Qt::NoPen)
        painter->fillPath(strokePath, pen.brush());
}

void StyleArtboardPaintInfo::createInfo(const StyleObject *object, UpdatePolicy flags)
{
    // Goes straight to the base class, not to StyleAppearancePaintInfo, so the picture has to be
    // dropped here as well.
    StyleObjectPaintInfo::createInfo(object, flags);
    dropPicture();
    const StyleArtboard *artboard = castDerivedTo<StyleArtboard>(object);
    // A workspace gets its rectangles from the base call and nothing more.
    if (artboard == nullptr || artboard->isWorkspace())
        return;
    const QRectF r(0.0, 0.0, artboard->width(), artboard->height());
    if (flags.testFlag(UpdateAppearance)) {
        brush = artboard->getFill().toBrushQt(r.size(), object->tree());
        pen = artboard->getStroke().toPenQt(object->tree());
    }
    if (flags.testFlag(UpdatePaths)) {
        outlinePath = QPainterPath();
        outlinePath.addRect(r);
        strokePath = strokeOutline(object, artboard->getStroke(), outlinePath, pen);
    }
}

} // namespace kx
