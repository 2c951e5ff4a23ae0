// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECT_H
#define STYLEOBJECT_H

#include "kxglobal.h"
#include "stylelayouttypes.h"
#include "styleobjectid.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>
#include <QtGui/qtransform.h>

namespace kx
{

class StyleObjectTree;
class StyleObjectPaintInfo;
class IStyleObjectContainer;
class IStyleShapeAppearance;
class IStyleRoundedShape;
class IStyleFrame;
class IStyleClient;
class StyleObjectContainer;
class StyleShapeContainer;
class StyleShape;
class StyleShapeObject;
class StyleShapeRoundedObject;
class StyleObjectLayout;

// Shared empty values that getters answer where an object has none.
const QRectF &emptyRect();
const QSizeF &emptySize();
const StyleShapeMargins &emptyMargins();
const StyleShapePaddings &emptyPaddings();
const StyleShapeCorners &emptyCorners();

// Geometry that can be stored and drawn: every coordinate finite. Values of
// NaN or infinity are refused by the geometry setters.
bool isFiniteGeometry(const QPointF &point);
bool isFiniteGeometry(const QSizeF &size);
bool isFiniteGeometry(const QRectF &rect);

// The base of every object of a design document. Objects are made by the
// tree's factory and deleted by its deleteObject, which finalizes them first;
// the tree owns them all, a container only lists its children.
class StyleObject
{
public:
    enum Flag : quint8
    {
        FinalizedFlag = 0x01,
        ArrangePendingFlag = 0x02
    };

    virtual const QUuid &uuid() const;
    virtual void assign(const StyleObject *source, StyleObjectProperty properties);
    virtual bool isEqual(const StyleObject *other) const;
    virtual void updateContentRect(const QRectF &rect, ContentResizePolicy policy) = 0;
    // Returns the content rectangle and writes the bounding one into the argument.
    virtual QRectF calcContentRect(QRectF &boundingRect) const = 0;
    virtual void initialize();
    virtual void finalize();
    virtual bool hasResourceLinked() const;
    virtual void clearResourceLinked(const QUuid &uuid);
    virtual QList<QUuid> resourceLinks() const;

    StyleObjectTree *tree() const { return m_tree; }
    StyleObjectID::Type type() const { return m_type; }
    const QString &name() const { return m_name; }
    StyleObjectID parent() const { return m_parent; }
    StyleObject *parentObject() const { return m_parent.object(); }
    bool isFinalized() const { return (m_flags & FinalizedFlag) != 0; }

    // The properties announced by changing() and not yet closed by changed();
    // kept by the tree's listeners.
    StyleObjectProperty changingProperties() const { return m_changingProperties; }
    void setChangingProperties(StyleObjectProperty properties) { m_changingProperties = properties; }

    StyleObjectPaintInfo *paintInfo() const { return m_paintInfo; }

    // Child lists that name objects: an object listed once leaves its list
    // without a search through it, so that emptying a container of N
    // children costs N steps, not N squared.
    static int appendListed(QList<StyleObject *> &list, StyleObject *child);
    static int insertListed(QList<StyleObject *> &list, int index, StyleObject *child);
    static bool removeListed(QList<StyleObject *> &list, StyleObject *child);

    void changing(StyleObjectProperty properties);
    void changed(StyleObjectProperty properties, bool dirty);

    void beginUpdate() { ++m_updateCount; }
    void endUpdate() { --m_updateCount; }
    bool isUpdating() const { return m_updateCount > 0; }
    int updateCount() const { return m_updateCount; }

    void setDirty();
    void setLimitsDirty();
    void parentLayoutDirty(bool container);
    // A docked shape below was shown or hidden while its layout was not
    // told (inside an update): this object and every one above it apply the
    // next rectangle they get even when it is the one they have, so that the
    // room of the part reaches the shapes beside it.
    void ancestorsArrangePending();
    bool isArrangePending() const { return (m_flags & ArrangePendingFlag) != 0; }

    // Layout hooks: true when the parent's layout took the change over.
    bool visibleChanged(bool visible);
    bool translateChanged(const QPointF &translate);
    bool contentChanging();
    bool contentChanged(const QRectF &rect, ContentResizePolicy policy);

    bool setParent(StyleObjectID parent, int index);
    void setParentId(StyleObjectID id);
    void raise();
    void lower();

    StyleObject *getChild(int index) const;
    int childCount() const;
    int childIndex(StyleObjectID child) const;

    void setName(const QString &name);
    StyleObject *findChild(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive,
                           bool recursive = true) const;
    QList<StyleObject *> findChildList(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive,
                                       bool recursive = true) const;

    bool hasMeta() const;

    QTransform localTransform(bool withRotation) const;
    QTransform screenTransform(StyleObjectID ancestor) const;
    static StyleObject *objectFrame(StyleObject *object);
    StyleObject *parentFrame() const;

    void setContentRect(const QRectF &rect, ContentResizePolicy policy);
    QRectF boundingRect() const;
    QRectF contentRect() const;
    QRectF unitedRect() const;

protected:
    StyleObject(StyleObjectTree *tree, StyleObjectID::Type type);
    virtual ~StyleObject();

private:
    friend class StyleObjectTree;
    friend class StyleObjectPaintInfo;
    Q_DISABLE_COPY_MOVE(StyleObject)

    StyleObject *node(StyleObjectID id) const;
    const StyleObject *searchScope() const;
    void collectMatches(const QString &name, Qt::CaseSensitivity cs, bool recursive,
                        QList<StyleObject *> &result) const;

