// SPDX-License-Identifier: MIT
#include "stylepathshapes.h"

#include <cmath>

namespace kx
{

// Polygon

StylePolygon::StylePolygon(StyleObjectTree *tree)
    : StyleShapeObject(tree, StyleObjectID::PolygonType)
    , m_outerSize(0.0, 0.0)
{ }

StylePolygon::~StylePolygon() = default;

void StylePolygon::setOuterSize(const QSizeF &size)
{
    if (!isFiniteGeometry(size) || qFuzzyCompare(size, m_outerSize))
        return;
    changing(NoProperty);
    m_outerSize = size;
    changed(NoProperty, true);
}

void StylePolygon::setVerticeCount(int count)
{
    count = qMin(count, MaximumVertexCount);
    if (count == m_verticeCount)
        return;
    changing(NoProperty);
    m_verticeCount = count;
    changed(NoProperty, true);
}

void StylePolygon::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    changing(NoProperty);
    m_cornerRadius = radius;
    changed(NoProperty, true);
}

void StylePolygon::setStarRatio(double ratio)
{
    if (ratio == m_starRatio)
        return;
    changing(NoProperty);
    m_starRatio = ratio;
    changed(NoProperty, true);
}

void StylePolygon::setAngle(double angle)
{
    if (angle == m_angle)
        return;
    changing(NoProperty);
    m_angle = angle;
    changed(NoProperty, true);
}

void StylePolygon::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    changing(ProportionalProperty);
    m_proportional = proportional;
    changed(ProportionalProperty, true);
}

QRectF StylePolygon::calcContentRect(QRectF &boundingRect) const
{
    const QRectF content(QPointF(0.0, 0.0), m_outerSize);
    boundingRect = strokedRect(content);
    return content;
}

static bool sameRect(const QRectF &a, const QRectF &b)
{
    return qFuzzyCompare(a.topLeft(), b.topLeft()) && qFuzzyCompare(a.size(), b.size());
}

void StylePolygon::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShapeObject::updateContentRect(rect, policy);
    if (sameRect(contentRect(), rect))
        return;
    // Stretched to the new size; the vertex values stay.
    setOuterSize(rect.size());
}

void StylePolygon::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    const StylePolygon *other = castDerivedTo<StylePolygon>(source);
    if (other == nullptr || other == this)
        return;
    m_outerSize = other->m_outerSize;
    m_verticeCount = other->m_verticeCount;
    m_cornerRadius = other->m_cornerRadius;
    m_starRatio = other->m_starRatio;
    m_angle = other->m_angle;
    if (properties & ProportionalProperty)
        m_proportional = other->m_proportional;
}

bool StylePolygon::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const StylePolygon *polygon = static_cast<const StylePolygon *>(other);
    return qFuzzyCompare(m_outerSize, polygon->m_outerSize) && m_verticeCount == polygon->m_verticeCount
        && m_cornerRadius == polygon->m_cornerRadius && m_starRatio == polygon->m_starRatio
        && m_angle == polygon->m_angle && m_proportional == polygon->m_proportional;
}

// Path

StylePath::StylePath(StyleObjectTree *tree)
    : StyleShapeObject(tree, StyleObjectID::PathType)
{ }

StylePath::~StylePath() = default;

bool StylePath::samePathData(const QList<PathPart> &a, const QList<PathPart> &b)
{
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const PathPart &x = a.at(i);
        const PathPart &y = b.at(i);
        if (x.type != y.type || !qFuzzyCompare(x.point, y.point))
            return false;
    }
    return true;
}

void StylePath::setPathData(const QList<PathPart> &parts)
{
    if (samePathData(parts, m_pathData))
        return;
    for (const PathPart &part : parts) {
        if (!isFiniteGeometry(part.point))
            return;
    }
    AutoLayoutContentUpdater updater(this);
    changing(PathDataProperty);
    m_pathData = parts;
    changed(PathDataProperty, true);
}

// Painter paths drop points of huge magnitude without a word, which would
// draw another shape than the one stored: such a path draws nothing.
static bool paintable(const QPointF &point)
{
    constexpr double limit = 1e128;
    return isFiniteGeometry(point) && std::fabs(point.x()) < limit && std::fabs(point.y()) < limit;
}

