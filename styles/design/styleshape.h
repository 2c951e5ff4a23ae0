// SPDX-License-Identifier: MIT
#ifndef STYLESHAPE_H
#define STYLESHAPE_H

#include "styleinterfaces.h"
#include "styleobject.h"

namespace kx
{

// The base of every visible object: placement in the parent (visibility,
// translation, rotation about a centre given as ratios of the content size),
// margins, layout constraint, size limits, canonical size and scale
// algorithms. The appearance interface stays for the subclasses.
class StyleShape : public StyleObject, public IStyleShape, public IStyleShapeAppearance
{
public:
    // Copies the parts named by the mask, and does nothing at this level when the source is null
    // or of another type.
    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    void finalize() override;

    bool isVisible() const override;
    void setVisible(bool visible) override;
    double rotation() const override;
    void setRotation(double rotation) override;
    double centerRatioX() const override;
    void setCenterRatioX(double ratio) override;
    double centerRatioY() const override;
    void setCenterRatioY(double ratio) override;
    QPointF centerOffset() const override;
    void setCenterOffset(const QPointF &offset) override;
    const QPointF &translate() const override;
    void setTranslate(const QPointF &translate) override;
    const StyleShapeMargins &margins() const override;
    void setMargins(const StyleShapeMargins &margins) override;
    const StyleShapeConstraint &constraint() const override;
    // May leave the stored constraint unchanged on return, when a parent layout takes the request
    // over; setMargins() behaves the same way.
    void setConstraint(const StyleShapeConstraint &constraint) override;
    ScaleAlgorithm scaleAlgorithmX() const override;
    void setScaleAlgorithmX(ScaleAlgorithm algorithm) override;
    ScaleAlgorithm scaleAlgorithmY() const override;
    void setScaleAlgorithmY(ScaleAlgorithm algorithm) override;
    const QSizeF &minimumSize() const override;
    void setMinimumSize(const QSizeF &size) override;
    const QSizeF &maximumSize() const override;
    void setMaximumSize(const QSizeF &size) override;
    // The base hands the offered size back unchanged; a subclass overrides it when its content
    // wants another one.
    virtual QSizeF contentSizeHint(const QSizeF &size) const;
    QRectF geometry() const override;
    // Sets the content size first and the translation second. The resulting geometry() can differ
    // from the rectangle when the content does not take the full size.
    void setGeometry(const QRectF &rect, ContentResizePolicy policy) override;
    virtual bool hasHeightForWidth() const;
    // The shape's own limit combined with that of its layout, if it has one. The stored limit is
    // not changed by it.
    virtual QSizeF minimumSizeEffective() const;
    virtual QSizeF maximumSizeEffective() const;

    const StyleLayoutSize &canonicalSize() const { return m_canonical; }
    void setCanonicalSize(const StyleLayoutSize &size);
    bool hasCanonical() const;
    QSizeF canonicalSizeEffective() const;
    // Returns the content to its canonical size, and does nothing while none is set.
    void bestSize();
    QRectF sizeFromContents(const QSizeF &size, StyleObject *object);

    // The size limits every shape keeps within.
    static constexpr double MinimumExtent = 0.001;
    // The constructor starts with these two as the limits, so a new shape is free within the full
    // range.
    static constexpr double MaximumExtent = 1000000.0;

protected:
    StyleShape(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleShape() override;

private:
    enum ShapeFlag : quint8
    {
        VisibleFlag = 0x01
    };

    StyleObjectLayout *routeLayout() const;

    quint8 m_shapeFlags = VisibleFlag;
    double m_rotation = 0.0;
    // The middle of the content, which is also what setCenterOffset() falls back to for an extent
    // of almost zero.
    double m_centerRatioX = 0.5;
    double m_centerRatioY = 0.5;
    // Added to the content rectangle to give geometry(); the content itself stays in its own
    // coordinates.
    QPointF m_translate;
    StyleShapeConstraint m_constraint;
    // Filled by the first updateContentRect() of a shape without a parent, or by
    // setCanonicalSize().
    StyleLayoutSize m_canonical;
    ScaleAlgorithm m_scaleAlgorithmX = Space;
    ScaleAlgorithm m_scaleAlgorithmY = Space;
    QSizeF m_minimumSize;
    QSizeF m_maximumSize;
    StyleShapeMargins m_margins;
};

} // namespace kx

#endif
