// SPDX-License-Identifier: MIT
#include "styleshapeeffects.h"

#include <cmath>

namespace kx
{

// Describes the shadows of a shape and the list that owns them. The list holds pointers to the
// abstract effect, so copying it goes through clone to give each list its own objects, and clear
// deletes them on assignment and destruction. A shadow also works out how far it enlarges the area
// its shape needs for painting.
StyleShapeShadow::StyleShapeShadow()
    : StyleShapeEffect(DropShadow)
{
    color.setSolidColor(QColor(0, 0, 0, 40));
}

StyleShapeEffect *StyleShapeShadow::clone() const
{
    return new StyleShapeShadow(*this);
}

// A value that cannot be drawn widens nothing: a shadow of unknown size must
// not turn the repaint area of its shape into NaN or infinity.
static double usable(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Each side grows by the blur, shifted by the offset and never below zero, so the result always
// contains the shape. With a blur of 16 and an offset of 0, 4, a 100 by 100 rectangle at the
// origin grows by 16 left and right, 12 above and 20 below, giving -16, -12, 132, 132.
QRectF StyleShapeShadow::effectRect(const QRectF &rect) const
{
    const double r = qMax(usable(blurRadius), 0.0);
    const double ox = usable(offset.x());
    const double oy = usable(offset.y());
    const double left = qMax(0.0, r - ox);
    const double top = qMax(0.0, r - oy);
    const double right = qMax(0.0, r + ox);
    const double bottom = qMax(0.0, r + oy);
    return QRectF(rect.x() - left, rect.y() - top, rect.width() + left + right, rect.height() + top + bottom);
}

bool StyleShapeShadow::operator==(const StyleShapeShadow &other) const
{
    return blurRadius == other.blurRadius && qFuzzyCompare(offset, other.offset) && color == other.color;
}

StyleShapeEffects::StyleShapeEffects(const StyleShapeEffects &other)
{
    *this = other;
}

StyleShapeEffects &StyleShapeEffects::operator=(const StyleShapeEffects &other)
{
    // Without this test, assigning a list to itself would delete the effects before they are
    // cloned.
    if (this == &other)
        return *this;
    clear();
    m_effects.reserve(other.m_effects.size());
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
    // Taken out before it is deleted, so that the list never holds a
    // dangling entry.
    while (!m_effects.isEmpty())
        delete m_effects.takeFirst();
}

void StyleShapeEffects::append(StyleShapeEffect *effect)
{
    if (effect != nullptr)
        m_effects.append(effect);
}

bool StyleShapeEffects::operator==(const StyleShapeEffects &other) const
{
    if (m_effects.size() != other.m_effects.size())
        return false;
    for (qsizetype i = 0; i < m_effects.size(); ++i) {
        const StyleShapeEffect *a = m_effects.at(i);
        const StyleShapeEffect *b = other.m_effects.at(i);
        if (a == nullptr || b == nullptr || a->effectType() != StyleShapeEffect::DropShadow
            || b->effectType() != StyleShapeEffect::DropShadow)
            return false;
        if (*static_cast<const StyleShapeShadow *>(a) != *static_cast<const StyleShapeShadow *>(b))
            return false;
    }
    return true;
}

} // namespace kx
