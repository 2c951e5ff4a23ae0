// SPDX-License-Identifier: MIT
#include "stylelayouttypes.h"

#include <QtCore/qtypes.h>

namespace kx
{

// Builds, compares and selectively copies the docking constraint of a shape, and shrinks a
// rectangle by its paddings. Comparison and copying share one set of property bits, so the mask
// from compare() can be passed to assign() to carry over just the parts that differ. A new part of
// the constraint therefore needs a branch in both.
StyleShapeConstraint::StyleShapeConstraint(Align align, bool fixedWidth, bool fixedHeight, bool left, bool top,
                                           bool right, bool bottom, double verticalSpacing, double horizontalSpacing)
    : m_align(align)
    , m_verticalSpacing(verticalSpacing)
    , m_horizontalSpacing(horizontalSpacing)
{
    setFixedWidth(fixedWidth);
    setFixedHeight(fixedHeight);
    setLeft(left);
    setTop(top);
    setRight(right);
    setBottom(bottom);
}

bool StyleShapeConstraint::operator==(const StyleShapeConstraint &other) const
{
    // Equality rests on compare(), so a constraint with a NaN spacing is unequal even to itself.
    return compare(other) == 0;
}

StyleObjectProperty StyleShapeConstraint::compare(const StyleShapeConstraint &other) const
{
    // Differences accumulate as bits: if just the alignment and the left anchor differ, the result
    // holds those two property bits.
    StyleObjectProperty result = NoProperty;
    if (m_align != other.m_align)
        result |= ConstraintAlignProperty;
    if (fixedWidth() != other.fixedWidth())
        result |= ConstraintFixedWidthProperty;
    if (fixedHeight() != other.fixedHeight())
        result |= ConstraintFixedHeightProperty;
    if (getLeft() != other.getLeft())
        result |= ConstraintAnchorLeftProperty;
    if (getRight() != other.getRight())
        result |= ConstraintAnchorRightProperty;
    if (getTop() != other.getTop())
        result |= ConstraintAnchorTopProperty;
    if (getBottom() != other.getBottom())
        result |= ConstraintAnchorBottomProperty;
    // Exact comparison: a NaN spacing never equals anything.
    if (!(m_verticalSpacing == other.m_verticalSpacing))
        result |= ConstraintVerticalSpacingProperty;
    if (!(m_horizontalSpacing == other.m_horizontalSpacing))
        result |= ConstraintHorizontalSpacingProperty;
    return result;
}

// Parts whose bit is clear keep their current value. The flag setters change one bit each, so
// copying one anchor leaves the others alone.
void StyleShapeConstraint::assign(const StyleShapeConstraint &other, StyleObjectProperty properties)
{
    if (properties & ConstraintAlignProperty)
        m_align = other.m_align;
    if (properties & ConstraintFixedWidthProperty)
        setFixedWidth(other.fixedWidth());
    if (properties & ConstraintFixedHeightProperty)
        setFixedHeight(other.fixedHeight());
    if (properties & ConstraintAnchorLeftProperty)
        setLeft(other.getLeft());
    if (properties & ConstraintAnchorRightProperty)
        setRight(other.getRight());
    if (properties & ConstraintAnchorTopProperty)
        setTop(other.getTop());
    if (properties & ConstraintAnchorBottomProperty)
        setBottom(other.getBottom());
    if (properties & ConstraintVerticalSpacingProperty)
        m_verticalSpacing = other.m_verticalSpacing;
    if (properties & ConstraintHorizontalSpacingProperty)
        m_horizontalSpacing = other.m_horizontalSpacing;
}

QRectF StyleShapePaddings::removePadding(const QRectF &rect) const
{
    // With left 10 and right 20, a width of 100 becomes 70 and a width of 25 becomes 0, not -5.
    // Adding 0.0 turns a negative zero coordinate into positive zero.
    return QRectF(rect.x() + 0.0, rect.y() + 0.0, qMax(0.0, rect.width() - (left + right)),
                  qMax(0.0, rect.height() - (top + bottom)));
}

} // namespace kx
