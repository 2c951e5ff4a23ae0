// SPDX-License-Identifier: MIT
#include "styleshapeobject.h"

#include "styleobjecttheme.h"
#include "styleobjecttree.h"

namespace kx
{

// Gives painted shapes their blend mode, opacity, fill, stroke and effects by delegating to one
// StyleAppearance member. Getters return what that member holds, while setters pass the shape
// itself along with the new value. Copying and comparing run the StyleShape part first and then
// the appearance. The rounded variant adds no data of its own: its radii and per-side weights live
// in the same appearance, and it asks for them to be included when comparing.
StyleShapeObject::StyleShapeObject(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleShape(tree, type)
{ }

// The derived part, such as a StyleText, is already destroyed here, so virtual calls on this
// object reach no further than this class.
StyleShapeObject::~StyleShapeObject()
{
    // The tree finalizes before it deletes, which already forgets the
    // listener; a shape deleted another way must not stay listed either.
    if (tree() != nullptr)
        tree()->getTheme()->removeListener(this);
}

IStyleShapeAppearance::Composition StyleShapeObject::composition() const
{
    return m_appearance.composition;
}

void StyleShapeObject::setComposition(Composition composition)
{
    m_appearance.setComposition(this, composition);
}

double StyleShapeObject::opacity() const
{
    return m_appearance.opacity;
}

void StyleShapeObject::setOpacity(double opacity)
{
    m_appearance.setOpacity(this, opacity);
}

const StyleShapeFill &StyleShapeObject::getFill() const
{
    // A live reference into the appearance. To change the fill, copy it, edit the copy and call
    // setFill, which lets the appearance work with the shape.
    return m_appearance.fill;
}

void StyleShapeObject::setFill(const StyleShapeFill &fill)
{
    m_appearance.setFill(this, fill);
}

const StyleShapeStroke &StyleShapeObject::getStroke() const
{
    return m_appearance.stroke;
}

void StyleShapeObject::setStroke(const StyleShapeStroke &stroke)
{
    m_appearance.setStroke(this, stroke);
}

const StyleShapeEffects &StyleShapeObject::effects() const
{
    return m_appearance.effects;
}

void StyleShapeObject::setEffects(const StyleShapeEffects &effects)
{
    m_appearance.setEffects(this, effects);
}

bool StyleShapeObject::hasResourceLinked() const
{
    return m_appearance.hasResourceLinked();
}

QList<QUuid> StyleShapeObject::resourceLinks() const
{
    return m_appearance.resourceLinks();
}

void StyleShapeObject::clearResourceLinked(const QUuid &uuid)
{
    m_appearance.clearResourceLinked(this, uuid);
}

void StyleShapeObject::assign(const StyleObject *source, StyleObjectProperty properties)
{
    // Runs before the checks below, so the base handles a null or different source by its own
    // rules.
    StyleShape::assign(source, properties);
    // Like the shape's own part, only an object of the same kind (and so of
    // the same class) is copied. Not through the casts: they do not count
    // links as shape objects, though links are built on them.
    if (source == nullptr || source == this || source->type() != type())
        return;
    m_appearance.assign(this, static_cast<const StyleShapeObject *>(source)->m_appearance, properties);
}

bool StyleShapeObject::isEqual(const StyleObject *other) const
{
    // The base has checked that the other object is of this one's kind.
    return StyleShape::isEqual(other)
        && m_appearance.isEqual(static_cast<const StyleShapeObject *>(other)->m_appearance, false);
}

QRectF StyleShapeObject::strokedRect(const QRectF &content) const
{
    // addToRect edits its argument, so it works on a copy and the caller's content rectangle stays
    // as it was.
    QRectF bounds = content;
    getStroke().addToRect(bounds);
    return bounds;
}

bool StyleShapeObject::compositionModeQt(Composition composition, QPainter::CompositionMode *mode)
{
    // Indexed by the numeric value of the composition, so the order of entries is part of the
    // mapping: 3 gives Multiply, 13 gives Exclusion.
    static const QPainter::CompositionMode modes[] = {
        QPainter::CompositionMode_SourceOver, QPainter::CompositionMode_SourceOver,
        QPainter::CompositionMode_Plus,       QPainter::CompositionMode_Multiply,
        QPainter::CompositionMode_Screen,     QPainter::CompositionMode_Overlay,
        QPainter::CompositionMode_Darken,     QPainter::CompositionMode_Lighten,
        QPainter::CompositionMode_ColorDodge, QPainter::CompositionMode_ColorBurn,
        QPainter::CompositionMode_HardLight,  QPainter::CompositionMode_SoftLight,
        QPainter::CompositionMode_Difference, QPainter::CompositionMode_Exclusion,
    };
    // 14 entries, so the table covers up to 13. Adding an entry raises this and moves the start of
    // the Plus range below.
    constexpr int named = int(sizeof(modes) / sizeof(modes[0]));
    // Tested before the null check, so the default gives false with or without an output pointer,
    // and the caller's mode is left untouched.
    if (composition == CompositionDefault)
        return false;
    // A null pointer only asks whether the composition sets a mode.
    if (mode == nullptr)
        return true;
    // The lower bound keeps negative values out of the table. Values 14 to 17 have no entry and
    // are drawn as Plus, so 15 gives Plus, while 18 falls through to SourceOver.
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
{ }

StyleShapeRoundedObject::~StyleShapeRoundedObject() = default;

const StyleShapeCorners &StyleShapeRoundedObject::radiusCorners() const
{
    return m_appearance.radiusCorners;
}

void StyleShapeRoundedObject::setRadiusCorners(const StyleShapeCorners &corners)
{
    m_appearance.setRadiusCorners(this, corners);
}

const QMarginsF &StyleShapeRoundedObject::borderStrokeWeights() const
{
    return m_appearance.borderStrokeWeights;
}

void StyleShapeRoundedObject::setBorderStrokeWeights(const QMarginsF &weights)
{
    m_appearance.setBorderStrokeWeights(this, weights);
}

// The radii and weights travel with the rest of the appearance.
void StyleShapeRoundedObject::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
}

bool StyleShapeRoundedObject::isEqual(const StyleObject *other) const
{
    // The appearance is compared twice, first by the base with false and then with true. The base
    // must come first, because its kind check is what makes the cast valid.
    return StyleShapeObject::isEqual(other)
        && m_appearance.isEqual(static_cast<const StyleShapeRoundedObject *>(other)->m_appearance, true);
}

} // namespace kx
