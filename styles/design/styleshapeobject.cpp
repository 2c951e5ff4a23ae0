// SPDX-License-Identifier: MIT
#include "styleshapeobject.h"

#include "styleobjecttheme.h"
#include "styleobjecttree.h"

namespace kx
{

StyleShapeObject::StyleShapeObject(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleShape(tree, type)
{ }

StyleShapeObject::~StyleShapeObject()
{
    // The tree finalizes before it deletes, which already forgets the
    // listener; a shape deleted another way must not stay listed either.
    if (tree() != nullptr)
        tree()->getTheme()->removeListener(this);
}

IStyleShapeAppearance::Composition StyleShapeObject::composition() const
{
    return m_composition;
}

void StyleShapeObject::setComposition(Composition composition)
{
    if (composition == m_composition)
        return;
    changing(CompositionProperty);
    m_composition = composition;
    changed(CompositionProperty, true);
}

double StyleShapeObject::opacity() const
{
    return m_opacity;
}

void StyleShapeObject::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    changing(OpacityProperty);
    m_opacity = opacity;
    changed(OpacityProperty, true);
}

const StyleShapeFill &StyleShapeObject::getFill() const
{
    return m_fill;
}

void StyleShapeObject::setFill(const StyleShapeFill &fill)
{
    if (fill == m_fill)
        return;
    changing(FillProperty);
    m_fill = fill;
    ensureThemeLink();
    changed(FillProperty, true);
}

const StyleShapeStroke &StyleShapeObject::getStroke() const
{
    return m_stroke;
}

void StyleShapeObject::setStroke(const StyleShapeStroke &stroke)
{
    if (stroke == m_stroke)
        return;
    changing(StrokeProperty);
    m_stroke = stroke;
    ensureThemeLink();
    changed(StrokeProperty, true);
}

const StyleShapeEffects &StyleShapeObject::effects() const
{
    return m_effects;
}

void StyleShapeObject::setEffects(const StyleShapeEffects &effects)
{
    if (effects == m_effects)
        return;
    changing(EffectsProperty);
    m_effects = effects;
    changed(EffectsProperty, true);
}

void StyleShapeObject::ensureThemeLink()
{
    // A finalized shape is on its way out of the tree: listing it again would
    // leave the theme a pointer to a deleted object.
    if (tree() != nullptr && !isFinalized())
        tree()->getTheme()->ensureLink(this);
}

bool StyleShapeObject::hasResourceLinked() const
{
    return !m_stroke.resourceLinks().isEmpty() || !m_fill.resourceLinks().isEmpty();
}

QList<QUuid> StyleShapeObject::resourceLinks() const
{
    return m_stroke.resourceLinks() + m_fill.resourceLinks();
}

void StyleShapeObject::clearResourceLinked(const QUuid &uuid)
{
    // Both are unlinked: a stroke left on a removed colour would lose its
    // colour once the theme forgets it. One report for both, so that nothing
    // touches the shape after the tree has heard of the change.
    StyleObjectProperty properties = NoProperty;
    StyleShapeFill fill = m_fill;
    if (fill.isLinkedTo(uuid)) {
        fill.clearLink(tree(), uuid);
        if (fill != m_fill)
            properties |= FillProperty;
    }
    StyleShapeStroke stroke = m_stroke;
    if (stroke.isLinkedTo(uuid)) {
        stroke.clearLink(tree(), uuid);
        if (stroke != m_stroke)
            properties |= StrokeProperty;
    }
    if (properties == NoProperty)
        return;
    changing(properties);
    m_fill = fill;
    m_stroke = stroke;
    ensureThemeLink();
    changed(properties, true);
}

void StyleShapeObject::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShape::assign(source, properties);
    // Like the shape's own part, only an object of the same kind (and so of
    // the same class) is copied. Not through the casts: they do not count
    // links as shape objects, though links are built on them.
    if (source == nullptr || source == this || source->type() != type())
        return;
    const StyleShapeObject *shape = static_cast<const StyleShapeObject *>(source);
    if (properties & CompositionProperty)
        m_composition = shape->m_composition;
    if (properties & OpacityProperty)
        m_opacity = shape->m_opacity;
    if (properties & FillProperty)
        m_fill = shape->m_fill;
    if (properties & StrokeProperty)
        m_stroke = shape->m_stroke;
    if (properties & EffectsProperty)
        m_effects = shape->m_effects;
    if (properties & (FillProperty | StrokeProperty))
        ensureThemeLink();
}

