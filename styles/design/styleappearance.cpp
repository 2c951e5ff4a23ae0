// SPDX-License-Identifier: MIT
#include "styleappearance.h"

#include "styleobject.h"
#include "styleobjecttheme.h"
#include "styleobjecttree.h"

namespace kx
{

namespace
{
// A finalized object is on its way out of the tree: listing it again would
// leave the theme a pointer to a deleted object.
void ensureThemeLink(StyleObject *owner)
{
    if (owner->tree() != nullptr && !owner->isFinalized())
        owner->tree()->getTheme()->ensureLink(owner);
}

template <class T>
bool store(StyleObject *owner, T &field, const T &value, StyleObjectProperty property, bool linked = false)
{
    owner->changing(property);
    field = value;
    // Before the report, so that nothing touches the owner once the tree
    // has heard of the change.
    if (linked)
        ensureThemeLink(owner);
    owner->changed(property, true);
    return true;
}
} // namespace

bool StyleAppearance::setComposition(StyleObject *owner, IStyleShapeAppearance::Composition value)
{
    return value != composition && store(owner, composition, value, CompositionProperty);
}

bool StyleAppearance::setOpacity(StyleObject *owner, double value)
{
    return !(value == opacity) && store(owner, opacity, value, OpacityProperty);
}

bool StyleAppearance::setFill(StyleObject *owner, const StyleShapeFill &value)
{
    return value != fill && store(owner, fill, value, FillProperty, true);
}

bool StyleAppearance::setStroke(StyleObject *owner, const StyleShapeStroke &value)
{
    return value != stroke && store(owner, stroke, value, StrokeProperty, true);
}

bool StyleAppearance::setEffects(StyleObject *owner, const StyleShapeEffects &value)
{
    return value != effects && store(owner, effects, value, EffectsProperty);
}

bool StyleAppearance::setRadiusCorners(StyleObject *owner, const StyleShapeCorners &value)
{
    return value != radiusCorners && store(owner, radiusCorners, value, RadiusCornersProperty);
}

bool StyleAppearance::setBorderStrokeWeights(StyleObject *owner, const QMarginsF &value)
{
    return !qFuzzyCompare(value, borderStrokeWeights)
        && store(owner, borderStrokeWeights, value, BorderStrokeWeightsProperty);
}

QList<QUuid> StyleAppearance::resourceLinks() const
{
    return stroke.resourceLinks() + fill.resourceLinks();
}

bool StyleAppearance::hasResourceLinked() const
{
    return !stroke.resourceLinks().isEmpty() || !fill.resourceLinks().isEmpty();
}

void StyleAppearance::clearResourceLinked(StyleObject *owner, const QUuid &uuid)
{
    // Both are unlinked: a stroke left on a removed colour would lose its
    // colour once the theme forgets it. One report for both.
    StyleObjectProperty properties = NoProperty;
    StyleShapeFill newFill = fill;
    if (newFill.isLinkedTo(uuid)) {
        newFill.clearLink(owner->tree(), uuid);
        if (newFill != fill)
            properties |= FillProperty;
    }
    StyleShapeStroke newStroke = stroke;
    if (newStroke.isLinkedTo(uuid)) {
        newStroke.clearLink(owner->tree(), uuid);
        if (newStroke != stroke)
            properties |= StrokeProperty;
    }
    if (properties == NoProperty)
        return;
    owner->changing(properties);
    fill = newFill;
    stroke = newStroke;
    ensureThemeLink(owner);
    owner->changed(properties, true);
}

void StyleAppearance::assign(StyleObject *owner, const StyleAppearance &other, StyleObjectProperty properties)
{
    if (&other == this)
        return;
    if (properties & CompositionProperty)
        composition = other.composition;
    if (properties & OpacityProperty)
        opacity = other.opacity;
    if (properties & FillProperty)
        fill = other.fill;
    if (properties & StrokeProperty)
        stroke = other.stroke;
    if (properties & EffectsProperty)
        effects = other.effects;
    if (properties & RadiusCornersProperty)
        radiusCorners = other.radiusCorners;
    if (properties & BorderStrokeWeightsProperty)
        borderStrokeWeights = other.borderStrokeWeights;
    if (properties & (FillProperty | StrokeProperty))
        ensureThemeLink(owner);
}

bool StyleAppearance::isEqual(const StyleAppearance &other, bool rounded) const
{
    const bool plain = composition == other.composition && opacity == other.opacity && fill == other.fill
        && stroke == other.stroke && effects == other.effects;
    if (!plain || !rounded)
        return plain;
    return radiusCorners == other.radiusCorners && qFuzzyCompare(borderStrokeWeights, other.borderStrokeWeights);
}

} // namespace kx
