// SPDX-License-Identifier: MIT
#ifndef STYLEINTERFACES_H
#define STYLEINTERFACES_H

#include "kxglobal.h"
#include "stylelayouttypes.h"

#include <QtCore/qmargins.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

namespace kx
{

// Splits what a styled object can offer into separate abstract roles: a child list, placement,
// painting, rounded corners, a frame and a client rectangle. The roles share no base class, so
// code holding an object asks for one by cast and has to handle null when the object lacks it; the
// layout engine does so for containers and frames. Several getters return references, so an
// implementer has to keep those values stored, and a caller who needs the old value after a setter
// has to copy it first.
class StyleObject;
class StyleShapeFill;
class StyleShapeStroke;
class StyleShapeEffects;

// The six model interfaces. Operations are declared in slot order, each
// getter followed by its setter.

class IStyleObjectContainer
{
public:
    virtual ~IStyleObjectContainer() = default;
    // The layout engine walks indices 0 to childCount() - 1 in order, and the items of its areas
    // are added in that same order.
    virtual StyleObject *getChild(int index) const = 0;
    virtual int childCount() const = 0;
    virtual int childIndex(const StyleObject *child) const = 0;
    virtual int addChild(StyleObject *child) = 0;
    virtual bool deleteChild(StyleObject *child) = 0;
    virtual int insertChild(int index, StyleObject *child) = 0;
    virtual int moveChild(int from, int to) = 0;
};

class IStyleShape
{
public:
    // Chosen per axis when canonical sizes are captured: Centered if the child sticks out of its
    // holder on either side, else Space. A child from 80 to 120 in a holder from 0 to 100 has a
    // right distance of -20, hence Centered.
    enum ScaleAlgorithm : qint32
    {
        Space = 0,
        Centered = 1
    };

    virtual ~IStyleShape() = default;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double rotation) = 0;
    virtual double centerRatioX() const = 0;
    virtual void setCenterRatioX(double ratio) = 0;
    virtual double centerRatioY() const = 0;
    virtual void setCenterRatioY(double ratio) = 0;
    virtual QPointF centerOffset() const = 0;
    virtual void setCenterOffset(const QPointF &offset) = 0;
    virtual const QPointF &translate() const = 0;
    virtual void setTranslate(const QPointF &translate) = 0;
    virtual const StyleShapeMargins &margins() const = 0;
    virtual void setMargins(const StyleShapeMargins &margins) = 0;
    virtual ScaleAlgorithm scaleAlgorithmX() const = 0;
    virtual void setScaleAlgorithmX(ScaleAlgorithm algorithm) = 0;
    virtual ScaleAlgorithm scaleAlgorithmY() const = 0;
    virtual void setScaleAlgorithmY(ScaleAlgorithm algorithm) = 0;
    // The alignment in here picks the area a shape is docked in, so changing it moves the shape to
    // another area.
    virtual const StyleShapeConstraint &constraint() const = 0;
    virtual void setConstraint(const StyleShapeConstraint &constraint) = 0;
    virtual const QSizeF &minimumSize() const = 0;
    virtual void setMinimumSize(const QSizeF &size) = 0;
    virtual const QSizeF &maximumSize() const = 0;
    virtual void setMaximumSize(const QSizeF &size) = 0;
    virtual QRectF geometry() const = 0;
    // The rectangle includes translate(): the layout engine adds the translation to a content
    // rectangle before calling this.
    virtual void setGeometry(const QRectF &rect, ContentResizePolicy policy) = 0;
};

class IStyleShapeAppearance
{
public:
    // Each value is written out, so adding a mode in the middle does not renumber the others.
    enum Composition : qint32
    {
        CompositionDefault = 0,
        CompositionSourceOver = 1,
        CompositionPlus = 2,
        CompositionMultiply = 3,
        CompositionScreen = 4,
        CompositionOverlay = 5,
        CompositionDarken = 6,
        CompositionLighten = 7,
        CompositionColorDodge = 8,
        CompositionColorBurn = 9,
        CompositionHardLight = 10,
        CompositionSoftLight = 11,
        CompositionDifference = 12,
        CompositionExclusion = 13
    };

    virtual ~IStyleShapeAppearance() = default;
    virtual Composition composition() const = 0;
    virtual void setComposition(Composition composition) = 0;
    virtual double opacity() const = 0;
    virtual void setOpacity(double opacity) = 0;
    // Fill, stroke and effects are only forward declared here; code that reads their members needs
    // the full definitions.
    virtual const StyleShapeFill &getFill() const = 0;
    virtual void setFill(const StyleShapeFill &fill) = 0;
    virtual const StyleShapeStroke &getStroke() const = 0;
    virtual void setStroke(const StyleShapeStroke &stroke) = 0;
    virtual const StyleShapeEffects &effects() const = 0;
    virtual void setEffects(const StyleShapeEffects &effects) = 0;
};

class IStyleRoundedShape
{
public:
    virtual ~IStyleRoundedShape() = default;
    virtual const StyleShapeCorners &radiusCorners() const = 0;
    virtual void setRadiusCorners(const StyleShapeCorners &corners) = 0;
    virtual const QMarginsF &borderStrokeWeights() const = 0;
    virtual void setBorderStrokeWeights(const QMarginsF &weights) = 0;
};

class IStyleFrame
{
public:
    virtual ~IStyleFrame() = default;
    virtual bool hasClipping() const = 0;
    virtual void setClipping(bool clipping) = 0;
    // With a frame the layout takes its size from frameSize(); without one the size follows from
    // the children.
    virtual bool hasFrame() const = 0;
    virtual void setFrame(bool frame) = 0;
    virtual const QSizeF &frameSize() const = 0;
    virtual void setFrameSize(const QSizeF &size) = 0;
    virtual const StyleShapePaddings &paddings() const = 0;
    virtual void setPaddings(const StyleShapePaddings &paddings) = 0;
    // A switch, not a ratio: true means the proportions are kept, and alignContent() then leaves
    // the canonical sizes alone.
    virtual bool aspectRatio() const = 0;
    virtual void setAspectRatio(bool keep) = 0;
    virtual Qt::Alignment contentAlignment() const = 0;
    virtual void setContentAlignment(Qt::Alignment alignment) = 0;
};

class IStyleClient
{
public:
    virtual ~IStyleClient() = default;
    virtual QRectF clientRect() const = 0;
    virtual void setClientRect(const QRectF &rect, ContentResizePolicy policy) = 0;
};

} // namespace kx

#endif
