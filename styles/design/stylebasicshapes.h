// SPDX-License-Identifier: MIT
#ifndef STYLEBASICSHAPES_H
#define STYLEBASICSHAPES_H

#include "styleshapeobject.h"

namespace kx
{

// A rectangle with rounded corners and per-side stroke weights, in the
// shape's own coordinates.
class StyleRect : public StyleShapeRoundedObject
{
public:
    explicit StyleRect(StyleObjectTree *tree);
    ~StyleRect() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;

    const QRectF &rect() const { return m_rect; }
    void setRect(const QRectF &rect);
    // Drawn as the largest square centred in the rectangle.
    bool proportional() const { return m_proportional; }
    void setProportional(bool proportional);

private:
    QRectF m_rect;
    bool m_proportional = false;
};

// A straight line from p1 to p2.
class StyleLine : public StyleShapeObject
{
public:
    explicit StyleLine(StyleObjectTree *tree);
    ~StyleLine() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;

    const QPointF &p1() const { return m_p1; }
    void setP1(const QPointF &point);
    const QPointF &p2() const { return m_p2; }
    void setP2(const QPointF &point);

private:
    QPointF m_p1;
    QPointF m_p2;
};

// An ellipse given by its centre and its horizontal and vertical radii.
class StyleEllipse : public StyleShapeObject
{
public:
    explicit StyleEllipse(StyleObjectTree *tree);
    ~StyleEllipse() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;

    // Drawn as the largest circle centred in its rectangle.
    bool proportional() const { return m_proportional; }
    void setProportional(bool proportional);
    const QPointF &center() const { return m_center; }
    const QPointF &radius() const { return m_radius; }
    // For building the ellipse: neither reports nor marks anything dirty.
    void setCenter(const QPointF &center);
    void setRadius(const QPointF &radius);
    QRectF getRect() const;

private:
    bool m_proportional = false;
    QPointF m_center;
    QPointF m_radius;
};

} // namespace kx

#endif
