// SPDX-License-Identifier: MIT
#ifndef STYLEPATHSHAPES_H
#define STYLEPATHSHAPES_H

#include "styleshapeobject.h"

#include <QtGui/qpainterpath.h>

namespace kx
{

// A regular polygon or star stretched over its outer size.
class StylePolygon : public StyleShapeObject
{
public:
    explicit StylePolygon(StyleObjectTree *tree);
    ~StylePolygon() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;

    const QSizeF &outerSize() const { return m_outerSize; }
    void setOuterSize(const QSizeF &size);
    // Below 3 nothing is drawn; above MaximumVertexCount the count is capped.
    int verticeCount() const { return m_verticeCount; }
    void setVerticeCount(int count);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double starRatio() const { return m_starRatio; }
    void setStarRatio(double ratio);
    double angle() const { return m_angle; }
    void setAngle(double angle);
    bool proportional() const { return m_proportional; }
    void setProportional(bool proportional);

    // More vertices than a screen can tell from a circle; the count comes
    // from documents, and every vertex costs outline work on each paint.
    static constexpr int MaximumVertexCount = 1000;

private:
    QSizeF m_outerSize;
    qint32 m_verticeCount = 3;
    double m_cornerRadius = 0.0;
    double m_starRatio = 1.0;
    double m_angle = -90.0;
    bool m_proportional = false;
};

// One element of a path. A cubic segment is a Curve part holding the end
// point, followed by two CurveData parts holding the control points.
struct PathPart
{
    enum PathPartType : quint8
    {
        Move = 0,
        Line = 1,
        Curve = 2,
        CurveData = 3,
        Close = 4
    };

    PathPart() = default;
    PathPart(PathPartType partType, const QPointF &partPoint)
        : type(partType)
        , point(partPoint)
    { }

    PathPartType type = Close;
    QPointF point;
};

// A free vector shape stored as a list of path parts.
class StylePath : public StyleShapeObject
{
public:
    explicit StylePath(StyleObjectTree *tree);
    ~StylePath() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;

    const QList<PathPart> &pathData() const { return m_pathData; }
    // A list with a point of NaN or infinity is refused whole.
    void setPathData(const QList<PathPart> &parts);
    QPainterPath toPainterPath() const;
    void fromPainterPath(const QPainterPath &path);

    static QPainterPath scaled(const QPainterPath &path, const QRectF &from, const QRectF &to);
    static QList<PathPart> scaled(const QList<PathPart> &parts, const QRectF &from, const QRectF &to);
    static bool samePathData(const QList<PathPart> &a, const QList<PathPart> &b);

private:
    QList<PathPart> m_pathData;
};

} // namespace kx

#endif
