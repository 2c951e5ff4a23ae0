// SPDX-License-Identifier: MIT
#include "styleshapeeffects.h"

namespace kx
{

StyleShapeEffects::StyleShapeEffects(const StyleShapeEffects &other)
{
    *this = other;
}

StyleShapeEffects &StyleShapeEffects::operator=(const StyleShapeEffects &other)
{
    if (this == &other)
        return *this;
    clear();
    for (const StyleShapeEffect *effect : other.m_effects) {
        if (effect != nullptr)
            m_effects.append(effect->clone());
    }
    return *this;
}

StyleShapeEffects::~StyleShapeEffects()
{
    clear();
}

void StyleShapeEffects::clear()
{
    while (!m_effects.isEmpty())
        delete m_effects.takeFirst();
}

} // namespace kx
