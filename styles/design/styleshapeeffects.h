// SPDX-License-Identifier: MIT
#ifndef STYLESHAPEEFFECTS_H
#define STYLESHAPEEFFECTS_H

#include <QtCore/qlist.h>

namespace kx
{

// One effect of a shape; copies of a list clone each effect.
class StyleShapeEffect
{
public:
    virtual ~StyleShapeEffect() = default;
    virtual StyleShapeEffect *clone() const = 0;
};

// An owning list of effects in painting order. The shadow effect and the
// list's comparison join with the effects themselves.
class StyleShapeEffects
{
public:
    StyleShapeEffects() = default;
    StyleShapeEffects(const StyleShapeEffects &other);
    StyleShapeEffects &operator=(const StyleShapeEffects &other);
    ~StyleShapeEffects();

    void clear();
    const QList<StyleShapeEffect *> &effects() const { return m_effects; }
    void append(StyleShapeEffect *effect) { m_effects.append(effect); }

private:
    QList<StyleShapeEffect *> m_effects;
};

} // namespace kx

#endif
