// SPDX-License-Identifier: MIT
#include "styleobjectpainter.h"

#include "styleanimationengine.h"
#include "stylebasicshapes.h"
#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "styleobject.h"
#include "styleobjectlink.h"
#include "styleobjectpaintinfo.h"
#include "styleobjecttree.h"
#include "stylepathshapes.h"
#include "styleshadow.h"
#include "styleshapecontainer.h"
#include "styleshapeeffects.h"
#include "styleshapeobject.h"
#include "styletext.h"

#include <QtGui/qpainter.h>
#include <QtGui/qregion.h>

#include <cmath>

namespace kx
{

namespace
{

// Turns a tree of design objects into QPainter calls. paint() refreshes an object's cached paint
// info and picks the route by type: artboards and components have their own, the rest try the
// shadow route and then paintObject, which casts and hands on to the method for the kind. Leaf
// kinds end in paintLeaf; groups, states, grids and masks end in paintFramed, whose children go
// through paintChildList and from there back into paint(). Opacity, composition and padding shifts
// are left on the painter, so whoever calls in a loop must save and restore around each object.
// Shadows are kept in the object's paint info between paints.
const StyleObjectPaintInfo::UpdatePolicy everything = StyleObjectPaintInfo::UpdateGeometry
    | StyleObjectPaintInfo::UpdateAppearance | StyleObjectPaintInfo::UpdatePaths;

// Host code reached from a virtual paint may have deleted the object.
bool stillHeld(const StyleObjectTree *tree, const StyleObject *object)
{
    // The tree comes as its own argument because a deleted object could not be asked for it.
    // Callers therefore read object->tree() before they paint. A null tree answers false, so an
    // object outside any tree counts as gone.
    return tree != nullptr && tree->holdsObject(object);
}

// The list is a separate copy of the pointers, empty for an object that is no container.
QList<StyleObject *> childrenOf(const StyleObject *object)
{
    QList<StyleObject *> children;
    const IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(object);
    if (container == nullptr)
        return children;
    const int count = container->childCount();
    children.reserve(count);
    for (int i = 0; i < count; ++i)
        children.append(container->getChild(i));
    return children;
}

// Rounded half away from zero; false when the value cannot be an image side.
bool imageSide(double value, int &side)
{
    // The range is checked before the conversion to int, since converting NaN or an oversized
    // double is undefined.
    if (!std::isfinite(value) || value < 0.0 || value > double(MaximumShadowSide))
        return false;
    side = int(std::round(value));
    // A side of 0.4 rounds to 0 and is refused, 0.5 rounds to 1 and passes. `side` is written even
    // when the answer is false, so callers may use it only after true.
    return side > 0;
}

// The integer part of an offset that fits the shadow's limits; larger
// offsets give no shadow.
bool shadowOffset(double value, int &offset)
{
    if (!std::isfinite(value) || std::abs(value) > double(MaximumShadowSide))
        return false;
    // Truncates toward zero, unlike imageSide: 2.7 gives 2 and -2.7 gives -2.
    offset = int(value);
    return true;
}

} // namespace

// The tree is neither owned nor consulted while painting: the paint methods ask each object for
// its own tree, and this pointer only answers tree().
StyleObjectPainter::StyleObjectPainter(const IStyleObjectTree *tree)
    : m_tree(tree)
{ }

StyleObjectPainter::~StyleObjectPainter() = default;

void StyleObjectPainter::paint(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    if (painter == nullptr || object == nullptr)
        return;
    // Done before the dispatch because paintComponent only fetches its info with getInfo and gives
    // up when there is none.
    StyleObjectPaintInfo::ensureInfo(object, everything);
    switch (object->type()) {
    case StyleObjectID::ArtboardsType: paintArtboards(painter, object, region); return;
    case StyleObjectID::RootType:
        // The root has nothing of its own to paint here; it stands for the artboards of its tree.
        if (StyleObjectTree *tree = object->tree())
            paintArtboards(painter, tree->getArtboards(), region);
        return;
    // A component goes past the shadow step. Its states come back through paint() and take that
    // step themselves.
    case StyleObjectID::ComponentType: paintComponent(painter, castDerivedTo<StyleComponent>(object), region); return;
    default:
        // True means that the object has been dealt with, shadow and all, so painting it again
        // would double it.
        if (!paintShapeWithEffects(painter, object, region))
            paintObject(painter, object, region);
        return;
    }
}

void StyleObjectPainter::paintObject(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    if (painter == nullptr || object == nullptr)
        return;
    switch (object->type()) {
    case StyleObjectID::LinkType: paintLink(painter, castDerivedTo<StyleObjectLink>(object), region); break;
    case StyleObjectID::ComponentStateType:
        paintComponentState(painter, castDerivedTo<StyleComponentState>(object), region);
        break;
    case StyleObjectID::ArtboardType: paintArtboard(painter, castDerivedTo<StyleArtboard>(object), region); break;
    case StyleObjectID::RectType: paintRect(painter, castDerivedTo<StyleRect>(object), region); break;
    case StyleObjectID::LineType: paintLine(painter, castDerivedTo<StyleLine>(object), region); break;
    case StyleObjectID::EllipseType: paintEllipse(painter, castDerivedTo<StyleEllipse>(object), region); break;
    case StyleObjectID::PolygonType: paintPolygon(painter, castDerivedTo<StylePolygon>(object), region); break;
    case StyleObjectID::PathType: paintPath(painter, castDerivedTo<StylePath>(object), region); break;
    case StyleObjectID::TextType: paintText(painter, castDerivedTo<StyleText>(object), region); break;
    case StyleObjectID::GroupType: paintGroup(painter, castDerivedTo<StyleGroup>(object), region); break;
    case StyleObjectID::CompoundType: paintCompound(painter, castDerivedTo<StyleCompound>(object), region); break;
    case StyleObjectID::GridType: paintGrid(painter, castDerivedTo<StyleGrid>(object), region); break;
    case StyleObjectID::MaskType: paintMask(painter, castDerivedTo<StyleMask>(object), region); break;
    // Components and the artboards container also land here and paint nothing: paint() handles
    // them before it gets to this method.
    default: break;
    }
}

void StyleObjectPainter::beginPaint(QPainter *painter, const IStyleShapeAppearance *appearance) const
{
    if (painter == nullptr || appearance == nullptr)
        return;
    const double opacity = appearance->opacity();
    // Multiplying lets opacities nest: a child at 0.5 inside a group at 0.5 is painted at 0.25. A
    // value that is not finite hides the object.
    painter->setOpacity(painter->opacity() * (std::isfinite(opacity) ? qBound(0.0, opacity, 1.0) : 0.0));
    QPainter::CompositionMode mode;
    // `mode` has no initial value and is read only when the conversion reports success.
    if (StyleShapeObject::compositionModeQt(appearance->composition(), &mode))
        painter->setCompositionMode(mode);
}

// Touches neither argument, which is why paintFramed and paintLink can pass a null appearance once
// the object is gone.
void StyleObjectPainter::endPaint(QPainter *, const IStyleShapeAppearance *) const
{ }

void StyleObjectPainter::paintLeaf(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    if (object == nullptr)
        return;
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    // Has to precede the info's paint, as QPainter applies opacity and composition only to what is
    // drawn afterwards.
    beginPaint(painter, appearance);
    // Brought up to date here too: derived painters call this directly.
    if (const StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(object, everything))
        info->paint(painter, region);
    endPaint(painter, appearance);
}

// The leaf kinds differ in their cached paint info, not here, so each typed method simply forwards
// to paintLeaf.
void StyleObjectPainter::paintRect(QPainter *painter, const StyleRect *rect, const QRegion &region) const
{
    paintLeaf(painter, rect, region);
}

void StyleObjectPainter::paintLine(QPainter *painter, const StyleLine *line, const QRegion &region) const
{
    paintLeaf(painter, line, region);
}

void StyleObjectPainter::paintEllipse(QPainter *painter, const StyleEllipse *ellipse, const QRegion &region) const
{
    paintLeaf(painter, ellipse, region);
}

void StyleObjectPainter::paintPolygon(QPainter *painter, const StylePolygon *polygon, const QRegion &region) const
{
    paintLeaf(painter, polygon, region);
}

void StyleObjectPainter::paintPath(QPainter *painter, const StylePath *path, const QRegion &region) const
{
    paintLeaf(painter, path, region);
}

void StyleObjectPainter::paintText(QPainter *painter, const StyleText *text, const QRegion &region) const
{
    paintLeaf(painter, text, region);
}

// A compound takes the leaf route: its paint info draws it as a whole and no children are walked
// here.
void StyleObjectPainter::paintCompound(QPainter *painter, const StyleCompound *compound, const QRegion &region) const
{
    paintLeaf(painter, compound, region);
}

void StyleObjectPainter::paintFramed(QPainter *painter, const StyleObject *object, const QRegion &region) const
{
    if (object == nullptr)
        return;
    // Tree and type are read up front, because after the first child is painted the object may no
    // longer exist.
    const StyleObjectTree *tree = object->tree();
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(object);
    const StyleObjectID::Type type = object->type();
    beginPaint(painter, appearance);
    // A mask's outline is its clip, not a background.
    if (type != StyleObjectID::MaskType) {
        if (const StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(object, everything))
            info->paint(painter, region);
    }
    const bool clips = frame != nullptr && frame->hasClipping();
    if (clips) {
        // This save covers the clip and also the padding shift below. Without clipping there is no
        // save here, and the shift stays on the painter until the caller restores it.
        painter->save();
        // Set before the padding shift, so contentRect is taken in the object's own coordinates.
        // Intersecting keeps the clips of outer frames in force.
        painter->setClipRect(object->contentRect(), Qt::IntersectClip);
    }
    QRegion inner = region;
    const StyleShapePaddings &p = frame != nullptr ? frame->paddings() : emptyPaddings();
    if (p.left != 0.0 || p.top != 0.0 || p.right != 0.0 || p.bottom != 0.0) {
        // Only left and top move the children, by whole units: 3.7 becomes 3 and -3.7 becomes -3.
        // The bounds keep the conversion within int, and a value that is not finite counts as 0.
        const int left = std::isfinite(p.left) ? int(qBound(-1e6, p.left, 1e6)) : 0;
        const int top = std::isfinite(p.top) ? int(qBound(-1e6, p.top, 1e6)) : 0;
        painter->translate(left, top);
        // The region moves against the painter to keep describing the same pixels: with a left
        // padding of 4, a region starting at x 10 starts at 6 for the children.
        inner.translate(-left, -top);
    }

    switch (type) {
    case StyleObjectID::GridType: {
        const StyleGrid *grid = castDerivedTo<StyleGrid>(object);
        const QRectF cell = grid->cellRect();
        const int columns = grid->columns();
        const int rows = grid->rows();
        // The distance between the origins of neighbouring cells: a width of 20 with a padding of
        // 4 puts columns at 0, 24 and 48.
        const double stepX = cell.width() + grid->gridPaddingX();
        const double stepY = cell.height() + grid->gridPaddingY();
        // Everything the loops need is copied out of the grid beforehand, since painting one cell
        // may delete the grid.
        const QList<StyleObject *> children = grid->children();
        // Every cell repeats all children.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Leaves only the inner loop; each later row then stops at its first column by the
                // same check.
                if (!stillHeld(tree, object))
                    break;
                const QPointF offset(stepX * column, stepY * row);
                const QRect cellRect = cell.translated(offset).toRect();
                // The region of the cell is moved back to the first cell's place, where the
                // children have their coordinates. Regions hold whole numbers, so the offset is
                // rounded here, 10.5 to 11, while the painter below moves by the exact 10.5.
                const QRegion cellRegion = inner.intersected(cellRect).translated(-offset.toPoint());
                if (cellRegion.isEmpty())
                    continue;
                painter->save();
                painter->translate(offset);
                paintChildList(painter, tree, children, cellRegion);
                painter->restore();
            }
        }
        break;
    }
    case StyleObjectID::MaskType: {
        const StyleMask *mask = castDerivedTo<StyleMask>(object);
        // Refreshed here because the background step, which does this for the other kinds, is
        // skipped for masks, and the outline path below must be current.
        StyleObjectPaintInfo::ensureInfo(mask, everything);
        if (const StyleAppearancePaintInfo *info = StyleAppearancePaintInfo::getAppearanceInfo(mask))
            painter->setClipPath(info->outlinePath, Qt::IntersectClip);
        paintChildList(painter, tree, mask->content(), inner);
        break;
    }
    default: paintChildList(painter, tree, childrenOf(object), inner); break;
    }

    // Tests the local flag rather than asking the frame again, so save and restore stay paired
    // even if the object was deleted meanwhile.
    if (clips)
        painter->restore();
    // The appearance is only handed on, never read: the object may be gone.
    endPaint(painter, stillHeld(tree, object) ? appearance : nullptr);
}