    StyleObjectTree *m_tree;
    StyleObjectID::Type m_type;
    QString m_name;
    StyleObjectID m_parent;
    quint8 m_flags = FinalizedFlag;
    qint32 m_updateCount = 0;
    StyleObjectProperty m_changingProperties = 0;
    mutable StyleObjectPaintInfo *m_paintInfo = nullptr;
    // How often the lists kept through the functions above name this object.
    qint32 m_listed = 0;
};

// Type-tested casts over the type ids, without run-time type information.
template <class T>
struct StyleCastMask;

namespace detail
{
constexpr quint32 typeBits()
{
    return 0;
}
template <typename... Rest>
constexpr quint32 typeBits(int first, Rest... rest)
{
    return (quint32(1) << first) | typeBits(rest...);
}
constexpr quint32 typeRange(int from, int to)
{
    return from > to ? 0 : (quint32(1) << from) | typeRange(from + 1, to);
}
} // namespace detail

#define KX_STYLE_CAST_MASK(Class, bits)                                                                                \
    class Class;                                                                                                       \
    template <>                                                                                                        \
    struct StyleCastMask<Class>                                                                                        \
    {                                                                                                                  \
        static constexpr quint32 value = bits;                                                                         \
    };

KX_STYLE_CAST_MASK(IStyleObjectContainer, detail::typeBits(1, 2, 3, 4, 6, 7, 8, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(StyleObjectContainer, detail::typeBits(1, 2, 3, 6))
KX_STYLE_CAST_MASK(StyleShapeContainer, detail::typeBits(4, 8, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(StyleShape, detail::typeRange(7, 18))
KX_STYLE_CAST_MASK(StyleShapeObject, detail::typeRange(8, 18))
KX_STYLE_CAST_MASK(StyleShapeRoundedObject, detail::typeBits(8, 9, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(IStyleShapeAppearance, detail::typeRange(6, 18))
KX_STYLE_CAST_MASK(IStyleRoundedShape, detail::typeBits(6, 7, 8, 9, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(IStyleFrame, detail::typeBits(4, 6, 7, 8, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(IStyleClient, detail::typeBits(4, 6, 7, 8, 15, 16, 17, 18))
KX_STYLE_CAST_MASK(StyleRoot, detail::typeBits(1))
KX_STYLE_CAST_MASK(StyleComponents, detail::typeBits(2))
KX_STYLE_CAST_MASK(StyleArtboards, detail::typeBits(3))
KX_STYLE_CAST_MASK(StyleObjectLink, detail::typeBits(4))
KX_STYLE_CAST_MASK(StyleComponentState, detail::typeBits(6))
KX_STYLE_CAST_MASK(StyleComponent, detail::typeBits(7))
KX_STYLE_CAST_MASK(StyleArtboard, detail::typeBits(8))
KX_STYLE_CAST_MASK(StyleRect, detail::typeBits(9))
KX_STYLE_CAST_MASK(StyleLine, detail::typeBits(10))
KX_STYLE_CAST_MASK(StyleEllipse, detail::typeBits(11))
KX_STYLE_CAST_MASK(StylePolygon, detail::typeBits(12))
KX_STYLE_CAST_MASK(StylePath, detail::typeBits(13))
KX_STYLE_CAST_MASK(StyleText, detail::typeBits(14))
KX_STYLE_CAST_MASK(StyleGroup, detail::typeBits(15))
KX_STYLE_CAST_MASK(StyleCompound, detail::typeBits(16))
KX_STYLE_CAST_MASK(StyleGrid, detail::typeBits(17))
KX_STYLE_CAST_MASK(StyleMask, detail::typeBits(18))
#undef KX_STYLE_CAST_MASK

// Whether an object of the type id may be cast to T.
template <class T>
constexpr bool styleCastAccepts(int type)
{
    return type >= 0 && type <= StyleObjectID::LastType && ((StyleCastMask<T>::value >> type) & 1u);
}

// Classes derived from StyleObject adjust with a static cast; the interfaces
// go through the class that implements them for the type (stylecast.cpp).
template <class T>
inline T *styleCastAdjust(StyleObject *object)
{
    return static_cast<T *>(object);
}
template <>
IStyleObjectContainer *styleCastAdjust<IStyleObjectContainer>(StyleObject *object);
template <>
IStyleShapeAppearance *styleCastAdjust<IStyleShapeAppearance>(StyleObject *object);
template <>
IStyleRoundedShape *styleCastAdjust<IStyleRoundedShape>(StyleObject *object);
template <>
IStyleFrame *styleCastAdjust<IStyleFrame>(StyleObject *object);
template <>
IStyleClient *styleCastAdjust<IStyleClient>(StyleObject *object);

// The object as a T when its type id names a class derived from T; null for
// null and for every other type id.
template <class T>
inline T *castDerivedTo(StyleObject *object)
{
    if (object == nullptr || !styleCastAccepts<T>(object->type()))
        return nullptr;
    return styleCastAdjust<T>(object);
}

template <>
inline StyleObject *castDerivedTo<StyleObject>(StyleObject *object)
{
    return object;
}

template <class T>
inline const T *castDerivedTo(const StyleObject *object)
{
    return castDerivedTo<T>(const_cast<StyleObject *>(object));
}

} // namespace kx

// Reports a content change that is only known after the guarded work to the
// parent's layout (unless the object is updating).
class AutoLayoutContentUpdater
{
public:
    explicit AutoLayoutContentUpdater(kx::StyleObject *object);
    ~AutoLayoutContentUpdater();

private:
    Q_DISABLE_COPY_MOVE(AutoLayoutContentUpdater)
    kx::StyleObject *m_object;
};

#endif
