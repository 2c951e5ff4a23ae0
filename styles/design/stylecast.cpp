// SPDX-License-Identifier: MIT
// The interface casts go through the class that implements the interface for
// each type id. Classes join here as they are built; a type id whose class
// does not exist yet has no objects to cast.
#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "styleobject.h"
#include "styleobjectcontainer.h"
#include "styleshape.h"
#include "styleshapecontainer.h"
#include "styleshapeobject.h"

namespace kx
{

static StyleShapeContainer *shapeContainer(StyleObject *object)
{
    switch (object->type()) {
    case StyleObjectID::LinkType:
    case StyleObjectID::ArtboardType:
    case StyleObjectID::GroupType:
    case StyleObjectID::CompoundType:
    case StyleObjectID::GridType:
    case StyleObjectID::MaskType: return static_cast<StyleShapeContainer *>(object);
    default: return nullptr;
    }
}

template <>
IStyleObjectContainer *styleCastAdjust<IStyleObjectContainer>(StyleObject *object)
{
    switch (object->type()) {
    case StyleObjectID::RootType:
    case StyleObjectID::ComponentsType:
    case StyleObjectID::ArtboardsType:
    case StyleObjectID::ComponentStateType: return static_cast<StyleObjectContainer *>(object);
    case StyleObjectID::ComponentType: return static_cast<StyleComponent *>(object);
    default: return shapeContainer(object);
    }
}

template <>
IStyleShapeAppearance *styleCastAdjust<IStyleShapeAppearance>(StyleObject *object)
{
    if (object->type() == StyleObjectID::ComponentStateType)
        return static_cast<StyleComponentState *>(object);
    if (object->type() >= StyleObjectID::ComponentType)
        return static_cast<StyleShape *>(object);
    return nullptr;
}

template <>
IStyleRoundedShape *styleCastAdjust<IStyleRoundedShape>(StyleObject *object)
{
    switch (object->type()) {
    case StyleObjectID::ComponentStateType: return static_cast<StyleComponentState *>(object);
    case StyleObjectID::ComponentType: return static_cast<StyleComponent *>(object);
    case StyleObjectID::RectType: return static_cast<StyleShapeRoundedObject *>(object);
    // The casts never let a link through here.
    default: return shapeContainer(object);
    }
}

// The frame and client interfaces: component states, components and shape
// containers implement both.
template <class Interface>
static Interface *framed(StyleObject *object)
{
    if (object->type() == StyleObjectID::ComponentStateType)
        return static_cast<StyleComponentState *>(object);
    if (object->type() == StyleObjectID::ComponentType)
        return static_cast<StyleComponent *>(object);
    return shapeContainer(object);
}

template <>
IStyleFrame *styleCastAdjust<IStyleFrame>(StyleObject *object)
{
    return framed<IStyleFrame>(object);
}

template <>
IStyleClient *styleCastAdjust<IStyleClient>(StyleObject *object)
{
    return framed<IStyleClient>(object);
}

} // namespace kx
