// SPDX-License-Identifier: MIT
#include "styleappearance.h"

#include "stylelayoutengine.h"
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
    // An owner outside a tree has no theme to register with, so nothing is linked for it here.
    if (owner->tree() != nullptr && !owner->isFinalized())
        owner->tree()->getTheme()->ensureLink(owner);
}

// Does not compare: the caller must already know that the value differs, or an unchanged value
// would be reported. The result is always true, so the call can end the setters' && chains.
template <class T>
bool store(StyleObject *owner, T &field, const T &value, StyleObjectProperty property, bool linked = false)
{
    // Announced while the field still holds the old value.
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

// An equal value ends the chain before store runs, so nothing is reported and the answer is false.
// The other setters of this struct work the same way.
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
    // The final true asks store to renew the theme link, because a new fill may refer to theme
    // resources.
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
    // The fuzzy comparison treats differences at rounding level as no change, which spares the
    // owner a report.
    return !qFuzzyCompare(value, borderStrokeWeights)
        && store(owner, borderStrokeWeights, value, BorderStrokeWeightsProperty);
}

QList<QUuid> StyleAppearance::resourceLinks() const
{
    // The lists are simply joined: a resource used by both stroke and fill appears twice.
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
    // Works on copies, so the owner's values stay untouched until changing has been called with
    // the full set of properties.
    StyleShapeFill newFill = fill;
    if (newFill.isLinkedTo(uuid)) {
        newFill.clearLink(owner->tree(), uuid);
        // The bit is set only if clearing the link really altered the value.
        if (newFill != fill)
            properties |= FillProperty;
    }
    StyleShapeStroke newStroke = stroke;
    if (newStroke.isLinkedTo(uuid)) {
        newStroke.clearLink(owner->tree(), uuid);
        if (newStroke != stroke)
            properties |= StrokeProperty;
    }
    // Nothing changed, so the owner hears nothing.
    if (properties == NoProperty)
        return;
    owner->changing(properties);
    fill = newFill;
    stroke = newStroke;
    ensureThemeLink(owner);
    owner->changed(properties, true);
}

// Values are written directly, without changing or changed, so a caller that needs a report must
// make it itself. Assigning an appearance to itself does nothing.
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
    // The direct copies bypass setFill and setStroke, so the theme link they would have renewed is
    // renewed here.
    if (properties & (FillProperty | StrokeProperty))
        ensureThemeLink(owner);
}

bool StyleAppearance::isEqual(const StyleAppearance &other, bool rounded) const
{
    const bool plain = composition == other.composition && opacity == other.opacity && fill == other.fill
        && stroke == other.stroke && effects == other.effects;
    // Without rounded, two appearances that differ only in corner radii or border weights count as
    // equal.
    if (!plain || !rounded)
        return plain;
    return radiusCorners == other.radiusCorners && qFuzzyCompare(borderStrokeWeights, other.borderStrokeWeights);
}

// Compares the single flag with the wanted state, so the other flags neither trigger a report nor
// change.
bool StyleFrameValues::setFlagReported(StyleObject *owner, Flag flag, bool on, StyleObjectProperty property)
{
    if (has(flag) == on)
        return false;
    owner->changing(property);
    setFlag(flag, on);
    owner->changed(property, true);
    return true;
}

bool StyleFrameValues::setFrameSize(StyleObject *owner, const QSizeF &size)
{
    // Sizes that are not finite are dropped silently with the answer false, as if nothing had
    // changed.
    return isFiniteGeometry(size) && !qFuzzyCompare(size, frameSize)
        && store(owner, frameSize, size, FrameRectProperty);
}

bool StyleFrameValues::setPaddings(StyleObject *owner, const StyleShapePaddings &value)
{
    return value != paddings && store(owner, paddings, value, FramePaddingsProperty);
}

bool StyleFrameValues::setContentAlignment(StyleObject *owner, Qt::Alignment alignment)
{
    return alignment != contentAlignment && store(owner, contentAlignment, alignment, FrameContentAlignmentProperty);
}

