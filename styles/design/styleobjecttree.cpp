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
#include "styleshape.h"
#include "styleshapecontainer.h"
#include "stylepathshapes.h"
#include "styletext.h"

#include <zarvelstylelogging_p.h>

namespace kx
{

// Creates, owns, clones, hit-tests and deletes the objects of one style tree. createObject picks
// the class and passes the object to adopt, which records it in m_objects, places it under its
// parent and initializes it; deleteObject takes it out of that set, finalizes it and frees it. The
// root, components and artboards containers exist at most once and are made on demand. Links are
// tracked by their source, so that deleting a source can tell them. The theme reports its edits
// through notice methods whose bodies are empty here.
StyleObjectTree::StyleObjectTree()
    : m_theme(new StyleObjectTheme(this))
{ }

// Objects go first, since finalizing them can still reach the engines and the theme. Any derived
// part of the tree is already gone by now, so calls made from here land in this class's own
// versions.
StyleObjectTree::~StyleObjectTree()
{
    deleteAll();
    // The engines are made on first use and may be null, which delete accepts.
    delete m_layoutEngine;
    delete m_animationEngine;
    delete m_theme;
}

StyleObjectTheme *StyleObjectTree::getTheme() const
{
    return m_theme;
}

// Neither uuid is used here. Returns null for a type without a class below, so callers have to
// check the result.
StyleObject *StyleObjectTree::createObject(const QUuid &, const QUuid &, StyleObjectID::Type type, StyleObjectID parent,
                                           int index)
{
    // The document-level containers exist once per tree.
    switch (type) {
    // Asked for again, they are announced again.
    case StyleObjectID::RootType:
        if (m_root == nullptr)
            m_root = adopt(new StyleRoot(this, StyleObjectID::RootType), parent, index);
        else
            objectCreated(m_root);
        return m_root;
    case StyleObjectID::ComponentsType:
        if (m_components == nullptr)
            m_components = adopt(new StyleComponents(this), parent, index);
        else
            objectCreated(m_components);
        return m_components;
    case StyleObjectID::ArtboardsType:
        if (m_artboards == nullptr)
            m_artboards = adopt(new StyleArtboards(this), parent, index);
        else
            objectCreated(m_artboards);
        return m_artboards;
    // From here on each call makes a new object, unlike the three containers above.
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

// Takes ownership of a newly made object. The order is fixed: record, place, initialize.
StyleObject *StyleObjectTree::adopt(StyleObject *object, StyleObjectID parent, int index)
{
    if (object == nullptr)
        return nullptr;
    // Recorded first, so that deleteObject accepts the object from the moment it can be reached.
    m_objects.insert(object);
    // Without a container as parent the object stays unplaced, yet still belongs to the tree and
    // is freed by deleteAll.
    if (castDerivedTo<IStyleObjectContainer>(getNode(parent)) != nullptr)
        object->setParent(parent, index);
    // Runs after the placing, so that the object can already see its parent.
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
    // Runs while the object is still whole and its links are still recorded.
    object->finalize();
    // No link may keep a deleted source.
    if (m_linkSources.contains(object)) {
        // The links are copied and their entries removed before the calls, so that a link calling
        // linkReleased in return does not change what the loop walks.
        const QList<StyleObject *> links = m_linkSources.values(object);
        m_linkSources.remove(object);
        for (StyleObject *link : links)
            static_cast<StyleObjectLink *>(link)->sourceDeleted();
    }
    // Without these resets the getters would hand out freed memory; cleared, they make a new
    // container on the next request.
    if (object == m_root)
        m_root = nullptr;
    if (object == m_components)
        m_components = nullptr;
    if (object == m_artboards)
        m_artboards = nullptr;
    delete object;
}

// The root goes first and can take its children with it; the loop then collects what is left.
void StyleObjectTree::deleteAll()
{
    if (m_root != nullptr)
        deleteObject(m_root);
    // Objects that sit in no container still belong to the tree. Taken from
    // a copy: a set emptied from its front is searched longer each time.
    while (!m_objects.isEmpty()) {
        const QList<StyleObject *> rest = m_objects.values();
        for (StyleObject *object : rest) {
            // Deleting one object may have deleted others in the copied list, so each is looked up
            // again before use.
            if (m_objects.contains(object))
                deleteObject(object);
        }
    }
}

StyleObject *StyleObjectTree::findObject(const QUuid &) const
{
    return nullptr;
}

// An id carries its object, so no search is needed.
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
    createLayoutEngine();
    return m_layoutEngine;
}

IStyleAnimationEngine *StyleObjectTree::animationEngine() const
{
    createAnimationEngine();
    return m_animationEngine;
}

// Engines are made on first use, also from const getters, while the engine itself wants a tree it
// can modify; hence the cast.
void StyleObjectTree::createLayoutEngine() const
{
    if (m_layoutEngine == nullptr)
        m_layoutEngine = new StyleLayoutEngine(const_cast<StyleObjectTree *>(this));
}

void StyleObjectTree::createAnimationEngine() const
{
    if (m_animationEngine == nullptr)
        m_animationEngine = new StyleAnimationEngine(const_cast<StyleObjectTree *>(this));
}

// Null for an object without a parent, as nothing lays it out.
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

// Adds to the bits already pending, so that changes announced one inside the other add up until
// objectChanged takes them off.
void StyleObjectTree::objectChanging(StyleObject *object, StyleObjectProperty properties)
{
    object->setChangingProperties(object->changingProperties() | properties);
}

// Takes the finished properties off the pending ones. ChangePendingFlag is masked out of the
// argument, so a caller cannot end it early. With A, B and the flag pending, finishing A leaves B
// and the flag; finishing B leaves no property, and the flag goes with it.
void StyleObjectTree::objectChanged(StyleObject *object, StyleObjectProperty properties)
{
    StyleObjectProperty pending = object->changingProperties() & ~(properties & ~ChangePendingFlag);
    if ((pending & AllProperties) == 0)
        pending &= ~StyleObjectProperty(ChangePendingFlag);
    object->setChangingProperties(pending);
}

// Also called when an existing root, components or artboards container is asked for again, so one
// object may be announced more than once.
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

// Gets the new position first and the old one second.
void StyleObjectTree::themeIndexChanged(int, int)
{ }
void StyleObjectTree::themeCreated(const QString &, int)
{ }
// Sent while the theme and its values are still there; themeDeleted follows once they are gone and
// the current position is adjusted.
void StyleObjectTree::themeDeleting(int)
{ }
void StyleObjectTree::themeDeleted(int)
{ }
// Gets the new name first, then the old one, as do the other rename notices.
void StyleObjectTree::themeRenamed(const QString &, const QString &, int)
{ }
void StyleObjectTree::colorCreated(const QString &, const QUuid &, const StyleShapeFill &, int)
{ }
void StyleObjectTree::colorRenamed(const QString &, const QString &, int)
{ }
// By now links to the colour have been cleared, but the entry itself can still be read.
void StyleObjectTree::colorDeleting(int)
{ }
// The target position refers to the list before the move, here and in colorMoved, so it can be one
// more than the place the colour ends up in.
void StyleObjectTree::colorMoving(int, int)
{ }
void StyleObjectTree::colorMoved(int, int)
{ }
// The fill is the one the theme showed before the change, which may have been the base's; the new
// one is already stored.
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
// Sent before the uuid index knows the resource, so the position is the way to find it here.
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

// Makes the root on demand. An empty tree gets a full reset through clear, any other just a new
// root.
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

// Leaves the state of a new document: a lone root and one unnamed theme.
void StyleObjectTree::clear()
{
    // Objects go before the theme is emptied, so that they can still reach its entries while being
    // finalized.
    deleteAll();
    m_theme->clear();
    // Becomes the current theme, as the clear above left none. Colours and fonts added later take
    // it as their base.
    m_theme->addTheme(QString(), -1);
    createObject(QUuid(), QUuid(), StyleObjectID::RootType, StyleObjectID(), -1);
}

// Brackets the assignment with changing and changed, so that listeners see one complete change.
// Equal objects are left alone: the result is false and nothing is announced.
bool StyleObjectTree::assignObject(StyleObject *target, const StyleObject *source, StyleObjectProperty properties)
{
    if (target == nullptr || source == nullptr || target->isEqual(source))
        return false;
    target->changing(properties);
    target->assign(source, properties);
    target->changed(properties, true);
    return true;
}

// Copies source under parent, with its children if deep is set, and returns the copy. The result
// is null if there is nothing to copy, if the type cannot be created, or if parent lies inside
// source. The handler may be null.
StyleObject *StyleObjectTree::cloneObject(const StyleObject *source, const StyleObject *parent, int index, bool deep,
                                          ICloneObjectHandler *handler)
{
    if (source == nullptr)
        return nullptr;
    // A copy inside its own source would be copied again while it grows.
    for (const StyleObject *above = parent; above != nullptr; above = above->parentObject()) {
        // The walk starts at parent itself, so cloning an object into itself is refused too.
        if (above == source)
            return nullptr;
    }
    const StyleObjectID parentId(parent);
    if (source->type() == StyleObjectID::LinkType) {
        // Objects keep no uuid, so nothing can find what an unresolved link
        // shows: it clones as nothing.
        const StyleShape *shown = static_cast<const StyleObjectLink *>(source)->source();
        if (shown == nullptr)
            return nullptr;
        const QUuid uuid = source->tree() == this ? QUuid::createUuid() : shown->uuid();
        StyleObject *clone = createObject(uuid, QUuid(), shown->type(), parentId, index);
        if (clone == nullptr || clone == shown)
            return clone;
        assignObject(clone, shown, AllProperties);
        if (handler != nullptr) {
            handler->afterAssign(shown, clone);
            handler->beforeAssign(shown, clone);
        }
        if (deep && clone->type() == StyleObjectID::GroupType) {
            for (int i = 0; i < source->childCount(); ++i)
                cloneObject(source->getChild(i), clone, -1, true, handler);
        }
        if (handler != nullptr)
            handler->afterChildren(shown, clone);
        return clone;
    }
    // A copy within this tree needs an identity of its own, while a copy from another tree can
    // keep the uuid.
    const QUuid uuid = source->tree() == this ? QUuid::createUuid() : source->uuid();
    QUuid classUuid;
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(source))
        classUuid = component->classId();
    else if (const StyleComponentState *state = castDerivedTo<StyleComponentState>(source))
        classUuid = state->stateId();
    StyleObject *clone = createObject(uuid, classUuid, source->type(), parentId, index);
    // The document singletons clone into themselves.
    if (clone == nullptr || clone == source)
        return clone;
    objectCloning(source, clone);
    // The clone has no states yet, so its active state cannot be set here; cloneChildren sets it
    // once the states exist.
    const StyleObjectProperty properties = AllProperties & ~StyleObjectProperty(ActiveStateProperty);
    // The handler sees the clone once as created and once with its properties, both before any
    // child is cloned.
    if (handler != nullptr) {
        handler->beforeAssign(source, clone);
        assignObject(clone, source, properties);
        handler->afterAssign(source, clone);
    } else {
        assignObject(clone, source, properties);
    }
    if (deep)
        cloneChildren(source, clone, handler);
    // Called for a shallow clone as well, where no children were made.
    if (handler != nullptr)
        handler->afterChildren(source, clone);
    objectCloned(source, clone);
    return clone;
}

// Expects a clone of the same type as source with its properties already assigned. Children whose
// clone comes back null are left out.
void StyleObjectTree::cloneChildren(const StyleObject *source, StyleObject *clone, ICloneObjectHandler *handler)
{
    if (auto *component = castDerivedTo<StyleComponent>(clone)) {
        const auto *from = static_cast<const StyleComponent *>(source);
        // An instance gets a copy of the active state alone, if there is one; other components get
        // all their states.
        if (component->isInstance()) {
            if (StyleComponentState *active = from->activeState())
                cloneObject(active, clone, -1, true, handler);
            return;
        }
        for (int i = 0; i < from->getStateCount(); ++i)
            cloneObject(from->getState(i), clone, -1, true, handler);
        // Written once the states exist, as the index counts them. They were cloned in order, so
        // the same number means the same state.
        component->m_activeIndex = from->activeStateIndex();
        return;
    }
    // The count holds for the whole loop, because cloneObject refuses a parent inside source and
    // source therefore does not grow.
    const int count = source->childCount();
    for (int i = 0; i < count; ++i)
        cloneObject(source->getChild(i), clone, -1, true, handler);
}

// Asking for the container first creates it, and the root above it, where they do not exist yet.
StyleObject *StyleObjectTree::createArtboard(const QUuid &uuid)
{
    return createObject(uuid, QUuid(), StyleObjectID::ArtboardType, StyleObjectID(getArtboards()), -1);
}

StyleObject *StyleObjectTree::createGroup(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::GroupType, parent, -1);
}

