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

// A size with NaN or infinity is dropped before anything is touched, and a nearly equal one causes
// no report. Otherwise the value is written between changing() and changed(), the bracket that the
// setters of this class share.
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
    // The cap comes before the comparison, so asking for 1500 while 1000 is stored counts as no
    // change. There is no lower limit here: zero or a negative count is stored as given.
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
    // The content box starts at the origin, whatever the position of the shape, which is held
    // apart as the translation. The stroked box goes back through the reference parameter.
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
    // The base runs first, and contentRect() is read after it, so the comparison sees the state
    // the base left behind. Just the size of the rectangle is taken over: its corner is dropped
    // because calcContentRect() puts the content at the origin.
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
    // These five values have no property bit of their own, as their setters report NoProperty, so
    // they are copied whatever the mask says. The proportional flag alone depends on its bit. The
    // fields are written directly, without changing() and changed().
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
    // The cast relies on the base comparison above, which has already turned away an object of
    // another type.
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
    // Lists that share one buffer are equal without a walk, the usual case after assign().
    // Otherwise order, types and points must all agree, including the points of Close parts, which
    // the outline does not use.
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
    // The whole list is tested before the first write, so a refused list leaves the old path and
    // sends no report. A NaN cannot slip through the equality test above, since it compares
    // unequal.
    for (const PathPart &part : parts) {
        if (!isFiniteGeometry(part.point))
            return;
    }
    // Created before the change and destroyed at the end of the method, so its scope encloses both
    // the write and the changed() report. Keep it ahead of changing().
    AutoLayoutContentUpdater updater(this);
    changing(PathDataProperty);
    m_pathData = parts;
    changed(PathDataProperty, true);
}

namespace
{
// Painter paths drop points of huge magnitude without a word, which would
// draw another shape than the one stored: such a path draws nothing.
bool paintable(const QPointF &point)
{
    constexpr double limit = 1e128;
    return isFiniteGeometry(point) && std::fabs(point.x()) < limit && std::fabs(point.y()) < limit;
}

// Walks the parts as a painter path is built from them, handing each
// element to the sink; false when a point cannot be painted.
template <class Sink>
bool walkParts(const QList<PathPart> &parts, Sink &sink)
{
    const qsizetype count = parts.size();
    for (qsizetype i = 0; i < count; ++i) {
        const PathPart &part = parts.at(i);
        switch (part.type) {
        case PathPart::Move:
        case PathPart::Line:
            if (!paintable(part.point))
                return false;
            if (part.type == PathPart::Move)
                sink.moveTo(part.point);
            else
                sink.lineTo(part.point);
            break;
        case PathPart::Curve: {
            // A curve needs two more parts after it. With Move, Curve, CurveData the curve is at
            // index 1 and 3 - 1 - 1 = 1 part is left, so the walk ends there but still succeeds
            // with what was drawn before.
            if (count - i - 1 < 2)
                return true;
            // The list stores the end point first and the controls after it, while the sink wants
            // the controls first. The types of the two following parts are not looked at; their
            // points are used as controls.
            const QPointF &c1 = parts.at(i + 1).point;
            const QPointF &c2 = parts.at(i + 2).point;
            if (!paintable(part.point) || !paintable(c1) || !paintable(c2))
                return false;
            sink.cubicTo(c1, c2, part.point);
            // Skips the two control parts; the loop's own step then moves past the curve. A
            // CurveData part met outside a curve falls to the default branch and draws nothing.
            i += 2;
            break;
        }
        case PathPart::Close: sink.closeSubpath(); break;
        default: break;
        }
    }
    return true;
}

// The box a painter path of the parts reports, without building the path:
// a start point counts once something follows it or nothing does, and a
// path that draws from nowhere starts at the origin, as painter paths do.
class PartBounds
{
public:
    // The point is held back and not yet added to the box. A second move in a row replaces it, so
    // Move (100,100), Move (0,0), Line (10,10) gives a box from 0 to 10.
    void moveTo(const QPointF &p)
    {
        m_pending = p;
        m_hasPending = true;
    }
    void lineTo(const QPointF &p)
    {
        begin();
        add(p);
        m_current = p;
    }
    void cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end)
    {
        // The order matters: begin() settles the start point, addExtrema() reads it from
        // m_current, and m_current moves to the end point last.
        begin();
        add(end);
        addExtrema(c1, c2, end);
        m_current = end;
    }
    // The next segment starts where the subpath did.
    void closeSubpath() { m_current = m_start; }

