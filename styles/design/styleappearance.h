// SPDX-License-Identifier: MIT
#ifndef STYLEAPPEARANCE_H
#define STYLEAPPEARANCE_H

#include "styleinterfaces.h"
#include "styleshapeeffects.h"
#include "styleshapefill.h"

namespace kx
{

class StyleObject;

// How something is painted: what shape objects and component states hold
// alike. The setters report to the owner as every setter of the model does
// (nothing when equal; changing, store, changed) and answer whether they
// stored; fill and stroke keep the owner's theme listening while they link.
struct StyleAppearance
{
    IStyleShapeAppearance::Composition composition = IStyleShapeAppearance::CompositionDefault;
    double opacity = 1.0;
    StyleShapeFill fill;
    StyleShapeStroke stroke;
    StyleShapeEffects effects;
    StyleShapeCorners radiusCorners;
    QMarginsF borderStrokeWeights = QMarginsF(0.0, 0.0, 0.0, 0.0);

    bool setComposition(StyleObject *owner, IStyleShapeAppearance::Composition value);
    bool setOpacity(StyleObject *owner, double value);
    bool setFill(StyleObject *owner, const StyleShapeFill &value);
    bool setStroke(StyleObject *owner, const StyleShapeStroke &value);
    bool setEffects(StyleObject *owner, const StyleShapeEffects &value);
    bool setRadiusCorners(StyleObject *owner, const StyleShapeCorners &value);
    bool setBorderStrokeWeights(StyleObject *owner, const QMarginsF &value);

    // Stroke links first, then fill links.
    QList<QUuid> resourceLinks() const;
    bool hasResourceLinked() const;
    // Unlinks fill and stroke from a removed colour or resource in one report.
    void clearResourceLinked(StyleObject *owner, const QUuid &uuid);

    // Copies the values whose property bits are set, reporting nothing.
    void assign(StyleObject *owner, const StyleAppearance &other, StyleObjectProperty properties);
    // Composition, opacity, fill, stroke and effects; with `rounded` also the
    // radii and the stroke weights.
    bool isEqual(const StyleAppearance &other, bool rounded) const;
};

} // namespace kx

#endif
