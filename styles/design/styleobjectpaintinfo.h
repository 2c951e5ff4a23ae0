// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTPAINTINFO_H
#define STYLEOBJECTPAINTINFO_H

#include <QtCore/qflags.h>
#include <QtCore/qrect.h>

class QPainter;
class QRegion;

namespace kx
{

class StyleObject;

// The per-object paint cache: rectangles here; brushes, pens, outlines and
// the kinds of cache per object type join with the paint caches.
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

protected:
    StyleObjectPaintInfo();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(StyleObjectPaintInfo::UpdatePolicy)

} // namespace kx

#endif
