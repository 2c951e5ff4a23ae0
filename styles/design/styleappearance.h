// SPDX-License-Identifier: MIT
#ifndef STYLEAPPEARANCE_H
#define STYLEAPPEARANCE_H

#include "styleinterfaces.h"
#include "styleshapeeffects.h"
#include "styleshapefill.h"

namespace kx
{

class StyleObject;

// How something is painted: what shape objects and component states hold
// alike. The setters report to the owner as every setter of the model does
// (nothing when equal; changing, store, changed) and answer whether they
// stored; fill and stroke keep the owner's theme listening while they link.
struct StyleAppearance
{
    IStyleShapeAppearance::Composition composition = IStyleShapeAppearance::CompositionDefault;
    double opacity = 1.0;
    StyleShapeFill fill;
    StyleShapeStroke stroke;
    StyleShapeEffects effects;
    StyleShapeCorners radiusCorners;
    QMarginsF borderStrokeWeights = QMarginsF(0.0, 0.0, 0.0, 0.0);

    bool setComposition(StyleObject *owner, IStyleShapeAppearance::Composition value);
    bool setOpacity(StyleObject *owner, double value);
    bool setFill(StyleObject *owner, const StyleShapeFill &value);
    bool setStroke(StyleObject *owner, const StyleShapeStroke &value);
    bool setEffects(StyleObject *owner, const StyleShapeEffects &value);
    bool setRadiusCorners(StyleObject *owner, const StyleShapeCorners &value);
    bool setBorderStrokeWeights(StyleObject *owner, const QMarginsF &value);

    // Stroke links first, then fill links.
    QList<QUuid> resourceLinks() const;
    bool hasResourceLinked() const;
    // Unlinks fill and stroke from a removed colour or resource in one report.
    void clearResourceLinked(StyleObject *owner, const QUuid &uuid);

    // Copies the values whose property bits are set, reporting nothing.
    void assign(StyleObject *owner, const StyleAppearance &other, StyleObjectProperty properties);
    // Composition, opacity, fill, stroke and effects; with `rounded` also the
    // radii and the stroke weights.
    bool isEqual(const StyleAppearance &other, bool rounded) const;
};

class StyleObjectLayout;

// The frame of what lists shapes (shape containers and component states):
// frame, clipping, aspect ratio, frame size, paddings and content alignment.
struct StyleFrameValues
{
    enum Flag : quint8
    {
        FrameOn = 0x01,
        ClippingOn = 0x02,
        AspectRatioOn = 0x04
    };

    StyleShapePaddings paddings;
    QSizeF frameSize = QSizeF(-1.0, -1.0);
    quint8 flags = 0;
    Qt::Alignment contentAlignment = Qt::AlignCenter;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    void setFlag(Flag flag, bool on) { flags = on ? quint8(flags | flag) : quint8(flags & ~flag); }

    // Plain setters that report to the owner; false when nothing changed.
    bool setFlagReported(StyleObject *owner, Flag flag, bool on, StyleObjectProperty property);
    bool setFrameSize(StyleObject *owner, const QSizeF &size);
    bool setPaddings(StyleObject *owner, const StyleShapePaddings &value);
    bool setContentAlignment(StyleObject *owner, Qt::Alignment alignment);

    // The content and painted rectangles of listed children under the frame
    // (framed: the frame size, grown by the stroke), clipping and paddings.
    QRectF contentFromList(const QList<StyleObject *> &list, const StyleShapeStroke &stroke, bool framed,
                           bool clipping, QRectF &boundingRect) const;
    // The layout's central area seen from outside the paddings, and back.
    QRectF clientRect(const StyleObjectLayout *layout) const;
    void setClientRect(StyleObjectLayout *layout, const QRectF &rect, ContentResizePolicy policy) const;
    QSizeF contentSizeHint(const StyleObjectLayout *layout, const QSizeF &size) const;
    // Takes the size the layout gave the content as the frame size when framed.
    void takeAlignedSize(StyleObject *owner, bool framed, const QRectF &aligned);

    void assign(const StyleFrameValues &other, StyleObjectProperty properties);
    bool operator==(const StyleFrameValues &other) const;
};

} // namespace kx

#endif
