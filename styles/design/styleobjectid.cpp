// SPDX-License-Identifier: MIT
#include "styleobjectid.h"

#include "styleinterfaces.h"
#include "styleobject.h"

namespace kx
{

StyleObjectID::Type StyleObjectID::type() const
{
    // A null handle answers NullType, so types can be compared without testing isNull() first.
    return m_object ? m_object->type() : NullType;
}

bool StyleObjectID::isContainer() const
{
    // Decided by the interface the object implements, not by its type number.
    return castDerivedTo<IStyleObjectContainer>(m_object) != nullptr;
}

bool StyleObjectID::isFrame() const
{
    return castDerivedTo<IStyleFrame>(m_object) != nullptr;
}

} // namespace kx