    QRectF rect()
    {
        // A start point still waiting is added here, which is why the method is not const. A lone
        // Move to (5,5) gives an empty box at (5,5), and no parts at all give a zero box at the
        // origin.
        if (m_hasPending)
            begin();
        if (!m_any)
            return QRectF(0.0, 0.0, 0.0, 0.0);
        return QRectF(QPointF(m_left, m_top), QPointF(m_right, m_bottom));
    }

private:
    void begin()
    {
        // Run ahead of each segment. A waiting start point becomes both the current point and the
        // one closeSubpath() returns to. After a close without a new move nothing is added, as
        // that point is already in the box.
        if (m_hasPending) {
            add(m_pending);
            m_current = m_start = m_pending;
            m_hasPending = false;
        } else if (!m_any) {
            add(QPointF(0.0, 0.0));
        }
    }
    void add(const QPointF &p)
    {
        // The first point sets all four edges. Merging it with the initial zeros would pull the
        // origin into each box.
        if (!m_any) {
            m_left = m_right = p.x();
            m_top = m_bottom = p.y();
            m_any = true;
            return;
        }
        m_left = qMin(m_left, p.x());
        m_right = qMax(m_right, p.x());
        m_top = qMin(m_top, p.y());
        m_bottom = qMax(m_bottom, p.y());
    }
    // Where the curve turns on each axis: the roots in (0, 1) of the
    // derivative of the cubic polynomial.
    void addExtrema(const QPointF &c1, const QPointF &c2, const QPointF &end)
    {
        // Each axis is solved by itself as a*t*t + b*t + c = 0. For the values 0, 10, 10, 0 this
        // gives a = 0, b = -60, c = 30, so t = 0.5 and the curve reaches 7.5, although its
        // controls lie at 10.
        const QPointF p0 = m_current;
        for (int axis = 0; axis < 2; ++axis) {
            auto at = [axis](const QPointF &p) { return axis == 0 ? p.x() : p.y(); };
            const double a0 = at(p0), a1 = at(c1), a2 = at(c2), a3 = at(end);
            const double a = 3.0 * (-a0 + 3.0 * a1 - 3.0 * a2 + a3);
            const double b = 6.0 * (a0 - 2.0 * a1 + a2);
            const double c = 3.0 * (a1 - a0);
            double roots[2];
            int n = 0;
            // With a near zero the equation is linear, and the quadratic formula would divide by
            // almost nothing. If b is near zero too, the axis has no turning point to add.
            if (qFuzzyIsNull(a)) {
                if (!qFuzzyIsNull(b))
                    roots[n++] = -c / b;
            } else {
                const double d = b * b - 4.0 * a * c;
                if (d >= 0.0) {
                    const double s = std::sqrt(d);
                    roots[n++] = (-b + s) / (2.0 * a);
                    roots[n++] = (-b - s) / (2.0 * a);
                }
            }
            for (int k = 0; k < n; ++k) {
                const double t = roots[k];
                // Both ends are left out because cubicTo() adds the end point and the start is in
                // the box already. Written as a negated range, the test also rejects a NaN root.
                if (!(t > 0.0 && t < 1.0))
                    continue;
                const double u = 1.0 - t;
                const QPointF p = u * u * u * p0 + 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t * end;
                add(p);
            }
        }
    }

    QPointF m_current;
    QPointF m_start;
    QPointF m_pending;
    bool m_hasPending = false;
    bool m_any = false;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
};
} // namespace

QPainterPath StylePath::toPainterPath() const
{
    QPainterPath path;
    // One unpaintable point discards the elements already collected, so the caller gets an empty
    // path and no half outline. calcContentRect() uses the same walk and answers with a zero box.
    if (!walkParts(m_pathData, path))
        return QPainterPath();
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
                // A painter path holds a curve as first control, second control, end, and e is the
                // first control. The parts are written as end, first control, second control, the
                // order walkParts() reads. An incomplete triple is skipped.
                m_pathData.append(PathPart(PathPart::Curve, path.elementAt(i + 2)));
                m_pathData.append(PathPart(PathPart::CurveData, e));
                m_pathData.append(PathPart(PathPart::CurveData, path.elementAt(i + 1)));
                i += 2;
            }
            break;
        default: break;
        }
    }
    // One Close ends the list however many subpaths there are, which is the extra place reserved
    // above. An empty painter path thus becomes a list with a single Close.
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
    // A source extent of almost zero keeps the factor 1, as there is nothing to stretch. A target
    // below 0.001 counts as 0.001: from 50 to 0 the factor is 0.00002, so the outline keeps some
    // extent and can be scaled up again.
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
    // The offset brings the corner of the old box onto the new one. From x 10, width 50 to x 0,
    // width 100 the factor is 2 and the offset -20, so 10 lands on 0 and 60 on 100.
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
        // Relies on the order of the enum: Move to CurveData carry real coordinates, while Close
        // comes after them and its point is left as it is.
        if (part.type <= PathPart::CurveData)
            part.point = QPointF(to.x() + (part.point.x() - from.x()) * sx, to.y() + (part.point.y() - from.y()) * sy);
    }
    return result;
}

QRectF StylePath::calcContentRect(QRectF &boundingRect) const
{
    // The outline's box, as its painter path would give it; the paint cache
    // that will own the outline takes this over.
    PartBounds bounds;
    const QRectF content = walkParts(m_pathData, bounds) ? bounds.rect() : QRectF(0.0, 0.0, 0.0, 0.0);
    boundingRect = strokedRect(content);
    return content;
}

void StylePath::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShapeObject::updateContentRect(rect, policy);
    const QRectF current = contentRect();
    if (sameRect(current, rect))
        return;
    // The list is written directly and not through setPathData(), so no AutoLayoutContentUpdater
    // is created for a resize. The old box must be read before this, since it is what the points
    // are scaled from.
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