QPainterPath StylePath::toPainterPath() const
{
    QPainterPath path;
    const qsizetype count = m_pathData.size();
    for (qsizetype i = 0; i < count; ++i) {
        const PathPart &part = m_pathData.at(i);
        switch (part.type) {
        case PathPart::Move:
            if (!paintable(part.point))
                return QPainterPath();
            path.moveTo(part.point);
            break;
        case PathPart::Line:
            if (!paintable(part.point))
                return QPainterPath();
            path.lineTo(part.point);
            break;
        case PathPart::Curve: {
            if (count - i - 1 < 2)
                return path;
            const QPointF &c1 = m_pathData.at(i + 1).point;
            const QPointF &c2 = m_pathData.at(i + 2).point;
            if (!paintable(part.point) || !paintable(c1) || !paintable(c2))
                return QPainterPath();
            path.cubicTo(c1, c2, part.point);
            i += 2;
            break;
        }
        case PathPart::Close: path.closeSubpath(); break;
        default: break;
        }
    }
    return path;
}

void StylePath::fromPainterPath(const QPainterPath &path)
{
    m_pathData.clear();
    const int count = path.elementCount();
    m_pathData.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: m_pathData.append(PathPart(PathPart::Move, e)); break;
        case QPainterPath::LineToElement: m_pathData.append(PathPart(PathPart::Line, e)); break;
        case QPainterPath::CurveToElement:
            if (i + 2 < count && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement
                && path.elementAt(i + 2).type == QPainterPath::CurveToDataElement) {
                m_pathData.append(PathPart(PathPart::Curve, path.elementAt(i + 2)));
                m_pathData.append(PathPart(PathPart::CurveData, e));
                m_pathData.append(PathPart(PathPart::CurveData, path.elementAt(i + 1)));
                i += 2;
            }
            break;
        default: break;
        }
    }
    m_pathData.append(PathPart(PathPart::Close, QPointF(0.0, 0.0)));
    // Written directly, without a report; the cached rectangles must still
    // follow the new outline.
    setDirty();
}

namespace
{
// The factors that map `from` onto `to`; false when one is not finite.
bool scaleFactors(const QRectF &from, const QRectF &to, double *sx, double *sy)
{
    *sx = std::fabs(from.width()) <= 1e-12 ? 1.0 : qMax(0.001, to.width()) / from.width();
    *sy = std::fabs(from.height()) <= 1e-12 ? 1.0 : qMax(0.001, to.height()) / from.height();
    return std::isfinite(*sx) && std::isfinite(*sy) && isFiniteGeometry(from.topLeft())
        && isFiniteGeometry(to.topLeft());
}
} // namespace

QPainterPath StylePath::scaled(const QPainterPath &path, const QRectF &from, const QRectF &to)
{
    double sx = 1.0;
    double sy = 1.0;
    if (!scaleFactors(from, to, &sx, &sy))
        return path;
    const QTransform transform(sx, 0.0, 0.0, sy, to.x() - from.x() * sx, to.y() - from.y() * sy);
    return transform.map(path);
}

QList<PathPart> StylePath::scaled(const QList<PathPart> &parts, const QRectF &from, const QRectF &to)
{
    double sx = 1.0;
    double sy = 1.0;
    if (!scaleFactors(from, to, &sx, &sy))
        return parts;
    QList<PathPart> result = parts;
    for (PathPart &part : result) {
        if (part.type <= PathPart::CurveData)
            part.point = QPointF(to.x() + (part.point.x() - from.x()) * sx, to.y() + (part.point.y() - from.y()) * sy);
    }
    return result;
}

QRectF StylePath::calcContentRect(QRectF &boundingRect) const
{
    // The outline's box; the paint cache that will own the outline takes
    // this over.
    const QRectF content = toPainterPath().boundingRect();
    boundingRect = strokedRect(content);
    return content;
}

void StylePath::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShapeObject::updateContentRect(rect, policy);
    const QRectF current = contentRect();
    if (sameRect(current, rect))
        return;
    changing(PathDataProperty);
    m_pathData = scaled(m_pathData, current, rect);
    changed(PathDataProperty, true);
}

void StylePath::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeObject::assign(source, properties);
    const StylePath *other = castDerivedTo<StylePath>(source);
    if (other == nullptr || other == this)
        return;
    if (properties & PathDataProperty)
        m_pathData = other->m_pathData;
}

bool StylePath::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    return samePathData(m_pathData, static_cast<const StylePath *>(other)->m_pathData);
}

} // namespace kx
