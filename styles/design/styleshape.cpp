// SPDX-License-Identifier: MIT
#include "styleshape.h"

#include "stylelayoutengine.h"
#include "styleobjecttree.h"

namespace kx
{

StyleShape::StyleShape(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleObject(tree, type)
    , m_constraint(StyleShapeConstraint::AlignNone, false, false, false, false, false, false, 0.0, 0.0)
    , m_minimumSize(MinimumExtent, MinimumExtent)
    , m_maximumSize(MaximumExtent, MaximumExtent)
{ }

StyleShape::~StyleShape() = default;

// The parent's layout when a change must be offered to it first: not while
// the shape is updating (the layout is applying the change itself).
StyleObjectLayout *StyleShape::routeLayout() const
{
    // A null result tells the setters to store the value themselves. With a layout returned,
    // setMargins() and setConstraint() hand the new value to it and leave their own field alone.
    if (isUpdating() || tree() == nullptr)
        return nullptr;
    return tree()->parentLayout(const_cast<StyleShape *>(this));
}

bool StyleShape::isVisible() const
{
    return (m_shapeFlags & VisibleFlag) != 0;
}

void StyleShape::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    // A true answer means the change has been taken over: the flag is not written here and nothing
    // is reported.
    if (visibleChanged(visible))
        return;
    // The parent layout is marked before the flag changes. Here and in assign() the argument is
    // true just when the alignment is involved, so plain visibility passes false.
    parentLayoutDirty(false);
    // A docked shape takes or gives room in its row: the rows above must
    // arrange again, also when their own rectangles stay.
    if (m_constraint.getAlign() != StyleShapeConstraint::AlignNone)
        ancestorsArrangePending();
    changing(VisibleProperty);
    // Touches the one bit and keeps the rest of the flags. The casts are needed because the bit
    // operators widen the operands to int.
    m_shapeFlags = visible ? quint8(m_shapeFlags | VisibleFlag) : quint8(m_shapeFlags & ~VisibleFlag);
    changed(VisibleProperty, true);
}

double StyleShape::rotation() const
{
    return m_rotation;
}

void StyleShape::setRotation(double rotation)
{
    if (rotation == m_rotation)
        return;
    changing(RotationProperty);
    m_rotation = rotation;
    changed(RotationProperty, true);
}

double StyleShape::centerRatioX() const
{
    return m_centerRatioX;
}

void StyleShape::setCenterRatioX(double ratio)
{
    if (ratio == m_centerRatioX)
        return;
    changing(CenterRatioXProperty);
    m_centerRatioX = ratio;
    changed(CenterRatioXProperty, true);
}

double StyleShape::centerRatioY() const
{
    return m_centerRatioY;
}

void StyleShape::setCenterRatioY(double ratio)
{
    if (ratio == m_centerRatioY)
        return;
    changing(CenterRatioYProperty);
    m_centerRatioY = ratio;
    changed(CenterRatioYProperty, true);
}

QPointF StyleShape::centerOffset() const
{
    // The offset is measured from the corner of the content, not from the origin of its
    // coordinates: with ratios of 0.5 and a content of 200 by 100 it is (100, 50), wherever the
    // content starts.
    const QRectF content = contentRect();
    return QPointF(centerRatioX() * content.width(), centerRatioY() * content.height());
}

static double ratioOf(double extent, double offset)
{
    // An extent of almost zero gives the middle, which avoids the division. Otherwise an offset
    // past the extent is cut to it: for an extent of 100, 150 gives 1.0 and 25 gives 0.25.
    // Negative offsets are not cut, so -20 gives -0.2.
    if (qAbs(extent) <= 1e-12)
        return 0.5;
    return qMin(extent, offset) / extent;
}

void StyleShape::setCenterOffset(const QPointF &offset)
{
    // Both ratios are worked out from this one copy of the rectangle, so the report sent by the
    // first setter cannot shift the base of the second. The two setters report separately.
    const QRectF content = contentRect();
    setCenterRatioX(ratioOf(content.width(), offset.x()));
    setCenterRatioY(ratioOf(content.height(), offset.y()));
}

const QPointF &StyleShape::translate() const
{
    return m_translate;
}

void StyleShape::setTranslate(const QPointF &translate)
{
    if (!isFiniteGeometry(translate) || qFuzzyCompare(translate, m_translate))
        return;
    // As with visibility, a true answer ends the call with the stored translation untouched. The
    // test for finite values comes first, so a NaN or infinite offset is not passed on.
    if (translateChanged(translate))
        return;
    changing(TranslateProperty);
    m_translate = translate;
    changed(TranslateProperty, true);
}

const StyleShapeMargins &StyleShape::margins() const
{
    return m_margins;
}

void StyleShape::setMargins(const StyleShapeMargins &margins)
{
    if (margins == m_margins)
        return;
    // The layout gets the wanted margins and m_margins keeps its old value at this point. Once the
    // shape is updating, routeLayout() gives null and the same setter stores directly.
    if (StyleObjectLayout *layout = routeLayout()) {
        layout->childMarginsChanged(this, margins);
        return;
    }
    changing(MarginsProperty);
    m_margins = margins;
    changed(MarginsProperty, true);
}

const StyleShapeConstraint &StyleShape::constraint() const
{
    return m_constraint;
}

void StyleShape::setConstraint(const StyleShapeConstraint &constraint)
{
    // The comparison yields the bits of the parts that differ, and the same bits go into the
    // report. Zero means equal and ends the call.
    const StyleObjectProperty differs = m_constraint.compare(constraint);
    if (differs == 0)
        return;
    if (StyleObjectLayout *layout = routeLayout()) {
        layout->childConstraintChanged(this, constraint);
        return;
    }
    // Just a changed alignment marks the parent layout here, and this happens while the old
    // constraint is still stored.
    if (differs & ConstraintAlignProperty)
        parentLayoutDirty(true);
    changing(differs);
    m_constraint = constraint;
    changed(differs, true);
}

IStyleShape::ScaleAlgorithm StyleShape::scaleAlgorithmX() const
{
    return m_scaleAlgorithmX;
}

void StyleShape::setScaleAlgorithmX(ScaleAlgorithm algorithm)
{
    if (algorithm == m_scaleAlgorithmX)
        return;
    changing(ScaleAlgorithmXProperty);
    m_scaleAlgorithmX = algorithm;
    changed(ScaleAlgorithmXProperty, false);
}

IStyleShape::ScaleAlgorithm StyleShape::scaleAlgorithmY() const
{
    return m_scaleAlgorithmY;
}

void StyleShape::setScaleAlgorithmY(ScaleAlgorithm algorithm)
{
    if (algorithm == m_scaleAlgorithmY)
        return;
    changing(ScaleAlgorithmYProperty);
    m_scaleAlgorithmY = algorithm;
    changed(ScaleAlgorithmYProperty, false);
}

const QSizeF &StyleShape::minimumSize() const
{
    return m_minimumSize;
}

void StyleShape::setMinimumSize(const QSizeF &size)
{
    if (qFuzzyCompare(m_minimumSize, size))
        return;
    changing(MinimumSizeProperty);
    // Each axis is raised to the lower limit by itself, so 0 by 20 is stored as 0.001 by 20. The
    // limits are marked dirty after the new value is in place.
    m_minimumSize = QSizeF(qMax(size.width(), MinimumExtent), qMax(size.height(), MinimumExtent));
    changed(MinimumSizeProperty, true);
    setLimitsDirty();
}

const QSizeF &StyleShape::maximumSize() const
{
    return m_maximumSize;
}

void StyleShape::setMaximumSize(const QSizeF &size)
{
    if (qFuzzyCompare(m_maximumSize, size))
        return;
    changing(MaximumSizeProperty);
    // The counterpart of the minimum: each axis is cut to MaximumExtent by itself. Neither setter
    // compares the minimum with the maximum.
    m_maximumSize = QSizeF(qMin(size.width(), MaximumExtent), qMin(size.height(), MaximumExtent));
    changed(MaximumSizeProperty, true);
    setLimitsDirty();
}

QSizeF StyleShape::contentSizeHint(const QSizeF &size) const
{
    return size;
}

QRectF StyleShape::geometry() const
{
    return contentRect().translated(translate());
}

void StyleShape::setGeometry(const QRectF &rect, ContentResizePolicy policy)
{
    if (!isFiniteGeometry(rect))
        return;
    const QRectF current = geometry();
    // An unchanged rectangle is skipped, but not when the caller forces the update or an arrange
    // is pending: then the steps below must run even though the outer rectangle stays.
    if (!policy.testFlag(ContentForceUpdate) && !isArrangePending() && qFuzzyCompare(current.topLeft(), rect.topLeft())
        && qFuzzyCompare(current.size(), rect.size()))
        return;
    if (contentChanging()) {
        // The receiver works in content coordinates, so the translation is taken off the corner.
        // This branch sets neither the content nor the translation itself.
        contentChanged(QRectF(rect.topLeft() - translate(), rect.size()), policy);
        return;
    }
    // The size goes in first, with its corner at the origin, and the position follows through the
    // translation.
    setContentRect(QRectF(0.0, 0.0, rect.width(), rect.height()), policy);
    // Read again because the shape may end up with another size or corner than asked for. That
    // real size is then aligned within the wanted rectangle.
    const QRectF content = contentRect();
    const QRectF placed = KXLayoutItem::alignVisualRect(rect, current, content.size());
    // Taking off the content's own corner makes geometry() land on the placed one. With content
    // starting at (5, 0) and a place of (30, 40) the translation is (25, 40), and adding the two
    // gives (30, 40) again.
    setTranslate(placed.topLeft() - content.topLeft());
}

bool StyleShape::hasHeightForWidth() const
{
    return false;
}

QSizeF StyleShape::minimumSizeEffective() const
{
    QSizeF size = minimumSize();
    // The larger value wins on each axis: 10 by 50 with a layout minimum of 30 by 20 gives 30 by
    // 50. For the maximum below, the smaller one wins in the same way.
    if (const StyleObjectLayout *layout = StyleObjectLayout::getLayout(this, true))
        size = size.expandedTo(layout->minimumSize());
    return size;
}

QSizeF StyleShape::maximumSizeEffective() const
{
    QSizeF size = maximumSize();
    if (const StyleObjectLayout *layout = StyleObjectLayout::getLayout(this, true))
        size = size.boundedTo(layout->maximumSize());
    return size;
}

void StyleShape::setCanonicalSize(const StyleLayoutSize &size)
{
    // Margins and size have separate bits, gathered first so that a change of both makes one
    // report. The whole structure is then written at once.
    StyleObjectProperty properties = NoProperty;
    if (!qFuzzyCompare(size.left, m_canonical.left) || !qFuzzyCompare(size.right, m_canonical.right)
        || !qFuzzyCompare(size.top, m_canonical.top) || !qFuzzyCompare(size.bottom, m_canonical.bottom))
        properties |= CanonicalMarginsProperty;
    if (!qFuzzyCompare(size.width, m_canonical.width) || !qFuzzyCompare(size.height, m_canonical.height))
        properties |= CanonicalSizeProperty;
    if (properties == NoProperty)
        return;
    changing(properties);
    m_canonical = size;
    changed(properties, false);
}

bool StyleShape::hasCanonical() const
{
    // A width and height of -1 together mean that no canonical size is set; another value in
    // either of them is enough to count as one.
    return !(m_canonical.width == -1.0) || !(m_canonical.height == -1.0);
}

QSizeF StyleShape::canonicalSizeEffective() const
{
    if (hasCanonical())
        return QSizeF(m_canonical.width, m_canonical.height);
    // Without a canonical size the answer is derived from the present content, by the same call
    // that updateContentRect() uses to record one.
    return KXStyleShapeLayoutItem::calcShapeRect(this, contentRect(), true).size();
}

void StyleShape::bestSize()
{
    if (!hasCanonical())
        return;
    // Keeps the corner of the content and changes its size alone. The policy marks the request as
    // coming from the canonical size.
    setContentRect(QRectF(contentRect().topLeft(), QSizeF(m_canonical.width, m_canonical.height)), ContentFromCanonical);
}

QRectF StyleShape::sizeFromContents(const QSizeF &size, StyleObject *object)
{
    StyleObject *frame = parentFrame();
    if (frame == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    // The frame's layout answers if there is one; otherwise the shape may take the whole content
    // of the frame, and both arguments go unused. Without a frame the result is a zero rectangle.
    if (StyleObjectLayout *layout = StyleObjectLayout::getLayout(frame, true))
        return layout->sizeFromContents(this, size, object);
    return frame->contentRect();
}

void StyleShape::updateContentRect(const QRectF &, ContentResizePolicy)
{
    // Records the first size of a shape without a parent as its canonical one. The test keeps
    // later resizes from overwriting it. The arguments are ignored: the size comes from
    // contentRect(), so overrides that call this first pass on the state before their own change.
    if (hasCanonical() || !parent().isNull())
        return;
    const QRectF shapeRect = KXStyleShapeLayoutItem::calcShapeRect(this, contentRect(), true);
    StyleLayoutSize canonical;
    canonical.width = shapeRect.width();
    canonical.height = shapeRect.height();
    canonical.left = canonical.right = canonical.top = canonical.bottom = 0.0;
    setCanonicalSize(canonical);
    setMargins(StyleShapeMargins());
}

void StyleShape::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleObject::assign(source, properties);
    // Callers pass an object of the same class; links are shapes too, though
    // the casts do not treat them as such.
    if (source == nullptr || source->type() != type())
        return;
    const StyleShape *shape = static_cast<const StyleShape *>(source);
    // The constraint picks its own parts by the mask; the fields below do the same bit by bit. All
    // are written directly, so neither the setters' reports nor the offer to the parent layout
    // take place.
    m_constraint.assign(shape->m_constraint, properties);
    if (properties & VisibleProperty)
        m_shapeFlags = quint8((m_shapeFlags & ~VisibleFlag) | (shape->m_shapeFlags & VisibleFlag));
    if (properties & RotationProperty)
        m_rotation = shape->m_rotation;
    // The centre ratios travel with their bits: a copy of a rotated shape
    // must turn about the same point as its source.
    if (properties & CenterRatioXProperty)
        m_centerRatioX = shape->m_centerRatioX;
    if (properties & CenterRatioYProperty)
        m_centerRatioY = shape->m_centerRatioY;
    if (properties & TranslateProperty)
        m_translate = shape->m_translate;
    if (properties & CanonicalMarginsProperty) {
        m_canonical.left = shape->m_canonical.left;
        m_canonical.right = shape->m_canonical.right;
        m_canonical.top = shape->m_canonical.top;
        m_canonical.bottom = shape->m_canonical.bottom;
    }
    if (properties & CanonicalSizeProperty) {
        m_canonical.width = shape->m_canonical.width;
        m_canonical.height = shape->m_canonical.height;
    }
    if (properties & ScaleAlgorithmXProperty)
        m_scaleAlgorithmX = shape->m_scaleAlgorithmX;
    if (properties & ScaleAlgorithmYProperty)
        m_scaleAlgorithmY = shape->m_scaleAlgorithmY;
    if (properties & MinimumSizeProperty)
        m_minimumSize = shape->m_minimumSize;
    if (properties & MaximumSizeProperty)
        m_maximumSize = shape->m_maximumSize;
    if (properties & MarginsProperty)
        m_margins = shape->m_margins;
    // Goes by the mask and not by a comparison, so the parent layout is marked even when the
    // copied values were the same.
    if (properties & (VisibleProperty | ConstraintAlignProperty))
        parentLayoutDirty((properties & ConstraintAlignProperty) != 0);
}

bool StyleShape::isEqual(const StyleObject *other) const
{
    // The base has checked that the other object has this one's type.
    if (!StyleObject::isEqual(other))
        return false;
    const StyleShape *shape = static_cast<const StyleShape *>(other);
    // Sizes, translation and canonical values are compared with a tolerance, but rotation and
    // centre ratios exactly, as in their setters. A tiny difference in angle therefore makes two
    // shapes unequal.
    return m_constraint == shape->m_constraint && isVisible() == shape->isVisible()
        && qFuzzyCompare(m_translate, shape->m_translate) && qFuzzyCompare(m_canonical.left, shape->m_canonical.left)
        && qFuzzyCompare(m_canonical.right, shape->m_canonical.right)
        && qFuzzyCompare(m_canonical.top, shape->m_canonical.top)
        && qFuzzyCompare(m_canonical.bottom, shape->m_canonical.bottom)
        && qFuzzyCompare(m_canonical.width, shape->m_canonical.width)
        && qFuzzyCompare(m_canonical.height, shape->m_canonical.height) && m_scaleAlgorithmX == shape->m_scaleAlgorithmX
        && m_scaleAlgorithmY == shape->m_scaleAlgorithmY && qFuzzyCompare(m_minimumSize, shape->m_minimumSize)
        && qFuzzyCompare(m_maximumSize, shape->m_maximumSize) && m_rotation == shape->m_rotation
        && m_margins == shape->m_margins && m_centerRatioX == shape->m_centerRatioX
        && m_centerRatioY == shape->m_centerRatioY;
}

void StyleShape::finalize()
{
    StyleObject::finalize();
}

} // namespace kx