// Returns the content rectangle and passes the painted one back through boundingRect. Paddings
// come last: children of 100 by 40 with paddings of 10 on every side give a content of 120 by 60,
// and a painted rectangle starting at 0,0 moves to 10,10.
QRectF StyleFrameValues::contentFromList(const QList<StyleObject *> &list, const StyleShapeStroke &stroke, bool framed,
                                         bool clipping, QRectF &boundingRect) const
{
    QRectF content = KXLayoutItem::calcContentFromList(list, boundingRect);
    if (framed) {
        // A frame replaces the size found from the children, so adding or moving a child does not
        // resize framed content.
        content = QRectF(QPointF(0.0, 0.0), frameSize);
        stroke.addToRect(boundingRect);
    }
    // Must run before the paddings are applied, while both rectangles still share the children's
    // coordinates.
    if (clipping)
        boundingRect = boundingRect & content;
    // Only the size grows; the top left corner stays, and the shift of the children shows in
    // boundingRect instead.
    content.setWidth(content.width() + paddings.left + paddings.right);
    content.setHeight(content.height() + paddings.top + paddings.bottom);
    boundingRect.translate(paddings.left, paddings.top);
    return content;
}

QRectF StyleFrameValues::clientRect(const StyleObjectLayout *layout) const
{
    if (layout == nullptr)
        return emptyRect();
    // The layout works in coordinates inside the paddings. With left 10 and top 5, its area at 0,0
    // is seen at 10,5; setClientRect applies the opposite shift, so the two must change together.
    return layout->centralAreaRect().translated(paddings.left, paddings.top);
}

void StyleFrameValues::setClientRect(StyleObjectLayout *layout, const QRectF &rect, ContentResizePolicy policy) const
{
    if (layout != nullptr)
        layout->setCentralAreaRect(rect.translated(-paddings.left, -paddings.top), policy);
}

QSizeF StyleFrameValues::contentSizeHint(const StyleObjectLayout *layout, const QSizeF &size) const
{
    const StyleShapePaddings &p = paddings;
    // Clamped at zero, because paddings can exceed the offered size: a width of 30 with 20 on each
    // side leaves 0 inside, and without a layout the answer is then 40, not 30.
    QSizeF inner(qMax(0.0, size.width() - p.left - p.right), qMax(0.0, size.height() - p.top - p.bottom));
    if (layout != nullptr)
        inner = layout->contentSizeHint(inner);
    return QSizeF(inner.width() + p.left + p.right, inner.height() + p.top + p.bottom);
}

// Goes through setFrameSize, so the owner gets a report for FrameRectProperty. Unframed content
// keeps its stored size.
void StyleFrameValues::takeAlignedSize(StyleObject *owner, bool framed, const QRectF &aligned)
{
    if (framed && !qFuzzyCompare(frameSize, aligned.size()))
        setFrameSize(owner, aligned.size());
}

// Silent, like the appearance's assign. Each flag has its own property bit and is copied alone, so
// flags that were not asked for keep their state.
void StyleFrameValues::assign(const StyleFrameValues &other, StyleObjectProperty properties)
{
    if (properties & FrameClippingProperty)
        setFlag(ClippingOn, other.has(ClippingOn));
    if (properties & FramePaddingsProperty)
        paddings = other.paddings;
    if (properties & FrameRectProperty)
        frameSize = other.frameSize;
    if (properties & FrameProperty)
        setFlag(FrameOn, other.has(FrameOn));
    if (properties & FrameAspectRatioProperty)
        setFlag(AspectRatioOn, other.has(AspectRatioOn));
    if (properties & FrameContentAlignmentProperty)
        contentAlignment = other.contentAlignment;
}

bool StyleFrameValues::operator==(const StyleFrameValues &other) const
{
    // The frame size is compared fuzzily, the flags all at once.
    return paddings == other.paddings && qFuzzyCompare(frameSize, other.frameSize) && flags == other.flags
        && contentAlignment == other.contentAlignment;
}

} // namespace kx
