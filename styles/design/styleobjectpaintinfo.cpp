// SPDX-License-Identifier: MIT
#include "styleobjectpaintinfo.h"

#include "styleobject.h"

namespace kx
{

StyleObjectPaintInfo::StyleObjectPaintInfo()
    : boundingRect(0.0, 0.0, 0.0, 0.0)
    , contentRect(0.0, 0.0, 0.0, 0.0)
{ }

StyleObjectPaintInfo::~StyleObjectPaintInfo() = default;

void StyleObjectPaintInfo::paint(QPainter *, const QRegion &) const
{ }

void StyleObjectPaintInfo::createInfo(const StyleObject *object, UpdatePolicy flags)
{
    if (flags.testFlag(UpdateGeometry))
        contentRect = object->calcContentRect(boundingRect);
}

static bool hasCache(StyleObjectID::Type type)
{
    return type != StyleObjectID::NullType && type != StyleObjectID::ComponentsType && type != StyleObjectID::UnusedType
        && type > 0 && type <= StyleObjectID::LastType;
}

StyleObjectPaintInfo *StyleObjectPaintInfo::getInfo(const StyleObject *object)
{
    if (object == nullptr)
        return nullptr;
    if (object->m_paintInfo == nullptr && hasCache(object->type()))
        object->m_paintInfo = new StyleObjectPaintInfo();
    return object->m_paintInfo;
}

StyleObjectPaintInfo *StyleObjectPaintInfo::ensureInfo(const StyleObject *object, UpdatePolicy flags)
{
    StyleObjectPaintInfo *info = getInfo(object);
    if (info == nullptr || info->validFlags.testFlags(flags))
        return info;
    const UpdatePolicy missing = flags & ~info->validFlags;
    info->createInfo(object, missing);
    info->validFlags |= missing;
    return info;
}

void StyleObjectPaintInfo::clearInfo(StyleObject *object)
{
    if (object == nullptr)
        return;
    delete object->m_paintInfo;
    object->m_paintInfo = nullptr;
}

void StyleObjectPaintInfo::setDirty(bool all)
{
    if (all)
        validFlags = {};
    else
        validFlags &= ~UpdatePolicy(UpdateAppearance);
}

} // namespace kx
