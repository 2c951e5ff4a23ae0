// SPDX-License-Identifier: MIT
#ifndef STYLESHAPEOBJECT_H
#define STYLESHAPEOBJECT_H

#include "styleappearance.h"
#include "styleshape.h"

#include <QtGui/qpainter.h>

namespace kx
{

// A shape that is painted: blend mode, opacity, fill, stroke and effects.
// Every drawn shape derives from it; while its fill or stroke links the
// theme, the shape is one of the theme's listeners.
class StyleShapeObject : public StyleShape
{
public:
    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    bool hasResourceLinked() const override;
    void clearResourceLinked(const QUuid &uuid) override;
    QList<QUuid> resourceLinks() const override;

    Composition composition() const override;
    void setComposition(Composition composition) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    const StyleShapeFill &getFill() const override;
    void setFill(const StyleShapeFill &fill) override;
    const StyleShapeStroke &getStroke() const override;
    void setStroke(const StyleShapeStroke &stroke) override;
    const StyleShapeEffects &effects() const override;
    void setEffects(const StyleShapeEffects &effects) override;

    // The painter's composition mode for a shape's composition; false for
    // the default, which keeps the painter's current mode.
    static bool compositionModeQt(Composition composition, QPainter::CompositionMode *mode);

protected:
    StyleShapeObject(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleShapeObject() override;

    // The bounding rectangle of a content rectangle: grown by the stroke.
    QRectF strokedRect(const QRectF &content) const;

    // The radii and stroke weights are the rounded shapes'.
    StyleAppearance m_appearance;
};

// A shape with rounded corners and a stroke weight per side.
class StyleShapeRoundedObject : public StyleShapeObject, public IStyleRoundedShape
{
public:
    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;

    const StyleShapeCorners &radiusCorners() const override;
    void setRadiusCorners(const StyleShapeCorners &corners) override;
    // All four 0: every side takes the stroke's width.
    const QMarginsF &borderStrokeWeights() const override;
    void setBorderStrokeWeights(const QMarginsF &weights) override;

protected:
    StyleShapeRoundedObject(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleShapeRoundedObject() override;

};

} // namespace kx

#endif
