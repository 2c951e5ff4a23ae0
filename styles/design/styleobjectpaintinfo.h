// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTPAINTINFO_H
#define STYLEOBJECTPAINTINFO_H

#include <QtCore/qflags.h>
#include <QtCore/qrect.h>
#include <QtGui/qbrush.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpen.h>

class QPainter;
class QRegion;

namespace kx
{

class StyleObject;

class StyleAnimation;

// The per-object paint cache: what painting and layout need of an object and
// is costly to recompute, rebuilt part by part after a change.
class StyleObjectPaintInfo
{
public:
    enum UpdatePolicyFlag
    {
        UpdateGeometry = 0x1,
        UpdateAppearance = 0x2,
        UpdatePaths = 0x4
    };
    Q_DECLARE_FLAGS(UpdatePolicy, UpdatePolicyFlag)

    StyleObjectPaintInfo();
    virtual ~StyleObjectPaintInfo();
    virtual void paint(QPainter *painter, const QRegion &region) const;
    virtual void createInfo(const StyleObject *object, UpdatePolicy flags);

    static StyleObjectPaintInfo *getInfo(const StyleObject *object);
    static StyleObjectPaintInfo *ensureInfo(const StyleObject *object, UpdatePolicy flags);
    static void clearInfo(StyleObject *object);

    void setDirty(bool all);

    QRectF boundingRect;
    QRectF contentRect;
    UpdatePolicy validFlags;

private:
    Q_DISABLE_COPY_MOVE(StyleObjectPaintInfo)
};

// A painted object's brush, pen, outline and stroke area.
class StyleAppearancePaintInfo : public StyleObjectPaintInfo
{
public:
    StyleAppearancePaintInfo();
    ~StyleAppearancePaintInfo() override;
    void paint(QPainter *painter, const QRegion &region) const override;
    void createInfo(const StyleObject *object, UpdatePolicy flags) override;

    // A component paints through its active state.
    static StyleAppearancePaintInfo *getAppearanceInfo(const StyleObject *object);

    QPainterPath outlinePath;
    // Filled, not stroked.
    QPainterPath strokePath;
    QPen pen;
    QBrush brush;
    // Written by the painter only; a recompute drops them.
    QRectF effectRect;
    QImage effectImage;

protected:
    void dropPicture();

private:
    void fillAndStroke(QPainter *painter) const;
    bool paintPicture(QPainter *painter) const;

    // The fill and stroke rasterized once for the painter's scale and
    // sub-pixel offset, so that a repaint only blends an image.
    struct Picture
    {
        QImage image;
        QPoint offset;
        QTransform transform;
        QBrush brush;
        QPen pen;
        bool antialiased = false;
    };
    mutable Picture picture;
};

class StyleArtboardPaintInfo : public StyleAppearancePaintInfo
{
public:
    void createInfo(const StyleObject *object, UpdatePolicy flags) override;
};

class StyleComponentPaintInfo : public StyleObjectPaintInfo
{
public:
    StyleComponentPaintInfo();
    ~StyleComponentPaintInfo() override;

    // Owned by the animation engine.
    StyleAnimation *animation = nullptr;
    int lastStateIndex = -1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StyleObjectPaintInfo::UpdatePolicy)

} // namespace kx

#endif
