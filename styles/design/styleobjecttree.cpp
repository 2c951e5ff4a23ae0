// SPDX-License-Identifier: MIT
#include "styleobjecttree.h"

#include "styleanimationengine.h"
#include "stylebasicshapes.h"
#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "stylelayoutengine.h"
#include "styleobjectcontainer.h"
#include "styleobjectlink.h"
#include "styleobjecttheme.h"
#include "styleshapecontainer.h"
#include "stylepathshapes.h"
#include "styletext.h"

#include <zarvelstylelogging_p.h>

namespace kx
{

StyleObjectTree::StyleObjectTree()
    : m_theme(new StyleObjectTheme(this))
{ }

StyleObjectTree::~StyleObjectTree()
{
    deleteAll();
    delete m_layoutEngine;
    delete m_animationEngine;
    delete m_theme;
}

StyleObjectTheme *StyleObjectTree::getTheme() const
{
    return m_theme;
}

StyleObject *StyleObjectTree::createObject(const QUuid &, const QUuid &, StyleObjectID::Type type, StyleObjectID parent,
                                           int index)
{
    // The document-level containers exist once per tree.
    switch (type) {
    case StyleObjectID::RootType:
        if (m_root == nullptr)
            m_root = adopt(new StyleRoot(this, StyleObjectID::RootType), parent, index);
        return m_root;
    case StyleObjectID::ComponentsType:
        if (m_components == nullptr)
            m_components = adopt(new StyleComponents(this), parent, index);
        return m_components;
    case StyleObjectID::ArtboardsType:
        if (m_artboards == nullptr)
            m_artboards = adopt(new StyleArtboards(this), parent, index);
        return m_artboards;
    case StyleObjectID::RectType: return adopt(new StyleRect(this), parent, index);
    case StyleObjectID::LineType: return adopt(new StyleLine(this), parent, index);
    case StyleObjectID::EllipseType: return adopt(new StyleEllipse(this), parent, index);
    case StyleObjectID::PolygonType: return adopt(new StylePolygon(this), parent, index);
    case StyleObjectID::PathType: return adopt(new StylePath(this), parent, index);
    case StyleObjectID::TextType: return adopt(new StyleText(this), parent, index);
    case StyleObjectID::LinkType: return adopt(new StyleObjectLink(this), parent, index);
    case StyleObjectID::ComponentStateType: return adopt(new StyleComponentState(this), parent, index);
    case StyleObjectID::ComponentType: return adopt(new StyleComponent(this), parent, index);
    case StyleObjectID::ArtboardType: return adopt(new StyleArtboard(this), parent, index);
    case StyleObjectID::GroupType: return adopt(new StyleGroup(this), parent, index);
    case StyleObjectID::CompoundType: return adopt(new StyleCompound(this), parent, index);
    case StyleObjectID::GridType: return adopt(new StyleGrid(this), parent, index);
    case StyleObjectID::MaskType: return adopt(new StyleMask(this), parent, index);
    default:
        // Type 5 has no class; the other kinds join the factory with their
        // classes.
        return nullptr;
    }
}

StyleObject *StyleObjectTree::adopt(StyleObject *object, StyleObjectID parent, int index)
{
    if (object == nullptr)
        return nullptr;
    m_objects.insert(object);
    if (castDerivedTo<IStyleObjectContainer>(getNode(parent)) != nullptr)
        object->setParent(parent, index);
    object->initialize();
    return object;
}

void StyleObjectTree::deleteObject(StyleObject *object)
{
    if (object == nullptr)
        return;
    // Only a pointer the tree still holds may be touched: one deleted before
    // (or made by another tree) is dangling memory to this tree. Forgotten
    // before finalize, so that a listener deleting it again meets this check.
    if (!m_objects.remove(object)) {
        qCWarning(lcZarvelStyle, "StyleObjectTree::deleteObject: the object is not one of this tree's objects.");
        return;
    }
    object->finalize();
    // No link may keep a deleted source.
    if (m_linkSources.contains(object)) {
        const QList<StyleObject *> links = m_linkSources.values(object);
        m_linkSources.remove(object);
        for (StyleObject *link : links)
            static_cast<StyleObjectLink *>(link)->sourceDeleted();
    }
    if (object == m_root)
        m_root = nullptr;
    if (object == m_components)
        m_components = nullptr;
    if (object == m_artboards)
        m_artboards = nullptr;
    delete object;
}

void StyleObjectTree::deleteAll()
{
    if (m_root != nullptr)
        deleteObject(m_root);
    // Objects that sit in no container still belong to the tree. Taken from
    // a copy: a set emptied from its front is searched longer each time.
    while (!m_objects.isEmpty()) {
        const QList<StyleObject *> rest = m_objects.values();
        for (StyleObject *object : rest) {
            if (m_objects.contains(object))
                deleteObject(object);
        }
    }
}

StyleObject *StyleObjectTree::findObject(const QUuid &) const
{
    return nullptr;
}

StyleObject *StyleObjectTree::getNode(StyleObjectID id) const
{
    return id.object();
}

bool StyleObjectTree::hasMeta() const
{
    return false;
}

IStyleLayoutEngine *StyleObjectTree::layoutEngine() const
{
    if (m_layoutEngine == nullptr)
        m_layoutEngine = new StyleLayoutEngine(const_cast<StyleObjectTree *>(this));
    return m_layoutEngine;
}

IStyleAnimationEngine *StyleObjectTree::animationEngine() const
{
    if (m_animationEngine == nullptr)
        m_animationEngine = new StyleAnimationEngine(const_cast<StyleObjectTree *>(this));
    return m_animationEngine;
}

StyleObjectLayout *StyleObjectTree::parentLayout(StyleObject *object) const
{
    if (object == nullptr || object->parentObject() == nullptr)
        return nullptr;
    return StyleObjectLayout::getLayout(object->parentObject(), true);
}

StyleObjectLayout *StyleObjectTree::objectLayout(const StyleObject *, bool) const
{
    return nullptr;
}

void StyleObjectTree::objectChanging(StyleObject *object, StyleObjectProperty properties)
{
    object->setChangingProperties(object->changingProperties() | properties);
}

void StyleObjectTree::objectChanged(StyleObject *object, StyleObjectProperty properties)
{
    StyleObjectProperty pending = object->changingProperties() & ~(properties & ~ChangePendingFlag);
    if ((pending & AllProperties) == 0)
        pending &= ~StyleObjectProperty(ChangePendingFlag);
    object->setChangingProperties(pending);
}

void StyleObjectTree::objectCreated(StyleObject *)
{ }

void StyleObjectTree::objectDeleting(StyleObject *)
{ }

void StyleObjectTree::objectDeleted(StyleObject *, StyleObject *)
{ }

void StyleObjectTree::objectMoving(StyleObject *, StyleObject *, int)
{ }

void StyleObjectTree::objectMoved(StyleObject *, StyleObject *, StyleObject *, int)
{ }

void StyleObjectTree::themeIndexChanged(int, int)
{ }
void StyleObjectTree::themeCreated(const QString &, int)
{ }
void StyleObjectTree::themeDeleting(int)
{ }
void StyleObjectTree::themeDeleted(int)
{ }
void StyleObjectTree::themeRenamed(const QString &, const QString &, int)
{ }
void StyleObjectTree::colorCreated(const QString &, const QUuid &, const StyleShapeFill &, int)
{ }
void StyleObjectTree::colorRenamed(const QString &, const QString &, int)
{ }
void StyleObjectTree::colorDeleting(int)
{ }
void StyleObjectTree::colorMoving(int, int)
{ }
void StyleObjectTree::colorMoved(int, int)
{ }
void StyleObjectTree::colorChanged(const StyleShapeFill &, int, int)
{ }
void StyleObjectTree::fontCreated(const QString &, const QUuid &, const StyleShapeFont &, int)
{ }
void StyleObjectTree::fontRenamed(const QString &, const QString &, int)
{ }
void StyleObjectTree::fontDeleting(int)
{ }
void StyleObjectTree::fontMoving(int, int)
{ }
void StyleObjectTree::fontMoved(int, int)
{ }
void StyleObjectTree::fontChanged(const StyleShapeFont &, int, int)
{ }
void StyleObjectTree::resourceAdded(const StyleResource &, int)
{ }
void StyleObjectTree::resourceRenamed(const QString &, const QString &, int)
{ }
void StyleObjectTree::resourceDeleting(int)
{ }
void StyleObjectTree::resourceMoving(int, int)
{ }
void StyleObjectTree::resourceMoved(int, int)
{ }

StyleObject *StyleObjectTree::getRoot()
{
    if (m_root != nullptr)
        return m_root;
    // Only an empty tree starts afresh: objects left after their root was
    // deleted may still be held by callers, and the theme keeps its values.
    if (m_objects.isEmpty())
        clear();
    else
        createObject(QUuid(), QUuid(), StyleObjectID::RootType, StyleObjectID(), -1);
    return m_root;
}

void StyleObjectTree::clear()
{
    deleteAll();
    m_theme->clear();
    m_theme->addTheme(QString(), -1);
    createObject(QUuid(), QUuid(), StyleObjectID::RootType, StyleObjectID(), -1);
}

bool StyleObjectTree::assignObject(StyleObject *target, const StyleObject *source, StyleObjectProperty properties)
{
    if (target == nullptr || source == nullptr || target->isEqual(source))
        return false;
    target->changing(properties);
    target->assign(source, properties);
    target->changed(properties, true);
    return true;
}

StyleObject *StyleObjectTree::cloneObject(const StyleObject *source, StyleObjectID parent, int index)
{
    if (source == nullptr)
        return nullptr;
    StyleObject *copy = createObject(QUuid(), QUuid(), source->type(), parent, index);
    if (copy == nullptr || copy == source)
        return copy;
    assignObject(copy, source, AllProperties & ~StyleObjectProperty(ActiveStateProperty));
    const int count = source->childCount();
    for (int i = 0; i < count; ++i)
        cloneObject(source->getChild(i), StyleObjectID(copy), -1);
    return copy;
}

void StyleObjectTree::linkResolved(StyleObject *link, StyleObject *source)
{
    if (link != nullptr && source != nullptr)
        m_linkSources.insert(source, link);
}

void StyleObjectTree::linkReleased(StyleObject *link, StyleObject *source)
{
    m_linkSources.remove(source, link);
}

void StyleObjectTree::cloneResources(const IStyleObjectTree *source)
{
    if (source != nullptr)
        m_theme->assignRequired(source->getTheme());
}

} // namespace kx
