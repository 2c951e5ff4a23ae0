// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTID_H
#define STYLEOBJECTID_H

#include <QtCore/qglobal.h>

namespace kx
{

class StyleObject;

// A value handle of one word on a design object; null means no object.
class StyleObjectID
{
public:
    // The order carries meaning: isShape() compares against ComponentStateType, and the paint
    // cache tests a range that ends at LastType. Insert or renumber values only with those tests
    // in mind.
    enum Type : qint32
    {
        NullType = 0,
        RootType = 1,
        ComponentsType = 2,
        ArtboardsType = 3,
        LinkType = 4,
        UnusedType = 5,
        ComponentStateType = 6,
        ComponentType = 7,
        ArtboardType = 8,
        RectType = 9,
        LineType = 10,
        EllipseType = 11,
        PolygonType = 12,
        PathType = 13,
        TextType = 14,
        GroupType = 15,
        CompoundType = 16,
        GridType = 17,
        MaskType = 18,
        LastType = MaskType
    };

    StyleObjectID() = default;
    explicit StyleObjectID(StyleObject *object)
        : m_object(object)
    { }
    explicit StyleObjectID(const StyleObject *object)
        : m_object(const_cast<StyleObject *>(object))
    { }

    StyleObject *object() const { return m_object; }
    bool isNull() const { return m_object == nullptr; }

    Type type() const;
    // ComponentType (7) and above count; ComponentStateType (6) does not, nor does a null handle,
    // whose type is 0.
    bool isShape() const { return type() > ComponentStateType; }
    bool isContainer() const;
    bool isFrame() const;

    bool operator==(const StyleObjectID &other) const { return m_object == other.m_object; }
    bool operator!=(const StyleObjectID &other) const { return m_object != other.m_object; }

private:
    // Not owned, and not cleared when the object is deleted; the holder has to reset the handle,
    // as StyleObjectLink does in sourceDeleted().
    StyleObject *m_object = nullptr;
};

} // namespace kx

#endif
