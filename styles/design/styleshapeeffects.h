// SPDX-License-Identifier: MIT
#ifndef STYLESHAPEEFFECTS_H
#define STYLESHAPEEFFECTS_H

#include "styleshapefill.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

namespace kx
{

// One effect of a shape; copies of a list clone each effect.
class StyleShapeEffect
{
public:
    enum Type : qint32
    {
        DropShadow = 0,
        // Named by the document vocabulary; no class draws it, so lists
        // holding one never compare equal.
        InsideShadow = 1
    };

    virtual ~StyleShapeEffect() = default;
    virtual StyleShapeEffect *clone() const = 0;
    // The area the effect covers when the shape occupies `rect`.
    virtual QRectF effectRect(const QRectF &rect) const = 0;

    Type effectType() const { return m_type; }

protected:
    explicit StyleShapeEffect(Type type)
        : m_type(type)
    { }
    StyleShapeEffect(const StyleShapeEffect &) = default;
    StyleShapeEffect &operator=(const StyleShapeEffect &) = default;

private:
    Type m_type;
};

// A blurred, offset copy of the shape painted behind it in the shadow's
// colour.
class StyleShapeShadow : public StyleShapeEffect
{
public:
    StyleShapeShadow();

    StyleShapeEffect *clone() const override;
    QRectF effectRect(const QRectF &rect) const override;

    bool operator==(const StyleShapeShadow &other) const;
    bool operator!=(const StyleShapeShadow &other) const { return !(*this == other); }

    double blurRadius = 16.0;
    QPointF offset = QPointF(0.0, 4.0);
    StyleShapeFill color;
};

// An owning list of effects in painting order: the first is the one the
// painter uses.
class StyleShapeEffects
{
public:
    StyleShapeEffects() = default;
    StyleShapeEffects(const StyleShapeEffects &other);
    StyleShapeEffects &operator=(const StyleShapeEffects &other);
    ~StyleShapeEffects();

    void clear();
    const QList<StyleShapeEffect *> &effects() const { return m_effects; }
    int count() const { return int(m_effects.size()); }
    bool isEmpty() const { return m_effects.isEmpty(); }
    // Takes ownership; a null effect is not listed.
    void append(StyleShapeEffect *effect);

    // The same number of drop shadows, pairwise equal; any other kind of
    // effect makes the lists differ, even from themselves.
    bool operator==(const StyleShapeEffects &other) const;
    bool operator!=(const StyleShapeEffects &other) const { return !(*this == other); }

private:
    QList<StyleShapeEffect *> m_effects;
};

} // namespace kx

#endif