void StyleObjectPainter::paintGroup(QPainter *painter, const StyleGroup *group, const QRegion &region) const
{
    paintFramed(painter, group, region);
}

void StyleObjectPainter::paintComponentState(QPainter *painter, const StyleComponentState *state,
                                             const QRegion &region) const
{
    paintFramed(painter, state, region);
}

void StyleObjectPainter::paintGrid(QPainter *painter, const StyleGrid *grid, const QRegion &region) const
{
    paintFramed(painter, grid, region);
}

void StyleObjectPainter::paintMask(QPainter *painter, const StyleMask *mask, const QRegion &region) const
{
    paintFramed(painter, mask, region);
}

void StyleObjectPainter::paintLink(QPainter *painter, const StyleObjectLink *link, const QRegion &region) const
{
    if (link == nullptr)
        return;
    const StyleObjectTree *tree = link->tree();
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(link);
    beginPaint(painter, appearance);
    if (const StyleShape *source = link->source()) {
        // A source without children is painted directly, through paint() and so with its shadow.
        // For a container the link's own children are painted instead of the source's. A link
        // without a source paints nothing.
        if (castDerivedTo<IStyleObjectContainer>(source) == nullptr)
            paint(painter, source, region);
        else
            paintChildList(painter, tree, childrenOf(link), region);
    }
    endPaint(painter, stillHeld(tree, link) ? appearance : nullptr);
}

