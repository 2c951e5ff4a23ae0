// SPDX-License-Identifier: MIT
#include "stylebasicshapes.h"

namespace kx
{

// Rectangle

StyleRect::StyleRect(StyleObjectTree *tree)
    : StyleShapeRoundedObject(tree, StyleObjectID::RectType)
    , m_rect(0.0, 0.0, 0.0, 0.0)
{ }

StyleRect::~StyleRect() = default;

void StyleRect::setRect(const QRectF &rect)
{
    // A rectangle that is not finite is ignored and the old one stays.
    if (!isFiniteGeometry(rect))
        return;
    // Position and size are compared separately and fuzzily, so a layout pass that returns the
    // same rectangle with rounding noise causes no report.
    if (qFuzzyCompare(rect.topLeft(), m_rect.topLeft()) && qFuzzyCompare(rect.size(), m_rect.size()))
        return;
    changing(RectGeometryProperty);
    m_rect = rect;
    changed(RectGeometryProperty, true);
}

void StyleRect::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    changing(ProportionalProperty);
    m_proportional = proportional;
    changed(ProportionalProperty, true);
}

QRectF StyleRect::calcContentRect(QRectF &boundingRect) const
{
    // The content is the bare rectangle; only the painted one includes the stroke.
    boundingRect = strokedRect(m_rect);
    return m_rect;
}

void StyleRect::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShapeRoundedObject::updateContentRect(rect, policy);
    // setRect does not see the policy: an unchanged rectangle is not reported by it, even with
    // ContentForceUpdate.
    setRect(rect);
}

// Copies without reporting. A source that is not a StyleRect contributes only what the base class
// takes from it.
void StyleRect::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeRoundedObject::assign(source, properties);
    const StyleRect *other = castDerivedTo<StyleRect>(source);
    if (other == nullptr || other == this)
        return;
    if (properties & RectGeometryProperty)
        m_rect = other->m_rect;
    if (properties & ProportionalProperty)
        m_proportional = other->m_proportional;
}

bool StyleRect::isEqual(const StyleObject *other) const
{
    if (!StyleShapeRoundedObject::isEqual(other))
        return false;
    // The unchecked cast depends on the base comparison above, so that one must stay first.
    const StyleRect *rect = static_cast<const StyleRect *>(other);
    return qFuzzyCompare(m_rect.topLeft(), rect->m_rect.topLeft()) && qFuzzyCompare(m_rect.size(), rect->m_rect.size())
        && m_proportional == rect->m_proportional;
}

// Line

StyleLine::StyleLine(StyleObjectTree *tree)
    : StyleShapeObject(tree, StyleObjectID::LineType)
{ }

StyleLine::~StyleLine() = default;

void StyleLine::setP1(const QPointF &point)
{
    if (!isFiniteGeometry(point) || qFuzzyCompare(point, m_p1))
        return;
    // The end points have no property bit of their own, so the change is reported with NoProperty.
    changing(NoProperty);
    m_p1 = point;
    changed(NoProperty, true);
}

void StyleLine::setP2(const QPointF &point)
{
    if (!isFiniteGeometry(point) || qFuzzyCompare(point, m_p2))
        return;
    changing(NoProperty);
    m_p2 = point;
    changed(NoProperty, true);
}

QRectF StyleLine::calcContentRect(QRectF &boundingRect) const
{
    // Never thinner than the smallest extent, so that a horizontal or
    // vertical line keeps a rectangle that is not empty.
    const QRectF content(qMin(m_p1.x(), m_p2.x()), qMin(m_p1.y(), m_p2.y()),
                         qMax(MinimumExtent, qAbs(m_p2.x() - m_p1.x())),
                         qMax(MinimumExtent, qAbs(m_p2.y() - m_p1.y())));
    boundingRect = strokedRect(content);
    return content;
}

