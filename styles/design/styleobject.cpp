// SPDX-License-Identifier: MIT
#include "styleobject.h"

#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "stylelayoutengine.h"
#include "styleobjectpaintinfo.h"
#include "styleobjecttheme.h"
#include "styleobjecttree.h"
#include "styleshape.h"

#include <zarvelstylelogging_p.h>

#include <cmath>

namespace kx
{

// Keeps what design objects share: their place in the tree, name, cached geometry, and the notices
// to the tree and the parent's layout. A property change runs in order: changing() announces it,
// the field is written, then changed() drops cached rectangles up the parent chain and reports. A
// rectangle is first offered to the parent's layout by setContentRect and applied here only when
// no layout takes it. FinalizedFlag is set from construction, so change and move notices to the
// tree flow only between initialize() and finalize(). The empty values are function-local statics,
// so references to them stay valid after the call.
const QRectF &emptyRect()
{
    static const QRectF value(0.0, 0.0, 0.0, 0.0);
    return value;
}

const QSizeF &emptySize()
{
    // Minus one in both directions is Qt's invalid size, so isValid() tells it apart from a real
    // size of 0 by 0.
    static const QSizeF value(-1.0, -1.0);
    return value;
}

const StyleShapeMargins &emptyMargins()
{
    static const StyleShapeMargins value;
    return value;
}

const StyleShapePaddings &emptyPaddings()
{
    static const StyleShapePaddings value;
    return value;
}

const StyleShapeCorners &emptyCorners()
{
    static const StyleShapeCorners value;
    return value;
}

bool isFiniteGeometry(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFiniteGeometry(const QSizeF &size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

// The four stored numbers are tested one by one, since a rectangle with a finite corner can still
// have an infinite width.
bool isFiniteGeometry(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

StyleObject::StyleObject(StyleObjectTree *tree, StyleObjectID::Type type)
    : m_tree(tree)
    , m_type(type)
{ }

StyleObject::~StyleObject()
{
    // The paint info is looked up through this object, so it is released while the object's fields
    // are still intact.
    StyleObjectPaintInfo::clearInfo(this);
    m_tree = nullptr;
}

const QUuid &StyleObject::uuid() const
{
    // The result is a reference, so the null id has to outlive the call; a static does, a local
    // would not.
    static const QUuid null;
    return null;
}

// Copies only the name, and only when NameProperty is asked for. The caches are dropped even for a
// null source, and no changing() or changed() notice is sent from here.
void StyleObject::assign(const StyleObject *source, StyleObjectProperty properties)
{
    if (source != nullptr && (properties & NameProperty))
        m_name = source->m_name;
    setDirty();
}

bool StyleObject::isEqual(const StyleObject *other) const
{
    if (other == nullptr)
        return false;
    if (hasMeta() && other->hasMeta() != hasMeta())
        return false;
    // Only type and name count at this level; parent, flags and geometry are not compared.
    return other->m_type == m_type && other->m_name == m_name;
}

void StyleObject::initialize()
{
    // Cleared before the tree is told, so that whoever handles objectCreated sees a live object
    // whose further changes are reported.
    m_flags &= quint8(~FinalizedFlag);
    if (m_tree != nullptr)
        m_tree->objectCreated(this);
}

// Takes the object out of its parent and tells the tree before and after. An object that was never
// initialized, or is already finalized, is only unlinked: the tree heard of no creation, or has
// heard of the deletion, so neither deletion notice is sent.
void StyleObject::finalize()
{
    if (m_tree == nullptr) {
        m_flags |= FinalizedFlag;
        return;
    }
    const bool wasFinalized = isFinalized();
    m_tree->getTheme()->removeListener(this);
    if (wasFinalized) {
        m_flags |= FinalizedFlag;
        setParent(StyleObjectID(), -1);
        return;
    }
    // The flag is set after this notice, so its receivers still see a live object; set before the
    // unlinking below, it keeps setParent from reporting the removal as a move.
    m_tree->objectDeleting(this);
    m_flags |= FinalizedFlag;
    // Read before setParent clears the parent id, because objectDeleted still has to name the
    // parent the object came from.
    StyleObject *formerParent = parentObject();
    setParent(StyleObjectID(), -1);
    m_tree->objectDeleted(this, formerParent);
}

bool StyleObject::hasResourceLinked() const
{
    return false;
}

void StyleObject::clearResourceLinked(const QUuid &)
{ }

QList<QUuid> StyleObject::resourceLinks() const
{
    return {};
}

void StyleObject::changing(StyleObjectProperty properties)
{
    if (!isFinalized() && m_tree != nullptr)
        m_tree->objectChanging(this, properties);
}

// Closes what changing() opened. The caches are dropped before the tree is told, so a listener
// that asks for geometry gets it recalculated. Dropping them does not depend on the finalized
// state, only the notice does.
void StyleObject::changed(StyleObjectProperty properties, bool dirty)
{
    if (dirty)
        setDirty();
    if (!isFinalized() && m_tree != nullptr)
        m_tree->objectChanged(this, properties);
}

void StyleObject::setDirty()
{
    // Stops at the first cache that is already invalid: repeated changes cost
    // one step.
    for (StyleObject *object = this; object != nullptr; object = object->parentObject()) {
        StyleObjectPaintInfo *info = object->m_paintInfo;
        // Stopping here relies on an object with an invalid cache having no ancestor whose valid
        // cache depends on it. Code that changes the parent chain must therefore invalidate the
        // new parent itself, as setParentId does.
        if (info == nullptr || info->validFlags == 0)
            break;
        info->setDirty(true);
    }
}

void StyleObject::setLimitsDirty()
{
    // Unlike setDirty, this walk goes on to the top: an object without a layout is skipped and
    // does not end it.
    for (StyleObject *object = this; object != nullptr; object = object->parentObject()) {
        if (StyleObjectLayout *layout = StyleObjectLayout::getLayout(object, false))
            layout->setLimitsDirty();
    }
}

void StyleObject::parentLayoutDirty(bool container)
{
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(parentObject(), false);
    if (layout == nullptr)
        return;
    if (container)
        layout->setContainerDirty();
    else
        layout->setDirty2();
}

void StyleObject::ancestorsArrangePending()
{
    // Parents form a tree; the bound only guards a derived tree that
    // answers parents in a circle.
    StyleObject *object = parentObject();
    for (int depth = 0; object != nullptr && depth < 4096; ++depth) {
        // The mark stays until setContentRect applies a rectangle on that object directly.
        object->m_flags |= ArrangePendingFlag;
        object = object->parentObject();
    }
}

namespace
{
// Offers a change to the parent's layout: not while the object is updating
// (the layout is applying the change itself) and not without a layout.
// Visibility and translation are offered for shapes only.
template <class Offer>
bool offerToParentLayout(StyleObject *object, bool shapesOnly, Offer offer)
{
    if (object->isUpdating() || object->tree() == nullptr)
        return false;
    // Relies on the order of the type ids: the cast masks give component states id 6 and shapes
    // ids 7 to 18, so a comparison is enough. A new shape type has to stay above that border.
    if (shapesOnly && object->type() <= StyleObjectID::ComponentStateType)
        return false;
    StyleObjectLayout *layout = object->tree()->parentLayout(object);
    if (layout == nullptr)
        return false;
    return offer(layout);
}
} // namespace

bool StyleObject::visibleChanged(bool visible)
{
    // The answer is false when no layout was told, which leaves the change to the caller.
    return offerToParentLayout(this, true, [this, visible](StyleObjectLayout *layout) {
        StyleShape *shape = castDerivedTo<StyleShape>(this);
        if (shape != nullptr)
            layout->visibleChanged(shape, visible);
        return shape != nullptr;
    });
}

bool StyleObject::translateChanged(const QPointF &translate)
{
    return offerToParentLayout(this, true, [this, &translate](StyleObjectLayout *layout) {
        StyleShape *shape = castDerivedTo<StyleShape>(this);
        if (shape != nullptr)
            layout->translateChanged(shape, translate);
        return shape != nullptr;
    });
}

bool StyleObject::contentChanging()
{
    return offerToParentLayout(this, false, [this](StyleObjectLayout *layout) {
        layout->contentChanging(this);
        return true;
    });
}

// Second half of the pair with contentChanging(). The layout receives the wanted rectangle and
// policy; nothing is stored in the object here.
bool StyleObject::contentChanged(const QRectF &rect, ContentResizePolicy policy)
{
    return offerToParentLayout(this, false, [this, &rect, policy](StyleObjectLayout *layout) {
        layout->contentChanged(this, rect, policy);
        return true;
    });
}

StyleObject *StyleObject::node(StyleObjectID id) const
{
    // Without a tree the id can only be resolved by the object pointer it carries.
    return m_tree != nullptr ? m_tree->getNode(id) : id.object();
}

// Moves the object between child lists and keeps its parent id in step. A null newParent just
// unlinks it. For a new parent, index -1 appends and other values must lie from 0 to the child
// count. Within the same parent, index is the insertion place counted before the object is taken
// out, and asking for the present place returns true with no notice.
bool StyleObject::setParent(StyleObjectID newParent, int index)
{
    StyleObject *oldParent = parentObject();
    IStyleObjectContainer *oldContainer = castDerivedTo<IStyleObjectContainer>(oldParent);
    const bool sameParent = oldParent != nullptr && newParent == m_parent;
    int oldIndex = -1;
    if (sameParent) {
        oldIndex = oldContainer != nullptr ? oldContainer->childIndex(this) : -1;
        if (index == oldIndex)
            return true;
    }

    // A move into an object that cannot list children, or to a position the
    // new container does not have, is refused before anything changes: the
    // object stays where it was.
    IStyleObjectContainer *newContainer = nullptr;
    bool refused = false;
    if (!sameParent && !newParent.isNull()) {
        // A move into the object itself or below it would close a circle of
        // parents that every walk up or down the tree follows for ever.
        for (const StyleObject *ancestor = node(newParent); ancestor != nullptr;
             ancestor = ancestor->parentObject()) {
            if (ancestor == this) {
                qCWarning(lcZarvelStyle, "StyleObject::setParent: an object cannot be moved into itself or its descendants.");
                return false;
            }
        }
        newContainer = castDerivedTo<IStyleObjectContainer>(node(newParent));
        refused = newContainer == nullptr || index < -1 || index > newContainer->childCount();
    }

    // Decided once, so that objectMoving and objectMoved stay paired even if the finalized state
    // changes in between. A refused target or position sends both notices too, while the circle
    // test above returns before them.
    const bool report = !isFinalized() && m_tree != nullptr;
    if (report)
        m_tree->objectMoving(this, newParent.object(), index);

    bool result = !refused;
    if (!refused) {
        bool done = false;
        if (oldContainer != nullptr) {
            if (sameParent) {
                // moveChild wants the final position, and taking the object out shifts later
                // children down by one. With A B C D, moving A from 0 to index 3 gives to = 2 and
                // the order B C A D, so A lands before D. Index 4 gives 3, the end.
                int to = oldIndex < index ? index - 1 : index;
                const int count = oldContainer->childCount();
                if (to >= count)
                    to = count - 1;
                if (to < 0)
                    to = 0;
                result = oldContainer->moveChild(oldIndex, to) >= 0;
                done = true;
            } else if (!oldContainer->deleteChild(this)) {
                result = false;
                done = true;
            } else {
                setParentId(StyleObjectID());
            }
        }
        if (!done && !sameParent && newContainer != nullptr) {
            // The parent id is set only after the new container has accepted the object, so it
            // does not name a parent that fails to list it.
            const int at = index == -1 ? newContainer->addChild(this) : newContainer->insertChild(index, this);
            if (at >= 0)
                setParentId(newParent);
            else
                result = false;
        }
    }

    if (report)
        m_tree->objectMoved(this, oldParent, newParent.object(), index);
    return result;
}

// Adds the entry and counts it in m_listed. Lists changed without these functions would put that
// count out of step, and removeListed chooses its way by it. Returns the new position, or -1 for
// null.
int StyleObject::appendListed(QList<StyleObject *> &list, StyleObject *child)
{
    if (child == nullptr)
        return -1;
    list.append(child);
    ++child->m_listed;
    return int(list.size()) - 1;
}

int StyleObject::insertListed(QList<StyleObject *> &list, int index, StyleObject *child)
{
    // An index equal to the list size is valid and appends.
    if (child == nullptr || index < 0 || index > list.size())
        return -1;
    list.insert(index, child);
    ++child->m_listed;
    return index;
}

// Removes the child's entries from this list, and tells whether there were some. The ends are
// tried first because clearing a list from either end then needs no search. When the only entry is
// in another list, the count stays as it is and the answer is false.
bool StyleObject::removeListed(QList<StyleObject *> &list, StyleObject *child)
{
    if (child == nullptr || list.isEmpty())
        return false;
    if (child->m_listed == 1) {
        // Named once by all lists: this list holds it at most once.
        if (list.last() == child)
            list.removeLast();
        else if (list.first() == child)
            list.removeFirst();
        else if (!list.removeOne(child))
            return false;
        child->m_listed = 0;
        return true;
    }
    // Listed more than once, so all its entries here go and only those are subtracted: a count of
    // 3 with two entries in this list leaves 1 for the other list.
    const qsizetype removed = list.removeAll(child);
    child->m_listed -= qint32(removed);
    return removed > 0;
}

// Changes the parent id and the caches that depend on it, but not the child lists, which the
// caller keeps in step. The same id again does nothing.
void StyleObject::setParentId(StyleObjectID id)
{
    if (id == m_parent)
        return;
    // These two calls run while the id still leads to the old parent, whose caches and layout lose
    // a child; after the assignment they could no longer be reached from here.
    setDirty();
    parentLayoutDirty(true);
    m_parent = id;
    parentLayoutDirty(true);
    // The new parent is invalidated directly, because a walk starting at this object would stop at
    // once on its own cache, already invalid by now.
    if (!id.isNull())
        id.object()->setDirty();
}

// Brings the object to position 0, so the front of the list is the top. It goes to the container
// directly instead of through setParent, and does nothing for a single child or an object the
// container does not list.
void StyleObject::raise()
{
    IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(parentObject());
    if (container == nullptr || container->childCount() <= 1)
        return;
    const int index = container->childIndex(this);
    if (index > 0)
        container->moveChild(index, 0);
}

void StyleObject::lower()
{
    IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(parentObject());
    if (container == nullptr || container->childCount() < 2)
        return;
    const int index = container->childIndex(this);
    // Position childCount() - 1 is the bottom; an object already there is left alone, so the
    // container sees no empty move.
    if (index >= 0 && index != container->childCount() - 1)
        container->moveChild(index, container->childCount() - 1);
}

StyleObject *StyleObject::getChild(int index) const
{
    const IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(this);
    return container != nullptr ? container->getChild(index) : nullptr;
}

// Answers -1 for an object that cannot have children and 0 for an empty container. Loops that
// count up to it run zero times in both cases.
int StyleObject::childCount() const
{
    const IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(this);
    return container != nullptr ? container->childCount() : -1;
}

int StyleObject::childIndex(StyleObjectID child) const
{
    const IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(this);
    return container != nullptr ? container->childIndex(child.object()) : -1;
}

void StyleObject::setName(const QString &name)
{
    // An equal name ends here, so listeners hear only of real changes and the caches survive.
    if (m_name == name)
        return;
    changing(NameProperty);
    m_name = name;
    changed(NameProperty, true);
}

// A component is searched through its active state.
const StyleObject *StyleObject::searchScope() const
{
    // Steps over the state object: its children are searched, its own name is not compared. The
    // result is null when no state is active, and callers then skip the component's inside. The
    // step applies to components met below the start, not to the one a search starts from.
    if (m_type == StyleObjectID::ComponentType)
        return static_cast<const StyleComponent *>(this)->activeState();
    return this;
}

// Searches depth first: a child's own name, then what lies below it, then the next sibling. The
// first match may therefore be a deep one, although a later direct child has the same name.
StyleObject *StyleObject::findChild(const QString &name, Qt::CaseSensitivity cs, bool recursive) const
{
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        StyleObject *child = getChild(i);
        if (child == nullptr)
            continue;
        if (QString::compare(child->m_name, name, cs) == 0)
            return child;
        if (recursive) {
            if (const StyleObject *scope = child->searchScope()) {
                if (StyleObject *found = scope->findChild(name, cs, true))
                    return found;
            }
        }
    }
    return nullptr;
}

// Adds the direct matches before going deeper, so the order differs from findChild. With children
// A and C, where C and A's child B are named x, findChild returns B, but the list holds C, then B.
void StyleObject::collectMatches(const QString &name, Qt::CaseSensitivity cs, bool recursive,
                                 QList<StyleObject *> &result) const
{
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        StyleObject *child = getChild(i);
        if (child != nullptr && QString::compare(child->m_name, name, cs) == 0)
            result.append(child);
    }
    if (!recursive)
        return;
    for (int i = 0; i < count; ++i) {
        StyleObject *child = getChild(i);
        if (child == nullptr)
            continue;
        if (const StyleObject *scope = child->searchScope())
            scope->collectMatches(name, cs, true, result);
    }
}

QList<StyleObject *> StyleObject::findChildList(const QString &name, Qt::CaseSensitivity cs, bool recursive) const
{
    QList<StyleObject *> result;
    collectMatches(name, cs, recursive, result);
    return result;
}

bool StyleObject::hasMeta() const
{
    return m_tree != nullptr && m_tree->hasMeta();
}

// Places a shape in its parent: its translation, with rotation about its centre on request.
// Objects that are not shapes get the identity.
QTransform StyleObject::localTransform(bool withRotation) const
{
    const StyleShape *shape = castDerivedTo<StyleShape>(this);
    if (shape == nullptr)
        return QTransform();
    const QPointF t = shape->translate();
    QTransform transform = QTransform::fromTranslate(t.x(), t.y());
    const double r = shape->rotation();
    if (!withRotation || r == 0.0)
        return transform;
    const QPointF o = shape->centerOffset();
    // Qt applies the last step added to a point first: shift the centre to the origin, rotate,
    // shift back, then translate. With translation (10, 0) and centre (5, 5), the centre lands on
    // (15, 5) for every angle.
    transform.translate(o.x(), o.y());
    transform.rotate(r, Qt::ZAxis);
    transform.translate(-o.x(), -o.y());
    return transform;
}

// Multiplies transforms frame by frame up to the ancestor, whose own transform is left out. An
// ancestor that is not on the chain of frames has no effect: the walk then ends at the first
// object without a parent frame.
QTransform StyleObject::screenTransform(StyleObjectID ancestor) const
{
    if (ancestor == StyleObjectID(this))
        return QTransform();
    const QTransform local = localTransform(true);
    StyleObject *frame = parentFrame();
    if (frame == nullptr)
        return local;
    QTransform result = local;
    if (const IStyleFrame *f = castDerivedTo<IStyleFrame>(frame)) {
        const StyleShapePaddings &p = f->paddings();
        result = QTransform::fromTranslate(p.left, p.top) * local;
    }
    // Qt maps points through the left factor first, so the inner transform stands left and the
    // frames further out follow on the right.
    return result * frame->screenTransform(ancestor);
}

StyleObject *StyleObject::objectFrame(StyleObject *object)
{
    if (object == nullptr)
        return nullptr;
    // A component state would pass the frame cast below on its own, since its id is in that mask,
    // so it has to be swapped for its component before the test.
    if (object->m_type == StyleObjectID::ComponentStateType) {
        object = object->parentObject();
        if (object == nullptr)
            return nullptr;
    }
    return castDerivedTo<IStyleFrame>(object) != nullptr ? object : nullptr;
}

StyleObject *StyleObject::parentFrame() const
{
    return objectFrame(parentObject());
}

// Applies a new content rectangle, or passes it to the parent's layout. An unchanged rectangle is
// dropped unless ContentForceUpdate is set or an arrangement is pending, because then the children
// need a new pass although the size is the same.
void StyleObject::setContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    // No shape can take a rectangle of NaN or infinite extent: it stays as
    // it is rather than carry the value into every layout and paint.
    if (!isFiniteGeometry(rect))
        return;
    const QRectF current = contentRect();
    const bool unchanged
        = qFuzzyCompare(current.topLeft(), rect.topLeft()) && qFuzzyCompare(current.size(), rect.size());
    const bool forced = policy.testFlag(ContentForceUpdate);
    if (unchanged && !forced && !isArrangePending())
        return;
    // With a layout in charge, this call ends after handing over the wanted rectangle. When the
    // layout sets the result while the object is updating, the offer is declined and the code
    // below applies it; without that the two would call each other in turn.
    if (contentChanging()) {
        contentChanged(rect, policy);
        return;
    }
    // Cleared before the update, so that a mark set while updateContentRect runs is kept for the
    // next call.
    m_flags &= quint8(~ArrangePendingFlag);
    StyleObjectProperty properties = ContentSizeProperty;
    if (forced)
        properties |= ContentForcedFlag;
    // Tells listeners whether the rectangle really differs: a forced update with the same values
    // carries ContentForcedFlag alone.
    if (!unchanged)
        properties |= ContentMovedFlag;
    changing(properties);
    updateContentRect(rect, policy);
    changed(properties, true);
}

QRectF StyleObject::boundingRect() const
{
    StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(this, StyleObjectPaintInfo::UpdateGeometry);
    return info != nullptr ? info->boundingRect : emptyRect();
}

QRectF StyleObject::contentRect() const
{
    StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(this, StyleObjectPaintInfo::UpdateGeometry);
    return info != nullptr ? info->contentRect : emptyRect();
}

QRectF StyleObject::unitedRect() const
{
    StyleObjectPaintInfo *info = StyleObjectPaintInfo::ensureInfo(this, StyleObjectPaintInfo::UpdateGeometry);
    if (info == nullptr)
        return emptyRect();
    // A bounding rectangle without area is left out, because Qt still unites one that is flat in
    // just one direction. Bounds (100, 100, 0, 5) and content (0, 0, 10, 10) would give 100 by 105
    // instead of 10 by 10.
    if (info->boundingRect.width() > 0.0 && info->boundingRect.height() > 0.0)
        return info->boundingRect | info->contentRect;
    return info->contentRect;
}

} // namespace kx

// Opens the change before the guarded work, and the destructor closes it. The pointer is not
// owned, so the object has to outlive the guard.
AutoLayoutContentUpdater::AutoLayoutContentUpdater(kx::StyleObject *object)
    : m_object(object)
{
    if (m_object != nullptr && !m_object->isUpdating())
        m_object->contentChanging();
}

AutoLayoutContentUpdater::~AutoLayoutContentUpdater()
{
    // The rectangle is read only now, after the work, so the layout gets the resulting size.
    // Testing isUpdating() first also spares that calculation when the report would be declined.
    if (m_object != nullptr && !m_object->isUpdating())
        m_object->contentChanged(m_object->contentRect(), kx::NoResizePolicy);
}