void StyleObjectPainter::paintArtboards(QPainter *painter, const StyleObject *artboards, const QRegion &region) const
{
    if (artboards != nullptr)
        paintChildList(painter, artboards->tree(), childrenOf(artboards), region);
}

void StyleObjectPainter::paintArtboard(QPainter *painter, const StyleArtboard *artboard, const QRegion &region) const
{
    if (artboard == nullptr)
        return;
    // The artboard's background goes first, beneath its children. No beginPaint is called, so the
    // painter's opacity and composition pass to the children unchanged.
    if (const StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(artboard, everything))
        info->paint(painter, region);
    paintChildList(painter, artboard->tree(), artboard->children(), region);
}

void StyleObjectPainter::paintChildren(QPainter *painter, const QList<StyleObject *> &children,
                                       const QRegion &region) const
{
    // The first child that is not null supplies the tree for the whole list. Children of another
    // tree would fail the held check and be skipped, and a list of nulls paints nothing.
    const StyleObjectTree *tree = nullptr;
    for (const StyleObject *child : children) {
        if (child != nullptr) {
            tree = child->tree();
            break;
        }
    }
    paintChildList(painter, tree, children, region);
}

void StyleObjectPainter::paintChildList(QPainter *painter, const StyleObjectTree *tree,
                                        const QList<StyleObject *> &children, const QRegion &region) const
{
    // A copy, and every child looked up before it is painted: a child's
    // paint may reach host code that changes or deletes its siblings.
    const QList<StyleObject *> list = children;
    // The index is signed, so an empty list starts at -1 and the loop does not run.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const StyleObject *child = list.at(i);
        // The order matters: the type may be read only after the tree has confirmed that the child
        // still exists.
        if (child == nullptr || !stillHeld(tree, child) || child->type() == StyleObjectID::ComponentsType)
            continue;
        // Relies on the order of the type values: those below ComponentType are not asked for
        // visibility.
        if (child->type() >= StyleObjectID::ComponentType) {
            const StyleShape *shape = castDerivedTo<StyleShape>(child);
            if (shape != nullptr && !shape->isVisible())
                continue;
        }
        const QTransform transform = child->localTransform(true);
        // Bounding and content rectangles are united and rounded outward, so a child is not
        // skipped for a fraction of a pixel at its edge.
        const QRect area = transform.mapRect(child->boundingRect() | child->contentRect()).toAlignedRect();
        const QRegion shown = region.intersected(area);
        if (shown.isEmpty())
            continue;
        QRegion childRegion;
        // Brings the region into the child's coordinates. A child moved by (30,10) and shown at
        // (30,10) with size 20x20 gets the region (0,0) 20x20. A transform that cannot be
        // inverted, such as a scale of zero, falls back to undoing the translation alone.
        if (transform.isInvertible())
            childRegion = transform.inverted().map(shown);
        else
            childRegion = shown.translated(-int(transform.dx()), -int(transform.dy()));
        if (childRegion.isEmpty())
            continue;
        // This pair is what removes the opacity, composition, clip and padding shift that painting
        // the child leaves behind, before its next sibling.
        painter->save();
        // `true` combines the transform with the parent's instead of replacing it.
        painter->setTransform(transform, true);
        paint(painter, child, childRegion);
        painter->restore();
    }
}