StyleObject *StyleObjectTree::createCompound(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::CompoundType, parent, -1);
}

StyleObject *StyleObjectTree::createGrid(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::GridType, parent, -1);
}

// Passes the class uuid on to createObject, the other creators passing a null one.
StyleObject *StyleObjectTree::createComponent(const QUuid &uuid, StyleObjectID parent, const QUuid &classUuid)
{
    return createObject(uuid, classUuid, StyleObjectID::ComponentType, parent, -1);
}

StyleObject *StyleObjectTree::createLink(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::LinkType, parent, -1);
}

StyleObject *StyleObjectTree::createMask(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::MaskType, parent, -1);
}

StyleObject *StyleObjectTree::createRect(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::RectType, parent, -1);
}

StyleObject *StyleObjectTree::createLine(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::LineType, parent, -1);
}

StyleObject *StyleObjectTree::createPolygon(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::PolygonType, parent, -1);
}

StyleObject *StyleObjectTree::createEllipse(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::EllipseType, parent, -1);
}

StyleObject *StyleObjectTree::createPath(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::PathType, parent, -1);
}

StyleObject *StyleObjectTree::createText(const QUuid &uuid, StyleObjectID parent)
{
    return createObject(uuid, QUuid(), StyleObjectID::TextType, parent, -1);
}