bool StyleShapeObject::isEqual(const StyleObject *other) const
{
    if (!StyleShape::isEqual(other))
        return false;
    // The base has checked that the other object is of this one's kind.
    const StyleShapeObject *shape = static_cast<const StyleShapeObject *>(other);
    return m_composition == shape->m_composition && m_opacity == shape->m_opacity
        && m_fill == shape->m_fill && m_stroke == shape->m_stroke && m_effects == shape->m_effects;
}

QRectF StyleShapeObject::strokedRect(const QRectF &content) const
{
    QRectF bounds = content;
    getStroke().addToRect(bounds);
    return bounds;
}

bool StyleShapeObject::compositionModeQt(Composition composition, QPainter::CompositionMode *mode)
{
    static const QPainter::CompositionMode modes[] = {
        QPainter::CompositionMode_SourceOver, QPainter::CompositionMode_SourceOver,
        QPainter::CompositionMode_Plus,       QPainter::CompositionMode_Multiply,
        QPainter::CompositionMode_Screen,     QPainter::CompositionMode_Overlay,
        QPainter::CompositionMode_Darken,     QPainter::CompositionMode_Lighten,
        QPainter::CompositionMode_ColorDodge, QPainter::CompositionMode_ColorBurn,
        QPainter::CompositionMode_HardLight,  QPainter::CompositionMode_SoftLight,
        QPainter::CompositionMode_Difference, QPainter::CompositionMode_Exclusion,
    };
    constexpr int named = int(sizeof(modes) / sizeof(modes[0]));
    if (composition == CompositionDefault)
        return false;
    if (mode == nullptr)
        return true;
    if (composition > 0 && composition < named)
        *mode = modes[composition];
    else if (composition >= named && composition <= 17)
        *mode = QPainter::CompositionMode_Plus;
    else
        *mode = QPainter::CompositionMode_SourceOver;
    return true;
}

StyleShapeRoundedObject::StyleShapeRoundedObject(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleShapeObject(tree, type)
    , m_borderStrokeWeights(0.0, 0.0, 0.0, 0.0)
{ }

StyleShapeRoundedObject::~StyleShapeRoundedObject() = default;

const StyleShapeCorners &StyleShapeRoundedObject::radiusCorners() const
{
    return m_radiusCorners;
}

void StyleShapeRoundedObject::setRadiusCorners(const StyleShapeCorners &corners)
{
    if (corners == m_radiusCorners)
        return;
    changing(RadiusCornersProperty);
    m_radiusCorners = corners;
    changed(RadiusCornersProperty, true);
}

const QMarginsF &StyleShapeRoundedObject::borderStrokeWeights() const
{
    return m_borderStrokeWeights;
}

void StyleShapeRoundedObject::setBorderStrokeWeights(const QMarginsF &weights)
{
    if (qFuzzyCompare(weights, m_borderStrokeWeights))
        return;
    changing(BorderStrokeWeightsProperty);
    m_borderStrokeWeights = weights;
    changed(BorderStrokeWeightsProperty, true);
}

void StyleShapeRoundedObject::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    if (source == nullptr || source == this || source->type() != type())
        return;
    const StyleShapeRoundedObject *shape = static_cast<const StyleShapeRoundedObject *>(source);
    if (properties & RadiusCornersProperty)
        m_radiusCorners = shape->m_radiusCorners;
    if (properties & BorderStrokeWeightsProperty)
        m_borderStrokeWeights = shape->m_borderStrokeWeights;
}

bool StyleShapeRoundedObject::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const StyleShapeRoundedObject *shape = static_cast<const StyleShapeRoundedObject *>(other);
    return m_radiusCorners == shape->m_radiusCorners
        && qFuzzyCompare(m_borderStrokeWeights, shape->m_borderStrokeWeights);
}

} // namespace kx