void StyleObjectPainter::paintComponent(QPainter *painter, const StyleComponent *component,
                                        const QRegion &region) const
{
    if (painter == nullptr || component == nullptr)
        return;
    const StyleObjectTree *tree = component->tree();
    // The cast is unchecked and relies on a component's info being a StyleComponentPaintInfo.
    auto *info = static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(component));
    if (info == nullptr)
        return;
    info->paint(painter, region);
    if (info->animation == nullptr) {
        if (const StyleComponentState *state = component->activeState())
            paint(painter, state, region);
    } else {
        // Read before anything is painted: host code may end the animation.
        const double alpha = info->animation->currentAlpha();
        const int previous = static_cast<const StyleComponentAnimation *>(info->animation)->previousStateIndex();
        // Each state under its own save, so that the paddings, opacity and
        // composition one state leaves on the painter do not reach the other.
        painter->save();
        // Alpha runs toward the new state. At 0.5 the old state is painted at 0.75 and the new one
        // over it at 0.5, so a pixel opaque in both reaches 0.5 + 0.5 * 0.75 = 0.875, where a
        // linear fade would dip to 0.75.
        painter->setOpacity(1.0 - alpha * alpha);
        if (const StyleComponentState *from = component->getState(previous)) {
            painter->save();
            paint(painter, from, region);
            painter->restore();
        }
        // Painting the old state may have deleted the component, so the active state is asked for
        // only after this check.
        if (stillHeld(tree, component)) {
            painter->setOpacity(alpha);
            if (const StyleComponentState *to = component->activeState()) {
                painter->save();
                paint(painter, to, region);
                painter->restore();
            }
        }
        painter->restore();
    }
    if (!stillHeld(tree, component))
        return;
    // Looked up again: the paint may have dropped the cache.
    if (auto *now = static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(component)))
        now->lastStateIndex = component->activeStateIndex();
}