// getRoot runs before the container is made, since the container needs a parent.
StyleObject *StyleObjectTree::getComponents()
{
    static const QUuid fixed = QUuid::fromString(QLatin1String("FF000000-0000-0000-0000-000000000002"));
    if (m_components == nullptr)
        createObject(fixed, QUuid(), StyleObjectID::ComponentsType, StyleObjectID(getRoot()), -1);
    return m_components;
}

StyleObject *StyleObjectTree::getArtboards()
{
    static const QUuid fixed = QUuid::fromString(QLatin1String("FF000000-0000-0000-0000-000000000001"));
    if (m_artboards == nullptr)
        createObject(fixed, QUuid(), StyleObjectID::ArtboardsType, StyleObjectID(getRoot()), -1);
    return m_artboards;
}

// Finds the object under point, given in the coordinates of object, by testing object itself and
// then its children recursively. NullType asks for any object that is not a container, Type(5) for
// any container, and other types for an exact match. localPoint is meaningful only when a hit is
// returned, as some early exits leave it unset.
StyleObject *StyleObjectTree::hitTest(const QPointF &point, QPointF &localPoint, const StyleObject *object,
                                      StyleObjectID::Type type)
{
    if (object == nullptr)
        object = getRoot();
    if (object == nullptr)
        return nullptr;
    const StyleObjectID::Type own = object->type();
    // Relies on the order of the enum: types below ComponentType skip the visibility and clip
    // tests.
    if (own >= StyleObjectID::ComponentType) {
        const StyleShape *shape = castDerivedTo<StyleShape>(object);
        if (shape != nullptr && !shape->isVisible())
            return nullptr;
        // The child a mask uses as its clip cannot be hit.
        const StyleMask *mask = castDerivedTo<StyleMask>(object->parentObject());
        if (mask != nullptr && mask->isChildClip(object))
            return nullptr;
    }
    const bool container = castDerivedTo<IStyleObjectContainer>(object) != nullptr;
    const bool matches = own == type || (type == StyleObjectID::NullType && !container)
        || (type == StyleObjectID::Type(5) && container);
    const bool workspace = isObjectWorkspace(object);
    const bool document = own == StyleObjectID::RootType || own == StyleObjectID::ArtboardsType;
    const StyleObject *candidate = nullptr;
    // The document containers and workspaces match wherever the point is. Others need it in their
    // content rect; outside the bounding rect the children are skipped as well, and between the
    // two only the children can be hit.
    if (matches) {
        if (workspace || document || object->contentRect().contains(point))
            candidate = object;
        else if (!object->boundingRect().contains(point))
            return nullptr;
    }
    // Set for the case that object itself is the answer; the children below write to a variable of
    // their own, so a miss does not spoil it.
    localPoint = point;
    const StyleObject *searched = object;
    // A component's children are those of its active state, so the search goes on there. Without a
    // state only the component itself can be hit.
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object)) {
        searched = component->activeState();
        if (searched == nullptr)
            return const_cast<StyleObject *>(candidate);
    }
    if (castDerivedTo<IStyleObjectContainer>(searched) == nullptr)
        return const_cast<StyleObject *>(candidate);
    // Children are placed inside the paddings: with 10 left and 5 on top, the point (30, 20)
    // becomes (20, 15).
    QPointF inner = point;
    if (const IStyleFrame *frame = castDerivedTo<IStyleFrame>(searched))
        inner -= QPointF(frame->paddings().left, frame->paddings().top);
    StyleObject *workspaceHit = nullptr;
    QPointF workspacePoint;
    const int count = searched->childCount();
    // Children are tried from index 0, and the first hit that is not a workspace ends the search.
    for (int i = 0; i < count; ++i) {
        const StyleObject *child = searched->getChild(i);
        if (child == nullptr || child->type() == StyleObjectID::ComponentsType)
            continue;
        const QTransform transform = child->localTransform(true);
        bool invertible = false;
        const QTransform inverse = transform.inverted(&invertible);
        // A child scaled to nothing has no inverse, so only the offset of its origin is taken off:
        // with the origin at (4, 6), the point (10, 10) becomes (6, 4).
        const QPointF childPoint = invertible ? inverse.map(inner) : inner - transform.map(QPointF());
        QPointF childLocal;
        StyleObject *hit = hitTest(childPoint, childLocal, child, type);
        if (hit == nullptr)
            continue;
        // A workspace matches at any point, so it is only remembered while other children get
        // their chance. Of several, the last one is kept.
        if (isObjectWorkspace(hit)) {
            workspaceHit = hit;
            workspacePoint = childLocal;
            continue;
        }
        const StyleObjectID::Type hitType = hit->type();
        // A document container matches at any point too, so a remembered workspace, being more
        // specific, is preferred.
        if ((hitType == StyleObjectID::RootType || hitType == StyleObjectID::ArtboardsType) && workspaceHit != nullptr) {
            localPoint = workspacePoint;
            return workspaceHit;
        }
        localPoint = childLocal;
        return hit;
    }
    // A workspace also beats a document container as the candidate, but not an object whose own
    // rect holds the point.
    if (workspaceHit != nullptr
        && (candidate == nullptr || candidate->type() == StyleObjectID::RootType
            || candidate->type() == StyleObjectID::ArtboardsType)) {
        localPoint = workspacePoint;
        return workspaceHit;
    }
    return const_cast<StyleObject *>(candidate);
}