void StyleLine::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    // Undoes the padding of calcContentRect: a horizontal line reports a height of MinimumExtent,
    // and without this step laying it out in its own rectangle would tilt it.
    QRectF adjusted = rect;
    if (adjusted.width() <= MinimumExtent)
        adjusted.setWidth(0.0);
    if (adjusted.height() <= MinimumExtent)
        adjusted.setHeight(0.0);
    StyleShapeObject::updateContentRect(adjusted, policy);
    // The line keeps its direction on each axis: a line rising to the right
    // still rises to the right in its new rectangle.
    const double left = adjusted.x();
    const double right = adjusted.x() + adjusted.width();
    const double top = adjusted.y();
    const double bottom = adjusted.y() + adjusted.height();
    // Equal coordinates count as forward. A line from 0,10 to 20,0 is forward in x only, so in a
    // rectangle at 0,0 of 40 by 30 it runs from 0,30 to 40,0.
    const bool forwardX = m_p1.x() <= m_p2.x();
    const bool forwardY = m_p1.y() <= m_p2.y();
    const QPointF p1(forwardX ? left : right, forwardY ? top : bottom);
    const QPointF p2(forwardX ? right : left, forwardY ? bottom : top);
    if (qFuzzyCompare(p1, m_p1) && qFuzzyCompare(p2, m_p2))
        return;
    // Both points are stored within one report, so the owner never hears of a line with only one
    // end moved.
    changing(NoProperty);
    m_p1 = p1;
    m_p2 = p2;
    changed(NoProperty, true);
}

void StyleLine::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    const StyleLine *other = castDerivedTo<StyleLine>(source);
    if (other == nullptr || other == this)
        return;
    // The points are copied whatever the property mask says, since no bit stands for them.
    m_p1 = other->m_p1;
    m_p2 = other->m_p2;
}

bool StyleLine::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    // Valid only after the base comparison has passed, as the cast itself checks nothing.
    const StyleLine *line = static_cast<const StyleLine *>(other);
    return qFuzzyCompare(m_p1, line->m_p1) && qFuzzyCompare(m_p2, line->m_p2);
}

// Ellipse

StyleEllipse::StyleEllipse(StyleObjectTree *tree)
    : StyleShapeObject(tree, StyleObjectID::EllipseType)
{ }

StyleEllipse::~StyleEllipse() = default;

void StyleEllipse::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    changing(ProportionalProperty);
    m_proportional = proportional;
    changed(ProportionalProperty, true);
}

// Silent, but a cached rectangle must not outlive the value it came from.
void StyleEllipse::setCenter(const QPointF &center)
{
    if (!isFiniteGeometry(center))
        return;
    m_center = center;
    setDirty();
}

// Like setCenter, it skips the changing and changed reports, ignores values that are not finite
// and marks the object dirty.
void StyleEllipse::setRadius(const QPointF &radius)
{
    if (!isFiniteGeometry(radius))
        return;
    m_radius = radius;
    setDirty();
}

QRectF StyleEllipse::getRect() const
{
    // Centre 50,30 with radii 20 and 10 gives a rectangle at 30,20 of 40 by 20.
    return QRectF(m_center.x() - m_radius.x(), m_center.y() - m_radius.y(), 2.0 * m_radius.x(),
                  2.0 * m_radius.y());
}

QRectF StyleEllipse::calcContentRect(QRectF &boundingRect) const
{
    const QRectF content = getRect();
    boundingRect = strokedRect(content);
    return content;
}

void StyleEllipse::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShapeObject::updateContentRect(rect, policy);
    // The inverse of getRect: the rectangle at 30,20 of 40 by 20 leads back to centre 50,30 and
    // radii 20 and 10. The two must stay inverse, or repeated layouts would move or resize the
    // ellipse.
    const QPointF center(rect.x() + 0.5 * rect.width(), rect.y() + 0.5 * rect.height());
    const QPointF radius(0.5 * rect.width(), 0.5 * rect.height());
    if (qFuzzyCompare(center, m_center) && qFuzzyCompare(radius, m_radius))
        return;
    // Writes the fields directly instead of calling setCenter and setRadius, which would not
    // report; centre and radii share one report.
    changing(NoProperty);
    m_center = center;
    m_radius = radius;
    changed(NoProperty, true);
}

void StyleEllipse::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    const StyleEllipse *other = castDerivedTo<StyleEllipse>(source);
    if (other == nullptr || other == this)
        return;
    if (properties & ProportionalProperty)
        m_proportional = other->m_proportional;
    // Centre and radii have no property bit, so they are copied from another ellipse even when the
    // mask names other properties.
    m_center = other->m_center;
    m_radius = other->m_radius;
}

bool StyleEllipse::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const StyleEllipse *ellipse = static_cast<const StyleEllipse *>(other);
    // The proportional flag counts too: two ellipses with the same geometry but a different flag
    // are not equal.
    return m_proportional == ellipse->m_proportional && qFuzzyCompare(m_center, ellipse->m_center)
        && qFuzzyCompare(m_radius, ellipse->m_radius);
}

} // namespace kx