bool StyleObjectPainter::paintShapeWithEffects(QPainter *painter, const StyleObject *object,
                                               const QRegion &region) const
{
    if (painter == nullptr || object == nullptr)
        return false;
    const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    // The empty check must come before first() below, which needs a list with at least one entry.
    if (appearance == nullptr || appearance->effects().isEmpty())
        return false;
    // Only the first effect is drawn, as a shadow behind the object.
    const auto *effect = dynamic_cast<const StyleShapeShadow *>(appearance->effects().effects().first());
    StyleAppearancePaintInfo *info = StyleAppearancePaintInfo::getAppearanceInfo(object);
    // An effect of another kind leaves the cast null; false then sends paint() on to paint the
    // object plainly.
    if (effect == nullptr || info == nullptr)
        return false;
    const StyleObjectTree *tree = object->tree();
    StyleObjectPaintInfo::ensureInfo(object, everything);

    // The image doubles as the cache flag: a null one is built now, a filled one is reused. When
    // no shadow can be made it stays null, and the next paint tries again.
    if (info->effectImage.isNull()) {
        const QRectF rect = object->unitedRect();
        // Copied now: the silhouette's paint may reach host code.
        const double blurRadius = effect->blurRadius;
        const QPointF offset = effect->offset;
        const QRectF target = effect->effectRect(rect);
        const QColor color = effect->color.toBrushQt(rect.size(), object->tree()).color();

        QImage silhouette;
        int width = 0;
        int height = 0;
        // imageSide fills width and height before the product is formed, and the product is taken
        // in 64 bits so that it cannot overflow int.
        if (imageSide(rect.width(), width) && imageSide(rect.height(), height)
            && qint64(width) * height <= MaximumShadowPixels) {
            silhouette = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
            if (!silhouette.isNull()) {
                silhouette.setDevicePixelRatio(1.0);
                // A new QImage holds undefined pixels; without the fill they would show up in the
                // silhouette.
                silhouette.fill(Qt::transparent);
                QPainter p(&silhouette);
                p.setRenderHints(painter->renderHints());
                // Moves the rectangle's corner to the image's origin: a rect at (-5,3) is shifted
                // by (5,-3).
                p.translate(-rect.x(), -rect.y());
                // paintObject rather than paint, which would come back into this method while the
                // image is still null and recurse without end. `p` ends with this block, before
                // the image is read.
                paintObject(&p, object, QRegion(rect.toAlignedRect()));
            }
        }
        // True although nothing was drawn: false would make paint() go on to paintObject with a
        // deleted object.
        if (!stillHeld(tree, object))
            return true;
        int blur = 0;
        // Negative or non-finite radii mean no blur, and 1.5 rounds to 2. An oversized radius is
        // replaced before the conversion to int, by a value that still exceeds the limit.
        if (std::isfinite(blurRadius) && blurRadius > 0.0)
            blur = blurRadius > double(MaximumShadowSide) ? MaximumShadowSide + 1 : int(std::round(blurRadius));
        int dx = 0;
        int dy = 0;
        QImage shadow;
        // When the silhouette or an offset is unusable the shadow stays null; drawImage ignores a
        // null image, so just the object appears.
        if (!silhouette.isNull() && shadowOffset(offset.x(), dx) && shadowOffset(offset.y(), dy))
            shadow = kx_generateShadow(silhouette, dx, dy, blur, color);
        // The paint may have dropped the cache and made another.
        info = StyleAppearancePaintInfo::getAppearanceInfo(object);
        if (info == nullptr)
            return true;
        info->effectImage = shadow;
        info->effectRect = target;
    }

    // The shadow goes first so that it lies behind. The object's own opacity is already in the
    // silhouette and has not yet been applied to this painter.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(info->effectRect, info->effectImage, QRectF(info->effectImage.rect()));
    painter->restore();
    // A second pair, so that the object's opacity and composition do not remain on the caller's
    // painter.
    painter->save();
    paintObject(painter, object, region);
    painter->restore();
    return true;
}

QRectF StyleObjectPainter::updateRect(const StyleObject *object)
{
    if (object == nullptr)
        return QRectF();
    // A state is answered for by its parent, since during a fade a change touches more than that
    // one state.
    if (object->type() == StyleObjectID::ComponentStateType && object->parentObject() != nullptr)
        object = object->parentObject();
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object)) {
        if (component->activeState() == nullptr)
            return QRectF();
    }
    QRectF rect = object->unitedRect();
    if (const IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object)) {
        // Considers the first effect alone, like paintShapeWithEffects. It is applied in the
        // object's own coordinates, before the mapping, so the shadow is scaled and turned along
        // with the object.
        if (!appearance->effects().isEmpty())
            rect = appearance->effects().effects().first()->effectRect(rect);
    }
    // mapRect gives the upright rectangle around the result: a 10x10 square turned by 45 degrees
    // answers about 14.1x14.1.
    return object->screenTransform(StyleObjectID()).mapRect(rect);
}

} // namespace kx