int StyleObjectTree::objectCount() const
{
    return -1;
}

// Calls nest through a counter, so each needs its own endUpdate.
void StyleObjectTree::beginUpdate()
{
    ++m_updateCount;
}

void StyleObjectTree::endUpdate()
{
    --m_updateCount;
}

bool StyleObjectTree::animationUpdated(const StyleObject *)
{
    return false;
}

void StyleObjectTree::objectCloning(const StyleObject *, StyleObject *)
{ }

void StyleObjectTree::objectCloned(const StyleObject *, StyleObject *)
{ }

bool isObjectWorkspace(const StyleObject *object)
{
    const StyleArtboard *artboard = castDerivedTo<StyleArtboard>(object);
    return artboard != nullptr && artboard->isWorkspace();
}

// Records the link under its source, which may have many. deleteObject casts what is stored here
// to StyleObjectLink, so nothing else may be passed as link.
void StyleObjectTree::linkResolved(StyleObject *link, StyleObject *source)
{
    if (link != nullptr && source != nullptr)
        m_linkSources.insert(source, link);
}

// Has to be called before a link is deleted or shows something else; otherwise deleting the source
// would call into it.
void StyleObjectTree::linkReleased(StyleObject *link, StyleObject *source)
{
    m_linkSources.remove(source, link);
}

// Takes over only what this tree's listening objects link to, so the objects have to be cloned
// before their resources.
void StyleObjectTree::cloneResources(const IStyleObjectTree *source)
{
    if (source != nullptr)
        m_theme->assignRequired(source->getTheme());
}

} // namespace kx
